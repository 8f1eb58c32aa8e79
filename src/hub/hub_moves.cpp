// The hub's moves between the hotel and the bar, the refusal of the dungeons
// that admit no items, the discard hole's bulk throw and the placing of the
// opening's cast.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "hub/hub_questions.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/thief_flight.h"
#include "stage/render_state.h"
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
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
      MonsterRecord& m = gFloorState.monsters[s];
      if (m.kind != seat.kind) continue;
      int32_t& target = gFloorState.monsterGrid[GridIndex(seat.x, seat.y)];
      if (target == 0 || target == s) {
        if (m.x >= 0 && m.x < kGridW && m.y >= 0 && m.y < kGridH && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == s) {
          gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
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
  const int tile = gFloorState.tileMap[i];
  return (IsRoomTile(tile) || tile == kTileCorridor) && gFloorState.monsterGrid[i] == 0 && gFloorState.heroCellMark[i] == 0;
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
  gRenderState.titleCardVisible = 0;
  DarkenToStepOne();
  ReseatFixedCharacters();
  PresentFrames(10);
  gRenderState.hubMapShift = place.pictureShift;
  gFrameState.fadeStep = 0;
  gEffectState.attackAnimStep = 0;
  PostMessageReplace(1, place.report);
  PlayLockedTrackQuietly(place.track);
  ClearEntranceCell(place.heroX, place.heroY);
  if (gHeroState.heroX < kGridW && gHeroState.heroY < kGridH) gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(place.heroX);
  gHeroState.heroY = static_cast<uint8_t>(place.heroY);
  gHeroState.heroFacing = static_cast<uint8_t>(place.heroFacing);
  UpdateAfterHeroMove();
  gHubState.sceneMode = place.sceneMode;
  gRenderState.heroLiftPx = 0;
  gEffectState.heroRiseShown = 0;
  gHeroState.heroHidden = 0;
  PresentFrames(10);
}

// The slot worn in any role (the lowest bag slot of each mask). Not
// BagSlotWorn (any bit of a mask): the hole spares only each role's one slot.
bool IsWornSlot(int slot) {
  for (int32_t mask : {gItemState.equippedAttackSlotMask, gItemState.equippedDefenceSlotMask, gItemState.equippedAbilitySlotMask,
                       gItemState.equippedShotSlotMask}) {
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
  while (slot <= gItemState.inventoryCount && slot <= kBagCapacity) {
    const int kind = gItemState.inventory[slot].kind;
    if (kind == 0 || IsWornSlot(slot)) {
      ++slot;
      continue;
    }
    *nutrients += ItemKindAt(kind).price;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = kind;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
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
  int64_t nutrients = gHubState.storageNutrients;
  if (ThrowUnwornItems(&nutrients) == 0) {
    PostMessageReplace(1, "捨てられるものがない。");
    PresentFrames(5);
    return;
  }
  PostMessageReplace(1, "全て捨てた。");
  PlaySoundEffect(148);
  for (int step = 1; step <= 15; ++step) {
    gRenderState.storageFeedStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gRenderState.storageFeedStep = 0;
  gHubState.storageNutrients = static_cast<int32_t>(nutrients > kNutrientCap ? kNutrientCap : nutrients);

  const int before = gHubState.storageLevel;
  int level = before;
  while (level < 4 && gHubState.storageNutrients >= kGrowthThresholds[level]) ++level;
  if (level == before) return;
  gHubState.storageLevel = static_cast<uint8_t>(level);
  RebuildHubTerrain();
  PostMessageAppend(1, "亀はアイテムを養分として", level == 4 ? "最大まで成長したようだ。" : "成長したようだ。");
  PresentFrames(5);
}

void SetUpHubArrival() {
  SetFontSize(16);
  SetFontThickness(9);
  gHeroState.heroBlindSensing = 0;
  gFloorState.floorEventState = 0;
  gHeroState.heroFacing = 4;
  gHeroState.heroX = 29;
  gHeroState.heroY = 10;
  gFloorState.tileset = 18;
  ComposeTilesetImages();
  gFloorState.inHub = 1;
  gHeroState.area = 0;
  gHeroState.floor = 0;
  gRunState.keepBagOnReset = 0;
  struct Cast {
    int kind;
    int x;
    int y;
    int facing;
  };
  static constexpr Cast kCast[4] = {{49, 28, 10, 6}, {132, 32, 10, 4}, {124, 30, 7, 2}, {152, 31, 8, 1}};
  for (int slot = 1; slot <= 4; ++slot) {
    const Cast& c = kCast[slot - 1];
    MonsterRecord& m = gFloorState.monsters[slot];
    SetMonsterKind(m, c.kind);
    m.x = static_cast<int8_t>(c.x);
    m.y = static_cast<int8_t>(c.y);
    m.facing = static_cast<uint8_t>(c.facing);
    m.walkPhase = static_cast<uint8_t>(GetRand(5));
    gFloorState.monsterGrid[GridIndex(c.x, c.y)] = slot;
  }
  gFloorState.monsterCount = 4;
  gHeroState.heroHidden = 1;
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
}
