// Secondary windows and their controls (label, text field with the input
// method's composition, button, read-only log): their state, their drawing
// into a client picture of their own, and the events the back ends queue.
// The platform only shows the pictures and reports input.
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/kit_core.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "kit/net_internal.h"
#include "kit/window_place.h"

// Posted events wait in one queue until KitNetPump drains it: Handle applies each to its window's
// controls, focus and scroll positions and marks the picture stale. The pump then repaints or
// recomposes the marked windows, hands their pictures to the back end and reports where text is
// being typed. A window is drawn in two stages, the paint callback filling a layer and the
// controls being composed over a copy of it. Windows are known by number, and a callback may
// destroy one, so code that goes on after a callback looks the window up again.
void KitSocketsPump();
void KitSocketsEnd();

namespace {

constexpr int kLineHeight = 14;      // a text line of the 12-pixel font
constexpr int kScrollBarWidth = 12;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kFace = 0xD4D0C8;
constexpr uint32_t kShadow = 0x808080;
constexpr uint32_t kDark = 0x404040;

// One struct serves the four kinds: caret, composition, scrollX and maxBytes matter to a field,
// wrapped, wrapDirty and top to a log, pressed to a button. A label keeps w and h at 0 and is
// sized by its text when drawn.
struct Control {
  enum Kind { kLabel, kField, kButton, kLog };
  Kind kind = kLabel;
  int id = 0;
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;  // CP932
  int color = 0, bg = 0;
  bool shown = true;
  int maxBytes = 0;
  size_t caret = 0;          // byte offset in text
  std::string composition;   // CP932, shown at the caret
  int scrollX = 0;           // pixels of the text scrolled out on the left
  std::vector<std::string> wrapped;
  // Set when the text or the font changes; Wrap rebuilds the lines and clears it.
  bool wrapDirty = true;
  int top = 0;               // the log's first shown line
  bool pressed = false;
};

// needPaint means the layer must be made anew by the paint callback, needCompose that the picture
// must be rebuilt from the layer and the controls. Paint sets needCompose itself, so a repaint
// includes a compose.
struct Window {
  int number = 0;
  int platformId = 0;
  std::string title;  // CP932
  int x = 0, y = 0, w = 0, h = 0;
  uint32_t bg = 0;
  bool shown = false;
  KitWindowProcs procs;
  int font = 0;
  KitImage layer;    // background and what the paint drew
  KitImage picture;  // the layer with the controls over it
  std::vector<Control> controls;
  // Holds a control id; 0 means none, which is why AddControl refuses id 0.
  int focus = 0;     // the text field with the keyboard focus
  bool needPaint = true;
  bool needCompose = true;
  // Makes Find treat the window as gone while its onDestroy callback runs, though its entry is
  // still in the map.
  bool destroying = false;
};

// The map keeps a Window at its address while other windows are opened or erased, so a pointer
// from Find goes stale only when that window itself is erased.
struct Windows {
  std::map<int, Window> open;
  // The number given out last. It is raised before use and never reset, so numbers start at 1, are
  // not reused, and 0 can stand for no window.
  int next = 0;
  int active = 0;
  std::deque<KitWindowEvent> queue;
  int textInput = 0;  // the window text input is on for (0: off)
  int defaultFont = -1;
  std::vector<KitRoom> besideMain;  // the windows kept beside the game window
};

// The object is never deleted, so it can still be used while other static objects are being
// destroyed at exit.
Windows& All() {
  static auto* w = new Windows;
  return *w;
}

// A window being destroyed counts as missing, which keeps its own onDestroy callback from reaching
// it again through the operations below.
Window* Find(int win) {
  auto it = All().open.find(win);
  return it == All().open.end() || it->second.destroying ? nullptr : &it->second;
}

Control* FindControl(Window& w, int id) {
  for (Control& c : w.controls)
    if (c.id == id) return &c;
  return nullptr;
}

uint32_t Rgb(int color) { return static_cast<uint32_t>(color) & 0xFFFFFFu; }

// A font of 0 or less selects the shared default, created at its first use. If creation fails, the
// next call tries again.
int FontOf(const Window& w) {
  if (w.font > 0) return w.font;
  Windows& all = All();
  if (all.defaultFont <= 0) all.defaultFont = CreateFontToHandle("ＭＳ ゴシック", 12, 1);
  return all.defaultFont;
}

void SizeImage(KitImage& img, int w, int h, uint32_t rgb) {
  img.w = w;
  img.h = h;
  img.px.assign(static_cast<size_t>(w) * h, 0xFF000000u | rgb);
  img.opaque = true;
}

int TextWidth(const std::string& s, int font) {
  if (s.empty()) return 0;
  const int w = GetDrawStringWidthToHandle(s.c_str(), static_cast<int>(s.size()), font);
  return w > 0 ? w : 0;
}

// The byte length of the character before offset `at` of s.
size_t PrevCharLength(const std::string& s, size_t at) {
  // Walks from the start because a Shift_JIS trail byte can look like a character of its own when
  // read backwards. For 82 A0 41 and offset 3 the steps are 2 and 1, so the result is 1; at offset
  // 0 it is 0.
  size_t i = 0, last = 0;
  while (i < at) {
    last = SjisCharLength(s.data() + i, s.size() - i);
    i += last;
  }
  // The cap keeps a caller's subtraction from going below zero when the offset lies inside a
  // character.
  return last == 0 ? 0 : std::min(last, at);
}

void Box(KitImage& img, int x, int y, int w, int h, uint32_t rgb) { KitFillRect(img, x, y, w, h, rgb); }

// The bottom and right edges are drawn last, so the top right and bottom left corners take the
// bottomRight colour.
void Frame(KitImage& img, int x, int y, int w, int h, uint32_t topLeft, uint32_t bottomRight) {
  Box(img, x, y, w, 1, topLeft);
  Box(img, x, y, 1, h, topLeft);
  Box(img, x, y + h - 1, w, 1, bottomRight);
  Box(img, x + w - 1, y, 1, h, bottomRight);
}

// ---- The log's lines -----------------------------------------------------------

int LogVisibleLines(const Control& c) { return std::max(1, (c.h - 4) / kLineHeight); }

// Splits the text at line breaks, then breaks a paragraph between characters wherever the next one
// would pass the width. The result is kept until wrapDirty is set again, since it measures the
// text character by character.
void Wrap(Control& c, int font) {
  if (!c.wrapDirty) return;
  c.wrapDirty = false;
  c.wrapped.clear();
  // The scroll bar and a margin of 3 pixels on either side are taken off; DrawLog starts its text
  // at x 3 to match.
  const int width = std::max(1, c.w - kScrollBarWidth - 6);
  size_t start = 0;
  const std::string& t = c.text;
  // The comparison includes the end of the text, so an empty text still yields one empty line.
  while (start <= t.size()) {
    size_t end = t.find('\n', start);
    if (end == std::string::npos) end = t.size();
    std::string para = t.substr(start, end - start);
    // Drops the carriage return of a CR LF pair, which would otherwise be measured and drawn as a
    // character.
    if (!para.empty() && para.back() == '\r') para.pop_back();
    std::string line;
    int lineWidth = 0;
    for (size_t i = 0; i < para.size();) {
      const size_t n = SjisCharLength(para.data() + i, para.size() - i);
      const std::string ch = para.substr(i, n);
      const int cw = TextWidth(ch, font);
      // A character wider than the whole line is still placed when the line is empty; without that
      // test an empty line would be put before it.
      if (lineWidth + cw > width && !line.empty()) {
        c.wrapped.push_back(std::move(line));
        line.clear();
        lineWidth = 0;
      }
      line += ch;
      lineWidth += cw;
      i += n;
    }
    c.wrapped.push_back(std::move(line));
    if (end >= t.size()) break;
    start = end + 1;
  }
  // A text ending in its line break shows no empty line after it.
  if (c.wrapped.size() > 1 && c.wrapped.back().empty()) c.wrapped.pop_back();
}

// The highest first line that still fills the view, and 0 when everything fits. A log 74 pixels
// high shows (74 - 4) / 14 = 5 lines, so 20 wrapped lines give 15. The wrapped lines must be up to
// date.
int LogMaxTop(const Control& c) { return std::max(0, static_cast<int>(c.wrapped.size()) - LogVisibleLines(c)); }

// Positive values move towards the end of the text. Wrapping comes first so that the limit is
// taken from the current lines.
void ScrollLog(Control& c, int font, int lines) {
  Wrap(c, font);
  c.top = std::clamp(c.top + lines, 0, LogMaxTop(c));
}

// ---- Drawing -------------------------------------------------------------------

void DrawField(KitImage& pic, Control& c, int font, bool focused) {
  // The text is drawn into a box of its own, so whatever is scrolled out on either side is cut off
  // there and cannot run over the frame or the neighbouring controls.
  KitImage box;
  SizeImage(box, std::max(1, c.w - 2), std::max(1, c.h - 2), kWhite);
  const std::string shown = c.text.substr(0, c.caret) + c.composition + c.text.substr(c.caret);
  const int caretX = TextWidth(c.text.substr(0, c.caret) + c.composition, font);
  const int inner = box.w - 6;
  // Scrolls just far enough to keep the caret in view. With a field 100 wide the box is 98 and
  // inner 92; a caret at 120 moves scrollX from 0 to 28, and the caret is drawn at 3 - 28 + 120 =
  // 95. The value stays in the control, so the text holds still while the caret moves within the
  // view.
  if (caretX - c.scrollX > inner) c.scrollX = caretX - inner;
  if (caretX < c.scrollX) c.scrollX = caretX;
  const int ty = (box.h - 12) / 2;
  KitDrawStringToImage(box, 3 - c.scrollX, ty, shown.c_str(), font, kBlack, 0);
  if (!c.composition.empty()) {
    // Underlines the part the input method has not committed yet, from the caret's place in the
    // text to the end of the composition.
    const int from = TextWidth(c.text.substr(0, c.caret), font);
    Box(box, 3 - c.scrollX + from, ty + 13, caretX - from, 1, kBlack);
  }
  if (focused) Box(box, 3 - c.scrollX + caretX, ty - 1, 1, 14, kBlack);
  Frame(pic, c.x, c.y, c.w, c.h, kShadow, kFace);
  KitCopyRect(pic, c.x + 1, c.y + 1, box, 0, 0, box.w, box.h, false, false);
}

void DrawButton(KitImage& pic, const Control& c, int font) {
  Box(pic, c.x, c.y, c.w, c.h, kFace);
  // The sunken edge around a raised face; a pressed face sinks.
  Frame(pic, c.x, c.y, c.w, c.h, kShadow, kWhite);
  if (c.pressed) {
    Frame(pic, c.x + 1, c.y + 1, c.w - 2, c.h - 2, kDark, kFace);
  } else {
    Frame(pic, c.x + 1, c.y + 1, c.w - 2, c.h - 2, kWhite, kDark);
  }
  const int tw = TextWidth(c.text, font);
  const int shift = c.pressed ? 1 : 0;
  KitDrawStringToImage(pic, c.x + (c.w - tw) / 2 + shift, c.y + (c.h - 12) / 2 + shift, c.text.c_str(), font,
                       kBlack, 0);
}

void DrawLog(KitImage& pic, Control& c, int font) {
  Wrap(c, font);
  // The text may have become shorter since top was set, so it is limited again before it is used
  // as an index.
  c.top = std::clamp(c.top, 0, LogMaxTop(c));
  KitImage box;
  SizeImage(box, std::max(1, c.w - kScrollBarWidth), std::max(1, c.h), kWhite);
  const int rows = LogVisibleLines(c);
  for (int i = 0; i < rows && c.top + i < static_cast<int>(c.wrapped.size()); ++i) {
    KitDrawStringToImage(box, 3, 2 + i * kLineHeight, c.wrapped[c.top + i].c_str(), font, kBlack, 0);
  }
  KitCopyRect(pic, c.x, c.y, box, 0, 0, box.w, box.h, false, false);
  // The scroll bar: its track and a thumb for the part shown.
  const int bx = c.x + c.w - kScrollBarWidth;
  Box(pic, bx, c.y, kScrollBarWidth, c.h, kFace);
  // Counting at least the visible rows keeps the thumb from exceeding the track when the text is
  // short.
  const int total = std::max(rows, static_cast<int>(c.wrapped.size()));
  const int thumbH = std::max(10, c.h * rows / total);
  // At least 1, because the maximum is 0 when all lines fit and the next line divides by it.
  const int range = std::max(1, LogMaxTop(c));
  // Maps top 0 to the upper end and the last top to the lower end. A height of 74 with 5 of 20
  // lines shown gives a thumb of 18, and top 15 of 15 puts it 56 down, ending exactly at 74.
  const int thumbY = c.y + (c.h - thumbH) * c.top / range;
  Box(pic, bx + 1, thumbY, kScrollBarWidth - 2, thumbH, kShadow);
}

// Starts from a copy of the layer, so controls can change or vanish without running the paint
// callback. Controls are drawn in the order they were added, later ones on top. Drawing also
// settles a field's scrollX and a log's top.
void Compose(Window& w) {
  w.needCompose = false;
  w.picture = w.layer;
  const int font = FontOf(w);
  for (Control& c : w.controls) {
    if (!c.shown) continue;
    switch (c.kind) {
      case Control::kLabel: {
        const int tw = TextWidth(c.text, font);
        // A label's background covers just the width of its present text, 12 pixels high.
        Box(w.picture, c.x, c.y, tw, 12, Rgb(c.bg));
        KitDrawStringToImage(w.picture, c.x, c.y, c.text.c_str(), font, static_cast<int>(Rgb(c.color)), 0);
        break;
      }
      case Control::kField:
        // The caret shows only while the window is active as well, so a window that loses
        // activation has to be composed again.
        DrawField(w.picture, c, font, w.focus == c.id && All().active == w.number);
        break;
      case Control::kButton:
        DrawButton(w.picture, c, font);
        break;
      case Control::kLog:
        DrawLog(w.picture, c, font);
        break;
    }
  }
}

}  // namespace

namespace {

void Present(Window& w) {
  if (w.needCompose) Compose(w);
  if (w.platformId > 0) KitActiveBackend().PresentSubWindow(w.platformId, w.picture.px.data(), w.w, w.h);
}

// Runs the paint callback on a fresh background.
void Paint(int win) {
  Window* w = Find(win);
  if (!w) return;
  // Cleared before the callback, so a KitInvalidateWindow made from inside it survives and causes
  // another paint later.
  w->needPaint = false;
  SizeImage(w->layer, w->w, w->h, w->bg);
  if (w->procs.onPaint) {
    // The callback is copied out because it may destroy the window, and with it the stored
    // function that is running.
    auto paint = w->procs.onPaint;
    paint();
  }
  // The old pointer may dangle after the callback, so the window is looked up again.
  w = Find(win);
  if (!w) return;
  w->needCompose = true;
  Present(*w);
}

// Searches backwards so that, where controls overlap, the one drawn on top gets the click. Labels
// have no width here and are never hit.
Control* ControlAt(Window& w, int x, int y) {
  for (auto it = w.controls.rbegin(); it != w.controls.rend(); ++it) {
    Control& c = *it;
    if (c.shown && x >= c.x && x < c.x + c.w && y >= c.y && y < c.y + c.h) return &c;
  }
  return nullptr;
}

Control* FirstLog(Window& w) {
  for (Control& c : w.controls)
    if (c.kind == Control::kLog && c.shown) return &c;
  return nullptr;
}

// Inserts typed text at the caret: one line only, at most maxBytes bytes,
// never half a character.
void InsertText(Control& c, const std::string& cp932) {
  // Bytes below 0x20, such as tabs and line breaks, are skipped without ending the insertion.
  for (size_t i = 0; i < cp932.size();) {
    const size_t n = SjisCharLength(cp932.data() + i, cp932.size() - i);
    const unsigned char b = static_cast<unsigned char>(cp932[i]);
    if (n == 1 && b < 0x20) {
      i += n;
      continue;
    }
    // Stops at the first character that does not fit instead of trying shorter ones after it. With
    // maxBytes 5 and 4 bytes held, a two-byte character would make 6 and ends the loop.
    if (c.text.size() + n > static_cast<size_t>(c.maxBytes)) break;
    c.text.insert(c.caret, cp932, i, n);
    c.caret += n;
    i += n;
  }
}

void KeyInField(int win, Control& c, int key) {
  switch (static_cast<KitKey>(key)) {
    case KitKey::kReturn: {
      Window* w = Find(win);
      if (!w || !w->procs.onSubmit) return;
      auto submit = w->procs.onSubmit;
      // The text and id are copied because c refers into the window's control list, which the
      // callback may change or destroy. Nothing touches c after the call.
      const std::string text = c.text;
      const int id = c.id;
      submit(id, text.c_str());
      return;
    }
    case KitKey::kBackspace:
      if (c.caret > 0) {
        const size_t n = PrevCharLength(c.text, c.caret);
        c.text.erase(c.caret - n, n);
        c.caret -= n;
      }
      break;
    case KitKey::kDelete:
      // Removes the whole character at the caret, one or two bytes; the caret itself stays where
      // it is.
      if (c.caret < c.text.size()) c.text.erase(c.caret, SjisCharLength(c.text.data() + c.caret, c.text.size() - c.caret));
      break;
    case KitKey::kLeft:
      if (c.caret > 0) c.caret -= PrevCharLength(c.text, c.caret);
      break;
    case KitKey::kRight:
      if (c.caret < c.text.size()) c.caret += SjisCharLength(c.text.data() + c.caret, c.text.size() - c.caret);
      break;
    case KitKey::kHome:
      c.caret = 0;
      break;
    case KitKey::kEnd:
      c.caret = c.text.size();
      break;
    default:
      break;
  }
}

// Tells the window losing activation first, then the one gaining it. A window that is active
// already is composed again but gets no second onActivate.
void Activate(int win, bool byClick) {
  Windows& all = All();
  const int before = all.active;
  // Set before the callbacks, so KitActiveWindow called from one of them already gives the new
  // window.
  all.active = win;
  if (before != 0 && before != win) {
    if (Window* old = Find(before)) {
      old->needCompose = true;
      if (old->procs.onActivate) {
        auto fn = old->procs.onActivate;
        fn(false, false);
      }
    }
  }
  // Looked up only now because the other window's callback may have destroyed this one.
  Window* w = Find(win);
  if (!w) return;
  w->needCompose = true;
  if (before != win && w->procs.onActivate) {
    auto fn = w->procs.onActivate;
    fn(true, byClick);
  }
}

// Cases that break off end at the common line that marks the picture stale; those that return have
// marked it themselves or may have lost the window to a callback.
void Handle(const KitWindowEvent& e, bool clickFollows) {
  Window* w = Find(e.window);
  if (!w) return;
  const int win = e.window;
  switch (e.type) {
    case KitWindowEvent::kFocus:
      Activate(win, clickFollows);
      return;
    case KitWindowEvent::kBlur:
      // A blur that arrives after another window has become active is ignored; it would otherwise
      // clear the new window's activation.
      if (All().active == win) {
        All().active = 0;
        w->needCompose = true;
        if (w->procs.onActivate) {
          auto fn = w->procs.onActivate;
          fn(false, false);
        }
      }
      return;
    case KitWindowEvent::kClose:
      KitDestroyWindow(win);
      return;
    case KitWindowEvent::kExpose:
      w->needCompose = true;
      return;
    case KitWindowEvent::kKey: {
      Control* c = FindControl(*w, w->focus);
      if (c && c->shown && c->kind == Control::kField) {
        // Return, Backspace and the arrows act on the composition at this point, so they must not
        // edit the text too.
        if (!c->composition.empty()) return;  // the input method has the keys
        KeyInField(win, *c, e.key);
      } else if (Control* log = FirstLog(*w)) {
        if (e.key == static_cast<int>(KitKey::kPageUp)) ScrollLog(*log, FontOf(*w), -LogVisibleLines(*log));
        if (e.key == static_cast<int>(KitKey::kPageDown)) ScrollLog(*log, FontOf(*w), LogVisibleLines(*log));
      }
      break;
    }
    case KitWindowEvent::kText: {
      Control* c = FindControl(*w, w->focus);
      if (c && c->shown && c->kind == Control::kField) {
        // The committed text takes the place of the composition; leaving both would show the
        // characters twice.
        c->composition.clear();
        InsertText(*c, Utf8ToCp932(e.utf8));
      }
      break;
    }
    case KitWindowEvent::kEditing: {
      Control* c = FindControl(*w, w->focus);
      // Each editing event replaces the whole composition, and an empty one removes it.
      if (c && c->shown && c->kind == Control::kField) c->composition = Utf8ToCp932(e.utf8);
      break;
    }
    case KitWindowEvent::kMouseDown: {
      Control* c = ControlAt(*w, e.x, e.y);
      if (!c) break;
      // A click on any other kind of control leaves the focus where it was.
      if (c->kind == Control::kField) w->focus = c->id;
      if (c->kind == Control::kButton) c->pressed = true;
      if (c->kind == Control::kLog && e.x >= c->x + c->w - kScrollBarWidth) {
        // A click on the track above or below the middle turns a page.
        const int page = LogVisibleLines(*c);
        ScrollLog(*c, FontOf(*w), e.y < c->y + c->h / 2 ? -page : page);
      }
      break;
    }
    case KitWindowEvent::kMouseUp: {
      // A command needs the release to fall on the button that was pressed; dragging off it
      // cancels. Every pressed mark is cleared in either case.
      int pressed = 0;
      for (Control& c : w->controls) {
        if (c.pressed && c.shown && e.x >= c.x && e.x < c.x + c.w && e.y >= c.y && e.y < c.y + c.h) pressed = c.id;
        c.pressed = false;
      }
      // Marked before the callback, because the return below skips the common marking at the end.
      w->needCompose = true;
      if (pressed != 0 && w->procs.onCommand) {
        auto fn = w->procs.onCommand;
        fn(pressed);
        return;
      }
      break;
    }
    case KitWindowEvent::kWheel:
      // A positive wheel value moves towards the start of the text, three lines a notch: 1 becomes
      // -3.
      if (Control* log = FirstLog(*w)) ScrollLog(*log, FontOf(*w), -3 * e.wheel);
      break;
  }
  // KeyInField may have run a submit callback that destroyed the window, hence the new lookup.
  if ((w = Find(win))) w->needCompose = true;
}

// Text input is on while a shown text field of the active window has the focus.
void UpdateTextInput() {
  Windows& all = All();
  int want = 0;
  int rx = 0, ry = 0, rw = 0, rh = 0;
  // With no active window this looks up 0, which is never a window number, and want stays 0.
  if (Window* w = Find(all.active)) {
    Control* c = FindControl(*w, w->focus);
    if (c && c->shown && c->kind == Control::kField) {
      want = all.active;
      // The place where typing starts in window coordinates. The composition is left out of the
      // width, so the rectangle stays at its beginning while it grows.
      rx = c->x + 3 + TextWidth(c->text.substr(0, c->caret), FontOf(*w)) - c->scrollX;
      ry = c->y;
      rw = 1;
      rh = c->h;
    }
  }
  // Nothing is sent while input stays off. While it is on the back end is told at every pump, so
  // the rectangle follows the caret.
  if (want == 0 && all.textInput == 0) return;
  all.textInput = want;
  const Window* w = Find(want);
  KitActiveBackend().SubWindowTextInput(w ? w->platformId : 0, rx, ry, rw, rh);
}

}  // namespace

// Nothing happens to the window until KitNetPump runs. An event posted by a callback during the
// drain is handled in that same drain.
void KitPostWindowEvent(const KitWindowEvent& e) { All().queue.push_back(e); }

int KitWindowOfPlatformId(int platformId) {
  if (platformId <= 0) return 0;
  for (const auto& [n, w] : All().open)
    if (w.platformId == platformId && !w.destroying) return n;
  return 0;
}

void KitNetPump() {
  KitSocketsPump();
  Windows& all = All();
  while (!all.queue.empty()) {
    // A copy, since the entry is removed from the queue before it is handled.
    const KitWindowEvent e = all.queue.front();
    all.queue.pop_front();
    // A focus change followed by a press on the same window came by a click.
    bool clickFollows = e.byClick;
    // The press can stand anywhere later in the queue, so the whole rest is searched.
    if (e.type == KitWindowEvent::kFocus && !clickFollows) {
      for (const KitWindowEvent& next : all.queue)
        if (next.window == e.window && next.type == KitWindowEvent::kMouseDown) clickFollows = true;
    }
    Handle(e, clickFollows);
  }
  // The numbers are collected first because a paint callback may open or destroy windows, which
  // would upset a walk over the map. A window opened meanwhile waits for the next pump.
  std::vector<int> numbers;
  for (const auto& [n, w] : all.open) numbers.push_back(n);
  for (int n : numbers) {
    Window* w = Find(n);
    if (!w) continue;
    // Painting goes first as it sizes the layer to the window and presents the result too.
    if (w->needPaint) {
      Paint(n);
    } else if (w->needCompose) {
      Present(*w);
    }
  }
  // Runs last, so it sees the focus, caret and active window as the events and paint callbacks
  // left them.
  UpdateTextInput();
}

void KitNetFrame() {
  // Numbers are gathered before the first call, so windows opened by a callback get their first
  // frame next time.
  std::vector<int> numbers;
  for (const auto& [n, w] : All().open)
    if (w.procs.onFrame) numbers.push_back(n);
  for (int n : numbers) {
    const Window* w = Find(n);
    if (!w || !w->procs.onFrame) continue;
    auto fn = w->procs.onFrame;  // the callback may destroy its window
    fn();
  }
}

void KitPlaceWindowsBesideMain() {
  Windows& all = All();
  // Rooms of closed windows are dropped here, which is also what lets the lookup in the last loop
  // go unchecked.
  std::erase_if(all.besideMain, [](const KitRoom& r) { return Find(r.window) == nullptr; });
  if (all.besideMain.empty()) return;
  KitRect screen, main;
  KitFrameSize frame;
  if (!KitActiveBackend().Desktop(&screen, &main, &frame)) return;
  std::vector<KitRect> rooms;
  for (const KitRoom& r : all.besideMain) rooms.push_back({0, 0, r.w, r.h});
  const KitLayout layout = KitPlaceBeside(screen, main, frame, rooms);
  if (layout.game.x != main.x || layout.game.y != main.y) KitActiveBackend().MoveMainWindow(layout.game.x, layout.game.y);
  // The layout's windows are in the order of the rooms. Passing the window's present size makes
  // this a pure move, without a repaint.
  for (size_t i = 0; i < layout.windows.size(); ++i) {
    const Window* w = Find(all.besideMain[i].window);
    KitMoveWindow(all.besideMain[i].window, layout.windows[i].x, layout.windows[i].y, w->w, w->h);
  }
}

void KitNetEnd() {
  std::vector<int> numbers;
  for (const auto& [n, w] : All().open) numbers.push_back(n);
  // Windows go before the sockets end, so their onDestroy callbacks run while the sockets are
  // still up.
  for (int n : numbers) KitDestroyWindow(n);
  KitSocketsEnd();
  Windows& all = All();
  all.queue.clear();
  all.active = 0;
  all.textInput = 0;
  all.defaultFont = -1;  // every font goes with the kit
  all.besideMain.clear();
}

// Shows the current layer and controls at once, without running a paint callback that is still
// due.
void KitPresentWindow(int win) {
  if (Window* w = Find(win)) Present(*w);
}

// ---- The operations ----------------------------------------------------------------

int KitCreateWindow(const char* title, int x, int y, int w, int h, int bg, bool shown, KitWindowProcs procs) {
  // Sizes run from 1 to 4096 on both sides; a refusal here or by the back end returns -1 and
  // registers no window.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return -1;
  const std::string t = title ? title : "";
  const int platformId = KitActiveBackend().OpenSubWindow(Cp932ToUtf8(t), x, y, w, h, shown);
  if (platformId <= 0) return -1;
  Windows& all = All();
  const int n = ++all.next;
  Window& win = all.open[n];
  win.number = n;
  win.platformId = platformId;
  win.title = t;
  win.x = x;
  win.y = y;
  win.w = w;
  win.h = h;
  win.bg = Rgb(bg);
  win.shown = shown;
  win.procs = std::move(procs);
  // Gives early drawing a layer to land on. The paint callback is not run here: needPaint starts
  // true, and the first Paint wipes whatever was drawn before it.
  SizeImage(win.layer, w, h, win.bg);
  win.picture = win.layer;
  return n;
}

int KitDestroyWindow(int win) {
  Window* w = Find(win);
  if (!w) return -1;
  // Set before the callback so that destroying the window again from inside it returns -1 instead
  // of recursing.
  w->destroying = true;
  if (w->procs.onDestroy) {
    auto fn = w->procs.onDestroy;
    fn();
  }
  // Goes to the map directly, since Find hides a window that is being destroyed.
  auto it = All().open.find(win);
  if (it == All().open.end()) return 0;
  KitActiveBackend().CloseSubWindow(it->second.platformId);
  All().open.erase(it);
  Windows& all = All();
  // The window gets no onActivate for this; onDestroy is its last callback.
  if (all.active == win) all.active = 0;
  if (all.textInput == win) {
    all.textInput = 0;
    KitActiveBackend().SubWindowTextInput(0, 0, 0, 0, 0);
  }
  return 0;
}

bool KitWindowExists(int win) { return Find(win) != nullptr; }

int KitSetWindowTitle(int win, const char* title) {
  Window* w = Find(win);
  if (!w || !title) return -1;
  w->title = title;
  KitActiveBackend().SetSubWindowTitle(w->platformId, Cp932ToUtf8(w->title));
  return 0;
}

int KitShowWindow(int win, bool shown) {
  Window* w = Find(win);
  if (!w) return -1;
  w->shown = shown;
  KitActiveBackend().ShowSubWindow(w->platformId, shown);
  if (shown) w->needCompose = true;
  return 0;
}

int KitMoveWindow(int win, int x, int y, int w, int h) {
  Window* k = Find(win);
  if (!k || w <= 0 || h <= 0 || w > 4096 || h > 4096) return -1;
  k->x = x;
  k->y = y;
  // A change of size needs the paint callback again, as the layer still has the old size; a mere
  // move keeps the picture.
  if (w != k->w || h != k->h) {
    k->w = w;
    k->h = h;
    k->needPaint = true;
  }
  KitActiveBackend().MoveSubWindow(k->platformId, x, y, w, h);
  return 0;
}

int KitKeepBesideMain(const std::vector<KitRoom>& rooms) {
  // Collected apart so that one unknown window returns -1 and leaves the earlier list in force. An
  // empty list ends the placing.
  std::vector<KitRoom> kept;
  for (const KitRoom& r : rooms) {
    const Window* w = Find(r.window);
    if (!w) return -1;
    // The room holds the window as it is now, whatever it was given.
    kept.push_back({r.window, std::max(r.w, w->w), std::max(r.h, w->h)});
  }
  All().besideMain = std::move(kept);
  KitPlaceWindowsBesideMain();
  return 0;
}

// Gives the values last set through the kit without asking the back end. Null pointers are
// skipped.
int KitGetWindowRect(int win, int* x, int* y, int* w, int* h) {
  const Window* k = Find(win);
  if (!k) return -1;
  if (x) *x = k->x;
  if (y) *y = k->y;
  if (w) *w = k->w;
  if (h) *h = k->h;
  return 0;
}

int KitActiveWindow() { return Find(All().active) ? All().active : 0; }

int KitActivateWindow(int win) {
  // 0 stands for the game window: the active secondary window is told it lost activation, and none
  // takes its place.
  if (win == 0) {
    KitActiveBackend().RaiseSubWindow(0);
    const int before = All().active;
    All().active = 0;
    if (Window* old = Find(before)) {
      old->needCompose = true;
      if (old->procs.onActivate) {
        auto fn = old->procs.onActivate;
        fn(false, false);
      }
    }
    return 0;
  }
  Window* w = Find(win);
  if (!w) return -1;
  KitActiveBackend().RaiseSubWindow(w->platformId);
  // Takes effect immediately. A focus event that the back end reports for it afterwards finds the
  // window active and does not repeat the callback.
  Activate(win, false);
  return 0;
}

// Only sets the flag, so several calls before the next pump cost one paint.
int KitInvalidateWindow(int win) {
  Window* w = Find(win);
  if (!w) return -1;
  w->needPaint = true;
  return 0;
}

int KitSetWindowFont(int win, int font) {
  Window* w = Find(win);
  if (!w) return -1;
  w->font = font;
  // Line breaks depend on character widths, so the logs must be wrapped anew.
  for (Control& c : w->controls) c.wrapDirty = true;
  w->needCompose = true;
  return 0;
}

namespace {

// The window and one of its controls; the control is nullptr when either is
// unknown.
Control* FindControlOf(int win, int control, Window** w) {
  *w = Find(win);
  return *w ? FindControl(**w, control) : nullptr;
}

// Ids must be unique within the window because lookups take the first match. Adding may move the
// list in memory, so Control pointers obtained earlier must not be used afterwards.
int AddControl(int win, Control c) {
  Window* w = Find(win);
  if (!w || c.id == 0 || FindControl(*w, c.id)) return -1;
  w->controls.push_back(std::move(c));
  w->needCompose = true;
  return 0;
}

}  // namespace

int KitAddLabel(int win, int control, int x, int y, const char* text, int color, int bg) {
  Control c;
  c.kind = Control::kLabel;
  c.id = control;
  c.x = x;
  c.y = y;
  c.text = text ? text : "";
  c.color = color;
  c.bg = bg;
  return AddControl(win, std::move(c));
}

int KitAddTextField(int win, int control, int x, int y, int w, int h, const char* text, int maxBytes) {
  Control c;
  c.kind = Control::kField;
  c.id = control;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.maxBytes = std::max(0, maxBytes);
  c.text = text ? text : "";
  // The starting text obeys the same byte limit as typed text, and the caret is then put behind
  // it.
  c.text.resize(SjisFitLength(c.text.c_str(), static_cast<size_t>(c.maxBytes)));
  c.caret = c.text.size();
  return AddControl(win, std::move(c));
}

int KitAddButton(int win, int control, int x, int y, int w, int h, const char* text) {
  Control c;
  c.kind = Control::kButton;
  c.id = control;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.text = text ? text : "";
  return AddControl(win, std::move(c));
}

int KitAddLog(int win, int control, int x, int y, int w, int h) {
  Control c;
  c.kind = Control::kLog;
  c.id = control;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  return AddControl(win, std::move(c));
}

// Null clears the text. A field keeps its caret as far as the new text allows and loses a running
// composition; a log keeps its top line, which drawing limits to the new length.
int KitSetControlText(int win, int control, const char* text) {
  Window* w = nullptr;
  Control* c = FindControlOf(win, control, &w);
  if (!c) return -1;
  c->text = text ? text : "";
  if (c->kind == Control::kField) {
    c->text.resize(SjisFitLength(c->text.c_str(), static_cast<size_t>(c->maxBytes)));
    c->caret = std::min(c->caret, c->text.size());
    c->composition.clear();
  }
  c->wrapDirty = true;
  w->needCompose = true;
  return 0;
}

int KitGetControlText(int win, int control, char* buf, int cap) {
  Window* w = nullptr;
  Control* c = FindControlOf(win, control, &w);
  if (!c || !buf || cap <= 0) return -1;
  SjisCopy(buf, static_cast<size_t>(cap), c->text.c_str());
  // The length of what was stored in buf, which is less than the full text when cap is too small.
  return static_cast<int>(std::strlen(buf));
}

int KitShowControl(int win, int control, bool shown) {
  Window* w = nullptr;
  Control* c = FindControlOf(win, control, &w);
  if (!c) return -1;
  c->shown = shown;
  w->needCompose = true;
  return 0;
}

// A hidden field is accepted too, but it gets no keys or text input until it is shown.
int KitFocusControl(int win, int control) {
  Window* w = nullptr;
  Control* c = FindControlOf(win, control, &w);
  if (!c || c->kind != Control::kField) return -1;
  w->focus = control;
  w->needCompose = true;
  return 0;
}

int KitLogScrollToEnd(int win, int control) {
  Window* w = nullptr;
  Control* c = FindControlOf(win, control, &w);
  if (!c || c->kind != Control::kLog) return -1;
  // New text is wrapped only when needed, so the end has to be worked out from fresh lines here.
  // Call it after KitSetControlText to follow a growing log.
  Wrap(*c, FontOf(*w));
  c->top = LogMaxTop(*c);
  w->needCompose = true;
  return 0;
}

int KitWindowBlt(int win, int image, int sx, int sy, int w, int h, int dx, int dy) {
  Window* k = Find(win);
  const KitImage* src = KitGetImage(image);
  if (!k || !src) return -1;
  // Draws into the layer, under the controls. The next Paint refills the layer, so lasting content
  // belongs in the paint callback.
  KitCopyRect(k->layer, dx, dy, *src, sx, sy, w, h, false, false);
  k->needCompose = true;
  return 0;
}

int KitWindowText(int win, int x, int y, const char* text, int font, int fg, int bg) {
  Window* k = Find(win);
  if (!k || !text) return -1;
  const int tw = TextWidth(text, font);
  // Clears the text's own area first, so a shorter text leaves the tail of a longer one standing.
  Box(k->layer, x, y, tw, 12, Rgb(bg));
  if (KitDrawStringToImage(k->layer, x, y, text, font, static_cast<int>(Rgb(fg)), 0) != 0) return -1;
  k->needCompose = true;
  return 0;
}

// ---- Headless test hooks --------------------------------------------------------

KitWindowInfo KitHeadlessWindowInfo(int win) {
  KitWindowInfo info;
  const Window* w = Find(win);
  if (!w) return info;
  info.exists = true;
  info.title = w->title;
  info.x = w->x;
  info.y = w->y;
  info.w = w->w;
  info.h = w->h;
  info.shown = w->shown;
  return info;
}

// Brings the picture up to date without a pump, though queued events stay unhandled. The reference
// points into the window and ends with it; an unknown window gives an empty buffer and size 0 x 0.
const KitPixels& KitWindowPixels(int win, int* w, int* h) {
  static const KitPixels kNone;
  Window* k = Find(win);
  if (!k) {
    if (w) *w = 0;
    if (h) *h = 0;
    return kNone;
  }
  if (k->needPaint) Paint(win);
  // Paint ran the callback, which may have destroyed the window.
  k = Find(win);
  if (!k) return kNone;
  if (k->needCompose) Compose(*k);
  if (w) *w = k->w;
  if (h) *h = k->h;
  return k->picture.px;
}

bool KitSaveWindowPng(int win, const std::string& path) {
  int w = 0, h = 0;
  const KitPixels& px = KitWindowPixels(win, &w, &h);
  if (px.empty()) return false;
  return KitWritePng(path.c_str(), px.data(), w, h);
}

namespace {
// The hooks below use the same queue as the back ends, so their effect shows after the next
// KitNetPump.
void Post(KitWindowEvent::Type type, int win, auto&& fill) {
  KitWindowEvent e;
  e.type = type;
  e.window = win;
  fill(e);
  KitPostWindowEvent(e);
}
}  // namespace

void KitHeadlessWindowKey(int win, int key) { Post(KitWindowEvent::kKey, win, [&](KitWindowEvent& e) { e.key = key; }); }
void KitHeadlessWindowType(int win, const std::string& utf8) {
  Post(KitWindowEvent::kText, win, [&](KitWindowEvent& e) { e.utf8 = utf8; });
}
void KitHeadlessWindowCompose(int win, const std::string& utf8) {
  Post(KitWindowEvent::kEditing, win, [&](KitWindowEvent& e) { e.utf8 = utf8; });
}
// Press and release fall on the same point, so a click on a button triggers its command within one
// pump.
void KitHeadlessWindowClick(int win, int x, int y) {
  for (const KitWindowEvent::Type type : {KitWindowEvent::kMouseDown, KitWindowEvent::kMouseUp}) {
    Post(type, win, [&](KitWindowEvent& e) {
      e.x = x;
      e.y = y;
    });
  }
}
void KitHeadlessWindowWheel(int win, int lines) {
  Post(KitWindowEvent::kWheel, win, [&](KitWindowEvent& e) { e.wheel = lines; });
}
void KitHeadlessWindowFocus(int win, bool byClick) {
  if (win == 0) {
    const int before = All().active;
    // Leaving for the game window is a blur of the active window; with none active nothing is
    // posted.
    if (before != 0) Post(KitWindowEvent::kBlur, before, [](KitWindowEvent&) {});
    return;
  }
  Post(KitWindowEvent::kFocus, win, [&](KitWindowEvent& e) { e.byClick = byClick; });
}
void KitHeadlessWindowClose(int win) { Post(KitWindowEvent::kClose, win, [](KitWindowEvent&) {}); }
int KitHeadlessTextInputWindow() { return All().textInput; }
