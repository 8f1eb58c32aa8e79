// The hero's figure: the walk cycle, the pose rules in their order of
// priority, the swing and its lunge, the turn toward an attacker, the counters
// the drawers step (once per frame, however often the hero is drawn), the
// afterimages of erased time, the throw and the action figure, and the
// half-size twin.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/hero_marks.h"
#include "render/hero_sprite.h"
#include "render/hero_sprite_fixture.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace herotest {
namespace {

using scenetest::Blend;
using scenetest::CanvasPx;

// Both helpers read the centre of a 40 by 40 place. The twin's 20 by 20 square sits in the middle
// of it, (170, 160) to (190, 180) for the hero, so the pixel (180, 170) serves both drawers.
class HeroSpriteTest : public HeroDrawTest {
 protected:
  static std::string HeroAt(int x = 160, int y = 150) { return At(x + 20, y + 20); }
  // What the twin drew in the 20 by 20 square of a full-size place (x, y).
  static std::string SmallAt(int x = 160, int y = 150) { return At(x + 20, y + 20); }
  static void DrawSmall() {
    SetDrawMode(DX_DRAWMODE_BILINEAR);
    DrawHeroSpriteSpecialMode();
    SetDrawMode(DX_DRAWMODE_NEAREST);
  }
};

std::string Cell3(int x, int y) { return Name(SlotCell(3, x, y)); }

// Facing 4 is block 1 (x 120), facing 9 block 7 (x 840).
TEST_F(HeroSpriteTest, WalkCycleByTickAtNormalAndDoublePace) {
  // A, B and C stand for offsets 0, 40 and 80 in the facing's block, one letter per tick. At tick
  // 3 the normal pace is still on A, x 120, while the dash is already on C, x 200; the dash runs
  // its cycle twice in 12 ticks.
  const char* normal = "AAAABBCCCCBB";
  const char* fast = "AABCCBAABCCB";
  for (int dash = 0; dash <= 1; ++dash) {
    for (int t = 0; t < 12; ++t) {
      ResetHeroWorld();
      gHeroState.heroFacing = 4;
      gRenderState.heroAnimTick = t;
      gHeroState.heroDashing = dash;
      DrawHeroSprite();
      const int abc = (dash ? fast : normal)[t] - 'A';
      EXPECT_EQ(HeroAt(), Cell3(120 + 40 * abc, 0)) << "tick " << t << " dash " << dash;
    }
  }
  ResetHeroWorld();
  gHeroState.heroFacing = 9;
  gHeroState.heroHaste = 1;
  gRenderState.heroAnimTick = 3;
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(840 + 80, 0)) << "hasted";
  ResetHeroWorld();
  gHeroState.heroFacing = 9;
  gHeroState.altPersonaCounter = 5;
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(840, 1200)) << "the other persona";
}

TEST_F(HeroSpriteTest, FacingFiveOrOutOfRangeDrawsNoWalkCell) {
  for (int f : {0, 5, 10, 200}) {
    ResetHeroWorld();
    gHeroState.heroFacing = static_cast<uint8_t>(f);
    DrawHeroSprite();
    EXPECT_EQ(HeroAt(), "none") << f;
  }
}

// One pose case: the state set over a standing hero facing down (block 0),
// and what lands at a point (the hero's place unless given).
struct PoseCase {
  const char* name;
  // Runs inside the test, after SetUp has reset the world; a state set while the table is built
  // would be wiped.
  std::function<void()> set;
  // Worked out when the table is built, before any SetUp. Name and SlotCell only compute, and
  // SlotTags makes its map on the first call, so no sheet has to exist yet.
  std::string want;
  int x = 160;
  int y = 150;
};

class PoseRuleTest : public HeroSpriteTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PoseRuleTest, FirstRuleThatAppliesDrawsTheHero) {
  const PoseCase& c = GetParam();
  c.set();
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(c.x, c.y), c.want);
}

// Cases that set two states pin the order of the rules: persona 91 wins over nutrition, and
// nutrition over despair. "Goes on" means that a rule passes the hero to a later one: at 0 HP with
// despairPose 2 the despair cell appears, not the downed one. "none" means that a rule applied and
// drew nothing, so the walk must not take over. The two numbers after a cell move the point that
// is read: (160, 120) reads the pixel (180, 140), above the hero's usual square.
INSTANTIATE_TEST_SUITE_P(
    Rules, PoseRuleTest,
    ::testing::Values(
        PoseCase{"self-shot beats everything",
                 [] {
                   // The cell follows heroAnimTick: 9 gives y 240 here, and 2 gives y 200 in the
                   // twin's test.
                   gRenderState.selfShotTurns = 1, gHeroState.heroHidden = 1, gHeroState.heroHp = 0, gRenderState.heroAnimTick = 9;
                 },
                 Name(SlotCell(14, 520, 240)), 160, 160},
        PoseCase{"hidden", [] { gHeroState.heroHidden = 1, gRenderState.nutritionPose = 1; }, "none"},
        PoseCase{"downed at exactly 0 HP, facing 6", [] { gHeroState.heroHp = 0, gHeroState.heroFacing = 6; }, Cell3(960 + 120, 0)},
        PoseCase{"negative HP stands", [] { gHeroState.heroHp = -1; }, Cell3(0, 0)},
        PoseCase{"downed and fading", [] { gHeroState.heroHp = 0, gHeroState.fadingCounter = 30; }, Cell3(280, 880), 160, 160},
        PoseCase{"downed, fading begun", [] { gHeroState.heroHp = 0, gHeroState.fadingCounter = 1; }, Cell3(0, 880)},
        PoseCase{"given up in the other persona", [] { gHeroState.heroHp = 0, gMenuState.giveUpStage = 3, gHeroState.altPersonaCounter = 4; },
                 Cell3(1120, 1200)},
        PoseCase{"given up: lies asleep", [] { gHeroState.heroHp = 0, gMenuState.giveUpStage = 3; }, Cell3(1280, 0)},
        PoseCase{"downed in despair goes on", [] { gHeroState.heroHp = 0, gRenderState.despairPose = 2; }, Cell3(1160, 40)},
        PoseCase{"persona 91", [] { gHeroState.altPersonaCounter = 91, gRenderState.nutritionPose = 1; }, Cell3(960, 1200)},
        PoseCase{"persona switch", [] { gRenderState.personaSwitchPose = 1, gRenderState.framePhase = 5; }, Cell3(1080, 1200)},
        PoseCase{"hub return 2", [] { gRenderState.hubReturnPose = 2; }, Cell3(480, 1080)},
        PoseCase{"workshop material step", [] { gRenderState.synthesisStage = 3; }, Cell3(40, 0)},
        PoseCase{"chocolate gift", [] { gRenderState.heroReactPose = 2; }, Cell3(1240, 1200)},
        PoseCase{"nutrition beats despair", [] { gRenderState.nutritionPose = 1, gRenderState.despairPose = 1; }, Cell3(1280, 160)},
        PoseCase{"warp 3", [] { gRenderState.warpPose = 3; }, Cell3(1320, 240)},
        PoseCase{"smash", [] { gRenderState.smashPose = 2; }, Cell3(1120, 120)},
        PoseCase{"UV lamp 7", [] { gRenderState.uvLampPose = 7; }, Cell3(160, 1080)},
        PoseCase{"UV lamp 8 hides", [] { gRenderState.uvLampPose = 8; }, "none"},
        PoseCase{"hand sign 3", [] { gRenderState.heroHandSign = 3; }, Cell3(760, 80)},
        PoseCase{"mask 3", [] { gRenderState.maskPose = 3; }, Cell3(560, 1160)},
        PoseCase{"mask 6", [] { gRenderState.maskPose = 6; }, Cell3(520, 1040)},
        PoseCase{"mask 9 hides", [] { gRenderState.maskPose = 9; }, "none"},
        PoseCase{"hold-up 1 late phase", [] { gRenderState.holdUpPose = 1, gRenderState.framePhase = 3; }, Cell3(1200, 160)},
        PoseCase{"heal sound", [] { gRenderState.healSoundPose = 1; }, Cell3(520, 80)},
        PoseCase{"holy water 2", [] { gRenderState.holyWaterPose = 2; }, Cell3(680, 80)},
        PoseCase{"DISC capacity", [] { gRenderState.discCapacityPose = 1; }, Cell3(560, 80)},
        PoseCase{"spirit photo 2", [] { gRenderState.spiritPhotoPose = 2; }, Cell3(760, 80)},
        PoseCase{"fading, not downed", [] { gHeroState.fadingCounter = 12, gRenderState.transformPose = 3; }, Cell3(0, 880)},
        PoseCase{"transform 16", [] { gRenderState.transformPose = 16; }, Cell3(600, 960)},
        PoseCase{"transform 18", [] { gRenderState.transformPose = 18; }, Cell3(40, 920)},
        PoseCase{"transform 21 hides", [] { gRenderState.transformPose = 21; }, "none"},
        PoseCase{"faded out", [] { gHeroState.fadingCounter = 40; }, Cell3(280, 880), 160, 160},
        PoseCase{"body split 3 high up", [] { gRenderState.bodySplitPose = 3; }, Cell3(120, 880), 160, 120},
        PoseCase{"body split 11 hides", [] { gRenderState.bodySplitPose = 11; }, "none"},
        PoseCase{"sword double 2", [] { gRenderState.swordDoublePose = 2; }, Cell3(1200, 80)},
        PoseCase{"friction slide 2", [] { gRenderState.stealFrictionPose = 2; }, Cell3(320, 1080)},
        PoseCase{"command 3", [] { gRenderState.commandPose = 3; }, Cell3(1080, 40)},
        PoseCase{"strip 2, two pixels lower", [] { gRenderState.stripPose = 2; }, Cell3(960, 40), 160, 152},
        PoseCase{"strip 5 hides", [] { gRenderState.stripPose = 5; }, "none"},
        PoseCase{"detonate", [] { gRenderState.detonatePose = 1; }, Cell3(1080, 120)},
        PoseCase{"plane's end", [] { gEffectState.planeShotFxMode = 10, gEffectState.planeFxPhase = 2; }, Cell3(880, 80)},
        PoseCase{"star 1", [] { gRenderState.starPose = 1; }, Cell3(1200, 1200)},
        PoseCase{"star 5 hides", [] { gRenderState.starPose = 5; }, "none"},
        PoseCase{"spin 2", [] { gRenderState.spinPose = 2; }, Cell3(1080, 1280)},
        PoseCase{"use item, phase 3", [] { gRenderState.useItemPose = 1, gRenderState.framePhase = 3; }, Cell3(40, 80)},
        PoseCase{"eating, phase 2", [] { gRenderState.heroItemFxKind = 3, gRenderState.heroItemFxPhase = 2; }, Cell3(1200, 200)},
        PoseCase{"item effect 6, phase 4", [] { gRenderState.heroItemFxKind = 6, gRenderState.heroItemFxPhase = 4; }, Cell3(1200, 1240)},
        PoseCase{"unknown item effect goes on", [] { gRenderState.heroItemFxKind = 9, gRenderState.abilityPose = 1; }, Cell3(1000, 400)},
        PoseCase{"ball 1 at phase 9", [] { gRenderState.playerBallState = 1, gRenderState.playerBallPhase = 9; }, Cell3(80, 240)},
        PoseCase{"ball 1 in flight hides", [] { gRenderState.playerBallState = 1, gRenderState.playerBallPhase = 18; }, "none"},
        PoseCase{"ball 2 at phase 12", [] { gRenderState.playerBallState = 2, gRenderState.playerBallPhase = 12; }, Cell3(120, 240)},
        PoseCase{"mirror pull 10", [] { gRenderState.mirrorPullStep = 10; }, Cell3(960, 360)},
        PoseCase{"mirror pull 83 stands", [] { gRenderState.mirrorPullStep = 83; }, Cell3(0, 0)},
        PoseCase{"given up and asleep: no bubble", [] { gHeroState.heroAsleepTurns = 3, gMenuState.giveUpStage = 3; }, Cell3(1280, 0)},
        PoseCase{"storm", [] { gRenderState.stormPose = 1; }, Cell3(400, 80)},
        PoseCase{"max HP raised while yelling", [] { gRenderState.maxHpRaisedPose = 1, gRenderState.yellStep = 2; }, Cell3(1000, 1240)},
        PoseCase{"max HP raised: hurt cell", [] { gRenderState.maxHpRaisedPose = 1, gHeroState.heroFacing = 8; }, Cell3(960 + 80, 0)},
        PoseCase{"blow of kind 2", [] { gRenderState.hitFxOnHero = 2; }, Cell3(960, 0)},
        PoseCase{"trap acting, kind 2", [] { gEffectState.hitFxFront = 2; }, Cell3(1160, 1240)},
        PoseCase{"recoil without a known figure: swing C", [] { gRenderState.heroRecoilOn = 1, gHeroState.heroFacing = 6; },
                 Cell3(360 + 80, 40)},
        PoseCase{"ability shot: recoil draws nothing", [] { gRenderState.heroRecoilOn = 1, gHeroState.abilityShotRequest = 1; }, "none"},
        PoseCase{"damage shield over the walk", [] { gRenderState.damageShield = 3; }, Name(SlotCell(14, 440, 200))}),
    [](const ::testing::TestParamInfo<PoseCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "mask 3" becomes
      // "mask_3"; names must stay unique after that change. The cast keeps isalnum within its
      // defined range where char is signed.
      std::string s = info.param.name;
      for (char& ch : s)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return s;
    });

// A paralysed hero's pose lies under his paralysis mark.
TEST_F(HeroSpriteTest, ParalysedHeroUnderHisMark) {
  // Pose and mark land on the same square, where a plain cell-ID sheet would show only the upper
  // one; the marker sheet keeps them apart. The list holds the pose, the mark, the hurt cell and a
  // yell cell. The first check wants pose and mark; in the second the yell takes the pose's place
  // and the mark stays.
  const std::vector<SheetCell> cells = {{1280, 1280}, {560, 200}, {960, 0}, {1040, 1240}};
  gResourceState.images[3] = MakeMarkerSheet(cells);
  gHeroState.heroParalysedTurns = 99;
  DrawHeroSprite();
  EXPECT_EQ(MarkersAt(cells, 160, 150), (std::vector<std::string>{Cell3(1280, 1280), Cell3(560, 200)}));
  ResetHeroWorld();
  // ResetHeroWorld put the plain sheet back in slot 3, so the markers must go in again; the same
  // list returns the handle made before.
  gResourceState.images[3] = MakeMarkerSheet(cells);
  gHeroState.heroParalysedTurns = 2;
  gRenderState.yellStep = 3;
  gRenderState.framePhase = 0;
  DrawHeroSprite();
  EXPECT_EQ(MarkersAt(cells, 160, 150), (std::vector<std::string>{Cell3(560, 200), Cell3(1040, 1240)}));
}

TEST_F(HeroSpriteTest, SeeThroughInsideAWallAndWhileInvisible) {
  gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)] = kTileWall;
  DrawHeroSprite();
  EXPECT_EQ(CanvasPx(180, 170), Blend(SlotCell(3, 0, 0), 0, 150));
  ResetHeroWorld();
  gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)] = kTileWall;
  // Both reasons at once give alpha 100, the lower value; they do not multiply, which would give
  // about 59.
  gHeroState.heroInvisible = 1;
  DrawHeroSprite();
  EXPECT_EQ(CanvasPx(180, 170), Blend(SlotCell(3, 0, 0), 0, 100));
}

TEST_F(HeroSpriteTest, TwoPiecePosesDrawBoth) {
  gRenderState.hubSeatScene = 1;
  gRenderState.framePhase = 4;
  DrawHeroSprite();
  EXPECT_EQ(At(190, 140), Cell3(480, 440)) << "the seat's lower half";
  EXPECT_EQ(At(150, 83), Cell3(600, 400));

  ResetHeroWorld();
  // The star covers y 145 to 184. The read at 146 is above the hero's usual square and the one at
  // 187 is below the star, so neither piece can hide the other.
  gRenderState.starPose = 3;
  gRenderState.starEffect = 1;
  DrawHeroSprite();
  EXPECT_EQ(At(180, 146), Name(SlotCell(1, 1120, 320))) << "the star of the star sheet at (160, 145)";
  EXPECT_EQ(At(180, 187), Cell3(1160, 1200)) << "the hero below the star";

  ResetHeroWorld();
  gEffectState.planeShotFxMode = 10;
  gEffectState.planeFxPhase = 7;
  DrawHeroSprite();
  EXPECT_EQ(At(125, 145), Cell3(1000, 240)) << "the plane's 80 by 40 piece at (120, 140)";
  // This point lies inside the plane's piece too, x 120 to 199 and y 140 to 179, so the hero must
  // be drawn after it.
  EXPECT_EQ(At(180, 170), Cell3(880, 80));

  ResetHeroWorld();
  gHeroState.heroFrozenTurns = 2;
  DrawHeroSprite();
  EXPECT_EQ(CanvasPx(180, 170), Blend(SlotCell(3, 40, 360), SlotCell(3, 960, 0), 170)) << "ice over the hero";

  ResetHeroWorld();
  gHeroState.heroAsleepTurns = 2;
  gMenuState.giveUpStage = 0;
  gRenderState.framePhase = 2;
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(400, 320)) << "the sleep bubble over the sleeper";

  ResetHeroWorld();
  gRenderState.heroItemFxKind = 5;
  gRenderState.heroItemFxPhase = 4;
  DrawHeroSprite();
  // Lifted by 3, the icon covers y 147 to 186, so y 188 shows the hero; an icon at y 150 would
  // still cover that point.
  EXPECT_EQ(At(180, 168), Name(SlotCell(9, 440, 80))) << "kind 5's icon 3 pixels up";
  EXPECT_EQ(At(180, 188), Cell3(200, 80));
}

TEST_F(HeroSpriteTest, FlattenedHeroIsSqueezedIntoTheLowerThirtyRows) {
  // The cell's 40 rows are pressed into y 160 to 189, so y 155, inside the usual square, stays
  // empty and y 175 shows the cell.
  gHeroState.heroFlattenedTurns = 1;
  DrawHeroSprite();
  EXPECT_EQ(At(180, 155), "none");
  EXPECT_EQ(At(180, 175), Cell3(960, 0));
  // The twin has no flattened picture: it walks on at half size.
  ResetHeroWorld();
  gHeroState.heroFlattenedTurns = 1;
  DrawSmall();
  EXPECT_EQ(At(180, 170), Cell3(0, 0));
  EXPECT_EQ(At(165, 170), "none");
}

TEST_F(HeroSpriteTest, HeldIconsStayFullSizeAtTheirPointInBothDrawers) {
  for (bool small : {false, true}) {
    ResetHeroWorld();
    gRenderState.holdUpPose = 2;
    gRenderState.poseItemKind = 1;  // gold: (0, 0) of the icon sheet
    // An attack step lunges the hero to the right, but the icon must not follow: its square stays
    // (175, 135) to (214, 174). The two reads lie near opposite corners, so an icon moved by 6
    // pixels or drawn at half size would miss at least one.
    gEffectState.attackAnimStep = 5;
    gHeroState.heroFacing = 6;
    if (small) {
      DrawSmall();
    } else {
      DrawHeroSprite();
    }
    EXPECT_EQ(At(176, 136), Name(SlotCell(9, 0, 0))) << small;
    EXPECT_EQ(At(214, 174), Name(SlotCell(9, 0, 0))) << small;
  }
  ResetHeroWorld();
  gRenderState.presentItemPose = 1;
  gRenderState.poseItemKind = 901;
  DrawHeroSprite();
  EXPECT_EQ(At(176, 136), Name(SlotCell(23, 0, 40)));
  EXPECT_EQ(At(165, 185), Cell3(1280, 160));
}

TEST_F(HeroSpriteTest, SwingLungesTowardTheFacing) {
  struct Case {
    int kind;
    int raining;
    bool small;
    int x;
    int row;
  };
  // The values are weapon kind, rain, twin, the figure's left edge and the swing's row. Facing 6
  // moves only x, so at step 5 the common lunge of 6 gives 166 and the long one of 22 gives 182.
  // Kind 133 lunges far in both drawers. Kind 129 needs rain and the full-size drawer: the twin in
  // rain still gives 166 and row 40.
  for (const Case c : {Case{0, 0, false, 166, 40}, Case{133, 0, false, 182, 1320}, Case{129, 1, false, 182, 1360},
                       Case{129, 0, false, 166, 40}, Case{133, 0, true, 182, 1320}, Case{129, 1, true, 166, 40}}) {
    ResetHeroWorld();
    gHeroState.heroFacing = 6;
    gEffectState.attackAnimStep = 5;
    gItemState.equippedAttackKind = c.kind;
    gDiscState.raining = static_cast<uint8_t>(c.raining);
    if (c.small) {
      DrawSmall();
    } else {
      DrawHeroSprite();
    }
    EXPECT_EQ(At(c.x + 20, 170), Cell3(360 + 80, c.row)) << c.kind << " rain " << c.raining << " small " << c.small;
    EXPECT_EQ(gRenderState.heroLungeOffset, c.x - 160);
    if (!c.small) {
      EXPECT_EQ(At(c.x + 1, 151), Cell3(360 + 80, c.row)) << "cell C of the swing, at the lunge";
      EXPECT_EQ(At(c.x - 1, 151), "none");
    }
  }
  // A blow in the same frame draws the hurt cell over the swing; no walk cell.
  ResetHeroWorld();
  gHeroState.heroFacing = 6;
  gEffectState.attackAnimStep = 3;
  gRenderState.hitFxOnHero = 2;
  DrawHeroSprite();
  EXPECT_EQ(At(184, 170), Cell3(960 + 120, 0));
  // With a lunge of 4 the figure covers x 164 to 203. Finding 162 empty also shows that no walk
  // cell was left at x 160.
  EXPECT_EQ(At(162, 170), "none") << "the hero is 4 pixels forward at step 3";
  // Step 0 leaves the lunge alone.
  ResetHeroWorld();
  gRenderState.heroLungeOffset = 9;
  DrawHeroSprite();
  EXPECT_EQ(gRenderState.heroLungeOffset, 9);
  EXPECT_EQ(HeroAt(), Cell3(0, 0));
}

TEST_F(HeroSpriteTest, AttackStepsPickSwingCells) {
  // One letter per step, counted from 1: step 3 uses B, x 40, and steps 4 to 9 use C, x 80.
  const char* cells = "AABCCCCCCAA";
  for (int step = 1; step <= 11; ++step) {
    ResetHeroWorld();
    gHeroState.heroFacing = 2;
    gEffectState.attackAnimStep = static_cast<uint8_t>(step);
    DrawHeroSprite();
    int dx = 0;
    int dy = 0;
    // Must follow the draw, which stores this step's lunge. Facing 2 moves the hero straight down
    // the canvas, so the probe follows by dy alone.
    FacingOffset(2, gRenderState.heroLungeOffset, &dx, &dy);
    EXPECT_EQ(At(180, 170 + dy), Cell3(40 * (cells[step - 1] - 'A'), 40)) << step;
  }
}

TEST_F(HeroSpriteTest, AVisibleAttackerTurnsTheHeroForGood) {
  gFloorState.monsters[3].kind = 10;
  gFloorState.monsters[3].facing = 4;  // striking leftwards: it stands on his right
  gFloorState.currentMonster = 3;
  gRenderState.hitFxOnHero = 1;
  gHeroState.heroFacing = 2;
  DrawHeroSprite();
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(HeroAt(), Cell3(960 + 120, 0));

  // Each variant changes one condition: 0 hides the monster, 1 blinds the hero, 2 sets his blind
  // sensing. Any one of them alone keeps facing 2 and its hurt cell, (960, 0).
  for (int variant = 0; variant < 3; ++variant) {
    ResetHeroWorld();
    gFloorState.monsters[3].kind = 10;
    gFloorState.monsters[3].facing = 4;
    gFloorState.monsters[3].invisible = variant == 0 ? 1 : 0;
    gHeroState.heroBlind = variant == 1 ? 1 : 0;
    gHeroState.heroBlindSensing = variant == 2 ? 1 : 0;
    gFloorState.currentMonster = 3;
    gRenderState.hitFxOnHero = 1;
    gHeroState.heroFacing = 2;
    DrawHeroSprite();
    EXPECT_EQ(gHeroState.heroFacing, 2) << variant;
    EXPECT_EQ(HeroAt(), Cell3(960, 0)) << variant;
  }
}

TEST_F(HeroSpriteTest, LampAndYellStepOncePerFrame) {
  // A draw shows the picture of the value it finds and then steps the counter: 5 shows x 160 and
  // leaves 6. The second draw finds 6, whose picture is at x 200, so x 160 can only come from the
  // picture kept for this frame.
  gRenderState.uvLampPose = 5;
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(160, 1080));
  EXPECT_EQ(gRenderState.uvLampPose, 6);
  DrawHeroSprite();  // drawn again in the same frame
  EXPECT_EQ(HeroAt(), Cell3(160, 1080));
  EXPECT_EQ(gRenderState.uvLampPose, 6);
  BeginHeroPoseFrame();
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(200, 1080));
  EXPECT_EQ(gRenderState.uvLampPose, 5);

  ResetHeroWorld();
  gRenderState.heroItemFxKind = 8;
  gRenderState.yellStep = 7;
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(1360, 1280));
  EXPECT_EQ(gRenderState.yellStep, 8);
  // The twin shares the once-a-frame rule with the full-size drawer: it finds step 8, yet keeps
  // the picture of step 7 and does not step again.
  DrawSmall();
  EXPECT_EQ(gRenderState.yellStep, 8);
  EXPECT_EQ(HeroAt(), Cell3(1360, 1280)) << "the same picture again";
  // 19 is the last step: its picture is still drawn, then the counter goes to 0 instead of 20.
  gRenderState.yellStep = 19;
  BeginHeroPoseFrame();
  DrawHeroSprite();
  EXPECT_EQ(HeroAt(), Cell3(1400, 1280));
  EXPECT_EQ(gRenderState.yellStep, 0);
}

// In a frame of the hero's time stop the scene draws him twice (the object
// pass and in colour over the grey world): the yell still steps once a frame
// and the lamp still alternates.
TEST_F(HeroSpriteTest, TimeStopFramesStepTheCountersOnce) {
  gHeroState.heroTimeStop = 1;
  gRenderState.heroItemFxKind = 8;
  gRenderState.yellStep = 0;
  // Nothing here calls BeginHeroPoseFrame, so the count rises only if DrawScene opens a new pose
  // frame each time. Stepping on both draws would give 2 after frame 1.
  for (int frame = 1; frame <= 5; ++frame) {
    DrawScene();
    EXPECT_EQ(gRenderState.yellStep, frame);
  }
  gRenderState.heroItemFxKind = 0;
  gRenderState.uvLampPose = 5;
  for (int frame = 0; frame < 4; ++frame) {
    DrawScene();
    EXPECT_EQ(gRenderState.uvLampPose, frame % 2 == 0 ? 6 : 5) << frame;
    EXPECT_EQ(HeroAt(), Cell3(frame % 2 == 0 ? 160 : 200, 1080)) << "the hero in colour, frame " << frame;
  }
}

TEST_F(HeroSpriteTest, AfterimagesOfErasedTime) {
  gDiscState.timeErased = 1;
  gHeroState.stepScroll = 2;
  gHeroState.heroFacing = 6;
  // Each entry is a facing and a cell. Entry 2 has facing 0 but a cell in view, and entry 6 has a
  // real facing, so the checks show that facing 0 marks an empty entry and that drawing stops
  // after entry 5.
  const uint8_t trail[7][3] = {{0, 0, 0}, {2, 18, 20}, {0, 21, 19}, {4, 22, 22}, {8, 19, 22}, {6, 17, 18}, {1, 23, 18}};
  std::memcpy(gHeroState.timeEraseTrail, trail, sizeof trail);
  DrawHeroSprite();
  EXPECT_EQ(gRenderState.stepSlidePx, 20);
  // Gives the centre of a cell's picture. The hero's cell (20, 20) is at (160, 150), a cell is 40
  // pixels, and the running step adds 20 to x, half a cell another 20. Cell (18, 20) is thus read
  // at 80 + 20 + 20 = 120, y 170.
  auto seen = [](int cx, int cy) { return CanvasPx(40 * (cx - 20 + 4) + 20 + 20, 40 * (cy - 20 + 4) - 10 + 20); };
  EXPECT_EQ(seen(18, 20), Blend(SlotCell(3, 80, 40), 0, 100));
  EXPECT_EQ(seen(22, 22), Blend(SlotCell(3, 200, 40), 0, 100));
  EXPECT_EQ(seen(19, 22), Blend(SlotCell(3, 320, 40), 0, 100));
  EXPECT_EQ(seen(17, 18), Blend(SlotCell(3, 440, 40), 0, 100));
  EXPECT_EQ(seen(21, 19), 0u) << "an entry with facing 0 leaves no afterimage";
  EXPECT_EQ(seen(23, 18), 0u) << "entry 6 is never drawn";
  // Standing still: no slide.
  ResetHeroWorld();
  gDiscState.timeErased = 1;
  gHeroState.stepScroll = 2;
  // The scroll is still 2, but staying cancels the slide. Entry 1 then starts at x 80, and (81,
  // 151) is just inside its corner; with the slide it would start at x 100.
  gHeroState.heroStayed = 1;
  std::memcpy(gHeroState.timeEraseTrail, trail, sizeof trail);
  DrawHeroSprite();
  EXPECT_EQ(CanvasPx(40 * 2 + 1, 40 * 4 - 10 + 1), Blend(SlotCell(3, 80, 40), 0, 100));
}

TEST_F(HeroSpriteTest, ThrownItemInFrontOrBehind) {
  gRenderState.throwPose = 1;
  gRenderState.throwItemKind = 1;
  gEffectState.attackAnimStep = 5;  // the throw ignores the lunge
  gHeroState.heroFacing = 1;
  DrawHeroSprite();
  // (165, 155) lies in both squares and shows which was drawn last; (152, 142) lies outside the
  // hero's and shows that the item is there at all.
  EXPECT_EQ(At(165, 155), Cell3(120, 0)) << "facing 1: the hero over the item";
  EXPECT_EQ(At(152, 142), Name(SlotCell(9, 0, 0)));

  ResetHeroWorld();
  gRenderState.throwPose = 1;
  gRenderState.throwItemKind = 1;
  gHeroState.heroFacing = 2;
  DrawHeroSprite();
  EXPECT_EQ(At(165, 155), Name(SlotCell(9, 0, 0))) << "facing 2: the item over the hero";
  EXPECT_EQ(At(195, 185), Cell3(480, 0));

  ResetHeroWorld();
  gRenderState.throwPose = 1;
  gRenderState.throwItemKind = 1;
  gHeroState.heroFacing = 5;
  DrawHeroSprite();
  EXPECT_EQ(At(180, 170), "none");
}

TEST_F(HeroSpriteTest, ActionFigureInFrontByIdAndFade) {
  struct Case {
    int id;
    int ability;
    int fade;
    int row;  // -1: nothing
    int alpha;
  };
  // Fade 3 shows the figure at alpha 100 and fade 5 at 200, while 0 and 6 show it in full. Id 400
  // with ability kind 201 expects row 360. Id 499 draws no figure, though the hero still swings.
  for (const Case c : {Case{401, 0, 0, 720, 255}, Case{400, 201, 0, 360, 255}, Case{407, 0, 3, 400, 100},
                       Case{490, 0, 5, 0, 200}, Case{416, 0, 6, 1240, 255}, Case{499, 0, 0, -1, 0}}) {
    ResetHeroWorld();
    gHeroState.heroFacing = 6;
    gRenderState.heroRecoilOn = 1;
    gHeroState.heroActionSprite = c.id;
    gItemState.equippedAbilityKind = c.ability;
    gRenderState.shotFigureFade = static_cast<uint8_t>(c.fade);
    DrawHeroSprite();
    // No figure means plain black. The check on row matters because -1 / 40 is 0 and would name
    // the real cell in row 0.
    const uint32_t want = c.row < 0 ? 0u : Blend(SlotCell(34, 120, c.row), 0, c.alpha);
    // The figure covers x 180 to 219 and the hero x 160 to 199, so 215 reads only the figure and
    // 165 only the hero.
    EXPECT_EQ(CanvasPx(215, 170), want) << c.id << " 20 pixels in front";
    EXPECT_EQ(At(165, 170), Cell3(440, 40)) << "swing cell C";
  }
  // A thrown item that lands, or the throw's flash: the figure is left out.
  ResetHeroWorld();
  gHeroState.heroFacing = 6;
  gEffectState.thrownItemOn = 1;
  gItemState.flightLanding = 1;
  gHeroState.heroActionSprite = 401;
  DrawHeroSprite();
  EXPECT_EQ(At(215, 170), "none");
  EXPECT_EQ(At(165, 170), Cell3(440, 40));
}

TEST_F(HeroSpriteTest, TwinDrawsTheSameCellsAtHalfSize) {
  gHeroState.heroFacing = 4;
  DrawSmall();
  EXPECT_EQ(At(171, 161), Cell3(120, 0));
  EXPECT_EQ(At(188, 178), Cell3(120, 0));
  EXPECT_EQ(At(169, 170), "none");
  EXPECT_EQ(At(190, 170), "none");

  ResetHeroWorld();
  gRenderState.selfShotTurns = 1;
  gRenderState.heroAnimTick = 2;
  DrawSmall();
  EXPECT_EQ(At(180, 170), Name(SlotCell(14, 520, 200))) << "the self-shot in the hero's square";
  EXPECT_EQ(At(180, 185), "none");

  ResetHeroWorld();
  gRenderState.stealFrictionPose = 3;
  DrawSmall();
  EXPECT_EQ(At(180, 170), Cell3(480, 80));

  ResetHeroWorld();
  gRenderState.hubSeatScene = 1;
  DrawSmall();
  EXPECT_EQ(At(190, 140), Cell3(480, 440)) << "the seat stays full size";

  ResetHeroWorld();
  gRenderState.starPose = 2;
  gRenderState.starEffect = 11;
  DrawSmall();
  EXPECT_EQ(At(162, 146), Name(SlotCell(11, 1080, 320))) << "the star in (160, 144)-(180, 164)";
  EXPECT_EQ(At(185, 146), "none");

  ResetHeroWorld();
  gEffectState.planeShotFxMode = 10;
  gEffectState.planeFxPhase = 5;
  DrawSmall();
  // The 80 by 40 piece is squeezed into 20 by 20, so each 40 pixel cell takes 10 columns: x 1000
  // shows at 130 to 139 and x 1040 at 140 to 149.
  EXPECT_EQ(At(133, 160), Cell3(1000, 200)) << "the plane piece in (130, 150)-(150, 170)";
  EXPECT_EQ(At(147, 160), Cell3(1040, 200));
  EXPECT_EQ(At(125, 160), "none");

  ResetHeroWorld();
  gRenderState.throwPose = 1;
  gRenderState.throwItemKind = 1;
  gHeroState.heroFacing = 4;
  DrawSmall();
  // Read at x 172, left of the item, which covers x 175 to 214 and would hide the thrower further
  // right. The point (212, 187) is near the item's far corner, where a half-size one would not
  // reach.
  EXPECT_EQ(At(172, 162), Cell3(560, 0)) << "the thrower at half size";
  EXPECT_EQ(At(212, 187), Name(SlotCell(9, 0, 0))) << "the item at full size at (175, 150)";
}

}  // namespace
}  // namespace herotest
