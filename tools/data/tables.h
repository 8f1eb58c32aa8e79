// The text tables of the data folder, in Shift-JIS (the tool's narrow
// literals are compiled as CP932).
#pragma once

#include <cstdint>
#include <vector>

namespace standin {

// "data\e.dat": 20 recent names, one per CR LF line, each below 60 bytes.
std::vector<uint8_t> MakeRecentNamesFile();
// "data\n.dat": 130 appearance words (at most 9 bytes), then 19 appearance
// names of containers (at most 29 bytes), CR LF lines.
std::vector<uint8_t> MakeAppearanceNamesFile();
// "data\jails.dat": 40-byte records, record n (1..292) at offset 40n, each a
// zero-terminated text of at most 39 bytes scrambled with Unscramble40.
std::vector<uint8_t> MakeCauseNamesFile();
constexpr int kLastCauseId = 292;

}  // namespace standin
