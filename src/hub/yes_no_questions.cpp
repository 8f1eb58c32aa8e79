// The yes/no question runner with the answers of every question, and the
// four questions of the hub's cells.
#include <cstdio>

#include "audio/music.h"
#include "floors/stairs.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hub/conversations.h"
#include "hub/room_spots.h"
#include "hub/hub_questions.h"
#include "run/hub_state.h"
#include "hub/hub_turn_events.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "run/run_state.h"

namespace {

// The two entries of the prompt are 19 pixels apart.
constexpr int kChoiceRowStep = 19;

// Caption flags an answer clears before it acts.
constexpr uint8_t kClearBar = 1;
// Each flag is a separate bit, so one answer can clear several caption sets; Give tests the bits
// one by one.
constexpr uint8_t kClearHit = 2;
constexpr uint8_t kClearSidekick = 4;
constexpr uint8_t kClearBuy = 8;
constexpr uint8_t kClearLabels = 16;

// Runs the routine an answer leads to (or hands its name to the test seam).
void Call(const char* name, void (*routine)()) {
  // With a seam set, only the name is reported and the routine is skipped. State that a table
  // lambda writes outside CALL, such as the gold in question 12, still changes.
  if (gHubState.questionRoutineSeam != nullptr) {
    gHubState.questionRoutineSeam(name);
    return;
  }
  routine();
}
// The # operator turns the argument into its source text, so renaming a routine also changes the
// name the seam receives.
#define CALL(routine) Call(#routine, routine)

// One answer: the caption flags it clears, what it runs, and whether it then
// closes the question (hides the message window).
struct Answer {
  uint8_t clears;
  // May be null, as in kClose; Give then goes straight to the close step.
  void (*run)();
  bool close;
};

struct Question {
  // The number given to RunYesNoQuestion. The ids have gaps, so rows are found by value and not by
  // index.
  int id;
  Answer yes;
  Answer no;
  Answer cancel;
};

// Also stands in as the no and cancel answer for an id that has no row in the table.
constexpr Answer kClose = {0, nullptr, true};
// Leaves the message window as the routine left it, because close is false.
constexpr Answer Run(void (*run)(), uint8_t clears = 0) { return {clears, run, false}; }
constexpr Answer Close(uint8_t clears) { return {clears, nullptr, true}; }

// Question 31's no: a second offer of tea after the first refusal (label
// set 2), else the talk ends.
void DeclineTea() {
  // Read before the next line resets the set. With set 2 the tea is offered again; with any other
  // value the message is hidden, so a second refusal ends the talk once the set is no longer 2.
  const bool firstRefusal = gHubState.choiceLabelSet == 2;
  gHubState.choiceLabelSet = 0;
  if (firstRefusal) {
    CALL(OfferTeaAgain);
  } else {
    gFrameState.messageVisible = 0;
  }
}

// Every question's answers; each cancel equals the no-answer except
// question 6's, where "ﾎﾃﾙの外へ" leaves for dungeon 1 and cancel stays.
constexpr Question kQuestions[] = {
    {1, Run([] { CALL(EnterDungeon1); }), kClose, kClose},
    {3, Run([] { CALL(EnterDungeon2); }), kClose, kClose},
    {4, Run([] { CALL(AcceptFetchRequest); }), Run([] { CALL(DeclineFetchRequest); }),
     Run([] { CALL(DeclineFetchRequest); })},
    {5, Run([] { CALL(EnterDungeon3); }), kClose, kClose},
    {6, Run([] {
       // The yes answer drops the captions after EnterBar returns, while the no answer drops them
       // through kClearBar before its routine runs.
       CALL(EnterBar);
       gHubState.barChoiceCaptions = 0;
     }),
     Run([] { CALL(EnterDungeon1); }, kClearBar), Close(kClearBar)},
    {7, Run([] { CALL(EnterDungeon5); }), kClose, kClose},
    {8, Run([] { CALL(ReturnToHotel); }), kClose, kClose},
    {9, Run([] { CALL(ExecuteJailerReturn); }), Run([] { CALL(JailerRefusalLine); }),
     Run([] { CALL(JailerRefusalLine); })},
    {10, Run([] { CALL(FindNobodyAtDoor); }), Run([] { CALL(RefuseParcel); }), Run([] { CALL(RefuseParcel); })},
    {11, Run([] {
       // The account pays the shortfall and the purse is emptied before the order is confirmed, so
       // ConfirmItemOrder starts with gold at 0.
       gHubState.bankBalance -= gHubState.hireShortfall;
       gItemState.gold = 0;
       CALL(ConfirmItemOrder);
     }),
     kClose, kClose},
    {12, Run([] {
       // The whole price comes out of the purse, so this question suits the case where the gold
       // covers the order; question 11 is the one that draws on the account.
       gItemState.gold -= gHubState.orderPrice;
       CALL(ConfirmItemOrder);
     }, kClearBuy),
     Close(kClearBuy), Close(kClearBuy)},
    {13, Run([] { CALL(PayCompanionHireFee); }, kClearBuy), Run([] { CALL(PlayTerminalFadeOut); }, kClearBuy),
     Run([] { CALL(PlayTerminalFadeOut); }, kClearBuy)},
    {14, Run([] { CALL(ConfirmCompanionHire); }), Run([] { CALL(PlayTerminalFadeOut); }, kClearBuy),
     Run([] { CALL(PlayTerminalFadeOut); }, kClearBuy)},
    {15, Run([] { CALL(EnterDungeon6); }), kClose, kClose},
    {16, Run([] { CALL(EnterDungeon4); }), kClose, kClose},
    {17, Run([] { CALL(RewardDeliveredDisc); }), kClose, kClose},
    {18, Run([] { CALL(HideSandDecoy); }), kClose, kClose},
    {19, Run([] { CALL(RunBreathStopStrike); }), kClose, kClose},
    {20, Run([] { CALL(RunFishingAllyAction); }), kClose, kClose},
    {21, Run([] { CALL(RunCompanionStrikeB); }, kClearHit), Close(kClearHit), Close(kClearHit)},
    {22, Run([] { CALL(OpenSendItemMenu); }), kClose, kClose},
    {23, Run([] { CALL(OpenBubbleStoreMenu); }), kClose, kClose},
    {24, Run([] { CALL(TakeItemFromBubble); }), kClose, kClose},
    {25, Run([] { CALL(PayInvestigationFee); }), Run([] { CALL(PlayCountdownFlash); }),
     Run([] { CALL(PlayCountdownFlash); })},
    {26, Run([] { CALL(ChargeInvestigationFromAccount); }), Run([] { CALL(PlayCountdownFlash); }),
     Run([] { CALL(PlayCountdownFlash); })},
    {30, Run([] { CALL(PlayReplayAbilityScene); }, kClearLabels), Run([] { CALL(OfferTea); }, kClearLabels),
     Run([] { CALL(OfferTea); }, kClearLabels)},
    {31, Run([] { CALL(PlayAbilityRescueScene); }, kClearLabels), Run(DeclineTea), Run(DeclineTea)},
    {50, Run([] { gHubState.recruitAnswer = 1; }), Run([] { gHubState.recruitAnswer = 0; }), Run([] { gHubState.recruitAnswer = 0; })},
    {99, Run([] { CALL(DumpAllItemsIntoZipper); }), kClose, kClose},
    {1036, Run([] { CALL(JoinCompanionA); }), Run([] { CALL(LeaveCompanionA); }), Run([] { CALL(LeaveCompanionA); })},
    {1105, Run([] { CALL(JoinCompanionC); }), Run([] { CALL(SayCompanionCLine); }),
     Run([] { CALL(SayCompanionCLine); })},
    {1106, Run([] { CALL(RunCompanionStrikeA); }, kClearSidekick), Run([] { CALL(SayShockLine); }, kClearSidekick),
     Run([] { CALL(SayShockLine); }, kClearSidekick)},
    {1070, Run([] { CALL(EnterDungeon7); }), kClose, kClose},
    {1108, Run([] { CALL(JoinCompanionB); }), Run([] { CALL(SayCompanionBLine); }),
     Run([] { CALL(SayCompanionBLine); })},
};

// Linear search in which the first matching row wins. An unknown id gives nullptr, which
// RunYesNoQuestion has to handle for each answer.
const Question* FindQuestion(int id) {
  for (const Question& q : kQuestions) {
    if (q.id == id) return &q;
  }
  return nullptr;
}

// Carries out one answer in a fixed order: prompt down, captions cleared, routine run, window
// hidden. Clearing comes before the routine so that a routine which raises a new prompt or new
// captions does not have them wiped afterwards.
void Give(const Answer& answer, bool cancelled) {
  gMenuState.choicePrompt = 0;
  if ((answer.clears & kClearBar) != 0) gHubState.barChoiceCaptions = 0;
  if ((answer.clears & kClearHit) != 0) gHubState.hitChoiceCaptions = 0;
  if ((answer.clears & kClearSidekick) != 0) gHubState.sidekickHitCaptions = 0;
  if ((answer.clears & kClearBuy) != 0) gHubState.buyChoiceCaptions = 0;
  if ((answer.clears & kClearLabels) != 0) gHubState.choiceLabelSet = 0;
  if (answer.run != nullptr) answer.run();
  if (answer.close) {
    gFrameState.messageVisible = 0;
    // Reached only by a cancel that closes. It covers answers without kClearBar too, such as the
    // plain kClose used for an unknown id.
    if (cancelled) gHubState.barChoiceCaptions = 0;
  }
}

// The four hub questions: sound, the question in the first line, the
// prompt on "yes".
void AskOnHubCell(int id, const char* text, const char* second = nullptr) {
  PlaySoundEffect(212);
  PostMessageReplace(1, text, second);
  AskYesNo(id);
}

}  // namespace

void RunYesNoQuestion(int id) {
  // Looked up once, before the loop. A null result does not stop the prompt from being shown.
  const Question* question = FindQuestion(id);
  for (;;) {
    PresentFrame();
    // A nonzero result abandons the question: the prompt goes away, but no answer runs and
    // captions and message stay as they are.
    if (PumpModalFrame() != 0) {
      gMenuState.choicePrompt = 0;
      return;
    }
    // Cursor 1 is yes and 0 is no, with yes 19 pixels higher. Testing the current entry stops the
    // cursor at both ends and keeps menuCursorY in step with choiceCursor.
    if (ButtonPressed(kButtonDown) && gHubState.choiceCursor == 1) {
      gMenuState.menuCursorY += kChoiceRowStep;
      gHubState.choiceCursor = 0;
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonUp) && gHubState.choiceCursor == 0) {
      gMenuState.menuCursorY -= kChoiceRowStep;
      gHubState.choiceCursor = 1;
      PlaySoundEffect(100);
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      if (gHubState.choiceCursor != 0) {
        // Yes on an unknown id has nothing to run, so the prompt simply stays up for another
        // frame.
        if (question == nullptr) continue;
        Give(question->yes, false);
      } else {
        Give(question != nullptr ? question->no : kClose, false);
      }
      return;
    }
    if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      // Passing true lets Give tell a cancel from a chosen no, even where both use the same
      // Answer.
      Give(question != nullptr ? question->cancel : kClose, true);
      return;
    }
    // The question stays up while the prompt waits.
    if (gFrameState.messageVisible == 1) gFrameState.messageAge = 1;
  }
}

void AskLeaveHotel() { AskOnHubCell(1, "ホテルの外へ出ますか？", ""); }

void AskWhereToGo() {
  // Raised before the prompt appears. Each answer of question 6 lowers it again: yes after
  // EnterBar, no and cancel through kClearBar.
  gHubState.barChoiceCaptions = 1;
  AskOnHubCell(6, "どちらに行きますか？");
}

void AskGoToLabyrinthDungeon() {
  char text[64];
  // Dungeon 2 matches the yes answer of question 3, EnterDungeon2. The text is cut at 63 bytes
  // plus the terminator.
  std::snprintf(text, sizeof text, "%sへ向かいますか？", DungeonName(2));
  AskOnHubCell(3, text);
}

void AskReturnToHotel() { AskOnHubCell(8, "ホテルへ戻りますか？"); }
