// The fight arena for the DISC handlers (room 1 over columns 10..30, rows
// 10..25; the hero on (15, 15) facing right): the handler's DISC alone in the
// bag, the sounds it plays recorded.
#pragma once

#include <cstring>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/disc_activation.h"
#include "discs/disc_handlers.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "frame/input.h"
#include "hero/held_states.h"
#include "stage/render_state.h"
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
    Arena::SetUp();  // the records of play and of the screen at their start
    Sounds().clear();
    gSoundState.soundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    // A wait that ended on a press leaves the key down for the next test.
    ClearInputCounters();
    Arena::TearDown();
  }

  // The DISC of `kind` in bag slot 1 with `plus` uses, selected; its handler
  // run with `star`. Returns the frames it presented.
  int Activate(int kind, int star = 0, int plus = 1) {
    fight_test::SelectDiscInBag(kind, plus);
    gRunState.turnTaken = gHeroState.heroStayed = 0;
    FramesPresented();
    DiscHandlerOf(kind)(star);
    return FramesPresented();
  }
  static bool Paid() { return gItemState.inventoryCount == 0 || gItemState.inventory[1].plus == 0; }
  static bool TurnEnded() { return gRunState.turnTaken == 1 && gHeroState.heroStayed == 1; }
  static void HoldHero(int slot) {
    gHeroState.heldBy = slot;
    gHeroState.holderX = gFloorState.monsters[slot].x;
    gHeroState.holderY = gFloorState.monsters[slot].y;
    gHeroState.heldAtX = gHeroState.heroX;
    gHeroState.heldAtY = gHeroState.heroY;
  }
};

}  // namespace disc_test
