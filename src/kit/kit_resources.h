// The program's resources as a table compiled in. The build writes the table
// (make_midi_table, from the stand-in tunes): one "MIDI" resource
// "DATA\<STEM>.MID" for every music file stem the game can ask for.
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
