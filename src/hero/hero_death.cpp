#include "hero/hero_death.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/hero_commands.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "stage/menu_seams.h"
#include "monsters/monsters_state.h"
#include "run/netchat_state.h"
#include "stage/render_state.h"
#include "run/chat_seams.h"
#include "run/run_services.h"

namespace {

constexpr int kDeathTrack = 979;
constexpr int kRevivalAbility = 395;
constexpr int kGiveUpDone = 3;
constexpr int kStoryDeath = 4;

// The lines of the fall by the give-up stage.
void PostDefeatLines() {
  if (gMenuState.giveUpStage == kGiveUpDone) {
    if (gHeroState.altPersonaCounter != 0) {
      PostMessageReplace(1, "さびしいよォォォォ……ボス", "電話ください………");
    } else {
      PostMessageReplace(1, "ｶﾞﾙﾈｵは考えるのをやめた。");
    }
  } else if (gMenuState.giveUpStage == kStoryDeath) {
    gRenderState.stormPose = 1;
    PostMessageReplace(1, "誰が言った言葉……だったか……", "『我々はみな運命に選ばれた兵士』…");
  } else {
    PostMessageReplace(3, "ｶﾞﾙﾈｵ　再起不能");
  }
}

// The last adjustments of the cause of death.
void SettleDeathCause() {
  if (gHeroState.area == 1 && gHeroState.floor == 12 && gFloorState.bossFloorActive == 1 && gHeroState.heroRoom >= 4 && gHeroState.heroRoom <= 6) gHeroState.deathCause = 340;
  if (gHeroState.timeStopTurns >= 1) {
    if (gHeroState.deathCause == 113) gHeroState.deathCause = 259;
    if (gHeroState.deathCause == 114) gHeroState.deathCause = 284;
  }
  if (gMenuState.giveUpStage == kGiveUpDone && gHeroState.altPersonaCounter != 0) gHeroState.deathCause = 279;
}

// The fall's and the game over's pictures put away, on every way out of the
// game over: the banner, the pictures over the fall (the fatal storm's cloud
// stays until here, the endless death's rise), and the hero, hidden since
// his fall or shown in the story's pose, drawn again as he stands.
void PutAwayGameOverPictures() {
  gRenderState.deathBannerOn = 0;
  gEffectState.gameOverFxRise = 0;
  gEffectState.stormCloudFxStep = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroHidden = 0;
  gRenderState.hitFxOnHero = 0;
  gRenderState.stormPose = 0;
}

// The run's end once the button was pressed.
void EndRunAfterGameOver() {
  PutAwayGameOverPictures();
  gMenuState.giveUpStage = 0;
  if (gFloorState.dungeonFinished != 1) gRunServices.writeDiscReport();
  if (gHubState.clearFlags == 0 && gHeroState.gameOverFlag == 0) {
    gHeroState.gameOverFlag = 1;
    gHubState.pendingHubScene = 5;
  }
  if (gHeroState.area == 0) {
    CollectHubStorageItems();
    gRunServices.resetRunState();
    gEffectState.letterbox = 0;
    gHeroState.gameOverSaving = 1;
    gRunServices.saveGameSlot();
    gHeroState.gameOverSaving = 0;
    SetUpHubFloor();
  } else if (gFloorState.dungeonFinished != 1) {
    gEffectState.letterbox = 0;
    gMenuSeams.finishRunAndRecord();
  } else {
    gRunServices.resetRunState();
    gRunServices.returnToTitle();
  }
}

// The blast round the hero spares nobody but the time-erase figure, three
// unshakable kinds and the hero's companions and neutrals. A monster is hit
// once when it stands in his room, once more for each of his neighbour cells
// it stands on, and once for each of its own orthogonal neighbours that
// belongs to his room.
void BlastAroundRevivedHero() {
  gHeroState.totalBlast = 1;
  gHeroState.indirectDamage = 1;
  gHeroState.attackerKind = 2;
  gHeroState.damageByBlast = 1;
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  const int room = gHeroState.heroRoom;
  const bool inRoom = IsRoomTile(room);
  static constexpr int kAround[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  static constexpr int kOwnSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (int m = 1; m <= gFloorState.monsterCount && m < kMaxMonsters; ++m) {
    const MonsterRecord& mon = gFloorState.monsters[m];
    if (m == gDiscState.exemptMonsterSlot) continue;
    if (mon.kind == 34 || mon.kind == 132 || mon.kind == 143) continue;
    if ((mon.flags & kCompanionFlags) != 0) continue;
    if (mon.kind == 0) continue;
    if (inRoom && TileAt(mon.x, mon.y) == room) ApplyExplosionToMonster(m);
    for (const auto& d : kAround) {
      if (gFloorState.monsters[m].kind == 0) break;
      if (gFloorState.monsters[m].x == ClampX(hx + d[0]) && gFloorState.monsters[m].y == ClampY(hy + d[1])) ApplyExplosionToMonster(m);
    }
    if (!inRoom) continue;
    for (const auto& d : kOwnSides) {
      if (gFloorState.monsters[m].kind == 0) break;
      if (TileAt(gFloorState.monsters[m].x + d[0], gFloorState.monsters[m].y + d[1]) == room) ApplyExplosionToMonster(m);
    }
  }
  gHeroState.totalBlast = 0;
  gHeroState.indirectDamage = 0;
  gHeroState.attackerKind = 0;
  gHeroState.damageByBlast = 0;
}

// The hero back as before the fall, less the floor's time.
void RestoreRevivedHero() {
  gHeroState.floorTurns -= 151;
  ResetHeroFloorStatus();
  gHeroState.heldBy = gHeroState.holderX = gHeroState.holderY = gHeroState.heldAtX = gHeroState.heldAtY = 0;
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
  gRenderState.hitFxOnHero = 0;
  gEffectState.stormCloudFxStep = 0;
  gEffectState.overlaySelector = 0;
  gRenderState.shakeLevel = 0;
}

}  // namespace

void RunHeroDeath() {
  if (gItemState.abilityActive[kRevivalAbility] == 1 && gMenuState.giveUpStage == 0) {
    ReviveByTimeRewind();
    return;
  }
  if (gHeroState.area != 99) {
    PlayTrackQuietly(kDeathTrack);
    gSoundState.nowPlayingTimer = 0;
  }
  if (gChatState.netMode == 2) {
    ++gChatState.netDeaths;
    gChatSeams.sendStatusRecord();
  }
  PresentFrames(10);
  if (gMenuState.giveUpStage == 0) {
    for (int blink = 0; blink < 3; ++blink) {
      gHeroState.heroHidden = 1;
      gRenderState.hitFxOnHero = 0;
      PresentFrame();
      gHeroState.heroHidden = 0;
      gRenderState.hitFxOnHero = 1;
      PresentFrame();
    }
    gRenderState.hitFxOnHero = 0;
    gHeroState.heroHidden = 1;
  }
  PostDefeatLines();
  PresentFrames(40);
  gRenderState.deathBannerOn = 1;
  gRenderState.deathBannerX = 345;
  SettleDeathCause();
  RunGameOverScreen();
}

void RunGameOverScreen() {
  for (;;) {
    PresentFrame();
    // A closed window ends the program; the exit handlers save. Nothing of
    // the run's end runs, but the pictures go.
    if (PumpModalFrame() != 0) {
      PutAwayGameOverPictures();
      return;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      // Counted here, where the run's end begins: a window closed before
      // leaves the fall in the slot, to be played (and counted) on loading.
      if (gFloorState.dungeonFinished != 1) ++gHeroState.deathCount;
      EndRunAfterGameOver();
      // The routines that led here unwind without touching the new world.
      gFrameState.runEnded = 1;
      return;
    }
    if (gRenderState.deathBannerX > 40) gRenderState.deathBannerX -= 40;
  }
}

void ReviveByTimeRewind() {
  // 1. The revival DISC: the worn ability DISC.
  const int kind = gItemState.equippedAbilityKind;
  const int slot = FindSlotByEquipMask(gItemState.equippedAbilitySlotMask);
  const bool carried = slot >= 1 && slot <= CarriedItemCount();
  gItemState.selItemKind = kind;
  gItemState.selItemStar = carried ? gItemState.inventory[slot].star : 0;
  const ItemKindRecord& row = ItemKindAt(kind);
  char shout[kMessageLineBytes] = {};
  std::memcpy(shout, row.shout, strnlen(row.shout, sizeof row.shout));

  // 2. The shout.
  PostMessageReplace(1, shout);
  PlaySoundEffect(180);

  // 3. The blast on his cell.
  gHeroState.blastX = gHeroState.heroX;
  gHeroState.blastY = gHeroState.heroY;
  PlayBlastFrames(24, true);

  // 4. What the blast does round him.
  SjisCopy(gHeroState.messageWorkLine, shout);
  BlastAroundRevivedHero();

  // 5. The white picture.
  FillWorkScreen(GetColor(255, 255, 255));
  PlaySoundEffect(161);

  // 6. The hero restored.
  RestoreRevivedHero();

  // 7. Out of the white.
  gRenderState.fadeAlpha = 255;
  gRenderState.fadeImageMode = 1;
  for (int f = 0; f < 51; ++f) {
    PresentFrame();
    gRenderState.fadeAlpha -= 5;
  }
  gRenderState.fadeAlpha = 0;
  gRenderState.fadeImageMode = 0;

  // 8. Alive again; the DISC is used up.
  gHeroState.heroDead = 0;
  if (carried) {
    gItemState.selFromFloor = 0;
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = slot;
    gItemState.selItemKind = kind;
    gItemState.equippedAbilityCursed = 0;
    UnequipSelectedItem();
    RemoveSelectedItem();
  }

  // 9. The monsters' turn is forgotten.
  for (int m = 1; m <= gFloorState.monsterCount && m < kMaxMonsters; ++m) {
    gFloorState.monsters[m].moved = 0;
    gFloorState.monsters[m].turnAction = 0;
    gFloorState.monsters[m].specialRequest = 0;
  }

  // 10. The area's music.
  PlayTrackQuietly(0);

  // 11. The lines.
  PostMessageReplace(1, "死の直前まで時間が戻った！");
  WaitForConfirmKey();
  const std::string_view name = ItemCatalogueName(kind);
  char nameLine[kMessageLineBytes];
  std::snprintf(nameLine, sizeof nameLine, "%.*sは", static_cast<int>(name.size()), name.data());
  PostMessageAppend(1, nameLine, "ｴﾈﾙｷﾞｰを使い果たして消滅した。");
  PresentFrames(30);
  gHeroState.heroStayed = 0;
}
