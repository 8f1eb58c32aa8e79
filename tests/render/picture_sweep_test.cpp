// The picture sweep over the stand-in set: every monster kind the game can
// make has a walk and an attack sheet that show something, every counter the
// world sets for a picture draws one in a frame of play, and the triggers it
// sets with no picture of their own are listed with the reason.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "catalogues/monster_kinds.h"
#include "data/sheets.h"
#include "discs/attack_discs.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "kit/kit.h"
#include "monsters/monster_shots.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "render/scene_fixture.h"
#include "resources/resource_state.h"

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

// The part of the 340 by 340 frame a picture must change.
struct Area {
  int x, y, w, h;
};
constexpr Area kHeroSquare{160, 150, 40, 40};
constexpr Area kRightOfHero{200, 150, 40, 40};
constexpr Area kWholeView{0, 0, 340, 340};

// A counter the world sets for a picture, the values it takes, how a value
// is set (with whatever goes with it; 0 takes it all off again), where it
// shows, and what the frame holds around it while it is shown.
struct Trigger {
  const char* name;
  int first, last;
  std::function<void(int)> set;
  Area where = kHeroSquare;
  std::function<void(bool)> around = nullptr;
};

// A cell to the right of the hero and one up-left, as the wall-walker's
// opened walls are listed.
void ListOpenedWalls(bool on) {
  std::memset(&gHeroState.workItem, 0, sizeof gHeroState.workItem);
  if (!on) return;
  int32_t* pairs = &gHeroState.workItem.kind;
  pairs[0] = gHeroState.heroX + 1;
  pairs[1] = gHeroState.heroY;
  pairs[2] = gHeroState.heroX - 1;
  pairs[3] = gHeroState.heroY - 1;
}

const std::vector<Trigger>& Triggers() {
  static const std::vector<Trigger> t = {
      {"gHeroPoseStep (the self-wound)", 2, 8, [](int v) { gDiscState.heroPoseStep = static_cast<uint8_t>(v); }},
      {"gHeroChokeStep (the choking fish)", 1, 5, [](int v) { gRenderState.heroChokeStep = static_cast<uint8_t>(v); }},
      {"gHeroFeastPose (the stomach grows)", 1, 1, [](int v) { gRenderState.heroFeastPose = static_cast<uint8_t>(v); }},
      {"gBuckleFxStep (the rectangle buckles)", 1, 5, [](int v) { gRenderState.buckleFxStep = static_cast<uint8_t>(v); }},
      {"gBurstFxStep (light bursts from the hero)", 1, 20, [](int v) { gRenderState.burstFxStep = static_cast<uint8_t>(v); }},
      {"gHitFxActive (the hit on the hero)", 1, 1, [](int v) { gEffectState.hitFxActive = static_cast<uint8_t>(v); }},
      {"gDragFxFrame (the dragging wound)", 1, 16,
       [](int v) {
         gEffectState.dragFxFrame = v;
         gEffectState.fxTargetX = gHeroState.heroX;
         gEffectState.fxTargetY = gHeroState.heroY;
       }},
      {"gHeldFxFrame (straining against a hold)", 1, 9, [](int v) { gHeroState.heldFxFrame = static_cast<uint8_t>(v); }},
      {"gGuardPose (the guard stance)", 1, 4, [](int v) { gHeroState.guardPose = static_cast<uint8_t>(v); }},
      {"gBombGiftShown (receiving a gift)", 1, 1, [](int v) { gRenderState.bombGiftShown = static_cast<uint8_t>(v); }},
      {"gStickerShown (a word stuck on the hero)", 1, 2, [](int v) { gMonsterState.stickerShown = v; }},
      {"gWallOpenStep (the walls open round the wall-walker)", 1, 5,
       [](int v) {
         gHeroState.wallOpenStep = v;
         ListOpenedWalls(v != 0);
       },
       kRightOfHero},
      {"gWordFxFrame (kind 76's word leaves it, each of the three words)", 1, 8,
       [](int v) {
         gMonsterState.wordFxFrame = v;
         gMonsterState.wordStickerKind = v == 0 ? 0 : (v - 1) % 3;
         gMonsterState.wordFxX = 200;
         gMonsterState.wordFxY = 150;
       },
       {180, 110, 80, 80}},
      {"gGasCloud (the room-wide gas)", 1, 1, [](int v) { gMonsterState.gasCloud = v; }, kWholeView},
      {"gCurseFlash (the curse flash)", 1, 1, [](int v) { gMonsterState.curseFlash = v; }, kWholeView},
      {"gHitFxFrontAlt (a confused monster's hit in its small front form)", 1, 1,
       [](int v) {
         gMonsterState.hitFxFrontAlt = v;
         gRenderState.hitFxFrame = 1;
       },
       {188, 128, 64, 64},
       [](bool on) {
         gHeroState.hitFxAtCell = on ? 1 : 0;
         gHeroState.hitFxX = on ? 5 : 0;
         gHeroState.hitFxY = on ? 4 : 0;
         gRenderState.hitFxFrame = on ? 1 : 0;
       }},
      // Drawn under the flag the game keeps for the same picture.
      {"gScreenTintOn (the DISCs' lighting over the view, 1 pulsing, 2 flashing)", 1, 2,
       [](int v) { gRenderState.screenTintOn = static_cast<uint8_t>(v); }, kWholeView},
      {"gHeroHandSign (the rival's hand shuffle)", 2, 4, [](int v) { gRenderState.heroHandSign = v; }},
      {"gCommandPose 1 (the written memory: the hero opened as a book)", 1, 1,
       [](int v) { gRenderState.commandPose = static_cast<uint8_t>(v); }},
      {"gHeroRecoilOn (the rolling ball's first frame)", 1, 1,
       [](int v) {
         gRenderState.heroRecoilOn = v;
         gRenderState.heroRecoilStep = 0;
       },
       kHeroSquare, [](bool on) { gHeroState.heroActionSprite = on ? 123 : 0; }},
      {"gMirrorPullStep (the place swap)", 5, 80, [](int v) { gRenderState.mirrorPullStep = v; }},
      {"gSalonPicture (the salon in place of the hub)", 1, 1,
       [](int v) { gRenderState.salonPicture = static_cast<uint8_t>(v); }, kWholeView,
       [](bool on) {
         // The salon's picture lies on the main sheet.
         static const int mainSheet = scenetest::ToGraph(standin::BuildMainSheet());
         static int kept = 0;
         if (on) kept = gResourceState.images[17];
         gResourceState.images[17] = on ? mainSheet : kept;
       }},
  };
  return t;
}

// The triggers the world sets that have no picture of their own, and why.
// Those the game keeps are set in a frame of play to show they draw nothing
// (a drawer added for one moves it to the table above).
struct StateOnly {
  const char* name;
  const char* why;
  std::function<void(int)> set = nullptr;
};

const std::vector<StateOnly>& StateOnlyTriggers() {
  static const std::vector<StateOnly> t = {
      {"gIronBallTurns", "nothing raises it above 0: the world turn only counts it down; the thrown iron ball is its own overlay",
       [](int v) { gHeroState.ironBallTurns = static_cast<uint8_t>(v); }},
      {"gHeroSpecialAnim, gHeroSpecialAnimStep",
       "only cleared by the hub's moves; the hub's scenes pose the hero with their own pose flags"},
      {"gSwapFxOn", "the place swap is drawn by gMirrorPullStep alone (above); a gate beside it would show nothing more"},
      {"gDarknessLight", "the DISCs' lighting is gScreenTintOn (above) over the work picture they fill"},
      {"gRpsFxCount, gRpsFxFrame, gRpsShownHand", "the shuffle's pictures are gHeroHandSign's (above)"},
      {"gMemoryWritten, gHeroBookState", "the hero opened as a book is gCommandPose 1 (above)"},
      {"gHeroBallFlash", "the rolling ball's first frame is gHeroRecoilOn's (above)"},
      {"gHeroGuardPose", "the guard stance is gGuardPose (above)"},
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
    for (const Trigger& t : Triggers()) {
      t.set(0);
      if (t.around) t.around(false);
    }
    for (const StateOnly& t : StateOnlyTriggers())
      if (t.set) t.set(0);
    gEffectState.fxTargetX = gEffectState.fxTargetY = 0;
    FigureTest::TearDown();
  }
  // A frame of play, the scene's own counters put back so that two frames
  // differ only by what was set.
  static std::vector<uint32_t> Frame() {
    const uint8_t phase = gRenderState.framePhase, tile = gRenderState.tileAnimTick;
    const int32_t object = gRenderState.objectAnimPhase, heroTick = gRenderState.heroAnimTick;
    SetDrawScreen(gResourceState.canvas);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    DrawBox(0, 0, 340, 340, 0, 1);
    DrawScene();
    gRenderState.framePhase = phase;
    gRenderState.tileAnimTick = tile;
    gRenderState.objectAnimPhase = object;
    gRenderState.heroAnimTick = heroTick;
    std::vector<uint32_t> px(340 * 340);
    for (int y = 0; y < 340; ++y)
      for (int x = 0; x < 340; ++x) px[static_cast<size_t>(y) * 340 + x] = scenetest::CanvasPx(x, y);
    return px;
  }
  // Pixels of the area that differ between two frames.
  static int Changed(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, Area in) {
    int n = 0;
    for (int y = in.y; y < in.y + in.h; ++y)
      for (int x = in.x; x < in.x + in.w; ++x)
        n += a[static_cast<size_t>(y) * 340 + x] != b[static_cast<size_t>(y) * 340 + x];
    return n;
  }
};

// Each value of each counter changes its area against the frame with the
// counter at 0, and a counter of several steps shows more than one picture
// over them.
TEST_F(PictureSweepFrames, EveryPictureCounterDrawsInAFrameOfPlay) {
  const std::vector<uint32_t> rest = Frame();
  for (const Trigger& t : Triggers()) {
    SCOPED_TRACE(t.name);
    if (t.around) t.around(true);
    const std::vector<uint32_t> before = Frame();
    std::set<std::vector<uint32_t>> shown;
    for (int v = t.first; v <= t.last; ++v) {
      t.set(v);
      const std::vector<uint32_t> on = Frame();
      t.set(0);
      EXPECT_GE(Changed(before, on, t.where), 40) << "value " << v << " draws nothing";
      shown.insert(on);
    }
    if (t.last > t.first) {
      EXPECT_GE(shown.size(), 2u) << "every step shows the same picture";
    }
    EXPECT_EQ(Frame(), before) << "the picture stays after the counter is 0";
    if (t.around) t.around(false);
    EXPECT_EQ(Frame(), rest) << "the frame does not come back to rest";
  }
  ASSERT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath("sweep_rest.png")));
  gRenderState.burstFxStep = 10;
  Frame();
  ASSERT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath("sweep_burst_10.png")));
  gRenderState.burstFxStep = 0;
  gEffectState.dragFxFrame = 9;
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  Frame();
  ASSERT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath("sweep_drag_9.png")));
  gEffectState.dragFxFrame = 0;
  gEffectState.fxTargetX = gEffectState.fxTargetY = 0;
  // A capture of some of the pictures for review: the trigger, the value,
  // the file.
  const struct {
    const char* trigger;
    int value;
    const char* file;
  } shots[] = {{"gWallOpenStep", 3, "sweep_wall_open_3.png"}, {"gWordFxFrame", 8, "sweep_word_launch_8.png"},
               {"gStickerShown", 2, "sweep_sticker_2.png"},   {"gGuardPose", 4, "sweep_guard_4.png"},
               {"gHeldFxFrame", 2, "sweep_held_2.png"},       {"gCurseFlash", 1, "sweep_curse_flash.png"},
               {"gGasCloud", 1, "sweep_gas.png"},             {"gCommandPose", 1, "sweep_book.png"},
               {"gBombGiftShown", 1, "sweep_gift.png"}};
  for (const auto& shot : shots) {
    for (const Trigger& t : Triggers()) {
      if (std::string(t.name).rfind(shot.trigger, 0) != 0) continue;
      t.set(shot.value);
      Frame();
      t.set(0);
      EXPECT_TRUE(scenetest::SavePng(gResourceState.canvas, ShotPath(shot.file))) << shot.file;
    }
  }
}

// Each trigger without a picture says why, and those the game keeps leave
// the frame as it was.
TEST_F(PictureSweepFrames, StateOnlyTriggersDrawNothing) {
  const std::vector<uint32_t> rest = Frame();
  for (const StateOnly& t : StateOnlyTriggers()) {
    SCOPED_TRACE(t.name);
    EXPECT_GT(std::string(t.why).size(), 10u);
    if (!t.set) continue;
    for (int v : {1, 2, 50}) {
      t.set(v);
      EXPECT_EQ(Frame(), rest) << "value " << v << " draws: move it to the picture counters";
      t.set(0);
    }
  }
}

}  // namespace
}  // namespace figtest
