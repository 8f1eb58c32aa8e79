// Foods, frogs, special items and comics used in the real window from the bag
// list, through the play loop's own steps (the waits for the confirm key
// answered with the act key). Read-backs in the build tree's
// test_output/xvfb:
//  late_1_choking        the choking fish stuck: the hero hurt, facing down
//  late_1_choked         "オゴ　オゴ　" / "ぎゃああああああ", 50 HP lost
//  late_2_holy_glow      the holy water's glow round the hero
//  late_2_purified       the page naming the worn DISC of kind 130 purified
//  late_3_frog           a frog eaten unhurt: "最大HPが１あがった！"
//  late_4_wallet         the wallet's page with the gold on the status line
//  late_5_uv_sweep       the lamp's white flash while the room is swept
//  late_5_uv_after       the room emptied but for the kind-111 monster
//  late_6_comic_aura     the comic's aura round the reading hero
//  late_6_comic_done     the comic's use message, the maximum HP up by 10
//  late_7_heart_page     the heart picture's page falling on the monster
//  late_7_heart_panel    the monster panel opened on it, the picture held up
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "run/hub_state.h"
#include "stage/menus_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "discs/xvfb/item_use_window.h"
#include "support/fight_world.h"
#include "support/xvfb_window.h"

namespace {

using item_use_window::Line;

// A kill's drop roll of a kind that nearly never drops, lost.
const KitDraw kNoDrop{5, 998};

class LateItemUseWindow : public item_use_window::ItemUseWindow {
 protected:
  void SetUp() override {
    ItemUseWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gItemState.gold = 0;
  }
  // Captures `name` once, the first frame `when` holds.
  void CaptureOnce(const std::string& name, std::function<bool()> when) {
    watched_.push_back({name, std::move(when), false});
    OnFrame([this] {
      for (Watch& w : watched_) {
        if (!w.taken && w.when()) {
          w.taken = true;
          Capture(w.name);
        }
      }
    });
  }
  static int PutMonster(int kind, int x, int y) {
    LoadMonsterImages(kind);
    return fight_test::PutMonster(kind, x, y);
  }

  struct Watch {
    std::string name;
    std::function<bool()> when;
    bool taken;
  };
  std::vector<Watch> watched_;
};

TEST_F(LateItemUseWindow, TheChokingFishHurtsTheHero) {
  Carry(629);
  int hpAfter = -1;
  CaptureOnce("late_1_choking.png", [] { return gRenderState.heroChokeStep == 5 && gRenderState.hitFxOnHero == 2; });
  CaptureOnce("late_1_choked.png", [&hpAfter] {
    if (Line(3) != "オゴ　オゴ　" || gFrameState.messageScroll != 6) return false;
    hpAfter = gHeroState.heroHp;
    return Line(4) == "ぎゃああああああ";
  });
  UseFirstItem();
  EXPECT_TRUE(Captured("late_1_choking.png"));
  EXPECT_TRUE(Captured("late_1_choked.png"));
  EXPECT_EQ(hpAfter, 10);
  EXPECT_EQ(gHeroState.heroFacing, 6);
}

TEST_F(LateItemUseWindow, HolyWaterGlowsAndLiftsTheCurseOfTheWornDisc) {
  Carry(632);
  ItemRecord& disc = Carry(130);
  disc.curse = 1;
  disc.plus = 3;
  gItemState.equippedAttackKind = 130;
  gItemState.equippedAttackSlotMask = 1 << 2;
  gItemState.equippedAttackCursed = 1;
  CaptureOnce("late_2_holy_glow.png", [] { return gRenderState.holyWaterPose == 1; });
  CaptureOnce("late_2_purified.png",
              [] { return Line(1) == "　　　     　水で清められた！" && gFrameState.waitKeyMark == 1; });
  UseFirstItem();
  EXPECT_TRUE(Captured("late_2_holy_glow.png"));
  EXPECT_TRUE(Captured("late_2_purified.png"));
  ASSERT_EQ(gItemState.inventory[1].kind, 130);
  EXPECT_EQ(gItemState.inventory[1].curse, 0);
  EXPECT_EQ(gItemState.equippedAttackCursed, 0);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 1 << 1) << "the mask moved with the DISC";
}

TEST_F(LateItemUseWindow, AFrogEatenUnhurtRaisesTheMaximum) {
  Carry(650);
  CaptureOnce("late_3_frog.png", [] { return Line(3) == "最大HPが１あがった！" && gFrameState.messageScroll == 6; });
  UseFirstItem();
  EXPECT_TRUE(Captured("late_3_frog.png"));
  EXPECT_EQ(gHeroState.heroMaxHp, 61);
  EXPECT_EQ(gHeroState.heroHp, 61);
}

TEST_F(LateItemUseWindow, TheWalletsGoldReachesTheStatusLine) {
  Carry(729);
  CaptureOnce("late_4_wallet.png", [] { return Line(0) == "財布の中には3000G入っていた！" && gItemState.gold == 3000; });
  // The wallet holds 3000; the world turn's draws after it are free.
  UseFirstItem([] { KitScriptRand({{2, 4}}, KitAfterScript::kGenerator); });
  EXPECT_TRUE(Captured("late_4_wallet.png"));
  EXPECT_EQ(gItemState.gold, 3000);
}

TEST_F(LateItemUseWindow, TheLampStrikesTheRoomsLightShyMonstersAndSparesKind111) {
  gHeroState.heroLevel = 50;
  const int a = PutMonster(24, 20, 16);
  const int b = PutMonster(24, 17, 20);
  const int spared = PutMonster(111, 21, 20);
  gFloorState.monsters[a].flags |= 0x002;
  gFloorState.monsters[b].flags |= 0x400;
  gFloorState.monsters[spared].flags |= 0x002;
  Carry(714);
  CaptureOnce("late_5_uv_sweep.png", [] { return gRenderState.screenTintOn == 2 && gHeroState.indirectDamage == 1; });
  CaptureOnce("late_5_uv_after.png", [] { return Line(3) == "スカッとするぜーッ！！" && gFrameState.messageScroll == 6; });
  UseFirstItem([] { KitScriptRand({kNoDrop, kNoDrop}, KitAfterScript::kGenerator); });
  EXPECT_TRUE(Captured("late_5_uv_sweep.png"));
  EXPECT_TRUE(Captured("late_5_uv_after.png"));
  EXPECT_EQ(gFloorState.monsters[a].kind, 0);
  EXPECT_EQ(gFloorState.monsters[b].kind, 0);
  EXPECT_EQ(gFloorState.monsters[spared].kind, 111);
}

TEST_F(LateItemUseWindow, AComicReadInItsAuraRaisesTheMaximumHp) {
  Carry(890);
  CaptureOnce("late_6_comic_aura.png", [] { return gEffectState.auraFxStep == 10 && gRenderState.holdUpPose == 3; });
  CaptureOnce("late_6_comic_done.png", [] { return gFrameState.messageScroll == 6 && gHeroState.heroMaxHp == 70 && Line(3)[0] != '\0'; });
  UseFirstItem();
  EXPECT_TRUE(Captured("late_6_comic_aura.png"));
  EXPECT_TRUE(Captured("late_6_comic_done.png"));
  EXPECT_EQ(gHeroState.heroMaxHp, 70);
  EXPECT_EQ(gHeroState.heroHp, 70);
}

TEST_F(LateItemUseWindow, TheHeartPictureOpensTheMonsterPanelAndIsHeldUpUntilItCloses) {
  gHubState.investigatedCount = 0;
  const int monster = PutMonster(24, 25, 18);
  Carry(898);
  int panelFrames = 0;
  bool heldWhileOpen = true;
  CaptureOnce("late_7_heart_page.png", [] { return gEffectState.pageFxStep == 15; });
  CaptureOnce("late_7_heart_panel.png", [&panelFrames] { return panelFrames == 15; });
  // The panel is left with the cancel key after a while.
  const int keys = KitAddPresentHook([this, &panelFrames, &heldWhileOpen] {
    if (gMenuState.monsterInfoOpen != 1 || gMenuState.recordsScreen != 1) return;
    if (gRenderState.presentItemPose != 1) heldWhileOpen = false;
    if (++panelFrames % 20 == 0) pending_.push_back(SDL_SCANCODE_X);
  });
  UseFirstItem();
  KitRemovePresentHook(keys);
  EXPECT_TRUE(Captured("late_7_heart_page.png"));
  EXPECT_TRUE(Captured("late_7_heart_panel.png"));
  EXPECT_TRUE(heldWhileOpen);
  EXPECT_EQ(gHubState.investigatedCount, 1);
  EXPECT_EQ(gHubState.encyclopediaKinds[1], 24);
  EXPECT_EQ(gRenderState.presentItemPose, 0) << "the forget writing put the picture down";
  EXPECT_EQ(gDiscState.bookByPicture, 0);
  EXPECT_EQ(gMenuState.monsterInfoOpen, 0);
  EXPECT_EQ(gFloorState.monsters[monster].pose, 0);
}

}  // namespace
