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
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "items/monster_drops.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/render_state.h"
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
    gRunState.messageColors[2] = GetColor(255, 150, 255);
    // No report of an earlier scene left on the window.
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    gFrameState.messageVisible = 0;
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
    gFloorState.monsters[slot].facing = static_cast<uint8_t>(facing);
    gFloorState.monsters[slot].moveMode = 1;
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
  gHeroState.heroX = 18;
  gHeroState.heroY = 14;
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  gFloorState.heroCellMark[GridIndex(18, 14)] = 1;
  gHeroState.heroFacing = 2;
  const int holder = PutMonster(24, 19, 14, 4);
  gFloorState.monsters[holder].sleep = 99;
  gFloorState.monsters[holder].hp = 1;
  gHeroState.heldBy = holder;
  gHeroState.holderX = 19;
  gHeroState.holderY = 14;
  gHeroState.heldAtX = 18;
  gHeroState.heldAtY = 14;
  KitSeedRand(5);

  // A key pressed in one frame is read by the next.
  auto press = [this](int key) {
    const bool first = Play({key});
    return Play() || first;
  };
  // Toward the wall above: only a turn.
  EXPECT_FALSE(press(SDL_SCANCODE_UP));
  EXPECT_EQ(gHeroState.heroFacing, 8);
  EXPECT_EQ(gHeroState.heroY, 14);
  // Toward the open cell on his left: he strains and loses the turn.
  EXPECT_TRUE(press(SDL_SCANCODE_LEFT));
  EXPECT_EQ(gHeroState.heroX, 18);
  EXPECT_EQ(gHeroState.heroFacing, 4);
  EXPECT_TRUE(Logged("つかまれていて動けない！"));
  Capture("upkeep_1_held_strains.png");
  // Toward the holder: a turn; then the act key strikes until it falls.
  for (int i = 0; i < 10; ++i) Play();
  EXPECT_FALSE(press(SDL_SCANCODE_RIGHT));
  EXPECT_EQ(gHeroState.heroFacing, 6);
  for (int i = 0; i < 400 && gFloorState.monsters[holder].kind != 0; ++i) Play(i % 2 == 0 ? std::vector<int>{SDL_SCANCODE_Z} : std::vector<int>{});
  ASSERT_EQ(gFloorState.monsters[holder].kind, 0) << "the holder fell";
  EXPECT_EQ(gHeroState.heldBy, 0);
  for (int i = 0; i < 60 && gHeroState.heroX == 18; ++i) Play(i % 3 == 0 ? std::vector<int>{SDL_SCANCODE_LEFT} : std::vector<int>{});
  EXPECT_EQ(gHeroState.heroX, 17) << "free, he steps away";
  Capture("upkeep_2_held_free.png");
}

TEST_F(UpkeepWindow, TheTurnKeyFacesEachNeighbourAndTheActKeyStrikes) {
  const int downLeft = PutMonster(24, 17, 19, 9);
  const int upRight = PutMonster(24, 19, 17, 1);
  gFloorState.monsters[downLeft].sleep = 99;
  gFloorState.monsters[upRight].sleep = 99;
  const int hpBefore = gFloorState.monsters[upRight].hp;
  KitSeedRand(7);
  std::vector<int> facings;
  std::vector<xvfb::Step> steps;
  steps.push_back({2, {SDL_SCANCODE_C}, nullptr});  // the mode: the first neighbour
  steps.push_back({6, {SDL_SCANCODE_C}, [&] {
                     facings.push_back(gHeroState.heroFacing);
                     Capture("upkeep_3_turn_first.png");
                   }});
  steps.push_back({6, {SDL_SCANCODE_Z}, [&] {
                     facings.push_back(gHeroState.heroFacing);
                     Capture("upkeep_4_turn_second.png");
                   }});
  CaptureWhen("upkeep_5_turn_strike.png", [] { return gEffectState.attackAnimStep == 4 && gHeroState.heroFacing == 9; });
  xvfb::PlaySteps(steps, [] { return gEffectState.facingArrowShown == 0 && gEffectState.attackAnimStep == 0 && gRunState.turnTaken == 0; });
  EXPECT_EQ(facings, (std::vector<int>{1, 9}));
  EXPECT_EQ(gHeroState.heroFacing, 9);
  EXPECT_TRUE(gFloorState.monsters[upRight].kind == 0 || gFloorState.monsters[upRight].hp < hpBefore || Logged("ｶﾞﾙﾈｵの攻撃は外れた"))
      << "the act struck the monster faced";
  EXPECT_EQ(gHeroState.heroX, 18);
  EXPECT_EQ(gHeroState.heroY, 18);
}

TEST_F(UpkeepWindow, TheScoldWalksToTheExitAndShoutsAtTen) {
  // The room's bottom exit on (20, 25) with a corridor going down from it.
  for (int y = 25; y <= 32; ++y) gFloorState.tileMap[GridIndex(20, y)] = kTileCorridor;
  std::memset(gFloorState.rooms, 0, sizeof gFloorState.rooms);
  RoomExit(gFloorState.rooms[1], 4) = RoomExitCell{20, 25};
  gHeroState.heroX = 20;
  gHeroState.heroY = 16;
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  gFloorState.heroCellMark[GridIndex(20, 16)] = 1;
  gHeroState.roomEntryFacing = 4;  // entered moving left: the bottom exit first
  gHeroState.scoldEpisodeTurns = 1;
  gHeroState.scoldVariant = 0;
  KitSeedRand(9);
  CaptureWhen("upkeep_6_scold_shout.png",
              [] { return std::strcmp(gFrameState.messageLines[0], "「このヘアースタイルが") == 0; });
  bool shouted = false;
  int yAtShout = 0;
  for (int i = 0; i < 200 && gHeroState.heroY < 25; ++i) {
    Play();
    if (!shouted && Logged("「このヘアースタイルが")) {
      shouted = true;
      yAtShout = gHeroState.heroY;
    }
  }
  EXPECT_EQ(gHeroState.heroX, 20);
  EXPECT_EQ(gHeroState.heroY, 25) << "he walked down to the exit by himself";
  for (int i = 0; i < 40 && !shouted; ++i) {
    const int y = gHeroState.heroY;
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
    for (int x = 40; x <= 45; ++x) gFloorState.tileMap[GridIndex(x, y)] = 2;
  gHeroState.heroX = 15;
  gHeroState.heroY = 15;
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  gFloorState.heroCellMark[GridIndex(15, 15)] = 1;
  gHeroState.heroHp = gHeroState.heroMaxHp = 999;
  const int thief = PutMonster(26, 19, 18, 4);
  gFloorState.monsters[thief].rooted = 1;  // slowed: it stands still every other turn
  for (int x = 18; x <= 20; ++x) {
    const int r = ++gFloorState.floorItemCount;
    gFloorState.floorItems[r] = ItemRecord{};
    gFloorState.floorItems[r].kind = 700;
    gFloorState.floorItems[r].x = x;
    gFloorState.floorItems[r].y = 18;
    gFloorState.floorItems[r].room = 1;
    gFloorState.floorItemGrid[GridIndex(x, 18)] = r;
  }
  KitSeedRand(13);
  CaptureWhen("upkeep_8_thief_vanishes.png", [] { return gEffectState.pickUpFxStep == 12 && gEffectState.pickUpFxRise == 1; });
  // The hero rests (Z and X together) while the thief goes about.
  for (int i = 0; i < 300 && gFloorState.monsters[thief].holdsLoot == 0; ++i) Play(i % 2 == 0 ? std::vector<int>{SDL_SCANCODE_Z, SDL_SCANCODE_X} : std::vector<int>{});
  ASSERT_EQ(gFloorState.monsters[thief].holdsLoot, 1) << "the thief took an item";
  EXPECT_EQ(MonsterLootRecord(thief)->kind, 700);
  EXPECT_EQ(gFloorState.monsters[thief].room, 2) << "it fled out of the hero's room";
  EXPECT_TRUE(Captured("upkeep_8_thief_vanishes.png"));
  Play();
  Capture("upkeep_9_thief_gone.png");
}

TEST_F(UpkeepWindow, DashingPastTheGuiltMonsterWith600GCosts300G) {
  const int guilt = PutMonster(116, 19, 18, 4);
  gFloorState.monsters[guilt].sleep = 99;
  gItemState.gold = 600;
  KitSeedRand(17);
  CaptureWhen("upkeep_10_guilt_lines.png", [] { return gEffectState.hitLinesFxStep == 15; });
  // The dash key and the right arrow together: he trades places with it.
  Play({SDL_SCANCODE_X, SDL_SCANCODE_RIGHT});
  for (int i = 0; i < 40 && !Logged("罪悪感で300G 奪われた！"); ++i) Play();
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gFloorState.monsters[guilt].x, 18);
  EXPECT_EQ(gItemState.gold, 300);
  EXPECT_TRUE(Logged("罪悪感で300G 奪われた！"));
  EXPECT_EQ(MonsterLootRecord(guilt)->star, 300);
  Capture("upkeep_11_guilt_toll.png");
}

}  // namespace
