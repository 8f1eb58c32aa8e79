// The seams through which the world and the presenter reach the drawers
// (stage/picture_seams.h, frame/frame.h), filled with the real routines.
#include "effects/scene_pictures.h"
#include "frame/frame.h"
#include "render/darkness_minimap.h"
#include "render/hud.h"
#include "render/scene.h"
#include "render/terrain.h"
#include "stage/picture_seams.h"

PictureSeams gPictureSeams = {BuildMiniMap, ComposeTilesetImages, ShowFloorTitleCard, StartTitleCardFade,
                              PutAwayScenePictures};

PresenterSeams gPresenterSeams = {DrawScene};
