// Game texts the program keeps scrambled: each is stored as ten 32-bit words
// that Unscramble40 turns into a zero-terminated Shift-JIS text of at most 39
// bytes. The words are made from plain literals at compile time, so the table
// in scrambled_texts.cpp reads as text and the program holds only the
// scrambled words.
//
// Adding rows: put one line per text into kScrambledTextRows in
// scrambled_texts.cpp, in the section of its set,
//
//   {ScrambledSet::kResonance, 101, ScrambleText("...")},
//
// A literal longer than 39 bytes (in Shift-JIS, the program's text encoding)
// does not compile. A set that needs a new kind of text gets its own
// enumerator below. Ids are the set's own (a cause id, a resonance id); a set
// holds each id at most once.
//
// Reading: UnscrambleTableText(set, id) copies the row's words into the work
// block gArchiveState.scrambledBlock (archive/unscramble40.h), unscrambles them there and
// returns the text. The block is overwritten by the next call; copy the text
// out before it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "archive/unscramble40.h"  // Unscramble40, its words and the work block gArchiveState.scrambledBlock

// One scrambled text: the ten little-endian words of its 40-byte block.
struct ScrambledText {
  uint32_t words[10];
};

// The text of a literal as the program stores it: the bytes zero-padded to
// 40, then scrambled (Unscramble40 is its own inverse).
template <size_t N>
consteval ScrambledText ScrambleText(const char (&text)[N]) {
  static_assert(N <= 40, "a scrambled text holds at most 39 bytes and its zero");
  unsigned char block[40] = {};
  for (size_t i = 0; i + 1 < N; ++i) block[i] = static_cast<unsigned char>(text[i]);
  ScrambledText out{};
  for (int w = 0; w < 10; ++w) {
    const uint32_t word = static_cast<uint32_t>(block[4 * w]) | static_cast<uint32_t>(block[4 * w + 1]) << 8 |
                          static_cast<uint32_t>(block[4 * w + 2]) << 16 |
                          static_cast<uint32_t>(block[4 * w + 3]) << 24;
    out.words[w] = word ^ (w < 8 ? kScramblePattern[w % 4] : kScrambleTailWord);
  }
  return out;
}

// The sets of texts in the table.
enum class ScrambledSet : uint8_t {
  // The run's endings and special causes, by cause id: 300 to 334 replace
  // the result line of a run, 340 to 356 are cause texts.
  kRunEnd = 1,
  // The second line of the resonance message, by resonance id (1, then 101
  // to 186).
  kResonance = 2,
  // The titles of the Secret Factor list, by story event 0..15 and 30..50.
  kSecretFactor = 3,
};

struct ScrambledTextRow {
  ScrambledSet set;
  int16_t id;
  ScrambledText text;
};

// Unscrambles the text of (set, id) into gArchiveState.scrambledBlock and returns it;
// nullptr when the table has no such row (the block is then all zero).
const char* UnscrambleTableText(ScrambledSet set, int id);
