// The naming screen played with keys: the byte limits, the marks, deleting,
// the stores of a kind's name and of a paper's title, the recent names, the
// cursor's moves; and the title book with its file, in a folder of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "items/bag_fixture.h"
#include "items/item_screen_fixture.h"
#include "items/naming_screen.h"
#include "items/title_book.h"
#include "run/run_state.h"
#include "support/temp_folder.h"

namespace item_screen_test {
namespace {

constexpr int kAct = kKeyZ;
constexpr int kDash = kKeyX;
constexpr int kL = kKeyLeft;
constexpr int kR = kKeyRight;
constexpr int kU = kKeyUp;
constexpr int kD = kKeyDown;
constexpr int kVoiced = kKeyLeftShift;  // the diagonal button
constexpr int kVoiced2 = kKeyA;         // the command button
constexpr int kSemi = kKeyS;            // the shoot button
constexpr int kSemi2 = kKeyC;           // the turn button

// From any cell of the grid's first column: the command row's "決定".
#define STORE kU, kL, kAct
// From cell 10: the next character set, back on cell 10.
#define NEXT_SET kU, kAct, kD

// The bound of 60 keeps the read inside the row even when it holds no terminating zero.
std::string NameOf(const char* row) { return std::string(row, strnlen(row, 60)); }

// A missing file gives an empty string. Binary mode keeps the zero bytes that pad the records, so
// files can be compared byte for byte.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Tests feed key lists to the screen and then read the name tables, the recent names and the title
// book. The book is written as a real file, so the fixture works in a temporary folder between
// SetUp and TearDown.
class NamingScreen : public ItemScreen {
 protected:
  void SetUp() override {
    ItemScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(folder_.Enter("garneo_names_"));
    EmptyBag();
    gRunState.saveSlot = 1;
    // The names block is heap memory, and free accepts null. The count and the blocks' indices
    // refer to records in it, so they are cleared together with it.
    std::free(gItemState.containerNames);
    gItemState.containerNames = nullptr;
    gItemState.titleBookCount = 0;
    std::memset(gItemState.containerTitleIndex, 0, sizeof gItemState.containerTitleIndex);
    ResetNames();
  }
  void TearDown() override {
    std::free(gItemState.containerNames);
    gItemState.containerNames = nullptr;
    gItemState.titleBookCount = 0;
    folder_.Leave();
    ItemScreen::TearDown();
  }
  // No player names; the recent names "name01".."name20".
  static void ResetNames() {
    // Tests with several cases call this again to undo the reordering of the previous case; the
    // numbered names show where an entry has moved.
    std::memset(gItemState.kindPlayerNames, 0, sizeof gItemState.kindPlayerNames);
    std::memset(gItemState.containerPlayerNames, 0, sizeof gItemState.containerPlayerNames);
    std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
    for (int i = 0; i < kRecentNames; ++i) std::snprintf(gRunState.recentNames[i], 60, "name%02d", i + 1);
  }
  // The screen for the kind `kind` of the bag item in `slot`, as the command
  // window's name row starts it; returns what the screen returned.
  int Name(int kind, const std::vector<int>& keys, int slot = 1) {
    gItemState.selItemKind = kind;
    gItemState.selItemSlot = slot;
    gItemState.memoItemSlot = slot;
    gMenuState.inventoryWindowOpen = 1;
    // The start value -1 differs from the 1 the tests expect, so a screen that did not run to its
    // end is noticed.
    int result = -1;
    Play(keys, [&] { result = RunItemNamingScreen(); });
    // Whichever way the screen is left, the keyboard must be closed and the item window still
    // marked open.
    EXPECT_EQ(gMenuState.kanaKeyboardOpen, 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 1);
    return result;
  }
  static int CursorSounds() { return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), 100)); }
  // A paper in the bag on container block `block`.
  static int Paper(int block) {
    ItemRecord& p = Carry(800);
    p.containerIndex = block;
    gItemState.containerInUse[block] = 1;
    return gItemState.inventoryCount;
  }
  static std::string Title(int block) { return std::string(ContainerTitleOfBlock(block)); }
  static std::string BookFile() { return ReadBytes("01e.dat"); }
  // Pads the text with zeros to the 60 bytes a title takes in the file, so concatenated records
  // give the expected file contents.
  static std::string Record(const std::string& text) {
    std::string r = text;
    r.resize(60, '\0');
    return r;
  }

  TempWorkFolder folder_;
};

// ---- Typing.

TEST_F(NamingScreen, TypedNamesAreStoredPackedWithinTwentyBytes) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    const char* name;
    int bytes;
  };
  // Nine full-width characters take 18 of the 20 bytes, which leaves room for two half-width ones.
  std::vector<int> nineFull(9, kAct);
  // The head is taken by value, so nineFull stays unchanged and can be extended freely.
  auto with = [&](std::vector<int> head, std::initializer_list<int> tail) {
    head.insert(head.end(), tail);
    return head;
  };
  // The 19-byte case runs like this: nine あ make 18 bytes, two set changes reach half-width and ｱ
  // makes 19. One more change returns to the first set, where あ would make 21 and is refused. Two
  // changes back to half-width let ｱ fill byte 20. In the full cases the last typing press is
  // surplus: the eleventh あ and the twenty-first ｱ must be dropped.
  const Case cases[] = {
      {"ten full-width fill it", with(std::vector<int>(11, kAct), {STORE}), "ああああああああああ", 20},
      // 18 bytes, a half-width one (19): a full-width one is refused, another
      // half-width one fits.
      {"at 19 bytes", with(nineFull, {NEXT_SET, NEXT_SET, kAct, NEXT_SET, kAct, NEXT_SET, NEXT_SET, kAct, STORE}),
       "あああああああああｱｱ", 20},
      {"twenty half-width", with({NEXT_SET, NEXT_SET}, {kAct, kAct, kAct, kAct, kAct, kAct, kAct, kAct, kAct, kAct,
                                                         kAct, kAct, kAct, kAct, kAct, kAct, kAct, kAct, kAct, kAct,
                                                         kAct, STORE}),
       "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", 20},
      {"the marks are characters in half-width", with({NEXT_SET, NEXT_SET}, {kVoiced, kSemi, kVoiced2, kSemi2, STORE}),
       "ﾞﾟﾞﾟ", 4},
      {"delete, then half-width", with({kAct, kR, kAct, kL, kDash}, {NEXT_SET, NEXT_SET, kAct, STORE}), "あｱ", 3},
      {"the delete key", {kAct, kAct, kU, kR, kAct, kL, kL, kAct}, "あ", 2},
      {"the next set", with({NEXT_SET}, {kAct, STORE}), "ア", 2},
      {"all three sets round", with({NEXT_SET, NEXT_SET, NEXT_SET}, {kAct, STORE}), "あ", 2},
      {"nothing typed", {STORE}, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row is filled with x so that old bytes left behind a shorter new name show up in the
    // 60-byte comparison below. Kind 101 uses row 1, the kind less 100.
    std::memset(gItemState.kindPlayerNames[1], 'x', 59);
    gItemState.kindNamed[101] = 0;
    gItemState.selItemKind = 101;
    int result = -1;
    Play(c.keys, [&] { result = RunItemNamingScreen(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(gItemState.kanaInputBytes, c.bytes);
    EXPECT_EQ(NameOf(gItemState.kindPlayerNames[1]), c.name);
    EXPECT_EQ(std::string(gItemState.kindPlayerNames[1], 60), Record(c.name));
    // Storing marks the kind as named and pushes the name on the recent list even when nothing was
    // typed.
    EXPECT_EQ(gItemState.kindNamed[101], 1);
    EXPECT_EQ(NameOf(gRunState.recentNames[0]), c.name);
  }
}

TEST_F(NamingScreen, LeavingWithoutStoringKeepsTheOldName) {
  // The first list goes up to cell 0 and two to the right, and confirms on cell 2 to leave. In the
  // second, the first kDash deletes the typed character and the next one, with nothing left to
  // delete, leaves. Both return 1 like a store, so the result does not tell the two apart.
  for (const std::vector<int>& keys : {std::vector<int>{kAct, kU, kR, kR, kAct}, std::vector<int>{kAct, kDash, kDash}}) {
    std::snprintf(gItemState.kindPlayerNames[1], 60, "%s", "old");
    gItemState.kindNamed[101] = 0;
    EXPECT_EQ(Name(101, keys), 1);
    EXPECT_EQ(NameOf(gItemState.kindPlayerNames[1]), "old");
    EXPECT_EQ(gItemState.kindNamed[101], 0);
    EXPECT_EQ(NameOf(gRunState.recentNames[0]), "name01");
  }
}

TEST_F(NamingScreen, TheMarksTurnKanaBothWaysAndLeaveOthersAlone) {
  // The voiced mark switches は to ば and back and turns ぱ into ば; the semi-voiced mark does the
  // same with ぱ in place of ば. A null result means no rule applies. The rules go by character set:
  // ハ gets no mark while set 0 is active.
  struct Case {
    const char* before;
    int set;
    int cell;  // 58 voiced, 59 semi-voiced
    const char* after;
  } cases[] = {
      {"は", 0, 58, "ば"}, {"ば", 0, 58, "は"}, {"ぱ", 0, 58, "ば"}, {"と", 0, 58, "ど"}, {"づ", 0, 58, "つ"},
      {"ば", 0, 59, "ぱ"}, {"ぱ", 0, 59, "は"}, {"ほ", 0, 59, "ぽ"}, {"ウ", 1, 58, "ヴ"}, {"ヴ", 1, 58, "ウ"},
      {"パ", 1, 58, "バ"}, {"コ", 1, 58, "ゴ"}, {"ブ", 1, 59, "プ"}, {"ペ", 1, 59, "ヘ"}, {"ん", 0, 58, nullptr},
      {"っ", 0, 58, nullptr}, {"か", 0, 59, nullptr}, {"う", 0, 58, nullptr}, {"ハ", 0, 58, nullptr},
      {"ヵ", 1, 58, nullptr}, {"ア", 1, 59, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.cell));
    // Typed characters start at entry 1 and kanaInputPos is the next free entry, so position 2
    // makes entry 1 the last character.
    std::memset(gItemState.kanaInput, 0, sizeof gItemState.kanaInput);
    std::memcpy(gItemState.kanaInput[1], c.before, 2);
    gItemState.kanaInputPos = 2;
    gItemState.keyboardCharSet = static_cast<int8_t>(c.set);
    gItemState.keyboardCursor = c.cell;
    ApplyKanaMarkToLastChar();
    EXPECT_EQ(gItemState.kanaMarkApplied, c.after != nullptr ? 1 : 0);
    EXPECT_EQ(std::string(gItemState.kanaInput[1], 2), c.after != nullptr ? c.after : c.before);
  }
  // Nothing typed: the empty entry 0 stays empty.
  std::memset(gItemState.kanaInput, 0, sizeof gItemState.kanaInput);
  // Position 1 makes entry 0 the last character, which holds no text and must not be changed.
  gItemState.kanaInputPos = 1;
  gItemState.keyboardCharSet = 0;
  ApplyKanaMarkToLastChar();
  EXPECT_EQ(gItemState.kanaMarkApplied, 0);
  EXPECT_EQ(gItemState.kanaInput[0][0], 0);
}

TEST_F(NamingScreen, MarksOnTheKeyboardAndTheirSounds) {
  // Moves, typing and storing sound once per press. The first case has five moves, one typed
  // character, five moves back and the store's three presses, 14 in all, which leaves one sound
  // for its three mark presses. In the second, か is cell 20, three downs reach 50, eight rights
  // reach 58, and four downs pass 68, 78 and 88 to cell 4.
  struct Case {
    const char* what;
    std::vector<int> keys;
    const char* name;
    int sounds;  // cursor sounds in all
  } cases[] = {
      // は (five moves, typed), voiced twice (silent), semi-voiced: ぱ.
      {"the shortcuts", {kR, kR, kR, kR, kR, kAct, kVoiced, kVoiced2, kSemi, kL, kL, kL, kL, kL, STORE}, "ぱ", 15},
      // か, then the grid's voiced key (58), heard; down to "決定".
      {"the mark keys", {kD, kAct, kD, kD, kD, kR, kR, kR, kR, kR, kR, kR, kR, kAct, kD, kD, kD, kD, kAct}, "が", 19},
      // A mark on nothing, and on a character without a rule: silent.
      {"no rule", {kSemi, kSemi2, kVoiced, kAct, kSemi, kVoiced, STORE}, "あ", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is emptied so that the count covers this case's presses alone.
    Sounds().clear();
    gItemState.selItemKind = 101;
    Play(c.keys, [] { RunItemNamingScreen(); });
    EXPECT_EQ(NameOf(gItemState.kindPlayerNames[1]), c.name);
    EXPECT_EQ(CursorSounds(), c.sounds);
  }
}

TEST_F(NamingScreen, TheCursorMovesByItsTable) {
  // Cells 0 to 4 are the command row and 10 to 89 the grid, with the column in the last digit. Ten
  // columns share five commands, so a move up and down again need not return: 13 goes up to 1, but
  // 1 goes down to 14. The sides wrap within a row, as 10 to 19 and 0 to 4 show.
  struct Case {
    int from, button, to;
  } cases[] = {
      {0, kButtonUp, 80},    {1, kButtonUp, 84},    {2, kButtonUp, 85},    {3, kButtonUp, 86},
      {4, kButtonUp, 88},    {0, kButtonDown, 10},  {1, kButtonDown, 14},  {2, kButtonDown, 15},
      {3, kButtonDown, 17},  {4, kButtonDown, 19},  {10, kButtonUp, 0},    {12, kButtonUp, 0},
      {13, kButtonUp, 1},    {14, kButtonUp, 1},    {15, kButtonUp, 2},    {16, kButtonUp, 3},
      {17, kButtonUp, 3},    {18, kButtonUp, 4},    {19, kButtonUp, 4},    {86, kButtonDown, 3},
      {80, kButtonDown, 0},  {89, kButtonDown, 4},  {45, kButtonUp, 35},   {45, kButtonDown, 55},
      {10, kButtonLeft, 19}, {19, kButtonRight, 10}, {80, kButtonLeft, 89}, {55, kButtonLeft, 54},
      {55, kButtonRight, 56}, {0, kButtonLeft, 4},  {4, kButtonRight, 0},  {2, kButtonLeft, 1},
      {2, kButtonRight, 3},  {2, kButtonConfirm, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveKeyboardCursor(c.from, c.button), c.to) << c.from << " " << c.button;
}

TEST_F(NamingScreen, TheCharacterTables) {
  struct Case {
    int set, cell;
    const char* text;
  } cases[] = {
      {0, 10, "あ"}, {0, 15, "は"}, {0, 31, "し"}, {0, 36, "　"}, {0, 57, "ん"}, {0, 69, "ー"},
      {0, 89, "　"}, {1, 10, "ア"}, {1, 52, "ヌ"}, {1, 68, "ッ"}, {1, 79, "０"}, {2, 10, "ｱ"},
      {2, 36, " "},  {2, 58, "ﾞ"},  {2, 59, "ﾟ"},  {2, 75, "6"},  {2, 87, "･"},  {2, 89, " "},
  };
  for (const Case& c : cases) {
    const KeyboardChar k = KeyboardCharAt(c.set, c.cell);
    // A half-width character has 0 as its second byte, which must not be added to the string.
    EXPECT_EQ(std::string(1, k.first) + (k.second != 0 ? std::string(1, k.second) : ""), c.text)
        << c.set << " " << c.cell;
  }
  // Command cells and set numbers past the last set give 0 instead of a character.
  EXPECT_EQ(KeyboardCharAt(0, 4).first, 0);
  EXPECT_EQ(KeyboardCharAt(3, 10).first, 0);
}

// ---- The recent names.

TEST_F(NamingScreen, APickedRecentNameMovesToTheTop) {
  // "履歴" is cell 3: up, then right three times.
  struct Case {
    // The row is the index over both pages of ten: one right and seven downs give 10 + 7 = 17. Up
    // from the top wraps to 9 within the page, and ten downs come back to 0.
    const char* what;
    std::vector<int> listKeys;
    int row;
  } cases[] = {
      {"row 7 of page 2", {kR, kD, kD, kD, kD, kD, kD, kD}, 17},
      {"up wraps to row 9", {kU}, 9},
      {"down wraps to row 0", {kD, kD, kD, kD, kD, kD, kD, kD, kD, kD}, 0},
      {"back to page 1", {kR, kL, kD}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetNames();
    std::vector<int> keys = {kU, kR, kR, kR, kAct};
    keys.insert(keys.end(), c.listKeys.begin(), c.listKeys.end());
    keys.push_back(kAct);
    gItemState.selItemKind = 101;
    int result = -1;
    Play(keys, [&] { result = RunItemNamingScreen(); });
    EXPECT_EQ(result, 1);
    // Rows count from 0 and names from 1, so row 17 is name18; up to row 8 the number needs a
    // leading zero.
    const std::string picked = "name" + std::string(c.row < 9 ? "0" : "") + std::to_string(c.row + 1);
    EXPECT_EQ(NameOf(gItemState.kindPlayerNames[1]), picked);
    EXPECT_EQ(gItemState.kindNamed[101], 1);
    EXPECT_EQ(gItemState.recentListMode, 0);
    EXPECT_EQ(NameOf(gRunState.recentNames[0]), picked);
    // The entries above the picked one move down by one, and those below it stay. For row 17,
    // entry 1 becomes name01 and entry 17 becomes name17, while entry 18 is still name19.
    for (int i = 1; i <= c.row; ++i) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "name%02d", i);
      EXPECT_EQ(NameOf(gRunState.recentNames[i]), expected) << i;
    }
    for (int i = c.row + 1; i < kRecentNames; ++i) {
      char expected[16];
      std::snprintf(expected, sizeof expected, "name%02d", i + 1);
      EXPECT_EQ(NameOf(gRunState.recentNames[i]), expected) << i;
    }
  }
}

TEST_F(NamingScreen, AStoredNameIsPushedOnTopEvenWhenTheListHasIt) {
  // This replaces name04. The stored あ goes on top and the earlier one moves from entry 3 to 4
  // instead of being merged, so the list holds it twice and name20 drops off the end.
  std::snprintf(gRunState.recentNames[3], 60, "%s", "あ");
  // The list opened and left again keeps the typed text.
  EXPECT_EQ(Name(101, {kAct, kU, kR, kR, kR, kAct, kDash, kR, kAct}), 1);
  EXPECT_EQ(NameOf(gItemState.kindPlayerNames[1]), "あ");
  EXPECT_EQ(NameOf(gRunState.recentNames[0]), "あ");
  EXPECT_EQ(NameOf(gRunState.recentNames[1]), "name01");
  EXPECT_EQ(NameOf(gRunState.recentNames[4]), "あ");
  EXPECT_EQ(NameOf(gRunState.recentNames[19]), "name19");
}

TEST_F(NamingScreen, KindsWithoutANameRowStoreNothing) {
  // The values 99, 600, 799 and 856 lie just outside the two named ranges, 100 to 599 and 800 to
  // 855. The screen still returns 1 for such kinds, so the test looks at the flag and at the
  // recent list's bytes.
  for (int kind : {99, 600, 799, 856, 887, 1004}) {
    SCOPED_TRACE(kind);
    char before[sizeof gRunState.recentNames];
    std::memcpy(before, gRunState.recentNames, sizeof before);
    gItemState.kindNamed[kind] = 0;
    EXPECT_EQ(Name(kind, {kAct, STORE}), 1);
    EXPECT_EQ(gItemState.kindNamed[kind], 0);
    EXPECT_EQ(std::memcmp(before, gRunState.recentNames, sizeof before), 0);
    // A recent name picked does nothing either.
    EXPECT_EQ(Name(kind, {kU, kR, kR, kR, kAct, kAct}), 1);
    EXPECT_EQ(gItemState.kindNamed[kind], 0);
    EXPECT_EQ(std::memcmp(before, gRunState.recentNames, sizeof before), 0);
  }
  // The last rows of both tables are written.
  EXPECT_EQ(Name(599, {kAct, STORE}), 1);
  EXPECT_EQ(NameOf(gItemState.kindPlayerNames[499]), "あ");
  EXPECT_EQ(Name(855, {kAct, STORE}), 1);
  EXPECT_EQ(NameOf(gItemState.containerPlayerNames[55]), "あ");
}

// ---- Titles.

TEST_F(NamingScreen, AnIdentifiedCarriedPaperGetsATitle) {
  gItemState.kindKnown[800] = 1;
  const int paper = Paper(7);
  EXPECT_EQ(Name(800, {kAct, kR, kAct, kL, kU, kL, kAct}, paper), 1);
  EXPECT_EQ(Title(7), "あい");
  EXPECT_EQ(gItemState.titleBookCount, 1);
  // Block indices count records from 1, and 0 stands for no title; the first title of an empty
  // book gets record 1.
  EXPECT_EQ(gItemState.containerTitleIndex[7], 1);
  EXPECT_EQ(BookFile(), Record("あい"));
  // Neither the kind's name nor the recent names change.
  EXPECT_EQ(gItemState.kindNamed[800], 0);
  EXPECT_EQ(NameOf(gItemState.containerPlayerNames[0]), "");
  EXPECT_EQ(NameOf(gRunState.recentNames[0]), "name01");
}

TEST_F(NamingScreen, ARecentNamePickedForAPaperBecomesItsTitle) {
  gItemState.kindKnown[800] = 1;
  const int paper = Paper(9);
  // Typed text first, then the list's row 2.
  EXPECT_EQ(Name(800, {kAct, kU, kR, kR, kR, kAct, kD, kD, kAct}, paper), 1);
  EXPECT_EQ(Title(9), "name03");
  EXPECT_EQ(BookFile(), Record("name03"));
  EXPECT_EQ(gItemState.kindNamed[800], 0);
  EXPECT_EQ(NameOf(gItemState.containerPlayerNames[0]), "");
  EXPECT_EQ(NameOf(gRunState.recentNames[0]), "name01");
  EXPECT_EQ(NameOf(gRunState.recentNames[2]), "name03");
}

TEST_F(NamingScreen, AnUnknownPaperOrOneNotCarriedNamesTheKind) {
  // Each case breaks one of the conditions for a title: the kind is known, the item comes from the
  // bag, and the command is not for an item underfoot. The name then goes to the kind, and the
  // book stays empty.
  struct Case {
    const char* what;
    bool known;
    int source;
    int underfoot;
  } cases[] = {
      {"unidentified", false, 0, 0},
      {"in a container", true, 1, 0},
      {"underfoot", true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gItemState.containerPlayerNames[0], 0, 60);
    gItemState.kindKnown[800] = c.known ? 1 : 0;
    gItemState.kindNamed[800] = 0;
    gItemState.selItemSource = static_cast<uint8_t>(c.source);
    gItemState.underfootCommand = c.underfoot;
    EmptyBag();
    const int paper = Paper(4);
    EXPECT_EQ(Name(800, {kAct, STORE}, paper), 1);
    EXPECT_EQ(NameOf(gItemState.containerPlayerNames[0]), "あ");
    EXPECT_EQ(gItemState.kindNamed[800], 1);
    EXPECT_EQ(gItemState.titleBookCount, 0);
    EXPECT_EQ(gItemState.containerTitleIndex[4], 0);
  }
}

// ---- The title book.

TEST_F(NamingScreen, TheBookGrowsByANewTitleAndABlocksTitleIsReplaced) {
  // The arrays are a full 60 bytes, zero-filled after the text, so a whole record can be read from
  // them.
  const char one[60] = "one";
  const char two[60] = "two";
  const char three[60] = "three";
  EXPECT_TRUE(StoreContainerTitle(3, one));
  EXPECT_TRUE(StoreContainerTitle(5, two));
  EXPECT_EQ(gItemState.titleBookCount, 2);
  EXPECT_EQ(BookFile(), Record("one") + Record("two"));
  // Block 3 already names record 1, so the new title overwrites that record; the count stays at 2
  // and block 5's record is untouched.
  EXPECT_TRUE(StoreContainerTitle(3, three));
  EXPECT_EQ(gItemState.titleBookCount, 2);
  EXPECT_EQ(gItemState.containerTitleIndex[3], 1);
  EXPECT_EQ(BookFile(), Record("three") + Record("two"));
  EXPECT_EQ(Title(3), "three");
  EXPECT_EQ(Title(5), "two");
  // No such block: nothing.
  EXPECT_FALSE(StoreContainerTitle(0, one));
  EXPECT_FALSE(StoreContainerTitle(80, one));
  EXPECT_EQ(gItemState.titleBookCount, 2);
}

TEST_F(NamingScreen, AFullBookReusesTheLowestRecordNoBlockNames) {
  // A hundred titles; the blocks 1..79 name every record but 37 and the ones
  // above 79.
  gItemState.containerNames = static_cast<char*>(std::calloc(kTitleBookRecords, kTitleBytes));
  for (int r = 1; r <= kTitleBookRecords; ++r) std::snprintf(gItemState.containerNames + (r - 1) * 60, 60, "t%d", r);
  gItemState.titleBookCount = kTitleBookRecords;
  // Blocks 1 to 36 name the records of the same number and blocks 37 to 79 name records 38 to 80.
  // Clearing block 60 below also frees record 61, but 37 is lower and must be chosen.
  for (int b = 1; b <= 79; ++b) gItemState.containerTitleIndex[b] = static_cast<uint8_t>(b < 37 ? b : b + 1);
  gItemState.containerTitleIndex[60] = 0;  // this block gets the new title
  const char title[60] = "new";
  EXPECT_TRUE(StoreContainerTitle(60, title));
  EXPECT_EQ(gItemState.titleBookCount, 100);
  EXPECT_EQ(gItemState.containerTitleIndex[60], 37);
  EXPECT_EQ(Title(60), "new");
  EXPECT_EQ(Title(36), "t36");
  EXPECT_EQ(Title(37), "t38");
  EXPECT_EQ(Title(79), "t80");
  const std::string file = BookFile();
  ASSERT_EQ(file.size(), 6000u);
  // Record 37 starts at byte 36 * 60 = 2160; the last record is checked too, to show that the rest
  // of the file was kept.
  EXPECT_EQ(file.substr(36 * 60, 60), Record("new"));
  EXPECT_EQ(file.substr(99 * 60, 60), Record("t100"));
}

TEST_F(NamingScreen, AnIndexPastTheCountIsNoTitle) {
  const char a[60] = "a";
  const char b[60] = "b";
  EXPECT_TRUE(StoreContainerTitle(2, a));
  // The book has one record, so 250 points past its end. Reading gives an empty title, and storing
  // treats the block as untitled and appends record 2.
  gItemState.containerTitleIndex[8] = 250;  // a damaged save
  EXPECT_EQ(Title(8), "");
  EXPECT_TRUE(StoreContainerTitle(8, b));
  EXPECT_EQ(gItemState.containerTitleIndex[8], 2);
  EXPECT_EQ(gItemState.titleBookCount, 2);
  EXPECT_EQ(BookFile(), Record("a") + Record("b"));
}

TEST_F(NamingScreen, AFailedWriteKeepsTheOldBookAndTheTitleWaitsForTheNext) {
  const char a[60] = "a";
  const char b[60] = "b";
  EXPECT_TRUE(StoreContainerTitle(2, a));
  // A folder with the temporary file's name makes opening that file for writing fail. The store
  // still returns true, since the title is held in memory, and the book file keeps its former
  // contents until a later write succeeds.
  ASSERT_EQ(mkdir("01e.dat.tmp", 0755), 0);  // the temporary file cannot be made
  EXPECT_TRUE(StoreContainerTitle(4, b));
  EXPECT_EQ(Title(4), "b");
  EXPECT_EQ(BookFile(), Record("a"));
  ASSERT_EQ(rmdir("01e.dat.tmp"), 0);
  EXPECT_TRUE(WriteTitleBookFile(1));
  EXPECT_EQ(BookFile(), Record("a") + Record("b"));
}

TEST_F(NamingScreen, LoadingKeepsWhatTheFileHolds) {
  // In the first five cases the count afterwards is the smaller of the saved count and the records
  // in the file: 3 with 2 records gives 2. In the last, a count of 120 with 100 records gives 99,
  // so the next title gets record 100.
  struct Case {
    const char* what;
    int count;
    int fileRecords;  // -1: no file
    int countAfter;
    int index4After;  // block 4 names record 3
  } cases[] = {
      {"whole", 3, 3, 3, 3},   {"longer", 2, 5, 2, 3},     {"short", 3, 2, 2, 0},
      {"missing", 3, -1, 0, 0}, {"no count", 0, 3, 0, 0}, {"damaged count", 120, 100, 99, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case leaves a file behind, which the case without a file must not find.
    std::remove("01e.dat");
    if (c.fileRecords >= 0) {
      std::string file;
      for (int r = 1; r <= c.fileRecords; ++r) file += Record("r" + std::to_string(r));
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before LoadTitleBook reads it.
      std::ofstream(std::string("01e.dat"), std::ios::binary) << file;
    }
    gItemState.titleBookCount = static_cast<uint8_t>(c.count);
    gItemState.containerTitleIndex[4] = 3;
    gItemState.containerTitleIndex[5] = 1;
    LoadTitleBook(1);
    EXPECT_EQ(gItemState.titleBookCount, c.countAfter);
    EXPECT_EQ(gItemState.containerTitleIndex[4], c.index4After);
    EXPECT_EQ(Title(5), c.countAfter > 0 ? "r1" : "");
    EXPECT_EQ(gItemState.containerTitleIndex[5], c.countAfter > 0 ? 1 : 0);
    // A new title after the load goes in after the records kept.
    const char next[60] = "next";
    EXPECT_TRUE(StoreContainerTitle(6, next));
    EXPECT_EQ(gItemState.containerTitleIndex[6], c.countAfter < 100 ? c.countAfter + 1 : 0);
    // Without this, block 6 would still name a record in the next case, and storing could
    // overwrite that record instead of adding one.
    gItemState.containerTitleIndex[6] = 0;
  }
}

}  // namespace
}  // namespace item_screen_test
