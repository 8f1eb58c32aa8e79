// The two Microsoft C library calls the game uses, over the C library, with
// paths taken as the game writes them (CP932, "\" or "/" separators).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>

using errno_t = int;

// Opens a C file by a CP932 path from the game, through KitNativePath.
FILE* KitFopen(const char* cp932Path, const char* mode);

inline errno_t fopen_s(FILE** file, const char* cp932Path, const char* mode) {
  if (file == nullptr) return EINVAL;
  *file = nullptr;
  if (cp932Path == nullptr || mode == nullptr) return EINVAL;
  errno = 0;
  *file = KitFopen(cp932Path, mode);
  if (*file != nullptr) return 0;
  return errno != 0 ? errno : ENOENT;
}

// Reads count elements, refusing (0) when they would not fit in bufSize bytes.
inline size_t fread_s(void* buf, size_t bufSize, size_t elemSize, size_t count, FILE* file) {
  if (elemSize == 0 || count == 0) return 0;
  if (buf == nullptr || file == nullptr || count > bufSize / elemSize) return 0;
  return std::fread(buf, elemSize, count, file);
}
