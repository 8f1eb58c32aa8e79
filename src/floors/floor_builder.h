// The random floor builder: twelve room cells in a 4-by-3 grid, each empty,
// a plain room, a drawn template or the shop; an acceptance test; corridors
// dug between the rooms; and the optional water overlay.
//
// Room cells 1..4 are the top row from left to right, 5..8 the middle row,
// 9..12 the bottom row; a room's number is its cell's number.
#pragma once

// Builds a random floor into gFloorState.tileMap, gFloorState.rooms, gFloorState.roomCellKind, the shop marks
// and the monster-house globals (no corridors yet). The caller clears the
// floor tables first.
void BuildRandomFloor();
// For the cell gFloorState.layoutCell: decides its content, sets its room kind and
// writes its template.
void PickRoomShape();
// A 12-by-10 template of wall (an empty cell).
void WriteWallCellTemplate();
// A rectangle of 5..8 by 5..8 with a door candidate on every side cell but
// the corners.
void WritePlainRoomTemplate();
// Copies the template in gFloorState.layoutRows into the grids at (gFloorState.stampX, gFloorState.stampY) as
// room gFloorState.layoutCell, choosing one door per side.
void StampRoomTemplate();
// 1 when the room kinds and the shop's place and entrance make a playable
// floor, else 0.
int AcceptRandomFloorLayout();
// Joins the rooms of a random floor with corridors and removes stubs.
void DigCorridorsBetweenRooms();
// Joins room cell a to the next room to its right: b the next cell, c the
// one after (0 none); p and q the cells to the left that decide whether a
// keeps its left door (19 none).
void DigHorizontalCorridor(int a, int b, int c, int p, int q);
// The same downwards: b the cell below, c the one below that, p and q above.
void DigVerticalCorridor(int a, int b, int c, int p, int q);
// Writes the lake overlay and merges it into the floor's wall.
void ApplyLakeOverlay();
// Writes river A, B, C or D for kind 2..5, the lattice for kind 6 or 99, and
// merges it; any other kind changes nothing.
void ApplyRiverOverlay(int kind);
