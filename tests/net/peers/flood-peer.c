/* The plain peers of the flood benchmark, each a process of its own on
   127.0.0.1. The first output line is the port a listening mode took, or 0
   for a connecting mode, which waits for a "go" line on standard input first.
     flood PORTS       connects to each of the ports (a comma-separated list)
                       and sends writes of 1 MiB to each as it takes them,
                       until a connection ends;
     ping PORT ROUNDS  connects to PORT and, every 20 ms, sends one byte and
                       times its echo; then prints the median and the 99th
                       percentile of the echo times in microseconds;
     server [N]        the plain poll() server: N flooded ports (1 when not
                       given), one a line, then the echo port; a connection
                       to a flooded port is read, 64 KiB a call, and every
                       byte folded (as an application would look at its
                       input), one to the echo port is echoed; a 10 ms timer counts its calls,
                       printed as "CALLS DUE FOLD" when standard input ends.
   Every mode leaves once its work is done and standard input has ended. */
#define _GNU_SOURCE /* accept4 */
#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "PeerSupport.h"

enum { kFloodWrite = 1 << 20, kServerRead = 65536, kRoundIntervalMs = 20, kEchoWaitMs = 10000, kTimerMs = 10 };

static long long NowUs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

/* Each connection gets the next write as soon as it takes one, whole or in
   part, until one of them ends. */
static void Flood(const char* ports) {
  struct pollfd watched[1024];
  size_t count = 0;
  for (const char* port = ports; port && *port && count < 1024; port = strchr(port, ',') ? strchr(port, ',') + 1 : 0) {
    watched[count].fd = PeerConnectLoopback(atoi(port));
    if (watched[count].fd < 0) return;
    watched[count].events = POLLOUT;
    ++count;
  }
  uint8_t* bytes = malloc(kFloodWrite);
  uint32_t state = PEER_PATTERN_SEED;
  PeerPatternFill(bytes, kFloodWrite, &state);
  for (int ended = 0; !ended && poll(watched, count, -1) > 0;) {
    for (size_t i = 0; i < count; ++i) {
      if (watched[i].revents && send(watched[i].fd, bytes, kFloodWrite, MSG_NOSIGNAL | MSG_DONTWAIT) <= 0 &&
          errno != EAGAIN) {
        ended = 1;
      }
    }
  }
  for (size_t i = 0; i < count; ++i) close(watched[i].fd);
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

/* A listener's place in the watched list becomes its one connection's. */
static int AcceptOn(int listener) {
  const int connection = accept4(listener, 0, 0, SOCK_CLOEXEC | SOCK_NONBLOCK);
  close(listener);
  return connection;
}

/* Standard input, the echo listener, then the flooded listeners; each
   listener's place becomes its connection's. */
static void Serve(size_t flooded) {
  struct pollfd* watched = calloc(flooded + 2, sizeof *watched);
  int* connected = calloc(flooded + 2, sizeof *connected);
  watched[0] = (struct pollfd){STDIN_FILENO, POLLIN, 0};
  for (size_t i = 2; i < flooded + 2; ++i) {
    watched[i] = (struct pollfd){PeerLoopbackSocket(SOCK_STREAM, 1), POLLIN, 0};
    PeerAnnouncePort(watched[i].fd);
  }
  watched[1] = (struct pollfd){PeerLoopbackSocket(SOCK_STREAM, 1), POLLIN, 0};
  PeerAnnouncePort(watched[1].fd);
  uint8_t* buffer = malloc(kServerRead);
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
    if (poll(watched, flooded + 2, wait) < 0) break;
    if (watched[0].revents) {
      char line[64];
      if (!fgets(line, sizeof line, stdin)) break;
    }
    for (size_t i = 1; i < flooded + 2; ++i) {
      if (!watched[i].revents) continue;
      if (!connected[i]) {
        watched[i].fd = AcceptOn(watched[i].fd);
        connected[i] = 1;
        if (i == 1) {
          started = NowUs();
          nextTick = started + kTimerMs * 1000;
        }
        continue;
      }
      const ssize_t n = recv(watched[i].fd, buffer, kServerRead, 0);
      if (n == 0) watched[i].fd = -1;
      if (i == 1 && n > 0) PeerWriteAll(watched[i].fd, buffer, (size_t)n);
      for (ssize_t at = 0; i > 1 && at < n; ++at) fold = (fold ^ buffer[at]) * 1099511628211ull;
    }
  }
  printf("%ld %lld %llu\n", calls, started ? (NowUs() - started) / (kTimerMs * 1000) : 0, (unsigned long long)fold);
  fflush(stdout);
  free(buffer);
  free(connected);
  free(watched);
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* mode = argv[1];
  if (strcmp(mode, "server") == 0) {
    Serve(argc > 2 ? strtoul(argv[2], 0, 10) : 1);
    return 0;
  }
  if (argc < 3 || !PeerWaitForGo()) return 2;
  if (strcmp(mode, "flood") == 0) {
    Flood(argv[2]);
  } else if (strcmp(mode, "ping") == 0 && argc > 3) {
    const int connection = PeerConnectLoopback(atoi(argv[2]));
    if (connection < 0) return 1;
    Ping(connection, atoi(argv[3]));
  } else {
    return 2;
  }
  while (PeerNextCommand()) {
  }
  return 0;
}
