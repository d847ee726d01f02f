// One fast peer beside a slow one: a peer floods one connection with writes
// of 1 MiB while a second client sends a byte every 20 ms to another and times
// its echo, and a 10 ms timer counts its calls. The run-time's two TCPSockets,
// served by the main loop, against the plain poll() server in C
// (tests/net/peers/flood-peer.c); the flooding and pinging clients are plain
// C processes of their own for both.
#include <glib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "BenchRow.h"
#include "net/SocketLayer.h"
#include "net/TCPSocketPosix.h"
#include "tests/net/PeerProcess.h"

namespace kqbench {

namespace {

constexpr guint kTimerMilliseconds = 10;

struct EchoTimes {
  double median = 0;
  double slowest = 0;  // the 99th percentile
  int rounds = 0;
};

// The ping client's last line: median and 99th percentile in microseconds.
EchoTimes EchoTimesFrom(const std::string& line) {
  long long median = 0, slowest = 0;
  EchoTimes times;
  if (std::sscanf(line.c_str(), "%lld %lld %d", &median, &slowest, &times.rounds) == 3) {
    times.median = static_cast<double>(median) * 1e-6;
    times.slowest = static_cast<double>(slowest) * 1e-6;
  }
  return times;
}

std::shared_ptr<kq::test::PeerProcess> FloodPeer(std::vector<std::string> arguments) {
  return std::make_shared<kq::test::PeerProcess>("flood-peer", std::move(arguments));
}

// The application's side: what floods in is looked at byte by byte, as one
// that parses its input would; the other connection echoes.
struct FloodedDelegate : kq::TCPSocketDelegate {
  void DataAvailable(kq::TCPSocket* socket) override {
    kq::TULOstring bytes = nullptr;
    socket->ReadAll(&bytes);
    hash = Fold(kq::StringBytes(&bytes), kq::StringLength(bytes), hash);
    kq::StringRelease(bytes);
  }
  uint64_t hash = 1469598103934665603ull;
};

struct EchoingDelegate : kq::TCPSocketDelegate {
  void DataAvailable(kq::TCPSocket* socket) override {
    kq::TULOstring bytes = nullptr;
    socket->ReadAll(&bytes);
    socket->Write(bytes);
    kq::StringRelease(bytes);
  }
};

gboolean CountCall(gpointer calls) {
  ++*static_cast<long*>(calls);
  return G_SOURCE_CONTINUE;
}

struct FloodResult {
  EchoTimes echo;
  long timerCalls = 0;
  long timerCallsDue = 0;
};

// Both ends listen without a pool, so each listener becomes its connection.
FloodResult RuntimeUnderFlood(int rounds) {
  kq::SocketLayerInit();
  FloodedDelegate floodedDelegate;
  EchoingDelegate echoingDelegate;
  kq::TCPSocketPosix flooded{nullptr, &floodedDelegate};
  kq::TCPSocketPosix echoing{nullptr, &echoingDelegate};
  flooded.Listen(0);
  echoing.Listen(0);
  auto flood = FloodPeer({"flood", std::to_string(flooded.LocalPort())});
  auto ping = FloodPeer({"ping", std::to_string(echoing.LocalPort()), std::to_string(rounds)});
  FloodResult result;
  std::atomic<bool> done{false};
  std::string line;
  flood->Say("go");
  const auto started = std::chrono::steady_clock::now();
  const guint timer = g_timeout_add(kTimerMilliseconds, &CountCall, &result.timerCalls);
  std::thread waiter([&] {
    ping->Say("go");
    line = ping->NextLine();
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  waiter.join();
  g_source_remove(timer);
  const auto elapsed = std::chrono::steady_clock::now() - started;
  result.timerCallsDue = static_cast<long>(elapsed / std::chrono::milliseconds(kTimerMilliseconds));
  result.echo = EchoTimesFrom(line);
  flooded.Close(false);
  echoing.Close(false);
  gSink = gSink + floodedDelegate.hash;
  return result;
}

FloodResult PlainServerUnderFlood(int rounds) {
  auto server = FloodPeer({"server"});
  const std::string echoPort = server->NextLine();
  auto flood = FloodPeer({"flood", std::to_string(server->Port())});
  auto ping = FloodPeer({"ping", echoPort, std::to_string(rounds)});
  flood->Say("go");
  ping->Say("go");
  FloodResult result;
  result.echo = EchoTimesFrom(ping->NextLine());
  server->Finish();
  std::sscanf(server->NextLine().c_str(), "%ld %ld", &result.timerCalls, &result.timerCallsDue);
  return result;
}

double Share(const FloodResult& result) {
  return result.timerCallsDue > 0 ? static_cast<double>(result.timerCalls) / result.timerCallsDue : 0;
}

}  // namespace

void RunNetFloodBenchmark(const Options& options) {
  static const char kTitle[] = "TCP echo and a 10 ms timer beside a flooded TCPSocket";
  if (!Selected(kTitle, options)) return;
  const int rounds = options.quick ? 5 : 250;
  const FloodResult ours = RuntimeUnderFlood(rounds);
  const FloodResult theirs = PlainServerUnderFlood(rounds);
  std::printf("%s (%d rounds of one byte every 20 ms; goals: echo within 3 times, timer at least 80%% of its calls)\n",
              kTitle, rounds);
  Report("  echo median", ours.echo.median, "the plain poll() server in C", theirs.echo.median);
  Report("  echo, 99th percentile", ours.echo.slowest, "the plain poll() server in C", theirs.echo.slowest);
  std::printf("  timer calls: %ld of %ld due (%.0f%%); the plain server's: %ld of %ld (%.0f%%)\n", ours.timerCalls,
              ours.timerCallsDue, 100 * Share(ours), theirs.timerCalls, theirs.timerCallsDue, 100 * Share(theirs));
  if (ours.echo.rounds != rounds || theirs.echo.rounds != rounds) {
    std::printf("  rounds echoed: %d and %d of %d\n", ours.echo.rounds, theirs.echo.rounds, rounds);
  }
}

}  // namespace kqbench
