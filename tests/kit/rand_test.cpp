// GetRand: range, determinism, the unbiased draw, scripted values; the date.
#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "kit/kit.h"

namespace {

std::vector<int> Draws(unsigned seed, int n, int count) {
  KitSeedRand(seed);
  std::vector<int> v;
  for (int i = 0; i < count; ++i) v.push_back(GetRand(n));
  return v;
}

TEST(GetRand, StaysInRangeAndReachesBothEnds) {
  KitSeedRand(1);
  for (int n : {1, 2, 6, 11, 55}) {
    std::vector<int> seen(n + 1, 0);
    for (int i = 0; i < 200 * (n + 1); ++i) {
      const int r = GetRand(n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, n);
      ++seen[r];
    }
    for (int k = 0; k <= n; ++k) EXPECT_GT(seen[k], 0) << "n " << n << " never gave " << k;
  }
  for (int i = 0; i < 1000; ++i) {
    const int r = GetRand(0x7FFFFFFF);
    ASSERT_GE(r, 0);
  }
}

TEST(GetRand, SameSeedSameSequence) {
  EXPECT_EQ(Draws(42, 1000, 50), Draws(42, 1000, 50));
  EXPECT_NE(Draws(42, 1000, 50), Draws(43, 1000, 50));
}

TEST(GetRand, ZeroAndNegativeGiveZeroAndStillConsumeADraw) {
  const std::vector<int> ref = Draws(7, 100, 3);
  KitSeedRand(7);
  EXPECT_EQ(GetRand(0), 0);
  EXPECT_EQ(GetRand(-3), 0);
  EXPECT_EQ(GetRand(100), ref[2]);
}

TEST(GetRand, DrawIsUnbiasedWhenTheRangeDoesNotDivideTheGenerator) {
  // 3 * 2^29 values: a plain modulo would give the lowest 2^30 of them three
  // quarters of the draws instead of two thirds.
  const int n = 3 * (1 << 29) - 1;
  KitSeedRand(5);
  const int count = 20000;
  int low = 0;
  for (int i = 0; i < count; ++i)
    if (GetRand(n) < (1 << 30)) ++low;
  EXPECT_NEAR(static_cast<double>(low) / count, 2.0 / 3.0, 0.02);
}

TEST(GetRand, ScriptedValuesComeFirstClampedThenTheGeneratorResumes) {
  const std::vector<int> ref = Draws(9, 20, 2);
  KitSeedRand(9);
  KitScriptRand({3, 10, -2, 5});
  EXPECT_EQ(GetRand(5), 3);
  EXPECT_EQ(GetRand(4), 4);  // clamped to n
  EXPECT_EQ(GetRand(6), 0);  // clamped to 0
  EXPECT_EQ(GetRand(0), 0);  // consumes the 5
  // Scripted draws left the generator untouched.
  EXPECT_EQ(GetRand(20), ref[0]);
  EXPECT_EQ(GetRand(20), ref[1]);
  // An empty script leaves the generator in charge.
  KitSeedRand(9);
  KitScriptRand({1});
  KitScriptRand({});
  EXPECT_EQ(GetRand(20), ref[0]);
}

TEST(GetDateTime, LocalDateAndTime) {
  EXPECT_EQ(GetDateTime(nullptr), -1);
  DATEDATA d{};
  std::time_t before, after;
  std::tm tm{};
  do {
    before = std::time(nullptr);
    ASSERT_EQ(GetDateTime(&d), 0);
    after = std::time(nullptr);
  } while (before != after);
  localtime_r(&before, &tm);
  EXPECT_EQ(d.Year, tm.tm_year + 1900);
  EXPECT_EQ(d.Mon, tm.tm_mon + 1);
  EXPECT_EQ(d.Day, tm.tm_mday);
  EXPECT_EQ(d.Hour, tm.tm_hour);
  EXPECT_EQ(d.Min, tm.tm_min);
  EXPECT_EQ(d.Sec, tm.tm_sec);
}

}  // namespace
