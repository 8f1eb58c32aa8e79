// The records menu and the collection screens: the encyclopedia's parts and
// texts, the panel on one monster, the comics, causes and Secret Factor
// pages, and the menu refused in a puzzle.
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "items/item_names.h"
#include "resources/scrambled_texts.h"
#include "menus/collections.h"
#include "menus/run_records.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

class Collections : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    InitMonsterKinds();
    std::memset(gHubState.encyclopediaKinds, 0, sizeof gHubState.encyclopediaKinds);
    gHubState.investigatedCount = 0;
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
    std::memset(gMenuState.collected, 0, sizeof gMenuState.collected);
    std::memset(gMenuState.deathCausesSeen, 0, sizeof gMenuState.deathCausesSeen);
    gMenuState.deathCausesSeenCount = 0;
  }
  void TearDown() override {
    InitMonsterKinds();
    MenuTest::TearDown();
  }
  static void Register(std::initializer_list<int> kinds) {
    for (int k : kinds) gHubState.encyclopediaKinds[++gHubState.investigatedCount] = static_cast<int16_t>(k);
  }
};

TEST_F(Collections, APartListsItsKindsByCatalogueNumber) {
  // Registered out of order; one kind of another part.
  const int kinds[4] = {230, 231, 232, 233};
  const int numbers[4] = {305, 301, 399, 210};
  for (int i = 0; i < 4; ++i) gCatalogueState.monsterKinds[kinds[i]].catalogueNo = static_cast<int16_t>(numbers[i]);
  Register({230, 231, 232, 233});
  gMenuState.encyclopediaPart = 3;
  FillEncyclopediaPage();
  ASSERT_EQ(gMenuState.encyclopediaPageCount, 3);
  EXPECT_EQ(gMenuState.encyclopediaPartKinds[1], 231);
  EXPECT_EQ(gMenuState.encyclopediaPartKinds[2], 230);
  EXPECT_EQ(gMenuState.encyclopediaPartKinds[3], 232);
  EXPECT_EQ(gMenuState.encyclopediaIndex, 1);
  EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].kind, 231);
  // Browsing turns from the first kind back to the last.
  gMenuState.recordsScreen = 1;
  RunScripted({Press(kKeyLeft), Idle(), Idle(), Idle(), Press(kKeyX)}, ShowMonsterInfoPanel);
  EXPECT_EQ(gMenuState.encyclopediaIndex, 3);
  EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].kind, 232);
  EXPECT_EQ(gMenuState.recordsScreen, 0);
  EXPECT_EQ(gMenuState.recordsMenuOpen, 1);

  // A part without kinds (part 5, four down from part 1) shows the notice
  // for 20 frames and stays.
  Sounds().clear();
  const int flips = KitHeadlessFlipCount();
  RunScripted({Press(kKeyDown), Idle(), Press(kKeyDown), Idle(), Press(kKeyDown), Idle(), Press(kKeyDown), Idle(),
               Press(kKeyZ), Press(kKeyX)},
              RunMonsterEncyclopedia);
  EXPECT_EQ(gMenuState.encyclopediaPart, 5);
  EXPECT_EQ(Sounds(), (std::vector<int>{100, 100, 100, 100, 212, 212}));
  EXPECT_GE(KitHeadlessFlipCount() - flips, 20);
  EXPECT_EQ(gMenuState.noEntriesNotice, 0);
  EXPECT_EQ(gMenuState.storyPartChooserOpen, 0);
}

TEST_F(Collections, TypeLineAndDropWord) {
  struct Case {
    int kind;
    uint32_t flags;
    int rate;
    const char* type;
    const char* drop;
  } cases[] = {
      {230, 0x1 | 0x4, 5, "ｽﾀﾝﾄﾞ", "かなり高い"},
      {230, 0x20 | 0x8, 1, "動物・味方", "必ず落とす"},
      {230, 0x100, 20, "無し・館の一家", "普通"},
      {230, 0x2 | 0x2000 | 0x80, 999, "吸血鬼・裏切り者・波紋使い", "かなり低い"},
      {230, 0x1, 10, "人間", "高い"},
      {230, 0x1, 50, "人間", ""},  // an unlisted rate shows no word
      {90, 0x1 | 0x2000, 20, "岩", "普通"},
      {24, 0x1, 20, "死体", "普通"},
      {132, 0x1, 20, "人間・新入り", "普通"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    gCatalogueState.monsterKinds[c.kind].flags = c.flags;
    gCatalogueState.monsterKinds[c.kind].dropRate = c.rate;
    // The previous monster's word never stays.
    std::strcpy(gDiscState.useResultLine2, "普通");
    FormatMonsterCategoryTexts(c.kind);
    EXPECT_STREQ(gDiscState.useResultLine1, c.type);
    EXPECT_STREQ(gDiscState.useResultLine2, c.drop);
  }
  // The preview's fast state and the turning facings.
  FormatMonsterCategoryTexts(20);
  EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].fastState, 1);
  FormatMonsterCategoryTexts(21);
  EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].fastState, 0);
  const int facings[][2] = {{0, 2}, {29, 2}, {30, 1}, {60, 4}, {90, 7}, {120, 8}, {150, 9}, {180, 6}, {239, 3}};
  for (const auto& f : facings) EXPECT_EQ(PreviewFacing(f[0]), f[1]) << f[0];
}

TEST_F(Collections, ThePanelOnOneMonsterHandsOverOnCancel) {
  Register({40, 41});
  gMenuState.monsterInfoOpen = 1;
  gMenuState.recordsScreen = 1;
  gDiscState.bookByPicture = 1;
  gMenuState.encyclopediaIndex = 2;
  gMenuState.encyclopediaPageCount = 2;
  FormatMonsterCategoryTexts(41);
  // Left and right do nothing on one monster; the cancel ends the feature
  // that opened the panel (one of the writing's lines, then a key).
  KitScriptRand({{0, 4}});
  RunScripted({Press(kKeyLeft), Idle(), Press(kKeyRight), Idle(), Press(kKeyX), Idle(), Press(kKeyZ)},
              ShowMonsterInfoPanel);
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gMenuState.encyclopediaIndex, 2);
  EXPECT_EQ(gFloorState.monsters[kPreviewMonsterSlot].kind, 41);
  EXPECT_EQ(gMenuState.monsterInfoOpen, 0);
  EXPECT_EQ(gMenuState.recordsScreen, 0);
  EXPECT_EQ(gDiscState.bookByPicture, 0);
  EXPECT_EQ(gMenuState.recordsMenuOpen, 0);
  // The footer offers no paging.
  gMenuState.monsterInfoOpen = 1;
  BlankCanvas();
  DrawEncyclopediaPage();
  EXPECT_TRUE(TextAt(25, 305, "【Ｚ：攻撃】【Ａ：やられ】", kWhite, gResourceState.fontG12Thin, 12));
  gMenuState.monsterInfoOpen = 0;
  BlankCanvas();
  DrawEncyclopediaPage();
  EXPECT_TRUE(TextAt(25, 305, "【Ｚ：攻撃】【Ａ：やられ】【←・→：次の敵】", kWhite, gResourceState.fontG12Thin, 12));
}

TEST_F(Collections, ComicsPagesWrap) {
  struct Case {
    int page, box, kind;
  } cases[] = {{0, 0, 901}, {16, 5, 1002}, {17, 0, 1003}, {17, 1, 1004}, {18, 0, 888}, {19, 5, 899}, {20, 0, 900}};
  for (const Case& c : cases) EXPECT_EQ(ComicKindAt(c.page, c.box), c.kind) << c.page << "," << c.box;
  // Left from page 0 to 20, right from 20 to 0.
  gMenuState.recordsScreen = 5;
  RunScripted({Press(kKeyLeft), Idle(), Idle(), Idle(), Idle(), Press(kKeyRight), Idle(), Idle(), Idle(), Idle(),
               Press(kKeyRight), Idle(), Idle(), Idle(), Press(kKeyX)},
              BrowseRecordPagesWrapping);
  EXPECT_EQ(gMenuState.comicsPage, 1);
  EXPECT_EQ(gMenuState.recordsMenuOpen, 1);
  // Page 20 holds one box: kind 900, named in grey until collected.
  gMenuState.comicsPage = 20;
  BlankCanvas();
  DrawComicsList();
  const std::string name(ItemCatalogueName(900));
  EXPECT_TRUE(TextAt(89, 47, name.c_str(), kGrey, gResourceState.fontP14, 14));
  EXPECT_TRUE(NoneOf(kGreen, 0, 37 + 46, 340, 37 + 46 + 41));
  EXPECT_TRUE(TextAt(140, 315, "← 21 →", kWhite, gResourceState.fontP14, 14));
}

TEST_F(Collections, CausesPagesAndSecretFactorBoxes) {
  for (int i = 1; i <= 10; ++i) gMenuState.deathCausesSeen[i] = i;
  gMenuState.deathCausesSeenCount = 10;
  gHeroState.deathCause = 77;
  gMenuState.recordsScreen = 3;
  RunScripted({Press(kKeyRight), Idle(), Idle(), Press(kKeyRight), Idle(), Idle(), Press(kKeyX)}, BrowseFilePages);
  EXPECT_EQ(gMenuState.deathListPage, 2);
  gMenuState.deathListPage = 2;
  BlankCanvas();
  DrawCauseOfDeathList();
  EXPECT_TRUE(TextAt(19, 57, "10:死亡", kWhite, gResourceState.fontP14, 14));
  EXPECT_TRUE(TextAt(175, 310, "2", kWhite, gResourceState.fontP16, 16));
  gMenuState.deathListPage = 1;
  BlankCanvas();
  DrawCauseOfDeathList();
  EXPECT_TRUE(TextAt(19, 57, "　死因リスト", kGreen, gResourceState.fontP14, 14));
  EXPECT_TRUE(TextAt(19, 57 + 25 * 9, "9:死亡", kWhite, gResourceState.fontP14, 14));
  // Drawing the lines leaves the run's cause alone.
  EXPECT_EQ(gHeroState.deathCause, 77);

  // Secret Factor: page 17 has four boxes; an unseen titled entry is asked
  // for, an unseen untitled one shows nothing; a seen one its title.
  gMenuState.secretListPage = 17;
  BlankCanvas();
  DrawSecretFactorList();
  EXPECT_EQ(CanvasPx(100, 37 + 46 * 3), kRed);
  EXPECT_NE(CanvasPx(100, 37 + 46 * 4), kRed);
  EXPECT_TRUE(TextAt(140, 315, "← 17 ", kWhite, gResourceState.fontP14, 14));
  gMenuState.secretListPage = 1;
  gHubState.eventFlags[1] = 1;
  BlankCanvas();
  DrawSecretFactorList();
  EXPECT_TRUE(TextAt(89, 37 + 10, "？？？？？？", kGrey, gResourceState.fontP14, 14));
  const std::string title = UnscrambleTableText(ScrambledSet::kSecretFactor, 1);
  EXPECT_TRUE(TextAt(19, 37 + 46 + 10, title.c_str(), kWhite, gResourceState.fontP14, 14));
  EXPECT_TRUE(TextAt(140, 315, " 　 1 →", kWhite, gResourceState.fontP14, 14));
  gMenuState.secretListPage = 3;  // entries 12..17: 16 and 17 have no title
  BlankCanvas();
  DrawSecretFactorList();
  EXPECT_TRUE(NoneOf(kGrey, 60, 37 + 46 * 4, 330, 37 + 46 * 6));
}

TEST_F(Collections, TheRecordsMenuRefusesEveryEntryInAPuzzle) {
  gFloorState.dungeonFinished = 1;
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    gMenuState.recordsMenuRow = row;
    gMenuState.recordsMenuOpen = 1;
    Sounds().clear();
    RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, RunRecordsMenu);
    EXPECT_EQ(Sounds(), std::vector<int>{212});
    EXPECT_EQ(gMenuState.recordsChooserOpen, 0);
    EXPECT_EQ(gMenuState.recordsScreen, 0);
    EXPECT_EQ(gMenuState.storyPartChooserOpen, 0);
    EXPECT_EQ(gMenuState.recordsMenuOpen, 0);
    EXPECT_EQ(gMenuState.systemMenuOpen, 1);
  }
}

}  // namespace
}  // namespace menu_test
