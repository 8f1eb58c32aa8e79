// The forced walk of the scold episode and of the second persona: the
// episodes' lines, the scold's attack on a neighbour, the walk to a room exit
// (or, scolding, to a monster) and along the corridors by the left wall.
#include <cstdio>

#include "audio/music.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_act.h"
#include "hero/hero_commands.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "hero/scene_lines.h"
#include "run/run_state.h"

namespace {

void Speak(const char* line0, const char* line1) {
  PlaySoundEffect(173);
  PostMessageReplace(1, line0, line1);
}

void SpeakScoldLines() {
  const int count = gHeroState.scoldEpisodeTurns;
  if (count != gHeroState.scoldLinesSpoken) gHeroState.scoldLinesSpoken = 0;
  if (gHeroState.scoldLinesSpoken != 0) return;
  switch (count) {
    case 10: {
      const int v = gHeroState.scoldVariant >= 0 && gHeroState.scoldVariant <= 3 ? gHeroState.scoldVariant : 0;
      Speak("「このヘアースタイルが", scenelines::kScoldInsults[v]);
      break;
    }
    case 20: Speak("「たしかに聞いたぞ", "　コラ―――――――ッ！」"); break;
    case 30: Speak("「どこ隠れやがったあ――――", "　スッタコがぁ～～～～ッ」"); break;
    case 40: Speak("「けなすやつあ　ゆるさねえ～～～～", "　何者ﾝだろーと黙っちゃあいねえッ！」"); break;
    default: return;
  }
  gHeroState.scoldLinesSpoken = count;
}

void SpeakPersonaLines() {
  const int count = gHeroState.altPersonaCounter;
  if (count != gHeroState.personaLinesSpoken) gHeroState.personaLinesSpoken = 0;
  if (gHeroState.personaLinesSpoken != 0) return;
  struct Lines {
    int count;
    const char* first;
    const char* second;
  };
  static constexpr Lines kLines[] = {
      {10, "「今 ボスから電話があったんだ…", "　　　　僕の任務は…」"},
      {15, "「えーと…　なんだっけ…」", ""},
      {20, "「…やばい…！ このままここに", "　　　ボケッとしてるのはやばいぞッ！」"},
      {25, "「すぐにも襲われそうだッ！」", ""},
      {30, "「ど…どこにいるんですか？", "　　　　ボス！！」"},
      {35, "「オレの近くにいるのですかッ？」", ""},
      {40, "「いるならすぐに来て下さい！」", ""},
      {45, "「足に力が入らないんです…」", ""},
  };
  for (const Lines& l : kLines) {
    if (l.count != count) continue;
    char first[80];
    std::snprintf(first, sizeof first, "%s%s", scenelines::kSecondPersona, l.first);
    Speak(first, l.second);
    gHeroState.personaLinesSpoken = count;
    return;
  }
}

bool IsWall(int x, int y) { return TileAt(x, y) == kTileWall; }

// The scold attacks the first neighbour with any monster on it: left, right,
// down, up, then the diagonals past no wall corner.
bool AttackNeighbour() {
  static constexpr int kDirs[8] = {4, 6, 2, 8, 1, 3, 7, 9};
  for (int dir : kDirs) {
    const int x = gHeroState.heroX + DirDx(dir), y = gHeroState.heroY + DirDy(dir);
    if (LiveMonsterAt(x, y) == 0 || IsWall(x, y)) continue;
    if (DirDx(dir) != 0 && DirDy(dir) != 0 && (IsWall(gHeroState.heroX, y) || IsWall(x, gHeroState.heroY))) continue;
    gHeroState.heroFacing = static_cast<uint8_t>(dir);
    gEffectState.attackAnimStep = 1;
    ActInFacingDirection();
    return true;
  }
  return false;
}

// The walls of the 3 by 3 block round the (clamped) hero: bit 0 up-left,
// 1 up, 2 up-right, 3 left, 4 centre, 5 right, 6 down-left, 7 down,
// 8 down-right.
struct WalkArea {
  int x, y;
  unsigned walls;
};

unsigned Bit(int dx, int dy) { return 1u << ((dy + 1) * 3 + (dx + 1)); }

WalkArea MeasureArea() {
  WalkArea a{gHeroState.heroX < 5 ? 5 : gHeroState.heroX > 56 ? 56 : gHeroState.heroX, gHeroState.heroY < 5 ? 5 : gHeroState.heroY > 37 ? 37 : gHeroState.heroY, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (IsWall(a.x + dx, a.y + dy)) a.walls |= Bit(dx, dy);
  return a;
}

// A step in `dir` is free: the cell is neither water nor taken by a monster,
// and neither it nor, for a diagonal, either side cell is wall.
bool StepFree(const WalkArea& a, int dir) {
  const int dx = DirDx(dir), dy = DirDy(dir);
  const int x = a.x + dx, y = a.y + dy;
  if (TileAt(x, y) == kTileWater || MonsterSlotAt(x, y) != 0) return false;
  unsigned need = Bit(dx, dy);
  if (dx != 0 && dy != 0) need |= Bit(dx, 0) | Bit(0, dy);
  return (a.walls & need) == 0;
}

void TakeStep(int dir) {
  gHeroState.heroFacing = static_cast<uint8_t>(dir);
  gHeroState.heroX = static_cast<uint8_t>(gHeroState.heroX + DirDx(dir));
  gHeroState.heroY = static_cast<uint8_t>(gHeroState.heroY + DirDy(dir));
  ValidateHeroStep();
}

// The exit the walker heads for, by the facing he entered the room with.
bool FindExitTarget(int& tx, int& ty) {
  if (gHeroState.heroRoom < 1 || gHeroState.heroRoom > 12) return false;
  if (gHeroState.roomEntryFacing == 0) gHeroState.roomEntryFacing = 2;
  int order[4];
  switch (gHeroState.roomEntryFacing) {
    case 4: order[0] = 4, order[1] = 2, order[2] = 1, order[3] = 3; break;
    case 6: order[0] = 1, order[1] = 3, order[2] = 4, order[3] = 2; break;
    case 8: order[0] = 2, order[1] = 1, order[2] = 3, order[3] = 4; break;
    case 2: order[0] = 3, order[1] = 4, order[2] = 2, order[3] = 1; break;
    default: return false;
  }
  RoomRecord& room = gFloorState.rooms[gHeroState.heroRoom];
  for (int n : order) {
    const RoomExitCell& e = RoomExit(room, n);
    if (e.x == 0 || IsWall(e.x, e.y)) continue;
    tx = e.x;
    ty = e.y;
    return true;
  }
  return false;
}

// The scold's quarry: the first visible monster in the hero's room or in a
// corridor cell at its edge.
bool FindMonsterTarget(int& tx, int& ty) {
  const int room = gHeroState.heroRoom;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == 0 || m.kind == 53 || m.invisible != 0 || !InGrid(m.x, m.y)) continue;
    const int tile = TileAt(m.x, m.y);
    bool near = tile == room;
    if (tile == kTileCorridor) {
      near = TileAt(m.x - 1, m.y) == room || TileAt(m.x + 1, m.y) == room || TileAt(m.x, m.y + 1) == room ||
             TileAt(m.x, m.y - 1) == room;
    }
    if (!near) continue;
    tx = m.x;
    ty = m.y;
    return true;
  }
  return false;
}

// The candidate steps toward a target, best first; returns their number.
int StepsToward(int tx, int ty, int out[3]) {
  const int dx = tx - gHeroState.heroX, dy = ty - gHeroState.heroY;
  auto set = [out](int a, int b, int c) {
    out[0] = a, out[1] = b, out[2] = c;
    return 3;
  };
  if (dx < 0 && dy > 0) return dx < -1 && dy == 1 ? set(1, 4, 2) : set(1, 2, 4);
  if (dx < 0 && dy < 0) return dx < -1 && dy == -1 ? set(7, 4, 8) : set(7, 8, 4);
  if (dx > 0 && dy > 0) return dx > 1 && dy == 1 ? set(3, 6, 2) : set(3, 2, 6);
  if (dx > 0 && dy < 0) return dx > 1 && dy == -1 ? set(9, 6, 8) : set(9, 8, 6);
  if (dy == 0 && dx < 0) return set(4, 7, 1);
  if (dy == 0 && dx > 0) return set(6, 3, 9);
  if (dx == 0 && dy < 0) return set(8, 9, 7);
  if (dx == 0 && dy > 0) return set(2, 1, 3);
  return 0;
}

void WalkToward(const WalkArea& a, int tx, int ty) {
  int steps[3];
  const int n = StepsToward(tx, ty, steps);
  for (int i = 0; i < n; ++i) {
    if (!StepFree(a, steps[i])) continue;
    TakeStep(steps[i]);
    return;
  }
  switch (gHeroState.roomEntryFacing) {
    case 2: gHeroState.roomEntryFacing = 4; break;
    case 4: gHeroState.roomEntryFacing = 8; break;
    case 8: gHeroState.roomEntryFacing = 6; break;
    case 6: gHeroState.roomEntryFacing = 2; break;
    default: gHeroState.roomEntryFacing = 2; break;
  }
  gHeroState.heroStayed = 1;
  ValidateHeroStep();
}

// Along a corridor: forward, the hero's left, his right, back.
void FollowCorridor(const WalkArea& a) {
  struct Row {
    int facing;
    int tries[4];
    int blockedFacing;
  };
  static constexpr Row kRows[8] = {
      {2, {2, 6, 4, 8}, 8}, {4, {4, 2, 8, 6}, 6}, {8, {8, 4, 6, 2}, 2}, {6, {6, 8, 2, 4}, 4},
      {3, {2, 6, 4, 8}, 2}, {1, {4, 2, 8, 6}, 4}, {7, {8, 4, 6, 2}, 8}, {9, {6, 8, 2, 4}, 6},
  };
  for (const Row& r : kRows) {
    if (r.facing != gHeroState.heroFacing) continue;
    for (int dir : r.tries) {
      if (!StepFree(a, dir)) continue;
      TakeStep(dir);
      return;
    }
    gHeroState.heroFacing = static_cast<uint8_t>(r.blockedFacing);
    break;
  }
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
}

}  // namespace

void RunForcedWalk() {
  if (gFrameState.keyCounters[kKeyQ] == 1 && ButtonCounter(kButtonDiagonal) == 1) {
    PromptGiveUp();
    return;
  }
  if (gHeroState.scoldEpisodeTurns >= 1) SpeakScoldLines();
  if (gHeroState.altPersonaCounter >= 1) SpeakPersonaLines();

  if (gHeroState.heroRoom == kTileCorridor) {
    switch (gHeroState.heroFacing) {
      case 1: gHeroState.heroFacing = 4; break;
      case 7: gHeroState.heroFacing = 8; break;
      case 9: gHeroState.heroFacing = 6; break;
      case 3:
      case 0: gHeroState.heroFacing = 2; break;
      default: break;
    }
  }
  if (gHeroState.altPersonaCounter == 0 && AttackNeighbour()) return;

  const WalkArea area = MeasureArea();
  int tx = 0, ty = 0;
  bool target = false;
  if (gHeroState.heroRoom != kTileCorridor) {
    target = FindExitTarget(tx, ty);
    if (gHeroState.altPersonaCounter == 0) target = FindMonsterTarget(tx, ty) || target;
  }
  if (target) {
    WalkToward(area, tx, ty);
  } else {
    FollowCorridor(area);
  }
}
