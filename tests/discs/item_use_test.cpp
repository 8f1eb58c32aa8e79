// Using items on the fight arena: the entry's dispatch and the kinds that run
// nothing, the booby-trapped item's blast (the hero's loss, the cells it
// reaches, the bomb tanks' chain, the reveal of a choosing DISC), the memory
// DISCs' handlers row by row, the bad food, the pizzas, the prophecy book and
// the handlers whose conditions matter. Every draw is scripted.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "floors/floor_entry.h"
#include "hero/explosions.h"
#include "hero/world_turn.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/item_action.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// A kill by a blast: the drop roll of a kind that nearly never drops, lost.
const KitDraw kNoDrop{5, 998};

std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
void RecordSound(int id) { Sounds().push_back(id); }

std::string Result1() { return gUseResultLine1; }
std::string Result2() { return gUseResultLine2; }
std::string UseMessage(int kind) { return ItemKindAt(kind).useMessage; }
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// The position of `text` in the scroll-back (1 the newest), 0 when absent.
int LogIndex(const std::string& text) {
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gMessageLog[i]) return i;
  return 0;
}

class ItemUse : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    gTileset = 2;
    gInHub = 0;
    gHeroGuardTurns = 0;
    gTotalBlast = 0;
    std::memset(gKindKnown, 0, sizeof gKindKnown);
    std::memset(gKindNamed, 0, sizeof gKindNamed);
    std::memset(gFloorItems, 0, sizeof gFloorItems);
    std::memset(gFloorItemGrid, 0, sizeof gFloorItemGrid);
    std::memset(gEventFlags, 0, sizeof gEventFlags);
    gShowUseResult = 1;
    gDiscItemSelectMode = 0;
    gChooserItemSlot = 0;
    gRetireRequest = 0;
    gActivationBoost = 0;
    gSpecialFloorRequest = 0;
    gLuckyFloorRequest = 0;
    gResonanceKind = 0;
    gHeroFullness = gHeroMaxFullness = 100;
    gHeroMaxSpirit = 8;
    gEquippedAttackSlotMask = gEquippedDefenceSlotMask = gEquippedAbilitySlotMask = gEquippedShotSlotMask = 0;
    gEquippedAttackCursed = gEquippedDefenceCursed = gEquippedAbilityCursed = 0;
    gSelItemSlot = 0;
    gSelItemSource = 0;
    gSelFromFloor = 0;
    gLastMeleeKillKind = 0;
    ClearHeroStates();
    Sounds().clear();
    gSoundEffectTrace = RecordSound;
  }
  void TearDown() override {
    gSoundEffectTrace = nullptr;
    gTileset = 0;
    gInHub = 0;
    ClearHeroStates();
    Arena::TearDown();
  }
  static void ClearHeroStates() {
    gHeroDodge = 0;
    gShotPowerUp = 0;
    gHeroAccuracyUp = 0;
    gHeroAttackUp = gHeroAttackDown = 0;
    gHeroChargedAttack = 0;
    gHeroNoRegen = 0;
    gHeroBlindSensing = 0;
    gHeroConfused = 0;
    gHeroAsleepTurns = 0;
    gHeroHaste = gHasteTurns = 0;
    gHeroSlowed = gSlowTurns = 0;
    gHungerFaster = 0;
    gHeroNoHunger = 0;
    gFadingCounter = 0;
    gAltPersonaCounter = 0;
    gScoldEpisodeTurns = 0;
    gHeroUndead = 0;
    gHeroWideAwake = 0;
    gHeroBombTurns = 0;
    gHeroFixedInPlace = 0;
    gHeldBy = 0;
    gFleshStuck1 = gFleshStuck2 = gFleshStuck3 = 0;
    gTrapsSniffed = 0;
    gAllItemsShown = 0;
  }
  // An item of `kind` in the next bag slot, selected.
  static ItemRecord& Carry(int kind) {
    ItemRecord& r = gInventory[++gInventoryCount];
    r = ItemRecord{};
    r.kind = kind;
    r.count = 1;
    r.identified = 1;
    gSelItemSlot = gInventoryCount;
    return r;
  }
  // The entry as the item action calls it for `kind`.
  static void Use(int kind, int boobyTrapped = 0) {
    gUseItemKind = kind;
    UseSelectedItem(boobyTrapped);
  }
  static void Lay(int kind, int x, int y) {
    const int r = AllocFloorItemSlot();
    gFloorItems[r].kind = kind;
    LayFloorItemOnCell(r, x, y);
  }
};

// ---- The entry -------------------------------------------------------------------

TEST_F(ItemUse, KindsWithoutAHandlerRunNothingAndLeaveNoEarlierLines) {
  for (int kind : {0, 559, 561, 595, 599, 601, 606, 628, 657, 711, 734, 800, 887, 1005, 1006, 99999, -1}) {
    SCOPED_TRACE(kind);
    std::strcpy(gUseResultLine1, "an earlier use");
    std::strcpy(gUseResultLine2, "its second line");
    gMessageLines[0][0] = 'x';
    FramesPresented();
    KitScriptRand({});
    Use(kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FramesPresented(), 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Result1(), "");
    EXPECT_EQ(Result2(), "");
    EXPECT_EQ(Line(0), "x") << "no page of its own";
  }
}

TEST_F(ItemUse, TheTablesHoldTheirHandlersWhereTheKindsSayAndNothingElse) {
  EXPECT_EQ(ItemUseHandlerOf(560), &UseItemScoldMemory);
  EXPECT_EQ(ItemUseHandlerOf(594), &UseItemSunBreathAttack);
  for (int kind : {603, 644, 645, 646}) EXPECT_EQ(ItemUseHandlerOf(kind), &UseItemBadFood) << kind;
  EXPECT_EQ(ItemUseHandlerOf(733), &UseItemNothingSpecial);
  EXPECT_EQ(ItemUseHandlerOf(888), &UseItemStudyDiscs);
  EXPECT_EQ(ItemUseHandlerOf(1004), &SetMenuMode7);
  int empty = 0;
  for (int kind = 560; kind <= 733; ++kind)
    if (ItemUseHandlerOf(kind) == nullptr) ++empty;
  EXPECT_EQ(empty, (628 - 606 + 1) + (711 - 657 + 1));
  for (int kind = 888; kind <= 1004; ++kind) EXPECT_NE(ItemUseHandlerOf(kind), nullptr) << kind;
  for (int kind : {559, 734, 887, 1005}) EXPECT_EQ(ItemUseHandlerOf(kind), nullptr) << kind;
}

// ---- The booby-trapped item -----------------------------------------------------

TEST_F(ItemUse, ABoobyTrappedItemTakesHalfTheHerosHpOrHisLifeAtOne) {
  struct Case {
    int hp;
    bool ability314;
    int hpAfter;
    int cause;
    int frames;
  };
  const Case cases[] = {
      {1, false, 0, kBlownUpItemDeathCause, 9 + 27 + 9},
      {2, false, 1, 0, 9 + 27},
      {9, false, 5, 0, 9 + 27},
      {9, true, 7, 0, 9 + 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hp << (c.ability314 ? " with 314" : ""));
    ResetWorld();
    gKindKnown[600] = 1;
    gHeroHp = c.hp;
    gAbilityActive[314] = c.ability314 ? 1 : 0;
    gHeroGuardTurns = 3;  // guard turns do not shield the hands
    gAttackConsumed = 0;
    gShowUseResult = 1;
    gUseItemPose = gHeroItemFxKind = 1;
    gHoldUpPose = 1;
    FramesPresented();
    KitScriptRand({});
    Use(600, 1);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroHp, c.hpAfter);
    EXPECT_EQ(gDeathCause, c.cause);
    EXPECT_EQ(gAttackConsumed, c.cause != 0 ? 1 : 0);
    EXPECT_EQ(gHeroDamageThisTurn, c.hpAfter == 0 ? 0 : c.hp - c.hpAfter);
    EXPECT_EQ(FramesPresented(), c.frames);
    EXPECT_EQ(gShowUseResult, 0);
    EXPECT_EQ(Line(0), "ピザが");
    EXPECT_EQ(Line(1), "爆発した！");
    EXPECT_EQ(gMessageColorKind, 2);
    EXPECT_EQ(Sounds(), std::vector<int>{180});
    EXPECT_EQ(gHeroFacing, 2);
    EXPECT_EQ(gUseItemPose + gHeroItemFxKind + gHoldUpPose + gDetonatePose + gHitFxOnHero, 0);
    EXPECT_EQ(gOverlaySelector + gBlastFrame + gShakeLevel + gDamageByBlast + gAttackerKind, 0);
    Sounds().clear();
  }
  gAbilityActive[314] = 0;
}

TEST_F(ItemUse, TheBlastFramesShakeThreeTimesWithTheHeroInHisBlastPose) {
  gKindKnown[600] = 1;
  RecordOverlayFrames({gBlastFrame, gShakeLevel, gDetonatePose});
  Use(600, 1);
  std::vector<OverlayFrame> expected(9, OverlayFrame{0, {0, 0, 0}});
  for (int pair = 1; pair <= 3; ++pair) {
    expected.push_back({1, {pair, 3, 1}});
    expected.push_back({1, {pair, 0, 1}});
  }
  for (int v = 4; v <= 24; ++v) expected.push_back({1, {v, 0, 1}});
  EXPECT_EQ(RecordedFrames(), expected);
}

TEST_F(ItemUse, TheBlastDestroysItemsOnNineCellsOpensWallsAndHitsMonstersOnlyRoundTheHero) {
  // The hero on the room's left edge (10, 15): the wall column 9 beside him.
  gTileset = 2;
  PutHero(10, 15, 6);
  gKindKnown[600] = 1;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != -1) Lay(605, 10 + dx, 15 + dy);
  Lay(602, 12, 15);  // two cells off
  const int beside = PutMonster(24, 11, 16);
  const int farther = PutMonster(24, 12, 16);
  const int below = PutMonster(24, 10, 16);
  gHeroHp = 30;
  KitScriptRand({kNoDrop, kNoDrop});
  Use(600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = 0; dx <= 1; ++dx) EXPECT_EQ(gFloorItemGrid[GridIndex(10 + dx, 15 + dy)], 0) << dx << "," << dy;
  EXPECT_EQ(gFloorItems[gFloorItemGrid[GridIndex(12, 15)]].kind, 602);
  for (int y = 14; y <= 16; ++y) EXPECT_NE(gTileMap[GridIndex(9, y)], kTileWall) << y;
  EXPECT_EQ(gTileMap[GridIndex(8, 15)], kTileWall);
  EXPECT_EQ(gTileMap[GridIndex(10, 15)], 1) << "the hero's own cell is left as it is";
  EXPECT_TRUE(RemovedFromFloor(beside, 11, 16));
  EXPECT_TRUE(RemovedFromFloor(below, 10, 16));
  EXPECT_EQ(gMonsters[farther].kind, 24);
  EXPECT_EQ(gHeroHp, 15);
}

TEST_F(ItemUse, ABlastOnTheGridsEdgeLeavesTheCellsOffTheGridAlone) {
  // Nothing is read or opened past the last column and row; the cells on
  // the grid round the corner are still reached.
  ClearFloorState();
  PutHero(63, 49, 2);
  gTileMap[GridIndex(63, 49)] = 1;
  Lay(605, 62, 48);
  KitScriptRand({});
  Use(600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorItemGrid[GridIndex(62, 48)], 0);
  EXPECT_EQ(gHeroHp, 15);
}

TEST_F(ItemUse, TheBlastArmsATankBesideTheHeroAndTheChainReachesSlotOne) {
  // Slot 1: a tank two cells right of the hero, out of his blast; slot 2: a
  // tank beside him. The blast arms slot 2, whose explosion arms slot 1; the
  // scan starts again at slot 1 and sets it off too.
  const int far = PutMonster(17, 17, 15);
  const int near = PutMonster(17, 16, 15);
  gHeroHp = 40;
  KitScriptRand({});
  Use(600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(near, 16, 15));
  EXPECT_TRUE(RemovedFromFloor(far, 17, 15));
  EXPECT_EQ(gBlastX, 17) << "slot 1 went off last";
  // 40 halved in the hands, then the tank beside him halves the rest.
  EXPECT_EQ(gHeroHp, 10);
}

TEST_F(ItemUse, AnUnknownChoosingDiscRevealsItsOwnerBeforeTheBlast) {
  struct Case {
    int kind;
    bool known;
    bool named;
    std::string revealLine;  // "" for none
    std::string blastName;
  };
  const Case cases[] = {
      {565, false, false, "なんとﾊﾞﾗのDISCは", "ロザリオ神父のDISC"},
      {590, false, true, "なんとｺﾜｽﾔﾂは", "壊し屋ボルグのDISC"},
      {565, true, false, "", Name(565)},
      {562, false, false, "", Name(562)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ResetWorld();
    std::memset(gKindKnown, 0, sizeof gKindKnown);
    std::memset(gKindNamed, 0, sizeof gKindNamed);
    std::strcpy(gUnidentifiedNames[565 - 100], "ﾊﾞﾗ");
    std::strcpy(gKindPlayerNames[590 - 100], "ｺﾜｽﾔﾂ");
    gKindKnown[c.kind] = c.known ? 1 : 0;
    gKindNamed[c.kind] = c.named ? 1 : 0;
    gHeroHp = 20;
    FramesPresented();
    KitScriptRand({});
    Use(c.kind, 1);
    EXPECT_TRUE(DrawsUsedUp());
    const int blast = LogIndex(c.blastName + "が");
    ASSERT_GT(blast, 0);
    if (c.revealLine.empty()) {
      EXPECT_EQ(FramesPresented(), 9 + 27);
      EXPECT_EQ(gKindKnown[c.kind], c.known ? 1 : 0);
    } else {
      EXPECT_GT(LogIndex(c.revealLine), blast) << "the reveal came first";
      EXPECT_GT(LogIndex(c.blastName + "だった！"), blast);
      EXPECT_EQ(gKindKnown[c.kind], 1);
      EXPECT_EQ(FramesPresented(), 6 + 9 + 9 + 27);
    }
  }
}

TEST_F(ItemUse, TheItemActionUsesUpTheBombAndShowsNoResultLines) {
  gKindKnown[600] = 1;
  ItemRecord& pizza = Carry(600);
  pizza.special = 2;
  gHeroHp = 20;
  gHeroFullness = 10;
  KitScriptRand({{1, 5}});  // the item ghost's roll of the using-up
  UseOrEquipSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventoryCount, 0);
  EXPECT_EQ(gHeroFullness, 10) << "the pizza was not eaten";
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(Line(0), "ピザが");
  EXPECT_EQ(gTurnTaken, 1);
}

// ---- The memory DISCs, row by row ---------------------------------------------------

TEST_F(ItemUse, EachMemoryDiscPlaysItsLinesAndGrantsItsState) {
  struct Row {
    const char* what;
    int kind;
    std::vector<KitDraw> draws;
    std::function<void()> setUp;
    std::vector<int> sounds;
    int frames;  // -1: waits for keys
    std::string line1;  // "=" the use message
    std::string line2;
    std::function<bool()> state;
  };
  const std::string use = "=";
  const Row rows[] = {
      {"560 scolded", 560, {{2, 3}}, [] { gHeroFacing = 9; }, {}, -1, use, "",
       [] { return gScoldEpisodeTurns == 1 && gHeroFacing == 6 && Logged("「使えねえヤツだな」と親方が…"); }},
      {"562 grown", 562, {{0, 14}}, [] { gHeroLevel = 4; }, {142, 173, 173}, -1, use, "",
       [] { return gHeroLevel == 5 && gHeroExp == gExpTable[4] && gHeroMaxHp == 33 && gLevelUpPending == 0; }},
      {"562 at level 99", 562, {}, [] { gHeroLevel = 99; }, {}, 12, "これ以上成長できなかった…", "",
       [] { return gHeroLevel == 99; }},
      {"563", 563, {}, nullptr, {153}, 12, use, "", [] { return gHeroBlindSensing == 1; }},
      {"564", 564, {}, nullptr, {173, 184}, 12, use, "",
       [] { return gTrapsSniffed == 1 && Line(0) == "クンクン…クンクンクン…" && !Logged(Line(0)); }},
      {"565", 565, {}, nullptr, {}, 0, use, "", [] { return gDiscItemSelectMode == 3 && gChooserItemSlot == 4; }},
      {"566", 566, {{1, 3}}, nullptr, {173, 182}, 44, use, "",
       [] { return gHeroDodge == 1 && Line(0) == "「風を読め…"; }},
      {"567", 567, {}, nullptr, {}, 0, use, "", [] { return gDiscItemSelectMode == 1 && gChooserItemSlot == 4; }},
      {"568", 568, {{0, 3}}, nullptr, {173, 182}, 44, use, "", [] { return gShotPowerUp == 1; }},
      {"569 cancels the weakness", 569, {{4, 4}}, [] { gHeroAttackDown = 1; }, {173, 173, 182}, -1, use, "",
       [] { return gHeroAttackUp == 0 && gHeroAttackDown == 0 && Logged("「兄さん…なぜオレをかばったんだ…」"); }},
      {"569", 569, {{0, 4}}, nullptr, {173, 173, 182}, -1, use, "", [] { return gHeroAttackUp == 1; }},
      {"570", 570, {{2, 3}}, nullptr, {173, 182}, 44, use, "",
       [] { return gHeroChargedAttack == 1 && gHeroHp == 30 && gEventFlags[33] == 0; }},
      {"570 undead", 570, {{2, 3}}, [] { gHeroUndead = 1; }, {173, 182, 105}, 44 + 10 + 6 + 15,
       "酷いダメージを受けて回復しない！", "",
       [] { return gHeroHp == 1 && gHeroNoRegen == 1 && gEventFlags[33] == 1 && gHitFxOnHero == 0; }},
      {"572", 572, {{3, 3}}, nullptr, {173, 182}, 44, use, "", [] { return gHeroAccuracyUp == 1 && gAuraFxKind == 3; }},
      {"573", 573, {}, nullptr, {184}, 12, use, "", [] { return gAllItemsShown == 1; }},
      {"574", 574, {}, nullptr, {134}, 12, use, "", [] { return gHeroConfused == 1; }},
      {"575", 575, {}, nullptr, {132}, 12, use, "", [] { return gHeroAsleepTurns == 1; }},
      {"575 wide awake", 575, {}, [] { gHeroWideAwake = 5; }, {}, 12, "10時間熟睡した気分になっていて",
       "眠くならなかった！", [] { return gHeroAsleepTurns == 0; }},
      {"575 ability 351", 575, {}, [] { gAbilityActive[351] = 1; }, {}, 12, "装備DISCの効果によって",
       "眠くならなかった！", [] { return gHeroAsleepTurns == 0; }},
      {"576", 576, {}, nullptr, {}, 12, use, "", [] { return gHeroBombTurns == 1; }},
      {"577", 577, {}, nullptr, {123, 102, 232}, 12 + 52 + 52, use, "",
       [] { return gFadingCounter == 1 && gBurstFxStep == 0 && gOverlaySelector == 0; }},
      {"578", 578, {}, nullptr, {154}, 12, use, "", [] { return gHeroHaste == 1 && gHasteTurns == 0; }},
      {"578 slowed", 578, {}, [] { gHeroSlowed = 1; gSlowTurns = 3; }, {}, 12, use, "",
       [] { return gHeroSlowed == 0 && gSlowTurns == 0 && gHeroHaste == 0; }},
      {"580", 580, {}, [] { gHeroFacing = 1; gHeldBy = 3; gHeroConfused = 1; gFleshStuck2 = 1; gHeroBombTurns = 4; },
       {168}, 22, use, "",
       [] {
         return gAltPersonaCounter == 1 && gHeldBy == 0 && gHeroConfused == 0 && gFleshStuck2 == 0 &&
                gHeroBombTurns == 0 && gHeroFacing == 4 && gSparkFxStep == 0;
       }},
      {"581", 581, {}, nullptr, {}, 12, "", "", [] { return true; }},
      {"582 with nothing to drain", 582, {}, nullptr, {}, 12, use, "", [] { return true; }},
      {"583", 583, {}, nullptr, {173, 173}, -1, "必ず頂上まで登りつめてやる！", "",
       [] { return gRetireRequest == 1; }},
      {"584 cancels the strength", 584, {{1, 4}}, [] { gHeroAttackUp = 1; }, {173, 151, 164}, -1, use, "",
       [] { return gHeroAttackUp == 0 && gHeroAttackDown == 0; }},
      {"585", 585, {{0, 1}}, [] { gHeroNoHunger = 1; }, {173, 164}, -1, use, "",
       [] { return gHungerFaster == 1 && gHeroNoHunger == 0; }},
      {"586 at level 1", 586, {{0, 14}}, nullptr, {173, 142}, 48, "ガルネオはレベルが上がった！", "",
       [] { return gHeroLevel == 2 && gHeroExp == gExpTable[1] && gLevelUpPending == 0; }},
      {"586 at level 5", 586, {}, [] { gHeroLevel = 5; gHeroHp = 8; }, {173, 151}, 40, use, "",
       [] { return gHeroLevel == 4 && gHeroHp == 1 && gHeroMaxHp == 20 && gHeroExp == gExpTable[4] - 1; }},
      {"588", 588, {{2, 2}}, [] { PutMonster(24, 20, 20); gMonsters[1].sleep = 9; gMonsters[1].attackBonus = 49; },
       {173, 173, 173}, -1, use, "",
       [] { return gMonsters[1].sleep == 0 && gMonsters[1].attackBonus == 50 && Logged("全ての敵が目を覚ました！"); }},
      {"588 names the last kill", 588, {{0, 2}}, [] { gLastMeleeKillKind = 24; }, {173, 173, 173}, -1, use, "",
       [] { return Logged(std::string("「") + gMonsterKinds[24].name + "は"); }},
      {"589", 589, {{1, 1}}, nullptr, {173, 182}, 44, use, "", [] { return gActivationBoost == 1; }},
      {"590", 590, {}, nullptr, {}, 0, use, "", [] { return gDiscItemSelectMode == 2; }},
      {"591", 591, {{0, 1}}, nullptr, {173, 182}, 32, use, "",
       [] {
         return gHeroDodge == 1 && gHeroAccuracyUp == 1 && gHeroAttackUp == 1 && gHeroHaste == 1 &&
                gActivationBoost == 1 && gLuckyFloorRequest == 1;
       }},
      {"592", 592, {}, nullptr, {}, 0, use, "", [] { return gDiscItemSelectMode == 4; }},
      {"594", 594, {{2, 2}}, [] { Carry(850).containerFree = 3; Carry(850).containerFree = 10; }, {173, 182}, 44,
       "波紋のツボの容量が増えた！", "",
       [] { return gHeroChargedAttack == 1 && gInventory[5].containerFree == 4 && gInventory[6].containerFree == 10; }},
      {"594 undead", 594, {{0, 2}}, [] { gHeroUndead = 1; Carry(850).containerFree = 3; }, {173, 182, 105},
       44 + 10 + 6 + 15, "酷いダメージを受けて回復しない！", "",
       [] { return gHeroHp == 1 && gEventFlags[33] == 0 && gInventory[5].containerFree == 3; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ResetWorld();
    ClearHeroStates();
    gDiscItemSelectMode = 0;
    gActivationBoost = 0;
    gLuckyFloorRequest = 0;
    std::memset(gEventFlags, 0, sizeof gEventFlags);
    for (int i = 0; i < 3; ++i) Carry(600);
    Carry(row.kind);  // slot 4, selected
    gUseItemPose = 1;
    if (row.setUp) row.setUp();
    gSelItemSlot = 4;
    Sounds().clear();
    FramesPresented();
    KitScriptRand(row.draws);
    Use(row.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Sounds(), row.sounds);
    if (row.frames >= 0) {
      EXPECT_EQ(FramesPresented(), row.frames);
    }
    EXPECT_EQ(Result1(), row.line1 == use ? UseMessage(row.kind) : row.line1);
    EXPECT_EQ(Result2(), row.line2);
    EXPECT_TRUE(row.state());
    EXPECT_EQ(gUseItemPose, 0);
    EXPECT_EQ(gOverlaySelector + gAuraFxStep, 0);
  }
  gAbilityActive[351] = 0;
}

TEST_F(ItemUse, TheAuraRunsTwentyStepsUnderTheEffectRows) {
  Carry(566);
  RecordOverlayFrames({gAuraFxStep});
  KitScriptRand({{0, 3}});
  Use(566);
  EXPECT_TRUE(DrawsUsedUp());
  std::vector<OverlayFrame> expected = Frames(0, std::vector<int>(24, 0));
  for (int v = 1; v <= 20; ++v) expected.push_back({1, {v}});
  EXPECT_EQ(RecordedFrames(), expected);
  EXPECT_EQ(gAuraFxKind, 8);
}

TEST_F(ItemUse, TheFlyingDiscQuiversRisesAndLandsInAnotherRoom) {
  MakeRoom(2, 40, 10, 45, 15);
  Carry(579);
  RecordOverlayFrames({gWarpPose, gHeroLiftPx, gHeroRiseShown});
  KitScriptRand({{42, 55}, {12, 36}});  // the landing cell
  Use(579);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroX, 42);
  EXPECT_EQ(gHeroY, 12);
  EXPECT_EQ(gHeroHidden + gHeroRiseShown + gWarpPose + gOverlaySelector, 0);
  const std::vector<OverlayFrame>& frames = RecordedFrames();
  ASSERT_GE(frames.size(), 36u);
  // 12 frames of pause, four quivers 1, 2, 3, 2, then the rise from 160.
  for (int i = 0; i < 16; ++i) {
    static constexpr int kQuiver[4] = {1, 2, 3, 2};
    EXPECT_EQ(frames[12 + i], (OverlayFrame{1, {kQuiver[i % 4], 0, 0}})) << i;
  }
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frames[28 + i], (OverlayFrame{1, {0, 160 - 20 * i, 1}})) << i;
  ASSERT_GE(Sounds().size(), 5u);
  EXPECT_EQ(std::vector<int>(Sounds().begin(), Sounds().begin() + 5), (std::vector<int>{219, 219, 219, 219, 216}));
  EXPECT_EQ(Result1(), UseMessage(579));
}

TEST_F(ItemUse, TheDrainingDiscLeavesOneChargeInEveryHealingDisc) {
  Carry(401).count = 7;
  Carry(401).count = 12;
  Carry(582);
  KitScriptRand({});
  FramesPresented();
  Use(582);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[1].count, 1);
  EXPECT_EQ(gInventory[2].count, 1);
  EXPECT_EQ(Sounds(), std::vector<int>{175});
  EXPECT_EQ(FramesPresented(), 22);
  EXPECT_EQ(Result1(), Name(401) + "が");
  EXPECT_EQ(Result2(), "残り １ になってしまった！！");
}

TEST_F(ItemUse, TheBomberDiscRemovesMarksOrMarksOneItemOrNoneAtAll) {
  // A mark anywhere: every mark goes, nothing new is marked, no draw.
  Carry(712).special = 2;
  Carry(600);
  Carry(587);
  KitScriptRand({});
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[1].special, 0);
  EXPECT_EQ(gInventory[2].special, 0);
  EXPECT_EQ(Result1(), UseMessage(587));

  // No mark: draws until an item of the right kinds takes one; a DISC of
  // kind 100 and an item already special are passed over.
  gInventoryCount = 0;
  Carry(100);
  Carry(802).special = 1;
  Carry(950);
  Carry(587);
  KitScriptRand({{0, 3}, {1, 3}, {2, 3}});
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[1].special, 0);
  EXPECT_EQ(gInventory[3].special, 2);
  EXPECT_EQ(Result1(), "う～む　どうだったかな……？");
  EXPECT_EQ(Result2(), "自信がない…");
  EXPECT_TRUE(Logged("何かのｱｲﾃﾑが爆弾になったかも…"));

  // Used from the floor with an empty bag: no draw at all, the same doubt.
  gInventoryCount = 0;
  std::memset(gInventory, 0, sizeof gInventory);
  KitScriptRand({});
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Result2(), "自信がない…");

  // Fifty draws that find nothing suitable: the same doubt, nothing marked.
  Carry(100);
  std::vector<KitDraw> fifty(50, KitDraw{0, 0});
  KitScriptRand(fifty);
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[1].special, 0);
  EXPECT_EQ(Result2(), "自信がない…");
}

TEST_F(ItemUse, TheSharpGazeWrapsOnlyTheWornDiscsInTheDarkAura) {
  // Nothing worn: nothing happens, no draw.
  Carry(593);
  KitScriptRand({});
  Use(593);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Result1(), "なにも起こらなかった･･･");

  // Only a cursed defence DISC worn.
  gInventoryCount = 0;
  Carry(100).curse = 1;
  Carry(200).curse = 1;
  Carry(593);
  gEquippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gEquippedDefenceCursed = 1;
  gEquippedAttackCursed = 1;  // no slot under it
  gHeroFacing = 7;
  RecordOverlayFrames({gGazeFxStep});
  FramesPresented();
  KitScriptRand({{1, 1}});
  Use(593);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gInventory[2].curse, 2);
  EXPECT_EQ(gInventory[1].curse, 1);
  EXPECT_EQ(gEquippedDefenceCursed, 0);
  EXPECT_EQ(gEquippedAttackCursed, 1);
  EXPECT_EQ(gHeroFacing, 7);
  EXPECT_EQ(Result1(), "なんと装備しているDISCが");
  EXPECT_EQ(Result2(), "漆黒の殺意に包まれた！");
  EXPECT_FALSE(Logged("「ようこそ…漆黒の世界へ」")) << "the gaze's lines are not logged";
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 173, 225}));
  int gazeFrames = 0;
  for (const OverlayFrame& f : RecordedFrames()) gazeFrames += f.triggers[0] != 0 ? 1 : 0;
  EXPECT_EQ(gazeFrames, 20);
}

TEST_F(ItemUse, HubRefusals) {
  gInHub = 1;
  for (int kind : {564, 571, 573, 574, 579, 580, 583}) {
    SCOPED_TRACE(kind);
    Sounds().clear();
    gSpecialFloorRequest = 9;
    KitScriptRand({});
    Use(kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Result1(), "しかし何も起こらなかった…");
    EXPECT_EQ(Result2(), "");
    EXPECT_EQ(gTrapsSniffed + gAllItemsShown + gHeroConfused + gAltPersonaCounter + gRetireRequest, 0);
    EXPECT_EQ(Sounds(), kind == 564 ? std::vector<int>{173} : std::vector<int>{});
    if (kind == 571) {
      EXPECT_EQ(gSpecialFloorRequest, 0) << "the prophecy book clears the request first";
    }
  }
}

// ---- Foods ------------------------------------------------------------------------

TEST_F(ItemUse, PizzasFillTheStomachAndGrowItWhenFull) {
  struct Case {
    int kind;
    int fullness, max;
    int fullnessAfter, maxAfter;
    std::string line1;
  };
  const Case cases[] = {
      {600, 10, 100, 60, 100, "="},
      {600, 80, 100, 100, 100, "お腹がいっぱいになった。"},
      {600, 100, 100, 102, 102, "最大満腹度が102になった。"},
      {600, 998, 998, 999, 999, "最大満腹度が999になった。"},
      {600, 999, 999, 999, 999, "お腹がいっぱいになった。"},
      {602, 100, 100, 104, 104, "最大満腹度が104になった。"},
      {602, 0, 100, 100, 100, "お腹がいっぱいになった。"},
      {605, 50, 100, 60, 100, "="},
      {605, 100, 100, 101, 101, "最大満腹度が101になった。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.fullness << "/" << c.max);
    gHeroFullness = c.fullness;
    gHeroMaxFullness = c.max;
    gHungerTicks = 7;
    FramesPresented();
    KitScriptRand({});
    Use(c.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FramesPresented(), 0);
    EXPECT_EQ(gHeroFullness, c.fullnessAfter);
    EXPECT_EQ(gHeroMaxFullness, c.maxAfter);
    EXPECT_EQ(gHungerTicks, 0);
    EXPECT_EQ(Result1(), c.line1 == "=" ? UseMessage(c.kind) : c.line1);
    EXPECT_EQ(Result2(), "");
  }
}

TEST_F(ItemUse, TheHugePizzaFillsAndWeighsTheHeroDown) {
  struct Case {
    const char* what;
    int haste, ability396;
    int hasteAfter, slowedAfter;
    bool heavy;
  };
  const Case cases[] = {
      {"slowed", 0, 0, 0, 1, true},
      {"hastened: the haste ends", 1, 0, 0, 0, true},
      {"ability 396", 0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearHeroStates();
    Sounds().clear();
    gHeroFullness = 20;
    gHeroMaxFullness = 995;
    gHeroHaste = static_cast<uint8_t>(c.haste);
    gHasteTurns = 4;
    gAbilityActive[396] = static_cast<uint8_t>(c.ability396);
    KitScriptRand({});
    Use(604);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroMaxFullness, 999);
    EXPECT_EQ(gHeroFullness, 999);
    EXPECT_EQ(gHeroHaste, c.hasteAfter);
    EXPECT_EQ(gHeroSlowed, c.slowedAfter);
    EXPECT_EQ(Result1(), "最大満腹度が999になった。");
    EXPECT_EQ(Result2(), c.heavy ? "お腹がいっぱいで動きが重い…" : "");
    EXPECT_EQ(Sounds(), c.heavy ? std::vector<int>{162} : std::vector<int>{});
  }
  gAbilityActive[396] = 0;
}

TEST_F(ItemUse, BadFoodRollsItsHarmWithTheThreeAdjustmentsInOrder) {
  struct Case {
    const char* what;
    int draw;
    int level, maxHp, maxSpirit;
    int resonance;
    // After: HP, maximum HP, spirit, maximum spirit, level.
    int hp, maxHpAfter, spirit, maxSpiritAfter, levelAfter;
    std::string line1, line2;
    int sound;
  };
  const Case cases[] = {
      {"r 0", 0, 3, 30, 8, 0, 1, 30, 6, 8, 3, "グエッ！", "ひどいダメージを受けた！", 164},
      {"r 1", 1, 3, 30, 8, 0, 20, 30, 3, 8, 3, "グエッ！", "精神力が下がってしまった！", 164},
      {"r 2", 2, 3, 30, 8, 0, 20, 30, 6, 7, 3, "グエエエエッ！", "最大精神力が下がってしまった！", 164},
      {"r 2 without spirit becomes 0", 2, 3, 30, 0, 0, 1, 30, 0, 0, 3, "グエッ！", "ひどいダメージを受けた！", 164},
      {"r 3", 3, 3, 30, 8, 0, 15, 25, 6, 8, 3, "グエエエエッ！", "最大HPが下がってしまった！", 164},
      {"r 4", 4, 3, 30, 8, 0, 17, 27, 6, 8, 2, "グエエエエｴｴｴッ！", "レベルが下がってしまった！", 151},
      {"r 4 at level 1 becomes 3", 4, 1, 30, 8, 0, 15, 25, 6, 8, 1, "グエエエエッ！", "最大HPが下がってしまった！",
       164},
      {"r 4 at level 1 with 5 HP becomes 0", 4, 1, 5, 8, 0, 1, 5, 6, 8, 1, "グエッ！", "ひどいダメージを受けた！", 164},
      {"the gourmet resonance", -1, 3, 30, 8, 120, 20, 30, 6, 8, 3, "「ンまァア～～い！」", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    Sounds().clear();
    gHeroLevel = static_cast<uint8_t>(c.level);
    gHeroExp = 0;
    gHeroMaxHp = c.maxHp;
    gHeroHp = c.maxHp == 5 ? 5 : 20;
    gHeroMaxSpirit = c.maxSpirit;
    gHeroSpirit = c.maxSpirit == 0 ? 0 : 6;
    gResonanceKind = c.resonance;
    gHeroFullness = 50;
    gHeroMaxFullness = 60;
    gHeroItemFxKind = 3;
    FramesPresented();
    KitScriptRand(c.draw < 0 ? std::vector<KitDraw>{} : std::vector<KitDraw>{{c.draw, 4}});
    Use(603);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroHp, c.hp);
    EXPECT_EQ(gHeroMaxHp, c.maxHpAfter);
    EXPECT_EQ(gHeroSpirit, c.spirit);
    EXPECT_EQ(gHeroMaxSpirit, c.maxSpiritAfter);
    EXPECT_EQ(gHeroLevel, c.levelAfter);
    if (c.levelAfter < c.level) {
      EXPECT_EQ(gHeroExp, gExpTable[c.levelAfter] - 1);
    }
    EXPECT_EQ(gHeroFullness, 60);
    EXPECT_EQ(Result1(), c.line1);
    EXPECT_EQ(Result2(), c.line2);
    EXPECT_EQ(gHeroItemFxKind, 0);
    EXPECT_EQ(gHitFxOnHero, 0);
    EXPECT_EQ(FramesPresented(), c.sound == 0 ? 10 : 20);
    EXPECT_EQ(Sounds(), c.sound == 0 ? std::vector<int>{} : std::vector<int>{c.sound});
  }
  gResonanceKind = 0;
}

// ---- The prophecy book --------------------------------------------------------------

TEST_F(ItemUse, TheProphecyBookPredictsTheNextFloorUnlessTheFloorIsFixed) {
  struct Case {
    const char* what;
    int area, floor, variant;
    bool carries716;
    int draw;
    int request;
    std::string line3, line4, when;
  };
  const std::string next = "すると次の階で…」";
  const std::string here = "するとこの階で…」";
  const Case cases[] = {
      {"a monster house", 2, 3, 0, false, 0, 1, "「ﾓﾝｽﾀｰﾊｳｽでﾎﾞｺﾎﾞｺに殴られて", "リタイアだァーッ！」", next},
      {"the lucky thief", 2, 3, 0, false, 4, 5, "「泥棒大成功！", "ｶﾞﾙﾈｵはほんとにラッキー！」", next},
      {"the strongest", 3, 40, 0, false, 12, 13, "「俺が最強だぁああああ―――ッ！」", "", next},
      {"the last draw", 2, 3, 0, false, 14, 15, "「時を制する者に囲まれて", "リタイアだァーッ！」", next},
      {"dungeon 4 with item 716", 4, 7, 0, true, 2, 7, "「大部屋ﾓﾝｽﾀｰﾊｳｽだ！", "ｶﾞﾙﾈｵは考えるのをやめた。」", next},
      {"dungeon 4 without it", 4, 7, 0, false, 2, 3, "「体中の血を吸われて", "リタイアだァーッ！」", next},
      {"dungeon 1 floor 11", 1, 11, 0, false, 3, 0, "「ベンキを舐めさせられて", "リタイアだァーッ！」", next},
      {"dungeon 1 floor 12, variant 2", 1, 12, 2, false, 3, 0, "「爆発で粉々にされて", "リタイアだァーッ！」", here},
      {"dungeon 2 floor 30", 2, 30, 0, false, 3, 0, "「真実に到達できなくて", "リタイアだァーッ！」", here},
      {"dungeon 3 floor 98", 3, 98, 0, false, 3, 0, "「腹に石を詰められて", "リタイアだァーッ！」", next},
      {"dungeon 3 floor 99", 3, 99, 0, false, 3, 0, "「腹に石を詰められて", "リタイアだァーッ！」", here},
      {"dungeon 5 floor 19", 5, 19, 0, false, 3, 0, "「記憶をマダム・ミラに奪われて", "リタイアだァーッ！」", next},
      {"dungeon 5 floor 50", 5, 50, 0, false, 3, 0, "「監獄の最上階で力つきて", "リタイアだァーッ！」", here},
      {"dungeon 6 floor 29", 6, 29, 0, false, 3, 0, "「何か別のものに作り変えられて", "リタイアだァーッ！」", next},
      {"dungeon 6 floor 30", 6, 30, 0, false, 3, 0, "「何か別のものに作り変えられて", "リタイアだァーッ！」", here},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    gArea = static_cast<uint8_t>(c.area);
    gFloor = c.floor;
    gFloor12Variant = c.variant;
    if (c.carries716) Carry(716);
    Carry(571);
    Sounds().clear();
    KitScriptRand({{c.draw, 14}});
    Use(571);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gSpecialFloorRequest, c.request);
    EXPECT_EQ(Line(3), c.line3);
    EXPECT_EQ(Line(4), c.line4);
    EXPECT_EQ(Line(0), "「ｶﾞﾙﾈｵはﾀﾞﾝｼﾞｮﾝを歩いていました。");
    EXPECT_EQ(Line(1), c.when);
    EXPECT_TRUE(Logged("あ…新しい予知が…現れた…ぞ…"));
    EXPECT_EQ(Sounds(), (std::vector<int>{173, 118, 118}));
    EXPECT_EQ(gHoldUpPose, 0);
    EXPECT_EQ(Result1(), UseMessage(571));
  }
  gFloor12Variant = 0;
}

}  // namespace
