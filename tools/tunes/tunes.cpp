/*
 * Lists the music stems and composes a small MIDI file for a given stem. The stem's characters
 * seed a noise state, whose draws pick tempo, scale, instruments and notes, so the same stem gives
 * the same bytes. Notes are first gathered as events with absolute ticks, then sorted, written as
 * a track with delta times, and put behind the file header.
 */
#include "tunes.h"

#include <algorithm>
#include <set>

#include "noise.h"

namespace standin {

// The set drops duplicates, such as 990 which is also in a range below, and returns the stems in
// string order, not numeric order.
std::vector<std::string> MusicStems() {
  std::set<std::string> stems = {"0", "0_2", "099", "990", "995", "102"};
  auto range = [&](int a, int b) {
    for (int i = a; i <= b; ++i) stems.insert(std::to_string(i));
  };
  for (int id : {100, 101, 103, 104, 106, 107, 111, 112, 121, 138, 139, 142, 204, 205, 208, 308, 309, 318, 319, 321,
                 395, 396, 417, 978, 980, 981})
    stems.insert(std::to_string(id));
  range(115, 119);
  range(125, 136);
  range(200, 202);
  range(300, 305);
  range(311, 316);
  range(400, 403);
  range(405, 413);
  range(973, 976);
  range(985, 994);
  range(996, 999);
  for (int id : {105, 108, 109, 113, 114, 120, 122, 123, 124, 137, 203, 206, 207, 306, 310, 317, 320, 397, 404}) {
    stems.insert(std::to_string(id));
    stems.insert(std::to_string(id) + "_2");
  }
  stems.insert("414");
  stems.insert("415");
  return {stems.begin(), stems.end()};
}

// Each draw advances the shared noise state, so adding, removing or reordering draws changes the
// tunes that follow from it.
std::vector<uint8_t> MakeMidiTune(const std::string& stem) {
  uint32_t seed = 2166136261u;
  for (char c : stem) seed = (seed ^ static_cast<uint8_t>(c)) * 16777619u;
  Noise n{HashInts(seed, 31)};
  const int ppq = 240;
  int bpm = NoiseRange(n, 84, 156);
  bool minor = (NextNoise(n) & 1) != 0;
  int root = NoiseRange(n, 55, 67);
  static const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = minor ? kMinor : kMajor;
  static const int kLeads[8] = {80, 81, 0, 73, 11, 56, 65, 24};
  static const int kBasses[4] = {33, 38, 32, 35};
  int lead = kLeads[NoiseRange(n, 0, 7)], bass = kBasses[NoiseRange(n, 0, 3)];
  static const int kProgressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 0}, {5, 3, 0, 4}, {0, 4, 5, 3}};
  const int* prog = kProgressions[NoiseRange(n, 0, 3)];

  struct Event {
    uint32_t tick;
    std::vector<uint8_t> bytes;
  };
  std::vector<Event> ev;
  // Stores the note-on and its later note-off together, so the list is out of time order until it
  // is sorted.
  auto note = [&](uint32_t at, uint32_t len, int ch, int key, int vel) {
    ev.push_back({at, {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key), static_cast<uint8_t>(vel)}});
    ev.push_back({at + len, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key), 0}});
  };
  const int bars = 8;
  int degree = 0;
  for (int bar = 0; bar < bars; ++bar) {
    // The four chords are played twice over the eight bars.
    int chord = prog[bar % 4];
    uint32_t barTick = static_cast<uint32_t>(bar * 4 * ppq);
    // Bass: root of the chord on beats 1 and 3, fifth on 2 and 4.
    for (int beat = 0; beat < 4; ++beat) {
      // Four scale steps up is the fifth. Chord 5 gives degree 9 there, which is scale step 2 one
      // octave higher.
      int deg = chord + (beat % 2 ? 4 : 0);
      int key = root - 24 + scale[deg % 7] + 12 * (deg / 7);
      note(barTick + beat * ppq, ppq - 20, 1, key, 90);
    }
    // Melody: a walk over the scale with eighths and quarters.
    uint32_t t = 0;
    while (t < static_cast<uint32_t>(4 * ppq)) {
      uint32_t len = (NextNoise(n) % 3 == 0) ? ppq : ppq / 2;
      // Cuts a note at the bar line: a quarter starting at tick 840 of 960 keeps 120 ticks.
      if (t + len > static_cast<uint32_t>(4 * ppq)) len = 4 * ppq - t;
      degree += NoiseRange(n, -2, 2);
      degree = std::clamp(degree, -3, 9);
      // A bar opens on the chord's root, an octave up when the walk is already at 7 or above. This
      // may pass the upper limit of 9; the next step clamps it again.
      if (t == 0) degree = chord + 7 * (degree >= 7 ? 1 : 0);
      // Brings a negative degree into 0..6: -3 gives step 4, and (-3 - 4) / 7 = -1 takes it one
      // octave down.
      int d = ((degree % 7) + 7) % 7;
      int key = root + scale[d] + 12 * ((degree - d) / 7);
      // About one note in eight is left out as a rest, while the time still moves on.
      if (NextNoise(n) % 8 != 0) note(barTick + t, len - 10, 0, key, 100);
      t += len;
    }
    // A light beat on the drum channel.
    for (int beat = 0; beat < 4; ++beat) note(barTick + beat * ppq, 60, 9, beat % 2 ? 38 : 36, 70);
  }
  // Delta times need rising ticks. The stable sort keeps events of equal tick in the order they
  // were added, so the bytes do not depend on the library's sort.
  std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });

  std::vector<uint8_t> track;
  // Writes a MIDI variable-length number, high group first, with the top bit set on all but the
  // last byte: 240 becomes 0x81 0x70.
  auto varlen = [&](uint32_t v) {
    uint8_t buf[5];
    int k = 0;
    buf[k++] = static_cast<uint8_t>(v & 0x7F);
    while (v >>= 7) buf[k++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (k > 0) track.push_back(buf[--k]);
  };
  // MIDI stores the tempo as microseconds per quarter note in three bytes: 120 beats a minute
  // would give 500000, or 07 A1 20.
  uint32_t usPerQuarter = static_cast<uint32_t>(60000000 / bpm);
  varlen(0);
  track.insert(track.end(), {0xFF, 0x51, 0x03, static_cast<uint8_t>(usPerQuarter >> 16),
                             static_cast<uint8_t>(usPerQuarter >> 8), static_cast<uint8_t>(usPerQuarter)});
  varlen(0);
  track.insert(track.end(), {0xC0, static_cast<uint8_t>(lead)});
  varlen(0);
  track.insert(track.end(), {0xC1, static_cast<uint8_t>(bass)});
  uint32_t last = 0;
  for (const Event& e : ev) {
    varlen(e.tick - last);
    last = e.tick;
    track.insert(track.end(), e.bytes.begin(), e.bytes.end());
  }
  // Notes stop a little before the bar line, so the end mark is delayed to tick 7680, the full
  // eight bars.
  varlen(std::max(static_cast<uint32_t>(bars * 4 * ppq), last) - last);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});

  std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, static_cast<uint8_t>(ppq >> 8),
                              static_cast<uint8_t>(ppq & 0xFF), 'M', 'T', 'r', 'k'};
  // The chunk length is known only once the track is complete; it is written high byte first.
  uint32_t len = static_cast<uint32_t>(track.size());
  for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(len >> (8 * i)));
  out.insert(out.end(), track.begin(), track.end());
  return out;
}

}  // namespace standin
