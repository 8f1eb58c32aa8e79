/*
 * Paints picture sheets in which each 40 by 40 cell has its own flat colour, and turns a canvas
 * pixel back into the name of the sheet and cell it came from. SlotCell gives a cell's colour and
 * Name reverses it, so expected and seen pictures are compared as text such as "3:120,40".
 * ResetHeroWorld hangs the sheets in the picture slots and builds the room. HeroDrawTest calls it
 * after saving the slots and puts them back at the end. The sheets are built once, on first use,
 * and shared by the tests that follow.
 */
#include "discs/discs_state.h"
#include "effects/action_overlays.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "stage/menus_state.h"
#include "render/hero_marks.h"
#include "render/hero_sprite.h"
#include "render/hero_sprite_fixture.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace herotest {

namespace {

// Comes after the slot tags 0 to 6. Name reads a tag from blue as (b - 100) / 20, so 7 is blue
// 240; an 8 would need 260, more than a byte holds.
constexpr int kMonsterTag = 7;

// Sheet tags by gResourceState.images slot; the cell-ID colours carry them.
const std::map<int, int>& SlotTags() {
  // Each tag must equal the third argument that TestSheets gives MakeCellIdSheet for the slot, or
  // SlotCell would name a different sheet's colour.
  static const std::map<int, int> tags = {{3, 0}, {9, 1}, {14, 2}, {23, 3}, {34, 4}, {1, 5}, {11, 6}};
  return tags;
}

struct Sheets {
  std::map<int, int> handles;
  int monster = 0;
};

const Sheets& TestSheets() {
  static const Sheets s = [] {
    Sheets out;
    out.handles[3] = scenetest::MakeCellIdSheet(1600, 1400, 0);
    out.handles[9] = scenetest::MakeCellIdSheet(800, 320, 1);
    out.handles[14] = scenetest::MakeCellIdSheet(680, 680, 2);
    out.handles[23] = scenetest::MakeCellIdSheet(400, 520, 3);
    out.handles[34] = scenetest::MakeCellIdSheet(1640, 1320, 4);
    out.handles[1] = scenetest::MakeCellIdSheet(1280, 400, 5);
    out.handles[11] = scenetest::MakeCellIdSheet(1280, 400, 6);
    out.monster = scenetest::MakeCellIdSheet(1280, 40, kMonsterTag);
    return out;
  }();
  return s;
}

// Tile set 0's stairs (the boss floors').
constexpr uint32_t kBossStairsColour = 0x123456;

int BossStairsImage() {
  static const int handle = scenetest::MakeSolidImage(40, 40, kBossStairsColour);
  return handle;
}

}  // namespace

// sx and sy are pixels and the division drops the remainder, so any pixel of a cell gives its
// colour: (440, 40) is column 11, row 1. A negative slot means the monster sheet; a slot without a
// tag makes at() throw.
uint32_t SlotCell(int slot, int sx, int sy) {
  const int tag = slot < 0 ? kMonsterTag : SlotTags().at(slot);
  return scenetest::SheetColour(tag, sx / 40, sy / 40);
}

std::string Name(uint32_t rgb) {
  rgb &= 0xFFFFFFu;
  if (rgb == 0) return "none";
  const int r = static_cast<int>(rgb >> 16), g = static_cast<int>(rgb >> 8 & 255), b = static_cast<int>(rgb & 255);
  char buf[40];
  if (rgb == kBossStairsColour) return "boss stairs";
  // Undoes the colour code: red is 1 + 6 * column, green 1 + 5 * row, blue 100 + 20 * tag. So (19,
  // 6, 100) is column 3, row 1, tag 0, or "3:120,40". A red or green of 0 fails, as -1 % 6 and -1
  // % 5 are not 0 in C++.
  if ((r - 1) % 6 == 0 && (g - 1) % 5 == 0 && b >= 100 && (b - 100) % 20 == 0) {
    const int tag = (b - 100) / 20;
    const int x = 40 * ((r - 1) / 6), y = 40 * ((g - 1) / 5);
    if (tag == kMonsterTag) {
      std::snprintf(buf, sizeof buf, "monster:%d,%d", x, y);
      return buf;
    }
    for (const auto& [slot, t] : SlotTags()) {
      if (t == tag) {
        std::snprintf(buf, sizeof buf, "%d:%d,%d", slot, x, y);
        return buf;
      }
    }
  }
  std::snprintf(buf, sizeof buf, "#%06x", rgb);
  return buf;
}

std::string At(int x, int y) { return Name(scenetest::CanvasPx(x, y)); }

// Six blocks to a row, starting 2 pixels in: index 0 is at (2, 2), index 7 at (8, 8). A 40 pixel
// cell holds 36 of them; index 36 would start at y 38 and run into the next cell.
scenetest::Point MarkerOffset(int index) { return {2 + 6 * (index % 6), 2 + 6 * (index / 6)}; }

int MakeMarkerSheet(const std::vector<SheetCell>& cells) {
  // Made once per list of cells.
  static std::map<std::vector<std::pair<int, int>>, int> made;
  // The order of the list is part of the key, since a cell's place in it decides where its block
  // lies.
  std::vector<std::pair<int, int>> key;
  for (const SheetCell& c : cells) key.emplace_back(c.x, c.y);
  if (auto it = made.find(key); it != made.end()) return it->second;
  const int w = 1600, h = 1400;
  const int si = MakeSoftImageXRGB(w, h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  std::fill(px, px + static_cast<size_t>(w) * h, 0xFF000000u);
  for (size_t i = 0; i < cells.size(); ++i) {
    const scenetest::Point o = MarkerOffset(static_cast<int>(i));
    const uint32_t c = SlotCell(3, cells[i].x, cells[i].y);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) px[static_cast<size_t>(cells[i].y + o.y + y) * w + cells[i].x + o.x + x] = 0xFF000000u | c;
  }
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  made[key] = handle;
  return handle;
}

std::vector<std::string> MarkersAt(const std::vector<SheetCell>& cells, int x, int y, int alpha) {
  std::vector<std::string> out;
  for (size_t i = 0; i < cells.size(); ++i) {
    const scenetest::Point o = MarkerOffset(static_cast<int>(i));
    // The middle of the block is read: for a picture at (160, 150), index 1 is looked up at (171,
    // 155). The match is exact, so alpha must be the one used in drawing. Results follow the order
    // of the list, not of drawing.
    const uint32_t want = scenetest::Blend(SlotCell(3, cells[i].x, cells[i].y), 0, alpha);
    if (scenetest::CanvasPx(x + o.x + 3, y + o.y + 3) == want) out.push_back(Name(SlotCell(3, cells[i].x, cells[i].y)));
  }
  return out;
}

void ClearHeroPoses() {
  gRenderState.selfShotTurns = gRenderState.despairPose = gRenderState.personaSwitchPose = gRenderState.hubReturnPose = gRenderState.synthesisStage = 0;
  gRenderState.heroReactPose = gRenderState.nutritionPose = gRenderState.warpPose = gRenderState.healSoundPose = gRenderState.holyWaterPose = gRenderState.discCapacityPose = 0;
  gRenderState.maskPose = 0;
  gRenderState.uvLampPose = gRenderState.transformPose = gRenderState.smashPose = gRenderState.throwPose = 0;
  gRenderState.throwItemKind = gRenderState.heroHandSign = gRenderState.holdUpPose = gRenderState.poseItemKind = 0;
  gRenderState.presentItemPose = gRenderState.spiritPhotoPose = gRenderState.swordDoublePose = gRenderState.stealFrictionPose = 0;
  gRenderState.starPose = gRenderState.spinPose = 0;
  gRenderState.detonatePose = gRenderState.bodySplitPose = gRenderState.commandPose = gRenderState.stripPose = gRenderState.useItemPose = gRenderState.abilityPose = gRenderState.stormPose = 0;
  gRenderState.hitFxOnHero = 0;
  gRenderState.shotFigureFade = 0;
  gRenderState.damageShield = 0;
  gRenderState.heroLungeOffset = 0;
  // Not 0 like the rest: the star pose takes its star from slot 11's sheet at 11 and from slot 1's
  // at 1.
  gRenderState.starEffect = 11;
  gRenderState.thornPose = 0;
  gRenderState.heroItemFxKind = 0;
  gRenderState.heroItemFxPhase = 0;
  gRenderState.playerBallState = 0;
  gRenderState.yellStep = 0;
  gRenderState.mirrorPullStep = 0;
  gDiscState.timeErased = 0;
  gHeroState.heroHidden = 0;
  gHeroState.heroInvisible = 0;
  gMenuState.giveUpStage = 0;
  gHeroState.heroAsleepTurns = gHeroState.heroFrozenTurns = gHeroState.heroFlattenedTurns = gHeroState.heroParalysedTurns = 0;
  gHeroState.heroSlowed = gHeroState.heroConfused = gHeroState.heroNoRegen = 0;
  gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
  gHeroState.scoldEpisodeTurns = 0;
  gHeroState.heroBombTurns = 0;
  gHeroState.heldBy = 0;
  gRenderState.bloodDrainStep = 0;
  gHeroState.heroWallWalk = 0;
  gHeroState.heroChargedAttack = 0;
  gHeroState.altPersonaCounter = 0;
  gHeroState.fadingCounter = 0;
}

void ResetHeroWorld() {
  scenetest::ResetSceneWorld();
  const Sheets& s = TestSheets();
  for (const auto& [slot, handle] : s.handles) gResourceState.images[slot] = handle;
  gFloorState.monsterImagesA[5] = s.monster;
  gResourceState.mapTileImages[30] = BossStairsImage();

  std::memcpy(gRunState.facingToSpriteRow, kStartFacingToSpriteRow, sizeof gRunState.facingToSpriteRow);
  if (gResourceState.fontG16 <= 0) gResourceState.fontG16 = CreateFontToHandle("test", 16, 1, DX_FONTTYPE_NORMAL);
  gResourceState.colorWhite = GetColor(255, 255, 255);
  gResourceState.colorRed = GetColor(255, 0, 0);

  // A room round the hero.
  for (int y = 14; y <= 26; ++y)
    for (int x = 14; x <= 26; ++x) gFloorState.tileMap[GridIndex(x, y)] = 1;
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;

  // The scene's world reset the records: the hero's and the floor's own.
  gHeroState.area = 2;
  gHeroState.floor = 3;
  // Above 0, because exactly 0 HP selects the downed pose.
  gHeroState.heroHp = 50;
  gHeroState.heroMaxHp = 50;
  gFloorState.floorLit = 0;
  // Opens a new pose frame, so the first draw after a reset picks its picture afresh and may step
  // the counters; otherwise it would count as a repeat.
  BeginHeroPoseFrame();
}

void HeroDrawTest::SetUp() {
  // Saving must come before ResetHeroWorld, which writes the test sheets into these arrays.
  std::memcpy(savedSlots_, gResourceState.images, sizeof savedSlots_);
  std::memcpy(savedMonsterA_, gFloorState.monsterImagesA, sizeof savedMonsterA_);
  std::memcpy(savedMonsterB_, gFloorState.monsterImagesB, sizeof savedMonsterB_);
  SceneTest::SetUp();
  ResetHeroWorld();
}

void HeroDrawTest::TearDown() {
  SceneTest::TearDown();
  ClearHeroPoses();
  std::memcpy(gResourceState.images, savedSlots_, sizeof savedSlots_);
  std::memcpy(gFloorState.monsterImagesA, savedMonsterA_, sizeof savedMonsterA_);
  std::memcpy(gFloorState.monsterImagesB, savedMonsterB_, sizeof savedMonsterB_);
}

}  // namespace herotest
