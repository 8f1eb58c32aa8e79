// The file hooks the kit's loaders read through. The file layer installs its
// own readers (loose files or the archive); until then plain files are read
// from KitNativePath.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>

#include "kit/kit.h"

namespace {

FILE* AsFile(long long handle) { return reinterpret_cast<FILE*>(static_cast<intptr_t>(handle)); }

long long PlainOpen(const char* path) {
  if (!path) return 0;
  FILE* f = std::fopen(KitNativePath(path).c_str(), "rb");
  return f ? static_cast<long long>(reinterpret_cast<intptr_t>(f)) : 0;
}

long long PlainSize(long long handle) {
  struct stat st {};
  if (handle == 0 || fstat(fileno(AsFile(handle)), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

long long PlainRead(void* buf, long long size, long long handle) {
  if (handle == 0 || !buf || size < 0) return -1;
  FILE* f = AsFile(handle);
  const size_t got = std::fread(buf, 1, static_cast<size_t>(size), f);
  if (got == 0 && std::ferror(f)) return -1;
  return static_cast<long long>(got);
}

int PlainClose(long long handle) {
  if (handle == 0) return -1;
  return std::fclose(AsFile(handle)) == 0 ? 0 : -1;
}

void PlainShutdown() {}

constexpr KitFileHooks kPlainHooks{PlainOpen, PlainSize, PlainRead, PlainClose, PlainShutdown};

KitFileHooks& Hooks() {
  static KitFileHooks hooks = kPlainHooks;
  return hooks;
}

// Files the loaders accept (pictures, masks, sounds) are far below this.
constexpr long long kMaxWholeFile = 256ll << 20;

}  // namespace

// Missing members fall back to the plain-file readers.
void KitSetFileHooks(const KitFileHooks& hooks) {
  KitFileHooks& h = Hooks();
  h.open = hooks.open ? hooks.open : kPlainHooks.open;
  h.size = hooks.size ? hooks.size : kPlainHooks.size;
  h.read = hooks.read ? hooks.read : kPlainHooks.read;
  h.close = hooks.close ? hooks.close : kPlainHooks.close;
  h.shutdown = hooks.shutdown ? hooks.shutdown : kPlainHooks.shutdown;
}

const KitFileHooks& KitGetFileHooks() { return Hooks(); }

bool KitReadWholeFile(const char* path, std::vector<unsigned char>& out) {
  out.clear();
  if (!path) return false;
  const KitFileHooks& h = Hooks();
  const long long handle = h.open(path);
  if (handle == 0) return false;
  const long long size = h.size(handle);
  bool ok = size >= 0 && size <= kMaxWholeFile;
  if (ok) {
    out.resize(static_cast<size_t>(size));
    long long got = 0;
    while (got < size) {
      const long long n = h.read(out.data() + got, size - got, handle);
      if (n <= 0 || n > size - got) break;
      got += n;
    }
    ok = got == size;
  }
  h.close(handle);
  if (!ok) out.clear();
  return ok;
}
