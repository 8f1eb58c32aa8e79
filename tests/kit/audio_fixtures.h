// Sound and music bytes made by the tests themselves, and a scratch folder.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace audio_fixtures {

inline void Put16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
inline void Put32(std::vector<unsigned char>& b, unsigned v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void PutTag(std::vector<unsigned char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

// A mono 16-bit PCM WAV: a sine of the given peak (0..32767).
inline std::vector<unsigned char> MakeWav(double seconds, double hz = 440, int peak = 16000, int rate = 22050) {
  const int n = static_cast<int>(seconds * rate);
  std::vector<unsigned char> b;
  PutTag(b, "RIFF");
  Put32(b, 36 + 2 * n);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, rate);
  Put32(b, rate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, 2 * n);
  for (int i = 0; i < n; ++i) {
    const double s = std::sin(2 * M_PI * hz * i / rate) * peak;
    Put16(b, static_cast<unsigned>(static_cast<int16_t>(std::lround(s))) & 0xFFFF);
  }
  return b;
}

// A Standard MIDI File: a loud organ chord (C, E, G) held for `beats`
// quarter notes at 120 beats a minute.
inline std::vector<unsigned char> MakeMidi(int beats = 8) {
  std::vector<unsigned char> track = {
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 500000 us a quarter
      0x00, 0xC0, 19,                            // church organ
      0x00, 0x90, 60, 120, 0x00, 0x90, 64, 120, 0x00, 0x90, 67, 120,
  };
  // Delta time of beats * 96 ticks as a variable-length number.
  unsigned ticks = static_cast<unsigned>(beats) * 96;
  std::vector<unsigned char> vlq;
  vlq.push_back(ticks & 0x7F);
  while (ticks >>= 7) vlq.insert(vlq.begin(), static_cast<unsigned char>(0x80 | (ticks & 0x7F)));
  track.insert(track.end(), vlq.begin(), vlq.end());
  const unsigned char tail[] = {0x80, 60, 64, 0x00, 0x80, 64, 64, 0x00, 0x80, 67, 64, 0x00, 0xFF, 0x2F, 0x00};
  track.insert(track.end(), std::begin(tail), std::end(tail));
  std::vector<unsigned char> b;
  PutTag(b, "MThd");
  const unsigned char head[] = {0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  b.insert(b.end(), std::begin(head), std::end(head));
  PutTag(b, "MTrk");
  const unsigned len = static_cast<unsigned>(track.size());
  const unsigned char lenBytes[] = {static_cast<unsigned char>(len >> 24), static_cast<unsigned char>(len >> 16),
                                    static_cast<unsigned char>(len >> 8), static_cast<unsigned char>(len)};
  b.insert(b.end(), std::begin(lenBytes), std::end(lenBytes));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

inline bool WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::vector<unsigned char> b;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return b;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) b.insert(b.end(), buf, buf + n);
  std::fclose(f);
  return b;
}

// A fresh folder under /tmp, removed with everything in it when destroyed.
class ScratchDir {
 public:
  ScratchDir() {
    char tmpl[] = "/tmp/garneo-test-XXXXXX";
    if (mkdtemp(tmpl)) path_ = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace audio_fixtures
