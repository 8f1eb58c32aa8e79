// The activation handlers of the attack DISCs 100..120 (the synthesis DISC,
// 106, opens the workshop: discs/workshop.cpp). Each is written in the steps
// of discs/disc_contract.h.
#include "discs/attack_discs.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_activation.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/disc_steps.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_population.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/floor_moves.h"
#include "items/items_state.h"
#include "items/item_names.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/monster_levels.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

using disc::Line;

// Our lines for the powers the texts name.
constexpr Line kDoublesSplit = "剣の騎士は分身中だ。";
constexpr Line kDoublesNoRoom = "剣の騎士を出せる場所が無いぞ。";
constexpr Line kDoublesBare = "身軽になった剣の騎士の真の姿だ！";
constexpr Line kTimeEraseName = "時を消し飛ばす王の力！";
constexpr Line kFreezeShout = "重さで押さえつけろッ！";
constexpr Line kFireShout = "炎の渦で焼きつくせッ！";
constexpr Line kTimeStopName = "時を止める力！";
constexpr Line kTimeStopLatin = "THE STOPPED WORLD！";
constexpr Line kBombName = "追いかける爆弾戦車！";
constexpr Line kBiteShout = "噛みついて吹き飛ばせッ！";
constexpr Line kHideInFloor = "地面に罠の力を潜ませた。";
constexpr Line kStitchShout = "糸で傷口を縫い合わせるッ！";

constexpr int kSwordDoubleKind = 146;
// This kind is the figure the time-erasing DISC leaves behind. The handlers of 103 and 113 pass
// over it, and 107 does not count it as a monster reached.
constexpr int kLeftFigureKind = 50;
constexpr int kErasedTileset = 17;
// Fifty-one frames of 5 make 255, the full range of alpha, so one fade runs from clear to opaque
// or back. The two values must be changed together.
constexpr int kFadeFrames = 51;
constexpr int kFadeStep = 5;
constexpr int kScrapeSteps = 40;
constexpr int kFireTrapKind = 82;
constexpr int kHiddenTrapKind = 94;
constexpr int kFireBlastPasses = 10;
// With ten passes this bounds the search at 3000 draws, even where the hero's room has no suitable
// cell left.
constexpr int kFireBlastTries = 300;

// Frames with the message window kept shown.
void PresentFramesShown(int n) {
  for (int i = 0; i < n; ++i) {
    // Both fields are renewed before each frame, since the age would otherwise go on counting and
    // the window could close during the animation.
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 0;
    PresentFrame();
  }
}

// The handler's own DISC figure strikes in place of the worn attack DISC's,
// drawn from the sheet the handler chose; both come back when it ends.
class FigureStrike {
 public:
  // The worn kind is saved before the constructor's body overwrites it. The handlers hold this
  // object in an inner block, so the worn DISC is back before their closing steps run.
  explicit FigureStrike(int kind) : saved_(gItemState.equippedAttackKind) {
    gRenderState.keepStarSheet = 1;
    gItemState.equippedAttackKind = kind;
    gEffectState.attackAnimStep = 1;
  }
  ~FigureStrike() {
    // The flag is set to 0, not to an earlier value, so two strikes must not be nested.
    gRenderState.keepStarSheet = 0;
    gItemState.equippedAttackKind = saved_;
  }
  // Copying is forbidden because a second destructor would put the saved kind back at a moment
  // nobody expects.
  FigureStrike(const FigureStrike&) = delete;
  FigureStrike& operator=(const FigureStrike&) = delete;

 private:
  int saved_;
};

// The live monster on a cell, 0 for none (off the grid: none).
int MonsterOn(DiscCell c) { return LiveMonsterAt(c.x, c.y); }

// A spawn beside the hero; the new monster's slot, 0 when none was made.
int SpawnBesideHero(uint8_t& request) {
  // The request is passed through shared state and taken back right after the call, so that a
  // later ordinary spawn does not find it still set.
  request = 1;
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  request = 0;
  return gFloorState.spawnSucceeded == 1 ? gFloorState.currentMonster : 0;
}

// The full-screen fade of the filled slot 19: 51 frames from alpha `from`,
// moved by `step` after each.
void FadeScreen(int from, int step) { disc::FadeScreen(kFadeFrames, from, step); }

void ShowVanishIfDue() {
  // The flag is cleared before the message, so the loss is reported once. The handlers that call
  // this end without disc::Close or disc::CloseWithoutPause.
  if (gDiscState.discVanished != 1) return;
  gDiscState.discVanished = 0;
  ShowDiscVanishedMessage();
}

// A selection refusal of 101 and 112: the line, 5 frames, the selection's
// place flags cleared.
void RefuseAndDropSelection(Line line) {
  disc::Refuse(line);
  gItemState.selFromFloor = 0;
  gItemState.selItemSource = 0;
}

// The cast-off pose of the sword doubles: twice 1, 2, 3, 2, 1 (24 frames).
void PlayCastOffPose() {
  // The two tables are read in parallel by the same index: the middle pose, 3, is held for 4
  // frames and the others for 2.
  static constexpr int kPoses[] = {1, 2, 3, 2, 1};
  static constexpr int kFrames[] = {2, 2, 4, 2, 2};
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5; ++i) {
      gRenderState.swordDoublePose = static_cast<uint8_t>(kPoses[i]);
      PresentFrames(kFrames[i]);
    }
  }
}

// The cell a pulled monster lands on next to the front cell when the front
// cell is water: the first free one of the listed cells, else the water.
DiscCell LandingBesideWater(DiscCell front) {
  const int l = ClampX(front.x - 1);
  const int r = ClampX(front.x + 1);
  const int d = ClampY(front.y + 1);
  const int u = ClampY(front.y - 1);
  // The order is the preference: first the four diagonals of the front cell, then cells mixed from
  // its edges and the scan's previous position. That position is read from shared state, so this
  // must follow the scan whose monster is being pulled.
  const DiscCell tries[] = {{l, d}, {r, d}, {l, u}, {r, u}, {l, ClampY(gDiscState.scanPrevY)}, {r, ClampY(gDiscState.scanPrevY)},
                            {ClampX(gDiscState.scanPrevX), d}, {ClampX(gDiscState.scanPrevX), u}};
  for (const DiscCell& c : tries) {
    const int tile = TileAt(c.x, c.y);
    if (tile == kTileWall || tile == kTileWater || MonsterSlotAt(c.x, c.y) != 0) continue;
    // The hero's own cell is marked apart from the monsters, so it needs a test of its own.
    if (gFloorState.heroCellMark[GridIndex(c.x, c.y)] != 0) continue;
    return c;
  }
  return front;
}

// A floor item moved to another cell, record and grid.
void MoveFloorItem(int index, DiscCell to) {
  ItemRecord& item = gFloorState.floorItems[index];
  // The old entry is cleared before the new one is written, so a move onto the same cell still
  // leaves the item in the grid. An entry that names another item is left alone.
  if (InGrid(item.x, item.y) && gFloorState.floorItemGrid[GridIndex(item.x, item.y)] == index) gFloorState.floorItemGrid[GridIndex(item.x, item.y)] = 0;
  item.x = to.x;
  item.y = to.y;
  if (InGrid(to.x, to.y)) gFloorState.floorItemGrid[GridIndex(to.x, to.y)] = index;
}

// A monster moved to another cell, record and grid.
void MoveMonster(int slot, DiscCell to) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // Record and grid must agree, as cell lookups go through the grid. The clearing comes first, so
  // a monster already on the target cell is put back by the last line.
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = static_cast<int8_t>(to.x);
  m.y = static_cast<int8_t>(to.y);
  if (InGrid(to.x, to.y)) gFloorState.monsterGrid[GridIndex(to.x, to.y)] = slot;
}

bool HeroCellHoldsStairsOrItem() {
  const int i = GridIndex(gHeroState.heroX, gHeroState.heroY);
  return gFloorState.stairsGrid[i] != 0 || gFloorState.floorItemGrid[i] != 0;
}

// A cell of the hero's room the fire blast may set a fire trap on.
bool IsBareCell(int x, int y) {
  // The index is formed without a bounds test. The fire blast calls this after the tile has
  // matched the hero's room.
  const int i = GridIndex(x, y);
  return gFloorState.monsterGrid[i] == 0 && gFloorState.floorItemGrid[i] == 0 && gFloorState.trapGrid[i] == 0 && gFloorState.stairsGrid[i] == 0 &&
         gFloorState.heroCellMark[i] == 0 && gFloorState.tileMap[i] != kTileCorridor;
}

// One pass of the fire blast: random cells of the hero's room until a monster
// is burnt or a fire trap laid (at most 300 tries).
void FireBlastPass(bool boosted) {
  for (int t = 0; t < kFireBlastTries; ++t) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    // Draws outside the hero's room use up a try. If the hero's room value is the corridor tile,
    // the matching cells are refused by both branches below, and the pass ends without effect.
    if (TileAt(x, y) != gHeroState.heroRoom) continue;
    const int slot = LiveMonsterAt(x, y);
    if (slot != 0 && TileAt(x, y) != kTileCorridor) {
      // The burst takes its monster from shared state, so the slot is stored before the animation
      // starts.
      gHeroState.turnLoopMonster = slot;
      PlayOverlaySteps(gEffectState.fireBlastFxStepD, 9);
      // The animation runs inside the handler's own overlay, so the selector is set back to 1
      // afterwards to let that overlay be drawn again.
      gEffectState.overlaySelector = 1;
      SjisCopy(gHeroState.messageWorkLine, kFireShout.c_str());
      gHeroState.targetMonster = slot;
      // With spirit 6 and a draw of 1 this is 31, or 62 when boosted. The next pass may draw the
      // same monster again, with a fresh figure.
      gHeroState.damageValue = GetRand(2) + 5 * gHeroState.heroSpirit;
      if (boosted) gHeroState.damageValue *= 2;
      DamageMonster(slot);
      gHeroState.messageWorkLine[0] = '\0';
      return;
    }
    if (slot == 0 && IsBareCell(x, y)) {
      PlayOverlaySteps(gEffectState.fireBlastFxStepD, 10);
      // The cell reaches PlaceTrap through these two fields; the zeros among its arguments do not
      // name a position.
      gFloorState.placeX = x;
      gFloorState.placeY = y;
      PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1, .trapReqFireHole = 1});
      gEffectState.fxTargetX = x;
      gEffectState.fxTargetY = y;
      PlaySoundEffect(128);
      PlayOverlaySteps(gEffectState.fireBlastFxStepB, 7);
      gEffectState.overlaySelector = 1;
      gPictureSeams.buildMiniMap();
      return;
    }
  }
}

// The message window's next page without logging it: lines 3 and 4 move up,
// the new text scrolls in.
void AppendUnlogged(const char* line3) {
  std::memcpy(gFrameState.messageLines[0], gFrameState.messageLines[3], kMessageLineBytes);
  std::memcpy(gFrameState.messageLines[1], gFrameState.messageLines[4], kMessageLineBytes);
  ShowMessageContinue(1, line3, nullptr);
}

}  // namespace

// The caller has to raise and lower the indirect damage flag, as this function does not touch it.
// The damage is added in full even if the last hit exceeds the health left.
int HitRoomSweep(int perSpirit, bool boosted, void (*effect)(int slot)) {
  int total = 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!IsLiveSlot(s) || s == gDiscState.exemptMonsterSlot) continue;
    const MonsterRecord& m = gFloorState.monsters[s];
    const int matches = RoomSweepMatches(s, m.room, m.x, m.y);
    if (matches == 0) continue;
    const bool beside = std::abs(m.x - gHeroState.heroX) <= 1 && std::abs(m.y - gHeroState.heroY) <= 1;
    if (IsAbilityActive(137) && (m.flags & kCompanionFlags) != 0 && beside) continue;
    // The amount is drawn once per monster and repeated for its matches. With 2 per spirit, spirit
    // 6 and a draw of 1 it is 13; boosted and with two matches, a survivor adds 52 to the total.
    int amount = GetRand(2) + perSpirit * gHeroState.heroSpirit;
    if (boosted) amount *= 2;
    // One hit for each test of the sweep it meets, while it lives.
    for (int hit = 0; hit < matches && IsLiveSlot(s); ++hit) {
      total += amount;
      gHeroState.damageValue = amount;
      effect(s);
      DamageMonster(s);
      PresentFrames(2);
    }
  }
  return total;
}

void ActivateDiscShotGuard(int32_t) {
  disc::Pay(100);
  gHeroState.bulletStopper = 1;
  PostMessageReplace(1, "射撃攻撃を防げるようになった！");
  PlaySoundEffect(182);
  gEffectState.auraFxKind = 8;
  PlayOverlaySteps(gEffectState.auraFxStep, 20);
  gEffectState.auraFxKind = 0;
  disc::Close(10);
}

void ActivateDiscSwordDouble(int32_t) {
  // A count other than 0 means that earlier doubles are still out, and a second set is refused
  // before anything is paid.
  if (gDiscState.swordDoublesTurns != 0) return RefuseAndDropSelection(kDoublesSplit);
  // One double is made ahead of the payment to prove that there is room. Up to seven more follow
  // afterwards, and those that find no cell are left out, so between one and eight appear.
  const int first = SpawnBesideHero(gFloorState.spawnReqSwordDouble);
  if (first == 0) return RefuseAndDropSelection(kDoublesNoRoom);
  gFloorState.monsters[first].blinkState = 1;
  disc::Pay(101);
  for (int i = 0; i < 7; ++i) {
    // Only a double that was made hides until the cast-off.
    if (const int slot = SpawnBesideHero(gFloorState.spawnReqSwordDouble)) gFloorState.monsters[slot].blinkState = 1;
  }
  gDiscState.swordDoublesTurns = 7;
  PlaySoundEffect(173);
  PostMessageReplace(1, "ブラボー！", "おお…　ブラボー！！");
  PlayCastOffPose();
  PlaySoundEffect(173);
  PostMessageAppend(1, "フフフ･･･", "感覚の目でよーく見てろ！");
  PlayCastOffPose();
  gRenderState.swordDoublePose = 0;
  gHeroState.heroFacing = 2;
  PresentFrames(1);
  // The doubles are found again by kind and companion flag, not by remembered slots, and are shown
  // together at the end of the poses.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == kSwordDoubleKind && (m.flags & MONSTER_FLAG_COMPANION) != 0) m.blinkState = 0;
  }
  PlaySoundEffect(112);
  PostMessageAppend(1, "これだ！　甲冑を外したスタンド", kDoublesBare.c_str());
  gPictureSeams.buildMiniMap();
  disc::Close(20);
}

void ActivateDiscTimeErase(int32_t) {
  disc::Pay(102);
  PostMessageReplace(1, kTimeEraseName.c_str(), "我以外の時間は消し飛ぶ！");
  WaitForConfirmKey();
  std::memset(gHeroState.timeEraseTrail, 0, sizeof gHeroState.timeEraseTrail);
  // The tileset is saved only when time is not already erased. A second use would otherwise save
  // the erased tileset, and the floor's real one would be lost.
  if (gDiscState.timeErased == 0) gDiscState.savedTileset = gFloorState.tileset;
  gDiscState.timeErased = 1;
  gFloorState.tileset = kErasedTileset;
  gPictureSeams.composeTilesetImages();
  PlaySoundEffect(153);
  ReleaseHeroHold();
  PlayOverlaySteps(gEffectState.timeStopFxStep, 20);
  // Only the figure left behind is passed over by the monsters.
  const int left = disc::SpawnAtSpawnPoint(gFloorState.spawnReqTimeErase, {gHeroState.heroX, gHeroState.heroY});
  // The slot is accepted only if the monster there really is the left figure. The value 0 stands
  // for none and replaces any earlier exemption, so no unrelated monster is spared by the sweeps.
  gDiscState.exemptMonsterSlot = left != 0 && gFloorState.monsters[left].kind == kLeftFigureKind ? left : 0;
  disc::Close(10);
}

void ActivateDiscFreezeWeight(int32_t star) {
  disc::Pay(103);
  disc::TakeStar(star);
  {
    PostMessageReplace(1, kFreezeShout.c_str());
    // The star sheet is taken before this object is made, and the block ends it before the handler
    // closes, so the worn DISC is back by then.
    FigureStrike strike(103);
    PlaySoundEffect(122);
    PresentFrames(2);
    const int slot = MonsterOn(FrontCell());
    if (slot != 0 && gFloorState.monsters[slot].kind != kLeftFigureKind) {
      MonsterRecord& m = gFloorState.monsters[slot];
      // 99 is the value the counter DISC puts on its target. Other sleep values are left alone, so
      // an ordinary sleeper goes on sleeping.
      if (m.sleep == 99) m.sleep = 0;
      m.stunTurns = 0;
      // A monster at normal speed is rooted, while a fast one merely loses its speed. Rooting a
      // fast monster therefore takes two uses.
      if (m.fastState == 0) {
        m.rooted = 1;
        PlaySoundEffect(162);
      } else {
        m.fastState = 0;
        m.rooted = 0;
      }
      gRenderState.hitFxFrame = 1;
    }
    PresentFrames(10);
  }
  disc::CloseWithoutPause();
}

void ActivateDiscSpaceScrape(int32_t star) {
  disc::Pay(104);
  disc::TakeStar(star);
  {
    FigureStrike strike(104);
    gEffectState.heroSwingOn = 1;
    PlaySoundEffect(121);
    PresentFrames(15);
    PostMessageReplace(1, "空間をけずりとる！ ", "……するとお～～～～っ！");
    PresentFrames(5);
    WaitForConfirmKey();
    gHeroState.flightX = gHeroState.heroX;
    gHeroState.flightY = gHeroState.heroY;
    LineScan scan;
    bool found = false;
    // The scan goes at most 40 cells along the line and stops at the first monster or item. A wall
    // ends it with nothing found, and a wall cell is left before its contents are looked at.
    for (int i = 0; i < kScrapeSteps && !found; ++i) {
      const DiscCell c = scan.Step();
      if (TileAt(c.x, c.y) == kTileWall) break;
      found = MonsterSlotAt(c.x, c.y) != 0 || FloorItemAt(c.x, c.y) != 0;
    }
    if (found) {
      const DiscCell at = scan.Cell();
      gHeroState.flightX = at.x;
      gHeroState.flightY = at.y;
      const DiscCell front = FrontCell();
      // The item is looked up before the monster is moved, so a cell holding both gives up both in
      // one pull.
      const int item = FloorItemAt(at.x, at.y);
      if (const int slot = MonsterSlotAt(at.x, at.y)) {
        // A monster goes to the cell in front of the hero. If that is water, a free neighbouring
        // cell is preferred, and the water remains the last resort.
        MoveMonster(slot, TileAt(front.x, front.y) == kTileWater ? LandingBesideWater(front) : front);
      }
      // An item lands under the hero unless stairs or another item are already there, since the
      // grid holds one item per cell. It then goes to the front cell.
      if (item != 0) MoveFloorItem(item, HeroCellHoldsStairsOrItem() ? front : DiscCell{gHeroState.heroX, gHeroState.heroY});
      gFrameState.messageVisible = 0;
      PresentFrames(20);
    }
    gHeroState.flightX = scan.Cell().x;
    gHeroState.flightY = scan.Cell().y;
  }
  ShowVanishIfDue();
  // The alarm needs three things at once: the hero's cell carries no room mark, no alarm is
  // running yet, and the hero has not stopped time. It is judged after the items have moved.
  if (gFloorState.roomMarks[GridIndex(gHeroState.heroX, gHeroState.heroY)] == 0 && gMonsterState.thiefAlarm == 0 && gHeroState.heroTimeStop == 0) RaiseThiefAlarm();
  UseTurn();
}

void ActivateDiscLightUp(int32_t) {
  disc::Pay(105);
  FillWorkScreen(GetColor(255, 255, 255));
  PostMessageReplace(1, "限界なく明るくなるッ！！");
  PlaySoundEffect(161);
  FadeScreen(255, -kFadeStep);
  gRenderState.fadeImageMode = 0;
  gFloorState.floorLit = 1;
  gHeroState.heroSeesTraps = 1;
  for (int i = 1; i <= gFloorState.floorItemCount && i < kMaxFloorItems; ++i) {
    const ItemRecord& item = gFloorState.floorItems[i];
    // Slot 0 is passed because an item is tested here, not a monster. The items come before the
    // monster loop, which reads the count afresh, so a newly hatched monster can be blinded by the
    // same light.
    if (item.kind != 0 && RoomSweepMatches(0, item.room, item.x, item.y) > 0) HatchMonsterFromItem(i);
  }
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!RoomSweepReachesMonster(s)) continue;
    gFloorState.monsters[s].blindTurns = 1;
    // Kind 97 also loses its invisibility, and the mere reach of the light is enough for it.
    if (gFloorState.monsters[s].kind == 97) gFloorState.monsters[s].invisible = 0;
  }
  gHeroState.heldBy = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscLullaby(int32_t star) {
  disc::Pay(107);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  PlaySoundEffect(131);
  PostMessageReplace(1, "「ラリホ～～～～～っ！」");
  // The hero faces front during the song, and his former direction is put back before the handler
  // closes.
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  PlayOverlaySteps(gEffectState.lullabyFxStep, 34);
  bool reached = false;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!IsLiveSlot(s)) continue;
    MonsterRecord& m = gFloorState.monsters[s];
    const bool figure = m.kind == kLeftFigureKind;
    // The order of the branches matters. A boosted song covers room members first, then neighbours
    // outside the room, then monsters in the doorways. Without a boost just the neighbour ring
    // remains, with a sleep of 6.
    if (boosted && IsRoomMember(s, m.room)) {
      PutMonsterToSleep(s);
      // The left figure does not count as reached, so a song that meets it alone plays no success
      // sound.
      reached |= !figure;
    } else if (OnNeighbourRing(m.x, m.y) && !figure) {
      m.sleep = 6;
      if (gHeroState.heldBy == s) ReleaseHeroHold();
      reached = true;
    } else if (boosted && IsInHeroRoomDoorway(m.x, m.y)) {
      PutMonsterToSleep(s);
      reached |= !figure;
    }
  }
  ReleaseHeroHold();
  if (reached) {
    PlaySoundEffect(132);
    PresentFrames(10);
  }
  gHeroState.heroFacing = facing;
  disc::CloseWithoutPause();
}

void ActivateDiscShowResolve(int32_t star) {
  disc::Pay(108);
  disc::TakeStar(star);
  PostMessageReplace(1, "こいつ自身に見せつけるしかねえッ！");
  gHeroState.heroFacing = 2;
  {
    OverlayScope<uint8_t> scope(1, gEffectState.resolveFxStep);
    for (int v = 1; v <= 29; ++v) {
      gEffectState.resolveFxStep = static_cast<uint8_t>(v);
      // The blow lands on step 3 of 29. The hit is aimed at the hero before its first frame is
      // set, and the aim is taken back after the loop.
      if (v == 3) {
        gRenderState.hitFxOnHero = 2;
        PlaySoundEffect(105);
        gRenderState.hitFxFrame = 1;
      }
      PresentFrame();
    }
  }
  gRenderState.hitFxOnHero = 0;
  gDiscState.heroPoseStep = 2;
  ShowVanishIfDue();
  PresentFrames(10);
  PlaySoundEffect(148);
  gRenderState.hitFxFrame = 1;
  gEffectState.hitFxActive = 1;
  gEffectState.hitFxFront = 1;
  // Pairs of pose step and number of frames: the six poses take 8 frames together, with steps 6
  // and 7 held longest.
  static constexpr int kSteps[][2] = {{3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}, {8, 1}};
  for (const auto& [step, frames] : kSteps) {
    gDiscState.heroPoseStep = static_cast<uint8_t>(step);
    PresentFrames(frames);
  }
  gDiscState.heroPoseStep = 0;
  gEffectState.hitFxActive = 0;
  gEffectState.hitFxFront = 0;
  gHeroState.fadingCounter = 30;
  PresentFrames(10);
  PostMessageReplace(1, "「覚悟」ってのはこういうことだぜ…");
  UseTurn();
}

void ActivateDiscFireBlast(int32_t) {
  disc::Pay(109);
  const bool boosted = disc::ShowBoostPage();
  gHeroState.heroFacing = 2;
  PresentFrames(10);
  {
    OverlayScope<uint8_t> scope(1, gEffectState.fireBlastFxStep);
    for (int v = 1; v <= 3; ++v) {
      gEffectState.fireBlastFxStep = static_cast<uint8_t>(v);
      PresentFrame();
    }
    gEffectState.fireBlastFxStep = 4;
    PresentFrames(10);
    PostMessageReplace(1, kFireShout.c_str());
    FillWorkScreen(GetColor(255, 0, 0));
    gRenderState.screenTintOn = 1;
    PlaySoundEffect(128);
    gEffectState.fireBlastFxStepC = 7;
    PresentFrames(2);
    gEffectState.fireBlastFxStepC = 8;
    PresentFrames(2);
    for (int i = 0; i < 15; ++i) {
      PlaySoundEffect(128);
      gEffectState.fireBlastFxStepC = 1;
      PresentFrame();
      gEffectState.fireBlastFxStepC = 2;
      PresentFrame();
    }
    gEffectState.fireBlastFxStepC = 0;
    // The passes present their own overlays inside this handler's scope, so the selector is
    // restored below before the figure withdraws through steps 3, 2 and 1.
    for (int pass = 0; pass < kFireBlastPasses; ++pass) FireBlastPass(boosted);
    gEffectState.overlaySelector = 1;
    for (int v = 3; v >= 1; --v) {
      gEffectState.fireBlastFxStep = static_cast<uint8_t>(v);
      PresentFrame();
    }
  }
  gRenderState.screenTintOn = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscPlain110(int32_t) {
  // The payment and the closing are the whole activation; no other state is changed here.
  disc::Pay(110);
  disc::Close(10);
}

void ActivateDiscTimeStopA(int32_t) {
  StopTimeForHero(111, kTimeStopName.c_str(), "時よ止まれ！", kTimeStopLatin.c_str(), "俺だけの時間だぜ");
}

void StopTimeForHero(int32_t id, const char* cry0, const char* cry1, const char* short0, const char* short1) {
  disc::Pay(id);
  // The opening effect is played only when neither the hero nor anyone else has time stopped. A
  // renewed stop goes straight to the cry and sets the hero's turns to 1 again.
  if (gHeroState.heroTimeStop == 0 && gHeroState.timeStopTurns == 0) {
    for (int v = 0; v < 30; ++v) {
      gRenderState.timeStopOnsetStep = v;
      PresentFrame();
    }
    gRenderState.timeStopOnsetStep = 0;
  }
  gHeroState.heroTimeStop = 1;
  gHeroState.heroTimeStopTurns = 1;
  gHeroState.heroTimeStopMode = 0;
  const int r = GetRand(5);
  PlaySoundEffect(173);
  // The long cry is the usual one, and a draw of 0 gives the short variant. Both come from the
  // caller, so another time-stopping DISC can share these steps with its own id and lines.
  if (r > 0) {
    PostMessageReplace(1, cry0, cry1);
  } else {
    PostMessageReplace(1, short0, short1);
  }
  PlaySoundEffect(153);
  ReleaseHeroHold();
  PlayOverlaySteps(gEffectState.timeStopFxStep, 20);
  PresentFrames(5);
  // The stop begins without a world turn.
  ShowVanishIfDue();
}

void ActivateDiscHomingBomb(int32_t) {
  const DiscCell front = FrontCell();
  const int tile = TileAt(front.x, front.y);
  // The cell is examined before the spawner is asked, and the payment follows only once the bomb
  // stands. Both kinds of refusal therefore cost nothing.
  const bool blocked = tile == kTileWall || tile == kTileWater || MonsterSlotAt(front.x, front.y) != 0;
  // A cell the spawner refuses is refused the same way.
  const int placed = blocked ? 0 : disc::SpawnAtSpawnPoint(gFloorState.spawnReqHomingBomb, front);
  if (placed == 0) return RefuseAndDropSelection("そこには出せないぞ。");
  const MonsterRecord& bomb = gFloorState.monsters[placed];
  // The position is taken from the bomb's record, in pixels relative to the hero at 160. A bomb
  // one cell to the left gives (-1 + 4) * 40 = 120.
  gEffectState.sparkFxX = (bomb.x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (bomb.y - gHeroState.heroY + 4) * 40;
  PlaySoundEffect(168);
  {
    OverlayScope<uint8_t> scope(1, gEffectState.sparkFxStep);
    for (int v = 1; v <= 10; ++v) {
      gEffectState.sparkFxStep = static_cast<uint8_t>(v);
      PresentFramesShown(1);
    }
  }
  gItemState.selItemKind = 112;
  disc::Pay(112);
  PlaySoundEffect(173);
  PostMessageReplace(1, kBombName.c_str(), "狙った標的は必ず仕留める…");
  PresentFrames(5);
  disc::CloseWithoutPause();
}

void ActivateDiscBite(int32_t star) {
  disc::Pay(113);
  disc::TakeStar(star);
  {
    PostMessageReplace(1, kBiteShout.c_str());
    FigureStrike strike(113);
    PlaySoundEffect(103);
    const int slot = MonsterOn(FrontCell());
    if (slot != 0) {
      // TeleportMonsterRandomly takes no argument and finds its monster through this field. The 10
      // frames before it show the hit while the monster is still in place.
      gHeroState.targetMonster = slot;
      if (gFloorState.monsters[slot].kind != kLeftFigureKind) {
        gRenderState.hitFxFrame = 1;
        PresentFrames(10);
        TeleportMonsterRandomly();
      }
    }
    PresentFrames(10);
  }
  disc::CloseWithoutPause();
}

void ActivateDiscCounterMove(int32_t star) {
  disc::Pay(114);
  disc::TakeStar(star);
  {
    FigureStrike strike(114);
    PlaySoundEffect(173);
    PostMessageReplace(1, "「一手」 遅カッタ…ナ…！");
    const DiscCell front = FrontCell();
    if (const int slot = MonsterOn(front)) {
      PlaySoundEffect(123);
      // An immune kind hears the same sound but takes no hit, neither here nor at the second
      // strike below.
      if (!IsOneOf(gFloorState.monsters[slot].kind, kOneMoveKillImmune)) {
        gRenderState.hitFxFrame = 1;
        gFloorState.monsters[slot].sleep = 99;
      }
    }
    PresentFrames(30);
    FillWorkScreen(GetColor(255, 255, 255));
    FadeScreen(0, kFadeStep);
    // The cell is looked up again, since 81 frames have passed since the first strike and the slot
    // found then may no longer be the one standing there.
    if (const int slot = MonsterOn(front)) {
      PlaySoundEffect(123);
      if (!IsOneOf(gFloorState.monsters[slot].kind, kOneMoveKillImmune)) {
        // The damage and its three marks are set just for this call and withdrawn directly after
        // it, so that the next damage is not treated as a one-move kill.
        gHeroState.damageValue = 9999;
        gHeroState.damageByBlast = 1;
        gHeroState.attackerKind = 2;
        gHeroState.oneMoveKill = 1;
        DamageMonster(slot);
        gHeroState.damageByBlast = 0;
        gHeroState.attackerKind = 0;
        gHeroState.oneMoveKill = 0;
      }
    }
    FadeScreen(gRenderState.fadeAlpha, -kFadeStep);
    gRenderState.fadeImageMode = 0;
  }
  disc::CloseWithoutPause();
}

void ActivateDiscNewLife(int32_t) {
  disc::Pay(115);
  PlaySoundEffect(173);
  PostMessageReplace(1, "生まれろ…　新しい生命…");
  PresentFramesShown(16);
  for (int i = 0; i < 8; ++i) {
    // A failed spawn is skipped without ending the loop, so eight tries yield at most eight
    // creatures. Each one made plays 4 poses of 3 frames before the next is tried.
    const int slot = SpawnBesideHero(gFloorState.spawnReqNewLife);
    if (slot == 0) continue;
    MonsterRecord& m = gFloorState.monsters[slot];
    m.attacking = 1;
    for (int f = 1; f <= 4; ++f) {
      gRenderState.monsterAnimFrame = f;
      PresentFrames(3);
    }
    gRenderState.monsterAnimFrame = 0;
    m.attacking = 0;
    m.facing = 2;
  }
  disc::CloseWithoutPause();
}

void ActivateDiscSpiritPhoto(int32_t) {
  disc::Pay(116);
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  gRenderState.spiritPhotoPose = 3;
  PlaySoundEffect(127);
  PlayOverlaySteps(gEffectState.spiritPhotoFxStep, 14, 1, 2);
  gRenderState.spiritPhotoPose = 0;
  // The marks of an earlier photo are wiped first, so that the map built at the end reflects this
  // photo alone.
  gRenderState.miniMapBlocked1 = gRenderState.miniMapBlocked2 = 0;
  bool spoilt = false;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters && !spoilt; ++s) {
    const int kind = gFloorState.monsters[s].kind;
    // Each monster of the two special kinds makes its own draw, and 10 or more spoils the photo.
    // The first to succeed ends the loop, so slot order decides between them. If none does, the
    // floor map is revealed.
    if (kind == kPhotoWatcherKind && GetRand(19) > 9) {
      PlaySoundEffect(173);
      PostMessageReplace(1, "「きさま、見ているなッ！！」");
      WaitForConfirmKey();
      gRenderState.miniMapBlocked2 = s;
      gFrameState.messageVisible = 0;
      spoilt = true;
    } else if (kind == kPhotoSubjectKind && GetRand(19) >= 10) {
      PlaySoundEffect(184);
      const std::string line = std::string("この階の") + gCatalogueState.monsterKinds[kind].name + "を念写した！";
      PostMessageReplace(1, line.c_str());
      WaitForConfirmKey();
      gRenderState.miniMapBlocked1 = s;
      gFrameState.messageVisible = 0;
      spoilt = true;
    }
  }
  if (!spoilt) {
    PlaySoundEffect(184);
    PostMessageReplace(1, "この階の地図を念写した！");
    gRenderState.floorMapRevealed = 1;
  }
  gPictureSeams.buildMiniMap();
  gHeroState.heroFacing = facing;
  disc::Close(10);
}

void ActivateDiscDrainEnergy(int32_t) {
  disc::Pay(117);
  const bool boosted = disc::ShowBoostPage();
  FillWorkScreen(GetColor(0, 0, 150));
  gRenderState.screenTintOn = 1;
  SjisCopy(gHeroState.messageWorkLine, "フジツボでエネルギーを吸い取っている！");
  // HitRoomSweep leaves this flag to its caller. It is raised before the sweep and stays up until
  // the healing has been reported.
  gHeroState.indirectDamage = 1;
  const int total = HitRoomSweep(2, boosted, PlayMonsterEffectB);
  PresentFrames(10);
  gRenderState.screenTintOn = 0;
  if (total > 0) {
    PlaySoundEffect(143);
    gEffectState.auraFxKind = 0;
    PlayOverlaySteps(gEffectState.auraFxStep, 20);
    // The hero regains the whole damage dealt, up to his maximum: 30 of 80 with a total of 52 ends
    // at 80, not 82.
    gHeroState.heroHp = gHeroState.heroHp + total > gHeroState.heroMaxHp ? gHeroState.heroMaxHp : gHeroState.heroHp + total;
    const std::string line = FormatItemText("合計 %d のエネルギーを吸収した。", total);
    PostMessageReplace(1, line.c_str());
    PresentFrames(10);
  }
  gHeroState.indirectDamage = 0;
  gHeroState.messageWorkLine[0] = '\0';
  disc::CloseWithoutPause();
}

void ActivateDiscHideInFloor(int32_t) {
  const auto ring = NeighbourRing();
  // The hero's own cell stands first in the list, so it has the first claim when the trap table is
  // nearly full.
  DiscCell cells[1 + kNeighbourRingCells] = {{gHeroState.heroX, gHeroState.heroY}};
  for (int i = 0; i < kNeighbourRingCells; ++i) cells[i + 1] = ring[static_cast<size_t>(i)];
  int placed = 0;
  for (const DiscCell& c : cells) {
    // The table ends at record 299.
    if (gFloorState.trapCount + 1 >= kMaxTraps) break;
    const int tile = TileAt(c.x, c.y);
    if (tile == kTileWall || tile == kTileWater) continue;
    const int i = GridIndex(c.x, c.y);
    if (gFloorState.stairsGrid[i] != 0 || gFloorState.floorItemGrid[i] != 0 || gFloorState.trapGrid[i] != 0) continue;
    // The count is raised before the record is used, so records start at 1 and a 0 in the trap
    // grid can mean no trap.
    const int index = ++gFloorState.trapCount;
    TrapRecord& trap = gFloorState.traps[index];
    // The record is reset to its defaults first, so that nothing of a former trap remains in
    // fields not set below.
    trap = TrapRecord{};
    trap.kind = kHiddenTrapKind;
    trap.x = c.x;
    trap.y = c.y;
    trap.revealed = 1;
    trap.room = static_cast<uint8_t>(tile);
    gFloorState.trapGrid[i] = index;
    ++placed;
  }
  // With no cell taken the handler refuses and returns before disc::Pay. A single trap laid is
  // enough for the full price.
  if (placed == 0) return disc::Refuse("この辺りには潜ませられない。");
  PlaySoundEffect(165);
  PostMessageReplace(1, kHideInFloor.c_str());
  PresentFrames(5);
  disc::Pay(118);
  disc::CloseWithoutPause();
}

void ActivateDiscRubberBody(int32_t) {
  disc::Pay(119);
  gHeroState.heroBouncy = 1;
  PostMessageReplace(1, "体にゴムのような弾力がついた！");
  PlaySoundEffect(152);
  disc::Close(10);
}

void ActivateDiscStringHeal(int32_t) {
  disc::Pay(120);
  PostMessageReplace(1, kStitchShout.c_str());
  PresentFrames(5);
  // 160 is the hero's own cell in the spark arithmetic of the homing bomb: (0 + 4) * 40.
  gEffectState.healFxX = gEffectState.healFxY = 160;
  {
    OverlayScope<uint8_t> scope(1, gEffectState.healFxStep);
    for (int v = 1; v <= 20; ++v) {
      gEffectState.healFxStep = static_cast<uint8_t>(v);
      PresentFramesShown(1);
    }
  }
  gHeroState.heroHp = gHeroState.heroMaxHp;
  AppendUnlogged("傷口を縫って体力が回復した。");
  disc::CloseWithoutPause();
}
