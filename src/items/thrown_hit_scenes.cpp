// The thrown-item hit's longer effects: the single kinds' answers, the
// capture bottle, the order, the story hits, the knock-back and the swap of
// places.
#include <cstdio>
#include <string>

#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "run/hub_seams.h"
#include "run/hub_state.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/thrown_hit_steps.h"
#include "items/thrown_hits.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_levels.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "resources/resources.h"

namespace {

using disc::Line;

constexpr Line kOrderShout = "「命令するッ！」";
constexpr Line kDiscPushedLine = "DISCを体に押しこんだ！";
constexpr Line kArrowStruckLine = "矢が突き刺さった！";
constexpr Line kSleeperShout = "？？？「おやすみなさい…」";
constexpr Line kSleeperWords[2] = {"？？？「しばらく眠っていてもらうわ", "　この戦いに手出しは無用よ」"};
constexpr Line kBurntUpLine = "目の前で燃えつきてしまった！";

constexpr int kMaxLevel = 10;

int Facing(int dir, bool x) { return x ? DirDx(dir) : DirDy(dir); }

// The pixel point of a cell for the cloud and the bottle.
int PixelX(int x) { return (x - gHeroState.heroX + 4) * 40; }

// A monster leaves the floor (no kill).
void LeaveFloor(MonsterRecord& m, int slot) {
  // The cell is cleared only while it still names this slot, so another monster recorded there
  // keeps its entry. This comes before the record is emptied, because it needs the position.
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m.pose = 0;
  EmptyMonsterRecord(m);
}

// The hero's and the knocked monster's cells the landing may not take.
bool UsableLanding(int x, int y) {
  // There is no range check here: KnockBack clamps the coordinates to the map before it asks.
  const int t = TileAt(x, y);
  return t != kTileWall && t != kTileWater && MonsterSlotAt(x, y) == 0 && !(x == gHeroState.heroX && y == gHeroState.heroY);
}

// Either of the two bits, 0x20000 or 0x2000, is enough.
bool MaySwim(const MonsterRecord& m) { return (m.flags & 0x22000) != 0; }

// After a knock-back or a swap the monster may stand where it cannot stay:
// kind 44 in water scatters (true: it is gone); a monster that swims and is
// under no order stays in water (and, after a swap, in a wall); any other is
// sent to a random cell.
bool SendAwayIfStranded(int slot, bool swimmersStayInWalls) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int t = TileAt(m.x, m.y);
  if (t != kTileWall && t != kTileWater) return false;
  // ShowPepperScatteredMessage takes its monster from targetMonster, not from a parameter, so the
  // slot has to be stored first.
  gHeroState.targetMonster = slot;
  if (t == kTileWater && m.kind == 44) {
    ShowPepperScatteredMessage();
    return true;
  }
  // A swimmer without an order that ends in a wall stays there after a swap (flag true) but is
  // teleported after a knock-back (flag false). With an order it is teleported even from water.
  const bool stays = MaySwim(m) && m.order == 0 && (t == kTileWater || swimmersStayInWalls);
  if (!stays) TeleportMonsterRandomly();
  return false;
}

}  // namespace

namespace thrown {

const char* Name(int slot) {
  const MonsterRecord& m = gFloorState.monsters[slot];
  // Kind 97 goes by the name of the kind in kindParam when that is above zero: with kindParam 12
  // it is called by the name of kind 12.
  const int kind = (m.kind == 97 && m.kindParam > 0) ? m.kindParam : m.kind;
  return MonsterKindAt(kind).name;
}

void Wake(MonsterRecord& m) {
  // Only the value 99 is cleared; a monster with another sleep value keeps it.
  if (m.sleep == 99) m.sleep = 0;
}

void Unstun(MonsterRecord& m) { m.stunTurns = 0; }

void Release(int slot) {
  if (gHeroState.heldBy == slot) gHeroState.heldBy = 0;
}

void ChangeKind(MonsterRecord& m, int kind) {
  // The images are loaded first, so that they are there when the record takes the new kind.
  LoadMonsterImages(kind);
  SetMonsterKind(m, kind);
}

void CaptureInBottle(int slot) {
  // Every early return below leaves this at 0; it becomes 1 again only at the end of a completed
  // capture.
  gItemState.thrownItemSurvives = 0;
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  if (IsOneOf(kind, {33, 34, 132, 143, 171, 179, 184}) || (m.flags & kCompanionFlags) != 0) return;
  // The thrown bottle's own block, wherever the bottle came from.
  if (!IsContainerBlock(gItemState.selItemContainer)) return;
  // Used and free places together give the number of records to search, from record 1. With a fill
  // of 2 and 3 free places, records 1 to 5 are looked at, and the first whose special is 0 takes
  // the monster.
  int places = gItemState.selItemFill + gItemState.selItemFreePlaces;
  if (places > kContainerContentRecords) places = kContainerContentRecords;
  ItemRecord* free = nullptr;
  for (int r = 1; r <= places && free == nullptr; ++r) {
    if (gItemState.containers[gItemState.selItemContainer][r].special == 0) free = &gItemState.containers[gItemState.selItemContainer][r];
  }
  if (free == nullptr) return;
  // One place moves from free to used, so the sum, and with it the range searched next time, stays
  // the same. The captured kind goes into special, which marks the record as taken, and the level
  // into wear.
  gItemState.selItemFreePlaces -= 1;
  gItemState.selItemFill += 1;
  free->special = kind;
  free->wear = m.level;
  PlaySoundEffect(130);
  // The name and, below, the position are read before LeaveFloor empties the record.
  const std::string line0 = std::string(Name(slot)) + "を";
  PostMessageReplace(1, line0.c_str(), gItemState.kindKnown[851] != 0 ? "ビンの中に閉じ込めた！" : "ヤバイものに閉じ込めた！");
  const int x = m.x;
  const int y = m.y;
  LeaveFloor(m, slot);
  if (gItemState.abilityActive[122] == 1) {
    PresentFrames(5);
  } else {
    // The point is relative to the hero, whose own cell gives 160: a monster two columns to the
    // right gets 240.
    gEffectState.thrownHitFxX = PixelX(x);
    gEffectState.thrownHitFxY = (y - gHeroState.heroY + 4) * 40;
    PlayOverlaySteps(gEffectState.thrownHitFxShown, 15);
  }
  gItemState.thrownItemSurvives = 1;
}

void IssueOrder(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (IsOneOf(m.kind, {23, 50, 53, 74, 75, 90, 199})) return;
  // This kind answers with a scene of its own, and its order state is left as it was.
  if (m.kind == 187) {
    gHeroState.targetMonster = slot;
    gHubSeams.playRewrittenWordsScene();
    return;
  }
  gItemState.orderTarget = slot;
  gEffectState.shotInFlight = 1;
  // A blind monster does not take the order: it returns here with order, sleep and disguise
  // untouched.
  if (m.blindTurns != 0) {
    PostMessageReplace(1, kOrderShout.c_str());
    PresentFrames(15);
    gEffectState.shotInFlight = 0;
    PostMessageAppend(1, "", "見えてなくて効かなかった…");
    return;
  }
  PlaySoundEffect(118);
  // The second line depends on the order held before this one, so it must be chosen before m.order
  // is raised below.
  PostMessageReplace(1, kOrderShout.c_str(), m.order > 0 ? "「攻撃することはできない！」" : "「特殊な行動ができなくなる！」");
  PresentFrames(20);
  gEffectState.shotInFlight = 0;
  // The order climbs from 0 to 1 and from 1 to 2, and a further order leaves it at 2.
  if (m.order == 1) {
    m.order = 2;
  } else if (m.order == 0) {
    m.order = 1;
  }
  Wake(m);
  m.fastState = 0;
  m.invisible = 0;
  // With kindParam at 0, Name gives the monster's own name again.
  if (m.kind == 97) m.kindParam = 0;
  Release(slot);
}

void PlayStoryHit(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // The kind at the moment of the hit decides the whole scene, while ChangeKind may replace the
  // one in the record.
  const int kind = m.kind;
  const bool disc = kind == 93 || kind == 156;
  PlaySoundEffect(117);
  m.pose = 1;
  gHeroState.heroActionSprite = disc ? 304 : 718;
  // Unlike Wake, this ends sleep of whatever value.
  if (kind == 122) {
    m.sleep = 0;
    m.stunTurns = 0;
  }
  PostMessageReplace(1, disc ? kDiscPushedLine.c_str() : kArrowStruckLine.c_str(), "");
  PresentFrames(10);
  m.pose = 0;
  if (kind == 93) {
    ChangeKind(m, 98);
    gHubState.eventFlags[47] = 1;
  } else if (kind == 156) {
    ChangeKind(m, 159);
  } else if (kind == 144) {
    ChangeKind(m, 137);
    // Keeps the last three digits of the star value in the monster's loot record: 2450 becomes
    // 450. The check keeps the index inside the floor item table.
    if (slot + kMonsterLootRecordBase < kMaxFloorItems) gFloorState.floorItems[kMonsterLootRecordBase + slot].star %= 1000;
  } else if (kind == 122) {
    // Someone puts the room to sleep with a white flash.
    PostMessageAppend(1, kSleeperShout.c_str(), "");
    FillWorkScreen(GetColor(255, 255, 255));
    gRenderState.fadeAlpha = 0;
    gRenderState.fadeImageMode = 1;
    // The 51 frames show alpha 0 to 250 in steps of 5, and the last addition brings it to 255.
    // From frame 30 on the arrow effect runs from step 1 to 21.
    for (int f = 0; f <= 50; ++f) {
      if (f >= 30) {
        gEffectState.overlaySelector = 1;
        gEffectState.arrowFxStep = static_cast<uint8_t>(f - 29);
      }
      PresentFrame();
      gRenderState.fadeAlpha += 5;
    }
    if (gItemState.abilityActive[351] != 1) gHeroState.heroAsleepTurns = 1;
    const int room = gHeroState.heroRoom;
    // Runs between the two fades, when the white is at its full value. A hero standing in water or
    // a corridor is in no room, so then nobody else is put to sleep.
    for (int o = 1; o <= gFloorState.monsterCount && o < kMaxMonsters; ++o) {
      if (o == slot || gFloorState.monsters[o].kind == 0) continue;
      if (room != kTileWater && room != kTileCorridor && gFloorState.monsters[o].room == room) PutMonsterToSleep(o);
    }
    // The way back mirrors the first fade: alpha is shown from 255 down to 5 and ends at 0, while
    // the arrow effect falls from step 20 to 0.
    for (int f = 0; f <= 50; ++f) {
      if (f >= 30) gEffectState.arrowFxStep = static_cast<uint8_t>(50 - f);
      PresentFrame();
      gRenderState.fadeAlpha -= 5;
    }
    gRenderState.fadeAlpha = 0;
    gRenderState.fadeImageMode = 0;
    gEffectState.overlaySelector = 0;
    gEffectState.arrowFxStep = 0;
    PlaySoundEffect(173);
    PostMessageAppend(1, kSleeperWords[0].c_str(), kSleeperWords[1].c_str());
  }
}

// The caller must have put the first cell of the flight into flightX and flightY, inside the map:
// the first step writes the monster there without a check. The hero's facing gives the direction.
void KnockBack(int slot) {
  MonsterRecord& n = gFloorState.monsters[slot];
  gHeroState.flightPrevX = 0;
  gHeroState.flightPrevY = 0;
  gItemState.knockedMonster = slot;
  if (InGrid(n.x, n.y) && gFloorState.monsterGrid[GridIndex(n.x, n.y)] == slot) gFloorState.monsterGrid[GridIndex(n.x, n.y)] = 0;
  Unstun(n);
  Wake(n);
  // Kind 33 turns into kind 34 when knocked, and the flags are set after the change of kind so
  // that they are the ones that remain. The monster it strikes is treated alike.
  if (n.kind == 33) {
    ChangeKind(n, 34);
    n.flags = 0x41;
  }
  n.pose = 1;

  // The flight: one cell a frame; the map's edge stops it as a wall does.
  const int dx = Facing(gHeroState.heroFacing, true);
  const int dy = Facing(gHeroState.heroFacing, false);
  bool hitWall = false;
  int other = 0;
  // Each round moves the monster to the flight cell, shows it, then looks one cell ahead. Flying
  // right from x 20 towards a wall at 23, it is shown at 20, 21 and 22 and stops with flightPrevX
  // at 22. After ten cells it stops with nothing struck.
  for (int step = 1;; ++step) {
    if (InGrid(n.x, n.y) && gFloorState.monsterGrid[GridIndex(n.x, n.y)] == slot) gFloorState.monsterGrid[GridIndex(n.x, n.y)] = 0;
    n.x = static_cast<int8_t>(gHeroState.flightX);
    n.y = static_cast<int8_t>(gHeroState.flightY);
    gFloorState.monsterGrid[GridIndex(gHeroState.flightX, gHeroState.flightY)] = slot;
    PresentFrame();
    gHeroState.flightPrevX = gHeroState.flightX;
    gHeroState.flightPrevY = gHeroState.flightY;
    gHeroState.flightX += dx;
    gHeroState.flightY += dy;
    // The map limits are tested before TileAt, so the tile is not read outside the map. A wall
    // ends the loop before other is set, so hitWall and a struck monster exclude each other.
    if (gHeroState.flightX < 0 || gHeroState.flightX > 56 || gHeroState.flightY < 0 || gHeroState.flightY > 37 || TileAt(gHeroState.flightX, gHeroState.flightY) == kTileWall) {
      hitWall = true;
      break;
    }
    other = LiveMonsterAt(gHeroState.flightX, gHeroState.flightY);
    if (other != 0 || step >= 10) break;
  }

  gEffectState.overlaySelector = 1;
  gEffectState.knockFlightFxShown = 1;
  gEffectState.catchRecord = slot;
  n.blinkState = 1;
  if (other != 0) {
    MonsterRecord& o = gFloorState.monsters[other];
    o.pose = 1;
    Unstun(o);
    Wake(o);
    if (o.kind == 33) {
      ChangeKind(o, 34);
      o.flags = 0x41;
    }
  }
  PresentFrames(3);
  gEffectState.overlaySelector = 0;
  gEffectState.knockFlightFxShown = 0;
  n.blinkState = 0;

  // The landing: the last free cell, or after a monster the first usable
  // cell round the one it struck.
  int landX = gHeroState.flightPrevX;
  int landY = gHeroState.flightPrevY;
  if (other != 0) {
    // The flying monster gives up its cell first, so that this cell counts as free in the search
    // below.
    if (gFloorState.monsterGrid[GridIndex(landX, landY)] == slot) gFloorState.monsterGrid[GridIndex(landX, landY)] = 0;
    const int x = gHeroState.flightX;
    const int y = gHeroState.flightY;
    const int l = x - 1 < 0 ? 0 : x - 1;
    const int r = x + 1 > 56 ? 56 : x + 1;
    const int u = y - 1 < 0 ? 0 : y - 1;
    const int d = y + 1 > 37 ? 37 : y + 1;
    // Diagonal neighbours come first. Flying right into a monster at (20, 10), it tries (19, 11),
    // (21, 11), (19, 9), (21, 9), then its own last cell (19, 10). If no cell is usable, that last
    // cell is kept.
    const int cells[8][2] = {{l, d}, {r, d}, {l, u}, {r, u}, {l, landY}, {r, landY}, {landX, d}, {landX, u}};
    for (const auto& c : cells) {
      if (UsableLanding(c[0], c[1])) {
        landX = c[0];
        landY = c[1];
        break;
      }
    }
  }
  n.x = static_cast<int8_t>(landX);
  n.y = static_cast<int8_t>(landY);
  gFloorState.monsterGrid[GridIndex(landX, landY)] = slot;
  n.room = static_cast<uint8_t>(TileAt(landX, landY));
  // A monster that held the hero lets go only if it landed away from the holder's cell; one that
  // ends where it stood keeps its hold.
  if (gHeroState.heldBy == slot && (landX != gHeroState.holderX || landY != gHeroState.holderY)) ReleaseHeroHold();

  // The blow of the landing.
  const bool struck = hitWall || other != 0;
  // Hitting a wall or a monster costs 5. Kinds 61 and 163 take the blow even when the flight ended
  // freely.
  if (struck || n.kind == 61 || n.kind == 163) {
    gHeroState.messageWorkLine[0] = '\0';
    gHeroState.damageValue = 5;
    DamageMonster(slot);
  }
  if (other != 0) {
    gHeroState.messageWorkLine[0] = '\0';
    gHeroState.damageValue = 5;
    DamageMonster(other);
  }

  // The blow may have emptied the record, so the kind is checked first. A true result means the
  // monster has scattered, and that scene has already rebuilt the mini map.
  if (gFloorState.monsters[slot].kind != 0 && SendAwayIfStranded(slot, false)) return;
  n.pose = 0;
  if (other != 0) gFloorState.monsters[other].pose = 0;
  gPictureSeams.buildMiniMap();
  PresentFrames(2);
}

}  // namespace thrown

void FeedMonsterItem() {
  const int slot = gHeroState.targetMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  // The caller passes the kind of the fed item in heroActionSprite; it is copied to the selection
  // so that FormatSelectedItemName can build its name.
  const int object = gHeroState.heroActionSprite;
  thrown::Wake(m);
  thrown::Unstun(m);
  gItemState.selItemKind = object;
  gItemState.selItemStar = gItemState.selItemStar2;
  FormatSelectedItemName();
  m.attacking = 1;
  gRenderState.attackEffectsOn = 1;
  gRenderState.feedFxOn = 1;
  gRenderState.fedItemKind = object;
  PlaySoundEffect(123);
  char line[kMessageLineBytes * 2];
  std::snprintf(line, sizeof line, m.kind == 9 ? "%sを喰って" : "%sを", gItemState.selItemName);
  PostMessageReplace(2, line, m.kind == 9 ? "　パワーアップッ！" : "吸収している！！");
  for (int round = 0; round < 16; ++round) {
    // The animation frame cycles through 1, 2, 3 over 16 rounds of two frames each.
    gRenderState.monsterAnimFrame = round % 3 + 1;
    PresentFrames(2);
  }
  gRenderState.attackEffectsOn = 0;
  gRenderState.feedFxOn = 0;
  gRenderState.fedItemKind = 0;
  gRenderState.monsterAnimFrame = 0;
  m.attacking = 0;
  PlaySoundEffect(142);
  std::snprintf(line, sizeof line, "%sはレベルアップした！", MonsterKindAt(m.kind).name);
  PostMessageAppend(2, line, "");
  // The record's levels end at 10.
  m.level += 1;
  // Level 0 counts as 1, so feeding takes both 0 and 1 to 2. A monster at 10 stays at 10 but still
  // has its hit points refilled below.
  if (m.level == 1) m.level = 2;
  if (m.level > kMaxLevel) m.level = kMaxLevel;
  // Each level adds a tenth of the kind's maximum to the base: with maxHp 50, level 2 gives 12 *
  // 50 / 10 = 60. The product is formed in 64 bits so that it cannot overflow before the division.
  m.hp = static_cast<int32_t>(static_cast<int64_t>(m.level + 10) * MonsterKindAt(m.kind).maxHp / 10);
  PresentFrames(10);
}

void ShowItemVanishedIntoDarkSpace() {
  const int slot = gHeroState.targetMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  thrown::Wake(m);
  thrown::Unstun(m);
  PlaySoundEffect(122);
  PostMessageReplace(2, "暗黒空間に消えた");
  // These are cells, not pixels, with the hero at 4: a monster two columns to the left gets 2.
  gHeroState.hitFxX = m.x - gHeroState.heroX + 4;
  gHeroState.hitFxY = m.y - gHeroState.heroY + 4;
  PlayOverlaySteps(gEffectState.vanishFxStep, 10);
}

void ShowIceMeltedMessage() {
  const int slot = gHeroState.targetMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  thrown::Wake(m);
  thrown::Unstun(m);
  PlaySoundEffect(175);
  if (m.kind == 78) {
    PostMessageReplace(2, "その程度の氷なら", "空中で溶かすのはわけない");
  } else {
    PostMessageReplace(2, kBurntUpLine.c_str());
  }
  gEffectState.sparkFxX = PixelX(m.x);
  gEffectState.sparkFxY = (m.y - gHeroState.heroY) * 40 + 150;
  // A point outside 0 to 340 gets a plain pause instead of the effect. Five columns to the left
  // give -40, and four rows above give -10, so both are left out.
  if (gEffectState.sparkFxX < 0 || gEffectState.sparkFxX > 340 || gEffectState.sparkFxY < 0 || gEffectState.sparkFxY > 340) {
    PresentFrames(10);
  } else {
    PlayOverlaySteps(gEffectState.sparkFxStep, 16);
  }
}

// Here targetMonster is the attacker: it shouts, the ice falls, and the damage goes to the hero.
void HitMonsterWithIce() {
  const int slot = gHeroState.targetMonster;
  if (!IsLiveSlot(slot)) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  PlaySoundEffect(126);
  char line[kMessageLineBytes * 2];
  std::snprintf(line, sizeof line, "%s「凍りつけェーッ！」", MonsterKindAt(m.kind).name);
  PostMessageReplace(2, line);
  FillWorkScreen(GetColor(255, 255, 255));
  // Full white is shown for a single frame, then the fade is switched off before the ice effect
  // starts.
  gRenderState.fadeAlpha = 255;
  gRenderState.fadeImageMode = 1;
  PresentFrame();
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;

  PlayOverlaySteps(gEffectState.iceFxStep, 30);
  PlaySoundEffect(215);
  PlayOverlaySteps(gEffectState.iceShatterFxStep, 20);

  gItemState.flightLanding = 0;
  gHeroState.heroActionSprite = 0;
  {
    // The block ends the overlay scope before the damage is worked out and shown. The fall takes
    // eight frames, from 0 to 140.
    OverlayScope<int32_t> scope(1, gEffectState.iceFallFxY);
    for (int y = 0; y <= 140; y += 20) {
      gEffectState.iceFallFxY = y;
      PresentFrame();
    }
  }

  // The block's blow: the kind's attack by the level, the bonus, the hero's
  // defence.
  int64_t h = MonsterKindAt(m.kind).attack;
  // Attack 10 at level 3 gives 8 * 10 * 2 / 10 = 16; at level 1 or below the attack is used as it
  // stands.
  if (m.level >= 2) h = (m.level + 5) * h * 2 / 10;
  h += m.attackBonus;
  if (h < 1) h = 1;
  // Grows faster than the attack: 16 becomes 16 + 16 * 12 * 2 / 16 = 40, while values from 1 to 4
  // stay unchanged because the division drops the fraction.
  h = h + h * (h - 4) * 2 / 16;
  // Each point of defence takes off a sixteenth, rounded down: 40 becomes 37 after one point. The
  // loop stops early at zero, as further points change nothing.
  for (int i = 0; i < gItemState.defenceBonus && h != 0; ++i) h = h * 15 / 16;
  int64_t d = h * (GetRand(32) + 111) / 128;
  // The result is halved but is at least 1. With 37 and a GetRand result of 17 the factor is 128 /
  // 128, and the damage is 18.
  d = (d < 1 ? 1 : d) / 2;
  if (d < 1) d = 1;
  gHeroState.damageValue = static_cast<int32_t>(d);

  PlaySoundEffect(105);
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxOnHero = 2;
  HurtHero(gHeroState.damageValue, 223, {});
  std::snprintf(line, sizeof line, "%dのダメージ！", gHeroState.damageValue);
  PostMessageReplace(2, "氷の塊を喰らった！", line);
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
}

void ShowPepperScatteredMessage() {
  const int slot = gHeroState.targetMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  m.pose = 1;
  PlaySoundEffect(120);
  PlayOverlaySteps(gEffectState.pepperFxStep, 10);
  // Kept for the message, because LeaveFloor empties the record before the name is looked up.
  const int kind = m.kind;
  LeaveFloor(m, slot);
  gPictureSeams.buildMiniMap();
  char line[kMessageLineBytes * 2];
  std::snprintf(line, sizeof line, "%sは海水に散って消えた！", MonsterKindAt(kind).name);
  PostMessageReplace(1, line);
  PresentFrames(10);
}

// The hero goes to flightX and flightY, which the caller must have set to a cell inside the map;
// the monster goes to the hero's old cell.
void SwapPlacesWithMonster() {
  const int slot = gHeroState.targetMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const uint8_t facing = gHeroState.heroFacing;
  OverlayScope<int32_t> scope(1, gRenderState.mirrorPullStep);
  PresentFrames(5);
  // One step a frame, up to 60 before the exchange and 61 to 80 after it. The monster blinks from
  // step 35 until the exchange is over.
  for (int v = 1; v <= 60; ++v) {
    gRenderState.mirrorPullStep = v;
    if (v == 10 || v == 34) PlaySoundEffect(218);
    if (v == 23) PlaySoundEffect(103);
    if (v == 22) {
      m.pose = 1;
      gHeroState.heroFacing = 8;
    }
    if (v == 35) m.blinkState = 1;
    PresentFrame();
  }

  // The exchange.
  const int heroX = gHeroState.heroX;
  const int heroY = gHeroState.heroY;
  // The monster's old cell is released before its position is overwritten; afterwards the cell
  // could no longer be found from the record.
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m.x = static_cast<int8_t>(heroX);
  m.y = static_cast<int8_t>(heroY);
  m.room = static_cast<uint8_t>(TileAt(heroX, heroY));
  gFloorState.monsterGrid[GridIndex(heroX, heroY)] = slot;
  // The mark on the old cell is cleared before heroX and heroY change, and the new cell is marked
  // after.
  gFloorState.heroCellMark[GridIndex(heroX, heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(gHeroState.flightX);
  gHeroState.heroY = static_cast<uint8_t>(gHeroState.flightY);
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  gHeroState.heroPrevRoom = gHeroState.heroRoom;
  gHeroState.heroRoom = static_cast<uint8_t>(TileAt(gHeroState.heroX, gHeroState.heroY));
  for (int r = 0; r < kRoomNumbers; ++r) gFloorState.rooms[r].lastExit = 0;
  gFloorState.automap[GridIndex(gHeroState.heroX, gHeroState.heroY)] |= 3;
  // heroRoom comes from the tile and may be no room number, so it is checked before it is used as
  // an index.
  if (gHeroState.heroRoom < kRoomNumbers) gFloorState.roomVisited[gHeroState.heroRoom] = 1;
  thrown::Release(slot);

  PresentFrames(5);
  m.blinkState = 0;
  for (int v = 61; v <= 80; ++v) {
    gRenderState.mirrorPullStep = v;
    if (v == 65) PlaySoundEffect(107);
    if (v == 76) PlaySoundEffect(218);
    if (v == 75) {
      m.pose = 0;
      gHeroState.heroFacing = 2;
    }
    PresentFrame();
  }
  gHeroState.heroFacing = facing;
  gRenderState.mirrorPullStep = 0;
  gEffectState.overlaySelector = 0;

  // Comes last, with the facing restored and the overlay off, because it may play the scattering
  // scene. The hero's old cell may be water or a wall; true lets a swimmer without an order stay
  // in either.
  SendAwayIfStranded(slot, true);
}
