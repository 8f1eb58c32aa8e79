// Frame pacing and the message window's commit into the scroll-back log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/frame.h"
#include "frame/frame_state.h"
#include "kit/kit.h"
#include "resources/resource_state.h"
#include "resources/resources.h"
#include "support/shell_fixture.h"

namespace {

// Runs PresentFrame against the headless kit's settable clock, and the message calls against the
// window lines and the log kept in gFrameState. A pacing case sets lastFlipTime and the clock by
// hand, then reads how far PresentFrame moved the clock. A posted message lands both in
// messageLines and in messageLog, where entry 1 is the newest and older text moves to higher
// numbers. Some cases write messageLines themselves and call CommitMessageLines directly, which
// tests the log step apart from the posting.
class FrameTest : public ShellTest {};

TEST_F(FrameTest, PacingWaitsOutThePeriodMeasuredFromTheLastFlip) {
  struct Case {
    int period, drawMs, expectedWait;
  } cases[] = {{30, 10, 20}, {17, 25, 0}, {30, 30, 0}, {50, 0, 50}};
  // The wait is the period less the time since the last flip, and not below zero: 30 - 10 leaves
  // 20, while 17 - 25 leaves 0. The flip time is taken after the wait, so it equals the clock on
  // return.
  for (const Case& c : cases) {
    gFrameState.frameWaitMs = c.period;
    KitHeadlessSetNow(5000);
    gFrameState.lastFlipTime = 5000;
    KitHeadlessSetNow(5000 + c.drawMs);  // the frame's drawing took drawMs
    PresentFrame();
    EXPECT_EQ(GetNowCount() - (5000 + c.drawMs), c.expectedWait) << "period " << c.period;
    EXPECT_EQ(gFrameState.lastFlipTime, GetNowCount());
  }
}

TEST_F(FrameTest, ALateFrameDoesNotShortenTheNextOne) {
  gFrameState.frameWaitMs = 17;
  gFrameState.lastFlipTime = 1000;
  KitHeadlessSetNow(1025);
  PresentFrame();  // late: no wait, the time is taken now
  EXPECT_EQ(gFrameState.lastFlipTime, 1025);
  // Only 5 of the 17 ms have passed since 1025, so 12 more are waited. Counting from the missed
  // deadline of 1017 would have made this frame due at 1034.
  KitHeadlessSetNow(1030);
  PresentFrame();
  EXPECT_EQ(GetNowCount(), 1042);  // a whole period after 1025
}

TEST_F(FrameTest, PresentFrameShowsTheCanvasAndLeavesItTheDrawTarget) {
  int flips = KitHeadlessFlipCount();
  SetDrawScreen(gResourceState.canvas);
  DrawBox(0, 0, 340, 340, GetColor(10, 20, 30), 1);
  PresentFrame();
  EXPECT_EQ(KitHeadlessFlipCount(), flips + 1);
  int w = 0, h = 0;
  const auto& frame = KitHeadlessLastFrame(&w, &h);
  ASSERT_EQ(w * h, 340 * 340);
  // The middle pixel is row 170, column 170. The mask drops the top byte, leaving 10, 20, 30 as
  // 0A, 14, 1E.
  EXPECT_EQ(frame[170 * 340 + 170] & 0xFFFFFFu, 0x0A141Eu);
  EXPECT_EQ(GetDrawScreen(), gResourceState.canvas);
}

// Returns a std::string so that EXPECT_EQ compares the text and not the array's address.
std::string Log(int entry) { return gFrameState.messageLog[entry]; }

void FillLog() {
  // Entries count from 1, so the loop runs up to and including kMessageLogEntries. "old1" stands
  // for the newest line.
  for (int i = 1; i <= kMessageLogEntries; ++i) std::snprintf(gFrameState.messageLog[i], kMessageLineBytes, "old%d", i);
}

TEST_F(FrameTest, AnEmptyCommitStillMovesTheLogDownByTwo) {
  FillLog();
  CommitMessageLines();
  EXPECT_EQ(Log(1), "");
  EXPECT_EQ(Log(2), "");
  EXPECT_EQ(Log(3), "old1");
  // A shift by two puts old38 in the last entry; old39 and old40 are lost.
  EXPECT_EQ(Log(40), "old38");
}

TEST_F(FrameTest, OneLineReplaceReportTakesTwoEntriesTheSecondEmpty) {
  FillLog();
  PostMessageReplace(1, "first");
  EXPECT_EQ(Log(1), "first");
  EXPECT_EQ(Log(2), "");
  EXPECT_EQ(Log(3), "old1");
  PostMessageReplace(2, "second", "line two");
  EXPECT_EQ(Log(1), "second");
  EXPECT_EQ(Log(2), "line two");
  EXPECT_EQ(Log(3), "first");
  EXPECT_EQ(Log(4), "");
  EXPECT_EQ(gFrameState.messageColorKind, 2);
  EXPECT_EQ(gFrameState.messageVisible, 1);
  EXPECT_EQ(gFrameState.messageAge, 0);
}

TEST_F(FrameTest, AppendReportLogsOnlyItsNewLines) {
  PostMessageReplace(1, "a1");
  PostMessageAppend(1, "b1", "b2");  // "a1" is carried up into line 0
  EXPECT_STREQ(gFrameState.messageLines[0], "");
  EXPECT_STREQ(gFrameState.messageLines[3], "b1");
  PostMessageAppend(3, "c1");
  EXPECT_STREQ(gFrameState.messageLines[0], "b1");
  EXPECT_STREQ(gFrameState.messageLines[1], "b2");
  EXPECT_STREQ(gFrameState.messageLines[4], "");
  EXPECT_EQ(Log(1), "c1");
  EXPECT_EQ(Log(2), "");
  EXPECT_EQ(Log(3), "b1");
  EXPECT_EQ(Log(4), "b2");
  // Each of the two appends pushed two entries, taking "a1" from 1 to 5. Lines merely moved up in
  // the window are not logged again.
  EXPECT_EQ(Log(5), "a1");
}

TEST_F(FrameTest, AnAppendAfterTheWindowAgedOutKeepsItsLines) {
  PostMessageReplace(1, "a1");
  gFrameState.messageAge = 40;  // the next presented frame would hide and empty the window
  PostMessageAppend(1, "b1", "b2");
  EXPECT_STREQ(gFrameState.messageLines[3], "b1");
  EXPECT_STREQ(gFrameState.messageLines[4], "b2");
  EXPECT_EQ(gFrameState.messageVisible, 1);
  EXPECT_EQ(Log(1), "b1");
  EXPECT_EQ(Log(2), "b2");
}

TEST_F(FrameTest, AReportOfMoreThanTwoLinesPushesOlderEntriesInsteadOfOverwriting) {
  FillLog();
  std::memset(gFrameState.messageLines, 0, sizeof gFrameState.messageLines);
  std::strcpy(gFrameState.messageLines[0], "l0");
  std::strcpy(gFrameState.messageLines[1], "l1");
  std::strcpy(gFrameState.messageLines[2], "l2");
  CommitMessageLines();
  EXPECT_EQ(Log(1), "l0");
  EXPECT_EQ(Log(2), "l1");
  EXPECT_EQ(Log(3), "l2");
  EXPECT_EQ(Log(4), "");
  EXPECT_EQ(Log(5), "old1");
  // Three lines cost four entries, the fourth one blank, so old36 ends in entry 40.
  EXPECT_EQ(Log(40), "old36");
}

TEST_F(FrameTest, OldestEntriesDropOffTheEnd) {
  for (int i = 0; i < 25; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "r%d", i);
    PostMessageReplace(1, text);
  }
  EXPECT_EQ(Log(1), "r24");
  // 25 reports of two entries each make 50 for a log of 40. Report n sits at 1 + 2 * (24 - n),
  // which puts r5 at 39 and its blank second line at 40; r0 to r4 are gone.
  EXPECT_EQ(Log(39), "r5");
  EXPECT_EQ(Log(40), "");
}

TEST_F(FrameTest, LongTextIsCutOnACharacterBoundaryAndTerminated) {
  // 20 double-byte characters (40 bytes): only 19 fit in 39 bytes.
  std::string wide;
  for (int i = 0; i < 20; ++i) wide += "あ";
  PostMessageReplace(1, wide.c_str());
  EXPECT_EQ(std::strlen(gFrameState.messageLines[0]), 38u);
  EXPECT_EQ(std::strlen(gFrameState.messageLog[1]), 38u);
  // One single-byte character first: the cut falls after 1 + 19 * 2 = 39 bytes.
  std::string mixed = "a" + wide;
  PostMessageReplace(1, mixed.c_str());
  EXPECT_EQ(std::strlen(gFrameState.messageLines[0]), 39u);
}

TEST_F(FrameTest, UnterminatedLinesAreLoggedWithinTheirFortyBytes) {
  std::memset(gFrameState.messageLines, 'x', sizeof gFrameState.messageLines);
  std::memset(gFrameState.messageLines[3], 0, kMessageLineBytes);
  std::memset(gFrameState.messageLines[4], 0, kMessageLineBytes);
  CommitMessageLines();
  EXPECT_EQ(Log(1).size(), 39u);
}

}  // namespace
