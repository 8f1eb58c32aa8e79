// The front-cell action with scripted draws: the rush of the rush DISCs, the
// dive out of a wall, the strike out of water, digging and its refusals, and
// the wear of the attack DISC that digs.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/music.h"
#include "audio/audio_state.h"
#include "effects/effect_rows_middle.h"
#include "hero/explosions.h"
#include "items/bag.h"
#include "items/equipment.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// A hit of the strikes (GetRand(11) non-zero) and a middle damage draw.
const KitDraw kHit{5, 11};
const KitDraw kMiss{0, 11};
const KitDraw kDamage{16, 32};

std::vector<int>& SoundsPlayed() {
  static std::vector<int> s;
  return s;
}
void RecordSound(int id) { SoundsPlayed().push_back(id); }

class FrontCell : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gFloorState.tileset = 2;
    gFloorState.inHub = 0;
    SoundsPlayed().clear();
    gSoundState.soundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    gFloorState.tileset = 0;
    Arena::TearDown();
  }
  // A sturdy hostile monster that no strike here kills.
  int Sturdy(int kind, int x, int y) {
    const int s = PutMonster(kind, x, y);
    gFloorState.monsters[s].hp = 9999;
    return s;
  }
  // The attack DISC of `kind` in bag slot 1, worn, with `wear`.
  void WearAttackDisc(int kind, int wear) {
    gItemState.inventoryCount = 1;
    gItemState.inventory[1] = ItemRecord{};
    gItemState.inventory[1].kind = kind;
    gItemState.inventory[1].wear = wear;
    gItemState.equippedAttackSlotMask = static_cast<int32_t>(BagSlotBit(1));
    gItemState.equippedAttackKind = kind;
    gItemState.abilityActive[kind] = 1;
  }
};

// ---- The rush -------------------------------------------------------------------

TEST_F(FrontCell, NoRushForAMonsterStraightAhead) {
  gItemState.equippedAttackKind = 100;
  Sturdy(24, 16, 15);
  KitScriptRand({});
  PerformRushAttack(15, 15);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.rushDone, 0);
  EXPECT_EQ(gRenderState.rushFigureOn, 0);
}

TEST_F(FrontCell, TheRushStrikesEachFrontCellOnce) {
  gItemState.equippedAttackKind = 100;
  const int upper = Sturdy(24, 16, 14);  // the trigger
  const int ahead = Sturdy(24, 16, 15);
  const int ally = Sturdy(24, 16, 16);
  gFloorState.monsters[ally].flags = 0x10;
  int figureFrames = 0;
  const int hook = KitAddPresentHook([&figureFrames] { figureFrames += gRenderState.rushFigureOn; });
  // The upper monster is missed, the one ahead hit; the ally is passed over.
  KitScriptRand({kMiss, kHit, kDamage});
  gEffectState.attackAnimStep = 1;
  ActInFacingDirection();
  KitRemovePresentHook(hook);
  EXPECT_TRUE(DrawsUsedUp()) << "three rounds, yet every cell struck once";
  EXPECT_EQ(gFloorState.monsters[upper].hp, 9999);
  EXPECT_LT(gFloorState.monsters[ahead].hp, 9999);
  EXPECT_EQ(gFloorState.monsters[ally].hp, 9999);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵの攻撃は外れた"));
  EXPECT_GT(figureFrames, 0);
  EXPECT_EQ(gRenderState.rushFigureOn, 0) << "the dispatcher ends the figure";
  EXPECT_EQ(gRunState.turnTaken, 1);

  // A diagonal facing: an empty trigger cell next to a wall lets the corner
  // monster start the rush; the wall cell is never struck.
  ResetWorld();
  gItemState.equippedAttackKind = 398;
  PutHero(20, 20, 3);
  gFloorState.tileMap[GridIndex(21, 20)] = kTileWall;
  const int corner = Sturdy(24, 21, 21);
  KitScriptRand({kHit, kDamage});
  PerformRushAttack(20, 20);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.rushDone, 1);
  EXPECT_LT(gFloorState.monsters[corner].hp, 9999);
}

// ---- The dive ------------------------------------------------------------------

TEST_F(FrontCell, TheDiveStrikesFromTheFirstWallInOrder) {
  struct Case {
    int x, y;
    int dir;
  } cases[] = {
      {10, 15, 4},  // the room's left edge
      {30, 15, 6},  // its right edge
      {20, 10, 8},  // its top
      {20, 25, 2},  // its bottom
      {10, 10, 4},  // a corner: left before up
      {12, 12, 7},  // only the wall up-left (set below)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    ResetWorld();
    gItemState.abilityActive[118] = 1;
    PutHero(15, 11, 8);
    gFloorState.tileMap[GridIndex(15, 10)] = kTileWall;  // the wall the hero dives into
    if (c.dir == 7) gFloorState.tileMap[GridIndex(11, 11)] = kTileWall;
    const int m = Sturdy(24, c.x, c.y);
    KitScriptRand({{0, 0}, kHit, kDamage});
    DispatchAbilityAction(15, 10);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gEffectState.diveFxDir, c.dir);
    EXPECT_LT(gFloorState.monsters[m].hp, 9999);
    EXPECT_EQ(gEffectState.diveFxStep + gEffectState.overlaySelector + gHeroState.skipSwing, 0);
    EXPECT_EQ(gFloorState.tileMap[GridIndex(15, 10)], kTileWall);
  }
  // Two candidates: the draw picks among them in slot order; one with no
  // wall beside it is no candidate.
  ResetWorld();
  gItemState.abilityActive[118] = 1;
  PutHero(15, 11, 8);
  gFloorState.tileMap[GridIndex(15, 10)] = kTileWall;
  const int left = Sturdy(24, 10, 15);
  Sturdy(24, 20, 20);
  const int right = Sturdy(24, 30, 20);
  KitScriptRand({{1, 1}, kMiss});
  DispatchAbilityAction(15, 10);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gEffectState.diveFxDir, 6);
  EXPECT_EQ(gFloorState.monsters[right].hp, 9999);
  EXPECT_EQ(gFloorState.monsters[left].hp, 9999);
  // In a corridor there is no dive.
  gHeroState.heroRoom = kTileCorridor;
  KitScriptRand({});
  DispatchAbilityAction(15, 10);
  EXPECT_TRUE(DrawsUsedUp());
}

// ---- The water strike -------------------------------------------------------------

TEST_F(FrontCell, TheWaterStrikeFindsEachMonstersSource) {
  gItemState.equippedAttackKind = 113;
  gFloorState.tileMap[GridIndex(16, 15)] = kTileWater;  // the water in front
  const int byWater = Sturdy(24, 20, 20);
  gFloorState.tileMap[GridIndex(21, 20)] = kTileWater;
  const int byDrink = Sturdy(24, 25, 20);
  const int drink = ++gFloorState.floorItemCount;
  gFloorState.floorItems[drink].kind = 632;
  gFloorState.floorItems[drink].x = 25;
  gFloorState.floorItems[drink].y = 21;
  gFloorState.floorItemGrid[GridIndex(25, 21)] = drink;
  const int byHand = Sturdy(24, 12, 20);
  const int hand = Sturdy(27, 12, 19);
  const int dry = Sturdy(24, 28, 12);
  std::vector<int> dirs;
  const int hook = KitAddPresentHook([&dirs] {
    if (gEffectState.roomStrikeFxStep == 1) dirs.push_back(gEffectState.diveFxDir);
  });
  // Slot order: the water, the drink, the water-hand's neighbour; the
  // water-hand and the dry one have no source.
  KitScriptRand({kHit, kDamage, kHit, kDamage, kMiss});
  DispatchAbilityAction(16, 15);
  KitRemovePresentHook(hook);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(dirs, (std::vector<int>{6, 2, 8}));
  EXPECT_LT(gFloorState.monsters[byWater].hp, 9999);
  EXPECT_LT(gFloorState.monsters[byDrink].hp, 9999);
  EXPECT_EQ(gFloorState.monsters[byHand].hp, 9999);
  EXPECT_EQ(gFloorState.monsters[hand].hp, 9999);
  EXPECT_EQ(gFloorState.monsters[dry].hp, 9999);
  EXPECT_EQ(gEffectState.roomStrikeFxStep + gEffectState.overlaySelector, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

// ---- Digging and wear ---------------------------------------------------------------

TEST_F(FrontCell, DiggingAndItsRefusals) {
  struct Case {
    const char* what;
    int heroX, heroY, facing, tileset, hub;
    bool heroInWall;
    bool digs;
  };
  const Case cases[] = {
      {"straight into the wall", 10, 15, 4, 2, 0, false, true},
      {"diagonally", 10, 10, 7, 2, 0, false, false},
      {"in the hub", 10, 15, 4, 2, 1, false, false},
      {"tile set 1", 10, 15, 4, 1, 0, false, false},
      {"tile set 7", 10, 15, 4, 7, 0, false, false},
      {"tile set 16", 10, 15, 4, 16, 0, false, false},
      {"left of column 5", 5, 7, 4, 2, 0, false, false},
      {"above row 5", 7, 5, 8, 2, 0, false, false},
      {"from inside a wall", 10, 15, 4, 2, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    MakeRoom(3, 5, 5, 8, 8);
    WearAttackDisc(104, 0);
    gFloorState.tileset = c.tileset;
    gFloorState.inHub = static_cast<uint8_t>(c.hub);
    PutHero(c.heroX, c.heroY, c.facing);
    if (c.heroInWall) gFloorState.tileMap[GridIndex(c.heroX, c.heroY)] = kTileWall;
    const int x = c.heroX + DirDx(c.facing), y = c.heroY + DirDy(c.facing);
    KitScriptRand({});
    DispatchAbilityAction(x, y);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.tileMap[GridIndex(x, y)] != kTileWall, c.digs);
    EXPECT_EQ(gItemState.inventory[1].wear, c.digs ? 1 : 0);
  }
  gFloorState.inHub = 0;
  gFloorState.tileset = 2;
}

TEST_F(FrontCell, WearBreaksTheDiscOnlyPastTen) {
  // Wear 10 never breaks: no draw.
  WearAttackDisc(104, 9);
  PutHero(10, 15, 4);
  KitScriptRand({});
  DispatchAbilityAction(9, 15);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[1].kind, 104);
  EXPECT_EQ(gItemState.inventory[1].wear, 10);
  EXPECT_EQ(gItemState.equippedAttackKind, 104);
  const int attackSound = SoundsPlayed().empty() ? 0 : SoundsPlayed().front();
  EXPECT_NE(attackSound, 0) << "the swing plays the attack sound";

  // Wear 11 with the draw 0: the DISC breaks, leaves the bag, and the swing
  // of the act plays no attack sound.
  ResetWorld();
  WearAttackDisc(104, 10);
  gItemState.attackDiscBonus = 3;
  gItemState.attackBonus = 3;
  PutHero(10, 16, 4);
  SoundsPlayed().clear();
  KitScriptRand({{0, 11}});
  DispatchAbilityAction(9, 16);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gItemState.inventory[1].kind, 0);
  EXPECT_EQ(gItemState.equippedAttackKind, 0);
  EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
  EXPECT_EQ(gItemState.attackBonus, 0);
  EXPECT_EQ(Line(1), "使いすぎて壊れてしまった。");
  EXPECT_EQ(SoundsPlayed(), (std::vector<int>{172}));
}

TEST_F(FrontCell, TrapsInFrontAreBrokenOrRevealed) {
  struct Case {
    const char* what;
    int kind;
    bool revealed, seesTraps, missed, digger;
    bool broken, revealedAfter;
  } cases[] = {
      {"a seen trap is broken", 7, true, false, false, true, true, false},
      {"a hidden trap the hero senses", 7, false, true, false, true, true, false},
      {"a hidden trap is only revealed", 7, false, false, false, true, false, true},
      {"kind 31 is never broken", 31, true, false, false, true, false, true},
      {"a missed blow neither breaks nor reveals", 7, false, false, true, true, false, false},
      {"without the digger a swing reveals", 7, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    if (c.digger) WearAttackDisc(104, 0);
    gHeroState.heroSeesTraps = c.seesTraps ? 1 : 0;
    gHeroState.blowMissed = c.missed ? 1 : 0;
    const int t = ++gFloorState.trapCount;
    gFloorState.traps[t] = TrapRecord{};
    gFloorState.traps[t].kind = c.kind;
    gFloorState.traps[t].x = 16;
    gFloorState.traps[t].y = 15;
    gFloorState.traps[t].revealed = c.revealed ? 1 : 0;
    gFloorState.trapGrid[GridIndex(16, 15)] = t;
    KitScriptRand({});
    DispatchAbilityAction(16, 15);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(16, 15)] == 0, c.broken);
    EXPECT_EQ(gFloorState.traps[t].kind == 0, c.broken) << "a broken trap leaves no record behind";
    if (!c.broken) {
      EXPECT_EQ(gFloorState.traps[t].revealed == 1, c.revealedAfter || c.revealed);
    }
    if (c.digger) {
      EXPECT_EQ(gItemState.inventory[1].wear, c.broken ? 1 : 0);
    }
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
  gHeroState.heroSeesTraps = 0;
}

}  // namespace
