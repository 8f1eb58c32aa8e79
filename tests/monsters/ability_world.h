// The fight arena for the abilities, levels and the shopkeeper: room 1 is a
// plain room the spawner may use, the scripted draws of one spawn are built
// here (cell draws of its mode, the floor's kind roll, facing, walk phase and
// wander direction), and played sounds are recorded.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "floors/monster_kind_tables.h"
#include "monsters/monster_abilities.h"
#include "support/fight_world.h"

namespace ability_test {

using namespace fight_test;

inline std::vector<int>& Sounds() {
  static std::vector<int> sounds;
  return sounds;
}

inline bool Played(int id) {
  for (int s : Sounds())
    if (s == id) return true;
  return false;
}

// The draw of PickSpawnKind for the current area and floor (none where the
// area has no floor table), giving the first kind of the row.
inline std::vector<KitDraw> KindRoll(int pick = 0) {
  int count = 0;
  const int32_t* row = FloorKindRow(gHeroState.area, gHeroState.floor, &count);
  if (row == nullptr || count <= 0) return {};
  return {{pick, count - 1}};
}

// The draws after the cell of one spawn: the kind roll, then `extra` (the
// request's own draws, such as the alarm's pursuer or the squad's member),
// then the dormancy roll (awake), facing (index 0: down), walk phase and
// wander direction.
inline std::vector<KitDraw> SpawnTail(std::vector<KitDraw> extra = {}) {
  std::vector<KitDraw> d = KindRoll();
  d.insert(d.end(), extra.begin(), extra.end());
  d.push_back({5, 8});
  d.push_back({0, 7});
  d.push_back({0, 11});
  d.push_back({0, 3});
  return d;
}

// A spawn beside the hero: neighbour index `neighbour` (0 up, 1 left, 2
// right, 3 down, 4..7 the diagonals), then the tail.
inline std::vector<KitDraw> BesideHero(int neighbour = 3, std::vector<KitDraw> extra = {}) {
  std::vector<KitDraw> d = {{neighbour, 7}};
  const std::vector<KitDraw> tail = SpawnTail(extra);
  d.insert(d.end(), tail.begin(), tail.end());
  return d;
}

// A spawn on a random cell (modes 0 and 5): the cell drawn, then the tail.
inline std::vector<KitDraw> AtRandomCell(int x, int y, std::vector<KitDraw> extra = {}) {
  std::vector<KitDraw> d = {{x, 55}, {y, 36}};
  const std::vector<KitDraw> tail = SpawnTail(extra);
  d.insert(d.end(), tail.begin(), tail.end());
  return d;
}

inline void Add(std::vector<KitDraw>& to, const std::vector<KitDraw>& more) { to.insert(to.end(), more.begin(), more.end()); }

// n misses of a neighbour draw (a hero boxed in by walls).
inline std::vector<KitDraw> Misses(int n) { return std::vector<KitDraw>(n, KitDraw{0, 7}); }

// The current monster's ability used with request `request`, drawing exactly
// `draws`.
inline void UseAbility(const std::vector<KitDraw>& draws, int request = 1) {
  gFloorState.monsters[gFloorState.currentMonster].specialRequest = request;
  KitScriptRand(draws);
  UseMonsterAbility();
  EXPECT_TRUE(DrawsUsedUp());
}

class AbilityArena : public Arena {
 public:
  void SetUp() override {
    Arena::SetUp();
    gFloorState.roomCellKind[1] = 1;
    gMonsterState.thiefAlarm = 0;
    gMonsterState.summonKind = 0;
    gFloorState.spawnTargetRoom = 0;
    Sounds().clear();
    gSoundState.soundEffectTrace = [](int id) { Sounds().push_back(id); };
  }
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    Arena::TearDown();
  }
  // A bag item of `kind` (one, identified) in the next slot.
  static int Carry(int kind, int unpaid = 0) {
    const int slot = ++gItemState.inventoryCount;
    gItemState.inventory[slot] = ItemRecord{};
    gItemState.inventory[slot].kind = kind;
    gItemState.inventory[slot].count = 1;
    gItemState.inventory[slot].unpaid = unpaid;
    gItemState.inventory[slot].identified = 1;
    return slot;
  }
  // Walls round the hero's cell: no neighbour is free.
  void BoxInHero() {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) gFloorState.tileMap[GridIndex(gHeroState.heroX + dx, gHeroState.heroY + dy)] = kTileWall;
  }
};

}  // namespace ability_test
