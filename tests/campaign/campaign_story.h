// The story as the campaign expects to see it: every step a run from a new
// game to the game's end must show, in its order, and the facts of each
// dungeon the steps name (last floor, bosses, the clear's record).
#pragma once

#include <string>
#include <vector>

enum class StepKind {
  kOpening,          // the new game's opening scene
  kScene,            // a queued scene plays (arg: the StoryScene)
  kTerminalNotYet,   // the terminal refuses before any dungeon is cleared
  kTerminal,         // the terminal's menu opens
  kQuestion,         // a question that opens a way is asked (arg: the StoryQuestion)
  kRefusedItems,     // a dungeon that admits no items refuses the hero's bag
  kEnter,            // the hero arrives on floor 1 of dungeon arg
  kFloor,            // the hero arrives on floor `floor` of dungeon arg
  kBossFalls,        // the guard of floor `floor` of dungeon arg falls
  kStairsAppear,     // the stairs appear on that floor
  kRunEnds,          // the run ends and its record stands in the hall of fame (arg: dungeon, cause)
  kTurtle,           // the storage turtle and the labyrinth's marker are in the hotel
  kStorageRoom,      // the hero is inside the storage room
  kHotelPeople,      // the hotel's people stand on their cells
  kBar,              // the hero is in the bar with its barkeeper
  kFetchAccepted,    // the quest giver's request is accepted
  kEndlessUnlocked,  // the endless dungeon's door is opened
  kProgramEnds,      // the program ends (the reward scene's end of the game)
};

enum StoryScene {
  kSceneAwakening = 1,
  kSceneArrival = 2,
  kSceneReturn = 3,
  kSceneHotelAgain = 5,
  kSceneChase = 6,
  kSceneParcel = 7,
  kSceneKiller = 8,
  kSceneFallBack = 9,
  kSceneMansion = 10,
  kSceneReward = 11,
};

enum StoryQuestion {
  kAskLeaveHotel = 1,
  kAskLabyrinth = 3,
  kAskFetch = 4,
  kAskNextTrial = 5,
  kAskWhereToGo = 6,
  kAskPrison = 7,
  kAskReturnToHotel = 8,
  kAskJailer = 9,
  kAskParcel = 10,
  kAskMansion = 15,
  kAskEndless = 16,
  kAskReward = 17,
  kAskCollector = 1070,
  kAskDiscard = 99,
  // Not a step: a felled monster of the soul collector's trial asks to
  // join the hero (asked on its floor, any number of times).
  kAskRecruit = 50,
};

struct StoryStep {
  StepKind kind;
  int arg = 0;
  int floor = 0;
  int cause = 0;  // kRunEnds: the run's cause in its record
  bool operator==(const StoryStep& o) const {
    return kind == o.kind && arg == o.arg && floor == o.floor && cause == o.cause;
  }
};

// The steps of the whole story, in the order a campaign shows them.
const std::vector<StoryStep>& StorySteps();
// A step in words, for the reports ("dungeon 2 floor 30: the guard falls").
std::string StepName(const StoryStep& step);

// The last floor of dungeon `area` (dungeon 4 has none: the depth the
// campaign goes to).
int LastFloor(int area);
// The dungeon 4 depth the campaign goes to before it gives the run up.
constexpr int kEndlessDepth = 30;
// The kind of the guard of floor `floor` of dungeon `area`, 0 when the floor
// has none.
int GuardKind(int area, int floor);
// The cause a clear of dungeon `area` writes into its record.
int ClearCause(int area);

// Run-end causes the campaign's own steps lead to.
constexpr int kGiveUpCause = 305;
constexpr int kFinalDeathCause = 258;
