/*
 * Turns each game path into a native one and handles the file in a single call, so no open file or
 * other state outlasts a function.
 */
#include "archive/game_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit/kit.h"

long long GameFileSize(const char* cp932Path) {
  struct stat st;
  // Following links, a folder or device gives -1, while an empty file gives 0.
  if (stat(KitNativePath(cp932Path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

bool GameFileExists(const char* cp932Path) {
  struct stat st;
  return stat(KitNativePath(cp932Path).c_str(), &st) == 0;
}

bool ReadGameFile(const char* cp932Path, std::vector<unsigned char>& out) {
  out.clear();
  std::FILE* f = std::fopen(KitNativePath(cp932Path).c_str(), "rb");
  if (f == nullptr) return false;
  bool ok = true;
  unsigned char chunk[65536];
  for (;;) {
    size_t n = std::fread(chunk, 1, sizeof chunk, f);
    out.insert(out.end(), chunk, chunk + n);
    // A short count means the end or an error, and ferror tells which. A file of exactly 65536
    // bytes takes a second read of 0 bytes to end the loop.
    if (n < sizeof chunk) {
      ok = std::ferror(f) == 0;
      break;
    }
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

bool WriteGameFile(const char* cp932Path, const void* data, size_t size) {
  std::string path = KitNativePath(cp932Path);
  std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, f) == size;
  // Each call stands left of "&& ok", so the file is still closed after an earlier step fails.
  ok = std::fflush(f) == 0 && ok;
  ok = fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temp.c_str());
  return ok;
}

bool RenameGameFile(const char* fromCp932Path, const char* toCp932Path) {
  std::string from = KitNativePath(fromCp932Path);
  std::string to = KitNativePath(toCp932Path);
  return std::rename(from.c_str(), to.c_str()) == 0;
}
