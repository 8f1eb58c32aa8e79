// The traps of kinds 1 to 32 and the rose thorn (kind 95) acting on the hero.
// Each handler is a short scene played inside the world turn: it starts with
// the stepping line shown in line 0 of the message window and ends with the
// overlay, the firing flag and the hit effect off (the pitfall leaves the
// last two for the next floor to replace).
#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "floors/trap_scene.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/after_move.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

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
  // Clamped to 0..kBagCapacity because the handlers walk slots 1..count and draw random slots from
  // it; a count outside that range would send them to slots past the capacity.
  if (gItemState.inventoryCount < 0) return 0;
  return gItemState.inventoryCount < kBagCapacity ? gItemState.inventoryCount : kBagCapacity;
}

void HitEffect(int on) { gEffectState.hitFxFront = on; }

// The end of a scene: overlay, firing and hit effect off.
void AllOff(int t) {
  // Clears no animation step: a handler that drove one of the effect steps by hand sets it back to
  // 0 itself. Calling this twice in one scene changes nothing, and the command trap relies on
  // that.
  gEffectState.overlaySelector = 0;
  SetFiring(t, 0);
  HitEffect(0);
}

// A container that breaks open, releasing what it holds.
bool IsBreakableContainer(int kind) { return kind >= 800 && kind <= 889; }

// The landing search from (x, y): true with the cell in (gItemState.dropCellX,
// gItemState.dropCellY) when an item can rest there.
bool LandingCellFrom(int x, int y) {
  // The search leaves its answer in gItemState. The grid test comes on top of the found flag
  // because the fishing trap turns the cell into an array index.
  FindLandingCellFrom(x, y);
  return gItemState.dropCellFound != 0 && InGrid(gItemState.dropCellX, gItemState.dropCellY);
}

}  // namespace

// Kind 1: the spirit drops by one.
void TrapLowerSpirit(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  PlaySoundEffect(156);
  Picture(gEffectState.lowerSpiritFxStep, 10);
  Report("精神力が退化してしまった！");
  PlaySoundEffect(164);
  PresentFrames(10);
  // The loss is announced before protection is looked at, so the second message can take it back.
  // With Active(207) the spirit is left alone; otherwise it drops by one and stops at 0.
  if (Active(207)) {
    PlaySoundEffect(163);
    Pair("と思ったが、装備中のDISCによって", "若返りを防いだ！", 1);
  } else if (gHeroState.heroSpirit > 0) {
    gHeroState.heroSpirit -= 1;
  }
  AllOff(t);
}

// Kind 2: the map, or in some dungeons one identified kind, is forgotten.
void TrapForgetMap(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  PlaySoundEffect(161);
  PresentFrames(10);
  // Switched off this early because each path below, including the two early returns, is only
  // messages and data changes.
  AllOff(t);
  // 0 forgets the map, 1 forgets one identified kind, 3 marks a blocked trap. Areas 2, 3 and 5
  // toss for 0 or 1; elsewhere it is the map. GetRand(n) yields 0..n with both ends included,
  // which the index draws in these handlers count on.
  gHeroState.forgetChoice = (gHeroState.area == 2 || gHeroState.area == 3 || gHeroState.area == 5) ? GetRand(1) : 0;
  if (gDiscState.resonanceKind == 170) {
    char line[80];
    std::snprintf(line, sizeof line, "%sが効かない！", kPowerMemoryEraser);
    PlaySoundEffect(163);
    Pair("共鳴効果で", line, 1);
    gHeroState.forgetChoice = 3;
    return;
  }
  if (gHeroState.forgetChoice == 1) {
    int candidates[kItemKindRows];
    int count = 0;
    // Collects the kinds that are identified now, so the draw cannot pick one that is already
    // unknown. The ranges allow at most 39 + 1 + 90 = 130 entries. Kind 583 is left out and is set
    // to known again after the draw, so it stays identified.
    for (int k = 560; k <= 599; ++k)
      if (k != 583 && gItemState.kindKnown[k] != 0) candidates[count++] = k;
    if (gItemState.kindKnown[800] != 0) candidates[count++] = 800;
    for (int k = 805; k <= 894; ++k)
      if (gItemState.kindKnown[k] != 0) candidates[count++] = k;
    // With nothing identified there is nothing to forget, so the choice is put back to 0 and
    // control falls through to the map branch. The trap therefore still has an effect.
    if (count == 0) {
      gHeroState.forgetChoice = 0;
    } else {
      Report("識別したｱｲﾃﾑを１つ忘れてしまった！");
      PlaySoundEffect(164);
      gItemState.kindKnown[candidates[GetRand(count - 1)]] = 0;
      gItemState.kindKnown[583] = 1;
      return;
    }
  }
  Report("地形とｱｲﾃﾑの位置を忘れてしまった！");
  std::memset(gFloorState.automap, 0, sizeof gFloorState.automap);
  std::memset(gFloorState.roomVisited, 0, sizeof gFloorState.roomVisited);
  gFloorState.stairsKnown = 0;
  gFloorState.feature2Known = 0;
  gRenderState.allItemsShown = 0;
  gRenderState.floorMapRevealed = 0;
  // Records start at 1, and both the count and the array size bound the loops. The trap that has
  // just fired is in the second loop too, so its own revealed mark is cleared as well.
  for (int i = 1; i <= gFloorState.floorItemCount && i < kMaxFloorItems; ++i) gFloorState.floorItems[i].seen = 0;
  for (int i = 1; i <= gFloorState.trapCount && i < kMaxTraps; ++i) gFloorState.traps[i].revealed = 0;
  // These calls must follow the wipe, or the cleared automap would lose what they put on it again
  // for the hero's present position. The mini map is built last so that it is made from the final
  // state.
  RevealRoomOnAutomap();
  UpdateAfterHeroMove();
  gPictureSeams.buildMiniMap();
  PlaySoundEffect(164);
}

// Kind 3: a fist from the ground.
void TrapHitFromBelow(int t) {
  // Rolled from the HP before the hit: with 50 HP it is 10 + 0..9, so 10 to 19. With 4 HP the
  // fifth is 0 and the roll alone decides, so the damage can exceed what the hero has left.
  const int d = GetRand(9) + gHeroState.heroHp / 5;
  gHeroState.damageValue = d;
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  SetFiring(t, 1);
  HitEffect(1);
  gRenderState.hitFxFrame = 1;
  Picture(gEffectState.holeFxStep, 10, 1, 3, 103);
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
  // Each pass asks for a single trap. The fired trap still has its record while the ten are placed
  // and is removed at the very end, after the mini map has been built.
  for (int i = 0; i < 10; ++i) PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1});
  Pair("罠がたくさん現れたようだ…", "");
  gPictureSeams.buildMiniMap();
  PresentFrames(10);
  RemoveTrap(t);
}

// Kind 5: the cat's owner comes for the hero.
void TrapCatBag(int t) {
  Report("「ボ ﾑ ギ ！」");
  PresentFrames(20);
  // SpawnMonster takes its special request from a flag in gFloorState and reports back the same
  // way. The result is cleared first so an older success is not read, and the request is lowered
  // right after the call so that later spawns are ordinary ones.
  gFloorState.spawnSucceeded = 0;
  gFloorState.spawnReqCatBag = 1;
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqCatBag = 0;
  // When no monster came, the scene stops here and the trap stays on the floor; it is removed only
  // after a successful spawn.
  if (gFloorState.spawnSucceeded == 0) {
    Lines("しかし何も起こらなかった。", "");
    return;
  }
  gPictureSeams.buildMiniMap();
  Pair("「おいッ！ 猫を殺しておいて", "　タダで帰れると思ってんのか？」");
  RemoveTrap(t);
  const MonsterRecord& m = gFloorState.monsters[gFloorState.currentMonster];
  // Converts the monster's cell to view pixels, with 40 pixels a cell and the hero's cell at
  // offset 4. A monster one cell to the right of the hero gets ((1 + 4) * 40, (0 + 4) * 40) =
  // (200, 160).
  gEffectState.sparkFxX = (m.x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (m.y - gHeroState.heroY + 4) * 40;
  PlaySoundEffect(168);
  gEffectState.overlaySelector = 1;
  // The global step is itself the loop counter, so the frame being drawn can see it. The loop
  // leaves it at 11, which is why it is set to 0 afterwards; the other hand-driven steps follow
  // the same pattern.
  for (gEffectState.sparkFxStep = 1; gEffectState.sparkFxStep <= 10; ++gEffectState.sparkFxStep) {
    gFrameState.messageAge = 0;
    PresentFrame();
  }
  gEffectState.sparkFxStep = 0;
  gEffectState.overlaySelector = 0;
}

// Kind 6: the hero falls to the next floor, unless his shooting item flies
// him over the hole.
void TrapPitfall(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  // The flight ends with its own clean-up and returns before fallPending is raised, so the hero
  // stays on this floor. The trap is not removed and can fire again.
  if (gItemState.equippedShotKind == 411) {
    LoadMonsterImages(3);
    PlaySoundEffect(190);
    gEffectState.overlaySelector = 1;
    gEffectState.pitfallDropFxStep = 1;
    SteppedFrames(gEffectState.pitfallDropFxStep, 5);
    Report("「ブーーーン」");
    SteppedFrames(gEffectState.pitfallDropFxStep, 13);
    // The trap's own picture runs through 2 and 1 for one stepped frame each and is back at 0
    // before the firing flag goes off, while the hero's flight continues on its separate step.
    gFloorState.trapAnimStep = 2;
    SteppedFrames(gEffectState.pitfallDropFxStep, 1);
    gFloorState.trapAnimStep = 1;
    SteppedFrames(gEffectState.pitfallDropFxStep, 1);
    gFloorState.trapAnimStep = 0;
    SetFiring(t, 0);
    SteppedFrames(gEffectState.pitfallDropFxStep, 4);
    HitEffect(0);
    gEffectState.pitfallDropFxStep = 0;
    gEffectState.overlaySelector = 0;
    return;
  }
  // Nothing here changes the floor. The handler plays the fall and raises fallPending as its last
  // act, so the hero is still on the old floor when it returns.
  gEffectState.overlaySelector = 1;
  gEffectState.pitfallFxStep = 1;
  SteppedFrames(gEffectState.pitfallFxStep, 10);
  Report("下の階に引きずり込まれた！");
  PlaySoundEffect(135);
  SteppedFrames(gEffectState.pitfallFxStep, 8);
  gEffectState.overlaySelector = 0;
  gEffectState.pitfallFxStep = 0;
  // Firing and the hit effect stay on; the next floor replaces them.
  gHeroState.fallPending = 1;
}

// Kind 7: half the hero's HP (a quarter with shooting item 403).
void TrapBoulder(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gEffectState.boulderFxStep, 14);
  const bool guarded = gItemState.equippedShotKind == 403;
  // Integer division rounds down, so 50 HP costs 25, or 12 when guarded, and 1 HP costs 0. The
  // damage is always below a positive HP, which means the boulder alone cannot kill.
  const int d = guarded ? gHeroState.heroHp / 4 : gHeroState.heroHp / 2;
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
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxSmall = 1;
  // Set before protection is checked, so the ice is seen first and then broken. A protected hero
  // has it back at 0 by the time the handler returns and loses no turn to it.
  gHeroState.heroFrozenTurns = 1;
  Report("体が凍ってしまった！");
  PlaySoundEffect(126);
  PresentFrames(10);
  AllOff(t);
  PresentFrames(10);
  const bool equipment = gItemState.equippedAbilityKind == 109 || gItemState.equippedAbilityKind == 202 || gItemState.equippedShotKind == 404;
  if (equipment || gHeroState.coldFireResist == 1) {
    Wait();
    gHeroState.heroFrozenTurns = 0;
    // When both the resistance and a protecting DISC apply, the resistance decides the text; the
    // cure is the same either way.
    if (gHeroState.coldFireResist == 1) {
      Pair("しかし、冷たいのに強くなっていて", "氷漬けを解除できた。", 1);
    } else {
      Pair("しかし、装備中のDISCのおかげで", "氷漬けを解除できた。", 1);
    }
  }
}

// Kind 9: the hero bounces away to a random cell.
void TrapBounce(int t) {
  Report("地面に「ボョヨオン」と書かれていた！");
  gFrameState.messageAge = 0;
  PresentFrames(15);
  PlaySoundEffect(169);
  SetFiring(t, 1);
  HitEffect(1);
  gHeroState.heroHidden = 1;
  // Falls by 20 after each of the eight frames, so the frames show 160, 140 and so on down to 20,
  // and it reaches 0 as the loop ends. A changed frame count needs a changed step to keep that.
  gRenderState.heroLiftPx = 160;
  gEffectState.overlaySelector = 1;
  for (gEffectState.bounceFxStep = 1; gEffectState.bounceFxStep <= 8; ++gEffectState.bounceFxStep) {
    PresentFrame();
    gRenderState.heroLiftPx -= 20;
  }
  gEffectState.bounceFxStep = 0;
  gHeroState.heroHidden = 0;
  gRenderState.heroLiftPx = 0;
  AllOff(t);
  // Comes last, when the hero is visible again, his lift is 0 and the trap has stopped firing, so
  // no part of the scene is carried over to the new cell.
  WarpHeroToRandomTile();
}

// Kind 10: the hero is anchored to his cell.
void TrapFixInPlace(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  gRenderState.hitFxSmall = 1;
  gEffectState.overlaySelector = 1;
  for (gEffectState.fixInPlaceFxStep = 1; gEffectState.fixInPlaceFxStep <= 29; ++gEffectState.fixInPlaceFxStep) {
    // The blow lands on the third of the 29 frames; the hit picture and its sound are started
    // together there so they match the animation.
    if (gEffectState.fixInPlaceFxStep == 3) {
      gRenderState.hitFxFrame = 1;
      PlaySoundEffect(103);
    }
    KeepWindow();
    PresentFrame();
  }
  gEffectState.fixInPlaceFxStep = 0;
  gEffectState.overlaySelector = 0;
  Report("地面に固定された！");
  PresentFrames(10);
  AllOff(t);
  // The hold begins only after the scene. The cell is stored with it, and the turn counter starts
  // from 0 again even if the hero was already held.
  gHeroState.heroFixedInPlace = 1;
  gHeroState.heroFixedHoldTurns = 0;
  gHeroState.heldAtX = gHeroState.heroX;
  gHeroState.heldAtY = gHeroState.heroY;
  PresentFrames(11);
}

// Kind 11: a kick that hurts and breaks one carried item.
void TrapBreakItem(int t) {
  SetFiring(t, 1);
  const int d = GetRand(9) + gHeroState.heroHp / 5;
  gHeroState.damageValue = d;
  HitEffect(1);
  gRenderState.hitFxFrame = 1;
  PlaySoundEffect(103);
  PresentFrames(10);
  Hurt(d, 232);
  AllOff(t);
  ReportF("%dのダメージをうけた！", d);
  PresentFrames(5);
  // The damage has been dealt by now, whatever the bag holds. The item part is skipped for an
  // empty bag.
  if (CarriedCount() <= 0) {
    MaybeRemoveFiredTrap(t);
    return;
  }
  const int slot = DrawUnwornBagSlot(20);
  // Bag slots start at 1, so 0 means that no unworn item was drawn; worn equipment is not broken
  // by this trap.
  if (slot == 0) return;
  char name[kNameBufferBytes];
  // Does two jobs: it fetches the name for the messages and makes the slot the selected one, which
  // RemoveSelectedItem acts on further down. Do not select another slot in between.
  SelectBagSlot(slot, name, sizeof name);
  char line[80];
  std::snprintf(line, sizeof line, "%sが", name);
  // The item is first reported as broken and then as saved. This path returns before the removal,
  // so the bag is unchanged.
  if (Active(119)) {
    gPictureSeams.buildMiniMap();
    Lines(line, "壊された！");
    PresentFrames(5);
    Wait();
    char saved[80];
    std::snprintf(saved, sizeof saved, "…と思ったが、%sで", kPowerSoftBody);
    Pair(saved, "柔らかくして防いだ！", 1);
    PresentFrames(5);
    return;
  }
  // A copy, not a reference: the kind is still needed for the sound after RemoveSelectedItem has
  // taken the record out of the bag. A container's contents are released at the hero's cell before
  // it is removed.
  const ItemRecord item = gItemState.inventory[slot];
  if (IsBreakableContainer(item.kind)) ReleaseContainerContents(item, gHeroState.heroX, gHeroState.heroY, 1);
  RemoveSelectedItem();
  gPictureSeams.buildMiniMap();
  PlayItemSound(item.kind);
  Lines(line, "壊された！");
  PresentFrames(10);
}

// Kind 12: the road roller. The hero is left with 1 HP (or half with ability
// DISC 100 or 398) and the monsters round him are crushed.
void TrapRoadRoller(int t) {
  Report("「ロードローラーだッ！」");
  gFrameState.messageAge = 0;
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gEffectState.rollerFxStep, 15);
  const bool guarded = gItemState.equippedAbilityKind == 100 || gItemState.equippedAbilityKind == 398;
  // A hero already at 1 HP or less is not spared: he goes through Hurt with his last point, guard
  // or no guard. Above that the HP is written directly. With 40 HP the guard leaves 20 and counts
  // 20 as damage of the turn; without it 1 is left and 39 are counted.
  if (gHeroState.heroHp <= 1) {
    Hurt(gHeroState.heroHp > 0 ? gHeroState.heroHp : 1, 233);
  } else if (guarded) {
    const int half = gHeroState.heroHp / 2;
    gHeroState.heroHp = half;
    gHeroState.heroDamageThisTurn += half;
  } else {
    gHeroState.heroDamageThisTurn += gHeroState.heroHp - 1;
    gHeroState.heroHp = 1;
  }
  PresentFrames(14);
  SetFiring(t, 0);

  // DamageMonster is given only a slot; the blast cell, the attacker kind, the blast flag and the
  // damage go through gHeroState. The last three are cleared after the loop so that later damage
  // does not inherit them.
  gHeroState.blastX = gHeroState.heroX;
  gHeroState.blastY = gHeroState.heroY;
  gHeroState.messageWorkLine[0] = '\0';
  gHeroState.attackerKind = 2;
  gHeroState.damageByBlast = 1;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
    // An empty slot, a dead monster or one taken off the map is not crushed.
    if (m.kind == 0 || m.hp < 1 || (m.x == 0 && m.y == 0)) continue;
    // Takes the eight cells round the hero and leaves out his own. With the hero at (10, 10), a
    // monster at (11, 9) is crushed and one at (12, 10) is not.
    const int dx = m.x - gHeroState.heroX, dy = m.y - gHeroState.heroY;
    if ((dx == 0 && dy == 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
    // Monsters with this flag survive: they drop to 1 HP, show pose 1 for ten frames and never
    // reach DamageMonster.
    if ((m.flags & 0x10) != 0) {
      m.hp = 1;
      m.pose = 1;
      PresentFrames(10);
      m.pose = 0;
      continue;
    }
    // The damage equals the monster's remaining HP, so it has to be set anew for every victim.
    gHeroState.damageValue = m.hp;
    DamageMonster(s);
  }
  gHeroState.damageValue = 0;
  gHeroState.attackerKind = 0;
  gHeroState.damageByBlast = 0;
  // The guard is credited only if the hero lived; at 1 HP the guard does not help, and the message
  // would be wrong.
  if (gHeroState.heroHp > 0 && guarded) {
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
  Picture(gEffectState.blindFxStep, 20);
  gFrameState.messageAge = 0;
  // The evasion skips the blindness itself and the rebuild of the mini map; picture and sound have
  // already been played.
  if (gItemState.equippedShotKind == 413) {
    ReportF("しかし、%sを操って回避した", kCreatureBat);
    AllOff(t);
  } else {
    Report("まぶたがスト――ンと落ちてきた！");
    PlaySoundEffect(153);
    AllOff(t);
    gHeroState.heroBlind = 1;
    // The recovery count starts over on every hit, so a hero who is already blind begins his wait
    // again.
    gHeroState.blindRecoverTurns = 0;
    gPictureSeams.buildMiniMap();
  }
  PresentFrames(10);
}

// Kind 14: every piece of food in the bag is burnt once.
void TrapBurnFood(int t) {
  bool changed = false;
  // The bag is changed before the scene starts, because the closing message depends on whether
  // anything burnt. BurntFoodKind gives 0 for a kind that does not burn, and each item is looked
  // up once, so one firing takes it one stage at most.
  for (int s = 1; s <= CarriedCount(); ++s) {
    int32_t& kind = gItemState.inventory[s].kind;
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
  Picture(gEffectState.burnFoodFxStep, 20);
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
  gFrameState.messageAge = 0;
  gEffectState.overlaySelector = 1;
  gEffectState.bookEffectStep = 1;
  SteppedFrames(gEffectState.bookEffectStep, 20);
  // Drawn before the exits for a blind hero and for shooting item 412, which do not use it. Moving
  // it below them would change the sequence of random numbers.
  const int r = GetRand(3);
  // Some branches call this before their closing message and it runs again at the end of the
  // handler. It only writes zeros, so the repeat has no effect.
  auto allOff = [t]() {
    gEffectState.bookEffectStep = 0;
    AllOff(t);
  };

  if (gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0) {
    Pair("見えなくて平気だった", "");
    PresentFrames(10);
    allOff();
    Wait();
    return;
  }
  PlaySoundEffect(103);

  static constexpr const char* kCommands[4] = {"「今すぐ装備DISCを全てはずす！」", "「思うように動けなくなる！」",
                                               "「私は焼身自殺します」", "「何も見えなくなってすっ飛ぶ！」"};
  // Here the command is just text with a draw of its own and is never carried out. A second draw
  // picks which of HP, fullness or spirit is filled to its maximum. The trap is then removed,
  // which the ordinary commands below do not do.
  if (gItemState.equippedShotKind == 412) {
    gRenderState.commandPose = 1;
    SteppedFrames(gEffectState.bookEffectStep, 5);
    Pair(kCommands[GetRand(3)], "と書き込まれた");
    PlaySoundEffect(118);
    PresentFrames(10);
    gEffectState.bookEffectStep = 0;
    PresentFrames(5);
    static constexpr const char* kRewrites[3] = {"しかし無理やり「体力が回復する！」",
                                                 "しかし無理やり「満腹度が回復する！」",
                                                 "しかし無理やり「精神力が回復する！」"};
    const int s = GetRand(2);
    Pair(kRewrites[s], "と書き換えた！");
    if (s == 0) gHeroState.heroHp = gHeroState.heroMaxHp;
    if (s == 1) gHeroState.heroFullness = gHeroState.heroMaxFullness;
    if (s == 2) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
    PlaySoundEffect(143);
    gEffectState.auraFxKind = 5;
    for (gEffectState.auraFxStep = 1; gEffectState.auraFxStep <= 20; ++gEffectState.auraFxStep) PresentFrame();
    gEffectState.auraFxStep = 0;
    gEffectState.auraFxKind = 0;
    RemoveTrap(t);
    allOff();
    gRenderState.commandPose = 0;
    gPictureSeams.buildMiniMap();
    return;
  }

  gRenderState.commandPose = 1;
  SteppedFrames(gEffectState.bookEffectStep, 5);
  if (r == 0) {
    // Must be read before StripAllEquipment, after which it would be true for everyone. A hero
    // with nothing equipped gets the second command and confusion instead of the first, and his
    // sound waits until the scene has been switched off.
    const bool nothing = NothingEquipped();
    if (nothing) {
      Pair(kCommands[1], "と書き込まれた");
      gHeroState.heroConfused = 1;
      gHeroState.confusedTurns = 0;
    } else {
      Pair(kCommands[0], "と書き込まれた");
      RestoreAreaTrack();
    }
    PlaySoundEffect(118);
    PresentFrames(10);
    StripAllEquipment();
    gPictureSeams.buildMiniMap();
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
    // Spirit stops at 0, although the message appears in either case.
    if (gHeroState.heroSpirit > 0) gHeroState.heroSpirit -= 1;
  } else if (r == 2) {
    PlaySoundEffect(118);
    Pair(kCommands[2], "と書き込まれた");
    PresentFrames(10);
    allOff();
    Wait();
    PlaySoundEffect(158);
    static constexpr uint8_t kPoses[4] = {2, 2, 3, 3};
    // Ten rounds of four poses make 40 frames at one point each: 60 HP goes down to 20, while 25
    // HP stops at 1.
    for (int round = 0; round < 10; ++round) {
      for (uint8_t pose : kPoses) {
        gRenderState.commandPose = pose;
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
    // Blindness is set and the scene switched off before the hero is thrown, so the trap is no
    // longer firing when he leaves its cell. The command pose stays on during the throw and is
    // cleared below.
    gHeroState.heroBlind = 1;
    KnockHeroBack();
  }
  gRenderState.commandPose = 0;
  allOff();
}

// Kind 16: the hero is confused.
void TrapConfuse(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  PresentFrames(10);
  PlaySoundEffect(134);
  Report("思うように動けなくなった！");
  gFrameState.messageAge = 0;
  PresentFrames(15);
  AllOff(t);
  // Confusion is applied in full and then lifted by ability 113, so that the message about the
  // cure follows a visible effect. The turn count restarts at 0 even for a hero who was already
  // confused.
  gHeroState.heroConfused = 1;
  gHeroState.confusedTurns = 0;
  if (gItemState.equippedAbilityKind == 113) {
    gHeroState.heroConfused = 0;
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
  Picture(gEffectState.landmineFxStep, 10);
  SetFiring(t, 0);
  Hurt(5, 234);
  Report("5のダメージをうけた！");
  KeepWindow();
  PresentFrames(10);
  HitEffect(0);
  // Active(396) prevents the slowdown only; the 5 damage has been taken by this point in both
  // cases.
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
  gHeroState.magnetLevel = static_cast<uint8_t>(gHeroState.magnetLevel + 1);
  gHeroState.magnetCounter = 1;
  HitEffect(1);
  gRenderState.hitFxFrame = 1;
  PresentFrames(10);
  HitEffect(0);
  // Holds the level before the cap below. At a stored level of 6 the trap raises it to 7, the hero
  // is slowed, and 6 is stored again, so each further firing reaches the heaviest case once more.
  const int level = gHeroState.magnetLevel;
  if (level <= 1) {
    SetMessageLine(1, "磁力体質になってしまった！");
  } else if (level <= 6) {
    SetMessageLine(1, "磁力がさらに強くなった！");
  } else if (!Active(396)) {
    SetMessageLine(1, "磁力が強力すぎて体が重い！");
    PlaySoundEffect(162);
    // Haste is cleared together with its turn count before slowness is set, so the hero never has
    // both at once.
    gHeroState.heroHaste = 0;
    gHeroState.hasteTurns = 0;
    gHeroState.heroSlowed = 1;
    gHeroState.slowTurns = 0;
  }
  KeepWindow();
  CommitMessageLines();
  if (gHeroState.magnetLevel >= 7) gHeroState.magnetLevel = 6;
  PresentFrames(10);
  // This check comes after the growth and sets the level to 0, which removes everything gathered
  // from earlier traps as well as this step. Without it the pull starts at once with the capped
  // level.
  if (Active(320)) {
    Wait();
    PlaySoundEffect(163);
    char line[80];
    std::snprintf(line, sizeof line, "しかし、%sのDISCのおかげで", kPowerEarth);
    Pair(line, "磁力を解除できた。", 1);
    gHeroState.magnetLevel = 0;
  } else if (gHeroState.magnetLevel >= 1) {
    ApplyMagnetPull(gHeroState.magnetLevel);
  }
}

// Kind 19: the graffiti calls a ghost into the floor.
void TrapGraffiti(int t) {
  CommitMessageLines();
  // Used as the result of the spawn: still 0 after the call means no cell was found, and only the
  // sign's text is shown. The trap is removed in both cases.
  gFloorState.cellFound = 0;
  gFloorState.spawnReqGraffiti = 1;
  SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  gFloorState.spawnReqGraffiti = 0;
  if (gFloorState.cellFound == 0) {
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
    gEffectState.overlaySelector = 1;
    for (gEffectState.splashFxStep = 1; gEffectState.splashFxStep <= 40; ++gEffectState.splashFxStep) {
      KeepWindow();
      PresentFrame();
    }
    gEffectState.splashFxStep = 0;
    gEffectState.overlaySelector = 0;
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
  // The hero may stand elsewhere after this. The firing flag can still be cleared because it is
  // addressed by the trap's index and not by the hero's cell.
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
  // Clears the sleep of every record up to the count without testing for empty or dead ones, since
  // a zero there changes nothing else.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) gFloorState.monsters[s].sleep = 0;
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
  Picture(gEffectState.hungerFxStep, 20);
  if (!Active(352)) {
    Pair("養分を吸い取られて、", "お腹がとても減ってしまった！");
    PlaySoundEffect(129);
    // Stops at 0 instead of going negative: 35 becomes 15, and 20 or less becomes 0. The
    // starvation that may follow is not handled here.
    gHeroState.heroFullness = gHeroState.heroFullness > 20 ? gHeroState.heroFullness - 20 : 0;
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
  if (gFloorState.floorItemGrid[cell] != 0 || gFloorState.stairsGrid[cell] != 0 || gFloorState.trapGrid[cell] != 0) return false;
  const uint8_t terrain = gFloorState.tileMap[cell];
  // In event state 8 a corridor is accepted at once, before the room tests, so otherRoom and the
  // room marks do not apply to it.
  if (gFloorState.floorEventState == 8 && terrain == kTileCorridor) return true;
  // Terrain 1 to 12 is the number of a room, which is why it can be compared with heroRoom on the
  // next line.
  if (terrain < 1 || terrain > 12 || gFloorState.roomMarks[cell] != 0) return false;
  return !otherRoom || terrain != gHeroState.heroRoom;
}

// Where the fished item comes down: 500 draws for a cell of another room,
// 500 more for any such cell. When every draw fails the landing search round
// the hero decides, so the item never lands on a wall, on water or on another
// item. False when no cell at all was found.
bool FindFishLanding(int* x, int* y) {
  // The first pass insists on another room, the second drops that condition. On a floor with a
  // single room and no usable corridor the first 500 draws all fail and the second pass finds the
  // cell.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 500; ++i) {
      gFloorState.placeX = GetRand(55);
      gFloorState.placeY = GetRand(36);
      if (FishLandingCell(gFloorState.placeX, gFloorState.placeY, pass == 0)) {
        *x = gFloorState.placeX;
        *y = gFloorState.placeY;
        return true;
      }
    }
  }
  if (!LandingCellFrom(gHeroState.heroX, gHeroState.heroY)) return false;
  *x = gItemState.dropCellX;
  *y = gItemState.dropCellY;
  return true;
}

}  // namespace

// Kind 23: a fishing line takes a carried item (or, with shooting item 415,
// the hero himself) somewhere else on the floor.
void TrapFishItems(int t) {
  if (gItemState.equippedShotKind == 415) {
    // Marks the scene in which the hero himself is on the hook. It is lowered before the warp, and
    // heroCarriedOff is raised after it, so the two are never set together by this handler.
    gFloorState.heroFishedUp = 1;
    SetFiring(t, 1);
    HitEffect(1);
    gEffectState.overlaySelector = 1;
    PresentFrames(3);
    Report("「いっただき～ッ！」");
    Wait();
    Pair("「釣るのは後だあ～～ッ！", "　ｶﾞﾙﾈｵを殺すのが先だ！」");
    Wait();
    PlaySoundEffect(174);
    gRenderState.heroLiftPx = 160;
    gEffectState.flyOffVariant = 1;
    // The hero is hidden and the hit effect cleared after the first frame has been presented, so
    // he is still seen on that frame. Ten steps of 20 take the lift from 160 to -40, and it is set
    // back to 0 afterwards.
    for (gEffectState.fishTrapFxMode = 1; gEffectState.fishTrapFxMode <= 10; ++gEffectState.fishTrapFxMode) {
      PresentFrame();
      gRenderState.heroLiftPx -= 20;
      gHeroState.heroHidden = 1;
      HitEffect(0);
    }
    gEffectState.fishTrapFxMode = 0;
    gEffectState.flyOffVariant = 0;
    gEffectState.overlaySelector = 0;
    gRenderState.heroLiftPx = 0;
    PresentFrames(20);
    gHeroState.heroHidden = 0;
    SetFiring(t, 0);
    gFloorState.heroFishedUp = 0;
    WarpHeroToRandomTile();
    gFloorState.heroCarriedOff = 1;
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
  const ItemRecord item = gItemState.inventory[slot];
  // Anything but a container lands whole; a container does so only under Active(119). The rest of
  // the handler splits on this value.
  const bool whole = !IsBreakableContainer(item.kind) || Active(119);
  // Where it comes down is settled first: an item with no cell (or, landing
  // whole, no free floor record) stays in the bag.
  int landX = 0, landY = 0;
  const bool landed = FindFishLanding(&landX, &landY);
  // A floor record is taken only for an item that lands whole. A container that breaks needs none
  // here, since ReleaseContainerContents deals with what was inside. Record 0 means none was free.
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
  gEffectState.overlaySelector = 1;
  gEffectState.fishTrapSlot = slot;
  gEffectState.flyOffVariant = 0;
  gEffectState.fishTrapFxMode = 1;
  PresentFrames(3);
  PlaySoundEffect(174);
  gRenderState.heroLiftPx = 160;
  // Eight frames bring the lift from 160 to 0 while the mode climbs from 1 to 9. The slot stays in
  // fishTrapSlot for that time and is cleared with the mode.
  for (int i = 0; i < 8; ++i) {
    PresentFrame();
    gRenderState.heroLiftPx -= 20;
    ++gEffectState.fishTrapFxMode;
  }
  gEffectState.fishTrapFxMode = 0;
  gEffectState.fishTrapSlot = 0;
  gRenderState.heroLiftPx = 0;
  AllOff(t);

  if (whole) {
    if (IsBreakableContainer(item.kind)) {
      Wait();
      Pair("破壊されそうになったが", "柔らかくしていて平気だった。");
      PresentFrames(10);
    }
    ItemRecord& f = gFloorState.floorItems[record];
    // The copy leaves out the fields that belong to the floor, so position, seen mark and room are
    // filled in by hand. The grid must hold the same record index, otherwise the item would exist
    // in the list but not on its cell.
    CopyItemExceptFloorFields(f, item);
    f.x = landX;
    f.y = landY;
    f.seen = 0;
    f.room = gFloorState.tileMap[GridIndex(landX, landY)];
    gFloorState.floorItemGrid[GridIndex(landX, landY)] = record;
    RemoveSelectedItem();
    MaybeRemoveFiredTrap(t);
    // Runs after the record and the grid are filled; the item was put down as unseen, and this
    // call gives it the chance to be seen if it landed near the hero.
    MarkNearbyItemsSeen();
    gPictureSeams.buildMiniMap();
    return;
  }

  // The contents are released before the container leaves the bag, and the result tells whether
  // there were any. The name was copied to a local buffer earlier, so it can still be printed
  // after the removal.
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
  gPictureSeams.buildMiniMap();
}

// Kind 24: one to three invisible monsters come beside the hero.
void TrapSummonInvisible(int t) {
  (void)t;
  HitEffect(1);
  Report("透明な何者かを呼んでしまった！");
  PlaySoundEffect(170);
  PresentFrames(10);
  HitEffect(0);
  // GetRand(2) gives 0 to 2, so one to three monsters are asked for. The request flag is raised
  // and lowered around every single spawn.
  const int n = GetRand(2) + 1;
  for (int i = 0; i < n; ++i) {
    gFloorState.spawnReqInvisible = 1;
    SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
    gFloorState.spawnReqInvisible = 0;
  }
  gPictureSeams.buildMiniMap();
}

// Kind 25: 10 damage, and the worn attack or defence DISC may lose a point.
void TrapWeakenDisc(int t) {
  SetFiring(t, 1);
  HitEffect(1);
  Picture(gEffectState.weakenDiscFxStep, 10, 1, 5, 111);
  Hurt(10, 261);
  Report("10のダメージを受けた");
  PresentFrames(5);
  SetFiring(t, 0);

  const int count = CarriedCount();
  const int attackSlot = FindSlotByEquipMask(gItemState.equippedAttackSlotMask);
  const int defenceSlot = FindSlotByEquipMask(gItemState.equippedDefenceSlotMask);
  // A DISC qualifies if its slot lies within the bag and its plus is not 0. A negative value
  // qualifies as well, so -1 can become -2.
  const bool attackCandidate = attackSlot <= count && gItemState.inventory[attackSlot].plus != 0;
  const bool defenceCandidate = defenceSlot <= count && gItemState.inventory[defenceSlot].plus != 0;
  int candidate = 0;
  bool isAttack = false;
  // The choice is made after the 10 damage, so a hero who died of it loses no point. With two
  // candidates a coin toss decides; with one, that one is taken.
  if (gHeroState.heroHp > 0) {
    if (attackCandidate && defenceCandidate) {
      isAttack = GetRand(1) == 0;
    } else {
      isAttack = attackCandidate;
    }
    if (attackCandidate || defenceCandidate) candidate = isAttack ? attackSlot : defenceSlot;
  }
  // The order of the tests matters: shooting item 410 protects whatever was drawn, then curse 2
  // protects the drawn DISC, and only after both does it lose a point.
  if (gItemState.equippedShotKind == 410) {
    Wait();
    char line[80];
    std::snprintf(line, sizeof line, "装備中の%sの能力で無事だった。", kPowerMist);
    Pair("スタンドが溶かされそうになったが", line);
  } else if (candidate != 0 && gItemState.inventory[candidate].curse == 2) {
    Wait();
    Pair("スタンドが溶かされそうになったが", "漆黒のオーラに包まれていて無事だった");
  } else if (candidate != 0) {
    ItemRecord& disc = gItemState.inventory[candidate];
    // The worn DISC's plus is also contained in the totals, so all three values go down together.
    // A plus of 3 with an attack bonus of 7 becomes 2 and 6; changing the record alone would leave
    // the totals one too high.
    disc.plus -= 1;
    if (isAttack) {
      gItemState.attackBonus -= 1;
      gItemState.attackDiscBonus -= 1;
    } else {
      gItemState.defenceBonus -= 1;
      gItemState.defenceDiscBonus -= 1;
    }
    Wait();
    Pair("スタンドが溶かされている！", "");
    Wait();
    PlaySoundEffect(164);
    char line[80];
    const char* kindName = disc.kind >= 0 && disc.kind < kItemKindCount ? gCatalogueState.itemKinds[disc.kind].name : "";
    // One byte larger than the catalogue's name field, so a name that fills the field completely
    // still has room for its terminator. A kind outside the catalogue gives an empty name.
    char bounded[sizeof gCatalogueState.itemKinds[0].name + 1] = {};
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
  gFrameState.messageAge = 0;
  // 0 strips everything, 1 finds nothing equipped, 2 is protected, and 99 uses the second pair of
  // poses for a lone shooting item or for item 401. Active(361) is tested last and overrides the
  // other three.
  int state = 0;
  const bool onlyShot = gItemState.equippedAttackKind == 0 && gItemState.equippedDefenceKind == 0 && gItemState.equippedAbilityKind == 0 &&
                        gItemState.equippedShotKind != 0;
  if (NothingEquipped()) state = 1;
  else if (onlyShot || gItemState.equippedShotKind == 401) state = 99;
  if (Active(361)) state = 2;
  PlaySoundEffect(103);
  for (int i = 0; i < 10; ++i) {
    if (state == 0) gRenderState.stripPose = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    if (state == 99) gRenderState.stripPose = static_cast<uint8_t>(i % 2 == 0 ? 3 : 4);
    PresentFrame();
  }
  HitEffect(0);

  // Item 401 comes off alone: its three fields are cleared here and the return skips
  // StripAllEquipment, so other worn DISCs stay on. With Active(361) the state is 2 and this
  // branch is not entered.
  if (gItemState.equippedShotKind == 401 && state == 99) {
    if (gSoundState.currentTrack == 401) RestoreAreaTrack();
    char line[80];
    std::snprintf(line, sizeof line, "%sのDISCを外された！", kPowerHermit);
    Pair(line, "");
    PresentFrames(10);
    SetFiring(t, 0);
    gItemState.equippedShotSlotMask = 0;
    gItemState.equippedShotSlot = 0;
    gItemState.equippedShotKind = 0;
    gRenderState.stripPose = 0;
    gPictureSeams.buildMiniMap();
    return;
  }
  // The music goes back before the message, the equipment comes off after it. States 1 and 2 touch
  // neither.
  if (state == 0 || state == 99) RestoreAreaTrack();
  if (state == 1) Pair("しかし何も起こらなかった。", "");
  else if (state == 2) Pair("しかし装備DISCの効果によって", "DISCを抜き取られなかった。");
  else Pair("装備が全て外れてしまった！", "");
  PresentFrames(10);
  gRenderState.stripPose = 0;
  SetFiring(t, 0);
  if (state == 0 || state == 99) {
    StripAllEquipment();
    gPictureSeams.buildMiniMap();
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
  // Draws with repetition, up to 100 times. With one suitable item among 20 the chance of missing
  // it every time is 0.95 to the power of 100, about 0.6 percent; the trap then does nothing.
  for (int i = 0; i < 100 && slot == 0; ++i) {
    const int s = GetRand(count - 1) + 1;
    const ItemRecord& item = gItemState.inventory[s];
    // Kinds 500 to 799 and from 900 up can be made bombs, which leaves out the containers. An item
    // whose special field is already set is passed over, so the same item is not marked twice.
    const bool bombable = (item.kind >= 500 && item.kind <= 799) || item.kind >= 900;
    if (bombable && item.special == 0) slot = s;
  }
  if (slot == 0) return nothing();
  gEffectState.overlaySelector = 1;
  for (gEffectState.bombTrapFxStep = 1; gEffectState.bombTrapFxStep <= 30; ++gEffectState.bombTrapFxStep) {
    if (gEffectState.bombTrapFxStep == 11) {
      HitEffect(1);
      PlaySoundEffect(181);
    }
    PresentFrame();
  }
  gEffectState.bombTrapFxStep = 0;
  gEffectState.overlaySelector = 0;
  gItemState.inventory[slot].special = 2;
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
  gRenderState.hitFxFrame = 1;
  Picture(gEffectState.glassFxStep, 15);
  AllOff(t);
  // GetRand(4) gives 0 to 4, hence 8 to 12. The roll ignores the hero's HP, unlike the blows that
  // take a fifth of it.
  const int d = GetRand(4) + 8;
  Hurt(d, 238);
  ReportF("%sから%dのダメージをうけた！", kPowerCrash, d);
  PresentFrames(10);
  RemoveTrap(t);
}

// Kind 30: the blood spear, 20 damage.
void TrapBloodSpear(int t) {
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  gHeroState.damageValue = 20;
  SetFiring(t, 1);
  HitEffect(1);
  gRenderState.hitFxFrame = 1;
  for (int i = 0; i < 10; ++i) {
    // Started again on each of the ten frames, so the stabs are heard as a rapid series and not as
    // one sound.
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
  gEffectState.overlaySelector = 2;
  // This scene borrows the boulder's step. It rises on every fifth frame, from 1 to its limit of 7
  // at frame 30, and holds there until frame 45 while the splash step runs on.
  gEffectState.boulderFxStep = 1;
  for (int f = 1; f <= 45; ++f) {
    gEffectState.splashFxStep = static_cast<uint8_t>(f);
    PresentFrame();
    if (f % 5 == 0 && gEffectState.boulderFxStep < 7) ++gEffectState.boulderFxStep;
  }
  gEffectState.splashFxStep = 0;
  const int n = GetRand(2) + 1;
  // The ghosts are sent to the trap's room as stored in its record; an index that is not a valid
  // trap gives room 0. Room and request flags stay set for all the spawns and are cleared together
  // after the loop.
  gFloorState.spawnTargetRoom = IsTrapIndex(t) ? gFloorState.traps[t].room : 0;
  gFloorState.spawnReqGhost = 1;
  gFloorState.spawnReqGhostKind = 192;
  for (int i = 0; i < n; ++i) SpawnMonster(SPAWN_MODE_IN_ROOM, 0, 0);
  gFloorState.spawnReqGhost = 0;
  gFloorState.spawnReqGhostKind = 0;
  gFloorState.spawnTargetRoom = 0;
  gEffectState.boulderFxStep = 0;
  HitEffect(0);
  gEffectState.overlaySelector = 0;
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
  gEffectState.overlaySelector = 2;
  // Leaves the step at 10, where the picture rests for 30 frames before the second sound and the
  // remaining 11 stepped frames. The step is cleared only after that.
  for (gEffectState.rollerFxStep = 1; gEffectState.rollerFxStep < 10; ++gEffectState.rollerFxStep) PresentFrame();
  PresentFrames(30);
  PlaySoundEffect(175);
  SteppedFrames(gEffectState.rollerFxStep, 11);
  gEffectState.rollerFxStep = 0;
  gEffectState.overlaySelector = 0;
  Lines("", "左半身失調！");
  Wait();
  gHeroState.leftHalfDarkTurns = 30;
  PlaySoundEffect(151);
  // Runs 1, 4, 7 up to 271, which makes 91 frames; the next value, 274, ends the loop. The turn
  // count is already set by then, so the darkness is in force while the view collapses.
  for (gRenderState.leftHalfCollapseStep = 1; gRenderState.leftHalfCollapseStep < 274; gRenderState.leftHalfCollapseStep += 3) PresentFrame();
  gRenderState.leftHalfCollapseStep = 0;
  AllOff(t);
}

// Kind 95: the rose thorn burns the hero; no natural healing afterwards.
void TrapRoseThorn(int t, int heroX, int heroY) {
  (void)heroX;
  (void)heroY;
  SetFiring(t, 1);
  HitEffect(1);
  gEffectState.overlaySelector = 1;
  gEffectState.thornFxStep = 1;
  for (int i = 0; i < 10; ++i) {
    // The step starts at 1 and grows after each frame, so the sound falls on the fourth of the
    // ten. The step reaches 11 and the three stepped frames below go on from there.
    if (gEffectState.thornFxStep == 4) PlaySoundEffect(111);
    PresentFrame();
    ++gEffectState.thornFxStep;
  }
  Report("波紋で体が焼かれている！");
  SteppedFrames(gEffectState.thornFxStep, 3);
  Wait();
  PlaySoundEffect(173);
  Pair("ローズ「フフフ…波紋入りの", "　バラのトゲのお味はいかが？」");
  PresentFrames(11);
  for (int i = 0; i < 4; ++i) {
    gRenderState.thornPose = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    PresentFrame();
  }
  gRenderState.thornPose = 0;
  gEffectState.thornFxStep = 0;
  AllOff(t);
  // The thorn is used up by one firing, whether or not the hero turns out to be resistant further
  // down.
  RemoveTrap(t);
  gHeroState.heroNoRegen = 1;
  if (gHeroState.heroUndead != 0) gFloorState.undeadThornBurn = 1;
  // Natural healing has just been stopped; ability 116 or a charged attack restores it after the
  // pause. The check comes last so that the burn is shown first and then shrugged off.
  if (gItemState.equippedAbilityKind == 116 || gHeroState.heroChargedAttack != 0) {
    Wait();
    gHeroState.heroNoRegen = 0;
    Pair("しかし気の毒なことに、", "波紋に強くなっていて平気だった。");
    PresentFrames(11);
  }
}
