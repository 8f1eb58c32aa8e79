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
    gHeroState.area = 0;
    gFloorState.inHub = 1;
    gHubState.storageNutrients = 0;
    gHubState.storageLevel = 0;
  }
  static void Carry(std::initializer_list<int> kinds) {
    gItemState.inventoryCount = 0;
    for (int kind : kinds) {
      gItemState.inventory[++gItemState.inventoryCount] = ItemRecord{};
      gItemState.inventory[gItemState.inventoryCount].kind = kind;
    }
  }
  static int Price(int kind) { return ItemKindAt(kind).price; }
  // How often the log holds `line`.
  static int Logged(const char* line) {
    int n = 0;
    for (int i = 1; i <= kMessageLogEntries; ++i) n += std::strcmp(gFrameState.messageLog[i], line) == 0;
    return n;
  }
};

TEST_F(DiscardHole, WornItemsStayAndTheRestFeedsTheCreature) {
  Carry({kDisc, kFood, kBook, kStack});
  gItemState.equippedAttackKind = kDisc;
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedShotKind = kStack;
  gItemState.equippedShotSlotMask = 1 << 4;
  gHubState.storageNutrients = 100;
  const int flips = KitHeadlessFlipCount();
  DumpAllItemsIntoZipper();
  ASSERT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[1].kind, kDisc);
  EXPECT_EQ(gItemState.inventory[2].kind, kStack);
  EXPECT_EQ(gItemState.equippedShotSlotMask, 1 << 2);  // the worn stack's mark moved with it
  EXPECT_EQ(gHubState.storageNutrients, 100 + Price(kFood) + Price(kBook));
  EXPECT_STREQ(gFrameState.messageLines[0], "全て捨てた。");
  EXPECT_EQ(Sounds(), std::vector<int>{148});
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 15);  // the hole swallows
  EXPECT_EQ(gRenderState.storageFeedStep, 0);
  EXPECT_EQ(gHubState.storageLevel, 0);
}

TEST_F(DiscardHole, NothingToThrowChangesNothing) {
  Carry({kDisc});
  gItemState.equippedAttackKind = kDisc;
  gItemState.equippedAttackSlotMask = 1 << 1;
  gHubState.storageNutrients = 39999;
  const int flips = KitHeadlessFlipCount();
  DumpAllItemsIntoZipper();
  EXPECT_STREQ(gFrameState.messageLines[0], "捨てられるものがない。");
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 5);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gHubState.storageNutrients, 39999);
  EXPECT_EQ(gHubState.storageLevel, 0);
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(DiscardHole, OnlyTheCarriedSlotsAreLookedAt) {
  // A damaged bag: a record past the count is not an item.
  Carry({kFood});
  gItemState.inventory[5].kind = kBook;
  DumpAllItemsIntoZipper();
  EXPECT_EQ(gHubState.storageNutrients, Price(kFood));
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gItemState.inventory[5].kind, kBook);
  gItemState.inventory[5] = ItemRecord{};
}

TEST_F(DiscardHole, ABigThrowGrowsThePocketRoomSeveralStagesAtOnce) {
  const int32_t oldPrice = gCatalogueState.itemKinds[kFood].price;
  gCatalogueState.itemKinds[kFood].price = 261000;
  Carry({kFood});
  gHubState.storageNutrients = 39000;
  std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
  DumpAllItemsIntoZipper();
  EXPECT_EQ(gHubState.storageNutrients, 300000);
  EXPECT_EQ(gHubState.storageLevel, 3);
  EXPECT_EQ(Logged("亀はアイテムを養分として"), 1);
  EXPECT_STREQ(gFrameState.messageLines[4], "成長したようだ。");
  // The terrain is the stage-3 pocket room.
  std::vector<uint8_t> built(gFloorState.tileMap, gFloorState.tileMap + kGridCells);
  RebuildHubTerrain();
  EXPECT_EQ(built, std::vector<uint8_t>(gFloorState.tileMap, gFloorState.tileMap + kGridCells));

  // The total stops at 999999; the last stage says so.
  gCatalogueState.itemKinds[kFood].price = 5000;
  Carry({kFood});
  gHubState.storageNutrients = 999000;
  DumpAllItemsIntoZipper();
  EXPECT_EQ(gHubState.storageNutrients, 999999);
  EXPECT_EQ(gHubState.storageLevel, 4);
  EXPECT_STREQ(gFrameState.messageLines[4], "最大まで成長したようだ。");
  gCatalogueState.itemKinds[kFood].price = oldPrice;
}

class HubMoves : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gHeroState.area = 0;
    gFloorState.inHub = 1;
    for (int y = 5; y < 30; ++y)
      for (int x = 5; x < 40; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
    gHeroState.heroX = 11;
    gHeroState.heroY = 8;
    gHeroState.heroPrevX = 11;
    gHeroState.heroPrevY = 8;
    gFloorState.heroCellMark[GridIndex(11, 8)] = 1;
    gHeroState.heroHidden = 1;
    gRenderState.heroLiftPx = 30;
    gRenderState.titleCardVisible = 1;
  }
  static int Put(int kind, int x, int y) {
    const int s = ++gFloorState.monsterCount;
    gFloorState.monsters[s] = MonsterRecord{};
    gFloorState.monsters[s].kind = static_cast<int16_t>(kind);
    gFloorState.monsters[s].x = static_cast<int8_t>(x);
    gFloorState.monsters[s].y = static_cast<int8_t>(y);
    gFloorState.monsterGrid[GridIndex(x, y)] = s;
    return s;
  }
  static int At(int x, int y) { return gFloorState.monsterGrid[GridIndex(x, y)]; }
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
  EXPECT_EQ(gFloorState.monsters[turtle].x, 13);
  EXPECT_EQ(gFloorState.monsters[turtle].y, 9);
  EXPECT_EQ(At(7, 7), secondTurtle);
  EXPECT_EQ(At(8, 8), giver);
  EXPECT_EQ(At(16, 7), stranger);
  EXPECT_EQ(At(25, 22), keeper);
  // The hero at the bar's entrance.
  EXPECT_EQ(gHeroState.heroX, 31);
  EXPECT_EQ(gHeroState.heroY, 20);
  EXPECT_EQ(gHeroState.heroFacing, 4);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(11, 8)], 0);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(31, 20)], 1);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gRenderState.heroLiftPx, 0);
  EXPECT_EQ(gRenderState.hubMapShift, 590);
  EXPECT_EQ(gHubState.sceneMode, 2);
  EXPECT_EQ(gSoundState.currentTrack, 976);
  EXPECT_EQ(gSoundState.specialTrackLock, 976);
  EXPECT_EQ(gRenderState.titleCardVisible, 0);
  EXPECT_EQ(gFrameState.fadeStep, 0);
  EXPECT_STREQ(gFrameState.messageLines[0], "バーに入った");

  // Back to the hotel: the turtle pushed off its seat comes back to it.
  gFloorState.monsterGrid[GridIndex(13, 9)] = 0;
  gFloorState.monsters[turtle].x = 20;
  gFloorState.monsters[turtle].y = 20;
  gFloorState.monsterGrid[GridIndex(20, 20)] = turtle;
  KitScriptRand({1});
  ReturnToHotel();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(At(13, 9), turtle);
  EXPECT_EQ(At(20, 20), 0);
  EXPECT_EQ(gHeroState.heroX, 12);
  EXPECT_EQ(gHeroState.heroY, 8);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gRenderState.hubMapShift, 0);
  EXPECT_EQ(gHubState.sceneMode, 0);
  EXPECT_EQ(gSoundState.currentTrack, 988);
  EXPECT_STREQ(gFrameState.messageLines[0], "ホテルに戻った");
}

TEST_F(HubMoves, APersonOnTheEntranceStepsAsideForTheHero) {
  // The waiting woman wanders the bar and may stand on its entrance, or
  // anyone on the hotel's, when the hero comes in.
  const int woman = Put(202, 31, 20);
  const int neighbour = Put(201, 31, 21);
  KitScriptRand({0});
  EnterBar();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, 31);
  EXPECT_EQ(gHeroState.heroY, 20);
  EXPECT_EQ(At(31, 20), 0);
  EXPECT_EQ(At(31, 21), neighbour);
  const MonsterRecord& m = gFloorState.monsters[woman];
  EXPECT_EQ(std::max(std::abs(m.x - 31), std::abs(m.y - 20)), 1);
  EXPECT_EQ(At(m.x, m.y), woman);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(m.x, m.y)], 1);

  // Walls and water are no place to step to: the guest at the hotel's
  // entrance takes the one floor cell beside it.
  for (int y = 7; y <= 9; ++y)
    for (int x = 11; x <= 13; ++x) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
  gFloorState.tileMap[GridIndex(12, 8)] = 1;
  gFloorState.tileMap[GridIndex(11, 7)] = kTileWater;
  gFloorState.tileMap[GridIndex(13, 9)] = 1;
  const int guest = Put(20, 12, 8);
  KitScriptRand({1});
  ReturnToHotel();
  EXPECT_EQ(gHeroState.heroX, 12);
  EXPECT_EQ(gHeroState.heroY, 8);
  EXPECT_EQ(At(12, 8), 0);
  EXPECT_EQ(At(13, 9), guest);
  EXPECT_EQ(gFloorState.monsters[guest].x, 13);
  EXPECT_EQ(gFloorState.monsters[guest].y, 9);
}

TEST_F(HubMoves, ArrivalPutsTheHeroAndTheOpeningCast) {
  gFloorState.monsterCount = 9;
  KitScriptRand({3, 0, 5, 1});
  SetUpHubArrival();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  struct Cast {
    int kind, x, y, facing, phase;
  } cast[4] = {{49, 28, 10, 6, 3}, {132, 32, 10, 4, 0}, {124, 30, 7, 2, 5}, {152, 31, 8, 1, 1}};
  for (int slot = 1; slot <= 4; ++slot) {
    const Cast& c = cast[slot - 1];
    SCOPED_TRACE(slot);
    EXPECT_EQ(gFloorState.monsters[slot].kind, c.kind);
    EXPECT_EQ(gFloorState.monsters[slot].x, c.x);
    EXPECT_EQ(gFloorState.monsters[slot].y, c.y);
    EXPECT_EQ(gFloorState.monsters[slot].facing, c.facing);
    EXPECT_EQ(gFloorState.monsters[slot].walkPhase, c.phase);
    EXPECT_EQ(At(c.x, c.y), slot);
  }
  EXPECT_EQ(gFloorState.monsterCount, 4);
  EXPECT_EQ(gHeroState.heroX, 29);
  EXPECT_EQ(gHeroState.heroY, 10);
  EXPECT_EQ(gHeroState.heroFacing, 4);
  EXPECT_EQ(gHeroState.heroHidden, 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(29, 10)], 1);
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gHeroState.floor, 0);
  EXPECT_EQ(gFloorState.tileset, 18);
}

}  // namespace
}  // namespace menu_test
