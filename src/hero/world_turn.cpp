/*
 * Plays out one turn of the world once the hero has acted. RunWorldTurn applies his move to the
 * map, then takes the steps in a fixed order: healing and harm, timers, the item and trap
 * underfoot, the monsters' attacks, floor clocks, time stops, counter damage and questions. The
 * steps share global state instead of passing data. Those that can kill the hero or end the run
 * return true, and the caller then drops the rest of the turn. Many timers are counters where 0
 * means off and 1 is the first turn.
 */
#include "hero/world_turn.h"

#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/special_floors.h"
#include "floors/stairs.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hero/turn_cycle.h"
#include "hero/turn_events.h"
#include "hero/turn_upkeep.h"
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "hub/hub_turn_events.h"  // up: runs the hub's turn events
#include "items/item_action.h"
#include "items/item_commands.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "menus/menus_state.h"  // up: reads and closes the open windows
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "netchat/chat_client.h"  // up: tells the chat peers
#include "netchat/item_exchange.h"  // up: receives the items peers send
#include "netchat/netchat_state.h"  // up: reads the chat connection
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/hud.h"  // up: shows the floor's title card
#include "render/render_state.h"  // up: sets what the picture shows
#include "render/terrain.h"  // up: composes the floor's tile pictures
#include "run/run_state.h"
#include "shell/game_globals.h"  // up: resets the run before the return to the title
#include "shell/save_slot.h"  // up: saves the game after a fall

// Tenths of a hit point left over from the last healing, from 0 to 9; Regenerate adds them to the
// next turn's sum.
int32_t gRegenRemainder = 0;
// Progress towards losing one point of fullness, which happens at 20. Hunger adds 1, 2 or 4 a
// turn.
uint8_t gHungerTicks = 0;
// How far the last warnings at fullness 1 have come: 0 for none yet, then 2, 3 and 4. The value 1
// isn't used in this sequence.
uint8_t gStarveStage = 0;
uint8_t gHungerStage = 0;
uint8_t gStayedOnItem = 0;
uint8_t gStayedOnTrap = 0;
uint8_t gTurnCycle20 = 0;
// A value of 1 makes RunWorldTurn call Fall right after the trap step, before the monsters act.
uint8_t gFallPending = 0;
uint8_t gTheftCheckPending = 0;
// Keeps the trap underfoot from acting once. TrapUnderfoot clears it, but not on a turn when
// UnderfootBlocked holds, so the exemption lasts through such turns.
uint8_t gSkipTrapOnce = 0;
uint8_t gInAttackPhase = 0;
uint8_t gIronBallTurns = 0;
// Picture step of the opening walls: 1 to 5 while they open, 0 otherwise.
int32_t gWallOpenStep = 0;
ItemRecord gWorkItem = {};
int32_t gSelfShotFxStep = 0;
// Optional hook that is told the name of a step as it starts; null turns tracing off.
void (*gWorldTurnTrace)(const char* step) = nullptr;

namespace {

int HeroCell() { return GridIndex(gHeroX, gHeroY); }
// True when this turn's cell differs from the previous one. Shop, trap sense and hub steps rely on
// it to act on arrival, not while the hero stands still.
bool HeroMoved() { return gHeroX != gHeroPrevX || gHeroY != gHeroPrevY; }
bool Active(int ability) { return gAbilityActive[ability] != 0; }

void Trace(const char* step) {
  if (gWorldTurnTrace != nullptr) gWorldTurnTrace(step);
}

// Stops a dash, so the hero doesn't run on past a message or event. Steps call it just before they
// show something.
void ClearDash() { gHeroDashing = 0; }

// The highest slot a pass over the monster table may visit.
int LastMonsterSlot() { return gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1; }

// The hero dies now: HP 0 and the dead flag; the next frame runs the death.
void Die() {
  gHeroHp = 0;
  gHeroDead = 1;
}

// The check after every source of harm: true when the turn must end (the
// hero is dead, has just died, or the run has ended under the turn).
bool TurnOver() {
  if (gRunEnded != 0) return true;
  if (gHeroDead == 1) return true;
  if (gHeroHp < 1) {
    Die();
    return true;
  }
  return false;
}

void ClearMessageLines() { std::memset(gMessageLines, 0, sizeof gMessageLines); }

// Shows a line in the replace style with colour kind `color`, then n frames.
void ShowLine(int color, const char* line, int frames) {
  PostMessageReplace(color, line);
  PresentFrames(frames);
}

// --- Steps 4 and 6 ---------------------------------------------------------

void SetStayedFlags() {
  const int cell = HeroCell();
  if (!HeroMoved()) {
    if (gFloorItemGrid[cell] != 0) gStayedOnItem = 1;
    if (gStairsGrid[cell] != 0) gStayedOnStairs = 1;
    if (gTrapGrid[cell] != 0) gStayedOnTrap = 1;
  } else {
    gStayedOnItem = 0;
    gStayedOnStairs = 0;
    gStayedOnTrap = 0;
  }
}

void OpenWallsAroundWallWalker() {
  if (gHeroWallWalk < 1) return;
  Trace("OpenWalls");
  // The work record serves as scratch space for the cells being opened: the pair of wall number n
  // starts at index 2n, so the third wall (n = 2) uses 4 and 5. Unused pairs have to be zero,
  // hence the wipe first, and the wipe at the end keeps the cells from being read later as an
  // item.
  std::memset(&gWorkItem, 0, sizeof gWorkItem);
  int32_t* pairs = &gWorkItem.kind;  // nine (column, row) pairs in the fields
  int opened = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = ClampX(gHeroX + dx);
      const int y = ClampY(gHeroY + dy);
      if (TileAt(x, y) != kTileWall) continue;
      OpenWallTile(x, y);
      pairs[2 * opened] = x;
      pairs[2 * opened + 1] = y;
      ++opened;
    }
  }
  if (opened == 0) return;
  PlaySoundEffect(123);
  // The pairs must stay in place during these ten frames, as the step number and the cells
  // together describe the opening walls.
  for (int step = 1; step <= 5; ++step) {
    gWallOpenStep = step;
    PresentFrames(2);
  }
  gWallOpenStep = 0;
  std::memset(&gWorkItem, 0, sizeof gWorkItem);
}

// --- Steps 8 to 12 ---------------------------------------------------------

void Regenerate() {
  Trace("Regenerate");
  if (gHeroFullness <= 0 || gHeroHp < 1 || gHeroNoRegen != 0 || gFadingCounter >= 30) return;
  const bool twice = gHeroUndead == 1 || gHeroEmpowered == 1;
  int t = gHeroMaxHp / 15 + gRegenRemainder;
  // The doubling works twice, once on the sum and once on the result. With a maximum of 150 and no
  // remainder, 10 becomes 20, which gives 2, added two times for 4 points in place of 1.
  if (twice) t *= 2;
  int heal = 0;
  // Healing is capped at 5 (10 when doubled), and the remainder is dropped at the cap so that it
  // can't pile up.
  if (t >= 50) {
    heal = 5;
    gRegenRemainder = 0;
  } else {
    heal = t / 10;
    gRegenRemainder = t % 10;
  }
  gHeroHp += heal;
  if (twice) gHeroHp += heal;
  if (gHeroHp > gHeroMaxHp) gHeroHp = gHeroMaxHp;
}

// One piece of flesh stuck to the hero: `damage` a turn for ten turns.
// Returns true when it killed him.
bool FleshStuck(uint8_t& counter, int damage, int cause) {
  if (counter < 1) return false;
  if (HurtHero(damage, cause, {.count = HurtCount::kNone})) {
    Die();
    return true;
  }
  // The counter begins at 1 and rises after each hurt, so the tenth hurt takes it to 11 and frees
  // the hero.
  if (++counter >= 11) counter = 0;
  return false;
}

// Returns true when the turn ends.
bool DamageOverTime() {
  Trace("DamageOverTime");
  if (FleshStuck(gFleshStuck1, 5, 343)) return true;
  if (FleshStuck(gFleshStuck2, 1, 344)) return true;
  if (FleshStuck(gFleshStuck3, 10, 256)) return true;
  // The block on healing lasts until its count reaches 30. Regenerate has already run this turn,
  // so healing resumes on the next one.
  if (gHeroNoRegen >= 1 && ++gHeroNoRegen >= 30) gHeroNoRegen = 0;
  if (gCarriedMonsterTurns >= 1) {
    // The count stops at its limit, so a rider whose cell stays blocked is
    // tried again every turn instead of the count running round to 0.
    const int limit = gActivationBoost != 0 ? 12 : 7;
    if (gCarriedMonsterTurns < limit) ++gCarriedMonsterTurns;
    if (gCarriedMonsterTurns >= limit) ReleaseCarriedMonster();
  }
  // Rain ends when the count reaches 5 and takes the traps of kind 83 with it; the small map is
  // then rebuilt without them.
  if (gRaining >= 1 && ++gRaining >= 5) {
    gRaining = 0;
    for (int t = 1; t <= gTrapCount && t < kMaxTraps; ++t) {
      if (gTraps[t].kind == 83) RemoveTrap(t);
    }
    BuildMiniMap();
  }
  if (gHeroBombTurns >= 1 && ++gHeroBombTurns >= 11) {
    Trace("ExplodeAroundHero");
    ExplodeAroundHero(kCarriedBombDeathCause);
    // The count is cleared before the death check, so the early return can't leave a spent bomb
    // still counting.
    gHeroBombTurns = 0;
    if (TurnOver()) return true;
  }
  return false;
}

bool DiscEquippedAnywhere(int kind) {
  return gEquippedAttackKind == kind || gEquippedDefenceKind == kind || gEquippedAbilityKind == kind;
}

// Returns true when the turn ends.
bool HeroEffects() {
  if (TileAt(gHeroX, gHeroY) == kTileWater && DiscEquippedAnywhere(105)) {
    Trace("ApplyElectricFieldDamage");
    ApplyElectricFieldDamage();
    if (TurnOver()) return true;
  }
  if (Active(311) && gAltPersonaCounter == 0 && gFadingCounter == 0) {
    Trace("RunClingingEnemyTalk");
    RunClingingEnemyTalk();
    if (TurnOver()) return true;
  }
  if (gMagnetLevel >= 1 && gAltPersonaCounter == 0 && gFadingCounter == 0) {
    Trace("ApplyMagnetPull");
    ApplyMagnetPull(0);
    if (TurnOver()) return true;
  }
  return false;
}

void AnnounceHungerStage(int stage) {
  // The stage has to be stored first, because ShowHungerStageMessage takes it from this global and
  // not from an argument.
  gHungerStage = static_cast<uint8_t>(stage);
  gHeroAttackedThisTurn = 1;
  ShowHungerStageMessage();
}

// Returns true when the turn ends.
bool Hunger() {
  Trace("Hunger");
  if (gHeroNoHunger != 0 || gHeroGuardTurns != 0) return false;
  // At zero fullness the hero loses 1 HP a turn. The cause 341 is set here because HurtHero was
  // told to record no fall cause.
  if (gHeroFullness < 1) {
    // The fall is told after the frames that show the loss.
    HurtHero(1, kNoFallCause, {.count = HurtCount::kNone});
    PresentFrames(3);
    if (gHeroHp < 1) {
      gDeathCause = 341;
      Die();
      return true;
    }
  }
  const bool fast = gHungerFaster != 0 || gHeroUndead != 0;
  // At 20 ticks per point, a rate of 2 costs one fullness every 10 turns and the fast rate of 4
  // one every 5. Ability 300 halves either rate, to 20 and 10 turns.
  int rate = fast ? 4 : 2;
  if (Active(300)) rate = fast ? 2 : 1;
  gHungerTicks = static_cast<uint8_t>(gHungerTicks + rate);
  if (gArea == 0) {
    // Fullness never drops in the hub, so no stage comes due there either.
    gHungerTicks = 0;
    return false;
  }
  // A rate change can carry the count past 20 without meeting it; the drop
  // still happens then.
  if (gHungerTicks >= 20) {
    gHungerTicks = 0;
    gHeroFullness -= 1;
  }
  // Fullness is held at 0 here, and the loss of HP starts with the next turn's call.
  if (gHeroFullness < 1) {
    gHeroFullness = 0;
    return false;
  }
  // The ticks were just raised by at least 1, so they are 0 only on the turn a point was lost.
  // That makes each warning come once, when fullness drops to 20 or 10, and not on every turn
  // spent there.
  if (gHeroFullness == 20 && gHungerTicks == 0) AnnounceHungerStage(1);
  if (gHeroFullness == 10 && gHungerTicks == 0) AnnounceHungerStage(2);
  // Eating above 1 rearms the final warnings.
  if (gHeroFullness > 1) gStarveStage = 0;
  if (gHeroFullness == 1) {
    // The threshold is chosen so that the three last warnings fill the last three turns before
    // fullness reaches 0. At rate 2 they come at 14, 16 and 18 ticks, at rate 4 at 8, 12 and 16,
    // and at rate 1 at 17, 18 and 19; the next turn reaches 20.
    const int threshold = rate == 2 ? 12 : rate == 4 ? 4 : 16;
    if (gStarveStage == 0) {
      if (gHungerTicks > threshold) {
        gStarveStage = 2;
        AnnounceHungerStage(3);
      }
    } else if (gStarveStage == 2) {
      gStarveStage = 3;
      AnnounceHungerStage(4);
    } else if (gStarveStage == 3) {
      gStarveStage = 4;
      AnnounceHungerStage(5);
    }
  }
  return TurnOver();
}

// --- Steps 13 to 19 --------------------------------------------------------

void TrapSense() {
  Trace("TrapSense");
  if (!Active(315) || gAltPersonaCounter != 0 || gArea == 0 || gFadingCounter != 0 || !HeroMoved()) return;
  if (gHeroSeesTraps == 1) return;
  bool sensed = false;
  // The break below leaves only the inner loop, so the outer one has to test the flag as well.
  for (int dy = -1; dy <= 1 && !sensed; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const int t = gTrapGrid[GridIndex(ClampX(gHeroX + dx), ClampY(gHeroY + dy))];
      if (t < 1 || t >= kMaxTraps) continue;
      // Kinds from 70 up don't set off the sense.
      if (gTraps[t].revealed == 0 && gTraps[t].kind < 70) {
        sensed = true;
        break;
      }
    }
  }
  if (!sensed) return;
  gWorldTurnFxStep = 1;
  gOverlaySelector = 1;
  PresentFrames(10);
  gWorldTurnFxStep = 0;
  gOverlaySelector = 0;
}

// Advances the hero's timed states by one turn and ends those that are due. Some have a flag and a
// separate turn counter, and both must be cleared; in others the state's own value is the counter,
// starting at 1. States that change what the map shows also rebuild the small map before their
// message.
void TimedConditions() {
  Trace("TimedConditions");
  if (gHeroConfused != 0 && ++gConfusedTurns >= 10) {
    gConfusedTurns = 0;
    gHeroConfused = 0;
    ClearDash();
    ShowConfusionEndedMessage();
  }
  if (gHeroBlind != 0 && ++gBlindRecoverTurns >= 20) {
    gBlindRecoverTurns = 0;
    gHeroBlind = 0;
    ClearDash();
    BuildMiniMap();
    ShowBlindnessEndedMessage();
  }
  if (gHeroBlindSensing >= 1 && ++gHeroBlindSensing >= 20) {
    gHeroBlindSensing = 0;
    ClearDash();
    BuildMiniMap();
    ShowMoodStateEndedMessage();
  }
  if (gHeroWallWalk >= 1 && ++gHeroWallWalk >= 22) {
    gHeroWallWalk = 0;
    ClearDash();
    ShowSlimeFloorEndedMessage();
  }
  // Ends when the count passes 10. The view then zooms back one level every three frames, for nine
  // rounds, and is set to 0 in case the level was higher.
  if (gHeroProtected > 0 && ++gHeroProtected > 10) {
    gHeroProtected = 0;
    for (int i = 0; i < 9; ++i) {
      PresentFrames(3);
      if (gZoomLevel > 0) --gZoomLevel;
    }
    gZoomLevel = 0;
  }
  if (gMagnetLevel >= 1) {
    gMagnetCounter += Active(363) ? 2 : 1;
    if (gMagnetCounter >= 30) {
      // The count restarts at 1, not 0. One level more thus takes 29 turns, or 15 with ability
      // 363, which goes 1, 3, 5 and so on up to 31.
      gMagnetCounter = 1;
      StrengthenMagnetism();
    }
  }
  if (gHeroInvisible >= 1 && ++gHeroInvisible >= 12) {
    gHeroInvisible = 0;
    ClearDash();
    ShowInvisibilityEndedMessage();
  }
  // One counter holds two states. Values from 1 to 29 are the short one, which ends at 21 and so
  // can't count its way into the second; values from 30 are the long one, which lasts until 2000.
  // Regenerate uses the same border of 30.
  if (gFadingCounter >= 1 && gFadingCounter <= 29) {
    if (++gFadingCounter >= 21) {
      gFadingCounter = 0;
      ClearDash();
      ShowTransformEndedMessage();
    }
  } else if (gFadingCounter >= 30) {
    if (++gFadingCounter >= 2000) {
      gFadingCounter = 0;
      ClearDash();
      ShowBodyRejoinedMessage();
    }
  }
  if (gScoldEpisodeTurns >= 1 && ++gScoldEpisodeTurns >= 50) {
    gScoldEpisodeTurns = 0;
    ClearDash();
    ShowCalmedDownMessage();
  }
  if (gIronBallTurns >= 1) --gIronBallTurns;
  if (gInTower >= 1 && ++gInTower >= 22) {
    gInTower = 0;
    gTowerX = 0;
    gTowerY = 0;
    ClearDash();
    ShowTowerVanishedMessage();
  }
  if (gAltPersonaCounter >= 1) {
    ++gAltPersonaCounter;
    if (gAltPersonaCounter == 45) RunPersonaPhoneCallEvent();
    // Count and answer are read only after the phone call event has run, so an answer given on
    // turn 45 is the one used. It decides how long the second persona stays: until 104, 114, 124
    // or 93 for answers 0 to 3, and no longer than 200 whatever the answer.
    const int c = gAltPersonaCounter;
    const int choice = gPhoneCallChoice;
    if ((choice == 0 && c >= 104) || (choice == 1 && c >= 114) || (choice == 2 && c >= 124) ||
        (choice == 3 && c >= 93) || c >= 200) {
      SwitchHeroPersona();
    }
  }
  // The byte is read as signed, so values from 128 up count as negative and are left alone by this
  // timer.
  if (static_cast<int8_t>(gDamageShield) > 0 && ++gDamageShield >= 22) gDamageShield = 0;
  if (gFishingCooldown >= 1 && ++gFishingCooldown >= 50) gFishingCooldown = 0;
  // Counts only while nothing holds the hero; on the sixth such turn the state moves from 1 to 2.
  if (gHeroFixedInPlace == 1 && gHeldBy == 0 && ++gHeroFixedHoldTurns >= 6) {
    gHeroFixedHoldTurns = 0;
    gHeroFixedInPlace = 2;
  }
  if (++gTurnCycle20 >= 20) gTurnCycle20 = 0;
}

// The scold episode, the second persona, fading, sleep, paralysis or the
// self-shot state keep the item and the trap underfoot from acting.
bool UnderfootBlocked() {
  return gScoldEpisodeTurns != 0 || gAltPersonaCounter != 0 || gFadingCounter != 0 || gHeroAsleepTurns != 0 ||
         gHeroParalysedTurns != 0 || gSelfShotTurns != 0;
}

void ItemUnderfoot() {
  Trace("ItemUnderfoot");
  if (UnderfootBlocked() || gHeroFrozenTurns != 0) return;
  const int item = gFloorItemGrid[HeroCell()];
  if (item < 1 || item >= kMaxFloorItems || gFloorItems[item].kind == 0) return;
  if (gStayedOnItem != 0) return;
  // The hero picks the item up by himself unless the cancel button is down or the item is unpaid;
  // then he only looks at it. Shop goods are thus never taken just by walking over them.
  if (ButtonCounter(kButtonCancel) == 0 && gFloorItems[item].unpaid == 0) {
    Trace("PickUpItemUnderfoot");
    PickUpItemUnderfoot();
  } else {
    Trace("ShowItemUnderfoot");
    ShowItemUnderfoot();
  }
}

// Returns true when the turn ends.
bool TrapUnderfoot() {
  Trace("TrapUnderfoot");
  if (UnderfootBlocked()) return false;
  const int trap = gTrapGrid[HeroCell()];
  if (trap != 0 && gStayedOnTrap == 0 && gHeroFrozenTurns == 0 && gSkipTrapOnce == 0) {
    ClearDash();
    Trace("StepOnTrap");
    // Stepping on the trap may leave a fall pending; RunWorldTurn tests for that straight after
    // this step.
    StepOnTrap();
    if (TurnOver()) return true;
  }
  gSkipTrapOnce = 0;
  return false;
}

void RaiseDeepestFloor() {
  if (gFloor > gRunDeepestFloor) gRunDeepestFloor = gFloor;
  // Indexed by area. Entry 0, the hub, has no record and is null, so the range test must come
  // before the pointer is used.
  int32_t* deepest[7] = {nullptr, &gDeepestFloor1, &gDeepestFloor2, &gDeepestFloor3,
                         &gDeepestFloor4, &gDeepestFloor5, &gDeepestFloor6};
  if (gArea >= 1 && gArea <= 6 && gFloor > *deepest[gArea]) *deepest[gArea] = gFloor;
}

// The hero falls through the floor to the next one; the turn ends here.
void Fall() {
  Trace("Fall");
  RunFade(10);
  gHeroHidden = 0;
  if (gDungeonFinished == 1) {
    gFallPending = 0;
    ResetRunState();
    gDungeonFinished = 0;
    StopCurrentTrack();
    gProgramState = kStateLeavePlay;
  }
  // Has to run before the floor changes, while the monster table still holds the old floor.
  if (gArea == 6) ListMonstersNearHero();
  ++gFloor;
  RaiseDeepestFloor();
  gFloorEventState = 0;
  if (gArea == 1 && gFloor == 12) {
    if (gFloor12Variant == 2) gFloorEventState = 3;
    if (gFloor12Variant == 3) gFloorEventState = 2;
  }
  gFallPending = 0;
  gHeroStayed = 0;
  // The save comes after the new floor number, its record and the cleared fall flag are in place,
  // and before EnterFloor builds the floor.
  SaveGameSlot();
  ShowFloorTitleCard();
  if (gArea == 4) {
    // The container flags are brought up to date before the carried kind is tested. The special
    // floor is requested only if no other request is waiting.
    RefreshContainerFlags();
    if (gCarriesKind716 == 1 && gSpecialFloorRequest == 0) gSpecialFloorRequest = 7;
  }
  Trace("EnterFloor");
  ChooseFloorLayoutKind();
  EnterFloor();
}

void TheftCheck() {
  Trace("TheftCheck");
  gTheftCheckPending = 0;
  // The alarm isn't raised twice, nor during the hero's time stop, nor when he warped this turn.
  // The warp mark is cleared only after this test has read it.
  if (gThiefAlarm == 0 && gHeroTimeStop == 0 && gWarpedThisTurn == 0) RaiseThiefAlarm();
  gWarpedThisTurn = 0;
}

void Haste() {
  Trace("Haste");
  if (gHeroHaste == 0) return;
  // Haste flips between 1 and 2 each turn (3 - 1 = 2, 3 - 2 = 1). Turns are counted only on the
  // return to 1, so the limit of 20 equals 40 world turns.
  gHeroHaste = static_cast<uint8_t>(3 - gHeroHaste);
  if (gHeroHaste != 1) return;
  ++gHasteTurns;
  if (Active(396)) {
    // While ability 396 is active the count is put back to 0 each time, so haste doesn't run out;
    // the price is a call to rot an item on every second turn.
    gHasteTurns = 0;
    RotRandomInventoryItem();
  }
  if (gHasteTurns >= 20) {
    ClearDash();
    gHeroHaste = 0;
    ShowLine(1, "普通の速さに戻った", 9);
  }
}

// --- Steps 20 to 27 --------------------------------------------------------

// Returns true when the turn ends.
bool AttackPhase() {
  Trace("RunMonsterAttackPhase");
  // The flag is up only for the length of the monsters' attacks, so other code can tell that harm
  // comes from this phase.
  gInAttackPhase = 1;
  RunMonsterAttackPhase();
  gInAttackPhase = 0;
  return TurnOver();
}

bool OnShopCell(int x, int y) { return gRoomMarks[GridIndex(x, y)] != 0; }

void ShopWelcome() {
  // Needs a step from outside onto a shop cell; a hero who walks about inside, or is already
  // wanted as a thief, gets no welcome.
  if (!HeroMoved() || OnShopCell(gHeroPrevX, gHeroPrevY) || !OnShopCell(gHeroX, gHeroY)) return;
  if (gThiefAlarm != 0 || gShopWelcomed != 0) return;
  ClearDash();
  Trace("WelcomeToRestaurant");
  WelcomeToRestaurant();
}

// Returns true when the turn ends.
bool FloorClock() {
  Trace("FloorClock");
  if (gArea == 0) return false;
  ++gFloorTurns;
  // With ability 396 the clock runs three turns at a time, but only below 680. The storms below
  // test for exact values, and the highest jump, from 679 to 681, can't leap over 700.
  if (Active(396) && gFloorTurns < 680) gFloorTurns += 2;
  if (gFloorTurns == 700 || gFloorTurns == 850 || gFloorTurns == 1000) {
    ClearDash();
    Trace("RunFloorTimeLimitStorm");
    RunFloorTimeLimitStorm();
    if (TurnOver()) return true;
  }
  return false;
}

void LeavingShop() {
  // The reverse of ShopWelcome: the previous cell was in the shop and the present one isn't.
  if (!HeroMoved() || !OnShopCell(gHeroPrevX, gHeroPrevY) || OnShopCell(gHeroX, gHeroY)) return;
  if (gThiefAlarm != 0) return;
  Trace("RaiseThiefAlarm");
  RaiseThiefAlarm();
}

// True on floors and in story states where no new monsters may arrive with time. SpawnClock then
// sets its count back to 0 on each turn, so a full wait follows once the hold ends.
bool SpawnClockHeld() {
  if (gArea == 0) return true;
  if (gArea == 1 && gFloor == 12 && gFloorEventState == 0 && gBossFloorActive == 0) return true;
  if (gFloorBossDefeated == 1) return true;
  if (gArea == 3 && gFloor == 99) return true;
  if (gArea == 6 && gFloor == 30) return true;
  if (gFloorEventState == 1 && gEventBossPlaced == 0) return true;
  if (gDungeonFinished == 1) return true;
  return gFloorEventState == 3 || gFloorEventState == 5 || gFloorEventState == 9;
}

void SpawnClock() {
  Trace("SpawnClock");
  // A monster is due at 64. The usual step of 1 brings one every 64 turns, and ability 358 makes
  // the step 4, so every 16. In area 5 on floor 50 the step is 11, which goes 11, 22 and on to 66
  // in six turns.
  int counter = gSpawnCounter + 1;
  if (Active(358)) counter += 3;
  if (SpawnClockHeld()) counter = 0;
  if (gArea == 5 && gFloor == 50) counter += 10;
  gSpawnCounter = static_cast<uint8_t>(counter);  // runs round past 255
  if (gArea != 0 && gSpawnCounter >= 64 && gMonsterCount < 50) {
    gSpawnCounter = 0;
    // The current monster is kept and put back around the spawn, so that the newcomer doesn't take
    // its place for later steps.
    const int32_t current = gCurrentMonster;
    Trace("SpawnMonster");
    SpawnMonster(0, 0, 0);
    gCurrentMonster = current;
  }
}

void PendingEmergence() {
  if (gPendingEmergeKind == 0) return;
  if (++gPendingEmergeTurns < 5) return;
  const int32_t current = gCurrentMonster;
  // The request flag is raised for this one call only. The waiting kind isn't passed as an
  // argument and is cleared after the call, not before.
  gSpawnReqEmerge = 1;
  Trace("SpawnMonster");
  SpawnMonster(3, gPendingEmergeX, gPendingEmergeY);
  gSpawnReqEmerge = 0;
  gCurrentMonster = current;
  gPendingEmergeKind = 0;
  gPendingEmergeTurns = 0;
  gPendingEmergeX = 0;
  gPendingEmergeY = 0;
}

void WakeEveryMonster() {
  for (int s = 1; s <= LastMonsterSlot(); ++s) {
    if (gMonsters[s].kind != 0) gMonsters[s].sleep = 0;
  }
}

// Returns true when the turn ends.
bool RareEvents() {
  Trace("RareEvents");
  // These events need a hero in his normal state; second persona, fading, sleep, frost, paralysis
  // or a scold episode rule them out.
  const bool calm = gAltPersonaCounter == 0 && gFadingCounter == 0 && gHeroFrozenTurns == 0 &&
                    gHeroAsleepTurns == 0 && gHeroParalysedTurns == 0 && gScoldEpisodeTurns == 0;
  if (!calm) return false;
  if (gArea != 0) {
    // The ability is tested first, so no random number is drawn for a hero without it.
    if (Active(302) && GetRand(199) == 0) {
      ClearDash();
      Trace("RunDespairEvent");
      RunDespairEvent();
      if (TurnOver()) return true;
    }
    if (Active(310) && GetRand(199) == 0) {
      ClearDash();
      PlaySoundEffect(173);
      char line[80];
      std::snprintf(line, sizeof line, "%s「ｶﾞﾙﾈｵはここよッ！", gItemKinds[310].name);
      gHitFxOnHero = 2;
      PostMessageReplace(5, line, "　　　ここにいるわよォ―――ッ」");
      WaitForConfirmKey();
      if (gRunEnded != 0) return true;
      WakeEveryMonster();
      gHitFxOnHero = 0;
      PostMessageAppend(5, "フロアの敵が全員 目を覚ました！");
      PresentFrames(10);
    }
  }
  if ((gResonanceKind == 106 || gResonanceKind == 114 || gResonanceKind == 121) && GetRand(299) == 0) {
    ClearDash();
    PostMessageReplace(1, "「クンクンクン・・・」");
    PlaySoundEffect(184);
    // The flag counts only while the map is being built: one build shows the monsters until a key
    // is pressed, and the second hides them again.
    gShowAllMonstersOnce = 1;
    BuildMiniMap();
    WaitForConfirmKey();
    gShowAllMonstersOnce = 0;
    BuildMiniMap();
  }
  return gRunEnded != 0;
}

// --- Steps 29 to 40 --------------------------------------------------------

// The hero's time stop counts its seconds; returns true when the turn ends.
bool HeroTimeStop() {
  if (gTimeErased != 0 || gHeroTimeStop != 1) return false;
  Trace("HeroTimeStop");
  // The last occupied of these cells (so one to the right wins).
  const int cells[8][2] = {{0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {1, 0}};
  int adjacent = 0;
  for (const auto& c : cells) {
    const int slot = LiveMonsterAt(gHeroX + c[0], gHeroY + c[1]);
    if (slot != 0) adjacent = slot;
  }
  if (adjacent != 0) {
    const MonsterRecord& m = gMonsters[adjacent];
    // An adjacent monster of kind 120 that is awake and not stunned, confused or blinded breaks
    // into the hero's time stop. That event takes the rest of the turn, so no second is counted.
    if (m.kind == 120 && m.sleep == 0 && m.order == 0 && m.stunTurns == 0 && m.confusedTurns == 0 &&
        m.blindTurns == 0) {
      Trace("RunTimeStopEvent");
      RunTimeStopEvent(adjacent);
      return true;
    }
  }
  PlaySoundEffect(181);
  char line[40];
  std::snprintf(line, sizeof line, "「%d秒経過！」", gHeroTimeStopTurns);
  ShowLine(1, line, 10);
  ++gHeroTimeStopTurns;
  // The count after the rise decides the end: 3 in modes above 0, otherwise 6, or 11 for an undead
  // hero, who gets an extra line at 6. The line shown above used the count before the rise.
  const int n = gHeroTimeStopTurns;
  const bool ends = (n == 3 && gHeroTimeStopMode >= 1) || (n == 6 && gHeroUndead == 0) || (n == 11 && gHeroUndead == 1);
  if (n == 6 && gHeroUndead == 1) {
    PostMessageAppend(1, "まだまだ止めていられるぞ…");
    PresentFrames(10);
  }
  if (ends) {
    const char* closing = gHeroTimeStopMode == 0   ? "パンチ一発分が限界か…"
                          : gHeroTimeStopMode == 2 ? "「時」は動き出す"
                                                   : "そして時は動き出す…";
    PostMessageAppend(1, closing);
    PresentFrames(10);
    gHeroTimeStopMode = 0;
    gHeroTimeStopTurns = 0;
    gHeroTimeStop = 0;
    // LeavingShop doesn't run while the hero has stopped time, so the alarm is settled here when
    // time moves again, by where he stands.
    if (!OnShopCell(gHeroX, gHeroY) && gThiefAlarm == 0) RaiseThiefAlarm();
  }
  return gRunEnded != 0;
}

// Runs on turns while time is erased, counting up from 1. The turn that finds 6 makes it 7 and
// ends the state. Until then the hero's facing and cell are stored in the trail under the turn's
// number.
void ErasedTime() {
  if (gTimeErased < 1) return;
  Trace("ErasedTime");
  const int n = gTimeErased;
  if (n < 10) {
    uint8_t* entry = gTimeEraseTrail[n];
    const bool sameCell = entry[1] == gHeroX && entry[2] == gHeroY;
    entry[0] = sameCell ? 0 : gHeroFacing;
    entry[1] = gHeroX;
    entry[2] = gHeroY;
  }
  gTimeErased = static_cast<uint8_t>(n + 1);
  if (gTimeErased <= 6) return;
  ShowLine(1, "時は再び刻み始める…", 10);
  const int decoy = gExemptMonsterSlot;
  if (decoy >= 1 && decoy < kMaxMonsters) {
    MonsterRecord& m = gMonsters[decoy];
    // The grid cell is cleared only if it still names this slot; otherwise another monster
    // standing there would vanish from the grid.
    if (m.x >= 0 && m.y >= 0 && gMonsterGrid[GridIndex(m.x, m.y)] == decoy) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
    m.kind = 0;
    m.x = 0;
    m.y = 0;
  }
  gTimeErased = 0;
  // The saved tileset goes back first, since the pictures are composed afterwards from it.
  gTileset = gSavedTileset;
  ComposeTilesetImages();
}

// A slowed hero's monsters act a second time; returns true when the turn ends.
bool SlowedSecondPass() {
  if (gHeroSlowed != 1) return false;
  Trace("SlowedSecondPass");
  // The hero counts as having stayed put for the extra upkeep and attacks, as he took no action of
  // his own between the two passes.
  gHeroStayed = 1;
  Trace("RunTurnUpkeep");
  RunTurnUpkeep();
  if (gRunEnded != 0) return true;
  if (AttackPhase()) return true;
  gHeroStayed = 0;
  if (++gSlowTurns >= 10) {
    gSlowTurns = 0;
    gHeroSlowed = 0;
    ClearDash();
    ShowSlowEndedMessage();
  }
  BuildMiniMap();
  return gRunEnded != 0;
}

// Damage from the hero's side to `slot`, with its report line.
void CounterDamage(int slot, int damage, const char* line) {
  gDamageValue = damage;
  SjisCopy(gMessageWorkLine, line);
  gMessageColorKind = 1;
  ClearDash();
  PresentFrames(5);
  // The attacker's kind is set to 0 for the call, so the blow isn't put down to the monster that
  // last attacked, and is restored afterwards. Damage, text and colour go to DamageMonster through
  // globals, which is why they are filled in first.
  const uint8_t attacker = gAttackerKind;
  gAttackerKind = 0;
  Trace("DamageMonster");
  DamageMonster(slot);
  gAttackerKind = attacker;
  gMessageWorkLine[0] = '\0';
}

// Returns true when the turn ends.
bool CounterDamagePass() {
  if (gHeroDamageThisTurn == 0 || gHeroHp == 0) return false;
  Trace("CounterDamage");
  // The harm is copied once, so the counters below work from the same figure even if a blow
  // changes the global.
  const int taken = gHeroDamageThisTurn;
  if (gHeroProtected > 0) {
    // The target cell is stored as a place in the view, where column 4 and row 4 are the hero's
    // own. Column 6 and row 3 thus mean x + 2 and y - 1.
    const int x = ClampX(gHeroX + gDropCellCol - 4);
    const int y = ClampY(gHeroY + gDropCellRow - 4);
    const int slot = LiveMonsterAt(x, y);
    if (slot != 0) {
      const int kind = gMonsters[slot].kind;
      // These kinds take only a hundredth: 250 becomes 2, and anything below 100 becomes 0.
      const bool tough = kind == 171 || kind == 143 || kind == 132 || kind == 33 || kind == 34;
      CounterDamage(slot, tough ? taken / 100 : taken, "指定の場所にｴﾈﾙｷﾞｰを落下させる！");
      if (gRunEnded != 0) return true;
    }
  }
  if (static_cast<int8_t>(gHeroGuardTurns) > 0) {
    for (int s = 1; s <= LastMonsterSlot(); ++s) {
      const MonsterRecord& m = gMonsters[s];
      if (m.kind == 0) continue;
      if (m.x < gHeroX - 1 || m.x > gHeroX + 1 || m.y < gHeroY - 1 || m.y > gHeroY + 1) continue;
      // Each monster within one cell takes a third of the harm, but at least 1: a blow of 20
      // returns 6, a blow of 2 returns 1.
      const int third = taken / 3 > 0 ? taken / 3 : 1;
      CounterDamage(s, third, "受け流したｴﾈﾙｷﾞｰが敵を襲う！");
      if (gRunEnded != 0) return true;
    }
  }
  for (int s = 1; s <= LastMonsterSlot(); ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (m.kind == 0 || m.attached != 1) continue;
    CounterDamage(s, taken, "くっついた生き物が敵に襲いかかる！");
    if (gRunEnded != 0) return true;
  }
  return TurnOver();
}

// Returns true when a question took over the rest of the turn.
bool HubQuestions() {
  // Asking only after a move keeps the question from coming back each turn while the hero stands
  // on the spot.
  if (gArea != 0 || !HeroMoved()) return false;
  if (gHeroX == 11 && gHeroY == 8) {
    if (gClearStage == 0) {
      Trace("AskLeaveHotel");
      AskLeaveHotel();
    } else {
      Trace("AskWhereToGo");
      AskWhereToGo();
    }
    return true;
  }
  if (gHeroX == 17 && gHeroY == 9 && gClearFlags != 0) {
    Trace("AskGoToLabyrinthDungeon");
    AskGoToLabyrinthDungeon();
    return true;
  }
  if (gHeroX == 32 && gHeroY == 20) {
    Trace("AskReturnToHotel");
    AskReturnToHotel();
    return true;
  }
  return false;
}

void StairsPrompt() {
  // Stairs he was already standing on don't ask again; he has to step off and return. The states
  // below also keep him from taking them.
  if (gStairsGrid[HeroCell()] == 0 || gStayedOnStairs != 0) return;
  if (gScoldEpisodeTurns != 0 || gAltPersonaCounter != 0 || gHeroFrozenTurns != 0 || gHeroAsleepTurns != 0 ||
      gHeldBy != 0 || gHeroParalysedTurns != 0) {
    return;
  }
  gStairsPromptOpen = 1;
  // Cursor and first choice are set before TakeStairs opens, so that it starts from a known place.
  gMenuCursorX = kStairsCursorX;
  gMenuCursorY = kStairsCursorY;
  gStairsChoice = 1;
  ClearDash();
  PlaySoundEffect(212);
  Trace("TakeStairs");
  TakeStairs();
}

void MonsterTimeStopCountdown() {
  if (gTimeStopTurns < 1) return;
  Trace("MonsterTimeStopCountdown");
  // The stop ends when the count reaches 1, not 0. A count of 4 goes 3, 2, 1 and time moves on the
  // third turn.
  if (--gTimeStopTurns != 1) return;
  PresentFrames(10);
  const int stopper = gTimeStopper;
  const bool other = stopper >= 1 && stopper < kMaxMonsters && gMonsters[stopper].kind == 120;
  ShowLine(2, other ? "時は動き始めた" : "そして時は動き出す…", 10);
  gTimeStopTurns = 0;
  gTimeStopper = 0;
  PresentFrames(5);
}

void SelfShotState() {
  if (static_cast<int8_t>(gSelfShotTurns) <= 0) return;
  // The state lasts until its count reaches 12. The hero stays hidden while the effect runs
  // backwards from 20 to 1, one frame a step, and is shown only afterwards.
  if (++gSelfShotTurns < 12) return;
  gOverlaySelector = 1;
  for (int step = 20; step >= 1; --step) {
    gSelfShotFxStep = step;
    PresentFrame();
  }
  gHeroHidden = 0;
  gSelfShotFxStep = 0;
  gOverlaySelector = 0;
  gSelfShotTurns = 0;
}

void NetworkStatus() {
  if (gNetMode != 2) return;
  Trace("SendStatusRecord");
  SendStatusRecord();
  // At most one receive call is made a turn, so a longer queue is worked off over later turns.
  if (gDropQueueCount >= 1) {
    Trace("ReceiveNetworkItemDrop");
    ReceiveNetworkItemDrop();
  }
}

void ReturnWarp() {
  if (gPendingWarp < 1) return;
  // The warp waits until the count has reached 9, and longer if a monster stands on the footprint,
  // as the hero needs that cell free.
  if (gPendingWarp < 9 || LiveMonsterAt(gFootprintX, gFootprintY) != 0) {
    ++gPendingWarp;
    return;
  }
  Trace("ReturnWarp");
  PlaySoundEffect(216);
  gPendingWarp = 0;
  gWarpWithFade = 1;
  gReopenItemMenu = 0;
  gCombatHappened = 0;
  // This flag sends the otherwise random warp to the footprint. It must be down again right after
  // the call, or later warps would go there too.
  gWarpToFootprint = 1;
  WarpHeroToRandomTile();
  gWarpToFootprint = 0;
  for (int t = 1; t <= gTrapCount && t < kMaxTraps; ++t) {
    if (gTraps[t].kind == 89) RemoveTrap(t);
  }
  BuildMiniMap();
  PresentFrames(5);
}

}  // namespace

void RunWorldTurn() {
  if (gRunEnded != 0) return;
  if (gArea != 0) ++gRunTurns;
  Trace("UpdateAfterHeroMove");
  UpdateAfterHeroMove();
  gStatusPanelsOpen = 0;
  gSelItemSource = 0;
  gSelFromFloor = 0;
  gHeroActionSprite = 0;
  gActingDisc = 0;
  // Must follow the move and come before any step that looks at what lies underfoot.
  SetStayedFlags();

  Trace("RunTurnUpkeep");
  RunTurnUpkeep();
  if (TurnOver()) return;
  OpenWallsAroundWallWalker();
  if (gRunEnded != 0) return;

  // While a monster has stopped time, the hero's healing, hunger, timers and floor effects rest,
  // but the attack phase below still runs.
  if (gTimeStopTurns == 0) {
    Regenerate();
    // In the hero's own time stop no lasting harm or hunger reaches him, while his healing and
    // timed states go on.
    if (gHeroTimeStop == 0) {
      if (DamageOverTime()) return;
      if (HeroEffects()) return;
      if (Hunger()) return;
    }
    TrapSense();
    TimedConditions();
    if (gRunEnded != 0) return;
    ItemUnderfoot();
    if (gRunEnded != 0) return;
    if (TrapUnderfoot()) return;
    // A fall ends the turn here: the monster table is about to belong to another floor, so neither
    // haste nor attacks may follow.
    if (gFallPending == 1) {
      Fall();
      return;
    }
    if (gTheftCheckPending == 1) {
      TheftCheck();
      return;
    }
    Haste();
    if (gRunEnded != 0) return;
  }

  // Monsters don't act while the hero has stopped time, and the floor clocks stand still in either
  // kind of time stop.
  if (gHeroTimeStop == 0) {
    if (AttackPhase()) return;
    gInAttackPhase = 0;
    gHeroStayed = 0;
    if (gTimeStopTurns == 0) {
      ShopWelcome();
      if (FloorClock()) return;
      LeavingShop();
      SpawnClock();
      PendingEmergence();
      if (RareEvents()) return;
    }
  }

  if (gMessageVisible == 0) {
    ClearMessageLines();
    gMessageAge = 0;
  }
  if (HeroTimeStop()) return;
  ErasedTime();

  if (gTimeStopTurns == 0) {
    if (gMonsterHouseKind >= 1 && gHeroRoom == gMonsterHouseCell) {
      ClearDash();
      Trace("AnnounceMonsterHouse");
      AnnounceMonsterHouse();
      if (gRunEnded != 0) return;
    }
    if (SlowedSecondPass()) return;
    // Comes after both attack passes, so the counters answer harm taken in either, not just the
    // first.
    if (CounterDamagePass()) return;
    if (HubQuestions()) return;
    StairsPrompt();
    if (gRunEnded != 0) return;
  }

  // These steps stand outside the time stop test on purpose: if the countdown were inside, it
  // would halt along with time and the stop would never end.
  MonsterTimeStopCountdown();
  SelfShotState();
  gHeroStayed = 0;
  NetworkStatus();
  ReturnWarp();
}

// --- The hero's move applied ----------------------------------------------

void UpdateAfterHeroMove() {
  const int x = gHeroX;
  const int y = gHeroY;
  // The previous position may lie off the grid, so it is checked before its mark is cleared.
  if (gHeroPrevX >= 0 && gHeroPrevX < kGridW && gHeroPrevY >= 0 && gHeroPrevY < kGridH) {
    gHeroCellMark[GridIndex(gHeroPrevX, gHeroPrevY)] = 0;
  }
  gHeroCellMark[GridIndex(x, y)] = 1;

  // The old room is kept before the new one is worked out; entering and leaving are told apart by
  // comparing the two.
  gHeroPrevRoom = gHeroRoom;
  int room = TileAt(x, y);
  // A water tile carries no room number, so it borrows one from the cells around it, or counts as
  // corridor if none has one. The last match wins, so the straight neighbours at the end of the
  // list outrank the diagonal ones.
  if (room == kTileWater) {
    room = kTileCorridor;
    const int around[8][2] = {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : around) {
      const int t = TileAt(ClampX(x + d[0]), ClampY(y + d[1]));
      if (IsRoomTile(t)) room = t;
    }
  }
  gHeroRoom = static_cast<uint8_t>(room);
  const bool enteredRoom = gHeroRoom != gHeroPrevRoom && gHeroRoom != kTileCorridor;

  if (TileAt(x, y) != kTileWall) {
    // Bit 1 marks a cell as known and bit 2 the cells the hero stood on himself; the neighbours
    // get bit 1 only. Inside a wall nothing is revealed.
    gAutomap[GridIndex(x, y)] |= 3;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        gAutomap[GridIndex(ClampX(x + dx), ClampY(y + dy))] |= 1;
      }
    }
    if (gHeroRoom < kRoomNumbers) gRoomVisited[gHeroRoom] = 1;
    if (enteredRoom) RevealRoomOnAutomap();
    MarkNearbyItemsSeen();
    const int stairs = gStairsGrid[GridIndex(x, y)];
    // Being in the same room is enough to know the stairs. Corridors are excluded because they
    // share one number, and a match there would say nothing about nearness.
    if ((gHeroRoom == gStairsRoom && gHeroRoom != kTileCorridor) || stairs == 1) gStairsKnown = 1;
    if ((gHeroRoom == gFeature2Room && gHeroRoom != kTileCorridor) || stairs == 2) gFeature2Known = 1;
  }

  if (enteredRoom) gRoomEntryFacing = gHeroFacing;

  if (gHeroRoom == kTileCorridor && gHeroPrevRoom != kTileCorridor) {
    const int left = gHeroPrevRoom;
    gHeroLeftRoom = left;
    if (left >= 0 && left < kRoomRecords) {
      RoomRecord& r = gRooms[left];
      int exitUsed = 0;
      for (int e = kExitTop; e <= kExitBottom; ++e) {
        const RoomExitCell& c = RoomExit(r, e);
        // The exit is compared with the cell he has just stepped on, which is the first one
        // outside the room.
        if (c.x == x && c.y == y) exitUsed = e;
      }
      r.lastExit = static_cast<int16_t>(exitUsed);
      // He left by none of the known exits, for instance through an opened wall. The cell is
      // stored, and the monsters of that room get wander direction 5, since no exit number can
      // describe his way out.
      if (exitUsed == 0) {
        gHeroLeftRoomX = x;
        gHeroLeftRoomY = y;
        for (int s = 1; s <= LastMonsterSlot(); ++s) {
          MonsterRecord& m = gMonsters[s];
          if (m.kind != 0 && m.room == left) m.wanderDir = 5;
        }
      }
    }
  }
}

void RevealRoomOnAutomap() {
  if (gFloorEventState == 8) return;
  const int room = gHeroRoom;
  for (int y = 0; y <= 37; ++y) {
    for (int x = 0; x <= 55; ++x) {
      // A cell is revealed if it belongs to the room or touches it on one of four sides, which
      // brings in the walls. For a room whose corner is at 10, 5 the cells 9, 5 and 10, 4 appear,
      // but 9, 4 touches it only diagonally and doesn't.
      if (TileAt(x, y) == room || TileAt(ClampX(x - 1), y) == room || TileAt(ClampX(x + 1), y) == room ||
          TileAt(x, ClampY(y - 1)) == room || TileAt(x, ClampY(y + 1)) == room) {
        gAutomap[GridIndex(x, y)] |= 1;
      }
    }
  }
}

void MarkNearbyItemsSeen() {
  const int x0 = ClampX(gHeroX - 1);
  const int x1 = ClampX(gHeroX + 1);
  const int y0 = ClampY(gHeroY - 1);
  const int y1 = ClampY(gHeroY + 1);
  const bool inRoom = gHeroRoom != kTileCorridor;
  const int last = gFloorItemCount < 199 ? gFloorItemCount : 199;
  for (int i = 1; i <= last; ++i) {
    ItemRecord& item = gFloorItems[i];
    if (item.kind == 0) continue;
    // In a room, its items are seen at any distance; elsewhere only those within one cell. The
    // mark isn't removed here when he walks away.
    if ((inRoom && item.room == gHeroRoom) || (item.x >= x0 && item.x <= x1 && item.y >= y0 && item.y <= y1)) {
      item.seen = 1;
    }
  }
}

void ShowHungerStageMessage() {
  static constexpr const char* kLines[6] = {"",
                                            "お腹が減ってきた…",
                                            "ハラペコで目が回ってきた…",
                                            "だめだ！　もう倒れそうだ！",
                                            "早く…　何か食べないと…",
                                            "飢え死にしてしまう！"};
  const int stage = gHungerStage;
  // Guards the table below; entry 0 is only a filler so that stages can be used as indexes.
  if (stage < 1 || stage > 5) return;
  if (stage <= 3) PlaySoundEffect(129);
  ClearDash();
  ShowLine(1, kLines[stage], 10);
}

void ReleaseCarriedMonster() {
  const int slot = gHasCarriedMonster;
  if (slot < 1 || slot >= kMaxMonsters) {
    // Nothing rides on the hero: the count has nothing to wait for.
    gHasCarriedMonster = 0;
    gCarriedMonsterTurns = 0;
    return;
  }
  int dx = 0;
  int dy = 0;
  // The facing picks one of the eight neighbouring cells for the rider: facing 4 gives x + 1 and
  // facing 6 gives x - 1.
  switch (gHeroFacing) {
    case 1: dx = 1; dy = -1; break;
    case 2: dy = -1; break;
    case 3: dx = -1; dy = -1; break;
    case 4: dx = 1; break;
    case 6: dx = -1; break;
    case 7: dx = 1; dy = 1; break;
    case 8: dy = 1; break;
    case 9: dx = -1; dy = 1; break;
    default: break;
  }
  const int x = gHeroX + dx;
  const int y = gHeroY + dy;
  if (x < 0 || x >= kGridW || y < 0 || y >= kGridH) return;
  const int tile = TileAt(x, y);
  // A blocked cell leaves the rider and its count untouched, so DamageOverTime can call again next
  // turn, perhaps with another facing.
  if (gMonsterGrid[GridIndex(x, y)] != 0 || tile == kTileWall || tile == kTileWater) return;
  gMonsterGrid[GridIndex(x, y)] = slot;
  // The monster returns to its old slot from the stored copy. Its position is set after the copy,
  // which would otherwise bring back the old one, and the monster count is raised if the slot lies
  // beyond it.
  gMonsters[slot] = gCarriedMonster;
  gMonsters[slot].x = static_cast<int8_t>(x);
  gMonsters[slot].y = static_cast<int8_t>(y);
  if (gMonsterCount < slot) gMonsterCount = slot;
  // The view has cells of 40 pixels with the hero in column and row 4, so a rider set down at x +
  // 1 sparks at 200.
  gSparkFxX = (x - gHeroX + 4) * 40;
  gSparkFxY = (y - gHeroY + 4) * 40;
  gHasCarriedMonster = 0;
  gCarriedMonsterTurns = 0;
  PlaySoundEffect(168);
  gOverlaySelector = 1;
  for (int step = 1; step <= 10; ++step) {
    gSparkFxStep = step;
    // Holding the age at 0 keeps a message on screen from growing older during the ten frames.
    gMessageAge = 0;
    PresentFrame();
  }
  gSparkFxStep = 0;
  gOverlaySelector = 0;
  BuildMiniMap();
}
