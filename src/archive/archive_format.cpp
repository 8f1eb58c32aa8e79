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

namespace {

// Appends len bytes that repeat the output distance bytes back. Longer than
// its distance, the copy goes in blocks that double, each from a part of the
// output that no longer overlaps the destination.
inline void CopyFromOutput(uint8_t* out, size_t dst, size_t distance, size_t len) {
  const uint8_t* src = out + dst - distance;
  uint8_t* to = out + dst;
  if (len <= distance) {
    std::memcpy(to, src, len);
    return;
  }
  size_t done = 0;
  size_t chunk = distance;
  while (done < len) {
    size_t n = len - done < chunk ? len - done : chunk;
    std::memcpy(to + done, src, n);
    done += n;
    chunk = done;
  }
}

// The same copy in whole steps of `step` bytes (8 or 16, at most the
// distance, so every step reads bytes already written), which may write up
// to step - 1 bytes past len: the caller leaves that much room before the
// output's end, and later codes write over them.
template <size_t step>
inline void CopyFromOutputWide(uint8_t* out, size_t dst, size_t distance, size_t len) {
  const uint8_t* src = out + dst - distance;
  uint8_t* to = out + dst;
  uint8_t* const stop = to + len;
  do {
    uint8_t chunk[step];
    std::memcpy(chunk, src, step);
    std::memcpy(to, chunk, step);
    src += step;
    to += step;
  } while (to < stop);
}

// The length of the literal run at src (bytes before the next escape, or
// before end), copied to out as it is found. 16 bytes at a time while the
// block and the output both have 16 bytes left (room the caller checked
// through outRoom); the bytes stored past the run are written over later.
inline size_t CopyLiteralRun(const uint8_t* src, const uint8_t* end, uint8_t escape, uint8_t* out, size_t outRoom) {
  size_t run = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(static_cast<char>(escape));
  while (static_cast<size_t>(end - src) - run >= 16 && outRoom - run >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + run));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + run), v);
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, wanted)));
    if (mask != 0) return run + static_cast<size_t>(__builtin_ctz(mask));
    run += 16;
  }
#endif
  const uint8_t* esc = static_cast<const uint8_t*>(std::memchr(src + run, escape, static_cast<size_t>(end - src) - run));
  const size_t rest = static_cast<size_t>((esc ? esc : end) - (src + run));
  if (rest <= outRoom - run) std::memcpy(out + run, src + run, rest);
  return run + rest;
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
  uint8_t* out = static_cast<uint8_t*>(outV);
  const uint8_t escape = block[8];
  const uint8_t* src = block + kArchiveBlockHeaderSize;
  const uint8_t* end = block + packedSize;
  size_t dst = 0;
  size_t lastDistance = 0;
  while (src < end) {
    // A run of literals up to the next escape code.
    const size_t run = CopyLiteralRun(src, end, escape, out + dst, originalSize - dst);
    if (run > originalSize - dst) return -1;
    dst += run;
    src += run;
    if (src == end) break;
    ++src;  // the escape
    if (src == end) return -1;
    uint8_t c = *src++;
    if (c == escape) {
      if (dst == originalSize) return -1;
      out[dst++] = escape;
      continue;
    }
    uint32_t e = c > escape ? c - 1u : c;
    size_t length = e >> 3;
    if (e & 4) {
      if (src == end) return -1;
      length |= static_cast<size_t>(*src++) << 5;
    }
    length += 4;
    size_t distance;
    uint32_t kind = e & 3;
    if (kind == 3) {
      if (lastDistance == 0) return -1;
      distance = lastDistance;
    } else {
      size_t fieldBytes = kind + 1;
      if (static_cast<size_t>(end - src) < fieldBytes) return -1;
      size_t field = src[0];
      if (fieldBytes >= 2) field |= static_cast<size_t>(src[1]) << 8;
      if (fieldBytes == 3) field |= static_cast<size_t>(src[2]) << 16;
      src += fieldBytes;
      distance = field + 1;
    }
    if (distance > dst || length > originalSize - dst) return -1;
    // Checked: the whole copy lies inside the output. Wide steps when the
    // distance allows them and the output has a step's room past the copy.
    const size_t room = originalSize - dst - length;
    if (distance >= 16 && room >= 16) {
      CopyFromOutputWide<16>(out, dst, distance, length);
    } else if (distance >= 8 && room >= 8) {
      CopyFromOutputWide<8>(out, dst, distance, length);
    } else {
      CopyFromOutput(out, dst, distance, length);
    }
    dst += length;
    lastDistance = distance;
  }
  if (dst != originalSize) return -1;
  return originalSize;
}
