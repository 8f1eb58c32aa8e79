// Where windows go on the screen (kit/window_place.h).
#include "kit/window_place.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>

namespace {

// A window with its frame, in screen pixels.
KitRect Outer(const KitRect& client, const KitFrameSize& f) {
  return {client.x - f.left, client.y - f.top, client.w + f.left + f.right, client.h + f.top + f.bottom};
}

int64_t Overlap(const KitRect& a, const KitRect& b) {
  const int64_t w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const int64_t h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

int64_t OffScreen(const KitRect& r, const KitRect& screen) {
  return static_cast<int64_t>(r.w) * r.h - Overlap(r, screen);
}

// The pixels between two windows: their gaps across and down added.
int Distance(const KitRect& a, const KitRect& b) {
  const int dx = std::max({0, b.x - (a.x + a.w), a.x - (b.x + b.w)});
  const int dy = std::max({0, b.y - (a.y + a.h), a.y - (b.y + b.h)});
  return dx + dy;
}

// How far the window is from lining up an edge with the same edge of the
// game window.
int Misalignment(const KitRect& r, const KitRect& game) {
  return std::min({std::abs(r.x - game.x), std::abs(r.y - game.y), std::abs(r.x + r.w - game.x - game.w),
                   std::abs(r.y + r.h - game.y - game.h)});
}

// What a layout costs, compared in this order: the game window covered,
// the windows covering each other, pixels off the screen, how far the game
// window moved, the windows' distance to it, their misalignment; then the
// positions, top first.
struct Cost {
  int64_t gameCovered = 0;
  int64_t windowsCovered = 0;
  int64_t offScreen = 0;
  int64_t gameMoved = 0;
  int64_t distance = 0;
  int64_t misalignment = 0;
  std::vector<std::pair<int, int>> positions;  // (y, x) of the game window, then of each window

  auto Key() const {
    return std::tie(gameCovered, windowsCovered, offScreen, gameMoved, distance, misalignment, positions);
  }
  bool operator<(const Cost& o) const { return Key() < o.Key(); }
};

// The positions (left or top edges) a window of `size` may take along one
// axis: the screen's two edges, and beside or lined up with each window
// already there; kept on the screen as far as the size allows.
std::vector<int> Stops(int screenFrom, int screenSize, int size, const std::vector<KitRect>& taken, bool across) {
  std::vector<int> stops = {screenFrom, screenFrom + screenSize - size};
  for (const KitRect& t : taken) {
    const int from = across ? t.x : t.y;
    const int length = across ? t.w : t.h;
    stops.push_back(from - kKitWindowGap - size);
    stops.push_back(from + length + kKitWindowGap);
    stops.push_back(from);
    stops.push_back(from + length - size);
  }
  const int last = std::max(screenFrom, screenFrom + screenSize - size);
  for (int& s : stops) s = std::clamp(s, screenFrom, last);
  std::sort(stops.begin(), stops.end());
  stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
  return stops;
}

struct Search {
  KitRect screen;
  std::vector<KitRect> sizes;  // outer sizes
  std::vector<KitRect> taken;  // the game window, then each window placed
  Cost current;
  Cost best;
  bool found = false;

  // The game window (with its frame) where it is, or moved to the screen's
  // edges when the windows find no room otherwise.
  void PlaceGame(const KitRect& game) {
    const int right = screen.x + screen.w - game.w;
    const int bottom = screen.y + screen.h - game.h;
    std::vector<int> xs = {game.x, screen.x, std::max(screen.x, right)};
    std::vector<int> ys = {game.y, screen.y, std::max(screen.y, bottom)};
    for (int y : ys) {
      for (int x : xs) {
        const KitRect r{x, y, game.w, game.h};
        current = Cost{};
        current.offScreen = OffScreen(r, screen);
        current.gameMoved = std::abs(x - game.x) + std::abs(y - game.y);
        current.positions.emplace_back(y, x);
        taken = {r};
        Place(0);
      }
    }
  }

  void Place(size_t i) {
    if (i == sizes.size()) {
      if (!found || current < best) best = current;
      found = true;
      return;
    }
    const int w = sizes[i].w, h = sizes[i].h;
    const std::vector<int> xs = Stops(screen.x, screen.w, w, taken, true);
    const std::vector<int> ys = Stops(screen.y, screen.h, h, taken, false);
    for (int y : ys) {
      for (int x : xs) {
        const KitRect r{x, y, w, h};
        const KitRect& game = taken[0];
        const Cost saved = current;
        current.gameCovered += Overlap(r, game);
        for (size_t k = 1; k < taken.size(); ++k) current.windowsCovered += Overlap(r, taken[k]);
        // A layout already dearer than the best cannot get cheaper.
        if (found && std::tie(current.gameCovered, current.windowsCovered) >
                         std::tie(best.gameCovered, best.windowsCovered)) {
          current = saved;
          continue;
        }
        current.offScreen += OffScreen(r, screen);
        current.distance += Distance(r, game);
        current.misalignment += Misalignment(r, game);
        current.positions.emplace_back(y, x);
        taken.push_back(r);
        Place(i + 1);
        taken.pop_back();
        current = saved;
      }
    }
  }
};

}  // namespace

KitRect KitKeepOnScreen(KitRect window, const KitRect& screen, const KitFrameSize& frame) {
  const KitRect outer = Outer(window, frame);
  const int x = std::max(screen.x, std::min(outer.x, screen.x + screen.w - outer.w));
  const int y = std::max(screen.y, std::min(outer.y, screen.y + screen.h - outer.h));
  window.x = x + frame.left;
  window.y = y + frame.top;
  return window;
}

KitLayout KitPlaceBeside(const KitRect& screen, const KitRect& game, const KitFrameSize& frame,
                         const std::vector<KitRect>& rooms) {
  KitLayout layout;
  layout.game = game;
  if (rooms.empty()) return layout;
  Search s;
  s.screen = screen;
  for (const KitRect& r : rooms) s.sizes.push_back(Outer({0, 0, r.w, r.h}, frame));
  s.PlaceGame(Outer(game, frame));
  const auto at = [&](size_t i) { return KitRect{s.best.positions[i].second + frame.left,
                                                 s.best.positions[i].first + frame.top, 0, 0}; };
  layout.game.x = at(0).x;
  layout.game.y = at(0).y;
  for (size_t i = 0; i < rooms.size(); ++i) layout.windows.push_back({at(i + 1).x, at(i + 1).y, rooms[i].w, rooms[i].h});
  return layout;
}
