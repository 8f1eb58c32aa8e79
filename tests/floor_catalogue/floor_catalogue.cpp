/*
 * Builds dungeon floors from fixed seeds in a headless kit and renders each as plain text lines,
 * so that a stored text can be compared with what the floor entry builds now. CatalogueBlock
 * resets the world, enters one floor from the list and turns the global state into lines;
 * WriteCatalogueText joins those blocks under the header. ReadCatalogueText parses such a text
 * back into blocks, and FirstDifference sets one parsed block against a fresh one. The steps share
 * the global state structs, so DescribeFloor describes whatever floor was entered last.
 * CatalogueFolder holds the process in a temporary working folder with its own data/n.dat while it
 * lives.
 */
#include "floor_catalogue/floor_catalogue.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables.h"
#include "floors/entry_fixture.h"
#include "floors/floor_grid.h"
#include "floors/floor_items.h"
#include "floors/floors_state.h"
#include "floors/stairs.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/menus_state.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "run/run_state.h"
#include "shell/game_globals.h"
#include "shell/program.h"

namespace {

// The seeds of the first floors.
constexpr unsigned kFirstFloorSeeds = 4;
// Dates of the runs: any fixed day (the entry records the run's start).
constexpr int64_t kCatalogueCalendar = 1700000000;

// The deep floors of each dungeon, entered with seed 1: the last and guarded
// floors, dungeon 1's floor 12 in each variant, a deep floor of dungeon 4
// (which has no last floor) and the floors that a pending request makes
// (shops, monster houses, the event floors and the maze).
const CatalogueFloor kDeepFloors[] = {
    {1, 1, 12, 0, 0},  {1, 1, 12, 1, 0},  {1, 1, 12, 2, 0},  {1, 1, 12, 3, 0},   // the four floors 12
    {1, 2, 30, 0, 0},  {1, 2, 5, 0, 6},   {1, 2, 14, 0, 7},                      // shop A, an open house
    {1, 3, 99, 0, 0},  {1, 3, 20, 0, 11}, {1, 3, 40, 0, 12}, {1, 3, 41, 0, 98},  // events 7, 8, 9
    {1, 4, 40, 0, 0},  {1, 4, 7, 0, 5},   {1, 4, 12, 0, 99},                     // shop F, house 9
    {1, 5, 20, 0, 0},  {1, 5, 50, 0, 0},                                         //
    {1, 6, 30, 0, 0},  {1, 6, 9, 0, 10},                                         // rooms with a house
    {1, 7, 99, 0, 0},
};

std::string Cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// FNV-1a over a grid's cells in row order, as eight hex digits.
template <typename T>
std::string GridHash(const T (&grid)[kGridCells]) {
  // Each cell is widened to 32 bits and fed in low byte first, so the hash depends neither on the
  // width of T nor on the host's byte order. A cell of 5 goes in as 05 00 00 00 whether the grid
  // holds bytes or ints; a signed -1 goes in as four ff bytes.
  uint32_t h = 2166136261u;
  for (int i = 0; i < kGridCells; ++i) {
    uint32_t v = static_cast<uint32_t>(grid[i]);
    for (int b = 0; b < 4; ++b) {
      h ^= v & 0xffu;
      h *= 16777619u;
      v >>= 8;
    }
  }
  // Eight hex digits and the closing null.
  char out[9];
  std::snprintf(out, sizeof out, "%08x", h);
  return out;
}

// " name value" for each field that is not 0.
struct Field {
  // The pointer is borrowed, not copied; the callers here pass string literals.
  const char* name;
  long long value;
};
// Each shown field brings its own leading space, so the result can be appended as it is, and it is
// empty when every value is 0. {"n", 3}, {"plus", 0}, {"curse", -1} gives " n 3 curse -1". The
// order of the list is the order in the text, so moving an entry changes the catalogue.
std::string NonZero(std::initializer_list<Field> fields) {
  std::string s;
  for (const Field& f : fields)
    if (f.value != 0) s += std::string(" ") + f.name + " " + std::to_string(f.value);
  return s;
}

// The kind comes first and is written even when it is 0. An identified item of kind 603 with count
// 1 and nothing else set reads "603 n 1 id 1".
std::string DescribeItem(const ItemRecord& it) {
  std::string s = std::to_string(it.kind);
  s += NonZero({{"n", it.count},
                {"plus", it.plus},
                {"curse", it.curse},
                {"star", it.star},
                {"id", it.identified},
                {"special", it.special},
                {"unpaid", it.unpaid},
                {"seen", it.seen},
                {"free", it.freeCapacity},
                {"cfree", it.containerFree},
                {"cfill", it.containerFill},
                {"value", it.genValue},
                {"wear", it.wear}});
  if (it.abilityCount != 0) {
    s += " abil";
    // At most ten abilities are listed, however large the stored count is.
    for (int a = 0; a < it.abilityCount && a < 10; ++a) s += " " + std::to_string(it.abilities[a]);
  }
  return s;
}

// The item lines of one floor item: the item, then what its container holds.
void AddItemLines(std::vector<std::string>& out, const ItemRecord& it, const std::string& where) {
  out.push_back("item " + where + " " + DescribeItem(it));
  const bool container = it.kind >= 800 && it.kind <= 889;
  // The index is checked against both ends before it is used on gItemState.containers; 0 or less
  // counts as holding nothing. Such a container still has its own line, just no "holds" lines.
  if (!container || it.containerIndex <= 0 || it.containerIndex >= kContainerBlocks) return;
  // Record 0 of a block is passed over and empty records are skipped. The listing goes one level
  // deep: a container found inside gets its line, but what it holds is not followed.
  for (int r = 1; r < kContainerBlockRecords; ++r) {
    const ItemRecord& inside = gItemState.containers[it.containerIndex][r];
    if (inside.kind != 0) out.push_back("  holds " + DescribeItem(inside));
  }
}

std::string DescribeMonster(const MonsterRecord& m) {
  // The tile value under the monster, which is the room number when it stands in a room. The
  // previous room is written only when it differs from this: with 3 under the monster, a prevRoom
  // of 3 adds nothing and a prevRoom of 6 adds " prevroom 6".
  const int cellRoom = TileAt(m.x, m.y);
  std::string s = "mon " + Cell(m.x, m.y) + " " + std::to_string(m.kind) + " lv " + std::to_string(m.level) +
                  " hp " + std::to_string(m.hp) + " sleep " + std::to_string(m.sleep) + " face " +
                  std::to_string(m.facing);
  if (m.flags != 0) {
    // Sized exactly for the longest text: " flags " is 7 characters, a 32-bit value has up to 8
    // hex digits, and the null makes 16. A longer label needs a larger buffer, or snprintf cuts
    // digits off.
    char flags[16];
    std::snprintf(flags, sizeof flags, " flags %x", m.flags);
    s += flags;
  }
  if (m.homeX != m.x || m.homeY != m.y) s += " home " + Cell(m.homeX, m.homeY);
  if (m.prevRoom != cellRoom) s += " prevroom " + std::to_string(m.prevRoom);
  s += NonZero({{"exp", m.exp},
                {"req", m.specialRequest},
                {"loot", m.holdsLoot},
                {"target", m.meleeTarget},
                {"hold", m.holdTurns},
                {"param", m.kindParam},
                {"stuck", m.stuckSteps},
                {"counter", m.kindCounter},
                {"move", m.moveMode},
                {"moved", m.moved},
                {"anim", m.attackAnim},
                {"pose", m.pose},
                {"act", m.turnAction},
                {"blink", m.blinkState},
                {"stun", m.stunTurns},
                {"rooted", m.rooted},
                {"fast", m.fastState},
                {"confused", m.confusedTurns},
                {"berserk", m.berserkTurns},
                {"attached", m.attached},
                {"order", m.order},
                {"attacking", m.attacking},
                {"blinked", m.blinked},
                {"blind", m.blindTurns},
                {"fuse", m.fuseTurns},
                {"atk", m.attackBonus},
                {"invisible", m.invisible},
                {"walk", m.walkPhase},
                {"wander", m.wanderDir},
                {"prevface", m.prevFacing},
                {"half", m.halfHp}});
  return s;
}

// A kind outside 0 to 2 becomes "other", so an unexpected value still shows up as a difference in
// the room line.
const char* RoomKindName(int kind) {
  switch (kind) {
    case 0: return "none";
    case 1: return "plain";
    case 2: return "shop";
    default: return "other";
  }
}

// Blank lines in the middle are kept and a final line break adds no extra line: "a\n\nb\n" gives
// "a", "", "b". ReadCatalogueText relies on this to count file lines correctly.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// What the program's end was asked with while a floor was entered (-1 none).
int gExitAsked = -1;
// Stands in for the program's end and returns to its caller, so the entry runs on after asking to
// exit. The last code asked for is kept, and EnterCatalogueFloor turns a code of 0 or more into an
// error.
void RecordExit(int code) { gExitAsked = code; }

// The frames an entry may wait for input before it is taken as stuck.
constexpr int kFrameLimit = 20000;
// Counted from the last ResetCatalogueWorld, so for a deeper floor the entry of floor 1 and the
// stairs share one limit.
int gEntryFrames = 0;
// The player of a catalogued entry: he reads on through the scenes and the
// prompts (ReadOnAndRefuse) and closes the window when the entry waits too
// long, which ends its waits.
KitScriptedFrame CatalogueReader() {
  // The test is for equality so that the close is requested once, at frame 20000. The count may
  // climb past the limit while the waits unwind, which is why EnterCatalogueFloor tests with >=.
  if (++gEntryFrames == kFrameLimit) KitHeadlessRequestClose();
  return ReadOnAndRefuse();
}

// Everything a fresh slot starts from, and the kit anew.
void ResetCatalogueWorld() {
  KitEnd();
  SetGraphMode(340, 340, 32, 60);
  KitInit();
  // The program's screens as it makes them at its start (no picture is
  // loaded: the floors do not depend on them).
  std::memset(gResourceState.images, 0, sizeof gResourceState.images);
  std::memset(gResourceState.cellScreens, 0, sizeof gResourceState.cellScreens);
  gResourceState.canvas = MakeScreen(340, 340, 0);
  // These handles must be made after the arrays are cleared above; a later memset would wipe them.
  for (int slot : {24, 25, 36, 37}) gResourceState.images[slot] = MakeScreen(340, 340, 0);
  SetDrawScreen(gResourceState.canvas);
  CreateMaskScreen();
  KitDropRandScript();
  KitHeadlessSetScript({});
  KitHeadlessSetFrameSource(nullptr);
  KitHeadlessSetAfterScript(nullptr);
  KitHeadlessSetNow(0);
  KitHeadlessSetCalendar(kCatalogueCalendar);
  // EnterCatalogueFloor reads any box in this list as a failed entry, so one left by an earlier
  // floor would be blamed on this one.
  KitHeadlessClearMessageBoxes();
  ResetEntryWorld();
  ResetRunState();
  // Set after the two resets, as are the hub flag and the counters, so that nothing the resets
  // write can replace the values this run needs.
  gShellSeams.exitProgram = RecordExit;
  gExitAsked = -1;
  gFloorState.inHub = 1;
  gEntryFrames = 0;
  // Installed last, once the counter is 0, so that frames spent on the reset do not count towards
  // the limit.
  KitHeadlessSetFrameSource(CatalogueReader);
}

// Takes the stairs of the current floor as a player does: the prompt opened
// and confirmed. Nothing may hold the stairs back: the hero walks past the
// gatekeeper as undead and past the reversed stairs with their DISC.
void TakeStairsDown() {
  // Sets up the state that TakeStairs reads as a confirmed prompt, then calls it directly, without
  // key presses. The change of floor must be complete when TakeStairs returns, because
  // EnterCatalogueFloor compares the floor number straight after.
  gHeroState.heroUndead = 1;
  gItemState.equippedAbilityKind = 100;
  gHeroState.heldBy = 0;
  gMenuState.stairsPromptOpen = 1;
  gFloorState.stairsChoice = 1;
  TakeStairs();
  // The ability kind is lent for the one call. It goes back to 0, not to a saved value, so a
  // caller that has set one loses it.
  gItemState.equippedAbilityKind = 0;
}

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The list runs dungeon by dungeon: seeds 1 to 4 with floors 1 and 2, then that dungeon's deep
// floors in table order. That makes 7 x 8 = 56 first floors and 19 deep ones, 75 in all. The order
// is also the order of the blocks in the written text, so a new entry in the middle moves the
// later blocks down.
const std::vector<CatalogueFloor>& CatalogueFloors() {
  static const std::vector<CatalogueFloor> floors = [] {
    std::vector<CatalogueFloor> list;
    for (int area = 1; area <= 7; ++area) {
      for (unsigned seed = 1; seed <= kFirstFloorSeeds; ++seed) {
        list.push_back({seed, area, 1});
        list.push_back({seed, area, 2});
      }
      for (const CatalogueFloor& f : kDeepFloors)
        if (f.area == area) list.push_back(f);
    }
    return list;
  }();
  return floors;
}

// {1, 1, 12, 2, 0} reads "seed 1 D1 F12 variant 2". A variant or request of 0 is left out. The
// same text stands after "== " in the catalogue and comes back as a parsed block's label, so
// changing the format changes the title of every block.
std::string FloorLabel(const CatalogueFloor& f) {
  std::string s = "seed " + std::to_string(f.seed) + " D" + std::to_string(f.area) + " F" + std::to_string(f.floor);
  if (f.variant != 0) s += " variant " + std::to_string(f.variant);
  if (f.request != 0) s += " request " + std::to_string(f.request);
  return s;
}

// Failures are kept in error_ for the caller to look at. The working folder changes for the whole
// process, so relative paths used elsewhere resolve inside the temporary folder until the
// destructor runs.
CatalogueFolder::CatalogueFolder() {
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) == nullptr) {
    error_ = "no working folder";
    return;
  }
  old_ = cwd;
  std::string pattern = (std::filesystem::temp_directory_path() / "floor_catalogue_XXXXXX").string();
  // mkdtemp writes the chosen name over the six X characters in place, so it needs the string's
  // own buffer, and pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot make " + pattern;
    return;
  }
  // Set only once the folder exists: the destructor takes a non-empty path_ as the sign that there
  // is something to leave and remove.
  path_ = pattern;
  std::filesystem::create_directories(path_ + "/data");
  const std::vector<uint8_t> names = standin::MakeAppearanceNamesFile();
  std::ofstream out(path_ + "/data/n.dat", std::ios::binary);
  out.write(reinterpret_cast<const char*>(names.data()), static_cast<std::streamsize>(names.size()));
  out.close();
  // Tested after close(), so that a write that fails while the buffer is being flushed is noticed
  // too.
  if (!out) error_ = "cannot write " + path_ + "/data/n.dat";
  if (chdir(path_.c_str()) != 0) error_ = "cannot enter " + path_;
}

// Goes back to the old folder before deleting, so the process does not stay in a folder that is
// gone. The error_code form of remove_all reports failure without throwing, which matters in a
// destructor.
CatalogueFolder::~CatalogueFolder() {
  if (path_.empty()) return;
  if (chdir(old_.c_str()) != 0) std::fprintf(stderr, "cannot go back to %s\n", old_.c_str());
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// Returns an empty string when the floor was entered, otherwise the reason it was not. On success
// the floor is left in the global state for DescribeFloor.
std::string EnterCatalogueFloor(const CatalogueFloor& f) {
  ResetCatalogueWorld();
  // Seeded once, after the reset. For a deeper floor the draws of floor 1's entry come out of the
  // same sequence first, so a change in how many draws floor 1 takes can alter the deep floors as
  // well.
  KitSeedRand(f.seed);
  std::string why;
  EnterDungeonNumber(f.area);
  if (gHeroState.area != f.area || gHeroState.floor != 1) why = "the dungeon was not entered";
  // The floors in between are not built; only the number is moved. For dungeon 3's floor 40, floor
  // 1 is entered, the number is set to 39, and the stairs then build floor 40.
  if (why.empty() && f.floor > 1) {
    // A run on the floor above, with what its player left behind: dungeon
    // 1's variant, a pending request.
    gHeroState.floor = f.floor - 1;
    if (f.area == 1) gFloorState.floor12Variant = f.variant;
    gFloorState.specialFloorRequest = f.request;
    TakeStairsDown();
    if (gHeroState.floor != f.floor) why = "the stairs did not lead to the floor (on floor " + std::to_string(gHeroState.floor) + ")";
  }
  KitHeadlessSetFrameSource(nullptr);
  // The causes are asked in this order because one can bring on another: closing the window on a
  // stuck entry may also leave the hero on the wrong floor, and the wait is then the more useful
  // thing to report.
  if (gEntryFrames >= kFrameLimit) return "the entry waited for input for " + std::to_string(kFrameLimit) + " frames";
  if (gExitAsked >= 0) return "the program's end was asked with status " + std::to_string(gExitAsked);
  if (!KitHeadlessMessageBoxes().empty()) return "a message box was shown: " + KitHeadlessMessageBoxes().front();
  return why;
}

// Reads the global state and changes nothing in it. FirstDifference compares lines by position, so
// the order of the sections and of the fields within a line is part of the catalogue's format.
std::vector<std::string> DescribeFloor() {
  std::vector<std::string> out;

  // The floor's kind and the builder's choices for the whole floor.
  std::string kind = gFloorState.roomGridFloor != 0 ? "grid" : "fixed";
  out.push_back("floor " + kind + " event " + std::to_string(gFloorState.floorEventState) + " tileset " +
                std::to_string(gFloorState.tileset) + " lit " + std::to_string(gFloorState.floorLit) + " house " +
                std::to_string(gFloorState.monsterHouseCell) + "/" + std::to_string(gFloorState.monsterHouseKind) + " shop " +
                std::to_string(gFloorState.shopCell) + "/" + std::to_string(gFloorState.shopEntrance) + " theme " +
                std::to_string(gFloorState.shopThemeRoll) +
                NonZero({{"boss", gFloorState.bossFloorActive}, {"eventboss", gFloorState.eventBossPlaced}}));

  // The rooms: extent, size, kind and doors.
  for (int r = 1; r <= 12; ++r) {
    // The extent starts inside out, so the first cell found sets all four edges. A full room from
    // 5,3 to 9,6 gives "5,3-9,6 cells 20"; a smaller count for the same extent means that some
    // cells in the rectangle do not belong to the room.
    int x0 = kGridW, y0 = kGridH, x1 = -1, y1 = -1, cells = 0;
    for (int y = 0; y < kGridH; ++y)
      for (int x = 0; x < kGridW; ++x) {
        if (gFloorState.tileMap[GridIndex(x, y)] != r) continue;
        ++cells;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
    const RoomRecord& room = gFloorState.rooms[r];
    bool doors = false;
    for (int e = 1; e <= 4; ++e) doors = doors || RoomHasExit(room, e);
    // A room number with no cells is still listed, as "empty", if it has a kind or a door; it is
    // skipped when it has none of the three.
    if (cells == 0 && gFloorState.roomCellKind[r] == 0 && !doors) continue;
    std::string s = "room " + std::to_string(r) + " " + RoomKindName(gFloorState.roomCellKind[r]);
    s += cells == 0 ? " empty" : " " + Cell(x0, y0) + "-" + Cell(x1, y1) + " cells " + std::to_string(cells);
    // Sides are numbered from 1, so index 0 is a filler, while the exits array starts at 0; hence
    // e - 1 below.
    static const char kSide[5] = {' ', 'T', 'L', 'R', 'B'};
    for (int e = 1; e <= 4; ++e) {
      if (!RoomHasExit(room, e)) continue;
      const RoomExitCell& c = room.exits[e - 1];
      s += std::string(" ") + kSide[e] + Cell(c.x, c.y);
    }
    out.push_back(s);
  }

  // The terrain: counts, and hashes of the grids for what the lines
  // do not spell out (corridors, water, marks, the tile pictures).
  int corridor = 0, water = 0;
  for (int i = 0; i < kGridCells; ++i) {
    // Each comparison adds 1 or 0 to the count.
    corridor += gFloorState.tileMap[i] == kTileCorridor;
    water += gFloorState.tileMap[i] == kTileWater;
  }
  uint8_t marks[kGridCells];
  bool marked = false, shopMarked = false;
  for (int i = 0; i < kGridCells; ++i) {
    // Three grids are packed into one byte so that a single hash covers them: room marks from bit
    // 0, item spots from bit 3, keeper spawn marks from bit 6. A mark of 1 in all three gives 1 +
    // 8 + 64 = 73. Room marks above 7 would run into the item spots' bits, and anything above bit
    // 7 is dropped.
    marks[i] = static_cast<uint8_t>(gFloorState.roomMarks[i] | gFloorState.itemSpotMarks[i] << 3 | gFloorState.shopkeeperSpawnMarks[i] << 6);
    marked = marked || marks[i] != 0;
    shopMarked = shopMarked || gFloorState.roomMarks[i] != 0;
  }
  out.push_back("terrain corridor " + std::to_string(corridor) + " water " + std::to_string(water) + " tiles " +
                GridHash(gFloorState.tileMap) + " marks " + (marked ? GridHash(marks) : "none") + " looks " +
                GridHash(gFloorState.tileVariantGrid));
  // The keeper's spots mean something only where a shop is marked.
  if (shopMarked)
    out.push_back("keeper home " + Cell(gFloorState.keeperHomeX, gFloorState.keeperHomeY) + " guard " + Cell(gFloorState.keeperGuardX, gFloorState.keeperGuardY) +
                  " alt " + Cell(gFloorState.keeperAltX, gFloorState.keeperAltY) + " room " + std::to_string(gFloorState.shopRoom));

  // The hero and the stairs.
  out.push_back("hero " + Cell(gHeroState.heroX, gHeroState.heroY) + " room " + std::to_string(gHeroState.heroRoom) + " hp " +
                std::to_string(gHeroState.heroHp) + "/" + std::to_string(gHeroState.heroMaxHp) + " level " + std::to_string(gHeroState.heroLevel));
  int stairs = 0;
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x)
      if (gFloorState.stairsGrid[GridIndex(x, y)] != 0) {
        out.push_back("stairs " + Cell(x, y) + " room " + std::to_string(TileAt(x, y)) +
                      (gFloorState.stairsKnown != 0 ? " known" : ""));
        ++stairs;
      }
  if (stairs == 0) out.push_back("stairs none");

  // What lies and stands on the cells, cell by cell in row order.
  std::vector<char> itemListed(kMaxFloorItems, 0), monsterListed(kMaxMonsters, 0), trapListed(kMaxTraps, 0);
  // Items, traps and monsters are each listed in two passes: first by the grid, which fixes the
  // order, then by the record table for entries that no cell led to. The second pass marks them
  // "off-grid", so a grid and a table that disagree show up in the text.
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x) {
      const int r = FloorItemAt(x, y);
      if (r == 0) continue;
      itemListed[r] = 1;
      AddItemLines(out, gFloorState.floorItems[r], Cell(x, y));
    }
  for (int r = 1; r < kMaxFloorItems; ++r)
    if (gFloorState.floorItems[r].kind != 0 && !itemListed[r]) AddItemLines(out, gFloorState.floorItems[r], "off-grid");
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x) {
      const int t = gFloorState.trapGrid[GridIndex(x, y)];
      // The slot number comes straight from the grid, so it is checked before it indexes traps and
      // trapListed. A cell that points at an empty record is skipped.
      if (t < 1 || t >= kMaxTraps || gFloorState.traps[t].kind == 0) continue;
      trapListed[t] = 1;
      const TrapRecord& trap = gFloorState.traps[t];
      std::string s = "trap " + Cell(x, y) + " " + std::to_string(trap.kind);
      // Written when the record's own position differs from the cell that led to it.
      if (trap.x != x || trap.y != y) s += " at " + Cell(trap.x, trap.y);
      s += NonZero({{"shown", trap.revealed}, {"firing", trap.firing}, {"param", trap.param}});
      out.push_back(s);
    }
  for (int t = 1; t < kMaxTraps; ++t)
    if (gFloorState.traps[t].kind != 0 && !trapListed[t])
      out.push_back("trap off-grid " + std::to_string(gFloorState.traps[t].kind) + " at " + Cell(gFloorState.traps[t].x, gFloorState.traps[t].y));
  for (int y = 0; y < kGridH; ++y)
    for (int x = 0; x < kGridW; ++x) {
      const int s = LiveMonsterAt(x, y);
      if (s == 0) continue;
      monsterListed[s] = 1;
      std::string line = DescribeMonster(gFloorState.monsters[s]);
      // A monster found on several cells gets a line for each; those away from its own position
      // end in " on X,Y".
      if (gFloorState.monsters[s].x != x || gFloorState.monsters[s].y != y) line += " on " + Cell(x, y);
      out.push_back(line);
    }
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (IsLiveSlot(s) && !monsterListed[s]) out.push_back(DescribeMonster(gFloorState.monsters[s]) + " off-grid");
  return out;
}

// The title line is always first, and FirstDifference skips it. A floor that could not be entered
// gives the title and one "error" line, which is written and compared like any other, so one
// failure does not stop the rest of the catalogue.
std::vector<std::string> CatalogueBlock(const CatalogueFloor& f) {
  std::vector<std::string> block = {"== " + FloorLabel(f)};
  const std::string why = EnterCatalogueFloor(f);
  if (!why.empty()) {
    block.push_back("error " + why);
    return block;
  }
  for (std::string& line : DescribeFloor()) block.push_back(std::move(line));
  return block;
}

std::vector<std::string> CatalogueHeader() {
  // The text starts right after the opening bracket, so there is no blank first line. Lines here
  // should keep their leading #, by which ReadCatalogueText knows them as comments.
  return SplitLines(R"(# The floor catalogue: what the floor entry builds for each seeded floor below.
# Written by tools/update_floor_catalogue.sh and compared by the test program
# test_floor_catalogue (tests/floor_catalogue). A change to this file is
# explained in the commit that makes it.
#
# Each floor starts from a fresh slot (the whole world reset), its seed given
# to the draws; its dungeon is entered from the hub and, for a deeper floor,
# the stairs are taken from the floor above (dungeon 1's floor-12 variant and
# a special-floor request set there as a run would leave them).
#
# One block per floor, its lines in this order:
#   == seed S Dd Ff [variant V] [request R]
#   floor grid|fixed event E tileset T lit L house CELL/KIND shop CELL/ENTRANCE
#         theme T [boss B] [eventboss B]
#   room N plain|shop|none X0,Y0-X1,Y1 cells N [T|L|R|B X,Y doors]
#   terrain corridor N water N tiles H marks H|none looks H
#         cell counts, and FNV-1a hashes of the terrain grid, the shop and item
#         spot marks and the tile pictures
#   keeper home X,Y guard X,Y alt X,Y room R          (a floor with shop marks)
#   hero X,Y room R hp HP/MAX level L
#   stairs X,Y room R [known] | stairs none
#   item X,Y KIND [field value ...]                   (cell by cell in row order)
#     holds KIND [field value ...]                    (what a container holds)
#   trap X,Y KIND [shown 1] [firing F] [param P]
#   mon X,Y KIND lv L hp HP sleep S face F [flags HEX] [home X,Y] [field value ...]
# Fields shown only when they are not 0. Items: n count, plus, curse, star,
# id identified, special, unpaid, seen, free places, cfree/cfill a container's
# free places and fill, value, wear, abil the stored abilities. Monsters: exp,
# req special request, loot, target, hold, param, stuck, counter, move mode,
# moved, anim, pose, act, blink, stun, rooted, fast, confused, berserk,
# attached, order, attacking, blinked, blind, fuse, atk bonus, invisible,
# walk phase, wander direction, prevface, half; prevroom when it is not the
# room of the cell.)");
}

std::string WriteCatalogueText() {
  std::string text;
  for (const std::string& line : CatalogueHeader()) text += line + "\n";
  for (const CatalogueFloor& f : CatalogueFloors()) {
    // The blank line between blocks is for the reader; ReadCatalogueText skips it.
    text += "\n";
    for (const std::string& line : CatalogueBlock(f)) text += line + "\n";
  }
  return text;
}

// lines and lineNumbers grow together, so the same index in both names one line and its place in
// the file. Lines ahead of the first title are dropped.
std::vector<CommittedBlock> ReadCatalogueText(const std::string& text) {
  std::vector<CommittedBlock> blocks;
  int number = 0;
  for (const std::string& line : SplitLines(text)) {
    // Counted before the skips below, so blank and comment lines are included and the numbers
    // match the file, starting at 1.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // With a start position of 0, rfind can match only at the beginning of the line, so this tests
    // for the prefix. The label is what follows those three characters.
    if (line.rfind("== ", 0) == 0) {
      blocks.push_back({line.substr(3), {}, {}});
      continue;
    }
    if (blocks.empty()) continue;
    blocks.back().lines.push_back(line);
    blocks.back().lineNumbers.push_back(number);
  }
  return blocks;
}

std::string FirstDifference(const CommittedBlock& expected, const std::vector<std::string>& got,
                            const std::string& fileName) {
  // got[0] is the title line.
  const size_t gotLines = got.empty() ? 0 : got.size() - 1;
  // Running to the longer of the two makes a missing or extra line at the end count as a
  // difference. With three expected lines and two built, the third step has e set and g null, and
  // the report says "(the block ends)" for what was got.
  const size_t n = std::max(expected.lines.size(), gotLines);
  for (size_t i = 0; i < n; ++i) {
    const std::string* e = i < expected.lines.size() ? &expected.lines[i] : nullptr;
    const std::string* g = i < gotLines ? &got[i + 1] : nullptr;
    if (e != nullptr && g != nullptr && *e == *g) continue;
    std::string where;
    // An expected line is named by its own place in the file. If the new floor has more lines than
    // the block, the place is after the block's last line, and for a block without lines just the
    // file name.
    if (e != nullptr) {
      where = fileName + ":" + std::to_string(expected.lineNumbers[i]);
    } else if (!expected.lineNumbers.empty()) {
      where = "after " + fileName + ":" + std::to_string(expected.lineNumbers.back());
    } else {
      where = fileName;
    }
    return "The floor differs from the catalogue: " + expected.label + " (" + where + ")\n" +
           "  expected: " + (e != nullptr ? *e : "(the block ends)") + "\n" +
           "  got:      " + (g != nullptr ? *g : "(the block ends)") + "\n";
  }
  // An empty string means that the lines agree; the title in got[0] was not compared with the
  // label.
  return "";
}
