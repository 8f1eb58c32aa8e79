// Shared set-up of the fuzz targets.
//
// The loaders read and write files of fixed names ("00.dat", "01.dat",
// "01n.dat") in the current folder, so each run happens in a private working
// folder of its own (on /dev/shm when there is one) and returns to the
// caller's folder afterwards, where libFuzzer keeps its corpus and findings.
// The working folder is made in $GARNEO_FUZZ_TMPDIR when set, else in
// /dev/shm or $TMPDIR; it is removed at a normal exit (not after a finding).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Called from LLVMFuzzerInitialize: makes the working folder, starts the
// headless kit and, when the command line (if given) names no
// -artifact_prefix, adds one for the caller's folder (a finding is written
// while the run is in the working folder).
void FuzzSetUp(int* argc, char*** argv);

// Enters the working folder for one run and leaves it again.
class FuzzRun {
 public:
  FuzzRun();
  ~FuzzRun();
  FuzzRun(const FuzzRun&) = delete;
  FuzzRun& operator=(const FuzzRun&) = delete;
};

// Writes a whole file in the current folder; aborts when it cannot.
void WriteFuzzFile(const char* name, const void* data, size_t size);
void RemoveFuzzFile(const char* name);
std::vector<uint8_t> ReadFuzzFile(const char* name);

// A broken property is a finding: prints it and aborts, so libFuzzer keeps the input.
[[noreturn]] void FuzzFail(const char* what);

// ---- Save slots ---------------------------------------------------------------------
// A slot with a few monsters, items, traps and names, written by SaveGameSlot
// as slot 1 in the current folder; its files' bytes are returned.
void MakeSampleSlot(std::vector<uint8_t>* slotFile, std::vector<uint8_t>* namesFile);

// The slot file's head, its stored key and checks and the companions' block
// sealed as SaveGameSlot seals them, from a "plain" image: the head and the
// companions unscrambled, the key and the checks ignored. UnsealSlotFile is
// the inverse. The file must be exactly kSaveFileBytes long.
void SealSlotFile(uint8_t* file);
void UnsealSlotFile(uint8_t* file);
// Aborts unless sealing the plain image of a file SaveGameSlot wrote gives
// that file back, so the targets' copy of the seal stays in step with the game.
void CheckSlotSeal(const std::vector<uint8_t>& slotFile);
// The head, its key and checks and the companions: the bytes before the bag.
constexpr size_t kSlotBytesBeforeBag = 972;
// The title book's count in the head.
constexpr size_t kSlotTitleBookCountOffset = 732;

// ---- Archives -----------------------------------------------------------------------
// The first byte of an archive target's input chooses how the rest is used.
enum FuzzArchiveMode {
  kArchiveScrambledDefaultKey = 0,  // scrambled with the default key's fill, then opened
  kArchiveScrambledSecondKey = 1,   // scrambled with the second fixed key, then opened
  kArchiveAsStored = 2,             // written as given, then opened
  kArchiveDecoderBlock = 3,         // handed to the block decoder alone
  kArchiveModes = 4,
};
// XORs bytes with the key of the mode from file offset 0 (self-inverse).
void ScrambleFuzzArchive(int mode, uint8_t* bytes, size_t size);
