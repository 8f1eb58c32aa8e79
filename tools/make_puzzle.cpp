// make_puzzle <puzzle.txt> <out.pzl>: writes a puzzle file from its readable
// text form (tools/puzzle_writer/puzzle_writer.h describes it). The folder of
// the output is created when missing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "puzzle/puzzle_scramble.h"
#include "puzzle_writer/puzzle_writer.h"

// Exits 2 on a wrong argument count and 1 on a failure, each with a message on stderr. The output
// is opened only after the source has parsed and fitted the size limit, so a bad puzzle text
// leaves an existing output file as it was.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_puzzle <puzzle.txt> <out.pzl>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "make_puzzle: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  puzzle_writer::PuzzleSource source;
  std::string error;
  if (!puzzle_writer::ParsePuzzleText(text, &source, &error)) {
    std::fprintf(stderr, "make_puzzle: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const std::vector<uint8_t> bytes = puzzle_writer::PuzzleFileBytes(source);
  if (bytes.size() > kPuzzleFileBytes) {
    std::fprintf(stderr, "make_puzzle: %s: the file would be %zu bytes; the game reads %zu\n", argv[1],
                 bytes.size(), kPuzzleFileBytes);
    return 1;
  }
  const std::filesystem::path out = argv[2];
  std::error_code ec;
  // A bare file name has an empty parent path, so nothing is created for it. The error code is not
  // looked at here, since a missing folder makes the write below fail.
  if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffered bytes, so the test below also sees a late write error.
  file.close();
  if (!file) {
    std::fprintf(stderr, "make_puzzle: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
