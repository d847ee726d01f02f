/* A datagram peer on 127.0.0.1 that sends to the port given as its argument,
   as each line of its standard input says:
     sizes N...  one datagram per size, each the pattern's first N bytes;
     burst N     N datagrams "datagram 0" to "datagram N-1", back to back.
   It prints its own port first and "sent" after each line; it leaves when
   standard input ends. */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>

#include "PeerSupport.h"

enum { kLargestDatagram = 65507 };

static int gDescriptor;
static struct sockaddr_in gTarget;

static void SendDatagram(const void* bytes, size_t count) {
  sendto(gDescriptor, bytes, count, 0, (struct sockaddr*)&gTarget, sizeof gTarget);
}

static void SendSizes(char* sizes) {
  static uint8_t bytes[kLargestDatagram];
  for (char* size = strtok(sizes, " "); size; size = strtok(0, " ")) {
    size_t count = strtoul(size, 0, 10);
    if (count > kLargestDatagram) count = kLargestDatagram;
    uint32_t state = PEER_PATTERN_SEED;
    PeerPatternFill(bytes, count, &state);
    SendDatagram(bytes, count);
  }
}

static void SendBurst(unsigned long count) {
  char text[32];
  for (unsigned long i = 0; i < count; ++i) SendDatagram(text, (size_t)snprintf(text, sizeof text, "datagram %lu", i));
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  gDescriptor = PeerLoopbackSocket(SOCK_DGRAM, 0);
  gTarget.sin_family = AF_INET;
  gTarget.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  gTarget.sin_port = htons((uint16_t)strtoul(argv[1], 0, 10));
  PeerAnnouncePort(gDescriptor);
  for (const char* command = PeerNextCommand(); command; command = PeerNextCommand()) {
    char line[256];
    snprintf(line, sizeof line, "%s", command);
    if (strncmp(line, "sizes ", 6) == 0) SendSizes(line + 6);
    if (strncmp(line, "burst ", 6) == 0) SendBurst(strtoul(line + 6, 0, 10));
    printf("sent\n");
    fflush(stdout);
  }
  return 0;
}
