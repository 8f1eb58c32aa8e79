// Steps several DISC handler families share: the traps the hero sets on his
// own cell or round it, and the monster a DISC puts on the cell in front of
// him.
#pragma once

#include <cstdint>

#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"

namespace disc {

// Whether the trap table has no record left (records 1..299).
bool TrapTableFull();
// Whether a trap may be set on (x, y): on the grid, neither wall nor water,
// no stairs, no floor item and no trap there.
bool CellTakesTrap(int x, int y);
// A revealed trap of `kind` on (x, y) in the next record, of room `room`.
// Nothing when the table is full; returns whether it was set.
bool AddRevealedTrap(int kind, int x, int y, int room);

// A trap-setting DISC: the hero's cell must hold no stairs, trap or floor
// item and the table must have room, else the refusal (nothing paid, no
// turn); the trap (revealed, the hero's room), sound 165 unless `silent`,
// the line, 5 frames, the use paid and the handler closed. Returns whether
// the trap was set.
struct TrapSetter {
  int32_t id;
  int trapKind;
  Line success;
  Line refusal;
  bool silent = false;
};
bool SetTrapUnderHero(const TrapSetter& setter);

// The cell a DISC puts its monster on: the cell in front of the hero, or
// the current spawn point while his facing names no direction.
DiscCell SpawnCellInFront();
// Whether a monster may be put there: neither wall nor water, no monster.
bool CellTakesSpawn(DiscCell at);
// One SpawnMonster call at `at` (placement at the spawn point) with the
// request flag set around it; the slot of the monster it put there, 0 when
// it put none.
int SpawnAtSpawnPoint(uint8_t& request, DiscCell at);

// The full-screen picture of image slot 19 (filled by the caller) faded:
// shown from alpha `from`, `frames` frames, moved by `step` after each. The
// picture stays shown; the caller takes it off (gRenderState.fadeImageMode 0).
void FadeScreen(int frames, int from, int step);

// Frames with the hero turned to face the player, his facing back after.
class FacingDown {
 public:
  FacingDown();
  ~FacingDown();
  FacingDown(const FacingDown&) = delete;
  FacingDown& operator=(const FacingDown&) = delete;

 private:
  uint8_t saved_;
};

// The book of a monster's heart (the book DISC and the picture of the
// heart's door). The place of `kind` in the encyclopedia's list, added at
// its end when it is not there yet (0 when the list is full).
int EncyclopediaEntryOf(int kind);
// The page picture on monster `slot`: sound 161, steps 1..20, the monster
// drawn as a book from step 11.
void TurnMonsterIntoBook(int slot);
// The page held before a blinded monster for 20 frames, then the follow-up
// "見えてなくて効かなかった…".
void ShowPageToBlindMonster(int slot);

}  // namespace disc
