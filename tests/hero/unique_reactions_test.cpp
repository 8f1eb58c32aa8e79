// The unique monsters' scripted answers to a blow: one table of boss rows
// (kind, state and draws against the change of kind, attack bonus, level and
// HP, the hero's HP and death cause, the frames and the lines), then the
// guilt monster's toll, the bosses that throw off their statuses and the
// sleeping quartet. Every draw is scripted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hero/hero_act.h"
#include "hero/scene_lines.h"
#include "hero/unique_reactions.h"
#include "items/monster_drops.h"
#include "monsters/monster_turn.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// Expected lines are built from the catalogue, so they follow a change of a monster's name.
std::string Name(int kind) { return gCatalogueState.monsterKinds[kind].name; }

// Fixture for the scripted answers. SetUp ends with Calm(), and the tests that loop over cases
// call it again after ResetWorld(), because one scene's freeze, slowdown, haste or time stop would
// otherwise colour the next.
class Reactions : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    Calm();
  }
  // The hero and the world state the scenes read, at rest.
  void Calm() {
    gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
    gHeroState.heroNoRegen = 0;
    gHeroState.heroFrozenTurns = gHeroState.heroParalysedTurns = 0;
    gHeroState.coldFireResist = 0;
    gHeroState.heroChargedAttack = 0;
    gHeroState.heroGuardTurns = 0;
    gHeroState.heroProtected = 0;
    gHeroState.heroBombTurns = 0;
    gHeroState.heroTimeStop = 0;
    gHeroState.heroTimeStopTurns = 0;
    gHeroState.heroTimeStopMode = 0;
    gHeroState.timeStopTurns = 0;
    gHeroState.timeStopper = 0;
    gHeroState.heroHaste = gHeroState.hasteTurns = 0;
    gHeroState.heroSlowed = gHeroState.slowTurns = 0;
    gHeroState.rushDone = 0;
    // Set by the hero's time stop in the bomber's scene.
    gHubState.eventFlags[41] = 0;
    // The guilt monster acts by the purse: with gold it takes some, with none it slows the hero.
    // Tests that say nothing about gold get the second way.
    gItemState.gold = 0;
    gRenderState.shakeLevel = 0;
    gRenderState.fadeImageMode = 0;
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    FramesPresented();
  }
};

// ---- The boss rows -----------------------------------------------------------

// What a row leaves unchecked.
constexpr int kAny = -99999;

// One row of the table: how to prepare the monster and the hero, the draws the scene must ask for,
// and the state it must leave behind.
struct BossRow {
  const char* what;
  int kind;
  // Runs once the monster stands in its slot, so it can change that record as well as the hero's
  // globals.
  std::function<void(MonsterRecord&)> setup;
  // The exact draws in order. An empty list means that the scene must not roll at all.
  std::vector<KitDraw> draws;
  int kindAfter;
  int attackBonus;
  int level;
  int hp;  // kAny: as the kind's maximum (unchanged)
  // The hero's HP afterwards; 30 is what he starts with, so 30 means unhurt.
  int heroHp;
  int cause;
  int frames;  // kAny for scenes that wait for the confirm key
  std::string line;  // a line the scene logs ("" none)
};

TEST_F(Reactions, BossSequenceRows) {
  const auto none = [](MonsterRecord&) {};
  // Needed for the rows where a boss gains levels. Its HP then depends on the new level: 12/10 of
  // the kind's maximum at level 2 and 13/10 at level 3, with whole-number division.
  const int maxHp109 = gCatalogueState.monsterKinds[109].maxHp;
  const int maxHp137 = gCatalogueState.monsterKinds[137].maxHp;
  // Several rows come in pairs round a limit: the caller runs at 20 HP but not at 21, the bomber
  // acts at 10 but not at 11, and an attack bonus of 48 stops at 50. A lone 4 in the frames is the
  // plain wait of a kind without a scene, and longer sums often begin with it. Draws do not all
  // read the same way: the blind wall-eater changes on a 0, while the void keeper keeps its form
  // on a 0 and changes on a 2.
  const std::vector<BossRow> rows = {
      {"a sleeping grudge doll does nothing", 6, [](MonsterRecord& m) { m.sleep = 3; }, {}, 6, 0, 1, kAny, 30, 0, 0,
       ""},
      {"a confused grudge doll does nothing", 6, [](MonsterRecord& m) { m.confusedTurns = 2; }, {}, 6, 0, 1, kAny, 30,
       0, 0, ""},
      {"the grudge doll grows stronger", 6, none, {}, 6, 1, 1, kAny, 30, 0, 4 + 6 + 16,
       Name(6) + "の攻撃力が上がった！"},
      {"its bonus stops at 50", 6, [](MonsterRecord& m) { m.attackBonus = 50; }, {}, 6, 50, 1, kAny, 30, 0, 26,
       "恨みのパワーで"},
      {"the barber remembers the blow", 14, none, {}, 14, 3, 1, kAny, 30, 0, 4 + 10 + 6 + 10,
       "「今ので覚えたぞ・・・！」"},
      {"the herdsman laughs", 204, none, {}, 204, 3, 1, kAny, 30, 0, 30, "「ｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸ」"},
      {"the swordsman", 129, none, {}, 129, 4, 1, kAny, 30, 0, 30, Name(129) + "の攻撃力が上がった！"},
      {"the rush fighter takes notes, capped", 120, [](MonsterRecord& m) { m.attackBonus = 48; }, {}, 120, 50, 1,
       kAny, 30, 0, 4 + 6 + 10 + 6 + 10, "「忘れっぽいんでな…」"},
      {"the wire jumper", 44, none, {}, 44, 2, 1, kAny, 30, 0, 4 + 6 + 5, "電力を集中させ 攻撃力が上がった！"},
      {"the wire jumper in water", 44, [](MonsterRecord& m) { m.room = 13; }, {}, 44, 0, 1, kAny, 30, 0, 4, ""},
      {"the caller above 20 HP", 84, [](MonsterRecord& m) { m.hp = 21; }, {}, 84, 0, 1, 21, 30, 0, 4, ""},
      {"the caller runs away", 84, [](MonsterRecord& m) { m.hp = 20; }, {}, 117, 0, 1, 20, 30, 0, 4 + 10 + 6 + 10,
       "キィイイイイイイ"},
      {"the blind wall-eater on water never changes", 118,
       [](MonsterRecord& m) { gFloorState.tileMap[GridIndex(m.x, m.y)] = kTileWater; }, {{0, 4}}, 118, 0, 1, kAny, 30, 0, 0,
       ""},
      {"the blind wall-eater keeps its form", 118, none, {{1, 4}}, 118, 0, 1, kAny, 30, 0, 0, ""},
      {"the blind wall-eater becomes the void keeper", 118, none, {{0, 4}}, 133, 0, 1, kAny, 30, 0,
       10 + 6 + 2 + 8 + 10, "「このド畜生がッ！！」"},
      {"the void keeper keeps its form", 133, none, {{0, 2}}, 133, 0, 1, kAny, 30, 0, 0, ""},
      {"the void keeper becomes the wall-eater", 133, none, {{2, 2}}, 118, 0, 1, kAny, 30, 0, 10 + 6 + 5 + 7 + 2,
       "「暗黒空間にバラ撒いてやるッ！」"},
      {"the small flesh-sticker misses", 9, none, {{1, 3}}, 9, 0, 1, kAny, 30, 0, 0, ""},
      {"the small flesh-sticker sticks", 9, none, {{0, 3}}, 9, 0, 1, kAny, 30, 0, 10 + 6 + 10, "肉片がくっついた！"},
      {"the flesh-sticker against DISC 201", 10, [](MonsterRecord&) { gItemState.abilityActive[201] = 1; }, {{0, 3}}, 10, 0, 1,
       kAny, 30, 0, 26, "肉片がくっつきそうになったが"},
      {"the hunter's hated flesh", 86, none, {{0, 3}}, 86, 0, 1, kAny, 30, 0, 4 + 26, "「憎き肉片」がくっついた！"},
      {"the ice vampire calls the hero a monkey", 138, none, {{0, 4}, {1, 2}}, 138, 0, 1, kAny, 30, 0, 4 + 26,
       "モンキーなんだよ――――ッ！！"},
      {"the ice vampire against a cold-proof hero", 138, [](MonsterRecord&) { gHeroState.coldFireResist = 1; }, {{0, 4}}, 138,
       0, 1, kAny, 30, 0, 4 + 26, "冷たいのに強くなってて平気だった"},
      {"the ripple dodger", 139, none, {{0, 3}}, 139, 0, 1, kAny, 30, 0, 26, "波紋を流されちまったズラ！"},
      {"the emerald shooter unmasks", 121, [](MonsterRecord& m) { m.kindParam = 1; }, {}, 9, 0, 1, kAny, 30, 0,
       4 + 10 + 6 + 10 + 10, "「これがおれの本体のハンサム顔だ！」"},
      {"the emerald shooter's true self does nothing", 121, none, {}, 121, 0, 1, kAny, 30, 0, 4, ""},
      {"the burning-bullet man unmasks", 156, [](MonsterRecord& m) { m.kindParam = 1; }, {}, 205, 0, 1, kAny, 30, 0,
       40, "こいつは！こいつはッ！"},
      {"a kind without a scene only waits", 24, none, {}, 24, 0, 1, kAny, 30, 0, 4, ""},
      {"a sleeping armed boy still changes", 161, [](MonsterRecord& m) { m.sleep = 5; }, {}, 162, 0, 1, kAny, 30, 0,
       kAny, std::string("「これが【") + scenelines::kMelterForm + "】だッ！」"},
      {"the gunner", 169, none, {}, 169, 5, 1, kAny, 30, 0, kAny, "事でよォォォオオオオ」"},
      {"the invisible warrior shows itself", 109, [](MonsterRecord& m) { m.invisible = 1; }, {{0, 2}}, 109, 0, 1,
       kAny, 30, 0, 4 + 6 + 5, Name(109) + "の透明化が解除された。"},
      {"the invisible warrior blinds itself", 109, [](MonsterRecord& m) { m.hp = 10; }, {}, 109, 0, 3,
       13 * maxHp109 / 10, 30, 0, kAny, Name(109) + "はレベルが上がった！"},
      {"the butler's stench hurts a guarding hero", 61,
       [](MonsterRecord&) {
         // A guard does not help here: 40 damage against 30 HP takes him to 0 with cause 252.
         gHeroState.heroGuardTurns = 1;
         gHeroState.damageValue = 40;
       },
       {}, 61, 0, 1, kAny, 0, 252, kAny, "40のﾀﾞﾒｰｼﾞを喰らった"},
      {"the ghost spares a guarding hero", 153,
       [](MonsterRecord&) {
         // The guard does help here: the line still names 12 damage, but his HP stays at 30.
         gHeroState.heroGuardTurns = 1;
         gHeroState.damageValue = 12;
       },
       {}, 153, 0, 1, kAny, 30, 0, kAny, "12のﾀﾞﾒｰｼﾞを喰らった"},
      {"the ghost drags an unguarded hero down", 153, [](MonsterRecord&) { gHeroState.damageValue = 30; }, {}, 153, 0, 1, kAny, 0,
       253, kAny, "「いっしょに行こうよォ～～ッ」"},
      {"the bomber's trick fails when it is rooted", 137,
       [](MonsterRecord& m) {
         // HP 10 would set off the blast, but a rooted bomber fails. It keeps level 1 and its HP,
         // and no draws are scripted because it does not warp.
         m.hp = 10;
         m.rooted = 1;
       },
       {}, 137, 0, 1, 10, 30, 0, kAny, Name(137) + "の" + scenelines::kBomberPower + "を防いだ！"},
      {"the bomber's blast (it warps to (20, 12))", 137, [](MonsterRecord& m) { m.hp = 10; }, {{20, 55}, {12, 36}}, 137,
       0, 2, 12 * maxHp137 / 10, 30, 0, kAny, "　　戻ったぞ…」"},
      {"the bomber above 10 HP", 137, [](MonsterRecord& m) { m.hp = 11; }, {}, 137, 0, 1, 11, 30, 0, 4, ""},
      {"the true warden's call goes unanswered", 184, [](MonsterRecord&) { gFloorState.monsterCount = 151; }, {}, 184, 0, 1,
       kAny, 30, 0, kAny, "しかし、誰も現れなかった…"},
  };
  for (const BossRow& r : rows) {
    SCOPED_TRACE(r.what);
    ResetWorld();
    Calm();
    // Some scenes wait for the confirm key; queued presses carry them through to the end.
    QueueConfirms();
    // Single rows switch this on or set the damage below, and Calm() resets neither, so both are
    // cleared here before the next row.
    gItemState.abilityActive[201] = 0;
    gHeroState.damageValue = 0;
    // Next to the hero, who stands on (15, 15).
    const int slot = PutMonster(r.kind, 16, 15);
    MonsterRecord& m = gFloorState.monsters[slot];
    // Has to come after PutMonster, which fills the record that the setup changes.
    r.setup(m);
    KitScriptRand(r.draws);
    FramesPresented();
    PlayBossSequence(slot);
    // Read once into a variable, because each reading restarts the count.
    const int frames = FramesPresented();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(m.kind, r.kindAfter);
    EXPECT_EQ(m.attackBonus, r.attackBonus);
    EXPECT_EQ(m.level, r.level);
    // Compared with the maximum of the kind before the scene, not after it: a monster that changes
    // its form keeps the HP it had.
    EXPECT_EQ(m.hp, r.hp == kAny ? gCatalogueState.monsterKinds[r.kind].maxHp : r.hp);
    EXPECT_EQ(gHeroState.heroHp, r.heroHp);
    EXPECT_EQ(gHeroState.deathCause, r.cause);
    // Scenes that wait for a key have no fixed length, so their frames go unchecked.
    if (r.frames != kAny) {
      EXPECT_EQ(frames, r.frames);
    }
    if (r.line.empty()) {
      // A silent row must leave the log empty, not merely lack one certain line.
      EXPECT_EQ(gFrameState.messageLog[1][0], '\0');
    } else {
      EXPECT_TRUE(Logged(r.line)) << r.line;
    }
    // Holds for all rows, whether the scene played, failed or never began.
    EXPECT_EQ(m.attacking, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
  }
}

TEST_F(Reactions, FleshAndStatusRowsMarkTheHero) {
  // The small flesh-sticker sticks piece 2, the big one piece 1; a piece
  // already stuck keeps the next one off.
  int m = PutMonster(9, 16, 15);
  // The same 0 out of 0 to 3 that makes it stick in the table above.
  KitScriptRand({{0, 3}});
  PlayBossSequence(m);
  EXPECT_EQ(gHeroState.fleshStuck2, 1);
  EXPECT_EQ(gHeroState.fleshStuck1, 0);
  m = PutMonster(10, 16, 16);
  // Would make the big one stick too, but piece 2 is already on the hero. The draw is spent all
  // the same, so the roll comes before the look at the hero.
  KitScriptRand({{0, 3}});
  PlayBossSequence(m);
  EXPECT_EQ(gHeroState.fleshStuck1, 0);
  EXPECT_TRUE(DrawsUsedUp());
  // The ice vampire freezes; the ripple dodger paralyses for 7.
  m = PutMonster(138, 16, 14);
  // The first 0 starts the scene and the second one freezes the hero; in the table a 1 on the
  // second draw brings the insult instead. The cold-proof hero's row scripts no second draw.
  KitScriptRand({{0, 4}, {0, 2}});
  PlayBossSequence(m);
  EXPECT_EQ(gHeroState.heroFrozenTurns, 1);
  m = PutMonster(139, 14, 15);
  KitScriptRand({{0, 3}});
  PlayBossSequence(m);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 7);
  EXPECT_TRUE(DrawsUsedUp());
}

TEST_F(Reactions, TheInvisibleWarriorBlindsItselfOnce) {
  const int m = PutMonster(109, 16, 15);
  gFloorState.monsters[m].hp = 10;
  // Serves both calls below: neither the blinding nor the later wait rolls.
  KitScriptRand({});
  PlayBossSequence(m);
  EXPECT_EQ(gFloorState.monsters[m].blindTurns, 1);
  // The mark that the trick is spent. The second half of the test clears the blindness, so the low
  // HP is met by this mark alone.
  EXPECT_EQ(gFloorState.monsters[m].kindParam, 1);
  EXPECT_EQ(gFloorState.monsters[m].level, 3);
  // Hit low again (its blindness worn off), it only waits.
  gFloorState.monsters[m].blindTurns = 0;
  // Lower than the 10 that set the trick off, so it is not the HP that holds it back now.
  gFloorState.monsters[m].hp = 5;
  FramesPresented();
  PlayBossSequence(m);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[m].level, 3);
  EXPECT_EQ(gFloorState.monsters[m].hp, 5);
  // Just the 4 frames of the plain wait.
  EXPECT_EQ(FramesPresented(), 4);
}

TEST_F(Reactions, TheBomberFacesTheHerosTimeStopOrCatchesHimInItsBlast) {
  // Rooted, against DISC 111 (and 398): the hero stops time.
  for (int disc : {111, 398}) {
    SCOPED_TRACE(disc);
    ResetWorld();
    Calm();
    gItemState.equippedAbilityKind = disc;
    // The hold and the running time stop are given values here so that the checks can see both
    // ended when the hero stops time.
    gHeroState.heldBy = 5;
    gHeroState.timeStopTurns = 2;
    const int m = PutMonster(137, 16, 15);
    gFloorState.monsters[m].hp = 10;
    // The same rooted bomber whose trick merely fails in the table; the DISC the hero wears is
    // what turns it into his time stop.
    gFloorState.monsters[m].rooted = 1;
    KitScriptRand({});
    PlayBossSequence(m);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroTimeStop, 1);
    EXPECT_EQ(gHeroState.heroTimeStopTurns, 1);
    EXPECT_EQ(gHeroState.heroTimeStopMode, 2);
    EXPECT_EQ(gHubState.eventFlags[41], 1);
    EXPECT_EQ(gHeroState.heldBy, 0);
    EXPECT_EQ(gHeroState.timeStopTurns, 0);
    // The blast never went off, so no bomb is set on him.
    EXPECT_EQ(gHeroState.heroBombTurns, 0);
    EXPECT_EQ(gFloorState.monsters[m].pose, 0);
    EXPECT_TRUE(Logged(std::string("『") +
                       (disc == 111 ? scenelines::kHeroStopPower111 : scenelines::kHeroStopPower398) + "』！"));
  }
  // The blast: caught beside it, or anywhere in its room; not in a corridor
  // two cells away.
  MakeRoom(2, 40, 10, 45, 15);
  for (int x = 31; x <= 33; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
  const struct {
    int heroX, heroY;
    int bomberX, bomberY;
    // Rows one and two share a room with the hero, one beside him and one far across it. In the
    // others he stands in the corridor: the bomber is in the second room in one and two cells
    // along the corridor in the other, and neither catches him.
    bool caught;
  } cases[] = {{15, 15, 16, 15, true}, {15, 15, 28, 24, true}, {33, 15, 42, 12, false}, {33, 15, 31, 15, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bomberX);
    Calm();
    // Only what a case changes is put back by hand here; the rooms and the corridor laid above
    // have to last for all four.
    gFloorState.monsterCount = 0;
    // Takes off the DISC that the loop above left on.
    gItemState.equippedAbilityKind = 0;
    PutHero(c.heroX, c.heroY, 6);
    const int m = PutMonster(137, c.bomberX, c.bomberY);
    gFloorState.monsters[m].hp = 10;
    // It warps away to (20, 12) after its blast.
    KitScriptRand({{20, 55}, {12, 36}});
    PlayBossSequence(m);
    EXPECT_TRUE(DrawsUsedUp());
    // Being caught sets an 8-turn count; out of reach it stays at 0.
    EXPECT_EQ(gHeroState.heroBombTurns, c.caught ? 8 : 0);
    EXPECT_EQ(gHeroState.noFollowUp, 1);
    EXPECT_EQ(gFloorState.monsters[m].level, 2);
    EXPECT_EQ(gRenderState.fadeImageMode, 0);
    // The warp has to change the grid in both places, entering the bomber at (20, 12) and emptying
    // the cell it left.
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(20, 12)], m);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(c.bomberX, c.bomberY)], 0);
    // Calm() does not cover this flag, which the scene sets.
    gHeroState.noFollowUp = 0;
    // Dropping the monster count does not empty the grid. Left in place, this entry would make
    // (20, 12) look taken when the next case warps there.
    gFloorState.monsterGrid[GridIndex(20, 12)] = 0;
  }
}

// ---- The guilt monster -------------------------------------------------------

TEST_F(Reactions, TheGuiltTollTakesAllUpTo500AndHalfAbove) {
  // The limit lies between 500 and 501: 500 is taken whole, 501 gives 501 / 2 = 250. Halves round
  // down in the hero's favour, so 10001 loses 5000 and keeps 5001.
  const struct {
    int gold;
    int taken;
  } cases[] = {{500, 500}, {501, 250}, {1, 1}, {10001, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    ResetWorld();
    Calm();
    QueueConfirms();
    gItemState.gold = c.gold;
    gHeroState.heroFacing = 6;
    const int m = PutMonster(116, 16, 15);
    KitScriptRand({});
    PlayScriptedHitLines(m);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.gold, c.gold - c.taken);
    const ItemRecord* loot = MonsterLootRecord(m);
    // Not each monster has a loot record, so the pointer is tested before it is read.
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->kind, 1);
    // Stolen gold is kept as an item of kind 1 with the amount in its star field.
    EXPECT_EQ(loot->star, c.taken);
    // The flag goes with the record: both have to show that it now carries something.
    EXPECT_EQ(gFloorState.monsters[m].holdsLoot, 1);
    EXPECT_EQ(Line(0), "罪悪感で" + std::to_string(c.taken) + "G 奪われた！");
    // The hero looks the same way after the scene as before it.
    EXPECT_EQ(gHeroState.heroFacing, 6);
    EXPECT_EQ(gEffectState.hitLinesFxStep, 0);
    EXPECT_EQ(gFloorState.monsters[m].pose, 0);
  }
}

TEST_F(Reactions, TheGuiltTollAddsToGoldItAlreadyCarries) {
  gItemState.gold = 100;
  const int m = PutMonster(116, 16, 15);
  ItemRecord* loot = MonsterLootRecord(m);
  ASSERT_NE(loot, nullptr);
  // Gold already carried is added to: 40 + 100 = 140.
  loot->kind = 1;
  loot->star = 40;
  PlayScriptedHitLines(m);
  EXPECT_EQ(loot->star, 140);
  // Anything else it carried is replaced by the gold.
  loot->kind = 650;
  // Must not count towards the toll: the result below is 60, not 61.
  loot->star = 1;
  // The first toll took his whole purse, so he needs gold again for the second.
  gItemState.gold = 60;
  PlayScriptedHitLines(m);
  EXPECT_EQ(loot->kind, 1);
  EXPECT_EQ(loot->star, 60);
}

TEST_F(Reactions, AGuiltMonsterWithoutALootRecordTakesNothing) {
  // Makes PutMonster hand out slot 100, which has no loot record. With nowhere to put the gold,
  // the toll must leave the purse alone.
  gFloorState.monsterCount = 99;
  const int m = PutMonster(116, 16, 15);
  ASSERT_EQ(m, 100);
  gItemState.gold = 800;
  KitScriptRand({});
  PlayScriptedHitLines(m);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.gold, 800);
  EXPECT_EQ(gFloorState.monsters[m].holdsLoot, 0);
  // Neither the whole 800 nor the half that the rule would take may be reported.
  EXPECT_FALSE(Logged("罪悪感で800G 奪われた！"));
  EXPECT_FALSE(Logged("罪悪感で400G 奪われた！"));
}

TEST_F(Reactions, AHeroWithTheShotDisc406FeelsNoGuilt) {
  gItemState.gold = 500;
  // With this DISC on, the toll is replaced by one of four speeches: the draw from 0 to 3 picks
  // it, and his 500 gold stays with him.
  gItemState.equippedShotKind = 406;
  const int m = PutMonster(116, 16, 15);
  const struct {
    int draw;
    const char* line0;
  } cases[] = {{0, "ちっとも罪悪感を感じなかった。"},
               {1, "「かあさんとお姉ちゃんに手を出すことは"},
               {2, "「閑けさや岩にしみ入る蝉の声」"},
               {3, "「よし！それじゃあ明日までにキッチリ"}};
  for (const auto& c : cases) {
    // Scripted anew for each case, as each blow rolls for its own speech.
    KitScriptRand({{c.draw, 3}});
    PlayScriptedHitLines(m);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), c.line0);
    EXPECT_EQ(gItemState.gold, 500);
    EXPECT_EQ(gFloorState.monsters[m].holdsLoot, 0);
    EXPECT_EQ(gFrameState.messageColorKind, 1);
  }
}

TEST_F(Reactions, WithoutGoldTheGuiltWeighsOnTheHero) {
  // His purse is empty after Calm(), so all the blows in this test take the way without gold.
  const int m = PutMonster(116, 16, 15);
  // Not hasted: slowed.
  PlayScriptedHitLines(m);
  EXPECT_EQ(gHeroState.heroSlowed, 1);
  EXPECT_EQ(Line(0), "罪悪感で体が重くなった！");
  // Hasted: the haste is lost, no slowdown.
  gHeroState.heroSlowed = 0;
  gHeroState.heroHaste = 1;
  gHeroState.hasteTurns = 5;
  PlayScriptedHitLines(m);
  EXPECT_EQ(gHeroState.heroHaste, 0);
  EXPECT_EQ(gHeroState.hasteTurns, 0);
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  // The endless haste keeps his speed.
  gItemState.abilityActive[396] = 1;
  gHeroState.heroHaste = 1;
  PlayScriptedHitLines(m);
  EXPECT_EQ(gHeroState.heroHaste, 1);
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  EXPECT_EQ(Line(4), "速度は遅くならない！");
  // Asleep, it does nothing at all.
  gFloorState.monsters[m].sleep = 4;
  SetMessageLine(0, "");
  FramesPresented();
  PlayScriptedHitLines(m);
  EXPECT_EQ(FramesPresented(), 0);
}

// ---- The bosses that throw off their statuses ---------------------------------

TEST_F(Reactions, ATowerNewcomerWithNothingToThrowOffSpendsNoFrames) {
  const int m = PutMonster(132, 16, 15);
  // The first call needs a boss with neither a status nor this flag. The cast makes the complement
  // unsigned, so the other flags stay as they are.
  gFloorState.monsters[m].flags &= ~static_cast<uint32_t>(MONSTER_FLAG_FACES_HERO);
  KitScriptRand({});
  PlayAbilityCancelBoss(m);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(FramesPresented(), 0);
  EXPECT_EQ(gMonsterState.copyDollOnFloor, 0);
  // Put to sleep, it wakes itself.
  gFloorState.monsters[m].sleep = 5;
  // A lowered attack counts among the ills: the bonus goes from -3 back to 0 along with the sleep.
  gFloorState.monsters[m].attackBonus = -3;
  PlayAbilityCancelBoss(m);
  EXPECT_EQ(gFloorState.monsters[m].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[m].attackBonus, 0);
  EXPECT_EQ(gFloorState.monsters[m].moveMode, 3);
  EXPECT_EQ(Line(0), Name(132) + "の状態異常が治った！");
  // The fade the scene may use has to be off again when it ends.
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
}

TEST_F(Reactions, TheComicSummonerAndTheHarpoonManThrowOffWhatHoldsThem) {
  int m = PutMonster(143, 16, 15);
  gFloorState.monsters[m].flags &= ~static_cast<uint32_t>(MONSTER_FLAG_FACES_HERO);
  // A first call with nothing to throw off, so the frames and lines after it can only come from
  // the rooting below.
  PlayAbilityCancelBoss(m);
  EXPECT_EQ(FramesPresented(), 0);
  gFloorState.monsters[m].rooted = 1;
  PlayAbilityCancelBoss(m);
  EXPECT_EQ(gFloorState.monsters[m].rooted, 0);
  EXPECT_EQ(Line(1), "スタンド能力は無効となる！");

  m = PutMonster(171, 16, 16);
  // The harpoon man's cure comes with a time stop: he is entered as the one who stopped time, for
  // 1 turn, and his confusion ends.
  gFloorState.monsters[m].confusedTurns = 4;
  const int other = PutMonster(24, 20, 20);
  // An action and a special request still waiting. The time stop must cancel both, or this monster
  // would act in the stopped turn.
  gFloorState.monsters[other].turnAction = 1;
  gFloorState.monsters[other].specialRequest = 1;
  // The hero's dash is cut short by the same time stop.
  gHeroState.heroDashing = 1;
  PlayAbilityCancelBoss(m);
  EXPECT_EQ(gHeroState.timeStopper, m);
  EXPECT_EQ(gHeroState.timeStopTurns, 1);
  EXPECT_EQ(gFloorState.monsters[m].confusedTurns, 0);
  EXPECT_EQ(gFloorState.monsters[other].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[other].specialRequest, 0);
  EXPECT_EQ(gHeroState.heroDashing, 0);
  // The message window is closed by the end, so the line is looked for in the log.
  EXPECT_EQ(gFrameState.messageVisible, 0);
  EXPECT_TRUE(Logged(std::string(scenelines::kHarpoonAlly) + "･･･お前の「ｽﾀﾝﾄﾞ」･･･"));
}

// ---- The sleeping quartet ----------------------------------------------------

class Quartet : public Reactions {
 protected:
  // The block on (20..21, 20..21); the members listed as asleep sleep 99.
  void Place(std::initializer_list<int> asleep) {
    // The index is the kind less 101, so Place, Strike and Sleep find a member by its kind alone.
    // This one is the top left of the block.
    slots_[0] = PutMonster(101, 20, 20);
    slots_[1] = PutMonster(102, 21, 20);
    slots_[2] = PutMonster(103, 20, 21);
    slots_[3] = PutMonster(104, 21, 21);
    for (int kind : asleep) gFloorState.monsters[slots_[kind - 101]].sleep = 99;
  }
  void Strike(int kind) {
    const int s = slots_[kind - 101];
    // The order matters: the first call notes which member was hit, and the second, which takes no
    // argument, works from that note and clears it.
    NoteStruckQuartetMember(s);
    PlayMultiBodyMonsterLines();
  }
  // The tests add these values up; as no sleep here is negative, a sum of 0 means that all are
  // awake.
  int Sleep(int kind) const { return gFloorState.monsters[slots_[kind - 101]].sleep; }
  int slots_[4] = {};
};

TEST_F(Quartet, StrikingOneWakesTheSleepersWhoCallTheirNames) {
  // All but the one that gets struck; the order in the list has no bearing on the order of the
  // speeches.
  Place({102, 103, 101});
  KitScriptRand({});
  FramesPresented();
  Strike(104);
  EXPECT_TRUE(DrawsUsedUp());
  // The note of the blow is used up, so the lines cannot play twice for it.
  EXPECT_EQ(gHeroState.quartetKind, 0);
  EXPECT_EQ(Sleep(101) + Sleep(102) + Sleep(103) + Sleep(104), 0);
  // The three that woke and the struck one speak, in the order 101..104.
  const std::string names[4] = {std::string("「おれの名は") + scenelines::kQuartetNames[0] + "」",
                                std::string("「") + scenelines::kQuartetNames[1] + "」",
                                std::string("「") + scenelines::kQuartetNames[2] + "」",
                                std::string("「") + scenelines::kQuartetNames[3] + "」"};
  for (const std::string& n : names) EXPECT_TRUE(Logged(n)) << n;
  EXPECT_EQ(Line(3), "「血管針攻撃！！！」");
  // 60 frames in all, with 6 for each of the four names.
  EXPECT_EQ(FramesPresented(), 10 + 4 * 6 + 10 + 6 + 10);
  // They face the hero on (15, 15), up and to the left of them.
  EXPECT_EQ(gFloorState.monsters[slots_[0]].facing, 7);
}

TEST_F(Quartet, OnlySleepersWakeAndTheStruckOneSpeaksFirst) {
  // Only 103 sleeps the sleep of 99 that a blow to another member ends.
  Place({103});
  gFloorState.monsters[slots_[1]].sleep = 3;  // asleep, but not undisturbed
  Strike(101);
  EXPECT_EQ(Sleep(103), 0);
  // Neither woken nor shortened, and its name is missing from the log.
  EXPECT_EQ(Sleep(102), 3);
  EXPECT_TRUE(Logged(std::string("「おれの名は") + scenelines::kQuartetNames[0] + "」"));
  EXPECT_TRUE(Logged(std::string("「") + scenelines::kQuartetNames[2] + "」"));
  EXPECT_FALSE(Logged(std::string("「") + scenelines::kQuartetNames[1] + "」"));
}

TEST_F(Quartet, TheyWakeSilentlyDuringARushOrIndirectDamage) {
  // Three ways to no speech: the hero's rush, indirect damage, and a block in which nobody was
  // asleep. In the first two the sleepers still wake, just without a word or a frame.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    ResetWorld();
    Calm();
    Place({102, 103, 104});
    if (way == 0) gHeroState.rushDone = 1;
    if (way == 1) gHeroState.indirectDamage = 1;
    // Undoes the sleep that Place has just given the other three.
    if (way == 2) gFloorState.monsters[slots_[1]].sleep = gFloorState.monsters[slots_[2]].sleep = gFloorState.monsters[slots_[3]].sleep = 0;
    Strike(101);
    EXPECT_EQ(Sleep(102) + Sleep(103) + Sleep(104), 0);
    EXPECT_EQ(FramesPresented(), 0);
    EXPECT_EQ(gFrameState.messageLog[1][0], '\0');
    // Calm() resets the rush but not indirectDamage; both are lowered here so that neither reaches
    // the next round.
    gHeroState.rushDone = 0;
    gHeroState.indirectDamage = 0;
  }
}

TEST_F(Quartet, AMemberOnTheGridsEdgeLooksNoFurther) {
  // The cells to its right and below lie past the grid, so the search for the rest of the block
  // has to stop at the edge. The member still wakes and the note is cleared, but with no partners
  // there is no speech.
  const int s = PutMonster(101, 63, 49);
  gFloorState.monsters[s].sleep = 99;
  KitScriptRand({});
  NoteStruckQuartetMember(s);
  PlayMultiBodyMonsterLines();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[s].sleep, 0);
  EXPECT_EQ(gHeroState.quartetKind, 0);
  EXPECT_EQ(FramesPresented(), 0);
}

}  // namespace
