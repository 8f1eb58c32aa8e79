// Triggers and parameters of effect rows 107..161 that no other part of the
// game declares: the actions set them (the parameters first, then the
// selector and the trigger) and the rows draw them. Widths are the rows' own:
// 8-bit unsigned or 32-bit signed.
#pragma once

#include <cstdint>
