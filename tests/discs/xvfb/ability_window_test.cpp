// Ability and charge DISCs played in the real window, through the bag list,
// the command window's 発動 and the yes of its question (the quick heal by its
// own key). Read-backs in the build tree's test_output/xvfb:
//  ability_rain_1_dark      the darkened room as "雨が降ってきた。" shows
//  ability_rain_2_strike    the lightning on a monster in the rain
//  ability_rain_3_frog      "地面のカエルが成長したようだ。", the frog grown
//  ability_fetch            the items laid round the hero, "3個　拾ってきた。"
//  ability_barrier          the barrier on the hero's cell
//  ability_quick_heal       the heal's aura after the quick-use key
//  ability_teleport         the hero a few cells away, the warp's picture
//  ability_book_1_panel     the monster read as a book, its panel open
//  ability_book_2_written   the writing's line, the attack DISC back
//  ability_scent            the scent's cell fading in at the monster's point
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "items/xvfb/item_window.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::Step;

std::string Line(int i) { return gFrameState.messageLines[i]; }

class AbilityWindow : public item_window::ItemWindow {
 protected:
  void SetUp() override {
    ItemWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SetUpCorridorRoom();
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
    gDiscState.wetGround = 0;
    gDiscState.raining = 0;
  }
  void TearDown() override {
    for (int h : hooks_) KitRemovePresentHook(h);
    hooks_.clear();
    ItemWindow::TearDown();
  }
  // The window read back under `name` at the first presented frame where
  // `when` holds.
  void CaptureWhen(const std::string& name, std::function<bool()> when) {
    auto done = std::make_shared<bool>(false);
    hooks_.push_back(KitAddPresentHook([this, name, when, done] {
      if (*done || !when()) return;
      *done = true;
      xvfb::StandInWindow::Capture(name);
    }));
  }
  // A known DISC in the next bag slot with `uses` uses (plus, or charges).
  static ItemRecord& CarryKnownDisc(int kind, int uses) {
    ItemRecord& r = Carry(kind, kind >= 400 ? uses : 1);
    r.plus = kind >= 400 ? 0 : uses;
    r.identified = 1;
    r.abilities[0] = kind;
    r.abilityCount = 1;
    return r;
  }
  // A monster of `kind` standing on (x, y).
  static int Put(int kind, int x, int y) {
    const int slot = ++gFloorState.monsterCount;
    MonsterRecord& m = gFloorState.monsters[slot];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.hp = 500;
    m.level = 1;
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.facing = 4;
    m.room = gFloorState.tileMap[GridIndex(x, y)];
    m.sleep = 99;
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
    return slot;
  }
  static int FloorItem(int kind, int x, int y) {
    const int i = ++gFloorState.floorItemCount;
    gFloorState.floorItems[i] = ItemRecord{};
    gFloorState.floorItems[i].kind = kind;
    gFloorState.floorItems[i].count = 1;
    gFloorState.floorItems[i].x = x;
    gFloorState.floorItems[i].y = y;
    gFloorState.floorItems[i].room = 1;
    gFloorState.floorItemGrid[GridIndex(x, y)] = i;
    return i;
  }
  // Confirms for the handler's waits, `n` presses a few frames apart.
  static void Confirms(std::vector<Step>* steps, int n, int wait = 12) {
    for (int i = 0; i < n; ++i) steps->push_back({wait, {SDL_SCANCODE_Z}, nullptr});
  }

  std::vector<int> hooks_;
};

TEST_F(AbilityWindow, TheRainDarkensStrikesAndGrowsTheFrog) {
  CarryKnownDisc(304, 2);
  const int monster = Put(24, 20, 18);
  const int frog = FloorItem(650, 21, 20);
  CaptureWhen("ability_rain_1_dark.png", [] { return gDiscState.raining == 1 && Line(0) == "雨が降ってきた。"; });
  CaptureWhen("ability_rain_2_strike.png", [] { return gEffectState.monsterFxStepE == 4; });
  CaptureWhen("ability_rain_3_frog.png", [] { return Line(3) == "地面のカエルが成長したようだ。"; });
  std::vector<Step> steps;
  Activate(&steps);
  Confirms(&steps, 8, 40);
  steps.push_back({20, {}, [&] {
                     EXPECT_TRUE(Captured("ability_rain_1_dark.png"));
                     EXPECT_TRUE(Captured("ability_rain_2_strike.png"));
                     EXPECT_TRUE(Captured("ability_rain_3_frog.png"));
                     EXPECT_LT(gFloorState.monsters[monster].hp, 500);
                     EXPECT_EQ(gFloorState.floorItems[frog].kind, 651);
                     EXPECT_EQ(gDiscState.wetGround, 1);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(AbilityWindow, FetchingLaysTheFloorsItemsRoundTheHero) {
  CarryKnownDisc(301, 2);
  FloorItem(600, 15, 15);
  FloorItem(601, 16, 21);
  FloorItem(602, 26, 18);
  CaptureWhen("ability_fetch.png", [] { return Line(0) == "3個　拾ってきた。" && gEffectState.fetchFxShown == 1; });
  std::vector<Step> steps;
  Activate(&steps);
  steps.push_back({80, {}, [&] {
                     EXPECT_TRUE(Captured("ability_fetch.png"));
                     EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(24, 18)], 1);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(AbilityWindow, TheBarrierIsSetOnTheHerosCell) {
  CarryKnownDisc(400, 3);
  CaptureWhen("ability_barrier.png", [] { return Line(0) == "足元にバリアを仕掛けた。"; });
  std::vector<Step> steps;
  Activate(&steps, true);
  steps.push_back({20, {}, [&] {
                     EXPECT_TRUE(Captured("ability_barrier.png"));
                     const int t = gFloorState.trapGrid[GridIndex(24, 18)];
                     ASSERT_NE(t, 0);
                     EXPECT_EQ(gFloorState.traps[t].kind, 92);
                     EXPECT_EQ(gItemState.inventory[1].count, 2);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(AbilityWindow, TheQuickUseKeyHealsFromTheBagsPlanktonCharge) {
  Carry(600);
  CarryKnownDisc(401, 3);
  gHeroState.heroHp = 12;
  CaptureWhen("ability_quick_heal.png", [] { return gEffectState.auraFxStep == 10; });
  std::vector<Step> steps;
  steps.push_back({6, {SDL_SCANCODE_F}, nullptr});
  steps.push_back({40, {}, [&] {
                     EXPECT_TRUE(Captured("ability_quick_heal.png"));
                     EXPECT_GE(gHeroState.heroHp, 32);  // and the turn's regeneration
                     EXPECT_EQ(gItemState.inventory[2].count, 2);
                     EXPECT_EQ(gItemState.inventory[1].count, 1);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(AbilityWindow, TheShortTeleportMovesTheHeroAFewCells) {
  CarryKnownDisc(411, 3);
  CaptureWhen("ability_teleport.png", [] { return gEffectState.warpFxStep == 3; });
  std::vector<Step> steps;
  Activate(&steps, true);
  steps.push_back({40, {}, [&] {
                     EXPECT_TRUE(Captured("ability_teleport.png"));
                     EXPECT_FALSE(gHeroState.heroX == 24 && gHeroState.heroY == 18);
                     EXPECT_LE(std::abs(gHeroState.heroX - 24), 4);
                     EXPECT_LE(std::abs(gHeroState.heroY - 18), 4);
                     EXPECT_EQ(gItemState.inventory[1].count, 2);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(AbilityWindow, TheBookReadsTheMonsterInFrontAndTheAttackComesBack) {
  CarryKnownDisc(412, 3);
  gHeroState.heroFacing = 4;
  const int monster = Put(24, 23, 18);
  gItemState.equippedAttackKind = 105;
  CaptureWhen("ability_book_1_panel.png", [] { return gMenuState.monsterInfoOpen == 1 && gMenuState.recordsScreen == 1; });
  CaptureWhen("ability_book_2_written.png", [] { return gMenuState.monsterInfoOpen == 0 && gRenderState.presentItemPose == 0 && gDiscState.bookTarget != 0 && Line(1).size() > 0 && gItemState.equippedAttackKind == 105 && gFloorState.monsters[gDiscState.bookTarget].pose == 0 && gItemState.inventory[1].count == 2; });
  std::vector<Step> steps;
  Activate(&steps, true);
  steps.push_back({60, {SDL_SCANCODE_X}, [&] { EXPECT_EQ(gFloorState.monsters[monster].pose, 1); }});
  Confirms(&steps, 2, 20);
  steps.push_back({20, {}, [&] {
                     EXPECT_TRUE(Captured("ability_book_1_panel.png"));
                     EXPECT_TRUE(Captured("ability_book_2_written.png"));
                     EXPECT_EQ(gItemState.equippedAttackKind, 105);
                     EXPECT_EQ(gFloorState.monsters[monster].pose, 0);
                     EXPECT_EQ(gItemState.inventory[1].count, 2);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

TEST_F(AbilityWindow, TheScentsCellFadesInAtTheMonstersPoint) {
  CarryKnownDisc(417, 3);
  gHeroState.heroFacing = 4;
  Put(24, 23, 18);
  CaptureWhen("ability_scent.png", [] { return gEffectState.overlaySelector == 3 && gEffectState.fxCellStep == 4; });
  std::vector<Step> steps;
  Activate(&steps, true);
  Confirms(&steps, 1, 60);
  steps.push_back({20, {}, [&] {
                     EXPECT_TRUE(Captured("ability_scent.png"));
                     EXPECT_EQ(gMonsterState.scentTarget, 24);
                     EXPECT_EQ(gItemState.inventory[1].count, 2);
                   }});
  xvfb::PlaySteps(steps, [] { return true; });
}

}  // namespace
