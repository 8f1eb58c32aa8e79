#include "hero/hero_death.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: the blast and flash pictures
#include "effects/small_overlays.h"  // up: the letterbox is put away
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/hero_commands.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: the first game over queues a hub scene
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "menus/menus_state.h"  // up: the give-up stage the menus set
#include "menus/run_records.h"  // up: a run lost in a dungeon is recorded
#include "monsters/monsters_state.h"
#include "netchat/chat_client.h"  // up: deaths are sent with the status record
#include "netchat/netchat_state.h"  // up: deaths while connected are counted
#include "render/hero_sprite.h"  // up: the hero's death poses
#include "render/render_state.h"  // up: the game-over banner
#include "shell/game_globals.h"  // up: the run reset
#include "shell/program.h"  // up: back to the title after a finished dungeon
#include "shell/save_slot.h"  // up: the hub's game over saves
#include "shell/settings.h"  // up: the equipment report

namespace {

constexpr int kDeathTrack = 979;
constexpr int kRevivalAbility = 395;
constexpr int kGiveUpDone = 3;
constexpr int kStoryDeath = 4;

// The lines of the fall by the give-up stage.
void PostDefeatLines() {
  if (gGiveUpStage == kGiveUpDone) {
    if (gAltPersonaCounter != 0) {
      PostMessageReplace(1, "さびしいよォォォォ……ボス", "電話ください………");
    } else {
      PostMessageReplace(1, "ｶﾞﾙﾈｵは考えるのをやめた。");
    }
  } else if (gGiveUpStage == kStoryDeath) {
    gStormPose = 1;
    PostMessageReplace(1, "誰が言った言葉……だったか……", "『我々はみな運命に選ばれた兵士』…");
  } else {
    PostMessageReplace(3, "ｶﾞﾙﾈｵ　再起不能");
  }
}

// The last adjustments of the cause of death.
void SettleDeathCause() {
  if (gArea == 1 && gFloor == 12 && gBossFloorActive == 1 && gHeroRoom >= 4 && gHeroRoom <= 6) gDeathCause = 340;
  if (gTimeStopTurns >= 1) {
    if (gDeathCause == 113) gDeathCause = 259;
    if (gDeathCause == 114) gDeathCause = 284;
  }
  if (gGiveUpStage == kGiveUpDone && gAltPersonaCounter != 0) gDeathCause = 279;
}

// The fall's and the game over's pictures put away, on every way out of the
// game over: the banner, the pictures over the fall (the fatal storm's cloud
// stays until here, the endless death's rise), and the hero, hidden since
// his fall or shown in the story's pose, drawn again as he stands.
void PutAwayGameOverPictures() {
  gDeathBannerOn = 0;
  gGameOverFxRise = 0;
  gStormCloudFxStep = 0;
  gOverlaySelector = 0;
  gHeroHidden = 0;
  gHitFxOnHero = 0;
  gStormPose = 0;
}

// The run's end once the button was pressed.
void EndRunAfterGameOver() {
  PutAwayGameOverPictures();
  gGiveUpStage = 0;
  if (gDungeonFinished != 1) WriteDiscReport();
  if (gClearFlags == 0 && gGameOverFlag == 0) {
    gGameOverFlag = 1;
    gPendingHubScene = 5;
  }
  if (gArea == 0) {
    CollectHubStorageItems();
    ResetRunState();
    gLetterbox = 0;
    gGameOverSaving = 1;
    SaveGameSlot();
    gGameOverSaving = 0;
    SetUpHubFloor();
  } else if (gDungeonFinished != 1) {
    gLetterbox = 0;
    FinishRunAndRecord();
  } else {
    ResetRunState();
    ReturnToTitle();
  }
}

// The blast round the hero spares nobody but the time-erase figure, three
// unshakable kinds and the hero's companions and neutrals. A monster is hit
// once when it stands in his room, once more for each of his neighbour cells
// it stands on, and once for each of its own orthogonal neighbours that
// belongs to his room.
void BlastAroundRevivedHero() {
  gTotalBlast = 1;
  gIndirectDamage = 1;
  gAttackerKind = 2;
  gDamageByBlast = 1;
  const int hx = gHeroX;
  const int hy = gHeroY;
  const int room = gHeroRoom;
  const bool inRoom = IsRoomTile(room);
  static constexpr int kAround[8][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  static constexpr int kOwnSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  for (int m = 1; m <= gMonsterCount && m < kMaxMonsters; ++m) {
    const MonsterRecord& mon = gMonsters[m];
    if (m == gExemptMonsterSlot) continue;
    if (mon.kind == 34 || mon.kind == 132 || mon.kind == 143) continue;
    if ((mon.flags & kCompanionFlags) != 0) continue;
    if (mon.kind == 0) continue;
    if (inRoom && TileAt(mon.x, mon.y) == room) ApplyExplosionToMonster(m);
    for (const auto& d : kAround) {
      if (gMonsters[m].kind == 0) break;
      if (gMonsters[m].x == ClampX(hx + d[0]) && gMonsters[m].y == ClampY(hy + d[1])) ApplyExplosionToMonster(m);
    }
    if (!inRoom) continue;
    for (const auto& d : kOwnSides) {
      if (gMonsters[m].kind == 0) break;
      if (TileAt(gMonsters[m].x + d[0], gMonsters[m].y + d[1]) == room) ApplyExplosionToMonster(m);
    }
  }
  gTotalBlast = 0;
  gIndirectDamage = 0;
  gAttackerKind = 0;
  gDamageByBlast = 0;
}

// The hero back as before the fall, less the floor's time.
void RestoreRevivedHero() {
  gFloorTurns -= 151;
  ResetHeroFloorStatus();
  gHeldBy = gHolderX = gHolderY = gHeldAtX = gHeldAtY = 0;
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  gHitFxOnHero = 0;
  gStormCloudFxStep = 0;
  gOverlaySelector = 0;
  gShakeLevel = 0;
}

}  // namespace

void RunHeroDeath() {
  if (gAbilityActive[kRevivalAbility] == 1 && gGiveUpStage == 0) {
    ReviveByTimeRewind();
    return;
  }
  if (gArea != 99) {
    PlayTrackQuietly(kDeathTrack);
    gNowPlayingTimer = 0;
  }
  if (gNetMode == 2) {
    ++gNetDeaths;
    SendStatusRecord();
  }
  PresentFrames(10);
  if (gGiveUpStage == 0) {
    for (int blink = 0; blink < 3; ++blink) {
      gHeroHidden = 1;
      gHitFxOnHero = 0;
      PresentFrame();
      gHeroHidden = 0;
      gHitFxOnHero = 1;
      PresentFrame();
    }
    gHitFxOnHero = 0;
    gHeroHidden = 1;
  }
  PostDefeatLines();
  PresentFrames(40);
  gDeathBannerOn = 1;
  gDeathBannerX = 345;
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
      if (gDungeonFinished != 1) ++gDeathCount;
      EndRunAfterGameOver();
      // The routines that led here unwind without touching the new world.
      gRunEnded = 1;
      return;
    }
    if (gDeathBannerX > 40) gDeathBannerX -= 40;
  }
}

void ReviveByTimeRewind() {
  // 1. The revival DISC: the worn ability DISC.
  const int kind = gEquippedAbilityKind;
  const int slot = FindSlotByEquipMask(gEquippedAbilitySlotMask);
  const bool carried = slot >= 1 && slot <= CarriedItemCount();
  gSelItemKind = kind;
  gSelItemStar = carried ? gInventory[slot].star : 0;
  const ItemKindRecord& row = ItemKindAt(kind);
  char shout[kMessageLineBytes] = {};
  std::memcpy(shout, row.shout, strnlen(row.shout, sizeof row.shout));

  // 2. The shout.
  PostMessageReplace(1, shout);
  PlaySoundEffect(180);

  // 3. The blast on his cell.
  gBlastX = gHeroX;
  gBlastY = gHeroY;
  PlayBlastFrames(24, true);

  // 4. What the blast does round him.
  SjisCopy(gMessageWorkLine, shout);
  BlastAroundRevivedHero();

  // 5. The white picture.
  FillWorkScreen(GetColor(255, 255, 255));
  PlaySoundEffect(161);

  // 6. The hero restored.
  RestoreRevivedHero();

  // 7. Out of the white.
  gFadeAlpha = 255;
  gFadeImageMode = 1;
  for (int f = 0; f < 51; ++f) {
    PresentFrame();
    gFadeAlpha -= 5;
  }
  gFadeAlpha = 0;
  gFadeImageMode = 0;

  // 8. Alive again; the DISC is used up.
  gHeroDead = 0;
  if (carried) {
    gSelFromFloor = 0;
    gSelItemSource = 0;
    gSelItemSlot = slot;
    gSelItemKind = kind;
    gEquippedAbilityCursed = 0;
    UnequipSelectedItem();
    RemoveSelectedItem();
  }

  // 9. The monsters' turn is forgotten.
  for (int m = 1; m <= gMonsterCount && m < kMaxMonsters; ++m) {
    gMonsters[m].moved = 0;
    gMonsters[m].turnAction = 0;
    gMonsters[m].specialRequest = 0;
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
  gHeroStayed = 0;
}
