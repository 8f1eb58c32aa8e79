// The callers of effect rows 60..106.
#include "effects/action_overlays.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "effects/row_callers.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"

namespace rowwalk {
namespace {

constexpr int kFacings[8] = {1, 2, 3, 4, 6, 7, 8, 9};

// Row 60: what the ice holds (a shot sprite, the sprite 400 under the
// ability of DISC kind 201, or an item), each with each of the eight frames
// of gEffectState.effectFrameX; the row's five draws are scripted.
constexpr int kIceShots[] = {400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411,
                             412, 413, 414, 415, 416, 487, 488, 489, 490, 698, 699};
constexpr int kIceThings = static_cast<int>(std::size(kIceShots)) + 2;
void ArmIce(int i) {
  const int thing = i / 8, frame = i % 8;
  gEffectState.fxMonsterSlot = kWalkerSlot;
  if (thing < kIceThings - 2) {
    gHeroState.heroActionSprite = kIceShots[thing];
  } else if (thing == kIceThings - 2) {
    gHeroState.heroActionSprite = 400;
    gItemState.equippedAbilityKind = 201;
  } else {
    gItemState.flightLanding = 1;
    gEffectState.iceFxItemKind = 600;
  }
  KitScriptRand({{frame, 7}, {1, 1}, {39, 39}, {0, 1}, {20, 39}});
}

// Row 104: every mode at every phase; at phase 0 a travelling mode starts a
// new pass, its draws scripted (the pass picked by the mode's place).
constexpr int kPlaneModes[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 20};
void ArmPlane(int i) {
  const int mode = kPlaneModes[i / 10], phase = i % 10;
  gEffectState.planeFxPhase = static_cast<uint8_t>(phase);
  gEffectState.planeFxX = 100;
  gEffectState.planeFxY = 100;
  gRenderState.tileAnimTick = static_cast<uint8_t>(i % 12);
  if (phase == 0 && mode < 10) KitScriptRand({{(i / 10) % 8, 7}, {50}});
}

// Row 106: each container kind with a column (and 810, and one without),
// known and not, on dungeon 3.
constexpr int kLandingKinds[] = {800, 801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 815,
                                 816, 817, 818, 820, 850, 851, 852, 853, 854, 855};
void ArmLanding(int i) {
  const int kind = kLandingKinds[i / 2];
  gHeroState.area = 3;
  gEffectState.landingItemKind = kind;
  gItemState.kindKnown[kind] = static_cast<uint8_t>(i % 2);
}

constexpr RowCallers kRows[] = {
    {60, 10, kIceThings * 8, ArmIce},
    {61, 20, 1, [](int) { gEffectState.fxMonsterSlot = kWalkerSlot; }},
    // The falling ice's value is its y, stepped by 20.
    {62, 16, 1, nullptr, [](int, int v) { return 20 * v - 60; }},
    {63, 1, 3, [](int k) { gEffectState.shotFxKind = static_cast<uint8_t>(k); }},
    {64, 8},
    {65, 1, 3, [](int k) { gEffectState.shotFxKind = static_cast<uint8_t>(k); }},
    {66, 8},
    {67, 1, 3, [](int k) { gEffectState.shotFxKind = static_cast<uint8_t>(k); }},
    {68, 8},
    {69, 7, 4,
     [](int i) {
       gEffectState.barrageFxSide = static_cast<uint8_t>(i % 2);
       gEffectState.barrageFxStay = static_cast<uint8_t>(i / 2);
     }},
    {70, 60, 1,
     [](int) {
       gEffectState.synthBaseKind = 100;
       gEffectState.synthMaterialKind = 130;
     }},
    {71, 10, 16,
     [](int i) {
       gEffectState.diveFxDir = static_cast<uint8_t>(kFacings[i % 8]);
       gEffectState.diveFxAhead = static_cast<uint8_t>(i / 8);
     }},
    {72, 10, 16,
     [](int i) {
       gEffectState.diveFxDir = static_cast<uint8_t>(kFacings[i % 8]);
       gEffectState.diveFxAhead = static_cast<uint8_t>(i / 8);
     }},
    {73, 20},
    {74, 1},
    {75, 12, 1, [](int) { gEffectState.sentItemKind = 600; }},
    {76, 12, 1, [](int) { gEffectState.sentItemKind = 600; }},
    {77, 6, 1, [](int) { gEffectState.shopFxItemKind = 600; }},
    {78, 20},
    {79, 20},
    {80, 20},
    {81, 20},
    {82, 20},
    {83, 20},
    {84, 12},
    {85, 31},
    {86, 20},
    {87, 20},
    {88, 15},
    {89, 1},
    {90, 10},
    {91, 20},
    {92, 20},
    {93, 20},
    {94, 13},
    {95, 30},
    {96, 2},
    {97, 1},
    {98, 9},
    {99, 10},
    // The catch: the walker, then an item.
    {100, 102, 2,
     [](int i) {
       gEffectState.fishMode = i == 0 ? 1 : 3;
       gEffectState.catchRecord = kWalkerSlot;
       gEffectState.catchKind = 600;
     }},
    {101, 12, 1, [](int) { gEffectState.catchKind = 600; }},
    {102, 9},
    {103, 15},
    {104, 1, static_cast<int>(std::size(kPlaneModes)) * 10, ArmPlane,
     [](int i, int) { return kPlaneModes[i / 10]; }},
    {105, 26},
    {106, 7, static_cast<int>(std::size(kLandingKinds)) * 2, ArmLanding},
};

}  // namespace

std::span<const RowCallers> MiddleRowCallers() { return kRows; }

}  // namespace rowwalk
