// Drawing routines that later work fills in.
#include "render/scene.h"

// Filled in when the scene compositor lands.
void DrawScene() {}
// Filled in when the map terrain layer lands.
void ComposeTilesetImages() {}
