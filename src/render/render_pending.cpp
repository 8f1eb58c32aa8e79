// Drawing routines that later work fills in.
#include "render/scene.h"

// Filled in when the scene compositor lands.
void DrawScene() {}
// Filled in when the map terrain layer lands.
void ComposeTilesetImages() {}
// Filled in when the title cards land.
void ShowFloorTitleCard() {}
// Filled in when the message window drawing lands.
void AnimateMessageScroll() {}
// Filled in when the mini-map lands.
void BuildMiniMap() {}
