#include "frame/input.h"

#include <algorithm>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "frame/frame.h"
#include "kit/kit.h"
#include "netchat/chat_client.h"  // up: the pane keys send the chat's shown slot
#include "netchat/netchat_state.h"  // up: the pane keys send the chat's shown slot
#include "run/live_settings.h"
#include "shell/settings.h"  // up: the hot keys write the settings and the report

uint32_t gKeyCounters[kKeyCount] = {};
uint32_t gButtonCounters[kPadButtonCount] = {};
uint8_t gButtonBindings[kLogicalButtons] = {1, 3, 2, 0, 4, 5, 9, 7, 8, 6, 10, 11};
uint8_t gKeyBindings[kActionKeys] = {kKeyZ, kKeyX, kKeyC, kKeyA, kKeyS, kKeyLeftShift};
uint8_t gWaitKeyMark = 0;
uint8_t gWaitKeyBlink = 0;

const uint8_t kDefaultButtonBindings[kLogicalButtons] = {1, 3, 2, 0, 4, 5, 9, 7, 8, 6, 10, 11};
const uint8_t kDefaultKeyBindings[kActionKeys] = {kKeyZ, kKeyX, kKeyC, kKeyA, kKeyS, kKeyLeftShift};

namespace {

// The key folded into each logical button.
int KeyOfLogicalButton(int logical) {
  switch (logical) {
    case kButtonLeft: return kKeyLeft;
    case kButtonUp: return kKeyUp;
    case kButtonRight: return kKeyRight;
    case kButtonDown: return kKeyDown;
    case kButtonConfirm: return gKeyBindings[0];
    case kButtonCancel: return gKeyBindings[1];
    case kButtonDiagonal: return gKeyBindings[5];
    case kButtonMenu: return gKeyBindings[3];
    case kButtonShoot: return gKeyBindings[4];
    case kButtonTurn: return gKeyBindings[2];
    case kButtonMap: return kKeySpace;
    default: return kKeyF;
  }
}

bool Held(int key) { return gKeyCounters[key] >= 1; }

void ToggleWindowSize() {
  if (gWindowSizeMode == 1) {
    gWindowSizeMode = 0;
    SetWindowSize(340, 340);
  } else {
    gWindowSizeMode = 1;
    SetWindowSize(680, 680);
  }
  SaveSettingsFile();
}

// F7. Returns true when the music was switched off (the update then ends).
bool ToggleMusic() {
  gNowPlayingTimer = 0;
  gSoundVolumeNoticeTimer = 0;
  gMusicVolumeNoticeTimer = 0;
  if (gMusicEnabled == 1000) {
    gMusicEnabled = 0;
    gBgmOffNoticeTimer = 1;
    gBgmOnNoticeTimer = 0;
    StopCurrentTrack();
    return true;
  }
  // Switched on: the music starts again at the next track request.
  gMusicEnabled = 1000;
  gBgmOffNoticeTimer = 0;
  gBgmOnNoticeTimer = 1;
  return false;
}

void SoundVolumeChanged() {
  ApplySoundVolume();
  gSoundVolumeNoticeTimer = 1;
  gMusicVolumeNoticeTimer = 0;
  gBgmOffNoticeTimer = 0;
  gBgmOnNoticeTimer = 0;
}

void MusicVolumeChanged() {
  if (gMusicEnabled != 0) ApplyMusicVolume();
  gMusicVolumeNoticeTimer = 1;
  gSoundVolumeNoticeTimer = 0;
  gBgmOffNoticeTimer = 0;
  gBgmOnNoticeTimer = 0;
}

// The volume keys move the value by one in every frame they are held; the
// first held key of F4, F5, F2, F3 acts. Returns true when one acted.
bool RunVolumeKeys() {
  if (Held(kKeyF4)) {
    gSoundVolume = std::max(0, gSoundVolume - 1);
    SoundVolumeChanged();
  } else if (Held(kKeyF5)) {
    gSoundVolume = std::min(255, gSoundVolume + 1);
    SoundVolumeChanged();
  } else if (Held(kKeyF2)) {
    gMusicVolume = std::max(0, gMusicVolume - 1);
    MusicVolumeChanged();
  } else if (Held(kKeyF3)) {
    gMusicVolume = std::min(150, gMusicVolume + 1);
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
    gNetShownSlot = 0;
    gNetShownSlotChanged = 1;
    SendShownSlot();
    SendStatusRecord();
  }
  for (int digit = 1; digit <= 8; ++digit) {
    if (KeyPressed(kKey1 + digit - 1) && gNetShownSlot != digit) {
      gNetShownSlot = digit;
      gNetShownSlotChanged = 1;
      SendShownSlot();
      SendStatusRecord();
    }
  }
}

}  // namespace

int BoundPadButton(int logical) {
  if (logical < 0 || logical >= kLogicalButtons) return 0;
  int b = gButtonBindings[logical];
  return b < kPadButtonCount ? b : kDefaultButtonBindings[logical];
}

uint32_t ButtonCounter(int logical) {
  if (logical < 0 || logical >= kLogicalButtons) return 0;
  return gButtonCounters[BoundPadButton(logical)];
}

int UpdateKeyboardState() {
  char keys[kKeyCount] = {};
  GetHitKeyStateAll(keys);
  for (int i = 0; i < kKeyCount; ++i) {
    if (keys[i] == 1) {
      ++gKeyCounters[i];
      if (gKeyCounters[i] == 0xFFFFFFFFu) gKeyCounters[i] = 1;
    } else {
      gKeyCounters[i] = 0;
    }
  }
  if (KeyPressed(kKeyF6)) WriteDiscReport();
  if (KeyPressed(kKeyF1)) ToggleWindowSize();
  if (KeyPressed(kKeyF7) && ToggleMusic()) return 0;
  if (RunVolumeKeys()) return 0;
  RunPaneKeys();
  return 0;
}

int UpdatePadState() {
  int pad = GetJoypadInputState(1);
  for (int b = 0; b < 16; ++b) {
    if ((pad >> b) & 1) {
      ++gButtonCounters[b];
    } else {
      gButtonCounters[b] = 0;
    }
  }
  static const int kFoldOrder[kLogicalButtons] = {0, 1, 2, 3, 4, 5, 9, 7, 8, 6, 10, 11};
  for (int logical : kFoldOrder) {
    uint32_t& counter = gButtonCounters[BoundPadButton(logical)];
    counter = std::max(counter, gKeyCounters[KeyOfLogicalButton(logical)]);
  }
  return 0;
}

void ClearInputCounters() {
  std::memset(gKeyCounters, 0, sizeof gKeyCounters);
  std::memset(gButtonCounters, 0, sizeof gButtonCounters);
}

void WaitForConfirmKey() {
  gWaitKeyMark = 1;
  gWaitKeyBlink = 0;
  for (;;) {
    // The input is sampled before the first frame, so a press the caller
    // already acted on (counter 2 by now) does not end the wait.
    if (PumpModalFrame() != 0) break;
    if (ButtonCounter(kButtonConfirm) == 1 || ButtonCounter(kButtonCancel) == 1 ||
        ButtonCounter(kButtonMenu) == 1 || ButtonCounter(kButtonTurn) == 1 ||
        ButtonCounter(kButtonDiagonal) % 5 == 1) {
      break;
    }
    PresentFrame();
    if (++gWaitKeyBlink == 6) gWaitKeyBlink = 0;
    gMessageAge = 1;
    gMessageVisible = 1;
  }
  gWaitKeyBlink = 0;
  gWaitKeyMark = 0;
}

void WaitForKeysReleased() {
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
