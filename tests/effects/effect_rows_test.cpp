// Effect rows 1..59 and 107..161 on the coordinate sheets: the cells each row
// draws for chosen values (a table per family), the drawing position rows 1
// and 3 hand to rows 5..7, the facing arrow's readout, the rows that step
// their own triggers or write state while they draw (the fear marks, the
// storm, the slides, the knock flight, the pitfall, the icons), the sounds of
// the boulder and the roller, rows that take a monster slot from a global,
// and the game-over rise with its alpha held to 0..255.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/music.h"
#include "data/sheets.h"
#include "catalogues/monster_kinds.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "effects/effect_rows_last.h"
#include "effects/effects_state.h"
#include "effects/row_callers.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "render/scene_fixture.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// The monster of the tests: slot 1, kind kSheetMonsterKind, on (19, 21),
// drawn at M = (120, 190). The hero stands on (20, 20); the target cell is
// (21, 19), drawn at T = (200, 110); the effect point is (10, 20).
constexpr int kSlot = 1;

class EffectRows : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    Clean();
  }
  void TearDown() override {
    Rest();
    gMonsters[kSlot] = MonsterRecord{};
    FigureTest::TearDown();
  }
  // Every trigger of the effect rows off, the world as above.
  static void Rest() {
    rowwalk::Rest();
    gFxPointX = 10;
    gFxPointY = 20;
    gMonsters[kSlot] = MonsterRecord{};
    gMonsters[kSlot].kind = kSheetMonsterKind;
    gMonsters[kSlot].x = 19;
    gMonsters[kSlot].y = 21;
    gMonsters[kSlot].facing = 2;
    gMonsters[kSlot].level = 1;
    if (gMonsterCount < kSlot) gMonsterCount = kSlot;
  }
  static void Clean() {
    Fresh();
    Rest();
  }
  static Pieces Drawn(const std::function<void()>& arm) {
    Clean();
    arm();
    DrawActionEffects();
    return DrawnPieces();
  }
};

struct Case {
  const char* name;
  std::function<void()> arm;
  Pieces want;
};

void ExpectCases(const std::vector<Case>& cases, const std::function<Pieces(const std::function<void()>&)>& draw) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(draw(c.arm), Sorted(c.want));
  }
}

// ---- Cells by value -------------------------------------------------------------------

TEST_F(EffectRows, FirstRowsDrawTheirCellsForTheirValues) {
  const std::vector<Case> cases = {
      {"1 aura kind 2", [] { gAuraFxStep = 3, gAuraFxKind = 2; }, {P(35, 128, 128, 64, 64, 165, 125)}},
      {"1 aura kind 7", [] { gAuraFxStep = 3, gAuraFxKind = 7; }, {P(35, 128, 448, 64, 64, 148, 138)}},
      {"1 aura kind 0, last value", [] { gAuraFxStep = 20, gAuraFxKind = 0; }, {P(35, 1216, 0, 64, 64, 148, 98)}},
      {"1 aura past its strip", [] { gAuraFxStep = 21, gAuraFxKind = 0; }, {}},
      {"1 aura of a kind off the sheet", [] { gAuraFxStep = 3, gAuraFxKind = 17; }, {}},
      {"3 ability mark", [] { gFxCellStep = 2, gFxMarkVariant = 1, gFxMarkX = 60, gFxMarkY = 70; },
       {P40(34, 680, 320, 60, 70)}},
      {"3 from value 4", [] { gFxCellStep = 9, gFxMarkVariant = 2, gFxMarkX = 60, gFxMarkY = 70; },
       {P40(34, 600, 360, 60, 70)}},
      {"4 heat at 3", [] { gHeatFxStep = 3; }, {P(35, 64, 704, 64, 64, 148, 128)}},
      {"4 heat at 9", [] { gHeatFxStep = 9; }, {P(35, 320, 704, 64, 64, 148, 128)}},
      {"8 guard at 4", [] { gGuardFxStep = 4; }, {P40(11, 1040, 1360, 160, 150), P40(11, 1120, 1360, 160, 110)}},
      {"9 bomb gift", [] { gShrinkFxShown = 1; }, {P40(34, 320, 920, 160, 160)}},
      {"10 bomb at 12", [] { gBombTrapFxStep = 12; }, {P(14, 464, 480, 64, 64, 145, 100)}},
      {"10 bomb at 13, two pixels lower", [] { gBombTrapFxStep = 13; }, {P(14, 464, 480, 64, 64, 145, 102)}},
      {"10 bomb at 14", [] { gBombTrapFxStep = 14; }, {P(14, 464, 480, 64, 64, 145, 100)}},
      {"10 bomb at 23", [] { gBombTrapFxStep = 23; }, {P(14, 144, 544, 64, 64, 145, 100)}},
      {"11 opening", [] { gOpeningFxStep = 1, gOpeningFxX = 30, gOpeningFxY = 40; }, {P40(17, 0, 1120, 30, 40)}},
      {"12 kind 169's launch moved along its facing",
       [] {
         gMonsterShotFxStep = 6, gMonsterShotFxSlot = kSlot;
         gMonsters[kSlot].kind = 169, gMonsters[kSlot].facing = 6;
         gFlightX = 21, gFlightY = 20;
       },
       {P40(34, 120, 480, 215, 150)}},
      {"12 a kind without a launch", [] { gMonsterShotFxStep = 6, gMonsterShotFxSlot = kSlot; }, {}},
      {"13 frogs at 4",
       [] { gFrogFxStep = 4, gFrogFxX = 100, gFrogFxY = 155; },
       {P40(9, 120, 40, 100, 137), P40(9, 120, 40, 108, 157), P40(9, 120, 40, 103, 177), P40(9, 120, 40, 105, 197)}},
      {"15 cloud at 2", [] { gStormCloudFxStep = 2; }, {P(3, 840, 160, 160, 120, 105, 50)}},
      {"15 cloud held", [] { gStormCloudFxStep = 30; }, {P(3, 840, 160, 160, 120, 105, 105)}},
      {"16 rider at 5", [] { gWhisperFxStep = 5; }, {P40(3, 80, 120, 160, 135)}},
      {"17 page laid", [] { gPageFxStep = 11, gPageFxX = 50, gPageFxY = 60; }, {P40(3, 720, 520, 50, 60)}},
      {"17 page at 10", [] { gPageFxStep = 10, gPageFxX = 50, gPageFxY = 60; }, {P40(3, 720, 520, 50, 60)}},
      {"19 turn mark at 5", [] { gTurnMarkFxStep = 5; }, {P40(3, 240, 360, 180, 150)}},
      {"21 bottle known", [] { gThrownHitFxShown = 1, gThrownHitFxX = 70, gThrownHitFxY = 80, gKindKnown[851] = 1; },
       {P40(9, 320, 280, 70, 80)}},
      {"21 bottle unknown", [] { gThrownHitFxShown = 1, gThrownHitFxX = 70, gThrownHitFxY = 80, gKindKnown[851] = 0; },
       {P40(9, 360, 280, 70, 80)}},
      {"22 fuse", [] { gFuseFxShown = 1, gFuseFxCol = 22, gFuseFxRow = 21; }, {P40(11, 1160, 600, 225, 180)}},
      {"23 thief's mark flying off", [] { gStealFxStep = 16, gThiefSlot = kSlot; }, {P40(11, 1120, 640, 120, 110)}},
      {"24 mark rising", [] { gPickUpFxStep = 16, gPickUpFxRise = 1, gFxCellX = 22, gFxCellY = 22; },
       {P40(3, 40, 1040, 240, 150)}},
      {"24 mark staying", [] { gPickUpFxStep = 16, gPickUpFxRise = 0, gFxCellX = 22, gFxCellY = 22; },
       {P40(3, 40, 1040, 240, 230)}},
      {"25 monster rising", [] { gMonsterWarpFxStep = 6, gWarpMonsterSlot = kSlot; },
       {P40(kSpriteASlot + kSheetMonsterKind, 40, 0, 120, 110)}},
      {"25 past its table", [] { gMonsterWarpFxStep = 11, gWarpMonsterSlot = kSlot; }, {}},
      {"27 hub at 5", [] { gReturnHubFxStep = 5; }, {P40(18, 1440, 1160, 240, 200)}},
      {"27 hub at 17", [] { gReturnHubFxStep = 17; }, {P(18, 0, 960, 80, 80, 220, 170)}},
      {"28 fall at 12", [] { gHubFallFxStep = 12; }, {P40(3, 360, 1080, 240, 187)}},
      {"28 fall at 16", [] { gHubFallFxStep = 16; }, {P40(3, 360, 1080, 235, 180)}},
      {"28 fall at 29", [] { gHubFallFxStep = 29; }, {P40(3, 360, 1080, 170, 143)}},
      {"28 landed", [] { gHubFallFxStep = 36; }, {P40(3, 400, 1080, 160, 160)}},
      {"30 dark space, even", [] { gVanishFxStep = 2, gHitFxX = 3, gHitFxY = 5; }, {P40(11, 960, 240, 125, 190)}},
      {"30 dark space, odd", [] { gVanishFxStep = 3, gHitFxX = 3, gHitFxY = 5; }, {P40(11, 960, 240, 120, 190)}},
      {"31 dark space at a point", [] { gMonsterVanishFxStep = 2, gHitFxX = 100, gHitFxY = 200; },
       {P40(11, 960, 240, 105, 160)}},
      {"36 kind 121 at 3", [] { gBossFormFxStep = 3, gBossFxX = 50, gBossFxY = 60; },
       {P40(kSpriteBSlot + 121, 1000, 0, 50, 60)}},
      {"36 at 15: nothing", [] { gBossFormFxStep = 15, gBossFxX = 50, gBossFxY = 60; }, {}},
      {"36 kind 156 at 22", [] { gBossFormFxStep = 22, gBossFxX = 50, gBossFxY = 60; },
       {P40(kSpriteBSlot + 156, 960, 0, 50, 60)}},
      {"37 drip", [] { gDripFxStep = 1; }, {P40(9, 200, 120, 165, 140)}},
      {"38 bind, odd", [] { gHeatShakeFxStep = 3; }, {P40(3, 720, 120, 160, 150)}},
      {"39 vines, even", [] { gEntangleFxStep = 4; }, {P40(3, 120, 120, 162, 150)}},
      {"41 blow at 5", [] { gMeleeHitFxStep = 5; }, {P40(3, 520, 120, 160, 150)}},
      {"41 blow at 9", [] { gMeleeHitFxStep = 9; }, {P40(3, 680, 120, 160, 150)}},
      {"42 doll at 10", [] { gMonsterChangeFxStep = 10, gTurnLoopMonster = kSlot; },
       {P40(kSpriteBSlot + 49, 960, 0, 120, 190)}},
      {"42 doll at 20", [] { gMonsterChangeFxStep = 20, gTurnLoopMonster = kSlot; },
       {P40(kSpriteBSlot + 49, 1080, 0, 120, 190)}},
      {"44 pepper at 4", [] { gPepperFxStep = 4, gTargetMonster = kSlot; }, {P40(kSpriteBSlot + 44, 1240, 0, 120, 190)}},
      {"44 pepper at 5", [] { gPepperFxStep = 5, gTargetMonster = kSlot; }, {P40(kSpriteBSlot + 44, 1160, 0, 120, 190)}},
      {"45 blast at 5", [] { gBlastFrame = 5, gBlastX = 21, gBlastY = 21; }, {P(35, 256, 384, 128, 128, 157, 130)}},
      {"47 ageing glow held", [] { gAgingFxStep = 21, gFxMonsterSlot = kSlot; }, {P40(11, 80, 1240, 120, 200)}},
      {"47 ageing at 1", [] { gAgingFxStep = 1, gFxMonsterSlot = kSlot; }, {}},
      {"50 wave at 2", [] { gKnockBackFxStep = 2; }, {P40(3, 1080, 1080, 190, 90)}},
      {"55 blade flying in", [] { gMagnetFxStepA = 2; }, {P40(14, 120, 360, 160, 240)}},
      {"55 blade bouncing", [] { gMagnetFxStepA = 7; }, {P40(14, 120, 360, 160, 165)}},
      {"55 gone at 20", [] { gMagnetFxStepA = 20; }, {}},
      {"56 side 1 at 4", [] { gMagnetFxStepB = 4, gMagnetFxSide = 1, gMagnetFxPicture = 2; },
       {P40(14, 200, 360, 150, 150)}},
      {"56 side 2 at 5", [] { gMagnetFxStepB = 5, gMagnetFxSide = 2, gMagnetFxPicture = 5; },
       {P40(14, 320, 160, 175, 150)}},
      {"56 side 0 at 7", [] { gMagnetFxStepB = 7, gMagnetFxSide = 0, gMagnetFxPicture = 3; },
       {P40(14, 200, 320, 160, 165)}},
      {"57 car at 3", [] { gMagnetFxStepC = 3; }, {P(14, 320, 80, 80, 80, 140, 80)}},
      {"58 pincer at 2", [] { gMagnetFxStepD = 2; }, {P(14, 440, 0, 80, 80, 50, 130), P(14, 520, 0, 80, 80, 240, 130)}},
      {"58 gone at 30", [] { gMagnetFxStepD = 30; }, {}},
      {"59 mask at 3", [] { gMaskFxStep = 3, gMaskFxAlt = 0; }, {P40(3, 120, 1120, 160, 150)}},
      {"59 other mask at 37", [] { gMaskFxStep = 37, gMaskFxAlt = 1; }, {P40(3, 160, 1040, 160, 150)}},
      {"59 mask at 47", [] { gMaskFxStep = 47, gMaskFxAlt = 0; }, {P40(3, 320, 1160, 160, 150)}},
      {"59 done at 50", [] { gMaskFxStep = 50; }, {}},
  };
  ExpectCases(cases, Drawn);
}

TEST_F(EffectRows, LastRowsDrawTheirCellsForTheirValues) {
  const std::vector<Case> cases = {
      {"111 line taking an item, first value",
       [] { gFishTrapFxMode = 1, gFlyOffVariant = 0, gFishTrapSlot = 0; }, {P(14, 400, 0, 40, 200, 160, 0)}},
      {"111 line taking the hero", [] { gFishTrapFxMode = 1, gFlyOffVariant = 1; }, {P(14, 400, 0, 40, 200, 170, 0)}},
      {"112 self-shot at 20: its cycle only", [] { gSelfShotTurns = 3, gSelfShotFxStep = 20; },
       {P40(14, 520, 200, 160, 160)}},
      {"112 self-shot at 0: nothing", [] { gSelfShotTurns = 3, gSelfShotFxStep = 0; }, {}},
      {"113 rope at 6 with the hero at 140", [] { gFlyOffStep = 6, gHeroLiftPx = 140; },
       {P40(14, 40, 480, 160, 0), P40(14, 40, 480, 160, 40), P40(14, 40, 480, 160, 80), P40(14, 0, 480, 160, 140)}},
      {"113 rope gone at 12", [] { gFlyOffStep = 12, gHeroLiftPx = 200; }, {}},
      {"114 flattening at 13, one pixel up in the cell", [] { gKnockBackFxShown = 13; },
       {P40(14, 280, 639, 200, 110)}},
      {"115 hit from below at 4", [] { gHoleFxStep = 4; }, {P40(14, 119, 80, 200, 110)}},
      {"115 at 5", [] { gHoleFxStep = 5; }, {P40(14, 120, 80, 200, 110)}},
      {"116 sand figure at 8", [] { gSandFigureFxStep = 8; }, {P40(14, 480, 160, 200, 110)}},
      {"117 boulder at 2", [] { gBoulderFxStep = 2; }, {P(14, 200, 0, 80, 80, 140, 70)}},
      {"117 boulder at 5", [] { gBoulderFxStep = 5; }, {P(14, 200, 0, 80, 80, 140, 125)}},
      {"117 boulder at 9", [] { gBoulderFxStep = 9; }, {P(14, 280, 0, 80, 80, 140, 130)}},
      {"117 at 11: nothing", [] { gBoulderFxStep = 11; }, {}},
      {"118 roller at 2", [] { gRollerFxStep = 2; }, {P(14, 240, 240, 160, 160, 100, 30)}},
      {"118 roller at 6", [] { gRollerFxStep = 6; }, {P(14, 240, 240, 160, 160, 100, 75)}},
      {"118 at 11: nothing", [] { gRollerFxStep = 11; }, {}},
      {"119 sweep out at 3", [] { gBlindFxStep = 3; }, {P(14, 80, 240, 80, 40, 160, 150)}},
      {"119 sweep back at 9", [] { gBlindFxStep = 9; }, {P(14, 160, 240, 80, 40, 160, 170)}},
      {"119 at 6: nothing", [] { gBlindFxStep = 6; }, {}},
      {"120 landmine at 3", [] { gLandmineFxStep = 3; }, {P40(14, 120, 320, 160, 150)}},
      {"121 glass at 3", [] { gGlassFxStep = 3; }, {P40(14, 359, 400, 160, 160)}},
      {"122 thorn at 2", [] { gThornFxStep = 2; }, {P40(14, 200, 80, 160, 240)}},
      {"122 thorn at 5", [] { gThornFxStep = 5; }, {P40(14, 200, 80, 160, 165)}},
      {"123 weakening at 6", [] { gWeakenDiscFxStep = 6; }, {P40(34, 400, 1200, 160, 160)}},
      {"124 book at 10", [] { gBookEffectStep = 10; }, {P(14, 160, 120, 80, 80, 140, 120)}},
      {"124 at 19: nothing", [] { gBookEffectStep = 19; }, {}},
      {"124 page at 21", [] { gBookEffectStep = 21; }, {P40(14, 160, 280, 160, 117)}},
      {"125 pit at 6", [] { gPitfallFxStep = 6; }, {P40(14, 320, 200, 160, 160)}},
      {"125 at 14: nothing", [] { gPitfallFxStep = 14; }, {}},
      {"125 pit at 16", [] { gPitfallFxStep = 16; }, {P40(14, 400, 200, 160, 160)}},
      {"126 flying over at 5", [] { gPitfallDropFxStep = 5; }, {P(kSpriteASlot + 3, 40, 1, 40, 30, 160, 130)}},
      {"127 fire blast at 5", [] { gFireBlastFxStep = 5; }, {P40(34, 0, 440, 160, 130)}},
      {"128 fire hole at 2", [] { gFireHoleFxStep = 2; }, {P(14, 480, 280, 40, 80, 200, 70)}},
      {"129 at 3", [] { gFireBlastFxStepB = 3; }, {P40(14, 520, 360, 200, 120)}},
      {"130 at 1", [] { gFireBlastFxStepC = 1; }, {P(3, 1040, 880, 120, 160, 120, 0)}},
      {"130 at 8", [] { gFireBlastFxStepC = 8; }, {P(3, 1400, 880, 120, 160, 120, 0)}},
      {"131 at 10", [] { gFireBlastFxStepD = 10, gPlaceX = 22, gPlaceY = 18; }, {P40(34, 320, 440, 240, 80)}},
      {"132 summoning at 8", [] { gSummonFxStep = 8; }, {P40(3, 800, 520, 200, 100)}},
      {"132 summoning at 13", [] { gSummonFxStep = 13; }, {P40(3, 760, 520, 200, 100)}},
      {"133 reflection at 5", [] { gReflectFxStep = 5; }, {P40(3, 600, 200, 200, 110)}},
      {"134 barrier at 10", [] { gBarrierFxStep = 10, gBarrierFxX = 100, gBarrierFxY = 50; },
       {P40(34, 400, 400, 100, 170)}},
      {"135 iron ball at 10", [] { gIronBallFxStep = 10, gBarrierFxX = 100, gBarrierFxY = 50; },
       {P40(34, 400, 1200, 100, 170)}},
      {"136 heal at 3", [] { gHealFxStep = 3, gHealFxX = 60, gHealFxY = 70; }, {P40(3, 880, 600, 60, 60)}},
      {"136 heal at 15", [] { gHealFxStep = 15, gHealFxX = 60, gHealFxY = 70; }, {P40(3, 1120, 600, 60, 60)}},
      {"137 rising once from the caster's cell",
       [] { gPullFxStep = 2, gPullFxCol = 19, gPullFxRow = 22, gPullCount = 3; }, {P40(3, 1000, 320, 120, 200)}},
      {"138 falling on each listed cell",
       [] {
         gPullFxShown = 8, gPullCount = 2;
         gPullCells[1] = {9, 22, 21};
         gPullCells[2] = {9, 18, 19};
       },
       {P40(3, 1000, 320, 240, 160), P40(3, 1000, 320, 80, 80)}},
      {"141 blast at 4", [] { gShotBlastFxStep = 4, gBlastX = 21, gBlastY = 21; }, {P(3, 80, 160, 80, 80, 180, 170)}},
      {"142 ride at 4", [] { gRideFxStep = 4, gHeroLiftPx = 30; }, {P(11, 1000, 1600, 120, 80, 120, 50)}},
      {"143 sand blind", [] { gSandBlindFxStep = 1, gHeroLiftPx = 40; },
       {P(3, 40, 20, 40, 20, 160, 60), P(11, 1000, 1440, 120, 40, 120, 20)}},
      {"144 hero lifted", [] { gHeroRiseShown = 1, gHeroLiftPx = 40; }, {P40(3, 40, 0, 160, 40)}},
      {"145 bounce at 6", [] { gBounceFxStep = 6; }, {P40(3, 1000, 0, 160, 0)}},
      {"146 stomach at 3", [] { gStomachFxStep = 3; }, {P40(14, 160, 280, 180, 125)}},
      {"147 knocked facing 9", [] { gKnockHeroFxStep = 1, gHeroFacing = 9; }, {P40(3, 1240, 0, 140, 170)}},
      {"147 knocked facing 4", [] { gKnockHeroFxStep = 1, gHeroFacing = 4; }, {P40(3, 1000, 0, 180, 150)}},
      {"148 lines at 3", [] { gHitLinesFxStep = 3; }, {P40(14, 120, 160, 157, 160)}},
      {"148 at 20: nothing", [] { gHitLinesFxStep = 20; }, {}},
      {"149 mirror at 36", [] { gMirrorFxStep = 36, gTargetMonster = kSlot; }, {P40(3, 720, 360, 120, 190)}},
      {"149 at 50: nothing", [] { gMirrorFxStep = 50, gTargetMonster = kSlot; }, {}},
      {"150 mirror trap at 15", [] { gMirrorTrapFxStep = 15, gTurnLoopMonster = kSlot; },
       {P40(3, 760, 360, 120, 190)}},
      {"150 at 45", [] { gMirrorTrapFxStep = 45, gTurnLoopMonster = kSlot; }, {P40(3, 840, 360, 120, 190)}},
      {"151 granter walking", [] { gWishFxStep = 1, gTileAnimTick = 7; }, {P40(kSpriteASlot + 28, 80, 0, 160, 100)}},
      {"151 bowing at 6", [] { gWishFxStep = 6; }, {P40(kSpriteBSlot + 28, 80, 1120, 160, 135)}},
      {"151 bowing at 7", [] { gWishFxStep = 7; }, {P40(kSpriteBSlot + 28, 80, 1120, 160, 130)}},
      {"155 arrow at 3", [] { gArrowFxStep = 3; }, {P40(3, 600, 80, 180, 125)}},
      {"155 at 8: nothing", [] { gArrowFxStep = 8; }, {}},
      {"157 spirit at 4", [] { gLowerSpiritFxStep = 4; }, {P40(14, 120, 0, 160, 160)}},
      {"158 fixing at 2", [] { gFixInPlaceFxStep = 2; }, {P40(11, 40, 1200, 170, 150)}},
      {"158 at 15: nothing", [] { gFixInPlaceFxStep = 15; }, {}},
      {"159 on the star sheet", [] { gCancelDeathFxStep = 1, gStarEffect = 1; }, {P40(1, 0, 1480, 170, 150)}},
      {"160 at 3", [] { gResolveFxStep = 3; }, {P40(11, 80, 440, 170, 150)}},
  };
  ExpectCases(cases, Drawn);
}

TEST_F(EffectRows, FadingRowsDrawAtTheirAlphas) {
  struct AlphaCase {
    const char* name;
    std::function<void()> arm;
    Piece piece;
    int alpha;
  };
  const std::vector<AlphaCase> cases = {
      {"2 shot's state", [] { gFxCellSheet = 1; }, P40(14, 40, 280, 160, 150), 180},
      {"6 ability mark at 8", [] { gAbilityMarkFxStep = 8, gAbilityMarkFxKind = 2; }, P40(3, 720, 200, 10, 20), 150},
      {"7 sleep at 14", [] { gSleepFxStep = 14; }, P40(11, 960, 280, 10, 20), 100},
      {"12 launch at 3",
       [] {
         gMonsterShotFxStep = 3, gMonsterShotFxSlot = kSlot, gMonsters[kSlot].kind = 121, gFlightX = 21, gFlightY = 20;
       },
       P40(34, 0, 400, 200, 150), 100},
      {"16 rider at 2", [] { gWhisperFxStep = 2; }, P40(3, 80, 120, 160, 150), 100},
      {"29 light column at 6", [] { gUncurseFxStep = 6; }, P(8, 160, 525, 40, 240, 160, 0), 150},
      {"32 frost on the hero", [] { gFreezeFxStep = 3; }, P40(3, 680, 520, 160, 150), 150},
      {"33 frost on a cell", [] { gMonsterFreezeFxStep = 4, gFreezeFxCol = 21, gFreezeFxRow = 20; },
       P40(3, 640, 520, 200, 150), 150},
      {"45 blast's last value", [] { gBlastFrame = 20, gBlastX = 21, gBlastY = 21; },
       P(35, 1152, 384, 128, 128, 157, 130), 100},
      {"46 glow at 19", [] { gOpeningGlowFxStep = 19; }, P40(3, 960, 0, 20, 210), 10},
      {"48 gas at 5", [] { gAgingGasFxStep = 5; }, P40(11, 80, 1240, 160, 160), 80},
      {"48 gas at 23, on the star sheet", [] { gAgingGasFxStep = 23, gStarEffect = 1; }, P40(1, 80, 1240, 160, 160),
       200},
      {"49 band at 3", [] { gGravityFxStep = 3; }, P(3, 1160, 480, 280, 80, 40, 150), 120},
      {"114 flattening at 17", [] { gKnockBackFxShown = 17; }, P40(14, 280, 640, 200, 110), 100},
      {"121 glass at 12", [] { gGlassFxStep = 12; }, P40(14, 360, 400, 160, 160), 150},
      {"121 glass held at 50", [] { gGlassFxStep = 30; }, P40(14, 360, 400, 160, 160), 50},
      {"124 book at 2", [] { gBookEffectStep = 2; }, P(14, 160, 120, 80, 80, 140, 120), 50},
      {"126 flying over at 23", [] { gPitfallDropFxStep = 23; }, P(kSpriteASlot + 3, 40, 1, 40, 30, 160, 130), 100},
      {"127 fire blast at 2", [] { gFireBlastFxStep = 2; }, P40(34, 0, 440, 160, 130), 100},
      {"128 fire hole at 7", [] { gFireHoleFxStep = 7; }, P(14, 560, 280, 40, 80, 200, 70), 100},
      {"140 gaze at 6", [] { gGazeFxStep = 6; }, P(3, 1200, 280, 80, 80, 140, 110), 130},
      {"140 gaze at 10", [] { gGazeFxStep = 10; }, P(3, 1200, 280, 80, 80, 140, 110), 20},
      {"148 lines at 21", [] { gHitLinesFxStep = 21; }, P40(14, 120, 160, 159, 160), 100},
      {"152 smoke at 3", [] { gBurnFoodFxStep = 3; }, P40(3, 800, 280, 160, 150), 150},
      {"153 spark", [] { gSparkFxStep = 5, gSparkFxX = 40, gSparkFxY = 50; }, P40(3, 840, 280, 40, 50), 150},
      {"156 lullaby at 5", [] { gLullabyFxStep = 5; }, P40(11, 200, 280, 160, 150), 80},
      {"156 lullaby on the ring at 12", [] { gLullabyFxStep = 12; }, P40(11, 200, 280, 140, 190), 255},
      {"156 lullaby at 26", [] { gLullabyFxStep = 26; }, P40(11, 200, 280, 160, 150), 230},
      {"158 fixing at 18", [] { gFixInPlaceFxStep = 18; }, P40(11, 80, 1200, 170, 150), 50},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    c.arm();
    DrawActionEffects();
    EXPECT_TRUE(ShowsAt(c.piece, c.alpha));
    EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
  }
  // Row 154 puts its smoke on three points.
  Clean();
  gBookReadFxStep = 5;
  gSparkFxX = 0, gSparkFxY = 0, gSummonFxX2 = 100, gSummonFxY2 = 0, gSummonFxX3 = 200, gSummonFxY3 = 0;
  DrawActionEffects();
  for (int x : {0, 100, 200}) EXPECT_TRUE(ShowsAt(P40(3, 840, 280, x, 0), 150)) << x;
  // Row 42 cross-fades its two cells over v 15..19: at 16 the first at 180
  // under the second at 100.
  Clean();
  gMonsterChangeFxStep = 16;
  gTurnLoopMonster = kSlot;
  DrawActionEffects();
  const int b49 = kSpriteBSlot + 49;
  bool crossFaded = true;
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 40; ++i)
      crossFaded &= scenetest::CanvasPx(120 + i, 190 + j) ==
                    scenetest::Blend(Colour(b49, 1080 + i, j), scenetest::Blend(Colour(b49, 960 + i, j), 0, 180), 100);
  EXPECT_TRUE(crossFaded);
}

// ---- The drawing position -----------------------------------------------------------

TEST_F(EffectRows, AuraAndAbilityMarkHandTheirPointToTheMarksAfterThem) {
  const std::vector<Case> cases = {
      {"warp mark at the effect point", [] { gWarpFxStep = 1; }, {P40(3, 80, 360, 10, 20)}},
      {"at the aura's point: kind 0 at 3", [] { gWarpFxStep = 1, gAuraFxStep = 21, gAuraFxKind = 0; },
       {P40(3, 80, 360, 148, 98)}},
      {"the aura past its strip still moves it", [] { gSleepFxStep = 5, gAuraFxStep = 21, gAuraFxKind = 2; },
       {P40(11, 960, 280, 165, 125)}},
      {"the ability mark's point over the aura's",
       [] {
         gAbilityMarkFxStep = 2, gAbilityMarkFxKind = 1, gAuraFxStep = 21, gAuraFxKind = 0;
         gFxCellStep = 4, gFxMarkVariant = 5, gFxMarkX = 60, gFxMarkY = 70;
       },
       {P40(3, 680, 200, 60, 70)}},
  };
  ExpectCases(cases, Drawn);
  // The aura drawn at 3 under the warp mark of the same frame.
  Clean();
  gAuraFxStep = 3;
  gAuraFxKind = 0;
  gWarpFxStep = 1;
  DrawActionEffects();
  EXPECT_TRUE(ShowsAt(P40(3, 80, 360, 148, 98), 255));
  EXPECT_EQ(DrawnPieces().size(), 2u);
}

// ---- The facing arrow and the HP readout ---------------------------------------------------

class FacingReadout : public EffectRows {
 protected:
  void SetUp() override {
    EffectRows::SetUp();
    savedFont_ = gFontUi12;
    savedGreen_ = gColorGreen;
    savedKind_ = gMonsterKinds[kSheetMonsterKind];
    gFontUi12 = CreateFontToHandle("test", 12, 1, DX_FONTTYPE_NORMAL);
    gColorGreen = GetColor(0, 255, 0);
  }
  void TearDown() override {
    DeleteFontToHandle(gFontUi12);
    gFontUi12 = savedFont_;
    gColorGreen = savedGreen_;
    gMonsterKinds[kSheetMonsterKind] = savedKind_;
    gAbilityActive[316] = 0;
    EffectRows::TearDown();
  }
  // The canvas after the row, and after drawing the arrow and `texts` (each
  // at its x offset from the arrow's point) by hand.
  static std::vector<uint32_t> Canvas() {
    std::vector<uint32_t> px;
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x) px.push_back(scenetest::CanvasPx(x, y));
    return px;
  }
  static std::vector<uint32_t> Expected(const Piece& arrow, std::vector<std::pair<int, std::string>> texts) {
    Fresh();
    DrawRectGraph(arrow.dx, arrow.dy, arrow.sx, arrow.sy, 40, 40, gImages[arrow.slot], 1, 0);
    for (const auto& [dx, text] : texts) DrawStringToHandle(arrow.dx + dx, arrow.dy, text.c_str(), gColorGreen, gFontUi12);
    return Canvas();
  }

  int savedFont_ = 0;
  int32_t savedGreen_ = 0;
  MonsterKindRecord savedKind_{};
};

TEST_F(FacingReadout, TheArrowShowsTheFacedMonstersHitPointsInPercent) {
  struct ReadoutCase {
    const char* name;
    int facing, kind, maxHp, hp, level, exp, blind;
    Piece arrow;
    std::vector<std::pair<int, std::string>> texts;
  };
  const std::vector<ReadoutCase> cases = {
      {"level 1: 37 of 100", 8, kSheetMonsterKind, 100, 37, 1, 0, 0, P40(3, 280, 360, 160, 110), {{0, "37 %"}}},
      {"level 5: 75 of 150", 3, kSheetMonsterKind, 100, 75, 5, 0, 0, P40(3, 520, 360, 200, 190), {{0, "50 %"}}},
      {"a blind hero gets the arrow only", 4, kSheetMonsterKind, 100, 37, 1, 0, 1, P40(3, 320, 360, 120, 150), {}},
      {"no hit points: no percentage", 6, kSheetMonsterKind, 0, 5, 1, 0, 0, P40(3, 400, 360, 200, 150), {}},
      {"a kind that shows its experience", 1, 36, 60, 30, 1, 77, 0, P40(3, 440, 360, 120, 190),
       {{30, "EXP : 77"}, {0, "50 %"}}},
  };
  for (const ReadoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MonsterKindRecord kept = gMonsterKinds[c.kind];
    Clean();
    gMonsterKinds[c.kind].maxHp = c.maxHp;
    gMonsters[kSlot].kind = static_cast<int16_t>(c.kind);
    gMonsters[kSlot].hp = c.hp;
    gMonsters[kSlot].level = c.level;
    gMonsters[kSlot].exp = c.exp;
    gHeroFacing = static_cast<uint8_t>(c.facing);
    gHeroBlind = static_cast<uint8_t>(c.blind);
    gAbilityActive[316] = 1;
    gHpReadoutSlot = kSlot;
    gFacingArrowShown = 1;
    DrawActionEffects();
    const std::vector<uint32_t> drawn = Canvas();
    EXPECT_TRUE(drawn == Expected(c.arrow, c.texts));
    gMonsterKinds[c.kind] = kept;
  }
  // Without the ability the arrow comes alone; past value 1 nothing.
  Clean();
  gAbilityActive[316] = 0;
  gHpReadoutSlot = kSlot;
  gFacingArrowShown = 1;
  gHeroFacing = 2;
  DrawActionEffects();
  EXPECT_EQ(DrawnPieces(), (Pieces{P40(3, 360, 360, 160, 190)}));
  EXPECT_EQ(Drawn([] { gFacingArrowShown = 2; }), Pieces{});
}

// ---- Rows that write while they draw ---------------------------------------------------

TEST_F(EffectRows, AFearMarkLeftAtOneDrawsTwoFramesAndStops) {
  struct FearCase {
    uint8_t* trigger;
    Piece first, second, last;
  };
  // Round (100, 100): the marks of kind 168's second sprite.
  const int b = kSpriteBSlot + 168;
  const std::vector<FearCase> cases = {
      {&gFearFxStepA, P40(b, 1080, 0, 60, 50), P40(b, 1120, 0, 130, 130), P40(b, 1160, 0, 60, 50)},
      {&gFearFxStepB, P40(b, 1080, 0, 50, 140), P40(b, 1120, 0, 160, 80), P40(b, 1160, 0, 50, 140)},
      {&gFearFxStepC, P40(b, 1080, 0, 40, 60), P40(b, 1120, 0, 130, 150), P40(b, 1160, 0, 40, 60)},
      {&gFearFxStepD, P40(b, 1080, 0, 150, 70), P40(b, 1120, 0, 60, 130), P40(b, 1160, 0, 150, 70)},
  };
  for (const FearCase& c : cases) {
    SCOPED_TRACE(c.first.dx);
    Clean();
    gFearFxX = 100;
    gFearFxY = 100;
    *c.trigger = 1;
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), Sorted({c.first, c.second}));
    EXPECT_EQ(*c.trigger, 3);
    Fresh();
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), (Pieces{c.last}));
    EXPECT_EQ(*c.trigger, 0);
    Fresh();
    DrawActionEffects();
    EXPECT_EQ(CountLit(), 0);
  }
  // Set to 2 it draws its second pair once.
  Clean();
  gFearFxX = 100;
  gFearFxY = 100;
  gFearFxStepA = 2;
  DrawActionEffects();
  EXPECT_EQ(DrawnPieces(), Sorted({P40(b, 1120, 0, 60, 50), P40(b, 1160, 0, 130, 130)}));
  EXPECT_EQ(gFearFxStepA, 0);
}

TEST_F(EffectRows, TheStormDrawsEachParticleAndMovesIt) {
  Clean();
  std::memset(gStormParticles, 0, sizeof gStormParticles);
  gStormParticles[0] = {0, 100, 50, 3, 4, 6};
  gStormParticles[1] = {1, 200, 60, 2, -3, 2};
  gStormParticles[2] = {2, 30, 200, 1, 10, -5};
  gStormParticles[3] = {5, 250, 250, 0, 1, 1};  // no such kind: moved, not drawn
  for (int i = 4; i < kStormParticlesShown; ++i) gStormParticles[i] = {0, -100, -100, 0, 0, 0};
  gStormFxOn = 1;
  DrawActionEffects();
  EXPECT_EQ(DrawnPieces(),
            Sorted({P(3, 580, 160, 20, 20, 100, 50), P(3, 600, 180, 20, 20, 200, 60), P40(3, 680, 160, 30, 200)}));
  const StormParticle moved[4] = {{0, 96, 56, 0, 4, 6}, {1, 203, 62, 3, -3, 2}, {2, 20, 195, 2, 10, -5},
                                  {5, 249, 251, 1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gStormParticles[i].x, moved[i].x);
    EXPECT_EQ(gStormParticles[i].y, moved[i].y);
    EXPECT_EQ(gStormParticles[i].phase, moved[i].phase);
  }
}

TEST_F(EffectRows, SlidingFiguresMoveByTheirSpeedEachFrame) {
  struct SlideCase {
    const char* name;
    uint8_t* trigger;
    int kind, dir, left;
    int offX, offY;  // after one frame
  };
  const std::vector<SlideCase> cases = {
      {"split copy to the right", &gSplitFxStep, 13, 6, 1000, 5, 0},
      {"split copy down-left", &gSplitFxStep, 13, 1, 1240, -5, 5},
      {"spawned beside, up", &gSpawnSlideFxStep, kSheetMonsterKind, 8, 960, 0, -5},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gSlideFxKind = kSheetMonsterKind;
    gSlideFxDir = static_cast<uint8_t>(c.dir);
    gSlideFxSpeed = 5;
    gSlideFxCol = 3;
    gSlideFxRow = 4;
    gSlideFxOffsetX = gSlideFxOffsetY = 0;
    *c.trigger = 1;
    DrawActionEffects();
    EXPECT_EQ(gSlideFxOffsetX, c.offX);
    EXPECT_EQ(gSlideFxOffsetY, c.offY);
    EXPECT_EQ(DrawnPieces(), (Pieces{P40(kSpriteASlot + c.kind, c.left, 0, 120 + c.offX, 150 + c.offY)}));
    Fresh();
    DrawActionEffects();
    EXPECT_EQ(gSlideFxOffsetX, 2 * c.offX);
    EXPECT_EQ(gSlideFxOffsetY, 2 * c.offY);
  }
  gSplitFxStep = 0;
  gSpawnSlideFxStep = 0;
  gSlideFxOffsetX = gSlideFxOffsetY = 0;
}

TEST_F(EffectRows, TheKnockFlightNotesTheKnockedKindAndComesDownBehind) {
  struct KnockCase {
    int facing, dx, dy, left;
  };
  const std::vector<KnockCase> cases = {{4, 20, 0, 1080}, {8, 0, 20, 960}, {3, -20, -20, 1160}, {9, -20, 20, 1120}};
  for (const KnockCase& c : cases) {
    SCOPED_TRACE(c.facing);
    Clean();
    gKnockedKind = 0;
    gCatchRecord = kSlot;
    gFlightX = 21;
    gFlightY = 20;
    gHeroFacing = static_cast<uint8_t>(c.facing);
    gKnockFlightFxShown = 1;
    DrawActionEffects();
    EXPECT_EQ(gKnockedKind, kSheetMonsterKind);
    EXPECT_EQ(DrawnPieces(), (Pieces{P40(kSpriteASlot + kSheetMonsterKind, c.left, 0, 200 + c.dx, 150 + c.dy)}));
  }
}

TEST_F(EffectRows, ThePitfallHidesTheHeroFromItsFifteenthValue) {
  for (int v = 1; v <= 18; ++v) {
    SCOPED_TRACE(v);
    Clean();
    gHeroHidden = 0;
    gPitfallFxStep = static_cast<uint8_t>(v);
    DrawActionEffects();
    EXPECT_EQ(gHeroHidden, v == 15 || v == 16 ? 1 : 0);
  }
  gHeroHidden = 0;
}

TEST_F(EffectRows, IconRowsStoreTheirItemAsTheSelectedOne) {
  struct IconCase {
    const char* name;
    std::function<void()> arm;
    int kind, star;
  };
  const std::vector<IconCase> cases = {
      {"23 stolen item", [] { gStealFxStep = 3, gThiefSlot = kSlot, gStolenItemKind = 600, gCatchStar = 2; }, 600, 2},
      {"24 picked-up item", [] { gPickUpFxStep = 3, gStolenItemKind = 601, gCatchStar = 1; }, 601, 1},
      {"26 smashed item", [] { gSmashFxStep = 2, gSmashItemKind = 805, gCatchStar = 3; }, 805, 3},
      {"111 fished bag item",
       [] {
         gFishTrapFxMode = 2, gFlyOffVariant = 0, gFishTrapSlot = 4;
         gInventory[4].kind = 130, gInventory[4].star = 1;
       },
       130, 1},
      // The food's kind only: the star mark keeps its value.
      {"139 eaten food", [] { gEatFxStep = 1, gEatFxFoodKind = 620; }, 620, 7},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gSelItemKind = 0;
    gSelItemStar = 7;
    c.arm();
    DrawActionEffects();
    EXPECT_EQ(gSelItemKind, c.kind);
    EXPECT_EQ(gSelItemStar, c.star);
  }
  gInventory[4] = ItemRecord{};
  gSelItemKind = gSelItemStar = 0;
}

// ---- Sounds -------------------------------------------------------------------------------

std::vector<int> gSounds;

TEST_F(EffectRows, BoulderAndRollerSoundOnceAtTheirFourthValueAndVanishAtEleven) {
  gSoundEffectTrace = [](int id) { gSounds.push_back(id); };
  struct SoundCase {
    uint8_t* trigger;
    int sound, last;
  };
  for (const SoundCase& c : {SoundCase{&gBoulderFxStep, 137, 14}, SoundCase{&gRollerFxStep, 138, 15}}) {
    SCOPED_TRACE(c.sound);
    Clean();
    gSounds.clear();
    std::vector<int> at;
    for (int v = 1; v <= c.last; ++v) {
      Fresh();
      *c.trigger = static_cast<uint8_t>(v);
      const size_t before = gSounds.size();
      DrawActionEffects();
      if (gSounds.size() != before) at.push_back(v);
      if (v == 11) {
        EXPECT_EQ(CountLit(), 0);
      }
    }
    EXPECT_EQ(gSounds, (std::vector<int>{c.sound}));
    EXPECT_EQ(at, (std::vector<int>{4}));
    *c.trigger = 0;
  }
  gSoundEffectTrace = nullptr;
}

// ---- Monster slots from globals ------------------------------------------------------------

TEST_F(EffectRows, RowsOnAMonsterSlotOutsideTheTableDrawNothing) {
  struct SlotCase {
    const char* name;
    std::function<void(int)> arm;
    int kind;  // of the monster in the slot when the slot is sound
  };
  const std::vector<SlotCase> cases = {
      {"12", [](int s) { gMonsterShotFxStep = 6, gMonsterShotFxSlot = s, gFlightX = 21, gFlightY = 20; }, 169},
      {"23", [](int s) { gStealFxStep = 3, gThiefSlot = s, gStolenItemKind = 600; }, kSheetMonsterKind},
      {"25", [](int s) { gMonsterWarpFxStep = 3, gWarpMonsterSlot = s; }, kSheetMonsterKind},
      {"42", [](int s) { gMonsterChangeFxStep = 3, gTurnLoopMonster = s; }, kSheetMonsterKind},
      {"43", [](int s) { gKnockFlightFxShown = 1, gCatchRecord = s, gFlightX = 21, gFlightY = 20; },
       kSheetMonsterKind},
      {"44", [](int s) { gPepperFxStep = 3, gTargetMonster = s; }, kSheetMonsterKind},
      {"47", [](int s) { gAgingFxStep = 15, gFxMonsterSlot = s; }, kSheetMonsterKind},
      {"149", [](int s) { gMirrorFxStep = 30, gTargetMonster = s; }, kSheetMonsterKind},
      {"150", [](int s) { gMirrorTrapFxStep = 5, gTurnLoopMonster = s; }, kSheetMonsterKind},
  };
  for (const SlotCase& c : cases) {
    for (int slot : {0, -1, kMaxMonsters, 100000}) {
      SCOPED_TRACE(std::string(c.name) + " slot " + std::to_string(slot));
      Clean();
      c.arm(slot);
      DrawActionEffects();
      EXPECT_EQ(CountLit(), 0);
    }
    // The same row on the monster's slot draws.
    Clean();
    gMonsters[kSlot].kind = static_cast<int16_t>(c.kind);
    c.arm(kSlot);
    DrawActionEffects();
    EXPECT_GT(CountLit(), 0) << c.name;
  }
  // The frozen hero keeps his frost when the breathing monster's slot is
  // outside the table; only the breath is left out.
  Clean();
  gFreezeFxStep = 4;
  gFreezeFxFromMonster = 1;
  gFreezeFxCol = 21;
  gFreezeFxRow = 20;
  gTargetMonster = kMaxMonsters;
  DrawActionEffects();
  EXPECT_TRUE(ShowsAt(P40(3, 640, 520, 160, 150), 150));
  EXPECT_EQ(CountLit(), 1600);
}

// ---- The game-over rise --------------------------------------------------------------------

TEST_F(EffectRows, TheGameOverRiseFadesItsCellsUnderTheFrame) {
  struct RiseCase {
    int t, alpha;
  };
  // Without the frame picture the cells show at 250 - t, held to 0..255.
  const int frame = gImages[8];
  gImages[8] = 0;
  for (const RiseCase& c : {RiseCase{100, 150}, RiseCase{-10, 255}, RiseCase{250, 0}, RiseCase{300, 0}}) {
    SCOPED_TRACE(c.t);
    Clean();
    gGameOverFxRise = c.t;
    DrawActionEffects();
    if (c.alpha == 0) {
      EXPECT_EQ(CountLit(), 0);
    } else {
      // The cells of 1000 and 1040 overlap by 10 pixels: their free parts.
      for (const Piece& p : {P40(3, 920, 80, 200, 100 - c.t), P40(3, 960, 80, 120, 180 - c.t),
                             P(3, 1000, 80, 30, 40, 200, 200 - c.t), P(3, 1050, 80, 30, 40, 240, 220 - c.t),
                             P40(3, 1080, 80, 160, 160 - c.t)})
        EXPECT_TRUE(ShowsAt(p, c.alpha)) << p;
    }
    EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
  }
  gImages[8] = frame;
  // The frame lies opaque over the whole screen, over the cells.
  Clean();
  gGameOverFxRise = 100;
  DrawActionEffects();
  EXPECT_EQ(DrawnPieces(), (Pieces{P(8, 0, 100, 340, 340, 0, 0)}));
  EXPECT_TRUE(ShowsAt(P(8, 0, 100, 340, 340, 0, 0), 255));
}

// ---- Review captures ---------------------------------------------------------------------

// Frames of the rows on the stand-in pictures, written to the build tree for
// review: the aura and a blast, the storm, the bomb trap, the magnet's
// pincer and the game-over rise.
TEST_F(EffectRows, StandInCaptures) {
  InstallStandIns();
  gImages[17] = scenetest::ToGraph(standin::BuildMainSheet());
  struct Shot {
    const char* name;
    std::function<void()> arm;
  };
  const std::vector<Shot> shots = {
      {"effect_rows_aura_and_blast.png",
       [] {
         gAuraFxStep = 6, gAuraFxKind = 0;
         gBlastFrame = 7, gBlastX = 22, gBlastY = 21;
       }},
      {"effect_rows_storm.png",
       [] {
         for (int i = 0; i < kStormParticlesShown; ++i)
           gStormParticles[i] = {i % 3, (i * 37) % 340, (i * 53) % 340, i % 4, 3, 2};
         gStormFxOn = 1;
         gStormCloudFxStep = 9;
       }},
      {"effect_rows_bomb_trap_v23.png", [] { gBombTrapFxStep = 23; }},
      {"effect_rows_magnet_pincer_v5.png", [] { gMagnetFxStepD = 5; }},
      {"effect_rows_game_over_t60.png", [] { gGameOverFxRise = 60; }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    Clean();
    s.arm();
    DrawActionEffects();
    EXPECT_GT(CountLit(), 400);
    EXPECT_TRUE(KitSaveImagePng(gCanvas, ShotPath(s.name)));
  }
}

}  // namespace
}  // namespace figtest
