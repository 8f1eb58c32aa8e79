// The rock-paper-scissors contest of the rival (kind 187): the hands prompt
// and one bout. The rival's record keeps the score: kindParam the energy
// points it drained, kindCounter the bouts the hero won.
#include <cstdio>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/boss_defeats.h"
#include "run/hub_state.h"
#include "hub/story_lines.h"
#include "items/bag.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "render/darkness_minimap.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"

namespace sl = storylines;

namespace {

// Lets the player pick a hand at a three-row prompt and plays one bout when it is confirmed.
// RunRockPaperScissorsChoice moves gHubState.choiceCursor; RunRockPaperScissorsContest reads it,
// draws the rival's hand and passes the result to RivalWins or HeroWins, while a draw leaves the
// score alone. A loss takes one point from a DISC's plus or from the maximum spirit and adds one
// to the rival's kindParam, the sum that GiveEnergyBack later pays out. Both directions go through
// Equipped, so that an attack or defence DISC's plus and its two global bonus values change by the
// same amount.
constexpr int kTopRowY = 45;
constexpr int kRowStep = 16;
constexpr int kMaxPlus = 99;
constexpr int kMaxSpirit = 99;

// An equipped DISC of one slot and the bonus pair its plus feeds (none for
// the ability slot).
struct EquippedDisc {
  ItemRecord* item;
  int32_t* bonus;
  int32_t* discBonus;
};

// Bag slots count from 1. The item stays null when nothing is equipped (kind 0) or the mask leads
// to no slot within the inventory. The bonus pointers of slots 0 and 1 are set even then, so
// callers must test item to know whether a DISC is there.
EquippedDisc Equipped(int which) {
  static constexpr int32_t* kMasks[3] = {&gItemState.equippedAttackSlotMask, &gItemState.equippedDefenceSlotMask,
                                         &gItemState.equippedAbilitySlotMask};
  static constexpr int32_t* kKinds[3] = {&gItemState.equippedAttackKind, &gItemState.equippedDefenceKind, &gItemState.equippedAbilityKind};
  EquippedDisc d{nullptr, nullptr, nullptr};
  if (which == 0) d = {nullptr, &gItemState.attackBonus, &gItemState.attackDiscBonus};
  if (which == 1) d = {nullptr, &gItemState.defenceBonus, &gItemState.defenceDiscBonus};
  if (*kKinds[which] == 0) return d;
  const int slot = FindSlotByEquipMask(*kMasks[which]);
  if (slot >= 1 && slot <= gItemState.inventoryCount && slot <= kBagCapacity) d.item = &gItemState.inventory[slot];
  return d;
}

void Say(int colorKind, const char* line0, const char* line1 = nullptr) {
  PostMessageAppend(colorKind, line0, line1);
}

// The DISC that pays for the rival's win: 0 attack, 1 defence, -1 none (a
// point of maximum spirit instead). Both DISCs with a plus draw a coin.
int PickVictim() {
  // A hero with no HP left loses no plus; the loss then falls on his spirit.
  if (gHeroState.heroHp <= 0) return -1;
  const ItemRecord* attack = Equipped(0).item;
  const ItemRecord* defence = Equipped(1).item;
  // A DISC at plus 0 has nothing to drain and is passed over.
  const bool a = attack != nullptr && attack->plus != 0;
  const bool d = defence != nullptr && defence->plus != 0;
  if (a && d) return GetRand(1);
  if (a) return 0;
  if (d) return 1;
  return -1;
}

void RivalWins(MonsterRecord& rival, int hand) {
  PlaySoundEffect(173);
  Say(2, sl::kRpsMonsterWinsCry);
  PresentFrames(10);
  PlaySoundEffect(173);
  Say(2, sl::kRpsBoast[hand].line0, sl::kRpsBoast[hand].line1);
  WaitForConfirmKey();

  const int victim = PickVictim();
  gRenderState.heroHandSign = 0;
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(164);
  if (victim >= 0) {
    // PickVictim returned 0 or 1 here, so the item and both bonus pointers are set. The three
    // values must drop together, or the bonuses would no longer match the DISC's plus.
    const EquippedDisc d = Equipped(victim);
    d.item->plus -= 1;
    *d.bonus -= 1;
    *d.discBonus -= 1;
    Say(1, sl::kRpsDrained.line0, sl::kRpsDrained.line1);
    WaitForConfirmKey();
    char name[64];
    std::snprintf(name, sizeof name, "%.30sは", IsItemKindIndex(d.item->kind) ? gCatalogueState.itemKinds[d.item->kind].name : "");
    Say(1, name, sl::kRpsWeakened);
  } else {
    // The maximum drops first and stops at 0, then the current spirit is cut to it: 30 of 30
    // becomes 29 of 29, but 12 of 30 becomes 12 of 29.
    if (gHeroState.heroMaxSpirit > 0) gHeroState.heroMaxSpirit -= 1;
    if (gHeroState.heroSpirit > gHeroState.heroMaxSpirit) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
    Say(1, sl::kRpsDrained.line0, sl::kRpsDrained.line1);
    WaitForConfirmKey();
    Say(1, sl::kRpsSpiritDown);
  }
  WaitForConfirmKey();
  PlaySoundEffect(142);
  rival.level += 1;
  // Level 1 is skipped, so a rival at level 0 goes straight to 2. The win also refills his HP: at
  // level 2 with a kind maximum of 50 he gets 12 * 50 / 10 = 60.
  if (rival.level == 1) rival.level = 2;
  const int kind = rival.kind;
  const int maxHp = kind > 0 && kind < kMonsterKindCount ? gCatalogueState.monsterKinds[kind].maxHp : 0;
  rival.hp = (rival.level + 10) * maxHp / 10;
  rival.kindParam += 1;
  char line[64];
  std::snprintf(line, sizeof line, "%s%s", kind > 0 && kind < kMonsterKindCount ? gCatalogueState.monsterKinds[kind].name : "",
                sl::kRpsLevelUp);
  Say(2, line);
  PresentFrames(10);
  gRenderState.hitFxOnHero = 0;
}

// The drained energy back on the hero's third win: k points onto the DISC of
// a drawn slot (attack, defence, ability), never past plus 99 and never
// taking any away; an empty slot gives them to the spirit instead.
void GiveEnergyBack(int k) {
  const EquippedDisc d = Equipped(GetRand(2));
  if (d.item == nullptr) {
    gHeroState.heroMaxSpirit += k;
    gHeroState.heroSpirit += k;
  } else {
    // With k = 5 and a plus of 97 the room is 2, so 2 points are added and the other 3 are lost. A
    // plus already above 99 gives room 0 and stays as it is.
    int room = kMaxPlus - d.item->plus;
    if (room < 0) room = 0;
    const int added = k < room ? k : room;
    d.item->plus += added;
    if (d.bonus != nullptr) {
      *d.bonus += added;
      *d.discBonus += added;
    }
  }
  if (gHeroState.heroMaxSpirit > kMaxSpirit) gHeroState.heroMaxSpirit = kMaxSpirit;
  if (gHeroState.heroSpirit > gHeroState.heroMaxSpirit) gHeroState.heroSpirit = gHeroState.heroMaxSpirit;
  Say(1, sl::kRpsReturned);
}

void HeroWins(MonsterRecord& rival, int hand) {
  PlaySoundEffect(173);
  Say(2, sl::kRpsHeroWinsCry);
  PresentFrames(10);
  PlaySoundEffect(173);
  Say(1, sl::kRpsHeroCheer[hand].line0, sl::kRpsHeroCheer[hand].line1);
  WaitForConfirmKey();
  rival.kindCounter += 1;
  // The first two wins only raise the count.
  if (rival.kindCounter < 3) return;
  GiveEnergyBack(rival.kindParam);
}

}  // namespace

void RunRockPaperScissorsContest() {
  MonsterRecord scratch{};
  // Without a live current monster the bout runs on a zeroed record that is thrown away
  // afterwards, so the code below needs no null checks.
  MonsterRecord& rival = IsLiveSlot(gFloorState.currentMonster) ? gFloorState.monsters[gFloorState.currentMonster] : scratch;
  const int hand = gHubState.choiceCursor <= 2 ? gHubState.choiceCursor : 0;
  gRenderState.heroHandSign = hand + 2;
  // GetRand includes its upper bound, so this gives 3, 4 or 5, and subtracting 3 puts it on the
  // same 0..2 scale as hand.
  const int rivalHand = 3 + GetRand(2);
  gRenderState.monsterAnimFrame = rivalHand;
  PlaySoundEffect(173);
  Say(1, "", sl::kRpsShout);
  WaitForConfirmKey();

  // On that scale the rival wins with the hand one below the hero's, wrapping round: 2 beats 0, 0
  // beats 1 and 1 beats 2. The pairs left over are the hero's wins.
  if (rivalHand - 3 == hand) {
    Say(2, sl::kRpsDrawYell);
    PresentFrames(10);
    Say(2, sl::kRpsDraw.line0, sl::kRpsDraw.line1);
  } else if ((hand == 0 && rivalHand == 5) || (hand == 1 && rivalHand == 3) || (hand == 2 && rivalHand == 4)) {
    RivalWins(rival, hand);
  } else {
    HeroWins(rival, hand);
  }

  PresentFrames(10);
  gRenderState.heroHandSign = 0;
  gRenderState.monsterAnimFrame = 0;
  rival.attacking = 0;
  BuildMiniMap();
  gMonsterState.attackConsumed = 1;
}

void RunRockPaperScissorsChoice() {
  for (;;) {
    PresentFrame();
    // Only a nonzero PumpModalFrame or a confirmed hand leaves the loop; cancel is not read here.
    if (PumpModalFrame() != 0) break;
    if (ButtonPressed(kButtonDown)) {
      PlaySoundEffect(100);
      if (++gHubState.choiceCursor > 2) gHubState.choiceCursor = 0;
      gMenuState.menuCursorY = kTopRowY + kRowStep * gHubState.choiceCursor;
    }
    if (ButtonPressed(kButtonUp)) {
      PlaySoundEffect(100);
      gHubState.choiceCursor = gHubState.choiceCursor == 0 ? 2 : gHubState.choiceCursor - 1;
      gMenuState.menuCursorY = kTopRowY + kRowStep * gHubState.choiceCursor;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      RunRockPaperScissorsContest();
      break;
    }
    // Set again on each frame, so that the message stays up while the player is choosing.
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 1;
  }
  gMenuState.choicePrompt = 0;
  gFrameState.messageVisible = 0;
}
