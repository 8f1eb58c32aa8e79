/*
 * Creates uniquely named files in the Windows temporary folder and fills one with a tune from the
 * program's MIDI resources. ExtractMidiResource relies on gSoundState.tempMusicPath already
 * holding a path, and it overwrites whatever that file contains. Failures show a message box and
 * return a negative code.
 */
#include "audio/temp_music.h"

#include <cstdlib>
#include <ctime>

#include "audio/audio_state.h"
#include "kit/win32.h"

void MakeTempPrefix(char* out) {
  // Seeding again within the same second would repeat the same letters.
  if (!gSoundState.tempPrefixSeeded) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    gSoundState.tempPrefixSeeded = true;
  }
  // One case serves all three letters: 'a' with offsets 0, 25 and 2 gives "azc".
  const char base = std::rand() % 2 == 0 ? 'A' : 'a';
  for (int i = 0; i < 3; ++i) out[i] = static_cast<char>(base + std::rand() % 26);
  out[3] = '\0';
}

int CreateTempFile(char* path) {
  char folder[MAX_PATH] = {};
  char prefix[4];
  MakeTempPrefix(prefix);
  const DWORD length = GetTempPathA(MAX_PATH, folder);
  // A length of MAX_PATH or more means the folder did not fit. The 0 makes GetTempFileNameA pick
  // an unused number and create the file.
  if (length == 0 || length >= MAX_PATH || GetTempFileNameA(folder, prefix, 0, path) == 0) {
    path[0] = '\0';
    MessageBoxA(nullptr, "一時ファイル作成に失敗しました", nullptr, MB_OK);
    return -1;
  }
  return 0;
}

int ExtractMidiResource(const char* name) {
  HANDLE file = CreateFileA(gSoundState.tempMusicPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    MessageBoxA(nullptr, "書き込み対象のファイルが存在しません", gSoundState.tempMusicPath, MB_OK);
    return -2;
  }
  HRSRC resource = FindResourceA(nullptr, name, "MIDI");
  if (resource == nullptr) {
    // The file was opened without sharing, so it can be deleted only after its handle is closed.
    CloseHandle(file);
    DeleteFileA(gSoundState.tempMusicPath);
    gSoundState.tempMusicPath[0] = '\0';
    MessageBoxA(nullptr, "指定したリソースは存在しません", name, MB_OK);
    return -3;
  }
  const DWORD size = SizeofResource(nullptr, resource);
  HGLOBAL loaded = LoadResource(nullptr, resource);
  const void* bytes = LockResource(loaded);
  DWORD written = 0;
  if (bytes != nullptr) WriteFile(file, bytes, size, &written, nullptr);
  FreeResource(loaded);
  CloseHandle(file);
  return 0;
}
