// Hold counters, the fold of keys into logical buttons, the hot keys and the
// two wait loops.
#include <gtest/gtest.h>

#include "audio/audio_state.h"
#include "frame/frame.h"
#include "frame/frame_state.h"
#include "frame/input.h"
#include "kit/kit.h"
#include "run/netchat_state.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "frame/settings_file.h"
#include "shell/shell_state.h"
#include "support/shell_fixture.h"

namespace {

// Feeds scripted key and pad frames through the input update and checks the counters and the
// settings they change. A key's counter grows by one per frame held, and keys fold into the pad
// button that a logical button is bound to, which ButtonCounter then reads. Hot keys act on the
// same counters, some on every held frame and others once per press. The wait loops take their
// frames from a script set beforehand, and the number of flips shows on which frame they ended.
// Counters carry over between calls, so many cases put in an empty frame to release a key.
class InputTest : public ShellTest {};

// Gives a script that holds the same input for n frames.
std::vector<KitScriptedFrame> Repeat(const KitScriptedFrame& f, int n) { return std::vector<KitScriptedFrame>(n, f); }

TEST_F(InputTest, CountersCountHeldFramesAndDropToZeroOnRelease) {
  RunInputFrames({Keys({kKeyZ}), Keys({kKeyZ}), Keys({kKeyZ})});
  EXPECT_EQ(gFrameState.keyCounters[kKeyZ], 3u);
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 3u);
  RunInputFrames({Keys({})});
  EXPECT_EQ(gFrameState.keyCounters[kKeyZ], 0u);
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 0u);
}

TEST_F(InputTest, KeyCounterAboutToReachTheMaximumWrapsToOne) {
  gFrameState.keyCounters[kKeyZ] = 0xFFFFFFFEu;
  RunInputFrames({Keys({kKeyZ})});
  // The next step would give 0xFFFFFFFF, the largest value. It restarts at 1 and not at 0, because
  // 0 means released and the key is still down.
  EXPECT_EQ(gFrameState.keyCounters[kKeyZ], 1u);
}

TEST_F(InputTest, KeyAndPadHeldTogetherCountAsTheLongerHold) {
  // Pad bit 4 is logical button 4's default; Z is its key.
  RunInputFrames({Keys({}, 1 << 4), Keys({}, 1 << 4), Keys({kKeyZ}, 1 << 4)});
  // The pad has been held for 3 frames and Z for 1. The longer hold counts, so the result is 3 and
  // not the sum of 4.
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 3u);
  // The empty frame drops the pad's count to zero; after it Z alone gives 2.
  RunInputFrames({Keys({}), Keys({kKeyZ}), Keys({kKeyZ})});
  EXPECT_EQ(ButtonCounter(kButtonConfirm), 2u);
}

TEST_F(InputTest, TwoLogicalButtonsOnOnePadButtonShareItsCounter) {
  // Counters belong to pad buttons, and a logical button finds its own through the binding. With
  // both bound to one pad button, holding S also counts as confirm although Z is up.
  gFrameState.buttonBindings[kButtonShoot] = gFrameState.buttonBindings[kButtonConfirm];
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
  // The fold and the lookup must both fall back to the default. If only one did, A would be
  // counted under one button and read from another.
  gFrameState.buttonBindings[kButtonMenu] = 200;
  RunInputFrames({Keys({kKeyA})});
  EXPECT_EQ(BoundPadButton(kButtonMenu), kDefaultButtonBindings[kButtonMenu]);
  EXPECT_EQ(ButtonCounter(kButtonMenu), 1u);
}

TEST_F(InputTest, InactiveWindowClearsEveryCounterAndAHeldKeyIsFreshAfterwards) {
  RunInputFrames({Keys({kKeyZ}, 1 << 5), Keys({kKeyZ}, 1 << 5)});
  KitHeadlessSetActive(false);
  // The script still holds Z and the pad button here, so the zeros come from the inactive window
  // and not from a release. Back in the active window both start at 1, as new presses.
  RunInputFrames({Keys({kKeyZ}, 1 << 5)});
  for (uint32_t c : gFrameState.keyCounters) ASSERT_EQ(c, 0u);
  for (uint32_t c : gFrameState.buttonCounters) ASSERT_EQ(c, 0u);
  KitHeadlessSetActive(true);
  RunInputFrames({Keys({kKeyZ}, 1 << 5)});
  EXPECT_EQ(gFrameState.keyCounters[kKeyZ], 1u);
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
      {kKeyF2, &gRunState.musicVolume, 70, 30, 40, &gSoundState.musicVolumeNoticeTimer},
      {kKeyF2, &gRunState.musicVolume, 70, 1, 69, &gSoundState.musicVolumeNoticeTimer},
      {kKeyF2, &gRunState.musicVolume, 2, 5, 0, &gSoundState.musicVolumeNoticeTimer},
      {kKeyF3, &gRunState.musicVolume, 148, 5, 150, &gSoundState.musicVolumeNoticeTimer},
      {kKeyF4, &gRunState.soundVolume, 3, 5, 0, &gSoundState.soundVolumeNoticeTimer},
      {kKeyF5, &gRunState.soundVolume, 253, 5, 255, &gSoundState.soundVolumeNoticeTimer},
  };
  for (const Case& c : cases) {
    *c.volume = c.start;
    gSoundState.musicVolumeNoticeTimer = gSoundState.soundVolumeNoticeTimer = 0;
    // The on and off notices start as if showing, so a sum of 0 afterwards proves that the volume
    // key cleared them.
    gSoundState.bgmOnNoticeTimer = gSoundState.bgmOffNoticeTimer = 7;
    RunInputFrames(Repeat(Keys({c.key}), c.frames));
    // Releases the key before the next row, so that no row inherits a hold from the one before.
    // The volume has to stay where the last held frame left it.
    RunInputFrames({Keys({})});
    EXPECT_EQ(*c.volume, c.expected) << "key " << c.key;
    EXPECT_EQ(*c.notice, 1) << "key " << c.key;
    EXPECT_EQ(gSoundState.bgmOnNoticeTimer + gSoundState.bgmOffNoticeTimer, 0);
  }
}

TEST_F(InputTest, VolumeKeysDoNotWriteTheSettingsFile) {
  // Set as in the F1 case below, where a write does take place, so a missing file means the volume
  // key itself wrote nothing.
  gRunState.settingsLoaded = 1;
  RunInputFrames({Keys({kKeyF3})});
  EXPECT_FALSE(FileExists("00.dat"));
}

TEST_F(InputTest, OnlyTheFirstHeldVolumeKeyActs) {
  gRunState.soundVolume = 100;
  gRunState.musicVolume = 100;
  RunInputFrames({Keys({kKeyF5, kKeyF2})});
  // One frame changes one volume: F5 takes sound from 100 to 101, and F2 is not acted on.
  EXPECT_EQ(gRunState.soundVolume, 101);
  EXPECT_EQ(gRunState.musicVolume, 100);
}

TEST_F(InputTest, MusicOffStillChangesTheMusicVolumeAndItsNotice) {
  gSoundState.musicEnabled = 0;
  gRunState.musicVolume = 50;
  RunInputFrames({Keys({kKeyF3})});
  EXPECT_EQ(gRunState.musicVolume, 51);
  EXPECT_EQ(gSoundState.musicVolumeNoticeTimer, 1);
}

TEST_F(InputTest, F7SwitchesMusicOffAndOnAgain) {
  gSoundState.nowPlayingTimer = 40;
  // The trailing empty frame brings F7's counter back to 0, so the F7 sent later is a new press.
  RunInputFrames({Keys({kKeyF7}), Keys({})});
  EXPECT_EQ(gSoundState.musicEnabled, 0);
  EXPECT_EQ(gSoundState.bgmOffNoticeTimer, 1);
  EXPECT_EQ(gSoundState.bgmOnNoticeTimer, 0);
  EXPECT_EQ(gSoundState.nowPlayingTimer, 0);
  RunInputFrames({Keys({kKeyF7})});
  EXPECT_EQ(gSoundState.musicEnabled, 1000);
  EXPECT_EQ(gSoundState.bgmOffNoticeTimer, 0);
  EXPECT_EQ(gSoundState.bgmOnNoticeTimer, 1);
}

TEST_F(InputTest, F7SwitchingOffEndsTheFramesHotKeys) {
  gRunState.soundVolume = 100;
  RunInputFrames({Keys({kKeyF7, kKeyF5})});
  EXPECT_EQ(gSoundState.musicEnabled, 0);
  // Switching off leaves the hot key update before F5 is looked at. Switching on does not, which
  // is why the same pair of keys below raises the volume to 101.
  EXPECT_EQ(gRunState.soundVolume, 100);
  RunInputFrames({Keys({}), Keys({kKeyF7, kKeyF5})});  // on again: the update goes on
  EXPECT_EQ(gSoundState.musicEnabled, 1000);
  EXPECT_EQ(gRunState.soundVolume, 101);
}

TEST_F(InputTest, F1TogglesTheWindowSizeAndWritesTheSettingsAtOnce) {
  gRunState.settingsLoaded = 1;
  RunInputFrames({Keys({kKeyF1}), Keys({kKeyF1})});  // held: acts once
  EXPECT_EQ(gRunState.windowSizeMode, 1);
  ASSERT_EQ(FileSize("00.dat"), 192);
  // Byte 1 of the file holds the window size mode.
  EXPECT_EQ(ReadFile("00.dat")[1], 1);
  RunInputFrames({Keys({}), Keys({kKeyF1})});
  EXPECT_EQ(gRunState.windowSizeMode, 0);
  EXPECT_EQ(ReadFile("00.dat")[1], 0);
}

TEST_F(InputTest, F6WritesTheEquipmentReport) {
  RunInputFrames({Keys({kKeyF6})});
  EXPECT_TRUE(FileExists("disc.txt"));
}

TEST_F(InputTest, PaneKeysChooseThePeerPane) {
  gChatState.netShownSlot = 0;
  // The key two above 1 selects slot 3, and pressing it again keeps 3, so pane keys select and do
  // not toggle. Key 0 goes back to slot 0.
  RunInputFrames({Keys({kKey1 + 2}), Keys({}), Keys({kKey1 + 2})});
  EXPECT_EQ(gChatState.netShownSlot, 3);
  RunInputFrames({Keys({kKey0})});
  EXPECT_EQ(gChatState.netShownSlot, 0);
}

TEST_F(InputTest, PaneKeysDoNothingWhileAVolumeKeyIsHeld) {
  gChatState.netShownSlot = 0;
  RunInputFrames({Keys({kKeyF4, kKey1 + 4})});
  // F4 ends the update before the pane keys are read; without it this key would have chosen slot
  // 5.
  EXPECT_EQ(gChatState.netShownSlot, 0);
}

// ---- Waits -------------------------------------------------------------------

TEST_F(InputTest, ConfirmWaitNeedsAFreshPressNotTheCallersHeldKey) {
  // The caller acted on Z (counter 1); Z is still held for 4 frames, then
  // released, then pressed again.
  RunInputFrames({Keys({kKeyZ})});
  // Z goes on from counter 1 to 5 over the four held frames, falls to 0, and returns to 1 on the
  // sixth frame. Only that last press may end the wait.
  KitHeadlessSetScript({Keys({kKeyZ}), Keys({kKeyZ}), Keys({kKeyZ}), Keys({kKeyZ}), Keys({}), Keys({kKeyZ})});
  int flipsBefore = KitHeadlessFlipCount();
  WaitForConfirmKey();
  // The frame that ends the wait is not presented, so six input frames give five flips.
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 5);  // frames before the fresh press
  EXPECT_EQ(gFrameState.waitKeyMark, 0);
  EXPECT_EQ(gFrameState.waitKeyBlink, 0);
  EXPECT_EQ(gFrameState.messageVisible, 1);
}

TEST_F(InputTest, ConfirmWaitEndsOnEachActionButton) {
  for (int key : {kKeyZ, kKeyX, kKeyA, kKeyC}) {
    // The empty frame releases the key of the previous round and is the one frame presented.
    KitHeadlessSetScript({Keys({}), Keys({key})});
    int flipsBefore = KitHeadlessFlipCount();
    WaitForConfirmKey();
    EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 1) << "key " << key;
  }
  // Shoot does not end it.
  KitHeadlessSetScript({Keys({kKeyS}), Keys({}), Keys({kKeyZ})});
  int flipsBefore = KitHeadlessFlipCount();
  WaitForConfirmKey();
  // The frame with S and the empty one are both presented; Z then ends the wait.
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
  // The counter runs on from one wait into the next. The second wait presents a frame for each of
  // 2, 3, 4 and 5 and ends at 6, so a held button passes a wait at 1, 6, 11 and so on.
  EXPECT_EQ(flips2 - flips1, 4);
}

TEST_F(InputTest, ReleaseWaitReturnsWhenTheButtonsAreUp) {
  KitHeadlessSetScript({Keys({kKeyZ}), Keys({kKeyZ}), Keys({})});
  int flipsBefore = KitHeadlessFlipCount();
  WaitForKeysReleased();
  // Unlike the confirm wait, this one also presents the frame on which it finds the buttons up:
  // two held and one released make three.
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 3);
}

TEST_F(InputTest, ReleaseWaitGivesUpAfterFiftyFrames) {
  // The script is far longer than the limit, so the wait ends by its own count and not because the
  // key came up.
  KitHeadlessSetScript(Repeat(Keys({kKeyX}), 200));
  int flipsBefore = KitHeadlessFlipCount();
  WaitForKeysReleased();
  EXPECT_EQ(KitHeadlessFlipCount() - flipsBefore, 50);
}

TEST_F(InputTest, ClosedWindowInAWaitExitsTheProgram) {
  // Neither frame holds a key, so the close request alone can end the wait. The exit is counted in
  // gExitCalls and the wait returns here, with its key mark cleared.
  KitHeadlessSetScript({Keys({}), Keys({})});
  KitHeadlessRequestClose();
  WaitForConfirmKey();
  EXPECT_EQ(gExitCalls, 1);
  EXPECT_EQ(gFrameState.waitKeyMark, 0);
}

}  // namespace
