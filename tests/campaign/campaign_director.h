// The campaign's director: it plays the story from a new game to the game's
// end on top of the soak (its world checks, its stall and hang watch, its
// player for the dungeon floors), and watches that each step of the story
// happens in its order.
//
// - The story watch: every frame it reads the world and notes the steps of
//   StorySteps() as they happen (scenes, questions, arrivals, guards, runs
//   recorded, the hotel's people...) with what the game must show at each;
//   a step out of its order, a step missing at the end, a run ended by
//   anything but the story's own steps, fail the run.
// - The keeper: the hero's HP is restored before every play step and after
//   every world turn (through the soak's seams, the program's play-step and
//   world-turn seams), so no fall ends a run; the story's own deaths (the
//   final death, a run given up) are left alone.
// - The errands: in the hotel it walks, talks, answers the questions, keeps
//   the DISCs the story needs in the storage room and empties the bag where
//   a dungeon admits no items; in the dungeons it gives the soak's player
//   the habits of heading down (and the goal of the floor's guard or the
//   guard's DISC where there is one), gives the endless dungeon up at its
//   depth and uses the DISC of the final death in the first dungeon.
// - The stages: after each dungeon's run, back in the hotel, the slot is
//   copied into the stage folder (the soak starts from them).
#pragma once

#include <string>
#include <vector>

#include "campaign/campaign_story.h"
#include "soak/soak_run.h"

struct SeenStep {
  StoryStep step;
  long frame = 0;
  long turn = 0;
  int area = 0;
  int floor = 0;
};

class CampaignDirector : public SoakDirector {
 public:
  // `stagesDir`: where the stage slots go ("" for none).
  CampaignDirector(unsigned seed, std::string stagesDir);

  void Watch() override;
  bool Play(SoakPolicy& policy, KitScriptedFrame* keys) override;
  void BeforePlayStep() override;
  void AfterWorldTurn() override;
  std::string Describe() const override;

  // After the program ended: the last step, and the missing steps (none
  // for a run bounded by its frames that ran out of them).
  void Finish(bool programEnded, bool bounded);

  // A run from a stage: the story stands at step `step`; what the stage's
  // hub shows as it is loaded is taken as seen.
  void StartAt(size_t step) {
    next_ = step;
    fromStage_ = true;
  }
  // Runs given up where they were stuck, each followed by the dungeon again.
  int Retries() const { return retries_; }
  int RetriesIn(int area) const { return area >= 1 && area <= 7 ? retriesIn_[area] : 0; }
  // The run ends (as passed) once this stage is saved.
  void EndAtStage(const std::string& name) { endStage_ = name; }
  bool ReachedEndStage() const { return reachedEndStage_; }
  // The story's failure, "" when it holds.
  const std::string& Failure() const { return failure_; }

  const std::vector<SeenStep>& Seen() const { return seen_; }
  size_t StepsDone() const { return next_; }
  int Revivals() const { return revivals_; }
  const std::vector<std::string>& Stages() const { return stages_; }

 private:
  // The story watch.
  void Note(const StoryStep& step);
  void Fail(const std::string& what);
  void WatchScenes();
  void WatchPlaces();
  void WatchFloor();
  void WatchRunEnd();
  void WatchQuestion();
  void CheckAfterScene(int scene);
  void CheckEntry();
  const StoryStep* Expected() const;
  int NextDungeon() const;

  // The errands.
  bool Title();
  void Answer();
  bool Hub();
  bool StorageRoom();
  bool Dungeon(SoakPolicy& policy);
  bool TrialWayDown(const std::vector<int>& aims);
  bool WalkTo(int x, int y);
  bool Face(int dir);
  bool TalkTo(int kind);
  bool ActAt(int x, int y, int dir);
  bool BagErrand(int kind, int command);
  void EquipErrand(int slot);
  bool GroundCommand();
  void SaveStage(const std::string& name);
  void KeepAlive();

  // Keys of the frame: held keys and taps (pressed only after a frame up).
  void Hold(int key);
  void Tap(int key);
  void TapDirection(int dir);
  void HoldDirection(int dir);

  unsigned seed_;
  std::string stagesDir_;
  std::vector<std::string> stages_;
  std::string pendingStage_;
  std::string endStage_;
  bool reachedEndStage_ = false;
  size_t next_ = 0;
  std::vector<SeenStep> seen_;
  long frame_ = 0;
  long turns_ = 0;
  long lastStepFrame_ = 0;
  int revivals_ = 0;
  bool failed_ = false;
  std::string failure_;
  std::string doing_;  // what the errands are about, for reports

  // The last frame's world, for the watch's transitions.
  int prevArea_ = -1, prevFloor_ = -1;
  int prevPending_ = 0, prevFallBack_ = 0;
  int prevSceneMode_ = 0;
  int prevChoice_ = 0;
  int prevFreshRun_ = 0;
  int prevTerminal_ = 0;
  int prevFetch_ = 0, prevEndless_ = 0;
  int guards_ = -1;        // live guards of the floor at the last frame
  int stairs_ = -1;        // stairs of the guarded floor at the last frame
  bool guardFell_ = false;
  int guardLowHp_ = -1;    // the guards' lowest HP together on this floor
  int guardNearest_ = -1;  // the fewest steps to the guard of late, and when
  long guardNearestFrame_ = 0;
  long guardWaitUntil_ = 0;  // the hero waits for the guard until this frame
  bool mansionSeen_ = false;
  bool rewardSeen_ = false;
  std::string lastLine_;
  bool inStorage_ = false, inBar_ = false;
  bool turtleSeen_ = false, peopleSeen_ = false;
  int sceneRunning_ = 0;   // the queued scene that has begun, until its letterbox leaves
  long sceneSince_ = 0;
  bool sceneLetterbox_ = false;
  bool salonSeen_ = false;
  bool checkEntry_ = false;
  bool fromStage_ = false;
  std::vector<StoryStep> preSeen_;
  long floorSince_ = 0;   // the frame of the floor's arrival or its guard's fall
  bool retrying_ = false;  // the run is being given up, stuck
  int retries_ = 0;
  int retriesIn_[8] = {};  // per dungeon
  int question_ = 0;       // the question open now

  // The errands' memory.
  std::vector<int> lastDown_;
  std::vector<int> down_;
  bool gifted_ = false;
  int roomKind_ = 0;  // the item put down to make room in a full bag
  long stuckFrames_ = 0;
  int equipFloor_ = -1;
  int equipFrames_ = 0;
  bool equipOpened_ = false;  // the bag's windows are the wearing's
  int orderFrames_ = 0;        // frames spent ordering recruits on this floor
  int recruitWaitFloor_ = -1;
  int recruitWaitFrames_ = 0;  // frames spent waiting for recruits by the stairs
  // The soul collector's trial: the foe struck on the way down, its lowest
  // HP and when it came; what each foe that would not come lower added to
  // the cost of its cell; the hero's cell at the last frame.
  int wayFloor_ = -1;
  int waySlot_ = 0;
  int wayLowHp_ = 0;
  long wayLowFrame_ = 0;
  std::vector<int> wayPenalty_;
  int wayPrevX_ = -1, wayPrevY_ = -1;
  bool wayGround_ = false;  // the ground command is asked for on the way down
  bool wayHealerHunt_ = false;  // the way leads to a room's healers
};
