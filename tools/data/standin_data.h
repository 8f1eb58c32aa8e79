// Writes the whole stand-in data folder: images, sounds, music, text tables
// and the scrambled image blob, in the formats the game reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// The ten images of "data\extra.data": where each starts and how many bytes
// it may take; the first byte used is 117,931, the last image ends at
// 1,240,461 and the file is padded to a multiple of 16.
struct BlobImage {
  int slot;
  int offset;
  int budget;
};
extern const BlobImage kBlobImages[10];
constexpr int kBlobUsedEnd = 1240461;
constexpr int kBlobLength = 1240464;

// The blob, scrambled as the game stores it; empty with a message in error
// when an image does not fit its budget.
std::vector<uint8_t> MakeExtraData(std::string* error);

// Writes every file under outDir (created when missing). false with a message
// in error on the first failure. written, when given, receives the path of
// every file written, relative to outDir ("/" separated).
bool WriteStandInData(const std::string& outDir, std::string* error, std::vector<std::string>* written = nullptr);

// The manifest that make_data writes last into the data folder: the
// generator's identity, then every file it wrote with its size. A folder is
// up to date while its manifest names the same generator and every file it
// lists is there with its size.
constexpr const char* kManifestName = "standin_manifest.txt";
bool WriteStandInManifest(const std::string& outDir, const std::string& generator,
                          const std::vector<std::string>& files, std::string* error);
// Empty when outDir is up to date for this generator; else why it is not.
std::string StandInDataOutOfDate(const std::string& outDir, const std::string& generator);

}  // namespace standin
