// Damage to monsters and kills.
#include "hero/damage_monster.h"

#include <cstring>
#include <initializer_list>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_geometry.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/explosions.h"
#include "hero/fight_lines.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/unique_reactions.h"
#include "run/hub_seams.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "items/monster_drops.h"
#include "items/thrown_hits.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_levels.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

using fight::LineF;

constexpr const char* kSomeone = "何者か";

// The fixed names the two photographs give the monsters they show.
constexpr const char* kPhotoNameA = "古いカメラ";
constexpr const char* kPhotoNameB = "ポラロイド";

bool HeroCannotSee() { return gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0; }

// The maximum HP of a monster of `kind` at `level`.
int32_t ScaledMaxHp(int kind, int level) {
  int64_t hp = MonsterKindAt(kind).maxHp;
  // From level 2 each level counts a tenth of the base: 50 HP at level 5 gives 50 * 15 / 10 = 75,
  // while level 1 keeps 50. The product is formed in 64 bits, so it can't overflow before the cap.
  if (level >= 2) hp = hp * (level + 10) / 10;
  return hp > 999999999 ? 999999999 : static_cast<int32_t>(hp);
}

// Counts the kill if asked, then turns the experience already added into levels. The caller must
// add the award to heroExp first. countKill is false when a second award belongs to a kill that
// was counted before.
void CheckLevelUpCounting(bool countKill) {
  if (countKill) {
    ++gHeroState.killsThisRun;
    ++gHeroState.killsTotal;
  }
  if (gHeroState.heroExp >= kMaxHeroExp) gHeroState.heroExp = kMaxHeroExp;
  // In area 7 kills and experience still add up, but no level is gained here.
  if (gHeroState.heroLevel >= kMaxHeroLevel || gHeroState.area == 7) return;
  // One award may cross several thresholds. ApplyLevelUpGains raises heroLevel, so the next round
  // reads the next entry of the table; once a threshold is not reached, the remaining rounds
  // change nothing.
  for (int i = 0; i < kMaxHeroLevel && gHeroState.heroLevel < kMaxHeroLevel; ++i) {
    if (gHeroState.heroExp >= gResourceState.expTable[gHeroState.heroLevel]) ApplyLevelUpGains();
  }
  // Set by ApplyLevelUpGains. However many levels were gained, there is one sound and one message,
  // with the final level.
  if (gHeroState.levelUpPending == 1) {
    PlaySoundEffect(142);
    WaitForConfirmKey();
    char line[48];
    std::snprintf(line, sizeof line, "ｶﾞﾙﾈｵはﾚﾍﾞﾙ%dに上がった！", gHeroState.heroLevel);
    fight::Shift(1, line, "");
    PresentFrames(5);
  }
  gHeroState.levelUpPending = 0;
}

// After an experience award: the photographed monsters, the spider that
// shrank the hero, the mirror's captor.
void RunSpecialKills(int slot) {
  // Must be set first, because both messages below compare their remembered slot with
  // targetMonster.
  gHeroState.targetMonster = slot;
  if (gRenderState.miniMapBlocked1 >= 1 || gRenderState.miniMapBlocked2 >= 1) ShowSpecialKillMessage();
  if (gHeroState.shrinkerSlot >= 1) ShowGiantKillMessage();
  // The slot number must not outlive the monster it stood for.
  if (gMonsterState.mirrorCaptor == slot) gMonsterState.mirrorCaptor = 0;
}

// The dungeon bosses' defeat scenes; every row looks at gHeroState.area anew, since a
// scene may change it.
void RunBossDefeats(int kind) {
  if (gHeroState.area == 1 && kind == 20) gHubSeams.playHotelBossDefeat();
  if (gHeroState.area == 2 && kind == 132) gHubSeams.playLabyrinthBossDefeat();
  if (gHeroState.area == 3 && kind == 143) gHubSeams.playSummonerBossDefeat();
  if (gHeroState.area == 5 && kind == 171) gHubSeams.playSilentBossDefeat();
  if (gHeroState.area == 5 && kind == 184) gHubSeams.playCryingBossDefeat();
  if (gHeroState.area == 6 && kind == 180) {
    // The dead man takes the hero with him.
    gHeroState.heroDead = 1;
    gMenuState.giveUpStage = 4;
    gHeroState.deathCause = 290;
  }
  if (gHeroState.area == 6 && kind == 189) gHubSeams.playCollectorBossDefeat();
}

// Blinks twice, with the pose the attacker kind calls for: 0 for the hero, 1 for a monster, 99
// with 11 extra frames each time. It ends with blinkState 0, so both kill paths set it to 1 again
// afterwards.
void BlinkOut(MonsterRecord& m, int attacker) {
  for (int i = 0; i < 2; ++i) {
    m.blinkState = 1;
    PresentFrames(1);
    m.blinkState = 0;
    if (attacker == 0) {
      m.pose = 1;
    } else if (attacker == 1) {
      m.pose = 2;
    } else if (attacker == 99) {
      m.pose = 99;
      PresentFrames(11);
    }
    PresentFrames(1);
  }
}

// The kind-73 monster leaves its head on its cell; a dead holder lets go.
void LeaveHeadAndHold(int slot, const MonsterRecord& m, int kind, int x, int y) {
  const int cell = GridIndex(x, y);
  // The head needs a cell free of items and stairs. PlaceTrap is given the cell through placeX and
  // placeY, which are set just before the call.
  if (kind == 73 && m.order == 0 && gFloorState.floorItemGrid[cell] == 0 && gFloorState.stairsGrid[cell] == 0) {
    gFloorState.placeX = x;
    gFloorState.placeY = y;
    PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1, .trapReqRoseThorn = 1});
  }
  if (gHeroState.heldBy == slot) gHeroState.heldBy = 0;
}

// The stairs that appear when a dungeon's boss falls.
bool IsBossWithStairs(int kind) {
  return (gHeroState.area == 1 && kind == 20) || ((gHeroState.area == 3 || gHeroState.area == 7) && kind == 143) || (gHeroState.area == 2 && kind == 132) ||
         (gHeroState.area == 5 && (kind == 171 || kind == 184)) || (gHeroState.area == 6 && kind == 189);
}

// What a killed grower, container or emerger leaves to happen next.
void NoteLeftovers(const MonsterRecord& m, int kind, int x, int y) {
  // Only a monster with order 0 leaves anything behind.
  if (m.order != 0) return;
  switch (kind) {
    case 79:
      gHeroState.growthStage = 1;
      gHeroState.growthEggFacing = m.facing;
      break;
    case 91: gHeroState.growthStage = 2; break;
    case 92: gHeroState.growthStage = 3; break;
    case 77: gHeroState.growthStage = 4; break;
    case 76: gHeroState.growthStage = 5; break;
    default: break;
  }
  // In area 99 these two kinds hand on an exp of 1 or 2 as the override; any other value becomes
  // 0.
  if ((kind == 77 || kind == 76) && gHeroState.area == 99) gHeroState.growthOverride = (m.exp == 1 || m.exp == 2) ? m.exp : 0;
  if (kind == 163) gFloorState.spawnReqHeirFacing = m.facing;
  // Kind 6 leaves kind 165 to emerge unless it carries flag 0x10, which marks the hero's side;
  // kind 87 always leaves kind 164.
  if ((kind == 6 && (m.flags & 0x10) == 0) || kind == 87) {
    gHeroState.pendingEmergeKind = kind == 6 ? 165 : 164;
    if (gHeroState.pendingEmergeTurns == 0) {
      gHeroState.pendingEmergeX = x;
      gHeroState.pendingEmergeY = y;
      gHeroState.pendingEmergeTurns = 1;
    }
  }
}

// The growth and the release come right after the kill; their requests live
// no longer than that.
void RunGrowthAndRelease(int x, int y) {
  // Acts on what NoteLeftovers requested. Both kill paths call this after the dead monster's cell
  // has been dealt with, and both requests are cleared below so that the next kill can't repeat
  // them.
  if (gHeroState.growthStage >= 1) GrowMonsterStage(x, y);
  if (gFloorState.spawnReqHeirFacing != 0) ReleaseMonsterFromContainer(x, y);
  gHeroState.growthStage = 0;
  gFloorState.spawnReqHeirFacing = 0;
}

void RemoveFromFloor(MonsterRecord& m, int x, int y) {
  // The cell comes from the caller because the record's own may be gone: KillMonsterByMelee sets
  // m.x and m.y to 0 before it gets here.
  if (InGrid(x, y)) gFloorState.monsterGrid[GridIndex(x, y)] = 0;
  // Kind 0 frees the slot, so names and experience must be read from the record before this.
  SetMonsterKind(m, 0);
  m.flags = 0;
  m.turnAction = 0;
  m.specialRequest = 0;
}

// The hero's own kill: full experience, and one kill counted. It reads the name from m, so it must
// run before RemoveFromFloor.
void AwardToHero(int slot, const MonsterRecord& m, int32_t exp) {
  WaitForConfirmKey();
  char line3[64];
  char line4[48];
  std::snprintf(line3, sizeof line3, "%sをやっつけた", MonsterShownName(m, false));
  std::snprintf(line4, sizeof line4, "%dの経験値を手に入れた", exp);
  fight::Shift(1, line3, line4);
  PresentFrames(2);
  gHeroState.heroExp += exp;
  CheckLevelUpCounting(true);
  gHeroState.killCounted = true;
  RunSpecialKills(slot);
}

void AwardFromCompanion(int slot, const MonsterRecord& m, int32_t exp) {
  // The killer is the monster whose turn it is; KillByDamage has checked that index before
  // calling.
  MonsterRecord& killer = gFloorState.monsters[gFloorState.currentMonster];
  killer.attackAnim = 0;
  WaitForConfirmKey();
  // The hero gets half of a companion's kill, but at least 1: 25 gives 12, and 1 gives 0 and is
  // raised to 1. With kind 180 as the killer nothing is halved.
  if (killer.kind != 180) exp /= 2;
  if (exp < 1) exp = 1;
  char line3[64];
  char line4[64];
  std::snprintf(line3, sizeof line3, "%sは", MonsterKindAt(killer.kind).name);
  std::snprintf(line4, sizeof line4, "%sをやっつけた", MonsterShownName(m, false));
  fight::Shift(1, line3, line4);
  PresentFrames(6);
  const bool together = IsOneOf(killer.kind, {36, 105, 106, 107, 108, 180}) || (killer.flags & 0x1000000) != 0;
  std::snprintf(line4, sizeof line4, "%dの経験値を手に入れた", exp);
  fight::Shift(1, together ? "ガルネオ達は" : "ガルネオは", line4);
  PresentFrames(2);
  gHeroState.heroExp += exp;
  CheckLevelUpCounting(true);
  gHeroState.killCounted = true;
  // The killer gains the same amount as the hero, in addition to his share. Kind 180 then passes
  // both level checks below.
  killer.exp += exp;
  if (IsOneOf(killer.kind, {36, 105, 106, 107, 108, 180})) CheckAllyLevelUp();
  if (killer.kind == 180 || (killer.flags & 0x1000000) != 0) CheckHunterLevelUp();
  RunSpecialKills(slot);
}

// Half the experience, at least 1, for a monster that died of its own reflected damage. The m
// passed here is the dead monster, which was also the attacker.
void AwardForReflection(int slot, MonsterRecord& m, int32_t exp) {
  m.attackAnim = 0;
  WaitForConfirmKey();
  exp /= 2;
  if (exp < 1) exp = 1;
  char line4[48];
  std::snprintf(line4, sizeof line4, "%dの経験値を手に入れた", exp);
  fight::Shift(1, "ガルネオは", line4);
  PresentFrames(2);
  gHeroState.heroExp += exp;
  // The kill is counted only if no earlier award for the same death has done so.
  CheckLevelUpCounting(!gHeroState.killCounted);
  gHeroState.killCounted = true;
  RunSpecialKills(slot);
}

// A hostile monster that killed another grows a level, or kind 113 that
// killed kind 119 becomes kind 114.
void RewardHostileKiller(int slot, int deadKind) {
  MonsterRecord& killer = gFloorState.monsters[gFloorState.currentMonster];
  killer.attackAnim = 0;
  char line3[64];
  if (killer.kind == 113 && deadKind == 119) {
    // The images are loaded before the kind changes, since frames are presented with the new kind
    // from then on.
    LoadMonsterImages(114);
    WaitForConfirmKey();
    SetMonsterKind(killer, 114);
    killer.hp = MonsterKindAt(114).maxHp;
    PlaySoundEffect(173);
    std::snprintf(line3, sizeof line3, "%s「なじむ　　実に！　　なじむぞ", MonsterKindAt(114).name);
    fight::Shift(2, line3, "　　フハフハフハ フハフハ フハフハハ」");
    killer.attacking = 1;
    static constexpr int kPhases[4] = {1, 2, 3, 2};
    // Ten rounds of four phases make 40 frames. The animation frame and the attacking mark are put
    // back afterwards, so the monster returns to rest.
    for (int round = 0; round < 10; ++round) {
      for (int phase : kPhases) {
        gRenderState.monsterAnimFrame = phase;
        PresentFrames(1);
      }
    }
    gRenderState.monsterAnimFrame = 0;
    killer.attacking = 0;
    PlaySoundEffect(173);
    std::snprintf(line3, sizeof line3, "%s「最高に『ハイ！』ってやつだアアアア", MonsterKindAt(114).name);
    fight::Shift(2, line3, "　　　アハハハハハハハハハハハーッ」");
    PresentFrames(3);
    return;
  }
  WaitForConfirmKey();
  killer.level += 1;
  // Scaling starts at level 2, so level 1 would bring nothing: a killer at level 0 or 1 goes to 2,
  // one at level 2 to 3.
  if (killer.level == 1) killer.level = 2;
  // Kind 97 can stand in for another kind held in kindParam; its HP then follows that kind. The
  // killer is also healed, as its HP is set to the new maximum.
  const int statKind = (killer.kind == 97 && killer.kindParam > 0) ? killer.kindParam : killer.kind;
  killer.hp = ScaledMaxHp(statKind, killer.level);
  PlaySoundEffect(142);
  std::snprintf(line3, sizeof line3, "%sは", HeroCannotSee() ? kSomeone : MonsterKindAt(killer.kind).name);
  fight::Shift(2, line3, "レベルが上がった！");
  PresentFrames(3);
  RunSpecialKills(slot);
}

// The kill as DamageMonster runs it; m is at HP 0 or less, `kind` its kind
// when the damage began.
void KillByDamage(int slot, int kind, int attacker) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // The position is copied before the monster is taken off the board; the drop, the leftovers and
  // the freeing of the cell all need it.
  const int x = m.x;
  const int y = m.y;
  RunBossDefeats(kind);
  BlinkOut(m, attacker);
  // A fallen companion of these kinds changes the music to track 0, unless a special track holds
  // the lock.
  if ((m.flags & 0x10) != 0 && IsOneOf(kind, {36, 105, 106, 107, 108}) && gSoundState.specialTrackLock == 0) {
    PlayLockedTrackQuietly(0);
  }
  m.blinkState = 1;
  // The monster it was fighting is no longer held in place.
  if (IsLiveSlot(m.meleeTarget)) gFloorState.monsters[m.meleeTarget].holdTurns = 0;
  gItemState.dropOriginX = x;
  gItemState.dropOriginY = y;
  TakeMonsterOffBoard(m);
  LeaveHeadAndHold(slot, m, kind, x, y);
  if (IsBossWithStairs(kind)) {
    CheckFloorCleared();
  } else if (kind == 53 && attacker != 0) {
    // Only noted here. DamageMonster strikes back in its ninth step, once this kill is finished.
    gHeroState.reflectPending = 1;
  }
  NoteLeftovers(m, kind, x, y);
  RollMonsterDrop(y, x, slot);

  // Worked out while m still has its kind and level, which RemoveFromFloor would spoil.
  const int32_t exp = MonsterExpValue(m);
  gHeroState.killCounted = false;
  const bool byMonster = attacker == 1 && fight::IsSlotIndex(gFloorState.currentMonster);
  if (attacker == 0) {
    AwardToHero(slot, m, exp);
  } else if (byMonster && (gFloorState.monsters[gFloorState.currentMonster].flags & 0x10) != 0) {
    AwardFromCompanion(slot, m, exp);
  }
  // Set only during the nested DamageMonster call that returns reflected damage, so this award
  // goes to the death it causes.
  if (gHeroState.reflectedKill != 0) AwardForReflection(slot, m, exp);
  // A killer earns a level only if it is hostile and not about to be hit by the reflection. A
  // monster killed by its own reflected damage would otherwise be rewarded for its own death.
  if (byMonster && gFloorState.monsters[gFloorState.currentMonster].kind != 0 && !fight::IsAlly(gFloorState.monsters[gFloorState.currentMonster]) &&
      gHeroState.reflectPending == 0 && gHeroState.reflectedKill == 0) {
    RewardHostileKiller(slot, kind);
  }
  if (byMonster) gFloorState.monsters[gFloorState.currentMonster].holdTurns = 0;

  // After the awards, since they take the dead monster's name from the record.
  RemoveFromFloor(m, x, y);
  RunGrowthAndRelease(x, y);
  gPictureSeams.buildMiniMap();
}

// Dungeon 7: a defeated monster of the fifth story part may ask to join.
// Returns true when it joined (its record stays on the floor).
bool OfferRecruit(int slot, int kind, int x, int y) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // The roster holds 8; the recruits of the run are filed into it later.
  const bool offer = gHeroState.area == 7 && MonsterKindAt(kind).catalogueNo / 100 == 5 &&
                     gItemState.rosterCount + gHeroState.recruitCount < kCompanionRecords && (m.flags & 0x1000000) == 0 && kind != 131;
  // Without an offer the slot is freed here, so the caller has nothing left to remove.
  if (!offer) {
    RemoveFromFloor(m, x, y);
    return false;
  }
  // The monster is brought back before it asks: conditions cleared, HP full and the position
  // restored, because KillMonsterByMelee had already set it to 0, 0.
  PlaySoundEffect(168);
  m.blinkState = 0;
  m.pose = 0;
  m.blindTurns = 0;
  m.confusedTurns = 0;
  m.invisible = 0;
  m.stunTurns = 0;
  m.order = 0;
  m.halfHp = 0;
  m.attached = 0;
  m.sleep = 0;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.hp = MonsterKindAt(kind).maxHp;
  PresentFrames(2);
  WaitForConfirmKey();
  const char* name = MonsterKindAt(kind).name;
  char line3[64];
  std::snprintf(line3, sizeof line3, "なんと%sが", name);
  fight::Shift(1, line3, kind == 152 ? "起き上がり親子になりたそうに" : "起き上がり幹部になりたそうに", false);
  WaitForConfirmKey();
  fight::Shift(1, "こちらを見ている！", kind == 152 ? "認知してあげますか？" : "幹部にしてあげますか？", false);
  // Cleared first, so an answer left from an earlier question can't count as a yes.
  gHubState.recruitAnswer = 0;
  gHubSeams.askYesNo(50);
  std::snprintf(line3, sizeof line3, "%sは", name);
  if (gHubState.recruitAnswer == 1) {
    fight::Shift(1, line3, kind == 152 ? "認知された！" : "幹部になった！", false);
    gHeroState.recruitCount = static_cast<int8_t>(gHeroState.recruitCount + 1);
    // Sets 0x10, which puts it on the hero's side, and 0x1000000, which also bars a second offer.
    m.flags |= 0x1000010;
    WaitForConfirmKey();
    return true;
  }
  fight::Shift(1, line3, "さみしそうに去っていった・・・", false);
  // Refused: hidden and emptied again, then the slot and its cell are freed as after an ordinary
  // kill.
  m.blinkState = 1;
  m.x = 0;
  m.y = 0;
  m.hp = 0;
  RemoveFromFloor(m, x, y);
  WaitForConfirmKey();
  return false;
}

}  // namespace

const char* MonsterShownName(const MonsterRecord& m, bool imitated) {
  if (HeroCannotSee()) return kSomeone;
  // An invisible monster is still named when the hero can see the invisible or the resonance kind
  // is 166.
  if (m.invisible == 1 && gHeroState.heroSeeInvisible == 0 && gDiscState.resonanceKind != 166) return kSomeone;
  // With imitated set, kind 97 goes by the name of the kind it copies; otherwise its own name is
  // shown. The award lines pass false, so a kill reveals it.
  const int kind = (imitated && m.kind == 97 && m.kindParam > 0) ? m.kindParam : m.kind;
  return MonsterKindAt(kind).name;
}

int32_t MonsterExpValue(const MonsterRecord& m) {
  int64_t e = MonsterKindAt(m.kind).exp;
  // Each step rounds down: a base of 7 at level 2 gives 84 / 10 = 8, and the boost makes that 12.
  // 64-bit arithmetic keeps the products exact until the cap.
  if (m.level >= 2) e = e * (m.level + 10) / 10;
  if (gHeroState.expBoost == 1) e = e * 3 / 2;
  return e > kMaxHeroExp ? kMaxHeroExp : static_cast<int32_t>(e);
}

// Strikes one monster with gHeroState.damageValue on behalf of gHeroState.attackerKind, where 0 is
// the hero and 1 the monster in currentMonster. The caller sets both, and messageWorkLine as the
// first line of the report. The steps share globals with the kill path, and a reflected blow calls
// this function again from inside itself.
void DamageMonster(int slot) {
  // Damage to a free or unknown slot would award a kill of nothing.
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  // Kept apart from m.kind, which changes on the way: a kill sets it to 0 and the struck
  // shopkeeper becomes kind 34. The later steps still ask what was hit.
  const int kind = m.kind;
  const int attacker = gHeroState.attackerKind;

  // 1. Kind adjustments.
  gHeroState.struckFacing = m.facing;
  gMonsterState.combatHappened = 1;
  int32_t damage = gHeroState.damageValue;
  // Only the hero can hurt kind 33. For others the damage is 0 and areaDamageTotal loses 10, if it
  // holds that much.
  if (kind == 33 && attacker != 0) {
    damage = 0;
    if (gHeroState.areaDamageTotal >= 10) gHeroState.areaDamageTotal -= 10;
  }
  // A stunned kind 73 dies at once, because the damage equals the HP it has left; a stun of 99
  // doesn't count.
  if (kind == 73 && m.stunTurns >= 1 && m.stunTurns != 99) damage = m.hp;
  // On the hero's side kind 17 loses 1 HP per hit, whatever the blow.
  if ((m.flags & 0x10) != 0 && kind == 17) damage = 1;

  // 2. Apply (or fill the wounds of the healer's target).
  if (gMonsterState.woundFillMode == 0) {
    m.hp -= damage;
  } else if (gMonsterState.woundFillMode == 1) {
    // In mode 1 a monster on the hero's side is damaged as usual and the mode ends. Any other
    // gains 20 HP up to its maximum at that level: 95 of 100 becomes 115 and is cut to 100.
    if (fight::IsAlly(m)) {
      m.hp -= damage;
      gMonsterState.woundFillMode = 0;
    } else {
      const int32_t cap = ScaledMaxHp(kind, m.level);
      m.hp += 20;
      if (m.hp > cap) m.hp = cap;
    }
  }

  // 3. The hit's place and the monster's pose.
  gHeroState.hitFxX = m.x - gHeroState.heroX + 4;
  // Offsets from the hero, whose own cell is 4, 4; a monster one cell to his right is at 5, 4.
  gHeroState.hitFxY = m.y - gHeroState.heroY + 4;
  if (attacker == 0) {
    if (kind != 79 && m.blindTurns == 0) {
      FaceMonsterTowardHero(slot, m.x, m.y);
      // wanderDir is numbered differently from facing: 2, 8, 4 and 6 become 4, 6, 8 and 2. A
      // diagonal facing leaves the old direction.
      switch (m.facing) {
        case 2: m.wanderDir = 4; break;
        case 8: m.wanderDir = 6; break;
        case 4: m.wanderDir = 8; break;
        case 6: m.wanderDir = 2; break;
        default: break;
      }
    }
    m.pose = 1;
  } else if (attacker >= 1 && attacker <= 3) {
    m.pose = 2;
  } else if (attacker == 99) {
    m.pose = 99;
  }

  // 4. The report (an explosion reports its damage itself).
  if (gHeroState.damageByBlast != 1) {
    gRenderState.hitFxFrame = 1;
    gHeroState.hitFxAtCell = 1;
    if (attacker == 0 || attacker == 1) PlaySoundEffect(103);
    PresentFrames(3);
    fight::ClearWindow();
    SetMessageLine(0, gHeroState.messageWorkLine);
    // A blow from a monster without flag 0x10 gets the other message kind, so it can be told from
    // one by the hero's side.
    const bool enemyBlow = attacker == 1 && fight::IsSlotIndex(gMonsterState.attackerSlot) && (gFloorState.monsters[gMonsterState.attackerSlot].flags & 0x10) == 0;
    fight::Show(enemyBlow ? 2 : 1);
    PresentFrames(3);
    if (gMonsterState.woundFillMode == 1) {
      LineF(1, "%sの傷が埋められた", MonsterShownName(m, true));
    } else {
      LineF(1, "%sに%dのダメージ！", MonsterShownName(m, true), damage);
    }
    CommitMessageLines();
  }

  // 5. What the kind does when hit.
  if (kind == 159 && m.order == 0 && gMonsterState.woundFillMode == 0) PlaceBloodSpearBeside(m.x, m.y);
  if (gHeroState.heroActionSprite == 698) PresentFrames(5);
  if (m.holdTurns >= 1) --m.holdTurns;
  // Noted before the kill step, which clears the kind; step 8 needs it even if this hit is fatal.
  if (kind >= 101 && kind <= 104) NoteStruckQuartetMember(slot);
  PresentFrames(2);

  // 6. The kill, or the shopkeeper's anger.
  if (m.hp <= 0) {
    KillByDamage(slot, kind, attacker);
  } else if (kind == 33 && attacker == 0) {
    // Struck by the hero and still alive, the shopkeeper turns into kind 34. His flags are
    // replaced, not added to.
    LoadMonsterImages(34);
    SetMonsterKind(m, 34);
    m.flags = 0x41;
  }

  // 7. The scripted reactions of the monsters that live on.
  bool toWake = false;
  if (m.kind != 0) {
    // The reactions need a monster in full control of itself and time running normally; a
    // sleeping, stunned or confused one stays silent.
    const bool calm = m.order == 0 && m.sleep == 0 && m.berserkTurns == 0 && m.stunTurns == 0 &&
                      m.confusedTurns == 0 && gHeroState.heroTimeStop == 0 && gDiscState.timeErased == 0 && gHeroState.timeStopTurns == 0;
    if (calm) {
      if (kind == 121 && m.kindParam == 1) {
        PlayBossSequence(slot);
      } else if (IsOneOf(kind, {6, 14, 44, 84, 118, 120, 133, 169, 204, 109, 129, 137, 143, 161}) ||
                 (kind == 153 && attacker == 0)) {
        gHeroState.targetMonster = slot;
        PlayBossSequence(slot);
      } else if (kind == 61 && gItemState.blownAway == 1) {
        if (attacker == 0) PlayBossSequence(slot);
        toWake = true;
      } else if (kind == 116) {
        if (attacker == 0) PlayScriptedHitLines(slot);
        toWake = true;
      } else if (kind == 17) {
        // The monster is alive here, so this means exactly 1 HP left.
        if (m.hp < 2) ExplodeBombMonster(slot);
        toWake = true;
      } else if (kind == 164 || kind == 165) {
        if (GetRand(2) == 0) {
          gHeroState.noFollowUp = 1;
          gHeroState.targetMonster = slot;
          TeleportMonsterRandomly();
        }
      }
    }
    // The kind is tested again because a sequence above may have removed the monster.
    if (!toWake && m.kind != 0 && (kind == 132 || kind == 143 || kind == 171)) PlayAbilityCancelBoss(slot);
  }

  // 8. The hit wakes the monster.
  m.pose = 0;
  if (m.stunTurns != 0) m.stunTurns = 0;
  // Only a sleep of 99 ends with a hit; any other value stays as it is.
  if (m.sleep == 99) m.sleep = 0;
  if (gHeroState.quartetKind >= 101 && gHeroState.quartetKind <= 104 && m.order == 0 && gHeroState.indirectDamage == 0 && attacker == 0 &&
      !(m.sleep >= 1 && m.sleep <= 5)) {
    PlayMultiBodyMonsterLines();
  }
  gHeroState.hitFxAtCell = 0;

  // 9. A killed reflecting flower sends the damage back to its killer.
  if (gHeroState.reflectPending == 1 && attacker == 1) {
    // Marks the nested call as a reflection, so that KillByDamage gives the reflection award. The
    // pending mark is cleared first, so the nested call doesn't start with it and reflect the blow
    // once more.
    gHeroState.reflectedKill = gFloorState.currentMonster;
    gHeroState.reflectPending = 0;
    // The killer may have died or left its slot meanwhile, and nothing is sent back once the hero
    // is at 0 HP.
    if (gHeroState.heroHp != 0 && IsLiveSlot(gFloorState.currentMonster)) {
      SjisCopy(gHeroState.messageWorkLine, "ダメージを反射した！");
      gFrameState.messageColorKind = 1;
      DamageMonster(gFloorState.currentMonster);
      WaitForConfirmKey();
    }
    gHeroState.reflectedKill = 0;
  }

  // 10. Monsters that never stay turned toward their attacker.
  if (m.kind != 0 && m.hp > 0 && (m.moveMode == 6 || kind == 164 || kind == 165)) m.facing = gHeroState.struckFacing;
  // Lasts no longer than this blow.
  gHeroState.noFollowUp = 0;
}

// The hero's melee kill, run without a damage report. It repeats the order of KillByDamage, but
// always pays the full experience, may let the monster join instead of removing it, and adds the
// experience only after that question.
void KillMonsterByMelee(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const int x = m.x;
  const int y = m.y;
  RunBossDefeats(kind);
  BlinkOut(m, 0);
  m.blinkState = 1;
  if (IsLiveSlot(m.meleeTarget)) gFloorState.monsters[m.meleeTarget].holdTurns = 0;
  gItemState.dropOriginX = x;
  gItemState.dropOriginY = y;
  // Cleared by hand here, so everything below must use the copies x and y.
  m.x = 0;
  m.y = 0;
  LeaveHeadAndHold(slot, m, kind, x, y);
  RollMonsterDrop(y, x, slot);

  WaitForConfirmKey();
  // Must be read before OfferRecruit, which may free the slot and with it the kind.
  const int32_t exp = MonsterExpValue(m);
  char line3[64];
  char line4[48];
  std::snprintf(line3, sizeof line3, "%sをやっつけた", HeroCannotSee() ? kSomeone : MonsterKindAt(kind).name);
  std::snprintf(line4, sizeof line4, "%dの経験値を手に入れた", exp);
  fight::Shift(1, line3, line4);
  gHeroState.lastMeleeKillKind = kind;
  if (IsBossWithStairs(kind)) CheckFloorCleared();
  if (gFloorState.floorEventState == 1 && kind == 65) gHubSeams.clearSummonedUnits();
  RunSpecialKills(slot);
  NoteLeftovers(m, kind, x, y);
  // Settles the slot either way: freed, or kept by a monster that joined. The hero gets the
  // experience in both cases.
  OfferRecruit(slot, kind, x, y);
  gPictureSeams.buildMiniMap();
  PresentFrames(2);
  gHeroState.heroExp += exp;
  CheckLevelUp();
  // Comes last, when the monster's slot and cell have been settled.
  RunGrowthAndRelease(x, y);
}

// Also counts a kill, so it belongs once after each kill and is no plain level test.
void CheckLevelUp() { CheckLevelUpCounting(true); }

void ApplyLevelUpGains() {
  if (gHeroState.heroLevel >= kMaxHeroLevel) return;
  gHeroState.heroLevel = static_cast<uint8_t>(gHeroState.heroLevel + 1);
  // Drawn in area 99 too, although the gain there is fixed at 3. Elsewhere the draw gives 3 to 6,
  // for instance 5 for a draw of 8.
  const int r = GetRand(14);
  int gain;
  if (gHeroState.area == 99) {
    gain = 3;
  } else if (r <= 2) {
    gain = 3;
  } else if (r <= 6) {
    gain = 4;
  } else if (r <= 11) {
    gain = 5;
  } else {
    gain = 6;
  }
  gHeroState.heroMaxHp += gain;
  // Current and maximum HP rise together, so damage already taken remains. The maximum is capped
  // first and the current HP is then cut to it.
  gHeroState.heroHp += gain;
  if (gHeroState.heroMaxHp > kHeroMaxHpCap) gHeroState.heroMaxHp = kHeroMaxHpCap;
  gHeroState.levelUpPending = 1;
  if (gHeroState.heroHp > gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
}

namespace {

// A cell the conquered floor's stairs may take.
bool TakesStairs(int x, int y, bool anyRoom) {
  const int cell = GridIndex(x, y);
  const int terrain = gFloorState.tileMap[cell];
  // 1 to 12 are the room numbers; corridors, walls and water fall outside them.
  if (terrain < 1 || terrain > 12) return false;
  if (gFloorState.roomMarks[cell] != 0 || gFloorState.trapGrid[cell] != 0 || gFloorState.floorItemGrid[cell] != 0 || gFloorState.stairsGrid[cell] != 0) {
    return false;
  }
  // Refused even when any room will do, so the stairs never open under the hero in this search.
  if (x == gHeroState.heroX && y == gHeroState.heroY) return false;
  return anyRoom || terrain != gHeroState.heroRoom;
}

// A block of 6 by 8 cells in which both searches refuse to put the stairs.
bool InStairsGap(int x, int y) { return x >= 30 && x <= 35 && y >= 23 && y <= 30; }

}  // namespace

// Announces the victory and opens stairs on a free room cell. Both kill paths ask IsBossWithStairs
// first, as nothing here checks who was killed.
void CheckFloorCleared() {
  WaitForConfirmKey();
  fight::Replace(6, (gHeroState.area == 5 && gHeroState.floor == 20) ? "この階を制覇した！" : "このダンジョンを制覇した！");
  const bool heroRoomAllowed = gHeroState.area == 3 || gHeroState.area == 5 || gHeroState.area == 6;
  int x = 0;
  int y = 0;
  bool found = false;
  // Up to 500 random cells are tried and the first that fits is taken, which keeps the place
  // unpredictable; the ordered search below runs only if all of them fail.
  for (int draw = 0; draw < 500 && !found; ++draw) {
    x = GetRand(55);
    y = GetRand(36);
    if (InStairsGap(x, y)) continue;
    const int terrain = gFloorState.tileMap[GridIndex(x, y)];
    found = terrain >= 1 && terrain <= 12 && gFloorState.roomMarks[GridIndex(x, y)] == 0 && gFloorState.trapGrid[GridIndex(x, y)] == 0 &&
            gFloorState.floorItemGrid[GridIndex(x, y)] == 0 && (heroRoomAllowed || terrain != gHeroState.heroRoom);
  }
  // When the draws find nothing the stairs still go on a free room cell, never
  // on a wall or on water: the first free one away from the hero's room, else
  // any free room cell.
  for (int pass = 0; pass < 2 && !found; ++pass) {
    // Goes row by row from the top. The second pass admits the hero's room where the first did
    // not.
    for (int cy = 0; cy <= 36 && !found; ++cy) {
      for (int cx = 0; cx <= 55 && !found; ++cx) {
        if (InStairsGap(cx, cy) || !TakesStairs(cx, cy, heroRoomAllowed || pass == 1)) continue;
        x = cx;
        y = cy;
        found = true;
      }
    }
  }
  // With no free cell at all, no stairs and no message about them appear.
  if (!found) return;
  gFloorState.stairsGrid[GridIndex(x, y)] = 1;
  // Recorded with the 1 in the grid, so that UpdateAfterHeroMove marks the stairs known when the
  // hero enters this room or stands on them.
  gFloorState.stairsRoom = gFloorState.tileMap[GridIndex(x, y)];
  WaitForConfirmKey();
  fight::Shift(1, "どこかに階段が現れたようだ…", "");
}

void ShowSpecialKillMessage() {
  int32_t* const photos[2] = {&gRenderState.miniMapBlocked1, &gRenderState.miniMapBlocked2};
  const char* const names[2] = {kPhotoNameA, kPhotoNameB};
  for (int i = 0; i < 2; ++i) {
    int32_t& photo = *photos[i];
    // Each photograph holds the slot of the monster it shows, or 0 for none. Both may show the
    // same one, and then both messages appear.
    if (photo < 1 || photo != gHeroState.targetMonster) continue;
    WaitForConfirmKey();
    char line3[64];
    std::snprintf(line3, sizeof line3, "今のは%sで", names[i]);
    fight::Shift(1, line3, "念写したヤツだったようだ。");
    // Writes through the reference into gRenderState, so the slot's next monster isn't taken for
    // the one shown. The mini map is rebuilt after that, not before.
    photo = 0;
    gPictureSeams.buildMiniMap();
  }
}

void ShowGiantKillMessage() {
  if (gHeroState.shrinkerSlot < 1 || gHeroState.targetMonster != gHeroState.shrinkerSlot) return;
  // Gives back the maximum HP the spider took; the current HP is not raised. The amount is zeroed
  // next, so it can't be returned twice.
  gHeroState.heroMaxHp += gHeroState.shrinkHpTaken;
  gHeroState.shrinkHpTaken = 0;
  gHeroState.heroShrunk = 0;
  gHeroState.heroAttackDown = 0;
  gHeroState.shrinkerSlot = 0;
  WaitForConfirmKey();
  fight::Shift(1, "蜘蛛に咬まれても平気な大きさってのは", "見晴らしがいいぜェ――――ッ");
  gPictureSeams.buildMiniMap();
}

void FaceMonsterTowardHero(int slot, int x, int y) { FaceMonsterTowardCell(slot, x, y, gHeroState.heroX, gHeroState.heroY); }

// Directions follow the number pad, with y growing downward: 8 is up, 2 down, 4 left, 6 right and
// the odd numbers the corners. Any offset on both axes gives a diagonal, however uneven: from 5, 5
// toward 9, 6 it is 3. On the same cell no test holds and the facing stays.
void FaceMonsterTowardCell(int slot, int x, int y, int hx, int hy) {
  if (!fight::IsSlotIndex(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (x == hx && y > hy) m.facing = 8;
  if (x == hx && y < hy) m.facing = 2;
  if (x < hx && y == hy) m.facing = 6;
  if (x > hx && y == hy) m.facing = 4;
  if (x > hx && y > hy) m.facing = 7;
  if (x < hx && y > hy) m.facing = 9;
  if (x > hx && y < hy) m.facing = 1;
  if (x < hx && y < hy) m.facing = 3;
}

void TransformMonsterByEffect(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  // Monsters on the hero's side are not affected.
  if ((m.flags & 0x10) != 0) return;
  // Kinds 120 and 122 change and return at once, so they skip the attack loss below.
  if (m.kind == 120) {
    LoadMonsterImages(128);
    SetMonsterKind(m, 128);
    m.attackBonus = 10;
    return;
  }
  if (m.kind == 122) {
    LoadMonsterImages(191);
    SetMonsterKind(m, 191);
    m.hp = MonsterKindAt(191).maxHp;
    m.rooted = 1;
    return;
  }
  // Takes 5 off the attack bonus, but not below -50: -48 becomes -50. The limit is applied before
  // the value is narrowed to 8 bits.
  m.attackBonus = static_cast<int8_t>(m.attackBonus - 5 < -50 ? -50 : m.attackBonus - 5);
  // One change per use: kind 135 becomes 119 now and can become 147 only the next time.
  if (m.kind == 119) {
    LoadMonsterImages(147);
    SetMonsterKind(m, 147);
    m.rooted = 1;
    m.hp = MonsterKindAt(147).maxHp;
    // The new form does not keep the hold its old one had on the hero.
    if (gHeroState.heldBy == slot) gHeroState.heldBy = 0;
  } else if (m.kind == 135) {
    LoadMonsterImages(119);
    SetMonsterKind(m, 119);
    m.hp = MonsterKindAt(119).maxHp;
  }
}

void PutMonsterToSleep(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 50) return;
  // Replaces whatever sleep value was there. DamageMonster ends only a sleep of 99, so a blow
  // there does not clear this one.
  m.sleep = 6;
  if (gHeroState.heldBy == slot) ReleaseHeroHold();
}

void NoteStruckQuartetMember(int slot) {
  if (!fight::IsSlotIndex(slot)) return;
  const MonsterRecord& m = gFloorState.monsters[slot];
  // Copies of the kind and place, which stay readable after a kill has cleared the record. The
  // four neighbour values are not clamped: at x 0 the left one is -1, so check the range before
  // using them as an index.
  gHeroState.quartetKind = m.kind;
  gHeroState.quartetX = m.x;
  gHeroState.quartetY = m.y;
  gHeroState.quartetLeft = m.x - 1;
  gHeroState.quartetRight = m.x + 1;
  gHeroState.quartetUp = m.y - 1;
  gHeroState.quartetDown = m.y + 1;
}
