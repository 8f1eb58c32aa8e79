// The activation handlers of the defence DISCs 200..208, written in the steps
// of discs/disc_contract.h; the area ones choose their monsters with the
// sweeps of discs/disc_geometry.h.
#include <cstring>
#include <string>

#include "audio/music.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "floors/floor_entry.h"
#include "frame/input.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "hero/damage_monster.h"
#include "hero/explosions.h"
#include "catalogues/item_kinds.h"
#include "kit/kit.h"
#include "stage/render_state.h"
#include "hero/held_states.h"
#include "hero/hero_state.h"

namespace {

using disc::Line;

// The DISCs' cries.
constexpr Line kTowerCry = "鉄の塔よ、そびえ立てッ！";
constexpr Line kNoTowerHere = "ここには鉄塔を建てられない。";
constexpr Line kGuardCry0 = "熱も冷気もはね返す盾！";
constexpr Line kGuardCry1 = "この身を包めッ！";
constexpr Line kFreezeCry0 = "絶対零度の冷気よ…";
constexpr Line kFreezeCry1 = "すべてを凍りつかせろッ！";
constexpr Line kAgingCry = "老いのガスを吹きかけろッ！";
constexpr Line kSandCry = "砂嵐で目をくらませろッ！";
constexpr Line kFixCry = "その場所に固定するッ！";
constexpr Line kNothingHappened = "しかし何も起こらなかった…";

// The heat and cold guard breaks a hold only when the holder is of this kind.
constexpr int kIceHolderKind = 78;
// The sand sweep counts a monster of this kind as someone nearby but leaves its blindTurns alone.
constexpr int kLeftFigureKind = 50;

// The hero rises out of the sand on the ridden figure's back: 7 frames
// coming down from 160 pixels, three bobbing rounds of 21 frames, 16 frames
// sinking away (86 frames).
void PlaySandRide() {
  OverlayScope<uint8_t> scope(1, gEffectState.sandBlindFxStep);
  gEffectState.sandBlindFxStep = 1;
  gHeroState.heroHidden = 1;
  gRenderState.heroLiftPx = 160;
  // Each frame is shown before the subtraction, so the frames carry lifts of 160 down to 100. The
  // 90 left at the end is never shown, because the first bob step overwrites it with 102.
  for (int i = 0; i < 7; ++i) {
    PresentFrame();
    gRenderState.heroLiftPx -= 10;
  }
  constexpr int kBob[][2] = {{102, 2}, {104, 2}, {106, 2}, {108, 4}, {106, 2}, {104, 2}, {102, 2}};
  for (int round = 0; round < 3; ++round) {
    for (const auto& [offset, frames] : kBob) {
      gRenderState.heroLiftPx = offset;
      PresentFrames(frames);
    }
    gRenderState.heroLiftPx = 100;
    for (int v = 1; v <= 5; ++v) {
      gEffectState.rideFxStep = static_cast<uint8_t>(v);
      PresentFrame();
    }
    gEffectState.rideFxStep = 0;
  }
  // This starts from the 100 the last round left and shows 100 down to -50. The lift must then go
  // back to 0, or the hero would stay displaced once he is visible again.
  for (int i = 0; i < 16; ++i) {
    PresentFrame();
    gRenderState.heroLiftPx -= 10;
  }
  gRenderState.heroLiftPx = 0;
  gHeroState.heroHidden = 0;
}

}  // namespace

void ActivateDiscBuildTower(int32_t) {
  // Tested before Pay, so a refusal costs neither a use nor the turn. A tower cannot stand on a
  // cell with an entry in the stairs grid.
  if (gFloorState.stairsGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)] != 0) return disc::Refuse(kNoTowerHere);
  disc::Pay(200);
  gHeroState.towerX = static_cast<uint8_t>(gHeroState.heroX);
  gHeroState.towerY = static_cast<uint8_t>(gHeroState.heroY);
  gHeroState.inTower = 1;
  gHeroState.heldBy = 0;
  PostMessageReplace(1, kTowerCry.c_str());
  WaitForConfirmKey();
  PlaySoundEffect(188);
  PostMessageAppend(1, "鉄塔を建てた！");
  disc::Close();
}

void ActivateDiscHeatColdGuard(int32_t) {
  disc::Pay(201);
  gHeroState.coldFireResist = 1;
  // The slot is checked before it indexes the monster table, since heldBy is 0 when nobody holds
  // the hero. A holder of another kind keeps its grip.
  if (IsLiveSlot(gHeroState.heldBy) && gFloorState.monsters[gHeroState.heldBy].kind == kIceHolderKind) ReleaseHeroHold();
  PostMessageReplace(1, kGuardCry0.c_str(), kGuardCry1.c_str());
  PlaySoundEffect(123);
  {
    OverlayScope<int32_t> scope(1, gEffectState.guardFxStep);
    gHeroState.heroHidden = 1;
    // The step runs 1 to 6 three times and ends on 1, as i = 18 gives 18 % 6 + 1 = 1.
    for (int i = 0; i < 19; ++i) {
      gEffectState.guardFxStep = i % 6 + 1;
      PresentFrame();
    }
    gHeroState.heroHidden = 0;
  }
  PostMessageAppend(1, "このフロアで熱と冷気に強くなった！");
  WaitForConfirmKey();
  disc::Close(15);
}

void ActivateDiscDeepFreeze(int32_t) {
  disc::Pay(202);
  const bool boosted = disc::ShowBoostPage();
  PostMessageReplace(1, kFreezeCry0.c_str(), kFreezeCry1.c_str());
  FillWorkScreen(GetColor(255, 255, 255));
  gRenderState.screenTintOn = 1;
  PlaySoundEffect(126);
  PresentFrames(20);
  // Boosted, the sweep is skipped and every slot up to monsterCount is written, wherever it is.
  // Otherwise only slots within kNearHeroSweep are. Neither path needs a live monster, as the loop
  // only sets fields of the record.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!boosted && !SweepReaches(kNearHeroSweep, s)) continue;
    gFloorState.monsters[s].sleep = 0;
    gFloorState.monsters[s].stunTurns = 1;
  }
  // The hold goes whether or not the holder was among the monsters reached.
  ReleaseHeroHold();
  PresentFrames(10);
  // The tint must be off before closing, because the vanish message presents 20 more frames when
  // the DISC was used up.
  gRenderState.screenTintOn = 0;
  disc::CloseWithoutPause();
}

void ActivateDiscAgingGas(int32_t star) {
  disc::Pay(207);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  PostMessageReplace(1, kAgingCry.c_str());
  // The hero is turned to direction 2 for the picture and turned back just before closing. A
  // return added in between would leave him facing the wrong way.
  const uint8_t facing = gHeroState.heroFacing;
  gHeroState.heroFacing = 2;
  PlayOverlaySteps(gEffectState.agingGasFxStep, 30, 1, 1, 11, 161);
  const DiscSweep sweep{.members = SweepMembers::kRoom,
                        .membersSkipFigure = true,
                        .ring = SweepRing::kClamped,
                        .doorway = true};
  bool changed = false;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    // The live test stands on its own because the boosted path bypasses SweepReaches, which would
    // otherwise turn away empty slots for this sweep.
    if (!IsLiveSlot(s) || !(boosted || SweepReaches(sweep, s))) continue;
    // A copy and not a reference, since the effect may rewrite the record in place and the
    // comparison below needs the old kind and attack bonus.
    const MonsterRecord before = gFloorState.monsters[s];
    TransformMonsterByEffect(s);
    changed |= gFloorState.monsters[s].kind != before.kind || gFloorState.monsters[s].attackBonus != before.attackBonus;
  }
  // The boosted message appears even when no record changed. The plain one needs at least one
  // change of kind or attack bonus.
  if (boosted) {
    PostMessageAppend(1, "この階にいる全ての敵は", "急激に老化して攻撃力が下がった！");
    PresentFrames(10);
  } else if (changed) {
    PostMessageAppend(1, "近くにいる敵は急激に老化して", "攻撃力が下がった！");
    PresentFrames(10);
  }
  gHeroState.heroFacing = facing;
  disc::CloseWithoutPause();
}

void ActivateDiscSandBlind(int32_t star) {
  disc::Pay(203);
  disc::TakeStar(star);
  PlaySoundEffect(173);
  PostMessageReplace(1, kSandCry.c_str());
  PlaySandRide();
  bool anyone = false;
  // Only live monsters on the held ring are taken, as ringAnySlot is left false. Room members and
  // doorways play no part.
  ForEachSwept(DiscSweep{.ring = SweepRing::kClamped}, [&](int s) {
    anyone = true;
    if (gFloorState.monsters[s].kind == kLeftFigureKind) return;
    gFloorState.monsters[s].blindTurns = 1;
    // The hold is released only when the holder itself was just blinded, so a holder that is
    // skipped keeps the hero.
    if (gHeroState.heldBy == s) ReleaseHeroHold();
  });
  if (anyone) {
    PlaySoundEffect(153);
    PostMessageAppend(1, "周りの敵は目に砂が入って", "盲目になってしまった！");
    WaitForConfirmKey();
  }
  // The warp has to follow the sweep, which reads the ring from the hero's position. It happens
  // even when nobody was near.
  WarpHeroToRandomTile();
  disc::CloseWithoutPause();
}

void ActivateDiscDetonateBomb(int32_t) {
  disc::Pay(204);
  PresentFrames(5);
  PlaySoundEffect(165);
  PostMessageReplace(2, "カチリ");
  PresentFrames(15);
  const ItemKindRecord& kind = ItemKindAt(204);
  // strnlen stops at the size of the name field, so a name filling it without a terminator is
  // still read correctly. The ending takes 12 bytes in Shift-JIS, so a name of up to 27 bytes fits
  // the 39 of one line.
  const std::string line = std::string(kind.name, strnlen(kind.name, sizeof kind.name)) + "が爆発した！";
  // A name too long for one line keeps the booby trap's two lines.
  if (line.size() <= 39) {
    PostMessageReplace(2, line.c_str());
  } else {
    const std::string name(kind.name, strnlen(kind.name, sizeof kind.name));
    PostMessageReplace(2, (name + "が").c_str(), "爆発した！");
  }
  // At 1 HP the hero dies of the bomb, and the rest still runs.
  ExplodeInHeroHands(kBombTankDeathCause, false, line.c_str());
  disc::CloseWithoutPause();
}

void ActivateDiscFixInPlace(int32_t star) {
  disc::Pay(205);
  disc::TakeStar(star);
  const bool boosted = disc::ShowBoostPage();
  PresentFrames(10);
  const DiscSweep ring{.ring = SweepRing::kUnclamped, .ringAnySlot = true};
  const DiscSweep room{.members = SweepMembers::kNotCorridor, .doorway = true};
  bool fixed = false;
  // The ring is tested first because it does more: monsters beside the hero are woken and stunned,
  // while those reached only through the boosted room sweep keep their sleep value. The ring also
  // takes slots of kind 0, hence the separate test for who counts as fixed.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    MonsterRecord& m = gFloorState.monsters[s];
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
  // With nobody fixed the hold on the hero stays, though the use has been paid and the turn still
  // ends.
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
  gHeroState.heroWallWalk = 1;
  PostMessageReplace(1, "周囲がドロドロになってきた…");
  WaitForConfirmKey();
  // The hero's own cell, then the ring. The ring takes the upper left corner
  // before the lower right one; the two never share a side, and a wall opens
  // by what its four sides hold, so the same walls melt either way.
  const auto melt = [](int x, int y) {
    if (TileAt(x, y) != kTileWall) return false;
    OpenWallTile(x, y);
    return TileAt(x, y) != kTileWall;
  };
  bool melted = melt(gHeroState.heroX, gHeroState.heroY);
  // The |= evaluates melt for every cell even once melted is true; a short-circuiting || would
  // stop at the first opened wall. A cell the ring repeats at the grid's edge is no longer wall
  // the second time and changes nothing.
  for (const DiscCell& c : NeighbourRing()) melted |= melt(c.x, c.y);
  if (melted) {
    PlaySoundEffect(123);
    PresentFrames(10);
  }
  disc::CloseWithoutPause();
}

void ActivateDiscGuardStance(int32_t star) {
  disc::Pay(208);
  disc::TakeStar(star);
  // Set ahead of the animation, which then steps guardPose from 1 to 4 and never returns it to 0
  // here.
  gHeroState.heroGuardTurns = 1;
  PresentFrames(12);
  gHeroState.guardPose = 1;
  PresentFrames(15);
  gHeroState.guardPose = 2;
  PresentFrames(10);
  PlaySoundEffect(125);
  gHeroState.guardPose = 3;
  PresentFrames(10);
  gHeroState.guardPose = 4;  // held while the guard lasts
  PresentFrames(10);
  PlaySoundEffect(126);
  disc::CloseWithoutPause();
}
