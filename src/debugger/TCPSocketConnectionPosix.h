// The debugger link over TCP, used when the front end runs on another host.
#pragma once

#include <string>

#include "debugger/DebuggerSocketConnectionPosix.h"

namespace kq {

class TCPSocketConnection final : public DebuggerSocketConnectionPosix {
 public:
  explicit TCPSocketConnection(std::string host, int port = kDebuggerTCPPort)
      : mHost(std::move(host)), mPort(port) {}

  const std::string& Host() const { return mHost; }

 protected:
  int StartConnect() override;

 private:
  std::string mHost;
  int mPort;
};

}  // namespace kq
