// contact_sheet <datadir> <out.png>: lays every picture of a data folder out on
// one PNG (the image blob unscrambled and cut into its ten images), so the
// whole set can be looked over at once. Monster sheets are shown at half size.
#include <cstdio>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/standin_data.h"
#include "data/text.h"
#include "resources/extra_data_scramble.h"

using namespace standin;

namespace {

struct Sheet {
  std::string label;
  Image img;
};

bool Load(const std::string& path, Image& img) {
  std::vector<uint8_t> bytes;
  return ReadFileBytes(path, bytes) && KitDecodePng(bytes.data(), bytes.size(), img);
}

Image Half(const Image& img) { return ScaleNearest(img, img.w / 2, img.h / 2); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contact_sheet <datadir> <out.png>\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<Sheet> sheets;
  int missing = 0;

  // Tile sets: one row per set, its 42 tiles then its 5 water pieces.
  Image tiles = MakeImage(47 * 40, 27 * 40, MakeRgb(40, 40, 48));
  for (int s = 0; s < 27; ++s) {
    for (int i = 0; i < 47; ++i) {
      Image t;
      std::string name = i < 42 ? "img_map/img_map" + std::to_string(s * 42 + i) + ".PNG"
                                : "img_map/water" + std::to_string(s * 5 + i - 42) + ".PNG";
      if (!Load(dir + "/" + name, t)) {
        ++missing;
        continue;
      }
      Blit(tiles, 40 * i, 40 * s, t, 0, 0, 40, 40, true);
    }
  }
  sheets.push_back({"img_map: tile sets 0-26 (42 tiles) and their water pieces", tiles});

  // Monster sheets, two kinds per row: walk and attack sheet of each at half size.
  Image monsters = MakeImage(2 * 1280 + 40, 103 * 20, MakeRgb(40, 48, 40));
  for (int kind = 1; kind <= 206; ++kind) {
    Image a, b;
    int col = (kind - 1) % 2, row = (kind - 1) / 2;
    if (Load(dir + "/enemy_image/img_enemy_a" + std::to_string(kind) + ".PNG", a))
      Blit(monsters, col * 1320, row * 20, Half(a), 0, 0, 640, 20, true);
    else
      ++missing;
    if (Load(dir + "/enemy_image/img_enemy_b" + std::to_string(kind) + ".PNG", b))
      Blit(monsters, col * 1320 + 640, row * 20, Half(b), 0, 0, 640, 20, true);
    else
      ++missing;
  }
  sheets.push_back({"enemy_image: kinds 1-206, walk | attack sheets (half size)", monsters});

  // The image blob.
  std::vector<uint8_t> blob;
  if (ReadFileBytes(dir + "/extra.data", blob) && blob.size() % 16 == 0 &&
      UnscrambleExtraDataBuffer(blob.data(), blob.size())) {
    for (const BlobImage& bi : kBlobImages) {
      Image img;
      if (bi.offset + bi.budget <= static_cast<int>(blob.size()) &&
          KitDecodePng(blob.data() + bi.offset, static_cast<size_t>(bi.budget), img)) {
        sheets.push_back({"extra.data: slot " + std::to_string(bi.slot), img});
      } else {
        ++missing;
      }
    }
  } else {
    ++missing;
  }
  for (const char* name : {"img3.PNG", "standex.png", "oh_img.PNG", "img_mask.png"}) {
    Image img;
    if (Load(dir + "/" + name, img)) sheets.push_back({name, img});
    else ++missing;
  }

  // Shelf layout: left to right, a new shelf when the row is full.
  const int maxW = 3400, gap = 20, labelH = 24;
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int x = gap, y = gap, shelfH = 0, width = 0;
  for (const Sheet& s : sheets) {
    if (x > gap && x + s.img.w > maxW) {
      x = gap;
      y += shelfH + gap;
      shelfH = 0;
    }
    places.push_back({x, y});
    x += s.img.w + gap;
    width = std::max(width, x);
    shelfH = std::max(shelfH, s.img.h + labelH);
  }
  Image out = MakeImage(width, y + shelfH + gap, MakeRgb(24, 24, 28));
  for (size_t i = 0; i < sheets.size(); ++i) {
    const Sheet& s = sheets[i];
    DrawText(out, places[i].x, places[i].y, std::u8string(s.label.begin(), s.label.end()), 16, kWhite);
    FillRect(out, places[i].x, places[i].y + labelH, s.img.w, s.img.h, MakeRgb(70, 90, 70));
    Blit(out, places[i].x, places[i].y + labelH, s.img, 0, 0, s.img.w, s.img.h, true);
  }
  if (!WriteFileBytes(argv[2], KitEncodePng(out, 6))) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("contact_sheet: %zu pictures on %dx%d, %d missing\n", sheets.size(), out.w, out.h, missing);
  return missing == 0 ? 0 : 1;
}
