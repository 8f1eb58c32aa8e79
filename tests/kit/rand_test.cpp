// GetRand: range, determinism, the unbiased draw, strictly scripted draws; the date.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"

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

// Faults of scripted draws, caught here instead of failing the test.
std::vector<std::string> gFaults;
void RecordFault(const char* message) { gFaults.emplace_back(message); }

class ScriptedRand : public ::testing::Test {
 protected:
  void SetUp() override {
    gFaults.clear();
    old_ = KitSetRandFaultHandler(RecordFault);
  }
  void TearDown() override {
    KitDropRandScript();
    KitSetRandFaultHandler(old_);
  }
  // The faults since the last call.
  std::vector<std::string> Faults() {
    std::vector<std::string> out;
    out.swap(gFaults);
    return out;
  }

 private:
  KitRandFaultHandler old_ = nullptr;
};

bool Has(const std::vector<std::string>& faults, const std::string& words) {
  for (const std::string& f : faults)
    if (f.find(words) != std::string::npos) return true;
  return false;
}

TEST_F(ScriptedRand, ValuesComeInOrderAndLeaveTheGeneratorUntouched) {
  const std::vector<int> ref = Draws(9, 20, 2);
  KitSeedRand(9);
  KitScriptRand({3, {4, 4}, 0, {0, 0}});
  EXPECT_EQ(KitRandScriptLeft(), 4);
  EXPECT_EQ(GetRand(5), 3);
  EXPECT_EQ(GetRand(4), 4);
  EXPECT_EQ(GetRand(-6), 0);
  EXPECT_EQ(GetRand(0), 0);
  EXPECT_EQ(KitRandScriptLeft(), 0);
  KitEndRandScript();
  EXPECT_EQ(GetRand(20), ref[0]);
  EXPECT_EQ(GetRand(20), ref[1]);
  EXPECT_TRUE(Faults().empty());
}

TEST_F(ScriptedRand, EveryWayOfMissingTheScriptIsAFault) {
  struct Case {
    const char* what;
    std::vector<KitDraw> script;
    std::vector<int> bounds;  // the draws the code makes
    const char* fault;        // words of the one fault expected
  } cases[] = {
      {"one draw too many", {1, 2}, {5, 5, 5}, "past the end of a script of 2"},
      {"one draw too few", {1, 2}, {5}, "1 of 2 scripted draws left unused"},
      {"another bound", {{1, 6}}, {5}, "asked GetRand(5), the script names GetRand(6)"},
      {"a value above the bound", {7}, {5}, "gives 7, which GetRand(5) can never return"},
      {"a negative value", {-1}, {5}, "gives -1"},
      {"a value for a zero bound", {1}, {0}, "gives 1, which GetRand(0)"},
      {"no draw expected", {}, {3}, "past the end of a script of 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitScriptRand(c.script);
    for (int n : c.bounds) GetRand(n);
    KitEndRandScript();
    const std::vector<std::string> faults = Faults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_TRUE(Has(faults, c.fault)) << faults[0];
  }
}

TEST_F(ScriptedRand, ANewScriptChecksTheOldOne) {
  KitScriptRand({1, 2});
  GetRand(5);
  KitScriptRand({4});
  EXPECT_TRUE(Has(Faults(), "1 of 2 scripted draws left unused"));
  EXPECT_EQ(GetRand(5), 4);
  KitEndRandScript();
  EXPECT_TRUE(Faults().empty());
}

TEST_F(ScriptedRand, PastTheEndTheGeneratorDrawsOnlyWhenAskedFor) {
  const std::vector<int> ref = Draws(9, 20, 2);
  KitSeedRand(9);
  KitScriptRand({3}, KitAfterScript::kGenerator);
  EXPECT_EQ(GetRand(5), 3);
  EXPECT_EQ(GetRand(20), ref[0]);
  EXPECT_EQ(GetRand(20), ref[1]);
  KitEndRandScript();
  EXPECT_TRUE(Faults().empty());
  // Without asking, the draw past the end is a fault, and the generator then
  // keeps a retrying routine going instead of a stream of faults.
  KitSeedRand(9);
  KitScriptRand({3});
  EXPECT_EQ(GetRand(5), 3);
  EXPECT_EQ(GetRand(20), ref[0]);
  EXPECT_EQ(GetRand(20), ref[1]);
  EXPECT_EQ(Faults().size(), 1u);
}

void DrawOneTooMany() {
  KitScriptRand({1});
  GetRand(3);
  GetRand(3);
}

void LeaveOneUnused() {
  KitScriptRand({1, 2});
  GetRand(3);
  KitEndRandScript();
}

// The test program's own handler turns a fault into a failure of the test.
TEST(GetRandScript, AFaultFailsTheRunningTest) {
  EXPECT_NONFATAL_FAILURE(DrawOneTooMany(), "past the end of a script of 1");
  EXPECT_NONFATAL_FAILURE(LeaveOneUnused(), "left unused");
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

// Headless, a fake calendar makes the dates repeat from run to run: it starts
// at the date given and moves on with the fake clock only.
TEST(GetDateTime, TheHeadlessCalendarFollowsTheFakeClock) {
  ASSERT_TRUE(KitIsHeadless());
  KitHeadlessSetNow(0);
  KitHeadlessSetCalendar(1767225599);  // 2025-12-31 23:59:59 UTC
  DATEDATA d{};
  ASSERT_EQ(GetDateTime(&d), 0);
  EXPECT_EQ((std::vector<int>{d.Year, d.Mon, d.Day, d.Hour, d.Min, d.Sec}),
            (std::vector<int>{2025, 12, 31, 23, 59, 59}));
  WaitTimer(999);
  ASSERT_EQ(GetDateTime(&d), 0);
  EXPECT_EQ(d.Sec, 59) << "a second not yet whole";
  WaitTimer(1);
  ASSERT_EQ(GetDateTime(&d), 0);
  EXPECT_EQ((std::vector<int>{d.Year, d.Mon, d.Day, d.Hour, d.Min, d.Sec}), (std::vector<int>{2026, 1, 1, 0, 0, 0}));

  // Back to the real calendar.
  KitHeadlessSetCalendar(-1);
  KitHeadlessSetNow(0);
  ASSERT_EQ(GetDateTime(&d), 0);
  EXPECT_GE(d.Year, 2024);
}

}  // namespace
