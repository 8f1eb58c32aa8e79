// The item record outside the bag: the kind ranges every item routine tests,
// the floor-item records (allocation, clearing, the item underfoot, the
// unpaid marks) and the container blocks with their one allocator.
#pragma once

#include <cstdint>
#include <string_view>

#include "items/items_state.h"

// Item kind ranges.
constexpr int kGoldKind = 1;
constexpr bool IsEquipDiscKind(int kind) { return kind >= 100 && kind <= 399; }
constexpr bool IsCountedKind(int kind) { return kind >= 400 && kind <= 499; }
constexpr bool IsShotKind(int kind) { return kind >= 400 && kind <= 449; }
constexpr bool IsUsableDiscKind(int kind) { return kind >= 500 && kind <= 599; }
constexpr bool IsFoodKind(int kind) { return kind >= 600 && kind <= 699; }
constexpr bool IsContainerKind(int kind) { return kind >= 800 && kind <= 887; }
constexpr bool IsComicKind(int kind) { return kind >= 900 && kind <= 1004; }
// A kind that indexes the per-kind tables (gItemState.kindKnown, gCatalogueState.itemKinds).
constexpr bool IsItemKindIndex(int kind) { return kind >= 0 && kind < kItemKindRows; }
// The hero knows the kind / the player named it (false outside the tables).
inline bool KindKnown(int kind) { return IsItemKindIndex(kind) && gItemState.kindKnown[kind] != 0; }
inline bool KindNamed(int kind) { return IsItemKindIndex(kind) && gItemState.kindNamed[kind] != 0; }

// Floor-item records: 1..199 lie on the floor; 200 + m is the item carried
// by monster slot m (monster slots 1..99).
constexpr int kLastFloorItemRecord = 199;
constexpr int kMonsterLootRecordBase = 200;

// Container blocks handed out to containers: 1..79. A block holds the
// contents in records 1..20 (a container never holds more than 10).
constexpr int kFirstContainerBlock = 1;
constexpr int kLastContainerBlock = kContainerBlocks - 1;
constexpr int kContainerContentRecords = kContainerBlockRecords - 1;
constexpr bool IsContainerBlock(int block) { return block >= kFirstContainerBlock && block <= kLastContainerBlock; }

// Copies every field except the floor-only ones (x, y, room, seen).
void CopyItemExceptFloorFields(ItemRecord& to, const ItemRecord& from);

// Empties floor record `index`: its grid cell (when the cell names this
// record) becomes 0, then its kind, x and y. Other fields are left.
void ClearFloorItem(int index);
// Lays floor record `index` (1..299) on (x, y), a cell of the grid: its x, y,
// room (the cell's terrain) and seen (1), and the cell's grid entry.
void LayFloorItemOnCell(int index, int x, int y);
// Takes the first floor record of 1..199 whose kind is 0, clears all its
// fields, raises gFloorState.floorItemCount to it and notes it in gItemState.freeFloorItemSlot and
// gItemState.lastAllocatedFloorItem. Returns its number; 0 when every record is taken
// (nothing changes then, and the caller must place nothing).
int AllocFloorItemSlot();
// (FloorItemAt, the item lying on a cell, is beside the floor-item table in
// floors/floors_state.h.)
// Copies the floor item on the hero's cell into work slot 0 (the floor-only
// fields of slot 0 keep their values) and notes gItemState.underfootItem and
// gItemState.selItemKind. With no item there slot 0 becomes empty.
void LoadItemUnderfootToWorkSlot();
// Clears the unpaid mark of the carried items and of every floor item that
// lies outside the shop, with the first ten records of their containers.
void ResetFloorItemFlags();

// The content records of a container's block (index 0 of the result is the
// block's unused record 0), or nullptr when the container names no valid
// block.
ItemRecord* ContainerContents(const ItemRecord& container);

// The title the player gave container block `block` (a title index from 1
// to gItemState.titleBookCount into the title book), or an empty text.
std::string_view ContainerTitleOfBlock(int block);

// The one container-block allocator. Marks in gItemState.containerInUse every block a
// container names in the bag, on the floor (records 1..299, monsters' loot
// included), in the hub storage (1..49), in the bubble and in the order list,
// ignoring block numbers outside 1..79; empties every other block (all 21
// records and its title index); then takes the first free block into
// gItemState.containerSlot and marks it in use, or sets gItemState.containerSlot 0 when none is
// free.
void RebuildContainerUseTable();
// Its last step alone, for a world whose in-use marks are already right:
// takes the first block of 1..79 not marked in gItemState.containerInUse into
// gItemState.containerSlot, marks it and returns it; 0 (in gItemState.containerSlot too) when
// every block is marked.
int TakeFreeContainerBlock();
