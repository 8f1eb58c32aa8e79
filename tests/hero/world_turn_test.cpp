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
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "hero/world_turn.h"
#include "hero_fixture.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "menus/menus_state.h"
#include "run/run_state.h"
#include "shell/program.h"

namespace {

// The hero stood still this turn.
void StandStill() {
  // Called before a further Turn() so that the step of an earlier MoveTo is not left in gHeroPrevX
  // and gHeroPrevY and taken for a new one.
  gHeroPrevX = gHeroX;
  gHeroPrevY = gHeroY;
}

// The hero stepped from where he stands to (x, y) this turn.
void MoveTo(int x, int y) {
  // The old cell has to be saved before the new one overwrites it. Only the four coordinates
  // change here: no grid, room or mark is touched, so whatever those show after Turn() was done by
  // the turn.
  gHeroPrevX = gHeroX;
  gHeroPrevY = gHeroY;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
}

void Turn() {
  gTurnTaken = 1;
  RunWorldTurn();
  gTurnTaken = 0;
}

bool Has(const std::string& step) { return TraceAt(step) >= 0; }

// True when the steps appear in this order in the trace.
bool InOrder(const std::vector<std::string>& steps) {
  // Starting at -1 lets position 0 pass, while a step that is missing (negative, as in Has) fails
  // at once. Positions 0, 2, 5 pass; 0, 5, 2 fail at the 2. Other steps may lie between the listed
  // ones.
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
  EXPECT_EQ(gRunTurns, 1);
  EXPECT_EQ(gFloorTurns, 1);
  // The mark is expected on the cell he stepped to and not on the one he left.
  EXPECT_EQ(gHeroCellMark[GridIndex(11, 10)], 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(10, 10)], 0);
  EXPECT_EQ(gTurnCycle20, 1);
}

TEST_F(HeroTest, HubTurnsCountNoRunOrFloorTurns) {
  gArea = 0;
  gInHub = 1;
  StandStill();
  Turn();
  // The same standing turn on a dungeon floor would raise both counts, as the plain turn above
  // does from 0 to 1.
  EXPECT_EQ(gRunTurns, 0);
  EXPECT_EQ(gFloorTurns, 0);
}

TEST_F(HeroTest, MonsterTimeStopSkipsTheHeroSideAndTheClocks) {
  gTimeStopTurns = 5;
  // Stairs are laid under the step so that the missing TakeStairs below shows a real skip; without
  // them it would be absent anyway.
  gStairsGrid[GridIndex(11, 10)] = 1;
  MoveTo(11, 10);
  Turn();
  for (const char* skipped : {"Regenerate", "DamageOverTime", "Hunger", "TrapSense", "TimedConditions",
                              "ItemUnderfoot", "TrapUnderfoot", "Haste", "FloorClock", "SpawnClock", "RareEvents",
                              "TakeStairs"}) {
    EXPECT_FALSE(Has(skipped)) << skipped;
  }
  // The stopper still attacks; the countdown runs.
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "RunMonsterAttackPhase", "MonsterTimeStopCountdown"}));
  EXPECT_EQ(gTimeStopTurns, 4);
}

TEST_F(HeroTest, HeroTimeStopSkipsHarmAndTheMonsters) {
  gHeroTimeStop = 1;
  gHeroTimeStopTurns = 1;
  MoveTo(11, 10);
  Turn();
  for (const char* skipped :
       {"DamageOverTime", "Hunger", "RunMonsterAttackPhase", "FloorClock", "SpawnClock", "RareEvents"}) {
    EXPECT_FALSE(Has(skipped)) << skipped;
  }
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "Regenerate", "TrapSense", "TimedConditions", "ItemUnderfoot",
                       "TrapUnderfoot", "Haste", "HeroTimeStop"}))
      << ::testing::PrintToString(gHeroTrace);
  // This counter runs upwards, 1 to 2, while gTimeStopTurns in the test above runs down, 5 to 4.
  EXPECT_EQ(gHeroTimeStopTurns, 2);
  EXPECT_STREQ(gMessageLines[0], "「1秒経過！」");
}

TEST_F(HeroTest, HeroTimeStopEndsByModeAndConstitution) {
  // Each row runs one turn, and the count rises before or with the check. Mode 1 is over from a
  // start of 2; mode 0 goes on from 2 but is over from 5; the undead row in mode 2 goes on from 5
  // and is over from 10.
  struct Case {
    int mode, undead, startTurns;
    bool ends;
  } cases[] = {{1, 0, 2, true}, {0, 0, 2, false}, {0, 0, 5, true}, {2, 1, 5, false}, {2, 1, 10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startTurns);
    // Set anew for each row, because a row that ends the time stop leaves it at 0.
    gHeroTimeStop = 1;
    gHeroTimeStopMode = c.mode;
    gHeroUndead = c.undead;
    gHeroTimeStopTurns = c.startTurns;
    StandStill();
    Turn();
    EXPECT_EQ(gHeroTimeStop, c.ends ? 0 : 1);
  }
}

TEST_F(HeroTest, TrapFiresAfterTheMonstersMoveAndBeforeTheyAttack) {
  AddTrap(3, 11, 10, false);
  MoveTo(11, 10);
  Turn();
  // RunTurnUpkeep stands for the monsters' move here and RunMonsterAttackPhase for their attacks;
  // the trap has to fall between the two.
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "StepOnTrap", "RunMonsterAttackPhase"}))
      << ::testing::PrintToString(gHeroTrace);
}

TEST_F(HeroTest, TrapDoesNotFireAgainOnAHeroStandingStill) {
  AddTrap(3, 11, 10, false);
  MoveTo(11, 10);
  // A fixed seed keeps the random draws of the first turn the same on every run.
  KitSeedRand(7);
  Turn();
  // Drops what the first turn recorded, so the check below speaks only of the turn spent standing
  // still.
  ClearTrace();
  StandStill();
  Turn();
  EXPECT_FALSE(Has("StepOnTrap"));
  EXPECT_EQ(gStayedOnTrap, 1);
}

TEST_F(HeroTest, SkipTrapOnceSkipsAndIsCleared) {
  AddTrap(3, 11, 10, false);
  // The flag is good for one trap step: the turn that honours it also lowers it.
  gSkipTrapOnce = 1;
  MoveTo(11, 10);
  Turn();
  EXPECT_FALSE(Has("StepOnTrap"));
  EXPECT_EQ(gSkipTrapOnce, 0);
  // While asleep the step is skipped whole and the flag stays.
  gSkipTrapOnce = 1;
  gHeroAsleepTurns = 2;
  MoveTo(12, 10);
  Turn();
  EXPECT_EQ(gSkipTrapOnce, 1);
}

TEST_F(HeroTest, FallEndsTheTurnBeforeTheMonstersAttack) {
  gFallPending = 1;
  gFloor = 3;
  // Both records start below the floor he falls from, so the turn has to raise them. They end at
  // 4, the floor he lands on, which means they are updated after the floor number goes from 3 to
  // 4.
  gDeepestFloor1 = 2;
  gRunDeepestFloor = 2;
  StandStill();
  Turn();
  EXPECT_TRUE(InOrder({"TrapUnderfoot", "Fall", "EnterFloor"}));
  EXPECT_FALSE(Has("RunMonsterAttackPhase"));
  EXPECT_FALSE(Has("TakeStairs"));
  EXPECT_EQ(gFloor, 4);
  EXPECT_EQ(gDeepestFloor1, 4);
  EXPECT_EQ(gRunDeepestFloor, 4);
  EXPECT_EQ(gFallPending, 0);
  EXPECT_EQ(gFadeStep, 0);
}

// Kept outside the test body because the trace lambda below captures nothing. The value -1 means
// that no floor entry was seen.
int gStateAtEntry = -1;

TEST_F(HeroTest, FallOntoFloorTwelveOfTheFirstDungeonPicksTheEvent) {
  // The floor entry may change the state itself; the fall's choice is what
  // the state holds when the entry begins.
  gWorldTurnTrace = [](const char* s) {
    // This hook replaces the one in place before, so it has to go on filling gHeroTrace itself for
    // the trace helpers to work.
    gHeroTrace.emplace_back(s);
    if (std::string(s) == "EnterFloor") gStateAtEntry = gFloorEventState;
  };
  // Indexed by the variant, so entry 0 is only padding: variant 1 gives state 0, variant 2 gives 3
  // and variant 3 gives 2.
  const int expected[4] = {0, 0, 3, 2};
  for (int variant = 1; variant <= 3; ++variant) {
    SCOPED_TRACE(variant);
    // The inputs are set again on each pass because the turn consumes the pending fall and moves
    // the floor on to 12. State 7 is none of the expected values, so a fall that left the state
    // alone would show up.
    gFallPending = 1;
    gArea = 1;
    gFloor = 11;
    gFloor12Variant = variant;
    gFloorEventState = 7;
    gStateAtEntry = -1;
    StandStill();
    Turn();
    EXPECT_EQ(gFloor, 12);
    EXPECT_EQ(gStateAtEntry, expected[variant]);
  }
  // Any other floor falls into a plain floor.
  gFallPending = 1;
  // The last pass of the loop left gStateAtEntry at 2, so the 0 expected below has to come from
  // this fall.
  gFloor = 4;
  gFloorEventState = 7;
  StandStill();
  Turn();
  EXPECT_EQ(gStateAtEntry, 0);
}

TEST_F(HeroTest, FallOutOfAFinishedDungeonStillBuildsThenLeavesPlay) {
  gFallPending = 1;
  gDungeonFinished = 1;
  gFloor = 5;
  StandStill();
  Turn();
  // The finished flag does not cut the fall short: the next floor is entered first, and only then
  // is the flag lowered and the program state changed.
  EXPECT_TRUE(Has("EnterFloor"));
  EXPECT_EQ(gDungeonFinished, 0);
  EXPECT_EQ(gProgramState, kStateLeavePlay);
}

TEST_F(HeroTest, TheftCheckEndsTheTurn) {
  gTheftCheckPending = 1;
  // Raised to show that the early end of the turn still clears this per-turn flag.
  gWarpedThisTurn = 1;
  StandStill();
  Turn();
  EXPECT_TRUE(Has("TheftCheck"));
  EXPECT_FALSE(Has("RunMonsterAttackPhase"));
  EXPECT_EQ(gTheftCheckPending, 0);
  EXPECT_EQ(gWarpedThisTurn, 0);
}

TEST_F(HeroTest, SlowedHeroGivesTheMonstersTwoPassesForTenTurns) {
  gHeroSlowed = 1;
  for (int turn = 1; turn <= 10; ++turn) {
    ClearTrace();
    StandStill();
    Turn();
    // The tenth turn still has both passes, and the condition is gone once that turn is over. The
    // eleventh, after the loop, has one pass again.
    EXPECT_EQ(CountTrace("RunTurnUpkeep"), 2) << turn;
    EXPECT_EQ(CountTrace("RunMonsterAttackPhase"), 2) << turn;
  }
  EXPECT_EQ(gHeroSlowed, 0);
  EXPECT_EQ(gSlowTurns, 0);
  ClearTrace();
  Turn();
  EXPECT_EQ(CountTrace("RunTurnUpkeep"), 1);
}

TEST_F(HeroTest, HubQuestionsOnlyWhenSteppingOntoTheirCells) {
  gArea = 0;
  gInHub = 1;
  gPendingWarp = 0;
  // The hero is put next to the cell first, so that MoveTo makes a genuine step onto it and not a
  // stay.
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
  gArea = 0;
  gInHub = 1;
  ClearFloorState();
  MakeOpenFloor();
  // With gClearStage at 1 the same step onto (11,8) asks a different question.
  gClearStage = 1;
  PutHero(11, 9);
  MoveTo(11, 8);
  KitHeadlessSetScript({{}, {{kKeyX}}});
  Turn();
  EXPECT_TRUE(Has("AskWhereToGo"));

  ClearTrace();
  PutHero(17, 10);
  MoveTo(17, 9);
  // No key script is needed for this turn, since no question opens until gClearFlags is set; the
  // same step is then repeated with the flag.
  Turn();
  EXPECT_FALSE(Has("AskGoToLabyrinthDungeon"));
  gClearFlags = 1;
  PutHero(17, 10);
  MoveTo(17, 9);
  KitHeadlessSetScript({{}, {{kKeyX}}});
  Turn();
  EXPECT_TRUE(Has("AskGoToLabyrinthDungeon"));

  // The question ends the turn: the later steps do not run.
  ClearTrace();
  gPendingWarp = 3;
  PutHero(32, 21);
  MoveTo(32, 20);
  KitHeadlessSetScript({{}, {{kKeyX}}});
  Turn();
  EXPECT_TRUE(Has("AskReturnToHotel"));
  // In a turn that runs to its end this count can move on, as the return warp test shows with 7 to
  // 8. Here it has to stay at 3.
  EXPECT_EQ(gPendingWarp, 3);
}

TEST_F(HeroTest, StairsPromptOnlyAfterMovingOntoTheStairs) {
  gStairsGrid[GridIndex(11, 10)] = 1;
  KitHeadlessSetScript({{{kKeyX}}});  // the prompt is cancelled
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("TakeStairs"), 1);
  EXPECT_EQ(gStairsPromptOpen, 0);
  ClearTrace();
  StandStill();
  Turn();
  EXPECT_EQ(CountTrace("TakeStairs"), 0);
  // Held by a monster the prompt does not open.
  ClearTrace();
  // He is put back beside the stairs so that this is again a step onto them; the hold is then the
  // only difference from the first turn.
  PutHero(10, 10);
  gHeldBy = 2;
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("TakeStairs"), 0);
}

TEST_F(HeroTest, ItemUnderfootPickedOnceWhileStandingStill) {
  // A full bag leaves the item lying where it is.
  for (int slot = 1; slot <= 20; ++slot) gInventory[slot].kind = 600;
  // The count is set by hand because the slots were filled directly, without going through a
  // pick-up.
  gInventoryCount = 20;
  AddFloorItem(600, 11, 10);
  MoveTo(11, 10);
  Turn();
  // The attempt is traced even though the bag is full. The trace is not cleared in this test, so
  // the counts add up: 1 on arrival, still 1 after standing, 2 after stepping away and back.
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 1);
  StandStill();
  Turn();
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 1);
  MoveTo(12, 10);
  Turn();
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 2);
}

TEST_F(HeroTest, ItemUnderfootOnlyShownWhenUnpaidOrDashing) {
  const int item = AddFloorItem(600, 11, 10);
  gFloorItems[item].unpaid = 1;
  MoveTo(11, 10);
  Turn();
  EXPECT_EQ(CountTrace("ShowItemUnderfoot"), 1);
  EXPECT_EQ(CountTrace("PickUpItemUnderfoot"), 0);

  // With the item no longer unpaid, the second showing can only come from the button. He has to
  // leave the cell and return, because a hero who stays does not trigger the step again.
  gFloorItems[item].unpaid = 0;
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
    // The tile value of a room cell is the room's number, so writing 2 makes these cells part of
    // room 2. In the same way gHeroRoom holds kTileCorridor while he is in a corridor.
    for (int x = 20; x <= 24; ++x) SetTile(x, y, 2);
  }
  for (int x = 12; x <= 19; ++x) SetTile(x, 22, kTileCorridor);
  // The exit constants count from 1 and the array from 0, hence the minus one.
  gRooms[2].exits[kExitLeft - 1] = {19, 22};
  // Placed in the corner farthest from the entrance, so that seeing it shows the whole room was
  // handled and not just the cells near him.
  const int far = AddFloorItem(600, 24, 24);
  PutHero(19, 22);
  gHeroRoom = kTileCorridor;
  MoveTo(20, 22);
  gHeroFacing = 6;
  Turn();
  EXPECT_EQ(gHeroRoom, 2);
  EXPECT_EQ(gHeroPrevRoom, kTileCorridor);
  EXPECT_EQ(gRoomEntryFacing, 6);
  EXPECT_EQ(gRoomVisited[2], 1);
  EXPECT_EQ(gFloorItems[far].seen, 1);
  EXPECT_EQ(gAutomap[GridIndex(24, 24)] & 1, 1);
  EXPECT_EQ(gAutomap[GridIndex(25, 24)] & 1, 1);  // the border beside the room
  EXPECT_EQ(gAutomap[GridIndex(25, 25)] & 1, 0);  // not its outer corner
  EXPECT_EQ(gAutomap[GridIndex(30, 30)] & 1, 0);
  // His own cell holds a second bit besides the one for revealed cells, which is why the checks
  // above mask with 1 and this one does not.
  EXPECT_EQ(gAutomap[GridIndex(20, 22)], 3);

  // Leaving by the left exit records it; leaving by another cell notes the
  // cell and sends the room's monsters wandering.
  const int m = AddMonster(5, 23, 23);
  gMonsters[m].room = 2;
  // This is the cell entered above as the room's left exit, so the turn can match it and record
  // kExitLeft.
  MoveTo(19, 22);
  Turn();
  EXPECT_EQ(gRooms[2].lastExit, kExitLeft);
  EXPECT_EQ(gHeroLeftRoom, 2);
  EXPECT_NE(gMonsters[m].wanderDir, 5);
}

TEST_F(HeroTest, StandingOnWaterTakesTheRoomOfANeighbour) {
  SetTile(30, 30, kTileWater);
  SetTile(31, 30, kTileWater);
  // Left and right of him are corridor and water, neither of which is a room. The room number must
  // therefore come from the open floor above or below.
  SetTile(29, 30, kTileCorridor);
  gEquippedAbilityKind = 117;
  PutHero(31, 30);
  MoveTo(30, 30);
  Turn();
  EXPECT_EQ(gHeroRoom, 1);  // room cells above and below
}

// --- Hunger ----------------------------------------------------------------

struct HungerCase {
  const char* name;
  // Sets only what differs from the defaults. It runs after the loop has reset the flags, so it
  // has nothing to undo.
  void (*arrange)();
  std::vector<int> stages;  // the stage shown on each turn (0 none)
  int zeroTurn;             // the turn on which fullness reaches 0
};

TEST_F(HeroTest, HungerTableAtFullnessOne) {
  // Each turn adds the rate to gHungerTicks, and at 20 fullness drops by one. At rate 2 that is
  // turn 10, at rate 4 turn 5, at rate 1 turn 20. The warnings 3, 4 and 5 fall on the three turns
  // before the drop whatever the rate: at rate 2 on turns 7, 8 and 9, with ticks at 14, 16 and 18.
  const HungerCase cases[] = {
      {"rate 2", [] {}, {0, 0, 0, 0, 0, 0, 3, 4, 5, 0}, 10},
      {"rate 4", [] { gHungerFaster = 1; }, {0, 3, 4, 5, 0}, 5},
      {"rate 1", [] { gAbilityActive[300] = 1; },
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 4, 5, 0}, 20},
      {"undead with ability 300 (rate 2)",
       [] {
         // Ability 300 alone brings the rate down to 1; being undead as well brings it back to the
         // plain 2.
         gHeroUndead = 1;
         gAbilityActive[300] = 1;
       },
       {0, 0, 0, 0, 0, 0, 3, 4, 5, 0}, 10},
  };
  for (const HungerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // These are globals that outlive a case, so they are reset before arrange(), whose settings
    // must stand.
    gHungerFaster = 0;
    gHeroUndead = 0;
    gAbilityActive[300] = 0;
    c.arrange();
    gHeroFullness = 1;
    gHungerTicks = 0;
    gStarveStage = 0;
    gHeroHp = 50;
    gHeroMaxHp = 50;
    for (size_t turn = 1; turn <= c.stages.size(); ++turn) {
      // Cleared before each turn so that the stage read afterwards was set by this turn and is not
      // left over from the last one.
      gHungerStage = 0;
      std::memset(gMessageLines, 0, sizeof gMessageLines);
      StandStill();
      Turn();
      EXPECT_EQ(gHungerStage, c.stages[turn - 1]) << "turn " << turn;
      EXPECT_EQ(gHeroFullness, static_cast<int>(turn) >= c.zeroTurn ? 0 : 1) << "turn " << turn;
    }
    // From the turn after, 1 HP a turn.
    StandStill();
    // HP is 50 before this turn, so 49 after it shows that the turn on which fullness reached 0
    // cost nothing.
    Turn();
    EXPECT_EQ(gHeroHp, 49);
    StandStill();
    Turn();
    EXPECT_EQ(gHeroHp, 48);
  }
}

TEST_F(HeroTest, HungerStageLines) {
  gHeroFullness = 21;
  // At the plain rate of 2 this is one turn short of a drop: 18 + 2 = 20, and fullness goes from
  // 21 to 20, where the first line appears.
  gHungerTicks = 18;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroFullness, 20);
  EXPECT_EQ(gHungerStage, 1);
  EXPECT_STREQ(gMessageLines[0], "お腹が減ってきた…");
  // He attacked nobody in this turn; the hunger line raises the flag as well.
  EXPECT_EQ(gHeroAttackedThisTurn, 1);

  gHeroFullness = 11;
  gHungerTicks = 18;
  StandStill();
  Turn();
  EXPECT_EQ(gHungerStage, 2);
  EXPECT_STREQ(gMessageLines[0], "ハラペコで目が回ってきた…");
}

TEST_F(HeroTest, HungerDropDoesNotMissTwentyWhenTheRateChanges) {
  gHeroFullness = 50;
  gHungerTicks = 18;
  gHungerFaster = 1;  // 18 + 4 passes 20 without meeting it
  StandStill();
  Turn();
  EXPECT_EQ(gHeroFullness, 49);
  // The ticks go back to 0: the 2 by which 22 passes the limit are not carried into the next
  // point.
  EXPECT_EQ(gHungerTicks, 0);
}

TEST_F(HeroTest, HungerStopsInTheHubAndWhileGuarding) {
  gArea = 0;
  gInHub = 1;
  gHeroFullness = 20;
  // At the plain rate 30 turns are 60 ticks, enough for three points, so an unchanged 20 shows
  // that hunger stands still.
  for (int i = 0; i < 30; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroFullness, 20);
  EXPECT_EQ(gHungerStage, 0);

  gArea = 1;
  gInHub = 0;
  gHeroGuardTurns = 3;
  // An empty stomach would cost 1 HP this turn, so an HP that stays at 10 shows that guarding
  // holds off the damage.
  gHeroFullness = 0;
  gHeroHp = 10;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHp, 10);
}

TEST_F(HeroTest, StarvationKillsWithItsCause) {
  gHeroFullness = 0;
  gHeroHp = 1;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gHeroDead, 1);
  EXPECT_EQ(gDeathCause, 341);
  // Death by hunger ends the hero's steps there; TrapSense, next in a plain turn, is not reached.
  EXPECT_FALSE(Has("TrapSense"));
}

// --- Regeneration ------------------------------------------------------------

TEST_F(HeroTest, RegenerationTable) {
  struct Case {
    const char* name;
    int maxHp;
    int turns;
    int undead;
    // The total over all the turns of the row. In the undead row t goes from 1 to 2 and is healed
    // twice, which makes 4 in a single turn.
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
    gHeroMaxHp = c.maxHp;
    gHeroHp = 5;
    // Progress too small for a whole point is carried from turn to turn: at max HP 20, nine turns
    // heal nothing and the tenth heals 1. A remainder left by an earlier row would shift that
    // turn.
    gRegenRemainder = 0;
    gHeroUndead = c.undead;
    for (int i = 0; i < c.turns; ++i) {
      StandStill();
      Turn();
    }
    EXPECT_EQ(gHeroHp, 5 + c.healed);
  }
}

TEST_F(HeroTest, RegenerationStopsAndCaps) {
  gHeroMaxHp = 150;
  gHeroHp = 150;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHp, 150);
  gHeroHp = 100;
  gHeroNoRegen = 1;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHp, 100);
  // While set, the block counts its turns upwards, here from 1 to 2.
  EXPECT_EQ(gHeroNoRegen, 2);
  gHeroNoRegen = 0;
  gHeroFullness = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHp, 99);  // starving: no healing, 1 damage
}

// --- Spawn clock -------------------------------------------------------------

int TurnsUntilSpawn(int limit) {
  for (int turn = 1; turn <= limit; ++turn) {
    // Cleared on each pass so that Has() speaks of this turn alone. The result counts from 1,
    // which leaves 0 free to mean that nothing spawned within the limit.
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
      {"ability 358", 2, 3, 0, [] { gAbilityActive[358] = 1; }, 16},
      {"floor 12 of dungeon 1", 1, 12, 0, [] {}, 0},
      {"floor 12 of dungeon 1, boss floor", 1, 12, 0, [] { gBossFloorActive = 1; }, 64},
      {"boss defeated", 2, 3, 0, [] { gFloorBossDefeated = 1; }, 0},
      {"floor 99 of dungeon 3", 3, 99, 0, [] {}, 0},
      {"floor 30 of dungeon 6", 6, 30, 0, [] {}, 0},
      {"event 1 without its summoner", 2, 3, 1, [] {}, 0},
      {"event 1 with its summoner", 2, 3, 1, [] { gEventBossPlaced = 1; }, 64},
      {"event 3", 2, 3, 3, [] {}, 0},
      {"event 5", 2, 3, 5, [] {}, 0},
      {"event 9", 2, 3, 9, [] {}, 0},
      {"finished dungeon", 2, 3, 0, [] { gDungeonFinished = 1; }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Floor, flags and counter are all brought back to a plain state first, and arrange() comes
    // last, so that a flag it raises is not wiped by the resets.
    ClearFloorState();
    MakeOpenFloor();
    PutHero(10, 10);
    gAbilityActive[358] = 0;
    gBossFloorActive = 0;
    gFloorBossDefeated = 0;
    gEventBossPlaced = 0;
    gDungeonFinished = 0;
    gArea = c.area;
    gFloor = c.floor;
    gFloorEventState = c.eventState;
    gSpawnCounter = 0;
    gHeroDashing = 1;  // no step slide: the table runs fast
    c.arrange();
    EXPECT_EQ(TurnsUntilSpawn(70), c.spawnTurn);
    // Where spawning is off, the clock is held at 0 and does not merely run past its mark without
    // effect.
    if (c.spawnTurn == 0) {
      EXPECT_EQ(gSpawnCounter, 0);
    }
  }
}

TEST_F(HeroTest, SpawnClockHeldInTheHub) {
  gArea = 0;
  gInHub = 1;
  // Close to the 64 of a plain floor, to show that the hub sets the clock back to 0 and does not
  // just freeze it.
  gSpawnCounter = 60;
  StandStill();
  Turn();
  EXPECT_EQ(gSpawnCounter, 0);
}

TEST_F(HeroTest, SpawnClockRunsOnAndWrapsOnAFullFloor) {
  gMonsterCount = 50;  // the slots count, empty or not
  gSpawnCounter = 250;
  gHeroDashing = 1;
  EXPECT_EQ(TurnsUntilSpawn(5), 0);
  // Five turns take the counter from 250 to 255, far past 64, without a spawn. The next turn wraps
  // it to 0, as an unsigned byte does.
  EXPECT_EQ(gSpawnCounter, 255);
  StandStill();
  Turn();
  EXPECT_EQ(gSpawnCounter, 0);
}

// --- Other steps --------------------------------------------------------------

TEST_F(HeroTest, FloorClockStormsAtItsMarks) {
  // Each start is one below a mark: the turn is counted first and the storm then comes at 700, 850
  // and 1000.
  for (int start : {699, 849, 999}) {
    ClearTrace();
    gFloorTurns = start;
    StandStill();
    Turn();
    EXPECT_TRUE(Has("RunFloorTimeLimitStorm")) << start;
  }
  // The storm at 1000 felled him.
  EXPECT_EQ(gHeroHp, 0);
  // He is brought back to life by hand, since the turns below need a living hero.
  gHeroHp = gHeroMaxHp;
  gHeroDead = 0;
  ClearTrace();
  // The clock goes to 701. The storm belongs to the exact mark, not to every turn beyond it.
  gFloorTurns = 700;
  StandStill();
  Turn();
  EXPECT_FALSE(Has("RunFloorTimeLimitStorm"));
  // Ability 396 runs the clock three times as fast until 680.
  gAbilityActive[396] = 1;
  gFloorTurns = 10;
  StandStill();
  Turn();
  EXPECT_EQ(gFloorTurns, 13);
  gFloorTurns = 679;
  StandStill();
  Turn();
  // Three more would make 682; the fast count is cut off at 680.
  EXPECT_EQ(gFloorTurns, 680);
  // From there on one a turn: the storm at 700 still comes.
  ClearTrace();
  for (int i = 0; i < 20; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gFloorTurns, 700);
  EXPECT_EQ(CountTrace("RunFloorTimeLimitStorm"), 1);
}

TEST_F(HeroTest, TimedConditionsEndAtTheirLimits) {
  gHeroConfused = 1;
  gConfusedTurns = 0;
  gHeroInvisible = 1;
  gHeroWallWalk = 0;
  gHeroDashing = 1;
  // Nine turns leave him confused and the tenth ends it. Invisibility counts in its own variable,
  // from 1 to 11 over those ten turns, and the eleventh turn sets it to 0.
  for (int i = 0; i < 9; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroConfused, 1);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroConfused, 0);
  EXPECT_EQ(gHeroInvisible, 11);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroInvisible, 0);
}

TEST_F(HeroTest, FixedInPlaceIsReleasedAfterSixTurns) {
  gHeroFixedInPlace = 1;
  for (int i = 0; i < 5; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHeroFixedInPlace, 1);
  StandStill();
  Turn();
  // Release is a value of its own, 2, and not a return to 0.
  EXPECT_EQ(gHeroFixedInPlace, 2);
}

TEST_F(HeroTest, HasteAlternatesAndEnds) {
  gHeroHaste = 2;
  // Starting at 18 brings the end within three turns: haste goes from 2 to 1, back to 2, and then
  // to 0 with the message.
  gHasteTurns = 18;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHaste, 1);
  EXPECT_EQ(gHasteTurns, 19);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHaste, 2);
  StandStill();
  Turn();
  EXPECT_EQ(gHeroHaste, 0);
  EXPECT_STREQ(gMessageLines[0], "普通の速さに戻った");
}

TEST_F(HeroTest, RiderIsSetDownBehindTheHeroWhenTheCellIsFree) {
  // Slot 4 is kept for the rider.
  gMonsterCount = 4;
  std::memset(&gCarriedMonster, 0, sizeof gCarriedMonster);
  gCarriedMonster.kind = 27;
  gCarriedMonster.hp = 9;
  // Holds the slot kept for the rider, not a plain yes or no: he is later set down in
  // gMonsters[4].
  gHasCarriedMonster = 4;
  gCarriedMonsterTurns = 6;
  gHeroFacing = 6;  // behind him is (9,10)
  const int blocker = AddMonster(5, 9, 10);
  gMonsters[blocker].stunTurns = 99;  // it stays where it is
  for (int i = 0; i < 3; ++i) {
    StandStill();
    Turn();
  }
  EXPECT_EQ(gHasCarriedMonster, 4);  // the cell stays blocked: the rider stays
  // The blocker is removed by hand, so both its grid cell and its slot have to be emptied.
  gMonsterGrid[GridIndex(9, 10)] = 0;
  gMonsters[blocker].kind = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHasCarriedMonster, 0);
  EXPECT_EQ(gCarriedMonsterTurns, 0);
  EXPECT_EQ(gMonsterGrid[GridIndex(9, 10)], 4);
  EXPECT_EQ(gMonsters[4].kind, 27);
  EXPECT_EQ(gMonsters[4].x, 9);
  EXPECT_EQ(gMonsters[4].y, 10);
}

TEST_F(HeroTest, ReturnWarpWaitsThenLandsOnTheFootprint) {
  gPendingWarp = 7;
  gFootprintX = 30;
  gFootprintY = 30;
  AddTrap(89, 30, 30, true);
  StandStill();
  Turn();
  EXPECT_EQ(gPendingWarp, 8);
  StandStill();
  Turn();
  EXPECT_EQ(gPendingWarp, 9);
  // Placed before the turn that would otherwise land him. The count still goes on from 9 to 10,
  // and the landing comes on the first turn with the cell free.
  const int m = AddMonster(5, 30, 30);
  gMonsters[m].stunTurns = 99;
  StandStill();
  Turn();
  EXPECT_EQ(gPendingWarp, 10);  // someone stands on the footprint
  gMonsterGrid[GridIndex(30, 30)] = 0;
  gMonsters[m].kind = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gPendingWarp, 0);
  EXPECT_EQ(gHeroX, 30);
  EXPECT_EQ(gHeroY, 30);
  // The trap on the footprint is used up by the landing.
  EXPECT_EQ(gTrapGrid[GridIndex(30, 30)], 0);
}

TEST_F(HeroTest, CounterDamageSkipsEmptySlots) {
  gHeroGuardTurns = 2;
  gHeroDamageThisTurn = 9;
  const int live = AddMonster(5, 11, 10);
  const int gone = AddMonster(5, 9, 10);
  // Only the kind is cleared. Whatever else AddMonster set up stays, so the turn has to judge by
  // the kind that this slot is empty.
  gMonsters[gone].kind = 0;
  StandStill();
  Turn();
  EXPECT_EQ(CountTrace("DamageMonster"), 1);
  EXPECT_LT(gMonsters[live].hp, 10);
}

TEST_F(HeroTest, WallWalkerOpensTheWallsAroundHim) {
  gHeroWallWalk = 3;
  SetTile(11, 10, kTileWall);
  SetTile(9, 9, kTileWall);
  StandStill();
  Turn();
  EXPECT_TRUE(InOrder({"RunTurnUpkeep", "OpenWalls", "Regenerate"}));
  // Back at 0, the opening has run to its end within the turn.
  EXPECT_EQ(gWallOpenStep, 0);
}

// --- Unwinding after the run ended ------------------------------------------

void EndRunAt(const char* step) {
  // Static, because the lambda captures nothing and still needs the name after this function
  // returns. A later call replaces the name, so one step at a time can end the run.
  static std::string at;
  at = step;
  gWorldTurnTrace = [](const char* s) {
    // Recorded before the run is ended, so that the step that ended it is the last entry in the
    // trace.
    gHeroTrace.emplace_back(s);
    if (at == s) gRunEnded = 1;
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
  // The first turn left the flag raised; a turn started that way would run no step at all, as the
  // last part of this test shows.
  gRunEnded = 0;
  StandStill();
  Turn();
  EXPECT_EQ(gHeroTrace.back(), "RunMonsterAttackPhase");

  ClearTrace();
  gRunEnded = 1;
  Turn();
  EXPECT_TRUE(gHeroTrace.empty());
}

TEST_F(HeroTest, RunEndedEndsTheWaitLoops) {
  gRunEnded = 1;
  // X and Right are held in all 100 frames, so a loop waiting for release would have to use up
  // frames. The count of 0 below shows that each call returned without one.
  KitHeadlessSetScript(std::vector<KitScriptedFrame>(100, KitScriptedFrame{{kKeyX, kKeyRight}, 0}));
  WaitForConfirmKey();
  WaitForKeysReleased();
  WaitDashKeysReleased();
  PresentFrame();
  EXPECT_EQ(FramesSince(), 0);
  EXPECT_EQ(PumpModalFrame(), -1);
  EXPECT_EQ(PollMessagesAndInput(), -1);
  StepPlayFrame();  // the frame after the end starts clean in the play loop
  gRunEnded = 0;
  // With the flag lowered the same call gives 0 again, so the -1 above came from the ended run and
  // not from the keys.
  EXPECT_EQ(PollMessagesAndInput(), 0);
}

}  // namespace
