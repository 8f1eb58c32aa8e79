// The traps of kinds 1 to 32 and the rose thorn (kind 95) acting on the hero.
// Each handler is a short scene played inside the world turn: it starts with
// the stepping line shown in line 0 of the message window and ends with the
// overlay, the firing flag and the hit effect off (the pitfall leaves the
// last two for the next floor to replace).
#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "floors/trap_scene.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/turn_cycle.h"
#include "hero/world_turn.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/map_objects.h"  // up: sets the thorn pose
#include "render/render_state.h"  // up: sets what the picture shows

using namespace trapscene;

namespace {

// Powers, creatures and figures of this world that the trap texts name.
constexpr const char* kPowerMemoryEraser = "メモリー・イレイザー";
constexpr const char* kPowerSoftBody = "ゴム・ボディ";
constexpr const char* kPowerStoneGuard = "ストーン";
constexpr const char* kCreatureBat = "コウモリ";
constexpr const char* kPowerEarth = "アース";
constexpr const char* kPowerMist = "ミスト";
constexpr const char* kPowerHermit = "ハーミット";
constexpr const char* kPowerCrash = "クラッシュ";

constexpr int kNameBufferBytes = 30;

int CarriedCount() {
  if (gInventoryCount < 0) return 0;
  return gInventoryCount < kBagCapacity ? gInventoryCount : kBagCapacity;
}


void HitEffect(int on) { gHitFxFront = on; }

// The end of a scene: overlay, firing and hit effect off.
void AllOff(int t) {
  gOverlaySelector = 0;
  SetFiring(t, 0);
  HitEffect(0);
}


// A container that breaks open, releasing what it holds.
bool IsBreakableContainer(int kind) { return kind >= 800 && kind <= 889; }

// The landing search from (x, y): true with the cell in (gDropCellX,
// gDropCellY) when an item can rest there.
bool LandingCellFrom(int x, int y) {
  FindLandingCellFrom(x, y);
  return gDropCellFound != 0 && InGrid(gDropCellX, gDropCellY);
}

}  // namespace

// Kind 1: the spirit drops by one.
void TrapLowerSpirit(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  PlaySoundEffect(156);
  Picture(gLowerSpiritFxStep, 10);
  Report("精神力が退化してしまった！");
  PlaySoundEffect(164);
  PresentFrames(10);
  if (Active(207)) {
    PlaySoundEffect(163);
    Pair("と思ったが、装備中のDISCによって", "若返りを防いだ！", 1);
  } else if (gHeroSpirit > 0) {
    gHeroSpirit -= 1;
  }
  AllOff(t);
}

// Kind 2: the map, or in some dungeons one identified kind, is forgotten.
void TrapForgetMap(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  PlaySoundEffect(161);
  PresentFrames(10);
  AllOff(t);
  gForgetChoice = (gArea == 2 || gArea == 3 || gArea == 5) ? GetRand(1) : 0;
  if (gResonanceKind == 170) {
    char line[80];
    std::snprintf(line, sizeof line, "%sが効かない！", kPowerMemoryEraser);
    PlaySoundEffect(163);
    Pair("共鳴効果で", line, 1);
    gForgetChoice = 3;
    return;
  }
  if (gForgetChoice == 1) {
    int candidates[kItemKindRows];
    int count = 0;
    for (int k = 560; k <= 599; ++k)
      if (k != 583 && gKindKnown[k] != 0) candidates[count++] = k;
    if (gKindKnown[800] != 0) candidates[count++] = 800;
    for (int k = 805; k <= 894; ++k)
      if (gKindKnown[k] != 0) candidates[count++] = k;
    if (count == 0) {
      gForgetChoice = 0;
    } else {
      Report("識別したｱｲﾃﾑを１つ忘れてしまった！");
      PlaySoundEffect(164);
      gKindKnown[candidates[GetRand(count - 1)]] = 0;
      gKindKnown[583] = 1;
      return;
    }
  }
  Report("地形とｱｲﾃﾑの位置を忘れてしまった！");
  std::memset(gAutomap, 0, sizeof gAutomap);
  std::memset(gRoomVisited, 0, sizeof gRoomVisited);
  gStairsKnown = 0;
  gFeature2Known = 0;
  gAllItemsShown = 0;
  gFloorMapRevealed = 0;
  for (int i = 1; i <= gFloorItemCount && i < kMaxFloorItems; ++i) gFloorItems[i].seen = 0;
  for (int i = 1; i <= gTrapCount && i < kMaxTraps; ++i) gTraps[i].revealed = 0;
  RevealRoomOnAutomap();
  UpdateAfterHeroMove();
  BuildMiniMap();
  PlaySoundEffect(164);
}

// Kind 3: a fist from the ground.
void TrapHitFromBelow(int t) {
  const int d = GetRand(9) + gHeroHp / 5;
  gDamageValue = d;
  gFxTargetX = gHeroX;
  gFxTargetY = gHeroY;
  SetFiring(t, 1);
  HitEffect(1);
  gHitFxFrame = 1;
  Picture(gHoleFxStep, 10, 1, 3, 103);
  Hurt(d, 230);
  ReportF("%dのダメージをうけた！", d);
  PresentFrames(10);
  AllOff(t);
}

// Kind 4: ten more traps are dug up on the floor.
void TrapDigUpTraps(int t) {
  SetFiring(t, 1);
  PresentFrames(10);
  SetFiring(t, 0);
  Report("地面の記憶を呼び出した！");
  for (int i = 0; i < 2; ++i) {
    PlaySoundEffect(166);
    PresentFrames(10);
  }
  gTrapPlaceSingle = 1;
  for (int i = 0; i < 10; ++i) PlaceTrap(0, 0);
  gTrapPlaceSingle = 0;
  Pair("罠がたくさん現れたようだ…", "");
  BuildMiniMap();
  PresentFrames(10);
  RemoveTrap(t);
}

// Kind 5: the cat's owner comes for the hero.
void TrapCatBag(int t) {
  Report("「ボ ﾑ ギ ！」");
  PresentFrames(20);
  gSpawnSucceeded = 0;
  gSpawnReqCatBag = 1;
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gSpawnReqCatBag = 0;
  if (gSpawnSucceeded == 0) {
    Lines("しかし何も起こらなかった。", "");
    return;
  }
  BuildMiniMap();
  Pair("「おいッ！ 猫を殺しておいて", "　タダで帰れると思ってんのか？」");
  RemoveTrap(t);
  const MonsterRecord& m = gMonsters[gCurrentMonster];
  gSparkFxX = (m.x - gHeroX + 4) * 40;
  gSparkFxY = (m.y - gHeroY + 4) * 40;
  PlaySoundEffect(168);
  gOverlaySelector = 1;
  for (gSparkFxStep = 1; gSparkFxStep <= 10; ++gSparkFxStep) {
    gMessageAge = 0;
    PresentFrame();
  }
  gSparkFxStep = 0;
  gOverlaySelector = 0;
}

// Kind 6: the hero falls to the next floor, unless his shooting item flies
// him over the hole.
void TrapPitfall(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  if (gEquippedShotKind == 411) {
    LoadMonsterImages(3);
    PlaySoundEffect(190);
    gOverlaySelector = 1;
    gPitfallDropFxStep = 1;
    SteppedFrames(gPitfallDropFxStep, 5);
    Report("「ブーーーン」");
    SteppedFrames(gPitfallDropFxStep, 13);
    gTrapAnimStep = 2;
    SteppedFrames(gPitfallDropFxStep, 1);
    gTrapAnimStep = 1;
    SteppedFrames(gPitfallDropFxStep, 1);
    gTrapAnimStep = 0;
    SetFiring(t, 0);
    SteppedFrames(gPitfallDropFxStep, 4);
    HitEffect(0);
    gPitfallDropFxStep = 0;
    gOverlaySelector = 0;
    return;
  }
  gOverlaySelector = 1;
  gPitfallFxStep = 1;
  SteppedFrames(gPitfallFxStep, 10);
  Report("下の階に引きずり込まれた！");
  PlaySoundEffect(135);
  SteppedFrames(gPitfallFxStep, 8);
  gOverlaySelector = 0;
  gPitfallFxStep = 0;
  // Firing and the hit effect stay on; the next floor replaces them.
  gFallPending = 1;
}

// Kind 7: half the hero's HP (a quarter with shooting item 403).
void TrapBoulder(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gBoulderFxStep, 14);
  const bool guarded = gEquippedShotKind == 403;
  const int d = guarded ? gHeroHp / 4 : gHeroHp / 2;
  Hurt(d, 231);
  Report("巨大な岩に押しつぶされた！");
  if (guarded) {
    Wait();
    Pair("しかし、装備中のDISCのおかげで", "ダメージが少なかった。", 1);
  }
  PresentFrames(14);
  AllOff(t);
}

// Kind 8: the hero is frozen for a turn.
void TrapFreeze(int t) {
  PlaySoundEffect(126);
  SetFiring(t, 1);
  HitEffect(1);
  gHitFxFrame = 1;
  gHitFxSmall = 1;
  gHeroFrozenTurns = 1;
  Report("体が凍ってしまった！");
  PlaySoundEffect(126);
  PresentFrames(10);
  AllOff(t);
  PresentFrames(10);
  const bool equipment = gEquippedAbilityKind == 109 || gEquippedAbilityKind == 202 || gEquippedShotKind == 404;
  if (equipment || gColdFireResist == 1) {
    Wait();
    gHeroFrozenTurns = 0;
    if (gColdFireResist == 1) {
      Pair("しかし、冷たいのに強くなっていて", "氷漬けを解除できた。", 1);
    } else {
      Pair("しかし、装備中のDISCのおかげで", "氷漬けを解除できた。", 1);
    }
  }
}

// Kind 9: the hero bounces away to a random cell.
void TrapBounce(int t) {
  Report("地面に「ボョヨオン」と書かれていた！");
  gMessageAge = 0;
  PresentFrames(15);
  PlaySoundEffect(169);
  SetFiring(t, 1);
  HitEffect(1);
  gHeroHidden = 1;
  gHeroLiftPx = 160;
  gOverlaySelector = 1;
  for (gBounceFxStep = 1; gBounceFxStep <= 8; ++gBounceFxStep) {
    PresentFrame();
    gHeroLiftPx -= 20;
  }
  gBounceFxStep = 0;
  gHeroHidden = 0;
  gHeroLiftPx = 0;
  AllOff(t);
  WarpHeroToRandomTile();
}

// Kind 10: the hero is anchored to his cell.
void TrapFixInPlace(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  gHitFxSmall = 1;
  gOverlaySelector = 1;
  for (gFixInPlaceFxStep = 1; gFixInPlaceFxStep <= 29; ++gFixInPlaceFxStep) {
    if (gFixInPlaceFxStep == 3) {
      gHitFxFrame = 1;
      PlaySoundEffect(103);
    }
    KeepWindow();
    PresentFrame();
  }
  gFixInPlaceFxStep = 0;
  gOverlaySelector = 0;
  Report("地面に固定された！");
  PresentFrames(10);
  AllOff(t);
  gHeroFixedInPlace = 1;
  gHeroFixedHoldTurns = 0;
  gHeldAtX = gHeroX;
  gHeldAtY = gHeroY;
  PresentFrames(11);
}

// Kind 11: a kick that hurts and breaks one carried item.
void TrapBreakItem(int t) {
  SetFiring(t, 1);
  const int d = GetRand(9) + gHeroHp / 5;
  gDamageValue = d;
  HitEffect(1);
  gHitFxFrame = 1;
  PlaySoundEffect(103);
  PresentFrames(10);
  Hurt(d, 232);
  AllOff(t);
  ReportF("%dのダメージをうけた！", d);
  PresentFrames(5);
  if (CarriedCount() <= 0) {
    MaybeRemoveFiredTrap(t);
    return;
  }
  const int slot = DrawUnwornBagSlot(20);
  if (slot == 0) return;
  char name[kNameBufferBytes];
  SelectBagSlot(slot, name, sizeof name);
  char line[80];
  std::snprintf(line, sizeof line, "%sが", name);
  if (Active(119)) {
    BuildMiniMap();
    Lines(line, "壊された！");
    PresentFrames(5);
    Wait();
    char saved[80];
    std::snprintf(saved, sizeof saved, "…と思ったが、%sで", kPowerSoftBody);
    Pair(saved, "柔らかくして防いだ！", 1);
    PresentFrames(5);
    return;
  }
  const ItemRecord item = gInventory[slot];
  if (IsBreakableContainer(item.kind)) ReleaseContainerContents(item, gHeroX, gHeroY, 1);
  RemoveSelectedItem();
  BuildMiniMap();
  PlayItemSound(item.kind);
  Lines(line, "壊された！");
  PresentFrames(10);
}

// Kind 12: the road roller. The hero is left with 1 HP (or half with ability
// DISC 100 or 398) and the monsters round him are crushed.
void TrapRoadRoller(int t) {
  Report("「ロードローラーだッ！」");
  gMessageAge = 0;
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gRollerFxStep, 15);
  const bool guarded = gEquippedAbilityKind == 100 || gEquippedAbilityKind == 398;
  if (gHeroHp <= 1) {
    Hurt(gHeroHp > 0 ? gHeroHp : 1, 233);
  } else if (guarded) {
    const int half = gHeroHp / 2;
    gHeroHp = half;
    gHeroDamageThisTurn += half;
  } else {
    gHeroDamageThisTurn += gHeroHp - 1;
    gHeroHp = 1;
  }
  PresentFrames(14);
  SetFiring(t, 0);

  gBlastX = gHeroX;
  gBlastY = gHeroY;
  gMessageWorkLine[0] = '\0';
  gAttackerKind = 2;
  gDamageByBlast = 1;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gMonsters[s];
    // An empty slot, a dead monster or one taken off the map is not crushed.
    if (m.kind == 0 || m.hp < 1 || (m.x == 0 && m.y == 0)) continue;
    const int dx = m.x - gHeroX, dy = m.y - gHeroY;
    if ((dx == 0 && dy == 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
    if ((m.flags & 0x10) != 0) {
      m.hp = 1;
      m.pose = 1;
      PresentFrames(10);
      m.pose = 0;
      continue;
    }
    gDamageValue = m.hp;
    DamageMonster(s);
  }
  gDamageValue = 0;
  gAttackerKind = 0;
  gDamageByBlast = 0;
  if (gHeroHp > 0 && guarded) {
    Wait();
    char line[80];
    std::snprintf(line, sizeof line, "しかし、%sのｶﾞｰﾄﾞのおかげで", kPowerStoneGuard);
    Pair(line, "ダメージを抑えられた！", 1);
  }
  AllOff(t);
}

// Kind 13: the hero's eyelids fall shut.
void TrapBlind(int t) {
  PlaySoundEffect(161);
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gBlindFxStep, 20);
  gMessageAge = 0;
  if (gEquippedShotKind == 413) {
    ReportF("しかし、%sを操って回避した", kCreatureBat);
    AllOff(t);
  } else {
    Report("まぶたがスト――ンと落ちてきた！");
    PlaySoundEffect(153);
    AllOff(t);
    gHeroBlind = 1;
    gBlindRecoverTurns = 0;
    BuildMiniMap();
  }
  PresentFrames(10);
}

// Kind 14: every piece of food in the bag is burnt once.
void TrapBurnFood(int t) {
  bool changed = false;
  for (int s = 1; s <= CarriedCount(); ++s) {
    int32_t& kind = gInventory[s].kind;
    const int burnt = BurntFoodKind(kind);
    if (burnt != 0) {
      kind = burnt;
      changed = true;
    }
  }
  SetFiring(t, 1);
  HitEffect(1);
  Report("地面に「ドジュｩウ」と書かれていた！");
  PlaySoundEffect(175);
  Picture(gBurnFoodFxStep, 20);
  Pair(changed ? "食べ物がすべて焦げてしまった！" : "しかし何も起こらなかった。", "");
  AllOff(t);
  PresentFrames(10);
}

// Kind 15: a command is written into the hero.
void TrapRandomCommand(int t) {
  Report("");
  SetFiring(t, 1);
  HitEffect(1);
  PlaySoundEffect(161);
  gMessageAge = 0;
  gOverlaySelector = 1;
  gBookEffectStep = 1;
  SteppedFrames(gBookEffectStep, 20);
  const int r = GetRand(3);
  auto allOff = [t]() {
    gBookEffectStep = 0;
    AllOff(t);
  };

  if (gHeroBlind != 0 || gHeroBlindSensing != 0) {
    Pair("見えなくて平気だった", "");
    PresentFrames(10);
    allOff();
    Wait();
    return;
  }
  PlaySoundEffect(103);

  static constexpr const char* kCommands[4] = {"「今すぐ装備DISCを全てはずす！」", "「思うように動けなくなる！」",
                                               "「私は焼身自殺します」", "「何も見えなくなってすっ飛ぶ！」"};
  if (gEquippedShotKind == 412) {
    gCommandPose = 1;
    SteppedFrames(gBookEffectStep, 5);
    Pair(kCommands[GetRand(3)], "と書き込まれた");
    PlaySoundEffect(118);
    PresentFrames(10);
    gBookEffectStep = 0;
    PresentFrames(5);
    static constexpr const char* kRewrites[3] = {"しかし無理やり「体力が回復する！」",
                                                 "しかし無理やり「満腹度が回復する！」",
                                                 "しかし無理やり「精神力が回復する！」"};
    const int s = GetRand(2);
    Pair(kRewrites[s], "と書き換えた！");
    if (s == 0) gHeroHp = gHeroMaxHp;
    if (s == 1) gHeroFullness = gHeroMaxFullness;
    if (s == 2) gHeroSpirit = gHeroMaxSpirit;
    PlaySoundEffect(143);
    gAuraFxKind = 5;
    for (gAuraFxStep = 1; gAuraFxStep <= 20; ++gAuraFxStep) PresentFrame();
    gAuraFxStep = 0;
    gAuraFxKind = 0;
    RemoveTrap(t);
    allOff();
    gCommandPose = 0;
    BuildMiniMap();
    return;
  }

  gCommandPose = 1;
  SteppedFrames(gBookEffectStep, 5);
  if (r == 0) {
    const bool nothing = NothingEquipped();
    if (nothing) {
      Pair(kCommands[1], "と書き込まれた");
      gHeroConfused = 1;
      gConfusedTurns = 0;
    } else {
      Pair(kCommands[0], "と書き込まれた");
      RestoreAreaTrack();
    }
    PlaySoundEffect(118);
    PresentFrames(10);
    StripAllEquipment();
    BuildMiniMap();
    allOff();
    Wait();
    if (nothing) PlaySoundEffect(134);
  } else if (r == 1) {
    PlaySoundEffect(118);
    Pair("恥ずかしい記憶を読まれた…", "");
    PresentFrames(10);
    allOff();
    Wait();
    PlaySoundEffect(164);
    Pair("精神力が下がってしまった。", "");
    PresentFrames(10);
    if (gHeroSpirit > 0) gHeroSpirit -= 1;
  } else if (r == 2) {
    PlaySoundEffect(118);
    Pair(kCommands[2], "と書き込まれた");
    PresentFrames(10);
    allOff();
    Wait();
    PlaySoundEffect(158);
    static constexpr uint8_t kPoses[4] = {2, 2, 3, 3};
    for (int round = 0; round < 10; ++round) {
      for (uint8_t pose : kPoses) {
        gCommandPose = pose;
        PresentFrame();
        // The burning never takes the last hit point and is not counted as
        // damage of the turn.
        HurtHero(1, kNoFallCause, {.floor = HurtFloor::kSpareLast, .count = HurtCount::kNone});
      }
    }
  } else {
    PlaySoundEffect(118);
    Pair(kCommands[3], "と書き込まれた");
    PresentFrames(10);
    allOff();
    Wait();
    gHeroBlind = 1;
    KnockHeroBack();
  }
  gCommandPose = 0;
  allOff();
}

// Kind 16: the hero is confused.
void TrapConfuse(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  PresentFrames(10);
  PlaySoundEffect(134);
  Report("思うように動けなくなった！");
  gMessageAge = 0;
  PresentFrames(15);
  AllOff(t);
  gHeroConfused = 1;
  gConfusedTurns = 0;
  if (gEquippedAbilityKind == 113) {
    gHeroConfused = 0;
    PresentFrames(10);
    PlaySoundEffect(163);
    Pair("と思ったが、装備中のDISCに反応して", "能力が解除された！", 1);
  }
}

// Kind 17: 5 damage and a wounded foot.
void TrapLandmine(int t) {
  PlaySoundEffect(179);
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gLandmineFxStep, 10);
  SetFiring(t, 0);
  Hurt(5, 234);
  Report("5のダメージをうけた！");
  KeepWindow();
  PresentFrames(10);
  HitEffect(0);
  if (!Active(396)) {
    Pair("足を負傷して 動きが遅くなってしまった！", "");
    SlowHeroDown();
  } else {
    Pair("足を負傷したが、", "装備ｽﾀﾝﾄﾞの効果で速度は変わらない！");
  }
}

// Kind 18: the hero's magnetism grows; an object flies at him at once.
void TrapMagnetize(int t) {
  (void)t;
  PlaySoundEffect(120);
  gMagnetLevel = static_cast<uint8_t>(gMagnetLevel + 1);
  gMagnetCounter = 1;
  HitEffect(1);
  gHitFxFrame = 1;
  PresentFrames(10);
  HitEffect(0);
  const int level = gMagnetLevel;
  if (level <= 1) {
    SetMessageLine(1, "磁力体質になってしまった！");
  } else if (level <= 6) {
    SetMessageLine(1, "磁力がさらに強くなった！");
  } else if (!Active(396)) {
    SetMessageLine(1, "磁力が強力すぎて体が重い！");
    PlaySoundEffect(162);
    gHeroHaste = 0;
    gHasteTurns = 0;
    gHeroSlowed = 1;
    gSlowTurns = 0;
  }
  KeepWindow();
  CommitMessageLines();
  if (gMagnetLevel >= 7) gMagnetLevel = 6;
  PresentFrames(10);
  if (Active(320)) {
    Wait();
    PlaySoundEffect(163);
    char line[80];
    std::snprintf(line, sizeof line, "しかし、%sのDISCのおかげで", kPowerEarth);
    Pair(line, "磁力を解除できた。", 1);
    gMagnetLevel = 0;
  } else if (gMagnetLevel >= 1) {
    ApplyMagnetPull(gMagnetLevel);
  }
}

// Kind 19: the graffiti calls a ghost into the floor.
void TrapGraffiti(int t) {
  CommitMessageLines();
  gCellFound = 0;
  gSpawnReqGraffiti = 1;
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  gSpawnReqGraffiti = 0;
  if (gCellFound == 0) {
    Report("「ＰＡＩＮＴ ＧＨＯＳＴ ＩＮＣ．」");
    PresentFrames(10);
  } else {
    SetMessageLine(1, "");
    Wait();
    PlaySoundEffect(173);
    Pair("　この落書きを見て", "　振り返った者は…", 1);
    Wait();
    PlaySoundEffect(173);
    Pair("", "　　　　　　　　　死ぬ", 1);
    PlaySoundEffect(178);
    gOverlaySelector = 1;
    for (gSplashFxStep = 1; gSplashFxStep <= 40; ++gSplashFxStep) {
      KeepWindow();
      PresentFrame();
    }
    gSplashFxStep = 0;
    gOverlaySelector = 0;
    CommitMessageLines();
    PresentFrames(11);
  }
  RemoveTrap(t);
}

// Kind 20: the hero is blown backwards.
void TrapBlowBack(int t) {
  SetFiring(t, 1);
  PresentFrames(10);
  Report("地面に「ドヒュｩウ」と書かれていた！");
  PresentFrames(10);
  KnockHeroBack();
  SetFiring(t, 0);
}

// Kind 21: a shout wakes every monster of the floor.
void TrapWakeFloor(int t) {
  PlaySoundEffect(173);
  SetFiring(t, 1);
  HitEffect(1);
  Report("「チュミミ～～～ン！」");
  PresentFrames(10);
  PlaySoundEffect(173);
  Pair("「ｶﾞﾙﾈｵはここにいるぞーッ！」", "「ここだぁあああ～～～ッ！！」");
  PresentFrames(3);
  Wait();
  HitEffect(0);
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) gMonsters[s].sleep = 0;
  SetFiring(t, 0);
  Pair("フロアの敵が全員 目を覚ました！", "");
  PresentFrames(10);
}

// Kind 22: fullness drops by 20.
void TrapHunger(int t) {
  (void)t;
  Report("");
  HitEffect(1);
  PlaySoundEffect(161);
  Picture(gHungerFxStep, 20);
  if (!Active(352)) {
    Pair("養分を吸い取られて、", "お腹がとても減ってしまった！");
    PlaySoundEffect(129);
    gHeroFullness = gHeroFullness > 20 ? gHeroFullness - 20 : 0;
  } else {
    Pair("しかし装備DISCの効果によって", "腹ヘリを防いだ！");
  }
  PresentFrames(10);
  HitEffect(0);
}

namespace {

// A cell the fished item may land on: a room cell (optionally of another room
// than the hero's) with no item, stairs or trap and no room mark, or in event
// state 8 a corridor cell with no item, stairs or trap.
bool FishLandingCell(int x, int y, bool otherRoom) {
  const int cell = GridIndex(x, y);
  if (gFloorItemGrid[cell] != 0 || gStairsGrid[cell] != 0 || gTrapGrid[cell] != 0) return false;
  const uint8_t terrain = gTileMap[cell];
  if (gFloorEventState == 8 && terrain == kTileCorridor) return true;
  if (terrain < 1 || terrain > 12 || gRoomMarks[cell] != 0) return false;
  return !otherRoom || terrain != gHeroRoom;
}

// Where the fished item comes down: 500 draws for a cell of another room,
// 500 more for any such cell. When every draw fails the landing search round
// the hero decides, so the item never lands on a wall, on water or on another
// item. False when no cell at all was found.
bool FindFishLanding(int* x, int* y) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 500; ++i) {
      gPlaceX = GetRand(55);
      gPlaceY = GetRand(36);
      if (FishLandingCell(gPlaceX, gPlaceY, pass == 0)) {
        *x = gPlaceX;
        *y = gPlaceY;
        return true;
      }
    }
  }
  if (!LandingCellFrom(gHeroX, gHeroY)) return false;
  *x = gDropCellX;
  *y = gDropCellY;
  return true;
}

}  // namespace

// Kind 23: a fishing line takes a carried item (or, with shooting item 415,
// the hero himself) somewhere else on the floor.
void TrapFishItems(int t) {
  if (gEquippedShotKind == 415) {
    gHeroFishedUp = 1;
    SetFiring(t, 1);
    HitEffect(1);
    gOverlaySelector = 1;
    PresentFrames(3);
    Report("「いっただき～ッ！」");
    Wait();
    Pair("「釣るのは後だあ～～ッ！", "　ｶﾞﾙﾈｵを殺すのが先だ！」");
    Wait();
    PlaySoundEffect(174);
    gHeroLiftPx = 160;
    gFlyOffVariant = 1;
    for (gFishTrapFxMode = 1; gFishTrapFxMode <= 10; ++gFishTrapFxMode) {
      PresentFrame();
      gHeroLiftPx -= 20;
      gHeroHidden = 1;
      HitEffect(0);
    }
    gFishTrapFxMode = 0;
    gFlyOffVariant = 0;
    gOverlaySelector = 0;
    gHeroLiftPx = 0;
    PresentFrames(20);
    gHeroHidden = 0;
    SetFiring(t, 0);
    gHeroFishedUp = 0;
    WarpHeroToRandomTile();
    gHeroCarriedOff = 1;
    return;
  }
  if (CarriedCount() <= 0) {
    Report("しかし何も起こらなかった…");
    return;
  }
  const int slot = DrawUnwornBagSlot(100);
  if (slot == 0) {
    Report("しかし何も起こらなかった…");
    return;
  }
  const ItemRecord item = gInventory[slot];
  const bool whole = !IsBreakableContainer(item.kind) || Active(119);
  // Where it comes down is settled first: an item with no cell (or, landing
  // whole, no free floor record) stays in the bag.
  int landX = 0, landY = 0;
  const bool landed = FindFishLanding(&landX, &landY);
  const int record = landed && whole ? AllocFloorItemSlot() : 0;
  if (!landed || (whole && record == 0)) {
    Report("しかし何も起こらなかった…");
    return;
  }

  char name[kNameBufferBytes];
  SelectBagSlot(slot, name, sizeof name);
  ReportF("%sを釣られた！", name);
  SetFiring(t, 1);
  HitEffect(1);
  gOverlaySelector = 1;
  gFishTrapSlot = slot;
  gFlyOffVariant = 0;
  gFishTrapFxMode = 1;
  PresentFrames(3);
  PlaySoundEffect(174);
  gHeroLiftPx = 160;
  for (int i = 0; i < 8; ++i) {
    PresentFrame();
    gHeroLiftPx -= 20;
    ++gFishTrapFxMode;
  }
  gFishTrapFxMode = 0;
  gFishTrapSlot = 0;
  gHeroLiftPx = 0;
  AllOff(t);

  if (whole) {
    if (IsBreakableContainer(item.kind)) {
      Wait();
      Pair("破壊されそうになったが", "柔らかくしていて平気だった。");
      PresentFrames(10);
    }
    ItemRecord& f = gFloorItems[record];
    CopyItemExceptFloorFields(f, item);
    f.x = landX;
    f.y = landY;
    f.seen = 0;
    f.room = gTileMap[GridIndex(landX, landY)];
    gFloorItemGrid[GridIndex(landX, landY)] = record;
    RemoveSelectedItem();
    MaybeRemoveFiredTrap(t);
    MarkNearbyItemsSeen();
    BuildMiniMap();
    return;
  }

  const bool anything = ReleaseContainerContents(item, landX, landY, 0);
  RemoveSelectedItem();
  MaybeRemoveFiredTrap(t);
  MarkNearbyItemsSeen();
  Wait();
  PlayItemSound(item.kind);
  char line[80];
  if (anything) {
    std::snprintf(line, sizeof line, "%sは破壊され", name);
    Pair(line, "中身をバラ撒かれた。");
  } else {
    std::snprintf(line, sizeof line, "%sは破壊された。", name);
    Pair(line, "");
  }
  PresentFrames(10);
  BuildMiniMap();
}

// Kind 24: one to three invisible monsters come beside the hero.
void TrapSummonInvisible(int t) {
  (void)t;
  HitEffect(1);
  Report("透明な何者かを呼んでしまった！");
  PlaySoundEffect(170);
  PresentFrames(10);
  HitEffect(0);
  const int n = GetRand(2) + 1;
  for (int i = 0; i < n; ++i) {
    gSpawnReqInvisible = 1;
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    gSpawnReqInvisible = 0;
  }
  BuildMiniMap();
}

// Kind 25: 10 damage, and the worn attack or defence DISC may lose a point.
void TrapWeakenDisc(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gWeakenDiscFxStep, 10, 1, 5, 111);
  Hurt(10, 261);
  Report("10のダメージを受けた");
  PresentFrames(5);
  SetFiring(t, 0);

  const int count = CarriedCount();
  const int attackSlot = FindSlotByEquipMask(gEquippedAttackSlotMask);
  const int defenceSlot = FindSlotByEquipMask(gEquippedDefenceSlotMask);
  const bool attackCandidate = attackSlot <= count && gInventory[attackSlot].plus != 0;
  const bool defenceCandidate = defenceSlot <= count && gInventory[defenceSlot].plus != 0;
  int candidate = 0;
  bool isAttack = false;
  if (gHeroHp > 0) {
    if (attackCandidate && defenceCandidate) {
      isAttack = GetRand(1) == 0;
    } else {
      isAttack = attackCandidate;
    }
    if (attackCandidate || defenceCandidate) candidate = isAttack ? attackSlot : defenceSlot;
  }
  if (gEquippedShotKind == 410) {
    Wait();
    char line[80];
    std::snprintf(line, sizeof line, "装備中の%sの能力で無事だった。", kPowerMist);
    Pair("スタンドが溶かされそうになったが", line);
  } else if (candidate != 0 && gInventory[candidate].curse == 2) {
    Wait();
    Pair("スタンドが溶かされそうになったが", "漆黒のオーラに包まれていて無事だった");
  } else if (candidate != 0) {
    ItemRecord& disc = gInventory[candidate];
    disc.plus -= 1;
    if (isAttack) {
      gAttackBonus -= 1;
      gAttackDiscBonus -= 1;
    } else {
      gDefenceBonus -= 1;
      gDefenceDiscBonus -= 1;
    }
    Wait();
    Pair("スタンドが溶かされている！", "");
    Wait();
    PlaySoundEffect(164);
    char line[80];
    const char* kindName = disc.kind >= 0 && disc.kind < kItemKindCount ? gItemKinds[disc.kind].name : "";
    char bounded[sizeof gItemKinds[0].name + 1] = {};
    SjisCopy(bounded, sizeof bounded, kindName);
    std::snprintf(line, sizeof line, "%sは", bounded);
    Pair(line, "弱くなってしまった…");
  }
  PresentFrames(10);
  HitEffect(0);
}

// Kind 26: all equipment is stripped off.
void TrapStripEquipment(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  Report("");
  gMessageAge = 0;
  int state = 0;
  const bool onlyShot = gEquippedAttackKind == 0 && gEquippedDefenceKind == 0 && gEquippedAbilityKind == 0 &&
                        gEquippedShotKind != 0;
  if (NothingEquipped()) state = 1;
  else if (onlyShot || gEquippedShotKind == 401) state = 99;
  if (Active(361)) state = 2;
  PlaySoundEffect(103);
  for (int i = 0; i < 10; ++i) {
    if (state == 0) gStripPose = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    if (state == 99) gStripPose = static_cast<uint8_t>(i % 2 == 0 ? 3 : 4);
    PresentFrame();
  }
  HitEffect(0);

  if (gEquippedShotKind == 401 && state == 99) {
    if (gCurrentTrack == 401) RestoreAreaTrack();
    char line[80];
    std::snprintf(line, sizeof line, "%sのDISCを外された！", kPowerHermit);
    Pair(line, "");
    PresentFrames(10);
    SetFiring(t, 0);
    gEquippedShotSlotMask = 0;
    gEquippedShotSlot = 0;
    gEquippedShotKind = 0;
    gStripPose = 0;
    BuildMiniMap();
    return;
  }
  if (state == 0 || state == 99) RestoreAreaTrack();
  if (state == 1) Pair("しかし何も起こらなかった。", "");
  else if (state == 2) Pair("しかし装備DISCの効果によって", "DISCを抜き取られなかった。");
  else Pair("装備が全て外れてしまった！", "");
  PresentFrames(10);
  gStripPose = 0;
  SetFiring(t, 0);
  if (state == 0 || state == 99) {
    StripAllEquipment();
    BuildMiniMap();
  }
}

// Kind 28: one carried item is made a bomb.
void TrapMakeBomb(int t) {
  SetFiring(t, 1);
  PresentFrames(3);
  auto nothing = [t]() {
    PresentFrames(7);
    Report("しかし何も起こらなかった…");
    PresentFrames(10);
    AllOff(t);
  };
  const int count = CarriedCount();
  if (count <= 0) return nothing();
  int slot = 0;
  for (int i = 0; i < 100 && slot == 0; ++i) {
    const int s = GetRand(count - 1) + 1;
    const ItemRecord& item = gInventory[s];
    const bool bombable = (item.kind >= 500 && item.kind <= 799) || item.kind >= 900;
    if (bombable && item.special == 0) slot = s;
  }
  if (slot == 0) return nothing();
  gOverlaySelector = 1;
  for (gBombTrapFxStep = 1; gBombTrapFxStep <= 30; ++gBombTrapFxStep) {
    if (gBombTrapFxStep == 11) {
      HitEffect(1);
      PlaySoundEffect(181);
    }
    PresentFrame();
  }
  gBombTrapFxStep = 0;
  gOverlaySelector = 0;
  gInventory[slot].special = 2;
  Report("何かが爆弾にされた！");
  KeepWindow();
  PresentFrames(10);
  AllOff(t);
  MaybeRemoveFiredTrap(t);
}

// Kind 29: glass shards, 8 to 12 damage; the shards are gone afterwards.
void TrapGlassShards(int t) {
  PlaySoundEffect(111);
  SetFiring(t, 1);
  HitEffect(1);
  gHitFxFrame = 1;
  Picture(gGlassFxStep, 15);
  AllOff(t);
  const int d = GetRand(4) + 8;
  Hurt(d, 238);
  ReportF("%sから%dのダメージをうけた！", kPowerCrash, d);
  PresentFrames(10);
  RemoveTrap(t);
}

// Kind 30: the blood spear, 20 damage.
void TrapBloodSpear(int t) {
  gFxTargetX = gHeroX;
  gFxTargetY = gHeroY;
  gDamageValue = 20;
  SetFiring(t, 1);
  HitEffect(1);
  gHitFxFrame = 1;
  for (int i = 0; i < 10; ++i) {
    PlaySoundEffect(104);
    PresentFrame();
  }
  Hurt(20, 282);
  AllOff(t);
  ReportF("%dのダメージをうけた！", 20);
  PresentFrames(11);
}

// Kind 31: the black painting calls one to three ghosts into the room.
void TrapBlackPainting(int t) {
  PlaySoundEffect(178);
  HitEffect(1);
  gOverlaySelector = 2;
  gBoulderFxStep = 1;
  for (int f = 1; f <= 45; ++f) {
    gSplashFxStep = static_cast<uint8_t>(f);
    PresentFrame();
    if (f % 5 == 0 && gBoulderFxStep < 7) ++gBoulderFxStep;
  }
  gSplashFxStep = 0;
  const int n = GetRand(2) + 1;
  gSpawnTargetRoom = IsTrapIndex(t) ? gTraps[t].room : 0;
  gSpawnReqGhost = 1;
  gSpawnReqGhostKind = 192;
  for (int i = 0; i < n; ++i) SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  gSpawnReqGhost = 0;
  gSpawnReqGhostKind = 0;
  gSpawnTargetRoom = 0;
  gBoulderFxStep = 0;
  HitEffect(0);
  gOverlaySelector = 0;
  Report("『何か』が現れた！");
  Wait();
  PlaySoundEffect(173);
  Pair("「なんだ？ この幽霊は…", "　どこかで見たような…」");
  Wait();
  PlaySoundEffect(173);
  Pair("「いや…ただの幽霊じゃあない", "　あれはオレの知っている母だ…」");
  Wait();
  PlaySoundEffect(173);
  Pair("「はッ！！」", "これが『邪悪な絵』！");
  PresentFrames(10);
}

// Kind 32: the iron ball blacks out the left half of the view for 30 turns.
void TrapIronBall(int t) {
  PlaySoundEffect(107);
  SetFiring(t, 1);
  HitEffect(1);
  gOverlaySelector = 2;
  for (gRollerFxStep = 1; gRollerFxStep < 10; ++gRollerFxStep) PresentFrame();
  PresentFrames(30);
  PlaySoundEffect(175);
  SteppedFrames(gRollerFxStep, 11);
  gRollerFxStep = 0;
  gOverlaySelector = 0;
  Lines("", "左半身失調！");
  Wait();
  gLeftHalfDarkTurns = 30;
  PlaySoundEffect(151);
  for (gLeftHalfCollapseStep = 1; gLeftHalfCollapseStep < 274; gLeftHalfCollapseStep += 3) PresentFrame();
  gLeftHalfCollapseStep = 0;
  AllOff(t);
}

// Kind 95: the rose thorn burns the hero; no natural healing afterwards.
void TrapRoseThorn(int t, int heroX, int heroY) {
  (void)heroX;
  (void)heroY;
  SetFiring(t, 1);
  HitEffect(1);
  gOverlaySelector = 1;
  gThornFxStep = 1;
  for (int i = 0; i < 10; ++i) {
    if (gThornFxStep == 4) PlaySoundEffect(111);
    PresentFrame();
    ++gThornFxStep;
  }
  Report("波紋で体が焼かれている！");
  SteppedFrames(gThornFxStep, 3);
  Wait();
  PlaySoundEffect(173);
  Pair("ローズ「フフフ…波紋入りの", "　バラのトゲのお味はいかが？」");
  PresentFrames(11);
  for (int i = 0; i < 4; ++i) {
    gThornPose = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    PresentFrame();
  }
  gThornPose = 0;
  gThornFxStep = 0;
  AllOff(t);
  RemoveTrap(t);
  gHeroNoRegen = 1;
  if (gHeroUndead != 0) gUndeadThornBurn = 1;
  if (gEquippedAbilityKind == 116 || gHeroChargedAttack != 0) {
    Wait();
    gHeroNoRegen = 0;
    Pair("しかし気の毒なことに、", "波紋に強くなっていて平気だった。");
    PresentFrames(11);
  }
}
