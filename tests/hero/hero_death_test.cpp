// The hero's death: the fall and its lines, the causes it settles, the
// game-over screen's three ends, and the revival by the time rewind.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_death.h"
#include "hero/hero_fixture.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include "turn/turn_cycle.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "monsters/attack_phase.h"
#include "run/netchat_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"

namespace {

using Script = std::vector<KitScriptedFrame>;
// Z is the button that closes both the game over and the records screen here, so a script needs
// one of these frames for each screen it has to pass.
const KitScriptedFrame kConfirm{{kKeyZ}, 0};
// Put between two confirms, the empty frame releases the key. Without it the second confirm would
// arrive as a held key and not as a new press.
const KitScriptedFrame kIdle{{}, 0};

// The game over's confirm, then the records screen's.
const Script kThroughTheRecords = {kConfirm, kIdle, kConfirm};

// Matches a whole log entry, not a part of it, so a message that the game splits over two rows has
// to be looked up one row at a time.
bool Logged(const char* line) {
  for (const auto& entry : gFrameState.messageLog)
    if (std::strcmp(entry, line) == 0) return true;
  return false;
}

// Runs the hero's death on the world HeroTest builds, with the records, the death count and the
// hub scene flags set to known values. A test first sets the place and the circumstances, then
// calls Die, and checks what the run's end or the revival left behind.
class HeroDeath : public HeroTest {
 protected:
  void SetUp() override {
    // The base set-up resets the world and puts the hero in area 1, so it has to run first; the
    // values below would not be sure to outlast it.
    HeroTest::SetUp();
    InitItemKindTable();
    // With every record zeroed, a score of 0 later proves that no run was written.
    std::memset(gMenuState.runRecords, 0, sizeof gMenuState.runRecords);
    gRunState.saveSlot = 1;
    gHeroState.deathCount = 0;
    gMenuState.giveUpStage = 0;
    gHubState.clearFlags = 1;  // no hub scene unless a test asks for it
    gHeroState.gameOverFlag = 0;
    gHubState.pendingHubScene = 0;
  }
  void TearDown() override {
    // Drops the frames a test left unread while the kit is still up; the base tear-down then ends
    // the kit.
    KitHeadlessSetScript({});
    HeroTest::TearDown();
  }
  // Leaves the hero as a deadly blow would, with no HP, the dead mark and a cause, and calls the
  // fall directly instead of through a play frame. It returns once the fall, and the game over or
  // the revival after it, has run. Area, give-up stage and abilities must be set before the call.
  static void Die(int cause, const Script& script) {
    gHeroState.heroHp = 0;
    gHeroState.heroDead = 1;
    gHeroState.deathCause = cause;
    // The script's first frame counts as freshly pressed.
    ClearInputCounters();
    KitHeadlessSetScript(script);
    RunHeroDeath();
  }
};

// Takes the whole path once, from the monster's blow through the play frame to the new run in the
// hub. The other tests start at Die or at the screen they are about.
TEST_F(HeroDeath, AFallToABlowBlinksTellsAndRecordsTheRun) {
  // A walking corpse strikes the hero down; the next frame runs the fall.
  InitMonsterKinds();
  gHeroState.area = 1;
  gHeroState.floor = 3;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 600;
  gItemState.inventoryCount = 1;
  // Low enough for the single scripted blow to kill.
  gHeroState.heroHp = 5;
  const int corpse = AddMonster(24, 11, 10);
  // Facing 4 is left: the corpse on (11, 10) looks at the hero on (10, 10).
  gFloorState.monsters[corpse].facing = 4;
  gFloorState.monsters[corpse].turnAction = 1;
  KitScriptRand({17, 3});  // the damage, the hit roll
  RunMonsterAttackPhase();
  // Shows that the attack phase took both draws. A draw too few would mean that the blow went
  // another way than the one scripted.
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  // The rest of the test has no meaning unless the blow killed him, hence the assertions that stop
  // the test.
  ASSERT_EQ(gHeroState.heroDead, 1);
  ASSERT_EQ(gHeroState.deathCause, 24);

  ClearInputCounters();
  KitHeadlessSetScript(kThroughTheRecords);
  ClearTrace();
  StepPlayFrame();
  // The frame hands over to the fall and to no other routine, so the trace holds this one entry.
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"RunHeroDeath"}));
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵ　再起不能"));
  EXPECT_EQ(gHeroState.deathCount, 1);
  // The record keeps the cause and floor 3 although the hero is back in area 0 a few lines below,
  // so it is written before the run is reset.
  EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, 24);
  EXPECT_EQ(gMenuState.runRecords[1][1].floor, 3);
  EXPECT_EQ(gHeroState.grudgeKind, 24) << "the killer is registered";
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0) << "hidden since his fall, he is drawn again in the hotel";
  EXPECT_EQ(gRenderState.deathBannerOn, 0);
  EXPECT_EQ(gFrameState.runEnded, 1);
  // The turn must not count as taken, or the play loop would run a world turn on the world just
  // reset.
  EXPECT_EQ(gRunState.turnTaken, 0);
}

TEST_F(HeroDeath, EveryFallPlaysTheDeathMusicButOnlyAnOrdinaryOneBlinks) {
  // Each presented frame of the fall as one mark: H the hero hidden, * shown
  // with the hit flash, P shown in the story's pose, . shown. A finished
  // dungeon stops right after the game over's first frame: 10 frames, the
  // blinks of an ordinary fall, 40 frames with the lines, the game over.
  const std::string still(10, '.');
  // The expected strings follow from the counts above: 10 + 6 + 41 = 57 marks for the ordinary
  // fall, and 10 + 41 = 51 for the two others, which have no blinks.
  struct Case {
    int stage;
    const char* line;
    std::string frames;
  } cases[] = {
      {0, "ｶﾞﾙﾈｵ　再起不能", still + "H*H*H*" + std::string(41, 'H')},
      {3, "ｶﾞﾙﾈｵは考えるのをやめた。", still + std::string(41, '.')},
      {4, "誰が言った言葉……だったか……", still + std::string(41, 'P')},
  };
  std::string seen;
  // The marks are tried in order and the first that applies wins, so a hidden hero reads H even if
  // the hit flash or the pose is set in the same frame.
  const int hook = KitAddPresentHook([&seen] {
    seen += gHeroState.heroHidden != 0 ? 'H' : gRenderState.hitFxOnHero != 0 ? '*' : gRenderState.stormPose != 0 ? 'P' : '.';
  });
  for (const Case& c : cases) {
    gHeroState.area = 1;
    // The run's reset clears this flag, so every case has to set it again; otherwise the game over
    // would go on to the records and the hub and add frames to the string.
    gFloorState.dungeonFinished = 1;
    gMenuState.giveUpStage = static_cast<uint8_t>(c.stage);
    gHeroState.heroHidden = 0;
    gRenderState.hitFxOnHero = 0;
    // Zeroed for each case, so that the 979 checked below was asked for by this fall and not by
    // the one before.
    gSoundState.requestedTrack = 0;
    gFrameState.runEnded = 0;
    seen.clear();
    // A single confirm is enough, as a finished dungeon goes from the game over to the title with
    // no records screen between.
    Die(5, {kConfirm});
    EXPECT_EQ(seen, c.frames) << c.stage;
    EXPECT_TRUE(Logged(c.line)) << c.stage;
    EXPECT_EQ(gSoundState.requestedTrack, 979) << "the death music";
    EXPECT_EQ(gRenderState.stormPose, 0) << "the story pose ends with the game over";
  }
  // The hook holds a reference to the local string, so it must be gone before the test returns; a
  // later frame would write to a dead object.
  KitRemovePresentHook(hook);
}

// A finished dungeon shuts off the death count and the record, but not the count of deaths sent
// while connected. The two counters are checked side by side because they follow different rules.
TEST_F(HeroDeath, AfterAFinishedDungeonNoDeathIsCountedAndTheTitleFollows) {
  gHeroState.area = 1;
  gFloorState.dungeonFinished = 1;
  gChatState.netMode = 2;
  gChatState.netDeaths = 0;
  Die(5, {kConfirm});
  EXPECT_EQ(gHeroState.deathCount, 0);
  EXPECT_EQ(gChatState.netDeaths, 1) << "a death while connected is sent all the same";
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
  EXPECT_EQ(gFloorState.dungeonFinished, 0) << "the run was reset";
  for (const RunRecord& r : gMenuState.runRecords[1]) EXPECT_EQ(r.score, 0) << "nothing recorded";
  EXPECT_EQ(gFrameState.runEnded, 1);
  // Put back by hand so that the connected mode set here does not carry over into other tests.
  gChatState.netMode = 0;
}

TEST_F(HeroDeath, TheBannerSlidesInUntilTheButton) {
  gFloorState.dungeonFinished = 1;
  gHeroState.area = 99;
  // An arbitrary track to compare with: if the fall asked for its own music, the 12 would be gone.
  gSoundState.requestedTrack = 12;
  Die(5, {kIdle, kIdle, kIdle, kConfirm});
  // Four scripted frames give three steps of 40, which take the banner from 345 over 305 and 265
  // to 225.
  EXPECT_EQ(gRenderState.deathBannerX, 345 - 3 * 40);
  EXPECT_EQ(gSoundState.requestedTrack, 12) << "no death music in the puzzle mode";
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
}

// The cause handed to the fall is not always the one recorded: the time stop, the boss rooms and
// the other persona can replace it. Each row changes one circumstance and reads the result from
// the first record.
TEST_F(HeroDeath, TheCauseIsSettledBeforeTheRecord) {
  // A time stop, persona or boss room of 0 means that the circumstance is absent. The last number
  // is the cause the record must hold, for example 113 going in and 259 coming out under a time
  // stop.
  struct Case {
    const char* what;
    int cause, stage, timeStop, persona, floor, bossRoom;
    int recorded;
  } cases[] = {
      {"a blow of kind 113", 113, 0, 0, 0, 3, 0, 113},
      {"kind 113 under a time stop", 113, 0, 2, 0, 3, 0, 259},
      {"kind 114 under a time stop", 114, 0, 1, 0, 3, 0, 284},
      {"the boss rooms of floor 12", 7, 0, 0, 0, 12, 5, 340},
      {"giving up", 305, 3, 0, 0, 3, 0, 305},
      {"giving up on the phone", 305, 3, 0, 4, 3, 0, 279},
  };
  for (const Case& c : cases) {
    // A death resets the run, so each case builds its world anew before it sets its own
    // circumstances.
    SetUp();
    gHeroState.area = 1;
    gHeroState.floor = c.floor;
    gHeroState.timeStopTurns = static_cast<uint8_t>(c.timeStop);
    gHeroState.altPersonaCounter = static_cast<uint8_t>(c.persona);
    gMenuState.giveUpStage = static_cast<uint8_t>(c.stage);
    // One number drives two fields: 5 makes the floor a boss floor with the hero in room 5, while
    // 0 leaves an ordinary floor with him in room 1.
    gFloorState.bossFloorActive = c.bossRoom != 0 ? 1 : 0;
    gHeroState.heroRoom = static_cast<uint8_t>(c.bossRoom != 0 ? c.bossRoom : 1);
    Die(c.cause, kThroughTheRecords);
    EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, c.recorded) << c.what;
    EXPECT_EQ(gMenuState.giveUpStage, 0) << c.what;
    TearDown();
  }
  // The loop's last pass closed the kit and left its folder. The test framework calls TearDown
  // once more after the body, and that call needs a world to take down.
  SetUp();
}

TEST_F(HeroDeath, GivingUpNeverRevivesAndTellsItsOwnLines) {
  gHeroState.area = 1;
  // Ability 395 is the one that rewinds time on a death. It is active here, so only the give-up
  // stage can be what keeps the hero dead.
  gItemState.abilityActive[395] = 1;
  gMenuState.giveUpStage = 3;
  Die(305, kThroughTheRecords);
  EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, 305);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは考えるのをやめた。"));
  EXPECT_FALSE(Logged("死の直前まで時間が戻った！"));

  SetUp();
  gHeroState.area = 1;
  gMenuState.giveUpStage = 3;
  // With the other persona in charge, the same give-up tells a different line.
  gHeroState.altPersonaCounter = 2;
  Die(305, kThroughTheRecords);
  EXPECT_TRUE(Logged("さびしいよォォォォ……ボス"));
}

TEST_F(HeroDeath, GivingUpFromThePlayFrameUnwindsIntoTheNewRun) {
  // Diagonal + Q asks, Y asks again, the at-sign gives up; then the game
  // over's confirm and the records screen's. The prompt's nested loops and
  // the frame return without a turn on the reset world.
  gHeroState.area = 1;
  gHeroState.floor = 4;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 600;
  gItemState.inventoryCount = 1;
  KitHeadlessSetScript({{{kKeyY}, 0}, kIdle, {{kKeyAt}, 0}, kIdle, kConfirm, kIdle, kConfirm});
  // The first frame's input goes straight into the counters; the scripted frames feed the prompts
  // that open inside that same frame.
  SetButton(kButtonDiagonal, 1);
  SetKey(kKeyQ, 1);
  // The two questions, the fall, the game over, the records and the reset all happen inside this
  // one call.
  PlayPass();
  // RunHeroDeath is missing from the trace although a death is counted below: the fall is run from
  // inside the prompt and not handed out by the play frame.
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"PromptGiveUp", "RunGiveUpConfirmLoop"}))
      << "no world turn after the give-up";
  EXPECT_EQ(gMenuState.runRecords[1][1].deathCause, 305);
  EXPECT_EQ(gMenuState.runRecords[1][1].floor, 4);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは考えるのをやめた。"));
  EXPECT_EQ(gMenuState.giveUpStage, 0);
  EXPECT_EQ(gHeroState.heroDead, 0);
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gItemState.inventoryCount, 0);
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gHeroState.heroY, 8);
  EXPECT_EQ(gHeroState.deathCount, 1);
  EXPECT_EQ(gFrameState.runEnded, 0) << "the next frame plays on";
}

TEST_F(HeroDeath, AGameOverInTheHubRebuildsTheHub) {
  gHeroState.area = 0;
  gFloorState.inHub = 1;
  gHeroState.floor = 0;
  // One confirm will do, since a death in the hub has no records screen to close.
  Die(5, {kConfirm});
  EXPECT_EQ(gHeroState.area, 0);
  EXPECT_EQ(gFloorState.inHub, 1);
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gHeroState.heroY, 8);
  // Die had taken the HP to 0, so the 15 can only come from the reset.
  EXPECT_EQ(gHeroState.heroHp, 15) << "a new run";
  EXPECT_EQ(gHeroState.deathCount, 1);
  // The path is relative and so names a file in the test's own folder; the slot was set to 1 by
  // SetUp.
  EXPECT_TRUE(std::filesystem::exists("01.dat"));
  for (const RunRecord& r : gMenuState.runRecords[0]) EXPECT_EQ(r.score, 0) << "nothing recorded";
  EXPECT_EQ(gFrameState.runEnded, 1);
}

TEST_F(HeroDeath, TheFirstGameOverQueuesTheHotelSceneOnce) {
  gHubState.clearFlags = 0;
  gFloorState.dungeonFinished = 1;  // the title follows: the queued scene stays queued
  Die(5, {kConfirm});
  EXPECT_EQ(gHubState.pendingHubScene, 5);
  // The flag outlasts the reset of the run, which is how the second death below knows that it is
  // not the first.
  EXPECT_EQ(gHeroState.gameOverFlag, 1);

  // Emptied by hand so that a scene queued by the second game over would show.
  gHubState.pendingHubScene = 0;
  gFrameState.runEnded = 0;
  gFloorState.dungeonFinished = 1;
  Die(5, {kConfirm});
  EXPECT_EQ(gHubState.pendingHubScene, 0) << "only the first game over of the save";

  // With the flag taken back, this death would count as a first one again, and the cleared dungeon
  // alone holds the scene back.
  gHeroState.gameOverFlag = 0;
  gHubState.clearFlags = 2;
  gFrameState.runEnded = 0;
  gFloorState.dungeonFinished = 1;
  Die(5, {kConfirm});
  EXPECT_EQ(gHubState.pendingHubScene, 0) << "not once a dungeon was cleared";
}

TEST_F(HeroDeath, AClosedWindowInTheGameOverEndsTheProgram) {
  int exits = 0;
  // The handler is a lambda without captures, so it reaches the local count through a static
  // pointer, which is set anew on each run of the test.
  static int* counter = nullptr;
  counter = &exits;
  gShellSeams.exitProgram = [](int) { ++*counter; };
  KitHeadlessRequestClose();
  gHeroState.area = 1;
  gHeroState.floor = 1;
  // The screen is called without the fall before it, so the pictures the fall would have left on
  // are switched on by hand.
  gRenderState.deathBannerOn = 1;
  gHeroState.heroHidden = 1;
  gRenderState.stormPose = 1;
  // The replaced exit returns, where the real one would end the process, so the screen must leave
  // early by itself. The checks below look at the state after that return.
  RunGameOverScreen();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(gHeroState.area, 1) << "nothing of the run's end ran";
  EXPECT_EQ(gMenuState.runRecords[1][1].score, 0) << "nothing recorded";
  EXPECT_EQ(gFrameState.runEnded, 0);
  // The pictures go all the same.
  EXPECT_EQ(gRenderState.deathBannerOn, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gRenderState.stormPose, 0);
}

// The slot saved at a window closed under the game over still holds the
// fall, which plays again when it is loaded and is counted then: the slot
// must not count it already.
TEST_F(HeroDeath, AFallCutShortByAClosedWindowIsNotCountedInTheSlot) {
  static int countAtExit = -1;
  // The static is initialised only once per process, so it is reset here. The value -1 tells a
  // handler that was not called apart from a count of 0.
  countAtExit = -1;
  // The count is read at the moment of the exit and not after Die returns, because that is the
  // state an exit save would store.
  gShellSeams.exitProgram = [](int) { countAtExit = gHeroState.deathCount; };
  gHeroState.area = 1;
  gHeroState.floor = 1;
  KitHeadlessRequestClose();
  Die(5, {});
  EXPECT_EQ(countAtExit, 0) << "the exit handlers' save";
  EXPECT_EQ(gHeroState.area, 1) << "nothing of the run's end ran";
}

TEST_F(HeroDeath, TheTimeRewindRevivesTheHeroAndUsesUpTheDisc) {
  gHeroState.area = 2;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 395;
  gItemState.inventory[1].identified = 1;
  gItemState.inventoryCount = 1;
  // The mask has one bit for each inventory slot: 2 is bit 1, which stands for the DISC in slot 1.
  gItemState.equippedAbilitySlotMask = 2;
  gItemState.equippedAbilityKind = 395;
  gItemState.abilityActive[395] = 1;
  gHeroState.heroMaxHp = 40;
  gHeroState.heroSpirit = 0;
  gHeroState.heroMaxSpirit = 9;
  gHeroState.floorTurns = 900;
  gHeroState.heroBlind = 1;
  gHeroState.heldBy = 3;
  gHeroState.timeStopTurns = 2;
  const int m = AddMonster(5, 30, 30);
  gFloorState.monsters[m].moved = 1;
  gFloorState.monsters[m].turnAction = 1;
  gFloorState.monsters[m].specialRequest = 1;
  Die(5, {kConfirm});
  EXPECT_EQ(gHeroState.heroDead, 0);
  EXPECT_EQ(gHeroState.heroHp, 40);
  EXPECT_EQ(gHeroState.heroSpirit, 9);
  EXPECT_EQ(gHeroState.floorTurns, 749);
  EXPECT_EQ(gHeroState.heroBlind, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  EXPECT_EQ(gHeroState.timeStopTurns, 0);
  EXPECT_EQ(gItemState.inventoryCount, 0) << "the DISC is used up";
  EXPECT_EQ(gItemState.equippedAbilitySlotMask, 0);
  EXPECT_EQ(gFloorState.monsters[m].moved, 0);
  EXPECT_EQ(gFloorState.monsters[m].turnAction, 0);
  EXPECT_EQ(gFloorState.monsters[m].specialRequest, 0);
  EXPECT_TRUE(Logged("死の直前まで時間が戻った！"));
  EXPECT_STREQ(gFrameState.messageLines[4], "ｴﾈﾙｷﾞｰを使い果たして消滅した。");
  EXPECT_EQ(gHeroState.deathCount, 0);
  EXPECT_EQ(gFrameState.runEnded, 0) << "the turn goes on";
  EXPECT_EQ(gHeroState.area, 2);
}

TEST_F(HeroDeath, TheRevivalBlastSparesOnlyTheListedKindsAndHitsTheBossesForTen) {
  InitMonsterKinds();
  gHeroState.area = 2;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 395;
  gItemState.inventoryCount = 1;
  gItemState.equippedAbilitySlotMask = 2;
  gItemState.equippedAbilityKind = 395;
  gItemState.abilityActive[395] = 1;
  // In the hero's room: everyone but the angry keeper, two bosses and the
  // companions is destroyed, the bomb tank too (the blast spares nobody).
  const int corpse = AddMonster(24, 20, 20);
  const int keeper = AddMonster(34, 21, 20);
  const int labyrinthBoss = AddMonster(132, 22, 20);
  const int summoner = AddMonster(143, 23, 20);
  const int companion = AddMonster(24, 24, 20);
  // Flag 0x10 marks a companion. This monster has the same kind as the corpse that is destroyed,
  // so only the flag can spare it.
  gFloorState.monsters[companion].flags = 0x10;
  const int tank = AddMonster(17, 25, 20);
  // The two kills' drop rolls (lost), the area music's variant.
  KitScriptRand({{5, 998}, {5, 9}, {0, 1}});
  Die(5, {kConfirm});
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gFloorState.monsters[corpse].kind, 0);
  EXPECT_EQ(gFloorState.monsters[tank].kind, 0);
  // AddMonster gives 10 HP to each, so a remaining 10 means that the blast did not touch them,
  // bosses included.
  for (int spared : {keeper, labyrinthBoss, summoner, companion}) {
    EXPECT_NE(gFloorState.monsters[spared].kind, 0) << spared;
    EXPECT_EQ(gFloorState.monsters[spared].hp, 10) << spared;
  }

  // From a corridor the blast reaches the hero's neighbours alone: the two
  // other bosses beside him take 10 each, as from his blow.
  gHeroState.heroDead = 0;
  // The first revival used up the DISC and its ability, so all of it is put back for a second
  // death.
  gItemState.abilityActive[395] = 1;
  gItemState.equippedAbilityKind = 395;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 395;
  gItemState.inventoryCount = 1;
  gItemState.equippedAbilitySlotMask = 2;
  // The tile has to be changed before the hero is placed, because PutHero copies his room from the
  // cell he stands on.
  SetTile(10, 10, kTileCorridor);
  PutHero(10, 10);
  const int harpooner = AddMonster(171, 11, 10);
  const int jailer = AddMonster(184, 10, 11);
  gFloorState.monsters[harpooner].hp = 100;
  gFloorState.monsters[jailer].hp = 100;
  // Nobody dies this time, so there are no drop rolls and only the music's draw is left.
  KitScriptRand({{0, 1}});
  Die(5, {kConfirm});
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gFloorState.monsters[harpooner].hp, 90);
  EXPECT_EQ(gFloorState.monsters[jailer].hp, 90);
}

}  // namespace
