#include "discs/disc_steps.h"

#include "audio/music.h"
#include "effects/effects_state.h"  // up: the page picture
#include "effects/overlay_protocol.h"  // up: plays the page picture
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: the encyclopedia's list
#include "render/render_state.h"  // up: the full-screen fade

namespace disc {

namespace {

bool HeroCellTakesTrap() {
  const int i = GridIndex(gHeroX, gHeroY);
  return gStairsGrid[i] == 0 && gTrapGrid[i] == 0 && gFloorItemGrid[i] == 0;
}

bool HasValidFacing() {
  const int f = gHeroFacing;
  return f >= 1 && f <= 9 && f != 5;
}

}  // namespace

bool TrapTableFull() { return gTrapCount + 1 >= kMaxTraps; }

bool CellTakesTrap(int x, int y) {
  if (!InGrid(x, y)) return false;
  const int tile = TileAt(x, y);
  if (tile == kTileWall || tile == kTileWater) return false;
  const int i = GridIndex(x, y);
  return gStairsGrid[i] == 0 && gFloorItemGrid[i] == 0 && gTrapGrid[i] == 0;
}

bool AddRevealedTrap(int kind, int x, int y, int room) {
  if (TrapTableFull() || !InGrid(x, y)) return false;
  const int index = ++gTrapCount;
  TrapRecord& trap = gTraps[index];
  trap = TrapRecord{};
  trap.kind = kind;
  trap.x = x;
  trap.y = y;
  trap.revealed = 1;
  trap.room = static_cast<uint8_t>(room);
  gTrapGrid[GridIndex(x, y)] = index;
  return true;
}

bool SetTrapUnderHero(const TrapSetter& setter) {
  // A full table refuses as a taken cell does.
  if (!HeroCellTakesTrap() || TrapTableFull()) {
    Refuse(setter.refusal);
    return false;
  }
  AddRevealedTrap(setter.trapKind, gHeroX, gHeroY, gHeroRoom);
  if (!setter.silent) PlaySoundEffect(165);
  PostMessageReplace(1, setter.success.c_str());
  PresentFrames(5);
  Pay(setter.id);
  CloseWithoutPause();
  return true;
}

DiscCell SpawnCellInFront() {
  if (!HasValidFacing()) return {gSpawnPointX, gSpawnPointY};
  return FrontCell();
}

bool CellTakesSpawn(DiscCell at) {
  const int tile = TileAt(at.x, at.y);
  return tile != kTileWall && tile != kTileWater && MonsterSlotAt(at.x, at.y) == 0;
}

int SpawnAtSpawnPoint(uint8_t& request, DiscCell at) {
  gSpawnPointX = at.x;
  gSpawnPointY = at.y;
  const int before = LiveMonsterAt(at.x, at.y);
  request = 1;
  SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
  request = 0;
  const int slot = LiveMonsterAt(at.x, at.y);
  return slot != before ? slot : 0;
}

void FadeScreen(int frames, int from, int step) {
  gFadeAlpha = from;
  gFadeImageMode = 1;
  for (int i = 0; i < frames; ++i) {
    PresentFrame();
    gFadeAlpha += step;
  }
}

namespace {

// The page picture's point over monster `slot`.
void PlacePageOn(int slot) {
  const MonsterRecord& m = gMonsters[slot];
  gPageFxX = (m.x - gHeroX + 4) * 40;
  gPageFxY = (m.y - gHeroY) * 40 + 150;
}

}  // namespace

FacingDown::FacingDown() : saved_(gHeroFacing) { gHeroFacing = 2; }

FacingDown::~FacingDown() { gHeroFacing = saved_; }

int EncyclopediaEntryOf(int kind) {
  const int count = gInvestigatedCount < kEncyclopediaEntries ? gInvestigatedCount : kEncyclopediaEntries - 1;
  for (int i = 1; i <= count; ++i)
    if (gEncyclopediaKinds[i] == kind) return i;
  if (count + 1 >= kEncyclopediaEntries) return 0;
  gEncyclopediaKinds[count + 1] = static_cast<int16_t>(kind);
  gInvestigatedCount = count + 1;
  return count + 1;
}

void TurnMonsterIntoBook(int slot) {
  PlaySoundEffect(161);
  PlacePageOn(slot);
  OverlayScope<uint8_t> scope(1, gPageFxStep);
  for (int v = 1; v <= 20; ++v) {
    gPageFxStep = static_cast<uint8_t>(v);
    if (v == 11) gMonsters[slot].pose = 1;
    PresentFrame();
  }
}

void ShowPageToBlindMonster(int slot) {
  PlacePageOn(slot);
  {
    OverlayScope<uint8_t> scope(1, gPageFxStep);
    gPageFxStep = 1;
    PresentFrames(20);
  }
  PostMessageAppend(1, "見えてなくて効かなかった…");
}

}  // namespace disc
