// The hotel room's objects, the fetch request, the tea, the endless dungeon
// and the jailer's way back.
#include "hub/room_spots.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "hero/hero_act.h"
#include "hub/room_lines.h"
#include "items/item_record.h"
#include "render/hero_sprite.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "catalogues/item_kinds.h"
#include "effects/effect_rows_middle.h"
#include "hub/terminal.h"
#include "menus/run_records.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

namespace rl = roomlines;

// Confirm pressed `n` times, a free frame after each.
Script Confirms(int n) {
  Script s;
  for (int i = 0; i < n; ++i) {
    s.push_back(Press(kKeyZ));
    s.push_back(Idle());
  }
  return s;
}
// The first script is taken by value and extended, so the caller's copy stays as it was and calls
// can be nested to build one long script.
Script Then(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The free frame at the end lets another script that starts with a press follow directly.
Script No() { return {Press(kKeyDown), Idle(), Press(kKeyZ), Idle()}; }

// The draws of the jailer's return: the unidentified names dealt anew (500
// word swaps and 30 long-name swaps, two draws each), then the prison's 20
// band kinds, and the area's track.
std::vector<KitDraw> JailerDraws() {
  // Each pair is the value to deal and the highest one the draw may give, as in i % 120 with 119.
  // The list has 1000 + 60 + 20 + 1 = 1081 entries, in the order in which the return asks for
  // them.
  std::vector<KitDraw> draws;
  for (int i = 0; i < 1000; ++i) draws.emplace_back(i % 120, 119);
  for (int i = 0; i < 60; ++i) draws.emplace_back(i % 19, 18);
  for (int i = 0; i < 20; ++i) draws.emplace_back(i % 10, 9);
  draws.emplace_back(0, 1);  // the area's track
  return draws;
}

// The appearance names file the deal reads, in the working folder.
void WriteAppearanceNames() {
  // Opening a file for writing does not create its folder, so the folder comes first.
  std::filesystem::create_directories("data");
  // Binary mode writes "\r\n" as it stands. Text mode on Windows would add a second carriage
  // return to each line.
  std::ofstream out("data/n.dat", std::ios::binary);
  for (int i = 1; i <= 149; ++i) out << "w" << i << "\r\n";
}

// The tests call the room's routines directly under a scripted run of keys and then read the
// lines, flags and hero values left behind. SetUp puts the hero in area 0 with the story at its
// beginning, so a test raises just the flags its case depends on.
class RoomSpots : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitMonsterKinds();
    gHeroState.area = 0;
    gHubState.clearFlags = 0;
    gHubState.clearStage = 0;
    gHubState.storyStage = 0;
    gHubState.fetchRequestAccepted = 0;
    gHubState.endlessUnlocked = 0;
  }
  static std::string Line(int n) { return gFrameState.messageLines[n]; }
  // Nothing here checks the kind, so the tests also use it for records that are not DISCs, such as
  // 650 and 700 in the jailer's bags.
  static ItemRecord Disc(int kind, int plus) {
    ItemRecord r{};
    r.kind = kind;
    r.plus = plus;
    return r;
  }
};

TEST_F(RoomSpots, TheSpotTableChoosesByCellFacingAndStory) {
  // One object can be reached from several cells. With 8 as up and 6 as right, (16,7) facing 8 and
  // (15,6) facing 6 both look at (16,6), the globe. The cell (15,6) in turn gives three different
  // lines for facings 4, 6 and 8.
  struct Case {
    int x, y, facing;
    uint8_t clearFlags, endless, accepted;
    int clearStage, storyStage;
    std::string line;  // line 0 afterwards ("" nothing said)
  } cases[] = {
      {16, 7, 8, 0, 0, 0, 0, 0, "地球儀が置いてある。"},
      {16, 7, 8, 0, 1, 0, 0, 0, "地球儀がすごい速度で回転している。"},
      {15, 6, 6, 0, 0, 0, 0, 0, "地球儀が置いてある。"},
      {15, 6, 4, 0, 0, 0, 0, 0, "ベッドの上に本が置いてある。"},
      {15, 7, 4, 0, 0, 0, 0, 0, "ベッドの上に本が置いてある。"},
      {14, 8, 8, 0, 0, 0, 0, 0, "ベッドの上に本が置いてある。"},
      {15, 6, 8, 0, 0, 0, 0, 0, "壁に写真や資料が貼り付いている。"},
      {15, 6, 8, 1, 0, 0, 1, 0, "壁に穴が開いている。"},
      {12, 8, 8, 0, 0, 0, 0, 0, "ベッドの下で何か動いている気配がする。"},
      {13, 8, 8, 0, 0, 0, 1, 2, "ベッドの下で何か動いている気配がする。"},
      // Once a goal is cleared, the endless dungeon's two characters answer.
      {12, 8, 8, 1, 0, 0, 1, 2, rl::kEndlessExplain[3].line0},
      {13, 8, 8, 1, 0, 0, 1, 2, rl::kEndlessHint[0].line0},
      {12, 8, 8, 1, 0, 0, 1, 1, ""},
      {17, 7, 8, 0, 0, 0, 0, 0, "パソコンが置いてある。"},
      {16, 21, 8, 0, 0, 0, 0, 0, rl::kStorageHelp[4].line0},
      {16, 7, 2, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    gHeroState.heroX = static_cast<uint8_t>(c.x);
    gHeroState.heroY = static_cast<uint8_t>(c.y);
    gHeroState.heroFacing = static_cast<uint8_t>(c.facing);
    // All the flags are set for each row, because a row's result depends on their combination:
    // (12,8) facing 8 with clearFlags 1 and clearStage 1 explains the endless dungeon at
    // storyStage 2 but says nothing at storyStage 1.
    gHubState.clearFlags = c.clearFlags;
    gHubState.endlessUnlocked = c.endless;
    gHubState.fetchRequestAccepted = c.accepted;
    gHubState.clearStage = c.clearStage;
    gHubState.storyStage = c.storyStage;
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    RunScripted(Confirms(8), [] { DispatchHeroAction(); });
    // A page said after others shows in line 3; a single page in line 0.
    const std::string shown = Line(3).empty() ? Line(0) : Line(3);
    EXPECT_EQ(shown, c.line) << c.x << "," << c.y << " facing " << c.facing;
    // The window must be closed again, which also shows that eight confirms were enough to page
    // through the talk.
    EXPECT_EQ(gFrameState.messageVisible, 0) << c.x << "," << c.y;
  }
}

TEST_F(RoomSpots, TheHoleAsksForTheNextTrialOnceTheRequestIsAccepted) {
  gHubState.questionRoutineSeam = RecordRoutine;
  gHeroState.heroX = 15;
  gHeroState.heroY = 6;
  gHeroState.heroFacing = 8;
  gHubState.clearFlags = 1;
  gHubState.clearStage = 1;
  // This flag is the one difference from the table's row for the hole at (15,6), which merely
  // describes it while the request is not accepted.
  gHubState.fetchRequestAccepted = 1;
  // The question opens on "yes", so a single confirm answers it.
  RunScripted(Confirms(1), [] { DispatchHeroAction(); });
  EXPECT_EQ(Line(0), "さらなる試練へ向かいますか？");
  EXPECT_EQ(Routines(), (std::vector<std::string>{"EnterDungeon3"}));
}

TEST_F(RoomSpots, RefusingTheRequestAsksAgainWithoutNestingUntilAccepted) {
  // Every answer runs at the same depth: a refusal that asked again from
  // inside the question would run the next answer one level deeper.
  static int depth = 0, deepest = 0;
  // The variables are static so that the seam's lambda can use them without a capture. Static
  // values survive a repeated run of the test, hence the reset.
  depth = deepest = 0;
  // The seam records each name and then really runs the two fetch routines, so that a refusal has
  // its true effect. Depth goes up before the call and down after it: a question asked from inside
  // a refusal would bring the next answer in at depth 2.
  gHubState.questionRoutineSeam = [](const char* name) {
    RecordRoutine(name);
    ++depth;
    if (depth > deepest) deepest = depth;
    if (std::string(name) == "DeclineFetchRequest") DeclineFetchRequest();
    if (std::string(name) == "AcceptFetchRequest") AcceptFetchRequest();
    --depth;
  };
  // The page counts come from the line tables, so the key script keeps its length right when lines
  // are added or removed.
  const int insist = static_cast<int>(std::size(rl::kFetchInsist));
  const int thanks = static_cast<int>(std::size(rl::kFetchThanks));
  Script keys;
  // No, cancel, no: each followed by the insisting pages; then yes.
  keys = Then(keys, No());
  keys = Then(keys, Confirms(insist));
  // Cancel counts as a refusal here, so it is followed by the same insisting pages as "no".
  keys = Then(keys, {Press(kKeyX), Idle()});
  keys = Then(keys, Confirms(insist));
  keys = Then(keys, No());
  keys = Then(keys, Confirms(insist));
  // The first confirm is the "yes", and the others turn the pages of thanks.
  keys = Then(keys, Confirms(1 + thanks));
  PostMessageReplace(1, "request");
  RunScripted(keys, [] { AskFetchRequest(); });
  EXPECT_EQ(gHubState.fetchRequestAccepted, 1);
  EXPECT_EQ(Routines(), (std::vector<std::string>{"DeclineFetchRequest", "DeclineFetchRequest",
                                                  "DeclineFetchRequest", "AcceptFetchRequest"}));
  // Four answers at depth 1 mean that each routine had returned before the next question was
  // answered.
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(Line(0), rl::kFetchThanks[1].line0);
}

TEST_F(RoomSpots, TeaHurtsToOneHpKillsAtOneAndTheAbilityDiscSaves) {
  // Without the ability, 10 HP drop to 1 and the hero lives, while 1 HP drops to 0 with death
  // cause 280. With ability kind 115 worn the HP stay as they were, 1 or 10, and event flag 43 is
  // set instead.
  struct Case {
    int hp, ability;
    int hpAfter, dead, cause, flag43;
  } cases[] = {
      {10, 0, 1, 0, 0, 0},
      {1, 0, 0, 1, 280, 0},
      {1, 115, 1, 0, 0, 1},
      {10, 115, 10, 0, 0, 1},
  };
  for (const Case& c : cases) {
    gHeroState.heroHp = c.hp;
    // The second row kills the hero and the third sets the flag, so each row starts by clearing
    // these results.
    gHeroState.heroDead = 0;
    gHeroState.deathCause = 0;
    gHubState.eventFlags[43] = 0;
    gItemState.equippedAbilityKind = c.ability;
    Sounds().clear();
    RunScripted(Confirms(3), [] { PlayAbilityRescueScene(); });
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter) << c.hp << " " << c.ability;
    EXPECT_EQ(gHeroState.heroDead, c.dead) << c.hp << " " << c.ability;
    EXPECT_EQ(gHeroState.deathCause, c.cause) << c.hp << " " << c.ability;
    EXPECT_EQ(gHubState.eventFlags[43], c.flag43) << c.hp << " " << c.ability;
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    // Sound 103 goes with the injury, so it is expected just in the rows without the ability.
    const bool hurt = c.ability != 115;
    EXPECT_EQ(Sounds(), hurt ? (std::vector<int>{212, 103}) : (std::vector<int>{212})) << c.hp;
  }
  gItemState.equippedAbilityKind = 0;
}

TEST_F(RoomSpots, TeaRefusedTwiceEndsTheTalkUnharmed) {
  // With no seam the answers run their real routines, so the first "no" leads into the second
  // offer by itself.
  gHubState.questionRoutineSeam = nullptr;
  // 7 differs from both 1 and 0, the values the tea could leave, so any harm would show.
  gHeroState.heroHp = 7;
  gHeroState.targetMonster = 0;
  // The first offer (its page waits, then the prompt), no; the second, no.
  RunScripted(Then(Then(Confirms(1), No()), No()), [] { OfferTea(); });
  EXPECT_EQ(gHeroState.heroHp, 7);
  EXPECT_EQ(gHubState.choiceLabelSet, 0);
  EXPECT_EQ(gMenuState.choicePrompt, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
  // The text stays in the line buffer after the window closes, which proves that the second offer
  // was reached.
  EXPECT_EQ(Line(0), rl::kTeaAgain);
}

TEST_F(RoomSpots, TheEndlessDungeonOpensForItsDiscInTheBagOrInACarriedContainer) {
  struct Case {
    bool inContainer;
    int kind;
    uint8_t unlocked;
  } cases[] = {{false, 396, 1}, {true, 396, 1}, {true, 395, 0}};
  for (const Case& c : cases) {
    gHubState.endlessUnlocked = 0;
    gItemState.inventoryCount = 1;
    gItemState.inventory[1] = ItemRecord{};
    if (c.inContainer) {
      gItemState.inventory[1].kind = 801;
      // The bag record holds just an index, and the container's items lie in a separate table. The
      // search has to follow index 5 to find the DISC in its slot 4. Kind 395 in the same place
      // must not open the dungeon.
      gItemState.inventory[1].containerIndex = 5;
      gItemState.containers[5][4] = Disc(c.kind, 0);
    } else {
      gItemState.inventory[1] = Disc(c.kind, 0);
    }
    RunScripted(Confirms(12), [] { UnlockEndlessDungeon(); });
    EXPECT_EQ(gHubState.endlessUnlocked, c.unlocked) << c.inContainer << " " << c.kind;
    // Resetting the bag record does not empty the container, so its slot is cleared by hand.
    gItemState.containers[5][4] = ItemRecord{};
  }
  // Once open, the keeper only warns.
  gHubState.endlessUnlocked = 1;
  // The bag is empty, so the warning depends on the flag alone and not on still carrying the DISC.
  gItemState.inventoryCount = 0;
  RunScripted(Confirms(3), [] { UnlockEndlessDungeon(); });
  EXPECT_EQ(Line(3), rl::kEndlessWarning[1].line0);
}

TEST_F(RoomSpots, TheJailersReturnKeepsTheThreeBestDiscsAndStartsTheHeroOver) {
  // In each result slot 1 holds kind 602 and the kept DISCs follow by falling plus. The first bag
  // has DISCs with 2, -1, 5, 2 and 0: 5 and both 2s fill the three places, so the 0 is left out.
  // Kind 650 is dropped despite its plus of 9, as it is no DISC.
  struct Case {
    std::vector<ItemRecord> bag;
    std::vector<std::pair<int, int>> after;  // kind, plus of slots 1..
  } cases[] = {
      // Plus 5 first, then the later of the two 2s, then the earlier one.
      {{Disc(101, 2), Disc(102, -1), Disc(103, 5), Disc(104, 2), Disc(105, 0), Disc(650, 9)},
       {{602, 0}, {103, 5}, {104, 2}, {101, 2}}},
      // A negative plus is never kept; fewer DISCs, fewer kept.
      {{Disc(110, -3), Disc(111, 0), Disc(700, 4)}, {{602, 0}, {111, 0}}},
      {{Disc(560, 1)}, {{602, 0}}},
  };
  // The return deals the names anew from this file, so it must exist before the first case runs.
  WriteAppearanceNames();
  for (const Case& c : cases) {
    gItemState.inventoryCount = static_cast<int>(c.bag.size());
    for (size_t i = 0; i < c.bag.size(); ++i) gItemState.inventory[1 + i] = c.bag[i];
    gItemState.equippedAttackKind = 101;
    gItemState.equippedAttackSlotMask = 2;
    // The worn DISC accounts for 4 of the 9, so taking it off must leave 9 - 4 = 5.
    gItemState.attackBonus = 9;
    gItemState.attackDiscBonus = 4;
    gItemState.kindKnown[650] = 1;
    // These values all differ from those of a fresh hero checked below, so one that was not reset
    // is noticed.
    gHeroState.heroHp = gHeroState.heroMaxHp = 80;
    gHeroState.heroLevel = 12;
    gHeroState.heroExp = 5000;
    gItemState.gold = 777;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 30;
    gHeroState.floor = 19;
    KitScriptRand(JailerDraws());
    // The key script is empty: the return runs through without any input.
    RunScripted({}, [] { ExecuteJailerReturn(); });
    KitEndRandScript();
    ASSERT_EQ(gItemState.inventoryCount, static_cast<int>(c.after.size()));
    for (size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(gItemState.inventory[1 + i].kind, c.after[i].first) << i;
      EXPECT_EQ(gItemState.inventory[1 + i].plus, c.after[i].second) << i;
      // Slot 1 is the new 602 and is left out. The check that a kind is known concerns the kept
      // DISCs.
      if (i > 0) {
        EXPECT_EQ(gItemState.kindKnown[c.after[i].first], 1);
      }
    }
    // The slot after the last item must be blank. The first bag shrinks from six records to four,
    // so an old record could otherwise linger in slot 5.
    EXPECT_EQ(gItemState.inventory[c.after.size() + 1].kind, 0);
    EXPECT_EQ(gItemState.kindKnown[650], 0);
    EXPECT_EQ(gItemState.equippedAttackKind, 0);
    EXPECT_EQ(gItemState.equippedAttackSlotMask, 0);
    EXPECT_EQ(gItemState.attackBonus, 5);
    EXPECT_EQ(gHeroState.heroHp, 15);
    EXPECT_EQ(gHeroState.heroMaxHp, 15);
    EXPECT_EQ(gHeroState.heroLevel, 1);
    EXPECT_EQ(gHeroState.heroExp, 0);
    EXPECT_EQ(gItemState.gold, 0);
    EXPECT_EQ(gHeroState.heroSpirit, 8);
    EXPECT_EQ(gHeroState.heroMaxSpirit, 8);
    EXPECT_EQ(gHeroState.heroFullness, 100);
    EXPECT_EQ(gHeroState.floor, 0);
    // The hero must not be standing on a trap where he arrives.
    EXPECT_EQ(gFloorState.trapGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)], 0);
    EXPECT_EQ(gFrameState.fadeStep, 0);
    EXPECT_EQ(gFloorState.jailerReturnTaken, 1);
    EXPECT_EQ(ExitCalls(), 0);
  }
}

TEST_F(RoomSpots, TheRewardPlaysItsEndingAndClosesTheGame) {
  gHeroState.area = 0;
  // The quest giver on his cell and a guest on row 8, who steps down.
  gFloorState.monsterCount = 0;
  PutMonsterInSlot(1, 142, 16, 7);
  gFloorState.hubKind142Slot = 1;
  PutMonsterInSlot(2, 36, 12, 8);
  // Rows 7 to 9 become floor, which gives the guest on row 8 a free cell at y 9 to step to.
  for (int x = 10; x <= 16; ++x)
    for (int y = 7; y <= 9; ++y) gFloorState.tileMap[GridIndex(x, y)] = 1;
  int guestSteppedTo = -1;
  // The ending removes all monsters, so the guest's step cannot be checked afterwards. The hook
  // notes his x while he stands on row 9, and -1 would mean that he never did.
  KitHeadlessSetPresentHook([&guestSteppedTo] {
    if (gFloorState.monsters[2].kind == 36 && gFloorState.monsters[2].y == 9) guestSteppedTo = gFloorState.monsters[2].x;
  });
  // The walker's idle phase, the track's draw, the two after the end.
  KitScriptRand({{1, 5}, {0, 1}, {2, 5}, {3, 5}});
  RunScripted(Confirms(16), [] { RewardDeliveredDisc(); });
  KitEndRandScript();
  // The hook writes to a local variable of this test, so it must not outlive it.
  KitHeadlessSetPresentHook(nullptr);
  EXPECT_EQ(guestSteppedTo, 12);
  EXPECT_EQ(gRunState.quitRequested, 1);
  EXPECT_EQ(gFloorState.monsterCount, 0);
  for (int x = 10; x <= 18; ++x) EXPECT_EQ(MonsterSlotAt(x, 8), 0) << x;
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_EQ(gEffectState.glassFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(std::string(gFrameState.messageLog[1]), rl::kRewardUnfinishedCard);  // the last card said
  // The request to quit is global and is withdrawn here, so that it does not reach whatever runs
  // next.
  gRunState.quitRequested = 0;
}

TEST_F(RoomSpots, TheReplayEscapeEndsTheRunAndKeepsTheBag) {
  InitItemKindTable();
  gResourceState.images[17] = MakeScreen(1280, 1280, 0);
  gResourceState.images[19] = MakeScreen(340, 340, 0);
  // With the table emptied, the record checked below can only come from this run.
  std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
  gMenuState.recordMode = 0;
  gHeroState.area = 2;
  gHeroState.floor = 2;
  gItemState.inventoryCount = 2;
  gItemState.inventory[1] = Disc(120, 3);
  gItemState.inventory[2] = Disc(602, 0);
  // The restock is replaced by one fixed item, kind 601, so it needs no scripted draws of its own.
  gHubState.restockGeneratorSeam = [] { gFloorState.floorItems[0].kind = 601; };
  // One frame of streaks (150 of them), then none for the other 61 frames;
  // the run's end restocks the catalogue. The hub built for the table
  // screen's close draws from the generator.
  std::vector<KitDraw> draws = {{0, 1}, {0, 99}};
  // Each of the 150 streaks takes three draws, 450 in all, and their order within a streak
  // matters.
  for (int i = 0; i < 150; ++i) {
    draws.emplace_back(i, 339);
    draws.emplace_back(i + 1, 339);
    draws.emplace_back(i % 30, 29);
  }
  // Frames 1 to 61 take one draw each, and the value 1 means no streaks, where the first frame's 0
  // brought them.
  for (int f = 1; f < 62; ++f) draws.emplace_back(1, 1);
  draws.emplace_back(0, 2);
  for (int r = 0; r < 10; ++r) draws.emplace_back(50, 99);
  // After the last scripted value the draws come from the generator, which the hub's building
  // needs.
  KitScriptRand(draws, KitAfterScript::kGenerator);
  Script keys = Confirms(1);
  // 120 free frames are more than the 62 of the scene, so the three confirms after them are left
  // for the screens that follow.
  for (int f = 0; f < 120; ++f) keys.push_back(Idle());
  keys = Then(keys, Confirms(3));
  RunScripted(keys, [] { PlayReplayAbilityScene(); });
  KitEndRandScript();
  gHubState.restockGeneratorSeam = nullptr;
  // The run was in area 2, so its record is the first one in that area's table, with 311 as the
  // cause.
  EXPECT_EQ(gMenuState.runRecords[2][1].deathCause, 311);
  ASSERT_EQ(gItemState.inventoryCount, 2) << "the bag is kept";
  EXPECT_EQ(gItemState.inventory[1].kind, 120);
  EXPECT_EQ(gItemState.inventory[2].kind, 602);
  EXPECT_EQ(gEffectState.replayFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gFrameState.runEnded, 1);
}

}  // namespace
}  // namespace menu_test
