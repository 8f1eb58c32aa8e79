// The special DISCs 393..399 and the charge DISCs 400..417 on the fight arena
// of the DISC handlers (room 1 over columns 10..30, rows 10..25; the hero on
// (15, 15) facing right), and the walk over the four handler tables.
#include <gtest/gtest.h>

#include <cstring>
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
#include "hero/world_turn.h"
#include "hub/hub_state.h"
#include "kit/platform.h"
#include "menus/menus_state.h"
#include "support/fight_world.h"
#include "hub/story_lines.h"
#include "hub/hub_state.h"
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
    gWetGround = 0;
    gHeroWideAwake = 0;
    gHeroTimeStop = 0;
    gTimeStopTurns = 0;
    gHeroTimeStopTurns = 0;
    gInvestigatedCount = 0;
    std::memset(gEncyclopediaKinds, 0, sizeof gEncyclopediaKinds);
  }
  // The charge DISC of `kind` alone in the bag with `count` charges, its
  // handler run. Returns the frames it presented.
  int Charge(int kind, int count = 3) {
    fight_test::SelectDiscInBag(kind, 0);
    gInventory[1].count = count;
    gTurnTaken = gHeroStayed = 0;
    FramesPresented();
    DiscHandlerOf(kind)(0);
    return FramesPresented();
  }
  static int Charges() { return gInventoryCount == 0 ? 0 : gInventory[1].count; }
  static int PutSturdy(int x, int y, int kind = 24) {
    const int s = PutMonster(kind, x, y);
    gMonsters[s].hp = 900;
    return s;
  }
  // Walls all round the hero's cell.
  static void WallIn() {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) gTileMap[GridIndex(gHeroX + dx, gHeroY + dy)] = kTileWall;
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
    gHeroHp = c.hp;
    gHeroMaxHp = c.maxHp;
    gWetGround = c.wet ? 1 : 0;
    EXPECT_EQ(Charge(401, 2), 20);
    EXPECT_EQ(gHeroHp, c.hpAfter);
    EXPECT_EQ(Line(0), "傷口にプランクトンを詰めた。");
    EXPECT_EQ(Line(1), c.line1);
    EXPECT_EQ(Charges(), 1);
    EXPECT_TRUE(TurnEnded());
    EXPECT_EQ(gAuraFxKind, 0);
  }
  // The last charge goes with the DISC, said at once.
  Charge(401, 1);
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(Line(1), "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した");
}

// ---- The special DISCs.

TEST_F(ChargeDiscs, TheSecondTimeStopSkipsTheOnsetWhileTimeStandsAndTakesNoTurn) {
  KitScriptRand({{1, 5}});
  EXPECT_EQ(Activate(398), 30 + 20 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroTimeStop, 1);
  EXPECT_EQ(gHeroTimeStopTurns, 1);
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(Line(1), "世界の時計が止まった…");
  KitScriptRand({{0, 5}});
  EXPECT_EQ(Activate(398), 20 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTurnTaken, 0);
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
  const int before = gMonsterCount;
  Activate(393);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsterCount, before);
  EXPECT_TRUE(fight_test::Logged("「鋼鉄のパン屋さん」を読んだ。"));
  EXPECT_EQ(Line(3), "しかし何も起こらなかった…");
  EXPECT_EQ(gMessageColorKind, 2);
  EXPECT_EQ(gSummonKind, 0);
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
  for (int i = 1; i <= kMessageLogEntries; ++i) EXPECT_EQ(std::string(gMessageLog[i]).find("読んだ"), std::string::npos);
  EXPECT_EQ(gSummonKind, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheTimeLoopMarksTheWholeRoomButOutsideItOnlyTheFirstFound) {
  MakeRoom(kTileCorridor, 31, 15, 40, 15);
  MakeRoom(kTileCorridor, 35, 14, 35, 16);
  PutHero(35, 15, 6);
  const int first = PutSturdy(36, 15);
  const int second = PutSturdy(34, 15);
  gMonsters[first].sleep = 5;
  KitScriptRand({});
  Activate(395);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[first].fuseTurns, 3);
  EXPECT_EQ(gMonsters[first].sleep, 0);
  EXPECT_EQ(gMonsters[second].fuseTurns, 0);
  EXPECT_EQ(Line(3), "周りの敵にはもう爆弾を仕込んである…");
  EXPECT_TRUE(TurnEnded());

  // In the room: every member, the companions and the figure spared.
  PutHero(15, 15, 6);
  const int a = PutSturdy(20, 20);
  const int b = PutSturdy(25, 22);
  const int friendSlot = PutSturdy(16, 15);
  gMonsters[friendSlot].flags |= MONSTER_FLAG_FRIENDLY;
  const int boss = PutSturdy(22, 22, 34);
  Activate(395);
  EXPECT_EQ(gMonsters[a].fuseTurns, 3);
  EXPECT_EQ(gMonsters[b].fuseTurns, 3);
  EXPECT_EQ(gMonsters[friendSlot].fuseTurns, 0);
  EXPECT_EQ(gMonsters[boss].fuseTurns, 0);

  // Nobody: its own words, the DISC used all the same.
  gMonsterCount = 0;
  Activate(395);
  EXPECT_EQ(Line(3), "しかし何もおこらなかった…");
  EXPECT_TRUE(Paid());
}

TEST_F(ChargeDiscs, HasteEndsASlowOrQuickensAndTheArcsStopWhenNoTrapFits) {
  gHeroSlowed = 1;
  Activate(396);
  EXPECT_EQ(gHeroSlowed, 0);
  EXPECT_EQ(gHeroHaste, 0);
  Activate(396);
  EXPECT_EQ(gHeroHaste, 1);
  EXPECT_TRUE(TurnEnded());

  gTrapCount = 201;  // past the placer's limit: the first call fails
  KitScriptRand({});
  Activate(397);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gTrapCount, 201);
  EXPECT_EQ(gTrapPlaceSingle + gTrapReqSnail, 0);
  EXPECT_TRUE(Paid());
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, CancellingTheEndlessDeathLeavesTheHeroAtNoHp) {
  gHeroHp = 25;
  gFloorBossDefeated = 0;
  Activate(399, 1);
  EXPECT_EQ(gStarEffect, 1);
  EXPECT_EQ(gCancelDeathFxStep, 0);
  EXPECT_TRUE(fight_test::Logged("死に続ける能力が解除された！"));
  // The last death's ending follows and ends the run: the narration is
  // logged and the hero is back in the hub.
  EXPECT_TRUE(fight_test::Logged(storylines::kFinalNarration));
  EXPECT_EQ(gInHub, 1);
  gRunEnded = 0;
}

// ---- The charge DISCs.

TEST_F(ChargeDiscs, TheWideBarrierTakesTheFreeCellsRoundTheHeroAndPaysOnce) {
  gTileMap[GridIndex(14, 14)] = kTileWall;
  gTileMap[GridIndex(16, 16)] = kTileWater;
  gFloorItemGrid[GridIndex(15, 16)] = 4;
  gTrapGrid[GridIndex(14, 15)] = 9;
  gStairsGrid[GridIndex(16, 14)] = 1;
  EXPECT_EQ(Charge(407), 5);
  EXPECT_EQ(Charges(), 2);
  EXPECT_EQ(gTrapCount, 4);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{15, 15}, {16, 15}, {15, 14}, {14, 16}}) {
    const int t = gTrapGrid[GridIndex(x, y)];
    ASSERT_NE(t, 0) << x << "," << y;
    EXPECT_EQ(gTraps[t].kind, 92);
    EXPECT_EQ(gTraps[t].revealed, 1);
  }
  EXPECT_TRUE(TurnEnded());
  // Now every cell is taken: refused; with a nearly full table the barrier
  // stops at its end.
  EXPECT_EQ(Charge(407), 5);
  EXPECT_EQ(Line(0), "この辺りには仕掛けられない。");
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(Charges(), 3);
  std::memset(gTrapGrid, 0, sizeof gTrapGrid);
  gTrapCount = kMaxTraps - 3;
  Charge(407);
  EXPECT_EQ(gTrapCount, kMaxTraps - 1);
}

TEST_F(ChargeDiscs, TheShortTeleportDrawsWithinFiveCellsAndWithNoCellCostsNothing) {
  MakeRoom(2, 40, 10, 60, 25);
  PutHero(55, 15, 6);
  HoldHero(PutSturdy(54, 15));
  // Column 50 lies on the window's edge (refused), then (55, 17) is free.
  KitScriptRand({{50, 55}, {15, 36}, {55, 55}, {17, 36}});
  EXPECT_EQ(Charge(411), 10 + 5 + 10);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroX, 55);
  EXPECT_EQ(gHeroY, 17);
  EXPECT_EQ(gHeroCellMark[GridIndex(55, 15)], 0);
  EXPECT_EQ(gHeroCellMark[GridIndex(55, 17)], 1);
  EXPECT_EQ(gHeroFacing, 2);
  EXPECT_EQ(gHeldBy, 0);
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
  gHeroPrevX = 50;
  gHeroPrevY = 12;
  KitScriptRand(misses);
  EXPECT_EQ(Charge(411), 10 + 5);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroX, 55);
  EXPECT_EQ(gHeroY, 17);
  EXPECT_EQ(gHeldBy, holder);
  EXPECT_EQ(Line(0), abilitylines::kNoTeleportCell.c_str());
  EXPECT_EQ(Charges(), 3);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(ChargeDiscs, TheBookOnABlindMonsterOnlyFlashesItsPageAndPays) {
  gEquippedAttackKind = 105;
  const int s = PutSturdy(16, 15);
  gMonsters[s].blindTurns = 2;
  EXPECT_EQ(Charge(412), 20 + 6 + 10);
  EXPECT_EQ(gMonsters[s].pose, 0);
  EXPECT_EQ(gInvestigatedCount, 0);
  EXPECT_EQ(Line(3), "見えてなくて効かなかった…");
  EXPECT_EQ(gEquippedAttackKind, 105);
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());
  // Nobody in front, or the figure left behind: the same payment.
  gMonsters[s].kind = 50;
  EXPECT_EQ(Charge(412), 10);
  EXPECT_EQ(gEquippedAttackKind, 105);
  EXPECT_EQ(Charges(), 2);
}

TEST_F(ChargeDiscs, TheBookOpensOnTheBlindReaderAndTheWritingGivesTheAttackBack) {
  gEquippedAttackKind = 105;
  const int s = PutSturdy(16, 15, 118);
  gMonsters[s].blindTurns = 2;
  gEncyclopediaKinds[1] = 24;
  gInvestigatedCount = 1;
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
  EXPECT_EQ(gBookTarget, s);
  EXPECT_EQ(gInvestigatedCount, 2);
  EXPECT_EQ(gEncyclopediaKinds[2], 118);
  EXPECT_EQ(gMonsterInfoEntry, 2);
  EXPECT_EQ(gMonsters[s].pose, 0);  // drawn normally again after the writing
  EXPECT_EQ(gEquippedAttackKind, 105);
  EXPECT_EQ(Line(0), "実にいいッ！");
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheColdSnipeHitsTheBlindRoundTheHeroOrSaysHowToAim) {
  KitScriptRand({});
  Charge(413);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Line(0), "まずは狙いのつけ方を覚えないとな…");
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_EQ(gSnipePose, 0);

  const int blind = PutSturdy(14, 14);
  gMonsters[blind].blindTurns = 3;
  const int seeing = PutSturdy(16, 16);
  const int farBlind = PutSturdy(17, 15);
  gMonsters[farBlind].blindTurns = 3;
  KitScriptRand({{1, 2}});
  Charge(413);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gMonsters[blind].hp, 900 - 33);
  EXPECT_EQ(gMonsters[seeing].hp, 900);
  EXPECT_EQ(gMonsters[farBlind].hp, 900);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheDugHoleAndTheShotsPayTheirCharge) {
  EXPECT_EQ(Charge(414), 25 + 10);
  EXPECT_EQ(gTraps[gTrapGrid[GridIndex(15, 15)]].kind, 79);
  EXPECT_EQ(gHeroFacing, 6);
  EXPECT_EQ(gHeroFormStep + gHeroRecoilOn, 0);
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());

  Charge(402);
  EXPECT_EQ(gSteeredShotRequest, 0);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(Charges(), 2);

  Charge(415);
  EXPECT_EQ(gBareHandBoost, 1);
  EXPECT_EQ(Line(0), "素手での攻撃力が上がった！");
  EXPECT_EQ(gHeroFacing, 6);

  Charge(416);
  EXPECT_EQ(gSelfShotTurns, 1);
  EXPECT_EQ(gHeroHidden, 1);
  EXPECT_EQ(gSelfShotFxStep, 0);
  EXPECT_TRUE(TurnEnded());
}

TEST_F(ChargeDiscs, TheScentIsRememberedOfTheMonsterInFrontWithItsCellFadingIn) {
  EXPECT_EQ(Charge(417), 10);
  EXPECT_EQ(Line(0), "しかし、誰もいなかった…");
  EXPECT_EQ(Charges(), 2);
  EXPECT_TRUE(TurnEnded());

  PutSturdy(16, 15);
  gScentTarget = 0;
  std::vector<int> cellX;
  std::vector<int> cellY;
  fight_test::RecordOverlayFrames({fx::Trigger(gFxCellStep)});
  const int hook = KitAddPresentHook([&] {
    cellX.push_back(gFxCellX);
    cellY.push_back(gFxCellY);
  });
  Charge(417);
  KitRemovePresentHook(hook);
  EXPECT_EQ(gScentTarget, 24);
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
      std::memset(gMessageLines, 0, sizeof gMessageLines);
      fight_test::SelectDiscInBag(kind, 2);
      gInventory[1].count = 2;
      gTurnTaken = 0;
      gRunEnded = 1;
      handler(0);
      gRunEnded = 0;
      const bool paid = gInventoryCount == 0 || gInventory[1].plus != 2 || gInventory[1].count != 2;
      const bool acted = gTurnTaken != 0 || Line(0) != "" || Line(3) != "" || paid;
      EXPECT_TRUE(acted);
      gHeroHp = gHeroMaxHp;
      gHeroDead = 0;
    }
  }
}

}  // namespace
