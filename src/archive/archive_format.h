// The archive file: its records, the key that scrambles every byte of it,
// opening an archive (header and head block read, every table checked) and
// the decoder of packed blocks.
//
// An archive is outside input. Opening checks every offset and size of the
// head block against the tables and the file, and walks the whole directory
// tree once, so the lookups that follow never leave the head block; a packed
// block is decoded with every code checked against the block and the output.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "archive/plain_file.h"

static_assert(std::endian::native == std::endian::little, "archive records are read as little-endian");

constexpr uint16_t kArchiveMagic = 0x5844;  // "DX"
constexpr int kArchiveMaxVersion = 4;
constexpr uint32_t kArchiveNone = 0xFFFFFFFFu;  // the root's parent; packedSize of a stored entry
constexpr uint32_t kArchiveAttrDirectory = 0x10;
constexpr uint32_t kArchiveHeaderSizeV0 = 24;  // versions 0 to 3
constexpr uint32_t kArchiveHeaderSizeV4 = 28;
constexpr uint32_t kArchiveEntrySizeV0 = 40;  // versions 0 and 1
constexpr uint32_t kArchiveEntrySizeV2 = 44;
constexpr uint32_t kArchiveBlockHeaderSize = 9;
constexpr int kArchiveKeySize = 12;
constexpr int kArchivePathCapacity = 1024;
// Longest name (one path component) the search form is made of.
constexpr int kArchiveMaxNameBytes = 1020;

#pragma pack(push, 4)
struct ArchiveHeader {
  uint16_t magic;
  uint16_t version;
  uint32_t headSize;
  uint32_t dataStart;
  uint32_t headOffset;
  uint32_t fileTableOffset;       // from the start of the head block
  uint32_t directoryTableOffset;  // from the start of the head block
  uint32_t codePage;              // version 4 only; 0 before
};
static_assert(sizeof(ArchiveHeader) == 28);

struct ArchiveDirectoryRecord {
  uint32_t unused;
  uint32_t parent;      // directory offset, kArchiveNone for the root
  uint32_t entryCount;
  uint32_t firstEntry;  // entry offset in the file table
};
static_assert(sizeof(ArchiveDirectoryRecord) == 16);

// 44 bytes from version 2; versions 0 and 1 store the first 40 (packedSize
// then reads as kArchiveNone).
struct ArchiveFileEntry {
  uint32_t nameOffset;
  uint32_t attributes;
  uint64_t creationTime;
  uint64_t accessTime;  // not read
  uint64_t lastWriteTime;
  uint32_t dataAddress;  // file: from dataStart; folder: its directory offset
  uint32_t dataSize;
  uint32_t packedSize;
};
static_assert(sizeof(ArchiveFileEntry) == 44);
#pragma pack(pop)

struct ArchiveKey {
  uint8_t bytes[kArchiveKeySize];
};

enum ArchiveCharset {
  ARCHIVE_CHARSET_DEFAULT = 0,
  ARCHIVE_CHARSET_SHIFT_JIS = 1,
  ARCHIVE_CHARSET_KOREAN = 2,
  ARCHIVE_CHARSET_BIG5 = 3,
  ARCHIVE_CHARSET_GB2312 = 4,
};

// One open archive. It owns its stream and its head block.
struct ArchiveDescriptor {
  ArchiveHeader header;
  int charset;
  WinFileStream* stream;
  uint8_t* head;
  long long fileSize;
  const uint8_t* nameTable;
  const uint8_t* fileTable;
  const uint8_t* directoryTable;
  uint32_t nameTableSize;  // the tables lie one after another in the head block
  uint32_t fileTableSize;
  uint32_t directoryTableSize;
  uint32_t entrySize;
  uint32_t currentDirectory;  // directory offset
  char path[kArchivePathCapacity];  // native path of the archive file
  ArchiveKey key;
};

// A name in search form.
struct ArchiveSearchName {
  uint8_t bytes[kArchiveMaxNameBytes + 4];
  uint16_t lengthUnits;
  uint16_t parity;
};

// The default fill used when no key string is set, and the second fixed key
// tried when the first does not give the magic. Archive format constants:
// the packer and the reader share them.
extern const uint8_t kArchiveDefaultKeyFill[kArchiveKeySize];
extern const uint8_t kArchiveSecondKey[kArchiveKeySize];

void MakeArchiveKey(const char* keyString, ArchiveKey* key);
void ApplyArchiveKey(size_t count, void* buffer, uint64_t fileOffset, const ArchiveKey& key);
// Reads count bytes at the stream's position p and unscrambles them with file
// offset p. False unless all count bytes were read.
bool ReadArchiveFileUnscrambled(WinFileStream* stream, void* buffer, size_t count, const ArchiveKey& key);

// nativePath is the archive file's native (UTF-8) path. 0, or -1 with the
// descriptor left empty.
int OpenArchiveFromFile(ArchiveDescriptor* desc, const char* nativePath, const char* keyString);
int CloseArchive(ArchiveDescriptor* desc);

int ArchiveCharsetOfCodePage(uint32_t codePage);
bool ArchiveIsLeadByte(uint8_t b, int charset);
// The search form of name up to its end or its first "\" or "/". Returns the
// bytes of name consumed, or -1 when the name is longer than
// kArchiveMaxNameBytes.
int MakeArchiveSearchName(const char* name, int charset, ArchiveSearchName* out);

// Decodes the block of blockBytes bytes into out (outCapacity bytes).
// Returns the block's originalSize, or -1 when the block is malformed (codes
// past the block, a copy from before the output's start or past
// originalSize, a reuse with no earlier copy, output shorter than
// originalSize, originalSize above outCapacity). With out null only
// originalSize is returned and nothing else is read.
long long DecodeArchiveBlock(const void* block, size_t blockBytes, void* out, size_t outCapacity);

// Head block access for the lookup (offsets already checked at open; these
// check again and return false when a record lies outside its table).
bool ReadArchiveDirectory(const ArchiveDescriptor* desc, uint32_t directoryOffset, ArchiveDirectoryRecord* out);
bool ReadArchiveEntry(const ArchiveDescriptor* desc, uint32_t entryOffset, ArchiveFileEntry* out);
// The name record at nameOffset: its search form and its name as written.
bool ReadArchiveName(const ArchiveDescriptor* desc, uint32_t nameOffset, const uint8_t** searchName,
                     uint16_t* lengthUnits, uint16_t* parity, const char** name);
bool ArchiveNameMatches(const ArchiveDescriptor* desc, uint32_t nameOffset, const ArchiveSearchName& want);
