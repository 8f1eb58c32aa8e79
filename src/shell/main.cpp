// Program entry: the game reads no arguments. The settings, the save slots
// and the data folder lie beside the program, so it works in its own folder
// whatever folder it was started from.
#include <unistd.h>

#include <string>

#include "shell/program.h"

namespace {

void EnterProgramFolder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return;
  std::string exe(path, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  if (slash == std::string::npos) return;
  std::string folder = slash == 0 ? "/" : exe.substr(0, slash);
  if (chdir(folder.c_str()) != 0) return;  // stays in the current folder
}

}  // namespace

int main() {
  EnterProgramFolder();
  return WinMain();
}
