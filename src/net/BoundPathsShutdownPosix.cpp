#include "net/BoundPathsShutdown.h"

#include "kernel/application/ShutdownTask.h"
#include "net/SocketLayer.h"
#include "net/TCPSocketPosix.h"

namespace kq {

class boundPathsShutdown : public runShutdownTask {
 public:
  ~boundPathsShutdown() override;
};

namespace {

boundPathsShutdown* gTask = nullptr;

}  // namespace

// A socket that bound a path is listed while it is open: it listens, or it is
// the connection its listener became.
boundPathsShutdown::~boundPathsShutdown() {
  for (uint32_t i = 0; i < SocketListCount(); ++i) {
    if (auto* socket = dynamic_cast<TCPSocketPosix*>(SocketListAt(i))) socket->RemoveBoundPath();
  }
  gTask = nullptr;
}

void BoundPathsRemoveAtExit() {
  if (!gTask) gTask = new boundPathsShutdown;
}

}  // namespace kq
