// Effect rows 107..161.
#include "effects/effect_rows.h"
#include "effects/effects_state.h"

namespace {

using namespace fx;

// Rows 107..110: the pictures of PlayMonsterEffectB..E on the target cell.
constexpr Draw kMonsterFxRowB[] = {Cell(Slot(3), 640, 480).At(AtTarget, 0, 0).Strip(40, 2).On(1, 4),
                                   Cell(Slot(3), 720, 480).At(AtTarget, 0, 0).On(5, 8)};
constexpr Draw kMonsterFxRowC[] = {Cell(Slot(3), 840, 320).At(AtTarget, 0, 0).Strip(40, 1, 3).On(1, 9)};
constexpr Draw kMonsterFxRowD[] = {Cell(Slot(3), 720, 320).At(AtTarget, 0, 0).Strip(40, 1, 3).On(1, 9)};
// A light column falling on the cell, 40 by 280 cells of slot 8.
constexpr Draw kMonsterFxRowE[] = {Cell(Slot(8), 0, 480, 40, 280).At(AtTarget, 0, -240).Strip(40).On(1, 3),
                                   Cell(Slot(8), 0, 480, 40, 280).At(AtTarget, 0, -240).On(4),
                                   Cell(Slot(8), 40, 480, 40, 280).At(AtTarget, 0, -240).Alpha(150).On(5),
                                   Cell(Slot(8), 80, 480, 40, 280).At(AtTarget, 0, -240).Alpha(50).On(6)};

constexpr Row kRows[] = {
    {107, gMonsterFxStepB, kMonsterFxRowB},
    {108, gMonsterFxStepC, kMonsterFxRowC},
    {109, gMonsterFxStepD, kMonsterFxRowD},
    {110, gMonsterFxStepE, kMonsterFxRowE},
};
static_assert(RowsInOrder(kRows, 107, 161));

}  // namespace

std::span<const fx::Row> EffectRowsLast() { return kRows; }
