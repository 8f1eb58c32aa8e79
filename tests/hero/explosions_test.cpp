// Blasts: the hero caught beside one, what they do to each kind of monster,
// the bomb tanks' chain, the walls they open and the items they destroy, and
// the picture's frames.
#include <gtest/gtest.h>

#include "effects/effect_rows_first.h"
#include "hero/explosions.h"
#include "items/item_commands.h"
#include "items/item_record.h"
#include "items/thrown_hits.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// A kill by a blast: the drop roll of a kind that nearly never drops, lost.
const KitDraw kNoDrop{5, 998};

class Blasts : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gFloorState.tileset = 2;
    gFloorState.inHub = 0;
    gHeroState.heroGuardTurns = 0;
    gHeroState.totalBlast = 0;
  }
  void TearDown() override {
    gFloorState.tileset = 0;
    Arena::TearDown();
  }
  static void BlastAt(int x, int y) {
    gHeroState.flightX = x;
    gHeroState.flightY = y;
    ExplodeAroundPoint();
  }
};

TEST_F(Blasts, TheHeroBesideABlastLosesHalfHisHpOrDiesAtOne) {
  struct Case {
    const char* what;
    int blast;  // 0 round a cell, 1 round the hero, 2 a bomb tank, 3 the carried bomb
    int hp;
    int guard;
    bool ability314;
    int hpAfter;
    int cause;
  };
  const Case cases[] = {
      {"round a cell, 9 HP", 0, 9, 0, false, 5, 0},
      {"round a cell, 9 HP with ability 314", 0, 9, 0, true, 7, 0},
      {"round a cell, 1 HP", 0, 1, 0, false, 0, 248},
      {"round a cell, guarding", 0, 9, 3, false, 9, 0},
      {"round a cell, guarding at 1 HP", 0, 1, 3, false, 1, 0},
      {"round the hero, 9 HP", 1, 9, 0, false, 5, 0},
      {"round the hero, 1 HP", 1, 1, 0, false, 0, 248},
      {"the carried bomb, 1 HP", 3, 1, 0, false, 0, 266},
      {"a bomb tank, 2 HP", 2, 2, 0, false, 1, 0},
      {"a bomb tank, 1 HP", 2, 1, 0, false, 0, 349},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gHeroState.heroHp = c.hp;
    gHeroState.heroGuardTurns = static_cast<uint8_t>(c.guard);
    gItemState.abilityActive[314] = c.ability314 ? 1 : 0;
    gMonsterState.attackConsumed = 0;
    KitScriptRand({});
    switch (c.blast) {
      case 0: BlastAt(16, 16); break;
      case 1: ExplodeAroundHero(); break;
      case 2: DetonateBombMonster(PutMonster(17, 16, 14)); break;
      case 3: ExplodeAroundHero(kCarriedBombDeathCause); break;
      default: break;
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    EXPECT_EQ(gHeroState.heroDamageThisTurn, c.hpAfter == 0 ? 0 : c.hp - c.hpAfter);
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    EXPECT_EQ(gMonsterState.attackConsumed, c.cause != 0 && c.blast != 0 ? 1 : 0);
    EXPECT_EQ(gEffectState.overlaySelector + gEffectState.blastFrame + gRenderState.shakeLevel + gEffectState.fuseFxShown + gHeroState.damageByBlast + gHeroState.attackerKind, 0);
  }
  gItemState.abilityActive[314] = 0;
  gHeroState.heroGuardTurns = 0;
}

TEST_F(Blasts, AHeroOnTheCentreOrFartherOffIsNotHit) {
  for (int x : {15, 18}) {
    SCOPED_TRACE(x);
    ResetWorld();
    gHeroState.heroHp = 9;
    BlastAt(x, 15);  // on the hero, and two cells off
    EXPECT_EQ(gHeroState.heroHp, 9);
  }
}

TEST_F(Blasts, EachKindTakesTheBlastByItsRole) {
  struct Case {
    int kind;
    bool total;
    int hpLoss;  // -1: destroyed
    bool armed;
  };
  const Case cases[] = {
      {24, false, -1, false},  {132, false, 10, false}, {171, false, 10, false}, {184, false, 10, false},
      {143, true, 10, false},  {17, false, 0, true},    {21, false, 10, false},  {34, false, 10, false},
      {144, false, 10, false}, {17, true, -1, false},   {21, true, -1, false},   {137, true, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.total ? " total" : ""));
    ResetWorld();
    const int m = PutMonster(c.kind, 20, 20);
    gFloorState.monsters[m].order = 1;  // no scripted lines, no head trap
    const int before = gFloorState.monsters[m].hp;
    gHeroState.totalBlast = c.total ? 1 : 0;
    // Only a destroyed kind that carries nothing rolls for its drop.
    if (c.hpLoss == -1) {
      KitScriptRand({{5, gCatalogueState.monsterKinds[c.kind].dropRate - 1}});
    } else {
      KitScriptRand({});
    }
    gHeroState.damageByBlast = 1;
    gHeroState.attackerKind = 2;
    ApplyExplosionToMonster(m);
    gHeroState.damageByBlast = 0;
    gHeroState.attackerKind = 0;
    gHeroState.totalBlast = 0;
    EXPECT_TRUE(DrawsUsedUp());
    if (c.hpLoss == -1) {
      EXPECT_TRUE(RemovedFromFloor(m, 20, 20));
    } else if (c.armed) {
      EXPECT_EQ(gFloorState.monsters[m].hp, 5);
      EXPECT_EQ(gFloorState.monsters[m].kindParam, 1);
      EXPECT_EQ(gFloorState.monsters[m].pose, 0);
    } else {
      EXPECT_EQ(gFloorState.monsters[m].hp, before - c.hpLoss);
    }
  }
}

TEST_F(Blasts, ABossKilledByABlastIsTheHerosKill) {
  // In the puzzle a kill nearly never drops; a hero of level 99 gains no
  // level: the kill's one draw is the drop roll.
  gHeroState.area = 99;
  gHeroState.heroLevel = 99;
  const int boss = PutMonster(171, 16, 15);
  gFloorState.monsters[boss].hp = 10;
  KitScriptRand({{5, 99998}});
  BlastAt(17, 16);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(boss, 16, 15));
  EXPECT_EQ(gHeroState.heroExp, gCatalogueState.monsterKinds[171].exp) << "the experience went to the hero";
  EXPECT_TRUE(Logged(std::string(gCatalogueState.monsterKinds[171].name) + "をやっつけた"));
}

TEST_F(Blasts, TwoBombTanksChain) {
  // A bomb thrown with DISC 112 worn blasts the monster it hits and arms the
  // tank beside it; the scan sets that tank off, its explosion arms the next
  // tank (out of the first blast's reach), and the restarted scan sets that
  // one off too.
  const int first = PutMonster(17, 18, 15);
  const int second = PutMonster(17, 19, 15);
  const int struck = PutMonster(24, 17, 15);
  gItemState.equippedAbilityKind = 112;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 600;
  gItemState.inventory[1].special = 2;
  gItemState.inventoryCount = 1;
  gItemState.selItemSlot = 1;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  KitScriptRand({{3, 8}, kNoDrop});  // the throw's hit roll, the struck monster's drop
  ThrowSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(struck, 17, 15));
  EXPECT_TRUE(RemovedFromFloor(first, 18, 15));
  EXPECT_TRUE(RemovedFromFloor(second, 19, 15));
  EXPECT_EQ(gHeroState.blastX, 19) << "the second tank went off last";
  EXPECT_EQ(gHeroState.blastY, 15);
  EXPECT_EQ(gItemState.inventoryCount, 0) << "the bomb is spent";
  EXPECT_TRUE(Logged("カチリ"));
  EXPECT_TRUE(Logged(std::string(gCatalogueState.monsterKinds[17].name) + "が爆発した！"));
  EXPECT_EQ(gHeroState.messageWorkLine[0], '\0');
  gItemState.equippedAbilityKind = 0;
}

TEST_F(Blasts, AnArmedTankNoScanReachedStaysArmed) {
  const int tank = PutMonster(17, 17, 16);
  gHeroState.heroHp = 1;  // the blast kills the hero: no chain scan
  BlastAt(16, 16);
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gFloorState.monsters[tank].kind, 17);
  EXPECT_EQ(gFloorState.monsters[tank].kindParam, 1);
}

TEST_F(Blasts, ItemsOnTheNineCellsAreDestroyedAndWallsOpen) {
  // A wall pocket round (20, 12): three wall cells above the room's edge.
  for (int x = 19; x <= 21; ++x) gFloorState.tileMap[GridIndex(x, 9)] = 0;
  const int inside = [] {
    const int r = AllocFloorItemSlot();
    gFloorState.floorItems[r].kind = 600;
    LayFloorItemOnCell(r, 21, 11);
    return r;
  }();
  const int outside = AllocFloorItemSlot();
  gFloorState.floorItems[outside].kind = 601;
  LayFloorItemOnCell(outside, 22, 11);
  KitScriptRand({});
  BlastAt(20, 10);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.floorItems[inside].kind, 0);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(21, 11)], 0);
  EXPECT_EQ(gFloorState.floorItems[outside].kind, 601);
  // The walls above the room became corridor (row 8 is the map's wall too,
  // so the cells merge with no room).
  for (int x = 19; x <= 21; ++x) EXPECT_EQ(gFloorState.tileMap[GridIndex(x, 9)], kTileCorridor) << x;

  // On tile set 7 no wall opens, but the items and monsters are still hit.
  ResetWorld();
  gFloorState.tileset = 7;
  const int r = AllocFloorItemSlot();
  gFloorState.floorItems[r].kind = 600;
  LayFloorItemOnCell(r, 20, 10);
  const int m = PutMonster(24, 21, 10);
  KitScriptRand({kNoDrop});
  BlastAt(20, 10);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.tileMap[GridIndex(20, 9)], kTileWall);
  EXPECT_EQ(gFloorState.floorItems[r].kind, 0);
  EXPECT_TRUE(RemovedFromFloor(m, 21, 10));
}

TEST_F(Blasts, TheBlastPictureShakesThreeTimesOverTwentyFrames) {
  RecordOverlayFrames({gEffectState.blastFrame, gRenderState.shakeLevel});
  BlastAt(25, 20);
  std::vector<OverlayFrame> expected;
  for (int pair = 1; pair <= 3; ++pair) {
    expected.push_back({1, {pair, 3}});
    expected.push_back({1, {pair, 0}});
  }
  for (int v = 4; v <= 17; ++v) expected.push_back({1, {v, 0}});
  EXPECT_EQ(RecordedFrames(), expected);
  EXPECT_EQ(gHeroState.blastX, 25);
  EXPECT_EQ(gHeroState.blastY, 20);
}

TEST_F(Blasts, OpenWallTileJoinsRoomsAndRefusesWhatMustStand) {
  struct Case {
    const char* what;
    int tileset;
    uint8_t inHub;
    int x, y;
    int left, right, below, above;
    int after;
  };
  const Case cases[] = {
      {"between two cells of room 3", 2, 0, 40, 30, 3, 3, 0, 0, 3},
      {"between room 3 below and room 4 above", 2, 0, 40, 30, 0, 14, 3, 4, 3},
      {"between a corridor and a room", 2, 0, 40, 30, 14, 3, 0, 0, kTileCorridor},
      {"tile set 1", 1, 0, 40, 30, 3, 3, 0, 0, kTileWall},
      {"tile set 7", 7, 0, 40, 30, 3, 3, 0, 0, kTileWall},
      {"tile set 16", 16, 0, 40, 30, 3, 3, 0, 0, kTileWall},
      {"the hub", 2, 1, 40, 30, 3, 3, 0, 0, kTileWall},
      {"column 4", 2, 0, 4, 30, 3, 3, 0, 0, kTileWall},
      {"column 57", 2, 0, 57, 30, 3, 3, 0, 0, kTileWall},
      {"row 4", 2, 0, 40, 4, 3, 3, 0, 0, kTileWall},
      {"row 38", 2, 0, 40, 38, 3, 3, 0, 0, kTileWall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearFloorState();
    gFloorState.tileset = c.tileset;
    gFloorState.inHub = c.inHub;
    gFloorState.tileMap[GridIndex(c.x - 1, c.y)] = static_cast<uint8_t>(c.left);
    gFloorState.tileMap[GridIndex(c.x + 1, c.y)] = static_cast<uint8_t>(c.right);
    gFloorState.tileMap[GridIndex(c.x, c.y + 1)] = static_cast<uint8_t>(c.below);
    gFloorState.tileMap[GridIndex(c.x, c.y - 1)] = static_cast<uint8_t>(c.above);
    OpenWallTile(c.x, c.y);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(c.x, c.y)], c.after);
  }
  gFloorState.inHub = 0;
}

}  // namespace
