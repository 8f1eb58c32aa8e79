// PNG decoding and encoding through libpng, and LoadGraph. Every PNG kind
// (palette, grey, RGB, with alpha or tRNS, 16-bit, interlaced) becomes
// 0xAARRGGBB; gamma chunks are ignored so pixel values stay as stored.
//
// libpng reports errors by longjmp: the functions that call setjmp keep no
// objects with destructors of their own (everything lives in the caller).
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "kit/render_core.h"

namespace {

struct MemReader {
  const unsigned char* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t n) {
  auto* r = static_cast<MemReader*>(png_get_io_ptr(png));
  if (n > r->size - r->pos) png_error(png, "truncated PNG");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

void Warn(png_structp, png_const_charp) {}
// Errors are results, not messages: a bad file is simply refused.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

bool DecodeRows(png_structp png, png_infop info, KitImage* out, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kKitMaxImageSide, kKitMaxImageSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info);
  const png_uint_32 h = png_get_image_height(png, info);
  if (!KitValidImageSize(static_cast<int>(std::min<png_uint_32>(w, kKitMaxImageSide + 1)),
                         static_cast<int>(std::min<png_uint_32>(h, kKitMaxImageSide + 1))))
    return false;
  const int colorType = png_get_color_type(png, info);
  const int depth = png_get_bit_depth(png, info);
  png_set_expand(png);  // palette -> RGB, grey < 8 bits -> 8, tRNS -> alpha
  if (depth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // RGB without alpha gets A = 255
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) return false;
  out->w = static_cast<int>(w);
  out->h = static_cast<int>(h);
  out->px.assign(static_cast<size_t>(w) * h, 0);
  rows->resize(h);
  for (png_uint_32 y = 0; y < h; ++y)
    (*rows)[y] = reinterpret_cast<png_bytep>(&out->px[static_cast<size_t>(y) * w]);
  png_read_image(png, rows->data());
  return true;
}

bool EncodeRows(png_structp png, png_infop info, FILE* f, const std::vector<png_bytep>* rows,
                int w, int h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  png_write_image(png, const_cast<png_bytepp>(rows->data()));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool KitDecodePng(const void* data, size_t size, KitImage& out) {
  if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
    return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  MemReader reader{static_cast<const unsigned char*>(data), size, 0};
  png_set_read_fn(png, &reader, ReadFromMemory);
  std::vector<png_bytep> rows;
  KitImage img;
  const bool ok = DecodeRows(png, info, &img, &rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return false;
  img.opaque = std::all_of(img.px.begin(), img.px.end(), [](uint32_t p) { return (p >> 24) == 255; });
  out = std::move(img);
  return true;
}

bool KitWritePng(const char* nativePath, const uint32_t* px, int w, int h) {
  if (!nativePath || !px || !KitValidImageSize(w, h)) return false;
  FILE* f = std::fopen(nativePath, "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (png && info) {
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
      rows[y] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(px + static_cast<size_t>(y) * w));
    ok = EncodeRows(png, info, f, &rows, w, h);
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) ok = false;
  if (!ok) std::remove(nativePath);
  return ok;
}

bool KitSaveImagePng(int handle, const std::string& path) {
  const KitImage* img = KitGetImage(handle);
  if (!img) return false;
  return KitWritePng(path.c_str(), img->px.data(), img->w, img->h);
}

int LoadGraph(const char* path, int notUse3D) {
  std::vector<unsigned char> file;
  if (!path || !KitReadWholeFile(path, file)) return -1;
  KitImage img;
  if (!KitDecodePng(file.data(), file.size(), img)) return -1;
  return KitAddImage(std::move(img));
}
