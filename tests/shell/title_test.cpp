// The title screen run frame by frame on scripted input: the loading bar, the
// intro and its music, the main menu, the slot list with play and delete,
// the puzzle page, the return to the title; the temporary music files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/temp_music.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "kit/win32.h"
#include "puzzle/puzzle_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "support/shell_fixture.h"

namespace {

std::vector<std::string> gCommands;
void RecordCommand(const char* command) { gCommands.push_back(command); }

class TitleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gShellState.titleState = 0;
    gShellState.titleFade = 0;
    gShellState.titleIntroFrame = 0;
    gShellState.titleBlink = 0;
    gShellState.titleMenuCursor = 0;
    gShellState.titleSlotMode = kSlotModePlay;
    gShellState.titleDeleteAsk = 0;
    gPuzzleState.puzzlePage = 1;
    gPuzzleState.puzzleRow = 1;
    gPuzzleState.puzzleCursorY = 106;
    gShellState.titleLeftForPlay = 0;
    gShellState.loadStage = 0;
    gRunState.titleActive = 1;
    gRunState.programState = kStateOpenSlot;
    std::memset(gResourceState.images, 0, sizeof gResourceState.images);
    std::memset(gShellState.slotSummaries, 0, sizeof gShellState.slotSummaries);
    gCommands.clear();
    gSoundState.musicCommandTrace = RecordCommand;
  }
  void TearDown() override {
    gSoundState.musicCommandTrace = nullptr;
    StopCurrentTrack();
    SetDrawBright(255, 255, 255);
    std::free(gPuzzleState.puzzleNames);
    gPuzzleState.puzzleNames = nullptr;
    gPuzzleState.puzzleCount = 0;
    gShellState.titleState = 0;
    gShellState.loadStage = 0;
    ShellTest::TearDown();
  }

  // One title frame with the keys held in it.
  static void Frame(std::vector<int> keys = {}) {
    KitHeadlessSetScript({Keys(std::move(keys))});
    ASSERT_EQ(PollMessagesAndInput(), 0);
    RunTitleScreen();
  }
  // Frames without input until the state is reached; the number of frames.
  static int RunUntil(int state, int limit = 400) {
    int frames = 0;
    while (gShellState.titleState != state && frames < limit) {
      Frame();
      ++frames;
    }
    EXPECT_EQ(gShellState.titleState, state);
    return frames;
  }
  static void WriteSlot(int slot) { WriteFile("0" + std::to_string(slot) + ".dat", std::string(900, '\0')); }

  static void SetPuzzles(int count) {
    std::free(gPuzzleState.puzzleNames);
    gPuzzleState.puzzleNames = static_cast<char*>(std::calloc(static_cast<size_t>(count), 260));
    for (int i = 0; i < count; ++i) std::snprintf(gPuzzleState.puzzleNames + 260 * i, 260, "puzzle%02d", i);
    gPuzzleState.puzzleCount = count;
    gShellState.titleState = 13;
    gShellState.titleSlotMode = kSlotModePuzzle;
    gPuzzleState.puzzlePage = 1;
    gPuzzleState.puzzleRow = 1;
    gPuzzleState.puzzleCursorY = 106;
  }
};

// A first start: the figure fades in, the loading bar runs one stage a frame
// for 26 frames, the intro starts the title music once, and the title waits
// for a button.
TEST_F(TitleTest, FirstRunLoadsEachStageOnceBehindTheBar) {
  ASSERT_EQ(CreateTempFile(gSoundState.tempMusicPath), 0);
  gRunState.musicVolume = 150;
  std::vector<int> statesSeen;
  int loadingFrames = 0, introFrames = 0;
  for (int frame = 0; frame < 400 && gShellState.titleState != 6; ++frame) {
    const int state = gShellState.titleState;
    const size_t tracesBefore = gTraceLog.size();
    Frame();
    if (statesSeen.empty() || statesSeen.back() != state) statesSeen.push_back(state);
    if (state == 2) {
      // The first 24 frames each run the stage of their number.
      if (loadingFrames < kLoadStages) {
        ASSERT_EQ(gTraceLog.size(), tracesBefore + 1) << "loading frame " << loadingFrames;
        EXPECT_EQ(gTraceLog.back(), "LoadStage" + std::to_string(loadingFrames));
      } else {
        EXPECT_EQ(gTraceLog.size(), tracesBefore);
      }
      ++loadingFrames;
    } else {
      for (size_t i = tracesBefore; i < gTraceLog.size(); ++i)
        EXPECT_EQ(gTraceLog[i].rfind("LoadStage", 0), std::string::npos) << "state " << state;
    }
    if (state == 5) ++introFrames;
  }
  EXPECT_EQ(statesSeen, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(gShellState.titleState, 6);
  EXPECT_EQ(loadingFrames, 26);
  EXPECT_EQ(gShellState.loadStage, 25);
  EXPECT_EQ(introFrames, 20);
  // Loading left its marks.
  EXPECT_EQ(gResourceState.expTable[1], 8);
  EXPECT_GT(gResourceState.fontP16, 0);
  EXPECT_EQ(gResourceState.colorWhite, GetColor(255, 255, 255));
  EXPECT_GT(gResourceState.images[12], 0);

  // The title music: no "data\102.mid" here, so the program's own copy plays
  // through the temporary file, at the volume setting cut to 100.
  EXPECT_EQ(gRunState.musicVolume, 100);
  ASSERT_EQ(gCommands.size(), 4u);
  EXPECT_EQ(gCommands[0], "open data\\102.mid type MPEGvideo alias music");
  EXPECT_EQ(gCommands[1], std::string("open ") + gSoundState.tempMusicPath + " type MPEGvideo alias music");
  EXPECT_EQ(gCommands[2], "setaudio music volume to 100");
  EXPECT_EQ(gCommands[3], "play music repeat");
  EXPECT_TRUE(KitMusicStarted());

  // A press of the confirm button dims the title and brings the menu in.
  Frame({kKeyZ});
  EXPECT_EQ(gShellState.titleState, 7);
  RunUntil(9, 20);
  EXPECT_EQ(gShellState.titleMenuCursor, 0);
  EXPECT_EQ(gCommands.size(), 4u) << "the title music starts once";
}

TEST_F(TitleTest, PressTextButtonsAndBlink) {
  gShellState.titleState = 6;
  gShellState.titleBlink = 498;
  Frame();
  EXPECT_EQ(gShellState.titleBlink, 0) << "back to 0 above 500";
  Frame({kKeyUp});
  EXPECT_EQ(gShellState.titleState, 6) << "arrows do not start";
  for (int key : {kKeyZ, kKeyX, kKeyC, kKeyA, kKeyS, kKeyLeftShift}) {
    gShellState.titleState = 6;
    Frame({key});
    EXPECT_EQ(gShellState.titleState, 7) << "key " << key;
    EXPECT_EQ(gShellState.titleFade, 0);
  }
}

TEST_F(TitleTest, MenuWrapsAndActs) {
  gShellState.titleState = 9;
  for (int want : {1, 2, 3, 4, 0}) {
    Frame({kKeyDown});
    EXPECT_EQ(gShellState.titleMenuCursor, want);
    Frame();
  }
  Frame({kKeyUp});
  EXPECT_EQ(gShellState.titleMenuCursor, 4);
  Frame();
  // Held, the cursor repeats every 5 frames: frames 1 and 6 of 7.
  gShellState.titleMenuCursor = 0;
  for (int i = 0; i < 7; ++i) Frame({kKeyDown});
  EXPECT_EQ(gShellState.titleMenuCursor, 2);
  Frame();

  // The inactive entry does nothing but its sound.
  gShellState.titleMenuCursor = 3;
  gRunState.programState = kStatePlay;
  Frame({kKeyZ});
  EXPECT_EQ(gShellState.titleState, 9);
  EXPECT_EQ(gRunState.programState, kStatePlay);
  EXPECT_EQ(gRunState.quitRequested, 0);
  EXPECT_EQ(gRunState.titleActive, 1);
  Frame();

  struct Case {
    int entry;
    int key;
    int state;
    uint8_t mode;
  };
  for (Case c : {Case{0, kKeyZ, 11, kSlotModePlay}, Case{1, kKeyA, 11, kSlotModeDelete},
                 Case{2, kKeyZ, 13, kSlotModeNoPuzzles}}) {
    gShellState.titleState = 9;
    gShellState.titleMenuCursor = c.entry;
    gRunState.programState = kStateLeavePlay;
    gPuzzleState.puzzleRow = 4;
    gPuzzleState.puzzlePage = 3;
    Frame({c.key});
    EXPECT_EQ(gShellState.titleState, c.state) << "entry " << c.entry;
    EXPECT_EQ(gShellState.titleSlotMode, c.mode) << "entry " << c.entry;
    if (c.entry < 2) {
      EXPECT_EQ(gRunState.programState, kStateOpenSlot);
    } else {
      EXPECT_EQ(gRunState.programState, kStateLeavePlay);
      EXPECT_EQ(gPuzzleState.puzzleRow, 1);
      EXPECT_EQ(gPuzzleState.puzzlePage, 1);
      EXPECT_EQ(gPuzzleState.puzzleCursorY, 106);
    }
    Frame();
  }

  gShellState.titleState = 9;
  gShellState.titleMenuCursor = 4;
  Frame({kKeyZ});
  EXPECT_EQ(gRunState.quitRequested, 1);
  gRunState.quitRequested = 0;

  // Cancel dims the menu back to the title, which waits for a button again.
  gShellState.titleState = 9;
  Frame({kKeyX});
  EXPECT_EQ(gShellState.titleState, 10);
  EXPECT_EQ(RunUntil(12), 6);
  EXPECT_EQ(RunUntil(6), 26);
}

TEST_F(TitleTest, DeleteRemovesTheSlotAndItsNamesFileOnly) {
  WriteSlot(1);
  WriteFile("01n.dat", "names");
  WriteFile("01e.dat", "titles");
  WriteSlot(3);
  ReadSlotSummaries();
  ASSERT_EQ(gShellState.slotSummaries[1].present, 1);
  gShellState.titleState = 11;
  gShellState.titleSlotMode = kSlotModeDelete;
  gRunState.saveSlot = 1;

  Frame({kKeyY});
  EXPECT_TRUE(FileExists("01.dat")) << "Y does nothing before the question";
  Frame({kKeyZ});
  EXPECT_EQ(gShellState.titleDeleteAsk, 1);
  EXPECT_EQ(gRunState.titleActive, 1);
  Frame({kKeyY});
  EXPECT_FALSE(FileExists("01.dat"));
  EXPECT_FALSE(FileExists("01n.dat"));
  EXPECT_TRUE(FileExists("01e.dat"));
  EXPECT_TRUE(FileExists("03.dat"));
  EXPECT_EQ(gShellState.slotSummaries[1].present, 0);
  EXPECT_EQ(gShellState.slotSummaries[3].present, 1);
  EXPECT_EQ(gShellState.titleDeleteAsk, 0);

  // On a slot without a file Y does nothing; the question stays until a
  // cursor move or cancel.
  Frame({kKeyZ});
  Frame({kKeyY});
  EXPECT_EQ(gShellState.titleDeleteAsk, 1);
  Frame();
  Frame({kKeyUp});
  EXPECT_EQ(gRunState.saveSlot, 3);
  EXPECT_EQ(gShellState.titleDeleteAsk, 0);
  Frame();
  Frame({kKeyDown});
  EXPECT_EQ(gRunState.saveSlot, 1);
  Frame({kKeyZ});
  Frame({kKeyX});
  EXPECT_EQ(gShellState.titleDeleteAsk, 0);
  EXPECT_EQ(gShellState.titleState, 11);
  Frame();
  Frame({kKeyX});
  EXPECT_EQ(gShellState.titleState, 9);
  EXPECT_TRUE(FileExists("03.dat"));
}

// Choosing a slot opens it, also from the list shown after a return to the
// title (program state still 98).
TEST_F(TitleTest, PlayOpensTheChosenSlot) {
  gShellState.titleState = 11;
  gShellState.titleSlotMode = kSlotModePlay;
  gRunState.programState = kStateLeavePlay;
  gRunState.saveSlot = 1;
  Frame({kKeyDown});
  Frame({kKeyZ});
  EXPECT_EQ(gRunState.titleActive, 0);
  EXPECT_EQ(gRunState.programState, kStateOpenSlot);
  EXPECT_EQ(gRunState.saveSlot, 2);
}

// Back from play, the title resumes the slot list without loading or music,
// and shows the slot made meanwhile.
TEST_F(TitleTest, ReturnToTitleSkipsLoadingAndRereadsTheSlots) {
  RunUntil(6);
  Frame({kKeyZ});
  RunUntil(9);
  Frame({kKeyZ});
  ASSERT_EQ(gShellState.titleState, 11);
  Frame();
  Frame({kKeyZ});
  ASSERT_EQ(gRunState.titleActive, 0);
  ASSERT_EQ(gShellState.slotSummaries[1].present, 0);

  // Play saved slot 1; then back to the title.
  WriteSlot(1);
  gRunState.titleActive = 1;
  gRunState.programState = kStateLeavePlay;
  gTraceLog.clear();
  gCommands.clear();
  Frame();
  EXPECT_EQ(gShellState.titleState, 11);
  EXPECT_EQ(gShellState.slotSummaries[1].present, 1);
  for (const std::string& step : gTraceLog) EXPECT_EQ(step.rfind("LoadStage", 0), std::string::npos) << step;
  EXPECT_TRUE(gCommands.empty());

  // It can be deleted at once.
  Frame({kKeyX});
  Frame();
  gShellState.titleMenuCursor = 1;
  Frame({kKeyZ});
  ASSERT_EQ(gShellState.titleSlotMode, kSlotModeDelete);
  Frame();
  Frame({kKeyZ});
  Frame({kKeyY});
  EXPECT_FALSE(FileExists("01.dat"));
}

TEST_F(TitleTest, PuzzlePaging) {
  SetPuzzles(25);
  for (int want : {2, 3, 1}) {
    Frame({kKeyRight});
    EXPECT_EQ(gPuzzleState.puzzlePage, want);
    Frame();
  }
  Frame({kKeyLeft});
  EXPECT_EQ(gPuzzleState.puzzlePage, 3);
  Frame();
  // The last page holds the 5 left over.
  Frame({kKeyUp});
  EXPECT_EQ(gPuzzleState.puzzleRow, 5);
  EXPECT_EQ(gPuzzleState.puzzleCursorY, 186);
  Frame();
  Frame({kKeyDown});
  EXPECT_EQ(gPuzzleState.puzzleRow, 1);
  EXPECT_EQ(gPuzzleState.puzzleCursorY, 106);
  Frame();
  Frame({kKeyDown});
  EXPECT_EQ(gPuzzleState.puzzleRow, 2);
  EXPECT_EQ(gPuzzleState.puzzleCursorY, 126);
  Frame();
  // Turning the page puts the cursor on its first row.
  Frame({kKeyRight});
  EXPECT_EQ(gPuzzleState.puzzlePage, 1);
  EXPECT_EQ(gPuzzleState.puzzleRow, 1);
  EXPECT_EQ(gPuzzleState.puzzleCursorY, 106);
  Frame();
  Frame({kKeyUp});
  EXPECT_EQ(gPuzzleState.puzzleRow, 10);
  EXPECT_EQ(gPuzzleState.puzzleCursorY, 286);
  Frame();

  SetPuzzles(10);
  Frame({kKeyRight});
  EXPECT_EQ(gPuzzleState.puzzlePage, 1) << "ten puzzles make one page";
  Frame();
  Frame({kKeyLeft});
  EXPECT_EQ(gPuzzleState.puzzlePage, 1);
  Frame();

  // Cancel frees the list.
  Frame({kKeyX});
  EXPECT_EQ(gShellState.titleState, 9);
  EXPECT_EQ(gPuzzleState.puzzleNames, nullptr);
}

TEST_F(TitleTest, NoPuzzlesPageOnlyLeaves) {
  gShellState.titleState = 13;
  gShellState.titleSlotMode = kSlotModeNoPuzzles;
  Frame({kKeyRight});
  Frame();
  Frame({kKeyDown});
  EXPECT_EQ(gPuzzleState.puzzlePage, 1);
  EXPECT_EQ(gPuzzleState.puzzleRow, 1);
  Frame({kKeyX});
  EXPECT_EQ(gShellState.titleState, 9);
}

TEST_F(TitleTest, MainMenuFrameIsDrawn) {
  gResourceState.colorWhite = GetColor(255, 255, 255);
  SetDrawScreen(gResourceState.canvas);
  ClearDrawScreen();
  DrawMainMenu();
  FlipCanvas();
  int w = 0, h = 0;
  const std::vector<uint32_t>& px = KitHeadlessLastFrame(&w, &h);
  ASSERT_EQ(w, 340);
  auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x] & 0xFFFFFFu; };
  EXPECT_EQ(at(11, 21), 0xFFFFFFu);
  EXPECT_EQ(at(165, 100), 0xFFFFFFu);
  EXPECT_EQ(at(10, 148), 0xFFFFFFu);
  EXPECT_NE(at(9, 22), 0xFFFFFFu) << "the corners are cut";
}

TEST_F(TitleTest, TemporaryFilesAndTheMidiResource) {
  char prefix[8];
  for (int i = 0; i < 20; ++i) {
    std::memset(prefix, 'x', sizeof prefix);
    MakeTempPrefix(prefix);
    ASSERT_EQ(std::strlen(prefix), 3u);
    const bool upper = std::isupper(static_cast<unsigned char>(prefix[0])) != 0;
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(prefix[k])));
      ASSERT_EQ(std::isupper(static_cast<unsigned char>(prefix[k])) != 0, upper);
    }
  }

  ASSERT_EQ(CreateTempFile(gSoundState.tempMusicPath), 0);
  const std::string path = KitNativePath(gSoundState.tempMusicPath);
  EXPECT_TRUE(FileExists(path));
  EXPECT_EQ(FileSize(path), 0);

  ASSERT_EQ(ExtractMidiResource("data\\102.mid"), 0);
  HRSRC resource = FindResourceA(nullptr, "DATA\\102.MID", "MIDI");
  ASSERT_NE(resource, nullptr);
  const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, resource)));
  EXPECT_EQ(ReadFile(path), std::string(bytes, SizeofResource(nullptr, resource)));

  const size_t boxes = KitHeadlessMessageBoxes().size();
  EXPECT_EQ(ExtractMidiResource("data\\no_such.mid"), -3);
  EXPECT_FALSE(FileExists(path));
  EXPECT_STREQ(gSoundState.tempMusicPath, "");
  ASSERT_EQ(KitHeadlessMessageBoxes().size(), boxes + 1);
  EXPECT_EQ(KitHeadlessMessageBoxes().back().substr(0, 16), "data\\no_such.mid");
  // With no temporary file left, the next fallback cannot write.
  EXPECT_EQ(ExtractMidiResource("data\\102.mid"), -2);
  EXPECT_EQ(KitHeadlessMessageBoxes().size(), boxes + 2);
}

}  // namespace
