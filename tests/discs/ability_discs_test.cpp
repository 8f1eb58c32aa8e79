// The ability DISCs 300..321 on the fight arena of the DISC handlers (room 1
// over columns 10..30, rows 10..25; the hero on (15, 15) facing right), with
// the damage sweep of their area attacks and the trap-setting family.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "discs/disc_handler_fixture.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows_middle.h"
#include "discs/disc_steps.h"
#include "floors/special_floors.h"
#include "floors/traps.h"
#include "hero/shooting.h"
#include "turn/world_turn.h"
#include "kit/platform.h"
#include "support/fight_world.h"

namespace {

using disc_test::Sounds;
using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;

// Runs DISC handlers on a small arena and compares hit points, traps, floor items, messages, turn
// state and presented frames with worked-out results. A test arranges the global game state, often
// scripts the random draws, calls Activate or ActivateCharge, then reads the same globals back.
// DrawsUsedUp closes most scripted runs, so a handler that draws too rarely is caught even when
// the damage looks right. Since the state is global, tests that loop over cases clear what the
// previous case left before they activate again.
class AbilityDiscs : public disc_test::DiscHandlers {
 protected:
  // The base fixture goes first, then the state that would change results here. The rain tests
  // finish with wetGround or raining at 1, and a wet ground widens the reach of DISC 316, so both
  // must start at 0. The sight flags start at 0 so that a later 1 comes from the handler.
  void SetUp() override {
    DiscHandlers::SetUp();
    fight_test::ClearItemPlaces();
    ClearTraps();
    gDiscState.wetGround = 0;
    gDiscState.raining = 0;
    gHeroState.heroSeesTraps = 0;
    gHeroState.heroSeeInvisible = 0;
    gHeroState.enemyActionsShown = 0;
    gRenderState.fadeImageMode = 0;
    gRenderState.fadeAlpha = 0;
  }
  // The charge DISC of `kind` alone in the bag with `count` charges, its
  // handler run. Returns the frames it presented.
  int ActivateCharge(int kind, int count) {
    // SelectDiscInBag leaves the DISC in bag slot 1, which is why the charges are written to
    // inventory[1] after it and before the handler runs.
    fight_test::SelectDiscInBag(kind, 0);
    gItemState.inventory[1].count = count;
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    // This result is dropped on purpose: it takes away frames counted earlier, so the second call
    // reports only those of the handler.
    FramesPresented();
    DiscHandlerOf(kind)(0);
    return FramesPresented();
  }
  // A sturdy monster that no sweep kills.
  static int PutSturdy(int x, int y, int kind = 24) {
    // 900 hit points keep the monster alive and in its slot, so damage can be read as 900 minus
    // what is left. The slot is returned because the draws are scripted in slot order.
    const int s = PutMonster(kind, x, y);
    gFloorState.monsters[s].hp = 900;
    return s;
  }
  // Puts an item in the first free slot and returns that slot. The table and the grid must agree,
  // since the grid holds the slot number of the item on a cell. A free slot has to exist, as the
  // search has no upper bound.
  static int FloorItem(int kind, int x, int y) {
    // Slot 0 is skipped because a 0 in floorItemGrid means an empty cell.
    int i = 1;
    while (gFloorState.floorItems[i].kind != 0) ++i;
    // The fresh record leaves seen, room and unpaid at 0, so the fetching test can tell that the
    // handler set the first two.
    gFloorState.floorItems[i] = ItemRecord{};
    gFloorState.floorItems[i].kind = kind;
    gFloorState.floorItems[i].x = x;
    gFloorState.floorItems[i].y = y;
    gFloorState.floorItemGrid[GridIndex(x, y)] = i;
    // The count is the highest slot in use, not the number of items, so filling a gap lower down
    // leaves it alone.
    if (i > gFloorState.floorItemCount) gFloorState.floorItemCount = i;
    return i;
  }
};

// The scene's rain streaks: five a frame, three draws each.
void AddRainDraws(std::vector<KitDraw>& draws, int frames) {
  // That makes 15 draws a frame, so 40 frames of rain take 600 entries. A pair holds the value to
  // hand out and the upper end of its range, and the three must stay in this order because the
  // script is used up in sequence.
  for (int f = 0; f < frames * 5; ++f) {
    draws.push_back({0, 339});
    draws.push_back({0, 279});
    draws.push_back({0, 99});
  }
}

// The frames a routine presents while it rains.
int RainingFramesOf(const std::function<void()>& routine) {
  // Counts only frames presented with raining at 1 or more, as those are the ones that need streak
  // draws. The routine really runs and changes the game state, so callers must set the scene up
  // again before the scripted run.
  int frames = 0;
  fight_test::QueueConfirms();
  ClearInputCounters();
  const int hook = KitAddPresentHook([&] { frames += gDiscState.raining >= 1 ? 1 : 0; });
  routine();
  // The hook holds a reference to the local counter and must be gone before this function returns.
  KitRemovePresentHook(hook);
  return frames;
}

// ---- The damage sweep (through the blood-boiling DISC: 3 x spirit + a draw).

TEST_F(AbilityDiscs, TheSweepHitsAMemberOnceADoorwayMonsterPerRoomSideAndSparesTheFigureAndGuardedCompanions) {
  // The room's lower right corner cell is a doorway between two room cells.
  gFloorState.tileMap[GridIndex(30, 25)] = kTileCorridor;
  // Monsters are placed in the order their draws are expected: the member takes the first scripted
  // draw and the doorway monster the second.
  const int member = PutSturdy(25, 20);
  const int door = PutSturdy(30, 25);
  const int figure = PutSturdy(12, 12);
  // Three different reasons to be spared are set up here: the figure by its exempt slot, the
  // companion by its flag together with ability 137, and the far monster by having no room.
  gDiscState.exemptMonsterSlot = figure;
  const int friendSlot = PutSturdy(16, 16);
  gFloorState.monsters[friendSlot].flags |= MONSTER_FLAG_COMPANION;
  gItemState.abilityActive[137] = 1;
  const int far = PutSturdy(40, 40);
  gFloorState.monsters[far].room = 0;
  // One draw per reached monster, in slot order: the member, the doorway.
  KitScriptRand({{1, 2}, {2, 2}});
  Activate(318);
  EXPECT_TRUE(DrawsUsedUp());
  // The hero's spirit is 8, so the member loses 3 x 8 + 1 = 25. The doorway monster makes one draw
  // but takes its damage twice, 2 x (24 + 2) = 52.
  EXPECT_EQ(gFloorState.monsters[member].hp, 900 - (3 * 8 + 1));
  EXPECT_EQ(gFloorState.monsters[door].hp, 900 - 2 * (3 * 8 + 2));
  EXPECT_EQ(gFloorState.monsters[figure].hp, 900);
  EXPECT_EQ(gFloorState.monsters[friendSlot].hp, 900);
  EXPECT_EQ(gFloorState.monsters[far].hp, 900);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gRenderState.screenTintOn, 0);
  EXPECT_EQ(gHeroState.indirectDamage, 0);
}

// With the hero in no room, reach is decided by distance alone: columns 34 and 36 touch him at
// column 35, while column 38 does not. The two scripted draws also prove that nobody else was
// reached.
TEST_F(AbilityDiscs, FromACorridorTheSweepTakesOnlyTheRingInSlotOrderAndTheBoostDoublesIt) {
  MakeRoom(kTileCorridor, 31, 15, 40, 15);
  PutHero(35, 15, 6);
  const int behind = PutSturdy(34, 15);
  const int ahead = PutSturdy(36, 15);
  const int twoAway = PutSturdy(38, 15);
  const int member = PutSturdy(20, 20);  // of room 1, which the hero is not in
  gDiscState.activationBoost = 1;
  KitScriptRand({{0, 2}, {2, 2}});
  Activate(318);
  EXPECT_TRUE(DrawsUsedUp());
  // The boost doubles the sum with the draw in it: 2 x (24 + 0) = 48 behind and 2 x (24 + 2) = 52
  // ahead.
  EXPECT_EQ(gFloorState.monsters[behind].hp, 900 - 2 * 24);
  EXPECT_EQ(gFloorState.monsters[ahead].hp, 900 - 2 * 26);
  EXPECT_EQ(gFloorState.monsters[twoAway].hp, 900);
  EXPECT_EQ(gFloorState.monsters[member].hp, 900);
}

// ---- The trap setters.

TEST_F(AbilityDiscs, ATrapSetterRefusesTakenCellsAndAFullTableWithoutPayOrTurn) {
  struct Case {
    const char* what;
    void (*prepare)();
  };
  // The first three cases block the hero's own cell. The last leaves the cell free but the table
  // full: the highest usable slot is kMaxTraps - 1, so a count of that value has no room for one
  // more.
  const std::vector<Case> cases = {
      {"stairs", [] { gFloorState.stairsGrid[GridIndex(15, 15)] = 1; }},
      {"trap", [] { gFloorState.trapGrid[GridIndex(15, 15)] = 7; }},
      {"item", [] { gFloorState.floorItemGrid[GridIndex(15, 15)] = 3; }},
      {"full table", [] { gFloorState.trapCount = kMaxTraps - 1; }},
  };
  const std::vector<std::pair<int, std::string>> setters = {
      {309, "ここには潜ませられない。"}, {317, "ここには貼れない。"}, {400, "ここには仕掛けられない。"},
      {410, "ここには足跡を付けられない。"}, {414, "ここには撃てない。"},
  };
  for (const Case& c : cases) {
    for (const auto& [kind, refusal] : setters) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(kind));
      // Only one obstacle may be present at a time, or an earlier case could cause the refusal
      // meant for this one.
      ClearTraps();
      std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
      std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
      c.prepare();
      // Taken after prepare, because the full-table case changes the count itself.
      const int count = gFloorState.trapCount;
      // Five frames are the bare activation, so a refusal adds no animation.
      EXPECT_EQ(Activate(kind), 5);
      EXPECT_EQ(Line(0), refusal);
      EXPECT_FALSE(Paid());
      EXPECT_EQ(gRunState.turnTaken, 0);
      EXPECT_EQ(gFloorState.trapCount, count);
      // Kind 410 sets pendingWarp when it succeeds, so a refused one must leave it at 0.
      EXPECT_EQ(gHeroState.pendingWarp, 0);
    }
  }
}

TEST_F(AbilityDiscs, ATrapSetterLaysItsRevealedKindOnTheHerosCell) {
  struct Case {
    int kind;
    int trap;
    std::vector<int> sounds;
  };
  const std::vector<Case> cases = {
      {309, 78, {165}}, {317, 81, {165}}, {400, 92, {165}}, {404, 93, {}}, {405, 90, {165}},
      {406, 87, {165}}, {408, 88, {165}}, {409, 91, {165}}, {410, 89, {165}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The previous setter's trap still lies on the hero's cell and would make this one refuse.
    // With the count put back to 4, the new trap lands in slot 5, which the checks below rely on.
    std::memset(gFloorState.trapGrid, 0, sizeof gFloorState.trapGrid);
    gFloorState.trapCount = 4;
    Sounds().clear();
    // Kinds from 400 up pay with a charge, so 2 goes down to 1. The lower kinds pay in the way
    // Paid() checks.
    if (c.kind >= 400) {
      EXPECT_EQ(ActivateCharge(c.kind, 2), 5);
      EXPECT_EQ(gItemState.inventory[1].count, 1);
    } else {
      EXPECT_EQ(Activate(c.kind), 5);
      EXPECT_TRUE(Paid());
    }
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gFloorState.trapCount, 5);
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], 5);
    EXPECT_EQ(gFloorState.traps[5].kind, c.trap);
    EXPECT_EQ(gFloorState.traps[5].revealed, 1);
    EXPECT_EQ(gFloorState.traps[5].room, 1);
    EXPECT_EQ(Sounds(), c.sounds);
  }
  // The footprint remembers where it was laid.
  EXPECT_EQ(gHeroState.footprintX, 15);
  // These checks rest on 410 being among the cases above. The coordinates are the hero's cell at
  // the time of laying.
  EXPECT_EQ(gHeroState.footprintY, 15);
  EXPECT_EQ(gHeroState.pendingWarp, 1);
}

// ---- The handlers.

TEST_F(AbilityDiscs, TheStateSettersSetTheirFlagPayAndEndTheTurn) {
  struct Case {
    int kind;
    int frames;  // -1: a wait for the key lies among them
    int* flag32;
    uint8_t* flag8;
    std::string line0;
  };
  // A row names up to two flags of different widths, and a null pointer means there is none of
  // that width to check.
  const std::vector<Case> cases = {
      {303, 5 + 20, nullptr, &gHeroState.heroDodge, "攻撃をかわしやすくなった！"},
      {305, -1, nullptr, &gFloorState.luckyFloorRequest, "幸運な顔のメイクをしてみた。"},
      {306, -1, &gHeroState.heroSeeInvisible, &gHeroState.enemyActionsShown, "空気の流れを読みとるッ！"},
      {315, -1, &gHeroState.heroSeesTraps, &gHeroState.enemyActionsShown, "第六感を研ぎ澄ますッ！"},
      {320, 5, nullptr, &gHeroState.heroInvisible, "砂鉄を吸い寄せて透明になった。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Kinds 306 and 315 both set enemyActionsShown, so without this reset the second would pass on
    // what the first had written.
    if (c.flag32 != nullptr) *c.flag32 = 0;
    if (c.flag8 != nullptr) *c.flag8 = 0;
    const int frames = Activate(c.kind);
    // Where the handler waits for a key the frame count is left unchecked.
    if (c.frames >= 0) {
      EXPECT_EQ(frames, c.frames);
    }
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    if (c.flag32 != nullptr) {
      EXPECT_EQ(*c.flag32, 1);
    }
    if (c.flag8 != nullptr) {
      EXPECT_EQ(*c.flag8, 1);
    }
    // The first page may have scrolled up by the end.
    EXPECT_TRUE(fight_test::Logged(c.line0));
    EXPECT_EQ(gRenderState.fadeImageMode, 0);
  }
}

TEST_F(AbilityDiscs, TheDiscFoodFillsTheStomachAndRaisesAFullOnesMaximum) {
  struct Case {
    int fullness;
    int maximum;
    int fullnessAfter;
    int maximumAfter;
    std::string line;
  };
  // The food is worth 50: 10 becomes 60, and 70 would become 120 but stops at the maximum of 100.
  // Only a stomach already full raises the maximum, by 1, and fills up to it. At 999 the maximum
  // no longer grows.
  const std::vector<Case> cases = {
      {10, 100, 60, 100, "お腹が少し膨らんだ"},
      {70, 100, 100, 100, "お腹がいっぱいになった。"},
      {100, 100, 101, 101, "最大満腹度が101になった。"},
      {999, 999, 999, 999, "お腹がいっぱいになった。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fullness);
    gHeroState.heroFullness = c.fullness;
    gHeroState.heroMaxFullness = c.maximum;
    gHeroState.hungerTicks = 7;
    Activate(300);
    EXPECT_EQ(gHeroState.heroFullness, c.fullnessAfter);
    EXPECT_EQ(gHeroState.heroMaxFullness, c.maximumAfter);
    EXPECT_EQ(gHeroState.hungerTicks, 0);
    EXPECT_EQ(Line(3), c.line);
    EXPECT_EQ(gRenderState.heroItemFxKind, 0);
    EXPECT_TRUE(TurnEnded());
  }
}

TEST_F(AbilityDiscs, FetchingStopsAtTheFirstItemWithNoFreeCellLeft) {
  std::vector<int> items;
  // Eleven items in one row, the third unpaid, leave ten to fetch for nine cells, so the last one
  // finds no place.
  for (int i = 0; i < 11; ++i) items.push_back(FloorItem(600, 20 + i, 22));
  gFloorState.floorItems[items[2]].unpaid = 1;  // the shop's goods stay
  Activate(301);
  // Nine cells round the hero, taken in order by the first nine fetchable.
  const std::vector<std::pair<int, int>> cells = {{15, 15}, {14, 15}, {16, 15}, {15, 16}, {15, 14},
                                                  {14, 16}, {16, 16}, {14, 14}, {16, 14}};
  // This index moves on only for items that were fetched. The unpaid one therefore uses up no
  // cell: item 3 goes to cells[2], and item 10 stays at column 30.
  size_t next = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemRecord& item = gFloorState.floorItems[items[i]];
    if (i == 2 || next == cells.size()) {
      EXPECT_EQ(item.x, 20 + static_cast<int>(i)) << i;
      continue;
    }
    EXPECT_EQ(item.x, cells[next].first) << i;
    EXPECT_EQ(item.y, cells[next].second) << i;
    EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(item.x, item.y)], items[i]);
    EXPECT_EQ(item.seen, 1);
    EXPECT_EQ(item.room, 1);
    ++next;
  }
  // The old cell must be emptied too, or the grid would show the same item in two places.
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(20, 22)], 0);
  EXPECT_EQ(Line(0), "9個　拾ってきた。");
  EXPECT_EQ(gEffectState.fetchFxShown, 0);
  EXPECT_TRUE(TurnEnded());
  // Nothing to fetch: its own words.
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
  Activate(301);
  EXPECT_EQ(Line(0), "１個も拾ってこなかったど！");
}

TEST_F(AbilityDiscs, DraggingAlongAtOneHpKillsOnlyTheHeroAndAtNineHalvesHim) {
  const int s = PutSturdy(16, 15);
  // At 1 HP the hero dies before anyone else is hurt. The empty script shows that no damage was
  // drawn, and the turn is not marked as taken.
  gHeroState.heroHp = 1;
  gDiscState.discVanished = 0;
  KitScriptRand({});
  Activate(302, 0, 0);  // the last use: the DISC goes, but no message says so
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.heroDead, 1);
  EXPECT_EQ(gHeroState.deathCause, 247);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gFloorState.monsters[s].hp, 900);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_FALSE(fight_test::Logged("ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した"));
  EXPECT_EQ(gRenderState.despairPose, 0);

  // The second half goes on in the same scene, so the death and the damage counter are undone
  // first. Monster s is still at 900, as the first half did not touch it.
  gHeroState.heroDead = 0;
  gHeroState.heroHp = 9;
  gHeroState.heroDamageThisTurn = 0;
  gFloorState.tileMap[GridIndex(30, 25)] = kTileCorridor;
  const int door = PutSturdy(30, 25);
  KitScriptRand({{1, 3}, {3, 3}});
  Activate(302);
  EXPECT_TRUE(DrawsUsedUp());
  // 9 / 2 rounds down to 4. The damage counter ends at 2 although 5 HP are gone, so the two must
  // not be taken for the same number.
  EXPECT_EQ(gHeroState.heroHp, 4);
  EXPECT_EQ(gHeroState.heroDamageThisTurn, 2);
  // The damage here is 16 plus the draw: 17 for s, and 16 + 3 = 19 taken twice in the doorway. The
  // total counts both doorway hits, 17 + 38 = 55.
  EXPECT_EQ(gFloorState.monsters[s].hp, 900 - 17);
  EXPECT_EQ(gFloorState.monsters[door].hp, 900 - 2 * 19);
  EXPECT_EQ(gHeroState.areaDamageTotal, 17 + 2 * 19);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AbilityDiscs, TheRainStrikesGrowsFrogsPowersUpAndStopsWithoutTheApology) {
  int struck = 0;
  int frog = 0;
  int small = 0;
  int grown = 0;
  // Rebuilds monsters and items from nothing, since the counting run grows the items and wounds
  // the monsters. The struck monster is placed first and so takes the first strike draw.
  auto setUp = [&] {
    gFloorState.monsterCount = 0;
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    struck = PutSturdy(20, 20);
    frog = PutSturdy(19, 18, 21);
    gFloorState.monsters[frog].level = 0;
    small = FloorItem(650, 25, 12);
    grown = FloorItem(651, 26, 12);
  };
  // The streaks fall over 40 frames, the two strikes (alike: both in view),
  // and 10 frames; then the rain stops. A first run counts the frames.
  setUp();
  const int raining = RainingFramesOf([&] { Activate(304); });
  // The 50 frames outside the strikes are taken off and the rest split in two. The assertion after
  // it fails if the rest is odd, when the halves could not be equal.
  const int perStrike = (raining - 50) / 2;
  ASSERT_EQ(raining, 50 + 2 * perStrike);
  setUp();
  std::vector<KitDraw> draws;
  AddRainDraws(draws, 40);
  // The strike draws must sit exactly between the streaks: 40 frames of rain, one draw, one
  // strike's frames, the other draw, then the last strike and the closing 10 frames.
  draws.push_back({1, 2});
  AddRainDraws(draws, perStrike);
  draws.push_back({0, 2});
  AddRainDraws(draws, perStrike + 10);
  KitScriptRand(draws);
  Activate(304);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[struck].hp, 900 - 25);
  // Growth goes one step for an item: 650 becomes 651, and 651 becomes 653, not 652. The item that
  // has just become 651 is not grown again in the same rain.
  EXPECT_EQ(gFloorState.floorItems[small].kind, 651);
  EXPECT_EQ(gFloorState.floorItems[grown].kind, 653);
  // The powered-up monster goes from level 0 to 2 and its hit points are set to 1.2 times its
  // kind's maximum. That replaces the 900, so its own strike cannot be read from them.
  EXPECT_EQ(gFloorState.monsters[frog].level, 2);
  EXPECT_EQ(gFloorState.monsters[frog].hp, 12 * MonsterKindAt(21).maxHp / 10);
  EXPECT_EQ(gDiscState.raining, 0);
  EXPECT_EQ(gDiscState.wetGround, 1);
  EXPECT_EQ(gHeroState.heroSeesTraps, 1);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_TRUE(fight_test::Logged("雨が降ってきた。"));
  EXPECT_TRUE(fight_test::Logged("地面のカエルが成長したようだ。"));
  EXPECT_TRUE(fight_test::Logged("パワーアップした敵がいるようだ…"));
  EXPECT_EQ(gFloorState.trapCount, 0);
  EXPECT_EQ(gHeroState.heroHaste, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AbilityDiscs, WithTheApologyTheRainStaysLaysTrapsRoundTheHeroAndBlesses) {
  gItemState.abilityActive[129] = 1;
  gDiscState.rainBlessing = 1;
  PutHero(11, 11, 6);  // the block runs into the wall
  FloorItem(600, 12, 12);
  gFloorState.stairsGrid[GridIndex(13, 13)] = 1;
  // Nobody to strike: the only draws are the streaks of the rain that stays
  // (counted on a first run of the same rain).
  const int raining = RainingFramesOf([&] {
    Activate(304);
    // The rain stays on after this DISC, so it is stopped and the traps are removed by hand.
    // Otherwise the second run would find the cells taken and the rain already falling.
    gDiscState.raining = 0;
    ClearTraps();
  });
  std::vector<KitDraw> draws;
  AddRainDraws(draws, raining);
  // The same queued confirms and cleared counters as in RainingFramesOf keep the number of frames,
  // and with it the number of streak draws, equal in both runs.
  fight_test::QueueConfirms();
  ClearInputCounters();
  KitScriptRand(draws);
  Activate(304);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gDiscState.raining, 1);
  EXPECT_TRUE(fight_test::Logged("なんと雨を固定した！"));
  // The 5 by 5 block: the room's cells but the item's and the stairs'.
  int traps = 0;
  for (int y = 9; y <= 13; ++y)
    for (int x = 9; x <= 13; ++x)
      if (gFloorState.trapGrid[GridIndex(x, y)] != 0) {
        ++traps;
        EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[GridIndex(x, y)]].kind, 83);
        EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[GridIndex(x, y)]].revealed, 1);
      }
  // Of the columns and rows 9 to 13 only 10 to 13 lie in the room, giving 4 x 4 = 16 cells. The
  // hero's own cell counts and gets a trap.
  EXPECT_EQ(traps, 16 - 2);
  EXPECT_EQ(gHeroState.heroHaste, 1);
  EXPECT_EQ(gHeroState.heroAttackUp, 1);
  // At the grid's corner the block is cut, and the table's end stops it.
  std::memset(gFloorState.trapGrid, 0, sizeof gFloorState.trapGrid);
  // At (0, 0) the block shrinks to 3 by 3, which is still more cells than the table has slots.
  // From kMaxTraps - 3 just two more traps fit before the last slot is used.
  gFloorState.trapCount = kMaxTraps - 3;
  MakeRoom(2, 0, 0, 5, 5);
  PutHero(0, 0, 6);
  Activate(304);
  EXPECT_EQ(gFloorState.trapCount, kMaxTraps - 1);
}

TEST_F(AbilityDiscs, DrainingNutrientsFeedsTheHeroOnlyWhenItReachedSomeone) {
  // Half full leaves room for the whole gain, so the maximum does not cut the sum checked below.
  gHeroState.heroFullness = 50;
  gHeroState.heroMaxFullness = 100;
  KitScriptRand({});
  Activate(313);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroFullness, 50);
  EXPECT_EQ(Line(0), "");
  EXPECT_TRUE(TurnEnded());

  PutSturdy(16, 15);
  PutSturdy(20, 20);
  KitScriptRand({{2, 2}, {1, 2}});
  Activate(313);
  EXPECT_TRUE(DrawsUsedUp());
  // The hero gains the damage dealt, 16 plus the draw for each monster: 18 + 17 = 35, the total
  // named in the message.
  EXPECT_EQ(gHeroState.heroFullness, 50 + 18 + 17);
  EXPECT_EQ(Line(0), "合計 35 の養分を吸収した。");
  EXPECT_EQ(Line(1), "満腹度が回復した。");
}

TEST_F(AbilityDiscs, TheDollAndTheBombGoInFrontOrAreRefusedLikeABlockedCell) {
  for (int kind : {308, 394}) {
    SCOPED_TRACE(kind);
    // The loop's first monster would still stand in front of the hero and block the second kind.
    gFloorState.monsterCount = 0;
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    const int frames = Activate(kind);
    const int slot = LiveMonsterAt(16, 15);
    // Slot 0 stands for nobody, so the lookups after it make sense only once a monster was found.
    ASSERT_NE(slot, 0);
    EXPECT_EQ(gFloorState.monsters[slot].kind, kind == 308 ? 6 : 17);
    EXPECT_EQ(frames, 10 + (kind == 308 ? 15 : 5));
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gEffectState.sparkFxX, 5 * 40);
    EXPECT_EQ(gEffectState.sparkFxY, 4 * 40);
    EXPECT_EQ(gFloorState.spawnReqPlacedDoll + gFloorState.spawnReqHomingBomb, 0);
    // Now the cell is taken; a wall is refused the same way.
    EXPECT_EQ(Activate(kind), 5);
    EXPECT_EQ(gRunState.turnTaken, 0);
    EXPECT_FALSE(Paid());
    // Facing 4 is left, which makes (14, 15) the target cell. Tile and facing are both put back,
    // as the next kind needs its free cell on the right.
    gHeroState.heroFacing = 4;
    gFloorState.tileMap[GridIndex(14, 15)] = kTileWall;
    EXPECT_EQ(Activate(kind), 5);
    EXPECT_EQ(gRunState.turnTaken, 0);
    gFloorState.tileMap[GridIndex(14, 15)] = 1;
    gHeroState.heroFacing = 6;
  }
}

TEST_F(AbilityDiscs, TheGhostRoomIsRequestedBeforeTheFixedFloorsAndTheDiscIsUsedUp) {
  struct Case {
    int area;
    int floor;
    bool requested;
  };
  // The pairs sit on the edges of the allowed floors: in area 1 floor 10 is the last accepted and
  // 11 is refused. Area 5 has a lower edge as well: 19 is too early, 20 works, and 49 is refused
  // again.
  const std::vector<Case> cases = {{1, 10, true},  {1, 11, false}, {2, 28, true},  {6, 29, false},
                                   {3, 97, true},  {3, 98, false}, {5, 19, false}, {5, 20, true},
                                   {5, 49, false}, {4, 80, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.floor));
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    // Cleared for each case, or a refused floor would still show the 98 requested by an accepted
    // one.
    gFloorState.specialFloorRequest = 0;
    Activate(321, 0, 5);
    EXPECT_EQ(gItemState.inventoryCount, 0);  // used up at plus 5
    EXPECT_EQ(gFloorState.specialFloorRequest, c.requested ? 98 : 0);
    EXPECT_TRUE(fight_test::Logged(c.requested ? "次の階で部屋の幽霊に入れるぞ！" : "何も起こらなかったようだ・・・"));
    EXPECT_TRUE(TurnEnded());
  }
}

TEST_F(AbilityDiscs, TheBerserkCrowdReachesTheNeighboursOrAfterARainTheWholeFloor) {
  const int near = PutSturdy(16, 16);
  gFloorState.monsters[near].sleep = 5;
  const int member = PutSturdy(25, 20);
  const int far = PutSturdy(45, 40);
  // Room 3 puts this monster outside the hero's room. The member at (25, 20) is not next to the
  // hero either, but shares his room and is reached by the first use.
  gFloorState.monsters[far].room = 3;
  HoldHero(near);
  Activate(316, 1);
  // Going berserk also wakes the sleeper and breaks its hold on the hero.
  EXPECT_EQ(gFloorState.monsters[near].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[near].berserkTurns, 1);
  EXPECT_EQ(gFloorState.monsters[member].berserkTurns, 1);
  EXPECT_EQ(gFloorState.monsters[far].berserkTurns, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gSoundState.requestedTrack, 980);
  EXPECT_EQ(gRenderState.starEffect, 1);
  // Nothing else is changed for the second use, so the far monster is reached because of the wet
  // ground alone.
  gDiscState.wetGround = 1;
  Activate(316);
  EXPECT_EQ(gFloorState.monsters[far].berserkTurns, 1);
  EXPECT_TRUE(fight_test::Logged("地面が濡れて伝達力が上がっている！"));
}

TEST_F(AbilityDiscs, ThePlaneHitsUpToTenDrawnMonstersOnceEach) {
  const int a = PutSturdy(20, 20);
  const int b = PutSturdy(21, 20);
  // The planes' passes: a new plane from the right edge every ten of the 80
  // frames.
  std::vector<KitDraw> draws;
  // The pass draws come before the hits: 80 frames with a plane every ten make 8 pairs.
  for (int f = 0; f < 8; ++f) {
    draws.push_back({0, 7});
    draws.push_back({0, 279});
  }
  // Slot 0, then a, a again (already hit), b; the rest of the 200 draws miss.
  draws.insert(draws.end(), {{0, 2}, {a, 2}, {1, 2}, {a, 2}, {b, 2}, {0, 2}});
  // A damage draw follows only a slot hit for the first time, so the six entries above hold four
  // slot picks and two damages. The loop supplies the other 196 picks, where 0 means nobody.
  for (int i = 4; i < 200; ++i) draws.push_back({0, 2});
  KitScriptRand(draws);
  Activate(312);
  EXPECT_TRUE(DrawsUsedUp());
  // The damage is 40 plus the draw. Monster a was picked twice but shows only 41, so the second
  // pick did nothing.
  EXPECT_EQ(gFloorState.monsters[a].hp, 900 - 41);
  EXPECT_EQ(gFloorState.monsters[b].hp, 900 - 40);
  EXPECT_EQ(gEffectState.planeShotFxMode, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AbilityDiscs, TheWhispererLowersTheSpiritsButNotBelowZero) {
  // Starting from 0 shows that the current value has a floor, while the maximum still drops from 3
  // to 2.
  gHeroState.heroSpirit = 0;
  gHeroState.heroMaxSpirit = 3;
  Activate(311);
  EXPECT_EQ(gHeroState.heroSpirit, 0);
  EXPECT_EQ(gHeroState.heroMaxSpirit, 2);
  EXPECT_EQ(Line(3), "最大精神力が１下がってしまった！");
  EXPECT_EQ(gEffectState.whisperFxStep, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AbilityDiscs, TheCatPlantFiresItsOwnAirBullet) {
  // The leftover follow-up is set beforehand to show that this shot clears it. The shot request is
  // back at 0 as well, so the bullet was fired within the activation, without a random draw.
  gHeroState.bombShotFollowUp = 1;
  KitScriptRand({});
  Activate(314);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.airShotRequest, 0);
  EXPECT_EQ(gHeroState.bombShotFollowUp, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(Line(0), "「うにゃあ」");
}

}  // namespace
