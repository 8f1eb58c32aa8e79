// A listening TCP socket of the tests on the loopback address.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

// Listens on 127.0.0.1 at a free port (*port); the socket, or -1.
inline int ListenOnLoopback(int* port) {
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  if (server < 0) return -1;
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof at;
  if (bind(server, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(server, 1) != 0 ||
      getsockname(server, reinterpret_cast<sockaddr*>(&at), &len) != 0) {
    close(server);
    return -1;
  }
  *port = ntohs(at.sin_port);
  return server;
}
