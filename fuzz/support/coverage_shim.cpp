// Coverage feedback for libFuzzer from GCC's instrumentation.
//
// GCC's -fsanitize-coverage=trace-pc calls __sanitizer_cov_trace_pc at the
// start of every basic block, with no per-site counter (libFuzzer itself
// refuses that callback). Here each call becomes a hit on an 8-bit counter
// chosen AFL-style from the hashed block address and the hashed previous block,
// so a counter stands for an edge between two blocks; the counters are handed
// to libFuzzer as one module of inline 8-bit counters. The PC table beside
// them records the first block address that reached each counter, so
// libFuzzer's "cov:" counts the distinct edges seen.
//
// GCC's -fsanitize-coverage=trace-cmp callbacks go straight to libFuzzer's own
// (its comparison tables and dictionary); only the floating-point ones, which
// libFuzzer does not take, end here.
//
// This file itself is built without coverage or sanitizer instrumentation.
#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t* start, uint8_t* stop);
extern "C" void __sanitizer_cov_pcs_init(const uintptr_t* start, const uintptr_t* stop);

namespace {

constexpr int kCounterBits = 18;
constexpr size_t kCounters = size_t{1} << kCounterBits;
constexpr uintptr_t kCounterMask = kCounters - 1;

struct PcEntry {
  uintptr_t pc;
  uintptr_t flags;  // bit 0 would mark a function entry: never set here
};

alignas(4096) uint8_t gCounters[kCounters];
alignas(4096) PcEntry gPcTable[kCounters];
thread_local uintptr_t gPreviousBlock;

inline uintptr_t HashBlock(uintptr_t pc) {
  pc ^= pc >> 17;
  pc *= 0x9E3779B97F4A7C15ull;
  return (pc >> 23) & kCounterMask;
}

// Registered before main, so libFuzzer finds the module when it starts.
struct Registration {
  Registration() {
    __sanitizer_cov_8bit_counters_init(gCounters, gCounters + kCounters);
    __sanitizer_cov_pcs_init(reinterpret_cast<const uintptr_t*>(gPcTable),
                             reinterpret_cast<const uintptr_t*>(gPcTable + kCounters));
  }
} gRegistration;

}  // namespace

extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_pc() {
  const uintptr_t pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  const uintptr_t block = HashBlock(pc);
  const uintptr_t edge = block ^ gPreviousBlock;
  gPreviousBlock = block >> 1;
  const uint8_t hits = gCounters[edge];
  gCounters[edge] = hits == 255 ? 255 : static_cast<uint8_t>(hits + 1);
  if (gPcTable[edge].pc == 0) gPcTable[edge].pc = pc;
}

extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" __attribute__((visibility("default"))) void __sanitizer_cov_trace_cmpd(double, double) {}
