// The scripted answers of unique monsters to a blow.
#include "hero/unique_reactions.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/trap_scene.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/fight_lines.h"
#include "hero/explosions.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/scene_lines.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "items/monster_drops.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_levels.h"
#include "monsters/monster_turn.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

using trapscene::Picture;

using ability::Append;
using ability::AttackUp;
using ability::Phase;
using ability::Replace;
using ability::Say;
constexpr int kSoundSpeech = ability::kSoundSpeech;
constexpr int kFleshGuardAbility = 201;

// The kind's name followed by `tail`.
std::string Named(const MonsterRecord& m, const char* tail) { return ability::Named(m.kind, tail); }

// Undoes the `m.attacking = 1` that a row sets before its phases. The frame is one shared field
// rather than part of the record, so both are reset together.
void EndAnimation(MonsterRecord& m) {
  gRenderState.monsterAnimFrame = 0;
  m.attacking = 0;
}

// The monster gathers its strength: phase 1 held, then up and down again.
void PowerUpPose(MonsterRecord& m) {
  m.attacking = 1;
  Phase(1, 5);
  PlaySoundEffect(112);
  for (int phase : {2, 3, 4, 3, 2}) Phase(phase, 1);
  // The pose is left standing at frame 1 with `attacking` still set, so the caller has to finish
  // with EndAnimation.
  gRenderState.monsterAnimFrame = 1;
  PlaySoundEffect(kSoundSpeech);
}

// The whole view flashes in `color` and fades back over ten frames.
void Flash(int color) {
  FillWorkScreen(color);
  gRenderState.fadeAlpha = 255;
  gRenderState.fadeImageMode = 1;
  PlaySoundEffect(161);
  for (int f = 0; f < 10; ++f) {
    PresentFrame();
    // The ten frames are shown at alpha 255, 230, 205 and so on down to 30.
    gRenderState.fadeAlpha = gRenderState.fadeAlpha > 25 ? gRenderState.fadeAlpha - 25 : 0;
  }
  gRenderState.fadeImageMode = 0;
}

// The screen point of a cell for the unmasking picture.
void PointBossFx(int x, int y) {
  // A cell is 40 pixels wide and the hero's column starts at 160: a monster one column to his
  // right gives (1 + 4) * 40 = 200. In his own row the picture stands at 150.
  gEffectState.bossFxX = (x - gHeroState.heroX + 4) * 40;
  gEffectState.bossFxY = (y - gHeroState.heroY) * 40 + 150;
}

// The point of the cloud of a monster changing or appearing.
void PointSparkFx(int x, int y) {
  // Same column rule as PointBossFx, but the row is offset by four whole cells: the hero's row
  // gives 160, the row above it 120.
  gEffectState.sparkFxX = (x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (y - gHeroState.heroY + 4) * 40;
}

// The kind's new level: `gain` levels up (a level of 0 counts as 1), and its
// HP the kind's maximum for that level.
void RaiseLevel(MonsterRecord& m, int gain) {
  // The level has to change first, because the HP is worked out from it. With a maximum of 50,
  // level 0 and a gain of 2 give level 3 and (3 + 10) * 50 / 10 = 65 HP. The HP is overwritten,
  // not added to, so a nearly beaten monster is restored as well.
  m.level = m.level == 0 ? 1 + gain : m.level + gain;
  m.hp = (m.level + 10) * MonsterKindAt(m.kind).maxHp / 10;
}

// The hero takes back the damage he dealt: `damage`, cause `cause` at 0.
void HurtHeroBack(int damage, HurtGuard guard, int cause) {
  HurtHero(damage, cause, {.guard = guard});
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, "%dのﾀﾞﾒｰｼﾞを喰らった", damage);
  Append(2, line);
  PresentFrames(5);
}

// ---- The rows of PlayBossSequence -----------------------------------------

void GrudgeDoll(MonsterRecord& m) {
  AttackUp(m, 1);
  PlaySoundEffect(182);
  Append(2, "恨みのパワーで", Named(m, "の攻撃力が上がった！"));
  m.attacking = 1;
  for (int round = 0; round < 4; ++round)
    for (int phase = 1; phase <= 4; ++phase) Phase(phase, 1);
  EndAnimation(m);
}

// Attack up by `gain` with the power-up pose and a spoken line.
void PowerUp(MonsterRecord& m, int gain, const char* speech) {
  AttackUp(m, gain);
  PowerUpPose(m);
  Append(2, speech, Named(m, "の攻撃力が上がった！"));
  PresentFrames(10);
  // Comes last so that the pose PowerUpPose left standing is held while the line is read.
  EndAnimation(m);
}

// A piece of flesh sticks to the hero unless his DISC guards him. `flag` is
// the piece's state; the lines say what happened.
void StickFlesh(uint8_t& flag, const char* stuck, const char* almost) {
  // Any nonzero value of the ability counts as a guard. When guarded, `flag` is left alone and the
  // sticking sound is not played; only then is `almost` shown.
  const bool guarded = gItemState.abilityActive[kFleshGuardAbility] != 0;
  if (!guarded) {
    flag = 1;
    PlaySoundEffect(123);
  }
  PresentFrames(10);
  if (guarded) Append(2, almost, "装備DISCによって防いだ");
  else Append(2, stuck);
  PresentFrames(10);
}

void FleshSticker(const MonsterRecord& m) {
  // GetRand(n) draws from 0 to n inclusive, so this lets one blow in four through.
  if (GetRand(3) != 0) return;
  // Either piece already on the hero keeps both kinds from adding another, as does heroNoRegen.
  if (gHeroState.fleshStuck1 != 0 || gHeroState.fleshStuck2 != 0 || gHeroState.heroNoRegen != 0) return;
  // Only kinds 9 and 10 are sent here by PlayBossSequence, so the other branch is kind 10.
  StickFlesh(m.kind == 9 ? gHeroState.fleshStuck2 : gHeroState.fleshStuck1, "肉片がくっついた！", "肉片がくっつきそうになったが");
}

void WireJumper(MonsterRecord& m) {
  // The room field can hold a terrain code as well as a room; on water the row does nothing, not
  // even show a line.
  if (m.room == kTileWater) return;
  AttackUp(m, 2);
  Append(2, Named(m, "は反省している…"), "電力を集中させ 攻撃力が上がった！");
  PlaySoundEffect(120);
  Picture(gEffectState.pepperFxStep, 5);
}

void Butler(MonsterRecord& m) {
  WaitForConfirmKey();
  Append(2, "うぉうッ！　臭いがッ！");
  PresentFrames(15);
  // Has to be set before HurtHeroBack, whose five frames show the hit on the hero, and is taken
  // back after it.
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(105);
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxSmall = 1;
  // The hero suffers the damageValue still standing from the blow, with no guard applied.
  // DraggingGhost uses the same amount but lets a guard or protection count.
  HurtHeroBack(gHeroState.damageValue, HurtGuard::kNone, 252);
  gRenderState.hitFxOnHero = 0;
  m.pose = 0;
}

// The monster changes into `kind` with the cloud over its cell.
void ChangeWithCloud(MonsterRecord& m, int kind) {
  PointSparkFx(m.x, m.y);
  // The kind changes before the first cloud frame, so the new kind's images must already be
  // loaded, as Caller does before it gets here.
  SetMonsterKind(m, kind);
  gEffectState.overlaySelector = 1;
  PlaySoundEffect(168);
  gEffectState.sparkFxStep = 1;
  trapscene::SteppedFrames(gEffectState.sparkFxStep, 10);
  gEffectState.sparkFxStep = 0;
  gEffectState.overlaySelector = 0;
}

void Caller(MonsterRecord& m) {
  // 20 HP sets it off, 21 does not. Kind 117 has no row in PlayBossSequence, so the change is not
  // repeated on the next blow.
  if (m.hp > 20) return;
  LoadMonsterImages(117);
  m.pose = 0;
  m.fastState = 1;
  ChangeWithCloud(m, 117);
  Say("キィイイイイイイ", "　コエエエエエエ　エエエエエエエエ");
  PresentFrames(10);
}

void VampireHunter() {
  // One blow in four, and only while this piece is not on the hero. The two pieces of FleshSticker
  // are not looked at, so they can be stuck at the same time as this one.
  if (GetRand(3) != 0 || gHeroState.fleshStuck3 != 0) return;
  StickFlesh(gHeroState.fleshStuck3, "「憎き肉片」がくっついた！", "「憎き肉片」がくっつきそうになったが");
}

void InvisibleWarrior(MonsterRecord& m) {
  // An invisible warrior can do no more than lose its invisibility, one blow in three; the
  // blinding below has to wait for a later blow.
  if (m.invisible == 1) {
    if (GetRand(2) != 0) return;
    Append(2, Named(m, "の透明化が解除された。"));
    m.invisible = 0;
    PresentFrames(5);
    return;
  }
  // kindParam is the once-only mark, set to 1 further down. The rest needs 10 HP or less and a
  // monster that can still see.
  if (m.kindParam != 0 || m.hp > 10 || m.blindTurns != 0) return;
  m.pose = 1;
  Append(2, Named(m, "「ブツ　ブツ　ブツ"), "　　　　ブツ　ブツ　ブツ」");
  m.attacking = 1;
  m.pose = 0;
  gRenderState.monsterAnimFrame = 1;
  WaitForConfirmKey();
  PresentFrames(10);
  PlaySoundEffect(235);
  Phase(2, 5);
  Phase(3, 10);
  EndAnimation(m);
  // Together with kindParam 1 this blindness is for good: the end-of-turn count puts blindTurns
  // back to 1 for kind 109 in that state instead of letting it run out.
  m.blindTurns = 1;
  m.kindParam = 1;
  Append(2, Named(m, "「なまじ目が見えたから"), "　　ヤツに虚をつかれた！」");
  WaitForConfirmKey();
  PlaySoundEffect(142);
  // Two levels up, and the HP is rewritten for the new level, so the warrior leaves the 10 HP or
  // less that brought it here.
  RaiseLevel(m, 2);
  Append(2, Named(m, "はレベルが上がった！"));
  PresentFrames(10);
}

void BlindWallEater(MonsterRecord& m) {
  // One blow in five, and not while it stands on water. This row turns kind 118 into 133, and
  // VoidKeeper turns 133 back into 118.
  if (GetRand(4) != 0 || TileAt(m.x, m.y) == kTileWater) return;
  LoadMonsterImages(133);
  PresentFrames(10);
  m.pose = 0;
  Say("「このド畜生がッ！！」");
  m.invisible = 0;
  m.attacking = 1;
  Phase(1, 1);
  Phase(2, 1);
  // The change falls between two runs of phases: 1 and 2 play as the old kind, 8 down to 1 as the
  // new one. The images were loaded at the top for that reason.
  SetMonsterKind(m, 133);
  // The whole flag set is replaced, so bits the monster carried before do not survive the change.
  m.flags = 2;
  // The end-of-turn count skips the blindness of kind 118, so what VoidKeeper set has to be lifted
  // here.
  m.blindTurns = 0;
  for (int phase = 8; phase >= 1; --phase) Phase(phase, 1);
  EndAnimation(m);
  PresentFrames(10);
}

void RushFighter(MonsterRecord& m) {
  // No mark is kept that this was done, so each blow that gets an answer asks for another 5.
  AttackUp(m, 5);
  Say(Named(m, "は何かメモをしている…"), "「忘れっぽいんでな…」");
  PresentFrames(10);
  PlaySoundEffect(182);
  Append(2, Named(m, "の攻撃力が上がった！"));
  PresentFrames(10);
}

// An impostor shows its true face as `kind`: the unmasking picture counts
// from `firstStep` over ten frames.
void Unmask(MonsterRecord& m, int kind, int firstStep, const std::string& a, const std::string& b) {
  LoadMonsterImages(kind);
  PresentFrames(10);
  // The monster is turned to face down (2, as on a keypad) for the unmasking and gets its own
  // facing back at the end.
  const uint8_t facing = m.facing;
  m.pose = 0;
  m.facing = 2;
  Say(a, b);
  PointBossFx(m.x, m.y);
  SetMonsterKind(m, kind);
  gEffectState.overlaySelector = 1;
  // The stepping goes on from the value set here, so it must be written before the call: kind 9
  // starts at 1, kind 205 at 20.
  gEffectState.bossFormFxStep = static_cast<uint8_t>(firstStep);
  trapscene::SteppedFrames(gEffectState.bossFormFxStep, 10);
  gEffectState.bossFormFxStep = 0;
  gEffectState.overlaySelector = 0;
  PresentFrames(10);
  m.facing = facing;
}

void VoidKeeper(MonsterRecord& m) {
  // The draw is 0, 1 or 2 and only 0 stops it, so two blows in three are answered.
  if (GetRand(2) == 0) return;
  LoadMonsterImages(118);
  PresentFrames(10);
  m.pose = 0;
  m.attacking = 1;
  gRenderState.monsterAnimFrame = 1;
  Say("「暗黒空間にバラ撒いてやるッ！」");
  PresentFrames(5);
  for (int phase = 2; phase <= 8; ++phase) Phase(phase, 1);
  // The mirror of BlindWallEater: phases 1 to 8 play as the old kind, then 2 and 1 as the new one.
  SetMonsterKind(m, 118);
  m.flags = 4;
  // Does not wear off by itself, since the end-of-turn count leaves the blindness of kind 118
  // alone.
  m.blindTurns = 1;
  Phase(2, 1);
  Phase(1, 1);
  EndAnimation(m);
  // Set after the last phase, so the whole change is played before the monster becomes invisible.
  m.invisible = 1;
}

// The hero's time-stopping DISCs answer the bomber's failed trick.
void HeroStopsTime() {
  // BomberRooted calls this only with ability 111 or 398 equipped, so anything but 111 means 398
  // and takes the other power's name.
  const bool first = gItemState.equippedAbilityKind == 111;
  // Whatever holds the hero lets go, and a time stop by a monster is ended, before his own is
  // started; the two are kept in separate fields.
  gHeroState.heldBy = gHeroState.holderX = gHeroState.holderY = gHeroState.heldAtX = gHeroState.heldAtY = 0;
  gHeroState.timeStopTurns = 0;
  gHeroState.timeStopper = 0;
  gHeroState.heroTimeStop = 1;
  gHeroState.heroTimeStopTurns = 1;
  PlaySoundEffect(153);
  Picture(gEffectState.timeStopFxStep, 20);
  Replace(6, std::string("『") + (first ? scenelines::kHeroStopPower111 : scenelines::kHeroStopPower398) + "』！");
  PresentFrames(2);
  WaitForConfirmKey();
  Append(6, "ｶﾞﾙﾈｵ「そしてやれやれ", "　　　　　間に合ったぜ……");
  PresentFrames(2);
  WaitForConfirmKey();
  gHubState.eventFlags[41] = 1;
  gHeroState.heroTimeStopMode = 2;
}

// The bomber's trick fails on a rooted monster.
void BomberRooted(MonsterRecord& m) {
  m.pose = 1;
  PresentFrames(5);
  PlaySoundEffect(162);
  // Three jolts of two frames each, one shaken and one still, ending with the shake off.
  for (int i = 0; i < 3; ++i) {
    gRenderState.shakeLevel = 3;
    PresentFrame();
    gRenderState.shakeLevel = 0;
    PresentFrame();
  }
  PlaySoundEffect(kSoundSpeech);
  Replace(1, "「Ｓ・Ｈ・Ｉ・Ｔ！」");
  WaitForConfirmKey();
  Append(1, Named(m, "の") + scenelines::kBomberPower + "を防いだ！");
  WaitForConfirmKey();
  PlaySoundEffect(kSoundSpeech);
  Replace(1, Named(m, "「…………な………"), "このクソカスどもがァ――ッ！！」");
  WaitForConfirmKey();
  if (gItemState.equippedAbilityKind == 111 || gItemState.equippedAbilityKind == 398) HeroStopsTime();
  m.pose = 0;
}

// The time-rewinding blast: the hero is caught in the monster's room or next
// to it; the monster goes elsewhere, a level stronger.
void BomberBlast(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  PlaySoundEffect(165);
  PresentFrames(5);
  const int room = TileAt(m.x, m.y);
  const int dx = gHeroState.heroX - m.x;
  const int dy = gHeroState.heroY - m.y;
  // The room test needs IsRoomTile because all corridor cells share one code, which would
  // otherwise count as one room. The second test is the 3 by 3 box: with the monster on (10, 10),
  // a hero on (11, 9) is caught anywhere, one on (12, 10) only in the same room. It has to be
  // worked out before the monster is moved.
  const bool caught = (IsRoomTile(room) && gHeroState.heroRoom == room) || (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1);
  PlaySoundEffect(180);
  // The centre of the blast is noted while the monster still stands there; the teleport below
  // changes its cell.
  gHeroState.blastX = m.x;
  gHeroState.blastY = m.y;
  if (caught) gRenderState.hitFxOnHero = 2;
  PlayBlastFrames(17);
  gRenderState.hitFxOnHero = 0;
  if (caught) gHeroState.heroBombTurns = 8;

  FillWorkScreen(GetColor(255, 255, 255));
  gRenderState.fadeAlpha = 255;
  gRenderState.fadeImageMode = 1;
  m.pose = 0;
  gHeroState.noFollowUp = 1;
  // The teleport takes no argument, so the slot is handed over in targetMonster first.
  gHeroState.targetMonster = slot;
  TeleportMonsterRandomly();
  RaiseLevel(m, 1);
  // 51 frames at 5 a step take the alpha from 255 to exactly 0. The move and the new level are
  // done before the first of them, while the white is still full.
  for (int f = 0; f < 51; ++f) {
    PresentFrame();
    gRenderState.fadeAlpha -= 5;
  }
  gRenderState.fadeAlpha = 0;
  gRenderState.fadeImageMode = 0;
  Replace(2, "「フ…フハ…　フハハハハハハハハハ", "　　戻ったぞ…」");
  WaitForConfirmKey();
}

void Bomber(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // Nothing marks the trick as used: it can come again on any later blow that finds the monster at
  // 10 HP or less.
  if (m.hp > 10) return;
  WaitForConfirmKey();
  Say(Named(m, "「限界だッ！　押すねッ！」"));
  WaitForConfirmKey();
  Say(Named(m, "『今だッ』！"));
  // A rooted monster cannot be carried off, so the trick fails, and its level and HP stay as they
  // are.
  if (m.rooted != 0) BomberRooted(m);
  else BomberBlast(slot);
}

// The hero is frozen unless his DISCs or his constitution keep him warm.
void IceVampire() {
  // One blow in five.
  if (GetRand(4) != 0) return;
  // Set before the guards are looked at, so the hero is frozen during the sound and the ten frames
  // even when it is taken back afterwards.
  gHeroState.heroFrozenTurns = 1;
  PlaySoundEffect(126);
  PresentFrames(10);
  const bool discs = gItemState.equippedAbilityKind == 109 || gItemState.equippedAbilityKind == 202 || gItemState.equippedShotKind == 404;
  const bool resists = gHeroState.coldFireResist == 1;
  std::string a;
  std::string b;
  if (discs || resists) {
    gHeroState.heroFrozenTurns = 0;
    a = "凍らされそうになったが、";
    // With both a fitting item and the resistance, the line about the resistance is the one shown.
    b = resists ? "冷たいのに強くなってて平気だった" : "装備ｽﾀﾝﾄﾞのおかげで平気だった";
  } else {
    // The draw is 0 to 2, so `default` is the third line and as likely as the others.
    switch (GetRand(2)) {
      case 0: a = "チェックが甘かったな…！"; break;
      case 1:
        a = scenelines::kMonkeyTaunt;
        b = "モンキーなんだよ――――ッ！！";
        break;
      default: a = "無駄　無駄　無駄―――っ！！"; break;
    }
  }
  Append(2, a, b);
  PresentFrames(10);
}

void RippleDodger() {
  // One blow in four. A hero already paralysed is left alone, so the count is not started again.
  if (GetRand(3) != 0 || gHeroState.heroParalysedTurns != 0) return;
  // Either the ability or a charged attack is enough. A guarded hero still sees the lines, but the
  // count and the sound are left out.
  const bool guarded = gItemState.equippedAbilityKind == 116 || gHeroState.heroChargedAttack == 1;
  if (!guarded) {
    gHeroState.heroParalysedTurns = 7;
    PlaySoundEffect(120);
  }
  PresentFrames(10);
  if (guarded) Append(2, "波紋でやられそうになったが、", "波紋に強くなっていて平気だった。");
  else Append(2, "オーノーだズラ！", "波紋を流されちまったズラ！");
  PresentFrames(10);
}

void ComicSummoner(int slot) {
  gFloorState.monsters[slot].pose = 0;
  const int32_t current = gFloorState.currentMonster;
  // The summoning takes no slot, so the shared current monster is pointed at this one for the call
  // and put back afterwards; otherwise code that is still using it would go on with the wrong
  // monster.
  gFloorState.currentMonster = slot;
  ReadBookAndSummon();
  gFloorState.currentMonster = current;
}

void DraggingGhost(MonsterRecord& m) {
  m.pose = 1;
  WaitForConfirmKey();
  Say("「いっしょに行こうよォ～～ッ」");
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  Picture(gEffectState.dragFxFrame, 16);
  gRenderState.hitFxFrame = 1;
  // The hit picture is left out for a protected hero, in keeping with the guard passed to
  // HurtHeroBack below.
  if (gHeroState.heroProtected == 0) gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(105);
  gRenderState.hitFxSmall = 1;
  HurtHeroBack(gHeroState.damageValue, HurtGuard::kGuardOrProtection, 253);
  gRenderState.hitFxOnHero = 0;
  m.pose = 0;
}

void ArmedBoy(MonsterRecord& m) {
  LoadMonsterImages(162);
  fight::ClearWindow();
  SetMessageLine(1, "　　　バルバルバルバルバルバル");
  fight::Show(2);
  PresentFrames(10);
  WaitForConfirmKey();
  m.pose = 0;
  SetMessageLine(0, "「これがッ！」");
  m.attacking = 1;
  Phase(1, 1);
  Phase(2, 1);
  for (int i = 0; i < 7; ++i) {
    Phase(2, 1);
    Phase(3, 1);
  }
  SetMessageLine(0, "「これがッ！」　　「これがッ！」");
  for (int phase = 4; phase <= 7; ++phase) Phase(phase, 2);
  // The phases before this line belong to the old kind, those after it to 162, whose images were
  // loaded at the start. Kind 162 has no row in PlayBossSequence, so this plays once per monster.
  SetMonsterKind(m, 162);
  Phase(1, 2);
  Phase(2, 10);
  Phase(3, 4);
  Phase(4, 2);
  Phase(5, 2);
  SetMessageLine(1, (std::string("「これが【") + scenelines::kMelterForm + "】だッ！」").c_str());
  fight::Show(2);
  CommitMessageLines();
  for (int i = 0; i < 10; ++i) {
    Phase(7, 2);
    Phase(6, 2);
  }
  EndAnimation(m);
  Append(2, "ウオオオオオオオオオ――――ム！");
  PresentFrames(15);
}

void Gunner(MonsterRecord& m) {
  AttackUp(m, 5);
  m.attacking = 1;
  Phase(1, 5);
  Say("「ひるむ…と！ ", "思うのか…これしきの………」");
  WaitForConfirmKey();
  Say("「これしきの", "事でよォォォオオオオ」");
  PlaySoundEffect(182);
  Append(2, Named(m, "の攻撃力が上がった！"));
  PresentFrames(10);
  EndAnimation(m);
}

// The true warden calls a warden into its room.
void TrueWarden(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  m.pose = 0;
  PlaySoundEffect(106);
  PlaySoundEffect(kSoundSpeech);
  Replace(2, "「早く戻ってきてくれッ", "D-10階段にいる――――ッ」");
  m.attacking = 1;
  // Seven beats of three frames: frames 0 to 2 show phase 1, 3 to 5 phase 2, and so on, ending on
  // phase 1 at 18 to 20.
  for (int f = 0; f < 21; ++f) Phase((f / 3) % 2 == 0 ? 1 : 2, 1);
  EndAnimation(m);

  // The room and the kind wanted are passed in shared fields. summonKind goes back to 0 right
  // after the call, so that a later spawn is not asked for kind 160 as well.
  gFloorState.spawnTargetRoom = m.room;
  gMonsterState.summonKind = 160;
  const int summoned = ability::SpawnKeepingActor(SPAWN_MODE_IN_ROOM, 0, 0);
  gMonsterState.summonKind = 0;
  // Slot 0 means that nobody could be placed; there is then no cell to show the cloud over.
  if (summoned != 0) {
    PointSparkFx(gFloorState.monsters[summoned].x, gFloorState.monsters[summoned].y);
    PlaySoundEffect(168);
    Picture(gEffectState.sparkFxStep, 10);
    gPictureSeams.buildMiniMap();
    Append(2, "看守が現れた！");
  } else {
    Append(2, "しかし、誰も現れなかった…");
  }
  PresentFrames(10);
}

// ---- PlayAbilityCancelBoss ------------------------------------------------

bool HasHeldStatus(const MonsterRecord& m) {
  // Wider than the test in PlayBossSequence: orders, rooting, blindness, something attached and a
  // lowered attack count too. A raised attack does not. Each field tested here is reset in
  // ClearHeldStatus; keep the two lists in step.
  return m.order != 0 || m.sleep != 0 || m.stunTurns != 0 || m.rooted != 0 || m.confusedTurns != 0 ||
         m.berserkTurns != 0 || m.blindTurns != 0 || m.attached != 0 || m.attackBonus < 0;
}

void ClearHeldStatus(MonsterRecord& m) {
  m.order = m.sleep = m.stunTurns = m.rooted = m.confusedTurns = m.berserkTurns = m.blindTurns = m.attached = 0;
  // The bonus ends at 0 from either side, -2 and 3 alike.
  m.attackBonus = 0;
  // The same mode the end-of-turn count gives a monster whose confusion or blindness has run out.
  m.moveMode = 3;
}

bool CopyDollOnFloor() {
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].kind == 49) return true;
  return false;
}

// Every copy doll on the floor turns back into the item it was.
void TurnDollsBack() {
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& d = gFloorState.monsters[s];
    if (d.kind != 49) continue;
    d.facing = 2;
    d.blinkState = 1;
    // The doll's cell is noted here because x and y are cleared below, and it is where the search
    // for a landing cell starts.
    gItemState.dropOriginX = d.x;
    gItemState.dropOriginY = d.y;
    // The cell is freed before the search, so the doll no longer stands in the way of its own
    // item.
    if (InGrid(d.x, d.y)) gFloorState.monsterGrid[GridIndex(d.x, d.y)] = 0;
    SetMonsterKind(d, 0);
    d.hp = 0;
    d.x = d.y = 0;
    d.flags = 0;
    d.turnAction = 0;
    d.specialRequest = 0;
    gItemState.dropOriginSet = 1;
    FindLandingCell();
    gItemState.dropOriginSet = 0;
    // With no free cell the doll is gone all the same and leaves no item.
    if (gItemState.dropCellFound != 1) continue;
    // These shared requests steer ScatterFloorItems and are withdrawn straight after it; left set,
    // they would bend the next placing of items too.
    gFloorState.itemDropSeen = gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = gFloorState.itemReqKind717 = 1;
    ScatterFloorItems(gItemState.dropCellX, gItemState.dropCellY);
    gFloorState.itemDropSeen = gFloorState.itemPlaceSingle = gFloorState.itemPlaceAtCell = gFloorState.itemReqKind717 = 0;
  }
}

void TowerNewcomer(MonsterRecord& m, bool held) {
  PlaySoundEffect(kSoundSpeech);
  Replace(2, std::string("「") + scenelines::kTowerPower + "！！」");
  WaitForConfirmKey();
  // Found out by PlayAbilityCancelBoss just before, while the dolls were still standing; after
  // TurnDollsBack the floor could no longer tell.
  const bool dolls = gMonsterState.copyDollOnFloor != 0;
  if (dolls) TurnDollsBack();
  Flash(GetColor(255, 255, 0));
  ClearHeldStatus(m);
  const std::string dollLine = std::string(scenelines::kDollPower) + "が人形に戻された！";
  if (held) Replace(2, Named(m, "の状態異常が治った！"), dolls ? dollLine : std::string());
  else Replace(2, dollLine);
  PresentFrames(10);
}

void ComicCancel(MonsterRecord& m) {
  PlaySoundEffect(kSoundSpeech);
  Replace(2, std::string("「") + scenelines::kComicPower + "！！」");
  WaitForConfirmKey();
  Flash(GetColor(255, 255, 255));
  ClearHeldStatus(m);
  PlaySoundEffect(kSoundSpeech);
  Replace(2, "精神と肉体は分離され…", "スタンド能力は無効となる！");
  PresentFrames(10);
}

// The harpoon man stops time to shake off what holds it.
void HarpoonCancel(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  gHeroState.timeStopper = static_cast<uint8_t>(slot);
  gHeroState.timeStopTurns = 1;
  PlaySoundEffect(153);
  Picture(gEffectState.timeStopFxStep, 20);
  PresentFrames(20);
  gHeroState.heroDashing = 0;
  m.moved = 1;
  PresentFrames(10);
  // Pending moves and actions are dropped for every slot in use, the harpoon man's own included.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    gFloorState.monsters[s].moved = 0;
    gFloorState.monsters[s].turnAction = 0;
    gFloorState.monsters[s].specialRequest = 0;
  }
  PlaySoundEffect(kSoundSpeech);
  Replace(2, std::string(scenelines::kHarpoonAlly) + "･･･お前の「ｽﾀﾝﾄﾞ」･･･", "私が状態異常にならないよう防御を…");
  WaitForConfirmKey();
  Flash(GetColor(16, 16, 16));
  ClearHeldStatus(m);
  Say("だが…停止時間が5秒は短すぎる…", "限界だ……(再び時は動く)");
  WaitForConfirmKey();
  gFrameState.messageVisible = 0;
  PresentFrames(10);
}

// ---- PlayMultiBodyMonsterLines --------------------------------------------

// Where the other members stand relative to the struck one, by its kind
// (101 top left, 102 top right, 103 bottom left, 104 bottom right).
constexpr int kBlock[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};

// The slot of the member of `kind` on (x, y), or 0.
int QuartetMemberAt(int x, int y, int kind) {
  const int slot = LiveMonsterAt(x, y);
  // The kind must match as well, so a stranger standing on a member's place is not woken.
  return slot != 0 && gFloorState.monsters[slot].kind == kind ? slot : 0;
}

void WakeMember(int slot, bool (&speaking)[4]) {
  MonsterRecord& m = gFloorState.monsters[slot];
  m.sleep = 0;
  FaceMonsterTowardHero(slot, m.x, m.y);
  // Needs a kind from 101 to 104 to stay inside the array; both callers get the slot from
  // QuartetMemberAt, which has checked it.
  speaking[m.kind - 101] = true;
}

}  // namespace

// The row is chosen by the kind the monster has when it is struck. Where a row changes the kind,
// the new kind's row waits for the next blow, which is how 118 and 133 can go back and forth.
void PlayBossSequence(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const bool held = m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.berserkTurns != 0;
  // A sleeping, stunned, confused or berserk monster gives no answer, except kind 161. Blindness
  // and rooting do not stop a row; Bomber depends on that for its rooted case.
  if (held && kind != 161) return;
  if (!IsOneOf(kind, {9, 10, 61, 118, 133, 139, 153})) PresentFrames(4);
  switch (kind) {
    case 6: GrudgeDoll(m); break;
    case 9:
    case 10: FleshSticker(m); break;
    case 14: PowerUp(m, 3, "「今ので覚えたぞ・・・！」"); break;
    case 44: WireJumper(m); break;
    case 61: Butler(m); break;
    case 84: Caller(m); break;
    case 86: VampireHunter(); break;
    case 109: InvisibleWarrior(m); break;
    case 118: BlindWallEater(m); break;
    case 120: RushFighter(m); break;
    case 121:
      if (m.kindParam == 1) Unmask(m, 9, 1, "「これがおれの本体のハンサム顔だ！」", std::string());
      break;
    case 129: PowerUp(m, 4, "「今ので覚えたぞ・・・！」"); break;
    case 133: VoidKeeper(m); break;
    case 137: Bomber(slot); break;
    case 138: IceVampire(); break;
    case 139: RippleDodger(); break;
    case 143: ComicSummoner(slot); break;
    case 153: DraggingGhost(m); break;
    case 156:
      if (m.kindParam == 1) {
        // The mark of the disguise is cleared first, so that kind 205 does not take it over.
        m.kindParam = 0;
        Unmask(m, 205, 20, std::string("「") + scenelines::kBulletPower + "」じゃあない！", "こいつは！こいつはッ！");
      }
      break;
    case 161: ArmedBoy(m); break;
    case 169: Gunner(m); break;
    case 184: TrueWarden(slot); break;
    case 204: PowerUp(m, 3, "「ｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸｸ」"); break;
    default: break;
  }
}

void PlayScriptedHitLines(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.berserkTurns != 0) return;

  // 1. Its cry.
  gEffectState.thiefSlot = slot;
  m.pose = 1;
  PresentFrames(10);
  Say(Named(m, "「イイイイイデェ～～～～ッ"), "　　　前歯がハァァ―――――ッ」");
  WaitForConfirmKey();

  // 2. A hero who feels no guilt.
  if (gItemState.equippedShotKind == 406) {
    // Four lines, equally likely; `default` stands for a draw of 3.
    switch (GetRand(3)) {
      case 0: Replace(1, "ちっとも罪悪感を感じなかった。"); break;
      case 1: Replace(1, "「かあさんとお姉ちゃんに手を出すことは", "決してさせないぞッ！」"); break;
      case 2: Replace(1, "「閑けさや岩にしみ入る蝉の声」"); break;
      default: Replace(1, "「よし！それじゃあ明日までにキッチリ", "５０万持って来い！」"); break;
    }
    PresentFrames(20);
    m.pose = 0;
    return;
  }

  // 3. The guilt falls on him.
  PlaySoundEffect(188);
  // The hero faces down while the picture runs. Both ways out below have to give him this facing
  // back.
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  gRenderState.hitFxOnHero = 2;
  Picture(gEffectState.hitLinesFxStep, 25);
  gRenderState.hitFxOnHero = 0;
  m.pose = 0;

  if (gItemState.gold < 1) {
    // 4. Nothing to pay with: it weighs on him instead.
    const bool keepsSpeed = gItemState.abilityActive[396] != 0;
    if (!keepsSpeed) SlowHeroDown();
    PlaySoundEffect(162);
    Replace(2, "罪悪感で体が重くなった！");
    if (keepsSpeed) {
      WaitForConfirmKey();
      PlaySoundEffect(kSoundSpeech);
      Append(1, "しかし装備スタンドの効果で", "速度は遅くならない！");
    }
    PresentFrames(20);
    gHeroState.heroFacing = facing;
    return;
  }

  // 5. It takes the toll, as gold it carries. A monster without a loot
  // record (slots from 100 on) has nowhere to keep it and takes nothing.
  ItemRecord* loot = MonsterLootRecord(slot);
  if (loot != nullptr) {
    PlaySoundEffect(207);
    // 500G is taken whole, while 501G loses 250 and keeps 251, as the division rounds down.
    const int32_t toll = gItemState.gold <= 500 ? gItemState.gold : gItemState.gold / 2;
    gItemState.gold -= toll;
    // Read before the record is wiped. Gold from an earlier toll is added to: 200 kept and 300
    // taken make 300 + 200 = 500. An item of another kind in the record counts as nothing and is
    // replaced.
    const int32_t kept = loot->kind == 1 ? loot->star : 0;
    *loot = ItemRecord{};
    loot->kind = 1;
    loot->star = kept + toll;
    m.holdsLoot = 1;
    gEffectState.stolenItemKind = 1;
    char line[kMessageLineBytes];
    std::snprintf(line, sizeof line, "罪悪感で%dG 奪われた！", toll);
    Replace(2, line);
  }
  PresentFrames(20);
  gHeroState.heroFacing = facing;
}

void PlayAbilityCancelBoss(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const bool held = HasHeldStatus(m);
  const bool facesHero = (m.flags & MONSTER_FLAG_FACES_HERO) != 0;
  // Reset before the first return, so no answer from an earlier call is left standing.
  gMonsterState.copyDollOnFloor = 0;
  // These two answer only when they have a status to shed or carry the flag for facing the hero.
  if ((kind == 143 || kind == 171) && !held && !facesHero) return;
  // Looked up for other kinds too, before they are turned away below. For kind 132 a doll on the
  // floor is a reason of its own to act.
  gMonsterState.copyDollOnFloor = CopyDollOnFloor() ? 1 : 0;
  if (kind == 132 && !held && !facesHero && gMonsterState.copyDollOnFloor == 0) return;
  if (kind != 132 && kind != 143 && kind != 171) return;
  PresentFrames(10);
  if (kind == 132) TowerNewcomer(m, held);
  else if (kind == 143) ComicCancel(m);
  else HarpoonCancel(slot);
}

void PlayMultiBodyMonsterLines() {
  const int q = gHeroState.quartetKind;
  const int x = gHeroState.quartetX;
  const int y = gHeroState.quartetY;
  // The request is used up at once, so one blow on the quartet is answered at most once.
  gHeroState.quartetKind = 0;
  if (q < 101 || q > 104) return;

  bool speaking[4] = {};
  // May be 0 when the struck member is no longer on its cell; the others are still looked for from
  // the noted position.
  const int struck = QuartetMemberAt(x, y, q);
  if (struck != 0) WakeMember(struck, speaking);
  bool woke = false;
  const int* at = kBlock[q - 101];
  for (int other = 101; other <= 104; ++other) {
    if (other == q) continue;
    const int* to = kBlock[other - 101];
    // Steps from the struck member's corner of the block to the other's. With 102 struck on (8,
    // 5), member 103 is sought on (8 + 0 - 1, 5 + 1 - 0) = (7, 6).
    const int slot = QuartetMemberAt(x + to[0] - at[0], y + to[1] - at[1], other);
    // Only a sleep of 99 is broken here, the value the end-of-turn count does not lower; a member
    // in a counted sleep sleeps on.
    if (slot == 0 || gFloorState.monsters[slot].sleep != 99) continue;
    WakeMember(slot, speaking);
    woke = true;
  }
  // Only the talking is skipped here: members woken above stay awake even when a rush or indirect
  // damage keeps them silent.
  if (!woke || gHeroState.rushDone != 0 || gHeroState.indirectDamage != 0) return;

  PresentFrames(10);
  bool first = true;
  // They speak in the order 101 to 104, whichever was struck; the first to speak gets the longer
  // form of the line.
  for (int i = 0; i < 4; ++i) {
    if (!speaking[i]) continue;
    PlaySoundEffect(kSoundSpeech);
    const std::string line = first ? std::string("「おれの名は") + scenelines::kQuartetNames[i] + "」"
                                   : std::string("「") + scenelines::kQuartetNames[i] + "」";
    first = false;
    Append(gFrameState.messageColorKind, line);
  }
  PresentFrames(10);
  PlaySoundEffect(kSoundSpeech);
  Append(gFrameState.messageColorKind, "「血管針攻撃！！！」");
  PresentFrames(10);
}
