// The debugger link over the internal local-domain socket, used when the
// front end runs on this machine.
#pragma once

#include <string>

#include "debugger/DebuggerConnection.h"
#include "net/IPCSocket.h"

namespace kq {

class IPCSocketConnection final : public DebuggerConnection, public IPCSocketDelegate {
 public:
  explicit IPCSocketConnection(std::string path = kDebuggerLocalSocketPath);
  ~IPCSocketConnection() override;

  void Close() override;
  void Connect() override;
  bool IsConnected() override;
  int32_t Handle() override;

  void Connected(IPCSocket* socket) override;
  void DataAvailable(IPCSocket* socket) override;
  void Error(IPCSocket* socket, int32_t code) override;

 protected:
  void WriteBytes(TULOstring bytes) override;
  uint64_t UnsentByteCount() override;
  void DiscardUnsent() override;

 private:
  IPCSocket* mSocket;
  std::string mPath;
};

}  // namespace kq
