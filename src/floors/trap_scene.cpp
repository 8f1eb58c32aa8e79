#include "floors/trap_scene.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/equipment.h"
#include "items/items_state.h"
#include "monsters/hero_damage.h"

namespace trapscene {

bool IsTrapIndex(int t) { return t >= 1 && t < kMaxTraps; }

bool Active(int discKind) { return discKind >= 0 && discKind < kAbilityKinds && gAbilityActive[discKind] != 0; }

void Report(const char* text) {
  SetMessageLine(1, text);
  CommitMessageLines();
}

void ReportF(const char* format, ...) {
  char line[96];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  Report(line);
}

void Show(const char* a, const char* b, int colour) {
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  gMessageScroll = 0;
  SetMessageLine(0, a);
  SetMessageLine(1, b);
  gMessageColorKind = colour;
  gMessageVisible = 1;
  gMessageAge = 0;
}

void Lines(const char* a, const char* b) {
  Show(a, b, gMessageColorKind);
  CommitMessageLines();
}

void Pair(const char* a, const char* b, int colour) { PostMessageAppend(colour, a, b); }

void Wait() { WaitForConfirmKey(); }

void KeepWindow() {
  gMessageVisible = 1;
  gMessageAge = 0;
}

void Hurt(int d, int cause) { HurtHero(d, cause, {.facesDown = true}); }

void SetFiring(int t, int on) {
  if (IsTrapIndex(t)) gTraps[t].firing = on;
}

void StripAllEquipment() {
  TakeBackAttackShare();
  TakeBackDefenceShare();
  gEquippedAttackSlotMask = 0;
  gEquippedDefenceSlotMask = 0;
  gEquippedAbilitySlotMask = 0;
  gEquippedShotSlotMask = 0;
  gEquippedAbilityKind = 0;
  gEquippedShotKind = 0;
  gEquippedShotSlot = 0;
  RecomputeEquipmentEffects();
  gEquippedAttackCursed = 0;
  gEquippedDefenceCursed = 0;
  gEquippedAbilityCursed = 0;
  gEquipStripFlag = 0;
}

bool NothingEquipped() {
  return gEquippedAttackKind == 0 && gEquippedDefenceKind == 0 && gEquippedAbilityKind == 0 &&
         gEquippedShotKind == 0;
}

}  // namespace trapscene
