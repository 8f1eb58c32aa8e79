// The monsters' abilities in the real window, played through the play loop
// with the hero resting (Z with X) turn after turn: the sleep gas greys the
// screen and the hero falls asleep; the time stopper greys the world and the
// hero's turns are lost, and with ability DISC 100 worn he stops time back;
// the stand user calls an act of its power beside the hero; the puller
// draws the hero to it. Read-backs are written to the build tree's
// test_output/xvfb as "abilities_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_lines.h"
#include "render/hero_figures.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

class AbilitiesWindow : public xvfb::PlayWindow {
 protected:
  // The fight room, a sturdy hero, the play loop started with `seed`.
  void Begin(unsigned seed) {
    xvfb::SetUpFightRoom();
    gHeroState.heroHp = gHeroState.heroMaxHp = 999;
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    StartPlaying();
    KitSeedRand(seed);
  }
  // A monster walled in on its cell two cells from the hero: it never comes
  // to blows, so only its ability reaches him.
  static int PutWalledIn(int kind, int x, int y, int facing) {
    const int slot = PutMonster(kind, x, y, facing);
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) gFloorState.tileMap[GridIndex(x + dx, y + dy)] = kTileWall;
    return slot;
  }
  // Rests turn after turn (Z with X until a turn is taken, then a few frames
  // to settle) until `done` holds after a frame (at most `turns` turns).
  void RestUntil(const std::function<bool()>& done, int turns = 30) {
    for (int t = 0; t < turns && !done(); ++t) {
      bool acted = false;
      for (int frame = 0; frame < 120 && !acted && !done(); ++frame)
        acted = Play(frame % 2 == 0 ? std::vector<int>{SDL_SCANCODE_Z, SDL_SCANCODE_X} : std::vector<int>{});
      for (int frame = 0; frame < 8 && !done(); ++frame) Play();
    }
  }
};

TEST_F(AbilitiesWindow, TheSleepGasGreysTheScreenAndTheHeroSleeps) {
  Begin(4);
  PutWalledIn(205, 20, 18, 4);
  onFrame_ = [&] {
    if (!Captured("abilities_1_sleep_gas.png") && gRenderState.pulseFlashOn == 1 &&
        std::strcmp(gFrameState.messageLines[1], "ｶﾞﾙﾈｵは眠ってしまった！") == 0)
      Capture("abilities_1_sleep_gas.png");
  };
  RestUntil([] { return gHeroState.heroAsleepTurns != 0; });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("abilities_1_sleep_gas.png"));
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは眠ってしまった！"));
  EXPECT_NE(gHeroState.heroAsleepTurns, 0);
}

TEST_F(AbilitiesWindow, TheTimeStopperGreysTheWorldAndTheHeroLosesHisTurns) {
  Begin(6);
  const int stopper = PutWalledIn(114, 20, 18, 4);
  onFrame_ = [&] {
    if (!Captured("abilities_2_time_stop.png") && std::strcmp(gFrameState.messageLines[1], "これが「世界」だ…") == 0)
      Capture("abilities_2_time_stop.png");
  };
  RestUntil([] { return gHeroState.timeStopTurns != 0; });
  onFrame_ = nullptr;
  ASSERT_NE(gHeroState.timeStopTurns, 0);
  EXPECT_EQ(gHeroState.timeStopper, stopper);
  EXPECT_TRUE(Captured("abilities_2_time_stop.png"));
  // His steps are lost while time stands still: the arrow key moves nothing.
  const int x = gHeroState.heroX;
  const int before = gHeroState.timeStopTurns;
  Play({SDL_SCANCODE_LEFT});
  for (int frame = 0; frame < 3; ++frame) Play();
  EXPECT_EQ(gHeroState.heroX, x);
  EXPECT_LT(gHeroState.timeStopTurns, before);  // every frame a turn goes by without him
  ASSERT_NE(gHeroState.timeStopTurns, 0);
  Capture("abilities_3_world_grey.png");
}

TEST_F(AbilitiesWindow, WithAbilityDisc100TheHeroStopsTimeBack) {
  Begin(6);
  gItemState.equippedAbilityKind = 100;
  PutWalledIn(114, 20, 18, 4);
  onFrame_ = [&] {
    if (!Captured("abilities_4_counter_stop.png") &&
        std::strcmp(gFrameState.messageLines[0], "ｶﾞﾙﾈｵ「おれが時を止めた…」") == 0)
      Capture("abilities_4_counter_stop.png");
  };
  RestUntil([] { return gHeroState.heroTimeStop != 0 || gHeroState.timeStopTurns != 0; });
  onFrame_ = nullptr;
  EXPECT_EQ(gHeroState.timeStopTurns, 0);
  EXPECT_EQ(gHeroState.heroTimeStop, 1);
  EXPECT_TRUE(Captured("abilities_4_counter_stop.png"));
}

TEST_F(AbilitiesWindow, TheStandUserCallsAnActBesideTheHero) {
  Begin(8);
  PutWalledIn(145, 20, 18, 4);
  const int before = gFloorState.monsterCount;
  RestUntil([&] { return gFloorState.monsterCount > before; });
  ASSERT_GT(gFloorState.monsterCount, before);
  const MonsterRecord& act = gFloorState.monsters[before + 1];
  EXPECT_TRUE(act.kind == 77 || act.kind == 76 || act.kind == 12) << act.kind;
  EXPECT_LE(std::abs(act.x - gHeroState.heroX), 1);
  EXPECT_LE(std::abs(act.y - gHeroState.heroY), 1);
  Play();
  Capture("abilities_5_act_called.png");
}

TEST_F(AbilitiesWindow, ThePullerDrawsTheHeroToIt) {
  Begin(9);
  PutMonster(47, 24, 18, 4);
  RestUntil([] { return gHeroState.heroX != 18; });
  EXPECT_EQ(gHeroState.heroY, 18);
  EXPECT_GT(gHeroState.heroX, 18);
  EXPECT_TRUE(Logged("「【瞬間移動】ってやつさあ～～っ」"));
  Play();
  Capture("abilities_6_pulled.png");
}

}  // namespace
