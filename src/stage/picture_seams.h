// The drawers that game logic runs at a moment of its own rather than in the
// next presented frame: the mini-map's rebuild after the floor changed, the
// water pictures of a new tile set, the floor's title card and its fade, and
// the scene pictures put away at a run's boundary. The drawers sit above the
// world, so render/ defines the seams with the real routines
// (render/picture_seams.cpp): any program that links the world gets them.
#pragma once

struct PictureSeams {
  // BuildMiniMap: redraws the mini-map's markers; 1 without drawing while the
  // map is blocked, else 0.
  int (*buildMiniMap)();
  // ComposeTilesetImages: the current tile set's water pictures.
  void (*composeTilesetImages)();
  // ShowFloorTitleCard: the title card alone, presented as one frame.
  void (*showFloorTitleCard)();
  // StartTitleCardFade: the title card laid over the scene for its fade.
  void (*startTitleCardFade)();
  // PutAwayScenePictures: every effect picture and scene picture off.
  void (*putAwayScenePictures)();
};
extern PictureSeams gPictureSeams;
