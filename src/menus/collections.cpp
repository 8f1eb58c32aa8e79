// The records menu and the collection screens.
#include "menus/collections.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "archive/file_read.h"
#include "audio/music.h"
#include "catalogues/item_kinds.h"
#include "catalogues/kind_sets.h"
#include "catalogues/monster_kinds.h"
#include "discs/disc_activation.h"  // ApplyForgetWriting
#include "discs/discs_state.h"
#include "discs/item_effects.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "run/hub_state.h"
#include "items/item_names.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "render/window_look.h"
#include "monsters/monsters_state.h"
#include "render/enemy_sprites.h"
#include "render/map_objects.h"
#include "stage/render_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "resources/scrambled_texts.h"

namespace {

// The cursor's wrap and the drawn entries both use this count. RunRecordsMenu handles rows 0 to 3
// by number and sends the last row to its default case, so a new row needs a case there too.
constexpr int kRecordsMenuRows = 5;
constexpr int kStoryParts = 8;
// Sixteen pages of six boxes and a last page of four: entries 0 to 99.
constexpr int kSecretPages = 17;
// Pages count from 0, so there are 21; the page line shows the page plus one.
constexpr int kComicsLastPage = 20;
// Both the start of the chooser's cursor and the base from which ChooserRow works the row back
// out.
constexpr int kChooserFirstY = 88;
constexpr int kNoticeFrames = 20;

// ---- Texts of the setting, each sized to its field.
struct PartText {
  // A literal too long for its array, terminator included, does not compile, so both fields always
  // end in a terminator.
  char title[40];
  char total[8];  // the part's number of monsters, as shown after the count
};
// Entry 0 is an empty filler, so a part number from 1 to 8 is the index itself.
constexpr PartText kStoryPartTexts[kStoryParts + 1] = {
    {"", ""},
    {"第一部　ホテルの外", "15"},
    {"第二部　ガルネオの大迷宮", "15"},
    {"第三部　ガルネオの試練", "43"},
    {"第四部　一巡後の世界", "40"},
    {"第五部　監獄", "35"},
    {"第六部　幽霊の屋敷", "25"},
    {"第七部　幹部の試練", "?"},
    {"その他", "5"},
};

struct TypeName {
  char text[20];
};
// The race of flag 0x400, the groups of flags 0x40, 0x100, 0x800, 0x1000 and
// the vengeful spirit of kind 192.
constexpr TypeName kAncientRace = {"古の一族"};
constexpr TypeName kTownGroup = {"町の住人"};
constexpr TypeName kFamilyGroup = {"館の一家"};
constexpr TypeName kTeamGroup = {"護衛チーム"};
constexpr TypeName kGangGroup = {"ギャング団"};
constexpr TypeName kVengefulSpirit = {"怨霊"};

// The DISC whose activation registers monsters (its name is the catalogue's).
constexpr int kRegisteringDisc = 412;

// The records menu and its choosers take either button. The monster panel gives the two buttons
// different demonstrations and therefore tests them one by one.
bool ConfirmPressed() { return ButtonPressed(kButtonConfirm) || ButtonPressed(kButtonMenu); }

// The extra frames pass before the calling loop tests the buttons again, which spaces out the
// cursor's steps.
void CursorSound(int frames) {
  PlaySoundEffect(100);
  PresentFrames(frames);
}

// Closes a collection screen and shows the records menu again.
void BackToRecordsMenu() {
  // Only flags change here: RunRecordsMenu is still on the call stack and goes on with its loop
  // once the paged list returns.
  gMenuState.recordsScreen = 0;
  gMenuState.recordsMenuOpen = 1;
  gMenuState.systemMenuOpen = 1;
  PlaySoundEffect(212);
}

// One modal frame: false when the loop must end (a closed window).
bool NextFrame() {
  // The frame is presented before the pump, so what a loop changed in its last pass is shown
  // before a closed window ends it.
  PresentFrame();
  return PumpModalFrame() == 0;
}

// ---- The hall-of-fame tables the chooser lists.

struct ChooserRows {
  // One slot for each of the six tables OpenTables can add, in the order of the rows; unused slots
  // stay 0.
  int tables[6] = {};
  int count = 0;
  int height = 38;
};

// The input loop and DrawRecordsMenu each call this afresh instead of sharing a stored list, so
// the row picked and the row drawn agree as long as both go through here.
ChooserRows OpenTables() {
  ChooserRows rows;
  const bool t2 = gHubState.clearFlags != 0;
  const bool t3 = gHubState.clearStage > 0;
  rows.tables[rows.count++] = 1;
  if (t2) rows.tables[rows.count++] = 2;
  if (t3) rows.tables[rows.count++] = 3;
  int unlocks = 0;
  // The pairs stand in row order, not in table order: table 4 comes last. With tables 2 and 3 open
  // and only parcelRefused set, the rows are 1, 2, 3, 6 and the height is 94.
  for (const auto& [open, table] : {std::pair{gHubState.dungeon5Opened != 0, 5}, std::pair{gHubState.parcelRefused != 0, 6},
                                    std::pair{gHubState.endlessUnlocked != 0, 4}}) {
    if (!open) continue;
    rows.tables[rows.count++] = table;
    ++unlocks;
  }
  // The window's heights as the story opens the tables (the second and the
  // third before any other); any other set of rows gets a window that fits.
  static constexpr int kStoryHeights[4] = {72, 94, 100, 116};
  // Without the third table or any unlock, the list has one row (height 38) or two (height 58).
  if (!t3 && unlocks == 0) {
    rows.height = t2 ? 58 : 38;
  } else if (t2 && t3) {
    // unlocks runs from 0 to 3, one for each pair in the loop above, so it stays inside the four
    // heights; another unlock would need another height.
    rows.height = kStoryHeights[unlocks];
  } else {
    // For example table 1 with tables 2 and 5 makes three rows and a height of 22 + 48 = 70.
    rows.height = 22 + 16 * rows.count;
  }
  return rows;
}

// The chooser's row is kept only as the cursor's height: 88 gives row 1, 120 gives row 3. A change
// to the 16-pixel step must be made here and where the cursor is moved.
int ChooserRow() { return (gMenuState.sellBuyCursorY - kChooserFirstY) / 16 + 1; }

// ---- The panel.

constexpr int kFastKinds[] = {20, 39, 60, 64, 68, 96, 101, 102, 103, 104, 111, 117, 151, 168};
constexpr int kSpecialAttackKinds[] = {7,  19, 21, 23, 30, 40, 41,  42,  46,  48,  53,  56,  65,
                                       79, 90, 91, 92, 93, 99, 121, 124, 126, 141, 151, 155, 199};

// The panel borrows one slot of the floor's monster array, so DrawEnemySprite can draw the preview
// by its slot number.
MonsterRecord& Preview() { return gFloorState.monsters[kPreviewMonsterSlot]; }

int PartKindAt(int position) {
  // The part's list is filled from position 1. Position 0 and positions past the array give kind 0
  // instead of reading outside the list.
  return position >= 1 && position < kEncyclopediaPartKinds ? gMenuState.encyclopediaPartKinds[position] : 0;
}

void ShowPartKind(int position) {
  gMenuState.encyclopediaIndex = position;
  // Reset before the call below, which takes the preview's facing from this turn; otherwise the
  // new monster would start at the angle of the last one.
  gMenuState.encyclopediaTurn = 1;
  FormatMonsterCategoryTexts(PartKindAt(position));
}

// The preview's idle step: the next animation phase and a turn onwards.
void TurnPreview() {
  MonsterRecord& m = Preview();
  // Twelve phases, 0 to 11, then from the start again.
  m.walkPhase = static_cast<uint8_t>(m.walkPhase >= 11 ? 0 : m.walkPhase + 1);
  // A full turn is 240 steps, 0 to 239, the range PreviewFacing divides into eight facings.
  gMenuState.encyclopediaTurn = gMenuState.encyclopediaTurn >= 239 ? 0 : gMenuState.encyclopediaTurn + 1;
  m.facing = static_cast<uint8_t>(PreviewFacing(gMenuState.encyclopediaTurn));
}

void PlayHitDemonstration() {
  // The pose is held for eight frames, then the normal pose for two, before the panel's loop reads
  // the buttons again.
  Preview().pose = 1;
  PresentFrames(8);
  Preview().pose = 0;
  PresentFrames(2);
}

void PlayAttackDemonstration() {
  MonsterRecord& m = Preview();
  const int kind = m.kind;
  // Set before the first frame so that it also covers the wind-up of kinds 30 and 46; it is
  // cleared with the other attack state at the end.
  gMonsterState.drawFigure = MonsterKindAt(kind).figureSprite != 0 ? 1 : 0;
  // These two kinds get a wind-up before the common attack: frames 2 and 3 alternate three times,
  // then frame 1 shows once, seven presented frames in all.
  if (kind == 30 || kind == 46) {
    m.attacking = 1;
    for (int round = 0; round < 3; ++round) {
      gRenderState.monsterAnimFrame = 2;
      PresentFrame();
      gRenderState.monsterAnimFrame = 3;
      PresentFrame();
    }
    gRenderState.monsterAnimFrame = 1;
    PresentFrame();
    m.attacking = 0;
    gRenderState.monsterAnimFrame = 0;
  }
  gRenderState.monsterFxFrame = 1;
  m.attackAnim = 1;
  m.specialRequest = IsOneOf(kind, kSpecialAttackKinds) ? 1 : 0;
  // The request flags set above must stay up while these frames are presented and come down only
  // afterwards. Kinds 17, 22 and 71 get 15 frames, other kinds 11.
  PresentFrames(IsOneOf(kind, {17, 22, 71}) ? 15 : 11);
  m.attackAnim = 0;
  m.specialRequest = 0;
  gMonsterState.drawFigure = 0;
  gRenderState.monsterFxFrame = 0;
  // Two frames with all the attack state cleared, so the monster is seen at rest before another
  // demonstration can start.
  PresentFrames(2);
}

// Closes the panel of one monster and lets the feature that opened it finish.
void CloseSingleMonsterPanel() {
  // The panel's flags drop first, so ApplyForgetWriting runs with the panel already closed.
  gMenuState.recordsScreen = 0;
  gMenuState.monsterInfoOpen = 0;
  ApplyForgetWriting();
}

// ---- Pictures.

void DrawBoxFrame(int top, int color) { DrawWindowFrame(8, top, 332, top + 40, color); }

// Boxes are 40 pixels high with 6 between them: box 0 starts at 37, and box 5 starts at 267 and
// ends at 307, inside the window's background.
int BoxTop(int box) { return 37 + 46 * box; }

// The page line of the paged lists at (140, 315).
void DrawPageLine(const char* text) { DrawStringToHandle(140, 315, text, gResourceState.colorWhite, gResourceState.fontP14); }

// The lines of the type of a monster kind.
void AppendGroup(std::string& line, const char* name) {
  line += "・";
  line += name;
}

// The order of the tests decides the result. Race tests assign, so the last matching race wins;
// group tests append to it; the kind tests at the end replace everything. A human with the gang
// flag becomes "人間・ギャング団".
std::string TypeLine(int kind) {
  const uint32_t flags = MonsterKindAt(kind).flags;
  std::string line;
  // A first guess from the low byte alone: a race whose flag lies above that byte, such as 0x400,
  // replaces it below.
  if ((flags & 0xFF) == 0) line = "無し";
  if (flags & MONSTER_FLAG_HUMAN) line = "人間";
  if (flags & MONSTER_FLAG_VAMPIRE) line = "吸血鬼";
  if (flags & MONSTER_FLAG_ANCIENT) line = kAncientRace.text;
  if (flags & MONSTER_FLAG_STAND) line = "ｽﾀﾝﾄﾞ";
  if (flags & MONSTER_FLAG_ANIMAL) line = "動物";
  if (flags & MONSTER_FLAG_GHOST) line = "幽霊";
  if (flags & MONSTER_FLAG_FRIENDLY) line += "・味方";
  if (flags & MONSTER_FLAG_COMPANION) line += "・味方";
  if (flags & MONSTER_FLAG_TOWN) AppendGroup(line, kTownGroup.text);
  if (flags & MONSTER_FLAG_TRAITOR) line += "・裏切り者";
  if (flags & MONSTER_FLAG_FAMILY) AppendGroup(line, kFamilyGroup.text);
  if (flags & MONSTER_FLAG_PRISONER) line += "・囚人";
  if (flags & MONSTER_FLAG_TEAM) AppendGroup(line, kTeamGroup.text);
  if (flags & MONSTER_FLAG_GANG) AppendGroup(line, kGangGroup.text);
  if (flags & MONSTER_FLAG_RIPPLE) line += "・波紋使い";
  if (kind == 131 || kind == 132) line += "・新入り";
  // From here on assignments discard the race and the groups, so these kinds show one fixed word
  // whatever their flags are. They must stay after the appends.
  if (IsOneOf(kind, {8, 23, 24, 25})) line = "死体";
  if (kind == 90) line = "岩";
  if (kind == 6 || kind == 22) line = "人形";
  if (kind == 192) line = kVengefulSpirit.text;
  return line;
}

// A smaller rate means a likelier drop, from 1 (always) to 999 (rather low). Rates outside the
// listed values, such as 0 or 15, give an empty word.
const char* DropWord(int rate) {
  if (rate == 20) return "普通";
  if (rate == 999) return "かなり低い";
  if (rate == 10) return "高い";
  if (rate >= 2 && rate <= 9) return "かなり高い";
  if (rate == 1) return "必ず落とす";
  return "";
}

// Stops at the terminator or after n bytes, whichever comes first, so a fixed field filled to its
// last byte is not read past its end.
std::string Field(const char* text, size_t n) { return std::string(text, strnlen(text, n)); }

}  // namespace

int PreviewFacing(int turn) {
  // Facing numbers in turning order, 30 steps each: turn 95 gives step 3 and facing 7. A turn
  // outside 0 to 239 counts as step 0, facing 2.
  static constexpr int kFacings[8] = {2, 1, 4, 7, 8, 9, 6, 3};
  const int step = turn >= 0 && turn < 240 ? turn / 30 : 0;
  return kFacings[step];
}

int ComicKindAt(int page, int box) {
  // Pages run up from kind 901, and numbers past 1008 fold back to the kinds before it: page 18,
  // box 0 gives 1009, which becomes 888, and page 20, box 0 gives 1021, which becomes 900.
  const int kind = 901 + 6 * page + box;
  return kind > 1008 ? kind - 121 : kind;
}

// ---- The records menu ----------------------------------------------------------------------

void RunRecordsMenu() {
  for (;;) {
    if (!NextFrame()) {
      gMenuState.recordsMenuOpen = 0;
      return;
    }
    if (ButtonPressed(kButtonDown)) {
      gMenuState.recordsMenuRow = gMenuState.recordsMenuRow >= kRecordsMenuRows - 1 ? 0 : gMenuState.recordsMenuRow + 1;
      // Rows 0 to 4 put the cursor at 48 to 112; DrawRecordsMenu adds its own offset. Row and
      // height are stored separately and must change together.
      gMenuState.recordsMenuCursorY = 48 + 16 * gMenuState.recordsMenuRow;
      CursorSound(3);
    } else if (ButtonPressed(kButtonUp)) {
      gMenuState.recordsMenuRow = gMenuState.recordsMenuRow <= 0 ? kRecordsMenuRows - 1 : gMenuState.recordsMenuRow - 1;
      gMenuState.recordsMenuCursorY = 48 + 16 * gMenuState.recordsMenuRow;
      CursorSound(3);
    } else if (ConfirmPressed()) {
      // With the dungeon finished, confirming does nothing and makes no sound, though moving and
      // cancelling still work. DrawRecordsMenu uses the same test for the entries' colour.
      if (gFloorState.dungeonFinished != 0) continue;
      PlaySoundEffect(212);
      switch (gMenuState.recordsMenuRow) {
        case 0:
          gMenuState.recordsChooserOpen = 1;
          gMenuState.sellBuyCursorX = 131;
          gMenuState.sellBuyCursorY = kChooserFirstY;
          // 57 means the chooser has ended and this menu goes on. Any other value means the window
          // closed inside a table, and the menu ends at once.
          if (RunHubRecordsMenu() != 57) {
            gMenuState.recordsMenuOpen = 0;
            return;
          }
          break;
        case 1:
          // A full-screen list hides both menus before it starts. Its cancel goes through
          // BackToRecordsMenu, which raises the two flags again.
          gMenuState.recordsMenuOpen = 0;
          gMenuState.systemMenuOpen = 0;
          gMenuState.recordsScreen = 5;
          BrowseRecordPagesWrapping();
          break;
        case 2:
          gMenuState.recordsMenuOpen = 0;
          gMenuState.systemMenuOpen = 0;
          gMenuState.recordsScreen = 3;
          // Opened before the browsing starts because DrawCauseOfDeathList builds its lines from
          // this handle; it has to stay open until the list returns.
          gMenuState.causeListFile = FileRead_open(kCauseNamesFile, 0);
          BrowseFilePages();
          if (gMenuState.causeListFile != 0) FileRead_close(gMenuState.causeListFile);
          // 0 stands for no open file, so no closed handle is left behind in the shared state.
          gMenuState.causeListFile = 0;
          break;
        case 3:
          // The menu flags stay up here, unlike for the lists: the part chooser comes first, and
          // the encyclopedia lowers them itself when it opens a monster's panel.
          RunMonsterEncyclopedia();
          break;
        default:
          gMenuState.recordsMenuOpen = 0;
          gMenuState.systemMenuOpen = 0;
          gMenuState.recordsScreen = 4;
          BrowseRecordPages();
          break;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gMenuState.recordsMenuOpen = 0;
      PlaySoundEffect(212);
      gMenuState.systemMenuOpen = 1;
      return;
    }
  }
}

int RunHubRecordsMenu() {
  // One handle serves all the tables visited from this chooser. It is closed at the end of this
  // function unless the browser reports a closed window.
  int handle = FileRead_open(kCauseNamesFile, 0);
  for (;;) {
    // Leaving here still returns 57, so after a closed window the records menu's own frame test is
    // what ends that menu.
    if (!NextFrame()) break;
    const ChooserRows rows = OpenTables();
    int row = ChooserRow();
    // A cursor height that matches no open table counts as the first row; the stored height
    // changes only with the next move.
    if (row < 1 || row > rows.count) row = 1;
    if (ButtonPressed(kButtonDown) || ButtonPressed(kButtonUp)) {
      // With a single row the keys neither move the cursor nor make a sound.
      if (rows.count > 1) {
        row = ButtonPressed(kButtonDown) ? (row >= rows.count ? 1 : row + 1) : (row <= 1 ? rows.count : row - 1);
        gMenuState.sellBuyCursorY = kChooserFirstY + 16 * (row - 1);
        CursorSound(2);
      }
    } else if (ConfirmPressed()) {
      gFrameState.messageVisible = 0;
      PlaySoundEffect(212);
      // Rows count from 1 and the array from 0: with rows 1, 2, 3, 5 open, row 4 picks table 5.
      gMenuState.recordsTable = rows.tables[row - 1];
      // Page, row and cursor all start from 1, so a table never opens at the place left in another
      // one.
      gMenuState.browserPage = gMenuState.browserRow = gMenuState.recordsCursor = 1;
      FadeInRecordsScreen(handle);
      if (RunRecordsBrowser(handle) < 0) {
        // The window closed in the table: the browser has closed the file.
        gMenuState.recordsChooserOpen = 0;
        return -1;
      }
    } else if (ButtonPressed(kButtonCancel)) {
      gFrameState.messageVisible = 0;
      PlaySoundEffect(212);
      break;
    }
  }
  gMenuState.recordsChooserOpen = 0;
  if (handle != 0) FileRead_close(handle);
  return 57;
}

// ---- The paged lists ----------------------------------------------------------------------

namespace {

// A paged list's loop: left and right turn `page` between first and last
// (around the ends when `wrap`), each turn with the cursor sound and `frames`
// more frames; cancel shows the records menu again. `last` is read each
// pass.
template <typename Last>
void RunPagedList(int32_t* page, int first, Last last, bool wrap, int frames) {
  *page = first;
  for (;;) {
    if (!NextFrame()) {
      // Unlike cancel, a closed window does not bring the menu flags back; the list is only taken
      // down.
      gMenuState.recordsScreen = 0;
      return;
    }
    const int end = last();
    if (ButtonPressed(kButtonLeft)) {
      // Without wrap a turn past either end is ignored, sound included. With it, left on the first
      // page goes to the last, as from 0 to 20 in the comics.
      if (*page > first || wrap) {
        *page = *page <= first ? end : *page - 1;
        CursorSound(frames);
      }
    } else if (ButtonPressed(kButtonRight)) {
      if (*page < end || wrap) {
        *page = *page >= end ? first : *page + 1;
        CursorSound(frames);
      }
    } else if (ButtonPressed(kButtonCancel)) {
      BackToRecordsMenu();
      return;
    }
  }
}

}  // namespace

void BrowseFilePages() {
  // Ten lines to a page, but the first line of page 1 is the heading, so causes count from 1: 9
  // seen causes fit on one page and 10 need a second. A negative count is treated as 0.
  RunPagedList(&gMenuState.deathListPage, 1, [] { return (gMenuState.deathCausesSeenCount > 0 ? gMenuState.deathCausesSeenCount : 0) / 10 + 1; },
               false, 2);
}

void BrowseRecordPages() {
  // All pages can be turned to from the start; what is still hidden is decided box by box in
  // DrawSecretFactorList.
  RunPagedList(&gMenuState.secretListPage, 1, [] { return kSecretPages; }, false, 2);
}

void BrowseRecordPagesWrapping() {
  RunPagedList(&gMenuState.comicsPage, 0, [] { return kComicsLastPage; }, true, 3);
}

// ---- The encyclopedia ------------------------------------------------------------------------

void RunMonsterEncyclopedia() {
  auto openChooser = [] {
    gMenuState.storyPartChooserOpen = 1;
    gMenuState.encyclopediaPart = 1;
    gMenuState.subCursorX = 19;
    gMenuState.subCursorY = 45;
  };
  openChooser();
  for (;;) {
    if (!NextFrame()) {
      gMenuState.storyPartChooserOpen = 0;
      return;
    }
    if (ButtonPressed(kButtonUp)) {
      gMenuState.encyclopediaPart = gMenuState.encyclopediaPart <= 1 ? kStoryParts : gMenuState.encyclopediaPart - 1;
      // Part 1 is at 45 and part 8 at 157, to which DrawStoryPartMenu adds 80 to meet its own
      // lines.
      gMenuState.subCursorY = 45 + 16 * (gMenuState.encyclopediaPart - 1);
      CursorSound(2);
    } else if (ButtonPressed(kButtonDown)) {
      gMenuState.encyclopediaPart = gMenuState.encyclopediaPart >= kStoryParts ? 1 : gMenuState.encyclopediaPart + 1;
      gMenuState.subCursorY = 45 + 16 * (gMenuState.encyclopediaPart - 1);
      CursorSound(2);
    } else if (ConfirmPressed()) {
      PlaySoundEffect(212);
      FillEncyclopediaPage();
      // FillEncyclopediaPage leaves the preview alone when it finds nothing, so the panel must not
      // open. The notice stays up for its frames with no button read, then the chooser goes on
      // with the same part.
      if (gMenuState.encyclopediaPageCount == 0) {
        gMenuState.noEntriesNotice = 1;
        PresentFrames(kNoticeFrames);
        gMenuState.noEntriesNotice = 0;
        continue;
      }
      gMenuState.recordsMenuOpen = 0;
      gMenuState.systemMenuOpen = 0;
      gMenuState.storyPartChooserOpen = 0;
      gMenuState.recordsScreen = 1;
      // Runs until the panel is closed. On cancel the panel raises both menu flags, so the chooser
      // returns with the records menu open behind it.
      ShowMonsterInfoPanel();
      // Back from the panel: the chooser again, on the first part.
      openChooser();
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      gMenuState.storyPartChooserOpen = 0;
      gMenuState.recordsMenuOpen = 1;
      gMenuState.systemMenuOpen = 1;
      return;
    }
  }
}

const char* StoryPartTitle(int part) {
  return part >= 1 && part <= kStoryParts ? kStoryPartTexts[part].title : "";
}

void FillEncyclopediaPage() {
  // The hundreds of a catalogue number name the part: part 3 takes the numbers 300 to 399.
  const int low = 100 * gMenuState.encyclopediaPart;
  int count = 0;
  // Registered kinds are stored from index 1, so the highest usable index is one less than the
  // array's size; a larger count is cut to that.
  const int registered = gHubState.investigatedCount < kEncyclopediaEntries ? gHubState.investigatedCount : kEncyclopediaEntries - 1;
  for (int i = 1; i <= registered; ++i) {
    const int kind = gHubState.encyclopediaKinds[i];
    const int number = MonsterKindAt(kind).catalogueNo;
    if (kind <= 0 || number < low || number > low + 99) continue;
    // Position 0 stays unused, so the list holds one kind fewer than its size; further matches are
    // dropped.
    if (count + 1 >= kEncyclopediaPartKinds) break;
    gMenuState.encyclopediaPartKinds[++count] = static_cast<int16_t>(kind);
  }
  gMenuState.encyclopediaPageCount = count;
  // An exchange sort: a later entry moves before the one above it only when
  // its number is strictly smaller, so equal numbers keep their order.
  for (int pass = 1; pass < count; ++pass) {
    // Each pass carries the smallest remaining number up to position `pass`. Numbers 305, 301, 303
    // become 301, 305, 303 after the first pass and 301, 303, 305 after the second.
    for (int i = count; i > pass; --i) {
      if (MonsterKindAt(gMenuState.encyclopediaPartKinds[i]).catalogueNo < MonsterKindAt(gMenuState.encyclopediaPartKinds[i - 1]).catalogueNo) {
        std::swap(gMenuState.encyclopediaPartKinds[i], gMenuState.encyclopediaPartKinds[i - 1]);
      }
    }
  }
  if (count > 0) ShowPartKind(1);
}

void FormatMonsterCategoryTexts(int kind) {
  LoadMonsterImages(kind);
  MonsterRecord& m = Preview();
  SetMonsterKind(m, kind);
  m.fastState = IsOneOf(kind, kFastKinds) ? 1 : 0;
  m.facing = static_cast<uint8_t>(PreviewFacing(gMenuState.encyclopediaTurn));
  SjisCopy(gDiscState.useResultLine2, DropWord(MonsterKindAt(kind).dropRate));
  SjisCopy(gDiscState.useResultLine1, TypeLine(kind).c_str());
}

void ShowMonsterInfoPanel() {
  for (;;) {
    if (!NextFrame()) {
      gMenuState.recordsScreen = 0;
      gMenuState.monsterInfoOpen = 0;
      return;
    }
    // A panel opened on one monster has no list to page through, so left and right are ignored and
    // cancel ends the feature that opened it instead of returning to the records.
    const bool browsing = gMenuState.monsterInfoOpen == 0;
    const int count = gMenuState.encyclopediaPageCount;
    if (browsing && ButtonPressed(kButtonLeft) && count > 0) {
      PlaySoundEffect(100);
      // Positions run from 1 to count and wrap: left on the first monster shows the last one.
      ShowPartKind(gMenuState.encyclopediaIndex <= 1 ? count : gMenuState.encyclopediaIndex - 1);
      PresentFrames(3);
    } else if (browsing && ButtonPressed(kButtonRight) && count > 0) {
      PlaySoundEffect(100);
      ShowPartKind(gMenuState.encyclopediaIndex >= count ? 1 : gMenuState.encyclopediaIndex + 1);
      PresentFrames(3);
    } else if (ButtonPressed(kButtonCancel)) {
      PlaySoundEffect(212);
      if (!browsing) {
        CloseSingleMonsterPanel();
        return;
      }
      gMenuState.recordsScreen = 0;
      gMenuState.recordsMenuOpen = 1;
      gMenuState.systemMenuOpen = 1;
      return;
    } else if (ButtonPressed(kButtonMenu)) {
      PlayHitDemonstration();
    } else if (ButtonPressed(kButtonConfirm)) {
      PlayAttackDemonstration();
    } else {
      // Together with the frame NextFrame presented, each idle step takes two frames, so a full
      // turn of 240 steps takes 480. Pressing a button holds the turn for that pass.
      PresentFrame();
      TurnPreview();
    }
  }
}

void WaitForMonsterInfoClose() {
  for (;;) {
    // A plain wait beside ShowMonsterInfoPanel: it reads only cancel and neither turns the preview
    // nor plays demonstrations.
    if (!NextFrame()) {
      gMenuState.recordsScreen = 0;
      gMenuState.monsterInfoOpen = 0;
      return;
    }
    if (!ButtonPressed(kButtonCancel)) continue;
    PlaySoundEffect(212);
    // A feature that opened the panel on one monster finishes as after the
    // panel; from the records the records menu comes back.
    if (gMenuState.monsterInfoOpen == 1) {
      CloseSingleMonsterPanel();
      return;
    }
    gMenuState.recordsScreen = 0;
    gMenuState.recordsMenuOpen = 1;
    gMenuState.systemMenuOpen = 1;
    return;
  }
}

// ---- Pictures -----------------------------------------------------------------------------------

void DrawRecordsMenu() {
  // While a chooser is open on top, the menu's frame, entries and cursor take the waiting colour.
  const bool waiting = gMenuState.recordsChooserOpen == 1 || gMenuState.storyPartChooserOpen >= 1;
  const int frame = WindowTextColor(waiting);
  DrawWindow(72, 62, 150, 101, 74, 64, 219, 160, frame);
  static constexpr const char* kEntries[kRecordsMenuRows] = {"ハイスコア", "コミックス", "死因リスト", "敵図鑑",
                                                              "Secret Factor"};
  const int entryColor = WindowTextColor(waiting || gFloorState.dungeonFinished != 0);
  for (int i = 0; i < kRecordsMenuRows; ++i) DrawStringToHandle(93, 72 + 16 * i, kEntries[i], entryColor, gResourceState.fontP16);
  DrawMenuCursor(gMenuState.recordsMenuCursorX + 60, gMenuState.recordsMenuCursorY + 25, gResourceState.fontG16, frame);
  if (gMenuState.recordsChooserOpen != 1) return;
  const ChooserRows rows = OpenTables();
  const int h = rows.height;
  const int white = gResourceState.colorWhite;
  // The window grows downwards with the number of rows: one row gives h = 38, so the inner frame
  // ends at 114.
  DrawWindow(124, 80, 213, h, 126, 82, 334, 76 + h, white);
  for (int i = 0; i < rows.count; ++i) {
    DrawStringToHandle(145, 90 + 16 * i, RecordsTableTitle(rows.tables[i]), white, gResourceState.fontP16);
  }
  DrawMenuCursor(gMenuState.sellBuyCursorX, gMenuState.sellBuyCursorY, gResourceState.fontG16, white);
}

void DrawStoryPartMenu() {
  const int white = gResourceState.colorWhite;
  DrawWindow(47, 117, 253, 149, 49, 119, 297, 262, white);
  for (int part = 1; part <= kStoryParts; ++part) {
    DrawStringToHandle(68, 127 + 16 * (part - 1), kStoryPartTexts[part].title, white, gResourceState.fontP16);
  }
  DrawMenuCursor(gMenuState.subCursorX + 35, gMenuState.subCursorY + 80, gResourceState.fontG16, white);
  // Set only while RunMonsterEncyclopedia presents its notice frames, so the chooser above is
  // still drawn beneath it.
  if (gMenuState.noEntriesNotice == 0) return;
  DrawWindow(27, 264, 288, 45, 29, 265, 312, 306, white);
  DrawStringToHandle(50, 281, "登録されているキャラクターがいません", gResourceState.colorRed, gResourceState.fontP14);
}

void DrawCauseOfDeathList() {
  const int white = gResourceState.colorWhite;
  DrawWindowBack(5, 35, 332, 305);
  DrawWindowFrameOpenBottom(8, 37, 332, 320, white);
  // The two lines leave a gap from 167 to 191 for the page number, which starts further left once
  // it has two digits.
  DrawLine(10, 320, 167, 320, white);
  DrawLine(191, 320, 331, 320, white);
  DrawFormatStringToHandle(gMenuState.deathListPage >= 10 ? 170 : 175, 310, white, gResourceState.fontP16, "%d", gMenuState.deathListPage);
  for (int i = 0; i < 10; ++i) {
    const int n = 10 * (gMenuState.deathListPage - 1) + i;
    const int y = 57 + 25 * i;
    if (n == 0) {
      DrawStringToHandle(19, y, "　死因リスト", gResourceState.colorGreen, gResourceState.fontP14);
      continue;
    }
    // A cause not yet seen leaves its line empty instead of moving the others up, so a cause keeps
    // its place on the page.
    if (n < 0 || n >= kDeathCauseEntries || gMenuState.deathCausesSeen[n] == 0) continue;
    // The text is built from the value stored for the cause, while the number shown is its place
    // in the list.
    const std::string line = BuildRunResultLine(gMenuState.causeListFile, gMenuState.deathCausesSeen[n]);
    DrawFormatStringToHandle(19, y, white, gResourceState.fontP14, "%d:%s", n, line.c_str());
  }
}

void DrawSecretFactorList() {
  DrawWindowBack(5, 35, 332, 295);
  const int page = gMenuState.secretListPage >= 1 && gMenuState.secretListPage <= kSecretPages ? gMenuState.secretListPage : 1;
  const int boxes = page == kSecretPages ? 4 : 6;
  for (int box = 0; box < boxes; ++box) {
    const int top = BoxTop(box);
    DrawBoxFrame(top, gResourceState.colorRed);
    const int entry = 6 * (page - 1) + box;
    const char* title = UnscrambleTableText(ScrambledSet::kSecretFactor, entry);
    const bool titled = title != nullptr;
    // The range test comes first, so an entry past the event flags counts as not found. A found
    // entry without a title draws a blank; one neither found nor titled leaves its box empty.
    if (entry < kEventFlags && gHubState.eventFlags[entry] >= 1) {
      DrawStringToHandle(19, top + 10, titled ? title : " ", gResourceState.colorWhite, gResourceState.fontP14);
    } else if (titled) {
      DrawStringToHandle(89, top + 10, "？？？？？？", WindowGreyColor(), gResourceState.fontP14);
    }
  }
  char line[32];
  // This list does not wrap, so the arrow is left out at either end; the comics list wraps and
  // shows both.
  if (page == 1) {
    std::snprintf(line, sizeof line, " 　 1 →");
  } else if (page == kSecretPages) {
    std::snprintf(line, sizeof line, "← 17 ");
  } else {
    std::snprintf(line, sizeof line, "← %d →", page);
  }
  DrawPageLine(line);
}

void DrawComicsList() {
  DrawWindowBack(5, 35, 332, 295);
  const int page = gMenuState.comicsPage >= 0 && gMenuState.comicsPage <= kComicsLastPage ? gMenuState.comicsPage : 0;
  // Page 17 stops after kinds 1003 and 1004, and the last page holds only kind 900; see
  // ComicKindAt for the numbering.
  const int boxes = page == 17 ? 2 : page == kComicsLastPage ? 1 : 6;
  for (int box = 0; box < boxes; ++box) {
    const int top = BoxTop(box);
    DrawBoxFrame(top, gResourceState.colorGreen);
    const int kind = ComicKindAt(page, box);
    const std::string name(ItemCatalogueName(kind));
    // The collected flags start with kind 888, the lowest kind listed, so kind 901 is at index 13.
    if (gMenuState.collected[kind - 888] != 0) {
      DrawItemIcon(kind, 19, top - 3);
      DrawStringToHandle(89, top + 10, name.c_str(), gResourceState.colorWhite, gResourceState.fontP14);
    } else {
      // Uncollected kinds from 900 up still show their name in grey; 888 to 899 stay hidden behind
      // question marks.
      DrawStringToHandle(89, top + 10, kind >= 900 ? name.c_str() : "？？？？？？", WindowGreyColor(), gResourceState.fontP14);
    }
  }
  char line[32];
  std::snprintf(line, sizeof line, "← %d →", page + 1);
  DrawPageLine(line);
}

void DrawEncyclopediaPage() {
  const int white = gResourceState.colorWhite;
  DrawWindowBack(5, 35, 332, 295);
  // With nothing registered there is no monster to preview, so the page explains how to register
  // one and stops before the panel is drawn.
  if (gHubState.investigatedCount == 0) {
    DrawWindowFrame(8, 37, 332, 327, white);
    const std::string disc(ItemCatalogueName(kRegisteringDisc));
    DrawStringToHandle(55, 150, "敵の情報は、まだひとつもありません。", white, gResourceState.fontP14);
    DrawFormatStringToHandle(55, 164, white, gResourceState.fontP14, "DISC「%s」を", disc.c_str());
    DrawStringToHandle(55, 178, "使うと、目の前にいる敵の情報が", white, gResourceState.fontP14);
    DrawStringToHandle(55, 192, "敵図鑑に追加されます。", white, gResourceState.fontP14);
    return;
  }
  DrawWindowFrameOpenBottom(8, 37, 332, 327, white);
  DrawLine(10, 327, 162, 327, white);
  DrawLine(196, 327, 331, 327, white);
  const int index = gMenuState.encyclopediaIndex;
  // The number moves 5 pixels left for each further digit, to stay within the gap between the
  // lines above.
  DrawFormatStringToHandle(index < 10 ? 175 : index < 100 ? 170 : 165, 320, white, gResourceState.fontP16, "%d", index);
  DrawWindowFrame(18, 127, 322, 297, white);
  for (int y : {155, 175, 195, 215}) DrawLine(19, y, 321, y, white);
  DrawLine(118, 156, 118, 196, white);
  DrawLine(218, 156, 218, 176, white);
  const bool single = gMenuState.monsterInfoOpen == 1;
  if (!single && gMenuState.encyclopediaPart >= 1 && gMenuState.encyclopediaPart <= kStoryParts) {
    const PartText& part = kStoryPartTexts[gMenuState.encyclopediaPart];
    DrawStringToHandle(20, 43, part.title, white, gResourceState.fontG12Thin);
    // The total is kept as text because one part shows a question mark in place of a number.
    DrawFormatStringToHandle(20, 55, white, gResourceState.fontG12Thin, "%d/%s", gMenuState.encyclopediaPageCount, part.total);
  }
  // The turning preview: its under-layer, then the monster.
  const int facing = PreviewFacing(gMenuState.encyclopediaTurn);
  gRenderState.enemyFirstPass = 1;
  DrawEnemySprite(kPreviewMonsterSlot, 4, 2, facing);
  // The flag is global drawing state and must be back at 0 before the second call, or the monster
  // itself would be drawn as its under-layer.
  gRenderState.enemyFirstPass = 0;
  DrawEnemySprite(kPreviewMonsterSlot, 4, 2, facing);
  const MonsterKindRecord& kind = MonsterKindAt(Preview().kind);
  const std::string name = Field(kind.name, sizeof kind.name);
  DrawFormatStringToHandle(35, 135, gResourceState.colorGreen, gResourceState.fontP14, "【 %s 】", name.c_str());
  const int font = gResourceState.fontG12Thin;
  DrawFormatStringToHandle(35, 160, white, font, "体力　：%d", kind.maxHp);
  DrawFormatStringToHandle(135, 160, white, font, "攻撃力：%d", kind.attack);
  DrawFormatStringToHandle(235, 160, white, font, "防御力：%d", kind.defence);
  DrawFormatStringToHandle(35, 180, white, font, "経験値：%d", kind.exp);
  // Both texts come from the last FormatMonsterCategoryTexts call, so nothing may overwrite those
  // two lines while the panel is shown.
  const std::string word = Field(gDiscState.useResultLine2, kUseResultBytes);
  const std::string type = Field(gDiscState.useResultLine1, kUseResultBytes);
  DrawFormatStringToHandle(135, 180, white, font, "アイテム所持率：%s", word.c_str());
  DrawFormatStringToHandle(35, 200, white, font, "タイプ：%s", type.c_str());
  DrawStringToHandle(35, 223, "能力", white, font);
  for (int i = 0; i < 4; ++i) {
    const std::string desc = Field(kind.descLines[i], sizeof kind.descLines[i]);
    DrawStringToHandle(35, 240 + 12 * i, desc.c_str(), white, font);
  }
  // The hint for left and right is left out on a single monster's panel, where
  // ShowMonsterInfoPanel ignores those keys.
  const bool paging = !single && gHubState.investigatedCount >= 2;
  DrawStringToHandle(25, 305, paging ? "【Ｚ：攻撃】【Ａ：やられ】【←・→：次の敵】" : "【Ｚ：攻撃】【Ａ：やられ】", white, font);
}
