/*
 * Prepares the Shift-JIS texts the chat sends and takes apart those it receives. Outgoing text is
 * cut, scrubbed or formatted in the caller's buffer; incoming records are split at commas and
 * their numbers parsed as 32-bit decimals. ParseGiftNumbers checks only the form of a gift's
 * numbers, so GiftAcceptable must still judge their values before the item is used.
 * GetDungeonShortName and SplitStatusFields write their results into gChatState, where the next
 * call overwrites them.
 */
#include "netchat/chat_wire.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogues/item_kinds.h"
#include "kit/cp932.h"
#include "run/netchat_state.h"

namespace {

// The gap 0xA0-0xDF between the two lead ranges holds single bytes, among them the half-width
// katakana.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

constexpr const char* kFullWidthDigits[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

// The short names as the panes show them (the blank after some is theirs).
constexpr WireText<kDungeonShortNameBytes - 1> kShortNames[8] = {
    "地上", "ホテル外 ", "大迷宮 ", "試練　", "一巡後 ", "監獄 ", "幽霊屋敷 ", "？？？ "};

// What the other players read when the hero enters a dungeon: the "行橙"
// line's text, at most 45 bytes (the 50-byte block holds the prefix too).
constexpr WireText<kLogBlockBytes - 5> kEnteredSentences[8] = {
    "ｶﾞﾙﾈｵは未知の場所へ踏み込んだ！",        // any other place
    "ｶﾞﾙﾈｵはホテルの外へ出かけた！",
    "ｶﾞﾙﾈｵはガルネオの大迷宮に潜った！",
    "ｶﾞﾙﾈｵはガルネオの試練に挑んだ！",
    "ｶﾞﾙﾈｵは一巡後の世界に入った！",
    "ｶﾞﾙﾈｵは監獄に忍び込んだ！",
    "ｶﾞﾙﾈｵは幽霊の屋敷の扉を開けた！",
    "ｶﾞﾙﾈｵは幹部の試練に挑んだ！",
};

// A decimal number of the 32-bit range, the whole of [from, to).
bool ParseInt32(const char* from, const char* to, int32_t* out) {
  const char* p = from;
  if (p < to && *p == '-') ++p;
  // Ten digits are enough for 2147483648. The limit also keeps sign, digits and zero byte within
  // buf (12 of 16 bytes) and the value far inside long long.
  if (p == to || to - p > 10) return false;
  for (const char* q = p; q < to; ++q) {
    if (*q < '0' || *q > '9') return false;
  }
  char buf[16];
  const size_t n = static_cast<size_t>(to - from);
  std::memcpy(buf, from, n);
  buf[n] = '\0';
  errno = 0;
  const long long v = std::strtoll(buf, nullptr, 10);
  if (errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The range test must come first: it keeps a peer's number from reaching ItemKindAt as an index
// outside the catalogue. Kinds with an empty name are refused too.
bool IsCatalogueKind(int32_t kind) { return InRange(kind, 1, kItemKindCount - 1) && ItemKindAt(kind).name[0] != '\0'; }

// An ability stored in a DISC names a DISC kind.
bool IsAbilityKind(int32_t kind) { return kind == 0 || (InRange(kind, 100, 399) && IsCatalogueKind(kind)); }

}  // namespace

int CountSjisChars(const char* text) {
  int count = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0;) {
    if (IsLeadByte(*p)) {
      // Stopping here also covers a lead byte just before the zero byte, which p += 2 would
      // otherwise step over.
      if (!IsTrailByte(p[1])) break;
      ++count;
      p += 2;
    } else {
      if (*p > 0x80) ++count;
      ++p;
    }
  }
  return count;
}

bool SjisContains(const char* text, const char* phrase) {
  const size_t n = std::strlen(text);
  const size_t m = std::strlen(phrase);
  // Written as a sum because n - m would wrap around when the phrase is longer than the text.
  for (size_t at = 0; at + m <= n; at += SjisCharLength(text + at, n - at)) {
    if (std::memcmp(text + at, phrase, m) == 0) return true;
  }
  return false;
}

// For example, 120 ASCII bytes are first cut to 99, then to 98 because the last byte counts
// nothing. If bytes 97 and 98 are a double-byte character with trail byte 0x41, the cut to 98
// leaves its lead byte last, and the fit shortens the text to 97.
size_t CutChatInput(char* text) {
  size_t n = std::strlen(text);
  if (n > kChatInputBytes + 1) n = kChatInputBytes + 1;
  text[n] = '\0';
  // The byte at offset 98 stays only when the count sees a character there.
  if (n == kChatInputBytes + 1 && CountSjisChars(text + kChatInputBytes) == 0) n = kChatInputBytes;
  text[n] = '\0';
  // Nor may the cut leave the lead byte of a split character behind.
  n = SjisFitLength(text, n);
  text[n] = '\0';
  return n;
}

void ScrubChatText(char* text) {
  for (size_t i = 0; text[i] != '\0';) {
    const size_t n = SjisCharLength(text + i, std::strlen(text + i));
    if (n == 1 && static_cast<unsigned char>(text[i]) < 0x20) text[i] = ' ';
    i += n;
  }
}

bool NicknameAllowed(const char* nick) {
  if (nick == nullptr || nick[0] == '\0') return false;
  for (size_t i = 0; nick[i] != '\0';) {
    const size_t n = SjisCharLength(nick + i, std::strlen(nick + i));
    const unsigned char b = static_cast<unsigned char>(nick[i]);
    if (n == 1 && (b < 0x20 || b == 0x7F || b == ',')) return false;
    i += n;
  }
  return true;
}

const char* FullWidthDigit(int d) { return d >= 0 && d <= 9 ? kFullWidthDigits[d] : nullptr; }

int FullWidthDigitValue(const char* text) {
  for (int d = 0; d <= 9; ++d) {
    // The second byte is read only after the first has matched, so an empty text is not read past
    // its end.
    if (text[0] == kFullWidthDigits[d][0] && text[1] == kFullWidthDigits[d][1]) return d;
  }
  return -1;
}

const char* GetDungeonShortName(int area) {
  const int row = area >= 0 && area <= 6 ? area : 7;
  SjisCopy(gChatState.dungeonShortName, kShortNames[row].c_str());
  return gChatState.dungeonShortName;
}

const char* DungeonEnteredSentence(int area) {
  return kEnteredSentences[area >= 1 && area <= 7 ? area : 0].c_str();
}

bool FormatNumberList(char* out, size_t cap, const char* prefix, const int32_t* numbers, int n) {
  if (cap == 0) return false;
  int used = std::snprintf(out, cap, "%s", prefix);
  for (int i = 0; i < n && used >= 0 && static_cast<size_t>(used) < cap; ++i) {
    used += std::snprintf(out + used, cap - static_cast<size_t>(used), ",%d", numbers[i]);
  }
  // snprintf returns the length it wanted to write, so used reaches cap when something was cut.
  // With cap 8 and a 4-byte prefix, ",12" gives 7 and fits; ",123" gives 8, leaving no room for
  // the zero byte.
  if (used < 0 || static_cast<size_t>(used) >= cap) {
    out[0] = '\0';
    return false;
  }
  return true;
}

bool ParseGiftNumbers(const char* text, int32_t out[kGiftNumbers]) {
  const char* p = text;
  for (int i = 0; i < kGiftNumbers; ++i) {
    if (*p != ',') return false;
    const char* from = ++p;
    while (*p != '\0' && *p != ',') ++p;
    // An empty field, as in ",5,,7", fails here. The numbers parsed before a failure stay in out.
    if (!ParseInt32(from, p, &out[i])) return false;
  }
  return *p == '\0';
}

bool GiftAcceptable(const ItemRecord& g) {
  if (g.kind != 0 && !IsCatalogueKind(g.kind)) return false;
  if (!InRange(g.count, 0, 99) || !InRange(g.plus, -99, 99) || !InRange(g.star, 0, 3) || !InRange(g.curse, 0, 2))
    return false;
  // Both counts share ten places: 6 abilities with 5 free pass their own ranges but are refused at
  // 11.
  if (!InRange(g.abilityCount, 0, 10) || !InRange(g.freeCapacity, 0, 10) || g.abilityCount + g.freeCapacity > 10)
    return false;
  // Every entry is checked, including those beyond abilityCount; 0 passes as an empty one.
  for (int32_t ability : g.abilities) {
    if (!IsAbilityKind(ability)) return false;
  }
  if (g.unpaid != 0 || g.containerFill != 0) return false;
  // Containers are 800..887; the catalogue has none above.
  if (InRange(g.kind, 800, 899) && (g.kind > 887 || !InRange(g.containerFree, 0, 10))) return false;
  return true;
}

bool SplitStatusFields(const char* text) {
  const char* p = text;
  for (int f = 0; f < kStatusFields - 1; ++f) {
    const char* from = p;
    while (*p != '\0' && *p != ',') ++p;
    if (*p != ',') return false;
    const size_t n = static_cast<size_t>(p - from);
    // Fields 0 and 1 are texts; from field 2 on each must be a number, though it is stored as
    // text.
    if (f >= 2) {
      int32_t v = 0;
      if (!ParseInt32(from, p, &v)) return false;
    }
    char field[kNetLineBytes];
    std::memcpy(field, from, n < sizeof field ? n : sizeof field - 1);
    field[n < sizeof field ? n : sizeof field - 1] = '\0';
    SjisCopy(gChatState.statusFields[f], field);
    ++p;
  }
  // The map: the rest, at most 81 characters; missing cells count as wall.
  char map[kStatusMapCells + 1];
  // Commas no longer separate anything here: whatever follows the last field belongs to the map. A
  // rest of 79 characters gets two '0' cells added.
  SjisCopy(map, p);
  size_t n = std::strlen(map);
  while (n < kStatusMapCells) map[n++] = '0';
  map[kStatusMapCells] = '\0';
  SjisCopy(gChatState.statusFields[kStatusFields - 1], map);
  return true;
}
