// The program's "MIDI" resources: every music file the game can ask for has
// a resource of the same name carrying the data set's tune, so a missing
// music file still plays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "audio/temp_music.h"
#include "hero/hero_state.h"
#include "kit/kit.h"
#include "kit/kit_audio.h"
#include "kit/kit_resources.h"
#include "kit/win32_services.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/shell_fixture.h"
#include "tunes/tunes.h"

namespace {

// "" when the bytes are a well-formed Standard MIDI File, else the first fault.
std::string MidiFault(const std::vector<uint8_t>& m) {
  // Reads n bytes big-endian, so 00 00 00 06 at offset 4 gives 6. It checks no bounds itself: the
  // caller must have compared the offset with the size first, and n may not exceed 4.
  auto be = [&](size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | m[at + i];
    return v;
  };
  // The size test has to come first: the magic, the length and the three fields fill bytes 0 to
  // 13, and the reads here and on the next line go that far.
  if (m.size() < 14 || std::memcmp(m.data(), "MThd", 4) != 0 || be(4, 4) != 6) return "header";
  const uint32_t format = be(8, 2), tracks = be(10, 2), division = be(12, 2);
  // A format 0 file holds exactly one track, so a count of 2 is a fault there but not in formats 1
  // and 2.
  if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0) return "header fields";
  size_t pos = 14;
  for (uint32_t t = 0; t < tracks; ++t) {
    if (pos + 8 > m.size() || std::memcmp(&m[pos], "MTrk", 4) != 0) return "track chunk";
    // The end is exclusive and comes from the chunk's own length. Once it is known to lie within
    // the file, the event checks compare with it alone.
    const size_t end = pos + 8 + be(pos + 4, 4);
    if (end > m.size()) return "track length";
    size_t p = pos + 8;
    // A variable-length quantity of at most four bytes, within the track.
    auto varlen = [&](uint32_t& v) {
      // Each byte adds seven bits and its high bit says another follows: 81 48 gives 1 << 7 | 72,
      // which is 200. A fourth byte that still asks for more is a failure, as is running into the
      // end of the track.
      v = 0;
      for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        const uint8_t b = m[p++];
        v = v << 7 | (b & 0x7F);
        if (!(b & 0x80)) return true;
      }
      return false;
    };
    // The last channel status, reused when an event starts with a data byte. 0 means there is
    // none, which is the case at the start of every track.
    uint8_t running = 0;
    bool ended = false;
    while (p < end) {
      if (ended) return "events after the end of track";
      uint32_t delta = 0;
      if (!varlen(delta) || p >= end) return "delta time";
      uint8_t status = m[p];
      if (status & 0x80) {
        // Only a status byte that is present is consumed. Under running status p stays on the
        // first data byte.
        ++p;
      } else if (running) {
        status = running;
      } else {
        return "data byte without a status";
      }
      if (status == 0xFF) {
        // Meta and sysex events cancel running status, so the next event must bring its own status
        // byte.
        running = 0;
        if (p >= end || m[p] & 0x80) return "meta type";
        const uint8_t type = m[p++];
        uint32_t len = 0;
        // Comparing with the bytes left keeps a huge length from carrying p past the end. The
        // length is read first, so p already stands behind it.
        if (!varlen(len) || len > end - p) return "meta length";
        if (type == 0x2F) {
          if (len != 0) return "end of track length";
          // Only noted here: the loop's next turn reports bytes that follow, and the check after
          // the loop reports a track that never got this event.
          ended = true;
        }
        p += len;
      } else if (status == 0xF0 || status == 0xF7) {
        running = 0;
        uint32_t len = 0;
        if (!varlen(len) || len > end - p) return "sysex length";
        p += len;
      } else if (status >= 0xF0) {
        return "system message in a file";
      } else {
        running = status;
        // Program change (C0) and channel pressure (D0) carry one data byte, the other channel
        // messages two.
        const size_t n = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        if (n > end - p) return "channel message cut";
        for (size_t i = 0; i < n; ++i)
          if (m[p + i] & 0x80) return "data byte above 127";
        p += n;
      }
    }
    if (!ended) return "no end of track";
    // The next chunk must begin right where this length ended; a gap shows up as a missing track
    // magic.
    pos = end;
  }
  if (pos != m.size()) return "bytes after the last track";
  return "";
}

// Copies the resource's bytes into a vector, which is empty when the resource cannot be loaded.
std::vector<uint8_t> ResourceBytes(HRSRC r) {
  const auto* p = static_cast<const uint8_t*>(LockResource(LoadResource(nullptr, r)));
  if (!p) return {};
  return {p, p + SizeofResource(nullptr, r)};
}

// Kept at namespace scope because the trace hook is a plain function that has no fixture to write
// to.
std::vector<std::string> gCommands;
void RecordCommand(const char* command) { gCommands.push_back(command); }

class MidiResourcesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gCommands.clear();
    gSoundState.musicCommandTrace = RecordCommand;
    gSoundState.quietTrackChange = 0;
    oldArea_ = gHeroState.area;
    oldTrack_ = gSoundState.currentTrack;
  }
  void TearDown() override {
    // The hook is removed before the track is stopped, so the commands of the stop are not
    // recorded.
    gSoundState.musicCommandTrace = nullptr;
    StopCurrentTrack();
    gHeroState.area = oldArea_;
    gSoundState.currentTrack = oldTrack_;
    gSoundState.requestedTrack = 0;
    ShellTest::TearDown();
  }
  int32_t oldArea_ = 0;
  int32_t oldTrack_ = 0;
};

// Every path the music code and the title screen can open, with its stem.
std::map<std::string, std::string> PathsTheGameAsksFor() {
  std::map<std::string, std::string> paths = {{"data\\102.mid", "102"}};  // the title tune
  // With music off a request only chooses the stem, so the sweep opens no files.
  gSoundState.musicEnabled = 0;
  // Two areas are needed because an id without an entry of its own takes its stem from the area.
  for (int area : {1, 6}) {
    gHeroState.area = area;
    for (int id = 0; id <= 1100; ++id)
      for (int draw : {0, 1}) {
        // The scripted draw makes both takes of a track turn up, such as 105 and 105_2.
        KitScriptRand({draw});
        gSoundState.requestedTrack = id;
        PlayRequestedTrack();
        paths[std::string("data\\") + gSoundState.trackStem + ".mid"] = gSoundState.trackStem;
      }
  }
  gSoundState.musicEnabled = 1000;
  return paths;
}

std::string Flip(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

TEST_F(MidiResourcesTest, EveryMusicPathHasItsTuneAsAResource) {
  const std::map<std::string, std::string> paths = PathsTheGameAsksFor();
  // Guards against a sweep that gathered next to nothing and would let the loop below pass without
  // checking much.
  ASSERT_GT(paths.size(), 100u);
  for (const auto& [path, stem] : paths) {
    SCOPED_TRACE(path);
    const HRSRC r = FindResourceA(nullptr, path.c_str(), "MIDI");
    ASSERT_NE(r, nullptr);
    // Found whatever the case of the name and of the type.
    EXPECT_EQ(FindResourceA(nullptr, Flip(path).c_str(), "midi"), r);
    const std::vector<uint8_t> bytes = ResourceBytes(r);
    EXPECT_EQ(MidiFault(bytes), "");
    EXPECT_TRUE(bytes == standin::MakeMidiTune(stem)) << "the resource is not the data set's tune";
  }
}

// The table holds the data set's stems and nothing else: one resource per
// stem, named "DATA\<STEM>.MID", every tune its own.
TEST_F(MidiResourcesTest, TheTableHoldsOneTunePerStem) {
  const std::vector<std::string> stems = standin::MusicStems();
  ASSERT_EQ(KitResources().size(), stems.size());
  std::set<std::string> names;
  // Sets drop equal members, so two stems sharing one tune would make this smaller than the stem
  // list.
  std::set<std::vector<uint8_t>> tunes;
  for (const KitResource& e : KitResources()) {
    EXPECT_STREQ(e.type, "MIDI");
    names.insert(e.name);
    tunes.insert(std::vector<uint8_t>(e.data, e.data + e.size));
  }
  // The counts were equal above, so finding each stem's name also proves that no resource is left
  // over.
  for (const std::string& stem : stems) EXPECT_EQ(names.count("DATA\\" + stem + ".MID"), 1u) << stem;
  EXPECT_EQ(tunes.size(), stems.size());
}

TEST(MidiFaultCheck, CatchesBrokenFiles) {
  const std::vector<uint8_t> good = standin::MakeMidiTune("300");
  ASSERT_EQ(MidiFault(good), "");
  struct Case {
    const char* what;
    size_t at;  // byte changed, or the new length when cut
    int value;  // -1: cut the file to `at` bytes
  };
  // Byte 14 starts the track chunk, 22 is its first delta time and 23 its first status. Replacing
  // that status with 0x40 leaves a data byte with no running status. The last row turns the
  // closing FF 2F 00 into an empty text event, so the track never ends.
  const Case cases[] = {
      {"magic", 0, 'X'},         {"header length", 7, 7},      {"track count", 11, 2},
      {"track magic", 14, 'x'},  {"first status", 23, 0x40},   {"cut in the track", 40, -1},
      {"no end event", good.size() - 2, 0x01},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bad = good;
    if (c.value < 0) bad.resize(c.at);
    else bad[c.at] = static_cast<uint8_t>(c.value);
    EXPECT_NE(MidiFault(bad), "") << c.what;
  }
  std::vector<uint8_t> extra = good;
  extra.push_back(0);
  EXPECT_NE(MidiFault(extra), "");
}

// With no music file, a track plays from its resource: the tune is copied
// into the temporary file and that file is opened and played.
TEST_F(MidiResourcesTest, AMissingFilePlaysFromTheResource) {
  // The fallback writes its copy to this path, so it must be set before the track is requested.
  ASSERT_EQ(CreateTempFile(gSoundState.tempMusicPath), 0);
  const std::string temp = gSoundState.tempMusicPath;
  gRunState.settings.musicDevice = 1;
  gRunState.musicVolume = 25;
  gHeroState.area = 1;
  KitScriptRand({1});
  gSoundState.requestedTrack = 105;
  PlayRequestedTrack();
  // The failed open is still followed by a volume command, then the temporary file goes through
  // the same two steps. Volume 25 is sent as 100, four times the setting.
  const std::vector<std::string> want = {"stop music",
                                         "close music",
                                         "open data\\105_2.mid type MPEGvideo alias music",
                                         "setaudio music volume to 100",
                                         "open " + temp + " type MPEGvideo alias music",
                                         "setaudio music volume to 100",
                                         "play music repeat"};
  EXPECT_EQ(gCommands, want);
  EXPECT_TRUE(KitMusicStarted());
  const std::vector<uint8_t> tune = standin::MakeMidiTune("105_2");
  EXPECT_EQ(ReadFile(KitNativePath(temp.c_str())), std::string(tune.begin(), tune.end()));
  // Stopped before the file is deleted, so the player no longer has it open.
  StopCurrentTrack();
  DeleteFileA(temp.c_str());
  gSoundState.tempMusicPath[0] = '\0';
}

}  // namespace
