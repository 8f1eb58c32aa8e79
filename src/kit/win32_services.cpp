// Temporary files, the file writes that fill them, file deletion, the
// DirectMusic stand-in and the processor check.
#include "kit/win32_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "kit/cp932.h"
#include "kit/kit.h"

namespace {

struct TempState {
  std::string dir;                 // native path of the private folder, no trailing "/"
  std::vector<std::string> files;  // native paths GetTempFileNameA made
  bool atexitRegistered = false;
};

// Never destroyed: the exit handler runs after static objects are gone.
TempState& Temp() {
  static auto* state = new TempState;
  return *state;
}

// A CP932 form of a native path that KitNativePath turns back into the same
// path; false when there is none.
bool ToGamePath(const std::string& native, std::string* cp932) {
  return Utf8ToCp932(native, cp932) && KitNativePath(cp932->c_str()) == native;
}

bool IsOurPrivateDir(const std::string& dir) {
  struct stat st {};
  return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0777) == 0700;
}

std::string MakeDirUnder(std::string base) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  std::string tmpl = (base == "/" ? "" : base) + "/garneo-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return {};
  std::string dir = buf.data();
  std::string cp932;
  if (!ToGamePath(dir, &cp932)) {
    rmdir(dir.c_str());
    return {};
  }
  return dir;
}

// The private folder of this run, made on first use (and again when it was
// removed). mkdtemp makes it with mode 0700 and an unpredictable name.
bool EnsurePrivateDir() {
  TempState& t = Temp();
  if (!t.dir.empty() && IsOurPrivateDir(t.dir)) return true;
  t.dir.clear();
  const char* env = std::getenv("TMPDIR");
  if (env && env[0] == '/') t.dir = MakeDirUnder(env);
  if (t.dir.empty()) t.dir = MakeDirUnder("/tmp");
  if (t.dir.empty()) return false;
  if (!t.atexitRegistered) {
    std::atexit(KitRemoveTempFiles);
    t.atexitRegistered = true;
  }
  return true;
}

// Letters and digits only: a prefix never leaves the folder.
std::string SafePrefix(const char* prefix) {
  std::string out;
  for (int i = 0; prefix && prefix[i] != '\0' && i < 3; ++i) {
    const char c = prefix[i];
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
  }
  return out;
}

struct KitFile {
  int fd;
};

std::set<HANDLE>& OpenFiles() {
  static auto* files = new std::set<HANDLE>;
  return *files;
}

}  // namespace

// ---- Temporary files -----------------------------------------------------------

DWORD GetTempPathA(DWORD bufferLength, char* buffer) {
  if (!EnsurePrivateDir()) return 0;
  std::string cp932;
  if (!ToGamePath(Temp().dir, &cp932)) return 0;
  cp932 += '/';
  const DWORD need = static_cast<DWORD>(cp932.size() + 1);
  if (!buffer || bufferLength < need) return need;
  std::memcpy(buffer, cp932.c_str(), need);
  return need - 1;
}

UINT GetTempFileNameA(const char* dir, const char* prefix, UINT unique, char* tempFileName) {
  if (tempFileName) tempFileName[0] = '\0';
  if (!dir || !tempFileName || unique != 0) return 0;
  std::string native = KitNativePath(dir);
  if (native.empty()) return 0;
  if (native.back() != '/') native += '/';
  const std::string tmpl = native + SafePrefix(prefix) + "XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  const int fd = mkstemp(buf.data());
  if (fd < 0) return 0;
  close(fd);
  const std::string made = buf.data();
  std::string cp932;
  if (!ToGamePath(made, &cp932) || cp932.size() >= MAX_PATH) {
    unlink(made.c_str());
    return 0;
  }
  std::memcpy(tempFileName, cp932.c_str(), cp932.size() + 1);
  Temp().files.push_back(made);
  // A number from the random part of the name, never 0.
  UINT number = 0;
  for (size_t i = made.size() - 6; i < made.size(); ++i) number = number * 31 + static_cast<unsigned char>(made[i]);
  return (number & 0xFFFFu) | 1u;
}

void KitRemoveTempFiles() {
  TempState& t = Temp();
  for (const std::string& f : t.files) unlink(f.c_str());
  t.files.clear();
  if (!t.dir.empty()) rmdir(t.dir.c_str());
  t.dir.clear();
}

// ---- Writing a file --------------------------------------------------------------

HANDLE CreateFileA(const char* path, DWORD access, DWORD shareMode, void* security, DWORD creation,
                   DWORD flags, HANDLE templateFile) {
  if (!path || access != GENERIC_WRITE || creation != CREATE_ALWAYS) return INVALID_HANDLE_VALUE;
  const std::string native = KitNativePath(path);
  if (native.empty()) return INVALID_HANDLE_VALUE;
  const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return INVALID_HANDLE_VALUE;
  HANDLE h = new KitFile{fd};
  OpenFiles().insert(h);
  return h;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD n, DWORD* written, void* overlapped) {
  if (written) *written = 0;
  if (!OpenFiles().contains(file) || (!buffer && n > 0)) return FALSE;
  const int fd = static_cast<KitFile*>(file)->fd;
  const char* p = static_cast<const char*>(buffer);
  DWORD done = 0;
  while (done < n) {
    const ssize_t w = write(fd, p + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<DWORD>(w);
  }
  if (written) *written = done;
  return done == n ? TRUE : FALSE;
}

BOOL CloseHandle(HANDLE file) {
  if (!OpenFiles().erase(file)) return FALSE;
  auto* f = static_cast<KitFile*>(file);
  const int rc = close(f->fd);
  delete f;
  return rc == 0 ? TRUE : FALSE;
}

BOOL DeleteFileA(const char* path) {
  if (!path || !*path) return FALSE;
  const std::string native = KitNativePath(path);
  if (native.empty() || unlink(native.c_str()) != 0) return FALSE;
  std::erase(Temp().files, native);
  return TRUE;
}

// ---- DirectMusic stand-in ----------------------------------------------------------

HRESULT CoInitialize(void* reserved) { return S_OK; }

HRESULT CoCreateInstance(const GUID& clsid, void* outer, DWORD context, const GUID& iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_OK;
}

void CoUninitialize() {}

// ---- Processor ------------------------------------------------------------------------

bool KitCpuHasSimd() {
#if defined(__x86_64__)
  return true;  // SSE2 belongs to the x86-64 baseline
#elif defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("mmx") || __builtin_cpu_supports("sse") || __builtin_cpu_supports("sse2");
#else
  return true;
#endif
}
