// Using the foods and frogs, the special items and the books and comics on
// the fight arena: the stomach and frog rows, the hurting foods, the holy
// water, the ultraviolet lamp's sweep, the masks, the wallets, the
// rectangle, the comics' caps and the picture of the heart's door; and the
// walk of both use tables. Every draw is scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/item_use_handlers.h"
#include "discs/item_use_lines.h"
#include "effects/effect_rows_first.h"
#include "effects/effect_rows_last.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "frame/input.h"
#include "hero/shooting.h"
#include "turn/world_turn.h"
#include "run/hub_state.h"
#include "items/item_action.h"
#include "items/item_menus.h"
#include "items/item_names.h"
#include "kit/platform.h"
#include "stage/menus_state.h"
#include "resources/resource_state.h"
#include "support/fight_world.h"

namespace {

using namespace fight_test;

// A kill by the lamp: the drop roll of a kind that nearly never drops, lost.
const KitDraw kNoDrop{5, 998};
// The level gains' HP draw: +3.
const KitDraw kGainThree{0, 14};

// Returning std::string makes the comparisons go by text, whatever type the field has. Both lines
// keep what the last use left, so a test reads them before it uses the next item.
std::string Result1() { return gDiscState.useResultLine1; }
std::string Result2() { return gDiscState.useResultLine2; }
// Read from the item table, so a change to a kind's text there does not break the tests that
// expect the kind's own message.
std::string UseMessage(int kind) { return ItemKindAt(kind).useMessage; }
std::string Name(int kind) { return std::string(ItemCatalogueName(kind)); }
// Has the same type as the value of ItemUseHandlerOf, so the table tests can compare the two
// directly.
const ItemUseHandler kDoNothing = DoNothing;
const std::string kUse = "=";  // the kind's use message
// Turns the "=" placeholder of the case tables into the kind's own message and passes other text
// through. Expected(648, kUse) gives the message of kind 648, while a line about a full stomach
// comes back unchanged.
std::string Expected(int kind, const std::string& line) { return line == kUse ? UseMessage(kind) : line; }

// The fixture for these tests: an arena with known hero, item and menu state, plus helpers that
// use an item, count frames, fill the bag and place monsters. Tests that loop over cases share one
// SetUp, so whatever a case changes must be set again inside the loop.
class LateItemUse : public Arena {
 protected:
  void SetUp() override {
    // The base world has to come first, since the assignments below overwrite parts of it.
    Arena::SetUp();
    ClearItemPlaces();
    gFloorState.inHub = 0;
    gDiscState.resonanceKind = 0;
    // The stomach starts full, and on a full stomach several foods raise the maximum instead of
    // feeding. A test about feeding therefore lowers the fullness first, usually to 50.
    gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
    gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
    gHeroState.hungerTicks = 0;
    gItemState.equippedShotKind = 0;
    gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = gItemState.equippedAbilityCursed = 0;
    // Status effects start at zero, so a flag found set after a use was set by that use.
    gHeroState.heroBlind = gHeroState.heroBlindSensing = gHeroState.heroSeeInvisible = gHeroState.heroSeesTraps = gHeroState.heroWideAwake = 0;
    gHeroState.heroSlowed = gHeroState.heroConfused = gHeroState.confusedTurns = 0;
    gHeroState.hungerFaster = gHeroState.heroNoHunger = 0;
    gHeroState.heroChargedAttack = gHeroState.heroNoRegen = gHeroState.heroUndead = gHeroState.heroEmpowered = 0;
    gHeroState.heroTimeStop = 0;
    gHeroState.heroTimeStopTurns = 0;
    gHeroState.shootAfterUse = 0;
    gDiscState.wishPending = 0;
    gDiscState.bookByPicture = 0;
    gMenuState.monsterInfoOpen = 0;
    gDiscState.monsterInfoEntry = 0;
    gDiscState.useTakesNoTurn = 0;
    gItemState.itemMenuMode = 0;
    gRenderState.presentItemPose = 0;
    // Slot 0 stands for no monster here; the first monster placed on an empty floor gets slot 1.
    gDiscState.exemptMonsterSlot = 0;
    gFloorState.specialFloorRequest = 0;
    gItemState.gold = 0;
    gItemState.selItemStar = 0;
    gHubState.investigatedCount = 0;
    std::memset(gHubState.encyclopediaKinds, 0, sizeof gHubState.encyclopediaKinds);
    std::memset(gHubState.eventFlags, 0, sizeof gHubState.eventFlags);
  }
  void TearDown() override {
    // The hook's lambda holds this fixture's address, so it must be gone before the fixture is
    // destroyed. A handle of 0 means CountFramesWhile was not called.
    if (hook_ != 0) KitRemovePresentHook(hook_);
    // Keys queued by Use but not consumed must not reach the next test.
    ClearInputCounters();
    gFloorState.inHub = 0;
    Arena::TearDown();
  }
  // The entry as the item action calls it for `kind`, the confirm key ready
  // for its waits; the frames it presented.
  int Use(int kind) {
    // Leftover input goes first, then fresh confirms are queued, so waits inside the handler find
    // a key and the test does not hang on them.
    ClearInputCounters();
    QueueConfirms();
    // Called for its side effect: the frames presented so far are dropped, so the value returned
    // below counts this use alone.
    FramesPresented();
    // The handler is chosen through this global, so it must be set before UseSelectedItem runs.
    gItemState.useItemKind = kind;
    UseSelectedItem(0);
    return FramesPresented();
  }
  // From now on: the frames presented while `when` holds.
  int& CountFramesWhile(std::function<bool()> when) {
    // Call this before the use to be watched, and once per test: there is one counter and one hook
    // handle, and TearDown removes just the handle stored last. The returned reference is live, so
    // the test reads it after the use and may set it back to 0 between two uses.
    counted_ = 0;
    // The condition is captured by value, because the hook outlives this call. What it reads are
    // globals, looked up afresh at each presented frame.
    hook_ = KitAddPresentHook([this, when] {
      if (when()) ++counted_;
    });
    return counted_;
  }
  // An item of `kind` in the next bag slot.
  static ItemRecord& Carry(int kind, int count = 1) {
    // The count is raised before it is used as an index, so bag slots start at 1. The first item
    // carried after an empty bag is in slot 1 and matches the worn mask 1 << 1. The returned
    // reference points into the bag itself, so the test sees what a handler does to the record.
    ItemRecord& r = gItemState.inventory[++gItemState.inventoryCount];
    r = ItemRecord{};
    r.kind = kind;
    r.count = count;
    // Identified by default; a test that needs an unknown item clears this afterwards.
    r.identified = 1;
    return r;
  }
  // A monster of kind 24 that shuns the light (or not).
  static int PutLightShy(int x, int y, bool shy = true, int kind = 24) {
    const int slot = PutMonster(kind, x, y);
    // The shy case adds bit 0x002 and leaves the other flags alone. The other case clears two
    // bits, 0x400 as well as 0x002, so neither can make the monster a target of the lamp.
    gFloorState.monsters[slot].flags = shy ? (gFloorState.monsters[slot].flags | 0x002) : (gFloorState.monsters[slot].flags & ~0x402u);
    return slot;
  }

 private:
  int hook_ = 0;
  int counted_ = 0;
};

// ---- The tables ------------------------------------------------------------------

TEST_F(LateItemUse, BothTablesHoldAHandlerForEveryUsableKindDoNothingForTheRestAndNothingInTheGaps) {
  // These kinds have an entry that is the do-nothing handler, which differs from having no entry:
  // the first can be called, the second is null.
  const std::vector<int> doNothing = {561, 595, 596, 597, 598, 599, 601, 642, 643, 649, 656};
  // Unfilled stretches inside the tables, both ends included. They are kept apart from the gap
  // between the two tables, which is tested through the constants.
  auto isEmpty = [](int kind) { return (kind >= 606 && kind <= 628) || (kind >= 657 && kind <= 711); };
  auto isDoNothing = [&](int kind) { return std::find(doNothing.begin(), doNothing.end(), kind) != doNothing.end(); };
  for (int kind = kFirstUseKind; kind <= kLastUseKind; ++kind) {
    SCOPED_TRACE(kind);
    const ItemUseHandler h = ItemUseHandlerOf(kind);
    // Kinds after the low table and before the high one belong to neither, so the lookup has to
    // answer null rather than index past an end.
    if (kind > kLastLowUseKind && kind < kFirstHighUseKind) {
      EXPECT_EQ(h, nullptr);
    } else if (isEmpty(kind)) {
      EXPECT_EQ(h, nullptr);
    } else if (isDoNothing(kind)) {
      EXPECT_EQ(h, kDoNothing);
    } else {
      // A kind on neither list must have a real handler. Checking against null and against
      // DoNothing catches both a forgotten entry and one filled with the wrong default.
      EXPECT_NE(h, nullptr);
      EXPECT_NE(h, kDoNothing);
    }
  }
  // The kinds that share one handler, and the ranges of the comics.
  struct Shared {
    int first, last;
    ItemUseHandler handler;
  };
  // Both ends of a range count, and a single kind is written as a range of one. Kinds 640 and 635
  // are far apart but share a handler, so they get a row each.
  const Shared shared[] = {
      {644, 646, UseItemBadFood},     {635, 635, UseItemFoodFull},       {640, 640, UseItemFoodFull},
      {639, 639, UseItemFoodFull2},   {647, 647, UseItemFoodFull2},      {725, 725, UseItemNothingSpecial},
      {733, 733, UseItemNothingSpecial}, {888, 889, UseItemStudyDiscs},  {890, 891, UseItemMaxHpAndHpPlus10},
      {894, 895, UseItemGrowLevel},   {896, 897, SetMenuMode20},         {901, 905, UseItemSpiritPlus1},
      {906, 911, UseItemMaxHpAndHpPlus5}, {912, 928, SetMenuMode3},      {929, 947, SetMenuMode4},
      {948, 963, SetMenuMode5},       {964, 980, SetMenuMode6},          {981, 1004, SetMenuMode7},
  };
  for (const Shared& s : shared)
    for (int kind = s.first; kind <= s.last; ++kind) EXPECT_EQ(ItemUseHandlerOf(kind), s.handler) << kind;
  // Every filled kind of these ranges runs a handler of its own kind family:
  // no two neighbouring single kinds share one by mistake.
  EXPECT_NE(ItemUseHandlerOf(650), ItemUseHandlerOf(652));
  EXPECT_NE(ItemUseHandlerOf(729), ItemUseHandlerOf(731));
}

TEST_F(LateItemUse, EveryFilledKindLeavesAResultOrARequestOrAPage) {
  // What a player sees of each use: no filled entry may be a silent no-op.
  struct Row {
    // The draws must be exactly those the handler makes in the state set up in the second loop;
    // DrawsUsedUp fails if some are left over.
    int kind;
    std::vector<KitDraw> draws;
  };
  std::vector<Row> rows;
  for (int kind = 629; kind <= 656; ++kind) rows.push_back({kind, {}});
  for (int kind = 712; kind <= 733; ++kind) rows.push_back({kind, {}});
  // The high kinds are sampled rather than walked: 912, for instance, stands for 912 to 928, which
  // the table test shows to share one handler.
  for (int kind : {888, 890, 892, 893, 896, 898, 899, 900, 901, 906, 912, 929, 948, 964, 981}) rows.push_back({kind, {}});
  for (Row& r : rows) {
    if (r.kind >= 644 && r.kind <= 646) r.draws = {{0, 4}};  // the bad food: HP to 1
    // This leaves the row in the list without draws. The row is actually skipped in the second
    // loop, so a kind excluded here must be excluded there too.
    if (r.kind == 713) continue;                              // the spawner's draws: below
    if (r.kind == 718 || r.kind == 719) continue;             // the workshop's draws: their own tests
    if (r.kind == 729) r.draws = {{0, 4}};
    if (r.kind == 731) r.draws = {{1, 3}};
    // From level 10, set below, kind 899 gains ten levels, with one HP draw per level. Starting
    // closer to 99 would leave draws unused and fail the check.
    if (r.kind == 899) r.draws = std::vector<KitDraw>(10, kGainThree);
  }
  for (const Row& r : rows) {
    if (r.kind == 713 || r.kind == 718 || r.kind == 719) continue;
    SCOPED_TRACE(r.kind);
    // The walk over 629 to 656 includes 642, 643, 649 and 656, whose handler does nothing and so
    // has no visible sign to look for.
    if (ItemUseHandlerOf(r.kind) == kDoNothing) continue;
    // SetUp ran once for the whole test, so each kind needs its own fresh world. Without it, a
    // status or monster left by one kind could change what the next one does.
    ResetWorld();
    ClearItemPlaces();
    gHeroState.heroFullness = 50;
    gHeroState.heroMaxFullness = 100;
    gHeroState.heroLevel = 10;
    gItemState.itemMenuMode = 0;
    gDiscState.wishPending = 0;
    gDiscState.useTakesNoTurn = 0;
    // A message left by the previous kind would otherwise count as a sign from this one.
    std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
    KitScriptRand(r.draws);
    Use(r.kind);
    EXPECT_TRUE(DrawsUsedUp());
    // A use may show itself in different ways: a result line, a menu mode for the research comics,
    // an armed wish, or text already on the message window. One sign is enough; the exact outcome
    // is checked by the tests below.
    const bool something = !Result1().empty() || !Result2().empty() || gItemState.itemMenuMode != 0 || gDiscState.wishPending != 0 ||
                           gFrameState.messageLines[0][0] != '\0' || gFrameState.messageLines[3][0] != '\0';
    EXPECT_TRUE(something);
  }
}

// ---- The foods and frogs ---------------------------------------------------------

TEST_F(LateItemUse, FoodsFeedGrowAndShrinkTheStomach) {
  // One row gives the stomach and spirit before and after a use. The values after are written out
  // rather than computed, so the test does not repeat the handler's arithmetic.
  struct Case {
    const char* what;
    int kind;
    int fullness, max;
    int spirit, maxSpirit;
    int fullnessAfter, maxAfter;
    int spiritAfter, maxSpiritAfter;
    std::string line1;
  };
  // On a partly empty stomach 639 adds 20 (50 to 70) and 648 adds 7; on a full one 639 raises both
  // values by 1. Kind 637 raises a full stomach by 2, but 998 stops at 999. Kind 641 takes 10 off
  // the maximum, so 80 of 100 becomes 90 of 90, and a maximum of 5 stops at 1 rather than going
  // below. Kind 633 raises the maximum by 10 and feeds 20, with both held at 999.
  const Case cases[] = {
      {"639 on a full stomach", 639, 100, 100, 8, 8, 101, 101, 8, 8, "お腹がいっぱいになった。"},
      {"639", 639, 50, 100, 8, 8, 70, 100, 8, 8, kUse},
      {"635 fills up", 635, 95, 100, 8, 8, 100, 100, 8, 8, "お腹がいっぱいになった。"},
      {"648", 648, 50, 100, 8, 8, 57, 100, 8, 8, kUse},
      {"637 grows by two", 637, 100, 100, 8, 8, 102, 102, 8, 8, "最大満腹度が102になった。"},
      {"637 at 998", 637, 998, 998, 8, 8, 999, 999, 8, 8, "最大満腹度が999になった。"},
      {"637 fills up", 637, 70, 100, 8, 8, 100, 100, 8, 8, "お腹がいっぱいになった。"},
      {"641 at a maximum of 5", 641, 3, 5, 8, 8, 1, 1, 8, 8, kUse},
      {"641", 641, 80, 100, 8, 8, 90, 90, 8, 8, kUse},
      {"636 at spirit 99", 636, 30, 100, 99, 99, 100, 100, 99, 99, kUse},
      {"636 on a full stomach", 636, 100, 100, 8, 8, 101, 101, 9, 9, kUse},
      {"631 with full spirit", 631, 50, 100, 8, 8, 60, 100, 8, 8, "お腹が膨れた"},
      {"631 fills the spirit", 631, 50, 100, 3, 8, 60, 100, 8, 8, kUse},
      {"633", 633, 50, 100, 8, 8, 70, 110, 8, 8, kUse},
      {"633 at 995", 633, 990, 995, 8, 8, 999, 999, 8, 8, kUse},
      {"634", 634, 50, 100, 8, 8, 60, 100, 8, 8, "お腹がちょっと膨れた"},
      {"715", 715, 50, 100, 8, 8, 80, 100, 8, 8, "「栄養補給させてもらったぜ！」"},
      {"715 on a full stomach", 715, 100, 100, 8, 8, 101, 101, 8, 8, "最大満腹度が101になった。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world, so the four values are set for each row and none carries over.
    gHeroState.heroFullness = c.fullness;
    gHeroState.heroMaxFullness = c.max;
    gHeroState.heroSpirit = c.spirit;
    gHeroState.heroMaxSpirit = c.maxSpirit;
    // A nonzero start makes the zero expected below meaningful: it shows that eating restarts the
    // hunger count.
    gHeroState.hungerTicks = 7;
    // The empty script says that these foods involve no chance.
    KitScriptRand({});
    Use(c.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroFullness, c.fullnessAfter);
    EXPECT_EQ(gHeroState.heroMaxFullness, c.maxAfter);
    EXPECT_EQ(gHeroState.heroSpirit, c.spiritAfter);
    EXPECT_EQ(gHeroState.heroMaxSpirit, c.maxSpiritAfter);
    EXPECT_EQ(gHeroState.hungerTicks, 0);
    EXPECT_EQ(Result1(), Expected(c.kind, c.line1));
    EXPECT_EQ(Result2(), "");
  }
}

TEST_F(LateItemUse, TheSpittingPastaAsksTheItemActionForItsShot) {
  // Below the maximum, so the 20 points it feeds (50 to 70) show up as fullness and not as growth.
  gHeroState.heroFullness = 50;
  KitScriptRand({});
  // The handler presents no frames itself: it leaves the request in shootAfterUse.
  EXPECT_EQ(Use(630), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.shootAfterUse, 1);
  EXPECT_EQ(gHeroState.heroFullness, 70);
}

TEST_F(LateItemUse, ThePuddingOnAHungrierStomachStopsHungerForTheFloor) {
  // The faster hunger is what leads to the special outcome here. In the food table above the same
  // kind, without it, feeds 10 and gives an ordinary line.
  gHeroState.hungerFaster = 1;
  gHeroState.heroSlowed = 1;
  gHeroState.heroFullness = 50;
  // Registered before the use, since frames presented earlier are not counted.
  int& glowing = CountFramesWhile([] { return gRenderState.holyWaterPose != 0; });
  KitScriptRand({});
  Use(634);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroNoHunger, 1);
  EXPECT_EQ(gHeroState.hungerFaster, 1) << "the faster hunger stays";
  EXPECT_EQ(gHeroState.heroSlowed, 0);
  EXPECT_EQ(gHeroState.heroFullness, 60);
  EXPECT_EQ(glowing, 20);
  EXPECT_EQ(Result1(), "このフロアでお腹が減らなくなった！");
  // With an empty script no remark is drawn by chance, and the first one of the list is expected
  // in the log.
  EXPECT_TRUE(Logged(itemlines::kPuddingRemarks[0].first.c_str()));
}

TEST_F(LateItemUse, TheToothpasteFoodRefillsTheWornChargeStack) {
  struct Case {
    int shotKind;
    int count;
    int fullness;
    int countAfter;
    std::string line1, line2;
  };
  // Kind 414 gains 5 and 401 gains 3, both stopping at 99: 97 + 5 and 98 + 3 would pass it. Kind
  // 402 gets nothing. In the last row the stomach fills up, which replaces both result lines, yet
  // the stack still grows from 10 to 15.
  const Case cases[] = {
      {414, 10, 50, 15, "あとで歯みがいたりして", "ドリリリ"},
      {414, 97, 50, 99, "あとで歯みがいたりして", "ドリリリ"},
      {401, 98, 50, 99, "あとで歯みがいたりして", "ドリリリ"},
      {401, 10, 50, 13, "あとで歯みがいたりして", "ドリリリ"},
      {402, 10, 50, 10, "あとで歯みがいたりして", "ドリリリ"},
      {414, 10, 95, 15, "お腹がいっぱいになった。", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.shotKind << " at " << c.count);
    // Emptying the bag puts the next stack into slot 1 again, the slot the mask below marks as
    // worn.
    gItemState.inventoryCount = 0;
    Carry(c.shotKind, c.count);
    gItemState.equippedShotKind = c.shotKind;
    // Bit n of the mask marks bag slot n as worn, and slots start at 1.
    gItemState.equippedShotSlotMask = 1 << 1;
    gHeroState.heroFullness = c.fullness;
    KitScriptRand({});
    Use(638);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.inventory[1].count, c.countAfter);
    EXPECT_EQ(Result1(), c.line1);
    EXPECT_EQ(Result2(), c.line2);
  }
}

TEST_F(LateItemUse, FrogsHealGrowAndResonate) {
  struct Case {
    const char* what;
    int kind;
    int resonance;
    int hp, maxHp;
    int hpAfter, maxAfter;
    int fullnessAfter;
    std::string line1;
  };
  // Resonance multiplies the heal by one and a half: 650 heals 50 or 75, 651 heals 100 or 150. A
  // hero who is already unhurt gets a higher maximum instead: 1, 2 or 5 points. From 997 the 5
  // points of 653 stop at 999 and the message changes. Kind 655 without resonance just heals 10.
  const Case cases[] = {
      {"650", 650, 0, 10, 200, 60, 200, 55, kUse},
      {"650 resonating", 650, 173, 10, 200, 85, 200, 55, kUse},
      {"651", 651, 0, 10, 200, 110, 200, 60, kUse},
      {"651 resonating", 651, 173, 10, 200, 160, 200, 60, kUse},
      {"652 resonating", 652, 173, 10, 200, 40, 200, 55, kUse},
      {"652 stops at the maximum", 652, 0, 190, 200, 200, 200, 55, kUse},
      {"650 unhurt", 650, 0, 200, 200, 201, 201, 55, "最大HPが１あがった！"},
      {"651 unhurt", 651, 0, 200, 200, 202, 202, 60, "最大HPが２あがった！"},
      {"653", 653, 0, 10, 200, 200, 200, 70, kUse},
      {"653 resonating", 653, 173, 10, 200, 200, 200, 70, kUse},
      {"653 unhurt", 653, 0, 200, 200, 205, 205, 70, "最大HPが５あがった！"},
      {"653 unhurt at 997", 653, 0, 997, 997, 999, 999, 70, "最大HPは限界まで達した！"},
      {"655", 655, 0, 10, 200, 20, 200, 55, kUse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each row, zero included, because the resonating rows would otherwise affect those
    // after them.
    gDiscState.resonanceKind = c.resonance;
    gHeroState.heroHp = c.hp;
    gHeroState.heroMaxHp = c.maxHp;
    // Fullness starts at 50 on a maximum of 100, so even the 20 points of 653 stay below the
    // maximum.
    gHeroState.heroFullness = 50;
    gHeroState.hungerTicks = 5;
    KitScriptRand({});
    EXPECT_EQ(Use(c.kind), 0);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.heroMaxHp, c.maxAfter);
    EXPECT_EQ(gHeroState.heroFullness, c.fullnessAfter);
    EXPECT_EQ(gHeroState.heroMaxFullness, 100) << "frogs never grow the stomach";
    EXPECT_EQ(gHeroState.hungerTicks, 0);
    EXPECT_EQ(Result1(), Expected(c.kind, c.line1));
    EXPECT_EQ(Result2(), "");
  }
}

TEST_F(LateItemUse, TheCrayfishRaisesALevelWithTheResonanceUnlessAtTheTop) {
  gDiscState.resonanceKind = 173;
  // Level 99 is the top. The script stays empty because no level gain means no HP draw, but the
  // heal of 10 still happens.
  gHeroState.heroLevel = 99;
  gHeroState.heroHp = 10;
  KitScriptRand({});
  EXPECT_EQ(Use(655), 0);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroLevel, 99);
  EXPECT_EQ(gHeroState.heroHp, 20) << "no resonance factor on its heal";
  EXPECT_EQ(Result1(), "これ以上成長できなかった…");

  // Below the top, heal and level gain add up: 10 + 10 healed + 3 from the gain makes 23, and the
  // maximum goes from 30 to 33.
  gHeroState.heroLevel = 4;
  gHeroState.heroHp = 10;
  gHeroState.heroMaxHp = 30;
  KitScriptRand({kGainThree});
  Use(655);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroLevel, 5);
  // The experience is set to the threshold of the new level. The table is indexed from level 1 at
  // 0, so level 5 reads entry 4.
  EXPECT_EQ(gHeroState.heroExp, gResourceState.expTable[4]);
  EXPECT_EQ(gHeroState.heroMaxHp, 33);
  EXPECT_EQ(gHeroState.heroHp, 23);
  EXPECT_EQ(gHeroState.levelUpPending, 0) << "no second notice";
  EXPECT_EQ(Result1(), "ｶﾞﾙﾈｵはレベルが上がった！");
}

TEST_F(LateItemUse, HurtingFoodsTakeTheirHpDownToZeroWithTheirCause) {
  struct Case {
    int kind;
    int hp;
    int hpAfter;
    int cause;
    int damageDrawn;
    int frames;
  };
  // Kind 629 takes 50 and 654 takes 80 in all. HP stops at 0 even when less was left, as with 10 -
  // 50. A cause is recorded just when HP reaches 0, so 80 HP survives the 50 with cause 0, while
  // exactly 50 does not. For 654 the last damage value is 20, although 80 is lost.
  const Case cases[] = {
      {629, 80, 30, 0, 50, 60}, {629, 50, 0, 291, 50, 60}, {629, 10, 0, 291, 50, 60},
      {654, 100, 20, 0, 20, 40}, {654, 80, 0, 260, 20, 40}, {654, 5, 0, 260, 20, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " at " << c.hp);
    gHeroState.heroHp = c.hp;
    gHeroState.heroMaxHp = 100;
    // A nonzero start shows that the damage is added to the turn's total and does not replace it:
    // 3 becomes 53 or 83.
    gHeroState.heroDamageThisTurn = 3;
    // Cleared for each row, or the cause from a deadly row would still be there in a row the hero
    // survives.
    gHeroState.deathCause = 0;
    gHeroState.heroFacing = 9;
    gHeroState.heroFullness = 50;
    KitScriptRand({});
    EXPECT_EQ(Use(c.kind), c.frames);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.deathCause, c.cause);
    // The full damage is counted even when fewer HP were left to lose.
    EXPECT_EQ(gHeroState.heroDamageThisTurn, 3 + (c.kind == 629 ? 50 : 80));
    EXPECT_EQ(gHeroState.damageValue, c.damageDrawn);
    EXPECT_EQ(gHeroState.heroFacing, 9) << "the facing comes back";
    EXPECT_EQ(gRenderState.hitFxOnHero, 0);
    EXPECT_EQ(gRenderState.heroChokeStep, 0);
    // The food feeds even if it kills: 40 points for 629 and 10 for 654.
    EXPECT_EQ(gHeroState.heroFullness, c.kind == 629 ? 90 : 60);
  }
  // The last row used kind 654, so its message is still in the result line. The extra use of 629
  // below is there for its text alone.
  EXPECT_EQ(Result1(), UseMessage(654));
  Use(629);
  EXPECT_EQ(Result1(), "オゴ　オゴ　");
  EXPECT_EQ(Result2(), "ぎゃああああああ");
}

TEST_F(LateItemUse, HolyWaterPurifiesOnlyTheCurseOfOneOnWornKind130AndRechargesTheHealingStack) {
  // The three items land in slots 1, 2 and 3, matching the masks below. Attack and defence are
  // both kind 130, so the kind cannot tell them apart; the slot mask does.
  ItemRecord& attack = Carry(130);
  attack.curse = 1;
  ItemRecord& defence = Carry(130);
  defence.curse = 2;  // the dark aura stays
  ItemRecord& shot = Carry(401, 97);
  gItemState.equippedAttackKind = gItemState.equippedDefenceKind = 130;
  gItemState.equippedAttackSlotMask = 1 << 1;
  gItemState.equippedDefenceSlotMask = 1 << 2;
  // The cursed flags of the worn places are kept apart from the records' curse values, so
  // purifying has to update both. The test checks each pair.
  gItemState.equippedAttackCursed = gItemState.equippedDefenceCursed = 1;
  gItemState.equippedShotKind = 401;
  gItemState.equippedShotSlotMask = 1 << 3;
  gHeroState.heroBlind = 1;
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  int& glowing = CountFramesWhile([] { return gRenderState.holyWaterPose != 0; });
  KitScriptRand({});
  Use(632);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(glowing, 40);
  EXPECT_EQ(attack.curse, 0);
  EXPECT_EQ(gItemState.equippedAttackCursed, 0);
  EXPECT_EQ(defence.curse, 2);
  EXPECT_EQ(gItemState.equippedDefenceCursed, 1);
  EXPECT_TRUE(Logged(Name(130) + "が"));
  // The stack starts at 97 and stops at 99.
  EXPECT_EQ(shot.count, 99);
  EXPECT_EQ(Result1(), UseMessage(632));
  EXPECT_EQ(Result2(), Name(401) + "の力が増えた！");
  EXPECT_EQ(gHeroState.heroMaxFullness, 100) << "no growth";
  EXPECT_EQ(gHeroState.heroBlind, 0);
  // One sum for three flags: each has to be 1.
  EXPECT_EQ(gHeroState.heroSeeInvisible + gHeroState.heroSeesTraps + gHeroState.heroWideAwake, 3);

  // At 99 the stack is full; nothing cursed: no purification page.
  std::memset(gFrameState.messageLog, 0, sizeof gFrameState.messageLog);
  KitScriptRand({});
  Use(632);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(shot.count, 99);
  EXPECT_EQ(Result2(), Name(401) + "はもう満タンだ！");
  EXPECT_FALSE(Logged(Name(130) + "が"));
}

TEST_F(LateItemUse, WornSlotLookupsNeverTouchTheRecordPastTheBagWhenNoSlotIsMarked) {
  // The kinds say something is worn but no mask bit is set: the record just
  // past the bag (what the lookup returns for "none") stays untouched.
  gItemState.inventoryCount = 1;
  // An item that has nothing to do with the worn places, so that the bag is not empty.
  gItemState.inventory[1] = ItemRecord{};
  gItemState.inventory[1].kind = 600;
  // With one item carried, slot 2 is the first past the bag. It is filled as bait: its kind, count
  // and curse are what a handler would change if it trusted a failed lookup.
  ItemRecord& past = gItemState.inventory[2];
  past = ItemRecord{};
  past.kind = 401;
  past.count = 50;
  past.curse = 1;
  // The worn kinds are set but no slot mask is. The two must normally agree; here they differ on
  // purpose.
  gItemState.equippedAttackKind = 130;
  gItemState.equippedShotKind = 401;
  gHeroState.heroFullness = 50;
  KitScriptRand({});
  Use(632);
  Use(638);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(past.count, 50);
  EXPECT_EQ(past.curse, 1);
  // Kind 638 ran second, so its line is the one left. It still finishes normally when no stack
  // could be found.
  EXPECT_EQ(Result2(), "ドリリリ");

  // The same bait for the rectangle. The worn kind, a global, still turns from 415 into 414, while
  // the record past the bag must remain 415.
  gItemState.equippedShotKind = 415;
  past.kind = 415;
  KitScriptRand({});
  Use(732);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(past.kind, 415);
  EXPECT_EQ(gItemState.equippedShotKind, 414);
}

// ---- The special items -------------------------------------------------------------

TEST_F(LateItemUse, TheLampStrikesEveryLightShyMonsterOfTheRoomButNeverKind111OrTheLeftFigure) {
  gHeroState.heroLevel = 50;  // no level gain from the kills
  // A corridor cell beside the room's right edge, the doorway test's cell.
  gFloorState.tileMap[GridIndex(31, 15)] = kTileCorridor;
  const int far = PutLightShy(28, 22);
  const int ring = PutLightShy(16, 16);
  const int doorway = PutLightShy(31, 15);
  // Kind 111 is spared although it carries the light-shy flag, so the flag alone does not decide.
  const int proof = PutLightShy(20, 20, true, 111);
  const int plain = PutLightShy(25, 12, false);
  const int figure = PutLightShy(12, 12);
  // The exempt monster is known by its slot, not its kind: it is an ordinary 24 like those that
  // are struck.
  gDiscState.exemptMonsterSlot = figure;
  // Far more HP than ordinary damage would remove, so its removal shows that the lamp does not
  // deal plain damage.
  gFloorState.monsters[far].hp = 500;
  // One lost drop roll for each of the three expected kills. A kill too few would leave a draw
  // unused.
  KitScriptRand({kNoDrop, kNoDrop, kNoDrop});
  Use(714);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_TRUE(RemovedFromFloor(far, 28, 22)) << "its HP is no shield";
  EXPECT_TRUE(RemovedFromFloor(ring, 16, 16));
  EXPECT_TRUE(RemovedFromFloor(doorway, 31, 15));
  EXPECT_EQ(gFloorState.monsters[proof].kind, 111);
  EXPECT_EQ(gFloorState.monsters[plain].kind, 24);
  EXPECT_EQ(gFloorState.monsters[figure].kind, 24);
  EXPECT_EQ(Result1(), "スカッとするぜーッ！！");
  EXPECT_EQ(gHeroState.heroFacing, 6);
  EXPECT_EQ(gRenderState.uvLampPose, 0);
  // The strike works through these shared globals, and if one stayed set, later damage would be
  // handled as the lamp's. The sum checks the four together.
  EXPECT_EQ(gHeroState.indirectDamage + gHeroState.damageByBlast + gHeroState.attackerKind + gRenderState.screenTintOn, 0);
}

TEST_F(LateItemUse, TheLampInACorridorReachesOnlyTheHerosRingAndWithNoTargetWaitsLonger) {
  gHeroState.heroLevel = 50;
  // A corridor long enough for the hero to stand well away from the room's edge.
  for (int x = 31; x <= 40; ++x) gFloorState.tileMap[GridIndex(x, 15)] = kTileCorridor;
  PutHero(35, 15, 4);
  // On the hero's own row and light-shy, but in the room, so it shows that the lamp does not
  // simply strike along the facing.
  const int inRoom = PutLightShy(20, 15);
  const int beside = PutLightShy(36, 15);
  int& sweep = CountFramesWhile([] { return gRenderState.screenTintOn == 2; });
  // A single drop roll for the single kill.
  KitScriptRand({kNoDrop});
  Use(714);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.monsters[inRoom].kind, 24);
  EXPECT_TRUE(RemovedFromFloor(beside, 36, 15));
  // With a target the sweep is shorter than the 40 frames it lasts without one, which the second
  // half measures exactly.
  EXPECT_LT(sweep, 40);

  // Nothing left to strike: 40 frames and the kind's own message.
  sweep = 0;
  PutHero(15, 15, 6);
  // The hero now shares the room with this monster, so its light-shy bits are cleared; otherwise
  // it would be struck and need a drop roll.
  gFloorState.monsters[inRoom].flags &= ~0x402u;
  KitScriptRand({});
  Use(714);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(sweep, 40);
  EXPECT_EQ(Result1(), UseMessage(714));
}

TEST_F(LateItemUse, ThePrankCallWorksOnlyInTheFourthDungeon) {
  // Any area other than the fourth would serve; the refusal must leave no floor request behind.
  gHeroState.area = 2;
  KitScriptRand({});
  Use(716);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.specialFloorRequest, 0);
  // The refusal is on the message window itself, so both result lines stay empty and no second
  // page follows.
  EXPECT_EQ(Line(0), "しかしここでは何も起こらなかった…");
  EXPECT_EQ(Result1(), "");
  EXPECT_EQ(Result2(), "");

  gHeroState.area = 4;
  KitScriptRand({});
  Use(716);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gFloorState.specialFloorRequest, 99);
  EXPECT_TRUE(Logged("遠くから声が聞こえる…"));
  EXPECT_EQ(Result1(), UseMessage(716));
}

TEST_F(LateItemUse, TheLighterCallsItsMonsterBesideTheHeroAwake) {
  // The spawner's own draws: the cell beside the hero (the first, left of
  // him), the floor's kind before the request overrides it, and the new
  // monster's facing, walk and wandering.
  KitScriptRand({{0, 7}, {0, 3}, {0, 8}, {0, 7}, {0, 11}, {0, 3}});
  Use(713);
  EXPECT_TRUE(DrawsUsedUp());
  // An assertion that ends the test, because the checks below read monster 1 and mean nothing if
  // none was created.
  ASSERT_EQ(gFloorState.monsterCount, 1);
  EXPECT_EQ(gFloorState.monsters[1].kind, 18);
  // At most one cell away on each axis, diagonals included.
  EXPECT_EQ(std::abs(gFloorState.monsters[1].x - gHeroState.heroX) <= 1 && std::abs(gFloorState.monsters[1].y - gHeroState.heroY) <= 1, true);
  EXPECT_EQ(gFloorState.monsters[1].sleep, 0);
  // The spawn request is used up; left set, it could shape a later spawn.
  EXPECT_EQ(gFloorState.spawnReqMapItem, 0);
  EXPECT_EQ(gHubState.eventFlags[42], 1);
  EXPECT_EQ(Result1(), UseMessage(713));
}

TEST_F(LateItemUse, TheWishLampArmsTheWishOnlyOutsideTheHubAndTimeStopsWithoutATurn) {
  // In the hub the wish is refused, after 12 frames. The same empty script covers the three uses
  // of this test, since none of them draws.
  gFloorState.inHub = 1;
  KitScriptRand({});
  EXPECT_EQ(Use(723), 12);
  EXPECT_EQ(gDiscState.wishPending, 0);
  EXPECT_EQ(Result1(), "しかし何も起こらなかった…");
  gFloorState.inHub = 0;
  Use(723);
  EXPECT_EQ(gDiscState.wishPending, 1);
  EXPECT_EQ(Result1(), UseMessage(723));

  // A monster holding the hero, with its cell recorded as the holder's, so that the time stop has
  // a grip to break.
  const int holder = PutMonster(24, 16, 15);
  gHeroState.heldBy = holder;
  gHeroState.holderX = 16;
  gHeroState.holderY = 15;
  Use(720);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroTimeStop, 1);
  EXPECT_EQ(gHeroState.heroTimeStopTurns, 1);
  EXPECT_EQ(gHeroState.heroTimeStopMode, 0);
  EXPECT_EQ(gHeroState.heldBy, 0);
  // The use itself costs no turn, so the one turn of stopped time is not spent on it.
  EXPECT_EQ(gDiscState.useTakesNoTurn, 1);
}

TEST_F(LateItemUse, TheVampireMaskOnTheChargedBreathLeavesOneHpWithoutRegeneration) {
  // An unusual facing: if the handler turned the hero for the pose and did not turn him back, the
  // check below would fail.
  gHeroState.heroFacing = 7;
  gHeroState.heroHp = 30;
  // Counts the frames in which the mask effect runs while the window is hidden. The expected
  // number is 0, checked after the first use.
  int& hidden = CountFramesWhile([] { return gEffectState.maskFxStep != 0 && gFrameState.messageVisible == 0; });
  KitScriptRand({});
  Use(724);
  EXPECT_EQ(hidden, 0) << "the window stays up over the long mask";
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroUndead, 1);
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_EQ(Result1(), "吸血鬼体質になった！");
  EXPECT_EQ(gHeroState.heroFacing, 7);
  EXPECT_EQ(gRenderState.maskPose, 0);
  EXPECT_EQ(gEffectState.maskFxStep, 0);

  // The charged attack changes the outcome: HP falls from 30 to 1, not to 0, and regeneration
  // stops.
  gHeroState.heroChargedAttack = 1;
  KitScriptRand({});
  Use(724);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 1);
  EXPECT_EQ(gHeroState.heroNoRegen, 1);
  EXPECT_EQ(Result1(), "酷いダメージを受けて回復しない！");
  EXPECT_EQ(gRenderState.hitFxOnHero, 0);
  EXPECT_EQ(gHeroState.heroFacing, 7);
}

TEST_F(LateItemUse, TheHealingItemsFillTheHpAndTheFullHealKeepsTheWindowUp) {
  // Low HP makes the refill visible. The arena's hero has a maximum of 30.
  gHeroState.heroHp = 3;
  int& shown = CountFramesWhile([] { return gEffectState.healFxStep != 0 && gFrameState.messageVisible == 1; });
  KitScriptRand({});
  // Use reports 20 frames and the hook also counts 20, so the effect ran with the window up in
  // each frame presented.
  EXPECT_EQ(Use(727), 20);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(shown, 20);
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_EQ(Result1(), UseMessage(727));

  // HP is lowered again because the first item filled it. Kind 712 heals as fully but leaves the
  // hero confused.
  gHeroState.heroHp = 3;
  KitScriptRand({});
  Use(712);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(gHeroState.heroHp, 30);
  EXPECT_EQ(gHeroState.heroConfused, 1);
  EXPECT_EQ(Result2(), "　　ウケケ　　　　うおっうぉっ");
}

TEST_F(LateItemUse, TheUltimateMaskEmpowersTheHeroAfterItsHundredFrames) {
  // Counts the mask effect alone, so frames before or after it would not change the 100.
  int& masked = CountFramesWhile([] { return gEffectState.maskFxStep != 0; });
  KitScriptRand({});
  Use(728);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(masked, 100);
  EXPECT_EQ(gHeroState.heroEmpowered, 1);
  EXPECT_EQ(gEffectState.maskFxAlt, 0);
  // The effect's selectors must return to 0, or the picture would stay on the screen after the
  // use.
  EXPECT_EQ(gEffectState.overlaySelector, 0);
  EXPECT_EQ(gRenderState.maskPose, 0);
}

TEST_F(LateItemUse, WalletsAddTheirMoneyUpToTheLimit) {
  struct Case {
    int kind;
    int32_t star;
    std::vector<KitDraw> draws;
    int32_t gold, goldAfter;
  };
  // Kind 729 pays 1000 for draw 0 and 5000 for draw 4, a thousand per step. Kind 730 pays the
  // amount stored with the item: 10 + 1234 = 1244. Gold stops at 999999, so 998000 + 3000 is cut.
  // Kind 731 pays its amount unless the draw is 0, when nothing is gained.
  const Case cases[] = {
      {729, 0, {{0, 4}}, 0, 1000},         {729, 0, {{4, 4}}, 0, 5000},
      {729, 0, {{2, 4}}, 998000, 999999},  {730, 1234, {}, 10, 1244},
      {730, 5000, {}, 999000, 999999},     {731, 700, {{1, 3}}, 0, 700},
      {731, 700, {{3, 3}}, 0, 700},        {731, 700, {{0, 3}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " from " << c.gold);
    gItemState.gold = c.gold;
    // The amount belongs to the selected item and is passed through this global, so it is set
    // before the use.
    gItemState.selItemStar = c.star;
    KitScriptRand(c.draws);
    Use(c.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.gold, c.goldAfter);
    EXPECT_EQ(Result2(), "");
  }
  // Checked after the loop, since the log also holds pages from earlier rows: the first line comes
  // from the losing draw of 731, the second from a wallet of 5000.
  EXPECT_TRUE(Logged("やぶかれたお金だった！"));
  EXPECT_TRUE(Logged("財布の中には5000G入っていた！"));
}

TEST_F(LateItemUse, TheArrowAwakensAnEffectInTheWornDiscOrChoosesNoOne) {
  int& arrow = CountFramesWhile([] { return gEffectState.arrowFxStep != 0 && gRenderState.discCapacityPose == 1; });
  // With no disc worn nothing is drawn; the arrow still plays its 30 frames and then refuses the
  // hero.
  KitScriptRand({});
  EXPECT_EQ(Use(719), 30);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(arrow, 30);
  EXPECT_EQ(Result1(), "しかしｶﾞﾙﾈｵは");
  EXPECT_EQ(Result2(), "矢に選ばれなかった…");

  // A filler in slot 1 moves the disc to slot 2, so the handler has to follow the worn mask rather
  // than take the first item.
  Carry(600);
  ItemRecord& disc = Carry(110);
  // An awakened effect uses up one free place, so 2 becomes 1, and the capacity item below brings
  // it back to 2.
  disc.freeCapacity = 2;
  gItemState.equippedAttackKind = 110;
  gItemState.equippedAttackSlotMask = 1 << 2;
  KitScriptRand({{3, 15}});  // effect 353
  Use(719);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(disc.abilities[0], 353);
  EXPECT_EQ(disc.freeCapacity, 1);
  EXPECT_EQ(Result1(), Name(110) + "に");
  EXPECT_EQ(Result2(), "新たな装備効果が発現した！");

  // The capacity item plays the same arrow, then one more free place.
  KitScriptRand({});
  Use(718);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(disc.freeCapacity, 2);
  EXPECT_EQ(Result1(), "装備中のDISCの空き容量が増えた！");
  EXPECT_EQ(gRenderState.discCapacityPose, 0);
}

TEST_F(LateItemUse, TheRectangleTurnsOnlyTheWornKind415Into414) {
  // A worn stack of another kind has to come through unchanged, both the record and the worn kind.
  ItemRecord& stack = Carry(402, 5);
  gItemState.equippedShotKind = 402;
  gItemState.equippedShotSlotMask = 1 << 1;
  KitScriptRand({});
  Use(732);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(stack.kind, 402);
  EXPECT_EQ(gItemState.equippedShotKind, 402);
  EXPECT_EQ(Result1(), "特に何も起こらなかった…");

  // The same record is turned into kind 415, so slot and mask still fit. Record and worn kind must
  // change together, or the hero would wear a kind that his bag does not show.
  stack.kind = 415;
  gItemState.equippedShotKind = 415;
  KitScriptRand({});
  Use(732);
  EXPECT_TRUE(DrawsUsedUp());
  EXPECT_EQ(stack.kind, 414);
  EXPECT_EQ(gItemState.equippedShotKind, 414);
  // The new kind becomes known, since the player has just watched it appear.
  EXPECT_EQ(gItemState.kindKnown[414], 1);
  EXPECT_EQ(gRenderState.buckleFxStep, 0);
  // The line names the old kind: the name has to be taken before the record changes.
  EXPECT_EQ(Result1(), Name(415) + "が");
}

// ---- The books and comics ----------------------------------------------------------

TEST_F(LateItemUse, ComicsRaiseLevelsAndValuesToTheirCaps) {
  struct Case {
    const char* what;
    int kind;
    int level, maxHp, hp, maxSpirit, spirit;
    int draws;  // level gains
    int levelAfter, maxHpAfter, hpAfter, maxSpiritAfter, spiritAfter;
    std::string line1;
  };
  // Kind 894 gives two levels and 899 ten, cut at 99: from 95 that is 4 gains and 4 × 3 = 12 HP.
  // Reaching the HP cap differs by kind: 906 at 995 fills the HP from 500 to 999, while 890 adds
  // just its 10 and leaves 510. Kind 892 adds 5 to spirit and its maximum, 901 adds 1, and both
  // values stop at 99.
  const Case cases[] = {
      {"894 at 98", 894, 98, 500, 500, 8, 8, 1, 99, 503, 503, 8, 8, kUse},
      {"894", 894, 10, 500, 500, 8, 8, 2, 12, 506, 506, 8, 8, kUse},
      {"895 at 99", 895, 99, 500, 500, 8, 8, 0, 99, 500, 500, 8, 8, "これ以上成長できなかった…"},
      {"899 at 95", 899, 95, 500, 500, 8, 8, 4, 99, 512, 512, 8, 8, kUse},
      {"899 at 99", 899, 99, 500, 500, 8, 8, 0, 99, 500, 500, 8, 8, "これ以上成長できなかった…"},
      {"906 at 995", 906, 10, 995, 500, 8, 8, 0, 10, 999, 999, 8, 8, "最大HPは限界まで達した！"},
      {"911 at 994", 911, 10, 994, 500, 8, 8, 0, 10, 999, 999, 8, 8, "最大HPは限界まで達した！"},
      {"906", 906, 10, 100, 50, 8, 8, 0, 10, 105, 55, 8, 8, kUse},
      {"890 at 995", 890, 10, 995, 500, 8, 8, 0, 10, 999, 510, 8, 8, "最大HPは限界まで達した！"},
      {"890 at 995 unhurt", 890, 10, 995, 995, 8, 8, 0, 10, 999, 999, 8, 8, "最大HPは限界まで達した！"},
      {"891", 891, 10, 100, 50, 8, 8, 0, 10, 110, 60, 8, 8, kUse},
      {"892", 892, 10, 100, 50, 8, 3, 0, 10, 100, 50, 13, 8, kUse},
      {"892 at 97", 892, 10, 100, 50, 97, 90, 0, 10, 100, 50, 99, 99, "精神力は限界まで達した！"},
      {"905 at 99", 905, 10, 100, 50, 99, 99, 0, 10, 100, 50, 99, 99, "精神力は限界まで達した！"},
      {"901", 901, 10, 100, 50, 8, 3, 0, 10, 100, 50, 9, 4, kUse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gHeroState.heroLevel = static_cast<uint8_t>(c.level);
    gHeroState.heroMaxHp = c.maxHp;
    gHeroState.heroHp = c.hp;
    gHeroState.heroMaxSpirit = c.maxSpirit;
    gHeroState.heroSpirit = c.spirit;
    // One draw per level actually gained, not per level promised: 894 at level 98 draws once.
    KitScriptRand(std::vector<KitDraw>(static_cast<size_t>(c.draws), kGainThree));
    Use(c.kind);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gHeroState.heroLevel, c.levelAfter);
    EXPECT_EQ(gHeroState.heroMaxHp, c.maxHpAfter);
    EXPECT_EQ(gHeroState.heroHp, c.hpAfter);
    EXPECT_EQ(gHeroState.heroMaxSpirit, c.maxSpiritAfter);
    EXPECT_EQ(gHeroState.heroSpirit, c.spiritAfter);
    // The level gain announces itself in the use's own text, so no pending notice may follow.
    EXPECT_EQ(gHeroState.levelUpPending, 0);
    EXPECT_EQ(Result1(), Expected(c.kind, c.line1));
    EXPECT_EQ(gEffectState.auraFxStep, 0);
  }
}

TEST_F(LateItemUse, StudyingTheDiscsStrengthensEveryCarriedDiscAndTheWornBonuses) {
  // One disc with its strength in plus, one whose count is its strength, and one item that is no
  // disc.
  ItemRecord& disc = Carry(110);
  disc.plus = 2;
  disc.identified = 0;
  ItemRecord& charge = Carry(405, 98);
  ItemRecord& food = Carry(600, 1);
  // An attack disc is worn and no defence disc, so the two attack bonuses should rise and the
  // defence bonuses stay at 1.
  gItemState.equippedAttackKind = 110;
  gItemState.attackBonus = 4;
  gItemState.attackDiscBonus = 2;
  gItemState.defenceBonus = 1;
  gItemState.defenceDiscBonus = 1;
  KitScriptRand({});
  Use(888);
  EXPECT_TRUE(DrawsUsedUp());
  // The worn bonuses are stored apart from the record, so the rise of plus from 2 to 3 must be
  // matched in attackBonus and attackDiscBonus.
  EXPECT_EQ(disc.plus, 3);
  EXPECT_EQ(disc.identified, 1);
  EXPECT_EQ(gItemState.kindKnown[110], 1);
  EXPECT_EQ(charge.count, 101) << "not capped here";
  EXPECT_EQ(food.count, 1);
  EXPECT_EQ(gItemState.attackBonus, 5);
  EXPECT_EQ(gItemState.attackDiscBonus, 3);
  EXPECT_EQ(gItemState.defenceBonus, 1) << "no defence DISC worn";
  EXPECT_TRUE(Logged("スタンドを研究した！"));
}

TEST_F(LateItemUse, ResearchComicsSetTheirModeWithoutFrames) {
  // Mostly the first and last kinds of the ranges, where a table shifted by one would show: 928
  // still gives mode 3, and 929 gives mode 4.
  const std::pair<int, int> cases[] = {{896, 20}, {897, 20}, {912, 3}, {928, 3}, {929, 4},
                                       {963, 5}, {964, 6}, {980, 6}, {981, 7}, {1004, 7}};
  for (auto [kind, mode] : cases) {
    // Cleared so that the mode comes from this use; 912 and 928 expect the same value.
    gItemState.itemMenuMode = 0;
    KitScriptRand({});
    EXPECT_EQ(Use(kind), 0) << kind;
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gItemState.itemMenuMode, mode) << kind;
  }
}

TEST_F(LateItemUse, TheHeartPictureOpensTheBookOfASeeingMonsterAndStaysHeldUp) {
  struct Case {
    const char* what;
    int kind;  // 0: no monster in front
    int blind;
    bool opens;
  };
  // Blindness stops the picture, except for kind 118, which opens even when blinded. Kind 50 is
  // refused although it sees.
  const Case cases[] = {
      {"a wall", 0, 0, false},
      {"a seeing monster", 24, 0, true},
      {"kind 118 blinded", 118, 5, true},
      {"a blinded monster", 24, 5, false},
      {"the left figure", 50, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the monster of the previous case, which would otherwise still stand in front of the
    // hero.
    ResetWorld();
    gMenuState.monsterInfoOpen = gDiscState.bookByPicture = 0;
    gRenderState.presentItemPose = 0;
    // The list counts from 1 and starts with one other kind, so a newly met kind must become entry
    // 2.
    gHubState.investigatedCount = 1;
    gHubState.encyclopediaKinds[1] = 7;
    gFrameState.messageVisible = 1;
    // With no monster the hero stands at x 30, the room's last column, and faces right into the
    // wall.
    PutHero(c.kind == 0 ? 30 : 15, 15, 6);  // on the room's edge: the wall in front
    int slot = 0;
    if (c.kind != 0) {
      slot = PutMonster(c.kind, 16, 15);
      gFloorState.monsters[slot].blindTurns = static_cast<uint8_t>(c.blind);
    }
    KitScriptRand({});
    Use(898);
    EXPECT_TRUE(DrawsUsedUp());
    EXPECT_EQ(gDiscState.bookByPicture, c.opens ? 1 : 0);
    EXPECT_EQ(gMenuState.monsterInfoOpen, c.opens ? 1 : 0);
    EXPECT_EQ(gRenderState.presentItemPose, c.opens ? 1 : 0) << "held up until the panel's writing";
    // The kind held up is recorded even when the picture has no effect.
    EXPECT_EQ(gRenderState.poseItemKind, 898);
    EXPECT_TRUE(Logged("心の扉は開かれる"));
    if (c.opens) {
      EXPECT_EQ(gHubState.investigatedCount, 2) << "the kind appended";
      EXPECT_EQ(gHubState.encyclopediaKinds[2], c.kind);
      EXPECT_EQ(gDiscState.monsterInfoEntry, 2);
      EXPECT_EQ(gFloorState.monsters[slot].pose, 1);
      EXPECT_EQ(gDiscState.bookTarget, slot);
      EXPECT_EQ(gFrameState.messageVisible, 0);
    } else {
      EXPECT_EQ(gHubState.investigatedCount, 1);
      if (slot != 0) {
        EXPECT_EQ(gFloorState.monsters[slot].pose, 0);
      }
    }
    // Just the blinded monster gets this line; the wall and the left figure fail without it. The
    // comparison goes by the case's title, so that title must not be changed alone.
    EXPECT_EQ(Logged("見えてなくて効かなかった…"), std::string(c.what) == "a blinded monster");
  }
  // A kind already in the list opens on its entry.
  ResetWorld();
  // Now the monster's kind is already entry 1. The book must open there and the count stay at 1,
  // or repeated uses would fill the list with duplicates.
  gHubState.investigatedCount = 1;
  gHubState.encyclopediaKinds[1] = 24;
  PutMonster(24, 16, 15);
  KitScriptRand({});
  Use(898);
  EXPECT_EQ(gDiscState.monsterInfoEntry, 1);
  EXPECT_EQ(gHubState.investigatedCount, 1);
}

}  // namespace
