// Sound handles and the music stream over SDL2_mixer, with a silent mode for
// machines (and tests) without an audio device.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kit/audio_internal.h"
#include "kit/backend.h"
#include "kit/kit.h"
#include "kit/kit_audio.h"

namespace {

// Also the size of channelOwner, so a channel number the mixer hands out can index that table
// directly.
constexpr int kMixChannels = 64;
constexpr int kMaxVoices = 16;
constexpr int kMusicUsers = 2;

// OpenDevice moves from kUnopened to one of the other two, and the result stands until KitAudioEnd
// sets kUnopened again.
enum class Device { kUnopened, kMixer, kSilent };

struct Sound {
  Mix_Chunk* chunk = nullptr;  // nullptr in silent mode
  int voices = 3;
  // May still list ended or taken-over channels; PruneVoices must run before the list is counted
  // or handed out.
  std::vector<int> playing;    // channels started by this handle, oldest first
};

// loaded and music are separate facts: a piece without a Mix_Music still counts as loaded, and can
// be started and halted as if it sounded.
struct MusicPiece {
  std::vector<unsigned char> bytes;  // Mix_Music reads from these
  Mix_Music* music = nullptr;        // nullptr in silent mode or when unreadable
  bool loaded = false;
  // 0 to 1000. It belongs to the user rather than the piece, so it outlasts an unload.
  int volume = 1000;
};

struct AudioState {
  Device device = Device::kUnopened;
  bool allowHeadless = false;
  // Limits the MIDI failure message to one until KitAudioEnd.
  bool midiReported = false;
  std::map<int, Sound> sounds;
  // Counted up before use, so handles start at 1 and the 0 in channelOwner means no owner.
  // KitAudioEnd does not reset it, so an old handle never comes to mean a new sound.
  int lastHandle = 0;
  int channelOwner[kMixChannels] = {};
  MusicPiece music[kMusicUsers];
  int streamUser = -1;  // the user whose piece the stream plays, -1 none
};

// Never destroyed: exit handlers may still reach the kit.
AudioState& Audio() {
  static auto* state = new AudioState;
  return *state;
}

// The first General MIDI soundfont present: SDL_SOUNDFONTS when set, else the
// usual Debian places. Empty when there is none.
std::string ChooseSoundFont() {
  if (const char* env = std::getenv("SDL_SOUNDFONTS"); env && *env) return env;
  static const char* const kCandidates[] = {
      "/usr/share/sounds/sf2/default-GM.sf2",
      "/usr/share/sounds/sf2/TimGM6mb.sf2",
      "/usr/share/sounds/sf2/FluidR3_GM.sf2",
  };
  for (const char* path : kCandidates) {
    struct stat st {};
    // stat follows symbolic links, so a link to a soundfont file is accepted too.
    if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return {};
}

void OpenDevice() {
  AudioState& a = Audio();
  if (a.device != Device::kUnopened) return;
  // Set first, so that each early return below leaves the kit silent and later calls do not try
  // the device again.
  a.device = Device::kSilent;
  if (!KitActiveBackend().WantsAudio() && !a.allowHeadless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "Audio: no sound device (%s); playing without sound\n", SDL_GetError());
    return;
  }
  // The opening goes on whatever MIDI support is found; a lack of it shows up when KitMusicLoad
  // gets no Mix_Music.
  Mix_Init(MIX_INIT_MID);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "Audio: no sound device (%s); playing without sound\n", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kMixChannels);
  const std::string font = ChooseSoundFont();
  Mix_SetSoundFonts(font.empty() ? nullptr : font.c_str());
  a.device = Device::kMixer;
}

bool HasMixer() {
  // Opens the device on first need, unlike KitAudioHasDevice, which only looks.
  OpenDevice();
  return Audio().device == Device::kMixer;
}

// SDL's own WAV reader stands in for the mixer when no device is open, so a
// file that would not load with a device does not load without one either.
bool IsReadableWave(const std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec format{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close rw itself, on failure as well, so no path here has to.
  if (!SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) return false;
  SDL_FreeWAV(buf);
  return true;
}

// Drops the voices that have ended or whose channel another handle took.
void PruneVoices(int handle, Sound& s) {
  const AudioState& a = Audio();
  // Mix_Playing alone is not enough: once a voice ends, the mixer may give its channel to another
  // handle, whose sound would then be counted here. Both callers return first when there is no
  // chunk, so the mixer is open at this point.
  std::erase_if(s.playing, [&](int ch) { return a.channelOwner[ch] != handle || !Mix_Playing(ch); });
}

// Maps 0..1000 to the mixer's 0..128, rounding down: 500 gives 64, and anything below 8 gives 0.
int MixerVolume(int volume1000) { return std::clamp(volume1000, 0, 1000) * MIX_MAX_VOLUME / 1000; }

}  // namespace

// ---- Sound handles -------------------------------------------------------------

int LoadSoundMem(const char* path, int bufferNum, int unionHandle) {
  if (!path) return -1;
  std::vector<unsigned char> bytes;
  if (!KitReadWholeFile(path, bytes) || bytes.empty()) return -1;
  Sound s;
  s.voices = std::clamp(bufferNum, 1, kMaxVoices);
  if (HasMixer()) {
    // The mixer decodes the wave into a chunk of its own, so bytes may go away on return. Music
    // differs: its bytes must stay.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    s.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!s.chunk) return -1;
  } else if (!IsReadableWave(bytes)) {
    return -1;
  }
  AudioState& a = Audio();
  const int handle = ++a.lastHandle;
  a.sounds.emplace(handle, std::move(s));
  return handle;
}

int PlaySoundMem(int handle, int playType, int topPositionFlag) {
  AudioState& a = Audio();
  auto it = a.sounds.find(handle);
  if (it == a.sounds.end()) return -1;
  if (playType != DX_PLAYTYPE_BACK && playType != DX_PLAYTYPE_LOOP) return -1;
  Sound& s = it->second;
  // In silent mode a valid call succeeds without a sound; an unknown handle or a wrong play type
  // has already failed above.
  if (!s.chunk) return 0;
  PruneVoices(handle, s);
  int channel = -1;
  // With three voices, the fourth overlapping play halts the first and reuses its channel. Below
  // the limit channel stays -1, which lets the mixer pick a free one.
  if (static_cast<int>(s.playing.size()) >= s.voices) {
    // All the handle's voices sound: the oldest starts over.
    channel = s.playing.front();
    s.playing.erase(s.playing.begin());
    Mix_HaltChannel(channel);
  }
  // The last argument counts repeats: -1 loops without end, 0 plays once. With no free channel the
  // mixer returns -1 and so does this function.
  channel = Mix_PlayChannel(channel, s.chunk, playType == DX_PLAYTYPE_LOOP ? -1 : 0);
  if (channel < 0 || channel >= kMixChannels) return -1;
  // Overwriting the owner is what makes PruneVoices drop this channel from the handle that had it
  // before. Adding it at the back keeps the list oldest first.
  a.channelOwner[channel] = handle;
  s.playing.push_back(channel);
  return 0;
}

// The volume runs from 0 to 255 and holds for the whole handle, not one voice: 255 gives the
// mixer's 128, and 128 gives 64.
int ChangeVolumeSoundMem(int volume, int handle) {
  AudioState& a = Audio();
  auto it = a.sounds.find(handle);
  if (it == a.sounds.end()) return -1;
  // The chunk's volume is read while mixing, so voices already playing follow.
  if (it->second.chunk) Mix_VolumeChunk(it->second.chunk, std::clamp(volume, 0, 255) * MIX_MAX_VOLUME / 255);
  return 0;
}

std::vector<int> KitSoundVoiceChannels(int handle) {
  auto it = Audio().sounds.find(handle);
  if (it == Audio().sounds.end() || !it->second.chunk) return {};
  PruneVoices(handle, it->second);
  return it->second.playing;
}

// ---- The music stream ------------------------------------------------------------

bool KitIsMidi(const std::vector<unsigned char>& bytes) {
  // 14 bytes is the smallest whole header chunk: 4 for the tag, 4 for the length and 6 of data.
  return bytes.size() >= 14 && std::memcmp(bytes.data(), "MThd", 4) == 0;
}

bool KitMusicLoad(KitMusicUser user, std::vector<unsigned char> bytes) {
  // Tested before the unload, so bytes that are not MIDI leave the user's present piece loaded and
  // playing.
  if (!KitIsMidi(bytes)) return false;
  KitMusicUnload(user);
  MusicPiece& p = Audio().music[user];
  // The bytes must be in their final place before the mixer gets a pointer to them, since it goes
  // on reading there while the piece plays.
  p.bytes = std::move(bytes);
  p.loaded = true;
  if (HasMixer()) {
    SDL_RWops* rw = SDL_RWFromConstMem(p.bytes.data(), static_cast<int>(p.bytes.size()));
    p.music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!p.music && !Audio().midiReported) {
      Audio().midiReported = true;
      std::fprintf(stderr, "Audio: MIDI cannot be played (%s); music is silent\n", Mix_GetError());
    }
  }
  return true;
}

void KitMusicUnload(KitMusicUser user) {
  AudioState& a = Audio();
  MusicPiece& p = a.music[user];
  // The order matters: stop the stream, free the Mix_Music, and only then drop the bytes it reads
  // from.
  KitMusicHalt(user);
  if (p.music) Mix_FreeMusic(p.music);
  p.music = nullptr;
  p.bytes.clear();
  p.loaded = false;
}

bool KitMusicPlay(KitMusicUser user, bool loop) {
  AudioState& a = Audio();
  MusicPiece& p = a.music[user];
  if (!p.loaded) return false;
  // There is one stream for all users, so starting a piece takes it away from the other user.
  if (a.streamUser >= 0 && a.streamUser != user) KitMusicHalt(static_cast<KitMusicUser>(a.streamUser));
  a.streamUser = user;
  if (p.music) {
    // Set before the start so that the piece does not begin at the other user's volume, and again
    // once it is playing. Mix_PlayMusic counts plays, so 1 means once here, where Mix_PlayChannel
    // takes 0.
    Mix_VolumeMusic(MixerVolume(p.volume));
    Mix_PlayMusic(p.music, loop ? -1 : 1);
    Mix_VolumeMusic(MixerVolume(p.volume));
  }
  return true;
}

void KitMusicHalt(KitMusicUser user) {
  AudioState& a = Audio();
  // A user who does not hold the stream cannot stop the other's music.
  if (a.streamUser != user) return;
  if (a.device == Device::kMixer) Mix_HaltMusic();
  a.streamUser = -1;
}

void KitMusicVolume(KitMusicUser user, int volume) {
  AudioState& a = Audio();
  // Kept even while the user is not playing; KitMusicPlay applies it at the next start.
  a.music[user].volume = std::clamp(volume, 0, 1000);
  if (a.streamUser == user && a.device == Device::kMixer) Mix_VolumeMusic(MixerVolume(a.music[user].volume));
}

bool KitMusicStarted() {
  const AudioState& a = Audio();
  // With a Mix_Music the mixer is asked. Without one no end can be seen, so the piece counts as
  // started until it is halted.
  if (a.streamUser < 0) return false;
  // A piece played once ends by itself.
  if (a.device == Device::kMixer && a.music[a.streamUser].music) return Mix_PlayingMusic() != 0;
  return true;
}

// ---- The kit's music calls -----------------------------------------------------------

int SelectMidiMode(int mode) { return mode == DX_MIDIMODE_MCI || mode == DX_MIDIMODE_DM ? 0 : -1; }

int PlayMusic(const char* path, int playType) {
  if (!path || (playType != DX_PLAYTYPE_BACK && playType != DX_PLAYTYPE_LOOP)) return -1;
  std::vector<unsigned char> bytes;
  if (!KitReadWholeFile(path, bytes)) return -1;
  // The old piece is replaced only once the file has been read and recognised, so a failed call
  // leaves the current music playing.
  if (!KitMusicLoad(kKitMusicKit, std::move(bytes))) return -1;
  KitMusicPlay(kKitMusicKit, playType == DX_PLAYTYPE_LOOP);
  return 0;
}

int StopMusic() {
  // Unloads rather than halts, so the music can only come back through a new PlayMusic.
  KitMusicUnload(kKitMusicKit);
  return 0;
}

int SetVolumeMusic(int volume) {
  KitMusicVolume(kKitMusicKit, volume);
  return 0;
}

// ---- Device ---------------------------------------------------------------------------

void KitAudioEnd() {
  AudioState& a = Audio();
  KitMciReset();
  // Music and chunks are freed while the mixer is still open, and all channels are halted before
  // the chunks they play are freed.
  for (int u = 0; u < kMusicUsers; ++u) KitMusicUnload(static_cast<KitMusicUser>(u));
  a.music[kKitMusicKit].volume = 1000;
  if (a.device == Device::kMixer) Mix_HaltChannel(-1);
  for (auto& [handle, s] : a.sounds)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  a.sounds.clear();
  std::fill(std::begin(a.channelOwner), std::end(a.channelOwner), 0);
  if (a.device == Device::kMixer) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // Lets the next HasMixer try the device afresh, also after a silent run.
  a.device = Device::kUnopened;
  a.midiReported = false;
}

bool KitAudioHasDevice() { return Audio().device == Device::kMixer; }

// Takes effect only if set before the first load opens the device, because OpenDevice decides
// once.
void KitAudioAllowDeviceWhenHeadless(bool allow) { Audio().allowHeadless = allow; }
