// PNG files of the stand-in set. Pictures with at most 256 colours are stored
// as palette images (small, and they keep the exact key black); others as RGB.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

namespace standin {

// level: zlib level 0..9. Output is the same for the same picture and level.
std::vector<uint8_t> EncodePng(const Image& img, int level);
// Decodes any PNG into 0xRRGGBB pixels (alpha dropped); false when invalid.
bool DecodePng(const uint8_t* data, size_t size, Image& out);
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace standin
