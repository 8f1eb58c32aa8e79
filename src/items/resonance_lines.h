// The second line of the resonance message: one text per resonance id (id 1,
// then 101 to 186 in order), kept scrambled in the program and made readable
// in gScrambledBlock (archive/unscramble40.h) when it is shown.
#pragma once

// The number of texts: id 1 and ids 101..186.
constexpr int kResonanceLineCount = 87;

// Copies the scrambled text of resonance `id` into gScrambledBlock and
// unscrambles it there; returns the block (a zero-terminated text of at most
// 39 bytes), or nullptr for an id without a text.
const char* UnscrambleResonanceLine(int id);
