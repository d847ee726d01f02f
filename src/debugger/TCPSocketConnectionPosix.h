// The debugger link over TCP, used when the front end runs on another host.
#pragma once

#include <string>

#include "debugger/DebuggerConnection.h"
#include "net/TCPSocketPosix.h"

namespace kq {

// Is both the connection the debugger uses and the delegate of its own socket, so calls go down
// through mWire and events come back through Connected, DataAvailable and Error.
class TCPSocketConnection final : public DebuggerConnection, public TCPSocketDelegate {
 public:
  explicit TCPSocketConnection(std::string host, int port = kDebuggerTCPPort);
  ~TCPSocketConnection() override;

  void Close() override;
  void Connect() override;
  bool IsConnected() override;
  int32_t Handle() override;

  void Connected(TCPSocket* socket) override;
  void DataAvailable(TCPSocket* socket) override;
  void Error(TCPSocket* socket, int32_t code) override;

  const std::string& Host() const { return mHost; }

 protected:
  void WriteBytes(TULOstring bytes) override;
  uint64_t UnsentByteCount() override;
  void DiscardUnsent() override;

 private:
  // Closes the socket and then resets it.
  void Shut();

  // Owned: made in the constructor, deleted in the destructor.
  TCPSocketPosix* mWire;
  // Kept as UTF-8 bytes and turned into a runtime string for the length of each Connect.
  std::string mHost;
  int mPort;
};

}  // namespace kq
