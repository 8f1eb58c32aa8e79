// Effect rows 1..59.
#include "effects/effect_rows.h"
#include "effects/effects_state.h"

namespace {

using namespace fx;

// Row 18: the six warning blots, v 1..40.
constexpr Draw kSplashRow[] = {SplashBlotEntry(0, 40), SplashBlotEntry(1, 40), SplashBlotEntry(2, 40),
                               SplashBlotEntry(3, 40), SplashBlotEntry(4, 40), SplashBlotEntry(5, 40)};

constexpr Row kRows[] = {
    {18, gSplashFxStep, kSplashRow},
};
static_assert(RowsInOrder(kRows, 1, 59));

}  // namespace

std::span<const fx::Row> EffectRowsFirst() { return kRows; }
