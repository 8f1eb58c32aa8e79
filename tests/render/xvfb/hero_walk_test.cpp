// The hero walking round a room in the real window, drawn from the stand-in
// data set as start-up loads it: gold, a DISC, food, a container and a book
// on the floor, three revealed traps and the stairs. After each leg of the
// walk the read-back (written as "hero_walk_<leg>.png" in the build tree's
// test_output/xvfb, with "hero_walk_slide.png" taken half-way through a
// step) must show the frame as drawn, the hero's walk cell for his facing
// and tick, and every item, trap and stairs picture near him.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::ScreenPixel;

class HeroWalkWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    gHeroState.heroLevel = 3;
    gHeroState.heroHp = 28;
    gHeroState.heroMaxHp = 30;
    // No message window: an earlier test of this program (the fight) may
    // have left its last lines up, and they would cover the lower cells.
    gFrameState.messageVisible = 0;
    gFrameState.messageAge = 0;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  }

  // One frame of play as the play loop runs it.
  static void Frame() {
    ProcessMessage();
    SetDrawScreen(gResourceState.canvas);
    ClearDrawScreen();
    PresentFrame();
  }

  // Checks that the window shows the frame just drawn and writes it out.
  void CheckWindow(const std::string& name) { xvfb::ExpectWindowShowsCanvas(OutPath(name)); }

  // The pixels of a 40 by 40 picture (sheet cell (sx, sy)) that are not the
  // transparent colour, compared with the canvas at (x, y); the hero's
  // rectangle is skipped unless `hero`. Returns the number that differ.
  static int Mismatches(int sheet, int sx, int sy, int x, int y, bool hero = false) {
    int bad = 0;
    int seen = 0;
    for (int dy = 0; dy < 40; ++dy) {
      for (int dx = 0; dx < 40; ++dx) {
        const uint32_t want = ScreenPixel(sheet, sx + dx, sy + dy);
        if (want == 0) continue;
        const int cx = x + dx, cy = y + dy;
        const bool inHero = cx >= 160 && cx < 200 && cy >= 150 && cy < 190;
        if (inHero != hero || cx < 0 || cy < 0 || cx >= 340 || cy >= 340) continue;
        ++seen;
        bad += ScreenPixel(gResourceState.canvas, cx, cy) != want;
      }
    }
    return seen == 0 ? -1 : bad;
  }
};

struct Thing {
  int x, y, kind;
};

TEST_F(HeroWalkWindow, HeroWalksRoundARoomWithItemsTrapsAndStairs) {
  ClearFloorState();
  for (int y = 14; y <= 24; ++y)
    for (int x = 14; x <= 26; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  for (int i = 0; i < kGridCells; ++i) gFloorState.tileVariantGrid[i] = static_cast<uint8_t>(i * 7 % 10);
  const Thing items[] = {{20, 18, 1}, {21, 20, 100}, {17, 21, 600}, {16, 19, 805}, {22, 16, 901}};
  int n = 0;
  for (const Thing& t : items) {
    ItemRecord& it = gFloorState.floorItems[++n];
    it = ItemRecord{};
    it.kind = t.kind;
    it.x = t.x;
    it.y = t.y;
    it.seen = 1;
    gFloorState.floorItemGrid[GridIndex(t.x, t.y)] = n;
  }
  gFloorState.floorItemCount = n;
  const Thing traps[] = {{20, 21, 1}, {18, 16, 10}, {23, 21, 84}};
  n = 0;
  for (const Thing& t : traps) {
    TrapRecord& tr = gFloorState.traps[++n];
    tr = TrapRecord{};
    tr.kind = t.kind;
    tr.x = t.x;
    tr.y = t.y;
    tr.revealed = 1;
    gFloorState.trapGrid[GridIndex(t.x, t.y)] = n;
  }
  gFloorState.trapCount = n;
  gFloorState.stairsGrid[GridIndex(24, 18)] = 1;
  gHeroState.area = 2;
  gHeroState.floor = 6;
  gFloorState.floorLit = 1;
  gFloorState.inHub = 0;
  gFloorState.tileset = 4;
  ComposeTilesetImages();
  gHeroState.heroX = 18;
  gHeroState.heroY = 18;
  gHeroState.heroRoom = 1;
  gHeroState.heroFacing = 2;
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;

  struct Leg {
    int facing, steps;
  };
  const Leg legs[] = {{6, 4}, {2, 3}, {4, 4}, {8, 3}};
  int leg = 0;
  for (const Leg& l : legs) {
    ++leg;
    for (int s = 0; s < l.steps; ++s) {
      // A step: the hero's cell moves at once, the picture slides after it.
      gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
      int dx = 0, dy = 0;
      FacingOffset(l.facing, 1, &dx, &dy);
      gHeroState.heroX = static_cast<uint8_t>(gHeroState.heroX + dx);
      gHeroState.heroY = static_cast<uint8_t>(gHeroState.heroY + dy);
      gHeroState.heroFacing = static_cast<uint8_t>(l.facing);
      gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
      gHeroState.heroStayed = 0;
      for (gHeroState.stepScroll = 3; gHeroState.stepScroll >= 0; --gHeroState.stepScroll) {
        Frame();
        if (leg == 1 && s == 1 && gHeroState.stepScroll == 2) CheckWindow("hero_walk_slide.png");
      }
      gHeroState.stepScroll = 0;
    }
    // At rest after the leg.
    const int tick = gRenderState.heroAnimTick;
    Frame();
    CheckWindow("hero_walk_" + std::to_string(leg) + ".png");

    static constexpr int kCell[12] = {0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 1, 1};
    const int block = gRunState.facingToSpriteRow[gHeroState.heroFacing];
    EXPECT_EQ(Mismatches(gResourceState.images[3], 120 * block + 40 * kCell[tick], 0, 160, 150, true), 0) << "the hero, leg " << leg;
    auto onScreen = [](int x, int y, int* sx, int* sy) {
      *sx = 40 * (x - gHeroState.heroX + 4);
      *sy = 40 * (y - gHeroState.heroY + 4);
      return x >= gHeroState.heroX - 3 && x <= gHeroState.heroX + 3 && y >= gHeroState.heroY - 3 && y <= gHeroState.heroY + 3;
    };
    int shown = 0;
    for (const Thing& t : items) {
      int sx = 0, sy = 0;
      ItemIconCell icon{};
      if (!onScreen(t.x, t.y, &sx, &sy) || !FindItemIcon(t.kind, &icon)) continue;
      const int bad = Mismatches(gResourceState.images[icon.slot], icon.x, icon.y, sx, sy);
      if (bad >= 0) ++shown;
      EXPECT_LE(bad, 0) << "item " << t.kind << ", leg " << leg;
    }
    EXPECT_GE(shown, 2) << "leg " << leg;
    for (const Thing& t : traps) {
      int sx = 0, sy = 0;
      if (!onScreen(t.x, t.y, &sx, &sy)) continue;
      const int cellX = t.kind == 84 ? 600 : 0;
      const int cellY = t.kind == 1 ? 0 : t.kind == 10 ? 280 : 0;
      EXPECT_LE(Mismatches(gResourceState.images[14], cellX, cellY, sx, sy), 0) << "trap " << t.kind << ", leg " << leg;
    }
    int sx = 0, sy = 0;
    if (onScreen(24, 18, &sx, &sy)) {
      EXPECT_LE(Mismatches(gResourceState.mapTileImages[kTilesPerSet * gFloorState.tileset + 30], 0, 0, sx, sy), 0) << "stairs, leg " << leg;
    }
  }
  EXPECT_EQ(gHeroState.heroX, 18);
  EXPECT_EQ(gHeroState.heroY, 18);
}

}  // namespace
