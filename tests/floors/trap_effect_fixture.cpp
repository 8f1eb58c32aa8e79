/*
 * Builds, runs and inspects one trap scene at a time on the shared global game state. A caller
 * resets the world, lays the trap, adds items or monsters, runs the handler under scripted draws,
 * and then reads the globals or the query helpers at the end. The reset comes first, because the
 * later helpers append to its counts and use the hero's cell. Item, trap and monster slots start
 * at 1, so a 0 in a grid means an empty cell.
 */
#include "floors/trap_effect_fixture.h"

#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "turn/world_turn.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "support/container_stock.h"

void ResetTrapScene(bool quickFrames) {
  ResetMonsterWorld();  // the records of play back to their start
  gRunState.settings.storyCleared = 0;
  InitTrapKindTable();
  // Closes the kit that an earlier scene opened, so rows can reset one after another without
  // EndTrapScene between them.
  KitEnd();
  SetGraphMode(340, 340, 32, 60);
  KitInit();
  // The fixed seed makes the draws repeatable for scenes that go on to the generator after their
  // script.
  KitSeedRand(11);
  // The area's own tune plays (no item's): stripping the equipment has no
  // tune to put back, and draws nothing for one.
  gSoundState.currentTrack = 1;
  gSoundState.specialTrackLock = 0;
  MakeRoom(1, 10, 10, 20, 20);
  MakeRoom(2, 30, 10, 38, 18);
  // Row 15 crosses both rooms, so these nine cells join x 20, the edge of room 1, to x 30, the
  // edge of room 2.
  for (int x = 21; x <= 29; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
  gHeroState.area = 1;
  gHeroState.floor = 5;
  PutHero(15, 15);
  gHeroState.heroPrevX = gHeroState.heroPrevY = 15;
  gHeroState.heroRoom = gHeroState.heroPrevRoom = 1;
  gHeroState.heroHp = 30;
  gHeroState.heroMaxHp = 60;
  gHeroState.heroSpirit = 5;
  gHeroState.heroMaxSpirit = 8;
  gHeroState.heroFullness = 50;
  gHeroState.heroMaxFullness = 100;
  gRenderState.heroLiftPx = 0;
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  gFrameState.messageScroll = 0;
  gFrameState.messageColorKind = 4;
  gFrameState.runEnded = quickFrames ? 1 : 0;
}

void EndTrapScene() {
  gFrameState.runEnded = 0;
  KitHeadlessSetScript({});
  ClearSpawnRequests();
  ClearTrapRequests();
  KitEnd();
}

void LayTrapUnderHero(int kind, int revealed) {
  // Raises the count to 4 but never lowers it, so traps dug up by a scene follow from record 5.
  if (gFloorState.trapCount < kTrapUnderHero) gFloorState.trapCount = kTrapUnderHero;
  TrapRecord& t = gFloorState.traps[kTrapUnderHero];
  t = TrapRecord{};
  t.kind = kind;
  t.x = gHeroState.heroX;
  t.y = gHeroState.heroY;
  t.revealed = static_cast<uint8_t>(revealed);
  t.room = gFloorState.tileMap[GridIndex(gHeroState.heroX, gHeroState.heroY)];
  gFloorState.trapGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = kTrapUnderHero;
}

// Calls the handler directly, without StepOnTrap's firing and used-up rolls, so the draws belong
// to the scene alone. The kind must be a valid index of the name table, and of the handler table
// unless it is 95.
void RunTrapEffect(int kind, const std::vector<KitDraw>& draws, KitAfterScript after) {
  char line[80];
  std::snprintf(line, sizeof line, "%sを踏んだ", gFloorState.trapKindNames[kind]);
  SetMessageLine(0, line);
  gFrameState.messageColorKind = 4;
  KitScriptRand(draws, after);
  // Kind 95 has a handler that takes the cell as well as the record, so it does not fit the
  // table's one-argument call.
  if (kind == 95) {
    TrapRoseThorn(kTrapUnderHero, gHeroState.heroX, gHeroState.heroY);
  } else {
    kTrapEffectHandlers[kind](kTrapUnderHero);
  }
  KitEndRandScript();
}

int GiveItem(int kind, int count) {
  // Counts up before use: the first item of an empty bag goes to slot 1.
  const int s = ++gItemState.inventoryCount;
  gItemState.inventory[s] = ItemRecord{};
  gItemState.inventory[s].kind = kind;
  gItemState.inventory[s].count = count;
  return s;
}

void WearAttack(int slot) {
  // Sets the slot's bit and the kind but leaves the bonuses alone; a scene that tests bonuses sets
  // them itself. Slot 1 gives mask 2.
  gItemState.equippedAttackSlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gItemState.equippedAttackKind = gItemState.inventory[slot].kind;
}

void WearDefence(int slot) {
  gItemState.equippedDefenceSlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gItemState.equippedDefenceKind = gItemState.inventory[slot].kind;
}

void WearAbility(int slot) {
  gItemState.equippedAbilitySlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gItemState.equippedAbilityKind = gItemState.inventory[slot].kind;
}

void WearShot(int slot) {
  gItemState.equippedShotSlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gItemState.equippedShotKind = gItemState.inventory[slot].kind;
  gItemState.equippedShotSlot = slot;
}

int GiveContainer(int kind, int block, const std::vector<int>& contents, int capacity) {
  const int s = GiveItem(kind);
  StockContainer(gItemState.inventory[s], block, capacity, contents);
  return s;
}

int AddMonster(int kind, int x, int y, int hp, uint32_t flags) {
  // Appends a record; the cell should hold no monster yet, as its grid entry is overwritten below.
  const int s = ++gFloorState.monsterCount;
  MonsterRecord& m = gFloorState.monsters[s];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.hp = hp;
  m.flags = flags;
  m.facing = 2;
  m.level = 1;
  m.room = gFloorState.tileMap[GridIndex(x, y)];
  gFloorState.monsterGrid[GridIndex(x, y)] = s;
  return s;
}

// Compares whole entries, so part of a line does not match.
bool Logged(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gFrameState.messageLog[i]) return true;
  return false;
}

std::string Line(int i) { return gFrameState.messageLines[i]; }

long OverlayLeftovers() {
  const long fx[] = {gEffectState.overlaySelector,   gEffectState.hitFxFront,       gEffectState.lowerSpiritFxStep, gEffectState.holeFxStep,      gEffectState.pitfallFxStep,
                     gEffectState.pitfallDropFxStep, gEffectState.bounceFxStep,     gEffectState.boulderFxStep,     gEffectState.fixInPlaceFxStep, gEffectState.rollerFxStep,
                     gEffectState.blindFxStep,       gEffectState.burnFoodFxStep,   gEffectState.bookEffectStep,    gEffectState.landmineFxStep,  gEffectState.hungerFxStep,
                     gEffectState.fishTrapFxMode,    gEffectState.weakenDiscFxStep, gEffectState.bombTrapFxStep,    gEffectState.glassFxStep,     gEffectState.thornFxStep,
                     gEffectState.knockBackFxShown,  gEffectState.knockBackFxStep,  gEffectState.sandFigureFxStep,  gEffectState.fireHoleFxStep,  gEffectState.mirrorTrapFxStep,
                     gEffectState.shotBlastFxStep,   gEffectState.barrierFxStep,    gEffectState.sparkFxStep,       gEffectState.splashFxStep,    gEffectState.auraFxStep,
                     gRenderState.commandPose,      gRenderState.stripPose,         gRenderState.thornPose,       gRenderState.leftHalfCollapseStep,
                     gHeroState.heroHidden};
  long sum = 0;
  for (size_t i = 0; i < sizeof fx / sizeof fx[0]; ++i) {
    if (fx[i] != 0) std::fprintf(stderr, "trigger #%zu left at %ld\n", i, fx[i]);
    // Adds absolute values so that opposite signs cannot cancel: 2 and -2 give 4, not 0.
    sum += fx[i] < 0 ? -fx[i] : fx[i];
  }
  return sum;
}

int FloorItemsLive() {
  int n = 0;
  for (int i = 1; i < kMaxFloorItems; ++i) n += gFloorState.floorItems[i].kind != 0 ? 1 : 0;
  return n;
}

int MonstersLive() {
  int n = 0;
  // A removed monster leaves kind 0 inside the counted range, so monsterCount alone could be too
  // high.
  for (int s = 1; s <= gFloorState.monsterCount; ++s) n += gFloorState.monsters[s].kind != 0 ? 1 : 0;
  return n;
}
