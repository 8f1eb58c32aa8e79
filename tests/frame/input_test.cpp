// Hold counters, the fold of keys into logical buttons, the hot keys and the
// two wait loops.
#include <gtest/gtest.h>

#include "audio/audio_state.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "netchat/netchat_state.h"
#include "run/live_settings.h"
#include "shell/settings.h"
#include "support/shell_fixture.h"

namespace {

class InputTest : public ShellTest {};

std::vector<KitScriptedFrame> Repeat(const KitScriptedFrame& f, int n) { return std::vector<KitScriptedFrame>(n, f); }

TEST_F(InputTest, CountersCountHeldFramesAndDropToZeroOnRelease) {
  RunInputFrames({Keys({kKeyZ}), Keys({kKeyZ}), Keys({kKeyZ})});
  EXPECT_EQ(gKeyCounters[kKeyZ], 3u);
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 3u);
  RunInputFrames({Keys({})});
  EXPECT_EQ(gKeyCounters[kKeyZ], 0u);
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 0u);
}

TEST_F(InputTest, KeyCounterAboutToReachTheMaximumWrapsToOne) {
  gKeyCounters[kKeyZ] = 0xFFFFFFFEu;
  RunInputFrames({Keys({kKeyZ})});
  EXPECT_EQ(gKeyCounters[kKeyZ], 1u);
}

TEST_F(InputTest, KeyAndPadHeldTogetherCountAsTheLongerHold) {
  // Pad bit 4 is logical button 4's default; Z is its key.
  RunInputFrames({Keys({}, 1 << 4), Keys({}, 1 << 4), Keys({kKeyZ}, 1 << 4)});
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 3u);
  RunInputFrames({Keys({}), Keys({kKeyZ}), Keys({kKeyZ})});
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 2u);
}

TEST_F(InputTest, TwoLogicalButtonsOnOnePadButtonShareItsCounter) {
  gButtonBindings[kButtonShoot] = gButtonBindings[kButtonConfirm];
  RunInputFrames({Keys({kKeyS}), Keys({kKeyS})});
  EXPECT_EQ(ButtonCounter(kButtonShoot), 2u);
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 2u);
}

TEST_F(InputTest, ArrowKeysAndFixedKeysFoldIntoTheirButtons) {
  RunInputFrames({Keys({kKeyLeft, kKeyUp, kKeyRight, kKeyDown, kKeySpace, kKeyF})});
  for (int b : {kButtonLeft, kButtonUp, kButtonRight, kButtonDown, kButtonMap, kButtonQuickUse}) {
    EXPECT_EQ(ButtonCounter(b), 1u) << "logical button " << b;
  }
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 0u);
}

TEST_F(InputTest, ABindingOutOfRangeReadsTheButtonsDefault) {
  gButtonBindings[kButtonMenu] = 200;
  RunInputFrames({Keys({kKeyA})});
  EXPECT_EQ(BoundPadButton(kButtonMenu), kDefaultButtonBindings[kButtonMenu]);
  EXPECT_EQ(ButtonCounter(kButtonMenu), 1u);
}

TEST_F(InputTest, InactiveWindowClearsEveryCounterAndAHeldKeyIsFreshAfterwards) {
  RunInputFrames({Keys({kKeyZ}, 1 << 5), Keys({kKeyZ}, 1 << 5)});
  KitHeadlessSetActive(false);
  RunInputFrames({Keys({kKeyZ}, 1 << 5)});
  for (uint32_t c : gKeyCounters) ASSERT_EQ(c, 0u);
  for (uint32_t c : gButtonCounters) ASSERT_EQ(c, 0u);
  KitHeadlessSetActive(true);
  RunInputFrames({Keys({kKeyZ}, 1 << 5)});
  EXPECT_EQ(gKeyCounters[kKeyZ], 1u);
  EXPECT_EQ(ButtonCounter(kButtonCancel), 1u);
}

// ---- Hot keys ----------------------------------------------------------------

TEST_F(InputTest, VolumeKeysMoveByOneEveryFrameHeldWithinTheirLimits) {
  struct Case {
    int key;
    int32_t* volume;
    int start, frames, expected;
    uint8_t* notice;
  } cases[] = {
      {kKeyF2, &gMusicVolume, 70, 30, 40, &gMusicVolumeNoticeTimer},
      {kKeyF2, &gMusicVolume, 70, 1, 69, &gMusicVolumeNoticeTimer},
      {kKeyF2, &gMusicVolume, 2, 5, 0, &gMusicVolumeNoticeTimer},
      {kKeyF3, &gMusicVolume, 148, 5, 150, &gMusicVolumeNoticeTimer},
      {kKeyF4, &gSoundVolume, 3, 5, 0, &gSoundVolumeNoticeTimer},
      {kKeyF5, &gSoundVolume, 253, 5, 255, &gSoundVolumeNoticeTimer},
  };
  for (const Case& c : cases) {
    *c.volume = c.start;
    gMusicVolumeNoticeTimer = gSoundVolumeNoticeTimer = 0;
    gBgmOnNoticeTimer = gBgmOffNoticeTimer = 7;
    RunInputFrames(Repeat(Keys({c.key}), c.frames));
    RunInputFrames({Keys({})});
    EXPECT_EQ(*c.volume, c.expected) << "key " << c.key;
    EXPECT_EQ(*c.notice, 1) << "key " << c.key;
    EXPECT_EQ(gBgmOnNoticeTimer + gBgmOffNoticeTimer, 0);
  }
}

TEST_F(InputTest, VolumeKeysDoNotWriteTheSettingsFile) {
  gSettingsLoaded = 1;
  RunInputFrames({Keys({kKeyF3})});
  EXPECT_FALSE(FileExists("00.dat"));
}

TEST_F(InputTest, OnlyTheFirstHeldVolumeKeyActs) {
  gSoundVolume = 100;
  gMusicVolume = 100;
  RunInputFrames({Keys({kKeyF5, kKeyF2})});
  EXPECT_EQ(gSoundVolume, 101);
  EXPECT_EQ(gMusicVolume, 100);
}

TEST_F(InputTest, MusicOffStillChangesTheMusicVolumeAndItsNotice) {
  gMusicEnabled = 0;
  gMusicVolume = 50;
  RunInputFrames({Keys({kKeyF3})});
  EXPECT_EQ(gMusicVolume, 51);
  EXPECT_EQ(gMusicVolumeNoticeTimer, 1);
}

TEST_F(InputTest, F7SwitchesMusicOffAndOnAgain) {
  gNowPlayingTimer = 40;
  RunInputFrames({Keys({kKeyF7}), Keys({})});
  EXPECT_EQ(gMusicEnabled, 0);
  EXPECT_EQ(gBgmOffNoticeTimer, 1);
  EXPECT_EQ(gBgmOnNoticeTimer, 0);
  EXPECT_EQ(gNowPlayingTimer, 0);
  RunInputFrames({Keys({kKeyF7})});
  EXPECT_EQ(gMusicEnabled, 1000);
  EXPECT_EQ(gBgmOffNoticeTimer, 0);
  EXPECT_EQ(gBgmOnNoticeTimer, 1);
}

TEST_F(InputTest, F7SwitchingOffEndsTheFramesHotKeys) {
  gSoundVolume = 100;
  RunInputFrames({Keys({kKeyF7, kKeyF5})});
  EXPECT_EQ(gMusicEnabled, 0);
  EXPECT_EQ(gSoundVolume, 100);
  RunInputFrames({Keys({}), Keys({kKeyF7, kKeyF5})});  // on again: the update goes on
  EXPECT_EQ(gMusicEnabled, 1000);
  EXPECT_EQ(gSoundVolume, 101);
}

TEST_F(InputTest, F1TogglesTheWindowSizeAndWritesTheSettingsAtOnce) {
  gSettingsLoaded = 1;
  RunInputFrames({Keys({kKeyF1}), Keys({kKeyF1})});  // held: acts once
  EXPECT_EQ(gWindowSizeMode, 1);
  ASSERT_EQ(FileSize("00.dat"), 192);
  EXPECT_EQ(ReadFile("00.dat")[1], 1);
  RunInputFrames({Keys({}), Keys({kKeyF1})});
  EXPECT_EQ(gWindowSizeMode, 0);
  EXPECT_EQ(ReadFile("00.dat")[1], 0);
}

TEST_F(InputTest, F6WritesTheEquipmentReport) {
  RunInputFrames({Keys({kKeyF6})});
  EXPECT_TRUE(FileExists("disc.txt"));
}

TEST_F(InputTest, PaneKeysChooseThePeerPane) {
  gNetShownSlot = 0;
  RunInputFrames({Keys({kKey1 + 2}), Keys({}), Keys({kKey1 + 2})});
  EXPECT_EQ(gNetShownSlot, 3);
  RunInputFrames({Keys({kKey0})});
  EXPECT_EQ(gNetShownSlot, 0);
}

TEST_F(InputTest, PaneKeysDoNothingWhileAVolumeKeyIsHeld) {
  gNetShownSlot = 0;
  RunInputFrames({Keys({kKeyF4, kKey1 + 4})});
  EXPECT_EQ(gNetShownSlot, 0);
}

// ---- Waits -------------------------------------------------------------------

TEST_F(InputTest, ConfirmWaitNeedsAFreshPressNotTheCallersHeldKey) {
  // The caller acted on Z (counter 1); Z is still held for 4 frames, then
  // released, then pressed again.
  RunInputFrames({Keys({kKeyZ})});
  KitHeadlessSetScript({Keys({kKeyZ}), Keys({kKeyZ}), Keys({kKeyZ}), Keys({kKeyZ}), Keys({}), Keys({kKeyZ})});
  int flipsBefore = KitHeadlessFlipCount();
  WaitForConfirmKey();
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 5);  // frames before the fresh press
  EXPECT_EQ(gWaitKeyMark, 0);
  EXPECT_EQ(gWaitKeyBlink, 0);
  EXPECT_EQ(gMessageVisible, 1);
}

TEST_F(InputTest, ConfirmWaitEndsOnEachActionButton) {
  for (int key : {kKeyZ, kKeyX, kKeyA, kKeyC}) {
    KitHeadlessSetScript({Keys({}), Keys({key})});
    int flipsBefore = KitHeadlessFlipCount();
    WaitForConfirmKey();
    EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 1) << "key " << key;
  }
  // Shoot does not end it.
  KitHeadlessSetScript({Keys({kKeyS}), Keys({}), Keys({kKeyZ})});
  int flipsBefore = KitHeadlessFlipCount();
  WaitForConfirmKey();
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 2);
}

TEST_F(InputTest, HeldDiagonalRunsThroughWaitsEveryFiveFrames) {
  KitHeadlessSetScript(Repeat(Keys({kKeyLeftShift}), 20));
  int flips0 = KitHeadlessFlipCount();
  WaitForConfirmKey();  // counter 1
  int flips1 = KitHeadlessFlipCount();
  WaitForConfirmKey();  // counter 6
  int flips2 = KitHeadlessFlipCount();
  EXPECT_EQ(flips1 - flips0, 0);
  EXPECT_EQ(flips2 - flips1, 4);
}

TEST_F(InputTest, ReleaseWaitReturnsWhenTheButtonsAreUp) {
  KitHeadlessSetScript({Keys({kKeyZ}), Keys({kKeyZ}), Keys({})});
  int flipsBefore = KitHeadlessFlipCount();
  WaitForKeysReleased();
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 3);
}

TEST_F(InputTest, ReleaseWaitGivesUpAfterFiftyFrames) {
  KitHeadlessSetScript(Repeat(Keys({kKeyX}), 200));
  int flipsBefore = KitHeadlessFlipCount();
  WaitForKeysReleased();
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 50);
}

TEST_F(InputTest, ClosedWindowInAWaitExitsTheProgram) {
  KitHeadlessSetScript({Keys({}), Keys({})});
  KitHeadlessRequestClose();
  WaitForConfirmKey();
  EXPECT_EQ(gExitCalls, 1);
  EXPECT_EQ(gWaitKeyMark, 0);
}

}  // namespace
