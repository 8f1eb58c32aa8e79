// Identification of item kinds, the names items are shown by, and the
// appearance names of unidentified kinds with their dealing.
//
// An item of an unidentified kind shows an appearance word (DISCs) or an
// appearance name (containers) dealt at random from "data\n.dat", or the
// player's own name for the kind; an identified kind shows its catalogue
// name, and an identified equipment DISC also its plus and ability count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "items/items_state.h"

// The appearance names file: 130 short words (lines 1..130, at most 9 bytes
// each) and 19 long names (lines 131..149, at most 29 bytes), Shift-JIS, one
// per line. Only the first 120 words can ever be dealt.
constexpr const char* kAppearanceNamesFile = "data\\n.dat";
constexpr int kAppearanceWords = 130;
constexpr int kAppearanceLongNames = 19;
constexpr int kAppearanceWordBytes = 10;      // a row of gItemState.unidentifiedNames
constexpr int kAppearanceLongNameBytes = 30;  // a row of gItemState.unidentifiedContainerNames

// The fields of an item its display name reads.
struct ItemNameFields {
  int32_t kind;
  int32_t count;
  int32_t plus;
  int32_t freePlaces;  // a container's free places
  int32_t star;        // the star mark; the amount of gold for kind 1
  int32_t identified;
  int32_t abilityCount;
};

// The one name builder. The display form: "%d G" for gold; an identified
// equipment DISC by its catalogue name with "+plus" and " ★count" (and "☆"
// before it when starred); an unidentified one by its catalogue name when the
// kind is known, else the player's name for the kind, else "<word>の装備DISC";
// counted items "%s(%d)" with the count; usable DISCs by catalogue name,
// player's name or "<word>のDISC"; containers "%s(%d)" with the free places;
// everything else by catalogue name; "error" for a kind no rule covers. The
// short form (the put and exchange messages): the catalogue name of a known
// kind ("☆" before a starred equipment DISC), else the player's name or the
// appearance form, without plus, counts or free places. Cut to 39 bytes on a
// character boundary.
void BuildItemDisplayName(char (&out)[kItemNameBytes], const ItemNameFields& item);
void BuildItemShortName(char (&out)[kItemNameBytes], int kind, int star);

// The name of an identified equipment DISC: its catalogue name, "+plus" when
// the plus is not 0 (a minus sign for a weakened DISC), " ★count" with two or
// more stored abilities, and "☆" before it when starred.
std::string IdentifiedDiscName(int kind, int plus, int abilityCount, int star);

// A line of the item messages, formatted (at most 255 bytes; the message
// window cuts it to its width).
std::string FormatItemText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The catalogue name of a kind (empty for a kind outside the catalogue).
std::string_view ItemCatalogueName(int kind);

// The per-kind name tables: the player's name for a DISC kind (100..599) or
// a container kind (800..855), and the appearance word or name the run dealt
// it; empty for a kind without a row.
bool HasKindNameRow(int kind);
bool HasContainerKindNameRow(int kind);
std::string_view PlayerNameOfKind(int kind);
std::string_view AppearanceWordOfKind(int kind);
std::string_view PlayerNameOfContainerKind(int kind);
std::string_view AppearanceNameOfContainerKind(int kind);

// The first line that reveals an unidentified DISC kind: "なんと<the player's
// name>は" when the player named it, else "なんと<appearance word>のDISCは".
std::string KindRevealLine(int kind);

// The display name of floor record `index` (0..299) into gItemState.floorItemName; the
// kind is gItemState.selItemKind (the caller sets it to the record's kind first).
void FormatFloorItemName(int index);
// The display name of the selected item, from the mirror globals, into
// gItemState.selItemName.
void FormatSelectedItemName();
// Replaces every occurrence of `word` (found on character boundaries) in
// `name` by `replacement`, the result cut to 39 bytes on a character
// boundary. The text a replacement brings in is not searched again.
void ReplaceInName(char (&name)[kItemNameBytes], const char* word, const char* replacement);

// Forgets every identified kind except those of the carried items: the bag's
// items and the first ten records of each carried container become
// identified and their kinds known. Returns how many items that is.
int ResetIdentificationToCarried();
// Deals new appearance names from the file: the words of its first 120 lines
// to the equipment DISC kinds 100..139, 200..209, 300..321, 393..399 and the
// usable DISC kinds 560..599, 16 of its long names to the container kinds
// 800, 804..810, 816, 817 and 850..855; every other row keeps what it held.
// Draws GetRand(119) 1000 times, then GetRand(18) 60 times. Lines longer than
// their row are cut to it; lines the file lacks deal empty names. Without the
// file the program ends (EndProgramDataUnreadable) and nothing is dealt.
void ShuffleUnidentifiedNames();
