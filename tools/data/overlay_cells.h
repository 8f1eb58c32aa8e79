// The cells of the sheets that the overlay drawers read: each gets a picture
// when the sheet's own pictures leave it empty (sheets_overlays.cpp).
#pragma once

#include <vector>

#include "image.h"

namespace standin {

struct OverlayCell {
  int slot, x, y, w, h;
};

// Whether the w by h cell at (x, y) holds next to nothing (a neighbour's
// edge at most): such a cell gets a picture.
bool IsBareCell(const Image& img, int x, int y, int w, int h);

// The cells effect rows 1..59 and 107..161 read (11 stands for both DISC
// figure sheets, 11 and 1).
void AddEffectRowEndCells(std::vector<OverlayCell>& cells);
// The pictures of those rows drawn as what they show (the traps' pictures,
// the aura and blast strips), before the remaining cells get plain ones.
void PaintEffectRowEndPictures(Image& img, int slot);

// The story scenes' own pictures on `slot` (the salon, the after-images'
// glint, the cut-in, the signboard and the face-reading screen), painted
// before the plain fills.
void PaintStoryPictures(Image& img, int slot);

}  // namespace standin
