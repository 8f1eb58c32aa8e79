/*
 * Reads the global play records and cross-checks them, answering with a sentence on the first
 * contradiction or with an empty string. The grids and the tables they index hold the same facts
 * twice, so those checks walk both ways: from each cell to its record, then from each live record
 * back to its cell. CheckWorld chains the per-turn checks and stops at the first sentence; the
 * hero's footing and the state of the screen are asked for separately. The checks can also be
 * called alone, which is why several test or clamp a count that CheckTableCounts covers too.
 */
#include "support/world_checks.h"

#include <cstring>
#include <map>

#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"

namespace {

std::string At(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The blind wall-swallower goes anywhere: it eats the walls it walks into,
// and its straight walk and its blink take water cells as well, whatever
// its flags say.
constexpr int kKindWallSwallower = 118;

// The kinds that walk through walls (and the swallower).
bool PassesThroughWalls(int kind) { return kind == 43 || kind == 111 || kind == kKindWallSwallower; }

// The one kind whose cell the hero may step onto.
constexpr int kKindHeroMayShare = 50;

// Swimmers by kind or by record, and the swallower.
bool MaySwim(const MonsterRecord& m) {
  if (m.kind == kKindWallSwallower) return true;
  // Either bit is enough, and it may sit on the kind's catalogue entry or on this one record. The
  // range test comes before the lookup, so a kind outside the catalogue is judged by the record's
  // own flags.
  const uint32_t water = MONSTER_FLAG_SWIMS | MONSTER_FLAG_RIPPLE;
  const bool kindSwims = m.kind >= 0 && m.kind < kMonsterKindCount && (gCatalogueState.monsterKinds[m.kind].flags & water) != 0;
  return kindSwims || (m.flags & water) != 0;
}

}  // namespace

// Goes from grid to table, then from table to grid, then over the top of the table above the
// count. The first pass finds cells that name an empty or misplaced record; the second finds live
// records that no cell names, which the first cannot see.
std::string CheckMonsterTable() {
  for (int i = 0; i < kGridCells; ++i) {
    // Cells are numbered row by row, so index 2 * kGridW + 5 is (5, 2). Slot 0 means an empty
    // cell, which is why the records are counted from 1.
    const int slot = gFloorState.monsterGrid[i];
    if (slot == 0) continue;
    const int x = i % kGridW, y = i / kGridW;
    // The count may itself be wrong, so the table's size is tested as well, and both before the
    // record is read. With a count above kMaxMonsters, a slot equal to kMaxMonsters could pass the
    // second test and is caught by the third.
    if (slot < 1 || slot > gFloorState.monsterCount || slot >= kMaxMonsters)
      return "grid " + At(x, y) + " names slot " + std::to_string(slot) + " (count " + std::to_string(gFloorState.monsterCount) +
             ")";
    const MonsterRecord& m = gFloorState.monsters[slot];
    // A record has one position, so when two cells name the same slot at least one of them fails
    // here.
    if (m.kind == 0 || m.x != x || m.y != y)
      return "grid " + At(x, y) + " names slot " + std::to_string(slot) + " (kind " + std::to_string(m.kind) +
             ") which stands at " + At(m.x, m.y);
  }
  // Clamped so that too large a count cannot take the loop past the table. The count is a limit on
  // the slots in use, not the number alive: empty records below it are skipped as gaps.
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  for (int s = 1; s <= last; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 0) continue;
    const std::string who = "slot " + std::to_string(s) + " kind " + std::to_string(m.kind) + " at " + At(m.x, m.y);
    // Has to precede GridIndex, whose result indexes the grid, the tile map and the hero marks
    // below.
    if (m.x < 0 || m.x >= kGridW || m.y < 0 || m.y >= kGridH) return who + " is off the map";
    const int i = GridIndex(m.x, m.y);
    // A monster flattened into a hostage keeps its slot, kind and HP at
    // (0, 0), on no cell of the grid.
    const bool hostage = m.x == 0 && m.y == 0 && gFloorState.monsterGrid[i] != s;
    // A hostage is on no cell, so neither the grid test nor the terrain tests apply. An actor at
    // (0, 0) that the grid does name goes on, and offStage then excuses it from the wall test
    // alone.
    if (hostage) continue;
    if (gFloorState.monsterGrid[i] != s)
      return who + " is not on the grid (the grid holds " + std::to_string(gFloorState.monsterGrid[i]) + ")";
    // The hub's scenes send an actor off the stage into the corner cell
    // (0, 0), where it stays until the hub is built again.
    const bool offStage = gFloorState.inHub == 1 && m.x == 0 && m.y == 0;
    if (gFloorState.tileMap[i] == kTileWall && !PassesThroughWalls(m.kind) && !offStage) return who + " stands in a wall";
    if (gFloorState.tileMap[i] == kTileWater && !MaySwim(m)) return who + " stands on water";
    if (gFloorState.heroCellMark[i] == 1 && m.kind != kKindHeroMayShare) return who + " stands on the hero";
  }
  for (int s = last + 1; s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].kind != 0)
      return "slot " + std::to_string(s) + " above the count " + std::to_string(gFloorState.monsterCount) + " holds kind " +
             std::to_string(gFloorState.monsters[s].kind);
  return "";
}

// MonsterCensusMatchesTable does the comparison and hands back the slot and the kind for the
// message. The census stores a place in kCensusKinds plus one, so 3 means kCensusKinds[2], while 0
// means not counted and is printed as kind 0.
std::string CheckMonsterCensus() {
  int slot = 0;
  int kind = 0;
  if (MonsterCensusMatchesTable(&slot, &kind)) return "";
  const int counted = gFloorState.monsterCensus.counted[slot];
  return "the census counts slot " + std::to_string(slot) + " as kind " +
         std::to_string(counted == 0 ? 0 : kCensusKinds[counted - 1]) + " but it holds kind " + std::to_string(kind);
}

// Works both ways like the monster check. Item records are held to the fixed range 1..199 and not
// to floorItemCount, while a trap must also lie at or below trapCount.
std::string CheckItemAndTrapGrids() {
  for (int i = 0; i < kGridCells; ++i) {
    const int x = i % kGridW, y = i / kGridW;
    const int r = gFloorState.floorItemGrid[i];
    if (r != 0) {
      if (r < 1 || r > 199) return "item grid " + At(x, y) + " names record " + std::to_string(r);
      const ItemRecord& item = gFloorState.floorItems[r];
      if (item.kind == 0 || item.x != x || item.y != y)
        return "item grid " + At(x, y) + " names record " + std::to_string(r) + " at " + At(item.x, item.y);
    }
    const int t = gFloorState.trapGrid[i];
    if (t != 0) {
      if (t < 1 || t > gFloorState.trapCount || t >= kMaxTraps)
        return "trap grid " + At(x, y) + " names record " + std::to_string(t);
      const TrapRecord& trap = gFloorState.traps[t];
      if (trap.kind == 0 || trap.x != x || trap.y != y)
        return "trap grid " + At(x, y) + " names record " + std::to_string(t) + " at " + At(trap.x, trap.y);
    }
  }
  for (int r = 1; r <= 199; ++r) {
    const ItemRecord& item = gFloorState.floorItems[r];
    if (item.kind == 0) continue;
    if (item.x < 0 || item.x >= kGridW || item.y < 0 || item.y >= kGridH)
      return "item record " + std::to_string(r) + " off the map";
    // A cell names one record, so a second live item on the same cell is reported here even though
    // the first pass found the cell itself in order.
    if (gFloorState.floorItemGrid[GridIndex(item.x, item.y)] != r)
      return "item record " + std::to_string(r) + " kind " + std::to_string(item.kind) + " not on its cell " +
             At(item.x, item.y);
  }
  // Runs over the whole table instead of stopping at trapCount, or a live trap above the count
  // would go unseen.
  for (int t = 1; t < kMaxTraps; ++t) {
    const TrapRecord& trap = gFloorState.traps[t];
    if (trap.kind == 0) continue;
    if (t > gFloorState.trapCount) return "trap record " + std::to_string(t) + " above the count";
    if (trap.x < 0 || trap.x >= kGridW || trap.y < 0 || trap.y >= kGridH)
      return "trap record " + std::to_string(t) + " off the map";
    if (gFloorState.trapGrid[GridIndex(trap.x, trap.y)] != t)
      return "trap record " + std::to_string(t) + " not on its cell " + At(trap.x, trap.y);
  }
  return "";
}

std::string CheckBag() {
  // A bad count ends the check here, because the loops below use it as their limit. Unlike the
  // monster table, the bag may have no gaps below its count.
  if (gItemState.inventoryCount < 0 || gItemState.inventoryCount > kBagCapacity) return "bag count " + std::to_string(gItemState.inventoryCount);
  for (int i = 1; i <= gItemState.inventoryCount; ++i)
    if (gItemState.inventory[i].kind == 0) return "empty carried slot " + std::to_string(i);
  // The whole record is compared, not the kind alone: a slot of kind 0 that still carries an old
  // containerIndex fails.
  static const ItemRecord kZero{};
  for (int i = gItemState.inventoryCount + 1; i < kInventoryRecords; ++i)
    if (std::memcmp(&gItemState.inventory[i], &kZero, sizeof kZero) != 0)
      return "bag slot above the count not zero: " + std::to_string(i);
  const int32_t masks[4] = {gItemState.equippedAttackSlotMask, gItemState.equippedDefenceSlotMask, gItemState.equippedAbilitySlotMask,
                            gItemState.equippedShotSlotMask};
  uint32_t seen = 0;
  for (int32_t m : masks) {
    // Unsigned, since taking 1 from the lowest signed value would overflow. u & (u - 1) drops the
    // lowest set bit: 4 & 3 is 0 and passes, 6 & 5 is 4 and fails, and an empty mask gives 0.
    const uint32_t u = static_cast<uint32_t>(m);
    if ((u & (u - 1)) != 0) return "equipment mask with two bits";
    // Comes after the one-bit test, so the slot found stands for the entire mask.
    if (u != 0 && FindSlotByEquipMask(m) > gItemState.inventoryCount) return "equipment mask bit beyond the carried slots";
    if ((seen & u) != 0) return "bag slot in two equipment masks";
    seen |= u;
  }
  // The slot number repeats what the mask says and has to move with it. With an empty shooting
  // mask it is not compared.
  if (gItemState.equippedShotSlotMask != 0 && gItemState.equippedShotSlot != FindSlotByEquipMask(gItemState.equippedShotSlotMask))
    return "gEquippedShotSlot " + std::to_string(gItemState.equippedShotSlot) + " does not follow the mask";
  return "";
}

// owners remembers the first holder of each block, so a single pass over the holders finds a block
// named twice.
std::string CheckContainerBlocks() {
  std::map<int, std::string> owners;
  std::string clash;
  auto claim = [&](const ItemRecord& item, const std::string& where) {
    // After the first clash the rest is ignored, so the message keeps the earliest one. Items that
    // are no containers, or whose index is no container block, own nothing and cannot clash.
    if (!clash.empty() || !IsContainerKind(item.kind) || !IsContainerBlock(item.containerIndex)) return;
    // emplace leaves an existing entry alone, so it->second is still the first holder: block 3 in
    // bag slot 2 and in floor record 7 is reported as held by bag slot 2 and floor record 7.
    const auto [it, fresh] = owners.emplace(item.containerIndex, where);
    if (!fresh) clash = "container block " + std::to_string(item.containerIndex) + " held by " + it->second + " and " + where;
  };
  // Clamped, as is the order count below, because this check may run without the ones that test
  // those counts.
  const int carried = gItemState.inventoryCount < kBagCapacity ? gItemState.inventoryCount : kBagCapacity;
  for (int s = 1; s <= carried; ++s) claim(gItemState.inventory[s], "bag slot " + std::to_string(s));
  for (int r = 1; r < kMaxFloorItems; ++r) claim(gFloorState.floorItems[r], "floor record " + std::to_string(r));
  if (gFloorState.inHub == 0) {
    for (int r = 1; r < kStorageRecords; ++r) claim(gItemState.storageItems[r], "storage record " + std::to_string(r));
  }
  claim(gItemState.bubbleItem, "the bubble");
  const int orders = gHubState.orderCount < kOrderRecords - 1 ? gHubState.orderCount : kOrderRecords - 1;
  for (int k = 1; k <= orders; ++k) claim(gOrders[k], "order " + std::to_string(k));
  return clash;
}

std::string CheckHeroCell() {
  const int x = gHeroState.heroX, y = gHeroState.heroY;
  // Tested first, as the position becomes a grid index next.
  if (x < kMinWalkX || x > kMaxWalkX || y < kMinWalkY || y > kMaxWalkY) return "the hero stands outside the walking area at " + At(x, y);
  const int i = GridIndex(x, y);
  // Marks are counted by being non-zero, but his own must be exactly 1: a lone 2 under him gives a
  // count of 1 and still fails.
  int marks = 0;
  for (int c = 0; c < kGridCells; ++c) marks += gFloorState.heroCellMark[c] != 0;
  if (marks != 1 || gFloorState.heroCellMark[i] != 1)
    return std::to_string(marks) + " hero-cell marks, the hero at " + At(x, y) + (gFloorState.heroCellMark[i] != 1 ? " unmarked" : "");
  return "";
}

// Judges the tile under him by what he can do at this moment: heroWallWalk excuses a wall,
// HeroMayStandOnWater excuses water, and neither excuses the other.
std::string CheckHeroFooting() {
  const int x = gHeroState.heroX, y = gHeroState.heroY;
  if (x >= kGridW || y >= kGridH) return "the hero stands off the grid at " + At(x, y);
  const int t = gFloorState.tileMap[GridIndex(x, y)];
  if (t == kTileWall && gHeroState.heroWallWalk == 0) return "the hero stands in a wall at " + At(x, y);
  if (t == kTileWater && !HeroMayStandOnWater()) return "the hero stands on water at " + At(x, y);
  return "";
}

std::string CheckHeroHp() {
  if (gHeroState.heroMaxHp < 1) return "the hero's maximum HP is " + std::to_string(gHeroState.heroMaxHp);
  // 0 HP passes, so a hero who has just fallen is still a valid state.
  if (gHeroState.heroHp < 0 || gHeroState.heroHp > gHeroState.heroMaxHp)
    return "the hero's HP " + std::to_string(gHeroState.heroHp) + " outside 0.." + std::to_string(gHeroState.heroMaxHp);
  return "";
}

// The limit is the table size less one where records are counted from 1, while followers may reach
// kMaxFollowers itself.
std::string CheckTableCounts() {
  struct Count {
    const char* name;
    int value;
    int most;
  } counts[] = {
      {"gMonsterCount", gFloorState.monsterCount, kMaxMonsters - 1},     {"gFloorItemCount", gFloorState.floorItemCount, kMaxFloorItems - 1},
      {"gTrapCount", gFloorState.trapCount, kMaxTraps - 1},              {"gStoredItemCount", gItemState.storedItemCount, kStorageRecords - 1},
      {"gOrderCount", gHubState.orderCount, kOrderRecords - 1},        {"gFollowerCount", gHeroState.followerCount, kMaxFollowers},
  };
  for (const Count& c : counts) {
    if (c.value < 0 || c.value > c.most)
      return std::string(c.name) + " " + std::to_string(c.value) + " outside 0.." + std::to_string(c.most);
  }
  return "";
}

std::string CheckWorld() {
  // Counts come first, so one that is out of range is reported as itself and not as some odd slot
  // found by a later check.
  for (std::string (*check)() : {CheckTableCounts, CheckHeroCell, CheckHeroHp, CheckMonsterTable, CheckMonsterCensus, CheckItemAndTrapGrids,
                                 CheckBag, CheckContainerBlocks}) {
    std::string why = check();
    if (!why.empty()) return why;
  }
  return "";
}

// The big figure of attack DISC 135 swings in the hero's place: his own
// sprite is hidden from its first step to its last, and a talk or a message
// that ends early gives the player the key while the swing still runs.
namespace {
bool BigFigureSwings() {
  // Steps 1 to 11 count as the swing, both ends included; at 0 or 12 a hidden hero is reported
  // again.
  return gItemState.equippedAttackKind == 135 && gHeroState.heroShrunk == 0 && gEffectState.attackAnimStep >= 1 && gEffectState.attackAnimStep <= 11;
}
}  // namespace

std::string CheckScreenOwed() {
  // The cast reads the value as a signed byte, so 255 becomes -1 and does not count as a charge.
  if (gHeroState.heroHidden != 0 && static_cast<int8_t>(gRenderState.selfShotTurns) < 1 && !BigFigureSwings())
    return "the hero is not drawn (gHeroHidden 1)";
  struct Flag {
    const char* what;
    const char* name;
    int value;
  } flags[] = {
      {"a scene's letterbox is left on", "gLetterbox", gEffectState.letterbox},
      {"an overlay drawer is left chosen", "gOverlaySelector", gEffectState.overlaySelector},
      {"a full-screen picture is left over the view", "gFadeImageMode", gRenderState.fadeImageMode},
      {"the map is left blacked out", "gSceneBlackout", gRenderState.sceneBlackout},
      {"the salon is left in the map's place", "gSalonPicture", gRenderState.salonPicture},
      {"the game-over banner is left on", "gDeathBannerOn", gRenderState.deathBannerOn},
      {"a scene's effect layer is left running", "gAttackEffectsOn", gRenderState.attackEffectsOn},
      {"the HUD is hidden", "gHudHidden", gRenderState.hudHidden},
  };
  // The order of the table decides which leftover is named when several are on.
  for (const Flag& f : flags)
    if (f.value != 0) return std::string(f.what) + " (" + f.name + " " + std::to_string(f.value) + ")";
  return "";
}
