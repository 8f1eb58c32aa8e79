// The trap scenes on the hero, kinds 1 to 32 and 95, one row per kind and
// branch with scripted draws: HP, conditions, bag, equipment, the trap and
// the reports they leave. Each row also checks that the scene left no
// overlay, pose or firing flag behind and that the item, trap and monster
// grids still agree with their records.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effect_fixture.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/render_state.h"

namespace {

// One scene as data: RunRows lays the trap, runs setup if there is one, plays the handler with
// draws, then calls check. The order of the fields matters, as the rows are written as plain
// lists; a row that gives after must also give leavesFiring.
struct Row {
  const char* what;
  int kind;
  std::function<void()> setup;
  std::vector<KitDraw> draws;
  std::function<void()> check;
  bool leavesFiring = false;  // the pitfall leaves firing and the hit effect to the next floor
  // The monsters a trap brings take their own draws from the generator.
  KitAfterScript after = KitAfterScript::kFault;
};

// The round brackets choose the count-and-value constructor; braces would make a list of two
// draws.
std::vector<KitDraw> Repeat(int value, int n) { return std::vector<KitDraw>(n, value); }
// Joins the parts in order. Join({{0}, Repeat(0, 2000), {1}}) gives 2002 draws: one pick, 1000
// failing cells of two draws each, and one last roll.
std::vector<KitDraw> Join(std::initializer_list<std::vector<KitDraw>> parts) {
  std::vector<KitDraw> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const TrapRecord& Trap() { return gFloorState.traps[kTrapUnderHero]; }
int FloorItemAt(int x, int y) { return gFloorState.floorItemGrid[GridIndex(x, y)]; }
bool NextToHero(const MonsterRecord& m) {
  const int dx = m.x - gHeroState.heroX, dy = m.y - gHeroState.heroY;
  return (dx != 0 || dy != 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}
// The size test comes first: without it the unsigned subtraction would wrap when the tail is
// longer than the string.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

class TrapEffectHero : public ::testing::Test {
 protected:
  void TearDown() override { EndTrapScene(); }
  // Gives every row a fresh world, so no row depends on the one before. The trace names the kind
  // and the row in a failure message, since many rows share one test.
  static void RunRows(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string("kind ") + std::to_string(r.kind) + ": " + r.what);
      ResetTrapScene();
      LayTrapUnderHero(r.kind);
      if (r.setup) r.setup();
      RunTrapEffect(r.kind, r.draws, r.after);
      r.check();
      if (!r.leavesFiring) {
        EXPECT_EQ(OverlayLeftovers(), 0);
        EXPECT_EQ(Trap().firing, 0);
      }
      EXPECT_EQ(CheckItemAndTrapGrids(), "");
      EXPECT_EQ(CheckMonsterTable(), "");
    }
  }
};

// Damage starts from 30 HP unless setup changes it. The divisions drop the remainder, which
// decides the low HP rows, and a fatal blow leaves exactly 0 HP with a death cause.
TEST_F(TrapEffectHero, DamageKinds) {
  RunRows({
      {"3: GetRand(9) + HP / 5", 3, nullptr, {2},
       [] {
         // 30 / 5 = 6, plus the drawn 2 makes 8, so 30 - 8 = 22.
         EXPECT_EQ(gHeroState.heroHp, 22);
         EXPECT_EQ(gHeroState.heroDamageThisTurn, 8);
         EXPECT_EQ(Line(1), "8のダメージをうけた！");
       }},
      {"3: at 4 HP only the draw counts, and kills", 3, [] { gHeroState.heroHp = 4; }, {7},
       [] {
         // 4 / 5 is 0, so the drawn 7 is the whole damage; 4 - 7 is held at 0.
         EXPECT_EQ(gHeroState.heroHp, 0);
         EXPECT_EQ(gHeroState.deathCause, 230);
         EXPECT_EQ(gHeroState.heroFacing, 2);
       }},
      {"7: half the HP", 7, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 15);
         EXPECT_EQ(gHeroState.deathCause, 0);
         EXPECT_TRUE(Logged("巨大な岩に押しつぶされた！"));
       }},
      {"7: a quarter with shooting item 403", 7, [] { WearShot(GiveItem(403)); }, {},
       [] {
         // A quarter of 30 is 7 with the remainder dropped, so 23 are left instead of 15.
         EXPECT_EQ(gHeroState.heroHp, 23);
         EXPECT_EQ(Line(4), "ダメージが少なかった。");
       }},
      {"7: no damage at 1 HP", 7, [] { gHeroState.heroHp = 1; }, {},
       [] {
         // 1 / 2 is 0, so this trap spares a hero at 1 HP, whereas kind 12 kills him.
         EXPECT_EQ(gHeroState.heroHp, 1);
         EXPECT_EQ(gHeroState.heroDamageThisTurn, 0);
       }},
      {"12: down to 1 HP", 12, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 1);
         EXPECT_EQ(gHeroState.heroDamageThisTurn, 29);
       }},
      {"12: kills at 1 HP", 12, [] { gHeroState.heroHp = 1; }, {},
       [] {
         // Reducing the HP to 1 would take nothing from this hero; the trap kills instead, so the
         // last point is a separate case.
         EXPECT_EQ(gHeroState.heroHp, 0);
         EXPECT_EQ(gHeroState.deathCause, 233);
       }},
      {"12: ability DISC 100 halves", 12, [] { WearAbility(GiveItem(100)); }, {},
       [] {
         // Half of 30 is taken. The row below does the same from 5 HP and expects 2, so an odd
         // amount loses the larger half, 3.
         EXPECT_EQ(gHeroState.heroHp, 15);
         EXPECT_EQ(gHeroState.heroDamageThisTurn, 15);
         EXPECT_EQ(Line(4), "ダメージを抑えられた！");
       }},
      {"12: ability DISC 398 halves", 12, [] { WearAbility(GiveItem(398)), gHeroState.heroHp = 5; }, {},
       [] { EXPECT_EQ(gHeroState.heroHp, 2); }},
      {"17: 5 damage and slowed", 17, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 25);
         EXPECT_EQ(gHeroState.heroSlowed, 1);
         EXPECT_TRUE(Logged("5のダメージをうけた！"));
         EXPECT_EQ(Line(3), "足を負傷して 動きが遅くなってしまった！");
       }},
      {"17: a hasted hero loses the haste only", 17, [] { gHeroState.heroHaste = 1, gHeroState.hasteTurns = 5; }, {},
       [] {
         // Losing the haste is the whole change of speed here: its 5 remaining turns are cleared,
         // and the hero does not become slowed as well.
         EXPECT_EQ(gHeroState.heroHaste, 0);
         EXPECT_EQ(gHeroState.hasteTurns, 0);
         EXPECT_EQ(gHeroState.heroSlowed, 0);
       }},
      {"17: ability 396 keeps the speed", 17, [] { gItemState.abilityActive[396] = 1; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroSlowed, 0);
         EXPECT_EQ(Line(4), "装備ｽﾀﾝﾄﾞの効果で速度は変わらない！");
       }},
      {"17: kills at 5 HP", 17, [] { gHeroState.heroHp = 5; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 0);
         EXPECT_EQ(gHeroState.deathCause, 234);
       }},
      {"25: 10 damage", 25, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 20);
         EXPECT_EQ(Line(1), "10のダメージを受けた");
       }},
      {"29: 8 + GetRand(4); the shards are gone", 29, nullptr, {4},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 18);
         EXPECT_EQ(Line(1), "クラッシュから12のダメージをうけた！");
         // Removal has two halves, the record's kind and the grid entry of its cell. Leaving
         // either would make the table and the grid disagree.
         EXPECT_EQ(Trap().kind, 0);
         EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], 0);
       }},
      {"29: kills", 29, [] { gHeroState.heroHp = 8; }, {0},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 0);
         EXPECT_EQ(gHeroState.deathCause, 238);
       }},
      {"30: 20 damage", 30, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 10);
         EXPECT_EQ(Line(1), "20のダメージをうけた！");
       }},
      {"30: kills", 30, [] { gHeroState.heroHp = 20; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 0);
         EXPECT_EQ(gHeroState.deathCause, 282);
       }},
  });
}

// Where a trap must clear a counter, setup first gives it a non-zero value, so an expected 0
// proves a reset and not an untouched field. Protection comes from three sources: a worn item, an
// active ability flag and a condition of the hero.
TEST_F(TrapEffectHero, ConditionKinds) {
  RunRows({
      {"1: spirit down", 1, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroSpirit, 4);
         EXPECT_TRUE(Logged("精神力が退化してしまった！"));
       }},
      {"1: not below 0", 1, [] { gHeroState.heroSpirit = 0; }, {}, [] { EXPECT_EQ(gHeroState.heroSpirit, 0); }},
      {"1: ability 207 keeps it", 1, [] { gItemState.abilityActive[207] = 1; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroSpirit, 5);
         EXPECT_EQ(Line(4), "若返りを防いだ！");
       }},
      {"8: frozen", 8, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroFrozenTurns, 1);
         EXPECT_TRUE(Logged("体が凍ってしまった！"));
       }},
      {"8: ability DISC 109 thaws", 8, [] { WearAbility(GiveItem(109)); }, {},
       [] {
         EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
         EXPECT_EQ(Line(3), "しかし、装備中のDISCのおかげで");
         EXPECT_EQ(Line(4), "氷漬けを解除できた。");
       }},
      {"8: shooting item 404 thaws", 8, [] { WearShot(GiveItem(404)); }, {},
       [] { EXPECT_EQ(gHeroState.heroFrozenTurns, 0); }},
      {"8: the cold resistance wins the line", 8, [] { WearAbility(GiveItem(202)), gHeroState.coldFireResist = 1; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
         EXPECT_EQ(Line(3), "しかし、冷たいのに強くなっていて");
       }},
      {"10: fixed in place", 10, [] { gHeroState.heroFixedHoldTurns = 4; }, {},
       [] {
         // The 4 hold turns from setup go to 0, and the held cell becomes the hero's own, (15,
         // 15).
         EXPECT_EQ(gHeroState.heroFixedInPlace, 1);
         EXPECT_EQ(gHeroState.heroFixedHoldTurns, 0);
         EXPECT_EQ(gHeroState.heldAtX, 15);
         EXPECT_EQ(gHeroState.heldAtY, 15);
         EXPECT_TRUE(Logged("地面に固定された！"));
       }},
      {"13: blind", 13, [] { gHeroState.blindRecoverTurns = 3; }, {},
       [] {
         // The counter starts at 3 here and must return to 0, so an earlier count cannot carry
         // over into the new blindness.
         EXPECT_EQ(gHeroState.heroBlind, 1);
         EXPECT_EQ(gHeroState.blindRecoverTurns, 0);
         EXPECT_TRUE(Logged("まぶたがスト――ンと落ちてきた！"));
       }},
      {"13: shooting item 413 dodges", 13, [] { WearShot(GiveItem(413)); }, {},
       [] {
         EXPECT_EQ(gHeroState.heroBlind, 0);
         EXPECT_EQ(Line(1), "しかし、コウモリを操って回避した");
       }},
      {"16: confused", 16, [] { gHeroState.confusedTurns = 6; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroConfused, 1);
         EXPECT_EQ(gHeroState.confusedTurns, 0);
         EXPECT_TRUE(Logged("思うように動けなくなった！"));
       }},
      {"16: ability DISC 113 lifts it", 16, [] { WearAbility(GiveItem(113)); }, {},
       [] {
         EXPECT_EQ(gHeroState.heroConfused, 0);
         EXPECT_EQ(Line(4), "能力が解除された！");
       }},
      {"22: fullness down 20", 22, nullptr, {},
       [] {
         // 50 - 20 = 30; from 10 the next row expects 0, as the loss stops there.
         EXPECT_EQ(gHeroState.heroFullness, 30);
         EXPECT_EQ(Line(4), "お腹がとても減ってしまった！");
       }},
      {"22: not below 0", 22, [] { gHeroState.heroFullness = 10; }, {}, [] { EXPECT_EQ(gHeroState.heroFullness, 0); }},
      {"22: ability 352 keeps it", 22, [] { gItemState.abilityActive[352] = 1; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroFullness, 50);
         EXPECT_EQ(Line(4), "腹ヘリを防いだ！");
       }},
      {"32: the left half blacked out", 32, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.leftHalfDarkTurns, 30);
         EXPECT_TRUE(Logged("左半身失調！"));
         EXPECT_EQ(Trap().kind, 32);
       }},
      {"95: no regeneration, the thorn is gone", 95, nullptr, {},
       [] {
         // The burn flag stays 0 because this hero is not undead; the next row expects it on top
         // of the lost regeneration, not in its place.
         EXPECT_EQ(gHeroState.heroNoRegen, 1);
         EXPECT_EQ(gFloorState.undeadThornBurn, 0);
         EXPECT_EQ(Trap().kind, 0);
         EXPECT_TRUE(Logged("波紋で体が焼かれている！"));
       }},
      {"95: an undead hero burns", 95, [] { gHeroState.heroUndead = 1; }, {},
       [] {
         EXPECT_EQ(gHeroState.heroNoRegen, 1);
         EXPECT_EQ(gFloorState.undeadThornBurn, 1);
       }},
      {"95: ability DISC 116 shrugs it off", 95, [] { WearAbility(GiveItem(116)); }, {},
       [] {
         EXPECT_EQ(gHeroState.heroNoRegen, 0);
         EXPECT_EQ(Line(4), "波紋に強くなっていて平気だった。");
       }},
      {"95: the charged attack shrugs it off", 95, [] { gHeroState.heroChargedAttack = 1; }, {},
       [] { EXPECT_EQ(gHeroState.heroNoRegen, 0); }},
      {"27: nothing", 27, nullptr, {},
       [] {
         EXPECT_EQ(gHeroState.heroHp, 30);
         EXPECT_EQ(Line(1), "");
         EXPECT_EQ(Trap().kind, 27);
       }},
  });
}

// The level after the raise decides what strikes the hero. Levels 1 and 4 take one draw in these
// rows, while reaching 7 takes none.
TEST_F(TrapEffectHero, MagnetKind) {
  RunRows({
      {"18: level 1 and the tin", 18, nullptr, {0},
       [] {
         // The level goes from 0 to 1, and the draw of 0 leads to the tin, which costs 30 - 27 = 3
         // HP.
         EXPECT_EQ(gHeroState.magnetLevel, 1);
         EXPECT_EQ(gHeroState.magnetCounter, 1);
         EXPECT_TRUE(Logged("磁力体質になってしまった！"));
         EXPECT_EQ(gHeroState.heroHp, 27);
       }},
      {"18: stronger, and the person", 18, [] { gHeroState.magnetLevel = 3; }, {0},
       [] {
         // The same draw of 0 costs 20 HP at level 4, so the draw does not decide the damage
         // alone.
         EXPECT_EQ(gHeroState.magnetLevel, 4);
         EXPECT_TRUE(Logged("磁力がさらに強くなった！"));
         EXPECT_EQ(gHeroState.heroHp, 10);
       }},
      {"18: level 6 reaches 7, back to 6, slowed, the pincer", 18, [] { gHeroState.magnetLevel = 6, gHeroState.heroHaste = 1; }, {},
       [] {
         // 6 + 1 = 7 is over the lasting limit, so the level falls back to 6. Unlike kind 17, this
         // both clears the haste and slows the hero.
         EXPECT_EQ(gHeroState.magnetLevel, 6);
         EXPECT_EQ(gHeroState.heroSlowed, 1);
         EXPECT_EQ(gHeroState.heroHaste, 0);
         EXPECT_TRUE(Logged("磁力が強力すぎて体が重い！"));
         EXPECT_EQ(gHeroState.heroHp, 1);
       }},
      {"18: at level 7 ability 396 writes no line", 18, [] { gHeroState.magnetLevel = 6, gItemState.abilityActive[396] = 1; }, {},
       [] {
         // The flag prevents the slowing and its line, but neither the fall back to 6 nor the blow
         // that leaves 1 HP.
         EXPECT_EQ(gHeroState.magnetLevel, 6);
         EXPECT_EQ(gHeroState.heroSlowed, 0);
         EXPECT_FALSE(Logged("磁力が強力すぎて体が重い！"));
         EXPECT_EQ(gHeroState.heroHp, 1);
       }},
      {"18: ability 320 cancels the magnet", 18, [] { gHeroState.magnetLevel = 2, gItemState.abilityActive[320] = 1; }, {},
       [] {
         // With the magnet lifted no object strikes: level 2 becomes 0, HP stays at 30 and no draw
         // is taken.
         EXPECT_EQ(gHeroState.magnetLevel, 0);
         EXPECT_EQ(gHeroState.heroHp, 30);
         EXPECT_EQ(Line(4), "磁力を解除できた。");
       }},
  });
}

// Positions are scripted as x, then y. Rows that bring monsters let the seeded generator follow
// the script, so their checks rest on number, kind, and neighbourhood or room, not on exact cells.
TEST_F(TrapEffectHero, FloorKinds) {
  RunRows({
      {"2: outside dungeons 2, 3, 5 the map is forgotten without a draw", 2,
       [] {
         // Makes room 2 look explored: a seen cell, a visited room, a seen item and a revealed
         // trap. The hero stands in room 1, so his own sight does not restore them.
         gFloorState.automap[GridIndex(32, 12)] = 3;
         gFloorState.roomVisited[2] = 1;
         gFloorState.floorItems[1].kind = 700, gFloorState.floorItems[1].x = 32, gFloorState.floorItems[1].y = 12, gFloorState.floorItems[1].seen = 1;
         gFloorState.floorItemGrid[GridIndex(32, 12)] = 1;
         gFloorState.floorItemCount = 1;
         gFloorState.traps[5].kind = 3, gFloorState.traps[5].x = 34, gFloorState.traps[5].y = 12, gFloorState.traps[5].revealed = 1;
         gFloorState.trapGrid[GridIndex(34, 12)] = 5;
         gFloorState.trapCount = 5;
         gFloorState.stairsKnown = gFloorState.feature2Known = 1;
         gRenderState.allItemsShown = gRenderState.floorMapRevealed = 1;
       },
       {},
       [] {
         // Area 1 from the reset leads straight to choice 0, the map, and the empty script leaves
         // no draw for a choice.
         EXPECT_EQ(gHeroState.forgetChoice, 0);
         EXPECT_EQ(gFloorState.automap[GridIndex(32, 12)], 0);
         EXPECT_NE(gFloorState.automap[GridIndex(15, 15)], 0);  // his own room is seen again
         EXPECT_EQ(gFloorState.roomVisited[2], 0);
         EXPECT_EQ(gFloorState.floorItems[1].seen, 0);
         EXPECT_EQ(gFloorState.traps[5].revealed, 0);
         // The four flags were set to 1, so a sum of 4 would mean that none was cleared.
         EXPECT_EQ(gFloorState.stairsKnown + gFloorState.feature2Known + gRenderState.allItemsShown + gRenderState.floorMapRevealed, 0);
         EXPECT_TRUE(Logged("地形とｱｲﾃﾑの位置を忘れてしまった！"));
       }},
      {"2: one identified kind is forgotten", 2,
       [] {
         gHeroState.area = 2;
         gItemState.kindKnown[570] = gItemState.kindKnown[810] = 1;
         gFloorState.automap[GridIndex(32, 12)] = 3;
       },
       {1, 1},
       [] {
         // The first draw gives choice 1 and the second picks kind 810. Kind 570 stays known and
         // the map cell keeps its value: one thing is forgotten, not both.
         EXPECT_EQ(gHeroState.forgetChoice, 1);
         EXPECT_EQ(gItemState.kindKnown[810], 0);
         EXPECT_EQ(gItemState.kindKnown[570], 1);
         EXPECT_EQ(gItemState.kindKnown[583], 1);
         EXPECT_EQ(gFloorState.automap[GridIndex(32, 12)], 3);
         EXPECT_TRUE(Logged("識別したｱｲﾃﾑを１つ忘れてしまった！"));
       }},
      {"2: no candidate kind falls back to the map", 2,
       [] {
         gHeroState.area = 3;
         // These three known kinds are not open to forgetting, so choice 1 finds no candidate,
         // takes no second draw and becomes choice 0.
         gItemState.kindKnown[583] = gItemState.kindKnown[801] = gItemState.kindKnown[600] = 1;
         gFloorState.automap[GridIndex(32, 12)] = 3;
       },
       {1},
       [] {
         EXPECT_EQ(gHeroState.forgetChoice, 0);
         EXPECT_EQ(gFloorState.automap[GridIndex(32, 12)], 0);
         EXPECT_EQ(gItemState.kindKnown[801], 1);
       }},
      {"2: resonance 170", 2,
       [] {
         gHeroState.area = 5;
         gDiscState.resonanceKind = 170;
         gFloorState.automap[GridIndex(32, 12)] = 3;
       },
       {0},
       [] {
         // Choice 3 is the blocked outcome; the 3 in the next check is the map cell from setup,
         // left untouched.
         EXPECT_EQ(gHeroState.forgetChoice, 3);
         EXPECT_EQ(gFloorState.automap[GridIndex(32, 12)], 3);
         EXPECT_EQ(Line(4), "メモリー・イレイザーが効かない！");
       }},
      {"4: ten traps dug up; this one goes", 4, nullptr,
       {12, 10, 0, 12, 11, 0, 12, 12, 0, 12, 13, 0, 12, 14, 0, 12, 15, 0, 12, 16, 0, 12, 17, 0, 12, 18, 0, 12, 19, 0},
       [] {
         // The thirty draws are ten groups of x, y and kind, down column 12 from row 10 to 19; a
         // kind draw of 0 gives kind 1. The count becomes 4 + 10 = 14 and does not fall when the
         // used trap's record is cleared.
         EXPECT_EQ(gFloorState.trapCount, kTrapUnderHero + 10);
         for (int i = 0; i < 10; ++i) EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[GridIndex(12, 10 + i)]].kind, 1) << i;
         EXPECT_EQ(Trap().kind, 0);
         EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], 0);
         EXPECT_EQ(Line(3), "罠がたくさん現れたようだ…");
       }},
      {"5: the cat's owner beside the hero", 5, nullptr, {},
       [] {
         ASSERT_EQ(MonstersLive(), 1);
         EXPECT_EQ(gFloorState.monsters[1].kind, 116);
         EXPECT_TRUE(NextToHero(gFloorState.monsters[1]));
         EXPECT_EQ(Trap().kind, 0);
       },
       false, KitAfterScript::kGenerator},
      {"5: no free neighbour", 5,
       [] {
         for (int dy = -1; dy <= 1; ++dy)
           for (int dx = -1; dx <= 1; ++dx)
             if (dx != 0 || dy != 0) gFloorState.tileMap[GridIndex(15 + dx, 15 + dy)] = kTileWall;
       },
       std::vector<KitDraw>(100, KitDraw{0, 7}),  // a hundred walled neighbours
       [] {
         // The search gives up after its hundred tries and the trap stays, while a successful call
         // uses it up.
         EXPECT_EQ(MonstersLive(), 0);
         EXPECT_EQ(Line(0), "しかし何も起こらなかった。");
         EXPECT_EQ(Trap().kind, 5);
       }},
      {"6: down to the next floor", 6, nullptr, {},
       [] {
         // The handler marks the fall as pending and leaves the firing flag and the hit effect
         // set. This row therefore skips the common leftover check and tests the finished effects
         // itself.
         EXPECT_EQ(gHeroState.fallPending, 1);
         EXPECT_EQ(Trap().firing, 1);
         EXPECT_EQ(gEffectState.hitFxFront, 1);
         EXPECT_EQ(gEffectState.overlaySelector + gEffectState.pitfallFxStep, 0);
         EXPECT_TRUE(Logged("下の階に引きずり込まれた！"));
       },
       true},
      {"6: shooting item 411 flies over", 6, [] { WearShot(GiveItem(411)); }, {},
       [] {
         EXPECT_EQ(gHeroState.fallPending, 0);
         EXPECT_TRUE(Logged("「ブーーーン」"));
       }},
      {"9: bounced to a random cell", 9, nullptr, {32, 12},
       [] {
         EXPECT_EQ(gHeroState.heroX, 32);
         EXPECT_EQ(gHeroState.heroY, 12);
         EXPECT_TRUE(Logged("地面に「ボョヨオン」と書かれていた！"));
       }},
      {"19: the ghost of the graffiti", 19, nullptr, {},
       [] {
         EXPECT_EQ(gFloorState.cellFound, 1);
         ASSERT_EQ(MonstersLive(), 1);
         EXPECT_EQ(gFloorState.monsters[1].kind, 118);
         EXPECT_EQ(Trap().kind, 0);
         EXPECT_TRUE(Logged("　　　　　　　　　死ぬ"));
       },
       false, KitAfterScript::kGenerator},
      {"19: no cell for the ghost", 19, nullptr, Repeat(0, 1000),  // 500 cells, all wall
       [] {
         // The 1000 zeros are 500 tries at cell (0, 0). No ghost appears, yet the trap is used up,
         // unlike kind 5 when its search fails.
         EXPECT_EQ(MonstersLive(), 0);
         EXPECT_EQ(Line(1), "「ＰＡＩＮＴ ＧＨＯＳＴ ＩＮＣ．」");
         EXPECT_EQ(Trap().kind, 0);
       }},
      {"20: blown back", 20, nullptr, {},
       [] {
         EXPECT_TRUE(Logged("地面に「ドヒュｩウ」と書かれていた！"));
         EXPECT_NE(gHeroState.heroY, 15);
       }},
      {"21: the floor wakes", 21,
       [] {
         // Both sleepers are in room 2, away from the hero, so waking must reach beyond his room
         // and clear a long and a short sleep alike.
         AddMonster(1, 32, 12, 10);
         AddMonster(1, 33, 12, 10);
         gFloorState.monsters[1].sleep = 99;
         gFloorState.monsters[2].sleep = 5;
       },
       {},
       [] {
         EXPECT_EQ(gFloorState.monsters[1].sleep, 0);
         EXPECT_EQ(gFloorState.monsters[2].sleep, 0);
         EXPECT_EQ(Line(3), "フロアの敵が全員 目を覚ました！");
       }},
      {"24: three invisible monsters", 24, nullptr, {2},
       [] {
         // The draw of 2 brings three monsters, one more than drawn; kind 31 below brings two on a
         // draw of 1.
         ASSERT_EQ(MonstersLive(), 3);
         for (int s = 1; s <= 3; ++s) EXPECT_TRUE(NextToHero(gFloorState.monsters[s])) << s;
       },
       false, KitAfterScript::kGenerator},
      {"31: ghosts in the trap's room; the painting stays", 31, nullptr, {1},
       [] {
         ASSERT_EQ(MonstersLive(), 2);
         for (int s = 1; s <= 2; ++s) {
           EXPECT_EQ(gFloorState.monsters[s].kind, 192);
           // Tile value 1 is the number of the trap's room, so a ghost in the corridor or in room
           // 2 fails.
           EXPECT_EQ(gFloorState.tileMap[GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y)], 1);
         }
         EXPECT_EQ(Trap().kind, 31);
         EXPECT_TRUE(Logged("これが『邪悪な絵』！"));
       },
       false, KitAfterScript::kGenerator},
  });
}

// Stands outside the row table because the checks need the slots that AddMonster returns. The
// three monsters cover the cases round the hero at (15, 15): a neighbour, a neighbour with flag
// 0x10, and one two cells away, out of reach.
TEST_F(TrapEffectHero, RoadRollerCrushesTheNeighbours) {
  ResetTrapScene();
  LayTrapUnderHero(12);
  const int foe = AddMonster(1, 16, 15, 10);
  const int friendly = AddMonster(1, 14, 14, 10, 0x10);
  const int far = AddMonster(1, 17, 15, 10);
  RunTrapEffect(12, {{1, 9}});  // the crushed monster's drop roll: nothing
  EXPECT_TRUE(gFloorState.monsters[foe].kind == 0 || gFloorState.monsters[foe].hp <= 0);
  // Flag 0x10 spares this neighbour at 1 HP, just as the trap leaves the hero at 1.
  EXPECT_EQ(gFloorState.monsters[friendly].hp, 1);
  EXPECT_EQ(gFloorState.monsters[friendly].pose, 0);
  EXPECT_EQ(gFloorState.monsters[far].hp, 10);
  // The fields that carry the data of one blow must be back at 0 when the scene ends, while the
  // blast column below keeps the hero's x.
  EXPECT_EQ(gHeroState.damageValue + gHeroState.attackerKind + gHeroState.damageByBlast, 0);
  EXPECT_EQ(gHeroState.blastX, 15);
  EXPECT_EQ(OverlayLeftovers(), 0);
}

// An item pick is drawn as the slot less 1, so a 0 means slot 1. An unsuitable slot costs its draw
// and another pick follows, up to a limit.
TEST_F(TrapEffectHero, BagKinds) {
  RunRows({
      {"11: an empty bag rolls for the trap itself", 11, [] { gHeroState.heroHp = 4; }, {3, 0},
       [] {
         // The first draw is the damage, 4 - 3 = 1. With no item to break, the second draw decides
         // about the trap, and 0 removes it.
         EXPECT_EQ(gHeroState.heroHp, 1);
         EXPECT_EQ(gHeroState.deathCause, 0);
         EXPECT_TRUE(Logged("3のダメージをうけた！"));
         EXPECT_EQ(Trap().kind, 0);
       }},
      {"11: only worn items: nothing breaks", 11, [] { WearAttack(GiveItem(150)); }, Repeat(0, 21),
       [] {
         // After the damage draw, twenty picks hit the worn slot 1, and the search ends with the
         // item and the trap in place.
         EXPECT_EQ(gItemState.inventoryCount, 1);
         EXPECT_EQ(gItemState.inventory[1].kind, 150);
         EXPECT_EQ(Trap().kind, 11);
       }},
      {"11: the unworn item breaks", 11,
       [] {
         // Slot 1 is worn and slot 2 is not. Of the draws, the first 0 is the damage, two more
         // zeros hit the worn slot, and 1 reaches slot 2.
         WearAttack(GiveItem(150));
         GiveItem(700);
       },
       {0, 0, 0, 1},
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 1);
         EXPECT_EQ(gItemState.inventory[1].kind, 150);
         // The worn item sits in slot 1, below the broken one, so its bit, 1 << 1 = 2, does not
         // move.
         EXPECT_EQ(gItemState.equippedAttackSlotMask, 2);
         EXPECT_EQ(Line(1), "壊された！");
       }},
      {"11: ability 119 saves it", 11,
       [] {
         GiveItem(700);
         gItemState.abilityActive[119] = 1;
       },
       {0, 0},
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 1);
         EXPECT_EQ(Line(3), "…と思ったが、ゴム・ボディで");
         EXPECT_EQ(Line(4), "柔らかくして防いだ！");
       }},
      {"11: a container's contents land round the hero, seen", 11, [] { GiveContainer(820, 5, {700, 600}); },
       {0, 0},
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 0);
         EXPECT_EQ(FloorItemsLive(), 2);
         // The contents land right and left of the hero; 700, the first item held, takes the
         // right-hand cell.
         const int a = FloorItemAt(16, 15), b = FloorItemAt(14, 15);
         ASSERT_NE(a, 0);
         ASSERT_NE(b, 0);
         EXPECT_EQ(gFloorState.floorItems[a].kind, 700);
         EXPECT_EQ(gFloorState.floorItems[b].kind, 600);
         EXPECT_EQ(gFloorState.floorItems[a].seen, 1);
         EXPECT_EQ(gFloorState.floorItems[a].room, 1);
       }},
      {"11: container 806 lets its creatures out", 11, [] { GiveContainer(806, 6, {700, 700}, 5); }, {0, 0},
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 0);
         EXPECT_EQ(FloorItemsLive(), 0);
         // Capacity 5 with two items inside leaves three free places, which matches the three
         // creatures; the held items do not land on the floor.
         ASSERT_EQ(MonstersLive(), 3);
         for (int s = 1; s <= 3; ++s) EXPECT_EQ(gFloorState.monsters[s].kind, 10);
       },
       false, KitAfterScript::kGenerator},
      {"11: container 851 lets out the creatures it holds", 11,
       [] {
         // Container entries start at 1. Entry 2 gets no special value, so entries 1 and 3 alone
         // give creatures, with special as the monster kind: 5 and 7.
         GiveContainer(851, 7, {700, 700, 700});
         gItemState.containers[7][1].special = 5, gItemState.containers[7][1].wear = 3;
         gItemState.containers[7][3].special = 7, gItemState.containers[7][3].wear = 2;
       },
       {0, 0},
       [] {
         ASSERT_EQ(MonstersLive(), 2);
         EXPECT_EQ(gFloorState.monsters[1].kind, 5);
         EXPECT_EQ(gFloorState.monsters[2].kind, 7);
         EXPECT_EQ(FloorItemsLive(), 0);
       },
       false, KitAfterScript::kGenerator},
      {"11: container 852", 11, [] { GiveContainer(852, 8, {}, 2); }, {0, 0},
       [] {
         ASSERT_EQ(MonstersLive(), 2);
         EXPECT_EQ(gFloorState.monsters[1].kind, 21);
       },
       false, KitAfterScript::kGenerator},
      {"14: the burn map", 14,
       [] {
         for (int k : {605, 600, 630, 635, 640, 645, 652, 700}) GiveItem(k);
       },
       {},
       [] {
         // Paired with setup by position, slot s with burnt[s - 1]. An item changes at most once:
         // 600 becomes 605 and stops there, although 605 itself becomes 641. Kind 700 is not food
         // and stays.
         const int burnt[] = {641, 605, 635, 641, 641, 640, 639, 700};
         for (int s = 1; s <= 8; ++s) EXPECT_EQ(gItemState.inventory[s].kind, burnt[s - 1]) << s;
         EXPECT_EQ(Line(3), "食べ物がすべて焦げてしまった！");
       }},
      {"14: no food", 14, [] { GiveItem(700); }, {},
       [] {
         EXPECT_EQ(gItemState.inventory[1].kind, 700);
         EXPECT_EQ(Line(3), "しかし何も起こらなかった。");
       }},
      {"25: the worn attack DISC loses a point", 25,
       [] {
         const int s = GiveItem(150);
         gItemState.inventory[s].plus = 3;
         WearAttack(s);
         // The attack bonus of 5 includes the DISC's 3. WearAttack does not fill these totals, so
         // they are set by hand.
         gItemState.attackBonus = 5, gItemState.attackDiscBonus = 3;
       },
       {},
       [] {
         // One point comes off the DISC and off both totals, which keeps them in step. A single
         // candidate needs no draw.
         EXPECT_EQ(gItemState.inventory[1].plus, 2);
         EXPECT_EQ(gItemState.attackBonus, 4);
         EXPECT_EQ(gItemState.attackDiscBonus, 2);
         EXPECT_TRUE(Logged("スタンドが溶かされている！"));
         EXPECT_EQ(Line(4), "弱くなってしまった…");
       }},
      {"25: two candidates, the draw picks the defence", 25,
       [] {
         const int a = GiveItem(150), d = GiveItem(250);
         gItemState.inventory[a].plus = 1, gItemState.inventory[d].plus = 2;
         WearAttack(a);
         WearDefence(d);
       },
       {1},
       [] {
         EXPECT_EQ(gItemState.inventory[1].plus, 1);
         EXPECT_EQ(gItemState.inventory[2].plus, 1);
         // Setup left the defence totals at 0, so taking one point shows as -1: the handler
         // adjusts the totals rather than adding them up again.
         EXPECT_EQ(gItemState.defenceBonus, -1);
         EXPECT_EQ(gItemState.defenceDiscBonus, -1);
         EXPECT_EQ(gItemState.attackBonus, 0);
       }},
      {"25: the dark aura spares it", 25,
       [] {
         const int s = GiveItem(150);
         gItemState.inventory[s].plus = 3, gItemState.inventory[s].curse = 2;
         WearAttack(s);
       },
       {},
       [] {
         EXPECT_EQ(gItemState.inventory[1].plus, 3);
         EXPECT_EQ(Line(4), "漆黒のオーラに包まれていて無事だった");
       }},
      {"25: shooting item 410 protects even with no candidate", 25, [] { WearShot(GiveItem(410)); }, {},
       [] { EXPECT_EQ(Line(4), "装備中のミストの能力で無事だった。"); }},
      {"25: a plus of 0 is no candidate", 25, [] { WearAttack(GiveItem(150)); }, {},
       [] {
         EXPECT_EQ(gItemState.inventory[1].plus, 0);
         EXPECT_EQ(Line(1), "10のダメージを受けた");
         EXPECT_EQ(Line(4), "");
       }},
      {"25: nothing is weakened once the hero has died", 25,
       [] {
         const int s = GiveItem(150);
         gItemState.inventory[s].plus = 3;
         WearAttack(s);
         gHeroState.heroHp = 10;
       },
       {},
       [] {
         // The 10 damage equals the HP. Death comes before the weakening, so the plus of 3 is
         // untouched.
         EXPECT_EQ(gHeroState.heroHp, 0);
         EXPECT_EQ(gHeroState.deathCause, 261);
         EXPECT_EQ(gItemState.inventory[1].plus, 3);
       }},
      {"28: an empty bag", 28, nullptr, {},
       [] {
         EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
         EXPECT_EQ(Trap().kind, 28);
       }},
      {"28: an item becomes a bomb; its own used-up roll", 28, [] { GiveItem(700); }, {0, 0, 0},
       [] {
         // Special value 2 marks the bomb. The first draw picks slot 1, and the last, 0, uses up
         // the trap.
         EXPECT_EQ(gItemState.inventory[1].special, 2);
         EXPECT_TRUE(Logged("何かが爆弾にされた！"));
         EXPECT_EQ(Trap().kind, 0);
       }},
      {"28: a bomb is not chosen again; DISCs never", 28,
       [] {
         // Slot 1 is already a bomb, slot 2 is an equipment DISC and slot 3 can be changed, so the
         // picks 0, 1 and 2 pass over two slots before one fits.
         GiveItem(700);
         gItemState.inventory[1].special = 2;
         GiveItem(150);
         GiveItem(650);
       },
       {0, 1, 2, 1, 1},
       [] {
         EXPECT_EQ(gItemState.inventory[2].special, 0);
         EXPECT_EQ(gItemState.inventory[3].special, 2);
         EXPECT_EQ(Trap().kind, 28);
       }},
      {"28: only equipment DISCs", 28, [] { GiveItem(150); }, Repeat(0, 100),
       [] {
         EXPECT_EQ(gItemState.inventory[1].special, 0);
         EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
       }},
  });
}

// Kind 15 draws one of the commands 0 to 3, and kind 26 strips without a draw. Stripping empties
// the roles; the items themselves stay in the bag.
TEST_F(TrapEffectHero, RandomCommandAndStrip) {
  // The DISC's 2 points are part of the attack bonus of 5, so stripping must leave 3. The later
  // setups copy this helper into their own lambdas.
  auto wearAttackDisc = [] {
    const int s = GiveItem(150);
    gItemState.inventory[s].plus = 2;
    WearAttack(s);
    gItemState.attackBonus = 5, gItemState.attackDiscBonus = 2;
  };
  RunRows({
      {"15: a blind hero reads nothing", 15, [=] { wearAttackDisc(), gHeroState.heroBlind = 1; }, {0},
       [] {
         EXPECT_EQ(Line(3), "見えなくて平気だった");
         EXPECT_EQ(gItemState.equippedAttackKind, 150);
         EXPECT_EQ(gHeroState.heroSpirit, 5);
       }},
      {"15: r 0 strips the equipment", 15, wearAttackDisc, {0},
       [] {
         EXPECT_EQ(Line(3), "「今すぐ装備DISCを全てはずす！」");
         EXPECT_EQ(gItemState.equippedAttackKind, 0);
         EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
         EXPECT_EQ(gItemState.attackBonus, 3);
         EXPECT_EQ(gItemState.attackDiscBonus, 0);
         EXPECT_EQ(gHeroState.heroConfused, 0);
         EXPECT_EQ(gItemState.inventoryCount, 1);
       }},
      {"15: r 0 with nothing worn confuses", 15, nullptr, {0},
       [] {
         // With no equipment to strip, the same draw of 0 turns into the confusion command.
         EXPECT_EQ(Line(3), "「思うように動けなくなる！」");
         EXPECT_EQ(gHeroState.heroConfused, 1);
       }},
      {"15: r 1 lowers the spirit", 15, nullptr, {1},
       [] {
         EXPECT_EQ(gHeroState.heroSpirit, 4);
         EXPECT_TRUE(Logged("恥ずかしい記憶を読まれた…"));
       }},
      {"15: r 2 burns 40 HP, uncounted", 15, [] { gHeroState.heroHp = 60; }, {2},
       [] {
         // 60 - 40 = 20, and the turn's damage count stays 0. From 30 HP the next row expects 1,
         // since this loss stops short of killing.
         EXPECT_EQ(gHeroState.heroHp, 20);
         EXPECT_EQ(gHeroState.heroDamageThisTurn, 0);
       }},
      {"15: r 2 never takes the last point", 15, nullptr, {2}, [] { EXPECT_EQ(gHeroState.heroHp, 1); }},
      {"15: r 3 blinds", 15, nullptr, {3},
       [] {
         EXPECT_EQ(gHeroState.heroBlind, 1);
         EXPECT_TRUE(Logged("「何も見えなくなってすっ飛ぶ！」"));
       }},
      {"15: shooting item 412 rewrites it to HP", 15, [] { WearShot(GiveItem(412)), gHeroState.heroHp = 10; }, {3, 2, 0},
       [] {
         // The last draw picks the reward: 0 fills HP to 60, and in the next two rows 1 fills
         // fullness to 100 and 2 fills spirit to 8. The first draw, 3, is the command that blinds
         // when it is not rewritten.
         EXPECT_EQ(gHeroState.heroHp, 60);
         EXPECT_EQ(Line(3), "しかし無理やり「体力が回復する！」");
         EXPECT_EQ(Trap().kind, 0);
         EXPECT_EQ(gItemState.equippedShotKind, 412);
       }},
      {"15: shooting item 412 rewrites it to fullness", 15, [] { WearShot(GiveItem(412)); }, {0, 0, 1},
       [] { EXPECT_EQ(gHeroState.heroFullness, 100); }},
      {"15: shooting item 412 rewrites it to spirit", 15, [] { WearShot(GiveItem(412)); }, {0, 0, 2},
       [] { EXPECT_EQ(gHeroState.heroSpirit, 8); }},
      {"26: nothing worn", 26, nullptr, {},
       [] { EXPECT_EQ(Line(3), "しかし何も起こらなかった。"); }},
      {"26: everything comes off", 26,
       [=] {
         wearAttackDisc();
         WearDefence(GiveItem(250));
       },
       {},
       [] {
         EXPECT_EQ(Line(3), "装備が全て外れてしまった！");
         EXPECT_EQ(gItemState.equippedAttackKind + gItemState.equippedDefenceKind, 0);
         EXPECT_EQ(gItemState.equippedAttackSlotMask + gItemState.equippedDefenceSlotMask, 0);
         EXPECT_EQ(gItemState.attackBonus, 3);
         EXPECT_EQ(gItemState.inventoryCount, 2);
       }},
      {"26: shooting item 401 alone comes off", 26,
       [=] {
         wearAttackDisc();
         WearShot(GiveItem(401));
       },
       {},
       [] {
         EXPECT_EQ(Line(3), "ハーミットのDISCを外された！");
         EXPECT_EQ(gItemState.equippedShotKind, 0);
         EXPECT_EQ(gItemState.equippedShotSlotMask, 0);
         // The attack DISC and its bonus of 5 are left as they were, because 401 is taken in place
         // of the whole set.
         EXPECT_EQ(gItemState.equippedAttackKind, 150);
         EXPECT_EQ(gItemState.attackBonus, 5);
       }},
      {"26: another shooting item alone: everything comes off", 26, [] { WearShot(GiveItem(405)); }, {},
       [] {
         EXPECT_EQ(Line(3), "装備が全て外れてしまった！");
         EXPECT_EQ(gItemState.equippedShotKind, 0);
       }},
      {"26: ability 361 keeps it all", 26,
       [=] {
         wearAttackDisc();
         gItemState.abilityActive[361] = 1;
       },
       {},
       [] {
         EXPECT_EQ(Line(4), "DISCを抜き取られなかった。");
         EXPECT_EQ(gItemState.equippedAttackKind, 150);
       }},
  });
}

// The script follows the scene: a slot pick, pairs of x and y for the landing cell, and a last
// roll on whether the trap is used up. A scene that moves nothing takes no last roll.
TEST_F(TrapEffectHero, FishingKind) {
  RunRows({
      {"23: an empty bag", 23, nullptr, {},
       [] {
         EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
         EXPECT_EQ(Trap().kind, 23);
       }},
      {"23: only worn items", 23, [] { WearAttack(GiveItem(150)); }, Repeat(0, 100),
       [] {
         EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
         EXPECT_EQ(gItemState.inventoryCount, 1);
         EXPECT_EQ(FloorItemsLive(), 0);
       }},
      {"23: an item lands in another room, past the taken cells", 23,
       [] {
         GiveItem(700, 3);
         gFloorState.floorItems[1].kind = 600, gFloorState.floorItems[1].x = 34, gFloorState.floorItems[1].y = 12;
         gFloorState.floorItemGrid[GridIndex(34, 12)] = 1;
         gFloorState.floorItemCount = 1;
       },
       {0, 16, 12, 34, 12, 32, 12, 0},
       [] {
         // Pick 0 takes slot 1. Cell (16, 12) is refused because it is in the hero's room, (34,
         // 12) because it is taken, and (32, 12) is accepted; the last 0 removes the trap.
         EXPECT_EQ(gItemState.inventoryCount, 0);
         const int r = FloorItemAt(32, 12);
         ASSERT_GT(r, 1);
         EXPECT_EQ(gFloorState.floorItems[r].kind, 700);
         EXPECT_EQ(gFloorState.floorItems[r].count, 3);
         // The item lands in room 2, away from the hero, so it is not marked as seen, in contrast
         // to the contents that kind 11 drops round him.
         EXPECT_EQ(gFloorState.floorItems[r].seen, 0);
         EXPECT_EQ(gFloorState.floorItems[r].room, 2);
         EXPECT_EQ(FloorItemAt(34, 12), 1);
         EXPECT_EQ(gFloorState.floorItems[1].kind, 600);
         EXPECT_EQ(FloorItemAt(16, 12), 0);
         EXPECT_EQ(Trap().kind, 0);  // its own used-up roll
       }},
      {"23: every draw fails: the landing search round the hero decides", 23, [] { GiveItem(700); },
       Join({{0}, Repeat(0, 2000), {1}}),
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 0);
         EXPECT_EQ(FloorItemAt(0, 0), 0);
         // After 1000 tries at (0, 0) the item falls to the right of the hero, the cell that kind
         // 11 also fills first. The last draw of 1 keeps the trap.
         const int r = FloorItemAt(16, 15);
         ASSERT_NE(r, 0);
         EXPECT_EQ(gFloorState.floorItems[r].kind, 700);
         EXPECT_EQ(Trap().kind, 23);
       }},
      {"23: no cell anywhere: the item stays in the bag", 23,
       [] {
         GiveItem(700);
         // Walls the 5 by 5 square round the hero apart from his own cell, which leaves the
         // fallback search no place.
         for (int y = 13; y <= 17; ++y)
           for (int x = 13; x <= 17; ++x)
             if (x != 15 || y != 15) gFloorState.tileMap[GridIndex(x, y)] = kTileWall;
       },
       Join({{0}, Repeat(0, 2000)}),
       [] {
         // A cell must be found before the item leaves the bag, or the item would be lost here.
         EXPECT_EQ(gItemState.inventoryCount, 1);
         EXPECT_EQ(FloorItemsLive(), 0);
         EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
       }},
      {"23: no free floor record: the item stays in the bag", 23,
       [] {
         GiveItem(700);
         for (int i = 1; i <= 199; ++i) {
           // Spreads the items over distinct cells in rows 40 to 43, away from both rooms: 49 goes
           // to (50, 40), 50 to (1, 41) and 199 to (50, 43).
           gFloorState.floorItems[i].kind = 600, gFloorState.floorItems[i].x = 1 + i % 50, gFloorState.floorItems[i].y = 40 + i / 50;
           gFloorState.floorItemGrid[GridIndex(gFloorState.floorItems[i].x, gFloorState.floorItems[i].y)] = i;
         }
         gFloorState.floorItemCount = 199;
       },
       {0, 32, 12},
       [] {
         // The cell (32, 12) would do, but no record can hold the item, so neither bag nor grid
         // changes and no roll for the trap follows.
         EXPECT_EQ(gItemState.inventoryCount, 1);
         EXPECT_EQ(FloorItemAt(32, 12), 0);
         EXPECT_EQ(Line(1), "しかし何も起こらなかった…");
       }},
      {"23: a container breaks and scatters its contents", 23, [] { GiveContainer(820, 5, {700, 600}); },
       {0, 32, 12, 1},
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 0);
         EXPECT_EQ(FloorItemsLive(), 2);
         ASSERT_NE(FloorItemAt(32, 12), 0);
         ASSERT_NE(FloorItemAt(33, 12), 0);
         EXPECT_EQ(gFloorState.floorItems[FloorItemAt(32, 12)].seen, 0);
         EXPECT_EQ(Line(4), "中身をバラ撒かれた。");
       }},
      {"23: an empty container just breaks", 23, [] { GiveContainer(820, 5, {}); }, {0, 32, 12, 1},
       [] {
         EXPECT_EQ(gItemState.inventoryCount, 0);
         EXPECT_EQ(FloorItemsLive(), 0);
         EXPECT_TRUE(EndsWith(Line(3), "は破壊された。"));
         EXPECT_EQ(Line(4), "");
       }},
      {"23: ability 119 lands a container whole", 23,
       [] {
         GiveContainer(820, 5, {700});
         gItemState.abilityActive[119] = 1;
       },
       {0, 32, 12, 1},
       [] {
         const int r = FloorItemAt(32, 12);
         ASSERT_NE(r, 0);
         EXPECT_EQ(gFloorState.floorItems[r].kind, 820);
         // The container keeps its block 5, and the single live floor item shows that the contents
         // were not scattered.
         EXPECT_EQ(gFloorState.floorItems[r].containerIndex, 5);
         EXPECT_EQ(FloorItemsLive(), 1);
         EXPECT_TRUE(Logged("柔らかくしていて平気だった。"));
       }},
      {"23: shooting item 415 pulls the hero up instead", 23,
       [] {
         WearShot(GiveItem(415));
         GiveItem(700);
       },
       {32, 12},
       [] {
         // Both draws went to the landing cell: no slot is picked, although slot 2 holds an item
         // that is not worn.
         EXPECT_EQ(gHeroState.heroX, 32);
         EXPECT_EQ(gHeroState.heroY, 12);
         EXPECT_EQ(gFloorState.heroCarriedOff, 1);
         EXPECT_EQ(gFloorState.heroFishedUp, 0);
         EXPECT_EQ(gItemState.inventoryCount, 2);
         EXPECT_EQ(FloorItemsLive(), 0);
       }},
  });
}

// Through StepOnTrap: the firing roll, the scene and the used-up rolls.
class TrapEffectStepping : public ::testing::Test {
 protected:
  void TearDown() override { EndTrapScene(); }
  // Needs ResetTrapScene and any setup first, while RunRows lays the trap before setup. StepOnTrap
  // takes the first draw as its firing roll and may make a used-up roll after the scene.
  static void Step(int kind, const std::vector<KitDraw>& draws, KitAfterScript after) {
    LayTrapUnderHero(kind);
    KitScriptRand(draws, after);
    StepOnTrap();
    KitEndRandScript();
  }
};

TEST_F(TrapEffectStepping, UsedUpRollsPerKind) {
  // Each list starts with 1, which lets the trap fire. In a used-up roll 1 keeps the trap and 0
  // removes it, but 30 and 95 go in spite of a 1, and 31 stays.
  struct Case {
    const char* what;
    int kind;
    std::function<void()> setup;
    std::vector<KitDraw> draws;
    bool stays;
  } cases[] = {
      {"30 always goes", 30, nullptr, {1, 1}, false},
      {"31 never goes", 31, nullptr, {1, 0, 0, 0, 0, 0, 0, 0}, true},
      {"7 stays on a roll of 1", 7, nullptr, {1, 1}, true},
      {"28 rolls twice when it took an item", 28, [] { GiveItem(700); }, {1, 0, 1, 1, 0, 0}, false},
      {"28 stays when both rolls keep it", 28, [] { GiveItem(700); }, {1, 0, 1, 1, 1, 1}, true},
      {"23 rolls twice when it took an item", 23, [] { GiveItem(700); }, {1, 0, 32, 12, 1, 0}, false},
      {"11 rolls twice with an empty bag", 11, nullptr, {1, 0, 1, 0}, false},
      {"11 with an item rolls once", 11, [] { GiveItem(700); }, {1, 0, 0, 1}, true},
      {"95 removes itself", 95, nullptr, {1, 1}, false},
  };
  // Two traces. Kind 11 with an empty bag: 1 fires, 0 is the damage, 1 keeps the trap in the
  // scene's own roll, 0 removes it in StepOnTrap's. Kind 23: 1 fires, 0 picks slot 1, 32 and 12
  // are the cell, then again 1 keeps and 0 removes.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetTrapScene();
    if (c.setup) c.setup();
    // The painting's ghosts take their own draws from the generator.
    Step(c.kind, c.draws, c.kind == 31 ? KitAfterScript::kGenerator : KitAfterScript::kFault);
    EXPECT_EQ(gFloorState.traps[kTrapUnderHero].kind != 0, c.stays);
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)] != 0, c.stays);
    EXPECT_EQ(gFloorState.traps[kTrapUnderHero].firing, 0);
  }
}

// Whole scenes with their frames drawn and the waits answered by key presses.
TEST_F(TrapEffectStepping, ScenesPlayTheirFrames) {
  struct Case {
    int kind;
    std::function<void()> setup;
    std::vector<KitDraw> draws;
  } cases[] = {
      {1, nullptr, {}},
      {15, nullptr, {1}},
      {23, [] { GiveItem(700); }, {0, 32, 12, 1}},
      {31, nullptr, {0}},
      {32, nullptr, {}},
      {95, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetTrapScene(false);
    std::vector<KitScriptedFrame> presses;
    // Forty pairs make 80 frames; the empty frame in each pair releases the key, so the next one
    // is a new press.
    for (int i = 0; i < 40; ++i) presses.push_back({{kKeyZ}, 0}), presses.push_back({{}, 0});
    KitHeadlessSetScript(presses);
    // Taken before the scene because the check below is on the increase, not on the total.
    const int flips = KitHeadlessFlipCount();
    LayTrapUnderHero(c.kind);
    if (c.setup) c.setup();
    RunTrapEffect(c.kind, c.draws, c.kind == 31 ? KitAfterScript::kGenerator : KitAfterScript::kFault);
    EXPECT_GT(KitHeadlessFlipCount(), flips + 10);
    EXPECT_EQ(OverlayLeftovers(), 0);
    EXPECT_EQ(gFloorState.traps[kTrapUnderHero].firing, 0);
    // Drops presses the scene did not use, so they cannot answer waits in the next case.
    KitHeadlessSetScript({});
  }
}

}  // namespace
