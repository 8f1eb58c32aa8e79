// The hub floor and its storage room (the pocket room), which grows in five
// stages.
//
// The hub is one fixed picture stamped at (5, 5) over a blank map; its lower
// left room, the map rectangle x 10..18, y 20..27, is the storage room. The
// items lying there are copied into gItemState.storageItems whenever the hub is left or
// saved and laid back whenever it is built.
#pragma once

// The storage room's rectangle on the map.
constexpr int kStorageLeft = 10;
constexpr int kStorageRight = 18;
constexpr int kStorageTop = 20;
constexpr int kStorageBottom = 27;

// Builds and shows the hub for the hero's arrival: no scene's picture left
// over it (PutAwayScenePictures), the map of the storage
// stage, the fixed characters, the marker traps, the stored items, the title
// card and the music, the queued hub scenes, the shopkeeper's farewell and
// the save. The caller has put the hero on his cell.
void SetUpHubFloor();
// Empties the monster table and places the hub's fixed characters whose
// conditions hold, each in the next slot.
void PlaceHubCompanionNpcs();
// Records every item lying in the storage room into gItemState.storageItems (row by
// row) and gItemState.storageGrid; items elsewhere on the hub are not kept.
void CollectHubStorageItems();

// The pictures of the storage room's growth stages 0 to 4: each writes its 30
// by 23 picture into rows 0..22 of gFloorState.layoutRows and sets the template size
// (30 by 23) and one exit per side for StampRoomTemplate.
void WritePocketRoomStage0();
void WritePocketRoomStage1();
void WritePocketRoomStage2();
void WritePocketRoomStage3();
void WritePocketRoomStage4();
// Rebuilds the hub's terrain for the stage gHubState.storageLevel (above 4 counts as
// 4): a blank map, then the stage's picture stamped at (5, 5) as room 1.
// The hub set-up and the routines that raise the stage use it.
void RebuildHubTerrain();
