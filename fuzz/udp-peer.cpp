// A bound UDP socket fed datagrams of random sizes (none to the largest that
// IPv4 carries) from a plain loopback socket, read back in random turns:
// each datagram arrives whole and in order, or not at all, empty ones as
// empty records.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <deque>

#include "FuzzInput.h"
#include "net/UDPSocketPosix.h"

namespace {

using namespace kq;
using namespace kq::fuzz;

constexpr uint32_t kLargestDatagram = 65507;

int PlainSender() {
  const int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
  return descriptor;
}

// Takes the received records; each must be the next sent datagram or a later
// one (the kernel may drop some).
void Drain(UDPSocketPosix& socket, std::deque<std::string>& sent) {
  while (UDPDatagram* datagram = socket.ReadDatagram()) {
    const std::string bytes(reinterpret_cast<char*>(datagram->data), datagram->length);
    FUZZ_CHECK(datagram->data[datagram->length] == 0);
    while (!sent.empty() && sent.front() != bytes) sent.pop_front();
    FUZZ_CHECK(!sent.empty());
    sent.pop_front();
    UDPDatagramFree(datagram);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PrepareRuntime();
  FuzzInput input(data, size);
  UDPSocketPosix socket(nullptr);
  socket.Bind(0);
  if (!socket.mConnected) return 0;
  const int sender = PlainSender();
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(uint16_t(socket.LocalPort()));
  std::deque<std::string> sent;
  std::string payload;
  while (!input.Empty()) {
    if (input.Flag()) {
      const uint32_t length = input.Flag() ? input.Below(64) : input.Below(kLargestDatagram + 1);
      payload.assign(length, char(input.Byte()));
      if (sendto(sender, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
              ssize_t(payload.size())) {
        sent.push_back(payload);
      }
    } else {
      for (uint32_t polls = input.Below(8); polls > 0; --polls) socket.Poll();
      Drain(socket, sent);
    }
  }
  pollfd waiting{socket.Handle(), POLLIN, 0};
  while (poll(&waiting, 1, 0) > 0) socket.Poll();
  Drain(socket, sent);
  close(sender);
  return 0;
}
