#include "floors/trap_effects_monsters.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "floors/trap_scene.h"
#include "floors/traps.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "items/items_state.h"
#include "items/thrown_hits.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/monster_levels.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/render_state.h"  // up: sets what the picture shows

using namespace trapscene;

const MonsterTrapEffectHandler kMonsterTrapEffectHandlers[kLastMonsterTrapKind - kFirstMonsterTrapKind + 1] = {
    MonsterTrapHostage,     MonsterTrapHole,        MonsterTrapSandFigure, MonsterTrapSticker,
    MonsterTrapFireHole,    MonsterTrapFixedRain,   MonsterTrapCutSound,   MonsterTrapBurnSound,
    MonsterTrapSnailToggle, MonsterTrapStickySound, MonsterTrapMirror,     DoNothing,
    MonsterTrapBlast,       MonsterTrapParasite,    MonsterTrapBarrier,    MonsterTrapIce,
    MonsterTrapAmbush,      TrapRoseThorn,          DoNothing,             DoNothing,
    DoNothing,
};

namespace {

// Powers, figures and techniques of this world that the texts name.
constexpr const char* kPowerVoid = "ボイド";
constexpr const char* kFigureGolem = "ゴーレム";
constexpr const char* kPowerSplit = "スプリット";
constexpr const char* kTechniqueFireHole = "フレイム・ホール";
constexpr const char* kPowerMirror = "ミラー・ワールド";
constexpr const char* kTechniqueStone = "ストーン弾";
constexpr const char* kPowerGroundFist = "グランド・フィスト";

constexpr int kKindNameBytes = sizeof gMonsterKinds[0].name + 1;

MonsterRecord& Caught() { return gMonsters[gTurnLoopMonster]; }

// The name of a monster kind, bounded.
void KindName(int kind, char* out) {
  out[0] = '\0';
  if (kind >= 0 && kind < kMonsterKindCount) SjisCopy(out, kKindNameBytes, gMonsterKinds[kind].name);
}

// The kind the monster shows: the mimic (kind 97) shows the kind it imitates.
int ShownKind(const MonsterRecord& m) { return m.kind == 97 && m.kindParam >= 1 ? m.kindParam : m.kind; }

void ShownName(const MonsterRecord& m, char* out) { KindName(ShownKind(m), out); }

void DashOff() {
  gHeroDashing = 0;
  PresentFrames(5);
}

void Consume(int t, bool miniMap) {
  RemoveTrap(t);
  if (miniMap) BuildMiniMap();
}

void WorkLine(const char* text) { SjisCopy(gMessageWorkLine, kMessageWorkLineBytes, text); }

void EffectCell(int x, int y) {
  gFxTargetX = x;
  gFxTargetY = y;
}

// DamageMonster on the caught monster with damage d; the inputs are put back.
void DamageCaught(int d) {
  gTargetMonster = gTurnLoopMonster;
  gDamageValue = d;
  DamageMonster(gTurnLoopMonster);
  gDamageValue = 0;
  gMessageWorkLine[0] = '\0';
}

// A shot of picture `sprite` on the caught monster.
void ShootCaught(int sprite) {
  gTargetMonster = gTurnLoopMonster;
  gHeroActionSprite = sprite;
  ComputeThrownItemDamage();
  DamageMonster(gTurnLoopMonster);
  gHeroActionSprite = 0;
  gDamageValue = 0;
  gMessageWorkLine[0] = '\0';
}

// A slow monster stays slow; a fast one loses its speed.
void Slow(MonsterRecord& m) {
  if (m.fastState == 0) {
    m.rooted = 2;
  } else {
    m.fastState = 0;
    m.rooted = 0;
  }
}


int SpiritDamage(int perPoint) {
  int d = gHeroSpirit * perPoint + GetRand(2);
  if (gActivationBoost != 0) d *= 2;
  return d;
}

}  // namespace

void CatchMonsterOnHeroTrap(int slot) {
  if (slot < 1 || slot >= kMaxMonsters) return;
  gTurnLoopMonster = slot;
  const MonsterRecord& m = gMonsters[slot];
  if (m.kind == 0 || m.kind == 50) return;
  // A flattened hostage keeps its slot at (0, 0), off the map.
  if (m.x <= 0 || m.y < 0 || m.x >= kGridW || m.y >= kGridH) return;
  const int t = gTrapGrid[GridIndex(m.x, m.y)];
  if (!IsTrapIndex(t)) return;
  if ((m.flags & kCompanionFlags) != 0) return;
  const TrapRecord& trap = gTraps[t];
  if (trap.kind < kFirstMonsterTrapKind || trap.kind > kLastMonsterTrapKind || trap.kind == 95) return;
  if (trap.revealed == 0 && gFloorLit == 0 && gHeroSeesTraps == 0) return;
  kMonsterTrapEffectHandlers[trap.kind - kFirstMonsterTrapKind](t, m.x, m.y);
}

// Kind 78: the monster is flattened into a hostage and taken off the map; a
// hostage trap that lures its kind is left on the cell.
void MonsterTrapHostage(int t, int x, int y) {
  MonsterRecord& m = Caught();
  if (IsOneOf(m.kind, {50, 34, 0, 189, 33, 143, 184, 132, 20, 171})) return;
  char name[kKindNameBytes];
  KindName(m.kind, name);
  DashOff();
  Consume(t, true);
  WorkLine("");
  EffectCell(x, y);
  m.facing = 2;
  gOverlaySelector = 1;
  gKnockBackFxShown = 1;
  PlaySoundEffect(122);
  SteppedFrames(gKnockBackFxShown, 10);
  m.pose = 1;
  PlaySoundEffect(235);
  SteppedFrames(gKnockBackFxShown, 3);
  PresentFrames(5);
  PlaySoundEffect(236);
  for (gKnockBackFxStep = 1; gKnockBackFxStep <= 4; ++gKnockBackFxStep) PresentFrame();
  gKnockBackFxStep = 0;
  PresentFrames(5);
  char line[80];
  std::snprintf(line, sizeof line, "%sを", name);
  Show(line, "ペラペラにした！", 4);
  CommitMessageLines();
  Wait();
  SteppedFrames(gKnockBackFxShown, 2);
  std::snprintf(line, sizeof line, "%sが寄ってくるぞ", name);
  Pair("人質の場所に", line);
  Wait();

  const int kind = m.kind;
  gMonsterGrid[GridIndex(x, y)] = 0;
  TakeMonsterOffBoard(m);
  gKnockBackFxShown = 0;
  gOverlaySelector = 0;
  // The table holds 300 records: a full table gets no hostage trap.
  if (gFloorItemCount < 200 && gTrapCount >= 0 && gTrapCount < kMaxTraps - 1) {
    const int r = gTrapCount + 1;
    TrapRecord& h = gTraps[r];
    h = TrapRecord{};
    h.kind = 77;
    h.x = x;
    h.y = y;
    h.revealed = 1;
    h.room = gTileMap[GridIndex(x, y)];
    h.param = kind;
    gTrapGrid[GridIndex(x, y)] = r;
    gTrapCount = r;
    gPlaceX = x;
    gPlaceY = y;
  }
}

// Kind 79: the moving hole strikes like a shot.
void MonsterTrapHole(int t, int x, int y) {
  DashOff();
  Consume(t, true);
  char line[80];
  std::snprintf(line, sizeof line, "%sの穴の攻撃！", kPowerVoid);
  WorkLine(line);
  EffectCell(x, y);
  PresentFrames(4);
  ShootCaught(414);
  PresentFrames(10);
  gOverlaySelector = 0;
}

// Kind 80: the sand figure strikes for 40.
void MonsterTrapSandFigure(int t, int x, int y) {
  DashOff();
  PlaySoundEffect(173);
  Show("「肩甲骨ブチ割って", "　魚みてーに開きにしてやるぜッ！」", 4);
  CommitMessageLines();
  Wait();
  char line[80];
  std::snprintf(line, sizeof line, "砂%sの攻撃！", kFigureGolem);
  WorkLine(line);
  EffectCell(x, y);
  gOverlaySelector = 1;
  gSandFigureFxStep = 1;
  SteppedFrames(gSandFigureFxStep, 4);
  DamageCaught(40);
  SteppedFrames(gSandFigureFxStep, 10);
  Consume(t, false);
  gOverlaySelector = 0;
  gSandFigureFxStep = 0;
  BuildMiniMap();
}

// Kind 81: the sticker splits the monster in two.
void MonsterTrapSticker(int t, int x, int y) {
  MonsterRecord& m = Caught();
  if (IsOneOf(m.kind, {50, 33, 148, 143, 184, 132, 20, 171})) return;
  DashOff();
  Consume(t, false);
  char name[kKindNameBytes];
  ShownName(m, name);
  char a[80], b[80];
  std::snprintf(a, sizeof a, "%sが", name);
  std::snprintf(b, sizeof b, "%sのシールに触れた！", kPowerSplit);
  Show(a, b, 4);
  int kind = m.kind;
  if (kind == 19) kind = 90;
  if (kind == 96) kind = 93;
  gSpawnReqSplitKind = kind;
  m.pose = 1;
  gSpawnReqSplitFacing = m.facing;
  SpawnMonsterBeside(x, y);
  gMonsters[gTurnLoopMonster].pose = 0;
  gSpawnReqSplitKind = 0;
  gSpawnReqSplitFacing = 0;
}

// Kind 82: the fire hole burns by the hero's spirit.
void MonsterTrapFireHole(int t, int x, int y) {
  DashOff();
  Consume(t, true);
  char line[80];
  std::snprintf(line, sizeof line, "%s！", kTechniqueFireHole);
  WorkLine(line);
  PlaySoundEffect(128);
  EffectCell(x, y);
  gOverlaySelector = 1;
  gFireHoleFxStep = 1;
  SteppedFrames(gFireHoleFxStep, 8);
  DamageCaught(SpiritDamage(5));
  SteppedFrames(gFireHoleFxStep, 4);
  gOverlaySelector = 0;
  gFireHoleFxStep = 0;
}

// Kind 83: raindrops fixed in the air cut the monster.
void MonsterTrapFixedRain(int t, int x, int y) {
  DashOff();
  Consume(t, true);
  WorkLine("固定された雨粒は敵を鋭く切った！");
  EffectCell(x, y);
  DamageCaught(SpiritDamage(10));
  PresentFrames(10);
}

// Kind 84: the cutting sound, 10 damage.
void MonsterTrapCutSound(int t, int x, int y) {
  MonsterRecord& m = Caught();
  char name[kKindNameBytes];
  ShownName(m, name);
  DashOff();
  Consume(t, true);
  char line[80];
  std::snprintf(line, sizeof line, "%sは切り裂かれた！", name);
  WorkLine(line);
  EffectCell(x, y);
  PresentFrames(4);
  DamageCaught(10);
  PresentFrames(10);
  gOverlaySelector = 0;
}

// Kind 85: the burning sound halves the monster's HP.
void MonsterTrapBurnSound(int t, int x, int y) {
  MonsterRecord& m = Caught();
  if (m.kind == 78 || m.kind == 87) {
    Consume(t, true);
    return;
  }
  gHeroDashing = 0;
  gOverlaySelector = 2;
  PlaySoundEffect(158);
  EffectCell(x, y);
  const uint8_t savedFacing = m.facing;
  if (InOverlayWindow(x, y)) {
    m.facing = 2;
    m.pose = 1;
    for (int i = 0; i < 10; ++i) {
      gHoleFxStep = 1;
      PresentFrames(3);
      gHoleFxStep = 2;
      PresentFrames(3);
    }
    gHoleFxStep = 0;
  }
  char name[kKindNameBytes];
  ShownName(m, name);
  char line[80];
  std::snprintf(line, sizeof line, "%sは", name);
  Show(line, "ﾒﾗﾒﾗ燃えた！", 1);
  PresentFrames(5);
  Consume(t, true);
  gDamageByBlast = 1;
  gAttackerKind = 1;
  if (m.hp != 0) {
    int d = m.hp / 2;
    if (d < 0) d = 0;
    if (m.kind == 17) d = m.hp - 1;
    if (IsOneOf(m.kind, {171, 132, 143, 184})) d = 0;
    gDamageValue = d;
    DamageMonster(gTurnLoopMonster);
    gDamageValue = 0;
  }
  // A monster the burn killed has left its slot.
  if (m.kind != 0) {
    m.pose = 0;
    m.facing = savedFacing;
  }
  PresentFrames(4);
  gOverlaySelector = 0;
  gDamageByBlast = 0;
  gAttackerKind = 0;
}

// Kind 86: the snail slows the monster (or takes its speed).
void MonsterTrapSnailToggle(int t, int x, int y) {
  (void)x;
  (void)y;
  Slow(Caught());
  Consume(t, false);
}

// Kind 87: the sticky sound confuses the monster.
void MonsterTrapStickySound(int t, int x, int y) {
  (void)x;
  (void)y;
  PresentFrames(5);
  Consume(t, false);
  Caught().confusedTurns = 1;
  PlaySoundEffect(149);
  PresentFrames(10);
}

// Kind 88: the mirror pulls the monster in and lets half of it out, slowed.
void MonsterTrapMirror(int t, int x, int y) {
  MonsterRecord& m = Caught();
  DashOff();
  char name[kKindNameBytes];
  ShownName(m, name);
  char a[80], b[80];
  std::snprintf(a, sizeof a, "%sが", name);
  std::snprintf(b, sizeof b, "%sの鏡にかかった！", kPowerMirror);
  Show(a, b, 4);
  PlaySoundEffect(103);
  gHitFxX = x - gHeroX + 4;
  gHitFxY = y - gHeroY + 4;
  gHitFxFrame = 1;
  gHitFxAtCell = 1;
  gHitFxSmall = 1;
  gOverlaySelector = 1;
  gMirrorTrapFxStep = 1;
  m.pose = 1;
  for (int i = 0; i < 40; ++i) {
    if (gMirrorTrapFxStep == 15) {
      m.blinkState = 1;
      PlaySoundEffect(218);
    }
    PresentFrame();
    ++gMirrorTrapFxStep;
  }
  gHitFxSmall = 0;
  gHitFxAtCell = 0;
  Show("「半分だけなら出してやろう」", "", 4);
  m.blinkState = 0;
  Slow(m);
  PlaySoundEffect(107);
  for (int i = 0; i < 10; ++i) {
    gMessageAge = 0;
    PresentFrame();
    ++gMirrorTrapFxStep;
  }
  m.pose = 0;
  gOverlaySelector = 0;
  gMirrorTrapFxStep = 0;
  std::snprintf(a, sizeof a, "%sは", name);
  Pair(a, "体の動きが鈍くなってしまった。");
  PresentFrames(5);
  Consume(t, true);
}

// Kind 90: the blast sends the monster to a random cell.
void MonsterTrapBlast(int t, int x, int y) {
  DashOff();
  Consume(t, false);
  gBlastX = x;
  gBlastY = y;
  PlaySoundEffect(179);
  Picture(gShotBlastFxStep, 14);
  const int slot = gTurnLoopMonster;
  gTargetMonster = slot;
  TeleportMonsterRandomly();
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s)
    if (gMonsters[s].meleeTarget == slot) gMonsters[s].meleeTarget = 0;
  gMonsters[slot].holdTurns = 0;
  BuildMiniMap();
  PresentFrames(10);
}

// Kind 91: a tiny parasite attaches itself to the monster.
void MonsterTrapParasite(int t, int x, int y) {
  (void)x;
  (void)y;
  PresentFrames(5);
  Consume(t, false);
  Caught().attached = 1;
  PlaySoundEffect(124);
  PresentFrames(10);
}

// Kind 92: the barrier fires at the monster like a shot.
void MonsterTrapBarrier(int t, int x, int y) {
  gBarrierFxX = (x - gHeroX + 4) * 40;
  gBarrierFxY = (y - gHeroY + 4) * 40;
  gHeroDashing = 0;
  gOverlaySelector = 1;
  PlaySoundEffect(176);
  for (gBarrierFxStep = 1; gBarrierFxStep <= 16; ++gBarrierFxStep) PresentFrame();
  gBarrierFxStep = 0;
  gBarrierFxX = 0;
  gBarrierFxY = 0;
  gOverlaySelector = 0;
  Consume(t, true);
  char line[80];
  std::snprintf(line, sizeof line, "%sが発動した！", kTechniqueStone);
  WorkLine(line);
  ShootCaught(400);
  PresentFrames(10);
}

// Kind 93: the ice stuns the monster for a turn (not the two fire kinds).
void MonsterTrapIce(int t, int x, int y) {
  MonsterRecord& m = Caught();
  DashOff();
  Consume(t, false);
  if (m.kind == 87 || m.kind == 78) {
    PlaySoundEffect(175);
    gSparkFxX = (x - gHeroX + 4) * 40;
    gSparkFxY = (y - gHeroY) * 40 + 150;
    if (gSparkFxX >= 0 && gSparkFxX <= 340 && gSparkFxY >= 0 && gSparkFxY <= 340) Picture(gSparkFxStep, 16);
    return;
  }
  m.stunTurns = 1;
  PlaySoundEffect(126);
  PresentFrames(10);
}

// Kind 94: an attack from below, as strong as the hero's blow.
void MonsterTrapAmbush(int t, int x, int y) {
  DashOff();
  Consume(t, true);
  char line[80];
  std::snprintf(line, sizeof line, "%sの潜水攻撃！", kPowerGroundFist);
  WorkLine(line);
  EffectCell(x, y);
  gOverlaySelector = 1;
  gHoleFxStep = 1;
  SteppedFrames(gHoleFxStep, 4);
  gTargetMonster = gTurnLoopMonster;
  RollHeroDamage();
  DamageMonster(gTurnLoopMonster);
  gDamageValue = 0;
  gMessageWorkLine[0] = '\0';
  SteppedFrames(gHoleFxStep, 10);
  gOverlaySelector = 0;
  gHoleFxStep = 0;
}
