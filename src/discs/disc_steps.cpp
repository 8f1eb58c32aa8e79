/*
 * Sets traps, puts monsters on cells and plays the short picture sequences that DISC handlers
 * share. The routines work on the global floor, hero, render and effect records, and cells are
 * tested before anything is placed on them. A trap is written both as a record and as that
 * record's index in the trap grid, which must agree. The picture routines set a field and then
 * present frames, so the order of these steps decides what is seen.
 */
#include "discs/disc_steps.h"

#include "audio/music.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "stage/render_state.h"

namespace disc {

namespace {

// Unlike CellTakesTrap this tests neither bounds nor tile, and relies on the hero standing on the
// grid.
bool HeroCellTakesTrap() {
  const int i = GridIndex(gHeroState.heroX, gHeroState.heroY);
  return gFloorState.stairsGrid[i] == 0 && gFloorState.trapGrid[i] == 0 && gFloorState.floorItemGrid[i] == 0;
}

bool HasValidFacing() {
  const int f = gHeroState.heroFacing;
  return f >= 1 && f <= 9 && f != 5;
}

}  // namespace

// trapCount is also the index of the last used record, as record 0 stays free to mean "no trap" in
// the grid. With 298 in use record 299 can still be taken; with 299 the table is full.
bool TrapTableFull() { return gFloorState.trapCount + 1 >= kMaxTraps; }

// The bounds come first, before any grid is read at (x, y).
bool CellTakesTrap(int x, int y) {
  if (!InGrid(x, y)) return false;
  const int tile = TileAt(x, y);
  if (tile == kTileWall || tile == kTileWater) return false;
  const int i = GridIndex(x, y);
  return gFloorState.stairsGrid[i] == 0 && gFloorState.floorItemGrid[i] == 0 && gFloorState.trapGrid[i] == 0;
}

// The cell's contents are not tested here: a caller must do it first, or an existing trap's grid
// entry is overwritten.
bool AddRevealedTrap(int kind, int x, int y, int room) {
  if (TrapTableFull() || !InGrid(x, y)) return false;
  const int index = ++gFloorState.trapCount;
  TrapRecord& trap = gFloorState.traps[index];
  // Clears what an earlier trap left in the reused record.
  trap = TrapRecord{};
  trap.kind = kind;
  trap.x = x;
  trap.y = y;
  trap.revealed = 1;
  trap.room = static_cast<uint8_t>(room);
  gFloorState.trapGrid[GridIndex(x, y)] = index;
  return true;
}

bool SetTrapUnderHero(const TrapSetter& setter) {
  // A full table refuses as a taken cell does.
  if (!HeroCellTakesTrap() || TrapTableFull()) {
    Refuse(setter.refusal);
    return false;
  }
  // The result can be ignored, as room in the table was tested above.
  AddRevealedTrap(setter.trapKind, gHeroState.heroX, gHeroState.heroY, gHeroState.heroRoom);
  if (!setter.silent) PlaySoundEffect(165);
  PostMessageReplace(1, setter.success.c_str());
  PresentFrames(5);
  Pay(setter.id);
  CloseWithoutPause();
  return true;
}

DiscCell SpawnCellInFront() {
  if (!HasValidFacing()) return {gFloorState.spawnPointX, gFloorState.spawnPointY};
  return FrontCell();
}

bool CellTakesSpawn(DiscCell at) {
  const int tile = TileAt(at.x, at.y);
  return tile != kTileWall && tile != kTileWater && MonsterSlotAt(at.x, at.y) == 0;
}

// The slot on the cell is compared before and after the call: 0 then 7 returns 7, while 7 then 7
// returns 0. The spawn point stays moved to `at`.
int SpawnAtSpawnPoint(uint8_t& request, DiscCell at) {
  gFloorState.spawnPointX = at.x;
  gFloorState.spawnPointY = at.y;
  const int before = LiveMonsterAt(at.x, at.y);
  request = 1;
  SpawnMonster(SPAWN_MODE_AT_SPAWN_POINT, 0, 0);
  request = 0;
  const int slot = LiveMonsterAt(at.x, at.y);
  return slot != before ? slot : 0;
}

// The step follows the frame, so `from` itself is shown. From 0 with 10 frames of step 25, the
// last frame shows 225 and the alpha ends at 250.
void FadeScreen(int frames, int from, int step) {
  gRenderState.fadeAlpha = from;
  gRenderState.fadeImageMode = 1;
  for (int i = 0; i < frames; ++i) {
    PresentFrame();
    gRenderState.fadeAlpha += step;
  }
}

namespace {

// The page picture's point over monster `slot`.
void PlacePageOn(int slot) {
  // Cells are 40 pixels wide and the hero's own cell gives (160, 150). A monster two cells right
  // and one down gives (240, 190).
  const MonsterRecord& m = gFloorState.monsters[slot];
  gEffectState.pageFxX = (m.x - gHeroState.heroX + 4) * 40;
  gEffectState.pageFxY = (m.y - gHeroState.heroY) * 40 + 150;
}

}  // namespace

FacingDown::FacingDown() : saved_(gHeroState.heroFacing) { gHeroState.heroFacing = 2; }

FacingDown::~FacingDown() { gHeroState.heroFacing = saved_; }

// Places count from 1, which leaves 0 free to mean a full list. The stored count is clamped first,
// so that the search stays inside the array.
int EncyclopediaEntryOf(int kind) {
  const int count = gHubState.investigatedCount < kEncyclopediaEntries ? gHubState.investigatedCount : kEncyclopediaEntries - 1;
  for (int i = 1; i <= count; ++i)
    if (gHubState.encyclopediaKinds[i] == kind) return i;
  if (count + 1 >= kEncyclopediaEntries) return 0;
  gHubState.encyclopediaKinds[count + 1] = static_cast<int16_t>(kind);
  gHubState.investigatedCount = count + 1;
  return count + 1;
}

void TurnMonsterIntoBook(int slot) {
  PlaySoundEffect(161);
  PlacePageOn(slot);
  OverlayScope<uint8_t> scope(1, gEffectState.pageFxStep);
  for (int v = 1; v <= 20; ++v) {
    gEffectState.pageFxStep = static_cast<uint8_t>(v);
    if (v == 11) gFloorState.monsters[slot].pose = 1;
    PresentFrame();
  }
}

void ShowPageToBlindMonster(int slot) {
  PlacePageOn(slot);
  {
    OverlayScope<uint8_t> scope(1, gEffectState.pageFxStep);
    gEffectState.pageFxStep = 1;
    PresentFrames(20);
  }
  PostMessageAppend(1, "見えてなくて効かなかった…");
}

}  // namespace disc
