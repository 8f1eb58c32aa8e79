// The steps every monster ability, special touch and scripted scene is built
// from: the two message styles, spoken lines, the animation pictures of the
// acting monster, screen points of cells, spawns that keep the acting slot,
// and the hero-side steps of the touches (thaw, flicker, grab, slow).
// Everything acts on the monster in gFloorState.currentMonster unless a record is given.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "floors/floors_state.h"

namespace ability {

constexpr int kSoundSpeech = 173;
// A monster's attack bonus never climbs above this.
constexpr int kAttackBonusCap = 50;

// The record of gFloorState.currentMonster (a blank scratch record for a slot outside
// the table, so a stray slot changes nothing that is drawn or saved).
MonsterRecord& Acting();

// Replace: the six lines emptied, lines 0 and 1 written, the window shown and
// young in colour `color`, committed.
void Replace(int color, std::string_view line0, std::string_view line1 = {});
// Append: lines 3 and 4 move up to 0 and 1, the new text goes to 3 and 4 (an
// empty line 4 when none is given), the six scroll frames, shown, committed.
void Append(int color, std::string_view line3, std::string_view line4 = {});
// A spoken line: sound 173, then appended in the enemy's colour.
void Say(std::string_view line3, std::string_view line4 = {});
// The kind's catalogue name followed by `tail`.
std::string Named(int kind, std::string_view tail);
// A line formatted from `format` (bounded; numbers and bounded %s only).
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A damage held to 999999999.
int32_t ClampDamage(int64_t damage);
// The hero struck by an ability: the hit picture on him, `sound`, the
// report "<line0>" / "<damage>のダメージをうけた！" in the enemy's colour, and
// the thaw. The damage itself is the caller's (monsters/hero_damage.h).
void ShowHeroStruck(int32_t damage, int sound, std::string_view line0);

// Raises the attack bonus by n, at most kAttackBonusCap.
void AttackUp(MonsterRecord& m, int n);

// The acting picture gRenderState.monsterAnimFrame held at `phase` for `frames` frames.
void Phase(int phase, int frames);
// The monster's `attacking` pose through the given (phase, frames) pairs,
// then the pose and the picture cleared.
void PoseThrough(MonsterRecord& m, std::initializer_list<std::pair<int, int>> steps);
// The picture of a monster acting toward its facing: facing 2, 4, 8, 6, 1, 7,
// 3, 9 give phases 1 to 8 (0 for any other facing).
int PhaseByFacing(int facing);

// Screen points of a floor cell relative to the hero: the overlays of the
// abilities use (cell - hero + 4) x 40 on both axes; the pictures placed in
// the scene's own frame use a row of (row - hero row) x 40 + 150.
int32_t ScreenX(int x);
int32_t ScreenY(int y);
int32_t SceneY(int y);

// SpawnMonster with the acting slot put back into gFloorState.currentMonster afterwards;
// returns the new slot, or 0 when nothing was made.
int SpawnKeepingActor(int mode, int x, int y);

// The slot in the monster's specialRequest (the monster its ability works
// on), the request cleared.
int TakeRequestedTarget(MonsterRecord& m);
// The monster turns toward `target` when it stands on one of its eight
// neighbour cells; true then.
bool TurnToward(MonsterRecord& m, const MonsterRecord& target);
// The eight neighbour cells: true when (x, y) is one of the cells round (cx, cy).
bool IsNeighbourCell(int cx, int cy, int x, int y);
// The keypad direction from (fx, fy) toward a neighbour cell (x, y); 0 when
// it is not a neighbour.
int DirectionToward(int fx, int fy, int x, int y);

// ---- Steps of the special touches on the hero ----------------------------

// Face: FaceHeroToMonster (monsters/attack_phase.h).
// Thaw: a frozen hero thaws.
void ThawHero();
// Flicker: the hero's hurt picture alternates 3 and 1 over eight frames, then
// one more frame.
void FlickerHero();
// Grab: the acting monster holds the hero from its cell.
void GrabHero();
// After the grab's message: the hold keeps the hero on his present cell.
void FixHeldCell();
// Slow: unless the ability of DISC 396 works, a hasted hero loses the haste
// and a hero without haste becomes slowed.
void SlowHero();
// In the puzzle area a monster whose experience marker is exactly 1 skips
// the odds of its touch.
bool PuzzleSkipsOdds(const MonsterRecord& m);

}  // namespace ability
