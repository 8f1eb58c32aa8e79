// Start-up defaults, the recent names, new-game and run resets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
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

// Checks what start-up, a run reset and a new game leave in the shared global state structs. The
// tests write telltale values into those structs, make one call and read the same fields back, so
// a field that was missed still shows its old value. The resets differ in reach: ResetRunState
// ends one run and may keep the bag, ResetNewGameState clears the game tables but leaves the
// slot's records, and BeginNewGame clears those records too and then plays the opening scenes. A
// field added to the game state belongs in the test of each reset that should clear or keep it.
class GameGlobalsTest : public ShellTest {};

TEST_F(GameGlobalsTest, StartUpReadsTheRecentNamesAndSeedsTheLog) {
  WriteRecentNamesFile();
  // A wrong binding is planted first, so the default found below must have been written by the
  // call and not left from earlier.
  gFrameState.keyBindings[0] = 99;
  InitGameGlobals();
  EXPECT_EQ(gExitCalls, 0);
  EXPECT_STREQ(gRunState.recentNames[0], "name01");
  EXPECT_STREQ(gRunState.recentNames[19], "name20");
  EXPECT_EQ(gFrameState.keyBindings[0], kKeyZ);
  EXPECT_EQ(gFrameState.buttonBindings[kButtonDiagonal], 9);
  EXPECT_EQ(gRunState.saveSlot, 1);
  EXPECT_EQ(gItemState.kindKnown[583], 1);
  // Facings 2 and 9 give rows 0 and 7, so both ends checked here lie two below their facing.
  EXPECT_EQ(gRunState.facingToSpriteRow[2], 0);
  EXPECT_EQ(gRunState.facingToSpriteRow[9], 7);
  for (int i = 1; i <= 30; ++i) EXPECT_STREQ(gFrameState.messageLog[i], "") << i;
  EXPECT_STREQ(gFrameState.messageLog[37], "クシャミをした。");
  EXPECT_STREQ(gFrameState.messageLog[38], "ちくしょーと言った。");
  EXPECT_STREQ(gFrameState.messageLog[39], "ｽﾞﾎﾞﾝのﾁｬｯｸを開けたｵﾔｼﾞが通った。");
  EXPECT_STREQ(gFrameState.messageLog[40], "");
  EXPECT_NE(gFrameState.messageLog[31][0], '\0');
  // Each commit moves the idle reports on by two.
  PostMessageReplace(1, "new");
  // The text seen at entry 37 before the commit now stands at 39, replacing the one that was
  // there.
  EXPECT_STREQ(gFrameState.messageLog[39], "クシャミをした。");
}

TEST_F(GameGlobalsTest, AShortNamesFileLeavesTheRestEmpty) {
  // Lines end in CR LF, and the exact match with "two" below shows that neither character becomes
  // part of a name.
  WriteFile("data/e.dat", "one\r\ntwo\r\n");
  InitGameGlobals();
  EXPECT_STREQ(gRunState.recentNames[1], "two");
  EXPECT_STREQ(gRunState.recentNames[2], "");
}

TEST_F(GameGlobalsTest, WithoutTheNamesFileTheProgramEndsWithWordOfIt) {
  // The list may already hold boxes, so only the growth by one is checked.
  const size_t boxes = KitHeadlessMessageBoxes().size();
  InitGameGlobals();
  EXPECT_EQ(gExitCalls, 1);
  // This has to be an ASSERT, because back() on an empty list is undefined.
  ASSERT_EQ(KitHeadlessMessageBoxes().size(), boxes + 1);
  EXPECT_NE(KitHeadlessMessageBoxes().back().find("data\\e.dat"), std::string::npos);
}

// A non-zero event decides the text before area and scene do: area 0, scene 0 is the hotel, but
// with event 9 it gives kLocationNames[9]. Without an event, area 0 goes by scene and area 1 by
// floor, and a combination that has no name gives an empty line.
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
    // The four inputs are printed because the expected text alone does not identify a row: several
    // rows expect an empty line.
    EXPECT_STREQ(line, c.expected) << c.area << "/" << c.floor << "/" << c.scene << "/" << c.event;
  }
}

// A finished dungeon keeps the bag, identified; a fall empties it.
TEST_F(GameGlobalsTest, RunResetKeepsTheBagOnlyAfterAFinishedDungeon) {
  // Both halves of the test begin from this same used state, since the first reset wipes much of
  // it.
  auto setUp = [] {
    gItemState.inventory[1].kind = 150;
    gItemState.inventory[2].kind = 810;
    // Ties the item in slot 2 to containers[4], whose records 1 and 11 are filled next to show how
    // far identification reaches.
    gItemState.inventory[2].containerIndex = 4;
    gItemState.containers[4][1].kind = 620;
    gItemState.containers[4][11].kind = 621;
    gItemState.inventoryCount = 2;
    gItemState.gold = 900;
    gItemState.equippedAttackSlotMask = 2;
    gItemState.equippedAttackKind = 150;
    gHeroState.heroLevel = 30;
    gHeroState.heroHp = 3;
    gHeroState.heroMaxHp = 200;
    gHeroState.heroX = 40;
    gHeroState.heroY = 30;
    gHeroState.heroBlind = 5;
    gHeroState.floor = 17;
    gHeroState.area = 4;
    // Kind 700 is known but not carried, so the reset has to forget it even when the bag is kept.
    gItemState.kindKnown[700] = 1;
    gHeroState.deathCount = 6;
    gHubState.bankBalance = 777;
  };
  setUp();
  // The flag works once: the reset clears it, which is why the second half, without setting it
  // again, loses the bag.
  gRunState.keepBagOnReset = 1;
  ResetRunState();
  EXPECT_EQ(gItemState.inventory[1].kind, 150);
  EXPECT_EQ(gItemState.inventory[1].identified, 1);
  // Kinds still carried end up known although the reset forgets others, so what is in the bag
  // decides this entry.
  EXPECT_EQ(gItemState.kindKnown[150], 1);
  EXPECT_EQ(gItemState.containers[4][1].identified, 1);
  EXPECT_EQ(gItemState.kindKnown[620], 1);
  EXPECT_EQ(gItemState.containers[4][11].identified, 0);  // only records 1..10
  EXPECT_EQ(gItemState.kindKnown[700], 0);
  EXPECT_EQ(gItemState.kindKnown[583], 1);
  EXPECT_EQ(gItemState.gold, 900);
  EXPECT_EQ(gRunState.keepBagOnReset, 0);
  // The item stays in slot 1 but is no longer equipped, so mask and kind must both be cleared.
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gHeroState.heroLevel, 1);
  EXPECT_EQ(gHeroState.heroHp, 15);
  // The maximum falls from 200 to 15 as well, so this is a return to the starting values and not a
  // refill.
  EXPECT_EQ(gHeroState.heroMaxHp, 15);
  EXPECT_EQ(gHeroState.heroFullness, 100);
  EXPECT_EQ(gHeroState.heroSpirit, 8);
  EXPECT_EQ(gHeroState.heroBlind, 0);
  EXPECT_EQ(gMonsterState.sunHeatDamage, 3);
  EXPECT_EQ(gHeroState.floor, 0);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gHeroState.heroY, 8);
  // The mark must stand on the cell the hero is moved to, (15, 8), and not on (40, 30), where the
  // last run left him.
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(15, 8)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(40, 30)], 0);
  // What belongs to the slot, not the run, stays.
  EXPECT_EQ(gHeroState.deathCount, 6);
  EXPECT_EQ(gHubState.bankBalance, 777);

  setUp();
  ResetRunState();
  EXPECT_EQ(gItemState.inventory[1].kind, 0);
  EXPECT_EQ(gItemState.inventory[2].kind, 0);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  // Gold shares the fate of the bag: 900 was kept above and is lost here.
  EXPECT_EQ(gItemState.gold, 0);
}

TEST_F(GameGlobalsTest, ResetNewGameStateClearsTheGameTablesButNotTheSlotRecords) {
  gItemState.inventory[3].kind = 5;
  gFloorState.monsters[4].kind = 9;
  gFloorState.tileMap[100] = 3;
  gItemState.storageGrid[5] = 2;
  gItemState.companions[6].kind = 12;
  gFloorState.runDeepestFloor = 40;
  gItemState.kindNamed[300] = 1;
  gMenuState.runRecords[1][1].score = 5000;
  ResetNewGameState();
  EXPECT_EQ(gItemState.inventory[3].kind, 0);
  EXPECT_EQ(gFloorState.monsters[4].kind, 0);
  EXPECT_EQ(gFloorState.tileMap[100], 0);
  EXPECT_EQ(gItemState.storageGrid[5], 0);
  EXPECT_EQ(gItemState.companions[6].kind, 0);
  EXPECT_EQ(gFloorState.runDeepestFloor, 0);
  // The table of known kinds is seeded again after clearing, as at start-up, so 583 is known.
  EXPECT_EQ(gItemState.kindKnown[583], 1);
  // Names given to kinds and the run records survive this call; the next test shows BeginNewGame
  // clearing both.
  EXPECT_EQ(gItemState.kindNamed[300], 1);
  EXPECT_EQ(gMenuState.runRecords[1][1].score, 5000);
}

TEST_F(GameGlobalsTest, ANewGameInheritsNothingFromTheSlotPlayedBefore) {
  WriteRecentNamesFile();
  InitGameGlobals();
  gItemState.companions[1].kind = 40;
  gHubState.eventFlags[10] = 1;
  gItemState.storageItems[2].kind = 300;
  gItemState.storedItemCount = 2;
  gItemState.containers[5][3].kind = 620;
  std::strcpy(gItemState.kindPlayerNames[4], "mine");
  // The typed name must give way to the first line of the names file, so the list returns to its
  // start-up content and is not merely emptied.
  std::strcpy(gRunState.recentNames[0], "typed");
  gMenuState.runRecords[2][3].score = 100;
  gHubState.bankBalance = 12345;
  gHubState.storyStage = 6;
  gHubState.clearFlags = 3;
  gItemState.kindNamed[120] = 1;
  gMenuState.deathCausesSeen[40] = 1;
  gHubState.catalogue[8] = 4;
  gRunState.settings.storyCleared = 1;
  gRunState.saveSlot = 2;
  // Has to exist before BeginNewGame, whose scenes wait for their lines to be confirmed, and lives
  // until the test ends.
  AutoConfirm player;  // through the opening and the awakening
  BeginNewGame();
  EXPECT_EQ(gItemState.companions[1].kind, 0);
  EXPECT_EQ(gHubState.eventFlags[10], 0);
  EXPECT_EQ(gItemState.storageItems[2].kind, 0);
  EXPECT_EQ(gItemState.storedItemCount, 0);
  EXPECT_EQ(gItemState.containers[5][3].kind, 0);
  EXPECT_STREQ(gItemState.kindPlayerNames[4], "");
  EXPECT_STREQ(gRunState.recentNames[0], "name01");
  EXPECT_EQ(gMenuState.runRecords[2][3].score, 0);
  EXPECT_EQ(gHubState.bankBalance, 0);
  EXPECT_EQ(gHubState.storyStage, 0);
  EXPECT_EQ(gHubState.clearFlags, 0);
  EXPECT_EQ(gItemState.kindNamed[120], 0);
  EXPECT_EQ(gMenuState.deathCausesSeen[40], 0);
  EXPECT_EQ(gHubState.catalogue[8], 0);
  // Program-wide things stay: the settings' story flag and the message log,
  // which the opening and the awakening have since filled.
  EXPECT_EQ(gRunState.settings.storyCleared, 1);
  const char* last = storylines::kAwakeningEnd[1].line0;
  // The closing line may stand in either of the first two log entries, so both are accepted.
  EXPECT_TRUE(std::strcmp(gFrameState.messageLog[1], last) == 0 || std::strcmp(gFrameState.messageLog[2], last) == 0);
  EXPECT_EQ(gRunState.saveSlot, 2);
}

}  // namespace
