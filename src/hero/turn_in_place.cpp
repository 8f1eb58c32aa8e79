// The turn-in-place mode of the turn button: the hero faces the monsters next
// to him one after another, or any way the player presses, and leaves by
// acting, shooting or opening the command menu that way, or by the dash
// button. Turning costs no turn.
#include "hero/turn_in_place.h"

#include <cstring>

#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_act.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/shooting.h"
#include "items/items_state.h"
#include "stage/render_state.h"

namespace {

bool SeesInvisible() { return gHeroState.heroSeeInvisible == 1 || gDiscState.resonanceKind == 166; }

// The monster on (x, y) the offer may face: its slot, or 0.
int OfferableAt(int x, int y) {
  const int slot = MonsterSlotAt(x, y);
  if (slot <= 0 || slot >= kMaxMonsters) return 0;
  const MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 0 || m.kind == 50) return 0;
  if (gItemState.abilityActive[316] == 1) return m.invisible != 1 || SeesInvisible() ? slot : 0;
  if (m.invisible != 0 && !SeesInvisible()) return 0;
  return m.flags == 5 ? 0 : slot;
}

struct Box {
  int xLo, xHi, yLo, yHi;
};

// Faces the next monster next to the hero not yet offered in this cycle;
// when every one was, the cycle starts again.
void Offer(const Box& b) {
  gEffectState.hpReadoutSlot = 0;
  if (gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0 || gHeroState.turnModeOffered[0] == 1) return;
  if (gItemState.abilityActive[316] > 1) return;
  const int cells[10][2] = {{0, 0},         {b.xLo, b.yHi},   {gHeroState.heroX, b.yHi}, {b.xHi, b.yHi},
                            {b.xLo, gHeroState.heroY}, {0, 0},           {b.xHi, gHeroState.heroY}, {b.xLo, b.yLo},
                            {gHeroState.heroX, b.yLo}, {b.xHi, b.yLo}};
  for (int round = 0; round < 2; ++round) {
    bool anyOffered = false;
    for (int dir = 1; dir <= 9; ++dir) {
      if (dir == 5) continue;
      if (gHeroState.turnModeOffered[dir] == 1) {
        anyOffered = true;
        continue;
      }
      const int slot = OfferableAt(cells[dir][0], cells[dir][1]);
      if (slot == 0) continue;
      gHeroState.heroFacing = static_cast<uint8_t>(dir);
      gHeroState.turnModeOffered[dir] = 1;
      gHeroState.turnModeOffered[0] = 1;
      gEffectState.hpReadoutSlot = slot;
      return;
    }
    if (!anyOffered) return;
    std::memset(gHeroState.turnModeOffered, 0, sizeof gHeroState.turnModeOffered);
  }
}

bool Held(int button) { return ButtonCounter(button) >= 1; }

// The facing the player pressed in this frame, 0 for none; the later tests win.
int PressedFacing() {
  int facing = 0;
  if (ButtonPressed(kButtonLeft)) facing = 4;
  if (ButtonPressed(kButtonRight)) facing = 6;
  if (ButtonPressed(kButtonUp)) facing = 8;
  if (ButtonPressed(kButtonDown)) facing = 2;
  if (KeyPressed(kKeyHome)) facing = 7;
  if (Held(kButtonLeft) && Held(kButtonUp)) facing = 7;
  if (KeyPressed(kKeyPageUp)) facing = 9;
  if (Held(kButtonRight) && Held(kButtonUp)) facing = 9;
  if (KeyPressed(kKeyEnd)) facing = 1;
  if (Held(kButtonLeft) && Held(kButtonDown)) facing = 1;
  if (KeyPressed(kKeyPageDown)) facing = 3;
  if (Held(kButtonRight) && Held(kButtonDown)) facing = 3;
  return facing;
}

// The visible monster the hero now faces, shown by the overlay.
int FacedMonster() {
  const int slot = MonsterSlotAt(gHeroState.heroX + DirDx(gHeroState.heroFacing), gHeroState.heroY + DirDy(gHeroState.heroFacing));
  if (slot <= 0 || slot >= kMaxMonsters) return 0;
  const MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 0 || m.kind == 50 || m.kindParam != 0) return 0;
  return m.invisible != 1 || SeesInvisible() ? slot : 0;
}

void OverlayOff() {
  gEffectState.overlaySelector = 0;
  gEffectState.facingArrowShown = 0;
}

}  // namespace

void StartTurnInPlace() {
  std::memset(gHeroState.turnModeOffered, 0, sizeof gHeroState.turnModeOffered);
  ChooseFacingDirection(ClampX(gHeroState.heroX - 1), ClampX(gHeroState.heroX + 1), ClampY(gHeroState.heroY - 1), ClampY(gHeroState.heroY + 1));
}

void ChooseFacingDirection(int xLo, int xHi, int yLo, int yHi) {
  const Box box{xLo, xHi, yLo, yHi};
  Offer(box);
  for (;;) {
    gEffectState.overlaySelector = 1;
    gEffectState.facingArrowShown = 1;
    PresentFrame();
    if (PumpModalFrame() != 0) {
      OverlayOff();
      return;
    }
    if (const int facing = PressedFacing(); facing != 0) {
      gHeroState.heroFacing = static_cast<uint8_t>(facing);
      gEffectState.hpReadoutSlot = FacedMonster();
      PresentFrame();
    }
    if (ButtonPressed(kButtonTurn)) {
      gHeroState.turnModeOffered[0] = 0;
      Offer(box);
      continue;
    }
    if (ButtonPressed(kButtonCancel)) {
      WaitForKeysReleased();
      OverlayOff();
      return;
    }
    if (ButtonPressed(kButtonConfirm) && gRenderState.selfShotTurns == 0) {
      OverlayOff();
      gEffectState.attackAnimStep = 1;
      ActInFacingDirection();
      return;
    }
    if (ButtonPressed(kButtonShoot)) {
      OverlayOff();
      gItemState.selItemSlot = gItemState.equippedShotSlot;
      gHeroState.shotFromButton = 1;
      FireShot();
      return;
    }
    if (ButtonPressed(kButtonMenu) && gRenderState.selfShotTurns == 0) {
      OverlayOff();
      OpenCommandMenu();
      return;
    }
  }
}
