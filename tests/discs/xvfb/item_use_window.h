// Items used in the real window from the bag list: the play loop at rest in
// the lit room of the item screens, the first bag slot used through its
// command window's first row (the waits for the confirm key answered with
// the act key), read-backs remembered by name, and a hook on every frame.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "items/xvfb/item_window.h"
#include "support/xvfb_window.h"

namespace item_use_window {

inline std::string Line(int i) { return gFrameState.messageLines[i]; }

class ItemUseWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    waitHook_ = xvfb::AddPlayerHook(&pending_);
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    hook_ = 0;
    if (waitHook_ != 0) KitRemovePumpHook(waitHook_);
    waitHook_ = 0;
    KitDropRandScript();
    ItemWindow::TearDown();
  }
  // Bag slot 1 used through its command window's first row; `beforeUse`
  // runs just before the last press. Plays until the item has left slot 1.
  void UseFirstItem(const std::function<void()>& beforeUse = nullptr) {
    const int kind = gItemState.inventory[1].kind;
    std::vector<xvfb::Step> steps;
    OpenBag(&steps);
    steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
    steps.push_back({4, {SDL_SCANCODE_Z}, beforeUse});
    xvfb::PlaySteps(steps, [kind] { return gItemState.inventory[1].kind != kind; });
  }
  // The item screens' read-back, remembered by name.
  void Capture(const std::string& name) {
    ItemWindow::Capture(name);
    shots_.push_back(name);
  }
  bool Captured(const std::string& name) const {
    for (const std::string& s : shots_)
      if (s == name) return true;
    return false;
  }
  // Runs after every frame the window shows.
  void OnFrame(std::function<void()> f) {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    hook_ = KitAddPresentHook(std::move(f));
  }

  std::vector<std::string> shots_;
  int hook_ = 0;
  int waitHook_ = 0;
  std::vector<int> pending_;
};

}  // namespace item_use_window
