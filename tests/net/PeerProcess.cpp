#include "tests/net/PeerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace kq::test {

namespace {

// A path names a peer of another folder (the benchmark's own peers).
std::string PeerPath(const std::string& name) {
  return name.rfind('/', 0) == 0 ? name : std::string(KQRT_NET_PEERS) + "/kqrt_" + name;
}

// The child's side: its standard input and output are the pipes' ends.
[[noreturn]] void RunPeer(const std::string& path, const std::vector<std::string>& arguments, int input, int output) {
  dup2(input, STDIN_FILENO);
  dup2(output, STDOUT_FILENO);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  _exit(127);
}

}  // namespace

PeerProcess::PeerProcess(const std::string& name, const std::vector<std::string>& arguments) {
  int toPeer[2], fromPeer[2];
  if (pipe2(toPeer, O_CLOEXEC) != 0) return;
  if (pipe2(fromPeer, O_CLOEXEC) != 0) {
    close(toPeer[0]);
    close(toPeer[1]);
    return;
  }
  const std::string path = PeerPath(name);
  mChild = fork();
  if (mChild == 0) RunPeer(path, arguments, toPeer[0], fromPeer[1]);
  close(toPeer[0]);
  close(fromPeer[1]);
  mToPeer = toPeer[1];
  mFromPeer = fromPeer[0];
  const std::string port = NextLine();
  const unsigned long number = std::strtoul(port.c_str(), nullptr, 10);
  if (number > 0 && number <= 65535) mPort = static_cast<uint16_t>(number);
}

// A test that failed half-way may leave a peer blocked on its connection.
PeerProcess::~PeerProcess() {
  if (mChild > 0) kill(mChild, SIGKILL);
  Finish();
  if (mFromPeer >= 0) close(mFromPeer);
}

void PeerProcess::Say(const std::string& line) const {
  const std::string text = line + "\n";
  // A line is shorter than a pipe's atomic write; a peer that left reads nothing.
  if (mToPeer >= 0 && write(mToPeer, text.data(), text.size()) < 0) return;
}

std::string PeerProcess::NextLine() {
  for (;;) {
    const size_t end = mUnread.find('\n');
    if (end != std::string::npos) {
      std::string line = mUnread.substr(0, end);
      mUnread.erase(0, end + 1);
      return line;
    }
    pollfd readable{mFromPeer, POLLIN, 0};
    if (mFromPeer < 0 || poll(&readable, 1, kPeerWaitBoundMs) != 1) return "";
    char buffer[256];
    const ssize_t got = read(mFromPeer, buffer, sizeof buffer);
    if (got <= 0) return "";
    mUnread.append(buffer, static_cast<size_t>(got));
  }
}

void PeerProcess::Finish() {
  if (mToPeer >= 0) close(mToPeer);
  mToPeer = -1;
  if (mChild > 0) waitpid(mChild, nullptr, 0);
  mChild = -1;
}

}  // namespace kq::test
