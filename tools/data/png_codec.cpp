/*
 * Turns pictures into palette PNGs held in memory and back, and moves whole files between disk and
 * byte vectors. Encoding counts the distinct colours, takes them as the palette or reduces them to
 * at most 256 entries, packs the palette indices into rows and only then hands everything to
 * libpng, which appends its output to a vector. Decoding uses libpng's simplified reader and
 * rebuilds 0xRRGGBB pixels. The functions share no state, and failures come back as false or an
 * empty vector.
 */
#include "png_codec.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

namespace standin {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// Palette for a picture with more than 256 colours: the key keeps index 0
// and the other colours are cut into 255 boxes (median cut, weighted by
// pixel count); each box becomes its mean colour.
std::vector<Rgb> CutPalette(const std::map<Rgb, uint32_t>& counts) {
  struct Entry {
    Rgb c;
    uint32_t n;
  };
  std::vector<Entry> all;
  for (const auto& [c, n] : counts)
    if (c != kKey) all.push_back({c, n});
  struct Box {
    size_t begin, end;
  };
  auto channel = [](Rgb c, int ch) { return ch == 0 ? RedOf(c) : ch == 1 ? GreenOf(c) : BlueOf(c); };
  // Returns the widest channel spread in the box and stores that channel in axis; on a tie the
  // earlier channel wins. Starting best at -1 makes sure axis is set even when the spread is 0.
  auto range = [&](const Box& b, int* axis) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, channel(all[i].c, ch));
        hi = std::max(hi, channel(all[i].c, ch));
      }
      if (hi - lo > best) {
        best = hi - lo;
        *axis = ch;
      }
    }
    return best;
  };
  std::vector<Box> boxes = {{0, all.size()}};
  // 255 boxes plus the key fill the 256 entries that an 8-bit index can address.
  while (boxes.size() < 255) {
    int bestBox = -1, bestRange = 0, bestAxis = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].end - boxes[i].begin < 2) continue;
      int axis = 0;
      int r = range(boxes[i], &axis);
      if (r > bestRange) {
        bestRange = r;
        bestBox = static_cast<int>(i);
        bestAxis = axis;
      }
    }
    if (bestBox < 0) break;
    Box b = boxes[bestBox];
    std::sort(all.begin() + b.begin, all.begin() + b.end, [&](const Entry& x, const Entry& y) {
      int cx = channel(x.c, bestAxis), cy = channel(y.c, bestAxis);
      // Equal channel values fall back to the whole colour, so the order is total and the unstable
      // std::sort cannot change the palette.
      return cx != cy ? cx < cy : x.c < y.c;
    });
    uint64_t total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += all[i].n;
    uint64_t acc = 0;
    size_t cut = b.begin + 1;
    // Cuts where the running pixel count reaches half. Counts 5, 1, 1, 1 cut after the first
    // colour, since 5 * 2 >= 8. Stopping before the last entry keeps both halves non-empty, even
    // for 1, 1, 6.
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      acc += all[i].n;
      cut = i + 1;
      if (acc * 2 >= total) break;
    }
    boxes[bestBox] = {b.begin, cut};
    boxes.push_back({cut, b.end});
  }
  std::vector<Rgb> pal = {kKey};
  for (const Box& b : boxes) {
    uint64_t r = 0, g = 0, bl = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      r += static_cast<uint64_t>(RedOf(all[i].c)) * all[i].n;
      g += static_cast<uint64_t>(GreenOf(all[i].c)) * all[i].n;
      bl += static_cast<uint64_t>(BlueOf(all[i].c)) * all[i].n;
      n += all[i].n;
    }
    if (n == 0) continue;
    // Adding n / 2 rounds to nearest: red 10 on three pixels and 13 on one gives (43 + 2) / 4 =
    // 11. MakeRgb keeps a very dark mean from becoming a second key.
    pal.push_back(MakeRgb(static_cast<int>((r + n / 2) / n), static_cast<int>((g + n / 2) / n),
                          static_cast<int>((bl + n / 2) / n)));
  }
  return pal;
}

// Searches from entry 1, so a visible colour never turns into the key. The squared distance weighs
// green most and blue least, and a tie keeps the lower index.
uint8_t NearestIndex(const std::vector<Rgb>& pal, Rgb c) {
  if (c == kKey) return 0;
  int best = 1;
  long bestD = -1;
  for (size_t i = 1; i < pal.size(); ++i) {
    long dr = RedOf(c) - RedOf(pal[i]), dg = GreenOf(c) - GreenOf(pal[i]), db = BlueOf(c) - BlueOf(pal[i]);
    long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = static_cast<int>(i);
    }
  }
  return static_cast<uint8_t>(best);
}

// libpng reports errors by jumping back to the setjmp below, which skips destructors, so keep
// locals that own memory out of this function; the callers own all the buffers.
bool WritePalettePng(int w, int h, int depth, const std::vector<png_color>& colors, const std::vector<uint8_t>& rows,
                     size_t stride, int level, std::vector<uint8_t>& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendToVector, NoFlush);
  png_set_compression_level(png, level);
  png_set_compression_mem_level(png, 9);
  // Palette indices are labels, not brightness levels, so predicting them from their neighbours
  // rarely helps compression.
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, const_cast<png_bytep>(&rows[stride * static_cast<size_t>(y)]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& img, int level) {
  // Palette: the picture's own colours in increasing order when they fit.
  std::map<Rgb, uint32_t> counts;
  for (Rgb c : img.px) ++counts[c];
  std::vector<Rgb> pal;
  std::unordered_map<Rgb, uint8_t> index;
  if (counts.size() <= 256) {
    for (const auto& [c, n] : counts) {
      // The map runs in increasing order, so the key, if present, gets index 0; the last possible
      // index is 255 and fits the byte.
      index[c] = static_cast<uint8_t>(pal.size());
      pal.push_back(c);
    }
  } else {
    pal = CutPalette(counts);
    for (const auto& [c, n] : counts) index[c] = NearestIndex(pal, c);
  }
  const int depth = pal.size() <= 2 ? 1 : pal.size() <= 4 ? 2 : pal.size() <= 16 ? 4 : 8;
  // Rows of palette indices, packed to the bit depth, before libpng runs.
  const size_t stride = static_cast<size_t>((img.w * depth + 7) / 8);
  std::vector<uint8_t> rows(stride * static_cast<size_t>(img.h), 0);
  for (int y = 0; y < img.h; ++y) {
    uint8_t* packed = &rows[stride * static_cast<size_t>(y)];
    for (int x = 0; x < img.w; ++x) {
      int bit = x * depth;
      // PNG puts the leftmost pixel in the highest bits. At depth 2, x = 0 shifts by 6 and x = 3
      // by 0, while x = 4 starts the next byte. The OR relies on rows starting as zeros.
      packed[bit / 8] |= static_cast<uint8_t>(index[img.px[static_cast<size_t>(y) * img.w + x]] << (8 - depth - bit % 8));
    }
  }
  std::vector<png_color> colors(pal.size());
  for (size_t i = 0; i < pal.size(); ++i) {
    colors[i].red = static_cast<png_byte>(RedOf(pal[i]));
    colors[i].green = static_cast<png_byte>(GreenOf(pal[i]));
    colors[i].blue = static_cast<png_byte>(BlueOf(pal[i]));
  }
  std::vector<uint8_t> out;
  if (!WritePalettePng(img.w, img.h, depth, colors, rows, stride, level, out)) return {};
  return out;
}

bool DecodePng(const uint8_t* data, size_t size, Image& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, size)) return false;
  image.format = PNG_FORMAT_RGB;
  // The size macro depends on the format, so the format has to be set first.
  std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  // out is replaced only after the whole picture has decoded, so a failed call leaves it as it
  // was.
  out = MakeImage(static_cast<int>(image.width), static_cast<int>(image.height));
  for (size_t i = 0; i < out.px.size(); ++i) {
    out.px[i] = (static_cast<Rgb>(buf[3 * i]) << 16) | (static_cast<Rgb>(buf[3 * i + 1]) << 8) | buf[3 * i + 2];
  }
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the condition so that the file is closed even after a short write; its
  // result counts because buffered bytes may fail only at that point.
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  std::fclose(f);
  return true;
}

}  // namespace standin
