// The monsters' strikes from afar and their area attacks: the reaching
// strikes, the shared wound, the strike out of the wall, the high-voltage
// discharge, the magnetism, the blinding swarm, the room-wide gases and the
// barrage. Each acts on the monster in gCurrentMonster.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_activation.h"
#include "discs/discs_state.h"
#include "effects/action_overlays.h"     // up: the barrage's plane
#include "effects/effect_rows_middle.h"  // up: the dive and the blades' pictures
#include "effects/effects_state.h"       // up: the strikes' pictures
#include "effects/overlay_protocol.h"    // up: plays the pictures it starts
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "floors/monster_population.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/ability_lines.h"
#include "monsters/ability_steps.h"
#include "monsters/attack_phase.h"
#include "monsters/hero_damage.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_cells.h"
#include "monsters/monster_strikes.h"
#include "monsters/monsters_state.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map
#include "render/effect_layer.h"      // up: the monsters' weapons
#include "render/hero_sprite.h"       // up: the hit picture on the hero
#include "render/render_state.h"      // up: the acting monster's pictures

int32_t gCurseFlash = 0;
int32_t gGasCloud = 0;

using ability::Acting;
using ability::Append;
using ability::Replace;

namespace {

namespace lines = abilitylines;

using ability::ClampDamage;
using ability::Formatted;
using ability::ShowHeroStruck;

bool Ability(int kind) { return IsAbilityActive(kind); }

// Asleep, or exactly one turn left of stun or confusion: the gases and the
// barrage hold back.
bool HeldBack(const MonsterRecord& m) { return m.sleep >= 1 || m.stunTurns == 1 || m.confusedTurns == 1; }

// ---- The reaching strikes -----------------------------------------------------

struct ReachRow {
  int kind;
  int last;      // the strike picture's last value
  int hitAt;     // the value on which it lands
  int hitSound;
  int cause;
  bool blame;
};
constexpr ReachRow kReachRows[] = {
    {123, 9, 3, 105, 123, true},
    {204, 20, 6, 103, 289, true},
    {140, 10, 6, 105, 262, true},
    {168, 10, 6, 103, 281, false},
};

// The strike picture of a kind at value v (0 clears it).
void SetReachPicture(int kind, int v) {
  switch (kind) {
    case 123: gMonsterSwingFrame = v; break;
    case 204: gAuraFxStep = v; break;
    case 140: gMonsterThrustFrame = v; break;
    default: gMonsterReachFrame = static_cast<uint8_t>(v); break;
  }
}

std::string ReachLine(const MonsterRecord& m) {
  switch (m.kind) {
    case 123: return ability::Named(m.kind, "の攻撃！");
    case 204: return "「死ね！ガルネオ」";
    case 140: return lines::kStretchCry;
    default: return "「ワハハハハハ！」";
  }
}

// The striker's facing and screen cell for the weapons' pictures.
void AimWeapon(const MonsterRecord& m) {
  gMonsterSwingFacing = m.facing;
  gMonsterSwingX = ability::ScreenX(m.x);
  gMonsterSwingY = ability::ScreenY(m.y);
}

// ---- Kind 162's counter-discharge ----------------------------------------------

// The tests of the room lit by the counter-discharge: in the hero's room, on
// one of the eight cells round him, or next to a cell of his room.
int LitTests(int x, int y, int room) {
  int n = 0;
  if (IsRoomTile(gHeroRoom) && room == gHeroRoom) ++n;
  if (ability::IsNeighbourCell(gHeroX, gHeroY, x, y)) ++n;
  if (IsRoomTile(gHeroRoom)) {
    const int around[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& o : around) {
      if (TileAt(x + o[0], y + o[1]) == gHeroRoom) {
        ++n;
        break;
      }
    }
  }
  return n;
}

void CounterDischarge() {
  Replace(1, lines::kHeroDischarge1, lines::kHeroDischarge2);
  PresentFrames(5);
  FillWorkScreen(GetColor(255, 255, 255));
  gFadeAlpha = 255;
  PlaySoundEffect(161);
  gFadeImageMode = 1;
  for (int i = 0; i < 51; ++i) {
    PresentFrame();
    gFadeAlpha -= 5;
  }
  gFadeImageMode = 0;
  gFadeAlpha = 0;
  gFloorLit = 1;
  gHeroSeesTraps = 1;
  for (int i = 1; i <= gFloorItemCount && i < 200; ++i) {
    const ItemRecord& it = gFloorItems[i];
    if (it.kind == 0) continue;
    const int times = LitTests(it.x, it.y, it.room);
    for (int t = 0; t < times; ++t) HatchMonsterFromItem(i);
  }
  for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gMonsters[slot];
    if (m.kind == 0) continue;
    const bool inRoom = IsRoomTile(gHeroRoom) && m.room == gHeroRoom && slot != gExemptMonsterSlot;
    bool near = ability::IsNeighbourCell(gHeroX, gHeroY, m.x, m.y);
    if (IsRoomTile(gHeroRoom)) {
      const int around[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
      for (const auto& o : around)
        if (TileAt(m.x + o[0], m.y + o[1]) == gHeroRoom) near = true;
    }
    if (!inRoom && !near) continue;
    m.blindTurns = 1;
    if (m.kind == 97) m.invisible = 0;
  }
  gHeldBy = 0;
  Append(1, "ｶﾞﾙﾈｵは受けた", "電流を一気に放出した！");
}

// ---- Magnetism ------------------------------------------------------------------

constexpr int kLineOrder[8] = {6, 4, 2, 8, 1, 3, 7, 9};

// The direction of the line from (x, y) on which the hero stands within 9
// cells, or 0.
int HeroLineFrom(int x, int y) {
  for (int d = 1; d <= 9; ++d)
    for (int dir : kLineOrder)
      if (monster_cells::HeroAt(ClampX(x + DirDx(dir) * d), ClampY(y + DirDy(dir) * d))) return dir;
  return 0;
}

// The blades: needles, scissors or razors by the pick.
constexpr const char* kBladeFloorLines[3] = {"針が飛び出した！", "ハサミが飛び出した！", "カミソリが飛び出した！"};
constexpr const char* kBladeBodyLines[3] = {"体から針が飛び出した！", "体からハサミが飛び出した！",
                                             "体からカミソリが飛び出した！"};

// A frog on the line bursts: true when one did.
bool BurstFrogOnLine(const MonsterRecord& m, int dir) {
  for (int d = 1; d <= 9; ++d) {
    const int x = ClampX(m.x + DirDx(dir) * d);
    const int y = ClampY(m.y + DirDy(dir) * d);
    if (monster_cells::HeroAt(x, y)) return false;
    const int at = GridIndex(x, y);
    const int item = gFloorItemGrid[at];
    if (item <= 0 || item >= kMaxFloorItems || gMonsterGrid[at] != 0) continue;
    ItemRecord& it = gFloorItems[item];
    if (!IsOneOf(it.kind, {650, 651, 653})) continue;
    const int former = it.kind;
    it.kind = 652;
    gBookFxX = ability::ScreenX(x);
    gBookFxY = ability::ScreenY(y);
    const int pick = GetRand(2);
    uint8_t* pictures[3] = {&gSummonBookFxStepD, &gSummonBookFxStepE, &gSummonBookFxStepF};
    PlaySoundEffect(111);
    PlayOverlaySteps(*pictures[pick], 15);
    char line0[64];
    std::snprintf(line0, sizeof line0, "床の %sから", ItemKindAt(former).name);
    Replace(2, line0, kBladeFloorLines[pick]);
    PresentFrames(6);
    return true;
  }
  return false;
}

}  // namespace

void ReachingStrike() {
  MonsterRecord& m = Acting();
  const ReachRow* row = nullptr;
  for (const ReachRow& r : kReachRows)
    if (r.kind == m.kind) row = &r;
  if (row == nullptr) return;
  AimWeapon(m);
  ComputeMonsterDamageToHero();
  const int32_t d = gDamageValue;
  m.attackAnim = 1;
  gMonsterFxFrame = 1;
  m.specialRequest = 0;
  gAttackEffectsOn = 1;
  if (m.kind == 204) {
    gAuraFxKind = 17;
    gOverlaySelector = 1;
    PlaySoundEffect(112);
  }
  for (int v = 1; v <= row->last; ++v) {
    SetReachPicture(m.kind, v);
    if (v == row->hitAt) {
      gHitFxFrame = 1;
      gHitFxOnHero = 1;
      PlaySoundEffect(row->hitSound);
    }
    PresentFrame();
  }
  m.attackAnim = 0;
  gAttackEffectsOn = 0;
  SetReachPicture(m.kind, 0);
  gMonsterFxFrame = 0;
  m.specialRequest = 0;
  gOverlaySelector = 0;
  gAuraFxKind = 0;
  gHeroFrozenTurns = 0;
  const bool fell = TakeMonsterDamage(d, true);
  if (fell && !(row->blame && BlameCanBeTransferred())) FallToMonster(row->cause, false);
  Replace(2, ReachLine(m), Formatted("%dのダメージをうけた。", d));
  if (row->blame && gHeroHp < 1 && BlameCanBeTransferred()) TransferBlame();
  PresentFrames(6);
  gHitFxOnHero = 0;
  if (Ability(115) && ReflectDamageByDisc() != 0) return;
  gHeroDashing = 0;
}

void RecruitedStrike() {
  MonsterRecord& m = Acting();
  const int target = LiveMonsterAt(m.x + 2 * DirDx(m.facing), m.y + 2 * DirDy(m.facing));
  if (target == 0 || target == gCurrentMonster) {
    Replace(1, lines::kNoTarget1, lines::kNoTarget2);
    PresentFrames(10);
    return;
  }
  const MonsterRecord& t = gMonsters[target];
  int64_t a = LevelScaled(MonsterKindAt(123).attack, m.level) + m.attackBonus;
  if (a < 1) a = 1;
  a = a + a * (a - 4) * 2 / 16;
  const int64_t defence = LevelScaled(MonsterKindAt(t.kind).defence, t.level);
  for (int64_t i = 0; i < defence && a != 0; ++i) a = a * 15 / 16;
  gDamageValue = ClampDamage((GetRand(32) + 111) * a / 128);
  gMessageWorkLine[0] = '\0';
  m.attackAnim = 1;
  AimWeapon(m);
  gMessageColorKind = 2;
  gMonsterFxFrame = 1;
  gAttackEffectsOn = 1;
  for (int v = 1; v <= 9; ++v) {
    gMonsterSwingFrame = v;
    PresentFrame();
  }
  gMonsterSwingFrame = 0;
  gAttackEffectsOn = 0;
  gMonsterFxFrame = 0;
  m.attackAnim = 0;
  m.specialRequest = 0;
  gAttackerKind = 1;
  DamageMonster(target);
  gAttackerKind = 0;
}

void SharedWound() {
  MonsterRecord& m = Acting();
  const int d = std::max(m.hp, 4) / 4;
  m.attackAnim = 0;
  m.attacking = 1;
  gMonsterAnimFrame = GetRand(7) + 1;
  PlaySoundEffect(103);
  for (int i = 0; i < 10; ++i) {
    gCurseFlash = 1;
    PresentFrame();
    gCurseFlash = 0;
    PresentFrame();
  }
  m.hp = std::max(m.hp - d, 1);
  gFxTargetX = gHeroX;
  gFxTargetY = gHeroY;
  PlayOverlaySteps(gDragFxFrame, 16);
  ShowHeroStruck(d, 103, "道連れにされている！");
  HurtHeroByMonster(d, false, 255, false);
  PresentFrames(6);
  m.attacking = 0;
  gMonsterAnimFrame = 0;
  gHitFxOnHero = 0;
  gHeroDashing = 0;
}

void StrikeOutOfWall() {
  MonsterRecord& m = Acting();
  gHeroDashing = 0;
  gMonsterFxFrame = 1;
  m.attackAnim = 1;
  gDrawFigure = 1;
  PlaySoundEffect(102);
  PresentFrames(10);
  m.specialRequest = 0;
  gMonsterFxFrame = 0;
  m.attackAnim = 0;
  gDrawFigure = 0;
  int r = GetRand(7);
  if (gHeroDodge == 1 && (r == 2 || r == 3)) {
    r = 0;
    gDodgeShown = 1;
  }
  const bool hits = gArea == 99 || r != 0;
  int wallDir = 0;
  for (int dir : {4, 6, 2, 8, 1, 7, 3, 9}) {
    const int x = std::clamp(gHeroX + DirDx(dir), 5, 56);
    const int y = std::clamp(gHeroY + DirDy(dir), 5, 37);
    if (TileAt(x, y) == kTileWall) wallDir = dir;
  }
  gDiveFxDir = static_cast<uint8_t>(wallDir);
  gDiveFxAhead = 1;
  gOverlaySelector = 1;
  gDiveFxX = 160;
  gDiveFxY = 150;
  int32_t d = 0;
  static constexpr int kClockwise[10] = {0, 2, 3, 6, 1, 0, 9, 4, 7, 8};  // the next facing
  for (int v = 1; v <= 8; ++v) {
    gDiveFxStep = static_cast<uint8_t>(v);
    if (v == 4) {
      gHeroFacing = static_cast<uint8_t>(wallDir);
      if (!hits) {
        PlaySoundEffect(102);
      } else {
        ComputeMonsterDamageToHero();
        d = gDamageValue;
        gHitFxFrame = 1;
        gHitFxOnHero = 2;
        PlaySoundEffect(105);
        Replace(2, lines::kDiverCry, Formatted("%dのダメージをうけた！", d));
        gHeroFrozenTurns = 0;
      }
    }
    if (gDodgeShown == 1) {
      const int f = gHeroFacing;
      gHeroFacing = static_cast<uint8_t>(f >= 1 && f <= 9 && f != 5 ? kClockwise[f] : 1);
    }
    PresentFrame();
    if (v == 5 && gDodgeShown == 1) gHeroFacing = static_cast<uint8_t>(wallDir);
  }
  PresentFrames(7);
  gDiveFxStep = 0;
  gOverlaySelector = 0;
  gDiveFxAhead = 0;
  gDodgeShown = 0;
  gHitFxOnHero = 0;
  if (hits) HurtHeroByMonster(d, true, 285, true);
}

void HighVoltageDischarge() {
  const MonsterRecord& m = Acting();
  Replace(2, lines::kDischargeCry1, lines::kDischargeCry2);
  PresentFrames(5);
  gFxTargetX = gHeroX;
  gFxTargetY = gHeroY;
  PlaySoundEffect(187);
  PlayOverlaySteps(gMonsterFxStepE, 7);
  int64_t d = m.level >= 2 ? 5 * m.level + 95 : 100;
  if (gHeroFrozenTurns != 0) d = d * 3 / 2;
  if (gEquippedAbilityKind == 105) d = std::min<int64_t>(d / 2, 100);
  const int32_t dealt = ClampDamage(ApplyDamageShield(d));
  ShowHeroStruck(dealt, 104, "高圧電流60000ﾎﾞﾙﾄを喰らった！");
  PresentFrames(8);
  gHitFxOnHero = 0;
  if (TakeMonsterDamage(dealt, true)) {
    if (!BlameCanBeTransferred()) {
      FallToMonster(292, false);
      return;
    }
    TransferBlame();
  }
  if (gHeroHp > 1 && gEquippedAbilityKind == 105) CounterDischarge();
}

void MagneticAttack() {
  MonsterRecord& m = Acting();
  const int dir = HeroLineFrom(m.x, m.y);
  if (dir != 0 && BurstFrogOnLine(m, dir)) return;
  const bool foresee320 = Ability(320) && GetRand(2) == 1;
  const bool foresee315 = !foresee320 && Ability(315) && GetRand(2) == 1;
  const bool foresee127 = !foresee320 && !foresee315 && Ability(127) && GetRand(2) == 1;
  if (foresee320 || foresee315 || foresee127) {
    gHeroDashing = 0;
    m.attackAnim = 0;
    std::memset(gMessageLines, 0, sizeof gMessageLines);
    if (Ability(320)) SetMessageLine(0, lines::kMagnetBlocked);
    if (Ability(315)) SetMessageLine(0, "磁力攻撃を予知した！");
    gMessageColorKind = 2;
    gMessageVisible = 1;
    gMessageAge = 0;
    CommitMessageLines();
    WaitForConfirmKey();
    PlaySoundEffect(ability::kSoundSpeech);
    const int r = Ability(315) ? GetRand(4) : GetRand(6) + 1;
    Append(2, lines::kMagnetRemarks[r][0], lines::kMagnetRemarks[r][1]);
    PresentFrames(6);
    return;
  }
  const int pick = GetRand(2);
  uint8_t* pictures[3] = {&gSummonBookFxStepA, &gSummonBookFxStepB, &gSummonBookFxStepC};
  gHitFxOnHero = 2;
  PlaySoundEffect(111);
  PlayOverlaySteps(*pictures[pick], 15);
  m.attackAnim = 0;
  int d = 10 + 3 * pick;
  if (m.level >= 2) d += 2 * m.level - 2;
  Replace(2, kBladeBodyLines[pick], Formatted("%dのダメージをうけた！", d));
  gHeroFrozenTurns = 0;
  PresentFrames(6);
  gHitFxOnHero = 0;
  HurtHeroByMonster(d, false, 225, false);
  gHeroDashing = 0;
}

void BlindingSwarm() {
  const MonsterRecord& m = Acting();
  const int r = GetRand(4);
  PlaySoundEffect(ability::kSoundSpeech);
  Replace(2, lines::kSwarmCries[r][0], lines::kSwarmCries[r][1]);
  WaitForConfirmKey();
  if (gEquippedShotKind == 413) {
    Append(1, lines::kSwarmTurned);
    BuildMiniMap();
    PresentFrames(10);
    return;
  }
  gHitFxFront = 1;
  PlaySoundEffect(161);
  PlayOverlaySteps(gBlindFxStep, 20);
  if (gHeroBlind == 0) {
    PlaySoundEffect(153);
    Append(2, "まぶたがスト――ンと落ちてきた！");
    gHeroBlind = 1;
    gBlindRecoverTurns = 0;
  } else {
    const int d = m.level >= 2 ? 2 * m.level + 8 : 10;
    PlaySoundEffect(103);
    Append(2, "肺組織がはがれ落ちた！", Formatted("%dのダメージをうけた！", d));
    HurtHeroByMonster(d, false, 182, false);
    gHeroDashing = 0;
  }
  gHitFxFront = 0;
  PresentFrames(10);
  BuildMiniMap();
  PresentFrames(10);
}

void SpreadRoomGas() {
  const int self = gCurrentMonster;
  const MonsterRecord& m = Acting();
  const bool virus = m.kind == 125;
  if (HeldBack(m) || (virus && (m.blindTurns >= 1 || m.berserkTurns != 0))) return;
  FillWorkScreen(virus ? GetColor(255, 0, 255) : GetColor(255, 255, 255));
  gGasCloud = 1;
  Replace(2, ability::Named(m.kind, virus ? lines::kVirusSpread : lines::kOxygenGathered));
  PresentFrames(20);
  SjisCopy(gMessageWorkLine, virus ? "ウイルスが敵の体を蝕んでいる！" : "酸素が細胞組織を破壊している！");
  gIndirectDamage = 1;
  gAttackerKind = 1;
  int d = m.level >= 2 ? 2 * m.level + 18 : 20;
  const int mx = m.x;
  const int my = m.y;
  for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
    if (slot == self || slot == gExemptMonsterSlot) continue;
    const MonsterRecord& t = gMonsters[slot];
    if (t.kind == 0) continue;
    if ((t.flags & kCompanionFlags) != 0 && Ability(137) && std::abs(t.x - gHeroX) <= 1 && std::abs(t.y - gHeroY) <= 1)
      continue;
    const bool inRoom = IsRoomTile(gHeroRoom) && t.room == gHeroRoom;
    if (!inRoom && !ability::IsNeighbourCell(mx, my, t.x, t.y)) continue;
    gDamageValue = d;
    PlayMonsterEffectC(slot);
    DamageMonster(slot);
    gCurrentMonster = self;
    PresentFrames(2);
  }
  PresentFrames(10);
  gAttackerKind = 0;
  gIndirectDamage = 0;
  if (!virus) gGasCloud = 0;
  if (virus && gEquippedShotKind == 408) {
    Replace(1, lines::kVirusGuard1, lines::kVirusGuard2);
    WaitForConfirmKey();
    Append(1, "ウイルスは許可しないィィィィ――ッ");
    PresentFrames(10);
    d = std::max(d / 2, 1);
  }
  ShowHeroStruck(d, 103, "ｶﾞﾙﾈｵは");
  if (!virus) PresentFrames(10);
  HurtHeroByMonster(d, false, virus ? 241 : 251, true);
  if (virus) PresentFrames(10);
  gHitFxOnHero = 0;
  gGasCloud = 0;
  gHeroDashing = 0;
}

void FireBarrage() {
  const int self = gCurrentMonster;
  MonsterRecord& m = Acting();
  if (m.kindParam >= 1 || HeldBack(m)) return;
  LoadMonsterImages(48);
  Replace(2, ability::Named(m.kind, "はあたりを"), "滅茶苦茶に撃ちまくった！");
  m.attacking = 1;
  gPlaneFxX = std::clamp(ability::ScreenX(m.x), 0, 300);
  gPlaneFxY = std::clamp((m.y - gHeroY) * 40 + 140, 0, 300);
  gMonsterAnimFrame = 1;
  gMagnetCounter = 1;
  gOverlaySelector = 1;
  gPlaneShotFxMode = 4;
  gPlaneFxPhase = 5;
  PresentFrames(5);
  gPlaneShotFxMode = 1;
  gPlaneFxPhase = 0;
  PresentFrames(80);
  gPlaneFxX = (m.x - gHeroX) * 40 + 140;
  gPlaneFxY = (m.y - gHeroY) * 40 + 155;
  gPlaneShotFxMode = 20;
  if (std::abs(m.x - gHeroX) <= 3 && std::abs(m.y - gHeroY) <= 3) {
    for (int i = 0; i < 20; ++i) {
      if (i == 5) gMonsterAnimFrame = 2;
      PresentFrame();
    }
  }
  m.attacking = 0;
  gOverlaySelector = 0;
  gPlaneShotFxMode = 0;
  gMonsterAnimFrame = 0;
  const int d = m.level >= 2 ? 5 * m.level + 43 : 48;
  gIndirectDamage = 1;
  gAttackerKind = 1;
  gMessageWorkLine[0] = '\0';
  static bool hit[kMaxMonsters];
  std::fill(std::begin(hit), std::end(hit), false);
  int hits = 0;
  for (int draw = 0; draw < 100 && hits < 10; ++draw) {
    const int slot = GetRand(gMonsterCount);
    if (slot < 1 || slot >= kMaxMonsters || slot == self || hit[slot]) continue;
    const MonsterRecord& t = gMonsters[slot];
    if (t.kind == 0 || IsOneOf(t.kind, {48, 169, 123, 124, 131, 152})) continue;
    gDamageValue = GetRand(4) + d;
    DamageMonster(slot);
    gCurrentMonster = self;
    PresentFrames(2);
    hit[slot] = true;
    ++hits;
  }
  gIndirectDamage = 0;
  gAttackerKind = 0;
  int heroDamage = d;
  if (gEquippedAbilityKind == 125) heroDamage = std::min(d / 10, 200);
  ShowHeroStruck(heroDamage, 103, "ｶﾞﾙﾈｵは");
  PresentFrames(10);
  HurtHeroByMonster(heroDamage, false, 356, true);
  gHitFxOnHero = 0;
  gHeroDashing = 0;
  if (IsLiveSlot(self)) gMonsters[self].kindParam = 1;
}
