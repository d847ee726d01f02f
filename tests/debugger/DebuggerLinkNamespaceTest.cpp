// The whole link with its fixed path and port: each case runs a front end and
// a debuggee in namespaces of their own, so neither the path under /tmp nor
// the port can meet another program's; the rest of /tmp stays in sight.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "debugger/DebuggerConnection.h"
#include "debugger/DebuggerStops.h"
#include "kernel/application/DebugMode.h"
#include "net/SocketLayer.h"
#include "support/PrivateTmp.h"
#include "support/TempFolder.h"

namespace kq {
namespace {

// Child exit statuses of the front end beside the debuggee's own.
constexpr int kNoNamespace = 90;
constexpr int kNoListener = 91;
constexpr int kNoDebuggee = 92;
constexpr int kTmpHidden = 93;
constexpr int kScriptFailedAtStep = 100;  // plus the step
constexpr int kDebuggeeReturned = 5;
// A generous bound on each wait, never reached when the debuggee behaves.
constexpr int kStepBoundMs = 60000;

enum class Transport { kLocal, kTCP };

uint32_t gGlobal = 0x2A;

bool LoopbackUp() {
  const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  ioctl(control, SIOCGIFFLAGS, &request);
  request.ifr_flags |= IFF_UP;
  const bool up = ioctl(control, SIOCSIFFLAGS, &request) == 0;
  close(control);
  return up;
}

// In the child: makes the path or port private, or ends the child with the reason it could not.
void PrivateNamespace(Transport transport) {
  if (transport == Transport::kTCP) {
    if (unshare(CLONE_NEWNET) != 0 || !LoopbackUp()) _exit(kNoNamespace);
    return;
  }
  const char* const name = std::strrchr(kDebuggerLocalSocketPath, '/') + 1;
  switch (MakePrivateTmp(name)) {
    case kPrivateTmpMade:
      return;
    case kPrivateTmpUnavailable:
      _exit(kNoNamespace);
    case kPrivateTmpIncomplete:
      _exit(kTmpHidden);
  }
}

int Listen(Transport transport) {
  if (transport == Transport::kLocal) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, kDebuggerLocalSocketPath);
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
    return listen(listener, 1) == 0 ? listener : -1;
  }
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(kDebuggerTCPPort);
  const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  return listen(listener, 1) == 0 ? listener : -1;
}

[[noreturn]] void RunDebuggee(Transport transport) {
  SocketLayerInit();
  RuntimeSetDebugMode(true);
  if (transport == Transport::kTCP) {
    TULOstring host = StringFromLiteral("localhost");
    RemoteDebuggerStartup(host);
    StringRelease(host);
  }
  RuntimeDebuggerBreak();
  _exit(kDebuggeeReturned);
}

bool Readable(int descriptor) {
  pollfd entry{descriptor, POLLIN, 0};
  return poll(&entry, 1, kStepBoundMs) == 1;
}

// One line without its carriage return; false when the link ended first.
bool ReadLine(int peer, std::string* pending, std::string* line) {
  std::string::size_type end;
  while ((end = pending->find('\r')) == std::string::npos) {
    char buffer[512];
    const ssize_t n = Readable(peer) ? read(peer, buffer, sizeof buffer) : -1;
    if (n <= 0) return false;
    pending->append(buffer, static_cast<size_t>(n));
  }
  *line = pending->substr(0, end);
  pending->erase(0, end + 1);
  return true;
}

// A step sends its bytes as one write, then expects a line (none when empty).
struct Step {
  std::string send;
  std::string expect;
};

[[noreturn]] void RunFrontEnd(Transport transport, const std::vector<Step>& script, bool hangUp) {
  PrivateNamespace(transport);
  const int listener = Listen(transport);
  if (listener < 0) _exit(kNoListener);
  const pid_t debuggee = fork();
  if (debuggee == 0) {
    close(listener);
    RunDebuggee(transport);
  }
  const int peer = Readable(listener) ? accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
  if (peer < 0) _exit(kNoDebuggee);
  std::string pending;
  for (size_t i = 0; i < script.size(); ++i) {
    const Step& step = script[i];
    std::string line;
    if (!step.send.empty() && write(peer, step.send.data(), step.send.size()) != ssize_t(step.send.size())) {
      _exit(kScriptFailedAtStep + int(i));
    }
    if (!step.expect.empty() && (!ReadLine(peer, &pending, &line) || line != step.expect)) {
      _exit(kScriptFailedAtStep + int(i));
    }
  }
  if (hangUp) close(peer);
  int status = 0;
  waitpid(debuggee, &status, 0);
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

// The debuggee's exit status, or the front end's reason for stopping.
int RunScript(Transport transport, const std::vector<Step>& script, bool hangUp = false) {
  const pid_t frontEnd = fork();
  if (frontEnd == 0) RunFrontEnd(transport, script, hangUp);
  int status = 0;
  waitpid(frontEnd, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GlobalHex() {
  char text[9];
  snprintf(text, sizeof text, "%08X", static_cast<unsigned>(reinterpret_cast<uintptr_t>(&gGlobal)));
  return text;
}

class DebuggerLinkNamespaceTest : public ::testing::TestWithParam<Transport> {};

TEST_P(DebuggerLinkNamespaceTest, TheFrontEndInspectsAndResumes) {
  const std::string global = GlobalHex();
  const std::vector<Step> script = {
      {"", "BREAK "},
      {"PID\r", "PID "},
      {"DW " + global + "\r", "VAL32 " + global + " 0000002A"},
      // No answer, and the program lives on to answer the next request.
      {"GAD 00000000 00000010\rPID\r", "PID "},
      // Two lines in one write, then a line split across writes: each once.
      {"PID\rPI", "PID "},
      {"D\r", "PID "},
      {"run\r", ""},
  };
  const int status = RunScript(GetParam(), script);
  if (status == kNoNamespace) GTEST_SKIP() << "no private namespace for the fixed path and port";
  EXPECT_EQ(status, kDebuggeeReturned);
}

TEST_P(DebuggerLinkNamespaceTest, QuitAndAClosedLinkEndTheDebuggeeWithStatusOne) {
  const int quit = RunScript(GetParam(), {{"", "BREAK "}, {"QUIT\r", ""}});
  if (quit == kNoNamespace) GTEST_SKIP() << "no private namespace for the fixed path and port";
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(RunScript(GetParam(), {{"", "BREAK "}}, true), 1);
}

TEST(DebuggerNoFrontEndTest, TheTimeOutIsReportedAndTheProgramEndsWithStatusOne) {
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const pid_t debuggee = fork();
  if (debuggee == 0) {
    close(output[0]);
    dup2(output[1], STDERR_FILENO);
    PrivateNamespace(Transport::kLocal);
    RunDebuggee(Transport::kLocal);
  }
  close(output[1]);
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(output[0]);
  int status = 0;
  waitpid(debuggee, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no private namespace for the fixed path";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(text.find(kNoFrontEndCondition), std::string::npos) << text;
  EXPECT_NE(text.find(kNoFrontEndMessage), std::string::npos) << text;
}

// Only the left-out name is private: a clone, its build and the scratch
// folders under the shared /tmp stay in sight and take writes, and what the
// private /tmp gains stays in it.
TEST(DebuggerPrivateTmpTest, HidesOnlyTheLeftOutNameOfTheSharedTmp) {
  const test::TempFolder kept, leftOut;
  ASSERT_FALSE(kept.path.empty() || leftOut.path.empty());
  const std::string leftOutName = leftOut.path.substr(leftOut.path.rfind('/') + 1);
  const std::string written = kept.path + "/written", madeInside = kept.path + "-made-inside";
  const pid_t child = fork();
  if (child == 0) {
    switch (MakePrivateTmp(leftOutName.c_str())) {
      case kPrivateTmpMade:
        break;
      case kPrivateTmpUnavailable:
        _exit(kNoNamespace);
      case kPrivateTmpIncomplete:
        _exit(kTmpHidden);
    }
    if (access(leftOut.path.c_str(), F_OK) == 0) _exit(1);
    const int file = open(written.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0 || write(file, "x", 1) != 1) _exit(2);
    close(file);
    if (mkdir(madeInside.c_str(), 0700) != 0) _exit(3);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const bool leaked = rmdir(madeInside.c_str()) == 0;
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no private namespace for the fixed path";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the left-out name showed, 2: a shared folder took no write, "
                                       "3: nothing could be made in the private /tmp, 93: an entry was lost";
  EXPECT_EQ(test::FileText(written), "x");
  EXPECT_FALSE(leaked) << "a folder made in the private /tmp showed in the shared one";
}

INSTANTIATE_TEST_SUITE_P(Transports, DebuggerLinkNamespaceTest,
                         ::testing::Values(Transport::kLocal, Transport::kTCP),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                           return info.param == Transport::kLocal ? std::string("Local") : std::string("TCP");
                         });

}  // namespace
}  // namespace kq
