/*
 * Defines the single gRenderState object that the drawing code shares.
 */
#include "render/render_state.h"

RenderState gRenderState;
