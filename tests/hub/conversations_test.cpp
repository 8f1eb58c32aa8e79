// The characters' conversations: the informant's names, the soul
// collector's roster, the quest giver's choice of talk, the warden and the
// ghost by the story's state, the page reader, the gift and the double at
// the door.
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
#include "stage/effects_state.h"
#include "floors/monster_kind_tables.h"
#include "hub/conversation_lines.h"
#include "hub/room_lines.h"
#include "hero/hero_state.h"
#include "effects/effect_rows_middle.h"
#include "effects/small_overlays.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "kit/cp932.h"
#include "menus/run_records.h"
#include "render/hero_sprite.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

namespace tk = talklines;

// Three idle entries follow each press, so a repeated key arrives as separate presses and not as
// one held down. Add(s, key, 2) appends 2 * (1 + 3) = 8 entries.
void Add(Script& s, int key, int times = 1) {
  for (int i = 0; i < times; ++i) {
    s.push_back(Press(key));
    for (int f = 0; f < 3; ++f) s.push_back(Idle());
  }
}
// The presses, after the frames in which the collector's menu waits for the
// act key to be let go.
Script Keys(std::initializer_list<std::pair<int, int>> presses) {
  // The pairs are played in the order given. {{kKeyDown, 2}, {kKeyZ, 1}} becomes 2 waiting entries
  // and 3 presses of 4 entries, 14 in all.
  Script s = {Idle(), Idle()};
  for (const auto& [key, times] : presses) Add(s, key, times);
  return s;
}

// The collector's menu played by `keys`, then his offer of dungeon 7
// declined.
Script DecliningDungeon7(Script keys) {
  // The script came by value, so the extra press is added to a copy and the case's own keys stay
  // as listed in its table.
  Add(keys, kKeyX);
  return keys;
}

class Conversations : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitMonsterKinds();
    // The tests learn what a yes led to from the names this seam leaves in Routines(), so a
    // declined question is one that leaves that list empty.
    gHubState.questionRoutineSeam = RecordRoutine;
    // The records and rosterCount are cleared together, because the count has to agree with the
    // number of records whose state is not 0.
    for (CompanionRecord& c : gItemState.companions) c = CompanionRecord{};
    gItemState.rosterCount = 0;
  }
  // The text can still be read after the talk has closed: several tests check it while
  // messageVisible is already 0.
  static std::string Line(int n) { return gFrameState.messageLines[n]; }
  // Counts the talk sound, 173, since Sounds() was last cleared. Lines said silently are not
  // counted, so the result can be lower than the number of lines shown.
  static int Said() {
    int n = 0;
    for (int id : Sounds()) n += id == 173;
    return n;
  }
  static void FullRoster(uint8_t state = 1) {
    // The kinds run upward from 10, so a kind tells which place a record had at the start, even
    // after the roster has been packed.
    for (int i = 0; i < kCompanionRecords; ++i) gItemState.companions[i] = {10 + i, 1, 0, state, {}};
    gItemState.rosterCount = kCompanionRecords;
  }
};

TEST_F(Conversations, TheInformantNamesUpToTenKindsOfTheNextFloor) {
  struct Case {
    int area, floor;
  } cases[] = {{1, 3}, {2, 8}, {4, 5}};
  for (const Case& c : cases) {
    gHeroState.area = c.area;
    gHeroState.floor = c.floor;
    // The expected list is built before the talk, for the floor below the hero's. It ends at the
    // first 0, and only its first ten kinds are expected to be named.
    BuildFloorKindList(c.floor + 1);
    int names = 0;
    while (names < 10 && gFloorState.floorKinds[names] != 0) ++names;
    Sounds().clear();
    // Three lines are spoken besides the names, and one more press ends the talk. With 4 names
    // that makes 8 presses and 7 talk sounds.
    RunScripted(Keys({{kKeyZ, 3 + names + 1}}), [] { TellNextFloorMonster(); });
    EXPECT_EQ(Said(), 3 + names) << c.area << " " << c.floor;
    EXPECT_EQ(Line(3), "が出現するようです。");
    EXPECT_EQ(Line(0), names > 0 ? std::string(gCatalogueState.monsterKinds[gFloorState.floorKinds[names - 1]].name) : tk::kInformant[1].line0);
    // The talk is about the next floor, but the hero must still be on his own when it ends.
    EXPECT_EQ(gHeroState.floor, c.floor);
    EXPECT_EQ(gFrameState.messageVisible, 0);
  }
}

// Menu row 0 views, row 1 takes along and row 2 dismisses; up from row 0 wraps to row 2. In the
// first case two downs reach cell 2, so kind 12 goes, kinds 13 to 17 each move up one cell and the
// last cell is emptied.
TEST_F(Conversations, TheSoulCollectorTakesAlongAndDismissesFromThePackedRoster) {
  struct Case {
    const char* what;
    // A state of 0 is not counted in the roster, 1 is an executive waiting and 2 is one taken
    // along. Taking along swaps 1 and 2, and a dismissal is refused at 2.
    uint8_t states[8];
    Script keys;  // from the menu's first row
    std::vector<int> kindsAfter;
    std::vector<uint8_t> statesAfter;
    int countAfter;
    int lastSound;
  } cases[] = {
      {"dismiss the third", {1, 1, 1, 1, 1, 1, 1, 1},
       Keys({{kKeyDown, 2}, {kKeyZ, 1}, {kKeyDown, 2}, {kKeyZ, 1}, {kKeyX, 1}}),
       {10, 11, 13, 14, 15, 16, 17, 0}, {1, 1, 1, 1, 1, 1, 1, 0}, 7, 151},
      {"dismiss the last (up from the first wraps)", {1, 1, 1, 1, 1, 1, 1, 1},
       Keys({{kKeyUp, 1}, {kKeyZ, 1}, {kKeyUp, 1}, {kKeyZ, 1}, {kKeyX, 1}}),
       {10, 11, 12, 13, 14, 15, 16, 0}, {1, 1, 1, 1, 1, 1, 1, 0}, 7, 151},
      {"a member taken along stays", {1, 2, 1, 1, 1, 1, 1, 1},
       Keys({{kKeyUp, 1}, {kKeyZ, 1}, {kKeyDown, 1}, {kKeyZ, 1}, {kKeyX, 1}}),
       {10, 11, 12, 13, 14, 15, 16, 17}, {1, 2, 1, 1, 1, 1, 1, 1}, 8, 163},
      {"take along flips both ways", {1, 2, 0, 0, 0, 0, 0, 0},
       Keys({{kKeyDown, 1}, {kKeyZ, 1}, {kKeyZ, 1}, {kKeyDown, 1}, {kKeyZ, 1}, {kKeyDown, 1}, {kKeyZ, 1}, {kKeyX, 1}}),
       {10, 11, 12, 13, 14, 15, 16, 17}, {2, 1, 0, 0, 0, 0, 0, 0}, 2, 100},
  };
  for (const Case& c : cases) {
    // Kinds are written even where the state is 0, which is why the last case expects kinds 10 to
    // 17 with a count of only 2.
    for (int i = 0; i < 8; ++i) gItemState.companions[i] = {10 + i, 1, 0, c.states[i], {}};
    gItemState.rosterCount = 0;
    for (uint8_t s : c.states) gItemState.rosterCount += s != 0;
    Sounds().clear();
    Routines().clear();
    // The last X in the case's keys closes the menu. The X added here answers the offer that
    // follows, and without it the offer would be left waiting.
    RunScripted(DecliningDungeon7(c.keys), [] { ManageCompanionSouls(); });
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(gItemState.companions[i].kind, c.kindsAfter[i]) << c.what << " " << i;
      EXPECT_EQ(gItemState.companions[i].state, c.statesAfter[i]) << c.what << " " << i;
    }
    EXPECT_EQ(gItemState.rosterCount, c.countAfter) << c.what;
    // The roster's last sound, then the offer's talk sound and its cancel.
    ASSERT_GE(Sounds().size(), 4u);
    EXPECT_EQ(Sounds()[Sounds().size() - 3], c.lastSound) << c.what;
    EXPECT_EQ(Sounds()[Sounds().size() - 2], 173) << c.what;
    EXPECT_EQ(gMenuState.terminalMenu, 0);
    EXPECT_TRUE(Routines().empty()) << c.what;
  }
}

TEST_F(Conversations, TheRosterCursorWrapsByColumnsAndRows) {
  // All eight cells are filled. The cells form two columns of four, so left and right move by 4
  // and up and down by 1, both wrapping within 0 to 7.
  FullRoster();
  struct Case {
    Script moves;
    int cell;
  } cases[] = {
      {Keys({{kKeyDown, 1}, {kKeyLeft, 1}}), 5},   // left from 1
      {Keys({{kKeyUp, 2}, {kKeyRight, 1}}), 2},    // right from 6
      {Keys({{kKeyDown, 8}}), 0},                  // down past 7
      {Keys({{kKeyRight, 1}, {kKeyRight, 1}}), 0},  // 4, then past 7
  };
  for (const Case& c : cases) {
    // The dismiss mode, the moves, then cancel.
    Script keys = Keys({{kKeyUp, 1}, {kKeyZ, 1}});
    // The moves start from cell 0 of the dismiss mode. Two ups go from 0 to 7 to 6, and a right
    // from there wraps to 2.
    keys.insert(keys.end(), c.moves.begin(), c.moves.end());
    Add(keys, kKeyX);
    RunScripted(DecliningDungeon7(keys), [] { ManageCompanionSouls(); });
    // menuRow keeps the roster's last cell after the menu has closed and the offer has been
    // declined, so it can be read here.
    EXPECT_EQ(gMenuState.menuRow, c.cell);
  }
  // In view mode the cursor stays.
  RunScripted(DecliningDungeon7(Keys({{kKeyZ, 1}, {kKeyDown, 2}, {kKeyX, 1}})), [] { ManageCompanionSouls(); });
  EXPECT_EQ(gMenuState.menuRow, 0);
  EXPECT_EQ(gItemState.rosterCount, 8);
}

// However his menu closes, the collector offers dungeon 7, the roster empty
// or not (the executives are first recruited there): yes enters it.
TEST_F(Conversations, TheCollectorOffersDungeon7OnceHisMenuCloses) {
  struct Case {
    const char* what;
    int roster;    // executives waiting
    Script keys;   // the menu, then the answer to the offer
    std::string line0, line1;
    bool enters;
  } cases[] = {
      {"an empty roster is said above the offer", 0, Keys({{kKeyDown, 1}, {kKeyZ, 1}, {kKeyZ, 1}}),
       "幹部が一人も居ません", "「幹部の試練へ向かうかね？」", true},
      {"the menu cancelled, yes", 2, Keys({{kKeyX, 1}, {kKeyZ, 1}}), "「幹部の試練へ向かうかね？」", "", true},
      {"the roster viewed, no", 2, Keys({{kKeyZ, 1}, {kKeyX, 1}, {kKeyDown, 1}, {kKeyZ, 1}}),
       "「幹部の試練へ向かうかね？」", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (CompanionRecord& e : gItemState.companions) e = CompanionRecord{};
    for (int i = 0; i < c.roster; ++i) gItemState.companions[i] = {10 + i, 1, 0, 1, {}};
    gItemState.rosterCount = static_cast<uint8_t>(c.roster);
    Routines().clear();
    std::string asked0, asked1;
    // The lines are copied while the question is open, since they may change once it is answered.
    // The check for an empty asked0 keeps the first sighting, and the hook must be removed before
    // the strings it refers to go out of scope.
    const int hook = KitAddPumpHook([&] {
      if (gMenuState.choicePrompt == 1 && asked0.empty()) {
        asked0 = Line(0);
        asked1 = Line(1);
      }
    });
    RunScripted(c.keys, [] { ManageCompanionSouls(); });
    KitRemovePumpHook(hook);
    EXPECT_EQ(asked0, c.line0);
    EXPECT_EQ(asked1, c.line1);
    // The whole list is compared, so a yes must enter the dungeon exactly once and a no must run
    // nothing at all.
    EXPECT_EQ(Routines(), c.enters ? std::vector<std::string>{"EnterDungeon7"} : std::vector<std::string>{});
    EXPECT_EQ(gMenuState.terminalMenu, 0);
    EXPECT_EQ(gMenuState.choicePrompt, 0);
    if (!c.enters) {
      EXPECT_EQ(gFrameState.messageVisible, 0);
    }
  }
}

// The search goes by rank and not by bag order: the DISC (393), then the comic (898), both also
// found inside a container, then the bag (810), which counts only when carried directly. If none
// is found, a roll decides.
TEST_F(Conversations, TheQuestGiverTalksOfTheFirstThingHeFinds) {
  struct Item {
    int kind;
    int inside;  // 0 carried, else inside the carried container
  };
  struct Case {
    const char* what;
    std::vector<Item> bag;
    // A draw holds the value to return and the highest value of that roll: {3, 7} makes a roll of
    // 0 to 7 come out as 3.
    std::vector<KitDraw> draws;
    int line;  // the message line that shows the talk's last words
    std::string text;
  } cases[] = {
      {"the DISC before the comic", {{898, 0}, {393, 0}}, {}, 0, tk::kGiverDisc[0].line0},
      {"the DISC in a container", {{801, 0}, {393, 1}}, {}, 0, tk::kGiverDisc[0].line0},
      {"the comic in a container", {{810, 0}, {801, 0}, {898, 1}}, {}, 0, tk::kGiverJoke[0].line0},
      {"the bag carried", {{810, 0}}, {}, 3, tk::kGiverBag[2].line0},
      // Neither counts: the roll (not the chef), then the reminder.
      {"a bag in a container is not his", {{801, 0}, {810, 1}}, {{0, 7}}, 3, tk::kGiverReminder[2].line0},
      {"a comic's kind is not looked into", {{888, 0}}, {{3, 7}}, 3, tk::kGiverReminder[2].line0},
  };
  // With the request already accepted, the cases that find nothing end in the reminder.
  gHubState.fetchRequestAccepted = 1;
  for (const Case& c : cases) {
    gItemState.inventoryCount = 0;
    for (const Item& it : c.bag) {
      if (it.inside == 0) {
        // The inventory counts from 1, so the count is raised first and then serves as the index
        // of the new item.
        gItemState.inventory[++gItemState.inventoryCount] = ItemRecord{};
        gItemState.inventory[gItemState.inventoryCount].kind = it.kind;
        // containerIndex ties the carried container to block 6. Items listed as inside go to the
        // first place of that block, containers[6][1].
        if (it.kind == 801) gItemState.inventory[gItemState.inventoryCount].containerIndex = 6;
      } else {
        gItemState.containers[6][1] = ItemRecord{};
        gItemState.containers[6][1].kind = it.kind;
      }
    }
    // A comic's container field would point at a block holding the DISC.
    gItemState.containers[7][1] = ItemRecord{};
    gItemState.containers[7][1].kind = 393;
    if (gItemState.inventory[1].kind == 888) gItemState.inventory[1].containerIndex = 7;
    KitScriptRand(c.draws);
    // One script serves talks of different lengths, so it holds more presses than the short ones
    // need. In the DISC's talks one of the Z presses also answers the question with yes.
    RunScripted(Keys({{kKeyZ, 12}, {kKeyX, 1}}), [] { RunQuestGiver(); });
    KitEndRandScript();
    EXPECT_EQ(Line(c.line), c.text) << c.what;
    EXPECT_EQ(gRenderState.presentItemPose, 0);
    // Both blocks are emptied so that no case can find an item left by the one before.
    gItemState.containers[6][1] = ItemRecord{};
    gItemState.containers[7][1] = ItemRecord{};
  }
  // Only the DISC's two talks asked question 17 (and were answered yes).
  EXPECT_EQ(Routines(), (std::vector<std::string>{"RewardDeliveredDisc", "RewardDeliveredDisc"}));
}

TEST_F(Conversations, TheWardenSpeaksOnlyInTheHubAndExplainsOnce) {
  gHeroState.area = 1;
  gHubState.dungeon5Opened = 0;
  // An empty script is enough, because outside area 0 the warden returns without a sound and
  // without waiting for a key.
  RunScripted({}, [] { OfferPrisonChallenge(); });
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(gHubState.dungeon5Opened, 0);

  gHeroState.area = 0;
  const int steps = static_cast<int>(std::size(tk::kWardenIntro));
  // One press for each line of the introduction and one more to answer yes to the offer.
  RunScripted(Keys({{kKeyZ, steps + 1}}), [] { OfferPrisonChallenge(); });
  EXPECT_EQ(gHubState.dungeon5Opened, 1);
  EXPECT_EQ(Said(), steps);
  EXPECT_EQ(Routines(), (std::vector<std::string>{"EnterDungeon5"}));

  Sounds().clear();
  Routines().clear();
  // dungeon5Opened is still 1 from the first talk, so only the offer is spoken. Z passes that line
  // and X declines.
  RunScripted(Keys({{kKeyZ, 1}, {kKeyX, 1}}), [] { OfferPrisonChallenge(); });
  EXPECT_EQ(Said(), 1);
  EXPECT_EQ(Line(0), tk::kWardenOffer[0].line0);
  EXPECT_TRUE(Routines().empty());
}

TEST_F(Conversations, TheGhostIntroducesHimselfOnceThenOnlyInvites) {
  gHeroState.area = 0;
  // 1 is the value FindNobodyAtDoor leaves behind. The long introduction raises it to 2, and from
  // then on the ghost has only his invitation.
  gHubState.parcelRefused = 1;
  const int steps = static_cast<int>(std::size(tk::kGhostLong));
  RunScripted(Keys({{kKeyZ, steps + 1}}), [] { InviteToMansionDungeon(); });
  EXPECT_EQ(gHubState.parcelRefused, 2);
  EXPECT_EQ(Said(), steps);
  EXPECT_EQ(Routines(), (std::vector<std::string>{"EnterDungeon6"}));

  Sounds().clear();
  Routines().clear();
  RunScripted(Keys({{kKeyZ, 2}}), [] { InviteToMansionDungeon(); });
  EXPECT_EQ(Said(), 1);
  EXPECT_EQ(Line(0), tk::kGhostInvite[0].line0);
  EXPECT_EQ(Routines(), (std::vector<std::string>{"EnterDungeon6"}));
}

TEST_F(Conversations, ThePageReaderLeavesTheRunsCauseOfDeathAlone) {
  gHeroState.area = 0;  // no floor table: no draw, the kind kept
  // 77 is only a marker: the reader must leave the run's own cause as it was, whatever text he
  // shows.
  gHeroState.deathCause = 77;
  SjisCopy(gMenuState.causeText, "前に読んだ文");
  RunScripted(Keys({{kKeyZ, 4}}), [] { ReadProphecyPage(); });
  EXPECT_EQ(gHeroState.deathCause, 77);
  EXPECT_EQ(Line(0), "前に読んだ文");
  EXPECT_EQ(gFrameState.messageVisible, 0);
}

TEST_F(Conversations, TheGiftIsShownButNotGiven) {
  gItemState.inventoryCount = 2;
  gFloorState.monsterCount = 1;
  gFloorState.monsters[1] = MonsterRecord{};
  gFloorState.monsters[1].kind = 185;
  RunScripted(Keys({{kKeyZ, 8}}), [] { ShowChocolateGift(); });
  EXPECT_EQ(gItemState.inventoryCount, 2);
  // With two items carried, place 3 is where a third would go, so it is checked as well as the
  // count.
  EXPECT_EQ(gItemState.inventory[3].kind, 0);
  EXPECT_EQ(gFloorState.monsters[1].attacking, 0);
  EXPECT_EQ(gRenderState.presentItemPose, 0);
  EXPECT_EQ(gRenderState.heroReactPose, 0);
  EXPECT_EQ(Line(3), tk::kGiftSoundWord);
}

TEST_F(Conversations, TheDoubleAtTheDoorLeavesNoRecordAndTheGhostAppears) {
  gHeroState.area = 0;
  gHeroState.heroHidden = 1;
  gFloorState.monsterCount = 0;
  // The double starts in slot 1. When the scene ends its record must be cleared, and its slot
  // number must be gone from the cells of row 8 that are checked below.
  PutMonsterInSlot(1, 49, 12, 8).hp = 10;
  KitScriptRand({{2, 5}});
  RunScripted(Keys({{kKeyZ, 2}}), [] { FindNobodyAtDoor(); });
  KitEndRandScript();
  EXPECT_EQ(gFloorState.monsters[1].kind, 0);
  for (int x = 10; x <= 16; ++x) EXPECT_NE(MonsterSlotAt(x, 8), 1) << x;
  // Clearing slot 1 does not lower the count; the ghost is added after it, in slot 2.
  ASSERT_EQ(gFloorState.monsterCount, 2);
  EXPECT_EQ(gFloorState.monsters[2].kind, 180);
  EXPECT_EQ(gFloorState.monsters[2].invisible, 2);
  EXPECT_EQ(MonsterSlotAt(18, 8), 2);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  // This is the state in which InviteToMansionDungeon gives the ghost's long introduction.
  EXPECT_EQ(gHubState.parcelRefused, 1);
  EXPECT_EQ(gRenderState.sceneFigureFade, 0);
}

TEST_F(Conversations, TheServiceCharactersAskTheirQuestions) {
  gItemState.inventoryCount = 0;
  struct Case {
    const char* what;
    void (*talk)();
    uint8_t bubble;  // an item in the bubble
    uint8_t cart;    // the cart at (3, 2)
    // The butler's draw picks his line: {5, 7} gives kButlerLines[5]. With the cart at (3, 2), a
    // draw of 2 gives kButlerRide instead.
    std::vector<KitDraw> draws;
    const char* routine;  // what "yes" runs
    int line;
    std::string text;  // shown before the question
    bool silent;
  } cases[] = {
      {"courier", AskSendToStorage, 0, 0, {}, "OpenSendItemMenu", 3, "アイテムを倉庫に送りますか？", true},
      {"empty bubble", UseBubbleContainer, 0, 0, {}, "OpenBubbleStoreMenu", 3, "何か入れますか？", true},
      {"bubble with an item", UseBubbleContainer, 1, 0, {}, "TakeItemFromBubble", 3, "取り出しますか？", true},
      {"butler", SayButlerLine, 0, 0, {{5, 7}}, "RunCompanionStrikeB", 0, tk::kButlerLines[5], false},
      {"butler by the cart", SayButlerLine, 0, 1, {{2, 7}}, "RunCompanionStrikeB", 0, tk::kButlerRide, false},
      {"wandering boy", SayWanderingBoyLine, 0, 0, {}, "RunCompanionStrikeB", 0, tk::kWanderingBoy, true},
      {"escape guide", OfferReturnToSurface, 0, 0, {}, "PlayReplayAbilityScene", 3, tk::kEscapeGuide[2].line0, false},
  };
  for (const Case& c : cases) {
    gItemState.bubbleItem = ItemRecord{};
    if (c.bubble) gItemState.bubbleItem.kind = 601;
    // The cell is cleared for each case, so the cart stands there only in the case that asks for
    // it. The grid holds the item's index, 4, and the item itself is in floorItems.
    gFloorState.floorItemGrid[GridIndex(3, 2)] = 0;
    if (c.cart) {
      gFloorState.floorItems[4] = ItemRecord{};
      gFloorState.floorItems[4].kind = 651;
      gFloorState.floorItemGrid[GridIndex(3, 2)] = 4;
    }
    Routines().clear();
    Sounds().clear();
    std::string shown;
    KitHeadlessSetPresentHook([&shown] {
      if (gMenuState.choicePrompt == 1 && shown.empty()) shown = std::string(gFrameState.messageLines[0]) + "|" + gFrameState.messageLines[3];
    });
    KitScriptRand(c.draws);
    RunScripted(Keys({{kKeyZ, 4}}), c.talk);
    KitEndRandScript();
    KitHeadlessSetPresentHook(nullptr);
    EXPECT_EQ(Routines(), (std::vector<std::string>{c.routine})) << c.what;
    const std::string part = c.line == 0 ? shown.substr(0, shown.find('|')) : shown.substr(shown.find('|') + 1);
    EXPECT_EQ(part, c.text) << c.what;
    EXPECT_EQ(Said() == 0, c.silent) << c.what;
    EXPECT_EQ(gHubState.hitChoiceCaptions, 0) << c.what;
  }
  gFloorState.floorItemGrid[GridIndex(3, 2)] = 0;
  gItemState.bubbleItem = ItemRecord{};
}

TEST_F(Conversations, TheChefWalksInArguesAndStays) {
  gHeroState.area = 0;
  gHubState.fetchRequestAccepted = 0;
  gItemState.inventoryCount = 0;
  gHubState.pendingHubScene = 3;
  gFloorState.monsterCount = 0;
  PutMonsterInSlot(1, 142, 16, 7);
  // This must name the slot that kind 142 was put in, since the scene also turns that character.
  gFloorState.hubKind142Slot = 1;
  gHeroState.heroFacing = 8;
  // The one talk in eight, then the chef's idle phase.
  KitScriptRand({{1, 7}, {4, 5}});
  RunScripted(Keys({{kKeyZ, 30}}), [] { RunQuestGiver(); });
  KitEndRandScript();
  ASSERT_EQ(gFloorState.monsterCount, 2);
  const MonsterRecord& chef = gFloorState.monsters[2];
  EXPECT_EQ(chef.kind, 33);
  EXPECT_EQ(chef.hp, 99999);
  EXPECT_EQ(chef.x, 14);
  EXPECT_EQ(chef.y, 8);
  EXPECT_EQ(chef.facing, 6);
  EXPECT_EQ(MonsterSlotAt(14, 8), 2);
  // A new monster record starts at (0, 0), so a slot number left in that cell would mean the chef
  // was put on the grid before he had his place.
  EXPECT_EQ(MonsterSlotAt(0, 0), 0);
  EXPECT_EQ(gFloorState.monsters[1].facing, 4);
  EXPECT_EQ(gHeroState.heroFacing, 4);
  // The pending scene is used up by being played, while the request itself must still be
  // unaccepted at the end.
  EXPECT_EQ(gHubState.pendingHubScene, 0);
  EXPECT_EQ(gHeroState.heroStayed, 0);
  // 21 lines with the talk sound (the last is said silently), 2 after.
  EXPECT_EQ(Said(), 23);
  EXPECT_EQ(gEffectState.flashEffectStep, 0);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gHubState.fetchRequestAccepted, 0);
}

}  // namespace
}  // namespace menu_test
