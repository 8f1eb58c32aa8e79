#include "monsters/kind_move_rules.h"

#include <algorithm>
#include <cstdlib>

#include "catalogues/catalogue_state.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_move.h"
#include "monsters/monster_turn.h"
#include "monsters/shop_theft.h"
#include "monsters/monsters_state.h"

using namespace monster_cells;

namespace {


// A thing with this room number lies in the monster's room (corridors never count).
bool InRoomOf(const MonsterRecord& m, int room) { return m.room != kTileCorridor && room == m.room; }
bool InHeroRoom(const MonsterRecord& m) { return gHeroState.heroRoom != kTileCorridor && m.room == gHeroState.heroRoom; }
bool HeroInRoom() { return IsRoomTile(gHeroState.heroRoom); }
bool Wounded(int slot) { return GetMonsterHpDeficit(slot) >= 1; }

// Both offsets to the hero at most n.
bool NearHeroPlain(const MonsterRecord& m, int n) { return std::abs(m.x - gHeroState.heroX) <= n && std::abs(m.y - gHeroState.heroY) <= n; }

void SetTarget(int x, int y) {
  gMonsterState.moveTargetX = x;
  gMonsterState.moveTargetY = y;
  gMonsterState.moveTargetMark = 1;
}
void SetItemTarget(int x, int y) {
  gMonsterState.moveTargetX = x;
  gMonsterState.moveTargetY = y;
  gMonsterState.moveItemTargetMark = 1;
}
void DropItemTarget() { gMonsterState.moveItemTargetMark = 0; }

// Mode 2 toward the cell just targeted, or mode 0 when already on it.
void ChaseOrStayOn(MonsterRecord& m) { m.moveMode = m.x == gMonsterState.moveTargetX && m.y == gMonsterState.moveTargetY ? kMoveStay : kMoveChase; }

// Every other live monster of the monster's room that passes `pick`: the
// last one (in slot order) becomes the general target with mode 2. True when
// one was found. The table is read from its end, so the search stops at it.
template <typename Pick>
bool ChaseLastMonsterOfRoom(int slot, Pick pick) {
  MonsterRecord& m = gFloorState.monsters[slot];
  for (int k = std::min<int>(gFloorState.monsterCount, kMaxMonsters - 1); k >= 1; --k) {
    const MonsterRecord& o = gFloorState.monsters[k];
    if (k == slot || o.kind == 0 || !InRoomOf(m, o.room) || !pick(o, k)) continue;
    SetTarget(o.x, o.y);
    m.moveMode = kMoveChase;
    return true;
  }
  return false;
}

// ChaseLastMonsterOfRoom for the monsters of one census kind, read from the census.
void ChaseLastCensusKindOfRoom(int slot, int kind) {
  MonsterRecord& m = gFloorState.monsters[slot];
  int last = 0;
  VisitCensusSlots(kind, std::min<int>(gFloorState.monsterCount, kMaxMonsters - 1), [&](int k) {
    if (k != slot && InRoomOf(m, gFloorState.monsters[k].room)) last = k;
    return false;
  });
  if (last == 0) return;
  SetTarget(gFloorState.monsters[last].x, gFloorState.monsters[last].y);
  m.moveMode = kMoveChase;
}

// The floor items of the monster's room that pass `pick`, in record order:
// the last match wins, but the item placed most recently ends the scan at
// once. Returns the record found (0 none).
template <typename Pick>
int ScanRoomItems(const MonsterRecord& m, Pick pick) {
  int found = 0;
  const int last = std::min<int>(gFloorState.floorItemCount, kMaxFloorItems - 1);
  for (int r = 1; r <= last; ++r) {
    const ItemRecord& it = gFloorState.floorItems[r];
    if (it.kind == 0 || !InRoomOf(m, it.room) || !pick(it)) continue;
    found = r;
    if (r == gItemState.lastAllocatedFloorItem) break;
  }
  return found;
}

bool BagHolds(int kind) {
  const int last = std::min<int>(gItemState.inventoryCount, kInventoryRecords - 1);
  for (int i = 1; i <= last; ++i) {
    if (gItemState.inventory[i].kind == kind) return true;
  }
  return false;
}

// Kinds the bomb makers turn into bombs.
bool BombableKind(int kind) { return (kind >= 500 && kind <= 799) || kind >= 900; }

// The conditions under which a trap layer may act on its own cell, then its draw.
bool MayLayTrap(const MonsterRecord& m, int bound) {
  if (!IsRoomTile(m.room) || m.room != gHeroState.heroRoom) return false;
  if (m.sleep != 0 || m.stunTurns != 0) return false;
  if (!InGrid(m.x, m.y)) return false;
  const int cell = GridIndex(m.x, m.y);
  if (gFloorState.floorItemGrid[cell] != 0 || gFloorState.trapGrid[cell] != 0 || gFloorState.stairsGrid[cell] != 0) return false;
  return GetRand(bound) == 0;
}

enum class LaidTrap { kSoundWordMine, kSoundWord, kMagnet, kForget };

// One trap on the monster's own cell, a cell beside a corridor allowed.
void LayTrapUnder(const MonsterRecord& m, LaidTrap laid) {
  gFloorState.placeX = m.x;
  gFloorState.placeY = m.y;
  gFloorState.monsterHouseSpawn = 1;
  TrapRequest request{.trapPlaceSingle = 1, .trapAllowCorridor = 1};
  switch (laid) {
    case LaidTrap::kSoundWordMine:
      request.trapReqSoundWord = 1;
      request.trapReqLandmine = 1;
      break;
    case LaidTrap::kSoundWord: request.trapReqSoundWord = 1; break;
    case LaidTrap::kMagnet: request.trapReqMonsterKind = 1; break;
    case LaidTrap::kForget: request.trapReqMonsterKind = 2; break;
  }
  PlaceTrap(0, 0, request);
  gFloorState.monsterHouseSpawn = 0;
}

void ActInsteadOfMoving(MonsterRecord& m) {
  m.blinked = 1;
  m.turnAction = 0;
  gMonsterState.moveActsInstead = 1;
}

// 1. Modes chosen by kind.
void ChooseModeByKind(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  if (m.order == 0 && m.sleep == 0 && m.stunTurns == 0) {
    if (kind == 27) m.moveMode = kMoveFace;
    if (IsOneOf(kind, {3, 18, 27, 44, 86, 115}) && HeroInRoom() && m.room == gHeroState.heroRoom) {
      const int r = kind == 3 ? GetRand(1) : kind == 86 ? GetRand(3) : GetRand(2);
      if (r == 0) m.moveMode = kMoveBlink;
    }
    if ((gCatalogueState.monsterKinds[kind].flags & MONSTER_FLAG_KEEPS_AWAY) != 0 && WithinHeroBox(m.x, m.y, 5, 5, 56, 37)) {
      m.moveMode = WithinHeroBox(m.x, m.y, 3, 0, 56, 37) ? kMoveRetreat : kMoveChase;
    }
    if ((kind == 48 || kind == 15) && HeroInRoom() && m.room != gHeroState.heroRoom && GetRand(9) == 0) m.moveMode = kMoveBlink;
    if (kind == 10 && gHeroState.heroSlowed != 0) m.moveMode = kMoveErratic;
    if (IsOneOf(kind, {31, 37, 43, 85, 99, 147, 149, 153, 170, 191})) m.moveMode = kMoveErratic;
    if (kind == 109 && m.invisible == 1) m.moveMode = kMoveErratic;
    if (kind == 118 && gHeroState.area != 0) {
      m.moveMode = kMoveStraight;
      if (HeroInRoom() && gHeroState.heroRoom != m.room && GetRand(4) == 0) m.moveMode = kMoveBlink;
      if (m.room == kTileCorridor && (m.x < 7 || m.x > 51 || m.y >= 35 || m.y <= 6)) m.moveMode = kMoveBlink;
    }
  }
  if (IsOneOf(kind, {36, 57, 58, 74, 81, 83, 105, 106, 107, 108})) m.moveMode = gHeroState.area == 0 ? kMoveStay : kMoveRoam;
  if (kind == 163) m.moveMode = kMoveErratic;
  if (IsCompanionFlags(m.flags)) m.moveMode = IsWater(gHeroState.heroX, gHeroState.heroY) ? kMoveErratic : kMoveChase;
  if (kind == 49) m.moveMode = kMoveErratic;
  if (gHeroState.heroInvisible > 0 && kind != 48) m.moveMode = kind == 169 ? kMoveChase : kMoveRoam;
}

// 2. While time is erased, the figure left behind draws the monsters of its room.
void TargetDecoy(const MonsterRecord& m) {
  if (gDiscState.timeErased == 0) return;
  const MonsterRecord* decoy = MonsterInSlot(gDiscState.exemptMonsterSlot);
  if (decoy == nullptr || decoy->kind == 0 || decoy->room != m.room) return;
  SetTarget(decoy->x, decoy->y);
}

// 3. A companion's prey; the copy doll and the cat that hostile chasers go for.
void TargetPrey(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.room == kTileCorridor) return;
  const bool hunter = IsCompanionFlags(m.flags) && m.kind != 49;
  const bool chaser = IsHostileFlags(m.flags) && m.moveMode == kMoveChase;
  if (!hunter && !chaser) return;
  const int last = std::min<int>(gFloorState.monsterCount, kMaxMonsters - 1);
  if (!hunter) {
    // The chaser's first copy doll or cat of its room in slot order, from the census.
    const int prey = VisitCensusSlotsOfEither(kMonsterCopyDoll, kMonsterCat, last, [&m, slot](int k) {
      const MonsterRecord& o = gFloorState.monsters[k];
      return k != slot && InRoomOf(m, o.room) && !(o.kind == kMonsterCat && m.kind == kMonsterCat);
    });
    if (prey != 0) SetTarget(gFloorState.monsters[prey].x, gFloorState.monsters[prey].y);
    return;
  }
  for (int k = 1; k <= last; ++k) {
    const MonsterRecord& o = gFloorState.monsters[k];
    if (k == slot || o.kind == 0 || !InRoomOf(m, o.room)) continue;
    if (!IsHostileFlags(o.flags) || o.invisible != 0 || o.kind == 53) continue;
    m.moveMode = kMoveChase;
    SetTarget(o.x, o.y);
    return;
  }
}

// 4. Targets and actions of particular kinds.
void ApplyKindTargets(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const int under = FloorItemAt(m.x, m.y);

  if (kind == 35 || kind == 134) {
    ChaseLastMonsterOfRoom(slot, [](const MonsterRecord& o, int k) {
      return IsHostileFlags(o.flags) && o.invisible == 0 && Wounded(k);
    });
  }
  if (kind == 86) ChaseLastMonsterOfRoom(slot, [](const MonsterRecord& o, int) { return (o.flags & 0x1A) == 0x02; });
  if (kind == 164 || kind == 165) {
    m.moveMode = kMoveRoam;
    ChaseLastMonsterOfRoom(slot, [](const MonsterRecord& o, int) {
      return IsHostileFlags(o.flags) && o.kind != 164 && o.kind != 165;
    });
  }
  if (kind == 113 || kind == 114) ChaseLastCensusKindOfRoom(slot, 119);
  if (kind == 193 && m.kindParam <= 2) {
    ChaseLastMonsterOfRoom(slot, [](const MonsterRecord& o, int) { return (o.flags & MONSTER_FLAG_FEMALE) != 0; });
  }
  if (kind == 44) ChaseLastCensusKindOfRoom(slot, 147);

  // Collectors heading for items of given kinds and stopping on them.
  auto collect = [&m](auto pick) {
    const int r = ScanRoomItems(m, pick);
    if (r == 0) return;
    SetTarget(gFloorState.floorItems[r].x, gFloorState.floorItems[r].y);
    ChaseOrStayOn(m);
  };
  if (kind == 134) collect([](const ItemRecord& it) { return it.kind == 572; });
  if (kind == 17) collect([](const ItemRecord& it) { return it.kind == 713; });

  // Seekers of the hero's room: unless wounded, the last item passing `pick`
  // becomes the item target (mode 2); on such an item it stays, drops the
  // target and `onIt` does its work on the item.
  auto seek = [&](auto pick, auto onIt) {
    if (!Wounded(slot)) {
      const int r = ScanRoomItems(m, pick);
      if (r != 0) {
        SetItemTarget(gFloorState.floorItems[r].x, gFloorState.floorItems[r].y);
        m.moveMode = kMoveChase;
      }
    }
    if (under != 0 && pick(gFloorState.floorItems[under])) {
      m.moveMode = kMoveStay;
      onIt(gFloorState.floorItems[under]);
      DropItemTarget();
    }
  };
  if ((kind == 32 || kind == 137) && InHeroRoom(m)) {
    seek([](const ItemRecord& it) { return it.unpaid == 0 && it.special == 0 && BombableKind(it.kind); },
         [](ItemRecord& it) { it.special = 2; });
  }

  if (kind == 1) {
    m.moveMode = kMoveErratic;
    if (InHeroRoom(m)) {
      const int r = ScanRoomItems(m, [](const ItemRecord& it) { return it.kind == 725; });
      if (r != 0) {
        SetItemTarget(gFloorState.floorItems[r].x, gFloorState.floorItems[r].y);
        ChaseOrStayOn(m);
      }
      if (BagHolds(725)) {
        m.moveMode = kMoveChase;
        DropItemTarget();
      }
    } else if (NearHeroPlain(m, 3) && BagHolds(725)) {
      m.moveMode = kMoveChase;
      DropItemTarget();
    }
  }

  // The thief stops on the item; the upkeep takes it.
  if (kind == 26 && m.holdsLoot == 0 && InHeroRoom(m)) {
    seek([](const ItemRecord& it) { return it.unpaid == 0; }, [](ItemRecord&) {});
  }

  if (kind == 48 && IsRoomTile(m.room) && ScanRoomItems(m, [](const ItemRecord& it) { return it.kind == 713; }) != 0) {
    m.moveMode = kMoveErratic;
  }
  if (kind == 61 && IsRoomTile(m.room)) collect([](const ItemRecord& it) { return it.kind >= 650 && it.kind <= 653; });

  if (kind == 87 && InHeroRoom(m)) {
    seek([](const ItemRecord& it) { return it.kind != 641 && it.unpaid == 0 && it.special == 0; },
         [](ItemRecord& it) { it.kind = 641; });
  }

  // Trap layers.
  if (kind == 65 && MayLayTrap(m, 8)) {
    LayTrapUnder(m, LaidTrap::kSoundWordMine);
    ActInsteadOfMoving(m);
  }
  if (kind == 76 && MayLayTrap(m, 3)) {
    LayTrapUnder(m, LaidTrap::kSoundWord);
    ActInsteadOfMoving(m);
  }
  if (kind == 155 && MayLayTrap(m, 3)) {
    LayTrapUnder(m, LaidTrap::kMagnet);
    ActInsteadOfMoving(m);
  }
  if (kind == 184 && MayLayTrap(m, 3)) {
    LayTrapUnder(m, LaidTrap::kForget);
    ActInsteadOfMoving(m);
  }
  if (kind == 135 && MayLayTrap(m, 3)) ActInsteadOfMoving(m);
  if (kind == 148 && m.kindParam <= 2 && MayLayTrap(m, 3)) {
    ++m.kindParam;
    ActInsteadOfMoving(m);
  }

  if (kind == 181 && IsRoomTile(m.room) && m.room == gHeroState.heroRoom && m.sleep == 0 && m.stunTurns == 0 &&
      gHeroState.heroFixedInPlace != 0) {
    if (NearHeroPlain(m, 2)) m.moveMode = kMoveFace;
    if (NearHeroPlain(m, 1)) m.moveMode = kMoveRetreat;
  }
}

// 5. Lures laid for this kind draw it across its room.
void FollowLures(MonsterRecord& m) {
  bool found = false;
  const int last = std::min<int>(gFloorState.trapCount, kMaxTraps - 1);
  for (int t = 1; t <= last; ++t) {
    const TrapRecord& trap = gFloorState.traps[t];
    if (trap.kind != 77 || trap.param != m.kind || !InRoomOf(m, trap.room)) continue;
    SetTarget(trap.x, trap.y);
    found = true;
  }
  if (found) ChaseOrStayOn(m);
}

bool HoldsMonsterOrHero(int x, int y) { return MonsterSlotAt(x, y) != 0 || HeroAt(x, y); }

// The shopkeeper keeps his post, guards the door while goods are unpaid.
void KeepShop(MonsterRecord& m) {
  m.moveMode = kMoveStay;
  if (!InGrid(gHeroState.heroX, gHeroState.heroY) || gFloorState.roomMarks[GridIndex(gHeroState.heroX, gHeroState.heroY)] == 0) return;
  CountUnpaidShopItems();
  if (gMonsterState.unpaidCount > 0) {
    // A floor without the shop's spots leaves him where he is.
    if (gFloorState.keeperGuardX == 0 && gFloorState.keeperGuardY == 0) return;
    SetItemTarget(gFloorState.keeperGuardX, gFloorState.keeperGuardY);
    m.moveMode = kMoveChase;
    return;
  }
  if (gFloorState.keeperHomeX == 0 && gFloorState.keeperHomeY == 0) return;
  int x = gFloorState.keeperHomeX;
  int y = gFloorState.keeperHomeY;
  if (HoldsMonsterOrHero(x, y) && !(gFloorState.keeperAltX == 0 && gFloorState.keeperAltY == 0)) {
    x = gFloorState.keeperAltX;
    y = gFloorState.keeperAltY;
  }
  SetItemTarget(x, y);
  m.moveMode = kMoveChase;
  if (HoldsMonsterOrHero(x, y)) m.moveMode = kMoveStay;
  if ((m.x == gFloorState.keeperHomeX && m.y == gFloorState.keeperHomeY) || (m.x == gFloorState.keeperAltX && m.y == gFloorState.keeperAltY)) m.moveMode = kMoveStay;
}

// 6. The late overrides by state and kind, a later one winning.
void ApplyLateOverrides(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const bool blind = m.blindTurns > 0;
  const bool heroFading = gHeroState.fadingCounter > 0 || gHeroState.altPersonaCounter != 0;
  if (m.order == 0 && (kind == 117 || (IsOneOf(kind, {26, 116, 144}) && m.holdsLoot >= 1))) m.moveMode = kMoveRetreat;
  if (kind == 33) KeepShop(m);
  if ((kind == 179 && slot == gHeroState.shrinkerSlot) || (kind == 198 && slot == gMonsterState.mirrorCaptor)) m.moveMode = kMoveRetreat;
  if (blind && !(kind == 118 && m.order == 0)) m.moveMode = kMoveStraight;
  if (heroFading && kind != 33) m.moveMode = kMoveRoam;
  if (m.confusedTurns > 0) m.moveMode = kMoveErratic;
  if (IsOneOf(kind, {21, 94, 172}) && !blind) m.moveMode = kMoveFace;
  if (IsOneOf(kind, {21, 94, 172, 27}) && (blind || heroFading || gHeroState.heroInvisible > 0)) m.moveMode = kMoveStay;
  if ((m.flags & MONSTER_FLAG_OBJECT) != 0) m.moveMode = kMoveStay;
  if ((m.flags & MONSTER_FLAG_FACES_HERO) != 0) m.moveMode = kMoveFace;
  if (kind == 196) m.moveMode = kMoveFace;
  if (kind == 55) m.moveMode = kMoveErratic;
  if (kind == 69 && gHeroState.heldBy >= 1 && gHeroState.heroX == gHeroState.heldAtX && gHeroState.heroY == gHeroState.heldAtY) m.moveMode = kMoveStay;
  if (gHeroState.inTower != 0 && m.x == gHeroState.towerX && m.y == gHeroState.towerY) m.moveMode = kMoveStay;
  if ((m.flags & MONSTER_FLAG_RECRUITED) != 0) {
    if ((m.flags & MONSTER_FLAG_ORDER_ATTACK) != 0) m.moveMode = kMoveChase;
    if ((m.flags & MONSTER_FLAG_ORDER_FOLLOW) != 0) {
      m.moveMode = kMoveChase;
      SetTarget(gHeroState.heroX, gHeroState.heroY);
    }
    if ((m.flags & MONSTER_FLAG_ORDER_ROAM) != 0) m.moveMode = kMoveRoam;
    if ((m.flags & MONSTER_FLAG_ORDER_WAIT) != 0) m.moveMode = kMoveFace;
  }
}

}  // namespace

void ApplyKindMoveRules(int slot) {
  MonsterRecord* rec = MonsterInSlot(slot);
  if (rec == nullptr || rec->kind <= 0 || rec->kind >= kMonsterKindCount) return;
  MonsterRecord& m = *rec;
  ChooseModeByKind(slot);
  TargetDecoy(m);
  TargetPrey(slot);
  const bool steady = m.order == 0 && m.confusedTurns == 0 && m.berserkTurns == 0 && m.blindTurns == 0;
  if (steady) {
    ApplyKindTargets(slot);
    FollowLures(m);
  }
  ApplyLateOverrides(slot);
}
