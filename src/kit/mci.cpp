// The music device's command strings: a small parser over the five commands
// the game sends, playing through the kit's music stream. Nothing in a
// command is ever run or passed to a shell; anything else is refused.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/audio_internal.h"
#include "kit/kit.h"
#include "kit/win32_services.h"

namespace {

// Longest command accepted (the game's longest is a path of 260 bytes plus
// the open keywords).
constexpr size_t kMaxCommand = 1024;
// Music files are small; anything bigger is not one of ours.
constexpr long long kMaxMusicFile = 16ll << 20;

struct MciDevice {
  bool open = false;
  std::string alias;
};

MciDevice& Device() {
  static auto* device = new MciDevice;
  return *device;
}

struct Token {
  size_t begin = 0;  // byte range in the command, quotes included
  size_t end = 0;
  bool quoted = false;
  std::string text;  // quotes removed
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits on spaces and tabs; a token starting with a double quote runs to the
// next one. Neither byte can be the second byte of a Shift-JIS character, so
// a CP932 path never splits inside a character.
MCIERROR Tokenize(std::string_view cmd, std::vector<Token>* out) {
  size_t i = 0;
  while (true) {
    while (i < cmd.size() && IsSpace(cmd[i])) ++i;
    if (i == cmd.size()) return 0;
    Token t;
    t.begin = i;
    if (cmd[i] == '"') {
      const size_t close = cmd.find('"', i + 1);
      if (close == std::string_view::npos) return MCIERR_NO_CLOSING_QUOTE;
      t.quoted = true;
      t.text = std::string(cmd.substr(i + 1, close - i - 1));
      i = close + 1;
      if (i < cmd.size() && !IsSpace(cmd[i])) return MCIERR_UNRECOGNIZED_KEYWORD;
    } else {
      while (i < cmd.size() && !IsSpace(cmd[i])) ++i;
      t.text = std::string(cmd.substr(t.begin, i - t.begin));
    }
    t.end = i;
    out->push_back(std::move(t));
  }
}

bool SameWord(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsKeyword(const Token& t, std::string_view word) { return !t.quoted && SameWord(t.text, word); }

// Reads a plain music file (never through the archive). Special files (a
// FIFO would block, a folder cannot be read) count as missing.
bool ReadPlainFile(const std::string& cp932Path, std::vector<unsigned char>* bytes) {
  const std::string native = KitNativePath(cp932Path.c_str());
  if (native.empty()) return false;
  struct stat st {};
  if (stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxMusicFile) return false;
  FILE* f = std::fopen(native.c_str(), "rb");
  if (!f) return false;
  bytes->resize(static_cast<size_t>(st.st_size));
  const size_t got = bytes->empty() ? 0 : std::fread(bytes->data(), 1, bytes->size(), f);
  std::fclose(f);
  bytes->resize(got);
  return true;
}

MCIERROR Open(std::string_view cmd, const std::vector<Token>& t) {
  // The path runs up to "type" or "alias".
  size_t k = 1;
  while (k < t.size() && !IsKeyword(t[k], "type") && !IsKeyword(t[k], "alias")) ++k;
  if (k == 1) return MCIERR_MISSING_PARAMETER;
  std::string path;
  if (k == 2 && t[1].quoted) {
    path = t[1].text;
  } else {
    for (size_t j = 1; j < k; ++j)
      if (t[j].quoted) return MCIERR_UNRECOGNIZED_KEYWORD;
    path = std::string(cmd.substr(t[1].begin, t[k - 1].end - t[1].begin));
  }
  if (k < t.size() && IsKeyword(t[k], "type")) {
    if (k + 1 >= t.size()) return MCIERR_MISSING_PARAMETER;
    if (!IsKeyword(t[k + 1], "mpegvideo")) return MCIERR_INVALID_DEVICE_NAME;
    k += 2;
  }
  if (k >= t.size() || !IsKeyword(t[k], "alias")) return MCIERR_MISSING_PARAMETER;
  if (k + 1 >= t.size() || t[k + 1].quoted || t[k + 1].text.empty()) return MCIERR_MISSING_PARAMETER;
  if (k + 2 != t.size()) return MCIERR_UNRECOGNIZED_KEYWORD;

  std::vector<unsigned char> bytes;
  if (path.empty() || !ReadPlainFile(path, &bytes)) return MCIERR_FILE_NOT_FOUND;
  if (!KitIsMidi(bytes)) return MCIERR_INVALID_FILE;
  MciDevice& d = Device();
  KitMusicUnload(kKitMusicMci);
  KitMusicLoad(kKitMusicMci, std::move(bytes));
  KitMusicVolume(kKitMusicMci, 1000);
  d.open = true;
  d.alias = t[k + 1].text;
  return 0;
}

// The device named by the second word: 0 when it is the open one.
MCIERROR CheckDevice(const std::vector<Token>& t) {
  if (t.size() < 2) return MCIERR_MISSING_DEVICE_NAME;
  const MciDevice& d = Device();
  if (!d.open || t[1].quoted || !SameWord(t[1].text, d.alias)) return MCIERR_INVALID_DEVICE_NAME;
  return 0;
}

// A volume of one to nine decimal digits.
bool ParseVolume(const Token& t, int* out) {
  if (t.quoted || t.text.empty() || t.text.size() > 9) return false;
  int v = 0;
  for (char c : t.text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *out = v;
  return true;
}

MCIERROR Run(std::string_view cmd) {
  std::vector<Token> t;
  if (MCIERROR e = Tokenize(cmd, &t)) return e;
  if (t.empty()) return MCIERR_MISSING_COMMAND_STRING;
  if (IsKeyword(t[0], "open")) return Open(cmd, t);

  const bool setaudio = IsKeyword(t[0], "setaudio"), play = IsKeyword(t[0], "play");
  const bool stop = IsKeyword(t[0], "stop"), close = IsKeyword(t[0], "close");
  if (!setaudio && !play && !stop && !close) return MCIERR_UNRECOGNIZED_COMMAND;
  if (MCIERROR e = CheckDevice(t)) return e;

  if (setaudio) {
    if (t.size() < 5) return MCIERR_MISSING_PARAMETER;
    if (t.size() > 5 || !IsKeyword(t[2], "volume") || !IsKeyword(t[3], "to"))
      return MCIERR_UNRECOGNIZED_KEYWORD;
    int volume = 0;
    if (!ParseVolume(t[4], &volume)) return MCIERR_BAD_INTEGER;
    KitMusicVolume(kKitMusicMci, volume);
    return 0;
  }
  if (play) {
    if (t.size() < 3) return MCIERR_MISSING_PARAMETER;
    if (t.size() > 3 || !IsKeyword(t[2], "repeat")) return MCIERR_UNRECOGNIZED_KEYWORD;
    KitMusicPlay(kKitMusicMci, true);
    return 0;
  }
  if (t.size() > 2) return MCIERR_UNRECOGNIZED_KEYWORD;
  KitMusicHalt(kKitMusicMci);
  if (close) {
    KitMusicUnload(kKitMusicMci);
    Device() = MciDevice{};
  }
  return 0;
}

}  // namespace

MCIERROR mciSendStringA(const char* command, char* returnString, UINT returnLength, void* callbackWindow) {
  if (returnString && returnLength > 0) returnString[0] = '\0';
  if (!command) return MCIERR_MISSING_COMMAND_STRING;
  const size_t n = strnlen(command, kMaxCommand + 1);
  if (n > kMaxCommand) return MCIERR_PARAM_OVERFLOW;
  return Run(std::string_view(command, n));
}

void KitMciReset() { Device() = MciDevice{}; }
