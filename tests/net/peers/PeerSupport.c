/*
 * Gives the peer programs their loopback sockets, byte pattern and line-based control channel. A
 * listening peer opens its socket and then announces the port; a connecting one prints 0 and waits
 * for "go". Output is flushed at once, as the reader may be waiting on a pipe.
 */
#include "PeerSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

int PeerLoopbackSocket(int type, int listening) {
  const int descriptor = socket(AF_INET, type | SOCK_CLOEXEC, 0);
  struct sockaddr_in address;
  /* Zeroing leaves the port at 0, so bind lets the kernel choose one. */
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (descriptor < 0 || bind(descriptor, (struct sockaddr*)&address, sizeof address) != 0 ||
      (listening && listen(descriptor, SOMAXCONN) != 0)) {
    perror("peer socket");
    exit(2);
  }
  return descriptor;
}

void PeerAnnouncePort(int descriptor) {
  struct sockaddr_in address;
  socklen_t size = sizeof address;
  getsockname(descriptor, (struct sockaddr*)&address, &size);
  printf("%u\n", (unsigned)ntohs(address.sin_port));
  fflush(stdout);
}

void PeerPatternFill(uint8_t* bytes, size_t count, uint32_t* state) {
  uint32_t s = *state;
  for (size_t i = 0; i < count; ++i) {
    /* From state 1 these steps give 8193, 8193 and 270369 (0x42021), so the byte is 0x21. A zero
       state would stay zero. */
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    bytes[i] = (uint8_t)s;
  }
  *state = s;
}

const char* PeerNextCommand(void) {
  /* Reused by each call, so a returned line lasts until the next one. */
  static char line[256];
  if (!fgets(line, sizeof line, stdin)) return 0;
  line[strcspn(line, "\n")] = 0;
  return line;
}

int PeerWaitForGo(void) {
  printf("0\n");
  fflush(stdout);
  const char* command = PeerNextCommand();
  return command && strcmp(command, "go") == 0;
}

int PeerConnectLoopback(int port) {
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  struct sockaddr_in address;
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons((uint16_t)port);
  if (connection < 0 || connect(connection, (struct sockaddr*)&address, sizeof address) != 0) {
    if (connection >= 0) close(connection);
    return -1;
  }
  return connection;
}

void PeerRaiseDescriptorLimit(void) {
  struct rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

int PeerWriteAll(int descriptor, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    /* MSG_NOSIGNAL turns a closed connection into an error return instead of a SIGPIPE; the loop
       continues after partial sends. */
    const ssize_t sent = send(descriptor, bytes, count, MSG_NOSIGNAL);
    if (sent <= 0) return 0;
    bytes += sent;
    count -= (size_t)sent;
  }
  return 1;
}
