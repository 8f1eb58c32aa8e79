// The use handlers of the foods and frogs 629..656: the stomach fed or
// reshaped, the frogs' growth and heal, the holy water's purification and
// recharge, the hurting foods.
#include <string>

#include "audio/music.h"
#include "discs/disc_steps.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_lines.h"
#include "discs/item_use_steps.h"
#include "stage/overlay_protocol.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/render_state.h"

using disc::FacingDown;
using use::FollowUp;
using use::PostPage;
using use::Spoken;

namespace {

// The ceiling AddCharges clamps to, and the count at which the holy water reports a full stack.
constexpr int32_t kMaxCharges = 99;
// The frogs heal half as much again with this resonance, and the crayfish
// raises a level.
constexpr int32_t kFrogResonance = 173;
// The DISC the holy water purifies, and the charge DISCs it and the
// toothpaste food refill.
constexpr int kPurifiedDisc = 130;
constexpr int kHealingCharge = 401;
constexpr int kDrillCharge = 414;
constexpr int32_t kChokedCause = 291;
constexpr int32_t kPoisonedCause = 260;

// A food that hurts: `loss` HP (not below 0) and the damage of the turn;
// at 0 HP the cause of death (the death follows at the next play frame).
void HurtByFood(int32_t loss, int32_t cause) { HurtHero(loss, cause, {}); }

// The glow of the purified body: `rounds` times glow cell 1 for 2 frames and
// cell 2 for 2 frames.
void Glow(int rounds) {
  // A round lasts 4 frames, so 10 rounds take 40. The pose goes back to 0 at the end, or the glow
  // cell would stay set.
  for (int i = 0; i < rounds; ++i) {
    gRenderState.holyWaterPose = 1;
    PresentFrames(2);
    gRenderState.holyWaterPose = 2;
    PresentFrames(2);
  }
  gRenderState.holyWaterPose = 0;
}

// The stack worn in the shooting slot, nullptr when no slot is marked.
ItemRecord* WornShotStack() {
  // Bag slots count from 1, so the range test turns a result outside the bag into nullptr before
  // the inventory is indexed.
  const int slot = FindSlotByEquipMask(gItemState.equippedShotSlotMask);
  return slot >= 1 && slot <= gItemState.inventoryCount ? &gItemState.inventory[slot] : nullptr;
}

// Charges over the limit are lost: 97 + 5 gives 99.
void AddCharges(ItemRecord& stack, int amount) {
  stack.count = stack.count + amount > kMaxCharges ? kMaxCharges : stack.count + amount;
}

// A frog: the hunger counter restarts, the use lines, the growth of the
// maximum when the hero is unhurt, the heal and a little fullness.
void EatFrog(int growth, int heal, int fullness) {
  // The growth test reads the HP before the heal, so a hero whom this frog heals to full gains no
  // maximum. With growth 1 and heal 50, 100/100 becomes 101/101, while 60/100 becomes 100/100.
  gHeroState.hungerTicks = 0;
  use::UseMessageResult();
  if (gHeroState.heroHp == gHeroState.heroMaxHp) {
    gHeroState.heroMaxHp += growth;
    // The amount is written out in the text, so a growth other than 1, 2 or 5 needs its own case,
    // or the line would announce 5.
    switch (growth) {
      case 1: use::Result("最大HPが１あがった！"); break;
      case 2: use::Result("最大HPが２あがった！"); break;
      default: use::Result("最大HPが５あがった！"); break;
    }
    if (gHeroState.heroMaxHp > kHeroMaxHpCap) {
      gHeroState.heroMaxHp = kHeroMaxHpCap;
      use::Result("最大HPは限界まで達した！");
    }
  }
  // Multiplying before dividing keeps the half: 50 gives 75, and 20 gives 30.
  const int amount = gDiscState.resonanceKind == kFrogResonance ? heal * 3 / 2 : heal;
  gHeroState.heroHp = gHeroState.heroHp + amount > gHeroState.heroMaxHp ? gHeroState.heroMaxHp : gHeroState.heroHp + amount;
  use::FeedWithoutGrowth(fullness);
}

// The holy water's worn DISCs of kind 130 with the curse lifted (only the
// curse of 1); whether one was.
bool PurifyWornDiscs() {
  // The kind and mask are copies, but `cursed` is a reference, so clearing it through the const
  // entry changes gItemState itself.
  struct Worn {
    int32_t kind;
    int32_t mask;
    int32_t& cursed;
  };
  const Worn worn[] = {
      {gItemState.equippedAttackKind, gItemState.equippedAttackSlotMask, gItemState.equippedAttackCursed},
      {gItemState.equippedDefenceKind, gItemState.equippedDefenceSlotMask, gItemState.equippedDefenceCursed},
      {gItemState.equippedAbilityKind, gItemState.equippedAbilitySlotMask, gItemState.equippedAbilityCursed},
  };
  bool purified = false;
  for (const Worn& w : worn) {
    if (w.kind != kPurifiedDisc) continue;
    const int slot = FindSlotByEquipMask(w.mask);
    // The slot is range-checked before the bag is read. A curse value other than 1 is left as it
    // is.
    if (slot < 1 || slot > gItemState.inventoryCount || gItemState.inventory[slot].curse != 1) continue;
    gItemState.inventory[slot].curse = 0;
    // The curse is held twice, in the bag record and in the worn slot's own field. Both are
    // cleared together, or they would disagree.
    w.cursed = 0;
    purified = true;
  }
  return purified;
}

}  // namespace

void UseItemChokingFish() {
  PresentFrames(20);
  gRenderState.heroItemFxKind = 0;
  {
    // The hero faces the player until this block ends. Steps 1 to 4 take 5 frames each and step 5
    // takes 15, then the pose is cleared before the food and the 50 damage are applied and shown
    // for 5 more frames.
    FacingDown down;
    gRenderState.hitFxOnHero = 2;
    for (int step = 1; step <= 4; ++step) {
      gRenderState.heroChokeStep = static_cast<uint8_t>(step);
      PresentFrames(5);
    }
    PlaySoundEffect(103);
    gRenderState.heroChokeStep = 5;
    PresentFrames(15);
    gRenderState.heroChokeStep = 0;
    use::Feed(40);
    gHeroState.damageValue = 50;
    HurtByFood(50, kChokedCause);
    PresentFrames(5);
  }
  gRenderState.hitFxOnHero = 0;
  use::Result("オゴ　オゴ　", "ぎゃああああああ");
}

void UseItemSpittingPasta() {
  use::Feed(20);
  // No shot is fired here; the flag leaves it to the code that runs after the use.
  gHeroState.shootAfterUse = 1;
  use::UseMessageResult();
}

void UseItemFoodSmall() {
  use::Feed(10);
  // The spirit is tested before it is refilled below. Refilling first would make this condition
  // true for everyone.
  if (gHeroState.heroSpirit >= gHeroState.heroMaxSpirit) {
    use::Result("お腹が膨れた");
  } else {
    use::UseMessageResult();
  }
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
}

void UseItemHolyWater() {
  use::FeedWithoutGrowth(10);
  gRenderState.heroItemFxKind = 0;
  Glow(10);
  gHeroState.heroBlind = 0;
  gHeroState.heroBlindSensing = 0;
  gHeroState.heroSeeInvisible = 1;
  gHeroState.heroSeesTraps = 1;
  gHeroState.heroWideAwake = 1;
  use::UseMessageResult();
  // The page appears when at least one worn DISC was cleansed, and waits for a key before the
  // charge refill is looked at.
  if (PurifyWornDiscs()) {
    PostPage((use::KindName(kPurifiedDisc) + "が").c_str(), "　　　     　水で清められた！");
    WaitForConfirmKey();
    PresentFrames(5);
  }
  // The refill concerns one worn kind. For another kind the result lines stay as they were set
  // above.
  if (gItemState.equippedShotKind != kHealingCharge) return;
  ItemRecord* stack = WornShotStack();
  if (stack == nullptr) return;
  // The full message needs a count already at 99. A stack of 97 goes to 99 and still reports a
  // gain.
  if (stack->count >= kMaxCharges) {
    SjisCopy(gDiscState.useResultLine2, (use::KindName(kHealingCharge) + "はもう満タンだ！").c_str());
  } else {
    AddCharges(*stack, 5);
    SjisCopy(gDiscState.useResultLine2, (use::KindName(kHealingCharge) + "の力が増えた！").c_str());
  }
}

void UseItemGrowStomach() {
  gHeroState.hungerTicks = 0;
  PresentFrames(20);
  gRenderState.heroItemFxKind = 0;
  PlaySoundEffect(111);
  // The maximum grows by up to 10 before the 20 fullness is added, so the feeding works with the
  // new limit in place.
  gHeroState.heroMaxFullness = gHeroState.heroMaxFullness + 10 > use::kMaxFullness ? use::kMaxFullness : gHeroState.heroMaxFullness + 10;
  gRenderState.heroFeastPose = 1;
  use::AddFullness(20);
  PlayOverlaySteps(gEffectState.stomachFxStep, 30);
  gRenderState.heroFeastPose = 0;
  use::UseMessageResult();
}

void UseItemPudding() {
  PresentFrames(10);
  gHeroState.hungerTicks = 0;
  // A hero without the faster hunger takes the short path and returns. Otherwise the remarks, the
  // glow and the hunger stop follow.
  if (gHeroState.hungerFaster == 0) {
    // The ailments are read before they are cleared, since the line depends on whether there was
    // something to cure.
    if (gHeroState.heroSlowed == 0 && gHeroState.heroConfused == 0) {
      use::Result("お腹がちょっと膨れた");
    } else {
      use::UseMessageResult();
    }
    gHeroState.heroSlowed = 0;
    gHeroState.heroConfused = 0;
    use::Feed(10);
    return;
  }
  use::Feed(10);
  gHeroState.heroSlowed = 0;
  gHeroState.heroConfused = 0;
  FollowUp(itemlines::kPuddingRemarks[0]);
  WaitForConfirmKey();
  FollowUp(itemlines::kPuddingRemarks[1]);
  WaitForConfirmKey();
  FollowUp(itemlines::kPuddingRemarks[2]);
  gRenderState.heroItemFxKind = 0;
  Glow(5);
  gHeroState.heroNoHunger = 1;
  use::Result("このフロアでお腹が減らなくなった！");
}

void UseItemFoodFull() {
  use::Feed(10);
  use::UseMessageResult();
  use::FullLine();
}

void UseItemPicnic() {
  Spoken();
  PostPage("「ピクニックに来ている気分だね…」", "");
  WaitForConfirmKey();
  gHeroState.hungerTicks = 0;
  // The amount is 0 because the next line fills the stomach outright, using the maximum as it
  // stands after this call.
  use::Feed(0);
  gHeroState.heroFullness = gHeroState.heroMaxFullness;
  // Spirit and maximum rise together, keeping the gap between them. Once the maximum passes the
  // cap both are set to it, which also fills the spirit.
  gHeroState.heroSpirit += 1;
  gHeroState.heroMaxSpirit += 1;
  if (gHeroState.heroMaxSpirit > kHeroMaxSpiritCap) {
    gHeroState.heroMaxSpirit = kHeroMaxSpiritCap;
    gHeroState.heroSpirit = kHeroMaxSpiritCap;
  }
  use::UseMessageResult();
}

void UseItemFood637() {
  // Taken before feeding, so that the closing line appears just when this meal raised the maximum.
  const int32_t maxBefore = gHeroState.heroMaxFullness;
  use::Feed(40, 2);
  use::UseMessageResult();
  use::FullLine();
  if (gHeroState.heroMaxFullness > maxBefore) use::Result(FormatItemText("最大満腹度が%dになった。", gHeroState.heroMaxFullness).c_str());
}

void UseItemFood638() {
  use::Feed(10);
  // The stack may be missing, and then the food feeds without refilling. Kind 414 gains 5 charges
  // and 401 gains 3, both up to 99.
  if (ItemRecord* stack = WornShotStack()) {
    if (gItemState.equippedShotKind == kDrillCharge) AddCharges(*stack, 5);
    if (gItemState.equippedShotKind == kHealingCharge) AddCharges(*stack, 3);
  }
  if (gHeroState.heroFullness >= gHeroState.heroMaxFullness) {
    use::Result("お腹がいっぱいになった。");
  } else {
    use::Result("あとで歯みがいたりして", "ドリリリ");
  }
}

void UseItemFoodFull2() {
  use::Feed(20);
  use::UseMessageResult();
  use::FullLine();
}

void UseItemShrinkStomach() {
  PresentFrames(12);
  PlaySoundEffect(164);
  gRenderState.hitFxOnHero = 2;
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
  gHeroState.hungerTicks = 0;
  // The maximum stays at 1 or more: 8 - 10 gives 1. Fullness is then cut to the new maximum before
  // the 10 is added, so 100/100 is 90/90 at that point.
  gHeroState.heroMaxFullness = gHeroState.heroMaxFullness - 10 < 1 ? 1 : gHeroState.heroMaxFullness - 10;
  if (gHeroState.heroFullness > gHeroState.heroMaxFullness) gHeroState.heroFullness = gHeroState.heroMaxFullness;
  use::AddFullness(10);
  use::UseMessageResult();
}

void UseItemFoodFull3() {
  use::Feed(7);
  use::UseMessageResult();
  use::FullLine();
}

// The arguments are growth, heal and fullness. The third frog differs from the first in its heal
// alone: 20, or 30 with the resonance.
void UseItemMaxHpPlus1() { EatFrog(1, 50, 5); }
void UseItemMaxHpPlus2() { EatFrog(2, 100, 10); }
void UseItemMaxHpPlus1b() { EatFrog(1, 20, 5); }

// The full heal comes after EatFrog, so it cannot bring about the growth. 40/100 ends at 100/100,
// while 100/100 ends at 105/105 if the cap allows.
void UseItemMaxHpPlus5() {
  EatFrog(5, 0, 0);
  gHeroState.heroHp = gHeroState.heroMaxHp;
  use::AddFullness(20);
}

void UseItemHpEffect654() {
  PresentFrames(20);
  {
    FacingDown down;
    gRenderState.heroItemFxKind = 0;
    gRenderState.hitFxOnHero = 2;
    gRenderState.hitFxFrame = 1;
    // Drawn as a middling hit whatever it takes.
    gHeroState.damageValue = 20;
    // The hero is fed before the loss of 80 HP, and both fall inside the block that keeps him
    // facing the player. The hit picture is switched off after the frames that show it.
    use::FeedWithoutGrowth(10);
    HurtByFood(80, kPoisonedCause);
    PresentFrames(20);
  }
  gRenderState.hitFxOnHero = 0;
  gRenderState.hitFxFrame = 0;
  use::UseMessageResult();
}

// The heal of 10 is applied here and not passed to EatFrog, so the resonance does not turn it into
// 15.
void UseItemCrayfish() {
  EatFrog(1, 0, 0);
  gHeroState.heroHp = gHeroState.heroHp + 10 > gHeroState.heroMaxHp ? gHeroState.heroMaxHp : gHeroState.heroHp + 10;
  use::AddFullness(5);
  // Growth, heal and fullness are already done at this point; the resonance decides just the
  // level.
  if (gDiscState.resonanceKind != kFrogResonance) return;
  // At level 99 the hero gets a line instead of the level, without the sound or the closing page.
  if (gHeroState.heroLevel >= 99) {
    use::Result("これ以上成長できなかった…");
    return;
  }
  use::Result("ｶﾞﾙﾈｵはレベルが上がった！");
  PlaySoundEffect(142);
  use::GainLevel();
  PresentFrames(12);
  Spoken();
  PostPage(itemlines::kCrayfishPowerUp);
  WaitForConfirmKey();
}
