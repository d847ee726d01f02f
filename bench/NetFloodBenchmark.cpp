// Fast peers beside a slow one: a peer floods one connection, or many, with
// writes of 1 MiB while a second client sends a byte every 20 ms to another
// and times its echo, and a 10 ms timer counts its calls. The run-time's two TCPSockets,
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
#include <vector>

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

std::string Joined(const std::vector<std::string>& ports) {
  std::string list;
  for (const std::string& port : ports) list += (list.empty() ? "" : ",") + port;
  return list;
}

// Every end listens without a pool, so each listener becomes its connection.
FloodResult RuntimeUnderFlood(int rounds, int connections) {
  kq::SocketLayerInit();
  FloodedDelegate floodedDelegate;
  EchoingDelegate echoingDelegate;
  std::vector<std::unique_ptr<kq::TCPSocketPosix>> flooded;
  std::vector<std::string> ports;
  for (int i = 0; i < connections; ++i) {
    flooded.push_back(std::make_unique<kq::TCPSocketPosix>(nullptr, &floodedDelegate));
    flooded.back()->Listen(0);
    ports.push_back(std::to_string(flooded.back()->LocalPort()));
  }
  kq::TCPSocketPosix echoing{nullptr, &echoingDelegate};
  echoing.Listen(0);
  auto flood = FloodPeer({"flood", Joined(ports)});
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
  for (auto& socket : flooded) socket->Close(false);
  echoing.Close(false);
  gSink = gSink + floodedDelegate.hash;
  return result;
}

FloodResult PlainServerUnderFlood(int rounds, int connections) {
  auto server = FloodPeer({"server", std::to_string(connections)});
  std::vector<std::string> ports{std::to_string(server->Port())};
  for (int i = 1; i < connections; ++i) ports.push_back(server->NextLine());
  const std::string echoPort = server->NextLine();
  auto flood = FloodPeer({"flood", Joined(ports)});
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
  static const char kTitle[] = "TCP echo and a 10 ms timer beside flooded TCPSockets";
  if (!Selected(kTitle, options)) return;
  const int rounds = options.quick ? 5 : 250;
  for (const int connections : {1, options.quick ? 4 : 240}) {
    const FloodResult ours = RuntimeUnderFlood(rounds, connections);
    const FloodResult theirs = PlainServerUnderFlood(rounds, connections);
    std::printf("%s, %d flooded (%d rounds of one byte every 20 ms; goals: echo within 3 times, timer at least 80%% "
                "of its calls)\n",
                kTitle, connections, rounds);
    Report("  echo median", ours.echo.median, "the plain poll() server in C", theirs.echo.median);
    Report("  echo, 99th percentile", ours.echo.slowest, "the plain poll() server in C", theirs.echo.slowest);
    std::printf("  timer calls: %ld of %ld due (%.0f%%); the plain server's: %ld of %ld (%.0f%%)\n", ours.timerCalls,
                ours.timerCallsDue, 100 * Share(ours), theirs.timerCalls, theirs.timerCallsDue, 100 * Share(theirs));
    if (ours.echo.rounds != rounds || theirs.echo.rounds != rounds) {
      std::printf("  rounds echoed: %d and %d of %d\n", ours.echo.rounds, theirs.echo.rounds, rounds);
    }
  }
}

}  // namespace kqbench
