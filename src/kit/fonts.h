// Kit-internal side of the fonts (the operations themselves are in kit.h).
#pragma once

// The font files the Windows face names stand for.
constexpr const char* kKitFixedFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kKitProportionalFontFile = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// The face name that selects the built-in bitmap font (no font files needed):
// every character is a hollow box with its code point's bits inside, half an
// em wide for single-byte and half-width characters and a whole em otherwise.
constexpr const char* kKitTestFontFace = "test";

// Releases every font (handles become invalid) and the default font. KitEnd
// calls it.
void KitDeleteAllFonts();
