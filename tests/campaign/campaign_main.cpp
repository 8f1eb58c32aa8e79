// campaign: the whole story played from a new game to the game's end on the
// headless back end, seeded and replayable, with the soak's world checks
// and the story's steps checked in their order (campaign_director.h).
//
//   campaign --seed N [--frames F] [--out DIR] [--stages DIR] [--from-stage NAME] [--until-stage NAME]
//            [--data DIR] [--puzzles DIR] [--stall F] [--hang SECONDS] [--shots N] [--trace]
//
// Without --frames the story must come to its end; with --frames F the run
// is bounded: it passes when the steps it reached came in their order.
// --until-stage NAME ends the run, passed, once that stage is saved (it
// fails when the frames run out first).
// The run's files go to DIR/seed-N (DIR defaults to "campaign-runs"); the
// slot after each dungeon's run goes to the stage folder (default
// DIR/seed-N-stages/dK/01.dat, with the step of the story it stands at in
// step.txt), from which the soak (--from) and the campaign (--from-stage dK)
// start. Prints the steps seen, a table of the dungeons and one line:
//
//   seed=N frames=F turns=T steps=S/A revivals=R retries=G stages=N digest=H seconds=S result=pass|FAIL end="..."
//
// (revivals: the hero's falls the keeper took back; retries: runs given up
// where the hero was stuck, each followed by the same dungeon again)
// and exits 0 on a pass, 1 on a failure (its report and the replay line are
// on standard error), 2 on bad arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "campaign/campaign_director.h"
#include "kit/cp932.h"
#include "soak/soak_run.h"

namespace {

namespace fs = std::filesystem;

std::string ProgramPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "campaign";
  return std::string(path, static_cast<size_t>(n));
}

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  return (fs::current_path() / path).string();
}

int Usage() {
  std::fprintf(stderr,
               "usage: campaign --seed N [--frames F] [--out DIR] [--stages DIR] [--from-stage NAME] [--until-stage NAME]"
               " [--data DIR]"
               " [--puzzles DIR] [--stall F] [--hang SECONDS] [--shots N] [--trace]\n");
  return 2;
}

bool ParseLong(const char* text, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0) return false;
  *out = v;
  return true;
}

// The steps seen, and per dungeon the run from its door to its end.
void PrintStory(const CampaignDirector& director) {
  std::printf("%8s %7s %5s  %s\n", "frame", "turn", "where", "step");
  for (const SeenStep& s : director.Seen()) {
    std::string where = s.area == 0 ? "hotel" : "d" + std::to_string(s.area) + "f" + std::to_string(s.floor);
    std::printf("%8ld %7ld %5s  %s\n", s.frame, s.turn, where.c_str(), StepName(s.step).c_str());
  }
  std::printf("\n%-9s %-34s %6s %8s %7s %9s\n", "dungeon", "end reached", "floors", "frames", "turns", "given up");
  const auto& seen = director.Seen();
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].step.kind != StepKind::kEnter) continue;
    const int area = seen[i].step.arg;
    int deepest = 1;
    for (size_t j = i + 1; j < seen.size(); ++j) {
      if (seen[j].area == area && seen[j].floor > deepest) deepest = seen[j].floor;
      if (seen[j].step.kind != StepKind::kRunEnds) continue;
      char end[64];
      std::snprintf(end, sizeof end, "floor %d, cause %d", deepest, seen[j].step.cause);
      std::printf("%-9d %-34s %6d %8ld %7ld %9d\n", area, end, deepest, seen[j].frame - seen[i].frame,
                  seen[j].turn - seen[i].turn, seen[j].step.cause == kFinalDeathCause ? 0 : director.RetriesIn(area));
      break;
    }
  }
  std::printf("\nscenes in order:");
  for (const SeenStep& s : seen)
    if (s.step.kind == StepKind::kScene || s.step.kind == StepKind::kOpening)
      std::printf(" [%s]", StepName(s.step).c_str() + (s.step.kind == StepKind::kScene ? 7 : 0));
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("GARNEO_BACKEND", "headless", 1);
  SoakOptions options;
  options.program = ProgramPath();
  options.frames = 3000000;
  const std::string home = fs::path(options.program).parent_path().string();
  options.dataDir = home + "/data";
  options.puzzleDir = home + "/" + Cp932ToUtf8("問題");
  std::string out = "campaign-runs";
  std::string stages;
  std::string fromStage;
  std::string untilStage;
  bool seeded = false;
  // A run given its frames is a bounded one: the steps it reaches must come
  // in their order, the rest of the story need not come.
  bool bounded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--trace") {
      options.trace = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    long n = 0;
    if (arg == "--out") {
      out = value;
    } else if (arg == "--stages") {
      stages = value;
    } else if (arg == "--from-stage") {
      fromStage = value;
    } else if (arg == "--until-stage") {
      untilStage = value;
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--puzzles") {
      options.puzzleDir = value;
    } else if (!ParseLong(value, &n)) {
      return Usage();
    } else if (arg == "--seed") {
      options.seed = static_cast<unsigned>(n);
      seeded = true;
    } else if (arg == "--frames") {
      options.frames = n;
      bounded = true;
    } else if (arg == "--stall") {
      options.stallFrames = n;
    } else if (arg == "--hang") {
      options.hangSeconds = static_cast<int>(n);
    } else if (arg == "--shots") {
      options.shots = static_cast<int>(n);
    } else {
      return Usage();
    }
  }
  if (!seeded) return Usage();
  if (access((options.dataDir + "/e.dat").c_str(), R_OK) != 0) {
    std::fprintf(stderr, "campaign: no data set in %s (make it with make_data)\n", options.dataDir.c_str());
    return 2;
  }
  out = Absolute(out);
  const std::string seedName = "seed-" + std::to_string(options.seed);
  if (stages.empty()) stages = out + "/" + seedName + "-stages";
  stages = Absolute(stages);
  options.runDir = out + "/" + seedName + (fromStage.empty() ? "" : "-from-" + fromStage);
  // What a replay must repeat.
  const SoakOptions defaults;
  options.replayArgs = " --stages " + stages;
  if (!fromStage.empty()) options.replayArgs += " --from-stage " + fromStage;
  if (options.dataDir != home + "/data") options.replayArgs += " --data " + Absolute(options.dataDir);
  if (options.puzzleDir != home + "/" + Cp932ToUtf8("問題")) options.replayArgs += " --puzzles " + Absolute(options.puzzleDir);
  if (options.stallFrames != defaults.stallFrames) options.replayArgs += " --stall " + std::to_string(options.stallFrames);
  if (options.hangSeconds != defaults.hangSeconds) options.replayArgs += " --hang " + std::to_string(options.hangSeconds);

  // A run from a stage writes its own stages beside its folder.
  CampaignDirector director(options.seed, fromStage.empty() ? stages : options.runDir + "-stages");
  if (!fromStage.empty()) {
    // A stage the campaign wrote: its slot, and the step of the story it stands at.
    const fs::path dir = fs::path(stages) / fromStage;
    std::ifstream step(dir / "step.txt");
    size_t at = 0;
    if (!(step >> at) || !fs::exists(dir / "01.dat")) {
      std::fprintf(stderr, "campaign: no stage %s in %s\n", fromStage.c_str(), stages.c_str());
      return 2;
    }
    director.StartAt(at);
    options.fromSlot = (dir / "01.dat").string();
  }
  options.director = &director;
  if (!untilStage.empty()) {
    director.EndAtStage(untilStage);
    options.replayArgs += " --until-stage " + untilStage;
  }

  const SoakResult r = RunSoak(options);
  // A run to a stage ends there; one bounded by its frames may end anywhere.
  const bool toStage = !untilStage.empty();
  director.Finish(!r.failed && r.what == "the program ended",
                  director.ReachedEndStage() || (bounded && !toStage && r.what == "frames"));
  // A failure the director found after the run (a missing step) is the run's.
  std::string end = r.failed ? r.what : director.Failure().empty() ? r.what : director.Failure();
  bool failed = r.failed || !director.Failure().empty();
  if (!failed && toStage && !director.ReachedEndStage()) {
    failed = true;
    end = "the run ended (" + r.what + ") before the stage " + untilStage + " was saved";
  }
  PrintStory(director);
  std::printf("seed=%u frames=%ld turns=%ld steps=%zu/%zu revivals=%d retries=%d stages=%zu digest=%016llx seconds=%.1f"
              " result=%s end=\"%s\"\n",
              options.seed, r.frames, r.turns, director.StepsDone(), StorySteps().size(), director.Revivals(),
              director.Retries(),
              director.Stages().size(), static_cast<unsigned long long>(r.digest), r.seconds, failed ? "FAIL" : "pass",
              end.c_str());
  std::fflush(stdout);
  if (failed && !r.failed) std::fprintf(stderr, "campaign: seed %u failed: %s\n", options.seed, end.c_str());
  return failed ? 1 : 0;
}
