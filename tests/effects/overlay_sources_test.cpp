// The walk over the overlay rows' source rectangles: every row of the effect
// drawer and of the alternative drawer is drawn for every value its callers
// produce (row_callers.h), with the parameters they set, over the stand-in
// pictures of the data set. Every rectangle a draw takes from a picture must
// lie inside that picture and hold a picture of its own, and every row must
// draw something over its walk.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/sheets.h"
#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "stage/effects_state.h"
#include "effects/row_callers.h"
#include "floors/monster_images.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/figures_fixture.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "render/scene_fixture.h"
#include "resources/resources.h"

namespace figtest {
namespace {

// The stand-in pictures by key: a gResourceState.images slot, kSpriteASlot + kind or
// kSpriteBSlot + kind.
struct StandIns {
  std::map<int, standin::Image> images;
  std::map<int, int> handles;  // key -> kit handle
  std::map<int, int> keys;     // kit handle -> key
};

const StandIns& GetStandIns() {
  static const StandIns s = [] {
    StandIns out;
    out.images[1] = standin::BuildFigureSheet(true);
    out.images[3] = standin::BuildCharacterSheet();
    out.images[8] = standin::BuildSystemSheet();
    out.images[9] = standin::BuildItemIconSheet();
    out.images[11] = standin::BuildFigureSheet(false);
    out.images[14] = standin::BuildMapObjectSheet();
    out.images[17] = standin::BuildMainSheet();
    out.images[18] = standin::BuildFixedMapSheet();
    out.images[23] = standin::BuildSecondIconSheet();
    out.images[34] = standin::BuildBannerSheet();
    out.images[35] = standin::BuildEffectSheet64();
    std::vector<int> kinds(rowwalk::SpriteKinds().begin(), rowwalk::SpriteKinds().end());
    kinds.push_back(rowwalk::kWalkerKind);
    for (int kind : kinds) {
      out.images[kSpriteASlot + kind] = standin::BuildMonsterWalkSheet(kind);
      out.images[kSpriteBSlot + kind] = standin::BuildMonsterAttackSheet(kind);
    }
    for (const auto& [key, image] : out.images) {
      const int handle = scenetest::ToGraph(image);
      out.handles[key] = handle;
      out.keys[handle] = key;
    }
    return out;
  }();
  return s;
}

struct Drawer {
  const char* name;
  std::vector<std::span<const fx::Row>> parts;
  std::vector<std::span<const rowwalk::RowCallers>> callers;
  void (*draw)();
};

const std::vector<Drawer>& Drawers() {
  static const std::vector<Drawer> drawers = {
      {"effect row",
       {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast()},
       {rowwalk::FirstRowCallers(), rowwalk::MiddleRowCallers(), rowwalk::LastRowCallers()},
       DrawActionEffects},
      {"alternative row", {AltOverlayRows()}, {rowwalk::AltRowCallers()}, DrawActionEffectsAlt},
  };
  return drawers;
}

const rowwalk::RowCallers* FindCallers(const Drawer& d, int row) {
  for (std::span<const rowwalk::RowCallers> part : d.callers)
    for (const rowwalk::RowCallers& c : part)
      if (c.row == row) return &c;
  return nullptr;
}

std::string Rect(int key, int x, int y, int w, int h) {
  std::string what = key >= kSpriteBSlot   ? "B(" + std::to_string(key - kSpriteBSlot) + ")"
                     : key >= kSpriteASlot ? "A(" + std::to_string(key - kSpriteASlot) + ")"
                                           : "slot " + std::to_string(key);
  return what + " (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " +
         std::to_string(h) + ")";
}

TEST_F(FigureTest, EveryRowTakesItsCellsFromInsideTheStandInPictures) {
  const StandIns& standIns = GetStandIns();
  for (const auto& [key, handle] : standIns.handles) InstallPicture(key, handle);
  std::set<std::string> faults;
  std::set<std::string> checked;  // rectangles already found sound
  int lastRow = 0;
  std::string lastName;
  int drawsOfRow = 0;
  KitHeadlessSetSourceTrace([&](int handle, int sx, int sy, int w, int h) {
    if (w <= 0 || h <= 0) return;  // draws nothing
    ++drawsOfRow;
    const std::string where = std::string(lastName) + " " + std::to_string(lastRow) + ": ";
    const auto key = standIns.keys.find(handle);
    if (key == standIns.keys.end()) {
      faults.insert(where + "a picture that is no stand-in (handle " + std::to_string(handle) + ")");
      return;
    }
    const std::string rect = Rect(key->second, sx, sy, w, h);
    if (!checked.insert(rect).second) return;
    const standin::Image& img = standIns.images.at(key->second);
    if (sx < 0 || sy < 0 || sx + w > img.w || sy + h > img.h) {
      faults.insert(where + rect + " leaves the " + std::to_string(img.w) + " by " + std::to_string(img.h) +
                    " picture");
      return;
    }
    // A sliver (a sinking or hanging figure's last rows) may show nothing.
    if (w < 10 || h < 10) return;
    int drawn = 0;
    for (int y = sy; y < sy + h; ++y)
      for (int x = sx; x < sx + w; ++x) drawn += standin::GetPixel(img, x, y) != standin::kKey;
    if (drawn <= w * h / 50) faults.insert(where + rect + " holds no picture");
  });

  for (const Drawer& d : Drawers()) {
    for (std::span<const fx::Row> part : d.parts) {
      for (const fx::Row& row : part) {
        lastName = d.name;
        lastRow = row.number;
        const rowwalk::RowCallers* c = FindCallers(d, row.number);
        if (c == nullptr) {
          ADD_FAILURE() << d.name << " " << row.number << " has no callers in row_callers";
          continue;
        }
        drawsOfRow = 0;
        for (int variant = 0; variant < c->variants; ++variant) {
          for (int star : {11, 1}) {
            for (int v = 1; v <= c->last; ++v) {
              rowwalk::Rest();
              gRenderState.starEffect = star;
              // A row draws no random numbers unless its callers' entry
              // scripts them.
              KitScriptRand({});
              if (c->arm != nullptr) c->arm(variant);
              row.trigger.Set(c->value != nullptr ? c->value(variant, v) : v);
              d.draw();
              EXPECT_EQ(KitRandScriptLeft(), 0) << d.name << " " << row.number << " variant " << variant;
              KitEndRandScript();
            }
          }
        }
        EXPECT_GT(drawsOfRow, 0) << d.name << " " << row.number << " drew nothing over its walk";
      }
    }
  }
  KitHeadlessSetSourceTrace(nullptr);
  rowwalk::Rest();
  for (const auto& [key, handle] : standIns.handles)
    if (key >= kSpriteASlot) InstallPicture(key, 0);
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
}  // namespace figtest
