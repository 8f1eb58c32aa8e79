// Shots, thrown items and blasts in the real window, played with key presses
// through the play loop's own steps. In a room of dungeon 2 whose corridor
// runs right to a wall three cells on, a walking corpse stands in the
// corridor; the hero shoots it with the shoot key, is refused with nothing
// worn, throws food at it (a hit, then a miss that lands beside it), throws
// a bomb with DISC 112 worn (the walls round it open, the monsters and the
// item there are gone, the screen shakes) and shuts it in a capture bottle.
// Read-backs in the build tree's test_output/xvfb:
//  shot_0_in_flight  the shot on the corridor cell before the corpse
//  shot_1_hit        the corpse's damage line after the shot
//  shot_2_panel      the equipment panel: the shooting DISC's count at 4
//  shot_3_refused    "射撃DISCを装備していないぞ"
//  throw_1_hit       the damage line of the food thrown
//  throw_2_miss      the food lying beside the corpse after a miss
//  bomb_1_shaking    the blast's first shaken frame
//  bomb_2_after      the opened walls, no monster left
//  bottle_1_caught   "歩く死体を" / "ビンの中に閉じ込めた！"
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/xvfb/item_window.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace {

using menu_test::TextAt;
using xvfb::Step;

constexpr uint32_t kGreen = 0x00FF00;
constexpr int kCorpse = 24;

std::string Line(int i) { return gFrameState.messageLines[i]; }
std::string CorpseName() { return gCatalogueState.monsterKinds[kCorpse].name; }

class ShotsWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    gItemState.inventoryCount = 0;
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    hook_ = 0;
    gHeroState.heroAccuracyUp = 0;
    ItemWindow::TearDown();
  }
  // A walking corpse on (x, 18) that can take a few blows.
  static int PutCorpse(int x) {
    LoadMonsterImages(kCorpse);
    const int slot = ++gFloorState.monsterCount;
    MonsterRecord& m = gFloorState.monsters[slot];
    m = MonsterRecord{};
    m.kind = kCorpse;
    m.hp = 200;
    m.flags = gCatalogueState.monsterKinds[kCorpse].flags;
    m.level = 1;
    m.x = static_cast<int8_t>(x);
    m.y = 18;
    m.facing = 4;
    m.room = kTileCorridor;
    m.prevRoom = 6;
    m.moveMode = 1;
    gFloorState.monsterGrid[GridIndex(x, 18)] = slot;
    return slot;
  }
  // The throw of bag slot `slot` (its throw row `throwRow` in the command
  // window).
  static void Throw(std::vector<Step>* steps, int slot, int throwRow) {
    OpenBag(steps);
    Downs(steps, slot - 1);
    steps->push_back({3, {SDL_SCANCODE_Z}, nullptr});
    Downs(steps, throwRow);
    steps->push_back({4, {SDL_SCANCODE_Z}, nullptr});
  }
  // Reads the window back as `name` at the first presented frame for which
  // `shown` holds (the window then shows that frame).
  void CaptureWhen(const std::string& name, std::function<bool()> shown) {
    const size_t index = pending_.size();
    pending_.push_back({name, std::move(shown), false});
    if (hook_ != 0) return;
    hook_ = KitAddPresentHook([this] {
      for (PendingShot& p : pending_) {
        if (p.taken || !p.shown()) continue;
        p.taken = true;
        xvfb::WriteWindowShot(OutPath(p.name));
      }
    });
    (void)index;
  }
  bool Taken(const std::string& name) const {
    for (const PendingShot& p : pending_)
      if (p.name == name) return p.taken;
    return false;
  }
  struct PendingShot {
    std::string name;
    std::function<bool()> shown;
    bool taken;
  };
  std::vector<PendingShot> pending_;
  int hook_ = 0;
};

TEST_F(ShotsWindow, TheShootKeyHitsTheMonsterInLineAndSpendsOneCount) {
  const int corpse = PutCorpse(26);
  ItemRecord& gun = Carry(400, 5);
  gun.identified = 1;
  gItemState.equippedShotKind = 400;
  gItemState.equippedShotSlot = 1;
  gItemState.equippedShotSlotMask = 1 << 1;
  CaptureWhen("shot_0_in_flight.png", [] { return gEffectState.shotInFlight == 1 && gHeroState.flightX == 25 && gEffectState.flightHalfStep == 1; });
  CaptureWhen("shot_1_hit.png", [corpse] {
    return gFloorState.monsters[corpse].hp < 200 &&
           Line(1) == CorpseName() + "に" + std::to_string(200 - gFloorState.monsters[corpse].hp) + "のダメージ！";
  });
  std::vector<Step> steps;
  steps.push_back({6, {SDL_SCANCODE_S}, nullptr});
  steps.push_back({40, {}, [&] {
                     EXPECT_TRUE(Taken("shot_0_in_flight.png")) << "the shot flew one cell a frame";
                     EXPECT_TRUE(Taken("shot_1_hit.png")) << "the damage line was shown";
                     EXPECT_EQ(gItemState.inventory[1].count, 4);
                   }});
  steps.push_back({6, {SDL_SCANCODE_A}, nullptr});
  steps.push_back({6, {SDL_SCANCODE_X}, [&] {
                     EXPECT_EQ(gMenuState.statusPanelsOpen, 1);
                     EXPECT_TRUE(TextAt(295, 248, "4", kGreen, gResourceState.fontP18, 18, 1, false));
                     Capture("shot_2_panel.png");
                   }});
  xvfb::PlaySteps(steps, [] { return gMenuState.commandMenuOpen == 0; });
  EXPECT_EQ(captured_, 1);
}

TEST_F(ShotsWindow, WithNothingWornTheShootKeyIsRefusedWithoutATurn) {
  const int corpse = PutCorpse(27);
  const int turns = gHeroState.runTurns;
  std::vector<Step> steps;
  steps.push_back({6, {SDL_SCANCODE_S}, nullptr});
  steps.push_back({6, {}, [&] {
                     EXPECT_EQ(Line(0), "射撃DISCを装備していないぞ");
                     EXPECT_EQ(gHeroState.runTurns, turns) << "no turn passed";
                     EXPECT_EQ(gFloorState.monsters[corpse].x, 27) << "the corpse did not move";
                     Capture("shot_3_refused.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
  EXPECT_EQ(captured_, 1);
}

TEST_F(ShotsWindow, AThrownItemHitsTheMonsterOrMissesAndLandsBesideIt) {
  const int corpse = PutCorpse(26);
  Carry(600);
  Carry(600);
  gHeroState.heroAccuracyUp = 1;  // the first throw cannot miss
  CaptureWhen("throw_1_hit.png", [corpse] {
    return gFloorState.monsters[corpse].hp < 200 &&
           Line(1) == CorpseName() + "に" + std::to_string(200 - gFloorState.monsters[corpse].hp) + "のダメージ！";
  });
  CaptureWhen("throw_2_miss.png", [] { return Line(0).find("は落ちた") != std::string::npos; });
  std::vector<Step> steps;
  Throw(&steps, 1, 1);  // 食べる 投げる
  steps.push_back({30, {}, [&] {
                     EXPECT_TRUE(Taken("throw_1_hit.png"));
                     EXPECT_EQ(gItemState.inventoryCount, 1);
                     // The next throw's hit roll misses (0 of 0..8); the
                     // world's own draws follow.
                     gHeroState.heroAccuracyUp = 0;
                     KitScriptRand({{0, 8}}, KitAfterScript::kGenerator);
                   }});
  Throw(&steps, 1, 1);
  steps.push_back({30, {}, [&] {
                     KitEndRandScript();
                     EXPECT_EQ(gItemState.inventoryCount, 0);
                     // The food lies on a cell beside the corpse's.
                     int lying = 0;
                     for (int r = 1; r <= 199; ++r)
                       if (gFloorState.floorItems[r].kind == 600) lying = r;
                     ASSERT_NE(lying, 0);
                     const int x = gFloorState.monsters[corpse].x;
                     EXPECT_LE(std::abs(gFloorState.floorItems[lying].x - x), 1);
                     EXPECT_LE(std::abs(gFloorState.floorItems[lying].y - 18), 1);
                     EXPECT_TRUE(Taken("throw_2_miss.png"));
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(ShotsWindow, ABombThrownWithDisc112WornOpensTheWallsAndClearsTheCells) {
  const int first = PutCorpse(26);
  const int second = PutCorpse(27);
  const int item = AllocFloorItemSlot();
  gFloorState.floorItems[item].kind = 720;
  LayFloorItemOnCell(item, 25, 18);
  ItemRecord& bomb = Carry(600);
  bomb.special = 2;
  ItemRecord& disc = Carry(112);
  disc.identified = 1;
  gItemState.equippedAbilityKind = 112;
  gItemState.equippedAbilitySlotMask = 1 << 2;
  gHeroState.heroAccuracyUp = 1;
  // The first shaken frame of the blast is read back as it is shown.
  CaptureWhen("bomb_1_shaking.png", [] { return gEffectState.blastFrame == 1 && gRenderState.shakeLevel == 3; });
  std::vector<Step> steps;
  Throw(&steps, 1, 1);
  steps.push_back({30, {}, [&] {
                     EXPECT_TRUE(Taken("bomb_1_shaking.png"));
                     EXPECT_EQ(gFloorState.monsters[first].kind, 0);
                     EXPECT_EQ(gFloorState.monsters[second].kind, 0);
                     EXPECT_EQ(gFloorState.floorItems[item].kind, 0) << "the item by the bomb is gone";
                     for (int x = 25; x <= 27; ++x) {
                       EXPECT_NE(gFloorState.tileMap[GridIndex(x, 17)], kTileWall) << x;
                       EXPECT_NE(gFloorState.tileMap[GridIndex(x, 19)], kTileWall) << x;
                     }
                     EXPECT_EQ(gItemState.inventoryCount, 1);
                     Capture("bomb_2_after.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
  EXPECT_EQ(captured_, 1);
}

TEST_F(ShotsWindow, ACaptureBottleShutsTheMonsterIn) {
  const int corpse = PutCorpse(26);
  ItemRecord& bottle = Carry(851);
  bottle.containerIndex = 5;
  bottle.containerFree = 2;
  bottle.containerFill = 0;
  // The catch's lines are read back while the bottle closes over the cell.
  CaptureWhen("bottle_1_caught.png", [] {
    return gEffectState.thrownHitFxShown == 8 && Line(0) == CorpseName() + "を" && Line(1) == "ビンの中に閉じ込めた！";
  });
  std::vector<Step> steps;
  Throw(&steps, 1, 2);  // 見る 押す 投げる
  steps.push_back({30, {}, [&] {
                     EXPECT_TRUE(Taken("bottle_1_caught.png"));
                     EXPECT_EQ(gFloorState.monsters[corpse].kind, 0);
                     EXPECT_EQ(gItemState.containers[5][1].special, kCorpse);
                     EXPECT_EQ(gItemState.inventoryCount, 0);
                     const int r = FloorItemAt(26, 18) != 0 ? FloorItemAt(26, 18) : FloorItemAt(25, 18);
                     ASSERT_NE(r, 0);
                     EXPECT_EQ(gFloorState.floorItems[r].kind, 851);
                     EXPECT_EQ(gFloorState.floorItems[r].containerFill, 1);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

}  // namespace
