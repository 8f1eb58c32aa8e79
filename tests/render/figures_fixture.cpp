/*
 * Fills the picture slots with graphs in which each pixel's value encodes its own sheet and
 * position, so that what a drawer leaves on the canvas can be decoded back into source rectangles.
 * The sheets are built once and shared by the tests, while the slot arrays and the global drawing
 * inputs are put back for each one. A check needs the inputs at rest and the canvas black first,
 * then the drawer run, then the pixels read. Opaque pixels are traced by tag and colour, and
 * blended ones are compared with a computed blend. A second set of pictures can replace the
 * coordinate sheets for frame captures.
 */
#include "data/sheets.h"
#include "data/terrain.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_internal.h"
#include "render/effect_layer.h"
#include "render/figures_fixture.h"
#include "render/hero_figures.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/test_output.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

namespace figtest {

namespace {

struct SheetSize {
  int slot, w, h;
};
// Sizes cover every rectangle the drawers under test take.
constexpr SheetSize kSheets[] = {{1, 1280, 2720},
                                 {3, 1600, 1400},
                                 {8, 800, 1200},
                                 {9, 800, 400},
                                 {11, 1280, 2720},
                                 {14, 720, 680},
                                 {17, 960, 1200},
                                 {18, 1500, 1780},
                                 {19, 340, 340},
                                 {20, 1200, 80},
                                 {23, 400, 520},
                                 {34, 1520, 2000},
                                 {35, 1280, 1088},
                                 {kSpriteASlot + kSheetMonsterKind, 1280, 40},
                                 {kSpriteASlot + 15, 1280, 40},
                                 {kSpriteASlot + 26, 1280, 40},
                                 {kSpriteASlot + 48, 1280, 40},
                                 {kSpriteASlot + 74, 1280, 40},
                                 {kSpriteASlot + 3, 1280, 40},
                                 {kSpriteASlot + 13, 1280, 40},
                                 {kSpriteASlot + 28, 1280, 40},
                                 {kSpriteBSlot + 28, 1280, 1160},
                                 {kSpriteBSlot + 44, 1280, 40},
                                 {kSpriteBSlot + 49, 1280, 40},
                                 {kSpriteBSlot + 121, 1280, 40},
                                 {kSpriteBSlot + 156, 1280, 40},
                                 {kSpriteBSlot + 167, 1280, 40},
                                 {kSpriteBSlot + 168, 1280, 40},
                                 {kSpriteBSlot + 187, 1280, 40}};
// A sheet pixel is its sheet's tag (the index in kSheets) in the pixel's
// fourth byte and 1 + its index in the sheet in the colour, so each sheet
// has the whole colour range to itself. The kit copies opaque pixels whole;
// a blended pixel gets 255 in its fourth byte, which names no sheet.
constexpr bool SheetsFitTheTags() {
  constexpr int kSheetCount = sizeof kSheets / sizeof kSheets[0];
  // Tags run from 0 to the count less one, so this keeps 255 free for blended pixels.
  if (kSheetCount >= 255) return false;
  // The largest colour on a sheet equals its pixel count, which has to fit in 24 bits: 1280 x 2720
  // gives 3481600, under 16777215.
  for (const SheetSize& s : kSheets)
    if (static_cast<long long>(s.w) * s.h >= 0xFFFFFF) return false;
  return true;
}
static_assert(SheetsFitTheTags());

// Lookups by slot. Both maps are read with at(), which throws for a slot that has no entry in
// kSheets.
struct Layout {
  std::map<int, int> tag;
  std::map<int, SheetSize> size;
};
const Layout& GetLayout() {
  static const Layout l = [] {
    Layout out;
    int tag = 0;
    for (const SheetSize& s : kSheets) {
      // The tag is the position in kSheets, and Decode uses it directly as an index into that
      // table.
      out.tag[s.slot] = tag++;
      out.size[s.slot] = s;
    }
    return out;
  }();
  return l;
}

// A checkerboard over the impact rows: (0, 704) is kept and (0, 705) is blank. Every edge of a
// rectangle at least two pixels each way still has a kept pixel, so its bounding box keeps its
// full size.
bool ImpactPixelBlank(int slot, int x, int y) { return slot == 35 && y >= 704 && y < 832 && (x + y) % 2 == 1; }

// Slot to graph handle, built on the first call and reused afterwards, so a test must not delete
// or repaint these graphs.
const std::map<int, int>& Handles() {
  static const std::map<int, int> handles = [] {
    std::map<int, int> out;
    for (const SheetSize& s : kSheets) {
      // The soft image only gives the graph its size; the pixels are written below.
      const int si = MakeSoftImageXRGB(s.w, s.h);
      const int handle = CreateGraphFromSoftImage(si);
      DeleteSoftImage(si);
      KitImage* img = KitGetImage(handle);
      // Written straight into the graph: the soft image would force the
      // fourth byte to 255. The graph stays marked opaque, so the kit copies
      // its pixels as they are.
      const uint32_t tag = static_cast<uint32_t>(GetLayout().tag.at(s.slot)) << 24;
      // Pixel (2, 1) of slot 3, which has tag 1 and is 1600 wide, gets colour 1 + 1600 + 2 = 1603
      // and is stored as 0x01000643.
      for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
          img->px[static_cast<size_t>(y) * s.w + x] = tag | (ImpactPixelBlank(s.slot, x, y) ? 0u : Colour(s.slot, x, y));
      out[s.slot] = handle;
    }
    return out;
  }();
  return handles;
}

struct Decoded {
  int slot = 0, x = 0, y = 0;
};
// Undoes the numbering: 0x01000643 has tag 1 and index 1602, which gives x = 1602 % 1600 = 2 and y
// = 1602 / 1600 = 1 in slot 3. On failure `out` is left as it was.
bool Decode(uint32_t pixel, Decoded* out) {
  const uint32_t rgb = pixel & 0xFFFFFFu;
  const int tag = static_cast<int>(pixel >> 24);
  // Colour 0 belongs to no sheet pixel, and the tag check also turns away the 255 of blended
  // pixels.
  if (rgb == 0 || tag >= static_cast<int>(sizeof kSheets / sizeof kSheets[0])) return false;
  const SheetSize& s = kSheets[tag];
  const int index = static_cast<int>(rgb) - 1;
  if (index >= s.w * s.h) return false;
  *out = {s.slot, index % s.w, index / s.w};
  return true;
}

// The canvas pixel with its fourth byte (the sheet's tag).
uint32_t Raw(int x, int y) {
  const KitImage* img = KitGetImage(gResourceState.canvas);
  return img->px[static_cast<size_t>(y) * img->w + x];
}

uint32_t Canvas(int x, int y) { return scenetest::CanvasPx(x, y); }

}  // namespace

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << "slot " << p.slot << " (" << p.sx << ", " << p.sy << ", " << p.w << " x " << p.h << ") at (" << p.dx
            << ", " << p.dy << ")" << (p.mirrored ? " mirrored" : "");
}

// The added 1 keeps pixel (0, 0) from being black, which the readers take for empty canvas.
uint32_t Colour(int slot, int x, int y) { return static_cast<uint32_t>(1 + y * GetLayout().size.at(slot).w + x); }

// Sees only what is left on top: a piece partly covered or cut by the canvas edge comes back as
// the bounds of its visible pixels, and a fully covered one not at all. Neighbouring source
// rectangles drawn with the same offset merge into one piece.
std::vector<Piece> DrawnPieces(int* unknown) {
  // Starts inside out, so the first pixel sets all four bounds.
  struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
  };
  // Key: slot, mirrored, x link (dx - sx, or dx + sx when mirrored), dy - sy.
  std::map<std::tuple<int, bool, int, int>, Box> groups;
  int bad = 0;
  for (int y = 0; y < 340; ++y) {
    for (int x = 0; x < 340; ++x) {
      Decoded d;
      const uint32_t c = Raw(x, y);
      // The fourth byte is masked off because a black pixel counts as empty whatever its tag.
      if ((c & 0xFFFFFFu) == 0) continue;
      if (!Decode(c, &d)) {
        ++bad;
        continue;
      }
      // Source x falls from left to right in a mirrored piece. The right neighbour shows this, and
      // the left one is needed for the piece's last column. A pixel with no such neighbour, as in
      // a piece one pixel wide, reads as not mirrored.
      bool mirrored = false;
      Decoded n;
      if (x + 1 < 340 && Decode(Raw(x + 1, y), &n) && n.slot == d.slot && n.y == d.y && n.x == d.x - 1) {
        mirrored = true;
      } else if (x > 0 && Decode(Raw(x - 1, y), &n) && n.slot == d.slot && n.y == d.y && n.x == d.x + 1) {
        mirrored = true;
      }
      // The link is constant across a piece. Source columns 80 to 119 drawn at x 100 give x - d.x
      // = 20 throughout; mirrored, x 100 shows 119 and x 101 shows 118, so the sum stays 219.
      Box& b = groups[{d.slot, mirrored, mirrored ? x + d.x : x - d.x, y - d.y}];
      b.x0 = std::min(b.x0, d.x);
      b.y0 = std::min(b.y0, d.y);
      b.x1 = std::max(b.x1, d.x);
      b.y1 = std::max(b.y1, d.y);
    }
  }
  std::vector<Piece> out;
  for (const auto& [key, b] : groups) {
    const auto& [slot, mirrored, linkX, linkY] = key;
    Piece p{slot, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1, 0, b.y0 + linkY, mirrored};
    // Mirrored, the leftmost screen column shows the highest source column: 219 - 119 = 100.
    p.dx = mirrored ? linkX - b.x1 : b.x0 + linkX;
    out.push_back(p);
  }
  if (unknown != nullptr) *unknown = bad;
  // The map is ordered by mirroring and offset, not by source position, so the list is sorted
  // again.
  return Sorted(out);
}

// Size and mirroring are not compared, so pieces that differ only in those have no fixed order.
std::vector<Piece> Sorted(std::vector<Piece> pieces) {
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return std::tie(a.slot, a.sy, a.sx, a.dy, a.dx) < std::tie(b.slot, b.sy, b.sx, b.dy, b.dx);
  });
  return pieces;
}

bool ShowsAt(const Piece& p, int alpha) {
  for (int j = 0; j < p.h; ++j) {
    for (int i = 0; i < p.w; ++i) {
      const int x = p.dx + i, y = p.dy + j;
      // Pixels off the canvas are skipped, so a piece wholly outside it passes.
      if (x < 0 || y < 0 || x >= 340 || y >= 340) continue;
      // Mirrored, the first screen column takes the last source column: sx 80 and w 40 give 119.
      const int sx = p.mirrored ? p.sx + p.w - 1 - i : p.sx + i;
      if (Canvas(x, y) != scenetest::Blend(Colour(p.slot, sx, p.sy + j), 0, alpha)) return false;
      // Drawn opaque, the pixel keeps its sheet's tag.
      Decoded d;
      // Sheets share the same colour numbers, so a matching colour alone does not prove which slot
      // was drawn.
      if (alpha == 255 && (!Decode(Raw(x, y), &d) || d.slot != p.slot)) return false;
    }
  }
  return true;
}

int CountLit() {
  int n = 0;
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x) n += Canvas(x, y) != 0;
  return n;
}

int BlendMode() { return KitState().blendMode; }

// These are globals that outlive a test, so an input a drawer newly reads has to be added here or
// its value carries over. The hero's facing is not reset here; Fresh sets it.
void ClearFigureInputs() {
  gRenderState.hitFxFrame = 0;
  gHeroState.hitFxAtCell = gHeroState.hitFxX = gHeroState.hitFxY = 0;
  gRenderState.hitFxOnHero = 0;
  gRenderState.hitFxSmall = 0;
  gEffectState.hitFxFront = 0;
  gRenderState.shotImpactOn = 0;
  gHeroState.damageValue = 0;
  gHeroState.heroActionSprite = 0;
  gRenderState.heroFormStep = 0;
  gEffectState.attackAnimStep = 0;
  gItemState.equippedAttackKind = 0;
  gItemState.equippedAttackSlotMask = 0;
  gItemState.equippedDefenceSlotMask = 0;
  gHeroState.actingDisc = 0;
  // The one input here whose resting value is not zero.
  gRenderState.starEffect = 11;
  gRenderState.keepStarSheet = 0;
  gRenderState.rushFigureOn = 0;
  gRenderState.summonPulseOn = 0;
  gRenderState.pulseFlashOn = 0;
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;
  gRenderState.objectAnimPhase = 0;
  gFloorState.inHub = 0;
  gRenderState.stepSlidePx = 0;
  gHeroState.heroStayed = 0;
  gHeroState.heroShrunk = 0;
  gHeroState.heroHidden = 0;
  gItemState.inventoryCount = 0;
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);

  gRenderState.strikeMarkerMode = 0;
  gRenderState.shotAtCellCentre = 0;
  gRenderState.shotFramePx = 0;
  gRenderState.shotVariant = 0;
  gHeroState.flightX = gHeroState.flightY = 0;
  gFloorState.currentMonster = 0;
  gRenderState.feedFxOn = 0;
  gRenderState.fedItemKind = 0;
  gHeroState.targetMonster = 0;
  gItemState.flightLanding = 0;
  gRenderState.heroHopStep = gRenderState.heroSeatStep = gRenderState.heroLiftPx = 0;
  gRenderState.monsterSwingFrame = gRenderState.monsterThrustFrame = 0;
  gRenderState.monsterReachFrame = 0;
  gRenderState.monsterSwingX = gRenderState.monsterSwingY = gRenderState.monsterSwingFacing = 0;
  gHeroState.heroBlind = 0;
  gRenderState.attackEffectsOn = 0;
}

void InstallPicture(int key, int handle) {
  // The higher base is tested first because a second-sprite key also passes the test for the
  // first: 2028 goes to monsterImagesB[28], 1030 to monsterImagesA[30] and 35 to images[35].
  if (key >= kSpriteBSlot) {
    gFloorState.monsterImagesB[key - kSpriteBSlot] = handle;
  } else if (key >= kSpriteASlot) {
    gFloorState.monsterImagesA[key - kSpriteASlot] = handle;
  } else {
    gResourceState.images[key] = handle;
  }
}

void FigureTest::SetUp() {
  HeroDrawTest::SetUp();
  // Repeated for each test because InstallStandIns overwrites some of these slots, and done after
  // the base set-up so that these handles are the ones left in place.
  for (const auto& [slot, handle] : Handles()) InstallPicture(slot, handle);
  Fresh();
}

// Can be called again within a test to start another drawing; it leaves the installed pictures
// alone.
void FigureTest::Fresh() {
  ClearFigureInputs();
  gHeroState.heroFacing = 2;
  // The target and blend mode have to be set before the box, or the black fill could land
  // elsewhere or be blended.
  SetDrawScreen(gResourceState.canvas);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  DrawBox(0, 0, 340, 340, 0, 1);
}

void FigureTest::TearDown() {
  ClearFigureInputs();
  HeroDrawTest::TearDown();
}

// Replaces the coordinate sheets in ten slots, after which DrawnPieces and ShowsAt cannot trace
// those slots until the sheets are installed again. Slots 17, 18 and 19 and the monster sprites
// are not touched.
void InstallStandIns() {
  static const std::map<int, int> slots = [] {
    std::map<int, int> out;
    out[1] = scenetest::ToGraph(standin::BuildFigureSheet(true));
    out[3] = scenetest::ToGraph(standin::BuildCharacterSheet());
    out[8] = scenetest::ToGraph(standin::BuildSystemSheet());
    out[9] = scenetest::ToGraph(standin::BuildItemIconSheet());
    out[11] = scenetest::ToGraph(standin::BuildFigureSheet(false));
    out[14] = scenetest::ToGraph(standin::BuildMapObjectSheet());
    out[20] = scenetest::ToGraph(standin::BuildBigFigureSheet());
    out[23] = scenetest::ToGraph(standin::BuildSecondIconSheet());
    out[34] = scenetest::ToGraph(standin::BuildBannerSheet());
    out[35] = scenetest::ToGraph(standin::BuildEffectSheet64());
    return out;
  }();
  static const std::vector<int> tiles = [] {
    std::vector<int> out;
    for (int i = 0; i < standin::kTilesPerSet; ++i) out.push_back(scenetest::ToGraph(standin::MakeMapTile(1, i)));
    return out;
  }();
  for (const auto& [slot, handle] : slots) gResourceState.images[slot] = handle;
  // Tile set 1 starts at index kTilesPerSet, matching the set number given to MakeMapTile.
  for (int i = 0; i < standin::kTilesPerSet; ++i) gResourceState.mapTileImages[standin::kTilesPerSet + i] = tiles[static_cast<size_t>(i)];
}

// Builds two new graphs on each call, unlike the cached pictures above, and overwrites whatever
// the kind had in both sprite arrays.
void InstallStandInMonster(int kind) {
  gFloorState.monsterImagesA[kind] = scenetest::ToGraph(standin::BuildMonsterWalkSheet(kind));
  gFloorState.monsterImagesB[kind] = scenetest::ToGraph(standin::BuildMonsterAttackSheet(kind));
}

std::string ShotPath(const std::string& name) { return TestOutputPath("render", name); }

}  // namespace figtest
