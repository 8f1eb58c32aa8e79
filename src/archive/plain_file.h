// The plain-file stream: a file of the file system read through POSIX calls,
// and the plain set of the 12 stream functions.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/file_read.h"

struct WinFileStream {
  int fd;
  long long position;
  long long size;
  int eof;
  int mode;  // 0: direct reads (the only mode the game uses)
};

// The plain stream set.
extern const StreamFunctionTable gWinFileFunctions;

// Opens a CP932 game path (found through KitNativePath). 0 on failure.
StreamHandle WinFileOpen(const char* path, int useCache, int blockRead, int async);
int WinFileClose(StreamHandle stream);
long long WinFileTell(StreamHandle stream);
int WinFileSeek(StreamHandle stream, long long offset, int origin);
size_t WinFileRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream);
int WinFileEof(StreamHandle stream);
int WinFileIdleCheck(StreamHandle stream);
int WinFileChDir(const char* path);
int WinFileGetDir(char* buffer);  // at most 260 bytes written
FindHandle WinFileFindFirst(const char* pattern, FileInfo* out);
int WinFileFindNext(FindHandle find, FileInfo* out);
int WinFileFindClose(FindHandle find);

// Opens a regular file by its native (UTF-8) path; nullptr on failure.
WinFileStream* OpenWinFileStreamNative(const char* nativePath);
inline StreamHandle AsStreamHandle(WinFileStream* s) { return reinterpret_cast<StreamHandle>(s); }
inline WinFileStream* AsWinFileStream(StreamHandle h) { return reinterpret_cast<WinFileStream*>(h); }

// Windows file time (100 ns units since 1601, UTC) as a local date.
DATEDATA FileTimeToLocalDate(uint64_t fileTime);
// Seconds since 1970 (UTC) as a Windows file time.
uint64_t UnixTimeToFileTime(long long seconds, long nanoseconds);

// The process's current directory as a CP932 string with "/" separators, cut
// to fit capacity bytes with its NUL. Returns false when it cannot be read.
bool GetCurrentDirectoryCp932(char* buffer, size_t capacity);
