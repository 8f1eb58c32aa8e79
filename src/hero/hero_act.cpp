// The act command, its follow-up strikes and the hero's knock-back.
#include "hero/hero_act.h"

#include <initializer_list>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/kind_sets.h"
#include "discs/disc_geometry.h"
#include "discs/discs_state.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "effects/small_overlays.h"  // up: sets the swing and flight overlays
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "hero/damage_monster.h"
#include "hero/fight_lines.h"
#include "hero/hero_state.h"
#include "hero/melee.h"
#include "hero/turn_cycle.h"
#include "hub/conversations.h"  // up: the hero talks to whom he faces
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "monsters/monsters_state.h"
#include "monsters/shop_theft.h"
#include "render/darkness_minimap.h"  // up: rebuilds the small map after the change
#include "render/hero_figures.h"  // up: ends the rush figure
#include "render/hero_sprite.h"  // up: sets the hero's poses
#include "render/render_state.h"  // up: sets what the picture shows
#include "run/run_state.h"

int32_t gSavedAttackKind = 0;
int32_t gSecondStrikeSpent = 0;
int32_t gBehindCheckPending = 0;
int32_t gTurnedToBehind = 0;
int32_t gWildSwing = 0;
int32_t gNoFollowUp = 0;
uint8_t gDiagonalBlocked = 0;
int32_t gRushDone = 0;
uint8_t gStruckFacing = 0;

bool HeroFree() { return gHeroFrozenTurns == 0 && gHeroParalysedTurns == 0; }

namespace {

bool Ability(int kind) { return IsAbilityActive(kind); }

bool IsDiagonal(int facing) { return facing == 1 || facing == 3 || facing == 7 || facing == 9; }

// The random facings of a confused or wild swing, by GetRand(7).
constexpr uint8_t kRandomFacings[8] = {4, 6, 8, 2, 1, 3, 7, 9};

void TurnRandomly() { gHeroFacing = kRandomFacings[GetRand(7)]; }

// The hub's room objects in front of fixed spots, tried from the top.
struct HubSpot {
  int x, y, facing;
  void (*routine)();
  int condition;  // 0 none, 1 gClearFlags 0, 2 the endless dungeon is open to the hero
};
constexpr HubSpot kHubSpots[] = {
    {16, 21, 8, ShowStorageRoomHelp, 0}, {16, 7, 8, InspectGlobeObject, 0}, {15, 6, 6, InspectGlobeObject, 0},
    {15, 6, 4, InspectBookOnBed, 0},     {15, 6, 8, InspectWallHole, 0},    {15, 7, 4, InspectBookOnBed, 0},
    {14, 8, 8, InspectBookOnBed, 0},     {17, 7, 8, RunComputerTerminalMenu, 0},
    {12, 8, 8, InspectUnderBed, 1},      {13, 8, 8, InspectUnderBed, 1},
    {12, 8, 8, OfferEndlessDungeon, 2},  {13, 8, 8, UnlockEndlessDungeon, 2},
};

bool RunHubSpot() {
  for (const HubSpot& spot : kHubSpots) {
    if (gHeroX != spot.x || gHeroY != spot.y || gHeroFacing != spot.facing) continue;
    if (spot.condition == 1 && gClearFlags != 0) continue;
    if (spot.condition == 2 && !(gClearStage >= 1 && gStoryStage >= 2)) continue;
    spot.routine();
    return true;
  }
  return false;
}

// The conversations by the kind of the monster in front.
struct TalkRow {
  int kind;
  void (*routine)();
  bool facesHero;
};
constexpr TalkRow kTalkRows[] = {
    {33, RunShopCounter, true},         {36, OfferCompanionJoinA, true},    {49, TalkToMimicDoll, true},
    {55, EnterTurtleRoom, true},        {57, TellNextFloorMonster, true},   {58, ReadProphecyPage, true},
    {61, SayButlerLine, true},          {70, ManageCompanionSouls, false},  {74, AskSendToStorage, true},
    {75, UseBubbleContainer, false},    {81, OfferReturnToSurface, true},   {82, TalkToBarkeeper, false},
    {83, SayComicHintLines, true},      {105, OfferCompanionJoinC, true},   {106, TalkToSidekick, true},
    {107, TalkToCompanionB, true},      {108, OfferCompanionJoinB, true},   {130, nullptr, true},
    {149, nullptr, true},               {142, RunQuestGiver, true},         {163, SayWanderingBoyLine, true},
    {173, OfferPrisonChallenge, true},  {176, SayNpcLineSnack, true},       {177, SayNpcLineSpiritPower, true},
    {178, SayNpcLineVictory, true},     {185, ShowChocolateGift, true},     {200, SayNpcLineTrueFailure, true},
    {201, SayNpcLineLostProperty, true}, {202, SayNpcLineGreeting, true},
};

void FaceTheHero(MonsterRecord& m) { m.facing = static_cast<uint8_t>(10 - gHeroFacing); }

enum class TalkResult { Ended, GoOn };

// Step 8 of the dispatch: the monster in front may be talked to.
TalkResult TalkToMonsterInFront(int slot, int x, int y) {
  MonsterRecord& m = gMonsters[slot];
  const bool ally = fight::IsAlly(m);
  if (ally && (m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.berserkTurns != 0) && m.kind != 53 &&
      m.kind != 199) {
    ShowCannotTalkMessage();
    return TalkResult::Ended;
  }
  if ((gHeroTimeStop != 0 || gTimeErased != 0) && (ally || m.kind == 61) && !IsOneOf(m.kind, {50, 53, 199})) {
    ShowCannotTalkMessage();
    return TalkResult::Ended;
  }
  if (m.kind == 50) {
    DispatchAbilityAction(x, y);
    return TalkResult::Ended;
  }
  if (m.kind == 180 && (gArea == 0 || gArea == 6)) {
    FaceTheHero(m);
    if (gArea == 0) {
      InviteToMansionDungeon();
    } else {
      SayWandererMonologue();
    }
    return TalkResult::Ended;
  }
  for (const TalkRow& row : kTalkRows) {
    if (row.kind != m.kind) continue;
    if (row.facesHero) FaceTheHero(m);
    if (row.routine != nullptr) row.routine();
    return TalkResult::Ended;
  }
  if ((m.flags & 0x1000000) != 0) {
    gAttackAnimStep = 0;
    RunCompanionMenu();
    return TalkResult::Ended;
  }
  if ((m.flags & 0x10) != 0) {
    FaceTheHero(m);
    if (m.kind == 6) SayMonsterCrySet1();
    if (m.kind == 17) SayMonsterCrySet2();
    if (m.kind == 186) SayMonsterCrySet3();
    return TalkResult::Ended;
  }
  if (m.kind == 192) {
    gHeroStayed = 1;
    gTurnTaken = 1;
    return TalkResult::Ended;
  }
  return TalkResult::GoOn;
}

// The monster the act works on stands where its record says.
bool TargetStands() {
  const int t = gTargetMonster;
  if (!fight::IsSlotIndex(t)) return false;
  const MonsterRecord& m = gMonsters[t];
  return m.kind > 0 && MonsterSlotAt(m.x, m.y) != 0;
}

bool TargetAlive() {
  const int t = gTargetMonster;
  return fight::IsSlotIndex(t) && gMonsters[t].kind > 0;
}

// These monsters do not stay turned toward the hero after a blow.
void PutBackStruckFacing() {
  if (!TargetAlive()) return;
  MonsterRecord& m = gMonsters[gTargetMonster];
  if (m.moveMode == 6 || m.kind == 164 || m.kind == 165) m.facing = gStruckFacing;
}

// The end of an act whose blow came back to the dispatcher.
void EndActAfterBlow() {
  if (gEquippedAttackKind == 110) {
    gEquippedAttackKind = 108;
    gHitFxAtCell = 0;
  }
  gHeroStayed = 1;
  EndActWithFollowUps({.timeStopHaltsAlternation = true, .clearsNoFollowUp = true, .putsBackFacing = true});
}

// A cell behind the hero holds a hostile monster that he turns round for.
bool QualifiesBehind(int x, int y) {
  if (!InGrid(x, y) || TileAt(x, y) == kTileWall) return false;
  const int slot = MonsterSlotAt(x, y);
  if (!fight::IsSlotIndex(slot)) return false;
  const MonsterRecord& m = gMonsters[slot];
  return m.kind != 53 && m.kind != 61 && !fight::IsAlly(m);
}

void TurnRound() {
  gTurnedToBehind = 1;
  gHeroFacing = static_cast<uint8_t>(10 - gHeroFacing);
}

}  // namespace

void ActInFacingDirection() {
  if (gEquippedAttackKind == 110) gEquippedAttackKind = 108;
  gSavedAttackKind = gEquippedAttackKind;
  if (Ability(101)) gSecondStrikeSpent = GetRand(1);
  gBehindCheckPending = 1;
  gWildSwing = 0;
  if (gResonanceKind == 135) gActingDisc = 1;
  if (!Ability(105)) gAttackStreak = 0;
  DispatchHeroAction();
}

void DispatchHeroAction() {
  gHeroSwingOn = 0;

  // 2. A confused or wild hero swings in a random direction.
  if (gHeroConfused == 1) TurnRandomly();
  if (Ability(121)) {
    gWildSwing = GetRand(5);
    if (gWildSwing == 1) TurnRandomly();
  }

  // 3. The rush DISCs.
  if (gEquippedAttackKind == 100 || gEquippedAttackKind == 398) {
    PerformRushAttack(gHeroX, gHeroY);
    gRushFigureOn = 0;
    const int done = gRushDone;
    gRushDone = 0;
    if (done == 1) {
      gAttackAnimStep = 0;
      gHeroStayed = 1;
      FinishHeroAttack();
      return;
    }
  }

  // 4. The cell in front.
  const int x = gHeroX + DirDx(gHeroFacing);
  const int y = gHeroY + DirDy(gHeroFacing);

  // 5. No blow past a wall corner.
  if (gEquippedAttackKind != 135 && gEquippedAttackKind != 108 && TileAt(gHeroX, gHeroY) != kTileWall) {
    gDiagonalBlocked = 0;
    if (IsDiagonal(gHeroFacing) && (TileAt(x, gHeroY) == kTileWall || TileAt(gHeroX, y) == kTileWall)) {
      gDiagonalBlocked = 1;
      DispatchAbilityAction(x, y);
      return;
    }
  }

  // 6.
  gTargetMonster = MonsterSlotAt(x, y);

  // 7. The hub's room objects.
  if (gArea == 0 && RunHubSpot()) return;

  // 8. Conversations.
  if (gScoldEpisodeTurns == 0 && IsLiveSlot(gTargetMonster)) {
    if (TalkToMonsterInFront(gTargetMonster, x, y) == TalkResult::Ended) return;
  }

  // 9. A wall.
  if (TileAt(x, y) == kTileWall) {
    DispatchAbilityAction(x, y);
    return;
  }

  // 10. An empty cell; ability 108 reaches one cell further.
  int bx = x;
  int by = y;
  if (!IsLiveSlot(gTargetMonster)) {
    if (!Ability(108)) {
      DispatchAbilityAction(x, y);
      return;
    }
    const int x2 = ClampX(x + DirDx(gHeroFacing));
    const int y2 = ClampY(y + DirDy(gHeroFacing));
    gTargetMonster = MonsterSlotAt(x2, y2);
    if (TileAt(x2, y2) == kTileWall || !IsLiveSlot(gTargetMonster) ||
        fight::IsAlly(gMonsters[gTargetMonster])) {
      DispatchAbilityAction(x, y);
      return;
    }
    const int trap = gTrapGrid[GridIndex(x, y)];
    if (trap >= 1 && trap < kMaxTraps && gEquippedAttackKind != 127) gTraps[trap].revealed = 1;
    if (gEquippedAttackKind != 127) gEquippedAttackKind = 110;
    gHitFxAtCell = 1;
    gHitFxX = x2 - gHeroX + 4;
    gHitFxY = y2 - gHeroY + 4;
    bx = x2;
    by = y2;
  }

  // 11. The blow.
  if (StrikeMonsterWithBlow(bx, by)) EndActAfterBlow();
}

void FinishHeroAttack() {
  gHeroStayed = 1;
  gNoFollowUp = 0;
  EndActWithFollowUps({.putsBackFacing = true, .behindArcAlways = true, .framesBeforeTurn = 4});
}

void EndActWithFollowUps(const ActEndRules& rules) {
  // The struck monster still stands where its record says and the hero is
  // free; a teleported target gets no more strikes.
  const bool mayStrike = gNoFollowUp == 0 && HeroFree() && TargetStands();
  if (mayStrike && Ability(101) && gSecondStrikeSpent == 0) {
    gSecondStrikeSpent = 1;
    gAttackAnimStep = 1;
    DispatchHeroAction();
    return;
  }
  const bool timeHalts = rules.timeStopHaltsAlternation && gTimeStopTurns != 0;
  if (mayStrike && !timeHalts && gResonanceKind == 135 && gActingDisc == 1 &&
      (gEquippedAttackKind == 101 || gEquippedAttackKind == 122)) {
    gEquippedAttackKind = gEquippedAttackKind == 101 ? 122 : 101;
    gActingDisc = 2;
    gAttackAnimStep = 1;
    DispatchHeroAction();
    return;
  }
  if (rules.clearsNoFollowUp) gNoFollowUp = 0;
  if (gEquippedAttackKind == 122 || gEquippedAttackKind == 101) gEquippedAttackKind = gSavedAttackKind;
  if (rules.putsBackFacing) PutBackStruckFacing();
  if (RestartActBehind(rules.behindArcAlways || gEquippedAttackKind == 100 || gEquippedAttackKind == 398)) return;
  if (rules.framesBeforeTurn > 0) PresentFrames(rules.framesBeforeTurn);
  gTurnTaken = 1;
}

bool RestartActBehind(bool arc) {
  if (!Ability(120) || gBehindCheckPending != 1 || !HeroFree()) return false;
  gBehindCheckPending = 0;
  if (arc) {
    TurnToMonsterBehindArc();
  } else {
    TurnToMonsterBehind();
  }
  if (gTurnedToBehind != 1) return false;
  gTurnedToBehind = 0;
  gAttackAnimStep = 1;
  DispatchHeroAction();
  return true;
}

void TurnToMonsterBehind() {
  gTurnedToBehind = 0;
  const int back = 10 - gHeroFacing;
  if (QualifiesBehind(gHeroX + DirDx(back), gHeroY + DirDy(back))) TurnRound();
}

void TurnToMonsterBehindArc() {
  gTurnedToBehind = 0;
  const int back = 10 - gHeroFacing;
  const int hx = gHeroX;
  const int hy = gHeroY;
  // The cell behind, then the two across the hero's back (orthogonal facing)
  // or the two orthogonal neighbours touching the cell behind (diagonal).
  int cells[3][2] = {{hx + DirDx(back), hy + DirDy(back)}, {hx, hy}, {hx, hy}};
  switch (gHeroFacing) {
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

void MoveHeroTo(int x, int y) {
  gHeroPrevX = gHeroX;
  gHeroPrevY = gHeroY;
  gHeroCellMark[GridIndex(gHeroX, gHeroY)] = 0;
  gHeroX = static_cast<uint8_t>(x);
  gHeroY = static_cast<uint8_t>(y);
  gHeroCellMark[GridIndex(x, y)] = 1;
  UpdateAfterHeroMove();
}

void KnockHeroBack() {
  gHitFxOnHero = 2;
  PlaySoundEffect(121);
  const int startX = gHeroX;
  const int startY = gHeroY;
  const int dx = -DirDx(gHeroFacing);
  const int dy = -DirDy(gHeroFacing);
  enum { kFree, kWall, kMonster } stop = kFree;
  int hitSlot = 0;
  for (int step = 0; step < 10; ++step) {
    const int nx = gHeroX + dx;
    const int ny = gHeroY + dy;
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
    const int left = GridIndex(gHeroX, gHeroY);
    MoveHeroTo(nx, ny);
    if (gRoomMarks[left] >= 1 && gRoomMarks[GridIndex(nx, ny)] == 0 && gThiefAlarm == 0) RaiseThiefAlarm();
    PresentFrames(1);
  }

  // The landing.
  gHeroHidden = 1;
  gKnockHeroFxStep = 1;
  gOverlaySelector = 1;
  PresentFrames(2);
  gHeroHidden = 0;
  gKnockHeroFxStep = 0;
  gOverlaySelector = 0;

  if (stop == kMonster) {
    const MonsterRecord& m = gMonsters[fight::IsSlotIndex(hitSlot) ? hitSlot : 0];
    const int mx = m.x;
    const int my = m.y;
    // The hero comes down beside the monster he flew into; with every cell
    // round it taken he stays on the last cell of his flight rather than
    // share the monster's.
    static constexpr int kAround[8][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : kAround) {
      const int cx = ClampX(mx + d[0]);
      const int cy = ClampY(my + d[1]);
      const int terrain = TileAt(cx, cy);
      if (terrain == kTileWall || terrain == kTileWater || MonsterSlotAt(cx, cy) != 0) continue;
      if (cx != gHeroX || cy != gHeroY) MoveHeroTo(cx, cy);
      break;
    }
    if (IsLiveSlot(hitSlot)) {
      gMonsters[hitSlot].facing = gHeroFacing;
      SjisCopy(gMessageWorkLine, "ｶﾞﾙﾈｵは5のダメージ！");
      gDamageValue = 5;
      DamageMonster(hitSlot);
    }
    HurtHeroByKnock();
  } else if (stop == kWall) {
    fight::Replace(1, "ｶﾞﾙﾈｵは5のダメージ！");
    HurtHeroByKnock();
  }

  gHitFxOnHero = 0;
  const bool moved = gHeroX != startX || gHeroY != startY;
  if (moved) {
    ReleaseHeroHold();
  }
  BuildMiniMap();
  PresentFrames(5);
  if (moved) {
    for (int slot = 1; slot <= gMonsterCount && slot < kMaxMonsters; ++slot) {
      gMonsters[slot].turnAction = 0;
      gMonsters[slot].specialRequest = 0;
    }
  }
}

void EnterTurtleRoom() {
  gAttackAnimStep = 0;
  fight::Replace(1, "亀の中に入った");
  PresentFrames(5);
  PlayLockedTrackQuietly(989);
  MoveHeroTo(14, 23);
  gSceneMode = 1;
  gHeroHidden = 1;
  gAttackEffectsOn = 1;
  gHeroHopStep = 1;
  gHeroLiftPx = 0;
  for (int i = 0; i < 6; ++i) {
    PresentFrames(1);
    ++gHeroHopStep;
    gHeroLiftPx += 20;
  }
  for (int i = 0; i < 9; ++i) {
    PresentFrames(1);
    ++gHeroHopStep;
  }
  gHeroHopStep = 0;
  gAttackEffectsOn = 0;
  gHeroHidden = 0;
  gHeroFacing = 2;
  PresentFrames(10);
}
