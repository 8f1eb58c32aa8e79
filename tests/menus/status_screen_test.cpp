// The hero status screen: the lines built from the hero's states, the worn
// DISCs' abilities and the resonance, their colours, and the paging.
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "catalogues/item_kinds.h"
#include "discs/discs_state.h"
#include "hero/damage_monster.h"
#include "hero/melee.h"
#include "kit/cp932.h"
#include "menus/status_screen.h"
#include "render/hero_sprite.h"
#include "support/menu_world.h"

namespace menu_test {
namespace {

// Sets the state of the hero, the DISCs and the floor by hand, lets the status screen build its
// condition list, and compares that list with the expected texts and colours. The list lives in
// the shared menu state, so the fixture reads it back from there as values of this type, whose
// equality and printing serve the test macros. State has to be set before the list is built, and
// reset between cases, because the globals outlive a case. The last test plays the screen with
// scripted keys, then draws single pages to check their pixels.
struct Line {
  std::string text;
  int color;
  bool operator==(const Line&) const = default;
};

// Googletest prints a failed comparison through this operator; the text is held in CP932 and is
// converted so that the log is readable.
std::ostream& operator<<(std::ostream& os, const Line& l) { return os << Cp932ToUtf8(l.text) << " /" << l.color; }

class StatusScreen : public MenuTest {
 protected:
  // Tests also call this between cases to drop what the case before has set. The random script is
  // in force just while the run state is reset. The hero stands at (20, 20), away from the grid's
  // corner, so all eight cells round him exist.
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    KitScriptRand({});
    ResetRunState();
    KitEndRandScript();
    gRenderState.damageShield = 0;
    gRenderState.miniMapBlocked1 = gRenderState.miniMapBlocked2 = 0;
    gFloorState.trapHurtsMonsters = 0;
    gDiscState.rainBlessing = 0;
    gDiscState.wetGround = 0;
    gHeroState.grudgeKind = 0;
    gHeroState.heroX = 20;
    gHeroState.heroY = 20;
  }

  static std::vector<Line> Lines() {
    BuildConditionList();
    std::vector<Line> out;
    // Entry 0 is skipped and conditionCount is one past the last line: three lines fill entries 1
    // to 3 and leave the count at 4.
    for (int i = 1; i < gMenuState.conditionCount; ++i) out.push_back({gMenuState.conditionLines[i], gMenuState.conditionColors[i]});
    return out;
  }
};

TEST_F(StatusScreen, StatesGiveTheirLinesInOrderAndColour) {
  // A freshly reset state gives no line, so whatever a case gets below comes from its own setter.
  ASSERT_TRUE(Lines().empty());
  // A case names the complete list, so an extra line fails it too. Order matters: in the undead
  // cases red comes before white and white before grey, and with hunger off the first red line
  // goes while a white one appears in second place.
  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<Line> lines;
  } cases[] = {
      {"blind and sensing", [] { gHeroState.heroBlind = 1; gHeroState.heroBlindSensing = 1; },
       {{"目が見えないぞ", kConditionRed}, {"敵の位置がわかるぞ", kConditionWhite}}},
      {"undead", [] { gHeroState.heroUndead = 1; },
       {{"お腹が減りやすくなっているぞ", kConditionRed},
        {"波紋使いからダメージを多く喰らうぞ", kConditionRed},
        {"回復力がアップしているぞ", kConditionWhite},
        {"墓守りがいても低いところに降りられるぞ", kConditionGrey}}},
      {"undead without hunger", [] { gHeroState.heroUndead = 1; gHeroState.heroNoHunger = 1; },
       {{"波紋使いからダメージを多く喰らうぞ", kConditionRed},
        {"お腹が減らないぞ", kConditionWhite},
        {"回復力がアップしているぞ", kConditionWhite},
        {"墓守りがいても低いところに降りられるぞ", kConditionGrey}}},
      {"charged attack (two lines)", [] { gHeroState.heroChargedAttack = 1; },
       {{"波紋を帯びた攻撃をするぞ", kConditionWhite}, {"水の上を歩けるぞ", kConditionWhite}}},
      {"resonance 135", [] { gDiscState.resonanceKind = 135; },
       {{"共鳴で攻撃力が３上がっているぞ", kConditionPink}, {"二刀流で連続攻撃ができるぞ", kConditionPink}}},
      {"resonance 104 with its bonus", [] { gDiscState.resonanceKind = 104; gDiscState.resonanceHpBonus = 12; },
       {{"共鳴で最大HPが12上がっているぞ", kConditionPink}}},
      {"resonance 0", [] { gDiscState.resonanceKind = 0; }, {}},
      {"resonance 175", [] { gDiscState.resonanceKind = 175; }, {}},
      {"resonance 182", [] { gDiscState.resonanceKind = 182; }, {}},
      {"worn shooting kind 411", [] { gItemState.equippedShotKind = 411; }, {{"落とし穴に落ちないぞ", kConditionGrey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The setters just switch states on, so without a new reset the blind lines of the first case
    // would still be there in the undead one.
    SetUp();
    c.set();
    std::vector<Line> want;
    for (const Line& l : c.lines) want.push_back(l);
    EXPECT_EQ(Lines(), want);
  }
}

TEST_F(StatusScreen, AbilityLinesComeByKindInTheirSlotColour) {
  // Switched on in falling order on purpose: the lines must come out as 102, 204, 300 whatever the
  // order of setting.
  gItemState.abilityActive[300] = 1;
  gItemState.abilityActive[204] = 1;
  gItemState.abilityActive[102] = 1;
  // Ability 204 shows this number in a line of its own, where 102 and 300 show the second
  // description line of their kind.
  gItemState.maxHpAbilityBonus = 7;
  const std::vector<Line> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  // The slot number serves directly as the line's colour index.
  auto slotOf = [](int kind) { return static_cast<int>(ItemKindAt(kind).abilitySlot); };
  auto passive = [](int kind) {
    const ItemKindRecord& r = ItemKindAt(kind);
    // The length is bounded by the field's size, so a text that fills the field with no terminator
    // is not read past its end.
    return std::string(r.descLine2, strnlen(r.descLine2, sizeof r.descLine2));
  };
  EXPECT_EQ(lines[0], (Line{passive(102), slotOf(102)}));
  EXPECT_EQ(lines[1], (Line{"最大HPが7上がっているぞ", slotOf(204)}));
  EXPECT_EQ(lines[2], (Line{passive(300), slotOf(300)}));
}

TEST_F(StatusScreen, TheWaterLineCountsEachWaterCellOnceLikeTheDamage) {
  gItemState.abilityActive[117] = 1;
  // The spirit the expected numbers rest on: at 9, a water cell is worth 5.
  gHeroState.heroSpirit = 9;
  struct Case {
    int heroX, heroY;
    // The hero's own cell and the ones touching it count, diagonals included; (22, 20) is two
    // steps from (20, 20) and gives nothing.
    std::vector<std::pair<int, int>> water;
    const char* line;  // nullptr: no line
  } cases[] = {
      {20, 20, {{19, 19}, {21, 21}}, "水の近くでダメージ10"},
      {20, 20, {{20, 20}}, "水の近くでダメージ5"},
      {20, 20, {{22, 20}}, nullptr},
      // At the grid's corner the cells off the grid count as none and the
      // corner cell once.
      {0, 0, {{0, 0}, {1, 0}}, "水の近くでダメージ10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroX) + "," + std::to_string(c.heroY));
    // Water left from the case before would be counted as well: the second case would then read 15
    // instead of 5. The hero is placed after the clearing.
    ClearFloorState();
    gHeroState.heroX = c.heroX;
    gHeroState.heroY = c.heroY;
    for (auto [x, y] : c.water) gFloorState.tileMap[GridIndex(x, y)] = kTileWater;
    // The ability's own line, then the water line.
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), c.line == nullptr ? 1u : 2u);
    if (c.line != nullptr) {
      EXPECT_EQ(lines[1], (Line{c.line, kConditionWhite}));
    }
    // The blow's bonus takes the same count.
    gHeroState.damageValue = 0;
    // Starting from 0 leaves the bonus alone in damageValue: 10 for two cells in reach, 0 for the
    // cell out of reach.
    AddWaterTileDamageBonus();
    EXPECT_EQ(gHeroState.damageValue, static_cast<int>(c.water.size()) * 5 * (c.line != nullptr ? 1 : 0));
  }
}

// States that each give one line.
void SetLines(int n) {
  uint8_t* flags[] = {&gHeroState.heroConfused, &gHeroState.heroNoRegen, &gHeroState.fleshStuck1, &gHeroState.magnetLevel, &gHeroState.heroShrunk,
                      &gDiscState.bottleUsesKept, &gRenderState.damageShield, &gHeroState.statusInsight, &gHeroState.criticalUp, &gHeroState.heroBouncy,
                      &gHeroState.heroWallWalk, &gHeroState.heroDefenceUp, &gDiscState.activationBoost, &gDiscState.timeErased};
  // Keeps the loop inside the array. A failed ASSERT leaves just this helper, not the test that
  // called it.
  ASSERT_LE(n, static_cast<int>(std::size(flags)));
  for (int i = 0; i < n; ++i) *flags[i] = 1;
}

TEST_F(StatusScreen, PagesOfThirteenLines) {
  for (int lines : {13, 14}) {
    SCOPED_TRACE(lines);
    SetUp();
    SetLines(lines);
    gMenuState.conditionListOpen = 1;
    // Drops earlier sounds, so the comparison below sees those of this screen alone.
    Sounds().clear();
    // Right, then left, then cancel.
    RunScripted({Press(kKeyRight), Idle(), Idle(), Idle(), Press(kKeyLeft), Idle(), Idle(), Idle(), Press(kKeyX)},
                ShowHeroStatus);
    EXPECT_EQ(gMenuState.conditionCount, lines + 1);
    EXPECT_EQ(gMenuState.conditionListOpen, 0);
    // With 14 lines both page turns sound 100 before the cancel's 212. With 13 there is a single
    // page and the arrow keys stay silent.
    EXPECT_EQ(Sounds(), lines == 14 ? (std::vector<int>{100, 100, 212}) : (std::vector<int>{212}));
    // The picture of page 1, and of page 2 with the page number.
    BlankCanvas();
    // Pages count from 1. The page is set by hand because the screen has already been closed and
    // is drawn here without its loop.
    gMenuState.conditionPage = 1;
    DrawConditionList();
    EXPECT_TRUE(TextAt(20, 50, gMenuState.conditionLines[1], kRed, gResourceState.fontP14, 14));
    EXPECT_EQ(CanvasPx(186, 320) == kWhite, lines == 13) << "the gap of the bottom line";
    EXPECT_EQ(TextAt(173, 310, "1", kWhite, gResourceState.fontP16, 16), lines == 14);
    if (lines == 14) {
      BlankCanvas();
      gMenuState.conditionPage = 2;
      DrawConditionList();
      EXPECT_TRUE(TextAt(20, 50, gMenuState.conditionLines[14], kWhite, gResourceState.fontP14, 14));
      // Nothing white follows below the first row, so no line of page 1 is repeated here.
      EXPECT_TRUE(NoneOf(kWhite, 20, 70, 330, 300));
    }
  }
}

}  // namespace
}  // namespace menu_test
