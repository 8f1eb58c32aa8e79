// The thrown-item hit: its rules in their order, the effect table, the
// heals and level items, ordinary damage and the damage formula.
#include "items/thrown_hits.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_contract.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/thrown_hit_steps.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "monsters/monster_levels.h"
#include "monsters/monsters_state.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"

namespace {

using disc::Line;
using thrown::Name;
using thrown::Release;
using thrown::Unstun;
using thrown::Wake;

// Resolves what a thrown or shot object does to the cell it reaches. ResolveThrownItemHit looks up
// the monster there and hands it to ResolveOnMonster, which tries the monster's own answers,
// object substitutions, heals and capture, knock-back and finally the effect table, the first
// match ending the hit. The object number travels in gHeroState.heroActionSprite, which is
// rewritten when a rule swaps the object and normally restored at the end. ComputeThrownItemDamage
// reads that field and gHeroState.targetMonster instead of parameters, so both must be set before
// OrdinaryDamage runs; its result is left in gHeroState.damageValue.
constexpr Line kFullPlanktonLine = "プランクトンのパワーが全開だ！";
constexpr Line kClawLine = "爪の回転がアップしている！";
constexpr Line kAttachedLine = "スタンドがとり憑いた！";
constexpr Line kRetortLines[3] = {"「フン…こんなものでオレが", "　止まると思ったか？」", "「むしろ力がみなぎってくるぜ！」"};
constexpr Line kResolveLines[3] = {"「う…うおおおおおーッ！」", "「ぼくだって…ぼくだって", "　戦えるんだーッ！！」"};

bool Ability(int id) { return IsAbilityActive(id); }
bool HeroTimeStopped() { return gHeroState.heroTimeStop != 0 || gDiscState.timeErased != 0; }
// Tells a thrown item from a shot: the +15 bonus, the shot power-up, the bomb rule and the
// item-eating kinds depend on it.
bool IsThrown() { return gItemState.flightLanding == 1; }
// Stun is not tested, so a frozen or pinned monster still counts as idle here.
bool Idle(const MonsterRecord& m) { return m.sleep == 0 && m.order == 0 && m.confusedTurns == 0 && m.berserkTurns == 0; }
bool PlanktonBoost() { return gHeroState.heroWideAwake == 1 || gDiscState.wetGround == 1; }

// Levels 0 and 1 give the kind's plain maximum; from level 2 each level adds a tenth. A base of 50
// at level 3 gives 50 * 13 / 10 = 65. The 64-bit product keeps the multiplication from overflowing
// before the division.
int32_t ScaledMaxHp(const MonsterRecord& m) {
  const int64_t max = MonsterKindAt(m.kind).maxHp;
  return static_cast<int32_t>(m.level >= 2 ? max * (m.level + 10) / 10 : max);
}
// Same scaling with a ceiling of 999 for levels 2 and up: a base of 600 at level 10 would be 1200
// and becomes 999.
int32_t CappedScaledHp(const MonsterRecord& m) {
  if (m.level < 2) return MonsterKindAt(m.kind).maxHp;
  const int64_t hp = static_cast<int64_t>(MonsterKindAt(m.kind).maxHp) * (m.level + 10) / 10;
  return static_cast<int32_t>(hp > 999 ? 999 : hp);
}
// One level up; level 0 (shown as 1) and 1 both become 2.
void RaiseLevel(MonsterRecord& m) {
  // Scaling starts at level 2, so stopping at 1 would be a level-up without any gain in HP.
  m.level += 1;
  if (m.level == 1) m.level = 2;
}

// A report naming monster `slot` with a particle on line 0, `text` on 1.
void ReportOnMonster(int slot, const char* particle, const char* text, int color = 1) {
  const std::string line0 = std::string(Name(slot)) + particle;
  PostMessageReplace(color, line0.c_str(), text);
}

// The end of a table row: 10 frames, then the monster's pose back.
void FinishRow(int slot) {
  // The caller has already set the hit pose; the frames shown here are what make it visible before
  // it is cleared.
  PresentFrames(10);
  gFloorState.monsters[slot].pose = 0;
}

// ---- Ordinary damage --------------------------------------------------------

void OrdinaryDamage(int slot, int object) {
  // Damage is computed from heroActionSprite, while `object` picks just the extra line, so the two
  // must agree. ResolveOnMonster ensures this by writing the substituted number back first.
  MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 180) {
    Wake(m);
    Unstun(m);
    Release(slot);
  }
  // Runs before the damage is computed, so the formula reads the defence of whatever kind the
  // record holds afterwards.
  if (IsThrown() && gItemState.equippedAbilityKind == 136) TransformMonsterByEffect(slot);
  ComputeThrownItemDamage();
  gFloorState.currentMonster = slot;
  // Cleared on each hit, so a line left by an earlier one cannot show up with an object that sets
  // none.
  gHeroState.messageWorkLine[0] = '\0';
  if (object == 401 && PlanktonBoost()) SjisCopy(gHeroState.messageWorkLine, kFullPlanktonLine.c_str());
  if (object >= 414 && object <= 416 && gHeroState.shotDamageDown == 1) SjisCopy(gHeroState.messageWorkLine, kClawLine.c_str());
  if (object == 411) {
    // The remarks belong to exact counts: 2, 4, 6 and 8 have one, while the counts between and
    // beyond leave the work line empty.
    switch (gHeroState.shotPierceCount) {
      case 2: SjisCopy(gHeroState.messageWorkLine, "「ビンゴォ！」"); break;
      case 4: SjisCopy(gHeroState.messageWorkLine, "「舌を引きちぎった！」"); break;
      case 6: SjisCopy(gHeroState.messageWorkLine, "「マサクゥル！（みな殺し！）」"); break;
      case 8: SjisCopy(gHeroState.messageWorkLine, "「ビンゴにゃあ のろすぎるゥゥゥゥゥ」"); break;
      default: break;
    }
  }
  gFrameState.messageColorKind = 1;
  DamageMonster(slot);
  m.pose = 0;
  // Tested after the damage: a record still of kind 33 becomes kind 34, and its flags are replaced
  // as a whole, dropping any bit outside 0x41.
  if (m.kind == 33) {
    thrown::ChangeKind(m, 34);
    m.flags = 0x41;
  }
}

// ---- Heals --------------------------------------------------------------------

// The plankton charge (401) on a companion.
void HealWithPlankton(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  Wake(m);
  Unstun(m);
  m.pose = 1;
  const bool boost = PlanktonBoost();
  const int32_t cap = CappedScaledHp(m);
  m.hp += boost ? 60 : 20;
  // Kept in a variable because the choice of text comes after the cap has been applied; a heal
  // that lands exactly on the cap also counts as full.
  const bool full = m.hp >= cap;
  if (full) m.hp = cap;
  ReportOnMonster(slot, "に", "プランクトンを詰めた。");
  WaitForConfirmKey();
  PlaySoundEffect(143);
  const std::string line3 = std::string(Name(slot)) + "の";
  PostMessageContinue(1, line3.c_str(),
                         full ? "傷は完全に回復した。" : boost ? "傷がだいぶ癒えたようだ。" : "傷が少し癒えたようだ。");
  WaitForConfirmKey();
  m.pose = 0;
}

// The full stitch (727): back to full HP, scaled by the level, no cap.
void StitchFully(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  Wake(m);
  Unstun(m);
  m.pose = 1;
  // Unlike the other heals this may pass 999: a base of 600 at level 10 gives 1200.
  m.hp = m.level > 1 ? ScaledMaxHp(m) : MonsterKindAt(m.kind).maxHp;
  ReportOnMonster(slot, "を", "ｿﾞﾝﾋﾞ馬で縫った。");
  WaitForConfirmKey();
  const std::string line3 = std::string(Name(slot)) + "の";
  PostMessageContinue(1, line3.c_str(), "傷は完全に回復した。");
  WaitForConfirmKey();
  m.pose = 0;
}

// The heal that confuses (712).
void HealAndConfuse(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  Wake(m);
  Unstun(m);
  Release(slot);
  PlaySoundEffect(143);
  m.pose = 1;
  m.hp = CappedScaledHp(m);
  ReportOnMonster(slot, "は", "体力が回復した。");
  WaitForConfirmKey();
  PlaySoundEffect(134);
  m.confusedTurns = 1;
  const std::string line3 = std::string(Name(slot)) + "は";
  PostMessageAppend(1, line3.c_str(), "混乱してしまった！");
  WaitForConfirmKey();
  m.pose = 0;
}

// ---- The effect table ------------------------------------------------------

// A status row: the change, its sound (0 none), the line's particle and text.
// Rows with a condition take ordinary damage (or nothing) when it fails.
struct StatusRow {
  // Unused places are filled with 0 by aggregate initialisation, which InList skips, so object 0
  // matches no row.
  std::array<int, 3> objects;  // 0: no further object
  // Null means the row has no condition. The lambdas in these rows capture nothing, which is what
  // lets them convert to plain function pointers.
  bool (*applies)(const MonsterRecord& m);
  bool damageOtherwise;
  void (*change)(int slot, MonsterRecord& m);
  int sound;
  const char* particle;
  const char* text;
};

// Rows are searched from the top and the first one holding the object wins, so an object listed
// twice would never reach its second row.
const StatusRow kStatusRows[] = {
    {{103, 115}, nullptr, false,
     [](int, MonsterRecord& m) {
       Unstun(m);
       Wake(m);
       // Slow and fast cancel each other instead of stacking: a fast monster returns to normal
       // speed and needs a second hit to become slow. The row for 396 and 578 mirrors this, so
       // these two rows never leave both fields set.
       if (m.fastState == 0) {
         m.rooted = 1;
       } else {
         m.rooted = 0;
         m.fastState = 0;
       }
     },
     162, "は", "動きが鈍くなった！"},
    {{107, 503, 575}, nullptr, false,
     [](int slot, MonsterRecord& m) {
       m.pose = 1;
       gEffectState.specialHitOn = 1;
       // The hit flash plays out before the sleep is set; RunStatusRow raises the pose again
       // afterwards for the report.
       PresentFrames(9);
       m.pose = 0;
       Unstun(m);
       // A value other than 99, so Wake leaves this sleep in place; Wake ends just the sleep of
       // 99.
       m.sleep = 6;
       Release(slot);
     },
     132, "は", "眠ってしまった！"},
    {{202, 404}, nullptr, false,
     [](int slot, MonsterRecord& m) {
       Wake(m);
       // Falls within 1 to 98, the range ComputeThrownItemDamage treats as stunned, so later hits
       // on a frozen monster do half as much again.
       m.stunTurns = 1;
       Release(slot);
     },
     126, "は", "氷漬けになった！"},
    {{205, 489}, nullptr, false,
     [](int slot, MonsterRecord& m) {
       Wake(m);
       // 99 lies outside the stunned range of the damage formula, so a pinned monster takes no
       // increased damage.
       m.stunTurns = 99;
       Release(slot);
     },
     126, "を", "その場に固定した！"},
    {{316, 560}, nullptr, false,
     [](int slot, MonsterRecord& m) {
       m.berserkTurns = 1;
       Wake(m);
       Unstun(m);
       Release(slot);
     },
     134, "は", "ﾌﾟｯﾂﾝしてしまった！"},
    {{406, 574}, nullptr, false,
     [](int slot, MonsterRecord& m) {
       m.confusedTurns = 1;
       Wake(m);
       Unstun(m);
       Release(slot);
     },
     134, "は", "混乱してしまった！"},
    {{409}, [](const MonsterRecord& m) { return !IsOneOf(m.kind, {23, 53, 90, 199}); }, false,
     [](int, MonsterRecord& m) {
       Unstun(m);
       Wake(m);
       m.attached = 1;
     },
     0, "に", kAttachedLine.c_str()},
    {{584}, nullptr, false,
     [](int, MonsterRecord& m) {
       Unstun(m);
       Wake(m);
       // The sum is made as int and limited before the narrowing cast: -48 becomes -53, then -50.
       // The row for 588 does the same upwards, where 49 becomes 52, then 50.
       m.attackBonus = static_cast<int8_t>(m.attackBonus - 5 < -50 ? -50 : m.attackBonus - 5);
     },
     164, "は", "攻撃力が下がった！"},
    {{588}, nullptr, false,
     [](int, MonsterRecord& m) {
       Unstun(m);
       Wake(m);
       m.attackBonus = static_cast<int8_t>(m.attackBonus + 3 > 50 ? 50 : m.attackBonus + 3);
     },
     182, "は", "攻撃力が上がった！"},
    {{802}, [](const MonsterRecord& m) { return m.kind == 43; }, true,
     [](int slot, MonsterRecord& m) {
       m.confusedTurns = 1;
       Wake(m);
       Unstun(m);
       Release(slot);
     },
     134, "は", "鼓膜が破れてしまった！"},
    {{320, 817}, nullptr, false,
     [](int, MonsterRecord& m) {
       m.invisible = 1;
       Wake(m);
       Unstun(m);
     },
     0, "は", "透明状態になった！"},
    {{396, 578}, nullptr, false,
     [](int, MonsterRecord& m) {
       Wake(m);
       Unstun(m);
       if (m.rooted == 0) {
         m.fastState = 1;
       } else {
         m.rooted = 0;
         m.fastState = 0;
       }
     },
     154, "の", "動きが速くなった！"},
    {{413, 495, 563}, nullptr, false,
     [](int slot, MonsterRecord& m) {
       m.blindTurns = 1;
       Wake(m);
       Unstun(m);
       Release(slot);
     },
     153, "の", "目は見えなくなった！"},
    {{586}, [](const MonsterRecord& m) { return m.level >= 2; }, true,
     [](int slot, MonsterRecord& m) {
       Wake(m);
       Unstun(m);
       m.level -= 1;
       // Level 2 drops straight to 0, the counterpart of RaiseLevel skipping 1.
       if (m.level <= 1) m.level = 0;
       // Done after the level has dropped, so the distance is asked for at the new level; taking
       // one off leaves the companion a single point short of rising again.
       if ((m.flags & 0x10) != 0) m.exp += GetMonsterExpToNextLevel(slot) - 1;
       // Kind 180 takes its threshold directly from the table: from level 5 it drops to 4 and
       // holds expTable[4] - 1.
       if (m.kind == 180) m.exp = gResourceState.expTable[m.level] - 1;
       if (m.hp > MonsterKindAt(m.kind).maxHp) m.hp = MonsterKindAt(m.kind).maxHp;
     },
     151, "は", "レベルが下がった！"},
};

bool InList(const std::array<int, 3>& list, int v) {
  for (int x : list)
    if (x != 0 && x == v) return true;
  return false;
}

// Runs the status row of `object`; false when no row holds it.
bool RunStatusRow(int slot, int object) {
  for (const StatusRow& row : kStatusRows) {
    if (!InList(row.objects, object)) continue;
    MonsterRecord& m = gFloorState.monsters[slot];
    if (row.applies != nullptr && !row.applies(m)) {
      if (row.damageOtherwise) OrdinaryDamage(slot, object);
      return true;
    }
    row.change(slot, m);
    m.pose = 1;
    if (row.sound != 0) PlaySoundEffect(row.sound);
    ReportOnMonster(slot, row.particle, row.text);
    FinishRow(slot);
    return true;
  }
  return false;
}

// The level items (562, 894, 895, 899).
void RaiseLevelByItem(int slot, int object) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (!fight::IsAlly(m)) {
    Wake(m);
    Unstun(m);
    RaiseLevel(m);
    m.hp = CappedScaledHp(m);
    m.pose = 1;
    PlaySoundEffect(142);
    ReportOnMonster(slot, "は", "レベルが上がった！");
    FinishRow(slot);
    return;
  }
  if (!(((m.flags & 0x10) != 0 && m.level < 10) || m.kind == 180)) {
    OrdinaryDamage(slot, object);
    return;
  }
  Wake(m);
  Unstun(m);
  m.pose = 1;
  gItemState.selItemKind = object;
  gItemState.selItemStar = gItemState.selItemStar2;
  const std::string_view item = ItemCatalogueName(object);
  char line[kMessageLineBytes * 2];
  // A string_view need not end in a zero byte, so its length is passed as the precision.
  std::snprintf(line, sizeof line, "%.*sが命中した！", static_cast<int>(item.size()), item.data());
  PostMessageReplace(1, line);
  if (m.kind == 180) {
    // Must come before RaiseLevel: the entry for the old level is the experience at which that
    // level ends.
    m.exp = gResourceState.expTable[m.level];
    RaiseLevel(m);
    m.pose = 0;
    return;
  }
  // Gives exactly the missing experience and leaves the rise itself to CheckAllyLevelUp. That call
  // takes no slot, so currentMonster is pointed at this monster for its duration and then put
  // back.
  m.exp += GetMonsterExpToNextLevel(slot);
  const int32_t current = gFloorState.currentMonster;
  gFloorState.currentMonster = slot;
  CheckAllyLevelUp();
  gFloorState.currentMonster = current;
  m.pose = 0;
}

// The ghost (kind 180) answers item 587 and grows.
void GhostRetorts(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  Wake(m);
  Unstun(m);
  Release(slot);
  PlaySoundEffect(173);
  PostMessageReplace(1, kRetortLines[0].c_str(), kRetortLines[1].c_str());
  PostMessageAppend(1, kRetortLines[2].c_str(), "");
  PlaySoundEffect(142);
  m.exp = gResourceState.expTable[m.level];
  RaiseLevel(m);
  PresentFrames(10);
}

// The apprentice (kind 106, a companion) grows up (1100).
void ApprenticeGrowsUp(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // The pictures for kind 107 are loaded first, so they are ready when the kind is switched at the
  // end of the scene.
  LoadMonsterImages(107);
  // Set directly because Wake would leave any sleep other than 99 in place.
  m.sleep = 0;
  m.stunTurns = 0;
  SwitchToTrack992();
  PlaySoundEffect(173);
  m.pose = 1;
  PostMessageReplace(1, kResolveLines[0].c_str(), "");
  PostMessageAppend(1, kResolveLines[1].c_str(), kResolveLines[2].c_str());
  PresentFrames(20);
  m.pose = 0;
  SetMonsterKind(m, 107);
}

// The rain child (kind 115) evaporates into invisibility (1101).
void RainChildEvaporates(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  PlaySoundEffect(175);
  m.pose = 1;
  Wake(m);
  Unstun(m);
  PresentFrames(10);
  m.invisible = 1;
  // Cells are 40 pixels wide and the hero stands in column 4. A monster two cells right and one
  // below gives x = (2 + 4) * 40 = 240 and y = 40 + 150 = 190.
  gEffectState.sparkFxX = (m.x - gHeroState.heroX + 4) * 40;
  gEffectState.sparkFxY = (m.y - gHeroState.heroY) * 40 + 150;
  gEffectState.overlaySelector = 1;
  // Twenty frames of animation; the hit pose ends at the fifth. The step and the selector are
  // cleared afterwards so the overlay does not stay on screen.
  for (int v = 1; v <= 20; ++v) {
    gEffectState.sparkFxStep = v;
    if (v == 5) m.pose = 0;
    PresentFrame();
  }
  gEffectState.sparkFxStep = 0;
  gEffectState.overlaySelector = 0;
  const std::string line0 = std::string(MonsterKindAt(115).name) + "は";
  PostMessageReplace(1, line0.c_str(), "蒸発して透明になった！");
  PresentFrames(10);
}

// The rolling ball of DISC 123: the sturdy kinds dodge and take 10, any
// other monster is rolled off the floor without a kill.
void RollOver(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  if (IsOneOf(m.kind, {20, 33, 34, 132, 143, 171, 184})) {
    Wake(m);
    Unstun(m);
    SjisCopy(gHeroState.messageWorkLine, "とっさにかわされて");
    gFrameState.messageColorKind = 1;
    // Set by hand, without ComputeThrownItemDamage, so neither defence nor any multiplier changes
    // the 10.
    gHeroState.damageValue = 10;
    DamageMonster(slot);
    return;
  }
  // Saved because the record is emptied before the kind is tested again below.
  const int kind = m.kind;
  PlaySoundEffect(122);
  // The cell is cleared just when it still names this slot, so another monster's entry is not
  // wiped out; InGrid guards the index.
  if (InGrid(m.x, m.y) && gFloorState.monsterGrid[GridIndex(m.x, m.y)] == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
  EmptyMonsterRecord(m);
  gEffectState.specialHitOn = 1;
  PresentFrames(9);
  // Rolling kind 180 off the floor ends the hero's run as well, with its own cause of death.
  if (kind == 180) {
    gHeroState.heroDead = 1;
    gMenuState.giveUpStage = 4;
    gHeroState.deathCause = 290;
  }
}

// The fuse item (576).
void LightFuse(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  // Ends any sleep, where Wake would end just 99; the 10 set below matches the number in the
  // message.
  m.sleep = 0;
  Unstun(m);
  m.fuseTurns = 10;
  m.pose = 1;
  PostMessageReplace(1, "【10ターン後に破裂する！】", "");
  FinishRow(slot);
}

// Step 11: the effect of `object` on the monster by the table, ordinary
// damage for any object without a row.
void ApplyEffectTable(int slot, int object) {
  // Status rows come first, so an object listed there never reaches the switch.
  if (RunStatusRow(slot, object)) return;
  switch (object) {
    case 123: RollOver(slot); return;
    case 408:
      // This call, like those for 488 and 579, takes no slot and works from shared state;
      // ResolveThrownItemHit has stored the flight cell and target before this point.
      SwapPlacesWithMonster();
      gHeroState.skipTrapOnce = 1;
      return;
    case 412: thrown::IssueOrder(slot); return;
    case 562:
    case 894:
    case 895:
    case 899: RaiseLevelByItem(slot, object); return;
    case 488: ExplodeAroundPoint(); return;
    case 576: LightFuse(slot); return;
    case 579:
      PlaySoundEffect(117);
      PresentFrames(10);
      TeleportMonsterRandomly();
      return;
    case 587:
      if (gFloorState.monsters[slot].kind == 180) {
        GhostRetorts(slot);
        return;
      }
      // Leaves the switch for ordinary damage when the target is not kind 180.
      break;
    case 1100: ApprenticeGrowsUp(slot); return;
    case 1101: RainChildEvaporates(slot); return;
    case 1102: thrown::PlayStoryHit(slot); return;
    default: break;
  }
  OrdinaryDamage(slot, object);
}

// Rules 1 to 6: the kinds that answer the object themselves. True when one
// did (the hit ends there).
bool SpecialAnswer(int slot, int object) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const int kind = m.kind;
  const bool ball = gRenderState.playerBallState != 0;
  // The shared condition for kinds 64, 156 and 159: a busy monster, the ball, ability 122, the
  // order item or an active gravity knock lets the object through to the later rules.
  const bool reachable = Idle(m) && !ball && !Ability(122) && object != 412 && gItemState.gravityKnockActive == 0;
  // While time is stopped or erased these kinds cannot react and are hit like others; kind 192
  // below answers regardless.
  if (!HeroTimeStopped()) {
    if (kind == 64 && reachable) {
      gEffectState.shotInFlight = 0;
      gEffectState.iceFxItemKind = object;
      // Keeps the low byte alone: 259 is stored as 3.
      gEffectState.catchStar = gItemState.thrownGoldAmount & 0xFF;
      gEffectState.fxMonsterSlot = slot;
      HitMonsterWithIce();
      gHeroState.shotStopped = 1;
      return true;
    }
    // These kinds take thrown items but not shots.
    if ((kind == 9 || kind == 10) && IsThrown() && !Ability(122) && !ball && Idle(m)) {
      FeedMonsterItem();
      gEffectState.catchStar = gItemState.thrownGoldAmount & 0xFF;
      return true;
    }
    // Needs no idle state, so this kind swallows objects even while asleep or confused.
    if (kind == 118 && !ball) {
      gEffectState.shotInFlight = 0;
      ShowItemVanishedIntoDarkSpace();
      gHeroState.shotStopped = 1;
      return true;
    }
    // Kind 156 lets 304 and 397 pass because SubstitutedObject turns them into story hit 1102;
    // answering here would keep that scene from starting.
    const bool burnt = (kind == 156 && reachable && object != 304 && object != 397) || (kind == 159 && reachable);
    const bool melted = kind == 78 && object == 404 && !ball && !Ability(122) && Idle(m);
    if (burnt || melted) {
      gEffectState.shotInFlight = 0;
      ShowIceMeltedMessage();
      gHeroState.shotStopped = 1;
      return true;
    }
  }
  if (kind == 192) {
    gEffectState.shotInFlight = 0;
    if (object == 412) {
      PostMessageReplace(2, "「死んでいる」　「死人」だ･･･", "ページに何も描くこともできない");
    } else {
      PostMessageReplace(2, "この「絵」は邪悪でッ！", "強すぎるッ！");
    }
    gHeroState.shotStopped = 1;
    return true;
  }
  return false;
}

// Rule 7: objects that mean something else to certain kinds.
int SubstitutedObject(const MonsterRecord& m, int object) {
  const int kind = m.kind;
  if (kind == 141 && object == 632) return 562;
  if (kind == 106 && (m.flags & 0x10) != 0 && object == 589) return 1100;
  if (kind == 115 && object == 582) return 1101;
  if ((kind == 93 || kind == 156) && (object == 304 || object == 397)) return 1102;
  if (object == 718 && (kind == 144 || kind == 122)) return 1102;
  return object;
}

// A thrown item with special value 2 acts as a bomb while ability kind 112 or 394 is equipped,
// whatever its own number is.
bool IsThrownBomb() {
  return IsThrown() && gItemState.selItemSpecial == 2 && (gItemState.equippedAbilityKind == 112 || gItemState.equippedAbilityKind == 394);
}

// The order decides the outcome. The kinds' own answers see the original object, and later rules
// see the substituted one. A companion's 401 heal precedes the bomb test, and a bomb overrides
// 851, 727 and 712.
void ResolveOnMonster(int slot) {
  int object = gHeroState.heroActionSprite;
  if (SpecialAnswer(slot, object)) return;
  object = SubstitutedObject(gFloorState.monsters[slot], object);
  // Written back so that ComputeThrownItemDamage, which reads this field, works with the
  // substituted object.
  gHeroState.heroActionSprite = object;
  if ((gFloorState.monsters[slot].flags & 0x10) != 0 && object == 401) {
    HealWithPlankton(slot);
    return;
  }
  if (IsThrownBomb()) {
    object = 488;
    gHeroState.heroActionSprite = object;
  } else if (object == 851) {
    thrown::CaptureInBottle(slot);
    return;
  } else if (object == 727) {
    StitchFully(slot);
    return;
  } else if (object == 712) {
    HealAndConfuse(slot);
    return;
  }
  // Stands before the table, so an object that blows the monster away does not also apply its
  // status row.
  if (gItemState.blownAway == 1 || object == 318 || object == 405) {
    thrown::KnockBack(slot);
    return;
  }
  ApplyEffectTable(slot, object);
}

}  // namespace

// Entry point of the hit. The flight position must already be set; slot 0 from LiveMonsterAt means
// the cell has no monster. The object number is saved because the rules overwrite it.
void ResolveThrownItemHit() {
  const int32_t entryObject = gHeroState.heroActionSprite;
  const int slot = LiveMonsterAt(gHeroState.flightX, gHeroState.flightY);
  gHeroState.targetMonster = slot;
  // Effect positions are in cells relative to the hero, who sits at 4, 4.
  gHeroState.hitFxX = gHeroState.flightX - gHeroState.heroX + 4;
  gHeroState.hitFxY = gHeroState.flightY - gHeroState.heroY + 4;
  if (slot == 0) {
    // Nobody there (the flight ended at a wall): only a bomb acts, blasting.
    if (entryObject == 488 || IsThrownBomb()) {
      // Set for the duration of the blast so an ordinary item acting as a bomb counts as 488, then
      // restored below.
      gHeroState.heroActionSprite = 488;
      ExplodeAroundPoint();
    }
    gHeroState.heroActionSprite = entryObject;
    return;
  }
  ResolveOnMonster(slot);
  // A story hit leaves the DISC's or the arrow's picture.
  if (gHeroState.heroActionSprite != 304 && gHeroState.heroActionSprite != 718) gHeroState.heroActionSprite = entryObject;
}

// Leaves the damage in gHeroState.damageValue. Later steps override earlier ones: base value,
// fixed amounts, multipliers, bonus, limits, then the kinds with their own rule. A target slot
// that is not live is treated as a blank record, so the function can run without a target.
void ComputeThrownItemDamage() {
  const int object = gHeroState.heroActionSprite;
  static const MonsterRecord kNobody{};
  const MonsterRecord& target = IsLiveSlot(gHeroState.targetMonster) ? gFloorState.monsters[gHeroState.targetMonster] : kNobody;
  const bool formula = (object >= 400 && object <= 419) || object == 490 || object == 698;
  int64_t damage = 0;
  if (!formula) {
    damage = GetRand(2) + 1;
  } else {
    int d = 0;
    switch (object) {
      case 400: d = gItemState.equippedAbilityKind == 201 ? 12 : 10; break;
      case 401: d = 2; break;
      case 402: d = 8; break;
      case 403: d = 6; break;
      case 407: d = gItemState.equippedAbilityKind == 201 ? 17 : 15; break;
      case 410: d = 4; break;
      case 411: d = 5; break;
      case 414: d = 12; break;
      case 415: d = 7; break;
      case 416: d = 16; break;
      case 490: d = 8; break;
      case 698: d = 2; break;
      default: break;
    }
    if (Ability(306)) {
      const int s = FindSlotByEquipMask(gItemState.equippedAbilitySlotMask);
      // The slot is checked against the bag before indexing. The item's plus joins the object's
      // strength, so it is scaled by the hero's level along with it.
      if (s >= 1 && s <= CarriedItemCount()) d += gItemState.inventory[s].plus;
    }
    int64_t steps = MonsterKindAt(target.kind).defence;
    // Allies of level 2 and up get more defence steps: defence 10 at level 5 becomes 10 * 10 * 2 /
    // 10 = 20.
    if (fight::IsAlly(target) && target.level >= 2) steps = (target.level + 5) * steps * 2 / 10;
    const int64_t l = 2 * gHeroState.heroLevel + 3;
    // Hero level 10, spirit 8 and strength 10 give l = 23 and h = 23 + 230 / 16 = 37. Two defence
    // steps cut that to 34, then 31. A roll of 17 keeps 31, a roll of 0 gives 26.
    int64_t h = l + (gHeroState.heroSpirit + d - 8) * l / 16;
    for (int64_t i = 0; i < steps && h != 0; ++i) h = h * 13 / 14;
    if (h == 0) h = 1;
    damage = h * (GetRand(32) + 111) / 128;
  }

  // Fixed amounts replace the base value, while 401 and 414 to 416 scale it.
  if (object == 1) {
    damage = gItemState.thrownGoldDamage;
  } else if (object == 699) {
    damage = 40;
  } else if (object == 654 || object == 726) {
    damage = 80;
  } else if (object == 487) {
    damage = 40;
  } else if (object == 401) {
    if (PlanktonBoost()) damage = damage * 3 / 2;
  } else if (object >= 414 && object <= 416) {
    if (gHeroState.shotDamageDown == 1) damage = damage * 3 / 2;
  }
  const bool stunned = target.stunTurns >= 1 && target.stunTurns <= 98;
  // The multipliers stack and each one truncates: 31 becomes 46, then 69. The +15 follows them and
  // so is not multiplied itself, giving 84.
  if (!IsThrown() && gHeroState.shotPowerUp == 1) damage = damage * 3 / 2;
  if (gDiscState.resonanceKind == 101 || gDiscState.resonanceKind == 109) damage = damage * 3 / 2;
  if (stunned) damage = damage * 3 / 2;
  if (IsThrown() && gItemState.equippedAbilityKind == 136) damage += 15;
  if (target.kind == 73 && stunned) damage = 999;

  // These 9999 results bypass the 65525 limit chain, and two of them also record an event. The
  // lower limit of 1 catches small hits that integer division brought to 0.
  if (target.kind == 141 && object == 582) {
    damage = 9999;
    gHubState.eventFlags[46] = 1;
  } else if (target.kind == 44 && object == 802) {
    damage = 9999;
    gHubState.eventFlags[39] = 1;
  } else if (object == 897 || object == 888) {
    damage = 9999;
  } else if (damage < 1) {
    damage = 1;
  } else if (damage > 65525) {
    damage = 65525;
  }
  // Placed after the limits so that it overrides even 9999: an awake kind 181 without an order
  // takes 1, or 9999 when kindParam is 5. Kind 192 comes last and takes 1 whatever the object.
  if (target.kind == 181 && target.order == 0 && target.sleep == 0) damage = target.kindParam == 5 ? 9999 : 1;
  if (target.kind == 192) damage = 1;
  gHeroState.damageValue = static_cast<int32_t>(damage);
}
