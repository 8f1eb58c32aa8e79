#include "campaign/campaign_director.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "catalogues/monster_kinds.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "hero/hero_step.h"
#include "run/hub_state.h"
#include "items/bag.h"
#include "items/equipment.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "stage/effects_state.h"
#include "effects/small_overlays.h"
#include "render/hero_sprite.h"
#include "stage/render_state.h"
#include "run/run_state.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "soak/soak_paths.h"
#include "soak/soak_policy.h"

namespace {

namespace fs = std::filesystem;

// Frames the story may go without a new step or a new floor before the
// campaign is taken for stuck.
constexpr long kStepFrames = 25000;
// Frames a queued scene has to show its letterbox.
constexpr long kSceneStartFrames = 400;
// Frames on one floor (or since its guard fell) before the run is taken for
// stuck there (a way held by a monster the hero cannot beat): it is given up
// and the dungeon entered again.
constexpr long kRetryFrames = 12000;

// The DISCs the story needs later: the one that cancels the endless death
// (dropped by the labyrinth's guard) and the one the quest giver asked for
// (dropped by the trial's guard).
constexpr int kFinalDeathDisc = 399;
constexpr int kRequestedDisc = 393;
// The DISC the endless dungeon's door asks for.
constexpr int kEndlessDisc = 396;
// The record's cause when the mansion's ghost falls and takes the hero along.
constexpr int kGhostFellCause = 290;

constexpr int kKeyPadKeys[10] = {0, kKeyEnd, kKeyDown, kKeyPageDown, kKeyLeft, 0, kKeyRight, kKeyHome, kKeyUp, kKeyPageUp};

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// The monsters of `kind` still standing (a felled one keeps its record
// while its last words are said).
int StandingKindCount(int kind) {
  int n = 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].kind == kind && IsLiveSlot(s) && gFloorState.monsters[s].hp > 0) ++n;
  return n;
}

// The slot of the first live monster of `kind`, 0 none.
int FindKind(int kind) {
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].kind == kind && IsLiveSlot(s)) return s;
  return 0;
}

// Hostile monsters beside the hero.
int AdjacentFoes() {
  int n = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int s = LiveMonsterAt(gHeroState.heroX + dx, gHeroState.heroY + dy);
      if (s != 0 && (gFloorState.monsters[s].flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0) ++n;
    }
  return n;
}

// The HP of the guards of `kind` still standing, together.
int GuardHp(int kind) {
  int hp = 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (gFloorState.monsters[s].kind == kind && IsLiveSlot(s) && gFloorState.monsters[s].hp > 0) hp += gFloorState.monsters[s].hp;
  return hp;
}

// The soul collector's recruits on the floor.
bool Recruit(int s) { return IsLiveSlot(s) && (gFloorState.monsters[s].flags & MONSTER_FLAG_RECRUITED) != 0; }
int RecruitCount() {
  int n = 0;
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (Recruit(s)) ++n;
  return n;
}

// A recruit comes down the stairs with the hero when it stands within three
// cells of him.
bool RecruitNear(int s) {
  const MonsterRecord& m = gFloorState.monsters[s];
  return std::abs(m.x - gHeroState.heroX) <= 3 && std::abs(m.y - gHeroState.heroY) <= 3;
}

// The direction of a recruit beside the hero that has no order yet, 0 none.
int UnorderedRecruitBeside() {
  constexpr uint32_t kOrders = MONSTER_FLAG_ORDER_ATTACK | MONSTER_FLAG_ORDER_FOLLOW | MONSTER_FLAG_ORDER_ROAM | MONSTER_FLAG_ORDER_WAIT;
  for (int dir : {8, 2, 4, 6, 7, 9, 1, 3}) {
    const int s = LiveMonsterAt(gHeroState.heroX + DirDx(dir), gHeroState.heroY + DirDy(dir));
    if (Recruit(s) && (gFloorState.monsters[s].flags & kOrders) == 0) return dir;
  }
  return 0;
}

// The direction of the monster holding the hero beside him, 0 none.
int HolderDirection() {
  if (!IsLiveSlot(gHeroState.heldBy)) return 0;
  const MonsterRecord& m = gFloorState.monsters[gHeroState.heldBy];
  for (int dir : kSoakDirs)
    if (m.x == gHeroState.heroX + DirDx(dir) && m.y == gHeroState.heroY + DirDy(dir)) return dir;
  return 0;
}

// A monster that keeps a room (a gatekeeper, a photo man) while it is awake
// and in its senses.
bool Awake(const MonsterRecord& m) {
  return m.order == 0 && m.sleep == 0 && m.berserkTurns == 0 && m.stunTurns == 0 && m.confusedTurns == 0 && m.blindTurns == 0;
}

// A gatekeeper (kind 29) or a reverser (kind 113) awake in `room`: while
// one is, the stairs there do not take the hero down.
bool StairsKeeper(int s, int room) {
  if (!IsLiveSlot(s) || !IsRoomTile(room)) return false;
  const MonsterRecord& m = gFloorState.monsters[s];
  return (m.kind == 29 || m.kind == 113) && m.hp > 0 && Awake(m) && gFloorState.tileMap[GridIndex(m.x, m.y)] == room;
}

bool StairsKept(int c) {
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (StairsKeeper(s, gFloorState.tileMap[c])) return true;
  return false;
}

// An awake photo man (kind 31) in `room`: while one is, the hero cannot
// step out of the room.
bool PhotoManHolds(int s, int room) {
  if (!IsLiveSlot(s)) return false;
  const MonsterRecord& m = gFloorState.monsters[s];
  return m.kind == 31 && m.room == room && m.hp > 0 && Awake(m);
}

bool KindAt(int kind, int x, int y) {
  const int s = LiveMonsterAt(x, y);
  return s != 0 && gFloorState.monsters[s].kind == kind;
}

bool MarkerAt(int x, int y) {
  const int t = gFloorState.trapGrid[GridIndex(x, y)];
  return t >= 1 && t < kMaxTraps && gFloorState.traps[t].kind == 96;
}

int StairsCount() {
  int n = 0;
  for (int c = 0; c < kGridCells; ++c)
    if (gFloorState.stairsGrid[c] != 0) ++n;
  return n;
}

int BagSlotOf(int kind) {
  for (int s = 1; s <= CarriedItemCount(); ++s)
    if (gItemState.inventory[s].kind == kind) return s;
  return 0;
}

// The carried DISC that strikes hardest worn for attack, above the one worn
// now (base and plus), 0 none; the story's own DISCs are left alone.
int StrongerAttackDiscSlot() {
  int best = 0;
  int value = gItemState.equippedAttackSlotMask != 0 ? gItemState.attackDiscBonus : 0;
  for (int s = 1; s <= CarriedItemCount(); ++s) {
    const int kind = gItemState.inventory[s].kind;
    if (ItemCommandClassOf(kind) != 1 || kind == 393 || kind == 396 || kind == 399) continue;
    if ((static_cast<uint32_t>(gItemState.equippedAttackSlotMask) & BagSlotBit(s)) != 0) continue;
    const int v = DiscBaseValuesOf(kind).attack + gItemState.inventory[s].plus;
    if (v > value) best = s, value = v;
  }
  return best;
}

bool InStorageRoom() { return gHeroState.area == 0 && gHeroState.heroX >= 10 && gHeroState.heroX <= 18 && gHeroState.heroY >= 20 && gHeroState.heroY <= 27; }
bool InBarRoom() { return gHeroState.area == 0 && gHeroState.heroX >= 25 && gHeroState.heroX <= 33 && gHeroState.heroY >= 18 && gHeroState.heroY <= 25; }

bool MessageHas(const char* text) {
  for (int i = 0; i < kMessageLines; ++i)
    if (std::strstr(gFrameState.messageLines[i], text) != nullptr) return true;
  return false;
}

bool InPlay() { return gRunState.titleActive == 0 && gRunState.programState == kStatePlay; }

// Any window or modal screen of play is up.
bool WindowOpen() {
  return gMenuState.commandMenuOpen != 0 || gMenuState.inventoryWindowOpen != 0 || gMenuState.systemMenuOpen != 0 || gMenuState.terminalMenu != 0 ||
         gMenuState.recordsMenuOpen != 0 || gMenuState.optionsMenuOpen != 0 || gMenuState.recordsScreen != 0;
}

// The hotel's people: the kinds placed once the story has begun, on their
// cells (the two that walk about are only looked for).
struct HubPerson {
  int kind, x, y;
};
constexpr HubPerson kHotelPeople[] = {{70, 25, 22}, {82, 29, 18},  {173, 25, 18}, {177, 28, 24},
                                      {178, 29, 24}, {200, 30, 25}, {201, 31, 25}};
constexpr int kHotelWalkers[] = {176, 202};

bool HotelPeopleThere() {
  bool all = true;
  for (const HubPerson& p : kHotelPeople) all = all && KindAt(p.kind, p.x, p.y);
  for (int w : kHotelWalkers) all = all && FindKind(w) != 0;
  return all;
}

// The dungeon whose floors a step happens in (0 for the hub's steps).
int DungeonOfStep(const StoryStep& step) {
  switch (step.kind) {
    case StepKind::kFloor:
    case StepKind::kBossFalls:
    case StepKind::kStairsAppear: return step.arg;
    case StepKind::kRunEnds: return step.cause == kFinalDeathCause ? 0 : step.arg;
    case StepKind::kScene:
      return step.arg == kSceneArrival ? 1 : step.arg == kSceneMansion ? 6 : 0;
    case StepKind::kQuestion: return step.arg == kAskJailer ? 5 : 0;
    default: return 0;
  }
}

// The question that opens dungeon `area` from the hub.
int DoorOf(int area) {
  switch (area) {
    case 1: return gHubState.clearStage == 0 ? kAskLeaveHotel : kAskWhereToGo;
    case 2: return kAskLabyrinth;
    case 3: return kAskNextTrial;
    case 4: return kAskEndless;
    case 5: return kAskPrison;
    case 6: return kAskMansion;
    case 7: return kAskCollector;
    default: return 0;
  }
}

// The questions asked in the bar.
bool IsBarQuestion(int q) { return q == kAskPrison || q == kAskCollector; }

// The floor where a run is stuck, drawn as text on standard error: walls,
// what the hero may stand on, the cells the automap has not seen, the
// stairs, the items, the traps and the monsters (each listed), and what
// the player is about.
void DumpStuckFloor(const std::string& doing, long frame) {
  // The stairs are named here too: a monster standing on them hides them in the picture.
  std::string stairs = "no stairs";
  for (int c = 0; c < kGridCells; ++c)
    if (gFloorState.stairsGrid[c] != 0) stairs = "stairs at (" + std::to_string(c % kGridW) + ", " + std::to_string(c / kGridW) + ")";
  std::fprintf(stderr, "stuck at frame %ld: dungeon %d floor %d, hero at (%d, %d) level %d HP %d/%d, held by %d, %s, stairs known %d, %s\n",
               frame, gHeroState.area, gHeroState.floor, gHeroState.heroX, gHeroState.heroY, gHeroState.heroLevel, gHeroState.heroHp, gHeroState.heroMaxHp,
               gHeroState.heldBy, stairs.c_str(), gFloorState.stairsKnown, doing.c_str());
  const CellSteps dist = DistancesTo(gHeroState.heroX, gHeroState.heroY);
  for (int y = 0; y < kGridH; ++y) {
    std::string row;
    for (int x = 0; x < kGridW; ++x) {
      const int c = GridIndex(x, y);
      const int t = TileAt(x, y);
      char ch = t == kTileWall ? '#' : t == kTileWater ? '~' : t == kTileCorridor ? ',' : '.';
      if (ch != '#' && dist[c] < 0) ch = ch == '.' ? ':' : ch == ',' ? ';' : '=';
      if (ch != '#' && (gFloorState.automap[c] & 1) == 0) ch = static_cast<char>(ch == '.' || ch == ':' ? 'o' : ch == '~' ? 'w' : 'c');
      if (gFloorState.trapGrid[c] != 0) ch = '^';
      if (gFloorState.floorItemGrid[c] != 0) ch = '*';
      if (gFloorState.stairsGrid[c] != 0) ch = '>';
      if (LiveMonsterAt(x, y) != 0) ch = 'M';
      if (x == gHeroState.heroX && y == gHeroState.heroY) ch = '@';
      row += ch;
    }
    std::fprintf(stderr, "  %s\n", row.c_str());
  }
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    if (!IsLiveSlot(s)) continue;
    const MonsterRecord& m = gFloorState.monsters[s];
    std::fprintf(stderr, "  monster %d kind %d at (%d, %d) hp %d sleep %d flags %#x steps away %d\n", s, m.kind, m.x, m.y,
                 m.hp, m.sleep, m.flags, dist[GridIndex(m.x, m.y)]);
  }
  for (int i = 0; i < kMessageLines; ++i)
    if (gFrameState.messageLines[i][0] != '\0') std::fprintf(stderr, "  line: %s\n", gFrameState.messageLines[i]);
}
}  // namespace

CampaignDirector::CampaignDirector(unsigned seed, std::string stagesDir)
    : seed_(seed), stagesDir_(std::move(stagesDir)) {}

// ---- The story watch ------------------------------------------------------------

const StoryStep* CampaignDirector::Expected() const {
  const auto& steps = StorySteps();
  return next_ < steps.size() ? &steps[next_] : nullptr;
}

// The dungeon the story goes into next: the one whose floors it expects
// (a run given up goes in again), else that of its next arrival; 0 none.
int CampaignDirector::NextDungeon() const {
  const auto& steps = StorySteps();
  if (next_ < steps.size() && DungeonOfStep(steps[next_]) != 0) return DungeonOfStep(steps[next_]);
  for (size_t i = next_; i < steps.size(); ++i)
    if (steps[i].kind == StepKind::kEnter) return steps[i].arg;
  return 0;
}

void CampaignDirector::Fail(const std::string& what) {
  if (failed_) return;
  failed_ = true;
  const StoryStep* want = Expected();
  failure_ = "seed " + std::to_string(seed_) + ": " + what +
             (want != nullptr ? " (the next step of the story: " + StepName(*want) + ")" : "");
  fail(failure_);
}

void CampaignDirector::Note(const StoryStep& step) {
  if (failed_) return;
  const auto& steps = StorySteps();
  size_t at = next_;
  while (at < steps.size() && !(steps[at] == step)) ++at;
  if (at == next_) {
    seen_.push_back({step, frame_, turns_, gHeroState.area, gHeroState.floor});
    ++next_;
    lastStepFrame_ = frame_;
    return;
  }
  // A dungeon entered again after a run given up there, before its end, and
  // the questions on the way back to its door.
  if (step.kind == StepKind::kEnter && retries_ > 0 && DungeonOfStep(steps[next_]) == step.arg) return;
  if (step.kind == StepKind::kQuestion && retries_ > 0 && DungeonOfStep(steps[next_]) != 0) return;
  if (at < steps.size() && retries_ > 0 && DungeonOfStep(steps[next_]) != 0 &&
      (step.kind == StepKind::kHotelPeople || step.kind == StepKind::kTurtle)) {
    // Back in the hotel from a run given up, before the dungeon's end: what
    // the hotel shows on any return shows now, and is taken in its turn.
    preSeen_.push_back(step);
    return;
  }
  if (at < steps.size()) {
    Fail("\"" + StepName(step) + "\" came before \"" + StepName(steps[next_]) + "\"");
    return;
  }
  // A step the story has already had (or never has): only a run that ended
  // some other way, or a scene it does not expect, is wrong.
  const bool before = std::find(steps.begin(), steps.begin() + static_cast<long>(next_), step) !=
                      steps.begin() + static_cast<long>(next_);
  if (step.kind == StepKind::kRunEnds || (step.kind == StepKind::kScene && !before)) {
    Fail("unexpected: \"" + StepName(step) + "\"");
  }
}

void CampaignDirector::Watch() {
  ++frame_;
  if (failed_) return;
  if (frame_ - lastStepFrame_ > kStepFrames) {
    Fail("no step of the story and no new floor for " + std::to_string(kStepFrames) + " frames");
    return;
  }
  if (gRunState.titleActive == 0 && gHubState.sceneMode == 3 && prevSceneMode_ != 3) Note({StepKind::kOpening});
  prevSceneMode_ = gHubState.sceneMode;
  if (gRunState.titleActive != 0) return;
  if (fromStage_ && InPlay() && gHeroState.area == 0) {
    // The stage's hub as its load built it: what it shows is the stage's.
    fromStage_ = false;
    if (gHubState.clearFlags != 0 && KindAt(55, 13, 9)) {
      turtleSeen_ = true;
      preSeen_.push_back({StepKind::kTurtle});
    }
    if (HotelPeopleThere()) {
      peopleSeen_ = true;
      preSeen_.push_back({StepKind::kHotelPeople});
    }
  }
  while (Expected() != nullptr && std::find(preSeen_.begin(), preSeen_.end(), *Expected()) != preSeen_.end())
    Note(*Expected());
  if (InPlay() && gHeroState.area >= 1 && gHeroState.area <= 7 && !retrying_ && frame_ - floorSince_ > kRetryFrames &&
      !(gHeroState.area == 4 && gHeroState.floor >= kEndlessDepth)) {
    retrying_ = true;
    DumpStuckFloor(doing_, frame_);
  }
  if (InPlay()) WatchFloor();
  WatchScenes();
  if (!InPlay()) return;
  WatchRunEnd();
  WatchQuestion();
  WatchPlaces();
}

// The queued scenes: each is taken from its byte as it begins, and must show
// its letterbox soon after; what it leaves behind is checked once the
// letterbox has gone.
void CampaignDirector::WatchScenes() {
  const int pending = gHubState.pendingHubScene;
  int begun = 0;
  if (pending != prevPending_) {
    // The opening queues the awakening and the hub's set-up plays it at
    // once: the byte is seen going to 2.
    if (pending == 2 && gHeroState.area == 0) begun = kSceneAwakening;
    if (prevPending_ == 2 && pending == 0 && gHeroState.area >= 1 && gHeroState.area <= 7) begun = kSceneArrival;
    if (prevPending_ == 3 && pending == 0 && gHeroState.area == 0) begun = kSceneReturn;
    if (prevPending_ == 5 && pending == 0 && gHeroState.area == 0) begun = kSceneHotelAgain;
    if (prevPending_ == 6 && pending == 0 && gHeroState.area == 0) begun = kSceneChase;
    if (prevPending_ == 7 && pending == 0 && gHeroState.area == 0) begun = kSceneParcel;
    if (prevPending_ == 8 && pending == 0 && gHeroState.area == 0) begun = kSceneKiller;
  }
  prevPending_ = pending;
  if (prevFallBack_ == 1 && gHubState.pendingFallBackScene == 0 && gHeroState.area == 0) begun = kSceneFallBack;
  prevFallBack_ = gHubState.pendingFallBackScene;
  // The mansion's arrival: the ghost's fade, then the hero's words in the
  // letterbox (the frames that wait for a key).
  if (gHeroState.area == 6 && gHeroState.floor == 1 && (gRenderState.sceneFigureFade > 0 || gEffectState.letterbox != 0) && !mansionSeen_) {
    mansionSeen_ = true;
    begun = kSceneMansion;
  }
  if (gHeroState.area == 0 && !rewardSeen_ && FindKind(56) != 0) {
    rewardSeen_ = true;
    begun = kSceneReward;
  }
  if (begun != 0) {
    // The first run given up before any clear is met by the hotel-again
    // scene, as any first game over.
    if (!(begun == kSceneHotelAgain && retries_ > 0)) Note({StepKind::kScene, begun});
    sceneRunning_ = begun;
    sceneSince_ = frame_;
    sceneLetterbox_ = false;
    salonSeen_ = false;
  }
  if (sceneRunning_ == 0) return;
  if (gRenderState.salonPicture != 0) salonSeen_ = true;
  if (gEffectState.letterbox != 0) {
    sceneLetterbox_ = true;
  } else if (sceneLetterbox_) {
    const int scene = sceneRunning_;
    sceneRunning_ = 0;
    CheckAfterScene(scene);
  } else if (frame_ - sceneSince_ > kSceneStartFrames) {
    Fail("the scene was queued and taken, but none played (no letterbox in " + std::to_string(kSceneStartFrames) +
         " frames)");
  }
}

void CampaignDirector::CheckAfterScene(int scene) {
  switch (scene) {
    case kSceneChase:
      if (gHubState.storyStage != 1) Fail("after the chase the story stage is " + std::to_string(gHubState.storyStage) + ", not 1");
      if (!KindAt(142, 16, 7)) Fail("after the chase the quest giver does not stand at (16, 7)");
      break;
    case kSceneKiller:
      if (!salonSeen_) Fail("the hired killer's scene never showed the salon");
      for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
        if (!IsLiveSlot(s)) continue;
        const int k = gFloorState.monsters[s].kind;
        bool regular = k == 55 || k == 142 || k == 180;
        for (const HubPerson& p : kHotelPeople) regular = regular || k == p.kind;
        for (int w : kHotelWalkers) regular = regular || k == w;
        if (!regular) Fail("after the hired killer's scene a monster of kind " + std::to_string(k) + " is in the hotel");
      }
      break;
    default: break;
  }
}

void CampaignDirector::WatchFloor() {
  if (gHeroState.area != prevArea_ || gHeroState.floor != prevFloor_) {
    lastStepFrame_ = frame_;
    floorSince_ = frame_;
    const bool entered = prevArea_ == 0 && gHeroState.area >= 1 && gHeroState.area <= 7;
    prevArea_ = gHeroState.area;
    prevFloor_ = gHeroState.floor;
    guards_ = -1;
    stairs_ = -1;
    guardFell_ = false;
    guardLowHp_ = -1;
    guardNearest_ = -1;
    guardWaitUntil_ = 0;
    if (gHeroState.area >= 1 && gHeroState.area <= 7)
      std::fprintf(stderr, "frame %ld turn %ld: dungeon %d floor %d, level %d, HP %d/%d, recruits %d\n", frame_, turns_, gHeroState.area,
                   gHeroState.floor, gHeroState.heroLevel, gHeroState.heroHp, gHeroState.heroMaxHp, RecruitCount());
    if (entered) {
      if (gHeroState.floor != 1) Fail("dungeon " + std::to_string(gHeroState.area) + " was entered on floor " + std::to_string(gHeroState.floor));
      Note({StepKind::kEnter, gHeroState.area});
      checkEntry_ = true;
    }
    if (gHeroState.area >= 1 && gHeroState.area <= 7 && (GuardKind(gHeroState.area, gHeroState.floor) != 0 || gHeroState.floor == LastFloor(gHeroState.area)) && gHeroState.floor > 1)
      Note({StepKind::kFloor, gHeroState.area, gHeroState.floor});
  }
  const int guard = gHeroState.area >= 1 && gHeroState.area <= 7 ? GuardKind(gHeroState.area, gHeroState.floor) : 0;
  if (guard == 0) return;
  // A guarded floor: no stairs until its guard falls; then they appear.
  const int guards = StandingKindCount(guard);
  const int stairs = StairsCount();
  // A guard worn down blow by blow (the soul collector's trial keeps the
  // hero at his first level: its guard takes a blow's least damage) is
  // progress: the floor is not given up while its HP keeps falling.
  const int hp = GuardHp(guard);
  if (hp > 0 && (guardLowHp_ < 0 || hp < guardLowHp_)) {
    if (guardLowHp_ >= 0) floorSince_ = lastStepFrame_ = frame_;
    guardLowHp_ = hp;
  }
  if (guards_ < 0 && stairs != 0) Fail("the guarded floor has stairs before its guard fell");
  if (guards_ > 0 && guards < guards_ && !guardFell_) {
    guardFell_ = true;
    floorSince_ = frame_;
    Note({StepKind::kBossFalls, gHeroState.area, gHeroState.floor});
  }
  if (stairs_ == 0 && stairs > 0) {
    if (!guardFell_) Fail("the stairs appeared while the guard stands");
    Note({StepKind::kStairsAppear, gHeroState.area, gHeroState.floor});
  }
  guards_ = guards;
  stairs_ = stairs;
}

// The first play step on a dungeon's first floor: what the entry gave.
void CampaignDirector::CheckEntry() {
  checkEntry_ = false;
  const int area = gHeroState.area;
  const int hp = area == 7 ? 100 : 15;
  if (area == 3 || area == 5 || area == 6 || area == 7) {
    if (gHeroState.heroMaxHp != hp || gHeroState.heroLevel != 1)
      Fail("dungeon " + std::to_string(area) + " starts afresh, but the hero has " + std::to_string(gHeroState.heroMaxHp) +
           " HP at level " + std::to_string(gHeroState.heroLevel));
    if (CarriedItemCount() < 1 || gItemState.inventory[CarriedItemCount()].kind != 602)
      Fail("dungeon " + std::to_string(area) + " gave no food to an empty bag");
  }
  if (area == 3 && gHubState.storyStage < 2) Fail("the trial did not move the story on to stage 2");
}

void CampaignDirector::WatchRunEnd() {
  const int fresh = gMenuState.showFreshRun;
  const bool shown = fresh != 0 && prevFreshRun_ == 0;
  prevFreshRun_ = fresh;
  if (!shown) return;
  const int table = gMenuState.recordsTable;
  const int rank = gMenuState.runOutOfRank != 0 ? 0 : gMenuState.newRank;
  if (table < 0 || table >= kRunRecordTables || rank < 0 || rank >= kRunRecordsPerTable) {
    Fail("the records screen shows table " + std::to_string(table) + " place " + std::to_string(rank));
    return;
  }
  const RunRecord& r = gMenuState.runRecords[table][rank];
  const int area = r.dungeon;
  const StoryStep step{StepKind::kRunEnds, area, 0, r.deathCause};
  const std::string what = "the record of dungeon " + std::to_string(area) + " (cause " + std::to_string(r.deathCause) + ")";
  // The mansion's ghost fallen to a monster takes the hero with him: the
  // run ends there and the mansion is entered again, as after a run given up.
  const bool ghostFell = area == 6 && r.deathCause == kGhostFellCause;
  if ((retrying_ && r.deathCause == kGiveUpCause) || ghostFell) {
    // A run given up where it was stuck: the dungeon again.
    if (r.score <= 0) Fail(what + " has no score");
    retrying_ = false;
    ++retries_;
    ++retriesIn_[area];
    floorSince_ = frame_;
    return;
  }
  if (r.score <= 0) Fail(what + " has no score");
  if (table != (area == 7 ? 3 : area)) Fail(what + " stands in table " + std::to_string(table));
  if (r.deathCause == ClearCause(area) || r.deathCause == kGiveUpCause) {
    if (r.floor != LastFloor(area))
      Fail(what + " ended on floor " + std::to_string(r.floor) + ", not " + std::to_string(LastFloor(area)));
  }
  // What each clear leaves for the hotel.
  if (r.deathCause == ClearCause(area)) {
    pendingStage_ = "d" + std::to_string(area);
    switch (area) {
      case 1:
        if ((gHubState.clearFlags & 1) == 0) Fail("the first clear did not set bit 0 of the clear flags");
        if (gHubState.pendingHubScene != 3 && next_ < 12) Fail("the first clear queued no return scene");
        break;
      case 2:
        if (gHubState.clearStage < 1) Fail("the labyrinth's clear left the clear stage at 0");
        if (gHubState.pendingHubScene != 6) Fail("the labyrinth's clear queued no chase");
        break;
      case 3:
      case 7:
        if (gHubState.deepDungeonCleared != 1) Fail("the deep dungeon's clear is not noted");
        break;
      case 5:
        if (gHubState.dungeon5ClearMark != 2) Fail("the prison's clear mark is " + std::to_string(gHubState.dungeon5ClearMark));
        if (gHubState.pendingHubScene != 7) Fail("the prison's clear queued no parcel delivery");
        break;
      case 6:
        if (gHubState.dungeon6Cleared != 1) Fail("the mansion's clear is not noted");
        if (gHubState.pendingHubScene != 8) Fail("the mansion's clear queued no hired killer");
        break;
      default: break;
    }
  }
  if (r.deathCause == kGiveUpCause) pendingStage_ = "d" + std::to_string(area);
  if (r.deathCause == kFinalDeathCause && gHubState.pendingFallBackScene != 1) Fail("the final death queued no fall back");
  Note(step);
}

// The questions that open a way, told apart by where they are asked.
void CampaignDirector::WatchQuestion() {
  const int open = gMenuState.choicePrompt;
  const bool asked = open == 1 && prevChoice_ != 1;
  prevChoice_ = open;
  if (open != 1) question_ = 0;
  if (!asked) return;
  int q = 0;
  if (gHeroState.area == 0) {
    const int front = LiveMonsterAt(gHeroState.heroX + DirDx(gHeroState.heroFacing), gHeroState.heroY + DirDy(gHeroState.heroFacing));
    const int frontKind = front != 0 ? gFloorState.monsters[front].kind : 0;
    if (sceneRunning_ == kSceneParcel) {
      q = kAskParcel;
    } else if (gHeroState.heroX == 11 && gHeroState.heroY == 8) {
      q = gHubState.barChoiceCaptions != 0 ? kAskWhereToGo : kAskLeaveHotel;
    } else if (gHeroState.heroX == 17 && gHeroState.heroY == 9) {
      q = kAskLabyrinth;
    } else if (gHeroState.heroX == 32 && gHeroState.heroY == 20) {
      q = kAskReturnToHotel;
    } else if (gHeroState.heroX == 15 && gHeroState.heroY == 21) {
      q = kAskDiscard;
    } else if (gHeroState.heroX == 15 && gHeroState.heroY == 6 && gHeroState.heroFacing == 8) {
      q = kAskNextTrial;
    } else if (gHeroState.heroX == 12 && gHeroState.heroY == 8 && gHeroState.heroFacing == 8) {
      q = kAskEndless;
    } else if (frontKind == 142) {
      q = BagSlotOf(kRequestedDisc) != 0 ? kAskReward : kAskFetch;
    } else if (frontKind == 173) {
      q = kAskPrison;
    } else if (frontKind == 180) {
      q = kAskMansion;
    } else if (frontKind == 70) {
      q = kAskCollector;
    }
  } else if (gHeroState.area == 5 && gHeroState.floor == 19) {
    q = kAskJailer;
  } else if (gHeroState.area == 7 && MessageHas("してあげますか")) {
    q = kAskRecruit;
  }
  question_ = q;
  if (q != 0 && q != kAskRecruit) Note({StepKind::kQuestion, q});
}

void CampaignDirector::WatchPlaces() {
  // Lines the game shows.
  if (gHeroState.area == 0 && gHubState.clearFlags == 0 && MessageHas("まだ使えないようだ") && lastLine_ != "terminal") {
    lastLine_ = "terminal";
    Note({StepKind::kTerminalNotYet});
  }
  if (gHeroState.area == 0 && MessageHas("アイテムを持っていくことはできません")) {
    if (lastLine_ != "refused") Note({StepKind::kRefusedItems});
    lastLine_ = "refused";
  } else if (lastLine_ == "refused") {
    lastLine_.clear();
  }
  if (gMenuState.terminalMenu == 1 && prevTerminal_ != 1) Note({StepKind::kTerminal});
  prevTerminal_ = gMenuState.terminalMenu;
  if (gHubState.fetchRequestAccepted == 1 && prevFetch_ != 1) Note({StepKind::kFetchAccepted});
  prevFetch_ = gHubState.fetchRequestAccepted;
  if (gHubState.endlessUnlocked == 1 && prevEndless_ != 1) Note({StepKind::kEndlessUnlocked});
  prevEndless_ = gHubState.endlessUnlocked;
  if (gHeroState.area != 0) {
    inStorage_ = inBar_ = false;
    return;
  }
  const bool storage = gHubState.sceneMode == 1 && InStorageRoom();
  if (storage && !inStorage_) Note({StepKind::kStorageRoom});
  inStorage_ = storage;
  const bool bar = gHubState.sceneMode == 2 && InBarRoom() && FindKind(82) != 0;
  if (bar && !inBar_) Note({StepKind::kBar});
  inBar_ = bar;
  if (sceneRunning_ != 0) return;
  if (!turtleSeen_ && gHubState.clearFlags != 0 && KindAt(55, 13, 9) && MarkerAt(17, 9)) {
    turtleSeen_ = true;
    Note({StepKind::kTurtle});
  }
  if (!peopleSeen_ && gHubState.storyStage >= 1) {
    if (HotelPeopleThere()) {
      peopleSeen_ = true;
      if (!MarkerAt(15, 6)) Fail("the hole in the wall has no marker after the labyrinth's clear");
      Note({StepKind::kHotelPeople});
    }
  }
}

void CampaignDirector::Finish(bool programEnded, bool bounded) {
  if (programEnded) Note({StepKind::kProgramEnds});
  if (!failed_ && !bounded && next_ < StorySteps().size())
    Fail("the story stopped before \"" + StepName(StorySteps()[next_]) + "\"");
}

// ---- The keeper --------------------------------------------------------------

void CampaignDirector::KeepAlive() {
  if (!InPlay() || gHeroState.area < 1 || gHeroState.area > 7) return;
  // The story's own deaths and a run given up take their course.
  if (gMenuState.giveUpStage != 0 || gFrameState.runEnded != 0) return;
  if (gHeroState.heroHp < 1 || gHeroState.heroDead != 0) {
    ++revivals_;
    // What a fall leaves over the view until the game over or a revival
    // puts it away (the last sandstorm's cloud), put away as a revival does.
    gEffectState.stormCloudFxStep = 0;
    gEffectState.overlaySelector = 0;
    gRenderState.hitFxOnHero = 0;
  }
  if (gHeroState.heroHp < gHeroState.heroMaxHp) gHeroState.heroHp = gHeroState.heroMaxHp;
  gHeroState.heroDead = 0;
}

void CampaignDirector::BeforePlayStep() {
  KeepAlive();
  if (gHeroState.area < 1 || gHeroState.area > 7 || !InPlay()) return;
  if (checkEntry_) CheckEntry();
  // A guarded floor's stage, and every tenth floor of the soul collector's
  // long trial: the game as its entry saved it.
  const std::string name = "d" + std::to_string(gHeroState.area) + "-f" + std::to_string(gHeroState.floor);
  const bool tenth = gHeroState.area == 7 && gHeroState.floor % 10 == 0;
  if ((GuardKind(gHeroState.area, gHeroState.floor) != 0 || tenth) && std::find(stages_.begin(), stages_.end(), name) == stages_.end())
    SaveStage(name);
}

void CampaignDirector::AfterWorldTurn() {
  ++turns_;
  KeepAlive();
}

// ---- Keys ----------------------------------------------------------------------

void CampaignDirector::Hold(int key) {
  if (!Contains(down_, key)) down_.push_back(key);
}

void CampaignDirector::Tap(int key) {
  if (!Contains(lastDown_, key)) Hold(key);
}

void CampaignDirector::HoldDirection(int dir) {
  if (dir >= 1 && dir <= 9 && dir != 5) Hold(kKeyPadKeys[dir]);
}

void CampaignDirector::TapDirection(int dir) {
  if (dir >= 1 && dir <= 9 && dir != 5) Tap(kKeyPadKeys[dir]);
}

// ---- The errands -----------------------------------------------------------------

std::string CampaignDirector::Describe() const {
  const StoryStep* want = Expected();
  return "step " + std::to_string(next_) + " of " + std::to_string(StorySteps().size()) + " (next: " +
         (want != nullptr ? StepName(*want) : std::string("none")) + "), " + doing_;
}

bool CampaignDirector::Play(SoakPolicy& policy, KitScriptedFrame* keys) {
  down_.clear();
  bool played = true;
  if (gRunState.titleActive != 0) {
    played = Title();
  } else if (gRenderState.deathBannerOn != 0 || gMenuState.showFreshRun != 0) {
    doing_ = "the records";
    if (frame_ % 3 == 0) Tap(kKeyZ);
  } else if (gMenuState.giveUpStage == 1) {
    Tap(kKeyY);
  } else if (gMenuState.giveUpStage == 2) {
    Tap(kKeyAt);
  } else if (gMenuState.choicePrompt == 1) {
    Answer();
  } else if (gFrameState.waitKeyMark != 0) {
    Tap(kKeyZ);
  } else if (gMenuState.stairsPromptOpen != 0 || gRunState.programState != kStatePlay) {
    played = false;
  } else if (gHeroState.area == 0) {
    played = Hub();
  } else {
    played = Dungeon(policy);
  }
  if (!played) {
    lastDown_.clear();
    return false;
  }
  lastDown_ = down_;
  keys->keysDown = down_;
  keys->pad = 0;
  return true;
}

// A new game in slot 1 (or, from a stage, the slot's game).
bool CampaignDirector::Title() {
  doing_ = "the title";
  switch (gShellState.titleState) {
    case 6: Tap(kKeyZ); break;
    case 9: Tap(gShellState.titleMenuCursor != 0 ? kKeyUp : kKeyZ); break;
    case 11:
      if (gShellState.titleDeleteAsk != 0 || gShellState.titleSlotMode != kSlotModePlay) {
        Tap(kKeyX);
      } else if (gRunState.saveSlot != 1) {
        Tap(kKeyUp);
      } else {
        Tap(kKeyZ);
      }
      break;
    case 13: Tap(kKeyX); break;
    default: break;
  }
  return true;
}

// Yes where the story goes on through the question, else the way out.
void CampaignDirector::Answer() {
  bool yes = false;
  switch (question_) {
    case kAskLeaveHotel:
    case kAskLabyrinth:
    case kAskFetch:
    case kAskNextTrial:
    case kAskPrison:
    case kAskReturnToHotel:
    case kAskParcel:
    case kAskMansion:
    case kAskCollector:
    case kAskEndless:
    case kAskReward:
    case kAskRecruit:
    case kAskDiscard: yes = true; break;
    case kAskWhereToGo: {
      // The bar when the story goes there next, else outside ("no").
      const StoryStep* want = Expected();
      // (also back to a dungeon given up whose door is in the bar)
      yes = want != nullptr && (want->kind == StepKind::kBar ||
                                (want->kind == StepKind::kQuestion && IsBarQuestion(want->arg)) ||
                                (DungeonOfStep(*want) != 0 && IsBarQuestion(DoorOf(DungeonOfStep(*want)))));
      if (!yes) {
        doing_ = "outside";
        if (gHubState.choiceCursor == 1) {
          Tap(kKeyDown);
        } else {
          Tap(kKeyZ);
        }
        return;
      }
      break;
    }
    default: break;
  }
  doing_ = yes ? "answering yes" : "declining";
  if (!yes) {
    Tap(kKeyX);
  } else if (gHubState.choiceCursor != 1) {
    Tap(kKeyUp);
  } else {
    Tap(kKeyZ);
  }
}

bool CampaignDirector::WalkTo(int x, int y) {
  if (gHeroState.heroX == x && gHeroState.heroY == y) return true;
  // Around the characters, and off the cells whose questions are not wanted.
  CellFlags avoid;
  avoid.fill(false);
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
    if (IsLiveSlot(s)) avoid[GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y)] = true;
  for (const auto& cell : {std::pair{11, 8}, std::pair{17, 9}, std::pair{32, 20}})
    if (cell.first != x || cell.second != y) avoid[GridIndex(cell.first, cell.second)] = true;
  int dirs[8];
  const int n = StepsToward(x, y, &avoid, dirs);
  if (n == 0) {
    ++stuckFrames_;
    return false;
  }
  HoldDirection(dirs[0]);
  return false;
}

bool CampaignDirector::Face(int dir) {
  if (gHeroState.heroFacing == dir) return true;
  TapDirection(dir);
  return false;
}

// Stands on (x, y), faces dir and acts.
bool CampaignDirector::ActAt(int x, int y, int dir) {
  if (!WalkTo(x, y)) return false;
  if (!Face(dir)) return false;
  Tap(kKeyZ);
  return true;
}

// Talks to the first monster of `kind`: from a free cell beside it.
bool CampaignDirector::TalkTo(int kind) {
  const int s = FindKind(kind);
  if (s == 0) return false;
  const MonsterRecord& m = gFloorState.monsters[s];
  const int dx = m.x - gHeroState.heroX, dy = m.y - gHeroState.heroY;
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && (dx == 0 || dy == 0)) {
    int dir = 0;
    for (int d : {8, 2, 4, 6})
      if (DirDx(d) == dx && DirDy(d) == dy) dir = d;
    if (!Face(dir)) return false;
    Tap(kKeyZ);
    return true;
  }
  // The nearest free cell beside it, straight across.
  int best = -1, bx = 0, by = 0;
  const CellSteps dist = DistancesTo(gHeroState.heroX, gHeroState.heroY);
  for (int d : {2, 8, 4, 6}) {
    const int x = m.x + DirDx(d), y = m.y + DirDy(d);
    if (!InGrid(x, y) || !Standable(x, y) || LiveMonsterAt(x, y) != 0) continue;
    const int steps = dist[GridIndex(x, y)];
    if (steps < 0 || (x == 11 && y == 8) || (x == 17 && y == 9)) continue;
    if (best < 0 || steps < best) best = steps, bx = x, by = y;
  }
  if (best < 0) {
    ++stuckFrames_;
    return false;
  }
  WalkTo(bx, by);
  return false;
}

// Wears the carried DISC in bag slot `slot` for attack: the bag list, its
// verb (装備) and the first row of the roles.
void CampaignDirector::EquipErrand(int slot) {
  if (gMenuState.inventoryWindowOpen != 0 && gItemState.itemCommandStage == 2) {
    Tap(gItemState.subMenuCursor != 1 ? kKeyUp : kKeyZ);
  } else if (gMenuState.inventoryWindowOpen != 0 && gItemState.itemCommandStage == 1) {
    Tap(gItemState.itemCommand != kItemCommandFirst ? kKeyDown : kKeyZ);
  } else if (gMenuState.inventoryWindowOpen != 0 && gItemState.itemCommandStage != 0) {
    Tap(kKeyX);
  } else if (gMenuState.inventoryWindowOpen != 0) {
    const int page = slot > 10 ? 2 : 1;
    if (gItemState.itemListMode != page) {
      Tap(gItemState.itemListMode == 3 ? kKeyLeft : kKeyRight);
    } else if (gItemState.selItemSlot != slot) {
      Tap(kKeyDown);
    } else {
      Tap(kKeyZ);
    }
  } else if (gMenuState.commandMenuOpen != 0) {
    if (gMenuState.menuColumn != 1) {
      Tap(kKeyLeft);
    } else if (gMenuState.menuRow != 1) {
      Tap(kKeyUp);
    } else {
      Tap(kKeyZ);
    }
  } else {
    Tap(kKeyA);
  }
}

// The command window's ground command (足元, below 道具) on the hero's cell.
bool CampaignDirector::GroundCommand() {
  if (gMenuState.commandMenuOpen == 0) {
    Tap(kKeyA);
  } else if (gMenuState.menuColumn != 1) {
    Tap(kKeyLeft);
  } else if (gMenuState.menuRow != 2) {
    Tap(kKeyDown);
  } else {
    Tap(kKeyZ);
  }
  return true;
}

// Picks the carried item of `kind` in the bag and runs `command` on it
// ("置く", "発動"); true once the bag holds no such item.
bool CampaignDirector::BagErrand(int kind, int command) {
  const int slot = BagSlotOf(kind);
  if (slot == 0 && gMenuState.inventoryWindowOpen == 0 && gMenuState.commandMenuOpen == 0) return true;
  if (gMenuState.inventoryWindowOpen != 0 && gItemState.itemCommandStage == 3) {
    Tap(gItemState.subMenuCursor == 1 ? kKeyZ : kKeyUp);
  } else if (gMenuState.inventoryWindowOpen != 0 && gItemState.itemCommandStage == 1) {
    Tap(gItemState.itemCommand != command ? kKeyDown : kKeyZ);
  } else if (gMenuState.inventoryWindowOpen != 0 && gItemState.itemCommandStage != 0) {
    Tap(kKeyX);
  } else if (gMenuState.inventoryWindowOpen != 0) {
    const int page = slot > 10 ? 2 : 1;
    if (slot == 0) {
      Tap(kKeyX);
    } else if (gItemState.itemListMode != page) {
      Tap(gItemState.itemListMode == 3 ? kKeyLeft : kKeyRight);
    } else if (gItemState.selItemSlot != slot) {
      Tap(kKeyDown);
    } else {
      Tap(kKeyZ);
    }
  } else if (gMenuState.commandMenuOpen != 0) {
    if (slot == 0) {
      Tap(kKeyX);
    } else if (gMenuState.menuColumn != 1) {
      Tap(kKeyLeft);
    } else if (gMenuState.menuRow != 1) {
      Tap(kKeyUp);
    } else {
      Tap(kKeyZ);
    }
  } else {
    Tap(kKeyA);
  }
  return false;
}

void CampaignDirector::SaveStage(const std::string& name) {
  if (stagesDir_.empty()) return;
  if (std::find(stages_.begin(), stages_.end(), name) != stages_.end()) return;
  std::error_code ec;
  const fs::path dir = fs::path(stagesDir_) / name;
  fs::create_directories(dir, ec);
  for (const char* suffix : {".dat", "n.dat", "e.dat"}) {
    char file[16];
    SlotFileName(file, gRunState.saveSlot, suffix);
    char target[16];
    SlotFileName(target, 1, suffix);
    if (fs::exists(file)) fs::copy_file(file, dir / target, fs::copy_options::overwrite_existing, ec);
  }
  std::FILE* step = std::fopen((dir / "step.txt").c_str(), "w");
  if (step != nullptr) {
    std::fprintf(step, "%zu\n", next_);
    std::fclose(step);
  }
  stages_.push_back(name);
  if (name == endStage_) {
    reachedEndStage_ = true;
    end("the stage " + name + " is saved");
  }
}

// In the hotel: the errand the next step of the story asks for.
bool CampaignDirector::Hub() {
  if (WindowOpen() && gMenuState.inventoryWindowOpen == 0 && gMenuState.commandMenuOpen == 0) {
    // A window the errands did not ask for (the terminal's menu, once seen).
    doing_ = "closing a window";
    Tap(kKeyX);
    return true;
  }
  if (!pendingStage_.empty() && sceneRunning_ == 0 && !WindowOpen()) {
    SaveStage(pendingStage_);
    pendingStage_.clear();
  }
  if (gHubState.sceneMode == 1 && InStorageRoom()) return StorageRoom();
  const StoryStep* want = Expected();
  if (want == nullptr) return false;
  // The question the next step asks for: the step itself, or the door of
  // the dungeon whose floors come next (after a run given up, or refused).
  int question = want->kind == StepKind::kQuestion ? want->arg : want->kind == StepKind::kBar ? kAskWhereToGo : 0;
  if (want->kind == StepKind::kEnter) question = DoorOf(want->arg);
  const int inside = DungeonOfStep(*want);
  if (inside != 0) question = DoorOf(inside);
  // The bar's people are reached through the hotel's door, the hotel's from
  // the bar's way back.
  const bool barErrand = question == kAskWhereToGo ? want->kind == StepKind::kBar : IsBarQuestion(question);
  const bool hotelErrand = question != kAskReturnToHotel && !barErrand;
  // Into a dungeon that admits no items again (after a run given up there):
  // the bag into the storage room first.
  const int area = NextDungeon();
  const bool emptyHanded = area == 3 || area == 5 || area == 6 || area == 7;
  if (inside != 0 && emptyHanded && CarriedItemCount() > 0 && hotelErrand && gHubState.sceneMode != 2) {
    doing_ = "to the turtle, to empty the bag";
    TalkTo(55);
    return true;
  }
  if (gHubState.sceneMode == 2 && hotelErrand) {
    doing_ = "back to the hotel";
    WalkTo(32, 20);
    return true;
  }
  if (gHubState.sceneMode != 2 && barErrand) {
    doing_ = "to the bar";
    WalkTo(11, 8);
    return true;
  }
  switch (want->kind) {
    case StepKind::kTerminalNotYet:
    case StepKind::kTerminal:
      doing_ = "to the terminal";
      ActAt(17, 7, 8);
      return true;
    case StepKind::kStorageRoom:
      doing_ = "to the turtle";
      TalkTo(55);
      return true;
    case StepKind::kEndlessUnlocked:
      if (BagSlotOf(kEndlessDisc) == 0 && !gifted_) {
        // The one DISC this door asks for comes only from the workshop's
        // evolution, beyond a player who heads down: the campaign lays it
        // in the bag.
        gifted_ = true;
        // Into a free place of the bag; a full bag gives up its last item
        // that is neither worn nor one of the story's DISCs.
        int slot = CarriedItemCount() + 1;
        if (CarriedItemCount() >= kBagCapacity) {
          const uint32_t worn = static_cast<uint32_t>(gItemState.equippedAttackSlotMask | gItemState.equippedDefenceSlotMask |
                                                      gItemState.equippedShotSlotMask | gItemState.equippedAbilitySlotMask);
          for (int s = CarriedItemCount(); s >= 1 && slot > kBagCapacity; --s) {
            const int kind = gItemState.inventory[s].kind;
            if ((worn & BagSlotBit(s)) == 0 && kind != kFinalDeathDisc && kind != kRequestedDisc) slot = s;
          }
          if (slot > kBagCapacity) slot = kBagCapacity;
        }
        ItemRecord& disc = gItemState.inventory[slot];
        const bool added = slot > CarriedItemCount();
        disc = ItemRecord{};
        disc.kind = kEndlessDisc;
        disc.identified = 1;
        disc.abilityCount = 1;
        disc.abilities[0] = kEndlessDisc;
        if (added) ++gItemState.inventoryCount;
      }
      doing_ = "to the endless dungeon's keeper";
      ActAt(13, 8, 8);
      return true;
    default: break;
  }
  switch (question) {
    case kAskLeaveHotel:
    case kAskWhereToGo:
      doing_ = "to the hotel's door";
      WalkTo(11, 8);
      return true;
    case kAskLabyrinth:
      doing_ = "to the labyrinth's stairs";
      WalkTo(17, 9);
      return true;
    case kAskReturnToHotel:
      doing_ = "back to the hotel";
      WalkTo(32, 20);
      return true;
    case kAskFetch:
    case kAskReward:
      doing_ = "to the quest giver";
      TalkTo(142);
      return true;
    case kAskNextTrial:
      doing_ = "to the hole in the wall";
      ActAt(15, 6, 8);
      return true;
    case kAskEndless:
      doing_ = "to the endless dungeon";
      ActAt(12, 8, 8);
      return true;
    case kAskPrison:
      doing_ = "to the warden";
      TalkTo(173);
      return true;
    case kAskMansion:
      doing_ = "to the ghost";
      TalkTo(180);
      return true;
    case kAskCollector:
      // His menu first (closed at once), then his question.
      doing_ = "to the soul collector";
      TalkTo(70);
      return true;
    default:
      doing_ = "waiting in the hotel";
      return false;
  }
}

// In the storage room: the DISCs the story needs later are laid on free
// cells; before a dungeon that admits no items the rest of the bag goes into
// the zipper; at the end the DISCs are taken back; then out by the table.
bool CampaignDirector::StorageRoom() {
  const bool finale = NextDungeon() == 1;
  const int area = NextDungeon();
  const bool emptyHanded = area == 3 || area == 5 || area == 6 || area == 7;
  if (gMenuState.inventoryWindowOpen != 0 || gMenuState.commandMenuOpen != 0) {
    const int keeper = BagSlotOf(kFinalDeathDisc) != 0 ? kFinalDeathDisc : kRequestedDisc;
    if (finale && roomKind_ != 0 && (BagSlotOf(roomKind_) != 0 || gMenuState.inventoryWindowOpen != 0)) {
      BagErrand(roomKind_, kItemCommandPut);
    } else if (!finale && BagSlotOf(keeper) != 0 && gMenuState.inventoryWindowOpen != 0) {
      BagErrand(keeper, kItemCommandPut);
    } else if (gMenuState.commandMenuOpen != 0 && gMenuState.inventoryWindowOpen == 0 && gHeroState.heroX == 15 && gHeroState.heroY == 21) {
      GroundCommand();
    } else if (!finale && BagSlotOf(keeper) != 0) {
      BagErrand(keeper, kItemCommandPut);
    } else {
      Tap(kKeyX);
    }
    return true;
  }
  if (finale) {
    // A full bag first puts down an item that is neither worn nor one of
    // the story's DISCs, on a free cell of the room.
    roomKind_ = 0;
    bool wanted = false;
    for (int y = 20; y <= 27; ++y)
      for (int x = 10; x <= 18; ++x) {
        const int r = FloorItemAt(x, y);
        const int kind = r != 0 ? gFloorState.floorItems[r].kind : 0;
        if ((kind == kFinalDeathDisc && BagSlotOf(kFinalDeathDisc) == 0) || (kind == kRequestedDisc && BagSlotOf(kRequestedDisc) == 0))
          wanted = true;
      }
    if (wanted && CarriedItemCount() >= kBagCapacity) {
      const uint32_t worn = static_cast<uint32_t>(gItemState.equippedAttackSlotMask | gItemState.equippedDefenceSlotMask |
                                                  gItemState.equippedShotSlotMask | gItemState.equippedAbilitySlotMask);
      for (int slot = CarriedItemCount(); slot >= 1 && roomKind_ == 0; --slot) {
        const int kind = gItemState.inventory[slot].kind;
        if ((worn & BagSlotBit(slot)) == 0 && kind != kFinalDeathDisc && kind != kRequestedDisc) roomKind_ = kind;
      }
    }
    if (roomKind_ != 0) {
      doing_ = "making room in the bag";
      if (FloorItemAt(gHeroState.heroX, gHeroState.heroY) == 0 && !(gHeroState.heroX == 15 && gHeroState.heroY == 21) &&
          !(gHeroState.heroX == 14 && gHeroState.heroY == 23)) {
        BagErrand(roomKind_, kItemCommandPut);
        return true;
      }
      int gx = -1, gy = -1;
      if (NearestReachable(
              [](int c) {
                const int x = c % kGridW, y = c / kGridW;
                return x >= 10 && x <= 18 && y >= 20 && y <= 27 && IsRoomTile(TileAt(x, y)) && FloorItemAt(x, y) == 0 &&
                       !(x == 15 && y == 21) && !(x == 14 && y == 23);
              },
              &gx, &gy)) {
        WalkTo(gx, gy);
      }
      return true;
    }
    // The stored DISCs back into the bag: onto their cells.
    for (int y = 20; y <= 27; ++y)
      for (int x = 10; x <= 18; ++x) {
        const int r = FloorItemAt(x, y);
        if (r == 0) continue;
        const int kind = gFloorState.floorItems[r].kind;
        if ((kind == kFinalDeathDisc && BagSlotOf(kFinalDeathDisc) == 0) ||
            (kind == kRequestedDisc && BagSlotOf(kRequestedDisc) == 0)) {
          doing_ = "taking a DISC back from the storage room";
          WalkTo(x, y);
          return true;
        }
      }
  } else {
    for (int keeper : {kFinalDeathDisc, kRequestedDisc}) {
      if (BagSlotOf(keeper) == 0) continue;
      doing_ = "laying DISC " + std::to_string(keeper) + " in the storage room";
      if (FloorItemAt(gHeroState.heroX, gHeroState.heroY) == 0 && !(gHeroState.heroX == 15 && gHeroState.heroY == 21) && !(gHeroState.heroX == 14 && gHeroState.heroY == 23)) {
        BagErrand(keeper, kItemCommandPut);
        return true;
      }
      // A free cell of the room.
      int gx = -1, gy = -1;
      if (NearestReachable(
              [](int c) {
                const int x = c % kGridW, y = c / kGridW;
                return x >= 10 && x <= 18 && y >= 20 && y <= 27 && IsRoomTile(TileAt(x, y)) &&
                       FloorItemAt(x, y) == 0 && !(x == 15 && y == 21) && !(x == 14 && y == 23);
              },
              &gx, &gy)) {
        WalkTo(gx, gy);
      }
      return true;
    }
    if (emptyHanded && CarriedItemCount() > 0) {
      doing_ = "emptying the bag into the zipper";
      if (WalkTo(15, 21)) GroundCommand();
      return true;
    }
  }
  doing_ = "leaving the storage room";
  if (WalkTo(14, 23)) Tap(kKeyUp);
  return true;
}

// In a dungeon: the soak's player with the habits of heading down, and the
// director's goals.
bool CampaignDirector::Dungeon(SoakPolicy& policy) {
  SoakHabits habits;
  habits.fearless = true;
  habits.headDown = true;
  habits.menus = false;
  policy.SetHabits(habits);
  policy.ClearOrder();
  const StoryStep* want = Expected();
  if (gHeroState.floor != recruitWaitFloor_) recruitWaitFloor_ = gHeroState.floor, recruitWaitFrames_ = 0, orderFrames_ = 0;
  // The soul collector's trial: a recruit that has no order yet is told to
  // follow the hero (its menu: the orders, then the second of them), so
  // that it keeps by him and comes down the stairs with him.
  if (gHeroState.area == 7 && gMenuState.infoPanelMode == 2) {
    doing_ = "ordering a recruit to follow";
    const int s = LiveMonsterAt(gHeroState.heroX + DirDx(gHeroState.heroFacing), gHeroState.heroY + DirDy(gHeroState.heroFacing));
    const bool ordered = Recruit(s) && (gFloorState.monsters[s].flags & MONSTER_FLAG_ORDER_FOLLOW) != 0;
    if (ordered || ++orderFrames_ > 120) {
      Tap(kKeyX);
    } else if (gMenuState.menuColumn == 0) {
      Tap(gMenuState.menuRow != 2 ? kKeyDown : kKeyZ);
    } else {
      Tap(gMenuState.subCursorY != 80 ? kKeyDown : kKeyZ);
    }
    return true;
  }
  if (gHeroState.area == 7 && !retrying_ && !WindowOpen() && AdjacentFoes() == 0 && orderFrames_ < 600) {
    const int dir = UnorderedRecruitBeside();
    if (dir != 0) {
      doing_ = "to a recruit";
      ++orderFrames_;
      if (Face(dir)) Tap(kKeyZ);
      return true;
    }
  }
  // Near the stairs, the recruits left behind are waited for a while.
  if (gHeroState.area == 7 && !retrying_ && !WindowOpen() && AdjacentFoes() == 0 && recruitWaitFrames_ < 400 &&
      gFloorState.stairsKnown != 0) {
    int sx = 0, sy = 0;
    bool behind = false;
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
      if (Recruit(s) && !RecruitNear(s)) behind = true;
    if (behind) {
      for (int c = 0; c < kGridCells; ++c)
        if (gFloorState.stairsGrid[c] != 0) sx = c % kGridW, sy = c / kGridW;
      const int steps = DistancesTo(sx, sy)[GridIndex(gHeroState.heroX, gHeroState.heroY)];
      if (steps >= 0 && steps <= 2) {
        ++recruitWaitFrames_;
        doing_ = "waiting for the recruits by the stairs";
        Hold(kKeyZ);
        Hold(kKeyX);
        return true;
      }
    }
  }
  // The end: the DISC of the final death, used on the first floor.
  if (gHeroState.area == 1 && want != nullptr && want->kind == StepKind::kRunEnds && want->cause == kFinalDeathCause) {
    doing_ = "using the DISC of the final death";
    BagErrand(kFinalDeathDisc, kItemCommandActivate);
    return true;
  }
  // The endless dungeon is given up at its depth, a stuck run where it is.
  if ((gHeroState.area == 4 && gHeroState.floor >= kEndlessDepth) || retrying_) {
    doing_ = "giving the endless dungeon up";
    if (WindowOpen()) {
      Tap(kKeyX);
    } else {
      Hold(kKeyLeftShift);
      Tap(kKeyQ);
    }
    return true;
  }
  // The guard's DISC, before the stairs; a full bag gives an item for it.
  // The soul collector's trial ends with the same guard as the first trial:
  // its DISC is the one the quest giver asked for, taken when the bag has
  // none (the first trial's may have been left behind).
  const int wanted = gHeroState.area == 2 ? kFinalDeathDisc : gHeroState.area == 3 || gHeroState.area == 7 ? kRequestedDisc : 0;
  const int here = gFloorState.floorItemGrid[GridIndex(gHeroState.heroX, gHeroState.heroY)];
  if (wanted != 0 && BagSlotOf(wanted) == 0 && here >= 1 && here < kMaxFloorItems && gFloorState.floorItems[here].kind == wanted &&
      CarriedItemCount() >= kBagCapacity) {
    doing_ = "exchanging an item for the guard's DISC";
    BagErrand(gItemState.inventory[CarriedItemCount()].kind, kItemCommandExchange);
    return true;
  }
  // In a dungeon that starts him bare-handed, a stronger DISC found on the
  // way is worn for attack (a few tries a floor; the windows it opened are
  // closed after).
  if (gHeroState.floor != equipFloor_) equipFloor_ = gHeroState.floor, equipFrames_ = 0;
  const bool bare = gHeroState.area == 3 || gHeroState.area == 5 || gHeroState.area == 6 || gHeroState.area == 7;
  const int disc = bare ? StrongerAttackDiscSlot() : 0;
  if (disc != 0 && equipFrames_ < 150 && AdjacentFoes() == 0) {
    ++equipFrames_;
    equipOpened_ = true;
    doing_ = "wearing DISC " + std::to_string(gItemState.inventory[disc].kind) + " for attack";
    EquipErrand(disc);
    return true;
  }
  if (gMenuState.inventoryWindowOpen == 0 && gMenuState.commandMenuOpen == 0) equipOpened_ = false;
  if (equipOpened_) {
    doing_ = "closing the bag";
    Tap(kKeyX);
    return true;
  }
  if (gHeroState.area == 7 && wayGround_ && gMenuState.commandMenuOpen != 0 && gMenuState.inventoryWindowOpen == 0) {
    // The ground command asked for on the way down.
    GroundCommand();
    return true;
  }
  wayGround_ = false;
  if (WindowOpen()) return false;
  const int guard = GuardKind(gHeroState.area, gHeroState.floor);
  doing_ = "heading down";
  if (gHeroState.area == 7 && guard == 0 && TrialWayDown({})) return true;
  if (gHeroState.area == 7 && guard != 0) {
    // The last guard's floor: the guard, then its DISC when the bag has
    // none, then the stairs, each the cheapest way through the crowd.
    std::vector<int> aims;
    const bool standing = StairsCount() == 0;
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters && standing; ++s)
      if (gFloorState.monsters[s].kind == guard && IsLiveSlot(s) && gFloorState.monsters[s].hp > 0)
        aims.push_back(GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y));
    for (int c = 0; c < kGridCells && !standing && wanted != 0 && BagSlotOf(wanted) == 0; ++c) {
      const int r = gFloorState.floorItemGrid[c];
      if (r >= 1 && r < kMaxFloorItems && gFloorState.floorItems[r].kind == wanted) aims.push_back(c);
    }
    if (!standing && aims.empty())
      for (int c = 0; c < kGridCells; ++c)
        if (gFloorState.stairsGrid[c] != 0) aims.push_back(c);
    if (!aims.empty() && TrialWayDown(aims)) return true;
  }
  if (guard != 0 && StairsCount() == 0) {
    // The guard, wherever it is.
    const int s = FindKind(guard);
    if (s != 0) {
      const MonsterRecord& g = gFloorState.monsters[s];
      const int steps = DistancesTo(g.x, g.y)[GridIndex(gHeroState.heroX, gHeroState.heroY)];
      if (steps >= 0 && (guardNearest_ < 0 || steps < guardNearest_)) guardNearest_ = steps, guardNearestFrame_ = frame_;
      // A guard that keeps ahead of him (wandering the corridors at his
      // pace) is waited for: he rests where he is a while and lets it come.
      if (frame_ < guardWaitUntil_ && AdjacentFoes() == 0) {
        doing_ = "waiting for the guard";
        Hold(kKeyZ);
        Hold(kKeyX);
        return true;
      }
      if (steps > 2 && frame_ - guardNearestFrame_ > 400) {
        guardWaitUntil_ = frame_ + 300;
        guardNearest_ = -1;
      }
      doing_ = "after the guard";
      policy.OrderWalkTo(g.x, g.y);
    }
    return false;
  }
  if (wanted != 0 && BagSlotOf(wanted) == 0) {
    for (int c = 0; c < kGridCells; ++c) {
      const int r = gFloorState.floorItemGrid[c];
      if (r < 1 || r >= kMaxFloorItems || gFloorState.floorItems[r].kind != wanted) continue;
      doing_ = "to the guard's DISC";
      policy.OrderWalkTo(c % kGridW, c / kGridW);
      break;
    }
  }
  return false;
}

// The soul collector's trial, where the hero stays at his first level and
// the floors fill with foes he wears down a few HP a blow: the way down is
// the cheapest way to the stairs or to a pitfall (either takes him a floor
// down), where each foe on it costs the blows it would take and a foe that
// would not come lower (healed by its kin, or a breeder's pocket) costs more
// each time he gives up on it. The player knows the floor's stairs and
// pitfalls from the start. A recruit in the way is passed by running into
// it (they trade places); a pitfall that did not open is stepped on by the
// ground command. `aims`: the cells to reach instead (on the last guard's
// floor), none for the way down. False when there is no way there (the
// soak's player then looks about).
bool CampaignDirector::TrialWayDown(const std::vector<int>& aims) {
  if (gHeroState.floor != wayFloor_) {
    wayFloor_ = gHeroState.floor;
    waySlot_ = 0;
    wayPenalty_.assign(kMaxMonsters, 0);
  }
  const bool moved = gHeroState.heroX != wayPrevX_ || gHeroState.heroY != wayPrevY_;
  wayPrevX_ = gHeroState.heroX;
  wayPrevY_ = gHeroState.heroY;
  auto pitfall = [](int c) {
    const int t = gFloorState.trapGrid[c];
    return t >= 1 && t < kMaxTraps && gFloorState.traps[t].kind == 6 && gFloorState.floorItemGrid[c] == 0;
  };
  const int here = GridIndex(gHeroState.heroX, gHeroState.heroY);
  const int holder = HolderDirection();
  if (holder == 0 && ((aims.empty() && pitfall(here)) || (gFloorState.stairsGrid[here] != 0 && !StairsKept(here)))) {
    // On the way down (the stairs asked nothing, or the pitfall did not open): the ground command.
    doing_ = pitfall(here) ? "stepping on the pitfall" : "taking the stairs";
    wayGround_ = true;
    GroundCommand();
    return true;
  }
  // The healers (kinds 35 and 134) of each room: they mend any hurt monster
  // of their room by 50 HP, so two of them keep every monster there beyond
  // the hero's blows.
  int healersIn[13] = {};
  for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
    const MonsterRecord& m = gFloorState.monsters[s];
    if (IsLiveSlot(s) && m.hp > 0 && (m.kind == 35 || m.kind == 134) && IsRoomTile(m.room) &&
        (m.flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0)
      ++healersIn[m.room];
  }
  // What entering each cell costs: a step, and the blows a foe there takes.
  auto enter = [this, &healersIn](int c) {
    const int s = LiveMonsterAt(c % kGridW, c / kGridW);
    if (s == 0) return 1;
    const MonsterRecord& m = gFloorState.monsters[s];
    if ((m.flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) != 0)
      return m.kind == 33 || m.kind == 142 || m.kind == 70 ? 100000 : 3;
    const int mended = IsRoomTile(m.room) && healersIn[m.room] >= 2 ? 5000 : 0;
    return 2 + std::max(0, m.hp) / 2 + mended + wayPenalty_[static_cast<size_t>(s)];
  };
  // Costs from every cell to the nearest way down (Dijkstra from the goals).
  std::vector<int> cost(kGridCells, -1);
  std::vector<std::pair<int, int>> heap;
  auto goal = [&](int c) {
    if (cost[c] == 0) return;
    cost[c] = 0;
    heap.push_back({0, c});
  };
  for (int c : aims) goal(c);
  for (int c = 0; c < kGridCells && aims.empty(); ++c) {
    if (pitfall(c)) goal(c);
    if (gFloorState.stairsGrid[c] == 0) continue;
    // The stairs' room kept: its keepers go down first, then the stairs take him.
    if (!StairsKept(c)) {
      goal(c);
      continue;
    }
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s)
      if (StairsKeeper(s, gFloorState.tileMap[c])) goal(GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y));
  }
  // An awake photo man (kind 31) in the hero's room keeps him in it: with no
  // way down in the room, the men are the goals until none holds it.
  const int room = gHeroState.heroRoom;
  if (IsRoomTile(room)) {
    bool inside = false, held = false;
    for (const auto& [d, c] : heap) inside = inside || TileAt(c % kGridW, c / kGridW) == room;
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters && !inside; ++s)
      if (PhotoManHolds(s, room)) held = true;
    if (held) {
      heap.clear();
      std::fill(cost.begin(), cost.end(), -1);
      for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters; ++s) {
        if (!PhotoManHolds(s, room)) continue;
        const int c = GridIndex(gFloorState.monsters[s].x, gFloorState.monsters[s].y);
        cost[c] = 0;
        heap.push_back({0, c});
      }
    }
  }
  if (heap.empty()) return false;
  auto later = [](const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.first > b.first; };
  std::make_heap(heap.begin(), heap.end(), later);
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const auto [d, c] = heap.back();
    heap.pop_back();
    if (d != cost[c]) continue;
    const int x = c % kGridW, y = c / kGridW;
    const int step = enter(c);
    for (int dir : kSoakDirs) {
      const int nx = x + DirDx(dir), ny = y + DirDy(dir);
      if (!InGrid(nx, ny) || !StepAllowed(x, y, dir)) continue;
      const int n = GridIndex(nx, ny);
      const int nd = d + step;
      if (cost[n] >= 0 && cost[n] <= nd) continue;
      cost[n] = nd;
      heap.push_back({nd, n});
      std::push_heap(heap.begin(), heap.end(), later);
    }
  }
  if (cost[here] < 0 && holder == 0) return false;
  // The next step: the neighbour that leads there cheapest.
  int best = 0, bestCost = -1;
  for (int dir : kSoakDirs) {
    const int nx = gHeroState.heroX + DirDx(dir), ny = gHeroState.heroY + DirDy(dir);
    if (!InGrid(nx, ny) || !StepAllowed(gHeroState.heroX, gHeroState.heroY, dir)) continue;
    const int n = GridIndex(nx, ny);
    if (cost[n] < 0) continue;
    const int total = cost[n] + enter(n);
    if (bestCost < 0 || total < bestCost) best = dir, bestCost = total;
  }
  if (best == 0 && holder == 0) return false;
  // The foe to strike: the holder, else a healer beside him, else the one
  // on the next step.
  int strike = holder;
  const int next = best != 0 ? LiveMonsterAt(gHeroState.heroX + DirDx(best), gHeroState.heroY + DirDy(best)) : 0;
  const bool foeNext = next != 0 && (gFloorState.monsters[next].flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0;
  if (strike == 0 && foeNext) {
    strike = best;
    for (int dir : kSoakDirs) {
      const int s = LiveMonsterAt(gHeroState.heroX + DirDx(dir), gHeroState.heroY + DirDy(dir));
      if (s != 0 && (gFloorState.monsters[s].kind == 100 || gFloorState.monsters[s].kind == 134 || gFloorState.monsters[s].kind == 35) &&
          (gFloorState.monsters[s].flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0 &&
          StepAllowed(gHeroState.heroX, gHeroState.heroY, dir))
        strike = dir;
    }
  }
  if (strike != 0 && strike != holder && !wayHealerHunt_) {
    // A lone healer in the foe's room (kinds 35 and 134 mend any hurt
    // monster of their room, but not themselves) goes down first: the way
    // leads to it.
    const MonsterRecord& foe = gFloorState.monsters[LiveMonsterAt(gHeroState.heroX + DirDx(strike), gHeroState.heroY + DirDy(strike))];
    std::vector<int> healers;
    for (int s = 1; s <= gFloorState.monsterCount && s < kMaxMonsters && IsRoomTile(foe.room); ++s) {
      const MonsterRecord& m = gFloorState.monsters[s];
      if (IsLiveSlot(s) && m.hp > 0 && (m.kind == 35 || m.kind == 134) && m.room == foe.room &&
          (m.flags & (MONSTER_FLAG_FRIENDLY | MONSTER_FLAG_COMPANION)) == 0)
        healers.push_back(GridIndex(m.x, m.y));
    }
    if (healers.size() == 1 && std::find(healers.begin(), healers.end(), GridIndex(foe.x, foe.y)) == healers.end()) {
      wayHealerHunt_ = true;
      const bool played = TrialWayDown(healers);
      wayHealerHunt_ = false;
      if (played) {
        doing_ = "after the healers of the room";
        return true;
      }
    }
  }
  if (strike != 0) {
    const int s = LiveMonsterAt(gHeroState.heroX + DirDx(strike), gHeroState.heroY + DirDy(strike));
    if (s != waySlot_) {
      waySlot_ = s;
      wayLowHp_ = gFloorState.monsters[s].hp;
      wayLowFrame_ = frame_;
    } else if (gFloorState.monsters[s].hp < wayLowHp_) {
      wayLowHp_ = gFloorState.monsters[s].hp;
      wayLowFrame_ = frame_;
    } else if (frame_ - wayLowFrame_ > 300) {
      // He cannot wear it down: another way (or another foe) looks cheaper now.
      wayPenalty_[static_cast<size_t>(s)] += 400;
      wayLowFrame_ = frame_;
    }
    doing_ = "striking a foe on the way down";
    if (Face(strike)) Tap(kKeyZ);
    return true;
  }
  doing_ = "on the way down";
  HoldDirection(best);
  // A run stopped beside something waits for the keys to be let go; into a
  // recruit the run trades places with it; onto the way down he walks (a
  // run onto the stairs asks nothing).
  const int nextCell = GridIndex(gHeroState.heroX + DirDx(best), gHeroState.heroY + DirDy(best));
  const bool lands = cost[nextCell] == 0;
  if (!lands && ((moved && frame_ % 8 != 0) || (next != 0 && frame_ % 2 == 0))) Hold(kKeyX);
  return true;
}
