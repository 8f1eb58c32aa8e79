// The companions: the HP percentage and its bands, the order menu, the joins
// and refusals, the cannot-talk message and the rolled answers.
#include "hub/companions.h"

#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "hub/companion_lines.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "hero/hero_state.h"
#include "floors/floor_grid.h"
#include "monsters/monster_levels.h"
#include "audio/audio_state.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/traps.h"
#include "hub/hub_turn_events.h"
#include "effects/effect_rows_middle.h"
#include "items/items_state.h"
#include "kit/platform.h"
#include "render/hero_sprite.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

namespace cl = companionlines;

// Fixture for the talk and order scenes of the companions. A test stands one monster in slot 1
// with Face, scripts the random draws and the key presses, runs the routine under test, then reads
// the monster's flags, the turn flags and the message lines or log. Everything lives in global
// state, so a value that SetUp does not reset has to be set by the test that depends on it.
class Companions : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Fills the kind table afresh, because Face takes its HP from it and one test overwrites the
    // maximum of kind 36.
    InitMonsterKinds();
    gSoundState.currentTrack = 0;  // every theme switch draws once
    gHubState.companionJoined = 0;
    gHeroState.heroStayed = 0;
  }
  // A monster of `kind` in slot 1, the one the hero talks to.
  static MonsterRecord& Face(int kind, uint32_t flags = 0) {
    // The record is reused, not added: a second call wipes slot 1 and fills it again, so a
    // reference kept from an earlier call then shows the new monster. The monster is not entered
    // in monsterGrid; the talk routines find it through targetMonster.
    gFloorState.monsterCount = 1;
    MonsterRecord& m = gFloorState.monsters[1];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.flags = flags;
    m.level = 1;
    // Full HP at level 1, so a test that does not touch hp talks to a monster in band 5.
    m.hp = gCatalogueState.monsterKinds[kind].maxHp;
    m.x = 21;
    m.y = 20;
    gHeroState.targetMonster = 1;
    return m;
  }
  // Reads the message window as it stands now. Where a scene has closed its window, the tests read
  // messageLog instead.
  static std::string Line(int n) { return gFrameState.messageLines[n]; }
  static std::string Name(int kind) { return gCatalogueState.monsterKinds[kind].name; }
};

// The percentage is hp x 100 over the level's maximum, and the cases sit on both sides of each
// band's lower edge: 10, 30, 60, 80 and 100. With a maximum of 50, 4 HP is 8 percent (band 0) and
// 5 HP is 10 percent (band 1). Above 100 percent the band stays 5, as with 60 HP giving 120. Level
// 1 uses the plain maximum; the level formula applies from level 2.
TEST_F(Companions, HpPercentBandsAndLevelScaling) {
  MonsterRecord& m = Face(36);
  gCatalogueState.monsterKinds[36].maxHp = 50;
  struct Case {
    int level, hp, percent, band;
  } cases[] = {
      {1, 4, 8, 0},   {1, 5, 10, 1},  {1, 14, 28, 1}, {1, 15, 30, 2}, {1, 29, 58, 2},
      {1, 30, 60, 3}, {1, 39, 78, 3}, {1, 40, 80, 4}, {1, 49, 98, 4}, {1, 50, 100, 5},
      {1, 60, 120, 5},
      // Level 2 and on: (level + 10) x 50 / 10, so 60 at level 2 and 100 at 10.
      {2, 30, 50, 2}, {10, 99, 99, 4}, {10, 100, 100, 5},
  };
  for (const Case& c : cases) {
    m.level = c.level;
    m.hp = c.hp;
    EXPECT_EQ(GetUnitHpPercent(1), c.percent) << c.level << " " << c.hp;
    EXPECT_EQ(HpPercentBand(c.percent), c.band) << c.percent;
  }
  // The scaled maximum stops at 999.
  gCatalogueState.monsterKinds[36].maxHp = 900;
  // Level 5 would give (5 + 10) x 900 / 10 = 1350; with the cap the maximum is 999, so 999 HP is
  // 100 percent. Without the cap it would come out as 73.
  m.level = 5;
  m.hp = 999;
  EXPECT_EQ(GetUnitHpPercent(1), 100);
  // A kind without HP never divides by zero.
  gCatalogueState.monsterKinds[36].maxHp = 0;
  // With a maximum of 0 the divisor becomes 1, so 3 HP reads as 300 percent.
  m.level = 1;
  m.hp = 3;
  EXPECT_EQ(GetUnitHpPercent(1), 300);
  // Puts back the maximum of kind 36 that this test overwrote, for code that runs after it without
  // this fixture's SetUp.
  InitMonsterKinds();
}

TEST_F(Companions, TheOrderMenuSetsOneOrderBitAndOnlyOrdersOpenTheList) {
  // The two flag bits given here belong to no order; they must come through every order change
  // untouched.
  MonsterRecord& m = Face(12, 0x1000000 | 0x20);
  // Talk (row 1) and skill (row 3) do nothing; order, the third entry; then
  // order again, the second entry; then cancel out.
  const Script keys = {Press(kKeyZ), Idle(), Press(kKeyUp), Idle(), Press(kKeyZ), Idle(),   // row 3
                       Press(kKeyUp), Idle(), Press(kKeyZ), Idle(),                           // row 2: orders
                       Press(kKeyDown), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ), Idle(),
                       Press(kKeyZ), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ), Idle(),  // order 1
                       Press(kKeyX)};
  RunScripted(keys, [] { RunCompanionMenu(); });
  // The first visit to the orders picked the third entry and the second visit the second one. Only
  // bit 1 is left, so a new order replaces the old one instead of adding to it.
  EXPECT_EQ(m.flags, 0x1000000u | 0x20u | kCompanionOrderBits[1]);
  EXPECT_EQ(gMenuState.infoPanelMode, 0);
  EXPECT_EQ(gMenuState.menuRow, 2);  // the main list kept its row
  // Giving orders is free: the turn is not used even after two of them.
  EXPECT_EQ(gRunState.turnTaken, 0);

  // Cancel in the orders goes back to the main list; up wraps to the last order.
  m.flags = 0x1000000 | kCompanionOrderBits[0];
  // The cursor starts on row 1 again. Down reaches the orders, Z opens them, X returns to the main
  // list with its row kept, Z opens them once more, up wraps from the first order to index 3, Z
  // sets it and X leaves. The order given beforehand, bit 0, must be gone.
  RunScripted({Press(kKeyDown), Idle(), Press(kKeyZ), Idle(), Press(kKeyX), Idle(), Press(kKeyZ), Idle(),
               Press(kKeyUp), Idle(), Press(kKeyZ), Idle(), Press(kKeyX)},
              [] { RunCompanionMenu(); });
  EXPECT_EQ(m.flags, 0x1000000u | kCompanionOrderBits[3]);
}

TEST_F(Companions, JoinsSetTheAllyBitsAndRefusalsLeaveTheStrangerButUseTheTurn) {
  // A join clears 0x8 and sets 0x10 in all three cases, but 0x4000 differs: JoinCompanionA drops
  // it (0x4009 to 0x11) while JoinCompanionB keeps it (0x4029 to 0x4031). The four refusals have
  // equal before and after. The turn field doubles as the mark of a refusal, since only those use
  // the turn.
  struct Case {
    void (*answer)();
    int kind;
    uint32_t before, after;
    bool turn;
    std::string line;
  } cases[] = {
      {JoinCompanionA, 36, 0x4009, 0x11, false, Name(36) + cl::kJoinedTail},
      {JoinCompanionB, 108, 0x4029, 0x4031, false, Name(108) + cl::kJoinedTail},
      {JoinCompanionC, 105, 0x0009, 0x0011, false, Name(105) + cl::kJoinedTailPolite},
      {LeaveCompanionA, 36, 0x4009, 0x4009, true, Name(36) + cl::kLeaveA},
      {SayCompanionBLine, 108, 0x29, 0x29, true, cl::kSnortB},
      {SayCompanionCLine, 105, 0x09, 0x09, true, cl::kExclaimC},
      {SayShockLine, 106, 0x09, 0x09, true, cl::kShock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MonsterRecord& m = Face(c.kind, c.before);
    // Set so that the two outcomes can be told apart: a join frees the monster, a refusal leaves
    // it rooted.
    m.rooted = 1;
    gHubState.companionJoined = 0;
    gRunState.turnTaken = 0;
    gHeroState.heroStayed = 0;
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    // A join switches to its theme, which draws once.
    KitScriptRand(c.turn ? std::vector<KitDraw>{} : std::vector<KitDraw>{{0, 1}});
    RunScripted({Idle(), Press(kKeyZ)}, [&c] { c.answer(); });
    KitEndRandScript();
    EXPECT_EQ(m.flags, c.after);
    EXPECT_EQ(m.rooted, c.turn ? 1 : 0);
    EXPECT_EQ(m.x, 21);
    EXPECT_EQ(gHubState.companionJoined, c.turn ? 0 : 1);
    EXPECT_EQ(gRunState.turnTaken, c.turn ? 1 : 0);
    EXPECT_EQ(gHeroState.heroStayed, c.turn ? 1 : 0);
    // The join's first report, or the refusal's only one.
    EXPECT_EQ(std::string(gFrameState.messageLog[c.turn ? 1 : 3]), c.line);
  }
}

TEST_F(Companions, TheCannotTalkMessageNamesTheMonster) {
  // Already an ally (0x10). The call runs without scripted keys, so its two lines are read from
  // the window while they still stand there.
  Face(108, 0x10);
  ShowCannotTalkMessage();
  EXPECT_EQ(Line(0), Name(108) + "は");
  EXPECT_EQ(Line(1), cl::kCannotTalk);
  EXPECT_EQ(Sounds(), (std::vector<int>{173}));
}

TEST_F(Companions, RolledAnswersTakeTheirLinesByTheDraw) {
  Face(6, 0x10);
  // The bound is inclusive: draw 6 of bound 6 takes row 6, the seventh line pair. A row with a
  // single line expects an empty second line.
  struct Case {
    void (*say)();
    int bound, draw;
    const char* line0;
    const char* line1;
  } cases[] = {
      {SayMonsterCrySet1, 6, 6, cl::kCrySet1[6][0], cl::kCrySet1[6][1]},
      {SayMonsterCrySet1, 6, 0, cl::kCrySet1[0][0], ""},
      {SayMonsterCrySet2, 1, 1, cl::kCrySet2[1], ""},
      {SayMonsterCrySet3, 1, 0, cl::kCrySet3[0], ""},
      {TalkToMimicDoll, 4, 3, cl::kMimicDoll[3][0], cl::kMimicDoll[3][1]},
  };
  for (const Case& c : cases) {
    // A scripted draw is written as the value to return, then the bound the code must ask for.
    KitScriptRand({{c.draw, c.bound}});
    c.say();
    KitEndRandScript();
    EXPECT_EQ(Line(0), c.line0);
    // The first case fills the second line and the next expects it empty, so a short answer has to
    // clear what the longer one left.
    EXPECT_EQ(Line(1), c.line1);
  }
}

TEST_F(Companions, TheWandererSpeaksByItsHpBand) {
  MonsterRecord& m = Face(180);
  // Full HP is band 5 and selects row 5 of the monologues; the 0 HP set further down is band 0 and
  // row 0.
  m.hp = gCatalogueState.monsterKinds[180].maxHp;
  // An empty script: the monologue is picked by HP alone, with no roll.
  KitScriptRand({});
  RunScripted({Idle(), Press(kKeyZ)}, [] { SayWandererMonologue(); });
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), cl::kWanderer[5][0]);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  m.hp = 0;
  RunScripted({Idle(), Press(kKeyZ)}, [] { SayWandererMonologue(); });
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), cl::kWanderer[0][0]);
}

TEST_F(Companions, ARefusedJoinIsOfferedAgainAndAYesJoins) {
  MonsterRecord& m = Face(36, 0x4009);
  // Two pages, each waited for, then "no".
  const Script no = {Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ)};
  // Z passes each of the two pages, down moves the question from yes to no, and Z confirms the
  // refusal.
  RunScripted(no, [] { OfferCompanionJoinA(); });
  // The refusal leaves the stranger's flags as they were, which is what lets the second talk make
  // the same offer again.
  EXPECT_EQ(m.flags, 0x4009u);
  EXPECT_EQ(gRunState.turnTaken, 1);
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), Name(36) + cl::kLeaveA);
  gRunState.turnTaken = 0;
  // The one draw belongs to the theme switch of the join.
  KitScriptRand({{0, 1}});
  // The third Z accepts, as the question opens on yes; the fourth closes the join's report.
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ)},
              [] { OfferCompanionJoinA(); });
  KitEndRandScript();
  EXPECT_EQ(m.flags, 0x11u);
  EXPECT_EQ(gHubState.companionJoined, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

// Every join offer: each page comes with the character's sound and is waited
// on, then the question; a "no" gives the character's refusal and uses the
// turn.
TEST_F(Companions, JoinOffersWaitOnEachPageBeforeTheQuestion) {
  const std::string dogName = "【" + Name(108) + "】";
  // This page is put together from the hero's name and a tail, so it is compared with the joined
  // text and not with a table entry.
  const std::string heroLine = std::string(cl::kHeroName) + cl::kOfferCTail;
  struct Case {
    int kind;
    void (*offer)();
    std::vector<std::string> pages;
    const char* refusal;
  } cases[] = {
      {108, OfferCompanionJoinB, {dogName, cl::kTalks[1].offer[1], cl::kTalks[1].offer[2]}, cl::kSnortB},
      {105, OfferCompanionJoinC, {cl::kTalks[2].offer[0], cl::kTalks[2].offer[1], cl::kTalks[2].offer[2], heroLine},
       cl::kExclaimC},
      {106, TalkToSidekick, {cl::kTalks[3].offer[0], cl::kTalks[3].offer[1]}, cl::kShock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    MonsterRecord& m = Face(c.kind, 0x4009);
    // With the punch mark set, TalkToSidekick would go straight to the join and never reach the
    // offer.
    gHubState.sidekickPunched = 0;
    gRunState.turnTaken = 0;
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    // The recorded sounds pile up over the cases, and the exact list is compared below.
    Sounds().clear();
    // A wait is counted at its first pump; a page's frames come between two.
    int waits = 0;
    // Together with the two hooks this counts waits, not pumps. The first pump under the wait mark
    // counts and lowers pageShown; later pumps of the same wait find it low, so a wait of ten
    // pumps counts once. A frame presented without the mark raises it again for the next page. It
    // starts true so that the first wait counts.
    bool pageShown = true;
    const int pageHook = KitAddPresentHook([&] { pageShown = pageShown || gFrameState.waitKeyMark == 0; });
    const int waitHook = KitAddPumpHook([&] {
      if (gFrameState.waitKeyMark == 1 && pageShown) ++waits;
      if (gFrameState.waitKeyMark == 1) pageShown = false;
    });
    RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ)},
                c.offer);
    // Both hooks hold references to this round's locals, so they must be gone before the round
    // ends.
    KitRemovePumpHook(waitHook);
    KitRemovePresentHook(pageHook);
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(Sounds(), (std::vector<int>{173, 173, 100, 173}));
    for (const std::string& line : c.pages) {
      bool logged = false;
      // The log is counted from 1 to kMessageLogEntries inclusive. Entry 1 is skipped because it
      // holds the refusal, checked on its own below.
      for (int i = 2; i <= kMessageLogEntries; ++i) logged = logged || line == gFrameState.messageLog[i];
      EXPECT_TRUE(logged) << line;
    }
    EXPECT_EQ(std::string(gFrameState.messageLog[1]), c.refusal);
    EXPECT_EQ(m.flags, 0x4009u);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

TEST_F(Companions, AllyTalksRollTheirLinesAndOfferOnlyWhenTheyMay) {
  // A yes to the question now records the routine's name instead of running it, so the cases can
  // check which action was chosen without playing its scene.
  gHubState.questionRoutineSeam = RecordRoutine;
  MonsterRecord& m = Face(108, 0x10);
  // Taken while the monster has full HP, and needed by the case table, which uses it to index the
  // expected HP line. Each case below also talks at level 1 with full HP.
  const int band = HpPercentBand(GetUnitHpPercent(1));
  // The first Z passes the page and the second accepts the question, where there is one.
  const Script yes = {Press(kKeyZ), Idle(), Press(kKeyZ)};
  struct Case {
    const char* what;
    void (*talk)();
    int kind;
    // Draw 0 of 0..2 picks the special offer. If that offer is barred, as with the decoy already
    // placed, a second roll of 0..1 picks an ordinary line, and 0 gives the HP line. The resting
    // fisher needs no second roll: a cooldown of 5 swaps the offer for the rest line.
    std::vector<KitDraw> draws;
    int32_t decoyPlaced, undead, cooldown;
    std::string line0;
    std::vector<std::string> routines;
  } cases[] = {
      {"decoy offered", OfferCompanionJoinB, 108, {{0, 2}}, 0, 0, 0, cl::kTalks[1].special[0], {"HideSandDecoy"}},
      {"decoy placed: rolled again", OfferCompanionJoinB, 108, {{0, 2}, {0, 1}}, 1, 0, 0, cl::kTalks[1].hp[band][0], {}},
      {"breath stop offered", OfferCompanionJoinC, 105, {{0, 2}}, 0, 0, 0, cl::kTalks[2].special[0], {"RunBreathStopStrike"}},
      {"undead hero: rolled again", OfferCompanionJoinC, 105, {{0, 2}, {1, 1}, {0, 1}}, 0, 1, 0, "", {}},
      {"fishing offered", TalkToCompanionB, 107, {{0, 2}}, 0, 0, 0, cl::kTalks[4].special[0], {"RunFishingAllyAction"}},
      {"fisher resting", TalkToCompanionB, 107, {{0, 2}}, 0, 0, 5, cl::kTalks[4].rest[0], {}},
      {"sidekick fishing", TalkToSidekick, 106, {{0, 2}}, 0, 0, 0, cl::kTalks[3].special[0], {"RunFishingAllyAction"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonsterRecord& t = Face(c.kind, 0x10);
    t.level = 1;
    gHubState.sandDecoyPlaced = c.decoyPlaced;
    gHeroState.heroUndead = c.undead;
    gHubState.fishingCooldown = c.cooldown;
    gHubState.sidekickPunched = 0;
    Routines().clear();
    KitScriptRand(c.draws);
    RunScripted(yes, [&c] { c.talk(); });
    KitEndRandScript();
    // An empty line0 means the text is not compared; the case then only proves that its draws fit
    // and no routine was started.
    if (!c.line0.empty()) {
      EXPECT_EQ(std::string(gFrameState.messageLog[1]), c.line0);
    }
    EXPECT_EQ(Routines(), c.routines);
  }
  gHeroState.heroUndead = 0;
  (void)m;
}

TEST_F(Companions, TheDecoyIsNotOfferedOnStairsATrapOrAnItem) {
  for (int blocker = 0; blocker < 3; ++blocker) {
    // Removes the blocker of the round before, so that each round tests a single one. It has to
    // come before Face, which sets up the monster again.
    ClearFloorState();
    MonsterRecord& m = Face(108, 0x10);
    gHubState.sandDecoyPlaced = 0;
    // The blocker goes on the dog's own cell, because that is where HideSandDecoy lays the trap.
    const int cell = GridIndex(m.x, m.y);
    if (blocker == 0) gFloorState.stairsGrid[cell] = 1;
    if (blocker == 1) gFloorState.trapGrid[cell] = 1;
    if (blocker == 2) {
      // The item needs both its record and its grid entry, which holds the record's index.
      gFloorState.floorItems[1].kind = 560;
      gFloorState.floorItemGrid[cell] = 1;
    }
    // The same pair of draws as for a decoy already placed: the offer is rolled, found barred, and
    // an ordinary line is rolled in its stead.
    KitScriptRand({{0, 2}, {0, 1}});
    RunScripted({Press(kKeyZ)}, [] { OfferCompanionJoinB(); });
    KitEndRandScript();
    EXPECT_EQ(gMenuState.choicePrompt, 0) << blocker;
  }
}

TEST_F(Companions, TheExperienceLineShowsWhatIsLeftOrTheLimit) {
  MonsterRecord& m = Face(36, 0x11);
  m.level = 1;
  m.exp = 0;
  // The expected number comes from the same function the talk uses, so this checks that the
  // remainder reaches the line, not how it is worked out.
  const int32_t left = GetMonsterExpToNextLevel(1);
  // 99999 is the cap that selects the limit line, so a remainder that high would make the first
  // half of the test meaningless.
  ASSERT_LT(left, 99999);
  KitScriptRand({{1, 1}, {0, 1}});  // the experience line, then the theme's draw
  RunScripted({Press(kKeyZ)}, [] { OfferCompanionJoinA(); });
  KitEndRandScript();
  char head[40];
  std::snprintf(head, sizeof head, cl::kExpHead, static_cast<int>(left));
  // Entry 1 of the log is the first line of the latest message and entry 2 its second line.
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), head);
  EXPECT_EQ(std::string(gFrameState.messageLog[2]), cl::kTalks[0].expTail);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  // At the top level the remainder is the cap: the limit line.
  while (GetMonsterExpToNextLevel(1) < 99999 && m.level < 200) ++m.level;
  // Makes sure the loop ended at the cap and not at its guard of 200 levels.
  ASSERT_GE(GetMonsterExpToNextLevel(1), 99999);
  gSoundState.currentTrack = 993;  // already playing: no draw
  KitScriptRand({{1, 1}});
  RunScripted({Press(kKeyZ)}, [] { OfferCompanionJoinA(); });
  KitEndRandScript();
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), cl::kTalks[0].limit);
}

TEST_F(Companions, ThePunchedSidekickJoinsAtTheNextTalk) {
  MonsterRecord& m = Face(106, 0x4009);
  // The mark left by RunCompanionStrikeA. It turns the next talk into a join, which uses it up.
  gHubState.sidekickPunched = 1;
  KitScriptRand({{0, 1}});
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ)},
              [] { TalkToSidekick(); });
  KitEndRandScript();
  // Unlike JoinCompanionA, this join keeps 0x4000: only 0x8 is exchanged for 0x10.
  EXPECT_EQ(m.flags, 0x4011u);
  EXPECT_EQ(gHubState.sidekickPunched, 0);
  EXPECT_EQ(gHubState.companionJoined, 1);
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), cl::kSidekickPages[3][0]);
  // Not punched, a stranger: the offer with the punch captions.
  m.flags = 0x4009;
  // The join above has cleared the punch mark, so this talk makes the offer. A yes there leads to
  // the punch, recorded by name here; the punch itself is played in a later test.
  gHubState.questionRoutineSeam = RecordRoutine;
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ)}, [] { TalkToSidekick(); });
  EXPECT_EQ(Routines(), (std::vector<std::string>{"RunCompanionStrikeA"}));
}

TEST_F(Companions, TheBreathStopStrikeMissesOrChargesTheHerosAttacks) {
  // Draw 0 is the miss: the hero loses half his HP rounded down and event flag 30 is set. From 41
  // he loses 20 and keeps 21; from 1 he loses 0, so the blow cannot kill him. Draw 1 leaves his HP
  // alone and charges his attacks.
  struct Case {
    int draw, hpBefore, hpAfter;
    uint8_t flag30, charged;
    const char* line;
  } cases[] = {{0, 1, 1, 1, 0, cl::kBreathMiss[0]}, {0, 41, 21, 1, 0, cl::kBreathMiss[0]},
               {1, 41, 41, 0, 1, cl::kBreathHit[0]}};
  for (const Case& c : cases) {
    // The trace number joins both inputs: 411 is 41 HP with draw 1.
    SCOPED_TRACE(c.hpBefore * 10 + c.draw);
    MonsterRecord& m = Face(105, 0x11);
    gHeroState.heroHp = c.hpBefore;
    gHubState.eventFlags[30] = 0;
    gHeroState.heroChargedAttack = 0;
    gRunState.turnTaken = 0;
    Sounds().clear();
    // Each presented frame: the selector, the strike's step and the hero's
    // hurt pose.
    std::vector<std::vector<int>> shown;
    // Samples the state once for every presented frame, so the scene's length is tested along with
    // its order.
    const int hook = KitAddPresentHook([&] {
      shown.push_back({gEffectState.overlaySelector, gEffectState.companionStrikeStep, gRenderState.hitFxOnHero});
    });
    KitScriptRand({{c.draw, 1}});
    RunBreathStopStrike();
    KitEndRandScript();
    KitRemovePresentHook(hook);
    std::vector<std::vector<int>> want(4, {1, 0, 0});  // the blow lands after the fourth
    // Steps 1 to 8 take one frame each, with the hurt pose at 2 for a miss and a hit alike.
    for (int step = 1; step <= 8; ++step) want.push_back({1, step, 2});
    want.insert(want.end(), 15, {0, 0, 0});  // ten frames, the lines, five frames
    // Exactly 4 + 8 + 15 = 27 frames: one frame more or less anywhere in the scene fails the
    // comparison.
    EXPECT_EQ(shown, want);
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHubState.eventFlags[30], c.flag30);
    EXPECT_EQ(gHeroState.heroChargedAttack, c.charged);
    EXPECT_EQ(Line(0), c.line);
    // Only the third sound tells the outcomes apart: 129 for the miss, 182 for the charge.
    EXPECT_EQ(Sounds(), (std::vector<int>{173, 103, c.draw == 0 ? 129 : 182, 173}));
    EXPECT_EQ(m.attackAnim, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
    EXPECT_EQ(gRunState.turnTaken, 1);
  }
}

TEST_F(Companions, TheSandDecoyIsATrapOnTheDogsCellOncePerFloor) {
  MonsterRecord& m = Face(108, 0x10);
  // Tile 1 makes the dog's cell a room cell. The draws 21 and 20 scripted below are that cell's
  // coordinates, so the search ends at its first pick.
  gFloorState.tileMap[GridIndex(m.x, m.y)] = 1;
  gHubState.sandDecoyPlaced = 0;
  gFloorState.trapCount = 0;
  // The trap placement's random search is drawn even for a decoy; its first
  // pick is a room cell; the kind roll is drawn too before the decoy
  // replaces it.
  KitScriptRand({{21, 55}, {20, 36}, {0, 25}});
  HideSandDecoy();
  KitEndRandScript();
  const int t = gFloorState.trapGrid[GridIndex(m.x, m.y)];
  // A grid entry of 0 means no trap on the cell; traps are numbered from 1.
  ASSERT_GE(t, 1);
  EXPECT_EQ(gFloorState.traps[t].kind, 80);
  // This mark stops OfferCompanionJoinB from offering the decoy again.
  EXPECT_EQ(gHubState.sandDecoyPlaced, 1);
  EXPECT_EQ(gRunState.turnTaken, 1);
}

TEST_F(Companions, APunchMarksTheSidekickAndUsesTheTurn) {
  MonsterRecord& m = Face(106, 0x4009);
  gHubState.sidekickPunched = 0;
  // Nothing is scripted, and the generator serves whatever the blow draws. The checks below are
  // therefore limited to results that do not depend on the rolls.
  KitScriptRand({}, KitAfterScript::kGenerator);
  RunCompanionStrikeA();
  EXPECT_EQ(gHubState.sidekickPunched, 1);
  EXPECT_EQ(gItemState.blownAway, 0);
  // The strike's animation has run to its end before the routine returns.
  EXPECT_EQ(gEffectState.attackAnimStep, 0);
  EXPECT_EQ(gRunState.turnTaken, 1);
  (void)m;
}

TEST_F(Companions, AMonsterWalkingIntoTheStoppedTimeStopsItForTheHero) {
  // The monster in slot 1 takes the stopped time over only when it is neither asleep, stunned nor
  // confused. In the other three cases each value set below must stay as it was.
  struct Case {
    const char* what;
    uint8_t sleep, stun, confused;
    bool stops;
  } cases[] = {{"awake", 0, 0, 0, true}, {"asleep", 2, 0, 0, false}, {"stunned", 0, 1, 0, false},
               {"confused", 0, 0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MonsterRecord& m = Face(120);
    m.sleep = c.sleep;
    m.stunTurns = c.stun;
    m.confusedTurns = c.confused;
    // Blindness does not prevent the event. It is cleared, as is the moved mark, when the monster
    // takes over.
    m.blindTurns = 4;
    m.moved = 1;
    // A bystander with an action and a request pending; both must be dropped once time stops for
    // the others.
    gFloorState.monsters[2] = MonsterRecord{};
    gFloorState.monsters[2].kind = 12;
    gFloorState.monsters[2].turnAction = 3;
    gFloorState.monsters[2].specialRequest = 7;
    gFloorState.monsterCount = 2;
    gHeroState.heroTimeStop = 1;
    gHeroState.heroTimeStopTurns = 5;
    gHeroState.heroTimeStopMode = 1;
    gHeroState.timeStopper = 0;
    gHeroState.timeStopTurns = 0;
    // Emptied for each case, since the check that the speech stays out of the log looks for an
    // empty first entry.
    std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
    Sounds().clear();
    RunScripted({Idle(), Press(kKeyZ), Idle(), Idle(), Idle(), Idle(), Idle(), Idle(), Idle(), Press(kKeyZ)},
                [] { RunTimeStopEvent(1); });
    EXPECT_EQ(gHeroState.heroTimeStop, c.stops ? 0 : 1);
    EXPECT_EQ(gHeroState.heroTimeStopTurns, c.stops ? 0 : 5);
    EXPECT_EQ(gHeroState.timeStopper, c.stops ? 1 : 0);
    // The hero's remaining 5 turns are not handed over: the monster starts its own stop with 2.
    EXPECT_EQ(gHeroState.timeStopTurns, c.stops ? 2 : 0);
    EXPECT_EQ(m.blindTurns, c.stops ? 0 : 4);
    EXPECT_EQ(m.moved, c.stops ? 0 : 1);
    EXPECT_EQ(gFloorState.monsters[2].turnAction, c.stops ? 0 : 3);
    EXPECT_EQ(gFloorState.monsters[2].specialRequest, c.stops ? 0 : 7);
    EXPECT_EQ(Sounds(), (c.stops ? std::vector<int>{153, 173, 173} : std::vector<int>{}));
    EXPECT_EQ(gFrameState.messageLog[1][0], '\0');  // the speech is not logged
    if (c.stops) {
      // As the speech is not logged, its closing lines are read from the window.
      EXPECT_EQ(Line(3), cl::kTimeStopSpeech[2]);
      EXPECT_EQ(Line(4), cl::kTimeStopSpeech[3]);
    }
  }
  // The last case leaves the hero's time stop running, and this fixture's SetUp does not clear it.
  gHeroState.heroTimeStop = 0;
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
}

}  // namespace
}  // namespace menu_test
