// The options screens: key and pad capture with their swaps and resets, the
// key labels, the speed, the transparency, the message colours, the
// communication row, and where the settings file is written.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

#include "menus/options_screens.h"
#include "run/netchat_state.h"
#include "run/live_settings.h"
#include "frame/settings_file.h"
#include "kit/color_chooser.h"
#include "shell/shell_state.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

std::vector<std::string>& Steps() {
  static std::vector<std::string> s;
  return s;
}

class Options : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    gResourceState.images[8] = MakeScreen(800, 1200, 0);
    gResourceState.images[17] = MakeScreen(1280, 1280, 0);
    gRunState.settingsLoaded = 1;
    gFrameState.frameWaitMs = 30;
    gRunState.windowSizeMode = 0;
    gRunState.mapAlpha = 30;
    gChatState.netMode = 0;
    Steps().clear();
    gShellSeams.trace = [](const char* step) { Steps().emplace_back(step); };
  }
  // How often "00.dat" was written.
  static int Writes() {
    int n = 0;
    for (const std::string& s : Steps()) n += s == "SaveSettingsFile";
    return n;
  }
};

TEST_F(Options, AHeldKeyIsTakenOnAnActionRowAndSwapped) {
  gMenuState.keyConfigOpen = 1;
  // Down onto row 2 and hold Z there; up twice (row 1, then row 8), and
  // confirm with the new confirm key X.
  RunScripted({Press(kKeyDown), Press(kKeyZ), Idle(), Press(kKeyUp), Idle(), Press(kKeyUp), Idle(), Press(kKeyX)},
              RunKeyAssignOption);
  EXPECT_EQ(gFrameState.keyBindings[1], kKeyZ);
  EXPECT_EQ(gFrameState.keyBindings[0], kKeyX);
  EXPECT_EQ(gMenuState.keyConfigOpen, 0);
  EXPECT_EQ(Writes(), 1);
  // Keys the game keeps for itself change nothing (up and down were held on
  // the rows above as they moved); reset on row 7.
  for (int key : {kKeyLeft, kKeyRight, kKeySpace, kKeyF, kKeyF1, kKeyF10, kKeyF11, kKeyF12}) {
    SCOPED_TRACE(key);
    gMenuState.keyConfigOpen = 1;
    const std::vector<uint8_t> before(gFrameState.keyBindings, gFrameState.keyBindings + kActionKeys);
    // Row 1 holds the key, then up to row 8 and confirm (X).
    RunScripted({Press(key), Idle(), Press(kKeyUp), Idle(), Press(kKeyX)}, RunKeyAssignOption);
    EXPECT_EQ(std::vector<uint8_t>(gFrameState.keyBindings, gFrameState.keyBindings + kActionKeys), before);
  }
  gMenuState.keyConfigOpen = 1;
  RunScripted({Press(kKeyUp), Idle(), Press(kKeyUp), Idle(), Press(kKeyX), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ)},
              RunKeyAssignOption);
  EXPECT_EQ(std::memcmp(gFrameState.keyBindings, kDefaultKeyBindings, kActionKeys), 0);
}

TEST_F(Options, APadButtonIsTakenAndSwappedWithAnyLogicalButton) {
  gMenuState.padConfigOpen = 1;
  // Row 1 (confirm) takes pad button 11, the quick-use button's: quick use
  // takes confirm's old button, so none is bound twice. Then row 9 (up) and
  // confirm (Z).
  RunScripted({{{}, 1 << 11}, Idle(), Press(kKeyUp), Idle(), Press(kKeyZ)}, RunPadButtonOption);
  EXPECT_EQ(gFrameState.buttonBindings[kButtonConfirm], 11);
  EXPECT_EQ(gFrameState.buttonBindings[kButtonQuickUse], 4);
  EXPECT_TRUE(PadBindingsUsable(gFrameState.buttonBindings));
  EXPECT_EQ(Writes(), 0);
  // Row 8 resets every binding.
  gMenuState.padConfigOpen = 1;
  RunScripted({Press(kKeyUp), Idle(), Press(kKeyUp), Idle(), Press(kKeyZ), Idle(), Press(kKeyDown), Idle(), Press(kKeyZ)},
              RunPadButtonOption);
  EXPECT_EQ(std::memcmp(gFrameState.buttonBindings, kDefaultButtonBindings, kLogicalButtons), 0);
}

TEST_F(Options, KeyLabels) {
  struct Case {
    int code;
    const char* label;
  } cases[] = {{2, "[ 1 ]"},     {10, "[ 9 ]"},      {11, "[ 0 ]"},    {16, "[ Q ]"},     {25, "[ P ]"},
               {28, "[ ENTER ]"}, {29, "[ LCTRL ]"}, {30, "[ A ]"},    {38, "[ L ]"},     {42, "[ LSHIFT ]"},
               {44, "[ Z ]"},     {50, "[ M ]"},      {54, "[ RSHIFT ]"}, {157, "[ RCTRL ]"}, {0x3B, "[****]"},
               {12, "[****]"},    {255, "[****]"}};
  for (const Case& c : cases) EXPECT_STREQ(KeyCodeToLabel(c.code), c.label) << c.code;
}

TEST_F(Options, SpeedTransparencyAndCommunication) {
  // An unlisted period keeps the row; up then goes one faster from it.
  gFrameState.frameWaitMs = 33;
  gMenuState.speedIndex = 3;
  gMenuState.speedMenuOpen = 1;
  RunScripted({Press(kKeyUp), Idle(), Press(kKeyX)}, RunGameSpeedOption);
  EXPECT_EQ(gFrameState.frameWaitMs, 30);
  EXPECT_EQ(gMenuState.speedIndex, 2);
  // At the fastest row up does nothing; the speed screen never writes.
  gFrameState.frameWaitMs = 17;
  gMenuState.speedMenuOpen = 1;
  Sounds().clear();
  RunScripted({Press(kKeyUp), Idle(), Press(kKeyZ)}, RunGameSpeedOption);
  EXPECT_EQ(gFrameState.frameWaitMs, 17);
  EXPECT_EQ(Sounds(), std::vector<int>{212});
  EXPECT_EQ(Writes(), 0);

  // Transparency: the limits hold, with the cursor sound all the same, and
  // the marks go at the limits.
  for (auto [alpha, key, after] : {std::tuple{10, kKeyLeft, 10}, std::tuple{90, kKeyRight, 90}, std::tuple{50, kKeyLeft, 40}}) {
    gRunState.mapAlpha = alpha;
    gMenuState.mapTransparencyOpen = 1;
    Sounds().clear();
    RunScripted({Press(key), Idle(), Press(kKeyZ)}, RunMapTransparencyChoice);
    EXPECT_EQ(gRunState.mapAlpha, after);
    EXPECT_EQ(Sounds(), (std::vector<int>{100, 212}));
    EXPECT_EQ(gMenuState.mapTransparencyOpen, 0);
  }
  gMenuState.mapColorRow = 2;
  gMenuState.mapTransparencyOpen = 1;
  for (auto [alpha, digit] : {std::pair{10, "1"}, std::pair{90, "9"}}) {
    gRunState.mapAlpha = alpha;
    BlankCanvas();
    DrawMapColourMenu();
    EXPECT_TRUE(TextAt(220, 290, digit, kWhite, gResourceState.fontP16, 16));
    EXPECT_EQ(TextAt(205, 290, "<", kWhite, gResourceState.fontP16, 16, 3), alpha != 10);
    EXPECT_EQ(TextAt(235, 290, ">", kWhite, gResourceState.fontP16, 16, 3), alpha != 90);
  }

  // The communication row: nothing in a puzzle; switched off when on.
  gMenuState.optionsRow = 6;
  gHeroState.area = 99;
  gMenuState.optionsMenuOpen = 1;
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, [] { EXPECT_EQ(RunOptionsMenu(), 1); });
  EXPECT_EQ(gChatState.netMode, 0);
  gHeroState.area = 1;
  gChatState.netMode = 1;
  gMenuState.optionsMenuOpen = 1;
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, [] { EXPECT_EQ(RunOptionsMenu(), 1); });
  EXPECT_EQ(gChatState.netMode, 0);
  gMenuState.optionsMenuOpen = 1;
  gMenuState.systemMenuOpen = 1;
  RunScripted({Press(kKeyZ)}, [] { EXPECT_EQ(RunOptionsMenu(), 0); });
  EXPECT_EQ(gMenuState.optionsMenuOpen, 0);
  EXPECT_EQ(gMenuState.systemMenuOpen, 0);
}

// The picker's keys that choose the first basic colour and OK it.
std::vector<KitScriptedFrame> PickFirstBasicColour() {
  return {Press(kKeyZ), Idle(), Press(kKeyUp), Idle(), Press(kKeyRight), Idle(), Press(kKeyZ), Idle()};
}

TEST_F(Options, MessageColourRowsEditTheirSlotsAndOnlyRowsZeroAndOneApply) {
  const int white = GetColor(255, 255, 255);
  const int picked = KitChooserBasicColor(0);
  const int slots[6] = {0, 1, 5, 2, 3, 4};
  for (int kind = 1; kind <= 6; ++kind) gRunState.messageColors[kind] = white;
  for (int row = 2; row <= 7; ++row) {
    SCOPED_TRACE(row);
    for (int& c : gRunState.messageColorChoices) c = white;
    gMenuState.messageColorRow = static_cast<int8_t>(row);
    gMenuState.messageColorMenuOpen = 1;
    Script frames = {Press(kKeyZ), Idle()};
    for (const KitScriptedFrame& f : PickFirstBasicColour()) frames.push_back(f);
    frames.push_back(Press(kKeyX));
    RunScripted(frames, RunMessageColorOption);
    for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(gRunState.messageColorChoices[slot], slot == slots[row - 2] ? picked : white);
  }
  // Cancelled: the chosen colours stay chosen, not applied, nothing written.
  EXPECT_EQ(gRunState.messageColors[5], white);
  EXPECT_EQ(Writes(), 0);
  // Down from row 7 to the last row, where down again stays: row 8 resets
  // the slots, still not applied; row 1 applies and writes.
  gMenuState.messageColorRow = 7;
  gMenuState.messageColorMenuOpen = 1;
  RunScripted({Press(kKeyDown), Idle(), Press(kKeyDown), Idle(), Press(kKeyX)}, RunMessageColorOption);
  ASSERT_EQ(gMenuState.messageColorRow, 8);  // (a colour row would open the picker)
  gMenuState.messageColorMenuOpen = 1;
  RunScripted({Press(kKeyZ), Idle(), Press(kKeyX)}, RunMessageColorOption);
  EXPECT_EQ(gRunState.messageColorChoices[2], GetColor(255, 0, 0));
  EXPECT_EQ(gRunState.messageColors[3], white);
  EXPECT_EQ(Writes(), 0);
  gMenuState.messageColorRow = 1;
  gMenuState.messageColorMenuOpen = 1;
  RunScripted({Press(kKeyZ)}, RunMessageColorOption);
  for (int kind = 1; kind <= 6; ++kind) EXPECT_EQ(gRunState.messageColors[kind], gRunState.messageColorChoices[kind - 1]);
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(gMenuState.messageColorMenuOpen, 0);
}

TEST_F(Options, TheSettingsFileIsWrittenOnlyWhereTheScreensSay) {
  struct Case {
    const char* name;
    void (*open)();
    void (*run)();
    Script keys;
    int writes;
  } cases[] = {
      {"size confirmed", [] { gMenuState.screenSizeMenuOpen = 1; }, RunScreenSizeOption, {Press(kKeyDown), Idle(), Press(kKeyZ)}, 1},
      {"size cancelled", [] { gMenuState.screenSizeMenuOpen = 1; }, RunScreenSizeOption, {Press(kKeyDown), Idle(), Press(kKeyX)}, 0},
      {"map colours left", [] { gMenuState.mapColorMenuOpen = 1; }, RunMapColorOption, {Press(kKeyX)}, 1},
      {"map reset, then left", [] { gMenuState.mapColorMenuOpen = 1; }, RunMapColorOption,
       {Press(kKeyUp), Idle(), Press(kKeyZ), Idle(), Press(kKeyX)}, 1},
      {"message colours left", [] { gMenuState.messageColorRow = 3; gMenuState.messageColorMenuOpen = 1; }, RunMessageColorOption,
       {Press(kKeyX)}, 0},
      {"message colours off", [] { gMenuState.messageColorRow = 0; gMenuState.messageColorMenuOpen = 1; }, RunMessageColorOption,
       {Press(kKeyZ)}, 1},
      {"speed", [] { gMenuState.speedMenuOpen = 1; }, RunGameSpeedOption, {Press(kKeyDown), Idle(), Press(kKeyZ)}, 0},
      {"pad", [] { gMenuState.padConfigOpen = 1; }, RunPadButtonOption, {Press(kKeyUp), Idle(), Press(kKeyZ)}, 0},
      {"keys", [] { gMenuState.keyConfigOpen = 1; }, RunKeyAssignOption, {Press(kKeyUp), Idle(), Press(kKeyZ)}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steps().clear();
    std::remove("00.dat");
    c.open();
    RunScripted(c.keys, c.run);
    EXPECT_EQ(Writes(), c.writes);
    EXPECT_EQ(std::filesystem::exists("00.dat"), c.writes > 0);
  }
  // The window size and the map reset took effect at once.
  EXPECT_EQ(gRunState.windowSizeMode, 1);
  EXPECT_EQ(gRunState.mapAlpha, 30);
  EXPECT_EQ(gRunState.mapTrailColor, GetColor(255, 255, 0));
}

}  // namespace
}  // namespace menu_test
