// Fonts and Shift-JIS text over FreeType: mono rendering with hinting (no
// grey fringes, so text drawn on black survives the black colour key),
// optional 1-px edge, glyphs cached per font and code point.
#include "kit/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/cp932.h"
#include "kit/kit_internal.h"
#include "kit/render_core.h"

namespace {

constexpr int kDefaultFontSize = 16;
constexpr int kMaxFontSize = 256;

// One rendered glyph: a 0/1 bitmap placed relative to the pen on the baseline.
struct Glyph {
  int left = 0;  // from the pen to the bitmap's left column
  int top = 0;   // from the baseline up to the bitmap's top row
  int w = 0;
  int h = 0;
  int advance = 0;
  std::vector<uint8_t> bits;  // w * h, row-major
};

struct Font {
  FT_Face face = nullptr;  // nullptr for the built-in test font
  int size = kDefaultFontSize;
  bool edge = false;
  int ascent = 0;  // from the top of the line box down to the baseline
  std::unordered_map<char32_t, Glyph> glyphs;
  ~Font() {
    if (face != nullptr) FT_Done_Face(face);
  }
};

struct FontStore {
  FT_Library library = nullptr;
  bool libraryFailed = false;
  // Font files read once and shared by every face made from them.
  std::map<std::string, std::unique_ptr<std::vector<FT_Byte>>> files;
  // Index = handle; handles are never reused, so a deleted one stays invalid.
  std::vector<std::unique_ptr<Font>> fonts{1};
  std::unique_ptr<Font> defaultFont;
  // The default font's size and thickness as SetFontSize and
  // SetFontThickness left them (the faces have one weight, so the thickness
  // is only kept).
  int defaultSize = kDefaultFontSize;
  int defaultThickness = 6;
};

// Never destroyed: KitEnd may run from an exit handler after static objects
// are gone.
FontStore& Store() {
  static FontStore* store = new FontStore;
  return *store;
}

FT_Library Library() {
  FontStore& s = Store();
  if (s.library == nullptr && !s.libraryFailed && FT_Init_FreeType(&s.library) != 0) {
    s.library = nullptr;
    s.libraryFailed = true;
  }
  return s.library;
}

const std::vector<FT_Byte>* FontFile(const std::string& path) {
  FontStore& s = Store();
  auto it = s.files.find(path);
  if (it != s.files.end()) return it->second.get();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return nullptr;
  auto data = std::make_unique<std::vector<FT_Byte>>();
  long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
  if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
    data->resize(static_cast<size_t>(size));
    if (std::fread(data->data(), 1, data->size(), f) != data->size()) data->clear();
  }
  std::fclose(f);
  if (data->empty()) return nullptr;
  return (s.files[path] = std::move(data)).get();
}

bool IsTestFace(const std::string& utf8Face) {
  if (utf8Face.size() != std::strlen(kKitTestFontFace)) return false;
  for (size_t i = 0; i < utf8Face.size(); ++i) {
    char c = utf8Face[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kKitTestFontFace[i]) return false;
  }
  return true;
}

// Windows face names ("ＭＳ Ｐゴシック", "MS UI Gothic") name their
// proportional faces with a P or UI; the rest are fixed-pitch.
bool IsProportionalFace(const std::string& utf8Face) {
  return utf8Face.find('P') != std::string::npos || utf8Face.find("\xEF\xBC\xB0") != std::string::npos ||
         utf8Face.find("UI") != std::string::npos;
}

FT_Face OpenFace(const char* path, int size) {
  FT_Library lib = Library();
  const std::vector<FT_Byte>* data = lib ? FontFile(path) : nullptr;
  if (data == nullptr) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(lib, data->data(), static_cast<FT_Long>(data->size()), 0, &face) != 0) return nullptr;
  if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

std::unique_ptr<Font> MakeFont(const char* cp932Face, int size, bool edge) {
  if (size <= 0) size = kDefaultFontSize;
  if (size > kMaxFontSize) return nullptr;
  auto font = std::make_unique<Font>();
  font->size = size;
  font->edge = edge;
  std::string face = Cp932ToUtf8(cp932Face ? cp932Face : "");
  if (IsTestFace(face)) {
    font->ascent = size - 1;
    return font;
  }
  const char* first = IsProportionalFace(face) ? kKitProportionalFontFile : kKitFixedFontFile;
  const char* second = first == kKitFixedFontFile ? kKitProportionalFontFile : kKitFixedFontFile;
  font->face = OpenFace(first, size);
  if (font->face == nullptr) font->face = OpenFace(second, size);
  if (font->face == nullptr) return nullptr;
  FT_Face f = font->face;
  font->ascent = static_cast<int>(std::lround(static_cast<double>(size) * f->ascender / f->units_per_EM));
  return font;
}

// The built-in test glyph: a hollow box over rows 1 .. size-2 of the line box
// with the code point's low bits set inside, so different characters differ.
Glyph TestGlyph(const Font& font, char32_t cp) {
  Glyph g;
  bool narrow = cp < 0x100 || (cp >= 0xFF61 && cp <= 0xFF9F);
  g.advance = narrow ? std::max(1, font.size / 2) : font.size;
  if (cp == 0x20 || cp == 0x3000) return g;
  g.w = std::max(1, g.advance - 1);
  g.h = std::max(1, font.size - 2);
  g.top = font.ascent - 1;
  g.bits.assign(static_cast<size_t>(g.w) * g.h, 0);
  for (int r = 0; r < g.h; ++r) {
    for (int c = 0; c < g.w; ++c) {
      bool border = r == 0 || c == 0 || r == g.h - 1 || c == g.w - 1;
      bool bit = (cp >> ((r * 5 + c * 3) % 21)) & 1;
      g.bits[static_cast<size_t>(r) * g.w + c] = (border || bit) ? 1 : 0;
    }
  }
  return g;
}

Glyph RenderGlyph(const Font& font, char32_t cp) {
  if (font.face == nullptr) return TestGlyph(font, cp);
  Glyph g;
  FT_Face face = font.face;
  if (FT_Load_Char(face, cp, FT_LOAD_TARGET_MONO) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.width == 0 || bm.rows == 0 || bm.buffer == nullptr) return g;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.w = static_cast<int>(bm.width);
  g.h = static_cast<int>(bm.rows);
  g.bits.assign(static_cast<size_t>(g.w) * g.h, 0);
  int pitch = std::abs(bm.pitch);
  for (int r = 0; r < g.h; ++r) {
    // A negative pitch stores the bottom row first.
    const unsigned char* row = bm.buffer + static_cast<size_t>(bm.pitch < 0 ? g.h - 1 - r : r) * pitch;
    for (int c = 0; c < g.w; ++c) {
      bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[c >> 3] >> (7 - (c & 7))) & 1) != 0 : row[c] >= 128;
      g.bits[static_cast<size_t>(r) * g.w + c] = on ? 1 : 0;
    }
  }
  return g;
}

const Glyph& GetGlyph(Font& font, char32_t cp) {
  auto it = font.glyphs.find(cp);
  if (it != font.glyphs.end()) return it->second;
  return font.glyphs.emplace(cp, RenderGlyph(font, cp)).first->second;
}

Font* FindFont(int handle) {
  FontStore& s = Store();
  if (handle <= 0 || static_cast<size_t>(handle) >= s.fonts.size()) return nullptr;
  return s.fonts[static_cast<size_t>(handle)].get();
}

Font* DefaultFont() {
  FontStore& s = Store();
  if (!s.defaultFont) s.defaultFont = MakeFont(nullptr, s.defaultSize, false);
  return s.defaultFont.get();
}

// Walks the characters of s (n bytes): calls onGlyph(penX, glyph) for each
// drawable character and onNewLine() at each "\n". Broken pairs, codes with
// no character and control bytes draw nothing and take no room.
template <typename OnGlyph, typename OnNewLine>
void WalkText(Font& font, const char* s, size_t n, OnGlyph onGlyph, OnNewLine onNewLine) {
  size_t i = 0;
  while (i < n) {
    char32_t cp;
    size_t len = Cp932DecodeChar(s + i, n - i, &cp);
    i += len;
    if (cp == '\n') {
      onNewLine();
    } else if (cp >= 0x20 && cp != 0x7F) {
      onGlyph(GetGlyph(font, cp));
    }
  }
}

struct Placed {
  int x;
  int y;
  const Glyph* glyph;
};

// Draws one line of placed glyphs through the blend b: the edge (the glyph
// mask grown by one pixel in all eight directions, minus the glyphs) first,
// then the glyphs, each pixel written once.
void DrawLine(const KitBlend& b, const std::vector<Placed>& line, bool edge, uint32_t color, uint32_t edgeColor) {
  if (line.empty()) return;
  const KitImage* target = b.target;
  if (target == nullptr) return;
  long long x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
  for (const Placed& p : line) {
    if (p.glyph->w == 0) continue;
    x0 = std::min<long long>(x0, p.x);
    y0 = std::min<long long>(y0, p.y);
    x1 = std::max<long long>(x1, static_cast<long long>(p.x) + p.glyph->w);
    y1 = std::max<long long>(y1, static_cast<long long>(p.y) + p.glyph->h);
  }
  if (x0 >= x1 || y0 >= y1) return;
  int margin = edge ? 1 : 0;
  // Only the part that can reach the target (plus the edge's reach) is built.
  x0 = std::max<long long>(x0 - margin, -margin);
  y0 = std::max<long long>(y0 - margin, -margin);
  x1 = std::min<long long>(x1 + margin, static_cast<long long>(target->w) + margin);
  y1 = std::min<long long>(y1 + margin, static_cast<long long>(target->h) + margin);
  if (x0 >= x1 || y0 >= y1) return;
  int bx = static_cast<int>(x0), by = static_cast<int>(y0);
  int bw = static_cast<int>(x1 - x0), bh = static_cast<int>(y1 - y0);

  static std::vector<uint8_t> body, ring;
  body.assign(static_cast<size_t>(bw) * bh, 0);
  for (const Placed& p : line) {
    const Glyph& g = *p.glyph;
    int c0 = std::max(0, bx - p.x), c1 = std::min(g.w, bx + bw - p.x);
    int r0 = std::max(0, by - p.y), r1 = std::min(g.h, by + bh - p.y);
    for (int r = r0; r < r1; ++r) {
      const uint8_t* src = &g.bits[static_cast<size_t>(r) * g.w];
      uint8_t* dst = &body[static_cast<size_t>(p.y + r - by) * bw + (p.x - bx)];
      for (int c = c0; c < c1; ++c) dst[c] |= src[c];
    }
  }
  if (edge) {
    ring.assign(body.size(), 0);
    for (int r = 0; r < bh; ++r) {
      for (int c = 0; c < bw; ++c) {
        if (body[static_cast<size_t>(r) * bw + c] == 0) continue;
        for (int dr = std::max(0, r - 1); dr <= std::min(bh - 1, r + 1); ++dr) {
          for (int dc = std::max(0, c - 1); dc <= std::min(bw - 1, c + 1); ++dc) {
            ring[static_cast<size_t>(dr) * bw + dc] = 1;
          }
        }
      }
    }
    for (size_t k = 0; k < ring.size(); ++k) ring[k] &= static_cast<uint8_t>(body[k] ^ 1);
    KitDrawCoverageWith(b, bx, by, bw, bh, ring.data(), bw, edgeColor);
  }
  KitDrawCoverageWith(b, bx, by, bw, bh, body.data(), bw, color);
}

uint32_t Opaque(int color) { return 0xFF000000u | (static_cast<uint32_t>(color) & 0xFFFFFFu); }

// Draws s through the blend b (its target is the image drawn into).
int DrawText(const KitBlend& b, Font& font, int x, int y, const char* s, int color, int edgeColor) {
  std::vector<Placed> line;
  long long penX = x;
  long long lineTop = y;
  auto flush = [&] {
    DrawLine(b, line, font.edge, Opaque(color), Opaque(edgeColor));
    line.clear();
  };
  auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN / 2, INT32_MAX / 2)); };
  WalkText(
      font, s, std::strlen(s),
      [&](const Glyph& g) {
        if (g.w > 0) line.push_back({clampInt(penX + g.left), clampInt(lineTop + font.ascent - g.top), &g});
        penX += g.advance;
      },
      [&] {
        flush();
        penX = x;
        lineTop += font.size;
      });
  flush();
  return 0;
}

// Draws s into the current target with the current draw state.
int DrawTextOnTarget(Font& font, int x, int y, const char* s, int color, int edgeColor) {
  KitBlend b;
  if (!KitPrepareBlend(b)) return 0;
  return DrawText(b, font, x, y, s, color, edgeColor);
}

std::string Format(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

int CreateFontToHandle(const char* face, int size, int thickness, int type, int edgeSize) {
  // IPA Gothic has one weight: every thickness draws the regular one. The
  // edge is always 1 px (the size every edge font of the game asks for).
  std::unique_ptr<Font> font = MakeFont(face, size, type == DX_FONTTYPE_EDGE);
  if (!font) return -1;
  FontStore& s = Store();
  s.fonts.push_back(std::move(font));
  return static_cast<int>(s.fonts.size() - 1);
}

int KitDrawStringToImage(KitImage& img, int x, int y, const char* s, int font, int color, int edgeColor) {
  Font* f = FindFont(font);
  if (f == nullptr || s == nullptr) return -1;
  return DrawText(KitPlainBlend(img), *f, x, y, s, color, edgeColor);
}

int DeleteFontToHandle(int font) {
  if (FindFont(font) == nullptr) return -1;
  Store().fonts[static_cast<size_t>(font)].reset();
  return 0;
}

void KitDeleteAllFonts() {
  FontStore& s = Store();
  for (auto& f : s.fonts) f.reset();
  s.defaultFont.reset();
  s.defaultSize = kDefaultFontSize;
  s.defaultThickness = 6;
}

int DrawStringToHandle(int x, int y, const char* s, int color, int font, int edgeColor) {
  Font* f = FindFont(font);
  if (f == nullptr || s == nullptr) return -1;
  return DrawTextOnTarget(*f, x, y, s, color, edgeColor);
}

int DrawFormatStringToHandle(int x, int y, int color, int font, const char* fmt, ...) {
  Font* f = FindFont(font);
  if (f == nullptr || fmt == nullptr) return -1;
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  return DrawTextOnTarget(*f, x, y, text.c_str(), color, 0);
}

int SetFontSize(int size) {
  FontStore& s = Store();
  const int wanted = size <= 0 ? kDefaultFontSize : size;
  if (wanted > kMaxFontSize) return -1;
  if (wanted != s.defaultSize) s.defaultFont.reset();
  s.defaultSize = wanted;
  return 0;
}

int SetFontThickness(int thickness) {
  if (thickness < 0 || thickness > 9) return -1;
  Store().defaultThickness = thickness;
  return 0;
}

int DrawFormatString(int x, int y, int color, const char* fmt, ...) {
  Font* f = DefaultFont();
  if (f == nullptr || fmt == nullptr) return -1;
  va_list args;
  va_start(args, fmt);
  std::string text = Format(fmt, args);
  va_end(args);
  return DrawTextOnTarget(*f, x, y, text.c_str(), color, 0);
}

int GetDrawStringWidthToHandle(const char* s, int len, int font) {
  Font* f = FindFont(font);
  if (f == nullptr || s == nullptr) return -1;
  size_t n = len < 0 ? std::strlen(s) : strnlen(s, static_cast<size_t>(len));
  long long pen = 0, widest = 0;
  WalkText(
      *f, s, n, [&](const Glyph& g) { pen += g.advance; },
      [&] {
        widest = std::max(widest, pen);
        pen = 0;
      });
  return static_cast<int>(std::min<long long>(std::max(widest, pen), INT32_MAX));
}
