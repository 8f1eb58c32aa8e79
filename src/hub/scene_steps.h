// The steps every story scene and scripted event is made of, beside the
// speech of hub/speech.h: the look-around, an actor's slide, the full-screen
// fades and the flash, the fall into the hub and the head rub.
#pragma once

#include <cstdint>

// The hero looks about: facing 1, 4, 1, 2, 3, 6, 3, 2, held for 2, 5, 2, 5,
// 2, 5, 2, 5 presented frames.
void LookAround();
// Slides actor `slot` one cell to (x, y) facing `facing` (its `moved` flag 1
// during the walk): the four frames of SlideMonsterOneTile, then `extra`
// frames more. False, and nothing moves, when the slot is not live, the cell
// is off the grid or another monster stands on it.
bool SlideActor(int slot, int x, int y, int facing, int extra = 0);
// Takes actor `slot` off the grid and clears its record.
void RemoveActor(int slot);
// The full-screen picture of gRenderState.fadeImageMode `mode` (1 the work screen of
// slot 19, 2 the main sheet's closing picture) from alpha `from`, stepped by
// `step` before each of 51 presented frames (from 0 by 5 the last is 255);
// the mode stays set.
void FadeImage(int mode, int from, int step);
// The fade to black: the work screen filled near-black, then 51 frames from
// alpha 0 up to 255 (the picture stays black).
void FadeToBlack();
// Back from black: 51 frames from alpha 255 down, then the fade off.
void FadeBackIn();
// The white flash that ends a boss fight: the work screen filled white,
// sound 192, 51 frames from alpha 255 down to 0, the fade off.
void PlayWhiteFlash();
// The fall into the hub (the scene has hidden the hero, chosen the effect
// rows and shown the letterbox): gEffectState.hubFallFxStep 1..37, one frame each, sound
// 104 on 10, `also` stepped with it when given; then the selector and the
// triggers cleared and the hero shown.
void FallIntoHub(uint8_t* also = nullptr);
// The hero's cry of pain, then ten times the rub pose 1 and 2 for two
// frames each with the window kept up, then the pose off.
void RubHead();
// Holds the picture `frames` presented frames with the message window kept
// shown.
void HoldWithWindow(int frames);
