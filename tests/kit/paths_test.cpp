// Game paths (CP932, either separator) made native, folder listings, and the
// C library wrappers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/crt_compat.h"
#include "kit/kit.h"

namespace {

std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// A temporary folder (ASCII path) with:
//   Data/Img_Map/File1.PNG, 表/x.txt (表 = 95 5C in CP932),
//   問題/ with puzzle files, a sub-folder named like one, and names CP932
//   cannot hold.
class KitPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kittext_paths_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    MakeDir("Data");
    MakeDir("Data/Img_Map");
    MakeFile("Data/Img_Map/File1.PNG", "png");
    MakeDir(U8(u8"表"));
    MakeFile(U8(u8"表/x.txt"), "hyo");
    std::string q = U8(u8"問題");
    MakeDir(q);
    for (const char8_t* name : {u8"b.pzl", u8"A.PZL", u8"表.pzl", u8"ｶﾞ.pzl", u8"c.txt", u8"é.pzl", u8"a|",
                                u8"aポ"}) {
      MakeFile(q + "/" + U8(name), "p");
    }
    MakeDir(q + "/dir.pzl");
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + root_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  void MakeDir(const std::string& rel) { ASSERT_EQ(mkdir((root_ + "/" + rel).c_str(), 0755), 0) << rel; }
  void MakeFile(const std::string& rel, const std::string& text) {
    FILE* f = std::fopen((root_ + "/" + rel).c_str(), "wb");
    ASSERT_NE(f, nullptr) << rel;
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  std::string root_;
};

TEST_F(KitPaths, SeparatorsCaseAndDoubleByteNames) {
  struct Case {
    std::string game;    // CP932, relative to the temporary folder
    std::string native;  // UTF-8, relative to it
  } cases[] = {
      {"\\Data\\Img_Map\\File1.PNG", "/Data/Img_Map/File1.PNG"},
      {"/Data/Img_Map\\File1.PNG", "/Data/Img_Map/File1.PNG"},
      {"\\DATA\\img_map\\file1.png", "/Data/Img_Map/File1.PNG"},  // every component by case
      {"\\data\\\\.\\Img_Map\\FILE1.PNG", "/Data/Img_Map/File1.PNG"},
      {"\\表\\x.txt", U8(u8"/表/x.txt")},                          // trail byte 0x5C is no separator
      {"\\表\\X.TXT", U8(u8"/表/x.txt")},
      {"\\data\\new.dat", "/Data/new.dat"},                        // a file still to be made
      {"\\nothing\\Data\\x", "/nothing/Data/x"},                   // past a missing folder: as given
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KitNativePath((root_ + c.game).c_str()), root_ + c.native) << c.native;
  }
  EXPECT_EQ(KitNativePath(""), "");
}

TEST_F(KitPaths, RelativePathsStartAtTheCurrentFolder) {
  char* before = getcwd(nullptr, 0);
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(chdir(root_.c_str()), 0);
  std::string native = KitNativePath("data\\IMG_MAP\\File1.png");
  FILE* f = KitFopen("表\\x.txt", "rb");
  std::vector<std::string> all = KitListFiles("問題", "");
  EXPECT_EQ(chdir(before), 0);
  std::free(before);

  EXPECT_EQ(native, "Data/Img_Map/File1.PNG");
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  EXPECT_EQ(std::fread(buf, 1, sizeof buf, f), 3u);
  EXPECT_STREQ(buf, "hyo");
  std::fclose(f);
  EXPECT_EQ(all.size(), 7u);  // every file but é.pzl and the folder
}

TEST_F(KitPaths, ListsFilesBySuffixInByteOrder) {
  std::string dir = root_ + "\\問題";
  // Byte order: 0x41, 0x62, 0x95 5C, 0xB6 DE.
  std::vector<std::string> want = {"A.PZL", "b.pzl", "表.pzl", "ｶﾞ.pzl"};
  EXPECT_EQ(KitListFiles(dir.c_str(), ".pzl"), want);
  EXPECT_EQ(KitListFiles(dir.c_str(), ".PzL"), want);
  // "|" (0x7C) only at a character boundary: "aポ" ends in 83 7C.
  EXPECT_EQ(KitListFiles(dir.c_str(), "|"), std::vector<std::string>{"a|"});
  EXPECT_TRUE(KitListFiles((root_ + "\\missing").c_str(), ".pzl").empty());

  // Each name comes with its file's own path, also a name holding a
  // backslash (an ordinary character in a Linux name), which a path rebuilt
  // from the name would split.
  MakeFile(U8(u8"問題/..\\b.pzl"), "q");
  std::vector<std::string> paths = {"stale"};
  std::vector<std::string> names = KitListFiles(dir.c_str(), ".pzl", &paths);
  ASSERT_EQ(names.size(), 5u);
  ASSERT_EQ(paths.size(), 5u);
  const std::string folder = root_ + "/" + U8(u8"問題") + "/";
  EXPECT_EQ(names[0], "..\\b.pzl");
  EXPECT_EQ(paths[0], folder + "..\\b.pzl");
  EXPECT_EQ(paths[1], folder + "A.PZL");
  EXPECT_EQ(paths[3], folder + U8(u8"表.pzl"));
}

TEST_F(KitPaths, CLibraryWrappers) {
  std::string path = root_ + "\\DATA\\img_map\\file1.png";
  FILE* f = nullptr;
  ASSERT_EQ(fopen_s(&f, path.c_str(), "rb"), 0);
  ASSERT_NE(f, nullptr);
  char buf[4] = {};
  EXPECT_EQ(fread_s(buf, sizeof buf, 2, 3, f), 0u);  // 6 bytes do not fit in 4: refused
  EXPECT_EQ(fread_s(buf, sizeof buf, 1, 3, f), 3u);
  EXPECT_EQ(std::string(buf, 3), "png");
  std::fclose(f);

  f = reinterpret_cast<FILE*>(1);
  EXPECT_NE(fopen_s(&f, (root_ + "\\no\\such.dat").c_str(), "rb"), 0);
  EXPECT_EQ(f, nullptr);

  // Writing through a path whose folder differs in case creates the file there.
  ASSERT_EQ(fopen_s(&f, (root_ + "\\data\\save.dat").c_str(), "wb"), 0);
  std::fclose(f);
  struct stat st;
  EXPECT_EQ(stat((root_ + "/Data/save.dat").c_str(), &st), 0);
}

}  // namespace
