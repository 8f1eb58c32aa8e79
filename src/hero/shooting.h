// The hero's shots.
#pragma once

// The shoot command, also the free shots that other actions request (the
// full-health shot of the front-cell action sets gAbilityShotRequest first).
void FireShot();
