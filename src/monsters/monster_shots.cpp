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
#include "effects/effect_rows_first.h"   // up: the shooters' launch pictures
#include "effects/effect_rows_middle.h"  // up: the falling bullets' pictures
#include "effects/effects_state.h"       // up: the hit and burn pictures
#include "effects/overlay_protocol.h"    // up: plays the pictures it starts
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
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
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the pull
#include "render/effect_layer.h"      // up: the shot's picture in flight
#include "render/hero_sprite.h"       // up: the hit picture on the hero
#include "render/render_state.h"      // up: the shooter's pictures

int32_t gShotInProgress = 0;
uint8_t gShotDeflected = 0;
uint8_t gAirShotBlast = 0;
int32_t gWordStickerKind = 0;
int32_t gWordFxFrame = 0;
int32_t gWordFxX = 0;
int32_t gWordFxY = 0;
int32_t gStickerShown = 0;
int32_t gHitFxFrontAlt = 0;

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
  int64_t d = RollBlowOnHero(m);
  if (m.kind == 155) d *= gMagnetLevel + 1;
  if (gHeroDefenceUp == 1) d = d * 2 / 3;
  if (withFrozenAndBerserk) {
    if (gHeroFrozenTurns != 0) d = d * 3 / 2;
    if (m.berserkTurns > 0) d = d * 3 / 2;
  }
  if (Ability(205)) d = d * 2 / 3;
  if (gShotDamageDown == 1) d = d * 2 / 3;
  return d < 1 ? 1 : d;
}


// The deflected outcome shared by every defence.
void Deflected() {
  gShotDeflected = 1;
  gHeroDashing = 0;
  gAirShotBlast = 0;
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
  for (int d = 1; d <= 10; ++d) {
    const int x = ClampX(m.x + DirDx(m.facing) * d);
    const int y = ClampY(m.y + DirDy(m.facing) * d);
    if (MonsterSlotAt(x, y) != 0) return false;
    for (int oy = -d; oy <= d; ++oy)
      for (int ox = -d; ox <= d; ++ox)
        if ((ox == -d || ox == d || oy == -d || oy == d) && monster_cells::HeroAt(m.x + ox, m.y + oy)) return true;
  }
  return true;
}

void PlayLaunch(MonsterRecord& m, int slot) {
  const int kind = m.kind;
  if (IsOneOf(kind, {121, 126, 151, 169, 172})) {
    if (kind == 151 || kind == 172) PlaySoundEffect(160);
    gMonsterShotFxSlot = slot;
    OverlayScope<int32_t> scope(1, gMonsterShotFxStep);
    for (int v = 1; v <= 10; ++v) {
      gMonsterShotFxStep = v;
      gMonsterFxFrame = 3;
      PresentFrame();
    }
  } else if (kind == 21) {
    PlaySoundEffect(159);
    PresentFrames(2);
    for (int i = 0; i < 10; ++i) {
      gMonsterFxFrame = 3;
      PresentFrame();
    }
  } else if (kind == 141 || kind == 136) {
    if (kind == 136) gShotInProgress = 1;
    const int frames = kind == 141 ? 7 : 5;
    for (int i = 0; i < frames; ++i) {
      gMonsterFxFrame = 2;
      PresentFrame();
    }
  } else if (kind == 76) {
    gWordStickerKind = GetRand(2);
    gShotVariant = gWordStickerKind;
    gWordFxX = ability::ScreenX(m.x);
    gWordFxY = ability::SceneY(m.y);
    m.attacking = 1;
    gMonsterAnimFrame = 2;
    for (int i = 0; i < 4; ++i) {
      gMonsterFxFrame = 2;
      PresentFrame();
    }
    PlaySoundEffect(123);
    {
      OverlayScope<int32_t> scope(1, gWordFxFrame);
      for (int v = 1; v <= 8; ++v) {
        gWordFxFrame = v;
        PresentFrames(2);
      }
    }
    m.attacking = 0;
    gMonsterAnimFrame = 0;
  } else if (IsOneOf(kind, {113, 120, 171})) {
    gMonsterFxFrame = 1;
    m.attackAnim = 1;
    gDrawFigure = 1;
  }
}

// A confusing shot strikes a monster on its way: the monster is confused and
// woken.
void ConfuseMonsterOnCell(MonsterRecord& target, int x, int y) {
  gHitFxAtCell = 1;
  gHitFxFrontAlt = 1;
  gHitFxFrame = 1;
  gHitFxX = x - gHeroX + 4;
  gHitFxY = y - gHeroY + 4;
  target.pose = 1;
  PresentFrames(5);
  gHitFxAtCell = 0;
  gHitFxFrontAlt = 0;
  gHitFxFrame = 0;
  target.pose = 0;
  target.sleep = 0;
  target.stunTurns = 0;
  target.confusedTurns = 1;
}

bool IsConfusingShot(int kind) { return IsOneOf(kind, {80, 45, 158, 120}); }

// ---- What reaches the hero --------------------------------------------------

void ConfuseHero(int kind) {
  PlaySoundEffect(kind == 80 ? 183 : 193);
  gHitFxOnHero = 1;
  if (kind == 80) {
    Replace(2, lines::kSpitHit, "思うように動けなくなった！");
  } else if (kind == 120) {
    Replace(2, lines::kDogHit, "混乱してしまった！");
  } else {
    Replace(2, lines::kHairHit, "思うように動けなくなった！");
  }
  PresentFrames(6);
  gHitFxOnHero = 0;
  PlaySoundEffect(134);
  gHeroConfused = 1;
}

// The air bullet: held on his cell, unless a kind-137 monster is near the
// shooter's room (the bullet bursts) or he is fixed already. True when it
// held him.
bool AirBulletHolds(MonsterRecord& shooter) {
  gAirShotBlast = 0;
  for (int slot = 0; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& k = gMonsters[slot];
    if (k.kind != 137 || k.room == kTileCorridor) continue;
    if (k.room == shooter.room) gAirShotBlast = 1;
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& o : around)
      if (TileAt(k.x + o[0], k.y + o[1]) == shooter.room) gAirShotBlast = 1;
  }
  if (gHeroFixedInPlace != 0 || gAirShotBlast != 0) return false;
  gHitFxOnHero = 1;
  Replace(2, "空気弾が体にまとわりついた。", "体が動かない！");
  PresentFrames(10);
  gHeldAtX = gHeroX;
  gHeldAtY = gHeroY;
  gHeroFixedInPlace = 1;
  gHeroFixedHoldTurns = 0;
  gHitFxOnHero = 0;
  shooter.sleep = 6;
  return true;
}

void BombGift(int facing) {
  gHeroFacing = 2;
  gBombGiftShown = 1;
  gOverlaySelector = 1;
  gShrinkFxShown = 1;
  Replace(2, "これで安心して熟睡できる…");
  WaitForConfirmKey();
  gBombGiftShown = 0;
  gOverlaySelector = 0;
  gShrinkFxShown = 0;
  ExplodeAroundHero();
  gHeroFacing = static_cast<uint8_t>(facing);
}

// A word sticks on the hero, who turns to face the screen: `shown` 1 the
// sizzling word, 2 the explosion word.
void StickWord(int shown, const char* line) {
  gHeroFacing = 2;
  gHitFxOnHero = 2;
  gStickerShown = shown;
  gOverlaySelector = 1;
  Replace(2, line);
  WaitForConfirmKey();
}

void ExplosionWord() {
  StickWord(2, "「ドッグォン」の文字が貼りついた！");
  gBlastX = gHeroX;
  gBlastY = gHeroY;
  ReleaseHeroHold();
  PlaySoundEffect(180);
  for (int v = 1; v <= 14; ++v) {
    gShotBlastFxStep = static_cast<uint8_t>(v);
    PresentFrame();
  }
  gShotBlastFxStep = 0;
  gStickerShown = 0;
  gOverlaySelector = 0;
  PlaySoundEffect(216);
  PlayHeroLiftedAway();
  gHeroHidden = 0;
  gHitFxOnHero = 0;
  WarpHeroToRandomTile();
  for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    gMonsters[slot].turnAction = 0;
    gMonsters[slot].specialRequest = 0;
  }
}

void SizzlingWord(int facing) {
  StickWord(1, "「ドジュウ」の文字が貼りついた！");
  PlaySoundEffect(175);
  for (int v = 1; v <= 20; ++v) {
    gBurnFoodFxStep = static_cast<uint8_t>(v);
    gMessageAge = 0;
    PresentFrame();
  }
  gBurnFoodFxStep = 0;
  gStickerShown = 0;
  gOverlaySelector = 0;
  bool cooked = false;
  for (int slot = 1; slot <= gInventoryCount && slot < kInventoryRecords; ++slot) {
    const int before = gInventory[slot].kind;
    const int after = BurntFoodKind(before);
    if (after == 0) continue;
    gInventory[slot].kind = after;
    Append(2, Formatted("%sは", ItemKindAt(before).name), Formatted("%sになった！", ItemKindAt(after).name));
    cooked = true;
    break;
  }
  if (!cooked) Append(2, "しかし何も起こらなかった。");
  gHitFxOnHero = 0;
  gHeroFacing = static_cast<uint8_t>(facing);
}

// The plain hit of a shot named `name`.
void PlainHit(MonsterRecord& m, const char* name) {
  const int kind = m.kind;
  if (kind != 113) {
    ResolveShotAgainstHero();
    if (gShotDeflected == 1) return;
  }
  if (Ability(127) && IsOneOf(kind, {56, 155, 184})) {
    IronSandTurns(kind == 155 ? "ﾎﾞﾙﾄとﾅｯﾄを砂鉄ではじいた！" : "弾丸を砂鉄ではじいた！");
    return;
  }
  gHeroFrozenTurns = 0;
  gHitFxFrame = 1;
  gHitFxOnHero = 1;
  PlayMonsterShotSound(kind);
  const int32_t d = ClampDamage(ApplyDamageShield(ShotBlowOnHero(m, false)));
  if (kind == 21 && gAirShotBlast == 1) {
    ExplodeAroundHero();
    gAirShotBlast = 0;
    return;
  }
  gDamageValue = d;
  const bool fell = TakeMonsterDamage(d, true);
  if (fell && !BlameCanBeTransferred()) FallToMonster(ShotCause(kind), false);
  Replace(2, Formatted("%s を喰らった！", name), Formatted("%dのダメージをうけた。", d));
  if (kind == 136 && gHeroHp > 0 && GetRand(3) == 0 && gHeroParalysedTurns == 0 && gEquippedAbilityKind != 116 &&
      gHeroChargedAttack == 0) {
    WaitForConfirmKey();
    PlaySoundEffect(120);
    gHeroParalysedTurns = 7;
    Append(2, "ビリっときたあああああ！！");
  }
  PresentFrames(9);
  if (gHeroHp < 1 && BlameCanBeTransferred()) TransferBlame();
  if ((kind == 151 || kind == 172) && gHeroHp > 0) MeltHeroPower();
  gHeroDashing = 0;
  gHitFxOnHero = 0;
}

// ---- The falling bullets ----------------------------------------------------

// The fall from the top of the screen: four frames along path 0 (straight
// down the middle), 1 (from the left) or 2 (from the right).
void PlayBulletFall(uint8_t& picture, int path) {
  gOverlaySelector = 1;
  picture = 1;
  gShotFxKind = static_cast<uint8_t>(path);
  gShotFxX = gShotFxKind == 0 ? 160 : gShotFxKind == 1 ? 0 : 320;
  gShotFxY = 0;
  for (int i = 0; i < 4; ++i) {
    PresentFrame();
    gShotFxY += 40;
    if (gShotFxKind == 1) gShotFxX += 40;
    if (gShotFxKind == 2) gShotFxX -= 40;
  }
}

void EndBulletFall(MonsterRecord& m, uint8_t& picture) {
  m.specialRequest = 0;
  picture = 0;
  gShotFxKind = 0;
  gOverlaySelector = 0;
  m.attackAnim = 0;
}

// The bullet rising from the shooter's cell (picture A, B or C).
template <typename T>
void PlayBulletRise(MonsterRecord& m, T& rise) {
  m.attackAnim = 1;
  gShotFxCol = m.x;
  gShotFxRow = m.y;
  gMonsterFxFrame = 1;
  PlaySoundEffect(116);
  PlayOverlaySteps(rise, 10);
  m.attackAnim = 0;
  gMonsterFxFrame = 0;
}

// A falling bullet strikes the hero for `base` (plus the level term), the
// hero's reductions and the shield; its line and cause.
void FallingBulletHits(const MonsterRecord& m, int base, const char* line0, int cause) {
  int64_t d = base;
  if (m.level >= 2) d += 2 * m.level - 2;
  if (gHeroFrozenTurns != 0) d = d * 3 / 2;
  if (Ability(205)) d = d * 2 / 3;
  if (gShotDamageDown == 1) d = d * 2 / 3;
  const int32_t dealt = ClampDamage(ApplyDamageShield(d));
  ability::ShowHeroStruck(dealt, 104, line0);
  PresentFrames(8);
  gHitFxOnHero = 0;
  HurtHeroByMonster(dealt, true, cause, true);
  gHeroDashing = 0;
}

// Kind 30 reads its comic of prophecies: the factor of its next bullet goes
// into kindParam (1 double, 2 triple, 3 half).
void ReadProphecy(MonsterRecord& m) {
  gHeroDashing = 0;
  m.attackAnim = 0;
  Replace(2, ability::Named(m.kind, lines::kComicRead));
  PlaySoundEffect(118);
  m.attacking = 1;
  for (int i = 0; i < 10; ++i) {
    ability::Phase(4, 1);
    ability::Phase(5, 1);
  }
  gMonsterAnimFrame = 6;
  ability::Say(lines::kNewPage);
  WaitForConfirmKey();
  PlaySoundEffect(118);
  Append(2, lines::kNextAttack);
  WaitForConfirmKey();
  PlaySoundEffect(118);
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
  gMonsterAnimFrame = 0;
}

// Kind 46 scatters glass round the hero: true when a trap was laid.
bool ScatterGlass(MonsterRecord& m) {
  if (GetRand(2) != 0 || gTrapCount >= 50) return false;
  int laid = 0;
  for (int y = gHeroY - 1; y <= gHeroY + 1; ++y) {
    for (int x = gHeroX - 1; x <= gHeroX + 1; ++x) {
      const int tile = TileAt(x, y);
      if (tile == kTileWall || tile == kTileWater) continue;
      const int at = GridIndex(x, y);
      if (gFloorItemGrid[at] != 0 || gTrapGrid[at] != 0 || gStairsGrid[at] != 0) continue;
      gTrapPlaceSingle = 1;
      gMonsterHouseSpawn = 1;
      gTrapReqGlass = 1;
      gTrapAllowCorridor = 1;
      gPlaceX = x;
      gPlaceY = y;
      const int before = gTrapCount;
      PlaceTrap(x, y);
      gTrapPlaceSingle = 0;
      gMonsterHouseSpawn = 0;
      gTrapReqGlass = 0;
      gTrapAllowCorridor = 0;
      m.blinked = 1;
      m.turnAction = 0;
      if (gTrapCount > before) ++laid;
      PresentFrame();
    }
  }
  if (laid == 0) return false;
  PlaySoundEffect(205);
  Replace(2, lines::kShardCall);
  m.attackAnim = 0;
  return true;
}

}  // namespace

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

void ResolveShotAgainstHero() {
  gShotDeflected = 0;
  if (gBulletStopper == 1) {
    Replace(1, "弾丸を止めた！");
    PresentFrames(6);
    Deflected();
    return;
  }
  if ((Ability(397) && GetRand(1) == 0) || (Ability(304) && GetRand(3) == 0)) {
    PlaySoundEffect(175);
    Replace(1, "弾丸は燃え尽きて届かなかった");
    gSparkFxX = 160;
    gSparkFxY = 150;
    PlayOverlaySteps(gSparkFxStep, 6);
    Deflected();
    return;
  }
  if (Ability(134) && GetRand(4) == 0) {
    PlaySoundEffect(105);
    Replace(1, "相手に攻撃ｴﾈﾙｷﾞｰを返した");
    Deflected();
    PresentFrames(20);
    const int slot = gCurrentMonster;
    if (!IsLiveSlot(slot)) return;
    gDamageValue = ClampDamage(ShotBlowOnHero(gMonsters[slot], true));
    gMessageWorkLine[0] = '\0';
    DamageMonster(slot);
  }
}

void ApplyShotStatusEffect() {
  MonsterRecord& m = Acting();
  const int facing = gHeroFacing;
  gStrikeMarkerMode = 0;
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
  if (kind == 76 && gWordStickerKind == 1) {
    ExplosionWord();
    return;
  }
  if (kind == 76 && gWordStickerKind == 0) {
    SizzlingWord(facing);
    return;
  }
  PlainHit(m, ShotName(kind));
}

void FireMonsterShot() {
  const int slot = gCurrentMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gMonsters[slot];
  gHeroDashing = 0;
  gShotFramePx = ShotPictureOffset(m.facing);
  if (m.kind == 15) {
    gFreezeFxCol = m.x;
    gFreezeFxRow = m.y;
    PlayOverlaySteps(gMonsterFreezeFxStep, 20);
  }
  if (m.kind == 47 || m.kind == 67) {
    if (!LineClearForPull(m)) return;
    m.attackAnim = 1;
    gHitFxX = ability::ScreenX(m.x);
    gHitFxY = ability::ScreenY(m.y);
    gMonsterFxFrame = 1;
    gDrawFigure = 1;
    PlaySoundEffect(121);
    PlayOverlaySteps(gMonsterVanishFxStep, 10);
    m.attackAnim = 0;
    gMonsterFxFrame = 0;
    gDrawFigure = 0;
  }
  gFlightX = m.x;
  gFlightY = m.y;
  m.attackAnim = 1;
  gMonsterFxFrame = 1;
  PlayLaunch(m, slot);
  gStrikeMarkerMode = 1;
  gShotInProgress = 1;
  PlayMonsterAbilitySound();
  PresentFrame();
  for (int step = 0; step < 10; ++step) {
    gFlightPrevX = gFlightX;
    gFlightPrevY = gFlightY;
    gFlightX = ClampX(gFlightX + DirDx(m.facing));
    gFlightY = ClampY(gFlightY + DirDy(m.facing));
    const int at = GridIndex(gFlightX, gFlightY);
    const int hit = gMonsterGrid[at];
    if (hit != 0 && hit != gExemptMonsterSlot && IsLiveSlot(hit)) {
      MonsterRecord& target = gMonsters[hit];
      const bool passes = IsOneOf(m.kind, {40, 41, 42}) && IsOneOf(target.kind, {40, 41, 42, 54, 65});
      if (!passes) {
        if (IsConfusingShot(m.kind)) {
          ConfuseMonsterOnCell(target, gFlightX, gFlightY);
        } else {
          ApplyMonsterVsMonsterDamage();
        }
        break;
      }
    }
    if (gHeroCellMark[at] == 1 && gTimeErased == 0) {
      ApplyShotStatusEffect();
      break;
    }
    if (gTileMap[at] == kTileWall) break;
    gShotAtCellCentre = 1;
    PresentFrame();
    gShotAtCellCentre = 0;
    gStrikeMarkerMode = 2;
    PresentFrame();
  }
  m.attackAnim = 0;
  gMonsterFxFrame = 0;
  gDrawFigure = 0;
  gShotInProgress = 0;
  gStrikeMarkerMode = 0;
  gShotVariant = 0;
}

void MeltHeroPower() {
  if (gEquippedAttackKind == 0 && gEquippedDefenceKind == 0) {
    PresentFrames(10);
    return;
  }
  auto firstIn = [](int32_t mask) {
    for (int i = 1; i <= gInventoryCount && i < kInventoryRecords && i < 32; ++i)
      if ((mask >> i) & 1) return i;
    return 0;
  };
  const int attack = gEquippedAttackKind != 0 ? firstIn(gEquippedAttackSlotMask) : 0;
  const int defence = gEquippedDefenceKind != 0 ? firstIn(gEquippedDefenceSlotMask) : 0;
  const bool attackHasPlus = attack != 0 && gInventory[attack].plus != 0;
  const bool defenceHasPlus = defence != 0 && gInventory[defence].plus != 0;
  int chosen = 0;  // 1 the attack DISC, 2 the defence DISC
  if (attackHasPlus && defenceHasPlus) {
    chosen = GetRand(1) + 1;
  } else if (attackHasPlus) {
    chosen = 1;
  } else if (defenceHasPlus) {
    chosen = 2;
  }
  if (chosen != 0) {
    ItemRecord& disc = gInventory[chosen == 1 ? attack : defence];
    const char* kindName = ItemKindAt(disc.kind).name;
    const std::string name = disc.star != 0 ? Formatted("☆%s", kindName) : std::string(kindName);
    WaitForConfirmKey();
    Append(2, lines::kStandMelting);
    WaitForConfirmKey();
    if (disc.curse == 2) {
      disc.curse = 0;
      Append(2, Formatted("%sを", name.c_str()), "守っていたオーラは消えてしまった…");
    } else {
      disc.plus -= 1;
      if (chosen == 1) {
        gAttackBonus -= 1;
        gAttackDiscBonus -= 1;
      } else {
        gDefenceBonus -= 1;
        gDefenceDiscBonus -= 1;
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
      m.facing = static_cast<uint8_t>(savedFacing);
      return;
    }
  }
  // The front cell is taken only when the hero could stand there.
  if (!InGrid(x, y) || monster_cells::IsWall(x, y) || (MonsterSlotAt(x, y) != 0 && !monster_cells::HeroAt(x, y)))
    return;
  const int fromX = gHeroX;
  const int fromY = gHeroY;
  gHeroCellMark[GridIndex(fromX, fromY)] = 0;
  gHeroCellMark[GridIndex(x, y)] = 1;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  UpdateAfterHeroMove();
  if (gRoomMarks[GridIndex(fromX, fromY)] > 0 && gRoomMarks[GridIndex(x, y)] == 0 && gThiefAlarm == 0) {
    RaiseThiefAlarm();
  }
  BuildMiniMap();
  PresentFrames(10);
  Append(2, ability::Named(m.kind, lines::kPulledTail), "「【瞬間移動】ってやつさあ～～っ」");
  gHitFxOnHero = 0;
  gHeroDashing = 0;
  for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    gMonsters[slot].turnAction = 0;
    gMonsters[slot].specialRequest = 0;
  }
}

void DropSkyBullet() {
  const int slot = gCurrentMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gMonsters[slot];
  const int kind = m.kind;
  // Kind 30 draws first whether it reads its comic, which it does only
  // while no prophecy is pending.
  if (kind == 30 && GetRand(1) == 0 && m.kindParam == 0) {
    ReadProphecy(m);
    return;
  }
  uint8_t* picture = &gBulletHitFxA;
  if (kind == 99) {
    picture = &gBulletHitFxB;
    PlayBulletRise(m, gBulletRiseFxB);
    m.specialRequest = 0;
  } else {
    gHeroDashing = 0;
    PlaySoundEffect(141);
    ability::PoseThrough(m, {{2, 1}, {3, 1}, {2, 1}, {3, 1}, {2, 1}, {3, 1}, {1, 1}});
    PlayBulletRise(m, gBulletRiseFxA);
    if (kind == 46 && ScatterGlass(m)) return;
  }
  m.attackAnim = 1;
  PlayBulletFall(*picture, GetRand(2));
  EndBulletFall(m, *picture);
  ResolveShotAgainstHero();
  if (gShotDeflected == 1) return;
  if (kind == 99 && Ability(127) && GetRand(2) == 0) {
    IronSandTurns("弾丸を砂鉄ではじいた！");
    return;
  }
  int base = 15;
  int cause = 355;
  const char* line0 = lines::kSkyBulletHit;
  if (kind == 30) {
    static constexpr int kByProphecy[4] = {30, 60, 90, 15};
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
  const int slot = gCurrentMonster;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gMonsters[slot];
  const bool recruited = (m.flags & 0x1000000) != 0;
  int target = 0;
  if (recruited) {
    target = m.specialRequest;
    // Refused: a target slot outside the table, empty or dead.
    if (!IsLiveSlot(target) || gMonsters[target].hp <= 0) {
      m.specialRequest = 0;
      return;
    }
  }
  gMonsterFxFrame = 1;
  m.attackAnim = 1;
  gHeroDashing = 0;
  const int left = std::max(gHeroX - 5, 5);
  const int right = std::min(gHeroX + 5, 56);
  const int top = std::max(gHeroY - 5, 5);
  const int bottom = std::min(gHeroY + 5, 37);
  if (m.x > left && m.x < right && m.y > top && m.y < bottom) {
    ability::PoseThrough(m, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {3, 3}, {4, 3}, {6, 1}, {7, 1}});
  }
  gShotFxCol = m.x;
  gShotFxRow = m.y;
  PlaySoundEffect(116);
  PlayOverlaySteps(gBulletRiseFxC, 10);
  gMonsterFxFrame = 0;
  // One draw of the path serves the whole bullet (a recruited shooter's
  // bullet falls straight whatever it drew).
  const int path = GetRand(2);
  if (recruited) {
    const MonsterRecord& t = gMonsters[target];
    gOverlaySelector = 1;
    gBulletHitFxC = 1;
    gShotFxKind = 0;
    gShotFxX = (t.x - gHeroX) * 40 + 170;
    gShotFxY = 0;
    for (int i = 0; i < 4; ++i) {
      PresentFrame();
      gShotFxY += (t.y - gHeroY + 4) * 10;
    }
    m.specialRequest = 0;
    m.attackAnim = 0;
    m.attacking = 0;
    gMonsterAnimFrame = 0;
    gBulletHitFxC = 0;
    gOverlaySelector = 0;
    int64_t a = LevelScaled(MonsterKindAt(m.kind).attack, m.level) + m.attackBonus;
    if (a < 2) a = 1;
    a = a + a * a * 2 / 16;
    const int64_t defence = LevelScaled(MonsterKindAt(t.kind).defence, t.level);
    for (int64_t i = 0; i < defence && a != 0; ++i) a = a * 15 / 16;
    gDamageValue = ClampDamage((GetRand(32) + 111) * a / 128 + 1);
    gMessageWorkLine[0] = '\0';
    gAttackerKind = 1;
    DamageMonster(target);
    gAttackerKind = 0;
    gHeroDashing = 0;
    return;
  }
  m.attackAnim = 1;
  PlayBulletFall(gBulletHitFxC, path);
  EndBulletFall(m, gBulletHitFxC);
  ResolveShotAgainstHero();
  if (gShotDeflected == 1) return;
  if (Ability(127) && GetRand(3) == 0) {
    IronSandTurns("弾丸を砂鉄ではじいた！");
    return;
  }
  FallingBulletHits(m, 30, lines::kBendingHit, 240);
}
