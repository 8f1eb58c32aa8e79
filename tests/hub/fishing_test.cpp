// Fishing with a companion: what is hooked, where it lands, and the miss.
#include <cstring>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hub/companion_lines.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "kit/platform.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

namespace cl = companionlines;

// The fisher (slot 1) stands on (10, 10) in room 1; the hero on (10, 9).
class Fishing : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitMonsterKinds();
    Arrange();
  }
  // Tests that run several cases call this again for each one, because a fishing moves monsters
  // and changes the count and the cooldown. Each floor tile holds its room's number: room 1 spans
  // 5 to 15 both ways, room 2 spans x 30 to 35.
  static void Arrange() {
    ClearFloorState();
    for (int y = 5; y <= 15; ++y)
      for (int x = 5; x <= 15; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
    for (int y = 5; y <= 15; ++y)
      for (int x = 30; x <= 35; ++x) gFloorState.tileMap[GridIndex(x, y)] = 2;
    gHeroState.heroX = 10;
    gHeroState.heroY = 9;
    Put(1, 107, 10, 10, 1, 0x10);
    gFloorState.monsterCount = 1;
    // RunFishingAllyAction takes no arguments, so the fisher's slot is handed over here.
    gHeroState.targetMonster = 1;
    gHubState.fishingCooldown = 0;
  }
  // Fills the record and its grid cell together, as the two must agree. The returned reference
  // points into the table, so a test can read from it where the fish ended up.
  static MonsterRecord& Put(int slot, int kind, int x, int y, int room, uint32_t flags = 0) {
    MonsterRecord& m = gFloorState.monsters[slot];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.x = static_cast<int8_t>(x);
    m.y = static_cast<int8_t>(y);
    m.room = static_cast<uint8_t>(room);
    m.flags = flags;
    m.hp = 10;
    gFloorState.monsterGrid[GridIndex(x, y)] = slot;
    // The count is only ever raised here, so filling a lower slot later does not cut off the
    // higher ones.
    if (slot > gFloorState.monsterCount) gFloorState.monsterCount = slot;
    return m;
  }
  // Walls on every neighbour of the fisher but those listed.
  static void WallIn(const std::vector<std::pair<int, int>>& open) {
    // The fisher's own cell is left alone, but the hero's, (10, 9), becomes a wall like the rest
    // unless it is listed. An empty list closes all eight neighbours.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) gFloorState.tileMap[GridIndex(10 + dx, 10 + dy)] = kTileWall;
    for (auto [x, y] : open) gFloorState.tileMap[GridIndex(x, y)] = 1;
  }
  static void Fish(const std::vector<KitDraw>& draws) {
    KitScriptRand(draws);
    RunFishingAllyAction();
    KitEndRandScript();
  }
  static std::string Log(int i) { return gFrameState.messageLog[i]; }
};

TEST_F(Fishing, AMonsterInAnotherRoomIsReeledToTheLastFreeNeighbour) {
  MonsterRecord& fish = Put(2, 12, 32, 8, 2);
  fish.sleep = 3;
  Put(3, 12, 11, 11, 1);  // in the fisher's room: never hooked
  WallIn({{9, 11}, {11, 11}, {9, 10}});
  // Mode 1; the first try draws the fisher's room mate, the second the fish.
  Fish({{0, 7}, {3, 3}, {2, 3}});
  EXPECT_EQ(fish.x, 9);
  EXPECT_EQ(fish.y, 11);
  EXPECT_EQ(fish.room, 1);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(32, 8)], 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(9, 11)], 2);
  EXPECT_EQ(fish.sleep, 0);
  EXPECT_EQ(fish.pose, 0);
  EXPECT_EQ(Log(1), cl::kFishCaught);
  EXPECT_EQ(gHubState.fishingCooldown, 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gFloorState.monsters[1].attacking, 0);
}

TEST_F(Fishing, WithEveryOtherMonsterInTheFishersRoomNothingIsHooked) {
  Put(2, 12, 12, 12, 1);
  std::vector<KitDraw> draws = {{2, 7}};
  // The draws run through 0, 1 and 2: the unused slot, the fisher and his room mate. None can be
  // hooked, so the search has to give up by itself and report a miss.
  for (int i = 0; i < 1000; ++i) draws.push_back({i % 3, 2});
  Fish(draws);
  EXPECT_EQ(gFloorState.monsters[2].x, 12);
  EXPECT_EQ(gFloorState.monsters[2].y, 12);
  EXPECT_EQ(Log(1), cl::kFishMissed);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(Fishing, ABigCatchNeedsAFreeNeighbourAndRoomOnTheTable) {
  struct Case {
    const char* what;
    bool walled;
    int count;
    int wantCount;
  } cases[] = {{"landed", false, 1, 2}, {"no free neighbour", true, 1, 1}, {"table full", false, 298, 298}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange();
    if (c.walled) WallIn({});
    // Only the count is set, with no monsters behind it. At 298 the table already counts as full,
    // so the catch is refused.
    gFloorState.monsterCount = c.count;
    Fish({{5, 7}});
    EXPECT_EQ(gFloorState.monsterCount, c.wantCount);
    if (c.wantCount > c.count) {
      EXPECT_EQ(gFloorState.monsters[c.wantCount].kind, 123);
      EXPECT_EQ(gFloorState.monsters[c.wantCount].hp, 60);
      EXPECT_EQ(Log(1), cl::kFishBigCatch);
    } else {
      // The slot after the last must stay empty: slot 2 when the fisher is walled in, slot 299
      // when the table is full.
      EXPECT_EQ(gFloorState.monsters[c.count + 1 < 300 ? c.count + 1 : 299].kind, 0);
      EXPECT_EQ(Log(1), cl::kFishMissed);
    }
  }
}

TEST_F(Fishing, AnItemFromAnotherRoomLandsBesideTheFisher) {
  ItemRecord& item = gFloorState.floorItems[4];
  item = ItemRecord{};
  item.kind = 560;
  item.x = 33;
  item.y = 12;
  item.room = 2;
  gFloorState.floorItemGrid[GridIndex(33, 12)] = 4;
  gFloorState.floorItemCount = 4;
  WallIn({{11, 9}, {11, 11}});
  gFloorState.trapGrid[GridIndex(11, 11)] = 1;  // a trap: no landing there
  // 6 chooses an item as the catch and 4 is its slot, the highest since floorItemCount is 4. With
  // the trap on (11, 11), only (11, 9) is left to land on.
  Fish({{6, 7}, {4, 4}});
  EXPECT_EQ(item.x, 11);
  EXPECT_EQ(item.y, 9);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(33, 12)], 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(11, 9)], 4);
  EXPECT_EQ(Log(1), cl::kFishCaught);
}

// What each presented frame of a fishing showed: the overlay selector, the
// cast step and the reel step.
struct FishFrame {
  int selector, cast, reel;
  bool operator==(const FishFrame&) const = default;
};
void Repeat(std::vector<FishFrame>& out, int n, FishFrame f) {
  for (int i = 0; i < n; ++i) out.push_back(f);
}

// The exact sequence of frames is compared, so a step held one frame too long fails. A catch takes
// 129 frames and a miss 107; they are the same for the first 91, up to the end of the bite line.
TEST_F(Fishing, TheCastTheBiteAndTheReelTakeTheirFrames) {
  struct Case {
    const char* what;
    bool fishInReach;
  } cases[] = {{"a catch", true}, {"a miss", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Arrange();
    std::vector<KitDraw> draws = {{0, 7}};
    if (c.fishInReach) {
      Put(2, 12, 32, 8, 2);
      draws.push_back({2, 2});
    } else {
      // The fisher is the only monster, so the draws alternate between 0 and 1 and neither can be
      // hooked.
      for (int i = 0; i < 1000; ++i) draws.push_back({i % 2, 1});
    }
    std::vector<FishFrame> shown;
    const int hook = KitAddPresentHook([&] { shown.push_back({gEffectState.overlaySelector, gEffectState.fishCastStep, gEffectState.fishReelStep}); });
    Fish(draws);
    KitRemovePresentHook(hook);
    std::vector<FishFrame> want;
    Repeat(want, 5, {0, 0, 0});
    // Cast steps 1 to 4 last four frames each, 16 in all, while steps 5 and 6 take one frame each
    // before the reel starts to count.
    for (int step = 1; step <= 4; ++step) Repeat(want, 4, {1, step, 0});
    Repeat(want, 1, {1, 5, 0});
    Repeat(want, 1, {1, 6, 0});
    // The line in the water until the bite, then the bite line's scroll.
    for (int reel = 1; reel <= 62; ++reel) Repeat(want, 1, {1, 6, reel});
    Repeat(want, 6, {1, 6, 62});
    if (c.fishInReach) {
      Repeat(want, 6, {1, 6, 62});  // the catch line's scroll
      for (int reel = 63; reel <= 84; ++reel) Repeat(want, 1, {1, 6, reel});  // reeled in
      Repeat(want, 10, {1, 6, 84});
    } else {
      // After a miss the reel step jumps from 62 to 100, a range of its own, where a catch goes on
      // from 63 to 84.
      for (int reel = 100; reel <= 104; ++reel) Repeat(want, 1, {1, 6, reel});  // the empty hook
      Repeat(want, 11, {1, 6, 104});  // the miss line's scroll and five frames
    }
    EXPECT_EQ(shown, want);
    // The overlay and all its steps must be back at 0, or the next fishing would not start from
    // the blank frames expected above.
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(gEffectState.fishCastStep, 0);
    EXPECT_EQ(gEffectState.fishReelStep, 0);
    EXPECT_EQ(gEffectState.fishMode, 0);
  }
}

}  // namespace
}  // namespace menu_test
