// Keyboard and joypad mapping: SDL scancodes to the key numbering the game
// stores (the DirectInput numbering), the "@" key, the latch rule and the pad
// bits. Plain functions over plain data, so tests can drive them without SDL.
#pragma once

#include <cstddef>
#include <cstdint>

// The "@" key of Japanese keyboards.
constexpr int kKitKeyAt = 0x91;
// Number of SDL scancodes (SDL_NUM_SCANCODES).
constexpr int kKitScancodeCount = 512;
// Joystick buttons 0..11 become pad bits 4..15.
constexpr int kKitPadButtons = 12;

// One row of the keyboard table.
struct KitScancodeKey {
  int scancode;  // SDL_Scancode
  int code;      // key code the game stores (1..255)
};

// The whole keyboard table, every key the game can read or bind.
const KitScancodeKey* KitScancodeTable(size_t* count);
// The key code of an SDL scancode; 0 when the key has none.
int KitKeyCodeFromScancode(int scancode);

// Presses seen between two samples. A key or pad button pressed and released
// between two samples still reads down for one sample.
struct KitInputLatch {
  uint8_t keys[kKitScancodeCount] = {};
  uint32_t padButtons = 0;  // bit i = joystick button i
};
void KitLatchKey(KitInputLatch& latch, int scancode);
void KitLatchPadButton(KitInputLatch& latch, int button);

// One keyboard sample: out[code] = 1 for every key down now (level: SDL's
// keyboard state, n bytes) or pressed since the last sample (latch, which is
// then cleared). atScancode is the key whose keysym in the current layout is
// "@" (0 when no key gives "@" unshifted): that key reads kKitKeyAt in place
// of its own code; without one, kKitKeyAt reads down while a Shift key and
// the "2" key are both down (the US "@").
void KitSampleKeys(KitInputLatch& latch, const uint8_t* level, int n, int atScancode,
                   uint8_t out[256]);

// Raw state of a joystick: hat 0 (SDL_HAT_* bits), axes 0 and 1 (-32768..32767)
// and buttons held (bit i = button i).
struct KitPadRaw {
  int hat = 0;
  int axisX = 0;
  int axisY = 0;
  uint32_t buttons = 0;
};
// Pad bits: 0 down, 1 left, 2 right, 3 up (hat or an axis beyond half
// deflection), 4 + i for button i (i < kKitPadButtons).
int KitPadBits(const KitPadRaw& raw);
// One pad sample: KitPadBits with the latched buttons added; clears them.
int KitSamplePad(KitInputLatch& latch, const KitPadRaw& raw);
