// Start-up, the exit handlers, the title and play loops and the program states.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "archive/archive_encode.h"
#include "archive/unscramble40.h"
#include "audio/audio_state.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/stairs.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "frame/settings_file.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "support/shell_fixture.h"
#include "run/hub_state.h"
#include "support/scene_input.h"

namespace {

int gTitleCalls = 0;
int gPlayCalls = 0;
int gQuitAfterPlayFrames = 0;

void TitleQuits() {
  ++gTitleCalls;
  gRunState.quitRequested = 1;
}
void TitleStartsPlay() {
  ++gTitleCalls;
  gRunState.titleActive = 0;
  gRunState.programState = kStateOpenSlot;
}
void TitleStartsPlayOnSecondCall() {
  if (++gTitleCalls == 2) {
    gRunState.titleActive = 0;
    gRunState.programState = kStateOpenSlot;
  }
}
void PlayQuitsAfterSomeFrames() {
  if (++gPlayCalls >= gQuitAfterPlayFrames) gRunState.quitRequested = 1;
}

class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteRecentNamesFile();
    WriteAppearanceNamesFile();
    // As at program start.
    gRunState.programState = kStateOpenSlot;
    gRunState.titleActive = 0;
    gTitleCalls = gPlayCalls = 0;
    gQuitAfterPlayFrames = 1000;
    // A new game plays the opening and the awakening: a player confirms
    // their lines.
    KitHeadlessSetFrameSource(ConfirmEveryOtherFrame);
  }
  void TearDown() override {
    KitHeadlessSetFrameSource(nullptr);
    ShellTest::TearDown();
  }
};

TEST_F(ProgramTest, StartUpRunsInOrderAndRegistersTheExitHandlers) {
  gShellSeams.titleStep = TitleQuits;
  EXPECT_EQ(WinMain(), 0);
  const char* order[] = {"CheckCpuSimdSupport", "RegisterExitHandlers", "SetArchiveKey",   "CheckDataArchive",
                         "InitGameGlobals",     "LoadSettingsFile",     "InitDirectMusic", "OpenExtraData",
                         "KitInit",             "MakeScreens",          "ReadExtraData",   "TitleLoop",
                         "RunTitleScreen"};
  int last = -1;
  for (const char* step : order) {
    int at = TraceIndex(step);
    ASSERT_GT(at, last) << step;
    last = at;
  }
  ASSERT_EQ(gExitHandlers.size(), 3u);
  EXPECT_EQ(gExitHandlers[0], &ShutdownGame);
  EXPECT_EQ(gExitHandlers[1], &SaveGameSlot);
  EXPECT_EQ(gExitHandlers[2], &SaveSettingsFile);
  EXPECT_EQ(gShellState.saveHeadSize, 832);
  EXPECT_EQ(gRunState.settings.musicDevice, 1);
  EXPECT_GT(gResourceState.canvas, 0);
  for (int slot : {24, 25, 36, 37}) EXPECT_GT(gResourceState.images[slot], 0) << slot;
  // Quitting shows the title frame in which quit was chosen.
  EXPECT_EQ(KitHeadlessFlipCount(), 1);
  EXPECT_EQ(gTitleCalls, 1);
  // The settings file was created with the defaults.
  EXPECT_EQ(FileSize("00.dat"), 192);
}

TEST_F(ProgramTest, MusicDeviceIsForcedToTheCommandInterfaceEveryStart) {
  SettingsRecord r{};
  r.musicDevice = 0;
  r.musicVolume = 10;
  r.framePeriodMs = 22;
  std::string bytes(reinterpret_cast<const char*>(&r), sizeof r);
  WriteFile("00.dat", bytes);
  gShellSeams.titleStep = TitleQuits;
  WinMain();
  EXPECT_EQ(gRunState.settings.musicDevice, 1);
  EXPECT_EQ(gRunState.musicVolume, 10);
  EXPECT_EQ(gFrameState.frameWaitMs, 22);
}

TEST_F(ProgramTest, ExitHandlersRunSettingsThenSlotThenShutdown) {
  gShellSeams.titleStep = TitleQuits;
  WinMain();
  gTraceLog.clear();
  for (auto it = gExitHandlers.rbegin(); it != gExitHandlers.rend(); ++it) (*it)();
  ASSERT_EQ(gTraceLog.size(), 3u);
  EXPECT_EQ(gTraceLog[0], "SaveSettingsFile");
  EXPECT_EQ(gTraceLog[1], "SaveGameSlot");
  EXPECT_EQ(gTraceLog[2], "ShutdownGame");
  EXPECT_FALSE(FileExists("01.dat"));  // the title screen was active: no save
}

TEST_F(ProgramTest, NewGameWhenTheSlotHasNoFileThenPlay) {
  gShellSeams.titleStep = TitleStartsPlay;
  gShellSeams.playStep = PlayQuitsAfterSomeFrames;
  gQuitAfterPlayFrames = 1;
  EXPECT_EQ(WinMain(), 0);
  const char* order[] = {"ClearSlotState",   "ClearFloorState",  "ShuffleUnidentifiedNames", "ApplySmallMapLayout",
                         "StopCurrentTrack", "PlayOpeningScene", "SetUpHubFloor",            "StepPlayFrame"};
  int last = TraceIndex("RunTitleScreen");
  for (const char* step : order) {
    int at = TraceIndex(step);
    ASSERT_GT(at, last) << step;
    last = at;
  }
  EXPECT_EQ(TraceIndex("ResumeSavedGame"), -1);
  EXPECT_EQ(gRunState.programState, kStatePlay);
  // The new game's appearance names come from the file's lines.
  EXPECT_EQ(std::string(gItemState.unidentifiedNames[0]).substr(0, 1), "w");
  EXPECT_EQ(std::string(gItemState.unidentifiedContainerNames[0]).substr(0, 4), "long");
  // The opening played and left the awakening for the hub, which played it
  // and left the arrival for the first floor.
  EXPECT_GT(KitHeadlessFlipCount(), 300);
  EXPECT_EQ(gHubState.pendingHubScene, 2);
  EXPECT_EQ(gHeroState.heroX, 15);
  EXPECT_EQ(gHeroState.heroY, 8);
}

TEST_F(ProgramTest, AnExistingSlotIsResumed) {
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  gHeroState.area = 0;
  gHeroState.heroX = 20;
  gHeroState.heroY = 10;
  SaveGameSlot();
  ASSERT_TRUE(FileExists("01.dat"));
  gRunState.programState = kStateOpenSlot;
  gShellSeams.titleStep = TitleStartsPlay;
  gShellSeams.playStep = PlayQuitsAfterSomeFrames;
  gQuitAfterPlayFrames = 1;
  WinMain();
  int resume = TraceIndex("ResumeSavedGame");
  ASSERT_NE(resume, -1);
  EXPECT_GT(TraceIndex("LoadGameSlot"), resume);
  EXPECT_GT(TraceIndex("SetUpHubFloor"), resume);
  EXPECT_EQ(TraceIndex("PlayOpeningScene"), -1);
  EXPECT_EQ(gHeroState.heroX, 20);
}

TEST_F(ProgramTest, ResumingInADungeonReplaysItsTrackAndMarksTheHero) {
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  gHeroState.area = 3;
  gHeroState.floor = 9;
  gHeroState.heroX = 30;
  gHeroState.heroY = 20;
  gSoundState.currentTrack = 305;
  SaveGameSlot();
  ClearSlotState();
  gSoundState.requestedTrack = 0;
  // The last card still counting when the game is loaded.
  gRenderState.titleCardVisible = 1;
  gRenderState.titleCardFrame = 15;
  ResumeSavedGame();
  EXPECT_EQ(gSoundState.requestedTrack, 305);
  EXPECT_EQ(gRenderState.titleCardVisible, 1);
  EXPECT_EQ(gRenderState.titleCardFrame, 0);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(30, 20)], 1);
  EXPECT_EQ(TraceIndex("SetUpHubFloor"), -1);
}

// A slot opened from the title starts play under no picture that a scene
// of the game played before left on (a window closed in the middle of it,
// the program going on): here a dungeon slot, which builds no hub.
TEST_F(ProgramTest, AnOpenedSlotPlaysUnderNoPictureOfTheGameBefore) {
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  gHeroState.area = 3;
  gHeroState.floor = 9;
  gHeroState.heroX = 30;
  gHeroState.heroY = 20;
  SaveGameSlot();
  ClearSlotState();
  gEffectState.letterbox = 10;
  gEffectState.overlaySelector = 1;
  gRenderState.fadeImageMode = 2;
  gRenderState.deathBannerOn = 1;
  gRenderState.salonPicture = 1;
  gRunState.programState = kStateOpenSlot;
  OpenChosenSlot();
  EXPECT_EQ(gHeroState.area, 3);
  EXPECT_EQ(gEffectState.letterbox, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_EQ(gRenderState.deathBannerOn, 0);
  EXPECT_EQ(gRenderState.salonPicture, 0);
  EXPECT_EQ(gHeroState.heroHidden, 0);
}

TEST_F(ProgramTest, ADamagedSlotStartsANewGameWithoutAFurtherHubSetUp) {
  WriteFile("01.dat", "not a save");
  gRunState.saveSlot = 1;
  ResumeSavedGame();
  EXPECT_EQ(TraceIndex("PlayOpeningScene") >= 0, true);
  int hubSetUps = 0;
  for (const std::string& s : gTraceLog) hubSetUps += s == "SetUpHubFloor";
  EXPECT_EQ(hubSetUps, 1);
  EXPECT_TRUE(FileExists("01.dat.damaged"));
}

void TurnOnSecondFrame() {
  ++gPlayCalls;
  if (gPlayCalls == 2) gRunState.turnTaken = 1;
  if (gPlayCalls == 4) gRunState.quitRequested = 1;
}

TEST_F(ProgramTest, ATakenTurnRunsOneWorldTurnAndIsCleared) {
  gShellSeams.titleStep = TitleStartsPlay;
  gShellSeams.playStep = TurnOnSecondFrame;
  WinMain();
  int turns = 0;
  for (const std::string& s : gTraceLog) turns += s == "RunWorldTurn";
  EXPECT_EQ(turns, 1);
  EXPECT_EQ(gRunState.turnTaken, 0);
}

void PlayReturnsToTitle() {
  ++gPlayCalls;
  ReturnToTitle();
}
void TitleQuitsOnSecondVisit() {
  ++gTitleCalls;
  if (gTitleCalls == 1) {
    gRunState.titleActive = 0;
    gRunState.programState = kStateOpenSlot;
  } else {
    gRunState.quitRequested = 1;
  }
}

TEST_F(ProgramTest, StateNinetyEightGoesBackToTheTitleLoopAndStays) {
  gShellSeams.titleStep = TitleQuitsOnSecondVisit;
  gShellSeams.playStep = PlayReturnsToTitle;
  WinMain();
  EXPECT_EQ(gTitleCalls, 2);
  EXPECT_EQ(gPlayCalls, 1);
  EXPECT_EQ(gRunState.programState, kStateLeavePlay);
  EXPECT_EQ(gRunState.titleActive, 1);
}

void PlayClosesTheWindow() {
  if (++gPlayCalls == 2) KitHeadlessRequestClose();
}

TEST_F(ProgramTest, AClosedWindowEndsTheLoops) {
  gShellSeams.titleStep = TitleStartsPlay;
  gShellSeams.playStep = PlayClosesTheWindow;
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(gPlayCalls, 2);
  EXPECT_EQ(PollMessagesAndInput(), -1);
}

TEST_F(ProgramTest, TheLoopsPaceTheirFramesToThePeriod) {
  SettingsRecord r{};
  r.musicVolume = 10;
  r.framePeriodMs = 40;
  WriteFile("00.dat", std::string(reinterpret_cast<const char*>(&r), sizeof r));
  gShellSeams.titleStep = TitleStartsPlayOnSecondCall;
  gShellSeams.playStep = PlayQuitsAfterSomeFrames;
  gQuitAfterPlayFrames = 4;
  int start = GetNowCount();
  WinMain();
  // One title frame, the new game's opening and awakening, the hub set-up's
  // title card and four play frames shown, each after the period since the
  // one before.
  const int flips = KitHeadlessFlipCount();
  EXPECT_GT(flips, 6);
  EXPECT_GE(GetNowCount() - start, (flips - 2) * 40);
  EXPECT_LE(GetNowCount() - start, (flips - 1) * 40);
}

// The program from its title into play, where `play` is every play frame's
// step; the steps and the exit handlers are printed as they run.
void PrintStep(const char* step) { std::fprintf(stderr, "[%s]\n", step); }
void PlayFromTheTitleWithTracedSteps(void (*play)()) {
  ResetShellSeams();
  gShellSeams.trace = PrintStep;
  gShellSeams.titleStep = TitleStartsPlay;
  gShellSeams.playStep = play;
  WinMain();
}

// The real exit path: a window closed inside a modal loop ends the program
// with exit(0), and the C library runs the handlers in their order.
void PlayWaitsWithTheWindowClosed() {
  gRunState.musicVolume = 12;
  KitHeadlessRequestClose();
  WaitForConfirmKey();
}

TEST_F(ProgramTest, ClosingTheWindowInAModalLoopSavesThroughTheExitHandlers) {
  EXPECT_EXIT(
      PlayFromTheTitleWithTracedSteps(PlayWaitsWithTheWindowClosed),
      ::testing::ExitedWithCode(0), "SaveSettingsFile.*SaveGameSlot.*ShutdownGame");
  ASSERT_EQ(FileSize("00.dat"), 192);
  SettingsRecord r{};
  std::string bytes = ReadFile("00.dat");
  std::memcpy(&r, bytes.data(), sizeof r);
  EXPECT_EQ(r.musicVolume, 12);
  EXPECT_EQ(FileSize("01.dat"), static_cast<long long>(kSaveFileBytes));
}

// The steered bullet pumps the window at every cell of its flight: a window
// closed meanwhile ends the program through the exit handlers, which save.
void PlaySteersABulletWithTheWindowClosed() {
  // The bullet leaves toward an open cell beside the hero.
  for (int dir : {2, 4, 6, 8}) {
    if (TileAt(gHeroState.heroX + DirDx(dir), gHeroState.heroY + DirDy(dir)) != kTileWall) gHeroState.heroFacing = static_cast<uint8_t>(dir);
  }
  KitHeadlessRequestClose();
  gHeroState.steeredShotRequest = 1;
  PrintStep("steering");
  FireShot();
  PrintStep("the shot returned");
}

TEST_F(ProgramTest, ClosingTheWindowUnderASteeredBulletSavesThroughTheExitHandlers) {
  EXPECT_EXIT(
      PlayFromTheTitleWithTracedSteps(PlaySteersABulletWithTheWindowClosed),
      ::testing::ExitedWithCode(0), "\\[steering\\]\n\\[SaveSettingsFile\\].*SaveGameSlot.*ShutdownGame");
  EXPECT_EQ(FileSize("01.dat"), static_cast<long long>(kSaveFileBytes));
}

// A data file the game cannot go on without, found missing in play: the
// player is told which, scripts see a failure, and the slot is still saved.
void PlayEntersDungeonTwoWithoutTheAppearanceNames() {
  std::remove("data/n.dat");
  EnterDungeon2();
}

TEST_F(ProgramTest, AMissingAppearanceNamesFileEndsTheGameAtTheDungeonEntry) {
  EXPECT_EXIT(
      PlayFromTheTitleWithTracedSteps(PlayEntersDungeonTwoWithoutTheAppearanceNames),
      ::testing::ExitedWithCode(1), "data.n\\.dat.*SaveSettingsFile.*SaveGameSlot.*ShutdownGame");
  // Nothing is saved before play: the slot file is the exit handlers'.
  EXPECT_EQ(FileSize("01.dat"), static_cast<long long>(kSaveFileBytes));
}

TEST_F(ProgramTest, AMissingNamesFileEndsTheProgramWithWordOfItWithoutTouchingTheSettings) {
  std::remove("data/e.dat");
  SettingsRecord r{};
  r.musicVolume = 99;
  r.framePeriodMs = 50;
  const std::string good(reinterpret_cast<const char*>(&r), sizeof r);
  WriteFile("00.dat", good);
  EXPECT_EXIT(
      {
        ResetShellSeams();
        WinMain();
      },
      ::testing::ExitedWithCode(1), "data.e\\.dat");
  EXPECT_EQ(ReadFile("00.dat"), good);
  EXPECT_FALSE(FileExists("01.dat"));
}

// The data set packed in "data.dat" (the loose folder gone). Cut short or
// damaged, it ends the program at once with a failure status and the
// message on standard error; whole, the game starts from it.
TEST_F(ProgramTest, ADataArchiveThatCannotBeReadEndsTheProgramWithWordOfIt) {
  const std::string names = ReadFile("data/e.dat");
  const std::string words = ReadFile("data/n.dat");
  auto bytes = [](const std::string& t) { return std::vector<uint8_t>(t.begin(), t.end()); };
  ArchivePackFolder root{"", {{"e.dat", bytes(names), 0, 0}, {"n.dat", bytes(words), 0, 0}}, {}, 0, 0};
  unsigned char key[40];
  MakeArchiveKey(key);
  ArchivePackOptions options;
  options.keyString = reinterpret_cast<const char*>(key);
  std::vector<uint8_t> packed;
  std::string error;
  ASSERT_TRUE(BuildArchive(root, options, &packed, &error)) << error;
  const std::string good(packed.begin(), packed.end());
  std::filesystem::remove_all("data");

  std::string flipped = good;
  flipped[0] = static_cast<char>(flipped[0] ^ 0x01);
  struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"cut by one byte", good.substr(0, good.size() - 1)},
      {"one bit flipped in its head", flipped},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    WriteFile("data.dat", c.file);
    EXPECT_EXIT(
        {
          ResetShellSeams();
          WinMain();
        },
        ::testing::ExitedWithCode(1), "data\\.dat")
        << c.what;
    EXPECT_FALSE(FileExists("00.dat")) << c.what;
  }

  WriteFile("data.dat", good);
  gShellSeams.titleStep = TitleQuits;
  EXPECT_EQ(WinMain(), 0);
  EXPECT_EQ(gExitCalls, 0);
  EXPECT_STREQ(gRunState.recentNames[0], "name01");
  EXPECT_GT(TraceIndex("InitGameGlobals"), TraceIndex("CheckDataArchive"));
}

}  // namespace
