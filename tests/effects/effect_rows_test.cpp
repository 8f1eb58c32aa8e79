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
#include "catalogues/catalogue_state.h"
#include "audio/audio_state.h"
#include "data/sheets.h"
#include "catalogues/monster_kinds.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "effects/effect_rows_last.h"
#include "stage/effects_state.h"
#include "effects/row_callers.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// The monster of the tests: slot 1, kind kSheetMonsterKind, on (19, 21),
// drawn at M = (120, 190). The hero stands on (20, 20); the target cell is
// (21, 19), drawn at T = (200, 110); the effect point is (10, 20).
constexpr int kSlot = 1;

// Fixture shared by the tests of this program. The effect triggers, the monster table and the
// canvas are globals, so a test starts from Clean and a test with several cases goes back to Clean
// between them. Without that a trigger left from one case would add its pieces to the next. Arming
// must come after Clean, which would otherwise switch the row off again.
class EffectRows : public FigureTest {
 protected:
  void SetUp() override {
    // The base fixture goes first and Clean last, so the world that Rest writes is what the test
    // body finds, whatever the base set up before it.
    FigureTest::SetUp();
    Clean();
  }
  void TearDown() override {
    // Rest puts the test monster back into slot 1, so the slot has to be emptied after it. With
    // the two lines swapped the monster would stay in the floor state for later tests.
    Rest();
    gFloorState.monsters[kSlot] = MonsterRecord{};
    FigureTest::TearDown();
  }
  // Every trigger of the effect rows off, the world as above.
  static void Rest() {
    // The shared reset runs first and the values of these tests are written over it. In the other
    // order it could undo the effect point or the monster set below.
    rowwalk::Rest();
    gEffectState.fxPointX = 10;
    gEffectState.fxPointY = 20;
    // The whole record is cleared before its fields are set, so hit points, experience or a facing
    // given by an earlier case do not last into the next one. Cases may therefore overwrite kind,
    // level or facing without putting them back.
    gFloorState.monsters[kSlot] = MonsterRecord{};
    gFloorState.monsters[kSlot].kind = kSheetMonsterKind;
    gFloorState.monsters[kSlot].x = 19;
    gFloorState.monsters[kSlot].y = 21;
    gFloorState.monsters[kSlot].facing = 2;
    gFloorState.monsters[kSlot].level = 1;
    // The count is raised but not lowered: 0 becomes 1, while 5 stays 5. Slot 1 then lies within
    // the count for code that walks the monsters up to monsterCount.
    if (gFloorState.monsterCount < kSlot) gFloorState.monsterCount = kSlot;
  }
  // Use this between independent cases. Where a test looks at a second frame of the same effect it
  // calls Fresh alone, because Rest would wipe the trigger and the offsets that the first frame
  // left behind.
  static void Clean() {
    Fresh();
    Rest();
  }
  // Draws exactly one frame: reset, arm, draw, then read the pieces back from the canvas. The
  // state a row writes while drawing stays in the globals after the return, until the next Clean,
  // so a test can also look at it there.
  static Pieces Drawn(const std::function<void()>& arm) {
    Clean();
    arm();
    DrawActionEffects();
    return DrawnPieces();
  }
};

// One line of a table test. The number that opens the name is the effect row, and arm sets the
// globals that switch this row on.
struct Case {
  const char* name;
  std::function<void()> arm;
  // The pieces may be listed in whatever order reads best, since ExpectCases sorts them before
  // comparing. An empty list demands that the row draws nothing for this value.
  Pieces want;
};

// Only the wanted list is sorted here, so draw has to return its pieces in sorted order already.
// The check is an EXPECT, not an ASSERT: a wrong case is reported under its name and the rest of
// the table still runs.
void ExpectCases(const std::vector<Case>& cases, const std::function<Pieces(const std::function<void()>&)>& draw) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(draw(c.arm), Sorted(c.want));
  }
}

// ---- Cells by value -------------------------------------------------------------------

TEST_F(EffectRows, FirstRowsDrawTheirCellsForTheirValues) {
  // The aura shows how a cell is chosen: the column is the value minus one and the line is the
  // kind, in cells of 64 pixels. Value 3 with kind 2 gives (2 * 64, 2 * 64) = (128, 128), and
  // value 20 gives 19 * 64 = 1216, the last cell of the strip. Value 21 is past the strip and kind
  // 17 is off the sheet, so both expect nothing. The place on the screen depends on the kind as
  // well: (148, 98) for kind 0, (165, 125) for kind 2.
  const std::vector<Case> cases = {
      {"1 aura kind 2", [] { gEffectState.auraFxStep = 3, gEffectState.auraFxKind = 2; }, {P(35, 128, 128, 64, 64, 165, 125)}},
      {"1 aura kind 7", [] { gEffectState.auraFxStep = 3, gEffectState.auraFxKind = 7; }, {P(35, 128, 448, 64, 64, 148, 138)}},
      {"1 aura kind 0, last value", [] { gEffectState.auraFxStep = 20, gEffectState.auraFxKind = 0; }, {P(35, 1216, 0, 64, 64, 148, 98)}},
      {"1 aura past its strip", [] { gEffectState.auraFxStep = 21, gEffectState.auraFxKind = 0; }, {}},
      {"1 aura of a kind off the sheet", [] { gEffectState.auraFxStep = 3, gEffectState.auraFxKind = 17; }, {}},
      {"3 ability mark", [] { gEffectState.fxCellStep = 2, gEffectState.fxMarkVariant = 1, gEffectState.fxMarkX = 60, gEffectState.fxMarkY = 70; },
       {P40(34, 680, 320, 60, 70)}},
      {"3 from value 4", [] { gEffectState.fxCellStep = 9, gEffectState.fxMarkVariant = 2, gEffectState.fxMarkX = 60, gEffectState.fxMarkY = 70; },
       {P40(34, 600, 360, 60, 70)}},
      {"4 heat at 3", [] { gEffectState.heatFxStep = 3; }, {P(35, 64, 704, 64, 64, 148, 128)}},
      {"4 heat at 9", [] { gEffectState.heatFxStep = 9; }, {P(35, 320, 704, 64, 64, 148, 128)}},
      {"8 guard at 4", [] { gEffectState.guardFxStep = 4; }, {P40(11, 1040, 1360, 160, 150), P40(11, 1120, 1360, 160, 110)}},
      {"9 bomb gift", [] { gEffectState.shrinkFxShown = 1; }, {P40(34, 320, 920, 160, 160)}},
      {"10 bomb at 12", [] { gEffectState.bombTrapFxStep = 12; }, {P(14, 464, 480, 64, 64, 145, 100)}},
      {"10 bomb at 13, two pixels lower", [] { gEffectState.bombTrapFxStep = 13; }, {P(14, 464, 480, 64, 64, 145, 102)}},
      {"10 bomb at 14", [] { gEffectState.bombTrapFxStep = 14; }, {P(14, 464, 480, 64, 64, 145, 100)}},
      {"10 bomb at 23", [] { gEffectState.bombTrapFxStep = 23; }, {P(14, 144, 544, 64, 64, 145, 100)}},
      {"11 opening", [] { gEffectState.openingFxStep = 1, gEffectState.openingFxX = 30, gEffectState.openingFxY = 40; }, {P40(17, 0, 1120, 30, 40)}},
      {"12 kind 169's launch moved along its facing",
       [] {
         // The launch needs both its value and a slot, because the kind of the monster in that
         // slot decides whether there is a picture at all. The next case arms the same value with
         // the usual kind and expects nothing.
         gEffectState.monsterShotFxStep = 6, gEffectState.monsterShotFxSlot = kSlot;
         // Facings are laid out like a number pad: 4 is left, 6 right, 8 up, 2 down and the odd
         // numbers are the diagonals. Facing 6 therefore moves the launch to the right.
         gFloorState.monsters[kSlot].kind = 169, gFloorState.monsters[kSlot].facing = 6;
         // Flight cell (21, 20) is one cell to the right of the hero and lies at (200, 150). At
         // value 6 the launch has gone 15 pixels on from there, so it is expected at x = 215 with
         // y unchanged.
         gHeroState.flightX = 21, gHeroState.flightY = 20;
       },
       {P40(34, 120, 480, 215, 150)}},
      {"12 a kind without a launch", [] { gEffectState.monsterShotFxStep = 6, gEffectState.monsterShotFxSlot = kSlot; }, {}},
      {"13 frogs at 4",
       [] { gEffectState.frogFxStep = 4, gEffectState.frogFxX = 100, gEffectState.frogFxY = 155; },
       {P40(9, 120, 40, 100, 137), P40(9, 120, 40, 108, 157), P40(9, 120, 40, 103, 177), P40(9, 120, 40, 105, 197)}},
      {"15 cloud at 2", [] { gEffectState.stormCloudFxStep = 2; }, {P(3, 840, 160, 160, 120, 105, 50)}},
      {"15 cloud held", [] { gEffectState.stormCloudFxStep = 30; }, {P(3, 840, 160, 160, 120, 105, 105)}},
      {"16 rider at 5", [] { gEffectState.whisperFxStep = 5; }, {P40(3, 80, 120, 160, 135)}},
      {"17 page laid", [] { gEffectState.pageFxStep = 11, gEffectState.pageFxX = 50, gEffectState.pageFxY = 60; }, {P40(3, 720, 520, 50, 60)}},
      {"17 page at 10", [] { gEffectState.pageFxStep = 10, gEffectState.pageFxX = 50, gEffectState.pageFxY = 60; }, {P40(3, 720, 520, 50, 60)}},
      {"19 turn mark at 5", [] { gEffectState.turnMarkFxStep = 5; }, {P40(3, 240, 360, 180, 150)}},
      {"21 bottle known", [] { gEffectState.thrownHitFxShown = 1, gEffectState.thrownHitFxX = 70, gEffectState.thrownHitFxY = 80, gItemState.kindKnown[851] = 1; },
       {P40(9, 320, 280, 70, 80)}},
      {"21 bottle unknown", [] { gEffectState.thrownHitFxShown = 1, gEffectState.thrownHitFxX = 70, gEffectState.thrownHitFxY = 80, gItemState.kindKnown[851] = 0; },
       {P40(9, 360, 280, 70, 80)}},
      {"22 fuse", [] { gEffectState.fuseFxShown = 1, gEffectState.fuseFxCol = 22, gEffectState.fuseFxRow = 21; }, {P40(11, 1160, 600, 225, 180)}},
      {"23 thief's mark flying off", [] { gEffectState.stealFxStep = 16, gEffectState.thiefSlot = kSlot; }, {P40(11, 1120, 640, 120, 110)}},
      {"24 mark rising", [] { gEffectState.pickUpFxStep = 16, gEffectState.pickUpFxRise = 1, gEffectState.fxCellX = 22, gEffectState.fxCellY = 22; },
       {P40(3, 40, 1040, 240, 150)}},
      {"24 mark staying", [] { gEffectState.pickUpFxStep = 16, gEffectState.pickUpFxRise = 0, gEffectState.fxCellX = 22, gEffectState.fxCellY = 22; },
       {P40(3, 40, 1040, 240, 230)}},
      {"25 monster rising", [] { gEffectState.monsterWarpFxStep = 6, gEffectState.warpMonsterSlot = kSlot; },
       {P40(kSpriteASlot + kSheetMonsterKind, 40, 0, 120, 110)}},
      {"25 past its table", [] { gEffectState.monsterWarpFxStep = 11, gEffectState.warpMonsterSlot = kSlot; }, {}},
      {"27 hub at 5", [] { gEffectState.returnHubFxStep = 5; }, {P40(18, 1440, 1160, 240, 200)}},
      {"27 hub at 17", [] { gEffectState.returnHubFxStep = 17; }, {P(18, 0, 960, 80, 80, 220, 170)}},
      {"28 fall at 12", [] { gEffectState.hubFallFxStep = 12; }, {P40(3, 360, 1080, 240, 187)}},
      {"28 fall at 16", [] { gEffectState.hubFallFxStep = 16; }, {P40(3, 360, 1080, 235, 180)}},
      {"28 fall at 29", [] { gEffectState.hubFallFxStep = 29; }, {P40(3, 360, 1080, 170, 143)}},
      {"28 landed", [] { gEffectState.hubFallFxStep = 36; }, {P40(3, 400, 1080, 160, 160)}},
      {"30 dark space, even", [] { gEffectState.vanishFxStep = 2, gHeroState.hitFxX = 3, gHeroState.hitFxY = 5; }, {P40(11, 960, 240, 125, 190)}},
      {"30 dark space, odd", [] { gEffectState.vanishFxStep = 3, gHeroState.hitFxX = 3, gHeroState.hitFxY = 5; }, {P40(11, 960, 240, 120, 190)}},
      {"31 dark space at a point", [] { gEffectState.monsterVanishFxStep = 2, gHeroState.hitFxX = 100, gHeroState.hitFxY = 200; },
       {P40(11, 960, 240, 105, 160)}},
      {"36 kind 121 at 3", [] { gEffectState.bossFormFxStep = 3, gEffectState.bossFxX = 50, gEffectState.bossFxY = 60; },
       {P40(kSpriteBSlot + 121, 1000, 0, 50, 60)}},
      {"36 at 15: nothing", [] { gEffectState.bossFormFxStep = 15, gEffectState.bossFxX = 50, gEffectState.bossFxY = 60; }, {}},
      {"36 kind 156 at 22", [] { gEffectState.bossFormFxStep = 22, gEffectState.bossFxX = 50, gEffectState.bossFxY = 60; },
       {P40(kSpriteBSlot + 156, 960, 0, 50, 60)}},
      {"37 drip", [] { gEffectState.dripFxStep = 1; }, {P40(9, 200, 120, 165, 140)}},
      {"38 bind, odd", [] { gEffectState.heatShakeFxStep = 3; }, {P40(3, 720, 120, 160, 150)}},
      {"39 vines, even", [] { gEffectState.entangleFxStep = 4; }, {P40(3, 120, 120, 162, 150)}},
      {"41 blow at 5", [] { gEffectState.meleeHitFxStep = 5; }, {P40(3, 520, 120, 160, 150)}},
      {"41 blow at 9", [] { gEffectState.meleeHitFxStep = 9; }, {P40(3, 680, 120, 160, 150)}},
      {"42 doll at 10", [] { gEffectState.monsterChangeFxStep = 10, gHeroState.turnLoopMonster = kSlot; },
       {P40(kSpriteBSlot + 49, 960, 0, 120, 190)}},
      {"42 doll at 20", [] { gEffectState.monsterChangeFxStep = 20, gHeroState.turnLoopMonster = kSlot; },
       {P40(kSpriteBSlot + 49, 1080, 0, 120, 190)}},
      {"44 pepper at 4", [] { gEffectState.pepperFxStep = 4, gHeroState.targetMonster = kSlot; }, {P40(kSpriteBSlot + 44, 1240, 0, 120, 190)}},
      {"44 pepper at 5", [] { gEffectState.pepperFxStep = 5, gHeroState.targetMonster = kSlot; }, {P40(kSpriteBSlot + 44, 1160, 0, 120, 190)}},
      {"45 blast at 5", [] { gEffectState.blastFrame = 5, gHeroState.blastX = 21, gHeroState.blastY = 21; }, {P(35, 256, 384, 128, 128, 157, 130)}},
      {"47 ageing glow held", [] { gEffectState.agingFxStep = 21, gEffectState.fxMonsterSlot = kSlot; }, {P40(11, 80, 1240, 120, 200)}},
      {"47 ageing at 1", [] { gEffectState.agingFxStep = 1, gEffectState.fxMonsterSlot = kSlot; }, {}},
      {"50 wave at 2", [] { gEffectState.knockBackFxStep = 2; }, {P40(3, 1080, 1080, 190, 90)}},
      {"55 blade flying in", [] { gEffectState.magnetFxStepA = 2; }, {P40(14, 120, 360, 160, 240)}},
      {"55 blade bouncing", [] { gEffectState.magnetFxStepA = 7; }, {P40(14, 120, 360, 160, 165)}},
      {"55 gone at 20", [] { gEffectState.magnetFxStepA = 20; }, {}},
      {"56 side 1 at 4", [] { gEffectState.magnetFxStepB = 4, gEffectState.magnetFxSide = 1, gEffectState.magnetFxPicture = 2; },
       {P40(14, 200, 360, 150, 150)}},
      {"56 side 2 at 5", [] { gEffectState.magnetFxStepB = 5, gEffectState.magnetFxSide = 2, gEffectState.magnetFxPicture = 5; },
       {P40(14, 320, 160, 175, 150)}},
      {"56 side 0 at 7", [] { gEffectState.magnetFxStepB = 7, gEffectState.magnetFxSide = 0, gEffectState.magnetFxPicture = 3; },
       {P40(14, 200, 320, 160, 165)}},
      {"57 car at 3", [] { gEffectState.magnetFxStepC = 3; }, {P(14, 320, 80, 80, 80, 140, 80)}},
      {"58 pincer at 2", [] { gEffectState.magnetFxStepD = 2; }, {P(14, 440, 0, 80, 80, 50, 130), P(14, 520, 0, 80, 80, 240, 130)}},
      {"58 gone at 30", [] { gEffectState.magnetFxStepD = 30; }, {}},
      {"59 mask at 3", [] { gEffectState.maskFxStep = 3, gEffectState.maskFxAlt = 0; }, {P40(3, 120, 1120, 160, 150)}},
      {"59 other mask at 37", [] { gEffectState.maskFxStep = 37, gEffectState.maskFxAlt = 1; }, {P40(3, 160, 1040, 160, 150)}},
      {"59 mask at 47", [] { gEffectState.maskFxStep = 47, gEffectState.maskFxAlt = 0; }, {P40(3, 320, 1160, 160, 150)}},
      {"59 done at 50", [] { gEffectState.maskFxStep = 50; }, {}},
  };
  // Drawn resets the canvas and the triggers before each arm, so the lines of the table do not
  // depend on their order and can be added or moved freely.
  ExpectCases(cases, Drawn);
}

// Pictures larger than a cell are centred on it: an 80-pixel boulder over the hero starts at 160 -
// 20 = 140, the 160-pixel roller at 160 - 60 = 100. Several empty cases are gaps inside a row and
// not its end: row 119 draws at 3 and 9 but not at 6, row 124 at 10 and 21 but not at 19, row 125
// at 6 and 16 but not at 14.
TEST_F(EffectRows, LastRowsDrawTheirCellsForTheirValues) {
  // Row 113 takes its length from heroLiftPx. With the hero at 140 the rope cell repeats at y = 0,
  // 40 and 80, and the end piece sits at 140 itself. A fourth rope cell at 120 would reach to 160
  // and run into that end piece, and none is expected.
  const std::vector<Case> cases = {
      {"111 line taking an item, first value",
       [] { gEffectState.fishTrapFxMode = 1, gEffectState.flyOffVariant = 0, gEffectState.fishTrapSlot = 0; }, {P(14, 400, 0, 40, 200, 160, 0)}},
      {"111 line taking the hero", [] { gEffectState.fishTrapFxMode = 1, gEffectState.flyOffVariant = 1; }, {P(14, 400, 0, 40, 200, 170, 0)}},
      {"112 self-shot at 20: its cycle only", [] { gRenderState.selfShotTurns = 3, gHeroState.selfShotFxStep = 20; },
       {P40(14, 520, 200, 160, 160)}},
      {"112 self-shot at 0: nothing", [] { gRenderState.selfShotTurns = 3, gHeroState.selfShotFxStep = 0; }, {}},
      {"113 rope at 6 with the hero at 140", [] { gEffectState.flyOffStep = 6, gRenderState.heroLiftPx = 140; },
       {P40(14, 40, 480, 160, 0), P40(14, 40, 480, 160, 40), P40(14, 40, 480, 160, 80), P40(14, 0, 480, 160, 140)}},
      {"113 rope gone at 12", [] { gEffectState.flyOffStep = 12, gRenderState.heroLiftPx = 200; }, {}},
      {"114 flattening at 13, one pixel up in the cell", [] { gEffectState.knockBackFxShown = 13; },
       {P40(14, 280, 639, 200, 110)}},
      {"115 hit from below at 4", [] { gEffectState.holeFxStep = 4; }, {P40(14, 119, 80, 200, 110)}},
      {"115 at 5", [] { gEffectState.holeFxStep = 5; }, {P40(14, 120, 80, 200, 110)}},
      {"116 sand figure at 8", [] { gEffectState.sandFigureFxStep = 8; }, {P40(14, 480, 160, 200, 110)}},
      {"117 boulder at 2", [] { gEffectState.boulderFxStep = 2; }, {P(14, 200, 0, 80, 80, 140, 70)}},
      {"117 boulder at 5", [] { gEffectState.boulderFxStep = 5; }, {P(14, 200, 0, 80, 80, 140, 125)}},
      {"117 boulder at 9", [] { gEffectState.boulderFxStep = 9; }, {P(14, 280, 0, 80, 80, 140, 130)}},
      {"117 at 11: nothing", [] { gEffectState.boulderFxStep = 11; }, {}},
      {"118 roller at 2", [] { gEffectState.rollerFxStep = 2; }, {P(14, 240, 240, 160, 160, 100, 30)}},
      {"118 roller at 6", [] { gEffectState.rollerFxStep = 6; }, {P(14, 240, 240, 160, 160, 100, 75)}},
      {"118 at 11: nothing", [] { gEffectState.rollerFxStep = 11; }, {}},
      {"119 sweep out at 3", [] { gEffectState.blindFxStep = 3; }, {P(14, 80, 240, 80, 40, 160, 150)}},
      {"119 sweep back at 9", [] { gEffectState.blindFxStep = 9; }, {P(14, 160, 240, 80, 40, 160, 170)}},
      {"119 at 6: nothing", [] { gEffectState.blindFxStep = 6; }, {}},
      {"120 landmine at 3", [] { gEffectState.landmineFxStep = 3; }, {P40(14, 120, 320, 160, 150)}},
      {"121 glass at 3", [] { gEffectState.glassFxStep = 3; }, {P40(14, 359, 400, 160, 160)}},
      {"122 thorn at 2", [] { gEffectState.thornFxStep = 2; }, {P40(14, 200, 80, 160, 240)}},
      {"122 thorn at 5", [] { gEffectState.thornFxStep = 5; }, {P40(14, 200, 80, 160, 165)}},
      {"123 weakening at 6", [] { gEffectState.weakenDiscFxStep = 6; }, {P40(34, 400, 1200, 160, 160)}},
      {"124 book at 10", [] { gEffectState.bookEffectStep = 10; }, {P(14, 160, 120, 80, 80, 140, 120)}},
      {"124 at 19: nothing", [] { gEffectState.bookEffectStep = 19; }, {}},
      {"124 page at 21", [] { gEffectState.bookEffectStep = 21; }, {P40(14, 160, 280, 160, 117)}},
      {"125 pit at 6", [] { gEffectState.pitfallFxStep = 6; }, {P40(14, 320, 200, 160, 160)}},
      {"125 at 14: nothing", [] { gEffectState.pitfallFxStep = 14; }, {}},
      {"125 pit at 16", [] { gEffectState.pitfallFxStep = 16; }, {P40(14, 400, 200, 160, 160)}},
      {"126 flying over at 5", [] { gEffectState.pitfallDropFxStep = 5; }, {P(kSpriteASlot + 3, 40, 1, 40, 30, 160, 130)}},
      {"127 fire blast at 5", [] { gEffectState.fireBlastFxStep = 5; }, {P40(34, 0, 440, 160, 130)}},
      {"128 fire hole at 2", [] { gEffectState.fireHoleFxStep = 2; }, {P(14, 480, 280, 40, 80, 200, 70)}},
      {"129 at 3", [] { gEffectState.fireBlastFxStepB = 3; }, {P40(14, 520, 360, 200, 120)}},
      {"130 at 1", [] { gEffectState.fireBlastFxStepC = 1; }, {P(3, 1040, 880, 120, 160, 120, 0)}},
      {"130 at 8", [] { gEffectState.fireBlastFxStepC = 8; }, {P(3, 1400, 880, 120, 160, 120, 0)}},
      {"131 at 10", [] { gEffectState.fireBlastFxStepD = 10, gFloorState.placeX = 22, gFloorState.placeY = 18; }, {P40(34, 320, 440, 240, 80)}},
      {"132 summoning at 8", [] { gEffectState.summonFxStep = 8; }, {P40(3, 800, 520, 200, 100)}},
      {"132 summoning at 13", [] { gEffectState.summonFxStep = 13; }, {P40(3, 760, 520, 200, 100)}},
      {"133 reflection at 5", [] { gEffectState.reflectFxStep = 5; }, {P40(3, 600, 200, 200, 110)}},
      {"134 barrier at 10", [] { gEffectState.barrierFxStep = 10, gEffectState.barrierFxX = 100, gEffectState.barrierFxY = 50; },
       {P40(34, 400, 400, 100, 170)}},
      {"135 iron ball at 10", [] { gEffectState.ironBallFxStep = 10, gEffectState.barrierFxX = 100, gEffectState.barrierFxY = 50; },
       {P40(34, 400, 1200, 100, 170)}},
      {"136 heal at 3", [] { gEffectState.healFxStep = 3, gEffectState.healFxX = 60, gEffectState.healFxY = 70; }, {P40(3, 880, 600, 60, 60)}},
      {"136 heal at 15", [] { gEffectState.healFxStep = 15, gEffectState.healFxX = 60, gEffectState.healFxY = 70; }, {P40(3, 1120, 600, 60, 60)}},
      {"137 rising once from the caster's cell",
       [] { gEffectState.pullFxStep = 2, gEffectState.pullFxCol = 19, gEffectState.pullFxRow = 22, gEffectState.pullCount = 3; }, {P40(3, 1000, 320, 120, 200)}},
      {"138 falling on each listed cell",
       [] {
         // The list is filled from index 1, and pullCount says how many entries count. Row 138
         // draws one mark for each entry, whereas row 137 in the case before draws a single one
         // although pullCount is 3.
         gEffectState.pullFxShown = 8, gEffectState.pullCount = 2;
         // The second and third numbers are column and row. Cell (22, 21) lies at (240, 190) and
         // the mark at value 8 is expected 30 pixels above it, at (240, 160). In the same way cell
         // (18, 19) at (80, 110) gives (80, 80).
         gEffectState.pullCells[1] = {9, 22, 21};
         gEffectState.pullCells[2] = {9, 18, 19};
       },
       {P40(3, 1000, 320, 240, 160), P40(3, 1000, 320, 80, 80)}},
      {"141 blast at 4", [] { gEffectState.shotBlastFxStep = 4, gHeroState.blastX = 21, gHeroState.blastY = 21; }, {P(3, 80, 160, 80, 80, 180, 170)}},
      {"142 ride at 4", [] { gEffectState.rideFxStep = 4, gRenderState.heroLiftPx = 30; }, {P(11, 1000, 1600, 120, 80, 120, 50)}},
      {"143 sand blind", [] { gEffectState.sandBlindFxStep = 1, gRenderState.heroLiftPx = 40; },
       {P(3, 40, 20, 40, 20, 160, 60), P(11, 1000, 1440, 120, 40, 120, 20)}},
      {"144 hero lifted", [] { gEffectState.heroRiseShown = 1, gRenderState.heroLiftPx = 40; }, {P40(3, 40, 0, 160, 40)}},
      {"145 bounce at 6", [] { gEffectState.bounceFxStep = 6; }, {P40(3, 1000, 0, 160, 0)}},
      {"146 stomach at 3", [] { gEffectState.stomachFxStep = 3; }, {P40(14, 160, 280, 180, 125)}},
      {"147 knocked facing 9", [] { gEffectState.knockHeroFxStep = 1, gHeroState.heroFacing = 9; }, {P40(3, 1240, 0, 140, 170)}},
      {"147 knocked facing 4", [] { gEffectState.knockHeroFxStep = 1, gHeroState.heroFacing = 4; }, {P40(3, 1000, 0, 180, 150)}},
      {"148 lines at 3", [] { gEffectState.hitLinesFxStep = 3; }, {P40(14, 120, 160, 157, 160)}},
      {"148 at 20: nothing", [] { gEffectState.hitLinesFxStep = 20; }, {}},
      {"149 mirror at 36", [] { gEffectState.mirrorFxStep = 36, gHeroState.targetMonster = kSlot; }, {P40(3, 720, 360, 120, 190)}},
      {"149 at 50: nothing", [] { gEffectState.mirrorFxStep = 50, gHeroState.targetMonster = kSlot; }, {}},
      {"150 mirror trap at 15", [] { gEffectState.mirrorTrapFxStep = 15, gHeroState.turnLoopMonster = kSlot; },
       {P40(3, 760, 360, 120, 190)}},
      {"150 at 45", [] { gEffectState.mirrorTrapFxStep = 45, gHeroState.turnLoopMonster = kSlot; }, {P40(3, 840, 360, 120, 190)}},
      {"151 granter walking", [] { gEffectState.wishFxStep = 1, gRenderState.tileAnimTick = 7; }, {P40(kSpriteASlot + 28, 80, 0, 160, 100)}},
      {"151 bowing at 6", [] { gEffectState.wishFxStep = 6; }, {P40(kSpriteBSlot + 28, 80, 1120, 160, 135)}},
      {"151 bowing at 7", [] { gEffectState.wishFxStep = 7; }, {P40(kSpriteBSlot + 28, 80, 1120, 160, 130)}},
      {"155 arrow at 3", [] { gEffectState.arrowFxStep = 3; }, {P40(3, 600, 80, 180, 125)}},
      {"155 at 8: nothing", [] { gEffectState.arrowFxStep = 8; }, {}},
      {"157 spirit at 4", [] { gEffectState.lowerSpiritFxStep = 4; }, {P40(14, 120, 0, 160, 160)}},
      {"158 fixing at 2", [] { gEffectState.fixInPlaceFxStep = 2; }, {P40(11, 40, 1200, 170, 150)}},
      {"158 at 15: nothing", [] { gEffectState.fixInPlaceFxStep = 15; }, {}},
      {"159 on the star sheet", [] { gEffectState.cancelDeathFxStep = 1, gRenderState.starEffect = 1; }, {P40(1, 0, 1480, 170, 150)}},
      {"160 at 3", [] { gEffectState.resolveFxStep = 3; }, {P40(11, 80, 440, 170, 150)}},
  };
  ExpectCases(cases, Drawn);
}

TEST_F(EffectRows, FadingRowsDrawAtTheirAlphas) {
  // Unlike Case, this names one piece and the strength it must show at. Further pieces on the
  // canvas would not fail the check, so these cases prove the blending and not that the row draws
  // nothing else.
  struct AlphaCase {
    const char* name;
    std::function<void()> arm;
    Piece piece;
    // On the scale of the blend mode: 0 leaves the background untouched and 255 covers it fully.
    int alpha;
  };
  // The values are picked from both ends of the fades. Row 148 has its lines opaque at 3 in the
  // table of the last rows and at 100 here at 21, and row 156 goes from 80 at 5 through 255 at 12
  // to 230 at 26. The 50 in the name of the held glass is its alpha, while the step armed is 30.
  // Row 48 takes the same cell from image 1 instead of 11 once starEffect is 1.
  const std::vector<AlphaCase> cases = {
      {"2 shot's state", [] { gEffectState.fxCellSheet = 1; }, P40(14, 40, 280, 160, 150), 180},
      {"6 ability mark at 8", [] { gEffectState.abilityMarkFxStep = 8, gEffectState.abilityMarkFxKind = 2; }, P40(3, 720, 200, 10, 20), 150},
      {"7 sleep at 14", [] { gEffectState.sleepFxStep = 14; }, P40(11, 960, 280, 10, 20), 100},
      {"12 launch at 3",
       [] {
         // The monster keeps facing 2 from Rest, yet at value 3 the picture is expected on the
         // flight cell itself, at (200, 150). Compare row 12 at value 6 in the table of the first
         // rows, where it has moved along the facing.
         gEffectState.monsterShotFxStep = 3, gEffectState.monsterShotFxSlot = kSlot, gFloorState.monsters[kSlot].kind = 121, gHeroState.flightX = 21, gHeroState.flightY = 20;
       },
       P40(34, 0, 400, 200, 150), 100},
      {"16 rider at 2", [] { gEffectState.whisperFxStep = 2; }, P40(3, 80, 120, 160, 150), 100},
      {"29 light column at 6", [] { gEffectState.uncurseFxStep = 6; }, P(8, 160, 525, 40, 240, 160, 0), 150},
      {"32 frost on the hero", [] { gEffectState.freezeFxStep = 3; }, P40(3, 680, 520, 160, 150), 150},
      {"33 frost on a cell", [] { gEffectState.monsterFreezeFxStep = 4, gEffectState.freezeFxCol = 21, gEffectState.freezeFxRow = 20; },
       P40(3, 640, 520, 200, 150), 150},
      {"45 blast's last value", [] { gEffectState.blastFrame = 20, gHeroState.blastX = 21, gHeroState.blastY = 21; },
       P(35, 1152, 384, 128, 128, 157, 130), 100},
      {"46 glow at 19", [] { gEffectState.openingGlowFxStep = 19; }, P40(3, 960, 0, 20, 210), 10},
      {"48 gas at 5", [] { gEffectState.agingGasFxStep = 5; }, P40(11, 80, 1240, 160, 160), 80},
      {"48 gas at 23, on the star sheet", [] { gEffectState.agingGasFxStep = 23, gRenderState.starEffect = 1; }, P40(1, 80, 1240, 160, 160),
       200},
      {"49 band at 3", [] { gEffectState.gravityFxStep = 3; }, P(3, 1160, 480, 280, 80, 40, 150), 120},
      {"114 flattening at 17", [] { gEffectState.knockBackFxShown = 17; }, P40(14, 280, 640, 200, 110), 100},
      {"121 glass at 12", [] { gEffectState.glassFxStep = 12; }, P40(14, 360, 400, 160, 160), 150},
      {"121 glass held at 50", [] { gEffectState.glassFxStep = 30; }, P40(14, 360, 400, 160, 160), 50},
      {"124 book at 2", [] { gEffectState.bookEffectStep = 2; }, P(14, 160, 120, 80, 80, 140, 120), 50},
      {"126 flying over at 23", [] { gEffectState.pitfallDropFxStep = 23; }, P(kSpriteASlot + 3, 40, 1, 40, 30, 160, 130), 100},
      {"127 fire blast at 2", [] { gEffectState.fireBlastFxStep = 2; }, P40(34, 0, 440, 160, 130), 100},
      {"128 fire hole at 7", [] { gEffectState.fireHoleFxStep = 7; }, P(14, 560, 280, 40, 80, 200, 70), 100},
      {"140 gaze at 6", [] { gEffectState.gazeFxStep = 6; }, P(3, 1200, 280, 80, 80, 140, 110), 130},
      {"140 gaze at 10", [] { gEffectState.gazeFxStep = 10; }, P(3, 1200, 280, 80, 80, 140, 110), 20},
      {"148 lines at 21", [] { gEffectState.hitLinesFxStep = 21; }, P40(14, 120, 160, 159, 160), 100},
      {"152 smoke at 3", [] { gEffectState.burnFoodFxStep = 3; }, P40(3, 800, 280, 160, 150), 150},
      {"153 spark", [] { gEffectState.sparkFxStep = 5, gEffectState.sparkFxX = 40, gEffectState.sparkFxY = 50; }, P40(3, 840, 280, 40, 50), 150},
      {"156 lullaby at 5", [] { gEffectState.lullabyFxStep = 5; }, P40(11, 200, 280, 160, 150), 80},
      {"156 lullaby on the ring at 12", [] { gEffectState.lullabyFxStep = 12; }, P40(11, 200, 280, 140, 190), 255},
      {"156 lullaby at 26", [] { gEffectState.lullabyFxStep = 26; }, P40(11, 200, 280, 160, 150), 230},
      {"158 fixing at 18", [] { gEffectState.fixInPlaceFxStep = 18; }, P40(11, 80, 1200, 170, 150), 50},
  };
  for (const AlphaCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    c.arm();
    DrawActionEffects();
    EXPECT_TRUE(ShowsAt(c.piece, c.alpha));
    // DxLib keeps a blend mode until it is set again. A row that faded its picture and did not
    // switch back would make whatever is drawn after it in the frame translucent too, so each
    // fading row has to end in this mode.
    EXPECT_EQ(BlendMode(), DX_BLENDMODE_NOBLEND);
  }
  // Row 154 puts its smoke on three points.
  Clean();
  // Row 154 has no points of its own for this: it reads the spark point that row 153 uses and the
  // second and third summoning points. It also shows the same cell and alpha as row 153.
  gEffectState.bookReadFxStep = 5;
  gEffectState.sparkFxX = 0, gEffectState.sparkFxY = 0, gEffectState.summonFxX2 = 100, gEffectState.summonFxY2 = 0, gEffectState.summonFxX3 = 200, gEffectState.summonFxY3 = 0;
  DrawActionEffects();
  // The three points are 100 pixels apart, so the 40-pixel pieces do not overlap and each can be
  // checked at its own alpha. The printed x tells which of them failed.
  for (int x : {0, 100, 200}) EXPECT_TRUE(ShowsAt(P40(3, 840, 280, x, 0), 150)) << x;
  // Row 42 cross-fades its two cells over v 15..19: at 16 the first at 180
  // under the second at 100.
  Clean();
  gEffectState.monsterChangeFxStep = 16;
  gHeroState.turnLoopMonster = kSlot;
  DrawActionEffects();
  // Both cells of the cross-fade come from this one image: the first starts at x = 960, the second
  // at 1080.
  const int b49 = kSpriteBSlot + 49;
  bool crossFaded = true;
  // The inner blend lays the first cell over black at 180, the outer one lays the second cell over
  // that result at 100, and the order counts. For a channel of 200 in both cells the first step
  // gives about 141 and the second about 141 * 155 / 255 + 200 * 100 / 255 = 164. The 1600 pixels
  // are gathered in one flag, so a mismatch gives one message instead of one per pixel.
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 40; ++i)
      crossFaded &= scenetest::CanvasPx(120 + i, 190 + j) ==
                    scenetest::Blend(Colour(b49, 1080 + i, j), scenetest::Blend(Colour(b49, 960 + i, j), 0, 180), 100);
  EXPECT_TRUE(crossFaded);
}

// ---- The drawing position -----------------------------------------------------------

TEST_F(EffectRows, AuraAndAbilityMarkHandTheirPointToTheMarksAfterThem) {
  // The aura is armed at 21, one past its strip, on purpose: it then adds no piece of its own and
  // the only thing on the canvas is the mark at the point it was handed. The expected points are
  // those of the first table, (148, 98) for kind 0 and (165, 125) for kind 2.
  const std::vector<Case> cases = {
      {"warp mark at the effect point", [] { gEffectState.warpFxStep = 1; }, {P40(3, 80, 360, 10, 20)}},
      {"at the aura's point: kind 0 at 3", [] { gEffectState.warpFxStep = 1, gEffectState.auraFxStep = 21, gEffectState.auraFxKind = 0; },
       {P40(3, 80, 360, 148, 98)}},
      {"the aura past its strip still moves it", [] { gEffectState.sleepFxStep = 5, gEffectState.auraFxStep = 21, gEffectState.auraFxKind = 2; },
       {P40(11, 960, 280, 165, 125)}},
      {"the ability mark's point over the aura's",
       [] {
         // Two rows offer a point here, the aura (148, 98) and the ability mark (60, 70). Row 3
         // comes after row 1, so its point is the one that row 6 must use.
         gEffectState.abilityMarkFxStep = 2, gEffectState.abilityMarkFxKind = 1, gEffectState.auraFxStep = 21, gEffectState.auraFxKind = 0;
         // Value 4 with variant 5 hands the point on without leaving a cell of row 3, since the
         // wanted list holds just the mark of row 6.
         gEffectState.fxCellStep = 4, gEffectState.fxMarkVariant = 5, gEffectState.fxMarkX = 60, gEffectState.fxMarkY = 70;
       },
       {P40(3, 680, 200, 60, 70)}},
  };
  ExpectCases(cases, Drawn);
  // The aura drawn at 3 under the warp mark of the same frame.
  Clean();
  gEffectState.auraFxStep = 3;
  gEffectState.auraFxKind = 0;
  gEffectState.warpFxStep = 1;
  DrawActionEffects();
  EXPECT_TRUE(ShowsAt(P40(3, 80, 360, 148, 98), 255));
  // The aura is still inside its strip at 3, so its 64-pixel cell and the mark both count. They
  // share the corner (148, 98), and the full alpha of the mark checked above proves that it is
  // drawn over the aura and not below it.
  EXPECT_EQ(DrawnPieces().size(), 2u);
}

// ---- The facing arrow and the HP readout ---------------------------------------------------

class FacingReadout : public EffectRows {
 protected:
  // Readouts need a font, a text colour and changed catalogue entries, which are globals outside
  // the reset of EffectRows. They are saved before they are replaced, so that TearDown can put
  // them back.
  void SetUp() override {
    EffectRows::SetUp();
    savedFont_ = gResourceState.fontUi12;
    savedGreen_ = gResourceState.colorGreen;
    // This is a copy by value, so cases may change the catalogue entry and the saved record keeps
    // the old numbers.
    savedKind_ = gCatalogueState.monsterKinds[kSheetMonsterKind];
    gResourceState.fontUi12 = CreateFontToHandle("test", 12, 1, DX_FONTTYPE_NORMAL);
    gResourceState.colorGreen = GetColor(0, 255, 0);
  }
  void TearDown() override {
    // The test's own font is deleted while the global still holds its handle. Restoring first
    // would delete the saved font instead and leak this one.
    DeleteFontToHandle(gResourceState.fontUi12);
    gResourceState.fontUi12 = savedFont_;
    gResourceState.colorGreen = savedGreen_;
    gCatalogueState.monsterKinds[kSheetMonsterKind] = savedKind_;
    EffectRows::TearDown();
  }
  // The canvas after the row, and after drawing the arrow and `texts` (each
  // at its x offset from the arrow's point) by hand.
  static std::vector<uint32_t> Canvas() {
    std::vector<uint32_t> px;
    // Text is not a cell of a sheet, so these tests compare the whole 340 by 340 canvas instead of
    // pieces. Pixels are read line by line, and both sides of a comparison go through this
    // function, so equal indexes mean equal places.
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x) px.push_back(scenetest::CanvasPx(x, y));
    return px;
  }
  static std::vector<uint32_t> Expected(const Piece& arrow, std::vector<std::pair<int, std::string>> texts) {
    // This wipes the canvas, so a caller has to read the frame it wants to compare before calling
    // Expected.
    Fresh();
    DrawRectGraph(arrow.dx, arrow.dy, arrow.sx, arrow.sy, 40, 40, gResourceState.images[arrow.slot], 1, 0);
    // A text starts at the arrow's left edge plus its own offset, level with the arrow's top. With
    // the arrow at (120, 190) and offset 30 the experience begins at x = 150. Texts are drawn in
    // list order, which would matter if two of them overlapped.
    for (const auto& [dx, text] : texts) DrawStringToHandle(arrow.dx + dx, arrow.dy, text.c_str(), gResourceState.colorGreen, gResourceState.fontUi12);
    return Canvas();
  }

  int savedFont_ = 0;
  int32_t savedGreen_ = 0;
  MonsterKindRecord savedKind_{};
};

TEST_F(FacingReadout, TheArrowShowsTheFacedMonstersHitPointsInPercent) {
  struct ReadoutCase {
    const char* name;
    // maxHp is written into the catalogue entry of the kind, while hp, level and exp go into the
    // monster in the slot.
    int facing, kind, maxHp, hp, level, exp, blind;
    Piece arrow;
    std::vector<std::pair<int, std::string>> texts;
  };
  // The percentage is taken from a maximum that grows with the level: a base of 100 stands for 100
  // at level 1, so 37 hit points give 37 %, and for 150 at level 5, so 75 give 50 %. A base of 0
  // leaves nothing to divide by, and the arrow is expected alone. The arrow lies on the cell next
  // to the hero in the direction faced, so facing 8 puts it at (160, 150 - 40).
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
    // TearDown restores the entry of kSheetMonsterKind alone, and one case changes kind 36. Each
    // case therefore keeps the entry it is about to change and puts it back at its end.
    const MonsterKindRecord kept = gCatalogueState.monsterKinds[c.kind];
    Clean();
    gCatalogueState.monsterKinds[c.kind].maxHp = c.maxHp;
    gFloorState.monsters[kSlot].kind = static_cast<int16_t>(c.kind);
    gFloorState.monsters[kSlot].hp = c.hp;
    gFloorState.monsters[kSlot].level = c.level;
    gFloorState.monsters[kSlot].exp = c.exp;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gHeroState.heroBlind = static_cast<uint8_t>(c.blind);
    gItemState.abilityActive[316] = 1;
    // The monster of the readout comes from this slot number and not from the cell in front of the
    // hero. That is why the facings 8, 3 and 6 still show a percentage although the monster stays
    // on (19, 21).
    gEffectState.hpReadoutSlot = kSlot;
    gEffectState.facingArrowShown = 1;
    DrawActionEffects();
    // Taken before Expected runs, because that call clears the canvas and draws the wanted picture
    // onto it.
    const std::vector<uint32_t> drawn = Canvas();
    EXPECT_TRUE(drawn == Expected(c.arrow, c.texts));
    gCatalogueState.monsterKinds[c.kind] = kept;
  }
  // Without the ability the arrow comes alone; past value 1 nothing.
  Clean();
  gItemState.abilityActive[316] = 0;
  gEffectState.hpReadoutSlot = kSlot;
  gEffectState.facingArrowShown = 1;
  gHeroState.heroFacing = 2;
  DrawActionEffects();
  EXPECT_EQ(DrawnPieces(), (Pieces{P40(3, 360, 360, 160, 190)}));
  EXPECT_EQ(Drawn([] { gEffectState.facingArrowShown = 2; }), Pieces{});
}

// ---- Rows that write while they draw ---------------------------------------------------

TEST_F(EffectRows, AFearMarkLeftAtOneDrawsTwoFramesAndStops) {
  struct FearCase {
    // Points into the global effect state, so one loop can arm and read back each of the four
    // triggers. Clean changes the values there but not the place, and the pointer holds
    // throughout.
    uint8_t* trigger;
    Piece first, second, last;
  };
  // Round (100, 100): the marks of kind 168's second sprite.
  const int b = kSpriteBSlot + 168;
  // Each trigger has two places around the point (100, 100); for the first they are (60, 50) and
  // (130, 130). At value 1 the first place shows the cell at 1080 and the second the next one, at
  // 1120. The last frame shows 1160 on the first place alone.
  const std::vector<FearCase> cases = {
      {&gEffectState.fearFxStepA, P40(b, 1080, 0, 60, 50), P40(b, 1120, 0, 130, 130), P40(b, 1160, 0, 60, 50)},
      {&gEffectState.fearFxStepB, P40(b, 1080, 0, 50, 140), P40(b, 1120, 0, 160, 80), P40(b, 1160, 0, 50, 140)},
      {&gEffectState.fearFxStepC, P40(b, 1080, 0, 40, 60), P40(b, 1120, 0, 130, 150), P40(b, 1160, 0, 40, 60)},
      {&gEffectState.fearFxStepD, P40(b, 1080, 0, 150, 70), P40(b, 1120, 0, 60, 130), P40(b, 1160, 0, 150, 70)},
  };
  for (const FearCase& c : cases) {
    SCOPED_TRACE(c.first.dx);
    Clean();
    gEffectState.fearFxX = 100;
    gEffectState.fearFxY = 100;
    *c.trigger = 1;
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), Sorted({c.first, c.second}));
    // The row has moved its trigger from 1 straight to 3 while drawing. Callers need to start the
    // mark once and must not step it themselves.
    EXPECT_EQ(*c.trigger, 3);
    // Fresh and not Clean: the next frame must start from the value the row has just written.
    Fresh();
    DrawActionEffects();
    EXPECT_EQ(DrawnPieces(), (Pieces{c.last}));
    EXPECT_EQ(*c.trigger, 0);
    Fresh();
    DrawActionEffects();
    // The trigger is back at 0 and the canvas was cleared, so a third frame stays empty.
    EXPECT_EQ(CountLit(), 0);
  }
  // Set to 2 it draws its second pair once.
  Clean();
  gEffectState.fearFxX = 100;
  gEffectState.fearFxY = 100;
  gEffectState.fearFxStepA = 2;
  DrawActionEffects();
  // Starting at 2, both places show one cell further than they do at 1: 1120 and 1160 in place of
  // 1080 and 1120. There is no third cell left for the second place, and the trigger ends at 0
  // after this single frame.
  EXPECT_EQ(DrawnPieces(), Sorted({P40(b, 1120, 0, 60, 50), P40(b, 1160, 0, 130, 130)}));
  EXPECT_EQ(gEffectState.fearFxStepA, 0);
}

TEST_F(EffectRows, TheStormDrawsEachParticleAndMovesIt) {
  Clean();
  std::memset(gEffectState.stormParticles, 0, sizeof gEffectState.stormParticles);
  // The numbers are kind, x, y, phase and the two speeds. The horizontal speed is taken away and
  // the vertical one added: (100, 50) with speeds 4 and 6 becomes (96, 56), and a speed of -3
  // moves the second particle right, from 200 to 203.
  gEffectState.stormParticles[0] = {0, 100, 50, 3, 4, 6};
  gEffectState.stormParticles[1] = {1, 200, 60, 2, -3, 2};
  gEffectState.stormParticles[2] = {2, 30, 200, 1, 10, -5};
  gEffectState.stormParticles[3] = {5, 250, 250, 0, 1, 1};  // no such kind: moved, not drawn
  // A zeroed particle is of kind 0 at (0, 0) and would be drawn in the top left corner. The
  // remaining ones are parked off the canvas with no speed, so that only the four above can show.
  for (int i = 4; i < kStormParticlesShown; ++i) gEffectState.stormParticles[i] = {0, -100, -100, 0, 0, 0};
  gEffectState.stormFxOn = 1;
  DrawActionEffects();
  // Pieces are expected at the positions from before the move, (100, 50) and not (96, 56): the row
  // draws a particle first and moves it afterwards.
  EXPECT_EQ(DrawnPieces(),
            Sorted({P(3, 580, 160, 20, 20, 100, 50), P(3, 600, 180, 20, 20, 200, 60), P40(3, 680, 160, 30, 200)}));
  // The phase counts through 0..3 and wraps: 3 becomes 0, while 2 becomes 3. The speeds repeated
  // here are not compared.
  const StormParticle moved[4] = {{0, 96, 56, 0, 4, 6}, {1, 203, 62, 3, -3, 2}, {2, 20, 195, 2, 10, -5},
                                  {5, 249, 251, 1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(gEffectState.stormParticles[i].x, moved[i].x);
    EXPECT_EQ(gEffectState.stormParticles[i].y, moved[i].y);
    EXPECT_EQ(gEffectState.stormParticles[i].phase, moved[i].phase);
  }
}

// The two slide rows share the offset, the direction and the speed, so a case arms one of them at
// a time. The offset is stepped before the figure is drawn: in the first frame it already stands 5
// pixels from its cell.
TEST_F(EffectRows, SlidingFiguresMoveByTheirSpeedEachFrame) {
  struct SlideCase {
    const char* name;
    uint8_t* trigger;
    // left is the x of the sprite cell that belongs to the direction, for example 1000 for 6 and
    // 960 for 8.
    int kind, dir, left;
    int offX, offY;  // after one frame
  };
  const std::vector<SlideCase> cases = {
      {"split copy to the right", &gEffectState.splitFxStep, 13, 6, 1000, 5, 0},
      {"split copy down-left", &gEffectState.splitFxStep, 13, 1, 1240, -5, 5},
      {"spawned beside, up", &gEffectState.spawnSlideFxStep, kSheetMonsterKind, 8, 960, 0, -5},
  };
  for (const SlideCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    // The split row does not use this kind: its cases expect kind 13 whatever stands here. The row
    // for a monster spawned beside another one does take it.
    gEffectState.slideFxKind = kSheetMonsterKind;
    gEffectState.slideFxDir = static_cast<uint8_t>(c.dir);
    gEffectState.slideFxSpeed = 5;
    // Counted in cells of the view and not of the floor: column 3 gives 3 * 40 = 120 and row 4
    // gives 4 * 40 - 10 = 150, the base position in the check below.
    gEffectState.slideFxCol = 3;
    gEffectState.slideFxRow = 4;
    // The row adds to the offset and does not start it over, so whoever begins a slide has to set
    // it to zero first.
    gEffectState.slideFxOffsetX = gEffectState.slideFxOffsetY = 0;
    *c.trigger = 1;
    DrawActionEffects();
    EXPECT_EQ(gEffectState.slideFxOffsetX, c.offX);
    EXPECT_EQ(gEffectState.slideFxOffsetY, c.offY);
    EXPECT_EQ(DrawnPieces(), (Pieces{P40(kSpriteASlot + c.kind, c.left, 0, 120 + c.offX, 150 + c.offY)}));
    Fresh();
    DrawActionEffects();
    // The trigger is not armed again and the offset is kept, so the second frame doubles it.
    // Down-left at speed 5 goes from (-5, 5) to (-10, 10).
    EXPECT_EQ(gEffectState.slideFxOffsetX, 2 * c.offX);
    EXPECT_EQ(gEffectState.slideFxOffsetY, 2 * c.offY);
  }
  gEffectState.splitFxStep = 0;
  gEffectState.spawnSlideFxStep = 0;
  gEffectState.slideFxOffsetX = gEffectState.slideFxOffsetY = 0;
}

TEST_F(EffectRows, TheKnockFlightNotesTheKnockedKindAndComesDownBehind) {
  struct KnockCase {
    int facing, dx, dy, left;
  };
  // The figure is shifted by 20 pixels, half a cell, against the hero's facing: facing left (4)
  // moves it right, facing up (8) moves it down, and a diagonal such as 3 shifts both axes.
  const std::vector<KnockCase> cases = {{4, 20, 0, 1080}, {8, 0, 20, 960}, {3, -20, -20, 1160}, {9, -20, 20, 1120}};
  for (const KnockCase& c : cases) {
    SCOPED_TRACE(c.facing);
    Clean();
    // Set to something other than the expected kind, so the check after the frame proves that
    // drawing wrote it.
    gEffectState.knockedKind = 0;
    gEffectState.catchRecord = kSlot;
    // Flight cell (21, 20) lies at (200, 150), the base of the expected position. With facing 4
    // the figure is therefore expected at (220, 150).
    gHeroState.flightX = 21;
    gHeroState.flightY = 20;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gEffectState.knockFlightFxShown = 1;
    DrawActionEffects();
    EXPECT_EQ(gEffectState.knockedKind, kSheetMonsterKind);
    EXPECT_EQ(DrawnPieces(), (Pieces{P40(kSpriteASlot + kSheetMonsterKind, c.left, 0, 200 + c.dx, 150 + c.dy)}));
  }
}

TEST_F(EffectRows, ThePitfallHidesTheHeroFromItsFifteenthValue) {
  for (int v = 1; v <= 18; ++v) {
    SCOPED_TRACE(v);
    Clean();
    // Cleared before each value, so the result comes from this frame alone and not from the one
    // before.
    gHeroState.heroHidden = 0;
    gEffectState.pitfallFxStep = static_cast<uint8_t>(v);
    DrawActionEffects();
    // The flag is expected to be raised at 15 and 16 only; at 17 and 18 it must remain at the 0
    // set above. A caller that wants the hero hidden for longer cannot rely on this row for it.
    EXPECT_EQ(gHeroState.heroHidden, v == 15 || v == 16 ? 1 : 0);
  }
  gHeroState.heroHidden = 0;
}

TEST_F(EffectRows, IconRowsStoreTheirItemAsTheSelectedOne) {
  struct IconCase {
    const char* name;
    std::function<void()> arm;
    int kind, star;
  };
  // Rows 23 and 24 take their item from the same two fields, and row 26 shares the star field with
  // them. The selected item is thus overwritten by merely drawing a frame, which matters to code
  // that reads it afterwards.
  const std::vector<IconCase> cases = {
      {"23 stolen item", [] { gEffectState.stealFxStep = 3, gEffectState.thiefSlot = kSlot, gEffectState.stolenItemKind = 600, gEffectState.catchStar = 2; }, 600, 2},
      {"24 picked-up item", [] { gEffectState.pickUpFxStep = 3, gEffectState.stolenItemKind = 601, gEffectState.catchStar = 1; }, 601, 1},
      {"26 smashed item", [] { gEffectState.smashFxStep = 2, gEffectState.smashItemKind = 805, gEffectState.catchStar = 3; }, 805, 3},
      {"111 fished bag item",
       [] {
         // The item is looked up in the bag through fishTrapSlot, so slot 4 must hold one before
         // the frame is drawn.
         gEffectState.fishTrapFxMode = 2, gEffectState.flyOffVariant = 0, gEffectState.fishTrapSlot = 4;
         gItemState.inventory[4].kind = 130, gItemState.inventory[4].star = 1;
       },
       130, 1},
      // The food's kind only: the star mark keeps its value.
      {"139 eaten food", [] { gEffectState.eatFxStep = 1, gEffectState.eatFxFoodKind = 620; }, 620, 7},
  };
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.name);
    Clean();
    gItemState.selItemKind = 0;
    // No case arms a star of 7, so it works as a marker: it must be replaced by the rows that
    // store a star and must survive row 139, which stores the kind alone.
    gItemState.selItemStar = 7;
    c.arm();
    DrawActionEffects();
    EXPECT_EQ(gItemState.selItemKind, c.kind);
    EXPECT_EQ(gItemState.selItemStar, c.star);
  }
  // The bag and the selected item are item state, which the monster clean-up in TearDown does not
  // reach, so the test empties them itself.
  gItemState.inventory[4] = ItemRecord{};
  gItemState.selItemKind = gItemState.selItemStar = 0;
}

// ---- Sounds -------------------------------------------------------------------------------

std::vector<int> gSounds;

TEST_F(EffectRows, BoulderAndRollerSoundOnceAtTheirFourthValueAndVanishAtEleven) {
  // The hook notes each sound id in gSounds. The list lives at namespace scope, so the lambda
  // needs no capture.
  gSoundState.soundEffectTrace = [](int id) { gSounds.push_back(id); };
  struct SoundCase {
    uint8_t* trigger;
    int sound, last;
  };
  for (const SoundCase& c : {SoundCase{&gEffectState.boulderFxStep, 137, 14}, SoundCase{&gEffectState.rollerFxStep, 138, 15}}) {
    // The sound id tells the two runs apart in a failure message: 137 for the boulder, 138 for the
    // roller.
    SCOPED_TRACE(c.sound);
    Clean();
    gSounds.clear();
    std::vector<int> at;
    // The test plays the part of the caller that steps the trigger, one frame for each value, and
    // goes on past 11 to see that no second sound follows.
    for (int v = 1; v <= c.last; ++v) {
      Fresh();
      *c.trigger = static_cast<uint8_t>(v);
      // Comparing the length around the call ties a sound to the value that made it. The list of
      // ids alone would show that there was one sound, but not when.
      const size_t before = gSounds.size();
      DrawActionEffects();
      if (gSounds.size() != before) at.push_back(v);
      if (v == 11) {
        EXPECT_EQ(CountLit(), 0);
      }
    }
    // The two checks belong together: one sound over the whole run, and that one at value 4. A row
    // that repeated it in each frame from 4 on would fail both.
    EXPECT_EQ(gSounds, (std::vector<int>{c.sound}));
    EXPECT_EQ(at, (std::vector<int>{4}));
    *c.trigger = 0;
  }
  // Unhooked at the end, so sounds of later tests are not recorded into this list.
  gSoundState.soundEffectTrace = nullptr;
}

// ---- Monster slots from globals ------------------------------------------------------------

TEST_F(EffectRows, RowsOnAMonsterSlotOutsideTheTableDrawNothing) {
  struct SlotCase {
    const char* name;
    std::function<void(int)> arm;
    int kind;  // of the monster in the slot when the slot is sound
  };
  // Each arm gets the slot as an argument and puts it into the global its row reads. Rows 42 and
  // 150 share turnLoopMonster, and rows 44 and 149 share targetMonster, so one stale number can
  // reach several rows.
  const std::vector<SlotCase> cases = {
      {"12", [](int s) { gEffectState.monsterShotFxStep = 6, gEffectState.monsterShotFxSlot = s, gHeroState.flightX = 21, gHeroState.flightY = 20; }, 169},
      {"23", [](int s) { gEffectState.stealFxStep = 3, gEffectState.thiefSlot = s, gEffectState.stolenItemKind = 600; }, kSheetMonsterKind},
      {"25", [](int s) { gEffectState.monsterWarpFxStep = 3, gEffectState.warpMonsterSlot = s; }, kSheetMonsterKind},
      {"42", [](int s) { gEffectState.monsterChangeFxStep = 3, gHeroState.turnLoopMonster = s; }, kSheetMonsterKind},
      {"43", [](int s) { gEffectState.knockFlightFxShown = 1, gEffectState.catchRecord = s, gHeroState.flightX = 21, gHeroState.flightY = 20; },
       kSheetMonsterKind},
      {"44", [](int s) { gEffectState.pepperFxStep = 3, gHeroState.targetMonster = s; }, kSheetMonsterKind},
      {"47", [](int s) { gEffectState.agingFxStep = 15, gEffectState.fxMonsterSlot = s; }, kSheetMonsterKind},
      {"149", [](int s) { gEffectState.mirrorFxStep = 30, gHeroState.targetMonster = s; }, kSheetMonsterKind},
      {"150", [](int s) { gEffectState.mirrorTrapFxStep = 5, gHeroState.turnLoopMonster = s; }, kSheetMonsterKind},
  };
  for (const SlotCase& c : cases) {
    // Slots run from 1, so 0 and -1 lie below the table, kMaxMonsters is the first number too high
    // and 100000 is far out. A row that used such a number unchecked would read memory outside the
    // monster array.
    for (int slot : {0, -1, kMaxMonsters, 100000}) {
      SCOPED_TRACE(std::string(c.name) + " slot " + std::to_string(slot));
      Clean();
      c.arm(slot);
      DrawActionEffects();
      EXPECT_EQ(CountLit(), 0);
    }
    // The same row on the monster's slot draws.
    Clean();
    // The counterpart of the empty checks: with the same arming and a valid slot something must
    // appear, otherwise the rows above might have been empty for another reason. Row 12 needs kind
    // 169 for this, because the usual kind has no launch.
    gFloorState.monsters[kSlot].kind = static_cast<int16_t>(c.kind);
    c.arm(kSlot);
    DrawActionEffects();
    EXPECT_GT(CountLit(), 0) << c.name;
  }
  // The frozen hero keeps his frost when the breathing monster's slot is
  // outside the table; only the breath is left out.
  Clean();
  gEffectState.freezeFxStep = 4;
  gEffectState.freezeFxFromMonster = 1;
  gEffectState.freezeFxCol = 21;
  gEffectState.freezeFxRow = 20;
  // The highest limit is used as the slot, so the breathing monster cannot be looked up while the
  // other settings of the frost are valid.
  gHeroState.targetMonster = kMaxMonsters;
  DrawActionEffects();
  EXPECT_TRUE(ShowsAt(P40(3, 640, 520, 160, 150), 150));
  // 1600 is 40 * 40, exactly the frost cell on the hero. A breath drawn anywhere beside it would
  // raise the count.
  EXPECT_EQ(CountLit(), 1600);
}

// ---- The game-over rise --------------------------------------------------------------------

TEST_F(EffectRows, TheGameOverRiseFadesItsCellsUnderTheFrame) {
  struct RiseCase {
    int t, alpha;
  };
  // Without the frame picture the cells show at 250 - t, held to 0..255.
  const int frame = gResourceState.images[8];
  // With the frame in place nothing of the cells could be seen, because it covers the screen
  // opaquely. The handle is kept above and put back after the loop.
  gResourceState.images[8] = 0;
  // The four values cover the middle and both limits: 250 - 100 = 150 is used as it is, 250 + 10 =
  // 260 is held to 255, 250 - 250 is exactly 0, and 250 - 300 = -50 is held to 0.
  for (const RiseCase& c : {RiseCase{100, 150}, RiseCase{-10, 255}, RiseCase{250, 0}, RiseCase{300, 0}}) {
    SCOPED_TRACE(c.t);
    Clean();
    gEffectState.gameOverFxRise = c.t;
    DrawActionEffects();
    // When visible, a cell stands at its base height minus t, so it climbs as t grows: the first
    // is at y = 0 for t = 100 and at y = 110 for t = -10. The cells from 1000 and 1040 are drawn
    // at x = 200 and 230. Columns 230 to 239 are blended twice and match neither alone, so 30
    // pixels of each are checked, the second from 1050 at x = 240.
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
  gResourceState.images[8] = frame;
  // The frame lies opaque over the whole screen, over the cells.
  Clean();
  gEffectState.gameOverFxRise = 100;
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
  // Slot 17 gets its picture separately, after the general set, so the order of these two lines
  // decides which one the slot ends up with.
  gResourceState.images[17] = scenetest::ToGraph(standin::BuildMainSheet());
  struct Shot {
    const char* name;
    std::function<void()> arm;
  };
  const std::vector<Shot> shots = {
      {"effect_rows_aura_and_blast.png",
       [] {
         gEffectState.auraFxStep = 6, gEffectState.auraFxKind = 0;
         gEffectState.blastFrame = 7, gHeroState.blastX = 22, gHeroState.blastY = 21;
       }},
      {"effect_rows_storm.png",
       [] {
         // Multiples of 37 and 53 wrapped at 340 scatter the particles without random numbers, so
         // the picture is the same on each run. Particle 10 lands at (370 - 340, 530 - 340) = (30,
         // 190). The kinds stay within 0..2, since others are moved but not drawn.
         for (int i = 0; i < kStormParticlesShown; ++i)
           gEffectState.stormParticles[i] = {i % 3, (i * 37) % 340, (i * 53) % 340, i % 4, 3, 2};
         gEffectState.stormFxOn = 1;
         // The cloud of row 15 has its own trigger, so the storm's particles and the cloud appear
         // together in one picture.
         gEffectState.stormCloudFxStep = 9;
       }},
      {"effect_rows_bomb_trap_v23.png", [] { gEffectState.bombTrapFxStep = 23; }},
      {"effect_rows_magnet_pincer_v5.png", [] { gEffectState.magnetFxStepD = 5; }},
      {"effect_rows_game_over_t60.png", [] { gEffectState.gameOverFxRise = 60; }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    Clean();
    s.arm();
    DrawActionEffects();
    // A floor against empty or nearly empty pictures, not a check of the drawing: 400 pixels is
    // the area of one 20 by 20 storm particle. The exact cells are checked by the tables above.
    EXPECT_GT(CountLit(), 400);
    // Saving is part of the test, so a picture that cannot be written fails the case instead of
    // going unnoticed.
    EXPECT_TRUE(KitSaveImagePng(gResourceState.canvas, ShotPath(s.name)));
  }
}

}  // namespace
}  // namespace figtest
