#include "kit/cp932.h"

#include <iconv.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Both directions for the whole of CP932 (every code is in the Basic
// Multilingual Plane). Filled once, from glibc's "CP932" converter, so the
// NEC and IBM extensions and Microsoft's choices (0x8160 -> U+FF5E,
// 0x815C -> U+2015) come out as Windows has them.
struct Cp932Tables {
  char16_t toUnicode[0x10000] = {};  // by code; 0 = no character
  uint16_t toCode[0x10000] = {};     // by code point; 0 = none (U+0000 aside)
};

// Converts one CP932 code with iconv; 0 when it holds no character.
char32_t ConvertOne(iconv_t cd, const unsigned char* bytes, size_t n) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {static_cast<char>(bytes[0]), n > 1 ? static_cast<char>(bytes[1]) : '\0'};
  unsigned char outBuf[8] = {};
  char* inPtr = in;
  size_t inLeft = n;
  char* outPtr = reinterpret_cast<char*>(outBuf);
  size_t outLeft = sizeof outBuf;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
      sizeof outBuf - outLeft != 4) {
    return 0;
  }
  char32_t cp = static_cast<char32_t>(outBuf[0] | outBuf[1] << 8 | outBuf[2] << 16 | outBuf[3] << 24);
  return cp <= 0xFFFF ? cp : 0;
}

// The code iconv prefers for a code point (several codes may share one).
int PreferredCode(iconv_t cd, char32_t cp) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  unsigned char in[4] = {static_cast<unsigned char>(cp), static_cast<unsigned char>(cp >> 8),
                         static_cast<unsigned char>(cp >> 16), static_cast<unsigned char>(cp >> 24)};
  unsigned char outBuf[4] = {};
  char* inPtr = reinterpret_cast<char*>(in);
  size_t inLeft = sizeof in;
  char* outPtr = reinterpret_cast<char*>(outBuf);
  size_t outLeft = sizeof outBuf;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) {
    return -1;
  }
  size_t n = sizeof outBuf - outLeft;
  if (n == 1) return outBuf[0];
  if (n == 2) return outBuf[0] << 8 | outBuf[1];
  return -1;
}

std::unique_ptr<Cp932Tables> BuildTables() {
  auto t = std::make_unique<Cp932Tables>();
  iconv_t dec = iconv_open("UTF-32LE", "CP932");
  if (dec == reinterpret_cast<iconv_t>(-1)) {
    // No converter installed: ASCII and the half-width katakana still read.
    for (unsigned b = 1; b < 0x80; ++b) t->toUnicode[b] = static_cast<char16_t>(b);
    for (unsigned b = 0xA1; b <= 0xDF; ++b) t->toUnicode[b] = static_cast<char16_t>(0xFF61 + (b - 0xA1));
  } else {
    for (unsigned b = 1; b < 0x100; ++b) {
      if (SjisIsLead(static_cast<unsigned char>(b))) continue;
      unsigned char bytes[1] = {static_cast<unsigned char>(b)};
      t->toUnicode[b] = static_cast<char16_t>(ConvertOne(dec, bytes, 1));
    }
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!SjisIsLead(static_cast<unsigned char>(lead))) continue;
      for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
        if (!SjisIsTrail(static_cast<unsigned char>(trail))) continue;
        unsigned char bytes[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
        t->toUnicode[lead << 8 | trail] = static_cast<char16_t>(ConvertOne(dec, bytes, 2));
      }
    }
    iconv_close(dec);
  }

  // Reverse: the first code wins, except where several codes share a code
  // point; there the converter's own choice is taken.
  std::vector<uint8_t> shared(0x10000);
  for (unsigned code = 1; code < 0x10000; ++code) {
    char16_t u = t->toUnicode[code];
    if (u == 0) continue;
    if (t->toCode[u] == 0) {
      t->toCode[u] = static_cast<uint16_t>(code);
    } else {
      shared[u] = 1;
    }
  }
  iconv_t enc = iconv_open("CP932", "UTF-32LE");
  if (enc != reinterpret_cast<iconv_t>(-1)) {
    for (unsigned u = 1; u < 0x10000; ++u) {
      if (!shared[u]) continue;
      int code = PreferredCode(enc, u);
      if (code > 0 && t->toUnicode[code] == u) t->toCode[u] = static_cast<uint16_t>(code);
    }
    iconv_close(enc);
  }
  return t;
}

// Never destroyed, so paths still convert in exit handlers.
const Cp932Tables& Tables() {
  static const Cp932Tables* tables = BuildTables().release();
  return *tables;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when malformed
// (overlong forms, surrogates and values past U+10FFFF included).
size_t DecodeUtf8(std::string_view s, size_t i, char32_t* cp) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b = byte(i);
  size_t len;
  char32_t v;
  char32_t min;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if ((b & 0xE0) == 0xC0) {
    len = 2, v = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3, v = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4, v = b & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    v = v << 6 | (byte(i + k) & 0x3F);
  }
  if (v < min || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  *cp = v;
  return len;
}

}  // namespace

char32_t Cp932CodeToUnicode(unsigned code) { return code < 0x10000 ? Tables().toUnicode[code] : 0; }

int UnicodeToCp932Code(char32_t cp) {
  if (cp == 0) return 0;
  if (cp >= 0x10000) return -1;
  uint16_t code = Tables().toCode[cp];
  return code != 0 ? code : -1;
}

size_t Cp932DecodeChar(const char* s, size_t n, char32_t* cp) {
  size_t len = SjisCharLength(s, n);
  auto b0 = static_cast<unsigned char>(s[0]);
  if (len == 2) {
    *cp = Cp932CodeToUnicode(b0 << 8 | static_cast<unsigned char>(s[1]));
  } else {
    *cp = SjisIsLead(b0) ? 0 : Cp932CodeToUnicode(b0);
  }
  return len;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  out.reserve(cp932.size() * 3 / 2);
  size_t i = 0;
  while (i < cp932.size()) {
    char32_t cp;
    size_t len = Cp932DecodeChar(cp932.data() + i, cp932.size() - i, &cp);
    if (cp != 0 || (len == 1 && cp932[i] == '\0')) AppendUtf8(out, cp);
    i += len;
  }
  return out;
}

bool Utf8ToCp932(std::string_view utf8, std::string* out) {
  out->clear();
  bool whole = true;
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp;
    size_t len = DecodeUtf8(utf8, i, &cp);
    if (len == 0) {
      whole = false;
      ++i;
      continue;
    }
    i += len;
    int code = UnicodeToCp932Code(cp);
    if (code < 0) {
      whole = false;
    } else if (code > 0xFF) {
      *out += static_cast<char>(code >> 8);
      *out += static_cast<char>(code & 0xFF);
    } else {
      *out += static_cast<char>(code);
    }
  }
  return whole;
}

std::string Utf8ToCp932(std::string_view utf8) {
  std::string out;
  Utf8ToCp932(utf8, &out);
  return out;
}

size_t SjisFitLength(const char* s, size_t maxBytes) {
  // Reads no byte at or past s[maxBytes], so s may be an unterminated field.
  size_t i = 0;
  while (i < maxBytes && s[i] != '\0') {
    if (!SjisIsLead(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    if (i + 1 >= maxBytes) break;  // the pair would not fit
    auto trail = static_cast<unsigned char>(s[i + 1]);
    if (trail == 0) break;  // dangling lead: its trail was cut off
    i += SjisIsTrail(trail) ? 2 : 1;
  }
  return i;
}

void SjisTruncate(char* s, size_t maxBytes) { s[SjisFitLength(s, maxBytes)] = '\0'; }

void SjisCopy(char* dst, size_t fieldSize, const char* src) {
  if (fieldSize == 0) return;
  size_t n = SjisFitLength(src, fieldSize - 1);
  std::memmove(dst, src, n);
  std::memset(dst + n, 0, fieldSize - n);
}
