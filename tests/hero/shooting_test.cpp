// The hero's shots: the refusal, the ranges and the area's edge, the bounce,
// the hero hit by his own shot, the steered bullet, the lob of kind 403 and
// its weighted target, the piercing and the melting shots, the ammunition
// and the free shots, and the fixer's outcries.
#include <gtest/gtest.h>

#include "effects/small_overlays.h"
#include "hero/play_frame.h"
#include "hero/shooting.h"
#include "hub/hub_state.h"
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
    gTileset = 2;
    gInHub = 0;
    gShotFromButton = 0;
    gShootAfterUse = gAbilityShotRequest = gSteeredShotRequest = gAirShotRequest = gBombShotFollowUp = 0;
  }
  void TearDown() override {
    if (hook_ != 0) KitRemovePresentHook(hook_);
    gTileset = 0;
    Arena::TearDown();
  }
  // The shooting item `kind` worn in bag slot 1 with `count` shots.
  static void WearShooter(int kind, int count = 5) {
    gInventory[1] = ItemRecord{};
    gInventory[1].kind = kind;
    gInventory[1].count = count;
    gInventoryCount = 1;
    gEquippedShotKind = kind;
    gEquippedShotSlot = 1;
    gEquippedShotSlotMask = 1 << 1;
  }
  // The shoot button as the command step presses it.
  static void PressShoot() {
    gSelItemSlot = gEquippedShotSlot;
    gShotFromButton = 1;
    FireShot();
  }
  // Records the cell of every flight step's frame from now on.
  void RecordPath() {
    path_.clear();
    hook_ = KitAddPresentHook([this] {
      if (gShotInFlight == 1 && gFlightHalfStep == 1) path_.push_back({gFlightX, gFlightY});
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
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gShotFromButton, 0);
  EXPECT_EQ(KitHeadlessFlipCount() - before, 3);

  // The full-health shot of the front-cell action flies all the same.
  gAbilityShotRequest = 1;
  FireShot();
  EXPECT_EQ(gHeroActionSprite, 698);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroStayed, 1);
  EXPECT_EQ(gAbilityShotRequest, 0);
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
    gTurnTaken = 0;
    const int before = KitHeadlessFlipCount();
    KitScriptRand({});
    if (c.ability) {
      gAbilityShotRequest = 1;
      FireShot();
    } else {
      PressShoot();
    }
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFlightX, c.lastX);
    EXPECT_EQ(gFlightY, 20);
    EXPECT_EQ(KitHeadlessFlipCount() - before, c.frames);
    EXPECT_EQ(gTurnTaken, 1);
    // The ammunition: one count a shot, none for the free ability shot.
    EXPECT_EQ(gInventory[1].count, c.ability ? 5 : 4);
    EXPECT_EQ(gShotInFlight, 0);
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
    EXPECT_EQ(gHeroHp, 30);
  }
}

TEST_F(Shots, ABoxedInBouncingShotSpendsItsRange) {
  // The hero at (15, 15) shoots down-right into a one-cell pocket at
  // (16, 16): the shot bounces left and right there without coming back.
  MakeRoom(0, 10, 10, 30, 25);
  gTileMap[GridIndex(15, 15)] = 1;
  gTileMap[GridIndex(16, 16)] = 1;
  PutHero(15, 15, 3);
  WearShooter(402);
  const int before = KitHeadlessFlipCount();
  PressShoot();
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroHp, 30);
  EXPECT_EQ(gFlightX, 16);
  EXPECT_EQ(gFlightY, 16);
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
    gHeroHp = c.hp;
    if (c.steered) {
      // Left is held from the first step on: the bullet turns round.
      std::vector<KitScriptedFrame> frames(40, {{kKeyLeft}, 0});
      KitHeadlessSetScript(frames);
      PutHero(15, 15, 6);
      gSteeredShotRequest = 1;
      FireShot();
    } else {
      // A pocket at (10, 15): the wall beyond and the cells above and below
      // it shut, the shot comes straight back.
      gTileMap[GridIndex(10, 14)] = 0;
      gTileMap[GridIndex(10, 16)] = 0;
      gTileMap[GridIndex(9, 15)] = 0;
      PutHero(11, 15, 4);
      WearShooter(402);
      PressShoot();
    }
    EXPECT_EQ(gHeroHp, c.hpAfter);
    EXPECT_EQ(gDeathCause, c.cause);
    EXPECT_EQ(gHeroDamageThisTurn, 10);
    EXPECT_EQ(Line(0), "自分の撃った弾丸が脳天に命中！");
    EXPECT_EQ(Line(1), "10のダメージを喰らった。");
    EXPECT_EQ(gHitFxFront, 0);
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
    gTileMap[GridIndex(20, 10)] = kTileCorridor;
    gTileMap[GridIndex(19, 10)] = 0;
    const int monsters[3] = {PutMonster(24, 15, 20), PutMonster(24, 25, 20), PutMonster(24, 20, 10)};
    WearShooter(403);
    // The target, then the hit's damage: 2 for a level-1 hero.
    KitScriptRand({{c.draw, 3}, {17, 32}});
    PressShoot();
    EXPECT_TRUE(DrawsUsedUp());
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(gMonsters[monsters[i]].hp, i == c.struck ? 19 : 21) << i;
    }
    EXPECT_EQ(gLobStep, 0);
    EXPECT_EQ(gHeroHandSign, 0);
    EXPECT_EQ(gInventory[1].count, 4);
  }
}

TEST_F(Shots, TheLobWithNobodyToHitComplainsAndStillCosts) {
  for (bool hub : {false, true}) {
    SCOPED_TRACE(hub);
    ResetWorld();
    gInHub = hub ? 1 : 0;
    if (hub) PutMonster(24, 20, 20);  // in the hub nobody is a target
    WearShooter(403);
    KitScriptRand({});
    PressShoot();
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Line(0), "「撃つ相手がいないよォ～ッ！」");
    EXPECT_EQ(gTurnTaken, 1);
    EXPECT_EQ(gInventory[1].count, 4);
    EXPECT_EQ(gShotTargetFound, 0);
  }
  gInHub = 0;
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
      EXPECT_EQ(gMonsters[slots[i]].hp < 21, hit) << i;
    }
    // The third monster hit (two passed) hears the shooter's cry.
    EXPECT_EQ(Logged("「ビンゴォ！」"), c.hits >= 3);
    EXPECT_EQ(gShotStopped, 0);
    EXPECT_EQ(gShotPierceCount, 0);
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
    gTileset = c.tileset;
    gInHub = c.hub;
    gHeroFacing = static_cast<uint8_t>(c.facing);
    WearShooter(410);
    PressShoot();
    EXPECT_EQ(gTileMap[GridIndex(c.wallX, c.wallY)], c.melts ? kTileCorridor : kTileWall);
    EXPECT_EQ(gShotDigCounter, 0);
    EXPECT_EQ(gTurnTaken, 1);
  }
  gInHub = 0;
}

TEST_F(Shots, FreeShotsTakeTheirKindFromTheRequestAndSpendNothing) {
  struct Case {
    const char* what;
    void (*ask)();
    int kind;
  };
  const Case cases[] = {
      {"the dish's spit", [] { gShootAfterUse = 1; }, 699},
      {"the ability shot", [] { gAbilityShotRequest = 1; }, 698},
      {"the pressed item", [] { gAirShotRequest = 2; }, 487},
      {"the cat plant", [] { gAirShotRequest = 1; }, 489},
      {"the cat plant with DISC 112 worn", [] {
         gAirShotRequest = 1;
         gEquippedAbilityKind = 112;
       }, 488},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gBombShotFollowUp = 0;
    PutHero(15, 20, 2);  // down to the room's wall at row 26
    WearShooter(400);
    gSelItemSlot = 1;
    c.ask();
    FireShot();
    EXPECT_EQ(gHeroActionSprite, c.kind);
    EXPECT_EQ(gInventory[1].count, 5);
    EXPECT_EQ(gBombShotFollowUp, c.kind == 488 ? 1 : 0);
    EXPECT_EQ(gShootAfterUse + gAbilityShotRequest + gSteeredShotRequest + gAirShotRequest, 0);
    EXPECT_EQ(gTurnTaken, 1);
    // The bomb shot blasts at the wall it reaches.
    if (c.kind == 488) {
      EXPECT_EQ(gBlastX, 15);
      EXPECT_EQ(gBlastY, 26);
    }
  }
  gEquippedAbilityKind = 0;
}

TEST_F(Shots, TheLastShotUsesTheItemUp) {
  WearShooter(400, 1);
  PressShoot();
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gEquippedShotKind, 0);
  EXPECT_EQ(gEquippedShotSlotMask, 0);
  EXPECT_EQ(gChargeUsedUp, 0);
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
    gArea = 99;  // the kill's drop nearly never comes
    gHeroLevel = 99;
    gEventFlags[44] = 0;
    const int fixer = PutMonster(181, 20, 20);
    gMonsters[fixer].kindParam = c.hitsBefore;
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
    EXPECT_EQ(gMonsters[fixer].kind == 0, c.dies);
    EXPECT_EQ(gEventFlags[44], c.dies ? 1 : 0);
    EXPECT_EQ(Logged("「それでも不死身だってんなら"), c.dies);
    if (!c.dies) {
      EXPECT_EQ(gMonsters[fixer].kindParam, 1);
      EXPECT_EQ(gMonsters[fixer].hp, gMonsterKinds[181].maxHp - 1);
    }
    EXPECT_EQ(gMessageVisible, 0);
  }
}

}  // namespace
