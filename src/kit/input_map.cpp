// Keyboard table, "@" key, latch rule and pad bits.
#include "kit/input_map.h"

#include <SDL2/SDL_joystick.h>
#include <SDL2/SDL_scancode.h>

#include <array>

#include "kit/kit.h"

namespace {

// Codes go by key position, like the numbering they come from: the keypad
// keys are 71..83 whatever NumLock says.
constexpr KitScancodeKey kTable[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_INTERNATIONAL2, 112},  // Kana (katakana/hiragana)
    {SDL_SCANCODE_INTERNATIONAL4, 121},  // Convert
    {SDL_SCANCODE_INTERNATIONAL5, 123},  // No convert
    {SDL_SCANCODE_INTERNATIONAL3, 125},  // Yen
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
};

static_assert(SDL_NUM_SCANCODES == kKitScancodeCount);

// Scancode -> code, built once from kTable.
const std::array<uint8_t, kKitScancodeCount>& CodeByScancode() {
  static const std::array<uint8_t, kKitScancodeCount> map = [] {
    std::array<uint8_t, kKitScancodeCount> m{};
    for (const KitScancodeKey& k : kTable) m[k.scancode] = static_cast<uint8_t>(k.code);
    return m;
  }();
  return map;
}

bool Down(const KitInputLatch& latch, const uint8_t* level, int n, int sc) {
  return (sc < n && level[sc]) || latch.keys[sc];
}

constexpr int kHalfDeflection = 16384;

}  // namespace

const KitScancodeKey* KitScancodeTable(size_t* count) {
  if (count) *count = sizeof(kTable) / sizeof(kTable[0]);
  return kTable;
}

int KitKeyCodeFromScancode(int scancode) {
  if (scancode <= 0 || scancode >= kKitScancodeCount) return 0;
  return CodeByScancode()[scancode];
}

bool KitKeyCodeExists(int code) {
  if (code == kKitKeyAt) return true;
  for (const KitScancodeKey& k : kTable) {
    if (k.code == code) return true;
  }
  return false;
}

void KitLatchKey(KitInputLatch& latch, int scancode) {
  if (scancode > 0 && scancode < kKitScancodeCount) latch.keys[scancode] = 1;
}

void KitLatchPadButton(KitInputLatch& latch, int button) {
  if (button >= 0 && button < kKitPadButtons) latch.padButtons |= 1u << button;
}

void KitSampleKeys(KitInputLatch& latch, const uint8_t* level, int n, int atScancode,
                   uint8_t out[256]) {
  for (int i = 0; i < 256; ++i) out[i] = 0;
  if (!level) n = 0;
  const auto& map = CodeByScancode();
  for (int sc = 1; sc < kKitScancodeCount; ++sc) {
    if (!Down(latch, level, n, sc)) continue;
    if (sc == atScancode) {
      out[kKitKeyAt] = 1;
    } else if (map[sc]) {
      out[map[sc]] = 1;
    }
  }
  if (atScancode <= 0 || atScancode >= kKitScancodeCount) {
    const bool shift = Down(latch, level, n, SDL_SCANCODE_LSHIFT) ||
                       Down(latch, level, n, SDL_SCANCODE_RSHIFT);
    if (shift && Down(latch, level, n, SDL_SCANCODE_2)) out[kKitKeyAt] = 1;
  }
  for (uint8_t& k : latch.keys) k = 0;
}

int KitPadBits(const KitPadRaw& raw) {
  int bits = 0;
  if ((raw.hat & SDL_HAT_DOWN) || raw.axisY > kHalfDeflection) bits |= 1 << 0;
  if ((raw.hat & SDL_HAT_LEFT) || raw.axisX < -kHalfDeflection) bits |= 1 << 1;
  if ((raw.hat & SDL_HAT_RIGHT) || raw.axisX > kHalfDeflection) bits |= 1 << 2;
  if ((raw.hat & SDL_HAT_UP) || raw.axisY < -kHalfDeflection) bits |= 1 << 3;
  for (int i = 0; i < kKitPadButtons; ++i) {
    if (raw.buttons & (1u << i)) bits |= 1 << (4 + i);
  }
  return bits;
}

int KitSamplePad(KitInputLatch& latch, const KitPadRaw& raw) {
  KitPadRaw r = raw;
  r.buttons |= latch.padButtons;
  latch.padButtons = 0;
  return KitPadBits(r);
}
