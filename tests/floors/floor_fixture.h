// Shared helpers of the floor tests: a clean world, scripted room cells, the
// floor build as the floor entry runs it, and floor invariant checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kit.h"

// The records of play back to their start values (tests/support/world_reset.h)
// with an empty picture buffer, in dungeon 2, floor 10.
void ResetFloorWorld();

// Draws of one room cell for a scripted BuildRandomFloor, in the builder's
// order (shape, size, origin, four doors).
// An empty cell: r1 = 0, origin (0, 0), doors 0.
std::vector<KitDraw> EmptyCellDraws();
// A plain room of w x h at origin offsets (ox, oy) (the origin is
// R - w - ox, B - h - oy) with door choices (1-based) top, bottom, left, right.
std::vector<KitDraw> PlainCellDraws(int w, int h, int ox = 0, int oy = 0, int top = 1, int bottom = 1, int left = 1,
                                int right = 1);
// Concatenates draw lists.
std::vector<KitDraw> Join(std::initializer_list<std::vector<KitDraw>> parts);

// The terrain build of a random floor as the floor entry runs it: clear, build
// and test up to 1000 times, dig the corridors. Returns the number of builds.
int BuildRandomFloorAsEntry();

// Empty when every room floor cell is reachable from every other by 8-way
// steps over room and corridor cells that never cut a wall corner; else a
// description.
std::string CheckRoomsConnected();
// The same for any floor, rooms or none (a maze is corridors only): every
// room and corridor cell is reachable from the hero's cell.
std::string CheckFloorReachable();

// "seed N:\n" + the floor picture, for failure messages.
std::string FloorReport(unsigned seed);
