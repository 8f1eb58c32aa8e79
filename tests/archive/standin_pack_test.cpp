// The stand-in data set packed into "data.dat" the way the game ships it:
// every file reads back byte-equal through the game's file layer, for every
// format version, stored and packed, with the loose folder gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
#include "archive/archive_format.h"
#include "archive/file_read.h"
#include "archive/unscramble40.h"
#include "archive_fixture.h"
#include "data/standin_data.h"

namespace {

void CollectPaths(const ArchivePackFolder& folder, const std::string& prefix,
                  std::vector<std::pair<std::string, const std::vector<uint8_t>*>>* out) {
  for (const ArchivePackFile& f : folder.files) out->push_back({prefix + f.name, &f.data});
  for (const ArchivePackFolder& sub : folder.folders) CollectPaths(sub, prefix + sub.name + "\\", out);
}

// The copy codes of a packed block by distance kind (0 to 3); false when the
// codes do not parse.
bool CountCopyKinds(const std::vector<uint8_t>& block, size_t kinds[4]) {
  if (block.size() < 9) return false;
  const uint8_t escape = block[8];
  size_t i = 9;
  while (i < block.size()) {
    if (block[i++] != escape) continue;
    if (i == block.size()) return false;
    const uint8_t c = block[i++];
    if (c == escape) continue;
    const uint32_t e = c > escape ? c - 1u : c;
    const uint32_t kind = e & 3;
    ++kinds[kind];
    i += (e & 4 ? 1 : 0) + (kind == 3 ? 0 : kind + 1);
  }
  return i == block.size();
}

class StandInPackTest : public ArchiveFolderTest {
 protected:
  // The stand-in data set, written once for the suite.
  static void SetUpTestSuite() {
    char tmpl[] = "/tmp/garneo_standin_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = std::string(tmpl) + "/data";
    std::string error;
    ASSERT_TRUE(standin::WriteStandInData(dir, &error)) << error;
    gRoot = new ArchivePackFolder;
    ASSERT_TRUE(LoadArchivePackFolder(dir.c_str(), gRoot, &error)) << error;
    ASSERT_EQ(std::system(("rm -rf '" + std::string(tmpl) + "'").c_str()), 0);
  }
  static void TearDownTestSuite() {
    delete gRoot;
    gRoot = nullptr;
  }
  static ArchivePackFolder* gRoot;
};
ArchivePackFolder* StandInPackTest::gRoot = nullptr;

void PackEveryFile(const ArchivePackFolder& folder, size_t kinds[4], size_t* blocks, size_t* unparsed) {
  std::vector<uint8_t> block;
  for (const ArchivePackFile& f : folder.files) {
    EncodeArchiveBlock(f.data.data(), f.data.size(), &block);
    ++*blocks;
    if (!CountCopyKinds(block, kinds)) ++*unparsed;
  }
  for (const ArchivePackFolder& sub : folder.folders) PackEveryFile(sub, kinds, blocks, unparsed);
}

// The packer never writes the reuse code, so its archives decode alike under
// either reading of it.
TEST_F(StandInPackTest, ThePackerWritesNoReuseCode) {
  ASSERT_NE(gRoot, nullptr);
  size_t kinds[4] = {}, blocks = 0, unparsed = 0;
  PackEveryFile(*gRoot, kinds, &blocks, &unparsed);
  EXPECT_GT(blocks, 1000u);
  EXPECT_EQ(unparsed, 0u);
  EXPECT_GT(kinds[0] + kinds[1] + kinds[2], 10000u);
  EXPECT_EQ(kinds[3], 0u);
}

TEST_F(StandInPackTest, EveryFileReadsBackFromDataDatAlone) {
  ASSERT_NE(gRoot, nullptr);
  const ArchivePackFolder& root = *gRoot;
  std::vector<std::pair<std::string, const std::vector<uint8_t>*>> files;
  CollectPaths(root, "data\\", &files);
  ASSERT_GT(files.size(), 1000u);

  unsigned char block[40];
  MakeDefaultArchiveKey(block);
  const char* gameKey = reinterpret_cast<const char*>(block);
  for (int version = 0; version <= 4; ++version) {
    for (int compress = 0; compress <= 1; ++compress) {
      if (version < 2 && compress) continue;  // versions 0 and 1 never pack
      SCOPED_TRACE("version " + std::to_string(version) + (compress ? " packed" : " stored"));
      ArchivePackOptions o;
      o.version = version;
      o.compress = compress;
      o.keyString = gameKey;
      PutArchive("data.dat", root, o);
      ResetLayer();
      SetArchiveKeyString(gameKey);
      // Start-up reads the blob archive first; everything after, loose first.
      SetArchivePriority(0);
      EXPECT_EQ(FileRead_size("data\\extra.data"), standin::kBlobLength);
      SetArchivePriority(1);
      size_t bad = 0;
      for (const auto& [path, data] : files) {
        if (ReadThrough(path.c_str()) != *data && ++bad <= 5) ADD_FAILURE() << path;
      }
      EXPECT_EQ(bad, 0u);
      EXPECT_EQ(gArchiveState.archiveCount, 1);
    }
  }
}

}  // namespace
