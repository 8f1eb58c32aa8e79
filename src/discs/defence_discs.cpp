// The activation handlers of the defence DISCs 200..208, written in the steps
// of discs/disc_contract.h; the area ones choose their monsters with the
// sweeps of discs/disc_geometry.h.
#include <array>

#include "audio/music.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/explosions.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"

namespace {

using disc::Line;

// The DISCs' cries.
constexpr Line kTowerCry = "鉄の塔よ、そびえ立てッ！";
constexpr Line kNoTowerHere = "ここには鉄塔を建てられない。";
constexpr Line kFixCry = "その場所に固定するッ！";
constexpr Line kNothingHappened = "しかし何も起こらなかった…";

}  // namespace

void ActivateDiscBuildTower(int32_t) {
  if (gStairsGrid[GridIndex(gHeroX, gHeroY)] != 0) return disc::Refuse(kNoTowerHere);
  disc::Pay(200);
  gTowerX = static_cast<uint8_t>(gHeroX);
  gTowerY = static_cast<uint8_t>(gHeroY);
  gInTower = 1;
  gHeldBy = 0;
  PostMessageReplace(1, kTowerCry.c_str());
  WaitForConfirmKey();
  PlaySoundEffect(188);
  PostMessageAppend(1, "鉄塔を建てた！");
  disc::Close();
}

void ActivateDiscFixInPlace(int32_t star) {
  disc::Pay(205);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  PresentFrames(10);
  const DiscSweep ring{.ring = SweepRing::kUnclamped, .ringAnySlot = true};
  const DiscSweep room{.members = SweepMembers::kNotCorridor, .doorway = true};
  bool fixed = false;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gMonsters[s];
    if (SweepReaches(ring, s)) {
      m.sleep = 0;
      m.stunTurns = 99;
    } else if (boosted && SweepReaches(room, s)) {
      m.stunTurns = 99;
    } else {
      continue;
    }
    // A record left by a monster that is gone is no one fixed.
    fixed |= m.kind != 0;
  }
  if (fixed) {
    ReleaseHeroHold();
    PlaySoundEffect(126);
    PostMessageReplace(1, kFixCry.c_str());
  } else {
    PostMessageReplace(1, kNothingHappened.c_str());
  }
  disc::Close(20);
}

void ActivateDiscMeltGround(int32_t) {
  disc::Pay(206);
  gHeroWallWalk = 1;
  PostMessageReplace(1, "周囲がドロドロになってきた…");
  WaitForConfirmKey();
  const int x = gHeroX;
  const int y = gHeroY;
  const int l = ClampX(x - 1);
  const int r = ClampX(x + 1);
  const int d = ClampY(y + 1);
  const int u = ClampY(y - 1);
  const std::array<DiscCell, 9> cells{{{x, y}, {l, y}, {r, y}, {x, d}, {x, u}, {l, d}, {r, d}, {l, u}, {r, u}}};
  bool melted = false;
  for (const DiscCell& c : cells) {
    if (TileAt(c.x, c.y) != kTileWall) continue;
    OpenWallTile(c.x, c.y);
    melted |= TileAt(c.x, c.y) != kTileWall;
  }
  if (melted) {
    PlaySoundEffect(123);
    PresentFrames(10);
  }
  disc::CloseWithoutPause();
}

void ActivateDiscGuardStance(int32_t star) {
  disc::Pay(208);
  disc::TakeStar(star);
  gHeroGuardTurns = 1;
  PresentFrames(12);
  gGuardPose = 1;
  PresentFrames(15);
  gGuardPose = 2;
  PresentFrames(10);
  PlaySoundEffect(125);
  gGuardPose = 3;
  PresentFrames(10);
  gGuardPose = 4;  // held while the guard lasts
  PresentFrames(10);
  PlaySoundEffect(126);
  disc::CloseWithoutPause();
}
