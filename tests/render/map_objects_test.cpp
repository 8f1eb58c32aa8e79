// The map objects: which icon each item kind shows (on the floor and in the
// hero's hand), the DISC picture lookup, the trap pictures with their alphas
// and firing frames, when floor items and traps are seen, the stairs, and
// the order of the two passes over the view.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/hero_marks.h"
#include "render/hero_sprite_fixture.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace herotest {
namespace {

using scenetest::Blend;
using scenetest::CanvasPx;

// Gives the expected name of a source cell in the same text form that At returns for a canvas
// pixel, so tables can compare the two as strings. gtest evaluates the tables while registering
// tests, before a fixture's SetUp has run, so this must not rely on state that a fixture prepares.
std::string Icon(int slot, int x, int y) { return Name(SlotCell(slot, x, y)); }

// One icon case: the kind, the state it is drawn in, and the cell expected.
struct IconCase {
  int kind;
  // The text "none" stands for a pixel where nothing was drawn.
  std::string want;
  // Run inside the test body, after the fixture has set its defaults. The state change has to be
  // wrapped in a function because the table itself is built before the fixture exists. The default
  // leaves the fixture's state as it is.
  std::function<void()> set = [] {};
};

// Checks one kind per case with the floor version of the icon drawing; HeldIconTest below uses the
// same case type for the version in the hand.
class ItemIconTest : public HeroDrawTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(ItemIconTest, KindShowsItsIcon) {
  const IconCase& c = GetParam();
  c.set();
  // A marker value that the table doesn't use as a kind, so a draw that stored its own kind here
  // and failed to put the old one back would be noticed below.
  gItemState.selItemKind = 77;
  DrawItemIcon(c.kind, 100, 60);
  // The icon is drawn at (100, 60) and is 40 by 40, so (101, 61) lies just inside the first
  // corner, (139, 99) is its last pixel, and (140, 99) is the first column beyond it.
  EXPECT_EQ(At(101, 61), c.want) << "kind " << c.kind;
  EXPECT_EQ(At(139, 99), c.want) << "kind " << c.kind;
  EXPECT_EQ(At(140, 99), "none");
  EXPECT_EQ(gItemState.selItemKind, 77) << "drawing never changes the selected item";
}

// Marks a kind as known for the running test. Cases call it through their set function, so the
// mark is made after the fixture's own set-up.
void Known(int kind) { gItemState.kindKnown[kind] = 1; }

// Range ends are listed in pairs, such as 400 and 449 with an icon against 450 without one. Kind
// 638 follows the hero's animation tick: 3, 4 and 11 give source x 400, 440 and 480, which fits
// one frame per four ticks. For containers, compare 805: unknown it shows the shared cell (360,
// 280), known its own cell (120, 280). Kind 812 has no icon of its own, so it shows "none" as soon
// as it is known, or in area 1, or on the hub.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemIconTest,
    ::testing::Values(
        IconCase{1, Icon(9, 0, 0)}, IconCase{100, Icon(9, 40, 0)}, IconCase{399, Icon(9, 40, 0)},
        IconCase{400, Icon(9, 240, 0)}, IconCase{449, Icon(9, 240, 0)}, IconCase{500, Icon(9, 280, 0)},
        IconCase{599, Icon(9, 280, 0)}, IconCase{609, Icon(9, 0, 40)}, IconCase{629, Icon(9, 440, 80)},
        IconCase{632, Icon(9, 160, 200)}, IconCase{637, Icon(9, 400, 200)},
        IconCase{638, Icon(9, 400, 40), [] { gRenderState.heroAnimTick = 3; }},
        IconCase{638, Icon(9, 440, 40), [] { gRenderState.heroAnimTick = 4; }},
        IconCase{638, Icon(9, 480, 40), [] { gRenderState.heroAnimTick = 11; }}, IconCase{641, Icon(9, 120, 120)},
        IconCase{649, Icon(9, 480, 80)}, IconCase{651, Icon(9, 120, 40)}, IconCase{652, Icon(9, 80, 40)},
        IconCase{654, Icon(14, 160, 0)}, IconCase{655, Icon(9, 320, 200)}, IconCase{700, Icon(9, 0, 80)},
        IconCase{711, Icon(9, 360, 160)}, IconCase{719, Icon(9, 160, 80)}, IconCase{722, Icon(9, 320, 40)},
        IconCase{723, Icon(9, 200, 160)}, IconCase{733, Icon(9, 400, 160)}, IconCase{888, Icon(23, 120, 480)},
        IconCase{890, Icon(23, 0, 0)}, IconCase{899, Icon(23, 360, 0)}, IconCase{900, Icon(23, 320, 480)},
        IconCase{901, Icon(23, 0, 40)}, IconCase{912, Icon(23, 40, 80)}, IconCase{1004, Icon(23, 120, 440)},
        // No icon.
        IconCase{0, "none"}, IconCase{2, "none"}, IconCase{99, "none"}, IconCase{450, "none"},
        IconCase{499, "none"}, IconCase{610, "none"}, IconCase{628, "none"}, IconCase{642, "none"},
        IconCase{643, "none"}, IconCase{656, "none"}, IconCase{701, "none"}, IconCase{710, "none"},
        IconCase{734, "none"}, IconCase{799, "none"}, IconCase{889, "none"}, IconCase{-5, "none"},
        IconCase{1005, "none"},
        // Containers: hidden until known in a dungeon of area 2 or more, away from the hub.
        IconCase{812, "none", [] { Known(812); }}, IconCase{812, Icon(9, 360, 280)},
        IconCase{812, "none", [] { gHeroState.area = 1; }}, IconCase{812, "none", [] { gFloorState.inHub = 1; }},
        IconCase{805, Icon(9, 360, 280)}, IconCase{805, Icon(9, 120, 280), [] { Known(805); }},
        IconCase{801, Icon(9, 520, 280)}, IconCase{804, Icon(9, 560, 280)},
        IconCase{855, Icon(9, 480, 280), [] { Known(855); }},
        IconCase{810, Icon(9, 520, 160), [] { gHeroState.area = 0; }}, IconCase{887, Icon(9, 360, 280)}));

// Takes the same cases as the floor test but has its own table, since several kinds differ between
// floor and hand.
class HeldIconTest : public HeroDrawTest, public ::testing::WithParamInterface<IconCase> {};

TEST_P(HeldIconTest, HeldKindShowsItsIcon) {
  const IconCase& c = GetParam();
  c.set();
  DrawHeldItemIcon(c.kind, 100, 60);
  // One sample at the middle of the 40 by 40 icon, (100 + 20, 60 + 20), is enough here; the floor
  // test above checks the edges.
  EXPECT_EQ(At(120, 80), c.want) << "kind " << c.kind;
}

// Kinds to compare with the floor table: 450 and 499 have an icon here but none on the floor, 733
// is the other way round, and 855 shows nothing once known although the floor shows (480, 280).
// Unknown 810 still shows the shared container cell, so the missing icon appears only after it is
// known. Areas 0 and 1 both show 805's own cell without it being known.
INSTANTIATE_TEST_SUITE_P(
    Table, HeldIconTest,
    ::testing::Values(IconCase{450, Icon(9, 120, 0)}, IconCase{499, Icon(9, 120, 0)}, IconCase{733, "none"},
                      IconCase{100, Icon(9, 40, 0)}, IconCase{1004, Icon(23, 120, 440)},
                      IconCase{810, "none", [] { Known(810); }}, IconCase{855, "none", [] { Known(855); }},
                      IconCase{810, Icon(9, 360, 280)},
                      IconCase{805, Icon(9, 120, 280), [] { gHeroState.area = 0; }},
                      IconCase{805, Icon(9, 120, 280), [] { gHeroState.area = 1; }}, IconCase{805, Icon(9, 360, 280)},
                      // The hub flag does not show the real icon in the hand; area 0 does.
                      IconCase{805, Icon(9, 360, 280), [] { gFloorState.inHub = 1; }},
                      IconCase{802, Icon(9, 600, 280)}, IconCase{812, "none", [] { Known(812); }}));

// The look-up returns whether the kind has a picture and leaves its sheet and source corner in
// gRenderState, where the drawing code reads them.
TEST_F(HeroDrawTest, PictureLookUpGivesSheetAndCorner) {
  struct Case {
    int kind, sheet, x, y;
  };
  // Kinds 400 to 417 can't be told apart by range: 413 is on sheet 11, 400, 416 and 417 are on
  // sheet 34, and 408 and 412 are on sheet 3. A change to the look-up must keep these exceptions.
  for (const Case c : {Case{100, 11, 80, 200}, Case{116, 11, 560, 720}, Case{123, 11, 40, 1280},
                       Case{142, 11, 80, 2600}, Case{208, 11, 1040, 320}, Case{321, 11, 1080, 240},
                       Case{399, 11, 80, 1480}, Case{413, 11, 1040, 240}, Case{400, 34, 40, 400},
                       Case{417, 34, 680, 0}, Case{416, 34, 1480, 1280}, Case{408, 3, 1000, 440},
                       Case{412, 3, 720, 520}}) {
    // Cleared before each look-up so that a sheet number left by the previous case can't satisfy
    // the check.
    gRenderState.discPictureSheet = 0;
    EXPECT_TRUE(LookUpItemSprite(c.kind)) << c.kind;
    EXPECT_EQ(gRenderState.discPictureSheet, c.sheet) << c.kind;
    EXPECT_EQ(gRenderState.discPictureX, c.x) << c.kind;
    EXPECT_EQ(gRenderState.discPictureY, c.y) << c.kind;
  }
}

// A kind without a picture never leaves the previous kind's picture in place.
TEST_F(HeroDrawTest, PictureLookUpOfAKindWithoutOneShowsNothing) {
  // 143, 209, 322 and 418 come directly after 142, 208, 321 and 417, which do have pictures, so an
  // upper limit that is off by one shows up here.
  for (int kind : {143, 199, 209, 322, 392, 418, 0, 600}) {
    // Loads kind 100's picture, sheet 11 at (80, 200), so there is something stale to be left
    // behind by the failing look-up that follows.
    ASSERT_TRUE(LookUpItemSprite(100));
    EXPECT_FALSE(LookUpItemSprite(kind)) << kind;
    // The sheet still names a usable image after a failed look-up; it is the corner that must
    // change, as the next check demands.
    EXPECT_EQ(gRenderState.discPictureSheet, 11) << kind;
    EXPECT_FALSE(gRenderState.discPictureX == 80 && gRenderState.discPictureY == 200) << kind;
    // Draws with whatever the failed look-up left behind, as a caller that ignores the return
    // value would. The corner must therefore select an area with nothing to draw.
    DrawRectGraph(100, 100, gRenderState.discPictureX, gRenderState.discPictureY, 40, 40, gResourceState.images[gRenderState.discPictureSheet], 1, 0);
    EXPECT_EQ(At(120, 120), "none") << kind;
  }
}

// Base of the trap tests. PutTrap makes one trap ready to be drawn, and kX and kY say where its
// cell lands on the canvas.
class TrapTest : public HeroDrawTest {
 protected:
  // A revealed trap of `kind` on map cell (22, 19), right of and above the hero.
  static TrapRecord& PutTrap(int kind) {
    TrapRecord& t = gFloorState.traps[4];
    // Starts from an empty record so that firing, param and the like don't carry over from an
    // earlier trap when a test calls this repeatedly.
    t = TrapRecord{};
    t.kind = kind;
    t.x = 22;
    t.y = 19;
    t.revealed = 1;
    // The grid holds the record's slot number, not the trap's kind. Record and grid must agree on
    // the cell.
    gFloorState.trapGrid[GridIndex(22, 19)] = 4;
    // The count is the highest slot in use, so it has to reach 4 although there is a single trap.
    gFloorState.trapCount = 4;
    // Returned by reference so that a test can go on to change the live record, as in
    // PutTrap(2).firing = 1.
    return t;
  }
  // With the hero on (20, 20) the view starts at cell (16, 16), and cells are 40 pixels wide: (22
  // - 16) * 40 = 240 and (19 - 16) * 40 = 120.
  static constexpr int kX = 240;  // the cell's screen point
  static constexpr int kY = 120;
};

struct TrapCase {
  const char* name;
  int kind;
  // Receives the record just placed, so a case can change the trap itself as well as the global
  // animation state.
  std::function<void(TrapRecord&)> set;
  int slot;  // 0: nothing drawn
  // Top left corner of the expected cell on the sheet in slot; ignored when slot is 0.
  int sx, sy;
  // Opaque unless a case says otherwise; for example kind 9 is drawn at 200 out of 255.
  int alpha = 255;
};

class TrapTableTest : public TrapTest, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(TrapTableTest, KindShowsItsPicture) {
  const TrapCase& c = GetParam();
  c.set(PutTrap(c.kind));
  // The row comes first here, then the column, the reverse of GridIndex and DrawStairsTile.
  DrawFloorObject(19, 22);
  // The canvas starts black, so a translucent picture gives its colour blended over 0, and a trap
  // that isn't drawn leaves the pixel at exactly 0.
  const uint32_t want = c.slot == 0 ? 0u : Blend(SlotCell(c.slot, c.sx, c.sy), 0, c.alpha);
  EXPECT_EQ(CanvasPx(kX + 20, kY + 20), want) << c.name << ": " << Name(CanvasPx(kX + 20, kY + 20));
}

const auto kIdle = [](TrapRecord&) {};
const auto kFiring = [](TrapRecord& t) { t.firing = 1; };
// The animation step is one global value and not part of the trap record, so both are set
// together. The step is captured by value because the returned function is run long after this
// call has ended.
std::function<void(TrapRecord&)> FiringAt(int step) {
  return [step](TrapRecord& t) {
    t.firing = 1;
    gFloorState.trapAnimStep = step;
  };
}

// Firing changes the picture in different ways. Kind 94 disappears, kind 95 picks its cell by
// thornPose, and kind 99 goes by the step: nothing at 0, (80, 400) at 2 and (120, 400) at 9. Kind
// 87 is the one case taken from sheet 34.
INSTANTIATE_TEST_SUITE_P(
    Table, TrapTableTest,
    ::testing::Values(
        TrapCase{"1", 1, kIdle, 14, 0, 0}, TrapCase{"2 idle", 2, kIdle, 14, 0, 40},
        TrapCase{"5", 5, kIdle, 14, 0, 160}, TrapCase{"6 idle", 6, kIdle, 14, 0, 200},
        TrapCase{"6 firing at step 0", 6, FiringAt(0), 0, 0, 0}, TrapCase{"9", 9, kIdle, 14, 0, 240, 200},
        TrapCase{"13", 13, kIdle, 14, 40, 240}, TrapCase{"14", 14, kIdle, 14, 40, 280, 180},
        TrapCase{"19", 19, kIdle, 14, 440, 440}, TrapCase{"23", 23, kIdle, 14, 120, 40},
        TrapCase{"31", 31, kIdle, 14, 360, 640}, TrapCase{"32", 32, kIdle, 14, 520, 80},
        TrapCase{"33 has none", 33, kIdle, 0, 0, 0}, TrapCase{"78", 78, kIdle, 14, 440, 80},
        TrapCase{"79 at phase 3", 79, [](TrapRecord&) { gRenderState.objectAnimPhase = 3; }, 14, 520, 240},
        TrapCase{"82", 82, kIdle, 14, 400, 320}, TrapCase{"83", 83, kIdle, 14, 360, 40},
        TrapCase{"85", 85, kIdle, 14, 640, 0}, TrapCase{"86", 86, kIdle, 14, 320, 440, 100},
        TrapCase{"87", 87, kIdle, 34, 320, 640}, TrapCase{"90", 90, kIdle, 14, 160, 440, 180},
        TrapCase{"93", 93, kIdle, 14, 40, 440}, TrapCase{"94 idle", 94, kIdle, 14, 240, 160},
        TrapCase{"94 firing", 94, kFiring, 0, 0, 0}, TrapCase{"95 idle", 95, kIdle, 14, 160, 80},
        TrapCase{"95 thorn 1", 95, [](TrapRecord& t) { t.firing = 1, gRenderState.thornPose = 1; }, 14, 360, 0},
        TrapCase{"95 thorn 2", 95, [](TrapRecord& t) { t.firing = 1, gRenderState.thornPose = 2; }, 14, 360, 40},
        TrapCase{"99 firing at 2", 99, FiringAt(2), 14, 80, 400},
        TrapCase{"99 firing at 0", 99, FiringAt(0), 0, 0, 0},
        TrapCase{"99 firing at 9", 99, FiringAt(9), 14, 120, 400}, TrapCase{"100", 100, kIdle, 14, 160, 0},
        TrapCase{"101 has none", 101, kIdle, 0, 0, 0}));

TEST_F(TrapTest, FiringPicturesOfKindsTwoAndSix) {
  // Kind 2: an 80 by 80 blast over the cell, fixed to the map, fading in.
  const int alphas[] = {10, 50, 80, 120, 150, 150};
  for (int step = 0; step <= 5; ++step) {
    // A fresh canvas for each step; otherwise the translucent picture would be blended over the
    // one from the step before and the expected colours would not hold.
    ResetHeroWorld();
    PutTrap(2).firing = 1;
    gFloorState.trapAnimStep = step;
    // With facing 6 this slide moves an ordinary trap 30 pixels to the right, as the hidden trap
    // test shows. The blast must ignore it.
    gRenderState.stepSlidePx = 30;
    gHeroState.heroFacing = 6;
    DrawFloorObject(19, 22);
    // The blast's corner is at (kX - 20, kY - 40), which is (220, 80). This sample is 5 pixels in,
    // on its first source cell; the next one is 75 pixels in, on the cell one column and one row
    // further.
    EXPECT_EQ(CanvasPx(kX - 20 + 5, kY - 40 + 5), Blend(SlotCell(14, 240, 80), 0, alphas[step])) << step;
    EXPECT_EQ(CanvasPx(kX + 55, kY + 35), Blend(SlotCell(14, 280, 120), 0, alphas[step])) << step;
    // The picture ends at x 299, so 301 is empty. Had it slid by 30 it would reach 329 and cover
    // this pixel.
    EXPECT_EQ(CanvasPx(kX + 61, kY + 5), 0u) << "no slide: " << step;
  }
  // Kind 6: an 80 by 40 picture starting 20 pixels left of the cell.
  const int pieces[] = {0, 40, 120, 200, 200};
  // Starts at 1 because step 0 draws nothing, which the table above covers; the first entry of
  // pieces just keeps the index equal to the step.
  for (int step = 1; step <= 4; ++step) {
    ResetHeroWorld();
    PutTrap(6).firing = 1;
    gFloorState.trapAnimStep = step;
    DrawFloorObject(19, 22);
    // The picture starts at x 220, so 221 is inside its left edge and 219 is outside.
    EXPECT_EQ(At(kX - 19, kY + 10), Name(SlotCell(14, pieces[step], 200))) << step;
    EXPECT_EQ(At(kX - 21, kY + 10), "none") << step;
  }
}

TEST_F(TrapTest, MonsterTrapShowsItsMonsterSqueezed) {
  // For kind 77 the param field holds the kind of monster to show.
  PutTrap(77).param = 5;
  DrawFloorObject(19, 22);
  // An unsqueezed picture would be expected to fill more of the cell's height; here rows 3 and 36
  // stay empty and ink is found in the middle.
  EXPECT_EQ(At(kX + 20, kY + 3), "none");
  EXPECT_EQ(At(kX + 20, kY + 20), "monster:40,0");
  EXPECT_EQ(At(kX + 20, kY + 36), "none");
  // A parameter that is no monster kind draws nothing.
  for (int param : {0, 250, -3, 100000}) {
    // Besides 0, the values include a negative number, which would read in front of the image
    // table if it were used as an index unchecked.
    ResetHeroWorld();
    PutTrap(77).param = param;
    gFloorState.monsterImagesA[0] = gFloorState.monsterImagesA[5] = 0;
    DrawFloorObject(19, 22);
    EXPECT_EQ(At(kX + 20, kY + 20), "none") << param;
  }
}

TEST_F(TrapTest, HiddenTrapsShowOnlyWhileTrapsAreSeen) {
  PutTrap(1).revealed = 0;
  DrawFloorObject(19, 22);
  EXPECT_EQ(At(kX + 20, kY + 20), "none");
  // The trap record stays unrevealed; the hero's own flag is enough to make it visible.
  gHeroState.heroSeesTraps = 1;
  DrawFloorObject(19, 22);
  EXPECT_EQ(At(kX + 20, kY + 20), Icon(14, 0, 0));
  // With the walk slide after a step right, 30 pixels to the right.
  ResetHeroWorld();
  // The reset has emptied the world, so the trap must be placed again, this time revealed.
  PutTrap(1);
  gRenderState.stepSlidePx = 30;
  gHeroState.heroFacing = 6;
  DrawFloorObject(19, 22);
  // The slide moves the cell's left edge from 240 to 270, so 271 shows the trap and 269 doesn't.
  EXPECT_EQ(At(kX + 31, kY + 20), Icon(14, 0, 0));
  EXPECT_EQ(At(kX + 29, kY + 20), "none");
}

TEST_F(HeroDrawTest, FloorItemsShowWhenSeenOrLit) {
  auto put = [](int seen, int special) {
    ItemRecord& item = gFloorState.floorItems[7];
    item = ItemRecord{};
    item.kind = 1;
    item.x = 18;
    item.y = 21;
    item.seen = seen;
    item.special = special;
    gFloorState.floorItemGrid[GridIndex(18, 21)] = 7;
  };
  // Screen point of map cell (18, 21): two columns and five rows from the view's first cell, (16,
  // 16). DrawFloorItem takes the row first.
  const int x = 40 * 2, y = 40 * 5;
  put(0, 0);
  DrawFloorItem(21, 18);
  EXPECT_EQ(At(x + 20, y + 20), "none") << "unseen on a dark floor";
  // No reset is needed before this second draw, because the first one left the canvas untouched.
  gFloorState.floorLit = 1;
  DrawFloorItem(21, 18);
  EXPECT_EQ(At(x + 20, y + 20), Icon(9, 0, 0)) << "unseen on a lit floor";

  ResetHeroWorld();
  put(1, 0);
  DrawFloorItem(21, 18);
  EXPECT_EQ(At(x + 20, y + 20), Icon(9, 0, 0)) << "seen";

  // An egg twitches on ticks 9 and 11 while the egg sense is active.
  for (int tick : {8, 9, 11}) {
    ResetHeroWorld();
    put(1, 1);
    // The twitch needs both this ability and the item's special mark, which put sets through its
    // second argument.
    gItemState.abilityActive[368] = 1;
    gRenderState.tileAnimTick = static_cast<uint8_t>(tick);
    DrawFloorItem(21, 18);
    const bool moved = tick != 8;
    // Samples the item's first pixel column and the column just past its last. An item shifted to
    // the right leaves the first empty and covers the second.
    EXPECT_EQ(At(x, y + 20), moved ? "none" : Icon(9, 0, 0)) << tick;
    EXPECT_EQ(At(x + 40, y + 20), moved ? Icon(9, 0, 0) : "none") << tick;
  }
}

TEST_F(HeroDrawTest, StairsPictures) {
  const int x = 40 * 5, y = 40 * 2;  // map cell (21, 18)
  auto stairs = [&](int value) {
    gFloorState.stairsGrid[GridIndex(21, 18)] = static_cast<uint8_t>(value);
    // Takes the column first, unlike DrawFloorItem and DrawFloorObject.
    DrawStairsTile(21, 18);
    return CanvasPx(x + 20, y + 20);
  };
  EXPECT_EQ(stairs(1), scenetest::CellColour(30));
  ResetHeroWorld();
  EXPECT_EQ(stairs(2), scenetest::CellColour(41));
  ResetHeroWorld();
  gHeroState.area = 3;
  // Area and floor must match together: the same floor 99 in area 4 keeps the ordinary stairs, as
  // checked further down.
  gHeroState.floor = 99;
  EXPECT_EQ(Name(stairs(1)), "boss stairs") << "the last floor of area 3 takes tile set 0's stairs";
  ResetHeroWorld();
  gHeroState.area = 4;
  gHeroState.floor = 99;
  EXPECT_EQ(stairs(1), scenetest::CellColour(30)) << "area 4 has no boss floor";
  ResetHeroWorld();
  gFloorState.inHub = 1;
  EXPECT_EQ(stairs(1), 0u) << "no stairs are drawn on the hub";
}

// The two passes: everything on the floor first, then the figures row by row.
TEST_F(HeroDrawTest, PassesLayFiguresOverTheFloorAndLowerOverHigher) {
  // The tower on the cell below the hero stands over him.
  gHeroState.inTower = 1;
  gHeroState.towerX = 20;
  gHeroState.towerY = 21;
  DrawTileObjects();
  // The tower's picture is two cells tall, source rows 200 and 240. Its lower half stands on the
  // tower's own cell, so the upper half reaches over the hero's cell and covers him, since row 21
  // is drawn after row 20.
  EXPECT_EQ(At(180, 165), Icon(3, 800, 200)) << "the lower tower over the hero";
  EXPECT_EQ(At(180, 155), Icon(3, 0, 0)) << "the hero above its top";
  EXPECT_EQ(At(180, 230), Icon(3, 800, 240));

  // The tower above him stands under him; an item on his own cell lies under him.
  ResetHeroWorld();
  gHeroState.inTower = 1;
  gHeroState.towerX = 20;
  // Now the tower's row is drawn before the hero's, so his head, which sticks out above his cell,
  // must cover the tower's foot.
  gHeroState.towerY = 19;
  gFloorState.floorItems[3] = ItemRecord{};
  gFloorState.floorItems[3].kind = 1;
  gFloorState.floorItems[3].seen = 1;
  gFloorState.floorItemGrid[GridIndex(20, 20)] = 3;
  DrawTileObjects();
  EXPECT_EQ(At(180, 155), Icon(3, 0, 0)) << "the hero over the upper tower";
  EXPECT_EQ(At(180, 145), Icon(3, 800, 240));
  EXPECT_EQ(At(180, 170), Icon(3, 0, 0)) << "the hero over the item";
  // Row 195 still belongs to the hero's cell, which ends at 199, but his picture stops above it,
  // so the item shows through.
  EXPECT_EQ(At(180, 195), Icon(9, 0, 0)) << "the item below his picture";
}

TEST_F(HeroDrawTest, BlindHeroSeesOnlyStairsAndHimself) {
  gFloorState.stairsGrid[GridIndex(21, 20)] = 1;
  gFloorState.floorItems[3] = ItemRecord{};
  gFloorState.floorItems[3].kind = 1;
  gFloorState.floorItems[3].seen = 1;
  gFloorState.floorItemGrid[GridIndex(19, 20)] = 3;
  TrapRecord& t = gFloorState.traps[1];
  t = TrapRecord{};
  t.kind = 1;
  t.revealed = 1;
  // The grid alone puts this trap on its cell; the record's own x and y are left at their initial
  // values.
  gFloorState.trapGrid[GridIndex(20, 21)] = 1;
  gFloorState.trapCount = 1;
  MonsterRecord& m = gFloorState.monsters[2];
  m = MonsterRecord{};
  m.kind = 5;
  m.x = 20;
  m.y = 22;
  m.facing = 2;
  m.hp = 10;
  gFloorState.monsterGrid[GridIndex(20, 22)] = 2;
  gFloorState.monsterCount = 2;
  // Both image sets get the same picture, so the result doesn't depend on which of them the
  // drawing picks.
  gFloorState.monsterImagesB[5] = gFloorState.monsterImagesA[5];

  auto monsterShows = [] {
    // Searches an area instead of testing one pixel, so the check doesn't depend on the monster's
    // pose or exact offset.
    for (int y = 230; y < 280; ++y)
      for (int x = 160; x < 200; ++x)
        if (At(x, y).rfind("monster:", 0) == 0) return true;
    return false;
  };
  // First a draw with sight, to prove that every object is placed properly; without it the "none"
  // checks below could pass for the wrong reason.
  DrawTileObjects();
  EXPECT_EQ(CanvasPx(220, 180), scenetest::CellColour(30)) << "stairs";
  EXPECT_EQ(At(140, 180), Icon(9, 0, 0)) << "item";
  EXPECT_EQ(At(180, 220), Icon(14, 0, 0)) << "trap";
  EXPECT_TRUE(monsterShows());
  EXPECT_EQ(At(180, 170), Icon(3, 0, 0)) << "hero";

  for (int sensing = 0; sensing <= 1; ++sensing) {
    // Blackens the canvas by hand because ResetHeroWorld would also remove the objects placed
    // above.
    DrawBox(0, 0, 340, 340, 0, 1);
    // One flag is set per round, first heroBlind and then heroBlindSensing, so each must hide the
    // objects without the other.
    gHeroState.heroBlind = sensing == 0 ? 1 : 0;
    gHeroState.heroBlindSensing = static_cast<uint8_t>(sensing);
    DrawTileObjects();
    EXPECT_EQ(CanvasPx(220, 180), scenetest::CellColour(30)) << "stairs";
    EXPECT_EQ(At(140, 180), "none") << "item";
    EXPECT_EQ(At(180, 220), "none") << "trap";
    EXPECT_FALSE(monsterShows());
    EXPECT_EQ(At(180, 170), Icon(3, 0, 0)) << "hero";
  }
}

// Near the grid's edge the view reaches past it: nothing there is read or drawn.
TEST_F(HeroDrawTest, ViewAtTheGridCornerReadsNothingOutside) {
  // From (1, 0) the view reaches back to column -3 and row -4.
  gHeroState.heroX = 1;
  gHeroState.heroY = 0;
  gFloorState.stairsGrid[GridIndex(0, 1)] = 1;
  // Rows are 64 cells long in the index, so column -1 of row 1 gives 64 - 1 = 63, a valid index
  // that belongs to row 0. A check on the index alone would not catch it; the column has to be
  // checked.
  gFloorState.stairsGrid[GridIndex(63, 0)] = 1;  // column -1 of row 1 would wrap onto it
  DrawTileObjects();
  // Cell (0, 1) is drawn at x (0 - 1 + 4) * 40 = 120 and y (1 - 0 + 4) * 40 = 200. Column -1 would
  // start at x 80, which the next check samples.
  EXPECT_EQ(CanvasPx(140, 220), scenetest::CellColour(30));
  EXPECT_EQ(CanvasPx(100, 220), 0u);
}

}  // namespace
}  // namespace herotest
