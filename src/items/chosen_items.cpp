// The effects of the items that act on another item the player picks in the
// list: the identify, smash, uncurse and curse DISCs and the research books.
#include "items/chosen_items.h"

#include <string>
#include <string_view>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/containers.h"
#include "items/equipment.h"
#include "items/floor_moves.h"
#include "items/item_action.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "items/landing_search.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace {

constexpr int kSoftItemsAbility = 119;  // items do not break
constexpr int kKeepsCurseKind = 130;    // its curse cannot be lifted
constexpr int kMaxResearched = 99;
constexpr int kMoodBookMode = 20;
constexpr int kPuzzleArea = 99;

// ---- The choosers: the DISC of each mode and the line its first use
// reveals it with.
struct Chooser {
  int kind;
  const char* identity;
};
constexpr Chooser kChoosers[5] = {
    {0, ""},
    {567, "鑑定士のDISCだった！"},
    {590, "破壊者のDISCだった！"},
    {565, "神父のDISCだった！"},
    {592, "呪術師のDISCだった！"},
};
constexpr bool IdentitiesFitALine() {
  for (const Chooser& c : kChoosers) {
    int n = 0;
    while (c.identity[n] != '\0') ++n;
    if (n >= kMessageLineBytes) return false;
  }
  return true;
}
static_assert(IdentitiesFitALine());

// The outbursts: two lines each, one drawn at random.
struct TwoLines {
  const char* first;
  const char* second;
};
constexpr TwoLines kSmashLines[4] = {
    {"「どういう事だ！", "　どういう事だよッ！　クソッ！」"},
    {"「なめてんのかァ――ッ　このオレをッ！", "　クソッ！　クソッ！」"},
    {"「ナメやがって　この言葉ァ", "　超イラつくぜぇ～～～ッ！！」"},
    {"「チクショオ――　ムカつくんだよ！", "　コケにしやがって！ボケがッ！」"},
};
constexpr TwoLines kNoCurseLines[6] = {
    {"「呪われるべきは このわたしだッ！」", ""},
    {"　　ドミネ・クオ・ヴァディス", "「どこへ行かれるのですか？」"},
    {"「君の質問に付き合わなきゃあ", "　いけないのか？」"},
    {"「ヒマつぶしなら他でやれ」", ""},
    {"「落ちつくんだ…", "　素数を数えて落ちつくんだ…」"},
    {"「聖なるものを犬にやるな」", ""},
};
constexpr TwoLines kNotCursableLines[3] = {
    {"「ん～!!…なかなかオモシロかった", "　　　　　　かなり大爆笑！」"},
    {"「あっ…ヤバイ！スゴクいいッ！", "激ヤバかもしれないッ！」"},
    {"「いい――ねェ――", "すごくいいよ！超イケてる」"},
};
constexpr TwoLines kCurseLines[3] = {
    {"「迷ったなら『撃つな』……だ！", "だがもう『迷い』はない」"},
    {"ぼくはまだ｢ﾏｲﾅｽ｣なんだッ！", "｢ｾﾞﾛ｣に向かって行きたいッ！"},
    {"決着はつけるからな", ""},
};

// Which story parts each research book accepts (its mode 3..7).
struct ResearchRow {
  int mode;
  int parts[5];
};
constexpr ResearchRow kResearchRows[] = {
    {3, {3, 10, 11, 12, 16}},
    {4, {4, 10, 13, 16, 0}},
    {5, {5, 11, 13, 0, 0}},
    {6, {6, 10, 0, 0, 0}},
    {7, {7, 12, 0, 0, 0}},
};

bool BookAccepts(int mode, int part) {
  for (const ResearchRow& row : kResearchRows) {
    if (row.mode != mode) continue;
    for (int p : row.parts)
      if (p != 0 && p == part) return true;
  }
  return false;
}

std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

void ShowLines(const TwoLines& lines) { PostMessageReplace(1, lines.first, lines.second); }

// The floor record lying under the hero (0 for none).
int RecordUnderHero() { return FloorItemAt(gHeroState.heroX, gHeroState.heroY); }

// The chosen record: bag slot `slot`, or for 0 the work copy of the item
// underfoot; null when the slot names no item.
ItemRecord* ChosenRecord(int slot) {
  if (slot == 0) return RecordUnderHero() != 0 && gItemState.inventory[0].kind != 0 ? &gItemState.inventory[0] : nullptr;
  if (slot >= 1 && slot <= CarriedItemCount()) return &gItemState.inventory[slot];
  return nullptr;
}

// Each role whose first worn slot is `slot` can be changed again.
void FreeCursedRoles(int slot) {
  if (slot < 1) return;
  if (FindSlotByEquipMask(gItemState.equippedAttackSlotMask) == slot) gItemState.equippedAttackCursed = 0;
  if (FindSlotByEquipMask(gItemState.equippedDefenceSlotMask) == slot) gItemState.equippedDefenceCursed = 0;
  if (FindSlotByEquipMask(gItemState.equippedAbilitySlotMask) == slot) gItemState.equippedAbilityCursed = 0;
}

bool WornIn(int32_t mask, int slot) { return (static_cast<uint32_t>(mask) & BagSlotBit(slot)) != 0; }

// The refusal of a choice: the line, the wait, the list back; the choice
// stays.
int Refuse(const char* line) {
  PostMessageReplace(1, line, "");
  PresentFrames(4);
  WaitForConfirmKey();
  gMenuState.inventoryWindowOpen = 1;
  return 1;
}

// The first use of a chooser DISC shows what it is (never once the dungeon
// is finished).
void RevealChooserKind(int mode) {
  const Chooser& chooser = kChoosers[mode];
  if (KindKnown(chooser.kind) || gFloorState.dungeonFinished != 0) return;
  PostMessageReplace(1, KindRevealLine(chooser.kind).c_str(), chooser.identity);
  gItemState.kindKnown[chooser.kind] = 1;
  WaitForConfirmKey();
}

// The start every DISC effect shares: the chooser's own slot refused; else
// the choice ends, the chooser is used up (the chosen slot kept right) and
// its kind revealed, and gItemState.selItemSlot names the chosen item again. `first`
// runs on the chosen record before the chooser goes. False when refused.
template <typename First>
bool BeginChosenEffect(int mode, First first) {
  gMenuState.inventoryWindowOpen = 0;
  const int chosen = gItemState.selItemSlot;
  // The item underfoot is the chooser itself when the chooser was used there.
  const bool own = chosen == gItemState.chooserItemSlot || (chosen == 0 && gItemState.selFromFloor == 1);
  if (own && gItemState.chooserFromContainer == 0) {
    Refuse("それは今使っているDISCです。");
    return false;
  }
  ItemRecord* item = ChosenRecord(chosen);
  if (item == nullptr) {
    gMenuState.inventoryWindowOpen = 1;
    return false;
  }
  first(*item);
  gItemState.discItemSelectMode = 0;
  gItemState.selItemKind = item->kind;
  gItemState.selItemStar = item->star;
  gItemState.chosenItemSlot = chosen;
  ConsumeSelectedItem();
  gItemState.selItemSlot = gItemState.chosenItemSlot;
  gItemState.selItemSource = 0;
  RevealChooserKind(mode);
  return true;
}

// The hero faces down for a picture; returns the facing to restore after it.
uint8_t FaceDown() {
  const uint8_t saved = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  return saved;
}

// The curse lifted from the chosen bag record, with its roles.
void LiftCurse(ItemRecord& item, int slot) {
  item.curse = 0;
  FreeCursedRoles(slot);
}

// ---- The smash.

void PlaySmashPicture() {
  const OverlayScope<uint8_t> picture(1, gEffectState.smashFxStep);
  gRenderState.smashPose = 1;
  for (int round = 0; round < 15; ++round) {
    PlaySoundEffect(103);
    gEffectState.smashFxStep = 1;
    PresentFrame();
    gEffectState.smashFxStep = 2;
    PresentFrame();
  }
  gRenderState.smashPose = 0;
}

// The light column of a lifted curse: its first picture for 8 frames, then
// one frame each up to 14.
void PlayUncurseLight() {
  const OverlayScope<uint8_t> light(1, gEffectState.uncurseFxStep);
  gEffectState.uncurseFxStep = 1;
  PresentFrames(8);
  for (int step = 2; step <= 14; ++step) {
    gEffectState.uncurseFxStep = step;
    PresentFrame();
  }
}

void BreakChosenItem(int slot, int underfoot) {
  const ItemRecord item = slot == 0 ? gItemState.inventory[0] : gItemState.inventory[slot];
  // An unpaid container is billed as it breaks, as a thrown one is.
  if (item.unpaid != 0 && !IsContainerKind(item.kind)) {
    AddToShopBill(ShopPrice(item));
    gMonsterState.shopBillChanged = 1;
  }
  if (IsContainerKind(item.kind)) BreakContainerAtHero(slot);
  if (slot != 0) {
    FreeCursedRoles(slot);
    gItemState.selItemKind = item.kind;
    gItemState.selItemSource = 0;
    gItemState.selItemSlot = slot;
    RemoveSelectedItem();
  } else {
    ClearFloorItem(underfoot);
  }
  PlayItemSound(item.kind);
  PostMessageAppend(1, "", "粉々に壊れた。");
  PresentFrames(6);
}

// ---- Research.

// The step of one research: 3 one time in 36, 1 close to the limit and in
// the puzzle.
int ResearchStep(const ItemRecord& item) {
  int step = GetRand(35) == 0 ? 3 : 1;
  if (IsEquipDiscKind(item.kind) && item.plus >= 95) step = 1;
  if (IsCountedKind(item.kind) && item.count >= 80) step = 1;
  if (gHeroState.area == kPuzzleArea) step = 1;
  return step;
}

void ReadWithFigure(int kind) {
  gRenderState.poseItemKind = kind;
  gRenderState.holdUpPose = 2;
  PlaySoundEffect(225);
  ShowAuraFigure(2);
}

// The research works: plus or count raised, a curse lifted.
void ResearchWorks(ItemRecord& item, int slot) {
  const int kind = item.kind;
  ReadWithFigure(kind);
  const int step = ResearchStep(item);
  const bool disc = IsEquipDiscKind(kind);
  if (disc) {
    item.plus += step;
    item.identified = 1;
    if (WornIn(gItemState.equippedAttackSlotMask, slot)) {
      gItemState.attackBonus += step;
      gItemState.attackDiscBonus += step;
    }
    if (WornIn(gItemState.equippedDefenceSlotMask, slot)) {
      gItemState.defenceBonus += step;
      gItemState.defenceDiscBonus += step;
    }
  } else {
    item.count = item.count + 5 * step > kMaxResearched ? kMaxResearched : item.count + 5 * step;
  }
  PlaySoundEffect(112);
  const std::string name = Name(kind);
  if (disc) {
    PostMessageAppend(1, FormatItemText("%sが", name.c_str()).c_str(), step == 3 ? "ものすごく強くなった！" : "強くなった！");
  } else {
    PostMessageAppend(1, FormatItemText("%sの", name.c_str()).c_str(),
                      step == 3 ? "エネルギーがたくさん増えた！" : "エネルギーが増えた！");
  }
  if (item.curse == 1 && kind != kKeepsCurseKind) {
    WaitForConfirmKey();
    PlaySoundEffect(192);
    LiftCurse(item, slot);
    PostMessageAppend(1, "DISCの呪いが解除された！", "");
  }
  ConsumeSelectedItem();
  PresentFrames(10);
  gItemState.itemMenuMode = 0;
}

}  // namespace

int IdentifyChosenItem() {
  const int underfoot = RecordUnderHero();
  const bool chosen = BeginChosenEffect(1, [&](ItemRecord& item) {
    item.identified = 1;
    if (IsItemKindIndex(item.kind)) gItemState.kindKnown[item.kind] = 1;
    if (gItemState.selItemSlot == 0 && underfoot != 0) gFloorState.floorItems[underfoot].identified = 1;
  });
  if (!chosen) return 1;
  if (GetRand(29) == 0) {
    IdentifyAllItems();
    return 0;
  }
  const ItemRecord* record = ChosenRecord(gItemState.selItemSlot);
  const ItemRecord item = record != nullptr ? *record : ItemRecord{};
  PlaySoundEffect(173);
  PostMessageReplace(1, "フーム…　このアイテムは、", FormatItemText("%sのようだ", Name(item.kind).c_str()).c_str());
  if (IsEquipDiscKind(item.kind) && item.plus > 0) {
    WaitForConfirmKey();
    PlaySoundEffect(173);
    PostMessageAppend(1, "しかも、このDISCは基本能力に加えて",
                      FormatItemText("＋%dのｽﾀﾝﾄﾞﾊﾟﾜｰがついているぞ", item.plus).c_str());
  }
  if (item.special == 2) {
    WaitForConfirmKey();
    PlaySoundEffect(173);
    PostMessageAppend(1, "しかし…", "なんとなく危険な感じがするな…");
  }
  PresentFrames(5);
  UseTurn();
  return 0;
}

void IdentifyCarriedAndUnderfoot() {
  auto identify = [](ItemRecord& item) {
    item.identified = 1;
    if (IsItemKindIndex(item.kind)) gItemState.kindKnown[item.kind] = 1;
  };
  for (int s = 1; s <= CarriedItemCount(); ++s) identify(gItemState.inventory[s]);
  if (const int r = RecordUnderHero()) identify(gFloorState.floorItems[r]);
}

void IdentifyAllItems() {
  gItemState.discItemSelectMode = 0;
  gItemState.chosenItemSlot = 0;
  const uint8_t facing = FaceDown();
  PlaySoundEffect(173);
  PostMessageReplace(1, "「YES！ I am！」", "");
  WaitForConfirmKey();
  PostMessageAppend(1, "持ち物すべてが識別された！", "");
  IdentifyCarriedAndUnderfoot();
  PresentFrames(5);
  UseTurn();
  gHeroState.heroFacing = facing;
}

int SmashChosenItem() {
  const int underfoot = RecordUnderHero();
  const bool chosen = BeginChosenEffect(2, [](const ItemRecord& item) {
    gEffectState.smashItemKind = item.kind;
    gEffectState.catchStar = item.star & 0xFF;
  });
  if (!chosen) return 1;
  const int slot = gItemState.selItemSlot;
  const bool soft = gItemState.abilityActive[kSoftItemsAbility] == 1;
  const uint8_t facing = FaceDown();
  PlaySoundEffect(173);
  ShowLines(kSmashLines[GetRand(3)]);
  WaitForConfirmKey();
  // The item underfoot is gone from the floor's picture before it breaks.
  if (slot == 0 && !soft && underfoot != 0) gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  PlaySmashPicture();
  if (soft) {
    PostMessageReplace(1, "やわらかくなっていて壊れなかった。");
    PresentFrames(6);
  } else {
    BreakChosenItem(slot, underfoot);
  }
  gHeroState.heroFacing = facing;
  UseTurn();
  return 0;
}

int UncurseChosenItem() {
  const int underfoot = RecordUnderHero();
  if (!BeginChosenEffect(3, [](const ItemRecord&) {})) return 1;
  const int slot = gItemState.selItemSlot;
  ItemRecord* record = ChosenRecord(slot);
  if (record == nullptr) return 0;
  ItemRecord& item = *record;
  PlaySoundEffect(173);
  if (item.curse != 1 || item.kind == kKeepsCurseKind) {
    ShowLines(kNoCurseLines[GetRand(5)]);
    WaitForConfirmKey();
    PostMessageAppend(1, "何も起こらなかった…", "");
  } else {
    PostMessageReplace(1, "「神の御命においてしりぞけるッ！」");
    WaitForConfirmKey();
    PlaySoundEffect(192);
    PlayUncurseLight();
    PostMessageAppend(1, FormatItemText("%sに", Name(item.kind).c_str()).c_str(), "かけられていた呪いが解けた。");
    LiftCurse(item, slot);
    if (slot == 0 && underfoot != 0) gFloorState.floorItems[underfoot].curse = 0;
  }
  PresentFrames(6);
  UseTurn();
  return 0;
}

int CurseChosenItem() {
  const int underfoot = RecordUnderHero();
  if (!BeginChosenEffect(4, [](const ItemRecord&) {})) return 1;
  const int slot = gItemState.selItemSlot;
  ItemRecord* record = ChosenRecord(slot);
  if (record == nullptr) return 0;
  ItemRecord& item = *record;
  const int kind = item.kind;
  PlaySoundEffect(173);
  if (kind < 100 || kind > 400) {
    ShowLines(kNotCursableLines[GetRand(2)]);
    WaitForConfirmKey();
    PostMessageAppend(1, "何も起こらなかった…", "");
  } else {
    if (slot != 0 && item.curse == 1) FreeCursedRoles(slot);
    item.curse = 2;
    if (slot == 0 && underfoot != 0) gFloorState.floorItems[underfoot].curse = 2;
    ShowLines(kCurseLines[GetRand(2)]);
    PlaySoundEffect(225);
    const uint8_t facing = FaceDown();
    PlayGazeAura();
    gHeroState.heroFacing = facing;
    WaitForConfirmKey();
    std::string line3;
    if (KindKnown(kind)) {
      line3 = (item.star > 0 ? "☆" : "") + Name(kind) + "は";
    } else if (KindNamed(kind)) {
      line3 = std::string(PlayerNameOfKind(kind)) + "は";
    } else {
      line3 = std::string(AppearanceWordOfKind(kind)) + "の装備DISCは";
    }
    PostMessageAppend(1, line3.c_str(), "漆黒のオーラに包まれた！");
  }
  PresentFrames(5);
  UseTurn();
  return 0;
}

int ResearchChosenDisc() {
  const int slot = gItemState.selItemSlot;
  ItemRecord* chosen = slot >= 1 ? ChosenRecord(slot) : nullptr;
  if (chosen == nullptr) return 1;
  const int kind = chosen->kind;
  const int mode = gItemState.itemMenuMode;
  if (IsContainerKind(kind) && mode != kMoodBookMode) return ResearchContainerWithBook();
  gMenuState.inventoryWindowOpen = 0;
  if (IsEquipDiscKind(kind) && chosen->identified == 0 && gHeroState.area != 0)
    return Refuse("何のDISCかわからないので研究できない");
  if (kind < 100 || kind >= 500 || (mode == kMoodBookMode && !IsEquipDiscKind(kind))) return Refuse("それには使えません。");

  ItemRecord& item = *chosen;
  gItemState.selItemKind = kind;
  gItemState.chosenItemSlot = slot;
  PlaySoundEffect(118);
  const std::string_view book = ItemCatalogueName(gItemState.researchBookKind);
  PostMessageReplace(1, FormatItemText("%.*sを読んだ。", static_cast<int>(book.size()), book.data()).c_str(), "");
  WaitForConfirmKey();
  if (mode == kMoodBookMode) {
    ChangeItemMood();
    UseTurn();
    return 0;
  }
  const std::string name = Name(kind);
  if (!BookAccepts(mode, ItemKindAt(kind).storyPart)) {
    PostMessageAppend(1, FormatItemText("%sの研究は", name.c_str()).c_str(), "この単行本ではできなかった…");
    PresentFrames(10);
    gItemState.itemMenuMode = 0;
    ConsumeSelectedItem();
  } else if ((IsEquipDiscKind(kind) && item.plus >= kMaxResearched) ||
             (IsCountedKind(kind) && item.count >= kMaxResearched)) {
    item.identified = 1;
    PostMessageAppend(1, FormatItemText("%sは", name.c_str()).c_str(), "スデに強さの限界のようだ");
    if (item.curse == 1 && kind != kKeepsCurseKind) {
      WaitForConfirmKey();
      LiftCurse(item, slot);
      PostMessageAppend(1, "DISCの呪いは解除された！", "");
    }
    PresentFrames(10);
    gItemState.itemMenuMode = 0;
    ConsumeSelectedItem();
  } else {
    ResearchWorks(item, slot);
  }
  gRenderState.holdUpPose = 0;
  UseTurn();
  return 0;
}

void ChangeItemMood() {
  const int slot = gItemState.selItemSlot;
  ItemRecord* item = slot >= 1 ? ChosenRecord(slot) : nullptr;
  if (item == nullptr) return;
  const int kind = item->kind;
  ReadWithFigure(kind);
  if (item->star == 0) {
    item->star = 1;
  } else if (item->star == 1) {
    item->star = 0;
  }
  PlaySoundEffect(112);
  PostMessageAppend(1, FormatItemText("%sの", Name(kind).c_str()).c_str(), "雰囲気がちょっと変わったようだ。");
  gItemState.chosenItemSlot = slot;
  ConsumeSelectedItem();
  PresentFrames(10);
  gRenderState.holdUpPose = 0;
  gItemState.itemMenuMode = 0;
  gHeroState.heroStayed = 1;
}
