// The callers of the alternative drawer's rows and of effect rows 60..106,
// and the world the walk arms them on.
#include "effects/row_callers.h"

#include <cstring>

#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "effects/effect_rows_last.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "items/items_state.h"
#include "stage/render_state.h"

namespace rowwalk {

// Wipes the whole record first, so nothing an earlier arm wrote, such as halfHp, survives. An arm
// that needs another field of the monster must therefore set it after this call, not before.
void PutWalker(int kind, int facing) {
  MonsterRecord& m = gFloorState.monsters[kWalkerSlot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.facing = static_cast<uint8_t>(facing);
  m.x = 21;
  m.y = 20;
  m.level = 1;
  // The count is only raised, so that it reaches the walker's slot; a higher count is left as it
  // is.
  if (gFloorState.monsterCount < kWalkerSlot) gFloorState.monsterCount = kWalkerSlot;
}

// The walk calls this before each single draw and once more at its end, so an arm sets only what
// differs from rest and never undoes it. A parameter that a new arm writes must be put back here
// too, or its value leaks into the draws of later variants and rows.
void Rest() {
  // With every trigger at 0, the one the walk sets afterwards is the only one on, so each
  // rectangle traced can be put down to that row.
  for (std::span<const fx::Row> part : {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast(), AltOverlayRows()})
    for (const fx::Row& r : part) r.trigger.Set(0);
  gHeroState.heroX = 20;
  gHeroState.heroY = 20;
  gHeroState.heroFacing = 2;
  gHeroState.heroShrunk = 0;
  gHeroState.heroBlind = 0;
  gRenderState.heroLiftPx = 0;
  gEffectState.fxTargetX = 21;
  gEffectState.fxTargetY = 19;
  PutWalker(kWalkerKind, 2);
  // The parameters the rows' callers set.
  gEffectState.auraFxKind = gEffectState.fxMarkVariant = gEffectState.abilityMarkFxKind = gEffectState.monsterShotFxSlot = 0;
  // Clears the full array, however many particles the arm of effect row 14 fills.
  std::memset(gEffectState.stormParticles, 0, sizeof gEffectState.stormParticles);
  gItemState.abilityActive[316] = 0;
  gEffectState.hpReadoutSlot = 0;
  gItemState.kindKnown[851] = 0;
  gEffectState.thiefSlot = gEffectState.stolenItemKind = gEffectState.warpMonsterSlot = gEffectState.smashItemKind = gHeroState.targetMonster = 0;
  gEffectState.pickUpFxRise = gEffectState.freezeFxFromMonster = gEffectState.slideFxDir = gEffectState.magnetFxPicture = gEffectState.magnetFxSide = gEffectState.maskFxAlt = 0;
  gEffectState.slideFxSpeed = gEffectState.slideFxKind = gEffectState.slideFxOffsetX = gEffectState.slideFxOffsetY = 0;
  gHeroState.turnLoopMonster = gEffectState.catchRecord = gEffectState.fxMonsterSlot = 0;
  gEffectState.flyOffVariant = gEffectState.fishTrapSlot = gHeroState.selfShotFxStep = gEffectState.eatFxFoodKind = 0;
  // Effect row 111 puts an item in this slot; an empty record takes it out again.
  gItemState.inventory[1] = ItemRecord{};
  gEffectState.snipePose = 0;
  gEffectState.pullCount = 0;
  std::memset(gEffectState.pullCells, 0, sizeof gEffectState.pullCells);
  gRenderState.tileAnimTick = 0;
  gFloorState.currentMonster = gEffectState.rideFxKind = gEffectState.pageFxX = gEffectState.pageFxY = 0;
  gItemState.flightLanding = 0;
  gHeroState.heroActionSprite = gItemState.equippedAbilityKind = gEffectState.iceFxItemKind = 0;
  gEffectState.shotFxKind = gEffectState.barrageFxSide = gEffectState.barrageFxStay = gEffectState.diveFxDir = gEffectState.diveFxAhead = 0;
  gEffectState.synthBaseKind = gEffectState.synthMaterialKind = gEffectState.sentItemKind = gEffectState.shopFxItemKind = 0;
  gEffectState.fishMode = gEffectState.catchRecord = gEffectState.catchKind = gEffectState.landingItemKind = 0;
  gEffectState.planeFxPhase = 0;
  gEffectState.planeFxX = gEffectState.planeFxY = 0;
  gHeroState.area = 2;
}

std::span<const int> SpriteKinds() {
  static constexpr int kKinds[] = {3, 13, 15, 26, 28, 44, 48, 49, 74, 121, 156, 167, 168, 187};
  return kKinds;
}

namespace {

// Index 0 to 7 to facing: 5 is left out, so index 3 gives 4 and index 4 gives 6.
constexpr int kFacings[8] = {1, 2, 3, 4, 6, 7, 8, 9};

// Fields left out keep their defaults: {2, 10} is one variant, no arm, and trigger values 1 to 10.
// Only rows 1 and 7 pack more into the trigger. Row 1 puts the facing in the hundreds, so variant
// 4 at step 7 gives 100 * 6 + 7 = 607; row 7 runs 1 to 15, then 1001 to 1015.
constexpr RowCallers kAlt[] = {
    {1, 40, 8, nullptr, [](int i, int v) { return 100 * kFacings[i] + v; }},
    {2, 10},
    {3, 3},
    {4, 10, 1, [](int) { gFloorState.currentMonster = kWalkerSlot; }},
    {5, 37},
    {6, 1},
    {7, 15, 2, nullptr, [](int second, int v) { return 1000 * second + v; }},
    {8, 50, 1, [](int) { gEffectState.rideFxKind = kWalkerKind; }},
    {9, 25},
    {10, 20, 3,
     [](int kind) {
       // The first value stays at 4 while the second runs through 0, 1 and 2.
       gEffectState.pageFxX = 4;
       gEffectState.pageFxY = kind;
     }},
    {11, 29},
    {12, 2},
    {13, 20},
    {14, 4},
    {15, 30},
    {16, 30},
    {17, 8},
    {18, 31, 1, [](int) { gEffectState.fxMonsterSlot = kWalkerSlot; }},
    {19, 20},
    {20, 45},
};

}  // namespace

std::span<const RowCallers> AltRowCallers() { return kAlt; }

}  // namespace rowwalk
