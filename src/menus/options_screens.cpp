// The options screens.
#include "menus/options_screens.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/color_chooser.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "netchat/chat_client.h"
#include "run/netchat_state.h"
#include "render/darkness_minimap.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "frame/settings_file.h"

namespace {

// The last of these rows, index 6, is the communication mode; it has no sub-screen and falls to
// the default case of RunOptionsMenu.
constexpr int kOptionRows = 7;
// In this area the communication row is drawn grey and a confirm on it does nothing.
constexpr int kPuzzleArea = 99;
// The frame periods of the speed rows, fastest first, and their names.
constexpr int kSpeedPeriods[5] = {17, 22, 30, 40, 50};
constexpr const char* kSpeedNames[5] = {"超速", "速い", "標準", "遅い", "超遅"};
// The message-colour rows 2..7: the chosen-colour slot each edits.
constexpr int kMessageColorRowSlots[6] = {0, 1, 5, 2, 3, 4};
// The label of each message colour kind 1..6 (slot + 1).
constexpr const char* kMessageKindLabels[6] = {"　　【ｶﾞﾙﾈｵの行動】", "　　【敵の行動】",  "　　【痛恨の一撃】",
                                               "　　【罠メッセージ】",   "　　【状態変化等】", "　　【会心の一撃】"};
// The default chosen colours by slot.
constexpr int kMessageColorDefaults[6][3] = {{255, 255, 255}, {255, 150, 255}, {255, 0, 0},
                                             {130, 255, 130}, {100, 255, 190}, {255, 255, 0}};
// The pad rows 1..7: the logical button each sets.
constexpr int kPadRowSlots[7] = {kButtonConfirm, kButtonCancel, kButtonTurn, kButtonMenu,
                                 kButtonShoot,   kButtonDiagonal, kButtonMap};
// Rows are 20 pixels apart and counted from 1, so row 8 lies at 55 + 20 * 7 = 195.
// DrawKeyConfigMenu places its texts at the same heights with literal numbers, so change both
// together.
constexpr int kKeyRowFirstY = 55;
constexpr int kPadRowFirstY = 140;
// The row marker: the 25 by 20 cell at (70, 50) of the system sheet.
constexpr int kSystemSheet = 8;
constexpr int kMainSheet = 17;

// The menu button counts as a confirm on these screens, which is why the colour chooser is also
// given two confirm keys.
bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

// The two frames presented after the sound hold up the calling loop before it tests the buttons
// again.
void MoveSound() {
  PlaySoundEffect(100);
  PresentFrames(2);
}

// One modal frame: false when the loop must end (a closed window).
bool NextFrame() {
  // The loops below call this before they test a button, so a change made in one pass becomes
  // visible at the start of the next.
  PresentFrame();
  return PumpModalFrame() == 0;
}

// The colour chooser for one screen visit: opens on white, or on the colour
// last chosen during the visit.
bool ChooseColour(int* lastChosen, int32_t custom[16], int* out) {
  // The chooser receives the current bindings rather than fixed keys, so reassigned keys and
  // buttons work in it too. Key bindings 0 and 3 are the confirm and command window actions, and 1
  // is cancel, in the order of the labels in DrawKeyConfigMenu.
  KitChooserInput input;
  input.confirmKeys[0] = gFrameState.keyBindings[0];
  input.confirmKeys[1] = gFrameState.keyBindings[3];
  input.cancelKey = gFrameState.keyBindings[1];
  input.confirmPadButtons[0] = BoundPadButton(kButtonConfirm);
  input.confirmPadButtons[1] = BoundPadButton(kButtonMenu);
  input.cancelPadButton = BoundPadButton(kButtonCancel);
  input.directionPadButtons[0] = BoundPadButton(kButtonLeft);
  input.directionPadButtons[1] = BoundPadButton(kButtonUp);
  input.directionPadButtons[2] = BoundPadButton(kButtonRight);
  input.directionPadButtons[3] = BoundPadButton(kButtonDown);
  int chosen = 0;
  // A false result leaves both the caller's colour and the colour the chooser opens on next time
  // as they were.
  if (!KitChooseColor(*lastChosen, custom, &chosen, input)) return false;
  *lastChosen = chosen;
  *out = chosen;
  return true;
}

// Maps a frame period back to its row: 30 gives 2, the standard speed. A period outside the table
// gives -1, which callers must test before using it as an index.
int SpeedIndexOf(int period) {
  for (int i = 0; i < 5; ++i)
    if (kSpeedPeriods[i] == period) return i;
  return -1;
}

// While one of these is open the options list is drawn in its waiting colour. The transparency
// choice needs no test of its own, because it runs while the map colour flag is still set.
bool AnySubScreenOpen() {
  return gMenuState.speedMenuOpen == 1 || gMenuState.messageColorMenuOpen == 1 || gMenuState.keyConfigOpen == 1 || gMenuState.padConfigOpen == 1 ||
         gMenuState.screenSizeMenuOpen == 1 || gMenuState.mapColorMenuOpen == 1;
}

void DrawMarker(int x, int y) { DrawRectGraph(x, y, 70, 50, 25, 20, gResourceState.images[kSystemSheet], 1, 0); }

}  // namespace

// ---- The options list ------------------------------------------------------------

int RunOptionsMenu() {
  // Returns 1 when the list closes by cancel or by a failed frame, and 0 when the communication
  // windows were created instead. The sub-screens are nested loops, so this loop stands still
  // until they return.
  for (;;) {
    if (!NextFrame()) {
      gMenuState.optionsMenuOpen = 0;
      return 1;
    }
    if (ConfirmPressed()) {
      PlaySoundEffect(212);
      // Each flag is set before its loop starts, because the drawers go by the flags and the
      // sub-screen's first frame is presented inside that loop. The sub-screen clears its own flag
      // on the way out.
      switch (gMenuState.optionsRow) {
        case 0: gMenuState.speedMenuOpen = 1; RunGameSpeedOption(); break;
        case 1: gMenuState.messageColorMenuOpen = 1; RunMessageColorOption(); break;
        case 2: gMenuState.keyConfigOpen = 1; RunKeyAssignOption(); break;
        case 3: gMenuState.padConfigOpen = 1; RunPadButtonOption(); break;
        case 4: gMenuState.screenSizeMenuOpen = 1; RunScreenSizeOption(); break;
        case 5: gMenuState.mapColorMenuOpen = 1; RunMapColorOption(); break;
        default:
          // The communication mode; nothing in a puzzle.
          if (gHeroState.area == kPuzzleArea) break;
          if (gChatState.netMode == 0) {
            // Switching the mode on also closes the system window beneath this list and leaves
            // with 0; switching it off further down keeps the list open.
            gMenuState.optionsMenuOpen = 0;
            gMenuState.systemMenuOpen = 0;
            CreateNetWindows();
            return 0;
          }
          gChatState.netMode = 0;
          DestroyNetWindows();
          break;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gMenuState.optionsMenuOpen = 0;
      return 1;
    } else if (ButtonPressed(kButtonUp)) {
      // The row is unsigned, so 0 is tested before subtracting: up from row 0 goes to 6, and down
      // from 6 goes to 0.
      gMenuState.optionsRow = static_cast<uint8_t>(gMenuState.optionsRow == 0 ? kOptionRows - 1 : gMenuState.optionsRow - 1);
      MoveSound();
    } else if (ButtonPressed(kButtonDown)) {
      gMenuState.optionsRow = static_cast<uint8_t>(gMenuState.optionsRow >= kOptionRows - 1 ? 0 : gMenuState.optionsRow + 1);
      MoveSound();
    }
  }
}

// ---- Game speed --------------------------------------------------------------------

void RunGameSpeedOption() {
  const int index = SpeedIndexOf(gFrameState.frameWaitMs);
  // With a period that is not in the table, the cursor keeps the row it had before.
  if (index >= 0) gMenuState.speedIndex = static_cast<uint8_t>(index);
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonUp)) {
      // This list stops at its ends instead of wrapping; a press against the end costs two frames
      // but makes no sound.
      if (gMenuState.speedIndex == 0) {
        PresentFrames(2);
        continue;
      }
      --gMenuState.speedIndex;
      // The new period applies as soon as the cursor moves. Confirm and cancel therefore both just
      // close the window, and neither brings the old speed back.
      gFrameState.frameWaitMs = kSpeedPeriods[gMenuState.speedIndex];
      MoveSound();
    } else if (ButtonPressed(kButtonDown)) {
      if (gMenuState.speedIndex >= 4) {
        PresentFrames(2);
        continue;
      }
      ++gMenuState.speedIndex;
      gFrameState.frameWaitMs = kSpeedPeriods[gMenuState.speedIndex];
      MoveSound();
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      break;
    } else if (ButtonPressed(kButtonCancel)) {
      break;
    }
  }
  gMenuState.speedMenuOpen = 0;
}

// ---- Message colours ---------------------------------------------------------------

void RunMessageColorOption() {
  int lastChosen = GetColor(255, 255, 255);
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonUp)) {
      // Rows run from 0 to 8 without wrapping: 0 turns the colours off, 1 puts the chosen ones
      // into use, 2 to 7 edit one each, and 8 restores the default choices.
      if (gMenuState.messageColorRow > 0) {
        --gMenuState.messageColorRow;
        MoveSound();
      }
    } else if (ButtonPressed(kButtonDown)) {
      if (gMenuState.messageColorRow < 8) {
        ++gMenuState.messageColorRow;
        MoveSound();
      }
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      const int row = gMenuState.messageColorRow;
      if (row == 0) {
        // Only the colours in use become white. The choices stay stored, so row 1 can bring them
        // back later.
        for (int kind = 1; kind <= 6; ++kind) gRunState.messageColors[kind] = GetColor(255, 255, 255);
        SaveSettingsFile();
        break;
      }
      if (row == 1) {
        // Colours in use are indexed by kind from 1 and choices by slot from 0, so kind 5 takes
        // the choice in slot 4.
        for (int kind = 1; kind <= 6; ++kind) gRunState.messageColors[kind] = gRunState.messageColorChoices[kind - 1];
        SaveSettingsFile();
        break;
      }
      if (row >= 2 && row <= 7) {
        int chosen = 0;
        if (ChooseColour(&lastChosen, gMenuState.messageCustomColors, &chosen)) {
          // Changes the stored choice only; the colours in use follow when row 1 is confirmed. The
          // table is needed because rows and slots differ in order: row 4 has index 2 and edits
          // slot 5.
          gRunState.messageColorChoices[kMessageColorRowSlots[row - 2]] = chosen;
        }
      } else if (row == 8) {
        // Resets the six choices and stays on the screen. As with a single edit, the colours in
        // use change only through row 1.
        for (int slot = 0; slot < 6; ++slot) {
          const int* c = kMessageColorDefaults[slot];
          gRunState.messageColorChoices[slot] = GetColor(c[0], c[1], c[2]);
        }
      }
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      break;
    }
  }
  gMenuState.messageColorMenuOpen = 0;
}

// ---- Keyboard keys -------------------------------------------------------------------

const char* KeyCodeToLabel(int code) {
  // Key codes run along the letter rows of the keyboard, so subtracting the first code of a row
  // gives the index into its string: 30 is A, and 46 - 44 = 2 is C.
  static constexpr char kQRow[] = "QWERTYUIOP";
  static constexpr char kARow[] = "ASDFGHJKL";
  static constexpr char kZRow[] = "ZXCVBNM";
  char letter = 0;
  const char* word = nullptr;
  // Codes 2 to 10 are the digits 1 to 9. The key for 0 comes after 9 on the keyboard, hence its
  // separate test for code 11.
  if (code >= 2 && code <= 10) letter = static_cast<char>('1' + code - 2);
  if (code == 11) letter = '0';
  if (code >= 16 && code <= 25) letter = kQRow[code - 16];
  if (code >= 30 && code <= 38) letter = kARow[code - 30];
  if (code >= 44 && code <= 50) letter = kZRow[code - 44];
  if (code == 28) word = "ENTER";
  if (code == 29) word = "LCTRL";
  if (code == 42) word = "LSHIFT";
  if (code == 54) word = "RSHIFT";
  if (code == 157) word = "RCTRL";
  if (letter != 0) {
    std::snprintf(gMenuState.keyLabel, sizeof gMenuState.keyLabel, "[ %c ]", letter);
  } else if (word != nullptr) {
    std::snprintf(gMenuState.keyLabel, sizeof gMenuState.keyLabel, "[ %s ]", word);
  } else {
    std::snprintf(gMenuState.keyLabel, sizeof gMenuState.keyLabel, "[****]");
  }
  // The label lives in one shared buffer that the next call overwrites, so the caller must draw or
  // copy it before asking for another. A code without a name yields the asterisks.
  return gMenuState.keyLabel;
}

void CaptureActionKey() {
  // Rows past the action keys are the reset and return commands, which take no key.
  if (gMenuState.keyConfigRow < 1 || gMenuState.keyConfigRow > kActionKeys) return;
  int code = -1;
  // With several keys held, the lowest code is the one considered; if that key may not be
  // assigned, the bindings stay as they are for this frame.
  for (int k = 0; k < kKeyCount; ++k) {
    if (gFrameState.keyCounters[k] >= 1) {
      code = k;
      break;
    }
  }
  if (code < 0 || !IsAssignableKey(code)) return;
  const int action = gMenuState.keyConfigRow - 1;
  const uint8_t previous = gFrameState.keyBindings[action];
  // Swaps instead of overwriting, so distinct bindings stay distinct. With confirm on 28 and
  // cancel on 45, capturing 45 for confirm leaves cancel on 28. Capturing the key an action
  // already has changes nothing.
  for (int other = 0; other < kActionKeys; ++other) {
    if (other != action && gFrameState.keyBindings[other] == code) gFrameState.keyBindings[other] = previous;
  }
  gFrameState.keyBindings[action] = static_cast<uint8_t>(code);
}

void RunKeyAssignOption() {
  // Rows count from 1 here, and the cursor height is kept beside the row in gItemState, where
  // DrawKeyConfigMenu reads it. Whoever changes the row must update both.
  gMenuState.keyConfigRow = 1;
  gItemState.listCursorY = kKeyRowFirstY;
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonDown)) {
      gMenuState.keyConfigRow = static_cast<int8_t>(gMenuState.keyConfigRow >= 8 ? 1 : gMenuState.keyConfigRow + 1);
      gItemState.listCursorY = kKeyRowFirstY + 20 * (gMenuState.keyConfigRow - 1);
      MoveSound();
    } else if (ButtonPressed(kButtonUp)) {
      gMenuState.keyConfigRow = static_cast<int8_t>(gMenuState.keyConfigRow <= 1 ? 8 : gMenuState.keyConfigRow - 1);
      gItemState.listCursorY = kKeyRowFirstY + 20 * (gMenuState.keyConfigRow - 1);
      MoveSound();
    } else if (ConfirmPressed() && gMenuState.keyConfigRow == 7) {
      // The size comes from the destination, so the default table must be at least as large as the
      // bindings.
      std::memcpy(gFrameState.keyBindings, kDefaultKeyBindings, sizeof gFrameState.keyBindings);
      PresentFrame();
      continue;
    } else if (ConfirmPressed() && gMenuState.keyConfigRow == 8) {
      PlaySoundEffect(212);
      gMenuState.keyConfigOpen = 0;
      SaveSettingsFile();
      return;
    }
    // A confirm press on rows 1 to 6 matches no branch above and arrives here, so the confirm key
    // can itself be assigned. Cancel has no branch either, which makes that key assignable too;
    // the way out is row 8.
    CaptureActionKey();
  }
  gMenuState.keyConfigOpen = 0;
}

// ---- Pad buttons ---------------------------------------------------------------------

void CapturePadButton() {
  // Rows 1 to 7 each stand for a logical button; 8 and 9 are the reset and return commands.
  if (gMenuState.padConfigRow < 1 || gMenuState.padConfigRow > 7) return;
  const int slot = kPadRowSlots[gMenuState.padConfigRow - 1];
  // Buttons 0 to 3 are passed over and cannot be captured. Of several pressed buttons the lowest
  // number wins, since the function returns after the first.
  for (int button = 4; button < kPadButtonCount; ++button) {
    if (gFrameState.buttonCounters[button] == 0) continue;
    const uint8_t previous = gFrameState.buttonBindings[slot];
    // The search covers all logical buttons, including ones without a row on this screen. One that
    // held the captured button gets the previous button of this slot in exchange, so the two do
    // not end up sharing it.
    for (int other = 0; other < kLogicalButtons; ++other) {
      if (other != slot && gFrameState.buttonBindings[other] == button) gFrameState.buttonBindings[other] = previous;
    }
    gFrameState.buttonBindings[slot] = static_cast<uint8_t>(button);
    return;
  }
}

void RunPadButtonOption() {
  gMenuState.padConfigRow = 1;
  gItemState.listCursorY = kPadRowFirstY;
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonDown)) {
      // There are nine rows, seven buttons and two commands, so the cursor reaches 140 + 20 * 8 =
      // 300, the height of the return line.
      gMenuState.padConfigRow = gMenuState.padConfigRow >= 9 ? 1 : gMenuState.padConfigRow + 1;
      gItemState.listCursorY = kPadRowFirstY + 20 * (gMenuState.padConfigRow - 1);
      MoveSound();
    } else if (ButtonPressed(kButtonUp)) {
      gMenuState.padConfigRow = gMenuState.padConfigRow <= 1 ? 9 : gMenuState.padConfigRow - 1;
      gItemState.listCursorY = kPadRowFirstY + 20 * (gMenuState.padConfigRow - 1);
      MoveSound();
    } else if (ConfirmPressed() && gMenuState.padConfigRow == 8) {
      // Every logical button back on its own button, so that none is left
      // on a button a captured one also holds.
      PlaySoundEffect(212);
      std::memcpy(gFrameState.buttonBindings, kDefaultButtonBindings, sizeof gFrameState.buttonBindings);
      // Starts the next frame at once, with no capture in the pass that restored the defaults.
      continue;
    } else if (ConfirmPressed() && gMenuState.padConfigRow == 9) {
      PlaySoundEffect(212);
      break;
    }
    // As on the keyboard screen, a confirm on a button row falls through to here and can be
    // captured like another press.
    CapturePadButton();
  }
  gMenuState.padConfigOpen = 0;
}

// ---- Window size ---------------------------------------------------------------------

void RunScreenSizeOption() {
  // Any stored mode other than 1 counts as the small window. The choice is a separate copy, so
  // moving the cursor and then cancelling leaves the setting alone.
  gMenuState.screenSizeChoice = gRunState.windowSizeMode == 1 ? 1 : 0;
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonUp) || ButtonPressed(kButtonDown)) {
      // With only two sizes, up and down both switch to the other one.
      gMenuState.screenSizeChoice = gMenuState.screenSizeChoice == 0 ? 1 : 0;
      MoveSound();
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      gRunState.windowSizeMode = gMenuState.screenSizeChoice;
      if (gRunState.windowSizeMode == 1) {
        // The large window is exactly twice the small one in each direction.
        SetWindowSize(680, 680);
      } else {
        SetWindowSize(340, 340);
      }
      SaveSettingsFile();
      break;
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      break;
    }
  }
  gMenuState.screenSizeMenuOpen = 0;
}

// ---- Map colours -----------------------------------------------------------------------

void RunMapTransparencyChoice() {
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonLeft)) {
      // The limits are tested by equality, so mapAlpha must already be a multiple of 10 between 10
      // and 90, as the default of 30 is. At a limit the value stays put but the sound still plays.
      if (gRunState.mapAlpha != 10) gRunState.mapAlpha -= 10;
      MoveSound();
    } else if (ButtonPressed(kButtonRight)) {
      if (gRunState.mapAlpha != 90) gRunState.mapAlpha += 10;
      MoveSound();
    } else if (ConfirmPressed() || ButtonPressed(kButtonCancel)) {
      // The value was changed in place, so confirm and cancel both keep it and only close the
      // choice.
      PlaySoundEffect(212);
      gMenuState.mapTransparencyOpen = 0;
      PresentFrame();
      return;
    }
  }
  gMenuState.mapTransparencyOpen = 0;
}

void RunMapColorOption() {
  gMenuState.mapColorRow = 0;
  // Both colour rows share this value: after choosing a map colour, the chooser for the trail
  // opens on that same colour.
  int lastChosen = GetColor(255, 255, 255);
  for (;;) {
    if (!NextFrame()) break;
    if (ButtonPressed(kButtonUp)) {
      gMenuState.mapColorRow = static_cast<uint8_t>(gMenuState.mapColorRow == 0 ? 3 : gMenuState.mapColorRow - 1);
      MoveSound();
    } else if (ButtonPressed(kButtonDown)) {
      gMenuState.mapColorRow = static_cast<uint8_t>(gMenuState.mapColorRow >= 3 ? 0 : gMenuState.mapColorRow + 1);
      MoveSound();
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      int chosen = 0;
      // The row is tested first, so the chooser opens only for the row under the cursor. The
      // result goes straight into the run state, without a separate step to apply it.
      if (gMenuState.mapColorRow == 0 && ChooseColour(&lastChosen, gMenuState.mapCustomColors, &chosen)) gRunState.mapColor = chosen;
      if (gMenuState.mapColorRow == 1 && ChooseColour(&lastChosen, gMenuState.mapCustomColors, &chosen)) gRunState.mapTrailColor = chosen;
      if (gMenuState.mapColorRow == 2) {
        gMenuState.mapTransparencyOpen = 1;
        // The map colour flag stays set during this nested loop, because DrawMapColourMenu draws
        // the transparency value as part of its own window.
        RunMapTransparencyChoice();
      }
      if (gMenuState.mapColorRow == 3) {
        gRunState.mapColor = GetColor(0, 0, 255);
        // Red and green occupy different bits of a packed colour, so combining them with OR gives
        // yellow.
        gRunState.mapTrailColor = GetColor(255, 0, 0) | GetColor(0, 255, 0);
        gRunState.mapAlpha = 30;
        BuildMiniMap();
      }
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      // Cancel is the way out of this screen and undoes nothing: the rows have already written
      // their values, and this one save stores them together.
      SaveSettingsFile();
      break;
    }
  }
  gMenuState.mapColorMenuOpen = 0;
}

// ---- Pictures ----------------------------------------------------------------------------

void DrawOptionsMenu() {
  const bool waiting = AnySubScreenOpen();
  const int color = WindowTextColor(waiting);
  DrawWindow(107, 70, 200, 173, 109, 71, 305, 239, color);
  static constexpr const char* kRows[kOptionRows] = {"ゲームスピード", "メッセージ色", "キーコンフィグ", "ゲームパッド",
                                                      "画面サイズ",     "マップ色変更", "通信モード"};
  // Greys the row in the area where RunOptionsMenu ignores a confirm on it; the ON or OFF text
  // uses the same colour.
  const int commColor = gHeroState.area == kPuzzleArea ? WindowGreyColor() : color;
  for (int row = 0; row < kOptionRows; ++row) {
    DrawStringToHandle(145, 90 + 20 * row, kRows[row], row == 6 ? commColor : color, gResourceState.fontP16);
  }
  const int speed = SpeedIndexOf(gFrameState.frameWaitMs);
  // Stands beside row 0. A frame period outside the table has no name, so nothing is drawn for it.
  if (speed >= 0) DrawStringToHandle(265, 90, kSpeedNames[speed], color, gResourceState.fontP16);
  DrawStringToHandle(265, 210, gChatState.netMode == 0 ? "OFF" : "ON", commColor, gResourceState.fontP16);
  // Only the speed window hides this marker; it stays under the other sub-screens. It sits 3
  // pixels above its text: row 2 puts it at 127 and the text at 130.
  if (gMenuState.speedMenuOpen != 1) DrawMarker(112, 87 + 20 * gMenuState.optionsRow);
}

void DrawGameSpeedMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(42, 137, 113, 123, 44, 139, 152, 256, white);
  for (int i = 0; i < 5; ++i) DrawStringToHandle(85, 150 + 20 * i, kSpeedNames[i], white, gResourceState.fontP16);
  DrawMarker(50, 147 + 20 * gMenuState.speedIndex);
}

void DrawMessageColourMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(42, 97, 213, 203, 44, 99, 252, 296, white);
  DrawStringToHandle(85, 110, "色設定を使用しない", white, gResourceState.fontP16);
  DrawStringToHandle(85, 130, "以下の色設定を使用", white, gResourceState.fontP16);
  for (int i = 0; i < 6; ++i) {
    const int slot = kMessageColorRowSlots[i];
    // Each label appears in the colour chosen for it, which previews the choice even while the
    // messages themselves are using white.
    DrawStringToHandle(85, 150 + 20 * i, kMessageKindLabels[slot], gRunState.messageColorChoices[slot], gResourceState.fontP16);
  }
  DrawStringToHandle(85, 270, "　　初期設定に戻す", white, gResourceState.fontP16);
  const int row = gMenuState.messageColorRow;
  // The first two rows have their marker at x 50 and the rest at x 75, where the labels begin with
  // blanks. Row 8 gives 147 + 20 * 6 = 267, next to the text at 270.
  if (row <= 1) {
    DrawMarker(50, 107 + 20 * row);
  } else {
    DrawMarker(75, 147 + 20 * (row - 2));
  }
}

void DrawScreenSizeMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(42, 137, 123, 63, 44, 139, 162, 196, white);
  DrawStringToHandle(85, 150, "340×340", white, gResourceState.fontP16);
  DrawStringToHandle(85, 170, "680×680", white, gResourceState.fontP16);
  DrawMarker(50, gMenuState.screenSizeChoice == 1 ? 167 : 147);
}

void DrawMapColourMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(42, 237, 213, 100, 44, 239, 252, 334, white);
  DrawStringToHandle(85, 250, "マップの色を変更", white, gResourceState.fontP16);
  DrawStringToHandle(85, 270, "履歴の色を変更", white, gResourceState.fontP16);
  DrawStringToHandle(85, 290, "透明度を変更", white, gResourceState.fontP16);
  DrawStringToHandle(85, 310, "初期設定に戻す", white, gResourceState.fontP16);
  DrawMarker(50, 247 + 20 * gMenuState.mapColorRow);
  if (gMenuState.mapTransparencyOpen != 1) return;
  // Shown as a step from 1 to 9, so the default of 30 appears as 3.
  DrawFormatStringToHandle(220, 290, white, gResourceState.fontP16, "%d", gRunState.mapAlpha / 10);
  // An arrow disappears at the limit where RunMapTransparencyChoice no longer moves the value in
  // that direction.
  if (gRunState.mapAlpha != 10) DrawBoldText(205, 290, "<", gResourceState.fontP16, white);
  if (gRunState.mapAlpha != 90) DrawBoldText(235, 290, ">", gResourceState.fontP16, white);
}

void DrawKeyConfigMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(5, 35, 332, 205, 8, 37, 332, 237, white);
  DrawWindow(5, 243, 332, 92, 8, 245, 332, 332, white);
  static constexpr const char* kActions[kActionKeys] = {"攻撃・決定", "ダッシュ・キャンセル", "向き変更",
                                                         "コマンドウィンドウ", "射撃", "斜め移動"};
  // Rows count from 1 as in keyConfigRow, hence the i + 1 for the action lines and the plain 7 and
  // 8 for the commands.
  auto rowColor = [&](int row) { return row == gMenuState.keyConfigRow ? gResourceState.colorGreen : white; };
  for (int i = 0; i < kActionKeys; ++i) {
    DrawStringToHandle(40, 55 + 20 * i, kActions[i], rowColor(i + 1), gResourceState.fontG16);
    // The label is drawn before the next pass overwrites the shared buffer it points to.
    DrawStringToHandle(220, 55 + 20 * i, KeyCodeToLabel(gFrameState.keyBindings[i]), rowColor(i + 1), gResourceState.fontG16);
  }
  DrawStringToHandle(40, 175, "初期設定に戻す", rowColor(7), gResourceState.fontG16);
  DrawStringToHandle(40, 195, "ゲームに戻る", rowColor(8), gResourceState.fontG16);
  static constexpr const char* kNotes[5] = {"※0～9・A～Z・ENTER・SHIFT・CTRL", "　を使用することができます。",
                                            "※キーボードにより、３つボタン同時押しが", "　無効となることがあるため、斜め移動は",
                                            "　SHIFTキーのままをお勧めします。"};
  for (int i = 0; i < 5; ++i) DrawStringToHandle(20, 250 + 12 * i, kNotes[i], white, gResourceState.fontP12);
  DrawMenuCursor(15, gItemState.listCursorY, gResourceState.fontP16, white);
}

void DrawGamepadConfigMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(5, 35, 332, 85, 8, 37, 332, 117, white);
  DrawWindow(5, 123, 332, 212, 8, 125, 332, 332, white);
  DrawRectGraph(120, 45, 0, 850, 110, 65, gResourceState.images[kMainSheet], 1, 0);
  static constexpr const char* kActions[7] = {"攻撃・決定", "ﾀﾞｯｼｭ・ｷｬﾝｾﾙ", "方向転換", "コマンド",
                                              "射撃",       "斜め移動",       "マップ"};
  for (int i = 0; i < 7; ++i) {
    const int y = kPadRowFirstY + 20 * i;
    DrawStringToHandle(40, y, kActions[i], white, gResourceState.fontG16);
    DrawStringToHandle(170, y, "…", white, gResourceState.fontG16);
    // The lowest button that can be captured is 4, so subtracting 3 makes the displayed numbers
    // start at 1.
    DrawFormatStringToHandle(200, y, white, gResourceState.fontG16, "【　　%d　　】", gFrameState.buttonBindings[kPadRowSlots[i]] - 3);
  }
  // The commands continue the 20-pixel spacing by hand: row 8 is at 140 + 20 * 7 = 280 and row 9
  // at 300, the heights RunPadButtonOption gives the cursor.
  DrawStringToHandle(40, 280, "初期設定に戻す", white, gResourceState.fontG16);
  DrawStringToHandle(40, 300, "ゲームに戻る", white, gResourceState.fontG16);
  DrawMenuCursor(25, gItemState.listCursorY, gResourceState.fontP16, white);
}
