// The map terrain: the floor, corridor, wall and water tiles round the hero,
// the hub's large picture with its objects, and the fixed floors' picture.
#pragma once

// Composes the 45 water pictures (15 shapes by 3 frames) of the current tile
// set into gResourceState.cellScreens. The draw target is the same afterwards.
void ComposeTilesetImages();
// Draws the terrain of the view into the current draw target, leaves a copy
// of it in the terrain snapshot (slot 36) and keeps the same target.
void DrawFloorTiles();
// The hub picture and the hub's changing objects (while gFloorState.inHub is 1).
void DrawMapLayer();
// The beauty salon's room in place of the hub (while gRenderState.salonPicture is 1):
// the 340 by 340 picture of the main sheet at (kSalonPictureX, kSalonPictureY)
// over the whole view.
constexpr int kSalonPictureX = 0;
constexpr int kSalonPictureY = 1280;
void DrawSalonPicture();
// The large floor picture of a fixed floor (floor event state 9).
void DrawFloorBackground();
