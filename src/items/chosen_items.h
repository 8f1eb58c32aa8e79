// What the item list hands a chosen item to while a choice is pending: the
// identify, smash, uncurse and curse items' effects, research with a book,
// the messenger, the bubble and the sending DISC; the refusal of letting
// items go; and the naming screen.
//
// The chosen-item routines return 1 when the list is to go on (a refusal, or
// a choice that continues) and another value when they are done.
#pragma once

int IdentifyChosenItem();
int SmashChosenItem();
int UncurseChosenItem();
int CurseChosenItem();
int ResearchChosenDisc();
int SendItemByMessenger();
int StoreItemInBubble();
int SendItemToStorage();
// The worn DISCs forbid letting items go (ability 130): the refusal.
void CheckCannotDiscard();
// The naming screen for the kind in gSelItemKind; 1 keeps the command window
// open, 0 closes it.
int RunItemNamingScreen();
// The endings of the item action that a use handler asks for: the wish
// granter's menu and retiring the run.
void RunWishMenu();
void RetireRun();
