/*
 * Holds the one floor record and keeps the monster census in step with the monster table.
 * SetMonsterKind and NoteMonsterRecord lead to NoteMonsterKind, which moves one slot between the
 * census bit sets. RecountMonsterCensus rebuilds them all, and MonsterCensusMatchesTable compares
 * both sides.
 */
#include "floors/floors_state.h"

FloorState gFloorState;

#include <cstring>

namespace {

void Uncount(MonsterCensus& c, int slot) {
  // The old kind comes from the census, because the record already holds the new one.
  const int was = c.counted[slot];
  if (was == 0) return;
  c.slots[was - 1][slot / 64] &= ~(uint64_t{1} << (slot % 64));
  c.counted[slot] = 0;
}

void Count(MonsterCensus& c, int slot, int kind) {
  const int index = CensusIndex(kind);
  if (index < 0) return;
  // Slot 130 is bit 2 of word 2.
  c.slots[index][slot / 64] |= uint64_t{1} << (slot % 64);
  c.counted[slot] = static_cast<uint8_t>(index + 1);
}

}  // namespace

void NoteMonsterKind(int slot) {
  if (slot < 1 || slot >= kMaxMonsters) return;
  MonsterCensus& c = gFloorState.monsterCensus;
  const int index = CensusIndex(gFloorState.monsters[slot].kind);
  // A kind outside the census gives -1 + 1 = 0, which matches an uncounted slot.
  if (c.counted[slot] == index + 1) return;
  Uncount(c, slot);
  Count(c, slot, gFloorState.monsters[slot].kind);
}

void NoteMonsterRecord(const MonsterRecord& m) {
  // Integer addresses, since ordering pointers into different objects is unspecified.
  const auto at = reinterpret_cast<uintptr_t>(&m);
  const auto first = reinterpret_cast<uintptr_t>(&gFloorState.monsters[0]);
  if (at < first || at >= first + sizeof gFloorState.monsters) return;
  NoteMonsterKind(static_cast<int>((at - first) / sizeof(MonsterRecord)));
}

void SetMonsterKind(MonsterRecord& m, int kind) {
  m.kind = static_cast<int16_t>(kind);
  NoteMonsterRecord(m);
}

void RecountMonsterCensus() {
  MonsterCensus& c = gFloorState.monsterCensus;
  // Count only sets bits, so old ones must go first.
  std::memset(&c, 0, sizeof c);
  // The table's monsters are slots 1..gFloorState.monsterCount: every slot
  // above the count is empty (the world checks hold the table to it).
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s) Count(c, s, gFloorState.monsters[s].kind);
}

int FirstCensusSlot(int kind, int last) {
  return VisitCensusSlots(kind, last, [](int) { return true; });
}

bool MonsterCensusMatchesTable(int* slotOut, int* kindOut) {
  const MonsterCensus& c = gFloorState.monsterCensus;
  for (int s = 0; s < kMaxMonsters; ++s) {
    // Slot 0 must stay uncounted, whatever its record holds.
    const int kind = s == 0 ? 0 : gFloorState.monsters[s].kind;
    const int index = CensusIndex(kind);
    bool same = c.counted[s] == index + 1;
    for (int i = 0; i < kCensusKindCount; ++i) {
      const bool set = (c.slots[i][s / 64] >> (s % 64) & 1) != 0;
      // With index -1 every bit must be clear.
      if (set != (i == index)) same = false;
    }
    if (!same) {
      if (slotOut != nullptr) *slotOut = s;
      if (kindOut != nullptr) *kindOut = kind;
      return false;
    }
  }
  return true;
}
