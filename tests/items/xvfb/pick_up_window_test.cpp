// Stepping onto items in the real window, played through the play loop's own
// steps in dungeon 1: the hero walks right, one press of the arrow key a
// step, over gold, an unidentified DISC, shop goods, an item he has no room
// for (the test fills his bag first) and a disguised item. The appearance
// words are dealt from the stand-in data set's names file. Read-backs are
// written to the build tree's test_output/xvfb: "pick_up_1_gold.png", "pick_up_2_disc.png",
// "pick_up_3_shop_goods.png", "pick_up_4_bag_full.png" and
// "pick_up_5_mimic.png".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

class PickUpWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    ASSERT_NE(GetMainWindowHandle(), nullptr);
  }

  void Capture(const std::string& name) const { xvfb::WriteWindowShot(OutPath(name)); }

  // One press of the right arrow key, played until the turn it takes has
  // passed and the slide has come to rest.
  void StepRight() {
    xvfb::PressKey(SDL_SCANCODE_RIGHT);
    bool acted = false;
    for (int frame = 0; frame < 60 && !acted; ++frame) acted = xvfb::PlayFrame();
    EXPECT_TRUE(acted) << "no turn taken";
    for (int frame = 0; frame < 8; ++frame) xvfb::PlayFrame();
  }
};

std::string Line(int i) { return gFrameState.messageLines[i]; }

int Lay(int kind, int x, int y) {
  const int r = AllocFloorItemSlot();
  gFloorState.floorItems[r].kind = kind;
  gFloorState.floorItems[r].count = 1;
  LayFloorItemOnCell(r, x, y);
  return r;
}

TEST_F(PickUpWindow, TheHeroStepsOnGoldADiscShopGoodsAFullBagAndAMimic) {
  // Dungeon 1, floor 2.
  xvfb::SetUpLitRoom(1, 2, 2, 12, 14, 30, 24, 16, 18, 6);
  gFloorState.floorItemCount = 0;
  gHeroState.heroHp = gHeroState.heroMaxHp = 60;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  gItemState.gold = 120;
  for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  KitSeedRand(2024);
  // The appearance words as a dungeon entry deals them, from the data set.
  ShuffleUnidentifiedNames();
  const std::string word(gItemState.unidentifiedNames[120 - 100]);
  ASSERT_FALSE(word.empty());

  const int gold = Lay(1, 17, 18);
  gFloorState.floorItems[gold].star = 250;
  Lay(120, 18, 18);
  const int goods = Lay(640, 19, 18);
  gFloorState.floorItems[goods].unpaid = 1;
  const int food = Lay(600, 20, 18);
  const int disguised = Lay(700, 21, 18);
  gFloorState.floorItems[disguised].special = 1;
  xvfb::FocusWindow();
  for (int frame = 0; frame < 4; ++frame) xvfb::PlayFrame();

  // Gold goes to the purse; the status line shows the new sum.
  StepRight();
  EXPECT_EQ(gHeroState.heroX, 17);
  EXPECT_EQ(Line(0), "250 Gを拾った");
  EXPECT_EQ(gItemState.gold, 370);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  Capture("pick_up_1_gold.png");

  // The DISC shows its appearance word, goes into the bag, and dungeon 1
  // makes its kind known.
  StepRight();
  EXPECT_EQ(Line(0), word + "の装備DISCを拾った");
  ASSERT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 120);
  EXPECT_EQ(gItemState.kindKnown[120], 1);
  Capture("pick_up_2_disc.png");

  // Shop goods are only shown, with their price.
  StepRight();
  EXPECT_EQ(Line(0), std::string(ItemCatalogueName(640)));
  EXPECT_EQ(Line(1), "値段 " + std::to_string(ShopPrice(gFloorState.floorItems[goods])) + " G");
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(19, 18)], goods);
  Capture("pick_up_3_shop_goods.png");

  // A full bag leaves the item where it lies.
  for (int slot = 2; slot <= 20; ++slot) {
    gItemState.inventory[slot] = ItemRecord{};
    gItemState.inventory[slot].kind = 640;
  }
  gItemState.inventoryCount = 20;
  StepRight();
  EXPECT_EQ(Line(0), std::string(ItemCatalogueName(600)) + "に乗った");
  EXPECT_EQ(Line(1), "持ち物が多くて拾えない");
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(20, 18)], food);
  Capture("pick_up_4_bag_full.png");

  // The disguised item turns into a mimic; the hero stays where he was.
  StepRight();
  EXPECT_EQ(gHeroState.heroX, 20);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(21, 18)], 0);
  const int slot = gFloorState.monsterGrid[GridIndex(21, 18)];
  ASSERT_GT(slot, 0);
  EXPECT_EQ(gFloorState.monsters[slot].kind, 16);
  Capture("pick_up_5_mimic.png");
}

}  // namespace
