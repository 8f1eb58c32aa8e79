// The unpaid count (bill, bag, containers, goods inside or outside the
// shop), the thief alarm (once a floor, none without a keeper) and the debt
// collector at the hub (containers 800..887, worn items, 888 and 889 kept,
// the first line then the later one).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "effects/effect_rows_middle.h"
#include "items/bag.h"
#include "monsters/ability_world.h"
#include "monsters/monster_lines.h"
#include "monsters/shop_theft.h"

namespace {

using namespace ability_test;

// Checks how unpaid shop goods are counted, when the thief alarm goes off and what the debt
// collector takes back. The fixture builds the goods in three places, the bag, the container
// blocks and the floor, and marks the shop's cells; the tests then call the count, the alarm or
// the farewell and read the global state. The alarm needs unpaid goods, a keeper on the floor and
// a hero outside the shop. SetUp is also called by the table loops between rows, so whatever a row
// can leave behind that matters to the next has to be reset there.
class Shop : public AbilityArena {
 public:
  void SetUp() override {
    AbilityArena::SetUp();
    gMonsterState.shopBill = 0;
    gMonsterState.unpaidCount = 0;
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    std::memset(gFloorState.roomMarks, 0, sizeof gFloorState.roomMarks);
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedShotSlotMask = gItemState.equippedAbilitySlotMask = 0;
    gSoundState.specialTrackLock = 0;
    gSoundState.requestedTrack = 0;
    // Records that the collector has already spoken his first line; with a 1 left here he would
    // begin with the later one.
    gHubState.eventFlags[45] = 0;
    gItemState.selItemSource = 0;
    gItemState.openContainer = 0;
  }
  // Wares in places 1.. of block `block`, each unpaid or not.
  void Fill(ItemRecord& container, int block, std::vector<int> unpaid) {
    // containerIndex is the sole link between the item and its wares, which lie in a separate
    // table; the item's bag slot or floor place plays no part.
    container.containerIndex = block;
    for (size_t i = 0; i < unpaid.size(); ++i) {
      gItemState.containers[block][i + 1] = ItemRecord{};
      // Kinds run from 600 by position, so a ware can be recognised after it has moved: for {1, 0,
      // 1} the paid one in the middle is kind 601.
      gItemState.containers[block][i + 1].kind = 600 + static_cast<int>(i);
      gItemState.containers[block][i + 1].unpaid = unpaid[i];
    }
  }
  ItemRecord& Lay(int index, int kind, int x, int y, int unpaid) {
    ItemRecord& item = gFloorState.floorItems[index];
    item = ItemRecord{};
    item.kind = kind;
    item.x = x;
    item.y = y;
    item.unpaid = unpaid;
    // The record holds the coordinates and the grid holds the index, and both have to name the
    // same cell for the item to lie there.
    gFloorState.floorItemGrid[GridIndex(x, y)] = index;
    return item;
  }
  // The shop: columns 20..24 of rows 10..14 marked.
  void MarkShop() {
    // Both bounds are included, so (20, 12) and (24, 14) are inside the shop while columns 18 and
    // 19 are outside.
    for (int y = 10; y <= 14; ++y)
      for (int x = 20; x <= 24; ++x) gFloorState.roomMarks[GridIndex(x, y)] = 1;
  }
};

// ---- The count ------------------------------------------------------------

TEST_F(Shop, CountTable) {
  struct Row {
    const char* what;
    // Takes the fixture as an argument, so that rows can use Carry, Fill and Lay without capturing
    // anything.
    std::function<void(Shop&)> setup;
    int count;
  };
  const std::vector<Row> rows = {
      {"nothing unpaid", [](Shop&) {}, 0},
      {"a bill of 1 G alone", [](Shop&) { gMonsterState.shopBill = 1; }, 1},
      {"a bill counts once", [](Shop&) { gMonsterState.shopBill = 5000; }, 1},
      {"unpaid bag items", [](Shop& s) { s.Carry(600, 1);
                             s.Carry(601, 0);
                             s.Carry(602, 1); }, 2},
      {"wares inside a carried container, the container paid",
       [](Shop& s) { s.Fill(gItemState.inventory[s.Carry(801)], 3, {1, 0, 1, 1}); }, 3},
      {"an unpaid 889 and its unpaid ware", [](Shop& s) { s.Fill(gItemState.inventory[s.Carry(889, 1)], 4, {1}); }, 2},
      {"a book (890) is no container", [](Shop& s) { s.Fill(gItemState.inventory[s.Carry(890, 1)], 4, {1}); }, 1},
      {"goods left outside the shop",
       [](Shop& s) {
         s.MarkShop();
         s.Lay(1, 600, 18, 12, 1);
         // The container itself is paid, so it adds nothing; its two unpaid wares and the single
         // item make 3.
         s.Fill(s.Lay(2, 801, 19, 12, 0), 5, {1, 1});
       },
       3},
      {"goods inside the shop do not count",
       [](Shop& s) {
         s.MarkShop();
         s.Lay(1, 600, 20, 12, 1);
         // Here the container is unpaid as well, and it stands on the last marked corner: neither
         // it nor its wares may count.
         s.Fill(s.Lay(2, 801, 24, 14, 1), 5, {1, 1});
       },
       0},
      {"column 56 counts, 57 lies beyond the floor",
       [](Shop& s) {
         s.Lay(1, 600, 56, 12, 1);
         s.Lay(2, 600, 57, 12, 1);
         // The rows have the same kind of limit: 37 still counts and 38 does not, so items 1 and 3
         // make the 2. No shop is marked here, so the position on the floor alone decides.
         s.Lay(3, 600, 30, 37, 1);
         s.Lay(4, 600, 30, 38, 1);
       },
       2},
      {"a container naming no block", [](Shop& s) { gItemState.inventory[s.Carry(801)].containerIndex = 500; }, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // gtest runs SetUp once per test, not per row; without this call the bill, bag and floor goods
    // of earlier rows would add to the count.
    SetUp();
    r.setup(*this);
    KitScriptRand({});
    CountUnpaidShopItems();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gMonsterState.unpaidCount, r.count);
  }
}

// ---- The alarm --------------------------------------------------------------

// The draws of the alarm: the music's pick, then the twelve pursuers, each
// on its own cell far from the hero.
std::vector<KitDraw> PursuerDraws() {
  std::vector<KitDraw> d = {{0, 1}};
  // Spreads the pursuers over columns 26 to 29 of rows 20 to 22, twelve different cells: i = 5
  // gives column 27, row 21. The last draw alternates between 0 and 1 and picks the kind, 68 for 0
  // and 67 for 1.
  for (int i = 0; i < 12; ++i) Add(d, AtRandomCell(26 + i % 4, 20 + i / 4, {{i % 2, 1}}));
  return d;
}

TEST_F(Shop, AlarmTurnsTheKeepersAndCallsPursuers) {
  MarkShop();
  const int keeper = PutMonster(33, 22, 12);
  // A sleeping keeper and an already angry, stunned one cover both cases: the first is turned into
  // kind 34 in its own slot, with that kind's flags, and both must be able to act at once.
  gFloorState.monsters[keeper].sleep = 99;
  const int angry = PutMonster(34, 23, 12);
  gFloorState.monsters[angry].stunTurns = 4;
  Carry(600, 1);
  KitScriptRand(PursuerDraws());
  const int before = gFloorState.monsterCount;
  RaiseThiefAlarm();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.thiefAlarm, 1);
  EXPECT_EQ(gFloorState.monsters[keeper].kind, 34);
  EXPECT_EQ(gFloorState.monsters[keeper].flags, gCatalogueState.monsterKinds[34].flags);
  EXPECT_EQ(gFloorState.monsters[keeper].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[angry].stunTurns, 0);
  EXPECT_EQ(gSoundState.specialTrackLock, 984);
  EXPECT_EQ(gSoundState.requestedTrack, 984);
  EXPECT_TRUE(Logged("ドロボーーー！"));
  EXPECT_EQ(Line(3), "ただじゃあおきませンッ！");
  EXPECT_EQ(gFrameState.messageColorKind, 3);
  // The keepers were placed before the count was taken, so the 12 new slots are the pursuers
  // alone.
  ASSERT_EQ(gFloorState.monsterCount, before + 12);
  for (int s = before + 1; s <= gFloorState.monsterCount; ++s)
    EXPECT_EQ(gFloorState.monsters[s].kind, (s - before - 1) % 2 == 0 ? 68 : 67) << s;
  EXPECT_TRUE(Played(150));

  // Once a floor: a second check does nothing.
  KitScriptRand({});
  // Reading the frame count also starts it again from 0. This call takes the first alarm's frames,
  // so the check below sees those of the second call.
  const int frames = FramesPresented();
  RaiseThiefAlarm();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_GT(frames, 0);
  EXPECT_EQ(FramesPresented(), 0);
}

TEST_F(Shop, AlarmStaysSilent) {
  struct Row {
    const char* what;
    std::function<void(Shop&)> setup;
  };
  const std::vector<Row> rows = {
      {"nothing unpaid", [](Shop&) { PutMonster(33, 22, 12); }},
      {"no keeper on the floor", [](Shop& s) { s.Carry(600, 1); }},
      {"the hero still in the shop",
       [](Shop& s) {
         PutMonster(33, 22, 12);
         s.Carry(600, 1);
         // Inside the marked cells the goods have not been carried off yet, so the alarm waits
         // although a keeper and an unpaid item are present.
         PutHero(21, 12, 6);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    MarkShop();
    r.setup(*this);
    KitScriptRand({});
    RaiseThiefAlarm();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gMonsterState.thiefAlarm, 0);
    EXPECT_EQ(gSoundState.specialTrackLock, 0);
    EXPECT_EQ(FramesPresented(), 0);
  }
  // Without a keeper it can still be raised later on the floor.
  PutMonster(33, 22, 12);
  // The last row left the hero inside the shop with an unpaid item in his bag; moving him out to
  // (15, 15) completes the conditions for the alarm.
  PutHero(15, 15, 6);
  KitScriptRand(PursuerDraws());
  RaiseThiefAlarm();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.thiefAlarm, 1);
}

// ---- The debt collector -----------------------------------------------------

TEST_F(Shop, CollectorTakesEveryUnpaidItemButThe888s) {
  gHeroState.area = 0;
  const int box = Carry(801);  // slot 1: two unpaid wares and a paid one
  Fill(gItemState.inventory[box], 3, {1, 0, 1});
  gItemState.inventory[box].containerFree = 7;
  gItemState.inventory[box].containerFill = 3;
  const int disc = Carry(100, 1);  // slot 2: worn and unpaid
  // The mask has one bit per bag slot. The collector has to clear the disc's bit when he takes it,
  // or the bit would point at the item that moves up into slot 2.
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(disc));
  gItemState.equippedAttackKind = 100;
  Carry(600);  // slot 3: paid
  const int book = Carry(888);  // slot 4: keeps its unpaid ware
  Fill(gItemState.inventory[book], 4, {1});
  KitScriptRand({});
  RunShopkeeperFarewell();
  EXPECT_TRUE(DrawsUsedUp());
  // Of four items the disc alone is gone: the container stays with its paid ware, and 600 and 888
  // move up one slot.
  ASSERT_EQ(gItemState.inventoryCount, 3);
  EXPECT_EQ(gItemState.inventory[1].kind, 801);
  EXPECT_EQ(gItemState.inventory[2].kind, 600);
  EXPECT_EQ(gItemState.inventory[3].kind, 888);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.containers[3][1].kind, 601) << "the paid ware stays, moved up";
  EXPECT_EQ(gItemState.containers[3][2].kind, 0);
  EXPECT_EQ(gItemState.containers[4][1].unpaid, 1);
  EXPECT_EQ(gHubState.eventFlags[45], 1);
  const std::string first = std::string(monsterlines::kCollectorName) + "「店ノ売リ物ヲ持ッテイルナ？」";
  const std::string later = std::string(monsterlines::kCollectorName) + "「マダ持ッテイルナ？」";
  int firsts = 0, laters = 0;
  // The log's entries start at 1. Three things are taken, two wares and the disc, so the first
  // line appears once and the later line twice.
  for (int i = 1; i <= kMessageLogEntries; ++i) {
    firsts += first == gFrameState.messageLog[i];
    laters += later == gFrameState.messageLog[i];
  }
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(laters, 2);
  EXPECT_TRUE(Logged(std::string(ItemKindAt(100).name) + "を奪われた"));
  EXPECT_EQ(Line(3), std::string(monsterlines::kCollectorName) + "「また 会オウ！」");
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(gEffectState.shopkeeperFxMode, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gItemState.selItemSource, 0);
}

TEST_F(Shop, CollectorFramesAndNothingToTake) {
  Carry(600, 1);
  RecordOverlayFrames({fx::Trigger(gEffectState.shopkeeperFxMode)});
  RunShopkeeperFarewell();
  // 20 standing, 15 with the line, 6 scrolling, 2 reaching, 15 taking, 2
  // after, 6 scrolling and 10 with the loss line; then the farewell's scroll
  // and its three frames.
  std::vector<int> modes;
  for (int i = 0; i < 20 + 15 + 6; ++i) modes.push_back(1);
  for (int i = 0; i < 2; ++i) modes.push_back(2);
  for (int i = 0; i < 15; ++i) modes.push_back(3);
  for (int i = 0; i < 2; ++i) modes.push_back(4);
  for (int i = 0; i < 6 + 10 + 6; ++i) modes.push_back(1);
  std::vector<OverlayFrame> expected = Frames(1, modes);
  std::vector<OverlayFrame> end = Frames(1, {5, 6, 6});
  expected.insert(expected.end(), end.begin(), end.end());
  const std::vector<OverlayFrame>& got = RecordedFrames();
  // The confirm wait before the farewell's last frames presents frames too.
  ASSERT_GE(got.size(), expected.size());
  // The modes up to 4 fill 41 + 2 + 15 + 2 = 60 frames, and two more of mode 1 are compared. After
  // that the confirm wait can add frames at a place not fixed here, so the rest is checked from
  // the end backwards.
  EXPECT_EQ(std::vector<OverlayFrame>(got.begin(), got.begin() + 62), std::vector<OverlayFrame>(expected.begin(), expected.begin() + 62));
  EXPECT_EQ(std::vector<OverlayFrame>(got.end() - 3, got.end()), end);
  EXPECT_EQ(gItemState.inventoryCount, 0);

  // The farewell line of the first visit is still in the log and would fail the last check of this
  // test.
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  Carry(600);
  // Throws away the frames counted so far, so that the 0 below speaks for the second visit alone:
  // with nothing but a paid item the collector does not appear.
  FramesPresented();
  RunShopkeeperFarewell();
  EXPECT_EQ(FramesPresented(), 0);
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_FALSE(Logged(std::string(monsterlines::kCollectorName) + "「また 会オウ！」"));
}

}  // namespace
