/*
 * XORs the stored key words with the fixed pattern to make the default key, unless the environment
 * supplies one, and moves words byte by byte, so host byte order and alignment don't matter.
 */
#include "archive/unscramble40.h"

#include <cstdlib>
#include <cstring>

namespace {

uint32_t LoadWord(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

void StoreWord(unsigned char* p, uint32_t w) {
  p[0] = static_cast<unsigned char>(w);
  p[1] = static_cast<unsigned char>(w >> 8);
  p[2] = static_cast<unsigned char>(w >> 16);
  p[3] = static_cast<unsigned char>(w >> 24);
}

}  // namespace

const uint32_t kArchiveKeyWords[10] = {0x055DF083u, 0x72AC32C2u, 0xF56B0E1Du, 0x8D74B21Fu,
                                       0x6B2F91C4u, 0x13E85DA7u, 0xC05A3E69u, 0x8D74B21Fu,
                                       0x5E9C03B7u, 0x5E9C03B7u};

void* Unscramble40(void* block) {
  unsigned char* b = static_cast<unsigned char*>(block);
  // The pattern restarts after 16 bytes: words 0 and 4 both meet kScramblePattern[0].
  for (int i = 0; i < 8; ++i) StoreWord(b + 4 * i, LoadWord(b + 4 * i) ^ kScramblePattern[i % 4]);
  StoreWord(b + 32, LoadWord(b + 32) ^ kScrambleTailWord);
  StoreWord(b + 36, LoadWord(b + 36) ^ kScrambleTailWord);
  return block;
}

void MakeDefaultArchiveKey(unsigned char block[40]) {
  for (int i = 0; i < 10; ++i) StoreWord(block + 4 * i, kArchiveKeyWords[i]);
  Unscramble40(block);
  // Ends the string whatever the last word unscrambles to.
  block[39] = 0;
}

void MakeArchiveKey(unsigned char block[40]) {
  const char* fromEnv = std::getenv("GARNEO_ARCHIVE_KEY");
  if (fromEnv != nullptr && fromEnv[0] != '\0') {
    // Clearing first pads a short value with zeros. A 50-byte value keeps its first 39 bytes, and
    // byte 39 stays zero.
    std::memset(block, 0, 40);
    std::memcpy(block, fromEnv, strnlen(fromEnv, 39));
    return;
  }
  MakeDefaultArchiveKey(block);
}
