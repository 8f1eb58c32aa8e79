// The naming screen: the player's own name for an unidentified item kind, or
// the title of one sheet of paper (kind 800), typed on the kana keyboard or
// picked from the recent names; and the title book those titles live in.
//
// The keyboard's state and the typed text are in items/items_state.h; the
// scene draws the screen while gMenuState.kanaKeyboardOpen is 1 (menus/prompts.h).
// RunItemNamingScreen is declared in items/chosen_items.h.
#pragma once

#include <cstdint>

// The bytes of a packed name: the typed text as one plain Shift-JIS string
// (at most 20 bytes), zero-padded.
constexpr int kPackedNameBytes = 60;

// The character of `cell` (10..89) in character set `set` (0..2): two bytes
// in sets 0 and 1, one byte (the second 0) in set 2; both 0 outside the grid.
struct KeyboardChar {
  char first;
  char second;
};
KeyboardChar KeyboardCharAt(int set, int cell);
// The cell the cursor moves to from `cursor` with logical button `button`
// (left, up, right or down); any other button leaves it.
int MoveKeyboardCursor(int cursor, int button);

// Writes the character under the cursor into entry gItemState.kanaInputPos; the caller
// keeps the widths, the length and the position.
void AppendKeyboardChar();
// Applies the mark of cell gItemState.keyboardCursor (58 voiced, 59 semi-voiced) of
// set gItemState.keyboardCharSet (0 or 1) to the last typed character; sets
// gItemState.kanaMarkApplied.
void ApplyKanaMarkToLastChar();
// The typed text packed into `out`.
void PackTypedName(char (&out)[kPackedNameBytes]);
// Stores the typed text as the player's name for kind `kind` and pushes it
// onto the recent names. Kinds without a name row (anything but 100..599 and
// 800..855) store nothing.
void StoreItemKindName(int32_t kind);
// Stores the typed text as the title of the paper in bag slot gItemState.memoItemSlot
// and rewrites the slot's title book file.
void AppendTitleToTitleBook();
