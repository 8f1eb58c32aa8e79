/*
 * Short helpers that trap handlers chain into a scene: they write the message window, wait for the
 * player, hurt the hero and take off equipment. They pass no data to each other; what they share
 * is gFrameState, gFloorState and gItemState, so a later call builds on what an earlier one left
 * there.
 */
#include "floors/trap_scene.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/equipment.h"
#include "items/items_state.h"
#include "monsters/hero_damage.h"

namespace trapscene {

bool IsTrapIndex(int t) { return t >= 1 && t < kMaxTraps; }

// The range is tested before the array is read, so a kind such as -1 gives false.
bool Active(int discKind) { return discKind >= 0 && discKind < kAbilityKinds && gItemState.abilityActive[discKind] != 0; }

void Report(const char* text) {
  SetMessageLine(1, text);
  CommitMessageLines();
}

void ReportF(const char* format, ...) {
  char line[96];
  va_list args;
  va_start(args, format);
  // Text past 95 bytes is cut off, since the last byte of the buffer holds the terminator.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Report(line);
}

void Show(const char* a, const char* b, int colour) {
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageScroll = 0;
  SetMessageLine(0, a);
  SetMessageLine(1, b);
  gFrameState.messageColorKind = colour;
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

void Lines(const char* a, const char* b) {
  // Passing the current colour kind back in makes Show rewrite the same value.
  Show(a, b, gFrameState.messageColorKind);
  CommitMessageLines();
}

void Pair(const char* a, const char* b, int colour) { PostMessageAppend(colour, a, b); }

void Wait() { WaitForConfirmKey(); }

void KeepWindow() {
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
}

void Hurt(int d, int cause) { HurtHero(d, cause, {.facesDown = true}); }

void SetFiring(int t, int on) {
  if (IsTrapIndex(t)) gFloorState.traps[t].firing = on;
}

void StripAllEquipment() {
  // Both shares are taken back while the masks and the worn kinds still hold their old values.
  TakeBackAttackShare();
  TakeBackDefenceShare();
  gItemState.equippedAttackSlotMask = 0;
  gItemState.equippedDefenceSlotMask = 0;
  gItemState.equippedAbilitySlotMask = 0;
  gItemState.equippedShotSlotMask = 0;
  gItemState.equippedAbilityKind = 0;
  gItemState.equippedShotKind = 0;
  gItemState.equippedShotSlot = 0;
  RecomputeEquipmentEffects();
  gItemState.equippedAttackCursed = 0;
  gItemState.equippedDefenceCursed = 0;
  gItemState.equippedAbilityCursed = 0;
  gItemState.equipStripFlag = 0;
}

bool NothingEquipped() {
  return gItemState.equippedAttackKind == 0 && gItemState.equippedDefenceKind == 0 && gItemState.equippedAbilityKind == 0 &&
         gItemState.equippedShotKind == 0;
}

}  // namespace trapscene
