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
#include "frame/input.h"
#include "hero/hero_commands.h"
#include "hero/hero_death.h"
#include "hero/hero_fixture.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "hub/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "menus/menus_state.h"
#include "menus/run_records.h"
#include "monsters/attack_phase.h"
#include "netchat/netchat_state.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"

namespace {

using Script = std::vector<KitScriptedFrame>;
const KitScriptedFrame kConfirm{{kKeyZ}, 0};
const KitScriptedFrame kIdle{{}, 0};

// The game over's confirm, then the records screen's.
const Script kThroughTheRecords = {kConfirm, kIdle, kConfirm};

bool Logged(const char* line) {
  for (const auto& entry : gMessageLog)
    if (std::strcmp(entry, line) == 0) return true;
  return false;
}

class HeroDeath : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    InitItemKindTable();
    std::memset(gRunRecords, 0, sizeof gRunRecords);
    gSaveSlot = 1;
    gDeathCount = 0;
    gGiveUpStage = 0;
    gClearFlags = 1;  // no hub scene unless a test asks for it
    gGameOverFlag = 0;
    gPendingHubScene = 0;
  }
  void TearDown() override {
    KitHeadlessSetScript({});
    HeroTest::TearDown();
  }
  static void Die(int cause, const Script& script) {
    gHeroHp = 0;
    gHeroDead = 1;
    gDeathCause = cause;
    // The script's first frame counts as freshly pressed.
    ClearInputCounters();
    KitHeadlessSetScript(script);
    RunHeroDeath();
  }
};

TEST_F(HeroDeath, AFallToABlowBlinksTellsAndRecordsTheRun) {
  // A walking corpse strikes the hero down; the next frame runs the fall.
  InitMonsterKinds();
  gArea = 1;
  gFloor = 3;
  gInventory[1] = ItemRecord{};
  gInventory[1].kind = 600;
  gInventoryCount = 1;
  gHeroHp = 5;
  const int corpse = AddMonster(24, 11, 10);
  gMonsters[corpse].facing = 4;
  gMonsters[corpse].turnAction = 1;
  KitScriptRand({17, 3});  // the damage, the hit roll
  RunMonsterAttackPhase();
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  ASSERT_EQ(gHeroDead, 1);
  ASSERT_EQ(gDeathCause, 24);

  ClearInputCounters();
  KitHeadlessSetScript(kThroughTheRecords);
  ClearTrace();
  StepPlayFrame();
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"RunHeroDeath"}));
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵ　再起不能"));
  EXPECT_EQ(gDeathCount, 1);
  EXPECT_EQ(gRunRecords[1][1].deathCause, 24);
  EXPECT_EQ(gRunRecords[1][1].floor, 3);
  EXPECT_EQ(gGrudgeKind, 24) << "the killer is registered";
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gInHub, 1);
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gHeroHidden, 0) << "hidden since his fall, he is drawn again in the hotel";
  EXPECT_EQ(gDeathBannerOn, 0);
  EXPECT_EQ(gRunEnded, 1);
  EXPECT_EQ(gTurnTaken, 0);
}

TEST_F(HeroDeath, EveryFallPlaysTheDeathMusicButOnlyAnOrdinaryOneBlinks) {
  // Each presented frame of the fall as one mark: H the hero hidden, * shown
  // with the hit flash, P shown in the story's pose, . shown. A finished
  // dungeon stops right after the game over's first frame: 10 frames, the
  // blinks of an ordinary fall, 40 frames with the lines, the game over.
  const std::string still(10, '.');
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
  const int hook = KitAddPresentHook([&seen] {
    seen += gHeroHidden != 0 ? 'H' : gHitFxOnHero != 0 ? '*' : gStormPose != 0 ? 'P' : '.';
  });
  for (const Case& c : cases) {
    gArea = 1;
    gDungeonFinished = 1;
    gGiveUpStage = static_cast<uint8_t>(c.stage);
    gHeroHidden = 0;
    gHitFxOnHero = 0;
    gRequestedTrack = 0;
    gRunEnded = 0;
    seen.clear();
    Die(5, {kConfirm});
    EXPECT_EQ(seen, c.frames) << c.stage;
    EXPECT_TRUE(Logged(c.line)) << c.stage;
    EXPECT_EQ(gRequestedTrack, 979) << "the death music";
    EXPECT_EQ(gStormPose, 0) << "the story pose ends with the game over";
  }
  KitRemovePresentHook(hook);
}

TEST_F(HeroDeath, AfterAFinishedDungeonNoDeathIsCountedAndTheTitleFollows) {
  gArea = 1;
  gDungeonFinished = 1;
  gNetMode = 2;
  gNetDeaths = 0;
  Die(5, {kConfirm});
  EXPECT_EQ(gDeathCount, 0);
  EXPECT_EQ(gNetDeaths, 1) << "a death while connected is sent all the same";
  EXPECT_EQ(gProgramState, kStateLeavePlay);
  EXPECT_EQ(gDungeonFinished, 0) << "the run was reset";
  for (const RunRecord& r : gRunRecords[1]) EXPECT_EQ(r.score, 0) << "nothing recorded";
  EXPECT_EQ(gRunEnded, 1);
  gNetMode = 0;
}

TEST_F(HeroDeath, TheBannerSlidesInUntilTheButton) {
  gDungeonFinished = 1;
  gArea = 99;
  gRequestedTrack = 12;
  Die(5, {kIdle, kIdle, kIdle, kConfirm});
  EXPECT_EQ(gDeathBannerX, 345 - 3 * 40);
  EXPECT_EQ(gRequestedTrack, 12) << "no death music in the puzzle mode";
  EXPECT_EQ(gProgramState, kStateLeavePlay);
}

TEST_F(HeroDeath, TheCauseIsSettledBeforeTheRecord) {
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
    SetUp();
    gArea = 1;
    gFloor = c.floor;
    gTimeStopTurns = static_cast<uint8_t>(c.timeStop);
    gAltPersonaCounter = static_cast<uint8_t>(c.persona);
    gGiveUpStage = static_cast<uint8_t>(c.stage);
    gBossFloorActive = c.bossRoom != 0 ? 1 : 0;
    gHeroRoom = static_cast<uint8_t>(c.bossRoom != 0 ? c.bossRoom : 1);
    Die(c.cause, kThroughTheRecords);
    EXPECT_EQ(gRunRecords[1][1].deathCause, c.recorded) << c.what;
    EXPECT_EQ(gGiveUpStage, 0) << c.what;
    TearDown();
  }
  SetUp();
}

TEST_F(HeroDeath, GivingUpNeverRevivesAndTellsItsOwnLines) {
  gArea = 1;
  gAbilityActive[395] = 1;
  gGiveUpStage = 3;
  Die(305, kThroughTheRecords);
  EXPECT_EQ(gRunRecords[1][1].deathCause, 305);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは考えるのをやめた。"));
  EXPECT_FALSE(Logged("死の直前まで時間が戻った！"));

  SetUp();
  gArea = 1;
  gGiveUpStage = 3;
  gAltPersonaCounter = 2;
  Die(305, kThroughTheRecords);
  EXPECT_TRUE(Logged("さびしいよォォォォ……ボス"));
}

TEST_F(HeroDeath, GivingUpFromThePlayFrameUnwindsIntoTheNewRun) {
  // Diagonal + Q asks, Y asks again, the at-sign gives up; then the game
  // over's confirm and the records screen's. The prompt's nested loops and
  // the frame return without a turn on the reset world.
  gArea = 1;
  gFloor = 4;
  gInventory[1] = ItemRecord{};
  gInventory[1].kind = 600;
  gInventoryCount = 1;
  KitHeadlessSetScript({{{kKeyY}, 0}, kIdle, {{kKeyAt}, 0}, kIdle, kConfirm, kIdle, kConfirm});
  SetButton(kButtonDiagonal, 1);
  SetKey(kKeyQ, 1);
  PlayPass();
  EXPECT_EQ(gHeroTrace, (std::vector<std::string>{"PromptGiveUp", "RunGiveUpConfirmLoop"}))
      << "no world turn after the give-up";
  EXPECT_EQ(gRunRecords[1][1].deathCause, 305);
  EXPECT_EQ(gRunRecords[1][1].floor, 4);
  EXPECT_TRUE(Logged("ｶﾞﾙﾈｵは考えるのをやめた。"));
  EXPECT_EQ(gGiveUpStage, 0);
  EXPECT_EQ(gHeroDead, 0);
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gHeroX, 15);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(gDeathCount, 1);
  EXPECT_EQ(gRunEnded, 0) << "the next frame plays on";
}

TEST_F(HeroDeath, AGameOverInTheHubRebuildsTheHub) {
  gArea = 0;
  gInHub = 1;
  gFloor = 0;
  Die(5, {kConfirm});
  EXPECT_EQ(gArea, 0);
  EXPECT_EQ(gInHub, 1);
  EXPECT_EQ(gHeroX, 15);
  EXPECT_EQ(gHeroY, 8);
  EXPECT_EQ(gHeroHp, 15) << "a new run";
  EXPECT_EQ(gDeathCount, 1);
  EXPECT_TRUE(std::filesystem::exists("01.dat"));
  for (const RunRecord& r : gRunRecords[0]) EXPECT_EQ(r.score, 0) << "nothing recorded";
  EXPECT_EQ(gRunEnded, 1);
}

TEST_F(HeroDeath, TheFirstGameOverQueuesTheHotelSceneOnce) {
  gClearFlags = 0;
  gDungeonFinished = 1;  // the title follows: the queued scene stays queued
  Die(5, {kConfirm});
  EXPECT_EQ(gPendingHubScene, 5);
  EXPECT_EQ(gGameOverFlag, 1);

  gPendingHubScene = 0;
  gRunEnded = 0;
  gDungeonFinished = 1;
  Die(5, {kConfirm});
  EXPECT_EQ(gPendingHubScene, 0) << "only the first game over of the save";

  gGameOverFlag = 0;
  gClearFlags = 2;
  gRunEnded = 0;
  gDungeonFinished = 1;
  Die(5, {kConfirm});
  EXPECT_EQ(gPendingHubScene, 0) << "not once a dungeon was cleared";
}

TEST_F(HeroDeath, AClosedWindowInTheGameOverEndsTheProgram) {
  int exits = 0;
  static int* counter = nullptr;
  counter = &exits;
  gShellSeams.exitProgram = [](int) { ++*counter; };
  KitHeadlessRequestClose();
  gArea = 1;
  gFloor = 1;
  gDeathBannerOn = 1;
  gHeroHidden = 1;
  gStormPose = 1;
  RunGameOverScreen();
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(gArea, 1) << "nothing of the run's end ran";
  EXPECT_EQ(gRunRecords[1][1].score, 0) << "nothing recorded";
  EXPECT_EQ(gRunEnded, 0);
  // The pictures go all the same.
  EXPECT_EQ(gDeathBannerOn, 0);
  EXPECT_EQ(gHeroHidden, 0);
  EXPECT_EQ(gStormPose, 0);
}

// The slot saved at a window closed under the game over still holds the
// fall, which plays again when it is loaded and is counted then: the slot
// must not count it already.
TEST_F(HeroDeath, AFallCutShortByAClosedWindowIsNotCountedInTheSlot) {
  static int countAtExit = -1;
  countAtExit = -1;
  gShellSeams.exitProgram = [](int) { countAtExit = gDeathCount; };
  gArea = 1;
  gFloor = 1;
  KitHeadlessRequestClose();
  Die(5, {});
  EXPECT_EQ(countAtExit, 0) << "the exit handlers' save";
  EXPECT_EQ(gArea, 1) << "nothing of the run's end ran";
}

TEST_F(HeroDeath, TheTimeRewindRevivesTheHeroAndUsesUpTheDisc) {
  gArea = 2;
  gInventory[1] = ItemRecord{};
  gInventory[1].kind = 395;
  gInventory[1].identified = 1;
  gInventoryCount = 1;
  gEquippedAbilitySlotMask = 2;
  gEquippedAbilityKind = 395;
  gAbilityActive[395] = 1;
  gHeroMaxHp = 40;
  gHeroSpirit = 0;
  gHeroMaxSpirit = 9;
  gFloorTurns = 900;
  gHeroBlind = 1;
  gHeldBy = 3;
  gTimeStopTurns = 2;
  const int m = AddMonster(5, 30, 30);
  gMonsters[m].moved = 1;
  gMonsters[m].turnAction = 1;
  gMonsters[m].specialRequest = 1;
  Die(5, {kConfirm});
  EXPECT_EQ(gHeroDead, 0);
  EXPECT_EQ(gHeroHp, 40);
  EXPECT_EQ(gHeroSpirit, 9);
  EXPECT_EQ(gFloorTurns, 749);
  EXPECT_EQ(gHeroBlind, 0);
  EXPECT_EQ(gHeldBy, 0);
  EXPECT_EQ(gTimeStopTurns, 0);
  EXPECT_EQ(gInventoryCount, 0) << "the DISC is used up";
  EXPECT_EQ(gEquippedAbilitySlotMask, 0);
  EXPECT_EQ(gMonsters[m].moved, 0);
  EXPECT_EQ(gMonsters[m].turnAction, 0);
  EXPECT_EQ(gMonsters[m].specialRequest, 0);
  EXPECT_TRUE(Logged("死の直前まで時間が戻った！"));
  EXPECT_STREQ(gMessageLines[4], "ｴﾈﾙｷﾞｰを使い果たして消滅した。");
  EXPECT_EQ(gDeathCount, 0);
  EXPECT_EQ(gRunEnded, 0) << "the turn goes on";
  EXPECT_EQ(gArea, 2);
}

TEST_F(HeroDeath, TheRevivalBlastSparesOnlyTheListedKindsAndHitsTheBossesForTen) {
  InitMonsterKinds();
  gArea = 2;
  gInventory[1] = ItemRecord{};
  gInventory[1].kind = 395;
  gInventoryCount = 1;
  gEquippedAbilitySlotMask = 2;
  gEquippedAbilityKind = 395;
  gAbilityActive[395] = 1;
  // In the hero's room: everyone but the angry keeper, two bosses and the
  // companions is destroyed, the bomb tank too (the blast spares nobody).
  const int corpse = AddMonster(24, 20, 20);
  const int keeper = AddMonster(34, 21, 20);
  const int labyrinthBoss = AddMonster(132, 22, 20);
  const int summoner = AddMonster(143, 23, 20);
  const int companion = AddMonster(24, 24, 20);
  gMonsters[companion].flags = 0x10;
  const int tank = AddMonster(17, 25, 20);
  // The two kills' drop rolls (lost), the area music's variant.
  KitScriptRand({{5, 998}, {5, 9}, {0, 1}});
  Die(5, {kConfirm});
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gMonsters[corpse].kind, 0);
  EXPECT_EQ(gMonsters[tank].kind, 0);
  for (int spared : {keeper, labyrinthBoss, summoner, companion}) {
    EXPECT_NE(gMonsters[spared].kind, 0) << spared;
    EXPECT_EQ(gMonsters[spared].hp, 10) << spared;
  }

  // From a corridor the blast reaches the hero's neighbours alone: the two
  // other bosses beside him take 10 each, as from his blow.
  gHeroDead = 0;
  gAbilityActive[395] = 1;
  gEquippedAbilityKind = 395;
  gInventory[1] = ItemRecord{};
  gInventory[1].kind = 395;
  gInventoryCount = 1;
  gEquippedAbilitySlotMask = 2;
  SetTile(10, 10, kTileCorridor);
  PutHero(10, 10);
  const int harpooner = AddMonster(171, 11, 10);
  const int jailer = AddMonster(184, 10, 11);
  gMonsters[harpooner].hp = 100;
  gMonsters[jailer].hp = 100;
  KitScriptRand({{0, 1}});
  Die(5, {kConfirm});
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(gMonsters[harpooner].hp, 90);
  EXPECT_EQ(gMonsters[jailer].hp, 90);
}

}  // namespace
