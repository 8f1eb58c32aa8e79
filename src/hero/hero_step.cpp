// The hero's step: the move rules, the dash, the give-up question, the
// command menu's button and the two hub cells the step handles itself.
#include "hero/hero_step.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "discs/discs_state.h"
#include "discs/quick_heal.h"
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
#include "hero/after_move.h"
#include "run/hub_state.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menu_seams.h"
#include "stage/menus_state.h"
#include "monsters/attack_phase.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "resources/resources.h"
#include "run/run_state.h"

namespace {

// Creature flags the command step tests.
constexpr uint32_t kFlagNeutral = 0x08;
// Tested together with kFlagNeutral: either bit lets a monster trade places with the dashing hero
// and keeps it from counting as a near enemy when he rests.
constexpr uint32_t kFlagCompanion = 0x10;

// The hook may be null, so each named step goes through this check before its routine runs.
void Trace(const char* step) {
  if (gHeroState.playFrameTrace != nullptr) gHeroState.playFrameTrace(step);
}

bool Held(int button) { return ButtonCounter(button) >= 1; }
bool Up(int button) { return ButtonCounter(button) == 0; }
bool KeyHeld(int key) { return gFrameState.keyCounters[key] >= 1; }

// Facings are keypad codes, so the diagonals are the odd ones: 7 is up-left, 9 up-right, 1
// down-left and 3 down-right.
bool IsDiagonal(int dir) { return dir == 1 || dir == 3 || dir == 7 || dir == 9; }

// Restores the position alone. The facing stays as the step set it, so a refused step still turns
// the hero, and callers that must end a dash clear heroDashing themselves.
void UndoStep() {
  gHeroState.heroX = static_cast<uint8_t>(gHeroState.heroPrevX);
  gHeroState.heroY = static_cast<uint8_t>(gHeroState.heroPrevY);
}

// The scold episode, the second persona or either time stop of the hero's
// side keeps the tower and the warden from holding him.
bool HeroFreeOfRoomHolds() {
  // True when none of the four states is running, and that is when the holds apply: the tower rule
  // and WardenRefuses hold the hero only on true.
  return gHeroState.scoldEpisodeTurns == 0 && gHeroState.altPersonaCounter == 0 && gDiscState.timeErased == 0 && gHeroState.heroTimeStop == 0;
}

// Whether the direction keys of facing `dir` are still held.
bool FacingKeysHeld(int dir) {
  // A single-arrow facing checks just its own arrow, so facing 4 still counts as held when Up is
  // pressed along with Left. Facings outside the eight directions give false.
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

// --- Move rules ----------------------------------------------------------

// The photo room's warden (kind 31) keeps the hero in its room while it is
// awake and able to see.
bool WardenHoldsRoom() {
  const int room = gHeroState.heroRoom;
  // Slots start at 1 because 0 in the monster grid means no monster. The second bound keeps the
  // index inside the array whatever the count says.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind != 31 || m.room != room) continue;
    if (m.order == 0 && m.sleep == 0 && m.berserkTurns == 0 && m.stunTurns == 0 && m.confusedTurns == 0 &&
        m.blindTurns == 0) {
      return true;
    }
  }
  return false;
}

// Looks for a neighbour whose tile equals the room number. Coordinates are clamped, so a cell at
// the map's edge never reads outside the grid.
bool WaterTouchesRoom(int x, int y, int room) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      if (TileAt(ClampX(x + dx), ClampY(y + dy)) == room) return true;
    }
  }
  return false;
}

// Returns true when the warden refused the step (the hero is back on his cell).
bool WardenRefuses(int x, int y, int tile) {
  if (gHeroState.heroRoom == kTileCorridor) return false;
  // Leaving a room means stepping onto corridor or water. A step onto one of the room's own tiles
  // is never the warden's business.
  if (tile != kTileWater && tile != kTileCorridor) return false;
  if (!HeroFreeOfRoomHolds()) return false;
  const int ability = gItemState.equippedAbilityKind;
  if (ability == 112 || ability == 204 || ability == 394 || ability == 395) return false;
  if (!WardenHoldsRoom()) return false;
  // Water that borders the hero's room counts as part of it, so he may walk a pond there. Water
  // with no room tile around it counts as leaving.
  if (tile == kTileWater && WaterTouchesRoom(x, y, gHeroState.heroRoom)) return false;
  // The hero goes back before any frame is presented, so the flash and the message show him on his
  // old cell.
  UndoStep();
  gHeroState.heroDashing = 0;
  // A monster on the target cell would have blocked the step anyway, so it is refused without
  // flash, sound or message.
  if (LiveMonsterAt(x, y) != 0) return true;
  FillWorkScreen(GetColor(255, 255, 255));
  gRenderState.fadeAlpha = 255;
  PlaySoundEffect(206);
  // The mode is on for exactly one presented frame and must be cleared again before the message
  // frames.
  gRenderState.fadeImageMode = 1;
  PresentFrame();
  gRenderState.fadeImageMode = 0;
  PostMessageReplace(1, "写真の親父がいるため", "この部屋から出ることができない！");
  PresentFrames(9);
  return true;
}

// Kinds that trade places with the hero when he dashes into them.
bool MaySwap(const MonsterRecord& m) {
  // The excluded kinds are tested first, so not even ability 309 or a neutral or companion flag
  // makes them swap.
  if (m.kind == 33 || m.kind == 142 || m.kind == 70) return false;
  if (gItemState.abilityActive[309] != 0) return true;
  if ((m.flags & (kFlagNeutral | kFlagCompanion)) != 0) return true;
  if (m.kind == 61 || m.kind == 49 || m.kind == 116) return true;
  return m.order == 2;
}

// Runs with the hero already on the new cell, so the monster there moves to heroPrevX and
// heroPrevY. Nothing happens unless the dash button is held.
void TrySwap(int x, int y) {
  // Cleared before the early returns, because ApplyStepRules reads it afterwards and must not see
  // the swap of an earlier step.
  gHeroState.swappedMonster = 0;
  if (!Held(kButtonCancel)) return;
  const int slot = LiveMonsterAt(x, y);
  if (slot == 0) return;
  const int oldTile = TileAt(gHeroState.heroPrevX, gHeroState.heroPrevY);
  // A hero who stands in a wall or on water must not leave a monster there.
  if (oldTile == kTileWall || oldTile == kTileWater) return;
  gHeroState.targetMonster = slot;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 82 || !MaySwap(m)) return;
  // The grid and the monster's own coordinates describe the same position and have to change
  // together. Emptying the new cell also keeps the blocker test that follows from undoing the
  // step.
  gFloorState.monsterGrid[GridIndex(x, y)] = 0;
  gFloorState.monsterGrid[GridIndex(gHeroState.heroPrevX, gHeroState.heroPrevY)] = slot;
  m.x = static_cast<int8_t>(gHeroState.heroPrevX);
  m.y = static_cast<int8_t>(gHeroState.heroPrevY);
  // Ten minus a keypad code is the opposite direction: a hero stepping right (6) leaves the
  // monster facing left (4), the way it was moved.
  if (m.kind != 79) m.facing = static_cast<uint8_t>(10 - gHeroState.heroFacing);
  gHeroState.heroDashing = 0;
  gHeroState.swappedMonster = slot;
  if (m.kind == 116) gHeroState.guiltMonster = slot;
}

}  // namespace

// --- Public routines -----------------------------------------------------

bool HeroMayStandOnWater() {
  return gItemState.equippedAbilityKind == 202 || gItemState.equippedAbilityKind == 117 || gHeroState.heroChargedAttack != 0;
}

// Diagonals are tested before single arrows, otherwise Left with Up would give 4 and never 7. With
// Left and Right both held and nothing else, Left wins.
int HeldStepDirection() {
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

// Does not save the old cell: heroPrevX and heroPrevY must already hold it, since a refused step
// puts the hero back there.
void StepHeroToward(int dir) {
  const int dx = DirDx(dir);
  const int dy = DirDy(dir);
  gHeroState.heroFacing = static_cast<uint8_t>(dir);
  gHeroState.heroX = static_cast<uint8_t>(gHeroState.heroX + dx);
  gHeroState.heroY = static_cast<uint8_t>(gHeroState.heroY + dy);
  ValidateHeroStep();
}

namespace {

// The rules of a step from (gHeroState.heroPrevX, gHeroState.heroPrevY) onto the hero's cell:
// accepted (turn taken) or undone.
void ApplyStepRules() {
  const int x = gHeroState.heroX;
  const int y = gHeroState.heroY;
  // The two hub cells come before the stay and tile rules. Both undo the step and return without
  // taking a turn.
  if (gHeroState.area == 0) {
    // Coming from (15,22) is the exception: that step falls through to the ordinary rules, so the
    // cell can be entered from its right.
    if (x == 14 && y == 22 && !(gHeroState.heroPrevX == 15 && gHeroState.heroPrevY == 22)) {
      // The undo must come first, because ExitTurtleRoom clears the cell mark at the hero's
      // current position, which has to be the old cell.
      UndoStep();
      Trace("ExitTurtleRoom");
      ExitTurtleRoom();
      return;
    }
    if (x == 12 && y == 22 && gHeroState.heroFacing == 8) {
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
  if (gHeroState.heroStayed != 0) {
    gRunState.turnTaken = 1;
    return;
  }
  const int tile = TileAt(x, y);
  if (tile == kTileWater && !HeroMayStandOnWater()) {
    UndoStep();
    return;
  }
  // Wall walking opens walls, but a fresh press of the cancel button on this frame still refuses
  // the step.
  if (tile == kTileWall) {
    if (gHeroState.heroWallWalk == 0 || ButtonPressed(kButtonCancel)) {
      UndoStep();
      return;
    }
  }
  // No cutting corners: a step 9 from (10,10) to (11,9) needs both (10,9) and (11,10) free of
  // wall. Wall walking lifts the rule.
  if (IsDiagonal(gHeroState.heroFacing) && gHeroState.heroWallWalk == 0) {
    if (TileAt(gHeroState.heroPrevX, y) == kTileWall || TileAt(x, gHeroState.heroPrevY) == kTileWall) {
      UndoStep();
      return;
    }
  }
  // Tests the cell he is leaving, not the one he enters. With a monster on the target the refusal
  // is silent, so bumping into it brings no message.
  if (gHeroState.inTower >= 1 && gHeroState.heroPrevX == gHeroState.towerX && gHeroState.heroPrevY == gHeroState.towerY && HeroFreeOfRoomHolds()) {
    UndoStep();
    if (LiveMonsterAt(x, y) == 0) {
      PostMessageReplace(1, "鉄塔からは出られない！");
      PlaySoundEffect(188);
      PresentFrames(9);
    }
    return;
  }
  if (WardenRefuses(x, y, tile)) return;

  // The swap moves a monster for good, so it waits until every terrain and hold rule has passed. A
  // later undo would not bring the monster back.
  TrySwap(x, y);
  const int blocker = LiveMonsterAt(x, y);
  // A monster still on the cell blocks the step, except kind 50, which the hero may step onto.
  if (blocker != 0 && gFloorState.monsters[blocker].kind != 50) {
    UndoStep();
    return;
  }
  // After a swap this test is skipped. Otherwise a disguised item sends him back to his old cell,
  // and the turn is spent all the same.
  if (gHeroState.swappedMonster == 0) {
    const int item = gFloorState.floorItemGrid[GridIndex(x, y)];
    if (item >= 1 && item < kMaxFloorItems && gFloorState.floorItems[item].kind != 0 && gFloorState.floorItems[item].special == 1) {
      UndoStep();
      gHeroState.heroDashing = 0;
      Trace("TriggerDisguisedItem");
      TriggerDisguisedItem(item);
      gRunState.turnTaken = 1;
      return;
    }
  }
  gRunState.turnTaken = 1;
}

}  // namespace

void ValidateHeroStep() {
  // Being held comes before confusion and all step rules, so a held hero never staggers and even a
  // stay ends in HandleHeldInPlace.
  if (gHeroState.heroFixedInPlace >= 1 || gHeroState.heldBy >= 1) {
    UndoStep();
    Trace("HandleHeldInPlace");
    HandleHeldInPlace();
    return;
  }
  if (gHeroState.heroConfused != 1) {
    ApplyStepRules();
    return;
  }
  // Confused, he staggers in a random direction instead, and the stagger is
  // a step like any other. Even a stay in place staggers: where the stagger
  // may not go he stays on his cell, and the stay keeps its turn.
  const bool stay = gHeroState.heroStayed != 0;
  // The stagger starts from the old cell. Without the undo the random direction would be added to
  // the intended step, and he could move two cells.
  UndoStep();
  static constexpr int kConfusedDirs[8] = {7, 9, 1, 3, 4, 6, 8, 2};
  // GetRand takes the highest result, not a count, so 7 covers indexes 0 to 7 and all eight
  // directions.
  const int dir = kConfusedDirs[GetRand(7)];
  gHeroState.heroFacing = static_cast<uint8_t>(dir);
  gHeroState.heroX = static_cast<uint8_t>(gHeroState.heroX + DirDx(dir));
  gHeroState.heroY = static_cast<uint8_t>(gHeroState.heroY + DirDy(dir));
  if (!stay) {
    ApplyStepRules();
    return;
  }
  // While heroStayed is set, ApplyStepRules accepts at once without looking at the tile, so it is
  // cleared for the stagger and set again if he ends on his old cell.
  gHeroState.heroStayed = 0;
  ApplyStepRules();
  if (gHeroState.heroX == gHeroState.heroPrevX && gHeroState.heroY == gHeroState.heroPrevY) {
    gHeroState.heroStayed = 1;
    gRunState.turnTaken = 1;
  }
}

void StepHeroDash() {
  const int x = gHeroState.heroX;
  const int y = gHeroState.heroY;
  // Needs a dash already under way. The first step skips the stop test, so he can dash off from a
  // cell that would otherwise stop him at once.
  if (gHeroState.heroDashing == 1 && Up(kButtonConfirm) && Held(kButtonCancel)) {
    const int left = ClampX(x - 1);
    const int right = ClampX(x + 1);
    const int up = ClampY(y - 1);
    const int down = ClampY(y + 1);
    const int room = gHeroState.heroRoom;
    const int facing = gHeroState.heroFacing;
    bool stop = false;
    const int sideTiles[4] = {TileAt(left, y), TileAt(right, y), TileAt(x, down), TileAt(x, up)};
    // The previous cell must be corridor too, or he would stop on the first cell after leaving a
    // room, with that room still beside him.
    if (room == kTileCorridor && gHeroState.heroPrevRoom == kTileCorridor) {
      for (int t : sideTiles) stop = stop || IsRoomTile(t);
    }
    if (room == kTileCorridor) {
      bool allCorridor = true;
      for (int t : sideTiles) allCorridor = allCorridor && t == kTileCorridor;
      const bool cornerCorridor = TileAt(left, up) == kTileCorridor || TileAt(right, up) == kTileCorridor ||
                                  TileAt(left, down) == kTileCorridor || TileAt(right, down) == kTileCorridor;
      // Four corridor sides with no corridor on the corners is a four-way crossing, where he stops
      // to let the player choose.
      if (allCorridor && !cornerCorridor) stop = true;
    }
    // A feature beside the hero stops him unless he walks straight away from it.
    auto besideAhead = [&](const auto& grid) {
      // Facing 6, a feature on the left is the one he has just passed and is ignored, while one on
      // the right, above or below stops him.
      return (grid[GridIndex(left, y)] != 0 && facing != 6) || (grid[GridIndex(right, y)] != 0 && facing != 4) ||
             (grid[GridIndex(x, down)] != 0 && facing != 8) || (grid[GridIndex(x, up)] != 0 && facing != 2);
    };
    if (IsRoomTile(room)) {
      if (besideAhead(gFloorState.stairsGrid)) stop = true;
      // Traps count on all eight neighbours whatever the facing, but only those he can see: a
      // hidden trap must not give itself away by ending the dash.
      const bool seesAll = gHeroState.heroSeesTraps == 1 || gItemState.abilityActive[303] != 0 || gItemState.abilityActive[315] != 0;
      for (int dy = -1; dy <= 1 && !stop; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (dx == 0 && dy == 0) continue;
          const int trap = gFloorState.trapGrid[GridIndex(ClampX(x + dx), ClampY(y + dy))];
          if (trap < 1 || trap >= kMaxTraps) continue;
          if (seesAll || gFloorState.traps[trap].revealed != 0) {
            stop = true;
            break;
          }
        }
      }
    }
    if (besideAhead(gFloorState.floorItemGrid)) stop = true;
    if (stop) {
      gHeroState.heroDashing = 0;
      Trace("WaitDashKeysReleased");
      WaitDashKeysReleased();
      return;
    }
  }

  const int dir = HeldStepDirection();
  if (dir != 0) {
    // Set before the step is tried, because the swap, the warden and the disguised item clear it
    // during validation and that must stand.
    gHeroState.heroDashing = 1;
    StepHeroToward(dir);
    return;
  }

  // No direction: rest. An awake, visible enemy near makes time pass slowly.
  const bool restButtons = Held(kButtonConfirm) && Held(kButtonCancel);
  // The loops leave out both ends, so the area reaches three cells each way: at x 20 the limits
  // are 16 and 24, and columns 17 to 23 are searched.
  const int x0 = x - 4 < 0 ? 0 : x - 4;
  const int x1 = x + 4 > 56 ? 56 : x + 4;
  const int y0 = y - 4 < 0 ? 0 : y - 4;
  const int y1 = y + 4 > 37 ? 37 : y + 4;
  bool enemyNear = false;
  for (int my = y0 + 1; my < y1 && !enemyNear; ++my) {
    for (int mx = x0 + 1; mx < x1; ++mx) {
      const int slot = LiveMonsterAt(mx, my);
      if (slot == 0) continue;
      const MonsterRecord& m = gFloorState.monsters[slot];
      if ((m.flags & (kFlagNeutral | kFlagCompanion)) != 0) continue;
      if (m.kind == 79 || m.kind == 94 || m.kindParam != 0) continue;
      if (m.sleep != 0 || m.stunTurns != 0 || m.invisible != 0) continue;
      enemyNear = true;
      break;
    }
  }
  // With an enemy near, each rested turn costs ten extra frames and is not marked as a dash, so
  // the player can react. Without both buttons no turn passes.
  if (enemyNear) {
    gHeroState.heroDashing = 0;
    if (restButtons) {
      PresentFrames(10);
      gHeroState.heroStayed = 1;
      gRunState.turnTaken = 1;
    }
    return;
  }
  if (restButtons) {
    gHeroState.heroStayed = 1;
    gHeroState.heroDashing = 1;
    gRunState.turnTaken = 1;
  } else {
    gHeroState.heroDashing = 0;
  }
}

// The dash flag is already clear, and that skips the stop test. Without this pause, keys still
// held would carry the hero past what stopped him on the next frame.
void WaitDashKeysReleased() {
  const int facing = gHeroState.heroFacing;
  for (int frame = 0; frame < 50; ++frame) {
    PresentFrame();
    if (PumpModalFrame() != 0) return;
    if (!FacingKeysHeld(facing) || Up(kButtonCancel)) return;
  }
}

void PromptGiveUp() {
  // All lines are wiped first, so no older message remains below the two lines of the question.
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  gFrameState.messageScroll = 0;
  SetMessageLine(0, "今回の冒険を諦めますか？");
  SetMessageLine(1, "諦めるならば「Y」キーを押してください");
  gFrameState.messageVisible = 1;
  gFrameState.messageAge = 0;
  gMenuState.giveUpStage = 1;
  Trace("RunGiveUpConfirmLoop");
  gMenuSeams.runGiveUpConfirmLoop();
}

void OpenCommandMenu() {
  gMenuState.statusPanelsOpen = 1;
  gMenuState.commandMenuOpen = 1;
  gMenuSeams.openWindowAtFirstEntry();
  Trace("RunMainMenu");
  gMenuSeams.runMainMenu();
}

void ExitTurtleRoom() {
  const int turtle = gFloorState.hubKind55Slot;
  if (turtle >= 1 && turtle < kMaxMonsters && gFloorState.monsters[turtle].kind != 0) {
    MonsterRecord& t = gFloorState.monsters[turtle];
    // The old grid entry is cleared only if it still names this slot, so another monster's entry
    // there is not erased.
    if (t.x >= 0 && t.y >= 0 && gFloorState.monsterGrid[GridIndex(t.x, t.y)] == turtle) gFloorState.monsterGrid[GridIndex(t.x, t.y)] = 0;
    // The turtle is put directly above (13,10), the cell where the hero lands.
    t.x = 13;
    t.y = 9;
    gFloorState.monsterGrid[GridIndex(13, 9)] = turtle;
  }
  gHeroState.heroHidden = 1;
  gRenderState.attackEffectsOn = 1;
  for (int step = 1; step <= 6; ++step) {
    gRenderState.heroSeatStep = step;
    PresentFrame();
  }
  gRenderState.heroLiftPx = 60;
  for (int step = 7; step <= 12; ++step) {
    gRenderState.heroSeatStep = step;
    // The lift falls by 20 a frame and runs past zero: 60 at step 7, 0 at step 10 and -40 at step
    // 12.
    gRenderState.heroLiftPx = 60 - 20 * (step - 7);
    PresentFrame();
  }
  gRenderState.heroSeatStep = 0;
  PresentFrames(10);
  // The mark of the old cell must go before the coordinates change, since they are the index to
  // it. UpdateAfterHeroMove then runs on the new position.
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = 13;
  gHeroState.heroY = 10;
  UpdateAfterHeroMove();
  gHubState.sceneMode = 0;
  for (int step = 7; step <= 15; ++step) {
    gRenderState.heroHopStep = step;
    PresentFrame();
  }
  gRenderState.heroHopStep = 0;
  gRenderState.heroSeatStep = 0;
  gRenderState.heroLiftPx = 0;
  gRenderState.attackEffectsOn = 0;
  gHeroState.heroHidden = 0;
  gHeroState.heroFacing = 2;
  PlayLockedTrackQuietly(988);
}

// The hero's coordinates never change here: he stays on the cell the step was undone to, hidden
// while the seat scene is drawn in his place.
void SitAtListeningSpot() {
  gHeroState.heroHidden = 1;
  gRenderState.attackEffectsOn = 1;
  for (int step = 1; step <= 6; ++step) {
    gRenderState.heroSeatStep = step;
    PresentFrame();
  }
  gRenderState.heroSeatStep = 0;
  gRenderState.attackEffectsOn = 0;
  gRenderState.hubSeatScene = 1;
  for (;;) {
    PresentFrame();
    // Leaves the loop rather than the function, so the scene flag, the effects and the hidden hero
    // are still put back when the modal pump ends the wait.
    if (PumpModalFrame() != 0) break;
    if (ButtonPressed(kButtonDown) || ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonCancel) ||
        ButtonPressed(kButtonMenu) || ButtonPressed(kButtonTurn)) {
      break;
    }
  }
  gRenderState.hubSeatScene = 0;
  gRenderState.attackEffectsOn = 1;
  for (int step = 7; step <= 9; ++step) {
    gRenderState.heroHopStep = step;
    PresentFrame();
  }
  gRenderState.heroHopStep = 0;
  gRenderState.attackEffectsOn = 0;
  gHeroState.heroHidden = 0;
  // He ends up facing down, away from the spot, which is entered with facing 8.
  gHeroState.heroFacing = 2;
}
