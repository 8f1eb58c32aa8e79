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
#include "kit/kit.h"
#include "monsters/monsters_state.h"
#include "render/render_state.h"

void ClearSpawnRequests() {
  gThiefAlarm = 0;
  gSummonKind = 0;
  gMonsterHouseSpawn = 0;
  gSpawnFromLayout = 0;
  gLayoutSpawnKind = 0;
  gLayoutSpawnParam = 0;
  gSpawnReqCorpses = gSpawnReqNewLife = gSpawnReqBombTank = gSpawnReqClayDoll = gSpawnReqMapItem = 0;
  gSpawnReqHatch = gSpawnReqAbilityA = gSpawnReqCopy = gSpawnReqSplitFacing = gSpawnReqFollower = 0;
  gSpawnReqGuardian = gSpawnReqHeroDouble = gSpawnReqGhost = gSpawnReqPlacedDoll = gSpawnReqHomingBomb = 0;
  gSpawnReqGrowth = gSpawnReqAbilityB = gSpawnReqTimeErase = gSpawnReqReinforcement = gSpawnReqCatBag = 0;
  gSpawnReqLanding = gSpawnReqSwordDouble = gSpawnReqAbilityC = gSpawnReqShopGuard = gSpawnReqGraffiti = 0;
  gSpawnReqHeirFacing = gSpawnReqEmerge = gSpawnReqAbilityD = gSpawnReqShopkeeper = gSpawnReqBoss = 0;
  gSpawnReqDig = gSpawnReqLurker = gSpawnReqInvisible = 0;
  gSpawnReqSplitKind = gSpawnReqGhostKind = gSpawnReqAbilityKind = gSpawnReqInvisibleKind = 0;
  gSpawnReqReleasedKind = gSpawnReqReleasedLevel = gSpawnReqBandKind = 0;
}

void ResetMonsterWorld() {
  ResetFloorWorld();
  InitMonsterKinds();
  ClearSpawnRequests();
  gCurrentMonster = gSpawnKind = gSpawnRoom = 0;
  gSpawnSucceeded = gSpawnDirFromHero = gCellFound = 0;
  gSpawnPointX = gSpawnPointY = gSpawnTargetRoom = 0;
  gTimeErased = 0;
  gBossFloorActive = 0;
  gEventBossPlaced = 0;
  gHeroX = gHeroY = 0;
  gHeroFacing = 2;
  gHeroHp = 15;
  gHeroLevel = 1;
  gDefenceBonus = 0;
  gPendingEmergeKind = 0;
  gAllyExpA = gAllyExpB = gAllyExpC = gAllyExpD = 0;
  gMonsterAnimFrame = 0;
  std::memset(&gBubbleItem, 0, sizeof gBubbleItem);
  std::memset(gFloorKinds, 0, sizeof gFloorKinds);
  std::memset(gBandSpawnKinds, 0, sizeof gBandSpawnKinds);
  // Forget the sheets without asking the kit: the tests load none for real.
  std::memset(gMonsterImagesA, 0, sizeof gMonsterImagesA);
  std::memset(gMonsterImagesB, 0, sizeof gMonsterImagesB);
}

void MakeRoom(int room, int x0, int y0, int x1, int y1, int kind) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) gTileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
  if (room >= 1 && room <= 12) gRoomCellKind[room] = static_cast<uint8_t>(kind);
}

void PutHero(int x, int y) {
  if (gHeroX != 0 || gHeroY != 0) gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gHeroCellMark[GridIndex(x, y)] = 1;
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

FileOpenRecorder::FileOpenRecorder(std::vector<std::string> served) {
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

FileOpenRecorder::~FileOpenRecorder() { KitSetFileHooks(gSavedHooks); }
