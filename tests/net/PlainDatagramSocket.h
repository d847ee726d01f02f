// A plain datagram descriptor on loopback, the peer of the datagram socket tests.
#pragma once

#include "tests/net/SocketTestSupport.h"

namespace kq::test {

// A plain datagram descriptor on 127.0.0.1.
struct PlainDatagramSocket {
  // Binding to port 0 lets the kernel pick a free port, which getsockname then reads back. The
  // port is kept in host byte order.
  PlainDatagramSocket() {
    descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~PlainDatagramSocket() { close(descriptor); }
  static sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
  }
  // Each call sends one datagram, and an empty string sends an empty one.
  void SendTo(uint16_t to, const std::string& bytes) const {
    sockaddr_in address = Loopback(to);
    sendto(descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  }
  // Blocks until a datagram arrives. The buffer exceeds the largest IPv4 payload of 65507 bytes,
  // so nothing is cut off. An empty result means either an empty datagram or an error.
  std::string Receive() const {
    std::string bytes(65536, '\0');
    const ssize_t got = recv(descriptor, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
  }

  int descriptor;
  uint16_t port;
};

}  // namespace kq::test
