// The stream socket over a connected pair of local descriptors, one end the
// run-time's socket and the other a plain descriptor: random writes from
// either side, reads, look-aheads and closes, every byte checked against a
// double-ended queue of what is still due.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>

#include "FuzzInput.h"
#include "net/TCPSocketPosix.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

struct Pair {
  TCPSocketPosix socket{nullptr, nullptr};
  int peer = -1;
  std::deque<uint8_t> toSocket;   // written by the peer, not yet read from the socket
  std::deque<uint8_t> toPeer;     // written to the socket, not yet read by the peer
};

std::string Take(std::deque<uint8_t>& due, size_t count) {
  std::string bytes(due.begin(), due.begin() + count);
  due.erase(due.begin(), due.begin() + count);
  return bytes;
}

void PeerWrites(Pair& pair, FuzzInput& input) {
  const std::string bytes = input.Bytes(input.Below(4000));
  const ssize_t sent = send(pair.peer, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent > 0) pair.toSocket.insert(pair.toSocket.end(), bytes.begin(), bytes.begin() + sent);
}

void PeerReads(Pair& pair) {
  char buffer[65536];
  const ssize_t got = recv(pair.peer, buffer, sizeof buffer, MSG_DONTWAIT);
  if (got <= 0) return;
  FUZZ_CHECK(size_t(got) <= pair.toPeer.size());
  FUZZ_CHECK(Take(pair.toPeer, size_t(got)) == std::string(buffer, size_t(got)));
}

void SocketReads(Pair& pair, FuzzInput& input) {
  const int32_t count = int32_t(input.Below(6000)) - 100;
  // Only what a poll has taken in is there to read, not all the peer sent.
  const size_t available = pair.socket.BytesAvailable();
  TULOstring text = nullptr;
  pair.socket.Read(&text, count);
  const size_t expected = count < 0 ? available : std::min<size_t>(size_t(count), available);
  FUZZ_CHECK(StringLength(text) == expected);
  FUZZ_CHECK(BytesOf(text) == Take(pair.toSocket, expected));
  StringRelease(text);
}

void SocketLooksAhead(Pair& pair) {
  OwnedString ahead(pair.socket.Lookahead());
  FUZZ_CHECK(ahead.Bytes() == std::string(pair.toSocket.begin(), pair.toSocket.begin() + ahead.Bytes().size()));
  FUZZ_CHECK(ahead.Bytes().size() == pair.socket.BytesAvailable());
}

void SocketWrites(Pair& pair, FuzzInput& input) {
  const std::string bytes = input.Bytes(input.Below(4000));
  OwnedString text(StringFromBytes(bytes.data(), uint32_t(bytes.size()), kEncodingUnspecified));
  pair.socket.Write(text.s);
  pair.toPeer.insert(pair.toPeer.end(), bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0) return 0;
  FuzzInput input(data, size);
  Pair pair;
  pair.peer = ends[1];
  pair.socket.AdoptConnection(ends[0], nullptr);
  while (!input.Empty() && pair.socket.Handle() >= 0) {
    switch (input.Below(6)) {
      case 0: PeerWrites(pair, input); break;
      case 1: PeerReads(pair); break;
      case 2: SocketReads(pair, input); break;
      case 3: SocketLooksAhead(pair); break;
      case 4: SocketWrites(pair, input); break;
      default: pair.socket.Poll();
    }
    // What the socket holds is a prefix of what the peer sent; nothing else.
    FUZZ_CHECK(pair.socket.BytesAvailable() <= pair.toSocket.size());
    FUZZ_CHECK(pair.socket.BytesLeftToSend() <= pair.toPeer.size());
  }
  pair.socket.Close(false);
  close(pair.peer);
  return 0;
}
