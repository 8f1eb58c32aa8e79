// The wish granter's menu and its six wishes, and retiring from the run.
#include "items/wish_granter.h"

#include <string>

#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "discs/item_effects.h"
#include "effects/effect_rows_last.h"  // up: the granter and its smoke
#include "effects/effects_state.h"  // up: the figure beside the hero
#include "effects/overlay_protocol.h"  // up: plays them
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/item_generation.h"
#include "floors/monster_images.h"
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/damage_monster.h"
#include "hero/hero_state.h"
#include "hero/world_turn.h"
#include "items/chosen_items.h"
#include "items/containers.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/menus_state.h"  // up: the wish menu's window and cursor
#include "menus/run_records.h"  // up: retiring ends the run in the records
#include "render/darkness_minimap.h"  // up: the map after the digging
#include "render/hero_sprite.h"  // up: the blow on the hero
#include "render/render_state.h"  // up: its hit frame
#include "run/run_state.h"

uint8_t gWishCursor = 0;

namespace {

constexpr int kGranterKind = 28;
constexpr int kWishRows = 6;
constexpr int kMenuX = 19;
constexpr int kFirstRowY = 45;
constexpr int kRowStep = 18;
constexpr int kSmokeSteps = 6;
constexpr int kFigureFrames = 20;
constexpr int kPiles = 10;
constexpr int kGreedDeathCause = 250;
constexpr uint32_t kRecruitedFlag = 0x1000000;

// The cause of death retiring writes, by area 0..7.
constexpr int32_t kRetireCauses[8] = {306, 307, 308, 309, 310, 313, 330, 331};

// The granter comes or goes in smoke at its three points.
void PlaySmoke() {
  PlaySoundEffect(168);
  for (int step = 1; step <= kSmokeSteps; ++step) {
    gBookReadFxStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  gBookReadFxStep = 0;
}

// The figure beside the hero of wishes 2 and 3.
void PlayFigure(int variant) {
  gAuraFxKind = variant;
  PlayOverlaySteps(gAuraFxStep, kFigureFrames);
  gAuraFxKind = 0;
}

// The menu until a row is confirmed; 0 when the run ended meanwhile.
int ChooseWish() {
  gWishMenuOpen = 1;
  gWishCursor = 1;
  gMenuCursorX = kMenuX;
  gMenuCursorY = kFirstRowY;
  for (;;) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gWishMenuOpen = 0;
      return 0;
    }
    int move = 0;
    if (ButtonPressed(kButtonDown)) move = 1;
    if (ButtonPressed(kButtonUp)) move = -1;
    if (move != 0) {
      gWishCursor = static_cast<uint8_t>((gWishCursor - 1 + move + kWishRows) % kWishRows + 1);
      gMenuCursorY = kFirstRowY + kRowStep * (gWishCursor - 1);
      PlaySoundEffect(100);
      PresentFrames(3);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(100);
      return gWishCursor;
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
  gWishPending = 0;
  gSparkFxX = 160;
  gSparkFxY = 120;
  gSummonFxX2 = 130;
  gSummonFxY2 = 100;
  gSummonFxX3 = 190;
  gSummonFxY3 = 100;
  gOverlaySelector = 1;
  gWishFxStep = 1;
  LoadMonsterImages(kGranterKind);
  PlaySmoke();
  PresentFrames(10);
  // 2-4. The question and the menu; it cannot be left without a wish.
  PostMessageReplace(1, "「願い事を ひとつ言え！」", "");
  WaitForConfirmKey();
  const int row = ChooseWish();
  if (row == 0) {
    gWishFxStep = 0;
    gOverlaySelector = 0;
    return;
  }
  // 5.
  if (row == kWishRows) {
    PunishGreedyWish();
    return;
  }
  gWishMenuOpen = 0;
  const std::string shout = std::string("「") + MonsterKindAt(kGranterKind).name + "！」";
  PostMessageReplace(1, shout.c_str(), "　　（君に幸あれ！）");
  PresentFrames(6);
  gOverlaySelector = 1;
  gWishFxStep = 0;
  PlaySmoke();
  gOverlaySelector = 0;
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
  gItemReqGold = 1;
  gItemPlaceSingle = 1;
  for (int i = 0; i < kPiles; ++i) ScatterFloorItems(0, 0);
  gItemReqGold = 0;
  gItemPlaceSingle = 0;
  BuildMiniMap();
  gTurnTaken = 1;
}

void FillFullness() {
  PlayFigure(9);
  gHungerTicks = 0;
  gHeroFullness = gHeroMaxFullness;
  PostMessageAppend(1, "お腹が一杯になった！", "");
  WaitForConfirmKey();
  gTurnTaken = 1;
}

void HealHpFully() {
  PlaySoundEffect(143);
  PlayFigure(5);
  gHeroHp = gHeroMaxHp;
  PostMessageAppend(1, "体力が回復した！", "");
  WaitForConfirmKey();
  CureAllStates();
  gTurnTaken = 1;
}

void StopAdjacentUnits() {
  bool stopped = false;
  const int last = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
  for (int m = 1; m <= last; ++m) {
    MonsterRecord& r = gMonsters[m];
    if (r.kind == 0) continue;
    const int dx = r.x - gHeroX;
    const int dy = r.y - gHeroY;
    if ((dx == 0 && dy == 0) || dx < -1 || dx > 1 || dy < -1 || dy > 1) continue;
    r.sleep = 0;
    r.stunTurns = 99;
    stopped = true;
  }
  if (stopped) PlaySoundEffect(126);
  gHeldBy = 0;
  gHolderX = gHolderY = 0;
  gHeldAtX = gHeldAtY = 0;
  gTurnTaken = 1;
}

void DigUpMonsters() {
  Dig();
  const int32_t current = gCurrentMonster;
  gSpawnReqDig = 1;
  for (int i = 0; i < kPiles; ++i) SpawnMonster(SPAWN_MODE_ROOM, 0, 0);
  gSpawnReqDig = 0;
  gCurrentMonster = current;
  BuildMiniMap();
  gTurnTaken = 1;
}

void PunishGreedyWish() {
  gWishMenuOpen = 0;
  PlaySoundEffect(173);
  PostMessageReplace(1, "「きさま」", "");
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(1, "「そういう冗談は・・・！」", "");
  WaitForConfirmKey();
  // The blow.
  gHeroFacing = 8;
  for (int frame = 1; frame <= 10; ++frame) {
    gWishFxStep = static_cast<uint8_t>(gWishFxStep + 1);
    if (frame == 4) {
      gHitFxOnHero = 2;
      gHitFxFrame = 1;
      PlaySoundEffect(105);
    }
    PresentFrame();
  }
  gHitFxOnHero = 0;
  if (gHeroHp == 1) {
    gHeroHp = 0;
    gDeathCause = kGreedDeathCause;
  } else if (gHeroHp > 1) {
    gHeroHp = 1;
  }
  gWishFxStep = 1;
  PresentFrames(10);
  // It leaves in smoke.
  gOverlaySelector = 1;
  gWishFxStep = 0;
  PlaySmoke();
  gOverlaySelector = 0;
  PresentFrames(6);
  gTurnTaken = 1;
}

void CureAllStates() {
  if (!HeroHasBadStates()) return;
  CureHeroBadStates();
  PostMessageAppend(1, "状態異常が治った！", "");
  PresentFrames(3);
  WaitForConfirmKey();
}

void RetireRun() {
  // 1-2. Into black.
  WaitForConfirmKey();
  gRetireRequest = 0;
  PlaySoundEffect(101);
  DarkenToStepOne();
  PresentFrames(10);
  gFadeStep = 0;
  // 3-4. The hero keeps what he carries; the cause by the area.
  gFloorEventState = 0;
  gKeepBagOnReset = 1;
  if (gArea >= 0 && gArea <= 7) gDeathCause = kRetireCauses[gArea];
  // 5. The recruits on the floor join the roster while it has room; the
  // others are not filed.
  const int last = gMonsterCount < kMaxMonsters ? gMonsterCount : kMaxMonsters - 1;
  for (int m = 1; m <= last && gRosterCount < kCompanionRecords; ++m) {
    const MonsterRecord& r = gMonsters[m];
    if (r.kind == 0 || (static_cast<uint32_t>(r.flags) & kRecruitedFlag) == 0) continue;
    CompanionRecord& entry = gCompanions[gRosterCount];
    entry.kind = r.kind;
    entry.level = r.level;
    entry.exp = r.exp;
    entry.state = 1;
    ++gRosterCount;
  }
  // 6.
  gRecruitCount = 0;
  FinishRunAndRecord();
}
