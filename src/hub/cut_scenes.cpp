// The short scenes of the story that frame the hero's arrivals: the
// awakening in the hub, the first step into the dungeon world, the returns
// to the hub and the arrival at the haunted mansion.
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "stage/letterbox.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "hub/scene_steps.h"
#include "hub/speech.h"
#include "hub/story_lines.h"
#include "hub/story_scenes.h"
#include "stage/render_state.h"

namespace sl = storylines;

namespace {

// 20 frames, the letterbox in.
void Open() {
  PresentFrames(20);
  ShowLetterboxBars();
}

// 20 frames, the letterbox out, the window hidden.
void Close() {
  PresentFrames(20);
  HideLetterboxBars();
  // The window goes last, so a closing line posted without a key wait stays on show for the 20
  // frames and while the bars leave.
  EndSpeech();
}

// The hero hidden above the hub, falling in and rubbing his head, then at
// the usual place looking about.
void FallInAndLookAbout(uint8_t* also) {
  // The return scene hands over returnHubFxStep here and the fall back hands over nullptr, so
  // FallIntoHub has to accept both.
  FallIntoHub(also);
  RubHead();
  AddPair(sl::kUsualPlace.line0, sl::kUsualPlace.line1, kSpeechNoWait);
  LookAround();
  WaitForConfirmKey();
}

}  // namespace

void PlayAwakeningScene() {
  gHubState.pendingHubScene = 2;
  Open();
  PresentFrames(20);
  OpenSpeech(sl::kAwakeningStart.line0, sl::kAwakeningStart.line1, kSpeechNoWait);
  // kSpeechNoWait lets the hero look about while the pair is up; WaitForConfirmKey then supplies
  // the wait that the flag left out.
  LookAround();
  WaitForConfirmKey();
  AddPair(sl::kAwakeningWhere.line0, sl::kAwakeningWhere.line1, kSpeechNoWait);
  LookAround();
  WaitForConfirmKey();
  AddPair(sl::kSilence, nullptr, kSpeechSilent);
  AddPair(sl::kSilence, nullptr, kSpeechSilent);
  AddPair(sl::kAwakeningEnd[0].line0, sl::kAwakeningEnd[0].line1);
  AddPair(sl::kAwakeningEnd[1].line0, sl::kAwakeningEnd[1].line1, kSpeechNoWait);
  Close();
}

void PlayDungeonWorldArrivalScene() {
  gHubState.pendingHubScene = 0;
  Open();
  OpenSpeech(sl::kWorldArrivalStart.line0, sl::kWorldArrivalStart.line1, kSpeechNoWait);
  LookAround();
  WaitForConfirmKey();
  // All pairs but the last are told here, because the last needs kSpeechNoWait: of five pairs,
  // indexes 0 to 3 would go to TellMore and index 4 to the AddPair below.
  TellMore(sl::kWorldArrival, std::size(sl::kWorldArrival) - 1);
  const SpeechStep& last = sl::kWorldArrival[std::size(sl::kWorldArrival) - 1];
  AddPair(last.line0, last.line1, kSpeechNoWait);
  Close();
}

void PlayReturnToHubScene() {
  gHubState.pendingHubScene = 0;
  // Hidden before Open, whose 20 frames would otherwise show him already standing in the hub ahead
  // of his fall.
  gHeroState.heroHidden = 1;
  gEffectState.overlaySelector = 1;
  gEffectState.returnHubFxStep = 1;
  Open();
  PresentFrames(20);
  FallInAndLookAbout(&gEffectState.returnHubFxStep);
  TellMore(sl::kReturnPairs);
  AddPair(sl::kReturnSurprise.line0, sl::kReturnSurprise.line1, kSpeechNoWait);
  // He turns only after the line is up and before the key wait, so the turn shows while the player
  // reads.
  gHeroState.heroFacing = 3;
  WaitForConfirmKey();
  AddPair(sl::kReturnStairs.line0, sl::kReturnStairs.line1);
  AddPair(sl::kReturnSecret.line0, sl::kReturnSecret.line1, kSpeechNoWait);
  Close();
}

void PlayHotelAgainScene() {
  gHubState.pendingHubScene = 0;
  Open();
  OpenSpeech(sl::kHotelAgainStart.line0, sl::kHotelAgainStart.line1, kSpeechNoWait);
  LookAround();
  WaitForConfirmKey();
  AddPair(sl::kHotelAgain.line0, sl::kHotelAgain.line1);
  AddPair(sl::kHotelAgainPairs[0].line0, sl::kHotelAgainPairs[0].line1);
  AddPair(sl::kHotelAgainPairs[1].line0, sl::kHotelAgainPairs[1].line1, kSpeechNoWait);
  Close();
}

void PlayFallBackToHubScene() {
  if (gHubState.storyStage == 0) gRenderState.chaseSceneStage = 4;
  gHeroState.heroHidden = 1;
  gEffectState.overlaySelector = 1;
  Open();
  FallInAndLookAbout(nullptr);
  AddPair(sl::kFallBackWhy.line0, sl::kFallBackWhy.line1, kSpeechNoWait);
  Close();
}

void PlayMansionArrivalScene() {
  Open();
  // Slots count from 1, and kMaxMonsters bounds the search even if monsterCount runs higher. Only
  // the first monster of kind 180 is marked; with none, the scene plays on unchanged.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (gFloorState.monsters[s].kind == 180) {
      gFloorState.monsters[s].invisible = 2;
      break;
    }
  }
  for (int step = 1; step <= 20; ++step) {
    gRenderState.sceneFigureFade = static_cast<int8_t>(step);
    PresentFrames(5);
  }
  // The loop takes 20 steps of 5 frames, 100 in all, and ends at 20; the reset to 0 keeps that
  // value from lasting into the dialogue.
  gRenderState.sceneFigureFade = 0;
  LookAround();
  OpenSpeech(sl::kMansionStart.line0, sl::kMansionStart.line1);
  TellMore(sl::kMansionGhost);
  Close();
}
