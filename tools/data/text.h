// Text in the stand-in pictures, drawn by the kit's fonts (the IPA Gothic
// faces, without anti-aliasing, so the pictures keep few colours). When no
// face can be opened the kit's built-in test face stands in.
#pragma once

#include <string_view>

#include "image.h"

namespace standin {

enum class Face { kProportional, kFixed };

// Draws UTF-8 text with the top of its line box at y; returns the advance.
// With an edge colour other than the key the glyphs get a 1-pixel rim first.
int DrawText(Image& img, int x, int y, std::u8string_view text, int sizePx, Rgb color, Rgb edge = kKey,
             Face face = Face::kProportional);
int TextWidth(std::u8string_view text, int sizePx, Face face = Face::kProportional);
// Draws the text centred in the box (x, y, w, h).
void DrawTextCentered(Image& img, int x, int y, int w, int h, std::u8string_view text, int sizePx, Rgb color,
                      Rgb edge = kKey, Face face = Face::kProportional);

}  // namespace standin
