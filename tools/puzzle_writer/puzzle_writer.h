// The puzzle writer: a puzzle in a readable text form made into a .pzl file
// as the game reads it (CR LF lines, scrambled with the game's own key).
//
// The text form (UTF-8; '#' starts a comment line outside the layers):
//   title <text>            the title line (the game skips it)
//   layer1                  then 38 rows of exactly 57 characters
//   layer2                  then 38 rows of exactly 57 characters
//   start <room>            #0, the start room 1..12
//   stairs <room>           #1, the stairs room 1..12
//   style <n>               #122, the floor style 0..15
//   monster <A..T> <kind> <variant>
//   item <letter> <kind> <terrain> <parameter>   (a..j U V u v w [ ] ? % |)
//   trap <k..t> <kind> <terrain>
// Numbers not named stay 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/puzzle_file.h"

namespace puzzle_writer {

struct PuzzleSource {
  std::string title;  // CP932
  std::string layer1[kPuzzleRows];
  std::string layer2[kPuzzleRows];
  int32_t numbers[kPuzzleNumbers] = {};
};

// The number index of a letter's first number: monsters 2 + 2j, items
// 42 + 3j, traps 102 + 2j; -1 for a letter of no such kind.
int MonsterNumber(char letter);
int ItemNumber(char letter);
int TrapNumber(char letter);

// Reads the text form. False with "line N: why" in *error.
bool ParsePuzzleText(const std::string& text, PuzzleSource* out, std::string* error);

// The file's text before scrambling: the title, the 76 rows and the 123
// numbers, each line ending in CR LF. Rows are written as they stand.
std::string PuzzlePlainText(const PuzzleSource& source);

// The file as stored: the plain text scrambled.
std::vector<uint8_t> PuzzleFileBytes(const PuzzleSource& source);

}  // namespace puzzle_writer
