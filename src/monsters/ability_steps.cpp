/*
 * Supplies the small shared steps from which monster abilities are put together: messages, poses,
 * screen points, spawns, facing and effects on the hero. The steps communicate through
 * gFloorState, gRenderState and gHeroState, with gFloorState.currentMonster naming the actor for
 * those that take no record. Poses and flickers present their frames before they return, so the
 * order of calls is the order seen on screen. Damage is only shown here, not taken from the hero's
 * life.
 */
#include "monsters/ability_steps.h"

#include <cstdarg>
#include <cstdio>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "stage/render_state.h"

namespace ability {

namespace {
// A string_view need not end in a zero byte, so the text is copied into a string before c_str() is
// used; a default view becomes an empty string.
std::string Text(std::string_view s) { return std::string(s); }
}  // namespace

// Slot 0 counts as outside the table too. The scratch record is shared and blanked on each such
// call, so anything written to it is lost at the next one. A reference already taken stays with
// its record when currentMonster changes later.
MonsterRecord& Acting() {
  static MonsterRecord nobody;
  if (gFloorState.currentMonster >= 1 && gFloorState.currentMonster < kMaxMonsters) return gFloorState.monsters[gFloorState.currentMonster];
  nobody = MonsterRecord{};
  return nobody;
}

// The local strings keep the text alive during the call. An empty second line is passed as null,
// whereas Append passes an empty string.
void Replace(int color, std::string_view line0, std::string_view line1) {
  const std::string a = Text(line0);
  const std::string b = Text(line1);
  PostMessageReplace(color, a.c_str(), b.empty() ? nullptr : b.c_str());
}

void Append(int color, std::string_view line3, std::string_view line4) {
  const std::string a = Text(line3);
  const std::string b = Text(line4);
  PostMessageAppend(color, a.c_str(), b.c_str());
}

void Say(std::string_view line3, std::string_view line4) {
  PlaySoundEffect(kSoundSpeech);
  Append(2, line3, line4);
}

std::string Named(int kind, std::string_view tail) { return std::string(MonsterKindAt(kind).name) + Text(tail); }

// The sum is capped as an int before it is narrowed to int8_t: 48 + 5 gives 53 and is stored as
// 50.
void AttackUp(MonsterRecord& m, int n) {
  const int bonus = m.attackBonus + n;
  m.attackBonus = static_cast<int8_t>(bonus > kAttackBonusCap ? kAttackBonusCap : bonus);
}

// The picture stays set afterwards; PoseThrough resets it to 0 after its last step.
void Phase(int phase, int frames) {
  gRenderState.monsterAnimFrame = phase;
  PresentFrames(frames);
}

void PoseThrough(MonsterRecord& m, std::initializer_list<std::pair<int, int>> steps) {
  m.attacking = 1;
  for (const auto& [phase, frames] : steps) Phase(phase, frames);
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
}

int PhaseByFacing(int facing) {
  switch (facing) {
    case 2: return 1;
    case 4: return 2;
    case 8: return 3;
    case 6: return 4;
    case 1: return 5;
    case 7: return 6;
    case 3: return 7;
    case 9: return 8;
    default: return 0;
  }
}

// The hero's own cell gives 160, and a cell two columns to the right gives (2 + 4) * 40 = 240.
int32_t ScreenX(int x) { return (x - gHeroState.heroX + 4) * 40; }
int32_t ScreenY(int y) { return (y - gHeroState.heroY + 4) * 40; }
int32_t SceneY(int y) { return (y - gHeroState.heroY) * 40 + 150; }

// SpawnMonster may move currentMonster to the new slot, so the actor is saved first and restored
// last. Success needs both a higher monster count and a live current slot.
int SpawnKeepingActor(int mode, int x, int y) {
  const int32_t actor = gFloorState.currentMonster;
  const int before = gFloorState.monsterCount;
  SpawnMonster(mode, x, y);
  // Modes 0, 2 and 4 leave gFloorState.spawnSucceeded as it was: the table tells.
  const int made = gFloorState.monsterCount > before && IsLiveSlot(gFloorState.currentMonster) ? gFloorState.currentMonster : 0;
  gFloorState.currentMonster = actor;
  return made;
}

// Reading also uses up the request: a second call returns 0 until a new one is set.
int TakeRequestedTarget(MonsterRecord& m) {
  const int target = m.specialRequest;
  m.specialRequest = 0;
  return target;
}

// When the target is not a neighbour, or shares the monster's cell, the facing is left as it was.
bool TurnToward(MonsterRecord& m, const MonsterRecord& target) {
  const int dir = DirectionToward(m.x, m.y, target.x, target.y);
  if (dir == 0) return false;
  m.facing = static_cast<uint8_t>(dir);
  return true;
}

bool IsNeighbourCell(int cx, int cy, int x, int y) {
  const int dx = x - cx;
  const int dy = y - cy;
  return (dx != 0 || dy != 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

int DirectionToward(int fx, int fy, int x, int y) {
  if (!IsNeighbourCell(fx, fy, x, y)) return 0;
  // Keypad rows: up 7 8 9, middle 4 . 6, down 1 2 3.
  static constexpr int kKeypad[3][3] = {{7, 8, 9}, {4, 0, 6}, {1, 2, 3}};
  // The neighbour test above keeps both indexes within 0 to 2. From (5, 5) to (6, 4) the row is 0
  // and the column 2, which gives 9, up and right.
  return kKeypad[y - fy + 1][x - fx + 1];
}

void ThawHero() { gHeroState.heroFrozenTurns = 0; }

// Text beyond 127 bytes is cut off, and the result is an owned copy of the local buffer.
std::string Formatted(const char* format, ...) {
  char out[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(out, sizeof out, format, args);
  va_end(args);
  return out;
}

// The comparison is made in 64 bits before narrowing, so 3000000000 becomes 999999999 instead of
// wrapping.
int32_t ClampDamage(int64_t damage) { return damage > 999999999 ? 999999999 : static_cast<int32_t>(damage); }

// The damage is shown as given, without a call to ClampDamage.
void ShowHeroStruck(int32_t damage, int sound, std::string_view line0) {
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxOnHero = 2;
  gHeroState.damageValue = damage;
  PlaySoundEffect(sound);
  Replace(2, line0, Formatted("%dのダメージをうけた！", damage));
  ThawHero();
}

void FlickerHero() {
  for (int f = 0; f < 8; ++f) {
    // Even frames show 3 and odd ones 1, so the loop ends on 1; the extra frame below holds that
    // picture, and it is not reset here.
    gRenderState.hitFxOnHero = f % 2 == 0 ? 3 : 1;
    PresentFrame();
  }
  PresentFrame();
}

// The holder's cell is copied, so it does not follow the monster if that moves later.
void GrabHero() {
  const MonsterRecord& m = Acting();
  gHeroState.heldBy = gFloorState.currentMonster;
  gHeroState.holderX = m.x;
  gHeroState.holderY = m.y;
}

void FixHeldCell() {
  gHeroState.heldAtX = gHeroState.heroX;
  gHeroState.heldAtY = gHeroState.heroY;
}

void SlowHero() {
  if (!IsAbilityActive(396)) SlowHeroDown();
}

bool PuzzleSkipsOdds(const MonsterRecord& m) { return gHeroState.area == 99 && m.exp == 1; }

}  // namespace ability
