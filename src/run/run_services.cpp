/*
 * Builds a slot's file name from a clamped slot number.
 */
#include "run/run_services.h"

#include <cstdio>

void SlotFileName(char out[16], int slot, const char* suffix) {
  // Slot 0 becomes 1 and slot 7 becomes 3.
  int n = slot <= 1 ? 1 : (slot >= 3 ? 3 : 2);
  std::snprintf(out, 16, "0%d%s", n, suffix);
}
