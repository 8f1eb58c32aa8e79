// The use handlers of the pizzas 600..605 and of the bad food (603, 644,
// 645, 646).
#include "audio/music.h"
#include "discs/discs_state.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_steps.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "render/hero_sprite.h"  // up: sets the hero's hurt pose
#include "render/render_state.h"  // up: clears the eating picture
#include "resources/resources.h"

namespace {

// Keeps the hero light after the huge pizza.
constexpr int kLightBodyAbility = 396;
// The resonances that love the bad food.
constexpr int kGourmetResonanceA = 120;
constexpr int kGourmetResonanceB = 124;

// A pizza: fullness + `amount`; eaten on a full stomach the stomach grows
// by `growth` first (at most 999).
void EatPizza(int amount, int growth) {
  const int32_t maxBefore = gHeroMaxFullness;
  use::Feed(amount, growth);
  if (gHeroMaxFullness > maxBefore) {
    use::Result(FormatItemText("最大満腹度が%dになった。", gHeroMaxFullness).c_str());
  } else if (gHeroFullness >= gHeroMaxFullness) {
    use::Result("お腹がいっぱいになった。");
  } else {
    use::UseMessageResult();
  }
}

int AtLeast(int value, int floor) { return value < floor ? floor : value; }

}  // namespace

void UseItemFood600() {
  gUseItemPose = 0;
  EatPizza(50, 2);
}

void UseItemFood602() {
  gUseItemPose = 0;
  EatPizza(100, 4);
}

void UseItemFood605() {
  gUseItemPose = 0;
  EatPizza(10, 1);
}

void UseItemFood604() {
  gUseItemPose = 0;
  gHungerTicks = 0;
  gHeroMaxFullness = gHeroMaxFullness + 10 > use::kMaxFullness ? use::kMaxFullness : gHeroMaxFullness + 10;
  gHeroFullness = gHeroMaxFullness;
  const std::string line1 = FormatItemText("最大満腹度が%dになった。", gHeroMaxFullness);
  if (gAbilityActive[kLightBodyAbility] == 1) {
    use::Result(line1.c_str());
    return;
  }
  SlowHeroDown();
  PlaySoundEffect(162);
  use::Result(line1.c_str(), "お腹がいっぱいで動きが重い…");
}

void UseItemBadFood() {
  PresentFrames(10);
  gHeroItemFxKind = 0;
  if (gResonanceKind == kGourmetResonanceA || gResonanceKind == kGourmetResonanceB) {
    use::Result("「ンまァア～～い！」");
    use::FeedWithoutGrowth(20);
    return;
  }
  int r = GetRand(4);
  if (gHeroLevel <= 1 && r == 4) r = 3;
  if (gHeroMaxHp <= 5 && r == 3) r = 0;
  if (gHeroMaxSpirit == 0 && r == 2) r = 0;
  gHitFxOnHero = 2;
  PlaySoundEffect(r == 4 ? 151 : 164);
  PresentFrames(10);
  gHitFxOnHero = 0;
  use::FeedWithoutGrowth(20);
  switch (r) {
    case 0:
      gHeroHp = 1;
      use::Result("グエッ！", "ひどいダメージを受けた！");
      break;
    case 1:
      gHeroSpirit = AtLeast(gHeroSpirit - 3, 0);
      use::Result("グエッ！", "精神力が下がってしまった！");
      break;
    case 2:
      gHeroMaxSpirit = AtLeast(gHeroMaxSpirit - 1, 0);
      if (gHeroSpirit > gHeroMaxSpirit) gHeroSpirit = gHeroMaxSpirit;
      use::Result("グエエエエッ！", "最大精神力が下がってしまった！");
      break;
    case 3:
      gHeroMaxHp = AtLeast(gHeroMaxHp - 5, 1);
      HurtHero(5, kNoFallCause, {.floor = HurtFloor::kOne, .count = HurtCount::kNone});
      use::Result("グエエエエッ！", "最大HPが下がってしまった！");
      break;
    default:
      gHeroMaxHp = AtLeast(gHeroMaxHp - 3, 1);
      HurtHero(3, kNoFallCause, {.floor = HurtFloor::kOne, .count = HurtCount::kNone});
      gHeroLevel = static_cast<uint8_t>(AtLeast(gHeroLevel - 1, 1));
      gHeroExp = gExpTable[gHeroLevel] - 1;
      use::Result("グエエエエｴｴｴッ！", "レベルが下がってしまった！");
      break;
  }
}
