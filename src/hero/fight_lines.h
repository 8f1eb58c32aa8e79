// Small helpers of the fight routines (the hero's blows, damage to monsters
// and the monsters' attacks): presented frames, the message window's lines
// and the shared monster tests.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"

namespace fight {

// The six lines emptied and the window on lines 0 and 1 again.
inline void ClearWindow() {
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageScroll = 0;
}

// Writes a formatted line (cut to the line's width on a character boundary).
inline void LineF(int line, const char* format, ...) __attribute__((format(printf, 2, 3)));
inline void LineF(int line, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  SetMessageLine(line, text);
}

// The window shown, young, in colour kind `color`.
inline void Show(int color) {
  gFrameState.messageColorKind = color;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

// A replace-style report of one or two lines, committed.
inline void Replace(int color, const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(color, line0, line1);
}

// Lines 3 and 4 move up to 0 and 1, the new pair goes to 3 and 4, the window
// scrolls in over six frames; committed unless `commit` is false.
inline void Shift(int color, const char* line3, const char* line4, bool commit = true) {
  if (commit) {
    PostMessageAppend(color, line3, line4);
    return;
  }
  std::memcpy(gFrameState.messageLines[0], gFrameState.messageLines[3], kMessageLineBytes);
  std::memcpy(gFrameState.messageLines[1], gFrameState.messageLines[4], kMessageLineBytes);
  SetMessageLine(3, line3);
  SetMessageLine(4, line4);
  gFrameState.messageColorKind = color;
  Show(color);  // young before the scroll, as PostMessageAppend
  AnimateMessageScroll();
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

// A slot inside the table (its record may be empty).
inline bool IsSlotIndex(int slot) { return slot >= 1 && slot < kMaxMonsters; }
// Companions and neutral characters of the hero's side.
inline bool IsAlly(const MonsterRecord& m) { return (m.flags & kCompanionFlags) != 0; }

}  // namespace fight
