// The later attack DISCs, 121..142, on the fight arena of the DISC handlers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "discs/disc_handler_fixture.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "hero/melee.h"
#include "turn/world_turn.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "monsters/monster_turn.h"
#include "render/hero_sprite.h"
#include "support/fight_world.h"

namespace {

using disc_test::Sounds;
using fight_test::Line;
using fight_test::PutMonster;
using LateAttackDiscs = disc_test::DiscHandlers;

// Each round of the table reseeds the streak and wipes the message lines and sounds, so a result
// left by the round before cannot satisfy the checks. All three discs are paid for, but 140 and
// 141 leave the turn open, print nothing and play nothing.
TEST_F(LateAttackDiscs, TheSimpleHandlersSetTheirStatePayAndCloseWithTheirFrames) {
  struct Case {
    int kind;
    int frames;  // the frames of the handler's own, waits left out
    bool turn;
    std::string line0;
    std::vector<int> sounds;
  };
  const std::vector<Case> cases = {
      {122, 10 + 10, true, "「どの程度の ふみ込みまで", {173, 140}},
      {140, 0, false, "", {}},
      {141, 0, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    Sounds().clear();
    // Values that a reset would visibly change. The last round writes them again, so the lone
    // activation of 122 after the loop has something to clear.
    gHeroState.streakKinds[3] = 77;
    gHeroState.sameTargetStreak = 4;
    EXPECT_EQ(Activate(c.kind), c.frames);
    EXPECT_TRUE(Paid());
    EXPECT_EQ(TurnEnded(), c.turn);
    EXPECT_EQ(gRunState.turnTaken, c.turn ? 1 : 0);
    EXPECT_EQ(Line(0), c.line0);
    EXPECT_EQ(Sounds(), c.sounds);
  }
  // The measured step forgets the recent targets and starts a new streak.
  Activate(122);
  EXPECT_EQ(gHeroState.streakKinds[3], 0);
  EXPECT_EQ(gHeroState.sameTargetStreak, 1);
}

// The first use sets bottleUsesKept and the second finds it set. That second use plays no sound
// and shows the nothing-happened line in place of the success message.
TEST_F(LateAttackDiscs, TheBottleKeepsItsUsesOnceAndSaysSoUnlogged) {
  EXPECT_EQ(Activate(125), 10);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gDiscState.bottleUsesKept, 1);
  EXPECT_EQ(Line(1), "回数が減らなくなったぞ！");
  EXPECT_FALSE(fight_test::Logged("回数が減らなくなったぞ！"));
  EXPECT_EQ(Sounds(), std::vector<int>{182});
  // Without this the 182 of the first use would still be in the list and the emptiness check below
  // would fail.
  Sounds().clear();
  Activate(125);
  EXPECT_EQ(Line(0), "しかし、何も起こらなかった･･･");
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(LateAttackDiscs, TheApologyDoesNothingButBlessTheRain) {
  // Starts from 0 so that the 1 checked below can come from this activation alone.
  gDiscState.rainBlessing = 0;
  Activate(129);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gDiscState.rainBlessing, 1);
  EXPECT_TRUE(fight_test::Logged("しかし何も起こらなかった…"));
  EXPECT_EQ(Line(3), "スイませェん……");
}

// The disc leaves the bag empty and its own message stands on the second line. Using it up must
// not turn a free disc into one that costs a turn, so turnTaken stays 0.
TEST_F(LateAttackDiscs, APlainDiscUsedUpSaysSoAndStillTakesNoTurn) {
  Activate(140, 0, 0);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gDiscState.discVanished, 0);
}

TEST_F(LateAttackDiscs, ShrinkingHalvesTheNeighboursOnceAndOnAShrunkOneSaysNothing) {
  const int beside = PutMonster(24, 16, 16);
  const int far = PutMonster(24, 18, 15);
  // Read from the neighbour but used as the far monster's expected value. Both are kind 24 put
  // down the same way, so they start with equal hp.
  const int hp = gFloorState.monsters[beside].hp;
  // An odd number shows the rounding: 7 / 2 gives 3, and a second halving would give 1.
  gFloorState.monsters[beside].hp = 7;
  Activate(139);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gFloorState.monsters[beside].hp, 3);  // rounded toward zero
  EXPECT_EQ(gFloorState.monsters[beside].halfHp, 1);
  EXPECT_EQ(gFloorState.monsters[far].halfHp, 0);
  EXPECT_EQ(gFloorState.monsters[far].hp, hp);
  EXPECT_EQ(Line(3), "周りの敵は半分の大きさに");
  EXPECT_EQ(Sounds(), std::vector<int>{151});

  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  Sounds().clear();
  // halfHp is already 1 on the neighbour, so its hp stays 3 and neither message nor sound appears.
  // The turn is still spent.
  Activate(139);
  EXPECT_EQ(gFloorState.monsters[beside].hp, 3);
  EXPECT_EQ(Line(3), "");
  EXPECT_TRUE(Sounds().empty());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(LateAttackDiscs, TheVirusHitsOncePerSweepTestAndDoublesWhenBoosted) {
  // Beside the hero in his room it meets all three tests: a member, on the
  // ring, and a room cell next to it (the doorway test).
  const int beside = PutMonster(24, 16, 16);
  // Stands outside the hero's room and away from him, so none of the three tests may reach it and
  // its hp must stay 900 in both rounds.
  const int outside = PutMonster(24, 40, 40);
  gFloorState.monsters[beside].hp = gFloorState.monsters[outside].hp = 900;
  for (int boost : {0, 1}) {
    SCOPED_TRACE(boost);
    gFloorState.monsters[beside].hp = 900;
    gDiscState.activationBoost = static_cast<uint8_t>(boost);
    // One scripted draw serves the whole sweep. The three hits therefore share one amount, and
    // DrawsUsedUp fails if the handler draws a different number of times.
    KitScriptRand({{1, 2}});
    Activate(121);
    EXPECT_TRUE(fight_test::DrawsUsedUp());
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    // With a spirit of 5, for example, one hit is 1 + 4 * 5 = 21, or 42 when boosted. Three hits
    // then leave 900 - 63 = 837 or 900 - 126 = 774.
    const int amount = (1 + 4 * gHeroState.heroSpirit) * (boost + 1);
    EXPECT_EQ(gFloorState.monsters[beside].hp, 900 - 3 * amount);
    EXPECT_EQ(gFloorState.monsters[outside].hp, 900);
    EXPECT_EQ(gHeroState.heroHp, 30);  // nothing drained back
    // The tint, the indirect damage mark and the work line must all be back at rest once the
    // handler returns.
    EXPECT_EQ(gRenderState.screenTintOn, 0);
    EXPECT_EQ(gHeroState.indirectDamage, 0);
    EXPECT_EQ(gHeroState.messageWorkLine[0], '\0');
  }
  gDiscState.activationBoost = 0;
}

TEST_F(LateAttackDiscs, TheSprayHealsTheHeroAndEachCompanionWithinItsLevel) {
  const int hurt = PutMonster(24, 20, 20);
  const int nearFull = PutMonster(24, 21, 20);
  const int hostile = PutMonster(24, 22, 20);
  const int maxHp = gCatalogueState.monsterKinds[24].maxHp;
  // The flag alone separates these two from the hostile monster of the same kind, whose hp must
  // stay 1.
  for (int s : {hurt, nearFull}) gFloorState.monsters[s].flags |= MONSTER_FLAG_COMPANION;
  gFloorState.monsters[hurt].hp = 1;
  gFloorState.monsters[hurt].level = 200;  // room for the whole 80
  gFloorState.monsters[nearFull].level = 2;
  // At level 2 the ceiling is 12 tenths of the kind's maxHp. With a maxHp of 50 it would be 60, so
  // the monster starts at 57 and gains 3 of the 80 points.
  gFloorState.monsters[nearFull].hp = 12 * maxHp / 10 - 3;
  gFloorState.monsters[hostile].hp = 1;
  gHeroState.heroHp = 5;
  Activate(128);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  // From 5 the 80 points would overshoot, so the hero stops at his maximum of 30.
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_TRUE(fight_test::Logged("体力が完全に回復した。"));
  EXPECT_EQ(gFloorState.monsters[hurt].hp, 81);
  EXPECT_EQ(gFloorState.monsters[nearFull].hp, 12 * maxHp / 10);
  EXPECT_EQ(gFloorState.monsters[hostile].hp, 1);
  // Three sounds match the three who are healed: the hero and the two companions.
  EXPECT_EQ(Sounds(), (std::vector<int>{123, 123, 123}));
  EXPECT_TRUE(fight_test::Logged(std::string(gCatalogueState.monsterKinds[24].name) + "を回復した。"));

  // Short of the maximum the second line stays empty.
  gHeroState.heroMaxHp = 200;
  gHeroState.heroHp = 10;
  // The first activation logged the full-recovery line, so the log is emptied before its absence
  // is checked. The hero now goes from 10 to 90, well short of 200.
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  gFloorState.monsterCount = 0;
  Activate(128);
  EXPECT_EQ(gHeroState.heroHp, 90);
  EXPECT_FALSE(fight_test::Logged("体力が完全に回復した。"));
}

TEST_F(LateAttackDiscs, TheSpinPunishesPastDiscardsAtLeastOnePoint) {
  struct Case {
    int discarded;
    int hp;
    int damage;
    int left;
    int cause;
  };
  // Damage is a hundredth of the discarded value, rounded down, with a floor of 1: 50 gives 0 and
  // is raised to 1, 1234 gives 12. In the last case 12 exceeds the 5 hp left, so hp stops at 0 and
  // cause 288 is recorded.
  const std::vector<Case> cases = {{50, 30, 1, 29, 0}, {1234, 30, 12, 18, 0}, {1234, 5, 12, 0, 288}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discarded);
    gItemState.discardedValue = c.discarded;
    gHeroState.heroHp = c.hp;
    gHeroState.deathCause = 0;
    gHeroState.heroFacing = 6;
    Activate(130);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gHeroState.damageValue, c.damage);
    EXPECT_EQ(gHeroState.heroHp, c.left);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    // A surviving hero gets his old facing back, while a fatal spin leaves him facing 2.
    EXPECT_EQ(gHeroState.heroFacing, c.cause != 0 ? 2 : 6);
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    EXPECT_TRUE(fight_test::Logged(std::to_string(c.damage) + "のダメージをうけた。"));
  }
  gItemState.discardedValue = 0;
}

// With a shooting disc of kind 414 worn, the spin takes another path: it evolves that disc and the
// hero loses no hp.
TEST_F(LateAttackDiscs, TheSpinEvolvesTheWornShootingDiscAndSaysSo) {
  fight_test::SelectDiscInBag(130);
  gItemState.inventoryCount = 2;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 414;
  gItemState.equippedShotKind = 414;
  // The worn kind and the slot mask both have to point at slot 2, because the bag record and the
  // worn state describe the same disc. After the change both must read 416.
  gItemState.equippedShotSlotMask = static_cast<int32_t>(BagSlotBit(2));
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  // The handler is called directly on the bag laid out here, so the turn flags are cleared by hand
  // first.
  gRunState.turnTaken = gHeroState.heroStayed = 0;
  gHeroState.heroHp = 30;
  DiscHandlerOf(130)(0);
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gItemState.inventory[1].plus, 0);
  EXPECT_EQ(gItemState.inventory[2].kind, 416);
  EXPECT_EQ(gItemState.equippedShotKind, 416);
  EXPECT_EQ(gItemState.kindKnown[416], 1);
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_EQ(gRenderState.buckleFxStep, 0);
  EXPECT_TRUE(fight_test::Logged("『新しい道』へ行くぞ"));
  EXPECT_TRUE(fight_test::Logged(gDiscState.useResultLine2));
  // The log check above compares against the buffer itself. This one makes sure that the buffer
  // holds the evolution message.
  EXPECT_EQ(std::string(gDiscState.useResultLine2).find("のDISCになった！") != std::string::npos, true);
  EXPECT_EQ(Sounds(), std::vector<int>{225});
}

TEST_F(LateAttackDiscs, TheShieldIsRaisedTwiceOverItsSixtyFrames) {
  gHeroState.heroFacing = 6;
  fight_test::RecordOverlayFrames({gEffectState.synthesisFxStep});
  EXPECT_EQ(Activate(131, 1), 60);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gRenderState.damageShield, 1);
  EXPECT_EQ(gRenderState.starEffect, 1);
  EXPECT_EQ(Sounds(), (std::vector<int>{121, 121}));
  EXPECT_EQ(gHeroState.heroFacing, 6);
  // Each of the 60 frames must be drawn under selector 2 with the step counting 1 to 60, without a
  // gap or a repeat.
  std::vector<int> steps;
  for (int v = 1; v <= 60; ++v) steps.push_back(v);
  EXPECT_EQ(fight_test::RecordedFrames(), fight_test::Frames(2, steps));
  gRenderState.damageShield = 0;
}

TEST_F(LateAttackDiscs, TheDinosaursTakeOverTheHostileNeighboursOnly) {
  // Three monsters stand on cells next to the hero and one stands two columns away. Of the
  // neighbours, the one of kind 33 and the friendly one must keep their kind.
  const int plain = PutMonster(24, 16, 16);
  const int sturdy = PutMonster(33, 14, 14);
  const int friendly = PutMonster(24, 14, 16);
  gFloorState.monsters[friendly].flags |= MONSTER_FLAG_FRIENDLY;
  const int far = PutMonster(24, 17, 15);
  gFloorState.monsters[plain].sleep = 4;
  gDiscState.resonanceKind = 178;
  Activate(133);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  const MonsterRecord& d = gFloorState.monsters[plain];
  EXPECT_EQ(d.kind, 186);
  // The former kind is kept in kindCounter, so the record still tells what the monster was.
  EXPECT_EQ(d.kindCounter, 24);
  EXPECT_EQ(d.sleep, 0);
  EXPECT_EQ(d.fastState, 1);
  // Flags are rebuilt from the new kind's catalogue entry plus the companion bit, not added to the
  // old ones.
  EXPECT_EQ(d.flags, gCatalogueState.monsterKinds[186].flags | MONSTER_FLAG_COMPANION);
  EXPECT_EQ(d.level, 2);
  for (int s : {sturdy, friendly, far}) EXPECT_NE(gFloorState.monsters[s].kind, 186) << s;
  EXPECT_EQ(Sounds(), (std::vector<int>{168, 173}));
  EXPECT_TRUE(fight_test::Logged("「こいつらは史上最強の"));

  // Nobody left to change.
  gDiscState.resonanceKind = 0;
  Sounds().clear();
  // The changed monster is now a companion, and the others were already passed over, so a second
  // use finds no target. It still runs its 15 frames and logs the failure line.
  EXPECT_EQ(Activate(133), 10 + 5);
  EXPECT_TRUE(fight_test::Logged("しかしなにも起こらなかった"));
}

TEST_F(LateAttackDiscs, TheDinosaursBoostedHasteTheHeroOrCureHisSlowness) {
  const int beside = PutMonster(24, 16, 16);
  gDiscState.activationBoost = 1;
  gHeroState.heroSlowed = 0;
  gHeroState.heroHaste = 0;
  // A leftover count, which the new haste must reset to 0.
  gHeroState.hasteTurns = 4;
  Activate(133);
  EXPECT_EQ(gHeroState.heroHaste, 1);
  EXPECT_EQ(gHeroState.hasteTurns, 0);
  EXPECT_EQ(gFloorState.monsters[beside].kind, 24);
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 154}));

  gHeroState.heroHaste = 0;
  // A slowed hero is only cured. The haste is zeroed just above, so the 0 checked afterwards shows
  // that he did not gain haste as well.
  gHeroState.heroSlowed = 1;
  Activate(133);
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  EXPECT_EQ(gHeroState.heroHaste, 0);
  gDiscState.activationBoost = 0;
}

TEST_F(LateAttackDiscs, IdentificationRevealsTheBagAndTheItemUnderfootAndLightsTheFloor) {
  fight_test::ClearItemPlaces();
  fight_test::SelectDiscInBag(136);
  gItemState.inventoryCount = 2;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 600;
  gFloorState.floorItems[1] = ItemRecord{};
  gFloorState.floorItems[1].kind = 601;
  gFloorState.floorItems[1].x = gHeroState.heroX;
  gFloorState.floorItems[1].y = gHeroState.heroY;
  // The record's coordinates and the grid entry must name the same cell for the item to count as
  // lying under the hero.
  gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  gFloorState.floorLit = 0;
  gHeroState.heroFacing = 6;
  fight_test::RecordOverlayFrames({gEffectState.whisperFxStep});
  DiscHandlerOf(136)(0);
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gItemState.inventory[2].identified, 1);
  EXPECT_EQ(gItemState.kindKnown[600], 1);
  EXPECT_EQ(gFloorState.floorItems[1].identified, 1);
  EXPECT_EQ(gItemState.kindKnown[601], 1);
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gEffectState.whisperFxStep, 0);
  int picture = 0;
  // Adds 1 for each frame drawn under selector 2. The check sets a lower bound of 50, not an exact
  // length.
  for (const auto& f : fight_test::RecordedFrames()) picture += f.selector == 2;
  EXPECT_GE(picture, 50);
  EXPECT_TRUE(fight_test::Logged("持ち物すべてが識別された！"));
}

TEST_F(LateAttackDiscs, TheRiderClimbsOnTheHerosBackOrTheDiscSaysWhyNot) {
  const int rider = PutMonster(24, 16, 15);
  gHeroState.hasCarriedMonster = 0;
  gHeroState.heroFacing = 6;
  fight_test::RecordOverlayFrames({gEffectState.rideFxStep});
  EXPECT_EQ(Activate(137), 50);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  // hasCarriedMonster holds the rider's slot number, not a plain yes or no, and 0 means that
  // nobody rides.
  EXPECT_EQ(gHeroState.hasCarriedMonster, rider);
  EXPECT_EQ(gHeroState.carriedMonster.kind, 24);
  EXPECT_EQ(gHeroState.carriedMonsterTurns, 1);
  EXPECT_EQ(gEffectState.rideFxKind, 24);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], 0);
  EXPECT_EQ(gFloorState.monsters[rider].kind, 0);  // the slot waits empty for the rider
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(Sounds(), std::vector<int>{218});
  const auto& frames = fight_test::RecordedFrames();
  ASSERT_EQ(frames.size(), 50u);
  // The recorded step starts at 2, so 50 frames end on 51.
  EXPECT_EQ(frames.front(), (fight_test::OverlayFrame{2, {2}}));
  EXPECT_EQ(frames.back(), (fight_test::OverlayFrame{2, {51}}));

  struct Case {
    const char* what;
    int kind;  // 0: nobody in front
    bool carrying;
    const char* line;
  };
  const std::vector<Case> refusals = {
      {"nobody", 0, false, "しかし何も起こらなかった…"},
      {"the left figure", 50, false, "しかし何も起こらなかった…"},
      {"someone already rides", 24, true, "既に背中に誰か入っている…"},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.what);
    gFloorState.monsterCount = 0;
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    if (c.kind != 0) PutMonster(c.kind, 16, 15);
    // The 9 stands for a rider already in place. A refusal must leave it as it was, and must
    // likewise leave 0 when nobody rides.
    gHeroState.hasCarriedMonster = c.carrying ? 9 : 0;
    gDiscState.rainBlessing = 0;
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    Activate(137);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_TRUE(fight_test::Logged(c.line));
    // Every refusal still costs the disc and the turn, and sets rainBlessing, which is reset
    // before each case.
    EXPECT_EQ(gDiscState.rainBlessing, 1);
    EXPECT_EQ(gHeroState.hasCarriedMonster, c.carrying ? 9 : 0);
  }
  gHeroState.hasCarriedMonster = 0;
  gHeroState.carriedMonsterTurns = 0;
}

// The rider's slot holds nothing while it rides: a monster that steps into
// the cell it left is alone there when the monsters decide (the rider neither
// strikes from the hero's back nor walks off with the newcomer's cell), and
// the rider comes back whole in its own slot when it is set down.
TEST_F(LateAttackDiscs, TheRidersSlotIsEmptyUntilItIsSetDown) {
  const int rider = PutMonster(24, 16, 15);
  // An unusual hp marks this monster, so its return in line with the saved copy can be told from a
  // fresh record of kind 24.
  gFloorState.monsters[rider].hp = 7;
  gHeroState.hasCarriedMonster = 0;
  gHeroState.heroFacing = 6;
  Activate(137);
  ASSERT_EQ(gHeroState.hasCarriedMonster, rider);
  const int newcomer = PutMonster(27, 16, 15);
  gFloorState.monsters[newcomer].stunTurns = 5;  // it stays where it stepped and strikes nobody
  gHeroState.heroAttackedThisTurn = 0;
  // An empty script: the monsters' decisions must make no draw here, neither for the stunned
  // newcomer nor for the rider's empty slot.
  KitScriptRand({});
  DecideMonsterTurns();
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[rider].kind, 0);
  EXPECT_EQ(gFloorState.monsters[rider].turnAction, 0);
  EXPECT_EQ(gHeroState.heroAttackedThisTurn, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], newcomer);
  EXPECT_EQ(gFloorState.monsters[newcomer].kind, 27);

  // Set down behind the hero (facing right: on his left).
  gHeroState.carriedMonsterTurns = 7;
  ReleaseCarriedMonster();
  EXPECT_EQ(gHeroState.hasCarriedMonster, 0);
  EXPECT_EQ(gFloorState.monsters[rider].kind, 24);
  EXPECT_EQ(gFloorState.monsters[rider].hp, 7);
  // The hero stands on column 15 facing right, so the cell behind him is 15 - 1 = 14. The
  // newcomer's cell on column 16 is left alone.
  EXPECT_EQ(gFloorState.monsters[rider].x, 14);
  EXPECT_EQ(gFloorState.monsters[rider].y, 15);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(14, 15)], rider);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], newcomer);
  EXPECT_EQ(gFloorState.monsters[newcomer].x, 16);
}

TEST_F(LateAttackDiscs, KillingIntentWrapsTheWornDiscsInTheDarkAura) {
  fight_test::ClearItemPlaces();
  fight_test::SelectDiscInBag(138);
  gItemState.inventoryCount = 3;
  gItemState.inventory[2] = ItemRecord{};
  gItemState.inventory[2].kind = 101;
  gItemState.inventory[3] = ItemRecord{};
  gItemState.inventory[3].kind = 201;
  gItemState.equippedAttackKind = 101;
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gItemState.equippedDefenceKind = 201;
  gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(3));
  // Both worn marks start at 1, so the zeros checked below show that the handler cleared them
  // while the bag records took curse 2.
  gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = 1;
  gRunState.turnTaken = gHeroState.heroStayed = 0;
  KitScriptRand({{1, 1}});
  DiscHandlerOf(138)(0);
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gItemState.inventory[2].curse, 2);
  EXPECT_EQ(gItemState.inventory[3].curse, 2);
  EXPECT_EQ(gItemState.equippedAttackCursed, 0);
  EXPECT_EQ(gItemState.equippedDefenceCursed, 0);
  EXPECT_TRUE(fight_test::Logged("「光の道」を見ろ･･･"));
  EXPECT_TRUE(fight_test::Logged("漆黒の殺意に包まれた！"));
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 173, 225}));
  EXPECT_EQ(gEffectState.gazeFxStep, 0);

  // Nothing worn: a line, 5 frames, the turn.
  fight_test::ClearItemPlaces();
  KitScriptRand({});
  EXPECT_EQ(Activate(138), 5);
  EXPECT_TRUE(fight_test::DrawsUsedUp());
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_TRUE(fight_test::Logged("しかし、何も起こらなかった"));
}

}  // namespace
