// Keyboard, joypad and the input-method permission.
#include <cstring>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/platform.h"

namespace {
bool gImeAllowed = false;
}  // namespace

// Nothing is read while the main window is inactive; the sample still runs
// so presses latched meanwhile do not show up later.
int GetHitKeyStateAll(char* keys256) {
  if (!keys256) return -1;
  uint8_t keys[256];
  KitActiveBackend().SampleKeys(keys);
  if (!GetActiveFlag()) std::memset(keys, 0, sizeof keys);
  std::memcpy(keys256, keys, sizeof keys);
  return 0;
}

// Pad 1 is the first joystick; there is no other.
int GetJoypadInputState(int pad) {
  if (pad != 1) return 0;
  const int bits = KitActiveBackend().SamplePad();
  return GetActiveFlag() ? bits : 0;
}

namespace {
int gMouseX = -1;
int gMouseY = -1;
}  // namespace

int GetMouseInput() {
  int x = -1, y = -1;
  const int buttons = KitActiveBackend().SampleMouse(&x, &y);
  const bool active = GetActiveFlag() != 0;
  gMouseX = active ? x : -1;
  gMouseY = active ? y : -1;
  return active ? buttons : 0;
}

int GetMousePoint(int* x, int* y) {
  if (x) *x = gMouseX;
  if (y) *y = gMouseY;
  return 0;
}

int SetUseIMEFlag(int flag) {
  gImeAllowed = flag != 0;
  return 0;
}

bool KitImeAllowed() { return gImeAllowed; }
