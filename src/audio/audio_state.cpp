/*
 * Holds the one shared record of music and sound state.
 */
#include "audio/audio_state.h"

SoundState gSoundState;
