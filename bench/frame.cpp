// Composes a representative play frame on the headless back end and presents
// it: 121 terrain cells, 121 overlay cells with transparency, 30 transparent
// sprites, 20 alpha-blended cells, the darkness pass through the mask screen,
// 6 lines of text, the canvas copy to the back screen and ScreenFlip.
// The frame budget is 16.7 ms; the goal is under 3 % of it (0.5 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/kit.h"

namespace {

// A 400x400 sheet of 40x40 cells. keyed: about a third of each cell is the
// transparent colour (black), like overlay and sprite pictures.
int MakeSheet(unsigned seed, bool keyed) {
  const int si = MakeSoftImageXRGB(400, 400);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 400; ++x) {
      const int cx = x % 40 - 20, cy = y % 40 - 20;
      const bool key = keyed && cx * cx + cy * cy > 15 * 15;
      const uint32_t v = (static_cast<uint32_t>(x * 7 + y * 13) * 2654435761u + seed) | 0x010101u;
      px[y * 400 + x] = key ? 0xFF000000u : (0xFF000000u | (v & 0xFFFFFFu));
    }
  }
  const int h = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return h;
}

struct Scene {
  bool ready = false;  // the headless back end opened
  int canvas = -1, snapshot = -1, black = -1;
  int terrain = -1, overlay = -1, sprites = -1;
  int mask = -1, font = -1, edgeFont = -1;
};

Scene& Setup() {
  static Scene s;
  static bool ready = false;
  if (ready) return s;
  ready = true;
  setenv("GARNEO_BACKEND", "headless", 1);
  SetGraphMode(340, 340, 32, 60);
  s.ready = KitInit() == 0;
  s.canvas = MakeScreen(340, 340, 0);
  s.snapshot = MakeScreen(340, 340, 0);
  s.black = MakeScreen(340, 340, 0);
  s.terrain = MakeSheet(1, false);
  s.overlay = MakeSheet(2, true);
  s.sprites = MakeSheet(3, true);
  CreateMaskScreen();
  // The lit disc round the hero's cell.
  s.mask = MakeMask(340, 340);
  std::vector<uint8_t> bytes(340 * 340);
  for (int y = 0; y < 340; ++y)
    for (int x = 0; x < 340; ++x)
      bytes[y * 340 + x] = (x - 180) * (x - 180) + (y - 180) * (y - 180) < 60 * 60 ? 255 : 0;
  SetDataToMask(340, 340, bytes.data(), s.mask);
  s.font = CreateFontToHandle("ＭＳ Ｐゴシック", 16, 10, DX_FONTTYPE_NORMAL, -1);
  s.edgeFont = CreateFontToHandle("ＭＳ Ｐゴシック", 18, 10, DX_FONTTYPE_EDGE, 1);
  return s;
}

void ComposeFrame(const Scene& s, int frame) {
  const int shift = frame % 10;  // the walk slide moves every cell a little
  SetDrawScreen(s.canvas);
  ClearDrawScreen();
  // Terrain, 11 x 11 cells round the hero, partly outside the view at the edges.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      DrawRectGraph(-30 + c * 40 + shift, -30 + r * 40, ((r + c) % 10) * 40, (r % 10) * 40, 40, 40,
                    s.terrain, 0, 0);
  // The terrain snapshot the darkness pass dims.
  SetDrawScreen(s.snapshot);
  DrawGraph(0, 0, s.canvas, 0);
  SetDrawScreen(s.canvas);
  // Overlays (walls, water edges, objects) with the transparent colour.
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      DrawRectGraph(-30 + c * 40 + shift, -30 + r * 40, (c % 10) * 40, ((r * 3) % 10) * 40, 40, 40,
                    s.overlay, 1, 0);
  // Sprites: items, monsters, the hero; some mirrored.
  for (int i = 0; i < 30; ++i)
    DrawRectGraph(10 + (i * 37) % 300, 10 + (i * 53) % 300, (i % 10) * 40, (i / 10) * 40, 40, 40,
                  s.sprites, 1, i % 3 == 0);
  // Translucent cells (effects, shadows).
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 128);
  for (int i = 0; i < 20; ++i)
    DrawRectGraph(20 + (i * 61) % 280, 20 + (i * 29) % 280, (i % 10) * 40, 0, 40, 40, s.overlay, 1,
                  0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  // Darkness: dim the snapshot, then draw it where the mask screen is 0.
  DrawMask(0, 0, s.mask, 2);
  SetDrawScreen(s.snapshot);
  SetDrawBlendMode(DX_BLENDMODE_ALPHA, 150);
  DrawGraph(0, 0, s.black, 0);
  SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
  SetDrawScreen(s.canvas);
  SetUseMaskScreenFlag(1);
  DrawGraph(0, 0, s.snapshot, 1);
  SetUseMaskScreenFlag(0);
  // Text: five message lines and a status line (skipped without fonts).
  if (s.font > 0) {
    for (int i = 0; i < 5; ++i)
      DrawStringToHandle(8, 16 + 16 * i, "テストの文章です。Message line 1234", GetColor(255, 255, 255),
                         s.font);
  }
  if (s.edgeFont > 0)
    DrawStringToHandle(4, 300, "HP 123/456  Lv 12  1234G", GetColor(255, 255, 0), s.edgeFont,
                       GetColor(1, 1, 1));
  // Present.
  SetDrawScreen(kBackScreen);
  DrawGraph(0, 0, s.canvas, 0);
  ScreenFlip();
}

void BM_ComposeFrame(benchmark::State& state) {
  const Scene& s = Setup();
  if (!s.ready) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  if (s.font <= 0 || s.edgeFont <= 0) state.SetLabel("fonts missing: text skipped");
  int frame = 0;
  for (auto _ : state) {
    ComposeFrame(s, frame++);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
