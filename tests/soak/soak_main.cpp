// soak: one seeded run of the whole game, played by a seeded player on the
// headless back end, with the world checked after every world turn.
//
//   soak --seed N [--frames F] [--out DIR] [--data DIR] [--puzzles DIR]
//        [--from SLOT] [--stall F] [--fall F] [--hang SECONDS] [--shots N] [--trace]
//
// --from SLOT starts every slot of the run from a saved game ("01.dat" with
// its "01n.dat" and "01e.dat" beside it), such as the stages the campaign
// writes after each dungeon's clear: the player continues from there.
// --shots N writes the pictures of the last N frames and --trace each
// frame's player intent and keys into the run's folder, for a replay.
// The run's files (settings, slots, any failure report) go to DIR/seed-N
// (DIR defaults to "soak-runs" in the current folder). The data and puzzle
// folders default to "data" and "問題" beside this program. Prints one line:
//
//   seed=N frames=F turns=T floors=E deepest=A-F depths=A:F,... saves=R falls=K felled=C,C,... digest=H
//   seconds=S fps=R
//   result=pass|FAIL end="..."
//
// (on one line; depths: the deepest floor of each dungeon entered; saves:
// the slots saved and loaded back to check the round trip; falls: the
// hero's falls, each taken through the game over, felled: what felled him
// each time, a monster kind or a fixed cause id, "-" for none; end:
// "frames", or the failure)
// and exits 0 on a pass, 1 on a failure (its report and the command line
// that replays it to the failing frame are on standard error), 2 on bad
// arguments.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/cp932.h"
#include "soak/soak_run.h"

namespace {

std::string ProgramPath() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "soak";
  return std::string(path, static_cast<size_t>(n));
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string Absolute(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char cwd[4096];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) + "/" + path : path;
}

int Usage() {
  std::fprintf(stderr,
               "usage: soak --seed N [--frames F] [--out DIR] [--data DIR] [--puzzles DIR] [--from SLOT] [--stall F] [--fall F]"
               " [--hang SECONDS] [--shots N] [--trace]\n");
  return 2;
}

bool ParseLong(const char* text, long* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 0) return false;
  *out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // The game runs on the headless back end whatever the environment says.
  setenv("GARNEO_BACKEND", "headless", 1);
  SoakOptions options;
  options.program = ProgramPath();
  const std::string home = FolderOf(options.program);
  options.dataDir = home + "/data";
  options.puzzleDir = home + "/" + Cp932ToUtf8("問題");
  std::string out = "soak-runs";
  bool seeded = false;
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
    } else if (arg == "--data") {
      options.dataDir = value;
    } else if (arg == "--puzzles") {
      options.puzzleDir = value;
    } else if (arg == "--from") {
      options.fromSlot = value;
    } else if (!ParseLong(value, &n)) {
      return Usage();
    } else if (arg == "--seed") {
      options.seed = static_cast<unsigned>(n);
      seeded = true;
    } else if (arg == "--frames") {
      options.frames = n;
    } else if (arg == "--stall") {
      options.stallFrames = n;
    } else if (arg == "--fall") {
      options.fallFrames = n;
    } else if (arg == "--hang") {
      options.hangSeconds = static_cast<int>(n);
    } else if (arg == "--shots") {
      options.shots = static_cast<int>(n);
    } else {
      return Usage();
    }
  }
  if (!seeded) return Usage();
  // What a replay must repeat, its folders made absolute.
  const SoakOptions defaults;
  if (options.dataDir != home + "/data") options.replayArgs += " --data " + Absolute(options.dataDir);
  if (options.puzzleDir != home + "/" + Cp932ToUtf8("問題")) options.replayArgs += " --puzzles " + Absolute(options.puzzleDir);
  if (!options.fromSlot.empty()) {
    options.fromSlot = Absolute(options.fromSlot);
    options.replayArgs += " --from " + options.fromSlot;
  }
  if (options.stallFrames != defaults.stallFrames) options.replayArgs += " --stall " + std::to_string(options.stallFrames);
  if (options.fallFrames != defaults.fallFrames) options.replayArgs += " --fall " + std::to_string(options.fallFrames);
  if (options.hangSeconds != defaults.hangSeconds) options.replayArgs += " --hang " + std::to_string(options.hangSeconds);
  if (access((options.dataDir + "/e.dat").c_str(), R_OK) != 0) {
    std::fprintf(stderr, "soak: no data set in %s (make it with make_data)\n", options.dataDir.c_str());
    return 2;
  }
  if (!options.fromSlot.empty() && access(options.fromSlot.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "soak: no saved game %s\n", options.fromSlot.c_str());
    return 2;
  }
  out = Absolute(out);
  options.runDir = out + "/seed-" + std::to_string(options.seed);

  const SoakResult r = RunSoak(options);
  const double fps = r.seconds > 0 ? static_cast<double>(r.frames) / r.seconds : 0;
  std::string felled;
  for (int cause : r.felledBy) felled += (felled.empty() ? "" : ",") + std::to_string(cause);
  std::string depths;
  for (int area = 1; area <= 7; ++area)
    if (r.deepestIn[area] > 0) depths += (depths.empty() ? "" : ",") + std::to_string(area) + ":" + std::to_string(r.deepestIn[area]);
  std::printf("seed=%u frames=%ld turns=%ld floors=%d deepest=%d-%d depths=%s saves=%d falls=%d felled=%s digest=%016llx"
              " seconds=%.1f fps=%.0f result=%s end=\"%s\"\n",
              options.seed, r.frames, r.turns, r.floorsEntered, r.deepestArea, r.deepestFloor,
              depths.empty() ? "-" : depths.c_str(), r.roundTrips, r.falls,
              felled.empty() ? "-" : felled.c_str(), static_cast<unsigned long long>(r.digest), r.seconds, fps,
              r.failed ? "FAIL" : "pass", r.what.c_str());
  std::fflush(stdout);
  return r.failed ? 1 : 0;
}
