// The yes/no question runner, its answers and the hub's four questions.
#include "hub/hub_turn_events.h"
#include "kit/platform.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// Each test opens a question with Ask, plays a key script through Answer and reads what the runner
// left in the global state. SetUp replaces the answers' routines with a recorder, so the tests
// check which routine an answer hands over to, not what that routine does.
class Questions : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The seam receives the routine's name in place of a call, and Routines() then returns the
    // names in the order they came.
    gHubState.questionRoutineSeam = RecordRoutine;
  }
  // Posts a question and opens the prompt on "yes", as an asker does.
  static void Ask() {
    // The window is open before the answer, so messageVisible tells afterwards whether the answer
    // closed it or left it for the next routine.
    PostMessageReplace(1, "question");
    // The prompt's opening state must be consistent: choiceCursor 1 is "yes" and belongs to y 45,
    // while 0 is "no" and belongs to y 64.
    gMenuState.menuCursorX = 19;
    gMenuState.menuCursorY = 45;
    gHubState.choiceCursor = 1;
    gMenuState.choicePrompt = 1;
  }
  static void Answer(int id, const Script& keys) {
    RunScripted(keys, [id] { RunYesNoQuestion(id); });
  }
  static Script Yes() { return {Press(kKeyZ)}; }
  // The cursor opens on "yes", so reaching "no" takes one step down before confirm, with a free
  // frame between the two presses.
  static Script No() { return {Press(kKeyDown), Idle(), Press(kKeyZ)}; }
  static Script Cancel() { return {Press(kKeyX)}; }
};

TEST_F(Questions, TheCursorDoesNotWrapAndPlaysNoSoundAtItsEnds) {
  Ask();
  // Up on "yes", down twice (the second on "no"), then cancel.
  Answer(1, {Press(kKeyUp), Idle(), Press(kKeyDown), Idle(), Press(kKeyDown), Idle(), Press(kKeyX)});
  // Cancel does not move the cursor: it stays on "no" where the first down put it.
  EXPECT_EQ(gHubState.choiceCursor, 0);
  EXPECT_EQ(gMenuState.menuCursorY, 64);
  // Four presses leave two sounds: 100 for the one down that moved the cursor and 212 for cancel.
  // The up on "yes" and the second down on "no" are silent.
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 212}));
  // Down and up in the same frame: down, then back up.
  Ask();
  // The first half's sounds are dropped, or they would stand in front of the three expected below.
  Sounds().clear();
  // Both keys count within the one frame, each with its own sound 100, so the cursor goes from 1
  // to 0 and back to 1 and y ends at 45 again.
  Answer(1, {KitScriptedFrame{{kKeyDown, kKeyUp}, 0}, Press(kKeyX)});
  EXPECT_EQ(gHubState.choiceCursor, 1);
  EXPECT_EQ(gMenuState.menuCursorY, 45);
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 100, 212}));
}

TEST_F(Questions, EveryAnswerRunsItsRowsRoutineAndClearsItsCaptions) {
  // A row ties a question's id to the routine for each of its three answers. Cancel has a column
  // of its own because it need not follow "no": question 6 leaves for EnterDungeon1 on "no" but
  // hands over to nothing on cancel.
  struct Case {
    int id;
    uint8_t* captions;  // the flag the asker sets
    const char* yes;    // the routine each answer hands over to ("" none)
    const char* no;
    const char* cancel;
  } cases[] = {
      {1, nullptr, "EnterDungeon1", "", ""},
      {3, nullptr, "EnterDungeon2", "", ""},
      {4, nullptr, "AcceptFetchRequest", "DeclineFetchRequest", "DeclineFetchRequest"},
      {5, nullptr, "EnterDungeon3", "", ""},
      {6, &gHubState.barChoiceCaptions, "EnterBar", "EnterDungeon1", ""},
      {7, nullptr, "EnterDungeon5", "", ""},
      {8, nullptr, "ReturnToHotel", "", ""},
      {9, nullptr, "ExecuteJailerReturn", "JailerRefusalLine", "JailerRefusalLine"},
      {10, nullptr, "FindNobodyAtDoor", "RefuseParcel", "RefuseParcel"},
      {11, nullptr, "ConfirmItemOrder", "", ""},
      {12, &gHubState.buyChoiceCaptions, "ConfirmItemOrder", "", ""},
      {13, &gHubState.buyChoiceCaptions, "PayCompanionHireFee", "PlayTerminalFadeOut", "PlayTerminalFadeOut"},
      {14, nullptr, "ConfirmCompanionHire", "PlayTerminalFadeOut", "PlayTerminalFadeOut"},
      {15, nullptr, "EnterDungeon6", "", ""},
      {16, nullptr, "EnterDungeon4", "", ""},
      {17, nullptr, "RewardDeliveredDisc", "", ""},
      {18, nullptr, "HideSandDecoy", "", ""},
      {19, nullptr, "RunBreathStopStrike", "", ""},
      {20, nullptr, "RunFishingAllyAction", "", ""},
      {21, &gHubState.hitChoiceCaptions, "RunCompanionStrikeB", "", ""},
      {22, nullptr, "OpenSendItemMenu", "", ""},
      {23, nullptr, "OpenBubbleStoreMenu", "", ""},
      {24, nullptr, "TakeItemFromBubble", "", ""},
      {25, nullptr, "PayInvestigationFee", "PlayCountdownFlash", "PlayCountdownFlash"},
      {26, nullptr, "ChargeInvestigationFromAccount", "PlayCountdownFlash", "PlayCountdownFlash"},
      {30, &gHubState.choiceLabelSet, "PlayReplayAbilityScene", "OfferTea", "OfferTea"},
      {99, nullptr, "DumpAllItemsIntoZipper", "", ""},
      {1036, nullptr, "JoinCompanionA", "LeaveCompanionA", "LeaveCompanionA"},
      {1070, nullptr, "EnterDungeon7", "", ""},
      {1105, nullptr, "JoinCompanionC", "SayCompanionCLine", "SayCompanionCLine"},
      {1106, &gHubState.sidekickHitCaptions, "RunCompanionStrikeA", "SayShockLine", "SayShockLine"},
      {1108, nullptr, "JoinCompanionB", "SayCompanionBLine", "SayCompanionBLine"},
  };
  for (const Case& c : cases) {
    // Whether the window closes follows from the row itself. Question 4 names a routine for "no",
    // so its window stays open, while question 1 has an empty name there and closes. No row has an
    // empty "yes", hence the fixed false.
    const struct {
      const char* name;
      Script keys;
      const char* routine;
      bool closes;
    } answers[] = {{"yes", Yes(), c.yes, false},
                   // An answer that hands over to no routine closes the question.
                   {"no", No(), c.no, c.no[0] == '\0'},
                   {"cancel", Cancel(), c.cancel, c.cancel[0] == '\0'}};
    for (const auto& a : answers) {
      SCOPED_TRACE(std::to_string(c.id) + " " + a.name);
      // The global state outlives each pass, so the windows and the recorded names are reset
      // before the next answer is tried.
      ClearWindows();
      Routines().clear();
      Ask();
      // Ask leaves the caption flags alone. Raising the row's flag here is what gives the check
      // for 0 below a meaning.
      if (c.captions != nullptr) *c.captions = 1;
      Answer(c.id, a.keys);
      // An empty name stands for no call at all, so it becomes an empty list and not a list
      // holding one empty string.
      const std::vector<std::string> expected =
          a.routine[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{a.routine};
      EXPECT_EQ(Routines(), expected);
      // The prompt goes away on all three answers, whereas the message window further down stays
      // when a routine takes over.
      EXPECT_EQ(gMenuState.choicePrompt, 0);
      if (c.captions != nullptr) {
        EXPECT_EQ(*c.captions, 0);
      }
      EXPECT_EQ(gFrameState.messageVisible, a.closes ? 0 : 1);
    }
  }
}

// Question 6 is run again with clearStage at 1, and "no" and cancel must still part ways as they
// do in the table.
TEST_F(Questions, HotelExitsNoLeavesForTheDungeonWhileCancelStays) {
  gHubState.clearStage = 1;
  gHubState.barChoiceCaptions = 1;
  Ask();
  Answer(6, Cancel());
  EXPECT_TRUE(Routines().empty());
  EXPECT_EQ(gHubState.barChoiceCaptions, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  // The cancel above has already cleared the flag, so it is raised again for the second answer.
  gHubState.barChoiceCaptions = 1;
  Ask();
  Answer(6, No());
  EXPECT_EQ(Routines(), std::vector<std::string>{"EnterDungeon1"});
  EXPECT_EQ(gHubState.barChoiceCaptions, 0);
}

TEST_F(Questions, TeaRefusedOnceIsOfferedAgainAndThenNotAnymore) {
  // Question 31 serves both offers, and choiceLabelSet tells them apart: 2 is the first, whose
  // refusal leads to OfferTeaAgain, and 3 is the second, whose refusal ends the talk.
  for (auto [labels, again] : {std::pair{2, true}, {3, false}}) {
    for (const Script& keys : {No(), Cancel()}) {
      SCOPED_TRACE(labels);
      Routines().clear();
      Ask();
      gHubState.choiceLabelSet = static_cast<uint8_t>(labels);
      Answer(31, keys);
      EXPECT_EQ(gHubState.choiceLabelSet, 0);
      EXPECT_EQ(Routines(), again ? std::vector<std::string>{"OfferTeaAgain"} : std::vector<std::string>{});
      EXPECT_EQ(gFrameState.messageVisible, again ? 1 : 0);
    }
  }
  // Accepting still works on the second offer, label set 3.
  Routines().clear();
  Ask();
  gHubState.choiceLabelSet = 3;
  Answer(31, Yes());
  EXPECT_EQ(Routines(), std::vector<std::string>{"PlayAbilityRescueScene"});
}

TEST_F(Questions, TheRecruitOfferAndTheOrdersMoney) {
  for (auto [keys, answer] : {std::pair{Yes(), 1}, {No(), 0}, {Cancel(), 0}}) {
    // 7 is neither possible answer, so a runner that left the field untouched would fail the
    // check.
    gHubState.recruitAnswer = 7;
    Ask();
    Answer(50, keys);
    EXPECT_EQ(gHubState.recruitAnswer, answer);
    EXPECT_EQ(gFrameState.messageVisible, 1);  // the offer's teller goes on talking
  }
  // Purse and account: the account pays what the purse lacks.
  gItemState.gold = 300;
  // On "yes" to question 11 the purse's 300 goes entirely and the account pays the shortfall: 5000
  // - 700 = 4300.
  gHubState.bankBalance = 5000;
  gHubState.hireShortfall = 700;
  Ask();
  Answer(11, Yes());
  EXPECT_EQ(gItemState.gold, 0);
  EXPECT_EQ(gHubState.bankBalance, 4300);
  gItemState.gold = 2000;
  // Question 12 takes the whole price from the purse, 2000 - 1200 = 800, and the "no" that follows
  // must leave those 800 alone.
  gHubState.orderPrice = 1200;
  gHubState.buyChoiceCaptions = 1;
  Ask();
  Answer(12, Yes());
  EXPECT_EQ(gItemState.gold, 800);
  EXPECT_EQ(gHubState.buyChoiceCaptions, 0);
  Ask();
  Answer(12, No());
  EXPECT_EQ(gItemState.gold, 800);
}

TEST_F(Questions, AnUnknownIdIgnoresYesAndClosesOnNo) {
  Ask();
  // The two confirms on "yes" neither close the prompt nor make a sound. The down gives the single
  // 100, and the confirm on "no" closes silently.
  Answer(77, {Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ)});
  EXPECT_TRUE(Routines().empty());
  EXPECT_EQ(gMenuState.choicePrompt, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{100});
  Ask();
  Sounds().clear();
  Answer(77, Cancel());
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(Sounds(), std::vector<int>{212});
}

TEST_F(Questions, TheHubsCellsAskTheirQuestions) {
  struct Case {
    void (*ask)();
    const char* text;
    uint8_t* captions;
    const char* yes;
  } cases[] = {
      {AskLeaveHotel, "ホテルの外へ出ますか？", nullptr, "EnterDungeon1"},
      {AskWhereToGo, "どちらに行きますか？", &gHubState.barChoiceCaptions, "EnterBar"},
      {AskGoToLabyrinthDungeon, "ガルネオの大迷宮へ向かいますか？", nullptr, "EnterDungeon2"},
      {AskReturnToHotel, "ホテルへ戻りますか？", nullptr, "ReturnToHotel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Routines().clear();
    Sounds().clear();
    // What the prompt shows while it waits.
    int waitingPrompt = -1, waitingCaptions = -1, waitingY = -1;
    // The answer resets the prompt before the asker returns, so its waiting state has to be caught
    // from inside the frame pump. The guard keeps the first sample and ignores later frames.
    const int hook = KitAddPumpHook([&] {
      if (waitingPrompt >= 0) return;
      // Two values are packed into one number: prompt 1 with the cursor on "yes" gives 1 * 10 + 1
      // = 11. The position below is packed likewise, 19 * 100 + 45 = 1945.
      waitingPrompt = gMenuState.choicePrompt * 10 + gHubState.choiceCursor;
      waitingCaptions = c.captions != nullptr ? *c.captions : 0;
      waitingY = gMenuState.menuCursorX * 100 + gMenuState.menuCursorY;
    });
    // The free frame lets the prompt wait once before "yes" answers it.
    RunScripted({Idle(), Press(kKeyZ)}, c.ask);
    // The hook refers to this pass's local variables, so it must be gone before they are.
    KitRemovePumpHook(hook);
    EXPECT_EQ(waitingPrompt, 11);
    EXPECT_EQ(waitingY, 1945);
    EXPECT_EQ(waitingCaptions, c.captions != nullptr ? 1 : 0);
    EXPECT_STREQ(gFrameState.messageLines[0], c.text);
    EXPECT_EQ(Routines(), std::vector<std::string>{c.yes});
    EXPECT_EQ(Sounds(), std::vector<int>{212});
    if (c.captions != nullptr) {
      EXPECT_EQ(*c.captions, 0);
    }
  }
}

}  // namespace
}  // namespace menu_test
