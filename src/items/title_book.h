// The title book: the titles the player wrote on single sheets of paper, one
// 60-byte record each in gItemState.containerNames (items/items_state.h), linked to the
// paper's container block by gItemState.containerTitleIndex. The records live in the
// save slot's book file ("01e.dat".."03e.dat": no header, record n at byte
// (n - 1) x 60, the title followed by zero bytes); the count and the block
// indexes are saved with the game.
#pragma once

// The most records the book holds. There are fewer container blocks than
// records, so a full book always has a record no block names.
constexpr int kTitleBookRecords = 100;
constexpr int kTitleBytes = 60;

// The records the book holds now: gItemState.titleBookCount, held to the memory's
// records (0 without any).
int TitleBookRecords();
// Stores `title` (60 bytes, cut to 59 and terminated) as the title of
// container block `block` (1..79): the block's own record when it has one
// (an index past the count is none), else a new record, or in a full book the
// lowest record no block names. Then rewrites the book file of gRunState.saveSlot; a
// failed write leaves the book file as it was and the title in memory for
// the next write. False when nothing was stored (no such block, no memory).
bool StoreContainerTitle(int block, const char* title);
// Writes the book whole into the book file of `slot`, through a temporary
// file; false when the file was not replaced.
bool WriteTitleBookFile(int slot);
// Reads the book of `slot` after the game was loaded: the saved count (a
// count above 100 is 99, below 1 none) of records from the file. A file
// shorter than the count keeps the records it holds and clears the block
// indexes past them; without a count, a file or memory the book is empty and
// every block index cleared.
void LoadTitleBook(int slot);
