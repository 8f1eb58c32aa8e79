/*
 * Sets up the global game state that monster tests run on and swaps the kit's file hooks, so that
 * image loads are recorded and answered from memory. The helpers write straight into the shared
 * globals, so a test resets the world first and then paints rooms and places the hero. While a
 * FileOpenRecorder lives, each open goes through RecordOpen, which logs the path and decides
 * whether it succeeds; size and read then serve the same tiny PNG. Saved hooks, served names and
 * read position are file-wide, so only one recorder may be alive at a time.
 */
#include "floors/monster_fixture.h"

#include <algorithm>
#include <cstring>

#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floor_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/graph_queue.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

// For a test that spawns more than once: a request left set would still be there at the next
// spawn. The tiles, the monster records and the hero stay as they are, and ResetMonsterWorld does
// not call this.
void ClearSpawnRequests() {
  gMonsterState.thiefAlarm = 0;
  gMonsterState.summonKind = 0;
  gFloorState.monsterHouseSpawn = 0;
  gFloorState.spawnFromLayout = 0;
  gFloorState.layoutSpawnKind = 0;
  gFloorState.layoutSpawnParam = 0;
  gFloorState.spawnReqCorpses = gFloorState.spawnReqNewLife = gFloorState.spawnReqBombTank = gFloorState.spawnReqClayDoll = gFloorState.spawnReqMapItem = 0;
  gFloorState.spawnReqHatch = gFloorState.spawnReqAbilityA = gFloorState.spawnReqCopy = gFloorState.spawnReqSplitFacing = gFloorState.spawnReqFollower = 0;
  gFloorState.spawnReqGuardian = gFloorState.spawnReqHeroDouble = gFloorState.spawnReqGhost = gFloorState.spawnReqPlacedDoll = gFloorState.spawnReqHomingBomb = 0;
  gFloorState.spawnReqGrowth = gFloorState.spawnReqAbilityB = gFloorState.spawnReqTimeErase = gFloorState.spawnReqReinforcement = gFloorState.spawnReqCatBag = 0;
  gFloorState.spawnReqLanding = gFloorState.spawnReqSwordDouble = gFloorState.spawnReqAbilityC = gFloorState.spawnReqShopGuard = gFloorState.spawnReqGraffiti = 0;
  gFloorState.spawnReqHeirFacing = gFloorState.spawnReqEmerge = gFloorState.spawnReqAbilityD = gFloorState.spawnReqShopkeeper = gFloorState.spawnReqBoss = 0;
  gFloorState.spawnReqDig = gFloorState.spawnReqLurker = gFloorState.spawnReqInvisible = 0;
  gFloorState.spawnReqSplitKind = gFloorState.spawnReqGhostKind = gFloorState.spawnReqAbilityKind = gFloorState.spawnReqInvisibleKind = 0;
  gFloorState.spawnReqReleasedKind = gFloorState.spawnReqReleasedLevel = gFloorState.spawnReqBandKind = 0;
}

void ResetMonsterWorld() {
  ResetFloorWorld();
  InitMonsterKinds();
  gHeroState.heroFacing = 2;
  gHeroState.heroHp = 15;
  gHeroState.heroLevel = 1;
  gRenderState.monsterAnimFrame = 0;
}

void MakeRoom(int room, int x0, int y0, int x1, int y1, int kind) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) gFloorState.tileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
  // Only rooms 1 to 12 get a kind; for another value the rectangle is painted and the kind
  // argument has no effect.
  if (room >= 1 && room <= 12) gFloorState.roomCellKind[room] = static_cast<uint8_t>(kind);
}

void PutHero(int x, int y) {
  // Position (0, 0) counts as not placed yet, so no mark is cleared for it; from elsewhere the old
  // mark must go, or two cells would claim the hero.
  if (gHeroState.heroX != 0 || gHeroState.heroY != 0) gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;
}

std::vector<KitDraw> CellDraws(std::initializer_list<std::pair<int, int>> cells) {
  std::vector<KitDraw> out;
  for (const auto& c : cells) {
    out.push_back(c.first);
    out.push_back(c.second);
  }
  return out;
}

namespace {

KitFileHooks gSavedHooks;
std::vector<std::string> gServed;
long long gReadPos = 0;

// A 1 by 1 PNG of one opaque colour.
constexpr unsigned char kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00,
    0x0d, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff,
    0x89, 0x99, 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Logs the path before matching, so refused opens are listed too. Every served file gets handle 1
// and rewinds the one read position, so files have to be read one after another.
long long RecordOpen(const char* path) {
  FileOpenRecorder::Paths().push_back(path);
  for (const std::string& s : gServed) {
    if (std::string(path).find(s) != std::string::npos) {
      gReadPos = 0;
      return 1;
    }
  }
  return 0;
}
long long TinySize(long long) { return sizeof kTinyPng; }
// Clips the request to what is left: the 70 bytes read in pieces of 64 give 64, then 6, then 0.
long long TinyRead(void* buf, long long size, long long) {
  const long long n = std::min<long long>(size, static_cast<long long>(sizeof kTinyPng) - gReadPos);
  std::memcpy(buf, kTinyPng + gReadPos, static_cast<size_t>(n));
  gReadPos += n;
  return n;
}
int TinyClose(long long) { return 0; }

}  // namespace

std::vector<std::string>& FileOpenRecorder::Paths() {
  static std::vector<std::string> paths;
  return paths;
}

// Pictures queued for decoding ahead were read through the recorder's hooks:
// they live no longer than it.
FileOpenRecorder::FileOpenRecorder(std::vector<std::string> served) {
  KitDropQueuedGraphs();
  gSavedHooks = KitGetFileHooks();
  gServed = std::move(served);
  Paths().clear();
  KitFileHooks hooks = gSavedHooks;
  hooks.open = RecordOpen;
  hooks.size = TinySize;
  hooks.read = TinyRead;
  hooks.close = TinyClose;
  KitSetFileHooks(hooks);
}

// The queue is emptied while the recorder's hooks are still installed, and then the saved ones
// return. Paths keeps its entries until the next recorder is built.
FileOpenRecorder::~FileOpenRecorder() {
  KitDropQueuedGraphs();
  KitSetFileHooks(gSavedHooks);
}
