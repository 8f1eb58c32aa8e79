// The two sprite sheets of each monster kind.
#pragma once

#include <cstdint>
#include <string>

// Walk sheet and attack sheet handles by monster kind 0..249; 0 = not
// loaded, -1 = the file could not be loaded (the monster is drawn without it).
constexpr int kMonsterImageKinds = 250;

// The file of a kind's walk sheet, or with attack its attack sheet.
std::string MonsterSheetPath(int kind, bool attack);
// Loads the walk and attack sheets of a monster kind unless already loaded.
// A kind outside 1..249 loads nothing.
void LoadMonsterImages(int kind);
// Deletes every loaded monster sheet; every handle is 0 afterwards.
void UnloadMonsterImages();
