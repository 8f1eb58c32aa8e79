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
#include "effects/effect_rows_first.h"  // up: the drip and the mask
#include "effects/effect_rows_last.h"   // up: the arrow and the heal
#include "effects/effects_state.h"      // up: the time-stop banner
#include "effects/overlay_protocol.h"   // up: plays the handlers' pictures
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hub/hub_state.h"  // up: sets a story flag
#include "items/bag.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"   // up: sets the hero's poses
#include "render/render_state.h"  // up: the flash and the hit on the hero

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
      gMessageVisible = 1;
      gMessageAge = 0;
    }
    PresentFrame();
  }
}

// The mask closing over the hero: eight rounds with sound 111 and seventeen
// without, two steps a round, two frames a step.
void PlayMaskClosing(bool keepMessage) {
  OverlayScope<uint8_t> scope(1, gMaskFxStep);
  gMaskFxStep = 1;
  for (int round = 0; round < 25; ++round) {
    if (round < 8) PlaySoundEffect(111);
    for (int half = 0; half < 2; ++half) {
      Frames(2, keepMessage);
      ++gMaskFxStep;
    }
  }
}

// The arrow of 718 and 719: sound 111, the hero's pose and 30 steps.
void PlayArrow() {
  PlaySoundEffect(111);
  gDiscCapacityPose = 1;
  PlayOverlaySteps(gArrowFxStep, 30);
  gDiscCapacityPose = 0;
}

void AddGold(int32_t amount) { gGold = gGold + amount > kMaxGold ? kMaxGold : gGold + amount; }

// Whether monster `slot` shuns the light: a monster with the light-shy flags,
// never kind 111 nor the figure the time-erasing DISC left.
bool ShunsLight(int slot) {
  if (slot == gExemptMonsterSlot) return false;
  const MonsterRecord& m = gMonsters[slot];
  return m.kind != 0 && (m.flags & kLightShyFlags) != 0 && m.kind != kLampProofKind;
}

// The lamp's sweep of the hero's room, his ring and the room's doorways;
// whether it struck a monster.
bool SweepWithLight() {
  bool struck = false;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    if (!ShunsLight(s)) continue;
    const MonsterRecord& m = gMonsters[s];
    if (RoomSweepMatches(s, m.room, m.x, m.y) == 0) continue;
    struck = true;
    gDamageValue = m.hp;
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
  gHeroHp = gHeroMaxHp;
  gHeroConfused = 1;
  use::UseMessageResult();
  SjisCopy(gUseResultLine2, "　　ウケケ　　　　うおっうぉっ");
}

void UseItemMapEffect713() {
  PresentFrames(12);
  PlaySoundEffect(202);
  gSpawnReqMapItem = 1;
  SpawnMonster(1, 0, 0);
  gSpawnReqMapItem = 0;
  gEventFlags[kLighterStoryFlag] = 1;
  PresentFrames(16);
  use::UseMessageResult();
}

void UseItemUvLamp() {
  bool struck = false;
  {
    FacingDown down;
    Spoken();
    PostPage("そして　くらえッ！", "新しい対吸血鬼兵器！");
    WaitForConfirmKey();
    PlaySoundEffect(174);
    gUvLampPose = 1;
    PresentFrames(5);
    for (int pose = 2; pose <= 4; ++pose) {
      gUvLampPose = static_cast<uint8_t>(pose);
      PresentFrame();
    }
    gUvLampPose = 7;
    FollowUp("紫外線照射装置ィィィィィィィィィィ！！", "");
    PlaySoundEffect(176);
    gUvLampPose = 6;
    FillWorkScreen(GetColor(255, 255, 255));
    SjisCopy(gMessageWorkLine, "スカッとするぜーッ！！");
    gScreenTintOn = 2;
    gIndirectDamage = 1;
    gAttackerKind = 3;
    gDamageByBlast = 1;
    struck = SweepWithLight();
    PresentFrames(struck ? 10 : 40);
    gAttackerKind = 0;
    gDamageByBlast = 0;
    gScreenTintOn = 0;
    gIndirectDamage = 0;
    gMessageWorkLine[0] = '\0';
    PresentFrames(3);
    for (int pose = 5; pose >= 2; --pose) {
      gUvLampPose = static_cast<uint8_t>(pose);
      PresentFrame();
    }
    gUvLampPose = 0;
    PresentFrames(10);
  }
  if (struck) {
    use::Result("スカッとするぜーッ！！");
  } else {
    use::UseMessageResult();
  }
}

void UseItemNutrition() {
  PlayOverlaySteps(gDripFxStep, 20);
  const int32_t maxBefore = gHeroMaxFullness;
  use::Feed(30);
  if (gHeroMaxFullness > maxBefore) {
    use::Result(FormatItemText("最大満腹度が%dになった。", gHeroMaxFullness).c_str());
  } else {
    use::Result("「栄養補給させてもらったぜ！」");
  }
}

void UseItemPrankCall() {
  if (gArea != kPrankDungeon) {
    PostPage("しかしここでは何も起こらなかった…");
    return;
  }
  gSpecialFloorRequest = kMonsterHouseFloor;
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
  if (slot >= 1 && slot <= gInventoryCount) {
    use::Result((use::KindName(gInventory[slot].kind) + "に").c_str(), "新たな装備効果が発現した！");
  } else {
    use::Result("しかしｶﾞﾙﾈｵは", "矢に選ばれなかった…");
  }
}

void UseItemTimeStop() {
  PlaySoundEffect(153);
  gHeroTimeStop = 1;
  gHeroTimeStopTurns = 1;
  gHeroTimeStopMode = 0;
  ReleaseHeroHold();
  PlayOverlaySteps(gTimeStopFxStep, 20);
  PresentFrames(5);
  gUseTakesNoTurn = 1;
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
  gHeroConfused = 0;
  gConfusedTurns = 0;
  use::UseMessageResult();
}

void UseItemWishLamp() {
  PresentFrames(12);
  if (use::RefusedInHub()) return;
  gWishPending = 1;
  use::UseMessageResult();
}

void UseItemTransformMask() {
  gMaskPose = 1;
  Spoken();
  PostPage(itemlines::kHumanityCry);
  WaitForConfirmKey();
  gMaskPose = 2;
  Frames(10, true);
  gMaskPose = 4;
  FacingDown down;
  PlayMaskClosing(true);
  Frames(10, true);
  use::Result("吸血鬼体質になった！");
  gHeroUndead = 1;
  gMaskPose = 0;
  if (gHeroChargedAttack != 0) use::RippleBurnsTheUndead();
}

void UseItemNothingSpecial() { use::Result("特に何も起こらなかった…"); }

void UseItemHardSkin() {
  use::PlayAura(9, 182);
  gShotDamageDown = 1;
  use::UseMessageResult();
  SjisCopy(gUseResultLine2, "皮膚が硬くなった！");
}

void UseItemFullHeal() {
  PlaySoundEffect(143);
  gHealFxX = 160;
  gHealFxY = 160;
  {
    OverlayScope<uint8_t> scope(1, gHealFxStep);
    for (int v = 1; v <= 20; ++v) {
      gHealFxStep = static_cast<uint8_t>(v);
      Frames(1, true);
    }
  }
  gHeroHp = gHeroMaxHp;
  use::UseMessageResult();
}

void UseItemUltimateMask() {
  gMaskPose = 1;
  PresentFrames(10);
  gMaskPose = 6;
  PresentFrames(10);
  gMaskPose = 8;
  FacingDown down;
  gMaskFxAlt = 1;
  PlayMaskClosing(false);
  gMaskFxAlt = 0;
  PresentFrames(10);
  gHeroEmpowered = 1;
  PostPage(itemlines::kUltimateProclamation);
  WaitForConfirmKey();
  gMaskPose = 0;
  use::UseMessageResult();
}

void UseItemWalletB() {
  const int32_t amount = (GetRand(4) + 1) * 1000;
  PostPage(FormatItemText("財布の中には%dG入っていた！", amount).c_str());
  PlaySoundEffect(207);
  AddGold(amount);
  use::UseMessageResult();
}

void UseItemBag() {
  const int32_t amount = gSelItemStar;
  PostPage(FormatItemText("カバンの中には%dG入っていた！", amount).c_str());
  PlaySoundEffect(207);
  AddGold(amount);
}

void UseItemTornWallet() {
  const int32_t amount = gSelItemStar;
  const int r = GetRand(3);
  PostPage(FormatItemText("財布の中には%dG入っていた！", amount).c_str());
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
  if (gEquippedShotKind != kRectangleFrom) {
    use::Result("特に何も起こらなかった…");
    return;
  }
  WaitForConfirmKey();
  FollowUp(itemlines::kRectangleDoubt);
  WaitForConfirmKey();
  Spoken();
  FollowUp(itemlines::kRectangleQuestion);
  PlaySoundEffect(225);
  for (int step = 1; step <= 5; ++step) {
    gBuckleFxStep = static_cast<uint8_t>(step);
    PresentFrames(5);
  }
  PresentFrames(5);
  gBuckleFxStep = 0;
  gEquippedShotKind = kRectangleTo;
  gKindKnown[kRectangleTo] = 1;
  const int slot = FindSlotByEquipMask(gEquippedShotSlotMask);
  if (slot >= 1 && slot <= gInventoryCount) gInventory[slot].kind = kRectangleTo;
  use::Result((use::KindName(kRectangleFrom) + "が").c_str(), (use::KindName(kRectangleTo) + "になった！").c_str());
}
