// The file-reading interface of the game and the kit's loaders: FileRead
// handles over the table of 12 stream functions, the memory stream, and the
// switch between the archive-aware and the plain stream sets.
//
// Paths are CP932 bytes as the game writes them ("data\img3.PNG"): "\" and "/"
// both separate components, and a loose file is found without regard to the
// case of its name when the exact name is missing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/kit.h"

// A stream handle as the table's Open returns it; 0 means no stream.
using StreamHandle = std::uintptr_t;
// A find handle as the table's FindFirst returns it; -1 means none.
using FindHandle = std::intptr_t;

// One match of a find.
struct FileInfo {
  char name[260];
  int isDirectory;
  uint32_t sizeLow;
  uint32_t sizeHigh;
  DATEDATA creationTime;   // local time
  DATEDATA lastWriteTime;  // local time
};

// The 12 stream functions, in slot order.
struct StreamFunctionTable {
  StreamHandle (*Open)(const char* path, int useCache, int blockRead, int async);
  int (*Close)(StreamHandle stream);
  long long (*Tell)(StreamHandle stream);
  int (*Seek)(StreamHandle stream, long long offset, int origin);
  size_t (*Read)(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream);
  int (*Eof)(StreamHandle stream);
  int (*IdleCheck)(StreamHandle stream);
  int (*ChDir)(const char* path);
  int (*GetDir)(char* buffer);  // buffer of at least 260 bytes
  FindHandle (*FindFirst)(const char* pattern, FileInfo* out);
  int (*FindNext)(FindHandle find, FileInfo* out);
  int (*FindClose)(FindHandle find);
};

constexpr int kSeekSet = 0;
constexpr int kSeekCur = 1;
constexpr int kSeekEnd = 2;

int SetUseArchiveFlag(int flag);
// Installs a caller's table (its 12 slots copied), or the built-in set of the
// present mode when table is null. Returns 0.
int ChangeStreamFunction(const StreamFunctionTable* table);
int IsBuiltInStreamFunctionSet();
const StreamFunctionTable* GetStreamFunctionTable();

StreamHandle StreamOpen(const char* path, int useCache, int blockRead, int async);
int StreamClose(StreamHandle stream);
long long StreamTell(StreamHandle stream);
int StreamSeek(StreamHandle stream, long long offset, int origin);
size_t StreamRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream);
int StreamEof(StreamHandle stream);
int StreamIdleCheck(StreamHandle stream);

// ---- FileRead handles --------------------------------------------------------
constexpr int kFileHandleTypeTag = 0x44000000;
constexpr int kFileHandleCapacity = 32768;

// One slot of the handle table.
struct FileHandleEntry {
  int used;
  int check;            // reuse check, 10 bits
  StreamHandle stream;  // the table's stream, 0 while none
  int asyncPending;     // always 0: every operation completes before it returns
};

// A handle, or 0 when the file cannot be opened, or -1 when no handle can be made.
int FileRead_open(const char* path, int async);
long long FileRead_size(const char* path);
// Bytes read (fewer at the end, 0 at the end), or -1 for an invalid handle.
long long FileRead_read(void* buffer, long long size, int handle);
int FileRead_seek(int handle, long long offset, int origin);
// Length of the line read (CR LF removed, NUL added), or -1.
int FileRead_gets(char* buffer, int bufferSize, int handle);
int FileRead_close(int handle);

// Installs FileRead_open/read/close and TerminateArchiveDir as the kit's file
// hooks, so the kit's loaders read loose files or archive entries. Called once
// at start-up before the first picture or sound is loaded.
void InstallArchiveFileHooks();

// ---- Memory stream ----------------------------------------------------------
struct MemoryStream {
  const unsigned char* data;
  size_t size;
  size_t position;
  int eof;
};

// Tell, Seek, Read, Eof and IdleCheck of a memory stream (the other slots are empty).
extern const StreamFunctionTable gMemoryStreamFunctions;

// A stream over size bytes at data (not copied; they must outlive the
// stream); 0 when it cannot be made.
StreamHandle MemoryStreamOpen(const void* data, size_t size);
int MemoryStreamClose(StreamHandle stream);
long long MemoryStreamTell(StreamHandle stream);
int MemoryStreamSeek(StreamHandle stream, long long offset, int origin);
size_t MemoryStreamRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream);
int MemoryStreamEof(StreamHandle stream);
int MemoryStreamIdleCheck(StreamHandle stream);
