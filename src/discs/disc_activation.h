// Activating a DISC and paying for it: the activation entry the item menu's
// question calls (ActivateSelectedDisc in discs/item_effects.h), the use
// cost every handler pays, the activation's refusals, the vanish message,
// the forget writing of a monster turned into a book, and the five pictures
// handlers play on a monster's cell.
#pragma once

#include <cstdint>

#include "items/items_state.h"

// Where the selected DISC lies, found the same way by the activation and by
// the use cost: the floor item underfoot (gItemState.selFromFloor 1: floor record
// gDiscState.discFloorItem), else the open container's record gItemState.selItemSlot
// (gItemState.selItemSource 1), else bag slot gItemState.selItemSlot. None when the selection
// names no item: a bag slot outside 1..gItemState.inventoryCount, a container record
// outside 1..20 or empty (past the container's fill), no floor item.
enum class DiscPlace : uint8_t { kNone, kFloor, kContainer, kBag };
struct SelectedDisc {
  DiscPlace place = DiscPlace::kNone;
  ItemRecord* record = nullptr;
};
SelectedDisc FindSelectedDisc();

// Pays one use of the selected DISC. `id` 400 and up: one charge, or the
// DISC itself at a count of 1 or less (it leaves its place and the vanish
// message shows at once). Below 400: one plus point of an identified DISC
// (the worn attack or defence DISC's bonus falls with it), or the DISC itself
// at plus 0 or while unidentified (gDiscState.discVanished is set; the handler shows
// the message). Unpaid goods add 50 to the bill a use, their price when used
// up. A changed container record sets gItemState.selItemSource back to 0, a changed
// floor record gItemState.selFromFloor.
void ConsumeDiscUse(int id);
// 10 frames, "<gDiscState.itemNameText>は" / "ｽﾀﾝﾄﾞﾊﾟﾜｰが尽きて消滅した", 10 frames.
void ShowDiscVanishedMessage();
// "残念ながらここでは発動できない。"; the turn ends, no frames.
void ShowCannotActivateHereMessage();
// "呪われていて発動できない！" with the hit effect on the hero, sound 127 and
// the curse mark shaking over him; the turn ends.
void ShowCursedDiscMessage();
// The monster information panel's writing confirmed: with the killer panel
// open only the countdown flash; otherwise the book DISC (412) pays one use
// unless the book was opened by the picture (the attack kind comes back),
// one of five lines is posted, a key is waited for, the monster gDiscState.bookTarget
// stands normally again and the turn ends.
void ApplyForgetWriting();

// Pictures on the cell of monster `slot`: gEffectState.fxTargetX and gEffectState.fxTargetY are set
// to its cell in any case; the picture plays only within five cells of the
// hero (A: sound 161, 20 frames; B: 18 frames, two per step; C, D: 9 frames;
// E: sound 187 even outside the window, 7 frames). A slot outside 1..299
// plays nothing.
void PlayMonsterEffectA(int slot);
void PlayMonsterEffectB(int slot);
void PlayMonsterEffectC(int slot);
void PlayMonsterEffectD(int slot);
void PlayMonsterEffectE(int slot);
