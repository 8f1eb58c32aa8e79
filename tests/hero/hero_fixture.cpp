/*
 * Builds and takes down the world in which the hero tests run, and gives them helpers to place
 * things, press buttons and follow the steps of a frame. SetUp moves into a new folder, starts the
 * headless kit, resets the game's global records, lays an open floor with the hero on it and hooks
 * up the trace recorder; TearDown undoes this in an order that matters. The helpers write straight
 * into the same global state the game reads, so terrain must be laid before anything is placed on
 * it.
 */
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "turn/turn_cycle.h"
#include "turn/world_turn.h"
#include "hero_fixture.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "support/world_reset.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

std::vector<std::string> gHeroTrace;

namespace {

// Flip count at the last FramesSince call. It lives as long as the process, so SetUp has to bring
// it up to date.
int gFlipsSeen = 0;

// Serves both the play frame's and the world turn's trace, so their steps land in one list in the
// order they ran. The text is copied.
void Record(const char* step) { gHeroTrace.emplace_back(step); }
// Returns to its caller, so a test survives an exit request and can look at the state after it.
void IgnoreExit(int) {}

}  // namespace

void HeroTest::SetUp() {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldDir_ = cwd;
  // A writable array and not a pointer to a literal, because mkdtemp overwrites the six X
  // characters with the name it chose.
  char tmpl[] = "/tmp/garneo_hero_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  ResetShellSeams();
  // Set after the reset of the seams, which would otherwise put the standard exit back.
  gShellSeams.exitProgram = IgnoreExit;
  ASSERT_EQ(KitInit(), 0);
  KitHeadlessSetNow(1000);
  KitHeadlessSetActive(true);
  gResourceState.canvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
  gFrameState.frameWaitMs = 0;
  gFrameState.lastFlipTime = 0;

  // The records of play at their start, then a clean slot.
  ResetPlayRecords();
  ClearSlotState();
  // The hero's states a floor change ends, with their marks in the render
  // record (shot at himself, the damage shield).
  ResetHeroFloorStatus();
  // SetButton looks up the physical button through these bindings, so tests that press buttons
  // depend on them.
  std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
  ClearInput();
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  gFrameState.messageVisible = 0;
  gFrameState.runEnded = 0;
  gRunState.turnTaken = 0;
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;

  gHeroState.area = 1;
  gHeroState.floor = 1;
  gHeroState.heroLevel = 1;
  gHeroState.heroMaxHp = 100;
  gHeroState.heroHp = 100;
  gHeroState.heroFullness = 100;
  gHeroState.heroMaxFullness = 100;
  gHeroState.heroFacing = 2;
  gRenderState.selfShotTurns = 0;  // no slot or run reset clears it
  MakeOpenFloor();
  // Comes after MakeOpenFloor, since the hero's room is read from the tile under him.
  PutHero(10, 10);

  gHeroTrace.clear();
  gHeroState.playFrameTrace = Record;
  gHeroState.worldTurnTrace = Record;
  // The result is dropped on purpose: the call only moves the mark, so that a test's first count
  // leaves out frames from before it.
  FramesSince();
}

void HeroTest::TearDown() {
  gHeroState.playFrameTrace = nullptr;
  gHeroState.worldTurnTrace = nullptr;
  KitEnd();
  ResetShellSeams();
  // The process has to leave the folder before it is deleted.
  ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  // With an error code the removal reports a failure there and does not throw out of the
  // tear-down.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

// Touches the terrain only; monsters, items and traps stay in their own grids. The floor measures
// 52 by 33 cells.
void MakeOpenFloor() {
  std::memset(gFloorState.tileMap, kTileWall, sizeof gFloorState.tileMap);
  for (int y = 5; y <= 37; ++y) {
    for (int x = 5; x <= 56; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  }
}

// Rooms already copied into the hero or a monster do not follow the change, so tiles are set
// before anyone is placed on them.
void SetTile(int x, int y, int tile) { gFloorState.tileMap[GridIndex(x, y)] = static_cast<uint8_t>(tile); }

void PutHero(int x, int y) {
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  gHeroState.heroPrevX = x;
  gHeroState.heroPrevY = y;
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  const int t = gFloorState.tileMap[GridIndex(x, y)];
  // Water counts as corridor for the hero's room; any other tile value is taken over as it is, so
  // floor 1 gives room 1.
  gHeroState.heroRoom = static_cast<uint8_t>(t == kTileWater ? kTileCorridor : t);
  gHeroState.heroPrevRoom = gHeroState.heroRoom;
}

// Slots count from 1, which leaves 0 in the grid for an empty cell. HP 10 and level 1 are the same
// for every kind, so a test that needs other values sets them afterwards.
int AddMonster(int kind, int x, int y) {
  const int slot = ++gFloorState.monsterCount;
  MonsterRecord& m = gFloorState.monsters[slot];
  std::memset(&m, 0, sizeof m);
  m.kind = static_cast<int16_t>(kind);
  m.hp = 10;
  m.level = 1;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = 2;
  m.room = gFloorState.tileMap[GridIndex(x, y)];
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  return slot;
}

int AddFloorItem(int kind, int x, int y) {
  const int index = ++gFloorState.floorItemCount;
  ItemRecord& item = gFloorState.floorItems[index];
  std::memset(&item, 0, sizeof item);
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.count = 1;
  item.room = gFloorState.tileMap[GridIndex(x, y)];
  gFloorState.floorItemGrid[GridIndex(x, y)] = index;
  return index;
}

int AddTrap(int kind, int x, int y, bool revealed) {
  const int index = ++gFloorState.trapCount;
  TrapRecord& t = gFloorState.traps[index];
  std::memset(&t, 0, sizeof t);
  t.kind = kind;
  t.x = x;
  t.y = y;
  t.revealed = revealed ? 1 : 0;
  gFloorState.trapGrid[GridIndex(x, y)] = index;
  return index;
}

void ClearInput() { ClearInputCounters(); }

// Goes through the button bindings, whereas SetKey takes the key code as it is.
void SetButton(int logical, unsigned count) { gFrameState.buttonCounters[BoundPadButton(logical)] = count; }

void SetKey(int key, unsigned count) { gFrameState.keyCounters[key] = count; }

void ClearTrace() { gHeroTrace.clear(); }

int CountTrace(const std::string& step) {
  int n = 0;
  for (const auto& s : gHeroTrace) n += s == step ? 1 : 0;
  return n;
}

int TraceAt(const std::string& step) {
  for (size_t i = 0; i < gHeroTrace.size(); ++i) {
    if (gHeroTrace[i] == step) return static_cast<int>(i);
  }
  return -1;
}

int FramesSince() {
  const int now = KitHeadlessFlipCount();
  const int n = now - gFlipsSeen;
  gFlipsSeen = now;
  return n;
}

// Only a turnTaken of exactly 1 starts the world turn. Both flags are then cleared, so the next
// pass starts fresh; a test that needs their values from the frame itself calls StepPlayFrame.
void PlayPass() {
  StepPlayFrame();
  if (gRunState.turnTaken == 1) RunWorldTurn();
  gRunState.turnTaken = 0;
  gFrameState.runEnded = 0;
}
