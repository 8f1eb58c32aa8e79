// Start-up loading and the image blob.
#pragma once

// Unscrambles gExtraData (length bytes, a multiple of 16) in place.
void UnscrambleExtraData(int length);
