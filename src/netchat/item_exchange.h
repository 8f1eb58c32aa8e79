// Items exchanged with the chat peers: the gift sent from the bag, and the
// gifts received, queued and laid down near the hero.
#pragma once

// Why the selected bag item cannot be sent: false, or true with the lines to
// post (the second may be null): a container with something inside, the
// sending DISC itself, a cursed item worn.
bool ItemSendRefused(const char** line0, const char** line1);
// Gives the selected bag item (gItemState.selItemSlot) to the peer in slot
// gChatState.netSendSlot: its record goes to the server, it leaves the bag (billed when
// unpaid, taken off when worn), the sending DISC pays one use and the turn is
// taken. Only while connected; a refusal (not connected, ItemSendRefused, a
// record too long for its block) posts its line, presents 5 frames and
// keeps everything: false.
bool SendItemToPlayer();
// A received line "具" + the sender's slot digit + 30 numbers: queued when it
// is a sound gift and fewer than 29 wait; anything else is refused.
void HandleGiftLine(const char* line);
// Lays the oldest waiting gift near the hero, or discards it (another
// dungeon, the hub, five floors or more away, no free cell round its
// target); it waits when no target cell or no floor record is free.
void ReceiveNetworkItemDrop();
// Removes the oldest waiting gift.
void PopNetworkItemDrop();
