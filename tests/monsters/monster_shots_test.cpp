// The monsters' shots: the dispatch by kind and request, the flight (through
// the squad, into other monsters, walls, ten cells, erased time), confusing
// shots, the hero's defences, the shield, the melting needle, the pull, the
// word stickers, the falling and bending bullets. Every draw is scripted.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "floors/traps.h"
#include "monsters/ability_world.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_shots.h"
#include "monsters/shop_theft.h"

namespace {

using namespace ability_test;

// Adds to the shared arena the state a shot meets on its way: erased time, the hero's defences and
// ailments, and the item and trap tables. All of it is global, so values set by one test could
// still stand in the next. A test places monsters with Shooter, scripts the draws, runs one
// ability with Use, then reads the globals, the shown lines and the flight's last cell.
class Shots : public AbilityArena {
 public:
  // The base runs first so that the values below stand over whatever it leaves.
  void SetUp() override {
    AbilityArena::SetUp();
    ClearItemPlaces();
    ClearTraps();
    gDiscState.timeErased = 0;
    gDiscState.exemptMonsterSlot = 0;
    gHeroState.bulletStopper = 0;
    gHeroState.shotDamageDown = 0;
    gHeroState.heroDefenceUp = 0;
    gHeroState.heroFrozenTurns = 0;
    gHeroState.heroGuardTurns = 0;
    gHeroState.heroProtected = 0;
    gHeroState.heroConfused = 0;
    gHeroState.heroFixedInPlace = 0;
    gHeroState.magnetLevel = 0;
    // The expected HP figures count down from 200, so a hit of 30 must leave 170.
    gHeroState.heroHp = gHeroState.heroMaxHp = 200;
  }
  // A shooter of `kind` on (x, y) facing `facing`, as gFloorState.currentMonster.
  int Shooter(int kind, int x = 20, int y = 15, int facing = 4) {
    // The defaults put the shooter five cells to the right of the hero on (15, 15), looking left
    // at him. Facings follow the numeric keypad: 4 left, 6 right, 2 down, 8 up, 1 down-left. Each
    // call takes over currentMonster, so where a test makes several shooters the latest one acts.
    const int slot = PutMonster(kind, x, y);
    gFloorState.monsters[slot].facing = static_cast<uint8_t>(facing);
    gFloorState.currentMonster = slot;
    return slot;
  }
  // In each scripted pair the first number is the result and the second the highest result that
  // draw can give, so {16, 32} yields 16 from 0 to 32. The script must follow the order in which
  // the ability asks.
  static void Use(const std::vector<KitDraw>& draws, int request = 1) { UseAbility(draws, request); }
};

// ---- The dispatch --------------------------------------------------------------

TEST(AbilityDispatch, KindAndRequestPickTheBranch) {
  using B = AbilityBranch;
  // One call to PickAbilityBranch and its expected answer. The request is not always a choice of
  // attack: for kinds such as 100 it carries a slot, so 9 still heals. Being recruited can change
  // the answer for the same kind and request, as 123 with 5 shows.
  struct Row {
    int kind, request;
    bool recruited;
    B branch;
  };
  const Row rows[] = {
      {205, 1, false, B::kSleepGas},       {205, 2, false, B::kNothing},  // a request-1 row ignores others
      {205, 7, false, B::kNothing},        {106, 1, false, B::kNothing},
      {107, 5, false, B::kNothing},        {100, 9, false, B::kHeal},        // target slots
      {134, 1, false, B::kHeal},           {193, 4, false, B::kBreed},
      {165, 3, false, B::kPossess},        {123, 1, false, B::kReachingStrike},
      {123, 5, false, B::kNothing},        {123, 5, true, B::kRecruitedStrike},
      {123, 1, true, B::kRecruitedStrike}, {168, 1, false, B::kReachingStrike},
      {168, 2, false, B::kLaughingBind},   {168, 3, false, B::kNothing},
      {124, 1, false, B::kBendingBullet},  {124, 6, false, B::kNothing},
      {124, 6, true, B::kBendingBullet},   {169, 1, false, B::kBarrage},
      {169, 2, false, B::kSharedShot},     {114, 1, false, B::kTimeStop},
      {114, 2, false, B::kSharedShot},     {167, 1, false, B::kCharmOrTimeStop},
      {167, 2, false, B::kSharedShot},     {46, 1, false, B::kSkyBullet},
      {30, 2, false, B::kNothing},         {99, 1, false, B::kSkyBullet},
      {125, 1, false, B::kGas},            {98, 1, false, B::kGas},
      {194, 1, false, B::kShrink},         {63, 1, false, B::kAgeingFog},
      {118, 1, false, B::kShowItself},     {150, 1, false, B::kActOrFriend},
      {7, 1, false, B::kSharedShot},       {7, 2, false, B::kSharedShot},  // no row: the shot for any
      {47, 1, false, B::kSharedShot},      {85, 1, false, B::kMagnetism},
  };
  for (const Row& r : rows)
    EXPECT_EQ(PickAbilityBranch(r.kind, r.request, r.recruited), r.branch) << r.kind << " " << r.request;
}

TEST_F(Shots, AKindOutsideTheCatalogueIsRefused) {
  // The monster is placed as kind 7 and renumbered afterwards, so the bad number meets the ability
  // code and not PutMonster. No HP lost and no frame presented means the refusal comes before
  // anything is shown.
  for (int kind : {250, 999, -3}) {
    const int slot = Shooter(7);
    gFloorState.monsters[slot].kind = static_cast<int16_t>(kind);
    Use({});
    EXPECT_EQ(gHeroState.heroHp, 200);
    EXPECT_EQ(FramesPresented(), 0);
  }
}

// ---- The flight ------------------------------------------------------------------

TEST_F(Shots, GasolineShotCrossesTheRoomAndHits) {
  // Damage here is the attack plus the draw: 14 + 16 = 30, which leaves 170 of 200.
  gCatalogueState.monsterKinds[7].attack = 14;
  Shooter(7);
  Use({{16, 32}});
  EXPECT_EQ(gHeroState.heroHp, 170);
  EXPECT_EQ(Line(0), "ｶﾞｿﾘﾝの弾丸 を喰らった！");
  EXPECT_EQ(Line(1), "30のダメージをうけた。");
  EXPECT_EQ(gRenderState.strikeMarkerMode, 0);
  EXPECT_EQ(gMonsterState.shotInProgress, 0);
}

// The blocks share one floor but each uses its own row, 15 to 18, so monsters left over from an
// earlier block are never in the line of a later shot.
TEST_F(Shots, FlightEndsOnMonstersWallsAndAfterTenCells) {
  // A squad shot flies through its own squad and hits the hero behind it.
  {
    Shooter(40);
    // This monster stands between the shooter on x = 20 and the hero on x = 15. Only one damage
    // draw is scripted, and it has to be spent on the hero.
    const int squad = PutMonster(65, 18, 15);
    const int hp = gFloorState.monsters[squad].hp;
    Use({{16, 32}});
    EXPECT_LT(gHeroState.heroHp, 200);
    EXPECT_EQ(gFloorState.monsters[squad].hp, hp);
  }
  // A tank shell hurts another kind in its way and stops there.
  {
    gHeroState.heroHp = 200;
    Shooter(41, 20, 16);
    const int other = PutMonster(43, 18, 16);
    // With 500 HP the monster outlives the shell, so its loss can be read from its slot.
    gFloorState.monsters[other].hp = 500;
    PutHero(15, 16, 6);
    Use({{16, 32}});
    EXPECT_LT(gFloorState.monsters[other].hp, 500);
    EXPECT_EQ(gHeroState.heroHp, 200);
  }
  // A wall ends the shot: no draw at all.
  {
    PutHero(15, 17, 6);
    Shooter(7, 20, 17);
    gFloorState.tileMap[GridIndex(17, 17)] = kTileWall;
    Use({});
    EXPECT_EQ(gHeroState.heroHp, 200);
  }
  // Ten cells and no farther.
  {
    PutHero(15, 18, 6);
    // The hero is eleven cells away, one too many: 26 - 10 = 16, and he stands on 15.
    Shooter(7, 26, 18);
    Use({});
    EXPECT_EQ(gHeroState.heroHp, 200);
    EXPECT_EQ(gHeroState.flightX, 16);  // its tenth cell, beside the hero
  }
}

TEST_F(Shots, ErasedTimePassesTheHeroAndTheDecoy) {
  Shooter(7);
  const int decoy = PutMonster(50, 17, 15);
  // The decoy is known by its slot in exemptMonsterSlot, not by its kind. It stands on x = 17, in
  // the line before the hero, so the shot has to pass both to reach 20 - 10 = 10.
  gDiscState.exemptMonsterSlot = decoy;
  gDiscState.timeErased = 1;
  const int hp = gFloorState.monsters[decoy].hp;
  Use({});
  EXPECT_EQ(gHeroState.heroHp, 200);
  EXPECT_EQ(gFloorState.monsters[decoy].hp, hp);
  EXPECT_EQ(gHeroState.flightX, 10);  // flew its ten cells
}

// ---- Confusing shots -------------------------------------------------------------

TEST_F(Shots, ConfusingShotsAreNeverStoppedAndDoNoDamage) {
  for (int kind : {80, 45, 158, 120}) {
    gHeroState.bulletStopper = 1;
    // Every defence is switched on but the script is empty, so a confusing shot must neither
    // consult them nor roll for damage.
    gItemState.abilityActive[397] = gItemState.abilityActive[304] = gItemState.abilityActive[134] = 1;
    gHeroState.heroConfused = 0;
    Shooter(kind);
    Use({});
    EXPECT_EQ(gHeroState.heroConfused, 1) << kind;
    EXPECT_EQ(gHeroState.heroHp, 200) << kind;
  }
}

TEST_F(Shots, ConfusingShotConfusesAndWakesAMonsterInItsWay) {
  Shooter(80);
  const int sleeper = PutMonster(2, 18, 15);
  // Sleep and stun are set so that the shot has something to clear: it leaves the monster confused
  // for one turn and awake, with its HP unchanged. The flight ends there, which is why the hero
  // behind stays clear-headed.
  gFloorState.monsters[sleeper].sleep = 5;
  gFloorState.monsters[sleeper].stunTurns = 3;
  const int hp = gFloorState.monsters[sleeper].hp;
  Use({});
  EXPECT_EQ(gFloorState.monsters[sleeper].confusedTurns, 1);
  EXPECT_EQ(gFloorState.monsters[sleeper].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[sleeper].stunTurns, 0);
  EXPECT_EQ(gFloorState.monsters[sleeper].hp, hp);
  EXPECT_EQ(gHeroState.heroConfused, 0);
}

// ---- The hero's defences -----------------------------------------------------------

TEST_F(Shots, DefencesDrawOnlyWhenActiveAndStopTheShot) {
  // The columns are the stopper flag and the active flags of abilities 397, 304 and 134, then the
  // draws the shot should ask for and whether it lands.
  struct Row {
    const char* what;
    int stopper, a397, a304, a134;
    std::vector<KitDraw> draws;
    bool hit;
  };
  // A draw of 0 makes a defence work, and any other scripted result lets the shot go on. The
  // ranges differ: 0 to 1 for 397, 0 to 3 for 304 and 0 to 4 for 134. The stopper needs no draw
  // and comes first, 397 is asked before 304, and an inactive defence draws nothing. The damage
  // draw {16, 32} comes last and only if the shot gets through.
  const std::vector<Row> rows = {
      {"the stopper, before any draw", 1, 1, 1, 1, {}, false},
      {"397 burns it out", 0, 1, 0, 0, {{0, 1}}, false},
      {"397 misses, then the hit", 0, 1, 0, 0, {{1, 1}, {16, 32}}, true},
      {"397 misses, 304 burns it out", 0, 1, 1, 0, {{1, 1}, {0, 3}}, false},
      {"304 alone misses", 0, 0, 1, 0, {{2, 3}, {16, 32}}, true},
      {"134 misses", 0, 0, 0, 1, {{1, 4}, {16, 32}}, true},
      {"nothing active: only the hit's draw", 0, 0, 0, 0, {{16, 32}}, true},
  };
  for (const Row& r : rows) {
    gHeroState.heroHp = 200;
    gHeroState.bulletStopper = static_cast<uint8_t>(r.stopper);
    gItemState.abilityActive[397] = static_cast<uint8_t>(r.a397);
    gItemState.abilityActive[304] = static_cast<uint8_t>(r.a304);
    gItemState.abilityActive[134] = static_cast<uint8_t>(r.a134);
    Shooter(7);
    Use(r.draws);
    EXPECT_EQ(gHeroState.heroHp < 200, r.hit) << r.what;
    // A stopped shot leaves the deflected flag at 1 and a hit leaves it at 0, so the flag must be
    // right for each new shot and not carry over from the last row.
    EXPECT_EQ(gMonsterState.shotDeflected, r.hit ? 0 : 1) << r.what;
  }
}

TEST_F(Shots, EnergyReturnedHurtsTheShooterWithFrozenAndBerserkFactors) {
  gCatalogueState.monsterKinds[7].attack = 14;
  gItemState.abilityActive[134] = 1;
  const int plain = Shooter(7);
  gFloorState.monsters[plain].hp = 900;
  // The 0 makes ability 134 return the shot, then the usual damage is rolled: 14 + 16 = 30, taken
  // from the shooter's 900.
  Use({{0, 4}, {16, 32}});  // its blow would be 30
  EXPECT_EQ(gFloorState.monsters[plain].hp, 870);
  EXPECT_EQ(gHeroState.heroHp, 200);

  const int raging = Shooter(7, 20, 16);
  PutHero(15, 16, 6);
  gFloorState.monsters[raging].hp = 900;
  gFloorState.monsters[raging].berserkTurns = 3;
  gHeroState.heroFrozenTurns = 4;
  Use({{0, 4}, {16, 32}});
  // The hero's frozen turns and the shooter's berserk turns each multiply by 3/2, with the
  // fraction dropped at each step: 30 becomes 45, then 67, which leaves 833.
  EXPECT_EQ(gFloorState.monsters[raging].hp, 900 - 30 * 3 / 2 * 3 / 2);
}

TEST_F(Shots, SenatorShotPassesEveryDefence) {
  gHeroState.bulletStopper = 1;
  gItemState.abilityActive[397] = gItemState.abilityActive[304] = gItemState.abilityActive[134] = 1;
  Shooter(113);
  // Request 2 selects this kind's shot. The one scripted draw is the damage, so none of the active
  // defences may roll.
  Use({{16, 32}}, 2);
  EXPECT_LT(gHeroState.heroHp, 200);
  EXPECT_EQ(Line(0), std::string("上院議員") + " を喰らった！");
}

TEST_F(Shots, ShieldTurnsThirtyIntoOneAndBreaksAtThirtyOne) {
  gCatalogueState.monsterKinds[7].attack = 14;
  gRenderState.damageShield = 1;
  Shooter(7);
  Use({{16, 32}});  // 30
  EXPECT_EQ(gHeroState.heroHp, 199);
  EXPECT_EQ(gRenderState.damageShield, 1);
  Shooter(7, 20, 15);
  // The limit lies between 30 and 31. At 14 + 16 = 30 the shield lets 1 through and holds. At 14 +
  // 17 = 31 it breaks and the full 31 goes through, leaving 168.
  Use({{17, 32}});  // 31
  EXPECT_EQ(gHeroState.heroHp, 199 - 31);
  EXPECT_EQ(gRenderState.damageShield, 0);
}

TEST_F(Shots, UnnamedKindShowsQuestionMarksAndKeepsTheCause) {
  // 40 + 16 = 56 is far more than the 5 HP left, so the blow kills and HP stops at 0. Kind 2 has
  // no death cause of its own here, so the 12 set beforehand must survive, while kind 7 writes
  // 345.
  gCatalogueState.monsterKinds[2].attack = 40;
  gHeroState.heroHp = 5;
  gHeroState.deathCause = 12;
  Shooter(2);
  Use({{16, 32}});
  EXPECT_EQ(Line(0), "？？？？ を喰らった！");
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 12);
  Shooter(7, 20, 15);
  gHeroState.heroHp = 5;
  gCatalogueState.monsterKinds[7].attack = 40;
  Use({{16, 32}});
  EXPECT_EQ(gHeroState.deathCause, 345);
}

// ---- The melting needle ------------------------------------------------------------

class Melt : public Shots {
 public:
  // Carries item 100 and marks it as the worn attack DISC. The kind and the bit of its slot in the
  // mask are both set, so the worn item can be found by slot, not just by kind.
  int WearAttack(int plus, int curse = 0) {
    const int s = Carry(100);
    gItemState.inventory[s].plus = plus;
    gItemState.inventory[s].curse = curse;
    gItemState.equippedAttackKind = 100;
    gItemState.equippedAttackSlotMask |= 1 << s;
    return s;
  }
  int WearDefence(int plus) {
    const int s = Carry(200);
    gItemState.inventory[s].plus = plus;
    gItemState.equippedDefenceKind = 200;
    gItemState.equippedDefenceSlotMask |= 1 << s;
    return s;
  }
};

TEST_F(Melt, PicksTheDiscWithAPlus) {
  const int attack = WearAttack(0);
  const int defence = WearDefence(3);
  gItemState.defenceBonus = 5;
  // The script is empty because only the defence DISC has a plus, so there is nothing to choose
  // between. Its plus and the running defenceBonus must fall together, 3 to 2 and 5 to 4, or the
  // total would no longer match the item.
  KitScriptRand({});
  MeltHeroPower();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[attack].plus, 0);
  EXPECT_EQ(gItemState.inventory[defence].plus, 2);
  EXPECT_EQ(gItemState.defenceBonus, 4);
}

TEST_F(Melt, BothWithAPlusDrawAndTheAuraGoesFirst) {
  // The curse value 2 is the aura. It takes the melting in place of the plus, so a protected DISC
  // loses a plus only on a later hit.
  const int attack = WearAttack(2, 2);
  WearDefence(1);
  KitScriptRand({{0, 1}});  // the attack DISC
  MeltHeroPower();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[attack].curse, 0);
  EXPECT_EQ(gItemState.inventory[attack].plus, 2);  // the aura went, the plus stays
  EXPECT_EQ(Line(4), "守っていたオーラは消えてしまった…");
}

TEST_F(Melt, NothingWornOnlyWaits) {
  KitScriptRand({});
  MeltHeroPower();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(FramesPresented(), 10);
}

// ---- The pull -------------------------------------------------------------------------

TEST_F(Shots, PullBringsTheHeroAndEndsTheTurnForEveryone) {
  const int puller = Shooter(47, 20, 15, 4);
  const int other = PutMonster(2, 25, 20);
  // A planned action for a bystander far from the line shows that the pull cancels the turn of the
  // others too, not just the puller's.
  gFloorState.monsters[other].turnAction = 1;
  Use({});
  // He lands on the cell in front of the puller, x = 20 - 1. The mark on his old cell has to go as
  // well, or the floor would still show him on (15, 15).
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gHeroState.heroY, 15);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(15, 15)], 0);
  EXPECT_EQ(gFloorState.monsters[other].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[puller].specialRequest, 0);
}

TEST_F(Shots, PullOverWaterTurnsAside) {
  const int puller = Shooter(47, 20, 15, 4);
  // The cell in front of the puller is water, so the hero cannot land there and another side must
  // be drawn.
  gFloorState.tileMap[GridIndex(19, 15)] = kTileWater;
  gFloorState.tileMap[GridIndex(21, 15)] = kTileWall;      // 6: wall
  gFloorState.tileMap[GridIndex(20, 16)] = kTileWater;     // 2: water
  PutMonster(2, 20, 14);                        // 8: a monster
  // The draws 1 to 4 stand for the facings 6, 2, 8 and 1 in turn. The first three are blocked, and
  // 1 leads from (20, 15) to (19, 16). The puller ends up facing the side that was taken.
  KitScriptRand({{1, 7}, {2, 7}, {3, 7}, {4, 7}});  // 6, 2, 8 refused; 1 taken
  // the line test passes (the hero is in line at distance 5)
  gFloorState.monsters[puller].specialRequest = 1;
  PullHeroToMonster();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gHeroState.heroY, 16);
  EXPECT_EQ(gFloorState.monsters[puller].facing, 1);
}

TEST_F(Shots, PullOutOfAShopRaisesTheAlarm) {
  // Marks a five by five shop round the hero. Pulled by a monster on x = 18 he stops on 17, its
  // last column; pulled from x = 22 he stops on 21, outside.
  for (int y = 13; y <= 17; ++y)
    for (int x = 13; x <= 17; ++x) gFloorState.roomMarks[GridIndex(x, y)] = kMarkShop;
  // Within the shop: no alarm (the angry keeper's pictures stay unloaded).
  Shooter(67, 18, 15, 4);
  Use({});
  EXPECT_EQ(gHeroState.heroX, 17);
  EXPECT_EQ(gFloorState.monsterImagesA[34], 0);
  // Out of it: the alarm is raised (its first step loads the angry keeper).
  PutHero(15, 16, 6);
  Shooter(67, 22, 16, 4);
  Use({});
  EXPECT_EQ(gHeroState.heroX, 21);
  EXPECT_NE(gFloorState.monsterImagesA[34], 0);
  EXPECT_TRUE(Logged("「【瞬間移動】ってやつさあ～～っ」"));
}

// ---- The word stickers ------------------------------------------------------------

TEST_F(Shots, SizzlingWordCooksTheFirstFoodOnly) {
  struct Row {
    std::vector<int> bag;
    std::vector<int> after;
  };
  // Cooking goes one step at a time: 650 becomes 639, and 639 becomes 635. In the third row 601
  // becomes 605 while the 650 behind it stays raw, and 100 is passed over as no food.
  const std::vector<Row> rows = {
      {{650}, {639}},            // a frog roasts
      {{639}, {635}},            // a roast frog burns
      {{100, 601, 650}, {100, 605, 650}},
      {{100}, {100}},            // nothing to cook
  };
  for (const Row& r : rows) {
    // The bag is emptied for each row, so that Carry fills it from slot 1 and the check on slot i
    // + 1 matches entry i.
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    for (int k : r.bag) Carry(k);
    Shooter(76);
    Use({{0, 2}});  // the sizzling word
    for (size_t i = 0; i < r.after.size(); ++i) EXPECT_EQ(gItemState.inventory[i + 1].kind, r.after[i]);
    if (r.after == r.bag) {
      EXPECT_EQ(Line(3), "しかし何も起こらなかった。");
    }
    EXPECT_EQ(gHeroState.heroHp, 200);
  }
}

// ---- The falling bullets -------------------------------------------------------------

TEST_F(Shots, ProphecyFactorsThenBackToThirty) {
  // The base damage is 30. A prophecy of 0 or 1 doubles it to 60, 2 triples it to 90 and 3 halves
  // it to 15.
  struct Row {
    int r;
    int damage;
  };
  for (const Row& row : std::vector<Row>{{0, 60}, {1, 60}, {2, 90}, {3, 15}}) {
    gHeroState.heroHp = 200;
    const int reader = Shooter(30, 18, 18);
    Use({{0, 1}, {row.r, 3}});  // reads, then the prophecy
    EXPECT_EQ(gHeroState.heroHp, 200);
    Use({{1, 1}, {0, 2}});  // shoots: the fall's path
    EXPECT_EQ(gHeroState.heroHp, 200 - row.damage) << row.r;
    // The prophecy is spent by the shot it changed, so the next bullet is back to a plain 30.
    EXPECT_EQ(gFloorState.monsters[reader].kindParam, 0);
    gHeroState.heroHp = 200;
    Use({{1, 1}, {0, 2}});
    EXPECT_EQ(gHeroState.heroHp, 170);
  }
}

TEST_F(Shots, PendingProphecyIsNotReadAgain) {
  const int reader = Shooter(30, 18, 18);
  gFloorState.monsters[reader].kindParam = 2;
  gFloorState.monsters[reader].level = 3;
  Use({{0, 1}, {1, 2}});  // a read drawn, but a prophecy is pending: it shoots
  // Prophecy 2 triples the 30 to 90, and level 3 adds 4 afterwards. Were the level added first,
  // the result would be 34 * 3 = 102.
  EXPECT_EQ(gHeroState.heroHp, 200 - (90 + 4));
}

TEST_F(Shots, GlassShardsRoundTheHeroIncludingHisCell) {
  Shooter(46, 18, 18);
  std::vector<KitDraw> draws = {{0, 2}};
  // One roll for each cell of the three by three block, the hero's own included. The pairs must be
  // there even though the shards have a fixed kind, or the script would run short.
  for (int i = 0; i < 9; ++i) draws.push_back({0, 25});  // the floor's trap roll, still drawn
  Use(draws);
  EXPECT_EQ(gFloorState.trapCount, 9);
  EXPECT_NE(gFloorState.trapGrid[GridIndex(15, 15)], 0);
  EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[GridIndex(15, 15)]].kind, 29);
  EXPECT_EQ(gHeroState.heroHp, 200);  // no bullet this turn
  // At fifty traps it shoots instead.
  gFloorState.trapCount = 50;
  // The same first draw now leads to a shot, as the trap limit is reached. The second draw is the
  // fall's path, and the bullet does 15.
  Use({{0, 2}, {0, 2}});
  EXPECT_EQ(gHeroState.heroHp, 185);
}

TEST_F(Shots, BendingBulletRecruitedHitsItsTargetOrIsRefused) {
  const int shooter = Shooter(124, 18, 18);
  // This flag bit marks the monster as recruited. For such a shooter the request is the slot of
  // its target, not the number of an attack.
  gFloorState.monsters[shooter].flags |= 0x1000000;
  const int target = PutMonster(2, 12, 12);
  gFloorState.monsters[target].hp = 500;
  // The path is drawn first, then the damage. The 500 HP keep the target alive, so its slot can be
  // used again below.
  Use({{0, 2}, {16, 32}}, target);
  EXPECT_LT(gFloorState.monsters[target].hp, 500);
  EXPECT_EQ(gHeroState.heroHp, 200);
  // Refused: an empty slot, a dead one, one outside the table.
  for (int bad : {target + 5, 0 + kMaxMonsters}) {
    Use({}, bad);
    EXPECT_EQ(gFloorState.monsters[shooter].specialRequest, 0);
  }
  // Kind 0 marks the slot as empty although its other fields still hold the old monster, so the
  // refusal has to look at the kind.
  gFloorState.monsters[target].kind = 0;
  Use({}, target);
  EXPECT_EQ(gHeroState.heroHp, 200);
}

}  // namespace
