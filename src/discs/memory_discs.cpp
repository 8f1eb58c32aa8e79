// The use handlers of the memory DISCs 560..594: their former owners' lines,
// the states they grant, the choices they arm and the next floor they change.
#include <cstddef>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_lines.h"
#include "discs/item_use_steps.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_entry.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/item_action.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

using itemlines::Page;

namespace {

constexpr int kAwakeAbility = 351;       // keeps the hero awake
constexpr int kStoryFlagSunBurn = 33;    // the undead hero breathed the ripple
constexpr int kHealingChargeDisc = 401;  // drained by 582
constexpr int kRipplePot = 850;          // enlarged by 594
constexpr int kMaxPotPlaces = 10;

using use::FollowUp;
using use::PostPage;
using use::Spoken;

// A spoken page drawn from `lines`, 12 frames, the aura of `aura` with sound
// 182.
template <typename T, size_t N>
void SpeakThenAura(const T (&lines)[N], int32_t aura) {
  use::Pause();
  Spoken();
  // GetRand includes its upper bound, so N - 1 reaches the last line of the array. N comes from
  // the array's type, so a list can grow without a change here.
  PostPage(lines[GetRand(static_cast<int>(N) - 1)]);
  PresentFrames(12);
  use::PlayAura(aura, 182);
}

// The charged blow; an undead hero is burnt by the ripple (true).
bool TakeTheChargedBlow() {
  // The charge is granted and the result asked for before the undead test, so an undead hero gets
  // both and is then burnt. Callers need not call UseMessageResult themselves.
  gHeroState.heroChargedAttack = 1;
  use::UseMessageResult();
  if (gHeroState.heroUndead == 0) return false;
  use::RippleBurnsTheUndead();
  return true;
}

// The choosing DISCs: the next item chosen in the list gets `mode`.
void ArmChoice(uint8_t mode) {
  gRenderState.useItemPose = 0;
  gItemState.discItemSelectMode = mode;
  // Remembers the slot of the DISC that armed the choice, so it can still be found once
  // selItemSlot names the item chosen next.
  gItemState.chooserItemSlot = gItemState.selItemSlot;
  use::UseMessageResult();
}

// The bag slot worn under `mask`, or 0 (never the "none" answer).
int WornSlot(int32_t mask) {
  const int slot = FindSlotByEquipMask(mask);
  // An answer outside 1..CarriedItemCount() becomes 0, so callers can test for 0 and otherwise
  // index the inventory directly. With 5 items carried, 5 passes while 6 gives 0.
  return slot >= 1 && slot <= CarriedItemCount() ? slot : 0;
}

// ---- The prophecy ---------------------------------------------------------

struct Prophecy {
  const char* line3;
  const char* line4;
};
constexpr const char* kRetire = "リタイアだァーッ！」";
// The order is part of the rules: entry i is asked for as specialFloorRequest i + 1, and
// kForcedProphecy is an index into this table. Moving an entry separates its words from the floor
// it stands for.
const Prophecy kProphecies[15] = {
    {"「ﾓﾝｽﾀｰﾊｳｽでﾎﾞｺﾎﾞｺに殴られて", kRetire},
    {"「養分を吸い取られ", "餓死してリタイアだァーッ！」"},
    {"「体中の血を吸われて", kRetire},
    {"「体中を蜂の巣にされて", kRetire},
    {"「泥棒大成功！", "ｶﾞﾙﾈｵはほんとにラッキー！」"},
    {itemlines::kProphecyBeaten.c_str(), kRetire},
    {"「大部屋ﾓﾝｽﾀｰﾊｳｽだ！", "ｶﾞﾙﾈｵは考えるのをやめた。」"},
    {"「ｽﾀﾝﾄﾞﾊｳｽで殺されて", kRetire},
    {"「輝く黄金の精神に囲まれて", kRetire},
    {"「囚人の群れに囲まれて", kRetire},
    {"「広大な砂漠で行き倒れて", kRetire},
    {"「どこへ行くのかわからなくて", kRetire},
    {"「俺が最強だぁああああ―――ッ！」", ""},
    {"「部下に裏切られて", kRetire},
    {"「時を制する者に囲まれて", kRetire},
};
// The forced prophecy of dungeon 4 while the hero carries item 716.
constexpr int kForcedProphecy = 6;

// A dungeon's last floor: the prophecy speaks of this floor.
bool OnLastFloor() {
  // This decides only the wording, "この階" instead of "次の階". An area not listed, such as 4, answers
  // false on every floor.
  return (gHeroState.area == 1 && gHeroState.floor == 12) || (gHeroState.area == 2 && gHeroState.floor == 30) || (gHeroState.area == 3 && gHeroState.floor == 99) ||
         (gHeroState.area == 5 && gHeroState.floor == 50) || (gHeroState.area == 6 && gHeroState.floor == 30);
}

// The fixed floors' own prophecy (its line 3), or nullptr.
const char* FixedFloorProphecy() {
  static constexpr const char* kFloor12[4] = {"「ベンキを舐めさせられて", "「体中を蜂の巣にされて", "「爆発で粉々にされて",
                                              "「電気で黒焦げにされて"};
  switch (gHeroState.area) {
    case 1:
      if (gHeroState.floor == 11) return kFloor12[0];
      // A variant outside 0..3 falls back to the first text, so the array is never read out of
      // bounds. Floor 11 uses that first text without looking at the variant.
      if (gHeroState.floor == 12) return kFloor12[gFloorState.floor12Variant >= 0 && gFloorState.floor12Variant <= 3 ? gFloorState.floor12Variant : 0];
      return nullptr;
    // The pair covers the last floor and the one before it: on 29 the prophecy speaks of the next
    // floor, on 30 of this one, and both times the line is the same. Areas 3, 5 and 6 have such
    // pairs too.
    case 2: return gHeroState.floor == 29 || gHeroState.floor == 30 ? "「真実に到達できなくて" : nullptr;
    case 3: return gHeroState.floor == 98 || gHeroState.floor == 99 ? "「腹に石を詰められて" : nullptr;
    case 5:
      if (gHeroState.floor == 19) return itemlines::kProphecyMemories.c_str();
      return gHeroState.floor == 49 || gHeroState.floor == 50 ? itemlines::kProphecyPlace.c_str() : nullptr;
    case 6: return gHeroState.floor == 29 || gHeroState.floor == 30 ? "「何か別のものに作り変えられて" : nullptr;
    default: return nullptr;
  }
}

}  // namespace

void UseItemScoldMemory() {
  use::Pause();
  // The bound is fixed, not derived from the array: the draw gives 0..3, so kScoldings must keep
  // at least four entries.
  PostPage(itemlines::kScoldings[GetRand(3)].c_str());
  WaitForConfirmKey();
  use::StraightenFacing();
  gHeroState.scoldEpisodeTurns = 1;
  use::UseMessageResult();
}

void UseItemGrowthLine() {
  use::Pause();
  // At level 99 the handler ends here, before the sound and the spoken pages; only the refusal is
  // shown.
  if (gHeroState.heroLevel >= 99) {
    use::Result("これ以上成長できなかった…");
    return;
  }
  PlaySoundEffect(142);
  PresentFrames(12);
  Spoken();
  PostPage(itemlines::kGrowthCry.c_str());
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kGrowthWonder);
  WaitForConfirmKey();
  // The level comes only after both pages have been confirmed, so the cry is read before the gain
  // takes effect.
  use::GainLevel();
  use::UseMessageResult();
}

void UseItemBlindSensing() {
  use::Pause();
  PlaySoundEffect(153);
  gHeroState.heroBlindSensing = 1;
  use::UseMessageResult();
}

void UseItemSniff() {
  use::Pause();
  Spoken();
  use::ShowUnlogged(itemlines::kSniffing.c_str(), "");
  // The sniffing line has already been shown at this point, so in the hub it is still seen, but
  // the handler stops before trapsSniffed is set.
  if (use::RefusedInHub()) return;
  PlaySoundEffect(184);
  gRenderState.trapsSniffed = 1;
  use::UseMessageResult();
}

void UseItemSelectMode1() { ArmChoice(1); }
void UseItemSelectMode2() { ArmChoice(2); }
void UseItemSelectMode3() { ArmChoice(3); }
void UseItemSelectMode4() { ArmChoice(4); }

void UseItemOldManQuotes() {
  SpeakThenAura(itemlines::kOldManSayings, 8);
  gHeroState.heroDodge = 1;
  use::UseMessageResult();
}

void UseItemSniperQuotes() {
  SpeakThenAura(itemlines::kSniperSayings, 8);
  gHeroState.shotPowerUp = 1;
  use::UseMessageResult();
}

void UseItemCoolQuotes() {
  SpeakThenAura(itemlines::kGunmanSayings, 3);
  gHeroState.heroAccuracyUp = 1;
  use::UseMessageResult();
}

void UseItemSadMemory() {
  use::Pause();
  Spoken();
  // One draw serves both pages, because the answer at index r belongs to the memory at index r.
  // Both lists need entries 0..4.
  const int r = GetRand(4);
  PostPage(itemlines::kSadMemories[r].c_str());
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kSadAnswers[r]);
  WaitForConfirmKey();
  use::PlayAura(3, 182);
  gHeroState.heroAttackUp = 1;
  // Attack up and attack down cancel out instead of standing together. If the hero had down = 1,
  // up is set to 1 and then both drop to 0; if down was 0, up stays 1. UseItemBadMemory mirrors
  // this.
  if (gHeroState.heroAttackDown == 1) gHeroState.heroAttackUp = gHeroState.heroAttackDown = 0;
  use::UseMessageResult();
}

void UseItemBreathingTechnique() {
  SpeakThenAura(itemlines::kBreathShouts, 1);
  // True comes back only for an undead hero, so the story flag marks a burn and not every use of
  // the technique.
  if (TakeTheChargedBlow()) gHubState.eventFlags[kStoryFlagSunBurn] = 1;
}

void UseItemProphecyBook() {
  use::Pause();
  // Cleared ahead of the hub check, so a request left by an earlier prophecy is dropped even when
  // the use is then refused.
  gFloorState.specialFloorRequest = 0;
  if (use::RefusedInHub()) return;
  gRenderState.holdUpPose = 1;
  Spoken();
  PostPage("あ…新しい予知が…現れた…ぞ…");
  WaitForConfirmKey();
  PlaySoundEffect(118);
  FollowUp("「ｶﾞﾙﾈｵはﾀﾞﾝｼﾞｮﾝを歩いていました。", OnLastFloor() ? "するとこの階で…」" : "すると次の階で…」");
  WaitForConfirmKey();
  PlaySoundEffect(118);
  int r = GetRand(14);
  if (gHeroState.area == 4) {
    RefreshContainerFlags();
    // The random draw is simply overwritten here. Area 4 has no case in FixedFloorProphecy, so the
    // forced prophecy is never replaced below.
    if (gItemState.carriesKind716 == 1) r = kForcedProphecy;
  }
  // Shifted by one because 0 stands for no request: index 0 is asked for as 1, and the forced
  // index 6 as 7.
  gFloorState.specialFloorRequest = r + 1;
  Prophecy shown = kProphecies[r];
  if (const char* fixed = FixedFloorProphecy()) {
    // A fixed floor keeps its own layout of events: its text replaces the drawn one and the
    // request just written is withdrawn. The closing line is then kRetire, whatever entry r had.
    gFloorState.specialFloorRequest = 0;
    shown = {fixed, kRetire};
  }
  FollowUp(shown.line3, shown.line4);
  PresentFrames(10);
  gRenderState.holdUpPose = 0;
  use::UseMessageResult();
}

void UseItemRevealItems() {
  use::Pause();
  if (use::RefusedInHub()) return;
  PlaySoundEffect(184);
  gRenderState.allItemsShown = 1;
  // The flag is set first, so the map built by this call can already take it into account.
  gPictureSeams.buildMiniMap();
  use::UseMessageResult();
}

void UseItemConfusion() {
  use::Pause();
  if (use::RefusedInHub()) return;
  PlaySoundEffect(134);
  gHeroState.heroConfused = 1;
  use::UseMessageResult();
}

void UseItemSleepDrug() {
  use::Pause();
  // Both guards return before heroAsleepTurns is touched. The worn ability is tested first, so its
  // message is the one shown when both protections apply.
  if (gItemState.abilityActive[kAwakeAbility] == 1) {
    use::Result("装備DISCの効果によって", "眠くならなかった！");
    return;
  }
  if (gHeroState.heroWideAwake != 0) {
    use::Result("10時間熟睡した気分になっていて", "眠くならなかった！");
    return;
  }
  PlaySoundEffect(132);
  gHeroState.heroAsleepTurns = 1;
  use::UseMessageResult();
}

void UseItemBurstCountdown() {
  use::Pause();
  gHeroState.heroBombTurns = 1;
  use::UseMessageResult();
}

void UseItemFadingLight() {
  use::Pause();
  {
    // The inner braces end this scope before the long wait below, so it covers only the animation
    // steps.
    OverlayScope<uint8_t> scope(1, gRenderState.burstFxStep);
    gRenderState.burstFxStep = 1;
    PresentFrames(4);
    PlaySoundEffect(123);
    for (int step = 2; step <= 8; ++step) {
      gRenderState.burstFxStep = static_cast<uint8_t>(step);
      PresentFrames(2);
    }
    gRenderState.burstFxStep = 9;
    PresentFrames(5);
    PlaySoundEffect(102);
    for (int f = 0; f < 20; ++f) {
      // Alternates steps 10 and 11, one frame each: f = 0 gives 10, f = 1 gives 11, f = 2 gives 10
      // again, ten times each in 20 frames.
      gRenderState.burstFxStep = static_cast<uint8_t>(10 + f % 2);
      PresentFrame();
    }
    for (int step = 12; step <= 19; ++step) {
      gRenderState.burstFxStep = static_cast<uint8_t>(step);
      PresentFrame();
    }
    PlaySoundEffect(232);
    gRenderState.burstFxStep = 20;
    PresentFrame();
  }
  // The animation above took 4 + 14 + 5 + 20 + 8 + 1 = 52 frames. The same length is waited once
  // more before the fading state begins.
  PresentFrames(52);
  gHeroState.fadingCounter = 1;
  use::UseMessageResult();
}

void UseItemHaste() {
  use::Pause();
  // On a slowed hero the use is spent on the cure: slowness and its count are cleared, with no
  // haste and no sound. A second use is needed for haste.
  if (gHeroState.heroSlowed != 0) {
    gHeroState.heroSlowed = 0;
    gHeroState.slowTurns = 0;
  } else {
    PlaySoundEffect(154);
    gHeroState.heroHaste = 1;
    // Restarting the count means that a use while already hasted begins the haste anew.
    gHeroState.hasteTurns = 0;
  }
  use::UseMessageResult();
}

void UseItemFlyOff() {
  use::Pause();
  if (use::RefusedInHub()) return;
  gEffectState.overlaySelector = 1;
  static constexpr uint8_t kQuiver[4] = {1, 2, 3, 2};
  // Four rounds of four poses, one frame each, make 16 frames, with the sound started once a
  // round.
  for (int round = 0; round < 4; ++round) {
    PlaySoundEffect(219);
    for (uint8_t pose : kQuiver) {
      gRenderState.warpPose = pose;
      PresentFrame();
    }
  }
  gRenderState.warpPose = 0;
  PlaySoundEffect(216);
  // The hidden flag and the rising figure are switched on together for the lift and off together
  // after it, so neither outlasts the animation.
  gHeroState.heroHidden = 1;
  gEffectState.heroRiseShown = 1;
  // Runs 160, 140, down to 20, which is eight frames. The value 0 is not presented inside the loop
  // but restored after it.
  for (int lift = 160; lift > 0; lift -= 20) {
    gRenderState.heroLiftPx = lift;
    PresentFrame();
  }
  gRenderState.heroLiftPx = 0;
  gEffectState.heroRiseShown = 0;
  gHeroState.heroHidden = 0;
  gEffectState.overlaySelector = 0;
  // The warp waits until the pose, lift, hidden flag and overlay are all back to 0, so the hero
  // arrives with his normal display state.
  WarpHeroToRandomTile();
  use::UseMessageResult();
}

void UseItemPersonaSwitch() {
  use::Pause();
  if (use::RefusedInHub()) return;
  use::HandOverToOtherPersona();
  use::UseMessageResult();
}

void UseItemWaitOnly() { use::Pause(); }

void UseItemDrainChargeDisc() {
  use::Pause();
  int drained = 0;
  for (int slot = 1; slot <= CarriedItemCount(); ++slot) {
    if (gItemState.inventory[slot].kind != kHealingChargeDisc) continue;
    // Every matching DISC in the bag is set, not just the first, and whatever its charge was: 7
    // becomes 1, and 1 stays 1 but still counts as drained.
    gItemState.inventory[slot].count = 1;
    drained = slot;
  }
  // Slots start at 1, so 0 can mean that no such DISC was found. The spark and the message are
  // then skipped.
  if (drained == 0) {
    use::UseMessageResult();
    return;
  }
  PlaySoundEffect(175);
  gEffectState.sparkFxX = 160;
  gEffectState.sparkFxY = 160;
  PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  // The temporary strings live until the whole call has finished, so the c_str() pointers stay
  // valid while Result runs. They must not be stored in a pointer beforehand.
  use::Result(FormatItemText("%sが", std::string(ItemCatalogueName(kHealingChargeDisc)).c_str()).c_str(),
              "残り １ になってしまった！！");
}

void UseItemRetreat() {
  use::Pause();
  if (use::RefusedInHub()) return;
  Spoken();
  PostPage(itemlines::kRetreatLine.c_str());
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kRetreatNoDefeat);
  WaitForConfirmKey();
  // Only a request is left here, and only after both pages have been confirmed; this handler does
  // not end the run itself.
  gDiscState.retireRequest = 1;
  use::Result(itemlines::kRetreatVow.c_str());
}

void UseItemBadMemory() {
  use::Pause();
  PostPage("嫌な記憶がよみがえってきた…");
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kTaunts[GetRand(4)]);
  WaitForConfirmKey();
  use::PlayAura(4, 151);
  PlaySoundEffect(164);
  gHeroState.heroAttackDown = 1;
  if (gHeroState.heroAttackUp == 1) gHeroState.heroAttackUp = gHeroState.heroAttackDown = 0;
  use::UseMessageResult();
}

void UseItemHungerSmell() {
  use::Pause(24);
  Spoken();
  PostPage(itemlines::kHungerCries[GetRand(1)].c_str());
  WaitForConfirmKey();
  PlaySoundEffect(164);
  gHeroState.hungerFaster = 1;
  // Here the opposite state is replaced, not cancelled as with attack up and down: a hero with
  // heroNoHunger = 1 ends with faster hunger and no protection.
  gHeroState.heroNoHunger = 0;
  use::UseMessageResult();
}

void UseItemLevelSwing() {
  use::Pause();
  PresentFrames(6);
  Spoken();
  // The hero's level picks the direction: at level 1 the DISC raises it, from level 2 on it lowers
  // it.
  if (gHeroState.heroLevel <= 1) {
    PostPage(itemlines::kGrownUpCry.c_str());
    PresentFrames(10);
    use::PlayAura(9, 142);
    gHeroState.heroExp = gResourceState.expTable[1];
    ApplyLevelUpGains();
    // The gain has just been applied and is announced below, so the pending mark is cleared to
    // keep it from being handled again.
    gHeroState.levelUpPending = 0;
    use::Result("ガルネオはレベルが上がった！");
    return;
  }
  gRenderState.hitFxOnHero = 2;
  PostPage(itemlines::kDespairCry.c_str());
  PresentFrames(2);
  use::PlayAura(4, 151);
  gRenderState.hitFxOnHero = 0;
  LoseHeroLevel(10);
  use::UseMessageResult();
}

void UseItemMaybeBomb() {
  use::Pause();
  bool unmarked = false;
  for (int slot = 1; slot <= CarriedItemCount(); ++slot) {
    if (gItemState.inventory[slot].special != 2) continue;
    gItemState.inventory[slot].special = 0;
    unmarked = true;
  }
  // The DISC works as a toggle: if the first loop removed a mark from any item, the use ends there
  // and no new item is marked.
  if (unmarked) {
    use::UseMessageResult();
    return;
  }
  // Up to 50 draws of a bag slot; nothing to draw from an empty bag.
  const int count = CarriedItemCount();
  for (int tries = 0; count > 0 && tries < 50; ++tries) {
    // GetRand(count - 1) + 1 gives slots 1..count: with 5 items the draw is 0..4 and the slot
    // 1..5. Slots may be drawn repeatedly, so 50 tries can end with nothing marked.
    ItemRecord& item = gItemState.inventory[GetRand(count - 1) + 1];
    const bool fits = (item.kind >= 500 && item.kind <= 799) || item.kind >= 900;
    // Only an item with special 0 is taken, so another mark is never overwritten. Kinds 800..899,
    // the ripple pot 850 among them, do not fit.
    if (fits && item.special == 0) {
      item.special = 2;
      break;
    }
  }
  // The words from here on are the same whether or not an item was marked, so they do not give the
  // outcome away.
  WaitForConfirmKey();
  Spoken();
  FollowUp("何かのｱｲﾃﾑが爆弾になったかも…");
  WaitForConfirmKey();
  use::Result("う～む　どうだったかな……？", "自信がない…");
}

void UseItemShout() {
  use::Pause();
  Spoken();
  PostPage(itemlines::kShoutLine.c_str());
  WaitForConfirmKey();
  const int r = GetRand(2);
  Spoken();
  if (r == 0) {
    // Names the kind last killed in melee, or kind 5 while none is recorded. Draws 1 and 2 take
    // their text from kShoutExchanges instead, and r also picks the matching reply.
    const int kind = gHeroState.lastMeleeKillKind != 0 ? gHeroState.lastMeleeKillKind : 5;
    FollowUp(FormatItemText("「%sは", MonsterKindAt(kind).name).c_str(), itemlines::kShoutDied2.c_str());
  } else {
    FollowUp(itemlines::kShoutExchanges[r]);
  }
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kShoutReplies[r]);
  WaitForConfirmKey();
  FollowUp("全ての敵が目を覚ました！");
  WaitForConfirmKey();
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == 0) continue;
    m.sleep = 0;
    // The bonus grows by 2 with each shout up to 50: 10 becomes 12, and 49 becomes 50. The sum is
    // formed as an int, so the cap is applied before narrowing to int8_t.
    m.attackBonus = static_cast<int8_t>(m.attackBonus + 2 > 50 ? 50 : m.attackBonus + 2);
  }
  use::UseMessageResult();
}

void UseItemResolveLines() {
  SpeakThenAura(itemlines::kResolveLines, 8);
  gDiscState.activationBoost = 1;
  use::UseMessageResult();
}

void UseItemLuckyGuy() {
  use::Pause();
  Spoken();
  PostPage(itemlines::kLuckyShouts[GetRand(1)].c_str());
  use::PlayAura(8, 182);
  gHeroState.heroDodge = 1;
  gHeroState.heroAccuracyUp = 1;
  gHeroState.heroAttackUp = 1;
  gHeroState.heroHaste = 1;
  gHeroState.hasteTurns = 0;
  gDiscState.activationBoost = 1;
  // Written to its own field, so a floor already asked for through specialFloorRequest is left as
  // it was.
  gFloorState.luckyFloorRequest = 1;
  use::UseMessageResult();
}

void WrapWornDiscsInDarkAura() {
  PlaySoundEffect(225);
  // The animation plays with facing 2, so the hero's own direction is saved here and put back
  // afterwards.
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  PlayOverlaySteps(gEffectState.gazeFxStep, 10, 1, 2);
  gHeroState.heroFacing = facing;
  const struct {
    int slot;
    int32_t* cursed;
  } roles[3] = {{WornSlot(gItemState.equippedAttackSlotMask), &gItemState.equippedAttackCursed},
                {WornSlot(gItemState.equippedDefenceSlotMask), &gItemState.equippedDefenceCursed},
                {WornSlot(gItemState.equippedAbilitySlotMask), &gItemState.equippedAbilityCursed}};
  for (const auto& role : roles) {
    // A role with nothing worn, or whose item is not an equipment DISC, is passed over, so slot 0
    // is never written.
    if (role.slot == 0 || !IsEquipDiscKind(gItemState.inventory[role.slot].kind)) continue;
    *role.cursed = 0;
    gItemState.inventory[role.slot].curse = 2;
  }
}

void UseItemSharpGaze() {
  use::Pause();
  if (WornSlot(gItemState.equippedAttackSlotMask) == 0 && WornSlot(gItemState.equippedDefenceSlotMask) == 0 &&
      WornSlot(gItemState.equippedAbilitySlotMask) == 0) {
    use::Result("なにも起こらなかった･･･");
    return;
  }
  Spoken();
  use::ShowUnlogged(itemlines::kGazeLines[GetRand(1)].c_str(), "");
  WaitForConfirmKey();
  Spoken();
  use::ShowUnloggedFollowUp("", itemlines::kGazeWelcome.c_str());
  WaitForConfirmKey();
  WrapWornDiscsInDarkAura();
  use::Result("なんと装備しているDISCが", "漆黒の殺意に包まれた！");
}

void UseItemSunBreathAttack() {
  SpeakThenAura(itemlines::kSunShouts, 1);
  // An undead hero is burnt and the use ends, so his pots do not grow.
  if (TakeTheChargedBlow()) return;
  bool enlarged = false;
  for (int slot = 1; slot <= CarriedItemCount(); ++slot) {
    ItemRecord& item = gItemState.inventory[slot];
    // Each ripple pot is judged on its own by its free places: 9 becomes 10, while one already at
    // 10 is skipped and does not count as enlarged.
    if (item.kind != kRipplePot || item.containerFree >= kMaxPotPlaces) continue;
    ++item.containerFree;
    enlarged = true;
  }
  if (enlarged) use::Result("波紋のツボの容量が増えた！");
}
