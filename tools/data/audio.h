// Sound effects (WAV) and music (Standard MIDI Files) of the stand-in set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

constexpr int kFirstSoundId = 100;
constexpr int kLastSoundId = 239;
constexpr int kSoundRate = 22050;

// The WAV file of sound id 100..239: 16-bit mono PCM, a short effect whose
// family (menu, hit, miss, pick-up, level-up, stairs, ...) follows the id.
std::vector<uint8_t> MakeSoundWav(int id);

// Every file stem the music code can ask for ("data\%s.mid"), sorted.
std::vector<std::string> MusicStems();
// A short looping tune, different for every stem.
std::vector<uint8_t> MakeMidiTune(const std::string& stem);

}  // namespace standin
