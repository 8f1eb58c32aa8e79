// A fall on the first floor of dungeon 1 in the real window, played from
// the title through the program's loops: the game over, the run's record,
// the hotel's scene of a first game over, the hotel and the next first floor
// must show the hero again. Drawn means what the window shows: the hero's
// walk picture for his facing on his place at (160, 150), not only his flag.
// The same after a give-up, and after the window was closed under the game
// over (the exit's save loaded again). Read-backs are written to the build
// tree's test_output/xvfb as "death_<case>_<n>_<what>.png".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

// The kind that strikes new heroes down on dungeon 1's first floor.
constexpr int kFirstFloorKiller = 203;

// The share of the opaque pixels of a hero picture that the window shows
// on his place at (160, 150), over its top `rows` rows: the best of the 40
// by 40 cells of his sheet (3), which hold his walk cells for every facing
// and his poses. A hidden hero leaves the floor there: far below 1.
double HeroShownShare(int rows = 40) {
  int w = 0, h = 0;
  const std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
  const KitImage* sheet = KitGetImage(gResourceState.images[3]);
  if (w != 340 || h != 340 || sheet == nullptr) return 0;
  double best = 0;
  for (int sy = 0; sy + 40 <= sheet->h; sy += 40) {
    for (int sx = 0; sx + 40 <= sheet->w; sx += 40) {
      int seen = 0, same = 0;
      for (int dy = 0; dy < rows; ++dy) {
        for (int dx = 0; dx < 40; ++dx) {
          const uint32_t want = xvfb::ScreenPixel(gResourceState.images[3], sx + dx, sy + dy);
          if (want == 0) continue;
          ++seen;
          same += px[static_cast<size_t>(150 + dy) * 340 + 160 + dx] == want;
        }
      }
      // A cell of a few stray pixels says nothing.
      if (seen >= 40 && static_cast<double>(same) / seen > best) best = static_cast<double>(same) / seen;
    }
  }
  return best;
}

class DeathWindow : public xvfb::PlayWindow {
 protected:
  void SetUp() override {
    xvfb::PlayWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartHand();
  }
  void TearDown() override {
    if (answerHook_ != 0) KitRemovePumpHook(answerHook_);
    answerHook_ = 0;
    gShellSeams.exitProgram = savedExit_;
    xvfb::PlayWindow::TearDown();
  }

  // The player's hand: the confirm waits (StartPlaying), and the screens
  // that wait for a button without the confirm mark: the game over's
  // banner, the run's record and a yes/no question (its first answer, yes).
  void StartHand() {
    StartPlaying();
    gFrameState.frameWaitMs = 1;
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    answerHook_ = KitAddPumpHook([this] {
      const bool waiting = gRenderState.deathBannerOn == 1 || gMenuState.showFreshRun == 1 || gMenuState.choicePrompt >= 1;
      if (waiting && xvfb::AllReleased() && ++answerPumps_ % 3 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
    });
  }

  // A new hero of 1 HP on dungeon 1's first floor, the killer beside him,
  // no game over seen yet in the save (the hotel's scene will follow it),
  // saved in `slot` and played from the title.
  void StandBesideTheKiller(int slot) {
    xvfb::SetUpLitRoom(1, 1, 2, 10, 10, 22, 16, 15, 13, 6);
    gHeroState.heroHp = 1;
    gHeroState.heroMaxHp = 15;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gHubState.clearFlags = 0;
    gHeroState.gameOverFlag = 0;
    const int killer = PutMonster(kFirstFloorKiller, 16, 13, 4);
    gFloorState.monsters[killer].hp = 999;
    SaveAndClose(slot);
    ASSERT_NO_FATAL_FAILURE(PlayFromTitle(slot));
    for (int f = 0; f < 30; ++f) xvfb::ProgramFrame();  // past the floor's title card
    ASSERT_EQ(gHeroState.area, 1);
    ASSERT_EQ(gHeroState.floor, 1);
    EXPECT_GT(HeroShownShare(), 0.9) << "the hero on the first floor before his fall";
  }

  // Notes how the hero shows in the hotel's scene, at its first wait for the
  // confirm key under the bars.
  void WatchTheHotelScene(const std::string& name) {
    hotelScene_ = -1;
    onFrame_ = [this, name] {
      if (hotelScene_ >= 0 || gFloorState.inHub != 1 || gEffectState.letterbox < 10 || gFrameState.waitKeyMark != 1) return;
      hotelScene_ = HeroShownShare();
      hotelSceneHidden_ = gHeroState.heroHidden;
      Capture(name);
    };
  }

  // One press of `key` in play, played until its turn has passed (or
  // `frames` frames).
  static void TakeTurn(int key, int frames = 400) {
    xvfb::PressKey(key);
    bool acted = false;
    for (int f = 0; f < frames && !acted; ++f) acted = xvfb::ProgramFrame();
    for (int f = 0; f < 6; ++f) xvfb::ProgramFrame();
  }

  // Back in the hotel after the game over and the record: the scene showed
  // the hero, the hotel shows him, and so does the next first floor, out of
  // the hotel's door on (11, 8).
  void ExpectDrawnInTheHotelAndOnTheNextFloor(const std::string& tag) {
    EXPECT_EQ(gFloorState.inHub, 1);
    EXPECT_EQ(gHeroState.area, 0);
    EXPECT_GT(hotelScene_, 0.9) << "the hero in the hotel's scene (hidden flag " << hotelSceneHidden_ << ")";
    onFrame_ = nullptr;
    for (int f = 0; f < 20; ++f) xvfb::ProgramFrame();
    EXPECT_EQ(gEffectState.letterbox, 0);
    EXPECT_EQ(gRenderState.deathBannerOn, 0);
    EXPECT_GT(HeroShownShare(), 0.9) << "the hero in the hotel";
    Capture("death_" + tag + "_3_hotel.png");
    ASSERT_EQ(gHeroState.heroY, 8);
    for (int step = 0; step < 8 && gHeroState.area == 0; ++step) TakeTurn(SDL_SCANCODE_LEFT);
    for (int f = 0; f < 40; ++f) xvfb::ProgramFrame();
    ASSERT_EQ(gHeroState.area, 1);
    EXPECT_EQ(gHeroState.floor, 1);
    EXPECT_GT(HeroShownShare(), 0.9) << "the hero on the next first floor";
    Capture("death_" + tag + "_4_next_floor.png");
  }

  int answerHook_ = 0;
  int answerPumps_ = 0;
  double hotelScene_ = -1;
  int hotelSceneHidden_ = -1;
  void (*savedExit_)(int) = gShellSeams.exitProgram;
};

TEST_F(DeathWindow, AFallOnTheFirstFloorLeavesTheHeroDrawnInTheHotelAndOnTheNextFloor) {
  KitSeedRand(203);
  ASSERT_NO_FATAL_FAILURE(StandBesideTheKiller(1));
  Capture("death_fall_1_first_floor.png");
  WatchTheHotelScene("death_fall_2_hotel_scene.png");
  // The hero swings at the killer until its blow fells him; the game over,
  // the record and the hotel's build run inside that frame.
  for (int swing = 0; swing < 40 && gHeroState.area != 0; ++swing) TakeTurn(SDL_SCANCODE_Z);
  EXPECT_EQ(gHeroState.deathCount, 1);
  EXPECT_EQ(gMenuState.runRecords[1][1].floor, 1) << "the run is recorded";
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnInTheHotelAndOnTheNextFloor("fall"));
}

TEST_F(DeathWindow, AGiveUpLeavesTheHeroDrawnInTheHotelAndOnTheNextFloor) {
  KitSeedRand(7);
  ASSERT_NO_FATAL_FAILURE(StandBesideTheKiller(2));
  WatchTheHotelScene("death_give_up_2_hotel_scene.png");
  // Diagonal and Q ask, Y asks again, the at-sign (Shift and 2 here) gives up.
  const int hand = KitAddPumpHook([] {
    if (!xvfb::AllReleased()) return;
    if (gMenuState.giveUpStage == 1 && gFrameState.keyCounters[kKeyY] == 0) xvfb::PressKey(SDL_SCANCODE_Y);
    if (gMenuState.giveUpStage == 2) {
      xvfb::PressKey(SDL_SCANCODE_LSHIFT);
      xvfb::PressKey(SDL_SCANCODE_2);
    }
  });
  xvfb::PressKey(SDL_SCANCODE_LSHIFT);
  xvfb::PressKey(SDL_SCANCODE_Q);
  for (int f = 0; f < 600 && gHeroState.area != 0; ++f) xvfb::ProgramFrame();
  KitRemovePumpHook(hand);
  EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, 305) << "recorded as given up";
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnInTheHotelAndOnTheNextFloor("give_up"));
}

// The window closed under the game over ends the program; its exit handlers
// save the slot as it stands. Opened again from the title, the slot shows
// the hero, and the fall it holds plays on to the hotel, which shows him.
TEST_F(DeathWindow, AWindowClosedUnderTheGameOverLeavesTheHeroDrawnWhenTheSlotIsLoaded) {
  KitSeedRand(203);
  ASSERT_NO_FATAL_FAILURE(StandBesideTheKiller(3));
  static int exits = 0;
  exits = 0;
  // The exit handlers' save, as at the program's end.
  gShellSeams.exitProgram = [](int) {
    ++exits;
    SaveGameSlot();
  };
  bool closed = false;
  const int closer = KitAddPumpHook([this, &closed] {
    if (closed || gRenderState.deathBannerOn != 1) return;
    closed = true;
    Capture("death_closed_1_game_over.png");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  });
  for (int swing = 0; swing < 40 && exits == 0; ++swing) {
    xvfb::PressKey(SDL_SCANCODE_Z);
    for (int f = 0; f < 400 && exits == 0; ++f) xvfb::ProgramFrame();
  }
  KitRemovePumpHook(closer);
  ASSERT_EQ(exits, 1) << "the program ended under the game over";
  EXPECT_EQ(gHeroState.area, 1) << "nothing of the run's end ran";
  EXPECT_EQ(gRenderState.deathBannerOn, 0) << "the game over put its pictures away";
  EXPECT_EQ(gHeroState.heroHidden, 0);

  // The program again, the slot opened from the title.
  gShellSeams.exitProgram = savedExit_;
  xvfb::EndWindow();
  ASSERT_NO_FATAL_FAILURE(xvfb::StartWithLoadedData());
  xvfb::PrepareForPlay();
  StartHand();
  ClearSlotState();
  ClearFloorState();
  // He lies fallen in the slot: the fall plays again, to the hotel. Before
  // it hides him he stands there, seen once the floor's card has faded (its
  // floor number covers the lower part of his place: his top 13 rows are
  // compared).
  WatchTheHotelScene("death_closed_3_hotel_scene.png");
  double loaded = 0;
  const std::function<void()> hotel = onFrame_;
  onFrame_ = [this, hotel, &loaded] {
    hotel();
    if (gHeroState.area != 1 || gRenderState.deathBannerOn != 0 || gHeroState.heroHidden != 0 || gRenderState.titleCardVisible != 1 || gRenderState.titleCardFrame < 7) return;
    loaded = std::max(loaded, HeroShownShare(13));
    if (!Captured("death_closed_2_loaded.png")) Capture("death_closed_2_loaded.png");
  };
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(3));
  ASSERT_EQ(gHeroState.area, 1);
  EXPECT_EQ(gHeroState.heroHidden, 0) << "the slot saved at the exit";
  for (int f = 0; f < 900 && gHeroState.area != 0; ++f) xvfb::ProgramFrame();
  EXPECT_GT(loaded, 0.9) << "the loaded slot shows the hero";
  ASSERT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gHeroState.deathCount, 1) << "the fall is counted once, when it plays to its end";
  ASSERT_NO_FATAL_FAILURE(ExpectDrawnInTheHotelAndOnTheNextFloor("closed"));
}

}  // namespace
