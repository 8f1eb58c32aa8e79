// Platform services other kit parts build on: work run inside the message
// pump, SDL events for secondary windows, the input-method permission and
// the random generator's seeding. Only kit sources include this.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

// A list of callbacks that may add or remove entries (themselves included)
// while the list runs.
template <class Fn>
class KitHookList {
 public:
  int Add(std::function<Fn> fn) {
    items_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void Remove(int id) {
    for (Item& it : items_)
      if (it.id == id) it.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (Item& it : items_) it.fn = nullptr;
    if (depth_ == 0) Compact();
  }
  // Calls every entry; around is called with each entry's call, so the
  // caller can wrap it (draw state saved and restored, for instance).
  template <class Around, class... A>
  void Run(Around&& around, A&... args) {
    ++depth_;
    for (size_t i = 0; i < items_.size(); ++i) {
      if (!items_[i].fn) continue;
      std::function<Fn> fn = items_[i].fn;  // the entry may remove itself
      around([&] { fn(args...); });
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Item {
    int id;
    std::function<Fn> fn;
  };
  void Compact() { std::erase_if(items_, [](const Item& it) { return !it.fn; }); }
  std::vector<Item> items_;
  int lastId_ = 0;
  int depth_ = 0;
};

// Runs fn inside every ProcessMessage while the main window is open (after
// the window's events were handled), with the draw state saved and restored
// around it. Returns an id for KitRemovePumpHook. KitEnd removes all hooks.
int KitAddPumpHook(std::function<void()> fn);
void KitRemovePumpHook(int id);
// Runs fn after every ScreenFlip has presented the back screen (the frame
// the window now shows), with the draw state kept the same way. KitEnd
// removes all hooks.
int KitAddPresentHook(std::function<void()> fn);
void KitRemovePresentHook(int id);

// Sees every SDL event the pump takes (before the main window handles it),
// so secondary windows can handle their own. SDL back end only.
int KitSdlAddEventHook(std::function<void(const SDL_Event&)> fn);
void KitSdlRemoveEventHook(int id);

// Whether SetUseIMEFlag last allowed an input method (default: not allowed).
bool KitImeAllowed();

// Seeds GetRand's generator from the clock unless it was seeded already.
void KitEnsureRandSeeded();

// The window icon drawn by code (w*h 0xAARRGGBB).
void KitDrawIcon(std::vector<uint32_t>* px, int* w, int* h);
