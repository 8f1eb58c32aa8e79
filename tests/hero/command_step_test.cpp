// The command step: the frame head's order, the dispatch by button timing,
// the dash with its stops and the rest.
#include <cstring>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "hero_fixture.h"
#include "hub/hub_state.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "menus/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/program.h"
#include "support/scene_input.h"

namespace {

// Runs one frame per scripted input frame: the input is read as the play
// loop reads it, then the command step (no world turn).
void RunCommandFrames(const std::vector<KitScriptedFrame>& script) {
  KitHeadlessSetScript(script);
  for (size_t i = 0; i < script.size(); ++i) {
    ASSERT_EQ(PollMessagesAndInput(), 0);
    StepPlayFrame();
    gTurnTaken = 0;
  }
}

std::vector<KitScriptedFrame> Held(std::vector<int> keys, int frames) {
  return std::vector<KitScriptedFrame>(static_cast<size_t>(frames), KitScriptedFrame{keys, 0});
}

// --- Button timing ---------------------------------------------------------

TEST_F(HeroTest, ActRepeatsEveryFifthFrameWhileHeld) {
  std::vector<int> actFrames;
  KitHeadlessSetScript(Held({kKeyZ}, 12));
  for (int frame = 1; frame <= 12; ++frame) {
    ASSERT_EQ(PollMessagesAndInput(), 0);
    ClearTrace();
    StepPlayFrame();
    gTurnTaken = 0;
    if (CountTrace("ActInFacingDirection") == 1) actFrames.push_back(frame);
  }
  EXPECT_EQ(actFrames, (std::vector<int>{1, 6, 11}));
}

TEST_F(HeroTest, MenuShootAndQuickUseFireOncePerPress) {
  gInventoryCount = 2;
  gInventory[1].kind = 600;
  gInventory[2].kind = 401;
  RunCommandFrames(Held({kKeyF}, 6));
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 1);
  EXPECT_EQ(gSelItemSlot, 2);

  ClearTrace();
  gEquippedShotSlot = 4;
  RunCommandFrames(Held({kKeyS}, 6));
  EXPECT_EQ(CountTrace("FireShot"), 1);
  EXPECT_EQ(gSelItemSlot, 4);
  // Nothing is worn in the shooting role: the shot is refused.
  EXPECT_EQ(std::string(gMessageLines[0]), "射撃DISCを装備していないぞ");
  EXPECT_EQ(gShotFromButton, 0);

  // The command window opens once on its first entry and is cancelled.
  ClearTrace();
  std::vector<KitScriptedFrame> menu = Held({kKeyA}, 6);
  menu.push_back({});
  menu.push_back({{kKeyX}});
  RunCommandFrames(menu);
  EXPECT_EQ(CountTrace("RunMainMenu"), 1);
  EXPECT_EQ(gCommandMenuOpen, 0);
  EXPECT_EQ(gStatusPanelsOpen, 0);
  EXPECT_EQ(gMenuCursorX, 19);
  EXPECT_EQ(gMenuCursorY, 45);
  EXPECT_EQ(gMenuColumn, 1);
  EXPECT_EQ(gMenuRow, 1);
}

TEST_F(HeroTest, QuickUseRefusals) {
  gInventoryCount = 1;
  gInventory[1].kind = 401;
  gKeyBindings[4] = kKeyF;  // F is one of the six bound keys
  RunCommandFrames({{{kKeyF}}});
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);

  std::memcpy(gKeyBindings, kDefaultKeyBindings, sizeof gKeyBindings);
  gMirrorCaptor = 3;
  RunCommandFrames({{}, {{kKeyF}}});
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);

  gMirrorCaptor = 0;
  gInventory[1].kind = 402;
  RunCommandFrames({{}, {{kKeyF}}});
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(HeroTest, SelfShotStateBlocksActMenuAndQuickUseButNotTheShot) {
  gSelfShotTurns = 3;
  gInventoryCount = 1;
  gInventory[1].kind = 401;
  RunCommandFrames({{{kKeyZ}}, {}, {{kKeyF}}, {}, {{kKeyA}}, {}, {{kKeyS}}});
  EXPECT_EQ(CountTrace("ActInFacingDirection"), 0);
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);
  EXPECT_EQ(CountTrace("RunMainMenu"), 0);
  EXPECT_EQ(CountTrace("FireShot"), 1);
}

TEST_F(HeroTest, HeldDirectionWalksOneStepPerFrame) {
  KitHeadlessSetScript(Held({kKeyRight}, 4));
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(PollMessagesAndInput(), 0);
    PlayPass();
  }
  EXPECT_EQ(gHeroX, 14);
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_EQ(gHeroCellMark[GridIndex(14, 10)], 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(13, 10)], 0);
}

TEST_F(HeroTest, StepKeysAndPairsGiveTheDiagonals) {
  struct Case {
    std::vector<int> keys;
    int dir;
  } cases[] = {
      {{kKeyHome}, 7},          {{kKeyPageUp}, 9},           {{kKeyEnd}, 1},
      {{kKeyPageDown}, 3},      {{kKeyLeft, kKeyUp}, 7},     {{kKeyRight, kKeyUp}, 9},
      {{kKeyLeft, kKeyDown}, 1}, {{kKeyRight, kKeyDown}, 3}, {{kKeyUp}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    PutHero(20, 20);
    RunCommandFrames({{c.keys}});
    EXPECT_EQ(gHeroFacing, c.dir);
  }
}

TEST_F(HeroTest, DiagonalModeReadsOnlyDiagonalsAndTheGiveUpKey) {
  // Holding the diagonal button: a single arrow does nothing, a pair steps.
  RunCommandFrames({{{kKeyLeftShift, kKeyRight}}});
  EXPECT_EQ(gHeroX, 10);
  EXPECT_EQ(gHeroY, 10);
  RunCommandFrames({{{kKeyLeftShift, kKeyRight, kKeyDown}}});
  EXPECT_EQ(gHeroX, 11);
  EXPECT_EQ(gHeroY, 11);
  // The act button is not read in the mode.
  RunCommandFrames({{{kKeyLeftShift, kKeyZ}}});
  EXPECT_EQ(CountTrace("ActInFacingDirection"), 0);
  // Home held in the mode steps only on the frame it is pressed.
  PutHero(20, 20);
  RunCommandFrames({{{kKeyLeftShift, kKeyHome}}, {{kKeyLeftShift, kKeyHome}}});
  EXPECT_EQ(gHeroX, 19);
  EXPECT_EQ(gHeroY, 19);
  // Q asks whether to give up (answered with cancel).
  RunCommandFrames({{{kKeyLeftShift, kKeyQ}}, {{kKeyX}}});
  EXPECT_EQ(CountTrace("RunGiveUpConfirmLoop"), 1);
  EXPECT_EQ(gGiveUpStage, 0);
  EXPECT_STREQ(gMessageLines[0], "今回の冒険を諦めますか？");
  EXPECT_STREQ(gMessageLines[1], "諦めるならば「Y」キーを押してください");
}

TEST_F(HeroTest, MapIsShownWhileHeldOutsideTheHub) {
  SetButton(kButtonMap, 3);
  StepPlayFrame();
  EXPECT_EQ(gMapHeld, 1);
  SetButton(kButtonMap, 0);
  StepPlayFrame();
  EXPECT_EQ(gMapHeld, 0);
  gInHub = 1;
  SetButton(kButtonMap, 3);
  StepPlayFrame();
  EXPECT_EQ(gMapHeld, 0);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(HeroTest, TurnButtonHandsOverToTheTurnMode) {
  SetButton(kButtonTurn, 4);
  SetButton(kButtonRight, 4);
  KitHeadlessSetScript({{{kKeyX}, 0}});  // the dash button leaves the mode
  StepPlayFrame();
  EXPECT_EQ(CountTrace("StartTurnInPlace"), 1);
  EXPECT_EQ(gHeroX, 10);
  EXPECT_EQ(gTurnTaken, 0);
}

// --- Frame head --------------------------------------------------------------

TEST_F(HeroTest, DeadHeroOnlyRunsTheDeath) {
  gHeroHp = 0;
  gReopenItemMenu = 1;
  gCombatHappened = 1;
  SetButton(kButtonRight, 1);
  // The game over's confirm, the records screen's, then the lines of the
  // scene of the first game over in the hub.
  AutoConfirm player;
  StepPlayFrame();
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"RunHeroDeath"}));
  EXPECT_EQ(gReopenItemMenu, 0);
  EXPECT_EQ(gCombatHappened, 0);
  EXPECT_EQ(gTurnTaken, 0);
  // The fall ended the run: the hero is in the hub, not a step to the right.
  EXPECT_EQ(gRunEnded, 1);
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gHeroX, 15);
}

TEST_F(HeroTest, HeroInsideWaterIsMovedWithoutATurn) {
  SetTile(10, 10, kTileWater);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("WarpHeroToRandomTile"), 1);
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_NE(gTileMap[GridIndex(gHeroX, gHeroY)], kTileWater);

  // Protected by the swimming DISC he stays and acts normally.
  ClearTrace();
  PutHero(10, 10);
  SetTile(10, 10, kTileWater);
  gEquippedAbilityKind = 117;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("WarpHeroToRandomTile"), 0);
  EXPECT_EQ(gHeroX, 11);
}

TEST_F(HeroTest, MonsterTimeStopCostsTheTurnWithTenFrames) {
  gTimeStopTurns = 3;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroStayed, 1);
  EXPECT_EQ(gHeroX, 10);
  EXPECT_EQ(FramesSince(), 10);
}

TEST_F(HeroTest, RandomItemUseWithAnEmptyBagStillCostsTheTurn) {
  gRandomItemEvent = 1;
  gInventoryCount = 0;
  StepPlayFrame();
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroStayed, 1);
  EXPECT_EQ(gRandomItemEvent, 0);
  EXPECT_EQ(FramesSince(), 0);
}

TEST_F(HeroTest, RandomItemUseActsByKind) {
  // The draws: the slot; a DISC's role and its music's variant; the ghost
  // roll of an item used up.
  // The frames: the ten of the random use, and a use's nine after the
  // handler (food adds its result lines' six-frame scroll and five more).
  struct Case {
    int kind;
    const char* routine;
    std::vector<KitDraw> draws;
    int frames;  // -1: more than ten (a throw's or a shot's flight)
  } cases[] = {
      {590, "ThrowSelectedItem", {{1, 2}}, -1},
      {820, "ThrowSelectedItem", {{1, 2}}, -1},
      {950, "ThrowSelectedItem", {{1, 2}}, -1},
      {860, "PressSelectedItem", {{1, 2}}, 20},  // nothing to press: its line, ten frames
      {450, "FireShot", {{1, 2}}, -1},
      {150, "UseOrEquipSelectedItem", {{1, 2}, {2, 2}, {0, 1}, {3, 5}}, 19},
      {600, "UseOrEquipSelectedItem", {{1, 2}, {3, 5}}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ClearTrace();
    gInventoryCount = 3;
    gInventory[1].kind = 600;
    gInventory[2].kind = c.kind;
    gInventory[3].kind = 600;
    gEquippedAbilitySlotMask = 0;
    gSelItemSource = 0;
    gRandomItemEvent = 1;
    // The shot closes the item windows first.
    gInventoryWindowOpen = c.kind == 450 ? 1 : 0;
    KitScriptRand(c.draws);
    StepPlayFrame();
    EXPECT_EQ(KitRandScriptLeft(), 0);
    KitEndRandScript();
    EXPECT_EQ(gSelItemSlot, 2);
    EXPECT_EQ(CountTrace(c.routine), 1);
    EXPECT_EQ(gTurnTaken, 1);
    if (c.frames < 0) {
      EXPECT_GT(FramesSince(), 10);
    } else {
      EXPECT_EQ(FramesSince(), c.frames);
    }
    // A DISC goes on in the drawn role (the third: ability).
    if (c.kind == 150) {
      EXPECT_EQ(gEquippedAbilitySlotMask, 1 << 2);
    }
    if (c.kind == 600) {
      EXPECT_EQ(gInventoryCount, 2);
    }
    EXPECT_EQ(gInventoryWindowOpen, 0);
    gTurnTaken = 0;
  }
}

TEST_F(HeroTest, FadingLosesTurnsSilently) {
  gFadingCounter = 5;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroX, 10);
  EXPECT_EQ(FramesSince(), 0);
  // A split body: the update runs; while the counter stays the turn is lost.
  gTurnTaken = 0;
  gFadingCounter = 40;
  StepPlayFrame();
  EXPECT_EQ(CountTrace("UpdateBodySplitState"), 1);
  EXPECT_EQ(gTurnTaken, 1);
}

TEST_F(HeroTest, ReleaseIsAnnouncedAndTheFrameGoesOn) {
  gHeroFixedInPlace = 2;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("ShowCanMoveAgainMessage"), 1);
  EXPECT_EQ(gHeroFixedInPlace, 0);
  EXPECT_EQ(gHeroX, 11);
}

TEST_F(HeroTest, ItemMenuReopensOnItsSlot) {
  struct Case {
    int slot, page, cursor, command;
  } cases[] = {{3, 1, 89, 1}, {12, 2, 67, 1}, {0, 3, 45, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    ClearTrace();
    gInventoryCount = 15;
    gInventory[c.slot].kind = 700 + c.slot;
    gReopenItemMenu = 1;
    gReopenItemSlot = c.slot;
    gMessageVisible = 1;
    gCommandMenuOpen = 1;
    FramesSince();
    // The command window's first frame, then a cancel back to the list and
    // one that closes it.
    int seen = 0;
    int framesBefore = -1;
    const int hook = KitAddPumpHook([&] {
      if (seen++ != 0) return;
      framesBefore = FramesSince();
      EXPECT_EQ(gReopenItemMenu, 0);
      EXPECT_EQ(gInventoryWindowOpen, 1);
      EXPECT_EQ(gItemListMode, c.page);
      EXPECT_EQ(gListCursorY, c.cursor);
      EXPECT_EQ(gSelItemSlot, c.slot);
      EXPECT_EQ(gSelItemKind, 700 + c.slot);
      EXPECT_EQ(gMessageVisible, 0);
      EXPECT_EQ(gCommandMenuOpen, 0);
      EXPECT_EQ(gItemCommandStage, 1);
      EXPECT_EQ(gItemCommand, c.command);
      EXPECT_EQ(gCommandCursorY, 44);
    });
    KitHeadlessSetScript({{{}, 0}, {{kKeyX}, 0}, {{}, 0}, {{kKeyX}, 0}});
    StepPlayFrame();
    KitRemovePumpHook(hook);
    KitHeadlessSetScript({});
    EXPECT_EQ(CountTrace("BuildItemCommandList"), 1);
    EXPECT_EQ(CountTrace("RunItemListMenu"), 1);
    EXPECT_EQ(framesBefore, 5 + 1);
    EXPECT_EQ(gInventoryWindowOpen, 0);
    EXPECT_EQ(gTurnTaken, 0);
  }
  // After a fight the menu does not come back; the frame reads commands.
  ClearTrace();
  gReopenItemMenu = 1;
  gCombatHappened = 1;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("BuildItemCommandList"), 0);
  EXPECT_EQ(gReopenItemMenu, 0);
  EXPECT_EQ(gCombatHappened, 0);
  EXPECT_EQ(gHeroX, 11);
}

TEST_F(HeroTest, ForcedWalkTakesTheFrameAfterThePreviousCellIsNoted) {
  PutHero(20, 20);
  gHeroPrevX = 3;
  gHeroPrevY = 3;
  gScoldEpisodeTurns = 4;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"RunForcedWalk"}));
  EXPECT_EQ(gHeroPrevX, 20);
  EXPECT_EQ(gHeroPrevY, 20);
  EXPECT_EQ(gHeroX, 20);
}

TEST_F(HeroTest, StaleNotAStepMarkIsClearedByTheNextFrame) {
  // A no-turn path left the mark behind; the next step still meets the wall.
  gHeroStayed = 1;
  SetTile(11, 10, kTileWall);
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroX, 10);
  EXPECT_EQ(gTurnTaken, 0);
}

// --- Dash and rest -------------------------------------------------------

// A frame of the dash command with the dash button held and a dash going on.
void DashFrame(int dir) {
  ClearInput();
  SetButton(kButtonCancel, 5);
  if (dir == 6) SetButton(kButtonRight, 5);
  if (dir == 4) SetButton(kButtonLeft, 5);
  if (dir == 8) SetButton(kButtonUp, 5);
  if (dir == 2) SetButton(kButtonDown, 5);
  gHeroDashing = 1;
  gHeroFacing = static_cast<uint8_t>(dir);
  gTurnTaken = 0;
  StepPlayFrame();
}

// A corridor along row 20 from column 10 to 40.
void MakeCorridorRow() {
  std::memset(gTileMap, kTileWall, sizeof gTileMap);
  for (int x = 10; x <= 40; ++x) SetTile(x, 20, kTileCorridor);
}

void PutHeroInCorridor(int x) {
  PutHero(x, 20);
  gHeroRoom = kTileCorridor;
  gHeroPrevRoom = kTileCorridor;
}

TEST_F(HeroTest, DashStopTable) {
  struct Case {
    const char* name;
    void (*arrange)();
    int dir;
    bool stops;
  } cases[] = {
      {"open corridor", [] {}, 6, false},
      {"room cell beside", [] { SetTile(20, 19, 1); }, 6, true},
      {"room cell beside, just came out of the room",
       [] {
         SetTile(20, 19, 1);
         gHeroPrevRoom = 1;
       },
       6, false},
      {"plain crossing",
       [] {
         SetTile(20, 19, kTileCorridor);
         SetTile(20, 21, kTileCorridor);
       },
       6, true},
      {"crossing with a corner corridor",
       [] {
         SetTile(20, 19, kTileCorridor);
         SetTile(20, 21, kTileCorridor);
         SetTile(21, 19, kTileCorridor);
       },
       6, false},
      {"item ahead", [] { AddFloorItem(700, 21, 20); }, 6, true},
      {"item beside", [] { AddFloorItem(700, 20, 19); }, 6, true},
      {"item behind", [] { AddFloorItem(700, 19, 20); }, 6, false},
      {"stairs beside in a corridor", [] { gStairsGrid[GridIndex(20, 19)] = 1; }, 6, false},
      {"revealed trap beside in a corridor", [] { AddTrap(3, 20, 19, true); }, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloorState();
    MakeCorridorRow();
    PutHeroInCorridor(20);
    ClearTrace();
    c.arrange();
    DashFrame(c.dir);
    if (c.stops) {
      EXPECT_EQ(gHeroX, 20);
      EXPECT_EQ(gHeroDashing, 0);
      EXPECT_EQ(CountTrace("WaitDashKeysReleased"), 1);
      EXPECT_EQ(gTurnTaken, 0);
    } else {
      EXPECT_EQ(gHeroX, 21);
      EXPECT_EQ(gHeroDashing, 1);
      EXPECT_EQ(gTurnTaken, 1);
    }
  }
}

TEST_F(HeroTest, DashStopsInRoomsForStairsAndTraps) {
  struct Case {
    const char* name;
    void (*arrange)();
    bool stops;
  } cases[] = {
      {"nothing near", [] {}, false},
      {"stairs ahead", [] { gStairsGrid[GridIndex(21, 20)] = 1; }, true},
      {"stairs above", [] { gStairsGrid[GridIndex(20, 19)] = 1; }, true},
      {"stairs behind", [] { gStairsGrid[GridIndex(19, 20)] = 1; }, false},
      {"revealed trap on a corner", [] { AddTrap(3, 21, 21, true); }, true},
      {"hidden trap on a corner", [] { AddTrap(3, 21, 21, false); }, false},
      {"hidden trap, the hero sees traps",
       [] {
         AddTrap(3, 21, 21, false);
         gHeroSeesTraps = 1;
       },
       true},
      {"hidden trap, ability 303",
       [] {
         AddTrap(3, 21, 21, false);
         gAbilityActive[303] = 1;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloorState();
    MakeOpenFloor();
    PutHero(20, 20);
    gHeroSeesTraps = 0;
    gAbilityActive[303] = 0;
    c.arrange();
    DashFrame(6);
    EXPECT_EQ(gHeroX, c.stops ? 20 : 21);
  }
}

TEST_F(HeroTest, FirstDashStepHasNoStopTest) {
  MakeCorridorRow();
  PutHeroInCorridor(20);
  SetTile(20, 19, 1);
  DashFrame(6);
  EXPECT_EQ(gHeroX, 20);  // a dash going on stops
  PutHeroInCorridor(20);
  ClearInput();
  SetButton(kButtonCancel, 1);
  SetButton(kButtonRight, 1);
  gHeroDashing = 0;
  StepPlayFrame();
  EXPECT_EQ(gHeroX, 21);  // a new dash takes its first step
  EXPECT_EQ(gHeroDashing, 1);
}

TEST_F(HeroTest, DashStopWaitEndsWhenTheKeysAreReleasedOrAfterFifty) {
  MakeCorridorRow();
  PutHeroInCorridor(20);
  SetTile(20, 19, 1);
  KitHeadlessSetScript(Held({kKeyX, kKeyRight}, 7));
  DashFrame(6);
  EXPECT_EQ(FramesSince(), 8);  // seven frames held, the eighth released

  PutHeroInCorridor(20);
  KitHeadlessSetScript(Held({kKeyX, kKeyRight}, 80));
  DashFrame(6);
  EXPECT_EQ(FramesSince(), 50);
}

TEST_F(HeroTest, DashAlongACorridorStopsWhereTheRoomBegins) {
  MakeCorridorRow();
  for (int y = 15; y <= 19; ++y) {
    for (int x = 30; x <= 34; ++x) SetTile(x, y, 2);
  }
  PutHeroInCorridor(12);
  KitHeadlessSetScript(Held({kKeyX, kKeyRight}, 30));
  for (int i = 0; i < 40; ++i) {
    if (PollMessagesAndInput() != 0) break;
    PlayPass();
  }
  EXPECT_EQ(gHeroX, 30);
  EXPECT_EQ(gHeroY, 20);
  EXPECT_EQ(gHeroDashing, 0);
}

TEST_F(HeroTest, DashReleasedEndsTheDashAtTheNextDispatch) {
  gHeroDashing = 1;
  StepPlayFrame();
  EXPECT_EQ(gHeroDashing, 0);
}

TEST_F(HeroTest, RestTable) {
  struct Case {
    const char* name;
    int monsterX;  // 0: none
    void (*arrange)(int slot);
    bool bothButtons;
    bool turn;
    int frames;
    int dashingAfter;
  } cases[] = {
      {"nobody near, both buttons", 0, nullptr, true, true, 0, 1},
      {"nobody near, dash only", 0, nullptr, false, false, 0, 0},
      {"awake enemy at 3", 13, nullptr, true, true, 10, 0},
      {"awake enemy at 3, dash only", 13, nullptr, false, false, 0, 0},
      {"awake enemy at 4", 14, nullptr, true, true, 0, 1},
      {"sleeping enemy at 3", 13, [](int s) { gMonsters[s].sleep = 5; }, true, true, 0, 1},
      {"stunned enemy at 3", 13, [](int s) { gMonsters[s].stunTurns = 5; }, true, true, 0, 1},
      {"invisible enemy at 3", 13, [](int s) { gMonsters[s].invisible = 1; }, true, true, 0, 1},
      {"companion at 1", 11, [](int s) { gMonsters[s].flags = 0x10; }, true, true, 0, 1},
      {"neutral at 1", 11, [](int s) { gMonsters[s].flags = 0x08; }, true, true, 0, 1},
      {"egg at 1", 11, [](int s) { gMonsters[s].kind = 79; }, true, true, 0, 1},
      {"disguised at 1", 11, [](int s) { gMonsters[s].kindParam = 5; }, true, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloorState();
    MakeOpenFloor();
    PutHero(10, 10);
    if (c.monsterX != 0) {
      const int slot = AddMonster(5, c.monsterX, 12);
      if (c.arrange != nullptr) c.arrange(slot);
    }
    ClearInput();
    SetButton(kButtonCancel, 3);
    if (c.bothButtons) SetButton(kButtonConfirm, 3);
    gTurnTaken = 0;
    gHeroDashing = 0;
    FramesSince();
    StepPlayFrame();
    EXPECT_EQ(gTurnTaken, c.turn ? 1 : 0);
    EXPECT_EQ(FramesSince(), c.frames);
    EXPECT_EQ(gHeroDashing, c.dashingAfter);
    EXPECT_EQ(gHeroX, 10);
    if (c.turn) {
      EXPECT_EQ(gHeroStayed, 1);
    }
  }
}

TEST_F(HeroTest, FastRestPassesTurnsWithoutDrawing) {
  // Dash and act held, nobody near: whole turns pass without a frame.
  for (int i = 0; i < 5; ++i) {
    ClearInput();
    SetButton(kButtonCancel, 3 + i);
    SetButton(kButtonConfirm, 3 + i);
    PlayPass();
  }
  EXPECT_EQ(FramesSince(), 0);
  EXPECT_EQ(gRunTurns, 5);
}

}  // namespace
