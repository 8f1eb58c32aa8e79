// The shared window-test pieces declared in support/xvfb_window.h.
#include "data/standin_data.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "turn/turn_cycle.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "kit/platform.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "support/xvfb_window.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

// X11 last: its macros (None, Bool, Status) would break the headers above.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xvfb {

namespace {
// Starts the game's real window on generated data, drives it frame by frame and reads the result
// back through X11. A suite makes one data folder; each test changes into it, opens the window and
// loads the pictures, then on the way out releases them and changes back. Keys go in as SDL
// events, often from pump hooks that run while a frame is being played, and PlayFrame or
// ProgramFrame advances the game. Pixels come back from the kit's images or from the window
// itself, and comparing the two shows that the canvas was presented. The state lives in the game's
// globals, so the order of the set-up calls matters.
std::string gStandInRoot;
// The stand-in data set, written once per program into this folder (removed
// at exit); each suite's folder gets a copy.
std::string gDataTemplate;
void RemoveDataTemplate() { RemoveDataFolder(gDataTemplate); }
}  // namespace

// The first successful call generates the data set; later ones pay just for a recursive copy. On
// true, *root names a new folder holding "data", which the caller removes with RemoveDataFolder.
// On false, *error tells which step failed.
bool MakeStandInDataFolder(std::string* root, std::string* error) {
  if (gDataTemplate.empty()) {
    // A writable array, because mkdtemp replaces the six X characters in place.
    char made[] = "/tmp/garneo_window_data_XXXXXX";
    if (mkdtemp(made) == nullptr) {
      *error = "mkdtemp failed";
      return false;
    }
    if (!standin::WriteStandInData(std::string(made) + "/data", error)) {
      RemoveDataFolder(made);
      return false;
    }
    // Set only after the whole set is written: a failed attempt leaves it empty, so the next call
    // generates again, and the exit handler is registered just once.
    gDataTemplate = made;
    std::atexit(RemoveDataTemplate);
  }
  char tmpl[] = "/tmp/garneo_window_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) {
    *error = "mkdtemp failed";
    return false;
  }
  *root = tmpl;
  std::error_code ec;
  // With an error_code the copy reports a file error through ec instead of throwing out of the
  // suite's set-up.
  std::filesystem::copy(gDataTemplate + "/data", *root + "/data", std::filesystem::copy_options::recursive, ec);
  if (ec) *error = "copying the data set: " + ec.message();
  return !ec;
}

// The path goes to the shell in single quotes, so it must not hold one itself; the names made by
// mkdtemp above do not.
void RemoveDataFolder(const std::string& root) {
  if (!root.empty()) std::system(("rm -rf '" + root + "'").c_str());
}

// The paths are relative, so the current folder must already be the one that holds "data". A
// failed assertion only returns from this function, which is why SetUp wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void StartWithLoadedData() {
  // The final 1 replaces a value already in the environment, so the backend does not depend on the
  // caller's shell.
  setenv("GARNEO_BACKEND", "sdl", 1);
  ASSERT_FALSE(KitIsHeadless());
  SetGraphMode(340, 340, 32, 60);
  SetWindowSize(340, 340);
  ASSERT_EQ(KitInit(), 0);
  gResourceState.canvas = MakeScreen(340, 340, 0);
  gResourceState.images[17] = LoadGraph("./data/img3.PNG", 0);
  for (int slot : {24, 25, 36, 37}) gResourceState.images[slot] = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
  CreateMaskScreen();
  std::ifstream blob("data/extra.data", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(blob)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 0u);
  // The blob has to start on a 16-byte boundary for the unscrambling.
  gResourceState.extraData = static_cast<unsigned char*>(std::aligned_alloc(16, bytes.size()));
  std::memcpy(gResourceState.extraData, bytes.data(), bytes.size());
  gResourceState.extraDataLength = static_cast<int32_t>(bytes.size());
  UnscrambleExtraData(gResourceState.extraDataLength);
  // LoadResourcesStep takes its stage from the global, so the loop stands in for the frames that
  // would advance it one by one.
  for (int stage = 0; stage < kLoadStages; ++stage) {
    gShellState.loadStage = stage;
    LoadResourcesStep();
  }
  SetDrawScreen(gResourceState.canvas);
}

// The pictures are deleted while the kit still runs; KitEnd comes last.
void EndWindow() {
  DeleteMaskScreen();
  // The next test loads the pictures afresh: these are let go, or every
  // window test would keep its own copy of the sheets to the program's end.
  UnloadMonsterImages();
  // Clearing every slot matters as much as deleting: no handle of this window is left for the next
  // test to use.
  for (int32_t& handle : gResourceState.images) {
    if (handle > 0) DeleteGraph(handle);
    handle = 0;
  }
  KitEnd();
}

// Gives the window row by row as 0xRRGGBB. Without an X11 window the result is empty and the size
// 0 by 0; if only the image read fails, the size is set but the result is still empty.
std::vector<uint32_t> ReadWindow(int* w, int* h) {
  auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo checks this version field, so it has to be filled in first.
  SDL_VERSION(&info.version);
  *w = *h = 0;
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    ADD_FAILURE() << "the window is not an X11 window: " << SDL_GetError();
    return {};
  }
  Display* dpy = info.info.x11.display;
  // Waits until the server has handled what was queued on SDL's own connection, so the read below
  // sees the last frame presented.
  XSync(dpy, False);
  XWindowAttributes attr;
  XGetWindowAttributes(dpy, info.info.x11.window, &attr);
  *w = attr.width;
  *h = attr.height;
  XImage* img = XGetImage(dpy, info.info.x11.window, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
  std::vector<uint32_t> px;
  if (!img) {
    ADD_FAILURE() << "XGetImage failed";
    return px;
  }
  for (int y = 0; y < attr.height; ++y)
    for (int x = 0; x < attr.width; ++x) px.push_back(static_cast<uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFFu);
  XDestroyImage(img);
  return px;
}

// A point outside the image reads as 0, the same as black. The handle has to name a live image.
uint32_t ScreenPixel(int handle, int x, int y) {
  const KitImage* img = KitGetImage(handle);
  if (x < 0 || y < 0 || x >= img->w || y >= img->h) return 0;
  return img->px[static_cast<size_t>(y) * img->w + x] & 0xFFFFFFu;
}

// Pixels read by ReadWindow have no alpha, so it is set to opaque here: 0x102030 becomes
// 0xFF102030. px must hold w * h entries.
bool WriteWindowPng(const std::string& path, const std::vector<uint32_t>& px, int w, int h) {
  std::vector<uint32_t> argb(px.size());
  for (size_t i = 0; i < px.size(); ++i) argb[i] = 0xFF000000u | px[i];
  return KitWritePng(path.c_str(), argb.data(), w, h);
}

void PrepareForPlay() {
  std::memcpy(gRunState.facingToSpriteRow, kStartFacingToSpriteRow, sizeof gRunState.facingToSpriteRow);
  // Frames as fast as the window takes them: the tests count frames, not
  // milliseconds.
  gFrameState.frameWaitMs = 1;
}

namespace {

void PresentScene() {
  DrawScene();
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gResourceState.canvas);
}

// The play step and the world turn when it took one, then the scene.
bool PlayStepAndPresent() {
  StepPlayFrame();
  const bool acted = gRunState.turnTaken == 1;
  if (acted) RunWorldTurn();
  // Cleared after acted has taken its value, so one turn is counted in one frame only.
  gRunState.turnTaken = 0;
  // Whatever ended the run has unwound; the next frame plays on.
  gFrameState.runEnded = 0;
  PresentScene();
  return acted;
}

}  // namespace

// Returns whether the hero's step took a turn. The messages are handled before the input is read;
// a refusal from ProcessMessage fails the test but the frame still runs.
bool PlayFrame() {
  EXPECT_EQ(ProcessMessage(), 0);
  ClearDrawScreen();
  ReadFrameInput();
  return PlayStepAndPresent();
}

// One pass of the program: the title goes first, then programState decides. True comes back only
// from a play step that took a turn.
bool ProgramFrame() {
  EXPECT_EQ(ProcessMessage(), 0);
  ClearDrawScreen();
  ReadFrameInput();
  if (gRunState.titleActive == 1) {
    RunTitleScreen();
    // Play begins at once: the title's last picture is not shown.
    if (gRunState.titleActive == 0) return false;
    FlipCanvas();
    SetDrawScreen(gResourceState.canvas);
    PaceFrame();
    return false;
  }
  // Nothing is drawn in this pass; the title runs from the next call on.
  if (gRunState.programState == kStateLeavePlay) {
    gRunState.titleActive = 1;
    return false;
  }
  if (gRunState.programState == kStatePlay) return PlayStepAndPresent();
  // The opened slot is shown at once, but its first play step waits for the next call.
  if (gRunState.programState == kStateOpenSlot) {
    OpenChosenSlot();
    gRunState.programState = kStatePlay;
  }
  PresentScene();
  return false;
}

// Each pump turns the pending keys into presses and empties the list, so *pending must outlive the
// hook. While waitKeyMark is 1, Z is pressed on every second pump (2, 4, 6). The count is shared,
// so copies of the hook keep one rhythm. The result is the id to give to KitRemovePumpHook.
int AddPlayerHook(std::vector<int>* pending) {
  auto pumps = std::make_shared<int>(0);
  return KitAddPumpHook([pending, pumps]() {
    ++*pumps;
    for (int key : *pending) PressKey(key);
    pending->clear();
    if (gFrameState.waitKeyMark == 1 && *pumps % 2 == 0) PressKey(SDL_SCANCODE_Z);
  });
}

// Both corners belong to the room. The clearing comes first, since it would wipe the values set
// after it, and the tileset must be chosen before its images are composed.
void SetUpLitRoom(int area, int floor, int tileset, int x0, int y0, int x1, int y1, int heroX, int heroY,
                  int facing) {
  ClearSlotState();
  ClearFloorState();
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  // 7 and 10 share no factor, so the variants run 0, 7, 4, 1, 8, 5, 2, 9, 6, 3 and repeat: a mixed
  // floor that is the same in each run.
  for (int i = 0; i < kGridCells; ++i) gFloorState.tileVariantGrid[i] = static_cast<uint8_t>(i * 7 % 10);
  gHeroState.area = area;
  gHeroState.floor = floor;
  gFloorState.floorLit = 1;
  gFloorState.inHub = 0;
  gFloorState.tileset = tileset;
  ComposeTilesetImages();
  gHeroState.heroX = static_cast<uint8_t>(heroX);
  gHeroState.heroY = static_cast<uint8_t>(heroY);
  gHeroState.heroRoom = 1;
  gHeroState.heroFacing = static_cast<uint8_t>(facing);
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  gHeroState.heroLevel = 1;
  gHeroState.heroStayed = 1;
  gRunState.programState = kStatePlay;
}

// A room of 13 by 11 cells, from (14, 14) to (26, 24), with the hero on (18, 18).
void SetUpFightRoom() {
  SetUpLitRoom(2, 3, 4, 14, 14, 26, 24, 18, 18, 6);
  gHeroState.heroLevel = 3;
  gHeroState.heroHp = gHeroState.heroMaxHp = 80;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 10;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = GetColor(255, 255, 255);
  // Must follow the loop, which has just made this colour white with the others.
  gRunState.messageColors[2] = GetColor(255, 150, 255);
}

void SetUpHubForPlay(int heroX, int heroY) {
  ClearSlotState();
  ClearFloorState();
  gHeroState.heroLevel = 1;
  gHeroState.heroHp = gHeroState.heroMaxHp = 15;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  gHubState.sceneMode = 0;
  // The hub is laid out with the hero on his cell, and he is put back on it
  // afterwards.
  const auto putHero = [&] {
    gHeroState.heroX = static_cast<uint8_t>(heroX);
    gHeroState.heroY = static_cast<uint8_t>(heroY);
    gHeroState.heroPrevX = heroX;
    gHeroState.heroPrevY = heroY;
  };
  putHero();
  SetUpHubFloor();
  putHero();
  // Marks left from laying out the hub are dropped, so the hero's cell is the only one marked.
  std::memset(gFloorState.heroCellMark, 0, sizeof gFloorState.heroCellMark);
  gFloorState.heroCellMark[GridIndex(heroX, heroY)] = 1;
  gRenderState.titleCardVisible = 0;
  gRunState.programState = kStatePlay;
  gFrameState.messageVisible = 0;
}

void ExpectWindowShowsCanvas(const std::string& path) {
  int w = 0, h = 0;
  const std::vector<uint32_t> px = ReadWindow(&w, &h);
  ASSERT_EQ(w, 340);
  ASSERT_EQ(h, 340);
  // Counted instead of asserted per pixel: a wrong picture gives one failure with a number, and
  // the PNG is still written to look at.
  int differ = 0;
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x) differ += px[static_cast<size_t>(y) * 340 + x] != ScreenPixel(gResourceState.canvas, x, y);
  EXPECT_EQ(differ, 0) << path;
  EXPECT_TRUE(WriteWindowPng(path, px, 340, 340));
}

// Does not compare with the canvas, so it also serves at moments when the window and the canvas
// differ.
void WriteWindowShot(const std::string& path) {
  int w = 0, h = 0;
  const std::vector<uint32_t> px = ReadWindow(&w, &h);
  ASSERT_EQ(w, 340);
  ASSERT_EQ(h, 340);
  EXPECT_TRUE(WriteWindowPng(path, px, 340, 340)) << path;
}

namespace {
Uint32 MainWindowId() {
  auto* window = static_cast<SDL_Window*>(GetMainWindowHandle());
  EXPECT_NE(window, nullptr);
  return window != nullptr ? SDL_GetWindowID(window) : 0;
}
}  // namespace

// Sends the key going down and no release. SDL_PushEvent copies the event, so the local may go
// away.
void PressKey(int scancode) {
  const auto code = static_cast<SDL_Scancode>(scancode);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = MainWindowId();
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.state = SDL_PRESSED;
  SDL_PushEvent(&e);
}

// Plays a script of keys: wait counts pumps since the step before, so waits of 2 and 3 fire on
// pumps 2 and 5, and 0 acts like 1. A step's before runs ahead of its keys.
void PlaySteps(const std::vector<Step>& steps, const std::function<bool()>& until) {
  size_t next = 0;
  int pumps = 0;
  const int hook = KitAddPumpHook([&] {
    if (next >= steps.size() || ++pumps < steps[next].wait) return;
    pumps = 0;
    if (steps[next].before) steps[next].before();
    for (int key : steps[next].keys) PressKey(key);
    ++next;
  });
  FocusWindow();
  // until is asked only once the steps are used up; 3000 frames bound a script that never gets
  // there.
  for (int frame = 0; frame < 3000 && !(next >= steps.size() && until()); ++frame) PlayFrame();
  // The hook refers to this function's locals, so it must be gone before the return.
  KitRemovePumpHook(hook);
  EXPECT_EQ(next, steps.size()) << "steps left unplayed";
}

// Queues the focus event by hand, so no window manager is needed to give the window focus.
void FocusWindow() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = MainWindowId();
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&e);
}

void StandInWindow::SetUpTestSuite() {
  std::string error;
  ASSERT_TRUE(MakeStandInDataFolder(&gStandInRoot, &error)) << error;
}

void StandInWindow::TearDownTestSuite() {
  RemoveDataFolder(gStandInRoot);
  // Emptied so that a later suite whose folder could not be made stops at the check in SetUp
  // instead of using a removed one.
  gStandInRoot.clear();
}

// The old folder is noted before the change of folder, and it also tells TearDown how far this
// got.
void StandInWindow::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
  ASSERT_NE(getcwd(oldDir_, sizeof oldDir_), nullptr);
  ASSERT_FALSE(gStandInRoot.empty());
  ASSERT_EQ(chdir(gStandInRoot.c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(StartWithLoadedData());
}

void StandInWindow::TearDown() {
  captured_.clear();
  // Still empty when SetUp stopped before opening a window, as it does without a display: there is
  // nothing to close and no folder to go back to.
  if (oldDir_[0] == '\0') return;
  EndWindow();
  ASSERT_EQ(chdir(oldDir_), 0);
}

// The name is noted even if the shot failed; that failure is reported by WriteWindowShot.
void StandInWindow::Capture(const std::string& name) {
  WriteWindowShot(OutPath(name));
  captured_.push_back(name);
}

bool StandInWindow::Captured(const std::string& name) const {
  for (const std::string& c : captured_)
    if (c == name) return true;
  return false;
}

}  // namespace xvfb
