// The two sprite sheets of each monster kind.
#pragma once

// Loads the walk and attack sheets of a monster kind unless already loaded.
void LoadMonsterImages(int kind);
