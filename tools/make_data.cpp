// make_data <outdir>: writes the stand-in data folder the game reads
// (images, sounds, music, text tables and the scrambled image blob).
#include <ctime>
#include <cstdio>
#include <string>

#include "data/standin_data.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_data <outdir>\n");
    return 2;
  }
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  std::string error;
  if (!standin::WriteStandInData(argv[1], &error)) {
    std::fprintf(stderr, "make_data: %s\n", error.c_str());
    return 1;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  double seconds = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  std::printf("make_data: wrote %s in %.2f s\n", argv[1], seconds);
  return 0;
}
