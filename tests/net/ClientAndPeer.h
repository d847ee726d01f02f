// A run-time stream socket connected to a plain descriptor on loopback.
#pragma once

#include "net/TCPSocketPosix.h"
#include "tests/net/SocketTestSupport.h"

namespace kq::test {

// A run-time socket connected to a plain descriptor on the other end.
struct ClientAndPeer {
  explicit ClientAndPeer(const char* host = "127.0.0.1") {
    OwnedString address(MakeString(host));
    socket.Connect(address.s, listener.port);
    peer = listener.Accept();
  }
  ~ClientAndPeer() { close(peer); }
  // Drops the connection with a reset instead of an orderly close.
  void ResetPeer() {
    const linger abort{1, 0};
    setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    close(peer);
    peer = -1;
  }

  LoopbackListener listener;
  RecordingDelegate delegate;
  TCPSocketPosix socket{nullptr, &delegate};
  int peer = -1;
};

}  // namespace kq::test
