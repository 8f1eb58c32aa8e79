// The special touches that take, destroy, change, curse or weaken the hero's
// things: the thieves, the pullers, the curser, the burners, the melter, the
// dismantler, the life-giver, the soul cleaner and the bombers.
#include <cstdio>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/monster_move.h"
#include "monsters/monsters_state.h"
#include "monsters/on_hit_handlers.h"
#include "monsters/on_hit_lines.h"
#include "monsters/on_hit_steps.h"
#include "monsters/thief_flight.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

using ability::Acting;
using ability::Append;
using onhit::Ability;
using onhit::Consume;
using onhit::Pose;
using onhit::Show;
using onhit::Unpose;
namespace lines = onhitlines;

constexpr int kCharcoalKind = 641;
constexpr int kFrogKind = 650;
constexpr int kRelicKind = 728;

// Kind 652 lies inside the range but is not counted, so the test names the four kinds one by one
// instead of comparing bounds.
bool IsLiveFrog(int kind) { return kind == 650 || kind == 651 || kind == 653 || kind == 654; }

// "<name>は" / `second`, with the item's name as a bounded argument.
void ShowNamed(int color, const char* format, const char* name, const char* second) {
  // The format must hold exactly one %s. A longer result is cut to 79 bytes plus the terminator.
  char line[80];
  std::snprintf(line, sizeof line, format, name);
  Show(color, 0, line, second);
}

// The hand that takes: the pose, the flicker on the hero, the pose ended.
void TakingFlicker(MonsterRecord& m, bool figure) {
  Pose(m);
  if (figure) gMonsterState.drawFigure = 1;
  gRenderState.hitFxOnHero = 3;
  ability::FlickerHero();
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
}

// The bag slot worn in `mask`'s role, or 0.
int WornSlot(int32_t mask) {
  // A result outside 1..inventoryCount counts as nothing worn, so callers need only test for 0
  // before they index the inventory.
  const int slot = FindSlotByEquipMask(mask);
  return slot >= 1 && slot <= gItemState.inventoryCount ? slot : 0;
}

// The picked item (a container spilt first) named, then changed by
// `change`; the report "<name>は" / `tail`, the hero thawed, 10 frames.
void ChangePickedItem(int slot, const char* tail, void (*change)(int slot)) {
  onhit::SpillIfContainer(slot);
  char name[30];
  // The name is copied before the change runs, because the change may overwrite the slot with
  // another kind or remove it; the report below still needs the old name.
  onhit::NameBagSlot(slot, name);
  change(slot);
  ShowNamed(2, "%sは", name, tail);
  ability::ThawHero();
  PresentFrames(10);
}

// The burning of the fire mage and the flame warrior after their own entry:
// the protections, else the item (a container spilt first) turned charcoal.
void BurnPickedItem(int slot) {
  // Either protection ends the burning before the item is touched, so a container is not even
  // spilt. Both callers consume the touch afterwards, so a protected hero is spared the blow as
  // well.
  if (gHeroState.coldFireResist == 1) {
    Show(1, 10, "燃やす攻撃に強くなっていて平気だった");
    return;
  }
  if (onhit::AbilityDiscIs(109)) {
    Show(1, 10, "装備DISCの効果で燃やされなかった");
    return;
  }
  ChangePickedItem(slot, "消し炭になった！", [](int s) { onhit::TurnToCharcoal(gItemState.inventory[s]); });
}

// Charcoal is left out so that a burning changes something; a bag with nothing else to offer
// yields slot 0 and the callers stand back.
bool BurnableSlot(int s) { return onhit::FreeToTake(s) && gItemState.inventory[s].kind != kCharcoalKind; }
// Live frogs are left out, so a creature made by an earlier touch is not picked to be turned
// again.
bool TurnableSlot(int s) { return onhit::FreeToTake(s) && !IsLiveFrog(gItemState.inventory[s].kind); }

// The DISC puller's touch (kinds 59 and 205): takes one worn attack, defence
// or ability DISC as its loot.
void PullOutDisc() {
  MonsterRecord& m = Acting();
  const int slot = gFloorState.currentMonster;
  ItemRecord* loot = onhit::LootRecordOf(slot);
  // Each worn role is written as its bit, 1 attack, 2 defence, 4 ability, the value
  // UnequipForTaking is given below; the loop then packs the non-zero ones to the front of roles.
  const int worn[3] = {gItemState.equippedAttackKind != 0 ? 1 : 0, gItemState.equippedDefenceKind != 0 ? 2 : 0,
                       gItemState.equippedAbilityKind != 0 ? 4 : 0};
  int roles[3];
  int count = 0;
  for (int role : worn)
    if (role != 0) roles[count++] = role;
  // The touch stands back without a loot record, when the monster already holds loot, when no DISC
  // is worn, or while the hero's cell carries a room mark. Past this line roles[0] is valid.
  if (loot == nullptr || m.holdsLoot != 0 || count == 0 || gFloorState.roomMarks[GridIndex(gHeroState.heroX, gHeroState.heroY)] != 0) return;
  // GetRand(n) draws from 0 to n inclusive, so this lets one touch in three through.
  if (GetRand(2) != 0) return;
  m.attackAnim = 1;
  gRenderState.monsterFxFrame = 1;
  m.attacking = 1;
  gMonsterState.drawFigure = 0;
  PlaySoundEffect(122);
  // The pull: frames 1, 2 and 10 reach, 3, 4 and 9 grip, 5 to 8 pull; the
  // pictures of each by the facing (down, sideways, up).
  const int row = (m.facing >= 1 && m.facing <= 3) ? 0 : (m.facing >= 7 ? 6 : 3);
  for (int frame = 1; frame <= 10; ++frame) {
    const int stage = (frame <= 2 || frame == 10) ? 1 : (frame <= 4 || frame == 9) ? 2 : 3;
    // Three pictures belong to each facing group. Facing 8 at frame 6 has row 6 and stage 3, so
    // picture 9; facing 4 at frame 1 gives 3 + 1 = 4.
    gRenderState.monsterAnimFrame = row + stage;
    PresentFrame();
  }
  Unpose(m);
  ability::ThawHero();
  // The protection is asked only after the pull has been shown. Nothing is taken, but the touch is
  // still consumed, so no blow follows.
  if (Ability(361)) {
    Show(1, 10, "装備スタンドの効果のおかげで", "DISCを抜き取られなかった。");
    Consume();
    return;
  }
  // One worn DISC is taken outright, two or three are drawn with equal odds. With defence and
  // ability worn, roles is {2, 4}: a draw of 0 takes the defence DISC, 1 the ability DISC.
  int role = roles[0];
  if (count == 3) role = roles[GetRand(2)];
  if (count == 2) role = roles[GetRand(1)];
  // The mask, bag slot and kind are read while the DISC is still worn, before UnequipForTaking
  // runs; the kind is kept for the message at the end.
  const int32_t mask = role == 1 ? gItemState.equippedAttackSlotMask : role == 2 ? gItemState.equippedDefenceSlotMask : gItemState.equippedAbilitySlotMask;
  const int bagSlot = WornSlot(mask);
  const int kind = bagSlot != 0 ? gItemState.inventory[bagSlot].kind : 0;
  onhit::UnequipForTaking(role);
  // Loot changes hands only when the mask led to a bag slot. The record is copied to the loot
  // before RemoveBagSlot, since afterwards the slot no longer holds it.
  if (bagSlot != 0) {
    m.holdsLoot = 1;
    gItemState.selItemKind = kind;
    RestoreAreaTrack();
    *loot = gItemState.inventory[bagSlot];
    onhit::RemoveBagSlot(bagSlot);
  }
  char line[80];
  std::snprintf(line, sizeof line, "装備中の%sを", ItemKindAt(kind).name);
  Show(2, 0, line, "抜き取られてしまった！");
  FaceHeroToMonster(gFloorState.currentMonster);
  PresentFrames(10);
  Consume();
}

}  // namespace

// A thief without loot replaces its blow in every case: it only watches, is foiled by the ability,
// or takes the item. After a theft it either suffers a stolen bomb on its own cell or runs for a
// hideout.
void OnHitStealItem() {
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  // Set ahead of the guards, so it names this monster even when the touch then stands back.
  gEffectState.thiefSlot = slot;
  ItemRecord* loot = onhit::LootRecordOf(slot);
  if (loot == nullptr || m.holdsLoot != 0) return;
  int pick = 0;
  // The pick stays 0 when OverCrowdingLimit holds or no item is free to take, and one draw in
  // three throws a found item away. All three cases end in the watching line.
  if (!onhit::OverCrowdingLimit()) {
    pick = onhit::PickBagSlot(onhit::FreeToTake);
    if (GetRand(2) == 0) pick = 0;
  }
  if (pick == 0) {
    Show(2, 10, lines::kThiefWatching);
    Consume();
    return;
  }
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  if (Ability(362)) {
    Show(1, 10, "装備DISCの効果で盗まれなかった。");
    Consume();
    return;
  }
  // From here the thief is fast and free to move, and holdsLoot makes its later touches stand back
  // at the guard above, which protects the single loot record from being overwritten.
  m.fastState = 1;
  m.rooted = 0;
  m.holdsLoot = 1;
  // Kind, name and record are all read before RemoveBagSlot; the name is used again if the item
  // turns out to be a bomb.
  gItemState.selItemKind = gEffectState.stolenItemKind = gItemState.inventory[pick].kind;
  char name[30];
  onhit::NameBagSlot(pick, name);
  *loot = gItemState.inventory[pick];
  onhit::RemoveBagSlot(pick);
  ShowNamed(2, "%sを盗まれた！", name, "");
  ability::ThawHero();
  PresentFrames(10);
  Consume();

  // This is tested on the loot copy, as the bag slot is already gone. The mark is cleared before
  // the explosion, so the loot no longer counts as a bomb.
  if (loot->special == 2) {
    // A bomb goes off in the thief's hands; it stays where it is.
    loot->special = 0;
    m.blinkState = 1;
    PlayOverlaySteps(gEffectState.stealFxStep, 14);
    m.blinkState = 0;
    ShowNamed(1, "なんと%sは", name, "爆弾だった！");
    gHubState.eventFlags[40] = 1;
    // The explosion is centred on the flight point, so the thief's own cell must be stored there
    // before ExplodeAroundPoint is called.
    gHeroState.flightX = m.x;
    gHeroState.flightY = m.y;
    m.pose = 1;
    ExplodeAroundPoint();
    // The explosion may have ended the thief, so the pose is reset only if the slot is still live.
    if (IsLiveSlot(slot)) gFloorState.monsters[slot].pose = 0;
    return;
  }
  int x = 0, y = 0;
  // The search decides between two endings: with a cell found the thief vanishes and is moved
  // there, otherwise it blinks briefly and stays where it stands, loot in hand.
  const bool found = FindThiefHideout(&x, &y);
  m.blinkState = 1;
  if (found) {
    PlayOverlaySteps(gEffectState.stealFxStep, 20, 1, 1, 15, 216);
    MoveMonsterToCell(slot, x, y);
    // Fast now, it would strike again this turn from where it ran to.
    m.turnAction = 0;
    m.blinkState = 0;
    gPictureSeams.buildMiniMap();
  } else {
    PlayOverlaySteps(gEffectState.stealFxStep, 14);
    m.blinkState = 0;
  }
}

// Of the six equally likely draws, 0 tries to turn a carried thing into a bomb, 1 calls the bomb
// tank, and 2 to 5 leave the blow to follow.
void OnHitTurnThingIntoBomb() {
  const int r = GetRand(5);
  if (r == 0) {
    // The blow is replaced only if a bomb was really made; otherwise it follows as usual.
    if (onhit::MakeCarriedBomb()) Consume();
    return;
  }
  if (r != 1) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 16, "誰にも私を追うことはできない…");
  // The request is raised just around the spawn call and lowered at once, so that a later spawn
  // does not see it.
  gFloorState.spawnReqBombTank = 1;
  const int tank = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqBombTank = 0;
  // Slot 0 means no tank was placed. The monster then says another line, and the touch is consumed
  // all the same.
  if (tank != 0) {
    gEffectState.sparkFxX = ability::ScreenX(gFloorState.monsters[tank].x);
    gEffectState.sparkFxY = ability::ScreenY(gFloorState.monsters[tank].y);
    PlayOverlaySteps(gEffectState.sparkFxStep, 10, 1, 1, 1, 168);
    gPictureSeams.buildMiniMap();
    ability::Say(lines::kHomingBombSent);
  } else {
    ability::Say("君さえ消えていなくなってくれればね…");
  }
  Consume();
}

void OnHitCurseEquipment() {
  // An empty bag stands back before the draw; otherwise one touch in four goes on.
  if (gItemState.inventoryCount <= 0 || GetRand(3) != 0) return;
  // Kinds 100 to 399 qualify, worn or not, unless already cursed (1). Items with curse 2 remain
  // eligible, and their aura wards the curse off below.
  const int slot = DrawBagSlotWhere(100, [](int s) {
    const ItemRecord& it = gItemState.inventory[s];
    return it.kind >= 100 && it.kind <= 399 && it.curse != 1;
  });
  if (slot == 0) return;
  char name[30];
  onhit::NameBagSlot(slot, name);
  ItemRecord& disc = gItemState.inventory[slot];
  const uint32_t bit = BagSlotBit(slot);
  const bool worn = ((gItemState.equippedAttackSlotMask | gItemState.equippedDefenceSlotMask | gItemState.equippedAbilitySlotMask) & bit) != 0;
  const bool aura = disc.curse == 2;
  // The shield covers only a DISC that is worn, and it is not consulted when the aura already
  // protects.
  const bool shielded = !aura && onhit::ShotItemIs(405) && worn;
  if (!aura && !shielded) {
    // The curse is written to the record and also to the flag of the role the DISC is worn in.
    // Both must change together, or the worn state would disagree with the bag.
    disc.curse = 1;
    if ((gItemState.equippedAttackSlotMask & bit) != 0) gItemState.equippedAttackCursed = 1;
    if ((gItemState.equippedDefenceSlotMask & bit) != 0) gItemState.equippedDefenceCursed = 1;
    if ((gItemState.equippedAbilitySlotMask & bit) != 0) gItemState.equippedAbilityCursed = 1;
  }
  MonsterRecord& m = Acting();
  FaceHeroToMonster(gFloorState.currentMonster);
  m.attacking = 1;
  gRenderState.monsterAnimFrame = ability::PhaseByFacing(m.facing);
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(223);
  {
    // The curse flashes over the hero five times.
    OverlayScope<uint8_t> scope(1, gEffectState.gazeFxStep);
    for (int flash = 0; flash < 5; ++flash) {
      gEffectState.gazeFxStep = 1;
      PresentFrame();
      gEffectState.gazeFxStep = 0;
      PresentFrame();
    }
  }
  PresentFrames(5);
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  // The outcome is already settled, yet the flashes and this line are shown in every case; for a
  // warded DISC the lines appended below take the claim back.
  ShowNamed(2, "%sが", name, "呪われた！");
  if (aura) {
    WaitForConfirmKey();
    Append(1, "･･･と思ったが、", "漆黒のオーラに守られて無事だった。");
  } else if (shielded) {
    Append(1, "･･･と思ったが、", "装備DISCの効果によって呪いを防いだ！");
    WaitForConfirmKey();
    // The draw runs from 0 to 3, so default is the ordinary fourth retort.
    switch (GetRand(3)) {
      case 0: Append(1, lines::kCurserRetort0, "勝つことはできない！"); break;
      case 1: Append(1, "「大嫌い」だ！"); break;
      case 2: Append(1, "言ったってわからないから", "こんな目に遭ったんだよ！"); break;
      default: Append(1, "僕を捕まえることはできない…！"); break;
    }
  }
  PresentFrames(10);
  Consume();
}

void OnHitPullOutDisc() { PullOutDisc(); }

// Boils the hero's stacks of kind 401 first, and falls through to the DISC pull when there was
// nothing to boil or the coin fails.
void OnHitBoilAndPullDisc() {
  if (onhit::LootRecordOf(gFloorState.currentMonster) == nullptr) return;
  bool boiled = false;
  for (int s = 1; s <= gItemState.inventoryCount; ++s) {
    // Only stacks above one are cut, for example 5 to 1. A later touch finds the stack at 1, boils
    // nothing and goes to the DISC pull.
    if (gItemState.inventory[s].kind == 401 && gItemState.inventory[s].count > 1) {
      gItemState.inventory[s].count = 1;
      boiled = true;
    }
  }
  // The coin is tossed only if something boiled. On a 1 the boiling is shown and replaces the
  // blow.
  if (boiled && GetRand(1) == 1) {
    MonsterRecord& m = Acting();
    Show(1, 10, "お前が触れた水はお前の能力で", "　　　　次々と沸騰して行くッ！");
    m.attackAnim = 1;
    m.attacking = 1;
    for (int phase = 1; phase <= 5; ++phase) {
      gRenderState.monsterAnimFrame = phase;
      if (phase == 3) {
        gRenderState.monsterFxFrame = 1;
        PlaySoundEffect(117);
      }
      PresentFrames(5);
    }
    Unpose(m);
    PlaySoundEffect(175);
    gEffectState.sparkFxX = gEffectState.sparkFxY = 160;
    PlayOverlaySteps(gEffectState.sparkFxStep, 10);
    Consume();
    return;
  }
  PullOutDisc();
}

// Chooses between two attacks: burning a bag item, or a fire bind that holds the hero and may
// lower the plus of a worn attack or defence DISC.
void OnHitHeatWeaken() {
  if (!onhit::HeroAwakeAndFree()) return;
  MonsterRecord& m = Acting();
  // The draw runs from 0 to 3: 0 is the fire bind, 1 the burning, 2 and 3 stand back. Where
  // PuzzleSkipsOdds holds, the bind is chosen without a draw.
  const int a = ability::PuzzleSkipsOdds(m) ? 0 : GetRand(3);
  if (a >= 2) return;
  if (a == 1) {
    // These conditions stop the burning only; a draw of 0 skips this block and can still bind.
    if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
    const int slot = onhit::PickBagSlot(BurnableSlot);
    if (slot == 0) return;
    PlaySoundEffect(ability::kSoundSpeech);
    Show(2, 5, "「消し炭にしてくれる！」");
    FaceHeroToMonster(gFloorState.currentMonster);
    Pose(m);
    gMonsterState.drawFigure = 1;
    PresentFrames(3);
    PlaySoundEffect(128);
    {
      OverlayScope<int32_t> scope(1, gEffectState.heatFxStep);
      // Each flash lasts two frames and advances the overlay by two steps, twelve in all, with the
      // hit picture on the hero in the first frame of each pair.
      for (int flash = 0; flash < 6; ++flash) {
        ++gEffectState.heatFxStep;
        gRenderState.hitFxOnHero = 2;
        PresentFrame();
        ++gEffectState.heatFxStep;
        gRenderState.hitFxOnHero = 0;
        PresentFrame();
      }
    }
    Unpose(m);
    BurnPickedItem(slot);
    Consume();
    return;
  }
  // The fire bind.
  if (onhit::HeroHolder() != 0) return;
  FaceHeroToMonster(gFloorState.currentMonster);
  PlaySoundEffect(128);
  Pose(m);
  gMonsterState.drawFigure = 1;
  ability::GrabHero();
  Show(2, 3, lines::kFireBind1, lines::kFireBind2);
  PlaySoundEffect(136);
  PlayOverlaySteps(gEffectState.heatShakeFxStep, 10);
  Unpose(m);
  // The hold has already been placed by GrabHero, so the protected hero must be released here by
  // clearing heldBy. Returning early without that would leave him bound.
  if (onhit::AbilityDiscIs(109) || gHeroState.coldFireResist == 1) {
    WaitForConfirmKey();
    gHeroState.heldBy = 0;
    Show(1, 10, "装備DISCの効果で平気だった");
    Consume();
    return;
  }
  ability::FixHeldCell();
  // A hero without HP skips the weakening, but the touch is still consumed below.
  if (gHeroState.heroHp > 0) {
    const int attack = WornSlot(gItemState.equippedAttackSlotMask);
    const int defence = WornSlot(gItemState.equippedDefenceSlotMask);
    // A DISC with plus 0 has nothing to lose and is not a candidate. If both worn DISCs qualify a
    // coin picks one; if neither does, role stays 0 and only the hold remains.
    const bool attackWeakens = attack != 0 && gItemState.inventory[attack].plus != 0;
    const bool defenceWeakens = defence != 0 && gItemState.inventory[defence].plus != 0;
    int role = 0;
    if (attackWeakens && defenceWeakens) {
      role = GetRand(1) == 0 ? 1 : 2;
    } else if (attackWeakens) {
      role = 1;
    } else if (defenceWeakens) {
      role = 2;
    }
    if (role != 0) {
      ItemRecord& disc = gItemState.inventory[role == 1 ? attack : defence];
      // The aura protects the chosen DISC alone; the other one is not tried in its place.
      if (disc.curse == 2) {
        Append(2, "スタンドが弱まりそうになったが", "漆黒のオーラに包まれていて無事だった");
        WaitForConfirmKey();
      } else {
        // The plus on the record and the two running bonuses of its role fall together. A worn
        // attack DISC going from plus 3 to 2 takes one off attackBonus and one off
        // attackDiscBonus, keeping the totals in step with the bag.
        disc.plus -= 1;
        if (role == 1) {
          gItemState.attackBonus -= 1;
          gItemState.attackDiscBonus -= 1;
        } else {
          gItemState.defenceBonus -= 1;
          gItemState.defenceDiscBonus -= 1;
        }
        Append(2, "い・・・息が・・・");
        Append(2, "熱で呼吸が苦しくなると", "スタンドは弱まってしまう！");
        char line[80];
        std::snprintf(line, sizeof line, "%sは", ItemKindAt(disc.kind).name);
        Append(2, line, "弱くなってしまった…");
        WaitForConfirmKey();
      }
    }
  }
  PresentFrames(10);
  Consume();
}

void OnHitBurnItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  // The slot is picked before the odds are drawn; one touch in three goes on, provided something
  // burnable was found.
  const int slot = onhit::PickBagSlot(BurnableSlot);
  if (GetRand(2) != 0 || slot == 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 5, "くらってくたばれ", lines::kFlameMode);
  m.attackAnim = 1;
  gRenderState.monsterFxFrame = 1;
  m.attacking = 1;
  gRenderState.monsterAnimFrame = 1;
  PresentFrame();
  gRenderState.monsterAnimFrame = 2;
  PresentFrame();
  gRenderState.monsterAnimFrame = 3;
  PlaySoundEffect(128);
  {
    OverlayScope<int32_t> scope(1, gEffectState.heatFxStep);
    for (int flash = 0; flash < 6; ++flash) {
      ++gEffectState.heatFxStep;
      gRenderState.hitFxOnHero = 1;
      PresentFrame();
      ++gEffectState.heatFxStep;
      gRenderState.hitFxOnHero = 3;
      PresentFrame();
    }
  }
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  // The slot number is still good here, because only pictures and sounds ran since the pick.
  // Protections are checked inside, after the whole attack has been shown.
  BurnPickedItem(slot);
  Consume();
}

// Looks for the relic loose in the bag, then inside carried containers, and evolves the monster
// into kind 111 once one is taken. There are no odds: without a relic the blow simply follows.
void OnHitStealRelicAndEvolve() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  bool taken = false;
  for (int s = 1; s <= gItemState.inventoryCount && !taken; ++s) {
    if (gItemState.inventory[s].kind != kRelicKind) continue;
    // Removing inside the loop is harmless, since taken ends it before another slot is read.
    onhit::RemoveBagSlot(s);
    taken = true;
  }
  for (int s = 1; s <= gItemState.inventoryCount && !taken; ++s) {
    const ItemRecord& c = gItemState.inventory[s];
    // The block index is checked before it is used to index containers, so a container item
    // without a valid block is passed over.
    if (c.kind != 800 || !IsContainerBlock(c.containerIndex)) continue;
    for (int r = 1; r <= 10; ++r) {
      if (gItemState.containers[c.containerIndex][r].kind != kRelicKind) continue;
      const int openBlock = gItemState.openContainer;
      const int openSlot = gItemState.openContainerBagSlot;
      // RemoveSelectedItemFromContainer works on the open container and the selected row, so these
      // are pointed at the relic for the call. The open container and its bag slot are put back
      // afterwards; selItemSlot stays at the relic's row.
      gItemState.openContainer = c.containerIndex;
      gItemState.openContainerBagSlot = s;
      gItemState.selItemSlot = r;
      RemoveSelectedItemFromContainer();
      gItemState.openContainer = openBlock;
      gItemState.openContainerBagSlot = openSlot;
      taken = true;
      break;
    }
    if (taken) break;
  }
  if (!taken) return;
  // The pictures of kind 111 are loaded before the monster is changed to that kind and drawn as
  // such.
  LoadMonsterImages(111);
  FaceHeroToMonster(gFloorState.currentMonster);
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  Show(2, 0, lines::kRelicStolen1, lines::kRelicStolen2);
  m.attacking = 1;
  PlaySoundEffect(178);
  {
    OverlayScope<uint8_t> scope(1, gEffectState.splashFxStep);
    for (int frame = 1; frame <= 40; ++frame) {
      gEffectState.splashFxStep = static_cast<uint8_t>(frame);
      // Integer division moves the picture on every fifth frame: frames 1 to 4 show 1, frame 5
      // shows 2, and frame 40 shows 9.
      gRenderState.monsterAnimFrame = frame / 5 + 1;
      PresentFrame();
    }
  }
  m.attacking = 0;
  gRenderState.monsterAnimFrame = 0;
  const MonsterKindRecord& evolved = MonsterKindAt(111);
  SetMonsterKind(m, 111);
  m.flags = evolved.flags;
  m.fastState = 1;
  m.rooted = 0;
  // The new form starts at full HP for its level. At level 5 with a maxHp of 80 this is 15 * 80 /
  // 10 = 120; multiplying before dividing keeps the fraction from being lost early.
  m.hp = (m.level + 10) * evolved.maxHp / 10;
  Show(2, 0, lines::kUltimateForm);
  gHubState.eventFlags[35] = 1;
  // The monster is fast from now on, so its action is cleared to keep it from striking again in
  // this turn.
  m.turnAction = 0;
  Consume();
}

void OnHitTurnItemIntoCreature() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(TurnableSlot);
  // One touch in five goes on, and only with an item that is free to take and not yet a live frog.
  if (GetRand(4) != 0 || slot == 0) return;
  Show(2, 15, lines::kLifeShout);
  PlaySoundEffect(121);
  TakingFlicker(m, true);
  // Either ability saves the item, each with its own message, and the touch is consumed in all
  // three branches.
  if (onhit::AbilityDiscIs(202)) {
    Show(1, 10, lines::kLifeBlocked, "生命が生まれるのを防いだ！");
  } else if (Ability(360)) {
    Show(1, 10, "装備DISCの効果で きかなかった");
  } else {
    ChangePickedItem(slot, "ｶｴﾙに生まれ変わった！", [](int s) {
      // The whole record is reset before the kind is set, so the old item's curse, plus and count
      // do not pass to the frog.
      gItemState.inventory[s] = ItemRecord{};
      gItemState.inventory[s].kind = kFrogKind;
      PlaySoundEffect(200);
    });
  }
  Consume();
}

// Of six draws, 1 tries a carried bomb, 0 calls a helper beside the monster, and 2 to 5 stand
// back.
void OnHitBombOrHelper() {
  const int e = GetRand(5);
  if (e == 1) {
    if (onhit::MakeCarriedBomb()) Consume();
    return;
  }
  if (e != 0) return;
  const MonsterRecord& bomber = Acting();
  // The helper comes only if monster and hero share a numbered room; room 0, water and 14 are
  // excluded even when both values match.
  if (bomber.room != gHeroState.heroRoom || gHeroState.heroRoom == 0 || gHeroState.heroRoom == kTileWater || gHeroState.heroRoom == 14) return;
  gFloorState.spawnReqAbilityC = 2;
  const int ally = ability::SpawnKeepingActor(SPAWN_MODE_AT_OR_NEAR_CELL, bomber.x, bomber.y);
  gFloorState.spawnReqAbilityC = 0;
  // With no helper placed nothing has been shown yet, so the touch stands back and the blow
  // follows.
  if (ally == 0) return;
  MonsterRecord& father = gFloorState.monsters[ally];
  father.attackAnim = 1;
  // The helper spins once through all eight facings, in the order of the keypad's outer keys; it
  // ends on 2.
  for (int facing : {3, 6, 9, 8, 7, 4, 1, 2}) {
    father.facing = static_cast<uint8_t>(facing);
    PresentFrame();
  }
  father.attackAnim = 0;
  gPictureSeams.buildMiniMap();
  const int q = GetRand(2);
  std::string quote = q == 0 ? "こォ～～ろォ～～すゥ～～っ！" : q == 1 ? "カワイイおまえを守ってやるよ…" : "";
  // The third quote is built at run time because it contains the catalogue name of kind 32.
  if (q == 2) quote = std::string("「") + MonsterKindAt(32).name + lines::kCallByNameTail;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, quote);
  Append(2, lines::kFatherCame);
  PresentFrames(15);
  Consume();
}

void OnHitStealGold() {
  const int slot = gFloorState.currentMonster;
  MonsterRecord& m = Acting();
  ItemRecord* loot = onhit::LootRecordOf(slot);
  if (loot == nullptr) return;
  const int a = GetRand(1);
  // Too little gold stops only the theft (a is 0), while held loot stops both branches. With at
  // least 10 G, a theft has something to halve.
  if ((gItemState.gold <= 9 && a == 0) || m.holdsLoot != 0) return;
  gEffectState.thiefSlot = slot;
  PlaySoundEffect(a == 1 ? 126 : 122);
  TakingFlicker(m, true);
  if (a == 1) {
    Show(2, 10, "今、髪の毛一本を「爆弾」に変えた", "死んでもらうッ！死ね！小僧ッ！");
    gHeroState.heroBombTurns = 10;
    Consume();
    return;
  }
  m.holdsLoot = 1;
  gItemState.selItemKind = gEffectState.stolenItemKind = 1;
  // Half is taken, rounded down: of 101 G the thief gets 50 and 51 remain.
  const int32_t taken = gItemState.gold / 2;
  gItemState.gold -= taken;
  *loot = ItemRecord{};
  loot->kind = 1;
  // The stolen sum travels in the star field of a fresh kind 1 record, the only place where the
  // amount is kept.
  loot->star = taken;
  // A hero who cannot see is told of "someone" instead of the monster's name.
  const bool unseen = gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0;
  char who[60];
  std::snprintf(who, sizeof who, "%s%s", unseen ? "何者か" : MonsterKindAt(m.kind).name, lines::kGoldTakenBy);
  char amount[60];
  std::snprintf(amount, sizeof amount, "%d Gを盗まれた！", taken);
  Show(2, 0, who, amount);
  ability::ThawHero();
  PresentFrames(10);
  Consume();
}

void OnHitDismantleItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  // Only containers that are not unpaid shop goods qualify; the slot is picked before the one in
  // three draw.
  const int slot = onhit::PickBagSlot(
      [](int s) { return onhit::IsContainerKind(gItemState.inventory[s].kind) && gItemState.inventory[s].unpaid == 0; });
  if (GetRand(2) != 0 || slot == 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, "いいもの持ってるな…", "解体してやる！");
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  if (Ability(119)) {
    Show(1, 10, "破壊されそうになったが", "柔らかくしていて平気だった。");
  } else {
    PlayItemSound(gItemState.inventory[slot].kind);
    // ChangePickedItem spills the container first, so its contents are out before the container
    // itself is removed from the bag.
    ChangePickedItem(slot, "バラバラにされてしまった！", onhit::RemoveBagSlot);
  }
  Consume();
}

// Takes any item that is free to take, with one chance in three. No ability is asked here, so once
// the chant starts the item is lost.
void OnHitMeltItem() {
  MonsterRecord& m = Acting();
  if (m.confusedTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(onhit::FreeToTake);
  if (GetRand(2) != 0 || slot == 0) return;
  PlaySoundEffect(ability::kSoundSpeech);
  Show(2, 15, lines::kMeltChant1, lines::kMeltChant2);
  PlaySoundEffect(122);
  TakingFlicker(m, false);
  PlaySoundEffect(175);
  ChangePickedItem(slot, "溶かされてしまった！", onhit::RemoveBagSlot);
  Consume();
}

void OnHitTransformItem() {
  MonsterRecord& m = Acting();
  // Unlike the other takers, this one also stands back while berserk.
  if (m.confusedTurns != 0 || m.berserkTurns != 0 || m.blindTurns != 0 || onhit::OverCrowdingLimit()) return;
  const int slot = onhit::PickBagSlot(TurnableSlot);
  if (GetRand(2) != 0 || slot == 0) return;
  const int actor = gFloorState.currentMonster;
  Show(2, 15, "「チクヴァアア―」");
  PlaySoundEffect(121);
  // The hero's facing, like the acting slot above, is saved because spawning and posing the new
  // creature may change it; both are restored before the touch ends.
  const uint8_t facing = gHeroState.heroFacing;
  Pose(m);
  for (int frame = 0; frame < 7; ++frame) {
    // The seven frames alternate pictures 3 and 1, starting and ending on 3.
    gRenderState.hitFxOnHero = frame % 2 == 0 ? 3 : 1;
    PresentFrame();
  }
  gRenderState.hitFxOnHero = 3;
  PresentFrame();
  gRenderState.hitFxOnHero = 2;
  PresentFrame();
  gRenderState.hitFxOnHero = 0;
  Unpose(m);
  onhit::SpillIfContainer(slot);
  char name[30];
  onhit::NameBagSlot(slot, name);
  gItemState.inventory[slot] = ItemRecord{};
  onhit::RemoveBagSlot(slot);
  PlaySoundEffect(178);
  ShowNamed(2, "%sは", name, "別の生き物に変えられた！");
  gFloorState.spawnReqNewLife = 2;
  const int made = ability::SpawnKeepingActor(SPAWN_MODE_BESIDE_HERO, 0, 0);
  gFloorState.spawnReqNewLife = 0;
  // If no creature could be placed the item is gone all the same, and the touch is still consumed.
  if (made != 0) {
    ability::PoseThrough(gFloorState.monsters[made], {{1, 3}, {2, 3}, {3, 3}, {4, 6}});
    gFloorState.monsters[made].moveMode = kMoveChase;
  }
  gHeroState.heroFacing = facing;
  gFloorState.currentMonster = actor;
  PresentFrames(10);
  Consume();
}
