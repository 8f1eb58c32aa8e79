#include "floors/stairs.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "effects/effects_state.h"  // up: starts the effect pictures it shows
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_kind_tables.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hub/hub_questions.h"  // up: asks the stairs' questions
#include "hub/hub_state.h"  // up: reads and sets the story's progress
#include "items/item_action.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "menus/menus_state.h"  // up: reads and closes the open windows
#include "menus/run_records.h"  // up: records the finished run
#include "netchat/chat_client.h"  // up: tells the chat peers
#include "netchat/netchat_state.h"  // up: reads the chat connection
#include "render/hud.h"  // up: shows the floor's title card
#include "render/render_state.h"  // up: sets what the picture shows
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/game_globals.h"  // up: resets the run before the return to the title
#include "shell/program.h"  // up: returns to the title
#include "shell/save_slot.h"  // up: saves the game on the new floor

uint8_t gStairsChoice = 0;
uint8_t gStayedOnStairs = 0;
int32_t gClearBonus = 0;

namespace {

constexpr char kSameRoomTail[] = "が同じ部屋にいるぞ";
constexpr char kCannotDescend[] = "このままでは降りられないぞ";
constexpr char kHeldRefusal[] = "掴まれていて降りられない！";
// The hero's account of the reversed stairs: one line, then a bracketed
// sentence over two lines.
constexpr char kReversedIntro[] = "「いま起きたことを そのまま言うぞ」";
constexpr char kReversedFirst[] = "「階段を降りたと思ったら";
constexpr char kReversedSecond[] = "　いつの間にか昇っていた」";
static_assert(sizeof kReversedIntro <= 40 && sizeof kReversedFirst <= 40 && sizeof kReversedSecond <= 40);
static_assert(sizeof kCannotDescend <= 40 && sizeof kHeldRefusal <= 40);
// The kind name (at most 18 bytes) with the tail fits a line.
static_assert(18 + sizeof kSameRoomTail <= 40);


void RaiseDeepestFloors(int floor) {
  if (gRunDeepestFloor < floor) gRunDeepestFloor = floor;
  int32_t* deepest = nullptr;
  switch (gArea) {
    case 1: deepest = &gDeepestFloor1; break;
    case 2: deepest = &gDeepestFloor2; break;
    case 3: deepest = &gDeepestFloor3; break;
    case 4: deepest = &gDeepestFloor4; break;
    case 5: deepest = &gDeepestFloor5; break;
    case 6: deepest = &gDeepestFloor6; break;
    default: break;
  }
  if (deepest != nullptr && *deepest < floor) *deepest = floor;
}

// Dungeon 4 makes the album floor the next one while kind 716 is carried.
void RequestAlbumFloorIfCarried() {
  RefreshContainerFlags();
  if (gCarriesKind716 == 1 && gSpecialFloorRequest == 0) gSpecialFloorRequest = 7;
}

// ---- Blockers -----------------------------------------------------------------

// 1 a monster of kind 29 bars the way, 2 one of kind 113 turns the stairs
// round, 0 none; the last monster in slot order that sets a result decides.
int FindStairsBlocker() {
  int result = 0;
  if (!IsRoomTile(gHeroRoom)) return 0;
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (m.kind != 29 && m.kind != 113) continue;
    if (m.x < 0 || m.y < 0 || gTileMap[GridIndex(m.x, m.y)] != gHeroRoom) continue;
    if (m.order != 0 || m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.berserkTurns != 0 ||
        m.blindTurns != 0)
      continue;
    const int ability = gEquippedAbilityKind;
    if (m.kind == 29 && ability != 206 && ability != 108 && gHeroUndead != 1) result = 1;
    if (m.kind == 113 && ability != 100 && ability != 111 && ability != 398) result = 2;
  }
  return result;
}

void RefuseByGatekeeper() {
  char line[kMessageLineBytes] = {};
  const char* name = MonsterKindAt(29).name;
  const size_t nameBytes = strnlen(name, sizeof MonsterKindAt(29).name);
  std::memcpy(line, name, nameBytes < 18 ? nameBytes : 18);
  std::strncat(line, kSameRoomTail, sizeof line - std::strlen(line) - 1);
  PostMessageReplace(1, line, kCannotDescend);
  FillWorkScreen(GetColor(10, 100, 10));
  gScreenTintOn = 1;
  PresentFrames(20);
  gScreenTintOn = 0;
}

void PlayReversedStairs() {
  RunFade(10, 101);
  gHeroFacing = static_cast<uint8_t>(10 - gHeroFacing);
  PlaySoundEffect(153);
  gOverlaySelector = 1;
  for (int v = 1; v <= 20; ++v) {
    gStairsFxStep = static_cast<uint8_t>(v);
    PresentFrame();
  }
  gStairsFxStep = 0;
  gOverlaySelector = 0;
  PresentFrames(10);
  PlaySoundEffect(173);
  PostMessageReplace(1, kReversedIntro);
  WaitForConfirmKey();
  PlaySoundEffect(173);
  PostMessageAppend(1, kReversedFirst, kReversedSecond);
  PresentFrames(10);
}

void RefuseWhileHeld() {
  PostMessageReplace(1, kHeldRefusal);
  PresentFrames(9);
}

// ---- The last floors -------------------------------------------------------------

void RecordFloor12Clear() {
  static constexpr int kCauseByVariant[4] = {301, 321, 322, 325};
  const int variant = gFloor12Variant >= 1 && gFloor12Variant <= 3 ? gFloor12Variant : 0;
  gDeathCause = kCauseByVariant[variant];
  gClearBonus = 50000;
  if (gClearFlags == 0) gPendingHubScene = 3;
  if (variant == 0) {
    if (gClearFlags == 0) gClearFlags = 1;
  } else {
    gClearFlags = static_cast<uint8_t>(gClearFlags | (1 << variant));
  }
}

void RecordDungeon2Clear() {
  gDeathCause = 302;
  gClearBonus = 100000;
  if (gClearStage == 0) {
    gClearStage = 1;
    gPendingHubScene = 6;
  }
  if (gBareHandedRun == 1 && gRunWasOnline == 0) {
    gDeathCause = 312;
    gClearBonus = 200000;
    if (gClearStage < 2) gClearStage = 2;
    gSettings.storyCleared = 1;
  }
}

void RecordDungeon5Clear() {
  const int jailer = gJailerReturnTaken != 0 ? 1 : 0;
  gDeathCause = 334 - 20 * jailer;
  gClearBonus = 1000000 - 800000 * jailer;
  if (gDungeon5ClearMark == 0) {
    gDungeon5ClearMark = static_cast<uint8_t>(2 - jailer);
    gPendingHubScene = 7;
  }
}

void FinishLastFloor() {
  RunFade(10);
  gFloorEventState = 0;
  gKeepBagOnReset = 1;
  switch (gArea) {
    case 1:
      RecordFloor12Clear();
      break;
    case 2:
      RecordDungeon2Clear();
      break;
    case 3:
    case 7:
      gDeathCause = 303;
      gClearBonus = 1000000;
      gDeepDungeonCleared = 1;
      break;
    case 5:
      RecordDungeon5Clear();
      break;
    case 6:
      gDeathCause = 316;
      gClearBonus = 1000000;
      if (gDungeon6Cleared == 0) {
        gDungeon6Cleared = 1;
        gPendingHubScene = 8;
      }
      break;
    default:
      break;
  }
  if (gNetMode == 2) {
    ++gNetClears;
    SendStatusRecord();
  }
  FinishRunAndRecord();
}

// ---- The descent ------------------------------------------------------------------

void Descend() {
  if (gDungeonFinished == 1) {
    // The puzzle is over: back to the title, without building a floor that
    // would never be played.
    RunFade(10);
    gFloorEventState = 0;
    ResetRunState();
    ReturnToTitle();
    return;
  }
  ListMonstersNearHero();
  RunFade(10);
  ++gFloor;
  RaiseDeepestFloors(gFloor);
  gFloorEventState = 0;
  SelectSpecialFloorMode();
  ShowFloorTitleCard();
  if (gArea == 4) RequestAlbumFloorIfCarried();
  ChooseFloorLayoutKind();
  EnterFloor();
}

void GoDownTheStairs() {
  PlaySoundEffect(212);
  gStairsPromptOpen = 0;
  gStayedOnStairs = 0;
  const bool lastFloor = IsLastFloor(gArea, gFloor);
  const int blocker = lastFloor ? 0 : FindStairsBlocker();
  if (blocker == 1) {
    RefuseByGatekeeper();
    return;
  }
  if (blocker == 2) {
    PlayReversedStairs();
    return;
  }
  if (gHeldBy >= 1) {
    RefuseWhileHeld();
    return;
  }
  if (lastFloor) {
    FinishLastFloor();
    return;
  }
  if (gArea == 5 && gFloor == 19) OfferJailerReturn();
  PlaySoundEffect(101);
  Descend();
}

void ClosePrompt() {
  PlaySoundEffect(212);
  gStairsPromptOpen = 0;
}

// ---- The dungeon entries -------------------------------------------------------

struct DungeonEntryRule {
  bool refusesItems;
  bool shufflesNames;
  int freshHp;  // 0 = no fresh start
};

constexpr DungeonEntryRule kEntryRules[8] = {
    {false, false, 0},  {false, false, 0}, {false, true, 0},  {true, true, 15},
    {false, false, 0},  {true, true, 15},  {true, true, 15},  {true, true, 100},
};

// The item every run starts with, as a new last bag slot.
void AddEntryItem() {
  if (gInventoryCount < 0 || gInventoryCount >= 20) return;
  ++gInventoryCount;
  ItemRecord& item = gInventory[gInventoryCount];
  std::memset(&item, 0, sizeof item);
  item.kind = 602;
  gKindKnown[602] = 1;
}

void FreshStart(int hp) {
  gHeroFullness = gHeroMaxFullness = 100;
  gHeroHp = gHeroMaxHp = hp;
  gGold = 0;
  gHeroLevel = 1;
  gHeroExp = 0;
  gHeroSpirit = gHeroMaxSpirit = 8;
}

void EnterDungeon(int area) {
  const DungeonEntryRule& rule = kEntryRules[area];
  const int carried = ResetIdentificationToCarried();
  if (rule.refusesItems && carried >= 1) {
    std::memset(gKindKnown, 1, sizeof gKindKnown);
    ShowCannotTakeItemsMessage();
    return;
  }
  gTitleCardVisible = 0;
  if (area == 1) {
    gFloor12Variant = 0;
    if (carried >= 1) gFloor12Variant = GetRand(3);
  }
  if (area == 2)
    gBareHandedRun = (carried == 0 && gOrderCount == 0 && gGold == 0 && gCompanionHired == 0) ? 1 : 0;
  if (area == 5) gJailerReturnTaken = 0;
  gRunWasOnline = gNetMode == 2 ? 1 : 0;

  gArea = area;
  gFloor = 1;
  RaiseDeepestFloors(1);
  gStairsPromptOpen = 0;
  gStayedOnStairs = 0;

  if (area == 1) {
    PlayLockedTrackQuietly(0);
    CollectHubStorageItems();
    AddEntryItem();
    RunFade(2);
    gInHub = 0;
  } else {
    RunFade(10);
    gInHub = 0;
    if (area == 5 || area == 6) gHubMapShift = 0;
    PlayLockedTrackQuietly(0);
    CollectHubStorageItems();
    AddEntryItem();
  }

  if (rule.shufflesNames) ShuffleUnidentifiedNames();
  if (area == 3 && gStoryStage == 1) gStoryStage = 2;
  if (area == 5) {
    RollDungeonFiveBandKinds();
    gDungeon5Opened = 1;
  }

  DATEDATA now = {};
  GetDateTime(&now);
  gRunStartTime[0] = now.Year;
  gRunStartTime[1] = now.Mon;
  gRunStartTime[2] = now.Day;
  gRunStartTime[3] = now.Hour;
  gRunStartTime[4] = now.Min;
  gRunStartTime[5] = now.Sec;
  if (gNetMode == 2) SendDungeonEnteredLine();

  if (rule.freshHp != 0) {
    FreshStart(rule.freshHp);
    SaveGameSlot();
  }
  ShowFloorTitleCard();
  PlaySoundEffect(101);
  if (area == 4) RequestAlbumFloorIfCarried();
  ChooseFloorLayoutKind();
  EnterFloor();
}

}  // namespace

void TakeStairs() {
  while (gStairsPromptOpen == 1) {
    PresentFrame();
    if (PumpModalFrame() != 0) {
      gStairsPromptOpen = 0;
      return;
    }
    if (ButtonCounter(kButtonDown) == 1 && gStairsChoice == 1) {
      gStairsChoice = 0;
      gMenuCursorY += kStairsRowStep;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
    if (ButtonCounter(kButtonUp) != 0 && gStairsChoice == 0) {
      gStairsChoice = 1;
      gMenuCursorY -= kStairsRowStep;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
    if (ButtonCounter(kButtonConfirm) == 1 || ButtonCounter(kButtonMenu) == 1) {
      if (gStairsChoice == 1) {
        GoDownTheStairs();
      } else {
        ClosePrompt();
      }
      return;
    }
    if (ButtonCounter(kButtonCancel) == 1) {
      ClosePrompt();
      return;
    }
  }
}

void ListMonstersNearHero() {
  std::memset(gFollowers, 0, sizeof gFollowers);
  gFollowerCount = 0;
  const int x0 = gHeroX - 4 < 0 ? 0 : gHeroX - 4;
  const int x1 = gHeroX + 4 > 56 ? 56 : gHeroX + 4;
  const int y0 = gHeroY - 4 < 0 ? 0 : gHeroY - 4;
  const int y1 = gHeroY + 4 > 37 ? 37 : gHeroY + 4;
  const bool heroInRoom = IsRoomTile(gHeroRoom);
  for (int s = 1; s <= gMonsterCount && s < kMaxMonsters && gFollowerCount < kMaxFollowers; ++s) {
    const MonsterRecord& m = gMonsters[s];
    if (m.kind == 0) continue;
    const int k = m.kind;
    const bool candidate = k == 36 || k == 105 || k == 106 || k == 107 || k == 108 || k == 180 ||
                           (m.flags & MONSTER_FLAG_RECRUITED) != 0;
    if (!candidate) continue;
    const bool companion = (m.flags & MONSTER_FLAG_COMPANION) != 0;
    const bool inBox = x0 < m.x && m.x < x1 && y0 < m.y && m.y < y1;
    const bool inRoom =
        heroInRoom && m.x >= 0 && m.y >= 0 && gTileMap[GridIndex(m.x, m.y)] == gHeroRoom;
    const bool near = companion && (inBox || inRoom);
    if (k != 180 && !near) continue;
    FollowerRecord& f = gFollowers[++gFollowerCount];
    f.kind = k;
    f.hp = m.hp;
    f.level = m.level;
    f.exp = m.exp;
    f.flags = static_cast<int32_t>(m.flags);
  }
}

void SelectSpecialFloorMode() {
  if (gArea != 1 || gFloor != 12) return;
  if (gFloor12Variant == 1) gFloorEventState = 1;
  if (gFloor12Variant == 2) gFloorEventState = 3;
  if (gFloor12Variant == 3) gFloorEventState = 2;
}

void EnterDungeon1() { EnterDungeon(1); }
void EnterDungeon2() { EnterDungeon(2); }
void EnterDungeon3() { EnterDungeon(3); }
void EnterDungeon4() { EnterDungeon(4); }
void EnterDungeon5() { EnterDungeon(5); }
void EnterDungeon6() { EnterDungeon(6); }
void EnterDungeon7() { EnterDungeon(7); }
