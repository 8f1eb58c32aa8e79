// Puzzle files as the checker reads them: the scramble, which number each
// letter reads, the floor style, and the tolerance for numbers no letter uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "puzzle/puzzle_file.h"
#include "puzzle/puzzle_fixture.h"
#include "puzzle/puzzle_scramble.h"

namespace {

using PuzzleFile = PuzzleTest;

bool Parse(const PuzzleSource& source, PuzzleLayout* layout, PuzzleCheck* check) {
  const std::vector<uint8_t> bytes = puzzle_writer::PuzzleFileBytes(source);
  return ParsePuzzleFile(bytes.data(), bytes.size(), layout, check);
}

TEST_F(PuzzleFile, ScrambleKeepsByteZeroAndRollsEachKeyByteAfterUse) {
  std::vector<uint8_t> bytes(12);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  ScramblePuzzleBytes(bytes.data(), bytes.size());
  // Byte 0 plain; bytes 1..3 with key bytes 1..3, byte 4 with key byte 0 as
  // it started, bytes 5..8 with the key bytes one addend on, and so on.
  const std::vector<uint8_t> want = {0x00, 0xD3, 0x3B, 0xA7, 0x6F, 0xEA, 0x50, 0xC6, 0x80, 0x05, 0x79, 0xD5};
  EXPECT_EQ(bytes, want);
  ScramblePuzzleBytes(bytes.data(), bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], i);
}

TEST_F(PuzzleFile, EachLetterReadsItsOwnNumbers) {
  PuzzleSource s = SmallSource();
  Put(s, 1, 6, 6, "v");  // item letter 13: #81, #82, #83
  Put(s, 1, 7, 6, "t");  // trap letter 9: #120, #121
  Put(s, 2, 8, 8, "T");  // monster letter 19: #40, #41
  s.numbers[81] = 401;
  s.numbers[82] = 7;
  s.numbers[83] = 12;
  s.numbers[120] = 13;
  s.numbers[121] = 9;
  s.numbers[40] = 5;
  s.numbers[41] = 2;
  PuzzleLayout p;
  PuzzleCheck check;
  ASSERT_TRUE(Parse(s, &p, &check)) << static_cast<int>(check.refusal);
  ASSERT_EQ(p.item[6][6], 13);
  EXPECT_EQ(p.itemKind[13], 401);
  EXPECT_EQ(p.terrain[6][6], 7);
  EXPECT_EQ(p.itemParam[13], 12);
  ASSERT_EQ(p.trap[6][7], 9);
  EXPECT_EQ(p.trapKind[9], 13);
  EXPECT_EQ(p.terrain[6][7], 9);
  ASSERT_EQ(p.monster[8][8], 19);
  EXPECT_EQ(p.monsterKind[19], 5);
  EXPECT_EQ(p.monsterVariant[19], 2);
}

TEST_F(PuzzleFile, FloorStyleChoosesTheTileSet) {
  struct Case {
    int style, tileset;
  } cases[] = {{0, 2}, {5, 24}, {15, 15}, {16, 2}, {-1, 2}, {2000000000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    PuzzleSource s = SmallSource();
    s.numbers[122] = c.style;
    PuzzleLayout p;
    PuzzleCheck check;
    ASSERT_TRUE(Parse(s, &p, &check));
    EXPECT_EQ(p.tileset, c.tileset);
  }
}

TEST_F(PuzzleFile, NumbersNoLetterReadsAreNotChecked) {
  PuzzleSource s = SmallSource();
  for (int i = 1; i < kPuzzleNumbers; ++i) s.numbers[i] = -99999;  // junk in every unused slot
  PuzzleLayout p;
  PuzzleCheck check;
  EXPECT_TRUE(Parse(s, &p, &check)) << static_cast<int>(check.refusal);
  EXPECT_EQ(p.stairsRoom, 0);  // no stairs: #1 is not taken
}

TEST_F(PuzzleFile, NumberLinesReadAsTheCLibraryDoes) {
  // Layout of the plain text: the title, 76 rows, then #0 on line 78.
  PuzzleSource s = SmallSource();
  Put(s, 1, 6, 6, "a");
  s.numbers[42] = 1;  // money on room terrain 1
  s.numbers[43] = 1;
  const std::string plain = puzzle_writer::PuzzlePlainText(s);
  struct Case {
    const char* line;  // the text of #44, the amount
    int want;
  } cases[] = {{"250", 250}, {"  +250", 250}, {"\t250xyz", 250}, {"00250 7", 250}, {"2147483648999", -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string text = plain;
    const std::string from = "\r\n0\r\n1\r\n1\r\n0\r\n";  // #41 .. #44
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), std::string("\r\n0\r\n1\r\n1\r\n") + c.line + "\r\n");
    std::vector<uint8_t> bytes(text.begin(), text.end());
    ScramblePuzzleBytes(bytes.data(), bytes.size());
    PuzzleLayout p;
    PuzzleCheck check;
    const bool ok = ParsePuzzleFile(bytes.data(), bytes.size(), &p, &check);
    if (c.want < 0) {
      // Held at the 32-bit limit, which is no amount of money.
      EXPECT_FALSE(ok);
      EXPECT_EQ(check.refusal, PuzzleRefusal::kParameterOutOfRange);
      EXPECT_EQ(check.value, 2147483647);
    } else {
      ASSERT_TRUE(ok) << static_cast<int>(check.refusal);
      EXPECT_EQ(p.itemParam[0], c.want);
    }
  }
}

TEST_F(PuzzleFile, LinesUpToTheirLimitsPass) {
  PuzzleSource s = SmallSource();
  s.title = std::string(1000, 'x');           // the CR at offset 1000
  s.layer1[2] += std::string(40, '2');        // a long row: columns past 56 unread
  std::string text = puzzle_writer::PuzzlePlainText(s);
  text.replace(text.size() - 3, 1, std::string(38, ' ') + "0");  // #122 in 39 characters
  std::vector<uint8_t> bytes(text.begin(), text.end());
  ScramblePuzzleBytes(bytes.data(), bytes.size());
  PuzzleLayout p;
  PuzzleCheck check;
  EXPECT_TRUE(ParsePuzzleFile(bytes.data(), bytes.size(), &p, &check)) << static_cast<int>(check.refusal);
  EXPECT_EQ(p.terrain[2][56], 0);
}

// The hero walks within columns 5..56 and rows 5..37: a floor may reach each
// of those edges (the refused side is in the bad files' table), and a refusal
// names the cell outside.
TEST_F(PuzzleFile, TheWalkingAreaIsOpenToItsEdges) {
  PuzzleSource s = SmallSource();
  Put(s, 1, 5, 5, "1");           // the first column and row
  Put(s, 1, 50, 37, "2222222");   // the last row, to the last column
  Put(s, 1, 56, 20, "^");         // water on the last column
  Put(s, 2, 7, 7, "#");
  Put(s, 2, 5, 5, "@");
  PuzzleLayout p;
  PuzzleCheck check;
  ASSERT_TRUE(Parse(s, &p, &check)) << static_cast<int>(check.refusal) << " line " << check.line;
  EXPECT_EQ(p.heroX, 5);
  EXPECT_EQ(p.heroY, 5);
  EXPECT_EQ(p.terrain[37][56], 2);

  Put(s, 1, 4, 8, "1");
  ASSERT_FALSE(Parse(s, &p, &check));
  char line[kPuzzleRefusalBytes];
  FormatPuzzleRefusal(check, line);
  EXPECT_STREQ(line, "床(4,8)が5～56,5～37の外");
}

// The sample puzzles of the data set are written from these texts.
TEST_F(PuzzleFile, TheSamplePuzzlesPass) {
  const std::filesystem::path folder = std::filesystem::path(GARNEO_TEST_DATA) / ".." / "tools" / "puzzles";
  int samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++samples;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PuzzleSource source;
    std::string error;
    ASSERT_TRUE(puzzle_writer::ParsePuzzleText(text, &source, &error)) << error;
    PuzzleLayout p;
    PuzzleCheck check;
    ASSERT_TRUE(Parse(source, &p, &check)) << static_cast<int>(check.refusal) << " line " << check.line;
    EXPECT_NE(p.stairsRoom, 0);
    EXPECT_GT(p.exitCount, 0);
    // The hero walks only within columns 5..56 and rows 5..37.
    EXPECT_GE(p.heroX, 5);
    EXPECT_GE(p.heroY, 5);
  }
  EXPECT_GE(samples, 2);
}

}  // namespace
