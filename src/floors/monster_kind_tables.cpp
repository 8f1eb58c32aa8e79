/*
 * Decides which monster kinds a floor can produce and keeps the matching sprite sheets in memory.
 * Lookups turn an area and floor into a row and a length, and a uniform draw over that length
 * picks the kind. A floor event replaces the table's result. The picker and the list builder share
 * gFloorState.floorKinds, so each overwrites what the other left there. On floor entry the same
 * rows tell which sheets to load at once and which to queue for the floor after.
 */
#include "floors/monster_kind_tables.h"

#include <cstring>
#include <string>
#include <vector>

#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/graph_queue.h"
#include "kit/kit.h"

// clang-format off
const int32_t kFloorKindListsD1[13][20] = {
    {203, 203},  // 1
    {1, 5, 147},  // 2
    {93, 2, 93, 147},  // 3
    {93, 93, 93, 93},  // 4
    {51, 94, 93, 3},  // 5
    {51, 94, 93, 3},  // 6
    {7, 9, 51, 6, 94},  // 7
    {52, 7, 9, 6},  // 8
    {134, 52, 7, 9, 6},  // 9
    {99, 13, 134, 141, 101, 52},  // 10
    {99, 13, 134, 141, 101, 52},  // 11
    {8, 24, 25},  // 12
    {90},  // 13
};
// Each entry must equal the number of kinds written in the matching row above. Too small a count
// hides the kinds at the row's end, and too large a count lets a draw land on the zero padding.
// Floor 3 has 4 entries, {93, 2, 93, 147}, so kind 93 comes up in 2 of 4 draws and kinds 2 and 147
// in 1 of 4 each.
const int32_t kFloorKindCountsD1[13] = {
    2, 3, 4, 4, 4, 4, 5, 4, 5, 6, 6, 3, 1,
};

// Floors 10, 11, 13 and 18 fill all 10 places, so their rows have no closing 0. The length must
// come from the counts, not from a search for the first 0.
const int32_t kFloorKindListsD2[30][10] = {
    {1, 5, 79},  // 1
    {1, 5, 79, 2},  // 2
    {93, 2, 3, 5},  // 3
    {94, 77, 93, 3, 2},  // 4
    {51, 94, 77, 93, 3},  // 5
    {7, 9, 39, 51, 94, 77, 3},  // 6
    {6, 76, 26, 7, 9, 39, 51, 94, 175},  // 7
    {52, 76, 26, 7, 9, 39, 6, 175},  // 8
    {4, 134, 141, 52, 76, 26, 6, 175, 193},  // 9
    {119, 99, 13, 4, 134, 141, 101, 76, 52, 193},  // 10
    {71, 12, 119, 99, 13, 4, 134, 141, 101, 193},  // 11
    {28, 56, 71, 12, 119, 13, 4, 134, 101},  // 12
    {131, 148, 28, 31, 56, 71, 12, 134, 193, 194},  // 13
    {115, 11, 131, 148, 28, 31, 56, 194},  // 14
    {45, 29, 115, 11, 131, 148, 28, 31, 194},  // 15
    {47, 45, 29, 115, 11, 131, 148, 206},  // 16
    {136, 27, 47, 45, 29, 115, 11, 179, 206},  // 17
    {48, 38, 78, 136, 27, 47, 45, 29, 179, 206},  // 18
    {17, 46, 48, 38, 78, 136, 27, 179, 206},  // 19
    {97, 125, 17, 46, 48, 38, 78, 179, 206},  // 20
    {204, 69, 97, 125, 17, 46, 12, 18},  // 21
    {18, 59, 145, 204, 97, 125, 69, 17, 46},  // 22
    {35, 135, 18, 59, 145, 204, 97, 69},  // 23
    {10, 35, 135, 18, 59, 145, 204},  // 24
    {95, 63, 10, 35, 135, 59, 204},  // 25
    {32, 84, 43, 85, 95, 63, 10, 35},  // 26
    {44, 72, 66, 32, 84, 43, 85, 95, 63},  // 27
    {113, 15, 123, 44, 72, 66, 32, 84, 43},  // 28
    {80, 65, 113, 15, 123, 44, 72, 66, 119},  // 29
    {80, 65, 113, 15, 123, 44, 72, 119},  // 30
};
// A kind added to a row is drawn only once its count is raised too. Floor 2 is floor 1 plus kind
// 2, so its count goes from 3 to 4 and the chance of kinds 1, 5 and 79 falls from 1/3 to 1/4 each.
const int32_t kFloorKindCountsD2[30] = {
    3, 4, 4, 5, 5, 7, 9, 8, 9, 10, 10, 9, 10, 8, 9, 8, 9, 10, 9, 9, 8, 9, 8, 7, 7, 8, 9, 9, 9, 8,
};

// FloorKindRow hands out these rows for area 3 and area 7 alike, so an edit changes both dungeons.
// On floor 99 kind 166 fills six of the seven places, which gives it 6/7 of the draws and kind 157
// the remaining 1/7.
const int32_t kFloorKindListsD3[99][10] = {
    {5, 1, 147, 79},  // 1
    {5, 1, 147, 79, 88, 2},  // 2
    {93, 94, 147, 88, 3, 2},  // 3
    {93, 94, 147, 88, 3, 2},  // 4
    {93, 94, 51, 3, 2, 77},  // 5
    {93, 7, 51, 9, 77, 175},  // 6
    {73, 7, 51, 9, 39, 76, 52, 6, 175},  // 7
    {73, 7, 9, 39, 76, 52, 26, 6, 175},  // 8
    {73, 7, 9, 39, 76, 52, 26, 4, 6, 175},  // 9
    {13, 9, 26, 4, 138, 6, 175, 182},  // 10
    {134, 13, 26, 4, 101, 138, 175, 182, 193},  // 11
    {134, 13, 119, 101, 99, 138, 182, 193},  // 12
    {134, 13, 119, 99, 141, 148, 71, 140, 182, 193},  // 13
    {134, 13, 119, 99, 141, 148, 71, 140, 182, 193},  // 14
    {28, 99, 141, 148, 71, 140, 97, 194},  // 15
    {12, 28, 99, 56, 148, 71, 115, 194},  // 16
    {12, 28, 99, 56, 131, 71, 115, 194},  // 17
    {12, 31, 56, 131, 47, 27, 115, 174},  // 18
    {12, 31, 48, 131, 47, 27, 115, 174},  // 19
    {12, 31, 46, 48, 11, 47, 27, 174},  // 20
    {12, 17, 46, 48, 11, 47, 27, 35, 174},  // 21
    {12, 17, 46, 48, 11, 47, 27, 35, 174},  // 22
    {12, 17, 46, 48, 11, 47, 27, 35, 174},  // 23
    {69, 38, 136, 204, 45, 29, 85, 206},  // 24
    {69, 38, 136, 204, 45, 10, 85, 206},  // 25
    {69, 38, 136, 204, 45, 10, 85, 206},  // 26
    {69, 38, 84, 204, 95, 10, 85, 206},  // 27
    {125, 72, 38, 84, 204, 95, 10, 85},  // 28
    {125, 72, 38, 84, 65, 95, 10, 66, 179},  // 29
    {125, 72, 38, 84, 65, 95, 10, 66, 179},  // 30
    {125, 59, 63, 145, 78, 43, 18, 66, 179},  // 31
    {125, 59, 63, 145, 78, 43, 18, 66, 179},  // 32
    {125, 59, 63, 145, 78, 43, 18, 44},  // 33
    {123, 59, 63, 145, 78, 43, 135, 44},  // 34
    {123, 59, 63, 15, 78, 43, 135, 44},  // 35
    {123, 59, 63, 15, 78, 43, 135, 44},  // 36
    {123, 80, 63, 15, 78, 43, 135, 44},  // 37
    {123, 80, 63, 15, 78, 43, 135, 32, 169},  // 38
    {123, 80, 63, 15, 78, 43, 135, 32, 169},  // 39
    {30, 59, 32, 113, 17, 26, 119, 169},  // 40
    {30, 59, 32, 113, 17, 26, 119, 169},  // 41
    {30, 59, 32, 113, 17, 26, 119, 169},  // 42
    {30, 59, 32, 113, 17, 26, 119},  // 43
    {30, 59, 32, 113, 17, 26, 119},  // 44
    {30, 59, 32, 113, 17, 26, 119},  // 45
    {30, 59, 32, 113, 17, 26, 119},  // 46
    {122, 121, 100, 152, 78, 160, 18},  // 47
    {122, 121, 100, 152, 78, 160, 18},  // 48
    {122, 121, 100, 152, 78, 160, 18, 198},  // 49
    {122, 121, 100, 152, 78, 160, 18, 198},  // 50
    {122, 121, 100, 152, 78, 160, 18, 198},  // 51
    {122, 121, 100, 152, 78, 160, 18, 198},  // 52
    {122, 121, 100, 152, 78, 160, 18, 198},  // 53
    {155, 156, 157, 86, 51, 71, 144, 14},  // 54
    {155, 156, 157, 86, 52, 71, 144, 14},  // 55
    {155, 156, 157, 86, 52, 11, 144, 14},  // 56
    {155, 156, 157, 86, 51, 71, 144, 18, 14},  // 57
    {155, 156, 157, 86, 51, 71, 144, 18, 14},  // 58
    {155, 156, 157, 86, 52, 71, 144, 18, 14},  // 59
    {128, 158, 150, 68, 67, 151, 172},  // 60
    {128, 158, 150, 68, 67, 151, 172},  // 61
    {128, 158, 150, 68, 67, 151, 172},  // 62
    {128, 158, 150, 68, 67, 151, 172},  // 63
    {128, 158, 150, 68, 67, 151, 172},  // 64
    {128, 158, 150, 68, 67, 151, 172},  // 65
    {128, 158, 150, 68, 67, 151, 172},  // 66
    {110, 109, 87, 139, 135, 56, 136},  // 67
    {110, 109, 87, 139, 135, 56, 136},  // 68
    {110, 109, 87, 139, 135, 56, 136},  // 69
    {110, 109, 87, 139, 135, 56, 136},  // 70
    {110, 109, 87, 139, 135, 56, 136},  // 71
    {110, 109, 87, 139, 135, 56, 136},  // 72
    {110, 109, 87, 139, 135, 56, 136},  // 73
    {110, 109, 87, 139, 135, 56, 136},  // 74
    {124, 127, 99, 30, 154, 85, 181},  // 75
    {124, 127, 99, 30, 154, 85, 181},  // 76
    {124, 127, 99, 30, 154, 85, 181},  // 77
    {124, 127, 99, 30, 154, 85, 181},  // 78
    {124, 127, 99, 30, 154, 85, 181},  // 79
    {124, 133, 129, 126, 137, 21, 64},  // 80
    {124, 133, 129, 126, 137, 21, 64},  // 81
    {124, 133, 129, 126, 137, 21, 64},  // 82
    {124, 133, 129, 126, 137, 21, 64},  // 83
    {153, 133, 129, 126, 137, 21, 64},  // 84
    {153, 133, 129, 126, 137, 21, 64},  // 85
    {153, 133, 129, 126, 137, 21, 64},  // 86
    {153, 133, 129, 126, 137, 21, 64, 159},  // 87
    {153, 133, 129, 126, 137, 21, 64, 159},  // 88
    {153, 133, 129, 126, 137, 21, 64, 159},  // 89
    {111, 98, 120, 60, 114, 118, 151, 181, 187},  // 90
    {111, 98, 120, 60, 114, 118, 151, 181, 187},  // 91
    {111, 98, 120, 60, 114, 118, 151, 181, 187},  // 92
    {111, 98, 120, 60, 114, 118, 151, 111, 187},  // 93
    {111, 98, 120, 60, 114, 118, 151, 111, 187},  // 94
    {111, 98, 120, 60, 114, 118, 151, 111, 187},  // 95
    {111, 98, 120, 60, 114, 118, 151},  // 96
    {111, 98, 120, 60, 114, 118, 151},  // 97
    {111, 98, 120, 60, 114, 118, 151},  // 98
    {166, 166, 166, 166, 166, 166, 157},  // 99
};
// Repeated kinds count once per place, because the draw picks a position and not a kind: floor 99
// has 7 here although it names two kinds.
const int32_t kFloorKindCountsD3[99] = {
    4, 6, 6, 6, 6, 6, 9, 9, 10, 8, 9, 8, 10, 10, 8, 8, 8, 8, 8, 8, 9, 9, 9, 8, 8, 8, 8, 8, 9, 9, 9, 9, 8, 8, 8, 8, 8, 9, 9, 8, 8, 8, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 9, 9, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 9, 9, 9, 9, 9, 9, 7, 7, 7, 7,
};

// Several rows weight their kinds by repeating them. Floor 9 names 52 and 6 twice among seven
// places, so each has a chance of 2/7, while 73, 4 and 101 have 1/7. Floor 46 gives 137 three
// places in seven, and floor 49 gives three to 114 instead.
const int32_t kFloorKindListsD5[50][10] = {
    {5, 1, 147},  // 1
    {1, 88, 2, 5},  // 2
    {88, 94, 3, 2},  // 3
    {94, 3, 51, 175},  // 4
    {94, 51, 3, 175},  // 5
    {13, 51, 9, 39, 119, 175},  // 6
    {13, 9, 39, 52, 119, 175},  // 7
    {73, 71, 39, 52, 6, 9},  // 8
    {73, 52, 6, 4, 52, 6, 101},  // 9
    {138, 134, 148, 13, 6, 101},  // 10
    {134, 13, 4, 138, 148, 193},  // 11
    {134, 13, 194, 97, 4, 193},  // 12
    {134, 13, 194, 97, 4, 193},  // 13
    {11, 27, 28, 31, 131, 174},  // 14
    {11, 27, 28, 31, 131, 174},  // 15
    {11, 27, 28, 31, 131, 174, 206},  // 16
    {11, 27, 28, 31, 131, 174, 206},  // 17
    {12, 17, 27, 18, 29},  // 18
    {12, 17, 27, 18, 29},  // 19
    {134, 148, 160, 157, 156, 154, 80, 72},  // 20
    {17, 47, 27, 35, 18},  // 21
    {69, 204, 85, 18, 38},  // 22
    {69, 204, 85, 179, 18, 38},  // 23
    {125, 38, 204, 10, 85, 85, 179},  // 24
    {59, 63, 43, 135, 44, 179},  // 25
    {59, 63, 43, 135, 44, 179},  // 26
    {59, 63, 43, 135, 44, 78},  // 27
    {32, 86, 78, 51, 2, 198},  // 28
    {32, 86, 78, 51, 2, 198},  // 29
    {32, 86, 78, 51, 2, 198},  // 30
    {122, 160, 144, 128, 100, 14},  // 31
    {122, 160, 144, 128, 100, 14},  // 32
    {128, 68, 67, 144, 156, 14},  // 33
    {128, 68, 67, 144, 156, 14},  // 34
    {128, 68, 67, 144, 156, 14},  // 35
    {110, 109, 87, 139, 86},  // 36
    {110, 109, 87, 139, 86},  // 37
    {110, 109, 87, 139, 86},  // 38
    {129, 154, 110, 109, 153},  // 39
    {129, 154, 110, 109, 153},  // 40
    {129, 154, 110, 153, 181, 187},  // 41
    {129, 154, 110, 153, 181, 187},  // 42
    {187, 133, 64, 98, 181, 187},  // 43
    {187, 133, 64, 98, 181, 187},  // 44
    {187, 133, 64, 98, 181, 187},  // 45
    {111, 159, 114, 159, 137, 137, 137},  // 46
    {111, 159, 114, 159, 137, 137, 137},  // 47
    {111, 159, 114, 159, 137, 114, 137},  // 48
    {111, 159, 114, 159, 137, 114, 114},  // 49
    {93, 100, 148, 157},  // 50
};
const int32_t kFloorKindCountsD5[50] = {
    3, 4, 4, 4, 4, 6, 6, 6, 7, 6, 6, 6, 6, 6, 6, 7, 7, 5, 5, 8, 5, 5, 6, 7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 7, 4,
};

// Many rows equal those of dungeon 2, but this is a separate copy: a change there does not reach
// dungeon 6. Floor 8, for example, also has kind 182 here.
const int32_t kFloorKindListsD6[30][10] = {
    {1, 5, 79},  // 1
    {1, 5, 79, 2},  // 2
    {93, 2, 3, 5},  // 3
    {94, 77, 93, 3, 2},  // 4
    {51, 94, 77, 93, 3},  // 5
    {7, 9, 39, 51, 94, 77, 3},  // 6
    {6, 76, 26, 7, 9, 39, 51, 94, 175},  // 7
    {52, 76, 26, 7, 9, 39, 6, 175, 182},  // 8
    {4, 134, 141, 52, 76, 26, 6, 175, 182},  // 9
    {119, 99, 13, 4, 134, 141, 101, 76, 52},  // 10
    {71, 12, 119, 99, 13, 4, 134, 141, 101},  // 11
    {28, 56, 71, 12, 119, 13, 4, 134, 101},  // 12
    {131, 148, 28, 31, 56, 71, 12, 134},  // 13
    {115, 11, 131, 148, 28, 31, 56},  // 14
    {45, 29, 115, 11, 131, 148, 28, 31},  // 15
    {47, 45, 29, 115, 11, 131, 148},  // 16
    {136, 27, 47, 45, 29, 115, 11, 179},  // 17
    {48, 38, 78, 136, 27, 47, 45, 29, 179},  // 18
    {17, 46, 48, 38, 78, 136, 27, 179},  // 19
    {97, 125, 17, 46, 48, 38, 78, 179},  // 20
    {204, 69, 97, 125, 17, 46, 12, 18},  // 21
    {18, 59, 145, 204, 97, 125, 69, 17, 46},  // 22
    {35, 135, 18, 59, 145, 204, 97, 69},  // 23
    {10, 35, 135, 18, 59, 145, 204},  // 24
    {95, 63, 10, 35, 135, 59, 204},  // 25
    {32, 84, 43, 85, 95, 63, 10, 35},  // 26
    {44, 72, 66, 32, 84, 43, 85, 95, 63},  // 27
    {113, 15, 123, 44, 72, 66, 32, 84, 43},  // 28
    {183},  // 29
    {80, 65, 113, 15, 123, 44, 72, 119},  // 30
};
// The 1 for floor 29 leads to GetRand(0), which can only return 0, so a table draw there gives
// kind 183 every time.
const int32_t kFloorKindCountsD6[30] = {
    3, 4, 4, 5, 5, 7, 9, 9, 9, 9, 9, 9, 8, 7, 8, 7, 8, 9, 8, 8, 8, 9, 8, 7, 7, 8, 9, 9, 1, 8,
};

// These rows are not reachable through FloorKindRow, since LastListedFloor gives 0 for area 4. A
// chosen row is copied into gFloorState.floorKinds, which must have room for the widest one, the
// 13 kinds of floor 1.
const int32_t kDungeon4FloorLists[9][13] = {
    {77, 39, 76, 52, 26, 4, 138, 134, 13, 141, 71, 140, 182},  // 1
    {28, 12, 56, 115, 131, 31, 46, 47, 27, 148, 48, 175},  // 2
    {99, 46, 136, 204, 17, 35, 38, 95, 193, 194},  // 3
    {45, 85, 43, 59, 145, 84, 125, 72, 65, 123},  // 4
    {66, 44, 63, 78, 135, 15, 80, 32, 30, 113},  // 5
    {122, 121, 152, 160, 155, 156, 157, 86, 179, 198},  // 6
    {128, 158, 150, 68, 67, 151, 144, 187, 169, 14},  // 7
    {110, 109, 87, 139, 153, 124, 127, 154},  // 8
    {129, 126, 137, 64, 111, 98, 120, 60, 114, 118, 181},  // 9
};
const int32_t kDungeon4FloorCounts[9] = {13, 12, 10, 10, 10, 10, 10, 8, 11};

const int32_t kDungeon4DeepListA[21] = {129, 126, 137, 64, 111, 98, 120, 60, 114, 87, 127, 154, 160, 68, 150, 161, 158, 67, 159, 181, 169};
const int32_t kDungeon4DeepListB[34] = {133, 124, 151, 38, 31, 148, 27, 78, 135, 118, 15, 80, 85, 59, 115, 131, 39, 26, 4, 134, 72, 125, 63, 153, 155, 21, 29, 30, 175, 179, 182, 193, 194, 14};
const int32_t kDungeon4DeepListC[62] = {79, 1, 5, 88, 147, 2, 93, 3, 94, 77, 51, 7, 9, 39, 76, 6, 52, 73, 101, 141, 13, 119, 99, 138, 71, 12, 56, 140, 27, 11, 28, 17, 204, 69, 18, 10, 84, 48, 95, 43, 66, 113, 123, 65, 152, 86, 156, 157, 128, 109, 110, 139, 122, 121, 35, 145, 47, 46, 45, 136, 144, 172};

// Indexed by the event state itself, not by the state minus 1 as the floor tables are, hence the
// empty first row. State 7 gives kind 90 in 4 of 7 draws, 88 in 2 of 7 and 27 in 1 of 7.
const int32_t kEventKindLists[8][7] = {
    {},  // no event
    {40, 41, 42, 54, 47, 79},  // 1
    {47, 39, 35, 145, 147, 147},  // 2
    {17, 17, 31, 17, 31, 31},  // 3
    {78, 119, 121, 122},  // 4
    {100, 100, 48},  // 5
    {2, 51, 52, 71, 11},  // 6
    {90, 90, 90, 90, 88, 88, 27},  // 7
};
const int32_t kEventKindCounts[8] = {0, 6, 6, 6, 4, 3, 5, 7};

// There is no count array, because the draw always runs over all ten columns: every row from 1 on
// must stay completely filled or a slot could get kind 0. In slot 1 kinds 5 and 1 have one chance
// in ten each, and 88, 2, 93 and 3 have two in ten each.
const int32_t kBandKindTable[21][10] = {
    {},  // slot 0 unused
    {5, 1, 88, 88, 2, 2, 93, 93, 3, 3},  // 1
    {94, 51, 7, 7, 9, 9, 39, 39, 77, 77},  // 2
    {76, 76, 52, 52, 6, 6, 73, 73, 4, 4},  // 3
    {138, 138, 134, 134, 99, 99, 119, 119, 141, 141},  // 4
    {148, 148, 71, 71, 140, 140, 28, 28, 12, 12},  // 5
    {31, 27, 56, 56, 131, 131, 47, 47, 115, 115},  // 6
    {46, 46, 48, 48, 11, 11, 35, 35, 69, 69},  // 7
    {125, 125, 38, 38, 14, 204, 29, 10, 10, 136},  // 8
    {63, 63, 145, 145, 78, 78, 43, 43, 45, 45},  // 9
    {72, 72, 65, 65, 66, 66, 123, 123, 135, 135},  // 10
    {15, 15, 80, 80, 44, 44, 32, 32, 113, 113},  // 11
    {30, 30, 122, 122, 121, 121, 152, 152, 160, 160},  // 12
    {157, 157, 157, 156, 156, 156, 86, 86, 155, 155},  // 13
    {158, 158, 158, 68, 68, 68, 128, 128, 21, 21},  // 14
    {87, 87, 87, 150, 150, 150, 150, 67, 67, 67},  // 15
    {110, 110, 110, 110, 139, 139, 139, 172, 172, 172},  // 16
    {129, 129, 129, 124, 124, 137, 137, 137, 126, 126},  // 17
    {159, 159, 159, 159, 151, 151, 151, 133, 133, 133},  // 18
    {120, 120, 120, 120, 114, 114, 114, 98, 98, 98},  // 19
    {111, 111, 111, 60, 60, 60, 120, 120, 64, 64},  // 20
};
// clang-format on

const int32_t* FloorKindRow(int area, int floor, int* count, int* width) {
  // The tables differ in row width, so the switch reduces each one to a pointer to its first
  // element plus a width, and the row is found by arithmetic at the end.
  const int32_t* lists = nullptr;
  const int32_t* counts = nullptr;
  int rowWidth = kFloorKindRowWidth;
  switch (area) {
    case 1:
      lists = &kFloorKindListsD1[0][0];
      counts = kFloorKindCountsD1;
      rowWidth = kFloorKindRowWidthD1;
      break;
    case 2:
      lists = &kFloorKindListsD2[0][0];
      counts = kFloorKindCountsD2;
      break;
    case 3:
    case 7:
      lists = &kFloorKindListsD3[0][0];
      counts = kFloorKindCountsD3;
      break;
    case 5:
      lists = &kFloorKindListsD5[0][0];
      counts = kFloorKindCountsD5;
      break;
    case 6:
      lists = &kFloorKindListsD6[0][0];
      counts = kFloorKindCountsD6;
      break;
    default:
      break;
  }
  // Both outputs are cleared before the range check, so a caller that gets null also reads a
  // length and width of 0.
  if (count != nullptr) *count = 0;
  if (width != nullptr) *width = 0;
  // The bound comes from LastListedFloor, so its switch and the one above must name the same
  // areas, and each limit must match the table chosen here.
  if (lists == nullptr || floor < 1 || floor > LastListedFloor(area)) return nullptr;
  if (count != nullptr) *count = counts[floor - 1];
  if (width != nullptr) *width = rowWidth;
  // The width must be the table's own, or the result points into another floor's row. Floor 3
  // starts at element 2 * 20 = 40 in dungeon 1, but at 2 * 10 = 20 in the others.
  return lists + static_cast<ptrdiff_t>(floor - 1) * rowWidth;
}

int LastListedFloor(int area) {
  switch (area) {
    case 1:
      return kLastListedFloorD1;
    case 2:
      return kLastListedFloorD2;
    case 3:
    case 7:
      return kLastListedFloorD3;
    case 5:
      return kLastListedFloorD5;
    case 6:
      return kLastListedFloorD6;
    // The 0 serves twice: HasFloorTable reads it as "no table", and FloorKindRow rejects every
    // floor, since no floor is both at least 1 and at most 0.
    default:
      return 0;
  }
}

namespace {

bool HasFloorTable(int area) { return LastListedFloor(area) > 0; }

// Copies the event list of the current event state into gFloorState.floorKinds and
// returns its length; 0 when the floor has no event list.
int CopyEventList() {
  // Without an event list this returns before the clearing below, so whatever the caller put into
  // floorKinds survives. BuildFloorKindList depends on that. State 9 is a floor event too but has
  // no list, so it also ends here.
  if (gFloorState.floorEventState < 1 || gFloorState.floorEventState > 7) return 0;
  const int n = kEventKindCounts[gFloorState.floorEventState];
  // Clears what a longer table list may have left: after ten table kinds, the three kinds of state
  // 5 would otherwise be followed by seven old ones.
  std::memset(gFloorState.floorKinds, 0, sizeof gFloorState.floorKinds);
  for (int i = 0; i < n; ++i) gFloorState.floorKinds[i] = kEventKindLists[gFloorState.floorEventState][i];
  return n;
}

}  // namespace

void PickSpawnKind() {
  std::memset(gFloorState.floorKinds, 0, sizeof gFloorState.floorKinds);
  if (HasFloorTable(gHeroState.area)) {
    int count = 0;
    const int32_t* row = FloorKindRow(gHeroState.area, gHeroState.floor, &count);
    // GetRand includes its upper bound, so count - 1 reaches exactly the last used place. A floor
    // past the table yields a null row and takes the fallback kind.
    gFloorState.spawnKind = row != nullptr && count > 0 ? row[GetRand(count - 1)] : kFallbackFloorKind;
  } else if (gHeroState.area == 4) {
    BuildExplicitFloorList();
  }
  // A floor event brings its own monsters, in every dungeon.
  const int n = CopyEventList();
  // This runs after the table draw and overwrites its result. An event floor therefore uses up
  // both sets of random draws, and changing that shifts every later random number.
  if (n > 0) gFloorState.spawnKind = gFloorState.floorKinds[GetRand(n - 1)];
}

// Expects gFloorState.floorKinds to be cleared already, as PickSpawnKind does, because the copy
// below writes only the listed places. The deep lists are drawn from directly and leave floorKinds
// as it is.
void BuildExplicitFloorList() {
  if (gHeroState.floor >= 1 && gHeroState.floor <= kDungeon4ListedFloors) {
    const int n = kDungeon4FloorCounts[gHeroState.floor - 1];
    for (int i = 0; i < n; ++i) gFloorState.floorKinds[i] = kDungeon4FloorLists[gHeroState.floor - 1][i];
    gFloorState.spawnKind = gFloorState.floorKinds[GetRand(n - 1)];
    return;
  }
  // From floor 10 the deep lists mix the whole dungeon; there is no last
  // floor. (Floors below 1 never occur; they take the deep lists too.)
  const int c = GetRand(9);
  // The first draw gives 0 to 9: 0..5 selects list A, 6..8 list B and 9 list C. A second draw then
  // picks the place within that list.
  if (c <= 5) {
    gFloorState.spawnKind = kDungeon4DeepListA[GetRand(kDungeon4DeepCountA - 1)];
  } else if (c <= 8) {
    gFloorState.spawnKind = kDungeon4DeepListB[GetRand(kDungeon4DeepCountB - 1)];
  } else {
    gFloorState.spawnKind = kDungeon4DeepListC[GetRand(kDungeon4DeepCountC - 1)];
  }
}

// The table row comes from the floor passed in, which need not be the hero's own, while the area
// and the event state are the current ones. At most ten places are filled after the clearing, so a
// 0 follows the last kind and marks the end for readers.
void BuildFloorKindList(int floor) {
  std::memset(gFloorState.floorKinds, 0, sizeof gFloorState.floorKinds);
  if (HasFloorTable(gHeroState.area)) {
    int count = 0;
    const int32_t* row = FloorKindRow(gHeroState.area, floor, &count);
    if (row == nullptr) {
      gFloorState.floorKinds[0] = kFallbackFloorKind;
    } else {
      for (int i = 0; i < count && i < 10; ++i) gFloorState.floorKinds[i] = row[i];
    }
  }
  // An event list replaces the table's list entirely, because CopyEventList clears the array
  // before it writes. With no event list the table's kinds stay.
  CopyEventList();
}

void RollDungeonFiveBandKinds() {
  // Makes one draw per slot, 20 in all. Slot 0 is not written, which matches the unused first row
  // of the table.
  for (int slot = 1; slot <= kBandSlots; ++slot) gFloorState.bandSpawnKinds[slot] = kBandKindTable[slot][GetRand(9)];
}

namespace {

// Marks the kinds of `floor`'s list in `area` (the fallback kind beyond the
// table); nothing for an area without a table.
void MarkListedKinds(int area, int floor, bool* kinds) {
  // The function only ever sets flags, so the caller must pass an array of kMonsterImageKinds
  // entries that starts out all false. Kinds repeated in a row collapse into one flag.
  if (!HasFloorTable(area)) return;
  int count = 0;
  const int32_t* row = FloorKindRow(area, floor, &count);
  if (row == nullptr) {
    kinds[kFallbackFloorKind] = true;
    return;
  }
  for (int i = 0; i < 10 && i < count; ++i)
    if (row[i] >= 1 && row[i] < kMonsterImageKinds) kinds[row[i]] = true;
}

// Appends the kinds dungeon 4's spawns may draw on `floor`, the likeliest
// list first.
void AddDungeon4Kinds(int floor, std::vector<int>* kinds) {
  // Appends without removing duplicates, so a kind in two deep lists appears twice in the result.
  auto add = [&](const int32_t* list, int n) { kinds->insert(kinds->end(), list, list + n); };
  if (floor >= 1 && floor <= kDungeon4ListedFloors) {
    add(kDungeon4FloorLists[floor - 1], kDungeon4FloorCounts[floor - 1]);
    return;
  }
  add(kDungeon4DeepListA, kDungeon4DeepCountA);
  add(kDungeon4DeepListB, kDungeon4DeepCountB);
  add(kDungeon4DeepListC, kDungeon4DeepCountC);
}

// At most this many kinds' sheets are queued for decoding ahead on one floor
// entry: their files are read then, on the game's thread.
constexpr int kKindsQueuedPerEntry = 6;

// Has the sheets of the next floor's kinds (those not loaded) decoded in the
// background while this floor is played, so the next entry finds them ready.
void QueueNextFloorSheets() {
  // The order of this list matters, because queueing stops after kKindsQueuedPerEntry kinds.
  // Dungeon 4 keeps the order of its lists, while the other areas go by ascending kind number.
  std::vector<int> next;
  if (gHeroState.area == 4) {
    AddDungeon4Kinds(gHeroState.floor + 1, &next);
  } else {
    bool listed[kMonsterImageKinds] = {};
    MarkListedKinds(gHeroState.area, gHeroState.floor + 1, listed);
    for (int kind = 1; kind < kMonsterImageKinds; ++kind)
      if (listed[kind]) next.push_back(kind);
  }
  int queued = 0;
  for (int kind : next) {
    if (queued == kKindsQueuedPerEntry) break;
    // Any handle other than 0 is skipped, including -1 for a failed load. Going from floor 1 to
    // floor 2 of dungeon 2, kinds 1, 5 and 79 are normally loaded already, so only kind 2 is
    // queued.
    if (kind < 1 || kind >= kMonsterImageKinds || gFloorState.monsterImagesA[kind] != 0) continue;
    const std::string walk = MonsterSheetPath(kind, false);
    const std::string attack = MonsterSheetPath(kind, true);
    // A kind already waiting in the queue does not use up one of the places, so a later entry gets
    // on to kinds further down the list.
    if (KitGraphQueued(walk.c_str()) || KitGraphQueued(attack.c_str())) continue;
    KitQueueGraph(walk.c_str());
    KitQueueGraph(attack.c_str());
    ++queued;
  }
}

}  // namespace

void LoadFloorEnemyImages() {
  // This path leaves sheetsArea as it was. Returning from here to the same dungeon then does not
  // count as a change of dungeon, and since every handle is 0 by then, the listed sheets are
  // simply loaded again.
  if (!HasFloorTable(gHeroState.area) && gHeroState.area != 4) {
    UnloadMonsterImages();
    KitDropQueuedGraphs();
    return;
  }
  // The kinds the floor lists; beyond the table every table spawn is the
  // fallback kind. Dungeon 4's spawns load their own kinds as they come.
  bool listed[kMonsterImageKinds] = {};
  // Marks nothing in dungeon 4, so there the loop below loads no sheets and only frees them. The
  // event state is not consulted: on an event floor these are still the table's kinds.
  MarkListedKinds(gHeroState.area, gHeroState.floor, listed);
  // Within one dungeon the sheets loaded on earlier floors stay: the next
  // floors mostly list the same kinds, and one dungeon's kinds are few enough
  // to keep. Entering another dungeon frees the sheets its first floor does
  // not list. A sheet that failed to load is tried again.
  static int sheetsArea = -1;
  const bool freeUnlisted = gHeroState.area != sheetsArea;
  sheetsArea = gHeroState.area;
  if (freeUnlisted) KitDropQueuedGraphs();
  std::vector<std::string> paths;
  std::vector<int> kinds;
  for (int kind = 0; kind < kMonsterImageKinds; ++kind) {
    int32_t& a = gFloorState.monsterImagesA[kind];
    int32_t& b = gFloorState.monsterImagesB[kind];
    // Both sheets of a kind are freed and reset as a pair, even if only one of them failed,
    // because the test for a missing kind looks at the walk handle alone. With a back at 0, a
    // listed kind is picked up again by the next test in the same pass.
    if (a != 0 && ((freeUnlisted && !listed[kind]) || a < 0 || b < 0)) {
      DeleteGraph(a);
      DeleteGraph(b);
      a = 0;
      b = 0;
    }
    if (listed[kind] && a == 0) {
      kinds.push_back(kind);
      paths.push_back(MonsterSheetPath(kind, false));
      paths.push_back(MonsterSheetPath(kind, true));
    }
  }
  // The missing sheets are decoded together (those queued on the floor
  // before are mostly decoded already).
  std::vector<const char*> names;
  // The pointers are taken only once paths is complete, since a further push_back could move the
  // strings and leave earlier pointers dangling.
  for (const std::string& p : paths) names.push_back(p.c_str());
  std::vector<int> handles(names.size());
  KitLoadGraphs(names.data(), static_cast<int>(names.size()), handles.data());
  // Each kind added two paths, so kind i owns handles 2i and 2i + 1. Entering floor 3 of dungeon 1
  // with nothing loaded gives kinds 2, 93, 147 and six paths; handles 2 and 3 belong to kind 93.
  for (size_t i = 0; i < kinds.size(); ++i) {
    gFloorState.monsterImagesA[kinds[i]] = handles[2 * i];
    gFloorState.monsterImagesB[kinds[i]] = handles[2 * i + 1];
  }
  // Must come after the handles are stored: the queueing skips kinds with a nonzero handle and
  // would otherwise queue sheets that were just loaded.
  QueueNextFloorSheets();
}
