// Everything that stands on the cells of the view above the terrain: the
// stairs, the floor items, the traps, the monsters and the hero, drawn cell by
// cell in two passes so that figures further down the screen overlap those
// above them; and the item icons, which the windows and effects use too.
#pragma once

#include <cstdint>

// The two passes over the 11 by 11 cells round the hero: first the stairs,
// floor items, traps, the hero's cell overlays and the monsters' under-layer;
// then the hero, the monsters and the tower. A blind hero sees only the
// stairs and himself. Starts a new frame of the hero's pose counters.
void DrawTileObjects();
// The stairs on map cell (x, y).
void DrawStairsTile(int x, int y);
// The floor item on map cell (column, row), when it is seen or the floor lit.
void DrawFloorItem(int row, int column);
// The trap on map cell (column, row), when revealed or traps are visible.
void DrawFloorObject(int row, int column);

// The 40 by 40 icon of an item kind with its top-left corner at (x, y);
// nothing for a kind without one. Changes no game state.
void DrawItemIcon(int kind, int x, int y);
// The large picture of a DISC or charge item kind: gRenderState.discPictureSheet,
// gRenderState.discPictureX and gRenderState.discPictureY. For a kind without one the sheet is 11 and
// the corner lies outside every sheet (drawing it shows nothing, never an
// older picture); returns whether the kind has a picture.
bool LookUpItemSprite(int kind);
// The sheet of a DISC's large picture by the DISC's star mark: the star sheet
// (slot 1) for mark 1, the DISC sheet (slot 11) for marks 0, 2 and 3, else
// the sheet LookUpItemSprite found.
int DiscPictureSheetForStar(int star);

// One icon cell: the gResourceState.images slot and its top-left corner.
struct ItemIconCell {
  int slot;
  int x;
  int y;
};
// The icon DrawItemIcon draws for a kind (containers by what the hero knows
// of them); false when it draws none.
bool FindItemIcon(int kind, ItemIconCell* out);
// The own icon of a container kind (800..887), whether identified or not;
// false for a container kind without one.
bool FindContainerIcon(int kind, ItemIconCell* out);

// The screen offset of `amount` pixels in keypad direction `facing` (x grows
// to the right, y downwards); facing 5 and unknown facings give none. The
// walk slide of the map layers and the hero's lunge both move this way.
void FacingOffset(int facing, int amount, int* dx, int* dy);
