// The real back end on a machine whose audio device cannot be opened: the
// game starts and runs, sounds and music calls succeed silently, and the
// missing device is reported once on stderr.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/audio_fixtures.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/win32.h"

namespace {

using namespace audio_fixtures;

// Runs the same start-up and audio calls on the SDL back end twice, once with a driver name SDL
// does not know and once with its dummy driver. The fixture selects the back end through the
// environment, writes a small wave and MIDI file to a scratch directory and restores the audio
// driver afterwards. Each test sets SDL_AUDIODRIVER and starts capturing stderr before KitInit,
// then checks whether a device is reported and how often the message was printed.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class AudioOnRealBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run)";
    setenv("GARNEO_BACKEND", "sdl", 1);
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) oldDriver_ = old;
    KitEnd();
    // Confirms that the variable took effect; on the headless back end these tests would say
    // nothing about real devices.
    ASSERT_FALSE(KitIsHeadless());
    ASSERT_TRUE(WriteBytes(dir_ / "beep.wav", MakeWav(0.1)));
    ASSERT_TRUE(WriteBytes(dir_ / "tune.mid", MakeMidi()));
  }
  void TearDown() override {
    KitEnd();
    if (oldDriver_.empty()) {
      unsetenv("SDL_AUDIODRIVER");
    } else {
      setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
    }
  }
  // Start-up and one title frame's worth of audio calls.
  void RunLikeTheTitle() {
    ASSERT_EQ(KitInit(), 0);
    ASSERT_EQ(SetVolumeMusic(280), 0);
    const int a = LoadSoundMem((dir_ / "beep.wav").c_str(), 3, -1);
    // The same file a second time: both loads must give a valid handle, with or without a device.
    const int b = LoadSoundMem((dir_ / "beep.wav").c_str(), 3, -1);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(ChangeVolumeSoundMem(40, a), 0);
    EXPECT_EQ(PlaySoundMem(a, DX_PLAYTYPE_BACK, 1), 0);
    const std::string open = "open " + (dir_ / "tune.mid") + " type MPEGvideo alias music";
    EXPECT_EQ(mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
    // Names the alias given by the open command, so it has to come after it. An MCI result of 0
    // means success.
    EXPECT_EQ(mciSendStringA("play music repeat", nullptr, 0, nullptr), 0u);
    EXPECT_EQ(ProcessMessage(), 0);
    EXPECT_EQ(ScreenFlip(), 0);
  }

  ScratchDir dir_;
  std::string oldDriver_;
};

TEST_F(AudioOnRealBackend, NoDeviceMeansNoSoundReportedOnce) {
  setenv("SDL_AUDIODRIVER", "garneo_no_such_device", 1);
  ::testing::internal::CaptureStderr();
  RunLikeTheTitle();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(KitAudioHasDevice());
  // Exactly one, although loads, a play and music all went through without a device.
  EXPECT_EQ(Count(err, "no sound device"), 1) << err;
}

TEST_F(AudioOnRealBackend, ADeviceOpensWithTheRealBackend) {
  // SDL's dummy driver opens without sound hardware and discards what is played.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ::testing::internal::CaptureStderr();
  RunLikeTheTitle();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(KitAudioHasDevice());
  EXPECT_EQ(Count(err, "no sound device"), 0) << err;
}

}  // namespace
