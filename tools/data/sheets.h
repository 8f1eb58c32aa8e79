// The pictures of the stand-in data set, each laid out cell for cell as the
// drawing code reads it.
#pragma once

#include <string_view>

#include "image.h"

namespace standin {

// Files.
Image BuildMainSheet();             // "img3.PNG": title pictures, loading bar, blocked maps
Image BuildMonsterWalkSheet(int kind);    // "enemy_image/img_enemy_a%d.PNG"
Image BuildMonsterAttackSheet(int kind);  // "enemy_image/img_enemy_b%d.PNG"
Image BuildStandExSheet();          // "standex.png": the figure of kind 167
Image BuildBigFigureSheet();        // "oh_img.PNG": the 80 by 80 figures of DISC kind 135
Image BuildLightMask();             // "img_mask.png": the lit disc of a corridor

// The ten pictures of the image blob, by the image slot they fill.
Image BuildSystemSheet();           // slot 8
Image BuildFixedMapSheet();         // slot 18
Image BuildSecondIconSheet();       // slot 23
Image BuildEffectSheet64();         // slot 35
Image BuildCharacterSheet();        // slot 3
Image BuildFigureSheet(bool star);  // slot 11, or slot 1 (DISCs with a star)
Image BuildBannerSheet();           // slot 34
// The text of the title card's banner drawn at (x, y) of slot 34's sheet;
// empty for a point where no banner starts.
std::u8string_view BannerText(int x, int y);
Image BuildItemIconSheet();         // slot 9
Image BuildMapObjectSheet();        // slot 14
// A cell on the view's top row lies partly under the status line, whose text
// ends above this row of the cell: the small bright pieces drawn there (the
// hub's terminal and swirl in its top wall row, the torches of the wall
// faces) keep below it.
constexpr int kBelowStatusText = 24;

// Fills the cells of `slot` that the overlay drawers read and no other
// picture of the sheet took (slot 1 and 11: the DISC figure sheets).
void FillOverlayCells(Image& img, int slot);
// The same for the cells of effect rows 60..106 and the small overlays (and
// the zoom picture of slot 18); FillOverlayCells calls it for its slots.
void FillEffectRowCells(Image& img, int slot);

}  // namespace standin
