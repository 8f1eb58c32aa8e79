// A small arena for the fight tests: one room, the hero and monsters put by
// hand, the catalogues built, the headless kit open, confirm presses queued
// for the waits, and the check point of scripted draws.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "effects/overlay_rows.h"
#include "effects/small_overlays.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "run/hub_state.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "render/hero_figures.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"
#include "support/world_reset.h"

namespace fight_test {

// The check point of a scripted run: true when the routine read every
// scripted draw (a draw past the script fails the test where it happens).
inline bool DrawsUsedUp() {
  const bool ok = KitRandScriptLeft() == 0;
  KitEndRandScript();
  return ok;
}

// Confirm presses for every wait of a routine (a press, then a release).
inline void QueueConfirms(int count = 400) {
  std::vector<KitScriptedFrame> frames;
  for (int i = 0; i < count; ++i) {
    frames.push_back({{kKeyZ}, 0});
    frames.push_back({{}, 0});
  }
  KitHeadlessSetScript(frames);
}

// Runs `routine` with the keys pressed one a pump, each followed by an idle
// pump (key 0 stands for an idle pump alone). False when the loops still
// waited long after the keys: the window was then closed to end them and is
// open again for the rest of the test.
inline bool PlayKeys(const std::vector<int>& keys, const std::function<void()>& routine) {
  std::vector<KitScriptedFrame> frames;
  for (int key : keys) {
    frames.push_back(KitScriptedFrame{key == 0 ? std::vector<int>{} : std::vector<int>{key}, 0});
    if (key != 0) frames.push_back(KitScriptedFrame{{}, 0});
  }
  int pumps = 0;
  bool stuck = false;
  const int limit = static_cast<int>(frames.size()) + 200;
  const int watchdog = KitAddPumpHook([&] {
    if (++pumps > limit && !stuck) {
      stuck = true;
      KitHeadlessRequestClose();
    }
  });
  ClearInputCounters();
  KitHeadlessSetScript(frames);
  routine();
  KitHeadlessSetScript({});
  KitRemovePumpHook(watchdog);
  if (stuck) {
    KitEnd();
    EXPECT_EQ(SetGraphMode(340, 340, 32, 60), 0);
    EXPECT_EQ(KitInit(), 0);
  }
  return !stuck;
}

inline void MakeRoom(int room, int x0, int y0, int x1, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) gFloorState.tileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
}

inline void PutHero(int x, int y, int facing) {
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  gHeroState.heroFacing = static_cast<uint8_t>(facing);
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  gHeroState.heroRoom = gFloorState.tileMap[GridIndex(x, y)];
}

// A monster of `kind` on (x, y) in the next slot, as the spawner leaves one:
// full HP, the kind's flags, awake, facing down, level 1.
inline int PutMonster(int kind, int x, int y) {
  const int slot = ++gFloorState.monsterCount;
  MonsterRecord& m = gFloorState.monsters[slot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.hp = gCatalogueState.monsterKinds[kind].maxHp;
  m.flags = gCatalogueState.monsterKinds[kind].flags;
  m.level = 1;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = 2;
  m.room = gFloorState.tileMap[GridIndex(x, y)];
  m.prevRoom = 6;
  if ((m.flags & MONSTER_FLAG_FAST) != 0) m.fastState = 1;
  gFloorState.monsterGrid[GridIndex(x, y)] = slot;
  return slot;
}

// A floor item of `kind` on (x, y) in the next floor record, record and grid.
inline int LayItem(int kind, int x, int y) {
  const int r = ++gFloorState.floorItemCount;
  gFloorState.floorItems[r] = ItemRecord{};
  gFloorState.floorItems[r].kind = kind;
  gFloorState.floorItems[r].x = x;
  gFloorState.floorItems[r].y = y;
  gFloorState.floorItemGrid[GridIndex(x, y)] = r;
  return r;
}

// A monster on the hero's side of the grid checks: the record and the grid
// agree, or the record is free and its cell empty.
inline bool RemovedFromFloor(int slot, int x, int y) {
  return gFloorState.monsters[slot].kind == 0 && gFloorState.monsters[slot].flags == 0 && gFloorState.monsterGrid[GridIndex(x, y)] == 0;
}

// The DISC of `kind` alone in the bag (slot 1) with `plus` uses, selected.
inline void SelectDiscInBag(int kind, int plus = 1) {
  gItemState.inventoryCount = 1;
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = kind;
  gItemState.inventory[1].plus = plus;
  gItemState.inventory[1].identified = 1;
  gItemState.selItemSlot = 1;
}

inline std::string Line(int i) { return std::string(gFrameState.messageLines[i]); }

// What a presented frame showed of the action overlay: the selector and the
// values of the watched triggers, in the order they were given.
struct OverlayFrame {
  int selector = 0;
  std::vector<int> triggers;
  bool operator==(const OverlayFrame&) const = default;
};
inline std::vector<OverlayFrame>& RecordedFrames() {
  static std::vector<OverlayFrame> frames;
  return frames;
}
// From now on every presented frame is recorded with the watched triggers
// (until the next call or the arena's tear-down, whose KitEnd drops it).
inline void RecordOverlayFrames(std::vector<fx::Trigger> watched) {
  static int hook = 0;
  if (hook != 0) KitRemovePresentHook(hook);
  RecordedFrames().clear();
  hook = KitAddPresentHook([watched] {
    OverlayFrame f{gEffectState.overlaySelector, {}};
    for (const fx::Trigger& t : watched) f.triggers.push_back(t.Value());
    RecordedFrames().push_back(f);
  });
}
// `count` frames of one selector and one trigger value each, for building
// the expected recordings.
inline std::vector<OverlayFrame> Frames(int selector, std::vector<int> values) {
  std::vector<OverlayFrame> out;
  for (int v : values) out.push_back({selector, {v}});
  return out;
}

// True when a message line of the scroll-back log holds `text`.
inline bool Logged(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gFrameState.messageLog[i]) return true;
  return false;
}

// The records of play and of the screen back to their start values; room 1
// spans (10..30, 10..25) in a walled floor; the hero of level 1 with 30 HP
// stands on (15, 15) facing right; dungeon 2, floor 3.
inline void ResetWorld() {
  ResetPlayRecords();
  // The screen's records too: a pose, flash or open list of the test before
  // stays out of this one.
  ResetRecord(gRenderState);
  ResetRecord(gMenuState);
  ClearSlotState();
  ClearFloorState();
  InitMonsterKinds();
  InitItemKindTable();
  InitExperienceTable();
  InitTrapKindTable();
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  gHeroState.area = 2;
  gHeroState.floor = 3;
  gHeroState.heroLevel = 1;
  gHeroState.heroHp = gHeroState.heroMaxHp = 30;
  gHeroState.heroSpirit = 8;
  gRunState.turnTaken = 0;
  // No key held from the last frames of the test before.
  ClearInputCounters();
  // A death in the test before ends the run: frames would not be presented.
  gFrameState.runEnded = 0;
  MakeRoom(1, 10, 10, 30, 25);
  PutHero(15, 15, 6);
  gHeroState.heroRoom = 1;
}

// No kind known, the containers and the floor's items empty, nothing worn,
// nothing on the shop's bill.
inline void ClearItemPlaces() {
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  std::memset(gItemState.containers, 0, sizeof gItemState.containers);
  std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
  std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
  gMonsterState.shopBill = 0;
  gMonsterState.shopBillChanged = 0;
  gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
  gItemState.equippedAttackKind = gItemState.equippedDefenceKind = gItemState.equippedAbilityKind = 0;
}

// The headless kit opened for presented frames and waits; closed by TearDown.
class Arena : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    ASSERT_EQ(SetGraphMode(340, 340, 32, 60), 0);
    ASSERT_EQ(KitInit(), 0);
    KitSeedRand(11);
    ResetWorld();
    QueueConfirms();
    FramesPresented();
  }
  void TearDown() override {
    KitHeadlessSetScript({});
    KitEnd();
  }
  // Frames presented since the last call (or the set-up).
  int FramesPresented() {
    const int now = KitHeadlessFlipCount();
    const int n = now - flips_;
    flips_ = now;
    return n;
  }

 private:
  int flips_ = 0;
};

}  // namespace fight_test
