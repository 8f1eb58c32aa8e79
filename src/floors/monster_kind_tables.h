// Which monster kinds live on which floor: per dungeon a list of kinds for
// each floor, drawn from uniformly (a kind listed twice is twice as likely),
// the lists of the floor events, dungeon 4's lists, and dungeon 5's band
// kinds.
#pragma once

#include <cstdint>

// The kind every table spawn gives beyond a dungeon's last listed floor.
constexpr int32_t kFallbackFloorKind = 168;

// Per-floor lists of dungeons 1, 2, 3 (also dungeon 7), 5 and 6: row f - 1
// is floor f; the first kFloorKindCounts*[f - 1] entries are used, the rest
// of the row is 0. Dungeon 1's rows are 20 wide, the others 10.
constexpr int kFloorKindRowWidthD1 = 20;
constexpr int kFloorKindRowWidth = 10;
constexpr int kLastListedFloorD1 = 13;
constexpr int kLastListedFloorD2 = 30;
constexpr int kLastListedFloorD3 = 99;
constexpr int kLastListedFloorD5 = 50;
constexpr int kLastListedFloorD6 = 30;
extern const int32_t kFloorKindListsD1[kLastListedFloorD1][kFloorKindRowWidthD1];
extern const int32_t kFloorKindCountsD1[kLastListedFloorD1];
extern const int32_t kFloorKindListsD2[kLastListedFloorD2][kFloorKindRowWidth];
extern const int32_t kFloorKindCountsD2[kLastListedFloorD2];
extern const int32_t kFloorKindListsD3[kLastListedFloorD3][kFloorKindRowWidth];
extern const int32_t kFloorKindCountsD3[kLastListedFloorD3];
extern const int32_t kFloorKindListsD5[kLastListedFloorD5][kFloorKindRowWidth];
extern const int32_t kFloorKindCountsD5[kLastListedFloorD5];
extern const int32_t kFloorKindListsD6[kLastListedFloorD6][kFloorKindRowWidth];
extern const int32_t kFloorKindCountsD6[kLastListedFloorD6];

// Dungeon 4: one list for each of floors 1..9, and from floor 10 the three
// mixed lists A (six draws in ten), B (three in ten) and C (one in ten).
constexpr int kDungeon4ListedFloors = 9;
constexpr int kDungeon4ListWidth = 13;
extern const int32_t kDungeon4FloorLists[kDungeon4ListedFloors][kDungeon4ListWidth];
extern const int32_t kDungeon4FloorCounts[kDungeon4ListedFloors];
constexpr int kDungeon4DeepCountA = 21;
constexpr int kDungeon4DeepCountB = 34;
constexpr int kDungeon4DeepCountC = 62;
extern const int32_t kDungeon4DeepListA[kDungeon4DeepCountA];
extern const int32_t kDungeon4DeepListB[kDungeon4DeepCountB];
extern const int32_t kDungeon4DeepListC[kDungeon4DeepCountC];

// The lists of floor event states 1..7 (row 0 unused).
constexpr int kEventKindStates = 8;
constexpr int kEventKindWidth = 7;
extern const int32_t kEventKindLists[kEventKindStates][kEventKindWidth];
extern const int32_t kEventKindCounts[kEventKindStates];

// Dungeon 5's band kinds: for slot s (1..20) the kind for each draw 0..9.
constexpr int kBandSlots = 20;
extern const int32_t kBandKindTable[kBandSlots + 1][10];

// Scratch list of kinds: the event list or dungeon 4's floor list while a
// kind is picked, and the informant's list for the next floor (ends at the
// first 0).
constexpr int kFloorKindsSize = 20;

// The list of area 1, 2, 3, 5, 6 or 7 for `floor`, and its length in *count;
// null (and *count 0) for a floor outside the table or an area without one.
// `width` (when not null) gets the row's full width.
const int32_t* FloorKindRow(int area, int floor, int* count, int* width = nullptr);
// The last floor with a list in the area's table; 0 for areas without one.
int LastListedFloor(int area);

// Sets gFloorState.spawnKind for the current gHeroState.area and gHeroState.floor, and for the floor's event
// state; uses gFloorState.floorKinds as scratch. In the hub and in puzzle mode no table
// applies and gFloorState.spawnKind keeps its value.
void PickSpawnKind();
// Dungeon 4's choice of kind (called by PickSpawnKind).
void BuildExplicitFloorList();
// Fills gFloorState.floorKinds with the list of the current dungeon for `floor` (at most
// 10 kinds; kind 168 alone beyond the table; empty in dungeon 4), or with the
// floor's event list.
void BuildFloorKindList(int floor);
// Draws dungeon 5's band kinds of the run into gFloorState.bandSpawnKinds 1..20.
void RollDungeonFiveBandKinds();
// Loads the monster sheets of the current floor's list, the missing ones
// together, then has the next floor's decoded in the background
// (KitQueueGraph). Sheets loaded earlier in the same dungeon stay; in
// another dungeon the unlisted ones are unloaded, and without a list (the
// hub) every sheet. Dungeon 4 has no list: its spawns load their kinds, which
// stay in the dungeon too. A sheet that failed is tried again.
void LoadFloorEnemyImages();
