// A window test that plays through the play loop's own frames: the player's
// hand (keys pressed for the next frame, waits for the confirm key answered),
// a look at every frame the window shows, and monsters put as the spawner
// leaves them with their sheets loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "floors/floor_grid.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "support/fight_world.h"
#include "items/items_state.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL_scancode.h>

namespace xvfb {

// One answer of the player inside a talk: once `when` holds and every button
// has been seen released (when there are keys to press), `before` runs
// (checks and read-backs) and the keys are pressed. A press on the first
// frame of a prompt, while the act key still counts as held, would read as
// that key held on, so the hand waits for the release as a player's does.
struct Answer {
  std::function<bool()> when;
  std::vector<int> keys;
  std::function<void()> before;
};

inline bool AllReleased() {
  for (int b = 0; b <= kButtonMenu; ++b)
    if (ButtonCounter(b) != 0) return false;
  return true;
}

class PlayWindow : public StandInWindow {
 protected:
  void SetUp() override {
    StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    PrepareForPlay();
  }
  // After the floor is set up: the message window empty and hidden, the
  // player's hand and the frame look-out on, the window focused.
  void StartPlaying() {
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    gFrameState.messageVisible = 0;
    hook_ = AddPlayerHook(&pending_);
    presentHook_ = KitAddPresentHook([this]() {
      if (onFrame_) onFrame_();
    });
    FocusWindow();
  }
  void TearDown() override {
    if (presentHook_ != 0) KitRemovePresentHook(presentHook_);
    presentHook_ = 0;
    onFrame_ = nullptr;
    if (hook_ != 0) KitRemovePumpHook(hook_);
    hook_ = 0;
    StandInWindow::TearDown();
  }

  // From the title's main menu: "冒険に出る", then save slot `slot`, which is
  // opened (resumed, or a new game when it holds nothing), through the
  // program's loops.
  static void PlayFromTitle(int slot) {
    gRunState.titleActive = 1;
    gShellState.titleState = 9;  // the main menu, as after the start-up screens
    gShellState.titleMenuCursor = 0;
    gRunState.programState = kStateLeavePlay;
    gRunState.saveSlot = slot;
    FocusWindow();
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(ProgramFrame());
    PressKey(SDL_SCANCODE_Z);
    for (int i = 0; i < 40 && gShellState.titleState != 11; ++i) ASSERT_NO_FATAL_FAILURE(ProgramFrame());
    ASSERT_EQ(gShellState.titleState, 11) << "the slot list";
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(ProgramFrame());
    ASSERT_EQ(gRunState.saveSlot, slot);
    PressKey(SDL_SCANCODE_Z);
    for (int i = 0; i < 10 && gRunState.titleActive == 1; ++i) ASSERT_NO_FATAL_FAILURE(ProgramFrame());
    ASSERT_EQ(gRunState.titleActive, 0);
    ASSERT_EQ(gRunState.programState, kStateOpenSlot);
    // The slot opens in the next pass: whatever scenes it plays run inside it.
    ASSERT_NO_FATAL_FAILURE(ProgramFrame());
    ASSERT_EQ(gRunState.programState, kStatePlay);
  }

  // Writes the world as it stands into save slot `slot` and empties the
  // world, as a game saved and closed.
  static void SaveAndClose(int slot) {
    gRunState.saveSlot = slot;
    gRunState.titleActive = 0;
    gRunState.programState = kStatePlay;
    SaveGameSlot();
    ClearSlotState();
    ClearFloorState();
  }

  // A monster as the spawner leaves one, with its sheets loaded.
  static int PutMonster(int kind, int x, int y, int facing) {
    LoadMonsterImages(kind);
    const int slot = fight_test::PutMonster(kind, x, y);
    gFloorState.monsters[slot].facing = static_cast<uint8_t>(facing);
    return slot;
  }

  // One frame of the play loop; `keys` are pressed for the frame after it.
  bool Play(std::vector<int> keys = {}) {
    pending_ = std::move(keys);
    return PlayFrame();
  }

  // Puts the first item of the bag down on the hero's cell as a player does:
  // the bag (A), the item, its commands and the third one, "置く"; then lets
  // the turn pass.
  void PutDownFirstItem() {
    const int before = gItemState.inventoryCount;
    const std::vector<Step> putDown = {
        {6, {SDL_SCANCODE_A}, nullptr},    {4, {SDL_SCANCODE_Z}, nullptr},    {6, {SDL_SCANCODE_Z}, nullptr},
        {3, {SDL_SCANCODE_DOWN}, nullptr}, {3, {SDL_SCANCODE_DOWN}, nullptr}, {4, {SDL_SCANCODE_Z}, nullptr},
    };
    PlaySteps(putDown, [before] { return gItemState.inventoryCount == before - 1; });
    for (int frame = 0; frame < 8; ++frame) Play();
  }

  // The act key on what the hero faces, then the answers in order; plays
  // until every answer was given and `done` (told whether a turn was taken)
  // holds. A loop still waiting long after the answers fails the test and is
  // unwound instead of hanging it. True when a turn was taken.
  bool PlayAnswers(std::vector<Answer> answers, const std::function<bool(bool acted)>& done) {
    size_t next = 0;
    int pumps = 0;
    bool stuck = false;
    const int hook = KitAddPumpHook([&] {
      if (++pumps > 3000) {
        stuck = true;
        gFrameState.runEnded = 1;
        return;
      }
      if (next >= answers.size() || !answers[next].when()) return;
      if (!answers[next].keys.empty() && !AllReleased()) return;
      if (answers[next].before) answers[next].before();
      for (int key : answers[next].keys) PressKey(key);
      ++next;
    });
    bool acted = Play({SDL_SCANCODE_Z});
    const auto ended = [&] { return next >= answers.size() && done(acted); };
    for (int frame = 0; frame < 900 && !stuck && !ended(); ++frame) acted = Play() || acted;
    KitRemovePumpHook(hook);
    EXPECT_FALSE(stuck) << "a loop still waited after the answers";
    EXPECT_EQ(next, answers.size()) << "answers left ungiven";
    for (int frame = 0; frame < 6; ++frame) Play();
    return acted;
  }

  // Runs after every frame the window shows (null for none).
  std::function<void()> onFrame_;

 private:
  int hook_ = 0;
  int presentHook_ = 0;
  std::vector<int> pending_;
};

}  // namespace xvfb
