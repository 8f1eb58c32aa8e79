// One frame's network line while joined: a peer's status record waits on
// the socket; the message pump takes it in, the line pump splits it into
// the peer's row and draws both status pictures again (the list of eight
// peers, or one peer's pane with its map, icons and a log line scrolled in),
// and the status window is painted from them. Reports the median frame; the
// goal is under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bench_util.h"
#include "catalogues/item_kinds.h"
#include "kit/kit.h"
#include "kit/kit_headless.h"
#include "netchat/chat_client.h"
#include "netchat/chat_wire.h"
#include "run/netchat_state.h"

namespace {

std::string Record(int slot) {
  const int32_t numbers[kStatusNumbers] = {0, 20 + slot, 120, 95, 40, 33, 1, 0, 12, 8800, 2, 101, 3, 14,
                                           300, 2, 9, 350, 0, 400, 17, 4, 1, 2, 0, 1, 1};
  char text[kStatusTextBytes + 1];
  std::string prefix = std::string("捨") + FullWidthDigit(slot) + "Player" + std::to_string(slot) + ",1";
  FormatNumberList(text, sizeof text, prefix.c_str(), numbers, kStatusNumbers);
  std::string map;
  for (int k = 0; k < kStatusMapCells; ++k) map += static_cast<char>('0' + (k * 7 % 10));
  return std::string(text) + "," + map + "\r\n";
}

bool Setup() {
  static bool ready = false, tried = false;
  if (tried) return ready;
  tried = true;
  if (!OpenKit()) return false;
  InitItemKindTable();
  gResourceState.images[33] = MakeScreen(320, 290, 0);
  gResourceState.images[2] = MakeScreen(320, 200, 0);
  gResourceState.images[1] = MakeScreen(1600, 1600, 0);
  gResourceState.images[11] = MakeScreen(1600, 1600, 0);
  gResourceState.images[12] = MakeScreen(340, 340, 0);
  gResourceState.images[17] = MakeScreen(340, 700, 0);
  gResourceState.fontG12Thin = CreateFontToHandle("ＭＳ ゴシック", 12, 1);
  if (gResourceState.fontG12Thin <= 0) gResourceState.fontG12Thin = CreateFontToHandle("test", 12, 1);
  CreateNetWindows();
  gChatState.netSocket = KitSocket();
  KitSockConnect(gChatState.netSocket, "127.0.0.1", 6251);
  ProcessMessage();
  gChatState.netMode = 2;
  std::strcpy(gChatState.netNickname, "Me");
  for (int slot = 0; slot < kPeerSlots; ++slot) KitFakeServerSend(KitFakeLastSocket(), Record(slot));
  for (int slot = 0; slot < kPeerSlots; ++slot) PumpNetworkLine();
  ready = gChatState.peers[7][4] == 120;
  return ready;
}

void Run(benchmark::State& state, int shown) {
  if (!Setup()) {
    state.SkipWithError("the headless back end is not available");
    return;
  }
  gChatState.netShownSlot = shown;
  const std::string line = Record(3);
  std::vector<double> times;
  for (auto _ : state) {
    KitFakeServerSend(KitFakeLastSocket(), line);
    if (shown != 0) KitFakeServerSend(KitFakeLastSocket(), "白２ｶﾞﾙﾈｵは敵を倒した！\r\n");
    const double start = NowUs();
    ProcessMessage();
    PumpNetworkLine();
    if (shown != 0) PumpNetworkLine();
    ProcessMessage();  // the status window's paint
    times.push_back(NowUs() - start);
    benchmark::ClobberMemory();
  }
  std::sort(times.begin(), times.end());
  const double median = times.empty() ? 0.0 : times[times.size() / 2];
  state.counters["median_us"] = median;
  state.counters["goal_share_pct"] = median / 1000.0 * 100.0;
}

void BM_NetPumpList(benchmark::State& state) { Run(state, 0); }
void BM_NetPumpPane(benchmark::State& state) { Run(state, 3); }
BENCHMARK(BM_NetPumpList)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NetPumpPane)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
