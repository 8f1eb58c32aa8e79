// A small floor for the trap scenes: room 1 (10..20, 10..20) with the hero in
// its middle (15, 15) on trap record 4, a corridor on row 15 to room 2
// (30..38, 10..18); a clean hero, bag, equipment and message window.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"

constexpr int kTrapUnderHero = 4;

// Puts the world back as described above. With `quickFrames` the run counts
// as ended for the frame presenter, so frames are not drawn and every wait
// ends at once: the scenes' state changes alone are checked.
void ResetTrapScene(bool quickFrames = true);
// Ends the frames shortcut, the scripted draws and every request.
void EndTrapScene();

// A trap of `kind` as record kTrapUnderHero under the hero.
void LayTrapUnderHero(int kind, int revealed = 0);
// The stepping line as StepOnTrap leaves it, then the handler of `kind` with
// the scripted draws (and the seeded generator after them when asked).
void RunTrapEffect(int kind, const std::vector<KitDraw>& draws, KitAfterScript after = KitAfterScript::kFault);

// Appends an item to the bag; returns its slot.
int GiveItem(int kind, int count = 1);
// Wears bag slot `slot` in the attack, defence, ability or shooting role.
void WearAttack(int slot);
void WearDefence(int slot);
void WearAbility(int slot);
void WearShot(int slot);
// A container of `kind` in the bag using container block `block`, holding the
// given item kinds; returns its slot.
int GiveContainer(int kind, int block, const std::vector<int>& contents, int capacity = 5);

// A monster of `kind` on (x, y) with `hp`; returns its slot.
int AddMonster(int kind, int x, int y, int hp, uint32_t flags = 0);

// True when a committed report logged `text` as one of its lines.
bool Logged(const std::string& text);
// Line i of the message window.
std::string Line(int i);
// The sum of every overlay trigger and pose the trap scenes set: 0 when a
// scene left none of them behind.
long OverlayLeftovers();
// The number of live floor items, and of live monsters.
int FloorItemsLive();
int MonstersLive();
