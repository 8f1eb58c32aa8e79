/*
 * Builds the small world in which monster drawing is tested and reads the result back from the
 * canvas. The sheets are replaced by images in which each cell has a colour of its own, so one
 * canvas pixel tells which sheet and cell it came from. SetUp first saves the shared records and
 * handles, then installs the test ones; TearDown frees those and puts the saved ones back. Sheets
 * of a monster kind are made on first request, and their ids are kept beside the handles for
 * working out expected cells. The canvas readers need the canvas that SetUp makes.
 */
#include "catalogues/monster_kinds.h"
#include "catalogues/catalogue_state.h"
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
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "support/world_reset.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <ostream>

namespace {

std::map<int, int> gWalkIds;    // kind -> sheet id
std::map<int, int> gAttackIds;  // kind -> sheet id
// Images that TearDown deletes in one go. The soft image in slot 13 and the font are not listed,
// because they are freed by calls of their own.
std::vector<int> gMadeImages;
// Restarted at 10 by each SetUp. An id goes into the blue byte as 20 + 4 * id, so 58 is the
// highest that fits.
int gNextSheetId = 10;
// A second screen of the canvas's size, on which TextPixels draws a number without touching the
// canvas.
int gTextScreen = 0;

// What the tests replace and give back afterwards, so that other tests of the
// program find the catalogue and the shared pictures as they left them.
struct Saved {
  // The copies use the size of the live array, so the arrays here must match those in the records.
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
      // With 40 px cells, columns 0 to 19 of a cell are coloured and 20 to 39 stay black.
      const bool coloured = !leftHalfOnly || x % grid < grid / 2;
      img->px[static_cast<size_t>(y) * w + x] = coloured ? CellColour(sheet, x / grid, y / grid) : 0xFF000000u;
    }
  gMadeImages.push_back(handle);
  return handle;
}

// A handle of 0 means the kind has no sheet yet; later calls return the same one. The sheet is a
// single row of 32 cells of 40 px. Handle and id are set together, so a kind with a handle also
// has its id in the map.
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

// The channels start at 8, 8 and 20, so no cell is black. Sheet 10, cell (3, 0) gives red 26,
// green 8 and blue 60. Columns and rows must stay at 41 or below, since 8 + 6 * 42 no longer fits
// in a byte.
uint32_t CellColour(int sheet, int cx, int cy) {
  const uint32_t r = 8 + 6 * static_cast<uint32_t>(cx);
  const uint32_t g = 8 + 6 * static_cast<uint32_t>(cy);
  const uint32_t b = 20 + 4 * static_cast<uint32_t>(sheet);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Undoes CellColour, and returns a default CellId when a channel is too low or off its step. White
// text is such a colour: 255 - 8 = 247 is not a multiple of 6.
CellId DecodeCell(uint32_t argb) {
  const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  if (r < 8 || g < 8 || b < 20 || (r - 8) % 6 != 0 || (g - 8) % 6 != 0 || (b - 20) % 4 != 0) return {};
  return {(b - 20) / 4, (r - 8) / 6, (g - 8) / 6};
}

// Blends each channel with rounding and gives an opaque result. For 200 over 100 at alpha 100:
// (20000 + 15500 + 127) / 255 = 139. Alpha must lie in 0 to 255, because the sum is unsigned and a
// negative 255 - alpha would wrap.
uint32_t Over(uint32_t argb, uint32_t under, int alpha) {
  auto ch = [&](int shift) {
    const uint32_t s = (argb >> shift) & 0xFF, d = (under >> shift) & 0xFF;
    return ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
  };
  return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

uint32_t OverBlack(uint32_t argb, int alpha) { return Over(argb, 0xFF000000u, alpha); }

// Saving comes before anything else, since the steps after it overwrite the same records, image
// slots and colours.
void EnemyDrawTest::SetUp() {
  std::memcpy(gSaved.kinds, gCatalogueState.monsterKinds, sizeof gCatalogueState.monsterKinds);
  std::memcpy(gSaved.images, gResourceState.images, sizeof gResourceState.images);
  std::memcpy(gSaved.spriteRows, gRunState.facingToSpriteRow, sizeof gRunState.facingToSpriteRow);
  gSaved.canvas = gResourceState.canvas;
  gSaved.font = gResourceState.fontG16;
  gSaved.white = gResourceState.colorWhite;
  gSaved.nearBlack = gResourceState.colorNearBlack;
  gSaved.red = gResourceState.colorRed;
  gSaved.blue = gResourceState.colorBlue;

  // World: the records of play and of the screen at their start (an empty
  // floor, no slide), no monster kinds, the hero on (20, 20) facing down.
  ResetPlayRecords();
  ResetRecord(gRenderState);
  std::memset(gCatalogueState.monsterKinds, 0, sizeof gCatalogueState.monsterKinds);
  gHeroState.heroX = 20;
  gHeroState.heroY = 20;
  gHeroState.heroFacing = 2;
  gHeroState.area = 1;
  std::memcpy(gRunState.facingToSpriteRow, kStartFacingToSpriteRow, sizeof gRunState.facingToSpriteRow);

  // Pictures: the cell-ID sheets and the work images.
  std::memset(gResourceState.images, 0, sizeof gResourceState.images);
  // The ids go together with the sheets of the last test; an old id would no longer match the
  // colours of a new sheet.
  gWalkIds.clear();
  gAttackIds.clear();
  gNextSheetId = 10;
  gResourceState.images[3] = MakeSheet(kSheetCharacter, 1600, 1400, 40, true);
  gResourceState.images[11] = MakeSheet(kSheetFigures, 1280, 880, 40, false);
  gResourceState.images[0] = MakeSheet(kSheetStand, 1280, 40, 40, false);
  // This sheet is cut in cells of 64 px, 16 across and 17 down, so its cell numbers count in steps
  // of 64 and not 40.
  gResourceState.images[35] = MakeSheet(kSheetEffects, 1024, 1088, 64, false);
  gResourceState.images[6] = MakeScreen(48, 48, 0);
  gResourceState.images[13] = MakeSoftImageARGB(48, 48);
  gResourceState.images[15] = MakeGraph(48, 48);
  gMadeImages.push_back(gResourceState.images[6]);
  gMadeImages.push_back(gResourceState.images[15]);

  gResourceState.fontG16 = CreateFontToHandle("test", 16, 1);
  gResourceState.colorWhite = GetColor(255, 255, 255);
  // One step above black in each channel, so CountNonBlack still counts pixels of this colour.
  gResourceState.colorNearBlack = GetColor(1, 1, 1);
  gResourceState.colorRed = GetColor(255, 0, 0);
  gResourceState.colorBlue = GetColor(0, 0, 255);

  gResourceState.canvas = MakeScreen(340, 340, 0);
  gMadeImages.push_back(gResourceState.canvas);
  gTextScreen = MakeScreen(340, 340, 0);
  gMadeImages.push_back(gTextScreen);
  SetDrawScreen(gResourceState.canvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  ClearCanvas();
}

void EnemyDrawTest::TearDown() {
  // Drawing is turned away from the canvas before the canvas is deleted with the other images.
  SetDrawScreen(kBackScreen);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawMode(DX_DRAWMODE_NEAREST);
  for (int h : gMadeImages) DeleteGraph(h);
  gMadeImages.clear();
  for (int k = 0; k < kMonsterImageKinds; ++k) {
    if (gFloorState.monsterImagesA[k] > 0) DeleteGraph(gFloorState.monsterImagesA[k]);
    if (gFloorState.monsterImagesB[k] > 0) DeleteGraph(gFloorState.monsterImagesB[k]);
  }
  // SheetFor takes a non-zero handle for a finished sheet, so a stale one would keep the next test
  // from making its own.
  std::memset(gFloorState.monsterImagesA, 0, sizeof gFloorState.monsterImagesA);
  std::memset(gFloorState.monsterImagesB, 0, sizeof gFloorState.monsterImagesB);
  // Slot 13 and the font must be freed before the saved handles are copied back below; afterwards
  // these fields name the program's own objects.
  DeleteSoftImage(gResourceState.images[13]);
  DeleteFontToHandle(gResourceState.fontG16);
  std::memcpy(gCatalogueState.monsterKinds, gSaved.kinds, sizeof gCatalogueState.monsterKinds);
  std::memcpy(gResourceState.images, gSaved.images, sizeof gResourceState.images);
  std::memcpy(gRunState.facingToSpriteRow, gSaved.spriteRows, sizeof gRunState.facingToSpriteRow);
  gResourceState.canvas = gSaved.canvas;
  gResourceState.fontG16 = gSaved.font;
  gResourceState.colorWhite = gSaved.white;
  gResourceState.colorNearBlack = gSaved.nearBlack;
  gResourceState.colorRed = gSaved.red;
  gResourceState.colorBlue = gSaved.blue;
}

int EnemyDrawTest::WalkSheet(int kind) { return SheetFor(gWalkIds, gFloorState.monsterImagesA, kind); }
int EnemyDrawTest::AttackSheet(int kind) { return SheetFor(gAttackIds, gFloorState.monsterImagesB, kind); }
int EnemyDrawTest::WalkSheetId(int kind) {
  // Called for its side effect: without a sheet the map lookup would insert an id of 0.
  WalkSheet(kind);
  return gWalkIds[kind];
}
int EnemyDrawTest::AttackSheetId(int kind) {
  AttackSheet(kind);
  return gAttackIds[kind];
}
// Each sprite row takes three neighbouring cells and letter, 0 to 2, picks one of them: row 2 with
// letter 1 is cell 3 * 2 + 1 = 7. The row comes from the live facing table, which SetUp fills.
CellId EnemyDrawTest::WalkCellId(int kind, int facing, int letter) {
  return {WalkSheetId(kind), 3 * gRunState.facingToSpriteRow[facing] + letter, 0};
}
CellId EnemyDrawTest::AttackCellId(int kind, int facing, int letter) {
  return {AttackSheetId(kind), 3 * gRunState.facingToSpriteRow[facing] + letter, 0};
}

// The returned reference points into the floor's own array, so a test can go on changing the
// record. Changing x or y through it does not move the entry in monsterGrid.
MonsterRecord& EnemyDrawTest::PutMonster(int slot, int kind, int x, int y, int facing) {
  MonsterRecord& m = gFloorState.monsters[slot];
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
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  gFloorState.monsterCount = std::max(gFloorState.monsterCount, slot);
  return m;
}

// Outside the canvas the result is 0, which differs from the opaque black of an empty pixel and
// decodes to no cell.
uint32_t EnemyDrawTest::Pixel(int x, int y) {
  const KitImage* img = KitGetImage(gResourceState.canvas);
  if (x < 0 || y < 0 || x >= img->w || y >= img->h) return 0;
  return img->px[static_cast<size_t>(y) * img->w + x];
}

CellId EnemyDrawTest::CellAt(int x, int y) { return DecodeCell(Pixel(x, y)); }

// Gives the top left corner of the box round all pixels of the colour. The smallest x and y are
// found apart, so pixels (5, 9) and (7, 3) give (5, 3), which need not have the colour itself.
// Without a match the result is (-1000, -1000), and count may be null.
Pt EnemyDrawTest::FindColour(uint32_t argb, int* count) {
  const KitImage* img = KitGetImage(gResourceState.canvas);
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
  const KitImage* img = KitGetImage(gResourceState.canvas);
  return static_cast<int>(std::count_if(img->px.begin(), img->px.end(),
                                        [](uint32_t p) { return (p & 0xFFFFFF) != 0; }));
}

void EnemyDrawTest::ClearCanvas() {
  KitImage* img = KitGetImage(gResourceState.canvas);
  std::fill(img->px.begin(), img->px.end(), 0xFF000000u);
}

// Draws the number in white on the scratch screen and lists its pixels, then restores the draw
// target. CanvasPixelsOf scans in the same row order, so the two lists can be compared directly,
// whatever colour the canvas text has.
std::vector<std::pair<int, int>> EnemyDrawTest::TextPixels(int value, int x, int y) {
  KitImage* img = KitGetImage(gTextScreen);
  std::fill(img->px.begin(), img->px.end(), 0xFF000000u);
  const int target = GetDrawScreen();
  SetDrawScreen(gTextScreen);
  DrawFormatStringToHandle(x, y, gResourceState.colorWhite, gResourceState.fontG16, "%d", value);
  SetDrawScreen(target);
  std::vector<std::pair<int, int>> out;
  for (int py = 0; py < img->h; ++py)
    for (int px = 0; px < img->w; ++px)
      if (img->px[static_cast<size_t>(py) * img->w + px] == 0xFFFFFFFFu) out.emplace_back(px, py);
  return out;
}

std::vector<std::pair<int, int>> EnemyDrawTest::CanvasPixelsOf(uint32_t argb) {
  const KitImage* img = KitGetImage(gResourceState.canvas);
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x)
      if (img->px[static_cast<size_t>(y) * img->w + x] == argb) out.emplace_back(x, y);
  return out;
}
