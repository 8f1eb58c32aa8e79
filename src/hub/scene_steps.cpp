// The steps the story scenes are made of.
#include "hub/scene_steps.h"

#include "audio/music.h"
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "hub/speech.h"
#include "hub/story_lines.h"
#include "kit/kit.h"
#include "monsters/step_choosers.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// 51 steps of 5 make exactly 255, the full alpha range, so the two constants must change together.
constexpr int kFadeFrames = 51;
constexpr int kFadeStep = 5;

}  // namespace

void LookAround() {
  static constexpr uint8_t kFacings[8] = {1, 4, 1, 2, 3, 6, 3, 2};
  static constexpr int kFrames[8] = {2, 5, 2, 5, 2, 5, 2, 5};
  for (int i = 0; i < 8; ++i) {
    gHeroState.heroFacing = kFacings[i];
    PresentFrames(kFrames[i]);
  }
}

bool SlideActor(int slot, int x, int y, int facing, int extra) {
  if (!IsLiveSlot(slot) || !InGrid(x, y)) return false;
  const int there = MonsterSlotAt(x, y);
  // The actor's own cell passes this test, so a slide onto the spot it already holds is not
  // refused.
  if (there != 0 && there != slot) return false;
  MonsterRecord& m = gFloorState.monsters[slot];
  m.moved = 1;
  SlideMonsterOneTile(slot, x, y, m.x, m.y, facing);
  PresentFrames(extra);
  m.moved = 0;
  return true;
}

void RemoveActor(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  // The cell is freed only while it still names this slot, so another monster's entry survives.
  // This must come before the record is cleared, which loses x and y.
  if (MonsterSlotAt(m.x, m.y) == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  m = MonsterRecord{};
  NoteMonsterKind(slot);
}

void FadeImage(int mode, int from, int step) {
  gRenderState.fadeAlpha = from;
  gRenderState.fadeImageMode = mode;
  for (int i = 0; i < kFadeFrames; ++i) {
    // The step comes before the frame, so `from` itself is not presented: 0 by 5 shows 5 to 255,
    // and 255 by -5 shows 250 to 0.
    gRenderState.fadeAlpha += step;
    PresentFrame();
  }
}

void FadeToBlack() {
  FillWorkScreen(gResourceState.colorNearBlack);
  FadeImage(1, 0, kFadeStep);
}

void FadeBackIn() {
  // Nothing is refilled here: the picture that fades out is whatever the work screen still holds,
  // normally the fill of FadeToBlack.
  FadeImage(1, 255, -kFadeStep);
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;
}

void PlayWhiteFlash() {
  FillWorkScreen(GetColor(255, 255, 255));
  PlaySoundEffect(192);
  FadeImage(1, 255, -kFadeStep);
  gRenderState.fadeImageMode = 0;
  gRenderState.fadeAlpha = 0;
}

void FallIntoHub(uint8_t* also) {
  for (int v = 1; v <= 37; ++v) {
    gEffectState.hubFallFxStep = static_cast<uint8_t>(v);
    if (also != nullptr) *also = static_cast<uint8_t>(v);
    if (v == 10) PlaySoundEffect(104);
    PresentFrame();
  }
  // No frame is presented between these resets, so the effect's end and the hero's return show
  // together in the next one.
  gEffectState.hubFallFxStep = 0;
  if (also != nullptr) *also = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.heroHidden = 0;
}

void HoldWithWindow(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Set again before each frame, so a change made to them during one frame does not last into
    // the next.
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 1;
    PresentFrame();
  }
}

void RubHead() {
  OpenSpeech(storylines::kRubCry, nullptr, kSpeechNoWait);
  // Ten rounds of 2 + 2 frames make 40. The window is not closed afterwards; that is left to the
  // caller.
  for (int i = 0; i < 10; ++i) {
    gRenderState.hubReturnPose = 1;
    HoldWithWindow(2);
    gRenderState.hubReturnPose = 2;
    HoldWithWindow(2);
  }
  gRenderState.hubReturnPose = 0;
}
