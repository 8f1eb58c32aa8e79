/*
 * Supplies repeatable numbers: a generator that steps the caller's state, a range drawn from it,
 * and a stateless hash for making seeds.
 */
#include "noise.h"

#include <initializer_list>

namespace standin {

uint32_t NextNoise(Noise& n) {
  // xorshift32; a zero state would stick, so it is nudged.
  uint32_t x = n.state ? n.state : 0x9E3779B9u;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  n.state = x;
  return x;
}

int NoiseRange(Noise& n, int lo, int hi) {
  // An empty or one-value range returns lo without advancing the state.
  if (hi <= lo) return lo;
  return lo + static_cast<int>(NextNoise(n) % static_cast<uint32_t>(hi - lo + 1));
}

uint32_t HashInts(uint32_t a, uint32_t b, uint32_t c) {
  uint32_t h = 2166136261u;
  for (uint32_t v : {a, b, c}) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 16777619u;
    }
  }
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return h;
}

}  // namespace standin
