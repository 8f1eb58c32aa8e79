// Item gifts: the queue, where a received gift lands (or why it is
// discarded or waits), and the sender's side: the record sent, the bill, the
// equipment taken off, the refusals, the sending DISC's use.
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "monsters/monsters_state.h"
#include "net_world.h"
#include "run/run_state.h"

namespace net_test {
namespace {

// Slot of the peer the received gifts come from. LayRoom fills this peer's row, and Queue writes
// the slot's digit into the code that names the sender. SendGiftTest sends to slot 3 instead, so
// the two directions can't be confused.
constexpr int kSender = 2;

class GiftTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    LayRoom();
  }
  // Static, like the other helpers, so that the captureless lambdas of the case tables can use
  // them through plain function pointers. The floor is cleared first because everything after it
  // writes into the floor state. The gift queue is left alone.
  static void LayRoom() {
    ClearFloorState();
    gHeroState.area = 1;
    gHeroState.floor = 3;
    // Room 1 over columns 10..30 and rows 10..25, a corridor beside it; the
    // hero at (20, 20) on floor 3 of dungeon 1; the sender on the same floor.
    for (int y = 10; y <= 25; ++y)
      for (int x = 10; x <= 30; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
    for (int x = 31; x <= 40; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
    // These places match a status record's numbers: 4 is the maximum HP, 10 the floor and 12 the
    // dungeon. Floor and dungeon start equal to the hero's, so a test moves the sender away by
    // changing 10 or 12 alone.
    gChatState.peers[kSender][4] = 30;
    gChatState.peers[kSender][10] = 3;
    gChatState.peers[kSender][12] = 1;
  }

  // Puts a gift straight into the queue without the line pump, so the limit on its length isn't
  // checked here. Gifts count from 1 and their codes from 0: the first gift goes to dropQueue[1]
  // with its code in dropCodes[0]. A code is two double-byte characters and the end, hence the 5
  // bytes.
  static void Queue(int sender, const ItemRecord& gift) {
    ++gChatState.dropQueueCount;
    gChatState.dropQueue[gChatState.dropQueueCount] = gift;
    std::snprintf(gChatState.dropCodes[gChatState.dropQueueCount - 1], 5, "具%s", FullWidthDigit(sender));
  }
  // Marked identified on purpose: a received gift must lose that mark, and the landing test could
  // not see this if the mark began at 0.
  static ItemRecord Disc(int kind = 101) {
    ItemRecord r{};
    r.kind = kind;
    r.identified = 1;
    return r;
  }
  // The floor record on a cell (0: none).
  static int ItemOn(int x, int y) { return gFloorState.floorItemGrid[GridIndex(x, y)]; }
  // The kind must not stay 0, since a floor record of kind 0 counts as free and the next call
  // could be given the same one.
  static void PutItemOn(int x, int y) {
    const int i = AllocFloorItemSlot();
    gFloorState.floorItems[i].kind = 600;
    LayFloorItemOnCell(i, x, y);
  }
  // Draws of one random cell, as GetRand(55) and GetRand(36).
  static void Cell(std::vector<KitDraw>* draws, int x, int y) {
    // Column before row, in the order the receiver draws them. Swapped, the values would no longer
    // match the ranges they are drawn from.
    draws->push_back({x, 55});
    draws->push_back({y, 36});
  }
};

// Each case blocks the cells tried before the expected one, which pins down the search: the hero's
// cell, below, left, right, and the upper right after all others. An item, a wall, water, a trap
// and stairs each make a cell unfit.
TEST_F(GiftTest, AGiftFromTheSameFloorLandsOnTheHeroOrTheFirstFreeNeighbour) {
  struct Case {
    const char* what;
    void (*block)();
    int x, y;
  };
  const Case cases[] = {
      {"the hero's cell", [] {}, 20, 20},
      {"below", [] { PutItemOn(20, 20); }, 20, 21},
      {"left: below is a wall",
       [] {
         PutItemOn(20, 20);
         gFloorState.tileMap[GridIndex(20, 21)] = kTileWall;
       },
       19, 20},
      {"right: left holds a trap, below water",
       [] {
         PutItemOn(20, 20);
         gFloorState.tileMap[GridIndex(20, 21)] = kTileWater;
         gFloorState.trapGrid[GridIndex(19, 20)] = 1;
       },
       21, 20},
      {"upper right: all but the last taken",
       [] {
         PutItemOn(20, 20);
         PutItemOn(20, 21);
         PutItemOn(19, 20);
         PutItemOn(21, 20);
         gFloorState.stairsGrid[GridIndex(20, 19)] = 1;
         PutItemOn(19, 21);
         PutItemOn(21, 21);
         PutItemOn(19, 19);
       },
       21, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The room is laid anew for each case, or the items, walls and traps of the one before, and
    // its landed gift, would shift the next landing.
    LayRoom();
    c.block();
    Queue(kSender, Disc());
    const int flips = KitHeadlessFlipCount();
    menu_test::Sounds().clear();
    // No draws are scripted because a gift from the same floor finds its cell by the fixed search
    // around the hero, not by chance.
    KitScriptRand({});
    ReceiveNetworkItemDrop();
    const int i = ItemOn(c.x, c.y);
    ASSERT_NE(i, 0);
    EXPECT_EQ(gFloorState.floorItems[i].kind, 101);
    EXPECT_EQ(gFloorState.floorItems[i].x, c.x);
    EXPECT_EQ(gFloorState.floorItems[i].seen, 1);
    EXPECT_EQ(gFloorState.floorItems[i].identified, 0);
    EXPECT_EQ(gFloorState.floorItems[i].room, 1);
    EXPECT_EQ(gChatState.dropQueueCount, 0);
    // The landing is shown within the call itself: ten frames pass before ReceiveNetworkItemDrop
    // returns, and the overlay is already off again by then.
    EXPECT_EQ(KitHeadlessFlipCount() - flips, 10);
    EXPECT_EQ(menu_test::Sounds(), std::vector<int>{107});
    EXPECT_EQ(gEffectState.overlaySelector, 0);
  }
}

TEST_F(GiftTest, GiftsFromAfarAreDiscardedOrLandInTheRooms) {
  struct Case {
    const char* what;
    int heroArea, senderArea, senderFloor;
    std::vector<KitDraw> draws;
    bool placed;
    int x, y;
  };
  // In nearRoom the wall at (2, 2) is passed over and the second draw, (12, 11), takes the gift.
  // In farRoom only the fourth draw, (28, 24), does.
  std::vector<KitDraw> nearRoom, farRoom;
  Cell(&nearRoom, 2, 2);    // a wall
  Cell(&nearRoom, 12, 11);  // the hero's room
  Cell(&farRoom, 12, 11);   // the hero's room: kept for later
  Cell(&farRoom, 0, 0);     // a wall
  Cell(&farRoom, 35, 15);   // a corridor: no room
  Cell(&farRoom, 28, 24);   // a room cell
  const Case cases[] = {
      {"five floors apart", 1, 1, 8, {}, false, 0, 0},
      {"five floors apart, above", 1, 1, -2, {}, false, 0, 0},
      {"in the hub", 0, 0, 3, {}, false, 0, 0},
      {"another dungeon", 1, 2, 3, {}, false, 0, 0},
      {"one floor apart: the hero's room", 1, 1, 4, nearRoom, true, 12, 11},
      {"two floors apart: any room", 1, 1, 1, farRoom, true, 28, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroState.area = c.heroArea;
    gChatState.peers[kSender][12] = c.senderArea;
    gChatState.peers[kSender][10] = c.senderFloor;
    Queue(kSender, Disc());
    KitScriptRand(c.draws);
    ReceiveNetworkItemDrop();
    KitEndRandScript();
    EXPECT_EQ(gChatState.dropQueueCount, 0);
    // A discarded gift has the target (0, 0), a wall cell that stays empty. The empty queue
    // checked above tells a discard from a gift that is still waiting.
    EXPECT_EQ(ItemOn(c.x, c.y) != 0, c.placed);
    // The room isn't laid again in this loop, so the landed gift is removed by hand. Otherwise
    // (12, 11) would still be taken when the last case draws it.
    if (c.placed) ClearFloorItem(ItemOn(c.x, c.y));
  }
}

TEST_F(GiftTest, AGiftWithoutATargetOrAFloorRecordWaits) {
  // One floor apart and no free cell anywhere: 1,500 tries, then it waits.
  gChatState.peers[kSender][10] = 4;
  Queue(kSender, Disc());
  std::vector<KitDraw> walls;
  // Each try costs two draws, so the script holds 3,000 values, and all of them point at the wall
  // in the corner.
  for (int i = 0; i < 1500; ++i) Cell(&walls, 0, 0);
  KitScriptRand(walls);
  ReceiveNetworkItemDrop();
  KitEndRandScript();
  EXPECT_EQ(gChatState.dropQueueCount, 1);
  // Same floor, every floor record taken: it waits, and nothing is replaced.
  gChatState.peers[kSender][10] = 3;
  // Only the kinds are set and nothing is entered in the grid, so the hero's cell stays free. The
  // lack of a record is then the one thing that holds the gift back.
  for (int i = 1; i < 200; ++i) gFloorState.floorItems[i].kind = 600;
  KitScriptRand({});
  ReceiveNetworkItemDrop();
  EXPECT_EQ(gChatState.dropQueueCount, 1);
  EXPECT_EQ(ItemOn(20, 20), 0);
  // Freeing a single record is enough: the gift still in the queue lands on the next call and must
  // use exactly record 150.
  gFloorState.floorItems[150].kind = 0;
  ReceiveNetworkItemDrop();
  EXPECT_EQ(gChatState.dropQueueCount, 0);
  EXPECT_EQ(ItemOn(20, 20), 150);
}

TEST_F(GiftTest, KindsAndContainersArePlacedAsTheirOwn) {
  // Kind 0 arrives as 641; a container gets a fresh, empty block.
  Queue(kSender, Disc(0));
  ItemRecord box{};
  box.kind = 805;
  // Block 7 is the sender's number and means nothing here. The gift must come out with the
  // receiver's own free block, 1, while its free count of 4 is kept.
  box.containerIndex = 7;
  box.containerFree = 4;
  Queue(kSender, box);
  gItemState.containerInUse[1] = 0;
  gItemState.containers[1][3].kind = 600;  // left over in a free block
  KitScriptRand({});
  ReceiveNetworkItemDrop();
  EXPECT_EQ(gFloorState.floorItems[ItemOn(20, 20)].kind, 641);
  EXPECT_EQ(gEffectState.catchKind, 641);
  // One call handles one gift, the oldest. The first now lies on the hero's cell, so the container
  // goes to the cell below.
  ReceiveNetworkItemDrop();
  const ItemRecord& placed = gFloorState.floorItems[ItemOn(20, 21)];
  EXPECT_EQ(placed.kind, 805);
  EXPECT_EQ(placed.containerIndex, 1);
  EXPECT_EQ(placed.containerFree, 4);
  EXPECT_EQ(gItemState.containers[1][3].kind, 0);
  EXPECT_EQ(gItemState.containerInUse[1], 1);
}

TEST_F(GiftTest, TheQueueKeepsTwentyNineAndEachSenderCounts) {
  Joined();
  std::string line = "具３";
  for (int i = 0; i < kGiftNumbers; ++i) line += i == 0 ? ",101" : ",0";
  // 31 lines against room for 29: the last two are refused and counted. The newest gift kept is
  // dropQueue[29], with its code in dropCodes[28].
  for (int i = 0; i < 31; ++i) {
    ServerSays(line);
    PumpLine();
  }
  EXPECT_EQ(gChatState.dropQueueCount, kDropQueueMax);
  EXPECT_EQ(gChatState.netRefusedLines, 2);
  EXPECT_STREQ(gChatState.dropCodes[28], "具３");
  EXPECT_EQ(gChatState.dropQueue[29].kind, 101);
  // Two senders: each gift is judged by its own sender's place.
  gChatState.dropQueueCount = 0;
  gChatState.peers[3][10] = 30;  // far below
  gChatState.peers[3][12] = 1;
  // The gift from slot 3, 27 floors away, is dropped first. The other then moves up, and its code
  // must move with it: judged by slot 3's place, 103 would be discarded too.
  Queue(3, Disc(102));
  Queue(kSender, Disc(103));
  KitScriptRand({});
  ReceiveNetworkItemDrop();
  EXPECT_EQ(gChatState.dropQueueCount, 1);
  EXPECT_EQ(ItemOn(20, 20), 0);
  ReceiveNetworkItemDrop();
  EXPECT_EQ(gFloorState.floorItems[ItemOn(20, 20)].kind, 103);
  // A sender slot that is no slot: discarded.
  Queue(0, Disc());
  // Four bytes replace the marker and the digit and leave the end of the string in place.
  std::memcpy(gChatState.dropCodes[0], "具９", 4);
  ReceiveNetworkItemDrop();
  EXPECT_EQ(gChatState.dropQueueCount, 0);
}

// ---- The sender's side -------------------------------------------------------------

class SendGiftTest : public GiftTest {
 protected:
  void SetUp() override {
    GiftTest::SetUp();
    Joined();
    PrepareBag();
  }
  // Also called inside the tests, because a successful send closes up the bag, uses a plus of the
  // sending DISC, spends the turn and may leave a bill. Mode 2 is the joined state; the refusal
  // cases set 1 for not joined.
  static void PrepareBag() {
    gChatState.netMode = 2;
    gRunState.turnTaken = 0;
    gHeroState.heroStayed = 0;
    gChatState.netSendSlot = 3;
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    gItemState.equippedAttackKind = gItemState.equippedDefenceKind = 0;
    gItemState.attackDiscBonus = gItemState.defenceDiscBonus = 0;
    // Bag: 1 the gift, 2 the sending DISC 124 with plus 2.
    gItemState.inventoryCount = 2;
    gItemState.inventory[1] = Disc(101);
    gItemState.inventory[2] = Disc(124);
    gItemState.inventory[2].plus = 2;
    gDiscState.workshopDiscSlot = 2;
    gDiscState.workshopDiscSource = 0;
    gItemState.selItemSlot = 1;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gMonsterState.shopBill = 0;
    gMonsterState.shopBillChanged = 0;
  }
};

TEST_F(SendGiftTest, TheItemLeavesForItsPeerAndTheDiscPays) {
  // The plus of 3, the star and the identified mark all appear in the record below. The cell
  // column 5 must not, since a place on the sender's side is of no use to the peer.
  gItemState.inventory[1].plus = 3;
  gItemState.inventory[1].star = 1;
  gItemState.inventory[1].unpaid = 0;
  gItemState.inventory[1].x = 5;
  const int flips = KitHeadlessFlipCount();
  ASSERT_TRUE(SendItemToPlayer());
  std::string record = "具３,101,0,0,0,3,0,0,0,0,0,0,0,0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
  const std::string sent = Sent();
  EXPECT_EQ(sent.substr(0, 258), Block(record, 256));
  // The two lines went to the log and the peers, the window stays hidden.
  EXPECT_NE(sent.find("行白「"), std::string::npos);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_EQ(KitHeadlessFlipCount() - flips, 12);
  EXPECT_EQ(gEffectState.sentItemKind, 101);
  // The bag closed up; the sending DISC moved to slot 1 and paid a plus.
  EXPECT_EQ(gItemState.inventoryCount, 1);
  EXPECT_EQ(gItemState.inventory[1].kind, 124);
  EXPECT_EQ(gItemState.inventory[1].plus, 1);
  // Taking the gift out of slot 1 moves the DISC from slot 2 to 1. Its remembered slot has to
  // follow, or the plus would be taken from an empty slot.
  EXPECT_EQ(gDiscState.workshopDiscSlot, 1);
  EXPECT_EQ(gItemState.selItemSlot, 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
}

TEST_F(SendGiftTest, UnpaidItemsAreBilledAndWornOnesTakenOff) {
  struct Case {
    int abilities;
    long long extra;
  };
  // With plus 2, one ability adds 100 to the catalogue price and three add 1,600, so the two
  // further abilities account for 1,500.
  for (const Case& c : {Case{3, 100 + 1500}, Case{1, 100}}) {
    PrepareBag();
    gItemState.inventory[1].unpaid = 1;
    gItemState.inventory[1].plus = 2;
    gItemState.inventory[1].count = 0;
    gItemState.inventory[1].abilityCount = c.abilities;
    for (int i = 0; i < c.abilities; ++i) gItemState.inventory[1].abilities[i] = 102;
    ASSERT_TRUE(SendItemToPlayer());
    EXPECT_EQ(gMonsterState.shopBill, ItemKindAt(101).price + c.extra) << c.abilities;
    EXPECT_EQ(gMonsterState.shopBillChanged, 1);
  }
  // The worn attack DISC: its share of the attack goes with it.
  PrepareBag();
  // Being worn is spread over the slot mask, the kind and the bonus, and all must be cleared. A
  // leftover bit for slot 1 would mark the sending DISC as worn once it moves there.
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gItemState.equippedAttackKind = 101;
  gItemState.attackDiscBonus = 6;
  gItemState.attackBonus = 10;
  ASSERT_TRUE(SendItemToPlayer());
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.attackDiscBonus, 0);
}

TEST_F(SendGiftTest, KindsSentAsOthersAndRefusals) {
  // In dungeon 3 between floors 60 and 66, kind 112 goes as 394.
  gHeroState.area = 3;
  gHeroState.floor = 62;
  gItemState.inventory[1] = Disc(112);
  ASSERT_TRUE(SendItemToPlayer());
  // Nine bytes: four for the marker and the digit, five for ",394,". Reading the sent text here
  // also empties it, so the refusals below start with nothing sent.
  EXPECT_EQ(Sent().substr(0, 9), "具３,394,");

  struct Case {
    const char* what;
    void (*set)();
    const char* line;
  };
  const Case cases[] = {
      {"not joined", [] { gChatState.netMode = 1; }, "今は誰にも送れない。"},
      {"a container holding something",
       [] {
         gItemState.inventory[1] = ItemRecord{};
         gItemState.inventory[1].kind = 805;
         gItemState.inventory[1].containerIndex = 2;
         gItemState.containerInUse[2] = 1;
         gItemState.containers[2][1].kind = 600;
       },
       "中に何か入っているアイテムは"},
      {"the sending DISC itself", [] { gItemState.selItemSlot = 2; }, "それを送ることはできない。"},
      {"a cursed worn DISC",
       [] {
         gItemState.inventory[1].curse = 1;
         gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(1));
       },
       "呪われていて外せない！"},
      {"no item there", [] { gItemState.selItemSlot = 5; }, "それを送ることはできない。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrepareBag();
    c.set();
    // Copied after the case has made its changes, so the comparison shows only what the refused
    // send itself did to the item.
    const ItemRecord before = gItemState.inventory[1];
    EXPECT_FALSE(SendItemToPlayer());
    EXPECT_STREQ(gFrameState.messageLines[0], c.line);
    EXPECT_EQ(gItemState.inventoryCount, 2);
    EXPECT_EQ(std::memcmp(&gItemState.inventory[1], &before, sizeof before), 0);
    EXPECT_EQ(gItemState.inventory[2].plus, 2);
    EXPECT_EQ(gRunState.turnTaken, 0);
    EXPECT_EQ(Sent().find("具"), std::string::npos);
    gRunState.turnTaken = 0;
  }
}

}  // namespace
}  // namespace net_test
