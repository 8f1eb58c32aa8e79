// The rock-paper-scissors contest and the scripted events: the blast that
// blows the hero away, the summoned units wiped out, the electric field, the
// blame and the final death.
#include <cstring>
#include <vector>

#include "catalogues/item_kinds.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_last.h"
#include "stage/effects_state.h"
#include "floors/monster_spawn.h"
#include "floors/stairs.h"
#include "hero/damage_monster.h"
#include "hub/boss_defeats.h"
#include "hub/hub_turn_events.h"
#include "items/bag.h"
#include "monsters/monsters_state.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/menu_world.h"
#include "support/scene_input.h"

namespace menu_test {
namespace {

// Fixture for the contest and the scripted events. A test places a monster with Rival, puts DISCs
// on with Wear, then calls the event itself or goes through Bout, and reads the outcome from the
// shared global state. The random rolls are scripted, so a test must supply them in the order in
// which the code asks for them.
class StoryEvents : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitMonsterKinds();
    InitItemKindTable();
    // Wear appends behind inventoryCount, and the worn kinds, slot masks and bonuses live apart
    // from the bag, so all of them are cleared together. Otherwise a worn kind could point at an
    // empty slot.
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    gItemState.equippedAttackKind = gItemState.equippedDefenceKind = gItemState.equippedAbilityKind = gItemState.equippedShotKind = 0;
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = gItemState.equippedAbilitySlotMask = gItemState.equippedShotSlotMask = 0;
    gItemState.attackBonus = gItemState.attackDiscBonus = gItemState.defenceBonus = gItemState.defenceDiscBonus = 0;
    // Both spirit values start at 20, which is why a rival's win paid for with spirit shows up as
    // 19 in the tests below.
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 20;
  }
  void TearDown() override {
    // The frame source outlives a test unless it is removed, so it goes before the base class
    // tears down and no later test is fed these frames.
    KitHeadlessSetFrameSource(nullptr);
    MenuTest::TearDown();
  }
  // A monster of `kind` in slot 1 on (21, 20).
  static MonsterRecord& Rival(int kind = 187, int level = 0) {
    // The record is always slot 1 and is wiped on each call, so kindParam and kindCounter start at
    // 0 again. References from earlier calls refer to the same record.
    MonsterRecord& m = gFloorState.monsters[1];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kind);
    m.x = 21;
    m.y = 20;
    m.level = level;
    m.hp = 100;
    gFloorState.monsterGrid[GridIndex(21, 20)] = 1;
    gFloorState.monsterCount = 1;
    // The contest and the blame are called without a monster argument, so the rival is also made
    // the current monster here.
    gFloorState.currentMonster = 1;
    return m;
  }
  // A DISC carried and worn in slot `which` (0 attack, 1 defence, 2
  // ability), its plus counted in the slot's bonus pair.
  static ItemRecord& Wear(int which, int kind, int plus) {
    // Slots count from 1: with an empty bag the first DISC gets slot 1. The same number yields the
    // bit for the equipped mask, so the DISC must stay in this slot for the mask to fit.
    const int slot = ++gItemState.inventoryCount;
    ItemRecord& item = gItemState.inventory[slot];
    item = ItemRecord{};
    item.kind = kind;
    item.plus = plus;
    const int32_t bit = static_cast<int32_t>(BagSlotBit(slot));
    if (which == 0) {
      gItemState.equippedAttackKind = kind;
      gItemState.equippedAttackSlotMask = bit;
      // Both halves of the pair get the plus, as this DISC is the only source of the bonus. The
      // ability slot has no such pair, so its branch leaves the plus in the record alone.
      gItemState.attackBonus = gItemState.attackDiscBonus = plus;
    } else if (which == 1) {
      gItemState.equippedDefenceKind = kind;
      gItemState.equippedDefenceSlotMask = bit;
      gItemState.defenceBonus = gItemState.defenceDiscBonus = plus;
    } else {
      gItemState.equippedAbilityKind = kind;
      gItemState.equippedAbilitySlotMask = bit;
    }
    return item;
  }
  // One bout with the hero's hand `h` and the rival's roll `m` - 3, then
  // the further draws.
  static void Bout(int h, int m, std::vector<KitDraw> more = {}) {
    // The hero's hands are 0 rock, 1 scissors, 2 paper, and the rival's are 3, 4, 5 in the same
    // order. The script holds the roll without the 3: for paper, m = 5 gives a draw of 2. Draws in
    // `more` are used after the hand has been rolled.
    std::vector<KitDraw> draws{{m - 3, 2}};
    draws.insert(draws.end(), more.begin(), more.end());
    KitScriptRand(draws);
    gHubState.choiceCursor = static_cast<uint8_t>(h);
    AutoConfirm player;
    RunRockPaperScissorsContest();
    KitEndRandScript();
  }
};

TEST_F(StoryEvents, EveryPairOfHandsHasOneOutcome) {
  enum Outcome { kDraw, kRival, kHero };
  struct Case {
    int h, m;
    Outcome outcome;
  };
  // With d = (m - 3 - h) modulo 3, 0 is a draw, 1 a win for the hero and 2 a win for the rival.
  // For h = 1, m = 3 this is -1, which wraps to 2: rock beats scissors.
  const Case cases[] = {{0, 3, kDraw}, {1, 4, kDraw},  {2, 5, kDraw},  {0, 5, kRival}, {1, 3, kRival},
                        {2, 4, kRival}, {0, 4, kHero}, {1, 5, kHero}, {2, 3, kHero}};
  for (const Case& c : cases) {
    MonsterRecord& rival = Rival();
    // Cleared for each pair, so the 1 expected below comes from this bout. A draw uses up the
    // rival's attack as well.
    gMonsterState.attackConsumed = 0;
    Bout(c.h, c.m);
    EXPECT_EQ(rival.kindParam, c.outcome == kRival ? 1 : 0) << c.h << "," << c.m;
    EXPECT_EQ(rival.kindCounter, c.outcome == kHero ? 1 : 0) << c.h << "," << c.m;
    EXPECT_EQ(rival.level, c.outcome == kRival ? 2 : 0) << c.h << "," << c.m;
    EXPECT_EQ(gMonsterState.attackConsumed, 1);
    EXPECT_EQ(gRenderState.heroHandSign, 0);
    EXPECT_EQ(rival.attacking, 0);
  }
}

TEST_F(StoryEvents, TheRivalsWinDrainsADiscWithAPlusOrTheSpirit) {
  // The mark for an empty slot is -100 because 0 and negative values are real pluses here. An
  // empty `coin` means that no draw is scripted beyond the rival's hand; only two worn DISCs that
  // both have a nonzero plus need one.
  struct Case {
    int attackPlus, defencePlus;  // -100: not worn
    std::vector<KitDraw> coin;
    int attackAfter, defenceAfter, maxSpiritAfter;
  };
  const Case cases[] = {
      {0, -100, {}, 0, -100, 19},         // only the attack DISC, at plus 0: the spirit pays
      {3, -100, {}, 2, -100, 20},         // only the attack DISC with a plus
      {-100, -2, {}, -100, -3, 20},       // a negative plus counts and loses another point
      {0, 4, {}, 0, 3, 20},               // both worn: the one with a plus
      {5, 4, {{1, 1}}, 5, 3, 20},         // both with a plus: the coin says defence
      {5, 4, {{0, 1}}, 4, 4, 20},         // ... or attack
      {0, 0, {}, 0, 0, 19},               // both at plus 0
  };
  for (const Case& c : cases) {
    // Wear sets only the slot it is asked for and adds to the bag, so DISCs of the previous case
    // would otherwise still be worn and could pay for this one.
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    gItemState.equippedAttackKind = gItemState.equippedDefenceKind = 0;
    gItemState.equippedAttackSlotMask = gItemState.equippedDefenceSlotMask = 0;
    gItemState.attackBonus = gItemState.attackDiscBonus = gItemState.defenceBonus = gItemState.defenceDiscBonus = 0;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 20;
    // The pointer remains good through the second Wear call, which fills the next place of the
    // same fixed array.
    ItemRecord* attack = c.attackPlus != -100 ? &Wear(0, 100, c.attackPlus) : nullptr;
    ItemRecord* defence = c.defencePlus != -100 ? &Wear(1, 200, c.defencePlus) : nullptr;
    MonsterRecord& rival = Rival(187, 1);
    Bout(0, 5, c.coin);  // rock against paper
    if (attack != nullptr) {
      EXPECT_EQ(attack->plus, c.attackAfter) << c.attackPlus << "/" << c.defencePlus;
      EXPECT_EQ(gItemState.attackBonus, c.attackAfter);
      EXPECT_EQ(gItemState.attackDiscBonus, c.attackAfter);
    }
    if (defence != nullptr) {
      EXPECT_EQ(defence->plus, c.defenceAfter) << c.attackPlus << "/" << c.defencePlus;
      EXPECT_EQ(gItemState.defenceBonus, c.defenceAfter);
    }
    EXPECT_EQ(gHeroState.heroMaxSpirit, c.maxSpiritAfter);
    EXPECT_LE(gHeroState.heroSpirit, gHeroState.heroMaxSpirit);
    // Level 1 rises to 2 like level 0; the HP follow the new level.
    EXPECT_EQ(rival.level, 2);
    // Level 2 has 120 percent of the kind's HP. The multiplication comes first because 12 / 10
    // alone would be cut to 1; a maximum of 55 would give 660 / 10 = 66.
    EXPECT_EQ(rival.hp, 12 * gCatalogueState.monsterKinds[187].maxHp / 10);
  }
  // Maximum spirit 0 stays 0.
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  gItemState.inventoryCount = 0;
  gItemState.equippedAttackKind = gItemState.equippedDefenceKind = 0;
  // With no DISC worn the spirit has to pay, and at 0 the loss must stop there instead of going to
  // -1.
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 0;
  Rival();
  Bout(1, 3);
  EXPECT_EQ(gHeroState.heroMaxSpirit, 0);
  EXPECT_EQ(gHeroState.heroSpirit, 0);
}

TEST_F(StoryEvents, TheThirdWinGivesBackWhatWasDrainedAndNoMore) {
  // Two points drained, a DISC at plus 98: it stops at 99, the bonus rises
  // by the one point added.
  ItemRecord& attack = Wear(0, 100, 98);
  MonsterRecord& rival = Rival();
  // kindParam holds the points drained so far and kindCounter the hero's wins. kindParam is set
  // only this once: the later bouts put the counter back to 2 and rely on the 2 points still being
  // there.
  rival.kindParam = 2;
  rival.kindCounter = 2;
  // Rock beats scissors for the third win, and the extra draw picks the slot that is repaid, 0
  // being attack. 98 + 2 would be 100, so one point is added and both bonuses go from 98 to 99.
  Bout(0, 4, {{0, 2}});
  EXPECT_EQ(rival.kindCounter, 3);
  EXPECT_EQ(attack.plus, 99);
  EXPECT_EQ(gItemState.attackBonus, 99);
  EXPECT_EQ(gItemState.attackDiscBonus, 99);
  // A DISC already above 99 keeps its plus: nothing is taken away.
  attack.plus = 120;
  // The bonus pair is raised with the plus, so a wrong cut to 99 would show in the bonus as well
  // as in the DISC.
  gItemState.attackBonus = gItemState.attackDiscBonus = 120;
  rival.kindCounter = 2;
  Bout(0, 4, {{0, 2}});
  EXPECT_EQ(attack.plus, 120);
  EXPECT_EQ(gItemState.attackBonus, 120);
  // An empty slot (no ability DISC): the spirit gets the points, capped.
  rival.kindCounter = 2;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 98;
  // Draw 2 picks the ability slot, which is empty. The spirit would rise from 98 to 100 and stops
  // at 99, the maximum and the current value alike.
  Bout(2, 3, {{2, 2}});
  EXPECT_EQ(gHeroState.heroMaxSpirit, 99);
  EXPECT_EQ(gHeroState.heroSpirit, 99);
  // Fewer than three wins give nothing back and draw nothing.
  rival.kindCounter = 0;
  Bout(1, 5);
  EXPECT_EQ(rival.kindCounter, 1);
}

TEST_F(StoryEvents, ThePromptWrapsAndCannotBeCancelled) {
  MonsterRecord& rival = Rival();
  gHubState.choiceCursor = 0;
  gMenuState.choicePrompt = 2;
  gMenuState.menuCursorY = 45;
  // Up wraps to paper (y 77), cancel does nothing, down wraps back to rock
  // and on to scissors; confirm plays scissors against rock: the rival wins.
  KitScriptRand({{0, 2}});
  // The idle frames separate the presses, so two Downs count as two steps. The cursor goes 0, 2,
  // 2, 0, 1; the first confirm picks the hand and the other five are there for the text that
  // follows.
  RunScripted({Press(kKeyUp), Idle(), Press(kKeyX), Idle(), Press(kKeyDown), Idle(), Press(kKeyDown), Idle(),
               Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ), Idle(), Press(kKeyZ), Idle(),
               Press(kKeyZ), Idle(), Press(kKeyZ), Idle()},
              [] { RunRockPaperScissorsChoice(); });
  KitEndRandScript();
  EXPECT_EQ(gHubState.choiceCursor, 1);
  // The rows are 16 apart, starting at 45: row 1 is 45 + 16 = 61.
  EXPECT_EQ(gMenuState.menuCursorY, 61);
  EXPECT_EQ(rival.kindParam, 1);
  EXPECT_EQ(gMenuState.choicePrompt, 0);
  EXPECT_EQ(gFrameState.messageVisible, 0);
}

// ---- The scripted events.

class BlownAway : public StoryEvents {
 protected:
  void SetUp() override {
    StoryEvents::SetUp();
    // Tile value 0 belongs to no room, so after this the floor has only the cells that Room marks.
    std::memset(gFloorState.tileMap, 0, sizeof gFloorState.tileMap);
    std::memset(gFloorState.monsterGrid, 0, sizeof gFloorState.monsterGrid);
    gFloorState.monsterCount = 0;
    gHeroState.heroX = 20;
    gHeroState.heroY = 20;
    // The previous cell differs from the current one, so a test can tell a return to it from not
    // having moved.
    gHeroState.heroPrevX = 19;
    gHeroState.heroPrevY = 20;
    gHeroState.heroRoom = 1;
  }
  static void Room(int room, int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) gFloorState.tileMap[GridIndex(x, y)] = static_cast<uint8_t>(room);
  }
  static void Blow(const std::vector<KitDraw>& draws) {
    KitScriptRand(draws);
    AutoConfirm player;
    BlowHeroToRandomCell();
    KitEndRandScript();
  }
  // `n` search draws that miss (a wall cell).
  static void Misses(std::vector<KitDraw>& draws, int n) {
    // One try costs two draws, x and then y. Both must be scripted, or the following tries would
    // read their coordinates out of step.
    for (int i = 0; i < n; ++i) {
      draws.emplace_back(0, 55);
      draws.emplace_back(0, 36);
    }
  }
};

TEST_F(BlownAway, OnAOneRoomFloorTheSecondSearchLandsInTheSameRoom) {
  Room(1, 18, 18, 24, 22);
  std::vector<KitDraw> draws;
  // The misses use up tries before a cell of the hero's own room is offered. His own cell (20, 20)
  // then costs one more try, and (23, 21) is taken.
  Misses(draws, 500);
  draws.emplace_back(20, 55);  // the hero's own cell is refused
  draws.emplace_back(20, 36);
  draws.emplace_back(23, 55);
  draws.emplace_back(21, 36);
  Blow(draws);
  EXPECT_EQ(gHeroState.heroX, 23);
  EXPECT_EQ(gHeroState.heroY, 21);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(23, 21)], 1);
  EXPECT_EQ(gFloorState.heroCellMark[GridIndex(20, 20)], 0);
  EXPECT_EQ(gHeroState.heroRoom, 1);
  EXPECT_EQ(gHeroState.heroFacing, 2);
  EXPECT_EQ(gHeroState.heroHidden, 0);
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gEffectState.flyOffStep, 0);
}

TEST_F(BlownAway, OnAFullFloorHeComesDownWhereHeStoodBefore) {
  Room(1, 18, 18, 24, 22);
  // The room has 7 times 5 = 35 cells. 34 get a monster number and the one left out is the hero's
  // own, so no cell in it can be accepted.
  for (int y = 18; y <= 22; ++y)
    for (int x = 18; x <= 24; ++x)
      if (x != 20 || y != 20) gFloorState.monsterGrid[GridIndex(x, y)] = 1;
  std::vector<KitDraw> draws;
  Misses(draws, 1000);
  // Since 7 and 5 share no factor, any 35 tries in a row visit each cell of the room once: i = 0
  // is (18, 18), i = 2 is his own (20, 20), i = 7 is (18, 20).
  for (int i = 0; i < 1000; ++i) {  // every room cell taken or his own
    draws.emplace_back(18 + i % 7, 55);
    draws.emplace_back(18 + i % 5, 36);
  }
  Blow(draws);
  EXPECT_EQ(gHeroState.heroX, 19);
  EXPECT_EQ(gHeroState.heroY, 20);
}

TEST_F(StoryEvents, TheSummonersUnitsAndTrapsVanish) {
  gFloorState.eventBossPlaced = 1;
  gFloorState.floorLit = 0;
  // The first four kinds must vanish; 65 and 7 are ordinary monsters that must stay. Slot i + 1
  // and the grid entry refer to each other, so both are checked after the call.
  const int kinds[] = {40, 41, 42, 54, 65, 7};
  gFloorState.monsterCount = 0;
  for (int i = 0; i < 6; ++i) {
    MonsterRecord& m = gFloorState.monsters[i + 1];
    m = MonsterRecord{};
    m.kind = static_cast<int16_t>(kinds[i]);
    m.x = static_cast<int8_t>(10 + i);
    m.y = 5;
    m.hp = 30;
    gFloorState.monsterGrid[GridIndex(10 + i, 5)] = i + 1;
    gFloorState.monsterCount = i + 1;
  }
  gFloorState.trapCount = 2;
  gFloorState.traps[1] = TrapRecord{};
  // Kind 17 is the trap that goes with the units, and the trap of kind 5 must survive.
  gFloorState.traps[1].kind = 17;
  gFloorState.traps[1].x = 3;
  gFloorState.traps[1].y = 4;
  gFloorState.trapGrid[GridIndex(3, 4)] = 1;
  gFloorState.traps[2] = TrapRecord{};
  gFloorState.traps[2].kind = 5;
  gFloorState.traps[2].x = 6;
  gFloorState.traps[2].y = 4;
  gFloorState.trapGrid[GridIndex(6, 4)] = 2;
  ClearSummonedUnits();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(gFloorState.monsters[i + 1].kind, 0) << kinds[i];
    EXPECT_EQ(gFloorState.monsters[i + 1].hp, 0);
    EXPECT_EQ(gFloorState.monsterGrid[GridIndex(10 + i, 5)], 0);
  }
  // The survivors keep their slots: nothing is moved up into the four emptied ones, so the grid
  // still finds number 6 at (15, 5).
  EXPECT_EQ(gFloorState.monsters[5].kind, 65);
  EXPECT_EQ(gFloorState.monsterGrid[GridIndex(15, 5)], 6);
  EXPECT_EQ(gFloorState.traps[1].kind, 0);
  EXPECT_EQ(gFloorState.trapGrid[GridIndex(3, 4)], 0);
  EXPECT_EQ(gFloorState.traps[2].kind, 5);
  EXPECT_EQ(gFloorState.eventBossPlaced, 0);
  EXPECT_EQ(gFloorState.floorLit, 1);
  EXPECT_EQ(gRenderState.fadeImageMode, 0);
  EXPECT_EQ(Sounds(), (std::vector<int>{192}));
}

TEST_F(StoryEvents, TheElectricFieldHurtsThreeToFiveAndRecordsItsDeath) {
  // The damage is 3 plus a roll of 0 to 2. The two ends are tested: 50 falls to 47 or to 45, and
  // no cause of death is recorded while he lives.
  for (int roll : {0, 2}) {
    gHeroState.heroHp = 50;
    gHeroState.heroDamageThisTurn = 0;
    KitScriptRand({{roll, 2}});
    ApplyElectricFieldDamage();
    KitEndRandScript();
    EXPECT_EQ(gHeroState.heroHp, 50 - 3 - roll);
    EXPECT_EQ(gHeroState.heroDamageThisTurn, 3 + roll);
    EXPECT_EQ(gHeroState.deathCause, 0);
    EXPECT_EQ(gEffectState.overlaySelector, 0);
  }
  // A roll of 2 makes 5 damage against 4 HP. The HP stop at 0 instead of -1, and only now is the
  // cause recorded.
  gHeroState.heroHp = 4;
  KitScriptRand({{2, 2}});
  ApplyElectricFieldDamage();
  KitEndRandScript();
  EXPECT_EQ(gHeroState.heroHp, 0);
  EXPECT_EQ(gHeroState.deathCause, 229);
}

TEST_F(StoryEvents, TheBlameTakesBothDiscsAndHitsTheAttacker) {
  struct Case {
    int kind;
    int damage;
  };
  for (const Case c : {Case{132, 10}, Case{143, 10}, Case{171, 10}, Case{7, 999}}) {
    std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
    gItemState.inventoryCount = 0;
    // The attack DISC goes in first and so has slot 1. When slots 2 and 3 are taken away it keeps
    // its place, and its mask still fits.
    Wear(0, 100, 0);
    // The shooting slot's item and the ability DISC.
    const int shotSlot = ++gItemState.inventoryCount;
    // The shot item is entered by hand because Wear has no branch for that slot; any number other
    // than 0 or 1 is treated as the ability slot there.
    gItemState.inventory[shotSlot].kind = 416;
    gItemState.equippedShotKind = 416;
    gItemState.equippedShotSlotMask = static_cast<int32_t>(BagSlotBit(shotSlot));
    Wear(2, 130, 0);
    gHubState.eventFlags[50] = 0;
    // The event begins with the hero already beaten, so full HP afterwards must come from the
    // event.
    gHeroState.heroHp = -3;
    MonsterRecord& m = Rival(c.kind);
    // 5000 HP outlast even the larger hit, so the exact loss can be read: 4990 is left after 10
    // and 4001 after 999.
    m.hp = 5000;
    {
      AutoConfirm player;
      RunBlameTransferEvent();
    }
    EXPECT_EQ(gHeroState.heroHp, gHeroState.heroMaxHp);
    EXPECT_EQ(gItemState.inventoryCount, 1) << c.kind;
    EXPECT_EQ(gItemState.inventory[1].kind, 100);
    EXPECT_EQ(gItemState.equippedShotKind, 0);
    EXPECT_EQ(gItemState.equippedAbilityKind, 0);
    EXPECT_EQ(gItemState.equippedAttackKind, 100);
    EXPECT_EQ(m.hp, 5000 - c.damage) << c.kind;
    EXPECT_EQ(gHubState.eventFlags[50], 1);
  }
}

// The player of the final death: five confirms for its pages, then the
// window closed on the game-over screen.
int gFinalDeathFrame = 0;
KitScriptedFrame FinalDeathPlayer() {
  const int frame = ++gFinalDeathFrame;
  // Odd frames press and even ones release, so frames 1, 3, 5, 7 and 9 give five separate
  // confirms. The close request comes once, on frame 11, and ends the wait on the last screen.
  if (frame <= 10) return frame % 2 == 1 ? KitScriptedFrame{{kKeyZ}, 0} : KitScriptedFrame{};
  if (frame == 11) KitHeadlessRequestClose();
  return KitScriptedFrame{};
}

TEST_F(StoryEvents, TheFinalDeathClearsTheStoryOnlyAfterTheBoss) {
  struct Case {
    int bossDefeated, emptyHanded, stageBefore;
    int stage, scene, bonus, cleared;
  };
  // The stage moves only if the boss fell and the stage was still 0. The empty-handed run then
  // adds the second stage, the bonus and the cleared story; in the last row it is set without the
  // boss and has no effect.
  const Case cases[] = {
      {1, 1, 0, 2, 6, 200000, 1},  // the boss fell in an empty-handed run
      {1, 0, 0, 1, 6, 0, 0},       // the boss fell, the run carried things
      {1, 0, 1, 1, 0, 0, 0},       // the stage was already reached
      {0, 1, 0, 0, 0, 0, 0},       // no boss: nothing changes
  };
  for (const Case& c : cases) {
    gHubState.floorBossDefeated = c.bossDefeated;
    gFloorState.bareHandedRun = c.emptyHanded;
    gHubState.clearStage = c.stageBefore;
    gHubState.pendingHubScene = 0;
    gHubState.pendingFallBackScene = 0;
    gFloorState.clearBonus = 0;
    gRunState.settings.storyCleared = 0;
    gHeroState.heroDead = 0;
    // The player counts its frames in a global, so each run must start from 0. Otherwise the
    // second case would begin past frame 11, with no confirms and no close request.
    gFinalDeathFrame = 0;
    KitHeadlessSetFrameSource(FinalDeathPlayer);
    PlayFinalDeathEnding(1);
    KitHeadlessSetFrameSource(nullptr);
    EXPECT_EQ(gHubState.clearStage, c.stage);
    EXPECT_EQ(gHubState.pendingHubScene, c.scene);
    EXPECT_EQ(gFloorState.clearBonus, c.bonus);
    EXPECT_EQ(gRunState.settings.storyCleared, c.cleared);
    // From here on the expected values are the same in each case: the death itself does not depend
    // on the boss or on what was carried.
    EXPECT_EQ(gHubState.pendingFallBackScene, 1);
    EXPECT_EQ(gHeroState.deathCause, 258);
    EXPECT_EQ(gHeroState.heroDead, 1);
    EXPECT_EQ(gRunState.keepBagOnReset, 1);
    EXPECT_EQ(gRenderState.deathBannerOn, 0) << "the closed window's game over put its banner away";
  }
}

}  // namespace
}  // namespace menu_test
