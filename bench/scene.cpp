// One DrawScene of a busy dungeon floor: terrain with water round the hero,
// 20 monsters, floor items, traps and the message window, on the headless
// back end. Reports the median over many frames and its share of one 60 Hz
// frame (16,667 us); the goal is under 3 %.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../tests/support/floor_round_hero.h"
#include "bench_util.h"
#include "catalogues/item_kinds.h"
#include "effects/effect_rows_first.h"
#include "stage/effects_state.h"
#include "floors/floor_builder.h"
#include "floors/floor_grid.h"
#include "floors/floors_state.h"
#include "floors/monster_images.h"
#include "frame/frame.h"
#include "frame/input.h"
#include "hero/hero_state.h"
#include "items/item_menus.h"
#include "items/items_state.h"
#include "kit/kit.h"
#include "stage/menus_state.h"
#include "stage/render_state.h"
#include "render/scene.h"
#include "resources/resources.h"
#include "run/live_settings.h"
#include "run/run_state.h"
#include "shell/loading.h"
#include "shell/shell_state.h"

namespace {

// A w x h sheet of textured 40 x 40 cells; keyed: the corners of each cell
// are the transparent colour, like overlay and figure pictures; tint, when
// not 0, replaces the texture by one colour (figures stand out of the floor).
int MakeSheet(int w, int h, unsigned seed, bool keyed, uint32_t tint = 0) {
  const int si = MakeSoftImageXRGB(w, h);
  auto* px = reinterpret_cast<uint32_t*>(GetImageAddressSoftImage(si));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int cx = x % 40 - 20, cy = y % 40 - 20;
      const bool key = keyed && cx * cx + cy * cy > 16 * 16;
      const uint32_t v = (static_cast<uint32_t>(x * 7 + y * 13) * 2654435761u + seed) | 0x010101u;
      px[y * w + x] = key ? 0xFF000000u : (0xFF000000u | (tint != 0 ? tint : v & 0xFFFFFFu));
    }
  }
  const int handle = CreateGraphFromSoftImage(si);
  DeleteSoftImage(si);
  return handle;
}

bool Setup() {
  static bool done = false;
  static bool ready = false;
  if (done) return ready;
  done = true;
  setenv("GARNEO_BACKEND", "headless", 1);
  SetGraphMode(340, 340, 32, 60);
  ready = KitInit() == 0;
  gResourceState.canvas = MakeScreen(340, 340, 0);
  for (int slot : {2, 10, 12, 19, 24, 25, 33, 36, 37}) gResourceState.images[slot] = MakeScreen(340, 340, 0);
  gResourceState.images[4] = MakeScreen(340, 300, 0);
  gResourceState.images[6] = MakeScreen(48, 48, 0);
  gResourceState.images[15] = MakeGraph(48, 48);
  gResourceState.images[40] = MakeGraph(340, 200);
  gResourceState.images[13] = MakeSoftImageARGB(48, 48);
  gResourceState.images[26] = MakeSoftImageARGB(340, 300);
  gResourceState.screenSoftImage = MakeSoftImageXRGB(340, 340);
  CreateMaskScreen();
  // Colours and fonts as the start-up loading makes them.
  gShellState.loadStage = 0;
  LoadResourcesStep();
  gShellState.loadStage = 2;
  LoadResourcesStep();
  gResourceState.maskImage = MakeMask(340, 340);
  gResourceState.darkMask = MakeMask(340, 340);
  // The sheets the layers draw from.
  const struct {
    int slot, w, h;
  } sheets[] = {{0, 960, 40},   {1, 1280, 2720}, {3, 1600, 1400}, {8, 800, 1200},  {9, 800, 320},
                {11, 1280, 2720}, {14, 680, 680}, {17, 1060, 1060}, {18, 1600, 1800}, {20, 1200, 80},
                {23, 400, 520},  {34, 1620, 1320}, {35, 1280, 1088}};
  for (const auto& s : sheets) gResourceState.images[s.slot] = MakeSheet(s.w, s.h, static_cast<unsigned>(s.slot), true);
  gResourceState.images[3] = MakeSheet(1600, 1400, 3, true, 0x3060E0);  // the hero and his marks
  gResourceState.images[9] = MakeSheet(800, 320, 9, true, 0xE0D040);    // item icons
  gResourceState.images[14] = MakeSheet(680, 680, 14, true, 0x40C060);  // traps
  for (int t = 0; t < kTileSets; ++t) {
    for (int i = 0; i < kTilesPerSet; ++i) {
      const bool solid = i <= 8 || (i >= 38 && i <= 40);
      gResourceState.mapTileImages[t * kTilesPerSet + i] = MakeSheet(40, 40, static_cast<unsigned>(t * 64 + i), !solid);
    }
    for (int p = 0; p < kWaterPiecesPerSet; ++p)
      gResourceState.waterImages[t * kWaterPiecesPerSet + p] = MakeSheet(40, 40, static_cast<unsigned>(5000 + t * 8 + p), true);
  }
  for (int& screen : gResourceState.cellScreens) screen = MakeScreen(40, 40, 0);
  for (int kind = 1; kind < kMonsterImageKinds; ++kind) {
    static const int walk = MakeSheet(1280, 40, 77, true, 0xC03030);
    static const int attack = MakeSheet(1280, 40, 78, true, 0xE06020);
    gFloorState.monsterImagesA[kind] = walk;
    gFloorState.monsterImagesB[kind] = attack;
  }
  return ready;
}

// A random floor with a river, the hero in a room near the middle, 20
// monsters, 20 items and 15 revealed traps round him, the message window up.
void BuildBusyFloor() {
  BuildFloorRoundHero(5, 3);
  gFloorState.heroCellMark[GridIndex(gHeroState.heroX, gHeroState.heroY)] = 1;
  gHeroState.heroFacing = 2;
  gHeroState.heroMaxHp = 120;
  gHeroState.heroHp = 87;
  gHeroState.heroLevel = 12;
  gHeroState.floor = 7;
  gHeroState.area = 2;
  gFloorState.tileset = 4;
  ComposeTilesetImages();
  // Everything in the 9 by 9 cells round the hero, on open cells.
  int monsters = 0, items = 0, traps = 0;
  for (int dy = -4; dy <= 4; ++dy) {
    for (int dx = -4; dx <= 4; ++dx) {
      const int x = gHeroState.heroX + dx, y = gHeroState.heroY + dy;
      if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= kGridW || y >= kGridH) continue;
      const int cell = GridIndex(x, y);
      const int t = gFloorState.tileMap[cell];
      if (t == kTileWall) continue;
      gFloorState.automap[cell] = 3;
      if (monsters < 20 && (dx + dy) % 2 == 0) {
        MonsterRecord& m = gFloorState.monsters[++monsters];
        m.kind = static_cast<int16_t>(1 + monsters * 7 % 200);
        m.x = static_cast<int8_t>(x);
        m.y = static_cast<int8_t>(y);
        m.hp = 10;
        m.level = 1;
        static const uint8_t kFacings[8] = {2, 4, 8, 6, 1, 7, 3, 9};
        m.facing = kFacings[monsters % 8];
        gFloorState.monsterGrid[cell] = monsters;
      } else if (items < 20 && t != kTileWater) {
        ItemRecord& it = gFloorState.floorItems[++items];
        it.kind = 100 + items * 13;
        it.x = x;
        it.y = y;
        it.count = 1;
        it.seen = 1;
        gFloorState.floorItemGrid[cell] = items;
      } else if (traps < 15 && t != kTileWater) {
        TrapRecord& tr = gFloorState.traps[++traps];
        tr.kind = 1 + traps;
        tr.x = x;
        tr.y = y;
        tr.revealed = 1;
        gFloorState.trapGrid[cell] = traps;
      }
    }
  }
  gFloorState.monsterCount = monsters;
  gFloorState.floorItemCount = items;
  gFloorState.trapCount = traps;
  for (int kind = 1; kind <= 6; ++kind) gRunState.messageColors[kind] = GetColor(255, 255, 255);
  gFrameState.messageVisible = 1;
  gFrameState.messageColorKind = 1;
  SetMessageLine(0, "ゴブリンの攻撃！");
  SetMessageLine(1, "12のダメージを受けた。");
  SetMessageLine(3, "アイテムを拾った。");
  SetMessageLine(4, "ディスク「炎」を手に入れた。");
  gFrameState.waitKeyMark = 1;  // keep the window up across the frames
}

// Times DrawScene once per iteration (`beforeFrame`, when given, runs first
// with the frame's number); returns the median in microseconds.
double MedianDrawSceneUs(benchmark::State& state, void (*beforeFrame)(int frame)) {
  std::vector<double> times;
  int frame = 0;
  for (auto _ : state) {
    if (beforeFrame != nullptr) beforeFrame(frame);
    SetDrawScreen(gResourceState.canvas);
    ClearDrawScreen();
    const double start = NowUs();
    DrawScene();
    times.push_back(NowUs() - start);
    benchmark::ClobberMemory();
    ++frame;
  }
  std::sort(times.begin(), times.end());
  return times.empty() ? 0.0 : times[times.size() / 2];
}

void BM_DrawSceneBusyFloor(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  BuildBusyFloor();
  // The walk slide runs through its steps as after a step.
  const double median = MedianDrawSceneUs(state, [](int frame) { gHeroState.stepScroll = 3 - frame % 4; });
  state.counters["median_us"] = median;
  state.counters["frame_share_pct"] = median / (1e6 / 60.0) * 100.0;
}
BENCHMARK(BM_DrawSceneBusyFloor)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The busy floor under the bag list of ten items (DISCs worn and not, unpaid
// goods, a container, food, books), its description box and the command
// window of the selected DISC. The goal is under 0.5 ms.
void BM_DrawSceneItemWindows(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  BuildBusyFloor();
  InitItemKindTable();
  static const int kKinds[10] = {100, 101, 120, 400, 570, 600, 712, 801, 890, 1};
  std::memset(gItemState.inventory, 0, sizeof gItemState.inventory);
  for (int i = 0; i < 10; ++i) {
    ItemRecord& r = gItemState.inventory[i + 1];
    r.kind = kKinds[i];
    r.count = 3;
    r.identified = i < 2 ? 1 : 0;
    r.plus = i;
    r.abilityCount = 2;
    r.unpaid = i % 3 == 0 ? 1 : 0;
    r.star = kKinds[i] == 1 ? 500 : 0;
    gItemState.kindKnown[kKinds[i]] = i % 2;
  }
  gItemState.inventoryCount = 10;
  gItemState.equippedAttackSlotMask = 1 << 1;
  gMenuState.inventoryWindowOpen = 1;
  gItemState.itemListMode = 1;
  gItemState.selItemSource = 0;
  gItemState.selItemSlot = 1;
  gItemState.listCursorY = 45;
  gItemState.selItemKind = 100;
  gItemState.itemCommandStage = 1;
  gItemState.itemCommand = kItemCommandFirst;
  gItemState.commandCursorY = 44;
  BuildDescriptionCommandList();
  const double median = MedianDrawSceneUs(state, nullptr);
  state.counters["median_us"] = median;
  state.counters["goal_share_pct"] = median / 500.0 * 100.0;
  gMenuState.inventoryWindowOpen = 0;
  gItemState.itemCommandStage = 0;
}
BENCHMARK(BM_DrawSceneItemWindows)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The busy floor under the effect rows: the storm's 100 particles drawn and
// moved, with five other rows at once (the aura, the warning blots, the
// blast strip, the road roller and the lullaby's ring), each stepping
// through its values frame after frame. The goal is under 1 ms (6 % of a
// frame).
void BM_DrawSceneEffectRows(benchmark::State& state) {
  if (!Setup()) {
    state.SkipWithError("the headless back end did not open");
    return;
  }
  BuildBusyFloor();
  for (int i = 0; i < kStormParticlesShown; ++i) gEffectState.stormParticles[i] = {i % 3, 0, 0, i % 4, 1 + i % 5, 1 + i % 3};
  gEffectState.stormFxOn = 1;
  gEffectState.auraFxKind = 2;
  gHeroState.blastX = gHeroState.heroX + 1;
  gHeroState.blastY = gHeroState.heroY;
  gEffectState.overlaySelector = 1;
  const double median = MedianDrawSceneUs(state, [](int frame) {
    // The particles blow across the screen and come round again.
    for (int i = 0; i < kStormParticlesShown; ++i) {
      StormParticle& p = gEffectState.stormParticles[i];
      if (frame % 60 == 0 || p.x < -40 || p.y > 340) p.x = 340 - (i * 37 + frame) % 340, p.y = (i * 53) % 300;
    }
    gEffectState.auraFxStep = 1 + frame % 20;
    gEffectState.splashFxStep = static_cast<uint8_t>(1 + frame % 40);
    gEffectState.blastFrame = static_cast<uint8_t>(1 + frame % 20);
    gEffectState.rollerFxStep = static_cast<uint8_t>(1 + frame % 13);
    gEffectState.lullabyFxStep = static_cast<uint8_t>(1 + frame % 32);
  });
  state.counters["median_us"] = median;
  state.counters["frame_share_pct"] = median / (1e6 / 60.0) * 100.0;
  gEffectState.stormFxOn = 0;
  gEffectState.auraFxStep = 0;
  gEffectState.splashFxStep = gEffectState.blastFrame = gEffectState.rollerFxStep = gEffectState.lullabyFxStep = 0;
  gEffectState.overlaySelector = 0;
}
BENCHMARK(BM_DrawSceneEffectRows)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
