/*
 * Defines the single gRenderState record that drawing and game logic share.
 */
#include "stage/render_state.h"

RenderState gRenderState;
