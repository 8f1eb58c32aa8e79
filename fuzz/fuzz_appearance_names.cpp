// The appearance names file "data\n.dat": any bytes are dealt from. Every
// row of the two name tables must come out terminated and cut on a
// character boundary, and the rows no deal touches must keep what they held.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"

namespace {

constexpr char kKept[] = "kept";

bool DealtWordKind(int kind) {
  return (kind >= 100 && kind <= 139) || (kind >= 200 && kind <= 209) || (kind >= 300 && kind <= 321) ||
         (kind >= 393 && kind <= 399) || (kind >= 560 && kind <= 599);
}
bool DealtContainerKind(int kind) {
  return kind == 800 || (kind >= 804 && kind <= 810) || kind == 816 || kind == 817 || (kind >= 850 && kind <= 855);
}

template <size_t W>
void CheckRow(const char (&row)[W], bool dealt, const char* what) {
  if (std::memchr(row, '\0', W) == nullptr) FuzzFail(what);
  if (std::strlen(row) != SjisFitLength(row, W - 1)) FuzzFail(what);
  if (!dealt && std::strcmp(row, kKept) != 0) FuzzFail("a row no deal touches changed");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  FuzzSetUp(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzRun run;
  WriteFuzzFile("data/n.dat", data, size);
  for (auto& row : gItemState.unidentifiedNames) SjisCopy(row, kKept);
  for (auto& row : gItemState.unidentifiedContainerNames) SjisCopy(row, kKept);
  KitSeedRand(static_cast<unsigned>(size));
  ShuffleUnidentifiedNames();
  for (int kind = 100; kind <= 599; ++kind)
    CheckRow(gItemState.unidentifiedNames[kind - 100], DealtWordKind(kind), "a word row is not terminated or cut mid-character");
  for (int kind = 800; kind <= 855; ++kind)
    CheckRow(gItemState.unidentifiedContainerNames[kind - 800], DealtContainerKind(kind),
             "a long name row is not terminated or cut mid-character");
  return 0;
}
