// The shopkeeper's watch over unpaid goods: the count, the thief alarm and
// the debt collector at the hub.
#include "monsters/shop_theft.h"

#include <string>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "monsters/ability_steps.h"
#include "monsters/monster_lines.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

namespace {

constexpr int kAlarmTrack = 984;
constexpr int kPursuers = 12;
constexpr int kTakenFlag = 45;

// This range is two kinds wider than the next one: unpaid goods inside kinds 888 and 889 are
// counted, but the collector does not reach into them.
bool IsShopContainerKind(int kind) { return kind >= 800 && kind <= 889; }
// The containers whose unpaid contents the collector takes back.
bool IsReclaimedContainerKind(int kind) { return kind >= 800 && kind <= 887; }

// The container block of a container item, or 0 when it names none.
int BlockOf(const ItemRecord& item) {
  // Block 0 stands for none, so an index outside the table turns into a value that callers test
  // before they read the containers.
  const int block = item.containerIndex;
  return block >= 1 && block < kContainerBlocks ? block : 0;
}

// Unpaid items in places 1..10 of a container's block.
int UnpaidInside(const ItemRecord& container) {
  if (!IsShopContainerKind(container.kind)) return 0;
  const int block = BlockOf(container);
  if (block == 0) return 0;
  int n = 0;
  for (int place = 1; place <= 10; ++place) {
    const ItemRecord& item = gItemState.containers[block][place];
    // Kind 0 marks an empty place; a leftover unpaid mark there is not counted.
    if (item.kind != 0 && item.unpaid == 1) ++n;
  }
  return n;
}

std::string CollectorSays(const char* words) { return std::string(monsterlines::kCollectorName) + words; }

// The place of the open container holding an unpaid item, from place 1; 0 none.
int FirstUnpaidPlace(int block) {
  for (int place = 1; place <= 10; ++place) {
    const ItemRecord& item = gItemState.containers[block][place];
    if (item.kind != 0 && item.unpaid == 1) return place;
  }
  return 0;
}

void HoldCollector(uint8_t mode, int frames) {
  // The mode stays set after the frames. The caller must choose the next one or clear it.
  gEffectState.shopkeeperFxMode = mode;
  PresentFrames(frames);
}

}  // namespace

void CountUnpaidShopItems() {
  // An open bill counts as one, whatever its amount.
  int32_t count = gMonsterState.shopBill >= 1 ? 1 : 0;
  const int carried = CarriedItemCount();
  for (int slot = 1; slot <= carried; ++slot) {
    const ItemRecord& item = gItemState.inventory[slot];
    // A container and its contents count separately: an unpaid container with two unpaid items
    // inside adds 3.
    if (item.unpaid == 1) ++count;
    count += UnpaidInside(item);
  }
  // Goods outside the shop: every walkable column, as the floor's unpaid
  // marks are reset.
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 56; ++x) {
      const int cell = GridIndex(x, y);
      const int index = gFloorState.floorItemGrid[cell];
      // Cells without a valid item index are skipped, and so are marked cells, where goods may lie
      // without being counted.
      if (index <= 0 || index >= kMaxFloorItems || gFloorState.roomMarks[cell] != 0) continue;
      const ItemRecord& item = gFloorState.floorItems[index];
      if (item.unpaid == 1) ++count;
      count += UnpaidInside(item);
    }
  }
  gMonsterState.unpaidCount = count;
}

void RaiseThiefAlarm() {
  // The images and the earlier track are restored before any test, so this happens on each call,
  // even when no alarm follows.
  LoadMonsterImages(34);
  RestorePreviousTrack();
  // A hero on a marked cell raises nothing, and an alarm already running is not started again,
  // which would bring another set of pursuers.
  if (gFloorState.roomMarks[GridIndex(gHeroState.heroX, gHeroState.heroY)] != 0 || gMonsterState.thiefAlarm != 0) return;
  CountUnpaidShopItems();
  if (gMonsterState.unpaidCount == 0) return;
  const MonsterKindRecord& angry = MonsterKindAt(34);
  bool keeper = false;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    // Kind 33 is turned into 34 and takes that kind's flags. One that is already 34 keeps its own,
    // but both are woken and freed from stun.
    if (m.kind != 33 && m.kind != 34) continue;
    if (m.kind == 33) {
      SetMonsterKind(m, 34);
      m.flags = angry.flags;
    }
    m.sleep = 0;
    m.stunTurns = 0;
    keeper = true;
  }
  // Without a keeper on the floor there is no alarm, however many goods are unpaid.
  if (!keeper) return;
  gMonsterState.thiefAlarm = 1;
  PlaySoundEffect(150);
  // Both fields are set before PlayRequestedTrack, which takes no argument and so depends on the
  // request already being in place.
  gSoundState.requestedTrack = gSoundState.specialTrackLock = kAlarmTrack;
  PlayRequestedTrack();
  PlaySoundEffect(ability::kSoundSpeech);
  ability::Replace(3, "ドロボーーー！");
  WaitForConfirmKey();
  PlaySoundEffect(ability::kSoundSpeech);
  ability::Append(3, "ただじゃあおきませンッ！");
  // Twelve attempts, not twelve certain pursuers: the results are not looked at.
  for (int i = 0; i < kPursuers; ++i) ability::SpawnKeepingActor(SPAWN_MODE_ROOM, 0, 0);
  PresentFrames(5);
}

void ReclaimUnpaidShopGoods(int slot, int later) {
  ItemRecord* item = nullptr;
  // Source 1 means that the slot is a place from 1 to 10 in the open container; otherwise it is a
  // bag slot. An index out of range or an empty place ends the call before anything changes.
  if (gItemState.selItemSource == 1) {
    if (gItemState.openContainer >= 1 && gItemState.openContainer < kContainerBlocks && slot >= 1 && slot <= 10)
      item = &gItemState.containers[gItemState.openContainer][slot];
  } else if (slot >= 1 && slot <= CarriedItemCount()) {
    item = &gItemState.inventory[slot];
  }
  if (item == nullptr || item->kind == 0) return;
  gItemState.selFromFloor = 0;
  gEffectState.overlaySelector = 1;
  gEffectState.shopkeeperFxMode = 1;
  // Copied because the item is removed below, after which the pointer may no longer describe it.
  // The final line still needs the name.
  const int kind = item->kind;
  gItemState.selItemKind = kind;
  gEffectState.shopFxItemKind = kind;
  gEffectState.catchStar = item->star;
  gItemState.selItemStar = item->star;
  gItemState.selItemSlot = slot;
  // Only bag items can be worn, so container places skip this. Unequipping comes before the
  // removal, while the slot still holds the item. Both calls take no argument and rely on the
  // selection fields set above.
  if (gItemState.selItemSource == 0 && BagSlotWorn(slot)) UnequipSelectedItem();
  RemoveSelectedItem();

  // The first taking gets the long pause and the full question; later ones in the same visit are
  // shorter.
  PresentFrames(later == 0 ? 20 : 3);
  PlaySoundEffect(ability::kSoundSpeech);
  ability::Replace(2, CollectorSays(later == 0 ? "「店ノ売リ物ヲ持ッテイルナ？」" : "「マダ持ッテイルナ？」"));
  PresentFrames(15);
  PlaySoundEffect(ability::kSoundSpeech);
  ability::Append(2, CollectorSays("「返シテモラウ！」"));
  gRenderState.hitFxOnHero = 2;
  gHeroState.heroFacing = 6;
  HoldCollector(2, 2);
  gRenderState.hitFxFrame = 1;
  HoldCollector(3, 15);
  gRenderState.hitFxOnHero = 0;
  HoldCollector(4, 2);
  // Back to mode 1, ready for another taking. RunShopkeeperFarewell ends the effect.
  gEffectState.shopkeeperFxMode = 1;
  ability::Append(2, std::string(ItemCatalogueName(kind)) + "を奪われた");
  PresentFrames(10);
  gHubState.eventFlags[kTakenFlag] = 1;
}

void RunShopkeeperFarewell() {
  int taken = 0;
  // The bag is walked from the last slot down, so taking an item does not disturb the numbers of
  // lower slots still to be visited.
  for (int slot = CarriedItemCount(); slot >= 1; --slot) {
    const ItemRecord& held = gItemState.inventory[slot];
    const int block = BlockOf(held);
    // Contents are taken before the container itself, because the container's block can only be
    // reached while the bag still holds it.
    if (IsReclaimedContainerKind(held.kind) && block != 0) {
      // The scan starts over from place 1 after each taking (at most the
      // ten places, whatever a removal left behind).
      for (int round = 0, place = FirstUnpaidPlace(block); round < 10 && place != 0;
           ++round, place = FirstUnpaidPlace(block)) {
        // Set again in each round, since ReclaimUnpaidShopGoods finds its item through these
        // fields.
        gItemState.selItemSource = 1;
        gItemState.openContainer = block;
        gItemState.openContainerBagSlot = slot;
        // The counter also picks the wording: the first taking passes 0 and all later ones pass 1,
        // across containers and bag slots alike.
        ReclaimUnpaidShopGoods(place, taken++ == 0 ? 0 : 1);
      }
      // The source must return to 0 before the bag slot is handled below, or the slot would be
      // read as a place in the container.
      gItemState.selItemSource = 0;
      gItemState.openContainer = 0;
      gItemState.openContainerBagSlot = 0;
    }
    if (gItemState.inventory[slot].kind != 0 && gItemState.inventory[slot].unpaid == 1) ReclaimUnpaidShopGoods(slot, taken++ == 0 ? 0 : 1);
  }
  // The goodbye is given only when something was taken. The effect fields below are cleared in
  // either case.
  if (taken > 0) {
    PlaySoundEffect(ability::kSoundSpeech);
    ability::Append(2, CollectorSays("「また 会オウ！」"));
    WaitForConfirmKey();
    HoldCollector(5, 1);
    HoldCollector(6, 2);
    gFrameState.messageVisible = 0;
  }
  gEffectState.shopkeeperFxMode = 0;
  gEffectState.overlaySelector = 0;
}
