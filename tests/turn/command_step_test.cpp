// The command step: the frame head's order, the dispatch by button timing,
// the dash with its stops and the rest.
#include <cstring>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include "turn/turn_cycle.h"
#include "hero/hero_fixture.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/program.h"
#include "support/scene_input.h"

namespace {

// Runs one frame per scripted input frame: the input is read as the play
// loop reads it, then the command step (no world turn).
void RunCommandFrames(const std::vector<KitScriptedFrame>& script) {
  // The script advances by one frame with each poll, so a step that runs a menu loop of its own
  // takes frames from the same script, and the polls after its end find no keys held.
  KitHeadlessSetScript(script);
  for (size_t i = 0; i < script.size(); ++i) {
    // A fatal failure leaves this helper alone, not the test that called it, so the caller's
    // expectations still run.
    ASSERT_EQ(PollMessagesAndInput(), 0);
    StepPlayFrame();
    // No world turn runs here, so the mark is cleared by hand and one frame's turn is not mistaken
    // for the next one's.
    gRunState.turnTaken = 0;
  }
}

std::vector<KitScriptedFrame> Held(std::vector<int> keys, int frames) {
  return std::vector<KitScriptedFrame>(static_cast<size_t>(frames), KitScriptedFrame{keys, 0});
}

// --- Button timing ---------------------------------------------------------

TEST_F(HeroTest, ActRepeatsEveryFifthFrameWhileHeld) {
  std::vector<int> actFrames;
  // The frames are stepped here rather than by RunCommandFrames, because the trace has to be
  // emptied before each one to learn which frame acted.
  KitHeadlessSetScript(Held({kKeyZ}, 12));
  for (int frame = 1; frame <= 12; ++frame) {
    ASSERT_EQ(PollMessagesAndInput(), 0);
    ClearTrace();
    StepPlayFrame();
    gRunState.turnTaken = 0;
    if (CountTrace("ActInFacingDirection") == 1) actFrames.push_back(frame);
  }
  // The press acts at once and then every five frames: 1, 1 + 5, 1 + 10. The next would be frame
  // 16, past the twelve of the script.
  EXPECT_EQ(actFrames, (std::vector<int>{1, 6, 11}));
}

// Six held frames are enough to tell the difference, as a button that repeated like the act button
// would fire again on the sixth.
TEST_F(HeroTest, MenuShootAndQuickUseFireOncePerPress) {
  gItemState.inventoryCount = 2;
  gItemState.inventory[1].kind = 600;
  // Kind 401 is what the quick use looks for. It lies in slot 2 behind another item, so
  // selItemSlot 2 shows that the bag was searched.
  gItemState.inventory[2].kind = 401;
  RunCommandFrames(Held({kKeyF}, 6));
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 1);
  EXPECT_EQ(gItemState.selItemSlot, 2);

  ClearTrace();
  // Slot 4 is beyond the two carried items, and still FireShot is reached with that slot selected:
  // the refusal comes from the shot itself, not from the button's dispatch.
  gItemState.equippedShotSlot = 4;
  RunCommandFrames(Held({kKeyS}, 6));
  EXPECT_EQ(CountTrace("FireShot"), 1);
  EXPECT_EQ(gItemState.selItemSlot, 4);
  // Nothing is worn in the shooting role: the shot is refused.
  EXPECT_EQ(std::string(gFrameState.messageLines[0]), "射撃DISCを装備していないぞ");
  EXPECT_EQ(gHeroState.shotFromButton, 0);

  // The command window opens once on its first entry and is cancelled.
  ClearTrace();
  std::vector<KitScriptedFrame> menu = Held({kKeyA}, 6);
  // The blank frame ends the long press of A, so X arrives as a fresh press while the window is
  // open.
  menu.push_back({});
  menu.push_back({{kKeyX}});
  RunCommandFrames(menu);
  EXPECT_EQ(CountTrace("RunMainMenu"), 1);
  EXPECT_EQ(gMenuState.commandMenuOpen, 0);
  EXPECT_EQ(gMenuState.statusPanelsOpen, 0);
  EXPECT_EQ(gMenuState.menuCursorX, 19);
  EXPECT_EQ(gMenuState.menuCursorY, 45);
  EXPECT_EQ(gMenuState.menuColumn, 1);
  EXPECT_EQ(gMenuState.menuRow, 1);
}

// Each refusal is set up alone and undone before the next, so that no case passes because of an
// earlier one: F bound to a command, mirrorCaptor set, and a bag without kind 401.
TEST_F(HeroTest, QuickUseRefusals) {
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 401;
  gFrameState.keyBindings[4] = kKeyF;  // F is one of the six bound keys
  RunCommandFrames({{{kKeyF}}});
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);

  std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
  gMonsterState.mirrorCaptor = 3;
  // The blank frame releases F after the script before; without it the key could still count as
  // held, and a missing use would prove nothing about the captor.
  RunCommandFrames({{}, {{kKeyF}}});
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);

  gMonsterState.mirrorCaptor = 0;
  gItemState.inventory[1].kind = 402;
  RunCommandFrames({{}, {{kKeyF}}});
  EXPECT_EQ(CountTrace("ActivateQuickHealCharge"), 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

// The shot is the control: it goes through in the same state, so the zeros for the others come
// from the block and not from keys that failed to arrive. Blank frames between the keys make each
// one a new press.
TEST_F(HeroTest, SelfShotStateBlocksActMenuAndQuickUseButNotTheShot) {
  gRenderState.selfShotTurns = 3;
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 401;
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
    // PlayPass takes the world turn too, which RunCommandFrames leaves out. Four passes lead from
    // column 10 to 14, and the hero's mark must not stay behind on 13.
    PlayPass();
  }
  EXPECT_EQ(gHeroState.heroX, 14);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(14, 10)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(13, 10)], 0);
}

// Facings are numbered like a numeric keypad: 7, 8 and 9 lead up, 1 and 3 down, 4 left and 6
// right. A step key and the matching pair of arrows must give the same number.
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
    // Put back each round, so the steps of earlier cases do not add up and carry him off.
    PutHero(20, 20);
    RunCommandFrames({{c.keys}});
    EXPECT_EQ(gHeroState.heroFacing, c.dir);
  }
}

TEST_F(HeroTest, DiagonalModeReadsOnlyDiagonalsAndTheGiveUpKey) {
  // Holding the diagonal button: a single arrow does nothing, a pair steps.
  RunCommandFrames({{{kKeyLeftShift, kKeyRight}}});
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gHeroState.heroY, 10);
  RunCommandFrames({{{kKeyLeftShift, kKeyRight, kKeyDown}}});
  EXPECT_EQ(gHeroState.heroX, 11);
  EXPECT_EQ(gHeroState.heroY, 11);
  // The act button is not read in the mode.
  RunCommandFrames({{{kKeyLeftShift, kKeyZ}}});
  EXPECT_EQ(CountTrace("ActInFacingDirection"), 0);
  // Home held in the mode steps only on the frame it is pressed.
  PutHero(20, 20);
  // Two frames with the key down and one step, (20, 20) to (19, 19); a repeat would have reached
  // (18, 18).
  RunCommandFrames({{{kKeyLeftShift, kKeyHome}}, {{kKeyLeftShift, kKeyHome}}});
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gHeroState.heroY, 19);
  // Q asks whether to give up (answered with cancel).
  RunCommandFrames({{{kKeyLeftShift, kKeyQ}}, {{kKeyX}}});
  // The X of the second scripted frame is read by the confirm loop, which runs inside the first
  // frame's step.
  EXPECT_EQ(CountTrace("RunGiveUpConfirmLoop"), 1);
  EXPECT_EQ(gMenuState.giveUpStage, 0);
  EXPECT_STREQ(gFrameState.messageLines[0], "今回の冒険を諦めますか？");
  EXPECT_STREQ(gFrameState.messageLines[1], "諦めるならば「Y」キーを押してください");
}

TEST_F(HeroTest, MapIsShownWhileHeldOutsideTheHub) {
  // SetButton writes a button's state directly, without a poll. The number tells how long it has
  // been down, so 1 is a fresh press and 3 a held one.
  SetButton(kButtonMap, 3);
  StepPlayFrame();
  EXPECT_EQ(gRenderState.mapHeld, 1);
  SetButton(kButtonMap, 0);
  StepPlayFrame();
  EXPECT_EQ(gRenderState.mapHeld, 0);
  gFloorState.inHub = 1;
  SetButton(kButtonMap, 3);
  StepPlayFrame();
  EXPECT_EQ(gRenderState.mapHeld, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(HeroTest, TurnButtonHandsOverToTheTurnMode) {
  // The buttons set by hand start the mode, which then polls for itself, so the key that ends it
  // has to come from the script. Right is down as well, yet the hero keeps column 10.
  SetButton(kButtonTurn, 4);
  SetButton(kButtonRight, 4);
  KitHeadlessSetScript({{{kKeyX}, 0}});  // the dash button leaves the mode
  StepPlayFrame();
  EXPECT_EQ(CountTrace("StartTurnInPlace"), 1);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

// --- Frame head --------------------------------------------------------------

TEST_F(HeroTest, DeadHeroOnlyRunsTheDeath) {
  // A menu waiting to reopen, a fight just over and a pressed direction are all pending in this
  // frame, and the death must come before them.
  gHeroState.heroHp = 0;
  gItemState.reopenItemMenu = 1;
  gMonsterState.combatHappened = 1;
  SetButton(kButtonRight, 1);
  // The game over's confirm, the records screen's, then the lines of the
  // scene of the first game over in the hub.
  AutoConfirm player;
  StepPlayFrame();
  // The trace is compared whole, so any other traced routine in the frame would fail it.
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"RunHeroDeath"}));
  EXPECT_EQ(gItemState.reopenItemMenu, 0);
  EXPECT_EQ(gMonsterState.combatHappened, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The fall ended the run: the hero is in the hub, not a step to the right.
  EXPECT_EQ(gFrameState.runEnded, 1);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gHeroState.heroX, 15);
}

TEST_F(HeroTest, HeroInsideWaterIsMovedWithoutATurn) {
  // The tile changes under a hero who already stands there, so it is the head of the frame that
  // has to notice it, not a step.
  SetTile(10, 10, kTileWater);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("WarpHeroToRandomTile"), 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
  // The landing cell is random, so the test asks only what it must not be.
  EXPECT_NE(gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)], kTileWater);

  // Protected by the swimming DISC he stays and acts normally.
  ClearTrace();
  // The warp moved him, so he is put back. The same tile with ability kind 117 now allows an
  // ordinary step to column 11.
  PutHero(10, 10);
  SetTile(10, 10, kTileWater);
  gItemState.equippedAbilityKind = 117;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("WarpHeroToRandomTile"), 0);
  EXPECT_EQ(gHeroState.heroX, 11);
}

TEST_F(HeroTest, MonsterTimeStopCostsTheTurnWithTenFrames) {
  // Right is pressed, but the frame is spent before commands are read: the turn is marked as a
  // stay and column 10 is kept.
  gHeroState.timeStopTurns = 3;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(FramesSince(), 10);
}

TEST_F(HeroTest, RandomItemUseWithAnEmptyBagStillCostsTheTurn) {
  gHubState.randomItemEvent = 1;
  gItemState.inventoryCount = 0;
  StepPlayFrame();
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  EXPECT_EQ(gHubState.randomItemEvent, 0);
  // With nothing to pick, the event is used up without the ten frames that the random use of an
  // item takes in the next test.
  EXPECT_EQ(FramesSince(), 0);
}

TEST_F(HeroTest, RandomItemUseActsByKind) {
  // The draws: the slot; a DISC's role and its music's variant; the ghost
  // roll of an item used up.
  // The frames: the ten of the random use, and a use's nine after the
  // handler (food adds its result lines' six-frame scroll and five more).
  struct Case {
    // Draws count from 0: a 1 among three items picks slot 2, and a 2 picks the third role. The
    // frame figures are sums: 10 + 9 = 19 for DISC 150 and 10 + 9 + 6 + 5 = 30 for food 600.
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
    gItemState.inventoryCount = 3;
    // Food in slots 1 and 3 makes a wrong pick show up as the wrong slot, and in most cases as the
    // wrong routine.
    gItemState.inventory[1].kind = 600;
    gItemState.inventory[2].kind = c.kind;
    gItemState.inventory[3].kind = 600;
    // The DISC case sets this mask, and the records outlive a round of the loop.
    gItemState.equippedAbilitySlotMask = 0;
    gItemState.selItemSource = 0;
    gHubState.randomItemEvent = 1;
    // The shot closes the item windows first.
    gMenuState.inventoryWindowOpen = c.kind == 450 ? 1 : 0;
    KitScriptRand(c.draws);
    StepPlayFrame();
    // A draw left over would mean that the step asked for fewer than the case lists, so the number
    // of draws is tested too.
    EXPECT_EQ(KitRandScriptLeft(), 0);
    KitEndRandScript();
    EXPECT_EQ(gItemState.selItemSlot, 2);
    EXPECT_EQ(CountTrace(c.routine), 1);
    EXPECT_EQ(gRunState.turnTaken, 1);
    if (c.frames < 0) {
      EXPECT_GT(FramesSince(), 10);
    } else {
      EXPECT_EQ(FramesSince(), c.frames);
    }
    // A DISC goes on in the drawn role (the third: ability).
    if (c.kind == 150) {
      // Equipment masks carry slot n as bit n, so slot 2 is 1 << 2, which is 4.
      EXPECT_EQ(gItemState.equippedAbilitySlotMask, 1 << 2);
    }
    if (c.kind == 600) {
      EXPECT_EQ(gItemState.inventoryCount, 2);
    }
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    gRunState.turnTaken = 0;
  }
}

TEST_F(HeroTest, FadingLosesTurnsSilently) {
  // Right is pressed so that the unchanged column shows the command was not carried out.
  gHeroState.fadingCounter = 5;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(FramesSince(), 0);
  // A split body: the update runs; while the counter stays the turn is lost.
  gRunState.turnTaken = 0;
  gHeroState.fadingCounter = 40;
  StepPlayFrame();
  EXPECT_EQ(CountTrace("UpdateBodySplitState"), 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(HeroTest, ReleaseIsAnnouncedAndTheFrameGoesOn) {
  // The 2 goes straight to 0 in this frame, and the same frame still reads Right and steps from
  // column 10 to 11.
  gHeroState.heroFixedInPlace = 2;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("ShowCanMoveAgainMessage"), 1);
  EXPECT_EQ(gHeroState.heroFixedInPlace, 0);
  EXPECT_EQ(gHeroState.heroX, 11);
}

// The figures fit ten rows to a page, 22 apart from 45 down: slot 3 is the third row of page 1, 45
// + 2 * 22 = 89, and slot 12 the second row of page 2, 45 + 22 = 67. Slot 0 goes to page 3 and
// starts on command 10 instead of 1.
TEST_F(HeroTest, ItemMenuReopensOnItsSlot) {
  struct Case {
    int slot, page, cursor, command;
  } cases[] = {{3, 1, 89, 1}, {12, 2, 67, 1}, {0, 3, 45, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    ClearTrace();
    gItemState.inventoryCount = 15;
    gItemState.inventory[c.slot].kind = 700 + c.slot;
    gItemState.reopenItemMenu = 1;
    gItemState.reopenItemSlot = c.slot;
    gFrameState.messageVisible = 1;
    gMenuState.commandMenuOpen = 1;
    // FramesSince counts from its previous call, so this one throws away what was counted before.
    FramesSince();
    // The command window's first frame, then a cancel back to the list and
    // one that closes it.
    int seen = 0;
    int framesBefore = -1;
    // StepPlayFrame does not return until the menu is closed, so the open state has to be looked
    // at from a hook inside its loop. The first pump is examined; the later ones, where X is
    // already closing the windows, are let pass.
    const int hook = KitAddPumpHook([&] {
      if (seen++ != 0) return;
      framesBefore = FramesSince();
      EXPECT_EQ(gItemState.reopenItemMenu, 0);
      EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
      EXPECT_EQ(gItemState.itemListMode, c.page);
      EXPECT_EQ(gItemState.listCursorY, c.cursor);
      EXPECT_EQ(gItemState.selItemSlot, c.slot);
      EXPECT_EQ(gItemState.selItemKind, 700 + c.slot);
      EXPECT_EQ(gFrameState.messageVisible, 0);
      EXPECT_EQ(gMenuState.commandMenuOpen, 0);
      EXPECT_EQ(gItemState.itemCommandStage, 1);
      EXPECT_EQ(gItemState.itemCommand, c.command);
      EXPECT_EQ(gItemState.commandCursorY, 44);
    });
    KitHeadlessSetScript({{{}, 0}, {{kKeyX}, 0}, {{}, 0}, {{kKeyX}, 0}});
    StepPlayFrame();
    // The hook holds references to this round's locals, so it has to go before they do.
    KitRemovePumpHook(hook);
    KitHeadlessSetScript({});
    EXPECT_EQ(CountTrace("BuildItemCommandList"), 1);
    EXPECT_EQ(CountTrace("RunItemListMenu"), 1);
    // Six frames have gone by at the first pump, the last of them the command window's own.
    EXPECT_EQ(framesBefore, 5 + 1);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
  // After a fight the menu does not come back; the frame reads commands.
  ClearTrace();
  // combatHappened outranks the request to reopen. Both flags are cleared, and Right is read in
  // the same frame.
  gItemState.reopenItemMenu = 1;
  gMonsterState.combatHappened = 1;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(CountTrace("BuildItemCommandList"), 0);
  EXPECT_EQ(gItemState.reopenItemMenu, 0);
  EXPECT_EQ(gMonsterState.combatHappened, 0);
  EXPECT_EQ(gHeroState.heroX, 11);
}

TEST_F(HeroTest, ForcedWalkTakesTheFrameAfterThePreviousCellIsNoted) {
  PutHero(20, 20);
  // (3, 3) is there to be overwritten: the previous cell must be noted before the forced walk
  // takes the frame, or it would still read 3 afterwards.
  gHeroState.heroPrevX = 3;
  gHeroState.heroPrevY = 3;
  gHeroState.scoldEpisodeTurns = 4;
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"RunForcedWalk"}));
  EXPECT_EQ(gHeroState.heroPrevX, 20);
  EXPECT_EQ(gHeroState.heroPrevY, 20);
  EXPECT_EQ(gHeroState.heroX, 20);
}

TEST_F(HeroTest, StaleNotAStepMarkIsClearedByTheNextFrame) {
  // A no-turn path left the mark behind; the next step still meets the wall.
  gHeroState.heroStayed = 1;
  // He would be on column 10 after a stay as well; turnTaken 0 is what tells a blocked step from a
  // turn spent standing.
  SetTile(11, 10, kTileWall);
  SetButton(kButtonRight, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroState.heroX, 10);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

// --- Dash and rest -------------------------------------------------------

// A frame of the dash command with the dash button held and a dash going on.
void DashFrame(int dir) {
  // Sets up a dash under way: held counts of 5 instead of a fresh 1, and heroDashing already on,
  // because the first step of a new dash has no stop test. The facing is set to agree with the
  // arrow.
  ClearInput();
  SetButton(kButtonCancel, 5);
  if (dir == 6) SetButton(kButtonRight, 5);
  if (dir == 4) SetButton(kButtonLeft, 5);
  if (dir == 8) SetButton(kButtonUp, 5);
  if (dir == 2) SetButton(kButtonDown, 5);
  gHeroState.heroDashing = 1;
  gHeroState.heroFacing = static_cast<uint8_t>(dir);
  gRunState.turnTaken = 0;
  StepPlayFrame();
}

// A corridor along row 20 from column 10 to 40.
void MakeCorridorRow() {
  // Wall goes everywhere first, so the cells above and below the row stay wall unless a case
  // changes them.
  std::memset(gFloorState.tileMap, kTileWall, sizeof gFloorState.tileMap);
  for (int x = 10; x <= 40; ++x) SetTile(x, 20, kTileCorridor);
}

// Both the present and the previous room are set to the corridor, so the hero does not count as
// having just come out of a room.
void PutHeroInCorridor(int x) {
  PutHero(x, 20);
  gHeroState.heroRoom = kTileCorridor;
  gHeroState.heroPrevRoom = kTileCorridor;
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
         // The same cell as in the case before; the previous room alone turns the stop into a run,
         // so a dash that leaves a room is not halted at its edge.
         SetTile(20, 19, 1);
         gHeroState.heroPrevRoom = 1;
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
         // The added cell (21, 19) lies diagonally ahead, between the upper branch and the way on,
         // and with it the crossing no longer stops him.
         SetTile(20, 19, kTileCorridor);
         SetTile(20, 21, kTileCorridor);
         SetTile(21, 19, kTileCorridor);
       },
       6, false},
      {"item ahead", [] { AddFloorItem(700, 21, 20); }, 6, true},
      {"item beside", [] { AddFloorItem(700, 20, 19); }, 6, true},
      {"item behind", [] { AddFloorItem(700, 19, 20); }, 6, false},
      {"stairs beside in a corridor", [] { gFloorState.stairsGrid[GridIndex(20, 19)] = 1; }, 6, false},
      {"revealed trap beside in a corridor", [] { AddTrap(3, 20, 19, true); }, 6, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloorState();
    MakeCorridorRow();
    PutHeroInCorridor(20);
    ClearTrace();
    // Runs after the hero is placed, since a case may change heroPrevRoom, which PutHeroInCorridor
    // sets.
    c.arrange();
    DashFrame(c.dir);
    // A stop is decided before the step, so it costs neither a move nor a turn; a run goes one
    // cell on and keeps the dash.
    if (c.stops) {
      EXPECT_EQ(gHeroState.heroX, 20);
      EXPECT_EQ(gHeroState.heroDashing, 0);
      EXPECT_EQ(CountTrace("WaitDashKeysReleased"), 1);
      EXPECT_EQ(gRunState.turnTaken, 0);
    } else {
      EXPECT_EQ(gHeroState.heroX, 21);
      EXPECT_EQ(gHeroState.heroDashing, 1);
      EXPECT_EQ(gRunState.turnTaken, 1);
    }
  }
}

// Stairs and revealed traps that a dash in a corridor runs past do stop one in a room, though
// stairs behind him do not.
TEST_F(HeroTest, DashStopsInRoomsForStairsAndTraps) {
  struct Case {
    const char* name;
    void (*arrange)();
    bool stops;
  } cases[] = {
      {"nothing near", [] {}, false},
      {"stairs ahead", [] { gFloorState.stairsGrid[GridIndex(21, 20)] = 1; }, true},
      {"stairs above", [] { gFloorState.stairsGrid[GridIndex(20, 19)] = 1; }, true},
      {"stairs behind", [] { gFloorState.stairsGrid[GridIndex(19, 20)] = 1; }, false},
      {"revealed trap on a corner", [] { AddTrap(3, 21, 21, true); }, true},
      {"hidden trap on a corner", [] { AddTrap(3, 21, 21, false); }, false},
      {"hidden trap, the hero sees traps",
       [] {
         // Either this flag or ability 303 makes a hidden trap count like a revealed one.
         AddTrap(3, 21, 21, false);
         gHeroState.heroSeesTraps = 1;
       },
       true},
      {"hidden trap, ability 303",
       [] {
         AddTrap(3, 21, 21, false);
         gItemState.abilityActive[303] = 1;
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloorState();
    MakeOpenFloor();
    PutHero(20, 20);
    // The last two cases switch these on. They are cleared each round, so neither can answer for
    // the other.
    gHeroState.heroSeesTraps = 0;
    gItemState.abilityActive[303] = 0;
    c.arrange();
    DashFrame(6);
    EXPECT_EQ(gHeroState.heroX, c.stops ? 20 : 21);
  }
}

TEST_F(HeroTest, FirstDashStepHasNoStopTest) {
  MakeCorridorRow();
  PutHeroInCorridor(20);
  SetTile(20, 19, 1);
  DashFrame(6);
  EXPECT_EQ(gHeroState.heroX, 20);  // a dash going on stops
  PutHeroInCorridor(20);
  ClearInput();
  // Counts of 1 and heroDashing 0 make this a new dash, from the same cell beside the same room
  // tile.
  SetButton(kButtonCancel, 1);
  SetButton(kButtonRight, 1);
  gHeroState.heroDashing = 0;
  StepPlayFrame();
  EXPECT_EQ(gHeroState.heroX, 21);  // a new dash takes its first step
  EXPECT_EQ(gHeroState.heroDashing, 1);
}

TEST_F(HeroTest, DashStopWaitEndsWhenTheKeysAreReleasedOrAfterFifty) {
  MakeCorridorRow();
  PutHeroInCorridor(20);
  SetTile(20, 19, 1);
  // DashFrame sets the buttons itself; the script is for the wait, which polls the keys again
  // frame by frame.
  KitHeadlessSetScript(Held({kKeyX, kKeyRight}, 7));
  DashFrame(6);
  EXPECT_EQ(FramesSince(), 8);  // seven frames held, the eighth released

  PutHeroInCorridor(20);
  // Eighty held frames outlast the limit, so here it is the count of 50 that ends the wait and not
  // a release.
  KitHeadlessSetScript(Held({kKeyX, kKeyRight}, 80));
  DashFrame(6);
  EXPECT_EQ(FramesSince(), 50);
}

TEST_F(HeroTest, DashAlongACorridorStopsWhereTheRoomBegins) {
  MakeCorridorRow();
  // Room 2 covers columns 30..34 and rows 15..19, right above the corridor, so (30, 19) is the
  // first room cell he comes beside. From column 12 that is 18 steps, well within the 30 scripted
  // frames.
  for (int y = 15; y <= 19; ++y) {
    for (int x = 30; x <= 34; ++x) SetTile(x, y, 2);
  }
  PutHeroInCorridor(12);
  KitHeadlessSetScript(Held({kKeyX, kKeyRight}, 30));
  for (int i = 0; i < 40; ++i) {
    if (PollMessagesAndInput() != 0) break;
    PlayPass();
  }
  EXPECT_EQ(gHeroState.heroX, 30);
  EXPECT_EQ(gHeroState.heroY, 20);
  EXPECT_EQ(gHeroState.heroDashing, 0);
}

TEST_F(HeroTest, DashReleasedEndsTheDashAtTheNextDispatch) {
  // The flag is on with no button down, which the dispatch takes as a release.
  gHeroState.heroDashing = 1;
  StepPlayFrame();
  EXPECT_EQ(gHeroState.heroDashing, 0);
}

// The monster stands two rows below the hero, so the number in a case's name is the gap in
// columns: 13 - 10 = 3 still disturbs the rest, 4 does not. An enemy that counts makes the turn
// take ten frames and drops the dash flag; otherwise the turn passes without a frame and the flag
// goes on.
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
      {"sleeping enemy at 3", 13, [](int s) { gFloorState.monsters[s].sleep = 5; }, true, true, 0, 1},
      {"stunned enemy at 3", 13, [](int s) { gFloorState.monsters[s].stunTurns = 5; }, true, true, 0, 1},
      {"invisible enemy at 3", 13, [](int s) { gFloorState.monsters[s].invisible = 1; }, true, true, 0, 1},
      {"companion at 1", 11, [](int s) { gFloorState.monsters[s].flags = 0x10; }, true, true, 0, 1},
      {"neutral at 1", 11, [](int s) { gFloorState.monsters[s].flags = 0x08; }, true, true, 0, 1},
      {"egg at 1", 11, [](int s) { gFloorState.monsters[s].kind = 79; }, true, true, 0, 1},
      {"disguised at 1", 11, [](int s) { gFloorState.monsters[s].kindParam = 5; }, true, true, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearFloorState();
    MakeOpenFloor();
    PutHero(10, 10);
    if (c.monsterX != 0) {
      const int slot = AddMonster(5, c.monsterX, 12);
      // Each of these changes one field of the plain enemy just added. Those at column 11 are
      // nearer than the enemy that disturbs the rest from 13, so distance cannot be what excuses
      // them.
      if (c.arrange != nullptr) c.arrange(slot);
    }
    ClearInput();
    SetButton(kButtonCancel, 3);
    if (c.bothButtons) SetButton(kButtonConfirm, 3);
    // Each round starts with both marks down, as the one before may have left either up.
    gRunState.turnTaken = 0;
    gHeroState.heroDashing = 0;
    FramesSince();
    StepPlayFrame();
    EXPECT_EQ(gRunState.turnTaken, c.turn ? 1 : 0);
    EXPECT_EQ(FramesSince(), c.frames);
    EXPECT_EQ(gHeroState.heroDashing, c.dashingAfter);
    EXPECT_EQ(gHeroState.heroX, 10);
    if (c.turn) {
      EXPECT_EQ(gHeroState.heroStayed, 1);
    }
  }
}

TEST_F(HeroTest, FastRestPassesTurnsWithoutDrawing) {
  // Dash and act held, nobody near: whole turns pass without a frame.
  for (int i = 0; i < 5; ++i) {
    // The held counts rise by one a pass, as under a long press. PlayPass includes the world turn,
    // so five passes have to show as five in runTurns.
    ClearInput();
    SetButton(kButtonCancel, 3 + i);
    SetButton(kButtonConfirm, 3 + i);
    PlayPass();
  }
  EXPECT_EQ(FramesSince(), 0);
  EXPECT_EQ(gHeroState.runTurns, 5);
}

}  // namespace
