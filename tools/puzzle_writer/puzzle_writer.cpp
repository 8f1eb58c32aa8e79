/*
 * Turns the readable text form into a PuzzleSource and that into the bytes of a puzzle file.
 * ParsePuzzleText cuts the text into lines, picks the handling by a line's first word and fills
 * the title, the two layers and one flat number array, where a letter fixes the index.
 * PuzzleFileBytes then joins those parts in file order through PuzzlePlainText and scrambles the
 * result. Helpers report failure by returning false, which stops the parse at the first bad line.
 */
#include "puzzle_writer/puzzle_writer.h"

#include <cstring>
#include <sstream>

#include "kit/cp932.h"
#include "puzzle/puzzle_scramble.h"

namespace puzzle_writer {

namespace {

// The carriage return of a CR LF line is cut off here, so it does not count towards the row length
// checked later.
std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Takes an index from 0 and reports it from 1. It returns false so that a caller can return its
// result directly.
bool Fail(std::string* error, size_t lineIndex, const std::string& why) {
  *error = "line " + std::to_string(lineIndex + 1) + ": " + why;
  return false;
}

// Reads whole decimal numbers (an optional sign, digits) from the words.
bool ReadNumbers(std::istringstream& words, int32_t* values, int count) {
  for (int i = 0; i < count; ++i) {
    long long v = 0;
    // Reading into a wider type lets a value beyond 32 bits be refused instead of cut.
    if (!(words >> v) || v < INT32_MIN || v > INT32_MAX) return false;
    values[i] = static_cast<int32_t>(v);
  }
  std::string extra;
  // A leftover word fails the line too: "start 3 4" is refused, as is "start 3x".
  return !(words >> extra);
}

// A letter word: exactly one character.
bool ReadLetter(std::istringstream& words, char* letter) {
  std::string w;
  if (!(words >> w) || w.size() != 1) return false;
  *letter = w[0];
  return true;
}

}  // namespace

// Two numbers per letter: C gives 2 + 2 * 2 = 6, and T takes 40 and 41, just below the items.
int MonsterNumber(char letter) { return letter >= 'A' && letter <= 'T' ? 2 + 2 * (letter - 'A') : -1; }

int ItemNumber(char letter) {
  // strchr would find a zero character at the string's end, so zero is ruled out first.
  const char* p = letter != 0 ? std::strchr(kPuzzleItemLetters, letter) : nullptr;
  return p != nullptr ? 42 + 3 * static_cast<int>(p - kPuzzleItemLetters) : -1;
}

// Letter m gives 102 + 2 * 2 = 106; t takes 120 and 121, which leaves 122 for the style.
int TrapNumber(char letter) { return letter >= 'k' && letter <= 't' ? 102 + 2 * (letter - 'k') : -1; }

bool ParsePuzzleText(const std::string& text, PuzzleSource* out, std::string* error) {
  *out = PuzzleSource{};
  const std::vector<std::string> lines = SplitTextLines(text);
  bool layerSeen[2] = {false, false};
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "title") {
      // The search starts behind the five letters of "title"; a bare "title" gives an empty title.
      const size_t start = line.find_first_not_of(' ', 5);
      const std::string utf8 = start == std::string::npos ? "" : line.substr(start);
      if (!Utf8ToCp932(utf8, &out->title)) return Fail(error, i, "the title holds a character CP932 cannot hold");
    } else if (key == "layer1" || key == "layer2") {
      const int layer = key == "layer1" ? 0 : 1;
      if (layerSeen[layer]) return Fail(error, i, key + " given twice");
      layerSeen[layer] = true;
      std::string* rows = layer == 0 ? out->layer1 : out->layer2;
      for (int r = 0; r < kPuzzleRows; ++r) {
        // Row 0 is the line right after the layer word. Rows are taken here without passing the
        // comment test, so a row may begin with '#'.
        const size_t at = i + 1 + r;
        if (at >= lines.size()) return Fail(error, at, key + " has fewer than 38 rows");
        if (lines[at].size() != static_cast<size_t>(kPuzzleCols))
          return Fail(error, at, "a row of " + key + " must have 57 characters, not " +
                                     std::to_string(lines[at].size()));
        rows[r] = lines[at];
      }
      // Moves to the layer's last row; the loop's own step then goes on to the line after it.
      i += kPuzzleRows;
    } else if (key == "start" || key == "stairs" || key == "style") {
      const int index = key == "start" ? 0 : key == "stairs" ? 1 : kPuzzleNumbers - 1;
      if (!ReadNumbers(words, &out->numbers[index], 1)) return Fail(error, i, key + " needs one number");
    } else if (key == "monster" || key == "item" || key == "trap") {
      char letter = 0;
      if (!ReadLetter(words, &letter)) return Fail(error, i, key + " needs a letter");
      const int index = key == "monster" ? MonsterNumber(letter) : key == "item" ? ItemNumber(letter) : TrapNumber(letter);
      if (index < 0) return Fail(error, i, std::string("'") + letter + "' is no " + key + " letter");
      // The numbers of a letter lie side by side from its index, so the count must match the
      // spacing used by the index functions.
      const int count = key == "item" ? 3 : 2;
      if (!ReadNumbers(words, &out->numbers[index], count))
        return Fail(error, i, key + " " + letter + " needs " + std::to_string(count) + " numbers");
    } else {
      return Fail(error, i, "unknown word \"" + key + "\"");
    }
  }
  if (!layerSeen[0] || !layerSeen[1]) {
    *error = "both layer1 and layer2 are needed";
    return false;
  }
  return true;
}

// The order of title, layer1, layer2 and numbers is the file format, since nothing in the text
// labels the parts.
std::string PuzzlePlainText(const PuzzleSource& source) {
  std::string text = source.title + "\r\n";
  for (const std::string& row : source.layer1) text += row + "\r\n";
  for (const std::string& row : source.layer2) text += row + "\r\n";
  for (int32_t n : source.numbers) text += std::to_string(n) + "\r\n";
  return text;
}

std::vector<uint8_t> PuzzleFileBytes(const PuzzleSource& source) {
  const std::string text = PuzzlePlainText(source);
  std::vector<uint8_t> bytes(text.begin(), text.end());
  // Scrambles in place, so the file has the length of the plain text.
  ScramblePuzzleBytes(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace puzzle_writer
