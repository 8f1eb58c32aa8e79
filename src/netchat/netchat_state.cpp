/*
 * Holds the single chat state object that the netchat code shares.
 */
#include "netchat/netchat_state.h"

ChatState gChatState;
