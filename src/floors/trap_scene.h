// The steps every trap scene is written in: frames, the report styles of the
// message window, waits, pictures of the action overlay, damage to the hero
// and the firing and hit-effect flags. Shared by the traps acting on the hero
// and those acting on monsters.
#pragma once

#include <cstdint>

#include "audio/music.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "frame/frame.h"

namespace trapscene {

// 1 for a record index of gFloorState.traps (1..299).
bool IsTrapIndex(int t);
// 1 while the ability of DISC kind `discKind` is active.
bool Active(int discKind);

// Line 1 := text, then committed (line 0 keeps the stepping line).
void Report(const char* text);
// The same with a formatted text.
void ReportF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// All six lines cleared and the scroll at 0, lines 0 and 1 written, the
// window shown young and committed; the colour kind stays.
void Lines(const char* a, const char* b);
// The same with colour kind `colour`, not committed.
void Show(const char* a, const char* b, int colour);
// The append style: the previous pair moves up, A and B come in below with
// the six-frame scroll, the window shown young and committed.
void Pair(const char* a, const char* b, int colour = 4);
// Waits for the confirm key.
void Wait();
// The window stays shown and young (for frames that must not let it fade).
void KeepWindow();

// The hero takes d damage of cause `cause`: HP, the turn's damage, and at 0
// or less HP 0, the cause and the fallen facing.
void Hurt(int d, int cause);
// The trap record's firing flag.
void SetFiring(int t, int on);

// A picture of the action overlay: the selector, the counter from 1, `frames`
// frames with the counter going up after each (sound `sound` when it reaches
// `soundAt`), then counter and selector back to 0.
template <typename T>
void Picture(T& counter, int frames, int selector = 1, int soundAt = 0, int sound = 0) {
  PlayOverlaySteps(counter, frames, selector, 1, soundAt, sound);
}

// N frames with a counter that goes up by 1 after each.
template <typename T>
void SteppedFrames(T& counter, int n) {
  for (int i = 0; i < n; ++i) {
    PresentFrame();
    counter = static_cast<T>(counter + 1);
  }
}

// Every piece of equipment comes off: the DISC parts of the attack and
// defence bonuses are taken back, the masks, worn kinds, DISC bonuses and the
// shooting slot cleared, the equipment recomputed, the cursed-equipment flags
// and the strip flag cleared.
void StripAllEquipment();
// 1 when nothing at all is worn (attack, defence, ability and shooting).
bool NothingEquipped();

}  // namespace trapscene
