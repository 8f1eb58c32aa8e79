// The hero's shots.
#include "hero/shooting.h"

#include <cstdio>
#include <vector>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_contract.h"
#include "stage/effects_state.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/container_breaks.h"
#include "items/items_state.h"
#include "items/thrown_hits.h"
#include "kit/kit.h"
#include "monsters/hero_damage.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace {

using disc::Line;

// Shot kinds with rules of their own.
constexpr int kBouncing = 402;
constexpr int kLobbed = 403;
constexpr int kMelting = 410;
constexpr int kPiercing = 411;
constexpr int kShortRange = 413;
constexpr int kThroughWalls = 416;
// Kinds 487 to 490 must stay contiguous, because IsFreeShot tests them as one range.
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
// Sizes the outcry table and also caps the wound count kept in the fixer's kindParam, so the two
// can't drift apart.
constexpr int kFixerOutcries = 5;
constexpr int kFixerStoryFlag = 44;

constexpr int kRange = 20;
constexpr int kShortRangeCells = 10;
constexpr int kAbilityRange = 4;
// The flight stays in the hero's walking area.
constexpr int kMinX = 5;
// Both ends of the area are inclusive: a shot may enter x 56 and y 37, and the flight ends on the
// step beyond.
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
// All four remarks are shown in a row after the fifth hit, unlike the outcries, which come one per
// hit.
constexpr Line kHeroRemarkLines[4][2] = {
    {"「おまえの同じ傷口だけを", "　ずっと狙い続けていたのさ」"},
    {"「傷口に止まった弾丸に", "　もう一発撃ちこめば…」"},
    {"「治ってようがいまいが", "　一発分深く頭にめりこむッ！」"},
    {"「それでも不死身だってんなら", "　それはそれで仕方ないがな」"},
};

// Turning the shot goes through here, so that its flight direction and its picture offset change
// together.
void SetDirection(int dir) {
  gEffectState.shotDirection = dir;
  gEffectState.effectFrameX = ShotPictureOffset(dir);
}

// Free shots spend no ammunition: FireShot skips UseAmmunition for them.
bool IsFreeShot(int kind) { return kind == kSpitShot || kind == kAbilityShot || (kind >= kPressShot && kind <= kSteered); }

bool IsDiagonal(int dir) { return dir == 1 || dir == 3 || dir == 7 || dir == 9; }

// The shot's kind: the selected item's, unless a request names a free shot
// (tested in order, the later winning).
int ShotKind() {
  const ItemRecord* item = SelectedItemRecord();
  // Kind 0 stands for nothing to shoot with, and FireShot then ends without a shot. A request
  // below still replaces it, so a free shot needs no selected item.
  int kind = item != nullptr ? item->kind : 0;
  if (gHeroState.shootAfterUse == 1) kind = kSpitShot;
  if (gHeroState.abilityShotRequest == 1) kind = kAbilityShot;
  if (gHeroState.steeredShotRequest == 1) kind = kSteered;
  if (gHeroState.airShotRequest == 2) kind = kPressShot;
  if (gHeroState.airShotRequest == 1) kind = kAirBullet;
  const bool bombDisc = gItemState.equippedAbilityKind == 112 || gItemState.equippedAbilityKind == 394;
  // Either DISC turns both air requests (1 and 2) into the bomb shot. Once bombShotFollowUp is
  // set, request 1 stays a bomb shot even without the DISC, and EndShotRequests does not clear
  // that mark.
  if ((gHeroState.airShotRequest != 0 && bombDisc) || (gHeroState.airShotRequest == 1 && gHeroState.bombShotFollowUp == 1)) {
    kind = kBombShot;
    gHeroState.bombShotFollowUp = 1;
  }
  return kind;
}

// The hit effect on a cell of the view.
void HitEffectOnCell(int x, int y) {
  gRenderState.hitFxFrame = 1;
  gHeroState.hitFxAtCell = 1;
  // The hero's cell is (4, 4) in view coordinates. With the hero at (20, 10), a hit on (22, 9) is
  // drawn at (6, 3).
  gHeroState.hitFxX = x - gHeroState.heroX + 4;
  gHeroState.hitFxY = y - gHeroState.heroY + 4;
}

// The shot's own impact picture for `frames` frames.
void PlayImpact(int frames) {
  gRenderState.shotImpactOn = 1;
  PresentFrames(frames);
  gRenderState.shotImpactOn = 0;
  // Drops the mark set by HitEffectOnCell, so that function has to be called before this one.
  gHeroState.hitFxAtCell = 0;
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
  // Tests run in order and a later free cell overrides an earlier one. A shot flying in direction
  // 4 turns back to 6 if the cell it came from is free, to 2 if the cell below that is free too,
  // and to 8 whenever the cell above is free.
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
  // With no free cell among those tested, the shot keeps its direction.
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
  MonsterRecord& m = gFloorState.monsters[slot];
  // Only an awake fixer with order 0 reacts, and after the fifth hit he no longer does.
  if (m.kind != kFixer || m.order != 0 || m.sleep != 0 || m.kindParam >= kFixerOutcries) return;
  // Raised before the lookup, so the count runs 1 to 5 and the outcry index 0 to 4.
  m.kindParam += 1;
  WaitForConfirmKey();
  PlaySoundEffect(173);
  const Line* outcry = kFixerOutcryLines[m.kindParam - 1];
  PostMessageReplace(1, outcry[0].c_str(), outcry[1].c_str());
  if (m.kindParam == kFixerOutcries) {
    WaitForConfirmKey();
    // The fifth bullet resolves a second hit on the same cell, on top of the one HitLobTarget
    // already dealt. The record m is not read after this, since the hit may have ended the
    // monster.
    ResolveThrownItemHit();
    for (int i = 0; i < 4; ++i) {
      PostMessageAppend(1, kHeroRemarkLines[i][0].c_str(), kHeroRemarkLines[i][1].c_str());
      if (i == 3) gHubState.eventFlags[kFixerStoryFlag] = 1;
      // The last remark needs no wait of its own, because the wait after this block covers it.
      if (i < 3) WaitForConfirmKey();
    }
  }
  WaitForConfirmKey();
  PresentFrames(10);
  gFrameState.messageVisible = 0;
}

// The flight of every kind but 403. Returns whether it struck something.
bool Fly(int kind) {
  // The facing gives only the starting direction; a bounce or the player's steering can change it
  // during the flight.
  SetDirection(gHeroState.heroFacing);
  gEffectState.shotInFlight = 1;
  const int range = kind == kShortRange ? kShortRangeCells : kind == kAbilityShot ? kAbilityRange : kRange;
  gHeroState.shotPierceCount = 0;
  bool hit = false;
  for (int step = 0; step < range; ++step) {
    const int px = gHeroState.flightX;
    const int py = gHeroState.flightY;
    // The step comes before the tests, so the first cell examined is the one in front of the hero,
    // not his own.
    gHeroState.flightX += DirDx(gEffectState.shotDirection);
    gHeroState.flightY += DirDy(gEffectState.shotDirection);
    if (gHeroState.flightX < kMinX || gHeroState.flightX > kMaxX || gHeroState.flightY < kMinY || gHeroState.flightY > kMaxY) {
      // Stepping back to the last cell inside the area keeps the position valid for the impact
      // that FireShot may still draw there.
      gHeroState.flightX = px;
      gHeroState.flightY = py;
      break;
    }
    if (TileAt(gHeroState.flightX, gHeroState.flightY) == kTileWall && kind != kThroughWalls) {
      if (kind == kBouncing) {
        // A bounce uses up one step of the range and puts the shot back on the cell before the
        // wall. The tests below then run on that cell, so a shot bounced off a wall right beside
        // the hero hits him at once.
        SetDirection(BounceDirection(gEffectState.shotDirection, px, py, gHeroState.flightX, gHeroState.flightY));
        gHeroState.flightX = px;
        gHeroState.flightY = py;
      } else if (kind == kBombShot) {
        ResolveThrownItemHit();
        break;
      } else {
        if (kind == kMelting && !IsDiagonal(gEffectState.shotDirection)) {
          // On these tilesets and in the hub the wall can't be melted, and the shot ends here
          // without an impact picture.
          if (gFloorState.tileset == 1 || gFloorState.tileset == 7 || gFloorState.tileset == 16 || gFloorState.inHub != 0) break;
          PlaySoundEffect(123);
          // The wall cell becomes corridor, then the dig picture runs through steps 2 to 6 at two
          // frames each, ten frames in all. The shot still ends at this cell with its impact.
          gFloorState.tileMap[GridIndex(gHeroState.flightX, gHeroState.flightY)] = kTileCorridor;
          for (int v = 2; v <= 6; ++v) {
            gEffectState.shotDigCounter = static_cast<uint8_t>(v);
            PresentFrames(2);
          }
          gEffectState.shotDigCounter = 0;
        }
        if (kind == 400 || kind == 401 || kind == 407 || kind == kAbilityShot) HitEffectOnCell(gHeroState.flightX, gHeroState.flightY);
        gEffectState.shotInFlight = 0;
        PlayImpact(kind == kAbilityShot ? 11 : 8);
        hit = true;
        break;
      }
    }
    const int m = LiveMonsterAt(gHeroState.flightX, gHeroState.flightY);
    if (m != 0 && gFloorState.monsters[m].kind != kPassedKind) {
      if (kind != kPiercing) gEffectState.shotInFlight = 0;
      ResolveThrownItemHit();
      hit = true;
      // A piercing shot flies on through the monster, counting it, until shotStopped is 1; any
      // other kind ends at its first monster.
      if (kind != kPiercing || gHeroState.shotStopped == 1) break;
      ++gHeroState.shotPierceCount;
    }
    // Only the bouncing and the steered shot can come back to the hero, so other kinds skip this
    // test.
    if (gFloorState.heroCellMark[GridIndex(gHeroState.flightX, gHeroState.flightY)] == 1 && (kind == kBouncing || kind == kSteered)) {
      ApplySelfShotDamage();
      break;
    }
    if (kind == kSteered) {
      // A closed window ends the program; the exit handlers save the slot.
      if (PumpModalFrame() != 0) break;
      const int steer = HeldStepDirection();
      // With no direction held, the shot keeps its course. The new direction applies from the next
      // cell on.
      if (steer != 0) SetDirection(steer);
      // A steered shot spends seven frames on each cell instead of one, which gives the player
      // time to turn it.
      for (int f = 0; f < kSteerFrames; ++f) {
        gEffectState.shotSubStep = f;
        PresentFrame();
      }
      gEffectState.shotSubStep = kSteerFrames;
    } else {
      gEffectState.flightHalfStep = 1;
      PresentFrame();
      gEffectState.flightHalfStep = 0;
    }
  }
  // The loop has many exits, some with the shot still marked in flight, so both values are reset
  // here for all of them.
  gEffectState.shotSubStep = 0;
  gEffectState.shotInFlight = 0;
  return hit;
}

// The kind-403 shot's end: the target found takes the hit.
void HitLobTarget() {
  SayShotWithoutTargetLine();
  if (gHeroState.shotTargetFound != 1) return;
  // The target was drawn inside the call above and is known here only by its cell, so its slot is
  // looked up again.
  const int m = LiveMonsterAt(gHeroState.flightX, gHeroState.flightY);
  if (m == 0 || gFloorState.monsters[m].kind == kPassedKind || (gFloorState.monsters[m].flags & 0x10) != 0) return;
  ResolveThrownItemHit();
  // The hit may have killed the monster, so the slot is checked before the fixer's reaction
  // touches it.
  if (IsLiveSlot(m)) RunFixerReaction(m);
}

// One count of the shooting item used: the bag's (or the open container's)
// item, or the one under the hero.
void UseAmmunition() {
  if (gItemState.selFromFloor == 1) {
    UseChargeOfFloorItem(FloorItemAt(gHeroState.heroX, gHeroState.heroY));
    gItemState.selFromFloor = 0;
  } else {
    UseChargeOfCarriedItem();
  }
}

void EndShotRequests() {
  // ShotKind reads all of these requests, so one left set would decide the kind of the next shot.
  gHeroState.shootAfterUse = 0;
  gHeroState.abilityShotRequest = 0;
  gHeroState.steeredShotRequest = 0;
  gHeroState.airShotRequest = 0;
}

}  // namespace

void FireShot() {
  const bool fromButton = gHeroState.shotFromButton == 1;
  // Cleared before any early return, so the button press can't carry over to a later shot that
  // some other action requests.
  gHeroState.shotFromButton = 0;
  if (fromButton && gItemState.equippedShotKind == 0) {
    PostMessageReplace(1, "射撃DISCを装備していないぞ");
    PresentFrames(3);
    return;
  }
  if (fromButton) {
    // The shoot command shoots the worn item in the bag.
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
  }
  const int kind = ShotKind();
  if (kind == 0) {
    // Nothing selected to shoot with: nothing happens.
    EndShotRequests();
    return;
  }
  gHeroState.heroActionSprite = kind;
  gItemState.flightLanding = 0;

  // The firing pose.
  gEffectState.shotSubStep = 0;
  // Both flight types start from this cell: Fly steps on from it, and the lob takes it as its
  // starting point.
  gHeroState.flightX = gHeroState.heroX;
  gHeroState.flightY = gHeroState.heroY;
  gRenderState.shotFigureFade = 2;
  PresentFrame();
  gRenderState.shotFigureFade = 4;
  PresentFrame();
  gRenderState.shotFigureFade = 6;
  PresentFrames(3);
  gRenderState.heroRecoilOn = 1;
  gRenderState.shotFigureFade = 0;
  if (kind != kAbilityShot && kind != kLobbed) gRenderState.heroFormStep = 1;
  gEffectState.shotFlashFrame = 1;
  if (kind == kLobbed) gRenderState.heroHandSign = 1;
  PlayShotSound();

  bool hit = false;
  if (kind != kLobbed) hit = Fly(kind);

  gHeroState.shotStopped = 0;
  // An ability shot that reaches the end of its range still bursts, on the last cell it got to.
  // One that struck a wall or a monster was already handled in Fly.
  if (kind == kAbilityShot && !hit) {
    HitEffectOnCell(gHeroState.flightX, gHeroState.flightY);
    PlayImpact(11);
  }
  if (kind == kLobbed) HitLobTarget();

  PresentFrames(2);
  // A lob that found no target and a shot that hit nothing cost ammunition too, and the turn is
  // taken either way.
  if (!IsFreeShot(kind)) UseAmmunition();
  gRenderState.heroHandSign = 0;
  gItemState.chargeUsedUp = 0;
  gHeroState.shotTargetFound = 0;
  gHeroState.shotPierceCount = 0;
  EndShotRequests();
  gHeroState.heroStayed = 1;
  gRunState.turnTaken = 1;
}

void SayShotWithoutTargetLine() {
  // The result goes back through shotTargetFound and the flight cell: HitLobTarget reads both, and
  // 0 tells it that the complaint was shown instead.
  gHeroState.shotTargetFound = 0;
  gEffectState.lobStartX = gHeroState.flightX;
  gEffectState.lobStartY = gHeroState.flightY;
  gEffectState.shotInFlight = 0;

  // The candidates, each monster as often as it counts.
  std::vector<int> candidates;
  const int heroRoom = TileAt(gHeroState.heroX, gHeroState.heroY);
  static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
  int room = heroRoom;
  if (!IsRoomTile(heroRoom)) {
    // From a corridor the hero aims into a room orthogonally beside him. If several sides touch
    // rooms, the last in kSides order wins; with none, room stays 0 and only adjacent monsters
    // count.
    room = 0;
    for (const auto& s : kSides) {
      const int t = TileAt(gHeroState.heroX + s[0], gHeroState.heroY + s[1]);
      if (IsRoomTile(t)) room = t;
    }
  }
  for (int m = 1; m <= gFloorState.monsterCount && m < kMaxMonsters; ++m) {
    const MonsterRecord& mon = gFloorState.monsters[m];
    if (mon.kind == 0 || mon.kind == kPassedKind || (mon.flags & kCompanionFlags) != 0) continue;
    if (IsRoomTile(heroRoom)) {
      if (mon.room == heroRoom) candidates.push_back(m);
      if (mon.room == kTileCorridor) {
        for (const auto& s : kSides) {
          // One entry per touching room cell: with three monsters in the room and one in the
          // corridor touching two of its cells, the list has five entries and the corridor monster
          // is drawn two times in five.
          if (TileAt(mon.x + s[0], mon.y + s[1]) == heroRoom) candidates.push_back(m);
        }
      }
    } else {
      if (room != 0 && mon.room == room) candidates.push_back(m);
      const int dx = mon.x - gHeroState.heroX;
      const int dy = mon.y - gHeroState.heroY;
      // A monster that is both in the room beside the hero and orthogonally next to him is entered
      // twice, which doubles its chance.
      if ((dx == 0 && (dy == 1 || dy == -1)) || (dy == 0 && (dx == 1 || dx == -1))) candidates.push_back(m);
    }
  }

  // The hub never yields a target, so a lob there always ends in the complaint. The empty test
  // also keeps the draw below from indexing an empty list.
  if (!candidates.empty() && gFloorState.inHub == 0) {
    // GetRand includes its upper bound, hence the size minus one.
    const int target = candidates[GetRand(static_cast<int>(candidates.size()) - 1)];
    gHeroState.flightX = gFloorState.monsters[target].x;
    gHeroState.flightY = gFloorState.monsters[target].y;
    gEffectState.lobLandX = gHeroState.flightX;
    gEffectState.lobLandY = gHeroState.flightY;
    gHeroState.shotTargetFound = 1;
    gEffectState.shotInFlight = 1;
    // The loop counter is the shared lobStep itself, so each of the 24 frames is presented with
    // its own step; it goes back to 0 afterwards.
    for (gEffectState.lobStep = 1; gEffectState.lobStep <= 24; ++gEffectState.lobStep) PresentFrame();
    gEffectState.lobStep = 0;
    gEffectState.shotInFlight = 0;
    return;
  }
  PlaySoundEffect(173);
  PostMessageReplace(1, kNoTargetLines[0].c_str(), kNoTargetLines[1].c_str());
  PresentFrames(10);
}

void ApplySelfShotDamage() {
  // The damage is dealt before the message and effect are shown. Fly then ends the flight without
  // counting a hit.
  HurtHero(kSelfShotDamage, kSelfShotDeathCause, {});
  char line[kMessageLineBytes];
  std::snprintf(line, sizeof line, "%dのダメージを喰らった。", kSelfShotDamage);
  PostMessageReplace(4, "自分の撃った弾丸が脳天に命中！", line);
  gEffectState.hitFxFront = 1;
  gRenderState.hitFxFrame = 1;
  PlaySoundEffect(105);
  PresentFrames(10);
  // The front mark is needed only while the ten frames above are shown.
  gEffectState.hitFxFront = 0;
}
