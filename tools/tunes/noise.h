// Deterministic pseudo-random numbers for the stand-in data (pictures,
// sounds, tunes); never the game's own generator.
#pragma once

#include <cstdint>

namespace standin {

struct Noise {
  uint32_t state;
};
uint32_t NextNoise(Noise& n);
int NoiseRange(Noise& n, int lo, int hi);  // lo..hi inclusive
uint32_t HashInts(uint32_t a, uint32_t b = 0, uint32_t c = 0);

}  // namespace standin
