// Archive records, the key, opening an archive and the block decoder.
#include "archive/archive_format.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <new>
#include <unordered_set>
#include <vector>

// ---- Key -------------------------------------------------------------------

const uint8_t kArchiveDefaultKeyFill[kArchiveKeySize] = {0x6B, 0x1E, 0xD2, 0x47, 0x9C, 0x35,
                                                         0xE8, 0x71, 0x0F, 0xB4, 0x5A, 0xC3};
const uint8_t kArchiveSecondKey[kArchiveKeySize] = {0x3D, 0xA6, 0x59, 0x12, 0xCF, 0x84,
                                                    0x2B, 0xF0, 0x67, 0x9E, 0x41, 0xD8};

namespace {

uint8_t Rotl8(uint8_t b, int n) { return static_cast<uint8_t>((b << n) | (b >> (8 - n))); }

// The transform each key byte goes through, by its position.
uint8_t TransformKeyByte(uint8_t b, int position) {
  switch (position) {
    case 0: return static_cast<uint8_t>(~b);
    case 1: return Rotl8(b, 3);
    case 2: return static_cast<uint8_t>(b ^ 0x5D);
    case 3: return static_cast<uint8_t>(~Rotl8(b, 2));
    case 4: return static_cast<uint8_t>(Rotl8(b, 4) ^ 0x96);
    case 5: return static_cast<uint8_t>(b ^ 0xC3);
    case 6: return static_cast<uint8_t>(~(b ^ 0x27));
    case 7: return static_cast<uint8_t>(Rotl8(b, 1) ^ 0x3A);
    case 8: return static_cast<uint8_t>(Rotl8(b, 6) ^ 0xE8);
    case 9: return static_cast<uint8_t>(~Rotl8(b, 5));
    case 10: return static_cast<uint8_t>(b ^ 0x71);
    default: return static_cast<uint8_t>(Rotl8(b, 4) ^ 0x0F);
  }
}

uint32_t Le32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint16_t Le16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace

// An empty key string counts as none.
void MakeArchiveKey(const char* keyString, ArchiveKey* key) {
  size_t len = keyString ? std::strlen(keyString) : 0;
  if (len == 0) {
    std::memcpy(key->bytes, kArchiveDefaultKeyFill, kArchiveKeySize);
  } else if (len >= kArchiveKeySize) {
    std::memcpy(key->bytes, keyString, kArchiveKeySize);
  } else {
    size_t filled = 0;
    while (filled + len <= kArchiveKeySize) {
      std::memcpy(key->bytes + filled, keyString, len);
      filled += len;
    }
    std::memcpy(key->bytes + filled, keyString, kArchiveKeySize - filled);
  }
  for (int i = 0; i < kArchiveKeySize; ++i) key->bytes[i] = TransformKeyByte(key->bytes[i], i);
}

void ApplyArchiveKey(size_t count, void* buffer, uint64_t fileOffset, const ArchiveKey& key) {
  uint8_t* p = static_cast<uint8_t*>(buffer);
  size_t k = static_cast<size_t>(fileOffset % kArchiveKeySize);
  size_t i = 0;
  for (; i < count && k != 0; ++i) {
    p[i] ^= key.bytes[k];
    k = (k + 1) % kArchiveKeySize;
  }
  uint32_t w0, w1, w2;
  std::memcpy(&w0, key.bytes, 4);
  std::memcpy(&w1, key.bytes + 4, 4);
  std::memcpy(&w2, key.bytes + 8, 4);
  for (; i + kArchiveKeySize <= count; i += kArchiveKeySize) {
    uint32_t v[3];
    std::memcpy(v, p + i, 12);
    v[0] ^= w0;
    v[1] ^= w1;
    v[2] ^= w2;
    std::memcpy(p + i, v, 12);
  }
  for (k = 0; i < count; ++i, ++k) p[i] ^= key.bytes[k];
}

bool ReadArchiveFileUnscrambled(WinFileStream* stream, void* buffer, size_t count, const ArchiveKey& key) {
  if (stream == nullptr) return false;
  long long position = stream->position;
  if (count == 0) return true;
  if (WinFileRead(buffer, count, 1, AsStreamHandle(stream)) != 1) return false;
  ApplyArchiveKey(count, buffer, static_cast<uint64_t>(position), key);
  return true;
}

// ---- Names -----------------------------------------------------------------

int ArchiveCharsetOfCodePage(uint32_t codePage) {
  switch (codePage) {
    case 932: return ARCHIVE_CHARSET_SHIFT_JIS;
    case 936: return ARCHIVE_CHARSET_GB2312;
    case 949: return ARCHIVE_CHARSET_KOREAN;
    case 950: return ARCHIVE_CHARSET_BIG5;
    default: return ARCHIVE_CHARSET_DEFAULT;
  }
}

bool ArchiveIsLeadByte(uint8_t b, int charset) {
  if (charset == ARCHIVE_CHARSET_DEFAULT || charset == ARCHIVE_CHARSET_SHIFT_JIS) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  }
  return b >= 0x80;
}

int MakeArchiveSearchName(const char* name, int charset, ArchiveSearchName* out) {
  const uint8_t* s = reinterpret_cast<const uint8_t*>(name);
  int i = 0;
  int n = 0;
  unsigned parity = 0;
  while (s[i] != 0 && s[i] != '\\' && s[i] != '/') {
    if (ArchiveIsLeadByte(s[i], charset) && s[i + 1] != 0) {
      if (n + 2 > kArchiveMaxNameBytes) return -1;
      out->bytes[n++] = s[i];
      out->bytes[n++] = s[i + 1];
      parity += s[i] + s[i + 1];
      i += 2;
      continue;
    }
    if (n + 1 > kArchiveMaxNameBytes) return -1;
    uint8_t b = s[i++];
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 'a' + 'A');
    out->bytes[n++] = b;
    parity += b;
  }
  int units = n / 4 + 1;
  std::memset(out->bytes + n, 0, static_cast<size_t>(units * 4 - n));
  out->lengthUnits = static_cast<uint16_t>(units);
  out->parity = static_cast<uint16_t>(parity);
  return i;
}

// ---- Head block access ---------------------------------------------------------

bool ReadArchiveDirectory(const ArchiveDescriptor* desc, uint32_t directoryOffset, ArchiveDirectoryRecord* out) {
  if (desc->directoryTable == nullptr ||
      static_cast<uint64_t>(directoryOffset) + sizeof(ArchiveDirectoryRecord) > desc->directoryTableSize) {
    return false;
  }
  std::memcpy(out, desc->directoryTable + directoryOffset, sizeof *out);
  return true;
}

bool ReadArchiveEntry(const ArchiveDescriptor* desc, uint32_t entryOffset, ArchiveFileEntry* out) {
  if (desc->fileTable == nullptr || static_cast<uint64_t>(entryOffset) + desc->entrySize > desc->fileTableSize) {
    return false;
  }
  std::memcpy(out, desc->fileTable + entryOffset, desc->entrySize);
  if (desc->entrySize < sizeof *out) out->packedSize = kArchiveNone;
  return true;
}

bool ReadArchiveName(const ArchiveDescriptor* desc, uint32_t nameOffset, const uint8_t** searchName,
                     uint16_t* lengthUnits, uint16_t* parity, const char** name) {
  uint64_t size = desc->nameTableSize;
  if (desc->nameTable == nullptr || static_cast<uint64_t>(nameOffset) + 4 > size) return false;
  const uint8_t* rec = desc->nameTable + nameOffset;
  uint16_t units = Le16(rec);
  uint64_t searchEnd = static_cast<uint64_t>(nameOffset) + 4 + 4ull * units;
  if (units == 0 || searchEnd >= size) return false;  // the written name follows, at least its NUL
  const void* nul = std::memchr(desc->nameTable + searchEnd, 0, static_cast<size_t>(size - searchEnd));
  if (nul == nullptr) return false;
  *searchName = rec + 4;
  *lengthUnits = units;
  *parity = Le16(rec + 2);
  *name = reinterpret_cast<const char*>(desc->nameTable + searchEnd);
  return true;
}

bool ArchiveNameMatches(const ArchiveDescriptor* desc, uint32_t nameOffset, const ArchiveSearchName& want) {
  const uint8_t* search;
  uint16_t units, parity;
  const char* name;
  if (!ReadArchiveName(desc, nameOffset, &search, &units, &parity, &name)) return false;
  return units == want.lengthUnits && parity == want.parity &&
         std::memcmp(search, want.bytes, 4u * units) == 0;
}

// ---- Opening -------------------------------------------------------------------

namespace {

// Walks the whole directory tree once: every directory record, entry range,
// name record and data range must lie inside its table or the file, each
// directory may be reached only once (no cycles, no shared folders), a
// sub-folder's parent must be the folder that lists it, and the directories
// together may not list more entries than the file table holds.
bool CheckArchiveTree(const ArchiveDescriptor* d) {
  struct Pending {
    uint32_t directory;
    uint32_t parent;
  };
  std::vector<Pending> stack;
  std::unordered_set<uint32_t> seen;
  stack.push_back({0, kArchiveNone});
  seen.insert(0);
  uint64_t entriesListed = 0;
  const uint64_t entryCapacity = d->fileTableSize / d->entrySize;
  const uint64_t dataEnd = static_cast<uint64_t>(d->fileSize);
  while (!stack.empty()) {
    Pending p = stack.back();
    stack.pop_back();
    ArchiveDirectoryRecord dir;
    if (!ReadArchiveDirectory(d, p.directory, &dir) || dir.parent != p.parent) return false;
    entriesListed += dir.entryCount;
    if (entriesListed > entryCapacity) return false;
    if (static_cast<uint64_t>(dir.firstEntry) + static_cast<uint64_t>(dir.entryCount) * d->entrySize >
        d->fileTableSize) {
      return false;
    }
    for (uint32_t i = 0; i < dir.entryCount; ++i) {
      ArchiveFileEntry e;
      if (!ReadArchiveEntry(d, dir.firstEntry + i * d->entrySize, &e)) return false;
      const uint8_t* search;
      uint16_t units, parity;
      const char* name;
      if (!ReadArchiveName(d, e.nameOffset, &search, &units, &parity, &name)) return false;
      if (e.attributes & kArchiveAttrDirectory) {
        if (!seen.insert(e.dataAddress).second) return false;
        stack.push_back({e.dataAddress, p.directory});
        continue;
      }
      uint64_t start = static_cast<uint64_t>(d->header.dataStart) + e.dataAddress;
      uint64_t stored = e.dataSize;
      if (e.packedSize != kArchiveNone) {
        if (e.packedSize < kArchiveBlockHeaderSize) return false;
        // Every code of a block makes at most 8,195 bytes from 2 bytes.
        if (static_cast<uint64_t>(e.dataSize) > static_cast<uint64_t>(e.packedSize - kArchiveBlockHeaderSize) * 4098) {
          return false;
        }
        stored = e.packedSize;
      }
      if (start + stored > dataEnd) return false;
    }
  }
  return true;
}

void ReleaseArchive(ArchiveDescriptor* desc) {
  if (desc->stream) WinFileClose(AsStreamHandle(desc->stream));
  delete[] desc->head;
  std::memset(desc, 0, sizeof *desc);
}

}  // namespace

int OpenArchiveFromFile(ArchiveDescriptor* desc, const char* nativePath, const char* keyString) {
  if (desc == nullptr || nativePath == nullptr) return -1;
  if (desc->stream != nullptr || desc->head != nullptr) return -1;
  std::memset(&desc->header, 0, sizeof desc->header);
  size_t pathLen = std::strlen(nativePath);
  if (pathLen >= sizeof desc->path) return -1;
  WinFileStream* stream = OpenWinFileStreamNative(nativePath);
  if (stream == nullptr) return -1;
  std::memset(desc, 0, sizeof *desc);
  desc->stream = stream;
  desc->fileSize = stream->size;
  std::memcpy(desc->path, nativePath, pathLen + 1);
  MakeArchiveKey(keyString, &desc->key);

  uint8_t head[kArchiveHeaderSizeV4];
  bool ok = ReadArchiveFileUnscrambled(stream, head, 8, desc->key);
  if (ok && Le16(head) != kArchiveMagic) {
    std::memcpy(desc->key.bytes, kArchiveSecondKey, kArchiveKeySize);
    WinFileSeek(AsStreamHandle(stream), 0, kSeekSet);
    ok = ReadArchiveFileUnscrambled(stream, head, 8, desc->key);
  }
  ok = ok && Le16(head) == kArchiveMagic && Le16(head + 2) <= kArchiveMaxVersion;
  if (!ok) {
    ReleaseArchive(desc);
    return -1;
  }
  ArchiveHeader& h = desc->header;
  h.magic = Le16(head);
  h.version = Le16(head + 2);
  uint32_t headerSize = h.version >= 4 ? kArchiveHeaderSizeV4 : kArchiveHeaderSizeV0;
  if (!ReadArchiveFileUnscrambled(stream, head + 8, headerSize - 8, desc->key)) {
    ReleaseArchive(desc);
    return -1;
  }
  h.headSize = Le32(head + 4);
  h.dataStart = Le32(head + 8);
  h.headOffset = Le32(head + 12);
  h.fileTableOffset = Le32(head + 16);
  h.directoryTableOffset = Le32(head + 20);
  h.codePage = h.version >= 4 ? Le32(head + 24) : 0;
  desc->charset = h.version >= 4 ? ArchiveCharsetOfCodePage(h.codePage) : ARCHIVE_CHARSET_DEFAULT;
  desc->entrySize = h.version >= 2 ? kArchiveEntrySizeV2 : kArchiveEntrySizeV0;

  // The head block must lie in the file. The name table opens it; the file
  // and directory tables follow in either order (the format fixes their
  // offsets, not their order), each running to the start of the other or to
  // the block's end. The directory table holds at least the root's record.
  uint64_t fileSize = static_cast<uint64_t>(desc->fileSize);
  const uint32_t fileTable = h.fileTableOffset;
  const uint32_t directoryTable = h.directoryTableOffset;
  const bool filesFirst = fileTable <= directoryTable;
  const uint32_t fileTableEnd = filesFirst ? directoryTable : h.headSize;
  const uint32_t directoryTableEnd = filesFirst ? h.headSize : fileTable;
  ok = static_cast<uint64_t>(h.headOffset) + h.headSize <= fileSize && h.dataStart <= fileSize &&
       fileTable <= h.headSize && directoryTable <= h.headSize &&
       directoryTableEnd - directoryTable >= sizeof(ArchiveDirectoryRecord);
  if (ok) {
    desc->head = new (std::nothrow) uint8_t[h.headSize];
    ok = desc->head != nullptr;
  }
  ok = ok && WinFileSeek(AsStreamHandle(stream), h.headOffset, kSeekSet) == 0 &&
       ReadArchiveFileUnscrambled(stream, desc->head, h.headSize, desc->key);
  if (ok) {
    desc->nameTable = desc->head;
    desc->fileTable = desc->head + h.fileTableOffset;
    desc->directoryTable = desc->head + h.directoryTableOffset;
    desc->nameTableSize = filesFirst ? fileTable : directoryTable;
    desc->fileTableSize = fileTableEnd - fileTable;
    desc->directoryTableSize = directoryTableEnd - directoryTable;
    desc->currentDirectory = 0;
    ok = CheckArchiveTree(desc);
  }
  if (!ok) {
    ReleaseArchive(desc);
    return -1;
  }
  return 0;
}

int CloseArchive(ArchiveDescriptor* desc) {
  if (desc == nullptr || (desc->stream == nullptr && desc->head == nullptr)) return 0;
  ReleaseArchive(desc);
  return 0;
}

// ---- Block decoder ----------------------------------------------------------------
//
// Two loops share the work. The fast loop runs while the block has more than
// 2 * kWindow + 1 bytes past the current escape and the output more than
// kOutputSlack bytes past the output position. It keeps a bit mask of the
// escapes in the kWindow bytes after the current escape, slid along with the
// mask of the kWindow bytes after those, so the next escape is found from
// the mask while the code is read; literals and copies go in whole 16-byte
// stores (a long literal run is scanned and stored 64 bytes a step), each
// copy checked against the output once. Its stores may run past the bytes a
// code makes, always inside the output, and later codes write over them.
// Near the end of the block or of the output the careful loop takes over:
// literals a word at a time, every code checked against the block's end and
// the output's, copies exact where there is no room for whole steps.

namespace {

constexpr size_t kWindow = 64;
constexpr size_t kOutputSlack = 64;
constexpr size_t kCopyOvershoot = 32;

uint64_t Le64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;
}

void Store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// Copies the 8 bytes at from to to, and returns the position of the first
// escape among them, 8 when there is none. A byte equal to the escape
// becomes a zero byte; the lowest flagged byte is the first zero (flags
// above it may be false).
inline unsigned CopyUntilEscape8(const uint8_t* from, uint8_t* to, uint8_t escape) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t w = Le64(from);
  Store64(to, w);
  const uint64_t x = w ^ (kOnes * escape);
  const uint64_t zero = (x - kOnes) & ~x & kHighs;
  return zero != 0 ? static_cast<unsigned>(std::countr_zero(zero)) / 8 : 8;
}

// A bit for each of the 64 bytes at p that equals the escape, bit 0 for p.
inline uint64_t EscapeMask64(const uint8_t* p, uint8_t escape) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(escape));
  uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)))) << (16 * i);
  }
  return mask;
#else
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(p[i] == escape) << i;
  return mask;
#endif
}

// Copies the 64 bytes at from to to, and returns the escape bits of EscapeMask64.
inline uint64_t CopyEscapeMask64(const uint8_t* from, uint8_t* to, uint8_t escape) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(escape));
  const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
  const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16));
  const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 32));
  const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 48));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v0);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 16), v1);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 32), v2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 48), v3);
  const __m128i e0 = _mm_cmpeq_epi8(v0, wanted), e1 = _mm_cmpeq_epi8(v1, wanted);
  const __m128i e2 = _mm_cmpeq_epi8(v2, wanted), e3 = _mm_cmpeq_epi8(v3, wanted);
  if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(e0, e1), _mm_or_si128(e2, e3))) == 0) return 0;
  return static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e0))) |
         static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e1))) << 16 |
         static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e2))) << 32 |
         static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(e3))) << 48;
#else
  std::memcpy(to, from, 64);
  return EscapeMask64(from, escape);
#endif
}

inline void Copy8(uint8_t* to, const uint8_t* from) {
  uint64_t v;
  std::memcpy(&v, from, 8);
  std::memcpy(to, &v, 8);
}

inline void Copy16(uint8_t* to, const uint8_t* from) {
  uint8_t v[16];
  std::memcpy(v, from, 16);
  std::memcpy(to, v, 16);
}

// For a distance under 8: the mask of a distance's bytes in a word, and the
// factor that repeats them along the word.
constexpr uint64_t kPatternMask[8] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF,
                                      0xFFFFFFFFFFFFFF};
// 8 % distance, and the longest whole number of repeats in 16 bytes.
constexpr uint8_t kPatternPhase[8] = {0, 0, 0, 2, 0, 3, 2, 1};
constexpr uint8_t kPatternStep[8] = {0, 16, 16, 15, 16, 15, 12, 14};
constexpr uint64_t kPatternRepeat[8] = {0,
                                        0x0101010101010101ull,
                                        0x0001000100010001ull,
                                        0x0001000001000001ull,
                                        0x0000000100000001ull,
                                        0x0000010000000001ull,
                                        0x0001000000000001ull,
                                        0x0100000000000001ull};

// Appends len bytes at op that repeat the last distance bytes before it (all
// already written), in whole stores that may run up to kCopyOvershoot bytes
// past them; the caller checked that the output has that room. Distance 16
// and more copies 32 bytes a step, 8 to 15 copies 8; below 8 the repeating
// pattern is built in two words once and stored 16 bytes at a time, each
// store a whole number of repeats after the one before.
inline void CopyFromOutputWide(uint8_t* op, size_t distance, size_t len) {
  const uint8_t* match = op - distance;
  uint8_t* const stop = op + len;
  if (distance >= 16) {
    // Each 16 bytes read lie before the 16 written just before them.
    do {
      Copy16(op, match);
      Copy16(op + 16, match + 16);
      op += 32;
      match += 32;
    } while (op < stop);
  } else if (distance >= 8) {
    do {
      Copy8(op, match);
      op += 8;
      match += 8;
    } while (op < stop);
  } else {
    // Bytes past op read here lie in the output and are masked off.
    const uint64_t low = (Le64(match) & kPatternMask[distance]) * kPatternRepeat[distance];
    const unsigned phase = kPatternPhase[distance];
    const uint64_t high = (low >> (8 * phase)) | (low << (8 * (distance - phase)));
    const size_t step = kPatternStep[distance];
    uint8_t pattern[16];
    Store64(pattern, low);
    Store64(pattern + 8, high);
    do {
      Copy16(op, pattern);
      Copy16(op + step, pattern);
      op += 2 * step;
    } while (op < stop);
  }
}

// Appends len bytes at op that repeat the output distance bytes back,
// writing nothing past them. Longer than its distance, the copy goes in
// blocks that double, each from a part of the output that no longer overlaps
// the destination.
inline void CopyFromOutputExact(uint8_t* op, size_t distance, size_t len) {
  const uint8_t* src = op - distance;
  if (len <= 16) {
    for (size_t i = 0; i < len; ++i) op[i] = src[i];
    return;
  }
  if (len <= distance) {
    std::memcpy(op, src, len);
    return;
  }
  size_t done = 0;
  size_t chunk = distance;
  while (done < len) {
    size_t n = len - done < chunk ? len - done : chunk;
    std::memcpy(op + done, src, n);
    done += n;
    chunk = done;
  }
}

struct DecodeCursor {
  const uint8_t* ip;
  uint8_t* op;
  size_t lastDistance;
};

inline bool Handover(DecodeCursor* cursor, const uint8_t* ip, uint8_t* op, size_t lastDistance) {
  cursor->ip = ip;
  cursor->op = op;
  cursor->lastDistance = lastDistance;
  return true;
}

// The fast loop, from the cursor on. False on a malformed code; true with
// the cursor where the careful loop goes on.
[[gnu::noinline]] bool DecodeFast(DecodeCursor* cursor, const uint8_t* end, uint8_t* out, uint8_t* outEnd,
                                  uint8_t escape) {
  const uint8_t* ip = cursor->ip;
  uint8_t* op = cursor->op;
  size_t lastDistance = cursor->lastDistance;
  // An escape at escFast or before has both windows after it inside the block.
  const uint8_t* const escFast = end - (2 * kWindow + 1);
  uint8_t* const opFast = outEnd - kOutputSlack;
  const uint8_t* esc = static_cast<const uint8_t*>(std::memchr(ip, escape, static_cast<size_t>(end - ip)));
  if (esc == nullptr || esc > escFast) return Handover(cursor, ip, op, lastDistance);
  // Bit k of window: the byte at esc + 1 + k is an escape.
  uint64_t window = EscapeMask64(esc + 1, escape);
  while (op <= opFast) {
    // The literal run from ip to esc.
    const size_t run = static_cast<size_t>(esc - ip);
    if (run <= 32) {
      Copy16(op, ip);
      Copy16(op + 16, ip + 16);
      op += run;
    } else {
      if (run > static_cast<size_t>(opFast - op)) return Handover(cursor, ip, op, lastDistance);
      uint8_t* const stop = op + run;
      do {
        Copy16(op, ip);
        Copy16(op + 16, ip + 16);
        Copy16(op + 32, ip + 32);
        Copy16(op + 48, ip + 48);
        op += 64;
        ip += 64;
      } while (op < stop);
      op = stop;
    }
    ip = esc;
    // The next escape is taken to lie after this code's first two bytes;
    // a later byte of the code that equals the escape is caught below.
    const uint64_t next = EscapeMask64(esc + 1 + kWindow, escape);
    const uint64_t past = window >> 1;
    size_t step = 2 + static_cast<size_t>(__builtin_ctzll(past | (uint64_t{1} << 63)));  // 65: none
    const uint64_t w = Le64(esc + 1);
    const uint32_t c = static_cast<uint8_t>(w);
    size_t codeBytes = 2;
    if (c == escape) {
      *op++ = escape;
    } else {
      const uint32_t e = c > escape ? c - 1u : c;
      const uint32_t ext = (e >> 2) & 1u;
      const size_t length = ((e >> 3) | (ext ? static_cast<uint32_t>(w >> 8 & 0xFF) << 5 : 0u)) + 4;
      const uint32_t kind = e & 3u;
      size_t distance;
      if (kind == 3) {
        if (lastDistance == 0) return false;
        distance = lastDistance;
        codeBytes = 2 + ext;
      } else {
        const uint64_t field = w >> (8 + 8 * ext);
        distance = static_cast<size_t>(field & kPatternMask[kind + 1]) + 1;
        codeBytes = 3 + ext + kind;
      }
      if (distance > static_cast<size_t>(op - out)) return false;
      // A copy without its whole steps' room before the output's end is left
      // to the careful loop (which refuses one past the end).
      if (static_cast<size_t>(outEnd - op) < length + kCopyOvershoot) return Handover(cursor, ip, op, lastDistance);
      lastDistance = distance;
      CopyFromOutputWide(op, distance, length);
      op += length;
      if (step < codeBytes) step = codeBytes + static_cast<size_t>(__builtin_ctzll((window >> (codeBytes - 1)) | (uint64_t{1} << 63)));
    }
    ip = esc + codeBytes;
    if (step <= kWindow) {
      esc += step;
      window = (past >> (step - 1)) | (next << (kWindow - step));
    } else {
      // No escape in the window: the literal run that follows is long,
      // copied 64 bytes at a time while its end is looked for.
      for (;;) {
        if (ip > escFast || op > opFast) return Handover(cursor, ip, op, lastDistance);
        const uint64_t found = CopyEscapeMask64(ip, op, escape);
        if (found != 0) {
          const size_t n = static_cast<size_t>(__builtin_ctzll(found));
          ip += n;
          op += n;
          break;
        }
        ip += 64;
        op += 64;
      }
      esc = ip;
      if (esc > escFast) return Handover(cursor, ip, op, lastDistance);
      window = EscapeMask64(esc + 1, escape);
    }
    if (esc > escFast) return Handover(cursor, ip, op, lastDistance);
  }
  return Handover(cursor, ip, op, lastDistance);
}

}  // namespace

long long DecodeArchiveBlock(const void* blockV, size_t blockBytes, void* outV, size_t outCapacity) {
  const uint8_t* block = static_cast<const uint8_t*>(blockV);
  if (block == nullptr || blockBytes < 4) return -1;
  const uint32_t originalSize = Le32(block);
  if (outV == nullptr) return originalSize;
  if (blockBytes < kArchiveBlockHeaderSize) return -1;
  const uint32_t packedSize = Le32(block + 4);
  if (packedSize < kArchiveBlockHeaderSize || packedSize > blockBytes || originalSize > outCapacity) return -1;
  uint8_t* const out = static_cast<uint8_t*>(outV);
  uint8_t* const outEnd = out + originalSize;
  const uint8_t escape = block[8];
  const uint8_t* ip = block + kArchiveBlockHeaderSize;
  const uint8_t* const end = block + packedSize;
  uint8_t* op = out;
  size_t lastDistance = 0;

  if (static_cast<size_t>(end - ip) > 2 * kWindow + 1 && originalSize > kOutputSlack) {
    DecodeCursor cursor{ip, op, lastDistance};
    if (!DecodeFast(&cursor, end, out, outEnd, escape)) return -1;
    ip = cursor.ip;
    op = cursor.op;
    lastDistance = cursor.lastDistance;
  }

  while (ip < end) {
    // A run of literals up to the next escape code: a word at a time while
    // the block and the output both hold a word, then a byte at a time.
    for (;;) {
      if (static_cast<size_t>(end - ip) >= 8 && static_cast<size_t>(outEnd - op) >= 8) {
        const unsigned n = CopyUntilEscape8(ip, op, escape);
        ip += n;
        op += n;
        if (n < 8) break;
      } else {
        if (ip == end || *ip == escape) break;
        if (op == outEnd) return -1;
        *op++ = *ip++;
      }
    }
    if (ip == end) break;
    ++ip;  // the escape
    if (ip == end) return -1;
    const uint8_t c = *ip++;
    if (c == escape) {
      if (op == outEnd) return -1;
      *op++ = escape;
      continue;
    }
    const uint32_t e = c > escape ? c - 1u : c;
    size_t length = e >> 3;
    if (e & 4) {
      if (ip == end) return -1;
      length |= static_cast<size_t>(*ip++) << 5;
    }
    length += 4;
    size_t distance;
    const uint32_t kind = e & 3;
    if (kind == 3) {
      if (lastDistance == 0) return -1;
      distance = lastDistance;
    } else {
      const size_t fieldBytes = kind + 1;
      if (static_cast<size_t>(end - ip) < fieldBytes) return -1;
      size_t field = ip[0];
      if (fieldBytes >= 2) field |= static_cast<size_t>(ip[1]) << 8;
      if (fieldBytes == 3) field |= static_cast<size_t>(ip[2]) << 16;
      ip += fieldBytes;
      distance = field + 1;
    }
    if (distance > static_cast<size_t>(op - out) || length > static_cast<size_t>(outEnd - op)) return -1;
    if (static_cast<size_t>(outEnd - op) - length >= kCopyOvershoot) {
      CopyFromOutputWide(op, distance, length);
    } else {
      CopyFromOutputExact(op, distance, length);
    }
    op += length;
    lastDistance = distance;
  }
  if (op != outEnd) return -1;
  return originalSize;
}
