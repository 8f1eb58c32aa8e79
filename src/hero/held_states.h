// The hero's held states and the forced episodes of his DISCs.
#pragma once

#include <cstdint>

// The scold episode ends: by the butler's smell (kind 61 struck) or by the
// lock's shock (kind 116 struck).
void EndScoldBySmellEvent();
void EndScoldByLockShockEvent();

// One play frame of each held state (the command step hands the whole frame
// over): the count goes up by one; the turn is lost (gHeroState.heroStayed and
// gRunState.turnTaken set, the state's line shown) until the count reaches the
// state's end, when the count goes back to 0, the end line shows and no turn
// is taken. A frozen hero beside an awake companion frost healer is thawed
// by it instead, without a turn.
void HandleParalysedFrame();
void HandleFrozenFrame();
void HandleFlattenedFrame();
void HandleAsleepFrame();
void HandleGuardingFrame();
// The muffler (kind 733) in the bag grounds the paralysing current: the
// frame head checks for it before a paralysed frame, and the cure ends the
// paralysis without a turn (the muffler stays).
bool CarriesMuffler();
void CureParalysisWithMuffler();
// After a step of a hero fixed in place or held was taken back: fresh
// presses turn him; off his held cell everything is released, and a hold
// ends when its holder is gone or has moved; otherwise, facing neither a
// wall nor a monster, he strains and loses the turn.
void HandleHeldInPlace();
// Every frame while gHeroState.fadingCounter is 30 or more: Z, X, the command or the
// shoot button pulls the body together (the frame goes on to the commands);
// from 51 on every call costs 1 HP (cause 283 at 0) and waits up to five
// frames for one of those keys.
void UpdateBodySplitState();

// The messages that end a timed state, and the second persona's events.
void ShowCanMoveAgainMessage();
void ShowInvisibilityEndedMessage();
void ShowSlimeFloorEndedMessage();
void ShowSlowEndedMessage();
void ShowTransformEndedMessage();
void ShowBodyRejoinedMessage();
void ShowBlindnessEndedMessage();
void ShowMoodStateEndedMessage();
void ShowConfusionEndedMessage();
void ShowCalmedDownMessage();
void ShowTowerVanishedMessage();
void RunPersonaPhoneCallEvent();
void SwitchHeroPersona();
// The full recovery of a rescue: HP and spirit at their maxima, the hero's
// bad states cleared.
void ResetHeroFloorStatus();
