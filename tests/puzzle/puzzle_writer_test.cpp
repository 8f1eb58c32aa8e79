// The writer's text form: named numbers land on their file numbers, and a
// mistake is reported with its line.
#include <gtest/gtest.h>

#include <string>

#include "puzzle/puzzle_file.h"
#include "puzzle_writer/puzzle_writer.h"

namespace {

using puzzle_writer::ParsePuzzleText;
using puzzle_writer::PuzzleSource;

// Builds one full layer as text: the name line, then kPuzzleRows rows of '#'. Each call adds
// kPuzzleRows + 1 lines, which the expected line numbers in the mistake cases rely on.
std::string Layer(const char* name) {
  std::string text = std::string(name) + "\n";
  for (int y = 0; y < kPuzzleRows; ++y) text += std::string(kPuzzleCols, '#') + "\n";
  return text;
}

TEST(PuzzleWriter, NamedNumbersLandOnTheirFileNumbers) {
  // The text form is UTF-8 (this file's plain literals are CP932).
  const std::string title = reinterpret_cast<const char*>(u8"title 壁だけ\n");
  const std::string text = "# a comment\n" + title + Layer("layer1") + Layer("layer2") +
                           "start 3\nstairs 4\nstyle 5\nmonster T 6 7\nitem v 8 9 10\nitem | 11 12 13\n"
                           "trap t 14 15\n";
  PuzzleSource s;
  std::string error;
  ASSERT_TRUE(ParsePuzzleText(text, &s, &error)) << error;
  EXPECT_EQ(s.title, "壁だけ");  // CP932, as the file holds it
  // Pairs of index and value. The values 3 to 15 are all different, so a swapped slot shows up.
  // '|' is six character codes after 'v', and its numbers start 18 slots later (99 against 81),
  // three per letter.
  const std::pair<int, int> want[] = {{0, 3},   {1, 4},   {122, 5}, {40, 6},   {41, 7},   {81, 8},
                                      {82, 9},  {83, 10}, {99, 11}, {100, 12}, {101, 13}, {120, 14},
                                      {121, 15}};
  for (const auto& [index, value] : want) EXPECT_EQ(s.numbers[index], value) << index;
}

TEST(PuzzleWriter, MistakesAreReportedWithTheirLine) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {Layer("layer1") + "layer2\n" + std::string(56, '#') + "\n", "line 41: "},
      {Layer("layer1") + Layer("layer2") + "item k 1 2 3\n", "line 79: 'k' is no item letter"},
      {Layer("layer1") + Layer("layer2") + "monster A 5\n", "line 79: monster A needs 2 numbers"},
      {Layer("layer1") + Layer("layer2") + "stairs\n", "line 79: stairs needs one number"},
      {Layer("layer1") + Layer("layer2") + "floor 3\n", "line 79: unknown word"},
      {Layer("layer1"), "both layer1 and layer2 are needed"},
  };
  for (const Case& c : cases) {
    PuzzleSource s;
    std::string error;
    EXPECT_FALSE(ParsePuzzleText(c.text, &s, &error));
    // rfind from position 0 can match only at the start, making this a prefix test.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

}  // namespace
