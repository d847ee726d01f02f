// Loopback peers and waits for the socket tests: plain descriptors on the
// other end, and a main context run until the sockets have done something.
#pragma once

#include <arpa/inet.h>
#include <glib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "net/PollingTask.h"
#include "net/SocketFunctionTable.h"
#include "net/SocketLayer.h"
#include "net/TCPSocket.h"
#include "net/TCPSocketDelegate.h"
#include "support/OwnedString.h"

namespace kq::test {

// Generous: the tests run under an emulator beside other test programs, and
// ten mebibytes echoed on a machine loaded five times over took more than
// half a minute, and a two-core machine running the sanitizer build is slower
// still. Only a hang waits this long.
constexpr guint kSocketWaitBoundMs = 180000;

inline gboolean SetSocketWaitExpired(gpointer flag) {
  *static_cast<bool*>(flag) = true;
  return FALSE;
}

// Serves the main context (where sockets watch their descriptors) until done()
// holds; false when the bound ran out first. The sockets' own watches wake it.
inline bool ServeSocketsUntil(const std::function<bool()>& done) {
  bool expired = false;
  const guint bound = g_timeout_add(kSocketWaitBoundMs, SetSocketWaitExpired, &expired);
  while (!done() && !expired) g_main_context_iteration(nullptr, TRUE);
  if (!expired) g_source_remove(bound);
  return done();
}

// Whether the main context's next wait includes input on the descriptor: a
// descriptor nobody serves must not be in it, or the idle loop would spin.
// One iteration runs without waiting, to ask the context its poll set.
inline bool MainContextWaitsForInput(int descriptor) {
  GMainContext* context = g_main_context_default();
  if (!g_main_context_acquire(context)) return false;
  gint priority = 0;
  g_main_context_prepare(context, &priority);
  GPollFD polls[512];
  gint timeout = 0;
  const gint count = std::min<gint>(g_main_context_query(context, G_MAXINT, &timeout, polls, 512), 512);
  bool waits = false;
  for (gint i = 0; i < count; ++i) waits = waits || (polls[i].fd == descriptor && (polls[i].events & G_IO_IN));
  for (gint i = 0; i < count; ++i) polls[i].revents = 0;
  if (g_main_context_check(context, G_MAXINT, polls, count)) g_main_context_dispatch(context);
  g_main_context_release(context);
  return waits;
}

// Only the sockets' own watches serve them in these tests, so a test that
// waits for an event proves the watch, not the polling task's round.
class WatchedSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, SocketLayerInit());
    PollingTaskAddClient();
    PollingTaskCurrent()->SetPeriodTicks(PollingTask::kIdlePeriodTicks);
  }
  void TearDown() override { PollingTaskRemoveClient(); }
};

// What a socket told its delegate, in order.
struct RecordingDelegate : TCPSocketDelegate {
  void Connected(TCPSocket*) override { events.push_back("Connected"); }
  void DataAvailable(TCPSocket* socket) override {
    events.push_back("DataAvailable");
    if (onData) onData(socket);
  }
  void SendComplete(TCPSocket*, bool) override { events.push_back("SendComplete"); }
  void Error(TCPSocket* socket, int32_t code) override {
    events.push_back("Error " + std::to_string(code));
    errors.push_back(code);
    if (onError) onError(socket);
  }
  bool Saw(const std::string& event) const {
    for (const std::string& seen : events) {
      if (seen == event) return true;
    }
    return false;
  }

  std::vector<std::string> events;
  std::vector<int32_t> errors;
  std::function<void(TCPSocket*)> onData;
  std::function<void(TCPSocket*)> onError;
};

// Puts the socket function table back as it was after a test replaced entries.
class TableRestorer {
 public:
  TableRestorer() : mSaved(SocketFunctionsToReplace()) {}
  ~TableRestorer() { SocketFunctionsToReplace() = mSaved; }

 private:
  SocketFunctionTable mSaved;
};

// Stands in for accept: fails with the error the test chose, counting calls.
inline int gFailingAcceptErrno = 0;
inline int gFailingAcceptCalls = 0;
inline int FailingAccept(int, sockaddr*, socklen_t*) noexcept {
  ++gFailingAcceptCalls;
  errno = gFailingAcceptErrno;
  return -1;
}

// A plain listening descriptor on 127.0.0.1 with a port of the kernel's choice.
struct LoopbackListener {
  LoopbackListener() {
    descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(descriptor, 64);
    socklen_t size = sizeof address;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~LoopbackListener() { close(descriptor); }
  int Accept() const { return accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC); }

  int descriptor;
  uint16_t port;
};

// A blocking client descriptor connected to 127.0.0.1:port, or -1.
inline int ConnectLoopback(uint16_t port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

// Reads exactly count bytes from a blocking descriptor; fewer at its end.
inline std::string ReadExactly(int descriptor, size_t count) {
  std::string bytes;
  char buffer[65536];
  while (bytes.size() < count) {
    const ssize_t got = read(descriptor, buffer, std::min(sizeof buffer, count - bytes.size()));
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

inline bool WriteAll(int descriptor, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t sent = send(descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

// Every byte the socket holds, now taken from it.
inline std::string ReadAllOf(TCPSocket& socket) {
  OwnedString bytes;
  socket.ReadAll(&bytes.s);
  return BytesOf(bytes.s);
}

inline void WriteBytes(TCPSocket& socket, const std::string& bytes) {
  OwnedString text(MakeString(bytes));
  socket.Write(text.s);
}

// Bytes of a repeatable pattern that no shift or repetition of a block matches;
// the loopback peers (peers/PeerSupport.c) send the same bytes.
inline std::string PatternBytes(size_t count) {
  std::string bytes(count, '\0');
  uint32_t state = 2463534242u;
  for (char& byte : bytes) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    byte = static_cast<char>(state);
  }
  return bytes;
}

}  // namespace kq::test
