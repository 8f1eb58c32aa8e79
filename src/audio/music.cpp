/*
 * Turns a track id into a file stem and title, starts that file through one of two players, and
 * maps kinds of monsters, items and shots to effect ids. Track changes set requestedTrack and end
 * in PlayRequestedTrack, which picks the stem, starts the loop and records the id in currentTrack.
 * The guarded switches look at currentTrack and specialTrackLock before asking for a change. The
 * musicDevice setting picks the player: 1 sends command strings, 0 plays nothing, and other values
 * use the kit's music calls. LoadSoundEffects fills the handles that PlaySoundEffect and
 * ApplySoundVolume read, so it must run before them.
 */
#include "audio/music.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "audio/audio_state.h"
#include "audio/temp_music.h"
#include "catalogues/kind_sets.h"
#include "floors/floors_state.h"  // up: the ability sound by the acting monster
#include "floors/monster_spawn.h"  // up: the acting monster
#include "hero/hero_state.h"  // up: the area's track, the shot's sound
#include "items/items_state.h"  // up: the item track, the weapon's sound
#include "kit/kit.h"
#include "kit/win32_services.h"
#include "run/live_settings.h"
#include "run/run_state.h"

namespace {

// Both ends are included, so {121, 121} stands for a single id.
struct IdRange {
  int first;
  int last;
};

// Tracks whose stem is the id itself.
constexpr IdRange kOwnStemIds[] = {
    {100, 101}, {103, 104}, {106, 107}, {111, 112}, {115, 119}, {121, 121}, {125, 136},
    {138, 139}, {142, 142}, {200, 202}, {204, 205}, {208, 208}, {300, 305}, {308, 309},
    {311, 316}, {318, 319}, {321, 321}, {395, 396}, {400, 403}, {405, 413}, {417, 417},
    {973, 976}, {978, 978}, {980, 981}, {985, 994}, {996, 999},
};
// Tracks recorded twice: the id or the id with "_2", by one draw.
constexpr int kTwoTakeIds[] = {105, 108, 109, 113, 114, 120, 122, 123, 124, 137,
                               203, 206, 207, 306, 310, 317, 320, 397, 404};
// Tracks that play another track's file.
struct BorrowedStem {
  int id;
  // Text rather than a number, because "099" must keep its leading zero.
  const char* stem;
};
constexpr BorrowedStem kBorrowedStems[] = {
    {102, "099"}, {393, "990"}, {394, "112"}, {398, "100"}, {1000, "100"}, {399, "115"},
    {982, "115"}, {565, "995"}, {977, "105"}, {979, "315"}, {983, "203"}, {984, "313"},
};

// List A holds off the item track and list B the situation tracks. 989 is in B only: an item track
// may interrupt it, and RestoreAreaTrack then goes back to it.
constexpr int kLockListA[] = {973, 974, 975, 977, 978, 980, 981, 982, 984, 985, 986, 987, 988, 990, 996, 998, 1000};
constexpr int kLockListB[] = {980, 981, 982, 984, 985, 986, 987, 988, 989, 990, 996, 998};

bool InRanges(int id) {
  for (const IdRange& r : kOwnStemIds) {
    if (id >= r.first && id <= r.last) return true;
  }
  return false;
}

// The title line of a recording, named after its file stem.
void SetTitle(const char* titleKey) {
  std::snprintf(gSoundState.nowPlayingTitle, sizeof gSoundState.nowPlayingTitle, "Garneo Stand-in Ensemble - Tune %s", titleKey);
}

// The stem and title of a track id; the draw (0 or 1) picks between two
// recordings. An id the table does not list keeps the stem "0" and the title.
void ChooseTrack(int id, int draw) {
  // Resetting first means an unlisted id can't inherit the stem of the track before it.
  std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "0");
  char stem[kTrackStemBytes];
  if (id == 0) {
    // Track 0 has a second file for area 6. Both ways out leave the title as the previous track
    // set it.
    if (gHeroState.area == 6) std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "0_2");
    return;
  }
  if (InRanges(id)) {
    std::snprintf(stem, sizeof stem, "%d", id);
    std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "%s", stem);
    SetTitle(gSoundState.trackStem);
    return;
  }
  // With draw 1, id 105 gives "105_2" as stem and title; with draw 0 it gives "105".
  if (IsOneOf(id, kTwoTakeIds)) {
    if (draw == 1) {
      std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "%d_2", id);
    } else {
      std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "%d", id);
    }
    // Both takes of 310 carry the same title.
    std::snprintf(stem, sizeof stem, "%d", id);
    SetTitle(id == 310 ? stem : gSoundState.trackStem);
    return;
  }
  // Three ids share two files, and the draw alone decides: a request for 416 plays "414" or "415".
  if (id >= 414 && id <= 416) {
    std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "%s", draw == 1 ? "415" : "414");
    SetTitle(gSoundState.trackStem);
    return;
  }
  for (const BorrowedStem& b : kBorrowedStems) {
    if (b.id == id) {
      std::snprintf(gSoundState.trackStem, sizeof gSoundState.trackStem, "%s", b.stem);
      SetTitle(gSoundState.trackStem);
      return;
    }
  }
}

void SendVolumeCommand(int volume) {
  char command[64];
  std::snprintf(command, sizeof command, "setaudio music volume to %d", volume);
  SendMusicCommand(command);
}

// Opens the file as the music device; true when it opened.
bool OpenMusicFile(const char* path) {
  // The 64 extra bytes leave room for the command words around a path that fills its own 260-byte
  // buffer.
  char command[kTempPathBytes + 64];
  std::snprintf(command, sizeof command, "open %s type MPEGvideo alias music", path);
  return SendMusicCommand(command) == 0;
}

void PlayThroughCommands(const char* path) {
  // The alias "music" is used for every file, so the old device must be closed before the name can
  // be opened again.
  SendMusicCommand("stop music");
  SendMusicCommand("close music");
  const bool opened = OpenMusicFile(path);
  // The volume goes out before the play command, so the piece starts at the set level.
  SendVolumeCommand(gRunState.musicVolume * 4);
  if (opened) {
    SendMusicCommand("play music repeat");
    return;
  }
  // No such file: the program's own copy of the piece, through the
  // temporary file.
  ExtractMidiResource(path);
  const bool openedCopy = OpenMusicFile(gSoundState.tempMusicPath);
  SendVolumeCommand(gRunState.musicVolume * 4);
  if (openedCopy) SendMusicCommand("play music repeat");
}

// An id of 0 means the kind has no sound, as MonsterAbilitySoundId returns for 47 and 67.
void PlaySoundIfAny(int id) {
  if (id != 0) PlaySoundEffect(id);
}

}  // namespace

// The trace sees the command before it is sent, whether or not it succeeds. A result of 0 means
// success, which OpenMusicFile relies on.
MCIERROR SendMusicCommand(const char* command) {
  if (gSoundState.musicCommandTrace != nullptr) gSoundState.musicCommandTrace(command);
  return mciSendStringA(command, nullptr, 0, nullptr);
}

// The buffer must hold 64 bytes; longer text is cut to 63 characters and a NUL.
void FormatPath64(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, 64, format, args);
  va_end(args);
}

void PlayRequestedTrack() {
  // The draw is made on every call, even for a track with one recording or with music off, so each
  // call takes exactly one number from the generator.
  const int draw = GetRand(1);
  ChooseTrack(gSoundState.requestedTrack, draw);
  if (gSoundState.musicEnabled != 0) {
    char path[32];
    // Request 102, for example, borrows the stem "099" and plays data\099.mid.
    std::snprintf(path, sizeof path, "data\\%s.mid", gSoundState.trackStem);
    if (gRunState.settings.musicDevice == 1) {
      PlayThroughCommands(path);
    } else if (gRunState.settings.musicDevice != 0) {
      StopMusic();
      SetVolumeMusic(gRunState.musicVolume * 4);
      PlayMusic(path, DX_PLAYTYPE_LOOP);
    }
  }
  // Recorded even when music is off or no device is chosen, so the guarded switches still know
  // which track belongs to the moment.
  gSoundState.currentTrack = gSoundState.requestedTrack;
  if (gSoundState.quietTrackChange == 0) gSoundState.nowPlayingTimer = 1;
}

void PlayTrackQuietly(int track) {
  gSoundState.requestedTrack = track;
  // The flag is raised for this one call only; left set, it would silence the notice of later
  // tracks too.
  gSoundState.quietTrackChange = 1;
  PlayRequestedTrack();
  gSoundState.quietTrackChange = 0;
}

void PlayLockedTrackQuietly(int track) {
  // The lock outlasts the call: later switches check it until other code changes it.
  gSoundState.specialTrackLock = track;
  PlayTrackQuietly(track);
}

// currentTrack keeps its value, so a guarded switch to the stopped track still returns early.
void StopCurrentTrack() {
  if (gRunState.settings.musicDevice == 1) {
    SendMusicCommand("stop music");
    SendMusicCommand("close music");
  } else if (gRunState.settings.musicDevice != 0) {
    StopMusic();
  }
}

void ApplyMusicVolume() {
  if (gRunState.settings.musicDevice == 1) {
    SendVolumeCommand(gRunState.musicVolume * 4);
  } else if (gRunState.settings.musicDevice != 0) {
    SetVolumeMusic(gRunState.musicVolume);
  }
}

void ApplySoundVolume() {
  for (int id = kSoundIdFirst; id <= kSoundIdLast; ++id) {
    ChangeVolumeSoundMem(gRunState.soundVolume, gSoundState.soundHandles[id]);
  }
}

bool TrackLockedForItems(int32_t lock) { return IsOneOf(lock, kLockListA); }
bool TrackLockedForSwitches(int32_t lock) { return IsOneOf(lock, kLockListB); }

void SwitchToItemTrack() {
  // The selected item's kind serves directly as the track id. Nothing changes if that track is
  // already current, in area 99, or under a lock from list A.
  if (gSoundState.currentTrack == gItemState.selItemKind || gHeroState.area == 99 || TrackLockedForItems(gSoundState.specialTrackLock)) return;
  gSoundState.requestedTrack = gItemState.selItemKind;
  PlayRequestedTrack();
}

void RestoreAreaTrack() {
  // Acts only while the selected item's own track is current, so selItemKind must keep its value
  // between SwitchToItemTrack and this call.
  if (gHeroState.area == 99 || TrackLockedForItems(gSoundState.specialTrackLock) || gSoundState.currentTrack != gItemState.selItemKind) return;
  // A 989 lock brings back track 989; otherwise 0 asks for the area's track.
  gSoundState.requestedTrack = gSoundState.specialTrackLock == 989 ? 989 : 0;
  PlayRequestedTrack();
}

namespace {

void SwitchToSituationTrack(int track) {
  // Skipping the current track keeps repeated calls from restarting it and showing its notice
  // again.
  if (gSoundState.currentTrack == track || TrackLockedForSwitches(gSoundState.specialTrackLock)) return;
  gSoundState.requestedTrack = track;
  PlayRequestedTrack();
}

}  // namespace

void SwitchToTrack994() { SwitchToSituationTrack(994); }
void SwitchToTrack993() { SwitchToSituationTrack(993); }
void SwitchToTrack991() { SwitchToSituationTrack(991); }
void SwitchToTrack992() { SwitchToSituationTrack(992); }
void SwitchToTrack983() { SwitchToSituationTrack(983); }

void RestorePreviousTrack() {
  // Only track 987 gives way to the saved one; during any other track the call does nothing.
  if (gSoundState.currentTrack != 987) return;
  const int32_t saved = gSoundState.savedTrack;
  // These five ids are in both lock lists, so the lock is put back with the track. A saved 985
  // sets lock 985, while a saved 0 clears the lock.
  const bool locks = saved == 981 || saved == 984 || saved == 985 || saved == 996 || saved == 998;
  gSoundState.specialTrackLock = locks ? saved : 0;
  PlayTrackQuietly(saved);
}

void LoadSoundEffects() {
  char path[64];
  for (int id = kSoundIdFirst; id <= kSoundIdLast; ++id) {
    FormatPath64(path, "data\\%d.wav", id);
    // The handle is stored at the id itself, so entries 0 to 99 stay unused. Three buffers let an
    // effect overlap itself.
    gSoundState.soundHandles[id] = LoadSoundMem(path, 3, -1);
  }
}

void PlaySoundEffect(int id) {
  // The range check comes before the array access and the trace, so the trace receives only ids
  // from 100 to 239.
  if (id < kSoundIdFirst || id > kSoundIdLast) return;
  if (gSoundState.soundEffectTrace != nullptr) gSoundState.soundEffectTrace(id);
  PlaySoundMem(gSoundState.soundHandles[id], DX_PLAYTYPE_BACK, 1);
}

// Kinds not listed fall through to 102. Kind 119 lies within 118 to 121 and gives 121, while 110
// matches nothing and gives 102.
int HeroAttackSoundId(int k) {
  if (k == 101 || k == 122) return 112;
  if (k == 105) return 120;
  if (k == 107 || k == 113 || k == 117 || k == 127) return 113;
  if (k == 109) return 128;
  if (k == 116) return 127;
  if (k == 128 || k == 201) return 123;
  if (k == 103 || k == 124 || k == 205 || k == 207 || k == 301 || k == 309) return 122;
  if (k == 100 || k == 102 || k == 104 || k == 106 || k == 108 || k == 111 || k == 112 || k == 114 ||
      k == 115 || (k >= 118 && k <= 121) || k == 123 || k == 203 || k == 304 || k == 394 || k == 395 ||
      k == 397 || k == 398 || k == 399)
    return 121;
  return 102;
}

int MonsterAttackSoundId(int k) {
  if (k == 2 || k == 22) return 114;
  if (k == 3 || k == 13) return 124;
  if (k == 9 || k == 10) return 123;
  if (k == 14 || k == 66 || k == 110 || k == 162) return 222;
  if (k == 17) return 155;
  if (k == 29) return 147;
  if (k == 44) return 223;
  if (k == 51) return 224;
  if (k == 122 || k == 129 || k == 191 || k == 204) return 112;
  if (k == 182) return 161;
  return 102;
}

// The same kind can sound different here and in MonsterShotSoundId: 136 gives 194 for its ability
// and 109 for its shot.
int MonsterAbilitySoundId(int k) {
  if (k == 47 || k == 67) return 0;
  if (k == 21) return 169;
  if (k == 56 || k == 169) return 110;
  if (k == 95 || k == 121 || k == 126) return 176;
  if (k == 113 || k == 132 || k == 171) return 121;
  if (k == 136) return 194;
  return 109;
}

int MonsterShotSoundId(int k) {
  if (k == 113) return 115;
  if (k == 132 || k == 151 || k == 171) return 111;
  if (k == 136) return 109;
  return 103;
}

int ShotSoundId(int s) {
  if (s == 400 || s == 407) return 176;
  if (s == 404) return 215;
  if (s == 405 || s == 406 || s == 408 || s == 412 || s == 699) return 107;
  if (s == 409 || s == 411) return 124;
  if (s == 413) return 161;
  if (s == 487 || s == 488 || s == 489) return 169;
  if (s == 698) return 128;
  return 109;
}

// The ranges include both ends: 800 gives 203, 805 gives 204, and 801 to 804 fall between them to
// 171.
int ItemSoundId(int k) {
  if ((k >= 750 && k <= 800) || (k >= 900 && k <= 1004)) return 203;
  if ((k >= 805 && k <= 809) || k == 854) return 204;
  if (k == 850 || k == 851) return 205;
  return 171;
}

void PlayHeroAttackSound() { PlaySoundIfAny(HeroAttackSoundId(gItemState.equippedAttackKind)); }
void PlayMonsterAttackSound(int kind) { PlaySoundIfAny(MonsterAttackSoundId(kind)); }
void PlayMonsterAbilitySound() {
  // currentMonster may lie outside the table, so it is checked before it is used as an index; then
  // no sound plays.
  if (gFloorState.currentMonster < 0 || gFloorState.currentMonster >= kMaxMonsters) return;
  PlaySoundIfAny(MonsterAbilitySoundId(gFloorState.monsters[gFloorState.currentMonster].kind));
}
void PlayMonsterShotSound(int kind) { PlaySoundIfAny(MonsterShotSoundId(kind)); }
// The hero's action sprite number doubles as the shot id, so it must be set before this call.
void PlayShotSound() { PlaySoundIfAny(ShotSoundId(gHeroState.heroActionSprite)); }
void PlayItemSound(int kind) { PlaySoundIfAny(ItemSoundId(kind)); }
