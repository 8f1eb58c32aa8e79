// Writing archives: a folder tree packed into the archive format the game
// reads, with the same key and search names as the reader. Used by the
// packer tool and by the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ArchivePackFile {
  std::string name;  // CP932, one path component
  std::vector<uint8_t> data;
  uint64_t creationTime;  // Windows file times
  uint64_t lastWriteTime;
};

struct ArchivePackFolder {
  std::string name;  // CP932; empty for the root
  std::vector<ArchivePackFile> files;
  std::vector<ArchivePackFolder> folders;
  uint64_t creationTime;
  uint64_t lastWriteTime;
};

struct ArchivePackOptions {
  int version = 4;          // 0 to 4; versions 0 and 1 store every entry as it is
  int compress = 1;         // pack entries whose packed block is smaller than their contents
  uint32_t codePage = 932;  // version 4 only
  const char* keyString = nullptr;  // none: the default fill
  int useSecondKey = 0;     // scramble with the second fixed key instead
};

// Packs root into archive bytes. False, with the reason in *error, when a
// name cannot be stored (a separator in it, longer than a name may be, two
// names of one folder equal but for case) or the archive would pass 4 GB.
bool BuildArchive(const ArchivePackFolder& root, const ArchivePackOptions& options, std::vector<uint8_t>* out,
                  std::string* error);

// Reads a folder of the file system (native path) into a tree; names are
// converted to CP932. False, with the reason in *error, on a name CP932
// cannot hold or a file that cannot be read.
bool LoadArchivePackFolder(const char* nativeDir, ArchivePackFolder* root, std::string* error);

// The packed block of size bytes at data (header included) into *out. Every
// copy code states its distance (no reuse code, distance kind 3).
void EncodeArchiveBlock(const uint8_t* data, size_t size, std::vector<uint8_t>* out);
