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
#include "effects/effect_rows_last.h"  // up: the stomach's picture
#include "effects/overlay_protocol.h"  // up: plays the stomach's picture
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "hero/world_turn.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/render_state.h"  // up: the hit drawn on the hero

using disc::FacingDown;
using use::FollowUp;
using use::PostPage;
using use::Spoken;

namespace {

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
  for (int i = 0; i < rounds; ++i) {
    gHolyWaterPose = 1;
    PresentFrames(2);
    gHolyWaterPose = 2;
    PresentFrames(2);
  }
  gHolyWaterPose = 0;
}

// The stack worn in the shooting slot, nullptr when no slot is marked.
ItemRecord* WornShotStack() {
  const int slot = FindSlotByEquipMask(gEquippedShotSlotMask);
  return slot >= 1 && slot <= gInventoryCount ? &gInventory[slot] : nullptr;
}

void AddCharges(ItemRecord& stack, int amount) {
  stack.count = stack.count + amount > kMaxCharges ? kMaxCharges : stack.count + amount;
}

// A frog: the hunger counter restarts, the use lines, the growth of the
// maximum when the hero is unhurt, the heal and a little fullness.
void EatFrog(int growth, int heal, int fullness) {
  gHungerTicks = 0;
  use::UseMessageResult();
  if (gHeroHp == gHeroMaxHp) {
    gHeroMaxHp += growth;
    switch (growth) {
      case 1: use::Result("最大HPが１あがった！"); break;
      case 2: use::Result("最大HPが２あがった！"); break;
      default: use::Result("最大HPが５あがった！"); break;
    }
    if (gHeroMaxHp > kHeroMaxHpCap) {
      gHeroMaxHp = kHeroMaxHpCap;
      use::Result("最大HPは限界まで達した！");
    }
  }
  const int amount = gResonanceKind == kFrogResonance ? heal * 3 / 2 : heal;
  gHeroHp = gHeroHp + amount > gHeroMaxHp ? gHeroMaxHp : gHeroHp + amount;
  use::FeedWithoutGrowth(fullness);
}

// The holy water's worn DISCs of kind 130 with the curse lifted (only the
// curse of 1); whether one was.
bool PurifyWornDiscs() {
  struct Worn {
    int32_t kind;
    int32_t mask;
    int32_t& cursed;
  };
  const Worn worn[] = {
      {gEquippedAttackKind, gEquippedAttackSlotMask, gEquippedAttackCursed},
      {gEquippedDefenceKind, gEquippedDefenceSlotMask, gEquippedDefenceCursed},
      {gEquippedAbilityKind, gEquippedAbilitySlotMask, gEquippedAbilityCursed},
  };
  bool purified = false;
  for (const Worn& w : worn) {
    if (w.kind != kPurifiedDisc) continue;
    const int slot = FindSlotByEquipMask(w.mask);
    if (slot < 1 || slot > gInventoryCount || gInventory[slot].curse != 1) continue;
    gInventory[slot].curse = 0;
    w.cursed = 0;
    purified = true;
  }
  return purified;
}

}  // namespace

void UseItemChokingFish() {
  PresentFrames(20);
  gHeroItemFxKind = 0;
  {
    FacingDown down;
    gHitFxOnHero = 2;
    for (int step = 1; step <= 4; ++step) {
      gHeroChokeStep = static_cast<uint8_t>(step);
      PresentFrames(5);
    }
    PlaySoundEffect(103);
    gHeroChokeStep = 5;
    PresentFrames(15);
    gHeroChokeStep = 0;
    use::Feed(40);
    gDamageValue = 50;
    HurtByFood(50, kChokedCause);
    PresentFrames(5);
  }
  gHitFxOnHero = 0;
  use::Result("オゴ　オゴ　", "ぎゃああああああ");
}

void UseItemSpittingPasta() {
  use::Feed(20);
  gShootAfterUse = 1;
  use::UseMessageResult();
}

void UseItemFoodSmall() {
  use::Feed(10);
  if (gHeroSpirit >= gHeroMaxSpirit) {
    use::Result("お腹が膨れた");
  } else {
    use::UseMessageResult();
  }
  gHeroSpirit = gHeroMaxSpirit;
}

void UseItemHolyWater() {
  use::FeedWithoutGrowth(10);
  gHeroItemFxKind = 0;
  Glow(10);
  gHeroBlind = 0;
  gHeroBlindSensing = 0;
  gHeroSeeInvisible = 1;
  gHeroSeesTraps = 1;
  gHeroWideAwake = 1;
  use::UseMessageResult();
  if (PurifyWornDiscs()) {
    PostPage((use::KindName(kPurifiedDisc) + "が").c_str(), "　　　     　水で清められた！");
    WaitForConfirmKey();
    PresentFrames(5);
  }
  if (gEquippedShotKind != kHealingCharge) return;
  ItemRecord* stack = WornShotStack();
  if (stack == nullptr) return;
  if (stack->count >= kMaxCharges) {
    SjisCopy(gUseResultLine2, (use::KindName(kHealingCharge) + "はもう満タンだ！").c_str());
  } else {
    AddCharges(*stack, 5);
    SjisCopy(gUseResultLine2, (use::KindName(kHealingCharge) + "の力が増えた！").c_str());
  }
}

void UseItemGrowStomach() {
  gHungerTicks = 0;
  PresentFrames(20);
  gHeroItemFxKind = 0;
  PlaySoundEffect(111);
  gHeroMaxFullness = gHeroMaxFullness + 10 > use::kMaxFullness ? use::kMaxFullness : gHeroMaxFullness + 10;
  gHeroFeastPose = 1;
  use::AddFullness(20);
  PlayOverlaySteps(gStomachFxStep, 30);
  gHeroFeastPose = 0;
  use::UseMessageResult();
}

void UseItemPudding() {
  PresentFrames(10);
  gHungerTicks = 0;
  if (gHungerFaster == 0) {
    if (gHeroSlowed == 0 && gHeroConfused == 0) {
      use::Result("お腹がちょっと膨れた");
    } else {
      use::UseMessageResult();
    }
    gHeroSlowed = 0;
    gHeroConfused = 0;
    use::Feed(10);
    return;
  }
  use::Feed(10);
  gHeroSlowed = 0;
  gHeroConfused = 0;
  FollowUp(itemlines::kPuddingRemarks[0]);
  WaitForConfirmKey();
  FollowUp(itemlines::kPuddingRemarks[1]);
  WaitForConfirmKey();
  FollowUp(itemlines::kPuddingRemarks[2]);
  gHeroItemFxKind = 0;
  Glow(5);
  gHeroNoHunger = 1;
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
  gHungerTicks = 0;
  use::Feed(0);
  gHeroFullness = gHeroMaxFullness;
  gHeroSpirit += 1;
  gHeroMaxSpirit += 1;
  if (gHeroMaxSpirit > kHeroMaxSpiritCap) {
    gHeroMaxSpirit = kHeroMaxSpiritCap;
    gHeroSpirit = kHeroMaxSpiritCap;
  }
  use::UseMessageResult();
}

void UseItemFood637() {
  const int32_t maxBefore = gHeroMaxFullness;
  use::Feed(40, 2);
  use::UseMessageResult();
  use::FullLine();
  if (gHeroMaxFullness > maxBefore) use::Result(FormatItemText("最大満腹度が%dになった。", gHeroMaxFullness).c_str());
}

void UseItemFood638() {
  use::Feed(10);
  if (ItemRecord* stack = WornShotStack()) {
    if (gEquippedShotKind == kDrillCharge) AddCharges(*stack, 5);
    if (gEquippedShotKind == kHealingCharge) AddCharges(*stack, 3);
  }
  if (gHeroFullness >= gHeroMaxFullness) {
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
  gHitFxOnHero = 2;
  PresentFrames(10);
  gHitFxOnHero = 0;
  gHungerTicks = 0;
  gHeroMaxFullness = gHeroMaxFullness - 10 < 1 ? 1 : gHeroMaxFullness - 10;
  if (gHeroFullness > gHeroMaxFullness) gHeroFullness = gHeroMaxFullness;
  use::AddFullness(10);
  use::UseMessageResult();
}

void UseItemFoodFull3() {
  use::Feed(7);
  use::UseMessageResult();
  use::FullLine();
}

void UseItemMaxHpPlus1() { EatFrog(1, 50, 5); }
void UseItemMaxHpPlus2() { EatFrog(2, 100, 10); }
void UseItemMaxHpPlus1b() { EatFrog(1, 20, 5); }

void UseItemMaxHpPlus5() {
  EatFrog(5, 0, 0);
  gHeroHp = gHeroMaxHp;
  use::AddFullness(20);
}

void UseItemHpEffect654() {
  PresentFrames(20);
  {
    FacingDown down;
    gHeroItemFxKind = 0;
    gHitFxOnHero = 2;
    gHitFxFrame = 1;
    // Drawn as a middling hit whatever it takes.
    gDamageValue = 20;
    use::FeedWithoutGrowth(10);
    HurtByFood(80, kPoisonedCause);
    PresentFrames(20);
  }
  gHitFxOnHero = 0;
  gHitFxFrame = 0;
  use::UseMessageResult();
}

void UseItemCrayfish() {
  EatFrog(1, 0, 0);
  gHeroHp = gHeroHp + 10 > gHeroMaxHp ? gHeroMaxHp : gHeroHp + 10;
  use::AddFullness(5);
  if (gResonanceKind != kFrogResonance) return;
  if (gHeroLevel >= 99) {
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
