// Equipment and containers in the real window, played with key presses
// through the play loop's own steps. In a room of dungeon 2 whose corridor
// runs right to a wall three cells on, the hero equips a DISC for attack
// (the command menu's equipment panel shows the higher attack), puts on a
// defence DISC that resonates with it (the two lines and the higher attack),
// and takes it off again; puts food into a paper bag, looks inside and takes
// it out; and throws a pot at the wall, which breaks with its contents round
// the cell before the wall. Read-backs in the build tree's test_output/xvfb:
//  equip_1_panel_before   the panel: attack 0
//  equip_2_panel_after    the panel: attack 11 after the DISC +3 (8 + 3)
//  equip_3_aura           "装備したスタンドが引きあっている！" as the aura starts
//  equip_3_resonance      the pair's own line after it
//  equip_4_panel_pair     the panel: attack 14 with the resonance's +3
//  equip_5_panel_off      the panel: attack 11 with the defence DISC off
//  container_1_put_in     "…を" / "紙袋に入れた" (as the bag's window comes back)
//  container_2_contents   the contents window listing the food
//  container_3_taken_out  "…を出した"
//  container_4_broken     the pot's three contents on the corridor
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "resources/scrambled_texts.h"
#include "items/xvfb/item_window.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "frame/settings_file.h"
#include "support/container_stock.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace {

using menu_test::TextAt;
using xvfb::Step;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGreen = 0x00FF00;

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
std::string Line(int i) { return gFrameState.messageLines[i]; }

class ContainersWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
  }
  static ItemRecord& Disc(int kind, int plus) {
    ItemRecord& d = Carry(kind);
    d.identified = 1;
    d.plus = plus;
    d.abilities[0] = kind;
    d.abilityCount = 1;
    return d;
  }
  static void Box(int kind, int block, int free, const std::vector<int>& contents) {
    StockContainer(Carry(kind), block, free, contents);
  }
  // The attack number of the command menu's equipment panel.
  static bool PanelAttackIs(int value) {
    const std::string text = std::to_string(value);
    const int x = 80 + (value < 10 ? 5 : 0);
    return TextAt(x, 248, text.c_str(), kGreen, gResourceState.fontP18, 18, 1, false);
  }
  // Bag slot `slot` (page 1) put on in the role `row` of the equip-role
  // window (0 the top row).
  static void EquipFromBag(std::vector<Step>* steps, int slot, int row) {
    OpenBag(steps);
    Downs(steps, slot - 1);
    steps->push_back({3, {SDL_SCANCODE_Z}, nullptr});  // the command window: 装備
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});  // the equip-role window
    Downs(steps, row);
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});
  }
};

TEST_F(ContainersWindow, EquippingRaisesThePanelsAttackAndAPairResonates) {
  Disc(100, 3);  // attack 8 + 3
  Disc(398, 0);  // with 100: resonance 108, attack +3
  Carry(600);
  std::vector<Step> steps;
  steps.push_back({6, {SDL_SCANCODE_A}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gMenuState.statusPanelsOpen, 1);
                     EXPECT_TRUE(PanelAttackIs(0));
                     Capture("equip_1_panel_before.png");
                   }});
  EquipFromBag(&steps, 1, 0);
  steps.push_back({6, {SDL_SCANCODE_A}, [&] {
                     EXPECT_EQ(Line(0), Name(100) + "+3を");
                     EXPECT_EQ(Line(1), "攻撃用に装備した");
                     EXPECT_EQ(gItemState.attackBonus, 11);
                   }});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_TRUE(PanelAttackIs(11));
                     Capture("equip_2_panel_after.png");
                   }});
  EquipFromBag(&steps, 2, 1);  // defence
  // The first line is captured as the aura's sound starts, inside the action
  // (the window shows the last frame presented: the line scrolled in).
  static int shots = 0;
  shots = 0;
  gSoundState.soundEffectTrace = [](int id) {
    if (id != 192 || shots++ != 0) return;
    EXPECT_EQ(Line(3), "装備したスタンドが引きあっている！");
    EXPECT_EQ(gRenderState.bombGiftShown, 1);
    xvfb::WriteWindowShot(OutPath("equip_3_aura.png"));
  };
  steps.push_back({4, {}, [&] {
                     EXPECT_EQ(gDiscState.resonanceKind, 108);
                     EXPECT_EQ(Line(0), "装備したスタンドが引きあっている！");
                     EXPECT_EQ(Line(3), UnscrambleTableText(ScrambledSet::kResonance, 108));
                     EXPECT_EQ(shots, 1);
                     Capture("equip_3_resonance.png");
                   }});
  steps.push_back({40, {SDL_SCANCODE_A}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gItemState.attackBonus, 14);
                     EXPECT_TRUE(PanelAttackIs(14));
                     Capture("equip_4_panel_pair.png");
                   }});
  // はずす on the defence DISC: the command window's second row.
  OpenBag(&steps);
  Downs(&steps, 1);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 1);
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_A}, [&] {
                     EXPECT_EQ(Line(1), "はずした");
                     EXPECT_EQ(gDiscState.resonanceKind, 0);
                   }});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gItemState.attackBonus, 11);
                     EXPECT_TRUE(PanelAttackIs(11));
                     Capture("equip_5_panel_off.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
  gSoundState.soundEffectTrace = nullptr;
  EXPECT_EQ(captured_ + shots, 6);
}

TEST_F(ContainersWindow, FoodGoesIntoAPaperBagAndComesOutAgain) {
  Box(803, 3, 3, {});
  Carry(720);
  Carry(602);
  // The put-in's and the take-out's lines are captured as the container's
  // command window comes back by itself (its sound 212), showing the last
  // frame presented: the lines, before the window hides them.
  static std::string armed;
  static bool (*done)() = nullptr;
  static int shots = 0;
  armed.clear();
  shots = 0;
  gSoundState.soundEffectTrace = [](int id) {
    if (id != 212 || armed.empty() || !done()) return;
    xvfb::WriteWindowShot(OutPath(armed));
    armed.clear();
    ++shots;
  };
  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});  // the bag's command window: 見る
  Downs(&steps, 1);                                 // 入れる
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});  // the bag list chooses
  Downs(&steps, 2);                                 // the food
  steps.push_back({4, {SDL_SCANCODE_Z}, [] {
                     armed = "container_1_put_in.png";
                     done = [] { return gItemState.containers[3][1].kind == 602; };
                   }});
  steps.push_back({12, {SDL_SCANCODE_Z}, [&] {  // 見る in the window that came back
                     EXPECT_EQ(shots, 1);
                     EXPECT_EQ(Line(0), Name(602) + "を");
                     EXPECT_EQ(Line(1), "紙袋に入れた");
                     EXPECT_EQ(gItemState.containers[3][1].kind, 602);
                     EXPECT_EQ(gItemState.itemCommandStage, 1);
                   }});
  steps.push_back({6, {}, [&] {
                     EXPECT_EQ(gItemState.selItemSource, 1);
                     EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
                     EXPECT_TRUE(TextAt(40, 45, Name(602).c_str(), kWhite, gResourceState.fontP16, 16, 1, false));
                     Capture("container_2_contents.png");
                   }});
  steps.push_back({1, {SDL_SCANCODE_Z}, nullptr});  // the food's command window
  Downs(&steps, 2);                                 // 食べる 投げる 出す
  steps.push_back({4, {SDL_SCANCODE_Z}, [] {
                     armed = "container_3_taken_out.png";
                     done = [] { return gItemState.containers[3][1].kind == 0; };
                   }});
  steps.push_back({12, {SDL_SCANCODE_X}, [&] {  // out of the window that came back
                     EXPECT_EQ(shots, 2);
                     EXPECT_EQ(Line(0), Name(602) + "を出した");
                     EXPECT_EQ(gItemState.inventory[3].kind, 602);
                     EXPECT_EQ(gItemState.containers[3][1].kind, 0);
                   }});
  steps.push_back({4, {SDL_SCANCODE_X}, nullptr});
  xvfb::PlaySteps(steps, [] { return gMenuState.inventoryWindowOpen == 0; });
  gSoundState.soundEffectTrace = nullptr;
  EXPECT_EQ(captured_ + shots, 3);
}

TEST_F(ContainersWindow, APotThrownAtTheWallBreaksAndSpills) {
  Box(801, 4, 1, {600, 720, 603});
  std::vector<Step> steps;
  OpenBag(&steps);
  steps.push_back({3, {SDL_SCANCODE_Z}, nullptr});
  Downs(&steps, 2);  // 見る 入れる 投げる
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({30, {}, [&] {
                     EXPECT_EQ(gItemState.inventoryCount, 0);
                     auto kindOn = [](int x, int y) {
                       const int r = FloorItemAt(x, y);
                       return r == 0 ? 0 : gFloorState.floorItems[r].kind;
                     };
                     EXPECT_EQ(kindOn(27, 18), 600);
                     EXPECT_EQ(kindOn(26, 18), 720);
                     EXPECT_EQ(kindOn(25, 18), 603);
                     Capture("container_4_broken.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
  EXPECT_EQ(captured_, 1);
}

}  // namespace
