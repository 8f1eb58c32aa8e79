// The hero's melee: rolls, the blow on a monster and the front-cell action.
#include "hero/melee.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/fight_lines.h"
#include "hero/held_states.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "hero/unique_reactions.h"
#include "items/bag.h"
#include "items/equipment.h"
#include "items/items_state.h"
#include "items/thrown_hits.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/monster_levels.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace {

using fight::LineF;

bool Ability(int kind) { return IsAbilityActive(kind); }

// A stunTurns of 99 is non-zero but does not count as stunned here, so it earns neither the x3/2
// nor the fixed 999 of kind 73. The hit rolls test stunTurns != 0 instead, so 99 still counts
// there.
bool IsStunned(const MonsterRecord& m) { return m.stunTurns != 0 && m.stunTurns != 99; }

// x3/2 on a 64-bit damage.
void Boost(int64_t& damage) { damage = damage * 3 / 2; }

// The bosses that no one-blow power touches.
bool ResistsOneBlow(int kind) { return IsOneOf(kind, {33, 34, 132, 143, 171}); }

// A shout of a DISC power's name in brackets.
void ShoutPowerName(char* out, size_t size, int discKind) {
  std::snprintf(out, size, "「%s」", ItemKindAt(discKind).name);
}

// The lines of the same-kind streak, by its count 2..9.
void ShowStreakLines(int streak, int kind) {
  // Indexed by the streak itself. Rows 0 and 1 are null because the caller shows lines from 2 up,
  // and the first line of row 5 is null because it is built from the monster's name. The streak is
  // capped at 9, the last row, so a higher cap needs more rows.
  static constexpr const char* kLines[10][2] = {
      {nullptr, nullptr},
      {nullptr, nullptr},
      {"きさまの 動きやパワーは", "さっきしっかり とりこんだ！"},
      {"ウシャア―――――――ッ！！", ""},
      {"絶っ～～～～～～～～～対に！", "負けなあああああああいィィィ"},
      {nullptr, "しかしその動き… スデに憶えた！"},
      {"さて～～～　今度の攻撃には", "　　　　　耐えられるかな？"},
      {"ウシャアアアアアア―――ッ", "死ねエエエイ――っ！！"},
      {"とどめの とっておきのダメ押しだッ！", ""},
      {"この首 もらったァ―――ッ!!", ""},
  };
  // The attack pose is dropped while the lines stand and raised again at the end, so the blow goes
  // on from it.
  gEffectState.attackAnimStep = 0;
  fight::ClearWindow();
  PlaySoundEffect(173);
  if (streak == 5) {
    LineF(0, "さすが%s…", MonsterKindAt(kind).name);
  } else {
    SetMessageLine(0, kLines[streak][0]);
  }
  SetMessageLine(1, kLines[streak][1]);
  fight::Show(1);
  CommitMessageLines();
  PresentFrames(10);
  gEffectState.attackAnimStep = 1;
}

// The status powers' report (slow, seal, freeze), N the struck kind's name.
void ShowStatusLines(bool slow, bool seal, bool freeze, bool attackForm) {
  const char* n = gHeroState.struckName;
  // One byte more than the copied field and zero-filled, so the name is terminated even when
  // struckName fills all its bytes.
  char name[kStruckNameBytes + 1] = {};
  std::memcpy(name, n, kStruckNameBytes);
  PresentFrames(8);
  char line3[80] = {};
  const char* line4 = "";
  if (slow && !seal && !freeze) {
    std::snprintf(line3, sizeof line3, "%sを重くした！", name);
  } else if (slow) {
    std::snprintf(line3, sizeof line3, "%sを", name);
    if (seal && freeze) {
      line4 = attackForm ? "重くして攻撃を封じて凍らせた！" : "重くして能力を封じて凍らせた！";
    } else if (seal) {
      line4 = attackForm ? "重くして攻撃を封じた！" : "重くして能力を封じた！";
    } else {
      line4 = "重くして凍らせた！";
    }
  } else if (seal && !freeze) {
    std::snprintf(line3, sizeof line3, attackForm ? "%sの攻撃を封じた！" : "%sの能力を封じた！", name);
  } else if (seal) {
    std::snprintf(line3, sizeof line3, "%sの", name);
    line4 = attackForm ? "攻撃を封じて凍らせた！" : "能力を封じて凍らせた！";
  } else {
    std::snprintf(line3, sizeof line3, "%sを凍らせた！", name);
  }
  fight::Shift(1, line3, line4);
}

// The neighbours of a splitting monster: left, right, down, up, down-left,
// down-right, up-left, up-right, with their keypad codes.
struct Neighbour {
  int dx, dy, code;
};
// The order is also a priority: the search takes the first free cell, so a copy goes left if it
// can and up-right as the last resort.
constexpr Neighbour kSplitOrder[8] = {{-1, 0, 4}, {1, 0, 6},  {0, 1, 2},  {0, -1, 8},
                                      {-1, 1, 1}, {1, 1, 3}, {-1, -1, 7}, {1, -1, 9}};

// The first free neighbour of (x, y): not wall or water, not the hero's, no
// monster. Returns its index in kSplitOrder or -1; the cell in cx, cy.
int FindFreeNeighbour(int x, int y, int& cx, int& cy) {
  // cx and cy are written just on success, so callers must test for -1 before using them.
  for (int i = 0; i < 8; ++i) {
    const int nx = ClampX(x + kSplitOrder[i].dx);
    const int ny = ClampY(y + kSplitOrder[i].dy);
    const int cell = GridIndex(nx, ny);
    const int terrain = gFloorState.tileMap[cell];
    if (terrain == kTileWall || terrain == kTileWater) continue;
    if (gFloorState.heroCellMark[cell] == 1 || gFloorState.monsterGrid[cell] != 0) continue;
    cx = nx;
    cy = ny;
    return i;
  }
  return -1;
}

// SpawnMonster on the found cell with the copy request; the caller's current
// monster is kept.
void SpawnOnCell(int cx, int cy) {
  // Saved and put back around the spawn, so code that is still working on the struck monster finds
  // its own slot in currentMonster.
  const int32_t current = gFloorState.currentMonster;
  // The cell's tile value doubles as the room number of the spawn, so it is set from the found
  // cell before SpawnMonster runs.
  gFloorState.spawnRoom = gFloorState.tileMap[GridIndex(cx, cy)];
  SpawnMonster(SPAWN_MODE_ROOM, cx, cy);
  gFloorState.currentMonster = current;
}

// The target spins while it dodges: facings 1, 2, 3, 6, 9, 8, 7, 4.
constexpr uint8_t kSpinFacings[8] = {1, 2, 3, 6, 9, 8, 7, 4};

}  // namespace

// ---- Rolls ------------------------------------------------------------------

void RollHeroDamage() {
  const int slot = gHeroState.targetMonster;
  // Record 0 takes the place of a target whose slot is out of range, so the reads below stay
  // inside the array.
  const MonsterRecord& t = fight::IsSlotIndex(slot) ? gFloorState.monsters[slot] : gFloorState.monsters[0];
  int64_t defence = MonsterKindAt(t.kind).defence;
  // Allies of level 2 and up defend better: a defence of 10 becomes 14 at level 2 and 20 at level
  // 5. The product comes before the division so that little is lost to rounding.
  if (t.level >= 2 && fight::IsAlly(t)) defence = defence * (t.level + 5) * 2 / 10;
  // One time in eight (GetRand includes its upper bound) the defence is halved. This has to come
  // before the loop below, which spends the defence point by point.
  if (Ability(206) && GetRand(7) == 0) {
    defence /= 2;
    gEffectState.hitSparkleFrame = 1;
  }
  const int64_t levelTerm = 2 * static_cast<int64_t>(gHeroState.heroLevel) + 3;
  // The level sets the base and the spirit scales it around 8. At level 10 levelTerm is 23, and
  // spirit plus bonus of 24 gives 16 * 23 / 16 + 23 = 46; at exactly 8 the result is levelTerm
  // alone.
  int64_t a = (static_cast<int64_t>(gHeroState.heroSpirit) + gItemState.attackBonus - 8) * levelTerm / 16 + levelTerm;
  // Each point of defence takes a sixteenth off, rounded toward zero: 46 falls to 43, then to 40.
  // Once a is 0 further points change nothing, so the loop stops early.
  for (int64_t i = 0; i < defence && a != 0; ++i) a = a * 15 / 16;
  // The spread runs from 111/128 to 143/128, so a strength of 40 gives 34 to 44.
  gHeroState.damageValue = static_cast<int32_t>(a * (GetRand(32) + 111) / 128);
  // The water bonus works on damageValue directly, so it must run after the value is stored and
  // before it is read back. That way the streak and the boosts below multiply the bonus too.
  if (Ability(117)) AddWaterTileDamageBonus();

  int64_t damage = gHeroState.damageValue;
  const int streak = gHeroState.sameTargetStreak;
  // The streak adds a fifth of the damage per count: 50 at a streak of 3 becomes 80, and a streak
  // of 5 doubles it.
  if (streak >= 2) damage += damage * streak / 5;
  const uint32_t flags = t.flags;
  // Boosts stack one after another, each rounding down: 10 becomes 15, then 22, then 33. A damage
  // of 1 stays 1 through any number of them.
  if (Ability(399)) Boost(damage);
  if (Ability(111) && (flags & 0x100) != 0) Boost(damage);
  if (Ability(114) && (flags & 0x200) != 0) Boost(damage);
  if (Ability(369) && (flags & 0x800) != 0) Boost(damage);
  if (Ability(370) && (flags & 0x1000) != 0) Boost(damage);
  if (Ability(112) && (flags & 0x40) != 0) Boost(damage);
  if (Ability(102) && (flags & 0x80) != 0) Boost(damage);
  // The mask 0x402 holds two bits, and either one is enough.
  if (Ability(116) && (flags & 0x402) != 0) Boost(damage);
  if (Ability(124) && (t.kind == 131 || t.kind == 132)) Boost(damage);
  if (gHeroState.heroChargedAttack == 1 && (flags & 0x402) != 0) Boost(damage);
  if (gHeroState.heroAttackUp == 1) Boost(damage);
  if (gHeroState.heroAttackDown == 1) damage = damage * 2 / 5;
  if (IsStunned(t)) Boost(damage);
  // The fixed 999 also replaces everything computed so far, but the steps after it still apply, so
  // an empowered hero deals 1998. For other targets the damage is raised to at least 1, since the
  // cut to 2/5 can bring it to 0.
  if (t.kind == 73 && IsStunned(t)) {
    damage = 999;
  } else if (damage < 1) {
    damage = 1;
  }
  // A damage of 1 does not grow under x3/2, so a long streak lifts it to 2 by hand.
  if (streak >= 5 && damage == 1) damage = 2;
  if (gHeroState.heroEmpowered == 1) damage *= 2;
  if (gItemState.bareHandBoost == 1 && gItemState.equippedAttackKind == 0) Boost(damage);
  if (Ability(308) && t.kind != 0 && t.kind == gHeroState.grudgeKind) damage *= 2;
  // The cap closes the 64-bit arithmetic and makes the cast to 32 bits lossless. RollCritical
  // doubles the stored value afterwards, so a critical can go past it.
  if (damage > 65535) damage = 65535;
  gHeroState.damageValue = static_cast<int32_t>(damage);
}

// Looks at the full 3x3 block, the hero's own cell included, so the result is 0 to 9.
int CountWaterCellsAroundHero() {
  int water = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (TileAt(gHeroState.heroX + dx, gHeroState.heroY + dy) == kTileWater) ++water;
  return water;
}

// Half the spirit, rounded up, for each water cell: a spirit of 9 with 3 water cells adds 15.
void AddWaterTileDamageBonus() { gHeroState.damageValue += CountWaterCellsAroundHero() * ((gHeroState.heroSpirit + 1) / 2); }

// Returns 0 for a miss and non-zero for a hit, and sets dodged when the miss is the target's
// doing. The plain chance to miss is 1 in 12. The rules run from weak to strong, each overriding
// the ones before, so their order matters. targetMonster must be set before the call.
int RollHeroHit() {
  const int slot = gHeroState.targetMonster;
  const MonsterRecord& t = fight::IsSlotIndex(slot) ? gFloorState.monsters[slot] : gFloorState.monsters[0];
  int r = GetRand(11);
  gHeroState.dodged = 0;
  const bool digger = gItemState.equippedAttackKind == 104;
  // Equipped kind 104 misses more: draws 0 to 5 miss, 6 of 12, or 0 to 3 with raised accuracy, 4
  // of 12. A non-zero hungerFaster lifts the penalty.
  if (digger && gHeroState.hungerFaster == 0) {
    if (gHeroState.heroAccuracyUp == 0 && r >= 1 && r <= 5) r = 0;
    if (gHeroState.heroAccuracyUp == 1 && r >= 1 && r <= 3) r = 0;
  }
  // These kinds, and monsters shrunk by ability 125, turn draws 1 to 3 into dodges while their
  // order is 0. A draw already made 0 above stays a plain miss, so dodged is not set for it.
  if ((IsOneOf(t.kind, {72, 88, 99, 139, 187}) || t.halfHp == 1) && t.order == 0 && !Ability(366)) {
    if (r >= 1 && r <= 3) {
      r = 0;
      gHeroState.dodged = 1;
    }
  }
  // Raised accuracy or a sleeping or stunned target makes the hit certain, except with kind 104.
  // dodged is cleared as well, since an earlier rule may have set it.
  if (!digger && (gHeroState.heroAccuracyUp == 1 || t.sleep != 0 || t.stunTurns != 0)) {
    r = 1;
    gHeroState.dodged = 0;
  }
  // attackStreak counts misses, not hits: it goes up on a miss and back to 0 when a blow lands.
  // With ability 105, two misses in a row make the next blow certain.
  if (Ability(105) && gHeroState.attackStreak >= 2) {
    r = 1;
    gHeroState.dodged = 0;
  }
  if (gHeroState.wildSwing == 1) {
    r = 1;
    gHeroState.dodged = 0;
  }
  return r;
}

// A streak below 1 means the count is off; this function does not start it, it just carries on a
// count that is already running.
void AdvanceSameKindStreak(int kind) {
  if (gHeroState.sameTargetStreak < 1) return;
  // Shifts from the old end toward the new one, so each entry is copied before it is overwritten.
  for (int i = 8; i >= 1; --i) gHeroState.streakKinds[i] = gHeroState.streakKinds[i - 1];
  gHeroState.streakKinds[0] = kind;
  if (gHeroState.streakKinds[1] != kind) {
    gHeroState.sameTargetStreak = 1;
    return;
  }
  // Counts the earlier entries equal to the new kind without a break. After the shift, kinds 5, 5,
  // 5, 2 give two matches and a streak of 3. The cap of 9 matches the last row of the streak
  // lines.
  int same = 0;
  for (int i = 1; i < kStreakKinds && gHeroState.streakKinds[i] == kind; ++i) ++same;
  gHeroState.sameTargetStreak = 1 + same > 9 ? 9 : 1 + same;
}

// ---- The blow ---------------------------------------------------------------

namespace {

// The blow's steps. Each reads the struck monster's slot afresh from the
// struck cell where the blow reads it, since a step may move or remove it.
int SlotAt(int x, int y) { return MonsterSlotAt(x, y); }
int KindAt(int x, int y) { return gFloorState.monsters[SlotAt(x, y)].kind; }

// Blown away by the power of DISC 318: the blow ends the act.
bool BlowBlowsAway(int x, int y) {
  // The tests run left to right, so the 1 in 8 draw is made just when the power is active and a
  // monster stands there.
  if (!(Ability(318) && KindAt(x, y) > 0 && GetRand(7) == 0)) return false;
  gRenderState.hitFxFrame = 1;
  char shout[80];
  ShoutPowerName(shout, sizeof shout, 318);
  fight::Replace(1, shout, "");
  PresentFrames(10);
  gFloorState.monsters[SlotAt(x, y)].confusedTurns = 1;
  // blownAway is raised for this one call and lowered right after, so later throws are not taken
  // for a blown-away monster. The flight starts from the struck cell.
  gItemState.blownAway = 1;
  gHeroState.flightX = x;
  gHeroState.flightY = y;
  ResolveThrownItemHit();
  gItemState.blownAway = 0;
  gEffectState.attackAnimStep = 0;
  gHeroState.heroStayed = 1;
  FinishHeroAttack();
  return true;
}

// The same-kind streak and its lines.
void CountSameKindStreak(int x, int y) {
  if (gHeroState.sameTargetStreak < 1) return;
  // This runs before the hit roll, so a blow that misses still counts toward the streak, and
  // RollHeroDamage already sees the new count.
  AdvanceSameKindStreak(KindAt(x, y));
  if (gHeroState.sameTargetStreak >= 2) ShowStreakLines(gHeroState.sameTargetStreak, KindAt(x, y));
}

// The hit roll; a miss becomes the swing at the front cell and ends the act.
bool BlowMisses(int x, int y) {
  // RollHeroHit reads its target from this field, so it must be set first.
  gHeroState.targetMonster = SlotAt(x, y);
  if (RollHeroHit() != 0) return false;
  fight::Replace(1, gHeroState.dodged == 1 ? "ヒラリと攻撃をかわされた" : "ｶﾞﾙﾈｵの攻撃は外れた");
  // The miss flag and the miss count are set before the swing is played, because the swing picks
  // its sound by blowMissed and the lesson tests both. DispatchAbilityAction clears blowMissed and
  // dodged once they have been used.
  gHeroState.blowMissed = 1;
  if (Ability(105)) ++gHeroState.attackStreak;
  DispatchAbilityAction(x, y);
  return true;
}

// The rubber monster bounces the hero back: the blow ends the act.
bool BlowBouncesOffRubber(int x, int y) {
  const int t = SlotAt(x, y);
  // One blow in four that would have hit is bounced, and just while the monster's order is 0. The
  // damage has not been rolled yet, so the monster loses no HP.
  if (!(KindAt(x, y) == 152 && gFloorState.monsters[t].order == 0 && GetRand(3) == 0)) return false;
  MonsterRecord& m = gFloorState.monsters[t];
  gEffectState.attackAnimStep = 1;
  PlayHeroAttackSound();
  PresentFrames(3);
  if (m.blindTurns == 0) FaceMonsterTowardHero(t, m.x, m.y);
  PlaySoundEffect(103);
  char line[80];
  std::snprintf(line, sizeof line, "%sはｺﾞﾑのように柔らかくなっている！", MonsterKindAt(m.kind).name);
  fight::Replace(1, line, "");
  PresentFrames(10);
  gEffectState.attackAnimStep = 0;
  KnockHeroBack();
  gHeroState.heroStayed = 1;
  FinishHeroAttack();
  return true;
}

// The critical roll: a critical doubles the damage and shows the swing.
bool RollCritical() {
  // A critical is a draw of 0 out of 0 to 21, 1 in 22. criticalUp widens that to 3 in 22 and
  // ability 106 to 2 in 22.
  int r = GetRand(21);
  if (gHeroState.criticalUp == 1 && (r == 1 || r == 2)) r = 0;
  if (Ability(106) && r == 1) r = 0;
  // From here down the rules force a critical outright. Kind 104, which misses so often, gets one
  // on every landed blow while hungerFaster is 0, unless ability 208 is active.
  if (gItemState.equippedAttackKind == 104 && gHeroState.hungerFaster == 0) r = 0;
  if (gHeroState.wildSwing == 1) r = 0;
  if (gItemState.equippedAttackKind == 106 && gHeroState.scoldEpisodeTurns >= 1) r = 0;
  if (Ability(105) && gHeroState.attackStreak >= 2) r = 0;
  // Stands last on purpose: it rules out the critical whatever was decided above.
  if (Ability(208)) r = 1;
  const bool critical = r == 0;
  if (critical) {
    // Needs the rolled damage to be stored already, so this runs after RollHeroDamage.
    gHeroState.damageValue = gHeroState.damageValue * 2;
    gEffectState.heroSwingOn = 1;
  }
  return critical;
}

// The one-blow powers: near death, the fuses, the certain kill.
void ApplyOneBlowPowers(int x, int y, bool critical) {
  if (Ability(126) && !ResistsOneBlow(KindAt(x, y)) && GetRand(7) == 0) {
    // Leaves the monster with exactly 1 HP: at 40 HP the damage becomes 39. It replaces the rolled
    // value, a doubled critical included.
    gHeroState.damageValue = gFloorState.monsters[SlotAt(x, y)].hp - 1;
    fight::Replace(1, "敵は裏返って瀕死になった！", "");
  }
  if (Ability(141)) gFloorState.monsters[SlotAt(x, y)].fuseTurns = 104;
  // Written second, so the fuse of 2 replaces the 104 when both powers are on.
  if (gDiscState.resonanceKind == 184) gFloorState.monsters[SlotAt(x, y)].fuseTurns = 2;
  // Also comes after the near-death power and overrides it, so on a critical with kind 123 the 999
  // stands.
  if (gItemState.equippedAttackKind == 123 && critical && !ResistsOneBlow(KindAt(x, y))) gHeroState.damageValue = 999;
  // The wild swing is used up here because the hit roll and the critical roll have both read it by
  // now.
  gHeroState.wildSwing = 0;
}

// The hero's shout over a critical while criticals are raised.
void ShoutCritical() {
  gEffectState.attackAnimStep = 0;
  fight::ClearWindow();
  // Five shouts for draws 0 to 4. The fifth takes two message lines, so it is handled outside the
  // table.
  const int c = GetRand(4);
  PlaySoundEffect(173);
  static constexpr const char* kShouts[4] = {"なにかわからんが喰らえッ！", "帝王はこのガルネオだッ！",
                                             "お前はわたしを本気で怒らせたッ！！", "とどめだァ――――ッ！"};
  if (c <= 3) {
    SetMessageLine(0, kShouts[c]);
  } else {
    SetMessageLine(0, "死んだことを後悔する時間をも");
    SetMessageLine(1, "与えんッ！！");
  }
  fight::Show(1);
  CommitMessageLines();
  PresentFrames(10);
}

// The strike itself, the monster turning toward the hero, and the hit flash.
void LandBlow(int x, int y) {
  {
    MonsterRecord& m = gFloorState.monsters[SlotAt(x, y)];
    // The HP may fall to 0 or below here, but the monster stays in place through the flash, the
    // report and the on-hit powers; StrikeMonsterWithBlow judges the kill later.
    m.hp -= gHeroState.damageValue;
    gEffectState.attackAnimStep = 1;
    PlayHeroAttackSound();
    PresentFrames(3);
    if (m.kind != 79 && m.blindTurns == 0) {
      // The old facing is kept before the monster turns. Kind 79 and blinded monsters do not turn,
      // and struckFacing then keeps its earlier value.
      gHeroState.struckFacing = m.facing;
      FaceMonsterTowardHero(SlotAt(x, y), m.x, m.y);
    }
  }
  MonsterRecord& m = gFloorState.monsters[SlotAt(x, y)];
  PlaySoundEffect(103);
  gRenderState.hitFxFrame = 1;
  m.pose = 1;
  // Flickers the pose twice and leaves it at 1; StrikeMonsterWithBlow sets it back to 0 after the
  // kill check.
  for (int i = 0; i < 2; ++i) {
    m.pose = 0;
    PresentFrames(1);
    m.pose = 1;
    PresentFrames(2);
  }
}

// "ｶﾞﾙﾈｵは…に" and the damage, in the critical colour for a critical.
void ReportBlow(int t, bool critical) {
  const MonsterRecord& m = gFloorState.monsters[t];
  // The name is copied now because the record may be freed or change kind before ShowStatusLines
  // prints it.
  SjisCopy(gHeroState.struckName, MonsterKindAt(m.kind).name);
  // A landed blow ends the run of misses. This must come after the hit and critical rolls, which
  // both read the count.
  gHeroState.attackStreak = 0;
  fight::ClearWindow();
  if (gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0) {
    SetMessageLine(0, "ｶﾞﾙﾈｵは何者かに");
  } else {
    // Kind 97 is named by the kind stored in kindParam while that is above 0, so the message does
    // not give it away. Sealing it later zeroes the field.
    const int shown = (m.kind == 97 && m.kindParam > 0) ? m.kindParam : m.kind;
    LineF(0, "ｶﾞﾙﾈｵは%sに", MonsterKindAt(shown).name);
  }
  fight::Show(critical ? 6 : 1);
  PresentFrames(3);
  LineF(1, "%dのダメージ！", gHeroState.damageValue);
  CommitMessageLines();
  PresentFrames(1);
}

// The spear maker lays a blood spear beside itself.
void LayBloodSpear(int x, int y, int t) {
  if (KindAt(x, y) == 159 && gFloorState.monsters[t].order == 0) PlaceBloodSpearBeside(gFloorState.monsters[t].x, gFloorState.monsters[t].y);
}

// The drain of ability 313: the damage comes back as HP.
void DrainByAbility313(bool critical) {
  if (!(Ability(313) && gHeroState.heroHp != gHeroState.heroMaxHp && gHeroState.damageValue != 0)) return;
  // The draw stands first, so it is made on a critical too, where it is not needed. Otherwise the
  // drain comes 1 time in 8.
  const bool drains = GetRand(7) == 0 || critical;
  if (!drains) return;
  PlaySoundEffect(161);
  gEffectState.auraFxKind = 0;
  gEffectState.overlaySelector = 1;
  for (int frame = 1; frame <= 20; ++frame) {
    gEffectState.auraFxStep = frame;
    PresentFrames(1);
  }
  gEffectState.auraFxStep = 0;
  gEffectState.overlaySelector = 0;
  // Heals by the damage dealt, cut at the maximum: 90 of 100 HP and a damage of 30 give 100. The
  // message still names the full 30.
  gHeroState.heroHp += gHeroState.damageValue;
  if (gHeroState.heroHp > gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
  LineF(3, "%dの養分を吸収した。", gHeroState.damageValue);
  SetMessageLine(4, "");
  gFrameState.messageColorKind = 1;
  AnimateMessageScroll();
  fight::Show(1);
  CommitMessageLines();
}

// What the struck kind does: the scolding ends, the quartet notes the blow,
// the copying monster splits.
void StruckKindActs(int x, int y) {
  const int t = SlotAt(x, y);
  // Kind 61 has no other on-hit act, so it returns whether or not a scolding was running. The
  // counter is zeroed before the closing event is played.
  if (KindAt(x, y) == 61) {
    if (gHeroState.scoldEpisodeTurns >= 1) {
      gHeroState.scoldEpisodeTurns = 0;
      EndScoldBySmellEvent();
    }
    return;
  }
  const int k = KindAt(x, y);
  if (k >= 101 && k <= 104) NoteStruckQuartetMember(t);
  if (k == 13) {
    MonsterRecord& m = gFloorState.monsters[t];
    // An idle copying monster, awake and with order 0, splits 1 time in 4. Its HP is not tested
    // and the kill comes later, so a fatal blow can still leave a copy behind.
    if (m.stunTurns == 0 && m.sleep == 0 && m.order == 0 && gItemState.equippedShotKind != 409 && GetRand(3) == 0) {
      m.pose = 1;
      SplitCopyingMonster(x, y);
      gFloorState.monsters[t].pose = 0;
    }
  }
}

// Ability 317 splits the monster.
void SplitByAbility317(int x, int y) {
  const int t = SlotAt(x, y);
  // Allies and the listed kinds do not split this way; kind 13 has its own split in
  // StruckKindActs. For the rest the chance is 1 in 8.
  if (!(Ability(317) && IsLiveSlot(t) && !IsOneOf(KindAt(x, y), {184, 171, 13, 143, 132, 20}) &&
        !fight::IsAlly(gFloorState.monsters[t]) && GetRand(7) == 0))
    return;
  const int k = KindAt(x, y);
  // Kinds 19 and 96 leave kinds 90 and 93 beside them, the others their own kind. The request must
  // be filled in before SpawnMonsterBeside, which also takes the picture of the slide from it.
  gFloorState.spawnReqSplitKind = k == 19 ? 90 : (k == 96 ? 93 : k);
  gFloorState.spawnReqSplitFacing = gFloorState.monsters[t].facing;
  gFloorState.monsters[t].pose = 1;
  SpawnMonsterBeside(x, y);
  gFloorState.monsters[t].pose = 0;
  gFloorState.spawnReqSplitKind = 0;
}

// Ability 125 shrinks it.
void ShrinkByAbility125(int x, int y) {
  const int t = SlotAt(x, y);
  if (!(Ability(125) && IsLiveSlot(t) && GetRand(7) == 0)) return;
  PlaySoundEffect(151);
  // The mark does more than record the shrinking: RollHeroHit gives a marked monster the chance to
  // dodge.
  gFloorState.monsters[t].halfHp = 1;
  // Rounds down, so 15 HP become 7 and 1 becomes 0. The kill check follows this step, so a monster
  // brought to 0 dies from the same blow.
  gFloorState.monsters[t].hp /= 2;
}

// The status powers on a monster that lives on: rooted or slowed, sealed,
// frozen, with their lines.
void ApplyStatusPowers(MonsterRecord& m, int t, bool critical) {
  bool slowed = false, sealed = false, frozen = false;
  if (Ability(103) && m.rooted == 0) {
    // The chance is 1 in 8, or 1 in 6 under resonance 186, and a critical makes it certain. The
    // two powers below follow the same pattern without the resonance.
    const bool hits = GetRand(gDiscState.resonanceKind == 186 ? 5 : 7) == 0 || critical;
    if (hits) {
      PlaySoundEffect(162);
      // A fast monster just loses its speed; one at normal speed becomes rooted. Both are reported
      // as slowed.
      if (m.fastState == 0) {
        m.rooted = 1;
      } else {
        m.rooted = 0;
        m.fastState = 0;
      }
      slowed = true;
    }
  }
  if (Ability(319) && m.order != 2) {
    const bool hits = GetRand(7) == 0 || critical;
    if (hits) {
      PlaySoundEffect(153);
      // Sealing goes in two stages: from order 0 to 1, reported as the ability sealed, and from 1
      // to 2, reported as the attack sealed. At 2 the power no longer rolls.
      m.order = m.order == 1 ? 2 : 1;
      m.fastState = 0;
      m.invisible = 0;
      if (m.kind == 97) m.kindParam = 0;
      // A sealed or frozen monster lets go of the hero; holds by other monsters are left alone.
      if (gHeroState.heldBy == t) gHeroState.heldBy = 0;
      sealed = true;
    }
  }
  // The caller clears any stun before this step, so a monster that was frozen when struck can be
  // frozen anew by the same blow.
  if (Ability(202) && m.stunTurns == 0) {
    const bool hits = GetRand(7) == 0 || critical;
    if (hits) {
      PlaySoundEffect(126);
      m.stunTurns = 1;
      if (gHeroState.heldBy == t) gHeroState.heldBy = 0;
      frozen = true;
    }
  }
  if (slowed || sealed || frozen) ShowStatusLines(slowed, sealed, frozen, m.order == 2);
}

// The scripted reactions of the struck kinds: boss sequences, hit lines, the
// bomb, the teleport, the ability cancel, the changes of kind; then the
// quartet's lines.
void PlayStruckReactions(MonsterRecord& m, int t) {
  // The kind as it was at the start. The scripts below may change or remove the monster, and the
  // later tests must go by what was struck.
  const int k2 = m.kind;
  if (fight::IsSlotIndex(t) && k2 != 0) {
    // toQuartet skips all the remaining scripts and leaves the quartet's lines, while
    // afterHitLines skips just the next group, so kind 116 still reaches the end of its scolding.
    bool toQuartet = false;
    bool afterHitLines = false;
    // Calm means nothing holds the monster or stops time. Most scripts need it; those of kinds
    // 161, 132, 143, 171 and 33 run without it.
    const bool calm = m.order == 0 && m.sleep == 0 && m.stunTurns == 0 && m.confusedTurns == 0 &&
                      m.berserkTurns == 0 && gHeroState.heroTimeStop == 0 && gDiscState.timeErased == 0 && gHeroState.timeStopTurns == 0;
    if (calm) {
      if ((k2 == 156 || k2 == 121) && m.kindParam == 1) {
        PlayBossSequence(t);
      } else if (IsOneOf(k2, {6, 14, 44, 109, 118, 120, 133, 169, 9, 10, 84, 86, 129, 137, 138, 139, 143, 153, 184,
                              204})) {
        PlayBossSequence(t);
      } else if (k2 == 116) {
        PlayScriptedHitLines(t);
        afterHitLines = true;
      } else if (k2 == 17 && m.hp < 2) {
        ExplodeBombMonster(t);
        // The bomb is gone after this, so none of the scripts further down may touch the record.
        toQuartet = true;
      } else if ((k2 == 164 || k2 == 165) && GetRand(2) == 0) {
        gHeroState.noFollowUp = 1;
        TeleportMonsterRandomly();
      }
    }
    if (!toQuartet && !afterHitLines) {
      if (k2 == 161) {
        PlayBossSequence(t);
        toQuartet = true;
      } else if (k2 == 132 || k2 == 143 || k2 == 171) {
        PlayAbilityCancelBoss(t);
      }
    }
    if (!toQuartet) {
      if (k2 == 116 && gHeroState.scoldEpisodeTurns >= 1) {
        gHeroState.scoldEpisodeTurns = 0;
        EndScoldByLockShockEvent();
      }
      if (k2 == 33) {
        // The images are loaded before the kind changes, so the new kind has its pictures by the
        // next drawn frame.
        LoadMonsterImages(34);
        SetMonsterKind(m, 34);
        m.flags = 0x41;
      }
    }
  }
  // Tested outside the slot check, so the lines can also follow when the struck monster's slot is
  // no longer valid.
  if (gHeroState.quartetKind >= 101 && gHeroState.quartetKind <= 104 && m.order == 0 && !(m.sleep >= 1 && m.sleep <= 5)) {
    PlayMultiBodyMonsterLines();
  }
}

}  // namespace

// Runs the whole blow on the monster at (x, y). Every false return means the act has already been
// ended by the step that returned; true means the blow landed and the caller still has to end the
// act. The steps look the monster up by its cell, so the order matters wherever one of them may
// move or remove it.
bool StrikeMonsterWithBlow(int x, int y) {
  if (!IsLiveSlot(SlotAt(x, y))) {
    // Nothing left to strike: the swing at the cell ends the act.
    DispatchAbilityAction(x, y);
    return false;
  }
  if (BlowBlowsAway(x, y)) return false;
  CountSameKindStreak(x, y);
  if (BlowMisses(x, y)) return false;
  if (BlowBouncesOffRubber(x, y)) return false;

  gHeroState.targetMonster = SlotAt(x, y);
  // The order is fixed: the damage is rolled, the critical doubles it, then the one-blow powers
  // may replace it, and LandBlow takes whatever value is left.
  RollHeroDamage();
  const bool critical = RollCritical();
  ApplyOneBlowPowers(x, y, critical);
  if (critical && gHeroState.criticalUp == 1) ShoutCritical();
  LandBlow(x, y);
  const int struck = SlotAt(x, y);
  ReportBlow(struck, critical);
  LayBloodSpear(x, y, struck);
  DrainByAbility313(critical);
  StruckKindActs(x, y);
  SplitByAbility317(x, y);
  ShrinkByAbility125(x, y);

  // The kill; after it the record is either free or, recruited, kept.
  gHeroState.targetMonster = SlotAt(x, y);
  if (IsLiveSlot(gHeroState.targetMonster) && gFloorState.monsters[gHeroState.targetMonster].hp <= 0) KillMonsterByMelee(gHeroState.targetMonster);
  // Read back from the field after the kill instead of being kept from before it. An index out of
  // range leads to the empty record, which takes the reads and writes below without touching a
  // real monster.
  const int t = gHeroState.targetMonster;
  MonsterRecord nobody{};
  MonsterRecord& m = fight::IsSlotIndex(t) ? gFloorState.monsters[t] : nobody;

  // The blow wakes it.
  m.pose = 0;
  // The old stun ends before the status powers run; the other way round, a fresh freeze would be
  // wiped at once. Of the sleep values just 99 is ended by the blow.
  if (m.stunTurns != 0) m.stunTurns = 0;
  if (m.sleep == 99) m.sleep = 0;
  if (m.kind > 0 && fight::IsSlotIndex(t)) ApplyStatusPowers(m, t, critical);
  gEffectState.heroSwingOn = 0;
  PlayStruckReactions(m, t);
  return true;
}

// ---- Spawners of the on-hit effects -----------------------------------------

void SplitCopyingMonster(int x, int y) {
  int cx = 0, cy = 0;
  const int found = FindFreeNeighbour(x, y, cx, cy);
  if (found < 0) return;
  gEffectState.slideFxDir = kSplitOrder[found].code;
  // Columns and rows on the screen count from the hero, who stands at 4, 4: a monster one cell to
  // his right gets column 5, row 4.
  gEffectState.slideFxCol = x - gHeroState.heroX + 4;
  gEffectState.slideFxRow = y - gHeroState.heroY + 4;
  gEffectState.overlaySelector = 1;
  // Marks the coming spawn as a copy. It stays raised until SpawnOnCell is done and is lowered
  // right after, so the next ordinary spawn is not a copy.
  gFloorState.spawnReqCopy = 1;
  gEffectState.slideFxOffsetX = 0;
  gEffectState.slideFxOffsetY = 0;
  gEffectState.slideFxSpeed = 5;
  PlaySoundEffect(156);
  for (int frame = 1; frame <= 8; ++frame) {
    gEffectState.splitFxStep = frame;
    PresentFrames(1);
  }
  gEffectState.overlaySelector = 0;
  gEffectState.splitFxStep = 0;
  SpawnOnCell(cx, cy);
  gFloorState.spawnReqCopy = 0;
  static constexpr const char* kLines[9][2] = {
      {"マギ――――ッ！", ""},
      {"やっぱりわたし！", "わたし　わたし　わたし　わたし"},
      {"ムギ―――ッ！", ""},
      {"ハアァアアアアアア―――", ""},
      {"まんまとだまされおったな", "このバカタレがァーッ"},
      {"ウジュル　　　　ウジュ", "　　　　ウジュル"},
      {"おしい！おしい！", "その隣のわたしだったな"},
      {"わたあああ～～～～～～しｨｨｨｨｨ", "だよ～～～～～～～～～～～オン！！"},
      {"史上最弱が最も最も最も最も最も最も", "最も最も最も最も最も最も　恐ろしィィ"},
  };
  // Draws 0 to 8, one for each of the nine rows; the bound has to change with the table.
  const int roll = GetRand(8);
  fight::Replace(2, kLines[roll][0], kLines[roll][1]);
  PresentFrames(15);
}

// Spawns the kind in spawnReqSplitKind on the first free neighbour. The result is 0 with or
// without a spawn, so callers cannot tell the two apart by it.
int SpawnMonsterBeside(int x, int y) {
  int cx = 0, cy = 0;
  const int found = FindFreeNeighbour(x, y, cx, cy);
  if (found < 0) {
    // With no free cell both requests are dropped, so they do not carry over to a later spawn.
    gFloorState.spawnReqCopy = 0;
    gFloorState.spawnReqSplitKind = 0;
    return 0;
  }
  gEffectState.slideFxDir = kSplitOrder[found].code;
  gEffectState.slideFxCol = x - gHeroState.heroX + 4;
  gEffectState.slideFxRow = y - gHeroState.heroY + 4;
  gEffectState.slideFxOffsetX = 0;
  gEffectState.slideFxOffsetY = 0;
  gEffectState.slideFxSpeed = 2;
  gEffectState.slideFxKind = gFloorState.spawnReqSplitKind;
  gEffectState.overlaySelector = 1;
  gEffectState.spawnSlideFxStep = 1;
  gFloorState.spawnReqCopy = 1;
  PlaySoundEffect(156);
  PresentFrames(8);
  gEffectState.overlaySelector = 0;
  gEffectState.spawnSlideFxStep = 0;
  SpawnOnCell(cx, cy);
  gFloorState.spawnReqCopy = 0;
  gFloorState.spawnReqSplitKind = 0;
  PresentFrames(15);
  return 0;
}

// ---- The front-cell action --------------------------------------------------

namespace {

// Digging with ability 104: a wall in front becomes corridor (or joins the
// rooms on both sides).
bool MayDig(int x, int y) {
  // Digging needs a straight facing, a hero who is not inside a wall himself, and a dive that has
  // not just hit (skipDig). The bounds 5 to 56 and 5 to 37 keep the outer border whole; tilesets
  // 1, 7 and 16 and the hub cannot be dug at all.
  return TileAt(x, y) == kTileWall && TileAt(gHeroState.heroX, gHeroState.heroY) != kTileWall && gHeroState.skipDig == 0 &&
         (gHeroState.heroFacing == 2 || gHeroState.heroFacing == 4 || gHeroState.heroFacing == 6 || gHeroState.heroFacing == 8) && gFloorState.tileset != 1 &&
         gFloorState.tileset != 7 && gFloorState.tileset != 16 && gFloorState.inHub == 0 && x >= 5 && x <= 56 && y >= 5 && y <= 37;
}

void DigWall(int x, int y) {
  OpenWallTile(x, y);
  gEffectState.heroSwingOn = 1;
  WearAttackDiscOnDig();
}

void RevealTrapAt(int x, int y) {
  // A grid value of 0 means no trap, and a cell outside the grid is treated the same way.
  const int trap = InGrid(x, y) ? gFloorState.trapGrid[GridIndex(x, y)] : 0;
  if (trap >= 1 && trap < kMaxTraps) gFloorState.traps[trap].revealed = 1;
}

// Ability 109: at full health a blow in front finds a monster up to 4 cells
// away and becomes a shot.
bool FullHealthShotFindsTarget() {
  // The search starts from the hero's own cell, so the first step already tests the cell in front.
  const int dx = DirDx(gHeroState.heroFacing);
  const int dy = DirDy(gHeroState.heroFacing);
  int x = gHeroState.heroX;
  int y = gHeroState.heroY;
  for (int step = 0; step < 4; ++step) {
    x += dx;
    y += dy;
    // The same area as every other flight.
    if (x < 5 || x > 56 || y < 5 || y > 37) return false;
    if (TileAt(x, y) == kTileWall) return false;
    const int slot = MonsterSlotAt(x, y);
    // Allies and kind 50 neither count as a target nor stop the search; it goes on behind them up
    // to the fourth cell.
    if (IsLiveSlot(slot) && gFloorState.monsters[slot].kind != 50 && !fight::IsAlly(gFloorState.monsters[slot])) return true;
  }
  return false;
}

void PlaySwing() {
  const int t = gHeroState.targetMonster;
  const bool spin = gHeroState.dodged == 1 && IsLiveSlot(t);
  if (spin) {
    gHeroState.dodgerFacing = gFloorState.monsters[t].facing;
    gFloorState.monsters[t].attackAnim = 1;
  }
  // Nine frames: the dodging target takes one of the eight facings in each of the first eight, and
  // the ninth gives its own facing back. The sounds fall on frames 3 and 6, and swingSoundDone
  // silences the first when it has already been played or replaced.
  for (int frame = 1; frame <= 9; ++frame) {
    if (spin) {
      if (frame <= 8) {
        gFloorState.monsters[t].facing = kSpinFacings[frame - 1];
      } else {
        gFloorState.monsters[t].facing = gHeroState.dodgerFacing;
        gFloorState.monsters[t].attackAnim = 0;
      }
    }
    PresentFrames(1);
    if (frame == 3 && gHeroState.swingSoundDone != 1) PlayHeroAttackSound();
    if (frame == 6 && gHeroState.blowMissed == 1) PlaySoundEffect(141);
  }
}

void PlayLesson() {
  PresentFrames(8);
  PlaySoundEffect(227);
  PresentFrames(2);
  gEffectState.overlaySelector = 1;
  gEffectState.abilityActionFxStep = 1;
  for (int frame = 0; frame < 30; ++frame) {
    PresentFrames(1);
    ++gEffectState.abilityActionFxStep;
  }
  gEffectState.overlaySelector = 0;
  gEffectState.abilityActionFxStep = 0;
  PlaySoundEffect(173);
  fight::Replace(1, "おれは・・・", "反省すると強いぜ・・・");
  PresentFrames(20);
}

bool DrinkOnCell(int x, int y) {
  const int item = InGrid(x, y) ? gFloorState.floorItemGrid[GridIndex(x, y)] : 0;
  if (item < 1 || item >= kMaxFloorItems) return false;
  return gFloorState.floorItems[item].kind == 632 || gFloorState.floorItems[item].kind == 638;
}

}  // namespace

// Plays the swing at the cell in front and ends the act, with whatever the equipped powers do
// there. It serves plain swings as well as blows that missed, so several powers check blowMissed
// first. The flags of one swing are cleared after the animation has read them.
void DispatchAbilityAction(int x, int y) {
  gHeroState.swingSoundDone = 0;
  // Runs before the digging because a dive that hits sets skipDig, which then saves the wall. It
  // also sets skipSwing when it has played its own picture.
  if (Ability(118) && TileAt(x, y) == kTileWall) PerformDiveAttack();
  if (Ability(104)) {
    if (MayDig(x, y)) DigWall(x, y);
    gHeroState.skipDig = 0;
    const int trap = InGrid(x, y) ? gFloorState.trapGrid[GridIndex(x, y)] : 0;
    // A trap is broken when the hero can see it, the blow did not miss and no diagonal is blocked.
    // Kind 31 cannot be broken.
    if (trap >= 1 && trap < kMaxTraps && gHeroState.diagonalBlocked == 0 && gHeroState.blowMissed == 0 &&
        (gFloorState.traps[trap].revealed == 1 || gHeroState.heroSeesTraps == 1) && gFloorState.traps[trap].kind != 31) {
      // The broken trap leaves the floor whole, record and all.
      RemoveTrap(trap);
      gEffectState.heroSwingOn = 1;
      WearAttackDiscOnDig();
    }
  }
  // Over an empty cell kind 108 becomes 110 for the length of the swing, which reaches one cell
  // further when revealing traps. After the swing it turns back to 108.
  if (gItemState.equippedAttackKind == 108 && MonsterSlotAt(x, y) == 0) gItemState.equippedAttackKind = 110;
  if (gHeroState.diagonalBlocked == 0 && gHeroState.blowMissed == 0) RevealTrapAt(x, y);
  if (gItemState.equippedAttackKind == 110) {
    RevealTrapAt(ClampX(x + DirDx(gHeroState.heroFacing)), ClampY(y + DirDy(gHeroState.heroFacing)));
  }
  // A wild swing that met no monster is used up here; a landed blow uses it up in
  // ApplyOneBlowPowers.
  if (gHeroState.wildSwing == 1) {
    gHeroState.wildSwing = 0;
    gEffectState.heroSwingOn = 1;
  }
  if (Ability(109) && gHeroState.heroHp == gHeroState.heroMaxHp && TileAt(x, y) != kTileWall && gHeroState.blowMissed == 0 &&
      FullHealthShotFindsTarget()) {
    // The shot takes over the act, so the swing and the ending below are left out.
    gHeroState.abilityShotRequest = 1;
    FireShot();
    return;
  }
  if (gHeroState.skipSwing != 1) PlaySwing();
  // Shown from the second miss in a row. It announces the next blow, which the hit roll makes
  // certain and the critical roll makes critical unless ability 208 forbids it.
  if (Ability(105) && gHeroState.attackStreak >= 2 && gHeroState.blowMissed == 1) PlayLesson();

  // These go back to 0 after the swing and the lesson, which still read them.
  gHeroState.skipSwing = 0;
  gHeroState.blowMissed = 0;
  gHeroState.diagonalBlocked = 0;
  gHeroState.dodged = 0;
  gEffectState.heroSwingOn = 0;
  gHeroState.heroStayed = 1;
  if (gItemState.equippedAttackKind == 110) {
    gItemState.equippedAttackKind = 108;
    gHeroState.hitFxAtCell = 0;
  }
  if (gItemState.equippedAttackKind == 113) {
    if (TileAt(x, y) == kTileWater) StrikeMonstersInRoom();
    // A drink works just when no monster stands on it.
    if (DrinkOnCell(x, y) && MonsterSlotAt(x, y) == 0) StrikeMonstersInRoom();
  }

  EndActWithFollowUps({});
}

void WearAttackDiscOnDig() {
  const int slot = FindSlotByEquipMask(gItemState.equippedAttackSlotMask);
  // The disc may not be found, and the slot must lie both in the filled part of the bag and inside
  // the array before the record is touched.
  if (slot < 1 || slot > gItemState.inventoryCount || slot >= kInventoryRecords) return;
  ItemRecord& disc = gItemState.inventory[slot];
  disc.wear += 1;
  const int w = disc.wear;
  // n sets the chance to break, 1 in n + 1, and -1 means no risk yet. Up to a wear of 10 the disc
  // holds; from 11 the chance is 1 in 12, from 16 1 in 10, and it rises in steps to 1 in 2 from
  // 31.
  int n = -1;
  if (w >= 31) {
    n = 1;
  } else if (w >= 28) {
    n = 3;
  } else if (w >= 25) {
    n = 5;
  } else if (w >= 22) {
    n = 7;
  } else if (w >= 16) {
    n = 9;
  } else if (w >= 11) {
    n = 11;
  }
  if (n < 0 || GetRand(n) != 0) return;
  // The breaking has its own sound, so PlaySwing must leave out the usual attack sound.
  gHeroState.swingSoundDone = 1;
  gItemState.selItemKind = gItemState.equippedAttackKind;
  PresentFrames(10);
  PlaySoundEffect(172);
  fight::ClearWindow();
  LineF(0, "%sは", ItemKindAt(gItemState.equippedAttackKind).name);
  SetMessageLine(1, "使いすぎて壊れてしまった。");
  fight::Show(1);
  PresentFrames(10);
  RestoreAreaTrack();
  // The disc's share of the attack is taken back while it is still equipped. Then the slot mask is
  // cleared, the record removed through selItemSlot, and the effects are computed after each of
  // the two changes.
  TakeBackAttackShare();
  gItemState.equippedAttackSlotMask = 0;
  RecomputeEquipmentEffects();
  gItemState.selItemSlot = slot;
  RemoveSelectedItem();
  RecomputeEquipmentEffects();
  gItemState.equippedAttackCursed = 0;
  gHeroState.behindCheckPending = 0;
}

// ---- The rush, the dive and the water strike --------------------------------

namespace {

// The eight neighbours in the order of the strikes out of walls and water:
// left, right, up, down, up-left, up-right, down-left, down-right, with the
// keypad code of each.
constexpr Neighbour kStrikeSources[8] = {{-1, 0, 4}, {1, 0, 6},  {0, -1, 8}, {0, 1, 2},
                                         {-1, -1, 7}, {1, -1, 9}, {-1, 1, 1}, {1, 1, 3}};

int StrikeSourceX(const MonsterRecord& m, int i) { return ClampX(m.x + kStrikeSources[i].dx); }
int StrikeSourceY(const MonsterRecord& m, int i) { return ClampY(m.y + kStrikeSources[i].dy); }

// The strike of the dive or the water strike lands on gHeroState.targetMonster after
// three frames of its picture: hit on a non-zero draw, an awake target
// notwithstanding. Returns true on a hit.
bool JudgeStrike(uint8_t& step, int frames) {
  // The caller sets targetMonster and starts the step counter at 1 before the call, and clears the
  // counter after it.
  const int slot = gHeroState.targetMonster;
  bool hit = false;
  for (int frame = 1; frame <= frames; ++frame) {
    PresentFrame();
    ++step;
    // The strike is judged once, on the third frame, and the rest of the picture plays on around
    // it. A frame count below 3 would therefore never strike.
    if (frame != 3) continue;
    const MonsterRecord& t = gFloorState.monsters[slot];
    const int draw = GetRand(11);
    // Misses just on a draw of 0, 1 in 12, and not at all with raised accuracy or a sleeping or
    // stunned target. Unlike RollHeroHit, it has no dodge and no penalty for kind 104.
    hit = gHeroState.heroAccuracyUp == 1 || t.sleep != 0 || t.stunTurns != 0 || draw != 0;
    if (hit) {
      RollHeroDamage();
      gFrameState.messageColorKind = 1;
      DamageMonster(slot);
    } else {
      PlaySoundEffect(141);
      PresentFrames(3);
    }
  }
  return hit;
}

// The pixel point of a source cell of a strike.
void AimStrikeAt(int x, int y, int dir) {
  gEffectState.diveFxDir = static_cast<uint8_t>(dir);
  // A cell is 40 pixels wide and the hero's column is 4, so his own cell lies at 160, 150 and the
  // one up and to the right of it at 200, 110.
  gEffectState.diveFxX = (x - gHeroState.heroX + 4) * 40;
  gEffectState.diveFxY = (y - gHeroState.heroY) * 40 + 150;
}

// The rush's trigger and front cells by facing, as offsets from the hero.
struct RushCells {
  int facing;
  // For a straight facing these are the two diagonal cells ahead, for a diagonal facing the two
  // cells beside the diagonal. A lone monster straight ahead does not start the rush.
  int trigger[2][2];
  bool hasCorner;
  // Read just for the diagonal facings, where hasCorner is true.
  int corner[2];
  int front[3][2];
};
constexpr RushCells kRushCells[8] = {
    {4, {{-1, -1}, {-1, 1}}, false, {0, 0}, {{-1, -1}, {-1, 0}, {-1, 1}}},
    {6, {{1, -1}, {1, 1}}, false, {0, 0}, {{1, -1}, {1, 0}, {1, 1}}},
    {8, {{-1, -1}, {1, -1}}, false, {0, 0}, {{-1, -1}, {0, -1}, {1, -1}}},
    {2, {{-1, 1}, {1, 1}}, false, {0, 0}, {{-1, 1}, {0, 1}, {1, 1}}},
    {1, {{-1, 0}, {0, 1}}, true, {-1, 1}, {{-1, 0}, {-1, 1}, {0, 1}}},
    {3, {{1, 0}, {0, 1}}, true, {1, 1}, {{1, 0}, {1, 1}, {0, 1}}},
    {7, {{0, -1}, {-1, 0}}, true, {-1, -1}, {{0, -1}, {-1, -1}, {-1, 0}}},
    {9, {{0, -1}, {1, 0}}, true, {1, -1}, {{0, -1}, {1, -1}, {1, 0}}},
};

// x - 1 clamped at 0, x + 1 at 56, y + 1 at 37 (y - 1 stays inside the
// walking area the hero stands in).
int RushX(int x) { return x < 0 ? 0 : x > 56 ? 56 : x; }
int RushY(int y) { return y > 37 ? 37 : y < 0 ? 0 : y; }

bool HostileAt(int x, int y) {
  const int slot = MonsterSlotAt(x, y);
  return IsLiveSlot(slot) && !fight::IsAlly(gFloorState.monsters[slot]);
}

}  // namespace

// Strikes the three cells ahead when an enemy stands on a trigger cell. rushDone tells the caller
// whether a rush took place; it stays 0 when the facing is unknown or no enemy is near enough.
void PerformRushAttack(int x, int y) {
  gHeroState.rushDone = 0;
  const RushCells* cells = nullptr;
  for (const RushCells& c : kRushCells)
    if (c.facing == gHeroState.heroFacing) cells = &c;
  if (cells == nullptr) return;
  const int t0x = RushX(x + cells->trigger[0][0]), t0y = RushY(y + cells->trigger[0][1]);
  const int t1x = RushX(x + cells->trigger[1][0]), t1y = RushY(y + cells->trigger[1][1]);
  bool start = HostileAt(t0x, t0y) || HostileAt(t1x, t1y);
  if (!start && cells->hasCorner) {
    // A wall next to the diagonal lets an enemy on the corner cell start the rush too. Facing 9,
    // for instance, that is an enemy up and to the right with a wall above or to the right of the
    // hero.
    const bool wallBeside = TileAt(t0x, t0y) == kTileWall || TileAt(t1x, t1y) == kTileWall;
    start = wallBeside && HostileAt(RushX(x + cells->corner[0]), RushY(y + cells->corner[1]));
  }
  if (!start) return;

  gHeroState.rushDone = 1;
  gRenderState.rushFigureOn = 1;
  SjisCopy(gHeroState.messageWorkLine, "「オラオラオラオラオラオラオラオラ」");
  gFrameState.messageColorKind = 1;
  for (int i = 0; i < 3; ++i) {
    PlaySoundEffect(121);
    PresentFrames(2);
  }
  // Marks cells, not monsters. Each cell is used up by its first live monster, even by a miss or
  // an ally, and the later rounds give the cells that were empty or walled another chance.
  bool struck[3] = {false, false, false};
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 3; ++i) {
      if (struck[i]) continue;
      const int cx = RushX(x + cells->front[i][0]);
      const int cy = RushY(y + cells->front[i][1]);
      const int slot = MonsterSlotAt(cx, cy);
      if (!IsLiveSlot(slot) || TileAt(cx, cy) == kTileWall) continue;
      struck[i] = true;
      // Set before the ally test and before the rolls, because PerformRushHit and RollHeroDamage
      // both read the target from this field.
      gHeroState.targetMonster = slot;
      if (fight::IsAlly(gFloorState.monsters[slot])) continue;
      if (PerformRushHit() == 0) continue;
      RollHeroDamage();
      DamageMonster(slot);
      if (i < 2) PresentFrames(3);
    }
  }
}

// Rolls one strike of the rush and returns the roll. On a miss it plays the whole miss itself,
// spin and sound included, and clears the flags again, so the rush can go on with the next cell.
int PerformRushHit() {
  const int hit = RollHeroHit();
  // Advances after the hit roll but on misses as well, so the damage roll that follows a hit uses
  // the new count.
  if (IsLiveSlot(gHeroState.targetMonster)) AdvanceSameKindStreak(gFloorState.monsters[gHeroState.targetMonster].kind);
  if (hit != 0) return hit;
  fight::ClearWindow();
  SetMessageLine(0, "「オラオララオラオラオラオオラオラ」");
  SetMessageLine(1, gHeroState.dodged == 1 ? "ヒラリと攻撃をかわされた" : "ｶﾞﾙﾈｵの攻撃は外れた");
  fight::Show(1);
  CommitMessageLines();
  gHeroState.blowMissed = 1;
  if (Ability(105)) ++gHeroState.attackStreak;
  gHeroState.swingSoundDone = 0;
  PlaySoundEffect(141);
  const int t = gHeroState.targetMonster;
  const bool spin = gHeroState.dodged == 1 && IsLiveSlot(t);
  if (spin) {
    gHeroState.dodgerFacing = gFloorState.monsters[t].facing;
    gFloorState.monsters[t].attackAnim = 1;
  }
  for (int frame = 0; frame < 8; ++frame) {
    if (spin) gFloorState.monsters[t].facing = kSpinFacings[frame];
    PresentFrame();
  }
  if (spin) {
    // The loop ends on the last facing of the spin, so the facing saved before it is put back
    // here.
    gFloorState.monsters[t].facing = gHeroState.dodgerFacing;
    gFloorState.monsters[t].attackAnim = 0;
  }
  PresentFrames(3);
  gFrameState.messageVisible = 0;
  gFrameState.messageAge = 0;
  PresentFrames(4);
  gHeroState.blowMissed = 0;
  gHeroState.diagonalBlocked = 0;
  gHeroState.dodged = 0;
  gEffectState.heroSwingOn = 0;
  gHeroState.heroStayed = 1;
  return 0;
}

// Strikes a random enemy of the hero's room that has a wall beside it, coming out of that wall.
// Both skip flags are cleared first, so a dive that finds nobody leaves the digging and the swing
// as they were.
void PerformDiveAttack() {
  gHeroState.skipDig = 0;
  gHeroState.skipSwing = 0;
  if (gHeroState.heroRoom == kTileCorridor) return;
  int candidates[kMaxMonsters];
  int count = 0;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == 0 || m.room != gHeroState.heroRoom || fight::IsAlly(m)) continue;
    for (int i = 0; i < 8; ++i) {
      if (TileAt(StrikeSourceX(m, i), StrikeSourceY(m, i)) == kTileWall) {
        candidates[count++] = slot;
        // One wall is enough, and stopping here enters each monster once, so the candidates cannot
        // outgrow the array.
        break;
      }
    }
  }
  if (count == 0) return;
  // count is at least 1 here, so the draw covers 0 to count - 1, exactly the filled entries.
  const int slot = candidates[GetRand(count - 1)];
  const MonsterRecord& m = gFloorState.monsters[slot];
  // The search below has no bound of its own; it ends because every candidate was chosen for
  // having a wall among these eight cells.
  int wall = 0;
  while (TileAt(StrikeSourceX(m, wall), StrikeSourceY(m, wall)) != kTileWall) ++wall;

  gHeroState.swingSoundDone = 1;
  PresentFrames(3);
  PlayHeroAttackSound();
  PresentFrames(6);
  AimStrikeAt(StrikeSourceX(m, wall), StrikeSourceY(m, wall), kStrikeSources[wall].code);
  gHeroState.targetMonster = slot;
  ShoutPowerName(gHeroState.messageWorkLine, sizeof gHeroState.messageWorkLine, 118);
  AdvanceSameKindStreak(m.kind);
  gEffectState.diveFxStep = 1;
  gEffectState.overlaySelector = 1;
  // A hit spares the wall in front from digging. Hit or miss, the dive replaces the ordinary
  // swing.
  if (JudgeStrike(gEffectState.diveFxStep, 8)) gHeroState.skipDig = 1;
  gEffectState.diveFxStep = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.skipSwing = 1;
}

// Strikes every enemy of the hero's room that has a fitting source beside it, one after another.
// Records are read afresh on each turn, so a monster removed by an earlier strike is passed over.
void StrikeMonstersInRoom() {
  if (gHeroState.heroRoom == kTileCorridor) return;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == 0 || m.room != gHeroState.heroRoom || fight::IsAlly(m)) continue;
    // The source: water beside it, else one of the two drinks, else a
    // water-hand or the mist.
    int source = -1;
    // Each pass goes around all eight cells before the next begins, so water on any side wins over
    // a drink, and a drink over a monster of kind 27 or 115.
    for (int pass = 0; pass < 3 && source < 0; ++pass) {
      for (int i = 0; i < 8; ++i) {
        const int sx = StrikeSourceX(m, i), sy = StrikeSourceY(m, i);
        bool fits = false;
        if (pass == 0) fits = TileAt(sx, sy) == kTileWater;
        if (pass == 1) fits = DrinkOnCell(sx, sy);
        if (pass == 2) {
          const int other = LiveMonsterAt(sx, sy);
          fits = other != 0 && (gFloorState.monsters[other].kind == 27 || gFloorState.monsters[other].kind == 115);
        }
        if (fits) {
          source = i;
          break;
        }
      }
    }
    if (source < 0) continue;
    AimStrikeAt(StrikeSourceX(m, source), StrikeSourceY(m, source), kStrikeSources[source].code);
    gHeroState.targetMonster = slot;
    char shout[80];
    std::snprintf(shout, sizeof shout, "「%s　噛み砕け！」", ItemKindAt(113).name);
    SjisCopy(gHeroState.messageWorkLine, shout);
    AdvanceSameKindStreak(m.kind);
    gEffectState.roomStrikeFxStep = 1;
    gEffectState.overlaySelector = 1;
    JudgeStrike(gEffectState.roomStrikeFxStep, 10);
    gEffectState.roomStrikeFxStep = 0;
    gEffectState.overlaySelector = 0;
    // A strike can cost the hero his life through what it sets off, and the remaining monsters are
    // then left alone.
    if (gHeroState.heroHp < 1) break;
  }
}
