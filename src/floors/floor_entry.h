// Entering a floor: the one routine that turns the current dungeon and floor
// into a playable floor (terrain, tile set and water, stairs, items, traps,
// the hero and the creatures that come with him, the floor's monsters, the
// per-floor resets, music, notices and the save), the helpers of the arrival
// and the random teleport of the hero.
//
// Callers of EnterFloor set gHeroState.area, gHeroState.floor and gFloorState.floorEventState and run
// ChooseFloorLayoutKind first.
#pragma once

#include <cstdint>

#include "floors/floors_state.h"

// One creature that follows the hero to the next floor (20 bytes).
struct FollowerRecord {
  int32_t kind;
  int32_t hp;
  int32_t level;
  int32_t exp;
  int32_t flags;  // the monster's creature flags
};
static_assert(sizeof(FollowerRecord) == 20);

// The follower list: entries 1..gHeroState.followerCount (at most 8; entry 0 unused).
constexpr int kMaxFollowers = 8;

// Frames the notices hold the picture.
constexpr int kMonsterHouseNoticeFrames = 25;
constexpr int kGuardianNoticeFrames = 45;

// The last floor of dungeon `area` (0 for dungeons without one).
int LastFloorOf(int area);
// The floor ends its dungeon (its stairs end the run).
bool IsLastFloor(int area, int floor);
// The last floors and floor 20 of dungeon 5, which the builders and the
// guardian notice treat alike.
bool IsGuardedFloor(int area, int floor);

// Builds and shows the floor for gHeroState.area, gHeroState.floor, gFloorState.floorEventState and
// gFloorState.roomGridFloor, and saves the game.
void EnterFloor();
// Sets gFloorState.roomGridFloor for the coming floor: non-zero the room-grid builder,
// 0 the special or fixed floor builder.
void ChooseFloorLayoutKind();
// Puts the stairs on the floor (none on the last floors, whose stairs appear
// when they are cleared).
void PlaceStairs();
// Puts the hero on a free cell of an ordinary room.
void PlaceHeroAtFloorStart();
// The followers of the list, or dungeon 7's chosen companions, or a guest of
// dungeon 2, come onto the floor beside the hero.
void PlaceFollowersOnArrival();
// The monster riding on the hero comes down near him.
void PlaceCarriedEnemyOnArrival();
// Dungeon 5: one band monster of the floor's band kind, one time in three.
void RollFloorBandSpawns();
// Wakes the monster house, shows its notice with its music for 25 frames and
// clears gFloorState.monsterHouseKind so that the notice is shown once.
void AnnounceMonsterHouse();
// The warning of a guarded floor or a floor event, 45 frames.
void AnnounceFloorGuardian();
// Teleports the hero to a random free cell, with the pictures the warp
// controls ask for, and applies the arrival (room, sight, house, shop).
void WarpHeroToRandomTile();
// The random search for a cell to land on, x from GetRand(55) and y from
// GetRand(36): up to 500 draws for a free room cell of another room than the
// hero's, then up to 500 for any free room cell but the hero's, then up to
// 1000 for any free cell that is neither wall nor water but the hero's.
// False (x, y the last draw) when all 2,000 fail.
bool FindRandomLandingCell(int& x, int& y);
// The hero's figure rises out of the picture: hidden, lifted from 160 pixels
// by 20 a frame over 8 frames under the rise picture (selector 1); the
// picture and the selector are cleared after, the hero stays hidden.
void PlayHeroLiftedAway();
