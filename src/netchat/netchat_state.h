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
// Deaths while connected (sent with the status record).
extern int32_t gNetDeaths;
// Items received from peers and waiting to be laid near the hero.
extern int32_t gDropQueueCount;

// The peers' status records by slot 0..7: their names, the 28 numbers of the
// record (value i = field i; 4 the maximum HP, 0 while the slot has no
// record yet; 10 the floor; 12 the dungeon), and the player's own nickname.
constexpr int kPeerSlots = 8;
constexpr int kPeerValues = 40;
constexpr int kPeerNameBytes = 100;
constexpr int kNetNicknameBytes = 30;
extern int32_t gPeers[kPeerSlots][kPeerValues];
extern char gPeerNames[kPeerSlots][kPeerNameBytes];
extern char gNetNickname[kNetNicknameBytes];
