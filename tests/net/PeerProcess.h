// Starts one of the loopback peers (tests/net/peers/) as a child process: its
// first output line is the port it took, its standard input is the test's
// channel to it, and closing that channel makes it leave.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kq::test {

// Generous: peers run under an emulator beside other test programs.
constexpr int kPeerWaitBoundMs = 30000;

class PeerProcess {
 public:
  // name is the peer program's (echo-peer, stream-peer, datagram-peer), or
  // the absolute path of a program that speaks the same way.
  PeerProcess(const std::string& name, const std::vector<std::string>& arguments);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // 0 when the peer did not start or said no port.
  uint16_t Port() const { return mPort; }
  void Say(const std::string& line) const;
  // The peer's next output line; empty when it ended or stayed silent for
  // the generous bound every wait of these tests has.
  std::string NextLine();
  // Closes the peer's standard input and waits for it to leave.
  void Finish();

 private:
  pid_t mChild = -1;
  int mToPeer = -1;
  int mFromPeer = -1;
  std::string mUnread;
  uint16_t mPort = 0;
};

}  // namespace kq::test
