// The terrain round the hero in the real window, drawn from the stand-in data
// set as start-up loads it (the pictures read from their files, the image
// blob unscrambled, all loading stages run): a built dungeon floor and the
// hub. The read-backs are written as "scene_dungeon.png" and "scene_hub.png"
// in the build tree's test_output/xvfb for review.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "run/hub_state.h"
#include "kit/kit.h"
#include "monsters/monster_shots.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/floor_round_hero.h"
#include "support/xvfb_window.h"

namespace {

using xvfb::ScreenPixel;

class SceneWindow : public xvfb::StandInWindow {
 protected:
  void SetUp() override {
    StandInWindow::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    gHeroState.heroLevel = 3;
    gHeroState.heroHp = 28;
    gHeroState.heroMaxHp = 30;
    gItemState.gold = 150;
  }

  // A lit floor of dungeon 2 (floor 6, tileset 5) round the hero, facing
  // down: with a river of the given kind, or 0 for none.
  static void StandOnLitDungeonFloor(int river) {
    BuildFloorRoundHero(11, river);
    gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
    gHeroState.heroFacing = 2;
    gHeroState.area = 2;
    gHeroState.floor = 6;
    gFloorState.floorLit = 1;
    gFloorState.inHub = 0;
    gFloorState.tileset = 5;
    ComposeTilesetImages();
  }

  // Presents the scene, checks that the window shows the canvas, and writes
  // the read-back beside the tests.
  void PresentAndSave(const char* name) {
    SetDrawScreen(gResourceState.canvas);
    PresentFrame();
    xvfb::ExpectWindowShowsCanvas(OutPath(name));
  }
};

TEST_F(SceneWindow, DungeonFloorRoundTheHero) {
  // A floor with a river, the hero on the room cell nearest its middle,
  // facing down.
  StandOnLitDungeonFloor(2);
  PresentAndSave("scene_dungeon.png");

  // A wall cell of the view shows its loaded base picture somewhere, and the
  // terrain under the figures was left in the snapshot.
  bool wallSeen = false;
  for (int dy = -4; dy <= 4 && !wallSeen; ++dy) {
    for (int dx = -4; dx <= 4 && !wallSeen; ++dx) {
      const int x = gHeroState.heroX + dx, y = gHeroState.heroY + dy;
      if (gFloorState.tileMap[GridIndex(x, y)] != kTileWall) continue;
      const int v = gFloorState.tileVariantGrid[GridIndex(x, y)];
      const int base = gResourceState.mapTileImages[5 * kTilesPerSet + (v <= 5 ? 6 : v <= 7 ? 7 : 8)];
      wallSeen = ScreenPixel(gResourceState.images[36], 40 * (dx + 4) + 20, 40 * (dy + 4) + 1) == ScreenPixel(base, 20, 1);
    }
  }
  EXPECT_TRUE(wallSeen);
}

// The pictures of the stand-in set drawn as loaded: each changes the view
// where it is drawn against the floor at rest.
TEST_F(SceneWindow, PicturesOverTheFloorAsLoaded) {
  StandOnLitDungeonFloor(0);
  // Every frame is drawn at the same step of the scene's own counters, so
  // two frames differ only by the picture set.
  const uint8_t phase = gRenderState.framePhase, tile = gRenderState.tileAnimTick;
  const int32_t object = gRenderState.objectAnimPhase, heroTick = gRenderState.heroAnimTick;
  const auto present = [&](const char* name) {
    gRenderState.framePhase = phase;
    gRenderState.tileAnimTick = tile;
    gRenderState.objectAnimPhase = object;
    gRenderState.heroAnimTick = heroTick;
    PresentAndSave(name);
  };
  present("scene_pictures_rest.png");
  const auto changed = [](const std::vector<uint32_t>& rest, int x0, int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 40; ++y)
      for (int x = x0; x < x0 + 40; ++x) n += ScreenPixel(gResourceState.canvas, x, y) != rest[static_cast<size_t>(y) * 340 + x];
    return n;
  };
  std::vector<uint32_t> rest(340 * 340);
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x) rest[static_cast<size_t>(y) * 340 + x] = ScreenPixel(gResourceState.canvas, x, y);

  int32_t* pairs = &gHeroState.workItem.kind;
  pairs[0] = gHeroState.heroX + 1;
  pairs[1] = gHeroState.heroY;
  gHeroState.wallOpenStep = 3;
  present("scene_pictures_walls_open.png");
  EXPECT_GE(changed(rest, 200, 150), 40) << "the walls opening";
  gHeroState.wallOpenStep = 0;
  std::memset(&gHeroState.workItem, 0, sizeof gHeroState.workItem);

  gHeroState.guardPose = 4;
  present("scene_pictures_guard.png");
  EXPECT_GE(changed(rest, 160, 150), 40) << "the guard stance";
  gHeroState.guardPose = 0;

  gMonsterState.stickerShown = 1;
  present("scene_pictures_word_stuck.png");
  EXPECT_GE(changed(rest, 160, 150), 40) << "the word stuck on the hero";
  gMonsterState.stickerShown = 0;

  gMonsterState.wordStickerKind = 2;
  gMonsterState.wordFxX = 240;
  gMonsterState.wordFxY = 110;
  gMonsterState.wordFxFrame = 6;
  present("scene_pictures_word_thrown.png");
  EXPECT_GE(changed(rest, 240, 100), 40) << "the word leaving its thrower";
  gMonsterState.wordFxFrame = 0;
  gMonsterState.wordStickerKind = 0;
}

TEST_F(SceneWindow, HubRoundTheHero) {
  WriteBlankMap();
  for (int y = 8; y <= 10; ++y)
    for (int x = 11; x <= 17; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  gFloorState.inHub = 1;
  gHeroState.area = 0;
  gFloorState.floorLit = 1;
  gFloorState.tileset = 1;
  gRenderState.hubMapShift = 0;
  gHeroState.heroX = 14;
  gHeroState.heroY = 9;
  gHeroState.heroRoom = 1;
  gHeroState.heroFacing = 2;
  gHubState.storageLevel = 4;
  ComposeTilesetImages();
  PresentAndSave("scene_hub.png");
  // The hotel picture lies over the tiles: screen (0, 0) is its source
  // (40 x - 200, 40 y - 200).
  EXPECT_EQ(ScreenPixel(gResourceState.canvas, 5, 60), ScreenPixel(gResourceState.images[18], 40 * 14 - 200 + 5, 40 * 9 - 200 + 60));
}

}  // namespace
