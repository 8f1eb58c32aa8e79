// The special touches that change the hero's condition or call other
// monsters: sleep, freeze, slow, confusion, blindness, holds, shrinking,
// fixing, flattening, ageing, draining, the rejuvenator and the callers.
#include <cstdio>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/workshop.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/explosions.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_levels.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/on_hit_handlers.h"
#include "monsters/on_hit_lines.h"
#include "monsters/on_hit_steps.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

using ability::Acting;
using ability::Append;
using onhit::Ability;
using onhit::Consume;
using onhit::Pose;
using onhit::Show;
using onhit::Unpose;
namespace lines = onhitlines;

// The freezing breath on the hero, from the monster's cell when `fromMonster`.
void FreezeTouch(bool fromMonster) {
  MonsterRecord& m = Acting();
  // The overlay takes its inputs from shared state, so the target, the origin flag and the cell
  // are all set before it plays. The cell is stored for both forms; only the flag tells them
  // apart.
  gHeroState.targetMonster = gFloorState.currentMonster;
  gEffectState.freezeFxFromMonster = fromMonster ? 1 : 0;
  gEffectState.freezeFxCol = m.x;
  gEffectState.freezeFxRow = m.y;
  PlaySoundEffect(215);
  PlayOverlaySteps(gEffectState.freezeFxStep, 20);
  // Dropped as soon as the pictures end, so a later use of the overlay does not inherit this
  // monster as its origin.
  gEffectState.freezeFxFromMonster = 0;
  // The protections are tried in order and just one report is shown: the hero's own resistance
  // first, then the discs and the shot item. heroFrozenTurns is touched only when none of them
  // applies.
  if (gHeroState.coldFireResist == 1) {
    ability::Replace(1, "冷やされる攻撃に強くなっていて", "冷凍攻撃を防いだ！");
  } else if (onhit::AbilityDiscIs(109) || onhit::AbilityDiscIs(202) || onhit::ShotItemIs(404)) {
    ability::Replace(1, "装備中のDISCの効果で", "冷凍攻撃を防いだ！");
  } else {
    gHeroState.heroFrozenTurns = 1;
    PlaySoundEffect(126);
    ability::Replace(2, "体を凍らされてしまった！");
  }
  PresentFrames(9);
  // The protected branches come here too, so a breath that was fended off consumes the touch just
  // like one that landed.
  Consume();
}

// The holders' catch: the hold noted after the report.
void HoldHero(std::string_view line) {
  ability::GrabHero();
  ability::Replace(2, line);
  ability::FixHeldCell();
}

// The weighters' touch, with the shout of the form.
void WeightTouch(int form) {
  // GetRand(n) gives 0 to n with both ends included, so this touch works one time in three. A hero
  // who is already slowed is left alone, and the touch is then not consumed.
  if (GetRand(2) != 0 || gHeroState.heroSlowed != 0) return;
  MonsterRecord& m = Acting();
  Pose(m);
  PlaySoundEffect(122);
  // Forms 2 and 3 show the figure during the shout. It is switched off again below before the wait
  // for the key, whichever form ran.
  if (form >= 2) gMonsterState.drawFigure = 1;
  if (form == 3) {
    Show(2, 10, lines::kWeightShout3a, lines::kWeightShout3b);
  } else {
    Show(2, 10, form == 2 ? lines::kWeightShout2 : lines::kWeightShout);
  }
  gMonsterState.drawFigure = 0;
  WaitForConfirmKey();
  ability::ThawHero();
  ability::SlowHero();
  // The hero is turned towards the attacker by its slot number, which is why the current monster
  // is passed and not the record.
  FaceHeroToMonster(gFloorState.currentMonster);
  PlaySoundEffect(162);
  Append(1, "体が重くなってしまった！");
  if (Ability(396)) {
    WaitForConfirmKey();
    PlaySoundEffect(ability::kSoundSpeech);
    Append(1, "しかし装備スタンドの効果で", "速度は遅くならない！");
  }
  PresentFrames(10);
  Unpose(m);
  Consume();
}

// The confusers (kinds 77 and 80).
void ConfuseTouch(int sound, std::string_view l0, std::string_view l1, std::string_view result) {
  MonsterRecord& m = Acting();
  Pose(m);
  PlaySoundEffect(sound);
  Show(2, 10, l0, l1);
  WaitForConfirmKey();
  ability::ThawHero();
  // The flag and its counter are set together, so the confusion starts from turn 0. Both callers
  // refuse a hero who is already confused, so a running count is not restarted here.
  gHeroState.heroConfused = 1;
  gHeroState.confusedTurns = 0;
  PlaySoundEffect(134);
  FaceHeroToMonster(gFloorState.currentMonster);
  // The result is added to the report after the key, below the shout. The shout's second line may
  // be empty, as it is for OnHitZeroGravity.
  Append(1, result);
  PresentFrames(10);
  Unpose(m);
  Consume();
}

// The holders (kinds 94, 119): not while held, frozen or asleep; 2 in 3, or
// always for a puzzle marker.
bool HolderActs() {
  // The hero's state is tested before the odds, so no random number is drawn when the hold is
  // impossible. A puzzle marker does not draw one either.
  if (onhit::HeroHolder() != 0 || !onhit::HeroAwakeAndFree()) return false;
  return ability::PuzzleSkipsOdds(Acting()) || GetRand(2) != 0;
}

}  // namespace

void OnHitPutHeroToSleep() {
  // One chance in five, and only for a hero who is neither asleep nor frozen. Returning here
  // leaves the touch unconsumed.
  if (GetRand(4) != 0 || gHeroState.heroAsleepTurns != 0 || gHeroState.heroFrozenTurns != 0) return;
  MonsterRecord& m = Acting();
  PlaySoundEffect(131);
  m.attacking = 1;
  // Turns the cell distance from the hero into pixels: 40 per cell, with the hero's own cell at
  // (160, 110). A monster with x one greater and y one less than the hero's gets (200, 70).
  gEffectState.fxPointX = (m.x - gHeroState.heroX) * 40 + 160;
  gEffectState.fxPointY = (m.y - gHeroState.heroY) * 40 + 110;
  // The picture follows the facing: 1 to 3 gives frame 1, 7 to 9 gives frame 2, 4 gives frame 3,
  // and whatever is left, such as 6, gives frame 4.
  if (m.facing >= 1 && m.facing <= 3) {
    gRenderState.monsterAnimFrame = 1;
  } else if (m.facing >= 7 && m.facing <= 9) {
    gRenderState.monsterAnimFrame = 2;
  } else {
    gRenderState.monsterAnimFrame = m.facing == 4 ? 3 : 4;
  }
  {
    OverlayScope<int32_t> scope(1, gEffectState.sleepFxStep);
    // One frame is presented per step, 15 in all, from step 2 to step 16.
    for (int step = 2; step <= 16; ++step) {
      gEffectState.sleepFxStep = step;
      PresentFrame();
    }
  }
  FaceHeroToMonster(gFloorState.currentMonster);
  // One report: a protection's lines take the place of the earlier ones.
  int color = 2;
  const char* line0 = "ｶﾞﾙﾈｵは眠ってしまった！";
  const char* line1 = "";
  // Sleep is set here before the discs are looked at, and a disc below puts it back to 0. No frame
  // is presented in between, so the player sees only the final outcome in the single report.
  if (gHeroState.heroWideAwake == 0) {
    gHeroState.heroAsleepTurns = 1;
    PlaySoundEffect(132);
  } else {
    gHeroState.heroAsleepTurns = 0;
    color = 1;
    line0 = "10時間熟睡した気分になっていて";
    line1 = "眠くならなかった！";
  }
  if (Ability(351)) {
    gHeroState.heroAsleepTurns = 0;
    color = 1;
    line0 = "装備DISCの効果によって";
    line1 = "眠くならなかった！";
  } else if (onhit::ShotItemIs(400) || onhit::ShotItemIs(407)) {
    // The flag is set only when item 407 is what kept the hero awake. With ability 351 present the
    // branch is not reached and the flag keeps its value.
    if (onhit::ShotItemIs(407)) gHubState.eventFlags[36] = 1;
    gHeroState.heroAsleepTurns = 0;
    color = 1;
    line0 = "装備DISCの効果によって";
    line1 = "眠らずにすんだ！";
  }
  Show(color, 10, line0, line1);
  Unpose(m);
  Consume();
}

void OnHitSlowHero() { WeightTouch(1); }
void OnHitSlowHero2() { WeightTouch(2); }
void OnHitSlowHero3() { WeightTouch(3); }

void OnHitFreezeHero() {
  // One chance in four. Both freezing touches share these conditions and differ only in the shout
  // and in where the breath starts.
  if (GetRand(3) != 0 || !onhit::HeroAwakeAndFree()) return;
  FreezeTouch(true);
}

void OnHitFreezeHero2() {
  if (GetRand(3) != 0 || !onhit::HeroAwakeAndFree()) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 0, "「逃がすわけねえ―だろォ――」");
  FreezeTouch(false);
}

void OnHitBombTankTalk() {
  MonsterRecord& m = Acting();
  // The monster's HP serves as the countdown: at 2 it speaks, at 1 it explodes. At other values
  // nothing happens and the touch is not consumed. HP is only read here, and no dice are rolled.
  if (m.hp == 2) {
    PlaySoundEffect(ability::kSoundSpeech);
    Show(2, 0, "「コッチヲ見ロォ～」");
    Consume();
  } else if (m.hp == 1) {
    ExplodeBombMonster(gFloorState.currentMonster);
    Consume();
  }
}

void OnHitOfferTwoRoads() {
  if (GetRand(2) != 0) return;
  MonsterRecord& m = Acting();
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, "「チャンスをやろう…", "　向かうべき『２つの道』を……！」");
  Pose(m);
  PresentFrames(3);
  FaceHeroToMonster(gFloorState.currentMonster);
  PlaySoundEffect(103);
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(111);
  PresentFrames(10);
  // The returned slot decides the outcome. A number from 1 to inventoryCount names the improved
  // disc; anything else means no effect was added and leads to the penalty. The range test also
  // keeps the inventory read below within the carried items.
  const int slot = AddRandomEffectToEquippedDisc();
  WaitForConfirmKey();
  if (slot >= 1 && slot <= gItemState.inventoryCount) {
    char line[80];
    std::snprintf(line, sizeof line, "%sに", ItemKindAt(gItemState.inventory[slot].kind).name);
    Append(1, line, "新たな装備効果が発現した！");
  } else {
    PlaySoundEffect(ability::kSoundSpeech);
    Append(1, "「この【魂】　選ばれるものでは…」");
    WaitForConfirmKey();
    Append(1, "「なかった！」");
    // Half of the current HP is asked for, rounded down: 25 HP gives 12 and 1 HP gives 0.
    HurtHero(gHeroState.heroHp / 2, kNoFallCause, {.guard = HurtGuard::kGuardTurns, .floor = HurtFloor::kOne});
    Append(1, "HPが半分になった。");
  }
  gRenderState.hitFxOnHero = 0;
  PresentFrames(10);
  Unpose(m);
  Consume();
}

void OnHitSummonCorpses() {
  if (GetRand(2) != 0) return;
  PlaySoundEffect(161);
  ability::Replace(2, lines::kCorpsesCalled);
  gRenderState.summonPulseOn = 1;
  PresentFrames(16);
  gRenderState.summonPulseOn = 0;
  // Between one and four calls. The result of each spawn is ignored and none is repeated, so fewer
  // corpses may appear than were called.
  const int count = GetRand(3) + 1;
  for (int i = 0; i < count; ++i) {
    // The request is raised for one spawn and dropped straight after it, so that spawns made
    // elsewhere do not pick it up.
    gFloorState.spawnReqCorpses = 1;
    ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
    gFloorState.spawnReqCorpses = 0;
  }
  // Rebuilt once after the loop, when all the new monsters are in place.
  gPictureSeams.buildMiniMap();
  PresentFrames(16);
  Consume();
}

void OnHitCutEyes() {
  if (!onhit::HeroAwakeAndFree()) return;
  MonsterRecord& m = Acting();
  bool eyes = false;
  if (!ability::PuzzleSkipsOdds(m)) {
    // Of the four equal results, 0 does nothing, 1 goes for the eyes, and 2 and 3 go for the legs.
    // A 1 against a hero who is already blind also becomes the leg hold. A puzzle marker skips the
    // draw and always tries the hold.
    const int a = GetRand(3);
    if (a == 0) return;
    eyes = a == 1 && gHeroState.heroBlind == 0;
  }
  if (eyes) {
    PlaySoundEffect(140);
    Pose(m);
    gRenderState.hitFxOnHero = 2;
    gHeroState.heroFacing = 2;
    PlayOverlaySteps(gEffectState.cutEyesFxStep, 10);
    // The recovery count restarts with the flag, and the mini-map is rebuilt only after both are
    // set, so it is built with the new state.
    gHeroState.heroBlind = 1;
    gHeroState.blindRecoverTurns = 0;
    gPictureSeams.buildMiniMap();
    Show(2, 0, "目を切り裂かれた！");
  } else {
    // A hero who is already held cannot be seized again. Leaving before the sound and the pose
    // means nothing is shown and the touch is not consumed.
    if (onhit::HeroHolder() != 0) return;
    PlaySoundEffect(136);
    Pose(m);
    ability::GrabHero();
    PresentFrames(10);
    FaceHeroToMonster(gFloorState.currentMonster);
    ability::Replace(2, lines::kLegsSeized);
    ability::FixHeldCell();
  }
  Unpose(m);
  Consume();
}

void OnHitGrantWishSpawnDoll() {
  if (GetRand(2) != 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 0, lines::kWishGreeting);
  PresentFrames(16);
  gFloorState.spawnReqClayDoll = 1;
  const int doll = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqClayDoll = 0;
  // The spawn returns the new monster's slot, or 0 when none appeared. The record is indexed only
  // for a real slot; otherwise the greeting is followed by another line of speech. Either way the
  // touch is consumed.
  if (doll != 0) {
    PlaySoundEffect(166);
    ability::PoseThrough(gFloorState.monsters[doll], {{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    gFloorState.monsters[doll].moveMode = kMoveChase;
    gPictureSeams.buildMiniMap();
    Append(2, "地面から 土人形 が現れた！");
  } else {
    PlaySoundEffect(ability::kSoundSpeech);
    Append(2, "お前の願いを言え！");
  }
  Consume();
}

void OnHitRejuvenateHero() {
  if (GetRand(3) != 0) return;
  MonsterRecord& m = Acting();
  PlaySoundEffect(156);
  m.attacking = 1;
  gRenderState.monsterAnimFrame = 1;
  gRenderState.hitFxOnHero = 2;
  PlayOverlaySteps(gEffectState.rejuvenateFxStep, 20);
  FaceHeroToMonster(gFloorState.currentMonster);
  ability::ThawHero();
  // Ability 207 guards against this touch and against OnHitAgeHero alike.
  if (Ability(207)) {
    Show(2, 9, "しかし 装備中のDISCによって", "若返りを防いだ！");
  } else {
    // The level is read before any loss because the old value decides the outcome. Level 1 skips
    // LoseHeroLevel and dies, level 2 loses levels and dies, and level 3 or more only loses
    // levels.
    const int level = gHeroState.heroLevel;
    if (level >= 2) {
      LoseHeroLevel(3);
    }
    PlaySoundEffect(151);
    if (level <= 2) {
      // Nothing here ends the game: the touch only leaves HP at 0 and the cause of death noted,
      // then finishes its report and clean-up as usual.
      gHeroState.heroHp = 0;
      gHeroState.deathCause = 353;
      Show(2, 20, "胎児にまで戻された！");
    } else {
      Show(2, 9, "レベルが下がってしまった！");
    }
  }
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  Consume();
}

void OnHitDrainFullness() {
  // Below 11 the touch does not work. At the limit 11 becomes 1, so this drain does not empty the
  // hero by itself.
  if (GetRand(3) != 0 || gHeroState.heroFullness < 11) return;
  MonsterRecord& m = Acting();
  m.attacking = 1;
  gRenderState.monsterAnimFrame = ability::PhaseByFacing(m.facing);
  gRenderState.hitFxOnHero = 2;
  PlayOverlaySteps(gEffectState.hungerFxStep, 20);
  PlaySoundEffect(161);
  // Asked once and kept, so that the change to fullness and the report further down agree.
  const bool protectedHero = Ability(352);
  if (!protectedHero) {
    PlaySoundEffect(129);
    gHeroState.heroFullness = gHeroState.heroFullness - 10 < 0 ? 0 : gHeroState.heroFullness - 10;
  }
  ability::ThawHero();
  FaceHeroToMonster(gFloorState.currentMonster);
  if (protectedHero) {
    Show(2, 9, "しかし装備DISCの効果によって", "腹ヘリを防いだ！");
  } else {
    Show(2, 9, "養分を吸われて満腹度が下がった！");
  }
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  Consume();
}

void OnHitAgeHero() {
  // One draw from 0 to 4 decides both whether and what: 2 to 4 does nothing, 1 lowers maximum HP
  // and 0 lowers maximum spirit. A hero with no maximum spirit is spared both.
  const int a = GetRand(4);
  if (a > 1 || gHeroState.heroMaxSpirit < 1) return;
  MonsterRecord& m = Acting();
  Pose(m);
  gMonsterState.drawFigure = 1;
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(121);
  FaceHeroToMonster(gFloorState.currentMonster);
  Show(2, 0, "接触老化攻撃だ！");
  PresentFrames(10);
  ability::ThawHero();
  WaitForConfirmKey();
  if (Ability(207)) {
    Append(1, "しかし 装備中のDISCによって", "老化攻撃を防いだ！");
  } else if (onhit::AbilityDiscIs(202) || onhit::ShotItemIs(404)) {
    Append(1, "しかし 装備中のDISCによって", "体が冷やされ 無事だった！");
  } else if (a == 1) {
    PlaySoundEffect(164);
    const int32_t before = gHeroState.heroMaxHp;
    // The loss is 3 to 5. With a maximum of 4 and a loss of 5 the result is raised from -1 to 1,
    // and the report then says 3. Current HP is cut down to the new maximum, so it does not exceed
    // it.
    gHeroState.heroMaxHp -= GetRand(2) + 3;
    if (gHeroState.heroMaxHp < 1) gHeroState.heroMaxHp = 1;
    if (gHeroState.heroHp > gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
    // The line tells what was really lost (nothing below a maximum of 1).
    char line[80];
    std::snprintf(line, sizeof line, "最大HPが %d下がった！", before - gHeroState.heroMaxHp);
    Append(2, line);
  } else {
    PlaySoundEffect(164);
    if (--gHeroState.heroMaxSpirit < 0) gHeroState.heroMaxSpirit = 0;
    // Current spirit follows its lowered maximum, just as HP does in the other branch.
    if (gHeroState.heroSpirit > gHeroState.heroMaxSpirit) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
    Append(2, "精神力の最大値が １下がった！");
  }
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  Consume();
}

void OnHitCallReinforcement() {
  // Consumed before the dice, unlike most touches here: even the half of the calls that do nothing
  // more use up the touch.
  Consume();
  if (GetRand(1) != 0) return;
  static constexpr const char* kQuotes[6][2] = {
      {"全隊戦闘態勢ッ！", ""},
      {"お前を殺す決定には変わりはない…", ""},
      {"几帳面な性格でね―――", "必ずやると言ったらやる！"},
      {"はたして無事でいられるかなあァ", "―――――――ッ"},
      {"予告どおりは気分がいい～～～ッ", ""},
      {"キッカケを与えてやるよォ――ッ", ""},
  };
  MonsterRecord& m = Acting();
  PlaySoundEffect(ability::kSoundSpeech);
  // Gives 0 to 5, one for each row of kQuotes. The number of rows and this bound must change
  // together.
  const int q = GetRand(5);
  ability::Replace(2, kQuotes[q][0], kQuotes[q][1]);
  m.attacking = 1;
  gRenderState.monsterAnimFrame = 1;
  PresentFrames(16);
  // The pose is undone by hand before the spawn, so the newcomer appears with the caller already
  // back at rest.
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  gFloorState.spawnReqReinforcement = 1;
  const int soldier = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqReinforcement = 0;
  // Slot 0 means no reinforcement appeared; the caller then shouts a different line and the
  // mini-map is left as it was.
  if (soldier != 0) {
    gPictureSeams.buildMiniMap();
    ability::Say("グリーンベレーッ！", "やれッ！");
  } else {
    ability::Say("攻撃開始イ―――――ッ！");
  }
}

void OnHitDrainBloodFullness() {
  if (!onhit::HeroAwakeAndFree()) return;
  MonsterRecord& m = Acting();
  // A puzzle marker skips this first draw only. The second draw, for the drain itself, applies to
  // it as well.
  if (!ability::PuzzleSkipsOdds(m) && GetRand(2) == 0) return;
  const int holder = onhit::HeroHolder();
  // The touch has two stages. A free hero is seized first; a later touch by the same monster
  // drains him while it still holds him.
  if (holder == 0) {
    FaceHeroToMonster(gFloorState.currentMonster);
    Pose(m);
    ability::GrabHero();
    PresentFrames(3);
    PlaySoundEffect(136);
    PlayOverlaySteps(gEffectState.drainFxStep, 10);
    ability::Replace(2, lines::kHairSeized);
    ability::FixHeldCell();
  } else if (holder == gFloorState.currentMonster && GetRand(2) != 0) {
    PlaySoundEffect(123);
    gRenderState.hitFxOnHero = 2;
    Show(2, 0, "髪の毛から血を吸い取られている！");
    // Three rounds of three pictures, two frames each, make 18 frames. The step is then set to 0
    // to end the effect.
    for (int round = 0; round < 3; ++round) {
      for (int picture = 1; picture <= 3; ++picture) {
        gRenderState.bloodDrainStep = picture;
        PresentFrames(2);
      }
    }
    gRenderState.bloodDrainStep = 0;
    PlaySoundEffect(129);
    if (Ability(352)) {
      Append(2, "しかし装備DISCの効果によって", "腹ヘリを防いだ！");
    } else {
      // Fullness has no lower limit on entry here, so the stop at 0 matters: 35 becomes 15, but 15
      // becomes 0.
      gHeroState.heroFullness = gHeroState.heroFullness - 20 < 0 ? 0 : gHeroState.heroFullness - 20;
      Append(2, "満腹度が急激に下がった！");
    }
    PresentFrames(10);
    gRenderState.hitFxOnHero = 0;
  } else {
    return;
  }
  Unpose(m);
  Consume();
}

void OnHitConfuseHero() {
  // One chance in five; the zero gravity touch has one in four. Both leave a hero who is already
  // confused alone.
  if (GetRand(4) != 0 || gHeroState.heroConfused != 0) return;
  ConfuseTouch(149, "「ドガ！」「バキ！」「ボ！」「ビシ！」", "　　「ボ！」「ドヒュン！」「バキ！」",
               "頭がおかしくなってしまった！");
}

void OnHitZeroGravity() {
  if (GetRand(3) != 0 || gHeroState.heroConfused != 0) return;
  ConfuseTouch(161, lines::kZeroGravity, {}, "思うように動けなくなってしまった！");
}

void OnHitGrabHero() {
  if (!HolderActs()) return;
  MonsterRecord& m = Acting();
  PlaySoundEffect(136);
  Pose(m);
  ability::GrabHero();
  PresentFrames(10);
  FaceHeroToMonster(gFloorState.currentMonster);
  HoldHero(lines::kClingerCaught);
  Unpose(m);
  Consume();
}

void OnHitEntangleHero() {
  if (!HolderActs()) return;
  MonsterRecord& m = Acting();
  // The hero turns before the pose here, whereas OnHitGrabHero turns him after its frames.
  FaceHeroToMonster(gFloorState.currentMonster);
  Pose(m);
  gMonsterState.drawFigure = 1;
  ability::GrabHero();
  PlaySoundEffect(127);
  PresentFrames(3);
  PlaySoundEffect(136);
  PlayOverlaySteps(gEffectState.entangleFxStep, 10);
  HoldHero(lines::kVinesCoiled);
  Unpose(m);
  Consume();
}

void OnHitInvertHp() {
  if (GetRand(2) != 0) return;
  MonsterRecord& m = Acting();
  Pose(m);
  PlaySoundEffect(147);
  Show(2, 9, lines::kInvertAttack);
  FaceHeroToMonster(gFloorState.currentMonster);
  const bool mobius = onhit::AbilityDiscIs(120);
  // The disc is tried first, so a hero with both protections sees only the disc's line.
  const bool punched = !mobius && gItemState.equippedAttackKind == 126;
  // HP becomes what was missing from the maximum: 30 of 100 turns into 70. Full HP would give 0,
  // so it becomes 1 instead and the inversion does not kill.
  if (!mobius && !punched) gHeroState.heroHp = gHeroState.heroMaxHp == gHeroState.heroHp ? 1 : gHeroState.heroMaxHp - gHeroState.heroHp;
  // Shown even when HP did not change; the protection's line then follows and corrects it.
  Append(1, "体力が逆転してしまった！！");
  if (mobius) Append(1, "しかしメビウスの輪を作って", "裏返り攻撃を防いだ！");
  if (punched) Append(1, "しかし自分でもう一度殴り", "裏返り攻撃を防いだ！");
  Unpose(m);
  Consume();
}

void OnHitSlowHero4() {
  // Consumed first, so the touch is used up even when the hero is already slowed or blind and
  // nothing else happens. There are no dice.
  Consume();
  if (gHeroState.heroSlowed != 0 || gHeroState.heroBlind != 0) return;
  MonsterRecord& m = Acting();
  Pose(m);
  PlaySoundEffect(123);
  ability::ThawHero();
  FaceHeroToMonster(gFloorState.currentMonster);
  Show(2, 10, "動作がノロくなってしまった！");
  ability::SlowHero();
  PresentFrames(10);
  if (Ability(396)) {
    WaitForConfirmKey();
    PlaySoundEffect(ability::kSoundSpeech);
    Append(1, "しかし装備スタンドの効果で", "速度は遅くならない！");
  }
  Unpose(m);
}

void OnHitShrinkHero() {
  if (GetRand(1) != 0 || gHeroState.heroShrunk != 0) return;
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  Pose(m);
  PlaySoundEffect(122);
  gMonsterState.drawFigure = 1;
  Show(2, 10, lines::kShrinkShout);
  WaitForConfirmKey();
  // Undone before the disc is tested, so both outcomes continue from the normal pose.
  Unpose(m);
  if (onhit::AbilityDiscIs(139)) {
    Append(1, "なんと装備DISCの効果で", "小さくならなかった！");
  } else {
    onhit::ShrinkHero();
    // The slot number is remembered, not the record, so the monster that did the shrinking can be
    // found later.
    gHeroState.shrinkerSlot = slot;
    gHeroState.heroAttackDown = 1;
    PlaySoundEffect(151);
    Append(1, "なんとガルネオは縮んでしまった！");
    PresentFrames(10);
    m.halfHp = 1;
    // TeleportMonsterRandomly takes no argument, so the monster to move is named through
    // targetMonster first. halfHp stays raised through the pictures and the teleport and is
    // cleared afterwards.
    gHeroState.targetMonster = slot;
    PlayOverlaySteps(gEffectState.shrinkFxShown, 6, 2, 2);
    TeleportMonsterRandomly();
    m.halfHp = 0;
    // Having shrunk the hero, the monster changes to retreat. The disc's branch leaves its mode
    // and its place alone.
    m.moveMode = kMoveRetreat;
    gPictureSeams.buildMiniMap();
  }
  Consume();
}

void OnHitFixHeroToGround() {
  if (GetRand(1) != 0 || gHeroState.heroFixedInPlace != 0) return;
  MonsterRecord& m = Acting();
  Pose(m);
  PlaySoundEffect(122);
  gMonsterState.drawFigure = 1;
  Show(2, 10, "「おまえは決してッ！逃がさねーぜッ！」");
  WaitForConfirmKey();
  gHeroState.heroFixedInPlace = 1;
  gHeroState.heroFixedHoldTurns = 0;
  // The hero's present cell is stored with the flag as the place where he is fixed, and the hold
  // count starts from 0.
  gHeroState.heldAtX = gHeroState.heroX;
  gHeroState.heldAtY = gHeroState.heroY;
  PlaySoundEffect(105);
  Append(1, "地面に固定された！");
  PresentFrames(10);
  Unpose(m);
  Consume();
}

void OnHitFlattenHero() {
  // One chance in six, drawn only when the hero is not flattened yet.
  if (gHeroState.heroFlattenedTurns != 0 || GetRand(5) != 0) return;
  gEffectState.fxTargetX = gHeroState.heroX;
  gEffectState.fxTargetY = gHeroState.heroY;
  gHeroState.heroFacing = 2;
  PlaySoundEffect(122);
  {
    OverlayScope<int32_t> scope(1, gEffectState.knockBackFxShown);
    for (int frame = 1; frame <= 26; ++frame) {
      gEffectState.knockBackFxShown = frame;
      if (frame == 8) {
        gRenderState.monsterFxFrame = 1;
        gRenderState.hitFxOnHero = 2;
      } else if (frame == 13) {
        gRenderState.hitFxOnHero = 5;
        PlaySoundEffect(235);
      } else if (frame == 21) {
        PlaySoundEffect(236);
      }
      // Frames 21 to 24 give steps 1 to 4 and every other frame gives 0, so frame 22 shows step 2.
      gEffectState.knockBackFxStep = static_cast<uint8_t>(frame >= 21 && frame <= 24 ? frame - 20 : 0);
      PresentFrame();
    }
  }
  gEffectState.knockBackFxStep = 0;
  gRenderState.monsterFxFrame = 0;
  gRenderState.hitFxOnHero = 0;
  // Set only after the whole animation, so the 26 frames above are presented with the hero not yet
  // flattened.
  gHeroState.heroFlattenedTurns = 1;
  Consume();
}
