// Per-frame keyboard and joypad input as hold counters, the logical buttons,
// the global hot keys and the two shared wait loops.
#pragma once

#include <cstdint>

// Hold counters: 0 up, 1 pressed in this frame, n held for n frames.
constexpr int kKeyCount = 256;
constexpr int kPadButtonCount = 30;  // only 0..15 are sampled

// The twelve logical buttons, each a pad button (0..29) by the settings.
constexpr int kLogicalButtons = 12;
constexpr int kButtonLeft = 0;
constexpr int kButtonUp = 1;
constexpr int kButtonRight = 2;
constexpr int kButtonDown = 3;
constexpr int kButtonConfirm = 4;   // confirm, attack
constexpr int kButtonCancel = 5;    // cancel, dash
constexpr int kButtonDiagonal = 6;
constexpr int kButtonMenu = 7;      // command menu
constexpr int kButtonShoot = 8;
constexpr int kButtonTurn = 9;
constexpr int kButtonMap = 10;
constexpr int kButtonQuickUse = 11;
// The six configurable keys: confirm, cancel, turn, command menu, shoot, diagonal.
constexpr int kActionKeys = 6;

extern const uint8_t kDefaultButtonBindings[kLogicalButtons];
extern const uint8_t kDefaultKeyBindings[kActionKeys];

// Key codes (the numbering the settings store).
constexpr int kKey0 = 11;
constexpr int kKey1 = 2;  // 1..9 are 2..10
constexpr int kKeyY = 21;
constexpr int kKeyA = 30;
constexpr int kKeyS = 31;
constexpr int kKeyF = 33;
constexpr int kKeyLeftShift = 42;
constexpr int kKeyZ = 44;
constexpr int kKeyX = 45;
constexpr int kKeyC = 46;
constexpr int kKeySpace = 57;
constexpr int kKeyF1 = 59;
constexpr int kKeyF2 = 60;
constexpr int kKeyF3 = 61;
constexpr int kKeyF4 = 62;
constexpr int kKeyF5 = 63;
constexpr int kKeyF6 = 64;
constexpr int kKeyF7 = 65;
constexpr int kKeyF10 = 68;  // F8, F9, F10 are 66..68
constexpr int kKeyF11 = 87;
constexpr int kKeyF12 = 88;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;
// The "@" key (Japanese keyboards; Shift+2 on others).
constexpr int kKeyAt = 0x91;

// The counter of logical button i (through its binding; a binding outside
// 0..29 reads as the button's default).
uint32_t ButtonCounter(int logical);
// Whether logical button i was pressed in this frame (its counter is 1).
inline bool ButtonPressed(int logical) { return ButtonCounter(logical) == 1; }
// The pad button number logical button i reads.
int BoundPadButton(int logical);

// Samples the keyboard into gFrameState.keyCounters and runs the hot keys. Returns 0.
int UpdateKeyboardState();
// Samples joypad 1 and folds the keys into the logical buttons. Runs after
// UpdateKeyboardState in the same frame.
int UpdatePadState();
// Sets every key and button counter to 0 (a frame with the window inactive).
void ClearInputCounters();
// Waits, presenting frames with the blinking mark, for a fresh press of
// confirm, cancel, menu or turn (or diagonal, repeating every 5 frames).
void WaitForConfirmKey();
// Presents frames until confirm, cancel, menu, turn and diagonal are all up,
// at most 50 frames.
void WaitForKeysReleased();
