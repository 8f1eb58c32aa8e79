#include "shell/program.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "archive/archive_dir.h"
#include "archive/archive_state.h"
#include "archive/data_failure.h"
#include "archive/file_read.h"
#include "archive/unscramble40.h"
#include "audio/audio_state.h"
#include "audio/music.h"
#include "effects/scene_pictures.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/settings_file.h"
#include "hero/hero_state.h"
#include "turn/turn_cycle.h"
#include "hub/story_scenes.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_audio.h"
#include "kit/win32.h"
#include "kit/win32_services.h"
#include "puzzle/puzzle_state.h"
#include "render/hud.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_services.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "shell/save_slot.h"
#include "shell/disc_report.h"
#include "shell/shell_state.h"
#include "shell/title.h"

namespace {

int RegisterWithCLibrary(void (*handler)()) { return std::atexit(handler); }
[[noreturn]] void ExitWithCLibrary(int code) { std::exit(code); }

constexpr ShellSeams kDefaultSeams = {RegisterWithCLibrary, ExitWithCLibrary, RunTitleScreen,
                                      StepPlayFrame,        RunWorldTurn,     PlayOpeningScene,
                                      nullptr};

// The blob is read whole into a 16-byte aligned buffer; a missing, empty or
// oddly sized blob leaves gResourceState.extraData null (its images are then absent).
constexpr long long kMaxExtraDataLength = 64LL * 1024 * 1024;

void ReadExtraData(int handle, long long length) {
  if (handle <= 0) return;
  if (length > 0 && length % 16 == 0 && length <= kMaxExtraDataLength) {
    unsigned char* buffer = static_cast<unsigned char*>(std::aligned_alloc(16, static_cast<size_t>(length)));
    if (buffer != nullptr) {
      if (FileRead_read(buffer, length, handle) == length) {
        gResourceState.extraData = buffer;
        gResourceState.extraDataLength = static_cast<int32_t>(length);
      } else {
        std::free(buffer);
      }
    }
  }
  FileRead_close(handle);
  if (gResourceState.extraData != nullptr) UnscrambleExtraData(gResourceState.extraDataLength);
}

// A closed window: ProcessMessage or ClearDrawScreen failing.
bool PumpFailed() { return ProcessMessage() != 0 || ClearDrawScreen(nullptr) != 0; }

void FlipAndPace() {
  FlipCanvas();
  PaceFrame();
  SetDrawScreen(gResourceState.canvas);
}

// The title loop and the play loop; returns WinMain's result.
int RunMainLoops() {
  for (;;) {
    while (gRunState.titleActive == 1) {
      if (PumpFailed()) return 0;
      ReadFrameInput();
      ShellTrace("RunTitleScreen");
      gShellSeams.titleStep();
      if (gRunState.titleActive == 0) break;  // play begins at once; this picture is not shown
      FlipCanvas();
      if (gRunState.quitRequested == 1) return 0;
      SetDrawScreen(gResourceState.canvas);
      PaceFrame();
    }
    for (;;) {
      if (PumpFailed()) return 0;
      ReadFrameInput();
      if (gRunState.programState == kStateOpenSlot) {
        OpenChosenSlot();
        gRunState.programState = kStatePlay;
      } else if (gRunState.programState == kStatePlay) {
        ShellTrace("StepPlayFrame");
        gShellSeams.playStep();
        if (gRunState.turnTaken == 1) {
          ShellTrace("RunWorldTurn");
          gShellSeams.worldTurn();
        }
        gRunState.turnTaken = 0;
        // Whatever ended the run has unwound; the next frame plays on.
        gFrameState.runEnded = 0;
      } else if (gRunState.programState == kStateLeavePlay) {
        // Back to the title loop at once; nothing is drawn for this pass and
        // the state stays 98 until the title screen sets another.
        gRunState.titleActive = 1;
        break;
      } else {
        PrintfToScreenLog("不明なfunc_state\n");
      }
      DrawScene();
      if (gRunState.quitRequested == 1) return 0;
      FlipAndPace();
    }
  }
}

}  // namespace

ShellSeams gShellSeams = kDefaultSeams;

RunServices gRunServices = {SaveGameSlot, ResetRunState, ReturnToTitle, WriteDiscReport};

void ResetShellSeams() { gShellSeams = kDefaultSeams; }

void ShellTrace(const char* step) {
  if (gShellSeams.trace != nullptr) gShellSeams.trace(step);
}

int WinMain() {
  ShellTrace("CheckCpuSimdSupport");
  if (!CheckCpuSimdSupport()) return 0;
  gShellState.saveHeadSize = 832;

  // Registered in reverse: at exit the settings are written first, then the
  // slot, and ShutdownGame runs last.
  ShellTrace("RegisterExitHandlers");
  gShellSeams.registerExitHandler(ShutdownGame);
  gShellSeams.registerExitHandler(SaveGameSlot);
  gShellSeams.registerExitHandler(SaveSettingsFile);

  // The archive use, extension and key are set before the first data file
  // ("data\e.dat") is read, so a data set packed in an archive starts too.
  ShellTrace("SetArchiveKey");
  SetUseArchiveFlag(1);
  SetArchiveExtension("dat");
  MakeArchiveKey(gArchiveState.scrambledBlock);
  SetArchiveKeyString(reinterpret_cast<const char*>(gArchiveState.scrambledBlock));
  InstallArchiveFileHooks();

  // A data set packed in "data.dat" that cannot be read is a broken install:
  // the player is told at once, before any file of it is looked for.
  ShellTrace("CheckDataArchive");
  if (ProbeArchiveFile("data.dat") < 0) {
    EndProgramDataUnreadable("data.dat", kDataArchiveDamaged);
    return kDataUnreadableStatus;
  }

  ShellTrace("InitGameGlobals");
  InitGameGlobals();
  ShellTrace("LoadSettingsFile");
  LoadSettingsFile();
  ShellTrace("InitDirectMusic");
  InitDirectMusic();

  // Archives are still searched first here, so an archive of the folder
  // must hold the blob when one exists.
  ShellTrace("OpenExtraData");
  int blobHandle = FileRead_open("data\\extra.data", 0);
  long long blobLength = FileRead_size("data\\extra.data");

  gRunState.titleActive = 1;
  ChangeWindowMode(1);
  SetWindowStyleMode(9);
  if (gRunState.windowSizeMode == 0) {
    SetWindowSize(340, 340);
  } else if (gRunState.windowSizeMode == 1) {
    SetWindowSize(680, 680);
  }
  SetGraphMode(340, 340, 32, 60);
  SetOutApplicationLogValidFlag(0);
  SetMainWindowText("ガルネオの大冒険 ver0.15");
  gRunState.settings.musicDevice = 1;
  SetArchivePriority(1);
  SetWindowIconID(101);
  SelectMidiMode(gRunState.settings.musicDevice == 1 ? 0 : 1);
  SetUseDirectDrawFlag(0);
  SetUseDirectInputFlag(0);

  ShellTrace("KitInit");
  if (KitInit() == -1) {
    if (blobHandle > 0) FileRead_close(blobHandle);
    return -1;
  }
  SetWaitVSyncFlag(0);
  SetBackgroundColor(0, 0, 0);
  if (SetDrawScreen(kBackScreen) != 0) {
    if (blobHandle > 0) FileRead_close(blobHandle);
    return -1;
  }
  ShellTrace("MakeScreens");
  gResourceState.canvas = MakeScreen(340, 340, 0);
  SetAlwaysRunFlag(1);
  gResourceState.images[17] = LoadGraph("./data/img3.PNG", 0);
  gRunState.programState = kStateOpenSlot;
  for (int slot : {24, 25, 36, 37}) gResourceState.images[slot] = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
  CreateMaskScreen();
  ShellTrace("ReadExtraData");
  ReadExtraData(blobHandle, blobLength);

  ShellTrace("TitleLoop");
  return RunMainLoops();
}

int PollMessagesAndInput() {
  if (gFrameState.runEnded != 0) return -1;
  if (PumpFailed()) return -1;
  ReadFrameInput();
  return 0;
}

void BeginNewGame() {
  ShellTrace("ClearSlotState");
  ClearSlotState();
  ShellTrace("ClearFloorState");
  ClearFloorState();
  // The appearance names are dealt once for the new game: dungeons 1 and 4
  // keep the last deal, so their unidentified kinds have words from the start.
  ShellTrace("ShuffleUnidentifiedNames");
  ShuffleUnidentifiedNames();
  ShellTrace("ApplySmallMapLayout");
  ApplySmallMapLayout();
  ShellTrace("StopCurrentTrack");
  StopCurrentTrack();
  ShellTrace("PlayOpeningScene");
  gShellSeams.openingScene();
  ShellTrace("SetUpHubFloor");
  SetUpHubFloor();
}

void OpenChosenSlot() {
  if (gRunState.saveSlot < 1 || gRunState.saveSlot > 3) return;  // play begins on whatever the world holds
  // Play starts under no picture of a scene of the game played before (the
  // slot's own values are loaded over this).
  PutAwayScenePictures();
  char name[16];
  SlotFileName(name, gRunState.saveSlot, ".dat");
  // Only the file's presence is tested here; LoadGameSlot checks its contents.
  std::FILE* f = std::fopen(KitNativePath(name).c_str(), "rb");
  if (f != nullptr) {
    std::fclose(f);
    ShellTrace("ResumeSavedGame");
    ResumeSavedGame();
  } else {
    BeginNewGame();
  }
}

void ResumeSavedGame() {
  ShellTrace("LoadGameSlot");
  // A damaged slot has started a new game instead; nothing more to set up.
  if (!LoadGameSlot()) return;
  ComposeTilesetImages();
  if (gHeroState.area == 0) {
    ShellTrace("SetUpHubFloor");
    SetUpHubFloor();
    return;
  }
  gSoundState.requestedTrack = gSoundState.currentTrack;
  PlayRequestedTrack();
  ShowFloorTitleCard();
  if (gHeroState.heroX < kGridW && gHeroState.heroY < kGridH) gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  StartTitleCardFade();
  BuildMiniMap();
}

void ReturnToTitle() {
  gFloorState.dungeonFinished = 0;
  StopCurrentTrack();
  gRunState.programState = kStateLeavePlay;
}

bool CheckCpuSimdSupport() { return KitCpuHasSimd(); }

int InitDirectMusic() {
  HRESULT hr = CoInitialize(nullptr);
  if (FAILED(hr)) {
    MessageBoxA(nullptr, "Could not initialize COM", "Audio", MB_OK);
    return hr;
  }
  hr = CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, &gShellState.dmLoader);
  if (FAILED(hr)) {
    MessageBoxA(nullptr, "Could not create DMusic Loader", "Audio", MB_OK);
    ReleaseDirectMusic();
    return hr;
  }
  hr = CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                        &gShellState.dmPerformance);
  if (FAILED(hr)) {
    MessageBoxA(nullptr, "Could not create DMusic Performance", "Audio", MB_OK);
    ReleaseDirectMusic();
    return hr;
  }
  // The stand-in makes no performance object, so it has no audio to set up;
  // nothing in the game plays through these objects.
  return 0;
}

int ReleaseDirectMusic() {
  // The stand-in objects are never made, so there is nothing to stop or release.
  gShellState.dmPerformance = nullptr;
  gShellState.dmLoader = nullptr;
  CoUninitialize();
  return 0;
}

void ShutdownGame() {
  ShellTrace("ShutdownGame");
  // The chat windows here keep no system brush, so there is none to delete.
  for (char* path : {gSoundState.tempMusicPath, gSoundState.tempMusicPath2}) {
    if (path[0] != '\0') {
      std::remove(KitNativePath(path).c_str());
      path[0] = '\0';
    }
  }
  if (gItemState.containerNames != nullptr) {
    std::free(gItemState.containerNames);
    gItemState.containerNames = nullptr;
  }
  if (gPuzzleState.puzzleNames != nullptr) {
    std::free(gPuzzleState.puzzleNames);
    gPuzzleState.puzzleNames = nullptr;
  }
  DeleteMask(gResourceState.maskImage);
  DeleteMask(gResourceState.darkMask);
  DeleteMaskScreen();
  InitSoftImage();
  KitEnd();
}
