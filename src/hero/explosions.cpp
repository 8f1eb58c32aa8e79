// Explosions and the bomb tanks.
#include "hero/explosions.h"

#include <array>
#include <cstdio>

#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "run/hub_seams.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

constexpr int kBombTank = 17;
// Frames of the hero caught in a blast.
constexpr int kHeroHitFrames = 9;
// Frames of the bomb tank's click and of an armed tank's jolt.
constexpr int kClickFrames = 15;
constexpr int kArmFrames = 5;
// The abilities a blast asks about: less blast damage, blown away by it.
constexpr int kBlastGuardAbility = 314;
constexpr int kBlownAwayAbility = 135;

struct Cell {
  int x;
  int y;
};
// Nine cells round a centre, each list in the order its step tests them.
using Cells = std::array<Cell, 9>;
enum Offset { kCentre, kLeft, kRight, kBelow, kAbove, kLowerLeft, kLowerRight, kUpperLeft, kUpperRight };

// The cell at `offset` from (cx, cy): the cells left of and above the
// centre are held to 0 and up, the cells right of and below it to the grid.
Cell Around(int cx, int cy, Offset offset) {
  static constexpr int kDx[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
  static constexpr int kDy[9] = {0, 0, 0, 1, -1, 1, 1, -1, -1};
  int x = cx + kDx[offset];
  int y = cy + kDy[offset];
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x >= kGridW) x = kGridW - 1;
  if (y >= kGridH) y = kGridH - 1;
  return {x, y};
}

Cells CellsInOrder(int cx, int cy, const std::array<Offset, 9>& order) {
  Cells cells{};
  for (int i = 0; i < 9; ++i) cells[i] = Around(cx, cy, order[i]);
  return cells;
}

// The same cells unheld: a cell off the grid is left out (-1, -1), so a
// centre on the edge is never tested twice.
Cells CellsOnGrid(int cx, int cy, const std::array<Offset, 9>& order) {
  static constexpr int kDx[9] = {0, -1, 1, 0, 0, -1, 1, -1, 1};
  static constexpr int kDy[9] = {0, 0, 0, 1, -1, 1, 1, -1, -1};
  Cells cells{};
  for (int i = 0; i < 9; ++i) {
    const int x = cx + kDx[order[i]];
    const int y = cy + kDy[order[i]];
    cells[i] = InGrid(x, y) ? Cell{x, y} : Cell{-1, -1};
  }
  return cells;
}

// The walls are opened centre first, then the sides, then the corners.
constexpr std::array<Offset, 9> kWallOrder = {kCentre,    kLeft,       kRight,     kBelow,     kAbove,
                                              kLowerLeft, kLowerRight, kUpperLeft, kUpperRight};
// The monsters are looked for below and above before the sides.
constexpr std::array<Offset, 9> kMonsterOrder = {kCentre,    kBelow,      kAbove,     kLeft,      kRight,
                                                 kLowerLeft, kLowerRight, kUpperLeft, kUpperRight};

void OpenWalls(const Cells& cells, bool withCentre) {
  for (int i = withCentre ? 0 : 1; i < 9; ++i) {
    if (!InGrid(cells[i].x, cells[i].y)) continue;
    if (TileAt(cells[i].x, cells[i].y) == kTileWall) OpenWallTile(cells[i].x, cells[i].y);
  }
}

// Every item on the nine cells is destroyed.
void DestroyFloorItems(const Cells& cells) {
  for (const Cell& c : cells) {
    if (!InGrid(c.x, c.y)) continue;
    const int cell = GridIndex(c.x, c.y);
    const int r = gFloorState.floorItemGrid[cell];
    if (r <= 0) continue;
    gFloorState.floorItemGrid[cell] = 0;
    if (r < kMaxFloorItems) {
      gFloorState.floorItems[r].kind = 0;
      gFloorState.floorItems[r].x = 0;
      gFloorState.floorItems[r].y = 0;
    }
  }
}

// Every monster on the tested cells (all nine, or the eight round the
// centre) takes the blast, slot by slot; each slot is tested cell by cell
// while it still holds a monster.
void BlastMonsters(const Cells& cells, bool withCentre) {
  gHeroState.damageByBlast = 1;
  gHeroState.attackerKind = 2;
  for (int m = 1; m <= gFloorState.monsterCount && m < kMaxMonsters; ++m) {
    for (int i = withCentre ? 0 : 1; i < 9; ++i) {
      const MonsterRecord& mon = gFloorState.monsters[m];
      if (mon.kind == 0) break;
      if (!InGrid(cells[i].x, cells[i].y)) continue;
      if (mon.x == cells[i].x && mon.y == cells[i].y) ApplyExplosionToMonster(m);
    }
    gHeroState.damageValue = 0;
  }
  gHeroState.attackerKind = 0;
  gHeroState.damageByBlast = 0;
}

bool HeroOnRing(const Cells& cells) {
  for (int i = 1; i < 9; ++i) {
    if (cells[i].x == gHeroState.heroX && cells[i].y == gHeroState.heroY) return true;
  }
  return false;
}

// A hero above 1 HP loses half his HP (half of that again with ability
// 314), never below 1; `guard` may spare him (then nothing is counted).
void TakeBlastLoss(HurtGuard guard = HurtGuard::kNone) {
  int32_t loss = gHeroState.heroHp / 2;
  if (gItemState.abilityActive[kBlastGuardAbility] == 1) loss /= 2;
  if (gHeroState.heroHp - loss < 1) loss = gHeroState.heroHp - 1;
  HurtHero(loss, kNoFallCause, {.guard = guard, .floor = HurtFloor::kSpareLast, .count = HurtCount::kWhenTaken});
}

// The same loss, unless guard turns shield the hero.
void HurtHeroByBlast() { TakeBlastLoss(HurtGuard::kGuardTurns); }

// A hero at exactly 1 HP without guard turns dies of the blast.
bool BlastKillsHero() { return gHeroState.heroHp == 1 && gHeroState.heroGuardTurns == 0; }

void KillHeroByBlast(int32_t cause) {
  gHeroState.heroHp = 0;
  gHeroState.deathCause = cause;
  PresentFrames(kHeroHitFrames);
  gRenderState.hitFxOnHero = 0;
}

void BlowHeroAwayIfAble() {
  if (gItemState.abilityActive[kBlownAwayAbility] == 1) gHubSeams.blowHeroToRandomCell();
}

// Every armed bomb tank goes off in turn; each explosion may arm others, so
// the scan starts again at the first slot after each.
void RunChainScan() {
  for (int m = 1; m <= gFloorState.monsterCount && m < kMaxMonsters; ++m) {
    if (gFloorState.monsters[m].kind == kBombTank && gFloorState.monsters[m].kindParam == 1) {
      DetonateBombMonster(m);
      m = 0;
    }
  }
}

// One monster hit as by the hero's own blow: the blast's report flags are
// off for the call.
void HitLikeTheHero(int slot, int damage) {
  const uint8_t byBlast = gHeroState.damageByBlast;
  const uint8_t attacker = gHeroState.attackerKind;
  gHeroState.damageValue = damage;
  gHeroState.damageByBlast = 0;
  gHeroState.attackerKind = 0;
  DamageMonster(slot);
  gHeroState.damageByBlast = byBlast;
  gHeroState.attackerKind = attacker;
}

// The bomb tank's explosion (the click, the record freed, the blast round
// its cell). Returns false when it killed the hero (the routine ends there).
bool GoOff(int slot, bool blowBeforeClearing) {
  PlaySoundEffect(165);
  PostMessageReplace(2, "カチリ");
  MonsterRecord& tank = gFloorState.monsters[slot];
  const int cx = tank.x;
  const int cy = tank.y;
  const int kind = tank.kind;
  gEffectState.fuseFxCol = static_cast<int8_t>(cx);
  gEffectState.fuseFxRow = static_cast<int8_t>(cy);
  gEffectState.fuseFxShown = 1;
  gEffectState.overlaySelector = 1;
  PresentFrames(kClickFrames);
  gHeroState.blastX = cx;
  gHeroState.blastY = cy;
  if (InGrid(cx, cy)) gFloorState.monsterGrid[GridIndex(cx, cy)] = 0;
  gEffectState.fuseFxShown = 0;
  gEffectState.overlaySelector = 0;

  EmptyMonsterRecord(tank);
  TakeMonsterOffBoard(tank);

  char line[kMessageLineBytes * 2];
  std::snprintf(line, sizeof line, "%sが爆発した！", MonsterKindAt(kind).name);
  PostMessageReplace(2, line);

  const Cells cells = CellsInOrder(cx, cy, kMonsterOrder);
  OpenWalls(CellsInOrder(cx, cy, kWallOrder), false);
  DestroyFloorItems(cells);
  PlaySoundEffect(180);
  PlayBlastFrames(14);

  if (HeroOnRing(cells)) {
    gRenderState.hitFxOnHero = 2;
    PlaySoundEffect(105);
    if (BlastKillsHero()) {
      KillHeroByBlast(kBombTankDeathCause);
      gMonsterState.attackConsumed = 1;
      return false;
    }
    HurtHeroByBlast();
    PresentFrames(kHeroHitFrames);
    if (blowBeforeClearing) BlowHeroAwayIfAble();
    gRenderState.hitFxOnHero = 0;
    if (!blowBeforeClearing) BlowHeroAwayIfAble();
  }

  SjisCopy(gHeroState.messageWorkLine, line);
  BlastMonsters(cells, false);
  gHeroState.messageWorkLine[0] = '\0';
  gPictureSeams.buildMiniMap();
  return true;
}

}  // namespace

void PlayBlastFrames(int laterFrames, bool keepMessageShown) {
  gEffectState.overlaySelector = 1;
  gEffectState.blastFrame = 1;
  for (int shake = 0; shake < 3; ++shake) {
    gRenderState.shakeLevel = 3;
    PresentFrame();
    gRenderState.shakeLevel = 0;
    PresentFrame();
    ++gEffectState.blastFrame;
  }
  for (int f = 0; f < laterFrames; ++f) {
    if (keepMessageShown) {
      gFrameState.messageVisible = 1;
      gFrameState.messageAge = 0;
    }
    PresentFrame();
    ++gEffectState.blastFrame;
  }
  gEffectState.overlaySelector = 0;
  gEffectState.blastFrame = 0;
}

void ExplodeAroundPoint() {
  const int cx = gHeroState.flightX;
  const int cy = gHeroState.flightY;
  if (!InGrid(cx, cy)) return;
  gHeroState.blastX = cx;
  gHeroState.blastY = cy;
  const Cells cells = CellsInOrder(cx, cy, kMonsterOrder);
  OpenWalls(CellsInOrder(cx, cy, kWallOrder), true);
  DestroyFloorItems(cells);
  PlaySoundEffect(180);
  PlayBlastFrames(14);

  gHeroState.messageWorkLine[0] = '\0';
  BlastMonsters(cells, true);

  if (HeroOnRing(cells)) {
    gRenderState.hitFxOnHero = 2;
    if (BlastKillsHero()) {
      KillHeroByBlast(kBlastDeathCause);
      return;
    }
    HurtHeroByBlast();
    PresentFrames(kHeroHitFrames);
    BlowHeroAwayIfAble();
    gRenderState.hitFxOnHero = 0;
  }
  RunChainScan();
}

void ExplodeAroundHero(int32_t deathCause) {
  const int cx = gHeroState.heroX;
  const int cy = gHeroState.heroY;
  gHeroState.blastX = cx;
  gHeroState.blastY = cy;
  const Cells cells = CellsInOrder(cx, cy, kMonsterOrder);
  OpenWalls(CellsInOrder(cx, cy, kWallOrder), false);
  DestroyFloorItems(cells);
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(180);
  PlayBlastFrames(14);

  gHeroState.messageWorkLine[0] = '\0';
  BlastMonsters(cells, false);

  if (BlastKillsHero()) {
    KillHeroByBlast(deathCause);
    gMonsterState.attackConsumed = 1;
    return;
  }
  HurtHeroByBlast();
  gRenderState.hitFxOnHero = 0;
  BlowHeroAwayIfAble();
  RunChainScan();
}

bool ExplodeInHeroHands(int32_t deathCause, bool deathEndsBlast, const char* workLine) {
  const int cx = gHeroState.heroX;
  const int cy = gHeroState.heroY;
  gHeroState.blastX = cx;
  gHeroState.blastY = cy;
  const Cells sides = CellsOnGrid(cx, cy, kWallOrder);
  OpenWalls(sides, false);
  DestroyFloorItems(sides);
  PlaySoundEffect(180);

  gHeroState.heroFacing = 2;
  gRenderState.hitFxOnHero = 2;
  gRenderState.detonatePose = 1;
  PlayBlastFrames(21);
  gRenderState.detonatePose = 0;

  if (workLine != nullptr) {
    SjisCopy(gHeroState.messageWorkLine, workLine);
  } else {
    gHeroState.messageWorkLine[0] = '\0';
  }
  BlastMonsters(CellsOnGrid(cx, cy, kMonsterOrder), false);

  if (gHeroState.heroHp == 1) {
    KillHeroByBlast(deathCause);
    if (deathEndsBlast) {
      gMonsterState.attackConsumed = 1;
      return false;
    }
  } else {
    TakeBlastLoss();
  }
  gRenderState.hitFxOnHero = 0;
  BlowHeroAwayIfAble();
  RunChainScan();
  return true;
}

void DetonateBombMonster(int slot) {
  if (!IsLiveSlot(slot)) return;
  GoOff(slot, false);
}

void ExplodeBombMonster(int slot) {
  if (!IsLiveSlot(slot)) return;
  if (GoOff(slot, true)) RunChainScan();
}

void ApplyExplosionToMonster(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  if (IsOneOf(kind, {132, 143, 171, 184})) {
    HitLikeTheHero(slot, 10);
    return;
  }
  if (gHeroState.totalBlast == 0 && kind == kBombTank) {
    m.hp = 5;
    m.pose = 1;
    PresentFrames(kArmFrames);
    m.pose = 0;
    m.kindParam = 1;
    return;
  }
  if (gHeroState.totalBlast == 0 && IsOneOf(kind, {21, 32, 33, 34, 137, 144})) {
    HitLikeTheHero(slot, 10);
    return;
  }
  const uint8_t indirect = gHeroState.indirectDamage;
  gHeroState.damageValue = 9999;
  gHeroState.indirectDamage = 1;
  DamageMonster(slot);
  gHeroState.indirectDamage = indirect;
  // The kill lines of a photographed monster or the shrinking spider, and
  // the mirror's captor, concern the monster the blast destroyed.
  if (gFloorState.monsters[slot].kind == 0) {
    gHeroState.targetMonster = slot;
    if (gRenderState.miniMapBlocked1 >= 1 || gRenderState.miniMapBlocked2 >= 1) ShowSpecialKillMessage();
    if (gHeroState.shrinkerSlot >= 1) ShowGiantKillMessage();
    if (gMonsterState.mirrorCaptor > 0 && gMonsterState.mirrorCaptor == gHeroState.targetMonster) gMonsterState.mirrorCaptor = 0;
  }
  gPictureSeams.buildMiniMap();
}

void OpenWallTile(int x, int y) {
  if (gFloorState.tileset == 1 || gFloorState.tileset == 7 || gFloorState.tileset == 16 || gFloorState.inHub != 0) return;
  if (x < 5 || x > 56 || y < 5 || y > 37) return;
  OpenWallCell(x, y);
}

void OpenWallCell(int x, int y) {
  if (!InGrid(x, y)) return;
  const int cell = GridIndex(x, y);
  gFloorState.tileMap[cell] = kTileCorridor;
  const int left = TileAt(ClampX(x - 1), y);
  const int right = TileAt(ClampX(x + 1), y);
  if (IsRoomTile(left) && IsRoomTile(right)) gFloorState.tileMap[cell] = static_cast<uint8_t>(left);
  const int below = TileAt(x, ClampY(y + 1));
  const int above = TileAt(x, ClampY(y - 1));
  if (IsRoomTile(below) && IsRoomTile(above)) gFloorState.tileMap[cell] = static_cast<uint8_t>(below);
}
