// The activation handlers of the ability DISCs 300..321 (the erase DISC, 319,
// opens the workshop: discs/workshop.cpp), written in the steps of
// discs/disc_contract.h, with the damage sweep of the four area attacks.
#include <cstdlib>
#include <string>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/ability_lines.h"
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
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "hero/despair.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

namespace lines = abilitylines;

constexpr int kMaxFullness = 999;
constexpr int kDragDeathCause = 247;
constexpr int kRainTrapKind = 83;
constexpr int kGhostRoomRequest = 98;
constexpr int kBerserkTrack = 980;

// ---- The damage sweep.

// Monster `slot` is spared the sweep: the figure the time-erasing DISC left,
// or, while the companions' guard (ability 137) works, a companion beside
// the hero.
bool SparedBySweep(int slot) {
  // An exempt slot of 0 means that no figure is spared: the sweeps start at slot 1, so 0 matches
  // nobody.
  if (slot == gDiscState.exemptMonsterSlot) return true;
  const MonsterRecord& m = gFloorState.monsters[slot];
  // Beside takes in the diagonals. With the hero at (10,10), a companion at (11,9) counts and one
  // at (12,10) does not.
  const bool beside = std::abs(m.x - gHeroState.heroX) <= 1 && std::abs(m.y - gHeroState.heroY) <= 1;
  return IsAbilityActive(137) && (m.flags & kCompanionFlags) != 0 && beside;
}

// The number of hits the sweep deals monster `slot`: once as a member of the
// hero's room; else once for each of the eight held neighbouring cells it
// stands on (below, above, left, right, lower left, lower right, upper left,
// upper right); else, while the hero stands in a room, once for each of its
// left, right, lower and upper cells whose ground is that room.
int SweepHits(int slot) {
  const MonsterRecord& m = gFloorState.monsters[slot];
  // The room test comes first and returns at once, so a monster standing next to the hero inside
  // the same room takes one hit, not one for the room and another for the ring. IsRoomTile keeps
  // two creatures outside any room from matching merely because their tile values are equal.
  if (IsRoomTile(gHeroState.heroRoom) && m.room == gHeroState.heroRoom) return 1;
  // Clamping can make ring cells coincide. If l is held at the hero's own column, the cells below
  // and above the hero are listed twice, and a monster on one of them counts 2 hits.
  const int l = ClampX(gHeroState.heroX - 1);
  const int r = ClampX(gHeroState.heroX + 1);
  const int d = ClampY(gHeroState.heroY + 1);
  const int u = ClampY(gHeroState.heroY - 1);
  const DiscCell ring[] = {{gHeroState.heroX, d}, {gHeroState.heroX, u}, {l, gHeroState.heroY}, {r, gHeroState.heroY}, {l, d}, {r, d}, {l, u}, {r, u}};
  int hits = 0;
  for (const DiscCell& c : ring) hits += m.x == c.x && m.y == c.y ? 1 : 0;
  // A ring hit settles the count, so the sides are examined just for monsters out of the hero's
  // reach. Outside a room there is no room tile to compare with, and the result stays 0.
  if (hits > 0 || !IsRoomTile(gHeroState.heroRoom)) return hits;
  // This reaches monsters in the doorways. One whose left cell alone belongs to the hero's room
  // gets 1 hit; one with both its left and its lower cell in that room gets 2.
  const DiscCell sides[] = {{ClampX(m.x - 1), ClampY(m.y)},
                            {ClampX(m.x + 1), ClampY(m.y)},
                            {ClampX(m.x), ClampY(m.y + 1)},
                            {ClampX(m.x), ClampY(m.y - 1)}};
  for (const DiscCell& c : sides) hits += TileAt(c.x, c.y) == gHeroState.heroRoom ? 1 : 0;
  return hits;
}

// The sweep of the area attacks 302, 304, 313 and 318 over slots
// 1..gFloorState.monsterCount: a reached monster's damage is drawn once (amount()), and
// each of its hits, while it lives, runs before(slot), deals the damage as
// area damage and presents 2 frames. Returns the damage dealt.
template <typename Amount, typename Before>
int RunDamageSweep(Amount amount, Before before) {
  int total = 0;
  // The flag stays up for the whole sweep, including the frames presented between hits, and is
  // lowered once after the loop. An early return added in between would leave it set for later
  // damage.
  gHeroState.indirectDamage = 1;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!IsLiveSlot(s) || SparedBySweep(s)) continue;
    const int hits = SweepHits(s);
    if (hits == 0) continue;
    // The damage is drawn after the tests above, so a spared or unreached monster uses up no
    // random number, and the several hits on one monster share the same figure.
    const int damage = amount();
    // Life is tested again before each hit because DamageMonster may have killed the slot on the
    // previous one. No effect is then played on an empty slot, and no damage is added for it.
    for (int h = 0; h < hits && IsLiveSlot(s); ++h) {
      before(s);
      gHeroState.damageValue = damage;
      // The total adds the damage dealt, not the health lost. Two hits of 13 on a monster with 15
      // health add 26, and the drain DISC feeds the hero by that sum.
      total += damage;
      DamageMonster(s);
      PresentFrames(2);
    }
  }
  gHeroState.indirectDamage = 0;
  return total;
}

// A sweep's damage: k x spirit + GetRand(extra), doubled when boosted.
auto SpiritDamage(int k, int extra, bool boosted) {
  // The parameters are captured by value because the returned function outlives this call, while
  // the hero's spirit is read anew for each monster. With k = 2, spirit 6 and a draw of 1 the
  // damage is 13, or 26 when boosted: the random part is doubled too.
  return [=] {
    const int d = k * gHeroState.heroSpirit + GetRand(extra);
    return boosted ? 2 * d : d;
  };
}

// The work line is shared state. Callers set it before their DamageMonster calls and empty it by
// writing '\0' to its first byte afterwards, so that the text does not stay behind for later
// damage.
void SetWorkLine(disc::Line line) { SjisCopy(gHeroState.messageWorkLine, line.c_str()); }

// The aura round the hero: kind `kind`, 20 frames.
void PlayAura(int kind) {
  // The kind has to be set before the steps run, since the frames are presented inside
  // PlayOverlaySteps. Kind 0 is also a playable aura, so the reset at the end restores the default
  // and is not an off switch.
  gEffectState.auraFxKind = kind;
  PlayOverlaySteps(gEffectState.auraFxStep, 20);
  gEffectState.auraFxKind = 0;
}

// ---- Fetching items.

void MoveFloorItemTo(int index, DiscCell to) {
  ItemRecord& item = gFloorState.floorItems[index];
  // The old cell is emptied only if it still names this item. Otherwise the entry belongs to
  // another item, which would vanish from the grid while its record lived on.
  if (InGrid(item.x, item.y) && gFloorState.floorItemGrid[GridIndex(item.x, item.y)] == index) gFloorState.floorItemGrid[GridIndex(item.x, item.y)] = 0;
  item.x = to.x;
  item.y = to.y;
  item.room = TileAt(to.x, to.y);
  item.seen = 1;
  // The target is not tested against the grid here, unlike the old position above, so the caller
  // must pass a cell that lies on it.
  gFloorState.floorItemGrid[GridIndex(to.x, to.y)] = index;
}

// ---- The rain.

// The darkening picture of the rain: slot 19 near-black, faded in by 5 over
// 15 frames.
void DarkenForRain() {
  FillWorkScreen(GetColor(10, 10, 10));
  PlaySoundEffect(178);
  // Fifteen frames in steps of 5 leave the alpha at 75. The rain handler later fades out from that
  // value by the same count and step, which brings it back to 0.
  disc::FadeScreen(15, 0, 5);
}

// Frogs on the floor grow one step: 651 to 653, 650 to 651. Returns whether
// one grew.
bool GrowFrogs() {
  bool grew = false;
  for (int i = 1; i <= gFloorState.floorItemCount && i < kMaxFloorItems; ++i) {
    ItemRecord& item = gFloorState.floorItems[i];
    // The else-if limits an item to one step per rain: a 650 becomes 651 here and needs another
    // rain to become 653. Two separate tests in the other order would take it all the way at once.
    if (item.kind == 651) {
      item.kind = 653;
      grew = true;
    } else if (item.kind == 650) {
      item.kind = 651;
      grew = true;
    }
  }
  return grew;
}

// The rain's monsters (kinds 21, 27 and 115) gain a level. Returns whether
// one did.
bool PowerUpRainMonsters() {
  bool any = false;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind != 21 && m.kind != 27 && m.kind != 115) continue;
    // Levels below 1 count as 1, so a level 0 monster rises to 2.
    m.level = (m.level < 1 ? 1 : m.level) + 1;
    // Health is set from the new level, whatever it was before, so a wounded monster is restored
    // as well. At new level 2 with a kind maximum of 50 it is 12 * 50 / 10 = 60. Multiplying
    // before dividing keeps the tenths from being lost.
    m.hp = (m.level + 10) * MonsterKindAt(m.kind).maxHp / 10;
    any = true;
  }
  return any;
}

// The apology's traps: a revealed kind-83 trap on every free cell of the 5
// by 5 block round the hero that lies on the grid, while the table has room.
void LayRainTraps() {
  for (int y = gHeroState.heroY - 2; y <= gHeroState.heroY + 2; ++y) {
    for (int x = gHeroState.heroX - 2; x <= gHeroState.heroX + 2; ++x) {
      if (!disc::CellTakesTrap(x, y)) continue;
      // A full trap table ends both loops, whereas an unsuitable cell is merely skipped. The block
      // is filled row by row from the upper left, so the lower rows go without when room runs out.
      if (!disc::AddRevealedTrap(kRainTrapKind, x, y, TileAt(x, y))) return;
    }
  }
}

bool CarriesPlankton() {
  // Inventory records count from 1. The search stops at the first match, so several such DISCs
  // still give a single message.
  for (int i = 1; i <= gItemState.inventoryCount && i < kInventoryRecords; ++i)
    if (gItemState.inventory[i].kind == 401) return true;
  return false;
}

// ---- The ghost room.

// Whether the next floor is a fixed one, where the ghost room cannot be.
bool NextFloorIsFixed() {
  // The floor tested is the one the hero is on, so each bound lies one below the fixed floor: in
  // area 1, floor 11 already answers yes because 12 comes next. In area 5 floor 19 is a single
  // exception, and 20 to 48 answer no. Areas without a case answer no.
  switch (gHeroState.area) {
    case 1:
      return gHeroState.floor >= 11;
    case 2:
    case 6:
      return gHeroState.floor >= 29;
    case 3:
      return gHeroState.floor >= 98;
    case 5:
      return gHeroState.floor == 19 || gHeroState.floor >= 49;
    default:
      return false;
  }
}

}  // namespace

void ActivateDiscHealingFood(int32_t) {
  disc::Pay(300);
  gHeroState.hungerTicks = 0;
  bool rose = false;
  // The maximum grows by 1 only for a hero who was already full, and stops at 999. This must come
  // before the refill so that the new point is filled too: 100 of 100 becomes 101 of 101, while 40
  // of 100 becomes 90 of 100.
  if (gHeroState.heroFullness >= gHeroState.heroMaxFullness && gHeroState.heroMaxFullness < kMaxFullness) {
    ++gHeroState.heroMaxFullness;
    rose = true;
  }
  gHeroState.heroFullness = gHeroState.heroFullness + 50 > gHeroState.heroMaxFullness ? gHeroState.heroMaxFullness : gHeroState.heroFullness + 50;
  PostMessageReplace(1, lines::kAteDiscFood.c_str());
  gRenderState.heroItemFxKind = 1;
  PlaySoundEffect(119);
  PresentFrames(15);
  gRenderState.heroItemFxKind = 0;
  WaitForConfirmKey();
  // The raised maximum is reported first because the hero is also full in that case, and the
  // second test would hide it.
  if (rose) {
    const std::string line = FormatItemText("最大満腹度が%dになった。", gHeroState.heroMaxFullness);
    PostMessageAppend(1, line.c_str());
  } else if (gHeroState.heroFullness >= gHeroState.heroMaxFullness) {
    PostMessageAppend(1, "お腹がいっぱいになった。");
  } else {
    PostMessageAppend(1, "お腹が少し膨らんだ");
  }
  disc::Close(5);
}

void ActivateDiscFetchItems(int32_t) {
  disc::Pay(301);
  LoadMonsterImages(26);
  PlaySoundEffect(173);
  PostMessageReplace(1, "アイテムを取って来いッ！");
  PlayOverlaySteps(gEffectState.fetchFxStep, 20);
  int fetched = 0;
  for (int i = 1; i <= gFloorState.floorItemCount && i < kMaxFloorItems; ++i) {
    const ItemRecord& item = gFloorState.floorItems[i];
    // Empty records are skipped, and so are goods not yet paid for, which stay where they lie.
    if (item.kind == 0 || item.unpaid != 0) continue;
    DiscCell to{};
    // When no receiving cell can be found the fetching ends, and the items already moved keep
    // their new places. Records are served in table order, not by distance from the hero.
    if (!FetchCell(to)) break;
    MoveFloorItemTo(i, to);
    ++fetched;
  }
  gPictureSeams.buildMiniMap();
  if (fetched == 0) {
    PostMessageReplace(1, "１個も拾ってこなかったど！");
  } else {
    const std::string line = FormatItemText("%d個　拾ってきた。", fetched);
    PostMessageReplace(1, line.c_str());
  }
  // The picture is shown for the 15 closing frames if at least one item came, and is then switched
  // off.
  gEffectState.fetchFxShown = fetched > 0 ? 1 : 0;
  PresentFrames(15);
  gEffectState.fetchFxShown = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscDragAlong(int32_t) {
  disc::Pay(302);
  const bool boosted = disc::ShowBoostPage();
  PlaySoundEffect(173);
  PostMessageReplace(1, lines::kDespair.first.c_str(), lines::kDespair.second.c_str());
  PlayDespairPoses();
  gRenderState.despairPose = 0;
  // Halving 1 in whole numbers gives 0, so this case is handled as a death of its own. It returns
  // before the sweep and before disc::Close, which is why the vanish flag is cleared by hand.
  if (gHeroState.heroHp == 1) {
    // The hero takes only himself along; a used-up DISC goes unmentioned.
    gDiscState.discVanished = 0;
    gHeroState.heroHp = 0;
    gHeroState.heroDead = 1;
    gHeroState.deathCause = kDragDeathCause;
    gHeroState.heroFacing = 2;
    PresentFrames(10);
    return;
  }
  const int old = gHeroState.heroHp;
  gHeroState.heroHp = old / 2;
  // With 51 health the hero keeps 25, and the turn's damage count rises by 51 / 4 = 12. Both
  // figures come from the value saved before the halving.
  gHeroState.heroDamageThisTurn += old / 4;
  PresentFrames(10);
  gHeroState.areaDamageTotal = 0;
  SetWorkLine("道連れにしている！");
  gHeroState.areaDamageTotal += RunDamageSweep(SpiritDamage(2, 3, boosted), [](int) {});
  gHeroState.messageWorkLine[0] = '\0';
  disc::Close(10);
}

void ActivateDiscEvadeUp(int32_t) {
  disc::Pay(303);
  gHeroState.heroDodge = 1;
  PostMessageReplace(1, "攻撃をかわしやすくなった！");
  PresentFrames(5);
  PlaySoundEffect(182);
  PlayAura(8);
  disc::CloseWithoutPause();
}

void ActivateDiscRainWeather(int32_t) {
  disc::Pay(304);
  const bool boosted = disc::ShowBoostPage();
  DarkenForRain();
  // The wet ground outlasts this handler, even when the rain itself ends below. The berserk DISC
  // reads it and then reaches the whole floor without a boost.
  gDiscState.wetGround = 1;
  PostMessageReplace(1, "雨が降ってきた。");
  // The rain counts as falling while the thunder strikes. It is switched off again further down
  // unless ability 129 or the blessing holds it.
  gDiscState.raining = 1;
  PresentFrames(40);
  SetWorkLine("雷が落ちた！");
  // With spirit 6 and a draw of 1 a hit deals 3 * 6 + 1 = 19, or 38 when boosted. The effect is
  // played before the damage, while the monster is still in its slot.
  RunDamageSweep(SpiritDamage(3, 2, boosted), [](int s) { PlayMonsterEffectE(s); });
  gHeroState.messageWorkLine[0] = '\0';
  PresentFrames(10);
  if (IsAbilityActive(129) || gDiscState.rainBlessing != 0) {
    PostMessageReplace(1, "", "なんと雨を固定した！");
  } else {
    PostMessageReplace(1, "", "　――――　雨があがった　――――");
    gDiscState.raining = 0;
  }
  disc::FadeScreen(15, gRenderState.fadeAlpha, -5);
  gRenderState.fadeAlpha = 0;
  gRenderState.fadeImageMode = 0;
  WaitForConfirmKey();
  PostMessageAppend(1, "地面が洗い流され、", "罠が見えるようになった。");
  gHeroState.heroSeesTraps = 1;
  gPictureSeams.buildMiniMap();
  WaitForConfirmKey();
  // Both changes are made before any of the closing messages, and their results are kept so that
  // the reports can follow the plankton line in a fixed order.
  const bool grew = GrowFrogs();
  const bool poweredUp = PowerUpRainMonsters();
  // Ability 129 alone brings the traps. The blessing also keeps the rain, but gives haste and
  // attack at the end instead.
  if (IsAbilityActive(129)) LayRainTraps();
  if (CarriesPlankton()) {
    PostMessageAppend(1, lines::kPlanktonGrew.c_str());
    WaitForConfirmKey();
  }
  if (grew) {
    PostMessageAppend(1, "地面のカエルが成長したようだ。");
    WaitForConfirmKey();
  }
  if (poweredUp) {
    PostMessageAppend(1, "パワーアップした敵がいるようだ…");
    WaitForConfirmKey();
  }
  if (gDiscState.rainBlessing != 0) {
    gHeroState.heroHaste = 1;
    gHeroState.heroAttackUp = 1;
  }
  disc::CloseWithoutPause();
}

void ActivateDiscLuckyMakeup(int32_t) {
  disc::Pay(305);
  gFloorState.luckyFloorRequest = 1;
  PostMessageReplace(1, "幸運な顔のメイクをしてみた。");
  WaitForConfirmKey();
  PostMessageAppend(1, "次のフロアでアイテムがたくさん", "出現する気がする…！");
  disc::Close(5);
}

void ActivateDiscReadAirflow(int32_t) {
  disc::Pay(306);
  gHeroState.heroSeeInvisible = 1;
  gHeroState.enemyActionsShown = 1;
  gPictureSeams.buildMiniMap();
  PostMessageReplace(1, lines::kAirflowCry.c_str());
  FillWorkScreen(GetColor(10, 10, 10));
  // Twenty steps of 10 bring the alpha to 200, and it stays there while the messages are read. The
  // second fade takes the same steps back to 0.
  disc::FadeScreen(20, 0, 10);
  PlaySoundEffect(184);
  PostMessageAppend(1, lines::kAirflowRead.c_str());
  WaitForConfirmKey();
  PostMessageAppend(1, "敵の行動がわかるようになった！");
  PresentFrames(20);
  disc::FadeScreen(20, gRenderState.fadeAlpha, -10);
  gRenderState.fadeAlpha = 0;
  gRenderState.fadeImageMode = 0;
  disc::Close(10);
}

void ActivateDiscPlaceDoll(int32_t) {
  const DiscCell at = disc::SpawnCellInFront();
  // A cell the spawner leaves empty is refused as a taken one.
  const int doll = disc::CellTakesSpawn(at) ? disc::SpawnAtSpawnPoint(gFloorState.spawnReqPlacedDoll, at) : 0;
  // Refusal comes before disc::Pay, so a failed placing costs nothing. The selection's origin is
  // dropped as well, so that it does not linger into the next choice.
  if (doll == 0) {
    disc::Refuse("そこには人形を出せないぞ。");
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    return;
  }
  // The spark position is in pixels, 40 to a cell, with the hero's cell at 160. A doll one cell to
  // the right and level with him gives x = (1 + 4) * 40 = 200 and y = 160.
  gEffectState.sparkFxX = (gFloorState.monsters[doll].x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (gFloorState.monsters[doll].y - gHeroState.heroY + 4) * 40;
  PlaySoundEffect(168);
  PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  disc::Pay(308);
  PlaySoundEffect(173);
  PostMessageReplace(1, lines::kDollLaugh.c_str());
  disc::Close(15);
}

void ActivateDiscHideMachine(int32_t) {
  // The request carries the DISC id 309, the trap kind 78, the line for success and the line for
  // refusal.
  disc::SetTrapUnderHero({309, 78, lines::kMachineHidden, "ここには潜ませられない。"});
}

void ActivateDiscGatherEnemies(int32_t) {
  disc::Pay(310);
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  // The first spawn decides. If it fails, nothing more is tried and no message appears; if it
  // succeeds, three further tries follow whose results are not examined, so up to four monsters
  // arrive.
  if (gFloorState.spawnSucceeded == 1) {
    for (int i = 0; i < 3; ++i) SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    PostMessageAppend(1, "敵が集まってしまった！");
  }
  disc::Close(10);
}

void ActivateDiscWhisperer(int32_t) {
  disc::Pay(311);
  {
    OverlayScope<int32_t> scope(1, gEffectState.whisperFxStep);
    for (int v = 1; v <= 10; ++v) {
      gEffectState.whisperFxStep = v;
      PresentFrame();
    }
    gEffectState.whisperFxStep = 0;
    // The page number runs on across the groups, from 0 to 7. The group sizes 3, 3 and 2 must add
    // up to the number of whispers, and page 7 must be the last, because the departure is tied to
    // it.
    int page = 0;
    for (int group = 0; group < 3; ++group) {
      PlaySoundEffect(173);
      for (int i = 0; i < lines::kWhisperGroups[group]; ++i, ++page) {
        const char* line = lines::kWhispers[page].c_str();
        if (page == 0) {
          PostMessageReplace(1, line);
        } else {
          PostMessageAppend(1, line);
        }
        if (page < 7) {
          PresentFrames(10);
          continue;
        }
        // The whisperer leaves over the last page's frames.
        for (int v = 11; v <= 20; ++v) {
          gEffectState.whisperFxStep = v;
          PresentFrame();
        }
      }
    }
  }
  // Both values stop at 0, and each is lowered by itself: 5 of 8 becomes 4 of 7.
  gHeroState.heroMaxSpirit = gHeroState.heroMaxSpirit > 0 ? gHeroState.heroMaxSpirit - 1 : 0;
  gHeroState.heroSpirit = gHeroState.heroSpirit > 0 ? gHeroState.heroSpirit - 1 : 0;
  PlaySoundEffect(164);
  PostMessageAppend(1, "最大精神力が１下がってしまった！");
  disc::Close(10);
}

void ActivateDiscPlaneShot(int32_t) {
  disc::Pay(312);
  LoadMonsterImages(48);
  const bool boosted = disc::ShowBoostPage();
  {
    OverlayScope<uint8_t> scope(1, gEffectState.planeShotFxMode);
    // The mode field first carries the hero's facing for 5 frames, then the values 1 and 10 for
    // the two later stages.
    gEffectState.planeShotFxMode = gHeroState.heroFacing;
    gEffectState.planeFxPhase = 5;
    gEffectState.planeFxX = 160;
    gEffectState.planeFxY = 140;
    PresentFrames(5);
    gEffectState.planeShotFxMode = 1;
    gEffectState.planeFxPhase = 0;
    PresentFrames(80);
    gEffectState.planeShotFxMode = 10;
    gEffectState.planeFxX = 340;
    gEffectState.planeFxY = 160;
    PresentFrames(20);
  }
  gEffectState.planeFxPhase = 0;
  SetWorkLine(lines::kPlaneBullets);
  bool hit[kMaxMonsters] = {};
  int hits = 0;
  // The loop ends at ten monsters hit or after 200 draws. With three targets on the floor the ten
  // are out of reach, and the draw limit is what ends it.
  for (int draw = 0; draw < 200 && hits < 10; ++draw) {
    const int s = GetRand(gFloorState.monsterCount);
    // The range tests must stand first, because s indexes both the monster table and hit[]. A draw
    // of 0 is thrown away here, and hit[] keeps a monster from being struck twice.
    if (s < 1 || s >= kMaxMonsters || !IsLiveSlot(s) || s == gDiscState.exemptMonsterSlot || hit[s]) continue;
    hit[s] = true;
    ++hits;
    int damage = 5 * gHeroState.heroSpirit + GetRand(2);
    if (boosted) damage *= 2;
    gHeroState.damageValue = damage;
    DamageMonster(s);
    PresentFrames(2);
  }
  gHeroState.messageWorkLine[0] = '\0';
  disc::Close(10);
}

void ActivateDiscDrainNutrients(int32_t) {
  disc::Pay(313);
  const bool boosted = disc::ShowBoostPage();
  gHeroState.areaDamageTotal = 0;
  SetWorkLine("養分を吸い取っている！");
  gHeroState.areaDamageTotal += RunDamageSweep(SpiritDamage(2, 2, boosted), [](int s) { PlayMonsterEffectA(s); });
  gHeroState.messageWorkLine[0] = '\0';
  PresentFrames(10);
  const int total = gHeroState.areaDamageTotal;
  // Without damage there is neither food nor a message. Otherwise the sum is added to the fullness
  // up to the maximum: 60 of 100 with a total of 55 ends at 100.
  if (total > 0) {
    gHeroState.hungerTicks = 0;
    gHeroState.heroFullness = gHeroState.heroFullness + total > gHeroState.heroMaxFullness ? gHeroState.heroMaxFullness : gHeroState.heroFullness + total;
    PlaySoundEffect(143);
    PlayAura(0);
    const std::string line = FormatItemText("合計 %d の養分を吸収した。", total);
    PostMessageReplace(1, line.c_str(), gHeroState.heroFullness >= gHeroState.heroMaxFullness ? "満腹度が完全回復した。" : "満腹度が回復した。");
    PresentFrames(12);
  }
  disc::CloseWithoutPause();
}

void ActivateDiscCatPlant(int32_t) {
  disc::Pay(314);
  // This handler ends in FireShot and not in one of the closing steps, so a used-up DISC is
  // reported here, before the shot.
  if (gDiscState.discVanished == 1) {
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
    PresentFrames(10);
  }
  PlaySoundEffect(159);
  PostMessageReplace(1, "「うにゃあ」");
  PresentFrames(10);
  // The plant's own bullet is never the bomb shot a former one left behind.
  gHeroState.bombShotFollowUp = 0;
  gHeroState.airShotRequest = 1;
  FireShot();
}

void ActivateDiscForesight(int32_t) {
  disc::Pay(315);
  gHeroState.heroSeeInvisible = 1;
  gHeroState.heroSeesTraps = 1;
  gHeroState.enemyActionsShown = 1;
  gPictureSeams.buildMiniMap();
  PostMessageReplace(1, lines::kForesightCry.c_str());
  PlaySoundEffect(184);
  FillWorkScreen(GetColor(10, 10, 10));
  // This fade runs the other way from the airflow one: it starts at full 255 and loses 5 on each
  // of 51 frames, which is exactly 0 at the end.
  disc::FadeScreen(51, 255, -5);
  gRenderState.fadeAlpha = 0;
  gRenderState.fadeImageMode = 0;
  PostMessageAppend(1, lines::kForesightDanger.c_str());
  WaitForConfirmKey();
  PostMessageAppend(1, "見えないものが見えるようになった！");
  disc::Close(10);
}

void ActivateDiscBerserkCrowd(int32_t star) {
  disc::Pay(316);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  if (gDiscState.wetGround != 0) {
    PostMessageReplace(1, "地面が濡れて伝達力が上がっている！");
    WaitForConfirmKey();
  }
  PlaySoundEffect(161);
  PlayOverlaySteps(gEffectState.wetGroundFxStep, 26);
  // A boost or wet ground extends the effect to the whole monster table; otherwise only slots
  // reached by the sweep near the hero are changed.
  const bool everyone = boosted || gDiscState.wetGround != 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!everyone && !SweepReaches(kNearHeroSweep, s)) continue;
    gFloorState.monsters[s].sleep = 0;
    gFloorState.monsters[s].berserkTurns = 1;
  }
  ReleaseHeroHold();
  // PlayRequestedTrack takes no argument, so the track has to be stored first.
  gSoundState.requestedTrack = kBerserkTrack;
  PlayRequestedTrack();
  PresentFrames(10);
  PostMessageReplace(1, lines::kBerserkShout.c_str());
  disc::Close(5);
}

void ActivateDiscSticker(int32_t) { disc::SetTrapUnderHero({317, 81, "シールを貼った。", "ここには貼れない。"}); }

void ActivateDiscBoilBlood(int32_t) {
  disc::Pay(318);
  const bool boosted = disc::ShowBoostPage();
  FillWorkScreen(GetColor(255, 255, 255));
  // The tint uses the white picture filled just before, and stays on through the frames that the
  // sweep presents.
  gRenderState.screenTintOn = 1;
  SetWorkLine("血液が沸騰している！");
  RunDamageSweep(SpiritDamage(3, 2, boosted), [](int s) { PlayMonsterEffectD(s); });
  gHeroState.messageWorkLine[0] = '\0';
  gRenderState.screenTintOn = 0;
  disc::Close(10);
}

void ActivateDiscIronSandCloak(int32_t) {
  disc::Pay(320);
  gHeroState.heroInvisible = 1;
  PostMessageReplace(1, "砂鉄を吸い寄せて透明になった。");
  disc::Close(5);
}

void ActivateDiscGhostRoom(int32_t) {
  // The room is one use: the DISC is used up whatever its plus.
  if (ItemRecord* disc = FindSelectedDisc().record) disc->plus = 0;
  disc::Pay(321);
  // The DISC has been paid for by now, so using it ahead of a fixed floor spends it without
  // effect.
  if (NextFloorIsFixed()) {
    PostMessageReplace(1, "何も起こらなかったようだ・・・");
  } else {
    gFloorState.specialFloorRequest = kGhostRoomRequest;
    PostMessageReplace(1, "次の階で部屋の幽霊に入れるぞ！");
  }
  WaitForConfirmKey();
  disc::Close(5);
}
