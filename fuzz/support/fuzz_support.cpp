/*
 * Gives the fuzz targets and the seed maker a private working folder, a headless game and files to
 * feed the loaders. FuzzSetUp comes first: it records the caller's folder and the working folder
 * in two globals, and each FuzzRun moves between them. The file helpers use relative names, so
 * they act on the working folder while a FuzzRun lives. The slot functions let SaveGameSlot write
 * a sample, then unseal and reseal its bytes with a separate copy of the seal. Failed steps end in
 * FuzzFail.
 */
#include "archive/archive_format.h"
#include "floors/floors_state.h"
#include "fuzz_support.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

std::string gWorkDir;
int gCallerDir = -1;

void RemoveWorkDir() {
  if (gWorkDir.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(gWorkDir, ec);
}

void NoOpeningScene() {}

// An exact artifact path counts too, because libFuzzer then ignores the prefix. The lengths 17 and
// 21 reach through the "=", so whatever value follows matches.
bool HasArtifactPrefix(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-artifact_prefix=", 17) == 0 || std::strncmp(argv[i], "-exact_artifact_path=", 21) == 0) {
      return true;
    }
  }
  return false;
}

// ---- The slot seal (the layout SaveGameSlot writes) ----------------------------------
constexpr size_t kKeyOffset = 832;
constexpr size_t kInventoryCheckOffset = 836;
constexpr size_t kFloorItemCheckOffset = 840;
constexpr size_t kCompanionsOffset = 844;
constexpr size_t kCompanionsBytes = 128;
// The bag follows the companions directly: 844 + 128 = 972.
constexpr size_t kInventoryOffset = kSlotBytesBeforeBag;
constexpr size_t kInventoryBytes = 12000;
constexpr size_t kEventCheckOffset = 14998;
constexpr size_t kFloorItemsOffset = 68282;
constexpr size_t kFloorItemsBytes = 36000;
constexpr size_t kEventFlagsOffset = 111482;
constexpr uint32_t kAddStart = 0xA7C31E05u;
constexpr uint32_t kAddStep = 0x1F6B2D93u;

uint32_t LoadWord(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// memcpy because a check may lie unaligned: kEventCheckOffset, 14998, is not a multiple of 4.
void StoreWord(uint8_t* p, uint32_t w) { std::memcpy(p, &w, 4); }

// Takes the word's bytes lowest first and repeats them every four: kAddStart gives 05, 1E, C3, A7,
// then 05 again.
uint8_t PatternByte(uint32_t word, size_t i) { return static_cast<uint8_t>(word >> (8 * (i % 4))); }

// Adds (+1) or takes away (-1) a running mask, modulo 256. Each mask byte steps on its own with no
// carry to its neighbour: the first goes 05, 98, 2B in successive blocks. A tail shorter than 16
// bytes stays unchanged.
void AddLayer(uint8_t* buffer, size_t length, int direction) {
  uint8_t mask[16];
  for (size_t i = 0; i < 16; ++i) mask[i] = PatternByte(kAddStart, i);
  for (size_t block = 0; block + 16 <= length; block += 16) {
    for (size_t i = 0; i < 16; ++i) buffer[block + i] = static_cast<uint8_t>(buffer[block + i] + direction * mask[i]);
    for (size_t i = 0; i < 16; ++i) mask[i] = static_cast<uint8_t>(mask[i] + PatternByte(kAddStep, i));
  }
}

// Flags are summed as signed bytes: a flag of 200 counts as -56.
int32_t EventCheckOf(const uint8_t* flags) {
  int32_t sum = 0;
  for (int i = 0; i < kEventFlags; ++i) sum += static_cast<int8_t>(flags[i]);
  return sum;
}

}  // namespace

void FuzzSetUp(int* argc, char*** argv) {
  gCallerDir = open(".", O_RDONLY | O_DIRECTORY);
  if (gCallerDir < 0) FuzzFail("cannot open the current folder");
  // Memory-backed when possible: the loaders flush every file they write.
  std::string base = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
  struct stat st;
  if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  // Tested last, so it overrides /dev/shm, which itself overrides TMPDIR. An empty value counts as
  // unset.
  const char* chosen = std::getenv("GARNEO_FUZZ_TMPDIR");
  if (chosen != nullptr && *chosen != '\0') base = chosen;
  std::string templ = base + "/garneo_fuzz_XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, terminated copy.
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) FuzzFail("cannot make the working folder");
  gWorkDir = buf.data();
  // Registered after gWorkDir was constructed, so it runs before that string is destroyed.
  std::atexit(RemoveWorkDir);

  if (argc != nullptr && argv != nullptr && !HasArtifactPrefix(*argc, *argv)) {
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd) == nullptr) FuzzFail("cannot read the current folder");
    // Static because libFuzzer goes on using these pointers after this function returns.
    static std::vector<char*> args;
    static std::string prefix;
    prefix = std::string("-artifact_prefix=") + cwd + "/";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, prefix.data());
    // The closing null is not counted: an argc of 3 becomes 4, with five entries in the vector.
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
  }

  setenv("GARNEO_BACKEND", "headless", 1);
  // From here to the end of the function the current folder is the working folder, so "data" is
  // made there.
  FuzzRun run;
  if (KitInit() != 0) FuzzFail("the headless kit did not start");
  // The notices of damaged files come by the thousand: kept off the log.
  KitHeadlessSetMessageBoxEcho(false);
  gShellSeams.openingScene = NoOpeningScene;
  // A damaged slot begins a new game, which deals the appearance names from
  // the data set's names file.
  std::error_code ec;
  std::filesystem::create_directories("data", ec);
  std::string names;
  for (int line = 1; line <= 149; ++line) names += "n" + std::to_string(line) + "\r\n";
  WriteFuzzFile("data/n.dat", names.data(), names.size());
}

// Runs share one folder, so files left by one are there for the next. They must not nest: the
// inner one's end would put the outer one back in the caller's folder.
FuzzRun::FuzzRun() {
  if (chdir(gWorkDir.c_str()) != 0) FuzzFail("cannot enter the working folder");
}

FuzzRun::~FuzzRun() {
  KitHeadlessClearMessageBoxes();
  if (fchdir(gCallerDir) != 0) FuzzFail("cannot return to the caller's folder");
}

void WriteFuzzFile(const char* name, const void* data, size_t size) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) FuzzFail("cannot create a file in the working folder");
  // An empty file needs no fwrite, so data may be null when size is 0. The fclose below comes
  // before "&& ok" so the file is closed even after a short write, and a failed flush counts as
  // well.
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) FuzzFail("cannot write a file in the working folder");
}

// The result is ignored: callers also remove files that may not exist.
void RemoveFuzzFile(const char* name) { std::remove(name); }

std::vector<uint8_t> ReadFuzzFile(const char* name) {
  std::vector<uint8_t> out;
  std::FILE* f = std::fopen(name, "rb");
  if (f == nullptr) FuzzFail("cannot open a file of the working folder");
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.insert(out.end(), chunk, chunk + n);
  std::fclose(f);
  return out;
}

void FuzzFail(const char* what) {
  std::fprintf(stderr, "==FUZZ== %s\n", what);
  std::fflush(stderr);
  // abort runs neither destructors nor exit handlers, so the working folder keeps the files of the
  // failing run.
  std::abort();
}

// ---- Save slots ---------------------------------------------------------------------

void MakeSampleSlot(std::vector<uint8_t>* slotFile, std::vector<uint8_t>* namesFile) {
  // Starts from cleared state so the sample does not depend on what was loaded before. The caller
  // must hold a FuzzRun, since the slot is written to the current folder.
  ClearSlotState();
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  gRunState.saveSlot = 1;
  gFloorState.inHub = 0;
  gHeroState.area = 2;
  gHeroState.floor = 7;
  gHeroState.heroX = 10;
  gHeroState.heroY = 12;

  gFloorState.monsterCount = 3;
  const int16_t kinds[] = {5, 97, 30};
  for (int i = 0; i < 3; ++i) {
    // Monsters, items and traps are filled from index 1, so a count of 3 means records 1 to 3.
    // Abilities inside an item start at 0.
    MonsterRecord& m = gFloorState.monsters[i + 1];
    m.kind = kinds[i];
    m.x = static_cast<int8_t>(20 + i);
    m.y = static_cast<int8_t>(8 + i);
    m.hp = 10 + i;
  }
  gFloorState.monsters[2].kindParam = 12;

  gItemState.inventoryCount = 2;
  gItemState.inventory[1].kind = 10;
  gItemState.inventory[1].count = 1;
  gItemState.inventory[2].kind = 210;
  gItemState.inventory[2].abilityCount = 2;
  gItemState.inventory[2].abilities[0] = 210;
  gItemState.inventory[2].abilities[1] = 215;
  gFloorState.floorItemCount = 1;
  gFloorState.floorItems[1].kind = 20;
  gFloorState.floorItems[1].x = 3;
  gFloorState.floorItems[1].y = 4;
  gFloorState.trapCount = 1;
  gFloorState.traps[1].kind = 3;
  gFloorState.traps[1].x = 5;
  gFloorState.traps[1].y = 6;
  for (int i = 0; i < kEventFlags; i += 7) gHubState.eventFlags[i] = static_cast<uint8_t>(i);
  std::snprintf(gItemState.kindPlayerNames[3], sizeof gItemState.kindPlayerNames[3], "%s", "あやしい草");
  std::snprintf(gItemState.containerPlayerNames[1], sizeof gItemState.containerPlayerNames[1], "%s", "つぼ");
  std::snprintf(gRunState.recentNames[0], sizeof gRunState.recentNames[0], "%s", "ガルネオ");

  SaveGameSlot();
  *slotFile = ReadFuzzFile("01.dat");
  *namesFile = ReadFuzzFile("01n.dat");
  if (slotFile->size() != kSaveFileBytes || namesFile->size() != kNamesFileBytes) {
    FuzzFail("SaveGameSlot did not write the sample slot");
  }
}

void SealSlotFile(uint8_t* file) {
  uint8_t* head = file;
  // The key is the sum of the plain head, so it must be taken before the head is scrambled.
  const uint32_t key = SumInt32Blocks(head, kSaveHeadBytes);
  ScrambleBlocksXor(head, kSaveHeadBytes, key);
  AddLayer(head, kSaveHeadBytes, +1);
  StoreWord(file + kKeyOffset, key);
  StoreWord(file + kInventoryCheckOffset, SumInt32Blocks(file + kInventoryOffset, kInventoryBytes));
  // Mixed with the key, so this check depends on the head as well as on the floor items.
  StoreWord(file + kFloorItemCheckOffset, SumInt32Blocks(file + kFloorItemsOffset, kFloorItemsBytes) ^ key);
  ScrambleBlocksXor(file + kCompanionsOffset, kCompanionsBytes, key);
  StoreWord(file + kEventCheckOffset, static_cast<uint32_t>(EventCheckOf(file + kEventFlagsOffset)));
}

void UnsealSlotFile(uint8_t* file) {
  const uint32_t key = LoadWord(file + kKeyOffset);
  // Undoes the layers in reverse order, since adding and XOR do not commute. The stored checks
  // stay as they are; SealSlotFile overwrites them.
  AddLayer(file, kSaveHeadBytes, -1);
  ScrambleBlocksXor(file, kSaveHeadBytes, key);
  ScrambleBlocksXor(file + kCompanionsOffset, kCompanionsBytes, key);
}

void CheckSlotSeal(const std::vector<uint8_t>& slotFile) {
  std::vector<uint8_t> plain = slotFile;
  UnsealSlotFile(plain.data());
  SealSlotFile(plain.data());
  // Compares the whole file, so the recomputed key and all three checks must match too.
  if (plain != slotFile) FuzzFail("the targets' slot seal no longer matches what SaveGameSlot writes");
}

// ---- Archives -----------------------------------------------------------------------

void ScrambleFuzzArchive(int mode, uint8_t* bytes, size_t size) {
  ArchiveKey key;
  if (mode == kArchiveScrambledDefaultKey) {
    MakeArchiveKey(nullptr, &key);
  } else if (mode == kArchiveScrambledSecondKey) {
    std::memcpy(key.bytes, kArchiveSecondKey, kArchiveKeySize);
  } else {
    // The other modes leave the bytes as given.
    return;
  }
  ApplyArchiveKey(size, bytes, 0, key);
}
