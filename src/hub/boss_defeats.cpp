// The bosses' last words and what their fall changes, and the scripted
// events: the summoned units wiped out, the electric field, the hero blown
// away, the blame shifted, the rewritten words and the final death.
#include "hub/boss_defeats.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_last.h"
#include "effects/effect_rows_middle.h"
#include "effects/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/stairs.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/held_states.h"
#include "hero/hero_death.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "hub/hub_state.h"
#include "hub/scene_steps.h"
#include "hub/speech.h"
#include "hub/story_lines.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "monsters/hero_damage.h"
#include "render/darkness_minimap.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"
#include "render/terrain.h"
#include "kit/kit.h"
#include "floors/monster_spawn.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace sl = storylines;

namespace {

// One page of a boss: a wait, then the page appended in the enemy's colour
// with the talk sound and the scroll, and logged.
void SayBossPage(const SpeechStep& page) {
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(2, page.line0, page.line1);
}

template <size_t N>
void SayBossPages(const SpeechStep (&pages)[N]) {
  for (const SpeechStep& p : pages) SayBossPage(p);
}

// Every live monster of the floor.
template <typename F>
void ForEachMonster(F f) {
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    if (gMonsters[s].kind != 0) f(s, gMonsters[s]);
  }
}

void ClearMonsterCell(const MonsterRecord& m, int slot) {
  if (MonsterSlotAt(m.x, m.y) == slot) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
}

void ReleaseHold() {
  gHeldBy = 0;
  gHolderX = gHolderY = 0;
  gHeldAtX = gHeldAtY = 0;
}

// The DISC equipped under `mask` taken off and destroyed.
void DestroyEquipped(int32_t mask) {
  const int slot = FindSlotByEquipMask(mask);
  if (slot < 1 || slot > gInventoryCount) return;
  gSelItemSource = 0;
  gSelItemSlot = slot;
  UnequipSelectedItem();
  RemoveSelectedItem();
}

}  // namespace

void PlayHotelBossDefeat() {
  LoadMonsterImages(23);
  SayBossPage(sl::kHotelBossCry);
  if (gTimeErased != 0) {
    gSavedTileset = 10;
  } else {
    gTileset = 10;
    ComposeTilesetImages();
  }
  gFloorLit = 1;
  gBossFloorActive = 0;
  ForEachMonster([](int, MonsterRecord& m) {
    m.moved = 0;
    m.turnAction = 0;
    m.blinkState = 0;
    m.sleep = 0;
    m.stunTurns = 0;
    m.rooted = 0;
    m.fastState = 0;
    m.exp = 0;
    m.confusedTurns = 0;
    m.specialRequest = 0;
    m.attached = 0;
    if (m.kind == 8 || m.kind == 24 || m.kind == 25) {
      m.kind = 23;
      m.flags = gMonsterKinds[23].flags;
    }
  });
  PlayWhiteFlash();
  if (gClearFlags == 0) SayBossPages(sl::kHotelBossPages);
}

void PlayLabyrinthBossDefeat() {
  SayBossPages(sl::kLabyrinthBossPages);
  gFloorBossDefeated = 1;
}

void PlaySummonerBossDefeat() {
  SayBossPage(sl::kSummonerBossCry);
  ForEachMonster([](int slot, MonsterRecord& m) {
    if (m.kind == 143 || (m.flags & 0x10) != 0) return;
    ClearMonsterCell(m, slot);
    m.kind = 0;
  });
  ReleaseHold();
  PlayWhiteFlash();
  BuildMiniMap();
  SayBossPages(sl::kSummonerBossPages);
}

void PlaySilentBossDefeat() {
  SayBossPages(sl::kSilentBossPages);
  gFloorBossDefeated = 1;
}

void PlayCryingBossDefeat() {
  SayBossPage(sl::kCryingBossCry);
  gFloorBossDefeated = 1;
}

void PlayCollectorBossDefeat() {
  SayBossPage(sl::kCollectorBossCry);
  gFloorBossDefeated = 1;
}

void ClearSummonedUnits() {
  gEventBossPlaced = 0;
  ForEachMonster([](int slot, MonsterRecord& m) {
    if (m.kind != 40 && m.kind != 41 && m.kind != 42 && m.kind != 54) return;
    ClearMonsterCell(m, slot);
    m = MonsterRecord{};
  });
  for (int t = 1; t <= gTrapCount && t < kMaxTraps; ++t) {
    TrapRecord& trap = gTraps[t];
    if (trap.kind != 17) continue;
    if (InGrid(trap.x, trap.y) && gTrapGrid[GridIndex(trap.x, trap.y)] == t) gTrapGrid[GridIndex(trap.x, trap.y)] = 0;
    trap.kind = 0;
    trap.x = trap.y = 0;
  }
  gFloorLit = 1;
  PlayWhiteFlash();
  BuildMiniMap();
}

void ApplyElectricFieldDamage() {
  const int damage = 3 + GetRand(2);
  gOverlaySelector = 1;
  gElectricFieldFxStep = 1;
  gHitFxOnHero = 2;
  gHitFxFrame = 1;
  PlaySoundEffect(103);
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, sl::kElectricDamageFormat, damage);
  PostMessageReplace(5, sl::kElectricField, line);
  for (int i = 0; i < 15; ++i) {
    PresentFrame();
    ++gElectricFieldFxStep;
  }
  HurtHero(damage, 229, {});
  gElectricFieldFxStep = 0;
  gOverlaySelector = 0;
  gHitFxOnHero = 0;
  gHitFxFrame = 0;
}

void BlowHeroToRandomCell() {
  int x = 0, y = 0;
  if (!FindRandomLandingCell(x, y)) {
    x = gHeroPrevX;
    y = gHeroPrevY;
  }
  gHeroFacing = 2;
  PresentFrames(3);
  OpenSpeech(sl::kBlownGroan.line0, sl::kBlownGroan.line1);

  PlaySoundEffect(218);
  gOverlaySelector = 1;
  gHeroLiftPx = 200;
  gHitFxOnHero = 0;
  gHeroHidden = 0;
  gFlyOffStep = 1;
  for (int i = 0; i < 21; ++i) {
    PresentFrame();
    gHeroLiftPx -= 20;
    if (gFlyOffStep > 4) gHeroHidden = 1;
    ++gFlyOffStep;
  }
  PresentFrames(20);
  if (InGrid(gHeroX, gHeroY)) gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  if (InGrid(x, y)) gHeroCellMark[GridIndex(x, y)] = 1;
  gHeroRoom = static_cast<uint8_t>(TileAt(x, y));

  gHeroLiftPx = -200;
  gFlyOffStep = 21;
  for (int i = 0; i < 21; ++i) {
    PresentFrame();
    gHeroLiftPx += 20;
    if (gFlyOffStep < 4) gHeroHidden = 0;
    --gFlyOffStep;
  }
  gFlyOffStep = 0;
  gHeroLiftPx = 0;
  gHeroHidden = 0;
  gOverlaySelector = 0;
  PresentFrames(20);
  gFlyOffVariant = 0;
  for (RoomRecord& room : gRooms) room.lastExit = 0;
  UpdateAfterHeroMove();
  RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  if (gFloorEventState != 8 && IsRoomTile(gHeroRoom)) {
    if (gStairsRoom == gHeroRoom) gStairsKnown = 1;
    if (gFeature2Room == gHeroRoom) gFeature2Known = 1;
  }
}

void RunBlameTransferEvent() {
  ResetHeroFloorStatus();
  DestroyEquipped(gEquippedShotSlotMask);
  DestroyEquipped(gEquippedAbilitySlotMask);
  WaitForConfirmKey();
  for (const SpeechStep& thought : sl::kBlameThoughts) {
    PostMessageAppend(2, thought.line0, thought.line1);
    WaitForConfirmKey();
  }
  const int attacker = gCurrentMonster;
  if (IsLiveSlot(attacker)) {
    const int kind = gMonsters[attacker].kind;
    std::snprintf(gMessageWorkLine, sizeof gMessageWorkLine, "%s", sl::kBlameReport);
    const int32_t savedDamage = gDamageValue;
    const uint8_t savedAttacker = gAttackerKind;
    gDamageValue = kind == 132 || kind == 143 || kind == 171 ? 10 : 999;
    gAttackerKind = 3;
    DamageMonster(attacker);
    gDamageValue = savedDamage;
    gAttackerKind = savedAttacker;
  }
  PostMessageAppend(1, sl::kBlameLast.line0, sl::kBlameLast.line1);
  gEventFlags[50] = 1;
}

void PlayRewrittenWordsScene() {
  const int target = gTargetMonster;
  const bool ordered = IsLiveSlot(target) && gMonsters[target].order >= 1;
  gShotInFlight = 1;
  PlaySoundEffect(118);
  PostMessageReplace(1, sl::kDoorCall, ordered ? sl::kDoorWritesNoAttack : sl::kDoorWritesNoSpecial);
  WaitForConfirmKey();
  for (const SpeechStep& page : sl::kRewrittenPages) {
    PlaySoundEffect(173);
    PostMessageAppend(2, page.line0, page.line1);
    WaitForConfirmKey();
  }
  PresentFrames(20);
  gShotInFlight = 0;
}

void PlayFinalDeathEnding(int) {
  ShowLetterboxBars();
  PresentFrame();
  for (size_t i = 0; i < std::size(sl::kFinalThoughts); ++i) {
    const SpeechStep& page = sl::kFinalThoughts[i];
    if (i == 0) {
      PostMessageReplace(1, page.line0, page.line1);
    } else {
      PostMessageAppend(1, page.line0, page.line1);
      PresentFrames(2);
    }
    WaitForConfirmKey();
  }
  gPendingFallBackScene = 1;
  if (gFloorBossDefeated == 1) {
    if (gClearStage == 0) {
      gClearStage = 1;
      gPendingHubScene = 6;
    }
    if (gBareHandedRun == 1) {
      gClearBonus = 200000;
      if (gClearStage < 2) gClearStage = 2;
      gSettings.storyCleared = 1;
    }
  }
  gDeathCause = 258;
  gHeroDead = 1;
  gReopenItemMenu = 0;
  PresentFrames(10);
  PostMessageReplace(1, sl::kFinalNarration);
  PresentFrames(40);
  gDeathBannerOn = 1;
  gKeepBagOnReset = 1;
  gDeathBannerX = 345;
  RunGameOverScreen();
  // The game over's button took the bars down with the run; a window closed
  // under the banner did not.
  gLetterbox = 0;
}
