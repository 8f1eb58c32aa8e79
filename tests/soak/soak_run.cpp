#include "soak/soak_run.h"

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unordered_set>
#include <vector>

#include "floors/floors_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "hero/hero_state.h"
#include "turn/turn_cycle.h"
#include "items/items_state.h"
#include "kit/cp932.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "stage/menus_state.h"
#include "menus/run_records.h"
#include "stage/render_state.h"
#include "shell/program.h"
#include "shell/save_slot.h"
#include "shell/shell_state.h"
#include "shell/title.h"
#include "soak/soak_policy.h"
#include "support/world_checks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr int kKeyHistory = 200;
constexpr int64_t kSoakCalendarStart = 1781258400;  // 2026-06-12 10:00:00 UTC
constexpr int kLoggedMessages = 12;
// New pictures within one unchanged state that count as something happening
// (a screen that animates shows the same few pictures over and over).
constexpr size_t kPicturesOfProgress = 48;

double Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
  return hash * 0x100000001b3ull;
}

uint64_t PictureHash() {
  const std::vector<uint32_t>& px = KitHeadlessLastFrame();
  uint64_t hash = 1469598103934665603ull;
  const uint32_t* p = px.data();
  const size_t n = px.size();
  size_t i = 0;
  for (; i + 2 <= n; i += 2) hash = (hash ^ (static_cast<uint64_t>(p[i]) << 32 | p[i + 1])) * 0x100000001b3ull;
  if (i < n) hash = (hash ^ p[i]) * 0x100000001b3ull;
  return hash;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Utf8(const char* cp932, size_t maxBytes) {
  return Cp932ToUtf8(std::string_view(cp932, strnlen(cp932, maxBytes)));
}

struct KeyFrame {
  long frame = 0;
  std::vector<int> keys;
  int pad = 0;
};

class SoakRun {
 public:
  explicit SoakRun(const SoakOptions& options) : options_(options), policy_(options.seed) {}

  SoakResult Run();

  static SoakRun* current;

  // The seams and the frame source.
  static KitScriptedFrame OnFrame() { return current->Frame(); }
  static void OnPlayStep() { current->PlayStep(); }
  static void OnWorldTurn() { current->WorldTurn(); }
  static void OnTrace(const char* step) { current->Trace(step); }
  static void OnExit(int code) { current->Exit(code); }
  static int OnRegisterExit(void (*handler)()) {
    current->exitHandlers_.push_back(handler);
    return 0;
  }
  static void OnSanitizerDeath() { current->Report("a sanitizer error (its report is on standard error)", false, true); }

  // Written by the hang watch when no frame comes: the main thread may be
  // anywhere, so nothing of the kit is touched.
  void ReportHang(const std::string& what) { Report(what, false, false); }
  std::atomic<long> framesSeen{0};
  std::atomic<bool> closing{false};

 private:
  KitScriptedFrame Frame();
  void PlayStep();
  void WorldTurn();
  void Trace(const char* step);
  void Exit(int code);
  void WatchFall();
  void WatchProgress();
  void NoteFloor();
  void CheckRoundTrip();
  void Fail(const std::string& what);
  void End(const std::string& how);
  // The report beside the run; the world is saved beside the last save when
  // it is sound, the picture written when the kit may be used.
  void Report(const std::string& what, bool worldIsSound, bool picture);
  std::string Where() const;
  std::string ReplayLine() const;

  SoakOptions options_;
  SoakPolicy policy_;
  SoakResult result_;
  long frame_ = 0;
  bool ended_ = false;
  std::vector<void (*)()> exitHandlers_;
  KeyFrame history_[kKeyHistory];
  // The stall watch.
  uint64_t lastState_ = 0;
  long lastProgress_ = 0;
  int lastFlips_ = -1;
  uint64_t picture_ = 0;
  std::unordered_set<uint64_t> pictures_;
  long fallenSince_ = -1;
  bool causeTaken_ = false;  // the cause of the fall being watched is noted
  // Saves seen since the last round trip, and the round trip itself running.
  bool saved_ = false;
  bool badFooting_ = false;  // the last play frame began with the hero in a wall or on water
  bool inRoundTrip_ = false;
  int lastArea_ = -1;
  int lastFloor_ = -1;
  std::FILE* trace_ = nullptr;
};

SoakRun* SoakRun::current = nullptr;

// ---- The frame ---------------------------------------------------------------------

KitScriptedFrame SoakRun::Frame() {
  ++frame_;
  framesSeen = frame_;
  if (ended_) return {};
  const int flips = KitHeadlessFlipCount();
  if (flips != lastFlips_) {
    lastFlips_ = flips;
    picture_ = PictureHash();
  }
  WatchProgress();
  if (ended_) return {};
  if (frame_ > options_.frames) {
    End("frames");
    return {};
  }
  KitScriptedFrame keys;
  if (options_.director != nullptr) options_.director->Watch();
  if (ended_) return {};
  const bool directed = options_.director != nullptr && !policy_.Probing() && options_.director->Play(policy_, &keys);
  if (directed) {
    policy_.NoteKeys(keys);
  } else {
    keys = policy_.Next();
  }
  KeyFrame& h = history_[frame_ % kKeyHistory];
  h.frame = frame_;
  h.keys = keys.keysDown;
  h.pad = keys.pad;
  uint64_t d = Mix(result_.digest, static_cast<uint64_t>(frame_));
  d = Mix(d, picture_);
  for (int k : keys.keysDown) d = Mix(d, static_cast<uint64_t>(k));
  result_.digest = Mix(d, static_cast<uint64_t>(keys.pad));
  if (options_.trace) {
    if (trace_ == nullptr) trace_ = std::fopen((options_.runDir + "/trace.txt").c_str(), "w");
    if (trace_ != nullptr) {
      std::fprintf(trace_, "%ld turn %ld %s at (%d, %d) %s:", frame_, result_.turns, Where().c_str(), gHeroState.heroX, gHeroState.heroY,
                   directed ? ("director " + options_.director->Describe()).c_str() : policy_.Describe().c_str());
      for (int k : keys.keysDown) std::fprintf(trace_, " %s", SoakPolicy::KeyName(k).c_str());
      if (keys.pad != 0) std::fprintf(trace_, " pad %d", keys.pad);
      std::fputc('\n', trace_);
    }
  }
  if (options_.shots > 0 && frame_ > options_.frames - options_.shots) {
    char name[64];
    std::snprintf(name, sizeof name, "shot-%08ld.png", frame_ - 1);
    KitHeadlessSaveFrame(options_.runDir + "/" + name);
  }
  return keys;
}

// A fallen hero is taken by the death sequence to the game over, the run's
// record and the hotel (or the title), and the run goes on from there. One
// who lies fallen in play for long with neither the game over nor the record
// on screen was left there.
void SoakRun::WatchFall() {
  const bool inPlay = gRunState.titleActive == 0 && gRunState.programState == kStatePlay;
  const bool fallen = inPlay && (gHeroState.heroHp < 1 || gHeroState.heroDead != 0);
  if (!fallen) {
    // A fall that ended without the game over: a revival.
    if (fallenSince_ >= 0 && !causeTaken_) result_.felledBy.push_back(gHeroState.deathCause);
    fallenSince_ = -1;
    return;
  }
  if (fallenSince_ < 0) {
    ++result_.falls;
    causeTaken_ = false;
    fallenSince_ = frame_;
  }
  if (gRenderState.deathBannerOn != 0 || gMenuState.showFreshRun != 0) {
    // The cause as the game over settled it.
    if (!causeTaken_) result_.felledBy.push_back(gHeroState.deathCause);
    causeTaken_ = true;
    fallenSince_ = frame_;
  }
  if (frame_ - fallenSince_ >= options_.fallFrames) {
    Fail("the hero has lain fallen for " + std::to_string(frame_ - fallenSince_) +
         " frames with neither the game over nor the run's record on screen");
  }
}

void SoakRun::WatchProgress() {
  WatchFall();
  if (ended_) return;

  uint64_t state = 0;
  for (int64_t v : {int64_t{gRunState.titleActive}, int64_t{gShellState.titleState}, int64_t{gRunState.programState}, int64_t{result_.turns},
                    int64_t{gHeroState.area}, int64_t{gHeroState.floor}, int64_t{gHeroState.heroX}, int64_t{gHeroState.heroY}})
    state = Mix(state, static_cast<uint64_t>(v));
  bool progress = state != lastState_;
  lastState_ = state;
  if (!progress && pictures_.insert(picture_).second && pictures_.size() > kPicturesOfProgress) progress = true;
  if (progress) {
    lastProgress_ = frame_;
    pictures_.clear();
    pictures_.insert(picture_);
    policy_.StopProbe();
    return;
  }
  const long idle = frame_ - lastProgress_;
  // Half way to a stall, the player tries every key in turn.
  if (idle >= options_.stallFrames / 2) policy_.StartProbe();
  if (idle >= options_.stallFrames && policy_.ProbeRounds() >= 1) {
    Fail("a stall: the program state, the picture and the turn count have not changed for " + std::to_string(idle) +
         " frames while every key was tried " + std::to_string(policy_.ProbeRounds()) + " times");
  }
}

// ---- The seams ---------------------------------------------------------------------

void SoakRun::PlayStep() {
  if (ended_) return;
  // The play loop waits for the player's key here, between scenes: what a
  // scene laid over the screen must be gone. Checked before the round trip,
  // whose load would show a hidden hero again.
  if (gHeroState.heroHp >= 1 && gHeroState.heroDead == 0) {
    const std::string screen = CheckScreenOwed();
    if (!screen.empty()) {
      Fail("the screen at the player's key: " + screen);
      return;
    }
  }
  if (saved_ && !inRoundTrip_) CheckRoundTrip();
  if (ended_) return;
  // A hero left in a wall or on water is sent away by this frame's head; one
  // still there at the next frame was left there.
  if (gHeroState.heroHp >= 1 && gHeroState.heroDead == 0) {
    const std::string footing = CheckHeroFooting();
    if (!footing.empty() && badFooting_) {
      Fail("for a second frame: " + footing);
      return;
    }
    badFooting_ = !footing.empty();
  }
  if (options_.director != nullptr) options_.director->BeforePlayStep();
  StepPlayFrame();
}

void SoakRun::WorldTurn() {
  RunWorldTurn();
  ++result_.turns;
  if (options_.director != nullptr) options_.director->AfterWorldTurn();
  // A turn that ended the run (a puzzle left by its stairs, a game over)
  // leaves the world to the title: nothing of it is play any more.
  if (ended_ || gFrameState.runEnded != 0 || gRunState.programState != kStatePlay) return;
  NoteFloor();
  const std::string why = CheckWorld();
  if (!why.empty()) Fail("after world turn " + std::to_string(result_.turns) + ": " + why);
}

void SoakRun::Trace(const char* step) {
  if (!inRoundTrip_ && std::strcmp(step, "SaveGameSlot") == 0) saved_ = true;
}

void SoakRun::Exit(int code) {
  if (ended_) return;
  if (code != 0) {
    Fail("the program ended with status " + std::to_string(code));
  } else {
    End("the program ended");
  }
}

void SoakRun::NoteFloor() {
  if (gHeroState.area == lastArea_ && gHeroState.floor == lastFloor_) return;
  lastArea_ = gHeroState.area;
  lastFloor_ = gHeroState.floor;
  if (gHeroState.area < 1 || gHeroState.area > 7) return;
  ++result_.floorsEntered;
  if (gHeroState.floor > result_.deepestIn[gHeroState.area]) result_.deepestIn[gHeroState.area] = gHeroState.floor;
  if (gHeroState.floor > result_.deepestFloor) {
    result_.deepestFloor = gHeroState.floor;
    result_.deepestArea = gHeroState.area;
  }
}

// The slot is written from the live world and read back into it: every
// variable of the record must come back whole (a value wider than its row
// would not), and the world saved again must give the same file.
void SoakRun::CheckRoundTrip() {
  saved_ = false;
  if (gRunState.titleActive != 0 || gRunState.programState != kStatePlay || gHeroState.area == 99) return;
  inRoundTrip_ = true;
  char slot[16], names[16];
  SlotFileName(slot, gRunState.saveSlot, ".dat");
  SlotFileName(names, gRunState.saveSlot, "n.dat");
  SaveGameSlot();
  const std::vector<uint8_t> file = ReadBytes(slot);
  const std::vector<uint8_t> nameFile = ReadBytes(names);
  int count = 0;
  const StateRecordRow* rows = StateRecordRows(&count);
  std::vector<std::vector<uint8_t>> before(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (rows[i].variable == nullptr) continue;
    const auto* p = static_cast<const uint8_t*>(rows[i].variable);
    before[static_cast<size_t>(i)].assign(p, p + rows[i].variableBytes);
  }
  std::string what;
  if (!LoadGameSlot()) {
    what = "the slot just saved could not be loaded";
  } else {
    for (int i = 0; i < count && what.empty(); ++i) {
      if (rows[i].variable == nullptr) continue;
      const auto* p = static_cast<const uint8_t*>(rows[i].variable);
      if (std::memcmp(p, before[static_cast<size_t>(i)].data(), rows[i].variableBytes) == 0) continue;
      int64_t was = 0, now = 0;
      std::memcpy(&was, before[static_cast<size_t>(i)].data(), std::min<size_t>(8, rows[i].variableBytes));
      std::memcpy(&now, p, std::min<size_t>(8, rows[i].variableBytes));
      what = std::string(rows[i].name) + " was " + std::to_string(was) + " and came back " + std::to_string(now) +
             " (a row of " + std::to_string(rows[i].bytes) + " bytes)";
    }
    if (what.empty()) {
      SaveGameSlot();
      const std::vector<uint8_t> again = ReadBytes(slot);
      const std::vector<uint8_t> namesAgain = ReadBytes(names);
      if (again != file || namesAgain != nameFile) {
        size_t at = 0;
        const std::vector<uint8_t>& a = again != file ? again : namesAgain;
        const std::vector<uint8_t>& b = again != file ? file : nameFile;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        what = std::string(again != file ? slot : names) + " saved again after the load differs at byte " +
               std::to_string(at);
      }
    }
  }
  inRoundTrip_ = false;
  ++result_.roundTrips;
  if (!what.empty()) {
    Fail("the save and load round trip at dungeon " + std::to_string(gHeroState.area) + " floor " + std::to_string(gHeroState.floor) +
         ": " + what);
    return;
  }
  const std::string why = CheckWorld();
  if (!why.empty()) Fail("the world loaded back from its slot: " + why);
}

// ---- The end -------------------------------------------------------------------------

void SoakRun::End(const std::string& how) {
  if (ended_) return;
  ended_ = true;
  closing = true;
  result_.what = how;
  KitHeadlessRequestClose();
}

void SoakRun::Fail(const std::string& what) {
  if (ended_) return;
  result_.failed = true;
  Report(what, true, true);
  End(what);
}

std::string SoakRun::Where() const {
  std::ostringstream out;
  if (gRunState.titleActive != 0) {
    out << "the title screen (state " << gShellState.titleState << ")";
  } else if (gHeroState.area == 0) {
    out << "the hub";
  } else if (gHeroState.area == 99) {
    out << "a puzzle";
  } else {
    out << "dungeon " << gHeroState.area << " floor " << gHeroState.floor;
  }
  out << ", program state " << gRunState.programState << ", hero at (" << int{gHeroState.heroX} << ", " << int{gHeroState.heroY} << ") HP "
      << gHeroState.heroHp << "/" << gHeroState.heroMaxHp << ", bag " << gItemState.inventoryCount;
  return out.str();
}

// The run again, to this frame, into a folder of its own beside the report,
// with the pictures of its last frames and its trace.
std::string SoakRun::ReplayLine() const {
  return options_.program + " --seed " + std::to_string(options_.seed) + " --frames " + std::to_string(frame_) +
         options_.replayArgs + " --out " + options_.runDir + "/replay --shots 20 --trace";
}

void SoakRun::Report(const std::string& what, bool worldIsSound, bool picture) {
  const std::string dir = options_.runDir + "/failure";
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::ofstream out(dir + "/report.txt");
  out << "soak failure\n";
  out << "seed: " << options_.seed << "\n";
  out << "frame: " << frame_ << " (world turn " << result_.turns << ")\n";
  out << "what: " << what << "\n";
  out << "where: " << Where() << "\n";
  out << "player: " << policy_.Describe() << "\n";
  if (options_.director != nullptr) out << "director: " << options_.director->Describe() << "\n";
  out << "replay: " << ReplayLine() << "\n";
  out << "\nlast messages (newest first):\n";
  for (int line = 0; line < kMessageLines; ++line) {
    if (gFrameState.messageLines[line][0] != '\0') out << "  shown: " << Utf8(gFrameState.messageLines[line], kMessageLineBytes) << "\n";
  }
  for (int i = 1; i <= kLoggedMessages && i <= kMessageLogEntries; ++i) {
    if (gFrameState.messageLog[i][0] != '\0') out << "  " << Utf8(gFrameState.messageLog[i], kMessageLineBytes) << "\n";
  }
  for (const std::string& box : KitHeadlessMessageBoxes()) out << "  message box: " << Cp932ToUtf8(box) << "\n";
  out << "\nthe last " << kKeyHistory << " frames' keys:\n";
  for (long f = frame_ - kKeyHistory + 1; f <= frame_; ++f) {
    if (f < 1) continue;
    const KeyFrame& h = history_[f % kKeyHistory];
    if (h.frame != f) continue;
    out << "  " << f << ":";
    for (int k : h.keys) out << " " << SoakPolicy::KeyName(k);
    if (h.pad != 0) out << " pad " << h.pad;
    out << "\n";
  }
  out.close();
  if (picture) KitHeadlessSaveFrame(dir + "/screen.png");
  // The slot as last saved; the world as it is now beside it when it may
  // still be written (never after a sanitizer error).
  char slot[16], names[16];
  SlotFileName(slot, gRunState.saveSlot, ".dat");
  SlotFileName(names, gRunState.saveSlot, "n.dat");
  fs::copy_file(slot, dir + "/last-save-" + slot, fs::copy_options::overwrite_existing, ec);
  fs::copy_file(names, dir + "/last-save-" + names, fs::copy_options::overwrite_existing, ec);
  if (worldIsSound && gRunState.titleActive == 0 && gRunState.programState == kStatePlay && gHeroState.area != 99) {
    inRoundTrip_ = true;
    SaveGameSlot();
    inRoundTrip_ = false;
    fs::copy_file(slot, dir + "/" + slot, fs::copy_options::overwrite_existing, ec);
    fs::copy_file(names, dir + "/" + names, fs::copy_options::overwrite_existing, ec);
  }
  std::fprintf(stderr, "soak: seed %u failed at frame %ld: %s\n  report: %s/report.txt\n  replay: %s\n", options_.seed,
               frame_, what.c_str(), dir.c_str(), ReplayLine().c_str());
}

SoakResult SoakRun::Run() {
  current = this;
  if (options_.director != nullptr) {
    options_.director->end = [this](const std::string& how) { End(how); };
    options_.director->fail = [this](const std::string& what) { Fail(what); };
  }
  const double start = Now();

  KitSeedRand(options_.seed);
  KitHeadlessSetNow(0);
  // The dates a run writes (its start, its record) come from the fake
  // calendar, so a replay draws the same pictures.
  KitHeadlessSetCalendar(kSoakCalendarStart);
  KitHeadlessSetMessageBoxEcho(false);
  KitHeadlessSetFrameSource(&SoakRun::OnFrame);
  gShellSeams.registerExitHandler = &SoakRun::OnRegisterExit;
  gShellSeams.exitProgram = &SoakRun::OnExit;
  gShellSeams.playStep = &SoakRun::OnPlayStep;
  gShellSeams.worldTurn = &SoakRun::OnWorldTurn;
  gShellSeams.trace = &SoakRun::OnTrace;
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(&SoakRun::OnSanitizerDeath);
#endif

  // A loop that never shows a frame again cannot be seen from inside.
  std::atomic<bool> done{false};
  std::thread watch([this, &done] {
    long last = -1;
    double since = Now();
    while (!done) {
      usleep(200 * 1000);
      const long seen = framesSeen;
      if (seen != last) {
        last = seen;
        since = Now();
        continue;
      }
      const int limit = closing ? 60 : options_.hangSeconds;
      if (Now() - since < limit) continue;
      ReportHang(closing ? "the program did not end after its window closed"
                         : "no frame for " + std::to_string(limit) + " seconds: a loop that shows nothing");
      std::_Exit(3);
    }
  });

  const int status = WinMain();
  done = true;
  watch.join();
  if (status != 0 && !result_.failed) {
    result_.failed = true;
    result_.what = "the program returned " + std::to_string(status);
    Report(result_.what, false, true);
  }
  if (result_.what.empty()) result_.what = "the program ended";
  // The exit handlers, last registered first, as at the program's exit.
  for (auto it = exitHandlers_.rbegin(); it != exitHandlers_.rend(); ++it) (*it)();

  if (trace_ != nullptr) std::fclose(trace_);
  result_.frames = frame_ > options_.frames ? options_.frames : frame_;
  result_.seconds = Now() - start;
  KitHeadlessSetFrameSource(nullptr);
  current = nullptr;
  return result_;
}

}  // namespace

SoakResult RunSoak(const SoakOptions& options) {
  std::error_code ec;
  fs::create_directories(options.runDir, ec);
  // The run's folder starts empty but for the data it reads.
  for (const auto& entry : fs::directory_iterator(options.runDir, ec)) fs::remove_all(entry.path(), ec);
  fs::create_directory_symlink(fs::absolute(options.dataDir), fs::path(options.runDir) / "data", ec);
  // The puzzle folder by the name the game asks for, as a native name.
  fs::create_directory_symlink(fs::absolute(options.puzzleDir), fs::path(options.runDir) / Cp932ToUtf8("問題"), ec);
  if (!options.fromSlot.empty()) {
    // The stage's slot in every slot, with its names beside it.
    const fs::path slot(options.fromSlot);
    const std::string stem = slot.stem().string();
    for (int n = 1; n <= 3; ++n) {
      char name[16];
      for (const char* suffix : {"", "n", "e"}) {
        std::snprintf(name, sizeof name, "%02d%s.dat", n, suffix);
        const fs::path from = slot.parent_path() / (stem + suffix + ".dat");
        if (fs::exists(from)) fs::copy_file(from, fs::path(options.runDir) / name, ec);
      }
    }
  }
  if (chdir(options.runDir.c_str()) != 0) {
    SoakResult r;
    r.failed = true;
    r.what = "cannot enter " + options.runDir;
    return r;
  }
  SoakRun run(options);
  return run.Run();
}
