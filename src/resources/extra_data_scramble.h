// Scrambling of the image blob "data\extra.data". The game unscrambles the
// blob once at start-up; the data generator scrambles it with the inverse
// steps. Both sides use these routines, so the two 32-bit words live here only.
#pragma once

#include <cstddef>
#include <cstdint>

// The blob's length is always a multiple of this.
constexpr size_t kScrambleBlockSize = 16;

// Adds the 16-byte add pattern to every 16-byte block, byte by byte modulo 256.
// length must be a multiple of 16.
void AddScrambleBlocks(unsigned char* buffer, size_t length);
// XORs every 16-byte block with the 16-byte XOR pattern.
void XorScrambleBlocks(unsigned char* buffer, size_t length);
// The inverse of AddScrambleBlocks (used only to make a blob).
void SubtractScrambleBlocks(unsigned char* buffer, size_t length);

// Unscrambles a whole blob in place: add pass, XOR pass, then the blocks are
// written back in reverse order. false (buffer untouched) when length is not a
// multiple of 16 or the work buffer cannot be had.
bool UnscrambleExtraDataBuffer(unsigned char* data, size_t length);
// The inverse: block order reversed, XOR pass, then subtraction.
bool ScrambleExtraDataBuffer(unsigned char* data, size_t length);
