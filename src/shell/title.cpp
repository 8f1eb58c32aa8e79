/*
 * Runs the title sequence as a state machine, one step a frame, from sound set-up and loading
 * through the intro to the main menu, the slot list and the puzzle page. RunTitleScreen picks the
 * step by gShellState.titleState; a step that sets another state hands over on the next frame.
 * States 0 to 9 follow in order; from the menu, 11 and 13 return to 9 on cancel, and 10 leads
 * through 12 back to 6. The fades share titleFade as an alpha, a brightness or a table index, so a
 * step relies on the value the step before it left.
 */
#include "shell/title.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/temp_music.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "kit/win32.h"
#include "puzzle/puzzle_mode.h"
#include "puzzle/puzzle_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"

// Read forwards it dims the picture from 255 to 10, read backwards it brightens it again. A const
// at this level is private to its source file by default; the extern declaration in title.h is
// what lets others link to it.
const int32_t kTitleBrightness[6] = {255, 200, 180, 150, 130, 10};

const char kPuzzleModeName[] = "パズルモード";

namespace {

// Sheets by gResourceState.images slot.
constexpr int kMainSheet = 17;
// The cursor and the medals are cut from this sheet.
constexpr int kSystemSheet = 8;
constexpr int kMenuSheet = 3;
constexpr int kWindowBackground = 12;

// Sound ids of the title screen.
constexpr int kSoundCursor = 100;
constexpr int kSoundConfirm = 212;
constexpr int kSoundTitleStart = 175;
constexpr int kSoundInactive = 163;

// Serves both as the file to open and as the name given to ExtractMidiResource when that file does
// not open.
constexpr const char* kTitleMusicPath = "data\\102.mid";
// Also the last load stage: StepLoadingBar ends once loadStage passes it, so changing the bar's
// length changes how many times LoadResourcesStep runs.
constexpr int kLoadBarSegments = 25;
// An index into gFrameState.keyCounters, not one of the logical buttons that ButtonPressed takes.
constexpr int kYKey = 21;

// A press that repeats every 5 frames while held.
bool Repeating(int logical) { return ButtonCounter(logical) % 5 == 1; }

// Copies a w by h part of a sheet unscaled; the last two arguments turn transparency on and
// mirroring off.
void Piece(int dx, int dy, int sx, int sy, int w, int h, int slot) {
  DrawRectGraph(dx, dy, sx, sy, w, h, gResourceState.images[slot], 1, 0);
}

// The clamp is needed because the fades overshoot: counting up by 10 ends at 260, and
// StepFigureFadeOut starts from that value.
void BlendAlpha(int alpha) {
  if (alpha < 0) alpha = 0;
  if (alpha > 255) alpha = 255;
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, alpha);
}

// The blend mode stays in force until it is changed, so a BlendAlpha without this call after it
// would tint whatever is drawn next.
void BlendNone() { SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0); }

// Brightness also persists from frame to frame. A fade that ends dark must be followed by one that
// returns to 255, or later screens stay dim.
void Bright(int value) { SetDrawBright(value, value, value); }

// The little figure over the loading bar.
void DrawFigure(int sx) { Piece(150, 120, sx, 0, 40, 80, kMainSheet); }
// Picks one of four figures by column: 0 and 40 before the story is cleared, 80 and 120 after it,
// the first of each pair for the fade-out.
int FigureX(bool fading) {
  const bool cleared = gRunState.settings.storyCleared != 0;
  if (fading) return cleared ? 80 : 0;
  return cleared ? 120 : 40;
}
void DrawTitleText() { Piece(100, 200, 0, 80, 160, 40, kMainSheet); }
// Segments are 2 pixels wide and 3 apart, so 25 of them cover x 130 to 203. Column 643 of the
// sheet gives the bar's ground and 640 its filled part.
void DrawBarSegments(int sx, int count) {
  for (int i = 0; i < count; ++i) Piece(130 + 3 * i, 240, sx, 640, 2, 6, kMainSheet);
}
void DrawTitlePicture() { Piece(0, 0, 720, 350, 340, 340, kMainSheet); }
void DrawBigFigure(int sy) { Piece(36, 110, 1080, sy, 90, 83, kMainSheet); }
// Drawn without transparency, so it covers whatever the last screen left in this area.
void DrawMenuBackground() { DrawRectGraph(0, 0, 0, 400, 340, 340, gResourceState.images[kMenuSheet], 0, 0); }
// Takes the box from the top left of the background sheet and restores plain drawing, so callers
// need no blend calls of their own.
void DrawWindowPiece(int dx, int dy, int w, int h, int alpha) {
  BlendAlpha(alpha);
  DrawRectGraph(dx, dy, 0, 0, w, h, gResourceState.images[kWindowBackground], 0, 0);
  BlendNone();
}
void DrawCursor(int x, int y) { Piece(x, y, 70, 50, 25, 20, kSystemSheet); }
// A font of -1 stands for fontP16, which is known only at run time and so cannot be a constant
// default.
void Text(int x, int y, const char* s, int color, int font = -1) {
  DrawStringToHandle(x, y, s, color, font == -1 ? gResourceState.fontP16 : font);
}

// A white frame with cut corners round a box at (x, y) of w by h; its bottom
// line leaves out the columns gapFrom..gapTo - 1 when they are given.
void DrawBoxFrame(int x, int y, int w, int h, int gapFrom = 0, int gapTo = 0) {
  const int c = gResourceState.colorWhite;
  DrawLine(x + 3, y + 1, x + w - 3, y + 1, c);
  // The defaults 0 and 0 fail this test and give an unbroken line.
  if (gapTo > gapFrom) {
    DrawLine(x + 3, y + h - 1, gapFrom, y + h - 1, c);
    DrawLine(gapTo, y + h - 1, x + w - 3, y + h - 1, c);
  } else {
    DrawLine(x + 3, y + h - 1, x + w - 3, y + h - 1, c);
  }
  DrawLine(x + 1, y + 3, x + 1, y + h - 2, c);
  DrawLine(x + w - 2, y + 3, x + w - 2, y + h - 2, c);
  // Single pixels join the shortened sides diagonally, which makes the cut corners.
  DrawPixel(x + 2, y + 2, c);
  DrawPixel(x + w - 3, y + 2, c);
  DrawPixel(x + 2, y + h - 2, c);
  DrawPixel(x + w - 3, y + h - 2, c);
}

// ---- The title music ----------------------------------------------------------

bool OpenTitleMusic(const char* path) {
  // The extra 64 bytes hold the words round the path.
  char command[kTempPathBytes + 64];
  std::snprintf(command, sizeof command, "open %s type MPEGvideo alias music", path);
  return SendMusicCommand(command) == 0;
}

void StartTitleMusicCommands() {
  char command[64];
  // The title sends the volume setting itself, not four times it.
  std::snprintf(command, sizeof command, "setaudio music volume to %d", gRunState.musicVolume);
  SendMusicCommand(command);
  SendMusicCommand("play music repeat");
}

// Device 0 stays silent, 1 uses the command interface, and any other value uses the library's
// player. The volume is capped at 100 first, since both players work from it.
void PlayTitleMusic() {
  if (gRunState.musicVolume > 100) gRunState.musicVolume = 100;
  if (gRunState.settings.musicDevice == 0) return;
  if (gRunState.settings.musicDevice == 1) {
    if (OpenTitleMusic(kTitleMusicPath)) {
      StartTitleMusicCommands();
      return;
    }
    // Reached when the file did not open by its own path: the music is extracted and tried from
    // the temporary path. If that fails too, the title goes on without music.
    ExtractMidiResource(kTitleMusicPath);
    if (OpenTitleMusic(gSoundState.tempMusicPath)) StartTitleMusicCommands();
    return;
  }
  // The library player gets four times the setting, so 50 becomes 200, while the command interface
  // gets the setting unchanged.
  SetVolumeMusic(gRunState.musicVolume * 4);
  PlayMusic(kTitleMusicPath, DX_PLAYTYPE_LOOP);
}

// ---- States 0 to 8 and 10, 12: set-up, loading and the intro ---------------

void StepSoundSetUp() {
  SetVolumeMusic(gRunState.musicVolume);
  LoadSoundEffects();
  ApplySoundVolume();
  gShellState.titleState = 1;
}

// Alpha runs 0, 10, up to 250. The figure comes from the main sheet before the first
// LoadResourcesStep of state 2, so that sheet must already be loaded.
void StepFigureFadeIn() {
  BlendAlpha(gShellState.titleFade);
  DrawFigure(FigureX(false));
  BlendNone();
  gShellState.titleFade += 10;
  // Leaves titleFade at 260, which is where StepFigureFadeOut begins counting down.
  if (gShellState.titleFade >= 255) gShellState.titleState = 2;
}

// Does one piece of loading a frame, so the bar moves while resources load. The full ground is
// drawn first and the filled segments over it.
void StepLoadingBar() {
  DrawFigure(FigureX(false));
  DrawTitleText();
  DrawBarSegments(643, kLoadBarSegments);
  LoadResourcesStep();
  // Capped so that the filled part cannot run past the ground.
  DrawBarSegments(640, gShellState.loadStage < kLoadBarSegments ? gShellState.loadStage : kLoadBarSegments);
  ++gShellState.loadStage;
  // Stage 25 still gets its own LoadResourcesStep call; only the increment to 26 ends the state,
  // and the stage is then set back to 25.
  if (gShellState.loadStage > kLoadBarSegments) {
    gShellState.loadStage = kLoadBarSegments;
    gShellState.titleState = 3;
  }
}

void StepFigureFadeOut() {
  BlendAlpha(gShellState.titleFade);
  DrawFigure(FigureX(true));
  DrawTitleText();
  DrawBarSegments(640, kLoadBarSegments);
  BlendNone();
  gShellState.titleFade -= 10;
  // From 260 the steps of 10 land exactly on 0, the value StepTitleFadeIn needs as its starting
  // alpha.
  if (gShellState.titleFade <= 0) gShellState.titleState = 4;
}

void StepTitleFadeIn() {
  BlendAlpha(gShellState.titleFade);
  DrawTitlePicture();
  BlendNone();
  gShellState.titleFade += 10;
  if (gShellState.titleFade >= 255) gShellState.titleState = 5;
}

// Lasts 20 frames, counted from 1 after the increment. Nothing here sets the counter back, and
// later returns to the title go to state 6, so the music is started once.
void StepIntro() {
  DrawTitlePicture();
  if (gShellState.titleIntroFrame == 0) {
    PlayTitleMusic();
    PlaySoundEffect(kSoundTitleStart);
  }
  ++gShellState.titleIntroFrame;
  const int frame = gShellState.titleIntroFrame;
  // The figure changes on frames 4 and 7 and then keeps the picture that the press-a-button screen
  // also draws, so the change of state does not show.
  DrawBigFigure(frame <= 3 ? 600 : frame <= 6 ? 480 : 360);
  // Each picture lasts two frames: frames 1 and 2 give 800, 3 and 4 give 840, and 19 and 20 give
  // 1160.
  const int sx = 800 + 40 * ((frame - 1) / 2);
  BlendAlpha(150);
  Piece(45, 50, sx, 760, 40, 80, kMainSheet);
  Piece(100, 60, sx, 760, 40, 80, kMainSheet);
  Piece(35, 90, sx, 760, 40, 80, kMainSheet);
  Piece(80, 100, sx, 760, 40, 80, kMainSheet);
  BlendNone();
  if (frame >= 20) {
    gShellState.titleState = 6;
    gShellState.titleBlink = 0;
  }
}

void StepPressButton() {
  DrawTitlePicture();
  DrawBigFigure(360);
  // A triangle wave made from one rising counter: 252 gives alpha 252, 258 gives 252 again, and
  // 498 gives 12. The next value, 504, starts over at 0.
  BlendAlpha(gShellState.titleBlink <= 255 ? gShellState.titleBlink : 510 - gShellState.titleBlink);
  Piece(100, 250, 0, 1090, 140, 25, kMainSheet);
  BlendNone();
  gShellState.titleBlink += 6;
  if (gShellState.titleBlink > 500) gShellState.titleBlink = 0;
  if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonCancel) || ButtonPressed(kButtonTurn) ||
      ButtonPressed(kButtonMenu) ||
      ButtonPressed(kButtonShoot) || ButtonPressed(kButtonDiagonal)) {
    PlaySoundEffect(kSoundConfirm);
    gShellState.titleState = 7;
    // StepTitleDim uses titleFade as a table index, so the 260 left by an earlier fade must be
    // cleared here.
    gShellState.titleFade = 0;
  }
}

// Walks the brightness table forwards for six frames, then leaves the index on the last entry for
// StepMenuBrighten to walk back.
void StepTitleDim() {
  Bright(kTitleBrightness[gShellState.titleFade]);
  DrawTitlePicture();
  DrawBigFigure(360);
  ++gShellState.titleFade;
  if (gShellState.titleFade > 5) {
    gShellState.titleState = 8;
    gShellState.titleFade = 5;
  }
}

// Draws only the menu's background; the entries appear with state 9. The last frame uses entry 0,
// which is 255, so the menu starts at full brightness.
void StepMenuBrighten() {
  Bright(kTitleBrightness[gShellState.titleFade]);
  DrawMenuBackground();
  DrawWindowPiece(0, 0, 340, 340, 100);
  --gShellState.titleFade;
  // The index has reached -1 here and must not be used again as it stands.
  if (gShellState.titleFade < 0) {
    gShellState.titleState = 9;
    gShellState.titleFade = 0;
    gShellState.titleMenuCursor = 0;
  }
}

// Keeps the menu and its cursor on screen while they dim, with the input no longer read.
void StepMenuDim() {
  Bright(kTitleBrightness[gShellState.titleFade]);
  DrawMainMenu();
  DrawCursor(12, 37 + 20 * gShellState.titleMenuCursor);
  ++gShellState.titleFade;
  if (gShellState.titleFade > 5) {
    Bright(255);
    // StepTitleBrighten takes titleFade as a brightness from 0, not as a table index.
    gShellState.titleFade = 0;
    gShellState.titleState = 12;
  }
}

// Goes straight from the value to the brightness, 0 to 250 in steps of 10, then sets 255 because
// the count never lands on it. It rejoins at state 6 and so skips the intro.
void StepTitleBrighten() {
  Bright(gShellState.titleFade);
  DrawTitlePicture();
  DrawBigFigure(360);
  gShellState.titleFade += 10;
  if (gShellState.titleFade >= 255) {
    Bright(255);
    gShellState.titleState = 6;
  }
}

// ---- State 9: the main menu -----------------------------------------------------

void StepMainMenu() {
  DrawMainMenu();
  // Entries are 20 pixels apart: cursor 2 gives y 77, beside the text at 80.
  DrawCursor(12, 37 + 20 * gShellState.titleMenuCursor);
  if (Repeating(kButtonDown)) {
    gShellState.titleMenuCursor = gShellState.titleMenuCursor >= 4 ? 0 : gShellState.titleMenuCursor + 1;
    PlaySoundEffect(kSoundCursor);
  }
  if (Repeating(kButtonUp)) {
    gShellState.titleMenuCursor = gShellState.titleMenuCursor <= 0 ? 4 : gShellState.titleMenuCursor - 1;
    PlaySoundEffect(kSoundCursor);
  }
  if (ButtonPressed(kButtonCancel)) {
    PlaySoundEffect(kSoundConfirm);
    gShellState.titleState = 10;
    gShellState.titleFade = 0;
    return;
  }
  if (!ButtonPressed(kButtonConfirm) && !ButtonPressed(kButtonMenu)) return;
  PlaySoundEffect(kSoundConfirm);
  switch (gShellState.titleMenuCursor) {
    case 0:
    case 1:
      // Entries 0 and 1 open the same slot list; titleSlotMode decides whether confirming there
      // plays or asks about deletion.
      gShellState.titleSlotMode = gShellState.titleMenuCursor == 0 ? kSlotModePlay : kSlotModeDelete;
      gShellState.titleState = 11;
      gRunState.programState = kStateOpenSlot;
      break;
    case 2:
      gShellState.titleSlotMode = kSlotModePuzzle;
      gPuzzleState.puzzleCursorY = 106;
      gShellState.titleState = 13;
      // Must follow the setting of kSlotModePuzzle, which it replaces when the list is empty; the
      // puzzle page then accepts only cancel.
      if (ListPuzzleFiles() <= 0) gShellState.titleSlotMode = kSlotModeNoPuzzles;
      gPuzzleState.puzzleRow = 1;
      gPuzzleState.puzzlePage = 1;
      break;
    case 3:
      // Sounds after the confirm sound and leaves the menu as it is; DrawMainMenu shows this entry
      // in grey.
      PlaySoundEffect(kSoundInactive);
      break;
    default:
      gRunState.quitRequested = 1;
      break;
  }
}

// ---- State 11: the slot list ----------------------------------------------------------

void DrawMedal(int x, int y, int sx, int sy) { Piece(x, y, sx, sy, 27, 27, kSystemSheet); }
// The row of a medal of value v on the system sheet; a value read from a
// damaged slot lies off the sheet and draws nothing.
int MedalRow(int32_t v) { return v < -100 || v > 100 ? -1000 : 98 - 29 * v; }

// Draws one of the slots 1 to 3, each 90 pixels below the one before. The order of the tests
// matters: a deletion clears only present, so the other fields may still hold the old data.
void DrawSlot(int slot) {
  static const char* const kPresent[4] = {"", "１： %s", "２： %s", "３： %s"};
  static const char* const kAbsent[4] = {"", "１： ボス日記を作る", "２： ボス日記を作る", "３： ボス日記を作る"};
  const int r = 90 * (slot - 1);
  const SlotSummary& s = gShellState.slotSummaries[slot];
  static const char* const kDamaged[4] = {"", "１： ボス日記が壊れています", "２： ボス日記が壊れています",
                                           "３： ボス日記が壊れています"};
  if (s.present == 0) {
    Text(80, 60 + r, kAbsent[slot], gResourceState.colorWhite);
    return;
  }
  if (s.damaged != 0) {
    // Nothing read from a damaged file is shown.
    Text(80, 60 + r, kDamaged[slot], gResourceState.colorWhite);
    return;
  }
  // The stored place name may fill its array without a terminator, so it is copied into a buffer
  // one byte longer and ended there.
  char location[sizeof s.location + 1];
  std::memcpy(location, s.location, sizeof s.location);
  location[sizeof s.location] = '\0';
  char line[64];
  std::snprintf(line, sizeof line, kPresent[slot], location);
  Text(80, 60 + r, line, gResourceState.colorWhite);
  // Floor 0 is left out, while the death count is shown even at 0.
  if (s.floor != 0) {
    std::snprintf(line, sizeof line, "%d階", s.floor);
    Text(150, 80 + r, line, gResourceState.colorWhite);
  }
  std::snprintf(line, sizeof line, "%d回死亡", s.deathCount);
  Text(200, 80 + r, line, gResourceState.colorWhite);
  const int y = 100 + r;
  // Rows 40 and 69 are what MedalRow gives for 2 and 1, so a value of 15 earns the higher medal
  // and any other non-zero value the lower.
  if (s.clearFlags != 0) DrawMedal(60, y, 160, s.clearFlags == 15 ? 40 : 69);
  if (s.clearStage != 0) DrawMedal(90, y, 189, MedalRow(s.clearStage));
  if (s.deepDungeonCleared != 0) DrawMedal(120, y, 218, MedalRow(s.deepDungeonCleared));
  if (s.dungeon5ClearMark != 0) DrawMedal(150, y, 247, MedalRow(s.dungeon5ClearMark));
  if (s.dungeon6Cleared != 0) DrawMedal(180, y, 276, MedalRow(s.dungeon6Cleared));
}

// Draws the menu page, three boxes named by their bottom edge, the slots, and last the deletion
// question so that it lies on top. Needs saveSlot within 1 to 3, since it indexes the summaries.
void DrawSlotList() {
  DrawMainMenu();
  for (int b : {130, 220, 310}) {
    DrawWindowPiece(50, b - 80, 251, 80, 200);
    const int c = gResourceState.colorWhite;
    DrawLine(53, b - 79, 298, b - 79, c);
    DrawLine(53, b, 298, b, c);
    DrawLine(51, b - 77, 51, b - 1, c);
    DrawLine(299, b - 77, 299, b - 1, c);
    DrawPixel(52, b - 78, c);
    DrawPixel(298, b - 78, c);
    DrawPixel(52, b - 1, c);
    DrawPixel(298, b - 1, c);
  }
  for (int slot = 1; slot <= 3; ++slot) DrawSlot(slot);
  if (gShellState.titleDeleteAsk > 0) {
    // The question starts 40 pixels below the top of the chosen slot's box: slot 1 has its box at
    // 50 and the question at 90.
    const int y = 90 * gRunState.saveSlot;
    DrawWindowPiece(70, y, 251, 60, 200);
    DrawBoxFrame(70, y, 251, 60);
    if (gShellState.slotSummaries[gRunState.saveSlot].present == 0) {
      Text(85, y + 20, "データはありません", gResourceState.colorRed);
    } else {
      Text(85, y + 10, "このデータを消去しますか？", gResourceState.colorRed);
      Text(85, y + 35, "「Y」キーを押すと消去されます。", gResourceState.colorRed);
    }
  }
  DrawCursor(53, 90 * gRunState.saveSlot - 32);
}

// Removes a slot's file and its names file; the title book stays.
void DeleteSlotFiles(int slot) {
  char name[16];
  SlotFileName(name, slot, ".dat");
  DeleteFileA(name);
  SlotFileName(name, slot, "n.dat");
  DeleteFileA(name);
}

void StepSlotList() {
  // Comes before the drawing because saveSlot is used there as an index and a position; anything
  // outside 1 to 3 becomes 1.
  if (gRunState.saveSlot < 1 || gRunState.saveSlot > 3) gRunState.saveSlot = 1;
  DrawSlotList();
  if (ButtonPressed(kButtonCancel)) {
    // The first cancel only closes the question; another one leaves the list. State 9 is therefore
    // reached with no question open.
    if (gShellState.titleDeleteAsk != 0) {
      gShellState.titleDeleteAsk = 0;
    } else {
      PlaySoundEffect(kSoundConfirm);
      gShellState.titleState = 9;
      return;
    }
  }
  if (ButtonPressed(kButtonConfirm)) {
    if (gShellState.titleSlotMode == kSlotModePlay) {
      PlaySoundEffect(kSoundConfirm);
      // The chosen slot opens, also after a return to the title, when the
      // program state still says to leave play.
      gRunState.programState = kStateOpenSlot;
      gRunState.titleActive = 0;
      // titleState stays at 11, so a return to the title shows this list again, and the flag makes
      // RunTitleScreen read the summaries afresh.
      gShellState.titleLeftForPlay = 1;
      return;
    }
    // Only opens the question; nothing is removed until the Y key is pressed.
    gShellState.titleDeleteAsk = 1;
  }
  if (Repeating(kButtonUp)) {
    gRunState.saveSlot = gRunState.saveSlot <= 1 ? 3 : gRunState.saveSlot - 1;
    // Moving withdraws the question, so the Y key cannot delete a slot other than the one asked
    // about.
    gShellState.titleDeleteAsk = 0;
    PlaySoundEffect(kSoundCursor);
  }
  if (Repeating(kButtonDown)) {
    gRunState.saveSlot = gRunState.saveSlot >= 3 ? 1 : gRunState.saveSlot + 1;
    gShellState.titleDeleteAsk = 0;
    PlaySoundEffect(kSoundCursor);
  }
  // A counter of 1 means the key went down in this frame, so holding it does not delete again. An
  // empty slot is passed over.
  if (gFrameState.keyCounters[kYKey] == 1 && gShellState.titleDeleteAsk == 1 && gShellState.slotSummaries[gRunState.saveSlot].present != 0) {
    // Marks the slot empty at once, so the list is right on the next frame without reading the
    // files again.
    gShellState.slotSummaries[gRunState.saveSlot].present = 0;
    gShellState.titleDeleteAsk = 0;
    DeleteSlotFiles(gRunState.saveSlot);
  }
}

// ---- State 13: the puzzle page ----------------------------------------------------------

int PuzzlePages() { return gPuzzleState.puzzleCount <= 0 ? 1 : (gPuzzleState.puzzleCount + kPuzzleRowsPerPage - 1) / kPuzzleRowsPerPage; }

// Pages before the last are full and the last holds the rest. With 10 rows a page, 23 puzzles
// would make 3 pages with 3 rows on the last, and 20 would make 2 full ones.
int PuzzleRowsOnPage(int page) {
  if (gPuzzleState.puzzleCount <= 0) return 0;
  if (page < PuzzlePages()) return kPuzzleRowsPerPage;
  return gPuzzleState.puzzleCount - kPuzzleRowsPerPage * (PuzzlePages() - 1);
}

void DrawPuzzlePage() {
  DrawMenuBackground();
  DrawWindowPiece(0, 0, 340, 340, 100);
  DrawWindowPiece(17, 7, 308, 36, 100);
  DrawWindowPiece(17, 97, 308, 226, 100);
  DrawBoxFrame(17, 7, 308, 36);
  char number[16];
  std::snprintf(number, sizeof number, "%d", gPuzzleState.puzzlePage);
  const int numberX = gPuzzleState.puzzlePage >= 10 ? 175 : 170;
  // The page number stands in a gap of the list's bottom line, which its
  // digits would otherwise be drawn across.
  const int numberW = GetDrawStringWidthToHandle(number, static_cast<int>(std::strlen(number)), gResourceState.fontP16);
  // The gap begins 3 pixels before the number and ends 2 after it; for page 1 it starts at x 167.
  DrawBoxFrame(17, 97, 308, 226, numberX - 3, numberX + numberW + 2);
  Text(125, 18, kPuzzleModeName, gResourceState.colorWhite);
  Text(numberX, 312, number, gResourceState.colorWhite);
  if (gShellState.titleSlotMode == kSlotModeNoPuzzles) {
    Text(175, 62, "問題がないぜ", gResourceState.colorNearBlack, gResourceState.fontP12);
    // Without puzzles there is no cursor or list to draw.
    return;
  }
  Text(175, 62, "問題を選びな！", gResourceState.colorNearBlack, gResourceState.fontP12);
  // Why the puzzle just chosen was refused.
  if (gPuzzleState.puzzleRefusal[0] != '\0') Text(28, 80, gPuzzleState.puzzleRefusal, gResourceState.colorWhite, gResourceState.fontP12);
  DrawCursor(26, gPuzzleState.puzzleCursorY);
  if (gPuzzleState.puzzleNames == nullptr) return;
  const int rows = PuzzleRowsOnPage(gPuzzleState.puzzlePage);
  for (int row = 1; row <= rows; ++row) {
    const int index = (gPuzzleState.puzzlePage - 1) * kPuzzleRowsPerPage + row - 1;
    // Guards the read from the name table should the page number lie outside the list.
    if (index < 0 || index >= gPuzzleState.puzzleCount) break;
    char name[kPuzzleNameBytes + 1];
    // Names are records of fixed size laid end to end and need not carry a terminator, hence the
    // copy and the added zero.
    std::memcpy(name, gPuzzleState.puzzleNames + static_cast<size_t>(index) * kPuzzleNameBytes, kPuzzleNameBytes);
    name[kPuzzleNameBytes] = '\0';
    Text(54, 110 + 20 * (row - 1), name, gResourceState.colorWhite);
  }
}

// Draws first, then handles cancel, page, row and confirm in that order, so a confirm acts on the
// row just moved to. Row r has its cursor at y 86 + 20 * r, and both values must change together.
void StepPuzzlePage() {
  DrawPuzzlePage();
  if (ButtonPressed(kButtonCancel)) {
    PlaySoundEffect(kSoundConfirm);
    gShellState.titleState = 9;
    // The table is released with free, so it must come from malloc or its kin. The null pointer
    // and zero count keep the drawing code from touching it afterwards.
    std::free(gPuzzleState.puzzleNames);
    gPuzzleState.puzzleNames = nullptr;
    gPuzzleState.puzzleCount = 0;
    return;
  }
  if (gShellState.titleSlotMode == kSlotModeNoPuzzles) return;
  const int pages = PuzzlePages();
  // A refusal speaks of the puzzle it was given for: it goes when the cursor moves.
  if (ButtonPressed(kButtonRight) || ButtonPressed(kButtonLeft) || ButtonPressed(kButtonUp) ||
      ButtonPressed(kButtonDown))
    gPuzzleState.puzzleRefusal[0] = '\0';
  if (ButtonPressed(kButtonRight) || ButtonPressed(kButtonLeft)) {
    // Right wins when both are pressed. Both directions wrap round, and either one goes back to
    // the first row.
    if (ButtonPressed(kButtonRight)) {
      gPuzzleState.puzzlePage = gPuzzleState.puzzlePage >= pages ? 1 : gPuzzleState.puzzlePage + 1;
    } else {
      gPuzzleState.puzzlePage = gPuzzleState.puzzlePage <= 1 ? pages : gPuzzleState.puzzlePage - 1;
    }
    gPuzzleState.puzzleRow = 1;
    gPuzzleState.puzzleCursorY = 106;
    PlaySoundEffect(kSoundConfirm);
  }
  // Counted after the page change, because the new page may have fewer rows than the old one.
  const int rows = PuzzleRowsOnPage(gPuzzleState.puzzlePage);
  if (ButtonPressed(kButtonUp)) {
    if (gPuzzleState.puzzleRow <= 1) {
      gPuzzleState.puzzleRow = rows;
      // With 7 rows, wrapping up from the first puts the cursor at 226, level with the seventh
      // name.
      gPuzzleState.puzzleCursorY = 86 + 20 * rows;
    } else {
      --gPuzzleState.puzzleRow;
      gPuzzleState.puzzleCursorY -= 20;
    }
    PlaySoundEffect(kSoundConfirm);
  }
  if (ButtonPressed(kButtonDown)) {
    if (gPuzzleState.puzzleRow >= rows) {
      gPuzzleState.puzzleRow = 1;
      gPuzzleState.puzzleCursorY = 106;
    } else {
      ++gPuzzleState.puzzleRow;
      gPuzzleState.puzzleCursorY += 20;
    }
    PlaySoundEffect(kSoundConfirm);
  }
  if (ButtonPressed(kButtonConfirm)) {
    StartPuzzle();
    // titleActive tells whether StartPuzzle began play. If it is still set, the page stays open.
    if (gRunState.titleActive == 0) gShellState.titleLeftForPlay = 1;
  }
}

}  // namespace

// Sets no brightness of its own, so StepMenuDim can darken the whole page by setting it
// beforehand. StepMainMenu, StepMenuDim and DrawSlotList draw their own parts over it.
void DrawMainMenu() {
  DrawMenuBackground();
  DrawWindowPiece(0, 0, 340, 340, 100);
  DrawWindowPiece(7, 20, 160, 130, 150);
  const int c = gResourceState.colorWhite;
  DrawLine(11, 21, 164, 21, c);
  DrawLine(11, 149, 164, 149, c);
  DrawLine(9, 23, 9, 148, c);
  DrawLine(165, 23, 165, 148, c);
  DrawPixel(10, 22, c);
  DrawPixel(164, 22, c);
  DrawPixel(10, 148, c);
  DrawPixel(164, 148, c);
  Text(45, 40, "冒険に出る", c);
  Text(45, 60, "ボス日記を消す", c);
  Text(45, 80, kPuzzleModeName, c);
  // Grey marks the entry that StepMainMenu answers with the inactive sound.
  Text(45, 100, "配布サイトへ", GetColor(155, 155, 155));
  Text(45, 120, "終了", c);
  Text(240, 320, "version 0.15", c, gResourceState.fontP12);
}

// Runs exactly one step a call; a state outside 0 to 13 draws nothing and stays as it is.
void RunTitleScreen() {
  // Done before the step, so the slot list drawn in this same frame already shows the new
  // summaries. Clearing the flag keeps the files from being read every frame.
  if (gShellState.titleLeftForPlay != 0) {
    gShellState.titleLeftForPlay = 0;
    ReadSlotSummaries();
  }
  switch (gShellState.titleState) {
    case 0: StepSoundSetUp(); break;
    case 1: StepFigureFadeIn(); break;
    case 2: StepLoadingBar(); break;
    case 3: StepFigureFadeOut(); break;
    case 4: StepTitleFadeIn(); break;
    case 5: StepIntro(); break;
    case 6: StepPressButton(); break;
    case 7: StepTitleDim(); break;
    case 8: StepMenuBrighten(); break;
    case 9: StepMainMenu(); break;
    case 10: StepMenuDim(); break;
    case 11: StepSlotList(); break;
    case 12: StepTitleBrighten(); break;
    case 13: StepPuzzlePage(); break;
    default: break;
  }
}
