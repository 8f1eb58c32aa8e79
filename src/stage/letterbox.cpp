/*
 * Steps gEffectState.letterbox one level per presented frame, so the frame rate sets the bars'
 * speed.
 */
#include "stage/letterbox.h"

#include <cstdint>

#include "frame/frame.h"
#include "frame/frame_state.h"
#include "stage/effects_state.h"

void ShowLetterboxBars() {
  for (int level = 1; level <= 9; ++level) {
    gEffectState.letterbox = static_cast<uint8_t>(level);
    PresentFrame();
  }
  // Level 10 first shows in the caller's next frame.
  gEffectState.letterbox = 10;
}

void HideLetterboxBars() {
  gFrameState.messageVisible = 0;
  for (int level = 9; level >= 0; --level) {
    gEffectState.letterbox = static_cast<uint8_t>(level);
    PresentFrame();
  }
}
