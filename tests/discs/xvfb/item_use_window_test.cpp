// Using items in the real window, from the bag list through the command
// window's first row, played with key presses through the play loop's own
// steps (the waits for the confirm key answered with the act key). Read-backs
// in the build tree's test_output/xvfb:
//  use_1_pizza_full      pizza 600 eaten on a full stomach: "最大満腹度が102になった。"
//  use_2_saying_aura     the old man's saying with aura 8 round the hero
//  use_3_prophecy_1..3   the prophecy book's three pages
//  use_4_blast           a booby-trapped pizza blowing up in the hero's hands:
//                        the blast frame shaken, "ピザが / 爆発した！"
//  use_5_after_blast     the walls round the hero opened, his HP halved
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/platform.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "discs/xvfb/item_use_window.h"
#include "items/xvfb/item_window.h"
#include "support/xvfb_window.h"

namespace {

using item_use_window::ItemUseWindow;
using item_use_window::Line;

TEST_F(ItemUseWindow, APizzaOnAFullStomachGrowsIt) {
  Carry(600);
  OnFrame([this] {
    if (!Captured("use_1_pizza_full.png") && Line(3) == "最大満腹度が102になった。" && gFrameState.messageScroll == 6)
      Capture("use_1_pizza_full.png");
  });
  UseFirstItem([] { gHeroState.heroFullness = gHeroState.heroMaxFullness = 100; });
  EXPECT_TRUE(Captured("use_1_pizza_full.png"));
  EXPECT_EQ(gHeroState.heroMaxFullness, 102);
  EXPECT_EQ(gHeroState.heroFullness, 102);
}

TEST_F(ItemUseWindow, TheOldMansSayingWrapsTheHeroInTheAura) {
  Carry(566);
  int auraFrames = 0;
  OnFrame([this, &auraFrames] {
    if (gEffectState.auraFxStep == 0) return;
    ++auraFrames;
    EXPECT_EQ(gEffectState.auraFxKind, 8);
    EXPECT_EQ(gEffectState.overlaySelector, 1);
    if (gEffectState.auraFxStep == 8) Capture("use_2_saying_aura.png");
  });
  UseFirstItem();
  EXPECT_TRUE(Captured("use_2_saying_aura.png"));
  EXPECT_EQ(auraFrames, 20);
  EXPECT_EQ(gHeroState.heroDodge, 1);
}

TEST_F(ItemUseWindow, TheProphecyBookShowsItsThreePages) {
  Carry(571);
  // The first page waits for the key, the second too; the prophecy is shown
  // for its closing frames.
  OnFrame([this] {
    if (gFrameState.waitKeyMark == 1 && Line(0) == "あ…新しい予知が…現れた…ぞ…" && !Captured("use_3_prophecy_1.png"))
      Capture("use_3_prophecy_1.png");
    if (gFrameState.waitKeyMark == 1 && Line(4) == "すると次の階で…」" && !Captured("use_3_prophecy_2.png"))
      Capture("use_3_prophecy_2.png");
    if (Line(3) == "「泥棒大成功！" && gFrameState.messageScroll == 6 && gRenderState.holdUpPose == 1 && !Captured("use_3_prophecy_3.png"))
      Capture("use_3_prophecy_3.png");
  });
  // The prophecy drawn is the lucky thief's; the draws after it are free.
  UseFirstItem([] { KitScriptRand({{4, 14}}, KitAfterScript::kGenerator); });
  EXPECT_TRUE(Captured("use_3_prophecy_1.png"));
  EXPECT_TRUE(Captured("use_3_prophecy_2.png"));
  EXPECT_TRUE(Captured("use_3_prophecy_3.png"));
  EXPECT_EQ(gFloorState.specialFloorRequest, 5);
}

TEST_F(ItemUseWindow, ABoobyTrappedPizzaBlowsUpInTheHerosHands) {
  // The hero on (24, 18) at the room's right edge: walls above and below the
  // corridor's mouth beside him.
  Carry(600).special = 2;
  gHeroState.heroHp = 60;
  ASSERT_EQ(gFloorState.tileMap[GridIndex(25, 17)], kTileWall);
  ASSERT_EQ(gFloorState.tileMap[GridIndex(25, 19)], kTileWall);
  int shaken = 0;
  int hpAfter = -1;  // before the world turn's regeneration
  OnFrame([this, &shaken, &hpAfter] {
    if (gEffectState.blastFrame == 0) {
      if (shaken > 0 && hpAfter < 0) hpAfter = gHeroState.heroHp;
      return;
    }
    EXPECT_EQ(Line(0), "ピザが");
    EXPECT_EQ(Line(1), "爆発した！");
    EXPECT_EQ(gRenderState.detonatePose, 1);
    if (gRenderState.shakeLevel == 3) ++shaken;
    if (gEffectState.blastFrame == 2 && gRenderState.shakeLevel == 3) Capture("use_4_blast.png");
  });
  UseFirstItem();
  OnFrame(nullptr);
  for (int i = 0; i < 3; ++i) xvfb::PlayFrame();
  Capture("use_5_after_blast.png");
  EXPECT_TRUE(Captured("use_4_blast.png"));
  EXPECT_EQ(shaken, 3);
  EXPECT_EQ(hpAfter, 30);
  EXPECT_NE(gFloorState.tileMap[GridIndex(25, 17)], kTileWall);
  EXPECT_NE(gFloorState.tileMap[GridIndex(25, 19)], kTileWall);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(26, 17)], kTileWall);
  EXPECT_EQ(gItemState.inventoryCount, 0);
}

}  // namespace
