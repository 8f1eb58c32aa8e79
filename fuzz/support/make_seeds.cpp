// Writes the fuzz targets' starting inputs, made by the game's own writers:
//   <out>/fuzz_settings/   settings files written by SaveSettingsFile
//   <out>/fuzz_save_slot/  a slot written by SaveGameSlot, stored, plain and
//                          its plain head
//   <out>/fuzz_names/      its names file
//   <out>/fuzz_appearance_names/  the appearance names file, whole and damaged
//   <out>/fuzz_archive/    archives of every version made by the packer's
//                          encoder, stored and packed, and packed blocks
//   <out>/fuzz_puzzle/     the sample puzzles' plain text made by the puzzle
//                          writer, and one with LF line ends
//   <out>/fuzz_net_line/   streams of the chat server's lines: records and
//                          gifts made by the game's own number lists, chat,
//                          announcements and pane lines
// Usage: make_fuzz_seeds <out folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/archive_format.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "netchat/chat_wire.h"
#include "netchat/status_panes.h"
#include "fuzz_support.h"
#include "puzzle_writer/puzzle_writer.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "frame/settings_file.h"
#include "shell/shell_state.h"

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
    gRunState.settingsLoaded = 0;
    LoadSettingsFile();  // no file: written with the defaults
  }
  {
    FuzzRun run;
    WriteSeed("fuzz_settings", "defaults", ReadFuzzFile("00.dat"));
  }
  std::vector<uint8_t> custom;
  {
    FuzzRun run;
    gRunState.musicVolume = 150;
    gRunState.soundVolume = 0;
    gRunState.windowSizeMode = 1;
    gRunState.mapColor = 0x123456;
    gRunState.mapTrailColor = 0xFFFFFF;
    gRunState.mapAlpha = 90;
    gFrameState.frameWaitMs = 17;
    for (int k = 1; k <= 6; ++k) gRunState.messageColors[k] = 0x010203 * k;
    for (int i = 0; i < kLogicalButtons; ++i) gFrameState.buttonBindings[i] = static_cast<uint8_t>(kLogicalButtons - 1 - i);
    gFrameState.keyBindings[0] = 255;
    gRunState.settings.storyCleared = 1;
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

// The appearance names file as the data set holds it (CR LF lines of short
// words, then long names), and a damaged one: over-long lines, a lone LF and
// a double-byte character across a row's end.
void AppearanceNameSeeds() {
  std::string text;
  for (int i = 1; i <= 130; ++i) text += "w" + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 19; ++i) text += "長い名前" + std::to_string(i) + "\r\n";
  WriteSeed("fuzz_appearance_names", "standard", std::vector<uint8_t>(text.begin(), text.end()));
  std::string damaged = "ああああああああああああ\r\naaいいいい\nb\r\n";
  for (int i = 0; i < 40; ++i) damaged += "う";
  damaged += "\r\n";
  WriteSeed("fuzz_appearance_names", "damaged", std::vector<uint8_t>(damaged.begin(), damaged.end()));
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

// The sample puzzles of the data set as the writer makes them, and the first
// with LF line ends.
void PuzzleSeeds() {
  const std::filesystem::path folder = std::filesystem::path(GARNEO_SOURCE_DIR) / "tools" / "puzzles";
  bool first = true;
  for (const char* stem : {"first_steps", "waterside", "three_rooms"}) {
    std::FILE* f = std::fopen((folder / (std::string(stem) + ".txt")).c_str(), "rb");
    if (f == nullptr) FuzzFail("cannot read a sample puzzle");
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
    puzzle_writer::PuzzleSource source;
    std::string error;
    if (!puzzle_writer::ParsePuzzleText(text, &source, &error)) FuzzFail(error.c_str());
    const std::string plain = puzzle_writer::PuzzlePlainText(source);
    WriteSeed("fuzz_puzzle", stem, Text(plain));
    if (first) {
      std::string lf;
      for (char c : plain)
        if (c != '\r') lf += c;
      WriteSeed("fuzz_puzzle", "lf-line-ends", Text(lf));
    }
    first = false;
  }
}

// A server line: the prefix and its numbers as the game formats them.
std::string NumberLine(const char* prefix, const int32_t* numbers, int n) {
  char text[kStatusTextBytes + 1];
  if (!FormatNumberList(text, sizeof text, prefix, numbers, n)) FuzzFail("a seed line does not fit");
  return text;
}

void NetLineSeeds() {
  int32_t status[kStatusNumbers] = {0, 12, 80, 64, 30, 22, 1, 2, 7, 4321, 2, 101, 3, 11, 300, 1, 6, 350, 0, 400, 9, 2, 1, 0, 0, 0, 0};
  const std::string record = NumberLine("捨１Alice,1", status, kStatusNumbers) + "," + std::string(40, '1') + "43561" +
                             std::string(36, '0');
  ItemRecord disc{};
  disc.kind = 101;
  disc.plus = 2;
  disc.abilityCount = 2;
  disc.abilities[0] = 102;
  disc.abilities[1] = 300;
  int32_t gift[kGiftNumbers];
  std::memcpy(gift, &disc, sizeof gift);
  const std::string giftLine = NumberLine("具１", gift, kGiftNumbers);
  ItemRecord box{};
  box.kind = 805;
  box.containerFree = 5;
  std::memcpy(gift, &box, sizeof gift);
  const std::string boxLine = NumberLine("具３", gift, kGiftNumbers);
  const std::string announce = std::string(kJoinAnnouncementPrefix) + "Bob" + kJoinAnnouncementPhrase;
  // The first byte chooses the shown pane (here slot 1's).
  WriteSeed("fuzz_net_line", "session",
            Text("\x02" + record + "\r\n字水Alice: hi\r\n" + announce + "\r\n白１ｶﾞﾙﾈｵは倒れた\r\n" + giftLine +
                 "\r\n" + boxLine + "\r\n"));
  WriteSeed("fuzz_net_line", "list", Text(std::string(1, '\0') + record + "\r\n" + record + "\r\n"));
  WriteSeed("fuzz_net_line", "split", Text("\x01" + giftLine.substr(0, 20) + "\r" + giftLine.substr(20) + "\r\n"));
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
  AppearanceNameSeeds();
  ArchiveSeeds();
  PuzzleSeeds();
  NetLineSeeds();
  return 0;
}
