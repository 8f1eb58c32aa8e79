// Held states in the real window, played through the play loop's own steps
// with the window's own key presses: the hero steps onto a freeze trap and
// loses his turns while a walking corpse comes up and strikes him (a blow on
// a frozen hero lands half as hard again and thaws him); a freeze that no
// blow breaks wears off with its end line; a ripple user's touch paralyses
// him and he recovers. Read-backs of the window are written to the build
// tree's test_output/xvfb as "held_<scene>.png".
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "run/live_settings.h"
#include "support/fight_world.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

constexpr char kCanMove[] = "ｶﾞﾙﾈｵは動けるようになった";
constexpr char kFrozenLine[] = "…凍っていて動けない。";
constexpr char kParalysedLine[] = "…痺れていて動けない。";

using fight_test::Logged;

class HeldWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    MakeRoom();
    hook_ = xvfb::AddPlayerHook(&pending_);
    xvfb::FocusWindow();
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePumpHook(hook_);
    hook_ = 0;
    xvfb::StandInWindow::TearDown();
  }

  // The fight room, with the traps' lines in their own colour.
  static void MakeRoom() {
    xvfb::SetUpFightRoom();
    gRunState.messageColors[4] = GetColor(150, 255, 255);
  }

  static void LayFreezeTrap(int x, int y) {
    gFloorState.trapCount = 1;
    gFloorState.traps[1] = TrapRecord{};
    gFloorState.traps[1].kind = 8;
    gFloorState.traps[1].x = x;
    gFloorState.traps[1].y = y;
    gFloorState.traps[1].room = 1;
    gFloorState.trapGrid[GridIndex(x, y)] = 1;
  }

  // A monster as the spawner leaves one, with its sheets loaded, facing
  // `facing` and chasing.
  static int PutMonster(int kind, int x, int y, int facing) {
    LoadMonsterImages(kind);
    const int slot = fight_test::PutMonster(kind, x, y);
    gFloorState.monsters[slot].facing = static_cast<uint8_t>(facing);
    gFloorState.monsters[slot].moveMode = 1;
    return slot;
  }

  // What one frame of play did.
  struct Frame {
    bool turn;  // the hero's frame took the turn (the world's followed)
    int frozenBefore, frozenAfter;
    int hpBefore, hpAfter;
    std::vector<std::string> posted;  // the lines logged in the frame, newest first
    bool Posted(const char* text) const {
      for (const std::string& line : posted)
        if (line == text) return true;
      return false;
    }
  };

  // One frame of the play loop; `keys` are pressed for the frame after it.
  Frame Play(std::vector<int> keys = {}) {
    pending_ = std::move(keys);
    Frame f{};
    f.frozenBefore = gHeroState.heroFrozenTurns;
    f.hpBefore = gHeroState.heroHp;
    // A mark on the newest log entry: the lines logged above it are the frame's.
    std::strcpy(gFrameState.messageLog[1], "-");
    f.turn = xvfb::PlayFrame();
    for (int i = 1; i <= kMessageLogEntries && std::strcmp(gFrameState.messageLog[i], "-") != 0; ++i)
      f.posted.push_back(gFrameState.messageLog[i]);
    f.frozenAfter = gHeroState.heroFrozenTurns;
    f.hpAfter = gHeroState.heroHp;
    return f;
  }

  // The hero steps right onto the trap on (19, 18); a trap that does not
  // fire (one step in five) is left and stepped onto again.
  void StepOntoTheTrapUntilFrozen() {
    for (int attempt = 0; attempt < 10 && gHeroState.heroFrozenTurns == 0; ++attempt) {
      if (gHeroState.heroX == 19) StepWhenFree(SDL_SCANCODE_LEFT, 19, 18);
      ASSERT_EQ(gHeroState.heroX, 18);
      StepWhenFree(SDL_SCANCODE_RIGHT, 18, 18);
      ASSERT_EQ(gHeroState.heroX, 19) << "the hero stepped onto the trap";
    }
    ASSERT_EQ(gHeroState.heroFrozenTurns, 1) << "the freeze trap fired";
  }

  // Frames with the key asked for until the hero has left his cell.
  void StepWhenFree(SDL_Scancode key, int startX, int startY) {
    for (int i = 0; i < 60 && gHeroState.heroX == startX && gHeroState.heroY == startY; ++i) Play({key});
  }

 private:
  int hook_ = 0;
  std::vector<int> pending_;
};

TEST_F(HeldWindow, FrozenOnATrapWhileACorpseComesUpAndItsBlowThawsHim) {
  LayFreezeTrap(19, 18);
  const int corpse = PutMonster(24, 23, 18, 4);  // the walking corpse, four cells away
  KitSeedRand(2);
  ASSERT_NO_FATAL_FAILURE(StepOntoTheTrapUntilFrozen());
  EXPECT_TRUE(Logged("体が凍ってしまった！"));

  // Lost turns while the corpse comes up, until a blow lands and thaws him.
  int lost = 0;
  bool thawedByBlow = false;
  int blowDamage = 0;
  for (int i = 0; i < 40 && gHeroState.heroFrozenTurns != 0; ++i) {
    const Frame f = Play({SDL_SCANCODE_RIGHT});  // steps asked for are not taken
    ASSERT_EQ(gHeroState.heroX, 19);
    ASSERT_TRUE(f.turn) << "a frozen frame loses the turn";
    EXPECT_TRUE(f.Posted(kFrozenLine));
    ++lost;
    if (lost == 1) Capture("held_1_frozen.png");
    if (f.frozenBefore != 0 && f.frozenAfter == 0 && f.hpAfter < f.hpBefore) {
      thawedByBlow = true;
      blowDamage = f.hpBefore - f.hpAfter;
      Capture("held_2_frozen_blow.png");
    }
  }
  ASSERT_TRUE(thawedByBlow) << "the corpse's blow broke the ice after " << lost << " lost turns";
  EXPECT_GE(lost, 2) << "the corpse needed turns to come up";
  EXPECT_LE(lost, 8);
  EXPECT_GT(blowDamage, 0);
  EXPECT_TRUE(Logged("歩く死体はｶﾞﾙﾈｵに"));
  // Free again: he steps away from the corpse.
  StepWhenFree(SDL_SCANCODE_LEFT, 19, 18);
  EXPECT_EQ(gHeroState.heroX, 18);
  EXPECT_NE(gFloorState.monsters[corpse].kind, 0);
  Capture("held_3_moves_again.png");
}

TEST_F(HeldWindow, AFreezeNoBlowBreaksWearsOffWithItsLine) {
  LayFreezeTrap(19, 18);
  KitSeedRand(2);
  ASSERT_NO_FATAL_FAILURE(StepOntoTheTrapUntilFrozen());
  int lost = 0;
  bool endLine = false;
  for (int i = 0; i < 40; ++i) {
    const Frame f = Play({SDL_SCANCODE_RIGHT});
    if (!f.turn) {
      endLine = f.Posted(kCanMove);
      Capture("held_4_freeze_wears_off.png");
      break;
    }
    EXPECT_TRUE(f.Posted(kFrozenLine));
    ++lost;
  }
  EXPECT_EQ(lost, 8) << "a freeze from 1 holds until its count reaches 10";
  EXPECT_TRUE(endLine);
  EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
  StepWhenFree(SDL_SCANCODE_RIGHT, 19, 18);
  EXPECT_EQ(gHeroState.heroX, 20);
}

TEST_F(HeldWindow, ARippleUsersTouchParalysesHimAndHeRecovers) {
  PutMonster(73, 19, 18, 4);  // a ripple user beside him: its touch may paralyse
  KitSeedRand(3);
  // He rests (Z and X together, no direction) until the touch paralyses him.
  bool paralysed = false;
  for (int i = 0; i < 200 && !paralysed; ++i) {
    Play({SDL_SCANCODE_Z, SDL_SCANCODE_X});
    paralysed = gHeroState.heroParalysedTurns != 0;
  }
  ASSERT_TRUE(paralysed);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 7);
  EXPECT_TRUE(Logged("ビリっときたあああああ！！"));
  ASSERT_GT(gHeroState.heroHp, 0);
  // From 7: one lost turn, then the end line and his turns back.
  const Frame lostTurn = Play({SDL_SCANCODE_LEFT});
  EXPECT_TRUE(lostTurn.turn);
  EXPECT_TRUE(lostTurn.Posted(kParalysedLine));
  EXPECT_EQ(gHeroState.heroX, 18);
  Capture("held_5_paralysed.png");
  const Frame end = Play({SDL_SCANCODE_LEFT});
  EXPECT_FALSE(end.turn);
  EXPECT_TRUE(end.Posted(kCanMove));
  EXPECT_EQ(gHeroState.heroParalysedTurns, 0);
  Capture("held_6_recovered.png");
  // The left arrow pressed on that frame moves him on the next.
  Play();
  EXPECT_EQ(gHeroState.heroX, 17);
}

}  // namespace
