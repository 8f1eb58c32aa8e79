// The hero's held states and the forced episodes of his DISCs.
#pragma once

// The scold episode ends: by the butler's smell (kind 61 struck) or by the
// lock's shock (kind 116 struck).
void EndScoldBySmellEvent();
void EndScoldByLockShockEvent();

// One play frame of each held state (the command step hands the whole frame
// over).
void HandleParalysedFrame();
void HandleFrozenFrame();
void HandleFlattenedFrame();
void HandleAsleepFrame();
void HandleGuardingFrame();
// After a step of a hero fixed in place or held was taken back.
void HandleHeldInPlace();
// Every frame while gFadingCounter is 30 or more.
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
