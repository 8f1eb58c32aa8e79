#include "campaign/campaign_story.h"

namespace {

using K = StepKind;

// A dungeon from its door to its clear: the arrival on floor 1, the guarded
// floors (the guard falls, the stairs appear), and the record of the clear.
void Dungeon(std::vector<StoryStep>& s, int area) {
  s.push_back({K::kEnter, area});
  if (area == 1) s.push_back({K::kScene, kSceneArrival});
  if (area == 6) s.push_back({K::kScene, kSceneMansion});
  if (area == 5) {
    s.push_back({K::kQuestion, kAskJailer});
    s.push_back({K::kFloor, 5, 20});
    s.push_back({K::kBossFalls, 5, 20});
    s.push_back({K::kStairsAppear, 5, 20});
  }
  const int last = LastFloor(area);
  s.push_back({K::kFloor, area, last});
  if (area == 4) {
    s.push_back({K::kRunEnds, 4, 0, kGiveUpCause});
    return;
  }
  s.push_back({K::kBossFalls, area, last});
  s.push_back({K::kStairsAppear, area, last});
  s.push_back({K::kRunEnds, area, 0, ClearCause(area)});
}

std::vector<StoryStep> MakeStory() {
  std::vector<StoryStep> s;
  // A new game: the opening, the awakening in the hotel, the terminal not
  // yet in use, the hotel's door.
  s.push_back({K::kOpening});
  s.push_back({K::kScene, kSceneAwakening});
  s.push_back({K::kTerminalNotYet});
  s.push_back({K::kQuestion, kAskLeaveHotel});
  Dungeon(s, 1);
  // The first clear: the fall back into the hotel, the turtle and its
  // storage room, the terminal, the stairs to the great labyrinth.
  s.push_back({K::kScene, kSceneReturn});
  s.push_back({K::kTurtle});
  s.push_back({K::kStorageRoom});
  s.push_back({K::kTerminal});
  s.push_back({K::kQuestion, kAskLabyrinth});
  Dungeon(s, 2);
  // The chase; the quest giver's request opens the hole in the wall, whose
  // trial admits no items.
  s.push_back({K::kScene, kSceneChase});
  s.push_back({K::kQuestion, kAskFetch});
  s.push_back({K::kFetchAccepted});
  s.push_back({K::kQuestion, kAskNextTrial});
  s.push_back({K::kRefusedItems});
  s.push_back({K::kStorageRoom});
  s.push_back({K::kQuestion, kAskNextTrial});
  Dungeon(s, 3);
  // Back from the trial: the hotel's people, the bar; the endless dungeon.
  s.push_back({K::kHotelPeople});
  s.push_back({K::kQuestion, kAskWhereToGo});
  s.push_back({K::kBar});
  s.push_back({K::kQuestion, kAskReturnToHotel});
  s.push_back({K::kEndlessUnlocked});
  s.push_back({K::kQuestion, kAskEndless});
  Dungeon(s, 4);
  // The prison's warden, in the bar; after its clear the parcel and the ghost.
  s.push_back({K::kQuestion, kAskWhereToGo});
  s.push_back({K::kQuestion, kAskPrison});
  Dungeon(s, 5);
  s.push_back({K::kScene, kSceneParcel});
  s.push_back({K::kQuestion, kAskParcel});
  // The ghost's mansion admits no items either.
  s.push_back({K::kStorageRoom});
  s.push_back({K::kQuestion, kAskMansion});
  Dungeon(s, 6);
  s.push_back({K::kScene, kSceneKiller});
  // The soul collector's trial, in the bar, with an empty bag again: he
  // offers it once his menu closes.
  s.push_back({K::kStorageRoom});
  s.push_back({K::kQuestion, kAskWhereToGo});
  s.push_back({K::kQuestion, kAskCollector});
  Dungeon(s, 7);
  // The end: the DISC that cancels the endless death, used in the first
  // dungeon, ends in the final death and the fall back into the hotel; the
  // DISC the quest giver asked for ends the game.
  s.push_back({K::kStorageRoom});
  s.push_back({K::kQuestion, kAskWhereToGo});
  s.push_back({K::kEnter, 1});
  s.push_back({K::kRunEnds, 1, 0, kFinalDeathCause});
  s.push_back({K::kScene, kSceneFallBack});
  s.push_back({K::kQuestion, kAskReward});
  s.push_back({K::kScene, kSceneReward});
  s.push_back({K::kProgramEnds});
  return s;
}

const char* SceneName(int scene) {
  switch (scene) {
    case kSceneAwakening: return "the awakening";
    case kSceneArrival: return "the arrival in the dungeon world";
    case kSceneReturn: return "the return to the hotel";
    case kSceneHotelAgain: return "the hotel again";
    case kSceneChase: return "the chase";
    case kSceneParcel: return "the parcel delivery";
    case kSceneKiller: return "the hired killer";
    case kSceneFallBack: return "the fall back into the hotel";
    case kSceneMansion: return "the arrival at the mansion";
    case kSceneReward: return "the reward (the comic)";
    default: return "a scene";
  }
}

const char* QuestionName(int q) {
  switch (q) {
    case kAskLeaveHotel: return "the hotel's door (leave the hotel?)";
    case kAskLabyrinth: return "the stairs to the great labyrinth";
    case kAskFetch: return "the quest giver's request";
    case kAskNextTrial: return "the hole in the wall (the next trial?)";
    case kAskWhereToGo: return "the hotel's door (the bar or outside?)";
    case kAskPrison: return "the warden's prison challenge";
    case kAskReturnToHotel: return "the bar's way back to the hotel";
    case kAskJailer: return "the jailer's offer on floor 19";
    case kAskParcel: return "the parcel's receipt";
    case kAskMansion: return "the ghost's invitation to the mansion";
    case kAskEndless: return "the endless dungeon";
    case kAskReward: return "the quest giver sees the DISC";
    case kAskCollector: return "the soul collector's trial (after his menu)";
    case kAskDiscard: return "the zipper (throw everything away?)";
    case kAskRecruit: return "a felled monster asks to join";
    default: return "a question";
  }
}

}  // namespace

const std::vector<StoryStep>& StorySteps() {
  static const std::vector<StoryStep> steps = MakeStory();
  return steps;
}

int LastFloor(int area) {
  switch (area) {
    case 1: return 12;
    case 2:
    case 6: return 30;
    case 3:
    case 7: return 99;
    case 4: return kEndlessDepth;
    case 5: return 50;
    default: return 0;
  }
}

int GuardKind(int area, int floor) {
  if (area == 1 && floor == 12) return 20;
  if (area == 2 && floor == 30) return 132;
  if ((area == 3 || area == 7) && floor == 99) return 143;
  if (area == 5 && floor == 20) return 184;
  if (area == 5 && floor == 50) return 171;
  if (area == 6 && floor == 30) return 189;
  return 0;
}

int ClearCause(int area) {
  switch (area) {
    case 1: return 301;
    case 2: return 302;
    case 3:
    case 7: return 303;
    case 5: return 334;
    case 6: return 316;
    default: return 0;
  }
}

std::string StepName(const StoryStep& step) {
  const std::string d = "dungeon " + std::to_string(step.arg);
  switch (step.kind) {
    case StepKind::kOpening: return "the opening of a new game";
    case StepKind::kScene: return std::string("scene: ") + SceneName(step.arg);
    case StepKind::kTerminalNotYet: return "the terminal is not yet in use";
    case StepKind::kTerminal: return "the terminal's menu opens";
    case StepKind::kQuestion: return std::string("question: ") + QuestionName(step.arg);
    case StepKind::kRefusedItems: return "the trial refuses the hero's items";
    case StepKind::kEnter: return d + " floor 1: arrived";
    case StepKind::kFloor: return d + " floor " + std::to_string(step.floor) + ": arrived";
    case StepKind::kBossFalls: return d + " floor " + std::to_string(step.floor) + ": the guard falls";
    case StepKind::kStairsAppear: return d + " floor " + std::to_string(step.floor) + ": the stairs appear";
    case StepKind::kRunEnds: return d + ": the run ends (cause " + std::to_string(step.cause) + ") and is recorded";
    case StepKind::kTurtle: return "the storage turtle and the labyrinth's stairs are in the hotel";
    case StepKind::kStorageRoom: return "inside the storage room";
    case StepKind::kHotelPeople: return "the hotel's people are there";
    case StepKind::kBar: return "the bar, with its barkeeper";
    case StepKind::kFetchAccepted: return "the request is accepted";
    case StepKind::kEndlessUnlocked: return "the endless dungeon is opened";
    case StepKind::kProgramEnds: return "the program ends";
  }
  return "?";
}
