// The puzzle mode in the real window, driven by key presses through the
// title and play loops as the program runs them: the main menu opens the
// puzzle page listing the three sample puzzles and a damaged file; the
// damaged one is refused with its line and the page stays; the first sample
// starts with its title card; the hero walks onto the money, fights the
// monsters of the middle room on his way and takes the stairs back to the
// title. Read-backs are written to the build tree's test_output/xvfb as
// "puzzle_<n>_<what>.png".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "puzzle/puzzle_state.h"
#include "puzzle_writer/puzzle_writer.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

std::vector<uint8_t> SampleFile(const char* stem) {
  const std::string path = std::string(GARNEO_TEST_DATA) + "/../tools/puzzles/" + stem + ".txt";
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  puzzle_writer::PuzzleSource source;
  std::string error;
  EXPECT_TRUE(puzzle_writer::ParsePuzzleText(text, &source, &error)) << path << ": " << error;
  return puzzle_writer::PuzzleFileBytes(source);
}

class PuzzleWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gFrameState.frameWaitMs = 1;  // as fast as the window takes them
    std::filesystem::create_directory(U8(u8"問題"));
    const std::vector<uint8_t> first = SampleFile("first_steps");
    Write(U8(u8"問題/1 はじめの一歩.pzl"), first);
    Write(U8(u8"問題/2 水辺の見張り.pzl"), SampleFile("waterside"));
    Write(U8(u8"問題/3 三つの部屋.pzl"), SampleFile("three_rooms"));
    Write(U8(u8"問題/壊れた問題.pzl"), std::vector<uint8_t>(first.begin(), first.begin() + 3000));
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePumpHook(hook_);
    std::error_code ec;
    std::filesystem::remove_all(U8(u8"問題"), ec);
    std::free(gPuzzleState.puzzleNames);
    gPuzzleState.puzzleNames = nullptr;
    gPuzzleState.puzzleCount = 0;
    xvfb::StandInWindow::TearDown();
  }

  static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  // One pass of the program's main loops.
  static void Frame() { xvfb::ProgramFrame(); }
  // Presses a key and lets the given frames pass.
  static void Key(SDL_Scancode code, int frames = 4) {
    xvfb::PressKey(code);
    for (int i = 0; i < frames; ++i) ASSERT_NO_FATAL_FAILURE(Frame());
  }

  void Capture(const std::string& name) const { xvfb::WriteWindowShot(OutPath(name)); }

  int hook_ = 0;
};

// The live monster next to the hero (8 neighbours), 0 when none.
int AdjacentMonster(int* dx, int* dy) {
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 0 || m.hp < 1) continue;
    const int ddx = m.x - gHeroState.heroX, ddy = m.y - gHeroState.heroY;
    if (ddx >= -1 && ddx <= 1 && ddy >= -1 && ddy <= 1 && (ddx != 0 || ddy != 0)) {
      *dx = ddx;
      *dy = ddy;
      return s;
    }
  }
  return 0;
}

SDL_Scancode DirectionKey(int dx, int dy) {
  if (dx < 0 && dy < 0) return SDL_SCANCODE_HOME;
  if (dx > 0 && dy < 0) return SDL_SCANCODE_PAGEUP;
  if (dx < 0 && dy > 0) return SDL_SCANCODE_END;
  if (dx > 0 && dy > 0) return SDL_SCANCODE_PAGEDOWN;
  if (dx < 0) return SDL_SCANCODE_LEFT;
  if (dx > 0) return SDL_SCANCODE_RIGHT;
  return dy < 0 ? SDL_SCANCODE_UP : SDL_SCANCODE_DOWN;
}

int FacingOf(int dx, int dy) {
  static constexpr int kFacing[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  return kFacing[dy + 1][dx + 1];
}

TEST_F(PuzzleWindow, ThePuzzlePageRefusesADamagedFileAndASampleIsPlayedBackToTheTitle) {
  KitSeedRand(52);
  gRunState.titleActive = 1;
  gShellState.titleState = 9;  // the main menu, as after the start-up screens
  gShellState.titleMenuCursor = 0;
  gRunState.programState = kStateOpenSlot;
  xvfb::FocusWindow();
  // Waits for the confirm key end at once; the stairs are taken when asked.
  bool stairsSeen = false;
  int pumps = 0;
  hook_ = KitAddPumpHook([this, &pumps, &stairsSeen]() {
    ++pumps;
    if (gFrameState.waitKeyMark == 1 && pumps % 2 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
    if (gMenuState.stairsPromptOpen == 1 && pumps % 2 == 0) {
      if (!stairsSeen) Capture("puzzle_6_stairs.png");
      stairsSeen = true;
      xvfb::PressKey(SDL_SCANCODE_Z);
    }
  });
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Frame());

  // The main menu's third entry: the puzzle page with the four files.
  ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN));
  ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN));
  ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z));
  ASSERT_EQ(gShellState.titleState, 13);
  ASSERT_EQ(gPuzzleState.puzzleCount, 4);
  EXPECT_STREQ(gPuzzleState.puzzleNames, "1 はじめの一歩");
  EXPECT_STREQ(gPuzzleState.puzzleNames + 3 * kPuzzleNameBytes, "壊れた問題");
  Capture("puzzle_1_page.png");
  {
    // The page number "1" (170, 312) stands in a gap of the list window's
    // bottom line (row 322) instead of on it.
    int w = 0, h = 0;
    const std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
    ASSERT_EQ(w, 340);
    ASSERT_EQ(h, 340);
    const auto lineAt = [&](int x) { return px[static_cast<size_t>(322) * w + x] == 0xFFFFFFu; };
    EXPECT_TRUE(lineAt(100));
    EXPECT_TRUE(lineAt(250));
    for (int x : {167, 168, 169, 178, 179, 180, 181}) EXPECT_FALSE(lineAt(x)) << x;
  }

  // The damaged file: refused with its line; the page stays.
  for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN));
  ASSERT_EQ(gPuzzleState.puzzleRow, 4);
  ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z));
  EXPECT_EQ(gRunState.titleActive, 1);
  EXPECT_EQ(gShellState.titleState, 13);
  EXPECT_NE(gPuzzleState.puzzleRefusal[0], '\0');
  Capture("puzzle_2_refused.png");

  // The first sample: its floor under the title card.
  ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN, 2));
  EXPECT_EQ(gPuzzleState.puzzleRefusal[0], '\0');
  ASSERT_EQ(gPuzzleState.puzzleRow, 1);
  xvfb::PressKey(SDL_SCANCODE_Z);
  for (int i = 0; i < 3 && gRunState.titleActive == 1; ++i) ASSERT_NO_FATAL_FAILURE(Frame());
  ASSERT_EQ(gRunState.titleActive, 0);
  ASSERT_EQ(gHeroState.area, 99);
  // Past the card's fade-in, before it goes.
  for (int i = 0; i < 8; ++i) ASSERT_NO_FATAL_FAILURE(Frame());
  EXPECT_EQ(gRenderState.titleCardVisible, 1);
  Capture("puzzle_3_start.png");

  // The walk: onto the money, out by the right exit, through the middle
  // room (fighting what stands next to the hero), down to the stairs.
  struct Cell {
    int x, y;
  };
  const Cell route[] = {{9, 10}, {9, 8}, {9, 10}, {33, 10}, {42, 10}, {42, 30}, {46, 30}};
  size_t next = 0;
  bool onMoney = false, fought = false;
  for (int frame = 0; frame < 4000 && gRunState.programState == kStatePlay && gRunState.titleActive == 0; ++frame) {
    if (frame % 2 == 0) {
      int dx = 0, dy = 0;
      if (AdjacentMonster(&dx, &dy) != 0) {
        if (!fought) Capture("puzzle_5_monster.png");
        fought = true;
        xvfb::PressKey(gHeroState.heroFacing == FacingOf(dx, dy) ? SDL_SCANCODE_Z : DirectionKey(dx, dy));
      } else if (next < std::size(route)) {
        const Cell& c = route[next];
        if (gHeroState.heroX == c.x && gHeroState.heroY == c.y) {
          ++next;
        } else {
          xvfb::PressKey(gHeroState.heroX != c.x ? DirectionKey(c.x - gHeroState.heroX, 0) : DirectionKey(0, c.y - gHeroState.heroY));
        }
      }
    }
    ASSERT_NO_FATAL_FAILURE(Frame());
    if (!onMoney && gHeroState.heroX == 9 && gHeroState.heroY == 8) {
      onMoney = true;
      Capture("puzzle_4_on_money.png");
    }
  }
  EXPECT_TRUE(onMoney);
  EXPECT_TRUE(fought);
  EXPECT_TRUE(stairsSeen) << "the hero ended on (" << int(gHeroState.heroX) << ", " << int(gHeroState.heroY) << ") with " << gHeroState.heroHp
                          << " HP";
  // Back on the title's puzzle page, the list still there.
  ASSERT_EQ(gRunState.programState, kStateLeavePlay);
  for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(Frame());
  ASSERT_EQ(gRunState.titleActive, 1);
  EXPECT_EQ(gShellState.titleState, 13);
  EXPECT_EQ(gFloorState.dungeonFinished, 0);
  EXPECT_EQ(gPuzzleState.puzzleCount, 4);
  Capture("puzzle_7_title.png");
}

}  // namespace
