// The colour chooser drawn in the game's window.
#include "kit/color_chooser.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_internal.h"

namespace {

// The classic 48 basic colours, row by row (0xRRGGBB).
constexpr int kBasicColors[48] = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x404040, 0xFFFFFF,
};

constexpr int kFrameMs = 30;
// Keys of the kit's numbering.
constexpr int kKeyUp = 200, kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205;

// ---- Layout (back-screen pixels).
constexpr int kPanelX = 18, kPanelY = 22, kPanelW = 304, kPanelH = 296;
// Eight swatches of 30 px every 34 px leave 4 px gaps, so the last ends at 34 + 7 * 34 + 30 = 302,
// inside the panel's right edge at 322.
constexpr int kSwatchX = 34, kSwatchStepX = 34, kSwatchW = 30, kSwatchH = 14, kSwatchStepY = 18;
constexpr int kBasicY = 60;
constexpr int kCustomY = 186;
constexpr int kSliderX = 48, kSliderW = 200, kSliderH = 10;
constexpr int kSliderY[3] = {230, 246, 262};
constexpr int kPreviewX = 278, kPreviewY = 228, kPreviewW = 34, kPreviewH = 44;
constexpr int kButtonY = 284, kButtonH = 20;
// The index is the focus column in the button row, and Activate tests it by number, so a new order
// here needs the same change there.
constexpr struct {
  int x, w;
  const char* label;
} kButtons[3] = {{30, 84, "色を追加"}, {166, 56, "OK"}, {230, 82, "キャンセル"}};

// Focus rows: 0..5 the basic colours, 6..7 the custom colours, 8..10 the
// sliders, 11 the buttons (add, OK, cancel).
constexpr int kCustomRow = 6, kSliderRow = 8, kButtonRow = 11, kRows = 12;

// kNone keeps the loop in KitChooseColor running; either of the others ends it.
enum class Outcome { kNone, kOk, kCancel };

// State of one run, drawn by DrawPicker and changed by the input handlers. The channels stay
// within 0..255: Set masks them and both ways of moving a slider clamp.
struct Picker {
  int r = 255, g = 255, b = 255;
  int row = 0, column = 0;
  // The slot the add button writes next, 0..15.
  int nextCustom = 0;
  // Points at the caller's 16 colours, so an added colour stays there even when the picker is
  // cancelled.
  int* custom = nullptr;
  int font = -1;
  // Number of polls in a row that each key has been down: 0 is up, 1 is a fresh press.
  uint32_t keyHeld[256] = {};
  uint32_t padHeld[32] = {};
  bool mouseWasDown = false;

  int Color() const { return GetColor(r, g, b); }
  // Splits 0xRRGGBB and ignores higher bits: 0xFF8040 gives 255, 128, 64.
  void Set(int color) {
    r = color >> 16 & 255;
    g = color >> 8 & 255;
    b = color & 255;
  }
  int* Channel(int slider) { return slider == 0 ? &r : slider == 1 ? &g : &b; }
  int Columns() const { return row < kSliderRow ? 8 : row == kButtonRow ? 3 : 1; }
};

// The custom rows start afresh at kCustomY, which leaves room for their heading: row 5 is at 150,
// row 6 at 186, row 7 at 204.
int SwatchY(int row) { return row < kCustomRow ? kBasicY + kSwatchStepY * row : kCustomY + kSwatchStepY * (row - kCustomRow); }
int SwatchX(int column) { return kSwatchX + kSwatchStepX * column; }

// The right and bottom edges are outside, so areas that touch never both claim a point.
bool Inside(int x, int y, int left, int top, int w, int h) { return x >= left && x < left + w && y >= top && y < top + h; }

void Frame(int left, int top, int right, int bottom, int color) {
  DrawBox(left, top, right, bottom, color, 0);
}

void Text(const Picker& p, int x, int y, const char* text, int color) {
  if (p.font > 0) DrawStringToHandle(x, y, text, color, p.font);
}

// ---- Drawing.

void DrawPicker(const Picker& p, const KitPixels& under, int w, int h) {
  KitImage* back = KitGetImage(kBackScreen);
  // Each frame starts from the saved picture; otherwise the half-transparent black below would
  // pile up and darken the screen frame by frame.
  if (back != nullptr && back->w == w && back->h == h) back->px = under;
  SetDrawScreen(kBackScreen);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  DrawBox(0, 0, w, h, GetColor(0, 0, 0), 1);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  const int white = GetColor(255, 255, 255);
  const int grey = GetColor(150, 150, 150);
  const int focus = GetColor(255, 255, 0);
  DrawBox(kPanelX, kPanelY, kPanelX + kPanelW, kPanelY + kPanelH, GetColor(36, 36, 48), 1);
  Frame(kPanelX, kPanelY, kPanelX + kPanelW, kPanelY + kPanelH, white);
  Text(p, 30, 28, "色の設定", white);
  Text(p, 30, 44, "基本色", grey);
  Text(p, 30, 170, "作成した色", grey);
  for (int row = 0; row < kSliderRow; ++row) {
    for (int column = 0; column < 8; ++column) {
      const int x = SwatchX(column), y = SwatchY(row);
      // Row 7, column 2 shows custom[10].
      const int color = row < kCustomRow ? kBasicColors[8 * row + column] : p.custom[8 * (row - kCustomRow) + column];
      DrawBox(x, y, x + kSwatchW, y + kSwatchH, color, 1);
      Frame(x, y, x + kSwatchW, y + kSwatchH, grey);
    }
  }
  static const char* const kChannelNames[3] = {"R", "G", "B"};
  for (int s = 0; s < 3; ++s) {
    const int y = kSliderY[s];
    const int value = s == 0 ? p.r : s == 1 ? p.g : p.b;
    Text(p, 30, y - 2, kChannelNames[s], white);
    for (int i = 0; i < kSliderW; ++i) {
      // Spreads 0..255 over 200 columns: column 0 gives 0, column 100 gives 128, column 199 gives
      // 255.
      const int level = i * 255 / (kSliderW - 1);
      // Each column shows the colour that moving this slider there would give, with the other two
      // channels as they are now.
      const int c = s == 0 ? GetColor(level, p.g, p.b) : s == 1 ? GetColor(p.r, level, p.b) : GetColor(p.r, p.g, level);
      DrawLine(kSliderX + i, y, kSliderX + i, y + kSliderH, c);
    }
    Frame(kSliderX - 1, y - 1, kSliderX + kSliderW + 1, y + kSliderH + 1, grey);
    // The reverse of the level formula: 128 puts the knob at 48 + 99 = 147.
    const int knob = kSliderX + value * (kSliderW - 1) / 255;
    DrawBox(knob - 1, y - 3, knob + 2, y + kSliderH + 3, white, 1);
    DrawFormatStringToHandle(kSliderX + kSliderW + 6, y - 2, white, p.font, "%d", value);
  }
  DrawBox(kPreviewX, kPreviewY, kPreviewX + kPreviewW, kPreviewY + kPreviewH, p.Color(), 1);
  Frame(kPreviewX, kPreviewY, kPreviewX + kPreviewW, kPreviewY + kPreviewH, white);
  for (const auto& button : kButtons) {
    Frame(button.x, kButtonY, button.x + button.w, kButtonY + kButtonH, white);
    const int textW = p.font > 0 ? GetDrawStringWidthToHandle(button.label, static_cast<int>(std::strlen(button.label)), p.font) : 0;
    Text(p, button.x + (button.w - textW) / 2, kButtonY + 4, button.label, white);
  }
  // The focus.
  if (p.row < kSliderRow) {
    // The frame reaches 2 px out, which fits in the 4 px gap between swatches.
    const int x = SwatchX(p.column), y = SwatchY(p.row);
    Frame(x - 2, y - 2, x + kSwatchW + 2, y + kSwatchH + 2, focus);
  } else if (p.row < kButtonRow) {
    const int y = kSliderY[p.row - kSliderRow];
    Frame(kSliderX - 3, y - 4, kSliderX + kSliderW + 3, y + kSliderH + 4, focus);
  } else {
    const auto& button = kButtons[p.column];
    Frame(button.x - 2, kButtonY - 2, button.x + button.w + 2, kButtonY + kButtonH + 2, focus);
  }
}

// ---- Input.

struct Pressed {
  // True only on the poll where the press begins.
  bool left = false, up = false, right = false, down = false, confirm = false, cancel = false;
  bool leftHeld = false, rightHeld = false;  // held long enough to repeat
};

// In polls: at 30 ms each, repeating starts after about 360 ms.
constexpr uint32_t kRepeatAfter = 12;

bool PadBit(int bits, int button) { return button >= 0 && button < 32 && ((bits >> button) & 1) != 0; }

// Each call advances the hold counters, so it must run exactly once per frame; a second call would
// turn a fresh press into a held one.
Pressed ReadInput(Picker& p, const KitChooserInput& in) {
  char keys[256] = {};
  GetHitKeyStateAll(keys);
  const int pad = GetJoypadInputState(1);
  for (int k = 0; k < 256; ++k) p.keyHeld[k] = keys[k] == 1 ? p.keyHeld[k] + 1 : 0;
  for (int bit = 0; bit < 32; ++bit) p.padHeld[bit] = PadBit(pad, bit) ? p.padHeld[bit] + 1 : 0;
  auto key = [&](int code) { return code > 0 && code < 256 ? p.keyHeld[code] : 0u; };
  auto button = [&](int number) { return number >= 0 && number < 32 ? p.padHeld[number] : 0u; };
  // The longer hold wins, so pressing the pad while the key for the same action is down (5 and 1
  // give 5) is no new press.
  auto held = [&](int code, int number) { return std::max(key(code), button(number)); };
  Pressed out;
  const uint32_t left = held(kKeyLeft, in.directionPadButtons[0]);
  const uint32_t up = held(kKeyUp, in.directionPadButtons[1]);
  const uint32_t right = held(kKeyRight, in.directionPadButtons[2]);
  const uint32_t down = held(kKeyDown, in.directionPadButtons[3]);
  out.left = left == 1;
  out.up = up == 1;
  out.right = right == 1;
  out.down = down == 1;
  out.leftHeld = left > kRepeatAfter;
  out.rightHeld = right > kRepeatAfter;
  for (int i = 0; i < 2; ++i) out.confirm = out.confirm || held(in.confirmKeys[i], in.confirmPadButtons[i]) == 1;
  out.cancel = held(in.cancelKey, in.cancelPadButton) == 1;
  return out;
}

void MoveRow(Picker& p, int step) {
  // Adding kRows keeps the remainder from going negative: up from row 0 gives row 11.
  p.row = (p.row + step + kRows) % kRows;
  // Rows differ in width, so column 7 of a swatch row becomes 0 on a slider and 2 on the buttons.
  p.column = std::min(p.column, p.Columns() - 1);
  if (p.row == kButtonRow && step != 0) p.column = std::min(p.column, 2);
}

// Acts on the focused item, for the confirm key and the mouse click alike. On a slider row it does
// nothing.
Outcome Activate(Picker& p) {
  if (p.row < kCustomRow) {
    p.Set(kBasicColors[8 * p.row + p.column]);
  } else if (p.row < kSliderRow) {
    const int slot = 8 * (p.row - kCustomRow) + p.column;
    p.Set(p.custom[slot]);
    // A picked custom colour is the one the add button overwrites next.
    p.nextCustom = slot;
  } else if (p.row == kButtonRow) {
    if (p.column == 1) return Outcome::kOk;
    if (p.column == 2) return Outcome::kCancel;
    p.custom[p.nextCustom] = p.Color();
    p.nextCustom = (p.nextCustom + 1) % 16;
  }
  return Outcome::kNone;
}

// Cancel goes before confirm, and either one skips any movement in the same frame.
Outcome HandleKeys(Picker& p, const Pressed& in) {
  if (in.cancel) return Outcome::kCancel;
  if (in.confirm) return Activate(p);
  if (in.up) MoveRow(p, -1);
  if (in.down) MoveRow(p, 1);
  // Taken after the row moves, so left and right in the same frame act on the new row.
  const int columns = p.Columns();
  if (p.row >= kSliderRow && p.row < kButtonRow) {
    int* channel = p.Channel(p.row - kSliderRow);
    // A press moves by 1, then nothing happens until the hold passes kRepeatAfter, and from then
    // on each frame moves by 4.
    if (in.left || in.leftHeld) *channel = std::max(0, *channel - (in.leftHeld ? 4 : 1));
    if (in.right || in.rightHeld) *channel = std::min(255, *channel + (in.rightHeld ? 4 : 1));
  } else {
    if (in.left) p.column = (p.column + columns - 1) % columns;
    if (in.right) p.column = (p.column + 1) % columns;
  }
  return Outcome::kNone;
}

Outcome HandleMouse(Picker& p) {
  const int buttons = GetMouseInput();
  int x = -1, y = -1;
  GetMousePoint(&x, &y);
  const bool down = (buttons & MOUSE_INPUT_LEFT) != 0;
  const bool click = down && !p.mouseWasDown;
  // Stored before any return below, or a later frame would mistake a held button for a new click.
  p.mouseWasDown = down;
  if (!down || x < 0 || y < 0) return Outcome::kNone;
  // A slider follows the mouse while the button is held on it.
  for (int s = 0; s < 3; ++s) {
    // The grab areas reach 3 px beyond the bars and just touch (227..242, 243..258, 259..274), so
    // a point belongs to one slider. Positions past a bar's ends are clamped to 0 or 255.
    if (Inside(x, y, kSliderX - 3, kSliderY[s] - 3, kSliderW + 6, kSliderH + 6)) {
      *p.Channel(s) = std::clamp((x - kSliderX) * 255 / (kSliderW - 1), 0, 255);
      p.row = kSliderRow + s;
      p.column = 0;
      return Outcome::kNone;
    }
  }
  // Swatches and buttons need a fresh click; a held button would otherwise add a colour every
  // frame.
  if (!click) return Outcome::kNone;
  for (int row = 0; row < kSliderRow; ++row) {
    for (int column = 0; column < 8; ++column) {
      if (!Inside(x, y, SwatchX(column), SwatchY(row), kSwatchW, kSwatchH)) continue;
      // Activate reads the focus, so it has to be moved first.
      p.row = row;
      p.column = column;
      return Activate(p);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (!Inside(x, y, kButtons[i].x, kButtonY, kButtons[i].w, kButtonH)) continue;
    p.row = kButtonRow;
    p.column = i;
    return Activate(p);
  }
  return Outcome::kNone;
}

}  // namespace

// An index out of range gives 0, the same value as black.
int KitChooserBasicColor(int i) { return i >= 0 && i < 48 ? kBasicColors[i] : 0; }

bool KitChooseColor(int initial, int custom[16], int* out, const KitChooserInput& input) {
  if (custom == nullptr || out == nullptr) return false;
  const KitImage* back = KitGetImage(kBackScreen);
  if (back == nullptr) return false;
  // Taken before the first frame is drawn; DrawPicker starts from it and the end puts it back.
  const KitPixels under = back->px;
  const int w = back->w, h = back->h;
  // DrawPicker switches the target to the back screen, so the caller's is kept for the end.
  const int oldTarget = GetDrawScreen();
  Picker p;
  p.custom = custom;
  p.Set(initial);
  p.font = CreateFontToHandle("ＭＳ Ｐゴシック", 12, 1, DX_FONTTYPE_NORMAL);
  // Keys held when the picker opens (the confirm that opened it) count as
  // held, not as fresh presses.
  ReadInput(p, input);
  // A button already down on opening is likewise no click.
  p.mouseWasDown = (GetMouseInput() & MOUSE_INPUT_LEFT) != 0;
  Outcome outcome = Outcome::kNone;
  int last = GetNowCount();
  while (outcome == Outcome::kNone) {
    DrawPicker(p, under, w, h);
    ScreenFlip();
    // A frame that took 12 ms waits 18 more; one over 30 ms does not wait, and the lost time is
    // not made up.
    const int wait = kFrameMs - (GetNowCount() - last);
    if (wait > 0) WaitTimer(wait);
    last = GetNowCount();
    if (ProcessMessage() != 0) {
      outcome = Outcome::kCancel;
      break;
    }
    outcome = HandleKeys(p, ReadInput(p, input));
    // The mouse is read only when the keys decided nothing, so it cannot override their OK or
    // cancel.
    if (outcome == Outcome::kNone) outcome = HandleMouse(p);
  }
  if (p.font > 0) DeleteFontToHandle(p.font);
  // The picture under the picker comes back.
  if (KitImage* restored = KitGetImage(kBackScreen); restored != nullptr && restored->w == w && restored->h == h) {
    restored->px = under;
  }
  SetDrawScreen(oldTarget);
  if (outcome != Outcome::kOk) return false;
  *out = p.Color();
  return true;
}
