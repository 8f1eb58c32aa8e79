// The monsters' decision on their special actions (abilities).
#pragma once

#include <cstdint>
#include <span>

// Decides whether the monster of `slot`, standing on (x, y), uses its kind's
// special action this turn; writes its specialRequest (0 none, 1 on the hero
// or along its facing, 2 the kind's second action, else a target slot), and
// may write its facing, its kindParam and gMonsterState.noMeleeThisTurn. A request of 2
// already made this turn is left alone. A companion never ends with a
// request of 1 or 2: those aim at the hero's side.
void DecideMonsterSpecialAction(int slot, int x, int y);

// How a kind's special action is decided.
enum class SpecialRule : uint8_t {
  kNearHero,    // within 3 cells of the hero, by chance
  kHealer,      // a wounded hostile neighbour, the hero within 3 cells
  kSelfHealer,  // itself when badly hurt (ten times), else a wounded neighbour
  kBreeder,     // a female neighbour
  kPossessor,   // a hostile neighbour of another kind
  kSniper,      // recruited: a monster of its 5 by 5 block; else by chance
  kArea,        // by chance in the hero's room, within a range
  kAreaThenLine,  // the area rule, then the line rule for the second action
  kWallStriker,   // out of the wall beside it onto the hero by a wall
  kStoreBoss,     // the line rule from its sight test, its room action every turn
  kLine,          // along one of eight rays onto the hero or a companion
};

// One row of the kind index: the call that brings the kind to the decision
// (the ability bits it needs; 0 for the kinds called by name), its rule and
// the rule's numbers for it.
struct SpecialKindRow {
  int16_t kind;
  uint8_t callBits;      // MONSTER_ABILITY_* bits the kind's row must carry
  SpecialRule rule;
  int8_t gate;           // line rule: the bound of the gate draw, -1 no gate
  int8_t areaDraw;       // area rule: the bound of the draw in the hero's room
  int8_t areaRange;      // area rule: cells from the hero, 0 any distance
  bool refusedAdjacent;  // line rule: no decision next to its target
  bool cancelledOnLine;  // line rule: a monster on the line cancels it
  bool holdsBackInHub;   // line rule: never acts in the hub
  bool puzzleSkipsGate;  // line rule: in the puzzle area an exp of 1 passes the gate
};

// Every kind that reaches the decision, in kind order.
std::span<const SpecialKindRow> SpecialKindIndex();
// The row of a kind, or null for a kind without a special action.
const SpecialKindRow* FindSpecialKindRow(int kind);
