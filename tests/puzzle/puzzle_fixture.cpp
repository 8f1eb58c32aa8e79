/*
 * Gives each puzzle test a world and a folder of its own. SetUp makes a temporary directory and
 * changes into it, so the relative path 問題 leads there, then clears the slot state, fills the kind
 * tables, starts the kit and puts the program on the title's puzzle page; TearDown undoes this. A
 * test writes its puzzles, scripts the random draws, starts an entry and then asks whether the
 * draws were used up, in that order, since the start itself takes them.
 */
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/traps.h"
#include "kit/kit.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {
}  // namespace

void PuzzleTest::SetUp() {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldDir_ = cwd;
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char tmpl[] = "/tmp/garneo_puzzle_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  std::filesystem::create_directory(u8"問題");

  ClearSlotState();
  InitItemKindTable();
  InitMonsterKinds();
  InitTrapKindTable();
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  KitEnd();
  ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
  ASSERT_EQ(KitInit(), 0);
  gResourceState.canvas = MakeScreen(340, 340, 0);
  // On the title's puzzle page.
  gRunState.titleActive = 1;
  gRunState.programState = kStateLeavePlay;
  gPuzzleState.puzzlePage = 1;
  gPuzzleState.puzzleRow = 1;
}

void PuzzleTest::TearDown() {
  std::free(gPuzzleState.puzzleNames);
  gPuzzleState.puzzleNames = nullptr;
  gPuzzleState.puzzleCount = 0;
  gPuzzleState.puzzleFilePaths.clear();
  gPuzzleState.puzzleRefusal[0] = '\0';
  gRunState.programState = kStateOpenSlot;
  KitEnd();
  // The tests share one process, so the old directory is restored before this one is deleted;
  // otherwise the next SetUp would ask for a working directory that no longer exists.
  ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

PuzzleSource PuzzleTest::WallSource() {
  PuzzleSource s;
  s.title = "test";
  for (int y = 0; y < kPuzzleRows; ++y) {
    s.layer1[y] = std::string(kPuzzleCols, '#');
    s.layer2[y] = std::string(kPuzzleCols, '#');
  }
  return s;
}

PuzzleSource PuzzleTest::SmallSource() {
  PuzzleSource s = WallSource();
  for (int y = 6; y <= 9; ++y) Put(s, 1, 6, y, "11111");
  Put(s, 2, 7, 7, "@");
  s.numbers[0] = 1;
  return s;
}

void PuzzleTest::Put(PuzzleSource& source, int layer, int x, int y, const std::string& text) {
  std::string& row = layer == 1 ? source.layer1[y] : source.layer2[y];
  // Replaces as many characters as it writes, so the row keeps its length while the text ends
  // within it.
  row.replace(static_cast<size_t>(x), text.size(), text);
}

void PuzzleTest::WritePuzzle(const std::string& name, const std::vector<uint8_t>& bytes) const {
  std::ofstream f(std::filesystem::path(u8"問題") / std::filesystem::path(name), std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void PuzzleTest::StartEntry(int index) {
  ListPuzzleFiles();
  gPuzzleState.puzzlePage = index / kPuzzleRowsPerPage + 1;
  gPuzzleState.puzzleRow = index % kPuzzleRowsPerPage + 1;
  StartPuzzle();
}

void PuzzleTest::ScriptStartDraws(int traps, int monsters) {
  std::vector<KitDraw> draws(static_cast<size_t>(traps), KitDraw{0, 25});
  for (int m = 0; m < monsters; ++m) draws.insert(draws.end(), {{0, 8}, {0, 7}, {0, 11}, {0, 3}});
  draws.push_back({0, 1});
  KitScriptRand(draws);
}

bool PuzzleTest::DrawsUsedUp() {
  // The count is read before the script is ended.
  const bool ok = KitRandScriptLeft() == 0;
  KitEndRandScript();
  return ok;
}
