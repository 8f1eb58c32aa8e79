// The end-of-turn upkeep: the monsters' decision phase with their moves, the
// moving holes, the step slide, the guilt toll, the end of the sword doubles,
// the per-monster pass (hero-set traps, turning to a neighbour, the thief,
// companions' regeneration, the status counters, kinds that turn back, fuses)
// and the arrival of the monsters that blinked.
#include "hero/turn_upkeep.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effect_rows_first.h"  // up: starts the effect pictures it shows
#include "effects/effect_rows_middle.h"  // up: starts the effect pictures it shows
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_images.h"
#include "floors/trap_effects_monsters.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "items/monster_drops.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"
#include "monsters/thief_flight.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/render_state.h"  // up: sets what the picture shows

namespace {

constexpr uint32_t kFlagNeutral = 0x08;
constexpr uint32_t kFlagCompanion = 0x10;
constexpr int kPlaceMarkerKind = 50;
constexpr int kGuiltKind = 116;
constexpr int kThiefKind = 26;
constexpr int kDollKind = 49;
constexpr int kDinosaurKind = 186;
constexpr int kSwordDoubleKind = 146;
constexpr int kMovingHoleTrap = 79;

int8_t Signed(uint8_t v) { return static_cast<int8_t>(v); }

// Pixel position of a cell relative to the hero, `offset` added to the row.
int ScreenX(int column) { return (column - gHeroX + 4) * 40; }
int ScreenY(int row, int offset) { return (row - gHeroY) * 40 + offset; }

// Presents `count` frames, the effect step running 1..count.
template <typename Step>
void SteppedFrames(Step& step, int count) {
  for (int frame = 1; frame <= count; ++frame) {
    step = static_cast<Step>(frame);
    PresentFrame();
  }
  step = 0;
}

// The monster's strike picture toward the hero, by the hero's facing.
int StrikeCode(int facing) {
  switch (facing) {
    case 8: return 1;
    case 6: return 2;
    case 2: return 3;
    case 4: return 4;
    case 9: return 5;
    case 3: return 6;
    case 7: return 7;
    case 1: return 8;
    default: return 0;
  }
}

// The report of monsters of `kind` gone from the floor, its name followed by
// `what`: the dash ends, the mini-map is redrawn, and it holds 10 frames.
void AnnounceLeftTheFloor(int kind, const char* what) {
  char line[80];
  std::snprintf(line, sizeof line, "%s%s", MonsterKindAt(kind).name, what);
  fight::Replace(1, line);
  gHeroDashing = 0;
  BuildMiniMap();
  PresentFrames(10);
}

void EndStrike(MonsterRecord& m) {
  m.attacking = 0;
  gMonsterAnimFrame = 0;
  gGuiltMonster = 0;
}

// ---- The guilt toll ---------------------------------------------------------

// The guilt monster the hero passed takes its toll: half the gold above
// 500G, all of it up to 500G; a penniless hero is slowed instead.
}  // namespace

void RunGuiltToll() {
  const int slot = gGuiltMonster;
  if (!IsLiveSlot(slot) || gMonsters[slot].kind != kGuiltKind) {
    gGuiltMonster = 0;
    return;
  }
  MonsterRecord& m = gMonsters[slot];
  ItemRecord* loot = MonsterLootRecord(slot);
  gHeroDashing = 0;
  // With the shooting item 406, or for a guilt monster that has no record to
  // keep gold in, the strike takes nothing.
  if (gEquippedShotKind == 406 || loot == nullptr) {
    m.attacking = 1;
    gMonsterAnimFrame = StrikeCode(gHeroFacing);
    PresentFrames(10);
    EndStrike(m);
    return;
  }
  gThiefSlot = slot;
  m.attacking = 1;
  gMonsterAnimFrame = StrikeCode(gHeroFacing);
  PlaySoundEffect(103);
  PresentFrames(10);
  const uint8_t facing = gHeroFacing;
  gHitFxOnHero = 2;
  gHeroFacing = 2;
  gOverlaySelector = 1;
  PlaySoundEffect(188);
  SteppedFrames(gHitLinesFxStep, 25);
  gHeroFacing = facing;
  gHitFxOnHero = 0;
  gOverlaySelector = 0;
  EndStrike(m);

  if (gGold < 1) {
    const bool stand = gAbilityActive[396] == 1;
    if (!stand) SlowHeroDown();
    PlaySoundEffect(162);
    fight::Replace(2, "罪悪感で体が重くなった！");
    if (stand) {
      WaitForConfirmKey();
      PlaySoundEffect(173);
      fight::Shift(1, "しかし装備スタンドの効果で", "速度は遅くならない！");
    }
    PresentFrames(10);
    return;
  }
  PlaySoundEffect(207);
  const int toll = gGold > 500 ? gGold / 2 : gGold;
  gGold -= toll;
  m.holdsLoot = 1;
  const int32_t amount = loot->star + toll;
  std::memset(loot, 0, sizeof *loot);
  loot->kind = kGoldKind;
  loot->star = amount;
  gStolenItemKind = kGoldKind;
  char line[80];
  std::snprintf(line, sizeof line, "罪悪感で%dG 奪われた！", toll);
  fight::Replace(2, line);
  PresentFrames(20);
  gHeroFacing = facing;
}

// ---- The sword doubles ------------------------------------------------------

void CountDownSwordDoubles() {
  if (--gSwordDoublesTurns > 0) return;
  gSwordDoublesTurns = 0;
  bool gone = false;
  for (int slot = 0; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gMonsters[slot];
    if (m.kind != kSwordDoubleKind || (m.flags & kFlagCompanion) == 0) continue;
    if (InGrid(m.x, m.y) && gMonsterGrid[GridIndex(m.x, m.y)] == slot) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
    m.kind = 0;
    m.x = m.y = 0;
    m.moved = m.attackAnim = m.pose = m.turnAction = m.fastState = 0;
    m.specialRequest = 0;
    gone = true;
  }
  if (gone) AnnounceLeftTheFloor(kSwordDoubleKind, "は消えてしまった");
}

namespace {

// ---- The per-monster pass ---------------------------------------------------

// The neighbours in the monsters' search order: left, right, below, above,
// lower left, lower right, upper left, upper right.
constexpr int kNeighbourDx[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int kNeighbourDy[8] = {0, 0, 1, -1, 1, 1, -1, -1};

int WalkX(int x) { return x < 5 ? 5 : x > 56 ? 56 : x; }
int WalkY(int y) { return y < 5 ? 5 : y > 37 ? 37 : y; }

// A chasing monster that did nothing this turn turns to a companion next to
// it, or else to the hero.
void TurnToNeighbour(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (m.specialRequest != 0 || m.moveMode != 2 || m.turnAction != 0 || m.sleep != 0 || m.stunTurns != 0 ||
      m.confusedTurns != 0 || m.berserkTurns != 0 || m.blindTurns != 0 || (m.flags & kFlagCompanion) != 0 ||
      m.kind == 164 || m.kind == 165) {
    return;
  }
  for (int i = 0; i < 8; ++i) {
    const int nx = WalkX(m.x + kNeighbourDx[i]);
    const int ny = WalkY(m.y + kNeighbourDy[i]);
    const int other = LiveMonsterAt(nx, ny);
    if (other != 0 && (gMonsters[other].flags & kFlagCompanion) != 0) {
      FaceMonsterTowardCell(slot, m.x, m.y, nx, ny);
      return;
    }
  }
  FaceMonsterTowardHero(slot, m.x, m.y);
}

bool ThiefMayPickUp(const MonsterRecord& m) {
  if (m.order != 0 || m.holdsLoot != 0 || m.moved != 0 || m.sleep != 0 || m.stunTurns != 0 || m.berserkTurns != 0 ||
      m.confusedTurns != 0 || m.blindTurns != 0 || m.holdTurns != 0) {
    return false;
  }
  if (gMonsterCount >= 90 || gFloorItemCount >= 90) return false;
  return (m.room == gHeroRoom && gHeroRoom != kTileCorridor) || m.room == kTileCorridor;
}

void RegenerateCompanion(int slot) {
  const MonsterRecord& m = gMonsters[slot];
  if ((m.flags & kFlagCompanion) == 0 || gTurnCycle20 != 1) return;
  if (GetMonsterHpDeficit(slot) > 0) gMonsters[slot].hp += 1;
}

void CountStatus(MonsterRecord& m) {
  const int sleep = Signed(m.sleep);
  if (sleep >= 1 && sleep <= 98) {
    m.sleep = static_cast<uint8_t>(sleep - 1 == 1 ? 99 : sleep - 1);
  }
  // A stun set anywhere from 1 upward (but 99, held for good) ends at 21;
  // one set past 21 ends on the next count instead of climbing on.
  const int stun = Signed(m.stunTurns);
  if (stun >= 1 && stun != 99) m.stunTurns = static_cast<uint8_t>(stun + 1 >= 21 ? 0 : stun + 1);
  if (Signed(m.confusedTurns) > 0 && ++m.confusedTurns >= 11) {
    m.confusedTurns = 0;
    m.moveMode = 3;
  }
  if (Signed(m.berserkTurns) > 0 && ++m.berserkTurns >= 11) m.berserkTurns = 0;
  if (Signed(m.blindTurns) > 0 && m.kind != 118) {
    if (m.kind == 109 && m.kindParam == 1) {
      m.blindTurns = 1;
    } else if (++m.blindTurns >= 31) {
      m.blindTurns = 0;
      m.moveMode = 3;
    }
  }
  if (Signed(m.rooted) > 0 && gHeroHaste != 1 && ++m.rooted >= 3) m.rooted = 1;
}

// The dinosaur turns back into the kind it was (kept in its counter).
void TurnBackFromDinosaur(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (m.kind != kDinosaurKind || m.kindCounter <= 0) return;
  m.kindCounter += 1000;
  if (m.kindCounter < 10000) return;
  const int kind = m.kindCounter % 1000;
  LoadMonsterImages(kind);
  m.kind = static_cast<int16_t>(kind);
  m.flags = MonsterKindAt(kind).flags;
  m.kindCounter = 0;
  m.fastState = 0;
  gOverlaySelector = 1;
  gSparkFxX = ScreenX(m.x);
  gSparkFxY = (m.y - gHeroY + 4) * 40;
  PlaySoundEffect(168);
  if (gSparkFxX <= 340 && gSparkFxY <= 340) {
    for (int frame = 1; frame <= 10; ++frame) {
      gSparkFxStep = static_cast<uint8_t>(frame);
      gMessageAge = 0;
      PresentFrame();
    }
  }
  gSparkFxStep = 0;
  gOverlaySelector = 0;
}

// The copy doll turns back into a doll after ten turns and leaves its fragment.
void TurnDollBack(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (m.kind != kDollKind) return;
  if (++m.kindParam < 10) return;
  m.facing = 2;
  gHeroDashing = 0;
  gDropOriginX = m.x;
  gDropOriginY = m.y;
  m.blinkState = 1;
  gOverlaySelector = 1;
  for (int frame = 25; frame >= 1; --frame) {
    gMonsterChangeFxStep = frame;
    PresentFrame();
  }
  if (InGrid(m.x, m.y) && gMonsterGrid[GridIndex(m.x, m.y)] == slot) gMonsterGrid[GridIndex(m.x, m.y)] = 0;
  m.kind = 0;
  m.x = m.y = 0;
  gOverlaySelector = 0;
  gMonsterChangeFxStep = 0;
  gDropOriginSet = 1;
  FindLandingCell();
  gDropOriginSet = 0;
  if (gDropCellFound == 1) {
    gItemDropSeen = gItemPlaceSingle = gItemPlaceAtCell = gItemReqKind717 = 1;
    ScatterFloorItems(gDropCellX, gDropCellY);
    gItemDropSeen = gItemPlaceSingle = gItemPlaceAtCell = gItemReqKind717 = 0;
  }
  AnnounceLeftTheFloor(kDollKind, "は人形に戻った");
}

void BurnFuse(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (m.fuseTurns < 1) return;
  --m.fuseTurns;
  if (m.fuseTurns == 0) {
    gFlightX = m.x;
    gFlightY = m.y;
    m.pose = 1;
    ExplodeAroundPoint();
    gMonsters[slot].pose = 0;
  } else if (m.fuseTurns == 100) {
    m.pose = 99;
    gFlightX = m.x;
    gFlightY = m.y;
    gDamageByBlast = 1;
    gAttackerKind = 99;
    gDamageValue = 9999;
    gIndirectDamage = 1;
    DamageMonster(slot);
    MonsterRecord& after = gMonsters[slot];
    after.pose = 0;
    after.fuseTurns = 0;
    gIndirectDamage = 0;
    gDissolveStep = 0;
    gDamageByBlast = 0;
    gAttackerKind = 0;
  }
}

// Every step re-reads the slot: a step that emptied it ends its turn here.
void UpkeepMonster(int slot) {
  CatchMonsterOnHeroTrap(slot);
  const auto live = [slot] { return gMonsters[slot].kind != 0; };
  if (!live()) return;
  // A flattened hostage waits off the map: only its counters run.
  const MonsterRecord& m = gMonsters[slot];
  const bool onMap = InGrid(m.x, m.y) && (m.x > 0 || m.y > 0);
  if (onMap) TurnToNeighbour(slot);
  if (onMap && gMonsters[slot].kind == kThiefKind && ThiefMayPickUp(gMonsters[slot])) {
    EnemyPicksUpItem();
    if (!live()) return;
  }
  RegenerateCompanion(slot);
  CountStatus(gMonsters[slot]);
  TurnBackFromDinosaur(slot);
  TurnDollBack(slot);
  if (!live()) return;
  BurnFuse(slot);
}

}  // namespace

void RunUpkeepMonsterPass() {
  for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& m = gMonsters[slot];
    if (m.kind == 0 || m.kind == kPlaceMarkerKind) continue;
    if (gTimeStopTurns != 0 && slot != gTimeStopper) continue;
    gTurnLoopMonster = slot;
    UpkeepMonster(slot);
  }
}

namespace {

// ---- The arrival pass -------------------------------------------------------

// The monster's picture runs through `phases`, each held `framesEach` frames.
void Phases(std::initializer_list<int> phases, int framesEach) {
  for (int phase : phases) {
    gMonsterAnimFrame = phase;
    PresentFrames(framesEach);
  }
}

// The wall-swallower surfaces: it eats the item and the trap on its cell and
// leaves a corridor where there was wall.
void WallSwallowerSurfaces(int slot) {
  MonsterRecord& m = gMonsters[slot];
  const int x = m.x, y = m.y;
  if (!InGrid(x, y)) return;
  if (const int item = FloorItemAt(x, y); item != 0) ClearFloorItem(item);
  const int trap = gTrapGrid[GridIndex(x, y)];
  if (trap >= 1 && trap < kMaxTraps && gTraps[trap].kind != 31) RemoveTrap(trap);
  if (TileAt(x, y) == kTileWall) {
    OpenWallCell(x, y);
    m.room = gTileMap[GridIndex(x, y)];
  } else {
    m.room = gHeroRoom;
  }
  gHitFxX = ScreenX(x);
  gHitFxY = ScreenY(y, 180);
  gOverlaySelector = 1;
  m.blinkState = 0;
  m.attacking = 1;
  gMonsterAnimFrame = 6;
  PlaySoundEffect(121);
  SteppedFrames(gMonsterVanishFxStep, 10);
  gOverlaySelector = 0;
  Phases({7, 8}, 2);
  gMonsterAnimFrame = 0;
  m.attacking = 0;
  PresentFrames(2);
  FaceMonsterTowardHero(slot, x, y);
  PresentFrames(2);
}

void PlaceTrapUnder(const MonsterRecord& m, bool seal) {
  gTrapPlaceSingle = 1;
  gTrapAtPlaceCell = 1;
  gTrapAllowCorridor = 1;
  gPlaceX = m.x;
  gPlaceY = m.y;
  if (seal) {
    gTrapReqSticker = 1;
  } else {
    gTrapReqHidden = 1;
  }
  PlaceTrap(m.x, m.y);
  gTrapPlaceSingle = gTrapAtPlaceCell = gTrapAllowCorridor = gTrapReqSticker = gTrapReqHidden = 0;
  // The seal is laid in sight.
  const int placed = InGrid(m.x, m.y) ? gTrapGrid[GridIndex(m.x, m.y)] : 0;
  if (seal && placed >= 1 && placed < kMaxTraps) gTraps[placed].revealed = 1;
}

void PlayArrival(int slot) {
  MonsterRecord& m = gMonsters[slot];
  switch (m.kind) {
    case 118: WallSwallowerSurfaces(slot); break;
    case 3:
      gFxPointX = ScreenX(m.x);
      gFxPointY = ScreenY(m.y, 110);
      m.blinkState = 0;
      gOverlaySelector = 1;
      PlaySoundEffect(190);
      SteppedFrames(gWarpFxStep, 5);
      gOverlaySelector = 0;
      break;
    case 48:
      m.blinkState = 0;
      gOverlaySelector = 1;
      gAbilityMarkFxKind = GetRand(1) + 1;
      gFxPointX = ScreenX(m.x);
      gFxPointY = ScreenY(m.y, 110);
      PlaySoundEffect(191);
      SteppedFrames(gAbilityMarkFxStep, 9);
      gOverlaySelector = 0;
      break;
    case 15:
      m.blinkState = 1;
      if (gHeroBlind == 0 && m.invisible == 0) gOverlaySelector = 1;
      PlaySoundEffect(219);
      gFxPointX = ScreenX(m.x);
      gFxPointY = ScreenY(m.y, 150);
      PlaySoundEffect(191);
      SteppedFrames(gMonsterDropFxStep, 9);
      gOverlaySelector = 0;
      m.blinkState = 0;
      break;
    case 115:
    case 27:
    case 18:
    case 86:
    case 44: {
      PresentFrame();
      m.blinkState = 0;
      const int sound = m.kind == 115 || m.kind == 27 ? 183 : m.kind == 86 ? 123 : m.kind == 44 ? 120 : 0;
      if (sound != 0) PlaySoundEffect(sound);
      m.attacking = 1;
      Phases({1, 2, 3, 4, 5}, 1);
      gMonsterAnimFrame = 0;
      m.attacking = 0;
      break;
    }
    case 76:
    case 65:
      m.attacking = 1;
      gMonsterAnimFrame = 1;
      PlaySoundEffect(m.kind == 76 ? 231 : 230);
      PresentFrames(10);
      m.attacking = 0;
      gMonsterAnimFrame = 0;
      break;
    case 135:
      PlaySoundEffect(229);
      m.attacking = 1;
      Phases({1, 2, 1, 3, 1, 2, 1, 3}, 1);
      PlaceTrapUnder(m, false);
      m.attacking = 0;
      gMonsterAnimFrame = 0;
      break;
    case 148:
      m.attacking = 1;
      Phases({1}, 2);
      PlaySoundEffect(231);
      Phases({2}, 2);
      Phases({3}, 5);
      PlaceTrapUnder(m, true);
      Phases({4, 5, 4}, 2);
      m.attacking = 0;
      gMonsterAnimFrame = 0;
      break;
    default: break;
  }
}

}  // namespace

void RunUpkeepArrivalPass() {
  for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    if (gMonsters[slot].blinked != 1) continue;
    PlayArrival(slot);
    gMonsters[slot].blinked = 0;
  }
}

void RunTurnUpkeep() {
  gHeroAttackedThisTurn = 0;
  if (gHeroTimeStop == 0) {
    DecideMonsterTurns();
    if (gTimeStopTurns == 0) {
      for (int t = 1; t <= gTrapCount && t < kMaxTraps; ++t) {
        if (gTraps[t].kind == kMovingHoleTrap) MoveWanderingFloorObject(t);
      }
    }
  }
  if (gHeroDashing == 0 || gHeroTimeStop == 1) {
    for (int step = 3; step >= 1; --step) {
      gStepScroll = step;
      PresentFrame();
    }
  }
  gStepScroll = 0;
  BuildMiniMap();
  if (gHeroTimeStop == 1) return;
  if (gGuiltMonster >= 1) RunGuiltToll();
  if (gSwordDoublesTurns >= 1) CountDownSwordDoubles();
  RunUpkeepMonsterPass();
  if (gInHub == 0 && gTimeStopTurns == 0) RunUpkeepArrivalPass();
}

// ---- The moving hole ----------------------------------------------------------

void MoveWanderingFloorObject(int index) {
  if (index < 1 || index >= kMaxTraps) return;
  TrapRecord& t = gTraps[index];
  t.param = 0;
  if (!InGrid(t.x, t.y)) return;
  const int x = t.x, y = t.y;
  const int left = WalkX(x - 1), right = WalkX(x + 1), up = WalkY(y - 1), down = WalkY(y + 1);
  // Candidates by the drawn direction: lower left, below, lower right, left,
  // right, upper left, above, upper right.
  const int cx[8] = {left, x, right, left, right, left, x, right};
  const int cy[8] = {down, down, down, y, y, up, up, up};
  static constexpr int kKeypad[8] = {1, 2, 3, 4, 6, 7, 8, 9};

  int tx = -1, ty = -1;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (m.kind == 0 || m.kind == kPlaceMarkerKind || (m.flags & (kFlagNeutral | kFlagCompanion)) != 0) continue;
    if (m.room != t.room) continue;
    tx = m.x;
    ty = m.y;
    break;
  }
  for (int attempt = 0; attempt < 50; ++attempt) {
    int d = GetRand(7);
    if (tx >= 0 && GetRand(11) <= 5) {
      if (tx < x && ty < y) d = 5;
      else if (tx == x && ty < y) d = 6;
      else if (tx > x && ty < y) d = 7;
      else if (tx < x && ty == y) d = 3;
      else if (tx > x && ty == y) d = 4;
      else if (tx < x && ty > y) d = 0;
      else if (tx == x && ty > y) d = 1;
      else if (tx > x && ty > y) d = 2;
    }
    const int cell = GridIndex(cx[d], cy[d]);
    const int terrain = gTileMap[cell];
    if (terrain == kTileWall || terrain == kTileWater || gTrapGrid[cell] != 0 || gFloorItemGrid[cell] != 0) continue;
    t.param = kKeypad[d];
    if (gTrapGrid[GridIndex(x, y)] == index) gTrapGrid[GridIndex(x, y)] = 0;
    t.x = cx[d];
    t.y = cy[d];
    t.room = static_cast<uint8_t>(terrain);
    gTrapGrid[cell] = index;
    return;
  }
}

// ---- The thief ----------------------------------------------------------------

void EnemyPicksUpItem() {
  const int slot = gTurnLoopMonster;
  if (!IsLiveSlot(slot) || !InGrid(gMonsters[slot].x, gMonsters[slot].y)) return;
  MonsterRecord& m = gMonsters[slot];
  gThiefSlot = slot;
  ItemRecord* loot = MonsterLootRecord(slot);
  const int item = FloorItemAt(m.x, m.y);
  if (loot == nullptr || item == 0 || gFloorItems[item].unpaid != 0 || gRoomMarks[GridIndex(m.x, m.y)] != 0) return;

  gStolenItemKind = gFloorItems[item].kind;
  *loot = gFloorItems[item];
  std::memset(&gFloorItems[item], 0, sizeof gFloorItems[item]);
  gFloorItemGrid[GridIndex(m.x, m.y)] = 0;
  m.fastState = 1;
  m.rooted = 0;
  m.holdsLoot = 1;
  m.turnAction = 0;

  if (loot->special == 2) {
    // A bomb goes off in the thief's hands.
    loot->special = 0;
    gThiefSlot = slot;
    m.blinkState = 1;
    gOverlaySelector = 1;
    SteppedFrames(gStealFxStep, 14);
    gOverlaySelector = 0;
    m.blinkState = 0;
    gSelItemKind = loot->kind;
    gSelItemStar = loot->star;
    gEventFlags[40] = 1;
    fight::Replace(1, "", "爆発した！");
    gFlightX = m.x;
    gFlightY = m.y;
    m.pose = 1;
    ExplodeAroundPoint();
    gMonsters[slot].pose = 0;
    return;
  }

  // It flees to a free cell out of the hero's room.
  int nx = -1, ny = -1;
  if (!FindThiefHideout(&nx, &ny)) nx = -1;
  if (nx < 0) {
    m.blinkState = 1;
    m.facing = 2;
    gFxCellX = m.x;
    gFxCellY = m.y;
    gOverlaySelector = 1;
    SteppedFrames(gPickUpFxStep, 14);
    gOverlaySelector = 0;
    m.blinkState = 0;
    return;
  }
  const int lowX = ClampX(gHeroX - 5), highX = ClampX(gHeroX + 5);
  const int lowY = ClampY(gHeroY - 5), highY = ClampY(gHeroY + 5);
  if (m.x > lowX && m.x < highX && m.y > lowY && m.y < highY) {
    m.blinkState = 1;
    gFxCellX = m.x;
    gFxCellY = m.y;
    gOverlaySelector = 1;
    gPickUpFxRise = 1;
    for (int frame = 1; frame <= 20; ++frame) {
      gPickUpFxStep = static_cast<uint8_t>(frame);
      PresentFrame();
      if (frame == 15) PlaySoundEffect(216);
    }
    gPickUpFxStep = 0;
    gPickUpFxRise = 0;
    gOverlaySelector = 0;
    m.blinkState = 0;
  }
  MoveMonsterToCell(slot, nx, ny);
  m.turnAction = 0;
  BuildMiniMap();
}
