// A fresh folder under /tmp as a test's working folder (the game's files
// beside the program land there), and the way back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TempWorkFolder {
 public:
  // Makes "/tmp/<prefix>XXXXXX" and makes it the working folder. Fails
  // fatally (wrap in ASSERT_NO_FATAL_FAILURE).
  void Enter(const std::string& prefix) {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_ = cwd;
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    path_ = pattern;
    ASSERT_EQ(chdir(path_.c_str()), 0);
  }
  // Back to the folder Enter left, the temporary one removed.
  void Leave() {
    if (path_.empty()) return;
    EXPECT_EQ(chdir(old_.c_str()), 0) << old_;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    path_.clear();
  }
  const std::string& path() const { return path_; }

 private:
  std::string old_;
  std::string path_;
};
