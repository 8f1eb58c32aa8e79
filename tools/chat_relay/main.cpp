// chat_relay: the loopback chat relay for trying the network chat.
//
//   chat_relay [--address A] [--port P] [--seconds S]
//
// Listens on A:P (default 127.0.0.1:6251) and stops by itself after S
// seconds (default 3600), or at SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "chat_relay/relay.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
  std::string address = "127.0.0.1";
  int port = 6251;
  long seconds = 3600;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--address") == 0) address = argv[i + 1];
    else if (std::strcmp(argv[i], "--port") == 0) port = std::atoi(argv[i + 1]);
    else if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atol(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: chat_relay [--address A] [--port P] [--seconds S]\n");
      return 2;
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  ChatRelay relay;
  std::string error;
  if (!relay.Listen(address, port, &error)) {
    std::fprintf(stderr, "chat_relay: %s\n", error.c_str());
    return 1;
  }
  std::printf("chat_relay: listening on %s:%d\n", address.c_str(), relay.Port());
  std::fflush(stdout);
  const std::time_t end = std::time(nullptr) + seconds;
  while (gStop == 0 && std::time(nullptr) < end) relay.Step(100);
  relay.Close();
  return 0;
}
