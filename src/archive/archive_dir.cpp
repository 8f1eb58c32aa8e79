// Archive lookup, archive streams, finds and the archive-aware stream set.
#include "archive/archive_dir.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "archive/archive_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"

// Serves files from loose storage or from archives that stand in for folders, through one table of
// stream functions. FindArchiveForPath maps a path to an archive and an inner path,
// OpenArchiveCached shares opened archives by reference count, and ArchiveDirOpen and
// ArchiveDirFindFirst wrap either kind of source in a handle. Later calls turn the handle back
// into its slot and pass the work to the archive routines or the plain file ones. Archives, open
// streams and the last lookup live in gArchiveState, finds in gFindSlots. A stream or find holds
// one archive reference until its close call, and that reference keeps its descriptor alive.
const StreamFunctionTable gArchiveDirFunctions = {
    ArchiveDirOpen,   ArchiveDirClose, ArchiveDirTell,   ArchiveDirSeek,      ArchiveDirRead,     ArchiveDirEof,
    ArchiveDirIdleCheck, ArchiveDirChDir, ArchiveDirGetDir, ArchiveDirFindFirst, ArchiveDirFindNext, ArchiveDirFindClose,
};

namespace {

// State of one search inside an archive. The descriptor is borrowed, so the owner must hold an
// archive reference for as long as the search may continue. The folder is stored here as an
// offset, which keeps the search independent of the descriptor's current directory.
struct ArchiveFind {
  ArchiveDescriptor* desc;
  char pattern[256];   // upper-cased
  uint32_t directory;  // directory offset searched
  int next;            // -2 ".", -1 "..", then the folder's entries
};

// One open find of either kind. For an archive find, archiveIndex names the reference to release
// and plainFind is -1; for a plain find, archiveIndex is -1 and the embedded search stays zeroed.
struct FindSlot {
  int used;
  int isArchive;
  int archiveIndex;
  FindHandle plainFind;
  ArchiveFind find;
};

// A find handle is the slot's index plus one, so handles run from 1 to kArchiveFindCapacity.
FindSlot gFindSlots[kArchiveFindCapacity];

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Upper-cases "a" to "z", stepping over double-byte characters.
std::string FoldCase(const std::string& s) {
  std::string r = s;
  for (size_t i = 0; i < r.size();) {
    size_t cl = SjisCharLength(r.data() + i, r.size() - i);
    // The second byte of a CP932 character may have the value of a lower-case letter, as in 0x83
    // 0x61. Changing it would yield a different character, so single-byte characters alone are
    // folded.
    if (cl == 1) r[i] = UpperAscii(r[i]);
    i += cl;
  }
  return r;
}

// Splits a CP932 path at "\" and "/" (never at a trail byte); empty
// components are dropped.
std::vector<std::string> SplitPath(const char* path) {
  // "/a//b\" gives "a" and "b". A leading separator leaves no trace in the result, so a caller
  // that cares whether the path was absolute must test the path itself.
  std::vector<std::string> parts;
  std::string part;
  size_t len = std::strlen(path);
  for (size_t i = 0; i < len;) {
    size_t cl = SjisCharLength(path + i, len - i);
    if (cl == 1 && IsSeparator(path[i])) {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.append(path + i, cl);
    }
    i += cl;
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Joins the components in the half-open range from "from" up to but not including "to", without a
// leading or final separator. Equal bounds give an empty string.
std::string JoinPath(const std::vector<std::string>& parts, size_t from, size_t to) {
  std::string r;
  for (size_t i = from; i < to; ++i) {
    if (i > from) r += '\\';
    r += parts[i];
  }
  return r;
}

bool GetCwd(std::string* cwd) {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) return false;
  *cwd = buf;
  return true;
}

// The path's components relative to the current directory, "." dropped and
// ".." resolved against the components before it (the last component is kept
// as it is). False when the path lies outside the current directory: an
// absolute path elsewhere, or ".." above it.
bool ConvertToFullPath(const char* path, const std::string& cwd, std::vector<std::string>* out) {
  std::vector<std::string> parts = SplitPath(path);
  std::vector<std::string> resolved;
  for (size_t i = 0; i < parts.size(); ++i) {
    // For "a\.\b\..\c" the list goes a; a, b; a; a, c. The last component is exempt because it
    // names a file or a find pattern, not a folder to step through.
    bool last = i + 1 == parts.size();
    if (!last && parts[i] == ".") continue;
    if (!last && parts[i] == "..") {
      if (resolved.empty()) return false;
      resolved.pop_back();
      continue;
    }
    resolved.push_back(parts[i]);
  }
  out->clear();
  if (!IsSeparator(path[0])) {
    *out = std::move(resolved);
    return true;
  }
  // An absolute path counts only when it runs through the current directory.
  std::vector<std::string> base;
  size_t start = 0;
  // The loop runs one step past the end of cwd so that the final component is stored too:
  // "/home/app" becomes "home" and "app".
  for (size_t i = 0; i <= cwd.size(); ++i) {
    if (i == cwd.size() || cwd[i] == '/') {
      if (i > start) base.push_back(cwd.substr(start, i - start));
      start = i + 1;
    }
  }
  // At least one component must remain after the current directory is removed. With "/home/app" as
  // current directory, "/home/app/data/x.bin" yields "data" and "x.bin", while "/home/app" itself
  // is refused.
  if (resolved.size() <= base.size()) return false;
  for (size_t i = 0; i < base.size(); ++i) {
    // The path is CP932 and getcwd supplies native text, so each component is converted before the
    // comparison, which is case-sensitive.
    if (Cp932ToUtf8(resolved[i]) != base[i]) return false;
  }
  out->assign(resolved.begin() + static_cast<long>(base.size()), resolved.end());
  return true;
}

// Whether at lies on a character boundary of s (not on a trail byte).
bool IsCharBoundary(const std::string& s, size_t at) {
  // Steps over whole characters from the start, because a byte cannot be classified by its value
  // alone: 0x5C is a backslash or a trail byte. For the bytes 0x83 0x5C and position 1, the walk
  // jumps from 0 to 2 and the answer is false. The position must not exceed the string's size.
  size_t i = 0;
  while (i < at) i += SjisCharLength(s.data() + i, s.size() - i);
  return i == at;
}

const char* ArchiveExtension() { return gArchiveState.archiveExtension[0] ? gArchiveState.archiveExtension : "DXA"; }

// Copies the string with its terminator or leaves the destination untouched. An oversized path is
// refused instead of cut, since a shortened path would name something else.
bool CopyBounded(char* dst, size_t capacity, const std::string& src) {
  if (src.size() >= capacity) return false;
  std::memcpy(dst, src.c_str(), src.size() + 1);
  return true;
}

OpenFileSlot* SlotOf(StreamHandle h) {
  // The top four bits of a handle must equal the tag and the lower 28 bits are the slot index; the
  // tag combined with 3 refers to slot 3. An index in range whose slot is empty also gives null,
  // so callers need one check.
  if ((h & 0xF0000000u) != kOpenFileHandleTag) return nullptr;
  StreamHandle index = h & 0x0FFFFFFFu;
  if (index >= static_cast<StreamHandle>(kOpenFileCapacity)) return nullptr;
  return gArchiveState.openFiles[index];
}

// Length of the character at s by the archive's character set.
size_t ArchiveCharLength(const char* s, int charset) {
  // A lead byte directly before the terminator counts as one byte. Otherwise a loop advancing by
  // this length would step over the terminator and run past the string.
  return ArchiveIsLeadByte(static_cast<uint8_t>(s[0]), charset) && s[1] != '\0' ? 2 : 1;
}

}  // namespace

// ---- Settings ---------------------------------------------------------------------

int SetArchiveExtension(const char* extension) {
  // The extension is given without its dot, which FindArchiveForPath adds. Null, an empty string
  // or more than 63 bytes clears the setting, and ArchiveExtension then falls back to "DXA".
  size_t len = extension ? std::strlen(extension) : 0;
  if (len >= 1 && len <= 63) {
    std::memcpy(gArchiveState.archiveExtension, extension, len + 1);
  } else {
    gArchiveState.archiveExtension[0] = '\0';
  }
  return 0;
}

int SetArchiveKeyString(const char* keyString) {
  if (keyString == nullptr) {
    gArchiveState.archiveKeySet = 0;
    std::memset(gArchiveState.archiveKeyString, 0, sizeof gArchiveState.archiveKeyString);
    return 0;
  }
  std::memset(gArchiveState.archiveKeyString, 0, sizeof gArchiveState.archiveKeyString);
  // Copies at most one byte less than the buffer holds; the zeroing before it supplies the
  // terminator when a long key is cut. The key is used when OpenArchiveCached opens a file, so an
  // archive already in the table keeps the state it was opened with.
  std::strncpy(gArchiveState.archiveKeyString, keyString, sizeof gArchiveState.archiveKeyString - 1);
  gArchiveState.archiveKeySet = 1;
  return 0;
}

// Zero makes ArchiveDirOpen look for an archive first and use a loose file when no archive serves
// the path. Any other value tries the loose file first and the archives after it.
int SetArchivePriority(int priority) {
  gArchiveState.archivePriority = priority;
  return 0;
}

// ---- Lifecycle ----------------------------------------------------------------------

void CloseUnusedArchives() {
  // The lock is recursive because OpenArchiveCached, InitializeArchiveDir and TerminateArchiveDir
  // call this while already holding it.
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  for (int i = 0; i < kArchiveTableCapacity; ++i) {
    CachedArchive* a = gArchiveState.archives[i];
    // An archive with references is still used by a stream or find that points into its
    // descriptor, so it must survive. It stays in the table until a later call finds its count at
    // zero.
    if (a == nullptr || a->refCount > 0) continue;
    CloseArchive(&a->desc);
    delete a;
    gArchiveState.archives[i] = nullptr;
    --gArchiveState.archiveCount;
  }
}

void InitializeArchiveDir() {
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  gArchiveState.archiveDirInitialized = 1;
  CloseUnusedArchives();
}

// Archives still referenced remain open and in the table, so their streams and finds can still be
// closed normally. The cleared flag makes the next ArchiveDirOpen run the initialization again.
void TerminateArchiveDir() {
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  CloseUnusedArchives();
  gArchiveState.archiveDirInitialized = 0;
}

// ---- Open archives ----------------------------------------------------------------------

int OpenArchiveCached(int hint, const char* nativePath) {
  // Returns a table index and adds one reference, which the caller must give back through
  // ReleaseArchiveReference, or returns -1 with no reference taken. Paths are compared byte for
  // byte, so two spellings of one file occupy two entries.
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  if (nativePath == nullptr || std::strlen(nativePath) >= kArchivePathCapacity) return -1;
  // The hint is a guess from an earlier lookup. The slot may since have been emptied or reused, so
  // its path is checked before it is trusted.
  if (hint >= 0 && hint < kArchiveTableCapacity && gArchiveState.archives[hint] &&
      std::strcmp(gArchiveState.archives[hint]->path, nativePath) == 0) {
    ++gArchiveState.archives[hint]->refCount;
    return hint;
  }
  int remembered = -1;
  int filledSeen = 0;
  // Stops once every filled slot has been seen. With two archives in slots 0 and 1 the scan ends
  // before slot 2 and has noted no empty slot; the second loop below then finds one.
  for (int i = 0; i < kArchiveTableCapacity && filledSeen < gArchiveState.archiveCount; ++i) {
    if (gArchiveState.archives[i] == nullptr) {
      remembered = i;
      continue;
    }
    ++filledSeen;
    if (std::strcmp(gArchiveState.archives[i]->path, nativePath) == 0) {
      ++gArchiveState.archives[i]->refCount;
      return i;
    }
  }
  if (gArchiveState.archiveCount >= kArchiveTableCapacity) {
    // Archives whose count fell to zero stay cached and are dropped here, when the table is full.
    // If all are in use, the open fails.
    CloseUnusedArchives();
    if (gArchiveState.archiveCount >= kArchiveTableCapacity) return -1;
    remembered = -1;
  }
  int slot = remembered;
  for (int i = 0; slot < 0 && i < kArchiveTableCapacity; ++i) {
    if (gArchiveState.archives[i] == nullptr) slot = i;
  }
  if (slot < 0) return -1;
  CachedArchive* a = new (std::nothrow) CachedArchive{};
  if (a == nullptr) return -1;
  if (OpenArchiveFromFile(&a->desc, nativePath, gArchiveState.archiveKeySet ? gArchiveState.archiveKeyString : nullptr) != 0) {
    delete a;
    return -1;
  }
  // The archive enters the table after it has opened successfully, so a failed open leaves both
  // the table and its count unchanged. The length check at the top guarantees that the path fits.
  std::memcpy(a->path, nativePath, std::strlen(nativePath) + 1);
  a->refCount = 1;
  gArchiveState.archives[slot] = a;
  ++gArchiveState.archiveCount;
  return slot;
}

void ReleaseArchiveReference(int index) {
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  if (index < 0 || index >= kArchiveTableCapacity || gArchiveState.archives[index] == nullptr) return;
  // Reaching zero does not close the archive. It stays cached, so the next lookup of the same path
  // avoids opening it again.
  if (gArchiveState.archives[index]->refCount > 0) --gArchiveState.archives[index]->refCount;
}

// Returns 1 when the file opens as an archive, 0 when there is no regular file at the path, and -1
// when the file exists but cannot be opened or held in the table. The path is taken relative to
// the current directory.
int ProbeArchiveFile(const char* path) {
  std::string cwd;
  if (path == nullptr || !GetCwd(&cwd)) return 0;
  std::string native = cwd + "/" + KitNativePath(path);
  struct stat st;
  if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  int index = OpenArchiveCached(-1, native.c_str());
  if (index < 0) return -1;
  // The reference is given back at once, but the archive stays in the table, so a following open
  // of a path inside it finds it ready.
  ReleaseArchiveReference(index);
  return 1;
}

// Returns the table index with one reference held for the caller, and the path inside the archive
// in innerPath. On -1 no reference is held.
int FindArchiveForPath(const char* path, char* innerPath, size_t innerCapacity) {
  if (path == nullptr || innerPath == nullptr || innerCapacity == 0) return -1;
  innerPath[0] = '\0';
  std::string cwd;
  if (!GetCwd(&cwd)) return -1;
  std::vector<std::string> parts;
  // Two components are the minimum, one for the folder the archive replaces and one for the name
  // inside it.
  if (!ConvertToFullPath(path, cwd, &parts) || parts.size() < 2) return -1;
  std::string full = JoinPath(parts, 0, parts.size());

  // The archive found last serves every path under its folder.
  if (gArchiveState.lastArchivePrefixLength > 0 && cwd == gArchiveState.lastArchiveBaseDir &&
      full.size() > static_cast<size_t>(gArchiveState.lastArchivePrefixLength) && full[gArchiveState.lastArchivePrefixLength] == '\\' &&
      IsCharBoundary(full, static_cast<size_t>(gArchiveState.lastArchivePrefixLength)) &&
      FoldCase(full.substr(0, gArchiveState.lastArchivePrefixLength)) ==
          FoldCase(std::string(gArchiveState.lastArchivePath, gArchiveState.lastArchivePrefixLength))) {
    // With "data.DXA" remembered, the prefix length is 4: "DATA\snd\b.wav" has its separator at
    // position 4, "DATA" and "data" fold alike, and the inner path starts at position 5 as
    // "snd\b.wav". The stored native path is reused, so the file name keeps the spelling that
    // opened before.
    int index = OpenArchiveCached(gArchiveState.lastArchiveIndex, gArchiveState.lastArchiveNativePath);
    if (index < 0) return -1;
    if (!CopyBounded(innerPath, innerCapacity, full.substr(gArchiveState.lastArchivePrefixLength + 1))) {
      ReleaseArchiveReference(index);
      return -1;
    }
    // The archive may have been closed and reopened in another slot since the last lookup, so the
    // hint is refreshed.
    gArchiveState.lastArchiveIndex = index;
    return index;
  }

  // Otherwise each folder of the path, the outermost first; never the file itself.
  for (size_t k = 1; k < parts.size(); ++k) {
    // For "data\img\a.png" the first try is "data.DXA" with inner path "img\a.png", the second
    // "data\img.DXA" with "a.png". The first archive that opens is taken, whether or not it holds
    // the entry.
    std::string prefix = JoinPath(parts, 0, k);
    std::string candidate = prefix + "." + ArchiveExtension();
    std::string native = cwd + "/" + KitNativePath(candidate.c_str());
    int index = OpenArchiveCached(-1, native.c_str());
    if (index < 0) continue;
    std::string inner = JoinPath(parts, k, parts.size());
    if (!CopyBounded(innerPath, innerCapacity, inner) || !CopyBounded(gArchiveState.lastArchivePath, kArchivePathCapacity, candidate) ||
        !CopyBounded(gArchiveState.lastArchiveBaseDir, kArchivePathCapacity, cwd)) {
      // One of the copies may already have replaced part of the remembered lookup. A zero length
      // disables the shortcut, so mismatched fields are not used together.
      gArchiveState.lastArchivePrefixLength = 0;
      ReleaseArchiveReference(index);
      return -1;
    }
    std::memcpy(gArchiveState.lastArchiveNativePath, gArchiveState.archives[index]->path, std::strlen(gArchiveState.archives[index]->path) + 1);
    // The length covers the folder without the extension, because later paths are compared with
    // the folder name and not with the archive's file name.
    gArchiveState.lastArchivePrefixLength = static_cast<int>(prefix.size());
    gArchiveState.lastArchiveIndex = index;
    return index;
  }
  return -1;
}

// ---- Directories and entries -------------------------------------------------------------

bool FindArchiveSubdirectory(ArchiveDescriptor* desc, const ArchiveSearchName& name) {
  ArchiveDirectoryRecord dir;
  if (!ReadArchiveDirectory(desc, desc->currentDirectory, &dir)) return false;
  for (uint32_t i = 0; i < dir.entryCount; ++i) {
    ArchiveFileEntry e;
    if (!ReadArchiveEntry(desc, dir.firstEntry + i * desc->entrySize, &e)) return false;
    if ((e.attributes & kArchiveAttrDirectory) && ArchiveNameMatches(desc, e.nameOffset, name)) {
      // For a folder entry, dataAddress is the offset of the folder's own directory record. The
      // current directory moves on a match and is left alone on every failure.
      desc->currentDirectory = e.dataAddress;
      return true;
    }
  }
  return false;
}

namespace {

bool IsDotName(const char* s, size_t n) { return n == 1 && s[0] == '.'; }
bool IsDotDotName(const char* s, size_t n) { return n == 2 && s[0] == '.' && s[1] == '.'; }

// One step of a walk: ".", "..", or a sub-folder by name. consumed gets the
// component's length.
bool WalkOneComponent(ArchiveDescriptor* desc, const char* p, size_t* consumed) {
  ArchiveSearchName name;
  int used = MakeArchiveSearchName(p, desc->charset, &name);
  if (used < 0) return false;
  *consumed = static_cast<size_t>(used);
  if (IsDotName(p, *consumed)) return true;
  if (IsDotDotName(p, *consumed)) {
    ArchiveDirectoryRecord dir;
    // The root has no parent, so ".." there fails and the walk cannot leave the archive.
    if (!ReadArchiveDirectory(desc, desc->currentDirectory, &dir) || dir.parent == kArchiveNone) return false;
    desc->currentDirectory = dir.parent;
    return true;
  }
  return FindArchiveSubdirectory(desc, name);
}

// Whether s holds a separator outside double-byte characters.
bool HasSeparator(const char* s, int charset) {
  for (; *s; s += ArchiveCharLength(s, charset)) {
    if (IsSeparator(*s)) return true;
  }
  return false;
}

bool FindFileInCurrent(ArchiveDescriptor* desc, const char* name, ArchiveFileEntry* out) {
  ArchiveSearchName search;
  if (MakeArchiveSearchName(name, desc->charset, &search) < 0) return false;
  ArchiveDirectoryRecord dir;
  if (!ReadArchiveDirectory(desc, desc->currentDirectory, &dir)) return false;
  for (uint32_t i = 0; i < dir.entryCount; ++i) {
    ArchiveFileEntry e;
    if (!ReadArchiveEntry(desc, dir.firstEntry + i * desc->entrySize, &e)) return false;
    // Folder entries are skipped, so a folder with the requested name is never returned as a file.
    if (!(e.attributes & kArchiveAttrDirectory) && ArchiveNameMatches(desc, e.nameOffset, search)) {
      *out = e;
      return true;
    }
  }
  return false;
}

}  // namespace

// Walks the path one component at a time, moving desc->currentDirectory as it goes. On failure,
// "failed" points into the caller's path at the component that stopped the walk. Without
// keepStartOnFail the descriptor stays in the last folder reached, which FindArchiveFileEntry
// relies on.
int ChangeArchiveDirectory(ArchiveDescriptor* desc, const char* path, bool keepStartOnFail, const char** failed) {
  const uint32_t start = desc->currentDirectory;
  const char* p = path;
  if (failed) *failed = nullptr;
  if (IsSeparator(p[0]) && p[1] == '\0') {
    desc->currentDirectory = 0;
    return 0;
  }
  while (*p) {
    if (IsSeparator(*p)) {
      // An empty component before a separator goes to the root.
      desc->currentDirectory = 0;
      // In "a\\b" with two separators, the first is consumed after "a" and the second lands here,
      // so "b" is looked up in the root.
      ++p;
      continue;
    }
    size_t consumed = 0;
    if (!WalkOneComponent(desc, p, &consumed)) {
      if (failed) *failed = p;
      if (keepStartOnFail) desc->currentDirectory = start;
      return -1;
    }
    p += consumed;
    if (IsSeparator(*p)) ++p;  // a final separator ends the walk successfully
  }
  return 0;
}

bool FindArchiveFileEntry(ArchiveDescriptor* desc, const char* innerPath, ArchiveFileEntry* out) {
  // The descriptor is shared by all users of the archive, so the walk's effect on the current
  // directory is undone before returning, found or not.
  const uint32_t saved = desc->currentDirectory;
  bool found = false;
  if (!HasSeparator(innerPath, desc->charset)) {
    found = FindFileInCurrent(desc, innerPath, out);
  } else {
    const char* failed = nullptr;
    // The walk is expected to fail. For "img\a.png" it enters "img" and stops at "a.png", which is
    // not a folder; the file is then sought in "img". If the walk succeeds, the path named a
    // folder and there is no file to return.
    if (ChangeArchiveDirectory(desc, innerPath, false, &failed) != 0 && failed != nullptr) {
      // The component not found must be the last one: the file's name.
      ArchiveSearchName name;
      int used = MakeArchiveSearchName(failed, desc->charset, &name);
      // A remainder such as "x\a.png" means that folder "x" is missing. Its first component does
      // not end at the terminator, so no file search is made.
      if (used >= 0 && failed[used] == '\0') found = FindFileInCurrent(desc, failed, out);
    }
  }
  desc->currentDirectory = saved;
  return found;
}

// ---- Archive streams ------------------------------------------------------------------------

int OpenArchiveStream(ArchiveDescriptor* desc, const char* innerPath, ArchiveStream* out) {
  std::memset(out, 0, sizeof *out);
  ArchiveFileEntry entry;
  if (!FindArchiveFileEntry(desc, innerPath, &entry)) return -1;
  // Each stream opens the archive file for itself, so its file position is independent of other
  // streams on the same archive.
  WinFileStream* file = OpenWinFileStreamNative(desc->path);
  if (file == nullptr) return -1;
  out->desc = desc;
  out->entry = entry;
  out->file = file;
  if (desc->header.version >= 2 && entry.packedSize != kArchiveNone) {
    // Packed: the whole block is read and decoded now; reads copy from memory.
    uint8_t* block = new (std::nothrow) uint8_t[entry.packedSize];
    // An empty entry still gets one byte, so the buffer pointer is non-null and marks the stream
    // as decoded.
    uint8_t* decoded = new (std::nothrow) uint8_t[entry.dataSize ? entry.dataSize : 1];
    bool ok = block != nullptr && decoded != nullptr &&
              WinFileSeek(AsStreamHandle(file), static_cast<long long>(desc->header.dataStart) + entry.dataAddress,
                          kSeekSet) == 0 &&
              ReadArchiveFileUnscrambled(file, block, entry.packedSize, desc->key) &&
              DecodeArchiveBlock(block, entry.packedSize, decoded, entry.dataSize) == entry.dataSize;
    delete[] block;
    if (!ok) {
      delete[] decoded;
      WinFileClose(AsStreamHandle(file));
      std::memset(out, 0, sizeof *out);
      return -1;
    }
    out->decoded = decoded;
  }
  return 0;
}

size_t ReadArchiveStream(ArchiveStream* s, void* buffer, size_t count) {
  // Once set, the end flag blocks further reads until SeekArchiveStream clears it.
  if (s->eof) return 0;
  const uint64_t size = s->entry.dataSize;
  if (s->position >= size) {
    // The flag is set by a read that starts at the end, not by one that reaches it. For a 10-byte
    // entry, a read of 10 returns 10 with the flag clear, and the next returns 0 and sets it.
    s->eof = 1;
    return 0;
  }
  if (count > size - s->position) count = static_cast<size_t>(size - s->position);
  if (count == 0 || buffer == nullptr) return 0;
  if (s->decoded) {
    std::memcpy(buffer, s->decoded + s->position, count);
  } else {
    long long offset = static_cast<long long>(s->desc->header.dataStart) + s->entry.dataAddress +
                       static_cast<long long>(s->position);
    // The file is moved only when it is not already at the wanted byte, so consecutive reads need
    // no seek. This also repositions it after SeekArchiveStream, which changes nothing but the
    // logical position.
    if (s->file->position != offset) WinFileSeek(AsStreamHandle(s->file), offset, kSeekSet);
    // A failed read leaves the logical position as it was and does not set the end flag.
    if (!ReadArchiveFileUnscrambled(s->file, buffer, count, s->desc->key)) return 0;
  }
  s->position += count;
  s->eof = 0;
  return count;
}

int SeekArchiveStream(ArchiveStream* s, long long offset, int origin) {
  const long long size = s->entry.dataSize;
  // An origin other than kSeekCur or kSeekEnd counts from the start.
  long long base = origin == kSeekCur ? static_cast<long long>(s->position) : origin == kSeekEnd ? size : 0;
  long long target;
  // The target is held between 0 and the entry's size, so a seek cannot fail: in a 100-byte entry,
  // -5 from the start gives 0 and +20 from the end gives 100. A sum that overflows is settled by
  // the sign of the offset.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : size;
  if (target < 0) target = 0;
  if (target > size) target = size;
  s->position = static_cast<uint64_t>(target);
  s->eof = 0;
  return 0;
}

long long TellArchiveStream(const ArchiveStream* s) { return static_cast<long long>(s->position); }

int EofArchiveStream(const ArchiveStream* s) { return s->eof ? -1 : 0; }

int CloseArchiveStream(ArchiveStream* s) {
  delete[] s->decoded;
  if (s->file) WinFileClose(AsStreamHandle(s->file));
  // With the pointers zeroed, closing the stream a second time frees nothing.
  std::memset(s, 0, sizeof *s);
  return 0;
}

// ---- The archive-aware stream set ---------------------------------------------------------------

StreamHandle ArchiveDirOpen(const char* path, int useCache, int blockRead, int async) {
  if (path == nullptr) return 0;
  // Held for the whole open, so the index from FindArchiveForPath stays valid until the stream
  // owns its reference.
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  if (!gArchiveState.archiveDirInitialized) InitializeArchiveDir();
  // The kit's log is switched off, so the two error lines of a full table or
  // a failed allocation go nowhere; the result alone reports them.
  if (gArchiveState.openFileCount >= kOpenFileCapacity) return 0;
  int slot = -1;
  for (int i = 0; i < kOpenFileCapacity; ++i) {
    if (gArchiveState.openFiles[i] == nullptr) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return 0;
  OpenFileSlot* f = new (std::nothrow) OpenFileSlot{};
  if (f == nullptr) return 0;

  bool ok = false;
  char inner[kArchivePathCapacity];
  // Takes over the reference that FindArchiveForPath acquired. On success the slot keeps it until
  // ArchiveDirClose; on failure it is released here, so neither branch below has to.
  auto openInArchive = [&](int index) {
    if (OpenArchiveStream(&gArchiveState.archives[index]->desc, inner, &f->stream) == 0) {
      f->isArchive = 1;
      f->archiveIndex = index;
      return true;
    }
    ReleaseArchiveReference(index);
    return false;
  };
  if (gArchiveState.archivePriority != 0) {
    f->plain = AsWinFileStream(WinFileOpen(path, useCache, blockRead, async));
    ok = f->plain != nullptr;
    if (!ok) {
      int index = FindArchiveForPath(path, inner, sizeof inner);
      ok = index >= 0 && openInArchive(index);
    }
  } else {
    int index = FindArchiveForPath(path, inner, sizeof inner);
    if (index < 0) {
      f->plain = AsWinFileStream(WinFileOpen(path, useCache, blockRead, async));
      ok = f->plain != nullptr;
    } else {
      ok = openInArchive(index);  // no loose file when the archive lacks the entry
    }
  }
  if (!ok) {
    delete f;
    return 0;
  }
  // The slot is filled after the source has opened, so a failed open needs no change to the table
  // or its count.
  gArchiveState.openFiles[slot] = f;
  ++gArchiveState.openFileCount;
  return static_cast<StreamHandle>(slot) | kOpenFileHandleTag;
}

int ArchiveDirClose(StreamHandle stream) {
  std::lock_guard<std::recursive_mutex> lock(gArchiveState.archiveLock);
  OpenFileSlot* f = SlotOf(stream);
  if (f == nullptr) return -1;
  if (f->isArchive) {
    // Releasing first is fine: it lowers the count without closing the archive, and the lock keeps
    // others from closing it before the stream is gone.
    ReleaseArchiveReference(f->archiveIndex);
    CloseArchiveStream(&f->stream);
  } else {
    WinFileClose(AsStreamHandle(f->plain));
  }
  delete f;
  gArchiveState.openFiles[stream & 0x0FFFFFFFu] = nullptr;
  --gArchiveState.openFileCount;
  return 0;
}

long long ArchiveDirTell(StreamHandle stream) {
  OpenFileSlot* f = SlotOf(stream);
  if (f == nullptr) return -1;
  return f->isArchive ? TellArchiveStream(&f->stream) : WinFileTell(AsStreamHandle(f->plain));
}

int ArchiveDirSeek(StreamHandle stream, long long offset, int origin) {
  OpenFileSlot* f = SlotOf(stream);
  if (f == nullptr) return -1;
  return f->isArchive ? SeekArchiveStream(&f->stream, offset, origin)
                      : WinFileSeek(AsStreamHandle(f->plain), offset, origin);
}

size_t ArchiveDirRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream) {
  // An empty slot reads nothing (a count of -1 would read as a huge one).
  OpenFileSlot* f = SlotOf(stream);
  if (f == nullptr) return 0;
  if (!f->isArchive) return WinFileRead(buffer, blockSize, blockCount, AsStreamHandle(f->plain));
  if (blockSize == 0) return 0;
  size_t bytes;
  // An overflowing product becomes the largest size, which ReadArchiveStream cuts to the bytes
  // left in the entry. With blocks of 4, a count of 3 and 10 bytes left, 12 bytes are requested,
  // 10 are read and 2 is returned, while the position advances by 10.
  if (__builtin_mul_overflow(blockSize, blockCount, &bytes)) bytes = SIZE_MAX;
  // A partial last block is read but not counted.
  return ReadArchiveStream(&f->stream, buffer, bytes) / blockSize;
}

int ArchiveDirEof(StreamHandle stream) {
  OpenFileSlot* f = SlotOf(stream);
  if (f == nullptr) return -1;
  return f->isArchive ? EofArchiveStream(&f->stream) : WinFileEof(AsStreamHandle(f->plain));
}

// Answers 1 for any value, including a handle that is not open.
int ArchiveDirIdleCheck(StreamHandle stream) { return 1; }

// The remembered archive needs no reset here, because FindArchiveForPath compares the current
// directory with the one stored at the last lookup.
int ArchiveDirChDir(const char* path) { return WinFileChDir(path); }

// The caller's buffer must hold 256 bytes.
int ArchiveDirGetDir(char* buffer) { return GetCurrentDirectoryCp932(buffer, 256) ? 0 : -1; }

// ---- Finds ----------------------------------------------------------------------------------------

bool MatchArchiveWildcard(const char* p, const char* n) {
  // A lone "*" accepts every name, even an empty one. Further into a pattern, a final "*" needs at
  // least one character left in the name.
  if (p[0] == '*' && p[1] == '\0') return true;
  auto charLen = [](const char* s) { return SjisIsLead(static_cast<unsigned char>(s[0])) && s[1] != '\0' ? 2 : 1; };
  auto same = [&](const char* a, const char* b) {
    int al = charLen(a), bl = charLen(b);
    // A single-byte character never equals a double-byte one. Case is ignored for ASCII letters,
    // while double-byte characters must agree in both bytes.
    if (al != bl) return false;
    return al == 1 ? UpperAscii(a[0]) == UpperAscii(b[0]) : (a[0] == b[0] && a[1] == b[1]);
  };
  while (*p) {
    if (*p == '?') {
      if (*n == '\0') return false;
      ++p;
      ++n;
      continue;
    }
    if (*p == '*') {
      ++p;
      if (*p == '\0') return *n != '\0';
      if (*p == '*' || *p == '?') continue;
      // Up to the first following occurrence of the next pattern character.
      while (*n && !same(n, p)) n += charLen(n);
      if (*n == '\0') return false;
      continue;
    }
    if (*n == '\0' || !same(p, n)) return false;
    n += charLen(n);
    p += charLen(p);
  }
  return *n == '\0';
}

namespace {

void FillEntryInfo(const ArchiveDescriptor* desc, const ArchiveFileEntry& e, FileInfo* out) {
  std::memset(out, 0, sizeof *out);
  const uint8_t* search;
  uint16_t units, parity;
  const char* name;
  if (ReadArchiveName(desc, e.nameOffset, &search, &units, &parity, &name)) {
    SjisCopy(out->name, sizeof out->name, name);
  }
  out->isDirectory = (e.attributes & kArchiveAttrDirectory) ? 1 : 0;
  // The size reported is the unpacked one, the number of bytes a stream on this entry can deliver.
  out->sizeLow = e.dataSize;
  out->sizeHigh = 0;
  out->creationTime = FileTimeToLocalDate(e.creationTime);
  out->lastWriteTime = FileTimeToLocalDate(e.lastWriteTime);
}

void FillDotInfo(const char* name, FileInfo* out) {
  std::memset(out, 0, sizeof *out);
  std::strcpy(out->name, name);
  out->isDirectory = 1;
}

bool ArchiveFindNextEntry(ArchiveFind* find, FileInfo* out) {
  if (find->next == -2) {
    // The state advances before the match is tested, so "." is considered once whether or not the
    // pattern accepts it.
    find->next = -1;
    if (MatchArchiveWildcard(find->pattern, ".")) {
      FillDotInfo(".", out);
      return true;
    }
  }
  if (find->next == -1) {
    find->next = 0;
    // Offset 0 is the root, which has no parent to list.
    if (find->directory != 0 && MatchArchiveWildcard(find->pattern, "..")) {
      FillDotInfo("..", out);
      return true;
    }
  }
  ArchiveDirectoryRecord dir;
  if (!ReadArchiveDirectory(find->desc, find->directory, &dir)) return false;
  while (static_cast<uint32_t>(find->next) < dir.entryCount) {
    ArchiveFileEntry e;
    if (!ReadArchiveEntry(find->desc, dir.firstEntry + static_cast<uint32_t>(find->next) * find->desc->entrySize, &e)) {
      return false;
    }
    // Advancing before the name is tested lets the next call resume after this entry when it is
    // returned as a match.
    ++find->next;
    const uint8_t* search;
    uint16_t units, parity;
    const char* name;
    if (!ReadArchiveName(find->desc, e.nameOffset, &search, &units, &parity, &name)) return false;
    char searchName[kArchiveMaxNameBytes + 4];
    // The stored search name occupies four bytes per unit. The copy is limited to leave room for a
    // terminator, which MatchArchiveWildcard needs.
    size_t n = 4u * units < sizeof searchName - 1 ? 4u * units : sizeof searchName - 1;
    std::memcpy(searchName, search, n);
    searchName[n] = '\0';
    // Matching uses the search name, in line with the upper-cased pattern, while FillEntryInfo
    // reports the entry's other name to the caller.
    if (MatchArchiveWildcard(find->pattern, searchName)) {
      FillEntryInfo(find->desc, e, out);
      return true;
    }
  }
  return false;
}

// Splits the inner pattern at its last "\", "/" or ":" into folder and name
// pattern, walks to the folder and takes the first match.
bool ArchiveFindFirst(ArchiveDescriptor* desc, const char* innerPattern, ArchiveFind* find, FileInfo* out) {
  size_t split = 0;
  bool hasFolder = false;
  for (const char* s = innerPattern; *s; s += ArchiveCharLength(s, desc->charset)) {
    if (IsSeparator(*s) || *s == ':') {
      // Overwritten at each separator, so the last one decides: "img\*.png" splits into folder
      // "IMG" and pattern "*.PNG".
      split = static_cast<size_t>(s - innerPattern);
      hasFolder = true;
    }
  }
  std::string folder = hasFolder ? FoldCase(std::string(innerPattern, split)) : std::string();
  std::string pattern = FoldCase(hasFolder ? std::string(innerPattern + split + 1) : std::string(innerPattern));
  if (pattern.size() >= sizeof find->pattern) return false;
  std::memset(find, 0, sizeof *find);
  find->desc = desc;
  std::memcpy(find->pattern, pattern.c_str(), pattern.size() + 1);
  const uint32_t saved = desc->currentDirectory;
  if (hasFolder) {
    // A separator at the very start, as in "\*.png", leaves an empty folder part. It stands for
    // the root, so the walk is given a lone separator.
    std::string walk = folder.empty() ? std::string("\\") : folder;
    if (ChangeArchiveDirectory(desc, walk.c_str(), true, nullptr) != 0) {
      desc->currentDirectory = saved;
      return false;
    }
  }
  find->directory = desc->currentDirectory;
  // The folder is now stored in the search itself, so the shared descriptor returns to its former
  // directory before any entry is read.
  desc->currentDirectory = saved;
  find->next = -2;
  return ArchiveFindNextEntry(find, out);
}

FindSlot* FindSlotOf(FindHandle h) {
  // Rejects -1, the failure value of a find, along with any other number outside the table. A slot
  // already closed gives null too.
  if (h < 1 || h > kArchiveFindCapacity) return nullptr;
  FindSlot* s = &gFindSlots[h - 1];
  return s->used ? s : nullptr;
}

}  // namespace

// Returns a handle of 1 or more with the first match in "out", or -1. Archives are consulted
// before loose files whatever archivePriority says, and an archive that serves the path but has no
// match ends the search.
FindHandle ArchiveDirFindFirst(const char* pattern, FileInfo* out) {
  if (pattern == nullptr || out == nullptr) return -1;
  int slot = -1;
  for (int i = 0; i < kArchiveFindCapacity; ++i) {
    if (!gFindSlots[i].used) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return -1;
  FindSlot& f = gFindSlots[slot];
  char inner[kArchivePathCapacity];
  int index = FindArchiveForPath(pattern, inner, sizeof inner);
  if (index < 0) {
    FindHandle h = WinFileFindFirst(pattern, out);
    if (h == -1) return -1;
    f = FindSlot{1, 0, -1, h, {}};
    return slot + 1;
  }
  ArchiveFind find;
  if (!ArchiveFindFirst(&gArchiveState.archives[index]->desc, inner, &find, out)) {
    ReleaseArchiveReference(index);
    return -1;
  }
  // The slot keeps the reference from FindArchiveForPath, so the descriptor inside the copied
  // search remains valid until ArchiveDirFindClose.
  f = FindSlot{1, 1, index, -1, find};
  return slot + 1;
}

int ArchiveDirFindNext(FindHandle find, FileInfo* out) {
  FindSlot* f = FindSlotOf(find);
  if (f == nullptr || out == nullptr) return -1;
  if (!f->isArchive) return WinFileFindNext(f->plainFind, out);
  // Reaching the end and failing to read an entry both give -1. The slot stays in use either way,
  // so the caller must still close the find.
  return ArchiveFindNextEntry(&f->find, out) ? 0 : -1;
}

int ArchiveDirFindClose(FindHandle find) {
  FindSlot* f = FindSlotOf(find);
  if (f == nullptr) return -1;
  if (f->isArchive) {
    ReleaseArchiveReference(f->archiveIndex);
  } else {
    WinFileFindClose(f->plainFind);
  }
  *f = FindSlot{};
  return 0;
}
