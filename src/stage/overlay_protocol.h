// The caller's side of the overlay protocol: an action sets the row
// parameters, chooses the drawer with gEffectState.overlaySelector, sets its trigger to 1
// and presents frames while it steps the trigger, then clears trigger and
// selector. The drawers draw whatever is active in each presented frame.
#pragma once

#include <cstdint>

#include "audio/music.h"
#include "frame/frame.h"
#include "stage/effects_state.h"

// Holds a drawer chosen for an animation: sets gEffectState.overlaySelector, and on every
// way out of the scope clears it together with the given trigger.
template <typename T>
class OverlayScope {
 public:
  OverlayScope(int selector, T& trigger) : trigger_(trigger) { gEffectState.overlaySelector = selector; }
  ~OverlayScope() {
    trigger_ = 0;
    gEffectState.overlaySelector = 0;
  }
  OverlayScope(const OverlayScope&) = delete;
  OverlayScope& operator=(const OverlayScope&) = delete;

 private:
  T& trigger_;
};

// One animation: drawer `selector`, the trigger stepped from 1 to `last`
// with `framesPerValue` presented frames for each value (sound `sound` just
// before the frames of value `soundAt`, none for 0), then trigger and
// selector back to 0.
template <typename T>
void PlayOverlaySteps(T& trigger, int last, int selector = 1, int framesPerValue = 1, int soundAt = 0,
                      int sound = 0) {
  OverlayScope<T> scope(selector, trigger);
  for (int v = 1; v <= last; ++v) {
    trigger = static_cast<T>(v);
    if (soundAt != 0 && v == soundAt) PlaySoundEffect(sound);
    PresentFrames(framesPerValue);
  }
}

// A curse strikes the hero: the hit effect on him (its frame 1, sound 127,
// the hurt pose), the curse mark shaken over him under the effect rows (1,
// 1, 2, 1, 2, 1, 2, 1, 2, 1), then held on 2 for ten frames; selector, mark
// and pose cleared.
void PlayCurseHit();
