// The wish granter's menu and its six wishes, and retiring from the run.
#include "items/wish_granter.h"

#include <string>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "items/chosen_items.h"
#include "items/containers.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "stage/menu_seams.h"
#include "run/run_state.h"

namespace {

// Both the granter's pictures (LoadMonsterImages) and the name in his farewell shout
// (MonsterKindAt) come from this monster kind.
constexpr int kGranterKind = 28;
constexpr int kWishRows = 6;
constexpr int kMenuX = 19;
constexpr int kFirstRowY = 45;
// Row n stands at kFirstRowY + kRowStep * (n - 1), so row 1 is at 45 and row 6 at 135.
constexpr int kRowStep = 18;
constexpr int kSmokeSteps = 6;
constexpr int kFigureFrames = 20;
// Shared by two wishes: ten scatter calls for the money and ten spawn calls for the monsters.
constexpr int kPiles = 10;
constexpr int kGreedDeathCause = 250;
// The bit in a monster's flags that RetireRun takes as the mark of a recruit.
constexpr uint32_t kRecruitedFlag = 0x1000000;

// The cause of death retiring writes, by area 0..7.
constexpr int32_t kRetireCauses[8] = {306, 307, 308, 309, 310, 313, 330, 331};

// The granter comes or goes in smoke at its three points.
void PlaySmoke() {
  // The caller sets the smoke's points and overlaySelector beforehand. One frame is shown for each
  // step 1..6, then the step goes back to 0, which ends the effect.
  PlaySoundEffect(168);
  for (int step = 1; step <= kSmokeSteps; ++step) {
    gEffectState.bookReadFxStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gEffectState.bookReadFxStep = 0;
}

// The figure beside the hero of wishes 2 and 3.
void PlayFigure(int variant) {
  gEffectState.auraFxKind = variant;
  PlayOverlaySteps(gEffectState.auraFxStep, kFigureFrames);
  gEffectState.auraFxKind = 0;
}

// The menu until a row is confirmed; 0 when the run ended meanwhile.
int ChooseWish() {
  // On a confirmed row the menu is left open and the caller must close it: RunWishMenu for rows 1
  // to 5, PunishGreedyWish for row 6. Only the early exit closes it here.
  gMenuState.wishMenuOpen = 1;
  gItemState.wishCursor = 1;
  gMenuState.menuCursorX = kMenuX;
  gMenuState.menuCursorY = kFirstRowY;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gMenuState.wishMenuOpen = 0;
      return 0;
    }
    int move = 0;
    if (ButtonPressed(kButtonDown)) move = 1;
    // Tested second, so up wins when both buttons count as pressed.
    if (ButtonPressed(kButtonUp)) move = -1;
    if (move != 0) {
      // The cursor is 1-based and wraps. Up from row 1 gives (1 - 1 - 1 + 6) % 6 + 1 = 6, and down
      // from row 6 gives (6 - 1 + 1 + 6) % 6 + 1 = 1. Adding kWishRows keeps the left side of %
      // from going negative.
      gItemState.wishCursor = static_cast<uint8_t>((gItemState.wishCursor - 1 + move + kWishRows) % kWishRows + 1);
      gMenuState.menuCursorY = kFirstRowY + kRowStep * (gItemState.wishCursor - 1);
      PlaySoundEffect(100);
      PresentFrames(3);
      // A move skips the confirm test for this pass, so the new row is shown before it can be
      // chosen.
      continue;
    }
    // The menu button confirms as well; no button cancels.
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(100);
      return gItemState.wishCursor;
    }
  }
}

// "ザグッ！　ザグッ！　ザグッ！" as the granter digs.
void Dig() {
  PlaySoundEffect(166);
  PostMessageAppend(1, "ザグッ！　ザグッ！　ザグッ！", "");
  WaitForConfirmKey();
}

}  // namespace

void RunWishMenu() {
  // 1. The granter appears in smoke beside the hero.
  gDiscState.wishPending = 0;
  // The three smoke points: one in the middle and two 30 to either side of it and 20 higher. They
  // stay set for the granter's departure, also the one in PunishGreedyWish.
  gEffectState.sparkFxX = 160;
  gEffectState.sparkFxY = 120;
  gEffectState.summonFxX2 = 130;
  gEffectState.summonFxY2 = 100;
  gEffectState.summonFxX3 = 190;
  gEffectState.summonFxY3 = 100;
  gEffectState.overlaySelector = 1;
  gEffectState.wishFxStep = 1;
  LoadMonsterImages(kGranterKind);
  PlaySmoke();
  PresentFrames(10);
  // 2-4. The question and the menu; it cannot be left without a wish.
  PostMessageReplace(1, "「願い事を ひとつ言え！」", "");
  WaitForConfirmKey();
  const int row = ChooseWish();
  // The run ended while the menu was open: the granter's effects are cleared, no wish is carried
  // out and turnTaken is left alone.
  if (row == 0) {
    gEffectState.wishFxStep = 0;
    gEffectState.overlaySelector = 0;
    return;
  }
  // 5.
  if (row == kWishRows) {
    PunishGreedyWish();
    return;
  }
  gMenuState.wishMenuOpen = 0;
  const std::string shout = std::string("「") + MonsterKindAt(kGranterKind).name + "！」";
  PostMessageReplace(1, shout.c_str(), "　　（君に幸あれ！）");
  PresentFrames(6);
  gEffectState.overlaySelector = 1;
  // The step goes to 0 before the smoke, so the granter is already gone while it plays. On arrival
  // it was set to 1 before the smoke.
  gEffectState.wishFxStep = 0;
  PlaySmoke();
  gEffectState.overlaySelector = 0;
  // Rows 0 and 6 have returned above, so default can only be row 5.
  switch (row) {
    case 1: DigUpMoney(); break;
    case 2: FillFullness(); break;
    case 3: HealHpFully(); break;
    case 4: StopAdjacentUnits(); break;
    default: DigUpMonsters(); break;
  }
}

void DigUpMoney() {
  Dig();
  PostMessageAppend(1, "このフロアにお金が出現した！", "");
  WaitForConfirmKey();
  // These two fields steer ScatterFloorItems for the ten calls and are cleared straight after, so
  // that later scattering is not affected by them.
  gFloorState.itemReqGold = 1;
  gFloorState.itemPlaceSingle = 1;
  for (int i = 0; i < kPiles; ++i) ScatterFloorItems(0, 0);
  gFloorState.itemReqGold = 0;
  gFloorState.itemPlaceSingle = 0;
  gPictureSeams.buildMiniMap();
  gRunState.turnTaken = 1;
}

void FillFullness() {
  PlayFigure(9);
  gHeroState.hungerTicks = 0;
  gHeroState.heroFullness = gHeroState.heroMaxFullness;
  PostMessageAppend(1, "お腹が一杯になった！", "");
  WaitForConfirmKey();
  gRunState.turnTaken = 1;
}

void HealHpFully() {
  PlaySoundEffect(143);
  PlayFigure(5);
  gHeroState.heroHp = gHeroState.heroMaxHp;
  PostMessageAppend(1, "体力が回復した！", "");
  WaitForConfirmKey();
  // The cure follows the HP message and adds its own message only when a bad state held.
  CureAllStates();
  gRunState.turnTaken = 1;
}

void StopAdjacentUnits() {
  bool stopped = false;
  // Monster slots count from 1, and the last index is held to kMaxMonsters - 1 so that the loop
  // cannot run past the table.
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  for (int m = 1; m <= last; ++m) {
    MonsterRecord& r = gFloorState.monsters[m];
    if (r.kind == 0) continue;
    const int dx = r.x - gHeroState.heroX;
    const int dy = r.y - gHeroState.heroY;
    // Only the eight squares around the hero pass. With the hero at (10, 10), a monster at (11, 9)
    // is stopped and one at (12, 10) is not. Recruits are not told apart from other monsters.
    if ((dx == 0 && dy == 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
    r.sleep = 0;
    r.stunTurns = 99;
    stopped = true;
  }
  if (stopped) PlaySoundEffect(126);
  // Any hold on the hero is released even when no neighbour was found.
  gHeroState.heldBy = 0;
  gHeroState.holderX = gHeroState.holderY = 0;
  gHeroState.heldAtX = gHeroState.heldAtY = 0;
  gRunState.turnTaken = 1;
}

void DigUpMonsters() {
  Dig();
  // Kept over the ten spawns and put back, so whoever was working with the current monster finds
  // the same one afterwards.
  const int32_t current = gFloorState.currentMonster;
  gFloorState.spawnReqDig = 1;
  for (int i = 0; i < kPiles; ++i) SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  gFloorState.spawnReqDig = 0;
  gFloorState.currentMonster = current;
  gPictureSeams.buildMiniMap();
  gRunState.turnTaken = 1;
}

void PunishGreedyWish() {
  gMenuState.wishMenuOpen = 0;
  PlaySoundEffect(173);
  PostMessageReplace(1, "「きさま」", "");
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(1, "「そういう冗談は・・・！」", "");
  WaitForConfirmKey();
  // The blow.
  gHeroState.heroFacing = 8;
  // wishFxStep is 1 when RunWishMenu calls this, so the ten frames take it from 2 to 11. The hit
  // on the hero starts in frame 4, at step 5.
  for (int frame = 1; frame <= 10; ++frame) {
    gEffectState.wishFxStep = static_cast<uint8_t>(gEffectState.wishFxStep + 1);
    if (frame == 4) {
      gRenderState.hitFxOnHero = 2;
      gRenderState.hitFxFrame = 1;
      PlaySoundEffect(105);
    }
    PresentFrame();
  }
  gRenderState.hitFxOnHero = 0;
  // The blow leaves 1 HP, so 57 becomes 1, but a hero who already has only 1 dies of it. The else
  // keeps the two cases apart.
  if (gHeroState.heroHp == 1) {
    gHeroState.heroHp = 0;
    gHeroState.deathCause = kGreedDeathCause;
  } else if (gHeroState.heroHp > 1) {
    gHeroState.heroHp = 1;
  }
  // The granter stands again in his first step for ten frames before he leaves.
  gEffectState.wishFxStep = 1;
  PresentFrames(10);
  // It leaves in smoke.
  gEffectState.overlaySelector = 1;
  gEffectState.wishFxStep = 0;
  PlaySmoke();
  gEffectState.overlaySelector = 0;
  PresentFrames(6);
  gRunState.turnTaken = 1;
}

void CureAllStates() {
  // Returns without a message or a wait, so callers need not test for bad states first.
  if (!HeroHasBadStates()) return;
  CureHeroBadStates();
  PostMessageAppend(1, "状態異常が治った！", "");
  PresentFrames(3);
  WaitForConfirmKey();
}

void RetireRun() {
  // 1-2. Into black.
  WaitForConfirmKey();
  gDiscState.retireRequest = 0;
  PlaySoundEffect(101);
  DarkenToStepOne();
  PresentFrames(10);
  gFrameState.fadeStep = 0;
  // 3-4. The hero keeps what he carries; the cause by the area.
  gFloorState.floorEventState = 0;
  // Must be set before finishRunAndRecord at the end, like the cause of death and the roster.
  gRunState.keepBagOnReset = 1;
  if (gHeroState.area >= 0 && gHeroState.area <= 7) gHeroState.deathCause = kRetireCauses[gHeroState.area];
  // 5. The recruits on the floor join the roster while it has room; the
  // others are not filed.
  const int last = gFloorState.monsterCount < kMaxMonsters ? gFloorState.monsterCount : kMaxMonsters - 1;
  // rosterCount is both the number of entries and the index of the next free one, so it goes up
  // only after the entry is filled. The loop ends at the last monster or at a full roster,
  // whichever comes first.
  for (int m = 1; m <= last && gItemState.rosterCount < kCompanionRecords; ++m) {
    const MonsterRecord& r = gFloorState.monsters[m];
    if (r.kind == 0 || (static_cast<uint32_t>(r.flags) & kRecruitedFlag) == 0) continue;
    CompanionRecord& entry = gItemState.companions[gItemState.rosterCount];
    entry.kind = r.kind;
    entry.level = r.level;
    entry.exp = r.exp;
    entry.state = 1;
    ++gItemState.rosterCount;
  }
  // 6.
  gHeroState.recruitCount = 0;
  gMenuSeams.finishRunAndRecord();
}
