// Sound handles and music. With SDL's "disk" audio driver the mixed output
// lands in a file, so what was heard can be checked; without a device every
// call must still behave.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/audio_fixtures.h"
#include "kit/kit.h"
#include "kit/win32.h"

namespace {

using namespace audio_fixtures;

// (<chrono> does not compile with the Shift-JIS execution character set.)
void Sleep(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// Waits until `done` holds, looking every 10 ms; false after 30 s. The disk
// driver writes in real time on a thread of its own, which a loaded machine
// may hold back far longer than the sounds last: every wait is for samples
// written, never for a time.
bool WaitFor(const std::function<bool()>& done) {
  for (int waited = 0; waited < 30000; waited += 10) {
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

// Samples of three mixer buffers (1024 stereo frames each): what may be mixed
// before a change and written after it.
constexpr size_t kLatencySamples = 3 * 1024 * 2;
// Samples of a second of the device's output (44,100 stereo frames).
constexpr size_t kSecondSamples = 44100 * 2;
// Well above the noise of any rounding, well below the test signals.
constexpr int kAudible = 1000;

int Peak(const std::vector<int16_t>& s, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  return peak;
}

class DiskAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    ASSERT_FALSE(dir_.path().empty());
    out_ = dir_ / "mixed.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
    KitAudioAllowDeviceWhenHeadless(true);
    ASSERT_TRUE(WriteBytes(dir_ / "beep.wav", MakeWav(0.25)));
    ASSERT_TRUE(WriteBytes(dir_ / "long.wav", MakeWav(2.0)));
    ASSERT_TRUE(WriteBytes(dir_ / "chord.mid", MakeMidi()));
  }
  void TearDown() override {
    KitEnd();
    KitAudioAllowDeviceWhenHeadless(false);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // Samples written so far (interleaved stereo, 16 bits).
  size_t Written() const {
    struct stat st {};
    return stat(out_.c_str(), &st) == 0 ? static_cast<size_t>(st.st_size) / 2 : 0;
  }
  // Waits until n more samples than `from` are written.
  bool WaitWritten(size_t from, size_t n) const {
    return WaitFor([&] { return Written() >= from + n; });
  }
  // The loudest sample written so far.
  int PeakSoFar() const {
    const std::vector<unsigned char> bytes = ReadBytes(out_);
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return Peak(s, 0, s.size());
  }
  // Closes the device and returns everything it wrote.
  std::vector<int16_t> Finish() {
    KitAudioEnd();
    const std::vector<unsigned char> bytes = ReadBytes(out_);
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
  }
  int LoadWav(const char* name, int buffers = 3) {
    const int h = LoadSoundMem((dir_ / name).c_str(), buffers, -1);
    EXPECT_GT(h, 0);
    EXPECT_TRUE(KitAudioHasDevice()) << "the disk driver did not open";
    return h;
  }

  ScratchDir dir_;
  std::string out_;
};

TEST_F(DiskAudio, SoundPeakFollowsTheHandleVolume) {
  // Linear gain: half the volume gives half the peak; 0 is silence.
  std::map<int, int> peaks;
  for (int volume : {255, 128, 0}) {
    const int h = LoadWav("beep.wav");
    if (volume != 255) {
      ASSERT_EQ(ChangeVolumeSoundMem(volume, h), 0);
    }
    const size_t start = Written();
    ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK, 1), 0);
    // The quarter second of the beep, and the buffers mixed before it.
    ASSERT_TRUE(WaitWritten(start, kSecondSamples / 4 + kLatencySamples)) << "the disk driver writes nothing";
    const std::vector<int16_t> s = Finish();
    ASSERT_GT(s.size(), 44100u / 2) << "the disk driver wrote too little";
    peaks[volume] = Peak(s, 0, s.size());
  }
  EXPECT_GT(peaks[255], 8 * kAudible);
  EXPECT_NEAR(peaks[128], peaks[255] / 2, peaks[255] / 10);
  EXPECT_EQ(peaks[0], 0);
}

TEST_F(DiskAudio, VolumeChangeReachesVoicesAlreadyPlaying) {
  const int h = LoadWav("beep.wav");
  const size_t start = Written();
  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_LOOP, 1), 0);
  ASSERT_TRUE(WaitWritten(start, kLatencySamples + 8192));
  const size_t mark = Written();
  ASSERT_EQ(ChangeVolumeSoundMem(0, h), 0);
  ASSERT_TRUE(WaitWritten(mark, kLatencySamples + 8192));
  const std::vector<int16_t> s = Finish();
  EXPECT_GT(Peak(s, 0, mark), 8 * kAudible);
  ASSERT_GT(s.size(), mark + kLatencySamples + 4096);
  EXPECT_EQ(Peak(s, mark + kLatencySamples, s.size()), 0);
}

TEST_F(DiskAudio, AFourthPlayRestartsTheOldestVoice) {
  const int h = LoadWav("long.wav", 3);
  const int other = LoadWav("long.wav", 1);
  ASSERT_EQ(PlaySoundMem(other, DX_PLAYTYPE_BACK, 1), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK, 1), 0);
  const std::vector<int> three = KitSoundVoiceChannels(h);
  ASSERT_EQ(three.size(), 3u);
  const std::vector<int> otherVoices = KitSoundVoiceChannels(other);
  ASSERT_EQ(otherVoices.size(), 1u);

  ASSERT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK, 1), 0);
  // The oldest voice's channel starts over and becomes the newest.
  EXPECT_EQ(KitSoundVoiceChannels(h), (std::vector<int>{three[1], three[2], three[0]}));
  EXPECT_EQ(KitSoundVoiceChannels(other), otherVoices);

  // One buffer: every play restarts the one voice.
  ASSERT_EQ(PlaySoundMem(other, DX_PLAYTYPE_BACK, 1), 0);
  EXPECT_EQ(KitSoundVoiceChannels(other), otherVoices);
}

// Plays the chord through one of the two music paths, stops it, and checks
// what was heard before and after the stop.
TEST_F(DiskAudio, MidiPlaysUntilStoppedOnBothPaths) {
  const std::string path = dir_ / "chord.mid";
  const std::string open = "open " + path + " type MPEGvideo alias music";
  struct Path {
    const char* name;
    std::function<void()> start, stop;
  };
  const Path paths[] = {
      {"command strings",
       [&] {
         ASSERT_EQ(mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
         ASSERT_EQ(mciSendStringA("setaudio music volume to 1000", nullptr, 0, nullptr), 0u);
         ASSERT_EQ(mciSendStringA("play music repeat", nullptr, 0, nullptr), 0u);
       },
       [] {
         ASSERT_EQ(mciSendStringA("stop music", nullptr, 0, nullptr), 0u);
         ASSERT_EQ(mciSendStringA("close music", nullptr, 0, nullptr), 0u);
       }},
      {"kit player",
       [&] { ASSERT_EQ(PlayMusic(path.c_str(), DX_PLAYTYPE_LOOP), 0); },
       [] { ASSERT_EQ(StopMusic(), 0); }},
  };
  for (const Path& p : paths) {
    SCOPED_TRACE(p.name);
    p.start();
    EXPECT_TRUE(KitAudioHasDevice());
    // Until the chord is heard (or 30 s: no soundfont).
    WaitFor([&] { return PeakSoFar() > kAudible; });
    const size_t mark = Written();
    p.stop();
    ASSERT_TRUE(WaitWritten(mark, kLatencySamples + 8192));
    const std::vector<int16_t> s = Finish();
    EXPECT_GT(Peak(s, 0, mark), kAudible) << "no MIDI heard (is a General MIDI soundfont installed?)";
    ASSERT_GT(s.size(), mark + kLatencySamples + 4096);
    EXPECT_EQ(Peak(s, mark + kLatencySamples, s.size()), 0);
  }
}

TEST_F(DiskAudio, MidiAtVolumeZeroIsSilent) {
  const std::string open = "open \"" + (dir_ / "chord.mid") + "\" type MPEGvideo alias music";
  ASSERT_EQ(mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
  ASSERT_EQ(mciSendStringA("setaudio music volume to 0", nullptr, 0, nullptr), 0u);
  const size_t start = Written();
  ASSERT_EQ(mciSendStringA("play music repeat", nullptr, 0, nullptr), 0u);
  ASSERT_TRUE(WaitWritten(start, kSecondSamples / 2 + kLatencySamples));
  const std::vector<int16_t> s = Finish();
  ASSERT_GT(s.size(), 44100u / 2);
  // The synthesiser dithers its output: at gain 0 that is all that is left.
  EXPECT_LE(Peak(s, 0, s.size()), 2);
}

// ---- Without a device (the headless back end) ------------------------------------

class SilentAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    KitEnd();
    ASSERT_TRUE(WriteBytes(dir_ / "beep.wav", MakeWav(0.1)));
    ASSERT_TRUE(WriteBytes(dir_ / "noise.wav", std::vector<unsigned char>(200, 0x55)));
    ASSERT_TRUE(WriteBytes(dir_ / "chord.mid", MakeMidi()));
  }
  void TearDown() override {
    KitEnd();
    KitSetFileHooks(KitFileHooks{});
  }
  ScratchDir dir_;
};

TEST_F(SilentAudio, HandlesWorkWithoutADevice) {
  const int h = LoadSoundMem((dir_ / "beep.wav").c_str());
  ASSERT_GT(h, 0);
  EXPECT_FALSE(KitAudioHasDevice());
  EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK, 1), 0);
  EXPECT_EQ(ChangeVolumeSoundMem(300, h), 0);
  EXPECT_TRUE(KitSoundVoiceChannels(h).empty());

  // Loads that fail, and what the game does with their -1.
  EXPECT_EQ(LoadSoundMem((dir_ / "missing.wav").c_str()), -1);
  EXPECT_EQ(LoadSoundMem((dir_ / "noise.wav").c_str()), -1);
  EXPECT_EQ(LoadSoundMem(nullptr), -1);
  for (int bad : {-1, 0, h + 1000}) {
    EXPECT_EQ(PlaySoundMem(bad, DX_PLAYTYPE_BACK, 1), -1);
    EXPECT_EQ(ChangeVolumeSoundMem(100, bad), -1);
  }
  EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_NORMAL, 1), -1);
  EXPECT_EQ(PlaySoundMem(h, 2, 1), -1);

  // The kit's end frees every handle.
  KitEnd();
  EXPECT_EQ(PlaySoundMem(h, DX_PLAYTYPE_BACK, 1), -1);
}

TEST_F(SilentAudio, SoundsComeThroughTheFileHooks) {
  // A reader that serves one sound from memory, as the archive does.
  static std::vector<unsigned char> packed;
  static size_t at;
  packed = MakeWav(0.1);
  KitFileHooks hooks{};
  hooks.open = [](const char* path) -> long long { return std::strcmp(path, "data\\100.wav") == 0 ? (at = 0, 7) : 0; };
  hooks.size = [](long long) -> long long { return static_cast<long long>(packed.size()); };
  hooks.read = [](void* buf, long long n, long long) -> long long {
    const size_t take = std::min(static_cast<size_t>(n), packed.size() - at);
    std::memcpy(buf, packed.data() + at, take);
    at += take;
    return static_cast<long long>(take);
  };
  hooks.close = [](long long) { return 0; };
  KitSetFileHooks(hooks);
  EXPECT_GT(LoadSoundMem("data\\100.wav", 3, -1), 0);
  EXPECT_EQ(LoadSoundMem("data\\101.wav", 3, -1), -1);
}

TEST_F(SilentAudio, MusicCallsKeepTheirStateWithoutADevice) {
  const std::string path = dir_ / "chord.mid";
  EXPECT_EQ(SelectMidiMode(DX_MIDIMODE_MCI), 0);
  EXPECT_EQ(SelectMidiMode(7), -1);
  EXPECT_EQ(PlayMusic(path.c_str(), DX_PLAYTYPE_LOOP), 0);
  EXPECT_TRUE(KitMusicStarted());
  EXPECT_EQ(SetVolumeMusic(400), 0);
  EXPECT_EQ(StopMusic(), 0);
  EXPECT_FALSE(KitMusicStarted());
  EXPECT_EQ(PlayMusic((dir_ / "beep.wav").c_str(), DX_PLAYTYPE_LOOP), -1);  // not MIDI
  EXPECT_EQ(PlayMusic((dir_ / "missing.mid").c_str(), DX_PLAYTYPE_LOOP), -1);
  EXPECT_EQ(PlayMusic(path.c_str(), DX_PLAYTYPE_NORMAL), -1);
  EXPECT_FALSE(KitMusicStarted());
}

TEST_F(SilentAudio, OneStreamIsSharedByBothMusicPaths) {
  const std::string path = dir_ / "chord.mid";
  const std::string open = "open " + path + " type MPEGvideo alias music";
  ASSERT_EQ(mciSendStringA(open.c_str(), nullptr, 0, nullptr), 0u);
  ASSERT_EQ(mciSendStringA("play music repeat", nullptr, 0, nullptr), 0u);
  EXPECT_TRUE(KitMusicStarted());
  // The kit's player takes the stream; the device's stop leaves it alone.
  ASSERT_EQ(PlayMusic(path.c_str(), DX_PLAYTYPE_LOOP), 0);
  EXPECT_EQ(mciSendStringA("stop music", nullptr, 0, nullptr), 0u);
  EXPECT_TRUE(KitMusicStarted());
  // And back: the device plays again, the kit's stop leaves it alone.
  ASSERT_EQ(mciSendStringA("play music repeat", nullptr, 0, nullptr), 0u);
  EXPECT_EQ(StopMusic(), 0);
  EXPECT_TRUE(KitMusicStarted());
  EXPECT_EQ(mciSendStringA("close music", nullptr, 0, nullptr), 0u);
  EXPECT_FALSE(KitMusicStarted());
}

}  // namespace
