#include "effects/scene_pictures.h"

#include <span>

#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "effects/effects_state.h"
#include "effects/small_overlays.h"
#include "frame/frame.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "monsters/monster_shots.h"
#include "monsters/monster_strikes.h"
#include "render/hero_sprite.h"
#include "render/render_state.h"

void PutAwayScenePictures() {
  // The hero.
  gHeroHidden = 0;
  gHeroLiftPx = 0;
  gHeroHopStep = 0;
  gHeroSeatStep = 0;
  gHeroRiseShown = 0;
  gAttackEffectsOn = 0;
  gHubReturnPose = 0;
  gStormPose = 0;
  gHitFxOnHero = 0;
  gHitFxActive = 0;
  gGuardPose = 0;
  gHeldFxFrame = 0;
  gBombGiftShown = 0;
  gStickerShown = 0;
  // The bars, the overlay drawers and their triggers.
  gLetterbox = 0;
  gOverlaySelector = 0;
  gWallOpenStep = 0;
  gWordFxFrame = 0;
  gCurseFlash = 0;
  gGasCloud = 0;
  for (std::span<const fx::Row> rows : {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast(), AltOverlayRows()})
    for (const fx::Row& row : rows) row.trigger.Set(0);
  // The full-screen pictures.
  gFadeImageMode = 0;
  gFadeAlpha = 0;
  gFadeStep = 0;
  gSceneBlackout = 0;
  gDeathBannerOn = 0;
  // The hub's scene pictures and the HUD.
  gSalonPicture = 0;
  gTerminalSceneStep = 0;
  gStorageFeedStep = 0;
  gHubSeatScene = 0;
  gHudHidden = 0;
}
