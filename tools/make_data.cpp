// make_data <outdir>: writes the stand-in data folder the game reads
// (images, sounds, music, text tables and the scrambled image blob), then a
// manifest naming this generator and every file written with its size.
// A folder that does not exist yet is written beside it first and renamed
// when complete, so an interrupted run never leaves a half-made data folder;
// an existing folder is written in place, its manifest removed first and
// written again last.
//
// make_data --check <outdir>: exits 0 when the folder is up to date for this
// generator (its manifest names this very program, and every file it lists
// is there with its size); else says why on stdout and exits 1.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "data/standin_data.h"

namespace {

// The generator's identity: a 64-bit FNV-1a hash of this program's own file,
// so any change to the generator (or to the game code it links) makes the
// data set out of date.
std::string GeneratorId() {
  std::FILE* f = std::fopen("/proc/self/exe", "rb");
  if (f == nullptr) return "unknown";
  uint64_t hash = 1469598103934665603ull;
  unsigned char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    for (size_t i = 0; i < n; ++i) {
      hash ^= chunk[i];
      hash *= 1099511628211ull;
    }
  }
  std::fclose(f);
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

int Usage() {
  std::fprintf(stderr, "usage: make_data [--check] <outdir>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) {
    const std::string why = standin::StandInDataOutOfDate(argv[2], GeneratorId());
    if (why.empty()) return 0;
    std::printf("make_data: %s is out of date: %s\n", argv[2], why.c_str());
    return 1;
  }
  if (argc != 2 || argv[1][0] == '-') return Usage();
  const std::string target = argv[1];
  std::error_code ec;
  const bool fresh = !fs::exists(target, ec);
  const std::string work = fresh ? target + ".part" : target;
  if (fresh) fs::remove_all(work, ec);
  fs::remove(fs::path(work) / standin::kManifestName, ec);

  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  std::string error;
  std::vector<std::string> written;
  if (!standin::WriteStandInData(work, &error, &written) ||
      !standin::WriteStandInManifest(work, GeneratorId(), written, &error)) {
    std::fprintf(stderr, "make_data: %s\n", error.c_str());
    return 1;
  }
  if (fresh) {
    fs::rename(work, target, ec);
    if (ec) {
      std::fprintf(stderr, "make_data: cannot rename %s to %s: %s\n", work.c_str(), target.c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  double seconds = static_cast<double>(end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  std::printf("make_data: wrote %s in %.2f s\n", target.c_str(), seconds);
  return 0;
}
