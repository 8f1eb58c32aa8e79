// A window test that plays through the play loop's own frames: the player's
// hand (keys pressed for the next frame, waits for the confirm key answered),
// a look at every frame the window shows, and monsters put as the spawner
// leaves them with their sheets loaded.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "floors/monster_images.h"
#include "frame/frame.h"
#include "kit/kit.h"
#include "support/fight_world.h"
#include "items/items_state.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL_scancode.h>

namespace xvfb {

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
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    gMessageVisible = 0;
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

  // A monster as the spawner leaves one, with its sheets loaded.
  static int PutMonster(int kind, int x, int y, int facing) {
    LoadMonsterImages(kind);
    const int slot = fight_test::PutMonster(kind, x, y);
    gMonsters[slot].facing = static_cast<uint8_t>(facing);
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
    const int before = gInventoryCount;
    const std::vector<Step> putDown = {
        {6, {SDL_SCANCODE_A}, nullptr},    {4, {SDL_SCANCODE_Z}, nullptr},    {6, {SDL_SCANCODE_Z}, nullptr},
        {3, {SDL_SCANCODE_DOWN}, nullptr}, {3, {SDL_SCANCODE_DOWN}, nullptr}, {4, {SDL_SCANCODE_Z}, nullptr},
    };
    PlaySteps(putDown, [before] { return gInventoryCount == before - 1; });
    for (int frame = 0; frame < 8; ++frame) Play();
  }

  // Runs after every frame the window shows (null for none).
  std::function<void()> onFrame_;

 private:
  int hook_ = 0;
  int presentHook_ = 0;
  std::vector<int> pending_;
};

}  // namespace xvfb
