// make_data <outdir>: writes the stand-in data folder the game reads
// (images, sounds, music, text tables and the scrambled image blob).
// A folder that does not exist yet is written beside it first and renamed
// when complete, so an interrupted run never leaves a half-made data folder.
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "data/standin_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_data <outdir>\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const std::string target = argv[1];
  std::error_code ec;
  const bool fresh = !fs::exists(target, ec);
  const std::string work = fresh ? target + ".part" : target;
  if (fresh) fs::remove_all(work, ec);

  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  std::string error;
  if (!standin::WriteStandInData(work, &error)) {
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
