// The callers of effect rows 107..161.
#include "effects/effect_rows_last.h"
#include "stage/effects_state.h"
#include "effects/row_callers.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "items/items_state.h"
#include "stage/render_state.h"

namespace rowwalk {
namespace {

// The same index order as the tables of the other row files, without 5; row 147 picks from it with
// i % 8.
constexpr int kFacings[8] = {1, 2, 3, 4, 6, 7, 8, 9};
// The lift of the hero the rows drawn on him are walked at.
constexpr int kLifts[5] = {-20, 0, 60, 160, 180};

// Rows 113 and 142 to 145 use the variant directly as an index into kLifts, so their variant count
// of 5 must not exceed its length. The other rows are drawn at lift 0, except row 111, which
// combines the lift with a second parameter.
constexpr RowCallers kRows[] = {
    {107, 8},
    {108, 9},
    {109, 9},
    {110, 7},
    {111, 10, 10,
     [](int i) {
       // Both values of the parameter at each of the five lifts: i = 7 gives 1 with a lift of 160.
       gEffectState.flyOffVariant = i % 2;
       gRenderState.heroLiftPx = kLifts[i / 2];
       gEffectState.fishTrapSlot = 1;
       // The slot named just above must hold an item, so it is emptied and given only a kind.
       gItemState.inventory[1] = ItemRecord{};
       gItemState.inventory[1].kind = 560;
     }},
    {112, 1, 50,
     [](int i) {
       // Steps 1 to 25 at full size, then again shrunk: i = 30 gives step 6, shrunk.
       gHeroState.selfShotFxStep = i % 25 + 1;
       gHeroState.heroShrunk = static_cast<uint8_t>(i / 25);
     }},
    {113, 20, 5, [](int i) { gRenderState.heroLiftPx = kLifts[i]; }},
    {114, 26},
    {115, 10},
    {116, 10},
    {117, 14},
    {118, 15},
    {119, 20, 2, [](int snipe) { gEffectState.snipePose = static_cast<uint8_t>(snipe); }},
    {120, 10},
    {121, 15},
    {122, 20},
    {123, 10},
    {124, 26},
    {125, 18},
    {126, 24},
    {127, 10},
    {128, 8},
    {129, 6},
    {130, 8},
    {131, 20},
    {132, 16},
    {133, 18},
    {134, 20},
    {135, 20},
    {136, 20},
    {137, 20},
    {138, 20, 1,
     [](int) {
       gEffectState.pullCount = 5;
       // Cells are filled from index 1, leaving entry 0 as Rest cleared it; they form a line from
       // (19, 19) to (23, 19).
       for (int i = 1; i <= 5; ++i) gEffectState.pullCells[i] = {0, 18 + i, 19};
     }},
    {139, 10, 1, [](int) { gEffectState.eatFxFoodKind = 600; }},
    {140, 10},
    {141, 14},
    {142, 5, 5, [](int i) { gRenderState.heroLiftPx = kLifts[i]; }},
    {143, 10, 5, [](int i) { gRenderState.heroLiftPx = kLifts[i]; }},
    {144, 1, 5, [](int i) { gRenderState.heroLiftPx = kLifts[i]; }},
    {145, 8, 5, [](int i) { gRenderState.heroLiftPx = kLifts[i]; }},
    {146, 7},
    {147, 2, 16,
     [](int i) {
       // Eight facings at full size, then eight shrunk: i = 13 gives facing 7, shrunk.
       gHeroState.heroFacing = static_cast<uint8_t>(kFacings[i % 8]);
       gHeroState.heroShrunk = static_cast<uint8_t>(i / 8);
     }},
    {148, 25},
    {149, 74, 1, [](int) { gHeroState.targetMonster = kWalkerSlot; }},
    {150, 74, 1, [](int) { gHeroState.turnLoopMonster = kWalkerSlot; }},
    {151, 10, 12, [](int tick) { gRenderState.tileAnimTick = static_cast<uint8_t>(tick); }},
    {152, 20},
    {153, 20},
    {154, 10},
    {155, 30},
    {156, 32},
    {157, 10},
    {158, 29},
    {159, 20},
    {160, 30},
    {161, 303},
};

}  // namespace

std::span<const RowCallers> LastRowCallers() { return kRows; }

}  // namespace rowwalk
