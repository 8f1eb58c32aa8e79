#include "text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace standin {

namespace {

// FreeType faces are shared by the generator's threads; one at a time.
std::mutex gFontMutex;

struct FontState {
  bool tried = false;
  FT_Library lib = nullptr;
  FT_Face faces[2] = {nullptr, nullptr};
};

FontState& Fonts() {
  static FontState s;
  if (!s.tried) {
    s.tried = true;
    if (FT_Init_FreeType(&s.lib) != 0) {
      s.lib = nullptr;
      return s;
    }
    const char* prop[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
                          "/usr/share/fonts/truetype/ipafont-gothic/ipagp.ttf",
                          "/usr/share/fonts/opentype/ipafont/ipagp.ttf"};
    const char* fixed[] = {"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                           "/usr/share/fonts/truetype/ipafont-gothic/ipag.ttf",
                           "/usr/share/fonts/opentype/ipafont/ipag.ttf"};
    for (const char* p : prop) {
      if (FT_New_Face(s.lib, p, 0, &s.faces[0]) == 0) break;
      s.faces[0] = nullptr;
    }
    for (const char* p : fixed) {
      if (FT_New_Face(s.lib, p, 0, &s.faces[1]) == 0) break;
      s.faces[1] = nullptr;
    }
    if (!s.faces[0]) s.faces[0] = s.faces[1];
    if (!s.faces[1]) s.faces[1] = s.faces[0];
  }
  return s;
}

std::vector<uint32_t> DecodeUtf8(std::u8string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    int extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out.push_back(cp);
  }
  return out;
}

// 5 by 7 built-in glyphs for the fallback: digits, capitals and a few signs.
const char* FallbackGlyph(uint32_t cp) {
  static const char* digits[10] = {"01110100011001110101110011000101110", "00100011000010000100001000010001110",
                                   "01110100010000100010001000100011111", "11111000100010000010000011000101110",
                                   "00010001100101010010111110001000010", "11111100001111000001000011000101110",
                                   "00110010001000011110100011000101110", "11111000010001000100010000100001000",
                                   "01110100011000101110100011000101110", "01110100011000101111000010001001100"};
  if (cp >= '0' && cp <= '9') return digits[cp - '0'];
  if (cp >= 'a' && cp <= 'z') cp -= 32;
  static const char* letters[26] = {
      "01110100011000111111100011000110001", "11110100011000111110100011000111110", "01110100011000010000100001000101110",
      "11110100011000110001100011000111110", "11111100001000011110100001000011111", "11111100001000011110100001000010000",
      "01110100011000010111100011000101111", "10001100011000111111100011000110001", "01110001000010000100001000010001110",
      "00111000100001000010000101001001100", "10001100101010011000101001001010001", "10000100001000010000100001000011111",
      "10001110111010110101100011000110001", "10001100011100110101100111000110001", "01110100011000110001100011000101110",
      "11110100011000111110100001000010000", "01110100011000110001101011001001101", "11110100011000111110101001001010001",
      "01111100001000001110000010000111110", "11111001000010000100001000010000100", "10001100011000110001100011000101110",
      "10001100011000110001100010101000100", "10001100011000110101101011010101010", "10001100010101000100010101000110001",
      "10001100010101000100001000010000100", "11111000010001000100010001000011111"};
  if (cp >= 'A' && cp <= 'Z') return letters[cp - 'A'];
  return nullptr;
}

int DrawFallback(Image* img, int x, int y, const std::vector<uint32_t>& cps, int sizePx, Rgb color) {
  int scale = std::max(1, sizePx / 9);
  int pen = x;
  for (uint32_t cp : cps) {
    const char* g = FallbackGlyph(cp);
    if (img && g) {
      for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
          if (g[r * 5 + c] == '1') FillRect(*img, pen + c * scale, y + (sizePx - 7 * scale) / 2 + r * scale, scale, scale, color);
    }
    pen += (cp < 0x80 ? 6 : 10) * scale;
  }
  return pen - x;
}

// Renders glyphs into a coverage mask; returns the advance.
int RenderMask(const std::vector<uint32_t>& cps, int sizePx, Face face, std::vector<uint8_t>* mask, int maskW,
               int maskH, int ox, int oy) {
  FontState& fs = Fonts();
  FT_Face f = fs.faces[face == Face::kFixed ? 1 : 0];
  if (!f) return -1;
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(sizePx));
  int baseline = static_cast<int>(std::lround(sizePx * 0.88));
  int pen = 0;
  for (uint32_t cp : cps) {
    FT_UInt gi = FT_Get_Char_Index(f, cp);
    if (FT_Load_Glyph(f, gi, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) continue;
    FT_GlyphSlot g = f->glyph;
    if (mask) {
      const FT_Bitmap& bm = g->bitmap;
      for (unsigned r = 0; r < bm.rows; ++r) {
        for (unsigned c = 0; c < bm.width; ++c) {
          const unsigned char* row = bm.buffer + static_cast<long>(r) * bm.pitch;
          bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[c / 8] >> (7 - c % 8)) & 1) != 0 : row[c] >= 128;
          if (!on) continue;
          int px = ox + pen + g->bitmap_left + static_cast<int>(c);
          int py = oy + baseline - g->bitmap_top + static_cast<int>(r);
          if (px >= 0 && py >= 0 && px < maskW && py < maskH) (*mask)[static_cast<size_t>(py) * maskW + px] = 1;
        }
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return pen;
}

}  // namespace

int TextWidth(std::u8string_view text, int sizePx, Face face) {
  std::lock_guard<std::mutex> lock(gFontMutex);
  std::vector<uint32_t> cps = DecodeUtf8(text);
  int w = RenderMask(cps, sizePx, face, nullptr, 0, 0, 0, 0);
  return w >= 0 ? w : DrawFallback(nullptr, 0, 0, cps, sizePx, kWhite);
}

int DrawText(Image& img, int x, int y, std::u8string_view text, int sizePx, Rgb color, Rgb edge, Face face) {
  std::lock_guard<std::mutex> lock(gFontMutex);
  std::vector<uint32_t> cps = DecodeUtf8(text);
  int width = RenderMask(cps, sizePx, face, nullptr, 0, 0, 0, 0);
  if (width < 0) return DrawFallback(&img, x, y, cps, sizePx, color);
  const int pad = 2;
  int mw = width + 2 * pad + sizePx, mh = sizePx + 2 * pad + sizePx / 2;
  std::vector<uint8_t> mask(static_cast<size_t>(mw) * mh, 0);
  RenderMask(cps, sizePx, face, &mask, mw, mh, pad, pad);
  auto on = [&](int mx, int my) {
    return mx >= 0 && my >= 0 && mx < mw && my < mh && mask[static_cast<size_t>(my) * mw + mx] != 0;
  };
  if (edge != kKey) {
    for (int my = 0; my < mh; ++my)
      for (int mx = 0; mx < mw; ++mx) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = on(mx + dx, my + dy);
        if (near) PutPixel(img, x + mx - pad, y + my - pad, edge);
      }
  }
  for (int my = 0; my < mh; ++my)
    for (int mx = 0; mx < mw; ++mx)
      if (on(mx, my)) PutPixel(img, x + mx - pad, y + my - pad, color);
  return width;
}

void DrawTextCentered(Image& img, int x, int y, int w, int h, std::u8string_view text, int sizePx, Rgb color,
                      Rgb edge, Face face) {
  int tw = TextWidth(text, sizePx, face);
  DrawText(img, x + (w - tw) / 2, y + (h - sizePx) / 2, text, sizePx, color, edge, face);
}

}  // namespace standin
