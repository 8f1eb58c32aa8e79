// Shared pieces of the tests that run in a real window under xvfb-run: the
// stand-in data set in a folder of its own, start-up with every loading stage
// as the program runs them, and the window read back from the X server.
// The definitions live in tests/render/xvfb/xvfb_window.cpp (part of
// test_xvfb), which keeps the X11 headers and their macros out of the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/test_output.h"

namespace xvfb {

// Makes a fresh folder under /tmp holding the stand-in data set in its "data"
// folder (written once per program, then copied); *root receives the folder.
// False with the reason in *error.
bool MakeStandInDataFolder(std::string* root, std::string* error);
// Removes a folder made by MakeStandInDataFolder (nothing if root is empty).
void RemoveDataFolder(const std::string& root);

// Start-up on the SDL back end as the program runs it, in a working folder
// that holds the data set, then every loading stage; leaves the canvas the
// draw screen. Fails fatally (wrap in ASSERT_NO_FATAL_FAILURE).
void StartWithLoadedData();
// Ends what StartWithLoadedData began.
void EndWindow();

// The window's pixels as the X server holds them (0xRRGGBB, rows top down).
std::vector<uint32_t> ReadWindow(int* w, int* h);
// A pixel of a kit screen or picture (0xRRGGBB); 0 outside it.
uint32_t ScreenPixel(int handle, int x, int y);
// Writes read-back pixels as an opaque PNG.
bool WriteWindowPng(const std::string& path, const std::vector<uint32_t>& px, int w, int h);
// Checks that the 340 by 340 window shows exactly the canvas, and writes the
// read-back to `path`.
void ExpectWindowShowsCanvas(const std::string& path);
// Writes what the 340 by 340 window shows (the last frame presented) to `path`.
void WriteWindowShot(const std::string& path);

// A press of a key (an SDL scancode) as the window's own keyboard event: the
// kit latches it, so the next sample sees it pressed for one frame.
void PressKey(int scancode);
// Gives the window the focus, as the kit reads the keys only then.
void FocusWindow();

// The start-up pieces of play a window test needs besides the data: the
// facing-to-sprite-row table and a frame period of 17 ms.
void PrepareForPlay();
// One frame of the play loop as the program runs it: the message pump, the
// input, the play step, the world turn when the step took one, and the scene
// presented. True when a turn was taken.
bool PlayFrame();
// One pass of the program's loops as the program runs them: a title frame,
// the chosen save slot opened (the scenes it plays run inside), a play frame
// with its world turn, or the return to the title. True when a turn was
// taken.
bool ProgramFrame();
// One step of the player: after `wait` pumps, `before` runs (checks and
// read-backs of what the window shows), then the keys (SDL scancodes) are
// pressed.
struct Step {
  int wait;
  std::vector<int> keys;
  std::function<void()> before;
};
// Plays the steps through the play loop's frames until they are done and
// `until` holds (at most 3000 frames); fails when steps are left unplayed.
void PlaySteps(const std::vector<Step>& steps, const std::function<bool()>& until);

// The player's hand in a play-loop test: the keys (SDL scancodes) in
// *pending are pressed in the next pump and the list emptied, and a wait for
// the confirm key is answered with a press of Z every other pump. Returns the
// hook's id for KitRemovePumpHook.
int AddPlayerHook(std::vector<int>* pending);

// A lit floor for play: the slot and floor state cleared, one room 1 over
// columns x0..x1 and rows y0..y1 with varied tiles, the area, floor and
// tileset given (its pictures composed), and the hero of level 1 on (heroX,
// heroY) facing `facing`, in the play state.
void SetUpLitRoom(int area, int floor, int tileset, int x0, int y0, int x1, int y1, int heroX, int heroY,
                  int facing);

// The room of the fight tests: a lit room over (14..26, 14..24) on floor 3
// of dungeon 2, the hero of level 3 (80 HP, 10 spirit, 100 fullness) on
// (18, 18) facing right; the message lines white, the enemy's pink.
void SetUpFightRoom();

// The hub for play, as a new game starts it: the slot and floor state
// cleared, a hero of level 1 (15 HP, 8 spirit, 100 fullness) on (heroX,
// heroY) of the hub floor, the floor's title card put away and the message
// window hidden, in the play state.
void SetUpHubForPlay(int heroX, int heroY);

// A window test on the stand-in data set: the data folder is made once per
// suite; each test starts up inside it and returns to the old working folder
// at the end. Read-backs are written to the build tree's captures folder.
class StandInWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;
  // `name` in the build tree's captures folder.
  static std::string OutPath(const std::string& name) { return TestOutputPath("xvfb", name); }
  // Writes what the window shows (the last frame presented) under `name`,
  // and whether a capture of that name was written in this test.
  void Capture(const std::string& name);
  bool Captured(const std::string& name) const;

  char oldDir_[1024] = {};

 private:
  std::vector<std::string> captured_;
};

}  // namespace xvfb
