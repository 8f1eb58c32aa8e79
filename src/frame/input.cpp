/*
 * Turns the raw keyboard and pad state into counters of how many frames each key or button has
 * been down: 0 is up, 1 is a fresh press, more is held. The keyboard update must run before the
 * pad update, which folds the key counters into the pad buttons, so that callers can ask for a
 * logical button without caring which device was used. The keyboard update also acts on the
 * function, volume and pane keys. The wait loops at the end read the counters through
 * ButtonCounter while they keep presenting frames.
 */
#include "frame/input.h"

#include <algorithm>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "kit/kit.h"
#include "run/chat_seams.h"
#include "run/netchat_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "frame/settings_file.h"
#include "run/run_services.h"

// BoundPadButton falls back on these entries without testing them again, so each must stay below
// kPadButtonCount.
const uint8_t kDefaultButtonBindings[kLogicalButtons] = {1, 3, 2, 0, 4, 5, 9, 7, 8, 6, 10, 11};
const uint8_t kDefaultKeyBindings[kActionKeys] = {kKeyZ, kKeyX, kKeyC, kKeyA, kKeyS, kKeyLeftShift};

namespace {

// The key folded into each logical button.
int KeyOfLogicalButton(int logical) {
  // The arrow, map and default keys are fixed; the others follow the player's bindings. The slots
  // of keyBindings are in a different order from the logical buttons: 2 is turn, 3 is menu and 5
  // is diagonal.
  switch (logical) {
    case kButtonLeft: return kKeyLeft;
    case kButtonUp: return kKeyUp;
    case kButtonRight: return kKeyRight;
    case kButtonDown: return kKeyDown;
    case kButtonConfirm: return gFrameState.keyBindings[0];
    case kButtonCancel: return gFrameState.keyBindings[1];
    case kButtonDiagonal: return gFrameState.keyBindings[5];
    case kButtonMenu: return gFrameState.keyBindings[3];
    case kButtonShoot: return gFrameState.keyBindings[4];
    case kButtonTurn: return gFrameState.keyBindings[2];
    case kButtonMap: return kKeySpace;
    default: return kKeyF;
  }
}

bool Held(int key) { return gFrameState.keyCounters[key] >= 1; }

void ToggleWindowSize() {
  if (gRunState.windowSizeMode == 1) {
    gRunState.windowSizeMode = 0;
    SetWindowSize(340, 340);
  } else {
    gRunState.windowSizeMode = 1;
    SetWindowSize(680, 680);
  }
  SaveSettingsFile();
}

// F7. Returns true when the music was switched off (the update then ends).
bool ToggleMusic() {
  gSoundState.nowPlayingTimer = 0;
  gSoundState.soundVolumeNoticeTimer = 0;
  gSoundState.musicVolumeNoticeTimer = 0;
  // On is stored as 1000, not 1; any other value counts as off and is switched on.
  if (gSoundState.musicEnabled == 1000) {
    gSoundState.musicEnabled = 0;
    gSoundState.bgmOffNoticeTimer = 1;
    gSoundState.bgmOnNoticeTimer = 0;
    StopCurrentTrack();
    return true;
  }
  // Switched on: the music starts again at the next track request.
  gSoundState.musicEnabled = 1000;
  gSoundState.bgmOffNoticeTimer = 0;
  gSoundState.bgmOnNoticeTimer = 1;
  return false;
}

void SoundVolumeChanged() {
  ApplySoundVolume();
  gSoundState.soundVolumeNoticeTimer = 1;
  gSoundState.musicVolumeNoticeTimer = 0;
  gSoundState.bgmOffNoticeTimer = 0;
  gSoundState.bgmOnNoticeTimer = 0;
}

void MusicVolumeChanged() {
  // With the music off the new volume is still kept and its notice shown, but nothing is applied
  // to the player.
  if (gSoundState.musicEnabled != 0) ApplyMusicVolume();
  gSoundState.musicVolumeNoticeTimer = 1;
  gSoundState.soundVolumeNoticeTimer = 0;
  gSoundState.bgmOffNoticeTimer = 0;
  gSoundState.bgmOnNoticeTimer = 0;
}

// The volume keys move the value by one in every frame they are held; the
// first held key of F4, F5, F2, F3 acts. Returns true when one acted.
bool RunVolumeKeys() {
  // A held key returns true even when the value already stands at its limit, so the pane keys stay
  // blocked while it is down.
  if (Held(kKeyF4)) {
    gRunState.soundVolume = std::max(0, gRunState.soundVolume - 1);
    SoundVolumeChanged();
  } else if (Held(kKeyF5)) {
    gRunState.soundVolume = std::min(255, gRunState.soundVolume + 1);
    SoundVolumeChanged();
  } else if (Held(kKeyF2)) {
    gRunState.musicVolume = std::max(0, gRunState.musicVolume - 1);
    MusicVolumeChanged();
  } else if (Held(kKeyF3)) {
    gRunState.musicVolume = std::min(150, gRunState.musicVolume + 1);
    MusicVolumeChanged();
  } else {
    return false;
  }
  return true;
}

// The chat's status pane keys: 0 always sends, 1..8 only on a change. They
// act whether or not a connection exists.
void RunPaneKeys() {
  if (KeyPressed(kKey0)) {
    gChatState.netShownSlot = 0;
    gChatState.netShownSlotChanged = 1;
    gChatSeams.sendShownSlot();
    gChatSeams.sendStatusRecord();
  }
  for (int digit = 1; digit <= 8; ++digit) {
    // The sum relies on the codes of keys 1 to 8 being consecutive: digit 3 tests kKey1 + 2.
    if (KeyPressed(kKey1 + digit - 1) && gChatState.netShownSlot != digit) {
      gChatState.netShownSlot = digit;
      gChatState.netShownSlotChanged = 1;
      gChatSeams.sendShownSlot();
      gChatSeams.sendStatusRecord();
    }
  }
}

}  // namespace

int BoundPadButton(int logical) {
  if (logical < 0 || logical >= kLogicalButtons) return 0;
  int b = gFrameState.buttonBindings[logical];
  return b < kPadButtonCount ? b : kDefaultButtonBindings[logical];
}

uint32_t ButtonCounter(int logical) {
  // Tested here as well because BoundPadButton answers 0 for a bad index, which would read the
  // counter of a real button.
  if (logical < 0 || logical >= kLogicalButtons) return 0;
  return gFrameState.buttonCounters[BoundPadButton(logical)];
}

int UpdateKeyboardState() {
  char keys[kKeyCount] = {};
  GetHitKeyStateAll(keys);
  for (int i = 0; i < kKeyCount; ++i) {
    if (keys[i] == 1) {
      ++gFrameState.keyCounters[i];
      // Restarting at 1 keeps a held key from wrapping to 0, the value that means released.
      if (gFrameState.keyCounters[i] == 0xFFFFFFFFu) gFrameState.keyCounters[i] = 1;
    } else {
      gFrameState.keyCounters[i] = 0;
    }
  }
  if (KeyPressed(kKeyF6)) gRunServices.writeDiscReport();
  if (KeyPressed(kKeyF1)) ToggleWindowSize();
  // Switching the music off, or a volume key acting, ends the update early, so later keys are
  // ignored in that frame. The counters are already complete by then.
  if (KeyPressed(kKeyF7) && ToggleMusic()) return 0;
  if (RunVolumeKeys()) return 0;
  RunPaneKeys();
  return 0;
}

int UpdatePadState() {
  int pad = GetJoypadInputState(1);
  for (int b = 0; b < 16; ++b) {
    if ((pad >> b) & 1) {
      ++gFrameState.buttonCounters[b];
    } else {
      // The reset also drops the key count folded in last frame, so a released key does not linger
      // in the button.
      gFrameState.buttonCounters[b] = 0;
    }
  }
  static const int kFoldOrder[kLogicalButtons] = {0, 1, 2, 3, 4, 5, 9, 7, 8, 6, 10, 11};
  for (int logical : kFoldOrder) {
    uint32_t& counter = gFrameState.buttonCounters[BoundPadButton(logical)];
    // The larger count wins: a button that is up with its key held for 7 frames reads 7. Logical
    // buttons bound to the same pad button share one counter, and taking the maximum gives the
    // same result in any order.
    counter = std::max(counter, gFrameState.keyCounters[KeyOfLogicalButton(logical)]);
  }
  return 0;
}

// A key still down when the window becomes active again counts from 1, as a new press.
void ClearInputCounters() {
  std::memset(gFrameState.keyCounters, 0, sizeof gFrameState.keyCounters);
  std::memset(gFrameState.buttonCounters, 0, sizeof gFrameState.buttonCounters);
}

void WaitForConfirmKey() {
  gFrameState.waitKeyMark = 1;
  gFrameState.waitKeyBlink = 0;
  for (;;) {
    // The input is sampled before the first frame, so a press the caller
    // already acted on (counter 2 by now) does not end the wait.
    if (PumpModalFrame() != 0) break;
    // The first four buttons need a fresh press. The diagonal button also works while held, at
    // counts 1, 6, 11 and so on, so holding it runs quickly through successive waits.
    if (ButtonCounter(kButtonConfirm) == 1 || ButtonCounter(kButtonCancel) == 1 ||
        ButtonCounter(kButtonMenu) == 1 || ButtonCounter(kButtonTurn) == 1 ||
        ButtonCounter(kButtonDiagonal) % 5 == 1) {
      break;
    }
    PresentFrame();
    if (++gFrameState.waitKeyBlink == 6) gFrameState.waitKeyBlink = 0;
    // Set again each frame so that the message window stays shown and young for as long as the
    // wait lasts.
    gFrameState.messageAge = 1;
    gFrameState.messageVisible = 1;
  }
  gFrameState.waitKeyBlink = 0;
  gFrameState.waitKeyMark = 0;
}

void WaitForKeysReleased() {
  // The limit of 50 frames lets the game go on even if a button stays down. Each pass pumps after
  // presenting, so the test sees fresh counters.
  for (int pass = 0; pass < 50; ++pass) {
    PresentFrame();
    if (PumpModalFrame() != 0) return;
    if (ButtonCounter(kButtonConfirm) == 0 && ButtonCounter(kButtonCancel) == 0 &&
        ButtonCounter(kButtonMenu) == 0 && ButtonCounter(kButtonTurn) == 0 &&
        ButtonCounter(kButtonDiagonal) == 0) {
      return;
    }
  }
}
