// Sockets on loopback against the plain C way of doing the same work: the
// run-time's stream socket echoing (a bulk stream and one-byte round trips), a
// ServerSocket's pool serving a thousand connections, a UDP socket receiving
// datagrams, and the queue that holds a socket's bytes. The stream rows share
// one client; their peer is the tests' plain poll() echo server.
#include <fcntl.h>
#include <glib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>

#include "BenchRow.h"
#include "kernel/objects/ClassDefinition.h"
#include "net/ChunkedByteQueue.h"
#include "net/SocketClasses.h"
#include "net/SocketLayer.h"
#include "net/TCPSocketPosix.h"
#include "net/UDPSocketPosix.h"
#include "tests/net/PeerProcess.h"
#include "tests/support/OwnEventTable.h"

namespace kqbench {

namespace {

constexpr size_t kChunk = 65536;

sockaddr_in Loopback(uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  return address;
}

// A connection to 127.0.0.1:port, non-blocking once connected (or still connecting).
int ConnectTo(uint16_t port, bool wait) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (wait ? 0 : SOCK_NONBLOCK), 0);
  const sockaddr_in address = Loopback(port);
  connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  fcntl(descriptor, F_SETFL, O_NONBLOCK);
  return descriptor;
}

std::string Payload(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(Scramble(static_cast<uint32_t>(i)));
  return bytes;
}

// One connection: writes the payload while reading its echo; folds the echo.
uint64_t StreamThrough(int descriptor, const std::string& payload) {
  size_t sent = 0, back = 0;
  uint64_t hash = 1469598103934665603ull;
  std::vector<char> buffer(kChunk);
  while (back < payload.size()) {
    pollfd ready{descriptor, static_cast<short>(POLLIN | (sent < payload.size() ? POLLOUT : 0)), 0};
    poll(&ready, 1, -1);
    if (sent < payload.size()) {
      const ssize_t n = send(descriptor, payload.data() + sent, std::min(kChunk, payload.size() - sent), MSG_NOSIGNAL);
      if (n > 0) sent += static_cast<size_t>(n);
    }
    const ssize_t n = recv(descriptor, buffer.data(), buffer.size(), 0);
    if (n == 0) break;
    if (n > 0) {
      back += static_cast<size_t>(n);
      hash = Fold(buffer.data(), static_cast<size_t>(n), hash);
    }
  }
  return hash;
}

// Rounds of one byte there and back.
uint64_t PingPong(int descriptor, int rounds) {
  uint64_t hash = 1469598103934665603ull;
  for (int i = 0; i < rounds; ++i) {
    const char byte = static_cast<char>(i);
    if (send(descriptor, &byte, 1, MSG_NOSIGNAL) != 1) break;
    char back = 0;
    pollfd readable{descriptor, POLLIN, 0};
    if (poll(&readable, 1, -1) != 1 || recv(descriptor, &back, 1, 0) != 1) break;
    hash = Fold(&back, 1, hash);
  }
  return hash;
}

uint16_t BoundPort(int descriptor) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
  return ntohs(address.sin_port);
}

// Both ends of every connection live in this process: past the usual 1,024.
void RaiseDescriptorLimit() {
  rlimit limit{};
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

// Many connections at once, each a small payload of its own (kEach bytes)
// there and back.
template <size_t kEach>
uint64_t ManyConnections(uint16_t port, int count) {
  std::vector<int> descriptors;
  for (int i = 0; i < count; ++i) descriptors.push_back(ConnectTo(port, false));
  std::vector<size_t> sent(descriptors.size()), back(descriptors.size());
  uint64_t hash = 0;
  const std::string payload = Payload(kEach);
  size_t left = descriptors.size();
  std::vector<pollfd> watched(descriptors.size());
  while (left > 0) {
    for (size_t i = 0; i < descriptors.size(); ++i) {
      const short events = back[i] == kEach ? 0 : static_cast<short>(POLLIN | (sent[i] < kEach ? POLLOUT : 0));
      watched[i] = {back[i] == kEach ? -1 : descriptors[i], events, 0};
    }
    poll(watched.data(), watched.size(), -1);
    for (size_t i = 0; i < descriptors.size(); ++i) {
      if (!watched[i].revents) continue;
      if (sent[i] < kEach) {
        const ssize_t n = send(descriptors[i], payload.data() + sent[i], kEach - sent[i], MSG_NOSIGNAL);
        if (n > 0) sent[i] += static_cast<size_t>(n);
      }
      char buffer[kEach];
      const ssize_t n = recv(descriptors[i], buffer, kEach - back[i], 0);
      if (n > 0) {
        // Counts the bytes that came back where they belong, however split.
        if (std::memcmp(buffer, payload.data() + back[i], static_cast<size_t>(n)) == 0) hash += static_cast<uint64_t>(n);
        back[i] += static_cast<size_t>(n);
      }
      if (n == 0 || back[i] == kEach) {
        back[i] = kEach;
        --left;
      }
    }
  }
  for (int descriptor : descriptors) close(descriptor);
  return hash;
}

using ClientWork = std::function<uint64_t(uint16_t port)>;

// Runs the client on a thread of its own while the main context serves the
// run-time's sockets, as an application's main loop would.
uint64_t ServeDuringClient(uint16_t port, const ClientWork& work) {
  std::atomic<bool> done{false};
  uint64_t result = 0;
  std::thread client([&] {
    result = work(port);
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) g_main_context_iteration(nullptr, TRUE);
  client.join();
  return result;
}

// The run-time's echo: a listener without a pool becomes its one connection.
struct EchoDelegate : kq::TCPSocketDelegate {
  void DataAvailable(kq::TCPSocket* socket) override {
    kq::TULOstring bytes = nullptr;
    socket->ReadAll(&bytes);
    socket->Write(bytes);
    kq::StringRelease(bytes);
  }
};

struct RuntimeEcho {
  RuntimeEcho() {
    kq::SocketLayerInit();
    server.Listen(0);
  }
  EchoDelegate delegate;
  kq::TCPSocketPosix server{nullptr, &delegate};
};

// The run-time side of a stream row: a fresh echo, served during the client.
Side RuntimeEchoSide(std::function<uint64_t(int descriptor, int size)> client) {
  return [client](int size) {
    auto echo = std::make_shared<RuntimeEcho>();
    const auto port = static_cast<uint16_t>(echo->server.LocalPort());
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[echo, port, size, client, result] {
                   *result = ServeDuringClient(port, [&](uint16_t to) {
                     const int descriptor = ConnectTo(to, true);
                     const uint64_t hash = client(descriptor, size);
                     close(descriptor);
                     return hash;
                   });
                 },
                 [result] { return *result; }};
  };
}

// The C side of a stream row: the same client against the poll() echo server.
Side PeerEchoSide(std::function<uint64_t(int descriptor, int size)> client) {
  return [client](int size) {
    auto peer = std::make_shared<kq::test::PeerProcess>("echo-peer", std::vector<std::string>{});
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[peer, size, client, result] {
                   const int descriptor = ConnectTo(peer->Port(), true);
                   *result = client(descriptor, size);
                   close(descriptor);
                 },
                 [result] { return *result; }};
  };
}

uint64_t StreamMebibytes(int descriptor, int mebibytes) {
  return StreamThrough(descriptor, Payload(static_cast<size_t>(mebibytes) << 20));
}

// A ServerSocket whose AddSocket handler gives echoing sockets.
void EchoAll(kq::RuntimeObjectHeader* self) {
  kq::TULOstring bytes = kq::SocketReadAll(self, nullptr);
  kq::SocketWrite(self, bytes);
  kq::StringRelease(bytes);
}

// The reference given is the pool's: a waiting socket goes with the server's
// Close, a connected one with its connection.
kq::RuntimeObjectHeader* GiveEchoingSocket(kq::RuntimeObjectHeader*) {
  kq::RuntimeObjectHeader* socket = kq::ObjectDefinitionNewInstance(kq::TCPSocketClassDefinition());
  kq::test::SetOwnEventHandler(socket, kq::SocketCoreEventHook(0)->eventNumber, reinterpret_cast<void*>(&EchoAll));
  return socket;
}

// A pool whose minimum is the given one, or its default (0).
struct RuntimePool {
  RuntimePool(int connections, int minimum) {
    RaiseDescriptorLimit();
    kq::SocketLayerInit();
    // Its events reach the class's handlers once the classes are built.
    kq::SocketClassEventsInstall();
    server = kq::ObjectDefinitionNewInstance(kq::ServerSocketClassDefinition());
    if (minimum > 0) kq::ServerSocketSetMinSockets(server, 0, minimum);
    kq::ServerSocketSetMaxSockets(server, 0, connections + 64);
    kq::test::SetOwnEventHandler(server, kq::ServerSocketEventHook(0)->eventNumber,
                                 reinterpret_cast<void*>(&GiveEchoingSocket));
    kq::ServerSocketListen(server);
  }
  ~RuntimePool() {
    kq::ServerSocketClose(server);
    kq::RuntimeUnlockObject(server);
  }
  kq::RuntimeObjectHeader* server;
};

// withMinimum: the pool's minimum is the burst; without, its default.
template <size_t kEach>
Side RuntimePoolSide(bool withMinimum) {
  return [withMinimum](int size) {
    auto pool = std::make_shared<RuntimePool>(size, withMinimum ? size : 0);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[pool, size, result] {
                   const auto port = static_cast<uint16_t>(kq::ServerSocketPortGetter(pool->server));
                   *result = ServeDuringClient(port, [size](uint16_t to) { return ManyConnections<kEach>(to, size); });
                 },
                 [result] { return *result; }};
  };
}

template <size_t kEach>
Side PeerPoolSide() {
  return [](int size) {
    RaiseDescriptorLimit();
    auto peer = std::make_shared<kq::test::PeerProcess>("echo-peer", std::vector<std::string>{});
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[peer, size, result] { *result = ManyConnections<kEach>(peer->Port(), size); },
                 [result] { return *result; }};
  };
}

// One-way streams: a plain loopback listener on a thread of its own plays
// the far end, receiving or sending, while this thread sends or receives.
struct FarEnd {
  FarEnd() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    listen(listener, 4);
    port = BoundPort(listener);
  }
  ~FarEnd() { close(listener); }
  int listener;
  uint16_t port;
};

// Reads the one connection to its end, folding what came.
uint64_t ReceiveToEnd(int listener) {
  const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  std::vector<char> buffer(kChunk);
  uint64_t hash = 1469598103934665603ull;
  for (ssize_t n; (n = recv(connection, buffer.data(), buffer.size(), 0)) > 0;) {
    hash = Fold(buffer.data(), static_cast<size_t>(n), hash);
  }
  close(connection);
  return hash;
}

// The plain sender: blocking sends of 64 KiB.
KQBENCH_PEER_FUNCTION void SendAll(int descriptor, const std::string& payload) {
  for (size_t sent = 0; sent < payload.size();) {
    const ssize_t n = send(descriptor, payload.data() + sent, std::min(kChunk, payload.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

// Accepts one connection and sends the payload through it, then ends it.
void SendToEnd(int listener, const std::string& payload) {
  const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  SendAll(connection, payload);
  close(connection);
}

constexpr size_t kWriteSize = 1u << 20;

// An application's sender: a Write of the next 1 MiB whenever less than that
// waits, from its SendProgress, until the payload is all written.
struct BulkSender : kq::TCPSocketDelegate {
  void Connected(kq::TCPSocket* socket) override { WriteWhileLittleWaits(socket); }
  void SendProgress(kq::TCPSocket* socket, uint32_t, uint32_t) override { WriteWhileLittleWaits(socket); }
  void WriteWhileLittleWaits(kq::TCPSocket* socket) {
    while (written < payload->size() && socket->BytesLeftToSend() < kWriteSize) {
      const size_t piece = std::min(kWriteSize, payload->size() - written);
      kq::TULOstring bytes = nullptr;
      kq::StringAssignBytes(&bytes, payload->data() + written, static_cast<uint32_t>(piece));
      socket->Write(bytes);
      kq::StringRelease(bytes);
      written += piece;
    }
  }
  const std::string* payload = nullptr;
  size_t written = 0;
};

struct RuntimeBulkSend {
  explicit RuntimeBulkSend(int mebibytes) : payload(Payload(static_cast<size_t>(mebibytes) << 20)) {
    kq::SocketLayerInit();
    sender.payload = &payload;
  }
  std::string payload;
  FarEnd far;
  BulkSender sender;
  kq::TCPSocketPosix socket{nullptr, &sender};
};

Side RuntimeSendSide() {
  return [](int size) {
    auto state = std::make_shared<RuntimeBulkSend>(size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[state, result] {
                   std::atomic<bool> done{false};
                   std::thread receiver([&] {
                     *result = ReceiveToEnd(state->far.listener);
                     done = true;
                     g_main_context_wakeup(nullptr);
                   });
                   kq::TULOstring address = nullptr;
                   kq::StringAssignBytes(&address, "127.0.0.1", 9);
                   state->socket.Connect(address, state->far.port);
                   kq::StringRelease(address);
                   while (state->sender.written < state->payload.size() || state->socket.BytesLeftToSend() > 0) {
                     g_main_context_iteration(nullptr, TRUE);
                   }
                   state->socket.Close(false);
                   while (!done) g_main_context_iteration(nullptr, TRUE);
                   receiver.join();
                 },
                 [result] { return *result; }};
  };
}

Side PeerSendSide() {
  return [](int size) {
    auto payload = std::make_shared<std::string>(Payload(static_cast<size_t>(size) << 20));
    auto far = std::make_shared<FarEnd>();
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[payload, far, result] {
                   std::thread receiver([&] { *result = ReceiveToEnd(far->listener); });
                   const int descriptor = ConnectTo(far->port, true);
                   fcntl(descriptor, F_SETFL, 0);
                   SendAll(descriptor, *payload);
                   close(descriptor);
                   receiver.join();
                 },
                 [result] { return *result; }};
  };
}

// An application's receiver: ReadAll at each DataAvailable.
struct BulkReceiver : kq::TCPSocketDelegate {
  void DataAvailable(kq::TCPSocket* socket) override {
    kq::TULOstring bytes = nullptr;
    socket->ReadAll(&bytes);
    hash = Fold(kq::StringBytes(&bytes), kq::StringLength(bytes), hash);
    received += kq::StringLength(bytes);
    kq::StringRelease(bytes);
  }
  uint64_t hash = 1469598103934665603ull;
  size_t received = 0;
};

struct RuntimeBulkReceive {
  explicit RuntimeBulkReceive(int mebibytes) : payload(Payload(static_cast<size_t>(mebibytes) << 20)) {
    kq::SocketLayerInit();
  }
  std::string payload;
  FarEnd far;
  BulkReceiver receiver;
  kq::TCPSocketPosix socket{nullptr, &receiver};
};

Side RuntimeReceiveSide() {
  return [](int size) {
    auto state = std::make_shared<RuntimeBulkReceive>(size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[state, result] {
                   std::thread sender([&] { SendToEnd(state->far.listener, state->payload); });
                   kq::TULOstring address = nullptr;
                   kq::StringAssignBytes(&address, "127.0.0.1", 9);
                   state->socket.Connect(address, state->far.port);
                   kq::StringRelease(address);
                   while (state->receiver.received < state->payload.size()) g_main_context_iteration(nullptr, TRUE);
                   sender.join();
                   *result = state->receiver.hash;
                 },
                 [result] { return *result; }};
  };
}

// The plain receiver: a recv loop of 1 MiB reads, as the run-time's own.
KQBENCH_PEER_FUNCTION uint64_t ReceiveAll(int descriptor, size_t count) {
  std::vector<char> buffer(kWriteSize);
  uint64_t hash = 1469598103934665603ull;
  for (size_t received = 0; received < count;) {
    const ssize_t n = recv(descriptor, buffer.data(), buffer.size(), 0);
    if (n <= 0) break;
    hash = Fold(buffer.data(), static_cast<size_t>(n), hash);
    received += static_cast<size_t>(n);
  }
  return hash;
}

Side PeerReceiveSide() {
  return [](int size) {
    auto payload = std::make_shared<std::string>(Payload(static_cast<size_t>(size) << 20));
    auto far = std::make_shared<FarEnd>();
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[payload, far, result] {
                   std::thread sender([&] { SendToEnd(far->listener, *payload); });
                   const int descriptor = ConnectTo(far->port, true);
                   fcntl(descriptor, F_SETFL, 0);
                   *result = ReceiveAll(descriptor, payload->size());
                   close(descriptor);
                   sender.join();
                 },
                 [result] { return *result; }};
  };
}

// Datagrams sent a batch at a time (a batch fits the receiving socket's
// buffer, so none is dropped), each batch taken before the next is sent.
constexpr int kDatagramBatch = 64;
constexpr size_t kDatagramSize = 512;

struct DatagramSender {
  DatagramSender() {
    descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(0);
    bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  }
  ~DatagramSender() { close(descriptor); }
  void SendBatch(uint16_t port, int first) const {
    const sockaddr_in to = Loopback(port);
    char bytes[kDatagramSize] = {};
    for (int i = first; i < first + kDatagramBatch; ++i) {
      std::memcpy(bytes, &i, sizeof i);
      sendto(descriptor, bytes, sizeof bytes, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
  }
  int descriptor;
};

struct RuntimeDatagrams {
  RuntimeDatagrams() {
    kq::SocketLayerInit();
    receiver.Bind(0);
  }
  DatagramSender sender;
  kq::UDPSocketPosix receiver{nullptr};
};

Side RuntimeDatagramSide() {
  return [](int size) {
    auto state = std::make_shared<RuntimeDatagrams>();
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[state, size, result] {
                   const auto port = static_cast<uint16_t>(state->receiver.LocalPort());
                   uint64_t hash = 0;
                   for (int first = 0; first < size; first += kDatagramBatch) {
                     state->sender.SendBatch(port, first);
                     for (int taken = 0; taken < kDatagramBatch;) {
                       state->receiver.Poll();
                       while (kq::UDPDatagram* datagram = state->receiver.ReadDatagram()) {
                         hash += Fold(datagram->data, datagram->length);
                         kq::UDPDatagramFree(datagram);
                         ++taken;
                       }
                     }
                   }
                   *result = hash;
                 },
                 [result] { return *result; }};
  };
}

KQBENCH_PEER_FUNCTION uint64_t ReceiveBatch(int descriptor) {
  uint64_t hash = 0;
  char bytes[65536];
  for (int taken = 0; taken < kDatagramBatch; ++taken) {
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t n = recvfrom(descriptor, bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n > 0) hash += Fold(bytes, static_cast<size_t>(n));
  }
  return hash;
}

Side PeerDatagramSide() {
  return [](int size) {
    auto sender = std::make_shared<DatagramSender>();
    auto receiver = std::make_shared<DatagramSender>();
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[sender, receiver, size, result] {
                   const uint16_t port = BoundPort(receiver->descriptor);
                   uint64_t hash = 0;
                   for (int first = 0; first < size; first += kDatagramBatch) {
                     sender->SendBatch(port, first);
                     hash += ReceiveBatch(receiver->descriptor);
                   }
                   *result = hash;
                 },
                 [result] { return *result; }};
  };
}

// Appends and takes in a repeatable pattern of sizes, as a socket's receive
// queue sees reads of the network and of the application.
template <typename Queue>
uint64_t QueueTraffic(Queue& queue, int megabytes) {
  const std::string bytes = Payload(kChunk);
  std::vector<char> taken(kChunk);
  uint64_t hash = 0;
  const size_t total = static_cast<size_t>(megabytes) << 20;
  size_t appended = 0;
  for (uint32_t i = 0; appended < total; ++i) {
    const size_t in = 1 + Scramble(i) % kChunk;
    queue.Append(bytes.data(), in);
    appended += in;
    const size_t out = queue.Take(taken.data(), 1 + Scramble(i + 7) % kChunk);
    hash += Fold(taken.data(), out);
  }
  while (const size_t out = queue.Take(taken.data(), kChunk)) hash += Fold(taken.data(), out);
  return hash;
}

struct RuntimeQueue {
  RuntimeQueue() { kq::MemoryManagerInit(&queue); }
  ~RuntimeQueue() { kq::MemoryManagerDestroy(&queue); }
  void Append(const char* bytes, size_t count) { kq::MemoryManagerAppend(&queue, bytes, static_cast<uint32_t>(count)); }
  size_t Take(char* into, size_t count) {
    return static_cast<size_t>(kq::MemoryManagerRead(&queue, into, static_cast<int32_t>(count), true));
  }
  kq::MemoryManager queue;
};

KQBENCH_PEER_FUNCTION size_t DequeTake(std::deque<uint8_t>* queue, char* into, size_t count) {
  count = std::min(count, queue->size());
  std::copy_n(queue->begin(), count, into);
  queue->erase(queue->begin(), queue->begin() + static_cast<std::ptrdiff_t>(count));
  return count;
}

struct DequeQueue {
  void Append(const char* bytes, size_t count) { queue.insert(queue.end(), bytes, bytes + count); }
  size_t Take(char* into, size_t count) { return DequeTake(&queue, into, count); }
  std::deque<uint8_t> queue;
};

template <typename Queue>
Side QueueSide() {
  return [](int size) {
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[size, result] {
                   Queue queue;
                   *result = QueueTraffic(queue, size);
                 },
                 [result] { return *result; }};
  };
}

}  // namespace

std::vector<Row> NetRows() {
  return {
      {"TCP echo through a TCPSocket, MiB each way", "the plain poll() echo server in C", 2.0, 12, 64, 1,
       RuntimeEchoSide(&StreamMebibytes), PeerEchoSide(&StreamMebibytes)},
      {"TCP one-byte round trips through a TCPSocket", "the plain poll() echo server in C", 2.0, 12, 10000, 100,
       RuntimeEchoSide(&PingPong), PeerEchoSide(&PingPong)},
      {"connections accepted and echoed (1 KiB each) by a ServerSocket pool", "the plain poll() echo server in C", 2.0,
       12, 1000, 20, RuntimePoolSide<1024>(true), PeerPoolSide<1024>()},
      {"connections in one burst, each echoed one byte by a ServerSocket at its default minimum",
       "the plain poll() echo server in C", 2.0, 0, 1000, 20, RuntimePoolSide<1>(false), PeerPoolSide<1>()},
      {"TCP one-way send through a TCPSocket in 1 MiB Writes, MiB", "a plain C sender, blocking sends of 64 KiB", 2.0,
       0, 100, 1, RuntimeSendSide(), PeerSendSide()},
      {"TCP one-way receive through a TCPSocket with ReadAll, MiB", "a plain C receiver, blocking reads of 1 MiB", 2.0,
       0, 100, 1, RuntimeReceiveSide(), PeerReceiveSide()},
      {"UDP datagrams of 512 bytes received by a UDPSocket, batches of 64", "a recvfrom loop", 0, 12, 100000, 640,
       RuntimeDatagramSide(), PeerDatagramSide()},
      {"ChunkedByteQueue, MiB through in pieces of random sizes", "std::deque<uint8_t>", 0, 12, 64, 1,
       QueueSide<RuntimeQueue>(), QueueSide<DequeQueue>()},
  };
}

}  // namespace kqbench
