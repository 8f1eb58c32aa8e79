// A save slot file "01.dat": the title screen's summaries are read from it,
// then the slot is loaded; the list must call it damaged exactly when the
// load refuses it, and show nothing read from a damaged one. The first byte
// of the input chooses the form of the rest (its value modulo 3):
//   0: the file as it is stored (most changes fail its checks);
//   1: a plain image (head and companions unscrambled), sealed here as
//      SaveGameSlot seals it, so the contents pass the checks and reach the
//      range checks and the loading behind them;
//   2: the start of a plain image, laid over the sample slot's plain image
//      and sealed: short inputs that change the head, the companions and
//      the bag densely.
// A slot that loads must save and load again. The sample slot's names file
// and a five-title book lie beside it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "items/title_book.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"

namespace {

std::vector<uint8_t> gNamesFile;
std::vector<uint8_t> gSamplePlain;
std::vector<uint8_t> gFile;
std::vector<char> gBook;

template <size_t N, size_t W>
void CheckTerminated(const char (&names)[N][W], const char* what) {
  for (const auto& n : names) {
    if (std::memchr(n, '\0', W) == nullptr) FuzzFail(what);
  }
}

bool LoadSlotOne() {
  gRunState.saveSlot = 1;
  gRunState.titleActive = 0;
  gRunState.programState = kStatePlay;
  return LoadGameSlot();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  FuzzRun run;
  std::vector<uint8_t> slot;
  MakeSampleSlot(&slot, &gNamesFile);
  CheckSlotSeal(slot);
  if (!LoadSlotOne()) FuzzFail("the sample slot does not load");
  gSamplePlain = slot;
  UnsealSlotFile(gSamplePlain.data());
  gBook.resize(5 * kTitleBytes);
  for (size_t i = 0; i < gBook.size(); ++i) gBook[i] = static_cast<char>('A' + i % 26);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzRun run;
  const int form = data[0] % 3;
  if (form == 2) {
    gFile = gSamplePlain;
    std::memcpy(gFile.data(), data + 1, size - 1 < kSaveFileBytes ? size - 1 : kSaveFileBytes);
  } else {
    gFile.assign(data + 1, data + size);
  }
  if (form != 0 && gFile.size() == kSaveFileBytes) SealSlotFile(gFile.data());
  WriteFuzzFile("01.dat", gFile.data(), gFile.size());
  WriteFuzzFile("01n.dat", gNamesFile.data(), gNamesFile.size());
  // The save below rewrites the book: each run starts from the same one.
  WriteFuzzFile("01e.dat", gBook.data(), gBook.size());
  ClearSlotState();

  ReadSlotSummaries();
  const bool listedDamaged = gShellState.slotSummaries[1].damaged != 0;
  const bool loaded = LoadSlotOne();
  // A damaged copy is kept aside; each run starts without one.
  RemoveFuzzFile("01.dat.damaged");
  RemoveFuzzFile("01n.dat.damaged");
  if (gShellState.slotSummaries[1].present == 0) FuzzFail("a slot file that is there is listed as absent");
  if (loaded == listedDamaged) FuzzFail("the slot list and the load disagree on whether the slot is damaged");
  if (listedDamaged && (gShellState.slotSummaries[1].deathCount != 0 || gShellState.slotSummaries[1].floor != 0 ||
                        gShellState.slotSummaries[1].location[0] != '\0')) {
    FuzzFail("a damaged slot is listed with values read from it");
  }
  if (!loaded) return 0;

  CheckTerminated(gItemState.kindPlayerNames, "a kind name is not terminated");
  CheckTerminated(gItemState.unidentifiedNames, "an unidentified name is not terminated");
  CheckTerminated(gItemState.unidentifiedContainerNames, "an unidentified container name is not terminated");
  if (gItemState.titleBookCount > 0 && gItemState.containerNames == nullptr) FuzzFail("a title book count without its titles");
  if (gItemState.titleBookCount > kTitleBookRecords) FuzzFail("a title book of more records than it can hold");

  // What the game accepted it must be able to save and take back.
  SaveGameSlot();
  if (!LoadSlotOne()) FuzzFail("a slot that loaded does not load again after saving");
  return 0;
}
