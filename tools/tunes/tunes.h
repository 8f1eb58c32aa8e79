// The stand-in music: one short generated tune per file stem the game's music
// can ask for. The data set writes them as "data\<stem>.mid" and the program
// carries the same tunes as its "MIDI" resources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Every file stem the music code can ask for ("data\%s.mid"), sorted.
std::vector<std::string> MusicStems();
// A short looping tune, different for every stem: a Standard MIDI File.
std::vector<uint8_t> MakeMidiTune(const std::string& stem);

}  // namespace standin
