// The step's move rules: one table of single steps on an open floor, then
// the rules that need more set-up (swap, disguised item, tower, warden, hub
// cells, confusion).
#include <cstring>

#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero_fixture.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"

namespace {

// One row of the step table. `arrange` runs after the floor is reset and the hero placed, just
// before the step. Directions follow the number pad (7 8 9 on top, 1 2 3 at the bottom) and y
// grows downward, so 9 from (10,10) aims at (11,9).
struct StepCase {
  const char* name;
  int fromX, fromY, dir;
  void (*arrange)();
  bool accepted;
};

void Nothing() {}
void WaterRight() { SetTile(11, 10, kTileWater); }
// Differs from WaterRight by the worn kind alone, so the two rows together show that the worn
// item, not the tile, decides the outcome.
void WaterRightSwimmer() {
  SetTile(11, 10, kTileWater);
  gItemState.equippedAbilityKind = 202;
}
void WaterRightCharged() {
  SetTile(11, 10, kTileWater);
  gHeroState.heroChargedAttack = 1;
}
void WallRight() { SetTile(11, 10, kTileWall); }
void WallRightWalker() {
  SetTile(11, 10, kTileWall);
  gHeroState.heroWallWalk = 1;
}
// Same wall and same wall-walking as the accepted row, with the button at 1. The next function
// sets it to 4, and the table expects a refusal for 1 and a step for 4.
void WallRightWalkerDashPressed() {
  SetTile(11, 10, kTileWall);
  gHeroState.heroWallWalk = 1;
  SetButton(kButtonCancel, 1);
}
void WallRightWalkerDashHeld() {
  SetTile(11, 10, kTileWall);
  gHeroState.heroWallWalk = 1;
  SetButton(kButtonCancel, 4);
}
// Up-right from (10,10) to (11,9): the corner cells are (10,9) and (11,10).
void CornerBothWalls() {
  SetTile(10, 9, kTileWall);
  SetTile(11, 10, kTileWall);
}
// Together with CornerOtherWall this puts the single wall on either side of the diagonal. A rule
// that looked at just one of the two corner cells would fail one of the two rows.
void CornerOneWall() { SetTile(11, 10, kTileWall); }
void CornerOtherWall() { SetTile(10, 9, kTileWall); }
void CornerWaterAndWater() {
  SetTile(10, 9, kTileWater);
  SetTile(11, 10, kTileWater);
}
void CornerWallWalker() {
  SetTile(10, 9, kTileWall);
  SetTile(11, 10, kTileWall);
  gHeroState.heroWallWalk = 1;
}
void MonsterRight() { AddMonster(5, 11, 10); }
void FigureRight() { AddMonster(50, 11, 10); }
// A grid cell naming a slot whose record was emptied.
void StaleMonsterRight() {
  // The grid keeps the slot number while the record's kind becomes 0. The row expects the step to
  // go through, so the step has to judge by the record and not by a non-zero grid cell.
  const int slot = AddMonster(5, 11, 10);
  gFloorState.monsters[slot].kind = 0;
}
// Writes the slot number straight into the grid, with no AddMonster call to back it.
void GridPastCount() { gFloorState.monsterGrid[GridIndex(11, 10)] = 120; }
void StayedWall() {
  SetTile(11, 10, kTileWall);
  gHeroState.heroStayed = 1;
}
// Leaves the floor open on purpose: the row starts at column 56, so the area's edge is what has to
// refuse the step to column 57.
void StayedEdge() { gHeroState.heroStayed = 1; }

// The edge rows start on the last cell inside and aim one beyond: columns 4 and 57 and rows 4 and
// 38 are refused, which leaves columns 5 to 56 and rows 5 to 37 for walking. A changed area limit
// needs these starting cells moved with it.
const StepCase kStepCases[] = {
    {"plain step", 10, 10, 6, Nothing, true},
    {"left edge (column 4)", 5, 10, 4, Nothing, false},
    {"right edge (column 57)", 56, 10, 6, Nothing, false},
    {"top edge (row 4)", 10, 5, 8, Nothing, false},
    {"bottom edge (row 38)", 10, 37, 2, Nothing, false},
    {"corner of the area", 5, 5, 7, Nothing, false},
    {"water", 10, 10, 6, WaterRight, false},
    {"water, swimming DISC", 10, 10, 6, WaterRightSwimmer, true},
    {"water, charged", 10, 10, 6, WaterRightCharged, true},
    {"wall", 10, 10, 6, WallRight, false},
    {"wall, wall-walking", 10, 10, 6, WallRightWalker, true},
    {"wall, wall-walking, dash pressed now", 10, 10, 6, WallRightWalkerDashPressed, false},
    {"wall, wall-walking, dash held", 10, 10, 6, WallRightWalkerDashHeld, true},
    {"diagonal between two walls", 10, 10, 9, CornerBothWalls, false},
    {"diagonal past one wall", 10, 10, 9, CornerOneWall, false},
    {"diagonal past the other wall", 10, 10, 9, CornerOtherWall, false},
    {"diagonal between water", 10, 10, 9, CornerWaterAndWater, true},
    {"diagonal past walls, wall-walking", 10, 10, 9, CornerWallWalker, true},
    {"onto a monster", 10, 10, 6, MonsterRight, false},
    {"onto kind 50", 10, 10, 6, FigureRight, true},
    {"onto an emptied slot's cell", 10, 10, 6, StaleMonsterRight, true},
    {"onto a grid slot past the count", 10, 10, 6, GridPastCount, true},
    {"not a step: walls do not hold", 10, 10, 6, StayedWall, true},
    {"not a step: the area still holds", 56, 10, 6, StayedEdge, false},
};

TEST_F(HeroTest, StepRuleTable) {
  for (const StepCase& c : kStepCases) {
    SCOPED_TRACE(c.name);
    // The rows share one test body, so the state is rebuilt for each of them; otherwise a tile,
    // monster, button or hero flag from one row could decide the next. The clears have to come
    // before `arrange`, which writes into that same state.
    ClearSlotState();
    ClearFloorState();
    MakeOpenFloor();
    ClearInput();
    gHeroState.area = 1;
    PutHero(c.fromX, c.fromY);
    gRunState.turnTaken = 0;
    c.arrange();
    StepHeroToward(c.dir);
    // The expected offset is worked out from the pad: 1, 4 and 7 go left, 3, 6 and 9 right, while
    // 7, 8 and 9 go up and 1, 2 and 3 down. Direction 7 gives (-1,-1), direction 2 gives (0,+1).
    int dx = (c.dir == 4 || c.dir == 7 || c.dir == 1) ? -1 : (c.dir == 6 || c.dir == 9 || c.dir == 3) ? 1 : 0;
    int dy = (c.dir == 8 || c.dir == 7 || c.dir == 9) ? -1 : (c.dir == 2 || c.dir == 1 || c.dir == 3) ? 1 : 0;
    if (c.accepted) {
      EXPECT_EQ(gHeroState.heroX, c.fromX + dx);
      EXPECT_EQ(gHeroState.heroY, c.fromY + dy);
      EXPECT_EQ(gRunState.turnTaken, 1);
    } else {
      EXPECT_EQ(gHeroState.heroX, c.fromX);
      EXPECT_EQ(gHeroState.heroY, c.fromY);
      EXPECT_EQ(gRunState.turnTaken, 0);
    }
    // Checked for both outcomes: a refused step still turns the hero toward the direction he
    // tried.
    EXPECT_EQ(gHeroState.heroFacing, c.dir);
  }
}

// A plain refusal draws no frame and opens no message, unlike the refusals by the tower and the
// warden further down.
TEST_F(HeroTest, RefusedStepsAreSilent) {
  SetTile(11, 10, kTileWall);
  StepHeroToward(6);
  EXPECT_EQ(FramesSince(), 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
}

// A swap has to keep the monster's record and the grid in agreement: the companion's x becomes 10,
// the grid names it at (10,10), and its former cell, now the hero's, reads 0. It ends up facing 4,
// against the hero's step, and the swap ends the dash.
TEST_F(HeroTest, DashIntoCompanionSwapsPlaces) {
  const int slot = AddMonster(36, 11, 10);
  gFloorState.monsters[slot].flags = 0x10;
  gHeroState.heroDashing = 1;
  SetButton(kButtonCancel, 3);
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 11);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gFloorState.monsters[slot].x, 10);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(10, 10)], slot);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(11, 10)], 0);
  EXPECT_EQ(gFloorState.monsters[slot].facing, 4);
  EXPECT_EQ(gHeroState.swappedMonster, slot);
  EXPECT_EQ(gHeroState.heroDashing, 0);
}

// The refused rows for 33, 142, 70 and 82 carry a flag that lets another kind swap (0x10 for kind
// 36 above, 0x08 for kind 5 here), so the kind itself must be what refuses. Kinds 61 and 49 swap
// with neither flag nor order.
TEST_F(HeroTest, SwapRulesByKind) {
  struct Case {
    int kind;
    uint32_t flags;
    int order;
    bool swaps;
  } cases[] = {
      {5, 0, 0, false},     // a hostile monster
      {5, 0x08, 0, true},   // neutral
      {5, 0, 2, true},      // under order 2
      {33, 0x10, 0, false}, // the shopkeeper never
      {142, 0x08, 0, false},
      {70, 0x08, 0, false},
      {82, 0x08, 0, false}, // the bar clerk is skipped
      {61, 0, 0, true},
      {49, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearFloorState();
    MakeOpenFloor();
    PutHero(10, 10);
    gRunState.turnTaken = 0;
    const int slot = AddMonster(c.kind, 11, 10);
    gFloorState.monsters[slot].flags = c.flags;
    gFloorState.monsters[slot].order = static_cast<uint8_t>(c.order);
    // This loop does not set heroDashing; the button is enough to ask for the swap.
    SetButton(kButtonCancel, 2);
    StepHeroToward(6);
    EXPECT_EQ(gHeroState.heroX, c.swaps ? 11 : 10);
    EXPECT_EQ(gRunState.turnTaken, c.swaps ? 1 : 0);
  }
}

TEST_F(HeroTest, GuiltMonsterSwapIsNoted) {
  const int slot = AddMonster(116, 11, 10);
  // Zeroed first, so that finding the slot number here afterwards can come only from the swap.
  gHeroState.guiltMonster = 0;
  SetButton(kButtonCancel, 2);
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.swappedMonster, slot);
  EXPECT_EQ(gHeroState.guiltMonster, slot);
}

// Two separate refusals. In the second the button is down, and what stands in the way is the wall
// under the hero: his old cell would become the companion's, so it has to be open.
TEST_F(HeroTest, SwapNeedsTheDashButtonAndAnOpenOldCell) {
  const int slot = AddMonster(36, 11, 10);
  gFloorState.monsters[slot].flags = 0x10;
  StepHeroToward(6);  // no dash button: a companion blocks like any monster
  EXPECT_EQ(gHeroState.heroX, 10);
  gHeroState.heroWallWalk = 1;  // from inside a wall nobody trades places
  SetTile(10, 10, kTileWall);
  SetButton(kButtonCancel, 2);
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gFloorState.monsters[slot].x, 11);
}

// Here the hero keeps his cell and yet the turn is spent, so an unchanged position does not by
// itself mean a refused step. The dash ends as well.
TEST_F(HeroTest, DisguisedItemWakesAndTakesTheTurn) {
  const int item = AddFloorItem(700, 11, 10);
  gFloorState.floorItems[item].special = 1;
  gHeroState.heroDashing = 1;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroDashing, 0);
  EXPECT_EQ(CountTrace("TriggerDisguisedItem"), 1);
}

TEST_F(HeroTest, FixedOrHeldHeroHandsTheStepOver) {
  gHeroState.heroFixedInPlace = 1;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(CountTrace("HandleHeldInPlace"), 1);
  // Cleared before heldBy is set, so the second hand-over rests on heldBy alone. The trace count
  // runs on through the test, hence 2 and not 1.
  gHeroState.heroFixedInPlace = 0;
  gHeroState.heldBy = 3;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(CountTrace("HandleHeldInPlace"), 2);
}

TEST_F(HeroTest, ConfusionTurnsTheStepByTheDraw) {
  // Indexed by the draw; the requested direction stays 6 throughout. Draw 2 gives 1, so the hero
  // goes from (20,20) to (19,21), and draw 5 happens to give the requested 6.
  const int expected[8] = {7, 9, 1, 3, 4, 6, 8, 2};
  for (int draw = 0; draw < 8; ++draw) {
    SCOPED_TRACE(draw);
    PutHero(20, 20);
    gHeroState.heroConfused = 1;
    KitScriptRand({draw});
    StepHeroToward(6);
    EXPECT_EQ(gHeroState.heroFacing, expected[draw]);
    int dx = (expected[draw] == 4 || expected[draw] == 7 || expected[draw] == 1) ? -1
             : (expected[draw] == 6 || expected[draw] == 9 || expected[draw] == 3) ? 1 : 0;
    int dy = (expected[draw] == 8 || expected[draw] == 7 || expected[draw] == 9) ? -1
             : (expected[draw] == 2 || expected[draw] == 1 || expected[draw] == 3) ? 1 : 0;
    EXPECT_EQ(gHeroState.heroX, 20 + dx);
    EXPECT_EQ(gHeroState.heroY, 20 + dy);
  }
}

TEST_F(HeroTest, ConfusedStepStillMeetsTheWalls) {
  // The wall is up-left, while the requested cell (11,10) stays open. A refusal therefore shows
  // that the rules are applied to the drawn direction, after the draw.
  SetTile(9, 9, kTileWall);
  gHeroState.heroConfused = 1;
  KitScriptRand({0});  // up-left, into the wall
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gHeroState.heroY, 10);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

// A stay in place (the forced walk's, when no step is free) of a confused
// hero staggers in the drawn direction under every rule of a step; where the
// stagger may not go he stays on his cell and the stay keeps its turn.
TEST_F(HeroTest, ConfusedHeroStandingStillStaggersOnlyWhereAStepMayGo) {
  // Each row pairs a draw with the obstacle on its path. Draw 1 gives 9, from (10,10) to (11,9),
  // so a wall at the corner cell (11,10) stops it; draw 4 gives 4, which from column 5 leads to
  // column 4, outside the area.
  struct Case {
    const char* what;
    int fromX, draw;  // the draw picks 7, 9, 1, 3, 4, 6, 8, 2
    void (*arrange)();
    int toX, toY;
  } cases[] = {
      {"into a wall", 10, 0, [] { SetTile(9, 9, kTileWall); }, 10, 10},
      {"past a wall's corner", 10, 1, [] { SetTile(11, 10, kTileWall); }, 10, 10},
      {"into water", 10, 7, [] { SetTile(10, 11, kTileWater); }, 10, 10},
      {"onto a monster", 10, 5, [] { AddMonster(5, 11, 10); }, 10, 10},
      {"out of the walking area", 5, 4, Nothing, 5, 10},
      {"onto open floor", 10, 7, Nothing, 10, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearSlotState();
    ClearFloorState();
    MakeOpenFloor();
    ClearInput();
    gHeroState.area = 1;
    PutHero(c.fromX, 10);
    // ValidateHeroStep is called directly, without StepHeroToward, so the test sets up the stay
    // itself: the previous cell equals the present one and heroStayed is 1.
    gHeroState.heroPrevX = c.fromX;
    gHeroState.heroPrevY = 10;
    c.arrange();
    gHeroState.heroConfused = 1;
    gHeroState.heroStayed = 1;
    gRunState.turnTaken = 0;
    // The draw is scripted together with 7, the highest of the eight values 0 to 7. The check
    // after the call makes sure that it was really consumed.
    KitScriptRand({{c.draw, 7}});
    ValidateHeroStep();
    EXPECT_EQ(KitRandScriptLeft(), 0);
    EXPECT_EQ(gHeroState.heroX, c.toX);
    EXPECT_EQ(gHeroState.heroY, c.toY);
    // The turn counts in every row, even where the stagger is stopped, whereas a confused step
    // into a wall, as tested above, costs none.
    EXPECT_EQ(gRunState.turnTaken, 1);
    // Moved, the turn was a step after all; kept in place, it stays a stay.
    EXPECT_EQ(gHeroState.heroStayed, c.toX == c.fromX && c.toY == 10 ? 1 : 0);
  }
}

// The refusal costs no turn but does show a message and take 9 frames. inTower stays set for the
// second step, so heroTimeStop is the one thing that lets him out.
TEST_F(HeroTest, TowerHoldsTheHero) {
  gHeroState.inTower = 1;
  gHeroState.towerX = 10;
  gHeroState.towerY = 10;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gFrameState.messageVisible, 1);
  EXPECT_STREQ(gFrameState.messageLines[0], "鉄塔からは出られない！");
  EXPECT_EQ(FramesSince(), 9);
  // While the hero has stopped time the tower lets him go.
  gHeroState.heroTimeStop = 1;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 11);
}

TEST_F(HeroTest, WardenKeepsTheHeroInHisRoom) {
  SetTile(11, 10, kTileCorridor);
  // It stands at (15,15), well away from the step, so it cannot be blocking the cell; what counts
  // is that its room is the one the hero would leave for the corridor.
  const int warden = AddMonster(31, 15, 15);
  gFloorState.monsters[warden].room = 1;
  gHeroState.heroDashing = 1;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heroDashing, 0);
  EXPECT_STREQ(gFrameState.messageLines[0], "写真の親父がいるため");
  EXPECT_EQ(FramesSince(), 10);  // the flash frame and 9 more

  // Asleep, it lets him pass; so does a DISC that hides him from it.
  gFloorState.monsters[warden].sleep = 1;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 11);
  PutHero(10, 10);
  // Woken again before the DISC is worn, so the second passage cannot be owed to its sleep.
  gFloorState.monsters[warden].sleep = 0;
  gItemState.equippedAbilityKind = 112;
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 11);
}

TEST_F(HeroTest, WardenAllowsWaterBesideTheRoom) {
  // Water at (11,10) touches room 1 on its other sides: allowed. Water whose
  // neighbours are all corridor and water is not.
  SetTile(11, 10, kTileWater);
  // Plain water refuses a step, so a kind that lets him enter it is worn. It stays on for the
  // second half, where the refusal then has to come from the warden.
  gItemState.equippedAbilityKind = 117;
  AddMonster(31, 15, 15);
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 11);

  PutHero(10, 10);
  // The corridor block covers columns 11 to 13 and rows 8 to 12, so that the water placed at
  // (12,10) has corridor on all eight sides and no room cell beside it.
  for (int y = 8; y <= 12; ++y) {
    for (int x = 11; x <= 13; ++x) SetTile(x, y, kTileCorridor);
  }
  SetTile(12, 10, kTileWater);
  PutHero(11, 10);
  // Set after PutHero, which stands him on a corridor cell, so that this value is the one the step
  // sees.
  gHeroState.heroRoom = 1;  // as if he had just stood in the room
  StepHeroToward(6);
  EXPECT_EQ(gHeroState.heroX, 11);
}

TEST_F(HeroTest, HubCellsHandledByTheStep) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  // (14,22) from (15,22) is an ordinary step.
  PutHero(15, 22);
  StepHeroToward(4);
  EXPECT_EQ(gHeroState.heroX, 14);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(CountTrace("ExitTurtleRoom"), 0);

  // From any other cell it climbs out of the turtle room.
  gRunState.turnTaken = 0;
  const int turtle = AddMonster(55, 20, 20);
  // The exit moves this monster too: it is expected at (13,9), directly above the hero's landing
  // cell (13,10), with its old cell (20,20) emptied in the grid. The hero's own cell mark moves
  // with him in the same way.
  gFloorState.hubKind55Slot = turtle;
  PutHero(14, 23);
  StepHeroToward(8);
  EXPECT_EQ(CountTrace("ExitTurtleRoom"), 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heroX, 13);
  EXPECT_EQ(gHeroState.heroY, 10);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(13, 10)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(14, 23)], 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(13, 9)], turtle);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(20, 20)], 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(FramesSince(), 6 + 6 + 10 + 9);
}

// The step up from (12,23) becomes a wait that ends with the key: the hero keeps his cell, faces 2
// instead of 8, and spends no turn. In the frame sum 6 + 4 + 3, the 4 matches the scripted frames,
// three idle and one with the key.
TEST_F(HeroTest, ListeningSpotWaitsForAButton) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  PutHero(12, 23);
  // Three idle frames, then the act key.
  KitHeadlessSetScript({{}, {}, {}, {{kKeyZ}}});
  StepHeroToward(8);
  EXPECT_EQ(CountTrace("SitAtListeningSpot"), 1);
  EXPECT_EQ(gHeroState.heroX, 12);
  EXPECT_EQ(gHeroState.heroY, 23);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gRenderState.hubSeatScene, 0);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(FramesSince(), 6 + 4 + 3);
}

}  // namespace
