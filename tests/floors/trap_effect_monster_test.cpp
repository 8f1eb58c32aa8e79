// Hero-set traps catching monsters: when the end-of-turn pass calls a
// handler, and what each handler of kinds 78 to 98 does to the monster and
// the trap.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effect_fixture.h"
#include "floors/trap_effects.h"
#include "floors/trap_effects_monsters.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"

namespace {

// Records 1 to 4 stay empty, so the lure that the hostage trap lays is expected in record 6, one
// past this one.
constexpr int kTrapRecord = 5;
constexpr int kX = 32, kY = 12;

// A trap of `kind` as record 5 on (x, y).
void LayTrap(int kind, int x = kX, int y = kY, int revealed = 1, int record = kTrapRecord) {
  // The count is raised here but not lowered, so a test that wants another count sets it after
  // this call.
  if (gFloorState.trapCount < record) gFloorState.trapCount = record;
  TrapRecord& t = gFloorState.traps[record];
  t = TrapRecord{};
  t.kind = kind;
  t.x = x;
  t.y = y;
  t.revealed = static_cast<uint8_t>(revealed);
  // The room is read from the tile map, so the scene has to be reset before a trap is laid.
  t.room = gFloorState.tileMap[GridIndex(x, y)];
  gFloorState.trapGrid[GridIndex(x, y)] = record;
}

// True while the record still has a kind and its grid cell still points back at it. Losing either
// one makes it false, so a false result alone does not tell a full removal from a half one.
bool TrapStays(int record = kTrapRecord) {
  const TrapRecord& t = gFloorState.traps[record];
  return t.kind != 0 && gFloorState.trapGrid[GridIndex(t.x, t.y)] == record;
}

// The state sits in globals, so SetUp gives only the first case a fresh scene. Tests that loop
// over cases call ResetTrapScene again for each one.
class TrapEffectMonster : public ::testing::Test {
 protected:
  void SetUp() override { ResetTrapScene(); }
  void TearDown() override { EndTrapScene(); }
};

// The first row is caught. The later ones change the visibility, the monster's flags or kind, or
// the trap's kind, so a failing row points at one condition of the pass.
TEST_F(TrapEffectMonster, ThePassDispatchesByItsConditions) {
  // The snail (86) is the probe: when its handler runs the trap goes and the
  // monster turns slow.
  struct Case {
    const char* what;
    int monsterKind;
    uint32_t flags;
    int trapKind, revealed, lit, seesTraps;
    bool caught;
  } cases[] = {
      {"a revealed trap", 1, 0, 86, 1, 0, 0, true},
      {"a hidden trap on a dark floor", 1, 0, 86, 0, 0, 0, false},
      {"a hidden trap on a lit floor", 1, 0, 86, 0, 1, 0, true},
      {"a hidden trap the hero can see", 1, 0, 86, 0, 0, 1, true},
      {"a companion", 1, 0x10, 86, 1, 0, 0, false},
      {"a neutral monster", 1, 0x08, 86, 1, 0, 0, false},
      {"the place marker, kind 50", 50, 0, 86, 1, 0, 0, false},
      {"the hostage lure, kind 77", 1, 0, 77, 1, 0, 0, false},
      {"the rose thorn, kind 95", 1, 0, 95, 1, 0, 0, false},
      {"no handler above 98", 1, 0, 99, 1, 0, 0, false},
      {"a dungeon trap", 1, 0, 7, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrapScene();
    const int s = AddMonster(c.monsterKind, kX, kY, 20, c.flags);
    LayTrap(c.trapKind, kX, kY, c.revealed);
    // A hidden trap needs just one of these two to catch: lit 0 and sees 0 gives no catch, while 1
    // and 0 or 0 and 1 both do.
    gFloorState.floorLit = c.lit;
    gHeroState.heroSeesTraps = c.seesTraps;
    CatchMonsterOnHeroTrap(s);
    EXPECT_EQ(TrapStays(), !c.caught);
    // 2 is the slow state that the snail leaves. The rows with other trap kinds expect 0 because
    // no handler may run for them.
    EXPECT_EQ(gFloorState.monsters[s].rooted, c.caught ? 2 : 0);
    EXPECT_EQ(gHeroState.heroNoRegen, 0);
    EXPECT_EQ(gFloorState.monsters[s].x, kX);
  }
}

TEST_F(TrapEffectMonster, TheHostageTrap) {
  // A refused kind leaves both sides alone: the trap is not used up and the monster keeps its
  // cell.
  for (int refused : {34, 189, 33, 143, 184, 132, 20, 171}) {
    SCOPED_TRACE(refused);
    ResetTrapScene();
    const int s = AddMonster(refused, kX, kY, 20);
    LayTrap(78);
    CatchMonsterOnHeroTrap(s);
    EXPECT_TRUE(TrapStays());
    EXPECT_EQ(gFloorState.monsters[s].x, kX);
  }

  ResetTrapScene();
  const int s = AddMonster(1, kX, kY, 20);
  // These start at 3, 2 and 1, so the zero sum checked below proves that they were cleared and not
  // just never set.
  gFloorState.monsters[s].meleeTarget = 3, gFloorState.monsters[s].holdTurns = 2, gFloorState.monsters[s].attached = 1;
  LayTrap(78);
  gHeroState.heroDashing = 1;
  CatchMonsterOnHeroTrap(s);
  const MonsterRecord& m = gFloorState.monsters[s];
  // The monster is not killed: its record keeps its kind and hp and is parked at (0, 0), with its
  // old grid cell emptied.
  EXPECT_EQ(m.kind, 1);
  EXPECT_EQ(m.hp, 20);
  EXPECT_EQ(m.x, 0);
  EXPECT_EQ(m.y, 0);
  EXPECT_EQ(m.meleeTarget + m.holdTurns + m.attached + m.pose, 0);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(kX, kY)], 0);
  EXPECT_EQ(gHeroState.heroDashing, 0);
  EXPECT_EQ(gFloorState.traps[kTrapRecord].kind, 0);
  // The lure on the same cell names the monster's kind.
  const int lure = gFloorState.trapGrid[GridIndex(kX, kY)];
  // Record 5 is emptied, yet the lure goes into the next record, 5 + 1 = 6, and not back into the
  // freed one. The assert ends the test on a mismatch because lure indexes the table below.
  ASSERT_EQ(lure, kTrapRecord + 1);
  EXPECT_EQ(gFloorState.trapCount, kTrapRecord + 1);
  EXPECT_EQ(gFloorState.traps[lure].kind, 77);
  // param carries the kind of the caught monster, here 1. The text shown when the hero steps on a
  // lure takes the monster's name from it.
  EXPECT_EQ(gFloorState.traps[lure].param, 1);
  EXPECT_EQ(gFloorState.traps[lure].revealed, 1);
  EXPECT_EQ(gFloorState.traps[lure].room, 2);
  EXPECT_EQ(gFloorState.placeX, kX);
  EXPECT_EQ(gFloorState.placeY, kY);
  EXPECT_TRUE(Logged("ペラペラにした！"));
  EXPECT_EQ(Line(3), "人質の場所に");
  EXPECT_EQ(OverlayLeftovers(), 0);
  // The flattened monster is passed over from now on.
  CatchMonsterOnHeroTrap(s);
  EXPECT_EQ(gFloorState.traps[lure].kind, 77);
}

// Flattening and the lure are separate steps: with no room for a lure the monster still goes to
// (0, 0) and the hostage trap is still used up, so the cell ends with no trap at all.
TEST_F(TrapEffectMonster, TheHostageTrapLeavesNoLureOnAFullFloor) {
  struct Case {
    const char* what;
    // Either limit is enough alone: 200 floor items block the lure with trap records to spare, and
    // a count of kMaxTraps - 1, the last record of the table, blocks it with no items.
    int floorItems, trapCount;
  } cases[] = {{"200 floor items", 200, kTrapRecord}, {"a full trap table", 0, kMaxTraps - 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrapScene();
    const int s = AddMonster(1, kX, kY, 20);
    LayTrap(78);
    gFloorState.floorItemCount = c.floorItems;
    gFloorState.trapCount = c.trapCount;
    CatchMonsterOnHeroTrap(s);
    EXPECT_EQ(gFloorState.monsters[s].x, 0);
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(kX, kY)], 0);
    // Removing the hostage trap does not lower the count, which marks the highest record handed
    // out and not the number of live traps.
    EXPECT_EQ(gFloorState.trapCount, c.trapCount);
  }
}

// With heroSpirit 5 the fire hole takes 5 x 5 + 2 = 27 and leaves 73; the boost makes it 54 and
// leaves 46. The rain takes 5 x 10 + 1 = 51 and leaves 49.
TEST_F(TrapEffectMonster, DamageHandlers) {
  struct Case {
    const char* what;
    int trapKind, monsterKind, hp;
    std::function<void()> setup;
    std::vector<KitDraw> draws;
    int hpAfter;
  } cases[] = {
      {"80: the sand figure, 40", 80, 1, 100, nullptr, {}, 60},
      {"82: the fire hole, spirit x 5 + GetRand(2)", 82, 1, 100, nullptr, {2}, 73},
      {"82: doubled by the activation boost", 82, 1, 100, [] { gDiscState.activationBoost = 1; }, {2}, 46},
      {"83: the fixed rain, spirit x 10 + GetRand(2)", 83, 1, 100, nullptr, {1}, 49},
      {"84: the cutting sound, 10", 84, 1, 100, nullptr, {}, 90},
      {"85: the burning sound halves", 85, 1, 20, nullptr, {}, 10},
      {"85: kind 17 is left with 1", 85, 17, 9, nullptr, {}, 1},
      {"85: kind 171 takes nothing", 85, 171, 9, nullptr, {}, 9},
      {"85: kind 132 takes nothing", 85, 132, 9, nullptr, {}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrapScene();
    gHeroState.heroSpirit = 5;
    const int s = AddMonster(c.monsterKind, kX, kY, c.hp);
    gFloorState.monsters[s].facing = 6;
    LayTrap(c.trapKind);
    if (c.setup) c.setup();
    KitScriptRand(c.draws);
    CatchMonsterOnHeroTrap(s);
    KitEndRandScript();
    EXPECT_EQ(gFloorState.monsters[s].hp, c.hpAfter);
    // The trap goes even where no damage is done, as with kinds 171 and 132 under trap 85.
    EXPECT_FALSE(TrapStays());
    // These globals carry the details of one blow. They must be back at 0, or the next blow would
    // start from what this one left behind.
    EXPECT_EQ(gHeroState.damageValue + gHeroState.attackerKind + gHeroState.damageByBlast + gHeroState.heroActionSprite, 0);
    EXPECT_EQ(gHeroState.messageWorkLine[0], '\0');
    EXPECT_EQ(OverlayLeftovers(), 0);
    if (c.trapKind == 85) {
      EXPECT_EQ(gFloorState.monsters[s].pose, 0);
      // The facing was set to 6 before the catch, so a handler that turns the monster for its
      // scene without turning it back fails here.
      EXPECT_EQ(gFloorState.monsters[s].facing, 6);
    }
  }
}

// These two kinds lose no hp, like 171 and 132 above, and the trap is still spent on them.
TEST_F(TrapEffectMonster, TheBurningSoundOnlyGoesForItsOwnKinds) {
  for (int kind : {78, 87}) {
    SCOPED_TRACE(kind);
    ResetTrapScene();
    const int s = AddMonster(kind, kX, kY, 20);
    LayTrap(85);
    CatchMonsterOnHeroTrap(s);
    EXPECT_EQ(gFloorState.monsters[s].hp, 20);
    EXPECT_FALSE(TrapStays());
  }
}

// Each row may prepare the monster, runs one catch and checks the record. stays is true for the
// kinds that leave the trap down: 89, 96, 97 and 98.
TEST_F(TrapEffectMonster, StateHandlers) {
  struct Case {
    const char* what;
    int trapKind, monsterKind;
    std::function<void(MonsterRecord&)> setup;
    std::function<void(const MonsterRecord&)> check;
    bool stays;
  } cases[] = {
      {"86: a slow monster becomes slow", 86, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.rooted, 2); },
       false},
      {"86: a fast monster loses its speed", 86, 1, [](MonsterRecord& m) { m.fastState = 1, m.rooted = 1; },
       [](const MonsterRecord& m) {
         // A fast monster only drops to normal, with rooted at 0. It does not go straight to the 2
         // that the monster in the row above gets.
         EXPECT_EQ(m.fastState, 0);
         EXPECT_EQ(m.rooted, 0);
       },
       false},
      {"87: confused", 87, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.confusedTurns, 1); }, false},
      {"88: the mirror lets half out, slowed", 88, 1, [](MonsterRecord& m) { m.fastState = 2; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.fastState, 0);
         EXPECT_EQ(m.pose + m.blinkState, 0);
         EXPECT_EQ(Line(4), "体の動きが鈍くなってしまった。");
         EXPECT_EQ(gHeroState.hitFxAtCell, 0);
       },
       false},
      {"91: a parasite attaches", 91, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.attached, 1); }, false},
      {"93: the ice stuns", 93, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.stunTurns, 1); }, false},
      {"93: kind 87 is not frozen", 93, 87, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.stunTurns, 0); },
       false},
      {"93: kind 78 is not frozen", 93, 78, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.stunTurns, 0); },
       false},
      {"90: the blast ends every hold on it", 90, 1, [](MonsterRecord& m) { m.holdTurns = 3; },
       [](const MonsterRecord& m) {
         EXPECT_EQ(m.holdTurns, 0);
         // Monster 2 had the caught monster as its target and is released. Monster 3 aims at slot
         // 4 and must keep it, so clearing every target would fail.
         EXPECT_EQ(gFloorState.monsters[2].meleeTarget, 0);
         EXPECT_EQ(gFloorState.monsters[3].meleeTarget, 4);
         EXPECT_EQ(gHeroState.targetMonster, 1);
       },
       false},
      {"89: the footprints do nothing", 89, 1, nullptr,
       [](const MonsterRecord& m) { EXPECT_EQ(m.rooted + m.stunTurns + m.confusedTurns, 0); }, true},
      {"96 does nothing", 96, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.hp, 20); }, true},
      {"97 does nothing", 97, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.hp, 20); }, true},
      {"98 does nothing", 98, 1, nullptr, [](const MonsterRecord& m) { EXPECT_EQ(m.hp, 20); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrapScene();
    const int s = AddMonster(c.monsterKind, kX, kY, 20);
    // The bystanders are added after the caught monster, so they land in slots 2 and 3, which the
    // row's check names directly.
    if (c.trapKind == 90) {
      AddMonster(1, 33, 12, 20);
      AddMonster(1, 34, 12, 20);
      gFloorState.monsters[2].meleeTarget = s;
      gFloorState.monsters[3].meleeTarget = 4;
    }
    if (c.setup) c.setup(gFloorState.monsters[s]);
    LayTrap(c.trapKind);
    CatchMonsterOnHeroTrap(s);
    c.check(gFloorState.monsters[s]);
    EXPECT_EQ(TrapStays(), c.stays);
    EXPECT_EQ(OverlayLeftovers(), 0);
  }
}

TEST_F(TrapEffectMonster, TheStickerSplitsTheMonster) {
  // This list is not the hostage trap's: 148 is refused here, while 34 and 189 are missing.
  for (int refused : {33, 148, 143, 184, 132, 20, 171}) {
    SCOPED_TRACE(refused);
    ResetTrapScene();
    const int s = AddMonster(refused, kX, kY, 20);
    LayTrap(81);
    CatchMonsterOnHeroTrap(s);
    EXPECT_TRUE(TrapStays());
    EXPECT_EQ(MonstersLive(), 1);
  }
  struct Case {
    // The split-off monster need not be of the same kind: 1 yields another 1, but 19 yields a 90
    // and 96 a 93.
    int kind, copyKind;
  } cases[] = {{1, 1}, {19, 90}, {96, 93}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetTrapScene();
    const int s = AddMonster(c.kind, kX, kY, 20);
    gFloorState.monsters[s].facing = 4;
    LayTrap(81);
    CatchMonsterOnHeroTrap(s);
    EXPECT_FALSE(TrapStays());
    // Ends the test when no copy appeared, since the next line reads slot 2.
    ASSERT_EQ(MonstersLive(), 2);
    EXPECT_EQ(gFloorState.monsters[2].kind, c.copyKind);
    EXPECT_EQ(gFloorState.monsters[s].pose, 0);
    // The request for the copy's kind must be cleared, or a later spawn could take it up.
    EXPECT_EQ(gFloorState.spawnReqSplitKind, 0);
    EXPECT_EQ(Line(1), "スプリットのシールに触れた！");
  }
}

// No damage is checked here, only what the three kinds share: the trap is spent, the dash ends and
// the work fields are emptied. The 500 hp leave the monster plenty to spare.
TEST_F(TrapEffectMonster, ShotAndBlowHandlersConsumeTheTrap) {
  for (int kind : {79, 92, 94}) {
    SCOPED_TRACE(kind);
    ResetTrapScene();
    const int s = AddMonster(1, kX, kY, 500);
    LayTrap(kind);
    gHeroState.heroDashing = 1;
    CatchMonsterOnHeroTrap(s);
    EXPECT_FALSE(TrapStays());
    // Unlike the work fields below, this one stays set, to the monster that was caught.
    EXPECT_EQ(gHeroState.targetMonster, s);
    EXPECT_EQ(gHeroState.heroDashing, 0);
    EXPECT_EQ(gHeroState.heroActionSprite, 0);
    EXPECT_EQ(gHeroState.messageWorkLine[0], '\0');
    EXPECT_EQ(OverlayLeftovers(), 0);
  }
}

// The scenes with their frames drawn and the waits answered.
TEST_F(TrapEffectMonster, ScenesPlayTheirFrames) {
  for (int kind : {78, 80, 85, 88, 90, 92, 93}) {
    SCOPED_TRACE(kind);
    ResetTrapScene(false);
    std::vector<KitScriptedFrame> presses;
    // Each press is followed by a frame without keys, so a wait for a new press sees the key let
    // go in between. The 20 pairs make 40 frames.
    for (int i = 0; i < 20; ++i) presses.push_back({{kKeyZ}, 0}), presses.push_back({{}, 0});
    KitHeadlessSetScript(presses);
    // Near the hero, so the burning sound plays its picture.
    const int s = AddMonster(kind == 93 ? 87 : 1, 17, 15, 500);
    LayTrap(kind, 17, 15);
    // The flip counter runs on across the cases, so the frames of one scene are taken as a
    // difference.
    const int flips = KitHeadlessFlipCount();
    CatchMonsterOnHeroTrap(s);
    EXPECT_GT(KitHeadlessFlipCount(), flips + 5);
    EXPECT_EQ(OverlayLeftovers(), 0);
    EXPECT_FALSE(TrapStays());
    // Presses that this scene did not use must not answer the waits of the next one.
    KitHeadlessSetScript({});
  }
}

}  // namespace
