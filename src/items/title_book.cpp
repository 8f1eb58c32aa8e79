// The title book in memory and in its file.
#include "items/title_book.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive/game_files.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "run/run_state.h"
#include "run/run_services.h"

namespace {

// A loaded count above the book's size (a damaged save) keeps 99 records.
constexpr int kDamagedCountKeeps = 99;

// The book's memory: always room for every record, so a new title never has
// to grow it. Null on failure.
char* BookMemory() {
  if (gItemState.containerNames == nullptr)
    gItemState.containerNames = static_cast<char*>(std::calloc(kTitleBookRecords, kTitleBytes));
  return gItemState.containerNames;
}

void EmptyBook() {
  std::free(gItemState.containerNames);
  gItemState.containerNames = nullptr;
  gItemState.titleBookCount = 0;
  std::memset(gItemState.containerTitleIndex, 0, sizeof gItemState.containerTitleIndex);
}

// The lowest record of 1..records that no container block names; 0 when
// every one is named.
int LowestUnnamedRecord(int records) {
  bool named[kTitleBookRecords + 1] = {};
  for (int b = kFirstContainerBlock; b <= kLastContainerBlock; ++b) {
    const int r = gItemState.containerTitleIndex[b];
    if (r >= 1 && r <= records) named[r] = true;
  }
  for (int r = 1; r <= records; ++r)
    if (!named[r]) return r;
  return 0;
}

}  // namespace

int TitleBookRecords() {
  if (gItemState.containerNames == nullptr) return 0;
  return gItemState.titleBookCount < kTitleBookRecords ? gItemState.titleBookCount : kTitleBookRecords;
}

bool StoreContainerTitle(int block, const char* title) {
  if (!IsContainerBlock(block)) return false;
  const int records = TitleBookRecords();
  char* book = BookMemory();
  if (book == nullptr) return false;
  int record = gItemState.containerTitleIndex[block];
  if (record < 1 || record > records) {
    record = records < kTitleBookRecords ? records + 1 : LowestUnnamedRecord(records);
    if (record == 0) return false;
    if (record > records) gItemState.titleBookCount = static_cast<uint8_t>(record);
    gItemState.containerTitleIndex[block] = static_cast<uint8_t>(record);
  }
  char* at = book + static_cast<size_t>(record - 1) * kTitleBytes;
  std::memcpy(at, title, kTitleBytes);
  at[kTitleBytes - 1] = '\0';
  WriteTitleBookFile(gRunState.saveSlot);
  return true;
}

bool WriteTitleBookFile(int slot) {
  // A count without any memory behind it has nothing to write.
  if (gItemState.containerNames == nullptr && gItemState.titleBookCount != 0) return false;
  char name[16];
  SlotFileName(name, slot, "e.dat");
  const size_t bytes = static_cast<size_t>(TitleBookRecords()) * kTitleBytes;
  return WriteGameFile(name, bytes != 0 ? gItemState.containerNames : "", bytes);
}

void LoadTitleBook(int slot) {
  std::free(gItemState.containerNames);
  gItemState.containerNames = nullptr;
  int count = static_cast<int8_t>(gItemState.titleBookCount);
  if (count > kTitleBookRecords) count = kDamagedCountKeeps;
  if (count < 1) {
    EmptyBook();
    return;
  }
  char name[16];
  SlotFileName(name, slot, "e.dat");
  std::vector<unsigned char> file;
  if (!ReadGameFile(name, file)) file.clear();
  const int inFile = static_cast<int>(file.size() / kTitleBytes);
  const int held = inFile < count ? inFile : count;
  if (held < 1 || BookMemory() == nullptr) {
    EmptyBook();
    return;
  }
  std::memcpy(gItemState.containerNames, file.data(), static_cast<size_t>(held) * kTitleBytes);
  for (int r = 0; r < held; ++r) gItemState.containerNames[r * kTitleBytes + kTitleBytes - 1] = '\0';
  gItemState.titleBookCount = static_cast<uint8_t>(held);
  // The titles the file lost are gone; their blocks show none.
  if (held < count) {
    for (uint8_t& index : gItemState.containerTitleIndex)
      if (index > held) index = 0;
  }
}
