// Where windows go: the game window kept on the screen when it grows, and the
// chat's windows set beside it on screens of many sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/window_place.h"

namespace {

bool Covers(const KitRect& a, const KitRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

KitRect WithFrame(const KitRect& r, const KitFrameSize& f) {
  return {r.x - f.left, r.y - f.top, r.w + f.left + f.right, r.h + f.top + f.bottom};
}

bool OnScreen(const KitRect& r, const KitRect& screen) {
  return r.x >= screen.x && r.y >= screen.y && r.x + r.w <= screen.x + screen.w &&
         r.y + r.h <= screen.y + screen.h;
}

std::string Show(const KitRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) + " by " +
         std::to_string(r.h) + ")";
}

// The game window as the window system first shows it: centred.
KitRect Centred(const KitRect& screen, int size) {
  return {screen.x + (screen.w - size) / 2, screen.y + (screen.h - size) / 2, size, size};
}

TEST(KitWindowPlace, TheGameWindowStaysOnTheScreen) {
  struct Case {
    const char* what;
    KitRect window;
    KitRect screen;
    KitFrameSize frame;
    int x, y;
  };
  const Case cases[] = {
      {"already on it", {342, 214, 340, 340}, {0, 0, 1024, 768}, {}, 342, 214},
      // Doubled from the centre of a 1024 by 768 screen: it would end at 894.
      {"grown past the bottom", {342, 214, 680, 680}, {0, 0, 1024, 768}, {}, 342, 88},
      {"grown past the right", {500, 10, 680, 680}, {0, 0, 1024, 768}, {}, 344, 10},
      {"past the top left", {-40, -5, 340, 340}, {0, 0, 1024, 768}, {}, 0, 0},
      {"larger than the screen", {100, 100, 680, 680}, {0, 0, 640, 480}, {}, 0, 0},
      {"a screen beside another", {1500, 700, 680, 680}, {1024, 0, 1280, 1024}, {}, 1500, 344},
      {"a panel's space taken from the screen", {342, 214, 680, 680}, {0, 30, 1024, 738}, {}, 342, 88},
      // The title bar and the borders stay on the screen too.
      {"with its frame", {0, 0, 680, 680}, {0, 0, 1024, 768}, {2, 24, 2, 2}, 2, 24},
      {"with its frame, grown", {342, 214, 680, 680}, {0, 0, 1024, 768}, {2, 24, 2, 2}, 342, 86},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KitRect kept = KitKeepOnScreen(c.window, c.screen, c.frame);
    EXPECT_EQ(kept.x, c.x);
    EXPECT_EQ(kept.y, c.y);
    EXPECT_EQ(kept.w, c.window.w);
    EXPECT_EQ(kept.h, c.window.h);
  }
}

// The status window (320 by 490, the login window grown) and the chat window
// (320 by 320) beside the game window.
TEST(KitWindowPlace, TheChatWindowsCoverNeitherEachOtherNorTheGame) {
  const std::vector<KitRect> rooms = {{0, 0, 320, 490}, {0, 0, 320, 320}};
  struct Case {
    const char* what;
    KitRect screen;
    KitRect game;
    KitFrameSize frame;
    bool gameMayMove;  // only a move of the game window leaves room
  };
  const KitRect small{0, 0, 1024, 768}, wide{0, 0, 1366, 768}, square{0, 0, 1280, 1024}, full{0, 0, 1920, 1080};
  const Case cases[] = {
      {"1024 by 768, 340", small, Centred(small, 340), {}, false},
      {"1024 by 768, 340 in a corner", small, {0, 0, 340, 340}, {}, false},
      {"1024 by 768, 340 at the right edge", small, {684, 200, 340, 340}, {}, false},
      {"1100 by 820, 340", {0, 0, 1100, 820}, Centred({0, 0, 1100, 820}, 340), {}, false},
      {"1366 by 768, 340", wide, Centred(wide, 340), {}, false},
      {"1366 by 768, 680", wide, {343, 44, 680, 680}, {}, false},
      {"1280 by 1024, 680", square, Centred(square, 680), {}, true},
      {"1920 by 1080, 680", full, Centred(full, 680), {}, false},
      {"a screen beside another", {1920, 0, 1280, 1024}, {2200, 300, 340, 340}, {}, false},
      {"with frames", small, Centred(small, 340), {2, 24, 2, 2}, false},
      {"1280 by 1024, 680, with frames", square, Centred(square, 680), {4, 28, 4, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KitLayout layout = KitPlaceBeside(c.screen, c.game, c.frame, rooms);
    ASSERT_EQ(layout.windows.size(), 2u);
    std::vector<KitRect> all = {WithFrame(layout.game, c.frame)};
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(layout.windows[i].w, rooms[i].w);
      EXPECT_EQ(layout.windows[i].h, rooms[i].h);
      all.push_back(WithFrame(layout.windows[i], c.frame));
    }
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_TRUE(OnScreen(all[i], c.screen)) << i << " " << Show(all[i]);
      for (size_t k = i + 1; k < all.size(); ++k)
        EXPECT_FALSE(Covers(all[i], all[k])) << Show(all[i]) << " covers " << Show(all[k]);
    }
    EXPECT_EQ(layout.game.w, c.game.w);
    if (!c.gameMayMove) {
      EXPECT_EQ(layout.game.x, c.game.x);
      EXPECT_EQ(layout.game.y, c.game.y);
    }
  }
}

TEST(KitWindowPlace, ScreensTooSmallForAllKeepTheGameWindowUncovered) {
  const std::vector<KitRect> rooms = {{0, 0, 320, 490}, {0, 0, 320, 320}};
  struct Case {
    const char* what;
    KitRect screen;
    KitRect game;
  };
  const Case cases[] = {
      // The game window grown to 680 and kept on the screen.
      {"1024 by 768, 680", {0, 0, 1024, 768}, {342, 88, 680, 680}},
      {"800 by 600, 340", {0, 0, 800, 600}, {230, 130, 340, 340}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const KitLayout layout = KitPlaceBeside(c.screen, c.game, {}, rooms);
    ASSERT_EQ(layout.windows.size(), 2u);
    EXPECT_TRUE(OnScreen(layout.game, c.screen));
    for (const KitRect& w : layout.windows) {
      EXPECT_TRUE(OnScreen(w, c.screen)) << Show(w);
      EXPECT_FALSE(Covers(w, layout.game)) << Show(w);
    }
    // The two cover each other by no more than one stacked over the other
    // would: the screen's height short of their heights together (810).
    const KitRect& a = layout.windows[0];
    const KitRect& b = layout.windows[1];
    const int across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const int down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    EXPECT_LE(across * down, (810 - c.screen.h) * 320);
  }
  // A screen smaller than a window: it lies at the screen's top left.
  const KitLayout tiny = KitPlaceBeside({0, 0, 300, 300}, {0, 0, 340, 340}, {}, {{0, 0, 320, 490}});
  ASSERT_EQ(tiny.windows.size(), 1u);
  EXPECT_EQ(tiny.windows[0].x, 0);
  EXPECT_EQ(tiny.windows[0].y, 0);
  // Nothing to place moves nothing.
  const KitLayout none = KitPlaceBeside({0, 0, 1024, 768}, {5, 6, 340, 340}, {}, {});
  EXPECT_TRUE(none.windows.empty());
  EXPECT_EQ(none.game.x, 5);
  EXPECT_EQ(none.game.y, 6);
}

}  // namespace
