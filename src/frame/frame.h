// The frame presenter, the modal-frame sequence and the message window's
// lines and scroll-back log.
#pragma once

#include <cstdint>

// The message window: six 40-byte lines (0..4 shown, 5 only logged), the
// colour kind of all its lines (1..6), shown flag and frames since filled.
constexpr int kMessageLines = 6;
constexpr int kMessageLineBytes = 40;
// The scroll-back: entries 1..40, entry 1 the newest; entry 0 never used.
constexpr int kMessageLogEntries = 40;
// Scroll of the message window's text screen (0 lines 0-1 shown .. 6 lines 3-4).
constexpr int kMessageScrollSteps = 6;

// Shows one frame of play: DrawScene, the canvas flipped to the window, the
// wait of the frame period; the canvas is the draw target again afterwards.
void PresentFrame();
// Presents n frames one after the other (nothing for n of 0 or less).
void PresentFrames(int n);
// What PresentFrame draws the scene with. The drawers sit above the
// presenter, so render/ defines the seam with its DrawScene
// (render/picture_seams.cpp): any program that presents frames gets the scene.
struct PresenterSeams {
  void (*drawScene)();
};
extern PresenterSeams gPresenterSeams;

// Darkens the picture through steps 5, 4, 3 and 2, two presented frames
// each, and leaves gFrameState.fadeStep at 1 (nearly black) for the caller to hold and
// clear.
void DarkenToStepOne();
// A fade through black: DarkenToStepOne, sound `sound` (none for 0), step 1
// held for `holdFrames` presented frames, then the picture back (step 0).
void RunFade(int holdFrames, int sound = 0);
// Fills the work screen of image slot 19 (the flash and tint picture the
// scene lays over the map) with one colour; the canvas is the draw target
// again afterwards. Nothing when the screen was never made.
void FillWorkScreen(int color);
// Copies gResourceState.canvas to the back screen and flips.
void FlipCanvas();
// Waits out the frame period measured from gFrameState.lastFlipTime, then takes the time.
void PaceFrame();
// Reads this frame's input: the keyboard and pad updates while the window is
// active, every counter cleared while it is not.
void ReadFrameInput();
// The rest of a modal frame after PresentFrame: the message pump and screen
// clear, then ReadFrameInput. A closed window ends the program through the
// exit handlers; should the exit return (tests), -1 is returned and the
// caller's loop ends. -1 also, without pumping, once the run has ended
// (gFrameState.runEnded). 0 otherwise.
int PumpModalFrame();

// Scrolls the message window's older text up over six presented frames;
// gFrameState.messageScroll ends at 6.
void AnimateMessageScroll();

// Copies text into message line `line` (0..5): at most 39 bytes, cut on a
// Shift-JIS character boundary, the rest of the line zeroed. null empties it.
void SetMessageLine(int line, const char* text);
// Posts a report in the replace style: all lines emptied, the text in lines
// 0 and 1, colour kind set, window shown and young, then committed. The
// caller then holds the picture for its frames or waits for a key.
void PostMessageReplace(int colorKind, const char* line0, const char* line1 = nullptr);
// The same report shown without being logged (nor echoed to the chat).
void ShowMessageReplace(int colorKind, const char* line0, const char* line1 = nullptr);
// Posts a report in the append style: the previous report (lines 3, 4) moves
// up to lines 0, 1, the text goes to lines 3 and 4, the window scrolls, is
// shown and young, then committed.
void PostMessageAppend(int colorKind, const char* line0, const char* line1 = nullptr);
// The second pair of a report whose first pair stays on lines 0 and 1: the
// text goes to lines 3 and 4, the window scrolls to it, is shown and young,
// then committed.
void PostMessageContinue(int colorKind, const char* line3, const char* line4);
// The same page scrolled in without being logged (nor echoed to the chat).
void ShowMessageContinue(int colorKind, const char* line3, const char* line4);
// Logs the posted lines in gFrameState.messageLog and echoes them to the chat while
// connected. Every report takes an even number of entries (at least two),
// so a report of three or four lines pushes older entries down instead of
// overwriting them.
void CommitMessageLines();
