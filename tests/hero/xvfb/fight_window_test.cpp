// A fight in the real window, played through the play loop's own steps: the
// hero faces a walking corpse and presses the act key turn after turn; the
// corpse strikes back in each world turn until it falls, and the hero gains
// its experience and levels up. Read-backs of the window are written to the
// build tree's test_output/xvfb as "fight_1_hero_blow.png" (the hero's hit report),
// "fight_2_monster_blow.png" (the corpse's blow on the hero),
// "fight_3_kill.png" (the kill lines waiting for the confirm key) and
// "fight_4_level_up.png" (the level-up line after the kill).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "turn/turn_cycle.h"
#include "items/items_state.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/xvfb_window.h"

#include <SDL2/SDL.h>

namespace {

class FightWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePumpHook(hook_);
    hook_ = 0;
    xvfb::StandInWindow::TearDown();
  }

  int hook_ = 0;
};

bool LineIs(int line, const char* text) { return std::strcmp(gFrameState.messageLines[line], text) == 0; }
bool LineHas(int line, const char* text) { return std::strstr(gFrameState.messageLines[line], text) != nullptr; }

TEST_F(FightWindow, HeroKillsAMonsterThatFightsBackAndLevelsUp) {
  xvfb::SetUpLitRoom(2, 3, 4, 14, 14, 26, 24, 18, 18, 6);
  gHeroState.heroHp = gHeroState.heroMaxHp = 60;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 30;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  // The message colours a fresh settings file gives, and a colour of their
  // own for the enemy's lines and the critical ones to tell them apart.
  for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  gRunState.messageColors[2] = GetColor(255, 150, 255);
  gRunState.messageColors[3] = GetColor(255, 0, 0);
  gRunState.messageColors[6] = GetColor(255, 255, 0);

  // The walking corpse (kind 24): 21 HP, attack 7, 52 experience.
  LoadMonsterImages(24);
  gFloorState.monsterCount = 1;
  MonsterRecord& corpse = gFloorState.monsters[1];
  corpse = MonsterRecord{};
  corpse.kind = 24;
  corpse.hp = gCatalogueState.monsterKinds[24].maxHp;
  corpse.flags = gCatalogueState.monsterKinds[24].flags;
  corpse.level = 1;
  corpse.x = 19;
  corpse.y = 18;
  corpse.facing = 4;
  corpse.room = 1;
  corpse.prevRoom = 6;
  corpse.moveMode = 1;
  gFloorState.monsterGrid[GridIndex(19, 18)] = 1;
  KitSeedRand(2024);

  // Every other pump brings a press of the act key: it acts in play and
  // ends each wait for the confirm key. The kill lines are captured while
  // they wait.
  int pumps = 0;
  hook_ = KitAddPumpHook([this, &pumps]() {
    if (++pumps % 2 == 0) xvfb::PressKey(SDL_SCANCODE_Z);  // the act key
    if (gFrameState.waitKeyMark == 1 && !Captured("fight_3_kill.png") && LineHas(3, "をやっつけた")) {
      Capture("fight_3_kill.png");
    }
  });
  xvfb::FocusWindow();

  bool heroHit = false, monsterHit = false;
  int lowestHp = gHeroState.heroHp;
  for (int frame = 0; frame < 3000 && gFloorState.monsters[1].kind != 0; ++frame) {
    ASSERT_EQ(ProcessMessage(), 0);
    ClearDrawScreen();
    ReadFrameInput();
    StepPlayFrame();
    const bool acted = gRunState.turnTaken == 1;
    if (acted && !heroHit && LineHas(0, "ｶﾞﾙﾈｵは") && LineHas(1, "のダメージ！")) {
      heroHit = true;
      Capture("fight_1_hero_blow.png");
    }
    if (acted) RunWorldTurn();
    gRunState.turnTaken = 0;
    if (acted && !monsterHit && LineIs(0, "歩く死体はｶﾞﾙﾈｵに")) {
      monsterHit = true;
      Capture("fight_2_monster_blow.png");
    }
    if (gHeroState.heroHp < lowestHp) lowestHp = gHeroState.heroHp;
    ASSERT_GT(gHeroState.heroHp, 0) << "the hero fell in frame " << frame;
    DrawScene();
    FlipCanvas();
    PaceFrame();
    SetDrawScreen(gResourceState.canvas);
  }
  ASSERT_EQ(gFloorState.monsters[1].kind, 0) << "the corpse still stands";
  Capture("fight_4_level_up.png");

  EXPECT_TRUE(heroHit);
  EXPECT_TRUE(monsterHit);
  EXPECT_LT(lowestHp, 60);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(19, 18)], 0);
  EXPECT_EQ(gHeroState.heroExp, 52);
  EXPECT_EQ(gHeroState.heroLevel, 4);
  EXPECT_GT(gHeroState.heroMaxHp, 60);
  EXPECT_TRUE(Captured("fight_3_kill.png"));
  bool killLine = false, levelLine = false;
  for (int i = 1; i <= kMessageLogEntries; ++i) {
    killLine |= std::strcmp(gFrameState.messageLog[i], "歩く死体をやっつけた") == 0;
    levelLine |= std::strcmp(gFrameState.messageLog[i], "ｶﾞﾙﾈｵはﾚﾍﾞﾙ4に上がった！") == 0;
  }
  EXPECT_TRUE(killLine);
  EXPECT_TRUE(levelLine);
}

}  // namespace
