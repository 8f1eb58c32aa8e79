// The held states through the play loop: each lost turn runs the world's
// turn and counts the state up until the hero moves again; the muffler's and
// the frost healer's cures and their refusals; a fixed or held hero; the
// expiry lines of the timed states.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/held_states.h"
#include "hero/hero_fixture.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "turn/world_turn.h"
#include "run/hub_state.h"
#include "turn/turn_cycle.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace {

constexpr char kCanMove[] = "ｶﾞﾙﾈｵは動けるようになった";

std::string Line(int i) { return gFrameState.messageLines[i]; }

bool Logged(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gFrameState.messageLog[i]) return true;
  return false;
}

// What one play frame of a held hero did.
struct HeldFrame {
  bool turnTaken;
  int frames;        // presented by the frame's step (before the world turn)
  std::string line;  // line 0 after the step
};

// Plays frames (the world turn after each taken turn) while the hero holds
// the right arrow, until a frame moves him or `limit` frames have passed.
// Returns the frames before the one that moved him. The hero is kept fed and
// the spawn clock back, so that the empty floor's turns stay empty.
std::vector<HeldFrame> PlayUntilHeMoves(int limit) {
  std::vector<HeldFrame> out;
  const int startX = gHeroState.heroX;
  for (int i = 0; i < limit; ++i) {
    gHeroState.heroFullness = 100;
    gHeroState.spawnCounter = 0;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    FramesSince();
    SetButton(kButtonRight, 1);
    StepPlayFrame();
    if (gHeroState.heroX != startX) break;
    out.push_back({gRunState.turnTaken == 1, FramesSince(), Line(0)});
    if (gRunState.turnTaken == 1) RunWorldTurn();
    gRunState.turnTaken = 0;
  }
  SetButton(kButtonRight, 0);
  return out;
}

uint8_t* Counter(const std::string& state) {
  if (state == "paralysed") return &gHeroState.heroParalysedTurns;
  if (state == "frozen") return &gHeroState.heroFrozenTurns;
  if (state == "flattened") return &gHeroState.heroFlattenedTurns;
  if (state == "asleep") return &gHeroState.heroAsleepTurns;
  return &gHeroState.heroGuardTurns;
}

TEST_F(HeroTest, HeldStatesLoseTurnsUntilTheirCountEnds) {
  struct Case {
    const char* state;
    int start;
    int lostTurns;
    const char* lostLine;  // shown on the lost turns ("" silent)
    int framesPerLostTurn;
    const char* endLine;
    int endFrames;
  } cases[] = {
      {"paralysed", 7, 1, "…痺れていて動けない。", 10, kCanMove, 10},
      {"paralysed", 6, 2, "…痺れていて動けない。", 10, kCanMove, 10},
      {"paralysed", 1, 7, "…痺れていて動けない。", 10, kCanMove, 10},
      {"frozen", 1, 8, "…凍っていて動けない。", 10, kCanMove, 10},
      {"flattened", 1, 8, "", 0, kCanMove, 10},  // its line only on the first turn (below)
      {"asleep", 1, 3, "…眠くて何もできない。", 10, "ｶﾞﾙﾈｵは目を覚ました", 10},
      {"guarding", 1, 18, "", 0, "ｶﾞﾙﾈｵは防御を解除した", 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " from " + std::to_string(c.start));
    PutHero(10, 10);
    *Counter(c.state) = static_cast<uint8_t>(c.start);
    const int runTurns = gHeroState.runTurns;
    KitScriptRand({});  // an empty floor: the world's turns draw nothing
    const std::vector<HeldFrame> frames = PlayUntilHeMoves(40);
    KitEndRandScript();
    ASSERT_EQ(static_cast<int>(frames.size()), c.lostTurns + 1);
    for (int i = 0; i < c.lostTurns; ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(frames[i].turnTaken);
      const bool flattenedFirst = std::string(c.state) == "flattened" && i == 0;
      EXPECT_EQ(frames[i].line, flattenedFirst ? "…ペラペラになっていて動けない。" : c.lostLine);
      EXPECT_EQ(frames[i].frames, flattenedFirst ? 10 : c.framesPerLostTurn);
    }
    const HeldFrame& end = frames.back();
    EXPECT_FALSE(end.turnTaken);
    EXPECT_EQ(end.line, c.endLine);
    EXPECT_EQ(end.frames, c.endFrames);
    EXPECT_EQ(*Counter(c.state), 0);
    EXPECT_EQ(gHeroState.runTurns - runTurns, c.lostTurns) << "one world turn for each lost turn";
    EXPECT_EQ(gHeroState.heroX, 11) << "the next frame reads the step";
  }
}

TEST_F(HeroTest, EveryHeldHeroGetsATurnBackWithinItsCount) {
  // Every start up to past the end and the far values a byte can hold, one
  // state at a time and all at once: the hero always moves again, one frame
  // after the count reaches its end (the frame that reaches it ends the
  // state).
  struct State {
    const char* name;
    int end;
    bool isSigned;
  } states[] = {{"paralysed", 9, false}, {"frozen", 10, false}, {"flattened", 10, true},
                {"asleep", 5, false},    {"guarding", 20, true}};
  KitScriptRand({});
  for (const State& s : states) {
    std::vector<int> starts = {99, 127, 128, 200, 255};
    for (int start = 1; start <= s.end + 1; ++start) starts.push_back(start);
    for (int start : starts) {
      SCOPED_TRACE(std::string(s.name) + " from " + std::to_string(start));
      PutHero(10, 10);
      const bool inactive = s.isSigned && start >= 128;  // a negative signed count holds nothing
      *Counter(s.name) = static_cast<uint8_t>(start);
      const int held = inactive ? 0 : start < s.end ? s.end - start : 1;
      EXPECT_EQ(static_cast<int>(PlayUntilHeMoves(300).size()), held);
      EXPECT_EQ(gHeroState.heroX, 11);
      *Counter(s.name) = 0;
    }
  }
  PutHero(10, 10);
  for (const State& s : states) *Counter(s.name) = 1;
  EXPECT_EQ(static_cast<int>(PlayUntilHeMoves(300).size()), 9 + 9 + 4 + 19 + 8);
  EXPECT_EQ(gHeroState.heroX, 11);
  KitEndRandScript();
}

TEST_F(HeroTest, HeldStatesTakeTheirFramesInTheirOrder) {
  gHeroState.heroFrozenTurns = 1;
  gHeroState.heroAsleepTurns = 1;
  gHeroState.heroParalysedTurns = 1;
  gHeroState.heroFlattenedTurns = 1;
  gHeroState.heroGuardTurns = 1;
  KitScriptRand({});
  PlayUntilHeMoves(100);
  KitEndRandScript();
  // Each state keeps the frames until it ends; then the next one takes over.
  std::vector<std::string> runs;
  for (const std::string& step : gHeroTrace) {
    if (step.rfind("Handle", 0) != 0) continue;
    if (runs.empty() || runs.back() != step) runs.push_back(step);
  }
  EXPECT_EQ(runs, (std::vector<std::string>{"HandleFlattenedFrame", "HandleFrozenFrame", "HandleAsleepFrame",
                                            "HandleGuardingFrame", "HandleParalysedFrame"}));
  EXPECT_EQ(CountTrace("HandleFlattenedFrame"), 9);
  EXPECT_EQ(CountTrace("HandleParalysedFrame"), 8);
}

// ---- The cures ---------------------------------------------------------------

// Confirm presses for the waits of a cure's scene.
void QueueConfirms() {
  std::vector<KitScriptedFrame> frames;
  for (int i = 0; i < 20; ++i) {
    frames.push_back({{kKeyZ}, 0});
    frames.push_back({{}, 0});
  }
  KitHeadlessSetScript(frames);
}

TEST_F(HeroTest, TheMufflerGroundsTheParalysisWithoutATurn) {
  gItemState.inventoryCount = 3;
  gItemState.inventory[1].kind = 600;
  gItemState.inventory[3].kind = 733;
  gHeroState.heroParalysedTurns = 7;
  QueueConfirms();
  StepPlayFrame();
  KitHeadlessSetScript({});
  EXPECT_EQ(CountTrace("CureParalysisWithMuffler"), 1);
  EXPECT_EQ(CountTrace("HandleParalysedFrame"), 0);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heroStayed, 0);
  EXPECT_EQ(gItemState.inventory[3].kind, 733) << "the muffler stays";
  EXPECT_EQ(gItemState.inventoryCount, 3);
  EXPECT_TRUE(Logged("この材質は人体よりも波紋の"));
  EXPECT_TRUE(Logged("伝導率がはるかに高く"));
  EXPECT_EQ(Line(3), "散らしてしまう！");
  EXPECT_EQ(Line(4), "つまり雷のアースと同じなのだ！");
  // A muffler past the bag's count is not carried: the paralysis takes the
  // frame and the turn.
  gItemState.inventoryCount = 2;
  ClearTrace();
  gHeroState.heroParalysedTurns = 7;
  StepPlayFrame();
  EXPECT_EQ(CountTrace("HandleParalysedFrame"), 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroParalysedTurns, 8);
}

TEST_F(HeroTest, TheFrostHealerThawsTheHeroAtItsOwnCost) {
  InitMonsterKinds();
  const std::string name = MonsterKindAt(36).name;
  struct Case {
    const char* what;
    int x, y;
    std::function<void(MonsterRecord&)> set;
    bool cures;
  } cases[] = {
      {"an awake companion beside him", 11, 11, [](MonsterRecord&) {}, true},
      {"on the cell above", 10, 9, [](MonsterRecord&) {}, true},
      {"two cells away", 12, 10, [](MonsterRecord&) {}, false},
      {"a hostile healer", 11, 10, [](MonsterRecord& m) { m.flags = 0; }, false},
      {"a neutral healer", 11, 10, [](MonsterRecord& m) { m.flags = 0x08; }, false},
      {"asleep", 11, 10, [](MonsterRecord& m) { m.sleep = 99; }, false},
      {"blind", 11, 10, [](MonsterRecord& m) { m.blindTurns = 3; }, false},
      {"stunned", 11, 10, [](MonsterRecord& m) { m.stunTurns = 2; }, false},
      {"confused", 11, 10, [](MonsterRecord& m) { m.confusedTurns = 2; }, false},
      {"berserk", 11, 10, [](MonsterRecord& m) { m.berserkTurns = 2; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHubState.eventFlags[31] = 0;
    const int slot = AddMonster(36, c.x, c.y);
    gFloorState.monsters[slot].flags = 0x10;
    gFloorState.monsters[slot].hp = 40;
    c.set(gFloorState.monsters[slot]);
    gHeroState.heroFrozenTurns = 3;
    gRunState.turnTaken = 0;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    QueueConfirms();
    StepPlayFrame();
    KitHeadlessSetScript({});
    if (c.cures) {
      EXPECT_EQ(gHeroState.heroFrozenTurns, 0);
      EXPECT_EQ(gRunState.turnTaken, 0);
      EXPECT_EQ(gFloorState.monsters[slot].hp, 1);
      EXPECT_EQ(gHubState.eventFlags[31], 1);
      EXPECT_EQ(Line(3), "しかし" + name + "は");
      EXPECT_EQ(Line(4), "ひどく憔悴してしまったようだ…");
      EXPECT_EQ(Line(0), name + "の治療によって");
      EXPECT_EQ(Line(1), kCanMove);
    } else {
      EXPECT_EQ(gHeroState.heroFrozenTurns, 4);
      EXPECT_EQ(gRunState.turnTaken, 1);
      EXPECT_EQ(gFloorState.monsters[slot].hp, 40);
      EXPECT_EQ(gHubState.eventFlags[31], 0);
      EXPECT_EQ(Line(0), "…凍っていて動けない。");
    }
  }
  gHeroState.heroFrozenTurns = 0;
}

// ---- Fixed in place and held --------------------------------------------------

TEST_F(HeroTest, AFixedHeroStrainsTowardsOpenCellsAndTurnsAtWalls) {
  gHeroState.heroFixedInPlace = 1;
  gHeroState.heldAtX = 10;
  gHeroState.heldAtY = 10;
  SetTile(10, 9, kTileWall);
  AddMonster(5, 9, 10);
  struct Case {
    int button;
    int facing;
    bool lost;
    const char* line;
  } cases[] = {
      {kButtonUp, 8, false, ""},                    // a wall: only a turn
      {kButtonLeft, 4, false, ""},                  // a monster: only a turn
      {kButtonRight, 6, true, "固定されて動けない！"},  // open: the turn is lost
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    ClearInput();
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    gRunState.turnTaken = 0;
    FramesSince();
    SetButton(c.button, 1);
    StepPlayFrame();
    EXPECT_EQ(gHeroState.heroX, 10);
    EXPECT_EQ(gHeroState.heroY, 10);
    EXPECT_EQ(gHeroState.heroFacing, c.facing);
    EXPECT_EQ(gRunState.turnTaken, c.lost ? 1 : 0);
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(FramesSince(), c.lost ? 9 : 0);
    EXPECT_EQ(gEffectState.overlaySelector + gHeroState.heldFxFrame, 0);
  }
}

TEST_F(HeroTest, AHoldEndsWhenItsHolderMovesOrDies) {
  const int holder = AddMonster(20, 11, 10);
  auto hold = [holder] {
    gHeroState.heldBy = holder;
    gHeroState.holderX = 11;
    gHeroState.holderY = 10;
    gHeroState.heldAtX = 10;
    gHeroState.heldAtY = 10;
  };
  hold();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(Line(0), "つかまれていて動けない！");
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.heroY, 10);
  // The holder stepped away: this step is refused without a turn and frees him.
  gRunState.turnTaken = 0;
  gFloorState.monsters[holder].x = 12;
  ClearInput();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  ClearInput();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroState.heroY, 11);
  // A dead holder lets go as well.
  PutHero(10, 10);
  gRunState.turnTaken = 0;
  gFloorState.monsters[holder].x = 11;
  hold();
  gFloorState.monsters[holder].kind = 0;
  ClearInput();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(HeroTest, WaterCountsAsOpenAndAHolderPastTheTableLetsGo) {
  const int holder = AddMonster(20, 11, 10);
  gHeroState.heldBy = holder;
  gHeroState.holderX = 11;
  gHeroState.holderY = 10;
  gHeroState.heldAtX = 10;
  gHeroState.heldAtY = 10;
  SetTile(10, 11, kTileWater);
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(Line(0), "つかまれていて動けない！");
  EXPECT_EQ(gRunState.turnTaken, 1);
  // A holder slot past the monster table frees the hero, without a turn.
  for (int slot : {kMaxMonsters, kMaxMonsters + 50}) {
    SCOPED_TRACE(slot);
    gRunState.turnTaken = 0;
    gHeroState.heldBy = slot;
    gHeroState.heldAtX = 10;
    gHeroState.heldAtY = 10;
    ClearInput();
    SetButton(kButtonDown, 1);
    StepPlayFrame();
    EXPECT_EQ(gHeroState.heldBy, 0);
    EXPECT_EQ(gRunState.turnTaken, 0);
  }
}

// ---- The split body -----------------------------------------------------------

TEST_F(HeroTest, TheSplitBodyDrainsAndRejoinsOnAKey) {
  // From 51 on each frame costs 1 HP; the warning comes once, at 51.
  gHeroState.fadingCounter = 51;
  gHeroState.heroHp = 3;
  KitHeadlessSetScript({{{kKeyZ}, 0}, {{}, 0}});  // the warning's confirm
  StepPlayFrame();
  EXPECT_TRUE(Logged("意識が…　ヤバクなって来た…"));
  EXPECT_EQ(gHeroState.heroHp, 2);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(gHeroState.fadingCounter, 51);
  // At 0 HP the hero dies of the split, cause 283.
  gRunState.turnTaken = 0;
  gHeroState.fadingCounter = 60;
  gHeroState.heroHp = 1;
  StepPlayFrame();
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 283);
  // The cancel key is no rejoining key: the turn is lost; X pulls the body
  // together and the frame goes on to the commands (X alone: a dash in place,
  // no turn).
  gHeroState.heroHp = 50;
  gHeroState.heroDead = 0;
  gRunState.turnTaken = 0;
  gHeroState.fadingCounter = 40;
  ClearInput();
  SetKey(kKeyX, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroState.fadingCounter, 0);
  EXPECT_EQ(gRenderState.bodySplitPose, 0);
  EXPECT_TRUE(Logged("元通りくっついた"));
  EXPECT_EQ(gRunState.turnTaken, 0);
  EXPECT_EQ(gHeroState.heroHp, 50);
}

TEST_F(HeroTest, ThePhoneCallSetsWhenThePersonaSwitchesBack) {
  std::vector<KitScriptedFrame> confirms;
  for (int i = 0; i < 5; ++i) {
    confirms.push_back({{kKeyZ}, 0});
    confirms.push_back({{}, 0});
  }
  KitHeadlessSetScript(confirms);
  gHeroState.altPersonaCounter = 45;
  KitScriptRand({{2, 3}});
  RunPersonaPhoneCallEvent();
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gHubState.phoneCallChoice, 2);
  EXPECT_EQ(gHeroState.altPersonaCounter, 92);
  EXPECT_EQ(Line(4), "　　　　３０ターン後ですねッ！」");
  EXPECT_NE(Line(3).find("「わかりました！"), std::string::npos);
  // The switch back: the persona's counter cleared, the hero facing down.
  gHeroState.heroFacing = 6;
  SwitchHeroPersona();
  EXPECT_EQ(gHeroState.altPersonaCounter, 0);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gRenderState.personaSwitchPose, 0);
  EXPECT_NE(Line(0).find("と交代した。"), std::string::npos);
  gHeroState.altPersonaCounter = 0;
}

// ---- Expiry lines -------------------------------------------------------------

TEST_F(HeroTest, ExpiryLinesOfTheTimedStates) {
  struct Case {
    void (*show)();
    const char* line;
  } cases[] = {
      {ShowCanMoveAgainMessage, "動けるようになった。"},
      {ShowInvisibilityEndedMessage, "透明状態ではなくなった"},
      {ShowSlimeFloorEndedMessage, "周囲がドロドロではなくなった"},
      {ShowSlowEndedMessage, "鈍足状態が治った"},
      {ShowBlindnessEndedMessage, "盲目状態が治った"},
      {ShowConfusionEndedMessage, "混乱状態が治った"},
      {ShowCalmedDownMessage, "冷静になった。"},
      {ShowTowerVanishedMessage, "鉄塔が消滅した。"},
      {ShowTransformEndedMessage, "変身が解除された"},
      {ShowBodyRejoinedMessage, "元通りくっついた"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    gFrameState.messageVisible = 0;
    FramesSince();
    c.show();
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(Line(1), "");
    EXPECT_EQ(gFrameState.messageVisible, 1);
    EXPECT_EQ(gFrameState.messageColorKind, 1);
    EXPECT_EQ(gFrameState.messageLog[1], std::string(c.line));
    const int poses = c.show == ShowTransformEndedMessage ? 9 * 2 + 5 : c.show == ShowBodyRejoinedMessage ? 9 : 0;
    EXPECT_EQ(FramesSince(), poses + 9);
    EXPECT_EQ(gRenderState.transformPose + gRenderState.bodySplitPose, 0);
  }
  // Blindness ends silently while the hero senses his foes.
  gHeroState.heroBlindSensing = 1;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  ShowBlindnessEndedMessage();
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(FramesSince(), 0);
  gHeroState.heroBlindSensing = 0;
}

}  // namespace
