// Packs a folder into an archive file the game reads: "pack_archive data"
// writes "data.dat" beside the folder, scrambled with the game's archive key,
// with every entry packed where that makes it smaller.
//
//   pack_archive [-k KEY | --no-key] [-v VERSION] [-s] FOLDER [ARCHIVE]
//
//   -k KEY     the key string (default: the one the game sets, which the
//              environment variable GARNEO_ARCHIVE_KEY overrides)
//   --no-key   no key string (archives the game opens with none set)
//   -v VERSION format version 0 to 4 (default 4; 0 and 1 never pack)
//   -s         store every entry as it is
//   ARCHIVE    the file to write (default: FOLDER.dat)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/unscramble40.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: pack_archive [-k KEY | --no-key] [-v VERSION] [-s] FOLDER [ARCHIVE]\n");
  return 2;
}

size_t CountFiles(const ArchivePackFolder& f) {
  size_t n = f.files.size();
  for (const ArchivePackFolder& sub : f.folders) n += CountFiles(sub);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  ArchivePackOptions options;
  unsigned char gameKey[40];
  MakeArchiveKey(gameKey);
  std::string key = reinterpret_cast<const char*>(gameKey);
  bool useKey = true;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-k" && i + 1 < argc) {
      key = argv[++i];
      useKey = true;
    } else if (a == "--no-key") {
      useKey = false;
    } else if (a == "-v" && i + 1 < argc) {
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || v < 0 || v > 4) return Usage();
      options.version = static_cast<int>(v);
    } else if (a == "-s") {
      options.compress = 0;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      paths.push_back(a);
    }
  }
  if (paths.empty() || paths.size() > 2) return Usage();
  std::string folder = paths[0];
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::string output = paths.size() == 2 ? paths[1] : folder + ".dat";
  options.keyString = useKey ? key.c_str() : nullptr;

  ArchivePackFolder root;
  std::string error;
  std::vector<uint8_t> bytes;
  if (!LoadArchivePackFolder(folder.c_str(), &root, &error) || !BuildArchive(root, options, &bytes, &error)) {
    std::fprintf(stderr, "pack_archive: %s\n", error.c_str());
    return 1;
  }
  // Written beside the target and renamed over it, so a failed run never
  // leaves a half-written archive where the game looks.
  std::string temp = output + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  bool ok = f != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (f != nullptr) ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), output.c_str()) != 0) {
    std::remove(temp.c_str());
    std::fprintf(stderr, "pack_archive: cannot write %s\n", output.c_str());
    return 1;
  }
  std::printf("%s: %zu files, %zu bytes\n", output.c_str(), CountFiles(root), bytes.size());
  return 0;
}
