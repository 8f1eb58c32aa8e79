// The colour chooser: a modal picker drawn in the game's window over the last
// frame shown, in place of the system's colour dialog. It offers 48 basic
// colours, 16 custom colours (kept by the caller) and red, green and blue
// sliders, and works with the keyboard, the pad and the mouse.
#pragma once

// The keys and pad buttons the picker answers to besides the arrow keys and
// the pad's directions (the game's confirm, menu and cancel bindings).
// A key code 0 or a pad button below 0 stands for none.
struct KitChooserInput {
  int confirmKeys[2] = {0, 0};
  int cancelKey = 0;
  int confirmPadButtons[2] = {-1, -1};  // pad button numbers 4..29 (pad bit = number)
  int cancelPadButton = -1;
  int directionPadButtons[4] = {1, 3, 2, 0};  // left, up, right, down
};

// Runs the picker, opened on `initial` (a colour value). OK stores the chosen
// colour in *out and returns true; cancel returns false and leaves *out. The
// "add" button stores the current colour into the next of the 16 custom
// colours (a custom colour chosen last is the next one). A window closed
// while it runs is a cancel (the caller's next message pump then ends the
// program). Each frame is paced to 30 ms.
bool KitChooseColor(int initial, int custom[16], int* out, const KitChooserInput& input);

// The basic colour i (0..47), as GetColor gives it.
int KitChooserBasicColor(int i);
