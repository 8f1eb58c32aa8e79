// Archives made transparent: a path such as "data\extra.data" is served by the
// loose file or by the entry EXTRA.DATA of the archive "data.dat" beside the
// "data" folder. The archive settings, the table of open archives, the lookup
// of a path's archive and of an entry in it, the streams over entries, finds,
// and the archive-aware set of the 12 stream functions.
//
// Archives are looked for only at or below the current directory (the game's
// own folder): for "a\b\c.png" the candidates are "a.dat" and "a\b.dat", never
// an archive in a folder above. Paths keep their case for opening files; case
// is folded only to compare names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/archive_format.h"
#include "archive/file_read.h"

constexpr int kArchiveTableCapacity = 4096;
constexpr int kOpenFileCapacity = 32768;
constexpr int kArchiveFindCapacity = 256;
constexpr StreamHandle kOpenFileHandleTag = 0xF0000000u;

int SetArchiveExtension(const char* extension);
int SetArchiveKeyString(const char* keyString);
int SetArchivePriority(int priority);

// ---- Tables ------------------------------------------------------------------------
struct CachedArchive {
  int refCount;
  ArchiveDescriptor desc;
  char path[kArchivePathCapacity];  // native path of the archive file, as opened
};

struct ArchiveStream {
  ArchiveDescriptor* desc;
  ArchiveFileEntry entry;
  uint8_t* decoded;      // packed entries: the whole contents
  WinFileStream* file;   // the stream's own view of the archive file
  int eof;
  uint64_t position;     // 0 to dataSize
};

struct OpenFileSlot {
  int isArchive;
  WinFileStream* plain;  // isArchive 0
  int archiveIndex;      // isArchive 1
  ArchiveStream stream;  // isArchive 1
};

// ---- Lifecycle -----------------------------------------------------------------------
// Runs at the first open (and may run earlier); sweeps unreferenced archives.
void InitializeArchiveDir();
// Sweeps the unreferenced archives and ends the layer; the next open starts it again.
void TerminateArchiveDir();
void CloseUnusedArchives();

// ---- Lookup ----------------------------------------------------------------------------
// The archive of a path and the path inside it ("\"-separated), or -1. A
// success holds one reference on the archive, which the caller releases.
int FindArchiveForPath(const char* path, char* innerPath, size_t innerCapacity);
int OpenArchiveCached(int hint, const char* nativePath);
// Whether the archive file at path (relative to the current directory, such
// as "data.dat") can be read: 1 it opens as an archive with the key set (and
// stays open for the lookups that follow), 0 there is no such file, -1 the
// file is there but is no archive the game can read (damaged, cut short, or
// scrambled with another key).
int ProbeArchiveFile(const char* path);
void ReleaseArchiveReference(int index);
// Walks the archive's current directory along path; 0, or -1 with the
// deepest directory reached current (the starting one when keepStartOnFail)
// and *failed pointing at the component that was not found.
int ChangeArchiveDirectory(ArchiveDescriptor* desc, const char* path, bool keepStartOnFail, const char** failed);
bool FindArchiveSubdirectory(ArchiveDescriptor* desc, const ArchiveSearchName& name);
bool FindArchiveFileEntry(ArchiveDescriptor* desc, const char* innerPath, ArchiveFileEntry* out);

// ---- Archive streams --------------------------------------------------------------------
int OpenArchiveStream(ArchiveDescriptor* desc, const char* innerPath, ArchiveStream* out);
size_t ReadArchiveStream(ArchiveStream* s, void* buffer, size_t count);
int SeekArchiveStream(ArchiveStream* s, long long offset, int origin);
long long TellArchiveStream(const ArchiveStream* s);
int EofArchiveStream(const ArchiveStream* s);
int CloseArchiveStream(ArchiveStream* s);

// ---- Finds ----------------------------------------------------------------------------------
// "?" matches any one byte; "*" runs to the first following occurrence of the
// next pattern character (no backtracking); a final "*" matches a rest of one
// character or more, and a pattern of only "*" matches an empty name too.
// Both sides upper-cased; double-byte characters compare as pairs.
bool MatchArchiveWildcard(const char* pattern, const char* name);

// ---- The archive-aware stream set ------------------------------------------------------------
extern const StreamFunctionTable gArchiveDirFunctions;

StreamHandle ArchiveDirOpen(const char* path, int useCache, int blockRead, int async);
int ArchiveDirClose(StreamHandle stream);
long long ArchiveDirTell(StreamHandle stream);
int ArchiveDirSeek(StreamHandle stream, long long offset, int origin);
size_t ArchiveDirRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream);
int ArchiveDirEof(StreamHandle stream);
int ArchiveDirIdleCheck(StreamHandle stream);
int ArchiveDirChDir(const char* path);
int ArchiveDirGetDir(char* buffer);  // at most 256 bytes written
FindHandle ArchiveDirFindFirst(const char* pattern, FileInfo* out);
int ArchiveDirFindNext(FindHandle find, FileInfo* out);
int ArchiveDirFindClose(FindHandle find);
