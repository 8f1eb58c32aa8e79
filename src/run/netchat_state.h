// State of the network chat: the connection, the windows, the chat texts,
// the peers' status records and the gifts waiting to be laid down.
#pragma once

#include <cstdint>

#include "run/item_record_type.h"

// The login fields, the chat line being sent, the chat log, and the text of
// the received line after its 4-byte prefix.
constexpr int kNetNicknameBytes = 30;
constexpr int kNetFieldBytes = 30;
constexpr int kChatTextBytes = 140;
constexpr int kChatLogBytes = 10000;
constexpr int kNetLineBytes = 1024;

// GetDungeonShortName's result.
constexpr int kDungeonShortNameBytes = 15;

// The peers' status records by slot 0..7: their names, the 28 numbers of the
// record (value i = field i; 3 the level, 4 the maximum HP, 0 while the slot
// has no record yet; 10 the floor; 12 the dungeon) and their 81-cell maps.
constexpr int kPeerSlots = 8;
constexpr int kPeerValues = 40;
constexpr int kPeerNameBytes = 100;
constexpr int kPeerTextBytes = 100;
constexpr int kStatusFields = 30;
constexpr int kStatusFieldBytes = 100;

// Gifts waiting: entries 1..gChatState.dropQueueCount of gChatState.dropQueue, the oldest first
// (entry 0 unused), and the 4-byte prefix each arrived with (entry n in
// gChatState.dropCodes[n - 1]), whose digit names the sender's slot.
constexpr int kDropQueueRecords = 30;

// The record of the network chat: connection, windows, status panes, gifts. Each member starts from
// its default; docs/state_records.md gives the naming rule and the resets.
struct ChatState {
  // ---- kept inside netchat/chat_client.cpp
  // Whether the scene's pump ran since the last frame was presented.
  bool scenePumped = false;

  // ---- from netchat/netchat_state.h
  // Saved with the game in the game-state record (the save slot's head).
  int32_t runWasOnline = 0;
  // 0 off, 1 the login or chat windows open, 2 connected.
  uint8_t netMode = 0;
  // What the socket's events said: 0 nothing yet, 1 a line to read, 2 the
  // connect failed, 999 connected.
  int32_t netConnectState = 0;
  // The server closed the connection; the next line pump tells the player and
  // closes the windows (the socket's event only sets this).
  uint8_t netClosePending = 0;
  // The peer whose status pane is shown: 0 the list of all, 1..8 slot 0..7;
  // gChatState.netShownSlotChanged is set by a pane key until the pictures check it.
  int32_t netShownSlot = 0;
  uint8_t netShownSlotChanged = 0;
  // Dungeons cleared and deaths while connected (sent with the status record).
  int32_t netClears = 0;
  int32_t netDeaths = 0;
  // The peer slot a gift goes to (0..7), chosen by the send menu.
  int32_t netSendSlot = 0;
  char netNickname[kNetNicknameBytes] = {};
  char netAddress[kNetFieldBytes] = {};
  char netPort[kNetFieldBytes] = {};
  char chatText[kChatTextBytes] = {};
  char chatLog[kChatLogBytes] = {};
  char netPayload[kNetLineBytes] = {};
  // The socket (0 none), the two windows (0 none) and their font (0 none).
  int32_t netSocket = 0;
  int32_t loginWindow = 0;
  int32_t chatWindow = 0;
  int32_t netFont = 0;
  char dungeonShortName[kDungeonShortNameBytes] = {};
  int32_t peers[kPeerSlots][kPeerValues] = {};
  char peerNames[kPeerSlots][kPeerNameBytes] = {};
  char peerTexts[kPeerSlots][kPeerTextBytes] = {};
  // The fields of the record being split.
  char statusFields[kStatusFields][kStatusFieldBytes] = {};
  int32_t dropQueueCount = 0;
  ItemRecord dropQueue[kDropQueueRecords] = {};
  char dropCodes[kDropQueueRecords][5] = {};
  // Received lines refused as malformed or hostile since the program started
  // (none of them changed anything).
  int32_t netRefusedLines = 0;

  // ---- kept inside netchat/status_panes.cpp
  // The pane's log line waiting to be scrolled in, and its colour index.
  bool paneLineWaiting = false;
  char paneLine[kNetLineBytes]{};
  int paneLineColor = 0;
  // The pane or list the lower picture last showed (-1: none yet).
  int lowerShows = -1;
  // When the status record was last sent again for an announcement.
  bool resentOnce = false;
  int lastResendMs = 0;
};
extern ChatState gChatState;

constexpr int kDropQueueMax = kDropQueueRecords - 1;

