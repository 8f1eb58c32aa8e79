// The thrown-item hit: the damage formula, the order of the rules, the
// status rows, the level items, the capture bottle, the knock-back, the swap
// of places, the order item and the story hits.
#include <gtest/gtest.h>

#include "effects/effect_rows_first.h"
#include "effects/effect_rows_last.h"
#include "effects/small_overlays.h"
#include "hero/explosions.h"
#include "hero/shooting.h"
#include "turn/world_turn.h"
#include "items/floor_moves.h"
#include "items/item_commands.h"
#include "items/item_record.h"
#include "items/thrown_hits.h"
#include "render/effect_layer.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// The formula's random factor at 17: (17 + 111) / 128 = 1.
const KitDraw kEven{17, 32};

// Runs thrown items and shots against monsters placed in a small arena and checks damage, status,
// position and messages. Hit goes through the whole resolution by pointing the flight at the
// monster's cell, while Damage calls the formula alone on a chosen slot; the bottle test instead
// throws from the bag. All of them pass their input through shared globals such as
// heroActionSprite, flightLanding and targetMonster. Table tests therefore reset the world for
// each row, then place the monster, adjust it, script the draws and act, in that order.
class ThrownHits : public Arena {
 protected:
  // These globals steer which rule a hit follows, such as stopped time, the shot bonuses, a
  // pending bomb or thrown gold. A value left by an earlier test would change the damage or the
  // branch taken, so each is cleared here.
  void SetUp() override {
    Arena::SetUp();
    gFloorState.tileset = 2;
    gHeroState.heroTimeStop = 0;
    gDiscState.timeErased = 0;
    gItemState.flightLanding = 0;
    gItemState.blownAway = 0;
    gItemState.gravityKnockActive = 0;
    gRenderState.playerBallState = 0;
    gItemState.selItemSpecial = 0;
    gItemState.thrownGoldAmount = gItemState.thrownGoldDamage = 0;
    gHeroState.shotPowerUp = 0;
    gDiscState.resonanceKind = 0;
    gHeroState.heroWideAwake = 0;
    gDiscState.wetGround = 0;
    gHeroState.shotDamageDown = 0;
    gHeroState.skipTrapOnce = 0;
  }
  void TearDown() override {
    // SetUp gave the arena tileset 2, and it is put back to 0 so that tests outside this fixture
    // do not inherit it.
    gFloorState.tileset = 0;
    Arena::TearDown();
  }
  // The object `object` reaches the monster in `slot` (landing 1 a thrown
  // item, 0 a shot).
  static void Hit(int slot, int object, int landing = 0) {
    // The resolution looks for its target by cell and not by slot, so the monster's coordinates
    // are copied into the flight position. The object's kind travels in heroActionSprite.
    gHeroState.flightX = gFloorState.monsters[slot].x;
    gHeroState.flightY = gFloorState.monsters[slot].y;
    gHeroState.heroActionSprite = object;
    gItemState.flightLanding = static_cast<uint8_t>(landing);
    ResolveThrownItemHit();
  }
  // This skips the resolution, so special answers, messages and HP changes play no part. The
  // target is named directly and the raw damageValue is returned.
  static int32_t Damage(int slot, int object, int landing = 0) {
    gHeroState.targetMonster = slot;
    gHeroState.heroActionSprite = object;
    gItemState.flightLanding = static_cast<uint8_t>(landing);
    ComputeThrownItemDamage();
    return gHeroState.damageValue;
  }
};

TEST_F(ThrownHits, TheDamageTable) {
  // A hero of level 10 with 40 spirit against a walking corpse (defence 4):
  // kind 400 (base 10) deals 60 at the even factor.
  struct Case {
    const char* what;
    int object;
    int landing;
    void (*setUp)(int target);
    // Each draw pairs the value returned with the highest value that may be asked for. A draw of
    // {0, 32} gives a factor of 111 / 128, which turns 60 into 52, and {32, 32} gives 143 / 128,
    // which turns it into 67.
    std::vector<KitDraw> draws;
    int32_t damage;
  };
  const Case cases[] = {
      {"kind 400", 400, 0, nullptr, {kEven}, 60},
      {"kind 400, the lowest factor", 400, 0, nullptr, {{0, 32}}, 52},
      {"kind 400, the highest factor", 400, 0, nullptr, {{32, 32}}, 67},
      {"kind 400 with DISC 201 worn (base 12)", 400, 0, [](int) { gItemState.equippedAbilityKind = 201; }, {kEven}, 62},
      {"kind 407 (base 15)", 407, 0, nullptr, {kEven}, 65},
      {"kind 407 with DISC 201 worn (base 17)", 407, 0, [](int) { gItemState.equippedAbilityKind = 201; }, {kEven}, 67},
      {"ability 306 adds the worn ability DISC's plus", 400, 0,
       [](int) {
         // The bonus needs both the active ability and a worn DISC to read the plus from. Bit 1 of
         // the mask stands for bag slot 1, so the plus of 2 found there lifts 60 to 62.
         gItemState.abilityActive[306] = 1;
         gItemState.inventory[1].kind = 300;
         gItemState.inventory[1].plus = 2;
         gItemState.inventoryCount = 1;
         gItemState.equippedAbilitySlotMask = 1 << 1;
       },
       {kEven}, 62},
      {"a companion of level 5 resists 8 times", 400, 0,
       [](int t) {
         // Flag 0x10 marks a companion, and the level decides how often its resistance is applied.
         // Both are set so that the 60 of the plain row drops to 43.
         gFloorState.monsters[t].flags |= 0x10;
         gFloorState.monsters[t].level = 5;
       },
       {kEven}, 43},
      {"a stunned target takes half again", 400, 0, [](int t) { gFloorState.monsters[t].stunTurns = 5; }, {kEven}, 90},
      {"a target fixed in place does not", 400, 0, [](int t) { gFloorState.monsters[t].stunTurns = 99; }, {kEven}, 60},
      {"a shot with the shot power up", 400, 0, [](int) { gHeroState.shotPowerUp = 1; }, {kEven}, 90},
      {"a thrown item without it", 600, 1, [](int) { gHeroState.shotPowerUp = 1; }, {{1, 2}}, 2},
      {"resonance 101", 400, 0, [](int) { gDiscState.resonanceKind = 101; }, {kEven}, 90},
      {"a thrown item while DISC 136 is worn", 600, 1, [](int) { gItemState.equippedAbilityKind = 136; }, {{1, 2}}, 17},
      {"plankton at its full power", 401, 0, [](int) { gHeroState.heroWideAwake = 1; }, {kEven}, 76},
      {"any other object deals 1 to 3", 600, 1, nullptr, {{2, 2}}, 3},
      {"a gold pile deals a tenth", 1, 1, [](int) { gItemState.thrownGoldDamage = 100; }, {{0, 2}}, 100},
      {"a huge gold pile is held to 65525", 1, 1, [](int) { gItemState.thrownGoldDamage = 99999; }, {{0, 2}}, 65525},
      {"kind 73 stunned", 400, 0,
       [](int t) {
         // A stun of 3 turns would give 90 by the rule of half again; this kind gets a fixed 999
         // in its place.
         gFloorState.monsters[t].kind = 73;
         gFloorState.monsters[t].stunTurns = 3;
       },
       {kEven}, 999},
      {"the fixer awake and free", 400, 0, [](int t) { gFloorState.monsters[t].kind = 181; }, {kEven}, 1},
      {"the fixer with five bullets in him", 400, 0,
       [](int t) {
         // The value 5 in kindParam is what lifts the damage from 1 to 9999 for this kind, even
         // though the monster is awake and not stunned.
         gFloorState.monsters[t].kind = 181;
         gFloorState.monsters[t].kindParam = 5;
       },
       {kEven}, 9999},
      {"the fixer asleep", 400, 0,
       [](int t) {
         // Sleep alone opens this kind to damage, yet only to 25, well short of the 60 a common
         // target takes from the same shot.
         gFloorState.monsters[t].kind = 181;
         gFloorState.monsters[t].sleep = 99;
       },
       {kEven}, 25},
      {"kind 192", 400, 0, [](int t) { gFloorState.monsters[t].kind = 192; }, {kEven}, 1},
      {"object 888", 888, 1, nullptr, {{0, 2}}, 9999},
      {"object 897", 897, 1, nullptr, {{0, 2}}, 9999},
      {"kind 141 struck by 582", 582, 1, [](int t) { gFloorState.monsters[t].kind = 141; }, {{0, 2}}, 9999},
  };
  // Rows with a fixed result still script a draw, since the formula rolls even when the roll does
  // not show: 9999 for object 888 uses up its {0, 2} as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ResetWorld also has to take off the worn DISC of the row before. The plain kind 407 row
    // expects 65 straight after a row that wore DISC 201, and with it still worn the result would
    // be 67.
    ResetWorld();
    gHeroState.heroLevel = 10;
    gHeroState.heroSpirit = 40;
    gHubState.eventFlags[46] = 0;
    gHeroState.shotPowerUp = 0;
    gDiscState.resonanceKind = 0;
    gItemState.thrownGoldDamage = 0;
    const int target = PutMonster(24, 20, 20);
    // The row's own change comes after the common values and after the monster is placed. It needs
    // the slot number, and run any earlier its settings would be overwritten.
    if (c.setUp != nullptr) c.setUp(target);
    KitScriptRand(c.draws);
    EXPECT_EQ(Damage(target, c.object, c.landing), c.damage);
    EXPECT_TRUE(DrawsUsedUp());
    // Object 582 notes the story event as part of the damage formula, so the flag is checked on
    // each row to show that the other objects leave it alone.
    EXPECT_EQ(gHubState.eventFlags[46], c.object == 582 ? 1 : 0);
    // The row for ability 306 switches these on, and they are cleared after each row so that its
    // bonus does not reach the rows below.
    gItemState.abilityActive[306] = 0;
    gItemState.equippedAbilitySlotMask = 0;
    gHeroState.heroWideAwake = 0;
  }
}

TEST_F(ThrownHits, TheSpecialAnswersGiveWayToATimeStopButNotTheImmuneKind) {
  // The ice armour (64) answers a shot, the dark space (118) swallows it:
  // under the hero's time stop both take ordinary damage; kind 192 stays
  // immune.
  struct Case {
    int kind;
    bool timeStop;
    bool stopped;
  };
  const Case cases[] = {{64, false, true}, {64, true, false}, {118, false, true},
                        {118, true, false}, {192, false, true}, {192, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.timeStop ? " in stopped time" : ""));
    ResetWorld();
    // The ice block takes 110 HP, so the hero gets enough to survive it and show the exact loss.
    gHeroState.heroHp = gHeroState.heroMaxHp = 500;
    gHeroState.heroTimeStop = c.timeStop ? 1 : 0;
    const int m = PutMonster(c.kind, 20, 20);
    const int hp = gFloorState.monsters[m].hp;
    gHeroState.shotStopped = 0;
    if (c.kind == 64 && !c.timeStop) {
      // The frozen shot jitters on the armour for 30 frames (its picture's
      // frame and point drawn each frame), then the ice block's blow.
      std::vector<KitDraw> draws;
      // Five draws in each of 30 frames make 150, and the blow adds one more. A change to the
      // length of the jitter or to what it draws therefore shows up here as a script that no
      // longer fits.
      for (int frame = 0; frame < 30; ++frame) {
        draws.insert(draws.end(), {{3, 7}, {0, 1}, {20, 39}, {1, 1}, {5, 39}});
      }
      draws.push_back(kEven);
      KitScriptRand(draws);
    } else if (c.stopped) {
      // A stopped shot must not reach the damage roll, so no draw is allowed.
      KitScriptRand({});
    } else {
      KitScriptRand({kEven});  // the shot's damage
    }
    Hit(m, 400);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.shotStopped, c.stopped ? 1 : 0);
    // One comparison covers both outcomes: HP must fall when the shot goes through and stay the
    // same when it is stopped.
    EXPECT_EQ(gFloorState.monsters[m].hp < hp, !c.stopped);
    EXPECT_EQ(gHeroState.heroActionSprite, 400) << "the object is given back";
    if (c.kind == 64 && !c.timeStop) {
      // Attack 40 at level 1: 220 halved.
      EXPECT_EQ(gHeroState.heroHp, 500 - 110);
      EXPECT_EQ(Line(0), "氷の塊を喰らった！");
    }
    if (c.kind == 192) {
      EXPECT_EQ(Line(0), "この「絵」は邪悪でッ！");
    }
  }
  gHeroState.heroTimeStop = 0;
}

TEST_F(ThrownHits, TheEatersEatThrownItemsButNeverAShot) {
  struct Case {
    int landing;
    int level;
    int levelAfter;
  };
  // Eating raises the level by one up to 10, so 1 becomes 2 and 10 stays. A shot at the same kind
  // is not eaten: it deals its damage and leaves the level at 1.
  const Case cases[] = {{1, 1, 2}, {1, 10, 10}, {0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "landing " << c.landing << " level " << c.level);
    ResetWorld();
    const int m = PutMonster(9, 20, 20);
    gFloorState.monsters[m].level = c.level;
    KitScriptRand(c.landing == 1 ? std::vector<KitDraw>{} : std::vector<KitDraw>{kEven});
    Hit(m, c.landing == 1 ? 600 : 400, c.landing);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.monsters[m].level, c.levelAfter);
    if (c.landing == 1) {
      // HP is refilled for the new level, at (level + 10) tenths of the kind's base: 12 tenths at
      // level 2 and 20 tenths at level 10. The level 10 eater is refilled too although its level
      // did not rise.
      EXPECT_EQ(gFloorState.monsters[m].hp, (c.levelAfter + 10) * gCatalogueState.monsterKinds[9].maxHp / 10);
      // The four display values are added up so that one check catches a picture left on after the
      // meal.
      EXPECT_EQ(gRenderState.feedFxOn + gRenderState.attackEffectsOn + gRenderState.monsterAnimFrame + gFloorState.monsters[m].attacking, 0);
    } else {
      EXPECT_LT(gFloorState.monsters[m].hp, gCatalogueState.monsterKinds[9].maxHp);
    }
  }
}

TEST_F(ThrownHits, ABombThrownWithDisc112WornBlasts) {
  const int m = PutMonster(24, 18, 18);
  gItemState.equippedAbilityKind = 112;
  // The bomb needs this mark on the thrown item together with the worn DISC. The thrown object is
  // still an ordinary 600, and its kind must be back in heroActionSprite after the blast.
  gItemState.selItemSpecial = 2;
  KitScriptRand({{5, 998}});  // the destroyed monster's drop roll
  Hit(m, 600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(m, 18, 18));
  EXPECT_EQ(gHeroState.blastX, 18);
  EXPECT_EQ(gHeroState.blastY, 18);
  EXPECT_EQ(gHeroState.heroActionSprite, 600);
  gItemState.equippedAbilityKind = 0;
}

TEST_F(ThrownHits, LevelItemsRaiseFoesAndOnlyTheCompanionsTheyMay) {
  struct Case {
    const char* what;
    int object;
    int kind;
    uint32_t flags;
    int level;
    int levelAfter;
    bool damaged;
    const char* line1;
  };
  const Case cases[] = {
      {"a foe of level 1", 562, 24, 0, 1, 2, false, "レベルが上がった！"},
      {"a foe of level 0 (shown as 1)", 894, 24, 0, 0, 2, false, "レベルが上がった！"},
      {"a companion of level 5 gains its next level", 895, 24, 0x10, 5, 6, false, nullptr},
      {"a companion of level 10", 899, 24, 0x10, 10, 10, true, nullptr},
      {"a neutral character (0x08 alone)", 562, 24, 0x08, 1, 1, true, nullptr},
      {"level down on level 2", 586, 24, 0, 2, 0, false, "レベルが下がった！"},
      {"level down on level 1", 586, 24, 0, 1, 1, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    const int m = PutMonster(c.kind, 20, 20);
    gFloorState.monsters[m].flags = c.flags;
    gFloorState.monsters[m].level = c.level;
    // HP starts at 30, which is neither the base of this kind nor the value for any level reached
    // below, so a refill can be told from an untouched value and a damage of 1 shows as 29.
    gFloorState.monsters[m].hp = 30;
    // An item that cannot change the level falls back to ordinary thrown damage. Only then is
    // there a roll, and its 0 means 1 point.
    KitScriptRand(c.damaged ? std::vector<KitDraw>{{0, 2}} : std::vector<KitDraw>{});
    Hit(m, c.object, 1);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.monsters[m].level, c.levelAfter);
    if (c.damaged) {
      EXPECT_EQ(gFloorState.monsters[m].hp, 29);
    } else if (c.object == 586) {
      // Lowering the level sets HP to the plain base of the kind, without the level formula used
      // when it is raised.
      EXPECT_EQ(gFloorState.monsters[m].hp, gCatalogueState.monsterKinds[24].maxHp);
    } else if (c.flags == 0) {
      // With a base of 21, level 2 gives 12 * 21 / 10 = 25. The multiplication comes before the
      // division, so only the final result is cut to a whole number.
      EXPECT_EQ(gFloorState.monsters[m].hp, (c.levelAfter + 10) * gCatalogueState.monsterKinds[24].maxHp / 10);
    }
    if (c.line1 != nullptr) {
      EXPECT_EQ(Line(0), std::string(gCatalogueState.monsterKinds[24].name) + "は");
      EXPECT_EQ(Line(1), c.line1);
    }
    if (c.flags == 0x10 && !c.damaged) {
      // A companion that gains a level gets a longer report, with the item named first and the
      // level line in row 4. Kind 895 is written out because it is the only object in the table to
      // reach this branch.
      EXPECT_TRUE(Logged(std::string(ItemKindAt(895).name) + "が命中した！"));
      EXPECT_EQ(Line(4), "レベルが上がった！");
      // At level 6 this is 16 * 21 / 10 = 33.
      EXPECT_EQ(gFloorState.monsters[m].hp, (c.levelAfter + 10) * gCatalogueState.monsterKinds[24].maxHp / 10);
    }
    EXPECT_EQ(gFloorState.monsters[m].pose, 0);
  }
  // The foe's HP is held to 999.
  ResetWorld();
  const int boss = PutMonster(143, 20, 20);
  gFloorState.monsters[boss].order = 1;
  Hit(boss, 562, 1);
  EXPECT_EQ(gFloorState.monsters[boss].hp, 999);
}

TEST_F(ThrownHits, StatusRowsChangeTheMonsterAndSayHow) {
  struct Case {
    int object;
    // Sets up the state the item has to undo or run into: 103 first takes away speed before it can
    // slow, 406 ends sleep, 503 ends stun, and the attack changes of 584 and 588 stop at -50 and
    // 50.
    void (*prepare)(MonsterRecord& m);
    bool (*holds)(const MonsterRecord& m);
    const char* line1;  // nullptr: no report
  };
  const Case cases[] = {
      {103, [](MonsterRecord&) {}, [](const MonsterRecord& m) { return m.rooted == 1; }, "動きが鈍くなった！"},
      {103, [](MonsterRecord& m) { m.fastState = 1; },
       [](const MonsterRecord& m) { return m.rooted == 0 && m.fastState == 0; }, "動きが鈍くなった！"},
      {406, [](MonsterRecord& m) { m.sleep = 99; },
       [](const MonsterRecord& m) { return m.confusedTurns == 1 && m.sleep == 0; }, "混乱してしまった！"},
      {503, [](MonsterRecord& m) { m.stunTurns = 4; },
       [](const MonsterRecord& m) { return m.sleep == 6 && m.stunTurns == 0; }, "眠ってしまった！"},
      {489, [](MonsterRecord&) {}, [](const MonsterRecord& m) { return m.stunTurns == 99; }, "その場に固定した！"},
      {584, [](MonsterRecord& m) { m.attackBonus = -48; },
       [](const MonsterRecord& m) { return m.attackBonus == -50; }, "攻撃力が下がった！"},
      {588, [](MonsterRecord& m) { m.attackBonus = 49; },
       [](const MonsterRecord& m) { return m.attackBonus == 50; }, "攻撃力が上がった！"},
      {409, [](MonsterRecord& m) { m.kind = 23; }, [](const MonsterRecord& m) { return m.attached == 0; }, nullptr},
      {576, [](MonsterRecord&) {}, [](const MonsterRecord& m) { return m.fuseTurns == 10; }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    ResetWorld();
    const int m = PutMonster(24, 20, 20);
    // The preparation may change the kind after the monster is placed, as the row for object 409
    // does. Its HP still comes from kind 24, which is why the damage check below can use that kind
    // for all rows.
    c.prepare(gFloorState.monsters[m]);
    gHeroState.heldBy = m;
    // The marker separates two outcomes that would look alike: a row that reports nothing leaves
    // "before" standing, while object 576 replaces it with an empty line.
    SetMessageLine(1, "before");
    KitScriptRand({});
    Hit(m, c.object, 1);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(c.holds(gFloorState.monsters[m]));
    EXPECT_EQ(gFloorState.monsters[m].hp, gCatalogueState.monsterKinds[24].maxHp) << "no damage";
    EXPECT_EQ(gFloorState.monsters[m].pose, 0);
    EXPECT_EQ(Line(1), c.line1 != nullptr ? c.line1 : "before");
    // The sleep, the confusion and the fixing end the hold on the hero.
    EXPECT_EQ(gHeroState.heldBy == 0, c.object == 406 || c.object == 503 || c.object == 489);
    gHeroState.heldBy = 0;
  }
}

TEST_F(ThrownHits, TheBottleShutsAMonsterInOrBreaks) {
  struct Case {
    const char* what;
    int kind;
    uint32_t flags;
    int fill, free;
    bool known;
    const char* line1;  // nullptr: the bottle breaks
  };
  const Case cases[] = {
      {"a place free", 24, 0, 1, 1, true, "ビンの中に閉じ込めた！"},
      {"unidentified", 24, 0, 0, 2, false, "ヤバイものに閉じ込めた！"},
      {"the keeper", 33, 0x48, 0, 2, true, nullptr},
      {"a boss", 171, 0, 0, 2, true, nullptr},
      {"a companion", 24, 0x10, 0, 2, true, nullptr},
      {"no place left", 24, 0, 0, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gItemState.kindKnown[851] = c.known ? 1 : 0;
    const int m = PutMonster(c.kind, 18, 15);
    gFloorState.monsters[m].flags = c.flags;
    gFloorState.monsters[m].level = 3;
    // The block is shared by the rows, so its twenty records are emptied before the row's own
    // contents are written. A catch from an earlier row would otherwise remain.
    for (int r = 1; r <= 20; ++r) gItemState.containers[7][r] = ItemRecord{};
    // What it already holds: kind 2 monsters at level 1.
    for (int r = 1; r <= c.fill; ++r) {
      // The records up to `fill` get kind 2, which no row throws at, so a catch written over an
      // older one would be noticed.
      gItemState.containers[7][r].special = 2;
      gItemState.containers[7][r].wear = 1;
    }
    gItemState.inventory[1] = ItemRecord{};
    gItemState.inventory[1].kind = 851;
    gItemState.inventory[1].containerIndex = 7;
    gItemState.inventory[1].containerFill = c.fill;
    gItemState.inventory[1].containerFree = c.free;
    gItemState.inventoryCount = 1;
    gItemState.selItemSlot = 1;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    KitScriptRand({});  // a container never misses
    // The bottle is thrown from the bag and not passed to Hit, because the test also follows what
    // becomes of it: gone from the bag, then lying on the floor with new counts or broken.
    ThrowSelectedItem();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventoryCount, 0);
    if (c.line1 != nullptr) {
      EXPECT_TRUE(RemovedFromFloor(m, 18, 15));
      EXPECT_TRUE(Logged(std::string(gCatalogueState.monsterKinds[c.kind].name) + "を"));
      EXPECT_TRUE(Logged(c.line1));
      // The catch goes into the record after the last one used, with its kind in `special` and its
      // level in `wear`. With one monster already inside, the new one lands in record 2.
      EXPECT_EQ(gItemState.containers[7][c.fill + 1].special, c.kind);
      EXPECT_EQ(gItemState.containers[7][c.fill + 1].wear, 3);
      // The bottle lands with one place fewer and one more inside.
      const int r = FloorItemAt(17, 15) != 0 ? FloorItemAt(17, 15) : FloorItemAt(18, 15);
      ASSERT_NE(r, 0);
      EXPECT_EQ(gFloorState.floorItems[r].kind, 851);
      // A catch moves one place from free to filled and keeps their sum: 1 filled and 1 free
      // become 2 and 0.
      EXPECT_EQ(gFloorState.floorItems[r].containerFill, c.fill + 1);
      EXPECT_EQ(gFloorState.floorItems[r].containerFree, c.free - 1);
      EXPECT_EQ(gEffectState.thrownHitFxShown + gEffectState.overlaySelector, 0);
    } else {
      EXPECT_EQ(gFloorState.monsters[m].kind, c.kind) << "not caught";
      EXPECT_EQ(gFloorState.floorItemCount, 0) << "the bottle broke";
    }
  }
  gItemState.kindKnown[851] = 0;
}

TEST_F(ThrownHits, TheKnockBackFlightAndWhereItEnds) {
  struct Case {
    const char* what;
    int kind;
    uint32_t flags;
    void (*floor)();
    int landX, landY;
    int loss;
    // Only the row with a second monster uses this. The flying monster and the one it strikes lose
    // 5 HP each, and the flyer ends beside its path at (19, 16) since (20, 15) is taken.
    int otherLoss;  // -1 no other monster
    bool gone;
  };
  const Case cases[] = {
      {"ten free cells", 24, 0, [] {}, 25, 15, 0, -1, false},
      {"ten free cells, kind 61", 61, 0, [] {}, 25, 15, 5, -1, false},
      {"a wall", 24, 0, [] { gFloorState.tileMap[GridIndex(20, 15)] = 0; }, 19, 15, 5, -1, false},
      {"a monster", 24, 0, [] { PutMonster(24, 20, 15); }, 19, 16, 5, 5, false},
      {"the map's edge", 24, 0,
       [] {
         // The room is remade before the hero is moved into it, far enough right for the edge to
         // cut the flight short at x 56.
         MakeRoom(1, 10, 10, 63, 25);
         PutHero(48, 15, 6);
       },
       56, 15, 5, -1, false},
      {"kind 44 on water", 44, 0,
       [] {
         // The water starts at x 17, so the monster stands on dry ground at 16 and meets water
         // only in flight and where it lands, at 25.
         for (int x = 17; x <= 30; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileWater;
       },
       25, 15, 0, -1, true},
      {"a swimmer on water", 24, 0x20000,
       [] {
         // The water is the same as in the row above, but flag 0x20000 lets this monster stay on
         // it: it lands at 25 unharmed and is not removed.
         for (int x = 17; x <= 30; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileWater;
       },
       25, 15, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    // The floor is laid before the start cell is read, because the map edge row moves the hero and
    // the monster has to stand next to the new position.
    c.floor();
    const int startX = gHeroState.heroX + 1;
    const int n = PutMonster(c.kind, startX, 15);
    gFloorState.monsters[n].flags = c.flags;
    gFloorState.monsters[n].hp = 30;
    // The cell is read once all monsters are placed, and 0 means that this row has no second
    // monster.
    const int other = MonsterSlotAt(20, 15);
    if (other != 0) gFloorState.monsters[other].hp = 30;
    KitScriptRand({});
    Hit(n, 405);
    EXPECT_TRUE(DrawsUsedUp());
    if (c.gone) {
      EXPECT_TRUE(RemovedFromFloor(n, c.landX, c.landY));
      // A removed monster has no position or HP worth comparing, so the remaining checks apply
      // only to those still on the floor.
      continue;
    }
    EXPECT_EQ(gFloorState.monsters[n].x, c.landX);
    EXPECT_EQ(gFloorState.monsters[n].y, c.landY);
    EXPECT_EQ(MonsterSlotAt(c.landX, c.landY), n);
    // The start cell must be given up in the grid as well as in the record, or the cell would stay
    // blocked by a monster that is no longer there.
    EXPECT_EQ(MonsterSlotAt(startX, 15), startX == c.landX ? n : 0);
    EXPECT_EQ(gFloorState.monsters[n].hp, 30 - c.loss);
    if (c.otherLoss >= 0) {
      EXPECT_EQ(gFloorState.monsters[other].hp, 30 - c.otherLoss);
      EXPECT_EQ(MonsterSlotAt(20, 15), other);
    }
    EXPECT_EQ(gFloorState.monsters[n].pose + gFloorState.monsters[n].blinkState + gEffectState.knockFlightFxShown + gEffectState.overlaySelector, 0);
  }
}

TEST_F(ThrownHits, TheMirrorSwapsTheHeroAndTheMonster) {
  const int m = PutMonster(24, 18, 15);
  // A room's remembered exit is given a value so that the swap can be seen to clear it to 0.
  gFloorState.rooms[1].lastExit = 3;
  KitScriptRand({});
  Hit(m, 408, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, 18);
  EXPECT_EQ(gHeroState.heroY, 15);
  // The hero's mark and the monster grid are checked next to the coordinates, since each is kept
  // apart: the old cells must be cleared as well as the new ones filled, for both of them.
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(18, 15)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(15, 15)], 0);
  EXPECT_EQ(gFloorState.monsters[m].x, 15);
  EXPECT_EQ(MonsterSlotAt(15, 15), m);
  EXPECT_EQ(MonsterSlotAt(18, 15), 0);
  // The swap puts the hero on a new cell, and this flag must be left set for whatever handles the
  // next trap.
  EXPECT_EQ(gHeroState.skipTrapOnce, 1);
  EXPECT_EQ(gFloorState.rooms[1].lastExit, 0);
  EXPECT_EQ(gFloorState.automap[GridIndex(18, 15)] & 3, 3);
  EXPECT_EQ(gHeroState.heroFacing, 6) << "the facing comes back";
  EXPECT_EQ(gRenderState.mirrorPullStep + gEffectState.overlaySelector, 0);
}

TEST_F(ThrownHits, TheOrderBindsTwiceUnlessTheMonsterIsBlind) {
  const int m = PutMonster(24, 20, 20);
  KitScriptRand({});
  Hit(m, 412, 1);
  EXPECT_EQ(gFloorState.monsters[m].order, 1);
  EXPECT_EQ(Line(1), "「特殊な行動ができなくなる！」");
  // The same item thrown again raises the order from 1 to 2, and the message changes from losing
  // special actions to losing attacks.
  Hit(m, 412, 1);
  EXPECT_EQ(gFloorState.monsters[m].order, 2);
  EXPECT_EQ(Line(1), "「攻撃することはできない！」");
  EXPECT_EQ(gItemState.orderTarget, m);
  // A second monster is used so that its order starts at 0. Blindness must leave it there, and the
  // line about not seeing comes in row 4.
  const int blind = PutMonster(24, 22, 20);
  gFloorState.monsters[blind].blindTurns = 2;
  Hit(blind, 412, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[blind].order, 0);
  EXPECT_EQ(Line(4), "見えてなくて効かなかった…");
  EXPECT_EQ(gEffectState.shotInFlight, 0);
}

TEST_F(ThrownHits, StoryHitsChangeTheMonstersAndKeepTheirPicture) {
  // The DISC pushed into kind 93: it turns into kind 98 and the story notes
  // it; the arrow into kind 144: kind 137, the money it carries cut to its
  // last three digits.
  gHubState.eventFlags[47] = 0;
  const int ghost = PutMonster(93, 20, 20);
  KitScriptRand({});
  Hit(ghost, 304, 1);
  EXPECT_EQ(gFloorState.monsters[ghost].kind, 98);
  EXPECT_EQ(gHubState.eventFlags[47], 1);
  EXPECT_EQ(gHeroState.heroActionSprite, 304);
  const int thief = PutMonster(144, 22, 20);
  // The floor record at 200 plus the monster's slot holds what that monster carries. The cut to
  // three digits turns 12345 into 345.
  gFloorState.floorItems[200 + thief].star = 12345;
  Hit(thief, 718, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[thief].kind, 137);
  EXPECT_EQ(gFloorState.floorItems[200 + thief].star, 345);
  EXPECT_EQ(gHeroState.heroActionSprite, 718);

  // The arrow into kind 122 puts the hero and the room to sleep.
  const int swordsman = PutMonster(122, 24, 20);
  const int sleeper = PutMonster(24, 12, 12);
  // This monster stands outside the hero's room, which shows that the sleep stops at the room and
  // does not spread over the floor.
  const int outside = PutMonster(24, 40, 40);
  Hit(swordsman, 718, 1);
  EXPECT_EQ(gFloorState.monsters[swordsman].kind, 122);
  EXPECT_EQ(gHeroState.heroAsleepTurns, 1);
  EXPECT_EQ(gFloorState.monsters[sleeper].sleep, 6);
  EXPECT_EQ(gFloorState.monsters[outside].sleep, 0);
  EXPECT_EQ(gRenderState.fadeImageMode + gEffectState.arrowFxStep + gEffectState.overlaySelector, 0);
  gHeroState.heroAsleepTurns = 0;
  gHubState.eventFlags[47] = 0;
}

TEST_F(ThrownHits, PlanktonHealsACompanionUpToItsCap) {
  struct Case {
    int hp;
    int awake;
    int hpAfter;
    const char* line4;
  };
  const int max = gCatalogueState.monsterKinds[24].maxHp;  // 21
  // Plankton gives 20 HP, or fills up completely when heroWideAwake is set. From 5 HP the sum of
  // 25 is held to the maximum of 21, and from 0 it stays at 20, one short of full.
  const Case cases[] = {{5, 0, 25 > max ? max : 25, "傷が少し癒えたようだ。"},
                        {0, 0, 20, "傷が少し癒えたようだ。"},
                        {0, 1, max, "傷は完全に回復した。"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << " awake " << c.awake);
    ResetWorld();
    // Set after ResetWorld so that the reset cannot undo it.
    gHeroState.heroWideAwake = c.awake;
    const int m = PutMonster(24, 20, 20);
    gFloorState.monsters[m].flags = 0x10;
    gFloorState.monsters[m].hp = c.hp;
    KitScriptRand({});
    Hit(m, 401);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.monsters[m].hp, c.hpAfter);
    EXPECT_EQ(Line(1), "プランクトンを詰めた。");
    // The line follows the HP reached and not the way it was reached. The first row ends at its
    // maximum through the cap alone, so it expects the line for a full recovery in place of the
    // one listed in its row.
    EXPECT_EQ(Line(4), c.hpAfter == max ? "傷は完全に回復した。" : c.line4);
  }
  gHeroState.heroWideAwake = 0;
}

TEST_F(ThrownHits, NoMonsterThereOnlyABombActs) {
  KitScriptRand({});
  gHeroState.flightX = 20;
  gHeroState.flightY = 20;
  gHeroState.heroActionSprite = 600;
  gItemState.flightLanding = 1;
  ResolveThrownItemHit();
  EXPECT_EQ(gHeroState.targetMonster, 0);
  EXPECT_EQ(Line(0), "");
  // Cleared so that a blast can be told from an old position: the bomb must write the flight's x
  // of 20 here.
  gHeroState.blastX = 0;
  gItemState.equippedAbilityKind = 394;
  gItemState.selItemSpecial = 2;
  // The flight position and the object are still those of the first call. Only the worn DISC and
  // the bomb mark differ, so the blast must come from those two and needs no monster in the cell.
  ResolveThrownItemHit();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.blastX, 20);
  EXPECT_EQ(gHeroState.heroActionSprite, 600);
  gItemState.equippedAbilityKind = 0;
}

}  // namespace
