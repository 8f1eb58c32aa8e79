// Traps with scripted draws on a hand-made floor: counts per floor, the kind
// roll with its substitutions and requests, visibility, the cell rules and
// refusals, the sound-trap ring, stepping (reveal, firing roll, reports,
// foresight), the used-up roll and the magnet pull.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"

namespace {

// Room 1 (10..20, 10..20) with a corridor leaving its right side on row 15;
// room 2 (30..38, 10..18) beyond; a water cell at (18, 18).
class Traps : public ::testing::Test {
 protected:
  // The order matters: the reset comes first, and the water goes in after MakeRoom has laid the
  // room around it. The fixed seed makes draws outside a script repeatable.
  void SetUp() override {
    ResetItemFloorWorld();
    InitTrapKindTable();
    KitSeedRand(5);
    MakeRoom(1, 10, 10, 20, 20);
    MakeRoom(2, 30, 10, 38, 18);
    for (int x = 21; x <= 29; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
    gFloorState.tileMap[GridIndex(18, 18)] = kTileWater;
    // Area 2 on floor 10 without an event is the plain setting, where the kind rolls tested below
    // come through unchanged. Tests that need another setting change it themselves.
    gHeroState.area = 2;
    gHeroState.floor = 10;
  }
  void TearDown() override {
    ClearTrapRequests();
  }
  // One single trap on the given cell (the house request: no random search),
  // with the draws given and the request's other asks; returns its record or 0.
  static int PlaceAt(int x, int y, std::vector<KitDraw> draws, TrapRequest request = {}) {
    request.trapPlaceSingle = 1;
    // The house request makes PlaceTrap use placeX and placeY instead of drawing a cell, so the
    // script holds only the kind draws.
    gFloorState.monsterHouseSpawn = 1;
    gFloorState.placeX = x, gFloorState.placeY = y;
    // A new trap takes the record after the last one, so a higher count means success and is
    // itself the record number. A refused cell leaves the count alone and gives 0.
    const int before = gFloorState.trapCount;
    KitScriptRand(draws);
    PlaceTrap(0, 0, request);
    KitEndRandScript();
    gFloorState.monsterHouseSpawn = 0;
    return gFloorState.trapCount > before ? gFloorState.trapCount : 0;
  }
  static int KindAt(int x, int y, std::vector<KitDraw> draws) {
    const int r = PlaceAt(x, y, draws);
    const int kind = r == 0 ? 0 : gFloorState.traps[r].kind;
    // Frees the cell again, because a cell with a trap refuses the next one and the callers loop
    // over a single cell.
    if (r != 0) RemoveTrap(r);
    return kind;
  }
};

// The rows stand on both sides of each step: in area 2 floors 5 and 6 give 3 and 4, floors 12 and
// 13 give 4 and 5. Area 5 gets two more than that, 3 + 2 on floor 5 and 8 + 2 on floor 61. Event
// state 9 gets none.
TEST_F(Traps, CountsByFloor) {
  struct Case {
    int area, floor, event, count;
  } cases[] = {{2, 1, 0, 3},   {2, 5, 0, 3},   {2, 6, 0, 4},   {2, 12, 0, 4}, {2, 13, 0, 5}, {2, 20, 0, 5},
               {2, 21, 0, 6},  {2, 40, 0, 6},  {2, 41, 0, 7},  {3, 60, 0, 7}, {3, 61, 0, 8}, {3, 99, 0, 8},
               {5, 5, 0, 5},   {5, 61, 0, 10}, {2, 30, 9, 0}};
  for (const Case& c : cases) {
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event;
    gFloorState.traps[250].kind = 3;  // left from the previous floor
    PlaceFloorTraps();
    EXPECT_EQ(gFloorState.trapCount, c.count) << c.area << "/" << c.floor;
    int live = 0;
    // Scans the whole table and not just up to trapCount, so the old record 250 is counted if
    // PlaceFloorTraps fails to wipe it.
    for (int t = 1; t < kMaxTraps; ++t) live += gFloorState.traps[t].kind != 0 ? 1 : 0;
    EXPECT_EQ(live, c.count);
    EXPECT_EQ(CheckItemAndTrapGrids(), "");
  }
}

TEST_F(Traps, KindRollMapAndRanges) {
  // Indexed by the roll. Rolls 0 to 17 give the roll plus 1; after that the order breaks: 18 gives
  // 20, 25 gives 28, and kind 19 comes last, at roll 28. Kind 27 is not in the map.
  const int byRoll[29] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
                          16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 28, 32, 31, 19};
  gHeroState.floor = 10;
  for (int area : {2, 3, 5}) {
    gHeroState.area = area;
    // The highest roll depends on the area. Of these three, only area 3 reaches roll 28 and so
    // kind 19, and area 2 stops before 32 and 31.
    const int top = area == 3 ? 28 : area == 5 ? 27 : 25;
    // The second number of the draw is the range the roll has to ask for, so a wrong range fails
    // even when the kind is right.
    for (int r = 0; r <= top; ++r) EXPECT_EQ(KindAt(15, 12, {{r, top}}), byRoll[r]) << "area " << area << " r " << r;
  }
}

// Roll 4 normally gives kind 5. In area 2 it stays 5 on floor 10 but becomes 9 on floor 30, or on
// floor 10 with event state 2. Roll 5 has two replacements for its usual 6: 18 on floor 2 of area
// 2, and 31 in area 1 on floor 12.
TEST_F(Traps, KindSubstitutions) {
  struct Case {
    int area, floor, event, r, kind;
  } cases[] = {
      {1, 12, 0, 4, 9},  {2, 30, 0, 4, 9},  {5, 20, 0, 4, 9},   {2, 10, 2, 4, 9},  {2, 10, 0, 4, 5},
      {2, 2, 0, 5, 18},  {2, 2, 2, 5, 18},  {6, 30, 0, 5, 31},  {1, 12, 0, 5, 31}, {2, 10, 3, 5, 31},
      {2, 10, 0, 5, 6},  {5, 20, 0, 11, 3}, {2, 10, 2, 11, 3},  {2, 10, 0, 11, 12}, {5, 50, 0, 22, 26},
      {5, 20, 0, 22, 24}, {3, 99, 0, 28, 11}, {4, 99, 0, 28, 19}, {3, 5, 2, 28, 11}, {2, 10, 1, 0, 17},
  };
  for (const Case& c : cases) {
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floorEventState = c.event;
    EXPECT_EQ(KindAt(15, 12, {c.r}), c.kind) << c.area << "/" << c.floor << " event " << c.event << " r " << c.r;
  }
}

TEST_F(Traps, RequestsAndVisibility) {
  struct Case {
    const char* what;
    // A pointer to member lets a row name the one request field it sets; nullptr leaves the
    // request empty.
    uint8_t TrapRequest::*request;
    int value;
    // The general kind roll is drawn even when a request overrides it, so each row starts with a
    // 0, which alone would mean kind 1. The sound word draws once more, and its 1 gives kind 14.
    std::vector<KitDraw> draws;
    int kind, revealed;
  } cases[] = {
      {"plain roll", nullptr, 0, {0}, 1, 0},
      {"house landmine", &TrapRequest::trapReqHouseLandmine, 1, {0}, 17, 0},
      {"glass", &TrapRequest::trapReqGlass, 1, {0}, 29, 1},
      {"sound word", &TrapRequest::trapReqSoundWord, 1, {0, 1}, 14, 1},
      {"sticker", &TrapRequest::trapReqSticker, 1, {0}, 81, 0},
      {"landmine", &TrapRequest::trapReqLandmine, 1, {0}, 17, 1},
      {"magnet", &TrapRequest::trapReqMonsterKind, 1, {0}, 18, 0},
      {"forget", &TrapRequest::trapReqMonsterKind, 2, {0}, 2, 0},
      {"snail", &TrapRequest::trapReqSnail, 1, {0}, 86, 1},
      {"blood spear", &TrapRequest::trapReqBloodSpear, 1, {0}, 30, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrapRequest request;
    if (c.request != nullptr) request.*c.request = static_cast<uint8_t>(c.value);
    const int r = PlaceAt(15, 12, c.draws, request);
    ASSERT_NE(r, 0);
    EXPECT_EQ(gFloorState.traps[r].kind, c.kind);
    EXPECT_EQ(gFloorState.traps[r].revealed, c.revealed);
    EXPECT_EQ(gFloorState.traps[r].room, 1);
    EXPECT_EQ(gFloorState.traps[r].firing, 0);
    RemoveTrap(r);
  }
  // The hidden request hides a sound word, not a landmine.
  EXPECT_EQ(gFloorState.traps[PlaceAt(15, 13, {0, 0}, {.trapReqSoundWord = 1, .trapReqHidden = 1})].revealed, 0);
  // The traps of these last two checks are not removed, so each needs a cell of its own.
  EXPECT_EQ(gFloorState.traps[PlaceAt(15, 14, {0}, {.trapReqLandmine = 1, .trapReqHidden = 1})].revealed, 1);
}

TEST_F(Traps, GivenCellRequestsKeepTheirCell) {
  // The random search is still drawn; with every draw a wall it fails, and
  // the rose thorn, fire hole and sand figure still land on their cell.
  std::vector<KitDraw> walls(1000, 0);
  struct Case {
    uint8_t TrapRequest::*request;
    int kind;
  } cases[] = {{&TrapRequest::trapReqRoseThorn, 95}, {&TrapRequest::trapReqFireHole, 82}, {&TrapRequest::trapReqSandFigure, 80}, {&TrapRequest::trapAtPlaceCell, 1}};
  int y = 11;
  for (const Case& c : cases) {
    TrapRequest request{.trapPlaceSingle = 1};
    request.*c.request = 1;
    gFloorState.placeX = 20, gFloorState.placeY = y;
    // A search makes 500 tries of two draws each, which uses up the 1000 zeros, as (0, 0) is wall.
    // The 0 added after them is the kind roll; it decides the kind only for trapAtPlaceCell, which
    // ends as kind 1.
    std::vector<KitDraw> draws = walls;
    draws.push_back(0);
    KitScriptRand(draws);
    PlaceTrap(0, 0, request);
    KitEndRandScript();
    const int t = gFloorState.trapGrid[GridIndex(20, y)];
    ASSERT_NE(t, 0) << c.kind;
    EXPECT_EQ(gFloorState.traps[t].kind, c.kind);
    // The flag says that the random search failed, not that no trap was laid: here it is 1 with
    // the trap in place.
    EXPECT_EQ(gFloorState.trapPlaceFailed, 1);
    ++y;
  }
  // A plain request whose search fails takes its record back.
  const int count = gFloorState.trapCount;
  KitScriptRand(walls);
  // The script holds the 1000 search draws and no kind draw, because a request that finds no cell
  // ends before the kind is rolled.
  PlaceTrap(0, 0, {.trapPlaceSingle = 1});
  KitEndRandScript();
  EXPECT_EQ(gFloorState.trapCount, count);
  EXPECT_EQ(gFloorState.trapPlaceFailed, 1);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(Traps, RandomCellRules) {
  gFloorState.floorItems[1].kind = 600, gFloorState.floorItems[1].x = 13, gFloorState.floorItems[1].y = 12;
  gFloorState.floorItemGrid[GridIndex(13, 12)] = 1;
  gFloorState.stairsGrid[GridIndex(14, 12)] = 1;
  gFloorState.roomMarks[GridIndex(15, 11)] = kMarkKeeperHome;
  gFloorState.roomMarks[GridIndex(16, 11)] = kMarkShop;  // a shop cell may hold a trap
  // Refused in turn: beside the corridor, the item, the stairs, the keeper's
  // spot, the water, the corridor itself; then the shop cell is taken.
  KitScriptRand({20, 15, 13, 12, 14, 12, 15, 11, 18, 18, 25, 15, 16, 11, 0});
  // The 15 numbers are six refused pairs, the accepted pair (16, 11) and one kind draw. If a
  // refusal rule were lost, an earlier pair would be taken and (16, 11) would stay empty.
  PlaceTrap(0, 0, {.trapPlaceSingle = 1});
  KitEndRandScript();
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(16, 11)], 1);
  EXPECT_EQ(gFloorState.trapPlaceFailed, 0);
  // In event state 8 a corridor cell is taken.
  gFloorState.floorEventState = 8;
  // (25, 15) is the corridor cell that was refused above.
  KitScriptRand({25, 15, 0});
  PlaceTrap(0, 0, {.trapPlaceSingle = 1});
  KitEndRandScript();
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(25, 15)], 2);
}

TEST_F(Traps, FillModeUsesTheLastCellDrawnButNeverDoublesACell) {
  gHeroState.floor = 1;  // three traps
  // Record 1 takes (12, 12). Record 2 draws 500 walls, the last (3, 0), and
  // takes that last cell. Record 3 draws (12, 12) 500 times: that cell holds
  // record 1's trap, so record 3 stays empty.
  std::vector<KitDraw> draws = {12, 12, 0};
  for (int i = 0; i < 499; ++i) draws.push_back(0), draws.push_back(0);
  // After 499 pairs of (0, 0) this pair is try 500, the last. The third number is the kind roll,
  // which is made because the fill accepts this cell although it is wall.
  draws.push_back(3), draws.push_back(0), draws.push_back(0);
  // No kind draw follows these pairs: a record whose last cell already holds a trap is given up
  // before the roll.
  for (int i = 0; i < 500; ++i) draws.push_back(12), draws.push_back(12);
  KitScriptRand(draws);
  PlaceFloorTraps();
  KitEndRandScript();
  // The count includes the empty record 3, so code that walks the records up to trapCount has to
  // skip those of kind 0.
  EXPECT_EQ(gFloorState.trapCount, 3);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(12, 12)], 1);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(3, 0)], 2);
  EXPECT_EQ(gFloorState.traps[2].x, 3);
  EXPECT_EQ(gFloorState.traps[3].kind, 0);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(Traps, HouseCellRefusals) {
  gFloorState.floorItems[1].kind = 600, gFloorState.floorItems[1].x = 12, gFloorState.floorItems[1].y = 12;
  gFloorState.floorItemGrid[GridIndex(12, 12)] = 1;
  gFloorState.stairsGrid[GridIndex(13, 12)] = 1;
  // A refused cell draws no kind.
  EXPECT_EQ(PlaceAt(12, 12, {}), 0);  // an item
  EXPECT_EQ(PlaceAt(13, 12, {}), 0);  // the stairs
  EXPECT_EQ(PlaceAt(20, 15, {}), 0);  // beside the corridor
  // An assert, because the next line needs this trap in place to be refused.
  ASSERT_NE(PlaceAt(14, 12, {0}), 0);
  EXPECT_EQ(PlaceAt(14, 12, {}), 0);  // a trap
  // The corridor rule refused (20, 15) above, and trapAllowCorridor lifts that rule.
  EXPECT_NE(PlaceAt(20, 15, {0}, {.trapAllowCorridor = 1}), 0);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

TEST_F(Traps, NearCell) {
  const TrapRequest near{.trapPlaceSingle = 1, .trapNearCell = 1};
  // From this cell direction 3 leads to the water at (18, 18) and direction 7 to plain floor at
  // (19, 18), so both outcomes are one step away.
  gFloorState.placeX = 18, gFloorState.placeY = 17;
  std::vector<KitDraw> draws(1000, 0);  // the random search: all walls
  // Near draws: 3 (below: water), 7 (below-right), then the kind.
  draws.push_back(3), draws.push_back(7), draws.push_back(0);
  KitScriptRand(draws);
  PlaceTrap(0, 0, near);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(19, 18)], 1);
  // Thirty failures take the record back.
  std::vector<KitDraw> again(1000, 0);
  // (19, 18) now holds record 1, so direction 7 is refused on each of the thirty tries and no kind
  // is rolled.
  for (int i = 0; i < 30; ++i) again.push_back(7);
  KitScriptRand(again);
  PlaceTrap(0, 0, near);
  KitEndRandScript();
  EXPECT_EQ(gFloorState.trapCount, 1);
}

TEST_F(Traps, SinglePlacementLimitsAndRefusals) {
  const TrapRequest single{.trapPlaceSingle = 1};
  // A count of 201 already refuses a single placement, while 200 lets one more in and ends at 201.
  gFloorState.trapCount = 201;
  PlaceTrap(0, 0, single);
  EXPECT_EQ(gFloorState.trapCount, 201);
  gFloorState.trapCount = 200;
  // The given cell keeps the random search out of this check. The kind comes from the seeded
  // generator and is not looked at.
  gFloorState.monsterHouseSpawn = 1;
  gFloorState.placeX = 12, gFloorState.placeY = 12;
  PlaceTrap(0, 0, single);
  EXPECT_EQ(gFloorState.trapCount, 201);
  gFloorState.monsterHouseSpawn = 0;
  // The hub takes traps only on its spots.
  gFloorState.inHub = 1;
  gFloorState.trapCount = 0;
  PlaceTrap(0, 0, single);
  EXPECT_EQ(gFloorState.trapCount, 0);
  // The spot fixes both the cell and the kind: spot 2 means kind 96 on (17, 9), a cell outside
  // both rooms. The same call without a spot was refused just before.
  PlaceTrap(0, 0, {.trapPlaceSingle = 1, .hubTrapSpot = 2});
  EXPECT_EQ(gFloorState.trapCount, 1);
  EXPECT_EQ(gFloorState.traps[1].kind, 96);
  EXPECT_EQ(gFloorState.traps[1].x, 17);
  EXPECT_EQ(gFloorState.traps[1].y, 9);
  gFloorState.inHub = 0;
}

TEST_F(Traps, PuzzleKindsOutsideTheTrapKindsAreRefused) {
  // With this set, the cell comes from the arguments and the kind from trapForcedKind, so no draws
  // are scripted.
  gFloorState.spawnFromLayout = 1;
  const TrapRequest single{.trapPlaceSingle = 1};
  // 0 and -5 lie below the kinds, 36 and 76 in the gap between the two blocks of kinds, and the
  // last two beyond them. Kinds index the name and description tables, so such a number must not
  // reach a record.
  for (int bad : {0, -5, 36, 76, 100, 1000000}) {
    gFloorState.trapForcedKind = bad;
    PlaceTrap(12, 12, single);
    EXPECT_EQ(gFloorState.trapCount, 0) << bad;
  }
  gFloorState.trapForcedKind = 27;
  // The kind is a good one here, so it is column 200 that gets the trap refused.
  PlaceTrap(200, 12, single);  // off the grid
  EXPECT_EQ(gFloorState.trapCount, 0);
  PlaceTrap(12, 12, single);
  EXPECT_EQ(gFloorState.trapCount, 1);
  EXPECT_EQ(gFloorState.traps[1].kind, 27);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(12, 12)], 1);
  gFloorState.spawnFromLayout = 0;
}

TEST_F(Traps, SoundTrapRing) {
  // The ring is the 3 x 3 block around the hero with his own cell included: x from 10 to 12 and y
  // from 17 to 19.
  gHeroState.heroX = 11, gHeroState.heroY = 18;
  gFloorState.monsterGrid[GridIndex(12, 18)] = 3;
  gFloorState.floorItemGrid[GridIndex(10, 17)] = 1;
  gFloorState.floorItems[1].kind = 600, gFloorState.floorItems[1].x = 10, gFloorState.floorItems[1].y = 17;
  gFloorState.tileMap[GridIndex(10, 19)] = kTileWall;
  // Nine cells less the monster, the item and the wall: one kind draw each.
  KitScriptRand({{0, 1}, {1, 1}, {0, 1}, {1, 1}, {0, 1}, {1, 1}});
  SurroundHeroWithSoundTraps();
  KitEndRandScript();
  EXPECT_EQ(gFloorState.trapCount, 6);
  for (int t = 1; t <= gFloorState.trapCount; ++t) {
    // A draw of 0 gives kind 84 and a draw of 1 gives 85. The script alternates them, so the odd
    // records are 84.
    EXPECT_EQ(gFloorState.traps[t].kind, t % 2 == 1 ? 84 : 85);
    EXPECT_EQ(gFloorState.traps[t].revealed, 1);
  }
  EXPECT_NE(gFloorState.trapGrid[GridIndex(11, 18)], 0);
  // Resonance 183 widens the kinds; the table never overflows.
  ClearTraps();
  // Only records 297 to 299 are left, so the ring has to stop after three traps although more of
  // its cells are free.
  gFloorState.trapCount = 296;
  // The kind draw now runs from 0 to 3 instead of 0 to 1, and the new values 2 and 3 give kinds 87
  // and 90.
  gDiscState.resonanceKind = 183;
  KitScriptRand({{2, 3}, {3, 3}, {0, 3}});  // three records left: three draws
  SurroundHeroWithSoundTraps();
  KitEndRandScript();
  EXPECT_EQ(gFloorState.trapCount, 299);
  EXPECT_EQ(gFloorState.traps[297].kind, 87);
  EXPECT_EQ(gFloorState.traps[298].kind, 90);
  EXPECT_EQ(gFloorState.traps[299].kind, 84);
  EXPECT_EQ(CheckItemAndTrapGrids(), "");
}

// For kind 1 a draw of 0 removes the trap and 1 keeps it, but in area 99 it stays even on 0. Kinds
// 30 and 95 go on the non-zero draws given here, while 31, 84 and 94 stay on a 0. Kind 28 takes
// two draws and the second decides: 1 then 0 removes it, 0 then 1 keeps it.
TEST_F(Traps, UsedUpRoll) {
  struct Case {
    int kind, area;
    std::vector<KitDraw> draws;
    bool stays;
  } cases[] = {
      {1, 2, {0}, false},  {1, 2, {1}, true},   {1, 99, {0}, true},  {30, 2, {1}, false}, {95, 99, {3}, false},
      {28, 99, {1, 0}, false}, {28, 2, {0, 1}, true}, {31, 2, {0}, true},  {84, 2, {0}, true},  {94, 2, {0}, true},
      {79, 2, {0}, false}, {82, 2, {0}, false}, {96, 2, {0}, false},
  };
  for (const Case& c : cases) {
    gHeroState.area = c.area;
    gFloorState.trapCount = 5;
    gFloorState.traps[5] = TrapRecord{};
    gFloorState.traps[5].kind = c.kind, gFloorState.traps[5].x = 12, gFloorState.traps[5].y = 12;
    gFloorState.trapGrid[GridIndex(12, 12)] = 5;
    KitScriptRand(c.draws);
    MaybeRemoveFiredTrap(5);
    KitEndRandScript();
    EXPECT_EQ(gFloorState.traps[5].kind != 0, c.stays) << "kind " << c.kind << " area " << c.area;
    // Record and grid have to change together, or the cell would point at an empty record.
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(12, 12)] != 0, c.stays);
  }
}

// Stepping needs presented frames: the headless kit runs them.
class StepOnTraps : public Traps {
 protected:
  void SetUp() override {
    Traps::SetUp();
    // The kit is ended and started again so that it runs in the screen mode set in between.
    KitEnd();
    ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
    ASSERT_EQ(KitInit(), 0);
    gHeroState.heroX = 15, gHeroState.heroY = 15;
    gHeroState.heroHp = 30;
    // Starts at 1 so that a test can see a step on a trap end the dash.
    gHeroState.heroDashing = 1;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
  }
  void TearDown() override {
    Traps::TearDown();
    gHeroState.heroTimeStop = 0;
    KitEnd();
  }
  // A trap of `kind` under the hero, record 4.
  static TrapRecord& Lay(int kind, int param = 0) {
    // The record is laid hidden, so a revealed flag of 1 afterwards can only come from the step.
    gFloorState.trapCount = 4;
    TrapRecord& t = gFloorState.traps[4];
    t = TrapRecord{};
    t.kind = kind, t.x = 15, t.y = 15, t.param = param;
    gFloorState.trapGrid[GridIndex(15, 15)] = 4;
    // This refers to the live record, so the caller sees what a step changes, and after a second
    // Lay the same reference shows the new trap.
    return t;
  }
  static void Step(std::vector<KitDraw> draws, KitAfterScript after = KitAfterScript::kFault) {
    // With kFault a draw past the end of the script is an error, so the list also limits how many
    // rolls a step may make, and an empty list allows none.
    KitScriptRand(draws, after);
    StepOnTrap();
    KitEndRandScript();
  }
  static std::string Line(int i) { return gFrameState.messageLines[i]; }
  static std::string Log(int i) { return gFrameState.messageLog[i]; }
};

// A firing roll of 0, out of 0 to 4, does not fire. The trap is still revealed and named, and it
// is kept because the used-up roll belongs to firing.
TEST_F(StepOnTraps, NotFiredMeansNoUsedUpRoll) {
  TrapRecord& t = Lay(7);
  Step({{0, 4}});  // the firing roll only
  EXPECT_EQ(t.kind, 7);
  EXPECT_EQ(t.revealed, 1);
  EXPECT_EQ(gHeroState.heroDashing, 0);
  EXPECT_EQ(Line(0), std::string(gFloorState.trapKindNames[7]) + "を踏んだ");
  EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
  EXPECT_EQ(gFrameState.messageColorKind, 4);
}

TEST_F(StepOnTraps, AFiredTrapMakesTheUsedUpRoll) {
  TrapRecord& t = Lay(7);
  // 1 and 4 are the two ends of the rolls that fire. The second number is the used-up roll: 1
  // keeps the trap here, and 0 removes it in the next step.
  Step({1, 1});
  EXPECT_EQ(t.kind, 7);
  Step({4, 0});
  EXPECT_EQ(t.kind, 0);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], 0);
}

TEST_F(StepOnTraps, TheGraffitiAlwaysFiresUnlessTimeStands) {
  TrapRecord& t = Lay(19);
  // The graffiti's warning waits for the confirm key.
  std::vector<KitScriptedFrame> presses;
  for (int i = 0; i < 10; ++i) presses.push_back({{kKeyZ}, 0}), presses.push_back({{}, 0});
  KitHeadlessSetScript(presses);
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  Step({{0, 4}}, KitAfterScript::kGenerator);  // the ghost it calls draws from the generator
  // It fires on a roll of 0: the stepping line is logged, its scene runs
  // instead of the refusal line, and the graffiti wipes itself out.
  bool stepped = false;
  // Messages from the scene move the line along the log, so every entry is searched. The log is
  // read from index 1.
  for (int i = 1; i <= kMessageLogEntries; ++i) stepped = stepped || Log(i) == "地面に何か書いてある。";
  EXPECT_TRUE(stepped);
  EXPECT_NE(Line(1), "しかし何も起こらなかった…");
  EXPECT_NE(Line(1), "しかし読まなかった。");
  EXPECT_EQ(t.kind, 0);
  Lay(19);
  gHeroState.heroTimeStop = 1;
  // A roll of 1 would fire an ordinary trap, but stopped time wins over it and the graffiti stays.
  Step({{1, 4}});
  EXPECT_EQ(Line(0), "地面に何か書いてある。");
  EXPECT_EQ(Line(1), "しかし読まなかった。");
  EXPECT_EQ(t.kind, 19);
}

TEST_F(StepOnTraps, AlwaysFiringCases) {
  struct Case {
    const char* what;
    int area, ability;
  } cases[] = {{"the puzzle", 99, 0}, {"ability 355", 2, 355}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroState.area = c.area;
    std::memset(gItemState.abilityActive, 0, sizeof gItemState.abilityActive);
    if (c.ability != 0) gItemState.abilityActive[c.ability] = 1;
    TrapRecord& t = Lay(7);
    // A firing roll of 0 would normally fail, so the missing refusal line shows that it was
    // overridden. The 1 is the used-up roll and keeps the trap.
    Step({0, 1});
    EXPECT_NE(Line(1), "しかし何も起こらなかった…");
    EXPECT_EQ(t.kind, 7);
  }
}

TEST_F(StepOnTraps, HeroSetTrapsActOnlyWhenStepped) {
  TrapRecord& t = Lay(84);
  // A marker: if it is still there after the step, no message was printed.
  strcpy(gFrameState.messageLines[0], "before");
  Step({});  // not even a firing roll
  EXPECT_EQ(Line(0), "before");
  EXPECT_EQ(t.revealed, 0);
  // The command is good for one step, and StepOnTrap itself has to clear it.
  gFloorState.forceTrapFire = 1;
  // Both rolls are 0: the trap fires although a 0 normally fails, and it stays although a 0
  // normally removes it.
  Step({0, 0});
  EXPECT_EQ(gFloorState.forceTrapFire, 0);
  EXPECT_EQ(Line(0), "地面を調べた。");
  EXPECT_EQ(Line(1), "『ザクッ』と書いてあるぞ。");
  EXPECT_EQ(t.kind, 84);  // never used up
  // The hostage trap names the monster kind it holds.
  InitMonsterKinds();
  // param is an index into the monster kinds, so their table has to be filled before the expected
  // name exists.
  Lay(77, 20);
  gFloorState.forceTrapFire = 1;
  Step({0, 1});
  EXPECT_EQ(Line(1), std::string(gCatalogueState.monsterKinds[20].name) + "がいるぞ。");
  // A broken kind number is no trap: nothing happens.
  Lay(55);
  strcpy(gFrameState.messageLines[0], "before");
  gFloorState.forceTrapFire = 1;
  Step({});
  EXPECT_EQ(Line(0), "before");
  gFloorState.forceTrapFire = 0;
}

TEST_F(StepOnTraps, GlassDoesNothingToTheGlassShooter) {
  TrapRecord& t = Lay(29);
  // With this shot equipped the step ends before the reveal, so there is no roll, no message and
  // no change to the trap.
  gItemState.equippedShotKind = 402;
  strcpy(gFrameState.messageLines[0], "before");
  Step({});
  EXPECT_EQ(Line(0), "before");
  EXPECT_EQ(t.revealed, 0);
  EXPECT_EQ(t.kind, 29);
  gItemState.equippedShotKind = 0;
}

TEST_F(StepOnTraps, ForesightSeesTheTrapThrough) {
  TrapRecord& t = Lay(7);
  // Foresight plays a scene that waits for the confirm key, which the presses below answer.
  gDiscState.resonanceKind = 139;
  std::vector<KitScriptedFrame> presses;
  for (int i = 0; i < 10; ++i) presses.push_back({{kKeyZ}, 0}), presses.push_back({{}, 0});
  KitHeadlessSetScript(presses);
  Step({});  // foreseen: no firing roll
  EXPECT_EQ(t.kind, 7);
  // The scene borrows the stopped time and its effect. Left on, they would hold beyond the step
  // and change how later traps act, as the graffiti shows.
  EXPECT_EQ(gHeroState.heroTimeStop, 0);
  EXPECT_EQ(gEffectState.timeStopFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_NE(gFrameState.messageLines[0][0], '\0');
  // With the step-on command the trap fires anyway.
  gFloorState.forceTrapFire = 1;
  // The first 0 fires only because of the command, and the second is the used-up roll, which
  // removes the trap.
  Step({0, 0});
  EXPECT_EQ(t.kind, 0);
  gDiscState.resonanceKind = 0;
}

TEST_F(Traps, MagnetPull) {
  KitEnd();
  ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
  ASSERT_EQ(KitInit(), 0);
  struct Case {
    const char* what;
    int level, magnet, hp;
    std::vector<KitDraw> draws;
    bool dodge;
    // The car takes 31 / 2 = 15 in whole numbers and leaves 16. The pincer brings 30 down to 1 but
    // kills at 1. cause stays 0 in the rows where the hero lives.
    int hpAfter, cause;
  } cases[] = {
      {"the hammer", 0, 1, 30, {1, 0}, false, 25, 0},
      {"a blade needs level 2", 0, 1, 30, {0}, false, 30, 0},
      {"most draws do nothing", 0, 6, 30, {8}, false, 30, 0},
      {"the tin kills", 1, 1, 3, {0}, false, 0, 268},
      {"the car halves", 5, 5, 31, {}, false, 16, 0},
      {"the pincer leaves 1", 6, 6, 30, {}, false, 1, 0},
      {"the pincer kills at 1", 6, 6, 1, {}, false, 0, 277},
      {"the dodge", 0, 1, 30, {0}, true, 30, 0},
      {"no dodge of the person", 4, 4, 30, {0}, true, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroState.magnetLevel = static_cast<uint8_t>(c.magnet);
    // Hp, the turn's damage and the cause carry over between pulls, so each row sets them anew.
    gHeroState.heroHp = c.hp;
    gHeroState.heroDamageThisTurn = 0;
    gHeroState.deathCause = 0;
    // Ability 127 is the dodge. In its own row hp stays at 30, but the person at level 4 still
    // takes 20 from a hero who has it.
    gItemState.abilityActive[127] = c.dodge ? 1 : 0;
    KitScriptRand(c.draws);
    ApplyMagnetPull(c.level);
    KitEndRandScript();
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    // The turn's damage counts the hp really lost, so the tin that kills at 3 hp adds 3.
    EXPECT_EQ(gHeroState.heroDamageThisTurn, c.hp - c.hpAfter);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    // The selector and the step counters of the pull must all be back at 0, or its picture would
    // go on after the scene.
    EXPECT_EQ(gEffectState.overlaySelector + gEffectState.hitFxFront + gEffectState.magnetFxStepA + gEffectState.magnetFxStepB + gEffectState.magnetFxStepC + gEffectState.magnetFxStepD, 0);
  }
  gItemState.abilityActive[127] = 0;
  KitEnd();
}

TEST_F(Traps, KindTextsFitTheirFields) {
  for (int k = 0; k < kTrapKinds; ++k) {
    // strlen counts bytes, and a Japanese character takes more than one, so a name has to stay
    // well under 29 characters.
    EXPECT_LE(std::strlen(gFloorState.trapKindNames[k]), 29u) << k;
    EXPECT_LE(std::strlen(gFloorState.trapKindDescriptions[k]), 49u) << k;
    // This checks both directions: each trap kind except 35 has a name, and every other number in
    // the table has an empty one.
    EXPECT_EQ(gFloorState.trapKindNames[k][0] != '\0', IsTrapKind(k) && k != 35) << k;
  }
}

}  // namespace
