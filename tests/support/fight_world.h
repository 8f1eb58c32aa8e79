// A small arena for the fight tests: one room, the hero and monsters put by
// hand, the catalogues built, the headless kit open, confirm presses queued
// for the waits, and the check point of scripted draws.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"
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
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "hub/hub_state.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "kit/platform.h"
#include "menus/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "render/hero_figures.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/loading.h"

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
    for (int x = x0; x <= x1; ++x) gTileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
}

inline void PutHero(int x, int y, int facing) {
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gHeroFacing = static_cast<uint8_t>(facing);
  gHeroCellMark[GridIndex(x, y)] = 1;
  gHeroRoom = gTileMap[GridIndex(x, y)];
}

// A monster of `kind` on (x, y) in the next slot, as the spawner leaves one:
// full HP, the kind's flags, awake, facing down, level 1.
inline int PutMonster(int kind, int x, int y) {
  const int slot = ++gMonsterCount;
  MonsterRecord& m = gMonsters[slot];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.hp = gMonsterKinds[kind].maxHp;
  m.flags = gMonsterKinds[kind].flags;
  m.level = 1;
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.facing = 2;
  m.room = gTileMap[GridIndex(x, y)];
  m.prevRoom = 6;
  if ((m.flags & MONSTER_FLAG_FAST) != 0) m.fastState = 1;
  gMonsterGrid[GridIndex(x, y)] = slot;
  return slot;
}

// A floor item of `kind` on (x, y) in the next floor record, record and grid.
inline int LayItem(int kind, int x, int y) {
  const int r = ++gFloorItemCount;
  gFloorItems[r] = ItemRecord{};
  gFloorItems[r].kind = kind;
  gFloorItems[r].x = x;
  gFloorItems[r].y = y;
  gFloorItemGrid[GridIndex(x, y)] = r;
  return r;
}

// A monster on the hero's side of the grid checks: the record and the grid
// agree, or the record is free and its cell empty.
inline bool RemovedFromFloor(int slot, int x, int y) {
  return gMonsters[slot].kind == 0 && gMonsters[slot].flags == 0 && gMonsterGrid[GridIndex(x, y)] == 0;
}

// The DISC of `kind` alone in the bag (slot 1) with `plus` uses, selected.
inline void SelectDiscInBag(int kind, int plus = 1) {
  gInventoryCount = 1;
  gInventory[1] = ItemRecord{};
  gInventory[1].kind = kind;
  gInventory[1].plus = plus;
  gInventory[1].identified = 1;
  gSelItemSlot = 1;
}

inline std::string Line(int i) { return std::string(gMessageLines[i]); }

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
    OverlayFrame f{gOverlaySelector, {}};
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
    if (text == gMessageLog[i]) return true;
  return false;
}

// Every fight-side global back to rest; room 1 spans (10..30, 10..25) in a
// walled floor; the hero of level 1 with 30 HP stands on (15, 15) facing
// right; dungeon 2, floor 3.
inline void ResetWorld() {
  ClearSlotState();
  ClearFloorState();
  InitMonsterKinds();
  InitItemKindTable();
  InitExperienceTable();
  InitTrapKindTable();
  std::memset(gMonsterImagesA, 0, sizeof gMonsterImagesA);
  std::memset(gMonsterImagesB, 0, sizeof gMonsterImagesB);
  std::memset(gAbilityActive, 0, sizeof gAbilityActive);
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  std::memset(gMessageLog, 0, sizeof gMessageLog);
  std::memset(gInventory, 0, sizeof gInventory);
  std::memset(gStreakKinds, 0, sizeof gStreakKinds);
  gInventoryCount = 0;
  gArea = 2;
  gFloor = 3;
  gRainBlessing = 0;
  gBottleUsesKept = 0;
  gHeroLiftPx = 0;  // a warp's landing leaves it raised
  gFloorEventState = 0;
  gHeroLevel = 1;
  gHeroHp = gHeroMaxHp = 30;
  gHeroSpirit = 8;
  gHeroExp = 0;
  gAttackBonus = gDefenceBonus = 0;
  gEquippedAttackKind = gEquippedShotKind = gEquippedAbilityKind = 0;
  gTurnTaken = 0;
  gHeroStayed = 0;
  gHeroDead = 0;
  gDeathCause = 0;
  gTargetMonster = 0;
  gCurrentMonster = 0;
  // The world turn's current monster: a test that ran the upkeep or a trap on
  // a monster would otherwise hand its slot to the next test.
  gTurnLoopMonster = 0;
  gDamageValue = 0;
  gAttackerKind = 0;
  gMessageWorkLine[0] = '\0';
  gDamageByBlast = gIndirectDamage = 0;
  gReflectPending = 0;
  gReflectedKill = 0;
  gLevelUpPending = 0;
  gRecruitCount = 0;
  gGrowthStage = 0;
  gWoundFillMode = 0;
  gAttackerSlot = 0;
  gDodgeShown = 0;
  gDodged = 0;
  gBlowMissed = 0;
  gWildSwing = 0;
  gNoFollowUp = 0;
  gDiagonalBlocked = 0;
  gHitFxAtCell = 0;
  gDropOriginSet = 0;
  gAttackAnimStep = 0;
  gHeroSwingOn = 0;
  gHitFxOnHero = 0;
  gOverlaySelector = 0;
  gHeroDamageThisTurn = 0;
  gHeroDashing = 0;
  gCombatHappened = 0;
  gDamageShield = 0;
  gShakeLevel = 0;
  gPulseFlashOn = 0;
  gDrawFigure = 0;
  gMonsterFxFrame = 0;
  gHitFxFrame = 0;
  // No key held from the last frames of the test before, no list or workshop
  // step left open.
  ClearInputCounters();
  gInventoryWindowOpen = 0;
  gSynthesisStage = 0;
  gFeedDiscSelect = gEraseTargetSelect = 0;
  gAbilityEraseMenuOpen = 0;
  // A death in the test before ends the run: frames would not be presented.
  gRunEnded = 0;
  // The rush leaves its figure and mark to the attack that called it.
  gRushFigureOn = gRushDone = 0;
  MakeRoom(1, 10, 10, 30, 25);
  PutHero(15, 15, 6);
  gHeroRoom = 1;
}

// No kind known, the containers and the floor's items empty, nothing worn,
// nothing on the shop's bill.
inline void ClearItemPlaces() {
  std::memset(gKindKnown, 0, sizeof gKindKnown);
  std::memset(gContainers, 0, sizeof gContainers);
  std::memset(gFloorItems, 0, sizeof gFloorItems);
  std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
  gShopBill = 0;
  gShopBillChanged = 0;
  gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedAbilitySlotMask = gEquippedShotSlotMask = 0;
  gEquippedAttackKind = gEquippedDefenceKind = gEquippedAbilityKind = 0;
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
