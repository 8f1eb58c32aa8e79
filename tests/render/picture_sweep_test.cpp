// The picture sweep over the stand-in set: every monster kind the game can
// make has a walk and an attack sheet that show something, and every counter
// the world sets for a picture of the hero or over his cell draws one in a
// frame of play.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "data/sheets.h"
#include "discs/attack_discs.h"
#include "effects/effects_state.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"

namespace figtest {
namespace {

// ---- Monster kinds ------------------------------------------------------------

int Lit(const standin::Image& img, int x, int y, int w, int h) {
  int n = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) n += (img.px[static_cast<size_t>(yy) * img.w + xx] & 0xFFFFFFu) != 0;
  return n;
}

// Every kind listed by the floor tables, the event lists, dungeon 4's lists
// and dungeon 5's bands, and the fallback beyond the last listed floor.
std::set<int> TableKinds() {
  std::set<int> kinds{kFallbackFloorKind};
  auto add = [&kinds](const int32_t* row, int count) {
    for (int i = 0; i < count; ++i) kinds.insert(row[i]);
  };
  for (int f = 0; f < kLastListedFloorD1; ++f) add(kFloorKindListsD1[f], kFloorKindCountsD1[f]);
  for (int f = 0; f < kLastListedFloorD2; ++f) add(kFloorKindListsD2[f], kFloorKindCountsD2[f]);
  for (int f = 0; f < kLastListedFloorD3; ++f) add(kFloorKindListsD3[f], kFloorKindCountsD3[f]);
  for (int f = 0; f < kLastListedFloorD5; ++f) add(kFloorKindListsD5[f], kFloorKindCountsD5[f]);
  for (int f = 0; f < kLastListedFloorD6; ++f) add(kFloorKindListsD6[f], kFloorKindCountsD6[f]);
  for (int f = 0; f < kDungeon4ListedFloors; ++f) add(kDungeon4FloorLists[f], kDungeon4FloorCounts[f]);
  add(kDungeon4DeepListA, kDungeon4DeepCountA);
  add(kDungeon4DeepListB, kDungeon4DeepCountB);
  add(kDungeon4DeepListC, kDungeon4DeepCountC);
  for (int s = 1; s < kEventKindStates; ++s) add(kEventKindLists[s], kEventKindCounts[s]);
  for (int s = 1; s <= kBandSlots; ++s) add(kBandKindTable[s], 10);
  return kinds;
}

// Every spawn, from the tables, events, scenes and puzzles alike, goes
// through IsSpawnableKind: the tables name only such kinds, and each such kind
// has its standing, walking, hurt and striking cells drawn.
TEST(PictureSweep, EverySpawnableMonsterKindHasDrawnSheets) {
  InitMonsterKinds();
  for (int kind : TableKinds()) EXPECT_TRUE(IsSpawnableKind(kind)) << "the tables list kind " << kind;
  int spawnable = 0;
  for (int kind = 0; kind < kMonsterKindCount; ++kind) {
    if (!IsSpawnableKind(kind)) continue;
    ++spawnable;
    SCOPED_TRACE("kind " + std::to_string(kind));
    const standin::Image walk = standin::BuildMonsterWalkSheet(kind);
    const standin::Image attack = standin::BuildMonsterAttackSheet(kind);
    ASSERT_GE(walk.w, 1280);
    ASSERT_GE(attack.w, 1280);
    for (int x = 0; x < 1280; x += 40) EXPECT_GE(Lit(walk, x, 0, 40, 40), 40) << "walk cell x " << x;
    for (int x = 0; x < 1280; x += 40) EXPECT_GE(Lit(attack, x, 0, 40, 40), 40) << "attack cell x " << x;
  }
  EXPECT_GE(spawnable, 1);
}

// ---- Picture counters ---------------------------------------------------------

// A counter the world sets for a picture, the values it takes, and how a
// value is set (with whatever goes with it).
struct Trigger {
  const char* name;
  int first, last;
  std::function<void(int)> set;
};

const std::vector<Trigger>& Triggers() {
  static const std::vector<Trigger> t = {
      {"gHeroPoseStep (the self-wound)", 2, 8, [](int v) { gHeroPoseStep = static_cast<uint8_t>(v); }},
      {"gHeroChokeStep (the choking fish)", 1, 5, [](int v) { gHeroChokeStep = static_cast<uint8_t>(v); }},
      {"gHeroFeastPose (the stomach grows)", 1, 1, [](int v) { gHeroFeastPose = static_cast<uint8_t>(v); }},
      {"gBuckleFxStep (the rectangle buckles)", 1, 5, [](int v) { gBuckleFxStep = static_cast<uint8_t>(v); }},
      {"gBurstFxStep (light bursts from the hero)", 1, 20, [](int v) { gBurstFxStep = static_cast<uint8_t>(v); }},
      {"gHitFxActive (the hit on the hero)", 1, 1, [](int v) { gHitFxActive = static_cast<uint8_t>(v); }},
      {"gDragFxFrame (the dragging wound)", 1, 16,
       [](int v) {
         gDragFxFrame = v;
         gFxTargetX = gHeroX;
         gFxTargetY = gHeroY;
       }},
  };
  return t;
}

class PictureSweepFrames : public FigureTest {
 protected:
  void SetUp() override {
    FigureTest::SetUp();
    InstallStandIns();
  }
  void TearDown() override {
    for (const Trigger& t : Triggers()) t.set(0);
    gFxTargetX = gFxTargetY = 0;
    FigureTest::TearDown();
  }
  // A frame of play, the scene's own counters put back so that two frames
  // differ only by what was set.
  static std::vector<uint32_t> Frame() {
    const uint8_t phase = gFramePhase, tile = gTileAnimTick;
    const int32_t object = gObjectAnimPhase, heroTick = gHeroAnimTick;
    SetDrawScreen(gCanvas);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBox(0, 0, 340, 340, 0, 1);
    DrawScene();
    gFramePhase = phase;
    gTileAnimTick = tile;
    gObjectAnimPhase = object;
    gHeroAnimTick = heroTick;
    std::vector<uint32_t> px(340 * 340);
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x) px[static_cast<size_t>(y) * 340 + x] = scenetest::CanvasPx(x, y);
    return px;
  }
  // Pixels of the hero's square (160, 150) that differ between two frames.
  static int ChangedOnHero(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (int y = 150; y < 190; ++y)
      for (int x = 160; x < 200; ++x) n += a[static_cast<size_t>(y) * 340 + x] != b[static_cast<size_t>(y) * 340 + x];
    return n;
  }
};

// Each value of each counter changes the hero's square against the frame
// with the counter at 0, and a counter of several steps shows more than one
// picture over them.
TEST_F(PictureSweepFrames, EveryPictureCounterDrawsOnTheHero) {
  const std::vector<uint32_t> rest = Frame();
  for (const Trigger& t : Triggers()) {
    SCOPED_TRACE(t.name);
    std::set<std::vector<uint32_t>> shown;
    for (int v = t.first; v <= t.last; ++v) {
      t.set(v);
      const std::vector<uint32_t> on = Frame();
      t.set(0);
      EXPECT_GE(ChangedOnHero(rest, on), 40) << "value " << v << " draws nothing";
      shown.insert(on);
    }
    if (t.last > t.first) {
      EXPECT_GE(shown.size(), 2u) << "every step shows the same picture";
    }
    EXPECT_EQ(Frame(), rest) << "the picture stays after the counter is 0";
  }
  ASSERT_TRUE(scenetest::SavePng(gCanvas, ShotPath("sweep_rest.png")));
  gBurstFxStep = 10;
  Frame();
  ASSERT_TRUE(scenetest::SavePng(gCanvas, ShotPath("sweep_burst_10.png")));
  gBurstFxStep = 0;
  gDragFxFrame = 9;
  gFxTargetX = gHeroX;
  gFxTargetY = gHeroY;
  Frame();
  ASSERT_TRUE(scenetest::SavePng(gCanvas, ShotPath("sweep_drag_9.png")));
}

}  // namespace
}  // namespace figtest
