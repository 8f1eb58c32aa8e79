// The three save slots: the game-state record, the slot file with its
// scrambled and checksummed head and the world tables, the names file and
// the title book; the summaries the title screen shows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "run/run_services.h"  // SlotFileName

// An 820-byte flat image of the scalar state of every subsystem (the head of
// each slot file).
constexpr int kStateRecordBytes = 820;
struct GameStateRecord {
  alignas(16) uint8_t bytes[kStateRecordBytes];
};
static_assert(sizeof(GameStateRecord) >= kStateRecordBytes);

// File sizes.
constexpr size_t kSaveHeadBytes = 832;       // the record and 12 zero bytes
constexpr size_t kSaveFileBytes = 466402;    // "01.dat".."03.dat"
constexpr size_t kNamesFileBytes = 34560;    // "01n.dat".."03n.dat"

// Writes the current slot. Writes nothing while the title screen is active,
// outside program state 99 or in the puzzle area. Each file is written
// through a temporary file, so a failed or interrupted save leaves the
// previous one whole.
void SaveGameSlot();
// Reads the current slot. A slot file that is not exactly the right size,
// fails a check, or holds an index or count out of range is damaged: nothing
// of it is taken, it is kept aside as "0N.dat.damaged" (its names file as
// "0Nn.dat.damaged"; later copies "0N.dat.damaged2", "0N.dat.damaged3", ...)
// so that neither the new game that begins instead nor a later damage ever
// overwrites it, and a message box tells the player so. true when the slot
// was loaded.
bool LoadGameSlot();

// The XOR layer of the head: each 16-byte block XORed with the key repeated
// four times, the mask stepping bytewise after each block. Self-inverse;
// length a multiple of 16. Returns the low word of the final mask.
uint32_t ScrambleBlocksXor(uint8_t* buffer, size_t length, uint32_t key);
// The sum modulo 2^32 of the little-endian 32-bit words of the buffer.
uint32_t SumInt32Blocks(const uint8_t* buffer, size_t length);

// Fills gShellState.gameStateRecord from the live variables / the live variables from
// it (the hero-hidden flag always comes back 0).
void FillStateRecord();
void RestoreFromStateRecord();

// One row of the record: its offset and width; for tests and tools.
struct StateRecordRow {
  uint16_t offset;
  uint8_t bytes;
  const char* name;  // null for a reserved row
  // The live variable the row keeps and its whole size, which may be wider
  // than the row; null (and 0) for a reserved row and for the hero-hidden
  // byte, which is always written as 0.
  void* variable;
  uint8_t variableBytes;
};
// The rows in offset order; count in *count.
const StateRecordRow* StateRecordRows(int* count);


// Reads the head of each slot file into gShellState.slotSummaries (start-up). A slot
// whose file fails the checks of a load is listed as damaged, with nothing
// read from it.
void ReadSlotSummaries();
