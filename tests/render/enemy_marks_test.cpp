// The marks over a monster on cell-ID sheets: which mark cells are drawn in
// which order and blend, the aura, and where the level and fuse numbers are
// written in which colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "render/enemy_fixture.h"
#include "render/enemy_marks.h"
#include "stage/render_state.h"

namespace {

// Draws the status marks of monster slot 5 with the cell point fixed at (100, 120) and checks the
// canvas pixels. A test resets the record through Subject, sets the fields it cares about, calls
// Draw and compares one probe pixel, a cell id or a whole pixel set. The object clock, the hero's
// area and the blend mode are global and carry over from one loop pass to the next, so a test sets
// what it depends on before Draw and turns a fade off again afterwards.
constexpr int kX = 100;
constexpr int kY = 120;

class EnemyMarksTest : public EnemyDrawTest {
 protected:
  // Wipes the whole record, so nothing set by the previous case leaks into this one. Level 1
  // writes no number, which lets a case without a mark demand an entirely black canvas.
  MonsterRecord& Subject(int kind) {
    MonsterRecord& m = gFloorState.monsters[5];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.level = 1;
    return m;
  }
  void Draw() { DrawEnemyStatusMarks(kX, kY, 5); }
  // The character-sheet cell showing at the mark's left half.
  CellId Mark() { return CellAt(kX + 5, kY + 20); }
};

using PixelSet = std::vector<std::pair<int, int>>;

// Takes the pixels by value: the caller shifts the same glyphs four times, and each shift has to
// start from the unmoved set.
PixelSet Shifted(PixelSet pixels, int dx, int dy) {
  for (auto& p : pixels) {
    p.first += dx;
    p.second += dy;
  }
  std::sort(pixels.begin(), pixels.end());
  return pixels;
}

// Vector equality depends on order, so both sides of a comparison go through here to be compared
// by content; duplicates still count.
PixelSet Sorted(PixelSet pixels) {
  std::sort(pixels.begin(), pixels.end());
  return pixels;
}

struct MarkCase {
  const char* what;
  int kind;
  // A plain function pointer, so the lambdas in the table can capture nothing; they reach the
  // record through the argument.
  void (*set)(MonsterRecord&);
  CellId cell;  // {} for no mark
};

TEST_F(EnemyMarksTest, EachConditionShowsItsMarkUnlessTheKindIsLeftOut) {
  // Object clock at phase 2: the second cell of the three-cell marks.
  const MarkCase cases[] = {
      {"companion badge", 17, [](MonsterRecord& m) { m.flags = 0x10; }, {kSheetCharacter, 20, 17}},
      {"no badge for other kinds", 5, [](MonsterRecord& m) { m.flags = 0x10; }, {}},
      {"rooted", 5, [](MonsterRecord& m) { m.rooted = 1; }, {kSheetCharacter, 4, 8}},
      {"rooted kind left out", 147, [](MonsterRecord& m) { m.rooted = 1; }, {}},
      {"rooted friendly", 5, [](MonsterRecord& m) { m.rooted = 1; m.flags = 0x08; }, {}},
      {"rooted friendly kind 33", 33, [](MonsterRecord& m) { m.rooted = 1; m.flags = 0x08; }, {kSheetCharacter, 4, 8}},
      {"confused", 5, [](MonsterRecord& m) { m.confusedTurns = 1; }, {kSheetCharacter, 7, 8}},
      {"confused kind 75 left out", 75, [](MonsterRecord& m) { m.confusedTurns = 1; }, {}},
      {"berserk", 5, [](MonsterRecord& m) { m.berserkTurns = 4; }, {kSheetCharacter, 27, 9}},
      {"attached", 5, [](MonsterRecord& m) { m.attached = 1; }, {kSheetCharacter, 17, 7}},
      {"attached 2 is no mark", 5, [](MonsterRecord& m) { m.attached = 2; }, {}},
      {"order 1", 5, [](MonsterRecord& m) { m.order = 1; }, {kSheetCharacter, 23, 12}},
      {"order 2", 5, [](MonsterRecord& m) { m.order = 2; }, {kSheetCharacter, 23, 13}},
      {"blinded kind 118 left out", 118, [](MonsterRecord& m) { m.blindTurns = 3; }, {}},
      {"stun 99 shows nothing", 5, [](MonsterRecord& m) { m.stunTurns = 99; }, {}},
      {"stunned kind 50 left out", 50, [](MonsterRecord& m) { m.stunTurns = 2; }, {}},
  };
  // Rooted starts at column 3 and confused at column 6, so phase 2 gives 3 + 2 / 2 = 4 and 6 + 2 /
  // 2 = 7. Phase 0 would not do here, because the berserk mark is hidden then.
  gRenderState.objectAnimPhase = 2;
  for (const MarkCase& c : cases) {
    ClearCanvas();
    c.set(Subject(c.kind));
    Draw();
    EXPECT_EQ(Mark(), c.cell) << c.what;
    // The probe reads a single pixel; the count also catches a mark that was drawn somewhere else.
    if (c.cell == CellId{}) {
      EXPECT_EQ(CountNonBlack(), 0) << c.what;
    }
  }
}

TEST_F(EnemyMarksTest, BlindAndStunMarksSetTheirOwnAlphaThenNone) {
  struct Case {
    void (*set)(MonsterRecord&);
    CellId cell;
    int alpha;
  } const cases[] = {
      {[](MonsterRecord& m) { m.blindTurns = 1; }, {kSheetCharacter, 24, 8}, 100},
      {[](MonsterRecord& m) { m.stunTurns = 4; }, {kSheetCharacter, 1, 9}, 170},
  };
  for (const Case& c : cases) {
    ClearCanvas();
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 30);  // the caller's fade does not apply
    c.set(Subject(5));
    Draw();
    EXPECT_EQ(Pixel(kX + 5, kY + 20), OverBlack(CellColour(c.cell.sheet, c.cell.cx, c.cell.cy), c.alpha));
    // The caller's alpha 30 is not put back after these marks, so whatever is drawn next has to
    // set its own blend.
    EXPECT_EQ(KitState().blendMode, DX_BLENDMODE_NOBLEND);
  }
}

TEST_F(EnemyMarksTest, ThreeCellMarksFollowTheObjectClockAndUseTheCallersBlend) {
  for (int phase = 0; phase < 6; ++phase) {
    ClearCanvas();
    gRenderState.objectAnimPhase = phase;
    Subject(5).confusedTurns = 2;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 90);
    Draw();
    // Phases 0 to 5 give columns 6, 6, 7, 7, 8, 8. Alpha 90 shows that this mark, unlike blind and
    // stun, keeps the fade it was called with.
    EXPECT_EQ(Pixel(kX + 5, kY + 20), OverBlack(CellColour(kSheetCharacter, 6 + phase / 2, 8), 90)) << phase;
  }
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

TEST_F(EnemyMarksTest, RootedIsDrawnUnderConfused) {
  // At half alpha both show: confused over rooted over black.
  gRenderState.objectAnimPhase = 0;
  MonsterRecord& m = Subject(5);
  m.rooted = 1;
  m.confusedTurns = 1;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  Draw();
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  // Builds the expected pixel in drawing order: rooted over black first, then confused over that
  // result. With the order swapped the two colours would carry different weights and the
  // comparison would fail.
  const uint32_t rooted = OverBlack(CellColour(kSheetCharacter, 3, 8), 128);
  EXPECT_EQ(Pixel(kX + 5, kY + 20), Over(CellColour(kSheetCharacter, 6, 8), rooted, 128));
}

TEST_F(EnemyMarksTest, BerserkMarkBlinksAtPhasesZeroAndThree) {
  // The two dark phases do not use up a cell: phases 1 and 2 show columns 26 and 27, and phases 4
  // and 5 go on with 28 and 29.
  const CellId want[6] = {{}, {kSheetCharacter, 26, 9}, {kSheetCharacter, 27, 9},
                          {}, {kSheetCharacter, 28, 9}, {kSheetCharacter, 29, 9}};
  for (int phase = 0; phase < 6; ++phase) {
    ClearCanvas();
    gRenderState.objectAnimPhase = phase;
    Subject(5).berserkTurns = 1;
    Draw();
    EXPECT_EQ(Mark(), want[phase]) << phase;
  }
}

TEST_F(EnemyMarksTest, AuraOfDungeonFiveTurnsWithTheWalkPhaseAndNeedsNoStun) {
  gHeroState.area = 5;
  for (int phase = 0; phase < 12; ++phase) {
    ClearCanvas();
    MonsterRecord& m = Subject(5);
    m.exp = 1000;
    m.walkPhase = static_cast<uint8_t>(phase);
    Draw();
    // Three walk phases share a cell, so phase 7 shows column 7 / 3 = 2. The cell is 64 pixels
    // wide over a 40-pixel map cell, and (64 - 40) / 2 = 12 is the shift to the left that centres
    // it.
    EXPECT_EQ(FindColour(OverBlack(CellColour(kSheetEffects, phase / 3, 16), 150)), (Pt{kX - 12, kY - 22}))
        << phase;
    EXPECT_EQ(KitState().blendMode, DX_BLENDMODE_NOBLEND);
  }
  // Each row breaks one condition: the wrong area, one point below the limit of 1000, and two stun
  // values. Stun 99 shows no mark of its own but still stops the aura.
  struct Case {
    int area, exp, stun;
  } const none[] = {{4, 5000, 0}, {5, 999, 0}, {5, 1000, 99}, {5, 1000, 2}};
  for (const Case& c : none) {
    ClearCanvas();
    gHeroState.area = c.area;
    MonsterRecord& m = Subject(5);
    m.exp = c.exp;
    m.stunTurns = static_cast<uint8_t>(c.stun);
    Draw();
    int n = 0;
    // Sums the aura's four cells instead of asking for a black canvas, because stun 2 draws its
    // own mark.
    for (int cx = 0; cx < 4; ++cx) {
      int k = 0;
      FindColour(OverBlack(CellColour(kSheetEffects, cx, 16), 150), &k);
      n += k;
    }
    EXPECT_EQ(n, 0) << c.area << "/" << c.exp << "/" << c.stun;
  }
}

TEST_F(EnemyMarksTest, LevelIsWrittenWhiteOnANearBlackOutlineByItsDigits) {
  // Each further digit starts the text 10 pixels more to the left: 9 at 30, 10 at 20, 100 at 10.
  // Levels 0 and 1 write nothing.
  struct Case {
    int level;
    int dx;  // text point x - cell x; none when < 0
  } const cases[] = {{0, -1}, {1, -1}, {2, 30}, {9, 30}, {10, 20}, {99, 20}, {100, 10}, {250, 10}};
  // The outline is one step off pure black, so it can be told from the cleared canvas.
  const uint32_t white = 0xFFFFFFFFu, nearBlack = 0xFF010101u;
  for (const Case& c : cases) {
    ClearCanvas();
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 40);  // the level sets blend none itself
    Subject(5).level = c.level;
    Draw();
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    if (c.dx < 0) {
      EXPECT_EQ(CountNonBlack(), 0) << c.level;
      continue;
    }
    const PixelSet glyphs = TextPixels(c.level, kX + c.dx, kY + 24);
    EXPECT_EQ(Sorted(CanvasPixelsOf(white)), Sorted(glyphs)) << c.level;
    // The outline: the glyphs moved one pixel each way, under the white.
    std::set<std::pair<int, int>> outline;
    for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      for (auto p : Shifted(glyphs, dx, dy)) outline.insert(p);
    // White is drawn last, so an outline pixel that falls on a neighbouring glyph pixel ends up
    // white and must not be expected in the outline colour.
    for (auto p : glyphs) outline.erase(p);
    EXPECT_EQ(Sorted(CanvasPixelsOf(nearBlack)), PixelSet(outline.begin(), outline.end())) << c.level;
  }
  // Kind 50 shows no level.
  ClearCanvas();
  Subject(50).level = 5;
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);
}

TEST_F(EnemyMarksTest, FuseCountsDownInRedOrInBlueAboveOneHundred) {
  struct Case {
    // 1 to 99 is shown as it is in red, 101 to 127 in blue less 100, so 127 reads 27. 100 itself
    // shows nothing. The byte 200 reads as -56 when signed and shows nothing either.
    int fuse;
    int shown;  // none when < 0
    uint32_t colour;
    // The text starts at 16 except for a shown value of exactly 10, which starts at 11; 99 and 27
    // have two digits too and stay at 16.
    int dx;
  } const cases[] = {
      {9, 9, 0xFFFF0000u, 16},   {10, 10, 0xFFFF0000u, 11}, {1, 1, 0xFFFF0000u, 16}, {99, 99, 0xFFFF0000u, 16},
      {100, -1, 0, 0},           {101, 1, 0xFF0000FFu, 16}, {104, 4, 0xFF0000FFu, 16},
      {110, 10, 0xFF0000FFu, 11}, {127, 27, 0xFF0000FFu, 16}, {0, -1, 0, 0},
      {200, -1, 0, 0},  // a negative signed byte
  };
  for (const Case& c : cases) {
    ClearCanvas();
    Subject(5).fuseTurns = static_cast<uint8_t>(c.fuse);
    Draw();
    if (c.shown < 0) {
      EXPECT_EQ(CountNonBlack(), 0) << c.fuse;
      continue;
    }
    const PixelSet glyphs = TextPixels(c.shown, kX + c.dx, kY - 10);
    EXPECT_EQ(Sorted(CanvasPixelsOf(c.colour)), Sorted(glyphs)) << c.fuse;
    std::set<std::pair<int, int>> outline;
    for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      for (auto p : Shifted(glyphs, dx, dy)) outline.insert(p);
    for (auto p : glyphs) outline.erase(p);
    // Here the outline is white around a coloured number, the reverse of the level's dark outline
    // around white.
    EXPECT_EQ(Sorted(CanvasPixelsOf(0xFFFFFFFFu)), PixelSet(outline.begin(), outline.end())) << c.fuse;
  }
}

TEST_F(EnemyMarksTest, KindOneNinetyTwoShowsNothingAtAll) {
  gHeroState.area = 5;
  // At phase 1 the berserk mark of another kind would be visible, so its absence here is due to
  // the kind and not to the blink.
  gRenderState.objectAnimPhase = 1;
  MonsterRecord& m = Subject(192);
  m.rooted = m.confusedTurns = m.berserkTurns = m.attached = m.order = 1;
  m.blindTurns = m.stunTurns = 2;
  m.level = 9;
  m.fuseTurns = 5;
  m.exp = 5000;
  Draw();
  EXPECT_EQ(CountNonBlack(), 0);
}

}  // namespace
