/*
 * Runs the stairs, from the prompt to the next floor, and the start of a run in a dungeon.
 * TakeStairs loops over the prompt and hands a yes to GoDownTheStairs, which refuses, finishes the
 * dungeon on its last floor or calls Descend. EnterDungeon prepares a new run on floor 1. Descend
 * and EnterDungeon share their closing order: title card, album request, layout choice,
 * EnterFloor. They pass data through the global states, so values about the old floor must be read
 * before the floor number changes.
 */
#include "floors/stairs.h"

#include <cstring>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "catalogues/monster_kinds.h"
#include "stage/effects_state.h"
#include "floors/floor_entry.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/hub_floor.h"
#include "floors/monster_kind_tables.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "run/hub_seams.h"
#include "run/hub_state.h"
#include "items/item_action.h"
#include "items/item_names.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "run/netchat_state.h"
#include "stage/picture_seams.h"
#include "stage/render_state.h"
#include "stage/menu_seams.h"
#include "run/chat_seams.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "run/run_services.h"

namespace {

constexpr char kSameRoomTail[] = "が同じ部屋にいるぞ";
constexpr char kCannotDescend[] = "このままでは降りられないぞ";
constexpr char kHeldRefusal[] = "掴まれていて降りられない！";
// The hero's account of the reversed stairs: one line, then a bracketed
// sentence over two lines.
constexpr char kReversedIntro[] = "「いま起きたことを そのまま言うぞ」";
constexpr char kReversedFirst[] = "「階段を降りたと思ったら";
constexpr char kReversedSecond[] = "　いつの間にか昇っていた」";
// sizeof counts the closing NUL, so at most 39 bytes of text pass. The limit is in bytes: with a
// two-byte encoding such as Shift-JIS, the 13 characters of kCannotDescend take 27 bytes including
// the NUL.
static_assert(sizeof kReversedIntro <= 40 && sizeof kReversedFirst <= 40 && sizeof kReversedSecond <= 40);
static_assert(sizeof kCannotDescend <= 40 && sizeof kHeldRefusal <= 40);
// The kind name (at most 18 bytes) with the tail fits a line.
static_assert(18 + sizeof kSameRoomTail <= 40);

// Both the record of this run and that of the dungeon can only rise: floor 5 against a record of 8
// changes nothing. Areas without a case, such as 7, raise the run's record alone.
void RaiseDeepestFloors(int floor) {
  if (gFloorState.runDeepestFloor < floor) gFloorState.runDeepestFloor = floor;
  int32_t* deepest = nullptr;
  switch (gHeroState.area) {
    case 1: deepest = &gFloorState.deepestFloor1; break;
    case 2: deepest = &gFloorState.deepestFloor2; break;
    case 3: deepest = &gFloorState.deepestFloor3; break;
    case 4: deepest = &gFloorState.deepestFloor4; break;
    case 5: deepest = &gFloorState.deepestFloor5; break;
    case 6: deepest = &gFloorState.deepestFloor6; break;
    default: break;
  }
  if (deepest != nullptr && *deepest < floor) *deepest = floor;
}

// Dungeon 4 makes the album floor the next one while kind 716 is carried.
void RequestAlbumFloorIfCarried() {
  RefreshContainerFlags();
  // A request that is already pending is kept. Request 7 makes BuildSpecialOrFixedFloor write the
  // big room or the lake room with a plain monster house.
  if (gItemState.carriesKind716 == 1 && gFloorState.specialFloorRequest == 0) gFloorState.specialFloorRequest = 7;
}

// ---- Blockers -----------------------------------------------------------------

// 1 a monster of kind 29 bars the way, 2 one of kind 113 turns the stairs
// round, 0 none; the last monster in slot order that sets a result decides.
int FindStairsBlocker() {
  int result = 0;
  // A hero outside a room, in a corridor for instance, cannot be blocked.
  if (!IsRoomTile(gHeroState.heroRoom)) return 0;
  // Monster slots start at 1, and the second bound keeps the index inside the array whatever the
  // count says.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind != 29 && m.kind != 113) continue;
    // Room cells hold their room number, so equal values mean the same room. The coordinates are
    // tested first because GridIndex needs a cell on the map.
    if (m.x < 0 || m.y < 0 || gFloorState.tileMap[GridIndex(m.x, m.y)] != gHeroState.heroRoom) continue;
    // A monster with any of these values set does not act as a blocker.
    if (m.order != 0 || m.sleep != 0 || m.stunTurns != 0 || m.confusedTurns != 0 || m.berserkTurns != 0 ||
        m.blindTurns != 0)
      continue;
    const int ability = gItemState.equippedAbilityKind;
    // There is no break, so later slots can overwrite the result: kind 113 in slot 3 and kind 29
    // in slot 5 give 1. The equipped abilities named here cancel one kind or the other, and an
    // undead hero also passes kind 29.
    if (m.kind == 29 && ability != 206 && ability != 108 && gHeroState.heroUndead != 1) result = 1;
    if (m.kind == 113 && ability != 100 && ability != 111 && ability != 398) result = 2;
  }
  return result;
}

void RefuseByGatekeeper() {
  char line[kMessageLineBytes] = {};
  const char* name = MonsterKindAt(29).name;
  // strnlen stops at the array's size in case the name fills it without a NUL.
  const size_t nameBytes = strnlen(name, sizeof MonsterKindAt(29).name);
  // The line starts zero-filled, so the copied name is already terminated for strncat. Cutting at
  // 18 bytes leaves room for the tail: in a two-byte encoding its 9 characters and NUL take 19,
  // together 37.
  std::memcpy(line, name, nameBytes < 18 ? nameBytes : 18);
  std::strncat(line, kSameRoomTail, sizeof line - std::strlen(line) - 1);
  PostMessageReplace(1, line, kCannotDescend);
  FillWorkScreen(GetColor(10, 100, 10));
  gRenderState.screenTintOn = 1;
  PresentFrames(20);
  gRenderState.screenTintOn = 0;
}

// Ends without changing the floor number or calling Descend, so the hero stays on the same floor.
void PlayReversedStairs() {
  RunFade(10, 101);
  // Directions are laid out like a numeric keypad, so 10 minus the direction is the opposite one:
  // 2 becomes 8 and 7 becomes 3.
  gHeroState.heroFacing = static_cast<uint8_t>(10 - gHeroState.heroFacing);
  PlaySoundEffect(153);
  gEffectState.overlaySelector = 1;
  // Shows steps 1 to 20 of the effect, one per frame; the step and the overlay go back to 0
  // afterwards so that later frames are drawn without it.
  for (int v = 1; v <= 20; ++v) {
    gEffectState.stairsFxStep = static_cast<uint8_t>(v);
    PresentFrame();
  }
  gEffectState.stairsFxStep = 0;
  gEffectState.overlaySelector = 0;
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
  // Values outside 1 to 3 become 0, because the variant is used as a table index and as a shift.
  const int variant = gFloorState.floor12Variant >= 1 && gFloorState.floor12Variant <= 3 ? gFloorState.floor12Variant : 0;
  gHeroState.deathCause = kCauseByVariant[variant];
  gFloorState.clearBonus = 50000;
  // Tested before the flags change below, so the scene is set for the first clear and not for
  // later ones.
  if (gHubState.clearFlags == 0) gHubState.pendingHubScene = 3;
  if (variant == 0) {
    if (gHubState.clearFlags == 0) gHubState.clearFlags = 1;
  } else {
    // Variants 1 to 3 set bits 1 to 3: with flags 1, clearing variant 2 gives 1 | 4 = 5. Bit 0 is
    // set above only while no flag is there yet.
    gHubState.clearFlags = static_cast<uint8_t>(gHubState.clearFlags | (1 << variant));
  }
}

void RecordDungeon2Clear() {
  gHeroState.deathCause = 302;
  gFloorState.clearBonus = 100000;
  if (gHubState.clearStage == 0) {
    gHubState.clearStage = 1;
    gHubState.pendingHubScene = 6;
  }
  // Overrides the values set above. A first clear that meets these conditions takes clearStage
  // from 0 to 1 and then to 2 in one call, with scene 6 still pending.
  if (gFloorState.bareHandedRun == 1 && gChatState.runWasOnline == 0) {
    gHeroState.deathCause = 312;
    gFloorState.clearBonus = 200000;
    if (gHubState.clearStage < 2) gHubState.clearStage = 2;
    gRunState.settings.storyCleared = 1;
  }
}

void RecordDungeon5Clear() {
  // Without the return the cause is 334, the bonus 1000000 and the mark 2; with it they are 314,
  // 200000 and 1. The mark keeps the result of the first clear.
  const int jailer = gFloorState.jailerReturnTaken != 0 ? 1 : 0;
  gHeroState.deathCause = 334 - 20 * jailer;
  gFloorState.clearBonus = 1000000 - 800000 * jailer;
  if (gHubState.dungeon5ClearMark == 0) {
    gHubState.dungeon5ClearMark = static_cast<uint8_t>(2 - jailer);
    gHubState.pendingHubScene = 7;
  }
}

// The cause, the bonus and the hub flags have to be in place before finishRunAndRecord closes the
// run, so that call comes last.
void FinishLastFloor() {
  RunFade(10);
  gFloorState.floorEventState = 0;
  gRunState.keepBagOnReset = 1;
  switch (gHeroState.area) {
    case 1:
      RecordFloor12Clear();
      break;
    case 2:
      RecordDungeon2Clear();
      break;
    case 3:
    case 7:
      gHeroState.deathCause = 303;
      gFloorState.clearBonus = 1000000;
      gHubState.deepDungeonCleared = 1;
      break;
    case 5:
      RecordDungeon5Clear();
      break;
    case 6:
      gHeroState.deathCause = 316;
      gFloorState.clearBonus = 1000000;
      if (gHubState.dungeon6Cleared == 0) {
        gHubState.dungeon6Cleared = 1;
        gHubState.pendingHubScene = 8;
      }
      break;
    default:
      break;
  }
  if (gChatState.netMode == 2) {
    // Counted before the status record is sent, so that the new clear is in the total by then.
    ++gChatState.netClears;
    gChatSeams.sendStatusRecord();
  }
  gMenuSeams.finishRunAndRecord();
}

// ---- The descent ------------------------------------------------------------------

void Descend() {
  if (gFloorState.dungeonFinished == 1) {
    // The puzzle is over: back to the title, without building a floor that
    // would never be played.
    RunFade(10);
    gFloorState.floorEventState = 0;
    gRunServices.resetRunState();
    gRunServices.returnToTitle();
    return;
  }
  // Must come first: it reads the monsters, the map and the hero's position while they still
  // belong to the floor being left.
  ListMonstersNearHero();
  RunFade(10);
  // Raised before the calls below, which work with the number of the new floor.
  ++gHeroState.floor;
  RaiseDeepestFloors(gHeroState.floor);
  // SelectSpecialFloorMode sets a state but does not clear one, so the old floor's event has to be
  // removed before it.
  gFloorState.floorEventState = 0;
  SelectSpecialFloorMode();
  gPictureSeams.showFloorTitleCard();
  if (gHeroState.area == 4) RequestAlbumFloorIfCarried();
  ChooseFloorLayoutKind();
  EnterFloor();
}

void GoDownTheStairs() {
  PlaySoundEffect(212);
  gMenuState.stairsPromptOpen = 0;
  gFloorState.stayedOnStairs = 0;
  // On the last floor the blockers are skipped, but being held still stops the hero. The refusals
  // return before the floor is changed, with the prompt already closed.
  const bool lastFloor = IsLastFloor(gHeroState.area, gHeroState.floor);
  const int blocker = lastFloor ? 0 : FindStairsBlocker();
  if (blocker == 1) {
    RefuseByGatekeeper();
    return;
  }
  if (blocker == 2) {
    PlayReversedStairs();
    return;
  }
  if (gHeroState.heldBy >= 1) {
    RefuseWhileHeld();
    return;
  }
  if (lastFloor) {
    FinishLastFloor();
    return;
  }
  // The offer is made on floor 19, before Descend moves on to floor 20.
  if (gHeroState.area == 5 && gHeroState.floor == 19) gHubSeams.offerJailerReturn();
  PlaySoundEffect(101);
  Descend();
}

void ClosePrompt() {
  PlaySoundEffect(212);
  gMenuState.stairsPromptOpen = 0;
}

// ---- The dungeon entries -------------------------------------------------------

struct DungeonEntryRule {
  bool refusesItems;
  bool shufflesNames;
  int freshHp;  // 0 = no fresh start
};

// Indexed by area, with entry 0 as a filler. Area 2 only shuffles names; areas 3, 5 and 6 refuse
// items, shuffle and start with 15 HP; area 7 does the same with 100.
constexpr DungeonEntryRule kEntryRules[8] = {
    {false, false, 0},  {false, false, 0}, {false, true, 0},  {true, true, 15},
    {false, false, 0},  {true, true, 15},  {true, true, 15},  {true, true, 100},
};

// The item every run starts with, as a new last bag slot.
void AddEntryItem() {
  // Slots run from 1 to 20. A count of 19 still gets the item in slot 20; with a full bag the item
  // is left out.
  if (gItemState.inventoryCount < 0 || gItemState.inventoryCount >= 20) return;
  ++gItemState.inventoryCount;
  ItemRecord& item = gItemState.inventory[gItemState.inventoryCount];
  // Clears what an earlier item may have left in the slot.
  std::memset(&item, 0, sizeof item);
  item.kind = 602;
  gItemState.kindKnown[602] = 1;
}

void FreshStart(int hp) {
  gHeroState.heroFullness = gHeroState.heroMaxFullness = 100;
  gHeroState.heroHp = gHeroState.heroMaxHp = hp;
  gItemState.gold = 0;
  gHeroState.heroLevel = 1;
  gHeroState.heroExp = 0;
  gHeroState.heroSpirit = gHeroState.heroMaxSpirit = 8;
}

void EnterDungeon(int area) {
  const DungeonEntryRule& rule = kEntryRules[area];
  // This resets identification as well as counting, so the refusal below marks the kinds as known
  // again. It returns before area, floor and inHub change, leaving the hero in the hub.
  const int carried = ResetIdentificationToCarried();
  if (rule.refusesItems && carried >= 1) {
    std::memset(gItemState.kindKnown, 1, sizeof gItemState.kindKnown);
    gHubSeams.showCannotTakeItemsMessage();
    return;
  }
  gRenderState.titleCardVisible = 0;
  if (area == 1) {
    gFloorState.floor12Variant = 0;
    // With nothing carried the variant is 0. Otherwise GetRand(3) gives 0 to 3, so one time in
    // four it is 0 all the same.
    if (carried >= 1) gFloorState.floor12Variant = GetRand(3);
  }
  // Judged before the storage items and the entry item are added; afterwards the bag would no
  // longer show what the hero brought.
  if (area == 2)
    gFloorState.bareHandedRun = (carried == 0 && gHubState.orderCount == 0 && gItemState.gold == 0 && gHubState.companionHired == 0) ? 1 : 0;
  if (area == 5) gFloorState.jailerReturnTaken = 0;
  // Remembered for the whole run, so RecordDungeon2Clear judges by the mode at the entry even if
  // netMode changes later.
  gChatState.runWasOnline = gChatState.netMode == 2 ? 1 : 0;

  gHeroState.area = area;
  gHeroState.floor = 1;
  RaiseDeepestFloors(1);
  gMenuState.stairsPromptOpen = 0;
  gFloorState.stayedOnStairs = 0;

  // Both branches add the entry item after the storage items, so it gets the last slot. They
  // differ in the fade: area 1 prepares first and fades briefly, the others fade out before the
  // rest.
  if (area == 1) {
    PlayLockedTrackQuietly(0);
    CollectHubStorageItems();
    AddEntryItem();
    RunFade(2);
    gFloorState.inHub = 0;
  } else {
    RunFade(10);
    gFloorState.inHub = 0;
    if (area == 5 || area == 6) gRenderState.hubMapShift = 0;
    PlayLockedTrackQuietly(0);
    CollectHubStorageItems();
    AddEntryItem();
  }

  if (rule.shufflesNames) ShuffleUnidentifiedNames();
  if (area == 3 && gHubState.storyStage == 1) gHubState.storyStage = 2;
  if (area == 5) {
    RollDungeonFiveBandKinds();
    gHubState.dungeon5Opened = 1;
  }

  DATEDATA now = {};
  GetDateTime(&now);
  gFloorState.runStartTime[0] = now.Year;
  gFloorState.runStartTime[1] = now.Mon;
  gFloorState.runStartTime[2] = now.Day;
  gFloorState.runStartTime[3] = now.Hour;
  gFloorState.runStartTime[4] = now.Min;
  gFloorState.runStartTime[5] = now.Sec;
  if (gChatState.netMode == 2) gChatSeams.sendDungeonEnteredLine();

  // The save follows FreshStart so that it holds the starting values. Areas without a fresh start
  // are not saved at this point.
  if (rule.freshHp != 0) {
    FreshStart(rule.freshHp);
    gRunServices.saveGameSlot();
  }
  gPictureSeams.showFloorTitleCard();
  PlaySoundEffect(101);
  if (area == 4) RequestAlbumFloorIfCarried();
  ChooseFloorLayoutKind();
  EnterFloor();
}

}  // namespace

void TakeStairs() {
  while (gMenuState.stairsPromptOpen == 1) {
    PresentFrame();
    // A nonzero result closes the prompt without a choice, and the hero stays on the floor.
    if (PumpModalFrame() != 0) {
      gMenuState.stairsPromptOpen = 0;
      return;
    }
    // Choice 1, the upper row, goes down and choice 0 stays. The cursor moves together with the
    // choice and must keep in step with it; testing the current choice stops it from leaving the
    // two rows.
    if (ButtonCounter(kButtonDown) == 1 && gFloorState.stairsChoice == 1) {
      gFloorState.stairsChoice = 0;
      gMenuState.menuCursorY += kStairsRowStep;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
    if (ButtonCounter(kButtonUp) != 0 && gFloorState.stairsChoice == 0) {
      gFloorState.stairsChoice = 1;
      gMenuState.menuCursorY -= kStairsRowStep;
      PlaySoundEffect(100);
      PresentFrames(2);
    }
    if (ButtonCounter(kButtonConfirm) == 1 || ButtonCounter(kButtonMenu) == 1) {
      if (gFloorState.stairsChoice == 1) {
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
  std::memset(gHeroState.followers, 0, sizeof gHeroState.followers);
  gHeroState.followerCount = 0;
  // The comparisons below are strict, so the box reaches three cells: a hero at x 20 gives 16 and
  // 24, which accepts 17 to 23. At x 2 the limit is clamped to 0 and 1 to 5 are accepted.
  const int x0 = gHeroState.heroX - 4 < 0 ? 0 : gHeroState.heroX - 4;
  const int x1 = gHeroState.heroX + 4 > 56 ? 56 : gHeroState.heroX + 4;
  const int y0 = gHeroState.heroY - 4 < 0 ? 0 : gHeroState.heroY - 4;
  const int y1 = gHeroState.heroY + 4 > 37 ? 37 : gHeroState.heroY + 4;
  const bool heroInRoom = IsRoomTile(gHeroState.heroRoom);
  // Also ends once the follower list is full, so lower monster slots take precedence.
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters && gHeroState.followerCount < kMaxFollowers; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (m.kind == 0) continue;
    const int k = m.kind;
    const bool candidate = k == 36 || k == 105 || k == 106 || k == 107 || k == 108 || k == 180 ||
                           (m.flags & MONSTER_FLAG_RECRUITED) != 0;
    if (!candidate) continue;
    const bool companion = (m.flags & MONSTER_FLAG_COMPANION) != 0;
    const bool inBox = x0 < m.x && m.x < x1 && y0 < m.y && m.y < y1;
    const bool inRoom =
        heroInRoom && m.x >= 0 && m.y >= 0 && gFloorState.tileMap[GridIndex(m.x, m.y)] == gHeroState.heroRoom;
    // The box counts even across rooms, and a shared room counts at whatever distance.
    const bool near = companion && (inBox || inRoom);
    // Kind 180 follows from anywhere on the floor; the other candidates need the companion flag
    // and must be near.
    if (k != 180 && !near) continue;
    // The count is raised before it is used, so followers start at slot 1. Five values are carried
    // over; the position and conditions such as sleep are not.
    FollowerRecord& f = gHeroState.followers[++gHeroState.followerCount];
    f.kind = k;
    f.hp = m.hp;
    f.level = m.level;
    f.exp = m.exp;
    f.flags = static_cast<int32_t>(m.flags);
  }
}

// Variants 2 and 3 are crossed: variant 2 gives state 3 and variant 3 gives state 2. Variant 0
// leaves the state at 0, so BuildSpecialOrFixedFloor uses the normal last floor, kind 111.
void SelectSpecialFloorMode() {
  if (gHeroState.area != 1 || gHeroState.floor != 12) return;
  if (gFloorState.floor12Variant == 1) gFloorState.floorEventState = 1;
  if (gFloorState.floor12Variant == 2) gFloorState.floorEventState = 3;
  if (gFloorState.floor12Variant == 3) gFloorState.floorEventState = 2;
}

// The areas passed here, 1 to 7, stay inside the eight entries of kEntryRules, which EnterDungeon
// indexes without a check.
void EnterDungeon1() { EnterDungeon(1); }
void EnterDungeon2() { EnterDungeon(2); }
void EnterDungeon3() { EnterDungeon(3); }
void EnterDungeon4() { EnterDungeon(4); }
void EnterDungeon5() { EnterDungeon(5); }
void EnterDungeon6() { EnterDungeon(6); }
void EnterDungeon7() { EnterDungeon(7); }
