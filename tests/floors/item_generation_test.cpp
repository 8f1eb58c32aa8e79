// The random item generator with scripted draws: every class's kind tables
// at their boundaries, plus and curse, stars and extra abilities, charges,
// containers and gold.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "discs/discs_state.h"
#include "floors/floor_fixture.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/item_generation.h"
#include "hero/hero_state.h"
#include "items/item_record.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace {

// Runs GenerateRandomItem on one fixed record with scripted draws. Inputs travel through globals:
// the helpers set area and class, while floor, shop, request and ability flags are the test's own
// business and must be set before the call. TearDown clears the request flags but not the active
// abilities or the resonance, so tests that change those put them back themselves.
class ItemGeneration : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetItemFloorWorld();
    // Each item made through the helpers lands in record 5, which is why some checks read
    // floorItems[5] directly.
    gFloorState.genItemIndex = 5;
  }
  void TearDown() override {
    ClearItemRequests();
  }
  // Generates class `cls` in area `area` with the draws `draws` (the rest
  // from the seeded generator); returns the record.
  static const ItemRecord& Make(int cls, int area, std::vector<KitDraw> draws) {
    gHeroState.area = area;
    gFloorState.itemGenClass = static_cast<uint8_t>(cls);
    // Seeding again on each call makes the draws beyond the script repeat, so a result does not
    // depend on which cases ran before.
    KitSeedRand(3);
    KitScriptRand(draws);
    GenerateRandomItem();
    KitEndRandScript();
    // The reference points into the shared record. A second Make changes what an earlier result
    // shows, so check one item before making the next.
    return gFloorState.floorItems[gFloorState.genItemIndex];
  }
  static int Kind(int cls, int area, std::vector<KitDraw> draws) { return Make(cls, area, draws).kind; }
};

// Dungeon 1 picks the kind with a single draw r and has no group draw before it. Neighbouring
// values mark the row edges: 14 still gives 116 and 15 gives 103; 44 gives 135 and 45 gives 300.
// The 0 and 50 after r are the plus and curse rolls.
TEST_F(ItemGeneration, EquipmentDiscKindsInDungeon1) {
  struct Case {
    int r, kind;
  } cases[] = {{0, 116},  {14, 116}, {15, 103}, {44, 135}, {45, 300}, {75, 207}, {77, 201},
               {79, 105}, {94, 316}, {95, 121}, {96, 320}, {97, 205}, {98, 317}, {99, 115}};
  gHeroState.floor = 0;
  for (const Case& c : cases) EXPECT_EQ(Kind(1, 1, {c.r, 0, 50}), c.kind) << "r " << c.r;
}

// Outside dungeon 1 a first draw g picks a group and r a row in it. In dungeon 2, g 67 and 68 lie
// on either side of an edge, as do 79 and 80. Group D draws an extra number before r: in dungeon
// 2, r 96 gives 303 with extra 4 and 308 with extra 3, while dungeon 5 has these two the other way
// round.
TEST_F(ItemGeneration, EquipmentDiscGroupsAtTheirBoundaries) {
  struct Case {
    int area;
    std::vector<KitDraw> draws;  // g, [extra for group D], r, ...
    int kind;
  } cases[] = {
      {2, {0, 20}, 124},       {2, {49, 99}, 104},      {2, {50, 0}, 106},       {2, {67, 99}, 125},
      {2, {68, 84}, 304},      {2, {79, 85}, 120},      {2, {80, 0, 0}, 306},    {2, {98, 0, 95}, 315},
      {2, {80, 4, 96}, 303},   {2, {80, 3, 96}, 308},   {2, {80, 2, 99}, 312},   {2, {80, 4, 99}, 308},
      {2, {99, 84}, 139},      {2, {99, 99}, 321},      {4, {70, 80, 1}, 208},   {4, {70, 80, 0}, 304},
      {6, {70, 80}, 304},      {5, {0, 58}, 135},       {5, {0, 99, 1}, 104},    {5, {0, 99, 0}, 105},
      {5, {68, 65}, 206},      {5, {84, 80}, 309},      {5, {85, 0, 37}, 139},      {5, {85, 3, 96}, 303},
      {5, {85, 4, 96}, 308},   {5, {97, 5, 99}, 312},   {5, {98, 69}, 101},      {5, {99, 70}, 108},
      {99, {50, 18}, 126},     {0, {0, 75}, 130},
  };
  gHeroState.floor = 0;
  for (const Case& c : cases) {
    // Works on a copy because two more rolls are appended. A roll of 50 means plus 0 and no curse,
    // as the edges in PlusAndCurseTable show (64 is still plus 0, 10 is already uncursed).
    std::vector<KitDraw> draws = c.draws;
    draws.push_back(50);  // the plus roll
    draws.push_back(50);  // the curse roll
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(Kind(1, c.area, draws), c.kind) << "area " << c.area << " g " << c.draws[0].value;
  }
}

// Sweeps r from 0 to 99 in dungeon 1, then each pair of g and r in dungeons 2, 4 and 5, about
// 45,000 items in total. The script must follow the generator's order of draws exactly: one number
// too many or too few would shift the plus and curse rolls that check appends.
TEST_F(ItemGeneration, EveryEquipmentDiscKindHasItsPlacesAndValue) {
  // Every row of every table gives an equipment DISC with a capacity and
  // value entry and its own kind as first ability.
  gHeroState.floor = 0;
  std::set<int> kinds;
  auto check = [&kinds](int area, std::vector<KitDraw> draws) {
    draws.push_back(50);
    draws.push_back(50);
    const ItemRecord& item = Make(1, area, draws);
    kinds.insert(item.kind);
    EXPECT_TRUE(IsEquipDiscKind(item.kind)) << item.kind;
    EXPECT_TRUE(item.genValue == 5 || item.genValue == 10 || item.genValue == 20) << item.kind;
    EXPECT_EQ(item.abilities[0], item.kind);
    // This count holds on floor 0. Deeper down a star DISC can carry extra abilities, as
    // StarTiersOnFloor95 shows.
    EXPECT_EQ(item.abilityCount, 1);
  };
  for (int r = 0; r <= 99; ++r) check(1, {r});
  for (int area : {2, 4, 5}) {
    for (int g = 0; g <= 99; ++g) {
      // Group D's range of g depends on the dungeon: 85 to 97 in dungeon 5, 80 to 98 in dungeons 2
      // and 4. A wrong bound here would feed the extra draw to the wrong roll.
      const bool groupD = area == 5 ? (g >= 85 && g <= 97) : (g >= 80 && g <= 98);
      for (int r = 0; r <= 99; ++r) {
        // Two rows roll once more for their kind: 304 of group C in dungeon
        // 4 (1 makes it 208) and the last row of dungeon 5's group A.
        const bool kindRoll = (area == 4 && g >= 68 && g <= 79 && r >= 80 && r <= 84) || (area == 5 && g <= 49 && r == 99);
        if (groupD) {
          for (int extra : {2, 3, 4, 5}) check(area, {g, extra, r});
        } else if (kindRoll) {
          // The pair is a value and the GetRand argument it answers, so this is a 1 from
          // GetRand(1). In dungeon 4 it turns 304 into 208, and in dungeon 5 it gives 104 where 0
          // would give 105.
          check(area, {g, r, {1, 1}});
        } else {
          check(area, {g, r});
        }
      }
    }
  }
  // These kinds sit on narrow rows or behind a further draw. In dungeon 2, 303 needs extra 4 with
  // r 96 and 312 needs extra 2 with r 99. Finding them shows that the sweep reached such rows.
  EXPECT_EQ(kinds.count(124), 1u);
  EXPECT_EQ(kinds.count(208), 1u);
  EXPECT_EQ(kinds.count(303), 1u);
  EXPECT_EQ(kinds.count(312), 1u);
}

// Tries each value of the single kind draw. Kind 124 does exist in other dungeons: g 0 with r 20
// gives it in dungeon 2.
TEST_F(ItemGeneration, Dungeon1NeverGivesKind124) {
  gHeroState.floor = 3;
  for (int r = 0; r <= 99; ++r) EXPECT_NE(Kind(1, 1, {r, 50, 50}), 124);
}

// The script is g 0, the row, the plus roll and the curse roll. A plus roll of 64 gives 0, 65
// gives 1, 90 gives 2 and 97 gives 3. A curse roll of 9 curses and 10 does not. With ability 353,
// plus roll 70 would give plus 1, but curse roll 29 now curses the DISC and takes the plus back to
// 0.
TEST_F(ItemGeneration, PlusAndCurseTable) {
  struct Case {
    const char* what;
    int rolled;  // r of group A giving this kind
    int plusDraw, curseDraw;
    bool shop;
    int ability;  // an active DISC ability, 0 none
    int plus, curse;
  } cases[] = {
      {"plain", 0, 64, 10, false, 0, 0, 0},
      {"plus 1", 0, 65, 10, false, 0, 1, 0},
      {"plus 2", 0, 90, 99, false, 0, 2, 0},
      {"plus 3", 0, 97, 99, false, 0, 3, 0},
      {"cursed loses its plus", 0, 99, 9, false, 0, 0, 1},
      {"354 turns high draws to 0", 0, 85, 50, false, 354, 0, 0},
      {"354 leaves lower draws", 0, 84, 50, false, 354, 1, 0},
      {"353 curses below 30", 0, 70, 29, false, 353, 0, 1},
      {"shop goods escape the curse roll", 0, 70, 0, true, 0, 1, 0},
      {"kind 130 always cursed", 75, 97, 99, false, 0, 0, 1},
      {"kind 130 cursed in a shop too", 75, 97, 99, true, 0, 0, 1},
  };
  gHeroState.floor = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 1;
    gFloorState.itemGenShopWares = c.shop ? 1 : 0;
    const ItemRecord& item = Make(1, 2, {0, c.rolled, c.plusDraw, c.curseDraw});
    EXPECT_EQ(item.plus, c.plus);
    EXPECT_EQ(item.curse, c.curse);
  }
  // The last row's ability must not stay active for later tests, since TearDown does not clear
  // this array.
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
}

// The request replaces the kind after the ordinary rolls. Plus roll 99 survives as plus 3,
// although curse roll 0 would normally curse the DISC and wipe the plus. The first ability follows
// the new kind, and the request falls back to 0, so the next item is an ordinary one.
TEST_F(ItemGeneration, ForcedDiscsReplaceTheItemOnce) {
  gHeroState.floor = 0;
  gFloorState.itemReqKind399 = 1;
  const ItemRecord& item = Make(1, 3, {0, 0, 99, 0});  // a cursed plus-3 draw
  EXPECT_EQ(item.kind, 399);
  EXPECT_EQ(item.plus, 3);
  EXPECT_EQ(item.identified, 1);
  EXPECT_EQ(item.curse, 0);
  EXPECT_EQ(item.freeCapacity, 1);
  EXPECT_EQ(item.abilities[0], 399);
  EXPECT_EQ(gItemState.kindKnown[399], 1);
  EXPECT_EQ(gFloorState.itemReqKind399, 0);
}

// The second item is of another kind on purpose: kindKnown[116] is already set by the first, so
// 116 could no longer show that dungeon 6 leaves a kind unknown.
TEST_F(ItemGeneration, KindsBecomeKnownInTheEasierDungeons) {
  gHeroState.floor = 0;
  EXPECT_EQ(Kind(1, 2, {0, 0, 50, 50}), 116);
  EXPECT_EQ(gItemState.kindKnown[116], 1);
  EXPECT_EQ(Kind(1, 6, {0, 20, 50, 50}), 124);
  EXPECT_EQ(gItemState.kindKnown[124], 0);
}

// The draws of `n` extra abilities of a star DISC: kinds 1 to n of the plain
// list (115 excepted), all different.
std::vector<KitDraw> PlainExtraDraws(int n) {
  std::vector<KitDraw> out;
  // Each extra ability takes two draws, and the second differs from one extra to the next so that
  // no kind repeats.
  for (int i = 1; i <= n; ++i) {
    out.push_back({50, 50});
    out.push_back({i, 13});
  }
  return out;
}

// A star DISC on floor 95 of dungeon 3: draws for the star, the aura, the plus,
// the count of extras, then the extra kinds.
TEST_F(ItemGeneration, StarTiersOnFloor95) {
  gHeroState.floor = 95;
  // Both ends of each tier are tried: r 0 to 14 gives 1 extra, 15 to 69 gives 2, 70 to 85 gives 5,
  // 86 to 92 gives 6 and 93 to 99 gives 7. There is no tier with 3 or 4 extras.
  struct Case {
    int r, extras;
  } cases[] = {{0, 1}, {14, 1}, {15, 2}, {69, 2}, {70, 5}, {85, 5}, {86, 6}, {92, 6}, {93, 7}, {99, 7}};
  for (const Case& c : cases) {
    // Kind 116 (4 free places); star draw 0 of GetRand(10); no aura; plus 2.
    const ItemRecord& item = Make(1, 3, Join({{0, 0, 50, 50, {0, 10}, {0, 20}, {1, 4}, {c.r, 99}}, PlainExtraDraws(c.extras)}));
    ASSERT_EQ(item.kind, 116);
    EXPECT_EQ(item.star, 1);
    EXPECT_EQ(item.plus, 2);
    EXPECT_EQ(item.abilityCount, c.extras + 1) << "r " << c.r;
    // Extras use up the 4 free places and the count stops at 0: 1 extra leaves 3 and 2 leave 2,
    // while 5 or more leave none instead of going negative.
    EXPECT_EQ(item.freeCapacity, c.extras >= 4 ? 0 : 4 - c.extras);
    std::set<int> seen;
    // Runs up to and including c.extras because entry 0 is the DISC's own kind, so an extra equal
    // to that kind would count as a repeat too.
    for (int i = 0; i <= c.extras; ++i) {
      EXPECT_TRUE(seen.insert(item.abilities[i]).second) << "repeated ability " << item.abilities[i];
      EXPECT_TRUE(IsEquipDiscKind(item.abilities[i]));
    }
  }
}

TEST_F(ItemGeneration, StarRules) {
  gHeroState.floor = 12;
  // No star from a draw other than 0.
  EXPECT_EQ(Make(1, 3, {0, 0, 50, 50, 1}).star, 0);
  // Not outside dungeons 3, 5 and 7.
  EXPECT_EQ(Make(1, 2, {0, 0, 50, 50}).star, 0);
  // Kind 136 never.
  gFloorState.itemReqStarDisc = 1;
  // g 80 falls in group D, so the 0 is the extra draw and r 35 picks 136. The star request stays
  // set after this refusal, and the forced DISC below relies on it.
  EXPECT_EQ(Make(1, 3, {80, 0, 35, 50, 50}).kind, 136);
  EXPECT_EQ(gFloorState.floorItems[5].star, 0);
  // A request gives one whatever the draw, even on floor 0; tier 0 there.
  gHeroState.floor = 0;
  const ItemRecord& forced = Make(1, 7, {0, 0, 50, 50, 0, 0, 70});
  EXPECT_EQ(forced.star, 1);
  EXPECT_EQ(forced.abilityCount, 1);
  gFloorState.itemReqStarDisc = 0;
  // The aura draw 1 wraps the DISC; a band monster's drop has plus 1..2 and
  // one or two extras.
  gHeroState.floor = 30;
  gFloorState.dropFromBandMonster = 1;
  // The fifth draw is 9, not the 0 an ordinary star needs, yet the band monster's drop is a star
  // DISC. The later draws of 1 give the aura, stored as curse 2 rather than the plain curse 1,
  // then plus 2 and two extras, which makes three abilities with its own kind.
  const ItemRecord& band = Make(1, 5, Join({{0, 0, 50, 50, 9, 1, 1, 1}, PlainExtraDraws(2)}));
  EXPECT_EQ(band.star, 1);
  EXPECT_EQ(band.curse, 2);
  EXPECT_EQ(band.plus, 2);
  EXPECT_EQ(band.abilityCount, 3);
  gFloorState.jailerReturnTaken = 1;
  // The band flag is still set here; jailerReturnTaken alone takes the star away.
  EXPECT_EQ(Make(1, 5, {0, 0, 50, 50, 9}).star, 0);
}

// The first draw picks a list and the second a place in it. The cases sit at the list edges: 0, 1
// to 5, 6 to 14, 15 to 34, and 35 to 50. The rows for 105 and 115 take a third draw.
TEST_F(ItemGeneration, RareDiscKindLists) {
  struct Case {
    std::vector<KitDraw> draws;
    int kind;
  } cases[] = {{{0, 0}, 109},   {{0, 13}, 371},  {{1, 0}, 102},   {{5, 13}, 126},  {{6, 20}, 373},
               {{14, 0}, 104},  {{15, 7, 0}, 105}, {{34, 13}, 135}, {{35, 4, 0}, 115}, {{50, 13}, 208}};
  for (const Case& c : cases) {
    KitScriptRand(c.draws);
    EXPECT_EQ(PickRareDiscKind(), c.kind) << c.draws[0].value;
  }
  // The scripts were set here directly and not through Make, which ends its own, so the last one
  // has to be ended by hand.
  KitEndRandScript();
}

// With draws of 9 the amount grows by 9 a floor: 398 on floor 0 becomes 848 on floor 50. Floor 99
// would pass 1000, so a fifth draw is taken off 1000 instead: 0 leaves 1000 and 99 leaves 901.
// Resonance 119 works after that limit and makes 1000 into 1500. With ability 356 active,
// resonance 169 raises 100 to 150.
TEST_F(ItemGeneration, GoldFormula) {
  struct Case {
    int floor;
    std::vector<KitDraw> draws;
    int resonance, ability;
    int amount;
  } cases[] = {
      {0, {0, 9, 0, 0}, 0, 0, 100},
      {0, {199, 9, 9, 9}, 0, 0, 398},
      {50, {199, 9, 9, 9}, 0, 0, 848},
      {99, {199, 9, 9, 9, 0}, 0, 0, 1000},
      {99, {199, 9, 9, 9, 99}, 0, 0, 901},
      {99, {199, 9, 9, 9, 0}, 119, 0, 1500},
      {0, {101, 0, 0, 0}, 169, 356, 150},
      {0, {101, 0, 0, 0}, 0, 356, 100},
  };
  for (const Case& c : cases) {
    gHeroState.floor = c.floor;
    gDiscState.resonanceKind = c.resonance;
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 1;
    const ItemRecord& item = Make(0, 2, c.draws);
    EXPECT_EQ(item.kind, 1);
    // Gold keeps its amount in star, the same field that marks a star DISC in class 1.
    EXPECT_EQ(item.star, c.amount) << "floor " << c.floor;
  }
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
  gDiscState.resonanceKind = 0;
}

// The third draw plus 3 is the count, so a 2 gives 5. Ability 371 adds the fourth draw, 3 + 2 = 5.
// Ability 372 takes it away, but 3 - 4 stops at 1. For kinds 400 and 407 the fourth draw chooses
// between the two.
TEST_F(ItemGeneration, RangedDiscs) {
  struct Case {
    int area;
    std::vector<KitDraw> draws;
    int ability;
    int kind, count;
  } cases[] = {
      {2, {0, 49, 0}, 0, 401, 3},        {2, {2, 50, 2, 5}, 0, 400, 5},   {2, {2, 50, 2, 1}, 0, 407, 5},
      {2, {3, 0, 1}, 0, 409, 4},         {2, {4, 99, 0}, 0, 410, 3},      {2, {4, 95, 0}, 0, 404, 3},
      {2, {0, 90, 0, 2}, 371, 403, 5},   {2, {0, 90, 0, 4}, 372, 403, 1}, {5, {}, 0, 650, 0},
  };
  for (const Case& c : cases) {
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 1;
    const ItemRecord& item = Make(3, c.area, c.draws);
    EXPECT_EQ(item.kind, c.kind);
    EXPECT_EQ(item.count, c.count);
  }
  std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
  gFloorState.dropFromBandMonster = 1;
  // Dungeon 5 answered class 3 with kind 650 in the table above; for a band monster's drop it
  // gives a ranged DISC after all.
  EXPECT_EQ(Kind(3, 5, {0, 0, 0}), 401);
}

// Class 4 is frogs, 5 memory DISCs and 6 food. The dungeon can change the result of the same draw:
// frog draw 0 gives 647 in dungeon 2 but 650 in dungeon 1.
TEST_F(ItemGeneration, FrogsFoodAndMemoryDiscs) {
  struct Case {
    int cls, area;
    std::vector<KitDraw> draws;
    int kind;
  } cases[] = {
      {4, 2, {0}, 647},        {4, 2, {1}, 655},        {4, 2, {3}, 653},        {4, 2, {63}, 650},
      {4, 2, {64}, 651},       {4, 1, {0}, 650},        {4, 1, {2}, 650},        {4, 1, {3}, 653},
      {6, 2, {6, 39}, 600},    {6, 2, {6, 40}, 629},    {6, 2, {6, 94}, 603},    {6, 2, {6, 95}, 604},
      {6, 2, {7, 5}, 638},     {6, 2, {10, 0}, 630},    {5, 2, {0}, 575},        {5, 2, {7, 0}, 594},
      {5, 2, {7, 1}, 570},     {5, 2, {19, 1}, 567},    {5, 2, {19, 0, 0}, 593}, {5, 2, {19, 0, 1}, 592},
      {5, 2, {24, 33}, 562},   {5, 2, {24, 98}, 583},   {5, 2, {24, 99}, 591},   {5, 1, {24, 15}, 589},
      {5, 3, {24, 29}, 576},   {5, 3, {24, 27}, 560},
  };
  for (const Case& c : cases) EXPECT_EQ(Kind(c.cls, c.area, c.draws), c.kind) << c.cls << " " << c.draws[0].value;
  // The kind-647 frog is booby-trapped.
  EXPECT_EQ(Make(4, 2, {0}).special, 2);
  EXPECT_EQ(Make(4, 1, {0}).special, 0);
  // The alternative table and shop goods.
  gFloorState.itemGenAltTable = 1;
  EXPECT_EQ(Kind(6, 2, {0, 4}), 721);
  EXPECT_EQ(Kind(6, 2, {0, 29}), 636);
  gFloorState.itemGenAltTable = 0;
  gFloorState.itemGenShopWares = 1;
  EXPECT_EQ(Kind(6, 2, {0, 80}), 600);
  gFloorState.itemGenShopWares = 0;
  // Memory DISC kinds are known in the hub, dungeons 1 and 4 and the puzzle;
  // kind 583 always.
  EXPECT_EQ(Kind(5, 2, {0}), 575);
  // This has to come before the dungeon 4 item, because a known kind stays known and the 0 could
  // not be seen afterwards.
  EXPECT_EQ(gItemState.kindKnown[575], 0);
  EXPECT_EQ(Kind(5, 4, {0, 0}), 575);
  EXPECT_EQ(gItemState.kindKnown[575], 1);
  EXPECT_EQ(Kind(5, 6, {0, 24, 67}), 583);
  EXPECT_EQ(gItemState.kindKnown[583], 1);
}

// A first draw below 90 leads to books and one from 90 up to the consumables. Dungeon 1 gives 650
// in place of a consumable, and area 99 gives 641. The requests at the end override the drawn
// kind, and each is set back to 0 so that the next check sees a single cause.
TEST_F(ItemGeneration, BooksAndConsumables) {
  struct Case {
    int area;
    std::vector<KitDraw> draws;
    int kind;
  } cases[] = {
      {2, {0, 0}, 901},         {2, {6, 4}, 905},         {2, {7, 0}, 906},          {2, {13, 5, 0}, 912},
      {2, {30, 16}, 928},       {2, {31, 18}, 947},       {2, {66, 14}, 962},        {2, {82, 16}, 980},
      {2, {89, 23}, 1004},      {2, {90, 0}, 727},        {2, {99, 4}, 714},         {2, {90, 5, 6}, 896},
      {2, {90, 5, 8}, 897},     {2, {90, 5, 9}, 888},     {2, {90, 5, 49}, 718},     {2, {90, 5, 50}, 732},
      {1, {90, 0}, 650},        {99, {0, 0}, 641},
  };
  for (const Case& c : cases) EXPECT_EQ(Kind(9, c.area, c.draws), c.kind) << c.draws[0].value;
  gRunState.settings.storyCleared = 1;
  EXPECT_EQ(Kind(9, 2, {90, 2, 0}), 728);
  EXPECT_EQ(Kind(9, 2, {90, 2, 1}), 724);
  gRunState.settings.storyCleared = 0;
  gFloorState.itemGenAltTable = 1;
  EXPECT_EQ(Kind(9, 2, {90, 0, 8}), 898);
  EXPECT_EQ(Kind(9, 2, {90, 0, 0, 3}), 915);
  EXPECT_EQ(Kind(9, 2, {0, 1}), 902);  // below 90 the table stands
  gFloorState.itemGenAltTable = 0;
  // Some requests carry a number and not just a yes: 2 here gives kind 733, the 7 for kind 700
  // ends up in the item's star field, and the 3 for kind 644 gives 646.
  gFloorState.itemReqKind725 = 2;
  EXPECT_EQ(Kind(9, 2, {0, 0}), 733);
  gFloorState.itemReqKind725 = 0;
  gFloorState.itemReqKind700 = 7;
  EXPECT_EQ(Make(9, 2, {0, 0}).star, 7);
  EXPECT_EQ(gFloorState.floorItems[5].kind, 700);
  gFloorState.itemReqKind700 = 0;
  gFloorState.itemReqKind729 = 1;
  EXPECT_EQ(Make(9, 2, {0, 0}).special, 2);
  gFloorState.itemReqKind729 = 0;
  gFloorState.itemReqKind644 = 3;
  EXPECT_EQ(Kind(9, 99, {0, 0}), 646);  // the last requests win over the puzzle
  gFloorState.itemReqKind644 = 0;
}

// The first draw picks the kind. The second plus 3 is the number of places, and a thing already
// inside takes one of them. Shop goods differ: draws 0 and 3 give 803 and 801 on the floor but
// plain 800 in a shop.
TEST_F(ItemGeneration, Containers) {
  struct Case {
    int area;
    std::vector<KitDraw> draws;
    bool shop;
    int kind;
  } cases[] = {
      {2, {0}, false, 803},   {2, {3}, false, 801},  {2, {9}, false, 800},   {2, {62}, false, 807},
      {1, {62}, false, 800},  {4, {4}, false, 815},  {4, {5}, false, 815},   {2, {4}, false, 800},
      {2, {0}, true, 800},    {2, {3}, true, 800},   {2, {10}, false, 817},   {2, {99}, false, 800},  {2, {85}, false, 855},
  };
  for (const Case& c : cases) {
    gFloorState.itemGenShopWares = c.shop ? 1 : 0;
    std::vector<KitDraw> draws = c.draws;
    draws.push_back(1);                     // free places 4
    if (c.kind == 800) draws.push_back(5);  // kind 800's roll for a frog inside: none
    EXPECT_EQ(Kind(10, c.area, draws), c.kind) << "r " << c.draws[0].value;
    // A block counts as taken while a floor item names it, so wiping the records frees it for the
    // next case.
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  }
  gFloorState.itemGenShopWares = 0;
  // Kind 802 has 10 places; 851 keeps a creature of kind 37 or 48.
  const ItemRecord& big = Make(10, 2, {2, 3});
  EXPECT_EQ(big.containerFree, 10);
  EXPECT_EQ(big.containerFill, 0);
  EXPECT_TRUE(IsContainerBlock(big.containerIndex));
  EXPECT_EQ(gItemState.kindKnown[802], 1);
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  const ItemRecord& bottle = Make(10, 2, {42, 2, 1});
  EXPECT_EQ(bottle.kind, 851);
  EXPECT_EQ(bottle.containerFree, 4);
  EXPECT_EQ(bottle.containerFill, 1);
  // The creature's kind is kept in special of the first content record; the last draw, 1, chose
  // 48. Draw 2 gave five places, so four are still free.
  EXPECT_EQ(gItemState.containers[bottle.containerIndex][1].special, 48);
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  gFloorState.itemGenShopWares = 1;
  const ItemRecord& pot = Make(10, 2, {10, 0});
  EXPECT_EQ(pot.kind, 817);
  // The last 0 puts a frog of kind 648 inside, where the 5 in the table above put none. Three
  // places less the frog leave 2, and the frog is marked unpaid as part of the shop's goods. This
  // overwrites the record pot refers to, so pot is checked first.
  const ItemRecord& lucky = Make(10, 2, {9, 0, 0});
  EXPECT_EQ(lucky.kind, 800);
  EXPECT_EQ(lucky.containerFree, 2);
  EXPECT_EQ(lucky.containerFill, 1);
  EXPECT_EQ(gItemState.containers[lucky.containerIndex][1].kind, 648);
  EXPECT_EQ(gItemState.containers[lucky.containerIndex][1].unpaid, 1);
  gFloorState.itemGenShopWares = 0;
}

TEST_F(ItemGeneration, NoContainerWhenEveryBlockIsTaken) {
  // Records 101 to 179 each claim one block from 1 to 79, well away from record 5, where the new
  // item goes. A caller has to expect kind 0 when no block is left.
  for (int b = 1; b <= 79; ++b) {
    gFloorState.floorItems[100 + b].kind = 800;
    gFloorState.floorItems[100 + b].containerIndex = b;
  }
  const ItemRecord& item = Make(10, 2, {});  // not even the kind is drawn
  EXPECT_EQ(item.kind, 0);
  EXPECT_EQ(item.containerIndex, 0);
}

TEST_F(ItemGeneration, ClassesWithoutATableLeaveTheRecordEmpty) {
  for (int cls : {2, 7, 8, 11, 255}) {
    // The leftover kind shows that the generator empties the record itself; without it a 0 could
    // just be the value from the reset. Class 255 is the largest that itemGenClass, set through a
    // uint8_t cast, can take.
    gFloorState.floorItems[5].kind = 600;
    EXPECT_EQ(Kind(cls, 2, {}), 0) << cls;
  }
}

}  // namespace
