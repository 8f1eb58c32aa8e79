#include "puzzle/puzzle_state.h"

int32_t gPuzzlePage = 1;
int32_t gPuzzleRow = 1;
int32_t gPuzzleCursorY = 106;
char* gPuzzleNames = nullptr;
int32_t gPuzzleCount = 0;
std::vector<std::string> gPuzzleFilePaths;
int32_t gPuzzleItemKind = 0;
char gPuzzleRefusal[kPuzzleRefusalBytes] = {};
