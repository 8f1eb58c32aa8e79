/*
 * Sets the shared render pose before presenting the frames meant to show it.
 */
#include "hero/despair.h"

#include "audio/music.h"
#include "frame/frame.h"
#include "stage/render_state.h"

void PlayDespairPoses() {
  PresentFrames(20);
  gRenderState.despairPose = 1;
  PresentFrames(10);
  PlaySoundEffect(136);
  // Two frames a pass, ten in all.
  for (int i = 0; i < 5; ++i) {
    gRenderState.despairPose = 2;
    PresentFrame();
    gRenderState.despairPose = 3;
    PresentFrame();
  }
}
