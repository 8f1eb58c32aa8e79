// The use handlers of the special items 712..733: heals and masks, the
// lighter, the ultraviolet lamp, time stopped, the wish lamp, the wallets and
// the rectangle.
#include <string>

#include "audio/music.h"
#include "discs/disc_activation.h"
#include "discs/disc_geometry.h"
#include "discs/disc_steps.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_lines.h"
#include "discs/item_use_steps.h"
#include "discs/workshop.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

using disc::FacingDown;
using use::FollowUp;
using use::PostPage;
using use::Spoken;

namespace {

// The lighter's monster sets this story flag.
constexpr int kLighterStoryFlag = 42;
// The prank call works only in this dungeon, where it asks for the floor of
// one room full of monsters.
constexpr int kPrankDungeon = 4;
// Lies outside 1..15, the values the prophecy book writes to the same request field, so the two
// cannot be confused.
constexpr int32_t kMonsterHouseFloor = 99;
// The ultraviolet lamp strikes monsters with these creature flags, never
// this kind.
constexpr uint32_t kLightShyFlags = 0x002 | 0x400;
constexpr int kLampProofKind = 111;
// The rectangle turns the worn DISC of kind 415 into kind 414.
constexpr int kRectangleFrom = 415;
constexpr int kRectangleTo = 414;

// `n` frames; with `keepMessage` the message window stays up throughout.
void Frames(int n, bool keepMessage) {
  for (int i = 0; i < n; ++i) {
    if (keepMessage) {
      gFrameState.messageVisible = 1;
      // The age is reset before each frame, not once, so the message cannot grow old during a long
      // wait.
      gFrameState.messageAge = 0;
    }
    PresentFrame();
  }
}

// The mask closing over the hero: eight rounds with sound 111 and seventeen
// without, two steps a round, two frames a step.
void PlayMaskClosing(bool keepMessage) {
  // The step starts at 1 and rises after every two frames. The 25 rounds therefore show steps
  // 1..50 over 100 frames and leave the counter at 51.
  OverlayScope<uint8_t> scope(1, gEffectState.maskFxStep);
  gEffectState.maskFxStep = 1;
  for (int round = 0; round < 25; ++round) {
    if (round < 8) PlaySoundEffect(111);
    for (int half = 0; half < 2; ++half) {
      Frames(2, keepMessage);
      ++gEffectState.maskFxStep;
    }
  }
}

// The arrow of 718 and 719: sound 111, the hero's pose and 30 steps.
void PlayArrow() {
  PlaySoundEffect(111);
  gRenderState.discCapacityPose = 1;
  PlayOverlaySteps(gEffectState.arrowFxStep, 30);
  gRenderState.discCapacityPose = 0;
}

// Gold above the cap is lost: a hero 500 short of it who finds 2000 gains only 500.
void AddGold(int32_t amount) { gItemState.gold = gItemState.gold + amount > kMaxGold ? kMaxGold : gItemState.gold + amount; }

// Whether monster `slot` shuns the light: a monster with the light-shy flags,
// never kind 111 nor the figure the time-erasing DISC left.
bool ShunsLight(int slot) {
  if (slot == gDiscState.exemptMonsterSlot) return false;
  const MonsterRecord& m = gFloorState.monsters[slot];
  // Either of the two flag bits is enough. Kind 0 marks an empty slot, which is rejected whatever
  // its flags hold.
  return m.kind != 0 && (m.flags & kLightShyFlags) != 0 && m.kind != kLampProofKind;
}

// The lamp's sweep of the hero's room, his ring and the room's doorways;
// whether it struck a monster.
bool SweepWithLight() {
  bool struck = false;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!ShunsLight(s)) continue;
    const MonsterRecord& m = gFloorState.monsters[s];
    if (RoomSweepMatches(s, m.room, m.x, m.y) == 0) continue;
    struck = true;
    // The damage equals the monster's remaining HP, so 37 HP takes a blow of 37. DamageMonster
    // receives only the slot, so the value must be set anew before each call.
    gHeroState.damageValue = m.hp;
    PlayMonsterEffectC(s);
    DamageMonster(s);
    PresentFrames(2);
  }
  return struck;
}

}  // namespace

void UseItemFullHealConfusion() {
  PresentFrames(12);
  PlaySoundEffect(134);
  gHeroState.heroHp = gHeroState.heroMaxHp;
  gHeroState.heroConfused = 1;
  use::UseMessageResult();
  // Written after UseMessageResult, so this text is what the second result line holds when the
  // handler ends.
  SjisCopy(gDiscState.useResultLine2, "　　ウケケ　　　　うおっうぉっ");
}

void UseItemMapEffect713() {
  PresentFrames(12);
  PlaySoundEffect(202);
  // The request is raised around this single spawn and cleared at once, so later spawns are not
  // affected by it.
  gFloorState.spawnReqMapItem = 1;
  SpawnMonster(1, 0, 0);
  gFloorState.spawnReqMapItem = 0;
  gHubState.eventFlags[kLighterStoryFlag] = 1;
  PresentFrames(16);
  use::UseMessageResult();
}

void UseItemUvLamp() {
  bool struck = false;
  {
    // The guard lives until the end of this block, so it is gone before the result is posted
    // below.
    FacingDown down;
    Spoken();
    PostPage("そして　くらえッ！", "新しい対吸血鬼兵器！");
    WaitForConfirmKey();
    PlaySoundEffect(174);
    gRenderState.uvLampPose = 1;
    PresentFrames(5);
    for (int pose = 2; pose <= 4; ++pose) {
      gRenderState.uvLampPose = static_cast<uint8_t>(pose);
      PresentFrame();
    }
    gRenderState.uvLampPose = 7;
    FollowUp("紫外線照射装置ィィィィィィィィィィ！！", "");
    PlaySoundEffect(176);
    gRenderState.uvLampPose = 6;
    FillWorkScreen(GetColor(255, 255, 255));
    SjisCopy(gHeroState.messageWorkLine, "スカッとするぜーッ！！");
    gRenderState.screenTintOn = 2;
    // These three fields describe the blow while the sweep deals its damage. They are reset
    // afterwards so that the next attack is not taken for the lamp's.
    gHeroState.indirectDamage = 1;
    gHeroState.attackerKind = 3;
    gHeroState.damageByBlast = 1;
    struck = SweepWithLight();
    // Each monster struck has already taken at least two frames in the sweep, so only a short wait
    // follows; an empty sweep holds the light for 40 frames.
    PresentFrames(struck ? 10 : 40);
    gHeroState.attackerKind = 0;
    gHeroState.damageByBlast = 0;
    gRenderState.screenTintOn = 0;
    gHeroState.indirectDamage = 0;
    gHeroState.messageWorkLine[0] = '\0';
    PresentFrames(3);
    for (int pose = 5; pose >= 2; --pose) {
      gRenderState.uvLampPose = static_cast<uint8_t>(pose);
      PresentFrame();
    }
    gRenderState.uvLampPose = 0;
    PresentFrames(10);
  }
  if (struck) {
    use::Result("スカッとするぜーッ！！");
  } else {
    use::UseMessageResult();
  }
}

void UseItemNutrition() {
  PlayOverlaySteps(gEffectState.dripFxStep, 20);
  const int32_t maxBefore = gHeroState.heroMaxFullness;
  use::Feed(30);
  if (gHeroState.heroMaxFullness > maxBefore) {
    use::Result(FormatItemText("最大満腹度が%dになった。", gHeroState.heroMaxFullness).c_str());
  } else {
    use::Result("「栄養補給させてもらったぜ！」");
  }
}

void UseItemPrankCall() {
  if (gHeroState.area != kPrankDungeon) {
    PostPage("しかしここでは何も起こらなかった…");
    return;
  }
  // Replaces any request already standing, such as one from a prophecy. Outside area 4 the handler
  // has returned and the earlier request remains.
  gFloorState.specialFloorRequest = kMonsterHouseFloor;
  PostPage("遠くから声が聞こえる…");
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kPrankQuestion);
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kPrankAnswer);
  use::UseMessageResult();
  PresentFrames(12);
}

void UseItemNothing717() { use::Result("しかし何も起こらなかった…"); }

void UseItemDiscCapacity() {
  PlayArrow();
  IncreaseDiscCapacity();
}

void UseItemArrow() {
  PlayArrow();
  const int slot = AddRandomEffectToEquippedDisc();
  // An answer outside the bag's slots means that no DISC gained an effect. The test also guards
  // the inventory index below.
  if (slot >= 1 && slot <= gItemState.inventoryCount) {
    use::Result((use::KindName(gItemState.inventory[slot].kind) + "に").c_str(), "新たな装備効果が発現した！");
  } else {
    use::Result("しかしｶﾞﾙﾈｵは", "矢に選ばれなかった…");
  }
}

void UseItemTimeStop() {
  PlaySoundEffect(153);
  gHeroState.heroTimeStop = 1;
  gHeroState.heroTimeStopTurns = 1;
  gHeroState.heroTimeStopMode = 0;
  ReleaseHeroHold();
  PlayOverlaySteps(gEffectState.timeStopFxStep, 20);
  PresentFrames(5);
  // No other handler in this file sets this mark; it makes stopping time a use that costs no turn.
  gDiscState.useTakesNoTurn = 1;
  use::UseMessageResult();
}

void UseItemOwnMessage() { use::UseMessageResult(); }

void UseItemFriendDied() {
  Spoken();
  PostPage(itemlines::kFallenFriend);
  WaitForConfirmKey();
  Spoken();
  FollowUp("「ここで死んだ」", "");
  WaitForConfirmKey();
  PlaySoundEffect(134);
  gHeroState.heroConfused = 0;
  gHeroState.confusedTurns = 0;
  use::UseMessageResult();
}

void UseItemWishLamp() {
  PresentFrames(12);
  if (use::RefusedInHub()) return;
  gDiscState.wishPending = 1;
  use::UseMessageResult();
}

void UseItemTransformMask() {
  gRenderState.maskPose = 1;
  Spoken();
  PostPage(itemlines::kHumanityCry);
  WaitForConfirmKey();
  gRenderState.maskPose = 2;
  Frames(10, true);
  gRenderState.maskPose = 4;
  FacingDown down;
  PlayMaskClosing(true);
  Frames(10, true);
  use::Result("吸血鬼体質になった！");
  gHeroState.heroUndead = 1;
  gRenderState.maskPose = 0;
  // Completes the rule in the ripple DISCs' handlers: there an undead hero gaining the charge is
  // burnt, here a charged hero becoming undead. The burn follows in whichever order the two states
  // meet.
  if (gHeroState.heroChargedAttack != 0) use::RippleBurnsTheUndead();
}

void UseItemNothingSpecial() { use::Result("特に何も起こらなかった…"); }

void UseItemHardSkin() {
  use::PlayAura(9, 182);
  gHeroState.shotDamageDown = 1;
  use::UseMessageResult();
  SjisCopy(gDiscState.useResultLine2, "皮膚が硬くなった！");
}

void UseItemFullHeal() {
  PlaySoundEffect(143);
  gEffectState.healFxX = 160;
  gEffectState.healFxY = 160;
  {
    OverlayScope<uint8_t> scope(1, gEffectState.healFxStep);
    for (int v = 1; v <= 20; ++v) {
      gEffectState.healFxStep = static_cast<uint8_t>(v);
      Frames(1, true);
    }
  }
  gHeroState.heroHp = gHeroState.heroMaxHp;
  use::UseMessageResult();
}

void UseItemUltimateMask() {
  gRenderState.maskPose = 1;
  PresentFrames(10);
  gRenderState.maskPose = 6;
  PresentFrames(10);
  gRenderState.maskPose = 8;
  FacingDown down;
  // PlayMaskClosing is shared with the other mask, so the alternative look is switched on just for
  // this call.
  gEffectState.maskFxAlt = 1;
  PlayMaskClosing(false);
  gEffectState.maskFxAlt = 0;
  PresentFrames(10);
  gHeroState.heroEmpowered = 1;
  PostPage(itemlines::kUltimateProclamation);
  WaitForConfirmKey();
  gRenderState.maskPose = 0;
  use::UseMessageResult();
}

void UseItemWalletB() {
  // The draw 0..4 is shifted to 1..5, giving 1000 to 5000 in whole thousands: a draw of 2 pays
  // 3000.
  const int32_t amount = (GetRand(4) + 1) * 1000;
  PostPage(FormatItemText("財布の中には%dG入っていた！", amount).c_str());
  PlaySoundEffect(207);
  AddGold(amount);
  use::UseMessageResult();
}

void UseItemBag() {
  const int32_t amount = gItemState.selItemStar;
  PostPage(FormatItemText("カバンの中には%dG入っていた！", amount).c_str());
  PlaySoundEffect(207);
  AddGold(amount);
}

void UseItemTornWallet() {
  const int32_t amount = gItemState.selItemStar;
  const int r = GetRand(3);
  PostPage(FormatItemText("財布の中には%dG入っていた！", amount).c_str());
  // One draw in four, r = 0, pays nothing. The page naming the amount is the same either way, so
  // the loss shows only after the key press.
  if (r != 0) {
    PlaySoundEffect(207);
    AddGold(amount);
    return;
  }
  WaitForConfirmKey();
  FollowUp("……と思ったら、はしっこのとこだけ", "やぶかれたお金だった！");
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kTornMoneyCurse);
}

void UseItemRectangle() {
  PostPage("できるわけがないッ！");
  if (gItemState.equippedShotKind != kRectangleFrom) {
    use::Result("特に何も起こらなかった…");
    return;
  }
  WaitForConfirmKey();
  FollowUp(itemlines::kRectangleDoubt);
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kRectangleQuestion);
  PlaySoundEffect(225);
  // Five steps of five frames, then five more on the last step, make 30 frames before the effect
  // is cleared.
  for (int step = 1; step <= 5; ++step) {
    gRenderState.buckleFxStep = static_cast<uint8_t>(step);
    PresentFrames(5);
  }
  PresentFrames(5);
  gRenderState.buckleFxStep = 0;
  gItemState.equippedShotKind = kRectangleTo;
  gItemState.kindKnown[kRectangleTo] = 1;
  const int slot = FindSlotByEquipMask(gItemState.equippedShotSlotMask);
  // The worn kind is held both in equippedShotKind and in the bag's record, so both must change or
  // the DISC would be two kinds at once. The range test skips the record when no slot is found.
  if (slot >= 1 && slot <= gItemState.inventoryCount) gItemState.inventory[slot].kind = kRectangleTo;
  use::Result((use::KindName(kRectangleFrom) + "が").c_str(), (use::KindName(kRectangleTo) + "になった！").c_str());
}
