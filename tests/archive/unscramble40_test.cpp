// The 40-byte unscrambler and the archive key made with it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "archive/unscramble40.h"

namespace {

TEST(Unscramble40Test, IsSelfInverseAndKeepsTheBlockLayout) {
  alignas(16) unsigned char block[40];
  for (int i = 0; i < 40; ++i) block[i] = static_cast<unsigned char>(i * 37 + 5);
  unsigned char original[40];
  std::memcpy(original, block, 40);
  EXPECT_EQ(Unscramble40(block), block);
  EXPECT_NE(std::memcmp(block, original, 40), 0);
  Unscramble40(block);
  EXPECT_EQ(std::memcmp(block, original, 40), 0);

  // Both 16-byte halves use one pattern, both tail words one word.
  alignas(16) unsigned char zeros[40] = {};
  Unscramble40(zeros);
  EXPECT_EQ(std::memcmp(zeros, zeros + 16, 16), 0);
  EXPECT_EQ(std::memcmp(zeros + 32, zeros + 36, 4), 0);
}

TEST(Unscramble40Test, TheStoredWordsGiveAShortPrintableKey) {
  unsigned char key[40];
  MakeDefaultArchiveKey(key);
  size_t length = strnlen(reinterpret_cast<char*>(key), 40);
  EXPECT_GE(length, 1u);
  EXPECT_LE(length, 12u);  // archives use at most 12 characters
  for (size_t i = 0; i < length; ++i) EXPECT_TRUE(key[i] >= 0x21 && key[i] < 0x7F) << i;
  // The stored words are not the key in plain.
  EXPECT_EQ(std::memcmp(kArchiveKeyWords, key, length) == 0, false);
}

TEST(Unscramble40Test, TheKeyCanBeSetFromTheEnvironment) {
  unsigned char key[40];
  setenv("GARNEO_ARCHIVE_KEY", "otherkey", 1);
  MakeArchiveKey(key);
  EXPECT_STREQ(reinterpret_cast<char*>(key), "otherkey");
  setenv("GARNEO_ARCHIVE_KEY", "", 1);
  MakeArchiveKey(key);
  unsigned char fallback[40];
  MakeDefaultArchiveKey(fallback);
  EXPECT_EQ(std::memcmp(key, fallback, 40), 0);
  unsetenv("GARNEO_ARCHIVE_KEY");
}

}  // namespace
