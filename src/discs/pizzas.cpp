// The use handlers of the pizzas 600..605 and of the bad food (603, 644,
// 645, 646).
#include "audio/music.h"
#include "discs/discs_state.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_steps.h"
#include "frame/frame.h"
#include "hero/hero_state.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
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
  // Feed may raise the maximum itself, so the old value is kept to tell growth from an ordinary
  // meal. Growth is reported first, even if the hero is also full.
  const int32_t maxBefore = gHeroState.heroMaxFullness;
  use::Feed(amount, growth);
  if (gHeroState.heroMaxFullness > maxBefore) {
    use::Result(FormatItemText("最大満腹度が%dになった。", gHeroState.heroMaxFullness).c_str());
  } else if (gHeroState.heroFullness >= gHeroState.heroMaxFullness) {
    use::Result("お腹がいっぱいになった。");
  } else {
    use::UseMessageResult();
  }
}

// A lower bound for subtractions: a spirit of 2 losing 3 gives AtLeast(-1, 0) = 0, while 5 losing
// 3 gives 2.
int AtLeast(int value, int floor) { return value < floor ? floor : value; }

}  // namespace

void UseItemFood600() {
  gRenderState.useItemPose = 0;
  EatPizza(50, 2);
}

void UseItemFood602() {
  gRenderState.useItemPose = 0;
  EatPizza(100, 4);
}

void UseItemFood605() {
  gRenderState.useItemPose = 0;
  EatPizza(10, 1);
}

void UseItemFood604() {
  gRenderState.useItemPose = 0;
  gHeroState.hungerTicks = 0;
  gHeroState.heroMaxFullness = gHeroState.heroMaxFullness + 10 > use::kMaxFullness ? use::kMaxFullness : gHeroState.heroMaxFullness + 10;
  // Fills the hero up to the maximum just raised, however empty he was, so this must follow the
  // line above.
  gHeroState.heroFullness = gHeroState.heroMaxFullness;
  const std::string line1 = FormatItemText("最大満腹度が%dになった。", gHeroState.heroMaxFullness);
  // The ability prevents only the slowing; the larger stomach and the full meal are kept.
  if (gItemState.abilityActive[kLightBodyAbility] == 1) {
    use::Result(line1.c_str());
    return;
  }
  SlowHeroDown();
  PlaySoundEffect(162);
  use::Result(line1.c_str(), "お腹がいっぱいで動きが重い…");
}

void UseItemBadFood() {
  PresentFrames(10);
  gRenderState.heroItemFxKind = 0;
  // With either resonance the food only feeds: the return comes before the draw, so no harm can
  // follow.
  if (gDiscState.resonanceKind == kGourmetResonanceA || gDiscState.resonanceKind == kGourmetResonanceB) {
    use::Result("「ンまァア～～い！」");
    use::FeedWithoutGrowth(20);
    return;
  }
  int r = GetRand(4);
  // These redirects keep a penalty from falling on a value that cannot drop, and their order
  // matters. At level 1 with 5 maximum HP, a draw of 4 becomes 3 here and then 0 on the next line.
  if (gHeroState.heroLevel <= 1 && r == 4) r = 3;
  if (gHeroState.heroMaxHp <= 5 && r == 3) r = 0;
  if (gHeroState.heroMaxSpirit == 0 && r == 2) r = 0;
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(r == 4 ? 151 : 164);
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
  // Feeding happens for all five outcomes, before the penalty is applied.
  use::FeedWithoutGrowth(20);
  switch (r) {
    case 0:
      gHeroState.heroHp = 1;
      use::Result("グエッ！", "ひどいダメージを受けた！");
      break;
    case 1:
      gHeroState.heroSpirit = AtLeast(gHeroState.heroSpirit - 3, 0);
      use::Result("グエッ！", "精神力が下がってしまった！");
      break;
    case 2:
      gHeroState.heroMaxSpirit = AtLeast(gHeroState.heroMaxSpirit - 1, 0);
      // The current spirit must not exceed the lowered maximum: 8 of 8 becomes 7 of 7, while 3 of
      // 8 stays 3 of 7.
      if (gHeroState.heroSpirit > gHeroState.heroMaxSpirit) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
      use::Result("グエエエエッ！", "最大精神力が下がってしまった！");
      break;
    case 3:
      // Draws with a maximum of 5 or less were sent to case 0, so at least 6 arrives here and at
      // least 1 remains.
      gHeroState.heroMaxHp = AtLeast(gHeroState.heroMaxHp - 5, 1);
      HurtHero(5, kNoFallCause, {.floor = HurtFloor::kOne, .count = HurtCount::kNone});
      use::Result("グエエエエッ！", "最大HPが下がってしまった！");
      break;
    default:
      // Only a draw of 4 gets here, and only from level 2 upwards.
      LoseHeroLevel(3);
      use::Result("グエエエエｴｴｴッ！", "レベルが下がってしまった！");
      break;
  }
}
