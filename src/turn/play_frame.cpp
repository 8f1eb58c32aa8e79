// The play frame: its head (death, rescue, lost turns, held and forced
// states, the reopened item menu) and the dispatch of one command from the
// bound buttons to the hero's acts.
#include "turn/turn_cycle.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/discs_state.h"
#include "discs/quick_heal.h"
#include "stage/effects_state.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/held_states.h"
#include "hero/hero_act.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

void Trace(const char* step) {
  if (gHeroState.playFrameTrace != nullptr) gHeroState.playFrameTrace(step);
}

bool Held(int button) { return ButtonCounter(button) >= 1; }
bool Up(int button) { return ButtonCounter(button) == 0; }

void ClearReopenFlags() {
  gItemState.reopenItemMenu = 0;
  gMonsterState.combatHappened = 0;
}

// The turn passes without an action.
void LoseTurn() {
  gHeroState.heroStayed = 1;
  ClearReopenFlags();
  gRunState.turnTaken = 1;
}

// A state that takes the whole frame: its handler runs in place of a
// command, and the item menu does not reopen after it.
bool TakeFrame(const char* step, void (*handler)()) {
  ClearReopenFlags();
  Trace(step);
  handler();
  return true;
}

// Diagonal keys of the diagonal mode: the key pressed, or its arrow pair held.
int PressedDiagonalDirection() {
  if (KeyPressed(kKeyHome) || (Held(kButtonLeft) && Held(kButtonUp))) return 7;
  if (KeyPressed(kKeyPageUp) || (Held(kButtonRight) && Held(kButtonUp))) return 9;
  if (KeyPressed(kKeyEnd) || (Held(kButtonLeft) && Held(kButtonDown))) return 1;
  if (KeyPressed(kKeyPageDown) || (Held(kButtonRight) && Held(kButtonDown))) return 3;
  return 0;
}

// --- Frame head ----------------------------------------------------------

// The random item use of a confused moment: a random carried item is thrown,
// pressed, shot or used as its kind allows. The turn passes either way.
void RunRandomItemUse() {
  gHubState.randomItemEvent = 0;
  if (gItemState.inventoryCount < 1) {
    LoseTurn();
    return;
  }
  const int count = gItemState.inventoryCount > 20 ? 20 : gItemState.inventoryCount;
  const int slot = GetRand(count - 1) + 1;
  gItemState.selItemSlot = slot;
  gItemState.selItemSource = 0;
  gItemState.selFromFloor = 0;
  gItemState.selItemKind = gItemState.inventory[slot].kind;
  const int kind = gItemState.selItemKind;
  if (kind == 583 || kind == 590 || kind == 592 || kind == 567 || kind == 565 || kind == 106 || kind == 319 ||
      (kind >= 800 && kind <= 849) || kind > 911) {
    gItemState.selItemSource = 0;
    Trace("ThrowSelectedItem");
    ThrowSelectedItem();
  } else if (kind >= 850 && kind <= 911) {
    Trace("PressSelectedItem");
    PressSelectedItem();
  } else if (kind >= 400 && kind <= 499) {
    gItemState.itemCommandStage = 0;
    gMenuState.inventoryWindowOpen = 0;
    Trace("FireShot");
    FireShot();
  } else if (kind >= 100 && kind <= 399) {
    gItemState.equipMode = GetRand(2) + 1;
    Trace("UseOrEquipSelectedItem");
    UseOrEquipSelectedItem();
  } else {
    Trace("UseOrEquipSelectedItem");
    UseOrEquipSelectedItem();
  }
  gHeroState.heroStayed = 1;
  PresentFrames(10);
  gRunState.turnTaken = 1;
}

// The item command window comes back on the slot it was left on.
void ReopenItemMenu() {
  PresentFrames(5);
  gItemState.reopenItemMenu = 0;
  gFrameState.messageVisible = 0;
  gMenuState.statusPanelsOpen = 0;
  gMenuState.commandMenuOpen = 0;
  int slot = gItemState.reopenItemSlot;
  if (slot < 0 || slot > 20) slot = 0;
  gMenuState.inventoryWindowOpen = 1;
  if (slot == 0) {
    gItemState.itemListMode = 3;
    gItemState.listCursorY = 45;
  } else if (slot <= 10) {
    gItemState.itemListMode = 1;
    gItemState.listCursorY = 45 + 22 * (slot - 1);
  } else {
    gItemState.itemListMode = 2;
    gItemState.listCursorY = 45 + 22 * (slot - 11);
  }
  gItemState.selItemSlot = slot;
  gItemState.selItemKind = gItemState.inventory[slot].kind;
  gItemState.selItemSource = 0;
  // The command window as the list's confirm opens it: drawn, its cursor on
  // the first row (the pick-up row on the page of the item underfoot).
  PrepareItemCommandWindow(slot == 0 ? kItemCommandPickUp : kItemCommandFirst);
  gItemState.underfootCommand = slot == 0 ? 1 : 0;
  PlaySoundEffect(212);
  Trace("BuildItemCommandList");
  if (BuildItemCommandList() != 0) {
    Trace("RunItemListMenu");
    RunItemListMenu();
  }
}

// Returns true when the frame head ended the frame.
bool RunFrameHead() {
  gHeroState.heroDamageThisTurn = 0;
  gHeroState.damageValue = 0;
  gHeroState.shopWelcomed = 0;
  // A step taken back earlier leaves no stale "not a step" mark behind: the
  // mark would let a later step skip the move rules.
  gHeroState.heroStayed = 0;

  if (gHeroState.heroHp < 1) gHeroState.heroDead = 1;
  if (gHeroState.heroDead != 0) return TakeFrame("RunHeroDeath", RunHeroDeath);

  const int tile = TileAt(gHeroState.heroX, gHeroState.heroY);
  if ((tile == kTileWater && !HeroMayStandOnWater()) || (tile == kTileWall && gHeroState.heroWallWalk == 0)) {
    gFloorState.warpWithFade = 1;
    ClearReopenFlags();
    PlaySoundEffect(216);
    Trace("WarpHeroToRandomTile");
    WarpHeroToRandomTile();
    return true;
  }

  if (gHeroState.timeStopTurns >= 1) {
    gHeroState.heroStayed = 1;
    ClearReopenFlags();
    PresentFrames(10);
    gRunState.turnTaken = 1;
    return true;
  }

  if (gHubState.randomItemEvent == 1) {
    RunRandomItemUse();
    return true;
  }

  if (gHeroState.heroFixedInPlace == 2) {
    gHeroState.heroFixedInPlace = 0;
    ClearReopenFlags();
    Trace("ShowCanMoveAgainMessage");
    ShowCanMoveAgainMessage();
  }

  if (gHeroState.fadingCounter >= 1 && gHeroState.fadingCounter <= 29) {
    LoseTurn();
    return true;
  }
  if (gHeroState.fadingCounter >= 30) {
    Trace("UpdateBodySplitState");
    UpdateBodySplitState();
    if (gHeroState.heroHp < 1) return true;
    if (gHeroState.fadingCounter != 0) {
      LoseTurn();
      return true;
    }
  }

  if (static_cast<int8_t>(gHeroState.heroFlattenedTurns) > 0) return TakeFrame("HandleFlattenedFrame", HandleFlattenedFrame);
  if (gHeroState.heroFrozenTurns != 0) return TakeFrame("HandleFrozenFrame", HandleFrozenFrame);
  if (gHeroState.heroAsleepTurns != 0) return TakeFrame("HandleAsleepFrame", HandleAsleepFrame);
  if (static_cast<int8_t>(gHeroState.heroGuardTurns) > 0) return TakeFrame("HandleGuardingFrame", HandleGuardingFrame);
  if (gHeroState.heroParalysedTurns != 0) {
    if (CarriesMuffler()) return TakeFrame("CureParalysisWithMuffler", CureParalysisWithMuffler);
    return TakeFrame("HandleParalysedFrame", HandleParalysedFrame);
  }

  if (gItemState.reopenItemMenu == 1 && gMonsterState.combatHappened == 0) {
    ReopenItemMenu();
    return true;
  }

  gItemState.reopenItemMenu = 0;
  gMonsterState.combatHappened = 0;
  gItemState.selFromFloor = 0;
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  if (gHeroState.scoldEpisodeTurns >= 1 || gHeroState.altPersonaCounter >= 1) {
    Trace("RunForcedWalk");
    RunForcedWalk();
    return true;
  }
  return false;
}

// --- Command dispatch ----------------------------------------------------

bool FIsBoundKey() {
  for (int i = 0; i < kActionKeys; ++i) {
    if (gFrameState.keyBindings[i] == kKeyF) return true;
  }
  return false;
}

void QuickUse() {
  for (int slot = 1; slot <= gItemState.inventoryCount && slot <= 20; ++slot) {
    if (gItemState.inventory[slot].kind == 401) {
      // The charge is taken from this bag slot.
      gItemState.selItemSlot = slot;
      gItemState.selItemSource = 0;
      gItemState.selFromFloor = 0;
      Trace("ActivateQuickHealCharge");
      ActivateQuickHealCharge();
      return;
    }
  }
}

void DispatchCommand() {
  if (Held(kButtonDiagonal)) {
    const int dir = PressedDiagonalDirection();
    if (dir != 0) {
      StepHeroToward(dir);
    } else if (KeyPressed(kKeyQ)) {
      Trace("PromptGiveUp");
      PromptGiveUp();
    }
    return;
  }
  if (Held(kButtonCancel) && TileAt(gHeroState.heroX, gHeroState.heroY) != kTileWall) {
    Trace("StepHeroDash");
    StepHeroDash();
    return;
  }
  if (Up(kButtonCancel)) gHeroState.heroDashing = 0;

  if (ButtonCounter(kButtonConfirm) % 5 == 1 && gRenderState.selfShotTurns == 0) {
    gEffectState.attackAnimStep = 1;
    Trace("ActInFacingDirection");
    ActInFacingDirection();
    return;
  }
  if (ButtonPressed(kButtonQuickUse) && gRenderState.selfShotTurns == 0 && gMonsterState.mirrorCaptor == 0 && !FIsBoundKey()) {
    QuickUse();
    return;
  }
  if (ButtonPressed(kButtonMenu) && gRenderState.selfShotTurns == 0) {
    OpenCommandMenu();
    return;
  }
  if (ButtonPressed(kButtonShoot)) {
    gItemState.selItemSlot = gItemState.equippedShotSlot;
    gHeroState.shotFromButton = 1;
    Trace("FireShot");
    FireShot();
    return;
  }
  if (Held(kButtonTurn)) {
    Trace("StartTurnInPlace");
    StartTurnInPlace();
    return;
  }
  const int dir = HeldStepDirection();
  if (dir != 0) {
    StepHeroToward(dir);
    return;
  }
  gRenderState.mapHeld = (Held(kButtonMap) && gFloorState.inHub == 0) ? 1 : 0;
}

}  // namespace

void StepPlayFrame() {
  if (RunFrameHead()) return;
  DispatchCommand();
}
