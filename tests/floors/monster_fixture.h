// Shared helpers of the monster tests: a clean world with the catalogue
// built, hand-made rooms and the hero's cell (the monster table check is
// shared with the soak in support/world_checks.h).
#pragma once

#include <string>
#include <vector>

#include "kit/kit.h"
#include "support/world_checks.h"

// ResetFloorWorld (every spawn request and the state the spawner reads with the
// records) plus the monster catalogue, a hero of level 1 with 15 HP facing
// down, and the monsters' animation frame at rest.
void ResetMonsterWorld();
// Every spawn request and option global cleared.
void ClearSpawnRequests();
// Writes room `room` as the rectangle x0..x1, y0..y1 (inclusive) with room
// kind `kind` (1 plain, 2 the shop).
void MakeRoom(int room, int x0, int y0, int x1, int y1, int kind = 1);
// Puts the hero on (x, y) with his cell mark.
void PutHero(int x, int y);
// The cell draws (x, y) of a random search, for scripted spawns.
std::vector<KitDraw> CellDraws(std::initializer_list<std::pair<int, int>> cells);
// Records the paths the kit's file layer is asked to open while alive. A path
// containing one of `served` opens as a 1x1 PNG; every other path is refused
// (as with a missing data set).
class FileOpenRecorder {
 public:
  explicit FileOpenRecorder(std::vector<std::string> served = {});
  ~FileOpenRecorder();
  FileOpenRecorder(const FileOpenRecorder&) = delete;
  FileOpenRecorder& operator=(const FileOpenRecorder&) = delete;
  static std::vector<std::string>& Paths();
};
