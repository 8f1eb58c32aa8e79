/*
 * Defines the single chat record, started from its member defaults.
 */
#include "run/netchat_state.h"

ChatState gChatState;
