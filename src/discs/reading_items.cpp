// The use handlers of the books and comics 888..1004: the comics read for
// their values, the research modes the item action opens the list in, and
// the picture of a heart's door held up before a monster.
#include "audio/music.h"
#include "discs/disc_geometry.h"
#include "discs/disc_steps.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_lines.h"
#include "discs/item_use_steps.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_menus.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"

using use::FollowUp;
using use::PostPage;
using use::Spoken;

namespace {

constexpr int kTopLevel = 99;
// The picture of the heart's door: the figure left behind has no heart to
// open, and kind 118 sees it even blinded.
constexpr int kHeartlessKind = 50;
constexpr int kBlindReaderKind = 118;
constexpr int kHeartPicture = 898;

// A comic read for its values: sound 118, 12 frames, the reading pose, then
// sound `sound` with the aura of `aura`.
void ReadComic(int sound, int32_t aura) {
  PlaySoundEffect(118);
  PresentFrames(12);
  gRenderState.holdUpPose = 3;
  use::PlayAura(aura, sound);
}

// The maximum HP and the HP raised by `amount`; a maximum above 999 stays at
// 999 and the HP at most the maximum. Whether it was held.
bool RaiseMaxHp(int amount) {
  gHeroState.heroMaxHp += amount;
  gHeroState.heroHp += amount;
  const bool capped = gHeroState.heroMaxHp > kHeroMaxHpCap;
  if (capped) gHeroState.heroMaxHp = kHeroMaxHpCap;
  if (gHeroState.heroHp > gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
  return capped;
}

// The spirit and its maximum raised by `amount`; above 99 both become 99.
void RaiseSpirit(int amount) {
  gHeroState.heroMaxSpirit += amount;
  gHeroState.heroSpirit += amount;
  if (gHeroState.heroMaxSpirit > kHeroMaxSpiritCap) {
    gHeroState.heroMaxSpirit = kHeroMaxSpiritCap;
    gHeroState.heroSpirit = kHeroMaxSpiritCap;
    use::Result("精神力は限界まで達した！");
  }
}

// Up to `levels` level gains, none past level 99.
void GrowLevels(int levels) {
  for (int i = 0; i < levels && gHeroState.heroLevel < kTopLevel; ++i) use::GainLevel();
}

void SetMenuMode(int32_t mode) { gItemState.itemMenuMode = mode; }

}  // namespace

void UseItemStudyDiscs() {
  ReadComic(209, 10);
  for (int slot = 1; slot <= gItemState.inventoryCount; ++slot) {
    ItemRecord& item = gItemState.inventory[slot];
    if (item.kind >= 100 && item.kind <= 399) {
      item.plus += 1;
      item.identified = 1;
      gItemState.kindKnown[item.kind] = 1;
    } else if (item.kind >= 400 && item.kind <= 419) {
      item.count += 3;
    }
  }
  if (gItemState.equippedAttackKind != 0) {
    gItemState.attackBonus += 1;
    gItemState.attackDiscBonus += 1;
  }
  if (gItemState.equippedDefenceKind != 0) {
    gItemState.defenceBonus += 1;
    gItemState.defenceDiscBonus += 1;
  }
  PostPage("スタンドを研究した！");
  WaitForConfirmKey();
  use::UseMessageResult();
}

void UseItemMaxHpAndHpPlus10() {
  ReadComic(209, 10);
  use::UseMessageResult();
  if (RaiseMaxHp(10)) use::Result("最大HPは限界まで達した！");
}

void UseItemSpiritPlus5() {
  ReadComic(209, 10);
  use::UseMessageResult();
  RaiseSpirit(5);
}

void UseItemCombatBoost() {
  ReadComic(182, 3);
  gHeroState.heroDodge = 1;
  gHeroState.heroAccuracyUp = 1;
  gHeroState.heroAttackUp = 1;
  use::UseMessageResult();
}

void UseItemGrowLevel() {
  ReadComic(142, 9);
  if (gHeroState.heroLevel >= kTopLevel) {
    use::Result("これ以上成長できなかった…");
    return;
  }
  GrowLevels(2);
  use::UseMessageResult();
}

void SetMenuMode20() { SetMenuMode(20); }

void UseItemOpenHeartPicture() {
  gRenderState.holdUpPose = 0;
  gRenderState.poseItemKind = kHeartPicture;
  gRenderState.presentItemPose = 1;
  Spoken();
  PostPage(itemlines::kPictureHeldUp);
  WaitForConfirmKey();
  FollowUp(itemlines::kHeartDoorPower.c_str(), "心の扉は開かれる");
  WaitForConfirmKey();
  const DiscCell front = FrontCell();
  const int slot = LiveMonsterAt(front.x, front.y);
  if (slot != 0 && gFloorState.monsters[slot].kind != kHeartlessKind) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == kBlindReaderKind || m.blindTurns == 0) {
      gDiscState.bookTarget = slot;
      disc::TurnMonsterIntoBook(slot);
      gDiscState.monsterInfoEntry = disc::EncyclopediaEntryOf(m.kind);
      gMenuState.monsterInfoOpen = 1;
      gDiscState.bookByPicture = 1;
      gFrameState.messageVisible = 0;
      // The picture stays held up until the panel's forget writing.
      return;
    }
    PlaySoundEffect(161);
    disc::ShowPageToBlindMonster(slot);
  }
  gRenderState.presentItemPose = 0;
}

void UseItemGrowTenLevels() {
  ReadComic(142, 9);
  use::UseMessageResult();
  if (gHeroState.heroLevel >= kTopLevel) {
    use::Result("これ以上成長できなかった…");
    return;
  }
  GrowLevels(10);
}

void UseItemRaceLine() {
  PlaySoundEffect(118);
  PresentFrames(12);
  use::Result("チェッ！", itemlines::kRaceLine.c_str());
}

void UseItemSpiritPlus1() {
  ReadComic(209, 10);
  use::UseMessageResult();
  RaiseSpirit(1);
}

void UseItemMaxHpAndHpPlus5() {
  ReadComic(209, 10);
  use::UseMessageResult();
  gHeroState.heroMaxHp += 5;
  gHeroState.heroHp += 5;
  if (gHeroState.heroMaxHp >= kHeroMaxHpCap) {
    gHeroState.heroMaxHp = kHeroMaxHpCap;
    gHeroState.heroHp = kHeroMaxHpCap;
    use::Result("最大HPは限界まで達した！");
  }
}

void SetMenuMode3() { SetMenuMode(3); }
void SetMenuMode4() { SetMenuMode(4); }
void SetMenuMode5() { SetMenuMode(5); }
void SetMenuMode6() { SetMenuMode(6); }
void SetMenuMode7() { SetMenuMode(7); }
