// DISCs that move the hero or the walls round him, activated in the real
// window through the bag list, the command window's 発動 and the yes of its
// question, played with key presses through the play loop's own steps.
// Read-backs in the build tree's test_output/xvfb:
//  disc_ball_1_hit       the ball, through the wall, on the corridor's monster
//  disc_ball_2_landed    the hero landed in the new corridor, the wall dug
//  disc_gravity          the neighbours thrown away from the hero
//  disc_drop_1_cursor    the zoomed-out view, the cursor moved by the arrows
//  disc_drop_2_placed    the energy drop placed, the view still out
//  disc_rope_1_up        the hero gone up the rope
//  disc_rope_2_landed    the hero down before the monster three ahead
//  disc_tower            the iron tower built round the hero
//  disc_melt             the walls round the hero melted into corridor
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_last.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "items/xvfb/item_window.h"
#include "support/fight_world.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::Step;

class DiscMovesWindow : public item_window::ItemWindow {
 protected:
  void TearDown() override {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    hook_ = 0;
    ItemWindow::TearDown();
  }
  // The corridor room of the item screens with the DISC of `kind` in bag
  // slot 1.
  static void Dungeon(int kind) {
    SetUpCorridorRoom();
    gItemState.kindKnown[kind] = 1;
    CarryDisc(kind, 3, 1);
  }
  // A walking corpse (kind 24) on (x, y), awake and walking.
  static int PutCorpse(int x, int y) {
    LoadMonsterImages(24);
    const int slot = fight_test::PutMonster(24, x, y);
    gFloorState.monsters[slot].moveMode = 1;
    return slot;
  }
  // What the window shows, under `name`.
  void Shot(const std::string& name) { xvfb::StandInWindow::Capture(name); }
  // Captures `name` at the `nth` presented frame for which `when` holds.
  void CaptureWhen(const std::string& name, int nth, std::function<bool()> when) {
    hook_ = KitAddPresentHook([this, name, nth, when] {
      if (!Captured(name) && when() && ++seen_ == nth) Shot(name);
    });
  }

  int hook_ = 0;
  int seen_ = 0;
};

TEST_F(DiscMovesWindow, TheBallRollsThroughTheWallAndOverTheMonsterInTheNewCorridor) {
  Dungeon(123);
  fight_test::PutHero(22, 18, 6);
  // A corridor of its own past the wall on columns 28 and 29.
  for (int x = 30; x <= 36; ++x) {
    gFloorState.tileMap[GridIndex(x, 18)] = kTileCorridor;
    gFloorState.automap[GridIndex(x, 18)] = 1;
  }
  const int monster = PutCorpse(31, 18);
  CaptureWhen("disc_ball_1_hit.png", 4, [] { return gRenderState.playerBallState == 3 && gHeroState.heroX == 31; });
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({10, {}, [&] {
                     EXPECT_EQ(gHeroState.heroX, 32);
                     EXPECT_EQ(gFloorState.tileMap[GridIndex(28, 18)], kTileCorridor);
                     EXPECT_EQ(gFloorState.tileMap[GridIndex(29, 18)], kTileCorridor);
                     EXPECT_EQ(gFloorState.monsters[monster].kind, 0);
                     EXPECT_EQ(gItemState.inventory[1].plus, 2);
                     EXPECT_TRUE(Captured("disc_ball_1_hit.png"));
                     Shot("disc_ball_2_landed.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(DiscMovesWindow, GravityThrowsTheNeighboursAway) {
  Dungeon(126);
  fight_test::PutHero(19, 18, 6);
  const int below = PutCorpse(19, 19);
  const int left = PutCorpse(18, 18);
  CaptureWhen("disc_gravity.png", 1, [] { return std::strcmp(gFrameState.messageLines[0], "重力はわたしの肉体に対し") == 0; });
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({10, {}, [&] {
                     EXPECT_EQ(gItemState.inventory[1].plus, 2);
                     EXPECT_GT(gFloorState.monsters[below].y, 19);
                     EXPECT_EQ(gFloorState.monsters[below].x, 19);
                     EXPECT_LT(gFloorState.monsters[left].x, 18);
                     EXPECT_EQ(gFloorState.monsters[left].y, 18);
                     EXPECT_TRUE(Captured("disc_gravity.png"));
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(DiscMovesWindow, TheEnergyDropIsPlacedWithTheArrowKeys) {
  Dungeon(134);
  fight_test::PutHero(19, 18, 6);
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({6, {SDL_SCANCODE_RIGHT}, nullptr});
  steps.push_back({3, {SDL_SCANCODE_RIGHT}, nullptr});
  steps.push_back({3, {SDL_SCANCODE_DOWN}, nullptr});
  steps.push_back({3, {SDL_SCANCODE_Z}, [&] {
                     EXPECT_EQ(gDiscState.zoomLevel, 9);
                     EXPECT_EQ(gDiscState.dropCellCol, 6);
                     EXPECT_EQ(gDiscState.dropCellRow, 5);
                     Shot("disc_drop_1_cursor.png");
                   }});
  steps.push_back({6, {}, [&] {
                     EXPECT_GE(gHeroState.heroProtected, 1);  // the world turn counts it
                     EXPECT_EQ(gItemState.inventory[1].plus, 2);
                     Shot("disc_drop_2_placed.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(DiscMovesWindow, TheRopeCarriesTheHeroUpToTheMonsterAhead) {
  Dungeon(135);
  fight_test::PutHero(15, 18, 6);
  PutCorpse(18, 18);
  CaptureWhen("disc_rope_1_up.png", 1, [] { return gEffectState.flyOffStep == 12 && gHeroState.heroX == 15; });
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({10, {}, [&] {
                     EXPECT_EQ(gHeroState.heroX, 17);
                     EXPECT_EQ(gHeroState.heroHidden, 0);
                     EXPECT_TRUE(Captured("disc_rope_1_up.png"));
                     Shot("disc_rope_2_landed.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(DiscMovesWindow, TheTowerStandsAndTheWallsMelt) {
  Dungeon(200);
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  steps.push_back({10, {}, [&] {
                     EXPECT_GE(gHeroState.inTower, 1);  // the world turn counts it
                     EXPECT_EQ(gHeroState.towerX, 24);
                     Shot("disc_tower.png");
                   }});
  xvfb::PlaySteps(steps, [] { return true; });

  // In the corridor beside the wall: the walls round the hero melt.
  gHeroState.inTower = 0;
  gItemState.inventoryCount = 0;
  CarryDisc(206, 3, 1);
  fight_test::PutHero(27, 18, 6);
  std::vector<Step> melt;
  Activate(&melt);
  melt.push_back({4, {SDL_SCANCODE_Z}, nullptr});
  melt.push_back({10, {}, [&] {
                    EXPECT_EQ(gFloorState.tileMap[GridIndex(28, 18)], kTileCorridor);
                    EXPECT_EQ(gFloorState.tileMap[GridIndex(27, 17)], kTileCorridor);
                    EXPECT_GE(gHeroState.heroWallWalk, 1);  // the world turn counts it
                    Shot("disc_melt.png");
                  }});
  xvfb::PlaySteps(melt, [] { return true; });
}

}  // namespace
