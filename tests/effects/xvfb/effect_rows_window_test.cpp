// The effect rows of the traps in the real window, played through the play
// loop's own steps with the window's key presses: the hero steps right onto
// the spirit-lowering, boulder, road roller, landmine, magnet, bomb, glass
// and pitfall traps, one at a time in a fresh room, and each trap's picture
// is shown frame by frame, its trigger counting 1, 2, 3... over the presented
// frames. The blast strip is played by its trigger directly. Six frames of
// each are read back from the window and written side by side to the build
// tree's test_output/xvfb as "effect_rows_<trap>.png".
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/xvfb_window.h"

namespace {

class EffectRowsWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    // The step right is pressed once; a wait for the confirm key is answered
    // with Z every other pump.
    pumpHook_ = KitAddPumpHook([this]() {
      ++pumps_;
      if (stepPending_ && pumps_ > 3) {
        xvfb::PressKey(SDL_SCANCODE_RIGHT);
        stepPending_ = false;
      }
      if (gFrameState.waitKeyMark == 1 && pumps_ % 2 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
    });
    xvfb::FocusWindow();
  }
  void TearDown() override {
    if (pumpHook_ != 0) KitRemovePumpHook(pumpHook_);
    if (presentHook_ != 0) KitRemovePresentHook(presentHook_);
    xvfb::StandInWindow::TearDown();
  }

  // A lit room over (14..26, 14..24) on floor 3 of dungeon 2, the hero on
  // (18, 18) facing right with HP to spare, every trap firing (the ability
  // of DISC kind 355), and trap `kind` hidden on (19, 18).
  static void RoomWithTrap(int kind) {
    xvfb::SetUpLitRoom(2, 3, 4, 14, 14, 26, 24, 18, 18, 6);
    gHeroState.heroHp = gHeroState.heroMaxHp = 999;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 10;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    gItemState.abilityActive[355] = 1;
    gFloorState.trapCount = 1;
    gFloorState.traps[1] = TrapRecord{};
    gFloorState.traps[1].kind = kind;
    gFloorState.traps[1].x = 19;
    gFloorState.traps[1].y = 18;
    gFloorState.traps[1].room = 1;
    gFloorState.trapGrid[GridIndex(19, 18)] = 1;
  }

  // Records the trigger's value in every presented frame in which it is set,
  // and reads the window back at the values in `shots`.
  void Watch(std::function<int()> trigger, std::vector<int> shots) {
    seen_.clear();
    frames_.clear();
    if (presentHook_ != 0) KitRemovePresentHook(presentHook_);
    presentHook_ = KitAddPresentHook([this, trigger, shots]() {
      const int v = trigger();
      if (v == 0) return;
      seen_.push_back(v);
      for (int s : shots) {
        if (s != v) continue;
        int w = 0, h = 0;
        std::vector<uint32_t> px = xvfb::ReadWindow(&w, &h);
        if (w == 340 && h == 340) frames_.push_back(std::move(px));
      }
    });
  }

  // Steps onto the trap and plays until its picture has run and the turn is
  // over.
  void StepOn() {
    stepPending_ = true;
    pumps_ = 0;
    const size_t start = seen_.size();
    int after = 0;
    for (int frame = 0; frame < 3000 && after < 20; ++frame) {
      xvfb::PlayFrame();
      if (seen_.size() > start) ++after;
    }
  }

  // The trigger's values were 1, 2, ... last, one presented frame each, and
  // the read-backs are written side by side.
  void ExpectFrameByFrame(const std::string& name, int last, size_t shots) {
    std::vector<int> want;
    for (int v = 1; v <= last; ++v) want.push_back(v);
    EXPECT_EQ(seen_, want) << name;
    ASSERT_EQ(frames_.size(), shots) << name;
    const int w = 340 * static_cast<int>(frames_.size());
    std::vector<uint32_t> strip(static_cast<size_t>(w) * 340);
    for (size_t f = 0; f < frames_.size(); ++f)
      for (int y = 0; y < 340; ++y)
        for (int x = 0; x < 340; ++x)
          strip[static_cast<size_t>(y) * w + 340 * f + x] = frames_[f][static_cast<size_t>(y) * 340 + x];
    EXPECT_TRUE(xvfb::WriteWindowPng(OutPath("effect_rows_" + name + ".png"), strip, w, 340));
  }

  int pumpHook_ = 0;
  int presentHook_ = 0;
  int pumps_ = 0;
  bool stepPending_ = false;
  std::vector<int> seen_;
  std::vector<std::vector<uint32_t>> frames_;
};

TEST_F(EffectRowsWindow, EachTrapShowsItsPictureFrameByFrame) {
  struct TrapCase {
    const char* name;
    int kind;
    std::function<int()> trigger;
    int last;
    std::vector<int> shots;
    std::function<void()> more;  // further set-up
  };
  const std::vector<TrapCase> cases = {
      {"spirit", 1, [] { return static_cast<int>(gEffectState.lowerSpiritFxStep); }, 10, {1, 2, 4, 6, 8, 9}, nullptr},
      {"boulder", 7, [] { return static_cast<int>(gEffectState.boulderFxStep); }, 14, {1, 2, 3, 4, 5, 9}, nullptr},
      {"road_roller", 12, [] { return static_cast<int>(gEffectState.rollerFxStep); }, 15, {1, 2, 3, 4, 5, 12}, nullptr},
      {"landmine", 17, [] { return static_cast<int>(gEffectState.landmineFxStep); }, 10, {1, 2, 3, 4, 5, 6}, nullptr},
      // The first magnetism pulls a tin from one side (picture 3).
      {"magnet", 18, [] { return static_cast<int>(gEffectState.magnetFxStepB); }, 20, {1, 2, 3, 4, 5, 8}, nullptr},
      // The bomb trap needs a carried item to make into a bomb.
      {"bomb", 28, [] { return gEffectState.bombTrapFxStep; }, 30, {1, 5, 11, 21, 23, 27},
       [] {
         gItemState.inventoryCount = 1;
         gItemState.inventory[1] = ItemRecord{};
         gItemState.inventory[1].kind = 600;
         gItemState.inventory[1].count = 1;
       }},
      {"glass", 29, [] { return static_cast<int>(gEffectState.glassFxStep); }, 15, {1, 2, 3, 10, 12, 14}, nullptr},
      // Last: the hero falls to the next floor.
      {"pitfall", 6, [] { return static_cast<int>(gEffectState.pitfallFxStep); }, 18, {5, 6, 7, 8, 13, 16}, nullptr},
  };
  for (const TrapCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoomWithTrap(c.kind);
    if (c.more) c.more();
    Watch(c.trigger, c.shots);
    StepOn();
    ExpectFrameByFrame(c.name, c.last, c.shots.size());
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(c.trigger(), 0);
  }
  // The pitfall took the hero down, visible again.
  EXPECT_EQ(gHeroState.floor, 4);
  EXPECT_EQ(gHeroState.heroHidden, 0);
}

// The blast strip of an explosion, played by its trigger as an explosion
// plays it (a monster's bomb sets it off when the shots are built).
TEST_F(EffectRowsWindow, TheBlastStripPlaysOverItsCentre) {
  RoomWithTrap(1);
  gFloorState.trapGrid[GridIndex(19, 18)] = 0;
  xvfb::PlayFrame();
  Watch([] { return static_cast<int>(gEffectState.blastFrame); }, {1, 4, 8, 12, 16, 20});
  gHeroState.blastX = 20;
  gHeroState.blastY = 18;
  gEffectState.overlaySelector = 1;
  for (int v = 1; v <= 20; ++v) {
    gEffectState.blastFrame = static_cast<uint8_t>(v);
    PresentFrame();
  }
  gEffectState.blastFrame = 0;
  gEffectState.overlaySelector = 0;
  ExpectFrameByFrame("blast", 20, 6);
}

}  // namespace
