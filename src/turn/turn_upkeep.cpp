// The end-of-turn upkeep: the monsters' decision phase with their moves, the
// moving holes, the step slide, the guilt toll, the end of the sword doubles,
// the per-monster pass (hero-set traps, turning to a neighbour, the thief,
// companions' regeneration, the status counters, kinds that turn back, fuses)
// and the arrival of the monsters that blinked.
#include "turn/turn_upkeep.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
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
#include "run/hub_state.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "items/monster_drops.h"
#include "kit/kit.h"
#include "monsters/monster_turn.h"
#include "monsters/thief_flight.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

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

// The status counters are unsigned bytes but are judged as signed ones: 200 reads as -56, so
// CountStatus treats any byte from 128 up as not running.
int8_t Signed(uint8_t v) { return static_cast<int8_t>(v); }

// Pixel position of a cell relative to the hero, `offset` added to the row.
int ScreenX(int column) { return (column - gHeroState.heroX + 4) * 40; }
// The offset is the pixel row of the hero's own line. With 110, a monster one row above the hero
// gets 70; the column form puts the hero's own column at 160.
int ScreenY(int row, int offset) { return (row - gHeroState.heroY) * 40 + offset; }

// Presents `count` frames, the effect step running 1..count.
template <typename Step>
void SteppedFrames(Step& step, int count) {
  // The first frame shown already has step 1, and the step is back at 0 on return. The cast lets
  // step fields of different widths share the loop. Callers switch the overlay on before and off
  // after.
  for (int frame = 1; frame <= count; ++frame) {
    step = static_cast<Step>(frame);
    PresentFrame();
  }
  step = 0;
}

// The monster's strike picture toward the hero, by the hero's facing.
int StrikeCode(int facing) {
  // Facings are keypad digits. The four straight ones map to 1 to 4 and the diagonals to 5 to 8;
  // anything else gives 0, the value EndStrike also leaves behind.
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
  gHeroState.heroDashing = 0;
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
}

// Clearing guiltMonster here is what makes one passing cost one toll: RunTurnUpkeep calls the toll
// again as long as the slot is set.
void EndStrike(MonsterRecord& m) {
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  gHeroState.guiltMonster = 0;
}

// ---- The guilt toll ---------------------------------------------------------

// The guilt monster the hero passed takes its toll: half the gold above
// 500G, all of it up to 500G; a penniless hero is slowed instead.
}  // namespace

void RunGuiltToll() {
  const int slot = gHeroState.guiltMonster;
  // The slot was noted before this point, and its monster may have died or changed kind since. The
  // stale mark is dropped so that it is not tried again next turn.
  if (!IsLiveSlot(slot) || gFloorState.monsters[slot].kind != kGuiltKind) {
    gHeroState.guiltMonster = 0;
    return;
  }
  MonsterRecord& m = gFloorState.monsters[slot];
  ItemRecord* loot = MonsterLootRecord(slot);
  gHeroState.heroDashing = 0;
  // With the shooting item 406, or for a guilt monster that has no record to
  // keep gold in, the strike takes nothing.
  if (gItemState.equippedShotKind == 406 || loot == nullptr) {
    m.attacking = 1;
    gRenderState.monsterAnimFrame = StrikeCode(gHeroState.heroFacing);
    PresentFrames(10);
    EndStrike(m);
    return;
  }
  // Tells the picture code which slot is stealing; EnemyPicksUpItem sets the same field.
  gEffectState.thiefSlot = slot;
  m.attacking = 1;
  gRenderState.monsterAnimFrame = StrikeCode(gHeroState.heroFacing);
  PlaySoundEffect(103);
  PresentFrames(10);
  // The hero is turned to face down for the 25 effect frames, so the real facing is kept here and
  // put back afterwards. The strike picture above had to be chosen first, while the facing was
  // still the real one.
  const uint8_t facing = gHeroState.heroFacing;
  gRenderState.hitFxOnHero = 2;
  gHeroState.heroFacing = 2;
  gEffectState.overlaySelector = 1;
  PlaySoundEffect(188);
  SteppedFrames(gEffectState.hitLinesFxStep, 25);
  gHeroState.heroFacing = facing;
  gRenderState.hitFxOnHero = 0;
  gEffectState.overlaySelector = 0;
  EndStrike(m);

  // Without gold the loot record stays untouched. An active ability 396 spares the hero the
  // slowdown, and a second message says so once the player has confirmed the first.
  if (gItemState.gold < 1) {
    const bool stand = gItemState.abilityActive[396] == 1;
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
  // With 1200G the toll is 600; with 501G it is 250, leaving 251; with 500G it is the whole 500.
  const int toll = gItemState.gold > 500 ? gItemState.gold / 2 : gItemState.gold;
  gItemState.gold -= toll;
  m.holdsLoot = 1;
  // Must be read before the memset wipes the record. Tolls add up this way: a monster already
  // keeping 300 that takes 250 ends with a single gold item of 550.
  const int32_t amount = loot->star + toll;
  std::memset(loot, 0, sizeof *loot);
  loot->kind = kGoldKind;
  loot->star = amount;
  gEffectState.stolenItemKind = kGoldKind;
  char line[80];
  std::snprintf(line, sizeof line, "罪悪感で%dG 奪われた！", toll);
  fight::Replace(2, line);
  PresentFrames(20);
  gHeroState.heroFacing = facing;
}

// ---- The sword doubles ------------------------------------------------------

void CountDownSwordDoubles() {
  // Expects a counter of at least 1, which RunTurnUpkeep checks. A counter of 3 survives two more
  // upkeeps as 2 and 1, and the doubles vanish on the third.
  if (--gDiscState.swordDoublesTurns > 0) return;
  gDiscState.swordDoublesTurns = 0;
  bool gone = false;
  for (int slot = 0; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    // A monster of this kind without the companion flag is left on the floor.
    if (m.kind != kSwordDoubleKind || (m.flags & kFlagCompanion) == 0) continue;
    // The grid cell is emptied only while it still names this slot, so another monster's entry is
    // not erased. It has to happen before the coordinates are zeroed below.
    if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
    // Kind 0 marks the slot as empty. The slot stays within monsterCount, and later loops skip it
    // by its kind.
    SetMonsterKind(m, 0);
    m.x = m.y = 0;
    m.moved = m.attackAnim = m.pose = m.turnAction = m.fastState = 0;
    m.specialRequest = 0;
    gone = true;
  }
  // However many doubles went, there is one report; if none was left, the counter ends silently.
  if (gone) AnnounceLeftTheFloor(kSwordDoubleKind, "は消えてしまった");
}

namespace {

// ---- The per-monster pass ---------------------------------------------------

// The neighbours in the monsters' search order: left, right, below, above,
// lower left, lower right, upper left, upper right.
constexpr int kNeighbourDx[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
constexpr int kNeighbourDy[8] = {0, 0, 1, -1, 1, 1, -1, -1};

// Keeps columns within 5 to 56, and WalkY keeps rows within 5 to 37. At column 5 the left
// neighbour folds back onto column 5, so callers must cope with getting their own cell.
int WalkX(int x) { return x < 5 ? 5 : x > 56 ? 56 : x; }
int WalkY(int y) { return y < 5 ? 5 : y > 37 ? 37 : y; }

// A chasing monster that did nothing this turn turns to a companion next to
// it, or else to the hero.
void TurnToNeighbour(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // Any running status, an action already taken or a move mode other than 2 leaves the facing as
  // it is. Companions are excluded too, which also means that a neighbour cell clamped back onto
  // the monster itself cannot match in the search below.
  if (m.specialRequest != 0 || m.moveMode != 2 || m.turnAction != 0 || m.sleep != 0 || m.stunTurns != 0 ||
      m.confusedTurns != 0 || m.berserkTurns != 0 || m.blindTurns != 0 || (m.flags & kFlagCompanion) != 0 ||
      m.kind == 164 || m.kind == 165) {
    return;
  }
  // The first companion found wins, so one on the left is faced before one on the right, and
  // straight neighbours come before diagonal ones.
  for (int i = 0; i < 8; ++i) {
    const int nx = WalkX(m.x + kNeighbourDx[i]);
    const int ny = WalkY(m.y + kNeighbourDy[i]);
    const int other = LiveMonsterAt(nx, ny);
    if (other != 0 && (gFloorState.monsters[other].flags & kFlagCompanion) != 0) {
      FaceMonsterTowardCell(slot, m.x, m.y, nx, ny);
      return;
    }
  }
  // No distance is checked here: without a companion beside it, the monster is turned toward the
  // hero from wherever it stands.
  FaceMonsterTowardHero(slot, m.x, m.y);
}

// The thief must be idle, empty-handed and free of statuses, with both the monster and the floor
// item counts below 90.
bool ThiefMayPickUp(const MonsterRecord& m) {
  if (m.order != 0 || m.holdsLoot != 0 || m.moved != 0 || m.sleep != 0 || m.stunTurns != 0 || m.berserkTurns != 0 ||
      m.confusedTurns != 0 || m.blindTurns != 0 || m.holdTurns != 0) {
    return false;
  }
  if (gFloorState.monsterCount >= 90 || gFloorState.floorItemCount >= 90) return false;
  // Either the thief shares a room with the hero, or it stands in a corridor, wherever the hero
  // is. A thief in some other room leaves items alone.
  return (m.room == gHeroState.heroRoom && gHeroState.heroRoom != kTileCorridor) || m.room == kTileCorridor;
}

void RegenerateCompanion(int slot) {
  const MonsterRecord& m = gFloorState.monsters[slot];
  if ((m.flags & kFlagCompanion) == 0 || gHeroState.turnCycle20 != 1) return;
  // The deficit is tested first so that the single point never lifts a companion above its full
  // HP.
  if (GetMonsterHpDeficit(slot) > 0) gFloorState.monsters[slot].hp += 1;
}

// Sleep counts down while the other counters climb to a limit. TurnToNeighbour and the thief's
// check run before this, so a monster whose stun ends here can react in the next pass at the
// earliest.
void CountStatus(MonsterRecord& m) {
  const int sleep = Signed(m.sleep);
  if (sleep >= 1 && sleep <= 98) {
    // A sleep of 4 goes to 3, then 2, and then to 99 instead of 1. 99 lies outside the counted
    // range, so it does not run down here any more. A sleep set to exactly 1 goes to 0.
    m.sleep = static_cast<uint8_t>(sleep - 1 == 1 ? 99 : sleep - 1);
  }
  // A stun set anywhere from 1 upward (but 99, held for good) ends at 21;
  // one set past 21 ends on the next count instead of climbing on.
  const int stun = Signed(m.stunTurns);
  // A stun set to 1 lasts twenty counts: it climbs to 20 and the next count clears it.
  if (stun >= 1 && stun != 99) m.stunTurns = static_cast<uint8_t>(stun + 1 >= 21 ? 0 : stun + 1);
  // Confusion set to 1 ends on the tenth count and leaves the monster in move mode 3. Berserk
  // below has the same length but keeps the move mode.
  if (Signed(m.confusedTurns) > 0 && ++m.confusedTurns >= 11) {
    m.confusedTurns = 0;
    m.moveMode = 3;
  }
  if (Signed(m.berserkTurns) > 0 && ++m.berserkTurns >= 11) m.berserkTurns = 0;
  // Blindness set to 1 ends on the thirtieth count. Kind 118 is not counted, and kind 109 with its
  // parameter at 1 is held at 1, so neither recovers its sight here.
  if (Signed(m.blindTurns) > 0 && m.kind != 118) {
    if (m.kind == 109 && m.kindParam == 1) {
      m.blindTurns = 1;
    } else if (++m.blindTurns >= 31) {
      m.blindTurns = 0;
      m.moveMode = 3;
    }
  }
  // Rooting does not wear off here: the counter goes 1, 2, 1, 2 and stays above zero until
  // something else clears it, as the thief's pick-up does. While heroHaste is 1 it stands still.
  if (Signed(m.rooted) > 0 && gHeroState.heroHaste != 1 && ++m.rooted >= 3) m.rooted = 1;
}

// The dinosaur turns back into the kind it was (kept in its counter).
void TurnBackFromDinosaur(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind != kDinosaurKind || m.kindCounter <= 0) return;
  // One number holds two things: the last three digits are the former kind, the thousands count
  // the passes. Former kind 42 goes 1042, 2042 and so on; the tenth pass makes 10042, and the
  // remainder by 1000 gives 42 back. A counter of 0 means no change back.
  m.kindCounter += 1000;
  if (m.kindCounter < 10000) return;
  const int kind = m.kindCounter % 1000;
  LoadMonsterImages(kind);
  SetMonsterKind(m, kind);
  // Flags are taken afresh from the catalogue, so one that the dinosaur had and its former kind
  // lacks is lost.
  m.flags = MonsterKindAt(kind).flags;
  m.kindCounter = 0;
  m.fastState = 0;
  gEffectState.overlaySelector = 1;
  gEffectState.sparkFxX = ScreenX(m.x);
  gEffectState.sparkFxY = (m.y - gHeroState.heroY + 4) * 40;
  PlaySoundEffect(168);
  // The spark is played up to 340 pixels right and down: four columns right of the hero gives 320
  // and is shown, five gives 360 and is skipped. The change itself and the sound happen either
  // way.
  if (gEffectState.sparkFxX <= 340 && gEffectState.sparkFxY <= 340) {
    for (int frame = 1; frame <= 10; ++frame) {
      gEffectState.sparkFxStep = static_cast<uint8_t>(frame);
      gFrameState.messageAge = 0;
      PresentFrame();
    }
  }
  gEffectState.sparkFxStep = 0;
  gEffectState.overlaySelector = 0;
}

// The copy doll turns back into a doll after ten turns and leaves its fragment.
void TurnDollBack(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind != kDollKind) return;
  // Counted from 0, the tenth pass turns the doll back.
  if (++m.kindParam < 10) return;
  m.facing = 2;
  gHeroState.heroDashing = 0;
  // The cell is saved now because the slot is emptied and its coordinates zeroed before the
  // landing search runs.
  gItemState.dropOriginX = m.x;
  gItemState.dropOriginY = m.y;
  m.blinkState = 1;
  gEffectState.overlaySelector = 1;
  for (int frame = 25; frame >= 1; --frame) {
    gEffectState.monsterChangeFxStep = frame;
    PresentFrame();
  }
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  SetMonsterKind(m, 0);
  m.x = m.y = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.monsterChangeFxStep = 0;
  // The search and the scatter below take their orders through shared flags. They are raised just
  // around each call and lowered again, so that the next item placement does not inherit them.
  gItemState.dropOriginSet = 1;
  FindLandingCell();
  gItemState.dropOriginSet = 0;
  // Without a free landing cell no fragment is left, yet the doll is still gone and still
  // reported.
  if (gItemState.dropCellFound == 1) {
    gFloorState.itemDropSeen = gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = gFloorState.itemReqKind717 = 1;
    ScatterFloorItems(gItemState.dropCellX, gItemState.dropCellY);
    gFloorState.itemDropSeen = gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = gFloorState.itemReqKind717 = 0;
  }
  AnnounceLeftTheFloor(kDollKind, "は人形に戻った");
}

// One counter serves two fuses. Set to 3, it reaches 0 after three passes and explodes; set to
// 103, it reaches 100 after three passes and deals 9999 damage to the monster alone instead.
void BurnFuse(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.fuseTurns < 1) return;
  --m.fuseTurns;
  if (m.fuseTurns == 0) {
    gHeroState.flightX = m.x;
    gHeroState.flightY = m.y;
    m.pose = 1;
    ExplodeAroundPoint();
    gFloorState.monsters[slot].pose = 0;
  } else if (m.fuseTurns == 100) {
    m.pose = 99;
    gHeroState.flightX = m.x;
    gHeroState.flightY = m.y;
    // DamageMonster gets only the slot, so the nature of the hit travels in these shared fields.
    // They are cleared afterwards, or later hits this turn would still count as blast damage.
    gHeroState.damageByBlast = 1;
    gHeroState.attackerKind = 99;
    gHeroState.damageValue = 9999;
    gHeroState.indirectDamage = 1;
    DamageMonster(slot);
    MonsterRecord& after = gFloorState.monsters[slot];
    after.pose = 0;
    // Should the monster still be there, a fuse left at 100 would go on burning down to the
    // explosion at 0.
    after.fuseTurns = 0;
    gHeroState.indirectDamage = 0;
    gRenderState.dissolveStep = 0;
    gHeroState.damageByBlast = 0;
    gHeroState.attackerKind = 0;
  }
}

// Every step re-reads the slot: a step that emptied it ends its turn here.
void UpkeepMonster(int slot) {
  CatchMonsterOnHeroTrap(slot);
  const auto live = [slot] { return gFloorState.monsters[slot].kind != 0; };
  if (!live()) return;
  // A flattened hostage waits off the map: only its counters run.
  const MonsterRecord& m = gFloorState.monsters[slot];
  // Cell (0, 0) counts as off the map, since it is where monsters taken off the floor are put.
  const bool onMap = InGrid(m.x, m.y) && (m.x > 0 || m.y > 0);
  if (onMap) TurnToNeighbour(slot);
  // The slot is read again rather than trusted from before. A stolen bomb can kill the thief,
  // hence the live check after the pick-up.
  if (onMap && gFloorState.monsters[slot].kind == kThiefKind && ThiefMayPickUp(gFloorState.monsters[slot])) {
    EnemyPicksUpItem();
    if (!live()) return;
  }
  RegenerateCompanion(slot);
  CountStatus(gFloorState.monsters[slot]);
  TurnBackFromDinosaur(slot);
  TurnDollBack(slot);
  if (!live()) return;
  BurnFuse(slot);
}

}  // namespace

void RunUpkeepMonsterPass() {
  // The bound is read afresh on each round, so monsters added during the pass within the limit are
  // reached as well.
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == 0 || m.kind == kPlaceMarkerKind) continue;
    // While time is stopped, only the monster that stopped it has its upkeep.
    if (gHeroState.timeStopTurns != 0 && slot != gHeroState.timeStopper) continue;
    // EnemyPicksUpItem takes no argument and finds its monster through this field.
    gHeroState.turnLoopMonster = slot;
    UpkeepMonster(slot);
  }
}

namespace {

// ---- The arrival pass -------------------------------------------------------

// The monster's picture runs through `phases`, each held `framesEach` frames.
void Phases(std::initializer_list<int> phases, int framesEach) {
  // The last phase stays on the monster, so callers set monsterAnimFrame back to 0 when their
  // scene is over.
  for (int phase : phases) {
    gRenderState.monsterAnimFrame = phase;
    PresentFrames(framesEach);
  }
}

// The wall-swallower surfaces: it eats the item and the trap on its cell and
// leaves a corridor where there was wall.
void WallSwallowerSurfaces(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int x = m.x, y = m.y;
  if (!InGrid(x, y)) return;
  if (const int item = FloorItemAt(x, y); item != 0) ClearFloorItem(item);
  const int trap = gFloorState.trapGrid[GridIndex(x, y)];
  // A trap of kind 31 survives the surfacing.
  if (trap >= 1 && trap < kMaxTraps && gFloorState.traps[trap].kind != 31) RemoveTrap(trap);
  if (TileAt(x, y) == kTileWall) {
    // The wall must be opened first: the room is then read from the tile map, which by now holds
    // the new ground.
    OpenWallCell(x, y);
    m.room = gFloorState.tileMap[GridIndex(x, y)];
  } else {
    m.room = gHeroState.heroRoom;
  }
  gHeroState.hitFxX = ScreenX(x);
  gHeroState.hitFxY = ScreenY(y, 180);
  gEffectState.overlaySelector = 1;
  m.blinkState = 0;
  m.attacking = 1;
  gRenderState.monsterAnimFrame = 6;
  PlaySoundEffect(121);
  SteppedFrames(gEffectState.monsterVanishFxStep, 10);
  gEffectState.overlaySelector = 0;
  Phases({7, 8}, 2);
  gRenderState.monsterAnimFrame = 0;
  m.attacking = 0;
  PresentFrames(2);
  FaceMonsterTowardHero(slot, x, y);
  PresentFrames(2);
}

void PlaceTrapUnder(const MonsterRecord& m, bool seal) {
  gFloorState.placeX = m.x;
  gFloorState.placeY = m.y;
  TrapRequest request{.trapPlaceSingle = 1, .trapAllowCorridor = 1, .trapAtPlaceCell = 1};
  if (seal) {
    request.trapReqSticker = 1;
  } else {
    request.trapReqHidden = 1;
  }
  // The request asks for a single trap on the monster's own cell and allows corridors; the seal
  // and the hidden trap differ in one field. For the seal, the grid is read back to learn which
  // trap slot to reveal.
  PlaceTrap(m.x, m.y, request);
  // The seal is laid in sight.
  const int placed = InGrid(m.x, m.y) ? gFloorState.trapGrid[GridIndex(m.x, m.y)] : 0;
  if (seal && placed >= 1 && placed < kMaxTraps) gFloorState.traps[placed].revealed = 1;
}

void PlayArrival(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  switch (m.kind) {
    case 118: WallSwallowerSurfaces(slot); break;
    case 3:
      gEffectState.fxPointX = ScreenX(m.x);
      gEffectState.fxPointY = ScreenY(m.y, 110);
      m.blinkState = 0;
      gEffectState.overlaySelector = 1;
      PlaySoundEffect(190);
      SteppedFrames(gEffectState.warpFxStep, 5);
      gEffectState.overlaySelector = 0;
      break;
    case 48:
      m.blinkState = 0;
      gEffectState.overlaySelector = 1;
      // Picks mark 1 or 2 at random.
      gEffectState.abilityMarkFxKind = GetRand(1) + 1;
      gEffectState.fxPointX = ScreenX(m.x);
      gEffectState.fxPointY = ScreenY(m.y, 110);
      PlaySoundEffect(191);
      SteppedFrames(gEffectState.abilityMarkFxStep, 9);
      gEffectState.overlaySelector = 0;
      break;
    case 15:
      m.blinkState = 1;
      // A blind hero or an invisible monster suppresses the overlay, but the sounds and the nine
      // frames run all the same.
      if (gHeroState.heroBlind == 0 && m.invisible == 0) gEffectState.overlaySelector = 1;
      PlaySoundEffect(219);
      gEffectState.fxPointX = ScreenX(m.x);
      gEffectState.fxPointY = ScreenY(m.y, 150);
      PlaySoundEffect(191);
      SteppedFrames(gEffectState.monsterDropFxStep, 9);
      gEffectState.overlaySelector = 0;
      m.blinkState = 0;
      break;
    case 115:
    case 27:
    case 18:
    case 86:
    case 44: {
      PresentFrame();
      m.blinkState = 0;
      // Kind 18 shares the scene without a sound.
      const int sound = m.kind == 115 || m.kind == 27 ? 183 : m.kind == 86 ? 123 : m.kind == 44 ? 120 : 0;
      if (sound != 0) PlaySoundEffect(sound);
      m.attacking = 1;
      Phases({1, 2, 3, 4, 5}, 1);
      gRenderState.monsterAnimFrame = 0;
      m.attacking = 0;
      break;
    }
    case 76:
    case 65:
      m.attacking = 1;
      gRenderState.monsterAnimFrame = 1;
      PlaySoundEffect(m.kind == 76 ? 231 : 230);
      PresentFrames(10);
      m.attacking = 0;
      gRenderState.monsterAnimFrame = 0;
      break;
    case 135:
      PlaySoundEffect(229);
      m.attacking = 1;
      Phases({1, 2, 1, 3, 1, 2, 1, 3}, 1);
      PlaceTrapUnder(m, false);
      m.attacking = 0;
      gRenderState.monsterAnimFrame = 0;
      break;
    case 148:
      m.attacking = 1;
      Phases({1}, 2);
      PlaySoundEffect(231);
      Phases({2}, 2);
      Phases({3}, 5);
      // The seal is laid between phases 3 and 4, so it is already visible while the last three
      // phases play.
      PlaceTrapUnder(m, true);
      Phases({4, 5, 4}, 2);
      m.attacking = 0;
      gRenderState.monsterAnimFrame = 0;
      break;
    default: break;
  }
}

}  // namespace

void RunUpkeepArrivalPass() {
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    if (gFloorState.monsters[slot].blinked != 1) continue;
    PlayArrival(slot);
    // The mark is cleared for kinds without a scene too, or they would be looked at again every
    // turn.
    gFloorState.monsters[slot].blinked = 0;
  }
}

// The order matters: monsters decide and move first, then the holes, then the slide shows the
// result. The toll and the sword doubles come before the per-monster pass, which therefore skips
// doubles that have just vanished.
void RunTurnUpkeep() {
  gHeroState.heroAttackedThisTurn = 0;
  if (gHeroState.heroTimeStop == 0) {
    DecideMonsterTurns();
    // Tested after the decisions, so a time stop that begins during them already holds the moving
    // holes this turn.
    if (gHeroState.timeStopTurns == 0) {
      for (int t = 1; t <= gFloorState.trapCount && t < kMaxTraps; ++t) {
        if (gFloorState.traps[t].kind == kMovingHoleTrap) MoveWanderingFloorObject(t);
      }
    }
  }
  // A dashing hero skips the three slide frames, unless the hero's own time stop is on.
  if (gHeroState.heroDashing == 0 || gHeroState.heroTimeStop == 1) {
    for (int step = 3; step >= 1; --step) {
      gHeroState.stepScroll = step;
      PresentFrame();
    }
  }
  gHeroState.stepScroll = 0;
  gPictureSeams.buildMiniMap();
  // Under the hero's time stop the slide and the mini-map are the whole upkeep: no counter, fuse
  // or toll advances.
  if (gHeroState.heroTimeStop == 1) return;
  if (gHeroState.guiltMonster >= 1) RunGuiltToll();
  if (gDiscState.swordDoublesTurns >= 1) CountDownSwordDoubles();
  RunUpkeepMonsterPass();
  // In the hub or during a time stop the blink marks stay set and are played by a later upkeep.
  if (gFloorState.inHub == 0 && gHeroState.timeStopTurns == 0) RunUpkeepArrivalPass();
}

// ---- The moving hole ----------------------------------------------------------

void MoveWanderingFloorObject(int index) {
  if (index < 1 || index >= kMaxTraps) return;
  TrapRecord& t = gFloorState.traps[index];
  // Stays 0 if the hole cannot move; otherwise it receives the keypad digit of the step taken.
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
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    // The hole is drawn to the first fitting monster in slot order, not the nearest. Neutral
    // monsters and companions do not attract it.
    if (m.kind == 0 || m.kind == kPlaceMarkerKind || (m.flags & (kFlagNeutral | kFlagCompanion)) != 0) continue;
    if (m.room != t.room) continue;
    tx = m.x;
    ty = m.y;
    break;
  }
  // After fifty failed draws the hole stays where it is for this turn.
  for (int attempt = 0; attempt < 50; ++attempt) {
    int d = GetRand(7);
    // Six of the twelve values aim at the target, so about half the draws do; the rest keep the
    // random direction, which lets the hole get round obstacles. With the hole at (12, 8) and the
    // target at (10, 8), d becomes 3: left, keypad 4.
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
    const int terrain = gFloorState.tileMap[cell];
    // The new cell must be dry, open ground without a trap or an item. At the border a clamped
    // candidate can be the hole's own cell, which its own grid entry rules out.
    if (terrain == kTileWall || terrain == kTileWater || gFloorState.trapGrid[cell] != 0 || gFloorState.floorItemGrid[cell] != 0) continue;
    t.param = kKeypad[d];
    if (gFloorState.trapGrid[GridIndex(x, y)] == index) gFloorState.trapGrid[GridIndex(x, y)] = 0;
    t.x = cx[d];
    t.y = cy[d];
    // Tile values double as room numbers, so the hole looks for targets in its new room next turn.
    t.room = static_cast<uint8_t>(terrain);
    gFloorState.trapGrid[cell] = index;
    return;
  }
}

// ---- The thief ----------------------------------------------------------------

void EnemyPicksUpItem() {
  const int slot = gHeroState.turnLoopMonster;
  if (!IsLiveSlot(slot) || !InGrid(gFloorState.monsters[slot].x, gFloorState.monsters[slot].y)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  gEffectState.thiefSlot = slot;
  ItemRecord* loot = MonsterLootRecord(slot);
  const int item = FloorItemAt(m.x, m.y);
  // Unpaid goods and cells with a room mark are left alone, as is everything when the thief has no
  // record to carry loot in.
  if (loot == nullptr || item == 0 || gFloorState.floorItems[item].unpaid != 0 || gFloorState.roomMarks[GridIndex(m.x, m.y)] != 0) return;

  gEffectState.stolenItemKind = gFloorState.floorItems[item].kind;
  *loot = gFloorState.floorItems[item];
  // The floor slot is wiped only after its record has been copied to the thief, and the grid entry
  // goes with it, so the item exists in one place.
  std::memset(&gFloorState.floorItems[item], 0, sizeof gFloorState.floorItems[item]);
  gFloorState.floorItemGrid[GridIndex(m.x, m.y)] = 0;
  m.fastState = 1;
  m.rooted = 0;
  m.holdsLoot = 1;
  m.turnAction = 0;

  if (loot->special == 2) {
    // A bomb goes off in the thief's hands.
    loot->special = 0;
    // The bomb is disarmed in the record before it explodes, and the thief does not flee
    // afterwards. The blast may have emptied the slot, which UpkeepMonster checks on return.
    gEffectState.thiefSlot = slot;
    m.blinkState = 1;
    gEffectState.overlaySelector = 1;
    SteppedFrames(gEffectState.stealFxStep, 14);
    gEffectState.overlaySelector = 0;
    m.blinkState = 0;
    gItemState.selItemKind = loot->kind;
    gItemState.selItemStar = loot->star;
    gHubState.eventFlags[40] = 1;
    fight::Replace(1, "", "爆発した！");
    gHeroState.flightX = m.x;
    gHeroState.flightY = m.y;
    m.pose = 1;
    ExplodeAroundPoint();
    gFloorState.monsters[slot].pose = 0;
    return;
  }

  // It flees to a free cell out of the hero's room.
  int nx = -1, ny = -1;
  if (!FindThiefHideout(&nx, &ny)) nx = -1;
  // With nowhere to flee the thief plays the pick-up on the spot and stays there with its loot.
  if (nx < 0) {
    m.blinkState = 1;
    m.facing = 2;
    gEffectState.fxCellX = m.x;
    gEffectState.fxCellY = m.y;
    gEffectState.overlaySelector = 1;
    SteppedFrames(gEffectState.pickUpFxStep, 14);
    gEffectState.overlaySelector = 0;
    m.blinkState = 0;
    return;
  }
  const int lowX = ClampX(gHeroState.heroX - 5), highX = ClampX(gHeroState.heroX + 5);
  const int lowY = ClampY(gHeroState.heroY - 5), highY = ClampY(gHeroState.heroY + 5);
  // Both bounds are exclusive: with the hero at column 20 the limits are 15 and 25, so columns 16
  // to 24 count as in view. Farther away the thief leaves without a scene.
  if (m.x > lowX && m.x < highX && m.y > lowY && m.y < highY) {
    m.blinkState = 1;
    gEffectState.fxCellX = m.x;
    gEffectState.fxCellY = m.y;
    gEffectState.overlaySelector = 1;
    gEffectState.pickUpFxRise = 1;
    for (int frame = 1; frame <= 20; ++frame) {
      gEffectState.pickUpFxStep = static_cast<uint8_t>(frame);
      PresentFrame();
      if (frame == 15) PlaySoundEffect(216);
    }
    gEffectState.pickUpFxStep = 0;
    gEffectState.pickUpFxRise = 0;
    gEffectState.overlaySelector = 0;
    m.blinkState = 0;
  }
  // The move waits until the scene is over, because the scene is drawn at the cell of the theft.
  MoveMonsterToCell(slot, nx, ny);
  m.turnAction = 0;
  gPictureSeams.buildMiniMap();
}
