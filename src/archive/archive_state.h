// The world-state record of ArchiveState.
#pragma once

#include <cstdint>

#include "archive/archive_dir.h"
#include <mutex>

// The record of the open data files, their handles and the archive directory. Each member starts
// from its default; docs/state_records.md gives the naming rule and the resets.
struct ArchiveState {
  // ---- kept inside archive/archive_dir.cpp
  std::recursive_mutex archiveLock{};
  int archiveDirInitialized{};

  // ---- from archive/archive_dir.h
  // ---- Settings (all empty at start) ---------------------------------------------
  // empty: "DXA"
  char archiveExtension[64]{};
  char archiveKeyString[13]{};
  int archiveKeySet{};
  // 0 archive first, otherwise loose files first
  int archivePriority{};
  CachedArchive* archives[kArchiveTableCapacity]{};
  int archiveCount{};
  OpenFileSlot* openFiles[kOpenFileCapacity]{};
  int openFileCount{};
  // The archive found last: its path relative to the current directory (the
  // prefix, a dot and the extension), the prefix's length (0: no cache), its
  // table slot, the native path it was opened by, and the current directory it
  // was found from.
  char lastArchivePath[kArchivePathCapacity]{};
  int lastArchivePrefixLength{};
  int lastArchiveIndex{};
  char lastArchiveNativePath[kArchivePathCapacity]{};
  char lastArchiveBaseDir[kArchivePathCapacity]{};

  // ---- kept inside archive/file_read.cpp
  std::mutex fileHandleLock{};
  // No slot below this one is free: new handles take the first free slot
  // without scanning the filled ones again.
  int firstFreeHandleSlot{};

  // ---- from archive/file_read.h
  // ---- Stream table ----------------------------------------------------------
  // The installed table. At start it holds the archive-aware set.
  StreamFunctionTable streamFunctions = {
    ArchiveDirOpen,   ArchiveDirClose, ArchiveDirTell,   ArchiveDirSeek,      ArchiveDirRead,     ArchiveDirEof,
    ArchiveDirIdleCheck, ArchiveDirChDir, ArchiveDirGetDir, ArchiveDirFindFirst, ArchiveDirFindNext, ArchiveDirFindClose,
};
  // 0 while archives are used (the built-in set is the archive-aware one), 1
  // when they are off (the built-in set is the plain-file one).
  int archivesDisabled{};
  FileHandleEntry fileHandles[kFileHandleCapacity]{};
  int fileHandleCount{};

  // ---- from archive/unscramble40.h
  // The 40-byte work block in which scrambled texts are made readable.
  alignas(16) unsigned char scrambledBlock[40] = {};
};
extern ArchiveState gArchiveState;
