// The stairs: the prompt with its keys, what keeps the hero on the floor,
// the records of the last floors, the descent with its followers, and the
// seven dungeon entries from the hub.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/entry_fixture.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_fixture.h"
#include "floors/stairs.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "run/netchat_state.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/scene_input.h"

namespace {

constexpr int kFadeFrames = 18;  // steps 5..2 for two frames each, step 1 for ten

// Each test starts from this floor. The tests that loop over cases call SetUp and TearDown by
// hand, so that a case does not inherit the globals the one before it changed. GoogleTest still
// runs its own pair around the test, which is why such a loop is followed by one more SetUp: it
// gives the final TearDown a set-up to undo.
class Stairs : public EntryTest {
 protected:
  // Room 1 (10..20, 10..20) with the hero on the stairs at (15, 15), room 2
  // (30..38, 10..18) joined by a corridor on row 15; dungeon 2, floor 10.
  void SetUp() override {
    // The base set-up runs first, so that the rooms and the hero's place written below are laid
    // over it and not the other way round.
    EntryTest::SetUp();
    MakeTwoJoinedRooms();
    gFloorState.stairsGrid[GridIndex(15, 15)] = 1;
    gHeroState.area = 2;
    gHeroState.floor = 10;
    gFloorState.floorEventState = 0;
  }
  // Puts the prompt in its opening state without running a frame. stairsChoice 1 belongs to the
  // first row, which goes down, and 0 to the second, which stays; the cursor has to start on the
  // matching row.
  static void Open() {
    gMenuState.stairsPromptOpen = 1;
    gFloorState.stairsChoice = 1;
    gMenuState.menuCursorX = kStairsCursorX;
    gMenuState.menuCursorY = kStairsCursorY;
  }
  // Runs the prompt with the confirm key pressed on its first frame.
  static void GoDown() {
    // The key script has to be in place before TakeStairs, which runs the prompt's frames itself
    // and returns when the descent or the refusal is over.
    Open();
    ScriptKeys({{kKeyZ}});
    TakeStairs();
  }
};

// ---- The prompt ---------------------------------------------------------------------

TEST_F(Stairs, PromptKeys) {
  const int down = kKeyDown, up = kKeyUp, confirm = kKeyZ, cancel = kKeyX, menu = kKeyA;
  struct Case {
    const char* what;
    // Each entry of frames is the full set of keys down in that frame, so a key named in two
    // frames running is held, and an empty entry releases everything.
    std::vector<int> heldBefore;  // keys already down when the prompt opens
    std::vector<std::vector<int>> frames;
    bool goes;
    int cursorY;  // where the cursor ends when the hero stays
  } cases[] = {
      {"confirm on the first row goes", {}, {{confirm}}, true, 0},
      {"the command key goes too", {}, {{menu}}, true, 0},
      {"down then confirm stays", {}, {{down}, {}, {confirm}}, false, kStairsCursorY + kStairsRowStep},
      {"cancel stays", {}, {{}, {cancel}}, false, kStairsCursorY},
      {"cancel on the second row stays", {}, {{down}, {cancel}}, false, kStairsCursorY + kStairsRowStep},
      {"a held down does not move the cursor", {down}, {{down}, {down, confirm}}, true, 0},
      {"a held up brings it back at once", {up}, {{up, down}, {up, confirm}}, true, 0},
      {"a held confirm waits for a new press", {confirm}, {{confirm}, {}, {confirm}}, true, 0},
  };
  // The held cases show which keys need a fresh press. With up held, a new down moves the cursor
  // to the second row and the held up returns it within the same frame, so the confirm in the next
  // frame goes down. A held down leaves the cursor on the first row.
  for (const Case& c : cases) {
    SetUp();
    gFloorState.roomGridFloor = 1;
    std::vector<std::vector<int>> frames = c.frames;
    if (!c.heldBefore.empty()) {
      // The held keys become a frame of their own, used up before the prompt opens. For the held
      // confirm the script is Z, Z, nothing, Z: the first is pumped here, the second is seen as
      // still held, the third releases it and the fourth is the press that counts.
      frames.insert(frames.begin(), c.heldBefore);
      ScriptKeys(frames);
      PumpModalFrame();  // the frame before the prompt opened
    } else {
      ScriptKeys(frames);
    }
    Open();
    // A confirmed case builds floor 11, so the generator is seeded to make that floor the same on
    // each run.
    KitSeedRand(1);
    TakeStairs();
    EXPECT_EQ(gMenuState.stairsPromptOpen, 0) << c.what;
    EXPECT_EQ(gHeroState.floor, c.goes ? 11 : 10) << c.what;
    // The cursor's row is compared for the staying cases alone; the going cases carry 0 in cursorY
    // as a filler.
    if (!c.goes) {
      EXPECT_EQ(gMenuState.menuCursorY, c.cursorY) << c.what;
    }
    if (!c.goes) {
      // The choice has to agree with the row the cursor stopped on: 1 on the first row, 0 one
      // kStairsRowStep lower.
      EXPECT_EQ(gFloorState.stairsChoice, c.cursorY == kStairsCursorY ? 1 : 0) << c.what;
    }
    TearDown();
  }
  SetUp();
}

TEST_F(Stairs, StayingPresentsOnlyThePromptsFrames) {
  Open();
  ScriptKeys({{}, {}, {kKeyX}});
  // FramesSince gives the frames presented since its last call, so this call throws away those of
  // the set-up and starts the count for the one below.
  FramesSince();
  TakeStairs();
  // Two idle frames and the one with the cancel key make 3. A fade or a message wait after the
  // refusal would raise the count.
  EXPECT_EQ(FramesSince(), 3);
  EXPECT_EQ(gHeroState.floor, 10);
}

// ---- What keeps the hero on the floor ---------------------------------------------------

TEST_F(Stairs, TheGatekeeperBlocksOnlyWhenAwakeFreeAndInTheHerosRoom) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and so convert to plain function pointers. They may change the
    // gatekeeper's record or the hero's globals, which is why they run after SetUp and AddMonster.
    void (*arrange)(MonsterRecord&);
    bool blocks;
  } cases[] = {
      {"awake in the room", [](MonsterRecord&) {}, true},
      {"asleep", [](MonsterRecord& m) { m.sleep = 99; }, false},
      {"stunned", [](MonsterRecord& m) { m.stunTurns = 2; }, false},
      {"confused", [](MonsterRecord& m) { m.confusedTurns = 2; }, false},
      {"berserk", [](MonsterRecord& m) { m.berserkTurns = 1; }, false},
      {"blind", [](MonsterRecord& m) { m.blindTurns = 3; }, false},
      {"under an order", [](MonsterRecord& m) { m.order = 1; }, false},
      {"in another room",
       [](MonsterRecord& m) {
         // The old cell is emptied before x changes, since its index is worked out from the
         // record's position. Column 33 on row 12 lies in room 2, away from the hero.
         gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
         m.x = 33;
       },
       false},
      {"the hero in a corridor", [](MonsterRecord&) { gHeroState.heroRoom = kTileCorridor; }, false},
      {"the hero undead", [](MonsterRecord&) { gHeroState.heroUndead = 1; }, false},
      {"the ability DISC 206", [](MonsterRecord&) { gItemState.equippedAbilityKind = 206; }, false},
      {"the ability DISC 108", [](MonsterRecord&) { gItemState.equippedAbilityKind = 108; }, false},
      {"a DISC against the other one only", [](MonsterRecord&) { gItemState.equippedAbilityKind = 100; }, true},
      {"not on a last floor", [](MonsterRecord&) { gHeroState.floor = 30; }, false},
  };
  for (const Case& c : cases) {
    SetUp();
    MonsterRecord& m = AddMonster(29, 12, 12);
    c.arrange(m);
    // Held as well: a hero that is not blocked gets the held refusal instead,
    // so neither case builds a floor.
    gHeroState.heldBy = 1;
    // Read after arrange, because the last case moves the hero to floor 30, the last one of
    // dungeon 2.
    const int floor = gHeroState.floor;
    FramesSince();
    GoDown();
    EXPECT_EQ(gHeroState.floor, floor) << c.what;
    // Copied into a string, so the comparisons below look at the text and not at the buffer's
    // address.
    const std::string line1 = gFrameState.messageLines[1];
    if (c.blocks) {
      EXPECT_EQ(line1, "このままでは降りられないぞ") << c.what;
      // A find result of 0 means the line begins with the monster's name; the rest of that line is
      // left open.
      EXPECT_EQ(std::string(gFrameState.messageLines[0]).find(gCatalogueState.monsterKinds[29].name), 0u) << c.what;
      // One frame of the prompt and 20 of the message. The held refusal below takes 9 after the
      // prompt, so the count tells the two refusals apart as well as the text does.
      EXPECT_EQ(FramesSince(), 1 + 20) << c.what;
      EXPECT_EQ(gRenderState.screenTintOn, 0);
    } else {
      EXPECT_STREQ(gFrameState.messageLines[0], "掴まれていて降りられない！") << c.what;
      EXPECT_EQ(FramesSince(), 1 + 9) << c.what;
    }
    EXPECT_EQ(gMenuState.stairsPromptOpen, 0);
    TearDown();
  }
  SetUp();
}

// Kind 113 lets the confirm and the fade happen, then leaves the hero on floor 10 facing the other
// way, 4 becoming 6. Fade, picture and overlay must all be back at 0, or the old floor would stay
// covered.
TEST_F(Stairs, TheReversedStairsTurnTheHeroRound) {
  AddMonster(113, 12, 12);
  gHeroState.heroFacing = 4;
  Open();
  // Confirm, then the key that ends the hero's first line.
  std::vector<std::vector<int>> frames = {{kKeyZ}};
  for (int i = 0; i < 5; ++i) frames.push_back({});
  frames.push_back({kKeyZ});
  ScriptKeys(frames);
  FramesSince();
  TakeStairs();
  EXPECT_EQ(gHeroState.floor, 10);
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gFrameState.fadeStep, 0);
  EXPECT_EQ(gEffectState.stairsFxStep, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_NE(gFrameState.messageLines[3][0], '\0');
  EXPECT_NE(gFrameState.messageLines[4][0], '\0');
  // Prompt 1, fade 8 + 10, picture 20, 10, the wait, the scroll, 10.
  EXPECT_GE(FramesSince(), 1 + 18 + 20 + 10 + 10);

  // DISCs 100, 111 and 398 walk past it; the higher slot decides between
  // the two blockers.
  SetUp();
  AddMonster(113, 12, 12);
  // Added second, kind 29 takes the higher slot, so its message is the one expected although kind
  // 113 stands in the room too.
  AddMonster(29, 13, 12);
  gHeroState.heldBy = 1;
  GoDown();
  EXPECT_EQ(std::string(gFrameState.messageLines[1]), "このままでは降りられないぞ");
  TearDown();
  SetUp();
  AddMonster(113, 12, 12);
  gItemState.equippedAbilityKind = 398;
  // With the DISC the hero passes kind 113 and meets the held check next. Seeing that refusal
  // proves he got past, without a floor being built.
  gHeroState.heldBy = 1;
  GoDown();
  EXPECT_STREQ(gFrameState.messageLines[0], "掴まれていて降りられない！");
}

// ---- The last floors ---------------------------------------------------------------------

TEST_F(Stairs, LastFloorRecords) {
  // The last floor ends the run through its record: the clear's cause (the
  // chat variant when the run was online) and bonus are recorded, the story
  // marks stay, the bag is kept and the hero is back in the hub.
  struct Case {
    const char* what;
    int area, floor, variant;
    uint8_t clearFlags;
    int bareHanded, online, jailer;
    int cause, bonus;
    uint8_t flagsAfter;
    // clearFlags holds one bit for each variant of floor 12: variants 0 to 3 give 1, 2, 4 and 8.
    // Variant 3 on top of an earlier 1 gives 1 + 8 = 9. Variant 0 adds its bit on a first clear,
    // but leaves an existing 4 as it is.
    int clearStageAfter;
    bool storyCleared;
  } cases[] = {
      {"floor 12, first clear", 1, 12, 0, 0, 0, 0, 0, 301, 50000, 1, 0, false},
      {"floor 12, again", 1, 12, 0, 4, 0, 0, 0, 301, 50000, 4, 0, false},
      {"floor 12, variant 1", 1, 12, 1, 0, 0, 0, 0, 321, 50000, 2, 0, false},
      {"floor 12, variant 2", 1, 12, 2, 0, 0, 0, 0, 322, 50000, 4, 0, false},
      {"floor 12, variant 3 after a clear", 1, 12, 3, 1, 0, 0, 0, 325, 50000, 9, 0, false},
      {"dungeon 2", 2, 30, 0, 0, 0, 0, 0, 302, 100000, 0, 1, false},
      {"dungeon 2 bare-handed", 2, 30, 0, 0, 1, 0, 0, 312, 200000, 0, 2, true},
      {"dungeon 2 bare-handed but online", 2, 30, 0, 0, 1, 1, 0, 319, 100000, 0, 1, false},
      {"dungeon 3", 3, 99, 0, 0, 0, 0, 0, 303, 1000000, 0, 0, false},
      {"dungeon 7", 7, 99, 0, 0, 0, 0, 0, 303, 1000000, 0, 0, false},
      {"dungeon 5", 5, 50, 0, 0, 0, 0, 0, 334, 1000000, 0, 0, false},
      {"dungeon 5 after the jailer's offer", 5, 50, 0, 0, 0, 0, 1, 314, 200000, 0, 0, false},
      {"dungeon 6", 6, 30, 0, 0, 0, 0, 0, 316, 1000000, 0, 0, false},
  };
  for (const Case& c : cases) {
    SetUp();
    // Lives until the end of the loop body, so it covers the whole of TakeStairs, including the
    // hub scenes that come after the records screen.
    AutoConfirm player;  // through the scenes the hub plays on the way back
    gHeroState.area = c.area, gHeroState.floor = c.floor, gFloorState.floor12Variant = c.variant;
    // Starts at a value other than 0, so the check for 0 below shows that ending the run clears
    // it.
    gFloorState.floorEventState = 3;
    gHubState.clearFlags = c.clearFlags;
    gHubState.clearStage = 0;
    gFloorState.bareHandedRun = c.bareHanded;
    gChatState.runWasOnline = c.online;
    gFloorState.jailerReturnTaken = static_cast<uint8_t>(c.jailer);
    gHubState.pendingHubScene = 0;
    gRunState.keepBagOnReset = 0;
    gHubState.deepDungeonCleared = 0;
    gHubState.dungeon5ClearMark = 0;
    gHubState.dungeon6Cleared = 0;
    // The table is emptied so that this run's record stands in place 1, where the checks look for
    // it.
    std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
    gItemState.inventory[1] = ItemRecord{};
    gItemState.inventory[1].kind = 600;
    gItemState.inventory[1].count = 1;
    gItemState.inventoryCount = 1;
    AddMonster(29, 12, 12);  // nothing blocks on a last floor
    // The prompt's confirm, then the records screen's.
    Open();
    ScriptKeys({{kKeyZ}, {}, {kKeyZ}});
    TakeStairs();
    // Dungeon 7 shares the row of dungeon 3, just as it shares its cause 303 and its bonus. The
    // record's own dungeon field still says 7.
    const RunRecord& r = gMenuState.runRecords[c.area == 7 ? 3 : c.area][1];
    EXPECT_EQ(r.deathCause, c.cause) << c.what;
    EXPECT_EQ(r.floor, c.floor) << c.what;
    EXPECT_EQ(r.dungeon, c.area) << c.what;
    // For dungeon 2 the floors give 2000 * 30 = 60000 and the bonus 100000, so the score is 160060
    // plus the price of item 600. That price belongs to the sum because the bag is counted.
    EXPECT_EQ(r.score, 10 + ItemKindAt(600).price + 50 + 2000 * c.floor + c.bonus) << c.what;
    EXPECT_EQ(gHubState.clearFlags, c.flagsAfter) << c.what;
    EXPECT_EQ(gHubState.clearStage, c.clearStageAfter) << c.what;
    EXPECT_EQ(gRunState.settings.storyCleared, c.storyCleared ? 1 : 0) << c.what;
    EXPECT_EQ(gHubState.deepDungeonCleared, c.area == 3 || c.area == 7 ? 1 : 0) << c.what;
    // Dungeon 5 leaves 2 when cleared outright and 1 when the jailer's offer was taken, 2 - 1. The
    // other dungeons leave 0.
    EXPECT_EQ(gHubState.dungeon5ClearMark, c.area == 5 ? 2 - c.jailer : 0) << c.what;
    EXPECT_EQ(gHubState.dungeon6Cleared, c.area == 6 ? 1 : 0) << c.what;
    EXPECT_EQ(gItemState.inventory[1].kind, 600) << c.what << ": the bag is kept";
    EXPECT_EQ(gHeroState.area, 0) << c.what;
    EXPECT_EQ(gFloorState.inHub, 1) << c.what;
    EXPECT_EQ(gFrameState.runEnded, 1) << c.what;
    EXPECT_EQ(gFloorState.floorEventState, 0) << c.what;
    gFrameState.runEnded = 0;
    TearDown();
  }
  SetUp();
}

TEST_F(Stairs, AClearOnlineCountsForTheChatAndHeldStillRefuses) {
  gHeroState.area = 6, gHeroState.floor = 30;
  gChatState.netMode = 2;
  gChatState.netClears = 2;
  Open();
  {
    AutoConfirm player;  // the prompt, the records and the hired killer's scene
    TakeStairs();
  }
  EXPECT_EQ(gChatState.netClears, 3);
  gChatState.netMode = 0;
  gFrameState.runEnded = 0;

  SetUp();
  gHeroState.area = 6, gHeroState.floor = 30;
  gHeroState.heldBy = 2;
  // Set to 0 first, so that a 0 afterwards shows no clear was recorded: being held is checked
  // before the last floor ends the run.
  gHeroState.deathCause = 0;
  GoDown();
  EXPECT_EQ(gHeroState.deathCause, 0);
  EXPECT_STREQ(gFrameState.messageLines[0], "掴まれていて降りられない！");
}

// ---- The descent ----------------------------------------------------------------------

TEST_F(Stairs, DescentRaisesTheFloorWithFadeAndTitleCard) {
  gFloorState.runDeepestFloor = 10;
  gFloorState.deepestFloor2 = 10;
  gFloorState.stayedOnStairs = 1;
  // Both this and stayedOnStairs start at a value other than 0, so the zeros below are the
  // descent's work and not left from the set-up.
  gFloorState.floorEventState = 6;
  KitSeedRand(4);
  FramesSince();
  GoDown();
  EXPECT_EQ(gHeroState.floor, 11);
  EXPECT_EQ(gFloorState.runDeepestFloor, 11);
  EXPECT_EQ(gFloorState.deepestFloor2, 11);
  EXPECT_EQ(gFloorState.stayedOnStairs, 0);
  EXPECT_EQ(gFloorState.floorEventState, 0);
  EXPECT_EQ(gFrameState.fadeStep, 0);
  // Prompt, fade, title card; the new floor may add its notices.
  const int frames = FramesSince();
  // A new floor that reveals its monsters adds a fixed number of notice frames. Whether it does
  // depends on the floor built, so the test reads the flag and does not assume either case.
  const int notices = gRenderState.monstersRevealed == 1 ? kMonsterHouseNoticeFrames : 0;
  // Without notices that is 1 for the prompt, 18 for the fade and 1 for the title card, 20 in all.
  EXPECT_EQ(frames, 1 + kFadeFrames + 1 + notices);
  EXPECT_EQ(CheckArrival(), "");
}

TEST_F(Stairs, DungeonOnesVariantsBecomeFloorEvents) {
  struct Case {
    // The variant is not the event number: 2 and 3 change places, so variant 2 gives event 3 and
    // variant 3 gives event 2.
    int variant, event;
  } cases[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}};
  for (const Case& c : cases) {
    gHeroState.area = 1, gHeroState.floor = 12, gFloorState.floor12Variant = c.variant, gFloorState.floorEventState = 0;
    SelectSpecialFloorMode();
    EXPECT_EQ(gFloorState.floorEventState, c.event);
  }
  // One floor higher the variant has no effect, even though it is already drawn.
  gHeroState.floor = 11;
  gFloorState.floor12Variant = 1;
  gFloorState.floorEventState = 0;
  SelectSpecialFloorMode();
  EXPECT_EQ(gFloorState.floorEventState, 0);

  // The same through a real descent from floor 11. Event 3 appears only if the mode is chosen
  // after the floor number has become 12.
  gHeroState.area = 1, gHeroState.floor = 11, gFloorState.floor12Variant = 2, gFloorState.floorEventState = 0;
  KitSeedRand(6);
  GoDown();
  EXPECT_EQ(gHeroState.floor, 12);
  EXPECT_EQ(gFloorState.floorEventState, 3);
}

TEST_F(Stairs, CompanionsNearTheHeroFollowHimDown) {
  MonsterRecord& near = AddMonster(36, 16, 15);
  near.flags = MONSTER_FLAG_COMPANION;
  near.hp = 21;
  near.level = 4;
  MonsterRecord& far = AddMonster(105, 33, 12);  // in another room
  far.flags = MONSTER_FLAG_COMPANION;
  KitSeedRand(9);
  GoDown();
  ASSERT_EQ(gHeroState.floor, 11);
  int found = 0;
  // The follower's slot on the new floor is not known, so it is looked up by kind, hp and level
  // together. Counting the matches also catches a follower placed twice. Slots start at 1.
  for (int s = 1; s <= gFloorState.monsterCount; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 36 && m.hp == 21 && m.level == 4) {
      ++found;
      EXPECT_LE(std::abs(m.x - gHeroState.heroX), 1);
      EXPECT_LE(std::abs(m.y - gHeroState.heroY), 1);
    }
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(gFloorState.followersPlaced, 1);
  // The list has to be empty once its entries are placed, or the same companions would be put down
  // again on a later floor.
  EXPECT_EQ(gHeroState.followerCount, 0);
}

TEST_F(Stairs, WhoFollows) {
  struct Case {
    const char* what;
    int kind;
    uint32_t flags;
    int x, y;
    int heroRoom;
    bool listed;
  } cases[] = {
      {"a companion beside the hero", 36, MONSTER_FLAG_COMPANION, 16, 15, 1, true},
      {"a companion three cells away", 108, MONSTER_FLAG_COMPANION, 12, 18, 1, true},
      {"four cells away, in the hero's room", 106, MONSTER_FLAG_COMPANION, 19, 15, 1, true},
      {"four cells away, with the hero in a corridor", 106, MONSTER_FLAG_COMPANION, 19, 15, kTileCorridor, false},
      {"in the corridor", 106, MONSTER_FLAG_COMPANION, 24, 15, 1, false},
      {"a recruit of any kind", 20, MONSTER_FLAG_COMPANION | MONSTER_FLAG_RECRUITED, 16, 16, 1, true},
      {"not a companion", 36, 0, 16, 15, 1, false},
      {"a companion of a kind that never follows", 20, MONSTER_FLAG_COMPANION, 16, 15, 1, false},
      {"kind 180 anywhere", 180, 0, 35, 17, 1, true},
  };
  for (const Case& c : cases) {
    // The monster table, its grid and the count are cleared together, so the next monster starts
    // on an empty floor. followerCount is not cleared here: ListMonstersNearHero has to start its
    // list anew on each call.
    std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHeroState.heroRoom = static_cast<uint8_t>(c.heroRoom);
    MonsterRecord& m = AddMonster(c.kind, c.x, c.y);
    m.flags = c.flags;
    m.hp = 9, m.level = 2, m.exp = 40;
    ListMonstersNearHero();
    // An ASSERT, because the fields read below mean something only when the first entry was
    // filled. The list starts at index 1.
    ASSERT_EQ(gHeroState.followerCount, c.listed ? 1 : 0) << c.what;
    if (c.listed) {
      EXPECT_EQ(gHeroState.followers[1].kind, c.kind);
      EXPECT_EQ(gHeroState.followers[1].hp, 9);
      EXPECT_EQ(gHeroState.followers[1].level, 2);
      EXPECT_EQ(gHeroState.followers[1].exp, 40);
      EXPECT_EQ(gHeroState.followers[1].flags, static_cast<int32_t>(c.flags));
    }
  }
  // At most eight.
  gHeroState.heroRoom = 1;
  std::memset(gFloorState.monsters, 0, sizeof gFloorState.monsters);
  std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
  gFloorState.monsterCount = 0;
  // Twelve monsters on separate cells of room 2: the first eight on row 11 from column 30 to 37,
  // the other four on row 12 from column 30 to 33. Kind 180 follows from anywhere, so the limit
  // alone cuts the list.
  for (int i = 0; i < 12; ++i) AddMonster(180, 30 + i % 8, 11 + i / 8);
  ListMonstersNearHero();
  EXPECT_EQ(gHeroState.followerCount, kMaxFollowers);
}

TEST_F(Stairs, AFinishedPuzzleReturnsToTheTitleWithoutBuildingAFloor) {
  gHeroState.area = 99, gHeroState.floor = 1;
  gFloorState.dungeonFinished = 1;
  gRunState.programState = kStatePlay;
  gFloorState.tileMap[GridIndex(40, 40)] = 1;  // a mark the next build would wipe
  gRenderState.titleCardVisible = 0;
  FramesSince();
  GoDown();
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
  EXPECT_EQ(gFloorState.dungeonFinished, 0);
  // The prompt and the fade are shown, 1 + 18 = 19 frames, and no title card frame follows.
  EXPECT_EQ(FramesSince(), 1 + kFadeFrames);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(40, 40)], 1);
  EXPECT_EQ(gRenderState.titleCardVisible, 0);
  // The program state is set back by hand, so the request to leave play does not outlast this
  // test.
  gRunState.programState = kStateOpenSlot;
}

TEST_F(Stairs, DungeonFourAsksForTheAlbumFloorWhileItsItemIsCarried) {
  gHeroState.area = 4, gHeroState.floor = 10;
  gItemState.inventoryCount = 1;
  gItemState.inventory[1].kind = 716;
  // Starts at 0, so the special floor found below comes from the carried item and not from an
  // older request.
  gFloorState.specialFloorRequest = 0;
  KitSeedRand(2);
  GoDown();
  EXPECT_EQ(gHeroState.floor, 11);
  EXPECT_EQ(gItemState.carriesKind716, 1);
  EXPECT_EQ(gFloorState.roomGridFloor, 0);  // the request made it a special floor
}

// ---- The dungeon entries ---------------------------------------------------------------

TEST_F(Stairs, TheSevenEntries) {
  struct Case {
    int area;
    int fadeFrames;
    // Stands for both the hp and the maximum hp. 0 marks the dungeons that leave level, hp and
    // gold as the hero brought them.
    int hp;  // after a fresh start, 0 none
  } cases[] = {{1, 10, 0}, {2, 18, 0}, {3, 18, 15}, {4, 18, 0}, {5, 18, 15}, {6, 18, 15}, {7, 18, 100}};
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE("dungeon " + std::to_string(c.area));
    gHeroState.area = 0, gHeroState.floor = 0;
    gFloorState.inHub = 1;
    gRenderState.hubMapShift = 590;
    // None of these values equals a fresh start's, so a field that was not reset, or was reset
    // when it should be kept, shows up in the checks below.
    gHeroState.heroHp = 40, gHeroState.heroMaxHp = 45, gItemState.gold = 900, gHeroState.heroLevel = 9, gHeroState.heroExp = 4000;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 20;
    gHeroState.heroFullness = 30;
    gMenuState.stairsPromptOpen = 1;
    gFloorState.stayedOnStairs = 1;
    // The hub's card still counting when the hero leaves.
    gRenderState.titleCardVisible = 1;
    gRenderState.titleCardFrame = 19;
    gFloorState.runDeepestFloor = 0;
    gSoundState.specialTrackLock = 977;
    gHubState.storyStage = 1;
    gFloorState.jailerReturnTaken = 1;
    KitSeedRand(30 + c.area);
    FramesSince();
    EnterDungeonNumber(c.area);
    EXPECT_EQ(gHeroState.area, c.area);
    EXPECT_EQ(gHeroState.floor, 1);
    EXPECT_EQ(gFloorState.inHub, 0);
    EXPECT_EQ(gFloorState.runDeepestFloor, 1);
    EXPECT_EQ(gMenuState.stairsPromptOpen, 0);
    EXPECT_EQ(gFloorState.stayedOnStairs, 0);
    EXPECT_EQ(gRenderState.hubMapShift, c.area == 5 || c.area == 6 ? 0 : 590);
    EXPECT_EQ(gFrameState.fadeStep, 0);
    EXPECT_GT(gFloorState.runStartTime[0], 2000);
    // The entry item: the only thing carried into the fresh-start dungeons.
    ASSERT_EQ(gItemState.inventoryCount, 1);
    EXPECT_EQ(gItemState.inventory[1].kind, 602);
    EXPECT_EQ(gItemState.kindKnown[602], 1);
    const int notices = (gRenderState.monstersRevealed == 1 ? kMonsterHouseNoticeFrames : 0);
    // Floor 1 of dungeon 6 plays the mansion's arrival scene on top.
    if (c.area != 6) {
      EXPECT_EQ(FramesSince(), c.fadeFrames + 1 + notices);
      // The dungeon's card counts its frames from the start.
      EXPECT_EQ(gRenderState.titleCardVisible, 1);
      // The hub's card stood at frame 19. The new card must begin at 0 and so has counted no more
      // than the notice frames.
      EXPECT_EQ(gRenderState.titleCardFrame, notices);
    }
    if (c.hp != 0) {
      EXPECT_EQ(gHeroState.heroHp, c.hp);
      EXPECT_EQ(gHeroState.heroMaxHp, c.hp);
      EXPECT_EQ(gItemState.gold, 0);
      EXPECT_EQ(gHeroState.heroLevel, 1);
      EXPECT_EQ(gHeroState.heroExp, 0);
      EXPECT_EQ(gHeroState.heroSpirit, 8);
      EXPECT_EQ(gHeroState.heroMaxSpirit, 8);
      EXPECT_EQ(gHeroState.heroFullness, 100);
      EXPECT_EQ(gHeroState.heroMaxFullness, 100);
    } else {
      EXPECT_EQ(gHeroState.heroHp, 40);
      EXPECT_EQ(gItemState.gold, 900);
      EXPECT_EQ(gHeroState.heroLevel, 9);
    }
    EXPECT_EQ(gHubState.storyStage, c.area == 3 ? 2 : 1);
    EXPECT_EQ(gFloorState.jailerReturnTaken, c.area == 5 ? 0 : 1);
    EXPECT_EQ(gHubState.dungeon5Opened, c.area == 5 ? 1 : 0);
    EXPECT_EQ(CheckArrival(), "");
    TearDown();
  }
  SetUp();
}

TEST_F(Stairs, EntriesThatAdmitNoItemsRefuse) {
  for (int area : {3, 5, 6, 7}) {
    SetUp();
    SCOPED_TRACE("dungeon " + std::to_string(area));
    gHeroState.area = 0, gHeroState.floor = 0, gFloorState.inHub = 1;
    // One item inside a carried container counts.
    gItemState.inventoryCount = 1;
    gItemState.inventory[1].kind = 800;
    gItemState.inventory[1].containerIndex = 3;
    gItemState.containerInUse[3] = 1;
    gItemState.containers[3][1].kind = 640;
    FramesSince();
    EnterDungeonNumber(area);
    EXPECT_EQ(gHeroState.area, 0);
    EXPECT_EQ(gHeroState.floor, 0);
    EXPECT_EQ(gFloorState.inHub, 1);
    // Kinds 1, 602 and 1004 are not carried here, so being known must not depend on the bag's
    // contents, nor on the entry being granted.
    for (int k : {1, 602, 640, 800, 1004}) EXPECT_EQ(gItemState.kindKnown[k], 1) << "kind " << k;
    EXPECT_EQ(gItemState.inventoryCount, 1);
    // The refusal is shown for 10 frames.
    EXPECT_STREQ(gFrameState.messageLines[0], "アイテムを持っていくことはできません");
    EXPECT_EQ(FramesSince(), 10);
    TearDown();
  }
  SetUp();
}

TEST_F(Stairs, DungeonOneDrawsAVariantOnlyWhenSomethingIsCarried) {
  gHeroState.area = 0;
  KitSeedRand(3);
  EnterDungeonNumber(1);
  EXPECT_EQ(gFloorState.floor12Variant, 0);
  EXPECT_EQ(gItemState.inventory[1].kind, 602);

  // A full bag: no entry item, and a variant by GetRand(3).
  SetUp();
  gHeroState.area = 0;
  gItemState.inventoryCount = 20;
  for (int s = 1; s <= 20; ++s) gItemState.inventory[s].kind = 640;
  // The slot after the twentieth is emptied as a marker: if the entry item were added to a full
  // bag it would be written here.
  gItemState.inventory[21] = ItemRecord{};
  gItemState.inventory[21].kind = 0;
  KitSeedRand(3);
  // The first draw, over a range of 3, is forced to 2, which must come out as the variant. The
  // seed set just before serves the draws that follow.
  KitScriptRand({{2, 3}}, KitAfterScript::kGenerator);  // the variant; the first floor from the generator
  EnterDungeonNumber(1);
  EXPECT_EQ(gFloorState.floor12Variant, 2);
  EXPECT_EQ(gItemState.inventoryCount, 20);
  EXPECT_EQ(gItemState.inventory[21].kind, 0);
  EXPECT_EQ(gItemState.kindKnown[640], 1);
  EXPECT_EQ(gItemState.inventory[20].identified, 1);
}

TEST_F(Stairs, TheEntryItemIsAFreshRecord) {
  gHeroState.area = 0;
  gItemState.inventoryCount = 2;
  gItemState.inventory[1].kind = 640;
  gItemState.inventory[2].kind = 640;
  // Leftovers of an item removed earlier in the slot the entry item takes.
  gItemState.inventory[3].curse = 1;
  gItemState.inventory[3].special = 2;
  gItemState.inventory[3].abilityCount = 4;
  KitSeedRand(5);
  EnterDungeonNumber(4);
  ASSERT_EQ(gItemState.inventoryCount, 3);
  EXPECT_EQ(gItemState.inventory[3].kind, 602);
  EXPECT_EQ(gItemState.inventory[3].curse, 0);
  EXPECT_EQ(gItemState.inventory[3].special, 0);
  EXPECT_EQ(gItemState.inventory[3].abilityCount, 0);
}

TEST_F(Stairs, DungeonsOneAndFourKeepTheAppearanceNamesTheOthersDealAnew) {
  // A working folder of its own with the names file.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // An array and not a pointer to a literal, because mkdtemp writes the folder's real name over
  // the X characters.
  char tmpl[] = "/tmp/garneo_deal_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  // An ASSERT, since the names file below has a relative path and would otherwise be written into
  // the folder the tests were started from.
  ASSERT_EQ(chdir(tmpl), 0);
  std::filesystem::create_directories("data");
  {
    std::ofstream out("data/n.dat", std::ios::binary);
    // The names run from w1 to w149, so a dealt name can be told by its first letter from the
    // "old" put in each row beforehand.
    for (int i = 1; i <= 149; ++i) out << "w" << i << "\r\n";
  }
  for (int area : {1, 2, 3, 4}) {
    SetUp();
    SCOPED_TRACE("dungeon " + std::to_string(area));
    gHeroState.area = 0;
    for (auto& row : gItemState.unidentifiedNames) std::strcpy(row, "old");
    KitSeedRand(7);
    EnterDungeonNumber(area);
    // The table's rows begin at kind 100, so row 0 belongs to kind 100 and kind 150 sits in row
    // 50.
    const std::string word = gItemState.unidentifiedNames[0];
    if (area == 1 || area == 4) {
      EXPECT_EQ(word, "old");
    } else {
      EXPECT_EQ(word.substr(0, 1), "w");
    }
    EXPECT_EQ(std::string(gItemState.unidentifiedNames[150 - 100]), "old");  // kind 150 is never dealt a word
    TearDown();
  }
  SetUp();
  // The working folder is changed back before the temporary one is removed, so later tests do not
  // run in a folder that is gone.
  ASSERT_EQ(chdir(cwd), 0);
  std::filesystem::remove_all(tmpl);
}

TEST_F(Stairs, DungeonTwoNotesABareHandedStart) {
  // Each case after the first gives the hero a single thing, so each of the four conditions is
  // shown to cancel the bare-handed mark by itself. That mark is what earns the larger bonus when
  // dungeon 2 is cleared.
  struct Case {
    const char* what;
    int items, orders, gold, hired;
    int bare;
  } cases[] = {{"nothing at all", 0, 0, 0, 0, 1},
               {"an item", 1, 0, 0, 0, 0},
               {"an order pending", 0, 1, 0, 0, 0},
               {"gold", 0, 0, 5, 0, 0},
               {"a hired companion", 0, 0, 0, 1, 0}};
  for (const Case& c : cases) {
    SetUp();
    gHeroState.area = 0;
    gItemState.inventoryCount = c.items;
    if (c.items) gItemState.inventory[1].kind = 640;
    gHubState.orderCount = c.orders;
    gItemState.gold = c.gold;
    gHubState.companionHired = static_cast<uint8_t>(c.hired);
    gChatState.netMode = 0;
    // Left at 1 as if from an earlier run, while netMode is 0, so the entry has to clear it.
    gChatState.runWasOnline = 1;
    KitSeedRand(5);
    EnterDungeonNumber(2);
    EXPECT_EQ(gFloorState.bareHandedRun, c.bare) << c.what;
    EXPECT_EQ(gChatState.runWasOnline, 0) << c.what;  // a new run starts offline
    TearDown();
  }
  SetUp();
}

}  // namespace
