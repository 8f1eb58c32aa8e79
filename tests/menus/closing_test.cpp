// A window closed while a menu or a question waits ends the program through
// the exit handlers, which save the settings and the slot. Each case runs the
// whole program in a child process.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include "items/item_commands.h"
#include "items/item_names.h"
#include "menus/command_menus.h"
#include "run/run_state.h"
#include "shell/program.h"
#include "frame/settings_file.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

long long FileSize(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

void PrintStep(const char* step) { std::fprintf(stderr, "[%s]\n", step); }

void (*gWaitingLoop)() = nullptr;

void TitleStartsPlay() {
  gRunState.titleActive = 0;
  gRunState.programState = kStateOpenSlot;
}

// The first play frame closes the window and waits in the loop under test.
void PlayWaitsInTheLoop() {
  KitHeadlessRequestClose();
  gWaitingLoop();
}

class ClosingTheWindow : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    std::filesystem::create_directories("data");
    // The two text tables start-up and a new game read.
    std::ofstream names("data/e.dat", std::ios::binary);
    for (int i = 1; i <= 20; ++i) names << "name" << i << "\r\n";
    std::ofstream words("data/n.dat", std::ios::binary);
    for (int i = 1; i <= kAppearanceWords; ++i) words << "w" << i << "\r\n";
    for (int i = 1; i <= kAppearanceLongNames; ++i) words << "long" << i << "\r\n";
  }
};

TEST_F(ClosingTheWindow, InsideAnyMenuOrQuestionSavesAndEnds) {
  struct Case {
    const char* name;
    void (*loop)();
  } cases[] = {
      {"command window", RunMainMenu},
      {"system menu", RunOtherCommandsMenu},
      {"log viewer", RunMessageLogViewer},
      {"give-up", RunGiveUpConfirmLoop},
      {"question", [] { RunYesNoQuestion(1); }},
      {"save and quit", SaveAndQuit},
      {"item command window", [] { BuildItemCommandList(); }},
      {"item list underfoot", [] {
         gItemState.itemListMode = 3;
         RunItemListMenu();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("00.dat");
    std::remove("01.dat");
    gWaitingLoop = c.loop;
    EXPECT_EXIT(
        {
          ResetShellSeams();
          gShellSeams.trace = PrintStep;
          gShellSeams.titleStep = TitleStartsPlay;
          gShellSeams.playStep = PlayWaitsInTheLoop;
          gMenuState.giveUpStage = 1;
          WinMain();
        },
        ::testing::ExitedWithCode(0), "SaveSettingsFile.*SaveGameSlot.*ShutdownGame");
    EXPECT_EQ(FileSize("00.dat"), 192);
    EXPECT_GT(FileSize("01.dat"), 0);
  }
}

}  // namespace
}  // namespace menu_test
