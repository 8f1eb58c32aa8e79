// The per-turn events: the rotting item, the rider's taunts, the despair,
// the magnetism, the floor's storms with their debris and the restaurant
// keeper's welcome. Every draw is scripted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "hero/scene_lines.h"
#include "hero/after_move.h"
#include "turn/turn_events.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// Fixture for events that read and write global state. Its SetUp puts back by hand the globals
// these events leave changed, such as the third storm's cloud and event flag 34, so that the tests
// can run in any order.
class TurnEvents : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gMonsterState.shopBill = 0;
    gHeroState.magnetLevel = 0;
    gHeroState.magnetCounter = 0;
    gHeroState.floorTurns = 0;
    gRenderState.monstersRevealed = gRenderState.floorMapRevealed = 0;
    gFloorState.floorLit = 0;
    gEffectState.stormCloudFxStep = 0;
    gEffectState.stormFxOn = 0;
    gRenderState.stormPose = 0;
    gRenderState.despairPose = 0;
    gHeroState.shopWelcomed = 0;
    gDiscState.exemptMonsterSlot = 0;
    gDiscState.activationBoost = 0;
    gHubState.eventFlags[34] = 0;
    // A slot set in one of these four masks counts as worn and is passed over by the rot, so a
    // mask left from an earlier test would shift which item goes.
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    // Reading the frame count also restarts it: the loops below expect the same figure on each
    // pass. The call here throws away the frames counted so far.
    FramesPresented();
  }

  // Puts one identified item in the next bag slot and returns that slot. Slots count from 1,
  // because the count is raised before it is used as the index. The record is cleared first, so
  // unpaid, plus and the ability count start at zero.
  int Carry(int kind) {
    const int slot = ++gItemState.inventoryCount;
    gItemState.inventory[slot] = ItemRecord{};
    gItemState.inventory[slot].kind = kind;
    gItemState.inventory[slot].count = 1;
    gItemState.inventory[slot].identified = 1;
    return slot;
  }
};

// ---- The rot ----------------------------------------------------------------

TEST_F(TurnEvents, RotDrawsOnlyItsChanceWhenNothingCanRot) {
  // Nine in ten turns nothing happens.
  Carry(650);
  // A scripted draw is a pair: the value handed out and the highest value the caller may ask for.
  // Here the chance is drawn from 0 to 9, and 3 means no rot; only the zeros scripted further down
  // let it go on.
  KitScriptRand({{3, 9}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 1);
  // An empty bag draws no slot.
  gItemState.inventoryCount = 0;
  gItemState.inventory[1] = ItemRecord{};
  // The chance comes up this time, but with no items the event ends before it asks for a slot, so
  // the script holds a single draw.
  KitScriptRand({{0, 9}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(FramesPresented(), 0);
  // A bag of worn items: fifty draws, all on worn slots, and nothing rots.
  for (int k : {100, 200, 300, 400}) Carry(k);
  // One worn item is registered in each of the four masks. If the event overlooked one of them, a
  // draw on that slot would rot the item and leave the rest of the script unused.
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gItemState.equippedAbilitySlotMask = static_cast<int32_t>(BagSlotBit(3));
  gItemState.equippedShotSlotMask = static_cast<int32_t>(BagSlotBit(4));
  std::vector<KitDraw> draws = {{0, 9}};
  // The slot draw counts from 0 and its bound is the item count less one, so with four items 0 to
  // 3 stand for slots 1 to 4. The search gives up after the fiftieth worn slot.
  for (int i = 0; i < 50; ++i) draws.push_back({i % 4, 3});
  KitScriptRand(draws);
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 4);
  EXPECT_EQ(FramesPresented(), 0);
}

TEST_F(TurnEvents, RotTakesTheFirstUnwornSlotDrawnAndNamesIt) {
  Carry(100);
  Carry(650);
  Carry(700);
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
  gItemState.kindKnown[650] = 1;
  // The chance comes up, then draw 0 points at slot 1, which is worn and refused, and draw 1 at
  // slot 2, which holds kind 650 and rots.
  KitScriptRand({{0, 9}, {0, 2}, {1, 2}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[1].kind, 100);
  // The bag closes up behind the lost item: kind 700 moves from slot 3 to slot 2. The worn bit of
  // slot 1 lies below the gap and must stay where it is.
  EXPECT_EQ(gItemState.inventory[2].kind, 700);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, static_cast<int32_t>(BagSlotBit(1)));
  EXPECT_EQ(Line(0), std::string(gCatalogueState.itemKinds[650].name) + "は");
  EXPECT_EQ(Line(1), "朽ち果ててしまった…");
  EXPECT_EQ(gFrameState.messageColorKind, 1);
  EXPECT_EQ(FramesPresented(), 9);
  EXPECT_EQ(gMonsterState.shopBill, 0);
}

TEST_F(TurnEvents, RotNamesTheItemAsTheHeroKnowsIt) {
  // The tables of unidentified names start at a base kind, 100 for items and 800 for containers,
  // so kind 120 reads row 20, kind 570 row 470 and kind 810 row 10 of the container table.
  SjisCopy(gItemState.unidentifiedNames[120 - 100], "赤の星");
  SjisCopy(gItemState.unidentifiedNames[570 - 100], "青の月");
  SjisCopy(gItemState.unidentifiedContainerNames[810 - 800], "古びた箱");
  const struct {
    int kind;
    bool known;
    std::string line;
  } cases[] = {
      {120, true, std::string(gCatalogueState.itemKinds[120].name) + "は"},
      {120, false, "赤の星の装備DISCは"},
      {570, false, "青の月のDISCは"},
      {810, false, "古びた箱は"},
      {650, false, ""},
  };
  // A known kind shows its catalogue name. An unknown one shows its made-up name with a suffix
  // that depends on the kind: one wording for 120, another for 570 and none for the container 810.
  // Kind 650, unknown, leaves the first line blank, yet the item still goes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    gItemState.inventoryCount = 0;
    Carry(c.kind);
    gItemState.kindKnown[c.kind] = c.known ? 1 : 0;
    KitScriptRand({{0, 9}, {0, 0}});
    RotRandomInventoryItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventoryCount, 0);
    EXPECT_EQ(Line(0), c.line);
  }
}

TEST_F(TurnEvents, AnUnpaidItemThatRotsGoesOnTheBillWithItsUnpaidContents) {
  // The price rule the bill is checked against: the catalogue price, 50 for each unit of count and
  // plus, and 500 for each ability once there is more than one. A single ability adds nothing.
  const auto goods = [](const ItemRecord& r) {
    int price = gCatalogueState.itemKinds[r.kind].price + (r.count + r.plus) * 50;
    if (r.abilityCount > 1) price += r.abilityCount * 500;
    return price;
  };
  // A DISC with three abilities.
  int slot = Carry(150);
  gItemState.inventory[slot].unpaid = 1;
  gItemState.inventory[slot].plus = 2;
  gItemState.inventory[slot].abilityCount = 3;
  // Worked out before the event runs, because the rot takes the record out of the bag.
  const int discWorth = goods(gItemState.inventory[slot]);
  KitScriptRand({{0, 9}, {0, 0}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.shopBill, discWorth);
  // Checks the rule itself with plain numbers: a count of 1 and a plus of 2 give 3 * 50 = 150, and
  // three abilities give 3 * 500 = 1500.
  EXPECT_EQ(discWorth, gCatalogueState.itemKinds[150].price + 150 + 1500);

  // An unpaid container with eleven unpaid records and a paid one: its own
  // worth with its free places, and records 1 to 10 only.
  gMonsterState.shopBill = 0;
  // The first item has rotted away, so the container takes slot 1 again and the slot draw below
  // has a bound of 0.
  slot = Carry(810);
  ItemRecord& box = gItemState.inventory[slot];
  box.unpaid = 1;
  // The contents are not in the bag record: this index picks the row of the containers table that
  // the loop below fills, with its records counted from 1.
  box.containerIndex = 5;
  box.containerFree = 2;
  box.containerFill = 11;
  int expected = goods(box) + 2 * 100;
  for (int r = 1; r <= 11; ++r) {
    ItemRecord& in = gItemState.containers[5][r];
    in.kind = 600 + r;
    in.count = 1;
    // Record 4 is already paid for and must stay off the bill. Record 11 is unpaid but lies past
    // the ten that are counted, so nine records add to the sum, each at its price plus 50.
    in.unpaid = r == 4 ? 0 : 1;
    if (r <= 10 && r != 4) expected += goods(in);
  }
  KitScriptRand({{0, 9}, {0, 0}});
  RotRandomInventoryItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterState.shopBill, expected);
}

// ---- The rider ---------------------------------------------------------------

TEST_F(TurnEvents, TheRiderStrikesOnlyAHeroWhoseBackItWatches) {
  // The hero on (15, 15); the cell behind him by his facing.
  const struct {
    const char* what;
    // Facings follow the number pad: 4 is left, 6 right, 8 up, 2 down and 9 up and to the right.
    // Rows grow downward, so the cell behind a hero on (15, 15) who faces 9 is (14, 16).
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
    gHeroState.heroFacing = static_cast<uint8_t>(c.heroFacing);
    gHeroState.heroHp = 9;
    const int m = PutMonster(c.kind, c.x, c.y);
    gFloorState.monsters[m].facing = static_cast<uint8_t>(c.facing);
    gFloorState.monsters[m].flags = c.flags;
    // The first draw sets the damage, where 2 costs the hero 5 HP, and the second picks one of
    // nine taunts. The other cases get an empty script, since a rider that does not strike must be
    // ruled out before anything is drawn.
    if (c.strikes) KitScriptRand({{2, 2}, {4, 8}});
    else KitScriptRand({});
    FramesPresented();
    RunClingingEnemyTalk();
    EXPECT_TRUE(DrawsUsedUp());
    if (c.strikes) {
      EXPECT_EQ(gHeroState.heroHp, 4);
      EXPECT_EQ(gHeroState.heroDamageThisTurn, 5);
      EXPECT_EQ(Line(0), scenelines::kRiderTaunts[4]);
      EXPECT_EQ(Line(1), "5のﾀﾞﾒｰｼﾞを受けた");
      EXPECT_EQ(gFrameState.messageColorKind, 5);
      EXPECT_EQ(FramesPresented(), 15);
    } else {
      EXPECT_EQ(gHeroState.heroHp, 9);
      EXPECT_EQ(FramesPresented(), 0);
    }
    // These hold for both outcomes: a strike has to clear its effect and overlay state when it is
    // over, as nothing else in the test does so.
    EXPECT_EQ(gEffectState.whisperFxStep, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
  }
}

TEST_F(TurnEvents, TheRiderCanKill) {
  // Even the lowest damage draw, 0, takes at least 3 HP, so it is enough to kill here. The taunt
  // draw of 8 reaches the last row it can pick.
  gHeroState.heroHp = 3;
  const int m = PutMonster(24, 14, 15);
  gFloorState.monsters[m].facing = 6;
  KitScriptRand({{0, 2}, {8, 8}});
  RunClingingEnemyTalk();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 352);
  EXPECT_EQ(Line(0), scenelines::kRiderTaunts[8]);
}

// ---- The despair -------------------------------------------------------------

TEST_F(TurnEvents, DespairHalvesTheHeroAndHitsTheMonstersAroundHim) {
  gHeroState.heroHp = 20;
  PutHero(30, 15, 6);  // on the room's right edge
  // The hero stands on the room's edge, so the monster on this corridor cell is outside his room
  // but next to him. It must be hit for being near, not for sharing the room.
  gFloorState.tileMap[GridIndex(31, 15)] = kTileCorridor;
  gFloorState.tileMap[GridIndex(20, 12)] = kTileCorridor;  // a corridor cell inside the room
  MakeRoom(2, 40, 10, 45, 15);
  const int inRoom = PutMonster(24, 20, 20);
  const int beside = PutMonster(24, 31, 15);   // beside the hero, in the corridor
  const int enclosed = PutMonster(24, 20, 12);  // four room cells round it
  const int far = PutMonster(24, 42, 12);
  const int decoy = PutMonster(24, 25, 20);
  // Raises the monster count over a blank record. The event must still spend a draw on this slot,
  // or the draws of later slots would shift.
  const int empty = ++gFloorState.monsterCount;
  gFloorState.monsters[empty] = MonsterRecord{};
  // The HP is set well above the damage so that each monster survives and its loss can be read off
  // exactly.
  for (int s : {inRoom, beside, enclosed, far, decoy}) gFloorState.monsters[s].hp = 500;
  gDiscState.exemptMonsterSlot = decoy;
  // One damage draw per slot, skipped ones and empty ones too.
  KitScriptRand({{0, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 3}, {1, 3}});
  RunDespairEvent();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 10);
  // The turn's damage counter takes only half of what was lost: 10 HP go, from 20 to 10, and 5 are
  // noted.
  EXPECT_EQ(gHeroState.heroDamageThisTurn, 5);
  // The draw is added to a base of 16 for this kind: draws 0, 1 and 2 give 16, 17 and 18. The
  // enclosed monster is struck four times with its one draw, 4 * 18 = 72, so the script holds no
  // extra draws for the repeats.
  EXPECT_EQ(gFloorState.monsters[inRoom].hp, 500 - 16);
  EXPECT_EQ(gFloorState.monsters[beside].hp, 500 - 17);
  EXPECT_EQ(gFloorState.monsters[enclosed].hp, 500 - 4 * 18);
  EXPECT_EQ(gFloorState.monsters[far].hp, 500);
  EXPECT_EQ(gFloorState.monsters[decoy].hp, 500);
  EXPECT_EQ(gHeroState.areaDamageTotal, 16 + 17 + 4 * 18);
  EXPECT_EQ(gHeroState.indirectDamage, 0);
  EXPECT_EQ(gRenderState.despairPose, 0);
  EXPECT_TRUE(Logged("オレって情けねえよなあ～～～。"));
}

TEST_F(TurnEvents, DespairDoublesWithTheBoost) {
  gHeroState.heroHp = 40;
  gDiscState.activationBoost = 1;
  const int m = PutMonster(24, 20, 20);
  gFloorState.monsters[m].hp = 500;
  KitScriptRand({{3, 3}});
  RunDespairEvent();
  EXPECT_TRUE(DrawsUsedUp());
  // The draw of 3 gives 16 + 3 = 19, and the boost doubles it to 38.
  EXPECT_EQ(gFloorState.monsters[m].hp, 500 - 2 * 19);
  // The boost works on the monsters only. The hero still loses half his HP, 20 of 40, just as he
  // does without it.
  EXPECT_EQ(gHeroState.heroHp, 20);
  EXPECT_EQ(gHeroState.heroDamageThisTurn, 10);
}

TEST_F(TurnEvents, DespairAtOneHpKillsOnlyTheHero) {
  gHeroState.heroHp = 1;
  const int m = PutMonster(24, 20, 20);
  // With 1 HP halving leaves nothing, so the hero dies before the monsters are dealt with. No
  // damage is drawn and the monster keeps the 21 HP it was placed with.
  KitScriptRand({});
  RunDespairEvent();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.heroDead, 1);
  EXPECT_EQ(gHeroState.deathCause, 247);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gFloorState.monsters[m].hp, 21);
  EXPECT_EQ(gRenderState.despairPose, 0);
}

// ---- Magnetism ---------------------------------------------------------------

TEST_F(TurnEvents, MagnetismGrowsToSixAndStops) {
  gHeroState.magnetLevel = 5;
  // The counter is set to 30 so that the 1 found afterwards shows that the step up restarts it.
  gHeroState.magnetCounter = 30;
  StrengthenMagnetism();
  EXPECT_EQ(gHeroState.magnetLevel, 6);
  EXPECT_EQ(gHeroState.magnetCounter, 1);
  EXPECT_EQ(Line(0), "磁力がさらに強くなったようだ…");
  EXPECT_EQ(gFrameState.messageColorKind, 4);
  // Blanks the message first, so that an empty line after the second call proves that the call at
  // the cap of 6 says nothing.
  SetMessageLine(0, "");
  StrengthenMagnetism();
  EXPECT_EQ(gHeroState.magnetLevel, 6);
  EXPECT_EQ(Line(0), "");
}

// ---- The storms --------------------------------------------------------------

// The debris draws of one storm: a kind draw per record from the second
// storm on, each value the highest its bound allows.
std::vector<KitDraw> DebrisDraws(int turn) {
  // The order must match the order in which the storm fills a record: kind, x, y, phase and the
  // two speeds. The first storm draws no kind and leaves it 0; the second picks from 0 to 1 and
  // the third from 0 to 2.
  std::vector<KitDraw> draws;
  for (int i = 0; i < kStormParticlesShown; ++i) {
    if (turn == 850) draws.push_back({1, 1});
    if (turn == 1000) draws.push_back({2, 2});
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
    gRenderState.monstersRevealed = gRenderState.floorMapRevealed = 0;
    gFloorState.floorLit = 0;
    const int m = PutMonster(24, 20, 20);
    // The other sleeper tests use 99 for a sleep that does not count down, so this shows that the
    // storm wakes even that.
    gFloorState.monsters[m].sleep = 99;
    gHeroState.floorTurns = c.turn;
    // Fills the records with 7s so that the zeros expected past the shown ones can only come from
    // the storm clearing the whole table.
    for (StormParticle& p : gEffectState.stormParticles) p = StormParticle{7, 7, 7, 7, 7, 7};
    KitScriptRand(DebrisDraws(c.turn));
    FramesPresented();
    RunFloorTimeLimitStorm();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FramesPresented(), c.frames);
    EXPECT_EQ(gFloorState.monsters[m].sleep, 0);
    EXPECT_EQ(gFloorState.monsters[m].pose, 0);
    EXPECT_TRUE(Logged(scenelines::kStormCry));
    EXPECT_EQ(Line(3), c.after);
    const bool open = c.turn == 850;
    EXPECT_EQ(gFloorState.floorLit, open ? 1 : 0);
    EXPECT_EQ(gRenderState.floorMapRevealed, open ? 1 : 0);
    EXPECT_EQ(gRenderState.monstersRevealed, open ? 1 : 0);
    EXPECT_EQ(gHeroState.heroHp, 30);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(gEffectState.stormFxOn, 0);
    EXPECT_EQ(gRenderState.shakeLevel, 0);
    EXPECT_EQ(gRenderState.stormPose, 0);
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    // Laid at (1359, -299), each moved by the storm's row in the 60 frames
    // of the wind: 49 to the left and 14 down a frame, its phase round to 3.
    const StormParticle want{c.kind, 1359 - 60 * 49, -299 + 60 * 14, 3, 49, 14};
    // By the end of the wind x is 1359 - 2940 = -1581 and y is -299 + 840 = 541. ASSERT stops at
    // the first wrong record instead of reporting the same error for each one.
    for (int i = 0; i < kStormParticlesShown; ++i) {
      const StormParticle& p = gEffectState.stormParticles[i];
      ASSERT_TRUE(p.kind == want.kind && p.x == want.x && p.y == want.y && p.phase == want.phase &&
                  p.dx == want.dx && p.dy == want.dy)
          << i;
    }
    for (int i = kStormParticlesShown; i < kStormParticleRecords; ++i) {
      const StormParticle& p = gEffectState.stormParticles[i];
      EXPECT_TRUE(p.kind == 0 && p.x == 0 && p.y == 0 && p.phase == 0 && p.dx == 0 && p.dy == 0) << i;
    }
  }
}

TEST_F(TurnEvents, TheThirdStormKillsAndLeavesItsCloud) {
  gHeroState.floorTurns = 1000;
  KitScriptRand(DebrisDraws(1000));
  RunFloorTimeLimitStorm();
  EXPECT_TRUE(DrawsUsedUp());
  // The first three parts make the 76 frames of the milder storms; the other 38 belong to the
  // killing one.
  EXPECT_EQ(FramesPresented(), 10 + 6 + 60 + 20 + 8 + 10);
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 350);
  EXPECT_EQ(gHubState.eventFlags[34], 1);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  // The milder storms put the overlay back to 0. This one leaves the cloud at step 9 and the
  // overlay on after the hero's death, so neither may be tidied away at the end of the event.
  EXPECT_EQ(gEffectState.stormCloudFxStep, 9);
  EXPECT_EQ(gEffectState.overlaySelector, 1);
  EXPECT_EQ(gRenderState.shakeLevel, 0);
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gRenderState.monstersRevealed, 1);
  EXPECT_TRUE(Logged(scenelines::kStormVacuum1));
  EXPECT_EQ(gEffectState.stormParticles[0].kind, 2);
}

// ---- The restaurant ----------------------------------------------------------

TEST_F(TurnEvents, TheKeeperTurnsToTheHeroWelcomesHimAndLocksItsMusic) {
  const struct {
    int x, y;
    // When the rows differ, the row decides: the keeper on (20, 12) is five columns and only three
    // rows away from the hero on (15, 15), yet it turns down and not left.
    int facing;
  } cases[] = {{12, 15, 6}, {20, 15, 4}, {20, 12, 2}, {12, 18, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x * 100 + c.y);
    ResetWorld();
    gHeroState.shopWelcomed = 0;
    gSoundState.specialTrackLock = 0;
    gSoundState.currentTrack = 105;
    const int keeper = PutMonster(33, c.x, c.y);
    KitScriptRand({{0, 1}});
    FramesPresented();
    WelcomeToRestaurant();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.monsters[keeper].facing, c.facing);
    EXPECT_EQ(Line(0), scenelines::kRestaurantWelcome);
    // The track that was playing is saved before the shop's own replaces it. Saving it after the
    // switch would store 987 and lose 105.
    EXPECT_EQ(gHeroState.trackBeforeShop, 105);
    EXPECT_EQ(gSoundState.currentTrack, 987);
    EXPECT_EQ(gSoundState.specialTrackLock, 987);
    EXPECT_EQ(gHeroState.shopWelcomed, 1);
    EXPECT_EQ(FramesPresented(), 10);
  }
}

TEST_F(TurnEvents, ASleepingOrAbsentKeeperGivesNoWelcome) {
  MakeRoom(2, 40, 10, 45, 15);
  // This one is awake, so only its being in another room keeps it from greeting the hero. Its
  // facing is checked at the end to show that it was not even turned.
  const int other = PutMonster(33, 42, 12);  // in another room
  const int keeper = PutMonster(33, 20, 15);
  gFloorState.monsters[keeper].sleep = 3;
  KitScriptRand({});
  WelcomeToRestaurant();
  gFloorState.monsters[keeper].sleep = 0;
  gFloorState.monsters[keeper].stunTurns = 2;
  WelcomeToRestaurant();
  EXPECT_TRUE(DrawsUsedUp());
  // A missed welcome must not be marked as given, or the call below with the keeper awake would
  // stay silent.
  EXPECT_EQ(gHeroState.shopWelcomed, 0);
  EXPECT_EQ(FramesPresented(), 0);
  // Awake on the next entry, it welcomes him.
  gFloorState.monsters[keeper].stunTurns = 0;
  // The draw is 1 here and 0 in the test above; the keeper greets the hero with either.
  KitScriptRand({{1, 1}});
  WelcomeToRestaurant();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.shopWelcomed, 1);
  EXPECT_EQ(gFloorState.monsters[other].facing, 2);
  EXPECT_EQ(gFloorState.monsters[keeper].facing, 4);
}

}  // namespace
