// Clock, local date and time, and the one random generator of play.
#include <ctime>
#include <random>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/platform.h"

namespace {

struct RandState {
  std::mt19937 gen;
  bool seeded = false;
  std::vector<int> script;
  size_t scriptNext = 0;
};

RandState& Rand() {
  static auto* state = new RandState;
  return *state;
}

// An unbiased draw over 0..n from raw 32-bit outputs: values from the
// incomplete last block of n + 1 are thrown away. The same seed gives the
// same numbers on every standard library.
int Draw(std::mt19937& gen, int n) {
  if (n <= 0) {
    gen();
    return 0;
  }
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  const uint64_t limit = (uint64_t{1} << 32) - (uint64_t{1} << 32) % range;
  uint64_t v;
  do {
    v = gen();
  } while (v >= limit);
  return static_cast<int>(v % range);
}

}  // namespace

int GetNowCount() { return KitActiveBackend().NowMs(); }

int WaitTimer(int ms) {
  KitActiveBackend().SleepMs(ms);
  return 0;
}

int GetDateTime(DATEDATA* out) {
  if (!out) return -1;
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (!localtime_r(&now, &tm)) return -1;
  out->Year = tm.tm_year + 1900;
  out->Mon = tm.tm_mon + 1;
  out->Day = tm.tm_mday;
  out->Hour = tm.tm_hour;
  out->Min = tm.tm_min;
  out->Sec = tm.tm_sec;
  return 0;
}

void KitEnsureRandSeeded() {
  RandState& r = Rand();
  if (r.seeded) return;
  // (<chrono> cannot be compiled with the CP932 execution character set.)
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t ns = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
  r.gen.seed(static_cast<std::mt19937::result_type>(ns ^ (ns >> 32)));
  r.seeded = true;
}

int GetRand(int n) {
  RandState& r = Rand();
  if (r.scriptNext < r.script.size()) {
    const int v = r.script[r.scriptNext++];
    if (r.scriptNext == r.script.size()) {
      r.script.clear();
      r.scriptNext = 0;
    }
    if (n <= 0 || v < 0) return 0;
    return v > n ? n : v;
  }
  KitEnsureRandSeeded();
  return Draw(r.gen, n);
}

void KitSeedRand(unsigned int seed) {
  RandState& r = Rand();
  r.gen.seed(seed);
  r.seeded = true;
}

void KitScriptRand(const std::vector<int>& values) {
  RandState& r = Rand();
  r.script = values;
  r.scriptNext = 0;
}
