// A small world for the menu and question tests: a fresh working folder, the
// headless kit with a canvas, the window picture (slot 12, solid blue), the
// built-in test face for every font the windows use, the named colours, a
// clean slot, scripted input helpers, a record of the sounds played and of the
// routines the questions hand over to, and pixel checks for the pictures.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/kit_internal.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "support/world_reset.h"

namespace menu_test {

// Colours of the test set-up (0xRRGGBB).
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGrey = 0x969696;
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kOrange = 0xFFB45A;
constexpr uint32_t kPurple = 0xF000F0;
constexpr uint32_t kBeige = 0xE1C391;
constexpr uint32_t kCyan = 0x00FFFF;
constexpr uint32_t kNearBlack = 0x010101;
// The window picture and what it gives at alpha 100 over a black canvas.
constexpr uint32_t kWindowBlue = 0x0000C8;

inline int Rgb(uint32_t rgb) { return GetColor(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }

// The canvas (or any image) pixel as 0xRRGGBB; 0 outside it.
inline uint32_t Px(int handle, int x, int y) {
  const KitImage* img = KitGetImage(handle);
  if (img == nullptr || x < 0 || y < 0 || x >= img->w || y >= img->h) return 0;
  return img->px[static_cast<size_t>(y) * img->w + x] & 0xFFFFFFu;
}
inline uint32_t CanvasPx(int x, int y) { return Px(gResourceState.canvas, x, y); }

inline void FillImage(int handle, uint32_t rgb) {
  KitImage* img = KitGetImage(handle);
  std::fill(img->px.begin(), img->px.end(), 0xFF000000u | rgb);
}

// The colour src takes laid over dst at alpha a, as the kit blends it.
inline uint32_t Blended(uint32_t src, uint32_t dst, int a) {
  const int target = GetDrawScreen();
  const int one = MakeScreen(1, 1, 0);
  FillImage(one, dst);
  SetDrawScreen(one);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, a);
  DrawPixel(0, 0, Rgb(src));
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawScreen(target);
  const uint32_t out = Px(one, 0, 0);
  DeleteGraph(one);
  return out;
}

// Fonts of the test face by the sizes the windows use.
struct TestFont {
  int* handle;
  int size;
};

// Whether `text` drawn with `font` at (x, y) in rgb is what the canvas shows
// in the text's box of `size` rows: every inked pixel is rgb and, when exact,
// no other pixel of the box is. `times` 3 draws it bold, as the cursor.
inline bool TextAt(int x, int y, const char* text, uint32_t rgb, int font, int size, int times = 1,
                   bool exact = true) {
  static int scratch = 0;
  if (scratch == 0 || KitGetImage(scratch) == nullptr) scratch = MakeScreen(340, 340, 0);
  const int target = GetDrawScreen();
  SetDrawScreen(scratch);
  FillImage(scratch, 0);
  for (int i = 0; i < times; ++i) DrawStringToHandle(x + i, y, text, Rgb(0xFFFFFF), font);
  SetDrawScreen(target);
  const int width = GetDrawStringWidthToHandle(text, static_cast<int>(std::strlen(text)), font) + times - 1;
  bool inked = false;
  for (int row = y; row < y + size; ++row) {
    for (int col = x; col < x + width; ++col) {
      const bool ink = Px(scratch, col, row) != 0;
      inked |= ink;
      const bool shown = CanvasPx(col, row) == rgb;
      if (ink ? !shown : (exact && shown)) return false;
    }
  }
  return inked;
}

// Whether no pixel of the box [x0, x1) x [y0, y1) of the canvas is rgb.
inline bool NoneOf(uint32_t rgb, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (CanvasPx(x, y) == rgb) return false;
  return true;
}

// What the questions handed over and the sounds played, in order.
inline std::vector<std::string>& Routines() {
  static std::vector<std::string> r;
  return r;
}
inline std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
inline void RecordRoutine(const char* name) { Routines().emplace_back(name); }
inline void RecordSound(int id) { Sounds().push_back(id); }
inline int& ExitCalls() {
  static int n = 0;
  return n;
}
inline void RecordExit(int) { ++ExitCalls(); }

// A monster of `kind` in `slot` on (x, y), entered in the grid; the table
// counts at least up to it.
inline MonsterRecord& PutMonsterInSlot(int slot, int kind, int x, int y) {
  MonsterRecord& m = gFloorState.monsters[slot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  if (gFloorState.monsterCount < slot) gFloorState.monsterCount = slot;
  return m;
}

// Frames of input: each frame holds the listed keys.
using Script = std::vector<KitScriptedFrame>;
inline KitScriptedFrame Press(int key) { return KitScriptedFrame{{key}, 0}; }
inline KitScriptedFrame Idle() { return KitScriptedFrame{{}, 0}; }

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    oldDir_ = cwd;
    char tmpl[] = "/tmp/garneo_menus_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
    ResetShellSeams();
    gShellSeams.exitProgram = RecordExit;
    ExitCalls() = 0;
    ASSERT_EQ(KitInit(), 0);
    KitHeadlessSetNow(1000);
    KitHeadlessSetActive(true);
    gResourceState.canvas = MakeScreen(340, 340, 0);
    SetDrawScreen(gResourceState.canvas);
    gFrameState.frameWaitMs = 0;
    gFrameState.lastFlipTime = 0;
    gResourceState.images[12] = MakeScreen(340, 340, 0);
    FillImage(gResourceState.images[12], kWindowBlue);
    for (const TestFont& f : kFonts) *f.handle = CreateFontToHandle("test", f.size, 10, DX_FONTTYPE_NORMAL);
    gResourceState.colorWhite = Rgb(kWhite);
    gResourceState.colorRed = Rgb(kRed);
    gResourceState.colorGreen = Rgb(kGreen);
    gResourceState.colorYellow = Rgb(kYellow);
    gResourceState.colorOrange = Rgb(kOrange);
    gResourceState.colorPurple = Rgb(kPurple);
    gResourceState.colorBeige = Rgb(kBeige);
    gResourceState.colorNearBlack = Rgb(kNearBlack);

    // The records of play and the menus' back to their start, then a clean slot.
    ResetPlayRecords();
    ResetRecord(gMenuState);
    ClearSlotState();
    std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
    std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
    ClearInputCounters();
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    gFrameState.messageVisible = 0;
    gFrameState.messageAge = 0;
    gFrameState.runEnded = 0;
    gRunState.turnTaken = 0;
    gRunState.programState = kStatePlay;
    gHeroState.area = 1;
    gHeroState.floor = 3;
    gHeroState.heroX = 20;
    gHeroState.heroY = 20;
    gHeroState.heroHp = gHeroState.heroMaxHp = 50;
    gRenderState.miniMapSwitch = 0;
    Routines().clear();
    Sounds().clear();
    gSoundState.soundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    gHubState.questionRoutineSeam = nullptr;
    KitScriptRand({});
    KitHeadlessSetScript({});
    KitEnd();
    ResetShellSeams();
    ASSERT_EQ(chdir(oldDir_.c_str()), 0);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static void ClearWindows() {
    gMenuState.commandMenuOpen = gMenuState.statusPanelsOpen = gMenuState.systemMenuOpen = gMenuState.stairsPromptOpen = gMenuState.choicePrompt = 0;
    gMenuState.recordsMenuOpen = gMenuState.optionsMenuOpen = gMenuState.storyPartChooserOpen = gMenuState.recordsScreen = 0;
    gMenuState.inventoryWindowOpen = gMenuState.conditionListOpen = gMenuState.terminalMenu = gMenuState.infoPanelMode = 0;
    gHubState.barChoiceCaptions = gHubState.hitChoiceCaptions = gHubState.sidekickHitCaptions = gHubState.buyChoiceCaptions = gHubState.choiceLabelSet = 0;
    gMenuState.giveUpStage = 0;
  }

  // A black canvas to draw one window on.
  static void BlankCanvas() {
    SetDrawScreen(gResourceState.canvas);
    FillImage(gResourceState.canvas, 0);
  }

  // Runs `loop` over the scripted frames (nothing is held after them); the
  // first frame's keys count as freshly pressed.
  template <typename Loop>
  static void RunScripted(const Script& frames, Loop loop) {
    ClearInputCounters();
    KitHeadlessSetScript(frames);
    loop();
    KitHeadlessSetScript({});
  }

  static constexpr TestFont kFonts[] = {
      {&gResourceState.fontP12, 12}, {&gResourceState.fontP14, 14}, {&gResourceState.fontP16, 16},     {&gResourceState.fontP18, 18},
      {&gResourceState.fontG16, 16}, {&gResourceState.fontG18, 18}, {&gResourceState.fontG12Thin, 12},
  };

  std::string dir_;
  std::string oldDir_;
};

}  // namespace menu_test
