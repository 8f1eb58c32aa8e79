// The world's invariants, one small check each: empty when it holds, else a
// description of what is wrong. The unit tests run the ones their tables
// touch; the soak runs them all after every world turn.
#pragma once

#include <string>

// The monster grid and the monster table agree both ways (each grid cell
// names a live record standing there, each live record stands on a cell
// that names it); no slot above gFloorState.monsterCount holds a monster; no live
// monster stands in a wall (but the kinds that pass through walls, and an
// actor a hub scene sent off the stage into the corner cell (0, 0)), on water
// (unless its kind or its record swims or ripples) or on the hero's cell
// (but the one kind the hero may step onto).
std::string CheckMonsterTable();
// The census of kinds (gFloorState.monsterCensus) names exactly the slots
// that hold its kinds: every write of a kind kept it in step.
std::string CheckMonsterCensus();
// gFloorState.floorItemGrid and floor records 1..199 agree both ways (each live record
// on its own cell, each cell naming a live record there), and likewise
// gFloorState.trapGrid and gFloorState.traps, with no trap record above gFloorState.trapCount.
std::string CheckItemAndTrapGrids();
// The bag: slots 1..count hold items, every slot above is all zero, each
// equipment mask holds at most one bit and only of a carried slot, no slot is
// in two masks, and gItemState.equippedShotSlot names the shooting mask's slot.
std::string CheckBag();
// No container block is named by two containers (in the bag, on the floor
// with the monsters' loot, in the hub storage, in the bubble or in the order
// list). In the hub the storage room's floor items are the stored records'
// copies, so the storage table is not counted there.
std::string CheckContainerBlocks();
// The hero stands inside the walking area and the hero-cell mark lies on his
// cell and nowhere else.
std::string CheckHeroCell();
// The hero does not stand in a wall or on water unless he may. A world turn
// may leave him there (a knock-back flies over water, a power that let him
// in wears off): the next frame's head sends him away, so this holds at the
// start of any frame that follows another one of play.
std::string CheckHeroFooting();
// The hero's HP lies within 0..maximum (the maximum at least 1).
std::string CheckHeroHp();
// The counts stay within their tables: monsters, floor items, traps,
// storage, orders and followers.
std::string CheckTableCounts();
// Every check above but the footing; the first failure.
std::string CheckWorld();

// What the screen owes the player whenever the play loop waits for his key
// on a floor or in the hub (no scene runs then): the hero drawn (hidden only
// inside his self-shot charge, which is drawn in his place), no scene's
// letterbox, overlay drawer, full-screen picture, blacked-out map, salon or
// game-over banner left on, no scene effect layer left running, and the HUD
// shown. Not part of CheckWorld: a scene in progress owns these.
std::string CheckScreenOwed();
