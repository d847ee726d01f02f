// The debugger link over a local-domain socket, used when the front end runs
// on this machine.
#pragma once

#include <string>

#include "debugger/DebuggerSocketConnectionPosix.h"

namespace kq {

class IPCSocketConnection final : public DebuggerSocketConnectionPosix {
 public:
  explicit IPCSocketConnection(std::string path = kDebuggerLocalSocketPath) : mPath(std::move(path)) {}

 protected:
  int StartConnect() override;
  // The path lies in a folder every user may write to: only a front end that
  // runs as this process's own user may drive it.
  bool PeerIsTrusted(int descriptor) override;

 private:
  std::string mPath;
};

}  // namespace kq
