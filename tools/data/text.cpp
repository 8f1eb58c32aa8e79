#include "text.h"

#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "kit/cp932.h"
#include "kit/kit.h"

namespace standin {

namespace {

// The kit's fonts are shared by the generator's threads: one at a time.
std::mutex gFontMutex;

// The kit's font handle of a face, size and edge, made on first use. When
// the face's font file cannot be opened, the kit's built-in face stands in.
int FontFor(Face face, int sizePx, bool edge) {
  static std::map<std::tuple<Face, int, bool>, int> fonts;
  const auto key = std::make_tuple(face, sizePx, edge);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  const char* name = face == Face::kFixed ? "ＭＳ ゴシック" : "ＭＳ Ｐゴシック";
  const int type = edge ? DX_FONTTYPE_EDGE : DX_FONTTYPE_NORMAL;
  int handle = CreateFontToHandle(name, sizePx, 6, type);
  if (handle < 0) handle = CreateFontToHandle("test", sizePx, 6, type);
  return fonts[key] = handle;
}

std::string ToCp932(std::u8string_view text) {
  return Utf8ToCp932(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
}

int Width(const std::string& cp932, int font) {
  return GetDrawStringWidthToHandle(cp932.c_str(), static_cast<int>(cp932.size()), font);
}

}  // namespace

int TextWidth(std::u8string_view text, int sizePx, Face face) {
  std::lock_guard<std::mutex> lock(gFontMutex);
  return Width(ToCp932(text), FontFor(face, sizePx, false));
}

int DrawText(Image& img, int x, int y, std::u8string_view text, int sizePx, Rgb color, Rgb edge, Face face) {
  std::lock_guard<std::mutex> lock(gFontMutex);
  const std::string cp932 = ToCp932(text);
  const int font = FontFor(face, sizePx, edge != kKey);
  KitDrawStringToImage(img, x, y, cp932.c_str(), font, static_cast<int>(color), static_cast<int>(edge));
  return Width(cp932, font);
}

void DrawTextCentered(Image& img, int x, int y, int w, int h, std::u8string_view text, int sizePx, Rgb color,
                      Rgb edge, Face face) {
  int tw = TextWidth(text, sizePx, face);
  DrawText(img, x + (w - tw) / 2, y + (h - sizePx) / 2, text, sizePx, color, edge, face);
}

}  // namespace standin
