/*
 * Turns a byte buffer into its scrambled form and back by a bytewise add or subtract, a bytewise
 * XOR and a reversal of 16-byte blocks. The two whole-buffer routines work through a temporary
 * copy and run inverse passes in opposite order, so each undoes the other. A length that is not a
 * multiple of 16 is refused before a byte changes.
 */
#include "resources/extra_data_scramble.h"

#include <cstring>
#include <new>

namespace {

// The two words; each pattern is its word repeated four times (little-endian).
constexpr uint32_t kAddWord = 0x5A3C96E1u;
constexpr uint32_t kXorWord = 0xC3A5F00Fu;

// Shifting takes the low byte first whatever the machine's byte order: for kAddWord, i = 0 gives
// 0xE1 and i = 3 gives 0x5A.
unsigned char PatternByte(uint32_t word, size_t i) {
  return static_cast<unsigned char>(word >> (8 * (i % 4)));
}

bool ValidLength(size_t length) { return length % kScrambleBlockSize == 0; }

// Reverses the order of the 16-byte blocks of src into dst (distinct buffers).
void ReverseBlocks(const unsigned char* src, unsigned char* dst, size_t length) {
  const size_t blocks = length / kScrambleBlockSize;
  for (size_t b = 0; b < blocks; ++b) {
    // Of three blocks, block 0 lands at offset 32 and block 1 keeps its place.
    std::memcpy(dst + (blocks - 1 - b) * kScrambleBlockSize, src + b * kScrambleBlockSize,
                kScrambleBlockSize);
  }
}

}  // namespace

void AddScrambleBlocks(unsigned char* buffer, size_t length) {
  if (!ValidLength(length)) return;
  for (size_t i = 0; i < length; ++i) {
    buffer[i] = static_cast<unsigned char>(buffer[i] + PatternByte(kAddWord, i % kScrambleBlockSize));
  }
}

void SubtractScrambleBlocks(unsigned char* buffer, size_t length) {
  if (!ValidLength(length)) return;
  for (size_t i = 0; i < length; ++i) {
    buffer[i] = static_cast<unsigned char>(buffer[i] - PatternByte(kAddWord, i % kScrambleBlockSize));
  }
}

void XorScrambleBlocks(unsigned char* buffer, size_t length) {
  if (!ValidLength(length)) return;
  for (size_t i = 0; i < length; ++i) {
    buffer[i] ^= PatternByte(kXorWord, i % kScrambleBlockSize);
  }
}

bool UnscrambleExtraDataBuffer(unsigned char* data, size_t length) {
  if (!ValidLength(length)) return false;
  if (length == 0) return true;
  unsigned char* work = new (std::nothrow) unsigned char[length];
  if (work == nullptr) return false;
  std::memcpy(work, data, length);
  // The add must precede the XOR, as the two do not commute: a first byte 0x20 becomes 0x01 (0x20
  // + 0xE1 modulo 256), then 0x0E after XOR with 0x0F.
  AddScrambleBlocks(work, length);
  XorScrambleBlocks(work, length);
  ReverseBlocks(work, data, length);
  delete[] work;
  return true;
}

bool ScrambleExtraDataBuffer(unsigned char* data, size_t length) {
  if (!ValidLength(length)) return false;
  if (length == 0) return true;
  unsigned char* work = new (std::nothrow) unsigned char[length];
  if (work == nullptr) return false;
  ReverseBlocks(data, work, length);
  XorScrambleBlocks(work, length);
  SubtractScrambleBlocks(work, length);
  std::memcpy(data, work, length);
  delete[] work;
  return true;
}
