/*
 * Joins and leaves a multicast group in a forked child that has its own network namespace, and
 * passes the result back as the child's exit status. The child sets up the network first, then the
 * socket and its options, then the membership, and stops at the first step that fails. The fork
 * keeps the namespace change out of the test process, which waits and turns the status into a
 * skip, a failure or a pass.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <net/route.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "net/UDPSocketPosix.h"
#include "support/OwnedString.h"

namespace kq {
namespace {

using namespace test;

// What went wrong in the child, as its exit status.
enum ChildResult { kJoinedAndLeft = 0, kNoNamespace = 2, kNoLoopback, kNoRoute, kJoinFailed, kNotAMember,
                   kStillAMember, kOptionsDiffer };

// Joining a group makes the kernel send membership reports: the child does it
// in a network namespace of its own whose one interface is lo, with the
// multicast range routed there, so nothing leaves the machine.
bool PrivateLoopbackNetwork(ChildResult* failure) {
  // Making a namespace takes a privilege the test may not have, so this failure has its own
  // result, which the parent turns into a skip.
  if (unshare(CLONE_NEWNET) != 0) {
    *failure = kNoNamespace;
    return false;
  }
  const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  ifreq request{};
  std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
  // The flags are read first so that the bits are added to those lo already has. In a new
  // namespace lo starts down.
  ioctl(control, SIOCGIFFLAGS, &request);
  request.ifr_flags |= IFF_UP | IFF_MULTICAST;
  if (ioctl(control, SIOCSIFFLAGS, &request) != 0) {
    *failure = kNoLoopback;
    return false;
  }
  rtentry route{};
  auto* destination = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
  auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
  destination->sin_family = mask->sin_family = AF_INET;
  destination->sin_addr.s_addr = htonl(0xE0000000);
  mask->sin_addr.s_addr = htonl(0xF0000000);
  reinterpret_cast<sockaddr_in*>(&route.rt_gateway)->sin_family = AF_INET;
  route.rt_flags = RTF_UP;
  char device[] = "lo";
  route.rt_dev = device;
  if (ioctl(control, SIOCADDRT, &route) != 0) {
    *failure = kNoRoute;
    return false;
  }
  close(control);
  return true;
}

// The namespace's group memberships: 239.1.2.3 reads 030201EF there.
bool IsMember() {
  std::ifstream groups("/proc/self/net/igmp");
  std::stringstream text;
  text << groups.rdbuf();
  return text.str().find("030201EF") != std::string::npos;
}

// A failed query leaves -1, which matches none of the values expected here (5, 5 and 0).
int OptionValue(int descriptor, int option) {
  int value = -1;
  socklen_t size = sizeof value;
  getsockopt(descriptor, IPPROTO_IP, option, &value, &size);
  return value;
}

ChildResult JoinAndLeave() {
  ChildResult failure;
  if (!PrivateLoopbackNetwork(&failure)) return failure;
  // The socket is made after the namespace because a socket stays in the network it was created
  // in.
  UDPSocketPosix socket(nullptr);
  socket.Bind(0);
  socket.SetRouterHops(5);
  socket.SetSendToSelf(false);
  if (OptionValue(socket.Handle(), IP_MULTICAST_TTL) != 5 || OptionValue(socket.Handle(), IP_TTL) != 5 ||
      OptionValue(socket.Handle(), IP_MULTICAST_LOOP) != 0) {
    return kOptionsDiffer;
  }
  OwnedString group(MakeString("239.1.2.3"));
  if (!socket.JoinMulticastGroup(group.s)) return kJoinFailed;
  if (!IsMember()) return kNotAMember;
  socket.LeaveMulticastGroup(group.s);
  if (IsMember()) return kStillAMember;
  return kJoinedAndLeft;
}

TEST(MulticastNamespace, JoinAndLeaveAreReadBackInAPrivateNetwork) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // _exit skips the exit handlers and the flushing of output buffers that the child copied from
  // the test process.
  if (child == 0) _exit(JoinAndLeave());
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoNamespace) GTEST_SKIP() << "no network namespace may be made here";
  EXPECT_EQ(kJoinedAndLeft, WEXITSTATUS(status));
}

}  // namespace
}  // namespace kq
