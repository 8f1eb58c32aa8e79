// Shell routines that later work fills in.
#include "shell/music.h"
#include "shell/title.h"

// Filled in when the title screen and main menu land.
void RunTitleScreen() {}
// Filled in when the title screen and main menu land.
int CreateTempFile(char* path) {
  if (path != nullptr) path[0] = '\0';
  return -1;
}
// Filled in when music and sound effects land.
void PlayRequestedTrack() {}
