// The archive key, the scramble, search names, the block decoder and encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/archive_format.h"
#include "archive_fixture.h"

namespace {

// Returns the derived key as a vector, so that two keys compare by value and a failed check prints
// their bytes. A null string goes to MakeArchiveKey as it is.
std::vector<uint8_t> KeyBytes(const char* s) {
  ArchiveKey k;
  MakeArchiveKey(s, &k);
  return std::vector<uint8_t>(k.bytes, k.bytes + kArchiveKeySize);
}

TEST(ArchiveKey, ShortStringsRepeatLongOnesAreCut) {
  EXPECT_EQ(KeyBytes("abcde"), KeyBytes("abcdeabcdeab"));  // two whole copies and two characters
  EXPECT_EQ(KeyBytes("abcdefghijklmnop"), KeyBytes("abcdefghijkl"));
  EXPECT_EQ(KeyBytes("x"), KeyBytes("xxxxxxxxxxxx"));
  // The two strings differ in their twelfth character alone, which shows that the last position
  // before the cut still counts.
  EXPECT_NE(KeyBytes("abcdefghijkl"), KeyBytes("abcdefghijkm"));
  // Every position goes through its own transform: a key of one repeated
  // byte does not come out as twelve equal bytes.
  std::vector<uint8_t> k = KeyBytes("xxxxxxxxxxxx");
  EXPECT_NE(std::count(k.begin(), k.end(), k[0]), 12);
}

TEST(ArchiveKey, NoStringAndEmptyStringUseTheDefaultFill) {
  EXPECT_EQ(KeyBytes(nullptr), KeyBytes(""));
  // The fill table has no terminator of its own, so the string is built with an explicit length.
  // It then reaches KeyBytes as a C string, like any other key.
  std::string fill(reinterpret_cast<const char*>(kArchiveDefaultKeyFill), kArchiveKeySize);
  EXPECT_EQ(KeyBytes(nullptr), KeyBytes(fill.c_str()));
}

TEST(ArchiveKey, ApplyFollowsTheFileOffsetWhateverTheSplit) {
  ArchiveKey key;
  MakeArchiveKey("garneo", &key);
  std::vector<uint8_t> plain = Noise(100, 3);
  // The offsets sit on both sides of the 12-byte key period, and one lies far into a file: 1000003
  // % 12 is 7, so that buffer starts at key byte 7.
  for (uint64_t offset : {0ull, 1ull, 5ull, 11ull, 12ull, 13ull, 1000003ull}) {
    for (size_t len : {0u, 1u, 11u, 12u, 13u, 24u, 37u, 100u}) {
      std::vector<uint8_t> buf(plain.begin(), plain.begin() + static_cast<long>(len));
      ApplyArchiveKey(len, buf.data(), offset, key);
      for (size_t i = 0; i < len; ++i) {
        // The key byte depends on the position in the file and not on the position in the buffer.
        // At offset 11, buffer byte 0 takes key byte 11 and buffer byte 1 wraps to key byte 0.
        ASSERT_EQ(buf[i], plain[i] ^ key.bytes[(offset + i) % 12]) << offset << " " << len << " " << i;
      }
      // XOR undoes itself, so a second pass with the same offset must give back the plain bytes.
      // Another offset would pick other key bytes.
      ApplyArchiveKey(len, buf.data(), offset, key);
      ASSERT_TRUE(std::equal(buf.begin(), buf.end(), plain.begin()));
    }
  }
}

TEST(ArchiveSearchName, FormLengthAndParity) {
  struct Case {
    const char* name;
    const char* search;  // up to the padding
    // Length of the padded name in units of 4 bytes. At least one NUL always follows the text, so
    // it is len / 4 + 1: "ABC" takes 1 unit, "IMG3.PNG" takes 3.
    int units;
    // Bytes of the name read before its end or a separator, which is the return value. For
    // "Data\\x.png" it is 4: the separator itself is not counted.
    int consumed;
  };
  const Case cases[] = {
      {"img3.png", "IMG3.PNG", 3, 8},  // a multiple of 4 gets four NULs
      {"abc", "ABC", 1, 3},
      {"", "", 1, 0},
      {"Data\\x.png", "DATA", 2, 4},  // stops at a separator
      {"sub/x", "SUB", 1, 3},
      {"\x83\x5C" "a", "\x83\x5C" "A", 1, 3},  // a trail byte 0x5C is no separator
      {"\x82\x81" "z", "\x82\x81" "Z", 1, 3},  // double-byte characters are copied unchanged
  };
  for (const Case& c : cases) {
    ArchiveSearchName s;
    EXPECT_EQ(MakeArchiveSearchName(c.name, ARCHIVE_CHARSET_SHIFT_JIS, &s), c.consumed) << c.name;
    EXPECT_EQ(s.lengthUnits, c.units) << c.name;
    size_t len = std::strlen(c.search);
    EXPECT_EQ(std::memcmp(s.bytes, c.search, len), 0) << c.name;
    // The parity is the sum of the bytes after case folding, cut to 16 bits. For "ABC" it is 65 +
    // 66 + 67 = 198.
    unsigned parity = 0;
    for (size_t i = 0; i < len; ++i) parity += static_cast<uint8_t>(c.search[i]);
    EXPECT_EQ(s.parity, parity & 0xFFFF) << c.name;
    // The rest of the last unit must be zero, as names are compared by whole units. For "DATA"
    // these are bytes 4 to 7.
    for (size_t i = len; i < 4u * s.lengthUnits; ++i) EXPECT_EQ(s.bytes[i], 0) << c.name;
  }
}

TEST(ArchiveSearchName, CaseFoldsOnlyAsciiLetters) {
  ArchiveSearchName a, b;
  MakeArchiveSearchName("Img3.png", 0, &a);
  MakeArchiveSearchName("IMG3.PNG", 0, &b);
  // Twelve bytes are the 8 of the name and its 4 padding NULs.
  EXPECT_EQ(std::memcmp(a.bytes, b.bytes, 12), 0);
  // Full-width a (82 81) and full-width A (82 60) stay different.
  MakeArchiveSearchName("\x82\x81", 0, &a);
  MakeArchiveSearchName("\x82\x60", 0, &b);
  EXPECT_NE(std::memcmp(a.bytes, b.bytes, 4), 0);
  // Korean, Big5 and GB2312 archives take every byte from 0x80 as a lead byte.
  MakeArchiveSearchName("\xA1" "a", ARCHIVE_CHARSET_KOREAN, &a);
  EXPECT_EQ(a.bytes[1], 'a');
  // In Shift-JIS, A1 is a character of one byte, so the 'a' after it is a letter of its own and is
  // folded. In the Korean set above it is a trail byte and must stay.
  MakeArchiveSearchName("\xA1" "a", ARCHIVE_CHARSET_SHIFT_JIS, &b);
  EXPECT_EQ(b.bytes[1], 'A');
  std::string longName(kArchiveMaxNameBytes + 1, 'q');
  EXPECT_EQ(MakeArchiveSearchName(longName.c_str(), 0, &a), -1);
}

// ---- Block decoder ----------------------------------------------------------

std::vector<uint8_t> Block(uint32_t originalSize, uint8_t escape, const std::vector<uint8_t>& codes) {
  // Builds a block around the given codes. The header has 9 bytes: original size, packed size and
  // escape byte. The packed size counts the header too, so "hello" as five literals gives 14. The
  // original size is the caller's claim and is not checked against the codes, which lets the tests
  // state a false one.
  std::vector<uint8_t> b(9);
  uint32_t packed = static_cast<uint32_t>(9 + codes.size());
  std::memcpy(b.data(), &originalSize, 4);
  std::memcpy(b.data() + 4, &packed, 4);
  b[8] = escape;
  b.insert(b.end(), codes.begin(), codes.end());
  return b;
}

// A copy code as the format writes it: kind 0-2 by the distance field's
// size, or 3 for a reuse of the previous distance.
std::vector<uint8_t> Copy(uint8_t escape, size_t length, size_t distance, bool reuse = false) {
  // Lengths are stored less 4, the shortest copy. The low 5 bits go into the code byte and the
  // rest into an extra byte: length 100 gives 96, which is low bits 0 and extra byte 3. The
  // largest is 31 + 255 * 32 + 4 = 8195.
  size_t l = length - 4;
  bool ext = l >= 32;
  // Distances are stored less 1, so distance 256 still fits one byte. Distance 300 becomes 0x012B,
  // kind 1, written as 2B 01.
  size_t field = distance - 1;
  uint32_t kind = reuse ? 3 : field < 0x100 ? 0 : field < 0x10000 ? 1 : 2;
  uint32_t e = static_cast<uint32_t>((l & 31) << 3) | (ext ? 4 : 0) | kind;
  // An escape followed by itself means one literal escape byte, so a code may never equal the
  // escape. Codes from the escape value upwards are therefore written one higher. Code 255 has no
  // byte above it, so a reuse with low length bits 31 and an extra byte cannot be written.
  std::vector<uint8_t> c{escape, static_cast<uint8_t>(e < escape ? e : e + 1)};
  if (ext) c.push_back(static_cast<uint8_t>(l >> 5));
  // Kinds 0 to 2 write kind + 1 bytes, lowest first. Kind 3 writes none, as the decoder takes the
  // distance from the copy before.
  for (uint32_t i = 0; i <= kind && kind != 3; ++i) c.push_back(static_cast<uint8_t>(field >> (8 * i)));
  return c;
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> r;
  for (const auto& p : parts) r.insert(r.end(), p.begin(), p.end());
  return r;
}

std::vector<uint8_t> Decode(const std::vector<uint8_t>& block, size_t capacity, long long* result) {
  // One byte more than the decoder is told about, filled with a marker: if it changes, the decoder
  // wrote past its output.
  std::vector<uint8_t> out(capacity + 1, 0xEE);
  *result = DecodeArchiveBlock(block.data(), block.size(), out.data(), capacity);
  EXPECT_EQ(out[capacity], 0xEE) << "wrote past the output";
  // Drops the marker byte. A refused block, with result -1, gives an empty vector.
  out.resize(*result > 0 ? static_cast<size_t>(*result) : 0);
  return out;
}

TEST(ArchiveDecoder, WellFormedBlocks) {
  const uint8_t E = 0xF7;
  std::vector<uint8_t> prefix300 = Noise(300, 1), prefix70000 = Noise(70000, 2);
  // Clearing the top bit keeps the escape 0xF7 out of the prefixes, so they can stand in the codes
  // as plain literals.
  for (auto& b : prefix300) b &= 0x7F;
  for (auto& b : prefix70000) b &= 0x7F;
  struct Case {
    const char* what;
    uint8_t escape;
    std::vector<uint8_t> codes;
    std::vector<uint8_t> expected;
  };
  // The two literals "ab" and a copy of 100 bytes make 102 bytes, or 51 pairs.
  std::vector<uint8_t> ab51;
  for (int i = 0; i < 51; ++i) ab51.insert(ab51.end(), {'a', 'b'});
  std::vector<Case> cases = {
      {"literals", E, Bytes("hello"), Bytes("hello")},
      {"escape pairs only", 'A', Bytes("AAAA"), Bytes("AA")},
      {"length 10 at distance 1", E, Cat({Bytes("x"), Copy(E, 10, 1)}), Bytes("xxxxxxxxxxx")},
      {"length 10 at distance 3", E, Cat({Bytes("abc"), Copy(E, 10, 3)}), Bytes("abcabcabcabca")},
      {"long length, one extra byte", E, Cat({Bytes("ab"), Copy(E, 100, 2)}), ab51},
      {"longest copy", E, Cat({Bytes("z"), Copy(E, 8195, 1)}), std::vector<uint8_t>(8196, 'z')},
      {"two-byte distance", E, Cat({prefix300, Copy(E, 5, 300)}),
       Cat({prefix300, std::vector<uint8_t>(prefix300.begin(), prefix300.begin() + 5)})},
      {"three-byte distance", E, Cat({prefix70000, Copy(E, 4, 70000)}),
       Cat({prefix70000, std::vector<uint8_t>(prefix70000.begin(), prefix70000.begin() + 4)})},
      {"reuse of the previous distance", E, Cat({Bytes("abcd"), Copy(E, 4, 4), Bytes("xy"), Copy(E, 6, 4, true)}),
       Bytes("abcdabcdxycdxycd")},
      // Escape 0x05: code 9 stands for 8 (length 5, distance field 1 byte).
      {"code above the escape", 0x05, {'a', 'b', 0x05, 0x09, 0x00}, Bytes("abbbbbb")},
      // Code 4 below the escape: extra length byte 1 gives length 36.
      {"extra length byte", 0x05, {'q', 0x05, 0x04, 0x01, 0x00}, std::vector<uint8_t>(37, 'q')},
      {"empty", E, {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block = Block(static_cast<uint32_t>(c.expected.size()), c.escape, c.codes);
    long long r;
    std::vector<uint8_t> out = Decode(block, c.expected.size(), &r);
    EXPECT_EQ(r, static_cast<long long>(c.expected.size())) << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
    // Without an output buffer the call returns the original size, so a caller can ask how much to
    // allocate.
    EXPECT_EQ(DecodeArchiveBlock(block.data(), block.size(), nullptr, 0), static_cast<long long>(c.expected.size()))
        << c.what;
  }
}

TEST(ArchiveDecoder, MalformedBlocksAreRefused) {
  const uint8_t E = 0xF7;
  struct Case {
    const char* what;
    uint32_t originalSize;
    std::vector<uint8_t> codes;
    // Several cases give 100 bytes of room for a much smaller original size. The refusal must then
    // come from the original size and not from the end of the buffer.
    size_t capacity;
  };
  // A length of 100 needs an extra length byte. The cut-off case below uses only the code byte
  // that announces it.
  std::vector<uint8_t> lenField = Copy(E, 100, 1);
  std::vector<Case> cases = {
      {"ends after the escape", 2, {'a', E}, 2},
      {"distance before the start", 10, Cat({Bytes("ab"), Copy(E, 8, 3)}), 10},
      {"copy past the original size", 5, Cat({Bytes("ab"), Copy(E, 8, 1)}), 100},
      {"literal past the original size", 2, Bytes("abc"), 100},
      {"escape pair past the original size", 1, {'a', E, E}, 100},
      {"reuse with no earlier copy", 6, Cat({Bytes("ab"), Copy(E, 4, 1, true)}), 6},
      {"distance field cut off", 300, {'a', E, static_cast<uint8_t>(Copy(E, 4, 300)[1]), 0x01}, 300},
      {"extra length byte cut off", 200, {'a', E, lenField[1]}, 200},
      {"output shorter than the original size", 10, Bytes("abc"), 10},
      {"original size above the output", 3, Bytes("abc"), 2},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block = Block(c.originalSize, E, c.codes);
    long long r;
    Decode(block, c.capacity, &r);
    EXPECT_EQ(r, -1) << c.what;
  }
  // A header that claims more bytes than the block has, or fewer than its own.
  std::vector<uint8_t> block = Block(3, E, Bytes("abc"));
  std::vector<uint8_t> out(8);
  // The header states 12 bytes and the call passes 11.
  EXPECT_EQ(DecodeArchiveBlock(block.data(), block.size() - 1, out.data(), 8), -1);
  uint32_t tiny = 5;
  std::memcpy(block.data() + 4, &tiny, 4);
  EXPECT_EQ(DecodeArchiveBlock(block.data(), block.size(), out.data(), 8), -1);
  EXPECT_EQ(DecodeArchiveBlock(block.data(), 3, out.data(), 8), -1);
}

// A block written code by code with the bytes its codes stand for: long
// enough that the decoder's wide steps run, and ending where they must hand
// over to exact steps.
struct ScriptedBlock {
  uint8_t escape = 0xF7;
  // Goes up with each run, so that runs in one script get different noise.
  uint32_t seed = 1;
  std::vector<uint8_t> codes, expected;

  ScriptedBlock& Literals(size_t n) {
    for (uint8_t b : Noise(n, seed++)) {
      // A single escape byte would start a pair or a copy, so it is changed to its neighbour, 0xF7
      // to 0xF6. Each literal is thus exactly one code byte. The escape must be set before the
      // first call.
      if (b == escape) b ^= 1;
      codes.push_back(b);
      expected.push_back(b);
    }
    return *this;
  }
  ScriptedBlock& EscapePair() {
    codes.insert(codes.end(), {escape, escape});
    expected.push_back(escape);
    return *this;
  }
  // The distance must not exceed the bytes made so far. With reuse it must equal that of the copy
  // before: it is not written to the codes, but the expected bytes are still built from it.
  ScriptedBlock& CopyOf(size_t length, size_t distance, bool reuse = false) {
    std::vector<uint8_t> c = Copy(escape, length, distance, reuse);
    codes.insert(codes.end(), c.begin(), c.end());
    // Goes byte by byte because a copy may overlap its own output. The vector grows with each
    // step, so the source moves along: distance 1 repeats the last byte.
    for (size_t i = 0; i < length; ++i) expected.push_back(expected[expected.size() - distance]);
    return *this;
  }
};

TEST(ArchiveDecoder, LongBlocksDecodeToTheirScript) {
  struct Case {
    std::string what;
    ScriptedBlock script;
  };
  std::vector<Case> cases;
  {
    ScriptedBlock s;
    s.Literals(300);
    // Every copy here is longer than its distance, so each one reads bytes it has just written. At
    // distance 1 the lengths are 5 and 101, at distance 40 they are 83 and 140.
    for (size_t d = 1; d <= 40; ++d) s.CopyOf(2 * d + 3, d).Literals(d % 5).CopyOf(100 + d, d).Literals(1);
    cases.push_back({"every distance from 1 to 40, short and long copies", s});
  }
  for (size_t d : {1, 2, 3, 5, 7, 8, 15, 16, 31, 32, 100}) {
    ScriptedBlock s;
    // With nothing after the copy, a step that writes more than the copy needs would pass the end
    // of the output.
    s.Literals(300).CopyOf(150, d);
    cases.push_back({"a copy at distance " + std::to_string(d) + " that ends the output", s});
  }
  // Moves the end away from the copy one byte at a time, so that each distance to the end from 0
  // to 70 is met.
  for (size_t tail = 0; tail <= 70; ++tail) {
    ScriptedBlock s;
    s.Literals(300).CopyOf(60, 40).Literals(tail);
    cases.push_back({"a copy " + std::to_string(tail) + " bytes before the end", s});
  }
  {
    ScriptedBlock s;
    s.Literals(300);
    // The lengths lie on and beside powers of two. The short copy after each run keeps it from
    // joining the next.
    for (size_t n : {1, 15, 16, 17, 31, 32, 33, 62, 63, 64, 65, 66, 127, 128, 129, 130, 200}) s.Literals(n).CopyOf(5, 20);
    s.Literals(300);
    cases.push_back({"literal runs of 1 to 200 bytes", s});
  }
  for (size_t n : {1, 63, 64, 65, 200}) {
    ScriptedBlock s;
    s.Literals(300).CopyOf(8, 10).Literals(n);
    cases.push_back({"a literal run of " + std::to_string(n) + " bytes that ends the block", s});
  }
  {
    ScriptedBlock s;
    s.Literals(200);
    // The changing runs shift the pairs to ever new positions. At k = 7 three pairs stand
    // together, six escape bytes in a row, which decode rightly only when paired from the first.
    for (size_t k = 0; k <= 70; ++k) s.EscapePair().Literals(k % 7).EscapePair().EscapePair().Literals(k);
    s.CopyOf(30, 1).Literals(200);
    cases.push_back({"escape pairs side by side and across windows", s});
  }
  {
    // Escape 0x05 as a copy's own bytes: a one-byte distance field, the high
    // byte of a two-byte field, an extra length byte.
    ScriptedBlock s;
    s.escape = 0x05;
    // The distance 6 is stored as 05. Distance 0x0502 is stored as 0x0501, with high byte 05, and
    // needs the 2000 literals before it. Length 171 is stored as 167 = 5 * 32 + 7, with extra byte
    // 05.
    s.Literals(2000).CopyOf(10, 6).Literals(3).CopyOf(20, 0x0501 + 1).Literals(2).CopyOf((5u << 5) + 4 + 7, 50);
    // The first copy ends in a field byte 05 and the next begins with the escape 05. Taken without
    // regard to the code before, the two would look like an escape pair.
    s.CopyOf(12, 6).CopyOf(12, 6).Literals(300);
    cases.push_back({"the escape as a byte of a copy code", s});
  }
  {
    ScriptedBlock s;
    // The literals between the copies must not make the decoder forget the distance: both later
    // copies carry no field and still use 37.
    s.Literals(300).CopyOf(10, 37).Literals(3).CopyOf(20, 37, true).CopyOf(300, 37, true).Literals(300);
    cases.push_back({"reuse of the previous distance in a long block", s});
  }
  for (const Case& c : cases) {
    const ScriptedBlock& s = c.script;
    std::vector<uint8_t> block = Block(static_cast<uint32_t>(s.expected.size()), s.escape, s.codes);
    long long r;
    std::vector<uint8_t> out = Decode(block, s.expected.size(), &r);
    EXPECT_EQ(r, static_cast<long long>(s.expected.size())) << c.what;
    EXPECT_EQ(out, s.expected) << c.what;
  }
}

TEST(ArchiveDecoder, MalformedCodesInLongBlocksAreRefused) {
  const uint8_t E = 0xF7;
  struct Case {
    const char* what;
    std::vector<uint8_t> code;  // after 310 bytes in short literal runs and escape pairs
    size_t makes;               // the bytes the code would make
    bool endsBlock;             // else 300 more literals follow
    // Added to the bytes the codes would really make. In the case with -295 they make 310 + 100 +
    // 300 = 710 and the header says 415, so the copy ends at 410 and the literals run over.
    long long sizeChange;       // originalSize against the bytes made
  };
  std::vector<Case> cases = {
      {"distance before the start", Copy(E, 8, 311), 8, false, 0},
      {"reuse with no earlier copy", Copy(E, 8, 1, true), 8, false, 0},
      {"copy past the original size", Copy(E, 8000, 1), 8000, false, -7000},
      {"copy to 5 bytes before the original size, literals after", Copy(E, 100, 1), 100, false, -295},
      {"copy past the original size after a literal run near it", Cat({std::vector<uint8_t>(30, 'a'), Copy(E, 100, 1)}),
       130, false, -360},
      {"literals past the original size", {}, 0, false, -1},
      {"a long literal run far past the original size", {E, E}, 1, false, -237},
      {"a long literal run ends the block far short of the original size", {E, E}, 1, false, 200},
      {"literals far past the original size", {}, 0, false, -300},
      {"output shorter than the original size", {}, 0, false, 1},
      {"ends after the escape", {E}, 0, true, 0},
      {"extra length byte cut off", {E, Copy(E, 100, 1)[1]}, 0, true, 0},
      {"distance field cut off", {E, Copy(E, 4, 300)[1], 0x01}, 0, true, 0},
  };
  for (const Case& c : cases) {
    ScriptedBlock s;
    // Ten rounds of 30 literals and one escaped byte make 310 bytes, so distance 311 points just
    // one byte before the start.
    for (int i = 0; i < 10; ++i) s.Literals(30).EscapePair();
    std::vector<uint8_t> codes = s.codes;
    codes.insert(codes.end(), c.code.begin(), c.code.end());
    size_t made = s.expected.size() + c.makes;
    if (!c.endsBlock) {
      s.Literals(300);
      // Only the last 300 code bytes are taken, which are exactly the new literals, as each is one
      // byte. The tested code thus stands between the opening and these literals.
      codes.insert(codes.end(), s.codes.end() - 300, s.codes.end());
      made += 300;
    }
    const long long originalSize = static_cast<long long>(made) + c.sizeChange;
    std::vector<uint8_t> block = Block(static_cast<uint32_t>(originalSize), E, codes);
    long long r;
    // The output is as large as the header claims, so the block is not refused merely for lack of
    // room.
    Decode(block, static_cast<size_t>(originalSize), &r);
    EXPECT_EQ(r, -1) << c.what;
  }
}

TEST(ArchiveEncoder, RoundTripsAndPacksWhereItPays) {
  std::vector<uint8_t> allEscape(5000, 0);  // every byte is the only value: the escape itself
  std::vector<uint8_t> runs;
  // Gives five runs of 7000 equal bytes and a last one of 5000, with values in steps of 37.
  for (int i = 0; i < 40000; ++i) runs.push_back(static_cast<uint8_t>((i / 7000) * 37));
  // Copies of 67 bytes (length bits 31 with an extra byte) again and again at
  // one distance: each states its distance again.
  std::vector<uint8_t> sameDistance = Noise(200, 4);
  std::vector<uint8_t> fill = Noise(100, 5);
  for (int i = 0; i < 100; ++i) {
    // Fixed before the inner loop, so all 67 bytes are copied from 200 bytes back. The noise byte
    // after them keeps the next copy from simply continuing this one.
    size_t from = sameDistance.size() - 200;
    for (size_t k = 0; k < 67; ++k) sameDistance.push_back(sameDistance[from + k]);
    sameDistance.push_back(fill[static_cast<size_t>(i)]);
  }
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    double maxRatio;  // packed size / size at most
  };
  std::vector<Case> cases = {
      {"empty", {}, 100},
      {"one byte", {42}, 100},
      {"text", Repetitive(200000, 0), 0.1},
      {"noise", Noise(100000, 9), 1.01},
      {"one value", allEscape, 0.01},
      {"long runs", runs, 0.01},
      {"long copies at one distance", sameDistance, 0.3},
      {"text then noise then text", Cat({Repetitive(30000, 1), Noise(30000, 2), Repetitive(30000, 1)}), 0.6},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> block;
    EncodeArchiveBlock(c.data.data(), c.data.size(), &block);
    std::vector<uint8_t> out(c.data.size());
    long long r = DecodeArchiveBlock(block.data(), block.size(), out.data(), out.size());
    // Stops the test on a wrong size, before the contents and the packed size are compared.
    ASSERT_EQ(r, static_cast<long long>(c.data.size())) << c.what;
    EXPECT_EQ(out, c.data) << c.what;
    if (!c.data.empty()) {
      // The 9 header bytes are left out, and 2 bytes are allowed on top for tiny inputs. For the
      // 200000 bytes of text the codes may take 20002 bytes.
      EXPECT_LE(block.size() - 9, c.data.size() * c.maxRatio + 2) << c.what;
    }
  }
}

}  // namespace
