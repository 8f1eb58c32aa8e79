// The item screen in the real window, played with key presses through the
// play loop's own steps. In a room of dungeon 2 whose corridor runs right to
// a wall three cells on, the hero opens the bag from the command window,
// reads a DISC's description, equips it for attack, eats, puts an item down,
// exchanges another with it, throws one down the corridor, looks at the item
// underfoot through the ground command and finds his emptied bag; in the hub
// he drops an item into the discard hole. Read-backs are written to the
// working folder as "items_<n>_<what>.png":
//  1 bag         the bag list: coloured rows, "E" marks, description box, ">"
//  2 commands    the command window of a DISC
//  3 description the DISC's description with its tracks
//  4 equip       the equip-role window over the grey command window
//  5 equipped    the bag again: the DISC's row yellow with "E"
//  6 eaten       the pizza's result "最大満腹度が102になった。"
//  7 put         "… を置いた", the item underfoot
//  8 exchange    the exchange's two lines
//  9 thrown      the thrown item lying at the corridor's end
// 10 underfoot   the ground command's page of the item underfoot, "足元"
// 11 empty       "道具をひとつも持っていないぞ"
// and "items_12_discard.png" (the discard hole's line in the hub).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/floor_moves.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/xvfb/item_window.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/program.h"
#include "frame/settings_file.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace {

using menu_test::TextAt;
using xvfb::Step;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kOrange = 0xFFB45A;
constexpr uint32_t kBeige = 0xE1C391;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
std::string Line(int i) { return gFrameState.messageLines[i]; }
bool Logged(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gFrameState.messageLog[i]) return true;
  return false;
}

class ItemMenusWindow : public item_window::ItemWindow {
 protected:
  static bool MarkIs(int row, uint32_t rgb) { return TextAt(32, 45 + 22 * (row - 1), "E", rgb, gResourceState.fontG8, 8, 1, false); }
};

TEST_F(ItemMenusWindow, TheBagFromTheCommandWindowAndWhatItsCommandsDo) {
  SetUpCorridorRoom();
  KitSeedRand(28);
  ShuffleUnidentifiedNames();

  ItemRecord& disc = Carry(100);
  disc.identified = 1;
  disc.plus = 2;
  disc.abilityCount = 2;
  disc.abilities[0] = 100;
  disc.abilities[1] = 104;
  disc.freeCapacity = 1;
  disc.wear = 23;
  Carry(101).identified = 1;
  gItemState.equippedDefenceSlotMask = 1 << 2;
  Carry(400, 9);
  gItemState.equippedShotSlotMask = 1 << 3;
  gItemState.equippedShotSlot = 3;
  for (int kind : {600, 712, 603, 604}) Carry(kind);
  Carry(570);
  gItemState.kindKnown[570] = 0;
  Carry(801).containerFree = 3;
  Carry(890);
  Carry(605);
  const std::string discName = Name(100) + "+2 ★2";

  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({6, {SDL_SCANCODE_Z}, [&] {
                     EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
                     EXPECT_TRUE(RowIs(1, discName, kGreen));
                     EXPECT_TRUE(RowIs(2, Name(101), kOrange));
                     EXPECT_TRUE(MarkIs(2, kOrange));
                     EXPECT_TRUE(RowIs(3, Name(400) + "(9)", kBeige));
                     EXPECT_TRUE(MarkIs(3, kBeige));
                     EXPECT_TRUE(TextAt(175, 259, ">", kWhite, gResourceState.fontP16, 8, 1, false));
                     Capture("items_1_bag.png");
                   }});
  steps.push_back({6, {SDL_SCANCODE_UP}, [&] {
                     EXPECT_EQ(gItemState.itemCommandStage, 1);
                     EXPECT_TRUE(TextAt(275, 46, "装備", kWhite, gResourceState.fontP16, 16, 1, false));
                     EXPECT_TRUE(TextAt(275, 110, "説明", kWhite, gResourceState.fontP16, 16, 1, false));
                     Capture("items_2_commands.png");
                   }});
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gMenuState.infoPanelMode, 1);
                     for (int i = 1; i <= 4; ++i) {
                       EXPECT_TRUE(TextAt(15, 140 + 20 * (i - 1), ("Track" + std::to_string(i) + ":").c_str(), kWhite,
                                          gResourceState.fontUi12, 12, 1, false));
                     }
                     EXPECT_TRUE(TextAt(60, 180, "こわれるぞ。", 0xFF3232, gResourceState.fontG14, 14, 1, false));
                     EXPECT_TRUE(TextAt(60, 200, "空き", kWhite, gResourceState.fontG14, 14, 1, false));
                     Capture("items_3_description.png");
                   }});
  // Back on "説明": down to "装備" again, then the attack role.
  steps.push_back({4, {SDL_SCANCODE_DOWN}, [&] { EXPECT_EQ(gItemState.itemCommand, kItemCommandDescribe); }});
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_Z}, [&] {
                     EXPECT_EQ(gItemState.itemCommandStage, 2);
                     EXPECT_TRUE(TextAt(275, 146, "攻撃", kYellow, gResourceState.fontP16, 16, 1, false));
                     Capture("items_4_equip.png");
                   }});
  OpenBag(&steps);
  steps[steps.size() - 2].before = [&] {
    EXPECT_EQ(Line(0), Name(100) + "+2を");
    EXPECT_EQ(Line(1), "攻撃用に装備した");
    EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1);
  };
  steps.push_back({6, {SDL_SCANCODE_DOWN}, [&] {
                     EXPECT_TRUE(RowIs(1, discName, kYellow));
                     EXPECT_TRUE(MarkIs(1, kYellow));
                     Capture("items_5_equipped.png");
                   }});
  Downs(&steps, 2);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});  // 600: 食べる
  // Eaten on a full stomach (the turns before may have made him hungry).
  steps.push_back({4, {SDL_SCANCODE_Z}, [] { gHeroState.heroFullness = gHeroState.heroMaxFullness = 100; }});
  // Put: the kind-712 item is now fourth.
  OpenBag(&steps);
  steps[steps.size() - 2].before = [&] {
    // The action's line was logged; the pizza's result line (on a full
    // stomach) shows under it.
    EXPECT_TRUE(Logged(Name(600) + "を食べた"));
    EXPECT_EQ(Line(3), "最大満腹度が102になった。");
    EXPECT_EQ(gItemState.inventoryCount, 10);
    Capture("items_6_eaten.png");
  };
  Downs(&steps, 3);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 2);  // 使う 投げる 置く
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  // Exchange: the kind-604 item (fifth) with the one underfoot.
  OpenBag(&steps);
  steps[steps.size() - 2].before = [&] {
    EXPECT_EQ(Line(0), Name(712) + " を置いた");
    EXPECT_EQ(gFloorState.floorItems[FloorItemAt(24, 18)].kind, 712);
    Capture("items_7_put.png");
  };
  Downs(&steps, 4);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 3);  // 食べる 投げる 置く 交換
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  // Throw: the kind-603 item (fourth) down the corridor.
  OpenBag(&steps);
  steps[steps.size() - 2].before = [&] {
    EXPECT_EQ(Line(0), "足元の" + Name(712) + "と");
    EXPECT_EQ(Line(1), Name(604) + "を交換した。");
    EXPECT_EQ(gItemState.inventory[5].kind, 712);
    Capture("items_8_exchange.png");
  };
  Downs(&steps, 3);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 1);  // 食べる 投げる
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  // The ground command on the item underfoot.
  steps.push_back({30, {SDL_SCANCODE_A}, [&] {
                     EXPECT_EQ(gFloorState.floorItems[FloorItemAt(27, 18)].kind, 603);
                     Capture("items_9_thrown.png");
                   }});
  steps.push_back({6, {SDL_SCANCODE_DOWN}, nullptr});
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gItemState.itemListMode, 3);
                     EXPECT_TRUE(TextAt(168, 71, "足元", kWhite, gResourceState.fontP12, 12, 1, false));
                     EXPECT_TRUE(RowIs(1, Name(604), kWhite));
                     Capture("items_10_underfoot.png");
                   }});
  // An emptied bag.
  steps.push_back({6, {SDL_SCANCODE_A}, [&] {
                     std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
                     gItemState.inventoryCount = 0;
                     gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedShotSlotMask = 0;
                   }});
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({4, {}, [&] {
                     EXPECT_EQ(Line(0), "道具をひとつも持っていないぞ");
                     EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
                     Capture("items_11_empty.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
  EXPECT_EQ(captured_, 11);
}

TEST_F(ItemMenusWindow, PutOnTheHubsDiscardHoleTheItemIsThrownAway) {
  xvfb::SetUpHubForPlay(kDiscardHoleX, kDiscardHoleY);
  for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  gItemState.inventoryCount = 0;
  Carry(600);
  Carry(603);
  const int nutrients = gHubState.storageNutrients;
  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({6, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 2);  // 食べる 投げる 置く
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  // (The message window empties itself 40 frames on.)
  steps.push_back({8, {}, [&] {
                     EXPECT_EQ(Line(3), Name(600) + "を捨てた");
                     EXPECT_EQ(gItemState.inventoryCount, 1);
                     EXPECT_EQ(gHubState.storageNutrients, nutrients + ItemKindAt(600).price);
                     Capture("items_12_discard.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
  EXPECT_EQ(captured_, 1);
}

}  // namespace
