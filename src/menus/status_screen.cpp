// The hero status screen.
#include "menus/status_screen.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "render/window_look.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

// Page p shows list indices 13 * (p - 1) + 1 to 13 * p, since index 0 is left unused: page 1 is
// 1..13, page 2 is 14..26. The drawing, the page number and the paging test all derive from this
// value.
constexpr int kPageLines = 13;
// The last page ends at index 13 * 5 = 65, so the line and colour arrays need at least 66 entries.
// Raising this value or the page length raises that need too.
constexpr int kLastPage = 5;

// One line of a table: shown while `holds` says so. The texts are sized to
// the list's lines, so a text that does not fit does not compile.
struct ConditionRow {
  // A plain function pointer, so a row's lambda must capture nothing. It reads the global state
  // when it is called, which lets the tables be constants while their answers change from one
  // build of the list to the next.
  bool (*holds)();
  // The size includes the terminating zero and counts bytes, not characters: a full-width
  // character takes two bytes in CP932.
  char text[kConditionLineBytes];
  char second[kConditionLineBytes];  // a second line, or empty
};

// The colour is a kCondition code rather than a colour value; ColorOfCode turns it into one when
// the line is drawn.
struct ColoredRow {
  ConditionRow row;
  uint8_t color;
};

bool Ability(int kind) { return IsAbilityActive(kind); }
// Compares the single equipped ability kind with each listed kind, so at most one of them can
// match. It does not go through IsAbilityActive as Ability does, so swapping the two tests can
// change when a row shows.
bool AbilityKindIs(std::initializer_list<int> kinds) {
  for (int k : kinds)
    if (gItemState.equippedAbilityKind == k) return true;
  return false;
}

// ---- The hero's states, harmful first, in the order they are listed.
constexpr ColoredRow kStateRows[] = {
    {{[] { return gHeroState.heroBlind != 0 || gHeroState.heroBlindSensing != 0; }, "目が見えないぞ", ""}, kConditionRed},
    {{[] { return gHeroState.heroConfused != 0; }, "混乱しているぞ", ""}, kConditionRed},
    {{[] { return gHeroState.heroSlowed != 0; }, "鈍足になっているぞ", ""}, kConditionRed},
    {{[] { return gHeroState.heroNoRegen != 0; }, "波紋の毒で自然回復しないぞ", ""}, kConditionRed},
    {{[] { return gHeroState.fleshStuck1 != 0 || gHeroState.fleshStuck2 != 0 || gHeroState.fleshStuck3 != 0; }, "肉片が貼りついているぞ", ""},
     kConditionRed},
    {{[] { return gHeroState.magnetLevel > 0; }, "体に磁力を帯びているぞ", ""}, kConditionRed},
    {{[] { return (gHeroState.heroUndead != 0 || gHeroState.hungerFaster != 0) && gHeroState.heroNoHunger == 0; }, "お腹が減りやすくなっているぞ", ""},
     kConditionRed},
    {{[] { return gHeroState.heroUndead != 0; }, "波紋使いからダメージを多く喰らうぞ", ""}, kConditionRed},
    {{[] { return gHeroState.heroAttackDown != 0; }, "攻撃力が下がっているぞ", ""}, kConditionRed},
    {{[] { return gHeroState.heroShrunk != 0; }, "小さくなっているぞ", ""}, kConditionRed},
    {{[] { return gRenderState.miniMapBlocked1 != 0 || gRenderState.miniMapBlocked2 != 0; }, "変な物を念写してﾐﾆﾏｯﾌﾟが見えないぞ", ""},
     kConditionRed},
    {{[] { return Ability(396); }, "アイテムが朽ちるぞ", "時間の経過が早いぞ"}, kConditionRed},
    {{[] { return gHeroState.heroNoHunger != 0; }, "お腹が減らないぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroHaste != 0; }, "体の動きが速いぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroBlindSensing != 0; }, "敵の位置がわかるぞ", ""}, kConditionWhite},
    {{[] { return gDiscState.bottleUsesKept != 0; }, "ﾋﾞﾝの回数が減らないぞ", ""}, kConditionWhite},
    {{[] { return gRenderState.damageShield != 0; }, "30以下のダメージは受けないぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroAttackUp != 0; }, "攻撃力が上がっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroDodge != 0; }, "攻撃をかわしやすいぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroAccuracyUp != 0; }, "命中率が上がっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroSeeInvisible != 0; }, "見えないものが見えているぞ", ""}, kConditionWhite},
    {{[] { return gDiscState.rainBlessing == 1; }, "雨が降れば・・・", ""}, kConditionWhite},
    {{[] { return gHeroState.heroWideAwake != 0; }, "目が冴えているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroSeesTraps != 0; }, "罠が見えているぞ", ""}, kConditionWhite},
    {{[] { return gDiscState.timeErased != 0; }, "時間が消し飛んでいるぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroChargedAttack != 0; }, "波紋を帯びた攻撃をするぞ", "水の上を歩けるぞ"}, kConditionWhite},
    {{[] { return (gHeroState.heroUndead != 0 || gHeroState.heroEmpowered == 1) && gHeroState.heroNoRegen == 0; }, "回復力がアップしているぞ", ""},
     kConditionWhite},
    {{[] { return gHeroState.heroInvisible != 0; }, "透明になっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroAccuracyUp != 0 || gHeroState.shotPowerUp != 0; }, "投げたアイテムが必ず当たるぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.shotDamageDown != 0; }, "射撃ダメージが少なくなっているぞ", "爪の回転がアップするぞ"},
     kConditionWhite},
    {{[] { return gItemState.bareHandBoost != 0; }, "素手での攻撃力がアップするぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.moneyOnHit != 0; }, "攻撃を喰らうとお金を奪うぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.sameTargetStreak != 0; }, "同じ敵に攻撃するほど強いぞ", ""}, kConditionWhite},
    {{[] { return gFloorState.trapHurtsMonsters != 0; }, "敵が罠に触れるとﾀﾞﾒｰｼﾞをうけるぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.shotSatellite != 0; }, "狙撃衛星で弾丸を送るぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroBouncy != 0; }, "攻撃を喰らうと後ろに弾むぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.timeStopTurns != 0; }, "時間が止まっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.bulletStopper != 0; }, "弾丸を必ず止めるぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroWallWalk != 0; }, "壁の中を移動できるぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroDefenceUp != 0; }, "防御力が上がっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.statusInsight != 0; }, "自分の「状態」がよくわかるぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.criticalUp != 0; }, "会心の一撃が出やすいぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.expBoost != 0; }, "経験値が多く得られるぞ", ""}, kConditionWhite},
    {{[] { return gDiscState.activationBoost != 0; }, "発動の効果が上がっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.coldFireResist != 0; }, "冷やされるのと燃やされるのに強いぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.shotPowerUp != 0; }, "射撃ﾀﾞﾒｰｼﾞが上がっているぞ", ""}, kConditionWhite},
    {{[] { return gHeroState.heroEmpowered != 0; }, "与えるダメージが２倍になっているぞ", "喰らうダメージが半分になっているぞ"},
     kConditionWhite},
    {{[] { return gDiscState.wetGround != 0 || gHeroState.heroWideAwake != 0; }, "ｴﾚｷｳﾅｷﾞのﾀﾞﾒｰｼﾞが上がっているぞ", ""},
     kConditionWhite},
};

// ---- The resonance of the worn DISCs: its line(s) by resonance id.
struct ResonanceRow {
  // With withBonus set this is a printf format and must hold exactly one %d; otherwise it is
  // copied as it stands, and a percent sign would be shown literally.
  char text[kConditionLineBytes];
  char second[kConditionLineBytes];
  bool withBonus;  // the text takes gDiscState.resonanceHpBonus
  // Shorter lists are filled up with zeros by the initialisation. The longest row holds 27 ids,
  // which leaves just the closing zero, so one more id there needs a larger array.
  int16_t ids[28];  // zero-ended
};

// AddResonanceLines stops at the first row that lists the id, so an id belongs in one row only. An
// effect with two lines uses the second text, as id 135 does.
constexpr ResonanceRow kResonanceRows[] = {
    {"共鳴で精神力が１上がっているぞ", "", false, {1,   102, 103, 107, 110, 111, 115, 117, 118, 122, 125, 126, 127, 129,
                                              130, 131, 132, 133, 137, 149, 150, 151, 152, 153, 158, 167, 168}},
    {"共鳴で射撃攻撃力が上がっているぞ", "", false, {101, 109}},
    {"共鳴で最大HPが%d上がっているぞ", "", true, {104, 145, 146, 159, 161, 162}},
    {"共鳴で防御力が１上がっているぞ", "", false, {105, 113}},
    {"共鳴で時々敵を感知するぞ", "", false, {106, 114, 121}},
    {"共鳴で攻撃力が３上がっているぞ", "", false, {108, 112, 164, 165}},
    {"共鳴で攻撃力が３上がっているぞ", "二刀流で連続攻撃ができるぞ", false, {135}},
    {"共鳴で攻撃力が１上がっているぞ", "", false, {116, 154, 155, 156, 183, 185}},
    {"共鳴で落ちてるお金の金額が増えるぞ", "", false, {119, 123, 169}},
    {"共鳴で腐った物でもおいしく食べるぞ", "", false, {120, 124}},
    {"共鳴で精神力が２上がっているぞ", "", false, {128, 134, 138, 140, 142, 143, 147, 148, 157}},
    {"共鳴で射撃命中率が上がっているぞ", "", false, {136}},
    {"共鳴で罠にかからないぞ", "", false, {139}},
    {"共鳴で精神力が３上がっているぞ", "", false, {141, 180}},
    {"共鳴で防御力が２上がっているぞ", "", false, {144, 172}},
    {"共鳴で攻撃力が２上がっているぞ", "", false, {160, 163, 171, 181}},
    {"共鳴で透明なものが見えるぞ", "", false, {166}},
    {"鉄格子の罠にかからないぞ", "", false, {170}},
    {"共鳴で防御力が３上がっているぞ", "", false, {174}},
    {"共鳴でカエルの回復量が増してるぞ", "", false, {173}},
    {"共鳴で恐竜のレベルがあがるぞ", "", false, {178}},
    {"共鳴でロープの長さが伸びるぞ", "", false, {179}},
    {"共鳴で敵の髪の毛を爆弾にするぞ", "", false, {184}},
    {"敵を鈍足にさせやすくなるぞ", "", false, {186}},
};

// ---- Notes that follow from particular worn kinds (the ability DISC, the
// attack DISC, the shooting DISC).
bool ShotKindIs(int kind) { return gItemState.equippedShotKind == kind; }

// Rows are tested independently and several may show for one DISC: ability kind 202 gives the
// notes on ageing, freezing and frogs, and the one on walking on water. That last one also
// requires heroChargedAttack to be 0, because the state row for heroChargedAttack already carries
// the same sentence.
constexpr ConditionRow kEquipmentNotes[] = {
    {[] { return gItemState.equippedAttackKind == 104; }, "会心の一撃かミスしか出ないぞ", ""},
    {[] { return gItemState.equippedAttackKind == 106; }, "ﾌﾟｯﾂﾝ状態だと強いぞ", ""},
    {[] { return Ability(105) && gHeroState.attackStreak >= 2; }, "反省しているぞ", ""},
    {[] { return AbilityKindIs({100, 111, 398}); }, "時間停止攻撃を防ぐぞ", "時止めの番人が近くにいても階段を降りられるぞ"},
    {[] { return AbilityKindIs({202}) || ShotKindIs(404); }, "老化攻撃を防ぐぞ", ""},
    {[] { return AbilityKindIs({202, 109}) || ShotKindIs(404); }, "冷凍攻撃を防ぐぞ", ""},
    {[] { return AbilityKindIs({120}) || gItemState.equippedAttackKind == 126; }, "裏返り攻撃を防ぐぞ", ""},
    {[] { return AbilityKindIs({116}); }, "波紋を流されないぞ", ""},
    {[] { return AbilityKindIs({202, 117}) && gHeroState.heroChargedAttack == 0; }, "水の上を歩けるぞ", ""},
    {[] { return AbilityKindIs({112, 204, 394, 395}); }, "親父の写真に閉じ込められないぞ", "爆弾を見分けられるぞ"},
    {[] { return AbilityKindIs({112, 394}); }, "爆弾ｱｲﾃﾑを投げると爆発するぞ", ""},
    {[] { return AbilityKindIs({109}); }, "火炎による特殊攻撃を防ぐぞ", ""},
    {[] { return AbilityKindIs({100, 398}); }, "ﾛｰﾄﾞﾛｰﾗｰの罠のﾀﾞﾒｰｼﾞを半減するぞ", ""},
    {[] { return AbilityKindIs({113}); }, "落石の罠を防ぐぞ", ""},
    {[] { return AbilityKindIs({115}); }, "歯をクラゲに変えられるぞ", ""},
    {[] { return AbilityKindIs({125}); }, "無差別乱射のﾀﾞﾒｰｼﾞを抑えるぞ", ""},
    {[] { return AbilityKindIs({136}); }, "投擲の威力が上がるぞ", ""},
    {[] { return AbilityKindIs({202}); }, "アイテムのカエル化を防ぐぞ", ""},
    {[] { return AbilityKindIs({206, 108}) || gHeroState.heroUndead != 0; }, "墓守りがいても低いところに降りられるぞ", ""},
    {[] { return AbilityKindIs({139}); }, "小さくならないぞ", ""},
    {[] { return ShotKindIs(400) || ShotKindIs(407); }, "夢の世界に引き込まれるのを防ぐぞ", ""},
    {[] { return ShotKindIs(401); }, "DISC抜きの罠で先に相棒のDISCが抜かれるぞ", ""},
    {[] { return ShotKindIs(402); }, "鏡を踏んでも鏡の剣士に刺されないぞ", ""},
    {[] { return ShotKindIs(403); }, "電撃床の罠のﾀﾞﾒｰｼﾞを半減するぞ", ""},
    {[] { return ShotKindIs(405); }, "装備中のDISCに魔女の呪いがかからないぞ", ""},
    {[] { return ShotKindIs(406); }, "カツアゲに負けない自信がつくぞ", ""},
    {[] { return ShotKindIs(408); }, "殺人ｳｲﾙｽのﾀﾞﾒｰｼﾞを半減するぞ", ""},
    {[] { return ShotKindIs(409); }, "敵の小人の群れがｳｼﾞｭｳｼﾞｭ増えないぞ", ""},
    {[] { return ShotKindIs(410); }, "ネズミ捕りの罠を回避できるぞ", ""},
    {[] { return ShotKindIs(411); }, "落とし穴に落ちないぞ", ""},
    {[] { return ShotKindIs(412); }, "矢の罠を書き換えるぞ", ""},
    {[] { return ShotKindIs(413); }, "毒ガエルによる攻撃を防ぐぞ", ""},
    {[] { return ShotKindIs(415); }, "釣り針の罠で自分が釣られるぞ", ""},
    {[] { return ShotKindIs(414); }, "ハーブで爪の再生が早くなるぞ", ""},
    {[] { return ShotKindIs(416); }, "敵に『捨てた罪』をかぶせるぞ", ""},
};

// Adds one line (nothing once the list is full).
void AddLine(const char* text, uint8_t color) {
  // conditionCount is the next free index, not the number of lines. A count of 0 means the list
  // was not started by BuildConditionList, and a count of kConditionLines means it is full; in
  // both cases the line is dropped silently.
  if (gMenuState.conditionCount < 1 || gMenuState.conditionCount >= kConditionLines) return;
  // An empty text is not refused: it still takes a slot, and DrawConditionList leaves a gap in its
  // place.
  SjisCopy(gMenuState.conditionLines[gMenuState.conditionCount], text);
  gMenuState.conditionColors[gMenuState.conditionCount] = color;
  ++gMenuState.conditionCount;
}

void AddRow(const ConditionRow& row, uint8_t color) {
  AddLine(row.text, color);
  // The second line is a separate entry, so a pair can be split between two pages, for example at
  // indices 13 and 14. If the first text took the last free slot, the second is dropped.
  if (row.second[0] != '\0') AddLine(row.second, color);
}

void AddFormattedLine(uint8_t color, const char* format, int value) {
  // The buffer is twice the size of a list line to leave room for the inserted number; snprintf
  // stays within it and ends the text with a zero.
  char line[2 * kConditionLineBytes];
  std::snprintf(line, sizeof line, format, value);
  AddLine(line, color);
}

void AddAbilityLines() {
  // Walks the kinds in ascending order, so the ability lines are sorted by kind whatever the order
  // in which the abilities were gained.
  for (int kind = 100; kind <= 399; ++kind) {
    if (!Ability(kind)) continue;
    const ItemKindRecord& row = ItemKindAt(kind);
    // Kind 204 is the one ability whose line carries a current number, so its text is made here
    // instead of being taken from the catalogue. With a bonus of 20 it reads 最大HPが20上がっているぞ.
    if (kind == 204) {
      // The kind's abilitySlot serves directly as the colour code of the line; a value without a
      // case in ColorOfCode comes out white.
      AddFormattedLine(row.abilitySlot, "最大HPが%d上がっているぞ", gItemState.maxHpAbilityBonus);
    } else {
      // The catalogue field has a fixed width and may fill it without a terminating zero. The
      // extra zeroed byte makes the copy a proper string in every case.
      char text[sizeof row.descLine2 + 1] = {};
      std::memcpy(text, row.descLine2, sizeof row.descLine2);
      AddLine(text, row.abilitySlot);
    }
  }
}

// The two state lines that carry a number or a name.
void AddCountedStateLines() {
  // A grudgeKind of 0 means that there is no grudge, so it must be ruled out before the monster
  // catalogue is asked for a name.
  if (Ability(308) && gHeroState.grudgeKind != 0) {
    // One byte longer than the catalogue field and zeroed, so that a name filling the whole field
    // still ends for the %s below.
    char name[sizeof MonsterKindRecord::name + 1] = {};
    std::memcpy(name, MonsterKindAt(gHeroState.grudgeKind).name, sizeof MonsterKindRecord::name);
    char line[2 * kConditionLineBytes];
    std::snprintf(line, sizeof line, "%sに恨みがあるぞ", name);
    AddLine(line, kConditionWhite);
  }
  // The cells are counted only while ability 117 is active; otherwise the count stays 0 and no
  // line is added.
  const int water = Ability(117) ? CountWaterCellsAroundHero() : 0;
  // The halving is an integer division done before the multiplication, so the order matters. A
  // spirit of 7 with 3 water cells gives 8 / 2 * 3 = 12, while a spirit of 6 gives 7 / 2 * 3 = 9.
  if (water >= 1) AddFormattedLine(kConditionWhite, "水の近くでダメージ%d", (gHeroState.heroSpirit + 1) / 2 * water);
}

void AddResonanceLines() {
  for (const ResonanceRow& row : kResonanceRows) {
    for (int16_t id : row.ids) {
      // Leaving at the closing zero before the comparison also keeps a resonanceKind of 0 from
      // matching the filler zeros, so without a resonance no line is added.
      if (id == 0) break;
      if (id != gDiscState.resonanceKind) continue;
      if (row.withBonus) {
        AddFormattedLine(kConditionPink, row.text, gDiscState.resonanceHpBonus);
      } else {
        AddLine(row.text, kConditionPink);
      }
      if (row.second[0] != '\0') AddLine(row.second, kConditionPink);
      // Ends both loops, so one resonance yields one row: one line, or two with a second text.
      return;
    }
  }
}

// GetColor builds a value for the current screen format, so the list stores small codes and
// resolves them at drawing time. White has no case of its own: kConditionWhite and unlisted codes
// share the default.
int ColorOfCode(uint8_t code) {
  switch (code) {
    case kConditionYellow: return gResourceState.colorYellow;
    case kConditionOrange: return gResourceState.colorOrange;
    case kConditionGreen: return gResourceState.colorGreen;
    case kConditionPurple: return gResourceState.colorPurple;
    case kConditionRed: return gResourceState.colorRed;
    case kConditionPink: return GetColor(255, 80, 255);
    case kConditionGrey: return GetColor(200, 200, 200);
    case kConditionCyan: return GetColor(0, 255, 255);
    default: return gResourceState.colorWhite;
  }
}

// Whether the page after `page` has a line.
bool NextPageHasLines(int page) { return page < kLastPage && gMenuState.conditionCount >= kPageLines * page + 2; }

}  // namespace

// Rebuilds the whole list from the current state. The order of the groups is the order on screen,
// and when the list fills up it is the later groups that lose their lines.
void BuildConditionList() {
  // Clearing is needed because the drawing looks for empty texts and not at the count; without it,
  // lines of a longer earlier list would still appear after the new ones.
  std::memset(gMenuState.conditionLines, 0, sizeof gMenuState.conditionLines);
  std::memset(gMenuState.conditionColors, 0, sizeof gMenuState.conditionColors);
  // Must come before the first AddLine, which refuses a count below 1.
  gMenuState.conditionCount = 1;
  AddAbilityLines();
  // Each state is judged on its own, so one flag may give several lines: heroBlindSensing lists
  // both the red line on blindness and the white line on sensing enemies.
  for (const ColoredRow& state : kStateRows) {
    if (state.row.holds()) AddRow(state.row, state.color);
  }
  AddCountedStateLines();
  AddResonanceLines();
  for (const ConditionRow& note : kEquipmentNotes) {
    if (note.holds()) AddRow(note, kConditionGrey);
  }
}

// Runs its own loop until the player cancels or PumpModalFrame returns nonzero. The list is built
// once on entry, so its lines stay the same while the pages are turned.
void ShowHeroStatus() {
  BuildConditionList();
  gMenuState.conditionPage = 1;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      // Both ways out clear this flag, so that the list does not stay marked as open after the
      // return; a new exit has to do the same. This one plays no sound.
      gMenuState.conditionListOpen = 0;
      return;
    }
    if (ButtonPressed(kButtonLeft)) {
      if (gMenuState.conditionPage > 1) {
        --gMenuState.conditionPage;
        PlaySoundEffect(100);
      }
      // Two more frames pass before the buttons are read again, here even on page 1 where nothing
      // is turned. To the right the wait follows only an actual turn.
      PresentFrames(2);
    } else if (ButtonPressed(kButtonRight)) {
      if (NextPageHasLines(gMenuState.conditionPage)) {
        ++gMenuState.conditionPage;
        PlaySoundEffect(100);
        PresentFrames(2);
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gMenuState.conditionListOpen = 0;
      PlaySoundEffect(212);
      return;
    }
  }
}

void DrawConditionList() {
  const int white = gResourceState.colorWhite;
  DrawWindowBack(5, 35, 332, 290);
  DrawWindowFrameOpenBottom(8, 37, 332, 320, white);
  // The bottom edge is drawn in two pieces, leaving a gap from x 167 to 190 for the page number.
  DrawLine(10, 320, 167, 320, white);
  DrawLine(190, 320, 330, 320, white);
  if (gMenuState.conditionCount >= kPageLines + 2) {
    DrawFormatStringToHandle(173, 310, white, gResourceState.fontP16, "%d", gMenuState.conditionPage);
  } else {
    DrawLine(165, 320, 191, 320, white);
  }
  // A page outside 1..5 is drawn as page 1, which keeps the index below within 1..65.
  const int page = gMenuState.conditionPage >= 1 && gMenuState.conditionPage <= kLastPage ? gMenuState.conditionPage : 1;
  for (int i = 0; i < kPageLines; ++i) {
    const int line = kPageLines * (page - 1) + 1 + i;
    // Skips the text but keeps its row, so the lines after it do not move up. The unused rows of
    // the last page end here as well.
    if (gMenuState.conditionLines[line][0] == '\0') continue;
    // Rows are 20 pixels apart, from y 50 for the first to 50 + 20 * 12 = 290 for the thirteenth,
    // which stays above the page number at y 310.
    DrawStringToHandle(20, 50 + 20 * i, gMenuState.conditionLines[line], ColorOfCode(gMenuState.conditionColors[line]), gResourceState.fontP14);
  }
}
