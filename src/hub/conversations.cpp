// The characters who answer the act button: the informant, the barkeeper,
// the soul collector with his roster, the page reader, the butler and the
// wandering boy, the courier and the bubble, the escape guide, the comic
// hints, the prison warden, the gift, the one-line characters, the quest
// giver with his chef, the parcel at the door and the ghost.
#include <cstdio>
#include <string>

#include "archive/file_read.h"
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
#include "floors/monster_spawn.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/conversation_lines.h"
#include "hub/conversations.h"
#include "run/hub_state.h"
#include "hub/room_spots.h"
#include "hub/scene_steps.h"
#include "hub/speech.h"
#include "items/bag.h"
#include "items/item_names.h"
#include "items/item_record.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/command_menus.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "monsters/scene_monsters.h"
#include "monsters/step_choosers.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"

namespace tk = talklines;

namespace {

// Plays the characters' talks and small scenes, taking their lines from the talklines tables, and
// hands a closing question to AskYesNo by its number. Flags in gHubState such as dungeon5Opened,
// parcelRefused and fetchRequestAccepted remember what has been said and choose between a long
// talk and a short one. Scenes that set poses or overlay steps in gRenderState and gEffectState
// put them back to 0 before they end. The soul collector is the one with a menu:
// ManageCompanionSouls picks a mode, RunRosterLoop works on gItemState.companions in it, and both
// poll CollectorWindowEnds once per frame.
std::string KindName(int kind) {
  return kind > 0 && kind < kMonsterKindCount ? std::string(gCatalogueState.monsterKinds[kind].name) : std::string();
}

// The two-choice prompt of questions 21 (strike or leave him) with its
// captions, the cursor on the first choice.
void AskStrikeOrLeave() {
  gHubState.hitChoiceCaptions = 1;
  AskYesNo(21);
}

// A talk said whole, then the window hidden.
template <size_t N>
void TellAndEnd(const SpeechStep (&steps)[N]) {
  Tell(steps);
  EndSpeech();
}

// All steps but the last said as usual, the last without its wait.
template <size_t N>
void TellUpToLastWait(const SpeechStep (&steps)[N]) {
  // For the 18 steps of the warden's introduction, Tell says the first 17 and AddPair the last.
  // The callers then do their own WaitForConfirmKey, shared with their short version of the talk.
  Tell(steps, N - 1);
  AddPair(steps[N - 1].line0, steps[N - 1].line1, kSpeechNoWait);
}

// ---- The soul collector's roster.

constexpr char kNoExecutives[] = "幹部が一人も居ません";
// These are values of gMenuState.terminalMenu. The collector's menu itself is 2, and its rows 1, 2
// and 3 lead to 3, 4 and 5, so the three must stay consecutive and in row order.
constexpr int kRosterView = 3;
constexpr int kRosterTakeAlong = 4;
constexpr int kRosterDismiss = 5;

// State 0 marks an empty record. Call this after changing which records are in use, since the
// collector relies on rosterCount.
void CountRoster() {
  int count = 0;
  for (const CompanionRecord& c : gItemState.companions)
    if (c.state != 0) ++count;
  gItemState.rosterCount = static_cast<uint8_t>(count);
}

// Releases roster entry `cell`: the later entries move down one place.
void ReleaseRosterEntry(int cell) {
  // Releasing cell 2 copies entry 3 into 2, entry 4 into 3 and so on, and the last record is
  // cleared so that it is not left as a duplicate. Closing the gap matters because the image
  // loading in ManageCompanionSouls reads only the first rosterCount entries.
  for (int i = cell; i < kCompanionRecords - 1; ++i) gItemState.companions[i] = gItemState.companions[i + 1];
  gItemState.companions[kCompanionRecords - 1] = CompanionRecord{};
  CountRoster();
}

// One frame of the collector's menu or roster: true when the window ends
// there (the game window closed, or cancel: shut once the keys are let go).
bool CollectorWindowEnds() {
  PresentFrame();
  // Only this way out sets sCollectorCutShort, which makes ManageCompanionSouls stop at once.
  // After a cancel the flag stays false and the collector goes on to his offer.
  if (PumpModalFrame() != 0) {
    gMenuState.terminalMenu = 0;
    gHubState.sCollectorCutShort = true;
    return true;
  }
  if (!ButtonPressed(kButtonCancel)) return false;
  gMenuState.terminalMenu = 0;
  // Waits for the release so that the cancel press still held does not act on what comes next.
  WaitForKeysReleased();
  return true;
}

void RunRosterLoop() {
  // The mode is read once, before the loop, because CollectorWindowEnds sets terminalMenu to 0
  // when the window ends.
  const int mode = gMenuState.terminalMenu;
  while (!CollectorWindowEnds()) {
    // Viewing has no cursor or action; the loop just runs until the window ends.
    if (mode == kRosterView) continue;
    int cell = gMenuState.menuRow;
    if (ButtonPressed(kButtonDown)) {
      cell = (cell + 1) % kCompanionRecords;
    } else if (ButtonPressed(kButtonUp)) {
      cell = (cell + kCompanionRecords - 1) % kCompanionRecords;
    } else if (ButtonPressed(kButtonLeft)) {
      // Left and right jump four cells and wrap within the pair: from cell 1 left gives -3, so the
      // cursor goes to 5, and from 5 right gives 9, so it goes back to 1. Up and down run through
      // all cells in order, so down from 3 leads to 4.
      cell = cell - 4 < 0 ? cell + 4 : cell - 4;
    } else if (ButtonPressed(kButtonRight)) {
      cell = cell + 4 > 7 ? cell - 4 : cell + 4;
    } else if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      CompanionRecord& entry = gItemState.companions[cell];
      if (mode == kRosterTakeAlong) {
        PlaySoundEffect(100);
        // Confirm switches between 1 and 2, the state of an entry chosen to come along. An empty
        // cell (state 0) stays empty.
        if (entry.state == 1) {
          entry.state = 2;
        } else if (entry.state == 2) {
          entry.state = 1;
        }
      } else if (entry.state == 1) {
        PlaySoundEffect(151);
        ReleaseRosterEntry(cell);
      } else {
        PlaySoundEffect(163);
      }
      // Skips the cursor update below. After a release the cursor stays on its cell, which now
      // holds the entry that moved down into it.
      continue;
    } else {
      continue;
    }
    gMenuState.menuRow = cell;
    PlaySoundEffect(100);
  }
}

// ---- The quest giver.

struct GiverFinds {
  bool disc = false;
  bool comic = false;
  bool bag = false;
};

// What the bag holds of the quest giver's interest: the DISC and his comic
// carried or inside a carried container, the bag only carried.
GiverFinds ScanForQuestGiver() {
  GiverFinds f;
  // Bag slots count from 1, and the second bound keeps the index inside the array whatever the
  // count says.
  for (int s = 1; s <= gItemState.inventoryCount && s < kInventoryRecords; ++s) {
    const ItemRecord& item = gItemState.inventory[s];
    f.disc |= item.kind == 393;
    f.comic |= item.kind == 898;
    f.bag |= item.kind == 810;
    if (!IsContainerKind(item.kind)) continue;
    const ItemRecord* contents = ContainerContents(item);
    if (contents == nullptr) continue;
    // A container's contents also count from 1, up to 10. The search goes one level deep and does
    // not open a container found inside another.
    for (int r = 1; r <= 10; ++r) {
      f.disc |= contents[r].kind == 393;
      f.comic |= contents[r].kind == 898;
    }
  }
  return f;
}

void ShowGiverComic() {
  Tell(tk::kGiverComic);
  EndSpeech();
  gRenderState.commandPose = 1;
  gEffectState.overlaySelector = 1;
  PlaySoundEffect(103);
  // The five frames show steps 21 to 25, and step 26 then stays up for the 20 frames after the
  // second sound. The speech window was closed before this and is opened afresh for the joke.
  gEffectState.bookEffectStep = 21;
  for (int f = 0; f < 5; ++f) {
    PresentFrame();
    ++gEffectState.bookEffectStep;
  }
  PlaySoundEffect(118);
  PresentFrames(20);
  gRenderState.commandPose = 0;
  gEffectState.overlaySelector = 0;
  gEffectState.bookEffectStep = 0;
  OpenSpeech(tk::kGiverJoke[0].line0, tk::kGiverJoke[0].line1);
  EndSpeech();
}

void ShowGiverBag() {
  gRenderState.poseItemKind = 810;
  gRenderState.presentItemPose = 1;
  Tell(tk::kGiverBag);
  // The pose lasts for the whole talk and is cleared before the window closes.
  gRenderState.presentItemPose = 0;
  gRenderState.poseItemKind = 0;
  EndSpeech();
}

void PlayChefScene() {
  LoadMonsterImages(33);
  const int pairId = GetRand(5);
  // A result of 0 means that the chef could not be placed. The walk is then skipped, but the talk
  // still plays in full.
  const int chef = AppendSceneMonster(33, 0, 0, 2, 99999, 9, pairId);
  if (chef != 0) gFloorState.monsters[chef].room = 1;
  gHubState.pendingHubScene = 0;
  PresentFrames(20);
  ShowLetterboxBars();
  PlaySoundEffect(228);
  if (IsLiveSlot(gFloorState.hubKind142Slot)) gFloorState.monsters[gFloorState.hubKind142Slot].facing = 4;
  gHeroState.heroFacing = 4;
  if (chef != 0) {
    MonsterRecord& m = gFloorState.monsters[chef];
    m.moved = 1;
    // The chef is added at cell (0, 0), and his grid entry there is removed before he walks in.
    // The check keeps the entry of another monster from being wiped.
    if (MonsterSlotAt(0, 0) == chef) gFloorState.monsterGrid[GridIndex(0, 0)] = 0;
    gHeroState.heroStayed = 1;
    for (int x = 11; x <= 14; ++x) {
      // The chef enters at (11, 8) and walks to (14, 8), stopping in front of the first occupied
      // cell.
      if (MonsterSlotAt(x, 8) != 0) break;
      // Frees the cell of the previous step, so that the grid holds the chef once. On the first
      // step he still has x = 0, not 10, so nothing is freed.
      if (m.x == x - 1 && m.y == 8 && MonsterSlotAt(m.x, m.y) == chef) gFloorState.monsterGrid[GridIndex(m.x, m.y)] = 0;
      m.x = static_cast<int8_t>(x);
      m.y = 8;
      m.facing = 6;
      gFloorState.monsterGrid[GridIndex(x, 8)] = chef;
      // Each cell takes four frames, with stepScroll running from 3 down to 0, so the full walk of
      // four cells takes 16.
      for (int scroll = 3; scroll >= 0; --scroll) {
        gHeroState.stepScroll = scroll;
        PresentFrame();
      }
    }
    gHeroState.heroStayed = 0;
  }
  constexpr size_t kSteps = std::size(tk::kChefScene);
  for (size_t i = 0; i < kSteps; ++i) {
    const SpeechStep& step = tk::kChefScene[i];
    int how = 0;
    // Indices count from 0, so 14 to 18 are the 15th to 19th steps. The last step does not wait
    // either, so that the flash follows its line directly.
    if (i >= 14 && i <= 18) how = kSpeechNoWait;
    if (i == kSteps - 1) how = kSpeechNoWait | kSpeechSilent;
    if (i == 0) {
      OpenSpeech(step.line0, step.line1, how);
    } else {
      AddPair(step.line0, step.line1, how);
    }
  }
  PlaySoundEffect(153);
  PlayOverlaySteps(gEffectState.flashEffectStep, 20);
  TellMore(tk::kChefAfter);
  PresentFrames(20);
  HideLetterboxBars();
  EndSpeech();
}

}  // namespace

void TellNextFloorMonster() {
  Tell(tk::kInformant);
  // The list is built for the floor below the hero's, and its first 0 ends it. At most ten names
  // are said, each in a pair of its own.
  BuildFloorKindList(gHeroState.floor + 1);
  for (int i = 0; i < 10 && i < kFloorKindsSize; ++i) {
    const int kind = gFloorState.floorKinds[i];
    if (kind == 0) break;
    AddPair(KindName(kind).c_str(), "");
  }
  AddPair("が出現するようです。", "お気をつけて」", kSpeechNoWait);
  PresentFrames(5);
  // The last pair was added without a wait, so the key is awaited here before the window closes.
  WaitForConfirmKey();
  EndSpeech();
}

void TalkToBarkeeper() { TellAndEnd(tk::kBarkeeper); }

void ManageCompanionSouls() {
  // Cleared first, so that a cut-short visit from earlier does not end this one.
  gHubState.sCollectorCutShort = false;
  OpenSpeech(tk::kSoulCollectorAsk, nullptr, kSpeechNoWait);
  gMenuState.terminalMenu = 2;
  OpenWindowAtFirstEntry();
  bool noExecutives = false;
  while (!CollectorWindowEnds()) {
    if (ButtonPressed(kButtonDown)) {
      // Rows run from 1 to 3 and wrap at both ends, which puts the cursor at y 45, 61 or 77.
      gMenuState.menuRow = gMenuState.menuRow >= 3 ? 1 : gMenuState.menuRow + 1;
      gMenuState.menuCursorY = 45 + 16 * (gMenuState.menuRow - 1);
      PlaySoundEffect(100);
      continue;
    }
    if (ButtonPressed(kButtonUp)) {
      gMenuState.menuRow = gMenuState.menuRow <= 1 ? 3 : gMenuState.menuRow - 1;
      gMenuState.menuCursorY = 45 + 16 * (gMenuState.menuRow - 1);
      PlaySoundEffect(100);
      continue;
    }
    if (ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu)) {
      PlaySoundEffect(212);
      gMenuState.terminalMenu = 0;
      // With nobody on the roster no mode opens. noExecutives is remembered so that the offer
      // below can repeat the answer above it.
      if (gItemState.rosterCount < 1) {
        PostMessageReplace(1, kNoExecutives);
        WaitForKeysReleased();
        noExecutives = true;
        break;
      }
      // Row 2, for example, gives 3 + 2 - 1 = 4, the take-along mode. This must be worked out
      // before menuRow is set to 0, because from then on menuRow is the roster cell.
      gMenuState.terminalMenu = static_cast<uint8_t>(kRosterView + gMenuState.menuRow - 1);
      gMenuState.menuRow = 0;
      // The images are loaded before RunRosterLoop presents its first frame.
      for (int i = 0; i < gItemState.rosterCount && i < kCompanionRecords; ++i) LoadMonsterImages(gItemState.companions[i].kind);
      RunRosterLoop();
      break;
    }
  }
  if (gHubState.sCollectorCutShort) {
    EndSpeech();
    return;
  }
  // The executives go to dungeon 7 with the hero, and it is where they are
  // recruited first: the collector offers the way there whoever is taken
  // along, an empty roster included (said under his word that there is
  // nobody).
  char offer[kMessageLineBytes];
  std::snprintf(offer, sizeof offer, "「%sへ向かうかね？」", DungeonName(7));
  if (noExecutives) {
    OpenSpeech(kNoExecutives, offer, kSpeechNoWait);
  } else {
    OpenSpeech(offer, nullptr, kSpeechNoWait);
  }
  AskYesNo(1070);
}

void ReadProphecyPage() {
  OpenSpeech(tk::kPageReaderNewPage);
  AddPair("「ガルネオは次の階で…", "");
  const int handle = FileRead_open("data\\jails.dat", 0);
  // The kind drawn exactly as for a new monster of the next floor; the
  // run's own cause of death is left alone.
  ++gHeroState.floor;
  // PickSpawnKind takes no floor argument and leaves its draw in gFloorState.spawnKind, so the
  // hero's floor is raised just around the call. Without the step back he would end up one floor
  // further on.
  PickSpawnKind();
  --gHeroState.floor;
  const int cause = gFloorState.spawnKind;
  // A handle of 0 or below counts as a failed open, so nothing is read and nothing needs closing.
  if (handle > 0) {
    BuildRunResultLine(handle, cause);
    FileRead_close(handle);
  }
  AddPair(gMenuState.causeText, "リタイアだァ―ッ！」");
  AddPair(tk::kPageReaderLaugh, "", kSpeechNoWait);
  PresentFrames(5);
  WaitForConfirmKey();
  EndSpeech();
}

void SayButlerLine() {
  // GetRand includes its upper bound, so 7 covers all eight lines.
  const char* line = tk::kButlerLines[GetRand(7)];
  const int item = gFloorState.floorItemGrid[GridIndex(3, 2)];
  // Item index 0 means that nothing lies on that cell. If one of the kinds 650 to 653 stands
  // there, its line replaces the one drawn above.
  if (item >= 1 && item < kMaxFloorItems) {
    const int kind = gFloorState.floorItems[item].kind;
    if (kind >= 650 && kind <= 653) line = tk::kButlerRide;
  }
  OpenSpeech(line);
  AskStrikeOrLeave();
}

void AskSendToStorage() {
  OpenSpeech(tk::kCourierShout, nullptr, kSpeechSilent);
  AddPair("アイテムを倉庫に送りますか？", "", kSpeechSilent);
  AskYesNo(22);
}

void UseBubbleContainer() {
  OpenSpeech(tk::kBubbleFloats, nullptr, kSpeechSilent);
  if (gItemState.bubbleItem.kind != 0) {
    // The order matters: the stored item is loaded into the selected-item mirror, then its name is
    // formatted, and only then is selItemName read.
    LoadSelectedItemMirror(gItemState.bubbleItem);
    FormatSelectedItemName();
    AddPair((std::string(gItemState.selItemName) + "が").c_str(), "入っているようだ。", kSpeechSilent);
    AddPair("取り出しますか？", "", kSpeechSilent);
    AskYesNo(24);
    return;
  }
  AddPair("中には何も入っていないようだ。", "", kSpeechSilent);
  AddPair("何か入れますか？", "", kSpeechSilent);
  // An empty bubble leads to question 23, putting something in; a filled one leads to question 24,
  // taking it out.
  AskYesNo(23);
}

void OfferReturnToSurface() {
  Tell(tk::kEscapeGuide);
  gHubState.choiceLabelSet = 1;
  AskYesNo(30);
}

void SayComicHintLines() {
  // The table has seven entries, so an index outside 0..6 ends the talk without a word.
  if (gHubState.comicHintIndex < 0 || gHubState.comicHintIndex > 6) return;
  TellAndEnd(tk::kComicHints[gHubState.comicHintIndex]);
}

void SayWanderingBoyLine() {
  OpenSpeech(tk::kWanderingBoy, nullptr, kSpeechSilent);
  AskStrikeOrLeave();
}

void OfferPrisonChallenge() {
  if (gHeroState.area != 0) return;
  if (gHubState.dungeon5Opened >= 1) {
    OpenSpeech(tk::kWardenOffer[0].line0, tk::kWardenOffer[0].line1, kSpeechNoWait);
  } else {
    TellUpToLastWait(tk::kWardenIntro);
    // Set as soon as the introduction has been told, whatever the answer to the question, so the
    // next talk is the short offer.
    gHubState.dungeon5Opened = 1;
  }
  WaitForConfirmKey();
  PlaySoundEffect(212);
  AskYesNo(7);
}

void ShowChocolateGift() {
  Tell(tk::kGiftOpening);
  gRenderState.poseItemKind = 649;
  gRenderState.presentItemPose = 1;
  AddPair(tk::kGiftHero1);
  AddPair(tk::kGiftSilence, nullptr, kSpeechSilent);
  AddPair(tk::kGiftGiver);
  AddPair(tk::kGiftHero2);
  // Slot 0 is not a monster, so 0 serves as "not found". The scene then plays on without the
  // giver's movement.
  int giver = 0;
  for (int slot = 1; slot <= gFloorState.monsterCount && slot < kMaxMonsters; ++slot) {
    if (gFloorState.monsters[slot].kind == 185) {
      giver = slot;
      break;
    }
  }
  if (giver != 0) {
    gFloorState.monsters[giver].attackAnim = 1;
    gFloorState.monsters[giver].attacking = 1;
  }
  gRenderState.monsterAnimFrame = 1;
  gRenderState.heroReactPose = 2;
  PresentFrame();
  AddPair(tk::kGiftSoundWord);
  // Both flags were raised only for the sound word and are taken back here, so that the giver is
  // not left attacking.
  if (giver != 0) {
    gFloorState.monsters[giver].attackAnim = 0;
    gFloorState.monsters[giver].attacking = 0;
  }
  gRenderState.monsterAnimFrame = 0;
  gRenderState.presentItemPose = 0;
  gRenderState.poseItemKind = 0;
  gRenderState.heroReactPose = 0;
  EndSpeech();
}

void SayNpcLineSpiritPower() { TellAndEnd(tk::kSpiritPower); }
void SayNpcLineTrueFailure() { TellAndEnd(tk::kTrueFailure); }
void SayNpcLineGreeting() { TellAndEnd(tk::kGreeting); }
void SayNpcLineLostProperty() { TellAndEnd(tk::kLostProperty); }
void SayNpcLineVictory() { TellAndEnd(tk::kVictory); }
void SayNpcLineSnack() { TellAndEnd(tk::kSnack); }

void RunQuestGiver() {
  // The order of the checks is the priority: the DISC, the comic, then the bag. With none of them,
  // one visit in eight on average (a draw of 1 from 0..7) brings the chef scene, even if the
  // request is already accepted. Only after that come the reminder or the request.
  const GiverFinds finds = ScanForQuestGiver();
  if (finds.disc) {
    PlaySoundEffect(212);
    OpenSpeech(tk::kGiverDisc[0].line0, tk::kGiverDisc[0].line1);
    AskYesNo(17);
    return;
  }
  if (finds.comic) {
    ShowGiverComic();
    return;
  }
  if (finds.bag) {
    ShowGiverBag();
    return;
  }
  if (GetRand(7) == 1) {
    PlayChefScene();
    return;
  }
  if (gHubState.fetchRequestAccepted == 1) {
    TellAndEnd(tk::kGiverReminder);
    return;
  }
  Tell(tk::kGiverRequest);
  AskFetchRequest();
}

void RefuseParcel() {
  TellMore(tk::kParcelRefusal);
  FindNobodyAtDoor();
}

void FindNobodyAtDoor() {
  // The double is expected in the last monster slot and is recognised by kind 49. If it is not
  // there, its movements are left out and the rest of the scene still plays.
  const int twin = gFloorState.monsterCount;
  const bool standsIn = IsLiveSlot(twin) && gFloorState.monsters[twin].kind == 49;
  if (standsIn) SlideActor(twin, 11, 8, 4);
  OpenSpeech(tk::kNobodyAtDoor);
  if (standsIn) {
    for (int x = 12; x <= 15; ++x)
      if (!SlideActor(twin, x, 8, 6)) break;
  }
  gHeroState.heroFacing = 2;
  // The hero is shown again and the double removed before the next PresentFrame, so that the two
  // change places between frames.
  gHeroState.heroHidden = 0;
  // The double leaves the grid for good: its record goes with it, so that
  // it never moves or is drawn again.
  if (standsIn) RemoveActor(twin);
  PresentFrame();
  OpenSpeech(tk::kWhatWasThat);
  // The HP is the kind's maximum but at least 1, so that the ghost does not start with none.
  const int hp = gCatalogueState.monsterKinds[180].maxHp > 0 ? gCatalogueState.monsterKinds[180].maxHp : 1;
  const int ghost = AppendSceneMonster(180, 18, 8, 2, hp, 0x4008, GetRand(5));
  if (ghost != 0) gFloorState.monsters[ghost].invisible = 2;
  // Twenty fade steps of five frames each take 100 frames.
  for (int step = 1; step <= 20; ++step) {
    gRenderState.sceneFigureFade = static_cast<int8_t>(step);
    PresentFrames(5);
  }
  gRenderState.sceneFigureFade = 0;
  HideLetterboxBars();
  gHeroState.heroStayed = 0;
  // With the value 1 InviteToMansionDungeon tells the long story; it then sets 2, which selects
  // the short invitation from that time on.
  gHubState.parcelRefused = 1;
  EndSpeech();
}

void InviteToMansionDungeon() {
  if (gHubState.parcelRefused >= 2) {
    OpenSpeech(tk::kGhostInvite[0].line0, tk::kGhostInvite[0].line1, kSpeechNoWait);
  } else {
    TellUpToLastWait(tk::kGhostLong);
    // Set before the question is asked, so a refusal does not bring the long talk back.
    gHubState.parcelRefused = 2;
  }
  WaitForConfirmKey();
  PlaySoundEffect(212);
  AskYesNo(15);
}
