// Special floors: the floors built from whole-floor pictures instead of the
// room grid (big rooms, few-room floors, shop floors, the maze, the event
// floors and the last floors), and the monster-house kind shared by both
// floor builders.
#pragma once

// A whole-floor picture: 38 rows of 56 characters, one character per grid
// cell (x 0..55, y 0..37).
constexpr int kFloorPictureRows = 38;
constexpr int kFloorPictureCols = 56;

// Sets gFloorState.monsterHouseKind: plain in the hub and dungeons 1 and 2, otherwise
// one of the themed kinds 2..8 and 10 by GetRand(14) (plain for 0..6); a
// pending gFloorState.specialFloorRequest replaces the kind.
void PickMonsterHouseType();

// Builds the special or fixed floor of the current dungeon floor, event
// state and pending gFloorState.specialFloorRequest (which it consumes) into the grids
// the caller has cleared: chooses and writes a picture, converts it into the
// terrain, shop marks and spots, and records the rooms' doors.
void BuildSpecialOrFixedFloor();

// Converts rows 0..37, columns 0..55 of the picture in gFloorState.layoutRows, cell for
// cell, into gFloorState.tileMap, the shop and item marks and the keeper's spots by the
// fixed-floor legend; letters outside the legend leave the cell as it is.
void ConvertFixedFloorPicture();
// Gives each room its exits from the door letters of the picture (the room
// the letter points to gets the door's cell on that side; a second door on
// one side replaces the first). Run after the conversion.
void RecordFixedFloorDoors();

// The floor writers. Each clears gFloorState.layoutRows and gFloorState.tileMap, writes its picture
// into rows 0..37 of gFloorState.layoutRows and sets gFloorState.roomCellKind[1..12] (1 for the
// rooms it declares, 0 for the others); the shop floors B to F also set
// gFloorState.shopEntrance.
void WriteBigRoomFloor();
void WriteLakeRoomFloor();
void WriteEventFloor8();  // the maze
void WriteEightRoomFloor();
void WriteTwoRoomFloor();
void WriteFourRoomFloor();
void WriteShopFloorA();
void WriteShopFloorB();
void WriteShopFloorC();
void WriteShopFloorD();
void WriteShopFloorE();
void WriteShopFloorF();
void WriteLastFloorOutside();    // dungeon 1, floor 12
void WriteEventFloor2();
void WriteEventFloor7();
void WriteEventFloor1();
void WriteEventFloor3();
void WriteEventFloor5();
void WriteEventFloor6();
void WriteEventFloor9();
void WriteLastFloorTrial();      // dungeon 3, floor 99
void WriteLastFloorPrison();     // dungeon 5, floor 50
void WriteLastFloorMansion();    // dungeon 6, floor 30
void WriteSixRoomFloorA();
void WriteThreeRoomFloor();
void WriteLastFloorLabyrinth();  // dungeon 2, floor 30
