// The program's resources. Until the stand-in data set supplies its tunes,
// the title tune "DATA\102.MID" is the one resource: a short melody written
// here as a Standard MIDI File.
#include <array>
#include <cstddef>
#include <span>

#include "kit/kit_resources.h"

namespace {

struct Note {
  unsigned char pitch;
  unsigned char ticks;  // below 128, so each delta time is one byte
};

constexpr Note kTitleMelody[] = {
    {60, 48}, {64, 48}, {67, 48}, {72, 96}, {67, 48}, {64, 48}, {65, 48}, {69, 48},
    {72, 48}, {77, 96}, {76, 48}, {74, 48}, {72, 48}, {71, 48}, {72, 120},
};

constexpr size_t TrackLength(size_t notes) { return 7 + 3 + 8 * notes + 4; }

// Format 0, one track, 96 ticks a quarter note at 120 beats a minute; each
// note is a note-on at velocity 100 and a note-off after its ticks.
template <size_t N>
constexpr std::array<unsigned char, 14 + 8 + TrackLength(N)> MidiFile(const Note (&notes)[N],
                                                                      unsigned char program) {
  std::array<unsigned char, 14 + 8 + TrackLength(N)> f{};
  size_t i = 0;
  auto put = [&](std::initializer_list<unsigned> bytes) {
    for (unsigned b : bytes) f[i++] = static_cast<unsigned char>(b);
  };
  const size_t track = TrackLength(N);
  put({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96});
  put({'M', 'T', 'r', 'k', (track >> 24) & 0xFF, (track >> 16) & 0xFF, (track >> 8) & 0xFF, track & 0xFF});
  put({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20});  // 500000 microseconds a quarter note
  put({0, 0xC0, program});
  for (const Note& n : notes) {
    put({0, 0x90, n.pitch, 100});
    put({n.ticks, 0x80, n.pitch, 64});
  }
  put({0, 0xFF, 0x2F, 0});
  return f;
}

constexpr auto kTitleTune = MidiFile(kTitleMelody, 0);

constexpr KitResource kResources[] = {
    {"MIDI", "DATA\\102.MID", kTitleTune.data(), kTitleTune.size()},
};

}  // namespace

std::span<const KitResource> KitResources() { return kResources; }
