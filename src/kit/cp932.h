// Shift-JIS (CP932) text: character boundaries, decoding to Unicode, UTF-8
// conversion both ways, and cutting or copying on character boundaries.
//
// A character is one byte, or two when a lead byte (0x81-0x9F, 0xE0-0xFC) is
// followed by a trail byte (0x40-0x7E, 0x80-0xFC). Trail bytes may be 0x5C
// ("\") or 0x7C ("|"): they belong to their character, so no byte scan may
// treat them as separators. A lead byte without a valid trail is a broken
// character of one byte.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline bool SjisIsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
inline bool SjisIsTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Length in bytes (1 or 2) of the character starting at s[0], of at most n
// bytes available (n >= 1). A lead byte whose trail is missing or invalid is 1.
inline size_t SjisCharLength(const char* s, size_t n) {
  if (n >= 2 && SjisIsLead(static_cast<unsigned char>(s[0])) && SjisIsTrail(static_cast<unsigned char>(s[1]))) {
    return 2;
  }
  return 1;
}

// The Unicode code point of the CP932 code (0x00-0xFF single byte, or
// lead << 8 | trail); 0 when the code holds no character (and for code 0).
char32_t Cp932CodeToUnicode(unsigned code);
// The CP932 code of a Unicode code point, or -1 when CP932 cannot hold it.
// Only exact round trips count: U+00A5 is not taken for "\".
int UnicodeToCp932Code(char32_t cp);

// Decodes the character at s (n bytes available, n >= 1) into *cp and returns
// its length in bytes. *cp = 0 when the bytes are a broken pair or a code
// with no character.
size_t Cp932DecodeChar(const char* s, size_t n, char32_t* cp);

// CP932 bytes to UTF-8. Bytes that decode to no character are dropped.
std::string Cp932ToUtf8(std::string_view cp932);
// UTF-8 to CP932. Characters CP932 cannot hold and malformed UTF-8 are
// dropped; the result says whether everything was kept.
bool Utf8ToCp932(std::string_view utf8, std::string* out);
std::string Utf8ToCp932(std::string_view utf8);

// The length of the longest prefix of the zero-terminated s that has at most
// maxBytes bytes and does not end inside a double-byte character. A lead byte
// left dangling at the end of s (its trail cut off earlier) is not kept.
size_t SjisFitLength(const char* s, size_t maxBytes);
// Cuts s in place to SjisFitLength(s, maxBytes) bytes.
void SjisTruncate(char* s, size_t maxBytes);
// Copies src into the fixed field dst of fieldSize bytes: at most
// fieldSize - 1 bytes of src, cut on a character boundary, the rest of the
// field filled with zero bytes. Does nothing when fieldSize is 0.
void SjisCopy(char* dst, size_t fieldSize, const char* src);
template <size_t N>
void SjisCopy(char (&dst)[N], const char* src) {
  SjisCopy(dst, N, src);
}
