// make_hub_slot: writes save slot 1 (and the settings) of a new game whose
// hero stands in the hotel, ready to play, for scripts that drive the game
// in a window from there (tools/shots_chat.sh).
//
//   make_hub_slot          (in a folder holding the data set; writes 00.dat and 01*.dat there)
//
// The game itself runs on the headless back end: a player confirms on every
// other frame through the title (a new game in slot 1), the opening and the
// hotel's first scene, until the play loop has waited in the hotel for 30
// frames with nothing pressed; the window is then closed, and the game saves
// the slot and the settings as it does whenever it ends. Exits 1 when the
// hotel is not reached within 20,000 frames.
#include <cstdio>
#include <cstdlib>

#include "frame/input.h"
#include "hero/hero_state.h"
#include "turn/turn_cycle.h"
#include "kit/kit_headless.h"
#include "run/run_state.h"
#include "shell/program.h"

namespace {

constexpr long kMostFrames = 20000;
constexpr int kQuietFrames = 30;

int gDepth = 0;  // inside a play step or a world turn: scenes pump from there
long gFrames = 0;
int gQuiet = 0;

void PlayStep() {
  ++gDepth;
  StepPlayFrame();
  --gDepth;
}

void WorldTurn() {
  ++gDepth;
  RunWorldTurn();
  --gDepth;
}

KitScriptedFrame Player() {
  ++gFrames;
  if (gFrames > kMostFrames) {
    std::fprintf(stderr, "make_hub_slot: the hotel was not reached in %ld frames\n", kMostFrames);
    std::_Exit(1);
  }
  // The play loop's own pump in the hotel, with no scene running: the
  // player only waits, so that nothing is talked to.
  if (gDepth == 0 && gRunState.titleActive == 0 && gRunState.programState == kStatePlay && gHeroState.area == 0) {
    if (++gQuiet >= kQuietFrames) KitHeadlessRequestClose();
    return {};
  }
  gQuiet = 0;
  return gFrames % 2 == 0 ? KitScriptedFrame{{kKeyZ}, 0} : KitScriptedFrame{};
}

}  // namespace

int main() {
  setenv("GARNEO_BACKEND", "headless", 1);
  KitHeadlessSetMessageBoxEcho(false);
  KitHeadlessSetFrameSource(Player);
  gShellSeams.playStep = PlayStep;
  gShellSeams.worldTurn = WorldTurn;
  return WinMain();
}
