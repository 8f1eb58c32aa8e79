/*
 * Clears, by plain stores into the shared hero, render, effect, monster and frame state, whatever
 * the drawers would otherwise go on showing. It draws nothing and tests no condition, so calling
 * it twice does the same as calling it once.
 */
#include "effects/scene_pictures.h"

#include <span>

#include "effects/action_overlays.h"
#include "effects/effect_rows.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "monsters/monster_shots.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"

void PutAwayScenePictures() {
  // The hero.
  gHeroState.heroHidden = 0;
  gRenderState.heroLiftPx = 0;
  gRenderState.heroHopStep = 0;
  gRenderState.heroSeatStep = 0;
  gEffectState.heroRiseShown = 0;
  gRenderState.attackEffectsOn = 0;
  gRenderState.hubReturnPose = 0;
  gRenderState.stormPose = 0;
  gRenderState.hitFxOnHero = 0;
  gEffectState.hitFxActive = 0;
  gHeroState.guardPose = 0;
  gHeroState.heldFxFrame = 0;
  gRenderState.bombGiftShown = 0;
  gMonsterState.stickerShown = 0;
  // The bars, the overlay drawers and their triggers.
  gEffectState.letterbox = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.wallOpenStep = 0;
  gMonsterState.wordFxFrame = 0;
  gMonsterState.curseFlash = 0;
  gMonsterState.gasCloud = 0;
  // The rows are constant, yet each trigger writes through to the state it stands for, so a row
  // added to one of these four tables is reset here without a new line. A table left out of this
  // list would keep its triggers.
  for (std::span<const fx::Row> rows : {EffectRowsFirst(), EffectRowsMiddle(), EffectRowsLast(), AltOverlayRows()})
    for (const fx::Row& row : rows) row.trigger.Set(0);
  // The full-screen pictures.
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;
  gFrameState.fadeStep = 0;
  gRenderState.sceneBlackout = 0;
  gRenderState.deathBannerOn = 0;
  // The hub's scene pictures and the HUD.
  gRenderState.salonPicture = 0;
  gRenderState.terminalSceneStep = 0;
  gRenderState.storageFeedStep = 0;
  gRenderState.hubSeatScene = 0;
  gRenderState.hudHidden = 0;
}
