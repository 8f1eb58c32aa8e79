// Display names and short names by the identification state, the word
// replacement, and the dealing of the appearance names from data\n.dat with
// its damaged forms.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "floors/floors_state.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "run/run_state.h"
#include "support/fight_world.h"

namespace {

// Literals are Shift-JIS already (the sources are compiled to CP932).
std::string Str(const char* text) { return text; }
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// Every name table back at rest, the catalogue built.
void ResetNames() {
  // The rows for player-given names and for dealt appearance names are zeroed too, so a test sees
  // only the text it puts in itself.
  InitItemKindTable();
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
  std::memset(gItemState.kindPlayerNames, 0, sizeof gItemState.kindPlayerNames);
  std::memset(gItemState.containerPlayerNames, 0, sizeof gItemState.containerPlayerNames);
  std::memset(gItemState.unidentifiedNames, 0, sizeof gItemState.unidentifiedNames);
  std::memset(gItemState.unidentifiedContainerNames, 0, sizeof gItemState.unidentifiedContainerNames);
}

// Goes through a buffer of exactly kItemNameBytes, the size the builder is written for. The
// conversion to std::string reads up to the zero byte, so the builder has to end its text inside
// the buffer.
std::string Display(const ItemNameFields& f) {
  char out[kItemNameBytes];
  BuildItemDisplayName(out, f);
  return out;
}
std::string Short(int kind, int star) {
  char out[kItemNameBytes];
  BuildItemShortName(out, kind, star);
  return out;
}

class ItemNames : public ::testing::Test {
 protected:
  // Rows are indexed by kind minus the first kind of their table: 120 is word row 20, 560 is row
  // 460, and 805 is container row 5. The player-name tables use the same offsets in the cases
  // below.
  void SetUp() override {
    ResetNames();
    SjisCopy(gItemState.unidentifiedNames[120 - 100], "赤の星");
    SjisCopy(gItemState.unidentifiedNames[560 - 100], "青の月");
    SjisCopy(gItemState.unidentifiedContainerNames[805 - 800], "錆びた缶");
  }
};

TEST_F(ItemNames, DisplayNamesFollowTheIdentificationOfKindAndItem) {
  // The setUp hook is a plain function pointer, so the case lambdas capture nothing and work on
  // the global tables alone.
  struct Case {
    const char* what;
    void (*setUp)();
    ItemNameFields item;  // kind, count, plus, free places, star, identified, abilities
    std::string expected;
  };
  // Read after the fixture has built the catalogue; the expected strings in the table below are
  // put together from it.
  const std::string disc = Name(120);
  // The last field counts abilities and shows only above one: 3 gives " ★3", 1 gives nothing. For
  // gold the star field carries the amount, so 1500 there reads "1500 G". The number in brackets
  // is the count for kind 405 but the free places for a container.
  const Case cases[] = {
      {"identified, plus 0, one ability", [] {}, {120, 1, 0, 0, 0, 1, 1}, disc},
      {"identified, plus 0, three abilities", [] {}, {120, 1, 0, 0, 0, 1, 3}, disc + Str(" ★3")},
      {"identified, plus 2, one ability", [] {}, {120, 1, 2, 0, 0, 1, 1}, disc + "+2"},
      {"identified, plus 2, three abilities", [] {}, {120, 1, 2, 0, 0, 1, 3}, disc + Str("+2 ★3")},
      {"identified, weakened below zero", [] {}, {120, 1, -1, 0, 0, 1, 1}, disc + "-1"},
      {"identified with a star", [] {}, {120, 1, 2, 0, 1, 1, 3}, Str("☆") + disc + Str("+2 ★3")},
      {"known kind, item not identified", [] { gItemState.kindKnown[120] = 1; }, {120, 1, 2, 0, 1, 0, 3}, disc},
      {"named kind",
       [] {
         // A player's name needs both the flag and the text. The plus of 2 and the three abilities
         // of this case must stay hidden, because the item itself is not identified.
         gItemState.kindNamed[120] = 1;
         SjisCopy(gItemState.kindPlayerNames[20], "ぼくの剣");
       },
       {120, 1, 2, 0, 0, 0, 3},
       Str("ぼくの剣")},
      {"unknown equipment DISC", [] {}, {120, 1, 2, 0, 0, 0, 3}, Str("赤の星の装備DISC")},
      {"unknown usable DISC", [] {}, {560, 1, 0, 0, 0, 0, 1}, Str("青の月のDISC")},
      {"known usable DISC", [] { gItemState.kindKnown[560] = 1; }, {560, 1, 0, 0, 0, 0, 1}, Name(560)},
      {"gold", [] {}, {1, 0, 0, 0, 1500, 0, 0}, "1500 G"},
      {"counted item", [] {}, {405, 12, 0, 0, 0, 0, 0}, Name(405) + "(12)"},
      {"food", [] {}, {600, 1, 0, 0, 0, 0, 0}, Name(600)},
      {"book", [] {}, {890, 1, 0, 0, 0, 0, 0}, Name(890)},
      {"unknown container", [] {}, {805, 1, 0, 3, 0, 0, 0}, Str("錆びた缶(3)")},
      {"named container",
       [] {
         gItemState.kindNamed[805] = 1;
         SjisCopy(gItemState.containerPlayerNames[5], "おやつ入れ");
       },
       {805, 1, 0, 3, 0, 0, 0},
       Str("おやつ入れ(3)")},
      {"known container", [] { gItemState.kindKnown[805] = 1; }, {805, 1, 0, 3, 0, 0, 0}, Name(805) + "(3)"},
      // Container kinds past 855 have no rows in the name tables.
      {"container without a name row", [] { gItemState.kindNamed[860] = 1; }, {860, 1, 0, 2, 0, 0, 0}, Name(860) + "(2)"},
      {"kind 50", [] {}, {50, 1, 0, 0, 0, 1, 1}, "error"},
      {"kind 0", [] {}, {0, 0, 0, 0, 0, 0, 0}, "error"},
      {"kind past the catalogue", [] {}, {1005, 1, 0, 0, 0, 0, 0}, "error"},
      {"kind 131 shortened", [] {}, {131, 1, 1, 0, 0, 1, 1}, Str("ワンショット・S+1")},
      {"kind 131 of a known kind keeps its name", [] { gItemState.kindKnown[131] = 1; }, {131, 1, 1, 0, 0, 0, 1}, Name(131)},
      {"kind 136 shortened", [] {}, {136, 1, 0, 0, 1, 1, 2}, Str("☆BB・アイ ★2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run again for each case, since the hooks leave marks behind: the known-kind case sets
    // kindKnown[120], and the later unknown equipment DISC case needs it clear.
    SetUp();
    c.setUp();
    EXPECT_EQ(Display(c.item), c.expected);
  }
}

TEST_F(ItemNames, ShortNamesOfThePutAndExchangeMessages) {
  // The star is shown for kind 150 because the kind is known. Kind 120 below is given the same
  // star of 2 while unknown, and its short name must not reveal it.
  gItemState.kindKnown[150] = 1;
  gItemState.kindKnown[805] = 0;
  EXPECT_EQ(Short(150, 0), Name(150));
  EXPECT_EQ(Short(150, 2), Str("☆") + Name(150));
  EXPECT_EQ(Short(120, 2), Str("赤の星の装備DISC"));
  EXPECT_EQ(Short(560, 0), Str("青の月のDISC"));
  // The short form of a container leaves out the free places that the display name adds in
  // brackets.
  EXPECT_EQ(Short(805, 0), Str("錆びた缶"));
  EXPECT_EQ(Short(600, 0), Name(600));
  gItemState.kindNamed[120] = 1;
  SjisCopy(gItemState.kindPlayerNames[20], "ぼくの剣");
  EXPECT_EQ(Short(120, 0), Str("ぼくの剣"));
}

TEST_F(ItemNames, NamesAreCutToTheBufferOnACharacterBoundary) {
  // A player's name of 59 bytes: 29 double-byte characters and one letter.
  std::string longName;
  for (int i = 0; i < 29; ++i) longName += Str("名");
  longName += "x";
  gItemState.kindNamed[805] = 1;
  SjisCopy(gItemState.containerPlayerNames[5], longName.c_str());
  const std::string shown = Display({805, 1, 0, 3, 0, 0, 0});
  // 38 bytes are nineteen double-byte characters. A 39th byte would be the first half of the
  // twentieth, so the cut falls one byte earlier.
  EXPECT_EQ(shown.size(), 38u);
  EXPECT_EQ(SjisFitLength(shown.c_str(), 39), shown.size());
  // Rows saved without their zero byte are read to their width only.
  std::memset(gItemState.unidentifiedNames[120 - 100], 'a', 10);
  // The row of kind 121 follows directly after that of kind 120. Reading past ten bytes would
  // bring its "b"s into the name.
  std::memset(gItemState.unidentifiedNames[121 - 100], 'b', 10);
  EXPECT_EQ(Display({120, 1, 0, 0, 0, 0, 1}), "aaaaaaaaaa" + Str("の装備DISC"));
}

TEST_F(ItemNames, BothBuildersReadTheirOwnSources) {
  // The fixture resets only the name tables, so the floor records are cleared here.
  ClearFloorState();
  ItemRecord& r = gFloorState.floorItems[7];
  r.kind = 120;
  r.plus = 3;
  r.identified = 1;
  r.abilityCount = 1;
  gItemState.selItemKind = 120;
  FormatFloorItemName(7);
  EXPECT_EQ(std::string(gItemState.floorItemName), Name(120) + "+3");
  // Record 300 must replace the text left by record 7 with "error", not leave the old name
  // standing.
  FormatFloorItemName(300);
  EXPECT_STREQ(gItemState.floorItemName, "error");

  gItemState.selItemKind = 1;
  // The amount of gold comes from selItemStar2. With selItemStar at 0, a builder reading that
  // field instead could not arrive at 25.
  gItemState.selItemStar2 = 25;
  gItemState.selItemStar = 0;
  FormatSelectedItemName();
  EXPECT_STREQ(gItemState.selItemName, "25 G");
}

TEST(ReplaceInName, ReplacesWholeCharactersOnly) {
  struct Case {
    std::string name, word, replacement, expected;
  };
  // In the last case 30 letters and a 20-byte replacement would make 50 bytes. The name keeps 39,
  // so nine of the twenty "c"s remain.
  const Case cases[] = {
      {"abcabc", "b", "XY", "aXYcaXYc"},
      // "ア" is 0x83 0x41: its trail byte is no "A".
      {Str("アB"), "AB", "Z", Str("アB")},
      {Str("xAB"), "AB", "Z", Str("xZ")},
      // A replacement holding the word is not searched again.
      {"ab", "a", "aa", "aab"},
      {"abc", "", "Z", "abc"},
      {std::string(30, 'a') + "b", "b", std::string(20, 'c'), std::string(30, 'a') + std::string(9, 'c')},
  };
  for (const Case& c : cases) {
    char name[kItemNameBytes] = {};
    SjisCopy(name, c.name.c_str());
    ReplaceInName(name, c.word.c_str(), c.replacement.c_str());
    EXPECT_EQ(std::string(name), c.expected) << c.name;
  }
}

// ---- The deal ------------------------------------------------------------

// Words "w001".."w130" and long names "long01".."long19" as CR LF lines.
std::string StandardFile() {
  // The position of a line decides its use: the words come first and the long names follow
  // directly, with no separator. A missing or extra word line would shift every long name.
  std::string text;
  char line[16];
  for (int i = 1; i <= kAppearanceWords; ++i) {
    std::snprintf(line, sizeof line, "w%03d\r\n", i);
    text += line;
  }
  for (int i = 1; i <= kAppearanceLongNames; ++i) {
    std::snprintf(line, sizeof line, "long%02d\r\n", i);
    text += line;
  }
  return text;
}

// The length is bounded by the row width of 10, so a row without a zero byte is still read safely
// within itself. LongName does the same with 30.
std::string Word(int kind) { return std::string(gItemState.unidentifiedNames[kind - 100], strnlen(gItemState.unidentifiedNames[kind - 100], 10)); }
std::string LongName(int kind) {
  return std::string(gItemState.unidentifiedContainerNames[kind - 800], strnlen(gItemState.unidentifiedContainerNames[kind - 800], 30));
}

// The dealt rows.
bool DealtWordKind(int kind) {
  // The ranges hold 40 + 10 + 22 + 7 + 40 = 119 kinds. They take the shuffled words in ascending
  // order, so position 119, the last of the 120 in play, reaches no row.
  return (kind >= 100 && kind <= 139) || (kind >= 200 && kind <= 209) || (kind >= 300 && kind <= 321) ||
         (kind >= 393 && kind <= 399) || (kind >= 560 && kind <= 599);
}
// Sixteen kinds, listed by number and not in the order of the deal: 810 is served last and takes
// position 15, after 855 with position 14.
const int kDealtContainers[] = {800, 804, 805, 806, 807, 808, 809, 810, 816, 817, 850, 851, 852, 853, 854, 855};
bool DealtContainerKind(int kind) {
  for (int k : kDealtContainers)
    if (k == kind) return true;
  return false;
}

// -1 means that the exit routine was not called. The recorder returns to its caller, so the code
// after a requested exit still runs in these tests.
int gExitStatus = -1;
void RecordExitStatus(int code) { gExitStatus = code; }

// A working folder of its own holding data\n.dat as given.
class NameDeal : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The working folder belongs to the whole process, so it is kept here for TearDown to restore.
    oldDir_ = cwd;
    // mkdtemp writes the final name over the X's, which is why this is a writable array.
    char tmpl[] = "/tmp/garneo_names_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    std::filesystem::create_directories("data");
    // Must come before the "old" fill, because it zeroes the same rows.
    ResetNames();
    // Every row starts as "old", so rows the deal leaves alone show.
    for (auto& row : gItemState.unidentifiedNames) SjisCopy(row, "old");
    for (auto& row : gItemState.unidentifiedContainerNames) SjisCopy(row, "old");
    ResetShellSeams();
    gShellSeams.exitProgram = RecordExitStatus;
    gExitStatus = -1;
  }
  void TearDown() override {
    ResetShellSeams();
    // Leave the folder before deleting it. The removal takes an error code, so a failed clean-up
    // does not throw.
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    Arena::TearDown();
  }
  static void WriteNamesFile(const std::string& bytes) {
    // Binary mode keeps CR LF and lone LF exactly as given; truncation lets one test write several
    // files in turn.
    std::ofstream out("data/n.dat", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // The deal's draws: the 500 word exchanges as pairs, then the 30 long-name
  // exchanges; unlisted exchanges swap position 0 with itself.
  static void DealWith(std::vector<std::pair<int, int>> words, std::vector<std::pair<int, int>> longs) {
    std::vector<KitDraw> draws;
    for (int i = 0; i < 500; ++i) {
      const auto p = i < static_cast<int>(words.size()) ? words[i] : std::pair<int, int>{0, 0};
      draws.push_back(p.first);
      draws.push_back(p.second);
    }
    for (int i = 0; i < 30; ++i) {
      const auto p = i < static_cast<int>(longs.size()) ? longs[i] : std::pair<int, int>{0, 0};
      draws.push_back(p.first);
      draws.push_back(p.second);
    }
    KitScriptRand(draws);
    ShuffleUnidentifiedNames();
  }

  std::string dir_;
  std::string oldDir_;
};

TEST_F(NameDeal, OnlyTheListedRowsTakeWordsFromTheFirst120Lines) {
  WriteNamesFile(StandardFile());
  // Word position 0 takes line 120; long name 1 takes line 19.
  DealWith({{0, 119}}, {{0, 18}});
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(Word(100), "w120");
  EXPECT_EQ(Word(101), "w002");
  EXPECT_EQ(Word(139), "w040");
  EXPECT_EQ(Word(200), "w041");
  EXPECT_EQ(Word(300), "w051");
  EXPECT_EQ(Word(393), "w073");
  EXPECT_EQ(Word(560), "w080");
  EXPECT_EQ(Word(599), "w119");
  std::set<std::string> dealt;
  // Walks the gaps between the ranges as well, where a row must still read "old".
  for (int kind = 100; kind <= 599; ++kind) {
    if (!DealtWordKind(kind)) {
      EXPECT_EQ(Word(kind), "old") << kind;
      continue;
    }
    dealt.insert(Word(kind));
  }
  // 119 different words, none from past line 120 and not the one swapped out.
  EXPECT_EQ(dealt.size(), 119u);
  EXPECT_EQ(dealt.count("w001"), 0u);
  for (int line = 121; line <= 130; ++line) EXPECT_EQ(dealt.count("w" + std::to_string(line)), 0u) << line;

  EXPECT_EQ(LongName(800), "long19");
  EXPECT_EQ(LongName(804), "long02");
  EXPECT_EQ(LongName(809), "long07");
  EXPECT_EQ(LongName(810), "long16");
  EXPECT_EQ(LongName(816), "long08");
  EXPECT_EQ(LongName(817), "long09");
  EXPECT_EQ(LongName(850), "long10");
  EXPECT_EQ(LongName(855), "long15");
  for (int kind = 800; kind <= 855; ++kind) {
    if (!DealtContainerKind(kind)) {
      EXPECT_EQ(LongName(kind), "old") << kind;
    }
  }
  EXPECT_EQ(gExitStatus, -1);
}

TEST_F(NameDeal, ANamedKindKeepsItsNameThroughADeal) {
  WriteNamesFile(StandardFile());
  gItemState.kindNamed[120] = 1;
  SjisCopy(gItemState.kindPlayerNames[20], "mine");
  // With no real exchange kind 120 is dealt "w021" and 121 "w022". The player's name must win over
  // the fresh word of its row.
  DealWith({}, {});
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(Display({120, 1, 0, 0, 0, 0, 1}), "mine");
  EXPECT_EQ(Display({121, 1, 0, 0, 0, 0, 1}), "w022" + Str("の装備DISC"));
}

TEST_F(NameDeal, DamagedFilesNeverOverrunTheRows) {
  struct Case {
    const char* what;
    std::string file;
    std::string word100, word101, word599, longName800;
  };
  // Line 1 of 40 bytes, line 2 with a double-byte character across byte 9,
  // the first long name of 60 bytes.
  std::string text;
  // Twenty characters make 40 bytes. A row has room for nine plus the zero, and four whole
  // characters fill eight of them.
  for (int i = 0; i < 20; ++i) text += Str("あ");
  // After "aa" the characters start at bytes 3, 5, 7 and 9. The fourth would need byte 10, so
  // three remain.
  text += "\r\naa" + Str("いいいい") + "\r\n";
  for (int i = 3; i <= 130; ++i) text += "w" + std::to_string(i) + "\r\n";
  std::string longLine;
  for (int i = 0; i < 30; ++i) longLine += Str("う");
  text += longLine + "\r\n";
  std::string fourteen;
  // 28 bytes: a fifteenth character would fill all 30 of the row and leave no place for the zero.
  for (int i = 0; i < 14; ++i) fourteen += Str("う");
  std::string lfOnly = StandardFile();
  for (size_t at; (at = lfOnly.find('\r')) != std::string::npos;) lfOnly.erase(at, 1);
  const Case cases[] = {
      {"over-long lines are cut to their rows, the next line stays next", text, Str("ああああ"),
       "aa" + Str("いいい"), "w119", fourteen},
      {"a short file deals empty names for the missing lines", "w001\r\nw002\r\n", "w001", "w002", "", ""},
      {"lines ending in LF alone", lfOnly, "w001", "w002", "w119", "long01"},
      {"an empty file", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilled for each case, so an expected empty name shows that this deal wrote the row and is
    // not a leftover.
    for (auto& row : gItemState.unidentifiedNames) SjisCopy(row, "old");
    for (auto& row : gItemState.unidentifiedContainerNames) SjisCopy(row, "old");
    WriteNamesFile(c.file);
    DealWith({}, {});
    EXPECT_TRUE(fight_test::DrawsUsedUp());
    EXPECT_EQ(Word(100), c.word100);
    EXPECT_EQ(Word(101), c.word101);
    EXPECT_EQ(Word(599), c.word599);
    EXPECT_EQ(LongName(800), c.longName800);
    for (int kind = 100; kind <= 599; ++kind) {
      // Byte 9 is the last of the row. A zero there shows that even a cut word ends inside it.
      EXPECT_EQ(gItemState.unidentifiedNames[kind - 100][9], '\0') << kind;
    }
    // A short or empty file is dealt as it is; it does not end the program.
    EXPECT_EQ(gExitStatus, -1);
  }
}

TEST_F(NameDeal, AMissingFileEndsTheProgramAndDealsNothing) {
  // Counted first, so the check below sees only the box added by this call.
  const size_t boxes = KitHeadlessMessageBoxes().size();
  // 1000 draws cover the 500 word exchanges alone. All are used although the file is missing, and
  // none is asked for the long names.
  std::vector<KitDraw> draws(1000, 0);
  KitScriptRand(draws);
  ::testing::internal::CaptureStderr();
  ShuffleUnidentifiedNames();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gExitStatus, 1);
  ASSERT_EQ(KitHeadlessMessageBoxes().size(), boxes + 1);
  EXPECT_NE(KitHeadlessMessageBoxes().back().find("data\\n.dat"), std::string::npos);
  EXPECT_NE(err.find("data\\n.dat"), std::string::npos);
  // The recorded exit returns, so these rows show that nothing was dealt afterwards either.
  EXPECT_EQ(Word(100), "old");
  EXPECT_EQ(LongName(800), "old");
}

}  // namespace
