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
#include "effects/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/held_states.h"
#include "hero/hero_fixture.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "hero/world_turn.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/hero_sprite.h"
#include "run/run_state.h"

namespace {

constexpr char kCanMove[] = "ｶﾞﾙﾈｵは動けるようになった";

std::string Line(int i) { return gMessageLines[i]; }

bool Logged(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gMessageLog[i]) return true;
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
  const int startX = gHeroX;
  for (int i = 0; i < limit; ++i) {
    gHeroFullness = 100;
    gSpawnCounter = 0;
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    FramesSince();
    SetButton(kButtonRight, 1);
    StepPlayFrame();
    if (gHeroX != startX) break;
    out.push_back({gTurnTaken == 1, FramesSince(), Line(0)});
    if (gTurnTaken == 1) RunWorldTurn();
    gTurnTaken = 0;
  }
  SetButton(kButtonRight, 0);
  return out;
}

uint8_t* Counter(const std::string& state) {
  if (state == "paralysed") return &gHeroParalysedTurns;
  if (state == "frozen") return &gHeroFrozenTurns;
  if (state == "flattened") return &gHeroFlattenedTurns;
  if (state == "asleep") return &gHeroAsleepTurns;
  return &gHeroGuardTurns;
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
    const int runTurns = gRunTurns;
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
    EXPECT_EQ(gRunTurns - runTurns, c.lostTurns) << "one world turn for each lost turn";
    EXPECT_EQ(gHeroX, 11) << "the next frame reads the step";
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
      EXPECT_EQ(gHeroX, 11);
      *Counter(s.name) = 0;
    }
  }
  PutHero(10, 10);
  for (const State& s : states) *Counter(s.name) = 1;
  EXPECT_EQ(static_cast<int>(PlayUntilHeMoves(300).size()), 9 + 9 + 4 + 19 + 8);
  EXPECT_EQ(gHeroX, 11);
  KitEndRandScript();
}

TEST_F(HeroTest, HeldStatesTakeTheirFramesInTheirOrder) {
  gHeroFrozenTurns = 1;
  gHeroAsleepTurns = 1;
  gHeroParalysedTurns = 1;
  gHeroFlattenedTurns = 1;
  gHeroGuardTurns = 1;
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
  gInventoryCount = 3;
  gInventory[1].kind = 600;
  gInventory[3].kind = 733;
  gHeroParalysedTurns = 7;
  QueueConfirms();
  StepPlayFrame();
  KitHeadlessSetScript({});
  EXPECT_EQ(CountTrace("CureParalysisWithMuffler"), 1);
  EXPECT_EQ(CountTrace("HandleParalysedFrame"), 0);
  EXPECT_EQ(gHeroParalysedTurns, 0);
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gHeroStayed, 0);
  EXPECT_EQ(gInventory[3].kind, 733) << "the muffler stays";
  EXPECT_EQ(gInventoryCount, 3);
  EXPECT_TRUE(Logged("この材質は人体よりも波紋の"));
  EXPECT_TRUE(Logged("伝導率がはるかに高く"));
  EXPECT_EQ(Line(3), "散らしてしまう！");
  EXPECT_EQ(Line(4), "つまり雷のアースと同じなのだ！");
  // A muffler past the bag's count is not carried: the paralysis takes the
  // frame and the turn.
  gInventoryCount = 2;
  ClearTrace();
  gHeroParalysedTurns = 7;
  StepPlayFrame();
  EXPECT_EQ(CountTrace("HandleParalysedFrame"), 1);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroParalysedTurns, 8);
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
    std::memset(gMonsters, 0, sizeof gMonsters);
    std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
    gMonsterCount = 0;
    gEventFlags[31] = 0;
    const int slot = AddMonster(36, c.x, c.y);
    gMonsters[slot].flags = 0x10;
    gMonsters[slot].hp = 40;
    c.set(gMonsters[slot]);
    gHeroFrozenTurns = 3;
    gTurnTaken = 0;
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    QueueConfirms();
    StepPlayFrame();
    KitHeadlessSetScript({});
    if (c.cures) {
      EXPECT_EQ(gHeroFrozenTurns, 0);
      EXPECT_EQ(gTurnTaken, 0);
      EXPECT_EQ(gMonsters[slot].hp, 1);
      EXPECT_EQ(gEventFlags[31], 1);
      EXPECT_EQ(Line(3), "しかし" + name + "は");
      EXPECT_EQ(Line(4), "ひどく憔悴してしまったようだ…");
      EXPECT_EQ(Line(0), name + "の治療によって");
      EXPECT_EQ(Line(1), kCanMove);
    } else {
      EXPECT_EQ(gHeroFrozenTurns, 4);
      EXPECT_EQ(gTurnTaken, 1);
      EXPECT_EQ(gMonsters[slot].hp, 40);
      EXPECT_EQ(gEventFlags[31], 0);
      EXPECT_EQ(Line(0), "…凍っていて動けない。");
    }
  }
  gHeroFrozenTurns = 0;
}

// ---- Fixed in place and held --------------------------------------------------

TEST_F(HeroTest, AFixedHeroStrainsTowardsOpenCellsAndTurnsAtWalls) {
  gHeroFixedInPlace = 1;
  gHeldAtX = 10;
  gHeldAtY = 10;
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
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    gTurnTaken = 0;
    FramesSince();
    SetButton(c.button, 1);
    StepPlayFrame();
    EXPECT_EQ(gHeroX, 10);
    EXPECT_EQ(gHeroY, 10);
    EXPECT_EQ(gHeroFacing, c.facing);
    EXPECT_EQ(gTurnTaken, c.lost ? 1 : 0);
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(FramesSince(), c.lost ? 9 : 0);
    EXPECT_EQ(gOverlaySelector + gHeldFxFrame, 0);
  }
}

TEST_F(HeroTest, AHoldEndsWhenItsHolderMovesOrDies) {
  const int holder = AddMonster(20, 11, 10);
  auto hold = [holder] {
    gHeldBy = holder;
    gHolderX = 11;
    gHolderY = 10;
    gHeldAtX = 10;
    gHeldAtY = 10;
  };
  hold();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(Line(0), "つかまれていて動けない！");
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gHeroY, 10);
  // The holder stepped away: this step is refused without a turn and frees him.
  gTurnTaken = 0;
  gMonsters[holder].x = 12;
  ClearInput();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gHeldBy, 0);
  ClearInput();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeroY, 11);
  // A dead holder lets go as well.
  PutHero(10, 10);
  gTurnTaken = 0;
  gMonsters[holder].x = 11;
  hold();
  gMonsters[holder].kind = 0;
  ClearInput();
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(HeroTest, WaterCountsAsOpenAndAHolderPastTheTableLetsGo) {
  const int holder = AddMonster(20, 11, 10);
  gHeldBy = holder;
  gHolderX = 11;
  gHolderY = 10;
  gHeldAtX = 10;
  gHeldAtY = 10;
  SetTile(10, 11, kTileWater);
  SetButton(kButtonDown, 1);
  StepPlayFrame();
  EXPECT_EQ(Line(0), "つかまれていて動けない！");
  EXPECT_EQ(gTurnTaken, 1);
  // A holder slot past the monster table frees the hero, without a turn.
  for (int slot : {kMaxMonsters, kMaxMonsters + 50}) {
    SCOPED_TRACE(slot);
    gTurnTaken = 0;
    gHeldBy = slot;
    gHeldAtX = 10;
    gHeldAtY = 10;
    ClearInput();
    SetButton(kButtonDown, 1);
    StepPlayFrame();
    EXPECT_EQ(gHeldBy, 0);
    EXPECT_EQ(gTurnTaken, 0);
  }
}

// ---- The split body -----------------------------------------------------------

TEST_F(HeroTest, TheSplitBodyDrainsAndRejoinsOnAKey) {
  // From 51 on each frame costs 1 HP; the warning comes once, at 51.
  gFadingCounter = 51;
  gHeroHp = 3;
  KitHeadlessSetScript({{{kKeyZ}, 0}, {{}, 0}});  // the warning's confirm
  StepPlayFrame();
  EXPECT_TRUE(Logged("意識が…　ヤバクなって来た…"));
  EXPECT_EQ(gHeroHp, 2);
  EXPECT_EQ(gTurnTaken, 1);
  EXPECT_EQ(gFadingCounter, 51);
  // At 0 HP the hero dies of the split, cause 283.
  gTurnTaken = 0;
  gFadingCounter = 60;
  gHeroHp = 1;
  StepPlayFrame();
  EXPECT_EQ(gHeroHp, 0);
  EXPECT_EQ(gDeathCause, 283);
  // The cancel key is no rejoining key: the turn is lost; X pulls the body
  // together and the frame goes on to the commands (X alone: a dash in place,
  // no turn).
  gHeroHp = 50;
  gHeroDead = 0;
  gTurnTaken = 0;
  gFadingCounter = 40;
  ClearInput();
  SetKey(kKeyX, 1);
  StepPlayFrame();
  EXPECT_EQ(gFadingCounter, 0);
  EXPECT_EQ(gBodySplitPose, 0);
  EXPECT_TRUE(Logged("元通りくっついた"));
  EXPECT_EQ(gTurnTaken, 0);
  EXPECT_EQ(gHeroHp, 50);
}

TEST_F(HeroTest, ThePhoneCallSetsWhenThePersonaSwitchesBack) {
  std::vector<KitScriptedFrame> confirms;
  for (int i = 0; i < 5; ++i) {
    confirms.push_back({{kKeyZ}, 0});
    confirms.push_back({{}, 0});
  }
  KitHeadlessSetScript(confirms);
  gAltPersonaCounter = 45;
  KitScriptRand({{2, 3}});
  RunPersonaPhoneCallEvent();
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gPhoneCallChoice, 2);
  EXPECT_EQ(gAltPersonaCounter, 92);
  EXPECT_EQ(Line(4), "　　　　３０ターン後ですねッ！」");
  EXPECT_NE(Line(3).find("「わかりました！"), std::string::npos);
  // The switch back: the persona's counter cleared, the hero facing down.
  gHeroFacing = 6;
  SwitchHeroPersona();
  EXPECT_EQ(gAltPersonaCounter, 0);
  EXPECT_EQ(gHeroFacing, 2);
  EXPECT_EQ(gPersonaSwitchPose, 0);
  EXPECT_NE(Line(0).find("と交代した。"), std::string::npos);
  gAltPersonaCounter = 0;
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
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    gMessageVisible = 0;
    FramesSince();
    c.show();
    EXPECT_EQ(Line(0), c.line);
    EXPECT_EQ(Line(1), "");
    EXPECT_EQ(gMessageVisible, 1);
    EXPECT_EQ(gMessageColorKind, 1);
    EXPECT_EQ(gMessageLog[1], std::string(c.line));
    const int poses = c.show == ShowTransformEndedMessage ? 9 * 2 + 5 : c.show == ShowBodyRejoinedMessage ? 9 : 0;
    EXPECT_EQ(FramesSince(), poses + 9);
    EXPECT_EQ(gTransformPose + gBodySplitPose, 0);
  }
  // Blindness ends silently while the hero senses his foes.
  gHeroBlindSensing = 1;
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  ShowBlindnessEndedMessage();
  EXPECT_EQ(Line(0), "");
  EXPECT_EQ(FramesSince(), 0);
  gHeroBlindSensing = 0;
}

}  // namespace
