// Pressing, wishing, sending home and retiring in the real window, played
// through the play loop with the window's own key presses. The hero presses
// the ripple pot from the item menu (its shout, then the healed HP bar) and a
// bottle whose monster comes out in front of him; uses the wish lamp, whose
// granter appears in smoke and lays ten gold piles for the first wish; sends
// his food home with the sending DISC and retires with the retreat DISC,
// coming back to the hub with bag and gold, where the food lies in the
// storage room. The lamp's, the sending DISC's and the retreat DISC's own
// handlers are not in the game yet: the lamp and the retreat DISC are used
// with the request their handlers leave already set, and the sending DISC's
// item choice is opened in a play frame as its handler opens it.
// Read-backs in the build tree's test_output/xvfb:
//  press_1_pau        "パウッ！" as the pot is pressed
//  press_2_healed     "ＨＰが回復した！" with the HP bar full
//  press_3_bottle     the bottle's monster in front of the hero
//  wish_1_smoke       the granter appearing in smoke beside the hero
//  wish_2_menu        the six wishes with the cursor on the first
//  wish_3_gold        gold piles on the floor after the wish
//  send_1_hand        the hand rising with the food
//  retire_1_table     the run's table after retiring
//  retire_2_storage   the hub's storage room with the food on its cell
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "effects/effect_rows_last.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "turn/turn_cycle.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "items/xvfb/item_window.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::Step;

std::string Line(int i) { return gFrameState.messageLines[i]; }

class WishesWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    gFloorState.roomCellKind[1] = 1;
    hook_ = xvfb::AddPlayerHook(&pending_);
    presentHook_ = KitAddPresentHook([this]() {
      if (onFrame_) onFrame_();
    });
  }
  void TearDown() override {
    if (presentHook_ != 0) KitRemovePresentHook(presentHook_);
    if (hook_ != 0) KitRemovePumpHook(hook_);
    onFrame_ = nullptr;
    ItemWindow::TearDown();
  }
  // A container of `kind` in the next bag slot on block `block`.
  static ItemRecord& Pressable(int kind, int block, int presses) {
    ItemRecord& r = Carry(kind);
    r.containerIndex = block;
    r.containerFree = presses;
    gItemState.containerInUse[block] = 1;
    return r;
  }
  // Bag slot `slot`'s command row `row` (0 the first) chosen from the menu.
  static void UseFromBag(std::vector<Step>* steps, int slot, int row) {
    OpenBag(steps);
    Downs(steps, slot - 1);
    steps->push_back({3, {SDL_SCANCODE_Z}, nullptr});
    Downs(steps, row);
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});
  }
  // Captures `name` once, the first time `when` holds after a flip.
  void CaptureOnce(const std::string& name, const std::function<bool()>& when) {
    onFrame_ = [this, name, when] {
      if (!Captured(name) && when()) Capture(name);
    };
  }
  // One frame of the play loop in which `step` stands for the hero's command
  // step (as a DISC's handler runs inside it), followed by the world turn
  // when it took one.
  static void PlayFrameWith(const std::function<void()>& step) {
    ASSERT_EQ(ProcessMessage(), 0);
    ClearDrawScreen();
    ReadFrameInput();
    step();
    if (gRunState.turnTaken == 1) RunWorldTurn();
    gRunState.turnTaken = 0;
    gFrameState.runEnded = 0;
    DrawScene();
    FlipCanvas();
    PaceFrame();
    SetDrawScreen(gResourceState.canvas);
  }
  void Capture(const std::string& name) { xvfb::StandInWindow::Capture(name); }

  std::vector<int> pending_;
  std::function<void()> onFrame_;

 private:
  int hook_ = 0;
  int presentHook_ = 0;
};

TEST_F(WishesWindow, TheRipplePotHealsAndTheBottleLetsItsMonsterOut) {
  Pressable(850, 1, 3);
  ItemRecord& bottle = Pressable(851, 2, 2);
  bottle.containerFill = 1;
  gItemState.containers[2][1].special = 24;
  gItemState.containers[2][1].wear = 2;
  gItemState.kindKnown[850] = gItemState.kindKnown[851] = 1;
  gHeroState.heroHp = 20;
  // The pot: its shout, then the HP line with the bar full.
  onFrame_ = [this] {
    if (!Captured("press_1_pau.png") && Line(0) == "パウッ！") Capture("press_1_pau.png");
    if (!Captured("press_2_healed.png") && Line(3) == "ＨＰが回復した！" && gFrameState.messageScroll == kMessageScrollSteps &&
        gHeroState.heroHp == gHeroState.heroMaxHp)
      Capture("press_2_healed.png");
  };
  std::vector<Step> steps;
  UseFromBag(&steps, 1, 1);  // 押す
  xvfb::PlaySteps(steps, [] { return gHeroState.heroChargedAttack == 1 && gItemState.itemCommandStage == 0; });
  EXPECT_TRUE(Captured("press_1_pau.png"));
  EXPECT_TRUE(Captured("press_2_healed.png"));
  EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
  EXPECT_EQ(gItemState.inventory[1].containerFree, 2);
  // The bottle: its monster comes out on the corridor in front (captured
  // as the spark over it ends; it walks off in the turn that follows).
  CaptureOnce("press_3_bottle.png", [] { return gEffectState.sparkFxStep == 10 && gFloorState.monsterGrid[GridIndex(25, 18)] != 0; });
  steps.clear();
  for (int i = 0; i < 6; ++i) steps.push_back({5, {}, nullptr});
  UseFromBag(&steps, 2, 1);
  xvfb::PlaySteps(steps, [] { return gItemState.inventory[2].containerFill == 0 && gItemState.itemCommandStage == 0; });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("press_3_bottle.png"));
  ASSERT_GE(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.monsters[1].kind, 24);
  EXPECT_EQ(gFloorState.monsters[1].level, 2);
  EXPECT_EQ(gItemState.containers[2][1].special, 0);
}

TEST_F(WishesWindow, TheWishLampsGranterLaysTenGoldPiles) {
  Carry(723);
  gDiscState.wishPending = 1;  // what the lamp's use leaves outside the hub
  int gold = 0;
  onFrame_ = [this] {
    if (!Captured("wish_1_smoke.png") && gEffectState.bookReadFxStep == 4 && gEffectState.wishFxStep == 1) Capture("wish_1_smoke.png");
    if (gMenuState.wishMenuOpen == 1 && !Captured("wish_2_menu.png")) {
      Capture("wish_2_menu.png");
      pending_.push_back(SDL_SCANCODE_Z);  // the first wish
    }
  };
  std::vector<Step> steps;
  UseFromBag(&steps, 1, 0);  // 使う
  const auto piles = [] {
    int n = 0;
    for (int r = 1; r < 200; ++r) n += gFloorState.floorItems[r].kind == 1 ? 1 : 0;
    return n;
  };
  xvfb::PlaySteps(steps, [&] { return piles() == 10 && gMenuState.wishMenuOpen == 0; });
  onFrame_ = nullptr;
  for (int i = 0; i < 20; ++i) xvfb::PlayFrame();
  gold = piles();
  EXPECT_EQ(gold, 10);
  EXPECT_TRUE(Captured("wish_1_smoke.png"));
  EXPECT_TRUE(Captured("wish_2_menu.png"));
  EXPECT_EQ(gItemState.inventoryCount, 0) << "the lamp is used up";
  gFrameState.messageVisible = 0;
  xvfb::PlayFrame();
  Capture("wish_3_gold.png");
}

TEST_F(WishesWindow, FoodSentHomeWaitsInTheStorageRoomAfterRetiring) {
  Carry(600);
  ItemRecord& disc = Carry(124);
  disc.identified = 1;
  disc.plus = 2;
  disc.abilities[0] = 124;
  disc.abilityCount = 1;
  Carry(583);
  gItemState.gold = 777;
  gItemState.storedItemCount = 0;
  std::memset(gItemState.storageItems, 0, sizeof gItemState.storageItems);
  std::memset(gItemState.storageGrid, 0, sizeof gItemState.storageGrid);
  for (int i = 0; i < 10; ++i) xvfb::PlayFrame();
  // The sending DISC's choice, as its handler opens it off the network: the
  // line, then the bag list in the send mode; the food is confirmed.
  onFrame_ = [this] {
    if (gMenuState.inventoryWindowOpen == 1 && gItemState.storageSendSelect == 1 && pending_.empty()) pending_.push_back(SDL_SCANCODE_Z);
    if (!Captured("send_1_hand.png") && gEffectState.sendItemFxStep == 6) Capture("send_1_hand.png");
  };
  PlayFrameWith([] {
    PostMessageReplace(1, "どれを倉庫に送りますか？");
    PresentFrames(4);
    WaitForConfirmKey();
    gItemState.storageSendDirect = 1;
    gDiscState.workshopDiscSlot = 2;
    gDiscState.workshopDiscSource = 0;
    gItemState.storageSendSelect = 1;
    gItemState.itemListMode = 1;
    gItemState.selItemSlot = 1;
    gItemState.listCursorY = 45;
    gItemState.selItemSource = 0;
    gMenuState.inventoryWindowOpen = 1;
    RunItemListMenu();
  });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("send_1_hand.png"));
  ASSERT_EQ(gItemState.storedItemCount, 1);
  EXPECT_EQ(gItemState.storageItems[1].kind, 600);
  ASSERT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[1].plus, 1) << "the sending DISC paid one use";

  // The retreat DISC (its request set as its use leaves it): the run ends
  // and the hero is back in the hub.
  gDiscState.retireRequest = 1;
  int frames = 0;
  onFrame_ = [this, &frames] {
    if (gMenuState.showFreshRun != 1) return;
    // Out of black after a few frames; then the table is left.
    if (++frames == 12) Capture("retire_1_table.png");
    if (frames % 20 == 0) pending_.push_back(SDL_SCANCODE_Z);
  };
  std::vector<Step> steps;
  for (int i = 0; i < 4; ++i) steps.push_back({5, {}, nullptr});
  UseFromBag(&steps, 2, 0);
  xvfb::PlaySteps(steps, [] { return gFloorState.inHub == 1 && gMenuState.showFreshRun == 0; });
  onFrame_ = nullptr;
  EXPECT_TRUE(Captured("retire_1_table.png"));
  ASSERT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gItemState.gold, 777);
  ASSERT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 124);
  // In the storage room the food lies on the first cell.
  const int food = gFloorState.floorItemGrid[GridIndex(16, 21)];
  ASSERT_NE(food, 0);
  EXPECT_EQ(gFloorState.floorItems[food].kind, 600);
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = 16;
  gHeroState.heroY = 23;
  gHeroState.heroFacing = 8;
  gFloorState.heroCellMark[GridIndex(16, 23)] = 1;
  UpdateAfterHeroMove();
  gRenderState.titleCardVisible = 0;
  gFrameState.messageVisible = 0;
  for (int i = 0; i < 3; ++i) xvfb::PlayFrame();
  Capture("retire_2_storage.png");
}

}  // namespace
