// Music requests, the track table, the switches and their locks, the sound
// effects and the six choosers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "audio/audio_state.h"
#include "audio/music.h"
#include "data/audio.h"
#include "floors/floors_state.h"
#include "floors/monster_spawn.h"
#include "hero/hero_state.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "support/shell_fixture.h"

namespace {

// Filled by RecordCommand in the order the music code issues its commands; tests compare it by
// position.
std::vector<std::string> gCommands;
void RecordCommand(const char* command) { gCommands.push_back(command); }

class MusicTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gCommands.clear();
    gSoundState.musicCommandTrace = RecordCommand;
    // Requests, locks and the saved track live in global state, so each test starts from zero
    // rather than from what the last one left.
    gSoundState.requestedTrack = gSoundState.currentTrack = gSoundState.savedTrack = gSoundState.specialTrackLock = 0;
    gSoundState.quietTrackChange = 0;
    gSoundState.nowPlayingTimer = 0;
    std::memset(gSoundState.nowPlayingTitle, 0, sizeof gSoundState.nowPlayingTitle);
    // Area 1 makes the fallback stem "0" whatever the draw, which the tests for unlisted ids count
    // on.
    gHeroState.area = 1;
    gItemState.selItemKind = 0;
  }
  void TearDown() override {
    // Removed first, so that stopping the track adds nothing to the list.
    gSoundState.musicCommandTrace = nullptr;
    StopCurrentTrack();
    ShellTest::TearDown();
  }

  // Puts a playable file where the music code looks for this stem. A test that skips this gets the
  // missing-file path instead.
  static void WriteTune(const std::string& stem) {
    const std::vector<uint8_t> tune = standin::MakeMidiTune(stem);
    WriteFile("data/" + stem + ".mid", std::string(tune.begin(), tune.end()));
  }

  // Requests a track with the draw scripted; music off, so only the choice is made.
  static std::string StemOf(int id, int draw) {
    // The choice, the title and the current track are still made with music off; only the playing
    // is left out. The switch is set to 1000 afterwards, so a test that wants music off must turn
    // it off again after calling this.
    gSoundState.musicEnabled = 0;
    KitScriptRand({draw});
    gSoundState.requestedTrack = id;
    PlayRequestedTrack();
    gSoundState.musicEnabled = 1000;
    return gSoundState.trackStem;
  }
};

// One row of the track table: ids that share a rule. {102} with "099" and nullptr plays 099 on
// either draw, while {414, 415, 416} plays 414 on draw 0 and 415 on draw 1.
struct StemCase {
  std::vector<int> ids;
  const char* stem0;  // with draw 0; nullptr: the id itself
  const char* stem1;  // with draw 1; nullptr: as with draw 0
};

// Both ends are included, so Range(115, 119) gives five ids; a start above the end gives none.
std::vector<int> Range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}

// Concatenates in order and keeps duplicates.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// The track table, written out as the design lists it.
const std::vector<StemCase>& StemCases() {
  static const std::vector<StemCase> cases = {
      {Join({{100, 101, 103, 104, 106, 107, 111, 112}, Range(115, 119), {121}, Range(125, 136), {138, 139, 142},
             Range(200, 202), {204, 205, 208}, Range(300, 305), {308, 309}, Range(311, 316), {318, 319, 321, 395, 396},
             Range(400, 403), Range(405, 413), {417}, Range(973, 976), {978, 980, 981}, Range(985, 994),
             Range(996, 999)}),
       nullptr, nullptr},
      {{102}, "099", nullptr},
      {{393}, "990", nullptr},
      {{394}, "112", nullptr},
      {{398, 1000}, "100", nullptr},
      {{399, 982}, "115", nullptr},
      {{565}, "995", nullptr},
      {{977}, "105", nullptr},
      {{979}, "315", nullptr},
      {{983}, "203", nullptr},
      {{984}, "313", nullptr},
      {{414, 415, 416}, "414", "415"},
  };
  return cases;
}

// Tracks with a second take: draw 0 plays the id's own stem and draw 1 the same with "_2" added,
// so 105 gives 105 or 105_2.
const std::vector<int> kTwoTakes = {105, 108, 109, 113, 114, 120, 122, 123, 124, 137,
                                    203, 206, 207, 306, 310, 317, 320, 397, 404};

TEST_F(MusicTest, TrackStemForEveryId) {
  // Collects each id that has a rule, so the last loop can check that all the others fall back.
  std::set<int> listed;
  for (const StemCase& c : StemCases()) {
    for (int id : c.ids) {
      listed.insert(id);
      const std::string own = std::to_string(id);
      const std::string want0 = c.stem0 ? c.stem0 : own;
      // Resolved after want0, because an empty second stem means the same as the first, which may
      // itself be the id.
      const std::string want1 = c.stem1 ? c.stem1 : want0;
      EXPECT_EQ(StemOf(id, 0), want0) << "id " << id;
      EXPECT_EQ(StemOf(id, 1), want1) << "id " << id;
      // The current track is the requested id, not the stem it plays: 102 plays 099 and is still
      // current as 102.
      EXPECT_EQ(gSoundState.currentTrack, id);
      EXPECT_NE(gSoundState.nowPlayingTitle[0], 0) << "id " << id;
    }
  }
  for (int id : kTwoTakes) {
    listed.insert(id);
    EXPECT_EQ(StemOf(id, 0), std::to_string(id));
    // Copied into a string, since the next request overwrites the title buffer.
    const std::string title0 = gSoundState.nowPlayingTitle;
    EXPECT_EQ(StemOf(id, 1), std::to_string(id) + "_2");
    // Each take has its own title, except 310's two.
    EXPECT_EQ(title0 == gSoundState.nowPlayingTitle, id == 310) << "id " << id;
  }
  // Anything else plays the area track's stem and keeps the title.
  std::strcpy(gSoundState.nowPlayingTitle, "kept");
  // Draw 1 is used on purpose: in area 1 even that gives "0" and not "0_2". Id 0 is checked on its
  // own below.
  for (int id = 1; id <= 1100; ++id) {
    if (listed.count(id) != 0) continue;
    ASSERT_EQ(StemOf(id, 1), "0") << "id " << id;
    ASSERT_STREQ(gSoundState.nowPlayingTitle, "kept") << "id " << id;
    ASSERT_EQ(gSoundState.currentTrack, id);
  }
  EXPECT_EQ(StemOf(0, 0), "0");
  EXPECT_STREQ(gSoundState.nowPlayingTitle, "kept");
  gHeroState.area = 6;
  // Area 6 has two takes of its own track, so here the draw does matter.
  EXPECT_EQ(StemOf(0, 1), "0_2");
}

// The stand-in data set has a music file for every stem a request can ask for.
TEST_F(MusicTest, DataSetHoldsEveryStem) {
  const std::vector<std::string> stems = standin::MusicStems();
  const std::set<std::string> have(stems.begin(), stems.end());
  // Two areas, 1101 ids and two draws make 4404 requests. The assertion stops at the first missing
  // stem instead of reporting each one.
  for (int area : {1, 6}) {
    gHeroState.area = area;
    for (int id = 0; id <= 1100; ++id)
      for (int draw : {0, 1}) {
        const std::string stem = StemOf(id, draw);
        ASSERT_EQ(have.count(stem), 1u) << "id " << id << " stem " << stem;
      }
  }
}

TEST_F(MusicTest, DeviceOnePlaysTheFileByCommands) {
  // Only the second take is written, so the test also fails if the scripted draw of 1 is not
  // honoured.
  WriteTune("105_2");
  gRunState.settings.musicDevice = 1;
  gRunState.musicVolume = 70;
  KitScriptRand({1});
  gSoundState.requestedTrack = 105;
  PlayRequestedTrack();
  // The old track is stopped and closed before the alias is opened again. The volume is sent as
  // four times the setting, 70 giving 280.
  const std::vector<std::string> want = {"stop music", "close music",
                                         "open data\\105_2.mid type MPEGvideo alias music",
                                         "setaudio music volume to 280", "play music repeat"};
  EXPECT_EQ(gCommands, want);
  EXPECT_TRUE(KitMusicStarted());
  EXPECT_EQ(gSoundState.currentTrack, 105);
  // A change of track starts the notice by setting its timer to 1.
  EXPECT_EQ(gSoundState.nowPlayingTimer, 1);
}

// A missing file with no resource of its name: the fallback is tried, shows
// its box, and nothing plays; the track is current all the same.
TEST_F(MusicTest, MissingFileWithoutResourceStaysSilent) {
  gRunState.settings.musicDevice = 1;
  gRunState.musicVolume = 10;
  std::strcpy(gSoundState.tempMusicPath, "");
  // Counted beforehand because the list may already hold boxes; only the difference belongs to
  // this test.
  const size_t boxes = KitHeadlessMessageBoxes().size();
  KitScriptRand({0});
  gSoundState.requestedTrack = 300;
  PlayRequestedTrack();
  // Must stop the test when short: the checks below index up to element 5.
  ASSERT_GE(gCommands.size(), 6u);
  EXPECT_EQ(gCommands[2], "open data\\300.mid type MPEGvideo alias music");
  // The volume, 10 sent as 40, is set once after the open of the data file and again after the
  // fallback's open at index 4. Neither leads to a play command.
  EXPECT_EQ(gCommands[3], "setaudio music volume to 40");
  EXPECT_EQ(gCommands[5], "setaudio music volume to 40");
  EXPECT_EQ(std::count(gCommands.begin(), gCommands.end(), "play music repeat"), 0);
  EXPECT_EQ(KitHeadlessMessageBoxes().size(), boxes + 1);
  EXPECT_FALSE(KitMusicStarted());
  EXPECT_EQ(gSoundState.currentTrack, 300);
}

TEST_F(MusicTest, OtherDevicesAndMusicOff) {
  WriteTune("0");
  // Device 2 plays without the command strings, so the trace stays empty although music has
  // started.
  gRunState.settings.musicDevice = 2;  // the kit's own player
  gSoundState.requestedTrack = 0;
  PlayRequestedTrack();
  EXPECT_TRUE(gCommands.empty());
  EXPECT_TRUE(KitMusicStarted());
  StopCurrentTrack();
  EXPECT_FALSE(KitMusicStarted());

  // The request for track 0 still stands, but device 0 plays nothing and sends nothing.
  gRunState.settings.musicDevice = 0;
  PlayRequestedTrack();
  EXPECT_TRUE(gCommands.empty());
  EXPECT_FALSE(KitMusicStarted());

  // Music off: nothing plays, yet the track becomes current and the notice
  // starts; a quiet change leaves the notice alone.
  gRunState.settings.musicDevice = 1;
  gSoundState.musicEnabled = 0;
  gSoundState.requestedTrack = 201;
  // The requests above may have started the notice already; without this the check for 1 would
  // prove nothing.
  gSoundState.nowPlayingTimer = 0;
  PlayRequestedTrack();
  EXPECT_TRUE(gCommands.empty());
  EXPECT_EQ(gSoundState.currentTrack, 201);
  EXPECT_EQ(gSoundState.nowPlayingTimer, 1);
  gSoundState.nowPlayingTimer = 0;
  gSoundState.quietTrackChange = 1;
  // Requests 201 a second time. Only the quiet flag differs from the call above.
  PlayRequestedTrack();
  EXPECT_EQ(gSoundState.nowPlayingTimer, 0);
}

TEST_F(MusicTest, SwitchesHonourTheLocks) {
  // Only the bookkeeping is tested here, so the rows need no music files.
  gSoundState.musicEnabled = 0;
  // One row sets up the state, calls one switch and names the track that must be current
  // afterwards.
  struct Case {
    const char* what;
    void (*sw)();
    int current, lock, itemKind, area;
    int wantCurrent;  // the current track afterwards
  };
  // The lock decides, even when another track is current. 989 and 973 show that the two lists
  // differ: under 989 the item track still comes on but 993 is refused, while under 973 the way
  // back to the area is refused but 994 comes on. Going back under lock 989 returns to 989 instead
  // of 0. In area 99 the item track is neither started nor left.
  const Case kCases[] = {
      {"item track", SwitchToItemTrack, 100, 0, 395, 1, 395},
      {"item track already on", SwitchToItemTrack, 395, 0, 395, 1, 395},
      {"item track in puzzles", SwitchToItemTrack, 100, 0, 395, 99, 100},
      {"item track under 988", SwitchToItemTrack, 988, 988, 395, 1, 988},
      {"item track under 989", SwitchToItemTrack, 989, 989, 395, 1, 395},
      {"item track under 1000", SwitchToItemTrack, 1000, 1000, 395, 1, 1000},
      {"area back", RestoreAreaTrack, 395, 0, 395, 1, 0},
      {"area back to 989", RestoreAreaTrack, 395, 989, 395, 1, 989},
      {"area back, other track", RestoreAreaTrack, 300, 0, 395, 1, 300},
      {"area back under 973", RestoreAreaTrack, 395, 973, 395, 1, 395},
      {"area back in puzzles", RestoreAreaTrack, 395, 0, 395, 99, 395},
      {"994", SwitchToTrack994, 100, 0, 0, 1, 994},
      {"994 under 988", SwitchToTrack994, 988, 988, 0, 1, 988},
      {"994 under 973", SwitchToTrack994, 100, 973, 0, 1, 994},
      {"993 under 989", SwitchToTrack993, 100, 989, 0, 1, 100},
      {"991", SwitchToTrack991, 100, 0, 0, 1, 991},
      {"992", SwitchToTrack992, 100, 0, 0, 1, 992},
      {"983", SwitchToTrack983, 100, 1000, 0, 1, 983},
      {"983 under 998", SwitchToTrack983, 100, 998, 0, 1, 100},
  };
  for (const Case& c : kCases) {
    gSoundState.currentTrack = c.current;
    gSoundState.specialTrackLock = c.lock;
    gItemState.selItemKind = c.itemKind;
    gHeroState.area = c.area;
    // Cleared for each row so that a notice started by an earlier one is not counted.
    gSoundState.nowPlayingTimer = 0;
    c.sw();
    EXPECT_EQ(gSoundState.currentTrack, c.wantCurrent) << c.what;
    // The notice runs only when the track really changed: asking for 395 while 395 plays leaves
    // the timer at 0.
    EXPECT_EQ(gSoundState.nowPlayingTimer, c.wantCurrent != c.current ? 1 : 0) << c.what;
  }
  // The two lists as the design gives them.
  for (int id = 0; id <= 1100; ++id) {
    // The first list blocks the item track and the way back from it, the second the numbered
    // switches. Every id from 0 to 1100 is compared, so an extra entry fails as well as a missing
    // one.
    const std::vector<int> a = {973, 974, 975, 977, 978, 980, 981, 982, 984, 985, 986, 987, 988, 990, 996, 998, 1000};
    const std::vector<int> b = {980, 981, 982, 984, 985, 986, 987, 988, 989, 990, 996, 998};
    ASSERT_EQ(TrackLockedForItems(id), std::find(a.begin(), a.end(), id) != a.end()) << id;
    ASSERT_EQ(TrackLockedForSwitches(id), std::find(b.begin(), b.end(), id) != b.end()) << id;
  }
}

TEST_F(MusicTest, RestorePreviousTrackAfter987) {
  gSoundState.musicEnabled = 0;
  struct Case {
    int saved;
    int wantLock;
  };
  // Five saved tracks take their lock back along with the music. An ordinary track such as 300
  // clears it, and so does 988, although both lists above contain 988.
  for (Case c : {Case{981, 981}, Case{984, 984}, Case{985, 985}, Case{996, 996}, Case{998, 998}, Case{300, 0},
                 Case{988, 0}}) {
    gSoundState.currentTrack = 987;
    gSoundState.savedTrack = c.saved;
    gSoundState.specialTrackLock = 987;
    gSoundState.nowPlayingTimer = 0;
    RestorePreviousTrack();
    EXPECT_EQ(gSoundState.currentTrack, c.saved);
    EXPECT_EQ(gSoundState.specialTrackLock, c.wantLock) << c.saved;
    EXPECT_EQ(gSoundState.nowPlayingTimer, 0) << "no notice";
    // The restore changes the track quietly and must put the flag back, or the next ordinary
    // change would show no notice.
    EXPECT_EQ(gSoundState.quietTrackChange, 0);
  }
  // Away from 987 the call does nothing: 300 stays current and the saved 100 is ignored.
  gSoundState.currentTrack = 300;
  gSoundState.savedTrack = 100;
  RestorePreviousTrack();
  EXPECT_EQ(gSoundState.currentTrack, 300);
}

TEST_F(MusicTest, SoundEffectsLoadById) {
  // Both files hold the same sound and sit at the two ends of the id range, 100 and 239. The
  // handles must differ all the same, one for each file.
  const std::vector<uint8_t> wav = standin::MakeSoundWav(100);
  WriteFile("data/100.wav", std::string(wav.begin(), wav.end()));
  WriteFile("data/239.wav", std::string(wav.begin(), wav.end()));
  LoadSoundEffects();
  EXPECT_GT(gSoundState.soundHandles[100], 0);
  EXPECT_GT(gSoundState.soundHandles[239], 0);
  EXPECT_NE(gSoundState.soundHandles[100], gSoundState.soundHandles[239]);
  // An id in the range whose file is missing gets -1, while 99 lies outside the range and keeps 0.
  EXPECT_EQ(gSoundState.soundHandles[101], -1);
  EXPECT_EQ(gSoundState.soundHandles[99], 0);
  // Playing a missing effect, or an id outside 100..239, does nothing.
  PlaySoundEffect(101);
  // 99 and 240 are the nearest ids outside the range on either side. None of these calls is
  // checked for a result; the test only requires that they return.
  PlaySoundEffect(99);
  PlaySoundEffect(240);
  PlaySoundEffect(-5);
  PlaySoundEffect(100);
}

TEST_F(MusicTest, Choosers) {
  // The choosers share one signature, a kind in and a sound id out, so one table serves all six.
  struct Case {
    int (*chooser)(int);
    const char* name;
    std::vector<int> kinds;
    int sound;
  };
  // The last row of each chooser lists kinds without a rule, which get its default, such as 102
  // for a hero's attack. For items these are also the neighbours of the ranges: 749 and 1005
  // around 750 to 1004, 804 and 810 around 805 to 809. Ability kinds 47 and 67 give 0, which is no
  // playable id.
  const Case kCases[] = {
      {HeroAttackSoundId, "hero", {101, 122}, 112},
      {HeroAttackSoundId, "hero", {105}, 120},
      {HeroAttackSoundId, "hero", {107, 113, 117, 127}, 113},
      {HeroAttackSoundId, "hero", {109}, 128},
      {HeroAttackSoundId, "hero", {116}, 127},
      {HeroAttackSoundId, "hero", {128, 201}, 123},
      {HeroAttackSoundId, "hero", {103, 124, 205, 207, 301, 309}, 122},
      {HeroAttackSoundId, "hero",
       {100, 102, 104, 106, 108, 111, 112, 114, 115, 118, 119, 120, 121, 123, 203, 304, 394, 395, 397, 398, 399},
       121},
      {HeroAttackSoundId, "hero", {0, 110, 125, 126, 129, 200, 396, 400}, 102},
      {MonsterAttackSoundId, "monster", {2, 22}, 114},
      {MonsterAttackSoundId, "monster", {3, 13}, 124},
      {MonsterAttackSoundId, "monster", {9, 10}, 123},
      {MonsterAttackSoundId, "monster", {14, 66, 110, 162}, 222},
      {MonsterAttackSoundId, "monster", {17}, 155},
      {MonsterAttackSoundId, "monster", {29}, 147},
      {MonsterAttackSoundId, "monster", {44}, 223},
      {MonsterAttackSoundId, "monster", {51}, 224},
      {MonsterAttackSoundId, "monster", {122, 129, 191, 204}, 112},
      {MonsterAttackSoundId, "monster", {182}, 161},
      {MonsterAttackSoundId, "monster", {0, 1, 4, 206}, 102},
      {MonsterAbilitySoundId, "ability", {21}, 169},
      {MonsterAbilitySoundId, "ability", {56, 169}, 110},
      {MonsterAbilitySoundId, "ability", {95, 121, 126}, 176},
      {MonsterAbilitySoundId, "ability", {113, 132, 171}, 121},
      {MonsterAbilitySoundId, "ability", {136}, 194},
      {MonsterAbilitySoundId, "ability", {47, 67}, 0},
      {MonsterAbilitySoundId, "ability", {1, 48, 200}, 109},
      {MonsterShotSoundId, "monster shot", {113}, 115},
      {MonsterShotSoundId, "monster shot", {132, 151, 171}, 111},
      {MonsterShotSoundId, "monster shot", {136}, 109},
      {MonsterShotSoundId, "monster shot", {1, 114}, 103},
      {ShotSoundId, "shot", {400, 407}, 176},
      {ShotSoundId, "shot", {404}, 215},
      {ShotSoundId, "shot", {405, 406, 408, 412, 699}, 107},
      {ShotSoundId, "shot", {409, 411}, 124},
      {ShotSoundId, "shot", {413}, 161},
      {ShotSoundId, "shot", {487, 488, 489}, 169},
      {ShotSoundId, "shot", {698}, 128},
      {ShotSoundId, "shot", {0, 401, 402, 410, 414, 490}, 109},
      {ItemSoundId, "item", {750, 775, 800, 900, 1004}, 203},
      {ItemSoundId, "item", {805, 809, 854}, 204},
      {ItemSoundId, "item", {850, 851}, 205},
      {ItemSoundId, "item", {0, 749, 801, 804, 810, 852, 899, 1005}, 171},
  };
  for (const Case& c : kCases)
    for (int kind : c.kinds) EXPECT_EQ(c.chooser(kind), c.sound) << c.name << " kind " << kind;

  // The wrappers read their kinds where the game keeps them, and tolerate a
  // monster slot outside the table.
  gItemState.equippedAttackKind = 105;
  PlayHeroAttackSound();
  gHeroState.heroActionSprite = 404;
  PlayShotSound();
  gFloorState.currentMonster = 1;
  // A kind whose ability has no sound: the wrapper gets 0 and must cope with it.
  gFloorState.monsters[1].kind = 47;
  PlayMonsterAbilitySound();
  // A slot below the table, then one far above it. Using either as an index would read outside the
  // monster array.
  gFloorState.currentMonster = -3;
  PlayMonsterAbilitySound();
  gFloorState.currentMonster = 100000;
  PlayMonsterAbilitySound();
  // Puts the slot back to 0, so the value outside the table does not reach a later test.
  gFloorState.currentMonster = 0;
}

}  // namespace
