/*
 * Passes stop and volume requests to the player chosen by gSettings.musicDevice, while the volume
 * of sound effects goes straight to their handles.
 */
#include "shell/music.h"

#include <cstdio>

#include "kit/kit_audio.h"
#include "kit/win32_services.h"
#include "shell/settings.h"
#include "shell/shell_state.h"

void StopCurrentTrack() {
  if (gSettings.musicDevice == 1) {
    mciSendStringA("stop music", nullptr, 0, nullptr);
    mciSendStringA("close music", nullptr, 0, nullptr);
  } else if (gSettings.musicDevice != 0) {
    StopMusic();
  }
}

void ApplyMusicVolume() {
  if (gSettings.musicDevice == 1) {
    char command[64];
    // A volume of 100 is sent as 400; the command interface's own scale ends at 1000.
    std::snprintf(command, sizeof command, "setaudio music volume to %d", gMusicVolume * 4);
    mciSendStringA(command, nullptr, 0, nullptr);
  } else if (gSettings.musicDevice != 0) {
    SetVolumeMusic(gMusicVolume);
  }
}

void ApplySoundVolume() {
  for (int id = kSoundIdFirst; id <= kSoundIdLast; ++id) {
    ChangeVolumeSoundMem(gSoundVolume, gSoundHandles[id]);
  }
}
