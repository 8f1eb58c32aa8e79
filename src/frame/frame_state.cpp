/*
 * Holds the single FrameState record that the frame and input code share.
 */
#include "frame/frame_state.h"

FrameState gFrameState;
