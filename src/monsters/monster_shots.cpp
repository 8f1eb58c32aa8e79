// The monsters' shots at the hero and what they do when they reach him.
#include "monsters/monster_shots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_geometry.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/ability_lines.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_cells.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

using ability::Acting;
using ability::ClampDamage;
using ability::Formatted;
using ability::Append;
using ability::Replace;

namespace {

namespace lines = abilitylines;

bool Ability(int kind) { return IsAbilityActive(kind); }

// The damage of the current monster's blow on the hero as a shot sees it
// (RollBlowOnHero, then the kind-155 magnetism and the hero's reductions).
int64_t ShotBlowOnHero(const MonsterRecord& m, bool withFrozenAndBerserk) {
  // Each reduction truncates before the next one runs, so the order matters: a blow of 7 with all
  // three two-thirds cuts goes 7, 4, 2, 1, while a single cut by 8/27 would leave 2. The final
  // test keeps a shot that lands from doing less than 1.
  int64_t d = RollBlowOnHero(m);
  // The level works as a factor of level plus one, so level 0 leaves the blow as rolled and level
  // 2 triples it.
  if (m.kind == 155) d *= gHeroState.magnetLevel + 1;
  if (gHeroState.heroDefenceUp == 1) d = d * 2 / 3;
  // PlainHit passes false and leaves these two factors out; the return of a shot in
  // ResolveShotAgainstHero passes true, so a berserk shooter's blow of 10 goes back as 15.
  if (withFrozenAndBerserk) {
    if (gHeroState.heroFrozenTurns != 0) d = d * 3 / 2;
    if (m.berserkTurns > 0) d = d * 3 / 2;
  }
  if (Ability(205)) d = d * 2 / 3;
  if (gHeroState.shotDamageDown == 1) d = d * 2 / 3;
  return d < 1 ? 1 : d;
}

// The deflected outcome shared by every defence.
void Deflected() {
  // This flag is the only answer the callers of ResolveShotAgainstHero get: PlainHit,
  // DropSkyBullet and FireBendingBullet test it and stop before any damage.
  gMonsterState.shotDeflected = 1;
  gHeroState.heroDashing = 0;
  // A pending burst of the air bullet is dropped too, so a deflected shot can't leave it set for a
  // later one.
  gMonsterState.airShotBlast = 0;
}

// The iron sand turns a bullet: "バシィィン" and the line of what it turned.
void IronSandTurns(const char* line1) {
  PlaySoundEffect(126);
  Replace(1, "バシィィン", line1);
}

// ---- The shared shot --------------------------------------------------------

// Kinds 47 and 67 first look along their facing: a monster on the line drops
// the ability; the hero on a ring of the square around them ends the look.
bool LineClearForPull(const MonsterRecord& m) {
  // The monster test for distance d comes before the ring test for the same d. A hero three cells
  // off is therefore found only after the cells at distances 1, 2 and 3 along the facing proved
  // empty of monsters.
  for (int d = 1; d <= 10; ++d) {
    const int x = ClampX(m.x + DirDx(m.facing) * d);
    const int y = ClampY(m.y + DirDy(m.facing) * d);
    if (MonsterSlotAt(x, y) != 0) return false;
    for (int oy = -d; oy <= d; ++oy)
      for (int ox = -d; ox <= d; ++ox)
        if ((ox == -d || ox == d || oy == -d || oy == d) && monster_cells::HeroAt(m.x + ox, m.y + oy)) return true;
  }
  // With neither a monster on the line nor the hero within ten rings the shot still goes off.
  return true;
}

// Plays the pictures that come before the flight for the kinds that have them; any other kind
// falls through at once. It runs after FireMonsterShot has set attackAnim and monsterFxFrame, and
// what it leaves on is cleared at the end of that function.
void PlayLaunch(MonsterRecord& m, int slot) {
  const int kind = m.kind;
  if (IsOneOf(kind, {121, 126, 151, 169, 172})) {
    if (kind == 151 || kind == 172) PlaySoundEffect(160);
    gEffectState.monsterShotFxSlot = slot;
    OverlayScope<int32_t> scope(1, gEffectState.monsterShotFxStep);
    for (int v = 1; v <= 10; ++v) {
      gEffectState.monsterShotFxStep = v;
      gRenderState.monsterFxFrame = 3;
      PresentFrame();
    }
  } else if (kind == 21) {
    PlaySoundEffect(159);
    PresentFrames(2);
    for (int i = 0; i < 10; ++i) {
      gRenderState.monsterFxFrame = 3;
      PresentFrame();
    }
  } else if (kind == 141 || kind == 136) {
    if (kind == 136) gMonsterState.shotInProgress = 1;
    const int frames = kind == 141 ? 7 : 5;
    for (int i = 0; i < frames; ++i) {
      gRenderState.monsterFxFrame = 2;
      PresentFrame();
    }
  } else if (kind == 76) {
    // GetRand includes its upper bound, so this draws 0, 1 or 2. ApplyShotStatusEffect reads the
    // value when the shot lands: 0 sizzles, 1 explodes and 2 ends in the plain hit, so it must
    // stay unchanged during the flight.
    gMonsterState.wordStickerKind = GetRand(2);
    gRenderState.shotVariant = gMonsterState.wordStickerKind;
    gMonsterState.wordFxX = ability::ScreenX(m.x);
    gMonsterState.wordFxY = ability::SceneY(m.y);
    m.attacking = 1;
    gRenderState.monsterAnimFrame = 2;
    for (int i = 0; i < 4; ++i) {
      gRenderState.monsterFxFrame = 2;
      PresentFrame();
    }
    PlaySoundEffect(123);
    {
      OverlayScope<int32_t> scope(1, gMonsterState.wordFxFrame);
      for (int v = 1; v <= 8; ++v) {
        gMonsterState.wordFxFrame = v;
        PresentFrames(2);
      }
    }
    // The attack pose belongs to the launch alone and is put back before the word starts to fly.
    m.attacking = 0;
    gRenderState.monsterAnimFrame = 0;
  } else if (IsOneOf(kind, {113, 120, 171})) {
    // These kinds only set up their figure here; drawFigure stays on through the whole flight and
    // goes off when the shot ends.
    gRenderState.monsterFxFrame = 1;
    m.attackAnim = 1;
    gMonsterState.drawFigure = 1;
  }
}

// A confusing shot strikes a monster on its way: the monster is confused and
// woken.
void ConfuseMonsterOnCell(MonsterRecord& target, int x, int y) {
  gHeroState.hitFxAtCell = 1;
  gMonsterState.hitFxFrontAlt = 1;
  gRenderState.hitFxFrame = 1;
  // The effect is placed relative to the hero, whose own cell is column 4 and row 4: a target two
  // cells to his right gets column 6.
  gHeroState.hitFxX = x - gHeroState.heroX + 4;
  gHeroState.hitFxY = y - gHeroState.heroY + 4;
  target.pose = 1;
  PresentFrames(5);
  gHeroState.hitFxAtCell = 0;
  gMonsterState.hitFxFrontAlt = 0;
  gRenderState.hitFxFrame = 0;
  // The pose and the effect flags last just for the five frames above. The lasting change follows:
  // sleep and stun are cleared as confusion is set, so the three don't run together.
  target.pose = 0;
  target.sleep = 0;
  target.stunTurns = 0;
  target.confusedTurns = 1;
}

// FireMonsterShot asks this for a monster in the way and ApplyShotStatusEffect for the hero. A
// kind added here confuses both, and gets the hair line in ConfuseHero unless it has a branch of
// its own there.
bool IsConfusingShot(int kind) { return IsOneOf(kind, {80, 45, 158, 120}); }

// ---- What reaches the hero --------------------------------------------------

void ConfuseHero(int kind) {
  // Kinds 45 and 158 share the last branch below, and with kind 120 they share the second sound.
  PlaySoundEffect(kind == 80 ? 183 : 193);
  gRenderState.hitFxOnHero = 1;
  if (kind == 80) {
    Replace(2, lines::kSpitHit, "思うように動けなくなった！");
  } else if (kind == 120) {
    Replace(2, lines::kDogHit, "混乱してしまった！");
  } else {
    Replace(2, lines::kHairHit, "思うように動けなくなった！");
  }
  PresentFrames(6);
  gRenderState.hitFxOnHero = 0;
  PlaySoundEffect(134);
  gHeroState.heroConfused = 1;
}

// The air bullet: held on his cell, unless a kind-137 monster is near the
// shooter's room (the bullet bursts) or he is fixed already. True when it
// held him.
bool AirBulletHolds(MonsterRecord& shooter) {
  // Cleared first so that the result depends on this shot alone, not on a burst left from an
  // earlier one.
  gMonsterState.airShotBlast = 0;
  for (int slot = 0; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& k = gFloorState.monsters[slot];
    if (k.kind != 137 || k.room == kTileCorridor) continue;
    if (k.room == shooter.room) gMonsterState.airShotBlast = 1;
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    // A kind-137 monster in another room counts as near when one of the four cells beside it
    // belongs to the shooter's room; diagonal cells are not looked at.
    for (const auto& o : around)
      if (TileAt(k.x + o[0], k.y + o[1]) == shooter.room) gMonsterState.airShotBlast = 1;
  }
  // On false the caller goes on to PlainHit. If airShotBlast is set there, the bullet explodes; if
  // he was merely fixed already, it strikes as an ordinary shot.
  if (gHeroState.heroFixedInPlace != 0 || gMonsterState.airShotBlast != 0) return false;
  gRenderState.hitFxOnHero = 1;
  Replace(2, "空気弾が体にまとわりついた。", "体が動かない！");
  PresentFrames(10);
  // The cell he is held on is recorded along with the hold, and the count of held turns starts
  // again from zero.
  gHeroState.heldAtX = gHeroState.heroX;
  gHeroState.heldAtY = gHeroState.heroY;
  gHeroState.heroFixedInPlace = 1;
  gHeroState.heroFixedHoldTurns = 0;
  gRenderState.hitFxOnHero = 0;
  // The shooter falls asleep once its bullet holds him; a bullet that bursts or strikes leaves it
  // awake.
  shooter.sleep = 6;
  return true;
}

// Turns the hero to direction 2 for the scene and waits for a key before the blast. `facing` is
// the direction he had before and is put back last, so the caller must read it before calling.
void BombGift(int facing) {
  gHeroState.heroFacing = 2;
  gRenderState.bombGiftShown = 1;
  gEffectState.overlaySelector = 1;
  gEffectState.shrinkFxShown = 1;
  Replace(2, "これで安心して熟睡できる…");
  WaitForConfirmKey();
  gRenderState.bombGiftShown = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.shrinkFxShown = 0;
  // The three picture flags are down before the explosion plays, so the gift isn't drawn over it.
  ExplodeAroundHero();
  gHeroState.heroFacing = static_cast<uint8_t>(facing);
}

// A word sticks on the hero, who turns to face the screen: `shown` 1 the
// sizzling word, 2 the explosion word.
void StickWord(int shown, const char* line) {
  gHeroState.heroFacing = 2;
  gRenderState.hitFxOnHero = 2;
  gMonsterState.stickerShown = shown;
  gEffectState.overlaySelector = 1;
  Replace(2, line);
  WaitForConfirmKey();
}

// The word's blast throws the hero to a random tile instead of dealing damage here. The blast cell
// is taken from his position first, because the warp at the end changes it.
void ExplosionWord() {
  StickWord(2, "「ドッグォン」の文字が貼りついた！");
  gHeroState.blastX = gHeroState.heroX;
  gHeroState.blastY = gHeroState.heroY;
  // Any hold on him must go before he is moved, or he would still be bound after landing somewhere
  // else.
  ReleaseHeroHold();
  PlaySoundEffect(180);
  for (int v = 1; v <= 14; ++v) {
    gEffectState.shotBlastFxStep = static_cast<uint8_t>(v);
    PresentFrame();
  }
  gEffectState.shotBlastFxStep = 0;
  gMonsterState.stickerShown = 0;
  gEffectState.overlaySelector = 0;
  PlaySoundEffect(216);
  PlayHeroLiftedAway();
  gHeroState.heroHidden = 0;
  gRenderState.hitFxOnHero = 0;
  WarpHeroToRandomTile();
  // The monsters chose their actions while he stood on the old cell; clearing both fields drops
  // those choices for this turn.
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    gFloorState.monsters[slot].turnAction = 0;
    gFloorState.monsters[slot].specialRequest = 0;
  }
}

void SizzlingWord(int facing) {
  StickWord(1, "「ドジュウ」の文字が貼りついた！");
  PlaySoundEffect(175);
  for (int v = 1; v <= 20; ++v) {
    gEffectState.burnFoodFxStep = static_cast<uint8_t>(v);
    // Setting the age back on each frame keeps the message from growing old during the twenty
    // steps.
    gFrameState.messageAge = 0;
    PresentFrame();
  }
  gEffectState.burnFoodFxStep = 0;
  gMonsterState.stickerShown = 0;
  gEffectState.overlaySelector = 0;
  bool cooked = false;
  // Slots are searched in order from 1 and the search ends at the first item with a burnt form, so
  // one word spoils at most one item. BurntFoodKind gives 0 for things that can't burn.
  for (int slot = 1; slot <= gItemState.inventoryCount && slot < kInventoryRecords; ++slot) {
    const int before = gItemState.inventory[slot].kind;
    const int after = BurntFoodKind(before);
    if (after == 0) continue;
    gItemState.inventory[slot].kind = after;
    // Both names are looked up from the saved kinds, since the record already holds the new one.
    Append(2, Formatted("%sは", ItemKindAt(before).name), Formatted("%sになった！", ItemKindAt(after).name));
    cooked = true;
    break;
  }
  if (!cooked) Append(2, "しかし何も起こらなかった。");
  gRenderState.hitFxOnHero = 0;
  gHeroState.heroFacing = static_cast<uint8_t>(facing);
}

// The plain hit of a shot named `name`.
void PlainHit(MonsterRecord& m, const char* name) {
  const int kind = m.kind;
  // Kind 113 skips the hero's general defences. For the other kinds they come before anything
  // else, so a deflected shot leaves his frozen turns and HP untouched.
  if (kind != 113) {
    ResolveShotAgainstHero();
    if (gMonsterState.shotDeflected == 1) return;
  }
  // Against these three kinds the iron sand works without a draw, unlike the falling bullet of
  // kind 99 (one time in three) and the bending bullet (one in four).
  if (Ability(127) && IsOneOf(kind, {56, 155, 184})) {
    IronSandTurns(kind == 155 ? "ﾎﾞﾙﾄとﾅｯﾄを砂鉄ではじいた！" : "弾丸を砂鉄ではじいた！");
    return;
  }
  gHeroState.heroFrozenTurns = 0;
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxOnHero = 1;
  PlayMonsterShotSound(kind);
  // The order is blow, then the hero's reductions inside ShotBlowOnHero, then the shield, and last
  // the clamp to the width of the damage field.
  const int32_t d = ClampDamage(ApplyDamageShield(ShotBlowOnHero(m, false)));
  // The burst flag comes from AirBulletHolds. The explosion takes the place of the damage worked
  // out above, and the flag is cleared so it serves one bullet only.
  if (kind == 21 && gMonsterState.airShotBlast == 1) {
    ExplodeAroundHero();
    gMonsterState.airShotBlast = 0;
    return;
  }
  gHeroState.damageValue = d;
  const bool fell = TakeMonsterDamage(d, true);
  // He falls here only if the blame can't be passed on. Otherwise the fall is put off until the
  // message and the nine frames have been shown, and TransferBlame settles it below.
  if (fell && !BlameCanBeTransferred()) FallToMonster(ShotCause(kind), false);
  Replace(2, Formatted("%s を喰らった！", name), Formatted("%dのダメージをうけた。", d));
  // GetRand(3) draws from four values, so the paralysis comes one time in four. A paralysis
  // already running is not renewed, and ability DISC 116 or a charged attack keeps it off.
  if (kind == 136 && gHeroState.heroHp > 0 && GetRand(3) == 0 && gHeroState.heroParalysedTurns == 0 && gItemState.equippedAbilityKind != 116 &&
      gHeroState.heroChargedAttack == 0) {
    WaitForConfirmKey();
    PlaySoundEffect(120);
    gHeroState.heroParalysedTurns = 7;
    Append(2, "ビリっときたあああああ！！");
  }
  PresentFrames(9);
  if (gHeroState.heroHp < 1 && BlameCanBeTransferred()) TransferBlame();
  // The needle melts his DISC only if he lived through the hit.
  if ((kind == 151 || kind == 172) && gHeroState.heroHp > 0) MeltHeroPower();
  gHeroState.heroDashing = 0;
  gRenderState.hitFxOnHero = 0;
}

// ---- The falling bullets ----------------------------------------------------

// The fall from the top of the screen: four frames along path 0 (straight
// down the middle), 1 (from the left) or 2 (from the right).
void PlayBulletFall(uint8_t& picture, int path) {
  // The caller chooses the picture field and must give the same one to EndBulletFall, which
  // switches it off.
  gEffectState.overlaySelector = 1;
  picture = 1;
  gEffectState.shotFxKind = static_cast<uint8_t>(path);
  gEffectState.shotFxX = gEffectState.shotFxKind == 0 ? 160 : gEffectState.shotFxKind == 1 ? 0 : 320;
  gEffectState.shotFxY = 0;
  for (int i = 0; i < 4; ++i) {
    PresentFrame();
    // The move comes after the frame. Path 1 is thus shown at (0,0), (40,40), (80,80) and
    // (120,120) and ends at (160,160) without drawing it; path 2 mirrors this from 320, and all
    // three paths meet there.
    gEffectState.shotFxY += 40;
    if (gEffectState.shotFxKind == 1) gEffectState.shotFxX += 40;
    if (gEffectState.shotFxKind == 2) gEffectState.shotFxX -= 40;
  }
}

// Undoes what PlayBulletFall set and also forgets the shooter's request, so the same bullet isn't
// asked for again.
void EndBulletFall(MonsterRecord& m, uint8_t& picture) {
  m.specialRequest = 0;
  picture = 0;
  gEffectState.shotFxKind = 0;
  gEffectState.overlaySelector = 0;
  m.attackAnim = 0;
}

// The bullet rising from the shooter's cell (picture A, B or C).
template <typename T>
void PlayBulletRise(MonsterRecord& m, T& rise) {
  // The step field is a template parameter because the callers hand over different counters. The
  // shooter's cell is stored before the steps start, so the bullet rises from where it stands.
  m.attackAnim = 1;
  gEffectState.shotFxCol = m.x;
  gEffectState.shotFxRow = m.y;
  gRenderState.monsterFxFrame = 1;
  PlaySoundEffect(116);
  PlayOverlaySteps(rise, 10);
  m.attackAnim = 0;
  gRenderState.monsterFxFrame = 0;
}

// A falling bullet strikes the hero for `base` (plus the level term), the
// hero's reductions and the shield; its line and cause.
void FallingBulletHits(const MonsterRecord& m, int base, const char* line0, int cause) {
  int64_t d = base;
  // Level 1 adds nothing and each further level adds 2. A base of 30 at level 3 gives 34; with
  // ability 205 that becomes 22, and with shotDamageDown as well 14.
  if (m.level >= 2) d += 2 * m.level - 2;
  if (gHeroState.heroFrozenTurns != 0) d = d * 3 / 2;
  if (Ability(205)) d = d * 2 / 3;
  if (gHeroState.shotDamageDown == 1) d = d * 2 / 3;
  const int32_t dealt = ClampDamage(ApplyDamageShield(d));
  ability::ShowHeroStruck(dealt, 104, line0);
  PresentFrames(8);
  gRenderState.hitFxOnHero = 0;
  // The damage was shown first and is taken here, with the cause passed along in case he falls.
  HurtHeroByMonster(dealt, true, cause, true);
  gHeroState.heroDashing = 0;
}

// Kind 30 reads its comic of prophecies: the factor of its next bullet goes
// into kindParam (1 double, 2 triple, 3 half).
void ReadProphecy(MonsterRecord& m) {
  gHeroState.heroDashing = 0;
  m.attackAnim = 0;
  Replace(2, ability::Named(m.kind, lines::kComicRead));
  PlaySoundEffect(118);
  m.attacking = 1;
  for (int i = 0; i < 10; ++i) {
    ability::Phase(4, 1);
    ability::Phase(5, 1);
  }
  gRenderState.monsterAnimFrame = 6;
  ability::Say(lines::kNewPage);
  WaitForConfirmKey();
  PlaySoundEffect(118);
  Append(2, lines::kNextAttack);
  WaitForConfirmKey();
  PlaySoundEffect(118);
  // Four equally likely values: 0 and 1 give the double bullet, 2 the triple and 3 the half, so
  // double comes up half the time. The stored 1, 2 or 3 is the index DropSkyBullet later uses in
  // its damage table.
  const int r = GetRand(3);
  if (r < 2) {
    m.kindParam = 1;
    Append(2, "【ウオオン！", "　　いつもの２倍のダメージだッ！】");
  } else if (r == 2) {
    m.kindParam = 2;
    Append(2, "【いつもの３倍ダメージだッ！", lines::kTripleLuck);
  } else {
    m.kindParam = 3;
    Append(2, "【いつもの半分のダメージでした…", lines::kHalfConsole);
  }
  WaitForConfirmKey();
  ability::Say(r == 3 ? lines::kProphecyDismay : lines::kProphecyCheer);
  PresentFrames(6);
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
}

// Kind 46 scatters glass round the hero: true when a trap was laid.
bool ScatterGlass(MonsterRecord& m) {
  // Goes ahead one time in three, and only while the floor has fewer than 50 traps.
  if (GetRand(2) != 0 || gFloorState.trapCount >= 50) return false;
  int laid = 0;
  for (int y = gHeroState.heroY - 1; y <= gHeroState.heroY + 1; ++y) {
    for (int x = gHeroState.heroX - 1; x <= gHeroState.heroX + 1; ++x) {
      const int tile = TileAt(x, y);
      // The nine cells include the hero's own. Walls, water and cells with an item, a trap or
      // stairs are passed over.
      if (tile == kTileWall || tile == kTileWater) continue;
      const int at = GridIndex(x, y);
      if (gFloorState.floorItemGrid[at] != 0 || gFloorState.trapGrid[at] != 0 || gFloorState.stairsGrid[at] != 0) continue;
      gFloorState.monsterHouseSpawn = 1;
      gFloorState.placeX = x;
      gFloorState.placeY = y;
      const int before = gFloorState.trapCount;
      PlaceTrap(x, y, TrapRequest{.trapPlaceSingle = 1, .trapAllowCorridor = 1, .trapReqGlass = 1});
      gFloorState.monsterHouseSpawn = 0;
      m.blinked = 1;
      m.turnAction = 0;
      // PlaceTrap's success is read from the trap count, which must be taken just before the call.
      if (gFloorState.trapCount > before) ++laid;
      PresentFrame();
    }
  }
  // With no shard laid the caller carries on and drops its usual bullet; with at least one, the
  // glass replaces the bullet.
  if (laid == 0) return false;
  PlaySoundEffect(205);
  Replace(2, lines::kShardCall);
  m.attackAnim = 0;
  return true;
}

}  // namespace

// Searches the same table as ShotCause. A kind without a row gets the general name here and cause
// 0 there, so a new shooter needs a row to be named when the hero falls.
const char* ShotName(int kind) {
  for (const lines::ShotRow& r : lines::kShotRows)
    if (r.kind == kind) return r.name;
  return lines::kUnknownShot;
}

int ShotCause(int kind) {
  for (const lines::ShotRow& r : lines::kShotRows)
    if (r.kind == kind) return r.cause;
  return 0;
}

// Tries the defences in a fixed order and stops at the first that works: the bullet stopper,
// burning the shot up, then sending it back. The result is left in shotDeflected, which is cleared
// at the start and so must be read before another shot is resolved.
void ResolveShotAgainstHero() {
  gMonsterState.shotDeflected = 0;
  if (gHeroState.bulletStopper == 1) {
    Replace(1, "弾丸を止めた！");
    PresentFrames(6);
    Deflected();
    return;
  }
  // Ability 397 burns one shot in two and 304 one in four. With both active, 304 gets its draw
  // only when 397 failed, which makes 1/2 + 1/2 x 1/4, or five shots in eight.
  if ((Ability(397) && GetRand(1) == 0) || (Ability(304) && GetRand(3) == 0)) {
    PlaySoundEffect(175);
    Replace(1, "弾丸は燃え尽きて届かなかった");
    gEffectState.sparkFxX = 160;
    gEffectState.sparkFxY = 150;
    PlayOverlaySteps(gEffectState.sparkFxStep, 6);
    Deflected();
    return;
  }
  // Works one time in five. The shot counts as deflected before the shooter is looked up, so the
  // hero is spared even when its slot is no longer live.
  if (Ability(134) && GetRand(4) == 0) {
    PlaySoundEffect(105);
    Replace(1, "相手に攻撃ｴﾈﾙｷﾞｰを返した");
    Deflected();
    PresentFrames(20);
    const int slot = gFloorState.currentMonster;
    if (!IsLiveSlot(slot)) return;
    gHeroState.damageValue = ClampDamage(ShotBlowOnHero(gFloorState.monsters[slot], true));
    gHeroState.messageWorkLine[0] = '\0';
    DamageMonster(slot);
  }
}

// Decides what a shot does on reaching the hero. Of the branches here only PlainHit asks
// ResolveShotAgainstHero, so the confusion, the air bullet's hold, the pull, the bomb gift and the
// two words come through whatever defences he has.
void ApplyShotStatusEffect() {
  MonsterRecord& m = Acting();
  // Read before BombGift or StickWord turns him toward the screen, so it is his true direction
  // that gets restored.
  const int facing = gHeroState.heroFacing;
  gRenderState.strikeMarkerMode = 0;
  const int kind = m.kind;
  if (IsConfusingShot(kind)) {
    ConfuseHero(kind);
    return;
  }
  if (kind == 21) {
    if (AirBulletHolds(m)) return;
    PlainHit(m, ShotName(21));
    return;
  }
  if (kind == 47 || kind == 67) {
    PullHeroToMonster();
    return;
  }
  if (kind == 32) {
    BombGift(facing);
    return;
  }
  if (kind == 76 && gMonsterState.wordStickerKind == 1) {
    ExplosionWord();
    return;
  }
  if (kind == 76 && gMonsterState.wordStickerKind == 0) {
    SizzlingWord(facing);
    return;
  }
  PlainHit(m, ShotName(kind));
}

// Flies the current monster's shot cell by cell along its facing, for at most ten cells. The first
// monster it can't pass, the hero or a wall ends it.
void FireMonsterShot() {
  const int slot = gFloorState.currentMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  gHeroState.heroDashing = 0;
  gRenderState.shotFramePx = ShotPictureOffset(m.facing);
  if (m.kind == 15) {
    gEffectState.freezeFxCol = m.x;
    gEffectState.freezeFxRow = m.y;
    PlayOverlaySteps(gEffectState.monsterFreezeFxStep, 20);
  }
  if (m.kind == 47 || m.kind == 67) {
    // A monster in the line gives up the pull before any picture or sound has been played.
    if (!LineClearForPull(m)) return;
    m.attackAnim = 1;
    gHeroState.hitFxX = ability::ScreenX(m.x);
    gHeroState.hitFxY = ability::ScreenY(m.y);
    gRenderState.monsterFxFrame = 1;
    gMonsterState.drawFigure = 1;
    PlaySoundEffect(121);
    PlayOverlaySteps(gEffectState.monsterVanishFxStep, 10);
    m.attackAnim = 0;
    gRenderState.monsterFxFrame = 0;
    gMonsterState.drawFigure = 0;
  }
  // The flight starts on the shooter's own cell, and the first step moves it one cell ahead before
  // anything is tested.
  gHeroState.flightX = m.x;
  gHeroState.flightY = m.y;
  m.attackAnim = 1;
  gRenderState.monsterFxFrame = 1;
  PlayLaunch(m, slot);
  gRenderState.strikeMarkerMode = 1;
  gMonsterState.shotInProgress = 1;
  PlayMonsterAbilitySound();
  PresentFrame();
  for (int step = 0; step < 10; ++step) {
    gHeroState.flightPrevX = gHeroState.flightX;
    gHeroState.flightPrevY = gHeroState.flightY;
    gHeroState.flightX = ClampX(gHeroState.flightX + DirDx(m.facing));
    gHeroState.flightY = ClampY(gHeroState.flightY + DirDy(m.facing));
    const int at = GridIndex(gHeroState.flightX, gHeroState.flightY);
    const int hit = gFloorState.monsterGrid[at];
    if (hit != 0 && hit != gDiscState.exemptMonsterSlot && IsLiveSlot(hit)) {
      MonsterRecord& target = gFloorState.monsters[hit];
      // Shots of kinds 40, 41 and 42 fly through one another and through kinds 54 and 65; other
      // monsters in the way stop them.
      const bool passes = IsOneOf(m.kind, {40, 41, 42}) && IsOneOf(target.kind, {40, 41, 42, 54, 65});
      if (!passes) {
        if (IsConfusingShot(m.kind)) {
          ConfuseMonsterOnCell(target, gHeroState.flightX, gHeroState.flightY);
        } else {
          ApplyMonsterVsMonsterDamage(gFloorState.currentMonster);
        }
        break;
      }
    }
    // The hero is found by the mark on the cell. While time is erased the mark is ignored and the
    // shot flies on through him.
    if (gFloorState.heroCellMark[at] == 1 && gDiscState.timeErased == 0) {
      ApplyShotStatusEffect();
      break;
    }
    if (gFloorState.tileMap[at] == kTileWall) break;
    // Each open cell takes two frames, one with the shot at the cell centre and one with the
    // marker in mode 2.
    gRenderState.shotAtCellCentre = 1;
    PresentFrame();
    gRenderState.shotAtCellCentre = 0;
    gRenderState.strikeMarkerMode = 2;
    PresentFrame();
  }
  // Each way out of the flight is a break, so the pictures and shotInProgress are cleared here
  // whether the shot struck something or ran its ten cells.
  m.attackAnim = 0;
  gRenderState.monsterFxFrame = 0;
  gMonsterState.drawFigure = 0;
  gMonsterState.shotInProgress = 0;
  gRenderState.strikeMarkerMode = 0;
  gRenderState.shotVariant = 0;
}

void MeltHeroPower() {
  if (gItemState.equippedAttackKind == 0 && gItemState.equippedDefenceKind == 0) {
    PresentFrames(10);
    return;
  }
  // Bit i of the mask stands for inventory slot i and the lowest set bit wins: 0b1100 gives slot
  // 2. Slot 0 is skipped because 0 means none, and the limit of 32 keeps the shift within the
  // mask.
  auto firstIn = [](int32_t mask) {
    for (int i = 1; i <= gItemState.inventoryCount && i < kInventoryRecords && i < 32; ++i)
      if ((mask >> i) & 1) return i;
    return 0;
  };
  const int attack = gItemState.equippedAttackKind != 0 ? firstIn(gItemState.equippedAttackSlotMask) : 0;
  const int defence = gItemState.equippedDefenceKind != 0 ? firstIn(gItemState.equippedDefenceSlotMask) : 0;
  // A DISC whose plus is 0 has nothing to melt and is left out of the choice; if both have one, an
  // even draw decides.
  const bool attackHasPlus = attack != 0 && gItemState.inventory[attack].plus != 0;
  const bool defenceHasPlus = defence != 0 && gItemState.inventory[defence].plus != 0;
  int chosen = 0;  // 1 the attack DISC, 2 the defence DISC
  if (attackHasPlus && defenceHasPlus) {
    chosen = GetRand(1) + 1;
  } else if (attackHasPlus) {
    chosen = 1;
  } else if (defenceHasPlus) {
    chosen = 2;
  }
  if (chosen != 0) {
    ItemRecord& disc = gItemState.inventory[chosen == 1 ? attack : defence];
    const char* kindName = ItemKindAt(disc.kind).name;
    const std::string name = disc.star != 0 ? Formatted("☆%s", kindName) : std::string(kindName);
    WaitForConfirmKey();
    Append(2, lines::kStandMelting);
    WaitForConfirmKey();
    // This state of the curse field shields the DISC once: it is used up in place of a point of
    // plus.
    if (disc.curse == 2) {
      disc.curse = 0;
      Append(2, Formatted("%sを", name.c_str()), "守っていたオーラは消えてしまった…");
    } else {
      disc.plus -= 1;
      if (chosen == 1) {
        // The bonus totals are kept apart from the DISC's own plus, so all three must go down
        // together: a plus of 3 becomes 2 and both attack totals lose 1.
        gItemState.attackBonus -= 1;
        gItemState.attackDiscBonus -= 1;
      } else {
        gItemState.defenceBonus -= 1;
        gItemState.defenceDiscBonus -= 1;
      }
      Append(2, Formatted("%sは", name.c_str()), "弱くなってしまった…");
    }
  }
  PresentFrames(10);
}

void PullHeroToMonster() {
  MonsterRecord& m = Acting();
  const int savedFacing = m.facing;
  int x = m.x + DirDx(m.facing);
  int y = m.y + DirDy(m.facing);
  if (monster_cells::IsWater(x, y)) {
    // With water in front, the monster turns to random directions until one leads to a cell
    // without wall, water or monster. The eight entries leave out 5, which is no direction.
    static constexpr int kDirs[8] = {4, 6, 2, 8, 1, 3, 7, 9};
    bool found = false;
    for (int tries = 0; tries < 100 && !found; ++tries) {
      const int dir = kDirs[GetRand(7)];
      m.facing = static_cast<uint8_t>(dir);
      const int nx = m.x + DirDx(dir);
      const int ny = m.y + DirDy(dir);
      if (!monster_cells::IsWall(nx, ny) && !monster_cells::IsWater(nx, ny) && MonsterSlotAt(nx, ny) == 0) {
        x = nx;
        y = ny;
        found = true;
      }
    }
    if (!found) {
      // Only a failed search restores the facing; after a successful one the monster stays turned
      // to the cell where the hero will land.
      m.facing = static_cast<uint8_t>(savedFacing);
      return;
    }
  }
  // The front cell is taken only when the hero could stand there.
  if (!InGrid(x, y) || monster_cells::IsWall(x, y) || (MonsterSlotAt(x, y) != 0 && !monster_cells::HeroAt(x, y)))
    return;
  const int fromX = gHeroState.heroX;
  const int fromY = gHeroState.heroY;
  // The old mark must go before the new one is set. If he already stands in the front cell both
  // indexes are the same, and the other order would wipe out his mark.
  gFloorState.heroCellMark[GridIndex(fromX, fromY)] = 0;
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  UpdateAfterHeroMove();
  // Being dragged from a marked room cell to an unmarked one raises the alarm just as leaving on
  // foot would, unless it is already on.
  if (gFloorState.roomMarks[GridIndex(fromX, fromY)] > 0 && gFloorState.roomMarks[GridIndex(x, y)] == 0 && gMonsterState.thiefAlarm == 0) {
    RaiseThiefAlarm();
  }
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
  Append(2, ability::Named(m.kind, lines::kPulledTail), "「【瞬間移動】ってやつさあ～～っ」");
  gRenderState.hitFxOnHero = 0;
  gHeroState.heroDashing = 0;
  // As after the explosion word, the choices monsters made for his old cell are dropped.
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    gFloorState.monsters[slot].turnAction = 0;
    gFloorState.monsters[slot].specialRequest = 0;
  }
}

void DropSkyBullet() {
  const int slot = gFloorState.currentMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  // Kind 30 draws first whether it reads its comic, which it does only
  // while no prophecy is pending.
  if (kind == 30 && GetRand(1) == 0 && m.kindParam == 0) {
    ReadProphecy(m);
    return;
  }
  // Kinds 30 and 46 share picture A; kind 99 has its own picture and its own rise.
  uint8_t* picture = &gEffectState.bulletHitFxA;
  if (kind == 99) {
    picture = &gEffectState.bulletHitFxB;
    PlayBulletRise(m, gEffectState.bulletRiseFxB);
    m.specialRequest = 0;
  } else {
    gHeroState.heroDashing = 0;
    PlaySoundEffect(141);
    ability::PoseThrough(m, {{2, 1}, {3, 1}, {2, 1}, {3, 1}, {2, 1}, {3, 1}, {1, 1}});
    PlayBulletRise(m, gEffectState.bulletRiseFxA);
    // The glass is tried after the bullet has risen, so the rise is seen either way.
    if (kind == 46 && ScatterGlass(m)) return;
  }
  m.attackAnim = 1;
  PlayBulletFall(*picture, GetRand(2));
  EndBulletFall(m, *picture);
  // The defences are asked only after the fall has been shown, so a deflected bullet is still seen
  // coming down.
  ResolveShotAgainstHero();
  if (gMonsterState.shotDeflected == 1) return;
  if (kind == 99 && Ability(127) && GetRand(2) == 0) {
    IronSandTurns("弾丸を砂鉄ではじいた！");
    return;
  }
  // These values stay for kind 46; kinds 30 and 99 replace them below.
  int base = 15;
  int cause = 355;
  const char* line0 = lines::kSkyBulletHit;
  if (kind == 30) {
    static constexpr int kByProphecy[4] = {30, 60, 90, 15};
    // The entries stand for no prophecy, double, triple and half of 30, and an index out of range
    // counts as none. A triple at level 4 deals 90 plus 6, or 96, before the reductions.
    base = kByProphecy[m.kindParam >= 0 && m.kindParam <= 3 ? m.kindParam : 0];
    m.kindParam = 0;  // the prophecy is spent
    cause = 263;
  } else if (kind == 99) {
    base = 10;
    cause = 246;
    line0 = lines::kSniperHit;
  }
  FallingBulletHits(m, base, line0, cause);
}

void FireBendingBullet() {
  const int slot = gFloorState.currentMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const bool recruited = (m.flags & 0x1000000) != 0;
  int target = 0;
  if (recruited) {
    // For a recruited shooter the request field holds the slot of the monster to hit. It is copied
    // because the field is cleared before the damage is dealt.
    target = m.specialRequest;
    // Refused: a target slot outside the table, empty or dead.
    if (!IsLiveSlot(target) || gFloorState.monsters[target].hp <= 0) {
      m.specialRequest = 0;
      return;
    }
  }
  gRenderState.monsterFxFrame = 1;
  m.attackAnim = 1;
  gHeroState.heroDashing = 0;
  const int left = std::max(gHeroState.heroX - 5, 5);
  const int right = std::min(gHeroState.heroX + 5, 56);
  const int top = std::max(gHeroState.heroY - 5, 5);
  const int bottom = std::min(gHeroState.heroY + 5, 37);
  // The comparisons are strict: with the hero at column 20 the shooter must stand in columns 16 to
  // 24, four cells to either side. Farther off, the poses are skipped and the bullet rises at
  // once.
  if (m.x > left && m.x < right && m.y > top && m.y < bottom) {
    ability::PoseThrough(m, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {3, 3}, {4, 3}, {6, 1}, {7, 1}});
  }
  gEffectState.shotFxCol = m.x;
  gEffectState.shotFxRow = m.y;
  PlaySoundEffect(116);
  PlayOverlaySteps(gEffectState.bulletRiseFxC, 10);
  gRenderState.monsterFxFrame = 0;
  // One draw of the path serves the whole bullet (a recruited shooter's
  // bullet falls straight whatever it drew).
  const int path = GetRand(2);
  if (recruited) {
    const MonsterRecord& t = gFloorState.monsters[target];
    gEffectState.overlaySelector = 1;
    gEffectState.bulletHitFxC = 1;
    gEffectState.shotFxKind = 0;
    // A cell is 40 pixels wide, so a target two columns right of the hero puts the bullet at 250.
    gEffectState.shotFxX = (t.x - gHeroState.heroX) * 40 + 170;
    gEffectState.shotFxY = 0;
    for (int i = 0; i < 4; ++i) {
      PresentFrame();
      // Four steps of ten pixels per row bring it down to the target's row: on the hero's own row
      // each step is 40 and the fall ends at 160.
      gEffectState.shotFxY += (t.y - gHeroState.heroY + 4) * 10;
    }
    m.specialRequest = 0;
    m.attackAnim = 0;
    m.attacking = 0;
    gRenderState.monsterAnimFrame = 0;
    gEffectState.bulletHitFxC = 0;
    gEffectState.overlaySelector = 0;
    int64_t a = LevelScaled(MonsterKindAt(m.kind).attack, m.level) + m.attackBonus;
    if (a < 2) a = 1;
    // The attack grows with its square: 16 becomes 16 + 32 = 48.
    a = a + a * a * 2 / 16;
    const int64_t defence = LevelScaled(MonsterKindAt(t.kind).defence, t.level);
    // Each point of defence takes a sixteenth, truncated each time, so 48 against defence 2 goes
    // 45, then 42. The loop stops early once nothing is left.
    for (int64_t i = 0; i < defence && a != 0; ++i) a = a * 15 / 16;
    // The factor runs from 111 to 143 over 128, so 42 deals 37 to 47. The added 1 lets even a
    // spent attack hurt.
    gHeroState.damageValue = ClampDamage((GetRand(32) + 111) * a / 128 + 1);
    gHeroState.messageWorkLine[0] = '\0';
    // attackerKind is raised for this one call and lowered right after, so later damage isn't
    // counted as this bullet's.
    gHeroState.attackerKind = 1;
    DamageMonster(target);
    gHeroState.attackerKind = 0;
    gHeroState.heroDashing = 0;
    return;
  }
  m.attackAnim = 1;
  PlayBulletFall(gEffectState.bulletHitFxC, path);
  EndBulletFall(m, gEffectState.bulletHitFxC);
  // Only the bullet aimed at the hero gets this far; the recruited one returned above without
  // asking his defences.
  ResolveShotAgainstHero();
  if (gMonsterState.shotDeflected == 1) return;
  if (Ability(127) && GetRand(3) == 0) {
    IronSandTurns("弾丸を砂鉄ではじいた！");
    return;
  }
  FallingBulletHits(m, 30, lines::kBendingHit, 240);
}
