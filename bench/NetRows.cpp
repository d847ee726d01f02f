// Sockets on loopback against the plain C way of doing the same work: the
// run-time's stream socket echoing (a bulk stream and one-byte round trips,
// served by the main loop or by a console program's DoEvents loop), a
// ServerSocket's pool serving a thousand connections, a UDP socket receiving
// datagrams, and the queue that holds a socket's bytes. The echo rows' client
// is a plain C process of its own, and their peer the tests' plain poll() echo
// server; the one-way rows' far ends and peers are plain C processes too.
#include <fcntl.h>
#include <glib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <thread>

#include "BenchRow.h"
#include "files/DataFile.h"
#include "files/Exports.h"
#include "kernel/application/MainLoop.h"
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

// The echo rows' client is a plain C process of its own for both sides
// (tests/net/peers/bulk-peer.c): a stream of MiB through the echo, or round
// trips of one byte. Its last line is the count of bytes and their fold.
struct EchoClient {
  const char* mode;
  size_t unit;  // bytes of one step of the row's size
};

constexpr EchoClient kStreamClient{"stream", 1u << 20};
constexpr EchoClient kRoundTripClient{"trips", 1};

std::shared_ptr<kq::test::PeerProcess> StartEchoClient(const EchoClient& client, uint16_t port, int size) {
  return std::make_shared<kq::test::PeerProcess>(
      "bulk-peer",
      std::vector<std::string>{client.mode, std::to_string(port), std::to_string(client.unit * static_cast<size_t>(size))});
}

uint64_t FoldFromReader(kq::test::PeerProcess& reader) {
  unsigned long long count = 0, hash = 0;
  std::sscanf(reader.NextLine().c_str(), "%llu %llu", &count, &hash);
  return hash;
}

// One pass of what serves the run-time's sockets: the main context, as an
// application's main loop waits, or a console program's idiom "Do:
// DoEvents(10): Loop".
using ServingPass = void (*)();

void MainContextPass() { g_main_context_iteration(nullptr, TRUE); }

void DoEventsPass() { kq::RuntimeDoEvents(nullptr, 10); }

// Passes serve the run-time's sockets until the client process has said its last line.
uint64_t ServeUntilReaderEnds(kq::test::PeerProcess& reader, ServingPass pass) {
  std::atomic<bool> done{false};
  uint64_t result = 0;
  std::thread waiter([&] {
    result = FoldFromReader(reader);
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) pass();
  waiter.join();
  return result;
}

// The run-time side of an echo row: a fresh echo, served during the client.
Side RuntimeEchoSide(EchoClient client, ServingPass pass = &MainContextPass) {
  return [client, pass](int size) {
    auto echo = std::make_shared<RuntimeEcho>();
    auto reader = StartEchoClient(client, static_cast<uint16_t>(echo->server.LocalPort()), size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[echo, reader, result, pass] {
                   reader->Say("go");
                   *result = ServeUntilReaderEnds(*reader, pass);
                 },
                 [result] { return *result; }};
  };
}

// The C side of an echo row: the same client against the poll() echo server.
Side PeerEchoSide(EchoClient client) {
  return [client](int size) {
    auto peer = std::make_shared<kq::test::PeerProcess>("echo-peer", std::vector<std::string>{});
    auto reader = StartEchoClient(client, peer->Port(), size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[peer, reader, result] {
                   reader->Say("go");
                   *result = FoldFromReader(*reader);
                 },
                 [result] { return *result; }};
  };
}

// A ServerSocket whose AddSocket handler gives echoing sockets.
void EchoAll(kq::RuntimeObjectHeader* self) {
  kq::TULOstring bytes = kq::SocketReadAll(self, nullptr);
  kq::SocketWrite(self, bytes);
  kq::StringRelease(bytes);
}

// A TCPSocket whose DataAvailable event is handled as a compiled subclass would.
kq::RuntimeObjectHeader* NewTCPSocketHandling(void (*dataAvailable)(kq::RuntimeObjectHeader*)) {
  kq::RuntimeObjectHeader* socket = kq::ObjectDefinitionNewInstance(kq::TCPSocketClassDefinition());
  kq::test::SetOwnEventHandler(socket, kq::SocketCoreEventHook(0)->eventNumber, reinterpret_cast<void*>(dataAvailable));
  return socket;
}

// The reference given is the pool's: a waiting socket goes with the server's
// Close, a connected one with its connection.
kq::RuntimeObjectHeader* GiveEchoingSocket(kq::RuntimeObjectHeader*) { return NewTCPSocketHandling(&EchoAll); }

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

// One-way streams: the far end is a plain receiver or sender in a process of
// its own (tests/net/peers/bulk-peer.c), and so is the peer that stands for
// the run-time, as a user would run one. A reader's last line is the count of
// bytes and the fold of every 4,096th, which tells a stream that came out of
// order or short, while the readers' cost stays the transport's.
constexpr size_t kSampleStep = 4096;

uint64_t SampleFold(uint64_t hash, const uint8_t* bytes, size_t count, size_t offset) {
  for (size_t at = (offset + kSampleStep - 1) / kSampleStep * kSampleStep; at < offset + count; at += kSampleStep) {
    hash = Fold(bytes + (at - offset), 1, hash);
  }
  return hash;
}

std::shared_ptr<kq::test::PeerProcess> BulkPeer(std::vector<std::string> arguments) {
  return std::make_shared<kq::test::PeerProcess>("bulk-peer", std::move(arguments));
}

void ConnectToLoopback(kq::TCPSocket& socket, uint16_t port) {
  kq::TULOstring address = nullptr;
  kq::StringAssignBytes(&address, "127.0.0.1", 9);
  socket.Connect(address, port);
  kq::StringRelease(address);
}

constexpr size_t kWriteSize = 1u << 20;

// The payload as an application holds it before it sends: strings of 1 MiB.
struct PayloadStrings {
  explicit PayloadStrings(int mebibytes) {
    const std::string bytes = Payload(static_cast<size_t>(mebibytes) << 20);
    for (size_t at = 0; at < bytes.size(); at += kWriteSize) {
      kq::TULOstring piece = nullptr;
      kq::StringAssignBytes(&piece, bytes.data() + at, static_cast<uint32_t>(std::min(kWriteSize, bytes.size() - at)));
      pieces.push_back(piece);
    }
  }
  ~PayloadStrings() {
    for (kq::TULOstring piece : pieces) kq::StringRelease(piece);
  }
  std::vector<kq::TULOstring> pieces;
};

// An application's sender that tops the queue up: a Write of the next piece
// whenever less than 1 MiB waits, from Connected and SendProgress.
struct BulkSender : kq::TCPSocketDelegate {
  void Connected(kq::TCPSocket* socket) override { WriteWhileLittleWaits(socket); }
  void SendProgress(kq::TCPSocket* socket, uint32_t, uint32_t) override { WriteWhileLittleWaits(socket); }
  void WriteWhileLittleWaits(kq::TCPSocket* socket) {
    while (written < payload->pieces.size() && socket->BytesLeftToSend() < kWriteSize) {
      socket->Write(payload->pieces[written++]);
    }
  }
  const PayloadStrings* payload = nullptr;
  size_t written = 0;
};

struct RuntimeBulkSend {
  explicit RuntimeBulkSend(int mebibytes) : payload(mebibytes), receiver(BulkPeer({"receive"})) {
    kq::SocketLayerInit();
    sender.payload = &payload;
  }
  PayloadStrings payload;
  std::shared_ptr<kq::test::PeerProcess> receiver;
  BulkSender sender;
  kq::TCPSocketPosix socket{nullptr, &sender};
};

// toppedUp: the sender's Writes come from its SendProgress; else every Write
// is made at once, before the connection is up.
Side RuntimeSendSide(bool toppedUp) {
  return [toppedUp](int size) {
    auto state = std::make_shared<RuntimeBulkSend>(size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[state, toppedUp, result] {
                   kq::TCPSocketPosix& socket = state->socket;
                   ConnectToLoopback(socket, state->receiver->Port());
                   if (!toppedUp) {
                     for (kq::TULOstring piece : state->payload.pieces) socket.Write(piece);
                     state->sender.written = state->payload.pieces.size();
                   }
                   while (state->sender.written < state->payload.pieces.size() || socket.BytesLeftToSend() > 0) {
                     g_main_context_iteration(nullptr, TRUE);
                   }
                   socket.Close(false);
                   *result = FoldFromReader(*state->receiver);
                 },
                 [result] { return *result; }};
  };
}

Side PeerSendSide() {
  return [](int size) {
    auto receiver = BulkPeer({"receive"});
    auto sender = BulkPeer({"send", std::to_string(receiver->Port()), std::to_string(static_cast<size_t>(size) << 20)});
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[receiver, sender, result] {
                   sender->Say("go");
                   *result = FoldFromReader(*receiver);
                 },
                 [result] { return *result; }};
  };
}

// An application's receiver: ReadAll at each DataAvailable.
struct BulkReceiver : kq::TCPSocketDelegate {
  void DataAvailable(kq::TCPSocket* socket) override {
    kq::TULOstring bytes = nullptr;
    socket->ReadAll(&bytes);
    hash = SampleFold(hash, kq::StringBytes(&bytes), kq::StringLength(bytes), received);
    received += kq::StringLength(bytes);
    kq::StringRelease(bytes);
  }
  uint64_t hash = 1469598103934665603ull;
  size_t received = 0;
};

struct RuntimeBulkReceive {
  explicit RuntimeBulkReceive(int mebibytes)
      : size(static_cast<size_t>(mebibytes) << 20), sender(BulkPeer({"serve", std::to_string(size)})) {
    kq::SocketLayerInit();
  }
  size_t size;
  std::shared_ptr<kq::test::PeerProcess> sender;
  BulkReceiver receiver;
  kq::TCPSocketPosix socket{nullptr, &receiver};
};

Side RuntimeReceiveSide() {
  return [](int size) {
    auto state = std::make_shared<RuntimeBulkReceive>(size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[state, result] {
                   ConnectToLoopback(state->socket, state->sender->Port());
                   while (state->receiver.received < state->size) g_main_context_iteration(nullptr, TRUE);
                   *result = state->receiver.hash;
                 },
                 [result] { return *result; }};
  };
}

// A download: what each ReadAll gives is written to a file through a
// BinaryStream, as an application saves what it fetches. The file is made
// before the clock and removed after.
struct DownloadFile {
  DownloadFile() {
    char pattern[] = "/tmp/kqrt-bench-download-XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor >= 0) close(descriptor);
    path = pattern;
  }
  ~DownloadFile() { unlink(path.c_str()); }
  std::string path;
};

struct DownloadReceiver : BulkReceiver {
  void DataAvailable(kq::TCPSocket* socket) override {
    kq::TULOstring bytes = nullptr;
    socket->ReadAll(&bytes);
    kq::BinaryStreamWrite(stream, bytes);
    hash = SampleFold(hash, kq::StringBytes(&bytes), kq::StringLength(bytes), received);
    received += kq::StringLength(bytes);
    kq::StringRelease(bytes);
  }
  kq::BinaryStreamObject* stream = nullptr;
};

struct RuntimeDownload {
  explicit RuntimeDownload(int mebibytes)
      : size(static_cast<size_t>(mebibytes) << 20), sender(BulkPeer({"serve", std::to_string(size)})) {
    kq::SocketLayerInit();
    receiver.stream = reinterpret_cast<kq::BinaryStreamObject*>(
        kq::NewBinaryStream(kq::OpenDataFileByPathMode(file.path.c_str(), kq::kDataFileReadWrite, nullptr)));
  }
  ~RuntimeDownload() { kq::RuntimeUnlockObject(&receiver.stream->header); }
  size_t size;
  DownloadFile file;
  std::shared_ptr<kq::test::PeerProcess> sender;
  DownloadReceiver receiver;
  kq::TCPSocketPosix socket{nullptr, &receiver};
};

Side RuntimeDownloadSide() {
  return [](int size) {
    auto state = std::make_shared<RuntimeDownload>(size);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[state, result] {
                   ConnectToLoopback(state->socket, state->sender->Port());
                   while (state->receiver.received < state->size) g_main_context_iteration(nullptr, TRUE);
                   kq::BinaryStreamClose(state->receiver.stream);
                   *result = state->receiver.hash;
                 },
                 [result] { return *result; }};
  };
}

// download: the peer writes what it reads to a file of its own.
Side PeerReceiveSide(bool download = false) {
  return [download](int size) {
    auto file = std::make_shared<DownloadFile>();
    auto sender = BulkPeer({"serve", std::to_string(static_cast<size_t>(size) << 20)});
    std::vector<std::string> arguments{"fetch", std::to_string(sender->Port())};
    if (download) arguments.push_back(file->path);
    auto receiver = BulkPeer(arguments);
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[file, sender, receiver, result] {
                   receiver->Say("go");
                   *result = FoldFromReader(*receiver);
                 },
                 [result] { return *result; }};
  };
}

// Both ends of one connection in this process, as an application that is
// its own client: a TCPSocket connected to a listening TCPSocket (which
// becomes its one connection and echoes), each with its class's events as a
// compiled subclass gives them, both served by the passes of RuntimeRun's
// loop. The connection is up, and any payload made, before the clock; the
// peer is a plain C process serving both ends of its own connection from one
// poll() loop (bulk-peer's pair modes).
struct PairFold {
  bool stream;
  size_t wanted;
  size_t received;
  uint64_t hash;
};

// The client's: an event handler hears only its object.
PairFold* gPairFold = nullptr;

void WriteByteTo(kq::RuntimeObjectHeader* socket, uint8_t value) {
  kq::TULOstring byte = nullptr;
  kq::StringAssignBytes(&byte, &value, 1);
  kq::SocketWrite(socket, byte);
  kq::StringRelease(byte);
}

void FoldReply(kq::RuntimeObjectHeader* self) {
  PairFold& fold = *gPairFold;
  kq::TULOstring bytes = kq::SocketReadAll(self, nullptr);
  const uint8_t* text = kq::StringBytes(&bytes);
  const size_t length = kq::StringLength(bytes);
  fold.hash = fold.stream ? SampleFold(fold.hash, text, length, fold.received) : Fold(text, length, fold.hash);
  fold.received += length;
  kq::StringRelease(bytes);
  if (!fold.stream && fold.received < fold.wanted) WriteByteTo(self, static_cast<uint8_t>(fold.received));
}

struct RuntimePair {
  // mebibytes: the payload the client writes, or none for round trips.
  RuntimePair(size_t wanted, int mebibytes) : payload(mebibytes), fold{mebibytes > 0, wanted, 0, 1469598103934665603ull} {
    kq::SocketLayerInit();
    kq::SocketClassEventsInstall();
    server = NewTCPSocketHandling(&EchoAll);
    kq::SocketListen(server);
    client = NewTCPSocketHandling(&FoldReply);
    kq::TULOstring address = nullptr;
    kq::StringAssignBytes(&address, "127.0.0.1", 9);
    kq::socketDirectConnect(client, address, kq::SocketPortGetter(server));
    kq::StringRelease(address);
    while (!kq::SocketIsConnected(client) || !kq::SocketIsConnected(server)) kq::RuntimeMainLoopIteration();
  }
  ~RuntimePair() {
    for (kq::RuntimeObjectHeader* socket : {client, server}) {
      kq::socketClose(socket);
      kq::RuntimeUnlockObject(socket);
    }
  }
  void Run() {
    gPairFold = &fold;
    if (fold.stream) {
      for (kq::TULOstring piece : payload.pieces) kq::SocketWrite(client, piece);
    } else if (fold.wanted > 0) {
      WriteByteTo(client, 0);
    }
    while (fold.received < fold.wanted) kq::RuntimeMainLoopIteration();
  }
  PayloadStrings payload;
  PairFold fold;
  kq::RuntimeObjectHeader* server;
  kq::RuntimeObjectHeader* client;
};

// stream: size MiB echoed; else size round trips of one byte.
Side RuntimePairSide(bool stream) {
  return [stream](int size) {
    const size_t wanted = stream ? static_cast<size_t>(size) << 20 : static_cast<size_t>(size);
    auto pair = std::make_shared<RuntimePair>(wanted, stream ? size : 0);
    return Trial{[pair] { pair->Run(); }, [pair] { return pair->fold.hash; }};
  };
}

Side PeerPairSide(bool stream) {
  return [stream](int size) {
    const size_t wanted = stream ? static_cast<size_t>(size) << 20 : static_cast<size_t>(size);
    auto peer = BulkPeer({stream ? "pair-stream" : "pair-trips", std::to_string(wanted)});
    auto result = std::make_shared<uint64_t>(0);
    return Trial{[peer, result] {
                   peer->Say("go");
                   *result = FoldFromReader(*peer);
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
      {"TCP echo through a TCPSocket, MiB each way", "the plain poll() echo server in C", 2.0, 12, 16, 1,
       RuntimeEchoSide(kStreamClient), PeerEchoSide(kStreamClient)},
      {"TCP one-byte round trips through a TCPSocket", "the plain poll() echo server in C", 2.0, 12, 10000, 100,
       RuntimeEchoSide(kRoundTripClient), PeerEchoSide(kRoundTripClient)},
      {"TCP one-byte round trips through a TCPSocket served by a console loop of DoEvents(10)",
       "the plain poll() echo server in C", 2.0, 0, 2000, 20,
       RuntimeEchoSide(kRoundTripClient, &DoEventsPass), PeerEchoSide(kRoundTripClient)},
      {"connections accepted and echoed (1 KiB each) by a ServerSocket pool", "the plain poll() echo server in C", 2.0,
       12, 1000, 20, RuntimePoolSide<1024>(true), PeerPoolSide<1024>()},
      {"connections in one burst, each echoed one byte by a ServerSocket at its default minimum",
       "the plain poll() echo server in C", 2.0, 0, 1000, 20, RuntimePoolSide<1>(false), PeerPoolSide<1>()},
      {"TCP one-way send through a TCPSocket, 1 MiB Writes all made at once, MiB",
       "a plain C sender process, blocking sends of 64 KiB", 2.0, 0, 100, 1, RuntimeSendSide(false), PeerSendSide()},
      {"TCP one-way send through a TCPSocket, the next 1 MiB Write from SendProgress, MiB",
       "a plain C sender process, blocking sends of 64 KiB", 2.0, 0, 100, 1, RuntimeSendSide(true), PeerSendSide()},
      {"TCP one-way receive through a TCPSocket with ReadAll, MiB", "a plain C receiver process, blocking reads of 1 MiB",
       2.0, 0, 100, 1, RuntimeReceiveSide(), PeerReceiveSide()},
      {"TCP download to a file through a TCPSocket, ReadAll and a BinaryStream, MiB",
       "a plain C client process, blocking reads of 1 MiB written to a file", 2.0, 0, 50, 1, RuntimeDownloadSide(),
       PeerReceiveSide(true)},
      {"TCP one-byte round trips between two TCPSockets of one application, served by its main loop",
       "a plain C process serving both ends of its own connection from one poll() loop", 3.0, 0, 10000, 100,
       RuntimePairSide(false), PeerPairSide(false)},
      {"TCP echo between two TCPSockets of one application, served by its main loop, MiB",
       "a plain C process serving both ends of its own connection from one poll() loop", 2.0, 0, 16, 1,
       RuntimePairSide(true), PeerPairSide(true)},
      {"UDP datagrams of 512 bytes received by a UDPSocket, batches of 64", "a recvfrom loop", 0, 12, 100000, 640,
       RuntimeDatagramSide(), PeerDatagramSide()},
      {"ChunkedByteQueue, MiB through in pieces of random sizes", "std::deque<uint8_t>", 0, 12, 64, 1,
       QueueSide<RuntimeQueue>(), QueueSide<DequeQueue>()},
  };
}

}  // namespace kqbench
