// A stream connection between processes of one machine over a local-domain
// socket named by a path: the stream socket in local-domain mode, whose
// events go on to a delegate. The debugger link uses it directly; the
// IPCSocket class of compiled applications through its event manager.
#pragma once

#include <cstdint>

#include "kernel/application/Pollable.h"
#include "net/TCPSocketPosix.h"

namespace kq {

class IPCSocket;

class IPCSocketDelegate {
 public:
  virtual ~IPCSocketDelegate() = default;
  virtual void Connected(IPCSocket*) {}
  virtual void DataAvailable(IPCSocket*) {}
  virtual void Error(IPCSocket*, int32_t /*code*/) {}
};

class IPCSocket : public TCPSocketDelegate, public Pollable {
 public:
  explicit IPCSocket(IPCSocketDelegate* delegate);
  ~IPCSocket() override;
  IPCSocket(const IPCSocket&) = delete;
  IPCSocket& operator=(const IPCSocket&) = delete;

  void SetPath(TULOstring path);
  // Nothing without a path.
  void Connect();
  void Listen();
  // Each a new reference.
  TULOstring Read(int32_t count);
  TULOstring ReadAll();
  TULOstring Lookahead();
  void Write(TULOstring text);
  uint32_t BytesAvailable();
  uint32_t BytesLeftToSend();
  int32_t Handle();
  bool IsConnected();
  int32_t LastErrorCode();
  void Close();
  void PurgeOutput();
  // Polls until the output is sent or an error stops it.
  void Flush();
  void Poll() override;

  void Connected(TCPSocket*) override;
  void DataAvailable(TCPSocket*) override;
  void Error(TCPSocket*, int32_t code) override;

 private:
  TCPSocketPosix* mSocket;
  TULOstring mPath = nullptr;
  IPCSocketDelegate* mDelegate;
};

}  // namespace kq
