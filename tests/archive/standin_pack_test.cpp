// The stand-in data set packed into "data.dat" the way the game ships it:
// every file reads back byte-equal through the game's file layer, for every
// format version, stored and packed, with the loose folder gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "archive/archive_encode.h"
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

class StandInPackTest : public ArchiveFolderTest {};

TEST_F(StandInPackTest, EveryFileReadsBackFromDataDatAlone) {
  std::string error;
  ASSERT_TRUE(standin::WriteStandInData(dir_ + "/data", &error)) << error;
  ArchivePackFolder root;
  ASSERT_TRUE(LoadArchivePackFolder((dir_ + "/data").c_str(), &root, &error)) << error;
  std::vector<std::pair<std::string, const std::vector<uint8_t>*>> files;
  CollectPaths(root, "data\\", &files);
  ASSERT_GT(files.size(), 1000u);
  ASSERT_EQ(std::system("rm -rf data"), 0);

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
      EXPECT_EQ(gArchiveCount, 1);
    }
  }
}

}  // namespace
