// An archive "fz.dat": opened through the game's file functions, every folder
// listed and every entry read (whole, in pieces and by lines), as the game
// reads its data. The first byte of the input chooses how the rest is used
// (its value modulo 4, FuzzArchiveMode): scrambled with the default key or
// the second fixed key before it is written (so the input holds the archive
// as the reader sees it after unscrambling), written as given, or handed to
// the block decoder alone. Its value divided by 4 picks the pattern the
// folders are listed with and whether loose files come first.
//
// Properties besides "no fault": the start-up check calls the archive
// unreadable only when nothing of it can be listed; an entry that gives a
// size opens, reads exactly that many bytes, and reads the same bytes whole
// as in pieces; a block handed to the decoder alone decodes, or is refused,
// exactly as a byte-at-a-time reading of the format has it. (The size listed by a find may differ: a malformed archive
// may list two entries that one name finds.)
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_dir.h"
#include "archive/archive_format.h"
#include "archive/file_read.h"
#include "fuzz_support.h"

namespace {

constexpr int kEntryBudget = 64;     // entries and folders visited per input
constexpr int kMaxDepth = 8;
constexpr long long kReadCap = 1 << 20;  // larger entries are read in part
constexpr int kPieceBytes = 1000;
constexpr int kLineBuffer = 13;       // short, so lines and double-byte characters split

const char* const kPatterns[] = {"*", "*.*", "?*", "*T", "A?*", "*.TXT", "??", "*?*"};
constexpr int kPatternCount = sizeof kPatterns / sizeof kPatterns[0];

int gVisited;
const char* gPattern = "*";
std::vector<uint8_t> gBytes;

void ReadEntry(const std::string& path) {
  const long long size = FileRead_size(path.c_str());
  const int handle = FileRead_open(path.c_str(), 0);
  if (handle <= 0) {
    if (size >= 0) FuzzFail("an entry gave its size but does not open");
    return;
  }
  if (size < 0) FuzzFail("an entry opens but gives no size");

  const long long want = size < kReadCap ? size : kReadCap;
  std::unique_ptr<uint8_t[]> whole(new uint8_t[want + 1]);
  std::unique_ptr<uint8_t[]> pieces(new uint8_t[want + 1]);
  if (FileRead_read(whole.get(), want, handle) != want) FuzzFail("an entry read short");
  if (FileRead_seek(handle, 0, kSeekSet) != 0) FuzzFail("an entry's seek to its start failed");
  long long got = 0;
  while (got < want) {
    const long long n = FileRead_read(pieces.get() + got, want - got < kPieceBytes ? want - got : kPieceBytes, handle);
    if (n <= 0) FuzzFail("an entry read in pieces ended early");
    got += n;
  }
  if (std::memcmp(whole.get(), pieces.get(), static_cast<size_t>(want)) != 0) {
    FuzzFail("an entry read in pieces differs from the same entry read whole");
  }

  FileRead_seek(handle, size / 3, kSeekSet);
  char line[kLineBuffer];
  for (int i = 0; i < 200 && FileRead_gets(line, sizeof line, handle) >= 0; ++i) {
    if (std::memchr(line, '\0', sizeof line) == nullptr) FuzzFail("a line read is not terminated");
  }
  FileRead_seek(handle, -7, kSeekEnd);
  FileRead_read(whole.get(), 16 < want ? 16 : want, handle);
  FileRead_close(handle);
}

void Walk(const std::string& folder, int depth) {
  FileInfo info;
  const std::string pattern = folder + "\\" + gPattern;
  const FindHandle find = ArchiveDirFindFirst(pattern.c_str(), &info);
  if (find == -1) return;
  do {
    if (++gVisited > kEntryBudget) break;
    if (std::memchr(info.name, '\0', sizeof info.name) == nullptr) FuzzFail("a listed name is not terminated");
    if (std::strcmp(info.name, ".") == 0 || std::strcmp(info.name, "..") == 0) continue;
    const std::string path = folder + "\\" + info.name;
    if (info.isDirectory) {
      if (depth < kMaxDepth) Walk(path, depth + 1);
    } else {
      ReadEntry(path);
    }
  } while (ArchiveDirFindNext(find, &info) == 0);
  ArchiveDirFindClose(find);
}

// The block format read a byte at a time with every bound checked: the
// result, -1 included, that the decoder must give.
long long DecodeBlockByteByByte(const uint8_t* block, size_t size, uint8_t* out, size_t capacity) {
  if (size < kArchiveBlockHeaderSize) return -1;
  uint32_t original, packed;
  std::memcpy(&original, block, 4);
  std::memcpy(&packed, block + 4, 4);
  if (packed < kArchiveBlockHeaderSize || packed > size || original > capacity) return -1;
  const uint8_t escape = block[8];
  size_t i = kArchiveBlockHeaderSize, o = 0, lastDistance = 0;
  while (i < packed) {
    const uint8_t b = block[i++];
    if (b != escape) {
      if (o == original) return -1;
      out[o++] = b;
      continue;
    }
    if (i == packed) return -1;
    const uint8_t c = block[i++];
    if (c == escape) {
      if (o == original) return -1;
      out[o++] = escape;
      continue;
    }
    const uint32_t e = c > escape ? c - 1u : c;
    size_t length = e >> 3;
    if (e & 4) {
      if (i == packed) return -1;
      length |= static_cast<size_t>(block[i++]) << 5;
    }
    length += 4;
    size_t distance = lastDistance;
    if ((e & 3) != 3) {
      const size_t fieldBytes = (e & 3) + 1;
      if (packed - i < fieldBytes) return -1;
      size_t field = 0;
      for (size_t k = 0; k < fieldBytes; ++k) field |= static_cast<size_t>(block[i + k]) << (8 * k);
      i += fieldBytes;
      distance = field + 1;
    }
    if (distance == 0 || distance > o || length > original - o) return -1;
    for (size_t k = 0; k < length; ++k, ++o) out[o] = out[o - distance];
    lastDistance = distance;
  }
  return o == original ? static_cast<long long>(original) : -1;
}

void DecodeBlock(const uint8_t* block, size_t size) {
  const long long original = DecodeArchiveBlock(block, size, nullptr, 0);
  if (original < 0) return;
  const size_t capacity = static_cast<size_t>(original < kReadCap ? original : kReadCap);
  std::unique_ptr<uint8_t[]> out(new uint8_t[capacity ? capacity : 1]);
  std::unique_ptr<uint8_t[]> expected(new uint8_t[capacity ? capacity : 1]);
  const long long decoded = DecodeArchiveBlock(block, size, out.get(), capacity);
  if (decoded >= 0 && decoded != original) FuzzFail("the decoder's size differs from the block's");
  if (decoded != DecodeBlockByteByByte(block, size, expected.get(), capacity)) {
    FuzzFail("the decoder and a byte-at-a-time reading disagree on refusing a block");
  }
  if (decoded > 0 && std::memcmp(out.get(), expected.get(), static_cast<size_t>(decoded)) != 0) {
    FuzzFail("the decoder and a byte-at-a-time reading decode a block to different bytes");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  SetUseArchiveFlag(1);
  ChangeStreamFunction(nullptr);
  SetArchiveExtension("dat");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int mode = data[0] % kArchiveModes;
  if (mode == kArchiveDecoderBlock) {
    DecodeBlock(data + 1, size - 1);
    return 0;
  }
  FuzzRun run;
  gBytes.assign(data + 1, data + size);
  ScrambleFuzzArchive(mode, gBytes.data(), gBytes.size());
  WriteFuzzFile("fz.dat", gBytes.data(), gBytes.size());
  const int variant = data[0] / kArchiveModes;
  gPattern = kPatterns[variant % kPatternCount];
  SetArchivePriority((variant / kPatternCount) % 2);
  gVisited = 0;
  // The start-up check of an archive agrees with what can be read from it:
  // one it calls unreadable serves nothing.
  const int probe = ProbeArchiveFile("fz.dat");
  if (probe == 0) FuzzFail("an archive file that is there is reported missing");
  Walk("fz", 0);
  if (probe < 0 && gVisited > 0) FuzzFail("an archive reported unreadable lists entries");
  // Every archive is closed again, so the next input is opened afresh.
  TerminateArchiveDir();
  return 0;
}
