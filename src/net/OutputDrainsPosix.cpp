#include "net/OutputDrainsPosix.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>

#include "kernel/application/DescriptorWatch.h"
#include "kernel/application/ShutdownTask.h"
#include "kernel/containers/SimpleVector.h"
#include "net/PollingTask.h"
#include "net/SocketErrors.h"
#include "net/SocketFunctionTable.h"
#include "net/SocketLayer.h"
#include "net/SocketMemoryBounds.h"
#include "net/TCPSocketPosix.h"
#include "net/WakeBudget.h"

namespace kq {

namespace {

using Clock = std::chrono::steady_clock;

struct OutputDrain {
  int32_t descriptor;
  MemoryManager* queue;
  uint32_t counted;
  // The peer sent its last byte: nothing more to read and throw away.
  bool peerFinished;
  Clock::time_point lastProgress;
  DescriptorWatch watch;
};

// Main thread only, as every socket. Never destroyed: drains may end from
// the exit task, after static objects began to go.
SimpleVector<OutputDrain*>& Drains() {
  static SimpleVector<OutputDrain*>* drains = new SimpleVector<OutputDrain*>;
  return *drains;
}

void ServeReadyDrain(void* drain);

void WatchDrain(OutputDrain* drain) {
  DescriptorWatchSet(drain->watch, drain->descriptor, !drain->peerFinished, true, &ServeReadyDrain, drain);
}

void ReportLoss(uint32_t bytes, const char* reason) {
  std::fprintf(stderr, "kqrt: %u written bytes were not sent before the connection closed: %s\n", bytes, reason);
  std::fflush(stderr);
}

void EndDrain(OutputDrain* drain, const char* lossReason) {
  const uint32_t unsent = drain->queue->mTotal;
  if (unsent != 0 && lossReason) ReportLoss(unsent, lossReason);
  DescriptorWatchRemove(drain->watch);
  SocketFunctions().close(drain->descriptor);
  MemoryManagerDestroy(drain->queue);
  ::operator delete(drain->queue);
  QueuedOutputRecount(&drain->counted, 0);
  SimpleVector<OutputDrain*>& drains = Drains();
  for (uint32_t i = drains.Count(); i > 0; --i) {
    if (drains[i - 1] == drain) drains.RemoveAt(i - 1);
  }
  delete drain;
  PollingTaskRemoveClient();
}

// What the peer still sends has no reader: it is taken and thrown away, so
// that a peer that writes while we write is not held up, and the descriptor
// holds no unread bytes when it closes (which would reset the connection and
// lose what the system had not sent yet). False when the connection failed.
bool DiscardInput(OutputDrain* drain) {
  static uint8_t ignored[WakeBudget::kMostBytesReceived];
  for (WakeBudget budget(WakeBudget::kMostBytesReceived); !drain->peerFinished && !budget.Spent();) {
    const ssize_t count = SocketFunctions().recv(drain->descriptor, ignored, budget.BytesLeft(), MSG_DONTWAIT);
    if (count == 0) {
      drain->peerFinished = true;
    } else if (count < 0) {
      return IsWouldBlockError(errno) || errno == EINTR;
    } else {
      budget.Spend(static_cast<uint32_t>(count));
    }
  }
  return true;
}

// False when the connection failed.
bool SendQueued(OutputDrain* drain) {
  for (WakeBudget budget(WakeBudget::kMostBytesSent); !budget.Spent();) {
    uint32_t available = 0;
    const uint8_t* bytes = MemoryManagerHeadData(drain->queue, &available);
    if (!bytes || available == 0) return true;
    const uint32_t offered = std::min(available, budget.BytesLeft());
    const ssize_t sent = SocketFunctions().send(drain->descriptor, bytes, offered, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) return IsWouldBlockError(errno) || errno == EINTR;
    MemoryManagerConsume(drain->queue, static_cast<uint32_t>(sent));
    QueuedOutputRecount(&drain->counted, drain->queue->mTotal);
    drain->lastProgress = Clock::now();
    budget.Spend(static_cast<uint32_t>(sent));
    if (static_cast<uint32_t>(sent) < offered) return true;
  }
  return true;
}

bool Stalled(const OutputDrain* drain, int stallMilliseconds) {
  return Clock::now() - drain->lastProgress >= std::chrono::milliseconds(stallMilliseconds);
}

// One turn of a drain; true while it goes on.
bool ServeDrain(OutputDrain* drain, int stallMilliseconds) {
  if (!DiscardInput(drain) || !SendQueued(drain)) {
    EndDrain(drain, std::strerror(errno));
    return false;
  }
  if (drain->queue->mTotal == 0) {
    // The last bytes the peer sent go too, before the close.
    DiscardInput(drain);
    EndDrain(drain, nullptr);
    return false;
  }
  if (Stalled(drain, stallMilliseconds)) {
    char reason[96];
    std::snprintf(reason, sizeof reason, "the peer took nothing for %d seconds", stallMilliseconds / 1000);
    EndDrain(drain, reason);
    return false;
  }
  WatchDrain(drain);
  return true;
}

void ServeReadyDrain(void* drain) { ServeDrain(static_cast<OutputDrain*>(drain), kOutputDrainStallMilliseconds); }

// Waits for any drain's descriptor, then serves each once.
void ServeAllAfterWaiting(int waitMilliseconds, int stallMilliseconds) {
  SimpleVector<OutputDrain*>& drains = Drains();
  SimpleVector<pollfd> ready;
  for (uint32_t i = 0; i < drains.Count(); ++i) {
    const short events = static_cast<short>(POLLOUT | (drains[i]->peerFinished ? 0 : POLLIN));
    if (!ready.Append(pollfd{drains[i]->descriptor, events, 0})) break;
  }
  if (ready.Count() != 0) ::poll(&ready[0], ready.Count(), waitMilliseconds);
  for (uint32_t i = drains.Count(); i > 0; i = std::min(i - 1, drains.Count())) {
    ServeDrain(drains[i - 1], stallMilliseconds);
  }
}

// The sockets still open hand their unsent output over, then the drains get
// their time: the program ends as soon as every peer has its bytes.
class outputDrainsShutdown;
outputDrainsShutdown* gShutdown = nullptr;

class outputDrainsShutdown : public runShutdownTask {
 public:
  ~outputDrainsShutdown() override {
    for (uint32_t i = SocketListCount(); i > 0; i = std::min(i - 1, SocketListCount())) {
      if (auto* socket = dynamic_cast<TCPSocketPosix*>(SocketListAt(i - 1))) socket->HandOverUnsentOutput();
    }
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(kOutputDrainQuitMilliseconds);
    while (Drains().Count() != 0 && Clock::now() < end) {
      ServeAllAfterWaiting(100, kOutputDrainQuitStallMilliseconds);
    }
    while (Drains().Count() != 0) EndDrain(Drains()[0], "the program ended");
    gShutdown = nullptr;
  }
};

}  // namespace

void OutputDrainStart(int32_t descriptor, MemoryManager* queue, uint32_t counted) {
  OutputDrainsFinishAtExit();
  auto* drain = new OutputDrain{descriptor, queue, counted, false, Clock::now(), DescriptorWatch{}};
  if (!Drains().Append(drain)) {
    delete drain;
    const uint32_t unsent = queue->mTotal;
    SocketFunctions().close(descriptor);
    MemoryManagerDestroy(queue);
    ::operator delete(queue);
    QueuedOutputRecount(&counted, 0);
    ReportLoss(unsent, "out of memory");
    return;
  }
  PollingTaskAddClient();
  ServeDrain(drain, kOutputDrainStallMilliseconds);
}

uint32_t OutputDrainCount() { return Drains().Count(); }

void OutputDrainsServeAll() {
  SimpleVector<OutputDrain*>& drains = Drains();
  for (uint32_t i = drains.Count(); i > 0; i = std::min(i - 1, drains.Count())) {
    ServeDrain(drains[i - 1], kOutputDrainStallMilliseconds);
  }
}

void OutputDrainsFinishAtExit() {
  if (!gShutdown) gShutdown = new outputDrainsShutdown;
}

}  // namespace kq
