// The stream socket under both kinds of debugger connection: a non-blocking
// descriptor that connects, queues what is written and is served by Poll.
#pragma once

#include <string>

#include "debugger/DebuggerConnection.h"

namespace kq {

class DebuggerSocketConnectionPosix : public DebuggerConnection {
 public:
  ~DebuggerSocketConnectionPosix() override;

  void SendLine(const std::string& line) override;
  void SendMessage(const std::string& tag, const std::string& arguments) override;
  void Close() override;
  void Connect() override;

  // Completes a pending connect, sends what is queued and dispatches what arrived.
  void Poll();

  bool IsConnected() const { return mConnected; }

 protected:
  // A new non-blocking descriptor whose connect has been started, or -1 with errno set.
  virtual int StartConnect() = 0;
  // Whether the side that answered the connect may drive this process.
  virtual bool PeerIsTrusted(int descriptor);

 private:
  void FinishConnect();
  void Flush();
  void ReadAvailable();
  void Fail(int systemError);
  void DropOverlongLine();
  void Write(const std::string& bytes);

  int mDescriptor = -1;
  bool mConnected = false;
  std::string mOutgoing;
};

}  // namespace kq
