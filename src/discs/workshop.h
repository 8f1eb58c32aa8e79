// The DISC workshop: the item list, opened by the synthesis DISC (106), the
// erase DISC (319) or the eating DISC (403), hands the chosen item to the
// steps below. A step returns 1 when the list is to go on (a refusal, or the
// choice of the synthesis base), 0 when the work is done (the turn ends) and
// the list closes. A refusal posts its line, waits for the confirm key and
// changes, pays and bills nothing.
//
// Also the two ways a worn DISC grows: one more free ability place and a new
// random equipment effect.
#pragma once

#include <cstdint>

// Notes where the activated DISC lies (gDiscState.workshopDiscSlot, gDiscState.workshopDiscSource:
// 0 the bag, 1 a container, 2 underfoot), sets the choice flag the list's
// confirm acts on, and opens the bag list from its first row.
void OpenWorkshopList(int32_t& choiceFlag);

constexpr int kSynthesisNameBytes = 30;

// The highlighted bag item becomes the base (the list goes on, now asking for
// the material); an equipped DISC, the synthesis DISC itself and a non-DISC
// are refused.
void SelectSynthesisBase();
// Merges the highlighted bag DISC (the material) into the base: its abilities
// fill the base's free places, the plus values add (99 at most), a curse or
// the dark aura passes on, three pairs evolve into a new kind; the material
// and the synthesis DISC are gone and the turn ends.
int SynthesizeDiscs();

// ---- Eating: the highlighted bag food goes into the eating DISC as charges
// (99 at most); other items are refused.
int FeedFoodToEatingDisc();
// The charges a food kind gives the eating DISC; 0 for what it does not eat.
int EatingDiscCharges(int foodKind);

// The highlighted bag DISC, unless refused (no equipment DISC, nothing
// synthesised into it, equipped, the erase DISC itself, a star DISC), is
// shown in the erase screen; returns what the screen returned.
int SelectAbilityToErase();
// The erase screen's loop: the cursor over positions 2..count with wrap;
// confirm erases (0), cancel goes back to the choice of the DISC (1).
int RunAbilityEraseMenu();
// Erases the ability under the cursor, closes the gap, gives the place back
// and pays one use of the erase DISC; the turn ends.
void EraseStoredAbility();

// ---- Growth of the worn DISCs.
// One more free place for each worn attack, defence and ability DISC whose
// places stay at 8 or below (not kind 136); the item action's result lines
// say what happened.
void IncreaseDiscCapacity();
// A random equipment effect (350..364 or 372) into a free place of one worn
// DISC drawn among the worn ones; its bag slot, or 0 when none gained one.
int AddRandomEffectToEquippedDisc();
