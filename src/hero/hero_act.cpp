// The act command, its follow-up strikes and the hero's knock-back.
#include "hero/hero_act.h"

#include <initializer_list>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "discs/disc_geometry.h"
#include "discs/discs_state.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "hero/after_move.h"
#include "run/hub_seams.h"
#include "run/hub_state.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "run/run_state.h"

// An act starts in ActInFacingDirection, which rearms the per-act flags, and DispatchHeroAction
// then tries its numbered cases in order until one ends in talk, an ability action or a blow.
// After a blow EndActWithFollowUps may call the dispatcher again for a second strike, for the
// other attack kind or for a monster behind the hero. That recursion ends because each follow-up
// spends its own flag in gHeroState before it dispatches, so a follow-up must never go back
// through ActInFacingDirection. The knock-back and the turtle room move the hero through
// MoveHeroTo, which keeps his coordinates and the floor's cell mark in step.
bool HeroFree() { return gHeroState.heroFrozenTurns == 0 && gHeroState.heroParalysedTurns == 0; }

namespace {

bool Ability(int kind) { return IsAbilityActive(kind); }

bool IsDiagonal(int facing) { return facing == 1 || facing == 3 || facing == 7 || facing == 9; }

// The random facings of a confused or wild swing, by GetRand(7).
constexpr uint8_t kRandomFacings[8] = {4, 6, 8, 2, 1, 3, 7, 9};

void TurnRandomly() { gHeroState.heroFacing = kRandomFacings[GetRand(7)]; }

// Facings are keypad digits, so 10 minus a facing is its opposite: a hero facing 4 turns the
// monster to 6, one facing 7 turns it to 3.
void FaceTheHero(MonsterRecord& m) { m.facing = static_cast<uint8_t>(10 - gHeroState.heroFacing); }

// Ended makes the dispatcher return at once, so the monster is not struck; GoOn lets the act run
// on toward a blow.
enum class TalkResult { Ended, GoOn };

// Step 8 of the dispatch: the monster in front may be talked to.
TalkResult TalkToMonsterInFront(int slot, int x, int y) {
  MonsterRecord& m = gFloorState.monsters[slot];
  const bool ally = fight::IsAlly(m);
  // An ally that is asleep, stunned, confused or berserk refuses to talk, and is not struck
  // either, since the act ends here. Kinds 53 and 199 skip the refusal and go on to the tests
  // below.
  if (ally && (m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.berserkTurns != 0) && m.kind != 53 &&
      m.kind != 199) {
    gHubSeams.showCannotTalkMessage();
    return TalkResult::Ended;
  }
  if ((gHeroState.heroTimeStop != 0 || gDiscState.timeErased != 0) && (ally || m.kind == 61) && !IsOneOf(m.kind, {50, 53, 199})) {
    gHubSeams.showCannotTalkMessage();
    return TalkResult::Ended;
  }
  if (m.kind == 50) {
    DispatchAbilityAction(x, y);
    return TalkResult::Ended;
  }
  // In areas other than 0 and 6 this kind falls through to the talk table like the rest.
  if (m.kind == 180 && (gHeroState.area == 0 || gHeroState.area == 6)) {
    FaceTheHero(m);
    if (gHeroState.area == 0) {
      gHubSeams.inviteToMansionDungeon();
    } else {
      gHubSeams.sayWandererMonologue();
    }
    return TalkResult::Ended;
  }
  // A row ends the act even when it has no routine; the monster then at most turns to the hero.
  // The table comes before the flag tests, so a listed kind never reaches the companion menu.
  if (const TalkRow* row = gHubSeams.findTalkRow(m.kind)) {
    if (row->facesHero) FaceTheHero(m);
    if (row->routine != nullptr) row->routine();
    return TalkResult::Ended;
  }
  // Tested before flag 0x10, so a monster carrying both flags opens the menu. The swing step is
  // zeroed first because the act turned out not to be an attack.
  if ((m.flags & 0x1000000) != 0) {
    gEffectState.attackAnimStep = 0;
    gHubSeams.runCompanionMenu();
    return TalkResult::Ended;
  }
  if ((m.flags & 0x10) != 0) {
    FaceTheHero(m);
    if (m.kind == 6) gHubSeams.sayMonsterCrySet1();
    if (m.kind == 17) gHubSeams.sayMonsterCrySet2();
    if (m.kind == 186) gHubSeams.sayMonsterCrySet3();
    return TalkResult::Ended;
  }
  // Bumping into this kind costs the turn without a blow; the other talk branches do not set
  // turnTaken themselves.
  if (m.kind == 192) {
    gHeroState.heroStayed = 1;
    gRunState.turnTaken = 1;
    return TalkResult::Ended;
  }
  return TalkResult::GoOn;
}

// The monster the act works on stands where its record says.
bool TargetStands() {
  // Stricter than TargetAlive: the grid must also show a monster at the record's coordinates. The
  // follow-up strikes depend on this one, while putting a facing back needs only a living record.
  const int t = gHeroState.targetMonster;
  if (!fight::IsSlotIndex(t)) return false;
  const MonsterRecord& m = gFloorState.monsters[t];
  return m.kind > 0 && MonsterSlotAt(m.x, m.y) != 0;
}

bool TargetAlive() {
  const int t = gHeroState.targetMonster;
  return fight::IsSlotIndex(t) && gFloorState.monsters[t].kind > 0;
}

// These monsters do not stay turned toward the hero after a blow.
void PutBackStruckFacing() {
  if (!TargetAlive()) return;
  MonsterRecord& m = gFloorState.monsters[gHeroState.targetMonster];
  if (m.moveMode == 6 || m.kind == 164 || m.kind == 165) m.facing = gHeroState.struckFacing;
}

// The end of an act whose blow came back to the dispatcher.
void EndActAfterBlow() {
  // Kind 110 is the form step 10 gives to 108 for a blow two cells away. It goes back to 108
  // before the follow-ups, so a second strike measures the distance afresh.
  if (gItemState.equippedAttackKind == 110) {
    gItemState.equippedAttackKind = 108;
    gHeroState.hitFxAtCell = 0;
  }
  gHeroState.heroStayed = 1;
  EndActWithFollowUps({.timeStopHaltsAlternation = true, .clearsNoFollowUp = true, .putsBackFacing = true});
}

// A cell behind the hero holds a hostile monster that he turns round for.
bool QualifiesBehind(int x, int y) {
  // The grid test must come first, because the hero may stand at an edge and the tile is read
  // right after it.
  if (!InGrid(x, y) || TileAt(x, y) == kTileWall) return false;
  const int slot = MonsterSlotAt(x, y);
  if (!fight::IsSlotIndex(slot)) return false;
  const MonsterRecord& m = gFloorState.monsters[slot];
  return m.kind != 53 && m.kind != 61 && !fight::IsAlly(m);
}

void TurnRound() {
  gHeroState.turnedToBehind = 1;
  gHeroState.heroFacing = static_cast<uint8_t>(10 - gHeroState.heroFacing);
}

}  // namespace

void ActInFacingDirection() {
  // An earlier act may have left the long-reach kind 110 in place, so it is undone before the kind
  // is saved for EndActWithFollowUps to restore.
  if (gItemState.equippedAttackKind == 110) gItemState.equippedAttackKind = 108;
  gHeroState.savedAttackKind = gItemState.equippedAttackKind;
  // A value of 0 leaves the second strike available. Without ability 101 an old value may remain,
  // which does no harm because the follow-up tests the ability as well.
  if (Ability(101)) gHeroState.secondStrikeSpent = GetRand(1);
  gHeroState.behindCheckPending = 1;
  gHeroState.wildSwing = 0;
  if (gDiscState.resonanceKind == 135) gHeroState.actingDisc = 1;
  if (!Ability(105)) gHeroState.attackStreak = 0;
  DispatchHeroAction();
}

void DispatchHeroAction() {
  gEffectState.heroSwingOn = 0;

  // 2. A confused or wild hero swings in a random direction.
  if (gHeroState.heroConfused == 1) TurnRandomly();
  // Rolled separately from confusion, and rolled again on each follow-up pass, so a later strike
  // can go in another direction than the first.
  if (Ability(121)) {
    gHeroState.wildSwing = GetRand(5);
    if (gHeroState.wildSwing == 1) TurnRandomly();
  }

  // 3. The rush DISCs.
  if (gItemState.equippedAttackKind == 100 || gItemState.equippedAttackKind == 398) {
    PerformRushAttack(gHeroState.heroX, gHeroState.heroY);
    gRenderState.rushFigureOn = 0;
    // The result is copied and cleared before use, so it cannot end a later act. If it is not 1,
    // the act continues as an ordinary one, and the cell in front is worked out from the hero's
    // position after the rush.
    const int done = gHeroState.rushDone;
    gHeroState.rushDone = 0;
    if (done == 1) {
      gEffectState.attackAnimStep = 0;
      gHeroState.heroStayed = 1;
      FinishHeroAttack();
      return;
    }
  }

  // 4. The cell in front.
  const int x = gHeroState.heroX + DirDx(gHeroState.heroFacing);
  const int y = gHeroState.heroY + DirDy(gHeroState.heroFacing);

  // 5. No blow past a wall corner.
  if (gItemState.equippedAttackKind != 135 && gItemState.equippedAttackKind != 108 && TileAt(gHeroState.heroX, gHeroState.heroY) != kTileWall) {
    gHeroState.diagonalBlocked = 0;
    // Both side cells of a diagonal must be open. From (10,10) facing 9 the target is (11,9), and
    // a wall at (11,10) or (10,9) turns the blow into an ability action.
    if (IsDiagonal(gHeroState.heroFacing) && (TileAt(x, gHeroState.heroY) == kTileWall || TileAt(gHeroState.heroX, y) == kTileWall)) {
      gHeroState.diagonalBlocked = 1;
      DispatchAbilityAction(x, y);
      return;
    }
  }

  // 6.
  gHeroState.targetMonster = MonsterSlotAt(x, y);

  // 7. The hub's room objects.
  if (gHeroState.area == 0 && gHubSeams.runHubSpot()) return;

  // 8. Conversations.
  if (gHeroState.scoldEpisodeTurns == 0 && IsLiveSlot(gHeroState.targetMonster)) {
    if (TalkToMonsterInFront(gHeroState.targetMonster, x, y) == TalkResult::Ended) return;
  }

  // 9. A wall.
  if (TileAt(x, y) == kTileWall) {
    DispatchAbilityAction(x, y);
    return;
  }

  // 10. An empty cell; ability 108 reaches one cell further.
  int bx = x;
  int by = y;
  if (!IsLiveSlot(gHeroState.targetMonster)) {
    if (!Ability(108)) {
      DispatchAbilityAction(x, y);
      return;
    }
    // Clamping keeps the second cell inside the grid. A wall, an empty cell or an ally there gives
    // up the long reach, and the act is spent on the near cell.
    const int x2 = ClampX(x + DirDx(gHeroState.heroFacing));
    const int y2 = ClampY(y + DirDy(gHeroState.heroFacing));
    gHeroState.targetMonster = MonsterSlotAt(x2, y2);
    if (TileAt(x2, y2) == kTileWall || !IsLiveSlot(gHeroState.targetMonster) ||
        fight::IsAlly(gFloorState.monsters[gHeroState.targetMonster])) {
      DispatchAbilityAction(x, y);
      return;
    }
    // The blow passes over the near cell and uncovers a trap lying there, except with kind 127,
    // which also keeps its own kind instead of becoming 110.
    const int trap = gFloorState.trapGrid[GridIndex(x, y)];
    if (trap >= 1 && trap < kMaxTraps && gItemState.equippedAttackKind != 127) gFloorState.traps[trap].revealed = 1;
    if (gItemState.equippedAttackKind != 127) gItemState.equippedAttackKind = 110;
    gHeroState.hitFxAtCell = 1;
    // The effect cell is relative to the hero, with 4 as the centre. From (10,10) facing 6 the
    // target is (12,10), giving 6 and 4; facing 4 gives 2 and 4.
    gHeroState.hitFxX = x2 - gHeroState.heroX + 4;
    gHeroState.hitFxY = y2 - gHeroState.heroY + 4;
    bx = x2;
    by = y2;
  }

  // 11. The blow.
  if (StrikeMonsterWithBlow(bx, by)) EndActAfterBlow();
}

// Clearing noFollowUp first means that a block set during the rush does not stop the follow-ups
// here.
void FinishHeroAttack() {
  gHeroState.heroStayed = 1;
  gHeroState.noFollowUp = 0;
  EndActWithFollowUps({.putsBackFacing = true, .behindArcAlways = true, .framesBeforeTurn = 4});
}

void EndActWithFollowUps(const ActEndRules& rules) {
  // The struck monster still stands where its record says and the hero is
  // free; a teleported target gets no more strikes.
  const bool mayStrike = gHeroState.noFollowUp == 0 && HeroFree() && TargetStands();
  if (mayStrike && Ability(101) && gHeroState.secondStrikeSpent == 0) {
    // Spent before dispatching, or the nested act would strike again without end. The return
    // matters too: the nested act runs its own ending and sets turnTaken.
    gHeroState.secondStrikeSpent = 1;
    gEffectState.attackAnimStep = 1;
    DispatchHeroAction();
    return;
  }
  const bool timeHalts = rules.timeStopHaltsAlternation && gHeroState.timeStopTurns != 0;
  if (mayStrike && !timeHalts && gDiscState.resonanceKind == 135 && gHeroState.actingDisc == 1 &&
      (gItemState.equippedAttackKind == 101 || gItemState.equippedAttackKind == 122)) {
    // Kinds 101 and 122 swap once per act: actingDisc becomes 2, so the nested ending fails the
    // test for 1 and restores the saved kind below.
    gItemState.equippedAttackKind = gItemState.equippedAttackKind == 101 ? 122 : 101;
    gHeroState.actingDisc = 2;
    gEffectState.attackAnimStep = 1;
    DispatchHeroAction();
    return;
  }
  // Cleared only now, after mayStrike has read it.
  if (rules.clearsNoFollowUp) gHeroState.noFollowUp = 0;
  if (gItemState.equippedAttackKind == 122 || gItemState.equippedAttackKind == 101) gItemState.equippedAttackKind = gHeroState.savedAttackKind;
  if (rules.putsBackFacing) PutBackStruckFacing();
  if (RestartActBehind(rules.behindArcAlways || gItemState.equippedAttackKind == 100 || gItemState.equippedAttackKind == 398)) return;
  if (rules.framesBeforeTurn > 0) PresentFrames(rules.framesBeforeTurn);
  gRunState.turnTaken = 1;
}

// Does not ask for a standing target, so the hero may turn round even after killing the monster in
// front. The pending flag is used up whether or not anyone is found, which allows one look per
// act.
bool RestartActBehind(bool arc) {
  if (!Ability(120) || gHeroState.behindCheckPending != 1 || !HeroFree()) return false;
  gHeroState.behindCheckPending = 0;
  if (arc) {
    TurnToMonsterBehindArc();
  } else {
    TurnToMonsterBehind();
  }
  if (gHeroState.turnedToBehind != 1) return false;
  gHeroState.turnedToBehind = 0;
  gEffectState.attackAnimStep = 1;
  DispatchHeroAction();
  return true;
}

void TurnToMonsterBehind() {
  gHeroState.turnedToBehind = 0;
  const int back = 10 - gHeroState.heroFacing;
  if (QualifiesBehind(gHeroState.heroX + DirDx(back), gHeroState.heroY + DirDy(back))) TurnRound();
}

void TurnToMonsterBehindArc() {
  gHeroState.turnedToBehind = 0;
  const int back = 10 - gHeroState.heroFacing;
  const int hx = gHeroState.heroX;
  const int hy = gHeroState.heroY;
  // The cell behind, then the two across the hero's back (orthogonal facing)
  // or the two orthogonal neighbours touching the cell behind (diagonal).
  int cells[3][2] = {{hx + DirDx(back), hy + DirDy(back)}, {hx, hy}, {hx, hy}};
  // At (10,10) facing 8 the cells are (10,11), (9,11) and (11,11); facing 9 they are (9,11),
  // (10,11) and (9,10).
  switch (gHeroState.heroFacing) {
    case 2: cells[1][0] = hx - 1, cells[1][1] = hy - 1, cells[2][0] = hx + 1, cells[2][1] = hy - 1; break;
    case 4: cells[1][0] = hx + 1, cells[1][1] = hy - 1, cells[2][0] = hx + 1, cells[2][1] = hy + 1; break;
    case 6: cells[1][0] = hx - 1, cells[1][1] = hy - 1, cells[2][0] = hx - 1, cells[2][1] = hy + 1; break;
    case 8: cells[1][0] = hx - 1, cells[1][1] = hy + 1, cells[2][0] = hx + 1, cells[2][1] = hy + 1; break;
    case 1: cells[1][0] = hx, cells[1][1] = hy - 1, cells[2][0] = hx + 1, cells[2][1] = hy; break;
    case 3: cells[1][0] = hx - 1, cells[1][1] = hy, cells[2][0] = hx, cells[2][1] = hy - 1; break;
    case 7: cells[1][0] = hx + 1, cells[1][1] = hy, cells[2][0] = hx, cells[2][1] = hy + 1; break;
    case 9: cells[1][0] = hx, cells[1][1] = hy + 1, cells[2][0] = hx - 1, cells[2][1] = hy; break;
    default: return;
  }
  for (const auto& c : cells) {
    if (QualifiesBehind(c[0], c[1])) {
      TurnRound();
      return;
    }
  }
}

namespace {

void HurtHeroByKnock() { HurtHero(5, 237, {.facesDown = true}); }

// A knocked-back hero never leaves the walking area.
bool BlocksFlight(int x, int y) { return x < 5 || x > 56 || y < 5 || y > 37 || TileAt(x, y) == kTileWall; }

}  // namespace

// The old mark is cleared while the old coordinates are still known, and the follow-up update runs
// last so that it sees the new cell. Nothing is checked here: the caller must pass a free cell
// inside the grid.
void MoveHeroTo(int x, int y) {
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 0;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  gFloorState.heroCellMark[GridIndex(x, y)] = 1;
  UpdateAfterHeroMove();
}

// The hero flies away from his facing for up to ten cells, without turning. Facing 6 at x 8 he
// passes 7, 6 and 5, then x 4 stops him like a wall. Ten clear cells leave stop at kFree, and the
// landing does no damage.
void KnockHeroBack() {
  gRenderState.hitFxOnHero = 2;
  PlaySoundEffect(121);
  const int startX = gHeroState.heroX;
  const int startY = gHeroState.heroY;
  const int dx = -DirDx(gHeroState.heroFacing);
  const int dy = -DirDy(gHeroState.heroFacing);
  enum { kFree, kWall, kMonster } stop = kFree;
  int hitSlot = 0;
  for (int step = 0; step < 10; ++step) {
    const int nx = gHeroState.heroX + dx;
    const int ny = gHeroState.heroY + dy;
    if (BlocksFlight(nx, ny)) {
      PlaySoundEffect(105);
      stop = kWall;
      break;
    }
    if (MonsterSlotAt(nx, ny) != 0) {
      PlaySoundEffect(105);
      stop = kMonster;
      hitSlot = MonsterSlotAt(nx, ny);
      break;
    }
    // The cell being left must be noted before the move. Checking at each cell catches a flight
    // that goes from a marked cell to an unmarked one partway, and an alarm already raised is not
    // raised again.
    const int left = GridIndex(gHeroState.heroX, gHeroState.heroY);
    MoveHeroTo(nx, ny);
    if (gFloorState.roomMarks[left] >= 1 && gFloorState.roomMarks[GridIndex(nx, ny)] == 0 && gMonsterState.thiefAlarm == 0) RaiseThiefAlarm();
    PresentFrames(1);
  }

  // The landing.
  gHeroState.heroHidden = 1;
  gEffectState.knockHeroFxStep = 1;
  gEffectState.overlaySelector = 1;
  PresentFrames(2);
  gHeroState.heroHidden = 0;
  gEffectState.knockHeroFxStep = 0;
  gEffectState.overlaySelector = 0;

  if (stop == kMonster) {
    const MonsterRecord& m = gFloorState.monsters[fight::IsSlotIndex(hitSlot) ? hitSlot : 0];
    const int mx = m.x;
    const int my = m.y;
    // The hero comes down beside the monster he flew into; with every cell
    // round it taken he stays on the last cell of his flight rather than
    // share the monster's.
    static constexpr int kAround[8][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    // The first free cell in table order wins, not the nearest. Stopped at (21,10) by a monster at
    // (20,10), the hero lands on (19,11) if it is free. His own cell can also be chosen, and then
    // no move is made.
    for (const auto& d : kAround) {
      const int cx = ClampX(mx + d[0]);
      const int cy = ClampY(my + d[1]);
      const int terrain = TileAt(cx, cy);
      if (terrain == kTileWall || terrain == kTileWater || MonsterSlotAt(cx, cy) != 0) continue;
      if (cx != gHeroState.heroX || cy != gHeroState.heroY) MoveHeroTo(cx, cy);
      break;
    }
    if (IsLiveSlot(hitSlot)) {
      gFloorState.monsters[hitSlot].facing = gHeroState.heroFacing;
      // DamageMonster receives only the slot, so the message and the amount must be set
      // beforehand.
      SjisCopy(gHeroState.messageWorkLine, "ｶﾞﾙﾈｵは5のダメージ！");
      gHeroState.damageValue = 5;
      DamageMonster(hitSlot);
    }
    HurtHeroByKnock();
  } else if (stop == kWall) {
    fight::Replace(1, "ｶﾞﾙﾈｵは5のダメージ！");
    HurtHeroByKnock();
  }

  gRenderState.hitFxOnHero = 0;
  // Measured after the landing, so a shift beside the monster counts too. A hero who ends where he
  // began stays held, and the monsters keep their planned actions.
  const bool moved = gHeroState.heroX != startX || gHeroState.heroY != startY;
  if (moved) {
    ReleaseHeroHold();
  }
  gPictureSeams.buildMiniMap();
  PresentFrames(5);
  if (moved) {
    // Actions chosen against the hero's old position are dropped. The loop is bounded by both the
    // count and the table size, and slot 0 is skipped.
    for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
      gFloorState.monsters[slot].turnAction = 0;
      gFloorState.monsters[slot].specialRequest = 0;
    }
  }
}

void EnterTurtleRoom() {
  gEffectState.attackAnimStep = 0;
  fight::Replace(1, "亀の中に入った");
  PresentFrames(5);
  PlayLockedTrackQuietly(989);
  MoveHeroTo(14, 23);
  gHubState.sceneMode = 1;
  gHeroState.heroHidden = 1;
  gRenderState.attackEffectsOn = 1;
  // The hop step runs from 1 to 7 while the lift grows by 20 a frame to 120, then on to 16 with
  // the lift held. The normal figure stays hidden until the hop is over.
  gRenderState.heroHopStep = 1;
  gRenderState.heroLiftPx = 0;
  for (int i = 0; i < 6; ++i) {
    PresentFrames(1);
    ++gRenderState.heroHopStep;
    gRenderState.heroLiftPx += 20;
  }
  for (int i = 0; i < 9; ++i) {
    PresentFrames(1);
    ++gRenderState.heroHopStep;
  }
  gRenderState.heroHopStep = 0;
  gRenderState.attackEffectsOn = 0;
  gHeroState.heroHidden = 0;
  gHeroState.heroFacing = 2;
  PresentFrames(10);
}
