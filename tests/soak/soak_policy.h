// The soak's player: a seeded key policy that reads the world each frame and
// answers with the frame's keys. Mostly random keys and held keys, with the
// biases a player has: start a game from the title, leave the hotel, walk
// toward the items and the stairs once seen (else toward what is not seen
// yet), strike what stands beside him, answer prompts, open menus and close
// them again, use what the bag holds, and after a fall confirm the game over
// and the run's record. It never chooses to quit the program.
//
// The same seed gives the same keys for the same world, so a run replays
// frame for frame.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hero/hero_state.h"
#include "kit/kit_headless.h"

// How the player plays. The soak's player has every habit; a director (the
// campaign) asks for one that heads down the dungeon.
struct SoakHabits {
  // Fights every foe and never runs from one (a hero who cannot fall).
  bool fearless = false;
  // Walks to the stairs once known (else to what is not seen yet), runs,
  // always takes the stairs and declines every offer of a question.
  bool headDown = false;
  // Opens the bag, the status, the system menu and the give-up question now
  // and then.
  bool menus = true;
};

struct HubSpot;

class SoakPolicy {
 public:
  explicit SoakPolicy(unsigned seed);

  void SetHabits(const SoakHabits& habits) { habits_ = habits; }
  // A director's goal: the field walks head for (x, y) (fights on the way
  // as usual) until ClearOrder.
  void OrderWalkTo(int x, int y) { orderX_ = x, orderY_ = y; }
  void ClearOrder() { orderX_ = orderY_ = -1; }
  // The keys a director played in this frame in the policy's place, so that
  // its next taps press keys that were up.
  void NoteKeys(const KitScriptedFrame& frame) { lastDown_ = frame.keysDown; }
  // Whether the stall probe is running.
  bool Probing() const { return probing_; }

  // The keys of the coming frame, from the world as the last frame left it.
  KitScriptedFrame Next();

  // The probe of a suspected stall: from now on every key the policy knows
  // is tapped in turn (each alone, then the pairs a player tries), over and
  // over, until StopProbe.
  void StartProbe();
  void StopProbe();
  // Full rounds of the probe since StartProbe.
  int ProbeRounds() const { return probeRounds_; }

  // What the player is about: the screen and the intent ("field walk to
  // (30, 12)"), for traces and reports.
  std::string Describe() const;

  // The name of a key code ("Z", "Left", ...), for reports.
  static std::string KeyName(int key);

 private:
  // Where the player is; each has its own habits.
  enum class Context { kTitle, kField, kCommandMenu, kSystemMenu, kStairs, kChoice, kGiveUp, kWaitKey, kWindow,
                       kGameOver };
  enum class Intent { kNone, kWalk, kWander, kDash, kDiagonal, kRest, kTurn, kMap, kFight, kTap, kGroundCommand,
                      kBag, kSystemMenu, kStatus, kGiveUp, kNoise, kVisit };

  Context CurrentContext() const;
  void Title();
  void Field();
  void CommandMenu();
  void SystemMenu();
  void Stairs();
  void Choice();
  void GiveUp();
  void Window();
  void GameOver();
  void Probe();
  void ChooseIntent();
  void ChooseHeadDownIntent();
  bool HeadDownGoal(int* x, int* y) const;
  bool HeadDownBlocked() const;
  bool HeadDownFights();
  int FightDirection();
  void StartRetreat(int fx, int fy);
  void WalkToward(int goalX, int goalY);
  void Noise();
  // In a puzzle for long: time to give it up.
  bool PuzzleOverstayed() const { return gHeroState.area == 99 && floorFrames_ > 3000; }
  // Whether this frame's keys must not confirm (an entry that would quit).
  bool RefusesQuit() const;

  // Hold a key in this frame / tap it (pressed in a frame after one it was up).
  void Hold(int key) { held_.push_back(key); }
  void Tap(int key) { taps_.push_back(key); }
  void HoldDirection(int dir);
  void TapDirection(int dir);
  // The frame's keys from the held and tapped ones, each action on its
  // bound key, without the confirm when `refuseQuit`.
  KitScriptedFrame Emit(bool refuseQuit);

  int Rand(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
  bool Chance(int percent) { return Rand(1000) < percent * 10; }
  bool ChancePerMille(int perMille) { return Rand(1000) < perMille; }
  // A cell the hero can walk to, drawn at random; false (nothing drawn,
  // nothing written) when he can reach none.
  bool ReachableCell(int* x, int* y);

  std::mt19937 rng_;
  Context context_ = Context::kTitle;
  int screen_ = -1;  // the title's state while on the title
  int contextFrames_ = 0;
  Intent intent_ = Intent::kNone;
  int intentFrames_ = 0;
  int intentDir_ = 0;
  int goalX_ = -1, goalY_ = -1;
  int area_ = -1, floor_ = -1;  // the floor the intent was chosen on
  long floorFrames_ = 0;        // frames of play on that floor
  int target_ = 0;       // the entry a menu visit aims for, -1 none
  bool acted_ = false;   // the visit's entry was chosen
  bool usePad_ = false;  // this intent presses pad buttons instead of keys
  int tapGap_ = 0;       // frames to wait before the next tap
  std::vector<int> held_;
  std::vector<int> taps_;
  std::vector<int> lastDown_;
  int lastPad_ = 0;
  bool probing_ = false;
  size_t probeStep_ = 0;
  int probeRounds_ = 0;
  SoakHabits habits_;
  const HubSpot* visit_ = nullptr;  // the hub spot the walk goes to
  int orderX_ = -1, orderY_ = -1;  // the director's goal, -1 none
  int prevX_ = -1, prevY_ = -1;    // the hero's cell at the last frame
  bool movedLastFrame_ = false;
  // The foe the fight strikes heading down, its lowest HP seen and when.
  int fightSlot_ = 0;
  int fightLowHp_ = 0;
  long fightFrames_ = 0, fightSince_ = 0;
  // Its HP when the fight on it began, and when.
  int fightStartHp_ = 0;
  long fightStart_ = 0;
  // Backing off from a foe that holds the way: the cell, until which frame
  // of the floor.
  int retreatX_ = -1, retreatY_ = -1;
  long retreatUntil_ = 0;
};
