// The part of the floor round the hero where the pictures played on a
// monster's cell are shown.
#pragma once

// Whether floor cell (x, y) lies within five cells of the hero (the columns
// held to 0..56 and the rows to 0..37): the pictures played on a monster's
// cell are skipped outside it.
bool InOverlayWindow(int x, int y);
