#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "hero/world_turn.h"
#include "hero_fixture.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/hero_sprite.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>


std::vector<std::string> gHeroTrace;

namespace {

int gFlipsSeen = 0;

void Record(const char* step) { gHeroTrace.emplace_back(step); }
void IgnoreExit(int) {}

}  // namespace

void HeroTest::SetUp() {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldDir_ = cwd;
  char tmpl[] = "/tmp/garneo_hero_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir_ = tmpl;
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  ResetShellSeams();
  gShellSeams.exitProgram = IgnoreExit;
  ASSERT_EQ(KitInit(), 0);
  KitHeadlessSetNow(1000);
  KitHeadlessSetActive(true);
  gCanvas = MakeScreen(340, 340, 0);
  SetDrawScreen(gCanvas);
  gFrameWaitMs = 0;
  gLastFlipTime = 0;

  ClearSlotState();
  ClearFloorState();
  // The hero's states a floor change ends (held, shot at himself, ...).
  ResetHeroFloorStatus();
  std::memcpy(gKeyBindings, kDefaultKeyBindings, sizeof gKeyBindings);
  std::memcpy(gButtonBindings, kDefaultButtonBindings, sizeof gButtonBindings);
  ClearInput();
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  std::memset(gMessageLog, 0, sizeof gMessageLog);
  gMessageVisible = 0;
  gRunEnded = 0;
  gTurnTaken = 0;
  gTitleActive = 0;
  gProgramState = kStatePlay;

  gRegenRemainder = 0;
  gHungerTicks = 0;
  gStarveStage = 0;
  gHungerStage = 0;
  gStayedOnItem = 0;
  gStayedOnTrap = 0;
  gTurnCycle20 = 0;
  gFallPending = 0;
  gTheftCheckPending = 0;
  gSkipTrapOnce = 0;
  gInAttackPhase = 0;

  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  gDungeonFinished = 0;
  gFloorBossDefeated = 0;
  gEventBossPlaced = 0;
  gBossFloorActive = 0;
  gFloorEventState = 0;
  gArea = 1;
  gFloor = 1;
  gInHub = 0;
  gHeroLevel = 1;
  gHeroMaxHp = 100;
  gHeroHp = 100;
  gHeroFullness = 100;
  gHeroMaxFullness = 100;
  gHeroFacing = 2;
  gHeroDashing = 0;
  gHeroStayed = 0;
  gSelfShotTurns = 0;  // no slot or run reset clears it
  MakeOpenFloor();
  PutHero(10, 10);

  gHeroTrace.clear();
  gPlayFrameTrace = Record;
  gWorldTurnTrace = Record;
  FramesSince();
}

void HeroTest::TearDown() {
  gPlayFrameTrace = nullptr;
  gWorldTurnTrace = nullptr;
  KitEnd();
  ResetShellSeams();
  ASSERT_EQ(chdir(oldDir_.c_str()), 0);
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void MakeOpenFloor() {
  std::memset(gTileMap, kTileWall, sizeof gTileMap);
  for (int y = 5; y <= 37; ++y) {
    for (int x = 5; x <= 56; ++x) gTileMap[GridIndex(x, y)] = 1;
  }
}

void SetTile(int x, int y, int tile) { gTileMap[GridIndex(x, y)] = static_cast<uint8_t>(tile); }

void PutHero(int x, int y) {
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gHeroPrevX = x;
  gHeroPrevY = y;
  gHeroCellMark[GridIndex(x, y)] = 1;
  const int t = gTileMap[GridIndex(x, y)];
  gHeroRoom = static_cast<uint8_t>(t == kTileWater ? kTileCorridor : t);
  gHeroPrevRoom = gHeroRoom;
}

int AddMonster(int kind, int x, int y) {
  const int slot = ++gMonsterCount;
  MonsterRecord& m = gMonsters[slot];
  std::memset(&m, 0, sizeof m);
  m.kind = static_cast<int16_t>(kind);
  m.hp = 10;
  m.level = 1;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = 2;
  m.room = gTileMap[GridIndex(x, y)];
  gMonsterGrid[GridIndex(x, y)] = slot;
  return slot;
}

int AddFloorItem(int kind, int x, int y) {
  const int index = ++gFloorItemCount;
  ItemRecord& item = gFloorItems[index];
  std::memset(&item, 0, sizeof item);
  item.kind = kind;
  item.x = x;
  item.y = y;
  item.count = 1;
  item.room = gTileMap[GridIndex(x, y)];
  gFloorItemGrid[GridIndex(x, y)] = index;
  return index;
}

int AddTrap(int kind, int x, int y, bool revealed) {
  const int index = ++gTrapCount;
  TrapRecord& t = gTraps[index];
  std::memset(&t, 0, sizeof t);
  t.kind = kind;
  t.x = x;
  t.y = y;
  t.revealed = revealed ? 1 : 0;
  gTrapGrid[GridIndex(x, y)] = index;
  return index;
}

void ClearInput() { ClearInputCounters(); }

void SetButton(int logical, unsigned count) { gButtonCounters[BoundPadButton(logical)] = count; }

void SetKey(int key, unsigned count) { gKeyCounters[key] = count; }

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

void PlayPass() {
  StepPlayFrame();
  if (gTurnTaken == 1) RunWorldTurn();
  gTurnTaken = 0;
  gRunEnded = 0;
}
