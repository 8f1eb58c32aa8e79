// Writes the fuzz targets' starting inputs, made by the game's own writers:
//   <out>/fuzz_settings/   settings files written by SaveSettingsFile
//   <out>/fuzz_save_slot/  a slot written by SaveGameSlot, stored, plain and
//                          its plain head
//   <out>/fuzz_names/      its names file
//   <out>/fuzz_archive/    archives of every version made by the packer's
//                          encoder, stored and packed, and packed blocks
//   <out>/fuzz_puzzle/     puzzle files' plain text made by the puzzle writer:
//                          a small one, one with every letter, one with LF
//                          line ends
// Usage: make_fuzz_seeds <out folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/archive_format.h"
#include "fuzz_support.h"
#include "puzzle_writer/puzzle_writer.h"
#include "shell/input.h"
#include "shell/settings.h"

namespace {

std::string gOut;

void WriteSeed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string folder = gOut + "/" + target;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::string path = folder + "/" + name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) FuzzFail("cannot write a seed");
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !ok) FuzzFail("cannot write a seed");
}

std::vector<uint8_t> WithMode(int mode, std::vector<uint8_t> bytes) {
  bytes.insert(bytes.begin(), static_cast<uint8_t>(mode));
  return bytes;
}

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::vector<uint8_t> Repetitive(size_t n) {
  std::vector<uint8_t> v;
  for (size_t i = 0; v.size() < n; ++i) {
    const std::string line = "row " + std::to_string(i % 13) + ": ガルネオの冒険\r\n";
    v.insert(v.end(), line.begin(), line.end());
  }
  v.resize(n);
  return v;
}

std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : v) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x >> 24);
  }
  return v;
}

void SettingsSeeds() {
  {
    FuzzRun run;
    RemoveFuzzFile("00.dat");
    gSettingsLoaded = 0;
    LoadSettingsFile();  // no file: written with the defaults
  }
  {
    FuzzRun run;
    WriteSeed("fuzz_settings", "defaults", ReadFuzzFile("00.dat"));
  }
  std::vector<uint8_t> custom;
  {
    FuzzRun run;
    gMusicVolume = 150;
    gSoundVolume = 0;
    gWindowSizeMode = 1;
    gMapColor = 0x123456;
    gMapTrailColor = 0xFFFFFF;
    gMapAlpha = 90;
    gFrameWaitMs = 17;
    for (int k = 1; k <= 6; ++k) gMessageColors[k] = 0x010203 * k;
    for (int i = 0; i < kLogicalButtons; ++i) gButtonBindings[i] = static_cast<uint8_t>(kLogicalButtons - 1 - i);
    gKeyBindings[0] = 255;
    gSettings.storyCleared = 1;
    SaveSettingsFile();
    custom = ReadFuzzFile("00.dat");
  }
  WriteSeed("fuzz_settings", "custom", custom);
}

void SlotSeeds() {
  std::vector<uint8_t> slot, names;
  {
    FuzzRun run;
    MakeSampleSlot(&slot, &names);
  }
  CheckSlotSeal(slot);
  WriteSeed("fuzz_save_slot", "stored", WithMode(0, slot));
  std::vector<uint8_t> plain = slot;
  UnsealSlotFile(plain.data());
  WriteSeed("fuzz_save_slot", "plain", WithMode(1, plain));
  // Heads laid over the sample: as saved, and with a title book of 3 and of
  // 120 titles (more than a book holds).
  std::vector<uint8_t> head(plain.begin(), plain.begin() + kSlotBytesBeforeBag);
  WriteSeed("fuzz_save_slot", "head", WithMode(2, head));
  head[kSlotTitleBookCountOffset] = 3;
  WriteSeed("fuzz_save_slot", "head-book", WithMode(2, head));
  head[kSlotTitleBookCountOffset] = 120;
  WriteSeed("fuzz_save_slot", "head-long-book", WithMode(2, head));
  WriteSeed("fuzz_names", "names", names);
}

void ArchiveSeeds() {
  ArchivePackFolder deep{"深い森", {{"出口.txt", Text("ここは出口\r\n"), 0, 0}}, {}, 0, 0};
  ArchivePackFolder sub{"sub", {{"c.bin", Noise(300, 7), 0, 0}, {"d.txt", Repetitive(900), 0, 0}}, {deep}, 0, 0};
  ArchivePackFolder root{"",
                         {{"a.txt", Text("first line\r\nsecond ライン\r\n\r\nlast"), 0, 0},
                          {"b.dat", Repetitive(2500), 0, 0},
                          {"empty", {}, 0, 0}},
                         {sub},
                         0,
                         0};
  for (int version = 0; version <= kArchiveMaxVersion; ++version) {
    for (int compress = 0; compress <= 1; ++compress) {
      if (version < 2 && compress) continue;  // versions 0 and 1 store every entry
      ArchivePackOptions options;
      options.version = version;
      options.compress = compress;
      std::vector<uint8_t> archive;
      std::string error;
      if (!BuildArchive(root, options, &archive, &error)) FuzzFail(error.c_str());
      ScrambleFuzzArchive(kArchiveScrambledDefaultKey, archive.data(), archive.size());
      WriteSeed("fuzz_archive", "v" + std::to_string(version) + (compress ? "-packed" : "-stored"),
                WithMode(kArchiveScrambledDefaultKey, archive));
    }
  }
  ArchivePackOptions second;
  second.useSecondKey = 1;
  std::vector<uint8_t> archive;
  std::string error;
  if (!BuildArchive(root, second, &archive, &error)) FuzzFail(error.c_str());
  ScrambleFuzzArchive(kArchiveScrambledSecondKey, archive.data(), archive.size());
  WriteSeed("fuzz_archive", "second-key", WithMode(kArchiveScrambledSecondKey, archive));

  std::vector<uint8_t> block;
  EncodeArchiveBlock(Repetitive(3000).data(), 3000, &block);
  WriteSeed("fuzz_archive", "block-text", WithMode(kArchiveDecoderBlock, block));
  std::vector<uint8_t> mixed = Noise(200, 3);
  const std::vector<uint8_t> runs(600, 0x5A);
  mixed.insert(mixed.end(), runs.begin(), runs.end());
  mixed.insert(mixed.end(), mixed.begin(), mixed.begin() + 150);
  EncodeArchiveBlock(mixed.data(), mixed.size(), &block);
  WriteSeed("fuzz_archive", "block-mixed", WithMode(kArchiveDecoderBlock, block));
}

void PutText(std::string& row, int x, const std::string& text) { row.replace(static_cast<size_t>(x), text.size(), text); }

void PuzzleSeeds() {
  puzzle_writer::PuzzleSource small;
  small.title = "seed";
  for (int y = 0; y < kPuzzleRows; ++y) small.layer1[y] = small.layer2[y] = std::string(kPuzzleCols, '#');
  for (int y = 2; y <= 8; ++y) PutText(small.layer1[y], 2, "1111111");
  PutText(small.layer1[4], 9, "Z....Y");
  for (int y = 2; y <= 8; ++y) PutText(small.layer1[y], 15, "2222");
  PutText(small.layer1[3], 3, "ak>");
  PutText(small.layer2[5], 4, "@A");
  small.numbers[0] = 1;
  small.numbers[1] = 2;
  small.numbers[2] = 5;
  small.numbers[42] = 1;
  small.numbers[43] = 1;
  small.numbers[44] = 100;
  small.numbers[102] = 3;
  small.numbers[103] = 1;
  const std::string smallText = puzzle_writer::PuzzlePlainText(small);
  WriteSeed("fuzz_puzzle", "small", Text(smallText));

  // Every letter: rooms 1..12 in a band, the exits, water, stairs, every
  // item, trap and monster letter.
  puzzle_writer::PuzzleSource all = small;
  for (int y = 0; y < kPuzzleRows; ++y) all.layer1[y] = all.layer2[y] = std::string(kPuzzleCols, '#');
  const std::string rooms = "123456789xyz";
  for (int r = 0; r < 12; ++r)
    for (int y = 10; y <= 12; ++y) PutText(all.layer1[y], 2 + 4 * r, std::string(3, rooms[r]));
  PutText(all.layer1[9], 11, "W");
  PutText(all.layer1[13], 15, "X");
  PutText(all.layer1[11], 21, "Y");
  PutText(all.layer1[11], 29, "Z");
  PutText(all.layer1[14], 2, "^^..");
  PutText(all.layer1[11], 47, ">");
  PutText(all.layer1[20], 2, kPuzzleItemLetters);
  PutText(all.layer1[22], 2, "klmnopqrst");
  PutText(all.layer2[11], 3, "@");
  PutText(all.layer2[20], 2, "ABCDEFGHIJKLMNOPQRST");
  all.numbers[1] = 12;
  static const int kItems[20][3] = {{1, 1, 250},   {105, 2, 11}, {105, 2, 3},  {401, 3, 15}, {800, 3, 5},
                                    {803, 4, 0},   {888, 4, 77}, {600, 5, 0},  {600, 6, 0},  {600, 7, 0},
                                    {600, 8, 0},   {600, 9, 0},  {600, 10, 0}, {600, 11, 0}, {600, 12, 0},
                                    {600, 13, 0},  {600, 14, 0}, {600, 5, 0},  {600, 6, 0},  {600, 7, 0}};
  for (int j = 0; j < 20; ++j) {
    for (int k = 0; k < 3; ++k) all.numbers[42 + 3 * j + k] = kItems[j][k];
    all.numbers[2 + 2 * j] = 1 + j % 5;
    all.numbers[3 + 2 * j] = j % 3;
  }
  for (int j = 0; j < 10; ++j) {
    all.numbers[102 + 2 * j] = 1 + 3 * j;
    all.numbers[103 + 2 * j] = 1 + j;
  }
  all.numbers[122] = 5;
  WriteSeed("fuzz_puzzle", "every-letter", Text(puzzle_writer::PuzzlePlainText(all)));

  std::string lf;
  for (char c : smallText)
    if (c != '\r') lf += c;
  WriteSeed("fuzz_puzzle", "lf-line-ends", Text(lf));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] != '/') {
    std::fprintf(stderr, "usage: %s <absolute out folder>\n", argv[0]);
    return 2;
  }
  gOut = argv[1];
  FuzzSetUp(nullptr, nullptr);
  SettingsSeeds();
  SlotSeeds();
  ArchiveSeeds();
  PuzzleSeeds();
  return 0;
}
