#include "soak/soak_policy.h"

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstring>

#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/stairs.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include <iterator>
#include "items/bag.h"
#include "items/items_state.h"
#include "menus/collections.h"
#include "stage/menus_state.h"
#include "menus/options_screens.h"
#include "menus/run_records.h"
#include "stage/render_state.h"
#include "shell/program.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "soak/soak_paths.h"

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
    if (gFrameState.keyBindings[i] != key) continue;
    static constexpr int kActionButtons[kActionKeys] = {kButtonConfirm, kButtonCancel, kButtonTurn,
                                                        kButtonMenu,    kButtonShoot,  kButtonDiagonal};
    return kActionButtons[i];
  }
  return -1;
}

bool Contains(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

void Remove(std::vector<int>& keys, int key) { keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end()); }

const int (&kDirs)[8] = kSoakDirs;

bool Hostile(int slot) {
  if (!IsLiveSlot(slot)) return false;
  return (gFloorState.monsters[slot].flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0;
}

// A foe whose kind's blows would fell the hero at once: a player runs,
// unless he cannot fall.
bool TooStrong(int slot, bool fearless) {
  const int kind = gFloorState.monsters[slot].kind;
  return !fearless && kind > 0 && kind < kMonsterKindCount && gCatalogueState.monsterKinds[kind].attack >= gHeroState.heroHp;
}

// The cells beside an awake foe too strong to fight.
CellFlags DangerousCells(bool fearless) {
  CellFlags danger;
  danger.fill(false);
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (!Hostile(s) || !TooStrong(s, fearless) || m.sleep != 0) continue;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = m.x + dx, y = m.y + dy;
        if (InGrid(x, y)) danger[GridIndex(x, y)] = true;
      }
  }
  return danger;
}

// The cells monsters stand on.
CellFlags MonsterCells() {
  CellFlags taken;
  taken.fill(false);
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s)
    if (IsLiveSlot(s)) taken[GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y)] = true;
  return taken;
}

// The nearest cell the automap has not seen.
bool NearestUnseen(int* gx, int* gy) {
  return NearestReachable([](int c) { return (gFloorState.automap[c] & 1) == 0; }, gx, gy);
}

// The nearest item lying on a cell the automap has seen.
bool NearestSeenItem(int* gx, int* gy) {
  return NearestReachable([](int c) { return (gFloorState.automap[c] & 1) != 0 && FloorItemAt(c % kGridW, c / kGridW) != 0; },
                          gx, gy);
}

// An awake foe too strong to fight within `range` cells of the hero.
bool ThreatNear(int range, bool fearless) {
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (!Hostile(s) || !TooStrong(s, fearless) || m.sleep != 0) continue;
    if (std::abs(m.x - gHeroState.heroX) <= range && std::abs(m.y - gHeroState.heroY) <= range) return true;
  }
  return false;
}

// The direction of a hostile monster beside the hero that he can strike, 0 none.
int AdjacentHostile(bool fearless) {
  for (int dir : kDirs) {
    const int slot = LiveMonsterAt(gHeroState.heroX + DirDx(dir), gHeroState.heroY + DirDy(dir));
    if (Hostile(slot) && !TooStrong(slot, fearless)) return dir;
  }
  return 0;
}

// The monsters that heal the monsters round them.
bool Healer(int slot) { return IsLiveSlot(slot) && (gFloorState.monsters[slot].kind == 100 || gFloorState.monsters[slot].kind == 134); }

// The ghost who leads the hero through the mansion takes him along when he
// falls: heading down, he is never struck.
bool Spared(int slot) { return IsLiveSlot(slot) && gFloorState.monsters[slot].kind == 180; }

// The direction of the monster holding the hero beside him (a grab keeps
// him on his cell until the holder falls), 0 none.
int HolderDirection() {
  if (!IsLiveSlot(gHeroState.heldBy)) return 0;
  const MonsterRecord& m = gFloorState.monsters[gHeroState.heldBy];
  for (int dir : kDirs)
    if (m.x == gHeroState.heroX + DirDx(dir) && m.y == gHeroState.heroY + DirDy(dir)) return dir;
  return 0;
}

// The hub's hotel door, where the question of leaving is asked.
constexpr int kHotelDoorX = 11;
constexpr int kHotelDoorY = 8;

// The hub's other spots a player visits once the story has opened them: a
// cell to stand on and, for a spot that is acted on, the facing to act in
// (0: standing there is the visit); `ground` asks the ground command. Each
// lies in one part of the hub: the hotel (scene mode 0), the storage room
// (1) or the bar (2).
}  // namespace

struct HubSpot {
  int x, y, face;
  int place;
  bool (*open)();
  bool ground = false;
};

namespace {

bool Always() { return true; }
bool AfterFirstClear() { return gHubState.clearFlags != 0; }
bool AfterClearStage() { return gHubState.clearStage >= 1; }
bool StoryBegun() { return gHubState.storyStage >= 1; }
bool EndlessAsked() { return gHubState.clearStage >= 1 && gHubState.storyStage >= 2; }
bool GhostIn() { return gHubState.parcelRefused >= 1; }
constexpr HubSpot kHubSpots[] = {
    {17, 9, 0, 0, AfterFirstClear},   // the stairs to the great labyrinth
    {13, 8, 2, 0, AfterFirstClear},   // the turtle and its storage room
    {17, 7, 8, 0, AfterFirstClear},   // the terminal
    {15, 6, 8, 0, AfterClearStage},   // the hole in the wall
    {16, 8, 8, 0, StoryBegun},        // the quest giver
    {12, 8, 8, 0, EndlessAsked},      // the endless dungeon
    {13, 8, 8, 0, EndlessAsked},      // its keeper
    {17, 8, 6, 0, GhostIn},           // the ghost
    {14, 23, 8, 1, Always},           // the storage room's way out
    {15, 21, 0, 1, Always, true},     // its zipper
    {32, 20, 0, 2, Always},           // the bar's way back
    {26, 18, 4, 2, Always},           // the warden
    {30, 18, 4, 2, Always},           // the barkeeper
    {25, 21, 2, 2, Always},           // the soul collector
};

// The part of the hub the hero is in.
int HubPlace() { return gHubState.sceneMode == 1 || gHubState.sceneMode == 2 ? gHubState.sceneMode : 0; }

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
                                         "fight", "tap", "ground", "bag", "system", "status", "give-up", "noise", "visit"};
  std::string out = kContexts[static_cast<int>(context_)];
  if (probing_) return out + " probe";
  if (context_ == Context::kTitle) return out + " state " + std::to_string(gShellState.titleState) + " target " + std::to_string(target_);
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
  if (gRunState.titleActive != 0) return Context::kTitle;
  if (gRenderState.deathBannerOn != 0 || gMenuState.showFreshRun != 0) return Context::kGameOver;
  if (gMenuState.giveUpStage == 1 || gMenuState.giveUpStage == 2) return Context::kGiveUp;
  if (gMenuState.stairsPromptOpen != 0) return Context::kStairs;
  if (gMenuState.choicePrompt != 0) return Context::kChoice;
  if (gFrameState.waitKeyMark != 0) return Context::kWaitKey;
  if (gMenuState.recordsScreen != 0 || gMenuState.recordsMenuOpen != 0 || gMenuState.optionsMenuOpen != 0) return Context::kWindow;
  if (gMenuState.systemMenuOpen != 0) return Context::kSystemMenu;
  if (gMenuState.commandMenuOpen != 0) return Context::kCommandMenu;
  const uint8_t windows[] = {gMenuState.inventoryWindowOpen, gMenuState.sellBuyPromptOpen, gMenuState.kanaKeyboardOpen, gMenuState.conditionListOpen,
                             gMenuState.terminalMenu,       gMenuState.amountEntryOpen,   gMenuState.shopListOpen,     gMenuState.wishMenuOpen,
                             gMenuState.storyPartChooserOpen, gMenuState.infoPanelMode,  gMenuState.speedMenuOpen,    gMenuState.messageColorMenuOpen,
                             gMenuState.screenSizeMenuOpen, gMenuState.mapColorMenuOpen,  gMenuState.keyConfigOpen,    gMenuState.padConfigOpen,
                             gMenuState.peerListOpen,       gRenderState.hubSeatScene};
  for (uint8_t w : windows)
    if (w != 0) return Context::kWindow;
  if (gMenuState.abilityEraseMenuOpen != 0 || gMenuState.statusPanelsOpen != 0) return Context::kWindow;
  const uint8_t records[] = {gMenuState.recordsChooserOpen, gMenuState.killerPanelOpen, gMenuState.monsterInfoOpen, gMenuState.mapTransparencyOpen};
  for (uint8_t w : records)
    if (w != 0) return Context::kWindow;
  if (gMenuState.recordDetailLine != 0) return Context::kWindow;
  return Context::kField;
}

KitScriptedFrame SoakPolicy::Next() {
  held_.clear();
  taps_.clear();
  movedLastFrame_ = gHeroState.heroX != prevX_ || gHeroState.heroY != prevY_;
  prevX_ = gHeroState.heroX;
  prevY_ = gHeroState.heroY;
  const Context now = CurrentContext();
  // Each screen of the title is a visit of its own.
  const int screen = now == Context::kTitle ? gShellState.titleState : -1;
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

bool SoakPolicy::ReachableCell(int* x, int* y) {
  const CellSteps dist = DistancesTo(gHeroState.heroX, gHeroState.heroY);
  std::vector<int> cells;
  for (int c = 0; c < kGridCells; ++c)
    if (dist[c] > 0) cells.push_back(c);
  if (cells.empty()) return false;
  const int c = cells[Rand(static_cast<int>(cells.size()))];
  *x = c % kGridW;
  *y = c / kGridW;
  return true;
}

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
      key = gFrameState.keyBindings[i];
      break;
    }
  }
  std::sort(down.begin(), down.end());
  down.erase(std::unique(down.begin(), down.end()), down.end());
  if (refuseQuit) {
    Remove(down, gFrameState.keyBindings[0]);
    Remove(down, gFrameState.keyBindings[3]);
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
  if (gRunState.titleActive != 0 && gShellState.titleState == 9) {
    const bool moves = Contains(held_, kKeyUp) || Contains(held_, kKeyDown) || Contains(taps_, kKeyUp) ||
                       Contains(taps_, kKeyDown);
    return gShellState.titleMenuCursor == 4 || moves;
  }
  // Save and quit, outside a puzzle (where the entry gives the puzzle up).
  return gRunState.titleActive == 0 && gMenuState.systemMenuOpen != 0 && gMenuState.systemMenuRow == 4 && gFloorState.dungeonFinished == 0;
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
  switch (gShellState.titleState) {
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
      if (gShellState.titleMenuCursor != target_) {
        Tap(gShellState.titleMenuCursor < target_ ? kKeyDown : kKeyUp);
      } else {
        Tap(Rand(5) == 0 ? kKeyA : kKeyZ);
      }
      return;
    }
    case 11: {  // the slot list
      if (gShellState.titleDeleteAsk != 0) {
        Tap(Rand(2) == 0 ? kKeyY : kKeyX);
        return;
      }
      if (target_ < 0) target_ = Rand(10) == 0 ? 1 + Rand(3) : gRunState.saveSlot;
      if (gShellState.titleSlotMode != kSlotModePlay && Rand(3) == 0) {
        Tap(kKeyX);
      } else if (gRunState.saveSlot != target_) {
        Tap(kKeyDown);
      } else {
        Tap(kKeyZ);
      }
      return;
    }
    case 13:  // the puzzle page (also where the title comes back after a puzzle)
      if (target_ < 0) target_ = Rand(100) < 50 ? 1 : 0;
      if (target_ == 0 || gShellState.titleSlotMode == kSlotModeNoPuzzles || contextFrames_ > 400) {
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
  if (habits_.headDown ? HeadDownFights() : AdjacentHostile(habits_.fearless) != 0 && Chance(90)) {
    intent_ = Intent::kFight;
    intentFrames_ = 10 + Rand(30);
    return;
  }
  // A foe too strong to fight comes near: away, toward the stairs or the
  // unknown, around it.
  const bool flee = gHeroState.area != 0 && ThreatNear(6, habits_.fearless) && Chance(90);
  // Worn down and alone: a rest until the HP comes back.
  if (!flee && gHeroState.area != 0 && gHeroState.heroHp * 3 < gHeroState.heroMaxHp && Chance(60)) {
    intent_ = Intent::kRest;
    intentFrames_ = 20 + Rand(60);
    return;
  }
  if (habits_.headDown) {
    ChooseHeadDownIntent();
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
      if (orderX_ >= 0) {
        goalX_ = orderX_;
        goalY_ = orderY_;
      } else if (gHeroState.area == 0) {
        visit_ = nullptr;
        if (Rand(4) != 0) {
          // The hotel's door, or now and then one of the other spots open
          // in this part of the hub.
          const HubSpot* open[std::size(kHubSpots)];
          int count = 0;
          for (const HubSpot& spot : kHubSpots)
            if (spot.place == HubPlace() && spot.open()) open[count++] = &spot;
          const bool door = HubPlace() == 0 && (count == 0 || Rand(3) == 0);
          if (door && (gHeroState.heroX != kHotelDoorX || gHeroState.heroY != kHotelDoorY)) {
            goalX_ = kHotelDoorX;
            goalY_ = kHotelDoorY;
          } else if (!door && count > 0) {
            visit_ = open[Rand(count)];
            goalX_ = visit_->x;
            goalY_ = visit_->y;
          }
        }
      } else if (!flee && Rand(100) < (gItemState.inventoryCount < kBagCapacity ? 60 : 15) && NearestSeenItem(&x, &y)) {
        // What lies in sight is picked up (a full bag now and then too).
        goalX_ = x;
        goalY_ = y;
      } else if (gFloorState.stairsKnown != 0 && (flee || Rand(5) != 0) && StairsCell(&x, &y) && (x != gHeroState.heroX || y != gHeroState.heroY)) {
        goalX_ = x;
        goalY_ = y;
      } else if ((flee || Rand(6) != 0) && NearestUnseen(&x, &y)) {
        goalX_ = x;
        goalY_ = y;
      }
      // Somewhere the hero can reach.
      if (goalX_ < 0 && !ReachableCell(&goalX_, &goalY_)) {
        intent_ = Intent::kWander;
        intentFrames_ = 1 + Rand(10);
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
  // Around the foes too strong to fight when there is such a way (heading
  // down, around every monster: through one only when there is no other way).
  const CellFlags danger = habits_.headDown ? MonsterCells() : DangerousCells(habits_.fearless);
  int options[8];
  const int count = StepsToward(goalX, goalY, &danger, options);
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
  // Heading down, he runs (a cell a frame), but not onto the goal itself,
  // where a held run would leave an item lying. A run stopped beside
  // something waits for the keys to be let go: one frame without them.
  const bool lands = gHeroState.heroX + DirDx(dir) == goalX && gHeroState.heroY + DirDy(dir) == goalY;
  if (habits_.headDown && !lands && movedLastFrame_) Hold(kKeyX);
}

// Heading down, the way on: the director's goal, else the stairs once
// known; false while there is none.
bool SoakPolicy::HeadDownGoal(int* x, int* y) const {
  if (orderX_ >= 0) {
    *x = orderX_;
    *y = orderY_;
    return true;
  }
  return gHeroState.area != 0 && gFloorState.stairsKnown != 0 && StairsCell(x, y);
}

// Heading down, a foe beside the hero stands on his next step to the goal
// (or to where his walk goes) and there is no way around the monsters.
bool SoakPolicy::HeadDownBlocked() const {
  if (HolderDirection() != 0) return true;
  int gx = goalX_, gy = goalY_;
  if (!HeadDownGoal(&gx, &gy) && (intent_ != Intent::kWalk || gx < 0)) return false;
  const CellFlags taken = MonsterCells();
  int dirs[8];
  const int n = StepsToward(gx, gy, &taken, dirs);
  for (int i = 0; i < n; ++i) {
    const int slot = LiveMonsterAt(gHeroState.heroX + DirDx(dirs[i]), gHeroState.heroY + DirDy(dirs[i]));
    if (Hostile(slot) && !Spared(slot)) return true;
  }
  return false;
}

// Heading down, he fights a foe in his way; with no way known yet, now and
// then one beside him.
bool SoakPolicy::HeadDownFights() {
  if (AdjacentHostile(habits_.fearless) == 0) return false;
  if (HeadDownBlocked()) return true;
  int gx = 0, gy = 0;
  return !HeadDownGoal(&gx, &gy) && Chance(40);
}

// The direction of the foe to strike. Heading down: the holder when he is
// held, a healer (it mends the foes round it), a foe on open ground before
// one inside a wall; and a foe whose
// HP has come no lower for a long run of blows (healed by its kin, or beyond
// the hero's blows) is left for the next one beside him.
int SoakPolicy::FightDirection() {
  const int first = AdjacentHostile(habits_.fearless);
  if (!habits_.headDown || first == 0) return first;
  constexpr long kPatience = 400;  // frames of blows without a new low
  // The holder first (a grab ends with it), then the foes on open ground,
  // then those inside the walls.
  const int held = HolderDirection();
  int dirs[8];
  int n = 0, at = -1;
  for (int pass = 0; pass < 4; ++pass)
    for (int dir : kDirs) {
      const int x = gHeroState.heroX + DirDx(dir), y = gHeroState.heroY + DirDy(dir);
      const int slot = LiveMonsterAt(x, y);
      const int wanted = dir == held              ? 0
                         : TileAt(x, y) == kTileWall ? 3
                         : Healer(slot) ? 1
                                                     : 2;
      if (!Hostile(slot) || Spared(slot) || TooStrong(slot, habits_.fearless) || wanted != pass) continue;
      if (slot == fightSlot_) at = n;
      dirs[n++] = dir;
    }
  if (n == 0) return 0;
  ++fightFrames_;
  if (at >= 0) {
    const int hp = gFloorState.monsters[fightSlot_].hp;
    if (hp < fightLowHp_) {
      fightLowHp_ = hp;
      fightSince_ = fightFrames_;
    }
    // Worn down too slowly to fall within a few thousand frames.
    const long spent = fightFrames_ - fightStart_;
    const long worn = fightStartHp_ - hp;
    const bool slow = spent >= kPatience && hp * spent > 3000 * (worn > 0 ? worn : 1);
    if (fightFrames_ - fightSince_ < kPatience && !slow) return dirs[at];
    if (n == 1) {
      // A lone foe he cannot wear down holds the way: he backs off a while
      // (it may follow him out of the corridor, and be walked around).
      StartRetreat(gFloorState.monsters[fightSlot_].x, gFloorState.monsters[fightSlot_].y);
      fightSince_ = fightStart_ = fightFrames_;
      fightStartHp_ = hp;
      return dirs[at];
    }
    at = (at + 1) % n;
  } else {
    at = 0;
  }
  fightSlot_ = LiveMonsterAt(gHeroState.heroX + DirDx(dirs[at]), gHeroState.heroY + DirDy(dirs[at]));
  fightLowHp_ = fightStartHp_ = gFloorState.monsters[fightSlot_].hp;
  fightSince_ = fightStart_ = fightFrames_;
  return dirs[at];
}

// Heading down, away from a foe at (fx, fy) that holds the way: to the
// reachable cell a few steps off that lies farthest from it, for a while.
void SoakPolicy::StartRetreat(int fx, int fy) {
  const CellSteps near = DistancesTo(gHeroState.heroX, gHeroState.heroY);
  const CellSteps from = DistancesTo(fx, fy);
  const CellFlags taken = MonsterCells();
  int best = -1;
  for (int c = 0; c < kGridCells; ++c) {
    if (near[c] < 3 || near[c] > 12 || from[c] < 0 || taken[c]) continue;
    if (best < 0 || from[c] > from[best]) best = c;
  }
  if (best < 0) return;
  retreatX_ = best % kGridW;
  retreatY_ = best / kGridW;
  retreatUntil_ = floorFrames_ + 60 + Rand(60);
}

// Heading down: mostly walks (to the director's goal, else the stairs once
// known, else what is not seen yet); now and then a rest, a turn, a tap or
// noise; the menus only when the habits allow.
void SoakPolicy::ChooseHeadDownIntent() {
  struct Choice {
    Intent intent;
    int weight;
  };
  const Choice choices[] = {
      {Intent::kWalk, 900}, {Intent::kWander, 10}, {Intent::kRest, 10},   {Intent::kTurn, 10},
      {Intent::kTap, 15},   {Intent::kNoise, 10},  {Intent::kBag, habits_.menus ? 20 : 0},
      {Intent::kStatus, habits_.menus ? 5 : 0},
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
  if (intent_ != Intent::kWalk) {
    intentFrames_ = intent_ == Intent::kBag || intent_ == Intent::kStatus || intent_ == Intent::kTap ? 1 : 2 + Rand(10);
    return;
  }
  intentFrames_ = 20 + Rand(100);
  int x = 0, y = 0;
  goalX_ = goalY_ = -1;
  if (orderX_ >= 0) {
    x = orderX_;
    y = orderY_;
  } else if (gHeroState.area != 0 && gFloorState.stairsKnown != 0 && StairsCell(&x, &y) && (x != gHeroState.heroX || y != gHeroState.heroY)) {
  } else if (!NearestUnseen(&x, &y) && !ReachableCell(&x, &y)) {
    intent_ = Intent::kWander;
    intentFrames_ = 1 + Rand(10);
    return;
  }
  goalX_ = x;
  goalY_ = y;
}

void SoakPolicy::Field() {
  // A new floor: what the player meant on the last one is gone.
  if (gHeroState.area != area_ || gHeroState.floor != floor_) {
    area_ = gHeroState.area;
    floor_ = gHeroState.floor;
    floorFrames_ = 0;
    retreatUntil_ = 0;
    intent_ = Intent::kNone;
  }
  ++floorFrames_;
  if (habits_.headDown && floorFrames_ < retreatUntil_ && HolderDirection() == 0) {
    // Backing off from a foe that holds the way, then a rest for it to come.
    intent_ = Intent::kWalk;
    intentFrames_ = 0;
    if (gHeroState.heroX != retreatX_ || gHeroState.heroY != retreatY_) {
      WalkToward(retreatX_, retreatY_);
    } else {
      Hold(kKeyZ);
      Hold(kKeyX);
    }
    return;
  }
  if (intent_ == Intent::kNone || intentFrames_ <= 0) ChooseIntent();
  --intentFrames_;
  // A foe beside the hero draws his attention now and then (heading down,
  // only one in his way).
  if (intent_ != Intent::kFight &&
      (habits_.headDown ? HeadDownBlocked() : AdjacentHostile(habits_.fearless) != 0 && Chance(30))) {
    intent_ = Intent::kFight;
    intentFrames_ = 10 + Rand(30);
  }
  switch (intent_) {
    case Intent::kWalk:
      // The director's goal may move (a monster it is after).
      if (orderX_ >= 0) goalX_ = orderX_, goalY_ = orderY_;
      if (visit_ != nullptr && gHeroState.area == 0 && gHeroState.heroX == visit_->x && gHeroState.heroY == visit_->y) {
        // At a hub spot: turn to it and act, or ask the ground command.
        const HubSpot* spot = visit_;
        visit_ = nullptr;
        if (spot->ground) {
          intent_ = Intent::kGroundCommand;
          intentFrames_ = 1;
        } else if (spot->face != 0) {
          intent_ = Intent::kVisit;
          intentDir_ = spot->face;
          intentFrames_ = 4;
        }
        return;
      }
      WalkToward(goalX_, goalY_);
      if (intentFrames_ <= 0 && gHeroState.area != 0 && gFloorState.stairsGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] == 1 && Chance(50)) {
        // On the stairs whose prompt was declined: take them by the ground command.
        intent_ = Intent::kGroundCommand;
        intentFrames_ = 1;
      }
      return;
    case Intent::kVisit:
      // A tap toward the spot (the step is blocked: he turns), then the act.
      if (gHeroState.heroFacing != intentDir_) {
        TapDirection(intentDir_);
      } else if (intentFrames_ <= 1) {
        Tap(kKeyZ);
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
      const int dir = FightDirection();
      if (dir == 0) {
        intentFrames_ = 0;
        return;
      }
      if (gHeroState.heroFacing != dir) {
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
      default: target_ = Rand(5) == 0 || !habits_.menus ? 0 : 1 + Rand(4); break;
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
  // 道具 状態 over 足元 設定.
  const int wantColumn = target_ == 3 || target_ == 4 ? 2 : 1;
  const int wantRow = target_ == 2 || target_ == 4 ? 2 : 1;
  if (gMenuState.menuColumn != wantColumn) {
    Tap(gMenuState.menuColumn < wantColumn ? kKeyRight : kKeyLeft);
  } else if (gMenuState.menuRow != wantRow) {
    Tap(gMenuState.menuRow < wantRow ? kKeyDown : kKeyUp);
  } else {
    Tap(Rand(6) == 0 ? kKeyA : kKeyZ);
  }
}

void SoakPolicy::SystemMenu() {
  if (target_ < 0) {
    const int r = Rand(100);
    // The last row saves and ends the program: only a puzzle is given up.
    target_ = r < 25 ? 0 : r < 60 ? 1 : r < 75 ? 2 : r < 90 ? 3 : (gFloorState.dungeonFinished != 0 ? 4 : 5);
    if (!habits_.menus) target_ = 5;
    if (PuzzleOverstayed() && r < 60) target_ = 4;
  }
  if (--tapGap_ > 0) return;
  tapGap_ = 3 + Rand(4);
  if (target_ == 5 || acted_ || contextFrames_ > 300) {
    Tap(Rand(4) == 0 ? kKeyUp : kKeyX);
    return;
  }
  if (gMenuState.systemMenuRow != target_) {
    Tap(gMenuState.systemMenuRow < target_ ? kKeyDown : kKeyUp);
  } else {
    Tap(kKeyZ);
    acted_ = Rand(2) == 0;
  }
}

void SoakPolicy::Stairs() {
  if (target_ < 0) target_ = habits_.headDown || Rand(100) < 85 ? 1 : 0;
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(6);
  if (gFloorState.stairsChoice != target_) {
    Tap(target_ == 1 ? kKeyUp : kKeyDown);
  } else {
    Tap(kKeyZ);
  }
}

void SoakPolicy::Choice() {
  // Heading down, every offer is declined (a yes may end the run).
  if (target_ < 0) target_ = habits_.headDown ? 0 : Rand(100) < 75 ? 1 : Rand(2) == 0 ? 0 : 2;
  if (--tapGap_ > 0) return;
  tapGap_ = 2 + Rand(6);
  if (target_ == 2) {
    Tap(kKeyX);
  } else if (gHubState.choiceCursor != target_) {
    Tap(target_ == 1 ? kKeyUp : kKeyDown);
  } else {
    Tap(kKeyZ);
  }
}

void SoakPolicy::GiveUp() {
  if (--tapGap_ > 0) return;
  tapGap_ = 3 + Rand(8);
  if (gMenuState.giveUpStage == 1) {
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
    Tap(gRenderState.deathBannerOn != 0 ? kKeyA : kKeyX);
  } else {
    Tap(kKeyPad[kDirs[Rand(4)]]);
  }
}
