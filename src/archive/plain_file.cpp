// The plain-file stream over POSIX files, and finds in plain folders.
#include "archive/plain_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <vector>

#include "kit/cp932.h"

const StreamFunctionTable gWinFileFunctions = {
    WinFileOpen, WinFileClose, WinFileTell,  WinFileSeek,      WinFileRead,     WinFileEof,
    WinFileIdleCheck, WinFileChDir, WinFileGetDir, WinFileFindFirst, WinFileFindNext, WinFileFindClose,
};

WinFileStream* OpenWinFileStreamNative(const char* nativePath) {
  if (nativePath == nullptr || nativePath[0] == '\0') return nullptr;
  int fd = open(nativePath, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  // Only regular files: a folder opens on Linux but is no file to read.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  WinFileStream* s = new (std::nothrow) WinFileStream{};
  if (s == nullptr) {
    close(fd);
    return nullptr;
  }
  s->fd = fd;
  s->position = 0;
  s->size = static_cast<long long>(st.st_size);
  s->eof = 0;
  s->mode = 0;
  return s;
}

// The read-ahead mode (useCache or async) is never asked for: the stream
// always reads directly.
StreamHandle WinFileOpen(const char* path, int useCache, int blockRead, int async) {
  if (path == nullptr) return 0;
  std::string native = KitNativePath(path);
  return AsStreamHandle(OpenWinFileStreamNative(native.c_str()));
}

int WinFileClose(StreamHandle stream) {
  WinFileStream* s = AsWinFileStream(stream);
  if (s == nullptr) return -1;
  int r = close(s->fd);
  delete s;
  return r == 0 ? 0 : -1;
}

long long WinFileTell(StreamHandle stream) {
  WinFileStream* s = AsWinFileStream(stream);
  return s ? s->position : -1;
}

// Any origin other than 1 and 2 counts from the start. A target before the
// start is refused and leaves the stream as it was; one past the end is kept.
int WinFileSeek(StreamHandle stream, long long offset, int origin) {
  WinFileStream* s = AsWinFileStream(stream);
  if (s == nullptr) return -1;
  long long base = origin == kSeekCur ? s->position : origin == kSeekEnd ? s->size : 0;
  if ((offset > 0 && base > LLONG_MAX - offset) || base + offset < 0) return -1;
  s->position = base + offset;
  s->eof = 0;
  return 0;
}

size_t WinFileRead(void* buffer, size_t blockSize, size_t blockCount, StreamHandle stream) {
  WinFileStream* s = AsWinFileStream(stream);
  if (s == nullptr || blockSize == 0) return 0;
  // At or past the end (a seek may have gone beyond it) nothing is read.
  if (s->position >= s->size) {
    s->eof = 1;
    return 0;
  }
  uint64_t remain = static_cast<uint64_t>(s->size - s->position);
  if (blockCount > remain / blockSize) blockCount = static_cast<size_t>(remain / blockSize);
  if (blockCount == 0) {
    // A partial last block is not read.
    s->eof = 1;
    return 0;
  }
  if (buffer == nullptr) return 0;
  size_t want = blockSize * blockCount;
  size_t got = 0;
  unsigned char* out = static_cast<unsigned char*>(buffer);
  while (got < want) {
    ssize_t n = pread(s->fd, out + got, want - got, static_cast<off_t>(s->position + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  if (got < want) return 0;  // the system read failed (or the file shrank)
  s->position += static_cast<long long>(want);
  return blockCount;
}

int WinFileEof(StreamHandle stream) {
  WinFileStream* s = AsWinFileStream(stream);
  if (s == nullptr) return -1;
  return s->eof ? -1 : 0;
}

int WinFileIdleCheck(StreamHandle stream) { return 1; }

int WinFileChDir(const char* path) {
  if (path == nullptr) return -1;
  std::string native = KitNativePath(path);
  if (native.empty()) return -1;
  return chdir(native.c_str()) == 0 ? 0 : -1;
}

bool GetCurrentDirectoryCp932(char* buffer, size_t capacity) {
  if (buffer == nullptr || capacity == 0) return false;
  buffer[0] = '\0';
  char cwd[PATH_MAX];
  if (getcwd(cwd, sizeof cwd) == nullptr) return false;
  std::string cp932;
  if (!Utf8ToCp932(cwd, &cp932)) return false;
  SjisCopy(buffer, capacity, cp932.c_str());
  return true;
}

int WinFileGetDir(char* buffer) { return GetCurrentDirectoryCp932(buffer, 260) ? 0 : -1; }

// ---- Finds -------------------------------------------------------------------

uint64_t UnixTimeToFileTime(long long seconds, long nanoseconds) {
  // 11,644,473,600 seconds lie between 1601-01-01 and 1970-01-01.
  long long t = (seconds + 11644473600LL) * 10000000LL + nanoseconds / 100;
  return t < 0 ? 0 : static_cast<uint64_t>(t);
}

DATEDATA FileTimeToLocalDate(uint64_t fileTime) {
  DATEDATA d{};
  time_t secs = static_cast<time_t>(static_cast<long long>(fileTime / 10000000ULL) - 11644473600LL);
  struct tm tm;
  if (localtime_r(&secs, &tm) == nullptr) return d;
  d.Year = tm.tm_year + 1900;
  d.Mon = tm.tm_mon + 1;
  d.Day = tm.tm_mday;
  d.Hour = tm.tm_hour;
  d.Min = tm.tm_min;
  d.Sec = tm.tm_sec;
  return d;
}

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

size_t CharLen(const char* s) {
  return SjisCharLength(s, s[1] == '\0' ? 1 : 2);
}

bool SameChar(const char* a, size_t alen, const char* b, size_t blen) {
  if (alen != blen) return false;
  if (alen == 1) return UpperAscii(a[0]) == UpperAscii(b[0]);
  return a[0] == b[0] && a[1] == b[1];
}

// The file system's own pattern rules: "*" matches any run of characters
// (none included), "?" any one character; letters compare without case,
// double-byte characters exactly.
bool MatchPlainPattern(const char* p, const char* n) {
  const char* starP = nullptr;
  const char* starN = nullptr;
  while (*n) {
    if (*p == '*') {
      starP = ++p;
      starN = n;
      continue;
    }
    size_t nl = CharLen(n);
    if (*p == '?') {
      ++p;
      n += nl;
      continue;
    }
    if (*p) {
      size_t pl = CharLen(p);
      if (SameChar(p, pl, n, nl)) {
        p += pl;
        n += nl;
        continue;
      }
    }
    if (starP == nullptr) return false;
    // Let the last "*" take one more character and try again.
    starN += CharLen(starN);
    n = starN;
    p = starP;
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

struct PlainFind {
  int used;
  std::vector<FileInfo> matches;
  size_t next;
};

constexpr int kPlainFindCapacity = 256;
PlainFind gPlainFinds[kPlainFindCapacity];

void FillFileInfo(const std::string& name, const struct stat& st, FileInfo* out) {
  std::memset(out, 0, sizeof *out);
  SjisCopy(out->name, sizeof out->name, name.c_str());
  out->isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
  uint64_t size = out->isDirectory ? 0 : static_cast<uint64_t>(st.st_size);
  out->sizeLow = static_cast<uint32_t>(size);
  out->sizeHigh = static_cast<uint32_t>(size >> 32);
  // Linux keeps no creation time in stat: the last change of the contents
  // stands for both.
  uint64_t t = UnixTimeToFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
  out->creationTime = FileTimeToLocalDate(t);
  out->lastWriteTime = out->creationTime;
}

}  // namespace

FindHandle WinFileFindFirst(const char* pattern, FileInfo* out) {
  if (pattern == nullptr || out == nullptr) return -1;
  // Split at the last separator, stepping over double-byte characters.
  size_t len = std::strlen(pattern);
  size_t nameStart = 0;
  for (size_t i = 0; i < len;) {
    size_t cl = SjisCharLength(pattern + i, len - i);
    if (cl == 1 && (pattern[i] == '\\' || pattern[i] == '/')) nameStart = i + 1;
    i += cl;
  }
  std::string dir(pattern, nameStart);
  std::string namePattern(pattern + nameStart);
  if (namePattern.empty()) return -1;
  // A pattern in the root folder ("\\*") has an empty native folder.
  std::string nativeDir = dir.empty() ? std::string(".") : KitNativePath(dir.c_str());
  if (nativeDir.empty()) nativeDir.push_back('/');

  int slot = -1;
  for (int i = 0; i < kPlainFindCapacity; ++i) {
    if (!gPlainFinds[i].used) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return -1;

  DIR* d = opendir(nativeDir.c_str());
  if (d == nullptr) return -1;
  std::vector<std::pair<std::string, std::string>> names;  // CP932, UTF-8
  while (dirent* e = readdir(d)) {
    std::string cp932;
    if (!Utf8ToCp932(e->d_name, &cp932) || cp932.empty()) continue;  // the game could not name it
    if (MatchPlainPattern(namePattern.c_str(), cp932.c_str())) names.push_back({cp932, e->d_name});
  }
  closedir(d);
  std::sort(names.begin(), names.end());

  PlainFind& f = gPlainFinds[slot];
  f.matches.clear();
  for (const auto& n : names) {
    struct stat st;
    if (stat((nativeDir + "/" + n.second).c_str(), &st) != 0) continue;
    FileInfo info;
    FillFileInfo(n.first, st, &info);
    f.matches.push_back(info);
  }
  if (f.matches.empty()) return -1;
  f.used = 1;
  f.next = 1;
  *out = f.matches[0];
  return slot + 1;
}

int WinFileFindNext(FindHandle find, FileInfo* out) {
  if (find < 1 || find > kPlainFindCapacity || out == nullptr) return -1;
  PlainFind& f = gPlainFinds[find - 1];
  if (!f.used || f.next >= f.matches.size()) return -1;
  *out = f.matches[f.next++];
  return 0;
}

int WinFileFindClose(FindHandle find) {
  if (find < 1 || find > kPlainFindCapacity) return -1;
  PlainFind& f = gPlainFinds[find - 1];
  if (!f.used) return -1;
  f.used = 0;
  f.matches.clear();
  f.matches.shrink_to_fit();
  f.next = 0;
  return 0;
}
