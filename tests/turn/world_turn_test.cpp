// The world turn: the order of its steps and what the time stops, a fall, a
// theft check and the hub questions skip; the stayed flags; hunger,
// regeneration and the spawn clock by table; the run-ended unwinding.
#include <algorithm>
#include <cstring>

#include "discs/discs_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/stairs.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/after_move.h"
#include "turn/world_turn.h"
#include "run/hub_state.h"
#include "turn/turn_cycle.h"
#include "hero/hero_fixture.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/menus_state.h"
#include "run/run_state.h"
#include "shell/program.h"

namespace {

// The hero stood still this turn.
void StandStill() {
  // An equal previous and current cell is how these tests mark a turn without a step. MoveTo
  // leaves the two cells apart, so a test that wants him to rest after a move calls this before
  // the next Turn.
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
}

// The hero stepped from where he stands to (x, y) this turn.
void MoveTo(int x, int y) {
  // The old position has to be saved before it is overwritten, or the turn would see no step at
  // all. The target is not checked against the floor, and the casts expect coordinates from 0 to
  // 255.
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
}

// Runs one world turn as if the player had just acted: the flag is up while RunWorldTurn runs and
// down again before the test looks at the state. Position is left alone, so StandStill or MoveTo
// must set up the kind of turn first.
void Turn() {
  gRunState.turnTaken = 1;
  RunWorldTurn();
  gRunState.turnTaken = 0;
}

// Relies on TraceAt giving a negative index for a step that was not recorded.
bool Has(const std::string& step) { return TraceAt(step) >= 0; }

// True when the steps appear in this order in the trace.
bool InOrder(const std::vector<std::string>& steps) {
  // Starting at -1 makes a missing step fail at once, because its negative index is not above it.
  // The comparison is strict, so naming one step twice fails as well, while other steps may lie
  // between the named ones.
  int last = -1;
  for (const auto& s : steps) {
    const int at = TraceAt(s);
    if (at <= last) return false;
    last = at;
  }
  return true;
}

// --- Order and skips -------------------------------------------------------

TEST_F(HeroTest, PlainTurnRunsItsStepsInOrder) {
  MoveTo(11, 10);
  Turn();
  EXPECT_TRUE(InOrder({"UpdateAfterHeroMove", "RunTurnUpkeep", "Regenerate", "DamageOverTime", "Hunger", "TrapSense",
                       "TimedConditions", "ItemUnderfoot", "TrapUnderfoot", "Haste", "RunMonsterAttackPhase",
                       "FloorClock", "SpawnClock", "RareEvents"}))
      << ::testing::PrintToString(gHeroTrace);
  EXPECT_EQ(gHeroState.runTurns, 1);
  EXPECT_EQ(gHeroState.floorTurns, 1);
  // The mark has to travel with the hero: the cell he entered carries it and the cell he left is
  // cleared.
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(11, 10)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(10, 10)], 0);
  EXPECT_EQ(gHeroState.turnCycle20, 1);
}

TEST_F(HeroTest, HubTurnsCountNoRunOrFloorTurns) {
  // The hub is described by two fields, area 0 and inHub, and the hub tests set both.
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.runTurns, 0);
  EXPECT_EQ(gHeroState.floorTurns, 0);
}

TEST_F(HeroTest, MonsterTimeStopSkipsTheHeroSideAndTheClocks) {
  gHeroState.timeStopTurns = 5;
  // Stairs lie under the target cell so that the absence of TakeStairs proves the skip, not merely
  // a floor without stairs.
  gFloorState.stairsGrid[GridIndex(11, 10)] = 1;
  MoveTo(11, 10);
  Turn();
  for (const char* skipped : {"Regenerate", "DamageOverTime", "Hunger", "TrapSense", "TimedConditions",
                              "ItemUnderfoot", "TrapUnderfoot", "Haste", "FloorClock", "SpawnClock", "RareEvents",
                              "TakeStairs"}) {
    EXPECT_FALSE(Has(skipped)) << skipped;
  }
  // The stopper still attacks; the countdown runs.
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "RunMonsterAttackPhase", "MonsterTimeStopCountdown"}));
  EXPECT_EQ(gHeroState.timeStopTurns, 4);
}

TEST_F(HeroTest, HeroTimeStopSkipsHarmAndTheMonsters) {
  gHeroState.heroTimeStop = 1;
  // This counter runs upward, unlike timeStopTurns: the turn takes it from 1 to 2 and the message
  // reports the one second that has passed.
  gHeroState.heroTimeStopTurns = 1;
  MoveTo(11, 10);
  Turn();
  for (const char* skipped :
       {"DamageOverTime", "Hunger", "RunMonsterAttackPhase", "FloorClock", "SpawnClock", "RareEvents"}) {
    EXPECT_FALSE(Has(skipped)) << skipped;
  }
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "Regenerate", "TrapSense", "TimedConditions", "ItemUnderfoot",
                       "TrapUnderfoot", "Haste", "HeroTimeStop"}))
      << ::testing::PrintToString(gHeroTrace);
  EXPECT_EQ(gHeroState.heroTimeStopTurns, 2);
  EXPECT_STREQ(gFrameState.messageLines[0], "「1秒経過！」");
}

TEST_F(HeroTest, HeroTimeStopEndsByModeAndConstitution) {
  struct Case {
    // startTurns is the counter before the tested turn. With mode 0 the stop survives a start of 2
    // and ends from 5; mode 1 already ends from 2; the undead case in mode 2 survives 5 and ends
    // from 10.
    int mode, undead, startTurns;
    bool ends;
  } cases[] = {{1, 0, 2, true}, {0, 0, 2, false}, {0, 0, 5, true}, {2, 1, 5, false}, {2, 1, 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startTurns);
    // Cases that end the stop leave this at 0, so it is raised again for each row.
    gHeroState.heroTimeStop = 1;
    gHeroState.heroTimeStopMode = c.mode;
    gHeroState.heroUndead = c.undead;
    gHeroState.heroTimeStopTurns = c.startTurns;
    StandStill();
    Turn();
    EXPECT_EQ(gHeroState.heroTimeStop, c.ends ? 0 : 1);
  }
}

TEST_F(HeroTest, TrapFiresAfterTheMonstersMoveAndBeforeTheyAttack) {
  // The trap lies on the cell he steps onto this turn, so the turn sees both a move and a trap
  // underfoot.
  AddTrap(3, 11, 10, false);
  MoveTo(11, 10);
  Turn();
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "StepOnTrap", "RunMonsterAttackPhase"}))
      << ::testing::PrintToString(gHeroTrace);
}

TEST_F(HeroTest, TrapDoesNotFireAgainOnAHeroStandingStill) {
  AddTrap(3, 11, 10, false);
  MoveTo(11, 10);
  // A fixed seed makes the random part of the first trap turn repeat from run to run.
  KitSeedRand(7);
  Turn();
  // Without this the StepOnTrap of the first turn would still be in the trace and the check below
  // would fail.
  ClearTrace();
  StandStill();
  Turn();
  EXPECT_FALSE(Has("StepOnTrap"));
  EXPECT_EQ(gHeroState.stayedOnTrap, 1);
}

TEST_F(HeroTest, SkipTrapOnceSkipsAndIsCleared) {
  AddTrap(3, 11, 10, false);
  gHeroState.skipTrapOnce = 1;
  MoveTo(11, 10);
  Turn();
  EXPECT_FALSE(Has("StepOnTrap"));
  EXPECT_EQ(gHeroState.skipTrapOnce, 0);
  // While asleep the step is skipped whole and the flag stays.
  gHeroState.skipTrapOnce = 1;
  gHeroState.heroAsleepTurns = 2;
  // No trap is placed at (12,10), so the flag itself is what shows that the trap step did not run.
  MoveTo(12, 10);
  Turn();
  EXPECT_EQ(gHeroState.skipTrapOnce, 1);
}

TEST_F(HeroTest, FallEndsTheTurnBeforeTheMonstersAttack) {
  gHeroState.fallPending = 1;
  gHeroState.floor = 3;
  // The records start two below the floor he lands on. Falling from 3 to 4 must set both to 4, so
  // merely adding one to them would give 3 and fail.
  gFloorState.deepestFloor1 = 2;
  gFloorState.runDeepestFloor = 2;
  StandStill();
  Turn();
  EXPECT_TRUE(InOrder({"TrapUnderfoot", "Fall", "EnterFloor"}));
  EXPECT_FALSE(Has("RunMonsterAttackPhase"));
  EXPECT_FALSE(Has("TakeStairs"));
  EXPECT_EQ(gHeroState.floor, 4);
  EXPECT_EQ(gFloorState.deepestFloor1, 4);
  EXPECT_EQ(gFloorState.runDeepestFloor, 4);
  EXPECT_EQ(gHeroState.fallPending, 0);
  EXPECT_EQ(gFrameState.fadeStep, 0);
}

// Kept outside the test because the trace callback is a lambda without captures and can reach only
// static storage. The value -1 means no floor entry was seen, and it matches none of the expected
// states.
int gStateAtEntry = -1;

TEST_F(HeroTest, FallOntoFloorTwelveOfTheFirstDungeonPicksTheEvent) {
  // The floor entry may change the state itself; the fall's choice is what
  // the state holds when the entry begins.
  gHeroState.worldTurnTrace = [](const char* s) {
    // The replacement callback still records the step, so the trace stays complete while it also
    // samples the state.
    gHeroTrace.emplace_back(s);
    // The text is compared through std::string, since comparing the two pointers would test
    // addresses instead.
    if (std::string(s) == "EnterFloor") gStateAtEntry = gFloorState.floorEventState;
  };
  // Indexed directly by variant, with entry 0 as padding: variant 1 gives state 0, variant 2 gives
  // 3 and variant 3 gives 2.
  const int expected[4] = {0, 0, 3, 2};
  for (int variant = 1; variant <= 3; ++variant) {
    SCOPED_TRACE(variant);
    gHeroState.fallPending = 1;
    gHeroState.area = 1;
    gHeroState.floor = 11;
    gFloorState.floor12Variant = variant;
    // No row expects 7, so a fall that left the old state in place would be caught.
    gFloorState.floorEventState = 7;
    gStateAtEntry = -1;
    StandStill();
    Turn();
    EXPECT_EQ(gHeroState.floor, 12);
    EXPECT_EQ(gStateAtEntry, expected[variant]);
  }
  // Any other floor falls into a plain floor.
  gHeroState.fallPending = 1;
  gHeroState.floor = 4;
  gFloorState.floorEventState = 7;
  StandStill();
  Turn();
  // The last loop pass left 2 here, so reading 0 proves that this entry was sampled anew.
  EXPECT_EQ(gStateAtEntry, 0);
}

TEST_F(HeroTest, FallOutOfAFinishedDungeonStillBuildsThenLeavesPlay) {
  gHeroState.fallPending = 1;
  gFloorState.dungeonFinished = 1;
  gHeroState.floor = 5;
  StandStill();
  Turn();
  EXPECT_TRUE(Has("EnterFloor"));
  // The finished flag is used up by the fall even though the new floor has been built.
  EXPECT_EQ(gFloorState.dungeonFinished, 0);
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
}

TEST_F(HeroTest, TheftCheckEndsTheTurn) {
  gHeroState.theftCheckPending = 1;
  // Set beforehand to show that the early end of the turn still clears the per-turn warp flag.
  gFloorState.warpedThisTurn = 1;
  StandStill();
  Turn();
  EXPECT_TRUE(Has("TheftCheck"));
  EXPECT_FALSE(Has("RunMonsterAttackPhase"));
  EXPECT_EQ(gHeroState.theftCheckPending, 0);
  EXPECT_EQ(gFloorState.warpedThisTurn, 0);
}

TEST_F(HeroTest, SlowedHeroGivesTheMonstersTwoPassesForTenTurns) {
  gHeroState.heroSlowed = 1;
  for (int turn = 1; turn <= 10; ++turn) {
    // The counts below are for a single turn, so the steps of earlier turns must go.
    ClearTrace();
    StandStill();
    Turn();
    EXPECT_EQ(CountTrace("RunTurnUpkeep"), 2) << turn;
    EXPECT_EQ(CountTrace("RunMonsterAttackPhase"), 2) << turn;
  }
  // The tenth turn still gave two passes; the slowness and its counter are cleared by the end of
  // that same turn, and the next one is back to a single pass.
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  EXPECT_EQ(gHeroState.slowTurns, 0);
  ClearTrace();
  Turn();
  EXPECT_EQ(CountTrace("RunTurnUpkeep"), 1);
}

TEST_F(HeroTest, HubQuestionsOnlyWhenSteppingOntoTheirCells) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  gHeroState.pendingWarp = 0;
  // PutHero sets the start cell, so that the following MoveTo is a step from (11,9) onto the
  // question's cell.
  PutHero(11, 9);
  MoveTo(11, 8);
  KitHeadlessSetScript({{}, {{kKeyX}}});  // each question is cancelled
  Turn();
  EXPECT_TRUE(Has("AskLeaveHotel"));
  ClearTrace();
  StandStill();
  Turn();
  EXPECT_FALSE(Has("AskLeaveHotel"));

  ClearTrace();
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  ClearFloorState();
  MakeOpenFloor();
  // The same step onto (11,8) now brings AskWhereToGo, because clearStage is set.
  gHubState.clearStage = 1;
  PutHero(11, 9);
  MoveTo(11, 8);
  KitHeadlessSetScript({{}, {{kKeyX}}});
  Turn();
  EXPECT_TRUE(Has("AskWhereToGo"));

  ClearTrace();
  PutHero(17, 10);
  MoveTo(17, 9);
  Turn();
  EXPECT_FALSE(Has("AskGoToLabyrinthDungeon"));
  // This is the difference from the silent step just before: the cell at (17,9) asks only once
  // clearFlags is set.
  gHubState.clearFlags = 1;
  PutHero(17, 10);
  MoveTo(17, 9);
  KitHeadlessSetScript({{}, {{kKeyX}}});
  Turn();
  EXPECT_TRUE(Has("AskGoToLabyrinthDungeon"));

  // The question ends the turn: the later steps do not run.
  ClearTrace();
  // A waiting warp counts up by one in an ordinary turn. Finding it still at 3 afterwards shows
  // that the question ended the turn before the warp step.
  gHeroState.pendingWarp = 3;
  PutHero(32, 21);
  MoveTo(32, 20);
  KitHeadlessSetScript({{}, {{kKeyX}}});
  Turn();
  EXPECT_TRUE(Has("AskReturnToHotel"));
  EXPECT_EQ(gHeroState.pendingWarp, 3);
}

TEST_F(HeroTest, StairsPromptOnlyAfterMovingOntoTheStairs) {
  gFloorState.stairsGrid[GridIndex(11, 10)] = 1;
  KitHeadlessSetScript({{{kKeyX}}});  // the prompt is cancelled
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("TakeStairs"), 1);
  EXPECT_EQ(gMenuState.stairsPromptOpen, 0);
  ClearTrace();
  StandStill();
  Turn();
  EXPECT_EQ(CountTrace("TakeStairs"), 0);
  // Held by a monster the prompt does not open.
  ClearTrace();
  // He goes back to the neighbouring cell so that he really moves onto the stairs again; being
  // held is then the reason the prompt stays shut.
  PutHero(10, 10);
  gHeroState.heldBy = 2;
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("TakeStairs"), 0);
}

TEST_F(HeroTest, ItemUnderfootPickedOnceWhileStandingStill) {
  // A full bag leaves the item lying where it is.
  for (int slot = 1; slot <= 20; ++slot) gItemState.inventory[slot].kind = 600;
  // The bag is used from slot 1, so twenty items fill slots 1 to 20. The count is set by hand
  // because the slots were filled directly.
  gItemState.inventoryCount = 20;
  AddFloorItem(600, 11, 10);
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 1);
  StandStill();
  Turn();
  // The trace is not cleared in this test, so an unchanged total of 1 means the second turn added
  // no attempt.
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 1);
  // Stepping off and back ends the stay on the item. The return is a new arrival, and the total
  // rises to 2 although the bag is still full.
  MoveTo(12, 10);
  Turn();
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 2);
}

TEST_F(HeroTest, ItemUnderfootOnlyShownWhenUnpaidOrDashing) {
  const int item = AddFloorItem(600, 11, 10);
  // An unpaid item is shown rather than taken, and the bag stays out of it.
  gFloorState.floorItems[item].unpaid = 1;
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("ShowItemUnderfoot"), 1);
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 0);

  // With the item paid for, the held cancel button has to be what keeps it from being picked up.
  gFloorState.floorItems[item].unpaid = 0;
  SetButton(kButtonCancel, 4);
  MoveTo(12, 10);
  Turn();
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("ShowItemUnderfoot"), 2);
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 0);
}

TEST_F(HeroTest, MovingIntoARoomRevealsItAndMarksItsItemsSeen) {
  // Room 2 at 20..24 x 20..24 with a corridor cell at (19,22) as its left exit.
  for (int y = 20; y <= 24; ++y) {
    for (int x = 20; x <= 24; ++x) SetTile(x, y, 2);
  }
  // The corridor ends at x 19, directly outside the room's first column at x 20, and that last
  // cell is the exit recorded below.
  for (int x = 12; x <= 19; ++x) SetTile(x, 22, kTileCorridor);
  // Exit constants count from 1 while the array counts from 0, hence the subtraction.
  gFloorState.rooms[2].exits[kExitLeft - 1] = {19, 22};
  // The item lies in the corner far from the entry cell, so marking it seen must come from
  // revealing the room and not from standing close to it.
  const int far = AddFloorItem(600, 24, 24);
  PutHero(19, 22);
  // The turn moves this value into heroPrevRoom when he enters the room, so it must hold the
  // corridor before the step.
  gHeroState.heroRoom = kTileCorridor;
  MoveTo(20, 22);
  // MoveTo changes only the position. The facing is set by hand because the turn copies it into
  // roomEntryFacing.
  gHeroState.heroFacing = 6;
  Turn();
  EXPECT_EQ(gHeroState.heroRoom, 2);
  EXPECT_EQ(gHeroState.heroPrevRoom, kTileCorridor);
  EXPECT_EQ(gHeroState.roomEntryFacing, 6);
  EXPECT_EQ(gFloorState.roomVisited[2], 1);
  EXPECT_EQ(gFloorState.floorItems[far].seen, 1);
  EXPECT_EQ(gFloorState.automap[GridIndex(24, 24)] & 1, 1);
  EXPECT_EQ(gFloorState.automap[GridIndex(25, 24)] & 1, 1);  // the border beside the room
  EXPECT_EQ(gFloorState.automap[GridIndex(25, 25)] & 1, 0);  // not its outer corner
  EXPECT_EQ(gFloorState.automap[GridIndex(30, 30)] & 1, 0);
  // The cell he stands on has the low bit and the next one set, 1 + 2 = 3; the checks above look
  // at the low bit alone.
  EXPECT_EQ(gFloorState.automap[GridIndex(20, 22)], 3);

  // Leaving by the left exit records it; leaving by another cell notes the
  // cell and sends the room's monsters wandering.
  const int m = AddMonster(5, 23, 23);
  gFloorState.monsters[m].room = 2;
  MoveTo(19, 22);
  Turn();
  EXPECT_EQ(gFloorState.rooms[2].lastExit, kExitLeft);
  EXPECT_EQ(gHeroState.heroLeftRoom, 2);
  EXPECT_NE(gFloorState.monsters[m].wanderDir, 5);
}

TEST_F(HeroTest, StandingOnWaterTakesTheRoomOfANeighbour) {
  // Water on the right and corridor on the left put wrong answers next to him. Taking either
  // neighbour would leave a tile value in heroRoom instead of room 1.
  SetTile(30, 30, kTileWater);
  SetTile(31, 30, kTileWater);
  SetTile(29, 30, kTileCorridor);
  gItemState.equippedAbilityKind = 117;
  PutHero(31, 30);
  MoveTo(30, 30);
  Turn();
  EXPECT_EQ(gHeroState.heroRoom, 1);  // room cells above and below
}

// --- Hunger ----------------------------------------------------------------

struct HungerCase {
  const char* name;
  // Runs after the loop has put the shared inputs back to 0, so an arrange function sets only what
  // its own row changes. The stages list also decides how many turns the row plays.
  void (*arrange)();
  std::vector<int> stages;  // the stage shown on each turn (0 none)
  int zeroTurn;             // the turn on which fullness reaches 0
};

TEST_F(HeroTest, HungerTableAtFullnessOne) {
  // One point of fullness lasts 20 ticks: 10 turns at rate 2, 5 at rate 4 and 20 at rate 1. Stages
  // 3, 4 and 5 fall on the three turns before the drop at each rate, so on turns 7 to 9, 2 to 4
  // and 17 to 19.
  const HungerCase cases[] = {
      {"rate 2", [] {}, {0, 0, 0, 0, 0, 0, 3, 4, 5, 0}, 10},
      {"rate 4", [] { gHeroState.hungerFaster = 1; }, {0, 3, 4, 5, 0}, 5},
      {"rate 1", [] { gItemState.abilityActive[300] = 1; },
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 0}, 20},
      {"undead with ability 300 (rate 2)",
       [] {
         // The ability alone gives rate 1; together with the undead state the rate is back at 2,
         // so this row expects the same stages as the plain one.
         gHeroState.heroUndead = 1;
         gItemState.abilityActive[300] = 1;
       },
       {0, 0, 0, 0, 0, 0, 3, 4, 5, 0}, 10},
  };
  for (const HungerCase& c : cases) {
    SCOPED_TRACE(c.name);
    gHeroState.hungerFaster = 0;
    gHeroState.heroUndead = 0;
    gItemState.abilityActive[300] = 0;
    c.arrange();
    gHeroState.heroFullness = 1;
    gHeroState.hungerTicks = 0;
    gHeroState.starveStage = 0;
    // Starting at full HP keeps regeneration from changing the number before the starvation
    // checks.
    gHeroState.heroHp = 50;
    gHeroState.heroMaxHp = 50;
    for (size_t turn = 1; turn <= c.stages.size(); ++turn) {
      // Zeroed before each turn so that a stage left from the turn before cannot pass for a new
      // one.
      gHeroState.hungerStage = 0;
      std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
      StandStill();
      Turn();
      EXPECT_EQ(gHeroState.hungerStage, c.stages[turn - 1]) << "turn " << turn;
      EXPECT_EQ(gHeroState.heroFullness, static_cast<int>(turn) >= c.zeroTurn ? 0 : 1) << "turn " << turn;
    }
    // From the turn after, 1 HP a turn.
    StandStill();
    // The turn on which fullness reached 0 cost nothing. This is the first to take HP, from 50 to
    // 49.
    Turn();
    EXPECT_EQ(gHeroState.heroHp, 49);
    StandStill();
    Turn();
    EXPECT_EQ(gHeroState.heroHp, 48);
  }
}

TEST_F(HeroTest, HungerStageLines) {
  gHeroState.heroFullness = 21;
  // At the plain rate of 2, 18 ticks become 20, so one turn takes the point and fullness goes from
  // 21 to 20, where the first warning is due.
  gHeroState.hungerTicks = 18;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroFullness, 20);
  EXPECT_EQ(gHeroState.hungerStage, 1);
  EXPECT_STREQ(gFrameState.messageLines[0], "お腹が減ってきた…");
  EXPECT_EQ(gHeroState.heroAttackedThisTurn, 1);

  gHeroState.heroFullness = 11;
  // The drop above used up the ticks, so they are wound forward again to bring fullness from 11 to
  // 10 in one turn.
  gHeroState.hungerTicks = 18;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.hungerStage, 2);
  EXPECT_STREQ(gFrameState.messageLines[0], "ハラペコで目が回ってきた…");
}

TEST_F(HeroTest, HungerDropDoesNotMissTwentyWhenTheRateChanges) {
  gHeroState.heroFullness = 50;
  gHeroState.hungerTicks = 18;
  gHeroState.hungerFaster = 1;  // 18 + 4 passes 20 without meeting it
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroFullness, 49);
  // The sum is 22, yet the counter goes to 0: the 2 ticks over are dropped, not carried into the
  // next point.
  EXPECT_EQ(gHeroState.hungerTicks, 0);
}

TEST_F(HeroTest, HungerStopsInTheHubAndWhileGuarding) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  gHeroState.heroFullness = 20;
  // Thirty turns at the plain rate would be 60 ticks, or three points, so an unchanged 20 shows
  // that hunger stood still.
  for (int i = 0; i < 30; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroState.heroFullness, 20);
  EXPECT_EQ(gHeroState.hungerStage, 0);

  gHeroState.area = 1;
  gFloorState.inHub = 0;
  // With fullness at 0 an unguarded turn would cost 1 HP; the guard turns must hold him at 10.
  gHeroState.heroGuardTurns = 3;
  gHeroState.heroFullness = 0;
  gHeroState.heroHp = 10;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHp, 10);
}

TEST_F(HeroTest, StarvationKillsWithItsCause) {
  gHeroState.heroFullness = 0;
  gHeroState.heroHp = 1;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.heroDead, 1);
  EXPECT_EQ(gHeroState.deathCause, 341);
  // TrapSense follows Hunger in a plain turn, so its absence shows that death cuts the turn short
  // there.
  EXPECT_FALSE(Has("TrapSense"));
}

// --- Regeneration ------------------------------------------------------------

TEST_F(HeroTest, RegenerationTable) {
  struct Case {
    const char* name;
    int maxHp;
    int turns;
    int undead;
    // The total over the row's turns, not the gain per turn. A living hero with 150 max HP gains 1
    // in a turn; the undead row gains 2 twice, so 4. At 900 the gain stays at the 5 already
    // reached at 750.
    int healed;
  } cases[] = {
      {"max 150: 1 a turn", 150, 3, 0, 3},
      {"max 20: 1 in ten turns (9)", 20, 9, 0, 0},
      {"max 20: 1 in ten turns (10)", 20, 10, 0, 1},
      {"max 750: 5 a turn", 750, 2, 0, 10},
      {"max 900: still 5", 900, 1, 0, 5},
      {"max 150 undead: t doubled, heal twice", 150, 1, 1, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gHeroState.heroMaxHp = c.maxHp;
    // Low enough that the maximum never cuts the healing short: the largest gain, 10, only brings
    // him to 15 of 750.
    gHeroState.heroHp = 5;
    // Fractions of a point collect here between turns, which is how 20 max HP yields one point in
    // ten turns. What nine turns leave behind would otherwise make the next row heal early.
    gHeroState.regenRemainder = 0;
    gHeroState.heroUndead = c.undead;
    for (int i = 0; i < c.turns; ++i) {
      StandStill();
      Turn();
    }
    EXPECT_EQ(gHeroState.heroHp, 5 + c.healed);
  }
}

TEST_F(HeroTest, RegenerationStopsAndCaps) {
  gHeroState.heroMaxHp = 150;
  gHeroState.heroHp = 150;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHp, 150);
  gHeroState.heroHp = 100;
  gHeroState.heroNoRegen = 1;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHp, 100);
  // While it blocks healing the value also counts, going from 1 to 2 in one turn.
  EXPECT_EQ(gHeroState.heroNoRegen, 2);
  // Cleared so that the last check depends on the empty stomach alone.
  gHeroState.heroNoRegen = 0;
  gHeroState.heroFullness = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHp, 99);  // starving: no healing, 1 damage
}

// --- Spawn clock -------------------------------------------------------------

int TurnsUntilSpawn(int limit) {
  // Turns count from 1, so 0 is free to mean that nothing spawned within the limit. The spawn
  // counter is not reset here; the result depends on where the caller left it.
  for (int turn = 1; turn <= limit; ++turn) {
    ClearTrace();
    StandStill();
    Turn();
    if (Has("SpawnMonster")) return turn;
  }
  return 0;
}

TEST_F(HeroTest, SpawnClockTable) {
  struct Case {
    const char* name;
    int area, floor, eventState;
    void (*arrange)();
    int spawnTurn;  // 0: none within 70 turns
  } cases[] = {
      {"a dungeon floor", 1, 3, 0, [] {}, 64},
      {"floor 50 of dungeon 5", 5, 50, 0, [] {}, 6},
      {"ability 358", 2, 3, 0, [] { gItemState.abilityActive[358] = 1; }, 16},
      {"floor 12 of dungeon 1", 1, 12, 0, [] {}, 0},
      {"floor 12 of dungeon 1, boss floor", 1, 12, 0, [] { gFloorState.bossFloorActive = 1; }, 64},
      {"boss defeated", 2, 3, 0, [] { gHubState.floorBossDefeated = 1; }, 0},
      {"floor 99 of dungeon 3", 3, 99, 0, [] {}, 0},
      {"floor 30 of dungeon 6", 6, 30, 0, [] {}, 0},
      {"event 1 without its summoner", 2, 3, 1, [] {}, 0},
      {"event 1 with its summoner", 2, 3, 1, [] { gFloorState.eventBossPlaced = 1; }, 64},
      {"event 3", 2, 3, 3, [] {}, 0},
      {"event 5", 2, 3, 5, [] {}, 0},
      {"event 9", 2, 3, 9, [] {}, 0},
      {"finished dungeon", 2, 3, 0, [] { gFloorState.dungeonFinished = 1; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows that spawn leave a monster behind, so the floor is rebuilt for each row before the hero
    // is put on it.
    ClearFloorState();
    MakeOpenFloor();
    PutHero(10, 10);
    // The arrange functions only switch things on, so what an earlier row switched on has to be
    // undone here.
    gItemState.abilityActive[358] = 0;
    gFloorState.bossFloorActive = 0;
    gHubState.floorBossDefeated = 0;
    gFloorState.eventBossPlaced = 0;
    gFloorState.dungeonFinished = 0;
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    gFloorState.floorEventState = c.eventState;
    gHeroState.spawnCounter = 0;
    gHeroState.heroDashing = 1;  // no step slide: the table runs fast
    // Must come after the defaults above, or they would wipe out the row's own setting.
    c.arrange();
    // The limit of 70 lies above the longest expected wait of 64, so a 0 cannot be a spawn that
    // was merely late.
    EXPECT_EQ(TurnsUntilSpawn(70), c.spawnTurn);
    if (c.spawnTurn == 0) {
      // On floors without spawns the clock is held at zero and not just kept from firing, so no
      // count builds up there.
      EXPECT_EQ(gHeroState.spawnCounter, 0);
    }
  }
}

TEST_F(HeroTest, SpawnClockHeldInTheHub) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  // Close to the usual 64, to show that the hub throws the count away and does not pause it.
  gHeroState.spawnCounter = 60;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.spawnCounter, 0);
}

TEST_F(HeroTest, SpawnClockRunsOnAndWrapsOnAFullFloor) {
  gFloorState.monsterCount = 50;  // the slots count, empty or not
  // Already far past the usual 64. With no free slot the count is not restarted but goes on: five
  // turns bring it to 255, and the sixth wraps it to 0.
  gHeroState.spawnCounter = 250;
  gHeroState.heroDashing = 1;
  EXPECT_EQ(TurnsUntilSpawn(5), 0);
  EXPECT_EQ(gHeroState.spawnCounter, 255);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.spawnCounter, 0);
}

// --- Other steps --------------------------------------------------------------

TEST_F(HeroTest, FloorClockStormsAtItsMarks) {
  // Each start is one short of a mark, since the turn counts itself first: 699 becomes 700, 849
  // becomes 850 and 999 becomes 1000.
  for (int start : {699, 849, 999}) {
    ClearTrace();
    gHeroState.floorTurns = start;
    StandStill();
    Turn();
    EXPECT_TRUE(Has("RunFloorTimeLimitStorm")) << start;
  }
  // The storm at 1000 felled him.
  EXPECT_EQ(gHeroState.heroHp, 0);
  // The storm at the last mark left him dead, so he is revived before more turns are played.
  gHeroState.heroHp = gHeroState.heroMaxHp;
  gHeroState.heroDead = 0;
  ClearTrace();
  // This turn counts to 701. Being past a mark is not enough; the storm comes on the mark itself.
  gHeroState.floorTurns = 700;
  StandStill();
  Turn();
  EXPECT_FALSE(Has("RunFloorTimeLimitStorm"));
  // Ability 396 runs the clock three times as fast until 680.
  gItemState.abilityActive[396] = 1;
  gHeroState.floorTurns = 10;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.floorTurns, 13);
  // Three more would make 682, but the fast clock stops at 680.
  gHeroState.floorTurns = 679;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.floorTurns, 680);
  // From there on one a turn: the storm at 700 still comes.
  ClearTrace();
  // Twenty turns at one each lead from 680 to exactly 700, and the single storm shows that no mark
  // was met twice.
  for (int i = 0; i < 20; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroState.floorTurns, 700);
  EXPECT_EQ(CountTrace("RunFloorTimeLimitStorm"), 1);
}

TEST_F(HeroTest, TimedConditionsEndAtTheirLimits) {
  gHeroState.heroConfused = 1;
  gHeroState.confusedTurns = 0;
  // Invisibility is flag and counter in one: it starts at 1, reads 11 after ten turns and is
  // cleared on the eleventh. Confusion keeps its count in a field of its own and ends on the
  // tenth.
  gHeroState.heroInvisible = 1;
  gHeroState.heroWallWalk = 0;
  gHeroState.heroDashing = 1;
  for (int i = 0; i < 9; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroState.heroConfused, 1);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroConfused, 0);
  EXPECT_EQ(gHeroState.heroInvisible, 11);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroInvisible, 0);
}

TEST_F(HeroTest, FixedInPlaceIsReleasedAfterSixTurns) {
  gHeroState.heroFixedInPlace = 1;
  for (int i = 0; i < 5; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroState.heroFixedInPlace, 1);
  StandStill();
  Turn();
  // The release does not return the field to 0 but moves it on to 2.
  EXPECT_EQ(gHeroState.heroFixedInPlace, 2);
}

TEST_F(HeroTest, HasteAlternatesAndEnds) {
  gHeroState.heroHaste = 2;
  // Starting at 18 brings the end within three turns: heroHaste goes from 2 to 1, back to 2, and
  // then to 0 with the message.
  gHeroState.hasteTurns = 18;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHaste, 1);
  EXPECT_EQ(gHeroState.hasteTurns, 19);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHaste, 2);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.heroHaste, 0);
  EXPECT_STREQ(gFrameState.messageLines[0], "普通の速さに戻った");
}

TEST_F(HeroTest, RiderIsSetDownBehindTheHeroWhenTheCellIsFree) {
  // Slot 4 is kept for the rider.
  gFloorState.monsterCount = 4;
  std::memset(&gHeroState.carriedMonster, 0, sizeof gHeroState.carriedMonster);
  gHeroState.carriedMonster.kind = 27;
  gHeroState.carriedMonster.hp = 9;
  // Holds the rider's slot number and not a plain yes or no; the monster is later set down in slot
  // 4.
  gHeroState.hasCarriedMonster = 4;
  gHeroState.carriedMonsterTurns = 6;
  gHeroState.heroFacing = 6;  // behind him is (9,10)
  const int blocker = AddMonster(5, 9, 10);
  gFloorState.monsters[blocker].stunTurns = 99;  // it stays where it is
  for (int i = 0; i < 3; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroState.hasCarriedMonster, 4);  // the cell stays blocked: the rider stays
  // A monster is known both to the grid and to its slot, so the blocker has to be taken out of
  // both to free the cell.
  gFloorState.monsterGrid[GridIndex(9, 10)] = 0;
  gFloorState.monsters[blocker].kind = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.hasCarriedMonster, 0);
  EXPECT_EQ(gHeroState.carriedMonsterTurns, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(9, 10)], 4);
  EXPECT_EQ(gFloorState.monsters[4].kind, 27);
  EXPECT_EQ(gFloorState.monsters[4].x, 9);
  EXPECT_EQ(gFloorState.monsters[4].y, 10);
}

TEST_F(HeroTest, ReturnWarpWaitsThenLandsOnTheFootprint) {
  gHeroState.pendingWarp = 7;
  gHeroState.footprintX = 30;
  gHeroState.footprintY = 30;
  // A trap lies on the footprint so that the landing can be seen to remove it.
  AddTrap(89, 30, 30, true);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.pendingWarp, 8);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.pendingWarp, 9);
  const int m = AddMonster(5, 30, 30);
  gFloorState.monsters[m].stunTurns = 99;
  StandStill();
  Turn();
  // An occupied footprint only delays the landing: the counter goes on to 10, and the warp happens
  // on the next turn, once the cell is free.
  EXPECT_EQ(gHeroState.pendingWarp, 10);  // someone stands on the footprint
  gFloorState.monsterGrid[GridIndex(30, 30)] = 0;
  gFloorState.monsters[m].kind = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroState.pendingWarp, 0);
  EXPECT_EQ(gHeroState.heroX, 30);
  EXPECT_EQ(gHeroState.heroY, 30);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(30, 30)], 0);
}

TEST_F(HeroTest, CounterDamageSkipsEmptySlots) {
  gHeroState.heroGuardTurns = 2;
  gHeroState.heroDamageThisTurn = 9;
  const int live = AddMonster(5, 11, 10);
  const int gone = AddMonster(5, 9, 10);
  // Only the slot is emptied. The grid entry is not cleared here, so the counter blow has to look
  // at the slot's kind before it strikes.
  gFloorState.monsters[gone].kind = 0;
  StandStill();
  Turn();
  EXPECT_EQ(CountTrace("DamageMonster"), 1);
  EXPECT_LT(gFloorState.monsters[live].hp, 10);
}

TEST_F(HeroTest, WallWalkerOpensTheWallsAroundHim) {
  gHeroState.heroWallWalk = 3;
  SetTile(11, 10, kTileWall);
  // One wall is beside him and one is diagonal to him.
  SetTile(9, 9, kTileWall);
  StandStill();
  Turn();
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "OpenWalls", "Regenerate"}));
  EXPECT_EQ(gHeroState.wallOpenStep, 0);
}

// --- Unwinding after the run ended ------------------------------------------

void EndRunAt(const char* step) {
  // Static so that the capture-free callback can read it. Another call to EndRunAt changes the
  // step for a callback that is already installed.
  static std::string at;
  at = step;
  gHeroState.worldTurnTrace = [](const char* s) {
    gHeroTrace.emplace_back(s);
    // The flag goes up from inside the trace call, at the moment the chosen step reports itself,
    // so the rest of the turn runs with the run already ended.
    if (at == s) gFrameState.runEnded = 1;
  };
}

TEST_F(HeroTest, RunEndedTurnStopsAfterTheStepThatEndedIt) {
  EndRunAt("RunTurnUpkeep");
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(gHeroTrace.back(), "RunTurnUpkeep");
  EXPECT_EQ(FramesSince(), 0);  // not even the step slide is shown

  ClearTrace();
  EndRunAt("RunMonsterAttackPhase");
  // The first part left the flag up, and a turn that starts that way does nothing, so it has to be
  // lowered before the second part.
  gFrameState.runEnded = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroTrace.back(), "RunMonsterAttackPhase");

  ClearTrace();
  gFrameState.runEnded = 1;
  Turn();
  // With the flag up from the start not even the first step is recorded.
  EXPECT_TRUE(gHeroTrace.empty());
}

TEST_F(HeroTest, RunEndedEndsTheWaitLoops) {
  gFrameState.runEnded = 1;
  // Both keys are held in all hundred frames, so the waits for release could not finish by
  // themselves; the ended run has to let them out without showing a frame.
  KitHeadlessSetScript(std::vector<KitScriptedFrame>(100, KitScriptedFrame{{kKeyX, kKeyRight}, 0}));
  WaitForConfirmKey();
  WaitForKeysReleased();
  WaitDashKeysReleased();
  PresentFrame();
  EXPECT_EQ(FramesSince(), 0);
  // A result of -1 tells the calling loop to stop. The same poll gives 0 again once the flag is
  // down.
  EXPECT_EQ(PumpModalFrame(), -1);
  EXPECT_EQ(PollMessagesAndInput(), -1);
  StepPlayFrame();  // the frame after the end starts clean in the play loop
  gFrameState.runEnded = 0;
  EXPECT_EQ(PollMessagesAndInput(), 0);
}

}  // namespace
