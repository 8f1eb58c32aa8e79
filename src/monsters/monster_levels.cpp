// Levels of the companions and hunters, the kept experience, the growing
// creature's stages, the host's hidden man, the copy doll coming alive and
// the random teleport.
#include "monsters/monster_levels.h"

#include <algorithm>
#include <cstdio>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/monster_lines.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

constexpr int32_t kExpCap = 999999;
// The last companion level: nothing rises past 10, and kAllyThresholds has no entry for it.
constexpr int kTopAllyLevel = 10;
// The last level a hunter can still rise from, so the highest one it reaches is 99.
constexpr int kTopHunterLevel = 98;
constexpr int kHpCap = 999;
constexpr int kTeleportTries = 500;
// The experience a companion needs to leave levels 1 (0 counts as 1) to 9.
constexpr int32_t kAllyThresholds[9] = {50, 200, 500, 1000, 2000, 4000, 10000, 20000, 40000};

// Valid for levels up to 9 only, since level 10 would read past the table; callers deal with the
// top level first. The thresholds are totals, because experience is not spent on a level-up.
int32_t AllyThreshold(int level) { return kAllyThresholds[level <= 1 ? 0 : level - 1]; }

// The kept experience store of a companion kind (null for other kinds).
int32_t* KeptExpStore(int kind) {
  // Kinds 106 and 107 share one store, so progress made as either overwrites the same value.
  switch (kind) {
    case 36: return &gMonsterState.allyExpA;
    case 105: return &gMonsterState.allyExpB;
    case 106:
    case 107: return &gMonsterState.allyExpC;
    case 108: return &gMonsterState.allyExpD;
    default: return nullptr;
  }
}

// HP of a monster of level `level` on a kind's maxHp, at most 999.
int32_t LevelHp(int level, int32_t maxHp) {
  // Multiplies before dividing to keep the tenths: level 5 on a maxHp of 40 gives 15 * 40 / 10 =
  // 60. The 64-bit product cannot overflow before the cap applies.
  return static_cast<int32_t>(std::min<int64_t>(kHpCap, int64_t{level + 10} * maxHp / 10));
}

void AnnounceLevelUp(const MonsterRecord& m) {
  WaitForConfirmKey();
  PlaySoundEffect(142);
  ability::Append(1, ability::Named(m.kind, "は"), "レベルが上がった！");
}

}  // namespace

// Level 3 with 420 experience gives 500 - 420 = 80. At level 10 the result is the cap itself, and
// above that or for no record it is 0.
int32_t GetMonsterExpToNextLevel(int slot) {
  const MonsterRecord* m = MonsterInSlot(slot);
  if (m == nullptr || m->level > kTopAllyLevel) return 0;
  if (m->level == kTopAllyLevel) return kExpCap;
  // A companion already past its threshold (it levels at its next check)
  // needs nothing more.
  return std::max<int32_t>(0, AllyThreshold(m->level) - m->exp);
}

void CheckAllyLevelUp() {
  MonsterRecord* m = MonsterInSlot(gFloorState.currentMonster);
  if (m == nullptr || m->kind == 0) return;
  // Clamped before the store is written, so the kept value respects the cap too. The store is
  // updated even when no level is due.
  m->exp = std::min(m->exp, kExpCap);
  if (int32_t* store = KeptExpStore(m->kind)) *store = m->exp;
  // One call raises at most one level. With 600 experience at level 1, three calls are needed to
  // reach level 4.
  if (m->level >= kTopAllyLevel || m->exp < AllyThreshold(m->level)) return;
  m->level = m->level <= 1 ? 2 : m->level + 1;
  // Replaces the current HP with the full value of the new level, so a level-up also heals wounds.
  m->hp = LevelHp(m->level, MonsterKindAt(m->kind).maxHp);
  AnnounceLevelUp(*m);
}

void CheckHunterLevelUp() {
  MonsterRecord* m = MonsterInSlot(gFloorState.currentMonster);
  if (m == nullptr || m->kind == 0) return;
  m->exp = std::min(m->exp, kExpCap);
  // Only the hunter's own experience is kept: the store is also kind 36's.
  if (m->kind == 180) gMonsterState.allyExpA = m->exp;
  if (m->level > kTopHunterLevel) return;
  // Levels 0 and 1 need 8 experience; from level 2 on the requirement is the table entry of the
  // current level.
  const bool due = m->level >= 2 ? m->exp >= gResourceState.expTable[m->level] : m->exp > 7;
  if (!due) return;
  m->level = m->level <= 1 ? 2 : m->level + 1;
  m->hp = LevelHp(m->level, MonsterKindAt(180).maxHp);
  // Raised only while the announcement runs, so code called from there can tell a hunter's
  // level-up from a companion's.
  gHeroState.levelUpPending = 1;
  AnnounceLevelUp(*m);
  gHeroState.levelUpPending = 0;
}

// Rebuilds a companion's level from its kept experience, without announcements. A store of 600
// takes a level 1 record past 50, 200 and 500 to level 4.
void RestoreAllyProgress() {
  MonsterRecord* m = MonsterInSlot(gFloorState.currentMonster);
  if (m == nullptr) return;
  const int32_t* store = KeptExpStore(m->kind);
  // Kind 107 writes to the store it shares with kind 106 but is never restored from it.
  if (store == nullptr || m->kind == 107) return;
  m->exp = *store;
  while (m->level < kTopAllyLevel && m->exp >= AllyThreshold(m->level)) m->level = m->level <= 1 ? 2 : m->level + 1;
  // Not the LevelHp formula: level 4 on a maxHp of 40 gives 9 * 40 * 2 / 10 = 72. Below level 2
  // the HP stays as it was.
  if (m->level >= 2) m->hp = (m->level + 5) * MonsterKindAt(m->kind).maxHp * 2 / 10;
}

void GrowMonsterStage(int x, int y) {
  const int stage = gHeroState.growthStage;
  const int override = gHeroState.growthOverride;
  // Both requests are consumed before any check, so a refused growth does not linger into the next
  // call.
  gHeroState.growthOverride = 0;
  gHeroState.growthStage = 0;
  if (stage < 1 || stage > 5) return;
  bool grows = false;
  if (override == 1) {
    grows = true;
  } else if (override == 2) {
    grows = false;
  } else if (stage == 1) {
    grows = gHeroState.growthEggFacing == 2;
  } else if (stage <= 3) {
    grows = true;
  } else {
    // Area 99 is tested first, so no random number is drawn there.
    grows = gHeroState.area != 99 && GetRand(7) == 0;
  }
  if (!grows) return;
  // Egg to the first young form, the chrysalises to the second young form
  // and the final form, the young forms to their chrysalises.
  static constexpr uint8_t kNextSelect[6] = {0, 1, 4, 5, 2, 3};
  WaitForConfirmKey();
  gFloorState.spawnPointX = x;
  gFloorState.spawnPointY = y;
  gFloorState.spawnReqGrowth = kNextSelect[stage];
  ability::SpawnKeepingActor(SPAWN_MODE_AT_SPAWN_POINT, x, y);
  // Cleared at once so that later spawns do not inherit the request.
  gFloorState.spawnReqGrowth = 0;
  static constexpr const char* kLines[6] = {nullptr,
                                            monsterlines::kEggHatched,
                                            monsterlines::kGrewToStage2,
                                            monsterlines::kGrewToStage3,
                                            monsterlines::kBecameChrysalis,
                                            monsterlines::kBecameChrysalis};
  ability::Append(2, "", kLines[stage]);
  PresentFrames(10);
}

void ReleaseMonsterFromContainer(int x, int y) {
  WaitForConfirmKey();
  gFloorState.spawnPointX = x;
  gFloorState.spawnPointY = y;
  // A facing already requested is kept; 2 is only the default.
  if (gFloorState.spawnReqHeirFacing == 0) gFloorState.spawnReqHeirFacing = 2;
  ability::SpawnKeepingActor(SPAWN_MODE_AT_SPAWN_POINT, x, y);
  gFloorState.spawnReqGrowth = 0;
  gFloorState.spawnReqHeirFacing = 0;
  ability::Append(2, monsterlines::kHiddenManOut);
  PresentFrames(10);
}

void SpawnMonsterWithAppearAnimation() {
  PresentFrames(2);
  gRenderState.strikeMarkerMode = 0;
  gFloorState.spawnReqHeroDouble = 1;
  const int doll = ability::SpawnKeepingActor(SPAWN_MODE_AT_OR_NEAR_CELL, gHeroState.flightPrevX, gHeroState.flightPrevY);
  gFloorState.spawnReqHeroDouble = 0;
  // Position relative to the hero, whose own cell is 4: a flight ending two columns to the right
  // gives 6.
  gHeroState.hitFxX = gHeroState.flightPrevX - gHeroState.heroX + 4;
  gHeroState.hitFxY = gHeroState.flightPrevY - gHeroState.heroY + 4;
  if (doll != 0) {
    gHeroState.turnLoopMonster = doll;
    MonsterRecord& m = gFloorState.monsters[doll];
    m.blinkState = 1;
    m.facing = 2;
    PlayOverlaySteps(gEffectState.monsterChangeFxStep, 25);
    m.blinkState = 0;
  }
  PresentFrames(10);
}

void TeleportMonsterRandomly() {
  const int slot = gHeroState.targetMonster;
  MonsterRecord* m = MonsterInSlot(slot);
  if (m == nullptr || m->kind == 0 || m->hp == 0) return;
  if (m->sleep == 99) m->sleep = 0;
  m->stunTurns = 0;
  if (gHeroState.heldBy == slot) gHeroState.heldBy = 0;
  m->blinkState = 1;
  gEffectState.warpMonsterSlot = slot;
  PlayOverlaySteps(gEffectState.monsterWarpFxStep, 10, 1, 1, 2, 216);
  gEffectState.warpMonsterSlot = 0;
  // If no try finds a free cell, the monster stays where it is, though its stun and its hold on
  // the hero are already gone.
  for (int i = 0; i < kTeleportTries; ++i) {
    const int x = GetRand(55);
    const int y = GetRand(36);
    const int cell = GridIndex(x, y);
    const uint8_t terrain = gFloorState.tileMap[cell];
    if (terrain == kTileWall || terrain == kTileWater || gFloorState.heroCellMark[cell] != 0 || gFloorState.monsterGrid[cell] != 0) continue;
    // Must run before the coordinates change, as they locate the old cell. That cell is cleared
    // only if it still names this slot, so another monster's entry survives.
    if (InGrid(m->x, m->y) && gFloorState.monsterGrid[GridIndex(m->x, m->y)] == slot) gFloorState.monsterGrid[GridIndex(m->x, m->y)] = 0;
    m->x = static_cast<int8_t>(x);
    m->y = static_cast<int8_t>(y);
    // The tile value of a floor cell doubles as its room number.
    m->room = terrain;
    gFloorState.monsterGrid[cell] = slot;
    m->turnAction = 0;
    m->exp = 0;
    break;
  }
  m->blinkState = 0;
  PresentFrames(5);
}
