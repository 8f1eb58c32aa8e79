// Writes the floor catalogue: every catalogued floor entered from a reset
// world and described (see floor_catalogue.h). tools/update_floor_catalogue.sh
// runs it to rewrite the committed file.
//
//   floor_catalogue [--out FILE]     (standard output without --out)
//
// Exits 1 when a floor could not be entered (its block holds an "error"
// line) or the file could not be written; nothing is written then.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "floor_catalogue/floor_catalogue.h"

int main(int argc, char** argv) {
  std::string out;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: floor_catalogue [--out FILE]\n");
      return 2;
    }
  }
  setenv("GARNEO_BACKEND", "headless", 1);
  std::string text;
  {
    CatalogueFolder folder;
    if (!folder.error().empty()) {
      std::fprintf(stderr, "floor_catalogue: %s\n", folder.error().c_str());
      return 1;
    }
    text = WriteCatalogueText();
  }
  bool failed = false;
  for (const CommittedBlock& b : ReadCatalogueText(text))
    for (const std::string& line : b.lines)
      if (line.rfind("error", 0) == 0) {
        std::fprintf(stderr, "floor_catalogue: %s: %s\n", b.label.c_str(), line.c_str());
        failed = true;
      }
  if (failed) return 1;
  if (out.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::ofstream file(out, std::ios::binary);
  file << text;
  file.close();
  if (!file) {
    std::fprintf(stderr, "floor_catalogue: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
