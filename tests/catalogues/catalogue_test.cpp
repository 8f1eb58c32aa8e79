// The monster kind and item kind catalogues: layout, the rows other code names,
// the distributions the game relies on, and the text encoding of every row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"

namespace {

// True when the zero-terminated text in a field of `size` bytes is valid
// Shift-JIS: single bytes are ASCII or half-width katakana, a lead byte is
// always followed by a trail byte, and the text ends before the field does.
bool IsShiftJisText(const char* text, size_t size) {
  // i counts bytes, not characters: a single byte moves it on by one, a lead and trail pair by
  // two. The loop stops at the terminator or at the end of the field, and the last return tells
  // the two apart.
  size_t i = 0;
  while (i < size && text[i] != '\0') {
    // Plain char may be signed, and a byte such as 0x82 would then be negative and miss every
    // range below.
    const auto b = static_cast<unsigned char>(text[i]);
    // Control bytes, line breaks among them, fail the text even though they are ASCII.
    if (b < 0x20) return false;
    if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
      ++i;
      continue;
    }
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    // Bytes that are neither single nor lead (0x80, 0xA0, 0xFD to 0xFF) end here. The size test
    // comes before text[i + 1] is read, so a lead byte in the field's last place is refused
    // without reading past the field.
    if (!lead || i + 1 >= size) return false;
    const auto t = static_cast<unsigned char>(text[i + 1]);
    // A terminator straight after a lead byte fails here too, as 0x00 lies below 0x40.
    if (t < 0x40 || t > 0xFC || t == 0x7F) return false;
    i += 2;
  }
  // i equals size when the loop ran out of field without meeting a zero byte, so an unterminated
  // text fails.
  return i < size;
}

// Looks at raw bytes, so padding and fields no test names count as well; one stray non-zero byte
// makes a row count as filled.
bool AllZero(const void* p, size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

// CP932 of a UTF-8 literal, through the compiler's execution character set.
std::string Sjis(const char* text) { return text; }

class MonsterCatalogue : public ::testing::Test {
 protected:
  // The table is global and outlives each test. Zeroing it first means a row that
  // InitMonsterKinds() does not write reads as zeros, whichever test ran before.
  void SetUp() override {
    std::memset(gCatalogueState.monsterKinds, 0, sizeof(gCatalogueState.monsterKinds));
    InitMonsterKinds();
  }
};

class ItemCatalogue : public ::testing::Test {
 protected:
  // No memset is needed here: BuildingClearsFirstSoTwiceGivesTheSameTable holds
  // InitItemKindTable() to clearing the table itself.
  void SetUp() override { InitItemKindTable(); }
};

// ---------------------------------------------------------------------------
// Monster kinds

TEST_F(MonsterCatalogue, EmptyRowsAroundTheFilledOnes) {
  // Row 0 is empty but for its drop rate, so it can't go through AllZero. Comparing it whole with
  // a record that has only dropRate set also catches any other field filled by mistake.
  MonsterKindRecord row0{};
  row0.dropRate = 999;
  EXPECT_EQ(0, std::memcmp(&gCatalogueState.monsterKinds[0], &row0, sizeof(row0)));
  // The table has 250 rows (62000 bytes at 248 each), so this covers kinds 207 to 249.
  for (int kind = 207; kind < kMonsterKindCount; ++kind) {
    EXPECT_TRUE(AllZero(&gCatalogueState.monsterKinds[kind], sizeof(MonsterKindRecord))) << "kind " << kind;
  }
  for (int kind = 1; kind <= 206; ++kind) {
    EXPECT_NE('\0', gCatalogueState.monsterKinds[kind].name[0]) << "kind " << kind;
    EXPECT_GE(gCatalogueState.monsterKinds[kind].maxHp, 1) << "kind " << kind;
  }
}

TEST_F(MonsterCatalogue, ReadsPastTheTableGiveTheEmptyRow) {
  // 250 is the first index past the table and -1 the one just before it; the others lie further
  // out.
  for (int kind : {-1, 250, 251, 1000, 32767}) {
    const MonsterKindRecord& row = MonsterKindAt(kind);
    EXPECT_TRUE(AllZero(&row, sizeof(row))) << "kind " << kind;
  }
  // Addresses are compared, not contents: within the table MonsterKindAt must return the row
  // itself, up to the last index, 249.
  EXPECT_EQ(&gCatalogueState.monsterKinds[206], &MonsterKindAt(206));
  EXPECT_EQ(&gCatalogueState.monsterKinds[249], &MonsterKindAt(249));
  // Kind 0 is a valid index and keeps its drop rate of 999, while a read out of range gives 0
  // there. The two kinds of empty row must not be mixed up.
  EXPECT_EQ(999, MonsterKindAt(0).dropRate);
}

// The rows below are filled by position, so the order of these members is the order of the
// columns. The first row reads: kind 1, attack 3, defence 1, exp 3, HP 4, drop rate 10, flags 0x1,
// catalogue number 537, no figure, no ability.
struct FixedMonsterRow {
  int kind, attack, defence, exp, maxHp, dropRate;
  uint32_t flags;
  int catalogueNo, figure, ability;
};

TEST_F(MonsterCatalogue, RowsOtherCodeNames) {
  const FixedMonsterRow rows[] = {
      {1, 3, 1, 3, 4, 10, 0x1, 537, 0, 0},
      {33, 100, 40, 1000, 950, 999, 0x49, 435, 0, 0},
      {34, 100, 40, 1000, 950, 999, 0x41, 436, 0, 0},
      {49, 0, 0, 0, 20, 1, 0x14, 432, 3, 0},
      {50, 0, 0, 0, 9999, 999, 0x800009, 0, 0, 0},
      {79, 0, 0, 2, 1, 20, 0x800044, 414, 0, 0},
      {97, 10, 1, 100, 1, 10, 0x1001, 343, 0, 0},
      {101, 10, 5, 50, 16, 20, 0x80002, 113, 0, 0},
      {102, 10, 5, 50, 16, 20, 0x80002, 114, 0, 0},
      {103, 10, 5, 50, 16, 20, 0x80002, 114, 0, 0},
      {104, 10, 5, 50, 16, 20, 0x80002, 114, 0, 0},
      {112, 3, 1, 3, 4, 10, 0x4, 528, 0, 0},
      {149, 3, 1, 3, 4, 10, 0x4000, 599, 0, 0},
      {130, 10, 1, 1, 1, 999, 0x4, 0, 0, 0},
      {168, 80, 40, 100, 70, 3, 0x80001, 804, 0, 1},
      {203, 90, 88, 99999, 777, 999, 0, 853, 0, 9},
      {206, 10, 15, 180, 37, 20, 0x1, 569, 51, 0},
  };
  for (const FixedMonsterRow& want : rows) {
    // The expectations print only the two values, so the trace adds the kind to a failure's
    // message.
    SCOPED_TRACE(want.kind);
    const MonsterKindRecord& got = gCatalogueState.monsterKinds[want.kind];
    EXPECT_EQ(want.attack, got.attack);
    EXPECT_EQ(want.defence, got.defence);
    EXPECT_EQ(want.exp, got.exp);
    EXPECT_EQ(want.maxHp, got.maxHp);
    EXPECT_EQ(want.dropRate, got.dropRate);
    EXPECT_EQ(want.flags, got.flags);
    EXPECT_EQ(want.catalogueNo, got.catalogueNo);
    EXPECT_EQ(want.figure, got.figureSprite);
    EXPECT_EQ(want.ability, got.abilityBits);
  }
  // The shopkeeper turned thief-hunter loses the friendly bit.
  EXPECT_EQ(0u, gCatalogueState.monsterKinds[34].flags & MONSTER_FLAG_FRIENDLY);
  // Rows without description lines, and every other row with at least one.
  for (int kind = 1; kind <= 206; ++kind) {
    // These four kinds must have all their lines empty. For the rest only the first line is
    // required, so a text that starts on a later line fails.
    const bool silent = kind == 50 || kind == 112 || kind == 130 || kind == 149;
    const MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
    for (const auto& line : row.descLines) {
      if (silent) { EXPECT_EQ('\0', line[0]) << "kind " << kind; }
    }
    if (!silent) { EXPECT_NE('\0', row.descLines[0][0]) << "kind " << kind; }
  }
}

TEST_F(MonsterCatalogue, ColumnBoundsAndDropRates) {
  // Counts kinds per drop rate. The wanted counts add up to 206 (12+1+1+1+30+104+57), one for each
  // filled kind, and comparing whole maps also fails on a rate that isn't listed. Row 0, with its
  // 999, stays out because the loop starts at 1.
  std::map<int, int> dropRates;
  for (int kind = 1; kind <= 206; ++kind) {
    const MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
    SCOPED_TRACE(kind);
    EXPECT_GE(row.attack, 0);
    EXPECT_LE(row.attack, 100);
    EXPECT_GE(row.defence, 0);
    EXPECT_LE(row.defence, 88);
    EXPECT_GE(row.exp, 0);
    EXPECT_LE(row.exp, 99999);
    EXPECT_GE(row.maxHp, 1);
    EXPECT_LE(row.maxHp, 9999);
    ++dropRates[row.dropRate];
    // Kind 203 alone reaches the upper bounds of defence (88) and exp (99999); for the others the
    // bounds are strict.
    if (kind != 203) {
      EXPECT_LT(row.defence, 88);
      EXPECT_LT(row.exp, 99999);
    }
  }
  const std::map<int, int> want = {{1, 12}, {3, 1}, {6, 1}, {8, 1}, {10, 30}, {20, 104}, {999, 57}};
  EXPECT_EQ(want, dropRates);
  // These eleven kinds and kind 49 make up the twelve with drop rate 1 in the distribution above.
  for (int kind : {20, 32, 44, 65, 86, 120, 132, 143, 171, 184, 189}) {
    EXPECT_EQ(1, gCatalogueState.monsterKinds[kind].dropRate) << "boss kind " << kind;
  }
}

TEST_F(MonsterCatalogue, FlagBitCounts) {
  // Each pair is a flag bit and the number of kinds that carry it. The two bits with a count of 0
  // are listed on purpose: they enter the known mask, yet no kind may have them.
  const std::pair<uint32_t, int> counts[] = {
      {0x1, 112},  {0x2, 17},     {0x4, 41},      {0x8, 30},       {0x10, 1},      {0x20, 11},
      {0x40, 39},  {0x80, 18},    {0x100, 13},    {0x200, 18},     {0x400, 6},     {0x800, 9},
      {0x1000, 10}, {0x2000, 8},  {0x4000, 5},    {0x8000, 16},    {0x10000, 0},   {0x20000, 7},
      {0x40000, 4}, {0x80000, 15}, {0x100000, 7}, {0x200000, 15},  {0x400000, 0},  {0x800000, 16},
  };
  uint32_t known = 0;
  for (const auto& [bit, count] : counts) {
    known |= bit;
    int rows = 0;
    // A kind counts once for each of its bits: kind 33, with flags 0x49, counts under 0x40, 0x8
    // and 0x1.
    for (int kind = 1; kind <= 206; ++kind) rows += (gCatalogueState.monsterKinds[kind].flags & bit) != 0;
    EXPECT_EQ(count, rows) << std::hex << "bit 0x" << bit;
  }
  for (int kind = 1; kind <= 206; ++kind) {
    // The 24 listed bits make the mask 0xFFFFFF, so this fails on any bit from 0x1000000 up.
    EXPECT_EQ(0u, gCatalogueState.monsterKinds[kind].flags & ~known) << "kind " << kind;
  }
}

// Every kind whose bit some rule of the monsters' turn names carries it.
TEST_F(MonsterCatalogue, FlagsOfTheNamedKinds) {
  // The check goes one way: a listed kind must carry the bit, but a kind missing from its list may
  // carry it too without failing here. FlagBitCounts bounds how many do.
  const std::pair<uint32_t, std::vector<int>> named[] = {
      {MONSTER_FLAG_TWO_BLOWS, {44, 60, 110, 122, 129, 162, 191}},
      {MONSTER_FLAG_FAST, {20, 39, 60, 64, 68, 96, 101, 102, 103, 104, 111, 117, 151, 168, 189}},
      {MONSTER_FLAG_RIPPLE, {73, 105, 119, 135, 136, 139, 140, 147}},
      {MONSTER_FLAG_VAMPIRE, {2, 11, 51, 52, 66, 69, 71, 95, 101, 102, 103, 104, 113, 114, 133, 138, 167}},
      {MONSTER_FLAG_ANCIENT, {86, 87, 110, 164}},
      {MONSTER_FLAG_FRIENDLY, {33, 36, 50, 53, 57, 58, 74, 81, 83, 105, 106, 107, 108, 199}},
  };
  for (const auto& [bit, kinds] : named) {
    for (int kind : kinds) {
      EXPECT_NE(0u, gCatalogueState.monsterKinds[kind].flags & bit) << std::hex << "bit 0x" << bit << std::dec << " kind " << kind;
    }
  }
  // The butler is no friend; only the hero's double is a companion.
  EXPECT_EQ(0u, gCatalogueState.monsterKinds[61].flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION));
  for (int kind = 1; kind <= 206; ++kind) {
    // Checked both ways: kind 49 must have the companion bit and no other kind may.
    EXPECT_EQ(kind == 49, (gCatalogueState.monsterKinds[kind].flags & MONSTER_FLAG_COMPANION) != 0) << "kind " << kind;
  }
}

TEST_F(MonsterCatalogue, AbilityBitsFollowTheSpecialActionRules) {
  // Listed by value because many kinds share one; the loop below turns it round into a value for
  // each kind. A kind must stand under one value only, or the larger one would overwrite the
  // smaller, as the map is walked in rising order.
  const std::map<uint8_t, std::vector<int>> byValue = {
      {1, {7, 15, 21, 40, 41, 42, 47, 48, 56, 67, 76, 80, 93, 95, 120, 121, 123, 126, 132, 136, 140, 141, 151, 155,
           158, 168, 172, 174, 184, 204}},
      {2, {35, 100, 124, 134, 157, 164, 165, 193}},
      {5, {167}},
      {6, {30, 46, 84, 85, 99, 153, 182, 194}},
      {9, {113, 114, 128, 171, 203}},
      {10, {63, 65, 72, 98, 118, 125, 137, 143, 145, 150, 154, 159, 162, 169, 205}},
  };
  std::map<int, uint8_t> want;
  for (const auto& [value, kinds] : byValue) {
    for (int kind : kinds) want[kind] = value;
  }
  for (int kind = 1; kind <= 206; ++kind) {
    // A kind in none of the lists must have no ability bits at all. Kind 203 is expected to have
    // 9, for example, and kind 206, which is not listed, 0.
    const uint8_t expected = want.count(kind) ? want[kind] : 0;
    EXPECT_EQ(expected, gCatalogueState.monsterKinds[kind].abilityBits) << "kind " << kind;
  }
}

TEST_F(MonsterCatalogue, FiguresAndStoryParts) {
  int withoutFigure = 0;
  std::map<int, int> perPart;
  for (int kind = 1; kind <= 206; ++kind) {
    const MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
    // Counted before the skip below, so kinds 50 and 130 are among the 154 without a figure.
    if (row.figureSprite == 0) ++withoutFigure;
    EXPECT_LE(row.figureSprite, 65) << "kind " << kind;
    if (kind == 50 || kind == 130) {
      EXPECT_EQ(0, row.catalogueNo);
      continue;
    }
    EXPECT_GE(row.catalogueNo, 100) << "kind " << kind;
    EXPECT_LE(row.catalogueNo, 899) << "kind " << kind;
    // The hundreds digit of the catalogue number is the story part: 537 belongs to part 5.
    ++perPart[row.catalogueNo / 100];
  }
  // That leaves 52 of the 206 kinds with a figure of their own.
  EXPECT_EQ(154, withoutFigure);
  EXPECT_EQ(48, perPart[3]);
  // Together with the line above, this makes part 3 the largest, with no other part equal to it.
  for (const auto& [part, rows] : perPart) {
    if (part != 3) { EXPECT_LT(rows, 48) << "part " << part; }
  }
  // Kinds whose attacks show a figure drawn from elsewhere still need one.
  for (int kind : {129, 167, 174, 179}) { EXPECT_NE(0, gCatalogueState.monsterKinds[kind].figureSprite) << "kind " << kind; }
  // The book reader's summon groups 0..6 are story parts 1..7.
  const std::vector<std::vector<int>> groups = {
      {5, 51, 52, 73, 71, 69, 66},
      {88, 94, 56, 11, 135, 95, 136, 87, 109, 110, 111},
      {2, 3, 6, 7, 9, 155, 4, 13, 119, 28, 122, 38, 46, 14, 113, 15, 78, 121, 133},
      {79, 128, 77, 39, 26, 76, 12, 31, 115, 47, 17, 145, 35, 21, 147, 44, 150, 158, 187},
      {1, 131, 29, 48, 62, 10, 63, 84, 43, 85, 18, 123, 64, 124, 152, 125},
      {141, 134, 99, 72, 59, 80, 160, 60, 98, 93, 148, 153, 156, 157, 154},
      {166},
  };
  for (size_t group = 0; group < groups.size(); ++group) {
    for (int kind : groups[group]) {
      // Groups count from 0 and parts from 1. Kind 1 is in group 4 and has catalogue number 537:
      // 537 / 100 = 5 = 4 + 1.
      EXPECT_EQ(static_cast<int>(group) + 1, gCatalogueState.monsterKinds[kind].catalogueNo / 100) << "kind " << kind;
    }
  }
}

// Every kind of a dungeon's last floors outclasses every kind of its first.
TEST_F(MonsterCatalogue, StrengthGrowsWithDepth) {
  struct Dungeon {
    std::vector<int> firstFloors, lastFloors;
  };
  // The lists are written out here, not read from the game's floor data, so a change to which
  // kinds appear on these floors has to be carried over by hand.
  const Dungeon dungeons[] = {
      {{1, 5, 79, 2, 93, 3}, {113, 15, 123, 44, 72, 66, 32, 84, 43, 80, 65, 119}},        // dungeon 2
      {{5, 1, 147, 79, 88, 2, 93, 94, 3}, {111, 98, 120, 60, 114, 118, 151, 181, 187, 166, 157}},  // dungeon 3
  };
  // Each deep kind is set against each shallow one, 12 x 6 = 72 pairs for dungeon 2 and 11 x 9 =
  // 99 for dungeon 3. In attack, HP and exp taken singly, the weakest deep kind must therefore
  // beat the strongest shallow one; a tie fails. Defence is not compared.
  for (const Dungeon& dungeon : dungeons) {
    for (int deep : dungeon.lastFloors) {
      for (int shallow : dungeon.firstFloors) {
        const MonsterKindRecord& d = gCatalogueState.monsterKinds[deep];
        const MonsterKindRecord& s = gCatalogueState.monsterKinds[shallow];
        EXPECT_GT(d.attack, s.attack) << deep << " vs " << shallow;
        EXPECT_GT(d.maxHp, s.maxHp) << deep << " vs " << shallow;
        EXPECT_GT(d.exp, s.exp) << deep << " vs " << shallow;
      }
    }
  }
}

TEST_F(MonsterCatalogue, TextsAreShiftJisWithinTheirWidths) {
  std::set<std::string> names;
  for (int kind = 1; kind <= 206; ++kind) {
    const MonsterKindRecord& row = gCatalogueState.monsterKinds[kind];
    SCOPED_TRACE(kind);
    EXPECT_TRUE(IsShiftJisText(row.name, sizeof(row.name)));
    // The limit is in bytes: 18 half-width characters or 9 full-width ones.
    EXPECT_LE(std::strlen(row.name), 18u);
    // insert() reports false in second when the name is already in the set, so the failure is
    // traced to the later of the two kinds.
    EXPECT_TRUE(names.insert(row.name).second) << "name used twice";
    for (const auto& line : row.descLines) {
      EXPECT_TRUE(IsShiftJisText(line, sizeof(line)));
      EXPECT_LE(std::strlen(line), 44u);
    }
  }
  EXPECT_EQ(Sjis("ｺﾋﾟｰ人形"), gCatalogueState.monsterKinds[49].name);
}

// ---------------------------------------------------------------------------
// Item kinds

bool InRange(int kind, int low, int high) { return kind >= low && kind <= high; }

// The tests' own grouping of item kinds. The class is worked out from the kind number alone, never
// from the table, so the table can be checked against it.
enum ItemClass { NONE, MONEY, DISC, RANGED, MEMORY, FOOD, ONE_USE, CONTAINER, BOOK };

// The class of a filled kind, or NONE for a kind without a row.
ItemClass ClassOfFilledKind(int kind) {
  if (kind == 1) return MONEY;
  // The gaps at 110 and 307 are kinds without a row. 199 counts as a DISC only so that it is taken
  // as filled; it has no name or stats, and the tests of DISC fields skip it.
  if (InRange(kind, 100, 109) || InRange(kind, 111, 142) || kind == 199 || InRange(kind, 200, 208) ||
      InRange(kind, 300, 306) || InRange(kind, 308, 321) || InRange(kind, 350, 373) || InRange(kind, 393, 399)) {
    return DISC;
  }
  if (InRange(kind, 400, 417)) return RANGED;
  if (kind == 560 || InRange(kind, 562, 580) || InRange(kind, 582, 594)) return MEMORY;
  if (kind == 600 || InRange(kind, 602, 605) || InRange(kind, 629, 641) || InRange(kind, 644, 655)) return FOOD;
  if (InRange(kind, 712, 733) || kind == 799) return ONE_USE;
  if (InRange(kind, 800, 810) || InRange(kind, 815, 817) || InRange(kind, 850, 855)) return CONTAINER;
  if (InRange(kind, 888, 1004)) return BOOK;
  return NONE;
}

bool HasActiveAbility(int kind) {
  // These ranges run across the empty kinds 110 and 307, so ask only about kinds
  // ClassOfFilledKind() calls a DISC. The DISCs left out, 350 to 373, are the ones without an
  // active ability.
  return InRange(kind, 100, 142) || InRange(kind, 200, 208) || InRange(kind, 300, 321) || InRange(kind, 393, 399);
}

bool StartsWith(const char* text, const std::string& prefix) {
  // Compares the prefix's bytes without its terminator. A text shorter than the prefix differs at
  // its own terminator and gives false.
  return std::strncmp(text, prefix.c_str(), prefix.size()) == 0;
}

TEST(ItemCatalogueLayout, RecordAndTableSizes) {
  // The sizes fix the number of rows too: 313560 / 312 = 1005 item kinds (0 to 1004) and 62000 /
  // 248 = 250 monster kinds (0 to 249). A new field, a wider text or an added row changes them.
  EXPECT_EQ(312u, sizeof(ItemKindRecord));
  EXPECT_EQ(313560u, sizeof(gCatalogueState.itemKinds));
  EXPECT_EQ(248u, sizeof(MonsterKindRecord));
  EXPECT_EQ(62000u, sizeof(gCatalogueState.monsterKinds));
}

TEST(ItemCatalogueLayout, BuildingClearsFirstSoTwiceGivesTheSameTable) {
  InitItemKindTable();
  std::vector<unsigned char> first(sizeof(gCatalogueState.itemKinds));
  std::memcpy(first.data(), gCatalogueState.itemKinds, first.size());
  // The table is filled with a non-zero pattern before the second build, so a byte the build
  // neither clears nor writes, in a gap or in padding, shows up in the comparison.
  std::memset(gCatalogueState.itemKinds, 0x5A, sizeof(gCatalogueState.itemKinds));
  InitItemKindTable();
  EXPECT_EQ(0, std::memcmp(first.data(), gCatalogueState.itemKinds, first.size()));
  // This leaves the global table empty. The tests of the ItemCatalogue fixture don't suffer from
  // it, as SetUp() builds the table again.
  ClearItemKindTable();
  EXPECT_TRUE(AllZero(gCatalogueState.itemKinds, sizeof(gCatalogueState.itemKinds)));
}

TEST_F(ItemCatalogue, FilledRowsAndGaps) {
  int filled = 0;
  for (int kind = 0; kind < kItemKindCount; ++kind) {
    const bool empty = AllZero(&gCatalogueState.itemKinds[kind], sizeof(ItemKindRecord));
    // Fails both for a row that should be there and is all zero, and for a gap that holds data.
    EXPECT_EQ(ClassOfFilledKind(kind) == NONE, empty) << "kind " << kind;
    filled += !empty;
  }
  EXPECT_EQ(kFilledItemKindCount, filled);
  // Kinds that other code mentions but that have no row.
  for (int kind : {0, 110, 143, 198, 209, 299, 307, 322, 349, 374, 392, 418, 559, 561, 581, 595, 599, 601, 606, 628,
                   642, 643, 656, 700, 711, 734, 798, 811, 814, 818, 849, 856, 887}) {
    // Most of these stand right beside a range of filled kinds. The list does not use
    // ClassOfFilledKind(), so a range widened by one there and in the table alike would still fail
    // here.
    EXPECT_TRUE(AllZero(&gCatalogueState.itemKinds[kind], sizeof(ItemKindRecord))) << "kind " << kind;
  }
}

TEST_F(ItemCatalogue, ReadsPastTheTableGiveTheEmptyRow) {
  for (int kind : {-1, 1005, 1006, 1007, 40000}) {
    const ItemKindRecord& row = ItemKindAt(kind);
    EXPECT_TRUE(AllZero(&row, sizeof(row))) << "kind " << kind;
  }
  EXPECT_EQ(&gCatalogueState.itemKinds[1004], &ItemKindAt(1004));
  EXPECT_NE('\0', ItemKindAt(1004).name[0]);
}

TEST_F(ItemCatalogue, PricesWithinTheirClassBounds) {
  const std::map<ItemClass, std::pair<int, int>> bounds = {
      {DISC, {600, 99999}},  {RANGED, {450, 5000}},   {MEMORY, {300, 5000}},  {FOOD, {10, 1000}},
      {ONE_USE, {20, 10000}}, {CONTAINER, {400, 4600}}, {BOOK, {360, 20000}},
  };
  // Starts past kind 1, since money has no entry in bounds and is checked on its own below.
  for (int kind = 2; kind < kItemKindCount; ++kind) {
    const ItemClass cls = ClassOfFilledKind(kind);
    // This must come before bounds.at(), which throws for a class without an entry, as NONE is.
    // Kind 199 has price 0 and would fall below the DISCs' lower bound.
    if (cls == NONE || kind == 199) continue;
    const auto [low, high] = bounds.at(cls);
    EXPECT_GE(gCatalogueState.itemKinds[kind].price, low) << "kind " << kind;
    EXPECT_LE(gCatalogueState.itemKinds[kind].price, high) << "kind " << kind;
    // Only these two kinds may stand at the DISCs' upper bound itself.
    if (kind != 141 && kind != 142) { EXPECT_LT(gCatalogueState.itemKinds[kind].price, 99999) << "kind " << kind; }
  }
  EXPECT_EQ(99999, gCatalogueState.itemKinds[141].price);
  EXPECT_EQ(99999, gCatalogueState.itemKinds[142].price);
  EXPECT_EQ(0, gCatalogueState.itemKinds[1].price);
  EXPECT_EQ(Sjis("[お金]"), gCatalogueState.itemKinds[1].statsLine);
}

TEST_F(ItemCatalogue, FieldsEachClassUses) {
  for (int kind = 1; kind < kItemKindCount; ++kind) {
    const ItemClass cls = ClassOfFilledKind(kind);
    if (cls == NONE || kind == 199) continue;
    const ItemKindRecord& row = gCatalogueState.itemKinds[kind];
    SCOPED_TRACE(kind);
    EXPECT_NE('\0', row.name[0]);
    EXPECT_NE('\0', row.statsLine[0]);
    // The blocks below go by exclusion: each names the classes that may use a field and wants it
    // empty in the others. Ranged kinds share the shout and the extra flag with DISCs, but not the
    // slot, boosted line or seal letter.
    const bool disc = cls == DISC, ranged = cls == RANGED;
    if (!disc) {
      EXPECT_EQ(0, row.abilitySlot);
      EXPECT_EQ('\0', row.descLine1Boosted[0]);
      EXPECT_EQ('\0', row.sealLetter[0]);
    }
    if (!disc && !ranged) {
      EXPECT_EQ('\0', row.shout[0]);
      EXPECT_EQ(0, row.extraFlag);
    }
    if (!disc && !ranged && cls != CONTAINER) { EXPECT_EQ(0, row.storyPart); }
    if (disc || ranged || cls == CONTAINER || cls == MONEY) { EXPECT_EQ('\0', row.useMessage[0]); }
    if (disc || ranged) {
      EXPECT_NE('\0', row.shout[0]);
      EXPECT_LE(row.extraFlag, 2);
    }
    if (cls != MONEY) { EXPECT_NE('\0', row.descLine2[0]); }
  }
  // 199 carries nothing but the warning that ability 104 wears a DISC out.
  ItemKindRecord only199{};
  std::strcpy(only199.descLine2, Sjis("こわれるぞ。").c_str());
  // The whole record is compared, so a name, price or any other field given to 199 fails. The
  // other tests skip the kind because of this emptiness.
  EXPECT_EQ(0, std::memcmp(&only199, &gCatalogueState.itemKinds[199], sizeof(only199)));
}

TEST_F(ItemCatalogue, DiscAbilityLines) {
  int boosted = 0;
  for (int kind = 100; kind <= 399; ++kind) {
    if (ClassOfFilledKind(kind) != DISC || kind == 199) continue;
    const ItemKindRecord& row = gCatalogueState.itemKinds[kind];
    SCOPED_TRACE(kind);
    EXPECT_TRUE(StartsWith(row.descLine1, Sjis("[発動]")));
    if (HasActiveAbility(kind)) {
      ++boosted;
      EXPECT_TRUE(StartsWith(row.descLine1Boosted, Sjis("[★発動]")));
      EXPECT_NE('\0', row.sealLetter[0]);
      // The shout of a DISC without an ability is this very word, so one with an ability must have
      // a different text.
      EXPECT_NE(Sjis("なし"), row.shout);
    } else {
      EXPECT_EQ(Sjis("[発動]なし"), row.descLine1);
      EXPECT_EQ('\0', row.descLine1Boosted[0]);
      EXPECT_EQ(Sjis("なし"), row.shout);
      EXPECT_EQ(0, row.storyPart);
      EXPECT_EQ('\0', row.sealLetter[0]);
    }
  }
  // 42 kinds from 100 to 142, 9 from 200, 21 from 300 to 321 and 7 from 393, with the gaps at 110
  // and 307 taken off.
  EXPECT_EQ(79, boosted);
  for (int kind = 400; kind <= 417; ++kind) {
    const ItemKindRecord& row = gCatalogueState.itemKinds[kind];
    EXPECT_TRUE(StartsWith(row.statsLine, Sjis("[遠距離ｽﾀﾝﾄﾞ]"))) << "kind " << kind;
    // Ranged kinds carry the ability line in descLine2, where the other DISCs have it in
    // descLine1.
    EXPECT_TRUE(StartsWith(row.descLine2, Sjis("[発動]"))) << "kind " << kind;
    EXPECT_EQ(0, row.extraFlag) << "kind " << kind;
  }
}

TEST_F(ItemCatalogue, SlotAndStoryPartCounts) {
  std::map<int, int> slots, parts;
  for (int kind = 100; kind <= 399; ++kind) {
    if (ClassOfFilledKind(kind) != DISC || kind == 199) continue;
    ++slots[gCatalogueState.itemKinds[kind].abilitySlot];
    ++parts[gCatalogueState.itemKinds[kind].storyPart];
  }
  // The four slots add up to 103, the number of DISCs without 199.
  EXPECT_EQ((std::map<int, int>{{1, 38}, {2, 15}, {3, 32}, {4, 18}}), slots);
  // The 24 DISCs without an active ability already have part 0, so this also means that each DISC
  // with one has a story part.
  EXPECT_EQ(24, parts[0]);
  EXPECT_EQ(2, parts[10]);
  for (int once : {8, 11, 12, 13, 16}) { EXPECT_EQ(1, parts[once]) << "part " << once; }
  EXPECT_EQ(72, parts[3] + parts[4] + parts[5] + parts[6] + parts[7]);
  int partsSeen = 0;
  for (const auto& [part, rows] : parts) partsSeen += rows;
  // The counts checked above come to 24 + 2 + 5 + 72 = 103 as well, which leaves no room for a
  // DISC with any other part code.
  EXPECT_EQ(103, partsSeen);
  // Story parts of ranged DISCs and containers use the same codes.
  const std::set<int> codes = {0, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 16, 99};
  for (int kind = 400; kind <= 855; ++kind) {
    const ItemClass cls = ClassOfFilledKind(kind);
    if (cls == RANGED || cls == CONTAINER) { EXPECT_TRUE(codes.count(gCatalogueState.itemKinds[kind].storyPart)) << "kind " << kind; }
  }
  EXPECT_EQ(99, gCatalogueState.itemKinds[810].storyPart);
  EXPECT_EQ(99, gCatalogueState.itemKinds[855].storyPart);
  // Gaps in this range pass because their story part is 0.
  for (int kind = 800; kind <= 854; ++kind) {
    if (kind != 810) { EXPECT_NE(99, gCatalogueState.itemKinds[kind].storyPart) << "kind " << kind; }
  }
}

// The stats lines show the numbers that equipping and throwing use.
TEST_F(ItemCatalogue, StatsLinesShowTheBaseValues) {
  // Each entry is a kind with its attack and defence. All 79 DISCs with an active ability are
  // here; 350 to 373 are not checked.
  const std::map<int, std::pair<int, int>> base = {
      {100, {8, 4}}, {101, {4, 1}}, {102, {9, 3}}, {103, {2, 1}}, {104, {7, 1}}, {105, {3, 2}}, {106, {7, 1}},
      {107, {2, 1}}, {108, {4, 3}}, {109, {6, 2}}, {111, {9, 4}}, {112, {5, 3}}, {113, {4, 0}}, {114, {3, 1}},
      {115, {4, 2}}, {116, {1, 2}}, {117, {2, 2}}, {118, {2, 3}}, {119, {2, 3}}, {120, {3, 4}}, {121, {7, 1}},
      {122, {6, 0}}, {123, {8, 0}}, {124, {1, 1}}, {125, {1, 1}}, {126, {1, 0}}, {127, {1, 4}}, {128, {3, 1}},
      {129, {0, 1}}, {130, {0, 0}}, {131, {3, 4}}, {132, {4, 5}}, {133, {7, 2}}, {134, {0, 1}}, {135, {0, 1}},
      {136, {0, 0}}, {137, {0, 0}}, {138, {0, 0}}, {139, {0, 0}}, {140, {9, 9}}, {141, {13, 1}}, {142, {5, 3}},
      {200, {0, 5}}, {201, {1, 4}}, {202, {0, 8}}, {203, {1, 4}}, {204, {1, 8}}, {205, {1, 5}}, {206, {0, 3}},
      {207, {2, 2}}, {208, {0, 13}}, {300, {0, 0}}, {301, {1, 2}}, {302, {0, 0}}, {303, {0, 0}}, {304, {3, 6}},
      {305, {1, 1}}, {306, {0, 0}}, {308, {2, 0}}, {309, {3, 1}}, {310, {0, 0}}, {311, {0, 0}}, {312, {2, 0}},
      {313, {1, 1}}, {314, {0, 6}}, {315, {2, 1}}, {316, {0, 0}}, {317, {4, 1}}, {318, {2, 3}}, {319, {2, 2}},
      {320, {0, 0}}, {321, {0, 0}}, {393, {0, 0}}, {394, {9, 9}}, {395, {0, 0}}, {396, {0, 0}}, {397, {8, 8}},
      {398, {10, 10}}, {399, {11, 11}},
  };
  for (const auto& [kind, values] : base) {
    // The line is rebuilt byte for byte, so spacing and punctuation count: kind 100 with {8, 4}
    // must read "攻撃:8 防御:4".
    const std::string want = Sjis("攻撃:") + std::to_string(values.first) + " " + Sjis("防御:") +
                             std::to_string(values.second);
    EXPECT_EQ(want, gCatalogueState.itemKinds[kind].statsLine) << "kind " << kind;
  }
  const std::map<int, int> shotPower = {{400, 10}, {401, 2}, {402, 8}, {403, 6}, {407, 15},
                                        {410, 4},  {411, 5}, {414, 12}, {415, 7}, {416, 16}};
  for (int kind = 400; kind <= 417; ++kind) {
    // A ranged kind missing from shotPower must show an attack of 0, as 404 does; the zero is
    // written out in its line, not left off.
    const int power = shotPower.count(kind) ? shotPower.at(kind) : 0;
    const std::string want = Sjis("[遠距離ｽﾀﾝﾄﾞ] 攻撃:") + std::to_string(power);
    EXPECT_EQ(want, gCatalogueState.itemKinds[kind].statsLine) << "kind " << kind;
  }
}

TEST_F(ItemCatalogue, ClassTagsAndUseLines) {
  int specialTags = 0;
  for (int kind = 1; kind < kItemKindCount; ++kind) {
    const ItemClass cls = ClassOfFilledKind(kind);
    const ItemKindRecord& row = gCatalogueState.itemKinds[kind];
    // Counted over all kinds, not just the one-use class, so the tag turning up in any other class
    // breaks the count of 1 below.
    if (Sjis("[特殊ｱｲﾃﾑ]") == row.statsLine) ++specialTags;
    if (cls == MEMORY) { EXPECT_EQ(Sjis(kind == 582 ? "[消耗DISC]" : "[記憶DISC]"), row.statsLine) << kind; }
    if (cls == FOOD) { EXPECT_EQ(Sjis("[食べ物]"), row.statsLine) << kind; }
    if (cls == ONE_USE && kind != 733) { EXPECT_EQ(Sjis("[消費ｱｲﾃﾑ]"), row.statsLine) << kind; }
    // Only the opening bracket is required of a container; the tag's wording is left open.
    if (cls == CONTAINER) { EXPECT_EQ('[', row.statsLine[0]) << kind; }
    if (cls == BOOK) {
      const bool noFirstLine = InRange(kind, 888, 895) || kind == 899 || kind == 900;
      // Comparing the two conditions works both ways: the ten books named must have no first line,
      // and the others must have one.
      EXPECT_EQ(noFirstLine, row.descLine1[0] == '\0') << kind;
      EXPECT_NE('\0', row.useMessage[0]) << kind;
    }
    const bool usable = cls == MEMORY || cls == FOOD || cls == ONE_USE;
    // These three are excused from having a use message. Only 729 is then required to have none,
    // further down; 730 and 731 may go either way.
    const bool ownPage = kind == 729 || kind == 730 || kind == 731;
    if (usable && !ownPage) { EXPECT_NE('\0', row.useMessage[0]) << kind; }
  }
  EXPECT_EQ(1, specialTags);
  EXPECT_EQ(Sjis("[特殊ｱｲﾃﾑ]"), gCatalogueState.itemKinds[733].statsLine);
  // The wallet's handler shows its own page and then the kind's empty message.
  EXPECT_EQ('\0', gCatalogueState.itemKinds[729].useMessage[0]);
}

TEST_F(ItemCatalogue, TextsAreShiftJisWithinTheirWidths) {
  std::set<std::string> names;
  for (int kind = 0; kind < kItemKindCount; ++kind) {
    const ItemKindRecord& row = gCatalogueState.itemKinds[kind];
    SCOPED_TRACE(kind);
    // Each text travels with its field's size, taken while it is still an array; once it is a
    // pointer, sizeof would give the pointer's size.
    const std::pair<const char*, size_t> fields[] = {
        {row.name, sizeof(row.name)},           {row.statsLine, sizeof(row.statsLine)},
        {row.descLine1, sizeof(row.descLine1)}, {row.descLine1Boosted, sizeof(row.descLine1Boosted)},
        {row.descLine2, sizeof(row.descLine2)}, {row.sealLetter, sizeof(row.sealLetter)},
        {row.shout, sizeof(row.shout)},         {row.useMessage, sizeof(row.useMessage)},
    };
    for (const auto& [text, size] : fields) { EXPECT_TRUE(IsShiftJisText(text, size)); }
    // At most 39 bytes of a use message reach the message window.
    EXPECT_LE(std::strlen(row.useMessage), 39u);
    // Gaps and kind 199 have empty names, which would otherwise count as one name used many times.
    if (row.name[0] != '\0') { EXPECT_TRUE(names.insert(row.name).second) << "name used twice"; }
  }
  // Names other texts of the game use for these kinds.
  EXPECT_EQ(Sjis("ﾄﾗｸﾀｰのﾀｲﾔ"), gCatalogueState.itemKinds[802].name);
  EXPECT_EQ(Sjis("乳母車"), gCatalogueState.itemKinds[817].name);
  EXPECT_EQ(Sjis("波紋のツボ"), gCatalogueState.itemKinds[850].name);
  EXPECT_EQ(Sjis("ビン"), gCatalogueState.itemKinds[851].name);
  EXPECT_EQ(Sjis("ランドセル"), gCatalogueState.itemKinds[852].name);
}

// Tests the checker itself, since a checker that let everything pass would make the text tests
// above worthless.
TEST(ShiftJisCheck, CatchesBrokenText) {
  EXPECT_TRUE(IsShiftJisText("abc", 4));
  // Four full-width characters take 8 bytes and the terminator the ninth.
  EXPECT_TRUE(IsShiftJisText(Sjis("ガルネオ").c_str(), 9));
  EXPECT_FALSE(IsShiftJisText(Sjis("ガルネオ").c_str(), 8));  // no room for the terminator
  // The lead byte still has a byte after it within the field, so it is the trail range that
  // refuses it, not the size test.
  const char lonelyLead[] = {'\x82', '\0'};
  EXPECT_FALSE(IsShiftJisText(lonelyLead, sizeof(lonelyLead)));
  const char badTrail[] = {'\x82', '\x20', '\0'};
  EXPECT_FALSE(IsShiftJisText(badTrail, sizeof(badTrail)));
  // The first two bytes happen to form a valid pair, so the loop goes on to 0x82. That is a lead
  // byte with only the terminator after it, and the text fails there.
  const char utf8[] = {'\xE3', '\x81', '\x82', '\0'};  // "あ" left in UTF-8
  EXPECT_FALSE(IsShiftJisText(utf8, sizeof(utf8)));
}

}  // namespace
