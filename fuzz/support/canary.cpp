// The fuzzing set-up's own check: a planted heap overflow behind eight
// checks of one nibble each. With coverage feedback each check passed is a
// new edge that libFuzzer keeps, so the fault is reached within seconds;
// without it all eight must match at once (one input in 4 billion).
// tools/run_fuzz.sh fails when this target does not report the overflow.
#include <cstddef>
#include <cstdint>

namespace {

__attribute__((noinline)) void Planted(const uint8_t* data) {
  volatile uint8_t* buffer = new uint8_t[8];
  buffer[8 + data[8] % 8] = 1;  // always past the end
  delete[] buffer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 9) return 0;
  if ((data[0] & 15) != 3) return 0;
  if ((data[1] & 15) != 1) return 0;
  if ((data[2] & 15) != 4) return 0;
  if ((data[3] & 15) != 1) return 0;
  if ((data[4] & 15) != 5) return 0;
  if ((data[5] & 15) != 9) return 0;
  if ((data[6] & 15) != 2) return 0;
  if ((data[7] & 15) != 6) return 0;
  Planted(data);
  return 0;
}
