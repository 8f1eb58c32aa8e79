#include "monsters/monster_turn.h"

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/special_action.h"
#include "render/hero_sprite.h"  // up: sets the hero's poses

using namespace monster_cells;

uint8_t gNoMeleeThisTurn = 0;
uint8_t gCopyDollOnFloor = 0;
uint8_t gSightCallKind168 = 0;

int GetMonsterMaxHp(int slot) {
  if (slot <= 0 || slot >= kMaxMonsters) return 0;
  const MonsterRecord& m = gMonsters[slot];
  const int maxHp = MonsterKindAt(m.kind).maxHp;
  return m.level >= 2 ? maxHp * (m.level + 10) / 10 : maxHp;
}

int GetMonsterHpDeficit(int slot) {
  if (slot <= 0 || slot >= kMaxMonsters) return 0;
  const int maxHp = GetMonsterMaxHp(slot);
  return gMonsters[slot].hp < maxHp ? maxHp - gMonsters[slot].hp : 0;
}

namespace {

// Every search of the eight cells around a monster runs in this order.
constexpr int kNeighbourOrder[8] = {4, 6, 2, 8, 1, 3, 7, 9};

// How a diagonal neighbour is tested for walls.
enum class CornerRule {
  kFull,         // the cell and both orthogonal cells beside it are not wall
  kSidesOnly,    // only the two orthogonal cells beside it
  kNone,         // no wall test at all
};

// The neighbour of (x, y) in direction dir, clamped to columns 0..56 and rows
// 0..37; false when the wall rule rules it out.
bool Neighbour(int x, int y, int dir, CornerRule rule, int& nx, int& ny) {
  nx = ClampX(x + DirDx(dir));
  ny = ClampY(y + DirDy(dir));
  if (rule == CornerRule::kNone) return true;
  const bool diagonal = DirDx(dir) != 0 && DirDy(dir) != 0;
  if (!diagonal) return !IsWall(nx, ny);
  const bool sidesOpen = !IsWall(nx, y) && !IsWall(x, ny);
  if (rule == CornerRule::kSidesOnly) return sidesOpen;
  return sidesOpen && !IsWall(nx, ny);
}

// The first neighbouring monster (neighbour order) that passes `accept`;
// 0 none. `dirOut` receives its direction.
template <typename Accept>
int FindNeighbourMonster(int slot, Accept accept, int& dirOut, CornerRule rule = CornerRule::kFull) {
  const MonsterRecord& m = gMonsters[slot];
  for (int dir : kNeighbourOrder) {
    int nx = 0;
    int ny = 0;
    if (!Neighbour(m.x, m.y, dir, rule, nx, ny)) continue;
    const int other = MonsterSlotAt(nx, ny);
    if (other == 0 || other == slot) continue;
    if (!accept(gMonsters[other], other)) continue;
    dirOut = dir;
    return other;
  }
  return 0;
}

bool HeroOnNeighbour(int x, int y, int dir, CornerRule rule) {
  int nx = 0;
  int ny = 0;
  return Neighbour(x, y, dir, rule, nx, ny) && HeroAt(nx, ny);
}

// The first neighbour direction (neighbour order) holding the hero; 0 none.
int FindHeroBeside(int x, int y, CornerRule rule) {
  for (int dir : kNeighbourOrder) {
    if (HeroOnNeighbour(x, y, dir, rule)) return dir;
  }
  return 0;
}

void ChooseMeleeTarget(MonsterRecord& m, int target, int dir) {
  m.meleeTarget = target;
  m.turnAction = 1;
  m.facing = static_cast<uint8_t>(dir);
  ++gMonsters[target].holdTurns;
}

bool InRoomOf(const MonsterRecord& m) { return m.room != kTileCorridor; }

bool IsLive(int k) { return gMonsters[k].kind != 0; }

// Kinds that never choose a melee blow in this phase (objects, rocks, eggs,
// the shopkeeper, the copy doll, neutral characters).
bool NeverMelees(int kind) {
  switch (kind) {
    case 19: case 23: case 33: case 49: case 50: case 53: case 55: case 57: case 58: case 61: case 70:
    case 74: case 75: case 79: case 81: case 82: case 83: case 90: case 91: case 92: case 96: case 116:
    case 142: case 149: case 163: case 173: case 176: case 177: case 178: case 183: case 185: case 199:
    case 200: case 201: case 202:
      return true;
    default:
      return false;
  }
}

bool IsTwoCellAttacker(int kind) { return kind == 123 || kind == 140 || kind == 168 || kind == 204; }

// Step 5: whether the monster holds back from melee this turn.
bool HoldsBackFromMelee(int slot) {
  const MonsterRecord& m = gMonsters[slot];
  const int kind = m.kind;
  bool hold = false;
  if (m.sleep >= 1 || m.stunTurns >= 1 || m.rooted == 1) hold = true;
  if (NeverMelees(kind)) hold = true;
  if ((kind == 36 || kind == 105 || kind == 106 || kind == 107 || kind == 108) &&
      (m.flags & MONSTER_FLAG_FRIENDLY) != 0) {
    hold = true;
  }
  if (kind == 180 && gArea == 0) hold = true;
  if ((kind == 117 || kind == 147) && m.order == 0) hold = true;
  if (kind == 198 && m.order == 0 && gMirrorCaptor == slot && GetRand(2) != 0) hold = true;
  if (kind != 43 && kind != 111 && IsWall(gHeroX, gHeroY)) hold = true;
  if (kind == 10 && gHeroSlowed != 0) hold = true;
  if (kind == 26 && m.holdsLoot >= 1 && m.order == 0) hold = true;
  if (m.order == 0) {
    const bool drawn = kind == 65 || (kind == 144 && m.holdsLoot >= 1) || (kind == 109 && m.invisible != 0);
    if (drawn && GetRand(9) < 4) hold = true;
  }
  if (kind == 181 && m.order == 0 && gHeroFixedInPlace != 0 && m.room != kTileCorridor) hold = true;
  if (IsCompanionFlags(m.flags) && gSwappedMonster == slot) hold = true;
  if (gHeroHaste == 1 && kind != 10 && m.fastState == 0) hold = true;
  return hold;
}

// Step 6: the copy doll on the floor and a cat beside the monster. Returns
// the marker (37 for the cat, else 0).
int ScanCopyDollAndCat(int slot) {
  const MonsterRecord& m = gMonsters[slot];
  gCopyDollOnFloor = 0;
  for (int k = 1; k <= gMonsterCount && k < kMaxMonsters; ++k) {
    const MonsterRecord& o = gMonsters[k];
    if (o.kind == 49) {
      gCopyDollOnFloor = 1;
      return 0;
    }
    if (o.kind == 37 && m.kind != 37 && k != slot) {
      const int dx = o.x - m.x;
      const int dy = o.y - m.y;
      if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1) return 37;
    }
  }
  return 0;
}

// Step 7: markers of particular kinds (0 none, 1 no attack, 2 as if
// confused, 3 and above the kind to attack on sight).
int KindMarker(int slot, int marker) {
  const MonsterRecord& m = gMonsters[slot];
  const int count = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
  switch (m.kind) {
    case 48:
      if (InRoomOf(m) && m.order == 0) {
        for (int i = 1; i <= gFloorItemCount && i < kMaxFloorItems; ++i) {
          if (gFloorItems[i].kind == 713 && gFloorItems[i].room == m.room) gNoMeleeThisTurn = 1;
        }
      }
      break;
    case 35:
    case 134:
      if (InRoomOf(m)) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gMonsters[k];
          if (k != slot && IsLive(k) && IsHostileFlags(o.flags) && o.room == m.room && GetMonsterHpDeficit(k) >= 1) {
            marker = 1;
          }
        }
      }
      break;
    case 193:
      if (m.kindParam < 3 && InRoomOf(m)) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gMonsters[k];
          if (IsLive(k) && o.room == m.room && (o.flags & MONSTER_FLAG_FEMALE) != 0) marker = 1;
        }
      }
      break;
    case 86:
      if (InRoomOf(m)) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gMonsters[k];
          if (k != slot && IsLive(k) && o.room == m.room && (o.flags & 0x1Au) == 0x02u) {
            marker = o.kind;
            break;
          }
        }
      }
      break;
    case 44:
      for (int k = 1; k <= count; ++k) {
        const MonsterRecord& o = gMonsters[k];
        if (o.kind == 147 && o.room == m.room) {
          marker = 147;
          break;
        }
      }
      break;
    case 164:
    case 165:
      for (int k = 1; k <= count; ++k) {
        const MonsterRecord& o = gMonsters[k];
        if (k != slot && IsLive(k) && IsHostileFlags(o.flags) && o.kind != 164 && o.kind != 165) marker = 1;
      }
      break;
    case 113:
    case 114:
      if (InRoomOf(m) && m.room == gHeroRoom) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gMonsters[k];
          if (o.kind == 119 && o.room == m.room) marker = 119;
        }
      }
      break;
    default:
      break;
  }
  return marker;
}

// Step 10: whether a ranged monster sees the hero.
bool SightTest(const MonsterRecord& m) {
  if (m.confusedTurns >= 1 || m.berserkTurns >= 1 || m.blindTurns >= 1) return false;
  const int hx = gHeroX;
  const int hy = gHeroY;
  const int heroRoom = gHeroRoom;
  if (heroRoom != kTileCorridor && heroRoom == m.room) return true;
  auto ringHas = [](int cx, int cy, int terrain) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx == 0 && dy == 0) continue;
        if (TileAt(ClampX(cx + dx), ClampY(cy + dy)) == terrain) return true;
      }
    }
    return false;
  };
  if (m.room == kTileCorridor && heroRoom != kTileCorridor && ringHas(m.x, m.y, heroRoom)) return true;
  if (heroRoom == kTileCorridor && m.room != kTileCorridor && ringHas(hx, hy, m.room)) return true;
  const int dx = m.x - hx;
  const int dy = m.y - hy;
  return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

// Step 11: kinds 123, 140, 168 and 204 strike two cells away. Returns in
// sight; may set facing, gNoMeleeThisTurn and (recruited) specialRequest.
bool TwoCellSight(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (m.confusedTurns >= 1 || m.berserkTurns >= 1 || m.blindTurns >= 1) return false;
  if (gInTower != 0 || gTimeErased != 0 || gCopyDollOnFloor != 0) return false;
  if ((m.flags & MONSTER_FLAG_RECRUITED) != 0) {
    static const int kOrder[8] = {8, 2, 6, 4, 7, 1, 9, 3};
    for (int dir : kOrder) {
      const int tx = m.x + 2 * DirDx(dir);
      const int ty = m.y + 2 * DirDy(dir);
      const int other = MonsterSlotAt(tx, ty);
      if (other == 0 || other == slot) continue;
      m.facing = static_cast<uint8_t>(dir);
      gNoMeleeThisTurn = 1;
      m.specialRequest = other;
      const MonsterRecord& o = gMonsters[other];
      if (IsCompanionFlags(o.flags) || (o.flags & MONSTER_FLAG_RECRUITED) != 0 || o.kind == 33) m.specialRequest = 0;
      return true;
    }
    return false;
  }
  const int dx = gHeroX - m.x;
  const int dy = gHeroY - m.y;
  const bool lined = (dx == 0 || dx == 2 || dx == -2) && (dy == 0 || dy == 2 || dy == -2) && (dx != 0 || dy != 0);
  if (!lined) return false;
  const uint8_t oldFacing = m.facing;
  m.facing = static_cast<uint8_t>(DirOf(dx, dy));
  gNoMeleeThisTurn = 1;
  const int bx = m.x + dx / 2;
  const int by = m.y + dy / 2;
  const int between = MonsterSlotAt(bx, by);
  const bool blocked = between != 0 || IsWall(bx, by);
  if (m.kind == 140 || m.kind == 168) {
    if (blocked) {
      gNoMeleeThisTurn = 0;
      m.facing = oldFacing;
      return false;
    }
  } else if (m.kind == 204) {
    if (!blocked) {
      gNoMeleeThisTurn = 0;
      m.facing = oldFacing;
      return false;
    }
  } else if (m.kind == 123) {
    if (between != 0 && !IsHostileFlags(gMonsters[between].flags)) {
      gNoMeleeThisTurn = 0;
      return false;
    }
  }
  return true;
}

// Stage 8: may the monster choose the hero at all?
bool MayChooseHero(const MonsterRecord& m, int marker, int confusedDraw) {
  if (gTimeErased != 0 || IsCompanionFlags(m.flags) || m.turnAction == 1) return false;
  if (gHeroInvisible != 0 && m.kind != 169) return false;
  if (gSelfShotTurns != 0 || gAltPersonaCounter != 0 || gFadingCounter != 0) return false;
  if (marker != 0 && !(marker == 2 && GetRand(3) == 0)) return false;
  if (gCopyDollOnFloor != 0 && m.kind != 171) return false;
  if (confusedDraw != 0) return false;
  if (gInTower != 0 && gHeroX == gTowerX && gHeroY == gTowerY) {
    if (m.kind != 132 || m.order == 1) return false;
  }
  if ((m.kind == 164 || m.kind == 165) && m.order == 0) return false;
  return true;
}

// Step 15: the melee target, by stages; each runs while none is chosen.
void ChooseMelee(int slot, int marker) {
  MonsterRecord& m = gMonsters[slot];
  int dir = 0;
  int target = 0;
  // 1. Berserk: any neighbour.
  if (m.berserkTurns >= 1) {
    target = FindNeighbourMonster(slot, [](const MonsterRecord&, int) { return true; }, dir);
    if (target != 0) ChooseMeleeTarget(m, target, dir);
  }
  // 2. Confused: four times in five any neighbour.
  int confusedDraw = 0;
  if (m.turnAction != 1 && (m.confusedTurns >= 1 || marker == 2)) {
    confusedDraw = GetRand(4);
    if (confusedDraw != 0) {
      target = FindNeighbourMonster(slot, [](const MonsterRecord&, int) { return true; }, dir);
      if (target != 0) ChooseMeleeTarget(m, target, dir);
    }
  }
  // 3. A kind it attacks on sight.
  if (m.turnAction != 1 && marker >= 3) {
    target = FindNeighbourMonster(slot, [marker](const MonsterRecord& o, int) { return o.kind == marker; }, dir);
    if (target != 0) ChooseMeleeTarget(m, target, dir);
  }
  // 4. Blind: only the monster in front.
  if (m.turnAction != 1 && m.blindTurns >= 1) {
    int nx = 0;
    int ny = 0;
    if (m.facing >= 1 && m.facing <= 9 && m.facing != 5 &&
        Neighbour(m.x, m.y, m.facing, CornerRule::kFull, nx, ny)) {
      target = MonsterSlotAt(nx, ny);
      if (target != 0 && target != slot) {
        if (!(m.kind == 118 && gMonsters[target].kind == 118)) ChooseMeleeTarget(m, target, m.facing);
      }
    }
  }
  // 5. A companion: a hostile neighbour (not the damage reflector).
  if (m.turnAction != 1 && IsCompanionFlags(m.flags)) {
    target = FindNeighbourMonster(
        slot, [](const MonsterRecord& o, int) { return IsHostileFlags(o.flags) && o.kind != 53; }, dir);
    if (target != 0) ChooseMeleeTarget(m, target, dir);
  }
  // 6. A hostile monster: a neighbouring companion.
  if (m.turnAction != 1 && IsHostileFlags(m.flags)) {
    target = FindNeighbourMonster(slot, [](const MonsterRecord& o, int) { return IsCompanionFlags(o.flags); }, dir);
    if (target != 0) ChooseMeleeTarget(m, target, dir);
  }
  // 7. While time is erased a hostile monster strikes the figure left behind.
  if (m.turnAction != 1 && gTimeErased != 0 && IsHostileFlags(m.flags) && gExemptMonsterSlot > 0) {
    const int decoy = gExemptMonsterSlot;
    target = FindNeighbourMonster(slot, [decoy](const MonsterRecord&, int k) { return k == decoy; }, dir,
                                  CornerRule::kSidesOnly);
    if (target != 0) ChooseMeleeTarget(m, target, dir);
  }
  // 8. The hero.
  if (m.turnAction != 1 && MayChooseHero(m, marker, confusedDraw)) {
    int heroDir = 0;
    if (m.blindTurns >= 1) {
      if (m.facing >= 1 && m.facing <= 9 && HeroOnNeighbour(m.x, m.y, m.facing, CornerRule::kFull)) heroDir = m.facing;
    } else if ((m.kind == 43 || m.kind == 111) && m.order == 0) {
      heroDir = FindHeroBeside(m.x, m.y, CornerRule::kNone);
    } else {
      heroDir = FindHeroBeside(m.x, m.y, CornerRule::kFull);
    }
    if (heroDir != 0) {
      m.turnAction = 1;
      m.facing = static_cast<uint8_t>(heroDir);
    }
  }
  // 9. A companion with nothing to fight turns to greet the hero beside it.
  if (m.turnAction != 1 && IsCompanionFlags(m.flags) && gTimeErased == 0 && !IsWater(gHeroX, gHeroY)) {
    bool foeInSight = false;
    const int count = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
    for (int k = 1; k <= count && !foeInSight; ++k) {
      const MonsterRecord& o = gMonsters[k];
      if (k == slot || !IsLive(k) || !IsHostileFlags(o.flags) || o.invisible != 0) continue;
      if (InRoomOf(m) && o.room == m.room) foeInSight = true;
      if (o.room == kTileCorridor &&
          (TileAt(o.x - 1, o.y) == m.room || TileAt(o.x + 1, o.y) == m.room || TileAt(o.x, o.y - 1) == m.room ||
           TileAt(o.x, o.y + 1) == m.room)) {
        foeInSight = true;
      }
    }
    if (!foeInSight && gFadingCounter == 0 && gAltPersonaCounter == 0 && gScoldEpisodeTurns == 0) {
      const int heroDir = FindHeroBeside(m.x, m.y, CornerRule::kFull);
      if (heroDir != 0) {
        m.turnAction = 2;
        m.facing = static_cast<uint8_t>(heroDir);
      }
    }
  }
}

// A fast monster's second step is stopped by the traps the hero set.
bool StandsOnHeroTrap(const MonsterRecord& m) {
  if (!InGrid(m.x, m.y)) return false;
  const int t = gTrapGrid[GridIndex(m.x, m.y)];
  if (t <= 0 || t >= kMaxTraps) return false;
  return gTraps[t].kind >= 70 && gTraps[t].kind <= 94;
}

// Steps 2 to 16 for slot j; true when the slot is to be processed again (the
// fast monster's second step).
bool DecideOne(int j) {
  MonsterRecord& m = gMonsters[j];
  if (gTimeStopTurns != 0 && j != gTimeStopper) return false;

  m.turnAction = 0;
  m.specialRequest = 0;
  m.moved = 0;
  m.meleeTarget = 0;

  if (!InGrid(m.x, m.y) || gMonsterGrid[GridIndex(m.x, m.y)] == 0) {
    // Not on the grid: the record leaves play.
    EmptyMonsterRecord(m);
    return false;
  }

  gNoMeleeThisTurn = HoldsBackFromMelee(j) ? 1 : 0;
  int marker = ScanCopyDollAndCat(j);
  marker = KindMarker(j, marker);

  if (m.kind == 17 && m.hp == 1 && m.confusedTurns == 0 && m.order == 0 && m.berserkTurns == 0) {
    m.turnAction = 1;
    m.meleeTarget = 0;
    gNoMeleeThisTurn = 1;
  }
  if (m.order == 2) gNoMeleeThisTurn = 1;

  if (gNoMeleeThisTurn == 0) {
    const MonsterKindRecord& row = MonsterKindAt(m.kind);
    const bool recruited = (m.flags & MONSTER_FLAG_RECRUITED) != 0;
    bool inSight = false;
    if (m.order == 0 && (row.abilityBits & MONSTER_ABILITY_RANGED) != 0) inSight = SightTest(m);
    if (IsTwoCellAttacker(m.kind)) inSight = TwoCellSight(j);

    if (gTimeStopTurns == 0 && !(m.kind == 174 && m.kindParam > 1) && inSight && !recruited) {
      if (m.kind == 168) gSightCallKind168 = 1;
      DecideMonsterSpecialAction(j, m.x, m.y);
      gSightCallKind168 = 0;
    }
    const bool steady = m.confusedTurns == 0 && m.berserkTurns == 0 && m.order == 0 && gTimeErased == 0 &&
                        gCopyDollOnFloor == 0;
    if (steady && m.blindTurns == 0) {
      if ((row.abilityBits & MONSTER_ABILITY_EVERY_TURN) != 0) DecideMonsterSpecialAction(j, m.x, m.y);
      if (m.kind == 168 && m.specialRequest == 0) DecideMonsterSpecialAction(j, m.x, m.y);
    }
    if (steady && m.kind == 118) DecideMonsterSpecialAction(j, m.x, m.y);

    if (marker == 1) {
      gNoMeleeThisTurn = 1;
      marker = 0;
    }
    if (m.specialRequest == 0 && gNoMeleeThisTurn == 0) ChooseMelee(j, marker);
  }

  // Step 16: the result, and the move of a monster that chose nothing.
  if (m.turnAction == 1 || m.specialRequest == 1) gHeroAttackedThisTurn = 1;
  bool repeat = false;
  const bool choseNothing = m.turnAction == 0 && m.specialRequest == 0;
  if (choseNothing) {
    m.moved = 0;
    RunMonsterMove(j);
    if (m.kind == 0) return false;
    if (m.fastState == 2) {
      if (m.moved != 0) {
        m.fastState = 3;
      } else {
        m.fastState = 4;
        m.moved = 1;
      }
    } else if (m.fastState == 1 && m.moved != 0 && gHeroHaste == 0) {
      m.fastState = 2;
      m.homeX = m.x;
      m.homeY = m.y;
      m.prevFacing = m.facing;
      repeat = !StandsOnHeroTrap(m);
    }
  }
  if (!repeat && m.fastState == 2) {
    if (!(m.moved != 0 && choseNothing)) m.fastState = 4;
    m.moved = 1;
  }
  return repeat;
}

}  // namespace

void DecideMonsterTurns() {
  for (int j = 1; j <= gMonsterCount && j < kMaxMonsters; ++j) {
    MonsterRecord& m = gMonsters[j];
    if (m.kind == 0) {
      // An empty slot: its stale grid mark goes and its record is normalised.
      if (InGrid(m.x, m.y) && gMonsterGrid[GridIndex(m.x, m.y)] == j) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
      EmptyMonsterRecord(m);
      continue;
    }
    while (DecideOne(j)) {
    }
  }
}
