// Paths as the game writes them (CP932, "\" or "/" between components) made
// native (UTF-8, "/"), and the listing of a folder's files as CP932 names.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "kit/cp932.h"
#include "kit/crt_compat.h"
#include "kit/kit.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal when only ASCII letters differ in case (UTF-8 names: bytes >= 0x80
// never fold).
bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  }
  return true;
}

// The entry of dir whose name matches name without ASCII case; the smallest
// by byte value when several do. Empty when none.
std::string FindWithoutCase(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return {};
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string entry = e->d_name;
    if (SameIgnoringAsciiCase(entry, name) && (best.empty() || entry < best)) best = entry;
  }
  closedir(d);
  return best;
}

// Whether the CP932 name ends with the CP932 suffix, the suffix starting on a
// character boundary; single-byte letters compare without case (as the
// Windows file search does), double-byte characters exactly.
bool EndsWithSuffix(const std::string& name, const std::string& suffix) {
  if (suffix.size() > name.size()) return false;
  size_t start = name.size() - suffix.size();
  size_t i = 0;
  while (i < start) i += SjisCharLength(name.data() + i, name.size() - i);
  if (i != start) return false;
  size_t j = 0;
  while (j < suffix.size()) {
    size_t len = SjisCharLength(suffix.data() + j, suffix.size() - j);
    if (SjisCharLength(name.data() + start + j, name.size() - start - j) != len) return false;
    if (len == 1) {
      if (FoldAscii(name[start + j]) != FoldAscii(suffix[j])) return false;
    } else if (name.compare(start + j, 2, suffix, j, 2) != 0) {
      return false;
    }
    j += len;
  }
  return true;
}

}  // namespace

std::string KitNativePath(const char* cp932Path) {
  if (cp932Path == nullptr) return {};
  // Decode first: a trail byte 0x5C inside a double-byte character is not a
  // separator, and after decoding it no longer looks like one.
  std::string utf8 = Cp932ToUtf8(cp932Path);
  bool absolute = !utf8.empty() && (utf8[0] == '/' || utf8[0] == '\\');
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= utf8.size(); ++i) {
    if (i == utf8.size() || utf8[i] == '/' || utf8[i] == '\\') {
      if (!part.empty() && part != ".") parts.push_back(part);
      part.clear();
    } else {
      part += utf8[i];
    }
  }
  std::string root = absolute ? "/" : "";
  if (parts.empty()) return root;

  std::string exact = root;
  for (size_t i = 0; i < parts.size(); ++i) exact += (i ? "/" : "") + parts[i];
  if (Exists(exact)) return exact;

  // Walk the components, taking each as it is when present and otherwise the
  // entry that matches it without case. Past the first component with no
  // match (a file about to be created, say) the rest stay as given.
  std::string path = root;
  bool resolving = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string next = path + parts[i];
    if (resolving && !Exists(next)) {
      std::string match = FindWithoutCase(path.empty() ? "." : path, parts[i]);
      if (match.empty()) {
        resolving = false;
      } else {
        next = path + match;
      }
    }
    path = next;
    if (i + 1 < parts.size()) path += "/";
  }
  return path;
}

std::vector<std::string> KitListFiles(const char* cp932Dir, const char* suffix, std::vector<std::string>* nativePaths) {
  // (CP932 name, native path) pairs, sorted by the name.
  std::vector<std::pair<std::string, std::string>> found;
  std::string dir = KitNativePath(cp932Dir ? cp932Dir : "");
  if (dir.empty()) dir.push_back('.');
  if (DIR* d = opendir(dir.c_str())) {
    std::string want = suffix ? suffix : "";
    while (dirent* e = readdir(d)) {
      std::string utf8Name = e->d_name;
      std::string name;
      // Names CP932 cannot hold could not be opened again by the game: skip them.
      if (!Utf8ToCp932(utf8Name, &name) || name.empty()) continue;
      if (!EndsWithSuffix(name, want)) continue;
      std::string full = dir;
      full += '/';
      full += utf8Name;
      if (!IsRegularFile(full)) continue;
      found.emplace_back(std::move(name), std::move(full));
    }
    closedir(d);
  }
  std::sort(found.begin(), found.end());  // byte order (char_traits compares as unsigned)
  std::vector<std::string> names;
  if (nativePaths != nullptr) nativePaths->clear();
  for (auto& [name, full] : found) {
    names.push_back(std::move(name));
    if (nativePaths != nullptr) nativePaths->push_back(std::move(full));
  }
  return names;
}

FILE* KitFopen(const char* cp932Path, const char* mode) {
  if (cp932Path == nullptr || mode == nullptr) return nullptr;
  return std::fopen(KitNativePath(cp932Path).c_str(), mode);
}
