// The attack DISCs 100..120 on the fight arena (room 1 over columns 10..30,
// rows 10..25; the hero on (15, 15) facing right) and the geometry they act
// on: each handler's state, payment, turn and frames, with the edge cases
// and refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "audio/music.h"
#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "discs/attack_discs.h"
#include "discs/disc_activation.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "discs/workshop.h"
#include "items/item_menus.h"
#include "stage/menus_state.h"
#include "effects/effect_rows_last.h"
#include "stage/effects_state.h"
#include "floors/traps.h"
#include "hero/damage_monster.h"
#include "items/bag.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "support/fight_world.h"

namespace {

using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::Logged;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;

std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
void RecordSound(int id) { Sounds().push_back(id); }
bool Played(int id) {
  for (int s : Sounds())
    if (s == id) return true;
  return false;
}

class AttackDiscs : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    fight_test::ClearItemPlaces();
    ClearTraps();
    std::memset(gFloorState.stairsGrid, 0, sizeof gFloorState.stairsGrid);
    gFloorState.floorItemCount = 0;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gDiscState.discVanished = 0;
    gDiscState.activationBoost = 0;
    gDiscState.exemptMonsterSlot = 0;
    gDiscState.swordDoublesTurns = 0;
    gDiscState.timeErased = 0;
    gHeroState.heroTimeStop = gHeroState.heroTimeStopTurns = gHeroState.heroTimeStopMode = 0;
    gHeroState.timeStopTurns = 0;
    gHeroState.heldBy = gHeroState.holderX = gHeroState.holderY = gHeroState.heldAtX = gHeroState.heldAtY = 0;
    gHeroState.bulletStopper = 0;
    gHeroState.heroBouncy = 0;
    gFloorState.floorLit = 0;
    gHeroState.heroSeesTraps = 0;
    gRenderState.floorMapRevealed = 0;
    gRenderState.miniMapBlocked1 = gRenderState.miniMapBlocked2 = 0;
    gHeroState.fadingCounter = 0;
    gRenderState.screenTintOn = 0;
    Sounds().clear();
    gSoundState.soundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    Arena::TearDown();
  }

  // The DISC of `kind` in bag slot 1 with plus 1, selected; its handler run
  // with `star`. Returns the frames it presented.
  int Activate(int kind, int star = 0) {
    fight_test::SelectDiscInBag(kind);
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    FramesPresented();
    DiscHandlerOf(kind)(star);
    return FramesPresented();
  }
  static bool Paid() { return gItemState.inventory[1].plus == 0; }
  static bool TurnEnded() { return gRunState.turnTaken == 1 && gHeroState.heroStayed == 1; }
  // A wall round the hero's cell except the cells given.
  static void WallRoundHero() {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) gFloorState.tileMap[GridIndex(gHeroState.heroX + dx, gHeroState.heroY + dy)] = kTileWall;
  }
};

// ---- The shared geometry.

TEST_F(AttackDiscs, TheFrontCellFollowsTheFacingAndTheRingIsHeldToTheFloor) {
  const std::vector<std::pair<int, DiscCell>> fronts = {
      {1, {14, 16}}, {2, {15, 16}}, {3, {16, 16}}, {4, {14, 15}}, {6, {16, 15}}, {7, {14, 14}}, {8, {15, 14}}, {9, {16, 14}}};
  for (const auto& [facing, cell] : fronts) {
    PutHero(15, 15, facing);
    EXPECT_EQ(FrontCell(), cell) << facing;
  }
  // At the corner of the grid the front cell is off the grid (and reads as
  // wall) and the ring folds onto the hero's row and column.
  PutHero(0, 0, 7);
  EXPECT_EQ(FrontCell(), (DiscCell{-1, -1}));
  EXPECT_EQ(TileAt(-1, -1), kTileWall);
  const auto ring = NeighbourRing();
  EXPECT_EQ(ring[0], (DiscCell{0, 0}));
  EXPECT_EQ(ring[1], (DiscCell{1, 0}));
  EXPECT_EQ(ring[2], (DiscCell{0, 1}));
  EXPECT_EQ(ring[3], (DiscCell{0, 0}));
  PutHero(56, 37, 3);
  EXPECT_TRUE(OnNeighbourRing(56, 37));  // the held columns and rows fold back
  EXPECT_FALSE(OnNeighbourRing(57, 38));
}

TEST_F(AttackDiscs, TheRoomSweepCountsMembersTheRingAndDoorways) {
  MakeRoom(kTileCorridor, 31, 15, 35, 15);  // a corridor leaving the room's right side
  const int member = PutMonster(24, 25, 20);
  const int beside = PutMonster(24, 16, 16);
  const int door = PutMonster(24, 31, 15);
  const int away = PutMonster(24, 34, 15);
  const int figure = PutMonster(24, 20, 20);
  gDiscState.exemptMonsterSlot = figure;
  // A member inside the room also has room cells round it.
  EXPECT_EQ(RoomSweepMatches(member, gFloorState.monsters[member].room, 25, 20), 2);
  // A room member on the ring with room cells round it: all three tests.
  EXPECT_EQ(RoomSweepMatches(beside, gFloorState.monsters[beside].room, 16, 16), 3);
  EXPECT_EQ(RoomSweepMatches(door, gFloorState.monsters[door].room, 31, 15), 1);
  EXPECT_FALSE(RoomSweepReachesMonster(away));
  // The time-erased figure is no member, but its doorway test still counts.
  EXPECT_FALSE(IsRoomMember(figure, gFloorState.monsters[figure].room));
  EXPECT_EQ(RoomSweepMatches(figure, gFloorState.monsters[figure].room, 20, 20), 1);
  // From a corridor only the ring counts.
  PutHero(33, 15, 6);
  EXPECT_EQ(RoomSweepMatches(door, gFloorState.monsters[door].room, 31, 15), 0);
  EXPECT_EQ(RoomSweepMatches(away, gFloorState.monsters[away].room, 34, 15), 1);
}

TEST_F(AttackDiscs, TheLineScanStaysInsideItsColumnsAndRows) {
  PutHero(54, 15, 6);
  LineScan scan;
  EXPECT_EQ(scan.Step(), (DiscCell{55, 15}));
  EXPECT_EQ(scan.Step(), (DiscCell{56, 15}));
  EXPECT_EQ(scan.Step(), (DiscCell{56, 15}));  // column 57 is not entered
  EXPECT_EQ(gDiscState.scanPrevX, 56);
  PutHero(10, 6, 7);
  LineScan up;
  EXPECT_EQ(up.Step(), (DiscCell{9, 5}));
  EXPECT_EQ(up.Step(), (DiscCell{9, 5}));
  EXPECT_EQ(gDiscState.scanPrevY, 5);
}

// ---- The handlers.

TEST_F(AttackDiscs, TheSimpleHandlersPayEndTheTurnAndCloseWithTheirFrames) {
  struct Case {
    int kind;
    int frames;
    std::string line0;
  };
  const std::vector<Case> cases = {
      {100, 20 + 10, "射撃攻撃を防げるようになった！"},
      {110, 10, ""},
      {119, 10, "体にゴムのような弾力がついた！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    EXPECT_EQ(Activate(c.kind), c.frames);
    EXPECT_TRUE(Paid());
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(Line(0), c.line0);
  }
  EXPECT_EQ(gHeroState.bulletStopper, 1);
  EXPECT_EQ(gHeroState.heroBouncy, 1);
  EXPECT_EQ(gEffectState.auraFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
}

TEST_F(AttackDiscs, AUsedUpDiscShowsTheVanishMessageAfterItsEffect) {
  gItemState.inventoryCount = 1;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 119;
  gItemState.inventory[1].identified = 1;
  gItemState.selItemSlot = 1;
  ActivateDiscRubberBody(0);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
  EXPECT_EQ(gHeroState.heroBouncy, 1);
  EXPECT_EQ(gDiscState.discVanished, 0);
}

TEST_F(AttackDiscs, StitchingHealsFullyWithAnUnloggedLine) {
  gHeroState.heroHp = 3;
  EXPECT_EQ(Activate(120), 5 + 20 + 6);
  EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
  EXPECT_EQ(Line(3), "傷口を縫って体力が回復した。");
  EXPECT_FALSE(Logged("傷口を縫って体力が回復した。"));
  EXPECT_EQ(gEffectState.healFxStep, 0);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AttackDiscs, TheSwordDoublesAreRefusedWhileSplitOrWithoutRoom) {
  gDiscState.swordDoublesTurns = 3;
  gItemState.selFromFloor = 0;
  EXPECT_EQ(Activate(101), 5);
  EXPECT_FALSE(Paid());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(Line(0), "剣の騎士は分身中だ。");
  // No free cell beside the hero: no spawn, no pay, no turn.
  gDiscState.swordDoublesTurns = 0;
  WallRoundHero();
  const int before = gFloorState.monsterCount;
  EXPECT_EQ(Activate(101), 5);
  EXPECT_EQ(gFloorState.monsterCount, before);
  EXPECT_FALSE(Paid());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(Line(0), "剣の騎士を出せる場所が無いぞ。");
  EXPECT_EQ(gItemState.selItemSource, 0);
}

TEST_F(AttackDiscs, TheFreezingWeightPinsTheSlowAndSlowsTheFast) {
  struct Case {
    int fast, sleep;
    int rooted, fastAfter, sleepAfter;
  };
  for (const Case& c : std::vector<Case>{{0, 99, 1, 0, 0}, {1, 5, 0, 0, 5}}) {
    gFloorState.monsterCount = 0;
    const int m = PutMonster(24, 16, 15);
    gFloorState.monsters[m].fastState = static_cast<uint8_t>(c.fast);
    gFloorState.monsters[m].sleep = static_cast<uint8_t>(c.sleep);
    gFloorState.monsters[m].stunTurns = 4;
    gItemState.equippedAttackKind = 120;
    Sounds().clear();
    EXPECT_EQ(Activate(103, 1), 2 + 10);
    EXPECT_EQ(gFloorState.monsters[m].rooted, c.rooted);
    EXPECT_EQ(gFloorState.monsters[m].fastState, c.fastAfter);
    EXPECT_EQ(gFloorState.monsters[m].sleep, c.sleepAfter);
    EXPECT_EQ(gFloorState.monsters[m].stunTurns, 0);
    EXPECT_EQ(Played(162), c.fast == 0);
    EXPECT_EQ(gRenderState.starEffect, 1);
    EXPECT_EQ(gItemState.equippedAttackKind, 120);
    EXPECT_EQ(gRenderState.keepStarSheet, 0);
    EXPECT_TRUE(TurnEnded());
  }
  // The time-erased figure is passed over.
  gFloorState.monsterCount = 0;
  const int figure = PutMonster(50, 16, 15);
  gFloorState.monsters[figure].stunTurns = 4;
  Activate(103);
  EXPECT_EQ(gFloorState.monsters[figure].stunTurns, 4);
  EXPECT_EQ(gFloorState.monsters[figure].rooted, 0);
}

TEST_F(AttackDiscs, ScrapingSpacePullsTheFirstThingInLine) {
  // A wall next to the hero: nothing moves; no pulling frames.
  PutHero(10, 15, 4);
  const int far = PutMonster(24, 20, 15);
  EXPECT_EQ(Activate(104), 15 + 5);
  EXPECT_EQ(gFloorState.monsters[far].x, 20);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gHeroState.flightX, 9);  // the last cell scanned
  // Facing it: it lands on the front cell.
  PutHero(15, 15, 6);
  Activate(104);
  EXPECT_EQ(gFloorState.monsters[far].x, 16);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(16, 15)], far);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(20, 15)], 0);
  // The front cell is water: the first free cell round it (lower left).
  gFloorState.monsters[far].x = 20;
  gFloorState.monsterGrid[GridIndex(16, 15)] = 0;
  gFloorState.monsterGrid[GridIndex(20, 15)] = far;
  gFloorState.tileMap[GridIndex(16, 15)] = kTileWater;
  Activate(104);
  EXPECT_EQ(gFloorState.monsters[far].x, 15);
  EXPECT_EQ(gFloorState.monsters[far].y, 16);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(15, 16)], far);
}

TEST_F(AttackDiscs, ScrapingSpacePullsAnItemUnderfootOrBeforeTheHero) {
  gFloorState.floorItems[3] = ItemRecord{};
  gFloorState.floorItems[3].kind = 600;
  gFloorState.floorItems[3].x = 19;
  gFloorState.floorItems[3].y = 15;
  gFloorState.floorItemGrid[GridIndex(19, 15)] = 3;
  gFloorState.floorItemCount = 3;
  Activate(104);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(15, 15)], 3);
  EXPECT_EQ(gFloorState.floorItems[3].x, 15);
  // With an item underfoot the next one stops before the hero.
  gFloorState.floorItems[4] = gFloorState.floorItems[3];
  gFloorState.floorItems[4].x = 22;
  gFloorState.floorItemGrid[GridIndex(22, 15)] = 4;
  gFloorState.floorItemCount = 4;
  Activate(104);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(16, 15)], 4);
  EXPECT_EQ(gFloorState.floorItems[4].x, 16);
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(22, 15)], 0);
}

TEST_F(AttackDiscs, TheLightDazzlesTheSweptAndRevealsDisguises) {
  MakeRoom(2, 40, 10, 50, 20);
  const int inRoom = PutMonster(24, 25, 20);
  const int mimic = PutMonster(97, 20, 12);
  gFloorState.monsters[mimic].invisible = 1;
  const int other = PutMonster(24, 45, 15);
  EXPECT_EQ(Activate(105), 51);
  EXPECT_EQ(gFloorState.monsters[inRoom].blindTurns, 1);
  EXPECT_EQ(gFloorState.monsters[mimic].invisible, 0);
  EXPECT_EQ(gFloorState.monsters[other].blindTurns, 0);
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gHeroState.heroSeesTraps, 1);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AttackDiscs, TheLullabyPutsTheRingOrWithTheBoostTheRoomToSleep) {
  // Alone: no sound 132, no extra frames; the hold is let go all the same.
  gHeroState.heldBy = 7;
  gHeroState.holderX = 3;
  EXPECT_EQ(Activate(107), 34);
  EXPECT_FALSE(Played(132));
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gHeroState.holderX, 0);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_TRUE(TurnEnded());
  // A neighbour sleeps; a monster across the room does not.
  const int beside = PutMonster(24, 16, 14);
  const int across = PutMonster(24, 28, 22);
  const int figure = PutMonster(50, 14, 14);
  EXPECT_EQ(Activate(107), 34 + 10);
  EXPECT_TRUE(Played(132));
  EXPECT_EQ(gFloorState.monsters[beside].sleep, 6);
  EXPECT_EQ(gFloorState.monsters[across].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[figure].sleep, 0);
  // Boosted: the whole room.
  gFloorState.monsters[beside].sleep = 0;
  gDiscState.activationBoost = 1;
  Activate(107);
  EXPECT_EQ(gFloorState.monsters[across].sleep, 6);
  EXPECT_EQ(gFloorState.monsters[beside].sleep, 6);
  EXPECT_EQ(gFloorState.monsters[figure].sleep, 0);
}

TEST_F(AttackDiscs, TheResolveStartsTheFadingSequence) {
  EXPECT_EQ(Activate(108), 29 + 10 + 8 + 10);
  EXPECT_EQ(gHeroState.fadingCounter, 30);
  EXPECT_EQ(gDiscState.heroPoseStep, 0);
  EXPECT_EQ(gEffectState.hitFxFront, 0);
  EXPECT_EQ(Line(0), "「覚悟」ってのはこういうことだぜ…");
  EXPECT_TRUE(TurnEnded());
}

// The draws of fire blast passes that find nothing: 300 tries on the wall
// cell (0, 0).
std::vector<KitDraw> EmptyPasses(int passes) {
  std::vector<KitDraw> draws;
  for (int i = 0; i < passes * 300; ++i) {
    draws.push_back({0, 55});
    draws.push_back({0, 36});
  }
  return draws;
}

TEST_F(AttackDiscs, TheFireBlastBurnsAMonsterAndLaysAFireTrap) {
  const int m = PutMonster(24, 20, 20);
  gFloorState.monsters[m].hp = 100;
  // The trap placer still draws its random cell (a room cell ends the
  // search) and a kind (floor 3: GetRand(25)) before the request makes it a
  // fire hole on the given cell.
  std::vector<KitDraw> draws = {{20, 55}, {20, 36}, {1, 2}, {22, 55}, {22, 36}, {12, 55}, {12, 36}, {0, 25}};
  for (const KitDraw& d : EmptyPasses(8)) draws.push_back(d);
  KitScriptRand(draws);
  Activate(109);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[m].hp, 100 - (1 + 5 * gHeroState.heroSpirit));
  ASSERT_EQ(gFloorState.trapCount, 1);
  EXPECT_EQ(gFloorState.traps[1].kind, 82);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(22, 22)], 1);
  EXPECT_EQ(gEffectState.fxTargetX, 22);
  EXPECT_EQ(gRenderState.screenTintOn, 0);
  EXPECT_EQ(gEffectState.fireBlastFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_TRUE(TurnEnded());
  // Boosted, the damage doubles.
  gFloorState.monsters[m].hp = 100;
  gDiscState.activationBoost = 1;
  draws = {{20, 55}, {20, 36}, {1, 2}};
  for (const KitDraw& d : EmptyPasses(9)) draws.push_back(d);
  KitScriptRand(draws);
  Activate(109);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[m].hp, 100 - 2 * (1 + 5 * gHeroState.heroSpirit));
}

TEST_F(AttackDiscs, TheFireBlastFromACorridorOnlyPlays) {
  MakeRoom(kTileCorridor, 31, 15, 35, 15);
  PutHero(33, 15, 6);
  const int m = PutMonster(24, 34, 15);
  std::vector<KitDraw> draws;
  for (int i = 0; i < 3000; ++i) {
    draws.push_back({34, 55});
    draws.push_back({15, 36});
  }
  KitScriptRand(draws);
  EXPECT_EQ(Activate(109), 10 + 3 + 10 + 4 + 30 + 3);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[m].hp, gCatalogueState.monsterKinds[24].maxHp);
  EXPECT_EQ(gFloorState.trapCount, 0);
  EXPECT_TRUE(Paid());
}

TEST_F(AttackDiscs, TheTimeStopTakesNoTurnAndRestartsItsCount) {
  struct Case {
    int stopped, draw;
    int frames;
    std::string line1;
  };
  for (const Case& c : std::vector<Case>{{0, 3, 30 + 20 + 5, "時よ止まれ！"}, {1, 0, 20 + 5, "俺だけの時間だぜ"}}) {
    gHeroState.heroTimeStop = c.stopped;
    gHeroState.heroTimeStopTurns = 4;
    gHeroState.heldBy = 3;
    KitScriptRand({{c.draw, 5}});
    EXPECT_EQ(Activate(111), c.frames);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroTimeStop, 1);
    EXPECT_EQ(gHeroState.heroTimeStopTurns, 1);
    EXPECT_EQ(gHeroState.heroTimeStopMode, 0);
    EXPECT_EQ(gHeroState.heldBy, 0);
    EXPECT_EQ(Line(1), c.line1);
    EXPECT_TRUE(Paid());
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
}

TEST_F(AttackDiscs, TheHomingBombNeedsAFreeFrontCell) {
  struct Case {
    const char* name;
    uint8_t tile;
    bool monster;
  };
  for (const Case& c : std::vector<Case>{{"wall", kTileWall, false}, {"water", kTileWater, false}, {"monster", 1, true}}) {
    SCOPED_TRACE(c.name);
    gFloorState.monsterCount = 0;
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.tileMap[GridIndex(16, 15)] = c.tile;
    if (c.monster) PutMonster(24, 16, 15);
    gItemState.selItemSource = 1;
    const int before = gFloorState.monsterCount;
    EXPECT_EQ(Activate(112), 5);
    EXPECT_EQ(Line(0), "そこには出せないぞ。");
    EXPECT_EQ(gFloorState.monsterCount, before);
    EXPECT_FALSE(Paid());
    EXPECT_EQ(gRunState.turnTaken, 0);
    EXPECT_EQ(gItemState.selItemSource, 0);
  }
}

TEST_F(AttackDiscs, TheBiteOnNothingOrOnTheFigureStillPays) {
  EXPECT_EQ(Activate(113, 2), 10);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  EXPECT_EQ(gRenderState.starEffect, 11);
  const int figure = PutMonster(50, 16, 15);
  gRenderState.hitFxFrame = 0;
  EXPECT_EQ(Activate(113), 10);
  EXPECT_EQ(gHeroState.targetMonster, figure);
  EXPECT_EQ(gRenderState.hitFxFrame, 0);
}

TEST_F(AttackDiscs, TheOneMoveKillSparesTheImmuneAndKillsTheRest) {
  const int immune = PutMonster(171, 16, 15);
  const int sleep = gFloorState.monsters[immune].sleep;
  std::vector<int> alphas;
  const int fade = KitAddPresentHook([&] {
    if (gRenderState.fadeImageMode == 1) alphas.push_back(gRenderState.fadeAlpha);
  });
  EXPECT_EQ(Activate(114), 30 + 51 + 51);
  KitRemovePresentHook(fade);
  // White in over 0..250, out over 255..5.
  ASSERT_EQ(alphas.size(), 102u);
  EXPECT_EQ(alphas[0], 0);
  EXPECT_EQ(alphas[50], 250);
  EXPECT_EQ(alphas[51], 255);
  EXPECT_EQ(alphas[101], 5);
  EXPECT_EQ(gFloorState.monsters[immune].kind, 171);
  EXPECT_EQ(gFloorState.monsters[immune].sleep, sleep);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_TRUE(TurnEnded());
  // Any other monster in front falls asleep, then dies with the one-move
  // mark set around the kill.
  gFloorState.monsterCount = 0;
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  const int m = PutMonster(24, 16, 15);
  int frozenFrames = -1;  // set to 0 once a frame shows the monster frozen
  const int hook = KitAddPresentHook([&] {
    if (frozenFrames < 0 && gFloorState.monsters[m].kind == 24 && gFloorState.monsters[m].sleep == 99) frozenFrames = 0;
  });
  // The drop roll is drawn, but the one-move kill always drops: the item's
  // own draws follow.
  KitScriptRand({{998, 998}, {0, 99}, {0, 5}, {0, 24}});
  Activate(114);
  KitRemovePresentHook(hook);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(frozenFrames, 0);
  EXPECT_EQ(gFloorState.monsters[m].kind, 0);
  EXPECT_NE(FloorItemAt(16, 15), 0);
  EXPECT_EQ(gHeroState.oneMoveKill, 0);
  EXPECT_EQ(gHeroState.damageByBlast, 0);
  EXPECT_EQ(gHeroState.attackerKind, 0);
}

TEST_F(AttackDiscs, NewLifeWithNoRoomMakesNothingButPays) {
  WallRoundHero();
  const int before = gFloorState.monsterCount;
  EXPECT_EQ(Activate(115), 16);
  EXPECT_EQ(gFloorState.monsterCount, before);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AttackDiscs, TheSpiritPhotographRevealsTheMapUnlessAWatcherSpoilsIt) {
  EXPECT_EQ(Activate(116), 28 + 10);
  EXPECT_EQ(gRenderState.floorMapRevealed, 1);
  EXPECT_EQ(Line(0), "この階の地図を念写した！");
  EXPECT_EQ(gHeroState.heroFacing, 6);
  // The watcher looks back on a high draw; a low one lets the next decide.
  gRenderState.floorMapRevealed = 0;
  const int watcher = PutMonster(113, 25, 20);
  const int subject = PutMonster(115, 28, 20);
  KitScriptRand({{9, 19}, {10, 19}});
  Activate(116);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRenderState.miniMapBlocked1, subject);
  EXPECT_EQ(gRenderState.miniMapBlocked2, 0);
  EXPECT_EQ(gRenderState.floorMapRevealed, 0);
  KitScriptRand({{10, 19}});
  Activate(116);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRenderState.miniMapBlocked2, watcher);
  EXPECT_EQ(gRenderState.miniMapBlocked1, 0);
  EXPECT_TRUE(Logged("「きさま、見ているなッ！！」"));
}

TEST_F(AttackDiscs, TheDrainHitsOncePerSweepTestWhileTheMonsterLives) {
  // Nobody in reach: no aura, no HP, no total line.
  gHeroState.heroHp = 10;
  EXPECT_EQ(Activate(117), 10);
  EXPECT_EQ(gHeroState.heroHp, 10);
  EXPECT_EQ(Line(0), "");
  EXPECT_TRUE(TurnEnded());
  // Beside the hero in his room: three tests, three hits of 1 + 2 x 8.
  const int beside = PutMonster(24, 16, 16);
  gFloorState.monsters[beside].hp = 100;
  KitScriptRand({{1, 2}});
  Activate(117);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[beside].hp, 100 - 3 * 17);
  EXPECT_EQ(gHeroState.heroHp, 10 + 3 * 17 > gHeroState.heroMaxHp ? gHeroState.heroMaxHp : 10 + 3 * 17);
  EXPECT_EQ(Line(0), "合計 51 のエネルギーを吸収した。");
  EXPECT_EQ(gHeroState.indirectDamage, 0);
  EXPECT_EQ(gRenderState.screenTintOn, 0);
}

TEST_F(AttackDiscs, HiddenTrapsGoRoundTheHeroWhereTheyFit) {
  // Walled in: only the hero's cell.
  WallRoundHero();
  EXPECT_EQ(Activate(118), 5);
  ASSERT_EQ(gFloorState.trapCount, 1);
  EXPECT_EQ(gFloorState.traps[1].kind, 94);
  EXPECT_EQ(gFloorState.traps[1].revealed, 1);
  EXPECT_EQ(gFloorState.traps[1].room, 1);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], 1);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  // Nothing fits: refused, unpaid, the turn open.
  EXPECT_EQ(Activate(118), 5);
  EXPECT_EQ(gFloorState.trapCount, 1);
  EXPECT_EQ(Line(0), "この辺りには潜ませられない。");
  EXPECT_FALSE(Paid());
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(AttackDiscs, HiddenTrapsStopAtTheEndOfTheTable) {
  gFloorState.trapCount = kMaxTraps - 2;  // one record left
  Activate(118);
  EXPECT_EQ(gFloorState.trapCount, kMaxTraps - 1);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(15, 15)], kMaxTraps - 1);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(14, 15)], 0);
  EXPECT_TRUE(Paid());
  // A full table refuses.
  EXPECT_EQ(Activate(118), 5);
  EXPECT_EQ(gFloorState.trapCount, kMaxTraps - 1);
  EXPECT_FALSE(Paid());
  EXPECT_EQ(gRunState.turnTaken, 0);
}

}  // namespace

namespace {

// The draws of a monster made on its cell: facing and the kind's rolls.
std::vector<KitDraw> MadeDraws() { return {{0, 3}, {0, 8}, {0, 7}, {0, 11}, {0, 3}}; }
// A spawn beside the hero in direction draw `d` (0 above him, 1 left, 2
// right, 3 below, then the corners), then made.
void AddBesideDraws(std::vector<KitDraw>* draws, int d) {
  draws->push_back({d, 7});
  for (const KitDraw& m : MadeDraws()) draws->push_back(m);
}
// A spawn beside the hero that finds no free cell in its 100 draws.
void AddFailedBesideDraws(std::vector<KitDraw>* draws) {
  for (int i = 0; i < 100; ++i) draws->push_back({0, 7});
}

TEST_F(AttackDiscs, TheSwordDoublesShowUpAfterTheCastOff) {
  // Only the cell above the hero is free: the first double is made there,
  // the seven others find no cell.
  WallRoundHero();
  gFloorState.tileMap[GridIndex(15, 14)] = 1;
  std::vector<KitDraw> draws;
  AddBesideDraws(&draws, 0);
  for (int i = 0; i < 7; ++i) AddFailedBesideDraws(&draws);
  KitScriptRand(draws);
  std::vector<int> hidden;
  const int hook = KitAddPresentHook([&] {
    const int s = gFloorState.monsterGrid[GridIndex(15, 14)];
    hidden.push_back(s != 0 ? gFloorState.monsters[s].blinkState : -1);
  });
  EXPECT_EQ(Activate(101), 24 + 6 + 24 + 1 + 6 + 20);
  KitRemovePresentHook(hook);
  EXPECT_TRUE(DrawsUsedUp());
  const int slot = gFloorState.monsterGrid[GridIndex(15, 14)];
  ASSERT_NE(slot, 0);
  EXPECT_EQ(gFloorState.monsters[slot].kind, 146);
  EXPECT_EQ(gFloorState.monsters[slot].blinkState, 0);
  EXPECT_EQ(hidden.front(), 1);  // hidden through the cast-off
  EXPECT_EQ(gFloorState.monsters[slot + 1].blinkState, 0);  // the refused spawns mark nothing
  EXPECT_EQ(gDiscState.swordDoublesTurns, 7);
  EXPECT_EQ(gRenderState.swordDoublePose, 0);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AttackDiscs, ErasedTimeLeavesTheFigureBehindOnlyWhenItWasMade) {
  gFloorState.tileset = 4;
  KitScriptRand(MadeDraws());
  Activate(102);
  EXPECT_TRUE(DrawsUsedUp());
  const int figure = gFloorState.monsterGrid[GridIndex(15, 15)];
  ASSERT_NE(figure, 0);
  EXPECT_EQ(gFloorState.monsters[figure].kind, 50);
  EXPECT_EQ(gDiscState.exemptMonsterSlot, figure);
  EXPECT_EQ(gDiscState.timeErased, 1);
  EXPECT_EQ(gFloorState.tileset, 17);
  EXPECT_EQ(gDiscState.savedTileset, 4);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
  // Again while erased: the saved tile set stays; the hero's cell is taken,
  // so no figure and no exempt slot.
  KitScriptRand({});
  Activate(102);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gDiscState.savedTileset, 4);
  EXPECT_EQ(gDiscState.exemptMonsterSlot, 0);
}

TEST_F(AttackDiscs, TheHomingBombGoesOnTheFrontCellThenIsPaid) {
  KitScriptRand(MadeDraws());
  EXPECT_EQ(Activate(112), 10 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  const int bomb = gFloorState.monsterGrid[GridIndex(16, 15)];
  ASSERT_NE(bomb, 0);
  EXPECT_EQ(gFloorState.monsters[bomb].kind, 17);
  EXPECT_EQ(gEffectState.sparkFxX, 5 * 40);
  EXPECT_EQ(gEffectState.sparkFxStep, 0);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(AttackDiscs, NewLifeMakesUpToEightCreaturesBesideTheHero) {
  std::vector<KitDraw> draws;
  for (int d = 0; d < 8; ++d) AddBesideDraws(&draws, d);
  KitScriptRand(draws);
  EXPECT_EQ(Activate(115), 16 + 8 * 12);
  EXPECT_TRUE(DrawsUsedUp());
  int made = 0;
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    if (gFloorState.monsters[s].kind != 53) continue;
    ++made;
    EXPECT_EQ(gFloorState.monsters[s].facing, 2);
    EXPECT_EQ(gFloorState.monsters[s].attacking, 0);
    EXPECT_TRUE(OnNeighbourRing(gFloorState.monsters[s].x, gFloorState.monsters[s].y));
  }
  EXPECT_EQ(made, 8);
  EXPECT_EQ(gRenderState.monsterAnimFrame, 0);
  EXPECT_TRUE(Paid());
}

}  // namespace

namespace {

TEST_F(AttackDiscs, TheDrainSkipsAMonsterOnceItIsDead) {
  // 17 a hit: the second hit kills it (no drop, three levels), the third
  // test is not paid for.
  const int beside = PutMonster(24, 16, 16);
  gFloorState.monsters[beside].hp = 20;
  KitScriptRand({{1, 2}, {998, 998}, {0, 14}, {0, 14}, {0, 14}});
  Activate(117);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[beside].kind, 0);
  EXPECT_EQ(Line(0), "合計 34 のエネルギーを吸収した。");
}

TEST_F(AttackDiscs, TheWorkshopOpenersPayNothingWhenTheListIsLeft) {
  struct Case {
    int kind;
    std::string page;
  };
  const std::vector<Case> cases = {
      {106, "ベースとなるアイテムを選んでください"},
      {319, "能力を消すDISCを選んでください"},
      {403, "どれを食べますか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The page's key, then the list backed out of with cancel.
    KitHeadlessSetScript({{{}, 0}, {{kKeyZ}, 0}, {{}, 0}, {{}, 0}, {{kKeyX}, 0}, {{}, 0}});
    std::vector<int> flags;
    const int hook = KitAddPresentHook([&] {
      if (gMenuState.inventoryWindowOpen == 1) flags.push_back(gRenderState.synthesisStage * 100 + gItemState.eraseTargetSelect * 10 + gItemState.feedDiscSelect);
    });
    gRenderState.starEffect = 0;
    Activate(c.kind, 1);
    KitRemovePresentHook(hook);
    ASSERT_FALSE(flags.empty());
    EXPECT_EQ(flags.front(), c.kind == 106 ? 100 : c.kind == 319 ? 10 : 1);
    EXPECT_TRUE(Logged(c.page));
    EXPECT_EQ(gItemState.inventory[1].plus, 1);
    EXPECT_EQ(gItemState.inventoryCount, 1);
    EXPECT_EQ(gRunState.turnTaken, 0);
    EXPECT_EQ(gRenderState.synthesisStage + gItemState.eraseTargetSelect + gItemState.feedDiscSelect, 0);
    EXPECT_EQ(gMenuState.inventoryWindowOpen, 0);
  }
  EXPECT_EQ(gDiscState.workshopDiscSlot, 1);
  EXPECT_EQ(gDiscState.workshopDiscSource, 0);
}

}  // namespace
