// The turn's own scenes in the real window, played through the play loop's
// steps with the window's own key presses: a hero held by a monster turns but
// cannot step until his holder falls; the turn key faces the two monsters
// beside him in turn and the act key strikes the one faced; the scold
// episode walks him to the room's exit by himself and he shouts at count 10;
// a thief picks up an item and vanishes out of the room; dashing past the
// guilt monster with 600G costs him 300G. Read-backs of the window are
// written to the build tree's test_output/xvfb as "upkeep_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_first.h"
#include "effects/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "items/items_state.h"
#include "items/monster_drops.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "render/render_state.h"
#include "run/live_settings.h"
#include "support/fight_world.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

class UpkeepWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    xvfb::SetUpFightRoom();
    gMessageColors[2] = GetColor(255, 150, 255);
    // No report of an earlier scene left on the window.
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    std::memset(gMessageLog, 0, sizeof gMessageLog);
    gMessageVisible = 0;
    hook_ = xvfb::AddPlayerHook(&pending_);
    xvfb::FocusWindow();
  }
  void TearDown() override {
    for (int h : presentHooks_) KitRemovePresentHook(h);
    presentHooks_.clear();
    if (hook_ != 0) KitRemovePumpHook(hook_);
    hook_ = 0;
    xvfb::StandInWindow::TearDown();
  }

  static int PutMonster(int kind, int x, int y, int facing) {
    LoadMonsterImages(kind);
    const int slot = fight_test::PutMonster(kind, x, y);
    gMonsters[slot].facing = static_cast<uint8_t>(facing);
    gMonsters[slot].moveMode = 1;
    return slot;
  }

  // One frame of the play loop; `keys` are pressed in its pump.
  bool Play(std::vector<int> keys = {}) {
    pending_ = std::move(keys);
    return xvfb::PlayFrame();
  }

  // A read-back written the first time `when` holds at a presented frame.
  void CaptureWhen(const std::string& name, std::function<bool()> when) {
    presentHooks_.push_back(KitAddPresentHook([this, name, when] {
      if (!Captured(name) && when()) Capture(name);
    }));
  }

  std::vector<int> pending_;

 private:
  int hook_ = 0;
  std::vector<int> presentHooks_;
};

TEST_F(UpkeepWindow, AHeldHeroTurnsButCannotStepUntilHisHolderFalls) {
  // The hero on the room's top row; his holder, asleep, on his right.
  gHeroX = 18;
  gHeroY = 14;
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  gHeroCellMark[GridIndex(18, 14)] = 1;
  gHeroFacing = 2;
  const int holder = PutMonster(24, 19, 14, 4);
  gMonsters[holder].sleep = 99;
  gMonsters[holder].hp = 1;
  gHeldBy = holder;
  gHolderX = 19;
  gHolderY = 14;
  gHeldAtX = 18;
  gHeldAtY = 14;
  KitSeedRand(5);

  // A key pressed in one frame is read by the next.
  auto press = [this](int key) {
    const bool first = Play({key});
    return Play() || first;
  };
  // Toward the wall above: only a turn.
  EXPECT_FALSE(press(SDL_SCANCODE_UP));
  EXPECT_EQ(gHeroFacing, 8);
  EXPECT_EQ(gHeroY, 14);
  // Toward the open cell on his left: he strains and loses the turn.
  EXPECT_TRUE(press(SDL_SCANCODE_LEFT));
  EXPECT_EQ(gHeroX, 18);
  EXPECT_EQ(gHeroFacing, 4);
  EXPECT_TRUE(Logged("つかまれていて動けない！"));
  Capture("upkeep_1_held_strains.png");
  // Toward the holder: a turn; then the act key strikes until it falls.
  for (int i = 0; i < 10; ++i) Play();
  EXPECT_FALSE(press(SDL_SCANCODE_RIGHT));
  EXPECT_EQ(gHeroFacing, 6);
  for (int i = 0; i < 400 && gMonsters[holder].kind != 0; ++i) Play(i % 2 == 0 ? std::vector<int>{SDL_SCANCODE_Z} : std::vector<int>{});
  ASSERT_EQ(gMonsters[holder].kind, 0) << "the holder fell";
  EXPECT_EQ(gHeldBy, 0);
  for (int i = 0; i < 60 && gHeroX == 18; ++i) Play(i % 3 == 0 ? std::vector<int>{SDL_SCANCODE_LEFT} : std::vector<int>{});
  EXPECT_EQ(gHeroX, 17) << "free, he steps away";
  Capture("upkeep_2_held_free.png");
}

TEST_F(UpkeepWindow, TheTurnKeyFacesEachNeighbourAndTheActKeyStrikes) {
  const int downLeft = PutMonster(24, 17, 19, 9);
  const int upRight = PutMonster(24, 19, 17, 1);
  gMonsters[downLeft].sleep = 99;
  gMonsters[upRight].sleep = 99;
  const int hpBefore = gMonsters[upRight].hp;
  KitSeedRand(7);
  std::vector<int> facings;
  std::vector<xvfb::Step> steps;
  steps.push_back({2, {SDL_SCANCODE_C}, nullptr});  // the mode: the first neighbour
  steps.push_back({6, {SDL_SCANCODE_C}, [&] {
                     facings.push_back(gHeroFacing);
                     Capture("upkeep_3_turn_first.png");
                   }});
  steps.push_back({6, {SDL_SCANCODE_Z}, [&] {
                     facings.push_back(gHeroFacing);
                     Capture("upkeep_4_turn_second.png");
                   }});
  CaptureWhen("upkeep_5_turn_strike.png", [] { return gAttackAnimStep == 4 && gHeroFacing == 9; });
  xvfb::PlaySteps(steps, [] { return gFacingArrowShown == 0 && gAttackAnimStep == 0 && gTurnTaken == 0; });
  EXPECT_EQ(facings, (std::vector<int>{1, 9}));
  EXPECT_EQ(gHeroFacing, 9);
  EXPECT_TRUE(gMonsters[upRight].kind == 0 || gMonsters[upRight].hp < hpBefore || Logged("ｶﾞﾙﾈｵの攻撃は外れた"))
      << "the act struck the monster faced";
  EXPECT_EQ(gHeroX, 18);
  EXPECT_EQ(gHeroY, 18);
}

TEST_F(UpkeepWindow, TheScoldWalksToTheExitAndShoutsAtTen) {
  // The room's bottom exit on (20, 25) with a corridor going down from it.
  for (int y = 25; y <= 32; ++y) gTileMap[GridIndex(20, y)] = kTileCorridor;
  std::memset(gRooms, 0, sizeof gRooms);
  RoomExit(gRooms[1], 4) = RoomExitCell{20, 25};
  gHeroX = 20;
  gHeroY = 16;
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  gHeroCellMark[GridIndex(20, 16)] = 1;
  gRoomEntryFacing = 4;  // entered moving left: the bottom exit first
  gScoldEpisodeTurns = 1;
  gScoldVariant = 0;
  KitSeedRand(9);
  CaptureWhen("upkeep_6_scold_shout.png",
              [] { return std::strcmp(gMessageLines[0], "「このヘアースタイルが") == 0; });
  bool shouted = false;
  int yAtShout = 0;
  for (int i = 0; i < 200 && gHeroY < 25; ++i) {
    Play();
    if (!shouted && Logged("「このヘアースタイルが")) {
      shouted = true;
      yAtShout = gHeroY;
    }
  }
  EXPECT_EQ(gHeroX, 20);
  EXPECT_EQ(gHeroY, 25) << "he walked down to the exit by himself";
  for (int i = 0; i < 40 && !shouted; ++i) {
    const int y = gHeroY;
    Play();
    shouted = Logged("「このヘアースタイルが");
    if (shouted) yAtShout = y;
  }
  EXPECT_TRUE(shouted);
  EXPECT_TRUE(Logged("　チンケな髪だとォ？」"));
  EXPECT_GE(yAtShout, 24) << "he shouted on his way down, at the exit";
  Capture("upkeep_7_scold_exit.png");
}

TEST_F(UpkeepWindow, AThiefPicksUpAnItemAndVanishes) {
  // A second room far off for the thief to flee to.
  for (int y = 30; y <= 33; ++y)
    for (int x = 40; x <= 45; ++x) gTileMap[GridIndex(x, y)] = 2;
  gHeroX = 15;
  gHeroY = 15;
  std::memset(gHeroCellMark, 0, sizeof gHeroCellMark);
  gHeroCellMark[GridIndex(15, 15)] = 1;
  gHeroHp = gHeroMaxHp = 999;
  const int thief = PutMonster(26, 19, 18, 4);
  gMonsters[thief].rooted = 1;  // slowed: it stands still every other turn
  for (int x = 18; x <= 20; ++x) {
    const int r = ++gFloorItemCount;
    gFloorItems[r] = ItemRecord{};
    gFloorItems[r].kind = 700;
    gFloorItems[r].x = x;
    gFloorItems[r].y = 18;
    gFloorItems[r].room = 1;
    gFloorItemGrid[GridIndex(x, 18)] = r;
  }
  KitSeedRand(13);
  CaptureWhen("upkeep_8_thief_vanishes.png", [] { return gPickUpFxStep == 12 && gPickUpFxRise == 1; });
  // The hero rests (Z and X together) while the thief goes about.
  for (int i = 0; i < 300 && gMonsters[thief].holdsLoot == 0; ++i) Play(i % 2 == 0 ? std::vector<int>{SDL_SCANCODE_Z, SDL_SCANCODE_X} : std::vector<int>{});
  ASSERT_EQ(gMonsters[thief].holdsLoot, 1) << "the thief took an item";
  EXPECT_EQ(MonsterLootRecord(thief)->kind, 700);
  EXPECT_EQ(gMonsters[thief].room, 2) << "it fled out of the hero's room";
  EXPECT_TRUE(Captured("upkeep_8_thief_vanishes.png"));
  Play();
  Capture("upkeep_9_thief_gone.png");
}

TEST_F(UpkeepWindow, DashingPastTheGuiltMonsterWith600GCosts300G) {
  const int guilt = PutMonster(116, 19, 18, 4);
  gMonsters[guilt].sleep = 99;
  gGold = 600;
  KitSeedRand(17);
  CaptureWhen("upkeep_10_guilt_lines.png", [] { return gHitLinesFxStep == 15; });
  // The dash key and the right arrow together: he trades places with it.
  Play({SDL_SCANCODE_X, SDL_SCANCODE_RIGHT});
  for (int i = 0; i < 40 && !Logged("罪悪感で300G 奪われた！"); ++i) Play();
  EXPECT_EQ(gHeroX, 19);
  EXPECT_EQ(gMonsters[guilt].x, 18);
  EXPECT_EQ(gGold, 300);
  EXPECT_TRUE(Logged("罪悪感で300G 奪われた！"));
  EXPECT_EQ(MonsterLootRecord(guilt)->star, 300);
  Capture("upkeep_11_guilt_toll.png");
}

}  // namespace
