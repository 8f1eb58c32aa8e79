// The activation handlers of the special DISCs 393..399 and of the charge
// DISCs 400..417 (the eating DISC, 403, opens the workshop:
// discs/workshop.cpp), written in the steps of discs/disc_contract.h. The
// quick heal of 401 also runs from the quick-use key.
#include <cstdlib>
#include <cstring>
#include <string>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/ability_lines.h"
#include "discs/attack_discs.h"
#include "discs/disc_activation.h"
#include "discs/disc_contract.h"
#include "discs/disc_geometry.h"
#include "discs/disc_handlers.h"
#include "discs/disc_steps.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "discs/quick_heal.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "floors/traps.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_act.h"
#include "hero/hero_state.h"
#include "hero/shooting.h"
#include "hero/after_move.h"
#include "run/hub_seams.h"
#include "run/hub_state.h"
#include "items/floor_moves.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menu_seams.h"
#include "stage/menus_state.h"
#include "monsters/monster_abilities.h"
#include "monsters/monsters_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"

namespace {

namespace lines = abilitylines;

constexpr int kCrowdedFloor = 50;
// Lies outside the six titles 0..5, so a crowded floor shows the cry without a title and the
// summon is tried with this group number.
constexpr int kNoComic = 10;
constexpr int kFuseTurns = 3;
constexpr int kBarrierTrapKind = 92;
constexpr int kHoleTrapKind = 79;
constexpr int kArcTraps = 30;
// Bounds the random search, which would otherwise run forever when no cell in reach is free.
constexpr int kTeleportDraws = 10000;
constexpr int kBookRefusingKind = 187;
constexpr int kBookIgnoredKind = 50;
constexpr int kBlindReaderKind = 118;
constexpr int kEndingTrack = 999;

// The screen point of cell (x, y) in the 9 by 9 view round the hero.
int ViewX(int x) { return (x - gHeroState.heroX + 4) * 40; }
// The hero's own cell is (160,160), and the cells of the view run from 0 to 320 in steps of 40.
int ViewY(int y) { return (y - gHeroState.heroY + 4) * 40; }

// A DISC put into the hand for a summon: the slot of the new monster, 0
// when none was placed.
int SummonBesideHero(int group) {
  // Both calls report through shared state: the first picks the kind for the spawner, the second
  // leaves its success and the new slot in gFloorState. The slot is read only after a success, so
  // an older currentMonster is not taken for a new one.
  PickSummonKindByGroup(group);
  SpawnMonster(SPAWN_MODE_BESIDE_HERO, 0, 0);
  return gFloorState.spawnSucceeded == 1 ? gFloorState.currentMonster : 0;
}

// ---- The time-loop bomb.

bool TakesFuse(int slot) {
  // The slot is checked before its record is touched. The exempt slot, the three kinds below and
  // companions take no fuse.
  if (!IsLiveSlot(slot) || slot == gDiscState.exemptMonsterSlot) return false;
  const MonsterRecord& m = gFloorState.monsters[slot];
  if (m.kind == 34 || m.kind == 132 || m.kind == 143) return false;
  return (m.flags & kCompanionFlags) == 0;
}

// Waking and unstunning go with the fuse. A monster that already carries one has it set back to
// the full three turns.
void LightFuse(int slot) {
  MonsterRecord& m = gFloorState.monsters[slot];
  m.sleep = 0;
  m.stunTurns = 0;
  m.fuseTurns = kFuseTurns;
}

// ---- The short teleport.

bool TeleportCellFits(int x, int y) {
  // A cell fits when it is not the hero's own, lies within four cells of him on both axes, holds
  // no monster and is neither wall nor water.
  if (x == gHeroState.heroX && y == gHeroState.heroY) return false;
  const int x0 = gHeroState.heroX - 5 < 0 ? 0 : gHeroState.heroX - 5;
  const int x1 = gHeroState.heroX + 5 > 56 ? 56 : gHeroState.heroX + 5;
  const int y0 = gHeroState.heroY - 5 < 0 ? 0 : gHeroState.heroY - 5;
  const int y1 = gHeroState.heroY + 5 > 37 ? 37 : gHeroState.heroY + 5;
  // The limits themselves are excluded: with the hero at x 20 they are 15 and 25, so 16 to 24
  // pass. With him at x 3 the lower limit is 0 and x starts at 1.
  if (x <= x0 || x >= x1 || y <= y0 || y >= y1) return false;
  const int tile = TileAt(x, y);
  return MonsterSlotAt(x, y) == 0 && tile != kTileWall && tile != kTileWater;
}

// Moves the hero without a walk, so what a step would bring up to date is done here: previous
// cell, after-move update, automap, nearby items and small map.
void TeleportHeroTo(int x, int y) {
  // The previous cell must be saved before the coordinates are overwritten.
  gHeroState.heroPrevX = gHeroState.heroX;
  gHeroState.heroPrevY = gHeroState.heroY;
  gHeroState.heroX = static_cast<uint8_t>(x);
  gHeroState.heroY = static_cast<uint8_t>(y);
  UpdateAfterHeroMove();
  if (TileAt(x, y) != kTileCorridor) RevealRoomOnAutomap();
  MarkNearbyItemsSeen();
  // heroRoom is not set in this function and is read after UpdateAfterHeroMove. Landing in the
  // room of the stairs or of the second feature makes that feature known, except during floor
  // event 8 or in a corridor.
  if (gFloorState.floorEventState != 8 && gHeroState.heroRoom != kTileCorridor) {
    if (gHeroState.heroRoom == gFloorState.stairsRoom) gFloorState.stairsKnown = 1;
    if (gHeroState.heroRoom == gFloorState.feature2Room) gFloorState.feature2Known = 1;
  }
  gPictureSeams.buildMiniMap();
}

// ---- The book.

// The monster in `slot` read as a book: the page picture, the monster drawn
// as a book, its kind in the encyclopedia and the panel opened on it. The
// panel's writing pays the DISC and gives the attack kind back.
void OpenMonsterAsBook(int slot) {
  // A reference, not a copy: the kind looked up below is the one the record holds after
  // TurnMonsterIntoBook has run.
  const MonsterRecord& m = gFloorState.monsters[slot];
  disc::TurnMonsterIntoBook(slot);
  const int entry = disc::EncyclopediaEntryOf(m.kind);
  gDiscState.monsterInfoEntry = entry;
  gMenuState.encyclopediaIndex = entry;
  gMenuState.encyclopediaTurn = 1;
  gFrameState.messageVisible = 0;
  gMenuState.monsterInfoOpen = 1;
  PlaySoundEffect(100);
  PlaySoundEffect(118);
  gMenuState.recordsScreen = 1;
  gMenuSeams.formatMonsterCategoryTexts(m.kind);
  gMenuSeams.showMonsterInfoPanel();
}

using disc::FacingDown;

// A charge DISC's payment and end: one charge, the turn ended (a charge DISC
// used up shows its message as it is paid).
void PayAndEndTurn(int32_t id) {
  disc::Pay(id);
  UseTurn();
}

}  // namespace

// Draws a comic, then tries three summons from its group beside the hero. The first decides the
// outcome: if it fails the others are not tried, and the DISC stays paid.
void ActivateDiscReadBook(int32_t) {
  disc::Pay(393);
  // GetRand includes its upper bound, so this gives 0 to 5, one number for each of the six titles.
  int comic = GetRand(5);
  if (gFloorState.monsterCount >= kCrowdedFloor) comic = kNoComic;
  PlaySoundEffect(118);
  const bool titled = comic >= 0 && comic < 6;
  // The range test guards the title table, since the group for a crowded floor would index past
  // its end.
  PostMessageReplace(1, lines::kComicReader.c_str(), titled ? lines::kComicTitles[comic].c_str() : nullptr);
  PresentFrames(16);
  const int first = SummonBesideHero(comic);
  if (first == 0) {
    PostMessageAppend(2, "しかし何も起こらなかった…");
    PresentFrames(10);
    gMonsterState.summonKind = 0;
    disc::CloseWithoutPause();
    return;
  }
  gEffectState.sparkFxX = ViewX(gFloorState.monsters[first].x);
  gEffectState.sparkFxY = ViewY(gFloorState.monsters[first].y);
  // A summon that found no cell sparkles where the first one stands.
  int32_t* const points[2][2] = {{&gEffectState.summonFxX2, &gEffectState.summonFxY2}, {&gEffectState.summonFxX3, &gEffectState.summonFxY3}};
  for (auto& point : points) {
    const int slot = SummonBesideHero(comic);
    *point[0] = slot != 0 ? ViewX(gFloorState.monsters[slot].x) : gEffectState.sparkFxX;
    *point[1] = slot != 0 ? ViewY(gFloorState.monsters[slot].y) : gEffectState.sparkFxY;
  }
  PlaySoundEffect(168);
  PlayOverlaySteps(gEffectState.bookReadFxStep, 10);
  gPictureSeams.buildMiniMap();
  PostMessageAppend(1, "マンガのキャラクターが現れた！");
  PresentFrames(10);
  // Both ways out of this handler clear the picked kind, so it is not left set for a later spawn.
  gMonsterState.summonKind = 0;
  disc::Close(10);
}

// The bomb is placed before payment, so a refused cell costs nothing. The cell test comes first in
// the expression, and the spawner is not called for a cell that fails it.
void ActivateDiscHomingBomb2(int32_t) {
  const DiscCell at = disc::SpawnCellInFront();
  // A cell the spawner leaves empty is refused as a taken one.
  const int bomb = disc::CellTakesSpawn(at) ? disc::SpawnAtSpawnPoint(gFloorState.spawnReqHomingBomb, at) : 0;
  if (bomb == 0) {
    disc::Refuse("そこには出せないぞ。");
    gItemState.selItemSource = 0;
    gItemState.selFromFloor = 0;
    return;
  }
  gEffectState.sparkFxX = ViewX(gFloorState.monsters[bomb].x);
  gEffectState.sparkFxY = ViewY(gFloorState.monsters[bomb].y);
  PlaySoundEffect(168);
  PlayOverlaySteps(gEffectState.sparkFxStep, 10);
  disc::Pay(394);
  PlaySoundEffect(173);
  PostMessageReplace(1, lines::kHomingBombCry.first.c_str(), lines::kHomingBombCry.second.c_str());
  disc::Close(5);
}

// Walks the monsters in slot order and lights fuses by two rules: those passing the room test all
// get one, and one beside the hero or in a doorway gets one only while nothing has been marked
// yet.
void ActivateDiscTimeLoopBomb(int32_t) {
  disc::Pay(395);
  PlaySoundEffect(173);
  PostMessageReplace(1, lines::kTimeLoopCry.first.c_str(), lines::kTimeLoopCry.second.c_str());
  PresentFrames(20);
  bool marked = false;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!TakesFuse(s)) continue;
    const MonsterRecord& m = gFloorState.monsters[s];
    if (IsRoomMember(0, m.room)) {
      LightFuse(s);
      // Setting the mark here also shuts out later monsters outside the room. With a room member
      // in slot 3 and a neighbour in slot 5, slot 5 gets none; the other way round, both are lit.
      marked = true;
    } else if (!marked && (OnNeighbourRing(m.x, m.y) || IsInHeroRoomDoorway(m.x, m.y))) {
      // Outside the room only the first one found takes a fuse.
      LightFuse(s);
      marked = true;
    }
  }
  WaitForConfirmKey();
  if (marked) {
    PlaySoundEffect(173);
    PostMessageAppend(1, lines::kTimeLoopMarked.c_str());
  } else {
    PostMessageAppend(1, "しかし何もおこらなかった…");
  }
  disc::Close(10);
}

void ActivateDiscHaste(int32_t) {
  disc::Pay(396);
  // Slowness and haste cancel out: a slowed hero only returns to normal speed and needs a second
  // use to become fast. The turn counter of the state concerned restarts at zero.
  if (gHeroState.heroSlowed != 0) {
    gHeroState.heroSlowed = 0;
    gHeroState.slowTurns = 0;
  } else {
    gHeroState.heroHaste = 1;
    gHeroState.hasteTurns = 0;
  }
  PostMessageReplace(1, "自分だけ速く動けるようになった！");
  PlaySoundEffect(154);
  disc::Close(10);
}

void ActivateDiscSpectrumSwarm(int32_t) {
  disc::Pay(397);
  for (int i = 0; i < kArcTraps; ++i) {
    PlaceTrap(0, 0, TrapRequest{.trapPlaceSingle = 1, .trapReqSnail = 1});
    // The flag is read after each placement, so the first failure ends the series and fewer than
    // thirty traps may lie on the floor.
    if (gFloorState.trapPlaceFailed != 0) break;
  }
  PostMessageReplace(1, lines::kSpectrumArcs.c_str());
  disc::Close(10);
}

void ActivateDiscTimeStopB(int32_t) {
  StopTimeForHero(398, lines::kTimeStopCry.first.c_str(), lines::kTimeStopCry.second.c_str(),
                  lines::kTimeStopShort.c_str(), nullptr);
}

// Plays the hero's death in three stretches, the hit, a white fade and the rising picture, then
// hands the star value to the ending. The order matters because the screen state set up for one
// stretch is used by the next.
void ActivateDiscCancelEndlessDeath(int32_t star) {
  disc::Pay(399);
  disc::TakeStar(star);
  PostMessageReplace(1, lines::kCancelDeathCry.c_str());
  gHeroState.heroFacing = 2;
  PresentFrames(10);
  StopCurrentTrack();
  {
    OverlayScope<uint8_t> scope(1, gEffectState.cancelDeathFxStep);
    for (int v = 1; v <= 30; ++v) {
      gEffectState.cancelDeathFxStep = static_cast<uint8_t>(v);
      // The hit falls on the third step of the overlay, where sound, hit picture and the loss of
      // the last hit points coincide.
      if (v == 3) {
        PlaySoundEffect(105);
        gRenderState.hitFxOnHero = 2;
        gRenderState.hitFxFrame = 1;
        gHeroState.heroHp = 0;
      }
      PresentFrame();
    }
  }
  gRenderState.hitFxOnHero = 0;
  gFloorState.floorLit = 1;
  gHeroState.heroHidden = 1;
  gEffectState.overlaySelector = 1;
  gRenderState.miniMapSwitch = 1;
  FillWorkScreen(GetColor(255, 255, 255));
  gRenderState.fadeImageMode = 1;
  gRenderState.fadeAlpha = 255;
  gEffectState.gameOverFxRise = 1;
  bool trackStarted = false;
  // The first 51 frames take the white from 255 to 0 in steps of 5. Frame 51 ends the fade and
  // starts the track, and 100 frames run from there. The picture rises by 2 in each of the 151
  // frames, from 1 to 303.
  for (int f = 0; f < 51 + 100; ++f) {
    if (f == 51) {
      gRenderState.fadeAlpha = 0;
      gRenderState.fadeImageMode = 0;
      gSoundState.requestedTrack = kEndingTrack;
      PlayRequestedTrack();
      gSoundState.nowPlayingTimer = 0;
      trackStarted = true;
    }
    PresentFrame();
    gEffectState.gameOverFxRise += 2;
    if (!trackStarted) gRenderState.fadeAlpha -= 5;
  }
  // This handler does not go through disc::Close, so the message for a DISC that vanished on
  // payment is shown here, ahead of the ending. The flag is cleared first.
  if (gDiscState.discVanished == 1) {
    gDiscState.discVanished = 0;
    ShowDiscVanishedMessage();
    PresentFrames(10);
  }
  PostMessageReplace(1, "死に続ける能力が解除された！");
  WaitForConfirmKey();
  gHubSeams.playFinalDeathEnding(star);
}

// The braces hold the DISC id, the trap kind, the line for success and the line for refusal. The
// other handlers that set a trap under the hero use the same order.
void ActivateDiscBarrier() { disc::SetTrapUnderHero({400, kBarrierTrapKind, lines::kBarrierSet, "ここには仕掛けられない。"}); }

// Heals 20 points, or 40 when the hero is wide awake or the ground is wet; both together still
// give 40. The charge is paid and the turn ended here, so a caller must not do it again.
void ActivateQuickHealCharge() {
  int heal = 20;
  const bool extra = gHeroState.heroWideAwake != 0 || gDiscState.wetGround != 0;
  if (extra) heal += 20;
  gHeroState.heroHp += heal;
  bool full = false;
  // Reaching the maximum exactly also counts as full. With 70 of 100 and the larger heal the sum
  // is 110, which is cut to 100.
  if (gHeroState.heroHp >= gHeroState.heroMaxHp) {
    gHeroState.heroHp = gHeroState.heroMaxHp;
    full = true;
  }
  // The line for a full recovery takes precedence over the one for a larger heal. An ordinary heal
  // that does not fill the bar passes no second line.
  const char* line1 = full ? "体力が完全に回復した。" : extra ? "いつもより多く回復した。" : nullptr;
  PostMessageReplace(1, "傷口にプランクトンを詰めた。", line1);
  PlaySoundEffect(143);
  // The kind is set before the steps are played and cleared afterwards, so the aura does not stay
  // selected.
  gEffectState.auraFxKind = 5;
  PlayOverlaySteps(gEffectState.auraFxStep, 20);
  gEffectState.auraFxKind = 0;
  PayAndEndTurn(401);
}

void ActivateChargeGun() {
  disc::Pay(402);
  PostMessageReplace(1, lines::kGunCry.c_str());
  PresentFrames(10);
  // The request has to stand before FireShot, which is called without arguments.
  gHeroState.steeredShotRequest = 1;
  FireShot();
}

void ActivateChargeIceTrap() {
  disc::SetTrapUnderHero({404, 93, "足元に氷の罠を仕掛けた。", "ここには仕掛けられない。", true});
}

void ActivateChargeLetterTrapA() {
  disc::SetTrapUnderHero({405, 90, "地面に文字を貼り付けた。", "ここには仕掛けられない。"});
}

void ActivateChargeLetterTrapB() {
  disc::SetTrapUnderHero({406, 87, "地面に文字を貼り付けた。", "ここには仕掛けられない。"});
}

// Lays a barrier on the hero's cell and on the ring round it, wherever a trap fits. Payment waits
// until at least one has been placed, so a refusal is free.
void ActivateChargeBarrierWide() {
  int placed = 0;
  // The fit is tested before the trap is added, and the hero's own cell comes first, so it has
  // first claim on the free places in the trap table.
  if (disc::CellTakesTrap(gHeroState.heroX, gHeroState.heroY) && disc::AddRevealedTrap(kBarrierTrapKind, gHeroState.heroX, gHeroState.heroY, gHeroState.heroRoom)) ++placed;
  for (const DiscCell& c : NeighbourRing()) {
    // An unsuitable cell is merely skipped, unlike a failed addition below, which ends the loop.
    if (!disc::CellTakesTrap(c.x, c.y)) continue;
    // The table's end ends the barrier.
    if (!disc::AddRevealedTrap(kBarrierTrapKind, c.x, c.y, TileAt(c.x, c.y))) break;
    ++placed;
  }
  if (placed == 0) return disc::Refuse("この辺りには仕掛けられない。");
  PlaySoundEffect(165);
  PostMessageReplace(1, lines::kBarrierSet.c_str());
  PresentFrames(5);
  disc::Pay(407);
  disc::CloseWithoutPause();
}

void ActivateChargeMirrorTrap() {
  disc::SetTrapUnderHero({408, 88, "足元に鏡を仕掛けた。", "ここには仕掛けられない。"});
}

void ActivateChargeHideTiny() {
  disc::SetTrapUnderHero({409, 91, lines::kTinyHidden, "ここには潜ませられない。"});
}

void ActivateChargeFootprints() {
  const int x = gHeroState.heroX;
  const int y = gHeroState.heroY;
  // A refused trap leaves here, so the footprint cell and the pending warp keep their earlier
  // values.
  if (!disc::SetTrapUnderHero({410, 89, "地面に足跡をつけた。", "ここには足跡を付けられない。"})) return;
  gHeroState.footprintX = x;
  gHeroState.footprintY = y;
  gHeroState.pendingWarp = 1;
}

void ActivateChargeShortTeleport() {
  PresentFrames(10);
  bool found = false;
  int x = 0;
  int y = 0;
  // Draws cells from the whole map, 56 by 37 or 2072 of them, and keeps the first that fits. At
  // most 80 can fit, the 9 by 9 block round the hero without his own cell, hence the large number
  // of draws.
  for (int i = 0; i < kTeleportDraws && !found; ++i) {
    x = GetRand(55);
    y = GetRand(36);
    found = TeleportCellFits(x, y);
  }
  // No cell within reach: nothing happens and nothing is paid, as for the
  // placing DISCs. The hero stays on his own cell (the one he came from may
  // be taken by now) and a hold on him goes on.
  if (!found) return disc::Refuse(lines::kNoTeleportCell);
  // The hold is released only once a cell is certain, and before the hero is moved.
  ReleaseHeroHold();
  gHeroState.heroFacing = 2;
  TeleportHeroTo(x, y);
  PlaySoundEffect(190);
  gEffectState.fxPointX = 170;
  gEffectState.fxPointY = 140;
  PlayOverlaySteps(gEffectState.warpFxStep, 5);
  PresentFrames(10);
  PayAndEndTurn(411);
}

// Tries to read the monster in front of the hero. If the book opens, the handler returns without
// paying; in the other cases, an empty cell included, it falls through to the end, which costs a
// charge and the turn.
void ActivateChargeOpenBook() {
  PostMessageReplace(1, lines::kBookCry.c_str());
  // The attack kind is set to 0 for the pose and has to be given back on each way out: the lines
  // at the end do so, while the path that opens the book leaves it to the panel.
  gHeroState.savedAttackKind = gItemState.equippedAttackKind;
  gItemState.equippedAttackKind = 0;
  gEffectState.attackAnimStep = 1;
  const DiscCell front = FrontCell();
  const int slot = LiveMonsterAt(front.x, front.y);
  if (slot != 0) {
    gDiscState.bookTarget = slot;
    const MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind == kBookRefusingKind) {
      PlaySoundEffect(173);
      PostMessageReplace(1, lines::kBookRefused.first.c_str(), lines::kBookRefused.second.c_str());
      WaitForConfirmKey();
    } else if (m.kind == kBookIgnoredKind) {
      // The figure left behind has no heart to read.
    } else if (m.blindTurns > 0 && m.kind != kBlindReaderKind) {
      disc::ShowPageToBlindMonster(slot);
    } else {
      OpenMonsterAsBook(slot);
      return;
    }
  }
  PresentFrames(10);
  gItemState.equippedAttackKind = gHeroState.savedAttackKind;
  PayAndEndTurn(412);
}

// Hits the blinded monsters on the hero's cell and the eight around it, and no others. It is paid
// beforehand, so finding no target costs the DISC's use too.
void ActivateChargeColdSnipe() {
  disc::Pay(413);
  PlaySoundEffect(161);
  PostMessageReplace(1, lines::kSnipeCry.c_str());
  {
    FacingDown down;
    gEffectState.snipePose = 1;
    PlayOverlaySteps(gEffectState.blindFxStep, 20);
    gEffectState.snipePose = 0;
    const int x0 = ClampX(gHeroState.heroX - 1);
    const int x1 = ClampX(gHeroState.heroX + 1);
    const int y0 = ClampY(gHeroState.heroY - 1);
    const int y1 = ClampY(gHeroState.heroY + 1);
    bool shot = false;
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
      if (!IsLiveSlot(s)) continue;
      const MonsterRecord& m = gFloorState.monsters[s];
      if (m.blindTurns == 0 || m.x < x0 || m.x > x1 || m.y < y0 || m.y > y1) continue;
      shot = true;
      // Worked out anew for each target just before the damage call, which receives only the slot.
      // GetRand(2) gives 0 to 2, so a spirit of 10 makes 40 to 42.
      gHeroState.damageValue = 4 * gHeroState.heroSpirit + GetRand(2);
      DamageMonster(s);
      PresentFrame();
    }
    if (!shot) PostMessageReplace(1, lines::kSnipeNoTarget.c_str());
    ReleaseHeroHold();
  }
  disc::Close(10);
}

void ActivateChargeDigHole() {
  const int i = GridIndex(gHeroState.heroX, gHeroState.heroY);
  // Everything that forbids a hole, a full trap table included, is checked before anything
  // changes. The result of AddRevealedTrap below is therefore not looked at.
  if (gFloorState.stairsGrid[i] != 0 || gFloorState.trapGrid[i] != 0 || gFloorState.floorItemGrid[i] != 0 || disc::TrapTableFull()) {
    return disc::Refuse("ここには撃てない。");
  }
  disc::AddRevealedTrap(kHoleTrapKind, gHeroState.heroX, gHeroState.heroY, gHeroState.heroRoom);
  {
    // The hero's facing is held by this object for the length of the block, which covers the
    // digging and the message.
    FacingDown down;
    gRenderState.heroFormStep = 1;
    gRenderState.heroRecoilOn = 1;
    PlaySoundEffect(109);
    PlayOverlaySteps(gEffectState.digHoleFxStep, 25);
    PostMessageReplace(1, "地面に穴を開けた。");
    PresentFrames(10);
  }
  gRenderState.heroFormStep = 0;
  gRenderState.heroRecoilOn = 0;
  disc::Pay(414);
  disc::CloseWithoutPause();
}

void ActivateChargeFangs() {
  // The boost is a flag that is set, not a number that grows, so a second use while it stands adds
  // nothing.
  gItemState.bareHandBoost = 1;
  disc::Pay(415);
  {
    FacingDown down;
    PlaySoundEffect(225);
    PlayOverlaySteps(gEffectState.gazeFxStep, 10, 1, 2);
  }
  PlaySoundEffect(173);
  PostMessageReplace(1, lines::kFangsCry.c_str());
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(1, lines::kFangsRenamed.first.c_str(), lines::kFangsRenamed.second.c_str());
  WaitForConfirmKey();
  PostMessageReplace(1, "素手での攻撃力が上がった！");
  disc::Close(10);
}

void ActivateChargeNailShot() {
  // This flag and the hiding of the hero are still set when the handler returns; the overlay step
  // alone is bound to a scope.
  gRenderState.selfShotTurns = 1;
  gHeroState.heroHidden = 1;
  disc::Pay(416);
  gHeroState.heroFacing = 2;
  PlaySoundEffect(173);
  PostMessageReplace(1, lines::kNailShotCry.c_str());
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(1, lines::kNailShotShout.c_str());
  WaitForConfirmKey();
  PlaySoundEffect(109);
  PresentFrames(10);
  {
    OverlayScope<int32_t> scope(1, gHeroState.selfShotFxStep);
    for (int v = 1; v <= 20; ++v) {
      gHeroState.selfShotFxStep = v;
      PresentFrame();
    }
  }
  disc::CloseWithoutPause();
}

// Remembers the kind of the monster in front of the hero. With nobody there the charge is spent
// all the same and the kind remembered before is kept.
void ActivateChargeRememberSmell() {
  const DiscCell front = FrontCell();
  const int slot = LiveMonsterAt(front.x, front.y);
  if (slot == 0) {
    PostMessageReplace(1, "しかし、誰もいなかった…");
    disc::Pay(417);
    disc::Close(10);
    return;
  }
  const MonsterRecord& m = gFloorState.monsters[slot];
  // The kind is stored, not the slot, so the memory does not depend on this one monster staying
  // alive.
  gMonsterState.scentTarget = m.kind;
  disc::Pay(417);
  {
    FacingDown down;
    gEffectState.fxCellSheet = 34;
    gEffectState.fxPointX = 680;
    gEffectState.fxPointY = 0;
    gEffectState.fxCellX = ViewX(m.x);
    // The base is 150 where ViewY would give 160, so the effect is drawn 10 pixels above the
    // cell's own point.
    gEffectState.fxCellY = (m.y - gHeroState.heroY) * 40 + 150;
    PlayOverlaySteps(gEffectState.fxCellStep, 7, 3, 3);
    gEffectState.fxCellSheet = 0;
  }
  PresentFrames(10);
  const MonsterKindRecord& kind = MonsterKindAt(m.kind);
  // The length is bounded by the size of the name array, so a name that fills it without a
  // terminator is still read correctly.
  const std::string name(kind.name, strnlen(kind.name, sizeof kind.name));
  const std::string line = FormatItemText("%sの「臭い」を", name.c_str());
  PostMessageReplace(1, line.c_str(), "確実に記憶した。");
  WaitForConfirmKey();
  disc::CloseWithoutPause();
}
