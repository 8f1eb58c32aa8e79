// The hero's condition marks (piled up, each on its own frame phases), the
// hold marks by the holder, the bomb countdown, and the shadow, water and
// wall-walking overlays on his cell at full and half size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/small_overlays.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/hero_marks.h"
#include "render/hero_sprite.h"
#include "render/hero_sprite_fixture.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace herotest {
namespace {

using scenetest::Blend;
using scenetest::CanvasPx;

// Finds out which marks and overlays are drawn on the hero's cell by putting a sheet of markers in
// image slot 3 and asking MarkersAt which of them show. Pictures piled on one place can thus be
// told apart, and a result is a list of names made from the slot and the source corner. Marks and
// Overlays blacken the canvas, set the frame phase and draw, so a test only sets the hero's state
// first. That state lasts through a test, which is why conditions are cleared before the next one
// is tried.
std::string Cell3(int x, int y) { return Name(SlotCell(3, x, y)); }

// Source corners in slot 3 of the marks to look for. The expected lists name several marks in this
// order, so a new cell belongs where its mark should appear in them.
const std::vector<SheetCell> kMarkCells = {
    {120, 120}, {40, 120},  {720, 120},  {1040, 400}, {1080, 400}, {1120, 400},  // held
    {120, 320}, {160, 320}, {200, 320},                                        // slowed
    {240, 320}, {280, 320}, {320, 320},                                        // confused
    {840, 320}, {880, 320}, {920, 320},                                        // no regeneration
    {400, 280}, {440, 280}, {480, 280},                                        // flesh 1
    {520, 280}, {560, 280}, {600, 280},                                        // flesh 2
    {480, 240}, {520, 240}, {560, 240},                                        // flesh 3
    {560, 200}, {600, 200}, {640, 200},                                        // paralysed
    {1040, 360}, {1080, 360}, {1120, 360}, {1160, 360},                        // scolded
};

class HeroMarksTest : public HeroDrawTest {
 protected:
  // The fixture's own set-up comes first, so that the marker sheet replaces whatever it put in
  // slot 3.
  void SetUp() override {
    HeroDrawTest::SetUp();
    gResourceState.images[3] = MakeMarkerSheet(kMarkCells);
  }
  // Draws the marks alone at a fixed point, 100, 120, and returns the names of those that show.
  static std::vector<std::string> Marks(int phase) {
    DrawBox(0, 0, 340, 340, 0, 1);
    gRenderState.framePhase = static_cast<uint8_t>(phase);
    DrawHeroStatusMarks(100, 120);
    return MarkersAt(kMarkCells, 100, 120);
  }
  using Names = std::vector<std::string>;
};

// Two phases share a picture: phases 0 and 1 show the first column, 2 and 3 the one 40 pixels on,
// 4 and 5 the one 80 pixels on. Any condition that is on adds its mark without hiding the others.
TEST_F(HeroMarksTest, ConditionMarksPileUpAndCycleByPhase) {
  gHeroState.heroSlowed = 1;
  gHeroState.heroConfused = 1;
  gHeroState.heroNoRegen = 3;
  for (int phase = 0; phase < 6; ++phase) {
    const int dx = 40 * (phase / 2);
    EXPECT_EQ(Marks(phase), (Names{Cell3(120 + dx, 320), Cell3(240 + dx, 320), Cell3(840 + dx, 320)})) << phase;
  }
  gHeroState.heroSlowed = gHeroState.heroConfused = 2;  // only 1 counts for these two
  gHeroState.heroNoRegen = 0;
  gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 1;
  // Phase 4 takes the third column of each group, for instance 400 + 80 = 480 for the first.
  EXPECT_EQ(Marks(4), (Names{Cell3(480, 280), Cell3(600, 280), Cell3(560, 240)}));
}

TEST_F(HeroMarksTest, ParalysisAndScoldingByPhase) {
  gHeroState.heroParalysedTurns = 2;
  // This mark changes with each phase, so its three pictures run twice in six phases.
  const int paralysed[6] = {560, 600, 640, 560, 600, 640};
  for (int phase = 0; phase < 6; ++phase) EXPECT_EQ(Marks(phase), (Names{Cell3(paralysed[phase], 200)})) << phase;
  gHeroState.heroParalysedTurns = 0;
  gHeroState.scoldEpisodeTurns = 1;
  // A 0 means no mark: phases 0 and 3 are blank, which makes the mark blink.
  const int scold[6] = {0, 1040, 1080, 0, 1120, 1160};
  for (int phase = 0; phase < 6; ++phase) {
    const Names want = scold[phase] == 0 ? Names{} : Names{Cell3(scold[phase], 360)};
    EXPECT_EQ(Marks(phase), want) << phase;
  }
}

// heldBy is an index into the monsters, and the kind found there chooses the mark. Kind 69 also
// looks at bloodDrainStep: 0 gives the plain mark, step 1 the cell at x = 1040, step 3 the one at
// 1120, and step 4 none.
TEST_F(HeroMarksTest, HoldMarkByTheHoldersKind) {
  struct Case {
    int kind;
    int drain;
    Names want;
  };
  for (const Case& c : {Case{119, 0, {Cell3(120, 120)}}, Case{158, 0, {Cell3(40, 120)}},
                        Case{78, 0, {Cell3(720, 120)}}, Case{69, 0, {Cell3(40, 120)}},
                        Case{69, 1, {Cell3(1040, 400)}}, Case{69, 3, {Cell3(1120, 400)}}, Case{69, 4, {}},
                        Case{12, 0, {}}}) {
    gFloorState.monsters[9].kind = static_cast<int16_t>(c.kind);
    gHeroState.heldBy = 9;
    gRenderState.bloodDrainStep = static_cast<uint8_t>(c.drain);
    EXPECT_EQ(Marks(0), c.want) << c.kind << " " << c.drain;
  }
  gFloorState.monsters[9].kind = 119;
  // Slot 9 still holds a kind that has a mark, but none of these values points to it. Zero, a
  // negative number and large ones must all draw nothing.
  for (int slot : {0, -4, 300, 5000}) {
    gHeroState.heldBy = slot;
    EXPECT_EQ(Marks(0), Names{}) << slot;
  }
}

// The countdown: a red number with a white outline, the two digits of 10
// five pixels further left than the single digits.
TEST_F(HeroMarksTest, BombCountdownNumber) {
  const uint32_t red = 0xFF0000, white = 0xFFFFFF;
  struct Box {
    // Starts inside out, beyond the 340-pixel canvas, so that the first red pixel sets all four
    // edges. If none is found, x1 stays at -1, which is how the test tells that no number was
    // drawn.
    int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
  };
  auto draw = [&](int count) {
    DrawBox(0, 0, 340, 340, 0, 1);
    gHeroState.heroBombTurns = static_cast<uint8_t>(count);
    DrawHeroStatusMarks(100, 120);
    Box b;
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x)
        if (CanvasPx(x, y) == red) b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
    return b;
  };
  // The number shown is 11 less the stored count: 1 shows as 10, 2 as 9, and 10 as 1.
  const Box ten = draw(1);
  ASSERT_GE(ten.x1, 0) << "a red number is drawn";
  // Each red pixel's outline: white one pixel left of the leftmost red pixel of its row.
  int row = ten.y0;
  // The box's left edge may come from a lower row, so the search moves right to the first red
  // pixel of the top row.
  int left = ten.x0;
  while (CanvasPx(left, row) != red) ++left;
  EXPECT_EQ(CanvasPx(left - 1, row), white);
  EXPECT_EQ(CanvasPx(left, row - 1), white) << "and above the top row";

  const Box nine = draw(2);
  EXPECT_EQ(nine.x0 - ten.x0, 5);
  EXPECT_EQ(nine.y0, ten.y0);
  EXPECT_GT(ten.x1 - ten.x0, nine.x1 - nine.x0) << "two digits against one";
  EXPECT_GE(ten.y0, 110 - 1) << "ten pixels above the picture";
  EXPECT_LT(ten.y0, 120);

  const Box one = draw(10);
  EXPECT_EQ(one.x0, nine.x0) << "single digits all start at x + 16";
  gHeroState.heroBombTurns = 0;
  const Box none = draw(0);
  EXPECT_LT(none.x1, 0);
}

// The overlays on the hero's cell.
const std::vector<SheetCell> kOverlayCells = {{1560, 0},   {1520, 0},  {1320, 0},  {1360, 0}, {1440, 80},
                                              {1480, 80}, {1520, 80}, {1320, 80}, {1360, 80}};

class HeroOverlayTest : public HeroDrawTest {
 protected:
  using Names = std::vector<std::string>;
  // Puts the given terrain under the hero, draws the overlays and looks for them at alpha 100.
  static Names Overlays(int terrain, int phase = 0) {
    gResourceState.images[3] = MakeMarkerSheet(kOverlayCells);
    DrawBox(0, 0, 340, 340, 0, 1);
    gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)] = static_cast<uint8_t>(terrain);
    gRenderState.framePhase = static_cast<uint8_t>(phase);
    DrawHeroOverlays();
    int x = 0, y = 0;
    // Asked after the draw, so that a lunge moves the place searched together with the overlays.
    HeroPicturePoint(false, &x, &y);
    return MarkersAt(kOverlayCells, x, y, 100);
  }
};

// One block follows another on the same state. The terrain decides first, then the mirror pull
// overrides it: steps 2 and 84 show the shadow even on water or in a wall, while step 10 hides it
// on open floor. Abilities 202 and 117 replace the missing shadow on water with pictures of their
// own.
TEST_F(HeroOverlayTest, ShadowWaterAndWallEffects) {
  const std::string shadow = Cell3(1560, 0);
  EXPECT_EQ(Overlays(1), Names{shadow}) << "open floor";
  EXPECT_EQ(Overlays(kTileCorridor), Names{shadow});
  EXPECT_EQ(Overlays(kTileWall), Names{}) << "inside a wall";
  EXPECT_EQ(Overlays(kTileWater), Names{}) << "in the water";
  gRenderState.mirrorPullStep = 2;
  EXPECT_EQ(Overlays(kTileWater), Names{shadow}) << "the pull's start shows it anywhere";
  gRenderState.mirrorPullStep = 84;
  EXPECT_EQ(Overlays(kTileWall), Names{shadow});
  gRenderState.mirrorPullStep = 10;
  EXPECT_EQ(Overlays(1), Names{}) << "while the hero is gone";
  gRenderState.mirrorPullStep = 0;

  gItemState.equippedAbilityKind = 202;
  EXPECT_EQ(Overlays(kTileWater), Names{Cell3(1520, 0)});
  gItemState.equippedAbilityKind = 117;
  EXPECT_EQ(Overlays(kTileWater, 2), Names{Cell3(1320, 0)});
  EXPECT_EQ(Overlays(kTileWater, 3), Names{Cell3(1360, 0)});
  EXPECT_EQ(Overlays(1, 3), Names{shadow}) << "the ripple is the water's only";
  // Ability 117 is still worn, and the charged attack swaps its ripple for another row of cells:
  // phase 1 shows x = 1440 and phase 4 shows 1520.
  gHeroState.heroChargedAttack = 1;
  EXPECT_EQ(Overlays(kTileWater, 4), Names{Cell3(1520, 80)});
  EXPECT_EQ(Overlays(kTileWater, 1), Names{Cell3(1440, 80)});
  gHeroState.heroChargedAttack = 0;
  gItemState.equippedAbilityKind = 0;

  gHeroState.heroWallWalk = 1;
  EXPECT_EQ(Overlays(1, 1), Names{Cell3(1320, 80)}) << "no shadow for a wall walker";
  EXPECT_EQ(Overlays(kTileWall, 5), Names{Cell3(1360, 80)});
  EXPECT_EQ(Overlays(kTileWater, 0), Names{}) << "not on water";
  gHeroState.heroWallWalk = 0;

  gHeroState.heroHidden = 1;
  EXPECT_EQ(Overlays(1), Names{});
}

TEST_F(HeroOverlayTest, OverlaysFollowTheLunge) {
  gEffectState.attackAnimStep = 5;
  gHeroState.heroFacing = 8;
  // Zeroed first, so that the 6 checked below must come from the draw call.
  gRenderState.heroLungeOffset = 0;
  EXPECT_EQ(Overlays(1), Names{Cell3(1560, 0)});
  EXPECT_EQ(gRenderState.heroLungeOffset, 6);
  // Facing 8 lunges upwards, so the picture's top moves from 150 to 150 - 6 = 144. The sample is
  // taken one pixel inside the marker.
  EXPECT_EQ(CanvasPx(160 + MarkerOffset(0).x + 1, 144 + MarkerOffset(0).y + 1), Blend(SlotCell(3, 1560, 0), 0, 100));
}

// The half-size picture covers 20 by 20 pixels, from 170 across and 163 down. The samples just
// outside, at 169, 162 and 183, must stay black.
TEST_F(HeroOverlayTest, HalfSizeTwinDrawsIntoTheMiddleSquare) {
  auto draw = [](int terrain) {
    DrawBox(0, 0, 340, 340, 0, 1);
    gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)] = static_cast<uint8_t>(terrain);
    // Smooth scaling is on only for this draw and is set back, so that later drawing keeps hard
    // pixel edges.
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawHeroOverlaysAlt();
    SetDrawMode(DX_DRAWMODE_NEAREST);
  };
  draw(1);
  const uint32_t shadow = Blend(SlotCell(3, 1560, 0), 0, 100);
  EXPECT_EQ(CanvasPx(170, 163), shadow);
  EXPECT_EQ(CanvasPx(180, 172), shadow);
  EXPECT_EQ(CanvasPx(169, 172), 0u);
  EXPECT_EQ(CanvasPx(180, 162), 0u);
  EXPECT_EQ(CanvasPx(180, 183), 0u);

  // Its own lunge: 6 pixels from step 3 on, for any DISC; the full-size one is 4 at step 3.
  for (int step : {3, 9}) {
    gEffectState.attackAnimStep = static_cast<uint8_t>(step);
    gHeroState.heroFacing = 6;
    gItemState.equippedAttackKind = 133;
    draw(1);
    EXPECT_EQ(gRenderState.heroLungeOffset, 6) << step;
    // Facing 6 shifts the left edge from 170 to 176, so 175 must now be black.
    EXPECT_EQ(CanvasPx(176, 172), shadow) << step;
    EXPECT_EQ(CanvasPx(175, 172), 0u) << step;
  }
  gEffectState.attackAnimStep = 0;

  // Its wall-walking marks are opaque.
  gHeroState.heroWallWalk = 1;
  draw(1);
  EXPECT_EQ(CanvasPx(180, 172), SlotCell(3, 1320, 80));
}

}  // namespace
}  // namespace herotest
