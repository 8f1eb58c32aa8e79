// The hero's shots.
#include "hero/shooting.h"

#include <cstdio>
#include <vector>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_contract.h"
#include "effects/effects_state.h"  // up: sets the hit effect in front
#include "effects/small_overlays.h"  // up: sets the flight overlays
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/play_frame.h"
#include "hub/hub_state.h"  // up: notes the story's progress
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/items_state.h"
#include "items/thrown_hits.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "render/hero_figures.h"  // up: sets the shot's impact
#include "render/hero_sprite.h"  // up: sets the hero's firing poses
#include "render/render_state.h"  // up: sets what the picture shows
#include "run/run_state.h"

uint8_t gSteeredShotRequest = 0;
uint8_t gAirShotRequest = 0;
uint8_t gBombShotFollowUp = 0;
int32_t gShotPierceCount = 0;
uint8_t gShotStopped = 0;
uint8_t gShotTargetFound = 0;

namespace {

using disc::Line;

// Shot kinds with rules of their own.
constexpr int kBouncing = 402;
constexpr int kLobbed = 403;
constexpr int kMelting = 410;
constexpr int kPiercing = 411;
constexpr int kShortRange = 413;
constexpr int kThroughWalls = 416;
constexpr int kPressShot = 487;
constexpr int kBombShot = 488;
constexpr int kAirBullet = 489;
constexpr int kSteered = 490;
constexpr int kAbilityShot = 698;
constexpr int kSpitShot = 699;
// The figure the time-erase DISC leaves: shots fly past it.
constexpr int kPassedKind = 50;
// The fixer: he stops bullets in his wounds.
constexpr int kFixer = 181;
constexpr int kFixerOutcries = 5;
constexpr int kFixerStoryFlag = 44;

constexpr int kRange = 20;
constexpr int kShortRangeCells = 10;
constexpr int kAbilityRange = 4;
// The flight stays in the hero's walking area.
constexpr int kMinX = 5;
constexpr int kMaxX = 56;
constexpr int kMinY = 5;
constexpr int kMaxY = 37;
constexpr int kSelfShotDamage = 10;
constexpr int kSteerFrames = 7;

constexpr Line kNoTargetLines[2] = {"「撃つ相手がいないよォ～ッ！」", "「どこを狙えってんだァーッ！？」"};
constexpr Line kFixerOutcryLines[kFixerOutcries][2] = {
    {"「ぐあっ！？　い…痛えッ！」", ""},
    {"「うぐぐ…痛えじゃねえか", "　くそったれがァ～ッ！」"},
    {"「何度も何度も同じ所を", "　撃ちやがってェーッ！！」"},
    {"「フフフ…また狙ってくると思ったぜ", "　傷口は固めてあるッ！　ムダだ！」"},
    {"「ま…まさか…狙ってるのは", "　止めた弾丸の方かァーッ！？」"},
};
constexpr Line kHeroRemarkLines[4][2] = {
    {"「おまえの同じ傷口だけを", "　ずっと狙い続けていたのさ」"},
    {"「傷口に止まった弾丸に", "　もう一発撃ちこめば…」"},
    {"「治ってようがいまいが", "　一発分深く頭にめりこむッ！」"},
    {"「それでも不死身だってんなら", "　それはそれで仕方ないがな」"},
};

void SetDirection(int dir) {
  gShotDirection = dir;
  gEffectFrameX = ShotPictureOffset(dir);
}

bool IsFreeShot(int kind) { return kind == kSpitShot || kind == kAbilityShot || (kind >= kPressShot && kind <= kSteered); }

bool IsDiagonal(int dir) { return dir == 1 || dir == 3 || dir == 7 || dir == 9; }

// The shot's kind: the selected item's, unless a request names a free shot
// (tested in order, the later winning).
int ShotKind() {
  const ItemRecord* item = SelectedItemRecord();
  int kind = item != nullptr ? item->kind : 0;
  if (gShootAfterUse == 1) kind = kSpitShot;
  if (gAbilityShotRequest == 1) kind = kAbilityShot;
  if (gSteeredShotRequest == 1) kind = kSteered;
  if (gAirShotRequest == 2) kind = kPressShot;
  if (gAirShotRequest == 1) kind = kAirBullet;
  const bool bombDisc = gEquippedAbilityKind == 112 || gEquippedAbilityKind == 394;
  if ((gAirShotRequest != 0 && bombDisc) || (gAirShotRequest == 1 && gBombShotFollowUp == 1)) {
    kind = kBombShot;
    gBombShotFollowUp = 1;
  }
  return kind;
}

// The hit effect on a cell of the view.
void HitEffectOnCell(int x, int y) {
  gHitFxFrame = 1;
  gHitFxAtCell = 1;
  gHitFxX = x - gHeroX + 4;
  gHitFxY = y - gHeroY + 4;
}

// The shot's own impact picture for `frames` frames.
void PlayImpact(int frames) {
  gShotImpactOn = 1;
  PresentFrames(frames);
  gShotImpactOn = 0;
  gHitFxAtCell = 0;
}

// A bouncing shot met the wall (wx, wy) coming from (px, py): the new
// direction by the free cells round the wall.
int BounceDirection(int dir, int px, int py, int wx, int wy) {
  const int l = ClampX(wx - 1);
  const int r = ClampX(wx + 1);
  const int u = ClampY(wy - 1);
  const int d = ClampY(wy + 1);
  struct Test {
    int x, y, dir;
    bool final;
  };
  std::vector<Test> tests;
  switch (dir) {
    case 4: tests = {{r, wy, 6, false}, {px, d, 2, false}, {px, u, 8, true}}; break;
    case 6: tests = {{l, wy, 4, false}, {px, u, 8, false}, {px, d, 2, true}}; break;
    case 8:
    case 7:
    case 9: tests = {{px, d, 2, false}, {l, py, 4, false}, {r, py, 6, false}}; break;
    case 2:
    case 1:
    case 3: tests = {{px, u, 8, false}, {r, py, 6, false}, {l, py, 4, true}}; break;
    default: break;
  }
  int result = dir;
  for (const Test& t : tests) {
    if (TileAt(t.x, t.y) == kTileWall) continue;
    result = t.dir;
    if (t.final) break;
  }
  return result;
}

// The fixer (kind 181) takes the kind-403 bullet in a wound: each hit makes
// him cry out more; the fifth drives the stopped bullet home.
void RunFixerReaction(int slot) {
  MonsterRecord& m = gMonsters[slot];
  if (m.kind != kFixer || m.order != 0 || m.sleep != 0 || m.kindParam >= kFixerOutcries) return;
  m.kindParam += 1;
  WaitForConfirmKey();
  PlaySoundEffect(173);
  const Line* outcry = kFixerOutcryLines[m.kindParam - 1];
  PostMessageReplace(1, outcry[0].c_str(), outcry[1].c_str());
  if (m.kindParam == kFixerOutcries) {
    WaitForConfirmKey();
    ResolveThrownItemHit();
    for (int i = 0; i < 4; ++i) {
      PostMessageAppend(1, kHeroRemarkLines[i][0].c_str(), kHeroRemarkLines[i][1].c_str());
      if (i == 3) gEventFlags[kFixerStoryFlag] = 1;
      if (i < 3) WaitForConfirmKey();
    }
  }
  WaitForConfirmKey();
  PresentFrames(10);
  gMessageVisible = 0;
}

// The flight of every kind but 403. Returns whether it struck something.
bool Fly(int kind) {
  SetDirection(gHeroFacing);
  gShotInFlight = 1;
  const int range = kind == kShortRange ? kShortRangeCells : kind == kAbilityShot ? kAbilityRange : kRange;
  gShotPierceCount = 0;
  bool hit = false;
  for (int step = 0; step < range; ++step) {
    const int px = gFlightX;
    const int py = gFlightY;
    gFlightX += DirDx(gShotDirection);
    gFlightY += DirDy(gShotDirection);
    if (gFlightX < kMinX || gFlightX > kMaxX || gFlightY < kMinY || gFlightY > kMaxY) {
      gFlightX = px;
      gFlightY = py;
      break;
    }
    if (TileAt(gFlightX, gFlightY) == kTileWall && kind != kThroughWalls) {
      if (kind == kBouncing) {
        SetDirection(BounceDirection(gShotDirection, px, py, gFlightX, gFlightY));
        gFlightX = px;
        gFlightY = py;
      } else if (kind == kBombShot) {
        ResolveThrownItemHit();
        break;
      } else {
        if (kind == kMelting && !IsDiagonal(gShotDirection)) {
          if (gTileset == 1 || gTileset == 7 || gTileset == 16 || gInHub != 0) break;
          PlaySoundEffect(123);
          gTileMap[GridIndex(gFlightX, gFlightY)] = kTileCorridor;
          for (int v = 2; v <= 6; ++v) {
            gShotDigCounter = static_cast<uint8_t>(v);
            PresentFrames(2);
          }
          gShotDigCounter = 0;
        }
        if (kind == 400 || kind == 401 || kind == 407 || kind == kAbilityShot) HitEffectOnCell(gFlightX, gFlightY);
        gShotInFlight = 0;
        PlayImpact(kind == kAbilityShot ? 11 : 8);
        hit = true;
        break;
      }
    }
    const int m = LiveMonsterAt(gFlightX, gFlightY);
    if (m != 0 && gMonsters[m].kind != kPassedKind) {
      if (kind != kPiercing) gShotInFlight = 0;
      ResolveThrownItemHit();
      hit = true;
      if (kind != kPiercing || gShotStopped == 1) break;
      ++gShotPierceCount;
    }
    if (gHeroCellMark[GridIndex(gFlightX, gFlightY)] == 1 && (kind == kBouncing || kind == kSteered)) {
      ApplySelfShotDamage();
      break;
    }
    if (kind == kSteered) {
      // A closed window ends the program; the exit handlers save the slot.
      if (PumpModalFrame() != 0) break;
      const int steer = HeldStepDirection();
      if (steer != 0) SetDirection(steer);
      for (int f = 0; f < kSteerFrames; ++f) {
        gShotSubStep = f;
        PresentFrame();
      }
      gShotSubStep = kSteerFrames;
    } else {
      gFlightHalfStep = 1;
      PresentFrame();
      gFlightHalfStep = 0;
    }
  }
  gShotSubStep = 0;
  gShotInFlight = 0;
  return hit;
}

// The kind-403 shot's end: the target found takes the hit.
void HitLobTarget() {
  SayShotWithoutTargetLine();
  if (gShotTargetFound != 1) return;
  const int m = LiveMonsterAt(gFlightX, gFlightY);
  if (m == 0 || gMonsters[m].kind == kPassedKind || (gMonsters[m].flags & 0x10) != 0) return;
  ResolveThrownItemHit();
  if (IsLiveSlot(m)) RunFixerReaction(m);
}

// One count of the shooting item used: the bag's (or the open container's)
// item, or the one under the hero.
void UseAmmunition() {
  if (gSelFromFloor == 1) {
    UseChargeOfFloorItem(FloorItemAt(gHeroX, gHeroY));
    gSelFromFloor = 0;
  } else {
    UseChargeOfCarriedItem();
  }
}

void EndShotRequests() {
  gShootAfterUse = 0;
  gAbilityShotRequest = 0;
  gSteeredShotRequest = 0;
  gAirShotRequest = 0;
}

}  // namespace

void FireShot() {
  const bool fromButton = gShotFromButton == 1;
  gShotFromButton = 0;
  if (fromButton && gEquippedShotKind == 0) {
    PostMessageReplace(1, "射撃DISCを装備していないぞ");
    PresentFrames(3);
    return;
  }
  if (fromButton) {
    // The shoot command shoots the worn item in the bag.
    gSelItemSource = 0;
    gSelFromFloor = 0;
  }
  const int kind = ShotKind();
  if (kind == 0) {
    // Nothing selected to shoot with: nothing happens.
    EndShotRequests();
    return;
  }
  gHeroActionSprite = kind;
  gFlightLanding = 0;

  // The firing pose.
  gShotSubStep = 0;
  gFlightX = gHeroX;
  gFlightY = gHeroY;
  gShotFigureFade = 2;
  PresentFrame();
  gShotFigureFade = 4;
  PresentFrame();
  gShotFigureFade = 6;
  PresentFrames(3);
  gHeroRecoilOn = 1;
  gShotFigureFade = 0;
  if (kind != kAbilityShot && kind != kLobbed) gHeroFormStep = 1;
  gShotFlashFrame = 1;
  if (kind == kLobbed) gHeroHandSign = 1;
  PlayShotSound();

  bool hit = false;
  if (kind != kLobbed) hit = Fly(kind);

  gShotStopped = 0;
  if (kind == kAbilityShot && !hit) {
    HitEffectOnCell(gFlightX, gFlightY);
    PlayImpact(11);
  }
  if (kind == kLobbed) HitLobTarget();

  PresentFrames(2);
  if (!IsFreeShot(kind)) UseAmmunition();
  gHeroHandSign = 0;
  gChargeUsedUp = 0;
  gShotTargetFound = 0;
  gShotPierceCount = 0;
  EndShotRequests();
  gHeroStayed = 1;
  gTurnTaken = 1;
}

void SayShotWithoutTargetLine() {
  gShotTargetFound = 0;
  gLobStartX = gFlightX;
  gLobStartY = gFlightY;
  gShotInFlight = 0;

  // The candidates, each monster as often as it counts.
  std::vector<int> candidates;
  const int heroRoom = TileAt(gHeroX, gHeroY);
  static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  int room = heroRoom;
  if (!IsRoomTile(heroRoom)) {
    room = 0;
    for (const auto& s : kSides) {
      const int t = TileAt(gHeroX + s[0], gHeroY + s[1]);
      if (IsRoomTile(t)) room = t;
    }
  }
  for (int m = 1; m <= gMonsterCount && m < kMaxMonsters; ++m) {
    const MonsterRecord& mon = gMonsters[m];
    if (mon.kind == 0 || mon.kind == kPassedKind || (mon.flags & kCompanionFlags) != 0) continue;
    if (IsRoomTile(heroRoom)) {
      if (mon.room == heroRoom) candidates.push_back(m);
      if (mon.room == kTileCorridor) {
        for (const auto& s : kSides) {
          if (TileAt(mon.x + s[0], mon.y + s[1]) == heroRoom) candidates.push_back(m);
        }
      }
    } else {
      if (room != 0 && mon.room == room) candidates.push_back(m);
      const int dx = mon.x - gHeroX;
      const int dy = mon.y - gHeroY;
      if ((dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1))) candidates.push_back(m);
    }
  }

  if (!candidates.empty() && gInHub == 0) {
    const int target = candidates[GetRand(static_cast<int>(candidates.size()) - 1)];
    gFlightX = gMonsters[target].x;
    gFlightY = gMonsters[target].y;
    gLobLandX = gFlightX;
    gLobLandY = gFlightY;
    gShotTargetFound = 1;
    gShotInFlight = 1;
    for (gLobStep = 1; gLobStep <= 24; ++gLobStep) PresentFrame();
    gLobStep = 0;
    gShotInFlight = 0;
    return;
  }
  PlaySoundEffect(173);
  PostMessageReplace(1, kNoTargetLines[0].c_str(), kNoTargetLines[1].c_str());
  PresentFrames(10);
}

void ApplySelfShotDamage() {
  HurtHero(kSelfShotDamage, kSelfShotDeathCause, {});
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, "%dのダメージを喰らった。", kSelfShotDamage);
  PostMessageReplace(4, "自分の撃った弾丸が脳天に命中！", line);
  gHitFxFront = 1;
  gHitFxFrame = 1;
  PlaySoundEffect(105);
  PresentFrames(10);
  gHitFxFront = 0;
}
