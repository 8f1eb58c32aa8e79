// The action pictures in the real window, played through the play loop's
// frames with key presses: the hero's swing at a monster (the plain one, then
// the large one with the attack DISC 122 worn), an item thrown with its flash,
// the darkening on the way down the stairs, and the time-stop banner when the
// hero sees a trap through. Read-backs go to the build tree's
// test_output/xvfb:
//   effects_1_plain_swing.png   a critical blow with no attack DISC
//   effects_2_large_swing.png   a critical blow with DISC 122 (its picture unscaled)
//   effects_3_throw.png         the thrown item in flight under its flash
//   effects_4_darkening.png     the stairs taken: darkening step 3
//   effects_5_dark.png          darkening step 1, the screen black
//   effects_6_time_stop.png     the foresight's time-stop banner over the grey world
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/equipment.h"
#include "items/items_state.h"
#include "items/xvfb/item_window.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "resources/resources.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::Step;

class EffectsWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    gItemState.inventoryCount = 0;
    // No lines of an earlier test left in the message window.
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    gFrameState.messageVisible = 0;
  }
  void TearDown() override {
    for (int h : hooks_) KitRemovePresentHook(h);
    for (int h : pumpHooks_) KitRemovePumpHook(h);
    ItemWindow::TearDown();
  }
  // Writes the window once, the first time `when` holds after a frame was
  // presented; `check` runs then.
  void ShotWhen(const std::string& name, std::function<bool()> when, std::function<void()> check = nullptr) {
    hooks_.push_back(KitAddPresentHook([this, name, when, check] {
      if (Shot(name) || !when()) return;
      xvfb::WriteWindowShot(OutPath(name));
      shots_.push_back(name);
      if (check) check();
    }));
  }
  bool Shot(const std::string& name) const {
    for (const std::string& s : shots_)
      if (s == name) return true;
    return false;
  }
  // Presses the act key every other pump, and confirm in every wait.
  void PressActKeyEveryOtherPump() {
    pumpHooks_.push_back(KitAddPumpHook([this] {
      if (++pumps_ % 2 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
    }));
  }
  void StopPressing() {
    for (int h : pumpHooks_) KitRemovePumpHook(h);
    pumpHooks_.clear();
  }
  // A sturdy monster of kind 24 on (x, y), facing the hero.
  static void PutMonster(int x, int y) {
    LoadMonsterImages(24);
    gFloorState.monsterCount = 1;
    MonsterRecord& m = gFloorState.monsters[1];
    m = MonsterRecord{};
    m.kind = 24;
    m.hp = 9999;
    m.flags = gCatalogueState.monsterKinds[24].flags;
    m.level = 1;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.facing = 4;
    m.room = 1;
    m.prevRoom = 6;
    m.moveMode = 1;
    gFloorState.monsterGrid[GridIndex(x, y)] = 1;
  }
  // How much of a 40 by 40 cell of a picture the window shows at (x, y)
  // (the share of its lit pixels that match).
  static double CellShown(int slot, int sx, int sy, int x, int y) {
    int w = 0, h = 0;
    const std::vector<uint32_t> window = xvfb::ReadWindow(&w, &h);
    int lit = 0, same = 0;
    for (int j = 0; j < 40; ++j) {
      for (int i = 0; i < 40; ++i) {
        const uint32_t p = xvfb::ScreenPixel(gResourceState.images[slot], sx + i, sy + j);
        if (p == 0 || x + i >= w || y + j >= h) continue;
        ++lit;
        same += window[static_cast<size_t>(y + j) * w + x + i] == p;
      }
    }
    return lit == 0 ? 0.0 : static_cast<double>(same) / lit;
  }

  std::vector<int> hooks_;
  std::vector<int> pumpHooks_;
  std::vector<std::string> shots_;
  int pumps_ = 0;
};

TEST_F(EffectsWindow, TheHeroSwingsPlainThenLargeWithDisc122) {
  gHeroState.heroHp = gHeroState.heroMaxHp = 999;
  PutMonster(25, 18);
  KitSeedRand(35);
  ItemRecord& disc = Carry(122);
  disc.identified = 1;
  disc.abilities[0] = 122;
  disc.abilityCount = 1;

  // The plain swing: a critical blow with no attack DISC, facing right, its
  // third frame at (200, 120). (The scene steps the frame after drawing it:
  // the frame shown is one less than the counter in the present hook.)
  double plainShown = 0;
  ShotWhen("effects_1_plain_swing.png",
           [] { return gEffectState.heroSwingOn == 1 && gEffectState.attackAnimStep == 4 && gItemState.equippedAttackKind == 0; },
           [&] { plainShown = CellShown(11, 1000, 80, 200, 120); });
  PressActKeyEveryOtherPump();
  xvfb::FocusWindow();
  for (int frame = 0; frame < 8000 && !Shot("effects_1_plain_swing.png"); ++frame) xvfb::PlayFrame();
  StopPressing();
  ASSERT_TRUE(Shot("effects_1_plain_swing.png"));
  EXPECT_GT(plainShown, 0.7);
  for (int frame = 0; frame < 60; ++frame) xvfb::PlayFrame();  // the blow's lines pass

  // DISC 122 put on from the bag; its large picture at frame 2, unscaled at
  // (120, 80) (the origin (60, 20) for facing right).
  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});  // the command window: 装備
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});  // the equip-role window: attack
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  xvfb::PlaySteps(steps, [] { return gItemState.equippedAttackKind == 122; });
  ASSERT_EQ(gItemState.equippedAttackKind, 122);
  for (int frame = 0; frame < 40; ++frame) xvfb::PlayFrame();

  double largeShown = 0;
  ShotWhen("effects_2_large_swing.png",
           [] { return gEffectState.heroSwingOn == 1 && gEffectState.attackAnimStep == 3 && gItemState.equippedAttackKind == 122; },
           [&] { largeShown = CellShown(11, 960, 1120, 120, 80); });
  PressActKeyEveryOtherPump();
  for (int frame = 0; frame < 8000 && !Shot("effects_2_large_swing.png"); ++frame) xvfb::PlayFrame();
  StopPressing();
  ASSERT_TRUE(Shot("effects_2_large_swing.png"));
  EXPECT_GT(largeShown, 0.7);
}

TEST_F(EffectsWindow, AThrownItemFliesUnderItsFlash) {
  Carry(603);
  // Facing right, the flash stands at (170, 80) (shown opaque at its second
  // frame); the item flies down the corridor.
  double flashShown = 0;
  int flightX = 0;
  ShotWhen("effects_3_throw.png", [] { return gEffectState.thrownItemOn == 1 && gEffectState.throwFlashFrame == 3; },
           [&] {
             flashShown = CellShown(17, 0, 1000, 170, 80);
             flightX = gHeroState.flightX;
           });
  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 1);  // 食べる 投げる
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  xvfb::PlaySteps(steps, [] { return gEffectState.thrownItemOn == 0 && FloorItemAt(27, 18) != 0; });
  ASSERT_TRUE(Shot("effects_3_throw.png"));
  EXPECT_GT(flashShown, 0.7);
  EXPECT_GT(flightX, 24);
  EXPECT_EQ(gEffectState.throwFlashFrame, 0);
}

TEST_F(EffectsWindow, TheStairsDarkenTheScreenStepByStep) {
  gFloorState.stairsGrid[GridIndex(23, 18)] = 1;
  std::vector<int> steps;
  hooks_.push_back(KitAddPresentHook([&steps] {
    if (gFrameState.fadeStep != 0 && (steps.empty() || steps.back() != gFrameState.fadeStep)) steps.push_back(gFrameState.fadeStep);
  }));
  int w = 0, h = 0;
  uint32_t darkPixel = 1;
  ShotWhen("effects_4_darkening.png", [] { return gFrameState.fadeStep == 3; });
  ShotWhen("effects_5_dark.png", [] { return gFrameState.fadeStep == 1; }, [&] { darkPixel = xvfb::ReadWindow(&w, &h)[170 * 340 + 170]; });
  pumpHooks_.push_back(KitAddPumpHook([this] {
    if (gMenuState.stairsPromptOpen == 1 && ++pumps_ % 3 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
  }));
  const int floorBefore = gHeroState.floor;
  std::vector<Step> walk = {{4, {SDL_SCANCODE_LEFT}, nullptr}};
  xvfb::PlaySteps(walk, [&] { return gHeroState.floor == floorBefore + 1 && gFrameState.fadeStep == 0; });
  ASSERT_EQ(gHeroState.floor, floorBefore + 1);
  EXPECT_EQ(steps, (std::vector<int>{5, 4, 3, 2, 1}));
  ASSERT_TRUE(Shot("effects_4_darkening.png"));
  ASSERT_TRUE(Shot("effects_5_dark.png"));
  EXPECT_LT(darkPixel & 0xFF, 16u);
}

TEST_F(EffectsWindow, ForesightStopsTimeWithItsBanner) {
  // DISC 102 worn for attack and 315 for defence resonate (139): the hero
  // sees traps through.
  for (int kind : {102, 315}) {
    ItemRecord& d = Carry(kind);
    d.identified = 1;
    d.abilities[0] = kind;
    d.abilityCount = 1;
  }
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedAttackKind = 102;
  gItemState.equippedDefenceSlotMask = 1 << 2;
  gItemState.equippedDefenceKind = 315;
  RecomputeEquipmentEffects();
  ASSERT_EQ(gDiscState.resonanceKind, 139);
  gFloorState.trapCount = 1;
  gFloorState.traps[1] = TrapRecord{};
  gFloorState.traps[1].kind = 1;
  gFloorState.traps[1].x = 23;
  gFloorState.traps[1].y = 18;
  gFloorState.trapGrid[GridIndex(23, 18)] = 1;

  double bannerShown = 0;
  ShotWhen("effects_6_time_stop.png", [] { return gEffectState.timeStopFxStep == 8 && gHeroState.heroTimeStop == 1; },
           [&] {
             // The banner is drawn before the world turns grey: compare in grey.
             int w = 0, h = 0;
             const std::vector<uint32_t> window = xvfb::ReadWindow(&w, &h);
             int lit = 0, same = 0;
             for (int j = 0; j < 112; j += 4) {
               for (int i = 0; i < 255; i += 4) {
                 const uint32_t p = xvfb::ScreenPixel(gResourceState.images[17], i, 710 + j);
                 if (p == 0) continue;
                 const uint32_t r = p >> 16 & 255, g = p >> 8 & 255, b = p & 255;
                 const uint32_t v = (77 * r + 151 * g + 28 * b) / 256;
                 ++lit;
                 same += window[static_cast<size_t>(50 + j) * w + 60 + i] == (v << 16 | v << 8 | v);
               }
             }
             bannerShown = lit == 0 ? 0.0 : static_cast<double>(same) / lit;
           });
  pumpHooks_.push_back(KitAddPumpHook([this] {
    if (gFrameState.waitKeyMark == 1 && ++pumps_ % 3 == 0) xvfb::PressKey(SDL_SCANCODE_Z);
  }));
  std::vector<Step> walk = {{4, {SDL_SCANCODE_LEFT}, nullptr}};
  xvfb::PlaySteps(walk, [] { return gHeroState.heroX == 23 && gHeroState.heroTimeStop == 0 && gFloorState.traps[1].revealed == 1; });
  ASSERT_TRUE(Shot("effects_6_time_stop.png"));
  EXPECT_GT(bannerShown, 0.7);
  EXPECT_EQ(gEffectState.timeStopFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
}

}  // namespace
