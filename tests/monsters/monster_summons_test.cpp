// The summons (made or refused, the acting slot restored), the book reader
// at 39 and 40 monsters with its room-1 fallback, the carried item that turns
// into a monster, the heal cap, the possession, the feeding of partners, the
// trap layer and the breeding. Every draw is scripted and used up.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "effects/effect_rows_last.h"
#include "floors/traps.h"
#include "items/bag.h"
#include "monsters/ability_world.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_lines.h"
#include "monsters/monster_turn.h"

namespace {

using namespace ability_test;

// Two columns right of the hero, who stands on (15, 15). The eight cells around him stay free for
// the BesideHero() draws, and a monster on the column after this one is the actor's right-hand
// neighbour.
constexpr int kActorX = 17;
constexpr int kActorY = 15;

// Arena for the special acts, which take no arguments and find their monster through
// gFloorState.currentMonster. Tests that go through several rows call SetUp() again for each one,
// so whatever a row changes on the floor or in the bag has to be put back there.
class Summons : public AbilityArena {
 public:
  // The base class sets up first, then these clears get the last word. Floor items and traps are
  // counted by later checks, and a worn bit left over from one row would make the same bag slot
  // look worn in the next.
  void SetUp() override {
    AbilityArena::SetUp();
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gItemState.containers, 0, sizeof gItemState.containers);
    ClearTraps();
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedShotSlotMask = gItemState.equippedAbilitySlotMask = 0;
  }
  // The acting monster of `kind` beside the hero, as gFloorState.currentMonster.
  int Actor(int kind) {
    const int slot = PutMonster(kind, kActorX, kActorY);
    gFloorState.currentMonster = slot;
    return slot;
  }
  // The kinds made since `before`, in slot order.
  static std::vector<int> MadeSince(int before) {
    std::vector<int> kinds;
    for (int s = before + 1; s <= gFloorState.monsterCount; ++s) kinds.push_back(gFloorState.monsters[s].kind);
    return kinds;
  }
};

// The first kind of floor `floor`'s list in this dungeon, and its roll.
int FirstKindOfFloor(int floor, std::vector<KitDraw>* roll) {
  // Works out the draw that picks the first entry, since the length of the list depends on the
  // area and floor. A list of five kinds gives the draw {0, 4}. It reads gHeroState.area when
  // called, so it has to run after the area is set.
  int count = 0;
  const int32_t* row = FloorKindRow(gHeroState.area, floor, &count);
  roll->push_back({0, count - 1});
  return row[0];
}

// ---- The summoners ------------------------------------------------------------

struct SummonRow {
  const char* what;
  int kind;
  std::function<std::vector<KitDraw>()> draws;  // built after the set-up
  std::function<void()> setup;
  std::vector<int> made;  // kinds made, in order
  std::string line;       // a line the branch logged ("" none checked)
  std::string absent;     // a line it must not show ("" none)
};

void FullTable() { gFloorState.monsterCount = 151; }
void Nothing() {}

std::vector<KitDraw> Join(std::vector<std::vector<KitDraw>> parts) {
  std::vector<KitDraw> d;
  for (const auto& p : parts) Add(d, p);
  return d;
}

std::vector<KitDraw> Snails() {
  std::vector<KitDraw> d;
  for (int i = 0; i < 4; ++i) Add(d, AtRandomCell(20 + i, 20));
  return d;
}

// The opening draw is the summoner's own. Each member then takes a cell and a kind draw: 2 gives
// kind 41 and 3 gives kind 42, so the seven members alternate and both begin and end with 41.
std::vector<KitDraw> Squad() {
  std::vector<KitDraw> d = {{1, 1}};
  for (int i = 0; i < 7; ++i) Add(d, AtRandomCell(20 + i, 21, {{2 + i % 2, 4}}));
  return d;
}

// A scripted draw is a pair: the value handed out and the top of the range asked for, so {1, 2} is
// 1 from a range of 0 to 2. Refusal rows script just the draws made before the refusal, which pins
// where the code gives up: 137 with a full table draws nothing, while 145 still draws once.
TEST_F(Summons, SummonersMakeOrRefuseAndKeepTheActingSlot) {
  // Filled in by the draws of the floor 2 row when they are built, and read when -1 is replaced
  // below. The lambda holds a reference, so the variable has to outlive the rows.
  int earlierKind = 0;
  const std::vector<SummonRow> rows = {
      {"145 calls its second act", 145, [] { return Join({{{1, 2}}, BesideHero()}); }, Nothing, {76},
       monsterlines::kActCries[1], ""},
      {"145 with a full table", 145, [] { return std::vector<KitDraw>{{0, 2}}; }, FullTable, {},
       "しかしスタンドを出せなかった…", ""},
      {"150 as 145", 150, [] { return Join({{{2, 9}, {0, 2}}, BesideHero()}); }, Nothing, {77},
       monsterlines::kActCries[0], ""},
      {"150 calls a friend", 150, [] { return Join({{{5, 9}, {3, 4}}, BesideHero()}); }, Nothing, {67},
       monsterlines::kHelpCall1, ""},
      {"150's friend stays away", 150, [] { return std::vector<KitDraw>{{5, 9}, {0, 4}}; }, FullTable, {},
       "しかし仲間は来なかった…", ""},
      {"137 beside its own cell", 137, [] { return Join({{{3, 7}}, SpawnTail()}); }, Nothing, {21},
       "よくぞ言ったものだ", ""},
      {"137 with a full table stays silent", 137, [] { return std::vector<KitDraw>{}; }, FullTable, {}, "",
       "よくぞ言ったものだ"},
      {"84 calls its partner", 84, [] { return Join({{{0, 2}, {0, 1}}, BesideHero()}); }, Nothing, {43},
       "ヤツが死ぬところを撮影して来いッ！", ""},
      {"84 shows its power", 84, [] { return Join({{{0, 2}, {1, 1}}, BesideHero()}); }, Nothing, {29},
       "低いところに降りられないぞ…", ""},
      {"84's partner stays away", 84, [] { return std::vector<KitDraw>{{0, 2}, {0, 1}}; }, FullTable, {},
       monsterlines::kPartnerAbsent, ""},
      {"84's power fails", 84, [] { return std::vector<KitDraw>{{0, 2}, {1, 1}}; }, FullTable, {},
       "しかしｽﾀﾝﾄﾞを出せなかった…", ""},
      {"154 brings back a monster of floor 2", 154,
       [&earlierKind] {
         // The floor brought back is the draw plus one: 1 means floor 2 here, and 0 means floor 1
         // in the full-table row. The kind is rolled next from that floor's list, and the cell
         // comes last.
         std::vector<KitDraw> d = {{1, 2}};
         earlierKind = FirstKindOfFloor(2, &d);
         Add(d, BesideHero());
         return d;
       },
       Nothing, {-1}, "我とともに来たれ…", ""},
      {"154 in the hub brings kind 37", 154, [] { return BesideHero(); }, [] { gHeroState.area = 0; }, {37}, "", ""},
      {"154 with a full table", 154,
       [] {
         std::vector<KitDraw> d = {{0, 2}};
         FirstKindOfFloor(1, &d);
         return d;
       },
       FullTable, {}, "しかし何も起こらなかった…", ""},
      {"159 calls four snails in its room", 159, Snails, Nothing, {170, 170, 170, 170},
       monsterlines::kSnailsCalled, ""},
      {"159 with 100 slots in use does nothing", 159, [] { return std::vector<KitDraw>{}; },
       [] { gFloorState.monsterCount = 100; }, {}, "", monsterlines::kSnailsCalled},
      {"65 calls seven of its squad", 65, Squad, Nothing, {41, 42, 41, 42, 41, 42, 41}, monsterlines::kSquadCalled,
       ""},
      {"65 speaks with a full table", 65, [] { return std::vector<KitDraw>{{0, 1}}; }, FullTable, {},
       monsterlines::kSquadCalled, ""},
  };
  for (const SummonRow& r : rows) {
    SCOPED_TRACE(r.what);
    // Each row gets a fresh arena. The order below matters: the actor first, then the row's
    // set-up, then the baseline count, and the draws last because building them reads the area and
    // the floor lists.
    SetUp();
    const int actor = Actor(r.kind);
    r.setup();
    const int before = gFloorState.monsterCount;
    KitScriptRand(r.draws());
    switch (r.kind) {
      case 145: SummonActOfPower(); break;
      case 150: SummonActOrFriend(); break;
      case 137: SummonAirShooter(); break;
      case 84: CallPartnerOrFeed(); break;
      case 154: ReviveEarlierMonster(); break;
      case 159: CallSnails(); break;
      case 65: CallSquad(); break;
      default: FAIL();
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.currentMonster, actor);
    std::vector<int> made = r.made;
    for (int& k : made)
      if (k == -1) k = earlierKind;
    EXPECT_EQ(MadeSince(before), made);
    if (r.kind == 154 && !made.empty()) {
      EXPECT_EQ(gFloorState.monsters[gFloorState.monsterCount].invisible, 1);
    }
    if (!r.line.empty()) {
      EXPECT_TRUE(Logged(r.line)) << r.line;
    }
    if (!r.absent.empty()) {
      EXPECT_FALSE(Logged(r.absent)) << r.absent;
    }
    // The spawn request fields must be 0 again afterwards, on the refusing rows too, because a
    // value left in them would still be there when the next monster is made.
    EXPECT_EQ(gFloorState.spawnReqAbilityA + gFloorState.spawnReqAbilityB + gFloorState.spawnReqAbilityC + gFloorState.spawnReqAbilityD + gFloorState.spawnReqLurker, 0);
    EXPECT_EQ(gFloorState.spawnReqAbilityKind + gFloorState.spawnReqInvisibleKind + gFloorState.spawnTargetRoom, 0);
    EXPECT_EQ(gHeroState.floor, 3);
  }
}

// ---- The book reader ----------------------------------------------------------

TEST_F(Summons, PickByGroupIsUniformOverItsListAndRefusesOtherGroups) {
  // Rolling the top index of each list must give its last kind, which checks length and contents
  // together. Group 0 has seven kinds, so index 6 gives 66. Group 6 holds a single kind and still
  // makes a draw, {0, 0}.
  const int last[7] = {66, 111, 133, 187, 125, 154, 166};
  const int sizes[7] = {7, 11, 20, 19, 16, 15, 1};
  for (int g = 0; g <= 6; ++g) {
    KitScriptRand({{sizes[g] - 1, sizes[g] - 1}});
    PickSummonKindByGroup(g);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gMonsterState.summonKind, last[g]) << g;
  }
  gMonsterState.summonKind = 55;
  for (int g : {-1, 7, 100}) {
    KitScriptRand({});
    PickSummonKindByGroup(g);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gMonsterState.summonKind, 55) << g;
  }
}

class BookReader : public Summons {
 public:
  // `hostiles` counted monsters besides the reader, plus a companion and a
  // goat that are not counted.
  void Crowd(int hostiles) {
    for (int i = 0; i < hostiles; ++i) PutMonster(2, 10 + i % 20, 22 + i / 20);
    const int friendSlot = PutMonster(2, 29, 12);
    gFloorState.monsters[friendSlot].flags |= 0x10;
    PutMonster(166, 29, 13);
  }
};

// 39 counted monsters is the last number at which the reader still summons, and 40 the first at
// which it does not. The companion and the goat in the crowd would push 39 over the limit if they
// were counted.
TEST_F(BookReader, ThirtyNineStillSummonFortyOnlyBoast) {
  const int reader = Actor(143);
  Crowd(39);
  int before = gFloorState.monsterCount;
  // The first draw is the group, here 2 with its twenty kinds. Then each of the three monsters
  // takes a kind index from 0 to 19 and a cell beside the hero: indexes 0, 1 and 2 give kinds 2, 3
  // and 6.
  KitScriptRand(Join({{{2, 7}, {0, 19}}, BesideHero(3), {{1, 19}}, BesideHero(0), {{2, 19}}, BesideHero(1)}));
  ReadBookAndSummon();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(MadeSince(before), (std::vector<int>{2, 3, 6}));
  EXPECT_EQ(gFloorState.currentMonster, reader);
  EXPECT_EQ(gMonsterState.summonKind, 0);
  EXPECT_EQ(Line(3), "マンガのキャラクターが現れた！");
  EXPECT_TRUE(Logged(monsterlines::kVolumeLines[2]));

  // Three more: 42 counted now.
  SetUp();
  Actor(143);
  Crowd(40);
  before = gFloorState.monsterCount;
  KitScriptRand({{2, 7}});
  ReadBookAndSummon();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, before);
  EXPECT_TRUE(Logged(monsterlines::kEraBoast));
  EXPECT_EQ(FramesPresented(), 17);
}

TEST_F(BookReader, NoRoomBesideTheHeroTriesRoomOne) {
  Actor(143);
  BoxInHero();
  int before = gFloorState.monsterCount;
  // Group 6 has one kind, so its index draw is {0, 0}. The hundred tries beside the hero fail, the
  // reader turns to room 1 and rolls the kind afresh for each of two monsters, which land on (25,
  // 20) and (26, 20).
  KitScriptRand(Join({{{6, 7}, {0, 0}}, Misses(100), {{0, 0}}, AtRandomCell(25, 20), {{0, 0}}, AtRandomCell(26, 20)}));
  ReadBookAndSummon();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(MadeSince(before), (std::vector<int>{166, 166}));
  EXPECT_EQ(Line(3), "部屋内にヤギが増えた！");
  EXPECT_EQ(gMonsterState.summonKind, 0);

  // Room 1 unusable too: nothing happens, in words.
  SetUp();
  Actor(143);
  BoxInHero();
  gFloorState.roomCellKind[1] = 0;
  std::vector<KitDraw> draws = Join({{{0, 7}, {0, 6}}, Misses(100)});
  // Two monsters are tried for. Each rolls a kind from group 0 and then fails 500 cells, with a
  // column and a row draw per cell, so the fallback alone uses 2 * (1 + 1000) = 2002 draws before
  // giving up.
  for (int t = 0; t < 2; ++t) {
    draws.push_back({0, 6});
    for (int i = 0; i < 500; ++i) Add(draws, {{20, 55}, {20, 36}});
  }
  before = gFloorState.monsterCount;
  KitScriptRand(draws);
  ReadBookAndSummon();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, before);
  EXPECT_EQ(Line(3), "しかし何も起こらなかった…");
  EXPECT_EQ(gMonsterState.summonKind, 0);
}

// ---- The carried item that turns into a monster ------------------------------

TEST_F(Summons, ItemChangeSparesWornAndUnpaidItems) {
  const int changer = Actor(174);
  const int disc = Carry(100);
  gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(disc));
  Carry(600, 1);
  Carry(602);
  gItemState.kindKnown[602] = 1;
  const int before = gFloorState.monsterCount;
  // The draw plus one is the bag slot. Slot 1 is worn and slot 2 unpaid, so each is passed over
  // for a new draw, and slot 3 becomes the monster. Only then is the cell beside the hero drawn.
  KitScriptRand(Join({{{0, 2}, {1, 2}, {2, 2}}, BesideHero()}));
  TurnCarriedItemIntoMonster();
  EXPECT_TRUE(DrawsUsedUp());
  ASSERT_EQ(gItemState.inventoryCount, 2);
  EXPECT_EQ(gItemState.inventory[1].kind, 100);
  EXPECT_EQ(gItemState.inventory[2].kind, 600);
  EXPECT_EQ(MadeSince(before), (std::vector<int>{16}));
  EXPECT_EQ(gFloorState.monsters[changer].kindParam, 1);
  EXPECT_EQ(gFloorState.currentMonster, changer);
  EXPECT_EQ(Line(3), "なんと特製ピザは");
  EXPECT_EQ(Line(4), std::string(gCatalogueState.monsterKinds[16].name) + "だった！");
  EXPECT_EQ(gEffectState.hitFxFront, 0);
}

TEST_F(Summons, ItemChangeRefusesAnEmptyBagAndTwentyMisses) {
  for (int worn : {0, 1}) {
    SCOPED_TRACE(worn == 0 ? "an empty bag draws nothing" : "only worn items: twenty misses");
    SetUp();
    const int changer = Actor(174);
    std::vector<KitDraw> draws;
    if (worn == 1) {
      gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(Carry(100)));
      // With one item in the bag the range is 0 to 0, so every try hits the worn slot. The changer
      // gives up after twenty, and the empty bag of the other pass must give up without a draw.
      draws = std::vector<KitDraw>(20, KitDraw{0, 0});
    }
    const int before = gFloorState.monsterCount;
    KitScriptRand(draws);
    TurnCarriedItemIntoMonster();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventoryCount, worn);
    EXPECT_EQ(gFloorState.monsterCount, before);
    EXPECT_EQ(gFloorState.monsters[changer].kindParam, 0);
    EXPECT_EQ(Line(0), "おまえは私の好みのﾀｲﾌﾟだから");
    EXPECT_EQ(FramesPresented(), 20);
  }
}

TEST_F(Summons, ItemChangeSpillsAContainerFirst) {
  Actor(174);
  const int box = Carry(801);
  gItemState.inventory[box].containerIndex = 3;
  gItemState.containerInUse[3] = 1;
  gItemState.containers[3][1].kind = 600;
  gItemState.containers[3][2].kind = 601;
  gItemState.inventory[box].containerFill = 2;
  const int before = gFloorState.monsterCount;
  KitScriptRand(Join({{{0, 0}}, BesideHero()}), KitAfterScript::kFault);
  TurnCarriedItemIntoMonster();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(MadeSince(before), (std::vector<int>{16}));
  int spilled = 0;
  for (int i = 1; i < 200; ++i) spilled += gFloorState.floorItems[i].kind == 600 || gFloorState.floorItems[i].kind == 601;
  EXPECT_EQ(spilled, 2);
}

// No monster can come (no free cell beside the hero, or a full table): the
// item stays in the bag as it was, a container with its contents, and the
// changer refuses as after twenty misses.
TEST_F(Summons, ItemChangeWithNoRoomForTheMonsterKeepsTheItem) {
  struct Row {
    const char* what;
    int kind;
    bool boxedIn;  // else the table is full
  } rows[] = {
      {"no free cell beside the hero", 601, true},
      {"a container, no free cell", 801, true},
      {"a full monster table", 601, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    const int changer = Actor(174);
    const int slot = Carry(r.kind);
    if (r.kind == 801) {
      gItemState.inventory[slot].containerIndex = 3;
      gItemState.containerInUse[3] = 1;
      gItemState.containers[3][1].kind = 600;
      gItemState.inventory[slot].containerFill = 1;
    }
    // The item is picked before the room for the monster is looked at, so this draw is used in
    // each row. Boxed in, the hundred failing tries follow it. With a full table no cell is drawn
    // at all.
    std::vector<KitDraw> draws = {{0, 0}};
    if (r.boxedIn) {
      BoxInHero();
      Add(draws, Misses(100));
    } else {
      FullTable();
    }
    const int before = gFloorState.monsterCount;
    KitScriptRand(draws);
    TurnCarriedItemIntoMonster();
    EXPECT_TRUE(DrawsUsedUp());
    ASSERT_EQ(gItemState.inventoryCount, 1);
    EXPECT_EQ(gItemState.inventory[1].kind, r.kind);
    EXPECT_EQ(gItemState.inventory[1].containerIndex, r.kind == 801 ? 3 : 0);
    EXPECT_EQ(gItemState.containers[3][1].kind, r.kind == 801 ? 600 : 0);
    // A container spilled before the monster was certain to come would leave its contents here.
    // The monster's place therefore has to be settled before the bag is touched.
    for (int i = 1; i < 200; ++i) EXPECT_EQ(gFloorState.floorItems[i].kind, 0) << i;
    EXPECT_EQ(gFloorState.monsterCount, before);
    EXPECT_EQ(gFloorState.monsters[changer].kindParam, 0);
    EXPECT_EQ(gFloorState.currentMonster, changer);
    EXPECT_EQ(Line(0), "おまえは私の好みのﾀｲﾌﾟだから");
    EXPECT_EQ(gEffectState.hitFxFront, 0);
  }
}

// ---- Heals --------------------------------------------------------------------

struct HealRow {
  const char* what;
  int healer;
  std::function<int(Summons&, int healerSlot)> target;  // returns the target slot
  // -2 stands for the healer itself: its HP plus 50, capped at GetMonsterMaxHp() and worked out
  // from its HP just before the heal.
  int hpAfter;   // -1: the target's HP unchanged
  bool heals;
};

TEST_F(Summons, HealsAreCappedAtTheMaximum) {
  const int m2 = gCatalogueState.monsterKinds[2].maxHp;
  auto wounded = [](int level, int hp) {
    return [level, hp](Summons&, int) {
      const int t = PutMonster(2, kActorX + 1, kActorY);
      gFloorState.monsters[t].level = level;
      gFloorState.monsters[t].hp = hp;
      return t;
    };
  };
  // A heal gives 50 HP but stops at the maximum, so m2 - 3 gains just 3. Level 3 raises the
  // maximum by three tenths, 20 becoming 26. That row starts at m2 and reaches its cap in one
  // heal, which holds as long as three tenths of m2 is no more than 50.
  const std::vector<HealRow> rows = {
      {"a neighbour a little wounded is filled to its maximum", 100, wounded(1, m2 - 3), m2, true},
      {"a badly wounded neighbour gains 50", 134, wounded(1, 1), std::min(51, m2), true},
      {"the maximum grows with the level", 100, wounded(3, m2), m2 * 13 / 10, true},
      {"the soother heals too", 35, wounded(1, 1), std::min(51, m2), true},
      {"a neighbour at full health: it only worries", 134, wounded(1, m2), -1, false},
      {"two cells away: it only worries", 100,
       [](Summons&, int) {
         const int t = PutMonster(2, kActorX + 2, kActorY);
         gFloorState.monsters[t].hp = 1;
         return t;
       },
       -1, false},
      {"kind 100 heals itself while its count is below 10", 100,
       [](Summons&, int self) {
         // The count here is 9, the last one below the limit of 10. The next two rows set it to
         // 10, where missing 40 HP still gets the heal and missing 39 does not.
         gFloorState.monsters[self].hp = 5;
         gFloorState.monsters[self].kindParam = 9;
         return self;
       },
       -2, true},
      {"and at 40 missing HP", 100,
       [](Summons&, int self) {
         gFloorState.monsters[self].kindParam = 10;
         gFloorState.monsters[self].hp = gCatalogueState.monsterKinds[100].maxHp - 40;
         return self;
       },
       -2, true},
      {"but not at 39 missing with its count used up", 100,
       [](Summons&, int self) {
         gFloorState.monsters[self].kindParam = 10;
         gFloorState.monsters[self].hp = gCatalogueState.monsterKinds[100].maxHp - 39;
         return self;
       },
       -1, false},
      {"a dead target", 100,
       [](Summons&, int) {
         const int t = PutMonster(2, kActorX + 1, kActorY);
         gFloorState.monsters[t].hp = 0;
         return t;
       },
       -1, false},
      {"an empty slot", 100, [](Summons&, int) { return 250; }, -1, false},
      {"a slot outside the table", 35, [](Summons&, int) { return 5000; }, -1, false},
  };
  for (const HealRow& r : rows) {
    SCOPED_TRACE(r.what);
    SetUp();
    const int healer = Actor(r.healer);
    const int target = r.target(*this, healer);
    const MonsterRecord* t = MonsterInSlot(target);
    const int hpBefore = t != nullptr ? t->hp : 0;
    gFloorState.monsters[healer].specialRequest = target;
    KitScriptRand({});
    HealCompanion();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.monsters[healer].specialRequest, 0);
    EXPECT_EQ(gFloorState.currentMonster, healer);
    if (r.heals) {
      const int expected = r.hpAfter == -2 ? std::min(hpBefore + 50, GetMonsterMaxHp(target)) : r.hpAfter;
      EXPECT_EQ(gFloorState.monsters[target].hp, expected);
      EXPECT_EQ(Line(4), "傷がふさがった。");
    } else {
      if (t != nullptr) {
        EXPECT_EQ(t->hp, hpBefore);
      }
      const char* worry = r.healer == 35 ? monsterlines::kSoothingWorry : monsterlines::kStitcherWorry;
      EXPECT_EQ(Line(1), worry);
    }
    // Facings follow a number pad, with 6 to the right, where wounded() puts the patient. A
    // self-heal has no direction to turn to and is left out.
    if (r.heals && target != healer) {
      EXPECT_EQ(gFloorState.monsters[healer].facing, 6) << "it turns to its patient";
    }
  }
}

// ---- Possession -----------------------------------------------------------------

TEST_F(Summons, PossessionRaisesTheHostsLevel) {
  struct Row {
    int possessor;
    int level;
    int levelAfter;
  };
  // Kind 165 adds one level and kind 164 two. Level 0 counts as level 1 first, so {164, 0} and
  // {164, 1} both end at 3.
  for (const Row& r : std::vector<Row>{{165, 0, 2}, {164, 0, 3}, {165, 1, 2}, {164, 1, 3}, {165, 3, 4}}) {
    SCOPED_TRACE(std::to_string(r.possessor) + " on level " + std::to_string(r.level));
    SetUp();
    const int p = Actor(r.possessor);
    const int host = PutMonster(2, kActorX, kActorY + 1);
    gFloorState.monsters[host].level = r.level;
    gFloorState.monsters[host].sleep = 99;
    gFloorState.monsters[p].specialRequest = host;
    KitScriptRand({});
    PossessMonster();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(RemovedFromFloor(p, kActorX, kActorY));
    EXPECT_EQ(gFloorState.monsters[host].level, r.levelAfter);
    // The host is also filled to its new maximum: level 2 with a base of 20 gives 12 * 20 / 10 =
    // 24. Multiplying first matters, because 12 / 10 alone would round down to 1.
    EXPECT_EQ(gFloorState.monsters[host].hp, (r.levelAfter + 10) * gCatalogueState.monsterKinds[2].maxHp / 10);
    EXPECT_EQ(gFloorState.monsters[host].sleep, 0);
    EXPECT_EQ(Line(4), "レベル " + std::to_string(r.levelAfter) + " になった！");
  }
}

TEST_F(Summons, PossessionWithoutAHostTremblesOnlyNearTheHero) {
  const int p = Actor(165);
  gFloorState.monsters[p].specialRequest = 240;
  PossessMonster();
  EXPECT_EQ(Line(1), "恨みに震えている。");
  EXPECT_EQ(FramesPresented(), 20);
  EXPECT_EQ(gFloorState.monsters[p].kind, 165);

  SetUp();
  const int far = PutMonster(164, 19, 15);
  gFloorState.currentMonster = far;
  gFloorState.monsters[far].specialRequest = 240;
  PossessMonster();
  EXPECT_EQ(FramesPresented(), 0);
  EXPECT_EQ(gFrameState.messageLog[1][0], '\0');
}

// ---- Feeding ------------------------------------------------------------------------

TEST_F(Summons, FeedingRaisesAwakePartnersNearTheHeroUpTo50) {
  const int feeder = Actor(84);
  const int a = PutMonster(43, 12, 12);
  // Five columns and five rows from the hero and still fed, while `outside`, six columns away, is
  // not. The bonus of 49 gains just 1 of the 2, since 50 is the cap.
  const int b = PutMonster(43, 20, 20);
  gFloorState.monsters[b].attackBonus = 49;
  const int c = PutMonster(43, 13, 12);
  const int asleep = PutMonster(43, 14, 12);
  gFloorState.monsters[asleep].sleep = 99;
  const int stunned = PutMonster(43, 15, 12);
  gFloorState.monsters[stunned].stunTurns = 2;
  const int blinking = PutMonster(43, 16, 12);
  gFloorState.monsters[blinking].blinkState = 1;
  const int outside = PutMonster(43, 21, 15);
  KitScriptRand({{1, 2}});
  CallPartnerOrFeed();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[a].attackBonus, 2);
  EXPECT_EQ(gFloorState.monsters[b].attackBonus, 50);
  EXPECT_EQ(gFloorState.monsters[c].attackBonus, 2);
  for (int s : {asleep, stunned, blinking, outside}) EXPECT_EQ(gFloorState.monsters[s].attackBonus, 0) << s;
  EXPECT_EQ(gEffectState.pullCount, 3);
  EXPECT_EQ(gEffectState.pullFxCol, kActorX);
  EXPECT_EQ(gEffectState.pullCells[1].col, 12);
  EXPECT_EQ(gFloorState.monsters[a].attacking, 0);
  EXPECT_EQ(Line(3), monsterlines::kPartnersStronger);
  EXPECT_EQ(gFloorState.currentMonster, feeder);

  // No partner: nothing at all.
  SetUp();
  Actor(84);
  KitScriptRand({{2, 2}});
  CallPartnerOrFeed();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(FramesPresented(), 0);
}

TEST_F(Summons, FeedingListsAtMost29ButFeedsEveryOne) {
  Actor(84);
  std::vector<int> partners;
  // Thirty partners in three rows of ten, columns 10 to 19 and rows 18 to 20, all near enough to
  // be fed. The thirtieth finds no place in the effect's list, so the bonus must not hang on being
  // listed.
  for (int i = 0; i < 30; ++i) partners.push_back(PutMonster(43, 10 + i % 10, 18 + i / 10));
  KitScriptRand({{1, 2}});
  CallPartnerOrFeed();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gEffectState.pullCount, 29);
  for (int s : partners) EXPECT_EQ(gFloorState.monsters[s].attackBonus, 2) << s;
}

// ---- The trap layer -------------------------------------------------------------------

TEST_F(Summons, TrapLayerNeverOnItemTrapStairsOrHero) {
  Actor(72);
  MakeRoom(2, 40, 10, 45, 15);
  gFloorState.floorItems[1].kind = 600;
  gFloorState.floorItemGrid[GridIndex(20, 12)] = 1;
  gFloorState.trapCount = 1;
  gFloorState.traps[1].kind = 1;
  gFloorState.trapGrid[GridIndex(21, 12)] = 1;
  gFloorState.stairsGrid[GridIndex(22, 12)] = 1;
  // Another room, an item, a trap, the stairs and the hero are passed over.
  // Each trap: the cell chosen, the placer's own search (drawn as always,
  // the given cell then taken) and the kind roll.
  std::vector<KitDraw> draws = {{41, 55}, {12, 36}, {20, 55}, {12, 36}, {21, 55}, {12, 36}, {22, 55}, {12, 36},
                                {15, 55}, {15, 36}, {23, 55}, {12, 36}, {23, 55}, {12, 36}, {0, 25}};
  // The last three traps succeed at the first try, on columns 24 to 26, at five draws each: two
  // for the cell, two for the placer's search and one for the kind.
  for (int i = 0; i < 3; ++i) Add(draws, {{24 + i, 55}, {12, 36}, {24 + i, 55}, {12, 36}, {0, 25}});
  KitScriptRand(draws);
  LayTrapsAroundHero();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.trapCount, 5);
  for (int x = 23; x <= 26; ++x) EXPECT_NE(gFloorState.trapGrid[GridIndex(x, 12)], 0) << x;
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(20, 12)], 0);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], 0);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(41, 12)], 0);
  EXPECT_EQ(Line(1), "周囲の危険が増えた気がする…");

  // A room without a free cell: 500 draws each, no trap.
  SetUp();
  Actor(72);
  std::vector<KitDraw> walls;
  // Column 0, row 0 is no cell for a trap here. Four traps with 500 tries each make 2000 pairs of
  // draws, so giving up on one trap does not end the attempts for the others.
  for (int i = 0; i < 4 * 500; ++i) Add(walls, {{0, 55}, {0, 36}});
  KitScriptRand(walls);
  LayTrapsAroundHero();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.trapCount, 0);
}

// ---- Breeding -------------------------------------------------------------------------

TEST_F(Summons, BreedingTurnsAFemaleNeighbourIntoTheChild) {
  const int breeder = Actor(193);
  gCatalogueState.monsterKinds[2].flags |= 0x8000;
  const int mate = PutMonster(2, kActorX + 1, kActorY);
  gFloorState.monsters[mate].facing = 8;
  gFloorState.monsters[breeder].specialRequest = mate;
  KitScriptRand({});
  BreedWithFemale();
  EXPECT_TRUE(DrawsUsedUp());
  // The mate's own slot is rewritten as the child: kind and flags come from kind 62, while the
  // facing 8 it had is kept.
  EXPECT_EQ(gFloorState.monsters[mate].kind, 62);
  EXPECT_EQ(gFloorState.monsters[mate].flags, gCatalogueState.monsterKinds[62].flags);
  EXPECT_EQ(gFloorState.monsters[mate].facing, 8);
  EXPECT_EQ(gFloorState.monsters[breeder].kindParam, 1);
  EXPECT_EQ(gFloorState.monsters[breeder].facing, 6);
  EXPECT_EQ(Line(3), std::string(gCatalogueState.monsterKinds[62].name) + monsterlines::kChildBorn);

  // A male neighbour, or a female two cells away: only the question.
  for (int dx : {1, 2}) {
    SetUp();
    const int b = Actor(193);
    // Only the distant neighbour gets the flag. The near one counts on SetUp() to bring the row
    // back without the flag set earlier in this test, or it would be bred with.
    if (dx == 2) gCatalogueState.monsterKinds[2].flags |= 0x8000;
    const int other = PutMonster(2, kActorX + dx, kActorY);
    gFloorState.monsters[b].specialRequest = other;
    BreedWithFemale();
    EXPECT_EQ(gFloorState.monsters[other].kind, 2);
    EXPECT_EQ(Line(0), monsterlines::kHealthQuestion1);
    EXPECT_EQ(gFloorState.monsters[b].kindParam, 0);
  }
  // An empty or outside slot: the question too.
  for (int slot : {250, kMaxMonsters + 3}) {
    SetUp();
    const int b = Actor(193);
    gFloorState.monsters[b].specialRequest = slot;
    KitScriptRand({});
    BreedWithFemale();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), monsterlines::kHealthQuestion1);
    EXPECT_EQ(gFloorState.monsters[b].specialRequest, 0);
  }
}

}  // namespace
