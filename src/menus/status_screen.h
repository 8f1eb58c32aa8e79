// The hero status screen: one coloured line for everything acting on the hero
// (the abilities of the worn DISCs, harmful and helpful states, the
// resonance, notes of particular worn kinds), built once when the screen
// opens and shown thirteen lines a page.
#pragma once

#include <cstdint>

#include "stage/menu_types.h"

// Colour codes of the lines.
enum ConditionColor : uint8_t {
  kConditionWhite = 0,   // helpful states
  kConditionYellow = 1,  // attack-slot abilities
  kConditionOrange = 2,  // defence-slot abilities
  kConditionGreen = 3,   // any-slot abilities
  kConditionPurple = 4,  // ability-slot abilities
  kConditionRed = 5,     // harmful states
  kConditionPink = 6,    // the resonance
  kConditionGrey = 7,    // notes of worn kinds
  kConditionCyan = 8,
};

// Builds the list into gMenuState.conditionLines (clears it first).
void BuildConditionList();
void DrawConditionList();
// The status screen's loop (gMenuState.conditionListOpen 1 on entry): builds the list,
// then pages it with left and right until cancel closes the screen.
void ShowHeroStatus();
