// Pictures decoded on more than one thread: the cores the process may use,
// how many threads a batch of pictures is decoded on, and pictures decoded
// ahead in the background.
#pragma once

#include <cstddef>

// The cores this process may run on (its CPU affinity), at least 1.
int KitUsableCores();
// How many threads KitDecodePngs and KitLoadGraphs decode `pictures`
// pictures on: one for every 16 pictures (a thread costs more to start and
// wait for than a few pictures' decoding), at most the usable cores and 8,
// at least 1.
int KitDecodeThreads(size_t pictures);

// KitQueueGraph reads the PNG file at path now (through the file hooks) and
// has one background thread decode it while the caller goes on; true when
// queued (or already). LoadGraph and KitLoadGraphs of a queued path take its
// picture: decoded, waited for when the thread is on it, or decoded there and
// then when the thread has not begun it, so the pixels and the handle are
// those the plain load would give at that moment. Nothing is queued (false)
// when the file cannot be read, or when the process may run on one core
// only, where the thread would only take turns with the game.
// KitDropQueuedGraphs forgets every queued picture.
bool KitQueueGraph(const char* path);
bool KitGraphQueued(const char* path);
void KitDropQueuedGraphs();
