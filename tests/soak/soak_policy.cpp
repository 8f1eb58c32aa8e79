#include "soak/soak_policy.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstring>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/stairs.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hub/hub_state.h"
#include "items/bag.h"
#include "items/items_state.h"
#include "menus/collections.h"
#include "menus/menus_state.h"
#include "menus/options_screens.h"
#include "menus/run_records.h"
#include "render/render_state.h"
#include "shell/program.h"
#include "shell/title.h"

namespace {

constexpr int kKeyPad[10] = {0, kKeyEnd, kKeyDown, kKeyPageDown, kKeyLeft, 0, kKeyRight, kKeyHome, kKeyUp, kKeyPageUp};

struct KeyInfo {
  int key;
  const char* name;
  int weight;  // how often the random keys pick it
};
constexpr KeyInfo kKeys[] = {
    {kKeyLeft, "Left", 30},   {kKeyUp, "Up", 30},        {kKeyRight, "Right", 30},  {kKeyDown, "Down", 30},
    {kKeyZ, "Z", 30},         {kKeyX, "X", 25},          {kKeyA, "A", 12},          {kKeyS, "S", 8},
    {kKeyC, "C", 8},          {kKeyLeftShift, "Shift", 8}, {kKeySpace, "Space", 6}, {kKeyF, "F", 5},
    {kKeyY, "Y", 3},          {kKeyAt, "@", 3},          {kKeyQ, "Q", 2},           {kKeyHome, "Home", 5},
    {kKeyEnd, "End", 5},      {kKeyPageUp, "PageUp", 5}, {kKeyPageDown, "PageDown", 5}, {kKey0, "0", 1},
    {kKey1, "1", 1},          {kKeyF1, "F1", 1},         {kKeyF2, "F2", 1},         {kKeyF3, "F3", 1},
    {kKeyF4, "F4", 1},        {kKeyF5, "F5", 1},         {kKeyF6, "F6", 1},         {kKeyF7, "F7", 1},
};

// The keys the probe of a stall taps in turn: every key a screen of the
// game may wait for, alone, then the pairs (rest, the diagonals by arrows),
// then runs of cancels and of confirms (windows nested in windows are left
// by one cancel each, and a confirm between two cancels may open one again).
const std::vector<std::vector<int>>& ProbeSteps() {
  static const std::vector<std::vector<int>> steps = [] {
    std::vector<std::vector<int>> s;
    for (int key : {kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeyZ, kKeyX, kKeyA, kKeyS, kKeyC, kKeyLeftShift, kKeySpace,
                    kKeyF, kKeyY, kKeyAt, kKeyHome, kKeyEnd, kKeyPageUp, kKeyPageDown})
      s.push_back({key});
    s.push_back({kKeyZ, kKeyX});
    s.push_back({kKeyLeft, kKeyUp});
    s.push_back({kKeyRight, kKeyDown});
    for (int key : {kKeyX, kKeyZ})
      for (int i = 0; i < 6; ++i) s.push_back({key});
    return s;
  }();
  return steps;
}

// The logical button a key folds into with the default bindings, -1 none.
int LogicalButtonOf(int key) {
  switch (key) {
    case kKeyLeft: return kButtonLeft;
    case kKeyUp: return kButtonUp;
    case kKeyRight: return kButtonRight;
    case kKeyDown: return kButtonDown;
    case kKeySpace: return kButtonMap;
    case kKeyF: return kButtonQuickUse;
    default: break;
  }
  for (int i = 0; i < kActionKeys; ++i) {
    if (gKeyBindings[i] != key) continue;
    static constexpr int kActionButtons[kActionKeys] = {kButtonConfirm, kButtonCancel, kButtonTurn,
                                                        kButtonMenu,    kButtonShoot,  kButtonDiagonal};
    return kActionButtons[i];
  }
  return -1;
}

bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void Remove(std::vector<int>& keys, int key) { keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end()); }

constexpr int kDirs[8] = {8, 2, 4, 6, 7, 9, 1, 3};

// The hero may stand on (x, y), as his step rules see the terrain.
bool Standable(int x, int y) {
  if (x < kMinWalkX || x > kMaxWalkX || y < kMinWalkY || y > kMaxWalkY) return false;
  const int t = TileAt(x, y);
  if (t == kTileWall) return gHeroWallWalk != 0;
  if (t == kTileWater) return HeroMayStandOnWater();
  return true;
}

// The step from (x, y) in direction dir is allowed by the terrain.
bool StepAllowed(int x, int y, int dir) {
  const int dx = DirDx(dir), dy = DirDy(dir);
  if (!Standable(x + dx, y + dy)) return false;
  if (dx != 0 && dy != 0 && gHeroWallWalk == 0) {
    if (TileAt(x, y + dy) == kTileWall || TileAt(x + dx, y) == kTileWall) return false;
  }
  return true;
}

bool Hostile(int slot) {
  if (!IsLiveSlot(slot)) return false;
  return (gMonsters[slot].flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0;
}

// A foe whose kind's blows would fell the hero at once: a player runs.
bool TooStrong(int slot) {
  const int kind = gMonsters[slot].kind;
  return kind > 0 && kind < kMonsterKindCount && gMonsterKinds[kind].attack >= gHeroHp;
}

// The cells beside an awake foe too strong to fight.
std::array<bool, kGridCells> DangerousCells() {
  std::array<bool, kGridCells> danger;
  danger.fill(false);
  const int last = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (!Hostile(s) || !TooStrong(s) || m.sleep != 0) continue;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = m.x + dx, y = m.y + dy;
        if (InGrid(x, y)) danger[GridIndex(x, y)] = true;
      }
  }
  return danger;
}

// Steps from every cell to (gx, gy) over the cells the hero may stand on,
// around the dangerous cells when `avoid` is given; -1 where it cannot be
// reached.
std::array<int, kGridCells> DistancesTo(int gx, int gy, const std::array<bool, kGridCells>* avoid = nullptr) {
  std::array<int, kGridCells> dist;
  dist.fill(-1);
  if (!Standable(gx, gy)) return dist;
  std::vector<int> queue = {GridIndex(gx, gy)};
  dist[queue[0]] = 0;
  for (size_t head = 0; head < queue.size(); ++head) {
    const int c = queue[head];
    const int x = c % kGridW, y = c / kGridW;
    for (int dir : kDirs) {
      const int n = GridIndex(x + DirDx(dir), y + DirDy(dir));
      // Steps are symmetric: the step back from the neighbour is allowed
      // exactly when this one is.
      if (dist[n] >= 0 || !StepAllowed(x, y, dir)) continue;
      if (avoid != nullptr && (*avoid)[n] && n != GridIndex(gHeroX, gHeroY)) continue;
      dist[n] = dist[c] + 1;
      queue.push_back(n);
    }
  }
  return dist;
}

// The nearest cell, by walking distance from the hero, that `wanted`
// accepts; false when no reachable cell is.
template <typename Wanted>
bool NearestReachable(Wanted wanted, int* gx, int* gy) {
  const std::array<int, kGridCells> dist = DistancesTo(gHeroX, gHeroY);
  int best = -1;
  for (int c = 0; c < kGridCells; ++c) {
    if (dist[c] <= 0 || !wanted(c)) continue;
    if (best < 0 || dist[c] < dist[best]) best = c;
  }
  if (best < 0) return false;
  *gx = best % kGridW;
  *gy = best / kGridW;
  return true;
}

// The nearest cell the automap has not seen.
bool NearestUnseen(int* gx, int* gy) {
  return NearestReachable([](int c) { return (gAutomap[c] & 1) == 0; }, gx, gy);
}

// The nearest item lying on a cell the automap has seen.
bool NearestSeenItem(int* gx, int* gy) {
  return NearestReachable([](int c) { return (gAutomap[c] & 1) != 0 && FloorItemAt(c % kGridW, c / kGridW) != 0; },
                          gx, gy);
}

// An awake foe too strong to fight within `range` cells of the hero.
bool ThreatNear(int range) {
  const int last = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (!Hostile(s) || !TooStrong(s) || m.sleep != 0) continue;
    if (std::abs(m.x - gHeroX) <= range && std::abs(m.y - gHeroY) <= range) return true;
  }
  return false;
}

// The direction of a hostile monster beside the hero that he can strike, 0 none.
int AdjacentHostile() {
  for (int dir : kDirs) {
    const int slot = LiveMonsterAt(gHeroX + DirDx(dir), gHeroY + DirDy(dir));
    if (Hostile(slot) && !TooStrong(slot)) return dir;
  }
  return 0;
}

// The stairs cell of the floor, false when there is none.
bool StairsCell(int* sx, int* sy) {
  for (int c = 0; c < kGridCells; ++c) {
    if (gStairsGrid[c] == 1) {
      *sx = c % kGridW;
      *sy = c / kGridW;
      return true;
    }
  }
  return false;
}

// The hub's hotel door, where the question of leaving is asked.
constexpr int kHotelDoorX = 11;
constexpr int kHotelDoorY = 8;

}  // namespace

SoakPolicy::SoakPolicy(unsigned seed) : rng_(seed * 2654435761u + 12345u) {}

std::string SoakPolicy::KeyName(int key) {
  for (const KeyInfo& k : kKeys)
    if (k.key == key) return k.name;
  return "key" + std::to_string(key);
}

std::string SoakPolicy::Describe() const {
  static const char* const kContexts[] = {"title",  "field",   "command menu", "system menu", "stairs",
                                          "choice", "give-up", "wait-key",     "window",      "game over"};
  static const char* const kIntents[] = {"none", "walk", "wander", "dash",   "diagonal", "rest",   "turn", "map",
                                         "fight", "tap", "ground", "bag", "system", "status", "give-up", "noise"};
  std::string out = kContexts[static_cast<int>(context_)];
  if (probing_) return out + " probe";
  if (context_ == Context::kTitle) return out + " state " + std::to_string(gTitleState) + " target " + std::to_string(target_);
  if (context_ != Context::kField) return out + " target " + std::to_string(target_);
  out += std::string(" ") + kIntents[static_cast<int>(intent_)];
  if (intent_ == Intent::kWalk) out += " to (" + std::to_string(goalX_) + ", " + std::to_string(goalY_) + ")";
  return out;
}

void SoakPolicy::StartProbe() {
  if (probing_) return;
  probing_ = true;
  probeStep_ = 0;
  probeRounds_ = 0;
}

void SoakPolicy::StopProbe() { probing_ = false; }

SoakPolicy::Context SoakPolicy::CurrentContext() const {
  if (gTitleActive != 0) return Context::kTitle;
  if (gDeathBannerOn != 0 || gShowFreshRun != 0) return Context::kGameOver;
  if (gGiveUpStage == 1 || gGiveUpStage == 2) return Context::kGiveUp;
  if (gStairsPromptOpen != 0) return Context::kStairs;
  if (gChoicePrompt != 0) return Context::kChoice;
  if (gWaitKeyMark != 0) return Context::kWaitKey;
  if (gRecordsScreen != 0 || gRecordsMenuOpen != 0 || gOptionsMenuOpen != 0) return Context::kWindow;
  if (gSystemMenuOpen != 0) return Context::kSystemMenu;
  if (gCommandMenuOpen != 0) return Context::kCommandMenu;
  const uint8_t windows[] = {gInventoryWindowOpen, gSellBuyPromptOpen, gKanaKeyboardOpen, gConditionListOpen,
                             gTerminalMenu,       gAmountEntryOpen,   gShopListOpen,     gWishMenuOpen,
                             gStoryPartChooserOpen, gInfoPanelMode,  gSpeedMenuOpen,    gMessageColorMenuOpen,
                             gScreenSizeMenuOpen, gMapColorMenuOpen,  gKeyConfigOpen,    gPadConfigOpen,
                             gPeerListOpen,       gHubSeatScene};
  for (uint8_t w : windows)
    if (w != 0) return Context::kWindow;
  if (gAbilityEraseMenuOpen != 0 || gStatusPanelsOpen != 0) return Context::kWindow;
  const uint8_t records[] = {gRecordsChooserOpen, gKillerPanelOpen, gMonsterInfoOpen, gMapTransparencyOpen};
  for (uint8_t w : records)
    if (w != 0) return Context::kWindow;
  if (gRecordDetailLine != 0) return Context::kWindow;
  return Context::kField;
}

KitScriptedFrame SoakPolicy::Next() {
  held_.clear();
  taps_.clear();
  const Context now = CurrentContext();
  // Each screen of the title is a visit of its own.
  const int screen = now == Context::kTitle ? gTitleState : -1;
  if (now != context_ || screen != screen_) {
    context_ = now;
    screen_ = screen;
    contextFrames_ = 0;
    target_ = -1;
    acted_ = false;
    usePad_ = Chance(10);
    tapGap_ = 1 + Rand(4);
  } else {
    ++contextFrames_;
  }
  if (probing_) {
    Probe();
  } else {
    switch (context_) {
      case Context::kTitle: Title(); break;
      case Context::kField: Field(); break;
      case Context::kCommandMenu: CommandMenu(); break;
      case Context::kSystemMenu: SystemMenu(); break;
      case Context::kStairs: Stairs(); break;
      case Context::kChoice: Choice(); break;
      case Context::kGiveUp: GiveUp(); break;
      case Context::kWaitKey:
      case Context::kWindow: Window(); break;
      case Context::kGameOver: GameOver(); break;
    }
    Noise();
  }
  return Emit(RefusesQuit());
}

// ---- Output ------------------------------------------------------------------

void SoakPolicy::HoldDirection(int dir) {
  if (dir == 7 || dir == 9 || dir == 1 || dir == 3) {
    // Diagonals by their own key or by the arrow pair, as players do both.
    if (Rand(2) == 0) {
      Hold(kKeyPad[dir]);
    } else {
      Hold(dir == 7 || dir == 1 ? kKeyLeft : kKeyRight);
      Hold(dir == 7 || dir == 9 ? kKeyUp : kKeyDown);
    }
    return;
  }
  if (dir >= 1 && dir <= 9 && dir != 5) Hold(kKeyPad[dir]);
}

void SoakPolicy::TapDirection(int dir) {
  if (dir >= 1 && dir <= 9 && dir != 5) Tap(kKeyPad[dir]);
}

KitScriptedFrame SoakPolicy::Emit(bool refuseQuit) {
  std::vector<int> down = held_;
  // A tap presses a key that was up in the frame before; one still down
  // from that frame is let go now (the next decision presses it again).
  for (int key : taps_) {
    if (!Contains(lastDown_, key) && !Contains(down, key)) down.push_back(key);
  }
  std::sort(down.begin(), down.end());
  down.erase(std::unique(down.begin(), down.end()), down.end());
  lastDown_ = down;
  // The player thinks in the default keys; after a rebinding in the options
  // each action is pressed on the key it has now.
  for (int& key : down) {
    for (int i = 0; i < kActionKeys; ++i) {
      if (key != kDefaultKeyBindings[i]) continue;
      key = gKeyBindings[i];
      break;
    }
  }
  std::sort(down.begin(), down.end());
  down.erase(std::unique(down.begin(), down.end()), down.end());
  if (refuseQuit) {
    Remove(down, gKeyBindings[0]);
    Remove(down, gKeyBindings[3]);
  }
  KitScriptedFrame frame;
  if (!usePad_) {
    frame.keysDown = down;
    return frame;
  }
  for (int key : down) {
    const int logical = LogicalButtonOf(key);
    const int bit = logical >= 0 ? BoundPadButton(logical) : -1;
    if (bit >= 0 && bit < 16) {
      frame.pad |= 1 << bit;
    } else {
      frame.keysDown.push_back(key);
    }
  }
  return frame;
}

// The program stays alive: no confirm on an entry that quits it.
bool SoakPolicy::RefusesQuit() const {
  // The main menu's last entry ends the program; a cursor moved in this
  // frame may land on it before the confirm is read.
  if (gTitleActive != 0 && gTitleState == 9) {
    const bool moves = Contains(held_, kKeyUp) || Contains(held_, kKeyDown) || Contains(taps_, kKeyUp) ||
                       Contains(taps_, kKeyDown);
    return gTitleMenuCursor == 4 || moves;
  }
  // Save and quit, outside a puzzle (where the entry gives the puzzle up).
  return gTitleActive == 0 && gSystemMenuOpen != 0 && gSystemMenuRow == 4 && gDungeonFinished == 0;
}

// ---- The probe ---------------------------------------------------------------

void SoakPolicy::Probe() {
  // Each step: its keys down for one frame, then two frames up.
  const auto& steps = ProbeSteps();
  const size_t phase = probeStep_ % 3;
  const size_t index = probeStep_ / 3;
  if (phase == 0) {
    for (int key : steps[index]) Hold(key);
  }
  if (++probeStep_ >= steps.size() * 3) {
    probeStep_ = 0;
    ++probeRounds_;
  }
  usePad_ = false;
}

// ---- Random keys -------------------------------------------------------------

void SoakPolicy::Noise() {
  if (!ChancePerMille(12)) return;
  int total = 0;
  for (const KeyInfo& k : kKeys) total += k.weight;
  int pick = Rand(total);
  for (const KeyInfo& k : kKeys) {
    if (pick < k.weight) {
      // Q only with the diagonal button opens the give-up question, which
      // has an intent of its own.
      if (k.key != kKeyQ || !Contains(held_, kKeyLeftShift)) Tap(k.key);
      return;
    }
    pick -= k.weight;
  }
}

// ---- The title screen --------------------------------------------------------

void SoakPolicy::Title() {
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(5);
  switch (gTitleState) {
    case 6:  // press a button
      Tap(Rand(4) == 0 ? kKeyX : kKeyZ);
      return;
    case 9: {  // the main menu
      if (target_ < 0) {
        const int r = Rand(100);
        target_ = r < 80 ? 0 : r < 92 ? 2 : r < 96 ? 1 : r < 98 ? 3 : -2;
      }
      if (target_ == -2) {
        Tap(kKeyX);
        return;
      }
      if (gTitleMenuCursor != target_) {
        Tap(gTitleMenuCursor < target_ ? kKeyDown : kKeyUp);
      } else {
        Tap(Rand(5) == 0 ? kKeyA : kKeyZ);
      }
      return;
    }
    case 11: {  // the slot list
      if (gTitleDeleteAsk != 0) {
        Tap(Rand(2) == 0 ? kKeyY : kKeyX);
        return;
      }
      if (target_ < 0) target_ = Rand(10) == 0 ? 1 + Rand(3) : gSaveSlot;
      if (gTitleSlotMode != kSlotModePlay && Rand(3) == 0) {
        Tap(kKeyX);
      } else if (gSaveSlot != target_) {
        Tap(kKeyDown);
      } else {
        Tap(kKeyZ);
      }
      return;
    }
    case 13:  // the puzzle page (also where the title comes back after a puzzle)
      if (target_ < 0) target_ = Rand(100) < 50 ? 1 : 0;
      if (target_ == 0 || gTitleSlotMode == kSlotModeNoPuzzles || contextFrames_ > 400) {
        Tap(kKeyX);
      } else if (Rand(3) == 0) {
        Tap(kKeyPad[kDirs[Rand(4)]]);
      } else {
        Tap(kKeyZ);
      }
      return;
    default:  // fades and loading take no keys
      if (Rand(8) == 0) Tap(kKeyZ);
      return;
  }
}

// ---- Play ----------------------------------------------------------------------

void SoakPolicy::ChooseIntent() {
  intent_ = Intent::kNone;
  intentDir_ = kDirs[Rand(8)];
  usePad_ = Chance(10);
  if (AdjacentHostile() != 0 && Chance(90)) {
    intent_ = Intent::kFight;
    intentFrames_ = 10 + Rand(30);
    return;
  }
  // A foe too strong to fight comes near: away, toward the stairs or the
  // unknown, around it.
  const bool flee = gArea != 0 && ThreatNear(6) && Chance(90);
  // Worn down and alone: a rest until the HP comes back.
  if (!flee && gArea != 0 && gHeroHp * 3 < gHeroMaxHp && Chance(60)) {
    intent_ = Intent::kRest;
    intentFrames_ = 20 + Rand(60);
    return;
  }
  struct Choice {
    Intent intent;
    int weight;
  };
  const Choice choices[] = {
      {Intent::kWalk, 560},         {Intent::kWander, 70}, {Intent::kDash, 70},       {Intent::kDiagonal, 40},
      {Intent::kRest, 30},          {Intent::kTurn, 30},   {Intent::kMap, 15},        {Intent::kTap, 50},
      {Intent::kGroundCommand, 25}, {Intent::kBag, 40},    {Intent::kSystemMenu, 15}, {Intent::kStatus, 10},
      {Intent::kNoise, 30},         {Intent::kGiveUp, 1},
  };
  int total = 0;
  for (const Choice& c : choices) total += c.weight;
  int pick = Rand(total);
  for (const Choice& c : choices) {
    if (pick < c.weight) {
      intent_ = c.intent;
      break;
    }
    pick -= c.weight;
  }
  if (flee) intent_ = Intent::kWalk;
  // A puzzle that will not come out is given up in the end.
  if (PuzzleOverstayed() && Chance(3)) intent_ = Intent::kSystemMenu;
  switch (intent_) {
    case Intent::kWalk: {
      intentFrames_ = 20 + Rand(100);
      goalX_ = goalY_ = -1;
      int x = 0, y = 0;
      if (gArea == 0) {
        if (Rand(4) != 0 && (gHeroX != kHotelDoorX || gHeroY != kHotelDoorY)) {
          goalX_ = kHotelDoorX;
          goalY_ = kHotelDoorY;
        }
      } else if (!flee && Rand(100) < (gInventoryCount < kBagCapacity ? 60 : 15) && NearestSeenItem(&x, &y)) {
        // What lies in sight is picked up (a full bag now and then too).
        goalX_ = x;
        goalY_ = y;
      } else if (gStairsKnown != 0 && (flee || Rand(5) != 0) && StairsCell(&x, &y) && (x != gHeroX || y != gHeroY)) {
        goalX_ = x;
        goalY_ = y;
      } else if ((flee || Rand(6) != 0) && NearestUnseen(&x, &y)) {
        goalX_ = x;
        goalY_ = y;
      }
      if (goalX_ < 0) {
        // Somewhere the hero can reach.
        const std::array<int, kGridCells> dist = DistancesTo(gHeroX, gHeroY);
        std::vector<int> cells;
        for (int c = 0; c < kGridCells; ++c)
          if (dist[c] > 0) cells.push_back(c);
        if (cells.empty()) {
          intent_ = Intent::kWander;
          intentFrames_ = 1 + Rand(10);
          return;
        }
        const int c = cells[Rand(static_cast<int>(cells.size()))];
        goalX_ = c % kGridW;
        goalY_ = c / kGridW;
      }
      return;
    }
    case Intent::kWander:
    case Intent::kDash:
    case Intent::kDiagonal:
      intentFrames_ = 3 + Rand(30);
      if (intent_ == Intent::kDiagonal) intentDir_ = kDirs[4 + Rand(4)];
      return;
    case Intent::kRest:
    case Intent::kTurn:
    case Intent::kMap:
      intentFrames_ = 2 + Rand(20);
      return;
    case Intent::kNoise:
      intentFrames_ = 5 + Rand(30);
      return;
    default:
      intentFrames_ = 1;
      return;
  }
}

void SoakPolicy::WalkToward(int goalX, int goalY) {
  // Around the foes too strong to fight when there is such a way.
  const std::array<bool, kGridCells> danger = DangerousCells();
  std::array<int, kGridCells> dist = DistancesTo(goalX, goalY, &danger);
  if (dist[GridIndex(gHeroX, gHeroY)] <= 0) dist = DistancesTo(goalX, goalY);
  const int here = dist[GridIndex(gHeroX, gHeroY)];
  if (here <= 0) {
    intentFrames_ = 0;
    return;
  }
  int options[8];
  int count = 0;
  for (int dir : kDirs) {
    const int n = GridIndex(gHeroX + DirDx(dir), gHeroY + DirDy(dir));
    if (dist[n] == here - 1 && StepAllowed(gHeroX, gHeroY, dir)) options[count++] = dir;
  }
  if (count == 0) {
    intentFrames_ = 0;
    return;
  }
  // Keep the direction while it still leads there, so held keys stay held.
  int dir = options[Rand(count)];
  for (int i = 0; i < count; ++i)
    if (options[i] == intentDir_) dir = intentDir_;
  intentDir_ = dir;
  HoldDirection(dir);
}

void SoakPolicy::Field() {
  // A new floor: what the player meant on the last one is gone.
  if (gArea != area_ || gFloor != floor_) {
    area_ = gArea;
    floor_ = gFloor;
    floorFrames_ = 0;
    intent_ = Intent::kNone;
  }
  ++floorFrames_;
  if (intent_ == Intent::kNone || intentFrames_ <= 0) ChooseIntent();
  --intentFrames_;
  // A foe beside the hero draws his attention now and then.
  if (intent_ != Intent::kFight && AdjacentHostile() != 0 && Chance(30)) {
    intent_ = Intent::kFight;
    intentFrames_ = 10 + Rand(30);
  }
  switch (intent_) {
    case Intent::kWalk:
      WalkToward(goalX_, goalY_);
      if (intentFrames_ <= 0 && gArea != 0 && gStairsGrid[GridIndex(gHeroX, gHeroY)] == 1 && Chance(50)) {
        // On the stairs whose prompt was declined: take them by the ground command.
        intent_ = Intent::kGroundCommand;
        intentFrames_ = 1;
      }
      return;
    case Intent::kWander: HoldDirection(intentDir_); return;
    case Intent::kDash:
      Hold(kKeyX);
      HoldDirection(intentDir_);
      return;
    case Intent::kDiagonal:
      Hold(kKeyLeftShift);
      if (intentFrames_ % 4 == 0) {
        HoldDirection(intentDir_);
      }
      return;
    case Intent::kRest:
      Hold(kKeyZ);
      Hold(kKeyX);
      return;
    case Intent::kTurn:
      Hold(kKeyC);
      HoldDirection(intentDir_);
      return;
    case Intent::kMap: Hold(kKeySpace); return;
    case Intent::kFight: {
      const int dir = AdjacentHostile();
      if (dir == 0) {
        intentFrames_ = 0;
        return;
      }
      if (gHeroFacing != dir) {
        HoldDirection(dir);
      } else if (intentFrames_ % 3 == 0) {
        Tap(kKeyZ);
      }
      return;
    }
    case Intent::kTap: {
      static constexpr int kTapKeys[] = {kKeyZ, kKeyZ, kKeyS, kKeyF, kKeyC, kKeyX, kKeySpace};
      Tap(kTapKeys[Rand(static_cast<int>(sizeof kTapKeys / sizeof kTapKeys[0]))]);
      return;
    }
    case Intent::kGroundCommand:
    case Intent::kBag:
    case Intent::kSystemMenu:
    case Intent::kStatus:
      // The command window opens; its visit aims for the intent's entry.
      Tap(kKeyA);
      return;
    case Intent::kGiveUp:
      Hold(kKeyLeftShift);
      Tap(kKeyQ);
      return;
    case Intent::kNoise:
      if (Rand(3) == 0) {
        const KeyInfo& k = kKeys[Rand(static_cast<int>(sizeof kKeys / sizeof kKeys[0]))];
        if (k.key != kKeyQ) Tap(k.key);
      }
      if (Rand(2) == 0) HoldDirection(intentDir_);
      return;
    case Intent::kNone: return;
  }
}

void SoakPolicy::CommandMenu() {
  if (target_ < 0) {
    // The entry the intent that opened the window asked for, else any.
    switch (intent_) {
      case Intent::kBag: target_ = 1; break;
      case Intent::kGroundCommand: target_ = 2; break;
      case Intent::kStatus: target_ = 3; break;
      case Intent::kSystemMenu: target_ = 4; break;
      default: target_ = Rand(5) == 0 ? 0 : 1 + Rand(4); break;
    }
    intent_ = Intent::kNone;
    intentFrames_ = 0;
  }
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(4);
  if (target_ == 0 || contextFrames_ > 300) {
    // Just looking: a cursor move or two, then cancel.
    Tap(Rand(3) == 0 ? kKeyPad[kDirs[Rand(4)]] : kKeyX);
    return;
  }
  const int wantColumn = target_ == 2 || target_ == 4 ? 2 : 1;
  const int wantRow = target_ >= 3 ? 2 : 1;
  if (gMenuColumn != wantColumn) {
    Tap(gMenuColumn < wantColumn ? kKeyRight : kKeyLeft);
  } else if (gMenuRow != wantRow) {
    Tap(gMenuRow < wantRow ? kKeyDown : kKeyUp);
  } else {
    Tap(Rand(6) == 0 ? kKeyA : kKeyZ);
  }
}

void SoakPolicy::SystemMenu() {
  if (target_ < 0) {
    const int r = Rand(100);
    // The last row saves and ends the program: only a puzzle is given up.
    target_ = r < 25 ? 0 : r < 60 ? 1 : r < 75 ? 2 : r < 90 ? 3 : (gDungeonFinished != 0 ? 4 : 5);
    if (PuzzleOverstayed() && r < 60) target_ = 4;
  }
  if (--tapGap_ > 0) return;
  tapGap_ = 3 + Rand(4);
  if (target_ == 5 || acted_ || contextFrames_ > 300) {
    Tap(Rand(4) == 0 ? kKeyUp : kKeyX);
    return;
  }
  if (gSystemMenuRow != target_) {
    Tap(gSystemMenuRow < target_ ? kKeyDown : kKeyUp);
  } else {
    Tap(kKeyZ);
    acted_ = Rand(2) == 0;
  }
}

void SoakPolicy::Stairs() {
  if (target_ < 0) target_ = Rand(100) < 85 ? 1 : 0;
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(6);
  if (gStairsChoice != target_) {
    Tap(target_ == 1 ? kKeyUp : kKeyDown);
  } else {
    Tap(kKeyZ);
  }
}

void SoakPolicy::Choice() {
  if (target_ < 0) target_ = Rand(100) < 75 ? 1 : Rand(2) == 0 ? 0 : 2;
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(6);
  if (target_ == 2) {
    Tap(kKeyX);
  } else if (gChoiceCursor != target_) {
    Tap(target_ == 1 ? kKeyUp : kKeyDown);
  } else {
    Tap(kKeyZ);
  }
}

void SoakPolicy::GiveUp() {
  if (--tapGap_ > 0) return;
  tapGap_ = 3 + Rand(8);
  if (gGiveUpStage == 1) {
    Tap(Rand(100) < 10 ? kKeyY : kKeyX);
  } else {
    Tap(Rand(100) < 20 ? kKeyAt : kKeyX);
  }
}

void SoakPolicy::Window() {
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(5);
  // The longer the window stays, the likelier the player backs out.
  const int cancel = 10 + contextFrames_ / 20;
  const int r = Rand(100 + cancel);
  if (r < 45) {
    Tap(kKeyPad[kDirs[Rand(4)]]);
  } else if (r < 75) {
    Tap(kKeyZ);
  } else if (r < 82) {
    Tap(kKeyA);
  } else if (r < 88) {
    Tap(kKeyC);
  } else if (r < 92) {
    Tap(kKeyLeftShift);
  } else if (r < 100) {
    Tap(kKeyS);
  } else {
    Tap(kKeyX);
  }
}

// The game-over banner and then the table with the run just recorded: a
// look, then the confirm (now and then the command button on the banner, the
// cancel on the table, or a key that does nothing there).
void SoakPolicy::GameOver() {
  if (contextFrames_ == 0) tapGap_ = 20 + Rand(60);
  if (--tapGap_ > 0) return;
  tapGap_ = 10 + Rand(40);
  const int r = Rand(10);
  if (r < 6) {
    Tap(kKeyZ);
  } else if (r < 8) {
    Tap(gDeathBannerOn != 0 ? kKeyA : kKeyX);
  } else {
    Tap(kKeyPad[kDirs[Rand(4)]]);
  }
}
