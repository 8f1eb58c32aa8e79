// Activating DISCs in the real window, through the bag list, the command
// window's 発動 and the yes of its question, played with key presses through
// the play loop's own steps. Read-backs in the build tree's test_output/xvfb:
//  activate_1_hub          "残念ながらここでは発動できない。" in the hub
//  activate_2_cursed       the curse mark shaking over the hit hero, with
//                          "呪われていて発動できない！"
//  activate_3_named        an unidentified DISC named on its first use
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/music.h"
#include "discs/disc_activation.h"
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "items/xvfb/item_window.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::Step;

std::string Line(int i) { return gFrameState.messageLines[i]; }

class ActivationWindow : public item_window::ItemWindow {
 protected:
  void TearDown() override {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    hook_ = 0;
    ItemWindow::TearDown();
  }
  static void Dungeon() {
    SetUpCorridorRoom();
    gItemState.inventoryCount = 0;
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  }
  int hook_ = 0;
};

TEST_F(ActivationWindow, TheHubRefusesTheActivation) {
  xvfb::SetUpHubForPlay(12, 8);
  for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  gItemState.inventoryCount = 0;
  gItemState.kindKnown[100] = 1;
  CarryDisc(100, 2, 1);
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({3, {}, [&] {
                     EXPECT_EQ(Line(0), "残念ながらここでは発動できない。");
                     EXPECT_EQ(gItemState.inventory[1].plus, 2);
                     Capture("activate_1_hub.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(ActivationWindow, AKnownCursedDiscHitsTheHeroAndRefuses) {
  Dungeon();
  gItemState.kindKnown[100] = 1;
  ItemRecord& d = CarryDisc(100, 2, 1);
  d.curse = 1;
  // The window is read back as it shows the sixth frame of the shake.
  int shakeFrames = 0;
  hook_ = KitAddPresentHook([this, &shakeFrames] {
    if (gEffectState.cursedShakePhase == 0 || ++shakeFrames != 6) return;
    EXPECT_EQ(Line(0), "呪われていて発動できない！");
    EXPECT_EQ(gEffectState.overlaySelector, 1);
    EXPECT_EQ(gRenderState.hitFxOnHero, 2);
    Capture("activate_2_cursed.png");
  });
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({25, {}, [&] {
                     EXPECT_GE(shakeFrames, 6);
                     EXPECT_EQ(gEffectState.cursedShakePhase, 0);
                     EXPECT_EQ(d.plus, 2);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(ActivationWindow, AnUnidentifiedDiscIsNamedOnItsFirstUse) {
  Dungeon();
  ShuffleUnidentifiedNames();  // the run's appearance words, as a new run deals them
  CarryDisc(132, 2, 0);  // its handler does nothing: the naming stays shown
  const std::string word(AppearanceWordOfKind(132));
  EXPECT_FALSE(word.empty());
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({12, {}, [&] {
                     EXPECT_EQ(gItemState.kindKnown[132], 1);
                     EXPECT_EQ(Line(0), "なんと" + word + "の装備DISCは");
                     EXPECT_EQ(Line(1), std::string(ItemCatalogueName(132)) + "だった！");
                     Capture("activate_3_named.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

}  // namespace
