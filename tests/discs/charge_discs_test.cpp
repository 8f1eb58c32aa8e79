// The special DISCs 393..399 and the charge DISCs 400..417 on the fight arena
// of the DISC handlers (room 1 over columns 10..30, rows 10..25; the hero on
// (15, 15) facing right), and the walk over the four handler tables.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "discs/disc_handler_fixture.h"
#include "discs/ability_lines.h"
#include "discs/item_effects.h"
#include "discs/quick_heal.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows_last.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "hero/shooting.h"
#include "turn/world_turn.h"
#include "run/hub_state.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "support/fight_world.h"
#include "support/temp_folder.h"
#include "hub/story_lines.h"
#include "run/hub_state.h"
#include "frame/frame.h"

namespace {

using disc_test::Sounds;
using fight_test::DrawsUsedUp;
using fight_test::Line;
using fight_test::MakeRoom;
using fight_test::PutHero;
using fight_test::PutMonster;

class ChargeDiscs : public disc_test::DiscHandlers {
 protected:
  void SetUp() override {
    DiscHandlers::SetUp();
    fight_test::ClearItemPlaces();
    ClearTraps();
    gDiscState.wetGround = 0;
    gHeroState.heroWideAwake = 0;
    gHeroState.heroTimeStop = 0;
    gHeroState.timeStopTurns = 0;
    gHeroState.heroTimeStopTurns = 0;
    gHubState.investigatedCount = 0;
    std::memset(gHubState.encyclopediaKinds, 0, sizeof gHubState.encyclopediaKinds);
  }
  // The charge DISC of `kind` alone in the bag with `count` charges, its
  // handler run. Returns the frames it presented.
  int Charge(int kind, int count = 3) {
    fight_test::SelectDiscInBag(kind, 0);
    gItemState.inventory[1].count = count;
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    FramesPresented();
    DiscHandlerOf(kind)(0);
    return FramesPresented();
  }
  static int Charges() { return gItemState.inventoryCount == 0 ? 0 : gItemState.inventory[1].count; }
  static int PutSturdy(int x, int y, int kind = 24) {
    const int s = PutMonster(kind, x, y);
    gFloorState.monsters[s].hp = 900;
    return s;
  }
  // Walls all round the hero's cell.
  static void WallIn() {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) gFloorState.tileMap[GridIndex(gHeroState.heroX + dx, gHeroState.heroY + dy)] = kTileWall;
  }
};

// ---- The quick heal.

TEST_F(ChargeDiscs, TheQuickHealGivesTwentyFortyWhenWetAndSaysWhenItFilledHim) {
  struct Case {
    int hp;
    int maxHp;
    bool wet;
    int hpAfter;
    std::string line1;
  };
  const std::vector<Case> cases = {
      {10, 100, false, 30, ""},
      {10, 100, true, 50, "いつもより多く回復した。"},
      {10, 35, true, 35, "体力が完全に回復した。"},
      {20, 40, false, 40, "体力が完全に回復した。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp * 1000 + c.maxHp);
    gHeroState.heroHp = c.hp;
    gHeroState.heroMaxHp = c.maxHp;
    gDiscState.wetGround = c.wet ? 1 : 0;
    EXPECT_EQ(Charge(401, 2), 20);
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(Line(0), "傷口にプランクトンを詰めた。");
    EXPECT_EQ(Line(1), c.line1);
    EXPECT_EQ(Charges(), 1);
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gEffectState.auraFxKind, 0);
  }
  // The last charge goes with the DISC, said at once.
  Charge(401, 1);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
}

// ---- The special DISCs.

TEST_F(ChargeDiscs, TheSecondTimeStopSkipsTheOnsetWhileTimeStandsAndTakesNoTurn) {
  KitScriptRand({{1, 5}});
  EXPECT_EQ(Activate(398), 30 + 20 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroTimeStop, 1);
  EXPECT_EQ(gHeroState.heroTimeStopTurns, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(Line(1), "世界の時計が止まった…");
  KitScriptRand({{0, 5}});
  EXPECT_EQ(Activate(398), 20 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(Line(0), "凍りつけ、時間ッ！");
  EXPECT_EQ(Line(1), "");
}

TEST_F(ChargeDiscs, TheComicSummonsThreeOrSaysNothingHappenedWhenTheFirstFindsNoRoom) {
  WallIn();
  // The book (group 2's list has twenty kinds), then the one summon tried:
  // a hundred neighbours drawn, none free.
  std::vector<KitDraw> draws = {{2, 5}, {4, 19}};
  for (int i = 0; i < 100; ++i) draws.push_back({i % 8, 7});
  KitScriptRand(draws);
  const int before = gFloorState.monsterCount;
  Activate(393);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsterCount, before);
  EXPECT_TRUE(fight_test::Logged("「鋼鉄のパン屋さん」を読んだ。"));
  EXPECT_EQ(Line(3), "しかし何も起こらなかった…");
  EXPECT_EQ(gFrameState.messageColorKind, 2);
  EXPECT_EQ(gMonsterState.summonKind, 0);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, OnACrowdedFloorTheComicNamesNoBookAndPicksNoGroup) {
  for (int i = 0; i < 50; ++i) PutSturdy(40 + i % 10, 30 + i / 10);
  WallIn();
  // The book's draw, then no group's pick: straight to the summon's hundred
  // neighbours (walled in, so it ends there).
  std::vector<KitDraw> draws = {{3, 5}};
  for (int i = 0; i < 100; ++i) draws.push_back({i % 8, 7});
  KitScriptRand(draws);
  Activate(393);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(fight_test::Logged("ｶﾞﾙﾈｵは"));
  for (int i = 1; i <= kMessageLogEntries; ++i) EXPECT_EQ(std::string(gFrameState.messageLog[i]).find("読んだ"), std::string::npos);
  EXPECT_EQ(gMonsterState.summonKind, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheTimeLoopMarksTheWholeRoomButOutsideItOnlyTheFirstFound) {
  MakeRoom(kTileCorridor, 31, 15, 40, 15);
  MakeRoom(kTileCorridor, 35, 14, 35, 16);
  PutHero(35, 15, 6);
  const int first = PutSturdy(36, 15);
  const int second = PutSturdy(34, 15);
  gFloorState.monsters[first].sleep = 5;
  KitScriptRand({});
  Activate(395);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[first].fuseTurns, 3);
  EXPECT_EQ(gFloorState.monsters[first].sleep, 0);
  EXPECT_EQ(gFloorState.monsters[second].fuseTurns, 0);
  EXPECT_EQ(Line(3), "周りの敵にはもう爆弾を仕込んである…");
  EXPECT_TRUE(TurnEnded());

  // In the room: every member, the companions and the figure spared.
  PutHero(15, 15, 6);
  const int a = PutSturdy(20, 20);
  const int b = PutSturdy(25, 22);
  const int friendSlot = PutSturdy(16, 15);
  gFloorState.monsters[friendSlot].flags |= MONSTER_FLAG_FRIENDLY;
  const int boss = PutSturdy(22, 22, 34);
  Activate(395);
  EXPECT_EQ(gFloorState.monsters[a].fuseTurns, 3);
  EXPECT_EQ(gFloorState.monsters[b].fuseTurns, 3);
  EXPECT_EQ(gFloorState.monsters[friendSlot].fuseTurns, 0);
  EXPECT_EQ(gFloorState.monsters[boss].fuseTurns, 0);

  // Nobody: its own words, the DISC used all the same.
  gFloorState.monsterCount = 0;
  Activate(395);
  EXPECT_EQ(Line(3), "しかし何もおこらなかった…");
  EXPECT_TRUE(Paid());
}

TEST_F(ChargeDiscs, HasteEndsASlowOrQuickensAndTheArcsStopWhenNoTrapFits) {
  gHeroState.heroSlowed = 1;
  Activate(396);
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  EXPECT_EQ(gHeroState.heroHaste, 0);
  Activate(396);
  EXPECT_EQ(gHeroState.heroHaste, 1);
  EXPECT_TRUE(TurnEnded());

  gFloorState.trapCount = 201;  // past the placer's limit: the first call fails
  KitScriptRand({});
  Activate(397);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.trapCount, 201);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, CancellingTheEndlessDeathLeavesTheHeroAtNoHp) {
  // The run's end writes the equipment report beside the program.
  TempWorkFolder folder;
  ASSERT_NO_FATAL_FAILURE(folder.Enter("charge_discs_"));
  gHeroState.heroHp = 25;
  gHubState.floorBossDefeated = 0;
  Activate(399, 1);
  EXPECT_EQ(gRenderState.starEffect, 1);
  EXPECT_EQ(gEffectState.cancelDeathFxStep, 0);
  EXPECT_TRUE(fight_test::Logged("死に続ける能力が解除された！"));
  // The last death's ending follows and ends the run: the narration is
  // logged and the hero is back in the hub.
  EXPECT_TRUE(fight_test::Logged(storylines::kFinalNarration));
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_TRUE(std::filesystem::exists("disc.txt"));
  gFrameState.runEnded = 0;
  folder.Leave();
}

// ---- The charge DISCs.

TEST_F(ChargeDiscs, TheWideBarrierTakesTheFreeCellsRoundTheHeroAndPaysOnce) {
  gFloorState.tileMap[GridIndex(14, 14)] = kTileWall;
  gFloorState.tileMap[GridIndex(16, 16)] = kTileWater;
  gFloorState.floorItemGrid[GridIndex(15, 16)] = 4;
  gFloorState.trapGrid[GridIndex(14, 15)] = 9;
  gFloorState.stairsGrid[GridIndex(16, 14)] = 1;
  EXPECT_EQ(Charge(407), 5);
  EXPECT_EQ(Charges(), 2);
  EXPECT_EQ(gFloorState.trapCount, 4);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{15, 15}, {16, 15}, {15, 14}, {14, 16}}) {
    const int t = gFloorState.trapGrid[GridIndex(x, y)];
    ASSERT_NE(t, 0) << x << "," << y;
    EXPECT_EQ(gFloorState.traps[t].kind, 92);
    EXPECT_EQ(gFloorState.traps[t].revealed, 1);
  }
  EXPECT_TRUE(TurnEnded());
  // Now every cell is taken: refused; with a nearly full table the barrier
  // stops at its end.
  EXPECT_EQ(Charge(407), 5);
  EXPECT_EQ(Line(0), "この辺りには仕掛けられない。");
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(Charges(), 3);
  std::memset(gFloorState.trapGrid, 0, sizeof gFloorState.trapGrid);
  gFloorState.trapCount = kMaxTraps - 3;
  Charge(407);
  EXPECT_EQ(gFloorState.trapCount, kMaxTraps - 1);
}

TEST_F(ChargeDiscs, TheShortTeleportDrawsWithinFiveCellsAndWithNoCellCostsNothing) {
  MakeRoom(2, 40, 10, 60, 25);
  PutHero(55, 15, 6);
  HoldHero(PutSturdy(54, 15));
  // Column 50 lies on the window's edge (refused), then (55, 17) is free.
  KitScriptRand({{50, 55}, {15, 36}, {55, 55}, {17, 36}});
  EXPECT_EQ(Charge(411), 10 + 5 + 10);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, 55);
  EXPECT_EQ(gHeroState.heroY, 17);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(55, 15)], 0);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(55, 17)], 1);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());

  // No cell in 10,000 draws: the DISC refuses as the placing ones do. He
  // stays on his cell (not sent back to his previous cell, which another may
  // hold), the hold goes on, the charge is kept and no turn passes.
  const int holder = PutSturdy(55, 16);
  HoldHero(holder);
  std::vector<KitDraw> misses;
  for (int i = 0; i < 10000; ++i) {
    misses.push_back({0, 55});
    misses.push_back({0, 36});
  }
  gHeroState.heroPrevX = 50;
  gHeroState.heroPrevY = 12;
  KitScriptRand(misses);
  EXPECT_EQ(Charge(411), 10 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, 55);
  EXPECT_EQ(gHeroState.heroY, 17);
  EXPECT_EQ(gHeroState.heldBy, holder);
  EXPECT_EQ(Line(0), abilitylines::kNoTeleportCell.c_str());
  EXPECT_EQ(Charges(), 3);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(ChargeDiscs, TheBookOnABlindMonsterOnlyFlashesItsPageAndPays) {
  gItemState.equippedAttackKind = 105;
  const int s = PutSturdy(16, 15);
  gFloorState.monsters[s].blindTurns = 2;
  EXPECT_EQ(Charge(412), 20 + 6 + 10);
  EXPECT_EQ(gFloorState.monsters[s].pose, 0);
  EXPECT_EQ(gHubState.investigatedCount, 0);
  EXPECT_EQ(Line(3), "見えてなくて効かなかった…");
  EXPECT_EQ(gItemState.equippedAttackKind, 105);
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());
  // Nobody in front, or the figure left behind: the same payment.
  gFloorState.monsters[s].kind = 50;
  EXPECT_EQ(Charge(412), 10);
  EXPECT_EQ(gItemState.equippedAttackKind, 105);
  EXPECT_EQ(Charges(), 2);
}

TEST_F(ChargeDiscs, TheBookOpensOnTheBlindReaderAndTheWritingGivesTheAttackBack) {
  gItemState.equippedAttackKind = 105;
  const int s = PutSturdy(16, 15, 118);
  gFloorState.monsters[s].blindTurns = 2;
  gHubState.encyclopediaKinds[1] = 24;
  gHubState.investigatedCount = 1;
  // The panel: cancel writes; then the writing's line waits for the key.
  std::vector<KitScriptedFrame> frames = {{{}, 0}, {{kKeyX}, 0}, {{}, 0}};
  for (int i = 0; i < 20; ++i) {
    frames.push_back({{kKeyZ}, 0});
    frames.push_back({{}, 0});
  }
  KitHeadlessSetScript(frames);
  ClearInputCounters();
  KitScriptRand({{2, 4}});
  Charge(412);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gDiscState.bookTarget, s);
  EXPECT_EQ(gHubState.investigatedCount, 2);
  EXPECT_EQ(gHubState.encyclopediaKinds[2], 118);
  EXPECT_EQ(gDiscState.monsterInfoEntry, 2);
  EXPECT_EQ(gFloorState.monsters[s].pose, 0);  // drawn normally again after the writing
  EXPECT_EQ(gItemState.equippedAttackKind, 105);
  EXPECT_EQ(Line(0), "実にいいッ！");
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheColdSnipeHitsTheBlindRoundTheHeroOrSaysHowToAim) {
  KitScriptRand({});
  Charge(413);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(0), "まずは狙いのつけ方を覚えないとな…");
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gEffectState.snipePose, 0);

  const int blind = PutSturdy(14, 14);
  gFloorState.monsters[blind].blindTurns = 3;
  const int seeing = PutSturdy(16, 16);
  const int farBlind = PutSturdy(17, 15);
  gFloorState.monsters[farBlind].blindTurns = 3;
  KitScriptRand({{1, 2}});
  Charge(413);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[blind].hp, 900 - 33);
  EXPECT_EQ(gFloorState.monsters[seeing].hp, 900);
  EXPECT_EQ(gFloorState.monsters[farBlind].hp, 900);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheDugHoleAndTheShotsPayTheirCharge) {
  EXPECT_EQ(Charge(414), 25 + 10);
  EXPECT_EQ(gFloorState.traps[gFloorState.trapGrid[GridIndex(15, 15)]].kind, 79);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gRenderState.heroFormStep + gRenderState.heroRecoilOn, 0);
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());

  Charge(402);
  EXPECT_EQ(gHeroState.steeredShotRequest, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(Charges(), 2);

  Charge(415);
  EXPECT_EQ(gItemState.bareHandBoost, 1);
  EXPECT_EQ(Line(0), "素手での攻撃力が上がった！");
  EXPECT_EQ(gHeroState.heroFacing, 6);

  Charge(416);
  EXPECT_EQ(gRenderState.selfShotTurns, 1);
  EXPECT_EQ(gHeroState.heroHidden, 1);
  EXPECT_EQ(gHeroState.selfShotFxStep, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheScentIsRememberedOfTheMonsterInFrontWithItsCellFadingIn) {
  EXPECT_EQ(Charge(417), 10);
  EXPECT_EQ(Line(0), "しかし、誰もいなかった…");
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());

  PutSturdy(16, 15);
  gMonsterState.scentTarget = 0;
  std::vector<int> cellX;
  std::vector<int> cellY;
  fight_test::RecordOverlayFrames({fx::Trigger(gEffectState.fxCellStep)});
  const int hook = KitAddPresentHook([&] {
    cellX.push_back(gEffectState.fxCellX);
    cellY.push_back(gEffectState.fxCellY);
  });
  Charge(417);
  KitRemovePresentHook(hook);
  EXPECT_EQ(gMonsterState.scentTarget, 24);
  // Selector 3, the cell's step 1..7, three frames each, then 10 frames.
  std::vector<fight_test::OverlayFrame> expected;
  for (int v = 1; v <= 7; ++v)
    for (int f = 0; f < 3; ++f) expected.push_back({3, {v}});
  const auto& recorded = fight_test::RecordedFrames();
  ASSERT_GE(recorded.size(), expected.size());
  EXPECT_EQ(std::vector<fight_test::OverlayFrame>(recorded.begin(), recorded.begin() + 21), expected);
  EXPECT_EQ(recorded[21].selector, 0);
  // At the monster's point: one cell right of the hero, on his row.
  EXPECT_EQ(cellX[0], 5 * 40);
  EXPECT_EQ(cellY[0], 150);
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(fight_test::Logged("確実に記憶した。"));
}

// ---- The tables.

TEST_F(ChargeDiscs, EveryTableEntryIsABuiltHandlerButTheEmptyKinds) {
  struct Range {
    int first;
    int last;
  };
  for (const Range& r : {Range{100, 142}, Range{200, 208}, Range{300, 322}, Range{393, 417}}) {
    for (int kind = r.first; kind <= r.last; ++kind) {
      SCOPED_TRACE(kind);
      const DiscHandler handler = DiscHandlerOf(kind);
      ASSERT_NE(handler, nullptr);
      const bool empty = kind == 132 || kind == 307 || kind == 322;
      EXPECT_EQ(handler == static_cast<DiscHandler>(&DoNothing), empty);
      if (empty) continue;
      // A built handler posts a line, ends the turn or pays. The walk runs as after
      // the window closed, so that the menus and waits return at once.
      fight_test::ResetWorld();
      fight_test::ClearItemPlaces();
      std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
      fight_test::SelectDiscInBag(kind, 2);
      gItemState.inventory[1].count = 2;
      gRunState.turnTaken = 0;
      gFrameState.runEnded = 1;
      handler(0);
      gFrameState.runEnded = 0;
      const bool paid = gItemState.inventoryCount == 0 || gItemState.inventory[1].plus != 2 || gItemState.inventory[1].count != 2;
      const bool acted = gRunState.turnTaken != 0 || Line(0) != "" || Line(3) != "" || paid;
      EXPECT_TRUE(acted);
      gHeroState.heroHp = gHeroState.heroMaxHp;
      gHeroState.heroDead = 0;
    }
  }
}

}  // namespace
