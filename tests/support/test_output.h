// Where tests write their captures for review: a folder of the build tree
// (GARNEO_TEST_OUTPUT, set by the build), never the source tree.
#pragma once

#include <filesystem>
#include <string>

// The path of `name` in `subfolder` of the captures folder, made when missing.
inline std::string TestOutputPath(const std::string& subfolder, const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(GARNEO_TEST_OUTPUT) / subfolder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return (dir / name).string();
}
