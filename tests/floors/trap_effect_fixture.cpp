#include "floors/trap_effect_fixture.h"

#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/item_fixture.h"
#include "floors/monster_fixture.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "render/hero_sprite.h"
#include "render/map_objects.h"
#include "render/render_state.h"
#include "support/container_stock.h"

void ResetTrapScene(bool quickFrames) {
  ResetMonsterWorld();
  ResetItemFloorWorld();
  InitTrapKindTable();
  KitEnd();
  SetGraphMode(340, 340, 32, 60);
  KitInit();
  KitSeedRand(11);
  // The area's own tune plays (no item's): stripping the equipment has no
  // tune to put back, and draws nothing for one.
  gCurrentTrack = 1;
  gSelItemKind = 0;
  gSpecialTrackLock = 0;
  MakeRoom(1, 10, 10, 20, 20);
  MakeRoom(2, 30, 10, 38, 18);
  for (int x = 21; x <= 29; ++x) gTileMap[GridIndex(x, 15)] = kTileCorridor;
  gArea = 1;
  gFloor = 5;
  PutHero(15, 15);
  gHeroPrevX = gHeroPrevY = 15;
  gHeroRoom = gHeroPrevRoom = 1;
  gHeroFacing = 2;

  gHeroHp = 30;
  gHeroMaxHp = 60;
  gHeroSpirit = 5;
  gHeroMaxSpirit = 8;
  gHeroFullness = 50;
  gHeroMaxFullness = 100;
  gHeroDamageThisTurn = 0;
  gDeathCause = 0;
  gHeroDashing = 0;
  gHeroFrozenTurns = gHeroFixedInPlace = gHeroFixedHoldTurns = 0;
  gHeldAtX = gHeldAtY = 0;
  gHeroBlind = gHeroBlindSensing = gHeroConfused = gHeroHidden = 0;
  gBlindRecoverTurns = gConfusedTurns = 0;
  gHeroSlowed = gSlowTurns = gHeroHaste = gHasteTurns = 0;
  gMagnetLevel = 0;
  gMagnetCounter = 0;
  gLeftHalfDarkTurns = 0;
  gHeroNoRegen = 0;
  gHeroUndead = 0;
  gHeroChargedAttack = 0;
  gColdFireResist = 0;
  gForgetChoice = 0;
  gFallPending = 0;
  gHeroFishedUp = gHeroCarriedOff = gUndeadThornBurn = 0;
  gHeroLiftPx = 0;
  gHeroTimeStop = 0;
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  gFloorLit = 0;
  gHeroSeesTraps = 0;
  gActivationBoost = 0;
  gHeroActionSprite = 0;
  gDamageValue = 0;
  gAttackerKind = 0;
  gDamageByBlast = 0;
  gMessageWorkLine[0] = '\0';

  gEquippedAttackKind = gEquippedDefenceKind = gEquippedAbilityKind = gEquippedShotKind = 0;
  gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedAbilitySlotMask = gEquippedShotSlotMask = 0;
  gEquippedShotSlot = 0;
  gAttackBonus = gDefenceBonus = gAttackDiscBonus = gDefenceDiscBonus = 0;
  gEquippedAttackCursed = gEquippedDefenceCursed = gEquippedAbilityCursed = gEquipStripFlag = 0;
  gSelItemSlot = 0;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gDropOriginSet = 0;
  gFlightLanding = 0;

  gOverlaySelector = 0;
  gHitFxFront = 0;
  gTrapAnimStep = 0;
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  std::memset(gMessageLog, 0, sizeof gMessageLog);
  gMessageScroll = 0;
  gMessageColorKind = 4;
  gRunEnded = quickFrames ? 1 : 0;
}

void EndTrapScene() {
  gRunEnded = 0;
  KitHeadlessSetScript({});
  ClearSpawnRequests();
  ClearTrapRequests();
  KitEnd();
}

void LayTrapUnderHero(int kind, int revealed) {
  if (gTrapCount < kTrapUnderHero) gTrapCount = kTrapUnderHero;
  TrapRecord& t = gTraps[kTrapUnderHero];
  t = TrapRecord{};
  t.kind = kind;
  t.x = gHeroX;
  t.y = gHeroY;
  t.revealed = static_cast<uint8_t>(revealed);
  t.room = gTileMap[GridIndex(gHeroX, gHeroY)];
  gTrapGrid[GridIndex(gHeroX, gHeroY)] = kTrapUnderHero;
}

void RunTrapEffect(int kind, const std::vector<KitDraw>& draws, KitAfterScript after) {
  char line[80];
  std::snprintf(line, sizeof line, "%sを踏んだ", gTrapKindNames[kind]);
  SetMessageLine(0, line);
  gMessageColorKind = 4;
  KitScriptRand(draws, after);
  if (kind == 95) {
    TrapRoseThorn(kTrapUnderHero, gHeroX, gHeroY);
  } else {
    kTrapEffectHandlers[kind](kTrapUnderHero);
  }
  KitEndRandScript();
}

int GiveItem(int kind, int count) {
  const int s = ++gInventoryCount;
  gInventory[s] = ItemRecord{};
  gInventory[s].kind = kind;
  gInventory[s].count = count;
  return s;
}

void WearAttack(int slot) {
  gEquippedAttackSlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gEquippedAttackKind = gInventory[slot].kind;
}

void WearDefence(int slot) {
  gEquippedDefenceSlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gEquippedDefenceKind = gInventory[slot].kind;
}

void WearAbility(int slot) {
  gEquippedAbilitySlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gEquippedAbilityKind = gInventory[slot].kind;
}

void WearShot(int slot) {
  gEquippedShotSlotMask |= static_cast<int32_t>(BagSlotBit(slot));
  gEquippedShotKind = gInventory[slot].kind;
  gEquippedShotSlot = slot;
}

int GiveContainer(int kind, int block, const std::vector<int>& contents, int capacity) {
  const int s = GiveItem(kind);
  StockContainer(gInventory[s], block, capacity, contents);
  return s;
}

int AddMonster(int kind, int x, int y, int hp, uint32_t flags) {
  const int s = ++gMonsterCount;
  MonsterRecord& m = gMonsters[s];
  m = MonsterRecord{};
  m.kind = static_cast<int16_t>(kind);
  m.x = static_cast<int8_t>(x);
  m.y = static_cast<int8_t>(y);
  m.hp = hp;
  m.flags = flags;
  m.facing = 2;
  m.level = 1;
  m.room = gTileMap[GridIndex(x, y)];
  gMonsterGrid[GridIndex(x, y)] = s;
  return s;
}

bool Logged(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gMessageLog[i]) return true;
  return false;
}

std::string Line(int i) { return gMessageLines[i]; }

long OverlayLeftovers() {
  const long fx[] = {gOverlaySelector,   gHitFxFront,       gLowerSpiritFxStep, gHoleFxStep,      gPitfallFxStep,
                     gPitfallDropFxStep, gBounceFxStep,     gBoulderFxStep,     gFixInPlaceFxStep, gRollerFxStep,
                     gBlindFxStep,       gBurnFoodFxStep,   gBookEffectStep,    gLandmineFxStep,  gHungerFxStep,
                     gFishTrapFxMode,    gWeakenDiscFxStep, gBombTrapFxStep,    gGlassFxStep,     gThornFxStep,
                     gKnockBackFxShown,  gKnockBackFxStep,  gSandFigureFxStep,  gFireHoleFxStep,  gMirrorTrapFxStep,
                     gShotBlastFxStep,   gBarrierFxStep,    gSparkFxStep,       gSplashFxStep,    gAuraFxStep,
                     gCommandPose,      gStripPose,         gThornPose,       gLeftHalfCollapseStep,
                     gHeroHidden};
  long sum = 0;
  for (size_t i = 0; i < sizeof fx / sizeof fx[0]; ++i) {
    if (fx[i] != 0) std::fprintf(stderr, "trigger #%zu left at %ld\n", i, fx[i]);
    sum += fx[i] < 0 ? -fx[i] : fx[i];
  }
  return sum;
}

int FloorItemsLive() {
  int n = 0;
  for (int i = 1; i < kMaxFloorItems; ++i) n += gFloorItems[i].kind != 0 ? 1 : 0;
  return n;
}

int MonstersLive() {
  int n = 0;
  for (int s = 1; s <= gMonsterCount; ++s) n += gMonsters[s].kind != 0 ? 1 : 0;
  return n;
}
