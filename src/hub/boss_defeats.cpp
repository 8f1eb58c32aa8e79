// The bosses' last words and what their fall changes, and the scripted
// events: the summoned units wiped out, the electric field, the hero blown
// away, the blame shifted, the rewritten words and the final death.
#include "hub/boss_defeats.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_last.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "stage/letterbox.h"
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
#include "hero/after_move.h"
#include "run/hub_state.h"
#include "hub/scene_steps.h"
#include "hub/speech.h"
#include "hub/story_lines.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "monsters/hero_damage.h"
#include "render/darkness_minimap.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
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
  // The wait comes first, so the text already on screen stays until it is confirmed; the page
  // itself is left showing when this returns, and a caller that needs it read must wait again.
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
  // Slots count from 1, and a slot with kind 0 is empty and skipped. The callback gets the record
  // itself and may set its kind to 0 during the walk, because records stay in their slots.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (gFloorState.monsters[s].kind != 0) f(s, gFloorState.monsters[s]);
  }
}

// Empties the monster's grid cell only if the cell still names this slot, so an outdated position
// cannot erase another monster. It reads m.x and m.y, so call it before wiping the record.
void ClearMonsterCell(const MonsterRecord& m, int slot) {
  if (MonsterSlotAt(m.x, m.y) == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
}

void ReleaseHold() {
  gHeroState.heldBy = 0;
  gHeroState.holderX = gHeroState.holderY = 0;
  gHeroState.heldAtX = gHeroState.heldAtY = 0;
}

// The DISC equipped under `mask` taken off and destroyed.
void DestroyEquipped(int32_t mask) {
  // Inventory slots run from 1 to inventoryCount; any other result means there is nothing to
  // destroy for this mask.
  const int slot = FindSlotByEquipMask(mask);
  if (slot < 1 || slot > gItemState.inventoryCount) return;
  // The two calls below take no arguments and work on this selection, so it has to be set first.
  // The previous selection is not restored.
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = slot;
  UnequipSelectedItem();
  RemoveSelectedItem();
}

}  // namespace

void PlayHotelBossDefeat() {
  // Kinds 8, 24 and 25 turn into kind 23 further down, so its images are loaded before any record
  // changes.
  LoadMonsterImages(23);
  SayBossPage(sl::kHotelBossCry);
  // While timeErased is set, only the saved tileset changes and the one in use stays as it is;
  // otherwise the new tileset takes effect at once and its images must be composed again.
  if (gDiscState.timeErased != 0) {
    gDiscState.savedTileset = 10;
  } else {
    gFloorState.tileset = 10;
    ComposeTilesetImages();
  }
  gFloorState.floorLit = 1;
  gFloorState.bossFloorActive = 0;
  // Every live monster loses its states and its experience value, whatever its kind; only the
  // three listed kinds are also converted.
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
      SetMonsterKind(m, 23);
      // The whole flags word is overwritten with the catalogue value, so no bit of the individual
      // monster's earlier flags survives.
      m.flags = gCatalogueState.monsterKinds[23].flags;
    }
  });
  PlayWhiteFlash();
  // The cry above is said in any case; only these longer pages depend on clearFlags being 0.
  if (gHubState.clearFlags == 0) SayBossPages(sl::kHotelBossPages);
}

void PlayLabyrinthBossDefeat() {
  SayBossPages(sl::kLabyrinthBossPages);
  // PlayFinalDeathEnding reads this flag and grants the clear only when it is 1.
  gHubState.floorBossDefeated = 1;
}

void PlaySummonerBossDefeat() {
  SayBossPage(sl::kSummonerBossCry);
  ForEachMonster([](int slot, MonsterRecord& m) {
    // Kind 143 and monsters with flag bit 0x10 stay: flags 0x30 are spared, flags 0x20 are not.
    if (m.kind == 143 || (m.flags & 0x10) != 0) return;
    ClearMonsterCell(m, slot);
    SetMonsterKind(m, 0);
  });
  // The holder may be among the monsters just removed, so the hero must not stay bound to its slot
  // and position.
  ReleaseHold();
  PlayWhiteFlash();
  BuildMiniMap();
  SayBossPages(sl::kSummonerBossPages);
}

void PlaySilentBossDefeat() {
  SayBossPages(sl::kSilentBossPages);
  gHubState.floorBossDefeated = 1;
}

void PlayCryingBossDefeat() {
  SayBossPage(sl::kCryingBossCry);
  gHubState.floorBossDefeated = 1;
}

void PlayCollectorBossDefeat() {
  SayBossPage(sl::kCollectorBossCry);
  gHubState.floorBossDefeated = 1;
}

void ClearSummonedUnits() {
  gFloorState.eventBossPlaced = 0;
  ForEachMonster([](int slot, MonsterRecord& m) {
    if (m.kind != 40 && m.kind != 41 && m.kind != 42 && m.kind != 54) return;
    ClearMonsterCell(m, slot);
    // The cell was cleared first because this reset also wipes the coordinates. NoteMonsterKind
    // follows it, when the slot's kind is already 0.
    m = MonsterRecord{};
    NoteMonsterKind(slot);
  });
  // trapCount is not lowered and no record moves, so the remaining traps keep the numbers that
  // trapGrid holds for them.
  for (int t = 1; t <= gFloorState.trapCount && t < kMaxTraps; ++t) {
    TrapRecord& trap = gFloorState.traps[t];
    if (trap.kind != 17) continue;
    if (InGrid(trap.x, trap.y) && gFloorState.trapGrid[GridIndex(trap.x, trap.y)] == t) gFloorState.trapGrid[GridIndex(trap.x, trap.y)] = 0;
    trap.kind = 0;
    trap.x = trap.y = 0;
  }
  gFloorState.floorLit = 1;
  PlayWhiteFlash();
  BuildMiniMap();
}

void ApplyElectricFieldDamage() {
  // Rolled once and kept, so the message and HurtHero use the same number.
  const int damage = 3 + GetRand(2);
  gEffectState.overlaySelector = 1;
  gEffectState.electricFieldFxStep = 1;
  gRenderState.hitFxOnHero = 2;
  gRenderState.hitFxFrame = 1;
  PlaySoundEffect(103);
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, sl::kElectricDamageFormat, damage);
  PostMessageReplace(5, sl::kElectricField, line);
  // The step is 1 in the first frame and 15 in the last; the damage is dealt only after these
  // frames.
  for (int i = 0; i < 15; ++i) {
    PresentFrame();
    ++gEffectState.electricFieldFxStep;
  }
  HurtHero(damage, 229, {});
  gEffectState.electricFieldFxStep = 0;
  gEffectState.overlaySelector = 0;
  gRenderState.hitFxOnHero = 0;
  gRenderState.hitFxFrame = 0;
}

void BlowHeroToRandomCell() {
  int x = 0, y = 0;
  // The landing cell is chosen before the flight; if none is found, the hero comes down on his
  // previous position.
  if (!FindRandomLandingCell(x, y)) {
    x = gHeroState.heroPrevX;
    y = gHeroState.heroPrevY;
  }
  gHeroState.heroFacing = 2;
  PresentFrames(3);
  OpenSpeech(sl::kBlownGroan.line0, sl::kBlownGroan.line1);

  PlaySoundEffect(218);
  gEffectState.overlaySelector = 1;
  // The lift drops by 20 after each of 21 frames, so the frames show 200 down to -200.
  gRenderState.heroLiftPx = 200;
  gRenderState.hitFxOnHero = 0;
  gHeroState.heroHidden = 0;
  gEffectState.flyOffStep = 1;
  for (int i = 0; i < 21; ++i) {
    PresentFrame();
    gRenderState.heroLiftPx -= 20;
    // The step reaches 5 in the fifth frame, so the hero is hidden from the sixth on.
    if (gEffectState.flyOffStep > 4) gHeroState.heroHidden = 1;
    ++gEffectState.flyOffStep;
  }
  PresentFrames(20);
  // The old cell's mark must go before the coordinates are overwritten, or it would stay behind.
  if (InGrid(gHeroState.heroX, gHeroState.heroY)) gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  if (InGrid(x, y)) gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  // Taken from the tile at the landing cell; the room checks at the end rely on it.
  gHeroState.heroRoom = static_cast<uint8_t>(TileAt(x, y));

  gRenderState.heroLiftPx = -200;
  gEffectState.flyOffStep = 21;
  for (int i = 0; i < 21; ++i) {
    PresentFrame();
    gRenderState.heroLiftPx += 20;
    // Mirrors the departure with the step counting down from 21: it is 3 in the nineteenth frame,
    // so the hero shows in the last two.
    if (gEffectState.flyOffStep < 4) gHeroState.heroHidden = 0;
    --gEffectState.flyOffStep;
  }
  gEffectState.flyOffStep = 0;
  gRenderState.heroLiftPx = 0;
  gHeroState.heroHidden = 0;
  gEffectState.overlaySelector = 0;
  PresentFrames(20);
  gEffectState.flyOffVariant = 0;
  for (RoomRecord& room : gFloorState.rooms) room.lastExit = 0;
  // These updates come after the new position and room are set, as they would after a step.
  UpdateAfterHeroMove();
  RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  // Landing in the room of the stairs or of the second feature makes it known, except on a
  // corridor or other non-room tile, or while floorEventState is 8.
  if (gFloorState.floorEventState != 8 && IsRoomTile(gHeroState.heroRoom)) {
    if (gFloorState.stairsRoom == gHeroState.heroRoom) gFloorState.stairsKnown = 1;
    if (gFloorState.feature2Room == gHeroState.heroRoom) gFloorState.feature2Known = 1;
  }
}

void RunBlameTransferEvent() {
  ResetHeroFloorStatus();
  DestroyEquipped(gItemState.equippedShotSlotMask);
  DestroyEquipped(gItemState.equippedAbilitySlotMask);
  WaitForConfirmKey();
  for (const SpeechStep& thought : sl::kBlameThoughts) {
    PostMessageAppend(2, thought.line0, thought.line1);
    WaitForConfirmKey();
  }
  const int attacker = gFloorState.currentMonster;
  // If the attacker's slot is no longer live, the blow is skipped, but the closing line and the
  // event flag still follow.
  if (IsLiveSlot(attacker)) {
    const int kind = gFloorState.monsters[attacker].kind;
    std::snprintf(gHeroState.messageWorkLine, sizeof gHeroState.messageWorkLine, "%s", sl::kBlameReport);
    // DamageMonster is given only the slot, so damage and attacker kind are passed through
    // gHeroState and put back afterwards.
    const int32_t savedDamage = gHeroState.damageValue;
    const uint8_t savedAttacker = gHeroState.attackerKind;
    // Kinds 132, 143 and 171 take 10; every other kind takes 999.
    gHeroState.damageValue = kind == 132 || kind == 143 || kind == 171 ? 10 : 999;
    gHeroState.attackerKind = 3;
    DamageMonster(attacker);
    gHeroState.damageValue = savedDamage;
    gHeroState.attackerKind = savedAttacker;
  }
  PostMessageAppend(1, sl::kBlameLast.line0, sl::kBlameLast.line1);
  gHubState.eventFlags[50] = 1;
}

void PlayRewrittenWordsScene() {
  const int target = gHeroState.targetMonster;
  // The live check comes first, so a dead or invalid target never has its order read and gets the
  // second wording.
  const bool ordered = IsLiveSlot(target) && gFloorState.monsters[target].order >= 1;
  // Stays set through all the pages and waits, and is cleared only after the final pause.
  gEffectState.shotInFlight = 1;
  PlaySoundEffect(118);
  PostMessageReplace(1, sl::kDoorCall, ordered ? sl::kDoorWritesNoAttack : sl::kDoorWritesNoSpecial);
  WaitForConfirmKey();
  for (const SpeechStep& page : sl::kRewrittenPages) {
    PlaySoundEffect(173);
    PostMessageAppend(2, page.line0, page.line1);
    WaitForConfirmKey();
  }
  PresentFrames(20);
  gEffectState.shotInFlight = 0;
}

void PlayFinalDeathEnding(int) {
  ShowLetterboxBars();
  PresentFrame();
  for (size_t i = 0; i < std::size(sl::kFinalThoughts); ++i) {
    const SpeechStep& page = sl::kFinalThoughts[i];
    // The first thought replaces the message on screen; later ones are appended, each followed by
    // a confirm.
    if (i == 0) {
      PostMessageReplace(1, page.line0, page.line1);
    } else {
      PostMessageAppend(1, page.line0, page.line1);
      PresentFrames(2);
    }
    WaitForConfirmKey();
  }
  gHubState.pendingFallBackScene = 1;
  // With clearStage 0 and a bare-handed run, the stage goes to 1, scene 6 is queued, and the stage
  // then rises to 2. A stage already at 2 or more is never lowered.
  if (gHubState.floorBossDefeated == 1) {
    if (gHubState.clearStage == 0) {
      gHubState.clearStage = 1;
      gHubState.pendingHubScene = 6;
    }
    if (gFloorState.bareHandedRun == 1) {
      gFloorState.clearBonus = 200000;
      if (gHubState.clearStage < 2) gHubState.clearStage = 2;
      gRunState.settings.storyCleared = 1;
    }
  }
  // The cause, the death flag, the banner and keepBagOnReset are all set before RunGameOverScreen
  // is entered.
  gHeroState.deathCause = 258;
  gHeroState.heroDead = 1;
  gItemState.reopenItemMenu = 0;
  PresentFrames(10);
  PostMessageReplace(1, sl::kFinalNarration);
  PresentFrames(40);
  gRenderState.deathBannerOn = 1;
  gRunState.keepBagOnReset = 1;
  gRenderState.deathBannerX = 345;
  RunGameOverScreen();
  // The game over's button took the bars down with the run; a window closed
  // under the banner did not.
  gEffectState.letterbox = 0;
}
