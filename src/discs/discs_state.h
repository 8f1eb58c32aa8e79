// State of the DISC abilities and item effects that other subsystems read.
#pragma once

#include <cstdint>

#include "discs/item_effects.h"
#include "discs/workshop.h"

constexpr int kItemNameTextBytes = 30;

// The DISC and item effects a new run clears.
struct DiscPerRun {
  // ---- The resonance.
  // The resonance of the worn attack and defence DISCs: 0 none, 1 two DISCs of
  // one kind, 101..186 a listed pair (items/equipment.h).
  int32_t resonanceKind = 0;
  // The maximum HP the resonance adds now.
  int32_t resonanceHpBonus = 0;

  // ---- The time erase.
  uint8_t timeErased = 0;
  int32_t savedTileset = 0;

  // ---- Effects of the run.
  // Saved with the game in the game-state record (the save slot's head).
  // The energy drop's zoom (0 off, 9 zoomed out) and its cell, 1..7 each way
  // (4: the hero's column or row), drawn as the zoom cursor.
  uint8_t zoomLevel = 0;
  uint8_t dropCellCol = 0;
  uint8_t dropCellRow = 0;
  int32_t swordDoublesTurns = 0;
  int32_t wetGround = 0;
  int32_t shoutState = 0;
  uint8_t activationBoost = 0;
  uint8_t bottleUsesKept = 0;
  uint8_t discSceneFlag = 0;
  uint8_t raining = 0;
};

// The record of DISCs and item use: their effects' requests, the workshop. Each member starts from
// its default; docs/state_records.md gives the naming rule and the resets.
struct DiscState : DiscPerRun {
  // ---- from discs/attack_discs.h
  // The steps 2..8 of the hero's resolve picture (DISC 108), 0 outside it.
  uint8_t heroPoseStep = 0;

  // ---- from discs/disc_geometry.h
  // The scan along the hero's facing: starts on the hero's cell; each Step
  // notes the cell it leaves in gDiscState.scanPrevX, gDiscState.scanPrevY and moves one cell on,
  // unless that would leave columns 5..56 or rows 5..37 (the scan then stays
  // where it is).
  int32_t scanPrevX = 0;
  int32_t scanPrevY = 0;

  // ---- from discs/discs_state.h
  // 1 once the rain apology or the rider's refusal blessed the hero: the rain
  // stays, and the next rain makes him quick and strong.
  uint8_t rainBlessing = 0;
  // Slot of the figure the time-erasing DISC leaves on the hero's cell; while
  // time is erased hostile monsters attack and target it instead of the hero.
  int32_t exemptMonsterSlot = 0;
  // The activated DISC: the floor record under the hero when it was activated
  // (whatever the DISC's place), the bag slot of the open container holding it
  // (the use cost puts it back before removing the DISC, as a handler's menus
  // may move it), and the use cost's report that an equipment DISC was used up
  // (the handler shows the vanish message and clears it) with the kind's name.
  int32_t discFloorItem = 0;
  int32_t savedOpenContainerBagSlot = 0;
  uint8_t discVanished = 0;
  // The DISC that opened a workshop or sending menu: its bag slot (or record of
  // the open container) and its place: 0 the bag, 1 the open container, 2 the
  // floor under the hero.
  int32_t workshopDiscSlot = 0;
  uint8_t workshopDiscSource = 0;
  char itemNameText[kItemNameTextBytes] = {};
  // The monster turned into a book by DISC 412 (its slot).
  int32_t bookTarget = 0;

  // ---- from discs/item_effects.h
  char useResultLine1[kUseResultBytes] = {};
  char useResultLine2[kUseResultBytes] = {};
  // Requests a use handler leaves: the wish menu, retiring the run, the monster
  // information panel on encyclopedia entry gDiscState.monsterInfoEntry (with
  // gMenuState.monsterInfoOpen set, else on entry 1), and a use that takes no turn.
  int32_t wishPending = 0;
  uint8_t retireRequest = 0;
  uint8_t bookByPicture = 0;
  int32_t monsterInfoEntry = 0;
  uint8_t useTakesNoTurn = 0;

  // ---- from discs/workshop.h
  // ---- Synthesis (gRenderState.synthesisStage 1: the base, 2: the material, 3 while the
  // merge runs; render/hero_sprite.h).
  // The synthesis DISC that opened the workshop: its bag slot (record of the
  // open container with gDiscState.synthesisDiscInContainer 1; underfoot while
  // gItemState.selFromFloor is 1), the chosen base and material (bag slots) and their
  // kinds' names as chosen.
  int32_t synthesisDiscSlot = 0;
  int32_t synthesisDiscInContainer = 0;
  int32_t synthesisBaseSlot = 0;
  int32_t synthesisMaterialSlot = 0;
  char synthesisBaseName[kSynthesisNameBytes] = {};
  char synthesisMaterialName[kSynthesisNameBytes] = {};
  // ---- Erasing a stored ability.
  // The DISC whose ability is erased (bag slot), the erase screen's position in
  // its ability list (2..count; the DISC's own ability at 1 is never offered)
  // and cursor y (117 + 20 x position), its ability count, and the kind the
  // screen names.
  int32_t eraseTargetSlot = 0;
  int32_t eraseCursor = 0;
  int32_t eraseCursorY = 0;
  int32_t eraseAbilityCount = 0;
  int32_t eraseDiscKind = 0;
};
extern DiscState gDiscState;

