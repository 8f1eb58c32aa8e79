// Keyboard table, "@" key, latch rule and pad bits.
#include <SDL2/SDL_joystick.h>
#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>

#include "kit/input_map.h"

namespace {

// One expected pairing of a physical key with the game's code for it. The tests look up the
// scancode and compare the result with the code, so the table under test is checked against a
// second, independent list.
struct Row {
  // SDL's number for the key's position, which also indexes the level arrays handed to
  // KitSampleKeys.
  int scancode;
  // Index into the 256-entry sample that KitSampleKeys fills, so a code has to stay below 256. The
  // codes start at 1, which leaves 0 free to mean "no code".
  int code;
};

// The game's key numbering, written out key by key.
const Row kExpected[] = {
    {SDL_SCANCODE_ESCAPE, 1},       {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},            {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},            {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},            {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},            {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},           {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},      {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},         {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},           {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},           {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 0x15},         {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},           {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},           {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},       {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},           {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},           {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},           {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},           {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},   {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},       {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},   {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},           {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},           {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},           {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},       {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},       {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55}, {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},       {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 0x3B},        {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},          {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},          {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},          {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},          {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},        {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},        {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},        {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},        {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},        {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},        {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},   {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_INTERNATIONAL2, 112},
    {SDL_SCANCODE_INTERNATIONAL4, 121}, {SDL_SCANCODE_INTERNATIONAL5, 123},
    {SDL_SCANCODE_INTERNATIONAL3, 125}, {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},      {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},      {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},         {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},       {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},        {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},   {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},     {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},       {SDL_SCANCODE_APPLICATION, 221},
};

// Checks the lookup in one direction, from the expected list to the kit. An entry the kit has
// beyond this list would go unnoticed here; the count in the next test catches it.
TEST(KeyTable, EveryKeyHasItsCode) {
  for (const Row& r : kExpected) {
    EXPECT_EQ(KitKeyCodeFromScancode(r.scancode), r.code)
        << "scancode " << r.scancode;
  }
}

// Closes the gap left by the lookup test: an equal count rules out additional entries, and the set
// rules out two keys that report the same code.
TEST(KeyTable, HoldsExactlyTheseKeysEachWithItsOwnCode) {
  size_t n = 0;
  const KitScancodeKey* table = KitScancodeTable(&n);
  EXPECT_EQ(n, std::size(kExpected));
  std::set<int> codes;
  for (size_t i = 0; i < n; ++i) {
    // insert().second is false when the code is already in the set. Return (28) and keypad Enter
    // (156), for instance, have to stay apart or the game could not tell them from each other.
    EXPECT_TRUE(codes.insert(table[i].code).second) << "code " << table[i].code << " twice";
    // The "@" code is worked out in KitSampleKeys from the layout or from Shift and 2. A table
    // entry with the same code would give that slot a second source.
    EXPECT_NE(table[i].code, kKitKeyAt);
  }
  // Keys outside the table, and scancodes out of range, have no code.
  EXPECT_EQ(KitKeyCodeFromScancode(SDL_SCANCODE_NONUSBACKSLASH), 0);
  // The three lookups cover the edges of the range: scancode 0, one below the first index and one
  // past the last. Each has to give 0.
  EXPECT_EQ(KitKeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(KitKeyCodeFromScancode(-1), 0);
  EXPECT_EQ(KitKeyCodeFromScancode(kKitScancodeCount), 0);
}

// Samples with the given scancodes held (no latch).
std::vector<int> Sample(std::initializer_list<int> held, int atScancode) {
  // Starts with every key up, so just the listed scancodes read as held. The list is not
  // range-checked: each value has to be below kKitScancodeCount.
  uint8_t level[kKitScancodeCount] = {};
  for (int sc : held) level[sc] = 1;
  KitInputLatch latch;
  // Left uninitialised on purpose of the check below: KitSampleKeys has to write each of the 256
  // entries, zeros included, or the loop would read garbage as keys held down.
  uint8_t out[256];
  KitSampleKeys(latch, level, kKitScancodeCount, atScancode, out);
  std::vector<int> down;
  // Collects in ascending code order, so expected lists are sorted by code and not by the order in
  // which the keys were passed in.
  for (int i = 0; i < 256; ++i)
    if (out[i]) down.push_back(i);
  return down;
}

// With atScancode 0 and no Shift and 2 together, the sample is a plain translation of levels
// through the key table.
TEST(KeySample, LevelsBecomeCodes) {
  // A, Up and keypad 7 have the codes 30, 200 and 71, which come back sorted as 30, 71, 200. The
  // parentheses around the expected vector stop the macro from splitting it at its commas.
  EXPECT_EQ(Sample({SDL_SCANCODE_A, SDL_SCANCODE_UP, SDL_SCANCODE_KP_7}, 0),
            (std::vector<int>{30, 71, 200}));
  EXPECT_EQ(Sample({}, 0), std::vector<int>{});
}

// A nonzero atScancode names the key that gives "@". That key's usual code is replaced, not
// joined, by kKitKeyAt, and the Shift and 2 rule is switched off.
TEST(KeySample, AtKeyOfAJapaneseLayoutReadsAtInPlaceOfItsPosition) {
  // The key right of P gives "@": it reads 0x91 and not 26.
  EXPECT_EQ(Sample({SDL_SCANCODE_LEFTBRACKET}, SDL_SCANCODE_LEFTBRACKET),
            std::vector<int>{kKitKeyAt});
  // Shift + 2 is not "@" there.
  EXPECT_EQ(Sample({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_2}, SDL_SCANCODE_LEFTBRACKET),
            (std::vector<int>{3, 42}));
}

// With atScancode 0, "@" comes from either Shift held with 2. Its code is added to those of the
// two keys, so 3 and 42 (or 54) stay in the sample, and neither key alone is enough.
TEST(KeySample, AtOfOtherLayoutsIsShiftAndTwo) {
  EXPECT_EQ(Sample({SDL_SCANCODE_LSHIFT, SDL_SCANCODE_2}, 0), (std::vector<int>{3, 42, kKitKeyAt}));
  EXPECT_EQ(Sample({SDL_SCANCODE_RSHIFT, SDL_SCANCODE_2}, 0), (std::vector<int>{3, 54, kKitKeyAt}));
  EXPECT_EQ(Sample({SDL_SCANCODE_2}, 0), std::vector<int>{3});
  EXPECT_EQ(Sample({SDL_SCANCODE_LSHIFT}, 0), std::vector<int>{42});
  EXPECT_EQ(Sample({SDL_SCANCODE_LEFTBRACKET}, 0), std::vector<int>{26});
}

// A latch remembers a press until the next sample takes it, so a tap shorter than the gap between
// two samples is not lost. Taking the sample clears it, so the tap does not repeat.
TEST(KeySample, APressReleasedBetweenSamplesReadsDownOnce) {
  uint8_t level[kKitScancodeCount] = {};
  KitInputLatch latch;
  uint8_t out[256];
  KitLatchKey(latch, SDL_SCANCODE_A);  // pressed and already released
  KitSampleKeys(latch, level, kKitScancodeCount, 0, out);
  EXPECT_EQ(out[30], 1);
  KitSampleKeys(latch, level, kKitScancodeCount, 0, out);
  EXPECT_EQ(out[30], 0);
  // A held key reads down on every sample, latched or not.
  level[SDL_SCANCODE_A] = 1;
  // Latch and level now both report A. The first sample uses up the latch, and the second still
  // reads 1 because the level alone keeps the key down.
  KitLatchKey(latch, SDL_SCANCODE_A);
  KitSampleKeys(latch, level, kKitScancodeCount, 0, out);
  EXPECT_EQ(out[30], 1);
  KitSampleKeys(latch, level, kKitScancodeCount, 0, out);
  EXPECT_EQ(out[30], 1);
  // A latched Shift and 2 make the US "@" for that one sample too.
  level[SDL_SCANCODE_A] = 0;
  // The level array is all zero here, so "@" can come just from the two latches. The Shift and 2
  // rule therefore has to look at latch and level combined, not at the levels alone.
  KitLatchKey(latch, SDL_SCANCODE_LSHIFT);
  KitLatchKey(latch, SDL_SCANCODE_2);
  KitSampleKeys(latch, level, kKitScancodeCount, 0, out);
  EXPECT_EQ(out[kKitKeyAt], 1);
  KitSampleKeys(latch, level, kKitScancodeCount, 0, out);
  EXPECT_EQ(out[kKitKeyAt], 0);
}

// Direction bits are 0 down, 1 left, 2 right and 3 up; a positive y axis means down. Two
// directions can be set at once, as with x -32768 and y 32767, which give bits 1 and 0.
TEST(PadBits, HatAxesAndButtons) {
  struct Case {
    // Filled by position as hat, x axis, y axis, button mask. Reordering the fields of KitPadRaw
    // would change the meaning of every row below.
    KitPadRaw raw;
    // The expected mask. Buttons 0x5 are buttons 0 and 2, hence bits 4 and 6, and the hat's down
    // adds bit 0.
    int bits;
  };
  const Case cases[] = {
      {{SDL_HAT_CENTERED, 0, 0, 0}, 0},
      {{SDL_HAT_DOWN, 0, 0, 0}, 1 << 0},
      {{SDL_HAT_LEFT, 0, 0, 0}, 1 << 1},
      {{SDL_HAT_RIGHT, 0, 0, 0}, 1 << 2},
      {{SDL_HAT_UP, 0, 0, 0}, 1 << 3},
      {{SDL_HAT_RIGHTUP, 0, 0, 0}, (1 << 2) | (1 << 3)},
      {{SDL_HAT_LEFTDOWN, 0, 0, 0}, (1 << 0) | (1 << 1)},
      // Axes count beyond half deflection only.
      {{0, 16384, 0, 0}, 0},
      {{0, 16385, 0, 0}, 1 << 2},
      {{0, -16384, 0, 0}, 0},
      {{0, -16385, 0, 0}, 1 << 1},
      {{0, 0, 32767, 0}, 1 << 0},
      {{0, 0, -32768, 0}, 1 << 3},
      {{0, -32768, 32767, 0}, (1 << 0) | (1 << 1)},
      // Hat and axis pointing the same way give one bit.
      {{SDL_HAT_UP, 0, -32768, 0}, 1 << 3},
      // Button i is bit 4 + i, for buttons 0..11 only.
      {{0, 0, 0, 1u << 0}, 1 << 4},
      {{0, 0, 0, 1u << 11}, 1 << 15},
      {{0, 0, 0, 1u << 12}, 0},
      {{SDL_HAT_DOWN, 0, 0, 0x5}, (1 << 0) | (1 << 4) | (1 << 6)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitPadBits(c.raw), c.bits)
        << "hat " << c.raw.hat << " x " << c.raw.axisX << " y " << c.raw.axisY << " buttons "
        << c.raw.buttons;
  }
}

// Pad buttons follow the same latch rule as keys. Button 3 is bit 4 + 3 = 7: it shows once from
// the latch with nothing held, then is gone.
TEST(PadBits, AButtonPressedBetweenSamplesReadsDownOnce) {
  KitInputLatch latch;
  KitLatchPadButton(latch, 3);
  KitLatchPadButton(latch, 12);  // no bit for it
  EXPECT_EQ(KitSamplePad(latch, KitPadRaw{}), 1 << 7);
  EXPECT_EQ(KitSamplePad(latch, KitPadRaw{}), 0);
  KitPadRaw held;
  // The latch was emptied by the samples before, so bit 7 can now come just from the raw state.
  held.buttons = 1u << 3;
  EXPECT_EQ(KitSamplePad(latch, held), 1 << 7);
}

}  // namespace
