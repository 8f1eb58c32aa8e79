// The hero's shots: the refusal, the ranges and the area's edge, the bounce,
// the hero hit by his own shot, the steered bullet, the lob of kind 403 and
// its weighted target, the piercing and the melting shots, the ammunition
// and the free shots, and the fixer's outcries.
#include <gtest/gtest.h>

#include "effects/small_overlays.h"
#include "hero/hero_step.h"
#include "hero/shooting.h"
#include "run/hub_state.h"
#include "items/container_breaks.h"
#include "kit/platform.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

struct Cell {
  int x;
  int y;
  bool operator==(const Cell&) const = default;
};

class Shots : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gFloorState.tileset = 2;
    gFloorState.inHub = 0;
    gHeroState.shotFromButton = 0;
    gHeroState.shootAfterUse = gHeroState.abilityShotRequest = gHeroState.steeredShotRequest = gHeroState.airShotRequest = gHeroState.bombShotFollowUp = 0;
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    gFloorState.tileset = 0;
    Arena::TearDown();
  }
  // The shooting item `kind` worn in bag slot 1 with `count` shots.
  static void WearShooter(int kind, int count = 5) {
    gItemState.inventory[1] = ItemRecord{};
    gItemState.inventory[1].kind = kind;
    gItemState.inventory[1].count = count;
    gItemState.inventoryCount = 1;
    gItemState.equippedShotKind = kind;
    gItemState.equippedShotSlot = 1;
    gItemState.equippedShotSlotMask = 1 << 1;
  }
  // The shoot button as the command step presses it.
  static void PressShoot() {
    gItemState.selItemSlot = gItemState.equippedShotSlot;
    gHeroState.shotFromButton = 1;
    FireShot();
  }
  // Records the cell of every flight step's frame from now on.
  void RecordPath() {
    path_.clear();
    hook_ = KitAddPresentHook([this] {
      if (gEffectState.shotInFlight == 1 && gEffectState.flightHalfStep == 1) path_.push_back({gHeroState.flightX, gHeroState.flightY});
    });
  }
  int hook_ = 0;
  std::vector<Cell> path_;
};

TEST_F(Shots, NothingWornRefusesTheButtonButNotASpecialShot) {
  const int before = KitHeadlessFlipCount();
  KitScriptRand({});
  PressShoot();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(0), "射撃DISCを装備していないぞ");
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.shotFromButton, 0);
  EXPECT_EQ(KitHeadlessFlipCount() - before, 3);

  // The full-health shot of the front-cell action flies all the same.
  gHeroState.abilityShotRequest = 1;
  FireShot();
  EXPECT_EQ(gHeroState.heroActionSprite, 698);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroStayed, 1);
  EXPECT_EQ(gHeroState.abilityShotRequest, 0);
}

TEST_F(Shots, RangesEndTheFlightOneCellAFrame) {
  struct Case {
    const char* what;
    int kind;
    bool ability;
    int heroX;
    int lastX;
    int frames;  // the pose 5, the cells, the ability shot's 11 at its end, 2
  };
  const Case cases[] = {
      {"an ordinary shot flies 20", 400, false, 10, 30, 5 + 20 + 2},
      {"kind 413 flies 10", 413, false, 10, 20, 5 + 10 + 2},
      {"the ability shot flies 4", 0, true, 10, 14, 5 + 4 + 11 + 2},
      {"the area's edge stops it at column 56", 400, false, 50, 56, 5 + 6 + 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    MakeRoom(1, 5, 5, 60, 37);
    PutHero(c.heroX, 20, 6);
    WearShooter(c.ability ? 400 : c.kind);
    gRunState.turnTaken = 0;
    const int before = KitHeadlessFlipCount();
    KitScriptRand({});
    if (c.ability) {
      gHeroState.abilityShotRequest = 1;
      FireShot();
    } else {
      PressShoot();
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.flightX, c.lastX);
    EXPECT_EQ(gHeroState.flightY, 20);
    EXPECT_EQ(KitHeadlessFlipCount() - before, c.frames);
    EXPECT_EQ(gRunState.turnTaken, 1);
    // The ammunition: one count a shot, none for the free ability shot.
    EXPECT_EQ(gItemState.inventory[1].count, c.ability ? 5 : 4);
    EXPECT_EQ(gEffectState.shotInFlight, 0);
  }
}

TEST_F(Shots, ABouncingShotTurnsByTheFreeCellsRoundTheWall) {
  // Fired left at the room's left wall (column 9) with open cells above and
  // below, it goes up; fired right at the right wall (31), down.
  struct Case {
    int heroX;
    int facing;
    std::vector<Cell> start;
  };
  const Case cases[] = {
      {12, 4, {{11, 15}, {10, 15}, {10, 15}, {10, 14}, {10, 13}}},
      {28, 6, {{29, 15}, {30, 15}, {30, 15}, {30, 16}, {30, 17}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    ResetWorld();
    PutHero(c.heroX, 15, c.facing);
    WearShooter(402);
    RecordPath();
    PressShoot();
    KitRemovePresentHook(hook_);
    hook_ = 0;
    ASSERT_GE(path_.size(), c.start.size());
    EXPECT_EQ(std::vector<Cell>(path_.begin(), path_.begin() + static_cast<long>(c.start.size())), c.start);
    EXPECT_EQ(gHeroState.heroHp, 30);
  }
}

TEST_F(Shots, ABoxedInBouncingShotSpendsItsRange) {
  // The hero at (15, 15) shoots down-right into a one-cell pocket at
  // (16, 16): the shot bounces left and right there without coming back.
  MakeRoom(0, 10, 10, 30, 25);
  gFloorState.tileMap[GridIndex(15, 15)] = 1;
  gFloorState.tileMap[GridIndex(16, 16)] = 1;
  PutHero(15, 15, 3);
  WearShooter(402);
  const int before = KitHeadlessFlipCount();
  PressShoot();
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_EQ(gHeroState.flightX, 16);
  EXPECT_EQ(gHeroState.flightY, 16);
  EXPECT_EQ(KitHeadlessFlipCount() - before, 5 + 20 + 2);
}

TEST_F(Shots, AShotComingBackHurtsTheHero) {
  struct Case {
    const char* what;
    int hp;
    int hpAfter;
    int cause;
    bool steered;
  };
  const Case cases[] = {
      {"a bounce, 30 HP", 30, 20, 0, false},
      {"a bounce, exactly 10 HP", 10, 0, kSelfShotDeathCause, false},
      {"the steered bullet turned back", 10, 0, kSelfShotDeathCause, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gHeroState.heroHp = c.hp;
    if (c.steered) {
      // Left is held from the first step on: the bullet turns round.
      std::vector<KitScriptedFrame> frames(40, {{kKeyLeft}, 0});
      KitHeadlessSetScript(frames);
      PutHero(15, 15, 6);
      gHeroState.steeredShotRequest = 1;
      FireShot();
    } else {
      // A pocket at (10, 15): the wall beyond and the cells above and below
      // it shut, the shot comes straight back.
      gFloorState.tileMap[GridIndex(10, 14)] = 0;
      gFloorState.tileMap[GridIndex(10, 16)] = 0;
      gFloorState.tileMap[GridIndex(9, 15)] = 0;
      PutHero(11, 15, 4);
      WearShooter(402);
      PressShoot();
    }
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    EXPECT_EQ(gHeroState.heroDamageThisTurn, 10);
    EXPECT_EQ(Line(0), "自分の撃った弾丸が脳天に命中！");
    EXPECT_EQ(Line(1), "10のダメージを喰らった。");
    EXPECT_EQ(gEffectState.hitFxFront, 0);
  }
}

TEST_F(Shots, TheLobDrawsItsTargetWeightedByTheDoorway) {
  // Two monsters in the room, one in a doorway at (20, 10) beside two room
  // cells: the list is the first, the second, the doorway twice.
  struct Case {
    int draw;
    int struck;  // 0, 1, 2: which monster
  };
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    ResetWorld();
    gFloorState.tileMap[GridIndex(20, 10)] = kTileCorridor;
    gFloorState.tileMap[GridIndex(19, 10)] = 0;
    const int monsters[3] = {PutMonster(24, 15, 20), PutMonster(24, 25, 20), PutMonster(24, 20, 10)};
    WearShooter(403);
    // The target, then the hit's damage: 2 for a level-1 hero.
    KitScriptRand({{c.draw, 3}, {17, 32}});
    PressShoot();
    EXPECT_TRUE(DrawsUsedUp());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gFloorState.monsters[monsters[i]].hp, i == c.struck ? 19 : 21) << i;
    }
    EXPECT_EQ(gEffectState.lobStep, 0);
    EXPECT_EQ(gRenderState.heroHandSign, 0);
    EXPECT_EQ(gItemState.inventory[1].count, 4);
  }
}

TEST_F(Shots, TheLobWithNobodyToHitComplainsAndStillCosts) {
  for (bool hub : {false, true}) {
    SCOPED_TRACE(hub);
    ResetWorld();
    gFloorState.inHub = hub ? 1 : 0;
    if (hub) PutMonster(24, 20, 20);  // in the hub nobody is a target
    WearShooter(403);
    KitScriptRand({});
    PressShoot();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), "「撃つ相手がいないよォ～ッ！」");
    EXPECT_EQ(gRunState.turnTaken, 1);
    EXPECT_EQ(gItemState.inventory[1].count, 4);
    EXPECT_EQ(gHeroState.shotTargetFound, 0);
  }
  gFloorState.inHub = 0;
}

TEST_F(Shots, APiercingShotHitsEveryMonsterInLineUntilOneStopsIt) {
  struct Case {
    const char* what;
    int stopperAt;  // 0 none
    int hits;
  };
  const Case cases[] = {{"four monsters in line", 0, 4}, {"the immune kind second", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    int slots[4];
    for (int i = 0; i < 4; ++i) slots[i] = PutMonster(i + 1 == c.stopperAt ? 192 : 24, 17 + 2 * i, 15);
    WearShooter(411);
    std::vector<KitDraw> draws;
    for (int i = 0; i < c.hits; ++i) {
      if (i + 1 != c.stopperAt) draws.push_back({17, 32});
    }
    KitScriptRand(draws);
    PressShoot();
    EXPECT_TRUE(DrawsUsedUp());
    for (int i = 0; i < 4; ++i) {
      const bool hit = i < c.hits && i + 1 != c.stopperAt;
      if (i + 1 == c.stopperAt) continue;
      EXPECT_EQ(gFloorState.monsters[slots[i]].hp < 21, hit) << i;
    }
    // The third monster hit (two passed) hears the shooter's cry.
    EXPECT_EQ(Logged("「ビンゴォ！」"), c.hits >= 3);
    EXPECT_EQ(gHeroState.shotStopped, 0);
    EXPECT_EQ(gHeroState.shotPierceCount, 0);
  }
}

TEST_F(Shots, TheMeltingShotOpensItsFirstWallOnlyWhereWallsGive) {
  struct Case {
    const char* what;
    int tileset;
    uint8_t hub;
    int facing;
    int wallX, wallY;
    bool melts;
  };
  const Case cases[] = {
      {"a wall ahead melts", 2, 0, 6, 31, 15, true},
      {"tile set 7 stands", 7, 0, 6, 31, 15, false},
      {"the hub stands", 2, 1, 6, 31, 15, false},
      {"a diagonal shot never melts", 2, 0, 9, 21, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gFloorState.tileset = c.tileset;
    gFloorState.inHub = c.hub;
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    WearShooter(410);
    PressShoot();
    EXPECT_EQ(gFloorState.tileMap[GridIndex(c.wallX, c.wallY)], c.melts ? kTileCorridor : kTileWall);
    EXPECT_EQ(gEffectState.shotDigCounter, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
  gFloorState.inHub = 0;
}

TEST_F(Shots, FreeShotsTakeTheirKindFromTheRequestAndSpendNothing) {
  struct Case {
    const char* what;
    void (*ask)();
    int kind;
  };
  const Case cases[] = {
      {"the dish's spit", [] { gHeroState.shootAfterUse = 1; }, 699},
      {"the ability shot", [] { gHeroState.abilityShotRequest = 1; }, 698},
      {"the pressed item", [] { gHeroState.airShotRequest = 2; }, 487},
      {"the cat plant", [] { gHeroState.airShotRequest = 1; }, 489},
      {"the cat plant with DISC 112 worn", [] {
         gHeroState.airShotRequest = 1;
         gItemState.equippedAbilityKind = 112;
       }, 488},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gHeroState.bombShotFollowUp = 0;
    PutHero(15, 20, 2);  // down to the room's wall at row 26
    WearShooter(400);
    gItemState.selItemSlot = 1;
    c.ask();
    FireShot();
    EXPECT_EQ(gHeroState.heroActionSprite, c.kind);
    EXPECT_EQ(gItemState.inventory[1].count, 5);
    EXPECT_EQ(gHeroState.bombShotFollowUp, c.kind == 488 ? 1 : 0);
    EXPECT_EQ(gHeroState.shootAfterUse + gHeroState.abilityShotRequest + gHeroState.steeredShotRequest + gHeroState.airShotRequest, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
    // The bomb shot blasts at the wall it reaches.
    if (c.kind == 488) {
      EXPECT_EQ(gHeroState.blastX, 15);
      EXPECT_EQ(gHeroState.blastY, 26);
    }
  }
  gItemState.equippedAbilityKind = 0;
}

TEST_F(Shots, TheLastShotUsesTheItemUp) {
  WearShooter(400, 1);
  PressShoot();
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gItemState.equippedShotKind, 0);
  EXPECT_EQ(gItemState.equippedShotSlotMask, 0);
  EXPECT_EQ(gItemState.chargeUsedUp, 0);
}

TEST_F(Shots, TheFixerCriesOutAndTheFifthShotDrivesTheBulletHome) {
  struct Case {
    int hitsBefore;
    const char* outcry;
    bool dies;
  };
  const Case cases[] = {{0, "「ぐあっ！？　い…痛えッ！」", false}, {4, "「ま…まさか…狙ってるのは", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitsBefore);
    ResetWorld();
    gHeroState.area = 99;  // the kill's drop nearly never comes
    gHeroState.heroLevel = 99;
    gHubState.eventFlags[44] = 0;
    const int fixer = PutMonster(181, 20, 20);
    gFloorState.monsters[fixer].kindParam = c.hitsBefore;
    WearShooter(403);
    std::vector<KitDraw> draws = {{0, 0}, {17, 32}};  // the target, the hit
    if (c.dies) {
      draws.push_back({17, 32});     // the bullet driven home
      draws.push_back({5, 99998});   // the kill's drop roll
    }
    KitScriptRand(draws);
    PressShoot();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_TRUE(Logged(c.outcry));
    EXPECT_EQ(gFloorState.monsters[fixer].kind == 0, c.dies);
    EXPECT_EQ(gHubState.eventFlags[44], c.dies ? 1 : 0);
    EXPECT_EQ(Logged("「それでも不死身だってんなら"), c.dies);
    if (!c.dies) {
      EXPECT_EQ(gFloorState.monsters[fixer].kindParam, 1);
      EXPECT_EQ(gFloorState.monsters[fixer].hp, gCatalogueState.monsterKinds[181].maxHp - 1);
    }
    EXPECT_EQ(gFrameState.messageVisible, 0);
  }
}

}  // namespace
