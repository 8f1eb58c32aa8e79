#include "puzzle/puzzle_state.h"

char* gPuzzleNames = nullptr;
int32_t gPuzzleCount = 0;
std::vector<std::string> gPuzzleFilePaths;
int32_t gPuzzleItemKind = 0;
char gPuzzleRefusal[kPuzzleRefusalBytes] = {};
