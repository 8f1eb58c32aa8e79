// The monsters' strikes from afar and their area attacks: the reaching
// strikes, the shared wound, the strike out of the wall, the high-voltage
// discharge, the magnetism, the blinding swarm, the room-wide gases and the
// barrage. Each acts on the monster in gFloorState.currentMonster.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/monster_population.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/ability_lines.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

using ability::Acting;
using ability::Append;
using ability::Replace;

namespace {

namespace lines = abilitylines;

using ability::ClampDamage;
using ability::Formatted;
using ability::ShowHeroStruck;

// Shorthand for IsAbilityActive. Other tests in this file compare equippedAbilityKind directly
// instead, so the two are not interchangeable without checking what IsAbilityActive accepts.
bool Ability(int kind) { return IsAbilityActive(kind); }

// Asleep, or exactly one turn left of stun or confusion: the gases and the
// barrage hold back.
bool HeldBack(const MonsterRecord& m) { return m.sleep >= 1 || m.stunTurns == 1 || m.confusedTurns == 1; }

// ---- The reaching strikes -----------------------------------------------------

struct ReachRow {
  int kind;
  int last;      // the strike picture's last value
  // Must lie between 1 and last, or the hit picture and its sound would not be reached by the loop
  // in ReachingStrike.
  int hitAt;     // the value on which it lands
  int hitSound;
  int cause;
  bool blame;
};
// Keyed by the striker's kind. The blame column decides whether a deadly blow may be passed on
// through TransferBlame: kind 168 has false, so its victim falls at once.
constexpr ReachRow kReachRows[] = {
    {123, 9, 3, 105, 123, true},
    {204, 20, 6, 103, 289, true},
    {140, 10, 6, 105, 262, true},
    {168, 10, 6, 103, 281, false},
};

// The strike picture of a kind at value v (0 clears it).
void SetReachPicture(int kind, int v) {
  // One picture counter per kind, because the scene draws them separately. Kind 168 has no case of
  // its own and uses the default, whose counter is a byte.
  switch (kind) {
    case 123: gRenderState.monsterSwingFrame = v; break;
    case 204: gEffectState.auraFxStep = v; break;
    case 140: gRenderState.monsterThrustFrame = v; break;
    default: gRenderState.monsterReachFrame = static_cast<uint8_t>(v); break;
  }
}

// The line goes above the damage line once the blow has been counted. Kind 168 takes the default,
// so a new row in kReachRows without a case here would speak its cry.
std::string ReachLine(const MonsterRecord& m) {
  switch (m.kind) {
    case 123: return ability::Named(m.kind, "の攻撃！");
    case 204: return "「死ね！ガルネオ」";
    case 140: return lines::kStretchCry;
    default: return "「ワハハハハハ！」";
  }
}

// The striker's facing and screen cell for the weapons' pictures.
void AimWeapon(const MonsterRecord& m) {
  // Taken once before the strike picture starts. The picture keeps this cell and facing for its
  // whole run, so neither side may move in between.
  gRenderState.monsterSwingFacing = m.facing;
  gRenderState.monsterSwingX = ability::ScreenX(m.x);
  gRenderState.monsterSwingY = ability::ScreenY(m.y);
}

// ---- Kind 162's counter-discharge ----------------------------------------------

// The tests of the room lit by the counter-discharge: in the hero's room, on
// one of the eight cells round him, or next to a cell of his room.
int LitTests(int x, int y, int room) {
  // Counts how many of the three tests hold, 0 to 3. An item beside the hero in the middle of his
  // room passes all three, and CounterDischarge then tries to hatch it three times.
  int n = 0;
  if (IsRoomTile(gHeroState.heroRoom) && room == gHeroState.heroRoom) ++n;
  if (ability::IsNeighbourCell(gHeroState.heroX, gHeroState.heroY, x, y)) ++n;
  if (IsRoomTile(gHeroState.heroRoom)) {
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& o : around) {
      // Room tiles carry their room's number, so one matching side is enough. The break keeps this
      // test from counting more than once.
      if (TileAt(x + o[0], y + o[1]) == gHeroState.heroRoom) {
        ++n;
        break;
      }
    }
  }
  // The tests are added up, not joined by "or". Turning the result into a yes or no would change
  // how often an item is tried.
  return n;
}

// Follows a discharge that the hero outlived with ability kind 105 equipped. It whitens the
// screen, lights the floor, then works through the items and the monsters near the hero.
void CounterDischarge() {
  Replace(1, lines::kHeroDischarge1, lines::kHeroDischarge2);
  PresentFrames(5);
  FillWorkScreen(GetColor(255, 255, 255));
  gRenderState.fadeAlpha = 255;
  PlaySoundEffect(161);
  gRenderState.fadeImageMode = 1;
  // Fades from 255 in steps of 5: 51 frames bring it to exactly 0. The frame is shown before the
  // subtraction, so the first one is fully white.
  for (int i = 0; i < 51; ++i) {
    PresentFrame();
    gRenderState.fadeAlpha -= 5;
  }
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;
  gFloorState.floorLit = 1;
  gHeroState.heroSeesTraps = 1;
  for (int i = 1; i <= gFloorState.floorItemCount && i < 200; ++i) {
    const ItemRecord& it = gFloorState.floorItems[i];
    if (it.kind == 0) continue;
    // Counted before the first try, so whatever hatching does to the item's record cannot change
    // the number of tries.
    const int times = LitTests(it.x, it.y, it.room);
    for (int t = 0; t < times; ++t) HatchMonsterFromItem(i);
  }
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == 0) continue;
    // The exempt slot is left out of the same-room test alone. Standing next to the hero, or next
    // to a cell of his room, still brings it in below.
    const bool inRoom = IsRoomTile(gHeroState.heroRoom) && m.room == gHeroState.heroRoom && slot != gDiscState.exemptMonsterSlot;
    bool near = ability::IsNeighbourCell(gHeroState.heroX, gHeroState.heroY, m.x, m.y);
    if (IsRoomTile(gHeroState.heroRoom)) {
      const int around[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
      for (const auto& o : around)
        if (TileAt(m.x + o[0], m.y + o[1]) == gHeroState.heroRoom) near = true;
    }
    if (!inRoom && !near) continue;
    // Set to 1 outright, so a longer blindness that was already running is replaced, not extended.
    m.blindTurns = 1;
    if (m.kind == 97) m.invisible = 0;
  }
  gHeroState.heldBy = 0;
  Append(1, "ｶﾞﾙﾈｵは受けた", "電流を一気に放出した！");
}

// ---- Magnetism ------------------------------------------------------------------

constexpr int kLineOrder[8] = {6, 4, 2, 8, 1, 3, 7, 9};

// The direction of the line from (x, y) on which the hero stands within 9
// cells, or 0.
int HeroLineFrom(int x, int y) {
  // Distance is the outer loop, so the cells nearest to (x, y) are tried first in all eight
  // directions. No tile is examined here, so walls do not cut the line.
  for (int d = 1; d <= 9; ++d)
    for (int dir : kLineOrder)
      if (monster_cells::HeroAt(ClampX(x + DirDx(dir) * d), ClampY(y + DirDy(dir) * d))) return dir;
  return 0;
}

// The blades: needles, scissors or razors by the pick.
constexpr const char* kBladeFloorLines[3] = {"針が飛び出した！", "ハサミが飛び出した！", "カミソリが飛び出した！"};
// Indexed by the same 0 to 2 pick that chooses the picture and, in MagneticAttack, the damage. The
// order must stay in step with kBladeFloorLines and the picture arrays.
constexpr const char* kBladeBodyLines[3] = {"体から針が飛び出した！", "体からハサミが飛び出した！",
                                             "体からカミソリが飛び出した！"};

// A frog on the line bursts: true when one did.
bool BurstFrogOnLine(const MonsterRecord& m, int dir) {
  // Walks outward from the monster and stops at the hero's cell, so a frog lying under or behind
  // him is left alone.
  for (int d = 1; d <= 9; ++d) {
    const int x = ClampX(m.x + DirDx(dir) * d);
    const int y = ClampY(m.y + DirDy(dir) * d);
    if (monster_cells::HeroAt(x, y)) return false;
    const int at = GridIndex(x, y);
    const int item = gFloorState.floorItemGrid[at];
    // An item with a monster standing on its cell is passed over, and the walk goes on to the next
    // cell.
    if (item <= 0 || item >= kMaxFloorItems || gFloorState.monsterGrid[at] != 0) continue;
    ItemRecord& it = gFloorState.floorItems[item];
    if (!IsOneOf(it.kind, {650, 651, 653})) continue;
    // The old kind is kept for the message, since the record changes to 652 on the next line. Kind
    // 652 is not in the set above, so the same item cannot burst twice.
    const int former = it.kind;
    it.kind = 652;
    gEffectState.bookFxX = ability::ScreenX(x);
    gEffectState.bookFxY = ability::ScreenY(y);
    // GetRand includes its upper bound: 0, 1 or 2, one for each entry of the arrays.
    const int pick = GetRand(2);
    uint8_t* pictures[3] = {&gEffectState.summonBookFxStepD, &gEffectState.summonBookFxStepE, &gEffectState.summonBookFxStepF};
    PlaySoundEffect(111);
    PlayOverlaySteps(*pictures[pick], 15);
    char line0[64];
    std::snprintf(line0, sizeof line0, "床の %sから", ItemKindAt(former).name);
    Replace(2, line0, kBladeFloorLines[pick]);
    PresentFrames(6);
    return true;
  }
  return false;
}

}  // namespace

// Runs a strike from its row in kReachRows: damage is worked out first, then the picture plays,
// and only then does the hero lose health. The blame transfer waits until the damage line has been
// shown.
void ReachingStrike() {
  MonsterRecord& m = Acting();
  const ReachRow* row = nullptr;
  for (const ReachRow& r : kReachRows)
    if (r.kind == m.kind) row = &r;
  // A kind without a row leaves here before any state has been touched.
  if (row == nullptr) return;
  AimWeapon(m);
  ComputeMonsterDamageToHero(gFloorState.currentMonster);
  // Copied out of the shared damageValue, so that the loss and the message use one number even if
  // the field is written during the frames below.
  const int32_t d = gHeroState.damageValue;
  m.attackAnim = 1;
  gRenderState.monsterFxFrame = 1;
  m.specialRequest = 0;
  gRenderState.attackEffectsOn = 1;
  // Kind 204 draws its strike as an aura overlay, which needs a kind and the overlay selector.
  // Both are reset after the loop for every kind.
  if (m.kind == 204) {
    gEffectState.auraFxKind = 17;
    gEffectState.overlaySelector = 1;
    PlaySoundEffect(112);
  }
  // For kind 123 the values run from 1 to 9 and the blow shows at 3, leaving six more frames of
  // follow-through.
  for (int v = 1; v <= row->last; ++v) {
    SetReachPicture(m.kind, v);
    if (v == row->hitAt) {
      gRenderState.hitFxFrame = 1;
      gRenderState.hitFxOnHero = 1;
      PlaySoundEffect(row->hitSound);
    }
    PresentFrame();
  }
  m.attackAnim = 0;
  gRenderState.attackEffectsOn = 0;
  SetReachPicture(m.kind, 0);
  gRenderState.monsterFxFrame = 0;
  m.specialRequest = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.auraFxKind = 0;
  // Thawed only after the damage was computed, so the computation still sees a frozen hero as
  // frozen.
  gHeroState.heroFrozenTurns = 0;
  const bool fell = TakeMonsterDamage(d, true);
  // With the blame row set and a transfer possible, the fall is held back here and TransferBlame
  // takes over after the message.
  if (fell && !(row->blame && BlameCanBeTransferred())) FallToMonster(row->cause, false);
  Replace(2, ReachLine(m), Formatted("%dのダメージをうけた。", d));
  if (row->blame && gHeroState.heroHp < 1 && BlameCanBeTransferred()) TransferBlame();
  PresentFrames(6);
  gRenderState.hitFxOnHero = 0;
  // A non-zero result means that the disc has answered the blow, and the method ends without
  // touching heroDashing.
  if (Ability(115) && ReflectDamageByDisc(gFloorState.currentMonster) != 0) return;
  gHeroState.heroDashing = 0;
}

// Strikes a monster exactly two cells ahead in the facing direction. The cell between is not
// looked at.
void RecruitedStrike() {
  MonsterRecord& m = Acting();
  const int target = LiveMonsterAt(m.x + 2 * DirDx(m.facing), m.y + 2 * DirDy(m.facing));
  if (target == 0 || target == gFloorState.currentMonster) {
    Replace(1, lines::kNoTarget1, lines::kNoTarget2);
    PresentFrames(10);
    return;
  }
  const MonsterRecord& t = gFloorState.monsters[target];
  // Attack is taken from kind 123, whatever kind is acting. The sum is 64 bits wide because the
  // next step squares it.
  int64_t a = LevelScaled(MonsterKindAt(123).attack, m.level) + m.attackBonus;
  if (a < 1) a = 1;
  // Grows with the square of the attack: 20 becomes 20 + 20 * 16 * 2 / 16 = 60. Below 4 the added
  // part is negative but truncates to 0.
  a = a + a * (a - 4) * 2 / 16;
  const int64_t defence = LevelScaled(MonsterKindAt(t.kind).defence, t.level);
  // Every point of defence takes one sixteenth, rounded down: 60 becomes 56, then 52. The loop
  // stops early at 0, where further points change nothing.
  for (int64_t i = 0; i < defence && a != 0; ++i) a = a * 15 / 16;
  // A spread of 111/128 to 143/128, so 52 deals between 45 and 58.
  gHeroState.damageValue = ClampDamage((GetRand(32) + 111) * a / 128);
  gHeroState.messageWorkLine[0] = '\0';
  m.attackAnim = 1;
  AimWeapon(m);
  gFrameState.messageColorKind = 2;
  gRenderState.monsterFxFrame = 1;
  gRenderState.attackEffectsOn = 1;
  for (int v = 1; v <= 9; ++v) {
    gRenderState.monsterSwingFrame = v;
    PresentFrame();
  }
  gRenderState.monsterSwingFrame = 0;
  gRenderState.attackEffectsOn = 0;
  gRenderState.monsterFxFrame = 0;
  m.attackAnim = 0;
  m.specialRequest = 0;
  // Marks the attacker for the length of the DamageMonster call and must be cleared after it, or
  // later damage would carry the same mark.
  gHeroState.attackerKind = 1;
  DamageMonster(target);
  gHeroState.attackerKind = 0;
}

// The monster gives up a quarter of its own health and the hero loses the same number.
void SharedWound() {
  MonsterRecord& m = Acting();
  // Raising hp to at least 4 first keeps the wound at 1 or more: 40 gives 10, and 3 gives 1.
  const int d = std::max(m.hp, 4) / 4;
  m.attackAnim = 0;
  m.attacking = 1;
  gRenderState.monsterAnimFrame = GetRand(7) + 1;
  PlaySoundEffect(103);
  for (int i = 0; i < 10; ++i) {
    gMonsterState.curseFlash = 1;
    PresentFrame();
    gMonsterState.curseFlash = 0;
    PresentFrame();
  }
  // The monster cannot kill itself this way. With hp 1 the wound is 1, yet hp stays at 1.
  m.hp = std::max(m.hp - d, 1);
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  PlayOverlaySteps(gEffectState.dragFxFrame, 16);
  ShowHeroStruck(d, 103, "道連れにされている！");
  HurtHeroByMonster(d, false, 255, false);
  PresentFrames(6);
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  gRenderState.hitFxOnHero = 0;
  gHeroState.heroDashing = 0;
}

// The monster vanishes from its place, then dives at the hero from a neighbouring wall. Whether it
// hits is rolled before the dive is drawn, and health is taken after it.
void StrikeOutOfWall() {
  MonsterRecord& m = Acting();
  gHeroState.heroDashing = 0;
  gRenderState.monsterFxFrame = 1;
  m.attackAnim = 1;
  gMonsterState.drawFigure = 1;
  PlaySoundEffect(102);
  PresentFrames(10);
  m.specialRequest = 0;
  gRenderState.monsterFxFrame = 0;
  m.attackAnim = 0;
  gMonsterState.drawFigure = 0;
  // A roll of 0 to 7 where only 0 misses, one in eight. With heroDodge, 2 and 3 are turned into 0
  // as well, which makes it three in eight.
  int r = GetRand(7);
  if (gHeroState.heroDodge == 1 && (r == 2 || r == 3)) {
    r = 0;
    gMonsterState.dodgeShown = 1;
  }
  // In area 99 the strike lands whatever was rolled.
  const bool hits = gHeroState.area == 99 || r != 0;
  int wallDir = 0;
  // There is no break, so the last wall in this order wins: walls at 4 and 8 give 8. With no wall
  // around him the direction stays 0.
  for (int dir : {4, 6, 2, 8, 1, 7, 3, 9}) {
    const int x = std::clamp(gHeroState.heroX + DirDx(dir), 5, 56);
    const int y = std::clamp(gHeroState.heroY + DirDy(dir), 5, 37);
    if (TileAt(x, y) == kTileWall) wallDir = dir;
  }
  gEffectState.diveFxDir = static_cast<uint8_t>(wallDir);
  gEffectState.diveFxAhead = 1;
  gEffectState.overlaySelector = 1;
  gEffectState.diveFxX = 160;
  gEffectState.diveFxY = 150;
  int32_t d = 0;
  // Runs through 1, 2, 3, 6, 9, 8, 7, 4 and back to 1. Entries 0 and 5 are fillers that the range
  // test below never reads.
  static constexpr int kClockwise[10] = {0, 2, 3, 6, 1, 0, 9, 4, 7, 8};  // the next facing
  for (int v = 1; v <= 8; ++v) {
    gEffectState.diveFxStep = static_cast<uint8_t>(v);
    // The blow falls halfway through the picture. The damage is computed and announced here, but
    // the hero loses it only after the last frame.
    if (v == 4) {
      gHeroState.heroFacing = static_cast<uint8_t>(wallDir);
      if (!hits) {
        PlaySoundEffect(102);
      } else {
        ComputeMonsterDamageToHero(gFloorState.currentMonster);
        d = gHeroState.damageValue;
        gRenderState.hitFxFrame = 1;
        gRenderState.hitFxOnHero = 2;
        PlaySoundEffect(105);
        Replace(2, lines::kDiverCry, Formatted("%dのダメージをうけた！", d));
        gHeroState.heroFrozenTurns = 0;
      }
    }
    // While a dodge is shown, the hero turns one step per frame. The facing toward the wall is
    // restored after the frame of value 5.
    if (gMonsterState.dodgeShown == 1) {
      const int f = gHeroState.heroFacing;
      gHeroState.heroFacing = static_cast<uint8_t>(f >= 1 && f <= 9 && f != 5 ? kClockwise[f] : 1);
    }
    PresentFrame();
    if (v == 5 && gMonsterState.dodgeShown == 1) gHeroState.heroFacing = static_cast<uint8_t>(wallDir);
  }
  PresentFrames(7);
  gEffectState.diveFxStep = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.diveFxAhead = 0;
  gMonsterState.dodgeShown = 0;
  gRenderState.hitFxOnHero = 0;
  if (hits) HurtHeroByMonster(d, true, 285, true);
}

// Damage passes through level, frost, ability 105 and the shield, in that order. Those who survive
// with 105 equipped answer with CounterDischarge.
void HighVoltageDischarge() {
  const MonsterRecord& m = Acting();
  Replace(2, lines::kDischargeCry1, lines::kDischargeCry2);
  PresentFrames(5);
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  PlaySoundEffect(187);
  PlayOverlaySteps(gEffectState.monsterFxStepE, 7);
  // Level 1 deals 100, level 2 deals 105, and 5 more for each level after that.
  int64_t d = m.level >= 2 ? 5 * m.level + 95 : 100;
  if (gHeroState.heroFrozenTurns != 0) d = d * 3 / 2;
  // Halving comes after the frost bonus: level 2 against a frozen hero is 105, then 157, then 78.
  // The cap of 100 applies before the shield.
  if (gItemState.equippedAbilityKind == 105) d = std::min<int64_t>(d / 2, 100);
  const int32_t dealt = ClampDamage(ApplyDamageShield(d));
  ShowHeroStruck(dealt, 104, "高圧電流60000ﾎﾞﾙﾄを喰らった！");
  PresentFrames(8);
  gRenderState.hitFxOnHero = 0;
  if (TakeMonsterDamage(dealt, true)) {
    if (!BlameCanBeTransferred()) {
      FallToMonster(292, false);
      return;
    }
    TransferBlame();
  }
  // Needs more than 1 health, so a hero left with exactly 1 does not discharge.
  if (gHeroState.heroHp > 1 && gItemState.equippedAbilityKind == 105) CounterDischarge();
}

// A frog between the two spends the attack, then foresight may stop it, and only then do the
// blades fly. With no line to the hero the frog step is skipped and the attack goes on.
void MagneticAttack() {
  MonsterRecord& m = Acting();
  const int dir = HeroLineFrom(m.x, m.y);
  if (dir != 0 && BurstFrogOnLine(m, dir)) return;
  // Each ability has one chance in three and is rolled only when those before it failed. Holding
  // all three stops 19 attacks in 27.
  const bool foresee320 = Ability(320) && GetRand(2) == 1;
  const bool foresee315 = !foresee320 && Ability(315) && GetRand(2) == 1;
  const bool foresee127 = !foresee320 && !foresee315 && Ability(127) && GetRand(2) == 1;
  if (foresee320 || foresee315 || foresee127) {
    gHeroState.heroDashing = 0;
    m.attackAnim = 0;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    if (Ability(320)) SetMessageLine(0, lines::kMagnetBlocked);
    if (Ability(315)) SetMessageLine(0, "磁力攻撃を予知した！");
    gFrameState.messageColorKind = 2;
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 0;
    CommitMessageLines();
    WaitForConfirmKey();
    PlaySoundEffect(ability::kSoundSpeech);
    // Rows 0 to 4 with ability 315, otherwise rows 1 to 7, so the table needs eight rows.
    const int r = Ability(315) ? GetRand(4) : GetRand(6) + 1;
    Append(2, lines::kMagnetRemarks[r][0], lines::kMagnetRemarks[r][1]);
    PresentFrames(6);
    return;
  }
  const int pick = GetRand(2);
  uint8_t* pictures[3] = {&gEffectState.summonBookFxStepA, &gEffectState.summonBookFxStepB, &gEffectState.summonBookFxStepC};
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(111);
  PlayOverlaySteps(*pictures[pick], 15);
  m.attackAnim = 0;
  // Needles deal 10, scissors 13 and razors 16. Level 3 adds 4, for 14, 17 or 20.
  int d = 10 + 3 * pick;
  if (m.level >= 2) d += 2 * m.level - 2;
  Replace(2, kBladeBodyLines[pick], Formatted("%dのダメージをうけた！", d));
  gHeroState.heroFrozenTurns = 0;
  PresentFrames(6);
  gRenderState.hitFxOnHero = 0;
  HurtHeroByMonster(d, false, 225, false);
  gHeroState.heroDashing = 0;
}

// Blinds a hero who can see without hurting him. One who is already blind takes damage instead.
void BlindingSwarm() {
  const MonsterRecord& m = Acting();
  const int r = GetRand(4);
  PlaySoundEffect(ability::kSoundSpeech);
  Replace(2, lines::kSwarmCries[r][0], lines::kSwarmCries[r][1]);
  WaitForConfirmKey();
  // Shot kind 413 turns the swarm away before any effect starts, so there is no overlay flag to
  // clear on this path.
  if (gItemState.equippedShotKind == 413) {
    Append(1, lines::kSwarmTurned);
    gPictureSeams.buildMiniMap();
    PresentFrames(10);
    return;
  }
  gEffectState.hitFxFront = 1;
  PlaySoundEffect(161);
  PlayOverlaySteps(gEffectState.blindFxStep, 20);
  if (gHeroState.heroBlind == 0) {
    PlaySoundEffect(153);
    Append(2, "まぶたがスト――ンと落ちてきた！");
    gHeroState.heroBlind = 1;
    gHeroState.blindRecoverTurns = 0;
  } else {
    // Level 1 deals 10, level 2 deals 12, then 2 more per level.
    const int d = m.level >= 2 ? 2 * m.level + 8 : 10;
    PlaySoundEffect(103);
    Append(2, "肺組織がはがれ落ちた！", Formatted("%dのダメージをうけた！", d));
    HurtHeroByMonster(d, false, 182, false);
    gHeroState.heroDashing = 0;
  }
  gEffectState.hitFxFront = 0;
  PresentFrames(10);
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
}

// Kind 125 spreads the virus; any other kind that gets here gathers oxygen. The other monsters are
// struck first and the hero last.
void SpreadRoomGas() {
  const int self = gFloorState.currentMonster;
  const MonsterRecord& m = Acting();
  const bool virus = m.kind == 125;
  if (HeldBack(m) || (virus && (m.blindTurns >= 1 || m.berserkTurns != 0))) return;
  FillWorkScreen(virus ? GetColor(255, 0, 255) : GetColor(255, 255, 255));
  gMonsterState.gasCloud = 1;
  Replace(2, ability::Named(m.kind, virus ? lines::kVirusSpread : lines::kOxygenGathered));
  PresentFrames(20);
  SjisCopy(gHeroState.messageWorkLine, virus ? "ウイルスが敵の体を蝕んでいる！" : "酸素が細胞組織を破壊している！");
  // Both marks cover the blows against monsters and are cleared before the hero is struck.
  gHeroState.indirectDamage = 1;
  gHeroState.attackerKind = 1;
  int d = m.level >= 2 ? 2 * m.level + 18 : 20;
  // The source cell is copied, so the neighbour test does not depend on the acting record while
  // the loop deals damage.
  const int mx = m.x;
  const int my = m.y;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    if (slot == self || slot == gDiscState.exemptMonsterSlot) continue;
    const MonsterRecord& t = gFloorState.monsters[slot];
    if (t.kind == 0) continue;
    // With ability 137, companions within one cell of the hero are spared, even inside the gas.
    if ((t.flags & kCompanionFlags) != 0 && Ability(137) && std::abs(t.x - gHeroState.heroX) <= 1 && std::abs(t.y - gHeroState.heroY) <= 1)
      continue;
    const bool inRoom = IsRoomTile(gHeroState.heroRoom) && t.room == gHeroState.heroRoom;
    if (!inRoom && !ability::IsNeighbourCell(mx, my, t.x, t.y)) continue;
    // Set again for each victim, because damageValue is shared with the damage code.
    gHeroState.damageValue = d;
    PlayMonsterEffectC(slot);
    DamageMonster(slot);
    // Acting() follows currentMonster, so it is put back after every blow.
    gFloorState.currentMonster = self;
    PresentFrames(2);
  }
  PresentFrames(10);
  gHeroState.attackerKind = 0;
  gHeroState.indirectDamage = 0;
  if (!virus) gMonsterState.gasCloud = 0;
  if (virus && gItemState.equippedShotKind == 408) {
    Replace(1, lines::kVirusGuard1, lines::kVirusGuard2);
    WaitForConfirmKey();
    Append(1, "ウイルスは許可しないィィィィ――ッ");
    PresentFrames(10);
    // The guard halves the hero's share alone, 20 to 10, since the other monsters have already
    // been struck.
    d = std::max(d / 2, 1);
  }
  ShowHeroStruck(d, 103, "ｶﾞﾙﾈｵは");
  if (!virus) PresentFrames(10);
  HurtHeroByMonster(d, false, virus ? 241 : 251, true);
  if (virus) PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
  gMonsterState.gasCloud = 0;
  gHeroState.heroDashing = 0;
}

// Fires once per monster: kindParam is tested on entry and set at the end. Up to ten random
// monsters are hit, then the hero, wherever he stands.
void FireBarrage() {
  const int self = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  if (m.kindParam >= 1 || HeldBack(m)) return;
  LoadMonsterImages(48);
  Replace(2, ability::Named(m.kind, "はあたりを"), "滅茶苦茶に撃ちまくった！");
  m.attacking = 1;
  gEffectState.planeFxX = std::clamp(ability::ScreenX(m.x), 0, 300);
  gEffectState.planeFxY = std::clamp((m.y - gHeroState.heroY) * 40 + 140, 0, 300);
  gRenderState.monsterAnimFrame = 1;
  gHeroState.magnetCounter = 1;
  gEffectState.overlaySelector = 1;
  gEffectState.planeShotFxMode = 4;
  gEffectState.planeFxPhase = 5;
  PresentFrames(5);
  gEffectState.planeShotFxMode = 1;
  gEffectState.planeFxPhase = 0;
  PresentFrames(80);
  gEffectState.planeFxX = (m.x - gHeroState.heroX) * 40 + 140;
  gEffectState.planeFxY = (m.y - gHeroState.heroY) * 40 + 155;
  gEffectState.planeShotFxMode = 20;
  // Only the closing picture depends on the hero being within 3 cells. The damage below does not.
  if (std::abs(m.x - gHeroState.heroX) <= 3 && std::abs(m.y - gHeroState.heroY) <= 3) {
    for (int i = 0; i < 20; ++i) {
      if (i == 5) gRenderState.monsterAnimFrame = 2;
      PresentFrame();
    }
  }
  m.attacking = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.planeShotFxMode = 0;
  gRenderState.monsterAnimFrame = 0;
  // Level 1 deals 48 and level 2 deals 53. Monsters take 0 to 4 on top of that, the hero does not.
  const int d = m.level >= 2 ? 5 * m.level + 43 : 48;
  gHeroState.indirectDamage = 1;
  gHeroState.attackerKind = 1;
  gHeroState.messageWorkLine[0] = '\0';
  static bool hit[kMaxMonsters];
  // The array is static and keeps its marks between calls, so it must be wiped before each
  // barrage.
  std::fill(std::begin(hit), std::end(hit), false);
  int hits = 0;
  // The cap of 100 draws ends the search on a floor with few targets, where many draws hit empty,
  // barred or already marked slots.
  for (int draw = 0; draw < 100 && hits < 10; ++draw) {
    const int slot = GetRand(gFloorState.monsterCount);
    if (slot < 1 || slot >= kMaxMonsters || slot == self || hit[slot]) continue;
    const MonsterRecord& t = gFloorState.monsters[slot];
    if (t.kind == 0 || IsOneOf(t.kind, {48, 169, 123, 124, 131, 152})) continue;
    gHeroState.damageValue = GetRand(4) + d;
    DamageMonster(slot);
    gFloorState.currentMonster = self;
    PresentFrames(2);
    hit[slot] = true;
    ++hits;
  }
  gHeroState.indirectDamage = 0;
  gHeroState.attackerKind = 0;
  int heroDamage = d;
  // With ability 125 equipped the hero takes a tenth, rounded down: 48 becomes 4.
  if (gItemState.equippedAbilityKind == 125) heroDamage = std::min(d / 10, 200);
  ShowHeroStruck(heroDamage, 103, "ｶﾞﾙﾈｵは");
  PresentFrames(10);
  HurtHeroByMonster(heroDamage, false, 356, true);
  gRenderState.hitFxOnHero = 0;
  gHeroState.heroDashing = 0;
  // The slot is checked again because the record may no longer be live after all the damage above.
  if (IsLiveSlot(self)) gFloorState.monsters[self].kindParam = 1;
}
