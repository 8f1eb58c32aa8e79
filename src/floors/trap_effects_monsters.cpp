/*
 * Springs a hero's trap on a monster standing on it. CatchMonsterOnHeroTrap checks the slot, the
 * cell and the trap, then picks a handler from a table indexed by trap kind. The handlers take the
 * trap index and cell as arguments but find the monster through gHeroState.turnLoopMonster, so
 * that field must be set before one runs. Most of them stop the hero's dash, use up the trap, play
 * an effect and then hurt, slow, move or remove the monster. Damage, target and effect steps
 * travel through shared global state, which the handlers reset when they are done.
 */
#include "floors/trap_effects_monsters.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/trap_effects.h"
#include "floors/trap_scene.h"
#include "floors/traps.h"
#include "frame/frame_state.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "hero/overlay_window.h"
#include "items/items_state.h"
#include "items/thrown_hits.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/monster_levels.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

using namespace trapscene;

// Position is meaning here: entry 0 serves kFirstMonsterTrapKind (78) and each later entry the
// next kind, so kind 85 lands on entry 7. Adding or removing an entry in the middle shifts the
// kinds after it.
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

// One byte more than the name field, so a name that fills the field still fits with its
// terminator.
constexpr int kKindNameBytes = sizeof gCatalogueState.monsterKinds[0].name + 1;

// Looks the slot up afresh at each call. The reference stays tied to the slot, so its fields
// change under the caller when the monster dies or is taken off the board.
MonsterRecord& Caught() { return gFloorState.monsters[gHeroState.turnLoopMonster]; }

// The name of a monster kind, bounded.
void KindName(int kind, char* out) {
  // A kind outside the table gives an empty name. The buffer must hold kKindNameBytes.
  out[0] = '\0';
  if (kind >= 0 && kind < kMonsterKindCount) SjisCopy(out, kKindNameBytes, gCatalogueState.monsterKinds[kind].name);
}

// The kind the monster shows: the mimic (kind 97) shows the kind it imitates.
int ShownKind(const MonsterRecord& m) { return m.kind == 97 && m.kindParam >= 1 ? m.kindParam : m.kind; }

void ShownName(const MonsterRecord& m, char* out) { KindName(ShownKind(m), out); }

void DashOff() {
  gHeroState.heroDashing = 0;
  PresentFrames(5);
}

// Pass false for miniMap when the handler rebuilds the map itself later, or leaves it as it is.
void Consume(int t, bool miniMap) {
  RemoveTrap(t);
  if (miniMap) gPictureSeams.buildMiniMap();
}

// Handlers fill this line just before the damage call; the damage helpers blank it again
// afterwards.
void WorkLine(const char* text) { SjisCopy(gHeroState.messageWorkLine, kMessageWorkLineBytes, text); }

void EffectCell(int x, int y) {
  gEffectState.fxTargetX = x;
  gEffectState.fxTargetY = y;
}

// DamageMonster on the caught monster with damage d; the inputs are put back.
void DamageCaught(int d) {
  gHeroState.targetMonster = gHeroState.turnLoopMonster;
  gHeroState.damageValue = d;
  DamageMonster(gHeroState.turnLoopMonster);
  gHeroState.damageValue = 0;
  gHeroState.messageWorkLine[0] = '\0';
}

// A shot of picture `sprite` on the caught monster.
void ShootCaught(int sprite) {
  // Unlike DamageCaught, no damage is passed in: target and picture are set first, and
  // ComputeThrownItemDamage works out the amount that DamageMonster then applies.
  gHeroState.targetMonster = gHeroState.turnLoopMonster;
  gHeroState.heroActionSprite = sprite;
  ComputeThrownItemDamage();
  DamageMonster(gHeroState.turnLoopMonster);
  gHeroState.heroActionSprite = 0;
  gHeroState.damageValue = 0;
  gHeroState.messageWorkLine[0] = '\0';
}

// A slow monster stays slow; a fast one loses its speed.
void Slow(MonsterRecord& m) {
  // The two states take two hits: a fast monster first drops to fastState 0 with rooted 0, and
  // only a second slowing sets rooted to 2.
  if (m.fastState == 0) {
    m.rooted = 2;
  } else {
    m.fastState = 0;
    m.rooted = 0;
  }
}

int SpiritDamage(int perPoint) {
  // The boost doubles the roll as well as the spirit part: spirit 10 at 5 per point with a roll of
  // 1 gives 51, or 102 when boosted.
  int d = gHeroState.heroSpirit * perPoint + GetRand(2);
  if (gDiscState.activationBoost != 0) d *= 2;
  return d;
}

}  // namespace

void CatchMonsterOnHeroTrap(int slot) {
  // Slots run from 1 to kMaxMonsters - 1; slot 0 is refused.
  if (slot < 1 || slot >= kMaxMonsters) return;
  // Set before the remaining checks, so it stays on this slot even when no trap fires.
  gHeroState.turnLoopMonster = slot;
  const MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 0 || m.kind == 50) return;
  // A flattened hostage keeps its slot at (0, 0), off the map.
  if (m.x <= 0 || m.y < 0 || m.x >= kGridW || m.y >= kGridH) return;
  const int t = gFloorState.trapGrid[GridIndex(m.x, m.y)];
  // The grid may be read only after the bounds check above, and the trap table only after this
  // one.
  if (!IsTrapIndex(t)) return;
  if ((m.flags & kCompanionFlags) != 0) return;
  const TrapRecord& trap = gFloorState.traps[t];
  // The range test keeps the table index below valid. Kind 95 has an entry but is not sprung from
  // here.
  if (trap.kind < kFirstMonsterTrapKind || trap.kind > kLastMonsterTrapKind || trap.kind == 95) return;
  // A trap that is still hidden does nothing unless the floor is lit or the hero can see traps.
  if (trap.revealed == 0 && gFloorState.floorLit == 0 && gHeroState.heroSeesTraps == 0) return;
  kMonsterTrapEffectHandlers[trap.kind - kFirstMonsterTrapKind](t, m.x, m.y);
}

// Kind 78: the monster is flattened into a hostage and taken off the map; a
// hostage trap that lures its kind is left on the cell.
void MonsterTrapHostage(int t, int x, int y) {
  MonsterRecord& m = Caught();
  // These kinds are immune, and leaving before Consume keeps the trap in place for another
  // monster.
  if (IsOneOf(m.kind, {50, 34, 0, 189, 33, 143, 184, 132, 20, 171})) return;
  char name[kKindNameBytes];
  // Uses the real kind, not the shown one, so a mimic is named as itself here.
  KindName(m.kind, name);
  DashOff();
  Consume(t, true);
  WorkLine("");
  EffectCell(x, y);
  m.facing = 2;
  gEffectState.overlaySelector = 1;
  gEffectState.knockBackFxShown = 1;
  PlaySoundEffect(122);
  SteppedFrames(gEffectState.knockBackFxShown, 10);
  m.pose = 1;
  PlaySoundEffect(235);
  SteppedFrames(gEffectState.knockBackFxShown, 3);
  PresentFrames(5);
  PlaySoundEffect(236);
  for (gEffectState.knockBackFxStep = 1; gEffectState.knockBackFxStep <= 4; ++gEffectState.knockBackFxStep) PresentFrame();
  gEffectState.knockBackFxStep = 0;
  PresentFrames(5);
  char line[80];
  std::snprintf(line, sizeof line, "%sを", name);
  Show(line, "ペラペラにした！", 4);
  CommitMessageLines();
  Wait();
  SteppedFrames(gEffectState.knockBackFxShown, 2);
  std::snprintf(line, sizeof line, "%sが寄ってくるぞ", name);
  Pair("人質の場所に", line);
  Wait();

  // Saved before the monster leaves the board, because the new trap's param needs it afterwards.
  const int kind = m.kind;
  gFloorState.monsterGrid[GridIndex(x, y)] = 0;
  TakeMonsterOffBoard(m);
  gEffectState.knockBackFxShown = 0;
  gEffectState.overlaySelector = 0;
  // The table holds 300 records: a full table gets no hostage trap.
  if (gFloorState.floorItemCount < 200 && gFloorState.trapCount >= 0 && gFloorState.trapCount < kMaxTraps - 1) {
    // Records are numbered from 1: with 298 traps the new one becomes 299, the last index, and
    // with 299 none is made. A floor with 200 or more items gets none either.
    const int r = gFloorState.trapCount + 1;
    TrapRecord& h = gFloorState.traps[r];
    // Clears whatever an earlier trap left in this record before the fields are filled.
    h = TrapRecord{};
    // Kind 77 lies just below the handler table's range, so CatchMonsterOnHeroTrap ignores this
    // trap.
    h.kind = 77;
    h.x = x;
    h.y = y;
    h.revealed = 1;
    h.room = gFloorState.tileMap[GridIndex(x, y)];
    h.param = kind;
    gFloorState.trapGrid[GridIndex(x, y)] = r;
    gFloorState.trapCount = r;
    gFloorState.placeX = x;
    gFloorState.placeY = y;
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
  gEffectState.overlaySelector = 0;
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
  gEffectState.overlaySelector = 1;
  gEffectState.sandFigureFxStep = 1;
  SteppedFrames(gEffectState.sandFigureFxStep, 4);
  // The blow lands between the two stretches of the animation, and the trap is removed only once
  // the figure has finished.
  DamageCaught(40);
  SteppedFrames(gEffectState.sandFigureFxStep, 10);
  Consume(t, false);
  gEffectState.overlaySelector = 0;
  gEffectState.sandFigureFxStep = 0;
  gPictureSeams.buildMiniMap();
}

// Kind 81: the sticker splits the monster in two.
void MonsterTrapSticker(int t, int x, int y) {
  MonsterRecord& m = Caught();
  // Immune kinds return before the trap is used up.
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
  // Two kinds split off a different kind: 19 asks for a 90 and 96 for a 93. The monster on the
  // trap keeps its own kind.
  if (kind == 19) kind = 90;
  if (kind == 96) kind = 93;
  // SpawnMonsterBeside gets only the cell as arguments; kind and facing go through these request
  // fields, cleared below so that they do not reach a later spawn.
  gFloorState.spawnReqSplitKind = kind;
  m.pose = 1;
  gFloorState.spawnReqSplitFacing = m.facing;
  SpawnMonsterBeside(x, y);
  gFloorState.monsters[gHeroState.turnLoopMonster].pose = 0;
  gFloorState.spawnReqSplitKind = 0;
  gFloorState.spawnReqSplitFacing = 0;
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
  gEffectState.overlaySelector = 1;
  gEffectState.fireHoleFxStep = 1;
  SteppedFrames(gEffectState.fireHoleFxStep, 8);
  // Spirit 8 gives 40 plus the roll, before any boost.
  DamageCaught(SpiritDamage(5));
  SteppedFrames(gEffectState.fireHoleFxStep, 4);
  gEffectState.overlaySelector = 0;
  gEffectState.fireHoleFxStep = 0;
}

// Kind 83: raindrops fixed in the air cut the monster.
void MonsterTrapFixedRain(int t, int x, int y) {
  DashOff();
  Consume(t, true);
  WorkLine("固定された雨粒は敵を鋭く切った！");
  EffectCell(x, y);
  // Twice the fire hole's rate per point of spirit.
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
  gEffectState.overlaySelector = 0;
}

// Kind 85: the burning sound halves the monster's HP.
void MonsterTrapBurnSound(int t, int x, int y) {
  MonsterRecord& m = Caught();
  // These two kinds do not burn, yet the trap is still spent.
  if (m.kind == 78 || m.kind == 87) {
    Consume(t, true);
    return;
  }
  gHeroState.heroDashing = 0;
  gEffectState.overlaySelector = 2;
  PlaySoundEffect(158);
  EffectCell(x, y);
  // The animation turns the monster to face 2, so its own facing is kept and put back if it
  // survives.
  const uint8_t savedFacing = m.facing;
  // Off the visible window the 60 frames of flicker are skipped; the damage below applies either
  // way.
  if (InOverlayWindow(x, y)) {
    m.facing = 2;
    m.pose = 1;
    for (int i = 0; i < 10; ++i) {
      gEffectState.holeFxStep = 1;
      PresentFrames(3);
      gEffectState.holeFxStep = 2;
      PresentFrames(3);
    }
    gEffectState.holeFxStep = 0;
  }
  char name[kKindNameBytes];
  ShownName(m, name);
  char line[80];
  std::snprintf(line, sizeof line, "%sは", name);
  Show(line, "ﾒﾗﾒﾗ燃えた！", 1);
  PresentFrames(5);
  Consume(t, true);
  // Both marks must be up while DamageMonster runs, and they are cleared at the end of the
  // handler.
  gHeroState.damageByBlast = 1;
  gHeroState.attackerKind = 1;
  if (m.hp != 0) {
    // Integer halving: 25 HP loses 12, and 1 HP loses nothing.
    int d = m.hp / 2;
    if (d < 0) d = 0;
    // Kind 17 is brought down to 1 HP instead: with 30 HP the damage is 29.
    if (m.kind == 17) d = m.hp - 1;
    // These kinds take 0, but DamageMonster is still called.
    if (IsOneOf(m.kind, {171, 132, 143, 184})) d = 0;
    gHeroState.damageValue = d;
    DamageMonster(gHeroState.turnLoopMonster);
    gHeroState.damageValue = 0;
  }
  // A monster the burn killed has left its slot.
  if (m.kind != 0) {
    m.pose = 0;
    m.facing = savedFacing;
  }
  PresentFrames(4);
  gEffectState.overlaySelector = 0;
  gHeroState.damageByBlast = 0;
  gHeroState.attackerKind = 0;
}

// Kind 86: the snail slows the monster (or takes its speed).
void MonsterTrapSnailToggle(int t, int x, int y) {
  (void)x;
  (void)y;
  // The dash is left running and the mini map is not rebuilt for this trap.
  Slow(Caught());
  Consume(t, false);
}

// Kind 87: the sticky sound confuses the monster.
void MonsterTrapStickySound(int t, int x, int y) {
  (void)x;
  (void)y;
  PresentFrames(5);
  Consume(t, false);
  // Assigned, not added: a confusion count already running is replaced by 1.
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
  // Cells relative to the hero, whose own cell is 4: a monster two cells to the right gives 6.
  gHeroState.hitFxX = x - gHeroState.heroX + 4;
  gHeroState.hitFxY = y - gHeroState.heroY + 4;
  gRenderState.hitFxFrame = 1;
  gHeroState.hitFxAtCell = 1;
  gRenderState.hitFxSmall = 1;
  gEffectState.overlaySelector = 1;
  gEffectState.mirrorTrapFxStep = 1;
  m.pose = 1;
  for (int i = 0; i < 40; ++i) {
    // The step starts at 1, so the blink begins before the fifteenth frame. It stands at 41 after
    // this loop, and the second loop carries on from there.
    if (gEffectState.mirrorTrapFxStep == 15) {
      m.blinkState = 1;
      PlaySoundEffect(218);
    }
    PresentFrame();
    ++gEffectState.mirrorTrapFxStep;
  }
  gRenderState.hitFxSmall = 0;
  gHeroState.hitFxAtCell = 0;
  Show("「半分だけなら出してやろう」", "", 4);
  m.blinkState = 0;
  // The half is told only in the text: HP is not changed here, and slowing is the lasting effect.
  Slow(m);
  PlaySoundEffect(107);
  for (int i = 0; i < 10; ++i) {
    // Held at 0 on each frame so that the message does not age while the closing animation plays.
    gFrameState.messageAge = 0;
    PresentFrame();
    ++gEffectState.mirrorTrapFxStep;
  }
  m.pose = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.mirrorTrapFxStep = 0;
  std::snprintf(a, sizeof a, "%sは", name);
  Pair(a, "体の動きが鈍くなってしまった。");
  PresentFrames(5);
  Consume(t, true);
}

// Kind 90: the blast sends the monster to a random cell.
void MonsterTrapBlast(int t, int x, int y) {
  DashOff();
  Consume(t, false);
  gHeroState.blastX = x;
  gHeroState.blastY = y;
  PlaySoundEffect(179);
  Picture(gEffectState.shotBlastFxStep, 14);
  const int slot = gHeroState.turnLoopMonster;
  // TeleportMonsterRandomly takes no argument, so the target is set here first.
  gHeroState.targetMonster = slot;
  TeleportMonsterRandomly();
  // The monster is now elsewhere, so others that had it as their melee target must let go.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].meleeTarget == slot) gFloorState.monsters[s].meleeTarget = 0;
  gFloorState.monsters[slot].holdTurns = 0;
  // Done after the teleport, which is why Consume above was told not to rebuild.
  gPictureSeams.buildMiniMap();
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
  // Pixels, at 40 per cell with the hero's cell at 160: a monster two cells to the left gives 80.
  gEffectState.barrierFxX = (x - gHeroState.heroX + 4) * 40;
  gEffectState.barrierFxY = (y - gHeroState.heroY + 4) * 40;
  gHeroState.heroDashing = 0;
  gEffectState.overlaySelector = 1;
  PlaySoundEffect(176);
  for (gEffectState.barrierFxStep = 1; gEffectState.barrierFxStep <= 16; ++gEffectState.barrierFxStep) PresentFrame();
  gEffectState.barrierFxStep = 0;
  gEffectState.barrierFxX = 0;
  gEffectState.barrierFxY = 0;
  gEffectState.overlaySelector = 0;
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
  // Spent before the kind check, so the fire kinds use up the ice without being stunned.
  Consume(t, false);
  if (m.kind == 87 || m.kind == 78) {
    PlaySoundEffect(175);
    gEffectState.sparkFxX = (x - gHeroState.heroX + 4) * 40;
    gEffectState.sparkFxY = (y - gHeroState.heroY) * 40 + 150;
    // The spark is drawn only near the hero: four cells to the right gives 320 and shows, five
    // gives 360 and does not. The sound plays in both cases.
    if (gEffectState.sparkFxX >= 0 && gEffectState.sparkFxX <= 340 && gEffectState.sparkFxY >= 0 && gEffectState.sparkFxY <= 340) Picture(gEffectState.sparkFxStep, 16);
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
  gEffectState.overlaySelector = 1;
  gEffectState.holeFxStep = 1;
  SteppedFrames(gEffectState.holeFxStep, 4);
  // The target is set before RollHeroDamage, and the rolled damageValue is cleared after the blow
  // so that it does not linger.
  gHeroState.targetMonster = gHeroState.turnLoopMonster;
  RollHeroDamage();
  DamageMonster(gHeroState.turnLoopMonster);
  gHeroState.damageValue = 0;
  gHeroState.messageWorkLine[0] = '\0';
  SteppedFrames(gEffectState.holeFxStep, 10);
  gEffectState.overlaySelector = 0;
  gEffectState.holeFxStep = 0;
}
