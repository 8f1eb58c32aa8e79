// The status screen and the records menu's collections in the real window,
// played through the play loop's own steps with key presses sent to the
// window. Read-backs are written to the build tree's test_output/xvfb as
// "status_<n>_<what>.png" (1 page one, 2 page two) and
// "records_<n>_<what>.png":
//  1 menu       the records menu over the system window
//  2 turning    the encyclopedia's turning monster
//  3 attack     its attack demonstration; 4 hit  its hit demonstration
//  5 causes     the causes list; 6 causes_2 its second page
//  7 comics     the comics' first page; 8 comics_20 after turning left
//  9 secret     the Secret Factor's first page; 10 secret_17 its last
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "menus/collections.h"
#include "stage/menus_state.h"
#include "menus/status_screen.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "support/menu_world.h"
#include "support/xvfb_window.h"

namespace {

using menu_test::TextAt;
using xvfb::Step;

class RecordsWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    xvfb::StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    xvfb::PrepareForPlay();
    ResetShellSeams();
    std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
    std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
    xvfb::SetUpLitRoom(2, 3, 4, 14, 14, 40, 24, 18, 18, 2);
    gHeroState.heroHp = gHeroState.heroMaxHp = 40;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 9;
    gFrameState.messageVisible = 0;
  }
  void TearDown() override {
    ResetShellSeams();
    xvfb::StandInWindow::TearDown();
  }
  void Capture(const std::string& name) { xvfb::ExpectWindowShowsCanvas(OutPath(name)); }
};

TEST_F(RecordsWindow, StatusScreenOfAPreparedHero) {
  // Blind but sensing, an ability DISC worn, a resonance, water beside him,
  // and enough else for a second page.
  gHeroState.heroBlind = 1;
  gHeroState.heroBlindSensing = 1;
  gItemState.equippedAbilityKind = 117;
  gItemState.abilityActive[117] = 1;
  gDiscState.resonanceKind = 135;
  gFloorState.tileMap[GridIndex(19, 18)] = kTileWater;
  gFloorState.tileMap[GridIndex(17, 19)] = kTileWater;
  gHeroState.heroHaste = 1;
  gHeroState.heroAttackUp = 1;
  gHeroState.heroDodge = 1;
  gHeroState.heroSeesTraps = 1;
  gHeroState.criticalUp = 1;
  gHeroState.expBoost = 1;
  gHeroState.heroConfused = 1;
  gHeroState.magnetLevel = 1;
  std::vector<Step> steps = {
      {4, {SDL_SCANCODE_A}, nullptr},
      {6, {SDL_SCANCODE_RIGHT}, nullptr},
      {3, {SDL_SCANCODE_Z}, nullptr},
      {6, {}, [&] {
         ASSERT_EQ(gMenuState.conditionListOpen, 1);
         EXPECT_GE(gMenuState.conditionCount, 15);
         // The worn DISC's ability first, then the states.
         EXPECT_EQ(gMenuState.conditionColors[1], kConditionPurple);
         EXPECT_TRUE(TextAt(20, 70, "目が見えないぞ", 0xFF0000, gResourceState.fontP14, 14, 1, false));
         Capture("status_1_page1.png");
       }},
      {2, {SDL_SCANCODE_RIGHT}, nullptr},
      {6, {}, [&] {
         EXPECT_EQ(gMenuState.conditionPage, 2);
         Capture("status_2_page2.png");
       }},
      {3, {SDL_SCANCODE_X}, nullptr},
      {4, {}, [&] { EXPECT_EQ(gMenuState.conditionListOpen, 0); }},
  };
  xvfb::PlaySteps(steps, [] { return gMenuState.conditionListOpen == 0; });
}

TEST_F(RecordsWindow, RecordsMenuAndItsCollections) {
  // Three monsters of the first part, ten causes met, a few comics read and
  // story events seen.
  for (int kind = 1, n = 0; kind <= kLastFilledMonsterKind && n < 3; ++kind) {
    const int number = MonsterKindAt(kind).catalogueNo;
    if (number < 100 || number > 199) continue;
    gHubState.encyclopediaKinds[++gHubState.investigatedCount] = static_cast<int16_t>(kind);
    ++n;
  }
  const int causes[10] = {3, 12, 40, 218, 77, 5, 301, 9, 341, 15};
  for (int i = 0; i < 10; ++i) gMenuState.deathCausesSeen[i + 1] = causes[i];
  gMenuState.deathCausesSeenCount = 10;
  for (int kind : {901, 903, 906, 900, 888}) gMenuState.collected[kind - 888] = 1;
  for (int e : {0, 2, 3, 31, 49}) gHubState.eventFlags[e] = 1;
  auto key = [](int scancode, int wait = 4) { return Step{wait, {scancode}, nullptr}; };
  std::vector<Step> steps = {
      key(SDL_SCANCODE_A), key(SDL_SCANCODE_RIGHT, 6), key(SDL_SCANCODE_DOWN, 3), key(SDL_SCANCODE_Z, 3),
      // The system window: down twice to the records.
      key(SDL_SCANCODE_DOWN, 6), key(SDL_SCANCODE_DOWN, 6), key(SDL_SCANCODE_Z, 6),
      {6, {}, [&] {
         ASSERT_EQ(gMenuState.recordsMenuOpen, 1);
         Capture("records_1_menu.png");
       }},
      // The encyclopedia: down three, open, the first part.
      key(SDL_SCANCODE_DOWN), key(SDL_SCANCODE_DOWN, 6), key(SDL_SCANCODE_DOWN, 6), key(SDL_SCANCODE_Z, 6),
      key(SDL_SCANCODE_Z, 6),
      {40, {}, [&] {
         ASSERT_EQ(gMenuState.recordsScreen, 1);
         EXPECT_GT(gMenuState.encyclopediaTurn, 20);
         Capture("records_2_turning.png");
       }},
      // The two demonstrations run inside the panel's own frames; each ends
      // with the preview back at rest.
      key(SDL_SCANCODE_Z, 2),
      {4, {}, [&] {
         EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].attackAnim, 0);
         EXPECT_EQ(gRenderState.monsterFxFrame, 0);
       }},
      key(SDL_SCANCODE_A, 2),
      {4, {}, [&] {
         EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].pose, 0);
         // Their pictures, held for the read-back: the attack at its fifth
         // frame, then the hit pose.
         MonsterRecord& m = gFloorState.monsters[kPreviewMonsterSlot];
         gMonsterState.drawFigure = MonsterKindAt(m.kind).figureSprite != 0 ? 1 : 0;
         gRenderState.monsterFxFrame = 4;
         m.attackAnim = 1;
       }},
      {1, {}, [&] {
         Capture("records_3_attack.png");
         MonsterRecord& m = gFloorState.monsters[kPreviewMonsterSlot];
         m.attackAnim = 0;
         gMonsterState.drawFigure = 0;
         gRenderState.monsterFxFrame = 0;
         m.pose = 1;
       }},
      {2, {}, [&] {
         Capture("records_4_hit.png");
         gFloorState.monsters[kPreviewMonsterSlot].pose = 0;
       }},
      key(SDL_SCANCODE_X, 2), key(SDL_SCANCODE_X, 6),
      // The causes: up once (the menu stayed on the encyclopedia's row).
      key(SDL_SCANCODE_UP, 6), key(SDL_SCANCODE_Z, 6),
      {6, {}, [&] {
         ASSERT_EQ(gMenuState.recordsScreen, 3);
         EXPECT_TRUE(TextAt(19, 57, "　死因リスト", 0x00FF00, gResourceState.fontP14, 14, 1, false));
         Capture("records_5_causes.png");
       }},
      key(SDL_SCANCODE_RIGHT, 2),
      {6, {}, [&] {
         EXPECT_EQ(gMenuState.deathListPage, 2);
         Capture("records_6_causes_2.png");
       }},
      key(SDL_SCANCODE_X, 2),
      // The comics.
      key(SDL_SCANCODE_UP, 6), key(SDL_SCANCODE_Z, 6),
      {6, {}, [&] {
         ASSERT_EQ(gMenuState.recordsScreen, 5);
         Capture("records_7_comics.png");
       }},
      key(SDL_SCANCODE_LEFT, 2),
      {6, {}, [&] {
         EXPECT_EQ(gMenuState.comicsPage, 20);
         Capture("records_8_comics_20.png");
       }},
      key(SDL_SCANCODE_X, 2),
      // The Secret Factor: up twice (wrapping from the first row).
      key(SDL_SCANCODE_UP, 6), key(SDL_SCANCODE_UP, 6), key(SDL_SCANCODE_Z, 6),
      {6, {}, [&] {
         ASSERT_EQ(gMenuState.recordsScreen, 4);
         Capture("records_9_secret.png");
       }},
  };
  for (int page = 2; page <= 17; ++page) steps.push_back(key(SDL_SCANCODE_RIGHT, 4));
  steps.push_back({6, {}, [&] {
                     EXPECT_EQ(gMenuState.secretListPage, 17);
                     Capture("records_10_secret_17.png");
                   }});
  steps.push_back(key(SDL_SCANCODE_X, 2));
  steps.push_back(key(SDL_SCANCODE_X, 6));
  steps.push_back(key(SDL_SCANCODE_X, 6));
  xvfb::PlaySteps(steps, [] { return gMenuState.systemMenuOpen == 0 && gMenuState.recordsMenuOpen == 0; });
}

}  // namespace
