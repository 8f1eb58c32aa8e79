// Items exchanged with the chat peers.
#pragma once

// Lays one received item on a free cell near the hero.
void ReceiveNetworkItemDrop();
