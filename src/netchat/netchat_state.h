// State of the network chat that other subsystems read.
#pragma once

#include <cstdint>

// Saved with the game in the game-state record (the save slot's head).
extern int32_t gRunWasOnline;

// 0 off, 1 the login or chat windows open, 2 connected.
extern uint8_t gNetMode;
// The peer whose status pane is shown: 0 none, 1..8.
extern int32_t gNetShownSlot;
// Dungeons cleared while connected (sent with the status record).
extern int32_t gNetClears;
// Items received from peers and waiting to be laid near the hero.
extern int32_t gDropQueueCount;
