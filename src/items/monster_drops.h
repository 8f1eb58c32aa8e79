// The item a monster leaves when it dies: what it carried, or a roll of its
// kind's drop.
#pragma once

// The monster in `slot` died on (column, row): its loot or its drop lands near
// that cell (gItemState.dropOriginX, gItemState.dropOriginY hold it).
void RollMonsterDrop(int row, int column, int slot);
// The loot record of the monster in gHeroState.targetMonster as a floor item on the
// landing cell (gItemState.dropCellX, gItemState.dropCellY); money thieves (kinds 144 and 116)
// leave a bag of their stolen gold instead. (row, column) is where it died.
void DropMonsterItem(int row, int column);
void DropMonsterSpecialItem(int row, int column);
// The loot record of a monster slot; null for the slots that have none
// (loot records exist for slots 1..99 only).
struct ItemRecord* MonsterLootRecord(int slot);
