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

struct Line {
  std::string text;
  int color;
  bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Line& l) { return os << Cp932ToUtf8(l.text) << " /" << l.color; }

class StatusScreen : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    InitItemKindTable();
    KitScriptRand({});
    ResetRunState();
    KitEndRandScript();
    gDamageShield = 0;
    gMiniMapBlocked1 = gMiniMapBlocked2 = 0;
    gTrapHurtsMonsters = 0;
    gRainBlessing = 0;
    gWetGround = 0;
    gGrudgeKind = 0;
    gHeroX = 20;
    gHeroY = 20;
  }

  static std::vector<Line> Lines() {
    BuildConditionList();
    std::vector<Line> out;
    for (int i = 1; i < gConditionCount; ++i) out.push_back({gConditionLines[i], gConditionColors[i]});
    return out;
  }
};

TEST_F(StatusScreen, StatesGiveTheirLinesInOrderAndColour) {
  ASSERT_TRUE(Lines().empty());
  struct Case {
    const char* name;
    std::function<void()> set;
    std::vector<Line> lines;
  } cases[] = {
      {"blind and sensing", [] { gHeroBlind = 1; gHeroBlindSensing = 1; },
       {{"目が見えないぞ", kConditionRed}, {"敵の位置がわかるぞ", kConditionWhite}}},
      {"undead", [] { gHeroUndead = 1; },
       {{"お腹が減りやすくなっているぞ", kConditionRed},
        {"波紋使いからダメージを多く喰らうぞ", kConditionRed},
        {"回復力がアップしているぞ", kConditionWhite},
        {"墓守りがいても低いところに降りられるぞ", kConditionGrey}}},
      {"undead without hunger", [] { gHeroUndead = 1; gHeroNoHunger = 1; },
       {{"波紋使いからダメージを多く喰らうぞ", kConditionRed},
        {"お腹が減らないぞ", kConditionWhite},
        {"回復力がアップしているぞ", kConditionWhite},
        {"墓守りがいても低いところに降りられるぞ", kConditionGrey}}},
      {"charged attack (two lines)", [] { gHeroChargedAttack = 1; },
       {{"波紋を帯びた攻撃をするぞ", kConditionWhite}, {"水の上を歩けるぞ", kConditionWhite}}},
      {"resonance 135", [] { gResonanceKind = 135; },
       {{"共鳴で攻撃力が３上がっているぞ", kConditionPink}, {"二刀流で連続攻撃ができるぞ", kConditionPink}}},
      {"resonance 104 with its bonus", [] { gResonanceKind = 104; gResonanceHpBonus = 12; },
       {{"共鳴で最大HPが12上がっているぞ", kConditionPink}}},
      {"resonance 0", [] { gResonanceKind = 0; }, {}},
      {"resonance 175", [] { gResonanceKind = 175; }, {}},
      {"resonance 182", [] { gResonanceKind = 182; }, {}},
      {"worn shooting kind 411", [] { gEquippedShotKind = 411; }, {{"落とし穴に落ちないぞ", kConditionGrey}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.set();
    std::vector<Line> want;
    for (const Line& l : c.lines) want.push_back(l);
    EXPECT_EQ(Lines(), want);
  }
}

TEST_F(StatusScreen, AbilityLinesComeByKindInTheirSlotColour) {
  gAbilityActive[300] = 1;
  gAbilityActive[204] = 1;
  gAbilityActive[102] = 1;
  gMaxHpAbilityBonus = 7;
  const std::vector<Line> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  auto slotOf = [](int kind) { return static_cast<int>(ItemKindAt(kind).abilitySlot); };
  auto passive = [](int kind) {
    const ItemKindRecord& r = ItemKindAt(kind);
    return std::string(r.descLine2, strnlen(r.descLine2, sizeof r.descLine2));
  };
  EXPECT_EQ(lines[0], (Line{passive(102), slotOf(102)}));
  EXPECT_EQ(lines[1], (Line{"最大HPが7上がっているぞ", slotOf(204)}));
  EXPECT_EQ(lines[2], (Line{passive(300), slotOf(300)}));
}

TEST_F(StatusScreen, TheWaterLineCountsEachWaterCellOnceLikeTheDamage) {
  gAbilityActive[117] = 1;
  gHeroSpirit = 9;
  struct Case {
    int heroX, heroY;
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
    ClearFloorState();
    gHeroX = c.heroX;
    gHeroY = c.heroY;
    for (auto [x, y] : c.water) gTileMap[GridIndex(x, y)] = kTileWater;
    // The ability's own line, then the water line.
    const std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), c.line == nullptr ? 1u : 2u);
    if (c.line != nullptr) {
      EXPECT_EQ(lines[1], (Line{c.line, kConditionWhite}));
    }
    // The blow's bonus takes the same count.
    gDamageValue = 0;
    AddWaterTileDamageBonus();
    EXPECT_EQ(gDamageValue, static_cast<int>(c.water.size()) * 5 * (c.line != nullptr ? 1 : 0));
  }
}

// States that each give one line.
void SetLines(int n) {
  uint8_t* flags[] = {&gHeroConfused, &gHeroNoRegen, &gFleshStuck1, &gMagnetLevel, &gHeroShrunk,
                      &gBottleUsesKept, &gDamageShield, &gStatusInsight, &gCriticalUp, &gHeroBouncy,
                      &gHeroWallWalk, &gHeroDefenceUp, &gActivationBoost, &gTimeErased};
  ASSERT_LE(n, static_cast<int>(std::size(flags)));
  for (int i = 0; i < n; ++i) *flags[i] = 1;
}

TEST_F(StatusScreen, PagesOfThirteenLines) {
  for (int lines : {13, 14}) {
    SCOPED_TRACE(lines);
    SetUp();
    SetLines(lines);
    gConditionListOpen = 1;
    Sounds().clear();
    // Right, then left, then cancel.
    RunScripted({Press(kKeyRight), Idle(), Idle(), Idle(), Press(kKeyLeft), Idle(), Idle(), Idle(), Press(kKeyX)},
                ShowHeroStatus);
    EXPECT_EQ(gConditionCount, lines + 1);
    EXPECT_EQ(gConditionListOpen, 0);
    EXPECT_EQ(Sounds(), lines == 14 ? (std::vector<int>{100, 100, 212}) : (std::vector<int>{212}));
    // The picture of page 1, and of page 2 with the page number.
    BlankCanvas();
    gConditionPage = 1;
    DrawConditionList();
    EXPECT_TRUE(TextAt(20, 50, gConditionLines[1], kRed, gFontP14, 14));
    EXPECT_EQ(CanvasPx(186, 320) == kWhite, lines == 13) << "the gap of the bottom line";
    EXPECT_EQ(TextAt(173, 310, "1", kWhite, gFontP16, 16), lines == 14);
    if (lines == 14) {
      BlankCanvas();
      gConditionPage = 2;
      DrawConditionList();
      EXPECT_TRUE(TextAt(20, 50, gConditionLines[14], kWhite, gFontP14, 14));
      EXPECT_TRUE(NoneOf(kWhite, 20, 70, 330, 300));
    }
  }
}

}  // namespace
}  // namespace menu_test
