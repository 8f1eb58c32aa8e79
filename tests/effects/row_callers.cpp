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
#include "effects/effects_state.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "items/items_state.h"
#include "render/render_state.h"

namespace rowwalk {

void PutWalker(int kind, int facing) {
  MonsterRecord& m = gMonsters[kWalkerSlot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.facing = static_cast<uint8_t>(facing);
  m.x = 21;
  m.y = 20;
  m.level = 1;
  if (gMonsterCount < kWalkerSlot) gMonsterCount = kWalkerSlot;
}

void Rest() {
  for (std::span<const fx::Row> part : {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast(), AltOverlayRows()})
    for (const fx::Row& r : part) r.trigger.Set(0);
  gHeroX = 20;
  gHeroY = 20;
  gHeroFacing = 2;
  gHeroShrunk = 0;
  gHeroBlind = 0;
  gHeroLiftPx = 0;
  gFxTargetX = 21;
  gFxTargetY = 19;
  PutWalker(kWalkerKind, 2);
  // The parameters the rows' callers set.
  gAuraFxKind = gFxMarkVariant = gAbilityMarkFxKind = gMonsterShotFxSlot = 0;
  std::memset(gStormParticles, 0, sizeof gStormParticles);
  gAbilityActive[316] = 0;
  gHpReadoutSlot = 0;
  gKindKnown[851] = 0;
  gThiefSlot = gStolenItemKind = gWarpMonsterSlot = gSmashItemKind = gTargetMonster = 0;
  gPickUpFxRise = gFreezeFxFromMonster = gSlideFxDir = gMagnetFxPicture = gMagnetFxSide = gMaskFxAlt = 0;
  gSlideFxSpeed = gSlideFxKind = gSlideFxOffsetX = gSlideFxOffsetY = 0;
  gTurnLoopMonster = gCatchRecord = gFxMonsterSlot = 0;
  gFlyOffVariant = gFishTrapSlot = gSelfShotFxStep = gEatFxFoodKind = 0;
  gInventory[1] = ItemRecord{};
  gSnipePose = 0;
  gPullCount = 0;
  std::memset(gPullCells, 0, sizeof gPullCells);
  gTileAnimTick = 0;
  gCurrentMonster = gRideFxKind = gPageFxX = gPageFxY = 0;
  gFlightLanding = 0;
  gHeroActionSprite = gEquippedAbilityKind = gIceFxItemKind = 0;
  gShotFxKind = gBarrageFxSide = gBarrageFxStay = gDiveFxDir = gDiveFxAhead = 0;
  gSynthBaseKind = gSynthMaterialKind = gSentItemKind = gShopFxItemKind = 0;
  gFishMode = gCatchRecord = gCatchKind = gLandingItemKind = 0;
  gPlaneFxPhase = 0;
  gPlaneFxX = gPlaneFxY = 0;
  gArea = 2;
}

std::span<const int> SpriteKinds() {
  static constexpr int kKinds[] = {3, 13, 15, 26, 28, 44, 48, 49, 74, 121, 156, 167, 168, 187};
  return kKinds;
}

namespace {

constexpr int kFacings[8] = {1, 2, 3, 4, 6, 7, 8, 9};

constexpr RowCallers kAlt[] = {
    {1, 40, 8, nullptr, [](int i, int v) { return 100 * kFacings[i] + v; }},
    {2, 10},
    {3, 3},
    {4, 10, 1, [](int) { gCurrentMonster = kWalkerSlot; }},
    {5, 37},
    {6, 1},
    {7, 15, 2, nullptr, [](int second, int v) { return 1000 * second + v; }},
    {8, 50, 1, [](int) { gRideFxKind = kWalkerKind; }},
    {9, 25},
    {10, 20, 3,
     [](int kind) {
       gPageFxX = 4;
       gPageFxY = kind;
     }},
    {11, 29},
    {12, 2},
    {13, 20},
    {14, 4},
    {15, 30},
    {16, 30},
    {17, 8},
    {18, 31, 1, [](int) { gFxMonsterSlot = kWalkerSlot; }},
    {19, 20},
    {20, 45},
};

}  // namespace

std::span<const RowCallers> AltRowCallers() { return kAlt; }

}  // namespace rowwalk
