// Where windows go on the screen: the game window kept on the screen when it
// changes size, and secondary windows set beside it so that none covers
// another or the game window. Pure rules, for the back ends and the core.
#pragma once

#include <vector>

#include "kit/kit.h"

// The room the window system's decorations take around a client area (title
// bar and borders); all zero on a bare X server.
struct KitFrameSize {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Space kept between two windows (not at the screen's edges).
constexpr int kKitWindowGap = 4;

// The client rectangle `window` moved the least so that the window with its
// frame lies on `screen`; one larger than the screen keeps its top left
// corner on it.
KitRect KitKeepOnScreen(KitRect window, const KitRect& screen, const KitFrameSize& frame);

// Where the game window and the windows beside it go.
struct KitLayout {
  KitRect game;                 // the game window's client rectangle
  std::vector<KitRect> windows;  // the windows' client rectangles
};

// A layout for windows of the client sizes `rooms` (their x and y are not
// read), in that order, beside the game window's client rectangle `game` on
// `screen`. Where the screen has room for them all, none covers another or
// the game window and each lies on the screen, as close to the game window
// and as well lined up with one of its edges as it can; the game window moves
// (to the screen's edges) only when they find no room otherwise. Where the
// screen has no room for them all, they cover as little of the game window as
// they can, then as little of each other.
KitLayout KitPlaceBeside(const KitRect& screen, const KitRect& game, const KitFrameSize& frame,
                         const std::vector<KitRect>& rooms);
