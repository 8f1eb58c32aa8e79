// Effect rows 60..106.
#include <array>

#include "effects/effect_rows.h"
#include "effects/effects_state.h"

namespace {

using namespace fx;

// The draining picture of rows 86 and 87: 50 by 50 cells of slot 3 at top
// 800, stepped for v 1..6, alternating for v 7..14, then held and faded.
constexpr std::array<Draw, 6> DrainCells(Anchor at, int x, int y) {
  return {Cell(Slot(3), 1160, 800, 50, 50).At(at, x, y).Strip(50).On(1, 6),
          Cell(Slot(3), 1410, 800, 50, 50).At(at, x, y).Shake(0, 0, -50).On(7, 14),
          Cell(Slot(3), 1410, 800, 50, 50).At(at, x, y).On(15),
          Cell(Slot(3), 1460, 800, 50, 50).At(at, x, y).On(16, 17),
          Cell(Slot(3), 1510, 800, 50, 50).At(at, x, y).On(18),
          Cell(Slot(3), 1510, 800, 50, 50).At(at, x, y).Alpha(100).On(19)};
}

// Row 86: the hunger drain over the hero.
constexpr auto kHungerRow = DrainCells(AtScreen, 160, 140);
// Row 87: the same picture on the target cell (PlayMonsterEffectA).
constexpr auto kMonsterFxRowA = DrainCells(AtTarget, 0, -10);
// Row 96: the curse mark over the hero, 2 pixels lower on its second phase.
constexpr Draw kCursedShakeRow[] = {Cell(Slot(3), 840, 120).At(160, 150).On(1),
                                    Cell(Slot(3), 840, 120).At(160, 152).On(2)};

constexpr Row kRows[] = {
    {86, gHungerFxStep, kHungerRow},
    {87, gMonsterFxStepA, kMonsterFxRowA},
    {96, gCursedShakePhase, kCursedShakeRow},
};
static_assert(RowsInOrder(kRows, 60, 106));

}  // namespace

std::span<const fx::Row> EffectRowsMiddle() { return kRows; }
