// Clock, local date and time, and the one random generator of play.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/platform.h"

namespace {

// Keeps one process-wide generator that GetRand draws from, unless a script of fixed results is
// running, which then takes precedence. KitScriptRand installs a script, ScriptedDraw consumes it
// in order, and KitEndRandScript ends it and reports leftovers. Mismatches go through Fault, to a
// handler or to abort. Clock calls are answered by the active backend, which can also supply a
// fake calendar.
struct RandState {
  std::mt19937 gen;
  bool seeded = false;
  bool scripted = false;
  KitAfterScript after = KitAfterScript::kFault;
  std::vector<KitDraw> script;
  size_t scriptNext = 0;
  KitRandFaultHandler faultHandler = nullptr;
};

// Allocated on first use and never freed, so draws made during static destruction still find it
// alive.
RandState& Rand() {
  static auto* state = new RandState;
  return *state;
}

// An unbiased draw over 0..n from raw 32-bit outputs: values from the
// incomplete last block of n + 1 are thrown away. The same seed gives the
// same numbers on every standard library.
int Draw(std::mt19937& gen, int n) {
  // A bound of 0 or less still consumes one output, so the generator advances here too.
  if (n <= 0) {
    gen();
    return 0;
  }
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  // For n = 5, range is 6 and 2^32 % 6 is 4, so the top four outputs are redrawn.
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
  std::tm tm{};
  int64_t fake = 0;
  // Fake seconds are split as UTC, so the result does not depend on the host's time zone.
  if (KitActiveBackend().FakeCalendarSeconds(&fake)) {
    const auto at = static_cast<std::time_t>(fake);
    if (!gmtime_r(&at, &tm)) return -1;
  } else {
    const std::time_t now = std::time(nullptr);
    if (!localtime_r(&now, &tm)) return -1;
  }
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
  // Keeps a seed already set by KitSeedRand.
  if (r.seeded) return;
  // (<chrono> cannot be compiled with the CP932 execution character set.)
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  const uint64_t ns = static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
  // The seed holds 32 bits, so the high half is folded into the low one.
  r.gen.seed(static_cast<std::mt19937::result_type>(ns ^ (ns >> 32)));
  r.seeded = true;
}

namespace {

// Returns if the handler does, so callers must be able to carry on afterwards.
void Fault(const char* message) {
  RandState& r = Rand();
  if (r.faultHandler != nullptr) {
    r.faultHandler(message);
    return;
  }
  std::fprintf(stderr, "scripted draw: %s\n", message);
  std::abort();
}

void LeaveScript() {
  RandState& r = Rand();
  r.scripted = false;
  r.script.clear();
  r.scriptNext = 0;
}

// Reports the entries of the running script that were never drawn.
void CheckScriptUsedUp() {
  RandState& r = Rand();
  if (!r.scripted || r.scriptNext >= r.script.size()) return;
  char msg[200];
  std::snprintf(msg, sizeof msg, "%zu of %zu scripted draws left unused (next value %d)",
                r.script.size() - r.scriptNext, r.script.size(), r.script[r.scriptNext].value);
  // Must follow the formatting, which reads the script, and precede Fault, so the handler finds no
  // script running.
  LeaveScript();
  Fault(msg);
}

int ScriptedDraw(int n) {
  RandState& r = Rand();
  const size_t index = r.scriptNext;
  if (index >= r.script.size()) {
    const bool allowed = r.after == KitAfterScript::kGenerator;
    LeaveScript();
    if (!allowed) {
      char msg[160];
      std::snprintf(msg, sizeof msg, "GetRand(%d) drawn past the end of a script of %zu draws", n, index);
      Fault(msg);
    }
    KitEnsureRandSeeded();
    return Draw(r.gen, n);
  }
  // Copied because LeaveScript below clears the vector before the value is returned.
  const KitDraw d = r.script[index];
  ++r.scriptNext;
  const int top = n <= 0 ? 0 : n;
  char msg[200];
  if (d.bound != KitDraw::kAnyBound && d.bound != n) {
    std::snprintf(msg, sizeof msg, "scripted draw %zu asked GetRand(%d), the script names GetRand(%d)", index + 1, n,
                  d.bound);
    Fault(msg);
  } else if (d.value < 0 || d.value > top) {
    std::snprintf(msg, sizeof msg, "scripted draw %zu gives %d, which GetRand(%d) can never return", index + 1,
                  d.value, n);
    Fault(msg);
  }
  // Under kFault the used-up script stays active, so that one more draw is reported.
  if (r.scriptNext == r.script.size() && r.after == KitAfterScript::kGenerator) LeaveScript();
  // Clamps after a handled fault: a scripted 9 for GetRand(5) returns 5.
  return d.value < 0 ? 0 : d.value > top ? top : d.value;
}

}  // namespace

int GetRand(int n) {
  RandState& r = Rand();
  if (r.scripted) return ScriptedDraw(n);
  KitEnsureRandSeeded();
  return Draw(r.gen, n);
}

// Does not end a running script; the seed shows once generator draws resume.
void KitSeedRand(unsigned int seed) {
  RandState& r = Rand();
  r.gen.seed(seed);
  r.seeded = true;
}

void KitScriptRand(const std::vector<KitDraw>& draws, KitAfterScript after) {
  CheckScriptUsedUp();
  RandState& r = Rand();
  r.script = draws;
  r.scriptNext = 0;
  r.after = after;
  // A script the generator takes over from at once is no script at all.
  r.scripted = !(draws.empty() && after == KitAfterScript::kGenerator);
}

void KitEndRandScript() {
  // Leaves a used-up kFault script active, hence the LeaveScript after it.
  CheckScriptUsedUp();
  LeaveScript();
}

int KitRandScriptLeft() {
  const RandState& r = Rand();
  return r.scripted ? static_cast<int>(r.script.size() - r.scriptNext) : 0;
}

// Discards unused entries without reporting them.
void KitDropRandScript() { LeaveScript(); }

// Returns the previous handler so it can be restored; nullptr brings back print and abort.
KitRandFaultHandler KitSetRandFaultHandler(KitRandFaultHandler handler) {
  const KitRandFaultHandler old = Rand().faultHandler;
  Rand().faultHandler = handler;
  return old;
}
