// Shift-JIS literals, the CP932 codec and cutting text on character boundaries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/cp932.h"

namespace {

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(Cp932, NarrowLiteralsAreShiftJis) {
  EXPECT_EQ(std::string("表"), Bytes({0x95, 0x5C}));
  EXPECT_EQ(std::string("▼"), Bytes({0x81, 0xA5}));
  EXPECT_EQ(std::string("ｶﾞ"), Bytes({0xB6, 0xDE}));
}

TEST(Cp932, DecodesCodesAsWindowsDoes) {
  struct Case {
    unsigned code;
    char32_t cp;
  } cases[] = {
      {0x41, U'A'},       {0x5C, U'\\'},      {0x7E, U'~'},      {0xB6, U'\uFF76'},
      {0x8160, U'\uFF5E'}, {0x815C, U'\u2015'}, {0x955C, U'\u8868'}, {0x837C, U'\u30DD'},
      {0x8740, U'\u2460'}, {0xFA40, U'\u2170'}, {0x80, 0},         {0xA0, 0},
      {0xFD, 0},          {0x81, 0},          {0x85A0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp932CodeToUnicode(c.code), c.cp) << std::hex << c.code;
  }
}

TEST(Cp932, EveryCodeRoundTripsThroughUnicode) {
  int mapped = 0;
  for (unsigned code = 1; code < 0x10000; ++code) {
    char32_t cp = Cp932CodeToUnicode(code);
    if (cp == 0) continue;
    ++mapped;
    int back = UnicodeToCp932Code(cp);
    ASSERT_GT(back, 0) << std::hex << code;
    // Duplicates (NEC and IBM rows) come back as one preferred code that reads the same.
    EXPECT_EQ(Cp932CodeToUnicode(static_cast<unsigned>(back)), cp) << std::hex << code;
  }
  // ASCII, half-width kana, JIS X 0208 with the NEC and IBM extensions, and
  // the user-defined area (private use).
  EXPECT_GT(mapped, 9700);
  // Where codes share a character, Windows's choice comes back.
  EXPECT_EQ(UnicodeToCp932Code(U'\u2252'), 0x81E0);  // not NEC row 13's 0x8790
  EXPECT_EQ(UnicodeToCp932Code(U'\u2170'), 0xFA40);  // not the NEC-selected 0xEEEF
  EXPECT_EQ(UnicodeToCp932Code(U'\uFFE2'), 0x81CA);
}

TEST(Cp932, CharacterLengthAndBrokenPairs) {
  char32_t cp;
  std::string s = Bytes({0x95, 0x5C, 0x81, 0x20, 0x81});
  EXPECT_EQ(Cp932DecodeChar(s.data(), s.size(), &cp), 2u);
  EXPECT_EQ(cp, U'\u8868');
  EXPECT_EQ(Cp932DecodeChar(s.data() + 2, 3, &cp), 1u);  // lead with a bad trail
  EXPECT_EQ(cp, 0u);
  EXPECT_EQ(Cp932DecodeChar(s.data() + 4, 1, &cp), 1u);  // lead at the end
  EXPECT_EQ(cp, 0u);
}

TEST(Cp932, Utf8RoundTrip) {
  std::string utf8 = U8(u8"表示ｶﾞ①ⅰ～―ポソ十ABC\\|~");
  std::string sjis;
  ASSERT_TRUE(Utf8ToCp932(utf8, &sjis));
  EXPECT_EQ(sjis, std::string("表示ｶﾞ①ⅰ～―ポソ十ABC\\|~"));
  EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
}

TEST(Cp932, RefusesWhatItCannotHold) {
  struct Case {
    std::string utf8;
    std::string kept;
  } cases[] = {
      {U8(u8"aéb"), "ab"},                      // Latin-1 letter
      {U8(u8"a¥b"), "ab"},                      // yen sign is not taken for "\"
      {U8(u8"x😀y"), "xy"},                     // outside the BMP
      {Bytes({'a', 0xC0, 0x80, 'b'}), "ab"},   // overlong NUL
      {Bytes({'a', 0x80, 'b'}), "ab"},         // stray continuation byte
      {Bytes({'a', 0xE8, 0xA1}), "a"},         // truncated sequence
      {Bytes({0xED, 0xA0, 0x80}), ""},         // surrogate
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_FALSE(Utf8ToCp932(c.utf8, &out)) << c.kept;
    EXPECT_EQ(out, c.kept);
  }
  // Bytes that are no CP932 character vanish on the way out.
  EXPECT_EQ(Cp932ToUtf8(Bytes({'a', 0x81, 0x20, 0x80, 0xA0, 'b', 0x95})), "a b");
}

TEST(Cp932, FitLengthKeepsWholeCharacters) {
  std::string hyo20;
  for (int i = 0; i < 20; ++i) hyo20 += "表";  // trail 0x5C each
  struct Case {
    std::string s;
    size_t max;
    size_t fit;
  } cases[] = {
      {hyo20, 40, 40},
      {hyo20, 39, 38},
      {"a" + hyo20, 40, 39},
      {"a" + hyo20, 39, 39},
      {"a" + hyo20, 38, 37},
      {"ポソ", 3, 2},                                 // trail bytes 0x7C and 0x5C
      {"abc", 40, 3},
      {Bytes({'a', 'b', 0x81}), 40, 2},              // dangling lead dropped
      {Bytes({0x81, 0x20, 'x'}), 2, 2},              // a broken pair is two single bytes
      {"ｶﾞｶﾞ", 3, 3},                                 // half-width kana are single bytes
      {"", 10, 0},
      {"表", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SjisFitLength(c.s.c_str(), c.max), c.fit) << c.s.size() << " max " << c.max;
  }
}

TEST(Cp932, FitLengthReadsNoFurtherThanItsBound) {
  // An unterminated heap field: reading past it is caught by AddressSanitizer.
  std::string text = std::string("ab") + "表" + "表";
  std::vector<char> field(text.begin(), text.end());
  EXPECT_EQ(SjisFitLength(field.data(), field.size()), 6u);
  EXPECT_EQ(SjisFitLength(field.data(), 5), 4u);
}

TEST(Cp932, CopyIntoFixedFields) {
  std::string hyo20;
  for (int i = 0; i < 20; ++i) hyo20 += "表";
  char line[40];
  std::memset(line, 'X', sizeof line);
  SjisCopy(line, hyo20.c_str());
  EXPECT_EQ(std::string(line), hyo20.substr(0, 38));
  EXPECT_EQ(line[38], '\0');
  EXPECT_EQ(line[39], '\0');

  char name[60];
  std::memset(name, 'X', sizeof name);
  SjisCopy(name, "ｶﾞ表");
  EXPECT_EQ(std::string(name), "ｶﾞ表");
  for (size_t i = 4; i < sizeof name; ++i) ASSERT_EQ(name[i], '\0') << i;

  char tiny[1] = {'X'};
  SjisCopy(tiny, "abc");
  EXPECT_EQ(tiny[0], '\0');

  char cut[] = "a表表";
  SjisTruncate(cut, 4);
  EXPECT_EQ(std::string(cut), "a表");
}

}  // namespace
