// Puzzle files: reading one (scrambled, CR LF text: a title, two layers of
// 38 rows, 123 numbers) into a staging record and checking it whole. Only a
// record that passed every check is built into a floor (puzzle_mode.h), so a
// damaged or hand-edited file is refused with a reason and changes nothing.
//
// The layers cover columns 0..56 and rows 0..37 of the map. Layer 1 holds
// the terrain with the stairs, the exits, the items and the traps; layer 2
// the hero's start cell '@' and the monsters 'A'..'T'. Each letter takes its
// kind and terrain or parameter from the numbers:
//   #0 start room, #1 stairs room,
//   #2 + 2j, #3 + 2j       monster letter j ('A' + j): kind, variant
//   #42 + 3j .. #44 + 3j   item letter j of kPuzzleItemLetters: kind, terrain, parameter
//   #102 + 2j, #103 + 2j   trap letter j ('k' + j): kind, terrain
//   #122                   floor style 0..15 (anything else: tile set 2)
// Numbers that no letter of the layers reads are not checked.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPuzzleCols = 57;
constexpr int kPuzzleRows = 38;
constexpr int kPuzzleNumbers = 123;
constexpr int kPuzzleLines = 1 + 2 * kPuzzleRows + kPuzzleNumbers;  // 200
// A line ends at the first CR LF whose CR lies at offset 0..1000 of the line.
constexpr int kPuzzleLineLimit = 1000;
constexpr int kPuzzleNumberChars = 39;

constexpr int kPuzzleMonsterLetters = 20;  // 'A'..'T'
constexpr int kPuzzleItemLetterCount = 20;
constexpr char kPuzzleItemLetters[kPuzzleItemLetterCount + 1] = "abcdefghijUVuvw[]?%|";
constexpr int kPuzzleTrapLetters = 10;  // 'k'..'t'
constexpr int kPuzzleStyles = 16;
// The tile set of each floor style.
extern const int32_t kPuzzleTilesets[kPuzzleStyles];

// What the floor tables take: floor records 1..199 (200 and above belong to
// items carried by monsters), what PlaceTrap and SpawnMonster admit, and the
// container blocks 1..79.
constexpr int kPuzzleMaxItems = 199;
constexpr int kPuzzleMaxTraps = 201;
constexpr int kPuzzleMaxMonsters = 151;
constexpr int kPuzzleMaxContainers = 79;

// Why a file was refused.
enum class PuzzleRefusal : uint8_t {
  kNone,
  kCannotOpen,
  kShortFile,           // the file ends before line 200 (line: where)
  kLineTooLong,         // no CR LF within a line's limit (line)
  kShortRow,            // a layer row under 57 characters (line)
  kLongNumber,          // a number line over 39 characters (line)
  kExitOnEdge,          // an exit letter on row 0 or 37 or column 0 or 56 (letter, x, y)
  kExitBesideNoRoom,    // an exit letter whose room side is no room 1..12 (letter, x, y)
  kUnknownItemKind,     // (letter, value)
  kUnknownMonsterKind,  // (letter, value)
  kUnknownTrapKind,     // (letter, value)
  kTerrainOutOfRange,   // an item's or trap's terrain outside 0..14 (letter, value)
  kStartRoomOutOfRange,
  kStairsRoomOutOfRange,
  kParameterOutOfRange,  // (letter, value)
  kTooManyItems,
  kTooManyTraps,
  kTooManyMonsters,
  kTooManyContainers,
  kNoStart,
  kSeveralStarts,
  kStartOutsideWalkArea,  // the hero's start outside the walking area (x, y)
  kFloorOutsideWalkArea,  // a cell that is no wall outside the walking area (line, x, y)
};

struct PuzzleCheck {
  PuzzleRefusal refusal = PuzzleRefusal::kNone;
  int line = 0;  // 1-based line of the file
  int x = 0;
  int y = 0;
  char letter = 0;
  int32_t value = 0;
};

// One exit: the cell, the room it belongs to and its exit number (1 top,
// 2 left, 3 right, 4 bottom).
struct PuzzleExit {
  uint8_t x;
  uint8_t y;
  uint8_t room;
  uint8_t side;
};

// A checked puzzle, ready to build. Per cell of the layers: the terrain that
// layer 1 writes, the stairs mark, and the letter index of an item, trap or
// monster on it (-1 none). Per letter: its checked numbers.
struct PuzzleLayout {
  uint8_t terrain[kPuzzleRows][kPuzzleCols];
  uint8_t stairs[kPuzzleRows][kPuzzleCols];
  int8_t item[kPuzzleRows][kPuzzleCols];
  int8_t trap[kPuzzleRows][kPuzzleCols];
  int8_t monster[kPuzzleRows][kPuzzleCols];
  int32_t itemKind[kPuzzleItemLetterCount];
  int32_t itemParam[kPuzzleItemLetterCount];
  int32_t trapKind[kPuzzleTrapLetters];
  uint8_t monsterKind[kPuzzleMonsterLetters];
  uint8_t monsterVariant[kPuzzleMonsterLetters];
  PuzzleExit exits[kPuzzleRows * kPuzzleCols];
  int exitCount;
  int heroX;
  int heroY;
  uint8_t startRoom;
  uint8_t stairsRoom;  // 0 when the floor has no stairs
  int32_t tileset;
};

// Reads a puzzle file as stored (at most kPuzzleFileBytes of it are used):
// unscrambles a copy of the bytes, parses the lines and checks every value
// the layers use against the game's tables (the item and monster catalogues
// must be loaded). Fills *layout and returns true when the file passes;
// otherwise returns false with the first fault in *check (file order: the
// lines, then layer 1, layer 2, the counts, the start cell, the exits and
// the walking area). The hero walks only within columns 5..56 and rows
// 5..37 (hero/play_frame.h): a start or any cell that is no wall outside
// them is refused, as it would strand him or what lies there.
bool ParsePuzzleFile(const uint8_t* bytes, size_t size, PuzzleLayout* layout, PuzzleCheck* check);

// The refusal line shown on the puzzle page (CP932, zero-terminated, at most
// kPuzzleRefusalShownBytes bytes before the terminator).
constexpr size_t kPuzzleRefusalBytes = 64;
constexpr size_t kPuzzleRefusalShownBytes = 48;
void FormatPuzzleRefusal(const PuzzleCheck& check, char (&line)[kPuzzleRefusalBytes]);
