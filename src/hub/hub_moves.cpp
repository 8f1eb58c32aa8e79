// The hub's moves between the hotel and the bar, the refusal of the dungeons
// that admit no items, the discard hole's bulk throw and the placing of the
// opening's cast.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "effects/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "hub/hub_questions.h"
#include "hub/hub_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/thief_flight.h"
#include "render/render_state.h"
#include "render/terrain.h"
#include "run/run_state.h"

namespace {

// The hub's fixed characters and the cells the moves put them back on.
struct FixedSeat {
  int kind;
  int x;
  int y;
};
constexpr FixedSeat kFixedSeats[9] = {
    {55, 13, 9},   {142, 16, 7},  {180, 18, 8},  {70, 25, 22}, {82, 29, 18},
    {173, 25, 18}, {176, 27, 20}, {177, 28, 24}, {178, 29, 24},
};

// One place of the hub.
struct HubPlace {
  int pictureShift;
  const char* report;
  int track;
  int heroX;
  int heroY;
  int heroFacing;
  int sceneMode;
};
constexpr HubPlace kBar = {590, "バーに入った", 976, 31, 20, 4, 2};
constexpr HubPlace kHotel = {0, "ホテルに戻った", 988, 12, 8, 6, 0};

// The pocket room's growth thresholds of the bulk throw, stages 1 to 4.
constexpr int32_t kGrowthThresholds[4] = {40000, 80000, 300000, 500000};
constexpr int32_t kNutrientCap = 999999;

// The first live monster of each fixed kind goes back to its seat, when the
// seat is free or already its own; a seat another monster holds is left
// alone, so that no monster drops off the grid.
void ReseatFixedCharacters() {
  for (const FixedSeat& seat : kFixedSeats) {
    for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
      MonsterRecord& m = gMonsters[s];
      if (m.kind != seat.kind) continue;
      int32_t& target = gMonsterGrid[GridIndex(seat.x, seat.y)];
      if (target == 0 || target == s) {
        if (m.x >= 0 && m.x < kGridW && m.y >= 0 && m.y < kGridH && gMonsterGrid[GridIndex(m.x, m.y)] == s) {
          gMonsterGrid[GridIndex(m.x, m.y)] = 0;
        }
        target = s;
        m.x = static_cast<int8_t>(seat.x);
        m.y = static_cast<int8_t>(seat.y);
      }
      break;
    }
  }
}

// A cell a hub character may step aside to: floor, free of monsters and not
// the hero's.
bool IsFreeHubFloor(int x, int y) {
  if (!InGrid(x, y)) return false;
  const int i = GridIndex(x, y);
  const int tile = gTileMap[i];
  return (IsRoomTile(tile) || tile == kTileCorridor) && gMonsterGrid[i] == 0 && gHeroCellMark[i] == 0;
}

// A character standing on the cell where the hero comes in (the bar's
// wanderer may stop on the entrance while the hero is in the hotel) steps to
// the nearest free floor cell, the rings around the entrance searched in a
// fixed order, so that the hero never lands on anyone. No draws are made.
void ClearEntranceCell(int x, int y) {
  const int slot = MonsterSlotAt(x, y);
  if (slot < 1 || slot >= kMaxMonsters) return;
  constexpr int kRingOrder[8] = {2, 4, 8, 6, 1, 7, 3, 9};
  for (int ring = 1; ring <= 8; ++ring) {
    for (int dir : kRingOrder) {
      // The cells straight and diagonally away first, then the rest of the ring.
      const int cx = x + DirDx(dir) * ring, cy = y + DirDy(dir) * ring;
      if (IsFreeHubFloor(cx, cy)) {
        MoveMonsterToCell(slot, cx, cy);
        return;
      }
    }
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        if (IsFreeHubFloor(x + dx, y + dy)) {
          MoveMonsterToCell(slot, x + dx, y + dy);
          return;
        }
      }
    }
  }
}

void MoveWithinHub(const HubPlace& place) {
  gTitleCardVisible = 0;
  DarkenToStepOne();
  ReseatFixedCharacters();
  PresentFrames(10);
  gHubMapShift = place.pictureShift;
  gFadeStep = 0;
  gAttackAnimStep = 0;
  PostMessageReplace(1, place.report);
  PlayLockedTrackQuietly(place.track);
  ClearEntranceCell(place.heroX, place.heroY);
  if (gHeroX < kGridW && gHeroY < kGridH) gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(place.heroX);
  gHeroY = static_cast<uint8_t>(place.heroY);
  gHeroFacing = static_cast<uint8_t>(place.heroFacing);
  UpdateAfterHeroMove();
  gSceneMode = place.sceneMode;
  gHeroLiftPx = 0;
  gHeroRiseShown = 0;
  gHeroHidden = 0;
  PresentFrames(10);
}

// The slot worn in any role (the lowest bag slot of each mask). Not
// BagSlotWorn (any bit of a mask): the hole spares only each role's one slot.
bool IsWornSlot(int slot) {
  for (int32_t mask : {gEquippedAttackSlotMask, gEquippedDefenceSlotMask, gEquippedAbilitySlotMask,
                       gEquippedShotSlotMask}) {
    if (mask != 0 && FindSlotByEquipMask(mask) == slot) return true;
  }
  return false;
}

// Throws every carried item that is not worn; returns how many went and adds
// their kinds' prices to *nutrients. After a throw the items behind move up,
// so the same slot is looked at again.
int ThrowUnwornItems(int64_t* nutrients) {
  int thrown = 0;
  int slot = 1;
  while (slot <= gInventoryCount && slot <= kBagCapacity) {
    const int kind = gInventory[slot].kind;
    if (kind == 0 || IsWornSlot(slot)) {
      ++slot;
      continue;
    }
    *nutrients += ItemKindAt(kind).price;
    gSelItemSlot = slot;
    gSelItemKind = kind;
    gSelItemSource = 0;
    gSelFromFloor = 0;
    RemoveSelectedItem();
    ++thrown;
  }
  return thrown;
}

}  // namespace

void EnterBar() { MoveWithinHub(kBar); }

void ReturnToHotel() { MoveWithinHub(kHotel); }

void ShowCannotTakeItemsMessage() {
  PostMessageReplace(1, "アイテムを持っていくことはできません");
  PresentFrames(10);
}

void DumpAllItemsIntoZipper() {
  int64_t nutrients = gStorageNutrients;
  if (ThrowUnwornItems(&nutrients) == 0) {
    PostMessageReplace(1, "捨てられるものがない。");
    PresentFrames(5);
    return;
  }
  PostMessageReplace(1, "全て捨てた。");
  PlaySoundEffect(148);
  for (int step = 1; step <= 15; ++step) {
    gStorageFeedStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gStorageFeedStep = 0;
  gStorageNutrients = static_cast<int32_t>(nutrients > kNutrientCap ? kNutrientCap : nutrients);

  const int before = gStorageLevel;
  int level = before;
  while (level < 4 && gStorageNutrients >= kGrowthThresholds[level]) ++level;
  if (level == before) return;
  gStorageLevel = static_cast<uint8_t>(level);
  RebuildHubTerrain();
  PostMessageAppend(1, "亀はアイテムを養分として", level == 4 ? "最大まで成長したようだ。" : "成長したようだ。");
  PresentFrames(5);
}

void SetUpHubArrival() {
  SetFontSize(16);
  SetFontThickness(9);
  gHeroBlindSensing = 0;
  gFloorEventState = 0;
  gHeroFacing = 4;
  gHeroX = 29;
  gHeroY = 10;
  gTileset = 18;
  ComposeTilesetImages();
  gInHub = 1;
  gArea = 0;
  gFloor = 0;
  gKeepBagOnReset = 0;
  struct Cast {
    int kind;
    int x;
    int y;
    int facing;
  };
  static constexpr Cast kCast[4] = {{49, 28, 10, 6}, {132, 32, 10, 4}, {124, 30, 7, 2}, {152, 31, 8, 1}};
  for (int slot = 1; slot <= 4; ++slot) {
    const Cast& c = kCast[slot - 1];
    MonsterRecord& m = gMonsters[slot];
    m.kind = static_cast<int16_t>(c.kind);
    m.x = static_cast<int8_t>(c.x);
    m.y = static_cast<int8_t>(c.y);
    m.facing = static_cast<uint8_t>(c.facing);
    m.walkPhase = static_cast<uint8_t>(GetRand(5));
    gMonsterGrid[GridIndex(c.x, c.y)] = slot;
  }
  gMonsterCount = 4;
  gHeroHidden = 1;
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 1;
}
