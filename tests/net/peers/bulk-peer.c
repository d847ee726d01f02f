/* The plain peers of the one-way stream benchmarks, each a process of its own
   on 127.0.0.1. The first output line is the port a listening mode took, or 0
   for a connecting mode, which waits for a "go" line on standard input first.
     receive        accepts one connection and reads it to its end;
     send PORT N    connects to PORT and sends N payload bytes in blocking
                    sends of 64 KiB, then closes;
     serve N        accepts one connection and sends it N payload bytes the
                    same way, then closes;
     fetch PORT     connects to PORT and reads it to its end;
     stream PORT N  connects to an echo at PORT and sends N payload bytes in
                    pieces of 64 KiB while it reads their echo;
     trips PORT N   connects to an echo at PORT and makes N round trips of
                    one byte.
   Reading is done with blocking reads of 1 MiB (the echo clients read in
   pieces of 64 KiB as they go), and the readers then print the
   count of bytes and the fold of every 4,096th (the benchmarks' FNV-1a of 64
   bits). Every
   mode leaves once its work is done and standard input has ended. */
#define _GNU_SOURCE /* accept4 */
#include <arpa/inet.h>
#include <errno.h>
#include <inttypes.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PeerSupport.h"

enum { kSendPiece = 65536, kReadPiece = 1 << 20, kSampleStep = 4096 };

/* The benchmarks' payload: byte i is the low byte of (i * 2654435761) ^ (i >> 7). */
static uint8_t* PayloadOf(size_t count) {
  uint8_t* bytes = malloc(count ? count : 1);
  for (size_t i = 0; i < count; ++i) bytes[i] = (uint8_t)(((uint32_t)i * 2654435761u) ^ ((uint32_t)i >> 7));
  return bytes;
}

static void SendPattern(int connection, size_t count) {
  uint8_t* bytes = PayloadOf(count);
  for (size_t sent = 0; sent < count; sent += kSendPiece) {
    const size_t piece = count - sent < kSendPiece ? count - sent : kSendPiece;
    if (!PeerWriteAll(connection, bytes + sent, piece)) break;
  }
  close(connection);
  free(bytes);
}

/* Folds the stream's bytes at every offset that is a multiple of 4 KiB: it
   tells a stream whose pieces came out of order or short, and costs the
   reader next to nothing beside the transport it is there to measure. */
static uint64_t SampleFold(uint64_t hash, const uint8_t* bytes, size_t count, size_t offset) {
  for (size_t at = (offset + kSampleStep - 1) / kSampleStep * kSampleStep; at < offset + count; at += kSampleStep) {
    hash = (hash ^ bytes[at - offset]) * 1099511628211ull;
  }
  return hash;
}

static void ReadToEnd(int connection) {
  uint8_t* buffer = malloc(kReadPiece);
  uint64_t hash = 1469598103934665603ull;
  size_t count = 0;
  for (ssize_t n; (n = recv(connection, buffer, kReadPiece, 0)) > 0;) {
    hash = SampleFold(hash, buffer, (size_t)n, count);
    count += (size_t)n;
  }
  close(connection);
  free(buffer);
  printf("%zu %" PRIu64 "\n", count, hash);
  fflush(stdout);
}

static void StreamThroughEcho(int connection, size_t count) {
  uint8_t* bytes = PayloadOf(count);
  uint8_t* buffer = malloc(kSendPiece);
  uint64_t hash = 1469598103934665603ull;
  size_t sent = 0, back = 0;
  while (back < count) {
    struct pollfd ready = {connection, (short)(POLLIN | (sent < count ? POLLOUT : 0)), 0};
    if (poll(&ready, 1, -1) < 0) break;
    if ((ready.revents & POLLOUT) && sent < count) {
      const size_t piece = count - sent < kSendPiece ? count - sent : kSendPiece;
      const ssize_t n = send(connection, bytes + sent, piece, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) sent += (size_t)n;
    }
    if (ready.revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = recv(connection, buffer, kSendPiece, MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN)) break;
      if (n > 0) {
        hash = SampleFold(hash, buffer, (size_t)n, back);
        back += (size_t)n;
      }
    }
  }
  close(connection);
  free(buffer);
  free(bytes);
  printf("%zu %" PRIu64 "\n", back, hash);
  fflush(stdout);
}

static void RoundTrips(int connection, size_t rounds) {
  uint64_t hash = 1469598103934665603ull;
  size_t made = 0;
  for (; made < rounds; ++made) {
    const uint8_t byte = (uint8_t)made;
    uint8_t back = 0;
    if (send(connection, &byte, 1, MSG_NOSIGNAL) != 1 || recv(connection, &back, 1, 0) != 1) break;
    hash = (hash ^ back) * 1099511628211ull;
  }
  close(connection);
  printf("%zu %" PRIu64 "\n", made, hash);
  fflush(stdout);
}

static int AcceptOne(void) {
  const int listener = PeerLoopbackSocket(SOCK_STREAM, 1);
  PeerAnnouncePort(listener);
  const int connection = accept4(listener, 0, 0, SOCK_CLOEXEC);
  close(listener);
  return connection;
}

/* Waits for "go", then connects to the port; -1 when either fails. */
static int ConnectOnGo(const char* port) { return PeerWaitForGo() ? PeerConnectLoopback(atoi(port)) : -1; }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* mode = argv[1];
  if (strcmp(mode, "receive") == 0) {
    const int connection = AcceptOne();
    if (connection < 0) return 1;
    ReadToEnd(connection);
  } else if (strcmp(mode, "serve") == 0 && argc > 2) {
    const size_t count = strtoul(argv[2], 0, 10);
    const int connection = AcceptOne();
    if (connection < 0) return 1;
    SendPattern(connection, count);
  } else if (strcmp(mode, "send") == 0 && argc > 3) {
    const size_t count = strtoul(argv[3], 0, 10);
    const int connection = ConnectOnGo(argv[2]);
    if (connection < 0) return 1;
    SendPattern(connection, count);
    printf("sent\n");
    fflush(stdout);
  } else if ((strcmp(mode, "stream") == 0 || strcmp(mode, "trips") == 0) && argc > 3) {
    const size_t count = strtoul(argv[3], 0, 10);
    const int connection = ConnectOnGo(argv[2]);
    if (connection < 0) return 1;
    if (mode[0] == 's') {
      StreamThroughEcho(connection, count);
    } else {
      RoundTrips(connection, count);
    }
  } else if (strcmp(mode, "fetch") == 0 && argc > 2) {
    const int connection = ConnectOnGo(argv[2]);
    if (connection < 0) return 1;
    ReadToEnd(connection);
  } else {
    return 2;
  }
  while (PeerNextCommand()) {
  }
  return 0;
}
