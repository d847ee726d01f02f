// What a socket without an application owner (the IPC socket, the debugger
// link) reports to instead of compiled event handlers.
#pragma once

#include <cstdint>

namespace kq {

class TCPSocket;

class TCPSocketDelegate {
 public:
  virtual ~TCPSocketDelegate() = default;
  virtual void Connected(TCPSocket*) {}
  virtual void DataAvailable(TCPSocket*) {}
  virtual void SendComplete(TCPSocket*, bool /*userAborted*/) {}
  virtual void Error(TCPSocket*, int32_t /*code*/) {}
  // The result is not used.
  virtual void SendProgress(TCPSocket*, uint32_t /*bytesSent*/, uint32_t /*bytesLeft*/) {}
};

}  // namespace kq
