// Whole frames of play drawn with the stand-in pictures: a dungeon room, the
// hub and a time stop. Each frame's checksum is pinned in golden/frames.txt
// and its picture kept beside it for review. They catch regressions, not
// rules: after an intended change of any drawer or picture, run the test with
// GARNEO_UPDATE_GOLDEN=1 to rewrite both, and look at the pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/sheets.h"
#include "data/terrain.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/floor_round_hero.h"

namespace scenetest {
namespace {

const std::string kGoldenDir = std::string(GARNEO_TEST_DATA) + "/render/golden";

// The stand-in pictures the map layers draw, made once.
struct StandIns {
  std::map<int, int> slots;
  std::vector<int> tiles;  // tile set t image i at 42 t + i
  std::vector<int> water;  // water set w piece p at 5 w + p
};

const StandIns& GetStandIns() {
  static StandIns s = [] {
    StandIns out;
    out.slots[1] = ToGraph(standin::BuildFigureSheet(true));
    out.slots[3] = ToGraph(standin::BuildCharacterSheet());
    out.slots[8] = ToGraph(standin::BuildSystemSheet());
    out.slots[9] = ToGraph(standin::BuildItemIconSheet());
    out.slots[11] = ToGraph(standin::BuildFigureSheet(false));
    out.slots[14] = ToGraph(standin::BuildMapObjectSheet());
    out.slots[18] = ToGraph(standin::BuildFixedMapSheet());
    out.slots[23] = ToGraph(standin::BuildSecondIconSheet());
    out.slots[34] = ToGraph(standin::BuildBannerSheet());
    out.slots[35] = ToGraph(standin::BuildEffectSheet64());
    for (int t = 0; t < standin::kTileSets; ++t)
      for (int i = 0; i < standin::kTilesPerSet; ++i) out.tiles.push_back(ToGraph(standin::MakeMapTile(t, i)));
    for (int w = 0; w < standin::kTileSets; ++w)
      for (int p = 0; p < standin::kWaterPiecesPerSet; ++p) out.water.push_back(ToGraph(standin::MakeWaterPiece(w, p)));
    return out;
  }();
  return s;
}

uint64_t FrameChecksum() {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the RGB bytes
  for (int y = 0; y < 340; ++y) {
    for (int x = 0; x < 340; ++x) {
      const uint32_t p = CanvasPx(x, y);
      for (int shift : {16, 8, 0}) {
        h ^= (p >> shift) & 255;
        h *= 1099511628211ull;
      }
    }
  }
  return h;
}

std::map<std::string, std::string> ReadChecksums() {
  std::map<std::string, std::string> out;
  std::ifstream f(kGoldenDir + "/frames.txt");
  std::string name, sum;
  while (f >> name >> sum) out[name] = sum;
  return out;
}

class GoldenFrames : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    const StandIns& s = GetStandIns();
    for (auto [slot, handle] : s.slots) gResourceState.images[slot] = handle;
    for (size_t i = 0; i < s.tiles.size(); ++i) gResourceState.mapTileImages[i] = s.tiles[i];
    for (size_t i = 0; i < s.water.size(); ++i) gResourceState.waterImages[i] = s.water[i];
    // The darkness, the mini-map and the status line as in play; no fonts,
    // so the frames do not hang on the installed faces.
    gFloorState.floorLit = 0;
    gRenderState.miniMapSwitch = 0;
    gRenderState.hudHidden = 0;
    for (int32_t* font : {&gResourceState.fontP12, &gResourceState.fontP14, &gResourceState.fontP16, &gResourceState.fontP16Edge, &gResourceState.fontP18Edge, &gResourceState.fontP18, &gResourceState.fontP20,
                          &gResourceState.fontG7, &gResourceState.fontG7Thin, &gResourceState.fontG8, &gResourceState.fontG12Thin, &gResourceState.fontG14, &gResourceState.fontG16, &gResourceState.fontG18,
                          &gResourceState.fontUi12})
      *font = 0;
    // The named colours as start-up makes them.
    gResourceState.colorWhite = GetColor(255, 255, 255);
    gResourceState.colorBlue = GetColor(0, 0, 255);
    gResourceState.colorRed = GetColor(255, 0, 0);
    gResourceState.colorGreen = GetColor(0, 255, 0);
    gResourceState.colorMagenta = GetColor(255, 0, 255);
    gResourceState.colorNearBlack = GetColor(1, 1, 1);
    gResourceState.colorYellow = GetColor(255, 255, 0);
    gResourceState.colorLightBlue = GetColor(95, 160, 200);
    gResourceState.colorDarkRed = GetColor(220, 0, 0);
    gResourceState.colorOrange = GetColor(255, 180, 90);
    gResourceState.colorPurple = GetColor(240, 0, 240);
    gResourceState.colorDarkGreen = GetColor(0, 190, 0);
    gResourceState.colorBeige = GetColor(225, 195, 145);
    gHeroState.heroMaxHp = 40;
    gHeroState.heroHp = 31;
    gHeroState.heroLevel = 5;
  }

  // A random dungeon floor as the floor entry builds its terrain (with a
  // river of the given kind, 0 none), random tile variants and the hero on a
  // room cell near the middle.
  static void BuildDungeonFloor(unsigned seed, int tileset, int river) {
    BuildFloorRoundHero(seed, river);
    gFloorState.tileset = tileset;
    ComposeTilesetImages();
  }

  // Draws the frame, then compares its checksum (or rewrites the golden files).
  static void CheckFrame(const std::string& name) {
    DrawScene();
    std::ostringstream sum;
    sum << std::hex << FrameChecksum();
    const std::string png = kGoldenDir + "/" + name + ".png";
    if (std::getenv("GARNEO_UPDATE_GOLDEN") != nullptr) {
      std::map<std::string, std::string> sums = ReadChecksums();
      sums[name] = sum.str();
      std::ofstream f(kGoldenDir + "/frames.txt");
      for (auto& [n, s] : sums) f << n << " " << s << "\n";
      ASSERT_TRUE(SavePng(gResourceState.canvas, png)) << png;
      return;
    }
    std::map<std::string, std::string> sums = ReadChecksums();
    ASSERT_TRUE(sums.count(name)) << "no checksum for " << name << " in " << kGoldenDir
                                  << "/frames.txt (run with GARNEO_UPDATE_GOLDEN=1)";
    if (sums[name] != sum.str()) {
      const std::string got = ::testing::TempDir() + "scene_" + name + ".png";
      SavePng(gResourceState.canvas, got);
      ADD_FAILURE() << name << ": frame checksum " << sum.str() << ", pinned " << sums[name]
                    << ". Compare " << got << " with " << png
                    << "; after an intended change run with GARNEO_UPDATE_GOLDEN=1.";
    }
  }
};

TEST_F(GoldenFrames, DungeonRoom) {
  BuildDungeonFloor(11, 3, 0);
  gHeroState.floor = 4;
  gHeroState.area = 1;
  CheckFrame("dungeon_room");
}

TEST_F(GoldenFrames, HubHotel) {
  // The hub: its tiles under the hotel picture and the hub's objects.
  // The lobby's cells, as the hub map lays them.
  WriteBlankMap();
  Paint(11, 6, {"#.###", "#...#"});
  Paint(9, 8, {"........", ".......", "......."});
  gFloorState.inHub = 1;
  gHeroState.area = 0;
  gFloorState.tileset = 1;
  ComposeTilesetImages();
  gHeroState.heroX = 14;
  gHeroState.heroY = 9;
  gHeroState.heroRoom = 1;
  gHubState.storageLevel = 1;
  CheckFrame("hub_hotel");
}

TEST_F(GoldenFrames, TimeStopWithOnset) {
  BuildDungeonFloor(23, 8, 2);
  gHeroState.floor = 9;
  gHeroState.area = 2;
  gHeroState.heroTimeStop = 1;
  gRenderState.timeStopOnsetStep = 12;
  CheckFrame("time_stop");
}

}  // namespace
}  // namespace scenetest
