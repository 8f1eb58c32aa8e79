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
#include "stage/render_state.h"

using namespace monster_cells;

int GetMonsterMaxHp(int slot) {
  if (slot <= 0 || slot >= kMaxMonsters) return 0;
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int maxHp = MonsterKindAt(m.kind).maxHp;
  return m.level >= 2 ? maxHp * (m.level + 10) / 10 : maxHp;
}

int GetMonsterHpDeficit(int slot) {
  if (slot <= 0 || slot >= kMaxMonsters) return 0;
  const int maxHp = GetMonsterMaxHp(slot);
  return gFloorState.monsters[slot].hp < maxHp ? maxHp - gFloorState.monsters[slot].hp : 0;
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
  const MonsterRecord& m = gFloorState.monsters[slot];
  for (int dir : kNeighbourOrder) {
    int nx = 0;
    int ny = 0;
    if (!Neighbour(m.x, m.y, dir, rule, nx, ny)) continue;
    const int other = MonsterSlotAt(nx, ny);
    if (other == 0 || other == slot) continue;
    if (!accept(gFloorState.monsters[other], other)) continue;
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
  ++gFloorState.monsters[target].holdTurns;
}

bool InRoomOf(const MonsterRecord& m) { return m.room != kTileCorridor; }

bool IsLive(int k) { return gFloorState.monsters[k].kind != 0; }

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
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  bool hold = false;
  if (m.sleep >= 1 || m.stunTurns >= 1 || m.rooted == 1) hold = true;
  if (NeverMelees(kind)) hold = true;
  if ((kind == 36 || kind == 105 || kind == 106 || kind == 107 || kind == 108) &&
      (m.flags & MONSTER_FLAG_FRIENDLY) != 0) {
    hold = true;
  }
  if (kind == 180 && gHeroState.area == 0) hold = true;
  if ((kind == 117 || kind == 147) && m.order == 0) hold = true;
  if (kind == 198 && m.order == 0 && gMonsterState.mirrorCaptor == slot && GetRand(2) != 0) hold = true;
  if (kind != 43 && kind != 111 && IsWall(gHeroState.heroX, gHeroState.heroY)) hold = true;
  if (kind == 10 && gHeroState.heroSlowed != 0) hold = true;
  if (kind == 26 && m.holdsLoot >= 1 && m.order == 0) hold = true;
  if (m.order == 0) {
    const bool drawn = kind == 65 || (kind == 144 && m.holdsLoot >= 1) || (kind == 109 && m.invisible != 0);
    if (drawn && GetRand(9) < 4) hold = true;
  }
  if (kind == 181 && m.order == 0 && gHeroState.heroFixedInPlace != 0 && m.room != kTileCorridor) hold = true;
  if (IsCompanionFlags(m.flags) && gHeroState.swappedMonster == slot) hold = true;
  if (gHeroState.heroHaste == 1 && kind != 10 && m.fastState == 0) hold = true;
  return hold;
}

// The last slot the table's scans read.
int LastSlot() { return gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1; }

// Step 6: the copy doll on the floor and a cat beside the monster, the table
// read in slot order: the first copy doll sets gMonsterState.copyDollOnFloor
// and ends the search (marker 0), a cat beside the monster met before it
// gives the marker 37. The census gives both kinds' slots.
int ScanCopyDollAndCat(int slot) {
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int doll = FirstCensusSlot(kMonsterCopyDoll, LastSlot());
  gMonsterState.copyDollOnFloor = 0;
  if (m.kind != kMonsterCat) {
    const int catsBefore = doll != 0 ? doll - 1 : LastSlot();
    const int cat = VisitCensusSlots(kMonsterCat, catsBefore, [&m, slot](int k) {
      const MonsterRecord& o = gFloorState.monsters[k];
      const int dx = o.x - m.x;
      const int dy = o.y - m.y;
      return k != slot && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
    });
    if (cat != 0) return kMonsterCat;
  }
  if (doll != 0) gMonsterState.copyDollOnFloor = 1;
  return 0;
}

// Step 7: markers of particular kinds (0 none, 1 no attack, 2 as if
// confused, 3 and above the kind to attack on sight).
int KindMarker(int slot, int marker) {
  const MonsterRecord& m = gFloorState.monsters[slot];
  const int count = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  switch (m.kind) {
    case 48:
      if (InRoomOf(m) && m.order == 0) {
        for (int i = 1; i <= gFloorState.floorItemCount && i < kMaxFloorItems; ++i) {
          if (gFloorState.floorItems[i].kind == 713 && gFloorState.floorItems[i].room == m.room) gMonsterState.noMeleeThisTurn = 1;
        }
      }
      break;
    case 35:
    case 134:
      if (InRoomOf(m)) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gFloorState.monsters[k];
          if (k != slot && IsLive(k) && IsHostileFlags(o.flags) && o.room == m.room && GetMonsterHpDeficit(k) >= 1) {
            marker = 1;
            break;
          }
        }
      }
      break;
    case 193:
      if (m.kindParam < 3 && InRoomOf(m)) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gFloorState.monsters[k];
          if (IsLive(k) && o.room == m.room && (o.flags & MONSTER_FLAG_FEMALE) != 0) {
            marker = 1;
            break;
          }
        }
      }
      break;
    case 86:
      if (InRoomOf(m)) {
        for (int k = 1; k <= count; ++k) {
          const MonsterRecord& o = gFloorState.monsters[k];
          if (k != slot && IsLive(k) && o.room == m.room && (o.flags & 0x1Au) == 0x02u) {
            marker = o.kind;
            break;
          }
        }
      }
      break;
    case 44:
      if (VisitCensusSlots(147, count, [&m](int k) { return gFloorState.monsters[k].room == m.room; }) != 0) marker = 147;
      break;
    case 164:
    case 165:
      for (int k = 1; k <= count; ++k) {
        const MonsterRecord& o = gFloorState.monsters[k];
        if (k != slot && IsLive(k) && IsHostileFlags(o.flags) && o.kind != 164 && o.kind != 165) {
          marker = 1;
          break;
        }
      }
      break;
    case 113:
    case 114:
      if (InRoomOf(m) && m.room == gHeroState.heroRoom &&
          VisitCensusSlots(119, count, [&m](int k) { return gFloorState.monsters[k].room == m.room; }) != 0) {
        marker = 119;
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
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  const int heroRoom = gHeroState.heroRoom;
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
// sight; may set facing, gMonsterState.noMeleeThisTurn and (recruited) specialRequest.
bool TwoCellSight(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.confusedTurns >= 1 || m.berserkTurns >= 1 || m.blindTurns >= 1) return false;
  if (gHeroState.inTower != 0 || gDiscState.timeErased != 0 || gMonsterState.copyDollOnFloor != 0) return false;
  if ((m.flags & MONSTER_FLAG_RECRUITED) != 0) {
    static const int kOrder[8] = {8, 2, 6, 4, 7, 1, 9, 3};
    for (int dir : kOrder) {
      const int tx = m.x + 2 * DirDx(dir);
      const int ty = m.y + 2 * DirDy(dir);
      const int other = MonsterSlotAt(tx, ty);
      if (other == 0 || other == slot) continue;
      m.facing = static_cast<uint8_t>(dir);
      gMonsterState.noMeleeThisTurn = 1;
      m.specialRequest = other;
      const MonsterRecord& o = gFloorState.monsters[other];
      if (IsCompanionFlags(o.flags) || (o.flags & MONSTER_FLAG_RECRUITED) != 0 || o.kind == 33) m.specialRequest = 0;
      return true;
    }
    return false;
  }
  const int dx = gHeroState.heroX - m.x;
  const int dy = gHeroState.heroY - m.y;
  const bool lined = (dx == 0 || dx == 2 || dx == -2) && (dy == 0 || dy == 2 || dy == -2) && (dx != 0 || dy != 0);
  if (!lined) return false;
  const uint8_t oldFacing = m.facing;
  m.facing = static_cast<uint8_t>(DirOf(dx, dy));
  gMonsterState.noMeleeThisTurn = 1;
  const int bx = m.x + dx / 2;
  const int by = m.y + dy / 2;
  const int between = MonsterSlotAt(bx, by);
  const bool blocked = between != 0 || IsWall(bx, by);
  if (m.kind == 140 || m.kind == 168) {
    if (blocked) {
      gMonsterState.noMeleeThisTurn = 0;
      m.facing = oldFacing;
      return false;
    }
  } else if (m.kind == 204) {
    if (!blocked) {
      gMonsterState.noMeleeThisTurn = 0;
      m.facing = oldFacing;
      return false;
    }
  } else if (m.kind == 123) {
    if (between != 0 && !IsHostileFlags(gFloorState.monsters[between].flags)) {
      gMonsterState.noMeleeThisTurn = 0;
      return false;
    }
  }
  return true;
}

// Stage 8: may the monster choose the hero at all?
bool MayChooseHero(const MonsterRecord& m, int marker, int confusedDraw) {
  if (gDiscState.timeErased != 0 || IsCompanionFlags(m.flags) || m.turnAction == 1) return false;
  if (gHeroState.heroInvisible != 0 && m.kind != 169) return false;
  if (gRenderState.selfShotTurns != 0 || gHeroState.altPersonaCounter != 0 || gHeroState.fadingCounter != 0) return false;
  if (marker != 0 && !(marker == 2 && GetRand(3) == 0)) return false;
  if (gMonsterState.copyDollOnFloor != 0 && m.kind != 171) return false;
  if (confusedDraw != 0) return false;
  if (gHeroState.inTower != 0 && gHeroState.heroX == gHeroState.towerX && gHeroState.heroY == gHeroState.towerY) {
    if (m.kind != 132 || m.order == 1) return false;
  }
  if ((m.kind == 164 || m.kind == 165) && m.order == 0) return false;
  return true;
}

// Step 15: the melee target, by stages; each runs while none is chosen.
void ChooseMelee(int slot, int marker) {
  MonsterRecord& m = gFloorState.monsters[slot];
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
        if (!(m.kind == 118 && gFloorState.monsters[target].kind == 118)) ChooseMeleeTarget(m, target, m.facing);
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
  if (m.turnAction != 1 && gDiscState.timeErased != 0 && IsHostileFlags(m.flags) && gDiscState.exemptMonsterSlot > 0) {
    const int decoy = gDiscState.exemptMonsterSlot;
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
  if (m.turnAction != 1 && IsCompanionFlags(m.flags) && gDiscState.timeErased == 0 && !IsWater(gHeroState.heroX, gHeroState.heroY)) {
    bool foeInSight = false;
    const int count = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
    for (int k = 1; k <= count && !foeInSight; ++k) {
      const MonsterRecord& o = gFloorState.monsters[k];
      if (k == slot || !IsLive(k) || !IsHostileFlags(o.flags) || o.invisible != 0) continue;
      if (InRoomOf(m) && o.room == m.room) foeInSight = true;
      if (o.room == kTileCorridor &&
          (TileAt(o.x - 1, o.y) == m.room || TileAt(o.x + 1, o.y) == m.room || TileAt(o.x, o.y - 1) == m.room ||
           TileAt(o.x, o.y + 1) == m.room)) {
        foeInSight = true;
      }
    }
    if (!foeInSight && gHeroState.fadingCounter == 0 && gHeroState.altPersonaCounter == 0 && gHeroState.scoldEpisodeTurns == 0) {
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
  const int t = gFloorState.trapGrid[GridIndex(m.x, m.y)];
  if (t <= 0 || t >= kMaxTraps) return false;
  return gFloorState.traps[t].kind >= 70 && gFloorState.traps[t].kind <= 94;
}

// Steps 2 to 16 for slot j; true when the slot is to be processed again (the
// fast monster's second step).
bool DecideOne(int j) {
  MonsterRecord& m = gFloorState.monsters[j];
  if (gHeroState.timeStopTurns != 0 && j != gHeroState.timeStopper) return false;

  m.turnAction = 0;
  m.specialRequest = 0;
  m.moved = 0;
  m.meleeTarget = 0;

  if (!InGrid(m.x, m.y) || gFloorState.monsterGrid[GridIndex(m.x, m.y)] == 0) {
    // Not on the grid: the record leaves play.
    EmptyMonsterRecord(m);
    return false;
  }

  gMonsterState.noMeleeThisTurn = HoldsBackFromMelee(j) ? 1 : 0;
  int marker = ScanCopyDollAndCat(j);
  marker = KindMarker(j, marker);

  if (m.kind == 17 && m.hp == 1 && m.confusedTurns == 0 && m.order == 0 && m.berserkTurns == 0) {
    m.turnAction = 1;
    m.meleeTarget = 0;
    gMonsterState.noMeleeThisTurn = 1;
  }
  if (m.order == 2) gMonsterState.noMeleeThisTurn = 1;

  if (gMonsterState.noMeleeThisTurn == 0) {
    const MonsterKindRecord& row = MonsterKindAt(m.kind);
    const bool recruited = (m.flags & MONSTER_FLAG_RECRUITED) != 0;
    bool inSight = false;
    if (m.order == 0 && (row.abilityBits & MONSTER_ABILITY_RANGED) != 0) inSight = SightTest(m);
    if (IsTwoCellAttacker(m.kind)) inSight = TwoCellSight(j);

    if (gHeroState.timeStopTurns == 0 && !(m.kind == 174 && m.kindParam > 1) && inSight && !recruited) {
      if (m.kind == 168) gMonsterState.sightCallKind168 = 1;
      DecideMonsterSpecialAction(j, m.x, m.y);
      gMonsterState.sightCallKind168 = 0;
    }
    const bool steady = m.confusedTurns == 0 && m.berserkTurns == 0 && m.order == 0 && gDiscState.timeErased == 0 &&
                        gMonsterState.copyDollOnFloor == 0;
    if (steady && m.blindTurns == 0) {
      if ((row.abilityBits & MONSTER_ABILITY_EVERY_TURN) != 0) DecideMonsterSpecialAction(j, m.x, m.y);
      if (m.kind == 168 && m.specialRequest == 0) DecideMonsterSpecialAction(j, m.x, m.y);
    }
    if (steady && m.kind == 118) DecideMonsterSpecialAction(j, m.x, m.y);

    if (marker == 1) {
      gMonsterState.noMeleeThisTurn = 1;
      marker = 0;
    }
    if (m.specialRequest == 0 && gMonsterState.noMeleeThisTurn == 0) ChooseMelee(j, marker);
  }

  // Step 16: the result, and the move of a monster that chose nothing.
  if (m.turnAction == 1 || m.specialRequest == 1) gHeroState.heroAttackedThisTurn = 1;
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
    } else if (m.fastState == 1 && m.moved != 0 && gHeroState.heroHaste == 0) {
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
  // The census is counted afresh: the phase's own changes of kinds keep it in
  // step from here on.
  RecountMonsterCensus();
  for (int j = 1; j <= gFloorState.monsterCount && j < kMaxMonsters; ++j) {
    MonsterRecord& m = gFloorState.monsters[j];
    if (m.kind == 0) {
      // An empty slot: its stale grid mark goes and its record is normalised.
      if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == j) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
      EmptyMonsterRecord(m);
      continue;
    }
    while (DecideOne(j)) {
    }
  }
}
