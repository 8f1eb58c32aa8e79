// Shared set-up of the hero, hero-mark and map-object tests: the scene's
// world with a room round the hero, every pose and condition clear, and
// cell-ID sheets in the picture slots, so a pixel read back names the sheet
// and the 40 by 40 cell that landed there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "floors/monster_images.h"
#include "render/scene_fixture.h"
#include "resources/resources.h"

namespace herotest {

// "slot:x,y" for the cell (x, y) of the cell-ID sheet in gResourceState.images[slot]
// (gFloorState.monsterImagesA sheets read "monster:x,y"), "none" for black and "#rrggbb"
// for any other colour.
std::string Name(uint32_t rgb);
// The colour of cell (sx, sy) (its top-left pixel) of the cell-ID sheet of a slot.
uint32_t SlotCell(int slot, int sx, int sy);
// The cell named at a canvas pixel.
std::string At(int x, int y);

// A marker sheet for slot 3: transparent except for a 6 by 6 block inside
// each listed cell, the i-th listed cell's block at MarkerOffset(i) of its
// cell, in that cell's colour. Reading the canvas at those blocks tells which
// of the listed cells were drawn, however they overlap.
struct SheetCell {
  int x, y;
};
int MakeMarkerSheet(const std::vector<SheetCell>& cells);
scenetest::Point MarkerOffset(int index);
// The listed cells whose blocks show on the canvas for a picture at (x, y),
// at alpha `alpha` over black.
std::vector<std::string> MarkersAt(const std::vector<SheetCell>& cells, int x, int y, int alpha = 255);

// Puts back the picture slots the test sheets took, so later tests of other
// drawers see the slots as they were.
class HeroDrawTest : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  int32_t savedSlots_[kImageSlots] = {};
  int32_t savedMonsterA_[kMonsterImageKinds] = {};
  int32_t savedMonsterB_[kMonsterImageKinds] = {};
};

// The scene's world (ResetSceneWorld) with every pose, condition and object
// flag the hero and object drawers read back at rest: the hero standing on
// open floor at (20, 20) facing down, healthy, the test sheets in place.
void ResetHeroWorld();
// Every pose and condition of the hero back to 0 (the tests leave none behind).
void ClearHeroPoses();

}  // namespace herotest
