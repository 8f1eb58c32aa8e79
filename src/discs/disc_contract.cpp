/*
 * Carries out the shared steps of a DISC handler. Pay may leave discVanished set and Close acts on
 * it before ending the turn, so a handler that has paid must close exactly once.
 */
#include "discs/disc_contract.h"

#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "items/floor_moves.h"
#include "stage/render_state.h"

namespace disc {

void Pay(int32_t id) { ConsumeDiscUse(id); }

void TakeStar(int32_t star) {
  if (star == 1) {
    gRenderState.starEffect = 1;
  } else if (star == 0 || star == 2 || star == 3) {
    gRenderState.starEffect = 11;
  }
}

bool ShowBoostPage() {
  if (gDiscState.activationBoost != 1) return false;
  PostMessageReplace(1, "発動能力がパワーアップしている！");
  WaitForConfirmKey();
  return true;
}

void Refuse(const char* line) {
  PostMessageReplace(1, line);
  PresentFrames(5);
}

void Close(int frames) {
  PresentFrames(frames);
  if (gDiscState.discVanished == 1) {
    // Cleared as it is used, so the message cannot appear again at a later close.
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
  }
  UseTurn();
}

}  // namespace disc
