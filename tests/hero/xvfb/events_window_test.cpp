// Per-turn events and unique monsters' scenes in the real window, played
// through the play loop's own steps with the window's own key presses: the
// floor's storm at 700 turns (its cry, the shaking, the sleepers waking) and
// at 850 (the floor lit and every monster on the small map), the
// restaurant keeper's welcome with its music, the barber remembering a blow,
// and the sleeping quartet waking each other. Read-backs of the window are
// written to the build tree's test_output/xvfb as "events_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/scene_lines.h"
#include "turn/turn_events.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "frame/settings_file.h"
#include "support/fight_world.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

using fight_test::Logged;

class EventsWindow : public xvfb::PlayWindow {
 protected:
  void SetUp() override {
    xvfb::PlayWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::SetUpFightRoom();
    // The small map in the colours of a fresh settings file.
    gRunState.mapColor = GetColor(0, 0, 255);
    gRunState.mapTrailColor = GetColor(255, 255, 0);
    gRunState.mapAlpha = kDefaultMapAlpha;
    StartPlaying();
  }

  // Frames with the key asked for until a turn was taken.
  void TakeTurn(const std::vector<int>& keys) {
    for (int i = 0; i < 60; ++i)
      if (Play(keys)) return;
    ADD_FAILURE() << "no turn was taken";
  }
};

TEST_F(EventsWindow, TheStormAt700ShakesTheFloorAndWakesTheSleepers) {
  const int a = PutMonster(24, 20, 16, 4);
  const int b = PutMonster(24, 20, 20, 4);
  gFloorState.monsters[a].sleep = gFloorState.monsters[b].sleep = 99;
  gHeroState.floorTurns = 699;
  KitSeedRand(7);
  int shaking = 0;
  int stormFrames = 0;
  bool cryShown = false;
  onFrame_ = [&] {
    if (gEffectState.stormFxOn != 1) return;
    ++stormFrames;
    if (gRenderState.shakeLevel == 1) ++shaking;
    if (std::strcmp(gFrameState.messageLines[0], scenelines::kStormCry) == 0) cryShown = true;
    // Mid-storm: the cry in the window, the picture shaken, the sleepers
    // in their woken pose.
    if (stormFrames == 21) Capture("events_1_storm_700.png");
  };
  TakeTurn({SDL_SCANCODE_LEFT});
  onFrame_ = nullptr;
  EXPECT_EQ(gHeroState.floorTurns, 700);
  EXPECT_TRUE(Captured("events_1_storm_700.png"));
  EXPECT_TRUE(cryShown);
  EXPECT_EQ(stormFrames, 60);
  EXPECT_EQ(shaking, 30);
  EXPECT_EQ(gFloorState.monsters[a].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[b].sleep, 0);
  EXPECT_TRUE(Logged("…風は収まったようだ"));
  EXPECT_EQ(gRenderState.floorMapRevealed, 0);
  EXPECT_EQ(gRenderState.monstersRevealed, 0);
  EXPECT_GT(gHeroState.heroHp, 0);
  Play();
  Capture("events_2_storm_700_calm.png");
}

TEST_F(EventsWindow, TheStormAt850LightsTheFloorAndShowsEveryMonster) {
  // A dark floor with a second room to the right, joined by a corridor, its
  // monsters out of sight.
  gFloorState.floorLit = 0;
  for (int x = 27; x <= 33; ++x) gFloorState.tileMap[GridIndex(x, 19)] = kTileCorridor;
  for (int y = 12; y <= 26; ++y)
    for (int x = 34; x <= 44; ++x) gFloorState.tileMap[GridIndex(x, y)] = 2;
  const int far1 = PutMonster(24, 38, 14, 4);
  const int far2 = PutMonster(24, 42, 24, 4);
  gFloorState.monsters[far1].sleep = gFloorState.monsters[far2].sleep = 99;
  gHeroState.floorTurns = 849;
  KitSeedRand(9);
  Play();
  Capture("events_3_storm_850_before.png");
  TakeTurn({SDL_SCANCODE_LEFT});
  EXPECT_EQ(gHeroState.floorTurns, 850);
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gRenderState.floorMapRevealed, 1);
  EXPECT_EQ(gRenderState.monstersRevealed, 1);
  EXPECT_EQ(gFloorState.monsters[far1].sleep, 0);
  EXPECT_TRUE(Logged("…さっきより強いぞ"));
  Play();
  Capture("events_4_storm_850_open.png");
}

TEST_F(EventsWindow, SteppingIntoTheRestaurantBringsTheKeepersWelcomeAndItsMusic) {
  // The right part of the room (columns 21..26) is the restaurant.
  for (int y = 14; y <= 24; ++y)
    for (int x = 21; x <= 26; ++x) gFloorState.roomMarks[GridIndex(x, y)] = 1;
  const int keeper = PutMonster(33, 24, 18, 2);
  gHeroState.heroX = 20;
  gFloorState.heroCellMark[GridIndex(18, 18)] = 0;
  gFloorState.heroCellMark[GridIndex(20, 18)] = 1;
  gSoundState.currentTrack = 105;
  KitSeedRand(4);
  TakeTurn({SDL_SCANCODE_RIGHT});
  ASSERT_EQ(gHeroState.heroX, 21);
  EXPECT_TRUE(Logged(scenelines::kRestaurantWelcome));
  EXPECT_EQ(gFloorState.monsters[keeper].facing, 4);
  EXPECT_EQ(gSoundState.currentTrack, 987);
  EXPECT_EQ(gSoundState.specialTrackLock, 987);
  EXPECT_EQ(gHeroState.trackBeforeShop, 105);
  Play();
  Capture("events_5_restaurant.png");
}

TEST_F(EventsWindow, StrikingTheBarberMakesHimRememberTheBlow) {
  const int barber = PutMonster(14, 19, 18, 4);
  gFloorState.monsters[barber].hp = 999;
  KitSeedRand(5);
  const std::string attackLine = std::string(gCatalogueState.monsterKinds[14].name) + "の攻撃力が上がった！";
  onFrame_ = [&] {
    if (!Captured("events_6_barber.png") && std::strcmp(gFrameState.messageLines[3], "「今ので覚えたぞ・・・！」") == 0 &&
        gFrameState.messageScroll == kMessageScrollSteps) {
      Capture("events_6_barber.png");
    }
  };
  for (int i = 0; i < 40 && !Logged("「今ので覚えたぞ・・・！」"); ++i) Play({SDL_SCANCODE_Z});
  onFrame_ = nullptr;
  EXPECT_TRUE(Logged("「今ので覚えたぞ・・・！」"));
  EXPECT_TRUE(Logged(attackLine));
  EXPECT_TRUE(Captured("events_6_barber.png"));
  EXPECT_EQ(gFloorState.monsters[barber].attackBonus, 3);
}

TEST_F(EventsWindow, StrikingOneOfTheSleepingQuartetWakesTheOthers) {
  const int slots[4] = {PutMonster(101, 19, 18, 2), PutMonster(102, 20, 18, 2), PutMonster(103, 19, 19, 2),
                        PutMonster(104, 20, 19, 2)};
  for (int s : slots) {
    gFloorState.monsters[s].hp = 999;
    gFloorState.monsters[s].sleep = 99;
  }
  KitSeedRand(6);
  onFrame_ = [&] {
    if (!Captured("events_7_quartet.png") && std::strcmp(gFrameState.messageLines[3], "「血管針攻撃！！！」") == 0 &&
        gFrameState.messageScroll == kMessageScrollSteps) {
      Capture("events_7_quartet.png");
    }
  };
  for (int i = 0; i < 40 && !Logged("「血管針攻撃！！！」"); ++i) Play({SDL_SCANCODE_Z});
  onFrame_ = nullptr;
  EXPECT_TRUE(Logged("「血管針攻撃！！！」"));
  for (int i = 0; i < 4; ++i) {
    const std::string name = std::string(i == 0 ? "「おれの名は" : "「") + scenelines::kQuartetNames[i] + "」";
    EXPECT_TRUE(Logged(name)) << name;
  }
  EXPECT_TRUE(Captured("events_7_quartet.png"));
  for (int s : slots) EXPECT_EQ(gFloorState.monsters[s].sleep, 0);
}

}  // namespace
