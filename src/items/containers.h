// Containers (kinds 800 to 887) and what they hold: putting an item in with
// the admission rules of each kind, the special effects of the dangerous
// containers on what is put in, the contents window with taking an item out
// and putting it down, the refusal when the bag is full, and the research
// book that adds a free place to a container.
//
// The contents of a container lie in its block of gItemState.containers
// (items/items_state.h), records 1..containerFill without gaps;
// containerFree is the number of further items it accepts.
#pragma once

#include <cstdint>

// The put-in command on the container in bag slot gItemState.selItemSlot (0: the
// container underfoot in work slot 0): kinds 850 to 859 are pressed instead
// (returns 0); otherwise the bag list opens for the item to put in (gItemState.putInSelect
// 1) and 1 is returned (the list goes on).
int OpenSelectedContainer();
// The look-inside command: the contents of the container in bag slot
// gItemState.selItemSlot listed by a nested run of the item list.
void OpenContainerContentsWindow();
// Puts bag slot gItemState.selItemSlot (the item underfoot with gItemState.putInFromUnderfoot 1)
// into the open container, or refuses with a line and no turn.
void PutItemIntoContainer();
// What a dangerous container does to record gItemState.containerRecord as the item
// goes in: the singing corpse plays its music, the eating corpse eats it, the
// splitter copies it, the bone merges two DISCs.
void ApplyContainerSpecialRule(int kind);
// What it does once the item lies inside: the eyeball identifies, the left
// arm lifts curses and bombs, the changing bag makes a new item, the handbag
// turns gold into a boon.
void ApplyContainerInsertEffect(int kind);
// The pizza song of the singing corpse (the salad put in after a pizza).
void PlayContainerJingle(int record);
// Moves record gItemState.selItemSlot of the open container into the bag.
void TakeItemOutOfContainer();
// Places record gItemState.selItemSlot of the open container on the floor.
void PutDownContainedItem();
// The refusal of the item commands when the bag holds 20 items.
void ShowBagFullMessage();
// The research book (story part gItemState.itemMenuMode) on the container in bag slot
// gItemState.selItemSlot: one more free place up to ten places in all. Returns 1 when
// the container cannot be researched (the list goes on, the book stays), 0
// when the book was read.
int ResearchContainerWithBook();
// The aura strip beside the hero in sheet row `variant`, 20 frames (the
// boons, the research books).
void ShowAuraFigure(int variant);
// The underfoot flags of the item commands cleared (gItemState.underfootCommand,
// gItemState.selFromFloor, gItemState.putInFromUnderfoot).
void ClearUnderfootFlags();
// The container underfoot: its floor record takes the free places and fill
// of its work copy (slot 0).
void MirrorUnderfootContainer();
