// The chat client's sends that other subsystems call.
#pragma once

// Opens the login and chat windows (the communication mode switched on;
// gNetMode becomes 1).
void CreateNetWindows();
// Closes the login and chat windows and the connection, if any (the
// communication mode switched off). Windows already closed are passed over.
void DestroyNetWindows();
// Sends message-log entries 1 and 2 (when not empty) and the status record.
void SendPendingLogLines();
// Tells the chat server which status pane gNetShownSlot selects.
void SendShownSlot();
// Sends the hero's status record.
void SendStatusRecord();
// Takes at most one line from the chat server and handles it (once per frame
// while connected, from the end of DrawScene).
void PumpNetworkLine();
// Tells the chat peers which dungeon the hero has just entered, with the time.
void SendDungeonEnteredLine();
