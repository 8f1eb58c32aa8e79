// The hotel room's objects the hero inspects, and the requests and offers
// that move the story on: the quest giver's fetch request and its reward,
// the replay guide's escape and his tea, the endless dungeon, and the
// jailer's offer of a way back in the prison dungeon.
#include "hub/room_spots.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/catalogue_state.h"
#include "catalogues/monster_kinds.h"
#include "effects/effect_rows_middle.h"
#include "stage/effects_state.h"
#include "stage/overlay_protocol.h"
#include "stage/letterbox.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "floors/monster_kind_tables.h"
#include "floors/trap_scene.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversations.h"
#include "hub/hub_questions.h"
#include "run/hub_state.h"
#include "hub/room_lines.h"
#include "hub/speech.h"
#include "items/equipment.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "monsters/scene_monsters.h"
#include "monsters/step_choosers.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace rl = roomlines;

namespace {

// An object's line: sound 212, the line, a wait, the window hidden.
void Inspect(const char* line) {
  PlaySoundEffect(212);
  OpenSpeech(line, nullptr, kSpeechSilent);
  EndSpeech();
}

// A line of the hero or of the narration (no talk sound), in colour `kind`.
void Narrate(int kind, const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(kind, line0, line1);
  WaitForConfirmKey();
}

// Whether the bag holds an item of `kind`, directly or among the ten
// content records of a carried container.
bool CarriesAnywhere(int kind) {
  for (int s = 1; s <= gItemState.inventoryCount && s < kInventoryRecords; ++s) {
    const ItemRecord& item = gItemState.inventory[s];
    if (item.kind == kind) return true;
    if (!IsContainerKind(item.kind)) continue;
    const ItemRecord* contents = ContainerContents(item);
    if (contents == nullptr) continue;
    for (int r = 1; r <= 10; ++r)
      if (contents[r].kind == kind) return true;
  }
  return false;
}

// A dimmed screen: the black work screen laid over the scene at alpha 0 to
// 255 (`in`) or back from 255 to 0, in steps of 5, one frame each.
void FadeDim(bool in) {
  FillWorkScreen(GetColor(0, 0, 0));
  gRenderState.fadeImageMode = 1;
  for (int i = 0; i <= 50; ++i) {
    gRenderState.fadeAlpha = in ? i * 5 : 255 - i * 5;
    PresentFrame();
  }
  if (!in) gRenderState.fadeImageMode = 0;
}

// A card over the dimmed screen: the lines shown, a wait, hidden.
void ShowCard(const char* line0, const char* line1 = nullptr) {
  PostMessageReplace(1, line0, line1);
  WaitForConfirmKey();
  EndSpeech();
}

// Every monster record cleared and taken off the grid.
void EmptyMonsterTable() {
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    MonsterRecord& m = gFloorState.monsters[slot];
    if (m.kind != 0 && InGrid(m.x, m.y) && MonsterSlotAt(m.x, m.y) == slot) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
    m = MonsterRecord{};
    NoteMonsterKind(slot);
  }
  gFloorState.monsterCount = 0;
}

// The quest giver's strokes while he draws: his striking pose, sound 127 on
// each stroke.
void DrawComicStrokes() {
  MonsterRecord* giver = IsLiveSlot(gFloorState.hubKind142Slot) ? &gFloorState.monsters[gFloorState.hubKind142Slot] : nullptr;
  for (int stroke = 0; stroke < 8; ++stroke) {
    if (giver != nullptr) {
      giver->attacking = 1;
      giver->attackAnim = static_cast<uint8_t>(stroke % 2 + 1);
    }
    PlaySoundEffect(127);
    PresentFrames(4);
  }
  if (giver != nullptr) {
    giver->attacking = 0;
    giver->attackAnim = 0;
  }
}

// The monsters on row 8 from column 10 on step down to row 9, one after
// another, where row 9 is free.
void StepDownFromRow8() {
  for (int x = 10; x < kGridW; ++x) {
    const int slot = MonsterSlotAt(x, 8);
    if (slot == 0 || !IsLiveSlot(slot) || MonsterSlotAt(x, 9) != 0) continue;
    if (TileAt(x, 9) == kTileWall) continue;
    SlideMonsterOneTile(slot, x, 9, x, 8, 2);
  }
}

// The DISCs the jailer lets the hero keep: up to three carried DISCs (kinds
// 100 to 399) with a plus of 0 or more, the highest plus first, the later
// bag slot on equal plus. Returns how many were copied into `kept`.
int PickKeptDiscs(ItemRecord (&kept)[3]) {
  bool taken[kInventoryRecords] = {};
  int count = 0;
  for (; count < 3; ++count) {
    int best = 0;
    for (int s = 1; s <= gItemState.inventoryCount && s < kInventoryRecords; ++s) {
      const ItemRecord& item = gItemState.inventory[s];
      if (taken[s] || item.kind < 100 || item.kind > 399 || item.plus < 0) continue;
      if (best == 0 || item.plus >= gItemState.inventory[best].plus) best = s;
    }
    if (best == 0) break;
    taken[best] = true;
    kept[count] = gItemState.inventory[best];
  }
  return count;
}

}  // namespace

void AskYesNo(int id) {
  gMenuState.menuCursorX = 19;
  gMenuState.menuCursorY = 45;
  gHubState.choiceCursor = 1;
  gMenuState.choicePrompt = 1;
  RunYesNoQuestion(id);
}

void InspectGlobeObject() {
  Inspect(gHubState.endlessUnlocked == 1 ? "地球儀がすごい速度で回転している。" : "地球儀が置いてある。");
}

void InspectBookOnBed() { Inspect("ベッドの上に本が置いてある。"); }

void InspectUnderBed() { Inspect("ベッドの下で何か動いている気配がする。"); }

void InspectWallHole() {
  if (gHubState.clearStage >= 1 && gHubState.fetchRequestAccepted == 1) {
    AskProceedToNextTrial();
    return;
  }
  Inspect(gHubState.clearStage >= 1 ? "壁に穴が開いている。" : "壁に写真や資料が貼り付いている。");
}

void ShowStorageRoomHelp() {
  PlaySoundEffect(212);
  OpenSpeech(rl::kStorageHelpTitle, nullptr, kSpeechSilent);
  TellMore(rl::kStorageHelp, kSpeechSilent);
  EndSpeech();
}

void AskProceedToNextTrial() {
  PlaySoundEffect(212);
  PostMessageReplace(1, "さらなる試練へ向かいますか？");
  AskYesNo(5);
}

void AskFetchRequest() {
  do {
    gHubState.sFetchInsisted = false;
    AskYesNo(4);
  } while (gHubState.fetchRequestAccepted == 0 && gHubState.sFetchInsisted);
}

void AcceptFetchRequest() {
  for (const SpeechStep& page : rl::kFetchThanks) OpenSpeech(page.line0, page.line1);
  gHubState.fetchRequestAccepted = 1;
}

void DeclineFetchRequest() {
  TellMore(rl::kFetchInsist);
  gHubState.sFetchInsisted = true;
}

void RewardDeliveredDisc() {
  LoadMonsterImages(56);
  LoadMonsterImages(157);
  LoadMonsterImages(156);
  const int pairId = GetRand(5);
  const int walker = AppendSceneMonster(56, 0, 0, 2, 999, 0x09, pairId);
  if (walker != 0) gFloorState.monsters[walker].room = 1;
  PresentFrames(20);
  ShowLetterboxBars();
  PresentFrames(20);

  Tell(rl::kRewardRecognise);
  DrawComicStrokes();
  Tell(rl::kRewardFinished);

  StepDownFromRow8();
  if (walker != 0 && MonsterSlotAt(10, 8) == 0) {
    MonsterRecord& m = gFloorState.monsters[walker];
    if (MonsterSlotAt(m.x, m.y) == walker) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
    m.x = 10;
    m.y = 8;
    gFloorState.monsterGrid[GridIndex(10, 8)] = walker;
    PresentFrame();
    if (MonsterSlotAt(10, 9) == 0 && TileAt(10, 9) != kTileWall) SlideMonsterOneTile(walker, 10, 9, 10, 8, 2);
  }
  Tell(rl::kRewardTitle);
  EndSpeech();
  gRenderState.useItemPose = 1;
  PresentFrames(12);
  gRenderState.useItemPose = 0;
  gSoundState.requestedTrack = 997;
  PlayRequestedTrack();

  FadeDim(true);
  ShowCard(rl::kRewardNarration1, rl::kRewardNarration2);
  ShowCard(rl::kRewardEndCard);
  FadeDim(false);
  EmptyMonsterTable();
  HideLetterboxBars();

  // The short scene after the end: two characters at the bed, the hero
  // hidden where one of them stands.
  gHeroState.heroX = 15;
  gHeroState.heroY = 8;
  gHeroState.heroHidden = 1;
  AppendSceneMonster(157, 14, 8, 6, 999, 0x09, GetRand(5));
  AppendSceneMonster(156, 15, 8, 4, 999, 0x09, GetRand(5));
  PlayOverlaySteps(gEffectState.glassFxStep, 20);
  Tell(rl::kRewardAfter);
  EndSpeech();
  FadeDim(true);
  ShowCard(rl::kRewardUnfinishedCard);
  FadeDim(false);
  EmptyMonsterTable();
  gHeroState.heroHidden = 0;
  gHeroState.heroFacing = 2;
  PresentFrame();
  gRunState.quitRequested = 1;
}

void PlayReplayAbilityScene() {
  gRunState.keepBagOnReset = 1;
  gEffectState.replayFxStep = 1;
  gEffectState.overlaySelector = 1;
  gEffectState.replayFloorShown = gHeroState.floor;
  PlaySoundEffect(212);
  OpenSpeech(rl::kReplayCall, nullptr, kSpeechSilent);
  const int frames = gHeroState.floor + 60;
  const int grey = GetColor(150, 150, 150);
  const int nearBlack = GetColor(1, 1, 1);
  for (int f = 0; f < frames; ++f) {
    PresentFrame();
    if (GetRand(1) == 0) {
      const int streaks = GetRand(99) + 150;
      for (int i = 0; i < streaks; ++i) {
        const int x = GetRand(339) - 10;
        const int y = GetRand(339);
        const int length = GetRand(29) + 5;
        DrawLine(x, y, x + length, y, grey);
        DrawLine(x, y + 1, x + length, y + 1, grey);
        DrawLine(x, y + 2, x + length, y + 2, nearBlack);
        DrawLine(x, y + 30, x + length, y + 30, grey);
      }
      FlipCanvas();
    }
    if (f >= 10 && gEffectState.replayFloorShown > 0) --gEffectState.replayFloorShown;
    ++gEffectState.replayFxStep;
    gFrameState.messageVisible = 1;
    gFrameState.messageAge = 0;
  }
  gEffectState.replayFxStep = 0;
  gEffectState.overlaySelector = 0;
  gHeroState.deathCause = 311;
  gHeroState.heroStayed = 0;
  FinishRunAndRecord();
}

void OfferTea() {
  PlaySoundEffect(212);
  const int kind = IsLiveSlot(gHeroState.targetMonster) ? gFloorState.monsters[gHeroState.targetMonster].kind : 81;
  AddPair(kind > 0 && kind < kMonsterKindCount ? gCatalogueState.monsterKinds[kind].name : "", rl::kTeaOffer, kSpeechSilent);
  gHubState.choiceLabelSet = 2;
  AskYesNo(31);
}

void OfferTeaAgain() {
  OpenSpeech(rl::kTeaAgain, nullptr, kSpeechNoWait);
  gHubState.choiceLabelSet = 3;
  AskYesNo(31);
}

void PlayAbilityRescueScene() {
  PlaySoundEffect(212);
  if (gItemState.equippedAbilityKind == 115) {
    Narrate(5, rl::kTeaGasp);
    Narrate(1, rl::kTeaRescue1, rl::kTeaRescue2);
    gHubState.eventFlags[43] = 1;
    EndSpeech();
    return;
  }
  Narrate(5, rl::kTeaCry);
  if (gHeroState.heroHp <= 1) {
    gHeroState.heroHp = 0;
    gHeroState.deathCause = 280;
    gHeroState.heroDead = 1;
  } else {
    gHeroState.heroHp = 1;
  }
  PlaySoundEffect(103);
  gRenderState.hitFxOnHero = 2;
  Narrate(1, rl::kTeaDamage);
  gRenderState.hitFxOnHero = 0;
  EndSpeech();
}

void OfferEndlessDungeon() {
  if (gHubState.endlessUnlocked == 1) {
    OpenSpeech(rl::kEndlessOffer[0].line0, rl::kEndlessOffer[0].line1);
    AskYesNo(16);
    return;
  }
  Tell(rl::kEndlessExplain);
  EndSpeech();
}

void UnlockEndlessDungeon() {
  if (gHubState.endlessUnlocked == 0) {
    if (!CarriesAnywhere(396)) {
      Tell(rl::kEndlessHint);
      EndSpeech();
      return;
    }
    Tell(rl::kEndlessRecognise);
    gHubState.endlessUnlocked = 1;
    PlaySoundEffect(212);
    Narrate(1, rl::kEndlessOpened);
    Tell(rl::kEndlessAfterOpen);
  }
  Tell(rl::kEndlessWarning);
  EndSpeech();
}

void OfferJailerReturn() {
  for (int step = 5; step >= 2; --step) {
    gFrameState.fadeStep = static_cast<uint8_t>(step);
    PresentFrames(2);
  }
  gFrameState.fadeStep = 1;
  PresentFrames(10);
  gFrameState.fadeStep = 0;
  gHeroState.heroStayed = 1;
  PlaySoundEffect(178);
  PlayOverlaySteps(gEffectState.splashFxStep, 40);
  ShowLetterboxBars();
  Narrate(1, rl::kJailerVoice);
  TellMore(rl::kJailerOffer, kSpeechSilent);
  PostMessageAppend(1, rl::kJailerAsk1, rl::kJailerAsk2);
  // Every answer takes the bars down; a window closed on the question gives
  // none, and they go all the same.
  AskYesNo(9);
  gEffectState.letterbox = 0;
}

void ExecuteJailerReturn() {
  // A pit opens under the hero.
  constexpr int kScratchTrap = kMaxTraps - 1;
  TrapRecord& pit = gFloorState.traps[kScratchTrap];
  pit = TrapRecord{};
  pit.kind = 2;
  pit.x = gHeroState.heroX;
  pit.y = gHeroState.heroY;
  pit.firing = 1;
  pit.revealed = 1;
  const int cell = GridIndex(gHeroState.heroX, gHeroState.heroY);
  const int oldTrap = gFloorState.trapGrid[cell];
  gFloorState.trapGrid[cell] = kScratchTrap;
  gEffectState.hitFxFront = 1;
  PlaySoundEffect(161);
  PresentFrames(12);
  for (int step = 0; step <= 5; ++step) {
    gFrameState.fadeStep = static_cast<uint8_t>(step);
    PresentFrame();
  }
  HideLetterboxBars();
  gEffectState.hitFxFront = 0;
  gFloorState.trapGrid[cell] = oldTrap;
  pit = TrapRecord{};

  gHeroState.floor = 0;
  gFloorState.jailerReturnTaken = 1;
  ShuffleUnidentifiedNames();
  RollDungeonFiveBandKinds();

  ItemRecord kept[3] = {};
  const int keptCount = PickKeptDiscs(kept);

  trapscene::StripAllEquipment();
  gItemState.equippedAttackKind = 0;
  gItemState.equippedDefenceKind = 0;
  std::memset(gItemState.kindNamed, 0, sizeof gItemState.kindNamed);
  std::memset(gItemState.kindKnown, 0, sizeof gItemState.kindKnown);
  RecomputeEquipmentEffects();

  gHeroState.heroFullness = 100;
  gHeroState.heroMaxFullness = 100;
  gHeroState.heroHp = 15;
  gHeroState.heroMaxHp = 15;
  gItemState.gold = 0;
  gHeroState.heroLevel = 1;
  gHeroState.heroExp = 0;
  gHeroState.heroSpirit = 8;
  gHeroState.heroMaxSpirit = 8;

  for (int s = 1; s < kInventoryRecords; ++s) gItemState.inventory[s] = ItemRecord{};
  gItemState.inventory[1].kind = 602;
  gItemState.inventoryCount = 1;
  for (int i = 0; i < keptCount; ++i) {
    gItemState.inventory[2 + i] = kept[i];
    gItemState.kindKnown[kept[i].kind] = 1;
    gItemState.inventoryCount = 2 + i;
  }

  gSoundState.quietTrackChange = 1;
  gSoundState.requestedTrack = 0;
  PlayRequestedTrack();
  gSoundState.quietTrackChange = 0;
  gSoundState.specialTrackLock = 0;
  gFrameState.fadeStep = 0;
}

void JailerRefusalLine() {
  TellMore(rl::kJailerRefusal, kSpeechSilent);
  HideLetterboxBars();
  EndSpeech();
}
