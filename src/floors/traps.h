// Traps of the floor: the kind names, the number of random traps, placement
// with its request flags, the ring of sound traps round the arriving hero,
// stepping on a trap with its firing roll, the used-up roll and the magnet
// pull.
//
// Kinds 1..35 are the dungeon's own traps, acting on the hero; kinds 77..99
// other than 95 are laid by the hero's side or mark places and act on
// monsters; kind 95 is laid by a dying monster and acts on the hero.
//
// What PlaceTrap is asked for comes as its TrapRequest; the given cell is
// (gFloorState.placeX, gFloorState.placeY). gFloorState.monsterHouseSpawn (the given-cell request)
// and gFloorState.spawnFromLayout (puzzle placement, with gFloorState.trapForcedKind) are state
// shared with SpawnMonster.
#pragma once

#include <cstdint>

constexpr int kTrapKinds = 100;
constexpr int kTrapNameBytes = 30;
constexpr int kTrapDescriptionBytes = 50;
// Placement requests are refused once the table holds more than this many records.
constexpr int kTrapPlacementLimit = 200;

// What a caller asks of PlaceTrap (all 0: fill records 1..trapCount at random).
struct TrapRequest {
  // make exactly one record
  uint8_t trapPlaceSingle = 0;
  // the given cell may border a corridor
  uint8_t trapAllowCorridor = 0;
  // a free cell round (placeX, placeY)
  uint8_t trapNearCell = 0;
  // 1..5: a fixed hub cell, kind 96
  uint8_t hubTrapSpot = 0;
  // (placeX, placeY), no further test
  uint8_t trapAtPlaceCell = 0;
  // kind 17 (the monster house)
  uint8_t trapReqHouseLandmine = 0;
  // kind 95 on (placeX, placeY)
  uint8_t trapReqRoseThorn = 0;
  // kind 29
  uint8_t trapReqGlass = 0;
  // kind 9, 14 or 20
  uint8_t trapReqSoundWord = 0;
  // kind 81
  uint8_t trapReqSticker = 0;
  // kind 17, visible
  uint8_t trapReqLandmine = 0;
  // 1 kind 18 (hidden), 2 kind 2
  uint8_t trapReqMonsterKind = 0;
  // kind 80 on (placeX, placeY)
  uint8_t trapReqSandFigure = 0;
  // kind 86
  uint8_t trapReqSnail = 0;
  // kind 82 on (placeX, placeY)
  uint8_t trapReqFireHole = 0;
  // kind 30
  uint8_t trapReqBloodSpear = 0;
  // leave the trap hidden
  uint8_t trapReqHidden = 0;
};

// Fills the kind names and descriptions (bounded copies). Start-up loading
// calls it once.
void InitTrapKindTable();
// 1 for the kinds a trap record may hold: 1..35 and 77..99.
bool IsTrapKind(int kind);
// The floor without traps: the table, its grid and the count all 0.
void ClearTraps();
// Clears the trap table and grid, sets the floor's random trap count and
// lays that many traps (none in event state 9).
void PlaceFloorTraps();
// Places one trap (request.trapPlaceSingle) or fills records 1..gFloorState.trapCount, as the
// request says; x and y are read only with gFloorState.spawnFromLayout. A refused
// single placement leaves the tables and gFloorState.trapCount as they were; a forced
// kind that is no trap kind is refused.
void PlaceTrap(int x, int y, const TrapRequest& request);
// One blood spear (kind 30) on a free cell round (x, y): the spear maker's
// answer to a blow.
void PlaceBloodSpearBeside(int x, int y);
// Lays sound traps on the free cells of the 3 by 3 block round the hero.
void SurroundHeroWithSoundTraps();
// The hero's cell holds a trap: the stepping message, the foresight, the
// firing roll, the effect or the report, and the used-up roll. The caller
// treats HP of 0 or less as death afterwards.
void StepOnTrap();
// The used-up roll after trap `trapIndex` fired (removed 1 time in 6; some
// kinds always stay or always go).
void MaybeRemoveFiredTrap(int trapIndex);
// Takes trap `trapIndex` off the floor: kind, x and y become 0 and its grid
// cell 0. The record keeps its slot.
void RemoveTrap(int trapIndex);
// One flying object hits the magnetised hero (level 0: a random object each
// turn; from trap kind 18 the new magnet level).
void ApplyMagnetPull(int level);
