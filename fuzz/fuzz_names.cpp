// The names file "01n.dat" of a good slot: any bytes are loaded with the
// slot; every name of the three tables must come out terminated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "items/items_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"

namespace {

// The good slot's main file, made once at start-up and written again for each input, so that only
// the names file varies.
std::vector<uint8_t> gSlotFile;

// The search stops after the row's W bytes, so a row without a terminator is reported instead of
// being read on into the next one.
template <size_t N, size_t W>
void CheckTerminated(const char (&names)[N][W], const char* what) {
  for (const auto& n : names) {
    if (std::memchr(n, '\0', W) == nullptr) FuzzFail(what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  FuzzRun run;
  std::vector<uint8_t> names;
  MakeSampleSlot(&gSlotFile, &names);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRun run;
  WriteFuzzFile("01.dat", gSlotFile.data(), gSlotFile.size());
  // An empty input tests a missing names file, not one of zero length.
  if (size == 0) {
    RemoveFuzzFile("01n.dat");
  } else {
    WriteFuzzFile("01n.dat", data, size);
  }
  ClearSlotState();
  // Slot 1 matches the two files written above, 01.dat and 01n.dat.
  gRunState.saveSlot = 1;
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  // The main file is the good sample, so a refusal can only come from the names file, and no
  // content or absence of that may stop the load.
  if (!LoadGameSlot()) FuzzFail("the sample slot did not load");
  CheckTerminated(gItemState.kindPlayerNames, "a kind name is not terminated");
  CheckTerminated(gItemState.containerPlayerNames, "a container name is not terminated");
  CheckTerminated(gRunState.recentNames, "a recent name is not terminated");
  return 0;
}
