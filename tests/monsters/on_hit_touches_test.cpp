// The monsters' special touches on the hero's condition, through the blow
// that calls them (MonsterMeleeOnHero): who may touch, a touch that stands
// back and the blow that follows, and the touches' draws, protections,
// effects and lines. Every draw is scripted and used up.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "effects/effect_rows_first.h"
#include "effects/effect_rows_middle.h"
#include "monsters/on_hit_world.h"
#include "monsters/on_hit.h"
#include "monsters/on_hit_lines.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

using namespace onhit_test;

// Checks what a monster's special touch does to the hero when it takes the place of the ordinary
// blow. A test places the attacker with Striker, adjusts the global state and calls Strike, which
// scripts the draws, runs MonsterMeleeOnHero and tells whether the script was used up. A script
// that ends with the touch's own draws thus shows that no ordinary blow followed, while one that
// goes on with kBlow shows that it did. EveryKindKeepsTheContract calls the handlers directly
// instead. The state is global, so a loop over cases has to undo one case before it starts the
// next.
class Touch : public OnHitArena {
 public:
  void SetUp() override {
    OnHitArena::SetUp();
    // Area 99 has a rule of its own, tested in ThePuzzleMarkerAlwaysSeizes, so the fixture starts
    // in another area.
    gHeroState.area = 2;
  }
};

// ---- Who touches ----------------------------------------------------------------

TEST_F(Touch, AConfusedBlindBerserkOrOrderedMonsterOnlyStrikes) {
  struct Case {
    const char* what;
    // A pointer to member lets one loop body set a different field of the record for each row.
    uint8_t MonsterRecord::*field;
  } cases[] = {{"confused", &MonsterRecord::confusedTurns},
               {"blinded", &MonsterRecord::blindTurns},
               {"berserk", &MonsterRecord::berserkTurns},
               {"ordered", &MonsterRecord::order}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroState.heroHp = 100;
    gHeroState.heroFrozenTurns = 0;
    // Kind 15 is the freezer, whose touch begins with a draw of 0 to 3. If one of these conditions
    // failed to hold the touch back, that draw would be asked for where the script offers 16 of
    // 32.
    const int slot = Striker(15);
    gFloorState.monsters[slot].*c.field = 3;
    // The freezer's draw is never taken: the blow's own draws come first
    // (a berserk blow is the same two draws).
    EXPECT_TRUE(Strike(kBlow));
    EXPECT_LT(gHeroState.heroHp, 100);
    EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
    // Record, grid cell and count are cleared together, so that the next Striker finds (16, 15)
    // free and no monster of the previous case is left in the table.
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
    gFloorState.monsterCount = 0;
  }
}

TEST_F(Touch, ATouchThatStandsBackLeavesTheBlowItsDraws) {
  Striker(15);
  // The freezer acts on a 0 of 0 to 3, so the 1 makes it stand back. The two draws of kBlow must
  // then still be there for the ordinary blow, which takes HP but freezes nobody.
  EXPECT_TRUE(Strike(Then({{1, 3}}, kBlow)));
  EXPECT_LT(gHeroState.heroHp, 100);
  EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
  EXPECT_EQ(gMonsterState.attackConsumed, 0);
}

// Every kind 0..209, with the generator's draws: a touch that stands back
// changes nothing of the hero, his bag, the floor or the window; one that
// acts leaves gMonsterState.attackConsumed set; the acting slot is left as it was found.
TEST_F(Touch, EveryKindKeepsTheContract) {
  auto bagItem = [](int kind) {
    const int s = Carry(kind);
    // A plus of 2 gives the item a value that a touch could lower; the byte comparison of the bag
    // below would show it.
    gItemState.inventory[s].plus = 2;
  };
  for (int kind = 0; kind < kOnHitHandlerKinds; ++kind) {
    // Six seeds per kind let the same touch meet different draws. The seeds kind * 31 + round
    // never coincide, since round stays below 31, and a failure can be repeated from its trace:
    // 1503 is kind 15, round 3.
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(kind * 100 + round);
      ResetWorld();
      ClearItemPlaces();
      gHeroState.heroHp = gHeroState.heroMaxHp = 100;
      gHeroState.heroFullness = 500;
      gHeroState.heroMaxSpirit = gHeroState.heroSpirit = 5;
      // A touch that acted in an earlier round may have left any of these set, and the checks at
      // the end of the loop expect them to be 0 when the touch stands back.
      gHeroState.heroAsleepTurns = gHeroState.heroFrozenTurns = gHeroState.heroSlowed = gHeroState.heroConfused = gHeroState.heroBlind = 0;
      gHeroState.heroShrunk = gHeroState.heroFixedInPlace = gHeroState.heroFlattenedTurns = 0;
      gHeroState.heldBy = 0;
      gMonsterState.mirrorCaptor = 0;
      gFrameState.messageVisible = 0;
      gItemState.gold = 100;
      gItemState.inventoryCount = 0;
      bagItem(105);
      bagItem(610);
      bagItem(710);
      const int slot = Striker(kind);
      QueueConfirms();
      KitSeedRand(static_cast<uint32_t>(kind * 31 + round));
      const int hp = gHeroState.heroHp, count = gFloorState.monsterCount;
      std::vector<ItemRecord> bag(gItemState.inventory, gItemState.inventory + 21);
      // Copied after Striker has set the facing and turnAction, so that the comparison below sees
      // the touch's changes and not the set-up's.
      const MonsterRecord before = gFloorState.monsters[slot];
      // The handler is called without the blow around it, so nothing else resets the flag between
      // rounds; a 1 left by the last touch would hide a broken one here.
      gMonsterState.attackConsumed = 0;
      // Called straight from the table because MonsterMeleeOnHero clears attackConsumed after the
      // touch, and the flag could no longer be read.
      kOnHitHandlers[kind]();
      // Checked before the early exit because it holds for both outcomes: a touch that calls other
      // monsters onto the floor must still leave the attacker as the current one.
      EXPECT_EQ(gFloorState.currentMonster, slot);
      // A touch that acted may change the hero, the bag and the floor, so the comparisons below
      // apply to one that stood back.
      if (gMonsterState.attackConsumed == 1) continue;
      EXPECT_EQ(gHeroState.heroHp, hp);
      EXPECT_EQ(gFloorState.monsterCount, count);
      EXPECT_EQ(std::memcmp(bag.data(), gItemState.inventory, sizeof(ItemRecord) * 21), 0);
      EXPECT_EQ(std::memcmp(&before, &gFloorState.monsters[slot], sizeof before), 0);
      EXPECT_EQ(gFrameState.messageVisible, 0);
      EXPECT_EQ(gHeroState.heldBy, 0);
      EXPECT_EQ(gHeroState.heroFrozenTurns + gHeroState.heroAsleepTurns + gHeroState.heroSlowed + gHeroState.heroConfused + gHeroState.heroBlind, 0);
    }
  }
}

// ---- The freezer's pattern ----------------------------------------------------

TEST_F(Touch, TheFreezerFreezesWithoutDamage) {
  Striker(15);
  RecordOverlayFrames({fx::Trigger(gEffectState.freezeFxStep)});
  // A single draw is the whole script. The 0 makes the touch act, and since the damage and hit
  // draws of kBlow are missing, the blow must have been spent on the freezing.
  EXPECT_TRUE(Strike({{0, 3}}));
  EXPECT_EQ(gHeroState.heroFrozenTurns, 1);
  EXPECT_EQ(gHeroState.heroHp, 100);
  EXPECT_EQ(Line(0), "体を凍らされてしまった！");
  EXPECT_EQ(gFrameState.messageColorKind, 2);
  // Column 16 is where Striker puts the attacker, so the breath starts from the monster and not
  // from the hero in column 15.
  EXPECT_EQ(gEffectState.freezeFxCol, 16);
  EXPECT_TRUE(Played(215) && Played(126));
  std::vector<int> steps;
  for (int v = 1; v <= 20; ++v) steps.push_back(v);
  const std::vector<OverlayFrame> breath = Frames(1, steps);
  // This must stop the test when too few frames were recorded, because std::equal takes its length
  // from breath alone and would read past the end of a shorter recording.
  ASSERT_GE(RecordedFrames().size(), breath.size());
  EXPECT_TRUE(std::equal(breath.begin(), breath.end(), RecordedFrames().begin()));
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gMonsterState.attackConsumed, 0);  // the blow cleared it after the touch
}

TEST_F(Touch, AProtectedHeroIsNotFrozenButTheBlowIsStillSpent) {
  struct Case {
    const char* what;
    int coldFire, abilityDisc, shotItem;
    const char* first;
  } cases[] = {
      {"cold and fire", 1, 0, 0, "冷やされる攻撃に強くなっていて"},
      {"DISC 109", 0, 109, 0, "装備中のDISCの効果で"},
      {"DISC 202", 0, 202, 0, "装備中のDISCの効果で"},
      {"shot 404", 0, 0, 404, "装備中のDISCの効果で"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroState.heroHp = 100;
    // All three protections are written in each case, so the one tested before is switched off
    // again and the line shown can come from the present one alone.
    gHeroState.coldFireResist = c.coldFire;
    gItemState.equippedAbilityKind = c.abilityDisc;
    gItemState.equippedShotKind = c.shotItem;
    const int slot = Striker(64);
    // The touch takes its draw although the hero is protected, and no draws of an ordinary blow
    // follow. Protection therefore turns aside the freezing but does not give the monster its
    // normal attack back.
    EXPECT_TRUE(Strike({{0, 3}}));
    EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
    EXPECT_EQ(gHeroState.heroHp, 100);
    EXPECT_EQ(Line(0), c.first);
    EXPECT_EQ(Line(1), "冷凍攻撃を防いだ！");
    // A freezing that succeeds reports in colour 2, one held off in colour 1.
    EXPECT_EQ(gFrameState.messageColorKind, 1);
    EXPECT_TRUE(Logged("「逃がすわけねえ―だろォ――」"));
    gFloorState.monsters[slot] = MonsterRecord{};
    gFloorState.monsterCount = 0;
  }
}

// ---- The touches, draw by draw ------------------------------------------------

struct Row {
  const char* what;
  int kind;
  // The complete script of the blow. Since no row adds kBlow, a touch that stood back and let the
  // ordinary blow follow would ask for draws that are not there.
  std::vector<KitDraw> draws;
  // Runs after Striker, so it may reach the attacker through gFloorState.currentMonster, as the
  // bomb tank's row does to set its HP to 2.
  void (*before)();
  // A plain function pointer, so the row's lambda cannot capture anything and has to read the
  // result from the global state.
  bool (*after)();
  const char* line;  // the last report's first line ("" when none is checked)
};

TEST_F(Touch, TouchesOnTheHero) {
  // Some results worked out: the inverter swaps HP for what is missing, so 30 of 100 becomes 100 -
  // 30 = 70, while full HP would give 0 and is raised to 1. The ager takes 5 from a maximum of
  // 100, but from a maximum of 3 it takes 2, leaving 1, and its line names the 2 really lost. The
  // rejuvenator at level 5 leaves level 4, a maximum of 97 and one point less experience than
  // expTable[4].
  const Row rows[] = {
      {"sleeper", 4, {{0, 4}}, [] {}, [] { return gHeroState.heroAsleepTurns == 1; }, "ｶﾞﾙﾈｵは眠ってしまった！"},
      {"sleeper: wide awake", 4, {{0, 4}}, [] { gHeroState.heroWideAwake = 1; },
       [] { return gHeroState.heroAsleepTurns == 0; }, "10時間熟睡した気分になっていて"},
      {"sleeper: shot 407 (its lines alone)", 4, {{0, 4}}, [] { gItemState.equippedShotKind = 407; },
       [] { return gHeroState.heroAsleepTurns == 0 && gHubState.eventFlags[36] == 1 && !Logged("ｶﾞﾙﾈｵは眠ってしまった！"); },
       "装備DISCの効果によって"},
      {"weighter", 12, {{0, 2}}, [] {}, [] { return gHeroState.heroSlowed == 1; }, "体が重くなってしまった！"},
      {"weighter on a hasted hero", 12, {{0, 2}}, [] { gHeroState.heroHaste = 1; gHeroState.hasteTurns = 3; },
       [] { return gHeroState.heroHaste == 0 && gHeroState.heroSlowed == 0; }, "体が重くなってしまった！"},
      {"weighter: the stand", 145, {{0, 2}}, [] { gItemState.abilityActive[396] = 1; },
       [] { return gHeroState.heroSlowed == 0; }, "しかし装備スタンドの効果で"},
      {"bomb tank's taunt at 2 HP", 17, {}, [] { gFloorState.monsters[gFloorState.currentMonster].hp = 2; }, [] { return gHeroState.heroHp == 100; },
       "「コッチヲ見ロォ～」"},
      {"water hand cuts the eyes", 27, {{1, 3}}, [] {}, [] { return gHeroState.heroBlind == 1 && gHeroState.heldBy == 0; },
       "目を切り裂かれた！"},
      {"water hand grabs a blind hero", 27, {{1, 3}}, [] { gHeroState.heroBlind = 1; },
       [] { return gHeroState.heldBy == gFloorState.currentMonster && gHeroState.heldAtX == 15; }, onhitlines::kLegsSeized},
      {"rejuvenator at level 5", 38, {{0, 3}},
       [] { gHeroState.heroLevel = 5; gHeroState.heroExp = 600; },
       [] { return gHeroState.heroLevel == 4 && gHeroState.heroMaxHp == 97 && gHeroState.heroHp == 97 && gHeroState.heroExp == gResourceState.expTable[4] - 1; },
       "レベルが下がってしまった！"},
      {"rejuvenator at level 2", 38, {{0, 3}}, [] { gHeroState.heroLevel = 2; },
       [] { return gHeroState.heroLevel == 1 && gHeroState.heroHp == 0 && gHeroState.deathCause == 353; }, "胎児にまで戻された！"},
      {"rejuvenator at level 1", 38, {{0, 3}}, [] { gHeroState.heroLevel = 1; },
       [] { return gHeroState.heroLevel == 1 && gHeroState.heroMaxHp == 100 && gHeroState.heroHp == 0 && gHeroState.deathCause == 353; },
       "胎児にまで戻された！"},
      {"rejuvenator held off", 38, {{0, 3}}, [] { gHeroState.heroLevel = 5; gItemState.abilityActive[207] = 1; },
       [] { return gHeroState.heroLevel == 5 && gHeroState.heroHp == 100; }, "しかし 装備中のDISCによって"},
      {"fullness drainer", 39, {{0, 3}}, [] { gHeroState.heroFullness = 15; }, [] { return gHeroState.heroFullness == 5; },
       "養分を吸われて満腹度が下がった！"},
      {"ager: maximum HP", 63, {{1, 4}, {2, 2}}, [] {}, [] { return gHeroState.heroMaxHp == 95 && gHeroState.heroHp == 95; },
       "最大HPが 5下がった！"},
      {"ager at a maximum of 3", 63, {{1, 4}, {2, 2}}, [] { gHeroState.heroMaxHp = gHeroState.heroHp = 3; },
       [] { return gHeroState.heroMaxHp == 1 && gHeroState.heroHp == 1; }, "最大HPが 2下がった！"},
      {"ager: spirit", 63, {{0, 4}}, [] { gHeroState.heroMaxSpirit = gHeroState.heroSpirit = 5; },
       [] { return gHeroState.heroMaxSpirit == 4 && gHeroState.heroSpirit == 4; }, "精神力の最大値が １下がった！"},
      {"commander's silent half", 65, {{1, 1}}, [] {}, [] { return gHeroState.heroHp == 100 && gFrameState.messageVisible == 0; }, ""},
      {"sound words", 77, {{0, 4}}, [] {}, [] { return gHeroState.heroConfused == 1; }, "頭がおかしくなってしまった！"},
      {"zero gravity", 80, {{0, 3}}, [] {}, [] { return gHeroState.heroConfused == 1; }, "思うように動けなくなってしまった！"},
      {"clinger", 94, {{1, 2}}, [] {}, [] { return gHeroState.heldBy == gFloorState.currentMonster && gHeroState.holderX == 16; },
       onhitlines::kClingerCaught},
      {"vines", 119, {{2, 2}}, [] {}, [] { return gHeroState.heldBy == gFloorState.currentMonster; }, onhitlines::kVinesCoiled},
      {"inverter", 127, {{0, 2}}, [] { gHeroState.heroHp = 30; }, [] { return gHeroState.heroHp == 70; }, "体力が逆転してしまった！！"},
      {"inverter at full HP", 127, {{0, 2}}, [] {}, [] { return gHeroState.heroHp == 1; }, "体力が逆転してしまった！！"},
      {"inverter: the Mobius ring", 127, {{0, 2}}, [] { gHeroState.heroHp = 30; gItemState.equippedAbilityKind = 120; },
       [] { return gHeroState.heroHp == 30; }, "しかしメビウスの輪を作って"},
      {"snail", 170, {}, [] {}, [] { return gHeroState.heroSlowed == 1 && gHeroState.heroHp == 100; }, "動作がノロくなってしまった！"},
      {"snail on a slowed hero", 170, {}, [] { gHeroState.heroSlowed = 1; },
       [] { return gHeroState.heroHp == 100 && gFrameState.messageVisible == 0; }, ""},
      {"snail on a blind hero", 170, {}, [] { gHeroState.heroBlind = 1; },
       [] { return gHeroState.heroSlowed == 0 && gHeroState.heroHp == 100 && gFrameState.messageVisible == 0; }, ""},
      {"anchor", 181, {{0, 1}}, [] {},
       [] { return gHeroState.heroFixedInPlace == 1 && gHeroState.heldAtX == 15 && gHeroState.heldAtY == 15; }, "地面に固定された！"},
      {"flattener", 206, {{0, 5}}, [] {}, [] { return gHeroState.heroFlattenedTurns == 1 && gHeroState.heroHp == 100; }, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    ResetWorld();
    gHeroState.heroHp = gHeroState.heroMaxHp = 100;
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
    // The shot 407 row requires that the sleep line was not logged, yet the first row logs that
    // very line. Without this wipe the old entry would fail it.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    gHeroState.heroAsleepTurns = gHeroState.heroFrozenTurns = gHeroState.heroSlowed = gHeroState.heroHaste = gHeroState.hasteTurns = 0;
    gHeroState.heroConfused = gHeroState.heroBlind = gHeroState.heroFixedInPlace = gHeroState.heroFlattenedTurns = 0;
    gHeroState.heroWideAwake = gHeroState.coldFireResist = 0;
    gHeroState.heroMaxSpirit = gHeroState.heroSpirit = 5;
    gHeroState.heldBy = gHeroState.heldAtX = gHeroState.heldAtY = 0;
    gFrameState.messageVisible = 0;
    QueueConfirms();
    Striker(r.kind);
    // Placed after the resets and after Striker, so that the row's own conditions are the last
    // word before the blow.
    r.before();
    EXPECT_TRUE(Strike(r.draws));
    EXPECT_TRUE(r.after());
    if (r.line[0] != '\0') {
      EXPECT_TRUE(Line(0) == r.line || Line(3) == r.line) << Line(0) << " / " << Line(3);
    }
  }
}

TEST_F(Touch, ThePuzzleMarkerAlwaysSeizes) {
  for (int kind : {27, 69, 94, 119}) {
    SCOPED_TRACE(kind);
    ResetWorld();
    gHeroState.area = 99;
    gHeroState.heldBy = 0;
    QueueConfirms();
    const int slot = Striker(kind);
    // In area 99 an exp of 1 serves as the mark that lets these kinds seize the hero.
    gFloorState.monsters[slot].exp = 1;
    // The empty script shows that the mark replaces the chance: kinds 94 and 119 otherwise take a
    // draw of 0 to 2 before they seize.
    EXPECT_TRUE(Strike({}));
    EXPECT_EQ(gHeroState.heldBy, slot);
    EXPECT_EQ(gHeroState.heldAtX, 15);
  }
}

TEST_F(Touch, AHoldWhoseHolderIsGoneHoldsNothing) {
  for (int kind : {94, 119}) {
    SCOPED_TRACE(kind);
    ResetWorld();
    QueueConfirms();
    const int gone = PutMonster(24, 14, 15);
    // The holder's record and cell are emptied while heldBy goes on naming its slot. The touch has
    // to look at the record behind the number; if it trusted heldBy alone, the hero would count as
    // held and the new monster could not seize him.
    gFloorState.monsters[gone] = MonsterRecord{};
    gFloorState.monsterGrid[GridIndex(14, 15)] = 0;
    gHeroState.heldBy = gone;
    const int slot = Striker(kind);
    EXPECT_TRUE(Strike({{1, 2}}));
    EXPECT_EQ(gHeroState.heldBy, slot);
  }
}

TEST_F(Touch, TheHairVampireDrainsOnlyWhomItHolds) {
  const int slot = Striker(69);
  gHeroState.heroFullness = 50;
  gHeroState.heldBy = slot;
  // The vampire itself holds the hero, so the touch drains him: fullness goes from 50 to 30, and
  // no draws of a blow follow.
  EXPECT_TRUE(Strike({{1, 2}, {2, 2}}));
  EXPECT_EQ(gHeroState.heroFullness, 30);
  EXPECT_EQ(Line(3), "満腹度が急激に下がった！");
  // Held by another monster: the blow follows.
  gHeroState.heldBy = PutMonster(94, 14, 15);
  gFloorState.monsters[slot].turnAction = 1;
  const std::vector<KitDraw> vampireBlow = {{16, 32}, {3, 7}, {1, 7}};  // and the bite's roll
  // The first draw is the same 1 of 0 to 2 as above, but the holder is now another monster. The
  // touch stands back, the blow's draws are taken and fullness stays at 30.
  EXPECT_TRUE(Strike(Then({{1, 2}}, vampireBlow)));
  EXPECT_EQ(gHeroState.heroFullness, 30);
}

TEST_F(Touch, TheShrinkerHalvesTheHeroAndRunsOff) {
  const int slot = Striker(179);
  // An odd maximum shows the rounding: 57 / 2 gives 28, and shrinkHpTaken keeps the remaining 29,
  // so the two add up to 57 again. The 50 HP are not halved to 25 but cut to the new maximum of
  // 28.
  gHeroState.heroMaxHp = 57;
  gHeroState.heroHp = 50;
  std::vector<KitDraw> draws = {{0, 1}};
  // The warp: the first cell drawn is free.
  draws.push_back({25, 55});
  // The two warp draws are the column and then the row, so the monster lands in column 25, as
  // checked below.
  draws.push_back({20, 36});
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gHeroState.heroShrunk, 1);
  EXPECT_EQ(gHeroState.heroMaxHp, 28);
  EXPECT_EQ(gHeroState.shrinkHpTaken, 29);
  EXPECT_EQ(gHeroState.heroHp, 28);
  EXPECT_EQ(gHeroState.shrinkerSlot, slot);
  EXPECT_EQ(gHeroState.heroAttackDown, 1);
  EXPECT_EQ(gFloorState.monsters[slot].x, 25);
  EXPECT_EQ(gFloorState.monsters[slot].moveMode, 6);
  EXPECT_EQ(Line(3), "なんとガルネオは縮んでしまった！");
}

TEST_F(Touch, TheCorpseCallerCallsOneToFour) {
  Striker(20);
  // The 0 lets the touch act; the 1 of 0 to 3 stands for two corpses, one more than the number
  // drawn, which gives the range of one to four.
  std::vector<KitDraw> draws = {{0, 2}, {1, 3}};
  // The extra draw picks the corpse: 0 brings kind 8 and 1 brings kind 24, in the order of the
  // slots checked below.
  Add(draws, BesideHero(0, {{0, 2}}));
  Add(draws, BesideHero(3, {{1, 2}}));
  const int before = gFloorState.monsterCount;
  EXPECT_TRUE(Strike(draws));
  ASSERT_EQ(gFloorState.monsterCount, before + 2);
  EXPECT_EQ(gFloorState.monsters[before + 1].kind, 8);
  EXPECT_EQ(gFloorState.monsters[before + 2].kind, 24);
  // Striker's monster was the last one placed, so its slot equals the count taken before the call.
  // The corpses got the slots after it without becoming the acting monster.
  EXPECT_EQ(gFloorState.currentMonster, before);
  EXPECT_EQ(gHeroState.heroHp, 100);
}

TEST_F(Touch, TheCommanderCallsASoldierOrShoutsAlone) {
  const int slot = Striker(65);
  // The first draw chooses the commander's half: 0 calls a soldier, while a 1 is the silent half
  // in the table of TouchesOnTheHero.
  std::vector<KitDraw> draws = {{0, 1}, {2, 5}};
  Add(draws, BesideHero(3));
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterCount].kind, 54);
  EXPECT_EQ(Line(3), "グリーンベレーッ！");
  EXPECT_TRUE(Logged("几帳面な性格でね―――"));
  // Strike takes its attacker from currentMonster, so the second blow below would be struck by the
  // soldier if the call had not put the commander back.
  EXPECT_EQ(gFloorState.currentMonster, slot);
  // Boxed in: no soldier, its own line.
  BoxInHero();
  gFloorState.monsters[slot].turnAction = 1;
  const int count = gFloorState.monsterCount;
  // With no free cell beside the hero the call uses up 100 failed tries and then gives up. The
  // blow is spent all the same, as no damage or hit draw follows.
  EXPECT_TRUE(Strike(Then({{0, 1}, {0, 5}}, Misses(100))));
  EXPECT_EQ(gFloorState.monsterCount, count);
  EXPECT_EQ(Line(3), "攻撃開始イ―――――ッ！");
}

TEST_F(Touch, TheWishGranterMakesADollOrAsksForTheWish) {
  Striker(28);
  std::vector<KitDraw> draws = {{0, 2}};
  Add(draws, BesideHero(3));
  EXPECT_TRUE(Strike(draws));
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterCount].kind, 22);
  // The doll is appended, so the count after the call is its slot.
  EXPECT_EQ(gFloorState.monsters[gFloorState.monsterCount].moveMode, 2);
  EXPECT_EQ(Line(3), "地面から 土人形 が現れた！");
  BoxInHero();
  gFloorState.monsters[1].turnAction = 1;
  // The same draw as before, but the 100 tries for a cell all miss; the touch then falls back on
  // its question and makes no doll.
  EXPECT_TRUE(Strike(Then({{0, 2}}, Misses(100))));
  EXPECT_EQ(Line(3), "お前の願いを言え！");
}

}  // namespace
