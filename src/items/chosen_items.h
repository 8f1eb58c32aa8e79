// What the item list hands a chosen item to while a choice is pending: the
// identify, smash, uncurse and curse items' effects, research with a book,
// the messenger, the bubble and the sending DISC; the refusal of letting
// items go; and the naming screen.
//
// The chosen-item routines return 1 when the list is to go on (a refusal, or
// a choice that continues) and another value when they are done.
#pragma once

#include <cstdint>

// The effects on the chosen item, bag slot gItemState.selItemSlot (0: the item
// underfoot in work slot 0): identify (gItemState.discItemSelectMode 1), smash (2),
// lift a curse (3), curse (4); each uses the chooser up, reveals its kind the
// first time and takes the turn, or refuses and keeps the choice.
int IdentifyChosenItem();
int SmashChosenItem();
int UncurseChosenItem();
int CurseChosenItem();
// The identify item's one-in-thirty outcome: every carried item and the item
// underfoot identified.
void IdentifyAllItems();
// Every carried item and the item underfoot identified, their kinds known.
void IdentifyCarriedAndUnderfoot();
// A research book (gItemState.itemMenuMode the story part 3..7, or 20) on the chosen
// bag item: a DISC's plus or a counted item's count raised, a curse lifted, a
// container handed to ResearchContainerWithBook; mode 20 changes the mood.
int ResearchChosenDisc();
// The mood book on the chosen DISC: its star mark turned over.
void ChangeItemMood();
int SendItemByMessenger();
int StoreItemInBubble();
int SendItemToStorage();
// The worn DISCs forbid letting items go (ability 130): the refusal.
void CheckCannotDiscard();
// The naming screen for the kind in gItemState.selItemKind; 1 keeps the command window
// open, 0 closes it.
int RunItemNamingScreen();
// The endings of the item action that a use handler asks for: the wish
// granter's menu and retiring the run.
void RunWishMenu();
void RetireRun();
