// Test hooks of the headless back end: scripted input per frame, the last
// presented frame, a fake clock. Game code never includes this.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct KitScriptedFrame {
  std::vector<int> keysDown;  // key codes (game numbering) held in this frame
  int pad = 0;                // joypad bits
  int mouseX = -1;            // the mouse in back-screen pixels
  int mouseY = -1;
  int mouseButtons = 0;       // bit 0 the left button
};

// Each Pump() consumes one scripted frame; after the script, nothing is held.
void KitHeadlessSetScript(const std::vector<KitScriptedFrame>& frames);
// A player instead of a script: while set, each Pump() (the start of every
// frame, in the main loops and in every modal loop alike) asks it for the
// frame's input, so the input may answer what the last frame showed. Null
// goes back to the script. Cleared when the window closes.
using KitFrameSource = KitScriptedFrame (*)();
void KitHeadlessSetFrameSource(KitFrameSource source);
void KitHeadlessSetActive(bool active);
// Makes the next Pump() report a closed window.
void KitHeadlessRequestClose();
// The last frame ScreenFlip presented (340*340 pixels 0xAARRGGBB), and its size.
const std::vector<uint32_t>& KitHeadlessLastFrame(int* w = nullptr, int* h = nullptr);
int KitHeadlessFlipCount();
// Called at every presented frame, after the frame is kept (empty: none).
void KitHeadlessSetPresentHook(std::function<void()> hook);
// Called with the image handle and the source rectangle (left, top, width,
// height) of every DrawRectGraph, DrawRectExtendGraph and DrawRectRotaGraph
// of an existing image, before it is clipped (empty: none).
void KitHeadlessSetSourceTrace(std::function<void(int handle, int sx, int sy, int w, int h)> trace);
// Writes the last presented frame as PNG; false on failure.
bool KitHeadlessSaveFrame(const std::string& path);
// Writes any image handle as PNG (for test captures).
bool KitSaveImagePng(int handle, const std::string& path);
// The fake clock: GetNowCount returns this; WaitTimer advances it.
void KitHeadlessSetNow(int ms);
// The fake calendar: GetDateTime gives the date `seconds` after the epoch
// (read as UTC) plus the fake clock's whole seconds, so a run's dates repeat
// with it. A negative value goes back to the real local time (the default).
void KitHeadlessSetCalendar(int64_t seconds);
// Message boxes shown while headless (or with no display) are recorded here:
// each entry is the caption, "\n", then the text, in the CP932 bytes given.
const std::vector<std::string>& KitHeadlessMessageBoxes();
// Forgets the recorded boxes.
void KitHeadlessClearMessageBoxes();
// With echo off, such boxes are recorded without their line on stderr (for
// runs that show thousands of them). On by default.
void KitHeadlessSetMessageBoxEcho(bool echo);
