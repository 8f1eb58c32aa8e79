// The fight arena for the DISC handlers (room 1 over columns 10..30, rows
// 10..25; the hero on (15, 15) facing right): the handler's DISC alone in the
// bag, the sounds it plays recorded.
#pragma once

#include <cstring>
#include <vector>

#include "audio/music.h"
#include "discs/disc_activation.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"
#include "frame/input.h"
#include "hero/held_states.h"
#include "render/render_state.h"
#include "support/fight_world.h"

namespace disc_test {

inline std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
inline void RecordSound(int id) { Sounds().push_back(id); }

class DiscHandlers : public fight_test::Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    std::memset(gStairsGrid, 0, sizeof gStairsGrid);
    gDiscVanished = 0;
    gActivationBoost = 0;
    gExemptMonsterSlot = 0;
    gHeldBy = gHolderX = gHolderY = gHeldAtX = gHeldAtY = 0;
    gInTower = gTowerX = gTowerY = 0;
    gHeroWallWalk = 0;
    gHeroGuardTurns = 0;
    gGuardPose = 0;
    gColdFireResist = 0;
    gHeroHidden = 0;
    gScreenTintOn = 0;
    Sounds().clear();
    gSoundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundEffectTrace = nullptr;
    // A wait that ended on a press leaves the key down for the next test.
    ClearInputCounters();
    Arena::TearDown();
  }

  // The DISC of `kind` in bag slot 1 with `plus` uses, selected; its handler
  // run with `star`. Returns the frames it presented.
  int Activate(int kind, int star = 0, int plus = 1) {
    fight_test::SelectDiscInBag(kind, plus);
    gTurnTaken = gHeroStayed = 0;
    FramesPresented();
    DiscHandlerOf(kind)(star);
    return FramesPresented();
  }
  static bool Paid() { return gInventoryCount == 0 || gInventory[1].plus == 0; }
  static bool TurnEnded() { return gTurnTaken == 1 && gHeroStayed == 1; }
  static void HoldHero(int slot) {
    gHeldBy = slot;
    gHolderX = gMonsters[slot].x;
    gHolderY = gMonsters[slot].y;
    gHeldAtX = gHeroX;
    gHeldAtY = gHeroY;
  }
};

}  // namespace disc_test
