// Sound effects (WAV) and music (Standard MIDI Files) of the stand-in set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tunes/tunes.h"  // the tracks: MusicStems, MakeMidiTune

namespace standin {

constexpr int kFirstSoundId = 100;
constexpr int kLastSoundId = 239;
constexpr int kSoundRate = 22050;

// The WAV file of sound id 100..239: 16-bit mono PCM, a short effect whose
// family (menu, hit, miss, pick-up, level-up, stairs, ...) follows the id.
std::vector<uint8_t> MakeSoundWav(int id);

}  // namespace standin
