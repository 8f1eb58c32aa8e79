// The hero-side figures: the hit effect in its three forms and places, the
// screen-wide overlays, the shot flash, and the equipped DISC's figure by
// kind, facing and step (its sheet, lunge and alpha, the lance, the large
// figure that replaces the hero, the reach of kind 110, the rush figure).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/figures_fixture.h"
#include "render/hero_figures.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// Drives the drawing calls by writing straight to the global game state, then reads back from the
// canvas which sheet pieces are visible. Most tests are tables: a row sets a few fields, draws on
// a blackened canvas and compares the pieces found with the expected list, while ShowsAt checks
// one piece at a given alpha. Only the hit effect table calls Fresh between rows; elsewhere the
// fields set by one row or block stay set for the next, so the order of the blocks matters. Two
// tests go through DrawScene, which also moves the animation step on.
class HeroFiguresTest : public FigureTest {};

// ---- The hit effect ------------------------------------------------------------

struct HitCase {
  const char* name;
  // Runs after Fresh and before the frame is stored, so it names only the fields that make this
  // row special.
  std::function<void()> set;
  int frame;
  // The pieces that must be visible, in any order because the comparison sorts them; an empty list
  // means that nothing may be drawn.
  Pieces want;
};

// The frame picks the column of a burst, 64 * (frame - 1), so frame 8 reads from x = 448. The
// damage picks the row: 960 below 15, 896 from 15 to 40, 832 from 41. A 64-pixel burst is centred
// on a 40-pixel cell, 12 pixels out on both sides: the hero's picture at 160, 150 gives 148, 138.
// With neither place set, the burst moves 40 pixels towards the facing, so facing 7 gives 108, 98.
TEST_F(HeroFiguresTest, HitEffectFormsPlacesAndFrames) {
  auto onHero = [] { gRenderState.hitFxOnHero = 1; };
  // The place is a cell of the view, not of the map: cell 5, 3 has its corner at 40 * 5 = 200 and
  // 40 * 3 - 10 = 110, where the small form is expected, and the large burst lies 12 pixels up and
  // left at 188, 98.
  auto atCell = [] { gHeroState.hitFxAtCell = 1, gHeroState.hitFxX = 5, gHeroState.hitFxY = 3; };
  const std::vector<HitCase> cases = {
      {"burst by damage 14", [&] { onHero(), gHeroState.damageValue = 14; }, 1, {P(35, 0, 960, 64, 64, 148, 138)}},
      {"damage -3 is small", [&] { onHero(), gHeroState.damageValue = -3; }, 2, {P(35, 64, 960, 64, 64, 148, 138)}},
      {"damage 15 is middle", [&] { onHero(), gHeroState.damageValue = 15; }, 3, {P(35, 128, 896, 64, 64, 148, 138)}},
      {"damage 40 is middle", [&] { onHero(), gHeroState.damageValue = 40; }, 4, {P(35, 192, 896, 64, 64, 148, 138)}},
      {"damage 41 is large", [&] { onHero(), gHeroState.damageValue = 41; }, 8, {P(35, 448, 832, 64, 64, 148, 138)}},
      {"burst ends after frame 8", [&] { onHero(), gHeroState.damageValue = 41; }, 9, {}},
      {"on a view cell", [&] { atCell(), gHeroState.damageValue = 20; }, 1, {P(35, 0, 896, 64, 64, 188, 98)}},
      {"on the hero before the cell", [&] { atCell(), onHero(); }, 1, {P(35, 0, 960, 64, 64, 148, 138)}},
      {"half a cell beyond facing 7", [] { gHeroState.heroFacing = 7; }, 1, {P(35, 0, 960, 64, 64, 108, 98)}},
      {"half a cell beyond facing 6", [] { gHeroState.heroFacing = 6; }, 1, {P(35, 0, 960, 64, 64, 188, 138)}},
      {"shot 400: burst then its impact", [&] { onHero(), gHeroState.damageValue = 50, gHeroState.heroActionSprite = 400; }, 2,
       {P(35, 64, 832, 64, 64, 148, 138), P(35, 576, 704, 64, 64, 148, 138)}},
      {"shot 407 with the impact on: no burst",
       [&] { onHero(), gHeroState.damageValue = 50, gHeroState.heroActionSprite = 407, gRenderState.shotImpactOn = 1; }, 1,
       {P(35, 512, 704, 64, 64, 148, 138)}},
      {"shot 401's impact", [&] { onHero(), gHeroState.heroActionSprite = 401, gRenderState.shotImpactOn = 1; }, 3,
       {P(35, 128, 768, 64, 64, 148, 138)}},
      {"impact on, no impact row: nothing", [&] { onHero(), gHeroState.heroActionSprite = 402, gRenderState.shotImpactOn = 1; }, 1, {}},
      {"shot 698 on the hero", [&] { onHero(), gHeroState.heroActionSprite = 698; }, 2, {P(35, 64, 704, 64, 64, 148, 128)}},
      {"shot 698 frame 3 repeats", [&] { onHero(), gHeroState.heroActionSprite = 698; }, 3, {P(35, 64, 704, 64, 64, 148, 128)}},
      {"shot 698 frame 11", [&] { atCell(), gHeroState.heroActionSprite = 698; }, 11, {P(35, 448, 704, 64, 64, 188, 88)}},
      {"shot 698 ends after 11", [&] { atCell(), gHeroState.heroActionSprite = 698; }, 12, {}},
      {"shot 698 with no place", [] { gHeroState.heroActionSprite = 698; }, 1, {}},
      {"shot 698 before the small form", [&] { onHero(), gHeroState.heroActionSprite = 698, gRenderState.hitFxSmall = 1; }, 1,
       {P(35, 0, 704, 64, 64, 148, 128)}},
      {"small on the hero", [&] { onHero(), gRenderState.hitFxSmall = 1; }, 1, {P(3, 0, 320, 40, 40, 160, 140)}},
      {"small on a cell", [&] { atCell(), gRenderState.hitFxSmall = 1; }, 3, {P(3, 80, 320, 40, 40, 200, 110)}},
      {"small beyond facing 3", [] { gHeroState.heroFacing = 3, gRenderState.hitFxSmall = 1; }, 2, {P(3, 40, 320, 40, 40, 200, 190)}},
      {"small ends after frame 3", [&] { onHero(), gRenderState.hitFxSmall = 1; }, 4, {}},
      {"trap front on the hero even at a cell", [&] { atCell(), gEffectState.hitFxFront = 1; }, 1,
       {P(3, 0, 320, 40, 40, 160, 140)}},
  };
  for (const HitCase& c : cases) {
    // No setter clears what an earlier row set, such as hitFxSmall or shotImpactOn, so the rows
    // rely on this call to stay independent.
    Fresh();
    c.set();
    gRenderState.hitFxFrame = c.frame;
    DrawHeroSwingEffect();
    EXPECT_EQ(DrawnPieces(), Sorted(c.want)) << c.name;
  }
}

// The small form shows only in frames 1 to 3, yet the counter runs on to 14 with nothing drawn.
// The test moves the counter itself, since DrawScreenOverlays is called here without the rest of
// the scene.
TEST_F(HeroFiguresTest, HitEffectPlaysThroughTheSceneAndIsClearedAt15) {
  gRenderState.hitFxOnHero = 1;
  gRenderState.hitFxSmall = 1;
  gRenderState.hitFxFrame = 1;
  std::vector<int> shown;
  // The limit of 16 only stops an endless loop; the counter falls back to 0 after 14 rounds.
  for (int i = 0; i < 16 && gRenderState.hitFxFrame > 0; ++i) {
    DrawBox(0, 0, 340, 340, 0, 1);
    DrawScreenOverlays();
    const Pieces p = DrawnPieces();
    // Turns the source column back into a frame number: x = 80 gives 80 / 40 + 1 = 3. A 0 stands
    // for an empty canvas.
    shown.push_back(p.empty() ? 0 : p[0].sx / 40 + 1);
    if (++gRenderState.hitFxFrame >= 15) gRenderState.hitFxFrame = 0;
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// ---- The screen-wide overlays -------------------------------------------------

TEST_F(HeroFiguresTest, SummonPulseIsOpaqueAndPulsesWithThePhase) {
  // Indexed by the animation phase: up by 30 a phase to 120 at phase 3, then down again, so that
  // phase 5 at 60 leads back to phase 0 at 30.
  const int alpha[6] = {30, 60, 90, 120, 90, 60};
  for (int phase = 0; phase < 6; ++phase) {
    DrawBox(0, 0, 340, 340, 0, 1);
    gRenderState.summonPulseOn = 1;
    gRenderState.objectAnimPhase = phase;
    DrawScreenOverlays();
    EXPECT_TRUE(ShowsAt(P(8, 0, 800, 340, 340, 0, 0), alpha[phase])) << "phase " << phase;
    // The overlay must put the blend mode back, or whatever is drawn next would come out
    // translucent as well.
    EXPECT_EQ(BlendMode(), 0);
  }
  // Drawn without the transparent colour: a black picture darkens the screen.
  gResourceState.images[8] = scenetest::MakeSolidImage(800, 1200, 0);
  // Starts from white because a black picture could not be seen on a black canvas. At alpha 120
  // the white drops to roughly 255 - 120 = 135 in each channel.
  DrawBox(0, 0, 340, 340, GetColor(255, 255, 255), 1);
  gRenderState.objectAnimPhase = 3;
  DrawScreenOverlays();
  EXPECT_EQ(scenetest::CanvasPx(17, 300), scenetest::Blend(0, 0xFFFFFF, 120));
}

// The mode chooses the picture: 1 takes slot 19, 2 takes the part of slot 17 that starts at x =
// 360, and 3 draws none. The pulse flash uses the picture of mode 1 with an alpha of its own that
// follows the phase.
TEST_F(HeroFiguresTest, FadePicturesAndPulseFlash) {
  gRenderState.fadeImageMode = 1;
  gRenderState.fadeAlpha = 200;
  DrawScreenOverlays();
  EXPECT_TRUE(ShowsAt(P(19, 0, 0, 340, 340, 0, 0), 200));
  EXPECT_EQ(BlendMode(), 0);

  DrawBox(0, 0, 340, 340, 0, 1);
  gRenderState.fadeImageMode = 2;
  gRenderState.fadeAlpha = 255;
  DrawScreenOverlays();
  EXPECT_EQ(DrawnPieces(), (Pieces{P(17, 360, 0, 340, 340, 0, 0)}));

  DrawBox(0, 0, 340, 340, 0, 1);
  gRenderState.fadeImageMode = 3;
  // Leaves a translucent mode on purpose, so that the normal mode found afterwards can only have
  // been set by the overlay call, even though it drew no picture.
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 77);
  DrawScreenOverlays();
  EXPECT_EQ(CountLit(), 0);
  EXPECT_EQ(BlendMode(), 0) << "mode 3 still ends in normal mode";

  // Unlike the summon pulse this one is uneven: it climbs over five phases to 120, then drops to
  // 60 and starts again at 10.
  const int alpha[6] = {10, 30, 60, 90, 120, 60};
  // Turns the fade pictures off, so that the pulse flash is the only thing left to find on the
  // canvas.
  gRenderState.fadeImageMode = 0;
  gRenderState.pulseFlashOn = 1;
  for (int phase = 0; phase < 6; ++phase) {
    DrawBox(0, 0, 340, 340, 0, 1);
    gRenderState.objectAnimPhase = phase;
    DrawScreenOverlays();
    EXPECT_TRUE(ShowsAt(P(19, 0, 0, 340, 340, 0, 0), alpha[phase])) << "phase " << phase;
  }
}

// The column belongs to a fixed map cell, so its place on the canvas depends on where the hero
// stands. From 15, 19 it appears at x = 120, one cell left of the hero's picture at 160.
TEST_F(HeroFiguresTest, HubColumnStandsOnItsCellAndSlidesWithTheMap) {
  gFloorState.inHub = 1;
  gHeroState.heroX = 15;
  gHeroState.heroY = 19;
  DrawScreenOverlays();
  EXPECT_TRUE(ShowsAt(P(8, 760, 1000, 40, 200, 120, 80), 180));
  EXPECT_EQ(BlendMode(), 0);

  DrawBox(0, 0, 340, 340, 0, 1);
  gHeroState.heroFacing = 3;
  // Facing 3 slides along both axes, so 20 pixels move the column from 120, 80 to 140, 100.
  gRenderState.stepSlidePx = 20;
  DrawScreenOverlays();
  EXPECT_TRUE(ShowsAt(P(8, 760, 1000, 40, 200, 140, 100), 180)) << "slid with the step";

  DrawBox(0, 0, 340, 340, 0, 1);
  // stepSlidePx is still 20 here, so heroStayed alone must bring the column back to 120, 80.
  gHeroState.heroStayed = 1;
  DrawScreenOverlays();
  EXPECT_TRUE(ShowsAt(P(8, 760, 1000, 40, 200, 120, 80), 180)) << "the hero stayed: no slide";
}

// ---- The shot flash ---------------------------------------------------------------

TEST_F(HeroFiguresTest, ShotFlashByIdFacingAndStep) {
  struct Case {
    int id, facing, step;
    Pieces want;
  };
  const std::vector<Case> cases = {
      {400, 7, 2, {P(3, 400, 240, 40, 40, 130, 120)}}, {407, 3, 1, {P(3, 360, 240, 40, 40, 190, 180)}},
      {404, 6, 3, {P(3, 360, 280, 40, 40, 190, 150)}}, {401, 8, 1, {P(3, 600, 320, 40, 40, 175, 130)}},
      {402, 2, 2, {P(3, 40, 320, 40, 40, 150, 170)}},  {490, 4, 1, {P(3, 0, 320, 40, 40, 140, 150)}},
      {414, 4, 3, {P(3, 80, 320, 40, 40, 140, 160)}},  {414, 2, 1, {P(3, 0, 320, 40, 40, 150, 170)}},
      {403, 2, 1, {P(3, 0, 320, 40, 40, 180, 130)}},   {403, 0, 2, {P(3, 40, 320, 40, 40, 180, 130)}},
      {0, 9, 1, {P(3, 0, 320, 40, 40, 180, 130)}},     {416, 1, 2, {P(3, 40, 320, 40, 40, 140, 170)}},
      {400, 2, 4, {}},                                 {400, 2, 9, {}},
      {405, 2, 1, {}},                                 {698, 6, 2, {}},
      {413, 4, 1, {}},
  };
  for (const Case& c : cases) {
    // Blackening the canvas is enough between these rows, because each row writes the id, the
    // facing and the step anew.
    DrawBox(0, 0, 340, 340, 0, 1);
    gHeroState.heroActionSprite = c.id;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    gRenderState.heroFormStep = static_cast<uint8_t>(c.step);
    DrawHeroFormOverlay();
    EXPECT_EQ(DrawnPieces(), c.want) << "id " << c.id << " facing " << c.facing << " step " << c.step;
  }
}

// ---- The DISC figure --------------------------------------------------------------

// A DISC in bag slot `slot` worn in the mask, with or without a star.
void Wear(int32_t* mask, int slot, int kind, int star) {
  // Slots count from 1, so a count of 3 takes in slot 3. The count is only ever raised: wearing a
  // DISC in a low slot must not drop one worn earlier in a higher slot out of the carried items.
  if (gItemState.inventoryCount < slot) gItemState.inventoryCount = slot;
  gItemState.inventory[slot].kind = kind;
  gItemState.inventory[slot].star = star;
  *mask = 1 << slot;
}

// Draws the DISC figure alone on black and returns what shows. It sets only the kind, facing and
// step; worn slots, stars, the acting DISC and the rush switch keep what the caller gave them.
Pieces DrawFigure(int kind, int facing, int step) {
  DrawBox(0, 0, 340, 340, 0, 1);
  gItemState.equippedAttackKind = kind;
  gHeroState.heroFacing = static_cast<uint8_t>(facing);
  gEffectState.attackAnimStep = static_cast<uint8_t>(step);
  DrawEquippedDiscFigure();
  return DrawnPieces();
}

// The kind picks the sheet row, and some share one: 112 and 395 both read y = 560. The facing
// picks a group of three columns and the step one within it: facing 6 starts at 360, so step 3
// reads 400. The usual place is 30 pixels from the hero towards the facing, less the lunge: kind
// 101 at step 3 stands at 160 + 30 - 2 = 188. Kinds 202 and 315, and 128 for some facings, have
// places of their own.
TEST_F(HeroFiguresTest, OwnFigureRowsByKindFacingAndStep) {
  Wear(&gItemState.equippedAttackSlotMask, 1, 100, 0);
  struct Case {
    int kind, facing, step;
    Pieces want;
  };
  const std::vector<Case> cases = {
      {100, 2, 4, {P(11, 80, 200, 40, 40, 160, 180)}},
      {101, 6, 3, {P(11, 400, 160, 40, 40, 188, 150)}},
      {103, 8, 2, {P(11, 240, 80, 40, 40, 160, 124)}},
      {112, 9, 5, {P(11, 920, 560, 40, 40, 190, 120)}},
      {395, 9, 5, {P(11, 920, 560, 40, 40, 190, 120)}},
      {117, 1, 6, {P(11, 560, 880, 40, 40, 130, 180)}},
      {127, 7, 4, {P(11, 680, 2680, 40, 40, 130, 120)}},
      {142, 3, 5, {P(11, 800, 2600, 40, 40, 190, 180)}},
      {399, 4, 6, {P(11, 200, 1480, 40, 40, 130, 150)}},
      {202, 1, 2, {P(11, 480, 2200, 40, 40, 149, 166)}},
      {315, 8, 4, {P(11, 320, 2120, 40, 40, 160, 125)}},
      {202, 6, 3, {P(11, 400, 2200, 40, 40, 176, 147)}},
      {128, 3, 3, {P(11, 760, 2360, 40, 40, 188, 178)}},
      {128, 4, 5, {P(11, 200, 2360, 40, 40, 120, 150)}},
      {128, 7, 6, {P(11, 680, 2360, 40, 40, 130, 130)}},
      // Kind 110's weapon reaches out beside the figure from step 3.
      {110, 2, 2, {P(11, 0, 400, 40, 40, 160, 176)}},
      {110, 2, 3, {P(11, 1000, 400, 13, 40, 165, 218), P(11, 40, 400, 40, 40, 160, 178)}},
      {110, 4, 4, {P(11, 1040, 413, 40, 13, 90, 164), P(11, 200, 400, 40, 40, 130, 150)}},
      {110, 9, 6, {P(11, 1240, 360, 40, 40, 229, 80), P(11, 920, 400, 40, 40, 190, 120)}},
      {110, 1, 5, {P(11, 1240, 400, 40, 40, 91, 219), P(11, 560, 400, 40, 40, 130, 180)}},
      // Steps 10 and 11 and unlisted kinds draw nothing.
      {100, 2, 10, {}},
      {100, 2, 11, {}},
      {129, 2, 4, {}},
      {0, 2, 4, {}},
  };
  for (const Case& c : cases) {
    // Kind 110 yields two pieces from step 3, and the expected lists are sorted so that the rows
    // may name the reach first.
    EXPECT_EQ(DrawFigure(c.kind, c.facing, c.step), Sorted(c.want)) << "kind " << c.kind << " facing " << c.facing << " step " << c.step;
    EXPECT_EQ(BlendMode(), 0);
  }
}

TEST_F(HeroFiguresTest, OwnFigureLungesAndFadesByStep) {
  Wear(&gItemState.equippedAttackSlotMask, 1, 100, 0);
  // Pixels by which the figure is held back from its resting place, indexed by step with entry 0
  // unused. Facing 6 rests at x = 190, so step 1 stands at 182, steps 4 to 7 at 190 and step 9 at
  // 187.
  const int lunge[10] = {0, 8, 4, 2, 0, 0, 0, 0, 2, 3};
  // Also indexed by step: faint at step 1, opaque from 2 to 6, then fading from step 7 on.
  const int alpha[10] = {0, 100, 255, 255, 255, 255, 255, 100, 100, 50};
  for (int step = 1; step <= 9; ++step) {
    DrawFigure(100, 6, step);
    // Steps 1 and 2 show the first picture of the facing's three, step 3 the second, and later
    // steps the third.
    const int k = step <= 2 ? 0 : step == 3 ? 1 : 2;
    EXPECT_TRUE(ShowsAt(P(11, 360 + 40 * k, 200, 40, 40, 190 - lunge[step], 150), alpha[step])) << "step " << step;
    // 1600 is 40 * 40 pixels, so the figure must be whole and nothing else may be lit.
    EXPECT_EQ(CountLit(), 1600) << "step " << step;
    EXPECT_EQ(BlendMode(), 0);
  }
  // Kind 110's reach fades with the figure.
  DrawFigure(110, 6, 9);
  // The reach keeps to the figure's edge through the lunge: at step 9 the figure stands at 190 - 3
  // = 187, and 187 + 40 = 227.
  EXPECT_TRUE(ShowsAt(P(11, 1120, 426, 40, 13, 227, 164), 50));
}

// A star of 1 selects sheet slot 1 and a star of 0 sheet slot 11. The draw call also stores the
// choice in starEffect, so both the picture and the stored value are checked.
TEST_F(HeroFiguresTest, FigureSheetFollowsTheActingDiscsStar) {
  Wear(&gItemState.equippedAttackSlotMask, 2, 100, 1);
  Wear(&gItemState.equippedDefenceSlotMask, 3, 200, 0);
  EXPECT_EQ(DrawFigure(100, 2, 4), (Pieces{P(1, 80, 200, 40, 40, 160, 180)}));
  EXPECT_EQ(gRenderState.starEffect, 1);

  // With 2 the star is read through the defence mask, with 0 through the attack mask. Slot 3 has
  // no star yet, so the sheet changes although the attack DISC still has one.
  gHeroState.actingDisc = 2;
  EXPECT_EQ(DrawFigure(100, 2, 4), (Pieces{P(11, 80, 200, 40, 40, 160, 180)})) << "the defence DISC acts";
  EXPECT_EQ(gRenderState.starEffect, 11);

  Wear(&gItemState.equippedDefenceSlotMask, 3, 200, 1);
  EXPECT_EQ(DrawFigure(122, 2, 4), (Pieces{P(1, 80, 1120, 40, 80, 160, 150)})) << "the lance too";
  EXPECT_EQ(gRenderState.starEffect, 1);

  // A sheet an activation chose stays for the ordinary figure only.
  gHeroState.actingDisc = 0;
  gItemState.equippedAttackSlotMask = 1 << 3;  // slot 3: star 1
  // The worn DISC now has a star but the kept sheet is 11, so the two sources disagree and the
  // result shows which one was used. The lance chooses again from the star and overwrites
  // starEffect with 1.
  gRenderState.keepStarSheet = 1;
  gRenderState.starEffect = 11;
  EXPECT_EQ(DrawFigure(100, 2, 4), (Pieces{P(11, 80, 200, 40, 40, 160, 180)}));
  EXPECT_EQ(gRenderState.starEffect, 11);
  EXPECT_EQ(DrawFigure(122, 2, 4), (Pieces{P(1, 80, 1120, 40, 80, 160, 150)}));
  EXPECT_EQ(gRenderState.starEffect, 1);
}

TEST_F(HeroFiguresTest, NoMarkedSlotMeansThePlainSheet) {
  // A stale record past the carried items must not choose the sheet.
  gItemState.inventoryCount = 2;
  // Slot 3 lies beyond a count of 2. Its star of 1 would select sheet 1 if the record were read.
  gItemState.inventory[3].kind = 100;
  gItemState.inventory[3].star = 1;
  gItemState.equippedAttackSlotMask = 0;
  // Starts from the other sheet, so that the 11 found afterwards must have been written by the
  // draw call.
  gRenderState.starEffect = 1;
  EXPECT_EQ(DrawFigure(100, 4, 5), (Pieces{P(11, 200, 200, 40, 40, 130, 150)}));
  EXPECT_EQ(gRenderState.starEffect, 11);
  gItemState.equippedAttackSlotMask = 1 << 3;  // a bit beyond the carried items
  EXPECT_EQ(DrawFigure(100, 4, 5), (Pieces{P(11, 200, 200, 40, 40, 130, 150)}));
}

// Kind 122 has pieces whose size changes as well as their place: facing 4 is 80 by 40 at step 3
// but 40 by 40 at step 4. Facings 8 and 9 share the cell at x = 120 in step 2 and differ only in
// where it is put.
TEST_F(HeroFiguresTest, LancePiecesByFacingAndStep) {
  struct Case {
    int facing, step;
    Pieces want;
  };
  const std::vector<Case> cases = {
      {2, 1, {P(11, 0, 1120, 40, 80, 160, 150)}},    {4, 3, {P(11, 240, 1160, 80, 40, 130, 150)}},
      {4, 4, {P(11, 320, 1120, 40, 40, 130, 150)}},  {8, 2, {P(11, 120, 1120, 40, 80, 165, 120)}},
      {6, 5, {P(11, 360, 1120, 80, 40, 150, 150)}},  {6, 1, {P(11, 320, 1160, 40, 40, 150, 150)}},
      {1, 3, {P(11, 40, 1120, 40, 80, 150, 150)}},   {3, 1, {P(11, 520, 1120, 40, 80, 170, 150)}},
      {3, 6, {P(11, 440, 1120, 40, 80, 170, 150)}},  {7, 3, {P(11, 600, 1120, 40, 80, 150, 130)}},
      {9, 2, {P(11, 120, 1120, 40, 80, 170, 130)}},  {9, 10, {}},
      {2, 11, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrawFigure(122, c.facing, c.step), c.want) << "facing " << c.facing << " step " << c.step;
  // The lance starts to fade one step later than the ordinary figure, which is already at alpha
  // 100 in step 7.
  DrawFigure(122, 2, 8);
  EXPECT_TRUE(ShowsAt(P(11, 80, 1120, 40, 80, 160, 150), 100));
  DrawFigure(122, 2, 9);
  EXPECT_TRUE(ShowsAt(P(11, 80, 1120, 40, 80, 160, 150), 50));
  DrawFigure(122, 2, 7);
  EXPECT_TRUE(ShowsAt(P(11, 80, 1120, 40, 80, 160, 150), 255)) << "no fade at step 7";
  EXPECT_EQ(BlendMode(), 0);
}

TEST_F(HeroFiguresTest, LargeFigureReplacesTheHeroForTheAttack) {
  struct Case {
    int facing, step;
    Piece want;
    // heroHidden after the draw. It stays 1 up to step 10 and is cleared at step 11, although the
    // figure itself is still drawn in that last step.
    int hiddenAfter;
  };
  const std::vector<Case> cases = {
      {2, 1, P(20, 0, 0, 80, 80, 160, 152), 1},          {2, 11, P(20, 0, 0, 80, 80, 160, 152), 0},
      {4, 3, P(20, 320, 0, 80, 80, 116, 150), 1},        {6, 5, P(20, 400, 0, 80, 80, 166, 150, true), 1},
      {8, 9, P(20, 560, 0, 80, 80, 160, 106), 1},        {1, 6, P(20, 880, 0, 80, 80, 114, 156), 1},
      {3, 2, P(20, 720, 0, 80, 80, 162, 152, true), 1},  {7, 3, P(20, 1040, 0, 80, 80, 116, 106), 1},
      {9, 10, P(20, 960, 0, 80, 80, 162, 108, true), 1},
  };
  for (const Case& c : cases) {
    // Set again for each row, because a row at step 11 leaves it at 0.
    gHeroState.heroHidden = 1;
    const Pieces got = DrawFigure(135, c.facing, c.step);
    // The hero's shadow (slot 3) may show round the figure; the figure is the last piece of slot 20.
    Pieces fig;
    for (const Piece& p : got)
      if (p.slot == 20) fig.push_back(p);
    EXPECT_EQ(fig, (Pieces{c.want})) << "facing " << c.facing << " step " << c.step;
    EXPECT_EQ(gHeroState.heroHidden, c.hiddenAfter) << "facing " << c.facing << " step " << c.step;
  }

  // From the second step on, the hero's overlays (his shadow) show under the
  // figure: for facing 8 the shadow's lower edge shows below it.
  DrawFigure(135, 8, 1);
  EXPECT_EQ(scenetest::CanvasPx(180, 190), 0u) << "no shadow at step 1";
  DrawFigure(135, 8, 2);
  EXPECT_NE(scenetest::CanvasPx(180, 190), 0u) << "the shadow at step 2";

  // Shrunk: nothing at all, not even the rush, and the hero's state untouched.
  gHeroState.heroShrunk = 1;
  gRenderState.rushFigureOn = 1;
  gHeroState.heroHidden = 0;
  EXPECT_EQ(DrawFigure(135, 2, 4), Pieces{});
  EXPECT_EQ(gHeroState.heroHidden, 0);
}

// The cell alternates between odd and even steps: facing 4 reads x = 480 at step 3 and 560 at step
// 2. The figure needs no listed kind, since 0 and 129 show it too, and with kind 100 the ordinary
// figure is left out. Kind 122 keeps its lance, of which 165 - 150 = 15 rows stay visible above
// the rush figure.
TEST_F(HeroFiguresTest, RushFigureAlternatesInPlaceOfTheOwnFigure) {
  gRenderState.rushFigureOn = 1;
  struct Case {
    int kind, facing, step;
    Pieces want;
  };
  const std::vector<Case> cases = {
      {0, 4, 2, {P(11, 560, 0, 80, 80, 110, 135)}},     {0, 4, 3, {P(11, 480, 0, 80, 80, 110, 135)}},
      {112, 6, 5, {P(11, 320, 0, 80, 80, 170, 135)}},   {129, 3, 4, {P(11, 80, 0, 80, 80, 170, 165)}},
      {100, 1, 6, {P(11, 240, 0, 80, 80, 110, 165)}},   {100, 7, 7, {P(11, 640, 0, 80, 80, 110, 100)}},
      {100, 9, 2, {P(11, 880, 0, 80, 80, 170, 100)}},   {100, 2, 3, {P(11, 960, 0, 80, 80, 140, 165)}},
      {398, 8, 4, {P(11, 1200, 1760, 80, 80, 140, 90)}}, {100, 2, 11, {}},
      // After the lance, which shows above the rush figure's top.
      {122, 2, 4, {P(11, 80, 1120, 40, 15, 160, 150), P(11, 1040, 0, 80, 80, 140, 165)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DrawFigure(c.kind, c.facing, c.step), Sorted(c.want)) << "kind " << c.kind << " facing " << c.facing
                                                             << " step " << c.step;
  // Alpha 100 at step 1 and from step 8; the attack DISC's star chooses the
  // sheet even when an activation kept one.
  Wear(&gItemState.equippedAttackSlotMask, 1, 100, 1);
  gRenderState.keepStarSheet = 1;
  gRenderState.starEffect = 11;
  // Indexed by step, with entries 0 and 11 unused because the loop runs from 1 to 10.
  const int alpha[12] = {0, 100, 255, 255, 255, 255, 255, 255, 100, 100, 100, 0};
  for (int step = 1; step <= 10; ++step) {
    DrawFigure(100, 6, step);
    EXPECT_TRUE(ShowsAt(P(1, step % 2 == 1 ? 320 : 400, 0, 80, 80, 170, 135), alpha[step])) << "step " << step;
    EXPECT_EQ(BlendMode(), 0);
  }
  EXPECT_EQ(gRenderState.starEffect, 1);
}

// DrawScene moves attackAnimStep on by itself, one step a frame. Steps 1 to 11 take eleven frames:
// ten with the hero hidden, and the last one showing him again as the step returns to 0. The limit
// of 12 frames keeps a stuck counter from looping for ever.
TEST_F(HeroFiguresTest, SceneDrawsTheFigureAndItsStepsRunOut) {
  Wear(&gItemState.equippedAttackSlotMask, 1, 100, 0);
  // Overrides the worn DISC's kind of 100: the figure follows equippedAttackKind, while the bag
  // slot only supplies the star.
  gItemState.equippedAttackKind = 135;
  gHeroState.heroFacing = 2;
  gEffectState.attackAnimStep = 1;
  std::vector<int> hidden;
  for (int frame = 0; frame < 12 && gEffectState.attackAnimStep > 0; ++frame) {
    DrawScene();
    hidden.push_back(gHeroState.heroHidden);
  }
  EXPECT_EQ(gEffectState.attackAnimStep, 0);
  EXPECT_EQ(hidden, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

// A frame of play with the stand-in pictures: DISC 110 striking left of the
// hero, kept for review.
TEST_F(HeroFiguresTest, CaptureDiscFigureBesideTheHero) {
  InstallStandIns();
  Wear(&gItemState.equippedAttackSlotMask, 1, 110, 0);
  gItemState.equippedAttackKind = 110;
  gHeroState.heroFacing = 4;
  gEffectState.attackAnimStep = 5;
  // Keeps the animation counters of the first frame. The second must start from the same ones, or
  // moving pictures elsewhere would count as differences.
  const uint8_t phase = gRenderState.framePhase, tile = gRenderState.tileAnimTick;
  const int32_t object = gRenderState.objectAnimPhase, heroTick = gRenderState.heroAnimTick;
  DrawScene();
  ASSERT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath("disc_figure_110_left.png")));
  std::vector<uint32_t> with(340 * 340);
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x) with[static_cast<size_t>(y) * 340 + x] = scenetest::CanvasPx(x, y);

  // The same frame without the figure differs exactly where the figure and
  // its reach stand, left of the hero.
  gItemState.equippedAttackKind = 0;
  // The first scene moved the step on, so it is set back to 5. Kind 0 then draws no figure, which
  // leaves the figure and its reach as the only difference between the frames.
  gEffectState.attackAnimStep = 5;
  gRenderState.framePhase = phase, gRenderState.tileAnimTick = tile, gRenderState.objectAnimPhase = object, gRenderState.heroAnimTick = heroTick;
  DrawScene();
  int changed = 0, outside = 0;
  for (int y = 0; y < 340; ++y) {
    for (int x = 0; x < 340; ++x) {
      if (with[static_cast<size_t>(y) * 340 + x] == scenetest::CanvasPx(x, y)) continue;
      ++changed;
      // The two boxes are the pieces expected for kind 110 at facing 4: the figure, 40 by 40 at
      // 130, 150, and the reach, 40 by 13 at 90, 164.
      const bool inFigure = x >= 130 && x < 170 && y >= 150 && y < 190;
      const bool inReach = x >= 90 && x < 130 && y >= 164 && y < 177;
      outside += !(inFigure || inReach);
    }
  }
  // Without this lower bound the next check would also pass if no figure had been drawn at all.
  EXPECT_GT(changed, 100);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace figtest
