#include "items/item_names.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "archive/data_failure.h"
#include "archive/file_read.h"
#include "catalogues/item_kinds.h"
#include "floors/floors_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"

namespace {

// The two DISC names too long for the name window are shortened by one word
// of their catalogue name.
struct Shortening {
  int kind;
  const char* word;
  const char* replacement;
};
constexpr Shortening kShortenings[] = {{131, "シールド", "S"}, {136, "トゥルース", "BB"}};

// Which appearance words the DISC kinds take: kinds first..last take the
// words at positions from..from + (last - first) of the shuffled list.
struct WordDeal {
  int firstKind;
  int lastKind;
  int firstPosition;
};
constexpr WordDeal kWordDeals[] = {
    {100, 139, 0}, {200, 209, 40}, {300, 321, 50}, {393, 399, 72}, {560, 599, 79},
};
// Only the first 120 positions are shuffled; positions 0..118 are dealt.
constexpr int kShuffledPositions = 120;
constexpr int kWordExchanges = 500;
constexpr int kLongNameExchanges = 30;
constexpr bool WordDealsFitTheShuffledPositions() {
  int next = 0;
  for (const WordDeal& d : kWordDeals) {
    if (d.firstPosition != next) return false;
    next += d.lastKind - d.firstKind + 1;
  }
  return next == kShuffledPositions - 1;
}
static_assert(WordDealsFitTheShuffledPositions());

// Which long name (1-based, in shuffled order) each container kind takes.
constexpr int kLongNameDeals[][2] = {
    {800, 1},  {804, 2},  {805, 3},  {806, 4},  {807, 5},  {808, 6},  {809, 7},  {810, 16},
    {816, 8},  {817, 9},  {850, 10}, {851, 11}, {852, 12}, {853, 13}, {854, 14}, {855, 15},
};

// The file is read whole, up to this many bytes (149 short lines take a few
// kilobytes).
constexpr long long kMaxAppearanceFileBytes = 64 * 1024;

// The rows of the per-kind name tables.
constexpr int kFirstNamedDiscKind = 100;
constexpr int kLastNamedDiscKind = 599;
constexpr int kFirstNamedContainerKind = 800;
constexpr int kLastNamedContainerKind = 855;

// The text of a fixed-width field: up to its first zero byte, never past it.
std::string_view Field(const char* field, size_t width) { return {field, strnlen(field, width)}; }

std::string_view CatalogueName(int kind) { return ItemCatalogueName(kind); }

// "%s" of a string_view: the bytes and their length.
#define SV(v) static_cast<int>((v).size()), (v).data()

// The name of a DISC kind the hero does not know: the player's name, else the
// appearance word with its suffix.
std::string UnknownDiscName(int kind, const char* suffix) {
  if (KindNamed(kind)) return std::string(PlayerNameOfKind(kind));
  return FormatItemText("%.*s%s", SV(AppearanceWordOfKind(kind)), suffix);
}

// The name of a container kind: the catalogue name when known, else the
// player's, else the appearance name. Kinds without a row in the name tables
// are always shown by their catalogue name.
std::string ContainerName(int kind) {
  if (KindKnown(kind) || !HasContainerKindNameRow(kind)) return std::string(CatalogueName(kind));
  if (KindNamed(kind)) return std::string(PlayerNameOfContainerKind(kind));
  return std::string(AppearanceNameOfContainerKind(kind));
}

// The short form names an item in the put and exchange messages: no plus,
// counts or free places.
enum class NameForm { kDisplay, kShort };

std::string NameText(const ItemNameFields& item, NameForm form) {
  const int k = item.kind;
  const bool display = form == NameForm::kDisplay;
  if (!IsItemKindIndex(k) || k == 0) return "error";
  if (IsEquipDiscKind(k)) {
    if (display && item.identified == 1) return IdentifiedDiscName(k, item.plus, item.abilityCount, item.star);
    if (KindKnown(k)) return FormatItemText("%s%.*s", !display && item.star > 0 ? "☆" : "", SV(CatalogueName(k)));
    return UnknownDiscName(k, "の装備DISC");
  }
  if (IsUsableDiscKind(k)) {
    // Only the dealt kinds 560..599 have appearance words for the messages.
    if (display ? gItemState.kindKnown[k] == 1 : (KindKnown(k) || k < 560)) return std::string(CatalogueName(k));
    return UnknownDiscName(k, "のDISC");
  }
  if (IsContainerKind(k)) {
    if (!display) return ContainerName(k);
    return FormatItemText("%s(%d)", ContainerName(k).c_str(), item.freePlaces);
  }
  if (!display) return std::string(CatalogueName(k));
  if (k == kGoldKind) return FormatItemText("%d G", item.star);
  if (IsCountedKind(k)) return FormatItemText("%.*s(%d)", SV(CatalogueName(k)), item.count);
  if ((k >= 600 && k <= 799) || k >= 888) return std::string(CatalogueName(k));
  return "error";
}

#undef SV

// The lines of the file: each ends at CR LF (a lone LF is taken as an end
// too); a line is cut to `width` - 1 bytes on a character boundary.
void ReadAppearanceLines(const std::vector<char>& bytes, char (*words)[kAppearanceWordBytes],
                         char (*longNames)[kAppearanceLongNameBytes]) {
  size_t at = 0;
  for (int line = 0; line < kAppearanceWords + kAppearanceLongNames && at < bytes.size(); ++line) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    std::string text(bytes.data() + at, end - at);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    text.resize(std::strlen(text.c_str()));  // a zero byte ends the line's text
    if (line < kAppearanceWords) {
      SjisCopy(words[line], kAppearanceWordBytes, text.c_str());
    } else {
      SjisCopy(longNames[line - kAppearanceWords], kAppearanceLongNameBytes, text.c_str());
    }
    at = end + 1;
  }
}

// Reads the appearance names file whole; false when it cannot be opened.
bool ReadAppearanceNamesFile(std::vector<char>* bytes) {
  const int handle = FileRead_open(kAppearanceNamesFile, 0);
  if (handle <= 0) return false;
  bytes->clear();
  char chunk[4096];
  while (static_cast<long long>(bytes->size()) < kMaxAppearanceFileBytes) {
    const long long got = FileRead_read(chunk, sizeof chunk, handle);
    if (got <= 0) break;
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
  FileRead_close(handle);
  return true;
}

}  // namespace

bool HasKindNameRow(int kind) { return kind >= kFirstNamedDiscKind && kind <= kLastNamedDiscKind; }
bool HasContainerKindNameRow(int kind) { return kind >= kFirstNamedContainerKind && kind <= kLastNamedContainerKind; }

std::string KindRevealLine(int kind) {
  const std::string_view name = KindNamed(kind) ? PlayerNameOfKind(kind) : AppearanceWordOfKind(kind);
  return FormatItemText(KindNamed(kind) ? "なんと%.*sは" : "なんと%.*sのDISCは", static_cast<int>(name.size()),
                        name.data());
}

std::string_view PlayerNameOfKind(int kind) {
  return HasKindNameRow(kind) ? Field(gItemState.kindPlayerNames[kind - 100], kNameBytes) : std::string_view{};
}
std::string_view AppearanceWordOfKind(int kind) {
  return HasKindNameRow(kind) ? Field(gItemState.unidentifiedNames[kind - 100], kAppearanceWordBytes) : std::string_view{};
}
std::string_view PlayerNameOfContainerKind(int kind) {
  return HasContainerKindNameRow(kind) ? Field(gItemState.containerPlayerNames[kind - 800], kNameBytes) : std::string_view{};
}
std::string_view AppearanceNameOfContainerKind(int kind) {
  return HasContainerKindNameRow(kind) ? Field(gItemState.unidentifiedContainerNames[kind - 800], kAppearanceLongNameBytes)
                                   : std::string_view{};
}

std::string IdentifiedDiscName(int kind, int plus, int abilityCount, int star) {
  const std::string_view name = ItemCatalogueName(kind);
  const int p = plus;
  const int n = abilityCount;
  // A plus below zero (a weakened DISC) shows its minus sign in the place of
  // the "+".
  std::string text;
  if (p == 0 && n <= 1) text = std::string(name);
  if (p == 0 && n > 1) text = FormatItemText("%.*s ★%d", static_cast<int>(name.size()), name.data(), n);
  if (p != 0 && n <= 1) text = FormatItemText("%.*s%+d", static_cast<int>(name.size()), name.data(), p);
  if (p != 0 && n > 1) text = FormatItemText("%.*s%+d ★%d", static_cast<int>(name.size()), name.data(), p, n);
  if (star > 0) text = "☆" + text;
  return text;
}

std::string FormatItemText(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string_view ItemCatalogueName(int kind) {
  const ItemKindRecord& row = ItemKindAt(kind);
  return Field(row.name, sizeof row.name);
}

void BuildItemDisplayName(char (&out)[kItemNameBytes], const ItemNameFields& item) {
  SjisCopy(out, NameText(item, NameForm::kDisplay).c_str());
  if (!IsEquipDiscKind(item.kind) || item.identified != 1) return;
  for (const Shortening& s : kShortenings)
    if (s.kind == item.kind) ReplaceInName(out, s.word, s.replacement);
}

void BuildItemShortName(char (&out)[kItemNameBytes], int kind, int star) {
  SjisCopy(out, NameText({kind, 0, 0, 0, star, 0, 0}, NameForm::kShort).c_str());
}

void FormatFloorItemName(int index) {
  if (index < 0 || index >= kMaxFloorItems) {
    SjisCopy(gItemState.floorItemName, "error");
    return;
  }
  const ItemRecord& r = gFloorState.floorItems[index];
  BuildItemDisplayName(gItemState.floorItemName,
                       {gItemState.selItemKind, r.count, r.plus, r.containerFree, r.star, r.identified, r.abilityCount});
}

void FormatSelectedItemName() {
  BuildItemDisplayName(gItemState.selItemName, {gItemState.selItemKind, gItemState.selItemCount, gItemState.selItemPlus, gItemState.selItemFreePlaces, gItemState.selItemStar2,
                                      gItemState.selItemIdentified, gItemState.selItemAbilityCount});
}

void ReplaceInName(char (&name)[kItemNameBytes], const char* word, const char* replacement) {
  if (word == nullptr || word[0] == '\0') return;
  if (replacement == nullptr) replacement = "";
  name[kItemNameBytes - 1] = '\0';
  const size_t wordLength = std::strlen(word);
  size_t from = 0;
  for (;;) {
    const size_t length = std::strlen(name);
    size_t at = from;
    while (at + wordLength <= length && std::memcmp(name + at, word, wordLength) != 0)
      at += SjisCharLength(name + at, length - at);
    if (at + wordLength > length) return;
    std::string text(name, at);
    text += replacement;
    from = text.size();
    text += name + at + wordLength;
    SjisCopy(name, text.c_str());
    if (from >= std::strlen(name)) return;
  }
}

int ResetIdentificationToCarried() {
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  int count = 0;
  auto identify = [&count](ItemRecord& item) {
    if (item.kind <= 0 || item.kind >= kItemKindRows) return;
    gItemState.kindKnown[item.kind] = 1;
    item.identified = 1;
    ++count;
  };
  const int carried = gItemState.inventoryCount < 0 ? 0 : gItemState.inventoryCount > 20 ? 20 : gItemState.inventoryCount;
  for (int slot = 1; slot <= carried; ++slot) {
    ItemRecord& item = gItemState.inventory[slot];
    identify(item);
    if (!IsContainerKind(item.kind)) continue;
    ItemRecord* contents = ContainerContents(item);
    if (contents == nullptr) continue;
    for (int r = 1; r <= 10; ++r) identify(contents[r]);
  }
  return count;
}

void ShuffleUnidentifiedNames() {
  int order[kAppearanceWords];
  for (int i = 0; i < kAppearanceWords; ++i) order[i] = i;
  for (int i = 0; i < kWordExchanges; ++i) {
    const int a = GetRand(kShuffledPositions - 1);
    const int b = GetRand(kShuffledPositions - 1);
    std::swap(order[a], order[b]);
  }

  std::vector<char> bytes;
  if (!ReadAppearanceNamesFile(&bytes)) {
    EndProgramDataUnreadable(kAppearanceNamesFile, kDataFileMissing);
    return;
  }
  char words[kAppearanceWords][kAppearanceWordBytes] = {};
  char longNames[kAppearanceLongNames][kAppearanceLongNameBytes] = {};
  ReadAppearanceLines(bytes, words, longNames);

  for (int i = 0; i < kLongNameExchanges; ++i) {
    const int a = GetRand(kAppearanceLongNames - 1);
    const int b = GetRand(kAppearanceLongNames - 1);
    char held[kAppearanceLongNameBytes];
    std::memcpy(held, longNames[a], sizeof held);
    std::memcpy(longNames[a], longNames[b], sizeof held);
    std::memcpy(longNames[b], held, sizeof held);
  }

  for (const WordDeal& d : kWordDeals) {
    for (int kind = d.firstKind; kind <= d.lastKind; ++kind) {
      const int word = order[d.firstPosition + kind - d.firstKind];
      std::memcpy(gItemState.unidentifiedNames[kind - 100], words[word], kAppearanceWordBytes);
    }
  }
  for (const auto& deal : kLongNameDeals)
    std::memcpy(gItemState.unidentifiedContainerNames[deal[0] - 800], longNames[deal[1] - 1], kAppearanceLongNameBytes);
}
