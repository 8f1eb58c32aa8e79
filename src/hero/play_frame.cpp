/*
 * Runs one frame of the hero's play: the frame head deals with death, bad ground and states that
 * take the frame, and a command is read only when none of them did. A step is written into gHeroX
 * and gHeroY first and judged afterwards, so a refused step is put back from gHeroPrevX and
 * gHeroPrevY. The head saves that pair just before the command, and the step rules rely on it
 * being fresh. gTurnTaken reports that the turn is spent, and gHeroStayed marks a turn spent
 * without a step. The dash, the rest and the two hub scenes are built on the same state.
 */
#include "hero/play_frame.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/discs_state.h"
#include "discs/quick_heal.h"
#include "effects/small_overlays.h"  // up: sets the swing and flight overlays
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/held_states.h"
#include "hero/hero_act.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "hero/turn_cycle.h"
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/command_menus.h"  // up: opens the command menu and the give-up question
#include "menus/menus_state.h"  // up: reads and closes the open windows
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/render_state.h"  // up: sets what the picture shows
#include "resources/resources.h"
#include "run/run_state.h"

uint8_t gShotFromButton = 0;
// Receives the name of a routine just before it is called; null switches the tracing off.
void (*gPlayFrameTrace)(const char* step) = nullptr;

namespace {

// Creature flags the command step tests.
constexpr uint32_t kFlagNeutral = 0x08;
// Tested together with the neutral bit: either one keeps a monster from disturbing a rest and lets
// most kinds trade places with the hero.
constexpr uint32_t kFlagCompanion = 0x10;

void Trace(const char* step) {
  if (gPlayFrameTrace != nullptr) gPlayFrameTrace(step);
}

// Held and Up are not exact opposites: a negative counter would be neither.
bool Held(int button) { return ButtonCounter(button) >= 1; }
bool Up(int button) { return ButtonCounter(button) == 0; }
bool KeyHeld(int key) { return gKeyCounters[key] >= 1; }

// Directions are laid out like the number pad, so the odd ones are the corners and 10 - dir is the
// opposite way: 7 and 3, 4 and 6.
bool IsDiagonal(int dir) { return dir == 1 || dir == 3 || dir == 7 || dir == 9; }

// Only the cell goes back. The facing stays turned toward the refused cell, and the turn is not
// marked as taken.
void UndoStep() {
  gHeroX = static_cast<uint8_t>(gHeroPrevX);
  gHeroY = static_cast<uint8_t>(gHeroPrevY);
}

// The item menu reopens on a request with no combat since, so both flags are dropped together.
void ClearReopenFlags() {
  gReopenItemMenu = 0;
  gCombatHappened = 0;
}

// The turn passes without an action.
void LoseTurn() {
  gHeroStayed = 1;
  ClearReopenFlags();
  gTurnTaken = 1;
}

// A state that takes the whole frame: its handler runs in place of a
// command, and the item menu does not reopen after it.
bool TakeFrame(const char* step, void (*handler)()) {
  // The result is always true so that the frame head can return it directly. gTurnTaken is not set
  // here.
  ClearReopenFlags();
  Trace(step);
  handler();
  return true;
}

// The scold episode, the second persona or either time stop of the hero's
// side keeps the tower and the warden from holding him.
bool HeroFreeOfRoomHolds() {
  return gScoldEpisodeTurns == 0 && gAltPersonaCounter == 0 && gTimeErased == 0 && gHeroTimeStop == 0;
}

// Diagonal keys of the diagonal mode: the key pressed, or its arrow pair held.
int PressedDiagonalDirection() {
  if (KeyPressed(kKeyHome) || (Held(kButtonLeft) && Held(kButtonUp))) return 7;
  if (KeyPressed(kKeyPageUp) || (Held(kButtonRight) && Held(kButtonUp))) return 9;
  if (KeyPressed(kKeyEnd) || (Held(kButtonLeft) && Held(kButtonDown))) return 1;
  if (KeyPressed(kKeyPageDown) || (Held(kButtonRight) && Held(kButtonDown))) return 3;
  return 0;
}

// Whether the direction keys of facing `dir` are still held.
bool FacingKeysHeld(int dir) {
  // A straight facing asks for its own arrow alone, so 4 still counts as held when up is pressed
  // as well; a diagonal needs its key or both arrows.
  switch (dir) {
    case 7: return KeyHeld(kKeyHome) || (Held(kButtonLeft) && Held(kButtonUp));
    case 9: return KeyHeld(kKeyPageUp) || (Held(kButtonRight) && Held(kButtonUp));
    case 1: return KeyHeld(kKeyEnd) || (Held(kButtonLeft) && Held(kButtonDown));
    case 3: return KeyHeld(kKeyPageDown) || (Held(kButtonRight) && Held(kButtonDown));
    case 4: return Held(kButtonLeft);
    case 6: return Held(kButtonRight);
    case 8: return Held(kButtonUp);
    case 2: return Held(kButtonDown);
    default: return false;
  }
}

// --- Frame head ----------------------------------------------------------

// The random item use of a confused moment: a random carried item is thrown,
// pressed, shot or used as its kind allows. The turn passes either way.
void RunRandomItemUse() {
  // Cleared before anything else, so one event gives one use even when the bag is empty.
  gRandomItemEvent = 0;
  if (gInventoryCount < 1) {
    LoseTurn();
    return;
  }
  const int count = gInventoryCount > 20 ? 20 : gInventoryCount;
  // GetRand includes its upper bound: with 20 items GetRand(19) gives 0..19, so the slot is 1..20.
  // Slot 0 is the item underfoot and is never drawn.
  const int slot = GetRand(count - 1) + 1;
  gSelItemSlot = slot;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gSelItemKind = gInventory[slot].kind;
  const int kind = gSelItemKind;
  // This test must come first: 106 and 319 also lie in the 100..399 range below and would be used
  // or equipped instead of thrown.
  if (kind == 583 || kind == 590 || kind == 592 || kind == 567 || kind == 565 || kind == 106 || kind == 319 ||
      (kind >= 800 && kind <= 849) || kind > 911) {
    gSelItemSource = 0;
    Trace("ThrowSelectedItem");
    ThrowSelectedItem();
  } else if (kind >= 850 && kind <= 911) {
    Trace("PressSelectedItem");
    PressSelectedItem();
  } else if (kind >= 400 && kind <= 499) {
    gItemCommandStage = 0;
    gInventoryWindowOpen = 0;
    Trace("FireShot");
    FireShot();
  } else if (kind >= 100 && kind <= 399) {
    // Gives one of the modes 1, 2 or 3.
    gEquipMode = GetRand(2) + 1;
    Trace("UseOrEquipSelectedItem");
    UseOrEquipSelectedItem();
  } else {
    Trace("UseOrEquipSelectedItem");
    UseOrEquipSelectedItem();
  }
  // Set after the item routine has run, so the turn counts as a stay whatever that routine left in
  // the flag.
  gHeroStayed = 1;
  PresentFrames(10);
  gTurnTaken = 1;
}

// The item command window comes back on the slot it was left on.
void ReopenItemMenu() {
  PresentFrames(5);
  gReopenItemMenu = 0;
  gMessageVisible = 0;
  gStatusPanelsOpen = 0;
  gCommandMenuOpen = 0;
  int slot = gReopenItemSlot;
  // A slot outside the bag falls back to 0, the item underfoot.
  if (slot < 0 || slot > 20) slot = 0;
  gInventoryWindowOpen = 1;
  if (slot == 0) {
    gItemListMode = 3;
    gListCursorY = 45;
  } else if (slot <= 10) {
    gItemListMode = 1;
    // Ten rows to a page, 22 pixels apart from 45: slot 3 on the first page and slot 13 on the
    // second both put the cursor at 89.
    gListCursorY = 45 + 22 * (slot - 1);
  } else {
    gItemListMode = 2;
    gListCursorY = 45 + 22 * (slot - 11);
  }
  gSelItemSlot = slot;
  gSelItemKind = gInventory[slot].kind;
  gSelItemSource = 0;
  // The command window as the list's confirm opens it: drawn, its cursor on
  // the first row (the pick-up row on the page of the item underfoot).
  PrepareItemCommandWindow(slot == 0 ? kItemCommandPickUp : kItemCommandFirst);
  gUnderfootCommand = slot == 0 ? 1 : 0;
  PlaySoundEffect(212);
  Trace("BuildItemCommandList");
  if (BuildItemCommandList() != 0) {
    Trace("RunItemListMenu");
    RunItemListMenu();
  }
}

// Returns true when the frame head ended the frame.
bool RunFrameHead() {
  // The checks below run in order of precedence, and the first that takes the frame returns true.
  // Moving one changes which state wins when several hold at once.
  gHeroDamageThisTurn = 0;
  gDamageValue = 0;
  gShopWelcomed = 0;
  // A step taken back earlier leaves no stale "not a step" mark behind: the
  // mark would let a later step skip the move rules.
  gHeroStayed = 0;

  // Tested before all other states, so a hero without hit points neither warps nor acts.
  if (gHeroHp < 1) gHeroDead = 1;
  if (gHeroDead != 0) return TakeFrame("RunHeroDeath", RunHeroDeath);

  const int tile = TileAt(gHeroX, gHeroY);
  // Catches a hero whose leave to stand here has ended since he stepped on, for instance when the
  // wall walk runs out inside a wall. He is moved before any command can start from such a cell.
  if ((tile == kTileWater && !HeroMayStandOnWater()) || (tile == kTileWall && gHeroWallWalk == 0)) {
    gWarpWithFade = 1;
    ClearReopenFlags();
    PlaySoundEffect(216);
    Trace("WarpHeroToRandomTile");
    WarpHeroToRandomTile();
    return true;
  }

  // Placed before the body states, so their handlers do not run while this counter lasts; each
  // frame here waits ten pictures and spends the turn.
  if (gTimeStopTurns >= 1) {
    gHeroStayed = 1;
    ClearReopenFlags();
    PresentFrames(10);
    gTurnTaken = 1;
    return true;
  }

  if (gRandomItemEvent == 1) {
    RunRandomItemUse();
    return true;
  }

  // The value 2 asks for the release message. It is cleared before the command because
  // ValidateHeroStep holds the hero at any value from 1 up, and the frame then goes on as usual.
  if (gHeroFixedInPlace == 2) {
    gHeroFixedInPlace = 0;
    ClearReopenFlags();
    Trace("ShowCanMoveAgainMessage");
    ShowCanMoveAgainMessage();
  }

  if (gFadingCounter >= 1 && gFadingCounter <= 29) {
    LoseTurn();
    return true;
  }
  // From 30 up the state is updated first. If that brings the counter to 0 the hero keeps his
  // frame; otherwise the turn is lost as below 30.
  if (gFadingCounter >= 30) {
    Trace("UpdateBodySplitState");
    UpdateBodySplitState();
    // No turn is spent here: the next frame head finds the empty hit points and starts the death.
    if (gHeroHp < 1) return true;
    if (gFadingCounter != 0) {
      LoseTurn();
      return true;
    }
  }

  // Read as a signed byte, so a stored 255 counts as -1 and does not take the frame. The frozen,
  // asleep and paralysed counters are tested for any nonzero value instead.
  if (static_cast<int8_t>(gHeroFlattenedTurns) > 0) return TakeFrame("HandleFlattenedFrame", HandleFlattenedFrame);
  if (gHeroFrozenTurns != 0) return TakeFrame("HandleFrozenFrame", HandleFrozenFrame);
  if (gHeroAsleepTurns != 0) return TakeFrame("HandleAsleepFrame", HandleAsleepFrame);
  if (static_cast<int8_t>(gHeroGuardTurns) > 0) return TakeFrame("HandleGuardingFrame", HandleGuardingFrame);
  if (gHeroParalysedTurns != 0) {
    if (CarriesMuffler()) return TakeFrame("CureParalysisWithMuffler", CureParalysisWithMuffler);
    return TakeFrame("HandleParalysedFrame", HandleParalysedFrame);
  }

  // Comes after the states above, so a hero who cannot act does not get his menu back until they
  // have passed.
  if (gReopenItemMenu == 1 && gCombatHappened == 0) {
    ReopenItemMenu();
    return true;
  }

  gReopenItemMenu = 0;
  gCombatHappened = 0;
  gSelFromFloor = 0;
  // The cell every refused step of this frame returns to. It must be saved before the forced walk
  // or a command moves him.
  gHeroPrevX = gHeroX;
  gHeroPrevY = gHeroY;
  if (gScoldEpisodeTurns >= 1 || gAltPersonaCounter >= 1) {
    Trace("RunForcedWalk");
    RunForcedWalk();
    return true;
  }
  return false;
}

// --- Command dispatch ----------------------------------------------------

bool FIsBoundKey() {
  // While F is bound to an action, the quick-use command is refused.
  for (int i = 0; i < kActionKeys; ++i) {
    if (gKeyBindings[i] == kKeyF) return true;
  }
  return false;
}

// Uses the first slot that holds kind 401. Without one nothing happens and no turn passes.
void QuickUse() {
  for (int slot = 1; slot <= gInventoryCount && slot <= 20; ++slot) {
    if (gInventory[slot].kind == 401) {
      // The charge is taken from this bag slot.
      gSelItemSlot = slot;
      gSelItemSource = 0;
      gSelFromFloor = 0;
      Trace("ActivateQuickHealCharge");
      ActivateQuickHealCharge();
      return;
    }
  }
}

// The first matching command ends the dispatch, so the order is the priority among buttons held
// together.
void DispatchCommand() {
  // This mode takes the whole dispatch: without a diagonal only Q is looked at, so a lone arrow
  // does not move him.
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
  // Inside a wall the held button does not dash, and the dispatch goes on to the commands below.
  if (Held(kButtonCancel) && TileAt(gHeroX, gHeroY) != kTileWall) {
    Trace("StepHeroDash");
    StepHeroDash();
    return;
  }
  if (Up(kButtonCancel)) gHeroDashing = 0;

  // Fires at counter values 1, 6, 11 and so on, so holding the button repeats the act every five
  // frames.
  if (ButtonCounter(kButtonConfirm) % 5 == 1 && gSelfShotTurns == 0) {
    gAttackAnimStep = 1;
    Trace("ActInFacingDirection");
    ActInFacingDirection();
    return;
  }
  if (ButtonPressed(kButtonQuickUse) && gSelfShotTurns == 0 && gMirrorCaptor == 0 && !FIsBoundKey()) {
    QuickUse();
    return;
  }
  if (ButtonPressed(kButtonMenu) && gSelfShotTurns == 0) {
    OpenCommandMenu();
    return;
  }
  if (ButtonPressed(kButtonShoot)) {
    gSelItemSlot = gEquippedShotSlot;
    gShotFromButton = 1;
    Trace("FireShot");
    FireShot();
    return;
  }
  // Tested before the plain step, so arrows held together with this button do not walk him off his
  // cell.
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
  // Reached only when no command above claimed the frame; on other frames gMapHeld keeps its last
  // value.
  gMapHeld = (Held(kButtonMap) && gInHub == 0) ? 1 : 0;
}

// --- Move rules ----------------------------------------------------------

// The photo room's warden (kind 31) keeps the hero in its room while it is
// awake and able to see.
bool WardenHoldsRoom() {
  const int room = gHeroRoom;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (m.kind != 31 || m.room != room) continue;
    // Any one of these states lets the hero pass. One warden in full possession of its senses is
    // enough to hold the room.
    if (m.order == 0 && m.sleep == 0 && m.berserkTurns == 0 && m.stunTurns == 0 && m.confusedTurns == 0 &&
        m.blindTurns == 0) {
      return true;
    }
  }
  return false;
}

bool WaterTouchesRoom(int x, int y, int room) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      // Room cells carry their room's number as tile value. At the grid's edge a neighbour may
      // clamp back onto (x, y), which does no harm because the caller asks about a water cell.
      if (TileAt(ClampX(x + dx), ClampY(y + dy)) == room) return true;
    }
  }
  return false;
}

// Returns true when the warden refused the step (the hero is back on his cell).
bool WardenRefuses(int x, int y, int tile) {
  if (gHeroRoom == kTileCorridor) return false;
  // Only water and corridor cells count as ways out; steps onto other tiles are left to the other
  // rules.
  if (tile != kTileWater && tile != kTileCorridor) return false;
  if (!HeroFreeOfRoomHolds()) return false;
  const int ability = gEquippedAbilityKind;
  if (ability == 112 || ability == 204 || ability == 394 || ability == 395) return false;
  if (!WardenHoldsRoom()) return false;
  // Water bordering the room still belongs to it for this rule, so a hero who can stand on water
  // may use it.
  if (tile == kTileWater && WaterTouchesRoom(x, y, gHeroRoom)) return false;
  UndoStep();
  gHeroDashing = 0;
  // With a monster on the cell the step would fail anyway, so it is refused without the flash and
  // the message.
  if (LiveMonsterAt(x, y) != 0) return true;
  FillWorkScreen(GetColor(255, 255, 255));
  gFadeAlpha = 255;
  PlaySoundEffect(206);
  gFadeImageMode = 1;
  PresentFrame();
  gFadeImageMode = 0;
  PostMessageReplace(1, "写真の親父がいるため", "この部屋から出ることができない！");
  PresentFrames(9);
  return true;
}

// Kinds that trade places with the hero when he dashes into them.
bool MaySwap(const MonsterRecord& m) {
  // These kinds refuse before anything else is asked, so neither ability 309 nor a companion flag
  // makes them swap.
  if (m.kind == 33 || m.kind == 142 || m.kind == 70) return false;
  if (gAbilityActive[309] != 0) return true;
  if ((m.flags & (kFlagNeutral | kFlagCompanion)) != 0) return true;
  if (m.kind == 61 || m.kind == 49 || m.kind == 116) return true;
  return m.order == 2;
}

void TrySwap(int x, int y) {
  // Cleared on every call because ApplyStepRules reads it afterwards: a slot left from an earlier
  // swap would skip the disguised-item check.
  gSwappedMonster = 0;
  if (!Held(kButtonCancel)) return;
  const int slot = LiveMonsterAt(x, y);
  if (slot == 0) return;
  // The monster is to land on the hero's old cell, so no swap is made out of a wall or water.
  const int oldTile = TileAt(gHeroPrevX, gHeroPrevY);
  if (oldTile == kTileWall || oldTile == kTileWater) return;
  // Set before the kind is judged, so the target changes even when the swap is then refused.
  gTargetMonster = slot;
  MonsterRecord& m = gMonsters[slot];
  if (m.kind == 82 || !MaySwap(m)) return;
  // The grid and the record's own coordinates change together, or a lookup by cell would disagree
  // with the monster's position.
  gMonsterGrid[GridIndex(x, y)] = 0;
  gMonsterGrid[GridIndex(gHeroPrevX, gHeroPrevY)] = slot;
  m.x = static_cast<int8_t>(gHeroPrevX);
  m.y = static_cast<int8_t>(gHeroPrevY);
  // Turns the monster to face the hero after the trade: he moved with facing 4, so it gets 6.
  if (m.kind != 79) m.facing = static_cast<uint8_t>(10 - gHeroFacing);
  gHeroDashing = 0;
  gSwappedMonster = slot;
  if (m.kind == 116) gGuiltMonster = slot;
}

}  // namespace

// --- Public routines -----------------------------------------------------

bool HeroMayStandOnWater() {
  // Both the frame head and the step rules ask this, so water a step was allowed onto does not
  // warp him next frame unless his state changes.
  return gEquippedAbilityKind == 202 || gEquippedAbilityKind == 117 || gHeroChargedAttack != 0;
}

void StepPlayFrame() {
  if (RunFrameHead()) return;
  DispatchCommand();
}

int HeldStepDirection() {
  // Diagonals are tested first, or a held pair such as left and up would be read as plain left. Of
  // two opposite arrows, left beats right and up beats down.
  if (KeyHeld(kKeyHome) || (Held(kButtonLeft) && Held(kButtonUp))) return 7;
  if (KeyHeld(kKeyPageUp) || (Held(kButtonRight) && Held(kButtonUp))) return 9;
  if (KeyHeld(kKeyEnd) || (Held(kButtonLeft) && Held(kButtonDown))) return 1;
  if (KeyHeld(kKeyPageDown) || (Held(kButtonRight) && Held(kButtonDown))) return 3;
  if (Held(kButtonLeft)) return 4;
  if (Held(kButtonRight)) return 6;
  if (Held(kButtonUp)) return 8;
  if (Held(kButtonDown)) return 2;
  return 0;
}

void StepHeroToward(int dir) {
  const int dx = DirDx(dir);
  const int dy = DirDy(dir);
  gHeroFacing = static_cast<uint8_t>(dir);
  // The sum is cut to a byte: a step left from column 0 becomes 255, which the walking-area test
  // turns back.
  gHeroX = static_cast<uint8_t>(gHeroX + dx);
  gHeroY = static_cast<uint8_t>(gHeroY + dy);
  ValidateHeroStep();
}

namespace {

// The rules of a step from (gHeroPrevX, gHeroPrevY) onto the hero's cell:
// accepted (turn taken) or undone.
void ApplyStepRules() {
  const int x = gHeroX;
  const int y = gHeroY;
  if (gArea == 0) {
    if (x == 14 && y == 22 && !(gHeroPrevX == 15 && gHeroPrevY == 22)) {
      // Taken back before the scene, because ExitTurtleRoom clears the cell mark at the hero's
      // current position.
      UndoStep();
      Trace("ExitTurtleRoom");
      ExitTurtleRoom();
      return;
    }
    if (x == 12 && y == 22 && gHeroFacing == 8) {
      UndoStep();
      Trace("SitAtListeningSpot");
      SitAtListeningSpot();
      return;
    }
  }
  // The walking area holds even for steps that skip the other rules, so no
  // step can leave the grids.
  if (x < kMinWalkX || x > kMaxWalkX || y < kMinWalkY || y > kMaxWalkY) {
    UndoStep();
    return;
  }
  // A stay spends the turn without the rules below, so the flag must be 0 for a real step.
  if (gHeroStayed != 0) {
    gTurnTaken = 1;
    return;
  }
  const int tile = TileAt(x, y);
  if (tile == kTileWater && !HeroMayStandOnWater()) {
    UndoStep();
    return;
  }
  if (tile == kTileWall) {
    if (gHeroWallWalk == 0 || ButtonPressed(kButtonCancel)) {
      UndoStep();
      return;
    }
  }
  if (IsDiagonal(gHeroFacing) && gHeroWallWalk == 0) {
    // No cutting of wall corners: from (10, 10) to (11, 9) both (10, 9) and (11, 10) must be free
    // of wall. Wall walkers are exempt.
    if (TileAt(gHeroPrevX, y) == kTileWall || TileAt(x, gHeroPrevY) == kTileWall) {
      UndoStep();
      return;
    }
  }
  if (gInTower >= 1 && gHeroPrevX == gTowerX && gHeroPrevY == gTowerY && HeroFreeOfRoomHolds()) {
    UndoStep();
    if (LiveMonsterAt(x, y) == 0) {
      PostMessageReplace(1, "鉄塔からは出られない！");
      PlaySoundEffect(188);
      PresentFrames(9);
    }
    return;
  }
  if (WardenRefuses(x, y, tile)) return;

  // The swap must precede the blocker test: it empties the cell, so the lookup that follows finds
  // no one there.
  TrySwap(x, y);
  const int blocker = LiveMonsterAt(x, y);
  // Kind 50 does not block; the hero steps onto its cell.
  if (blocker != 0 && gMonsters[blocker].kind != 50) {
    UndoStep();
    return;
  }
  if (gSwappedMonster == 0) {
    const int item = gFloorItemGrid[GridIndex(x, y)];
    // The index is checked before the record is read. Touching such an item leaves the hero on his
    // old cell but still costs the turn.
    if (item >= 1 && item < kMaxFloorItems && gFloorItems[item].kind != 0 && gFloorItems[item].special == 1) {
      UndoStep();
      gHeroDashing = 0;
      Trace("TriggerDisguisedItem");
      TriggerDisguisedItem(item);
      gTurnTaken = 1;
      return;
    }
  }
  gTurnTaken = 1;
}

}  // namespace

void ValidateHeroStep() {
  // Being held comes before confusion, so a held hero does not stagger either.
  if (gHeroFixedInPlace >= 1 || gHeldBy >= 1) {
    UndoStep();
    Trace("HandleHeldInPlace");
    HandleHeldInPlace();
    return;
  }
  if (gHeroConfused != 1) {
    ApplyStepRules();
    return;
  }
  // Confused, he staggers in a random direction instead, and the stagger is
  // a step like any other. Even a stay in place staggers: where the stagger
  // may not go he stays on his cell, and the stay keeps its turn.
  const bool stay = gHeroStayed != 0;
  // The intended step is taken back first, so the stagger starts from the old cell and covers one
  // cell, not two.
  UndoStep();
  static constexpr int kConfusedDirs[8] = {7, 9, 1, 3, 4, 6, 8, 2};
  const int dir = kConfusedDirs[GetRand(7)];
  gHeroFacing = static_cast<uint8_t>(dir);
  gHeroX = static_cast<uint8_t>(gHeroX + DirDx(dir));
  gHeroY = static_cast<uint8_t>(gHeroY + DirDy(dir));
  if (!stay) {
    ApplyStepRules();
    return;
  }
  // With the mark still set, ApplyStepRules would accept the stagger without testing tile, tower,
  // warden or monster.
  gHeroStayed = 0;
  ApplyStepRules();
  // Refused, so the mark comes back and the turn passes as the stay it began as.
  if (gHeroX == gHeroPrevX && gHeroY == gHeroPrevY) {
    gHeroStayed = 1;
    gTurnTaken = 1;
  }
}

void StepHeroDash() {
  const int x = gHeroX;
  const int y = gHeroY;
  // The stops apply to a dash already under way, so its first step is always tried, even beside an
  // item or stairs.
  if (gHeroDashing == 1 && Up(kButtonConfirm) && Held(kButtonCancel)) {
    const int left = ClampX(x - 1);
    const int right = ClampX(x + 1);
    const int up = ClampY(y - 1);
    const int down = ClampY(y + 1);
    const int room = gHeroRoom;
    const int facing = gHeroFacing;
    bool stop = false;
    const int sideTiles[4] = {TileAt(left, y), TileAt(right, y), TileAt(x, down), TileAt(x, up)};
    // Stops him at a room's mouth. The previous room must be corridor too, or a hero who has just
    // left a room would be stopped by the room behind him.
    if (room == kTileCorridor && gHeroPrevRoom == kTileCorridor) {
      for (int t : sideTiles) stop = stop || IsRoomTile(t);
    }
    if (room == kTileCorridor) {
      bool allCorridor = true;
      for (int t : sideTiles) allCorridor = allCorridor && t == kTileCorridor;
      const bool cornerCorridor = TileAt(left, up) == kTileCorridor || TileAt(right, up) == kTileCorridor ||
                                  TileAt(left, down) == kTileCorridor || TileAt(right, down) == kTileCorridor;
      // Four open sides with closed corners make a true crossing; a corridor cell at a corner
      // means a wider passage, where he runs on.
      if (allCorridor && !cornerCorridor) stop = true;
    }
    // A feature beside the hero stops him unless he walks straight away from it.
    auto besideAhead = [&](const auto& grid) {
      // An item on the left stops him when he faces 4, 8 or 2, but not when he faces 6.
      return (grid[GridIndex(left, y)] != 0 && facing != 6) || (grid[GridIndex(right, y)] != 0 && facing != 4) ||
             (grid[GridIndex(x, down)] != 0 && facing != 8) || (grid[GridIndex(x, up)] != 0 && facing != 2);
    };
    if (IsRoomTile(room)) {
      if (besideAhead(gStairsGrid)) stop = true;
      const bool seesAll = gHeroSeesTraps == 1 || gAbilityActive[303] != 0 || gAbilityActive[315] != 0;
      for (int dy = -1; dy <= 1 && !stop; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx == 0 && dy == 0) continue;
          const int trap = gTrapGrid[GridIndex(ClampX(x + dx), ClampY(y + dy))];
          if (trap < 1 || trap >= kMaxTraps) continue;
          // A hidden trap does not stop him unless he can see traps, so the halt does not give it
          // away. Unlike stairs and items, traps count on all eight sides whatever his facing.
          if (seesAll || gTraps[trap].revealed != 0) {
            stop = true;
            break;
          }
        }
      }
    }
    // Outside the room test, so items halt a dash in corridors as well.
    if (besideAhead(gFloorItemGrid)) stop = true;
    if (stop) {
      gHeroDashing = 0;
      Trace("WaitDashKeysReleased");
      WaitDashKeysReleased();
      return;
    }
  }

  const int dir = HeldStepDirection();
  if (dir != 0) {
    // Set before the step, because a swap, the warden or a disguised item clears it again during
    // the step.
    gHeroDashing = 1;
    StepHeroToward(dir);
    return;
  }

  // No direction: rest. An awake, visible enemy near makes time pass slowly.
  const bool restButtons = Held(kButtonConfirm) && Held(kButtonCancel);
  const int x0 = x - 4 < 0 ? 0 : x - 4;
  const int x1 = x + 4 > 56 ? 56 : x + 4;
  const int y0 = y - 4 < 0 ? 0 : y - 4;
  const int y1 = y + 4 > 37 ? 37 : y + 4;
  bool enemyNear = false;
  // Both loops leave out the border of the clamped box, so away from the edges the reach is three
  // cells: at column 20 the box is 16..24 and the scan 17..23.
  for (int my = y0 + 1; my < y1 && !enemyNear; ++my) {
    for (int mx = x0 + 1; mx < x1; ++mx) {
      const int slot = LiveMonsterAt(mx, my);
      if (slot == 0) continue;
      const MonsterRecord& m = gMonsters[slot];
      if ((m.flags & (kFlagNeutral | kFlagCompanion)) != 0) continue;
      // A monster under any of these conditions, or one asleep, stunned or invisible, does not
      // slow the rest.
      if (m.kind == 79 || m.kind == 94 || m.kindParam != 0) continue;
      if (m.sleep != 0 || m.stunTurns != 0 || m.invisible != 0) continue;
      enemyNear = true;
      break;
    }
  }
  if (enemyNear) {
    gHeroDashing = 0;
    // Near an enemy both buttons pass one turn per ten pictures, leaving time to let go; otherwise
    // no turn passes.
    if (restButtons) {
      PresentFrames(10);
      gHeroStayed = 1;
      gTurnTaken = 1;
    }
    return;
  }
  if (restButtons) {
    gHeroStayed = 1;
    gHeroDashing = 1;
    gTurnTaken = 1;
  } else {
    gHeroDashing = 0;
  }
}

void WaitDashKeysReleased() {
  const int facing = gHeroFacing;
  // Waits at most 50 frames. If the keys are still held then, the next frame begins a new dash,
  // because gHeroDashing is already 0.
  for (int frame = 0; frame < 50; ++frame) {
    PresentFrame();
    if (PumpModalFrame() != 0) return;
    if (!FacingKeysHeld(facing) || Up(kButtonCancel)) return;
  }
}

void PromptGiveUp() {
  std::memset(gMessageLines, 0, sizeof gMessageLines);
  gMessageScroll = 0;
  SetMessageLine(0, "今回の冒険を諦めますか？");
  SetMessageLine(1, "諦めるならば「Y」キーを押してください");
  gMessageVisible = 1;
  gMessageAge = 0;
  gGiveUpStage = 1;
  Trace("RunGiveUpConfirmLoop");
  RunGiveUpConfirmLoop();
}

void OpenCommandMenu() {
  gStatusPanelsOpen = 1;
  gCommandMenuOpen = 1;
  OpenWindowAtFirstEntry();
  Trace("RunMainMenu");
  RunMainMenu();
}

void ExitTurtleRoom() {
  const int turtle = gHubKind55Slot;
  if (turtle >= 1 && turtle < kMaxMonsters && gMonsters[turtle].kind != 0) {
    MonsterRecord& t = gMonsters[turtle];
    // The old entry is cleared only if it still names this monster, so another one standing there
    // keeps its place. Negative coordinates are not looked up.
    if (t.x >= 0 && t.y >= 0 && gMonsterGrid[GridIndex(t.x, t.y)] == turtle) gMonsterGrid[GridIndex(t.x, t.y)] = 0;
    t.x = 13;
    t.y = 9;
    gMonsterGrid[GridIndex(13, 9)] = turtle;
  }
  gHeroHidden = 1;
  gAttackEffectsOn = 1;
  for (int step = 1; step <= 6; ++step) {
    gHeroSeatStep = step;
    PresentFrame();
  }
  gHeroLiftPx = 60;
  for (int step = 7; step <= 12; ++step) {
    gHeroSeatStep = step;
    // Falls by 20 a step from 60: 40 at step 8, 0 at step 10 and -40 at step 12.
    gHeroLiftPx = 60 - 20 * (step - 7);
    PresentFrame();
  }
  gHeroSeatStep = 0;
  PresentFrames(10);
  // The old cell's mark goes before the coordinates change. UpdateAfterHeroMove must follow them,
  // since it works for the new cell, just below the monster placed at (13, 9).
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = 13;
  gHeroY = 10;
  UpdateAfterHeroMove();
  gSceneMode = 0;
  for (int step = 7; step <= 15; ++step) {
    gHeroHopStep = step;
    PresentFrame();
  }
  gHeroHopStep = 0;
  gHeroSeatStep = 0;
  gHeroLiftPx = 0;
  gAttackEffectsOn = 0;
  gHeroHidden = 0;
  gHeroFacing = 2;
  PlayLockedTrackQuietly(988);
}

void SitAtListeningSpot() {
  gHeroHidden = 1;
  gAttackEffectsOn = 1;
  for (int step = 1; step <= 6; ++step) {
    gHeroSeatStep = step;
    PresentFrame();
  }
  gHeroSeatStep = 0;
  gAttackEffectsOn = 0;
  gHubSeatScene = 1;
  for (;;) {
    PresentFrame();
    // Ending through the pump or through a button both fall into the steps below, so the hero is
    // shown again and the scene flag cleared either way.
    if (PumpModalFrame() != 0) break;
    if (ButtonPressed(kButtonDown) || ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonCancel) ||
        ButtonPressed(kButtonMenu) || ButtonPressed(kButtonTurn)) {
      break;
    }
  }
  gHubSeatScene = 0;
  gAttackEffectsOn = 1;
  for (int step = 7; step <= 9; ++step) {
    gHeroHopStep = step;
    PresentFrame();
  }
  gHeroHopStep = 0;
  gAttackEffectsOn = 0;
  gHeroHidden = 0;
  gHeroFacing = 2;
}
