// The 40-byte unscrambler shared by the archive key and the scrambled text
// tables, and the scrambled words of the archive key. The data generator uses
// the same routine and words, so archives it packs open with the game's key.
#pragma once

#include <cstdint>

// Unscrambles a 40-byte block in place: bytes 0-15 and 16-31 are each XORed
// with one 16-byte pattern, the little-endian words at 32 and 36 with one
// 32-bit word. Self-inverse. The block should be 16-byte aligned; any
// alignment works.
void* Unscramble40(void* block);

// The scramble's 16-byte pattern (four little-endian words) and its tail
// word, for tables that are scrambled when the program is built.
inline constexpr uint32_t kScramblePattern[4] = {0x6B2F91C4u, 0x13E85DA7u, 0xC05A3E69u, 0x8D74B21Fu};
inline constexpr uint32_t kScrambleTailWord = 0x5E9C03B7u;

// The archive key as it is stored: ten little-endian words that Unscramble40
// turns into the zero-terminated key string.
extern const uint32_t kArchiveKeyWords[10];

// Fills block (40 bytes) with the unscrambled default archive key string.
void MakeDefaultArchiveKey(unsigned char block[40]);

// Fills block (40 bytes) with the archive key string in use: the environment
// variable GARNEO_ARCHIVE_KEY when it is set and not empty (at most 39 bytes
// kept), else the default key. The result is always zero-terminated.
void MakeArchiveKey(unsigned char block[40]);
