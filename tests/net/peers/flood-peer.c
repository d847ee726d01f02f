/* The plain peers of the flood benchmark, each a process of its own on
   127.0.0.1. The first output line is the port a listening mode took, or 0
   for a connecting mode, which waits for a "go" line on standard input first.
     flood PORT        connects to PORT and sends writes of 1 MiB until the
                       connection ends;
     ping PORT ROUNDS  connects to PORT and, every 20 ms, sends one byte and
                       times its echo; then prints the median and the 99th
                       percentile of the echo times in microseconds;
     server            the plain poll() server: it prints a second port on
                       its second line; a connection to the first port is
                       read and every byte folded (as an application would
                       look at its input), one to the second is echoed; a
                       10 ms timer counts its calls, printed as "CALLS DUE
                       FOLD" when standard input ends.
   Every mode leaves once its work is done and standard input has ended. */
#define _GNU_SOURCE /* accept4 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "PeerSupport.h"

enum { kFloodWrite = 1 << 20, kRoundIntervalMs = 20, kEchoWaitMs = 10000, kTimerMs = 10 };

static long long NowUs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

/* Waits for "go", then connects to the port; -1 when either fails. */
static int ConnectOnGo(const char* port) {
  printf("0\n");
  fflush(stdout);
  const char* command = PeerNextCommand();
  if (!command || strcmp(command, "go") != 0) return -1;
  const int connection = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  struct sockaddr_in address;
  memset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons((uint16_t)atoi(port));
  if (connect(connection, (struct sockaddr*)&address, sizeof address) != 0) return -1;
  return connection;
}

static void Flood(int connection) {
  uint8_t* bytes = malloc(kFloodWrite);
  uint32_t state = PEER_PATTERN_SEED;
  PeerPatternFill(bytes, kFloodWrite, &state);
  while (send(connection, bytes, kFloodWrite, MSG_NOSIGNAL) > 0) {
  }
  close(connection);
  free(bytes);
}

static int Ascending(const void* a, const void* b) {
  const long long x = *(const long long*)a, y = *(const long long*)b;
  return (x > y) - (x < y);
}

static void Ping(int connection, int rounds) {
  long long* echoes = calloc((size_t)rounds, sizeof *echoes);
  int echoed = 0;
  for (; echoed < rounds; ++echoed) {
    const struct timespec interval = {0, kRoundIntervalMs * 1000000L};
    nanosleep(&interval, 0);
    const char byte = (char)echoed;
    const long long sentAt = NowUs();
    char back = 0;
    struct pollfd readable = {connection, POLLIN, 0};
    if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1 || poll(&readable, 1, kEchoWaitMs) != 1 ||
        recv(connection, &back, 1, 0) != 1 || back != byte) {
      break;
    }
    echoes[echoed] = NowUs() - sentAt;
  }
  close(connection);
  if (echoed == 0) {
    printf("no echo\n");
  } else {
    qsort(echoes, (size_t)echoed, sizeof *echoes, Ascending);
    printf("%lld %lld %d\n", echoes[(echoed - 1) / 2], echoes[(echoed - 1) * 99 / 100], echoed);
  }
  fflush(stdout);
  free(echoes);
}

static int AcceptOn(int listener) {
  const int connection = accept4(listener, 0, 0, SOCK_CLOEXEC | SOCK_NONBLOCK);
  close(listener);
  return connection;
}

/* Standard input, the two listeners, then their one connection each. */
static void Serve(void) {
  const int floodListener = PeerLoopbackSocket(SOCK_STREAM, 1);
  const int echoListener = PeerLoopbackSocket(SOCK_STREAM, 1);
  PeerAnnouncePort(floodListener);
  PeerAnnouncePort(echoListener);
  struct pollfd watched[3] = {{STDIN_FILENO, POLLIN, 0}, {floodListener, POLLIN, 0}, {echoListener, POLLIN, 0}};
  int flooded = -1, echoing = -1;
  uint8_t* buffer = malloc(kFloodWrite);
  uint64_t fold = 1469598103934665603ull;
  long long started = 0, nextTick = 0;
  long calls = 0;
  for (;;) {
    const long long now = NowUs();
    if (started && now >= nextTick) {
      ++calls;
      nextTick = now + kTimerMs * 1000;
    }
    const int wait = started ? (int)((nextTick - now + 999) / 1000) : -1;
    if (poll(watched, 3, wait) < 0) break;
    if (watched[0].revents) {
      char line[64];
      if (!fgets(line, sizeof line, stdin)) break;
    }
    if (watched[1].revents) {
      if (flooded < 0) {
        flooded = AcceptOn(floodListener);
        watched[1].fd = flooded;
      } else {
        const ssize_t n = recv(flooded, buffer, kFloodWrite, 0);
        for (ssize_t i = 0; i < n; ++i) fold = (fold ^ buffer[i]) * 1099511628211ull;
        if (n == 0) watched[1].fd = -1;
      }
    }
    if (watched[2].revents) {
      if (echoing < 0) {
        echoing = AcceptOn(echoListener);
        watched[2].fd = echoing;
        started = NowUs();
        nextTick = started + kTimerMs * 1000;
      } else {
        const ssize_t n = recv(echoing, buffer, kFloodWrite, 0);
        if (n > 0) PeerWriteAll(echoing, buffer, (size_t)n);
        if (n == 0) watched[2].fd = -1;
      }
    }
  }
  printf("%ld %lld %llu\n", calls, started ? (NowUs() - started) / (kTimerMs * 1000) : 0, (unsigned long long)fold);
  fflush(stdout);
  free(buffer);
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* mode = argv[1];
  if (strcmp(mode, "server") == 0) {
    Serve();
    return 0;
  }
  if (argc < 3) return 2;
  const int connection = ConnectOnGo(argv[2]);
  if (connection < 0) return 1;
  if (strcmp(mode, "flood") == 0) {
    Flood(connection);
  } else if (strcmp(mode, "ping") == 0 && argc > 3) {
    Ping(connection, atoi(argv[3]));
  } else {
    return 2;
  }
  while (PeerNextCommand()) {
  }
  return 0;
}
