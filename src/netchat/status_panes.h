// The shared status panes: the hero's status record sent to the peers, the
// peers' records received, and the two pictures of the status window (one
// peer's pane with its log lines, or the list of every peer).
#pragma once

// Splits gChatState.netPayload, a status record of peer slot `slot` (0..7), into the
// slot's row of gChatState.peerNames, gChatState.peers and gChatState.peerTexts. A record that is not one
// (fewer fields, a number that is none) changes nothing: false.
bool ParseStatusRecord(int slot);

// A new connection's status pictures: no log line waiting, no pane shown in
// the lower picture yet, and the next announcement answered at once.
void ResetStatusPanes();

// The checks of a received line (not a chat line) after the gift's, in
// order: a status record "捨０".."捨７"; an announcement of a new player,
// any line that says kJoinAnnouncementPhrase (the status record is sent
// again, at most once a second); a peer's log line for the shown pane.
void HandleStatusLine(const char* line);
void HandleJoinAnnouncement(const char* line);
void HandlePaneLine(const char* line);
// Draws the status pictures (image slots 33 and 2) for gChatState.netShownSlot: the
// chosen peer's pane with the newest log line scrolled in, or the list of
// every peer with a record. The canvas is the draw screen afterwards.
void DrawStatusPictures();

// The words that announce a new player, wherever they stand in a line.
constexpr const char* kJoinAnnouncementPhrase = "さんが接続しました";
// How our relay words it: this prefix, the player's name, then the phrase.
constexpr const char* kJoinAnnouncementPrefix = "白＊";
