// Start-up defaults, the recent names, new-game and run resets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "menus/menus_state.h"
#include "monsters/monsters_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "support/shell_fixture.h"
#include "hub/story_lines.h"
#include "support/scene_input.h"

namespace {

class GameGlobalsTest : public ShellTest {};

TEST_F(GameGlobalsTest, StartUpReadsTheRecentNamesAndSeedsTheLog) {
  WriteRecentNamesFile();
  gKeyBindings[0] = 99;
  InitGameGlobals();
  EXPECT_EQ(gExitCalls, 0);
  EXPECT_STREQ(gRecentNames[0], "name01");
  EXPECT_STREQ(gRecentNames[19], "name20");
  EXPECT_EQ(gKeyBindings[0], kKeyZ);
  EXPECT_EQ(gButtonBindings[kButtonDiagonal], 9);
  EXPECT_EQ(gSaveSlot, 1);
  EXPECT_EQ(gKindKnown[583], 1);
  EXPECT_EQ(gFacingToSpriteRow[2], 0);
  EXPECT_EQ(gFacingToSpriteRow[9], 7);
  for (int i = 1; i <= 30; ++i) EXPECT_STREQ(gMessageLog[i], "") << i;
  EXPECT_STREQ(gMessageLog[37], "クシャミをした。");
  EXPECT_STREQ(gMessageLog[38], "ちくしょーと言った。");
  EXPECT_STREQ(gMessageLog[39], "ｽﾞﾎﾞﾝのﾁｬｯｸを開けたｵﾔｼﾞが通った。");
  EXPECT_STREQ(gMessageLog[40], "");
  EXPECT_NE(gMessageLog[31][0], '\0');
  // Each commit moves the idle reports on by two.
  PostMessageReplace(1, "new");
  EXPECT_STREQ(gMessageLog[39], "クシャミをした。");
}

TEST_F(GameGlobalsTest, AShortNamesFileLeavesTheRestEmpty) {
  WriteFile("data/e.dat", "one\r\ntwo\r\n");
  InitGameGlobals();
  EXPECT_STREQ(gRecentNames[1], "two");
  EXPECT_STREQ(gRecentNames[2], "");
}

TEST_F(GameGlobalsTest, WithoutTheNamesFileTheProgramEndsWithWordOfIt) {
  const size_t boxes = KitHeadlessMessageBoxes().size();
  InitGameGlobals();
  EXPECT_EQ(gExitCalls, 1);
  ASSERT_EQ(KitHeadlessMessageBoxes().size(), boxes + 1);
  EXPECT_NE(KitHeadlessMessageBoxes().back().find("data\\e.dat"), std::string::npos);
}

TEST_F(GameGlobalsTest, LocationLines) {
  struct Case {
    int area, floor, scene, event;
    const char* expected;
  } cases[] = {
      {0, 0, 0, 0, "ホテル"},
      {0, 0, 1, 0, "亀の中"},
      {0, 0, 2, 0, "ホテルのバー"},
      {0, 0, 3, 0, ""},
      {1, 0, 0, 0, "ホテルの外"},
      {1, 5, 0, 0, "ホテルの外　裏通り"},
      {1, 11, 0, 0, "ホテルの外　廃工場"},
      {1, 12, 0, 0, "ホテルの外　最深部"},
      {1, 13, 0, 0, ""},
      {2, 29, 0, 0, "ガルネオの大迷宮"},
      {2, 30, 0, 0, "ガルネオの大迷宮　最深部"},
      {3, 99, 0, 0, "ガルネオの試練　最深部"},
      {5, 50, 0, 0, "監獄　最上階"},
      {7, 99, 0, 0, "幹部の試練"},
      {4, 3, 0, 4, kLocationNames[4]},
      {0, 0, 0, 9, kLocationNames[9]},
      {99, 1, 0, 0, ""},
  };
  for (const Case& c : cases) {
    char line[30];
    MakeLocationLine(line, c.area, c.floor, c.scene, c.event);
    EXPECT_STREQ(line, c.expected) << c.area << "/" << c.floor << "/" << c.scene << "/" << c.event;
  }
}

// A finished dungeon keeps the bag, identified; a fall empties it.
TEST_F(GameGlobalsTest, RunResetKeepsTheBagOnlyAfterAFinishedDungeon) {
  auto setUp = [] {
    gInventory[1].kind = 150;
    gInventory[2].kind = 810;
    gInventory[2].containerIndex = 4;
    gContainers[4][1].kind = 620;
    gContainers[4][11].kind = 621;
    gInventoryCount = 2;
    gGold = 900;
    gEquippedAttackSlotMask = 2;
    gEquippedAttackKind = 150;
    gHeroLevel = 30;
    gHeroHp = 3;
    gHeroMaxHp = 200;
    gHeroX = 40;
    gHeroY = 30;
    gHeroBlind = 5;
    gFloor = 17;
    gArea = 4;
    gKindKnown[700] = 1;
    gDeathCount = 6;
    gBankBalance = 777;
  };
  setUp();
  gKeepBagOnReset = 1;
  ResetRunState();
  EXPECT_EQ(gInventory[1].kind, 150);
  EXPECT_EQ(gInventory[1].identified, 1);
  EXPECT_EQ(gKindKnown[150], 1);
  EXPECT_EQ(gContainers[4][1].identified, 1);
  EXPECT_EQ(gKindKnown[620], 1);
  EXPECT_EQ(gContainers[4][11].identified, 0);  // only records 1..10
  EXPECT_EQ(gKindKnown[700], 0);
  EXPECT_EQ(gKindKnown[583], 1);
  EXPECT_EQ(gGold, 900);
  EXPECT_EQ(gKeepBagOnReset, 0);
  EXPECT_EQ(gEquippedAttackSlotMask, 0);
  EXPECT_EQ(gEquippedAttackKind, 0);
  EXPECT_EQ(gHeroLevel, 1);
  EXPECT_EQ(gHeroHp, 15);
  EXPECT_EQ(gHeroMaxHp, 15);
  EXPECT_EQ(gHeroFullness, 100);
  EXPECT_EQ(gHeroSpirit, 8);
  EXPECT_EQ(gHeroBlind, 0);
  EXPECT_EQ(gSunHeatDamage, 3);
  EXPECT_EQ(gFloor, 0);
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gHeroX, 15);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(gHeroCellMark[GridIndex(15, 8)], 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(40, 30)], 0);
  // What belongs to the slot, not the run, stays.
  EXPECT_EQ(gDeathCount, 6);
  EXPECT_EQ(gBankBalance, 777);

  setUp();
  ResetRunState();
  EXPECT_EQ(gInventory[1].kind, 0);
  EXPECT_EQ(gInventory[2].kind, 0);
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gGold, 0);
}

TEST_F(GameGlobalsTest, ResetNewGameStateClearsTheGameTablesButNotTheSlotRecords) {
  gInventory[3].kind = 5;
  gMonsters[4].kind = 9;
  gTileMap[100] = 3;
  gStorageGrid[5] = 2;
  gCompanions[6].kind = 12;
  gRunDeepestFloor = 40;
  gKindNamed[300] = 1;
  gRunRecords[1][1].score = 5000;
  ResetNewGameState();
  EXPECT_EQ(gInventory[3].kind, 0);
  EXPECT_EQ(gMonsters[4].kind, 0);
  EXPECT_EQ(gTileMap[100], 0);
  EXPECT_EQ(gStorageGrid[5], 0);
  EXPECT_EQ(gCompanions[6].kind, 0);
  EXPECT_EQ(gRunDeepestFloor, 0);
  EXPECT_EQ(gKindKnown[583], 1);
  EXPECT_EQ(gKindNamed[300], 1);
  EXPECT_EQ(gRunRecords[1][1].score, 5000);
}

TEST_F(GameGlobalsTest, ANewGameInheritsNothingFromTheSlotPlayedBefore) {
  WriteRecentNamesFile();
  InitGameGlobals();
  gCompanions[1].kind = 40;
  gEventFlags[10] = 1;
  gStorageItems[2].kind = 300;
  gStoredItemCount = 2;
  gContainers[5][3].kind = 620;
  std::strcpy(gKindPlayerNames[4], "mine");
  std::strcpy(gRecentNames[0], "typed");
  gRunRecords[2][3].score = 100;
  gBankBalance = 12345;
  gStoryStage = 6;
  gClearFlags = 3;
  gKindNamed[120] = 1;
  gDeathCausesSeen[40] = 1;
  gCatalogue[8] = 4;
  gSettings.storyCleared = 1;
  gSaveSlot = 2;
  AutoConfirm player;  // through the opening and the awakening
  BeginNewGame();
  EXPECT_EQ(gCompanions[1].kind, 0);
  EXPECT_EQ(gEventFlags[10], 0);
  EXPECT_EQ(gStorageItems[2].kind, 0);
  EXPECT_EQ(gStoredItemCount, 0);
  EXPECT_EQ(gContainers[5][3].kind, 0);
  EXPECT_STREQ(gKindPlayerNames[4], "");
  EXPECT_STREQ(gRecentNames[0], "name01");
  EXPECT_EQ(gRunRecords[2][3].score, 0);
  EXPECT_EQ(gBankBalance, 0);
  EXPECT_EQ(gStoryStage, 0);
  EXPECT_EQ(gClearFlags, 0);
  EXPECT_EQ(gKindNamed[120], 0);
  EXPECT_EQ(gDeathCausesSeen[40], 0);
  EXPECT_EQ(gCatalogue[8], 0);
  // Program-wide things stay: the settings' story flag and the message log,
  // which the opening and the awakening have since filled.
  EXPECT_EQ(gSettings.storyCleared, 1);
  const char* last = storylines::kAwakeningEnd[1].line0;
  EXPECT_TRUE(std::strcmp(gMessageLog[1], last) == 0 || std::strcmp(gMessageLog[2], last) == 0);
  EXPECT_EQ(gSaveSlot, 2);
}

}  // namespace
