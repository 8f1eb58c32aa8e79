/*
 * Builds the world a floor-entry test starts from, runs the kit headless around each test, and
 * judges the floor an entry leaves behind. World, input and results all live in the shared g*State
 * globals, so the reset must come before anything a test places, and each teardown clears what
 * could leak into the next test. Keys go in as scripted frames; frames come out as a flip count
 * measured against a saved mark. The arrival check only reads the grids and reports the first rule
 * broken.
 */
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/stairs.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

#include <cstring>

namespace {
void IgnoreExit(int) {}
// Frames ReadOnAndRefuse has answered since the last reset.
int gReaderFrames = 0;
}  // namespace

void ResetEntryWorld() {
  ClearSlotState();
  ResetMonsterWorld();  // the records of play back to their start
  InitTrapKindTable();
  std::memset(&gRunState.settings, 0, sizeof gRunState.settings);
  ResetShellSeams();
  // Set after ResetShellSeams, which would otherwise put the seam back; a test then carries on
  // when the program asks to exit.
  gShellSeams.exitProgram = IgnoreExit;
  gRunState.programState = kStateOpenSlot;  // no saves unless a test asks for them
  gRunState.titleActive = 0;
  std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
  ClearInputCounters();
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.fadeStep = 0;
  gHeroState.heroMaxHp = 15;
  gReaderFrames = 0;
}

// The world is reset before the kit restarts, and the flip mark is taken last, so frames presented
// during set-up are not counted.
void EntryTest::SetUp() {
  ResetEntryWorld();
  KitEnd();
  ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
  ASSERT_EQ(KitInit(), 0);
  KitHeadlessSetScript({});
  flips_ = KitHeadlessFlipCount();
}

void EntryTest::TearDown() {
  KitHeadlessSetScript({});
  ClearSpawnRequests();
  ClearItemRequests();
  ClearTrapRequests();
  gRunState.programState = kStateOpenSlot;
  KitEnd();
}

// The corridor fills x 21..29, the gap between the room edges at 20 and 30. Other cells keep what
// they held.
void EntryTest::MakeTwoJoinedRooms() {
  MakeRoom(1, 10, 10, 20, 20);
  MakeRoom(2, 30, 10, 38, 18);
  for (int x = 21; x <= 29; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
  PutHero(15, 15);
  gHeroState.heroRoom = 1;
}

// The count is raised before use, so the first monster gets slot 1 and 0 in monsterGrid can mean
// no monster. Make the room first: the monster's room is read from the tile under it.
MonsterRecord& EntryTest::AddMonster(int kind, int x, int y) {
  const int slot = ++gFloorState.monsterCount;
  MonsterRecord& m = gFloorState.monsters[slot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.hp = 10;
  m.room = gFloorState.tileMap[GridIndex(x, y)];
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  return m;
}

// Each call moves the mark, so a second call with no frame between returns 0.
int EntryTest::FramesSince() {
  const int now = KitHeadlessFlipCount();
  const int n = now - flips_;
  flips_ = now;
  return n;
}

void EntryTest::ScriptKeys(const std::vector<std::vector<int>>& framesOfKeys) {
  std::vector<KitScriptedFrame> frames;
  for (const auto& keys : framesOfKeys) frames.push_back({keys, 0});
  KitHeadlessSetScript(frames);
}

// Dungeon 1's floor 12 counts only with variant 0: (1, 12, 0) is true, (1, 12, 2) is false.
bool FloorHasNoStairs(int area, int floor, int floor12Variant) {
  return (area == 1 && floor == 12 && floor12Variant == 0) || ((area == 2 || area == 6) && floor == 30) ||
         ((area == 3 || area == 7) && floor == 99) || (area == 5 && (floor == 20 || floor == 50));
}

int CountStairs() {
  int n = 0;
  for (int i = 0; i < kGridCells; ++i) n += gFloorState.stairsGrid[i] != 0;
  return n;
}

std::string CheckArrival() {
  auto at = [](int x, int y) { return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
  const int hi = GridIndex(gHeroState.heroX, gHeroState.heroY);
  const int ht = gFloorState.tileMap[hi];
  // Room tiles hold their room number, 1..12; the range is tested first because ht then indexes
  // roomCellKind.
  if (gFloorState.floorEventState != 8 && (ht < 1 || ht > 12 || gFloorState.roomCellKind[ht] != 1))
    return "hero not in an ordinary room" + at(gHeroState.heroX, gHeroState.heroY);
  if (gFloorState.monsterGrid[hi] != 0) return "a monster on the hero's cell" + at(gHeroState.heroX, gHeroState.heroY);
  if (gFloorState.stairsGrid[hi] != 0) return "hero on the stairs" + at(gHeroState.heroX, gHeroState.heroY);
  if (gFloorState.trapGrid[hi] != 0) return "hero on a trap" + at(gHeroState.heroX, gHeroState.heroY);
  if (gFloorState.roomMarks[hi] != 0) return "hero in the shop" + at(gHeroState.heroX, gHeroState.heroY);
  int marks = 0;
  for (int i = 0; i < kGridCells; ++i) marks += gFloorState.heroCellMark[i] != 0;
  // The count alone is not enough: a single mark on another cell also fails, and is reported as 1.
  if (marks != 1 || gFloorState.heroCellMark[hi] != 1) return "hero-cell marks: " + std::to_string(marks);

  const int stairs = CountStairs();
  if (FloorHasNoStairs(gHeroState.area, gHeroState.floor, gFloorState.floor12Variant)) {
    if (stairs != 0) return "stairs on a floor without them";
    return "";
  }
  if (stairs != 1) return std::to_string(stairs) + " stairs cells";
  // Exactly one cell passes the filter here, since any other count has already returned.
  for (int i = 0; i < kGridCells; ++i) {
    if (gFloorState.stairsGrid[i] == 0) continue;
    const int x = i % kGridW, y = i / kGridW;
    const int t = gFloorState.tileMap[i];
    // The maze has no rooms: its stairs lie on a corridor.
    const bool mazeCorridor = gFloorState.floorEventState == 8 && t == kTileCorridor;
    if ((t < 1 || t > 12) && !mazeCorridor) return "stairs not in a room" + at(x, y);
    if (gFloorState.roomMarks[i] != 0) return "stairs in the shop" + at(x, y);
    if (gFloorState.trapGrid[i] != 0 || gFloorState.floorItemGrid[i] != 0) return "stairs under a trap or item" + at(x, y);
    // Both ends are inside the box: (35, 30) is refused, (36, 30) is not.
    if (x >= 30 && x <= 35 && y >= 23 && y <= 30) return "stairs in their excluded box" + at(x, y);
    // In the maze t is the corridor tile, so stairsRoom must hold that value there.
    if (gFloorState.stairsRoom != t) return "gStairsRoom " + std::to_string(gFloorState.stairsRoom) + " for room " + std::to_string(t);
  }
  return "";
}

void EnterDungeonNumber(int area) {
  switch (area) {
    case 1: EnterDungeon1(); break;
    case 2: EnterDungeon2(); break;
    case 3: EnterDungeon3(); break;
    case 4: EnterDungeon4(); break;
    case 5: EnterDungeon5(); break;
    case 6: EnterDungeon6(); break;
    default: EnterDungeon7(); break;
  }
}

// Odd calls answer and even calls return an empty frame, counted even while nothing is open. With
// the choice cursor on 1, call 1 presses Down, call 2 is empty, and call 3 presses Z once the
// cursor has moved.
KitScriptedFrame ReadOnAndRefuse() {
  if (++gReaderFrames % 2 == 0) return {};
  if (gMenuState.choicePrompt == 1) return KitScriptedFrame{{gHubState.choiceCursor == 1 ? kKeyDown : kKeyZ}, 0};
  if (gMenuState.stairsPromptOpen == 1 || gFrameState.waitKeyMark == 1) return KitScriptedFrame{{kKeyZ}, 0};
  return {};
}
