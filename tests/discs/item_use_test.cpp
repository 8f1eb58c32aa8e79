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
#include "audio/audio_state.h"
#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "floors/floor_entry.h"
#include "hero/explosions.h"
#include "turn/world_turn.h"
#include "items/bag.h"
#include "items/chosen_items.h"
#include "items/item_action.h"
#include "items/item_commands.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "resources/resource_state.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// A kill by a blast: the drop roll of a kind that nearly never drops, lost.
const KitDraw kNoDrop{5, 998};

// Kept outside the fixture because the trace hook is a plain function. Tests that run several
// cases in a loop empty it themselves, since SetUp runs only once for the whole loop.
std::vector<int>& Sounds() {
  static std::vector<int> s;
  return s;
}
void RecordSound(int id) { Sounds().push_back(id); }

// Turning the character arrays into strings makes EXPECT_EQ compare the text and not the
// addresses.
std::string Result1() { return gDiscState.useResultLine1; }
std::string Result2() { return gDiscState.useResultLine2; }
// The expected text comes from the catalogue, so these tests check that the right kind's message
// is shown and not how it is worded.
std::string UseMessage(int kind) { return ItemKindAt(kind).useMessage; }
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }

// The position of `text` in the scroll-back (1 the newest), 0 when absent.
int LogIndex(const std::string& text) {
  // Entry 1 is the newest, so a larger result means an older line and the first match is the
  // latest time the text was shown. Tests of order compare two results, and must first rule out
  // the 0 for an absent text.
  for (int i = 1; i <= kMessageLogEntries; ++i)
    if (text == gFrameState.messageLog[i]) return i;
  return 0;
}

// Use() goes straight to the entry and needs no carried item, while Carry() fills the bag for
// handlers that look at the selected slot or search the bag. Tests of the whole path, with the
// item used up afterwards, call UseOrEquipSelectedItem instead.
class ItemUse : public Arena {
 protected:
  // Floor records, the grid that indexes them, the known kinds and the event flags are cleared
  // together with the hero's states, because many handlers change what they do according to a
  // state left by an earlier use.
  void SetUp() override {
    Arena::SetUp();
    gFloorState.tileset = 2;
    gFloorState.inHub = 0;
    gHeroState.heroGuardTurns = 0;
    gHeroState.totalBlast = 0;
    // With every kind unknown, item names in messages are the unidentified ones. A test that
    // expects a real name, such as the pizza's, has to mark the kind as known.
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
    std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
    // The grid holds indexes into the floor records, so the two are cleared as a pair. Clearing
    // only one would leave cells that point at empty records.
    std::memset(gFloorState.floorItems, 0, sizeof gFloorState.floorItems);
    std::memset(gFloorState.floorItemGrid, 0, sizeof gFloorState.floorItemGrid);
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
    gItemState.showUseResult = 1;
    gItemState.discItemSelectMode = 0;
    gItemState.chooserItemSlot = 0;
    gDiscState.retireRequest = 0;
    gDiscState.activationBoost = 0;
    gFloorState.specialFloorRequest = 0;
    gFloorState.luckyFloorRequest = 0;
    gDiscState.resonanceKind = 0;
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gHeroState.heroMaxSpirit = 8;
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = gItemState.equippedAbilityCursed = 0;
    gItemState.selItemSlot = 0;
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    gHeroState.lastMeleeKillKind = 0;
    ClearHeroStates();
    Sounds().clear();
    gSoundState.soundEffectTrace = RecordSound;
  }
  // The hook and the floor settings are put back before the base teardown, so other tests in the
  // same program do not inherit this tileset or a hero with lasting states.
  void TearDown() override {
    gSoundState.soundEffectTrace = nullptr;
    gFloorState.tileset = 0;
    gFloorState.inHub = 0;
    ClearHeroStates();
    Arena::TearDown();
  }
  // Also called between the rows of a loop. Most rows check that a state was granted, and a state
  // left over from the row before would let such a check pass without the handler doing anything.
  static void ClearHeroStates() {
    gHeroState.heroDodge = 0;
    gHeroState.shotPowerUp = 0;
    gHeroState.heroAccuracyUp = 0;
    gHeroState.heroAttackUp = gHeroState.heroAttackDown = 0;
    gHeroState.heroChargedAttack = 0;
    gHeroState.heroNoRegen = 0;
    gHeroState.heroBlindSensing = 0;
    gHeroState.heroConfused = 0;
    gHeroState.heroAsleepTurns = 0;
    gHeroState.heroHaste = gHeroState.hasteTurns = 0;
    gHeroState.heroSlowed = gHeroState.slowTurns = 0;
    gHeroState.hungerFaster = 0;
    gHeroState.heroNoHunger = 0;
    gHeroState.fadingCounter = 0;
    gHeroState.altPersonaCounter = 0;
    gHeroState.scoldEpisodeTurns = 0;
    gHeroState.heroUndead = 0;
    gHeroState.heroWideAwake = 0;
    gHeroState.heroBombTurns = 0;
    gHeroState.heroFixedInPlace = 0;
    gHeroState.heldBy = 0;
    gHeroState.fleshStuck1 = gHeroState.fleshStuck2 = gHeroState.fleshStuck3 = 0;
    gRenderState.trapsSniffed = 0;
    gRenderState.allItemsShown = 0;
  }
  // An item of `kind` in the next bag slot, selected.
  static ItemRecord& Carry(int kind) {
    // Slots count from 1. The new item is also selected, so a helper call made after the DISC
    // under test moves the selection away from it and the caller has to set the slot back.
    ItemRecord& r = gItemState.inventory[++gItemState.inventoryCount];
    r = ItemRecord{};
    r.kind = kind;
    r.count = 1;
    r.identified = 1;
    gItemState.selItemSlot = gItemState.inventoryCount;
    return r;
  }
  // The entry as the item action calls it for `kind`.
  static void Use(int kind, int boobyTrapped = 0) {
    // The entry takes the kind from this field and not from the selected record, so a test can use
    // a kind that is not in the bag.
    gItemState.useItemKind = kind;
    UseSelectedItem(boobyTrapped);
  }
  static void Lay(int kind, int x, int y) {
    // A free record is taken and given its kind before it is laid, so the cell never points at a
    // record without an item.
    const int r = AllocFloorItemSlot();
    gFloorState.floorItems[r].kind = kind;
    LayFloorItemOnCell(r, x, y);
  }
};

// ---- The entry -------------------------------------------------------------------

TEST_F(ItemUse, KindsWithoutAHandlerRunNothingAndLeaveNoEarlierLines) {
  // The list takes kinds on both sides of the table edges, both ends of the two empty stretches,
  // and values far outside such as 99999 and -1, which must not be used as an index.
  for (int kind : {0, 559, 561, 595, 599, 601, 606, 628, 657, 711, 734, 800, 887, 1005, 1006, 99999, -1}) {
    SCOPED_TRACE(kind);
    // Both result lines are filled with old text to show that the entry clears them even when it
    // finds nothing to run. Otherwise the item action could show the lines of the previous use.
    std::strcpy(gDiscState.useResultLine1, "an earlier use");
    std::strcpy(gDiscState.useResultLine2, "its second line");
    // A marker on the visible page. The entry may clear the result lines, but it must leave the
    // message page as it was.
    gFrameState.messageLines[0][0] = 'x';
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
  // 606 to 628 makes 23 empty entries and 657 to 711 makes 55, so 78 are expected. A handler added
  // to or dropped from the first table changes this count.
  EXPECT_EQ(empty, (628 - 606 + 1) + (711 - 657 + 1));
  // The second table has no gaps, so here the check is made entry by entry rather than by
  // counting.
  for (int kind = 888; kind <= 1004; ++kind) EXPECT_NE(ItemUseHandlerOf(kind), nullptr) << kind;
  for (int kind : {559, 734, 887, 1005}) EXPECT_EQ(ItemUseHandlerOf(kind), nullptr) << kind;
}

// ---- The booby-trapped item -----------------------------------------------------

TEST_F(ItemUse, ABoobyTrappedItemTakesHalfTheHerosHpOrHisLifeAtOne) {
  // The loss is half the HP rounded down: 9 loses 4 and ends at 5, and 2 loses 1. Ability 314
  // halves the loss again, so 9 loses 2 and ends at 7. At 1 HP the half would be 0, and the hero
  // dies instead.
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
    // Each case starts from a fresh world, so everything the case depends on, such as the known
    // kind and the guard turns, has to be set after this call.
    ResetWorld();
    gItemState.kindKnown[600] = 1;
    gHeroState.heroHp = c.hp;
    gItemState.abilityActive[314] = c.ability314 ? 1 : 0;
    gHeroState.heroGuardTurns = 3;  // guard turns do not shield the hands
    gMonsterState.attackConsumed = 0;
    // The flag starts at 1, so the 0 checked below shows that the blast turns the result lines
    // off. The blast has its own message and the item's text must not follow it.
    gItemState.showUseResult = 1;
    gRenderState.useItemPose = gRenderState.heroItemFxKind = 1;
    gRenderState.holdUpPose = 1;
    FramesPresented();
    KitScriptRand({});
    Use(600, 1);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    // Only a death marks the attack as consumed. It also adds 9 frames and leaves the damage of
    // the turn at 0, while a survivor's damage is the HP he lost.
    EXPECT_EQ(gMonsterState.attackConsumed, c.cause != 0 ? 1 : 0);
    EXPECT_EQ(gHeroState.heroDamageThisTurn, c.hpAfter == 0 ? 0 : c.hp - c.hpAfter);
    EXPECT_EQ(FramesPresented(), c.frames);
    EXPECT_EQ(gItemState.showUseResult, 0);
    EXPECT_EQ(Line(0), "ピザが");
    EXPECT_EQ(Line(1), "爆発した！");
    EXPECT_EQ(gFrameState.messageColorKind, 2);
    EXPECT_EQ(Sounds(), std::vector<int>{180});
    EXPECT_EQ(gHeroState.heroFacing, 2);
    // The poses and effect fields are added up so that one check covers them. Any of them left on
    // would keep drawing the blast or the raised item after the use.
    EXPECT_EQ(gRenderState.useItemPose + gRenderState.heroItemFxKind + gRenderState.holdUpPose + gRenderState.detonatePose + gRenderState.hitFxOnHero, 0);
    EXPECT_EQ(gEffectState.overlaySelector + gEffectState.blastFrame + gRenderState.shakeLevel + gHeroState.damageByBlast + gHeroState.attackerKind, 0);
    // SetUp cleared the list only before the first case, so it is emptied here, or the next case
    // would find two sounds instead of one.
    Sounds().clear();
  }
  // Cleared by hand so that the halved loss does not carry over into other tests.
  gItemState.abilityActive[314] = 0;
}

TEST_F(ItemUse, TheBlastFramesShakeThreeTimesWithTheHeroInHisBlastPose) {
  gItemState.kindKnown[600] = 1;
  RecordOverlayFrames({gEffectState.blastFrame, gRenderState.shakeLevel, gRenderState.detonatePose});
  Use(600, 1);
  std::vector<OverlayFrame> expected(9, OverlayFrame{0, {0, 0, 0}});
  // Each of the three steps takes two frames, the first with the shake at 3 and the second with it
  // at 0. Six frames here and the 21 of steps 4 to 24 make the 27 that the other tests add to the
  // pause of 9.
  for (int pair = 1; pair <= 3; ++pair) {
    expected.push_back({1, {pair, 3, 1}});
    expected.push_back({1, {pair, 0, 1}});
  }
  for (int v = 4; v <= 24; ++v) expected.push_back({1, {v, 0, 1}});
  EXPECT_EQ(RecordedFrames(), expected);
}

TEST_F(ItemUse, TheBlastDestroysItemsOnNineCellsOpensWallsAndHitsMonstersOnlyRoundTheHero) {
  // The hero on the room's left edge (10, 15): the wall column 9 beside him.
  gFloorState.tileset = 2;
  // At column 10 the blast covers columns 9 to 11, so one test sees wall cells opened and floor
  // cells emptied.
  PutHero(10, 15, 6);
  gItemState.kindKnown[600] = 1;
  // Items go on the two floor columns only, six cells in all. The column at dx = -1 is wall, and
  // what is checked there is that it opens.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dx != -1) Lay(605, 10 + dx, 15 + dy);
  Lay(602, 12, 15);  // two cells off
  // Two monsters touch the hero and one stands two columns off. The farther one is next to a
  // monster that dies, so it also shows that an ordinary kill does not pass the blast on.
  const int beside = PutMonster(24, 11, 16);
  const int farther = PutMonster(24, 12, 16);
  const int below = PutMonster(24, 10, 16);
  gHeroState.heroHp = 30;
  // One lost drop roll for each of the two kills. A third kill would ask for a draw that is not in
  // the script.
  KitScriptRand({kNoDrop, kNoDrop});
  Use(600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = 0; dx <= 1; ++dx) EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(10 + dx, 15 + dy)], 0) << dx << "," << dy;
  EXPECT_EQ(gFloorState.floorItems[gFloorState.floorItemGrid[GridIndex(12, 15)]].kind, 602);
  for (int y = 14; y <= 16; ++y) EXPECT_NE(gFloorState.tileMap[GridIndex(9, y)], kTileWall) << y;
  // The wall one column beyond the blast must still stand, so the opening reaches exactly one
  // cell.
  EXPECT_EQ(gFloorState.tileMap[GridIndex(8, 15)], kTileWall);
  EXPECT_EQ(gFloorState.tileMap[GridIndex(10, 15)], 1) << "the hero's own cell is left as it is";
  EXPECT_TRUE(RemovedFromFloor(beside, 11, 16));
  EXPECT_TRUE(RemovedFromFloor(below, 10, 16));
  EXPECT_EQ(gFloorState.monsters[farther].kind, 24);
  // 30 is halved once, by the item in his hands. The blast round him does not hurt him a second
  // time.
  EXPECT_EQ(gHeroState.heroHp, 15);
}

TEST_F(ItemUse, ABlastOnTheGridsEdgeLeavesTheCellsOffTheGridAlone) {
  // Nothing is read or opened past the last column and row; the cells on
  // the grid round the corner are still reached.
  ClearFloorState();
  PutHero(63, 49, 2);
  // Clearing the floor took the hero's cell away too, so it is made walkable again before the
  // blast.
  gFloorState.tileMap[GridIndex(63, 49)] = 1;
  Lay(605, 62, 48);
  KitScriptRand({});
  Use(600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.floorItemGrid[GridIndex(62, 48)], 0);
  EXPECT_EQ(gHeroState.heroHp, 15);
}

TEST_F(ItemUse, TheBlastArmsATankBesideTheHeroAndTheChainReachesSlotOne) {
  // Slot 1: a tank two cells right of the hero, out of his blast; slot 2: a
  // tank beside him. The blast arms slot 2, whose explosion arms slot 1; the
  // scan starts again at slot 1 and sets it off too.
  const int far = PutMonster(17, 17, 15);
  const int near = PutMonster(17, 16, 15);
  gHeroState.heroHp = 40;
  KitScriptRand({});
  Use(600, 1);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(near, 16, 15));
  EXPECT_TRUE(RemovedFromFloor(far, 17, 15));
  // The blast position is overwritten by each explosion, so its last value tells which tank went
  // off last.
  EXPECT_EQ(gHeroState.blastX, 17) << "slot 1 went off last";
  // 40 halved in the hands, then the tank beside him halves the rest.
  EXPECT_EQ(gHeroState.heroHp, 10);
}

TEST_F(ItemUse, AnUnknownChoosingDiscRevealsItsOwnerBeforeTheBlast) {
  // A reveal needs a DISC that makes the player choose an item and whose kind is still unknown.
  // 565 and 590 qualify, and a name given by the player replaces the unidentified one in the line.
  // 562 does not choose, so it explodes under its real name and stays unknown.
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
    std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
    std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
    // Both name tables start at kind 100, so kind 565 is entry 465. The two cases read different
    // tables, which is why both are filled.
    std::strcpy(gItemState.unidentifiedNames[565 - 100], "ﾊﾞﾗ");
    std::strcpy(gItemState.kindPlayerNames[590 - 100], "ｺﾜｽﾔﾂ");
    gItemState.kindKnown[c.kind] = c.known ? 1 : 0;
    gItemState.kindNamed[c.kind] = c.named ? 1 : 0;
    gHeroState.heroHp = 20;
    FramesPresented();
    KitScriptRand({});
    Use(c.kind, 1);
    EXPECT_TRUE(DrawsUsedUp());
    const int blast = LogIndex(c.blastName + "が");
    // Stops the test when the blast line is missing. With a position of 0 the comparisons below
    // would hold for any line found and prove nothing about the order.
    ASSERT_GT(blast, 0);
    if (c.revealLine.empty()) {
      EXPECT_EQ(FramesPresented(), 9 + 27);
      // The blast shows the item's real name but does not teach the kind, so an unknown one stays
      // unknown without a reveal.
      EXPECT_EQ(gItemState.kindKnown[c.kind], c.known ? 1 : 0);
    } else {
      EXPECT_GT(LogIndex(c.revealLine), blast) << "the reveal came first";
      EXPECT_GT(LogIndex(c.blastName + "だった！"), blast);
      EXPECT_EQ(gItemState.kindKnown[c.kind], 1);
      // The reveal adds 6 + 9 frames in front of the usual 9 + 27, which makes 51 instead of 36.
      EXPECT_EQ(FramesPresented(), 6 + 9 + 9 + 27);
    }
  }
}

TEST_F(ItemUse, TheItemActionUsesUpTheBombAndShowsNoResultLines) {
  gItemState.kindKnown[600] = 1;
  ItemRecord& pizza = Carry(600);
  // A special of 2 marks the item as a bomb. Here the item action reads the mark itself, while the
  // tests above pass it to the entry as an argument.
  pizza.special = 2;
  gHeroState.heroHp = 20;
  gHeroState.heroFullness = 10;
  KitScriptRand({{1, 5}});  // the item ghost's roll of the using-up
  UseOrEquipSelectedItem();
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventoryCount, 0);
  // The fullness would have risen to 60 had the pizza's own handler run. The blast takes its
  // place, but the item is still used up and the turn still taken.
  EXPECT_EQ(gHeroState.heroFullness, 10) << "the pizza was not eaten";
  EXPECT_EQ(Line(3), "");
  EXPECT_EQ(Line(0), "ピザが");
  EXPECT_EQ(gRunState.turnTaken, 1);
}

// ---- The memory DISCs, row by row ---------------------------------------------------

TEST_F(ItemUse, EachMemoryDiscPlaysItsLinesAndGrantsItsState) {
  // A row is one use from a fresh world: the draws it may make, an optional change to the world
  // before it, and what must have been played, shown and granted after it. To add a handler, add a
  // row here unless it needs a room, a full bag or frames checked one by one.
  struct Row {
    const char* what;
    int kind;
    std::vector<KitDraw> draws;
    std::function<void()> setUp;
    std::vector<int> sounds;
    // Rows that wait for a key have no fixed number of frames, so -1 leaves the count out. The
    // others pin it, and many add up from the same parts: 44 is 24 frames of lines and 20 of the
    // aura.
    int frames;  // -1: waits for keys
    std::string line1;  // "=" the use message
    std::string line2;
    // Runs after the use and reads the globals directly. It is a function because the values it
    // compares, such as the experience table's, are only there once the world has been reset.
    std::function<bool()> state;
  };
  const std::string use = "=";
  // Opposite states cancel and do not stack: 569 on a weakened hero, 578 on a slowed one and 584
  // on a strengthened one end with both states at 0. The level rows share one table: level 5
  // starts at entry 4, so rising to 5 sets exactly that value and falling from 5 to 4 sets one
  // less.
  const Row rows[] = {
      {"560 scolded", 560, {{2, 3}}, [] { gHeroState.heroFacing = 9; }, {}, -1, use, "",
       [] { return gHeroState.scoldEpisodeTurns == 1 && gHeroState.heroFacing == 6 && Logged("「使えねえヤツだな」と親方が…"); }},
      {"562 grown", 562, {{0, 14}}, [] { gHeroState.heroLevel = 4; }, {142, 173, 173}, -1, use, "",
       [] { return gHeroState.heroLevel == 5 && gHeroState.heroExp == gResourceState.expTable[4] && gHeroState.heroMaxHp == 33 && gHeroState.levelUpPending == 0; }},
      {"562 at level 99", 562, {}, [] { gHeroState.heroLevel = 99; }, {}, 12, "これ以上成長できなかった…", "",
       [] { return gHeroState.heroLevel == 99; }},
      {"563", 563, {}, nullptr, {153}, 12, use, "", [] { return gHeroState.heroBlindSensing == 1; }},
      {"564", 564, {}, nullptr, {173, 184}, 12, use, "",
       [] { return gRenderState.trapsSniffed == 1 && Line(0) == "クンクン…クンクンクン…" && !Logged(Line(0)); }},
      {"565", 565, {}, nullptr, {}, 0, use, "", [] { return gItemState.discItemSelectMode == 3 && gItemState.chooserItemSlot == 4; }},
      {"566", 566, {{1, 3}}, nullptr, {173, 182}, 44, use, "",
       [] { return gHeroState.heroDodge == 1 && Line(0) == "「風を読め…"; }},
      {"567", 567, {}, nullptr, {}, 0, use, "", [] { return gItemState.discItemSelectMode == 1 && gItemState.chooserItemSlot == 4; }},
      {"568", 568, {{0, 3}}, nullptr, {173, 182}, 44, use, "", [] { return gHeroState.shotPowerUp == 1; }},
      {"569 cancels the weakness", 569, {{4, 4}}, [] { gHeroState.heroAttackDown = 1; }, {173, 173, 182}, -1, use, "",
       [] { return gHeroState.heroAttackUp == 0 && gHeroState.heroAttackDown == 0 && Logged("「兄さん…なぜオレをかばったんだ…」"); }},
      {"569", 569, {{0, 4}}, nullptr, {173, 173, 182}, -1, use, "", [] { return gHeroState.heroAttackUp == 1; }},
      {"570", 570, {{2, 3}}, nullptr, {173, 182}, 44, use, "",
       [] { return gHeroState.heroChargedAttack == 1 && gHeroState.heroHp == 30 && gHubState.eventFlags[33] == 0; }},
      {"570 undead", 570, {{2, 3}}, [] { gHeroState.heroUndead = 1; }, {173, 182, 105}, 44 + 10 + 6 + 15,
       "酷いダメージを受けて回復しない！", "",
       [] { return gHeroState.heroHp == 1 && gHeroState.heroNoRegen == 1 && gHubState.eventFlags[33] == 1 && gRenderState.hitFxOnHero == 0; }},
      {"572", 572, {{3, 3}}, nullptr, {173, 182}, 44, use, "", [] { return gHeroState.heroAccuracyUp == 1 && gEffectState.auraFxKind == 3; }},
      {"573", 573, {}, nullptr, {184}, 12, use, "", [] { return gRenderState.allItemsShown == 1; }},
      {"574", 574, {}, nullptr, {134}, 12, use, "", [] { return gHeroState.heroConfused == 1; }},
      {"575", 575, {}, nullptr, {132}, 12, use, "", [] { return gHeroState.heroAsleepTurns == 1; }},
      {"575 wide awake", 575, {}, [] { gHeroState.heroWideAwake = 5; }, {}, 12, "10時間熟睡した気分になっていて",
       "眠くならなかった！", [] { return gHeroState.heroAsleepTurns == 0; }},
      {"575 ability 351", 575, {}, [] { gItemState.abilityActive[351] = 1; }, {}, 12, "装備DISCの効果によって",
       "眠くならなかった！", [] { return gHeroState.heroAsleepTurns == 0; }},
      {"576", 576, {}, nullptr, {}, 12, use, "", [] { return gHeroState.heroBombTurns == 1; }},
      {"577", 577, {}, nullptr, {123, 102, 232}, 12 + 52 + 52, use, "",
       [] { return gHeroState.fadingCounter == 1 && gRenderState.burstFxStep == 0 && gEffectState.overlaySelector == 0; }},
      {"578", 578, {}, nullptr, {154}, 12, use, "", [] { return gHeroState.heroHaste == 1 && gHeroState.hasteTurns == 0; }},
      {"578 slowed", 578, {}, [] { gHeroState.heroSlowed = 1; gHeroState.slowTurns = 3; }, {}, 12, use, "",
       [] { return gHeroState.heroSlowed == 0 && gHeroState.slowTurns == 0 && gHeroState.heroHaste == 0; }},
      {"580", 580, {}, [] { gHeroState.heroFacing = 1; gHeroState.heldBy = 3; gHeroState.heroConfused = 1; gHeroState.fleshStuck2 = 1; gHeroState.heroBombTurns = 4; },
       {168}, 22, use, "",
       [] {
         // The row sets a hold, confusion, stuck flesh and a bomb count beforehand, because taking
         // the other persona has to end them all. A new state of this sort belongs in the row's
         // setup and in this check.
         return gHeroState.altPersonaCounter == 1 && gHeroState.heldBy == 0 && gHeroState.heroConfused == 0 && gHeroState.fleshStuck2 == 0 &&
                gHeroState.heroBombTurns == 0 && gHeroState.heroFacing == 4 && gEffectState.sparkFxStep == 0;
       }},
      {"581", 581, {}, nullptr, {}, 12, "", "", [] { return true; }},
      {"582 with nothing to drain", 582, {}, nullptr, {}, 12, use, "", [] { return true; }},
      {"583", 583, {}, nullptr, {173, 173}, -1, "必ず頂上まで登りつめてやる！", "",
       [] { return gDiscState.retireRequest == 1; }},
      {"584 cancels the strength", 584, {{1, 4}}, [] { gHeroState.heroAttackUp = 1; }, {173, 151, 164}, -1, use, "",
       [] { return gHeroState.heroAttackUp == 0 && gHeroState.heroAttackDown == 0; }},
      {"585", 585, {{0, 1}}, [] { gHeroState.heroNoHunger = 1; }, {173, 164}, -1, use, "",
       [] { return gHeroState.hungerFaster == 1 && gHeroState.heroNoHunger == 0; }},
      {"586 at level 1", 586, {{0, 14}}, nullptr, {173, 142}, 48, "ガルネオはレベルが上がった！", "",
       [] { return gHeroState.heroLevel == 2 && gHeroState.heroExp == gResourceState.expTable[1] && gHeroState.levelUpPending == 0; }},
      {"586 at level 5", 586, {}, [] { gHeroState.heroLevel = 5; gHeroState.heroHp = 8; }, {173, 151}, 40, use, "",
       [] { return gHeroState.heroLevel == 4 && gHeroState.heroHp == 1 && gHeroState.heroMaxHp == 20 && gHeroState.heroExp == gResourceState.expTable[4] - 1; }},
      {"588", 588, {{2, 2}}, [] { PutMonster(24, 20, 20); gFloorState.monsters[1].sleep = 9; gFloorState.monsters[1].attackBonus = 49; },
       {173, 173, 173}, -1, use, "",
       [] { return gFloorState.monsters[1].sleep == 0 && gFloorState.monsters[1].attackBonus == 50 && Logged("全ての敵が目を覚ました！"); }},
      {"588 names the last kill", 588, {{0, 2}}, [] { gHeroState.lastMeleeKillKind = 24; }, {173, 173, 173}, -1, use, "",
       [] { return Logged(std::string("「") + gCatalogueState.monsterKinds[24].name + "は"); }},
      {"589", 589, {{1, 1}}, nullptr, {173, 182}, 44, use, "", [] { return gDiscState.activationBoost == 1; }},
      {"590", 590, {}, nullptr, {}, 0, use, "", [] { return gItemState.discItemSelectMode == 2; }},
      {"591", 591, {{0, 1}}, nullptr, {173, 182}, 32, use, "",
       [] {
         // This DISC grants six things in one use: dodge, accuracy, attack, haste, the activation
         // boost and the request for a lucky floor. They are checked together so that a missing
         // one fails the row.
         return gHeroState.heroDodge == 1 && gHeroState.heroAccuracyUp == 1 && gHeroState.heroAttackUp == 1 && gHeroState.heroHaste == 1 &&
                gDiscState.activationBoost == 1 && gFloorState.luckyFloorRequest == 1;
       }},
      {"592", 592, {}, nullptr, {}, 0, use, "", [] { return gItemState.discItemSelectMode == 4; }},
      {"594", 594, {{2, 2}}, [] { Carry(850).containerFree = 3; Carry(850).containerFree = 10; }, {173, 182}, 44,
       "波紋のツボの容量が増えた！", "",
       [] { return gHeroState.heroChargedAttack == 1 && gItemState.inventory[5].containerFree == 4 && gItemState.inventory[6].containerFree == 10; }},
      {"594 undead", 594, {{0, 2}}, [] { gHeroState.heroUndead = 1; Carry(850).containerFree = 3; }, {173, 182, 105},
       44 + 10 + 6 + 15, "酷いダメージを受けて回復しない！", "",
       [] { return gHeroState.heroHp == 1 && gHubState.eventFlags[33] == 0 && gItemState.inventory[5].containerFree == 3; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ResetWorld();
    ClearHeroStates();
    gItemState.discItemSelectMode = 0;
    gDiscState.activationBoost = 0;
    gFloorState.luckyFloorRequest = 0;
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
    // Three pizzas push the DISC to slot 4, so a handler that stores the chooser's slot has to
    // store 4 and not a value that could pass by chance.
    for (int i = 0; i < 3; ++i) Carry(600);
    Carry(row.kind);  // slot 4, selected
    gRenderState.useItemPose = 1;
    // Runs after the bag is filled, so items carried by a row go to slots 5 and 6. The jar rows
    // depend on this: the jar with 3 free in slot 5 grows to 4, and the one with 10 free in slot 6
    // stays as it is.
    if (row.setUp) row.setUp();
    // A row's setup may carry more items, and each of them takes the selection. The DISC has to be
    // selected again or the handler would work on the wrong slot.
    gItemState.selItemSlot = 4;
    Sounds().clear();
    FramesPresented();
    KitScriptRand(row.draws);
    Use(row.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Sounds(), row.sounds);
    if (row.frames >= 0) {
      EXPECT_EQ(FramesPresented(), row.frames);
    }
    // The sign "=" stands for the catalogue's message, which most handlers leave in place. A row
    // with its own text is one where the handler writes over it.
    EXPECT_EQ(Result1(), row.line1 == use ? UseMessage(row.kind) : row.line1);
    EXPECT_EQ(Result2(), row.line2);
    EXPECT_TRUE(row.state());
    EXPECT_EQ(gRenderState.useItemPose, 0);
    // The aura and its layer must be switched off again, or the next presented frame would still
    // draw them.
    EXPECT_EQ(gEffectState.overlaySelector + gEffectState.auraFxStep, 0);
  }
  // One row switches this ability on, and it is switched off here so that later tests can put the
  // hero to sleep.
  gItemState.abilityActive[351] = 0;
}

TEST_F(ItemUse, TheAuraRunsTwentyStepsUnderTheEffectRows) {
  Carry(566);
  RecordOverlayFrames({gEffectState.auraFxStep});
  KitScriptRand({{0, 3}});
  Use(566);
  EXPECT_TRUE(DrawsUsedUp());
  // The first 24 frames belong to the spoken lines and show no effect at all. The layer is
  // switched on with the aura's first step and not before.
  std::vector<OverlayFrame> expected = Frames(0, std::vector<int>(24, 0));
  for (int v = 1; v <= 20; ++v) expected.push_back({1, {v}});
  EXPECT_EQ(RecordedFrames(), expected);
  EXPECT_EQ(gEffectState.auraFxKind, 8);
}

TEST_F(ItemUse, TheFlyingDiscQuiversRisesAndLandsInAnotherRoom) {
  // The landing must be in a room other than the hero's, so a second one is needed. It spans
  // columns 40 to 45 and rows 10 to 15, and the scripted cell (42, 12) lies inside it.
  MakeRoom(2, 40, 10, 45, 15);
  Carry(579);
  RecordOverlayFrames({gRenderState.warpPose, gRenderState.heroLiftPx, gEffectState.heroRiseShown});
  // The draws are the column and then the row, taken as they are. Their order matters, since
  // swapping them would point outside the new room.
  KitScriptRand({{42, 55}, {12, 36}});  // the landing cell
  Use(579);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroX, 42);
  EXPECT_EQ(gHeroState.heroY, 12);
  EXPECT_EQ(gHeroState.heroHidden + gEffectState.heroRiseShown + gRenderState.warpPose + gEffectState.overlaySelector, 0);
  const std::vector<OverlayFrame>& frames = RecordedFrames();
  // The loops below index up to frame 35, which is 12 + 16 + 8 frames, so a shorter recording has
  // to stop the test here.
  ASSERT_GE(frames.size(), 36u);
  // 12 frames of pause, four quivers 1, 2, 3, 2, then the rise from 160.
  for (int i = 0; i < 16; ++i) {
    static constexpr int kQuiver[4] = {1, 2, 3, 2};
    // Sixteen frames: the four poses are run through four times, with one sound for each time.
    EXPECT_EQ(frames[12 + i], (OverlayFrame{1, {kQuiver[i % 4], 0, 0}})) << i;
  }
  // The lift falls by 20 a frame, from 160 down to 20 on the eighth frame, while the flag for the
  // rise is on.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(frames[28 + i], (OverlayFrame{1, {0, 160 - 20 * i, 1}})) << i;
  ASSERT_GE(Sounds().size(), 5u);
  // Only the first five sounds are fixed here: one for each quiver and one for the rise. What the
  // landing plays after them is left open.
  EXPECT_EQ(std::vector<int>(Sounds().begin(), Sounds().begin() + 5), (std::vector<int>{219, 219, 219, 219, 216}));
  EXPECT_EQ(Result1(), UseMessage(579));
}

TEST_F(ItemUse, TheDrainingDiscLeavesOneChargeInEveryHealingDisc) {
  // Two stacks of different size show that each is set to 1 and not lowered by a fixed amount, and
  // that the search does not stop at the first one found.
  Carry(401).count = 7;
  Carry(401).count = 12;
  Carry(582);
  KitScriptRand({});
  FramesPresented();
  Use(582);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[1].count, 1);
  EXPECT_EQ(gItemState.inventory[2].count, 1);
  EXPECT_EQ(Sounds(), std::vector<int>{175});
  // Draining takes 10 frames more than the 12 of the row above in which there was nothing to
  // drain.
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
  EXPECT_EQ(gItemState.inventory[1].special, 0);
  EXPECT_EQ(gItemState.inventory[2].special, 0);
  EXPECT_EQ(Result1(), UseMessage(587));

  // No mark: draws until an item of the right kinds takes one; a DISC of
  // kind 100 and an item already special are passed over.
  gItemState.inventoryCount = 0;
  Carry(100);
  Carry(802).special = 1;
  Carry(950);
  Carry(587);
  // The bag has four items, so each draw runs from 0 to 3 and names the slot one higher. 0 gives
  // the DISC of kind 100, 1 the item that is already special, and 2 the item in slot 3, which
  // takes the mark and ends the search.
  KitScriptRand({{0, 3}, {1, 3}, {2, 3}});
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[1].special, 0);
  EXPECT_EQ(gItemState.inventory[3].special, 2);
  EXPECT_EQ(Result1(), "う～む　どうだったかな……？");
  EXPECT_EQ(Result2(), "自信がない…");
  EXPECT_TRUE(Logged("何かのｱｲﾃﾑが爆弾になったかも…"));

  // Used from the floor with an empty bag: no draw at all, the same doubt.
  gItemState.inventoryCount = 0;
  // With no items there is no range to draw from, so the handler has to give up before its first
  // draw.
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  KitScriptRand({});
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(Result2(), "自信がない…");

  // Fifty draws that find nothing suitable: the same doubt, nothing marked.
  Carry(100);
  // The bag holds one unsuitable item, so every draw runs from 0 to 0. The script ends at fifty,
  // which is the limit that keeps the search from going on forever.
  std::vector<KitDraw> fifty(50, KitDraw{0, 0});
  KitScriptRand(fifty);
  Use(587);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[1].special, 0);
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
  gItemState.inventoryCount = 0;
  Carry(100).curse = 1;
  Carry(200).curse = 1;
  Carry(593);
  // Only slot 2 is worn. The DISC in slot 1 is cursed too but merely carried, so it shows that the
  // gaze goes by the worn slots and not by the curse.
  gItemState.equippedDefenceSlotMask = static_cast<int32_t>(BagSlotBit(2));
  gItemState.equippedDefenceCursed = 1;
  // A cursed flag without a worn slot does not come about in play. It is set here to show that the
  // handler looks at the slot first and leaves the flag alone when there is none.
  gItemState.equippedAttackCursed = 1;  // no slot under it
  gHeroState.heroFacing = 7;
  RecordOverlayFrames({gEffectState.gazeFxStep});
  FramesPresented();
  KitScriptRand({{1, 1}});
  Use(593);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gItemState.inventory[2].curse, 2);
  EXPECT_EQ(gItemState.inventory[1].curse, 1);
  // The worn flag goes to 0 while the record's curse goes from 1 to 2: the dark aura replaces the
  // ordinary curse, so the DISC no longer counts as cursed.
  EXPECT_EQ(gItemState.equippedDefenceCursed, 0);
  EXPECT_EQ(gItemState.equippedAttackCursed, 1);
  // The hero turns during the scene, so his old direction has to be put back when it ends.
  EXPECT_EQ(gHeroState.heroFacing, 7);
  EXPECT_EQ(Result1(), "なんと装備しているDISCが");
  EXPECT_EQ(Result2(), "漆黒の殺意に包まれた！");
  EXPECT_FALSE(Logged("「ようこそ…漆黒の世界へ」")) << "the gaze's lines are not logged";
  EXPECT_EQ(Sounds(), (std::vector<int>{173, 173, 225}));
  int gazeFrames = 0;
  // Counts the frames in which the gaze shows at all, since the pauses and spoken lines around it
  // are recorded as well.
  for (const OverlayFrame& f : RecordedFrames()) gazeFrames += f.triggers[0] != 0 ? 1 : 0;
  EXPECT_EQ(gazeFrames, 20);
}

TEST_F(ItemUse, HubRefusals) {
  gFloorState.inHub = 1;
  for (int kind : {564, 571, 573, 574, 579, 580, 583}) {
    SCOPED_TRACE(kind);
    Sounds().clear();
    // A request from an earlier use. The prophecy book drops it before it looks at the place, so
    // the request is lost even though the book then does nothing in the hub.
    gFloorState.specialFloorRequest = 9;
    KitScriptRand({});
    Use(kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(Result1(), "しかし何も起こらなかった…");
    EXPECT_EQ(Result2(), "");
    // The fields these handlers would have set are added up, so any state granted in spite of the
    // refusal fails the check.
    EXPECT_EQ(gRenderState.trapsSniffed + gRenderState.allItemsShown + gHeroState.heroConfused + gHeroState.altPersonaCounter + gDiscState.retireRequest, 0);
    // Kind 564 plays its sound before it finds out that it is in the hub, while the others refuse
    // in silence.
    EXPECT_EQ(Sounds(), kind == 564 ? std::vector<int>{173} : std::vector<int>{});
    if (kind == 571) {
      EXPECT_EQ(gFloorState.specialFloorRequest, 0) << "the prophecy book clears the request first";
    }
  }
}

// ---- Foods ------------------------------------------------------------------------

TEST_F(ItemUse, PizzasFillTheStomachAndGrowItWhenFull) {
  // A hero who is not full is fed up to his maximum, and only one who is already full gets a
  // larger maximum. Kind 600 feeds 50, so 10 becomes 60 and 80 stops at 100. At 100 of 100 both
  // values rise by 2 instead.
  struct Case {
    int kind;
    int fullness, max;
    int fullnessAfter, maxAfter;
    std::string line1;
  };
  // 999 is the ceiling: from 998 a growth of 2 gives only 1, and at 999 nothing grows, so the
  // message is the one for a full stomach. The catalogue's own message appears only when the hero
  // is still not full afterwards.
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
    gHeroState.heroFullness = c.fullness;
    gHeroState.heroMaxFullness = c.max;
    // Starts above 0 so that the reset can be seen. Eating starts the count towards the next loss
    // of fullness over again, even when the stomach was full.
    gHeroState.hungerTicks = 7;
    FramesPresented();
    KitScriptRand({});
    Use(c.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(FramesPresented(), 0);
    EXPECT_EQ(gHeroState.heroFullness, c.fullnessAfter);
    EXPECT_EQ(gHeroState.heroMaxFullness, c.maxAfter);
    EXPECT_EQ(gHeroState.hungerTicks, 0);
    EXPECT_EQ(Result1(), c.line1 == "=" ? UseMessage(c.kind) : c.line1);
    EXPECT_EQ(Result2(), "");
  }
}

TEST_F(ItemUse, TheHugePizzaFillsAndWeighsTheHeroDown) {
  // The weight works like the other speed changes: it slows a hero of normal speed, but for a
  // hastened one it only ends the haste. With ability 396 neither happens, and the second line and
  // the sound are left out too.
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
    gHeroState.heroFullness = 20;
    // The maximum grows here although the hero is far from full, unlike with the smaller pizzas,
    // and starting from 995 it also runs into the ceiling of 999.
    gHeroState.heroMaxFullness = 995;
    gHeroState.heroHaste = static_cast<uint8_t>(c.haste);
    gHeroState.hasteTurns = 4;
    gItemState.abilityActive[396] = static_cast<uint8_t>(c.ability396);
    KitScriptRand({});
    Use(604);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroMaxFullness, 999);
    EXPECT_EQ(gHeroState.heroFullness, 999);
    EXPECT_EQ(gHeroState.heroHaste, c.hasteAfter);
    EXPECT_EQ(gHeroState.heroSlowed, c.slowedAfter);
    EXPECT_EQ(Result1(), "最大満腹度が999になった。");
    EXPECT_EQ(Result2(), c.heavy ? "お腹がいっぱいで動きが重い…" : "");
    EXPECT_EQ(Sounds(), c.heavy ? std::vector<int>{162} : std::vector<int>{});
  }
  // Put back so that a later test does not find a hero who cannot be weighed down.
  gItemState.abilityActive[396] = 0;
}

TEST_F(ItemUse, BadFoodRollsItsHarmWithTheThreeAdjustmentsInOrder) {
  // The draw picks one of five harms, and a harm that cannot be done is exchanged for another.
  // Without a maximum spirit 2 becomes 0, at level 1 4 becomes 3, and with a maximum of 5 HP 3
  // becomes 0. The order counts: a hero at level 1 with 5 HP goes from 4 to 3 and then to 0.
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
  // The hero starts with 20 HP. Harm 0 leaves him 1, harm 1 halves his spirit from 6 to 3, harm 2
  // takes 1 off the maximum spirit, harm 3 takes 5 off HP and maximum HP, and harm 4 takes a level
  // and 3 off both.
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
    gHeroState.heroLevel = static_cast<uint8_t>(c.level);
    gHeroState.heroExp = 0;
    gHeroState.heroMaxHp = c.maxHp;
    // The HP must not start above the maximum, so the case with a maximum of 5 starts at 5 and not
    // at 20.
    gHeroState.heroHp = c.maxHp == 5 ? 5 : 20;
    gHeroState.heroMaxSpirit = c.maxSpirit;
    gHeroState.heroSpirit = c.maxSpirit == 0 ? 0 : 6;
    gDiscState.resonanceKind = c.resonance;
    gHeroState.heroFullness = 50;
    gHeroState.heroMaxFullness = 60;
    gRenderState.heroItemFxKind = 3;
    FramesPresented();
    // The resonance is checked before the roll, so its case gets an empty script. The other cases
    // make exactly one draw from 0 to 4.
    KitScriptRand(c.draw < 0 ? std::vector<KitDraw>{} : std::vector<KitDraw>{{c.draw, 4}});
    Use(603);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.hp);
    EXPECT_EQ(gHeroState.heroMaxHp, c.maxHpAfter);
    EXPECT_EQ(gHeroState.heroSpirit, c.spirit);
    EXPECT_EQ(gHeroState.heroMaxSpirit, c.maxSpiritAfter);
    EXPECT_EQ(gHeroState.heroLevel, c.levelAfter);
    if (c.levelAfter < c.level) {
      // A lost level leaves the experience one short of the level just lost: from 3 to 2 it
      // becomes entry 2 less 1, so the next point gained brings the level back.
      EXPECT_EQ(gHeroState.heroExp, gResourceState.expTable[c.levelAfter] - 1);
    }
    // Even bad food fills the stomach, from 50 to the maximum of 60, whichever harm was rolled and
    // also under the resonance.
    EXPECT_EQ(gHeroState.heroFullness, 60);
    EXPECT_EQ(Result1(), c.line1);
    EXPECT_EQ(Result2(), c.line2);
    EXPECT_EQ(gRenderState.heroItemFxKind, 0);
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    // A harm takes 10 frames more than the 10 of the harmless meal, and plays a sound, which the
    // harmless meal does not.
    EXPECT_EQ(FramesPresented(), c.sound == 0 ? 10 : 20);
    EXPECT_EQ(Sounds(), c.sound == 0 ? std::vector<int>{} : std::vector<int>{c.sound});
  }
  gDiscState.resonanceKind = 0;
}

// ---- The prophecy book --------------------------------------------------------------

TEST_F(ItemUse, TheProphecyBookPredictsTheNextFloorUnlessTheFloorIsFixed) {
  // On an ordinary floor the request is the draw plus 1, so 0 to 14 become 1 to 15 and 0 is left
  // to mean no request. In dungeon 4 a draw of 2 becomes 7 when item 716 is carried and stays 3
  // when it is not.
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
  // Fixed floors ask for nothing and show a line of their own. The wording of the time depends on
  // where the hero stands: on floor 98 of dungeon 3 the fixed floor is the next one, and on floor
  // 99 it is this one.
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
    gHeroState.area = static_cast<uint8_t>(c.area);
    gHeroState.floor = c.floor;
    gFloorState.floor12Variant = c.variant;
    // The item goes into the bag before the book, so the book stays the selected item.
    if (c.carries716) Carry(716);
    Carry(571);
    Sounds().clear();
    // The draw is made even when the floor is fixed and its value is not used. Leaving it out
    // there would shift the random numbers that follow, and the check for used-up draws would
    // fail.
    KitScriptRand({{c.draw, 14}});
    Use(571);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gFloorState.specialFloorRequest, c.request);
    EXPECT_EQ(Line(3), c.line3);
    EXPECT_EQ(Line(4), c.line4);
    EXPECT_EQ(Line(0), "「ｶﾞﾙﾈｵはﾀﾞﾝｼﾞｮﾝを歩いていました。");
    EXPECT_EQ(Line(1), c.when);
    EXPECT_TRUE(Logged("あ…新しい予知が…現れた…ぞ…"));
    EXPECT_EQ(Sounds(), (std::vector<int>{173, 118, 118}));
    EXPECT_EQ(gRenderState.holdUpPose, 0);
    EXPECT_EQ(Result1(), UseMessage(571));
  }
  // One case sets this to 2, and it is put back so that a later test does not meet that variant of
  // floor 12.
  gFloorState.floor12Variant = 0;
}

}  // namespace
