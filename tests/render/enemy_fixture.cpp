#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "monsters/monsters_state.h"
#include "render/enemy_fixture.h"
#include "render/render_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>


namespace {

std::map<int, int> gWalkIds;    // kind -> sheet id
std::map<int, int> gAttackIds;  // kind -> sheet id
std::vector<int> gMadeImages;
int gNextSheetId = 10;
int gTextScreen = 0;

// What the tests replace and give back afterwards, so that other tests of the
// program find the catalogue and the shared pictures as they left them.
struct Saved {
  MonsterKindRecord kinds[kMonsterKindCount];
  int32_t images[kImageSlots];
  uint8_t spriteRows[10];
  int32_t canvas, font, white, nearBlack, red, blue;
};
Saved gSaved;

// A w x h image whose cells of `grid` pixels carry the cell-ID colours of
// `sheet`. With leftHalfOnly, only the left half of each cell is coloured (the
// rest is the transparent black), so a cell drawn over another leaves the
// other's right half in sight.
int MakeSheet(int sheet, int w, int h, int grid, bool leftHalfOnly) {
  const int handle = MakeScreen(w, h, 0);
  KitImage* img = KitGetImage(handle);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool coloured = !leftHalfOnly || x % grid < grid / 2;
      img->px[static_cast<size_t>(y) * w + x] = coloured ? CellColour(sheet, x / grid, y / grid) : 0xFF000000u;
    }
  gMadeImages.push_back(handle);
  return handle;
}

int SheetFor(std::map<int, int>& ids, int32_t* handles, int kind) {
  if (handles[kind] == 0) {
    const int id = gNextSheetId++;
    ids[kind] = id;
    handles[kind] = MakeSheet(id, 1280, 40, 40, false);
  }
  return handles[kind];
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const CellId& id) {
  return os << "{sheet " << id.sheet << ", cell " << id.cx << "," << id.cy << "}";
}
std::ostream& operator<<(std::ostream& os, const Pt& p) { return os << "(" << p.x << ", " << p.y << ")"; }

uint32_t CellColour(int sheet, int cx, int cy) {
  const uint32_t r = 8 + 6 * static_cast<uint32_t>(cx);
  const uint32_t g = 8 + 6 * static_cast<uint32_t>(cy);
  const uint32_t b = 20 + 4 * static_cast<uint32_t>(sheet);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

CellId DecodeCell(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  if (r < 8 || g < 8 || b < 20 || (r - 8) % 6 != 0 || (g - 8) % 6 != 0 || (b - 20) % 4 != 0) return {};
  return {(b - 20) / 4, (r - 8) / 6, (g - 8) / 6};
}

uint32_t Over(uint32_t argb, uint32_t under, int alpha) {
  auto ch = [&](int shift) {
    const uint32_t s = (argb >> shift) & 0xFF, d = (under >> shift) & 0xFF;
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

uint32_t OverBlack(uint32_t argb, int alpha) { return Over(argb, 0xFF000000u, alpha); }

void EnemyDrawTest::SetUp() {
  std::memcpy(gSaved.kinds, gMonsterKinds, sizeof gMonsterKinds);
  std::memcpy(gSaved.images, gImages, sizeof gImages);
  std::memcpy(gSaved.spriteRows, gFacingToSpriteRow, sizeof gFacingToSpriteRow);
  gSaved.canvas = gCanvas;
  gSaved.font = gFontG16;
  gSaved.white = gColorWhite;
  gSaved.nearBlack = gColorNearBlack;
  gSaved.red = gColorRed;
  gSaved.blue = gColorBlue;

  // World: an empty floor, the hero on (20, 20) facing down, no slide.
  std::memset(gMonsters, 0, sizeof gMonsters);
  std::memset(gMonsterGrid, 0, sizeof gMonsterGrid);
  std::memset(gTileMap, 0, sizeof gTileMap);
  std::memset(gMonsterKinds, 0, sizeof gMonsterKinds);
  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  gMonsterCount = 0;
  gHeroX = 20;
  gHeroY = 20;
  gHeroFacing = 2;
  gHeroStayed = 0;
  gStepScroll = 0;
  gHeroTimeStop = 0;
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  gHeroSeeInvisible = 0;
  gMagnetLevel = 0;
  gResonanceKind = 0;
  gHeroHaste = 0;
  gArea = 1;
  gCurrentMonster = 0;
  gDrawStopperOnly = 0;
  gEnemyFirstPass = 0;
  gDrawFigure = 0;
  gMirrorPullStep = 0;
  gMonsterHopFlag = 0;
  gSceneFigureFade = 0;
  gDissolveStep = 0;
  gMonsterFxFrame = 0;
  gMonsterAnimFrame = 0;
  gEnemyPoseStep = 0;
  gFramePhase = 0;
  gObjectAnimPhase = 0;
  std::memcpy(gFacingToSpriteRow, kStartFacingToSpriteRow, sizeof gFacingToSpriteRow);

  // Pictures: the cell-ID sheets and the work images.
  std::memset(gMonsterImagesA, 0, sizeof gMonsterImagesA);
  std::memset(gMonsterImagesB, 0, sizeof gMonsterImagesB);
  std::memset(gImages, 0, sizeof gImages);
  gWalkIds.clear();
  gAttackIds.clear();
  gNextSheetId = 10;
  gImages[3] = MakeSheet(kSheetCharacter, 1600, 1400, 40, true);
  gImages[11] = MakeSheet(kSheetFigures, 1280, 880, 40, false);
  gImages[0] = MakeSheet(kSheetStand, 1280, 40, 40, false);
  gImages[35] = MakeSheet(kSheetEffects, 1024, 1088, 64, false);
  gImages[6] = MakeScreen(48, 48, 0);
  gImages[13] = MakeSoftImageARGB(48, 48);
  gImages[15] = MakeGraph(48, 48);
  gMadeImages.push_back(gImages[6]);
  gMadeImages.push_back(gImages[15]);

  gFontG16 = CreateFontToHandle("test", 16, 1);
  gColorWhite = GetColor(255, 255, 255);
  gColorNearBlack = GetColor(1, 1, 1);
  gColorRed = GetColor(255, 0, 0);
  gColorBlue = GetColor(0, 0, 255);

  gCanvas = MakeScreen(340, 340, 0);
  gMadeImages.push_back(gCanvas);
  gTextScreen = MakeScreen(340, 340, 0);
  gMadeImages.push_back(gTextScreen);
  SetDrawScreen(gCanvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  ClearCanvas();
}

void EnemyDrawTest::TearDown() {
  SetDrawScreen(kBackScreen);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  for (int h : gMadeImages) DeleteGraph(h);
  gMadeImages.clear();
  for (int k = 0; k < kMonsterImageKinds; ++k) {
    if (gMonsterImagesA[k] > 0) DeleteGraph(gMonsterImagesA[k]);
    if (gMonsterImagesB[k] > 0) DeleteGraph(gMonsterImagesB[k]);
  }
  std::memset(gMonsterImagesA, 0, sizeof gMonsterImagesA);
  std::memset(gMonsterImagesB, 0, sizeof gMonsterImagesB);
  DeleteSoftImage(gImages[13]);
  DeleteFontToHandle(gFontG16);
  std::memcpy(gMonsterKinds, gSaved.kinds, sizeof gMonsterKinds);
  std::memcpy(gImages, gSaved.images, sizeof gImages);
  std::memcpy(gFacingToSpriteRow, gSaved.spriteRows, sizeof gFacingToSpriteRow);
  gCanvas = gSaved.canvas;
  gFontG16 = gSaved.font;
  gColorWhite = gSaved.white;
  gColorNearBlack = gSaved.nearBlack;
  gColorRed = gSaved.red;
  gColorBlue = gSaved.blue;
}

int EnemyDrawTest::WalkSheet(int kind) { return SheetFor(gWalkIds, gMonsterImagesA, kind); }
int EnemyDrawTest::AttackSheet(int kind) { return SheetFor(gAttackIds, gMonsterImagesB, kind); }
int EnemyDrawTest::WalkSheetId(int kind) {
  WalkSheet(kind);
  return gWalkIds[kind];
}
int EnemyDrawTest::AttackSheetId(int kind) {
  AttackSheet(kind);
  return gAttackIds[kind];
}
CellId EnemyDrawTest::WalkCellId(int kind, int facing, int letter) {
  return {WalkSheetId(kind), 3 * gFacingToSpriteRow[facing] + letter, 0};
}
CellId EnemyDrawTest::AttackCellId(int kind, int facing, int letter) {
  return {AttackSheetId(kind), 3 * gFacingToSpriteRow[facing] + letter, 0};
}

MonsterRecord& EnemyDrawTest::PutMonster(int slot, int kind, int x, int y, int facing) {
  MonsterRecord& m = gMonsters[slot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.hp = 10;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = static_cast<uint8_t>(facing);
  m.prevFacing = static_cast<uint8_t>(facing);
  m.homeX = x;
  m.homeY = y;
  m.level = 1;
  gMonsterGrid[GridIndex(x, y)] = slot;
  gMonsterCount = std::max(gMonsterCount, slot);
  return m;
}

uint32_t EnemyDrawTest::Pixel(int x, int y) {
  const KitImage* img = KitGetImage(gCanvas);
  if (x < 0 || y < 0 || x >= img->w || y >= img->h) return 0;
  return img->px[static_cast<size_t>(y) * img->w + x];
}

CellId EnemyDrawTest::CellAt(int x, int y) { return DecodeCell(Pixel(x, y)); }

Pt EnemyDrawTest::FindColour(uint32_t argb, int* count) {
  const KitImage* img = KitGetImage(gCanvas);
  Pt corner{img->w, img->h};
  int n = 0;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if (img->px[static_cast<size_t>(y) * img->w + x] == argb) {
        corner.x = std::min(corner.x, x);
        corner.y = std::min(corner.y, y);
        ++n;
      }
  if (count) *count = n;
  return n == 0 ? Pt{-1000, -1000} : corner;
}

int EnemyDrawTest::CountNonBlack() {
  const KitImage* img = KitGetImage(gCanvas);
  return static_cast<int>(std::count_if(img->px.begin(), img->px.end(),
                                        [](uint32_t p) { return (p & 0xFFFFFF) != 0; }));
}

void EnemyDrawTest::ClearCanvas() {
  KitImage* img = KitGetImage(gCanvas);
  std::fill(img->px.begin(), img->px.end(), 0xFF000000u);
}

std::vector<std::pair<int, int>> EnemyDrawTest::TextPixels(int value, int x, int y) {
  KitImage* img = KitGetImage(gTextScreen);
  std::fill(img->px.begin(), img->px.end(), 0xFF000000u);
  const int target = GetDrawScreen();
  SetDrawScreen(gTextScreen);
  DrawFormatStringToHandle(x, y, gColorWhite, gFontG16, "%d", value);
  SetDrawScreen(target);
  std::vector<std::pair<int, int>> out;
  for (int py = 0; py < img->h; ++py)
    for (int px = 0; px < img->w; ++px)
      if (img->px[static_cast<size_t>(py) * img->w + px] == 0xFFFFFFFFu) out.emplace_back(px, py);
  return out;
}

std::vector<std::pair<int, int>> EnemyDrawTest::CanvasPixelsOf(uint32_t argb) {
  const KitImage* img = KitGetImage(gCanvas);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if (img->px[static_cast<size_t>(y) * img->w + x] == argb) out.emplace_back(x, y);
  return out;
}
