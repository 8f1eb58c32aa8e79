// The per-turn events: the rotting item, the rider's taunts, the despair,
// the magnetism, the floor's storms with their debris and the restaurant
// keeper's welcome. Every draw is scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "hero/scene_lines.h"
#include "hero/turn_cycle.h"
#include "hero/turn_events.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// Fixture for the turn events: SetUp puts the globals they read or leave behind to rest. The tests
// then fill the bag or place monsters, script the random draws, run one event and ask
// DrawsUsedUp(), so an event that rolls once too often or too seldom fails even when its visible
// result is right.
class TurnEvents : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gShopBill = 0;
    gMagnetLevel = 0;
    gMagnetCounter = 0;
    gFloorTurns = 0;
    gMonstersRevealed = gFloorMapRevealed = 0;
    gFloorLit = 0;
    gStormCloudFxStep = 0;
    gStormFxOn = 0;
    gStormPose = 0;
    gDespairPose = 0;
    gShopWelcomed = 0;
    gExemptMonsterSlot = 0;
    gActivationBoost = 0;
    gEventFlags[34] = 0;
    gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedAbilitySlotMask = gEquippedShotSlotMask = 0;
    std::memset(gKindKnown, 0, sizeof gKindKnown);
    std::memset(gContainers, 0, sizeof gContainers);
    // Reading the frame count also restarts it, so this call throws away whatever the set-up
    // presented.
    FramesPresented();
  }

  // Bag slots count from 1: the count is raised first and then used as the index. The record is
  // wiped before it is filled, so it starts as a paid item with no plus, abilities or container.
  // There is no check against a full bag.
  int Carry(int kind) {
    const int slot = ++gInventoryCount;
    gInventory[slot] = ItemRecord{};
    gInventory[slot].kind = kind;
    gInventory[slot].count = 1;
    gInventory[slot].identified = 1;
    return slot;
  }
};

// ---- The rot ----------------------------------------------------------------

TEST_F(TurnEvents, RotDrawsOnlyItsChanceWhenNothingCanRot) {
  // Nine in ten turns nothing happens.
  Carry(650);
  // A scripted draw is the value returned and the inclusive bound the code must ask for. The rot
  // acts on 0 out of 0 to 9, so a 3 ends it after this single draw.
  KitScriptRand({{3, 9}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventoryCount, 1);
  // An empty bag draws no slot.
  gInventoryCount = 0;
  // Setting the count to 0 leaves the old kind 650 in slot 1, so the record is wiped as well.
  gInventory[1] = ItemRecord{};
  KitScriptRand({{0, 9}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(FramesPresented(), 0);
  // A bag of worn items: fifty draws, all on worn slots, and nothing rots.
  for (int k : {100, 200, 300, 400}) Carry(k);
  // Each of the four masks holds a bit per bag slot. One worn item goes in each mask, so a rot
  // that forgot to look at one of them would take that item.
  gEquippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gEquippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gEquippedAbilitySlotMask = static_cast<int32_t>(BagSlotBit(3));
  gEquippedShotSlotMask = static_cast<int32_t>(BagSlotBit(4));
  std::vector<KitDraw> draws = {{0, 9}};
  // A slot draw counts from 0 while the slots count from 1: i % 4 gives 0 to 3, which are slots 1
  // to 4. After the fiftieth miss the rot gives up, which keeps a fully worn bag from looping for
  // ever.
  for (int i = 0; i < 50; ++i) draws.push_back({i % 4, 3});
  KitScriptRand(draws);
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventoryCount, 4);
  EXPECT_EQ(FramesPresented(), 0);
}

TEST_F(TurnEvents, RotTakesTheFirstUnwornSlotDrawnAndNamesIt) {
  Carry(100);
  Carry(650);
  Carry(700);
  gEquippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gKindKnown[650] = 1;
  // The rot happens on the 0, then 0 out of 0 to 2 names slot 1, which is worn and is drawn again;
  // the 1 names slot 2, the item of kind 650.
  KitScriptRand({{0, 9}, {0, 2}, {1, 2}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gInventoryCount, 2);
  EXPECT_EQ(gInventory[1].kind, 100);
  // The bag closes up over the gap: kind 700 moves from slot 3 to slot 2.
  EXPECT_EQ(gInventory[2].kind, 700);
  // The item left from above the worn slot, so the worn bit must stay where it is.
  EXPECT_EQ(gEquippedAttackSlotMask, static_cast<int32_t>(BagSlotBit(1)));
  EXPECT_EQ(Line(0), std::string(gItemKinds[650].name) + "は");
  EXPECT_EQ(Line(1), "朽ち果ててしまった…");
  EXPECT_EQ(gMessageColorKind, 1);
  EXPECT_EQ(FramesPresented(), 9);
  EXPECT_EQ(gShopBill, 0);
}

TEST_F(TurnEvents, RotNamesTheItemAsTheHeroKnowsIt) {
  // The tables of unidentified names start at their first kind, not at 0: DISC kinds are offset by
  // 100, so 570 is entry 470, and containers by 800, so 810 is entry 10.
  SjisCopy(gUnidentifiedNames[120 - 100], "赤の星");
  SjisCopy(gUnidentifiedNames[570 - 100], "青の月");
  SjisCopy(gUnidentifiedContainerNames[810 - 800], "古びた箱");
  const struct {
    int kind;
    bool known;
    std::string line;
  } cases[] = {
      {120, true, std::string(gItemKinds[120].name) + "は"},
      {120, false, "赤の星の装備DISCは"},
      {570, false, "青の月のDISCは"},
      {810, false, "古びた箱は"},
      {650, false, ""},
  };
  // A known kind shows its catalogue name. An unknown one shows its alias, with a suffix that
  // differs between kinds 120 and 570 and is missing for the container. Kind 650 has no alias, and
  // its name line stays empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    gInventoryCount = 0;
    Carry(c.kind);
    // Written for each case, because kind 120 comes up first as known and then as unknown.
    gKindKnown[c.kind] = c.known ? 1 : 0;
    // With one item in the bag the slot draw has bound 0, yet it is still made and has to be
    // scripted.
    KitScriptRand({{0, 9}, {0, 0}});
    RotRandomInventoryItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gInventoryCount, 0);
    EXPECT_EQ(Line(0), c.line);
  }
}

TEST_F(TurnEvents, AnUnpaidItemThatRotsGoesOnTheBillWithItsUnpaidContents) {
  // The worth of one record: the kind's price, 50 for each count and each plus, and 500 for each
  // ability, but only when there is more than one.
  const auto goods = [](const ItemRecord& r) {
    int price = gItemKinds[r.kind].price + (r.count + r.plus) * 50;
    if (r.abilityCount > 1) price += r.abilityCount * 500;
    return price;
  };
  // A DISC with three abilities.
  int slot = Carry(150);
  gInventory[slot].unpaid = 1;
  gInventory[slot].plus = 2;
  gInventory[slot].abilityCount = 3;
  const int discWorth = goods(gInventory[slot]);
  KitScriptRand({{0, 9}, {0, 0}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gShopBill, discWorth);
  // Checks the lambda itself against plain numbers: (1 + 2) * 50 = 150 and 3 * 500 = 1500.
  EXPECT_EQ(discWorth, gItemKinds[150].price + 150 + 1500);

  // An unpaid container with eleven unpaid records and a paid one: its own
  // worth with its free places, and records 1 to 10 only.
  gShopBill = 0;
  // The DISC has rotted away, so the container lands in slot 1 again and the slot draw below has
  // bound 0 once more.
  slot = Carry(810);
  ItemRecord& box = gInventory[slot];
  box.unpaid = 1;
  // Picks the row of gContainers that holds the contents; records in a row count from 1.
  box.containerIndex = 5;
  box.containerFree = 2;
  box.containerFill = 11;
  int expected = goods(box) + 2 * 100;
  for (int r = 1; r <= 11; ++r) {
    ItemRecord& in = gContainers[5][r];
    in.kind = 600 + r;
    in.count = 1;
    in.unpaid = r == 4 ? 0 : 1;
    // Record 4 is paid and record 11 lies past the last one billed, so nine of the eleven add to
    // the sum.
    if (r <= 10 && r != 4) expected += goods(in);
  }
  KitScriptRand({{0, 9}, {0, 0}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gShopBill, expected);
}

// ---- The rider ---------------------------------------------------------------

TEST_F(TurnEvents, TheRiderStrikesOnlyAHeroWhoseBackItWatches) {
  // The hero on (15, 15); the cell behind him by his facing.
  const struct {
    const char* what;
    // Facings follow the number keypad, with y growing downwards: 6 is right, 4 left, 2 down, 9 up
    // and right. Behind a hero on (15, 15) who faces 6 is (14, 15); when he faces 9 it is (14,
    // 16).
    int heroFacing;
    int x, y;
    int kind;
    int facing;
    uint32_t flags;
    bool strikes;
  } cases[] = {
      {"behind, facing his way", 6, 14, 15, 24, 6, 0, true},
      {"behind a diagonal facing", 9, 14, 16, 24, 9, 0, true},
      {"behind, facing him", 6, 14, 15, 24, 4, 0, false},
      {"beside him", 6, 15, 16, 24, 6, 0, false},
      {"a companion", 6, 14, 15, 24, 6, 0x10, false},
      {"a neutral", 6, 14, 15, 24, 6, 0x08, false},
      {"kind 19", 6, 14, 15, 19, 6, 0, false},
      {"kind 23", 6, 14, 15, 23, 6, 0, false},
      {"kind 50", 6, 14, 15, 50, 6, 0, false},
      {"kind 79", 6, 14, 15, 79, 6, 0, false},
      {"kind 90", 6, 14, 15, 90, 6, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gHeroFacing = static_cast<uint8_t>(c.heroFacing);
    gHeroHp = 9;
    const int m = PutMonster(c.kind, c.x, c.y);
    gMonsters[m].facing = static_cast<uint8_t>(c.facing);
    gMonsters[m].flags = c.flags;
    // The second draw picks the taunt, here index 4 of 0 to 8. A row that does not strike scripts
    // nothing, so a monster failing the test of place, facing, kind or flags must not roll at all.
    if (c.strikes) KitScriptRand({{2, 2}, {4, 8}});
    else KitScriptRand({});
    FramesPresented();
    RunClingingEnemyTalk();
    EXPECT_TRUE(DrawsUsedUp());
    if (c.strikes) {
      EXPECT_EQ(gHeroHp, 4);
      EXPECT_EQ(gHeroDamageThisTurn, 5);
      EXPECT_EQ(Line(0), scenelines::kRiderTaunts[4]);
      EXPECT_EQ(Line(1), "5のﾀﾞﾒｰｼﾞを受けた");
      EXPECT_EQ(gMessageColorKind, 5);
      EXPECT_EQ(FramesPresented(), 15);
    } else {
      EXPECT_EQ(gHeroHp, 9);
      EXPECT_EQ(FramesPresented(), 0);
    }
    // Asked of all rows: the effect's globals must be down again after a strike and untouched
    // without one.
    EXPECT_EQ(gWhisperFxStep, 0);
    EXPECT_EQ(gOverlaySelector, 0);
    EXPECT_EQ(gHitFxOnHero, 0);
  }
}

TEST_F(TurnEvents, TheRiderCanKill) {
  // With 3 HP even the lowest first draw is deadly. HP ends at exactly 0 and the cause of death is
  // recorded.
  gHeroHp = 3;
  const int m = PutMonster(24, 14, 15);
  gMonsters[m].facing = 6;
  KitScriptRand({{0, 2}, {8, 8}});
  RunClingingEnemyTalk();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gDeathCause, 352);
  EXPECT_EQ(Line(0), scenelines::kRiderTaunts[8]);
}

// ---- The despair -------------------------------------------------------------

TEST_F(TurnEvents, DespairHalvesTheHeroAndHitsTheMonstersAroundHim) {
  gHeroHp = 20;
  PutHero(30, 15, 6);  // on the room's right edge
  // Lies just past the room's right edge, so the monster put here is next to the hero without
  // being in his room.
  gTileMap[GridIndex(31, 15)] = kTileCorridor;
  gTileMap[GridIndex(20, 12)] = kTileCorridor;  // a corridor cell inside the room
  MakeRoom(2, 40, 10, 45, 15);
  const int inRoom = PutMonster(24, 20, 20);
  const int beside = PutMonster(24, 31, 15);   // beside the hero, in the corridor
  const int enclosed = PutMonster(24, 20, 12);  // four room cells round it
  const int far = PutMonster(24, 42, 12);
  const int decoy = PutMonster(24, 25, 20);
  // Counted in gMonsterCount but blank, which shows that the loop rolls before it looks at the
  // record.
  const int empty = ++gMonsterCount;
  gMonsters[empty] = MonsterRecord{};
  // Enough HP that nobody dies and the damage can be read off as a difference.
  for (int s : {inRoom, beside, enclosed, far, decoy}) gMonsters[s].hp = 500;
  gExemptMonsterSlot = decoy;
  // One damage draw per slot, skipped ones and empty ones too.
  KitScriptRand({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 3}, {1, 3}});
  RunDespairEvent();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroHp, 10);
  // A quarter of the HP he had, not the 10 he lost: 20 gives 5 here, and 40 gives 10 in the next
  // test.
  EXPECT_EQ(gHeroDamageThisTurn, 5);
  EXPECT_EQ(gMonsters[inRoom].hp, 500 - 16);
  EXPECT_EQ(gMonsters[beside].hp, 500 - 17);
  // The damage is 16 plus the slot's own draw, so the first three slots have 16, 17 and 18. This
  // one is hit once from each of the four room cells round it: 4 * 18 = 72.
  EXPECT_EQ(gMonsters[enclosed].hp, 500 - 4 * 18);
  EXPECT_EQ(gMonsters[far].hp, 500);
  // The exempt slot used up its draw but loses nothing, just like the monster in the other room.
  EXPECT_EQ(gMonsters[decoy].hp, 500);
  // Sums what was really dealt, 16 + 17 + 72 = 105, without the draws of the slots that were
  // passed over.
  EXPECT_EQ(gAreaDamageTotal, 16 + 17 + 4 * 18);
  EXPECT_EQ(gIndirectDamage, 0);
  EXPECT_EQ(gDespairPose, 0);
  EXPECT_TRUE(Logged("オレって情けねえよなあ～～～。"));
}

TEST_F(TurnEvents, DespairDoublesWithTheBoost) {
  gHeroHp = 40;
  gActivationBoost = 1;
  const int m = PutMonster(24, 20, 20);
  gMonsters[m].hp = 500;
  KitScriptRand({{3, 3}});
  RunDespairEvent();
  EXPECT_TRUE(DrawsUsedUp());
  // The boost doubles the damage, (16 + 3) * 2 = 38, while the hero's own loss stays at half his
  // HP.
  EXPECT_EQ(gMonsters[m].hp, 500 - 2 * 19);
  EXPECT_EQ(gHeroHp, 20);
  EXPECT_EQ(gHeroDamageThisTurn, 10);
}

TEST_F(TurnEvents, DespairAtOneHpKillsOnlyTheHero) {
  gHeroHp = 1;
  const int m = PutMonster(24, 20, 20);
  // Half of 1 rounds down to 0, so he dies first. The empty script shows that the event then ends
  // before the damage draws, and the monster keeps its HP.
  KitScriptRand({});
  RunDespairEvent();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gHeroDead, 1);
  EXPECT_EQ(gDeathCause, 247);
  EXPECT_EQ(gHeroFacing, 2);
  EXPECT_EQ(gMonsters[m].hp, 21);
  EXPECT_EQ(gDespairPose, 0);
}

// ---- Magnetism ---------------------------------------------------------------

TEST_F(TurnEvents, MagnetismGrowsToSixAndStops) {
  // One step below the cap. The step to 6 sets the counter back to 1 and reports it; at 6 a
  // further call must change nothing.
  gMagnetLevel = 5;
  gMagnetCounter = 30;
  StrengthenMagnetism();
  EXPECT_EQ(gMagnetLevel, 6);
  EXPECT_EQ(gMagnetCounter, 1);
  EXPECT_EQ(Line(0), "磁力がさらに強くなったようだ…");
  EXPECT_EQ(gMessageColorKind, 4);
  // Blanked so that a second message, if one came, would show.
  SetMessageLine(0, "");
  StrengthenMagnetism();
  EXPECT_EQ(gMagnetLevel, 6);
  EXPECT_EQ(Line(0), "");
}

// ---- The storms --------------------------------------------------------------

// The debris draws of one storm: a kind draw per record from the second
// storm on, each value the highest its bound allows.
std::vector<KitDraw> DebrisDraws(int turn) {
  std::vector<KitDraw> draws;
  for (int i = 0; i < kStormParticlesShown; ++i) {
    // The range of kinds widens with the storms: no draw at turn 700, where the kind stays 0, then
    // 0 to 1 at 850 and 0 to 2 at 1000.
    if (turn == 850) draws.push_back({1, 1});
    if (turn == 1000) draws.push_back({2, 2});
    // Five more draws for each record, in the order the storm asks for them. The script fits only
    // while that order and these bounds hold.
    draws.push_back({999, 999});
    draws.push_back({399, 399});
    draws.push_back({3, 3});
    draws.push_back({29, 29});
    draws.push_back({9, 9});
  }
  return draws;
}

TEST_F(TurnEvents, StormsWakeTheFloorAndFromTheSecondOnLayItOpen) {
  const struct {
    int turn;
    // The 60 frames of the wind and 16 more around them.
    int frames;
    int kind;
    const char* after;
  } cases[] = {
      {700, 76, 0, "…風は収まったようだ"},
      {850, 76, 1, "…さっきより強いぞ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.turn);
    ResetWorld();
    gMonstersRevealed = gFloorMapRevealed = 0;
    gFloorLit = 0;
    const int m = PutMonster(24, 20, 20);
    // The deepest sleep, as in the quartet's tests: the storm has to end even this one.
    gMonsters[m].sleep = 99;
    gFloorTurns = c.turn;
    // Filled with 7s so that leftovers would show: the storm must lay the shown records anew and
    // set the spare ones behind them to zero.
    for (StormParticle& p : gStormParticles) p = StormParticle{7, 7, 7, 7, 7, 7};
    KitScriptRand(DebrisDraws(c.turn));
    FramesPresented();
    RunFloorTimeLimitStorm();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FramesPresented(), c.frames);
    EXPECT_EQ(gMonsters[m].sleep, 0);
    EXPECT_EQ(gMonsters[m].pose, 0);
    EXPECT_TRUE(Logged(scenelines::kStormCry));
    EXPECT_EQ(Line(3), c.after);
    // The first storm only wakes the monsters. The one at 850 also lights the floor and reveals
    // the map and the monsters.
    const bool open = c.turn == 850;
    EXPECT_EQ(gFloorLit, open ? 1 : 0);
    EXPECT_EQ(gFloorMapRevealed, open ? 1 : 0);
    EXPECT_EQ(gMonstersRevealed, open ? 1 : 0);
    EXPECT_EQ(gHeroHp, 30);
    EXPECT_EQ(gOverlaySelector, 0);
    EXPECT_EQ(gStormFxOn, 0);
    EXPECT_EQ(gShakeLevel, 0);
    EXPECT_EQ(gStormPose, 0);
    EXPECT_EQ(gHitFxOnHero, 0);
    // Laid at (1359, -299), each moved by the storm's row in the 60 frames
    // of the wind: 49 to the left and 14 down a frame, its phase round to 3.
    const StormParticle want{c.kind, 1359 - 60 * 49, -299 + 60 * 14, 3, 49, 14};
    // All shown records got the same draws, so one expected record serves them all: x = 1359 -
    // 2940 = -1581 and y = -299 + 840 = 541. The phase runs from 0 to 3, and 60 frames bring it
    // back to where it began.
    for (int i = 0; i < kStormParticlesShown; ++i) {
      const StormParticle& p = gStormParticles[i];
      ASSERT_TRUE(p.kind == want.kind && p.x == want.x && p.y == want.y && p.phase == want.phase &&
                  p.dx == want.dx && p.dy == want.dy)
          << i;
    }
    for (int i = kStormParticlesShown; i < kStormParticleRecords; ++i) {
      const StormParticle& p = gStormParticles[i];
      EXPECT_TRUE(p.kind == 0 && p.x == 0 && p.y == 0 && p.phase == 0 && p.dx == 0 && p.dy == 0) << i;
    }
  }
}

TEST_F(TurnEvents, TheThirdStormKillsAndLeavesItsCloud) {
  gFloorTurns = 1000;
  KitScriptRand(DebrisDraws(1000));
  RunFloorTimeLimitStorm();
  EXPECT_TRUE(DrawsUsedUp());
  // The 76 frames of the earlier storms, 10 + 6 + 60, and 38 more for the death: 114 in all.
  EXPECT_EQ(FramesPresented(), 10 + 6 + 60 + 20 + 8 + 10);
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gDeathCause, 350);
  EXPECT_EQ(gEventFlags[34], 1);
  EXPECT_EQ(gHeroFacing, 2);
  // Unlike the earlier storms, this one leaves its cloud and overlay switched on when it returns.
  EXPECT_EQ(gStormCloudFxStep, 9);
  EXPECT_EQ(gOverlaySelector, 1);
  EXPECT_EQ(gShakeLevel, 0);
  EXPECT_EQ(gFloorLit, 1);
  EXPECT_EQ(gMonstersRevealed, 1);
  EXPECT_TRUE(Logged(scenelines::kStormVacuum1));
  EXPECT_EQ(gStormParticles[0].kind, 2);
}

// ---- The restaurant ----------------------------------------------------------

TEST_F(TurnEvents, TheKeeperTurnsToTheHeroWelcomesHimAndLocksItsMusic) {
  const struct {
    int x, y;
    // The keeper turns sideways only when it shares the hero's row. From (20, 12), five columns
    // and three rows off, it still faces 2, down towards him.
    int facing;
  } cases[] = {{12, 15, 6}, {20, 15, 4}, {20, 12, 2}, {12, 18, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x * 100 + c.y);
    ResetWorld();
    gShopWelcomed = 0;
    // Set again for each case, since the welcome itself changes the lock and the track.
    gSpecialTrackLock = 0;
    gCurrentTrack = 105;
    const int keeper = PutMonster(33, c.x, c.y);
    // The draw must be made, but either value leads to a welcome: the next test scripts a 1.
    KitScriptRand({{0, 1}});
    FramesPresented();
    WelcomeToRestaurant();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gMonsters[keeper].facing, c.facing);
    EXPECT_EQ(Line(0), scenelines::kRestaurantWelcome);
    // The track that was playing is put by before 987 takes its place.
    EXPECT_EQ(gTrackBeforeShop, 105);
    EXPECT_EQ(gCurrentTrack, 987);
    EXPECT_EQ(gSpecialTrackLock, 987);
    EXPECT_EQ(gShopWelcomed, 1);
    EXPECT_EQ(FramesPresented(), 10);
  }
}

TEST_F(TurnEvents, ASleepingOrAbsentKeeperGivesNoWelcome) {
  MakeRoom(2, 40, 10, 45, 15);
  // Placed first and so in the lower slot: a search that ignored rooms would find this one.
  const int other = PutMonster(33, 42, 12);  // in another room
  const int keeper = PutMonster(33, 20, 15);
  gMonsters[keeper].sleep = 3;
  // Covers both calls below, one with the keeper asleep and one with it stunned. Neither may roll,
  // and neither may mark the welcome as given, or the later entry would go without one.
  KitScriptRand({});
  WelcomeToRestaurant();
  gMonsters[keeper].sleep = 0;
  gMonsters[keeper].stunTurns = 2;
  WelcomeToRestaurant();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gShopWelcomed, 0);
  EXPECT_EQ(FramesPresented(), 0);
  // Awake on the next entry, it welcomes him.
  gMonsters[keeper].stunTurns = 0;
  KitScriptRand({{1, 1}});
  WelcomeToRestaurant();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gShopWelcomed, 1);
  // Still its starting facing, so only the keeper in the hero's room has turned.
  EXPECT_EQ(gMonsters[other].facing, 2);
  EXPECT_EQ(gMonsters[keeper].facing, 4);
}

}  // namespace
