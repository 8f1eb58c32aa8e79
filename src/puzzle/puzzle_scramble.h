// The scramble of puzzle files, shared by the loader and the puzzle writer
// (tools/make_puzzle): byte 0 stays plain; byte i (from 1) is XORed with key
// byte i mod 4, which then grows by the addend (modulo 256) before its next
// use. The four key bytes start from kPuzzleStartKey for every file. XOR makes
// the pass its own inverse: the same call scrambles and unscrambles.
#pragma once

#include <cstddef>
#include <cstdint>

// Only this many bytes of a puzzle file are read; the rest is ignored.
constexpr size_t kPuzzleFileBytes = 10000;

constexpr uint8_t kPuzzleStartKey[4] = {0x6B, 0xD2, 0x39, 0xA4};
constexpr uint8_t kPuzzleKeyAddend = 0x1D;

inline void ScramblePuzzleBytes(uint8_t* bytes, size_t size) {
  uint8_t key[4] = {kPuzzleStartKey[0], kPuzzleStartKey[1], kPuzzleStartKey[2], kPuzzleStartKey[3]};
  for (size_t i = 1; i < size; ++i) {
    bytes[i] ^= key[i % 4];
    key[i % 4] = static_cast<uint8_t>(key[i % 4] + kPuzzleKeyAddend);
  }
}
