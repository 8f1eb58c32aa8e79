// The discard hole's bulk throw, the moves between the hotel and the bar and
// the opening's arrival in the hub.
#include <algorithm>
#include <cstdlib>

#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "effects/small_overlays.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "hub/hub_questions.h"
#include "items/bag.h"
#include "support/fight_world.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// Kinds of the bag: an attack DISC, a food, a book and a shooting stack.
constexpr int kDisc = 100;
constexpr int kFood = 600;
constexpr int kBook = 890;
constexpr int kStack = 401;

class DiscardHole : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    gArea = 0;
    gInHub = 1;
    gStorageNutrients = 0;
    gStorageLevel = 0;
  }
  static void Carry(std::initializer_list<int> kinds) {
    gInventoryCount = 0;
    for (int kind : kinds) {
      gInventory[++gInventoryCount] = ItemRecord{};
      gInventory[gInventoryCount].kind = kind;
    }
  }
  static int Price(int kind) { return ItemKindAt(kind).price; }
  // How often the log holds `line`.
  static int Logged(const char* line) {
    int n = 0;
    for (int i = 1; i <= kMessageLogEntries; ++i) n += std::strcmp(gMessageLog[i], line) == 0;
    return n;
  }
};

TEST_F(DiscardHole, WornItemsStayAndTheRestFeedsTheCreature) {
  Carry({kDisc, kFood, kBook, kStack});
  gEquippedAttackKind = kDisc;
  gEquippedAttackSlotMask = 1 << 1;
  gEquippedShotKind = kStack;
  gEquippedShotSlotMask = 1 << 4;
  gStorageNutrients = 100;
  const int flips = KitHeadlessFlipCount();
  DumpAllItemsIntoZipper();
  ASSERT_EQ(gInventoryCount, 2);
  EXPECT_EQ(gInventory[1].kind, kDisc);
  EXPECT_EQ(gInventory[2].kind, kStack);
  EXPECT_EQ(gEquippedShotSlotMask, 1 << 2);  // the worn stack's mark moved with it
  EXPECT_EQ(gStorageNutrients, 100 + Price(kFood) + Price(kBook));
  EXPECT_STREQ(gMessageLines[0], "全て捨てた。");
  EXPECT_EQ(Sounds(), std::vector<int>{148});
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 15);  // the hole swallows
  EXPECT_EQ(gStorageFeedStep, 0);
  EXPECT_EQ(gStorageLevel, 0);
}

TEST_F(DiscardHole, NothingToThrowChangesNothing) {
  Carry({kDisc});
  gEquippedAttackKind = kDisc;
  gEquippedAttackSlotMask = 1 << 1;
  gStorageNutrients = 39999;
  const int flips = KitHeadlessFlipCount();
  DumpAllItemsIntoZipper();
  EXPECT_STREQ(gMessageLines[0], "捨てられるものがない。");
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 5);
  EXPECT_EQ(gInventoryCount, 1);
  EXPECT_EQ(gStorageNutrients, 39999);
  EXPECT_EQ(gStorageLevel, 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(DiscardHole, OnlyTheCarriedSlotsAreLookedAt) {
  // A damaged bag: a record past the count is not an item.
  Carry({kFood});
  gInventory[5].kind = kBook;
  DumpAllItemsIntoZipper();
  EXPECT_EQ(gStorageNutrients, Price(kFood));
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gInventory[5].kind, kBook);
  gInventory[5] = ItemRecord{};
}

TEST_F(DiscardHole, ABigThrowGrowsThePocketRoomSeveralStagesAtOnce) {
  const int32_t oldPrice = gItemKinds[kFood].price;
  gItemKinds[kFood].price = 261000;
  Carry({kFood});
  gStorageNutrients = 39000;
  std::memset(gTileMap, 0, sizeof gTileMap);
  DumpAllItemsIntoZipper();
  EXPECT_EQ(gStorageNutrients, 300000);
  EXPECT_EQ(gStorageLevel, 3);
  EXPECT_EQ(Logged("亀はアイテムを養分として"), 1);
  EXPECT_STREQ(gMessageLines[4], "成長したようだ。");
  // The terrain is the stage-3 pocket room.
  std::vector<uint8_t> built(gTileMap, gTileMap + kGridCells);
  RebuildHubTerrain();
  EXPECT_EQ(built, std::vector<uint8_t>(gTileMap, gTileMap + kGridCells));

  // The total stops at 999999; the last stage says so.
  gItemKinds[kFood].price = 5000;
  Carry({kFood});
  gStorageNutrients = 999000;
  DumpAllItemsIntoZipper();
  EXPECT_EQ(gStorageNutrients, 999999);
  EXPECT_EQ(gStorageLevel, 4);
  EXPECT_STREQ(gMessageLines[4], "最大まで成長したようだ。");
  gItemKinds[kFood].price = oldPrice;
}

class HubMoves : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gArea = 0;
    gInHub = 1;
    for (int y = 5; y < 30; ++y)
      for (int x = 5; x < 40; ++x) gTileMap[GridIndex(x, y)] = 1;
    gHeroX = 11;
    gHeroY = 8;
    gHeroPrevX = 11;
    gHeroPrevY = 8;
    gHeroCellMark[GridIndex(11, 8)] = 1;
    gHeroHidden = 1;
    gHeroLiftPx = 30;
    gTitleCardVisible = 1;
  }
  static int Put(int kind, int x, int y) {
    const int s = ++gMonsterCount;
    gMonsters[s] = MonsterRecord{};
    gMonsters[s].kind = static_cast<int16_t>(kind);
    gMonsters[s].x = static_cast<int8_t>(x);
    gMonsters[s].y = static_cast<int8_t>(y);
    gMonsterGrid[GridIndex(x, y)] = s;
    return s;
  }
  static int At(int x, int y) { return gMonsterGrid[GridIndex(x, y)]; }
};

TEST_F(HubMoves, TheBarSeatsTheFixedCharactersWithoutPushingAnyoneOff) {
  const int turtle = Put(55, 6, 6);
  const int secondTurtle = Put(55, 7, 7);
  const int giver = Put(142, 8, 8);
  const int stranger = Put(20, 16, 7);  // on the quest giver's seat
  const int keeper = Put(70, 25, 22);   // already seated
  KitScriptRand({0});              // the track's variant
  EnterBar();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(At(13, 9), turtle);
  EXPECT_EQ(At(6, 6), 0);
  EXPECT_EQ(gMonsters[turtle].x, 13);
  EXPECT_EQ(gMonsters[turtle].y, 9);
  EXPECT_EQ(At(7, 7), secondTurtle);
  EXPECT_EQ(At(8, 8), giver);
  EXPECT_EQ(At(16, 7), stranger);
  EXPECT_EQ(At(25, 22), keeper);
  // The hero at the bar's entrance.
  EXPECT_EQ(gHeroX, 31);
  EXPECT_EQ(gHeroY, 20);
  EXPECT_EQ(gHeroFacing, 4);
  EXPECT_EQ(gHeroCellMark[GridIndex(11, 8)], 0);
  EXPECT_EQ(gHeroCellMark[GridIndex(31, 20)], 1);
  EXPECT_EQ(gHeroHidden, 0);
  EXPECT_EQ(gHeroLiftPx, 0);
  EXPECT_EQ(gHubMapShift, 590);
  EXPECT_EQ(gSceneMode, 2);
  EXPECT_EQ(gCurrentTrack, 976);
  EXPECT_EQ(gSpecialTrackLock, 976);
  EXPECT_EQ(gTitleCardVisible, 0);
  EXPECT_EQ(gFadeStep, 0);
  EXPECT_STREQ(gMessageLines[0], "バーに入った");

  // Back to the hotel: the turtle pushed off its seat comes back to it.
  gMonsterGrid[GridIndex(13, 9)] = 0;
  gMonsters[turtle].x = 20;
  gMonsters[turtle].y = 20;
  gMonsterGrid[GridIndex(20, 20)] = turtle;
  KitScriptRand({1});
  ReturnToHotel();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(At(13, 9), turtle);
  EXPECT_EQ(At(20, 20), 0);
  EXPECT_EQ(gHeroX, 12);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_EQ(gHubMapShift, 0);
  EXPECT_EQ(gSceneMode, 0);
  EXPECT_EQ(gCurrentTrack, 988);
  EXPECT_STREQ(gMessageLines[0], "ホテルに戻った");
}

TEST_F(HubMoves, APersonOnTheEntranceStepsAsideForTheHero) {
  // The waiting woman wanders the bar and may stand on its entrance, or
  // anyone on the hotel's, when the hero comes in.
  const int woman = Put(202, 31, 20);
  const int neighbour = Put(201, 31, 21);
  KitScriptRand({0});
  EnterBar();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gHeroX, 31);
  EXPECT_EQ(gHeroY, 20);
  EXPECT_EQ(At(31, 20), 0);
  EXPECT_EQ(At(31, 21), neighbour);
  const MonsterRecord& m = gMonsters[woman];
  EXPECT_EQ(std::max(std::abs(m.x - 31), std::abs(m.y - 20)), 1);
  EXPECT_EQ(At(m.x, m.y), woman);
  EXPECT_EQ(gTileMap[GridIndex(m.x, m.y)], 1);

  // Walls and water are no place to step to: the guest at the hotel's
  // entrance takes the one floor cell beside it.
  for (int y = 7; y <= 9; ++y)
    for (int x = 11; x <= 13; ++x) gTileMap[GridIndex(x, y)] = kTileWall;
  gTileMap[GridIndex(12, 8)] = 1;
  gTileMap[GridIndex(11, 7)] = kTileWater;
  gTileMap[GridIndex(13, 9)] = 1;
  const int guest = Put(20, 12, 8);
  KitScriptRand({1});
  ReturnToHotel();
  EXPECT_EQ(gHeroX, 12);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(At(12, 8), 0);
  EXPECT_EQ(At(13, 9), guest);
  EXPECT_EQ(gMonsters[guest].x, 13);
  EXPECT_EQ(gMonsters[guest].y, 9);
}

TEST_F(HubMoves, ArrivalPutsTheHeroAndTheOpeningCast) {
  gMonsterCount = 9;
  KitScriptRand({3, 0, 5, 1});
  SetUpHubArrival();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  struct Cast {
    int kind, x, y, facing, phase;
  } cast[4] = {{49, 28, 10, 6, 3}, {132, 32, 10, 4, 0}, {124, 30, 7, 2, 5}, {152, 31, 8, 1, 1}};
  for (int slot = 1; slot <= 4; ++slot) {
    const Cast& c = cast[slot - 1];
    SCOPED_TRACE(slot);
    EXPECT_EQ(gMonsters[slot].kind, c.kind);
    EXPECT_EQ(gMonsters[slot].x, c.x);
    EXPECT_EQ(gMonsters[slot].y, c.y);
    EXPECT_EQ(gMonsters[slot].facing, c.facing);
    EXPECT_EQ(gMonsters[slot].walkPhase, c.phase);
    EXPECT_EQ(At(c.x, c.y), slot);
  }
  EXPECT_EQ(gMonsterCount, 4);
  EXPECT_EQ(gHeroX, 29);
  EXPECT_EQ(gHeroY, 10);
  EXPECT_EQ(gHeroFacing, 4);
  EXPECT_EQ(gHeroHidden, 1);
  EXPECT_EQ(gHeroCellMark[GridIndex(29, 10)], 1);
  EXPECT_EQ(gInHub, 1);
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gFloor, 0);
  EXPECT_EQ(gTileset, 18);
}

}  // namespace
}  // namespace menu_test
