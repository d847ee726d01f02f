/* The plain peers of the one-way stream benchmarks, each a process of its own
   on 127.0.0.1. The first output line is the port a listening mode took, or 0
   for a connecting mode, which waits for a "go" line on standard input first.
     receive        accepts one connection and reads it to its end;
     send PORT N    connects to PORT and sends N payload bytes in blocking
                    sends of 64 KiB, then closes;
     serve N        accepts one connection and sends it N payload bytes the
                    same way, then closes;
     fetch PORT [FILE]  connects to PORT and reads it to its end, writing
                    what it reads to FILE (created or emptied) when named;
     stream PORT N  connects to an echo at PORT and sends N payload bytes in
                    pieces of 64 KiB while it reads their echo;
     trips PORT N   connects to an echo at PORT and makes N round trips of
                    one byte;
     pair-trips N   serves both ends of one loopback connection of its own
                    from one poll() loop: N round trips of one byte, the
                    server end answering each byte as it comes;
     pair-stream N  the same for N payload bytes sent by the client end in
                    pieces of 64 KiB, echoed by the server end as they come.
   Every payload is made before the peer says its port line, and the pairs'
   connection is up by then: the benchmarks' clock starts later, and times the
   transport alone. Reading is done with blocking reads of 1 MiB (the echo clients read in
   pieces of 64 KiB as they go), and the readers then print the
   count of bytes and the fold of every 4,096th (the benchmarks' FNV-1a of 64
   bits). Every
   mode leaves once its work is done and standard input has ended. */
#define _GNU_SOURCE /* accept4 */
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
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

static void SendPattern(int connection, uint8_t* bytes, size_t count) {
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

/* A reader's last line: the count of bytes and their fold. */
static void PrintFold(size_t count, uint64_t hash) {
  printf("%zu %" PRIu64 "\n", count, hash);
  fflush(stdout);
}

/* file: where each piece read is also written, or -1. */
static void ReadToEnd(int connection, int file) {
  uint8_t* buffer = malloc(kReadPiece);
  uint64_t hash = 1469598103934665603ull;
  size_t count = 0;
  for (ssize_t n; (n = recv(connection, buffer, kReadPiece, 0)) > 0;) {
    if (file >= 0 && write(file, buffer, (size_t)n) != n) break;
    hash = SampleFold(hash, buffer, (size_t)n, count);
    count += (size_t)n;
  }
  close(connection);
  if (file >= 0) close(file);
  free(buffer);
  PrintFold(count, hash);
}

/* The client end of a stream through an echo: the payload goes out in pieces
   as the connection takes them, and what comes back is folded. */
struct EchoClient {
  uint8_t* bytes;
  size_t count;
  size_t sent;
  size_t back;
  uint8_t* buffer;
  uint64_t hash;
};

static struct EchoClient EchoClientOf(uint8_t* bytes, size_t count) {
  struct EchoClient client = {bytes, count, 0, 0, malloc(kSendPiece), 1469598103934665603ull};
  return client;
}

static short EchoClientEvents(const struct EchoClient* client) {
  return (short)(POLLIN | (client->sent < client->count ? POLLOUT : 0));
}

/* One readiness of the client's connection; 0 once the connection ended. */
static int ServeEchoClient(int connection, short seen, struct EchoClient* client) {
  if ((seen & POLLOUT) && client->sent < client->count) {
    const size_t left = client->count - client->sent;
    const ssize_t n = send(connection, client->bytes + client->sent, left < kSendPiece ? left : kSendPiece,
                           MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) client->sent += (size_t)n;
  }
  if (seen & (POLLIN | POLLHUP | POLLERR)) {
    const ssize_t n = recv(connection, client->buffer, kSendPiece, MSG_DONTWAIT);
    if (n == 0 || (n < 0 && errno != EAGAIN)) return 0;
    if (n > 0) {
      client->hash = SampleFold(client->hash, client->buffer, (size_t)n, client->back);
      client->back += (size_t)n;
    }
  }
  return 1;
}

static void EndEchoClient(struct EchoClient* client) {
  free(client->buffer);
  free(client->bytes);
  PrintFold(client->back, client->hash);
}

static void StreamThroughEcho(int connection, uint8_t* bytes, size_t count) {
  struct EchoClient client = EchoClientOf(bytes, count);
  while (client.back < count) {
    struct pollfd ready = {connection, EchoClientEvents(&client), 0};
    if (poll(&ready, 1, -1) < 0 || !ServeEchoClient(connection, ready.revents, &client)) break;
  }
  close(connection);
  EndEchoClient(&client);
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
  PrintFold(made, hash);
}

static int AcceptOne(void) {
  const int listener = PeerLoopbackSocket(SOCK_STREAM, 1);
  PeerAnnouncePort(listener);
  const int connection = accept4(listener, 0, 0, SOCK_CLOEXEC);
  close(listener);
  return connection;
}

/* Both ends of one loopback connection, non-blocking, served by one poll()
   loop as a plain program that talks to itself would serve them. */
struct Pair {
  int client;
  int server;
};

static int OpenPair(struct Pair* pair) {
  const int listener = PeerLoopbackSocket(SOCK_STREAM, 1);
  struct sockaddr_in address;
  socklen_t size = sizeof address;
  getsockname(listener, (struct sockaddr*)&address, &size);
  pair->client = PeerConnectLoopback(ntohs(address.sin_port));
  pair->server = accept4(listener, 0, 0, SOCK_CLOEXEC | SOCK_NONBLOCK);
  close(listener);
  if (pair->client < 0 || pair->server < 0) return 0;
  const int flags = fcntl(pair->client, F_GETFL);
  return fcntl(pair->client, F_SETFL, flags | O_NONBLOCK) == 0;
}

static void ClosePair(struct Pair* pair) {
  close(pair->client);
  close(pair->server);
}

/* The server end sends back what it read, keeping what the socket did not
   take for its next readiness; 0 once its connection failed. */
struct Echo {
  uint8_t* bytes;
  size_t held;
};

static int ServeEcho(int server, short seen, struct Echo* echo) {
  if ((seen & POLLOUT) && echo->held > 0) {
    const ssize_t n = send(server, echo->bytes, echo->held, MSG_NOSIGNAL);
    if (n < 0 && errno != EAGAIN) return 0;
    if (n > 0) {
      memmove(echo->bytes, echo->bytes + n, echo->held - (size_t)n);
      echo->held -= (size_t)n;
    }
  }
  if ((seen & (POLLIN | POLLHUP | POLLERR)) && echo->held == 0) {
    const ssize_t n = recv(server, echo->bytes, kSendPiece, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN)) return 0;
    if (n > 0) {
      const ssize_t sent = send(server, echo->bytes, (size_t)n, MSG_NOSIGNAL);
      if (sent < 0 && errno != EAGAIN) return 0;
      echo->held = (size_t)n - (sent > 0 ? (size_t)sent : 0);
      if (sent > 0) memmove(echo->bytes, echo->bytes + sent, echo->held);
    }
  }
  return 1;
}

static void RoundTripsThroughPair(struct Pair* pair, size_t rounds) {
  uint64_t hash = 1469598103934665603ull;
  struct Echo echo = {malloc(kSendPiece), 0};
  size_t made = 0;
  uint8_t byte = 0;
  int ok = rounds == 0 || send(pair->client, &byte, 1, MSG_NOSIGNAL) == 1;
  while (ok && made < rounds) {
    struct pollfd ready[2] = {{pair->client, POLLIN, 0},
                              {pair->server, (short)(POLLIN | (echo.held > 0 ? POLLOUT : 0)), 0}};
    if (poll(ready, 2, -1) < 0) break;
    ok = ServeEcho(pair->server, ready[1].revents, &echo);
    if (ok && (ready[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      uint8_t back = 0;
      const ssize_t n = recv(pair->client, &back, 1, 0);
      if (n == 0 || (n < 0 && errno != EAGAIN)) break;
      if (n < 0) continue;
      hash = (hash ^ back) * 1099511628211ull;
      byte = (uint8_t)++made;
      if (made < rounds && send(pair->client, &byte, 1, MSG_NOSIGNAL) != 1) break;
    }
  }
  ClosePair(pair);
  free(echo.bytes);
  PrintFold(made, hash);
}

static void StreamThroughPair(struct Pair* pair, uint8_t* bytes, size_t count) {
  struct EchoClient client = EchoClientOf(bytes, count);
  struct Echo echo = {malloc(kSendPiece), 0};
  while (client.back < count) {
    struct pollfd ready[2] = {{pair->client, EchoClientEvents(&client), 0},
                              {pair->server, (short)(POLLIN | (echo.held > 0 ? POLLOUT : 0)), 0}};
    if (poll(ready, 2, -1) < 0 || !ServeEcho(pair->server, ready[1].revents, &echo) ||
        !ServeEchoClient(pair->client, ready[0].revents, &client)) {
      break;
    }
  }
  ClosePair(pair);
  free(echo.bytes);
  EndEchoClient(&client);
}

/* Waits for "go", then connects to the port; -1 when either fails. */
static int ConnectOnGo(const char* port) { return PeerWaitForGo() ? PeerConnectLoopback(atoi(port)) : -1; }

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* mode = argv[1];
  if (strcmp(mode, "receive") == 0) {
    const int connection = AcceptOne();
    if (connection < 0) return 1;
    ReadToEnd(connection, -1);
  } else if (strcmp(mode, "serve") == 0 && argc > 2) {
    const size_t count = strtoul(argv[2], 0, 10);
    uint8_t* bytes = PayloadOf(count);
    const int connection = AcceptOne();
    if (connection < 0) return 1;
    SendPattern(connection, bytes, count);
  } else if (strcmp(mode, "send") == 0 && argc > 3) {
    const size_t count = strtoul(argv[3], 0, 10);
    uint8_t* bytes = PayloadOf(count);
    const int connection = ConnectOnGo(argv[2]);
    if (connection < 0) return 1;
    SendPattern(connection, bytes, count);
    printf("sent\n");
    fflush(stdout);
  } else if ((strcmp(mode, "pair-trips") == 0 || strcmp(mode, "pair-stream") == 0) && argc > 2) {
    const size_t count = strtoul(argv[2], 0, 10);
    uint8_t* bytes = mode[5] == 's' ? PayloadOf(count) : 0;
    struct Pair pair;
    if (!OpenPair(&pair) || !PeerWaitForGo()) return 1;
    if (bytes) {
      StreamThroughPair(&pair, bytes, count);
    } else {
      RoundTripsThroughPair(&pair, count);
    }
  } else if ((strcmp(mode, "stream") == 0 || strcmp(mode, "trips") == 0) && argc > 3) {
    const size_t count = strtoul(argv[3], 0, 10);
    uint8_t* bytes = mode[0] == 's' ? PayloadOf(count) : 0;
    const int connection = ConnectOnGo(argv[2]);
    if (connection < 0) return 1;
    if (bytes) {
      StreamThroughEcho(connection, bytes, count);
    } else {
      RoundTrips(connection, count);
    }
  } else if (strcmp(mode, "fetch") == 0 && argc > 2) {
    const int file = argc > 3 ? open(argv[3], O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    if (argc > 3 && file < 0) return 1;
    const int connection = ConnectOnGo(argv[2]);
    if (connection < 0) return 1;
    ReadToEnd(connection, file);
  } else {
    return 2;
  }
  while (PeerNextCommand()) {
  }
  return 0;
}
