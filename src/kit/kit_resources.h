// The program's resources as a table compiled in (the table itself is in
// resource_table.cpp, which a generated table may replace).
#pragma once

#include <cstddef>
#include <span>

struct KitResource {
  const char* type;  // "MIDI"
  const char* name;  // "DATA\102.MID"
  const unsigned char* data;
  size_t size;
};

std::span<const KitResource> KitResources();
