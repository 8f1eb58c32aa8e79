// The chat's wire format: the messages the client sends (fixed blocks of
// Shift-JIS text, each followed by the 2-byte block "\n" and a zero byte),
// the pieces of the lines it receives, and the checks on what peers send.
// Peers and relays rely on these bytes: change nothing here lightly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "items/items_state.h"

// Block sizes of the messages (the text, a zero byte, zeros up to the size).
constexpr int kChatBlockBytes = 140;
constexpr int kGiftBlockBytes = 256;
constexpr int kLogBlockBytes = 50;
constexpr int kShownSlotBlockBytes = 10;
// Texts sent with their own length (no zero byte): their largest sizes.
constexpr int kJoinTextBytes = 40;
constexpr int kStatusTextBytes = 512;
// The status record's numbers and its map of 9 by 9 cells.
constexpr int kStatusNumbers = 27;
constexpr int kStatusMapCells = 81;
// A gift's numbers: the item record's thirty fields.
constexpr int kGiftNumbers = 30;
// The chat line typed: at most this many bytes are sent.
constexpr int kChatInputBytes = 98;

// A text of our own wording for the wire, checked to fit its place when the
// program is built (Max bytes, the zero byte not counted).
template <size_t Max>
class WireText {
 public:
  template <size_t N>
  consteval WireText(const char (&text)[N]) : text_(text) {
    static_assert(N - 1 <= Max, "the text does not fit its place on the wire");
  }
  const char* c_str() const { return text_; }

 private:
  const char* text_;
};

// Counts the characters of a zero-ended Shift-JIS text as the chat's cut
// does: a lead byte (0x81-0x9F, 0xE0-0xFC) with its trail byte (0x40-0x7E,
// 0x80-0xFC) counts one; a lead byte followed by anything else ends the
// count; a single byte above 0x80 that is no lead byte counts one; bytes
// 0x01-0x80 count nothing.
int CountSjisChars(const char* text);
// The cut of a typed chat line, in place: at most 98 bytes (99 when the
// 99th byte is a half-width character the count keeps), never ending inside
// a double-byte character. Returns the length kept.
size_t CutChatInput(char* text);
// CR, LF and other control bytes of a chat text become spaces (a typed line
// never carries a protocol line of its own).
void ScrubChatText(char* text);
// Whether a nickname may be sent: not empty, no ',' (the peers split records
// at commas) and no control bytes.
bool NicknameAllowed(const char* nick);

// Whether the zero-ended Shift-JIS text holds phrase starting on one of its
// character boundaries (never across the halves of a double-byte character).
bool SjisContains(const char* text, const char* phrase);

// The full-width digit "０".."９" of d (0..9); nullptr for any other d.
const char* FullWidthDigit(int d);
// The value 0..9 of the full-width digit at text (2 bytes), or -1.
int FullWidthDigitValue(const char* text);

// The short name of a place for the status panes and the start line, into
// gChatState.dungeonShortName: 0 the hub, 1..6 the dungeons, anything else "？？？ ".
const char* GetDungeonShortName(int area);
// The sentence the "行橙" line carries for entering dungeon `area` (1..7;
// other areas get dungeon 7's).
const char* DungeonEnteredSentence(int area);

// Writes prefix and ",%d" for each of the n numbers into out (cap bytes,
// zero-ended). False, with out emptied, when it would not fit.
bool FormatNumberList(char* out, size_t cap, const char* prefix, const int32_t* numbers, int n);

// The thirty numbers of a gift line's text after its prefix: exactly 30
// fields, each a comma and a decimal number in the 32-bit range, and nothing
// after them. False when the text is anything else.
bool ParseGiftNumbers(const char* text, int32_t out[kGiftNumbers]);
// Whether a received gift may be laid down: kind 0 or a kind of the
// catalogue; count, plus, star, curse and abilities within the game's
// ranges; a container (800..887) with 0..10 free places and nothing inside.
bool GiftAcceptable(const ItemRecord& gift);

// Splits a status record's text (after its prefix) into gChatState.statusFields: 29
// comma-ended fields (the name, the server's field, the 27 numbers, each
// number a decimal in the 32-bit range) and the map, the rest of the text,
// of which at most 81 characters are kept. False when the text has fewer
// fields or a number is not one (gChatState.statusFields then undefined).
bool SplitStatusFields(const char* text);
