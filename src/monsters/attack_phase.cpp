// The monsters' attack phase and their melee.
#include "monsters/attack_phase.h"

#include <cstdio>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/fight_lines.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_abilities.h"
#include "monsters/monsters_state.h"
#include "monsters/on_hit.h"
#include "stage/render_state.h"
#include "resources/resources.h"

namespace {

using fight::LineF;

// Plays out the blows, abilities and periodic attacks that the monsters have chosen for this turn,
// showing each one frame by frame as its result is applied. RunMonsterAttackPhase walks the slots
// and sends each blow through MonsterMeleeOnHero, which passes it on to MonsterMeleeOnMonster when
// the attacker's meleeTarget is set. Damage is rolled in 64 bits and clamped before it is stored
// in gHeroState.damageValue. DamageMonster is given only a slot, so damageValue, messageWorkLine
// and messageColorKind must be set before each call. The picture flags are likewise raised before
// PresentFrames and lowered afterwards.
bool Ability(int kind) { return IsAbilityActive(kind); }

// The monster in `slot`; a scratch record (emptied) when `slot` is no slot.
MonsterRecord& MonsterIn(int slot) {
  // One shared record serves every bad slot, so callers can read and write without a test of their
  // own. It is emptied on each such call, so nothing written through an earlier reference is read
  // back later.
  static MonsterRecord nobody;
  return fight::IsSlotIndex(slot) ? gFloorState.monsters[slot] : (nobody = MonsterRecord{});
}

// The kind a monster counts as in monster-against-monster melee: the mimic
// (kind 97) counts as the kind it imitates.
int EffectiveKind(const MonsterRecord& m) { return (m.kind == 97 && m.kindParam > 0) ? m.kindParam : m.kind; }

// A monster's blow or ability damage on another monster.
int64_t RollBlowOnMonster(const MonsterRecord& attacker, int attackKind, const MonsterRecord& target, int defenceKind) {
  int64_t defence = MonsterKindAt(defenceKind).defence;
  // Only an ally of level 2 or more defends with a scaled value; other targets use their kind's
  // plain defence.
  if (fight::IsAlly(target) && target.level >= 2) defence = LevelScaled(defence, target.level);
  int64_t a = LevelScaled(MonsterKindAt(attackKind).attack, attacker.level);
  a += attacker.attackBonus;
  if (a < 1) a = 1;
  // The growth is quadratic: an attack of 8 becomes 8 + 8 * 8 * 2 / 16 = 16.
  a = a + a * a * 2 / 16;
  // Each point of defence takes a sixteenth, rounded against the attacker: 16 falls to 15, then to
  // 14. The test for 0 ends the loop early when the defence is far larger than the attack needs.
  for (int64_t i = 0; i < defence && a != 0; ++i) a = a * 15 / 16;
  // A draw of 17 makes the factor exactly 128 / 128. The closing 1 keeps the result at 1 or more
  // even when the defence has brought the attack to 0; RollBlowOnHero has no such floor, so its
  // callers supply one.
  return a * (111 + GetRand(32)) / 128 + 1;
}

// Only the upper end is capped, which is enough for the damage rolls passed in, as they are not
// negative. The cap fits in 32 bits, so a large 64-bit value cannot wrap in the cast.
int32_t Clamp32(int64_t v) { return v > 999999999 ? 999999999 : static_cast<int32_t>(v); }

// A death that is not a melee blow: the blame event (then 30 frames), else
// HP 0 and the cause.
void FallFromMonsterEffect(int cause) {
  // Asked before the fall is carried out, so the pause afterwards follows the same answer that
  // chose between the event and the death, whatever the event changes.
  const bool blamed = BlameCanBeTransferred();
  FallToMonster(cause, true);
  if (blamed) PresentFrames(30);
}

// Kinds without a line of their own share the default. Kinds 47 and 160 can strike critically and
// get it, as does any unlisted kind whose critical comes from ability 367.
const char* CriticalLine(int kind) {
  switch (kind) {
    case 120: return "「オラァッ！！」";
    case 67: return "「ダボがァ―――っ」";
    case 175: return "「てめえはもうおしまいだぁあ――っ!!」";
    case 14: return "「ウシャア――ッ!!」";
    case 66: return "「ＵＯＨＨＨＨ！」";
    default: return "痛恨の一撃！";
  }
}

// A line appended below the last report (line 4 empty), scrolled in.
void AppendOne(int color, const char* text) { fight::Shift(color, text, ""); }

}  // namespace

// An attack scaled by the monster's level.
int64_t LevelScaled(int64_t value, int level) { return level >= 2 ? (level + 5) * value * 2 / 10 : value; }

// The base of a monster's blow on the hero: the kind's attack scaled by level,
// the attack bonus (at least 1), the growth curve, the hero's defence steps
// and the random factor.
int64_t RollBlowOnHero(const MonsterRecord& m) {
  // The level scales the kind's attack before the bonus is added, so the bonus counts unscaled:
  // attack 10 at level 2 gives (2 + 5) * 10 * 2 / 10 = 14, and a bonus of 3 makes it 17.
  int64_t a = LevelScaled(MonsterKindAt(m.kind).attack, m.level);
  a += m.attackBonus;
  if (a < 1) a = 1;
  // Gentler than the curve used between monsters: 8 becomes 8 + 8 * 4 * 2 / 16 = 12. Below 4 the
  // added term is negative but truncates to 0, so an attack of 1 to 3 stays as it is.
  a = a + a * (a - 4) * 2 / 16;
  for (int i = 0; i < gItemState.defenceBonus && a != 0; ++i) a = a * 15 / 16;
  return a * (111 + GetRand(32)) / 128;
}

// The one-hit shield: small blows shrink to 1, a blow above 30 breaks it.
int64_t ApplyDamageShield(int64_t damage) {
  // The value is read as a signed byte, so a low byte of 128 or more counts as no shield. A blow
  // of 30 becomes 1 and leaves the shield standing, while one of 31 passes whole and ends it.
  if (static_cast<int8_t>(gRenderState.damageShield) > 0) {
    if (damage <= 30) {
      damage = 1;
    } else {
      gRenderState.damageShield = 0;
    }
  }
  return damage;
}

void FaceHeroToMonster(int slot) {
  const MonsterRecord& m = MonsterIn(slot);
  if (gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0 || m.invisible != 0) return;
  // Directions are numbered like a numeric keypad, so 10 minus a facing is its opposite: a monster
  // facing 4 turns the hero to 6. The range test keeps values outside 1 to 9 from producing a
  // facing that does not exist.
  if (m.facing >= 1 && m.facing <= 9) gHeroState.heroFacing = static_cast<uint8_t>(10 - m.facing);
}

// Shows an attack without touching HP, so it serves misses, blocked blows and targets that take no
// harm. Callers that want the dodge spin must set dodgeShown beforehand and clear it themselves.
void AnimateMonsterAttack(int slot) {
  MonsterRecord& m = MonsterIn(slot);
  gMonsterState.drawFigure = MonsterKindAt(m.kind).figureSprite >= 1 ? 1 : 0;
  gRenderState.monsterFxFrame = 1;
  m.attackAnim = 1;
  PresentFrames(2);
  PlayMonsterAttackSound(m.kind);
  // The dodging hero spins one eighth a frame and faces his way again on the
  // seventh frame.
  const uint8_t before = gHeroState.heroFacing;
  for (int frame = 1; frame <= 7; ++frame) {
    if (gMonsterState.dodgeShown == 1) {
      if (frame < 7) {
        // The ring runs 1, 2, 3, 6, 9, 8, 7, 4, and the default closes it from 4 back to 1. Six
        // steps do not complete the eight of a full turn, so the last frame restores the saved
        // facing.
        switch (gHeroState.heroFacing) {
          case 1: gHeroState.heroFacing = 2; break;
          case 2: gHeroState.heroFacing = 3; break;
          case 3: gHeroState.heroFacing = 6; break;
          case 6: gHeroState.heroFacing = 9; break;
          case 9: gHeroState.heroFacing = 8; break;
          case 8: gHeroState.heroFacing = 7; break;
          case 7: gHeroState.heroFacing = 4; break;
          default: gHeroState.heroFacing = 1; break;
        }
      } else {
        gHeroState.heroFacing = before;
      }
    }
    PresentFrames(1);
  }
  gRenderState.hitFxOnHero = 0;
  gMonsterState.drawFigure = 0;
  gHeroState.heroDashing = 0;
  m.attackAnim = 0;
}

// Carries one blow from the special touch through the damage, the hit roll, the block and the
// critical to the hero's answers. Each early return ends the blow, so the order of the steps
// decides which effect wins. The monster's turnAction must be set, or nothing is struck.
void MonsterMeleeOnHero(int slot, uint8_t secondBlow) {
  gMonsterState.combatHappened = 1;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.turnAction == 0) return;
  if (m.meleeTarget != 0) {
    MonsterMeleeOnMonster(slot);
    return;
  }

  // 2. The kind's special touch may take the blow's place.
  gMonsterState.attackConsumed = 0;
  // The handlers take no slot and work on gFloorState.currentMonster, so that must equal the slot
  // passed here. The range test on the kind guards the table lookup.
  if (m.order == 0 && m.confusedTurns == 0 && m.blindTurns == 0 && m.berserkTurns == 0 && m.kind >= 0 &&
      m.kind < kOnHitHandlerKinds) {
    kOnHitHandlers[m.kind]();
  }
  // A handler reports through this flag that it took the blow's place. The picture flags are
  // cleared here because the return skips the steps that would normally do it.
  if (gMonsterState.attackConsumed == 1) {
    m.attackAnim = 0;
    gRenderState.hitFxOnHero = 0;
    gHeroState.heroDashing = 0;
    gMonsterState.attackConsumed = 0;
    return;
  }

  // 3. The damage roll.
  const int kind = m.kind;
  int64_t damage = RollBlowOnHero(m);
  // The factors stack with truncation at each step: 10 against a frozen hero by a berserk monster
  // goes to 15, then 22. A flattened hero overrides them with 1, which an empowered hero halves to
  // 0, so the floor of 1 has to come after both.
  if (gHeroState.heroUndead != 0 && (m.flags & 0x2400) != 0) damage = damage * 3 / 2;
  if (gHeroState.heroFrozenTurns != 0) damage = damage * 3 / 2;
  if (m.berserkTurns > 0) damage = damage * 3 / 2;
  if (gHeroState.heroFlattenedTurns > 0) damage = 1;
  if (gHeroState.heroEmpowered == 1) damage /= 2;
  if (damage < 1) damage = 1;
  // The shield judges the damage before the hit roll and the critical. A blow it shrinks to 1
  // stays 1 through a critical, since 1 * 7 / 4 truncates to 1.
  damage = ApplyDamageShield(damage);

  // 4. The hit roll.
  int r = GetRand(7);
  // Only a draw of 0 misses. An easy target is forced to 1, which is neither a miss nor one of the
  // two draws, 2 and 3, that a dodging hero turns into misses.
  if (gHeroState.heroEasyTarget == 1) r = 1;
  if (gHeroState.heroDodge == 1 && (r == 2 || r == 3)) {
    r = 0;
    gMonsterState.dodgeShown = 1;
  }
  bool lands = r != 0;
  if (gHeroState.area == 99) {
    // In area 99 every blow that gets this far lands, so a dodge already noted must be withdrawn
    // or its flag would outlive the blow.
    gMonsterState.dodgeShown = 0;
    lands = true;
  }

  // 5. A miss.
  if (!lands) {
    // The hero turns before the animation, because AnimateMonsterAttack saves his facing at its
    // start and returns to it after the spin.
    FaceHeroToMonster(slot);
    AnimateMonsterAttack(slot);
    fight::ClearWindow();
    if (gMonsterState.dodgeShown == 1) {
      LineF(0, "%sの攻撃を", MonsterShownName(m, true));
      SetMessageLine(1, "ヒラリとかわした");
    } else {
      LineF(0, "%sの攻撃は外れた", MonsterShownName(m, true));
    }
    fight::Show(2);
    CommitMessageLines();
    PresentFrames(3);
    // Cleared only now, because both the animation and the choice of message read it.
    gMonsterState.dodgeShown = 0;
    return;
  }

  // 6. The guardian power of DISC 203 blocks the blow.
  if (Ability(203) && gHeroState.timeStopTurns == 0 && GetRand(7) == 0) {
    FaceHeroToMonster(slot);
    AnimateMonsterAttack(slot);
    char line[80];
    std::snprintf(line, sizeof line, "%sの守りが攻撃を防いだ！", ItemKindAt(203).name);
    fight::Replace(1, line);
    gEffectState.overlaySelector = 1;
    for (int step = 1; step <= 15; ++step) {
      gEffectState.guardFxStep = step;
      PresentFrames(1);
    }
    gEffectState.guardFxStep = 0;
    gEffectState.overlaySelector = 0;
    return;
  }

  // 7. The critical blow of the kinds that have one.
  bool critical = false;
  if ((IsOneOf(kind, {14, 47, 66, 67, 120, 160, 175}) || Ability(367)) && m.order == 0) {
    // Kind 120 draws from a smaller range, so its criticals come more often. A critical turns 20
    // into 20 * 7 / 4 = 35.
    const int c = kind == 120 ? GetRand(2) : GetRand(3);
    if (c == 1) {
      critical = true;
      damage = damage * 7 / 4;
      if (damage > 999999999) damage = 999999999;
    }
  }

  // 8. The blow shown.
  const MonsterKindRecord& kindRow = MonsterKindAt(kind);
  // Kind 129 shows its figure only on the second blow; this is the one place where secondBlow
  // matters to a blow on the hero.
  gMonsterState.drawFigure = (kindRow.figureSprite >= 1 && (kind != 129 || secondBlow == 1)) ? 1 : 0;
  gRenderState.monsterFxFrame = 1;
  m.attackAnim = 1;
  PresentFrames(2);
  PlayMonsterAttackSound(kind);
  PresentFrames(3);
  gRenderState.hitFxFrame = 1;
  // A landed blow ends the freeze, after the damage roll has used it. A second blow in the same
  // turn therefore no longer gains the half extra, while a miss or a block leaves the hero frozen.
  gHeroState.heroFrozenTurns = 0;
  PlaySoundEffect(103);
  // Each pass shows two frames, so these three kinds flash for eight frames instead of four. On a
  // critical the screen shakes on the second frame of each pair.
  const int pairs = (kind == 17 || kind == 22 || kind == 71) ? 4 : 2;
  for (int i = 0; i < pairs; ++i) {
    gRenderState.hitFxOnHero = 1;
    PresentFrames(1);
    gRenderState.hitFxOnHero = 3;
    if (critical) gRenderState.shakeLevel = 3;
    PresentFrames(1);
    if (critical) gRenderState.shakeLevel = 0;
  }
  gRenderState.hitFxOnHero = gHeroState.heroProtected != 0 ? 0 : 1;
  PresentFrames(2);
  m.attackAnim = 0;
  gRenderState.monsterFxFrame = 0;

  // 9. The damage applied.
  if (gHeroState.heroDefenceUp == 1) damage = 2 * damage / 3 + 1;
  const int32_t dealt = Clamp32(damage);
  // Stored before the hero is hurt because ReflectDamageByDisc later takes its third from this
  // value. No cause is passed to HurtHero, since step 11 settles the fall itself.
  gHeroState.damageValue = dealt;
  HurtHero(dealt, kNoFallCause, {.guard = HurtGuard::kGuardOrProtection, .floor = HurtFloor::kZero});

  // 10. The report.
  if (critical) {
    fight::Replace(3, CriticalLine(kind));
    PresentFrames(9);
  }
  fight::ClearWindow();
  LineF(0, "%sはｶﾞﾙﾈｵに", MonsterShownName(m, true));
  fight::Show(2);
  PresentFrames(3);
  LineF(1, "%dのダメージ！", dealt);
  CommitMessageLines();

  // 11. The fall.
  if (gHeroState.heroHp <= 0) {
    // The blame event replaces the death, so heroDead is set only without the worn pair.
    // RunMonsterAttackPhase stops on that flag.
    if (BlameCanBeTransferred()) {
      m.attackAnim = 0;
      TransferBlame();
      PresentFrames(30);
    } else {
      gHeroState.deathCause = kind;
      gHeroState.heroDead = 1;
    }
  }

  // 12. The electric touch paralyses (never a fallen hero).
  if (gHeroState.heroHp > 0 && ((m.flags & 0x2000) != 0 || kind == 111) && GetRand(4) == 0 && gHeroState.heroParalysedTurns == 0 &&
      m.order == 0 && gHeroState.heroChargedAttack == 0 && gItemState.equippedAbilityKind != 116) {
    WaitForConfirmKey();
    PlaySoundEffect(120);
    gHeroState.heroParalysedTurns = kind == 139 ? 6 : 7;
    AppendOne(2, "ビリっときたあああああ！！");
  }

  // 13. The vampire's bite.
  if (gHeroState.heroHp > 0 && (m.flags & 0x2) != 0 && GetRand(7) == 0 && m.order == 0 && gItemState.equippedAbilityKind != 116 &&
      kind != 113 && kind != 114 && gHeroState.heroChargedAttack == 0 && gHeroState.heroUndead == 0 && gHeroState.heroEmpowered == 0) {
    WaitForConfirmKey();
    PlaySoundEffect(151);
    AppendOne(2, "ｶﾞﾙﾈｵは不死者の体質になってしまった！");
    gHeroState.heroUndead = 1;
  }

  // 14.
  m.attackAnim = 0;
  gRenderState.hitFxOnHero = 0;
  gHeroState.heroDashing = 0;
  gMonsterState.drawFigure = 0;

  // 15. The answers to the blow.
  if (critical && Ability(200)) {
    if (gHeroState.heroHp == 0) return;
    WaitForConfirmKey();
    char line[80];
    std::snprintf(line, sizeof line, "%sが攻撃をはね返した！", ItemKindAt(200).name);
    SjisCopy(gHeroState.messageWorkLine, line);
    gFrameState.messageColorKind = 1;
    gHeroState.damageValue = dealt;
    DamageMonster(slot);
    return;
  }
  if (Ability(115) && ReflectDamageByDisc(slot) != 0) return;
  if (kind == 120 && critical && gHeroState.heroHp >= 1) {
    PresentFrames(10);
    KnockHeroBack();
    return;
  }
  // A knockback moves the hero, which RunMonsterAttackPhase notices and takes as the end of this
  // monster's blows on him.
  if (gHeroState.heroBouncy == 1 && gHeroState.heroHp >= 1) {
    PlaySoundEffect(152);
    KnockHeroBack();
    return;
  }
  PresentFrames(3);
}

// Strikes the monster in meleeTarget, which is checked again because it may have been emptied
// since it was chosen. There are no special touches or criticals here, and DamageMonster takes the
// HP.
void MonsterMeleeOnMonster(int slot) {
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& attacker = gFloorState.monsters[slot];
  gMonsterState.attackerSlot = slot;
  const int t = attacker.meleeTarget;
  if (!fight::IsSlotIndex(t) || gFloorState.monsters[t].kind == 0) {
    attacker.meleeTarget = 0;
    return;
  }
  MonsterRecord& target = gFloorState.monsters[t];
  // The attack is only played against kind 50: no roll is made and no damage is dealt.
  if (target.kind == 50) {
    AnimateMonsterAttack(slot);
    return;
  }

  // 2.
  const int attackKind = EffectiveKind(attacker);
  const int targetKind = EffectiveKind(target);
  const uint8_t targetFacing = target.facing;

  // 3. The hit roll.
  const bool lands = GetRand(7) != 0 || gHeroState.area == 99;
  if (!lands) {
    AnimateMonsterAttack(slot);
    fight::ClearWindow();
    LineF(0, "%sの攻撃は外れた", MonsterShownName(attacker, true));
    fight::Show(2);
    CommitMessageLines();
    PresentFrames(3);
    return;
  }

  // 4. The damage: a mirror flower (kind 53) is defended by its attacker's
  // own defence.
  const int defenceKind = target.kind == 53 ? attacker.kind : targetKind;
  char line[64];
  std::snprintf(line, sizeof line, "%sは", MonsterShownName(attacker, true));
  SjisCopy(gHeroState.messageWorkLine, line);
  const int32_t damage = Clamp32(RollBlowOnMonster(attacker, attackKind, target, defenceKind));

  // 5. The blow.
  gMonsterState.drawFigure = MonsterKindAt(attackKind).figureSprite >= 1 ? 1 : 0;
  // Marks the damage as dealt by a monster while DamageMonster runs. It must return to 0
  // afterwards, or the next damage, perhaps the hero's own, would carry the mark.
  gHeroState.attackerKind = 1;
  if (target.kind != 79) target.facing = static_cast<uint8_t>(10 - attacker.facing);
  gRenderState.monsterFxFrame = 1;
  attacker.attackAnim = 1;
  PresentFrames(2);
  PlayMonsterAttackSound(attacker.kind);
  PresentFrames(3);
  gFrameState.messageColorKind = 2;
  gHeroState.damageValue = damage;
  DamageMonster(t);

  // 6.
  attacker.attackAnim = 0;
  gRenderState.monsterFxFrame = 0;
  gHeroState.attackerKind = 0;
  // The blow may have emptied the target's slot, hence the test of its kind. A target with a blow
  // of its own still to make gets its old facing back, so it is not left turned toward its
  // attacker.
  if (target.kind != 0 && (target.turnAction == 1 || attacker.room == 0)) target.facing = targetFacing;
  gHeroState.heroDashing = 0;
  gMonsterState.drawFigure = 0;
}

// Has no hit roll and does not touch HP. The floor of 1 comes after the hero's raised defence,
// which would turn a roll of 1 into 0, and before the shield.
void ComputeMonsterDamageToHero(int slot) {
  const MonsterRecord& m = MonsterIn(slot);
  int64_t damage = RollBlowOnHero(m);
  if (gHeroState.heroFrozenTurns != 0) damage = damage * 3 / 2;
  if (m.berserkTurns > 0) damage = damage * 3 / 2;
  if (gHeroState.heroDefenceUp == 1) damage = 2 * damage / 3;
  if (gHeroState.heroFlattenedTurns > 0 || damage <= 1) damage = 1;
  gHeroState.damageValue = Clamp32(ApplyDamageShield(damage));
}

void ApplyMonsterVsMonsterDamage(int slot) {
  // Cleared ahead of the checks, so it is reset even when no monster is struck.
  gRenderState.strikeMarkerMode = 0;
  if (!IsLiveSlot(slot)) return;
  MonsterRecord& attacker = gFloorState.monsters[slot];
  if (attacker.kind == 47 || attacker.kind == 67) return;
  gMonsterState.attackerSlot = slot;
  // The target comes from the flight position, not from meleeTarget, and there is no hit roll. An
  // empty square ends the routine at the next check.
  const int t = MonsterSlotAt(gHeroState.flightX, gHeroState.flightY);
  if (!IsLiveSlot(t)) return;
  const MonsterRecord& target = gFloorState.monsters[t];
  const int defenceKind = target.kind == 53 ? attacker.kind : target.kind;
  int64_t damage = RollBlowOnMonster(attacker, attacker.kind, target, defenceKind);
  if (attacker.berserkTurns > 0) damage = damage * 3 / 2;
  if (attacker.kind == 141) gMonsterState.woundFillMode = 1;
  // Emptied so that an attacker's name left by an earlier melee blow does not lead this report.
  gHeroState.messageWorkLine[0] = '\0';
  gFrameState.messageColorKind = 2;
  gHeroState.attackerKind = 1;
  gHeroState.damageValue = Clamp32(damage);
  DamageMonster(t);
  gMonsterState.woundFillMode = 0;
  gHeroState.attackerKind = 0;
  attacker.attackAnim = 0;
}

int32_t ReflectDamageByDisc(int slot) {
  if (gHeroState.heroHp == 0 || !IsLiveSlot(slot)) return 0;
  int kind = 0;
  // This slot counts bag positions from 1 and hides the monster's slot inside the loop; after the
  // loop the name means the monster again. The first matching creature is used.
  for (int slot = 1; slot <= gItemState.inventoryCount && slot < kInventoryRecords; ++slot) {
    const int k = gItemState.inventory[slot].kind;
    if (IsOneOf(k, {650, 651, 653, 654, 655})) {
      kind = k;
      break;
    }
  }
  if (kind == 0) return 0;
  MonsterRecord& m = gFloorState.monsters[slot];
  m.pose = 1;
  gEffectState.overlaySelector = 1;
  for (int step = 1; step <= 10; ++step) {
    gEffectState.reflectFxStep = step;
    PresentFrames(1);
  }
  gEffectState.reflectFxStep = 0;
  gEffectState.overlaySelector = 0;
  char line[80];
  std::snprintf(line, sizeof line, "%sがダメージを反射した！", ItemKindAt(kind).name);
  SjisCopy(gHeroState.messageWorkLine, line);
  gFrameState.messageColorKind = 1;
  // Truncated, but at least 1: 10 sends back 3, and 2 sends back 1. The hero's own loss has
  // already been taken and is not reduced.
  gHeroState.damageValue = gHeroState.damageValue / 3 < 1 ? 1 : gHeroState.damageValue / 3;
  DamageMonster(slot);
  PresentFrames(5);
  return kind;
}

void RunSunTurn(int slot) {
  const MonsterRecord& m = MonsterIn(slot);
  if (m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.blindTurns != 0 || m.berserkTurns != 0) return;
  // One draw decides the turn: 1 fires the laser, 2 raises the heat, and other values do nothing.
  const int r = GetRand(29);
  if (r == 1) {
    gRenderState.hitFxFrame = 1;
    gRenderState.hitFxOnHero = 2;
    gEffectState.overlaySelector = 1;
    PlaySoundEffect(176);
    for (int step = 1; step <= 10; ++step) {
      gEffectState.sunFxStep = step;
      PresentFrames(1);
    }
    gEffectState.sunFxStep = 0;
    gEffectState.overlaySelector = 0;
    gRenderState.hitFxOnHero = 0;
    fight::ClearWindow();
    SetMessageLine(0, "太陽から発射されたレーザーで");
    LineF(1, "%dのダメージをうけた！", gMonsterState.sunHeatDamage);
    fight::Show(2);
    CommitMessageLines();
    gHeroState.heroFrozenTurns = 0;
    PresentFrames(8);
    // Passing true lets the hero's protection, as well as his guard turns, spare him. The message
    // has already told the full figure by then.
    if (TakeMonsterDamage(gMonsterState.sunHeatDamage, true)) FallFromMonsterEffect(347);
  } else if (r == 2) {
    FillWorkScreen(GetColor(255, 0, 0));
    gRenderState.pulseFlashOn = 1;
    const int rise = GetRand(1) + 1;
    // The total is kept between turns and shared by every sun, so each rise strengthens later
    // lasers: 20 with a rise of 2 burns for 22.
    gMonsterState.sunHeatDamage += rise;
    char line[64];
    std::snprintf(line, sizeof line, "周りの気温が%d度 上がった！", rise);
    fight::Replace(2, line, "太陽のエネルギーがアップした！");
    PresentFrames(10);
    gRenderState.pulseFlashOn = 0;
  }
  gHeroState.heroDashing = 0;
}

void RunLurkerAttack(int slot) {
  const MonsterRecord& m = MonsterIn(slot);
  if (m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.blindTurns != 0) return;
  if (GetRand(1) == 0) return;
  for (int other = 1; other <= gFloorState.monsterCount && other < kMaxMonsters; ++other) {
    if (other == slot) continue;
    // The lurker strikes only when no other monster shares the hero's room. Corridors share one
    // room number, so equal numbers there do not mean the same place and must not hold the attack
    // back.
    if (gFloorState.monsters[other].kind != 0 && gFloorState.monsters[other].room == gHeroState.heroRoom && gHeroState.heroRoom != kTileCorridor) return;
  }
  for (int item = 1; item < 200; ++item) {
    const ItemRecord& it = gFloorState.floorItems[item];
    if (it.kind >= 650 && it.kind <= 653 && it.room == gHeroState.heroRoom && gHeroState.heroRoom != kTileCorridor) return;
  }
  // Scales with the hero's maximum HP: at 90 the base is 6, plus the draw.
  const int32_t damage = GetRand(3) + gHeroState.heroMaxHp / 15;
  gRenderState.hitFxFrame = 1;
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(103);
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
  fight::ClearWindow();
  SetMessageLine(0, "ｶﾞﾙﾈｵは正体不明の攻撃をうけた！");
  LineF(1, "%dのダメージをうけた！", damage);
  fight::Show(2);
  CommitMessageLines();
  gHeroState.heroFrozenTurns = 0;
  PresentFrames(6);
  // Passing false means that only guard turns spare the hero; his protection does not help here.
  if (TakeMonsterDamage(damage, false)) FallFromMonsterEffect(222);
  gHeroState.heroDashing = 0;
}

void TryGrowMonsterStage(int slot) {
  if (gHeroState.area == 99) return;
  MonsterRecord& m = MonsterIn(slot);
  if (m.kind != 91 && m.kind != 92) return;
  if (GetRand(4) != 0) return;
  // Remembered before the kind changes, because the HP and the stage number below still depend on
  // the old one.
  const bool fromPupa = m.kind == 91;
  const int next = fromPupa ? 76 : 12;
  // The images are loaded before the record takes the new kind, so no frame can ask for pictures
  // that are not there yet. HP, move mode and flags are written after SetMonsterKind, so these
  // values stand whatever it sets.
  LoadMonsterImages(next);
  SetMonsterKind(m, next);
  m.hp = fromPupa ? 25 : 45;
  m.moveMode = 3;
  m.flags = MonsterKindAt(next).flags;
  fight::ClearWindow();
  LineF(1, "%sは第%d段階に成長した！", MonsterShownName(m, false), fromPupa ? 2 : 3);
  fight::Show(2);
  CommitMessageLines();
}

void RunMonsterAttackPhase() {
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    gFloorState.currentMonster = slot;
    MonsterRecord& m = gFloorState.monsters[slot];
    gMonsterState.drawFigure = 0;
    // An empty slot carries out nothing.
    if (m.kind != 0 && m.stunTurns == 0) {
      // 2. The melee blow.
      if (m.turnAction == 1) {
        // The target may have fallen to an earlier slot in this phase. The action is dropped along
        // with it, because MonsterMeleeOnHero takes an empty meleeTarget to mean the hero and
        // would strike him instead.
        if (m.meleeTarget != 0 && (!fight::IsSlotIndex(m.meleeTarget) || gFloorState.monsters[m.meleeTarget].kind == 0)) {
          m.meleeTarget = 0;
          m.turnAction = 0;
        }
        gHeroState.heroDashing = 0;
      }
      int noteX = gHeroState.heroX;
      int noteY = gHeroState.heroY;
      if (m.turnAction == 1) MonsterMeleeOnHero(slot, 0);
      // Compares with the position noted before the last blow. A hero who was knocked back or
      // otherwise moved receives no further blows from this monster.
      auto heroStayed = [&]() { return gHeroState.heroX == noteX && gHeroState.heroY == noteY; };
      const bool twoBlows = (m.flags & 0x100000) != 0;

      // 3. Further blows on the hero.
      if (m.turnAction == 1 && m.meleeTarget == 0 && gHeroState.heroHp != 0) {
        if (m.order == 0 && m.kind != 0 && m.hp >= 1 && heroStayed() && m.stunTurns == 0 && twoBlows) {
          noteX = gHeroState.heroX;
          noteY = gHeroState.heroY;
          MonsterMeleeOnHero(slot, 1);
        }
        // A fast monster acts again, with its second blow if it has one, so a fast two-blow
        // monster can strike four times. The state must be exactly 1: higher values are lowered to
        // 1 at the end of the turn and count from the next.
        if (gHeroState.heroHp != 0 && gHeroState.heroHaste == 0 && heroStayed() && m.fastState == 1 && m.kind != 0 &&
            !IsOneOf(m.kind, {101, 102, 103, 104, 151}) && m.hp >= 1 && m.stunTurns == 0) {
          noteX = gHeroState.heroX;
          noteY = gHeroState.heroY;
          MonsterMeleeOnHero(slot, 0);
          if (gHeroState.heroHp != 0 && m.order == 0 && m.hp >= 1 && heroStayed() && m.stunTurns == 0 && twoBlows) {
            MonsterMeleeOnHero(slot, 1);
          }
        }
      }

      // 4. Further blows on a monster.
      if (m.turnAction == 1 && fight::IsSlotIndex(m.meleeTarget) && gFloorState.monsters[m.meleeTarget].kind != 0) {
        const MonsterRecord& target = gFloorState.monsters[m.meleeTarget];
        if (target.hp != 0 && m.order == 0 && m.kind != 0 && m.hp >= 1 && m.stunTurns == 0 && twoBlows) {
          // MonsterMeleeOnHero passes the blow to the other monster because meleeTarget is still
          // set. The target is tested again before each blow, since the one before may have felled
          // it.
          MonsterMeleeOnHero(slot, 1);
        }
        if (fight::IsSlotIndex(m.meleeTarget) && target.kind != 0 && target.hp != 0 && target.fastState == 0 &&
            m.fastState == 1 && m.kind != 0 && !IsOneOf(m.kind, {101, 102, 103, 104, 151}) && m.hp >= 1 &&
            m.stunTurns == 0) {
          MonsterMeleeOnHero(slot, 0);
          if (target.kind != 0 && target.hp != 0 && m.order == 0 && m.hp >= 1 && m.stunTurns == 0 && twoBlows) {
            MonsterMeleeOnHero(slot, 1);
          }
        }
      }
      m.meleeTarget = 0;

      // 5. The ability and the periodic attacks.
      if (m.specialRequest >= 1 && m.kind != 0) UseMonsterAbility();
      if (gHeroState.heroInvisible == 0 && gDiscState.timeErased == 0 && m.order == 0 && gHeroState.altPersonaCounter == 0 &&
          gHeroState.heroRoom != kTileCorridor && gHeroState.heroRoom == m.room && gHeroState.heroHaste != 1) {
        if (m.kind == 19) RunSunTurn(slot);
        if (m.kind == 61) RunLurkerAttack(slot);
      }
      if ((m.kind == 91 || m.kind == 92) && gHeroState.heroHaste != 1 && m.order == 0) TryGrowMonsterStage(slot);
    }

    // 6.
    m.specialRequest = 0;
    m.turnAction = 0;
    if (m.fastState >= 1) m.fastState = 1;
    if (gHeroState.heroDead == 1 || gHeroState.heroHp <= 0) return;
  }
}
