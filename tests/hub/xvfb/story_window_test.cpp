// The story's scenes in the real window, played through the title and the
// play loop as the program runs them, the confirm waits answered by the
// player's hand: a new game plays the opening (the cast, the time stop, the
// after-images, the closing picture), the awakening in the hotel and the
// arrival on the first floor the hero enters; games resumed from prepared
// save slots show the chase opening the wall's hole, the hotel's boss falling
// and its floor lighting up, and the contest's prompt after a kind-187 blow.
// Read-backs are written to the build tree's test_output/xvfb as
// "story_<scene>_<n>_<what>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "hub/story_lines.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "shell/title.h"
#include "support/play_window.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

constexpr int kR = 16, kG = 8;

int Red(uint32_t c) { return static_cast<int>(c >> kR & 0xFF); }
int Green(uint32_t c) { return static_cast<int>(c >> kG & 0xFF); }
int Blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

// The share of the window's pixels in rows y0..y1 whose three colours agree.
double GreyShare(int y0, int y1) {
  int w = 0, h = 0;
  const std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
  if (w != 340 || h != 340) return 0;
  int grey = 0, all = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < 340; ++x) {
      const uint32_t c = px[static_cast<size_t>(y) * 340 + x];
      ++all;
      grey += Red(c) == Green(c) && Green(c) == Blue(c);
    }
  }
  return static_cast<double>(grey) / all;
}

// The window's pixel at (x, y).
uint32_t WindowPixel(int x, int y) {
  int w = 0, h = 0;
  const std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
  if (w != 340 || h != 340 || x < 0 || y < 0 || x >= 340 || y >= 340) return 0xFFFFFFFFu;
  return px[static_cast<size_t>(y) * 340 + x];
}

struct Point {
  int x, y;
};

// Whether a line of the message window reads `text`.
bool Shows(const char* text) {
  for (const auto& line : gFrameState.messageLines)
    if (std::strcmp(line, text) == 0) return true;
  return false;
}

// The mean of the three colours over the window's 40 by 40 block at (x, y).
double BlockBrightness(int x0, int y0) {
  int w = 0, h = 0;
  const std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
  if (w != 340 || h != 340) return 0;
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y0 + 40 && y < 340; ++y) {
    for (int x = x0; x < x0 + 40 && x < 340; ++x) {
      if (x < 0 || y < 0) continue;
      const uint32_t c = px[static_cast<size_t>(y) * 340 + x];
      sum += Red(c) + Green(c) + Blue(c);
      ++n;
    }
  }
  return n == 0 ? 0 : sum / (3.0 * n);
}

class StoryWindow : public xvfb::PlayWindow {
 protected:
  void SetUp() override {
    xvfb::PlayWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartPlaying();
    // Frames as fast as the window takes them: the scenes are long.
    gFrameState.frameWaitMs = 1;
    // The message colours of a first start.
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    // The hand also answers a yes/no question with its first answer (yes)
    // once the keys are up, as a player reading it does.
    questionHook_ = KitAddPumpHook([this] {
      // (and the contest's prompt with its first hand).
      if (gMenuState.choicePrompt >= 1 && xvfb::AllReleased() && ++questionPumps_ % 3 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
    });
  }
  void TearDown() override {
    if (questionHook_ != 0) KitRemovePumpHook(questionHook_);
    questionHook_ = 0;
    xvfb::PlayWindow::TearDown();
  }

  static void ProgramFrame() { xvfb::ProgramFrame(); }

  // One press of `key` in play, played until its turn has passed (or
  // `frames` frames).
  static bool TakeTurn(int key, int frames = 60) {
    xvfb::PressKey(key);
    bool acted = false;
    for (int f = 0; f < frames && !acted; ++f) acted = PlayAndTell();
    for (int f = 0; f < 6; ++f) PlayAndTell();
    return acted;
  }
  static bool PlayAndTell() { return xvfb::ProgramFrame(); }

  // The screen point of map cell (x, y)'s top-left corner.
  static int ScreenX(int x) { return 40 * (x - gHeroState.heroX + 4); }
  static int ScreenY(int y) { return 40 * (y - gHeroState.heroY + 4); }

  // Captures `name` the first time `when` holds on a presented frame.
  void CaptureOnce(const std::string& name, const std::function<bool()>& when) {
    watches_.push_back({name, when});
    onFrame_ = [this] {
      for (const auto& [n, w] : watches_)
        if (!Captured(n) && w()) Capture(n);
    };
  }

  std::vector<std::pair<std::string, std::function<bool()>>> watches_;

 private:
  int questionHook_ = 0;
  int questionPumps_ = 0;
};

// A new game from the title: the opening's cast speaks under the letterbox,
// time stops (a grey world), the three after-images come and go, the
// closing picture covers the scene; the hotel's build plays the awakening,
// and the first floor the hero enters (out of the hotel's door) plays the
// arrival.
TEST_F(StoryWindow, ANewGamePlaysTheOpeningTheAwakeningAndTheArrival) {
  KitSeedRand(51);
  bool castSeen = false, afterImagesSeen = false;
  double greyShare = 0;
  uint32_t closingPixel = 0, closingSource = 1;
  CaptureOnce("story_opening_1_cast.png", [&] {
    if (gHubState.sceneMode != 3 || gEffectState.letterbox == 0 || gFrameState.messageVisible != 1 || gFloorState.monsters[2].kind != 132) return false;
    castSeen = gFloorState.monsters[1].kind == 49 && gFloorState.monsters[3].kind == 124 && gFloorState.monsters[4].kind == 152 && gHeroState.heroHidden == 1;
    return true;
  });
  CaptureOnce("story_opening_2_time_stop.png", [&] {
    if (gHeroState.timeStopTurns != 1 || gEffectState.stairsFxStep != 10) return false;
    greyShare = GreyShare(60, 250);
    return true;
  });
  CaptureOnce("story_opening_3_after_images.png", [&] {
    if (gFloorState.monsters[7].kind != 49 || gEffectState.openingFxStep != 1) return false;
    afterImagesSeen = gFloorState.monsters[5].kind == 49 && gFloorState.monsters[5].x == 30 && gFloorState.monsters[6].x == 29 &&
                      gFloorState.monsters[7].x == 28 && gFloorState.monsters[7].y == 10;
    return true;
  });
  CaptureOnce("story_opening_4_closing.png", [&] {
    if (gRenderState.fadeImageMode != 2 || gRenderState.fadeAlpha != 255 || gFrameState.messageVisible != 0) return false;
    closingPixel = WindowPixel(170, 150);
    closingSource = xvfb::ScreenPixel(gResourceState.images[17], 360 + 170, 150);
    return true;
  });
  CaptureOnce("story_opening_5_awakening.png",
              [] { return gFloorState.inHub == 1 && gHubState.sceneMode != 3 && gEffectState.letterbox >= 1 && gFrameState.messageVisible == 1; });
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(1));

  EXPECT_TRUE(castSeen) << "the cast of four with the hero hidden";
  EXPECT_GT(greyShare, 0.9) << "time stopped: the world is grey";
  EXPECT_TRUE(afterImagesSeen) << "three after-images on (30, 10), (29, 10), (28, 10)";
  EXPECT_TRUE(Captured("story_opening_4_closing.png"));
  EXPECT_EQ(closingPixel, closingSource) << "the closing picture covers the scene";
  EXPECT_TRUE(Captured("story_opening_5_awakening.png"));
  // Awake in the hotel, the arrival left for the first floor.
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gHubState.pendingHubScene, 2);
  EXPECT_EQ(gHeroState.heroHp, 15);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);

  // Out of the hotel's door on (11, 8): the question, yes, and dungeon 1.
  CaptureOnce("story_opening_6_arrival.png",
              [] { return gHeroState.area == 1 && gEffectState.letterbox >= 1 && gFrameState.messageVisible == 1 && gFrameState.waitKeyMark == 1; });
  ASSERT_EQ(gHeroState.heroY, 8);
  for (int step = 0; step < 8 && gHeroState.area == 0; ++step) TakeTurn(SDL_SCANCODE_LEFT, 400);
  for (int f = 0; f < 40; ++f) ProgramFrame();
  EXPECT_EQ(gHeroState.area, 1);
  EXPECT_EQ(gHeroState.floor, 1);
  EXPECT_EQ(gFloorState.inHub, 0);
  EXPECT_TRUE(Captured("story_opening_6_arrival.png"));
  EXPECT_EQ(gHubState.pendingHubScene, 0) << "the arrival plays once";
  EXPECT_EQ(gEffectState.letterbox, 0);
  Capture("story_opening_7_first_floor.png");
}

// Back in the hotel after dungeon 2's last floor: the hotel's build plays
// the chase, and the goat runs into the wall while its hole opens; the hole
// stays open and the quest giver stays beside it.
TEST_F(StoryWindow, AResumedGamePlaysTheChaseThatOpensTheWallHole) {
  KitSeedRand(6);
  xvfb::SetUpHubForPlay(15, 8);
  gHubState.clearStage = 1;
  gHubState.pendingHubScene = 6;
  SaveAndClose(2);
  CaptureOnce("story_chase_1_goat.png", [] { return gRenderState.chaseSceneStage == 4 && gEffectState.letterbox >= 1 && gFloorState.monsterCount >= 1; });
  CaptureOnce("story_chase_2_hole_opening.png", [] { return gRenderState.chaseSceneStage == 2; });
  CaptureOnce("story_chase_3_giver.png", [] {
    return gHubState.storyStage == 1 && gRenderState.chaseSceneStage == 0 && gFloorState.hubKind142Slot != 0 &&
           gFloorState.monsters[gFloorState.hubKind142Slot].x == 15 && gFloorState.monsters[gFloorState.hubKind142Slot].y == 6;
  });
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(2));
  for (int f = 0; f < 10; ++f) ProgramFrame();
  EXPECT_TRUE(Captured("story_chase_1_goat.png"));
  EXPECT_TRUE(Captured("story_chase_2_hole_opening.png"));
  EXPECT_TRUE(Captured("story_chase_3_giver.png"));
  EXPECT_EQ(gHubState.storyStage, 1);
  EXPECT_EQ(gHubState.pendingHubScene, 0);
  EXPECT_EQ(gRenderState.chaseSceneStage, 0) << "the hole stays open";
  ASSERT_NE(gFloorState.hubKind142Slot, 0);
  EXPECT_EQ(gFloorState.monsters[gFloorState.hubKind142Slot].x, 16);
  EXPECT_EQ(gFloorState.monsters[gFloorState.hubKind142Slot].y, 7);
  EXPECT_EQ(gEffectState.letterbox, 0);
  // The wall at (15, 5) shows the open hole's picture, not its cover.
  const int x = ScreenX(15) + 20, y = ScreenY(5) + 30;
  ASSERT_GE(y, 0);
  EXPECT_EQ(WindowPixel(x, y), xvfb::ScreenPixel(gResourceState.images[18], 1400 + 20, 1000 + 30));
  EXPECT_NE(WindowPixel(x, y), xvfb::ScreenPixel(gResourceState.images[18], 1360 + 20, 1000 + 30));
  Capture("story_chase_4_open.png");
}

// On a dark floor of the hotel's dungeon the hero strikes its boss down:
// the boss's words, the floor lights up under a new tile set, and the
// monsters of kinds 8, 24 and 25 turn into kind 23.
TEST_F(StoryWindow, TheHotelBossFallsAndItsFloorLightsUp) {
  KitSeedRand(20);
  // The hero's room, and a second room behind a wall on the left.
  xvfb::SetUpLitRoom(1, 9, 2, 14, 12, 24, 18, 15, 15, 6);
  for (int y = 11; y <= 19; ++y)
    for (int x = 10; x <= 12; ++x) gFloorState.tileMap[GridIndex(x, y)] = 2;
  gFloorState.floorLit = 0;
  gFloorState.bossFloorActive = 1;
  gHeroState.heroHp = gHeroState.heroMaxHp = 200;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  const int boss = PutMonster(20, 16, 15, 4);
  gFloorState.monsters[boss].hp = 1;
  const int guard = PutMonster(8, 23, 17, 4);
  gFloorState.monsters[guard].sleep = 99;
  SaveAndClose(3);
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(3));
  for (int f = 0; f < 30; ++f) ProgramFrame();  // past the floor's title card
  ASSERT_EQ(gHeroState.area, 1);
  ASSERT_EQ(gFloorState.monsters[boss].kind, 20);
  // A cell of the other room, and one of the hero's own room.
  const int farX = ScreenX(11), farY = ScreenY(13);
  const int nearX = ScreenX(15), nearY = ScreenY(13);
  EXPECT_LT(BlockBrightness(farX, farY), 0.7 * BlockBrightness(nearX, nearY)) << "the other room is dark";
  Capture("story_boss_1_dark.png");
  CaptureOnce("story_boss_2_words.png", [] { return Shows(storylines::kHotelBossCry.line0) && gFrameState.messageVisible == 1; });
  for (int swing = 0; swing < 12 && gFloorState.floorLit == 0; ++swing) TakeTurn(SDL_SCANCODE_Z, 600);
  for (int f = 0; f < 60; ++f) ProgramFrame();
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gFloorState.tileset, 10);
  EXPECT_EQ(gFloorState.bossFloorActive, 0);
  EXPECT_EQ(gFloorState.monsters[guard].kind, 23);
  EXPECT_TRUE(Captured("story_boss_2_words.png")) << "the boss's cry";
  // The other room now shows its floor as drawn, undimmed.
  for (Point p : {Point{farX + 10, farY + 10}, Point{farX + 30, farY + 25}})
    EXPECT_EQ(WindowPixel(p.x, p.y), xvfb::ScreenPixel(gResourceState.images[36], p.x, p.y)) << "the other room is lit";
  EXPECT_GT(BlockBrightness(farX, farY), 0.8 * BlockBrightness(nearX, nearY));
  Capture("story_boss_3_lit.png");
}

// A kind-187 monster's blow opens the contest: its call, then the
// three-hand prompt, which the hero answers with rock against the monster's
// hand.
TEST_F(StoryWindow, AKind187BlowOpensTheContestsPrompt) {
  KitSeedRand(187);
  xvfb::SetUpLitRoom(2, 4, 4, 10, 10, 30, 20, 15, 15, 6);
  gHeroState.heroHp = gHeroState.heroMaxHp = 999;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  const int rival = PutMonster(187, 16, 15, 4);
  gFloorState.monsters[rival].hp = 999;
  SaveAndClose(1);
  bool promptShown = false;
  CaptureOnce("story_contest_1_prompt.png", [&] {
    if (gMenuState.choicePrompt != 2) return false;
    promptShown = gFrameState.messageVisible == 1;
    return true;
  });
  // The hero's first hand (rock) against the monster's.
  int rivalHand = 0;
  CaptureOnce("story_contest_2_hands.png", [&] {
    if (gRenderState.heroHandSign != 2 || gRenderState.monsterAnimFrame < 3) return false;
    rivalHand = gRenderState.monsterAnimFrame;
    return true;
  });
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(1));
  for (int f = 0; f < 30; ++f) ProgramFrame();
  // Its blows are heavy: the hero is healed between the rounds, as only the
  // blow that opens the contest matters here.
  for (int swing = 0; swing < 30 && !Captured("story_contest_1_prompt.png") && gHeroState.heroHp > 0; ++swing) {
    gHeroState.heroHp = gHeroState.heroMaxHp;
    TakeTurn(SDL_SCANCODE_Z, 600);
  }
  for (int f = 0; f < 30; ++f) ProgramFrame();
  EXPECT_TRUE(promptShown) << "the prompt under the monster's call; hero HP " << gHeroState.heroHp << ", rival on ("
                           << int(gFloorState.monsters[rival].x) << ", " << int(gFloorState.monsters[rival].y) << ") kind "
                           << gFloorState.monsters[rival].kind;
  EXPECT_EQ(gMenuState.choicePrompt, 0) << "answered";
  EXPECT_TRUE(Captured("story_contest_2_hands.png"));
  EXPECT_GE(rivalHand, 3) << "the monster's hand shown beside the hero's rock";
  EXPECT_LE(rivalHand, 5);
  EXPECT_EQ(gRenderState.heroHandSign, 0);
  EXPECT_EQ(gRenderState.monsterAnimFrame, 0);
  Capture("story_contest_3_after.png");
}

// The hired killer's visit: the ghost speaks, the hero reads the salon's
// signboard and goes; the salon's room stands in the hotel's place while
// the beautician reads his face on her screen; then the hotel is back with
// its own people.
TEST_F(StoryWindow, TheHiredKillersSceneShowsTheSalon) {
  KitSeedRand(8);
  xvfb::SetUpHubForPlay(15, 8);
  gHubState.parcelRefused = 1;
  gHubState.pendingHubScene = 8;
  SaveAndClose(2);
  uint32_t salonPixel = 0, salonSource = 1;
  CaptureOnce("story_salon_1_ghost.png", [] { return gRenderState.sceneFigureFade == 0 && gEffectState.letterbox >= 1 && gFrameState.messageVisible == 1; });
  CaptureOnce("story_salon_2_signboard.png", [] { return gEffectState.signboardFxStep == 2 && gFrameState.waitKeyMark == 1; });
  CaptureOnce("story_salon_3_salon.png", [&] {
    if (gRenderState.salonPicture != 1 || gRenderState.fadeImageMode != 0 || gFrameState.waitKeyMark != 1) return false;
    salonPixel = WindowPixel(300, 70);  // the right-hand mirror
    salonSource = xvfb::ScreenPixel(gResourceState.images[17], kSalonPictureX + 300, kSalonPictureY + 70);
    return true;
  });
  CaptureOnce("story_salon_4_face_chart.png", [] { return gEffectState.faceChartFxStep == 3 && gFrameState.waitKeyMark == 1; });
  CaptureOnce("story_salon_5_done.png", [] { return gRenderState.salonPicture == 1 && gEffectState.resolveFxStep == 5; });
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(2));
  for (int f = 0; f < 10; ++f) ProgramFrame();
  for (const char* n : {"story_salon_1_ghost.png", "story_salon_2_signboard.png", "story_salon_3_salon.png",
                        "story_salon_4_face_chart.png", "story_salon_5_done.png"})
    EXPECT_TRUE(Captured(n)) << n;
  EXPECT_EQ(salonPixel, salonSource) << "the salon's room in the hotel's place";
  EXPECT_EQ(gRenderState.salonPicture, 0);
  EXPECT_EQ(gRenderState.sceneFigureFade, 20);
  EXPECT_EQ(gEffectState.letterbox, 0);
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    EXPECT_NE(gFloorState.monsters[s].kind, 190) << "the beautician stays in her salon";
    EXPECT_NE(gFloorState.monsters[s].kind, 49) << "no double is left";
  }
  Capture("story_salon_6_hotel.png");
}

}  // namespace

// Dungeon 7 from the bar: the soul collector's menu of executives, closed,
// then his question, and yes leads to dungeon 7's first floor with the
// executive taken along at the hero's side; the hero walks there and the
// world turns.
TEST_F(StoryWindow, TheSoulCollectorsQuestionLeadsIntoDungeon7) {
  KitSeedRand(70);
  xvfb::SetUpHubForPlay(25, 21);
  gHubState.storyStage = 1;
  gHubState.clearStage = 1;
  gHubState.sceneMode = 2;  // the bar, where the collector stands on (25, 22)
  gItemState.companions[0] = {5, 3, 40, 2, {}};  // taken along
  gItemState.companions[1] = {1, 2, 10, 1, {}};  // waiting
  gItemState.rosterCount = 2;
  SaveAndClose(1);
  ASSERT_NO_FATAL_FAILURE(PlayFromTitle(1));
  for (int f = 0; f < 10; ++f) ProgramFrame();
  ASSERT_EQ(gHeroState.area, 0);
  ASSERT_EQ(gHeroState.heroX, 25);
  ASSERT_EQ(gHeroState.heroY, 21);
  ASSERT_EQ(gFloorState.monsters[gFloorState.monsterGrid[GridIndex(25, 22)]].kind, 70) << "the collector below the hero";

  // The act key on him; his menu is cancelled once it is up (the question
  // that follows is answered yes by the hand).
  bool menuSeen = false;
  char offer[kMessageLineBytes] = {};
  const int hook = KitAddPumpHook([&] {
    if (gMenuState.terminalMenu == 2 && xvfb::AllReleased() && !menuSeen) {
      menuSeen = true;
      xvfb::PressKey(SDL_SCANCODE_X);
    }
    if (gMenuState.choicePrompt == 1 && offer[0] == '\0') std::memcpy(offer, gFrameState.messageLines[0], sizeof offer);
  });
  CaptureOnce("dungeon7_1_question.png", [] { return gMenuState.choicePrompt == 1; });
  CaptureOnce("dungeon7_2_title_card.png", [] { return gHeroState.area == 7 && gRenderState.titleCardVisible == 1; });
  xvfb::PressKey(SDL_SCANCODE_Z);
  for (int f = 0; f < 600 && gHeroState.area != 7; ++f) ProgramFrame();
  KitRemovePumpHook(hook);
  EXPECT_TRUE(menuSeen) << "the executives' menu";
  EXPECT_STREQ(offer, "「幹部の試練へ向かうかね？」");
  ASSERT_EQ(gHeroState.area, 7);
  EXPECT_EQ(gHeroState.floor, 1);
  EXPECT_EQ(gFloorState.inHub, 0);
  EXPECT_EQ(gHeroState.heroHp, 100) << "dungeon 7 starts the hero afresh";
  // The executive taken along stands on the floor as a recruit; the one
  // left waiting stays in the roster.
  int executive = 0;
  for (int s = 1; s <= gFloorState.monsterCount; ++s)
    if (gFloorState.monsters[s].kind == 5 && (gFloorState.monsters[s].flags & MONSTER_FLAG_RECRUITED) != 0) executive = s;
  EXPECT_NE(executive, 0);
  EXPECT_EQ(gItemState.rosterCount, 1);
  EXPECT_EQ(gItemState.companions[0].kind, 1);

  // Floor 1 plays: past the card, the hero steps and the world turns.
  for (int f = 0; f < 40; ++f) ProgramFrame();
  EXPECT_TRUE(Captured("dungeon7_2_title_card.png"));
  const int turns = gHeroState.runTurns;
  const int startX = gHeroState.heroX, startY = gHeroState.heroY;
  for (int key : {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN}) {
    if (gHeroState.heroX != startX || gHeroState.heroY != startY) break;
    TakeTurn(key, 120);
  }
  EXPECT_TRUE(gHeroState.heroX != startX || gHeroState.heroY != startY) << "the hero stepped";
  EXPECT_GT(gHeroState.runTurns, turns) << "a world turn ran";
  EXPECT_EQ(gHeroState.area, 7);
  EXPECT_EQ(gHeroState.floor, 1);
  Capture("dungeon7_3_floor1.png");
}
