// Writes the program's resource table (the "MIDI" resources "DATA\<STEM>.MID",
// one per music stem, holding the stand-in tunes) as a C++ source file:
//   make_midi_table <output.cpp>
// The build runs it and compiles the result into the kit. The bytes sit in one
// string literal: printable ASCII as itself, every other byte as an octal
// escape, which keeps the file near two characters per byte.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tunes/tunes.h"

namespace {

// Bytes written as themselves: printable ASCII but for the quote, the
// backslash, the question mark (no trigraphs) and the tilde (whose code might
// change in the Shift-JIS execution character set).
bool Literal(uint8_t b) { return b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?' && b != '~'; }

bool PlainStem(const std::string& stem) {
  if (stem.empty()) return false;
  for (char c : stem)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  return true;
}

// Appends the bytes as the inside of string literals, a new literal every
// 96 or so characters. An escape is written short unless a digit follows.
void AppendLiteral(std::string& out, const std::vector<uint8_t>& bytes) {
  size_t lineStart = out.size();
  out += "    \"";
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = bytes[i];
    if (Literal(b)) {
      out += static_cast<char>(b);
    } else {
      const bool digitNext = i + 1 < bytes.size() && bytes[i + 1] >= '0' && bytes[i + 1] <= '9';
      char buf[8];
      std::snprintf(buf, sizeof buf, digitNext ? "\\%03o" : "\\%o", b);
      out += buf;
    }
    if (out.size() - lineStart >= 96 && i + 1 < bytes.size()) {
      out += "\"\n";
      lineStart = out.size();
      out += "    \"";
    }
  }
  out += "\"\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_midi_table <output.cpp>\n");
    return 2;
  }
  const std::vector<std::string> stems = standin::MusicStems();
  std::vector<uint8_t> blob;
  std::string table;
  for (const std::string& stem : stems) {
    if (!PlainStem(stem)) {
      std::fprintf(stderr, "make_midi_table: unexpected music stem \"%s\"\n", stem.c_str());
      return 1;
    }
    const std::vector<uint8_t> tune = standin::MakeMidiTune(stem);
    std::string name = "DATA\\\\";
    for (char c : stem) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name += ".MID";
    table += "    {\"MIDI\", \"" + name + "\", kTunes + " + std::to_string(blob.size()) + ", " +
             std::to_string(tune.size()) + "},\n";
    blob.insert(blob.end(), tune.begin(), tune.end());
  }

  std::string out =
      "// Written by make_midi_table from the stand-in tunes at build time: do not edit.\n"
      "#include <span>\n\n"
      "#include \"kit/kit_resources.h\"\n\n";
  if (stems.empty()) {
    out += "std::span<const KitResource> KitResources() { return {}; }\n";
  } else {
    out += "namespace {\n\n// Every tune, one after another.\nconstexpr unsigned char kTunes[] =\n";
    AppendLiteral(out, blob);
    out += "    ;\n\nconstexpr KitResource kResources[] = {\n" + table + "};\n\n}  // namespace\n\n";
    out += "std::span<const KitResource> KitResources() { return kResources; }\n";
  }

  // Written beside the target and renamed over it, so a failed run never
  // leaves half a table behind.
  const std::string path = argv[1];
  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    std::perror(temp.c_str());
    return 1;
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  if (std::fclose(f) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    std::remove(temp.c_str());
    return 1;
  }
  return 0;
}
