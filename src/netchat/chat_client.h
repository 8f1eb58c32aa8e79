// The chat client: its two windows, the connection and join, the lines it
// sends and the line it receives each frame.
#pragma once

#include <cstdint>

// Opens the login and chat windows (the communication mode switched on;
// gChatState.netMode becomes 1). Nothing when they are open already.
void CreateNetWindows();
// Closes the login and chat windows and the connection, if any (the
// communication mode switched off; gChatState.netMode becomes 0). Windows already
// closed are passed over.
void DestroyNetWindows();

// The login window's connect button: reads the fields, connects, joins, and
// on success turns the login window into the status window and shows the
// chat window; on failure says so and closes the windows.
void ConnectToChatServer();
// Sends the join request and waits (10 s for the connect, 10 s for the
// answer) while pumping the messages: 1 joined (gChatState.netMode 2), 0 refused
// ("ok"), 2 the room is full ("man"), 3 the connection failed, closed or
// timed out.
int JoinChatServer();

// Sends text in a block of blockBytes bytes (the text, a zero byte, zeros;
// 0: the text's own length and no zero byte), then the "\n" block. Nothing
// without a socket.
void SendNetBlock(const char* text, int blockBytes);
// Sends gChatState.chatText as a chat line when it is not empty.
void SendChatLine();
// Enter in the chat window's input: the typed text cut to 98 bytes, sent
// when not empty.
void SubmitChatInput(const char* typed);
// Sends message-log entries 1 and 2 (when not empty) and the status record.
void SendPendingLogLines();
// Tells the chat server which status pane gChatState.netShownSlot selects.
void SendShownSlot();
// Tells the chat peers which dungeon the hero has just entered, with the time.
void SendDungeonEnteredLine();
// Sends the hero's status record.
void SendStatusRecord();

// Reads one whole line of the server into buffer (kNetLineBytes bytes):
// its length plus one (the CR counted, as the line's end), or 0 with an empty
// buffer when no whole line waits.
int ReceiveLine(char* buffer);
// Takes at most one line from the chat server and handles it (once per frame
// while connected, from the end of DrawScene); first, a connection the
// server closed is reported (the scene holds the message for five frames)
// and the windows closed.
void PumpNetworkLine();
// After every frame the game window presents (the status window's frame
// callback, whatever loop presents it): when the scene's pump has not run
// since the last frame (a screen that does not draw the scene: the run
// records, the title, a floor's title card, the colour chooser), the same
// work, so lines are taken and a close is seen on every screen. Such a close
// presents no frames of the scene: its message waits for the scene's return.
void PumpNetworkAfterFrame();
// Adds a received chat line to the chat log and shows the log at its end.
void AppendChatLog(const char* text);
