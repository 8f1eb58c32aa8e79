// Whole files of the stand-in set, as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace standin
