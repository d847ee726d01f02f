/* A plain poll() echo server on 127.0.0.1: every byte a connection sends
   comes back on it, in order. It serves any number of connections at once and
   leaves when its standard input ends. The tests' peer and the benchmarks'
   yardstick, so it does nothing a fast echo would not. */
#define _GNU_SOURCE /* accept4 */
#include <errno.h>
#include <poll.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PeerSupport.h"

enum { kChunk = 65536 };

/* A connection's bytes read but not yet written back. */
typedef struct Connection {
  uint8_t* pending;
  size_t start;
  size_t end;
} Connection;

static struct pollfd* gWatched; /* 0: standard input, 1: the listener, then connections */
static Connection* gConnections;
static size_t gCount;
static size_t gRoom;

static void AddConnection(int descriptor) {
  if (gCount == gRoom) {
    gRoom = gRoom ? gRoom * 2 : 64;
    gWatched = realloc(gWatched, gRoom * sizeof *gWatched);
    gConnections = realloc(gConnections, gRoom * sizeof *gConnections);
  }
  gWatched[gCount].fd = descriptor;
  gWatched[gCount].events = POLLIN;
  gConnections[gCount].pending = malloc(kChunk);
  gConnections[gCount].start = gConnections[gCount].end = 0;
  ++gCount;
}

static void DropConnection(size_t i) {
  close(gWatched[i].fd);
  free(gConnections[i].pending);
  --gCount;
  gWatched[i] = gWatched[gCount];
  gConnections[i] = gConnections[gCount];
}

static void AcceptAll(int listener) {
  for (;;) {
    const int descriptor = accept4(listener, 0, 0, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) return;
    AddConnection(descriptor);
  }
}

/* False when the connection has ended. */
static int Serve(size_t i) {
  Connection* c = &gConnections[i];
  if (c->start == c->end) {
    const ssize_t got = recv(gWatched[i].fd, c->pending, kChunk, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) return 0;
    c->start = 0;
    c->end = got > 0 ? (size_t)got : 0;
  }
  if (c->start < c->end) {
    const ssize_t sent = send(gWatched[i].fd, c->pending + c->start, c->end - c->start, MSG_NOSIGNAL);
    if (sent < 0 && errno != EAGAIN && errno != EINTR) return 0;
    if (sent > 0) c->start += (size_t)sent;
  }
  gWatched[i].events = c->start < c->end ? POLLOUT : POLLIN;
  return 1;
}

int main(void) {
  PeerRaiseDescriptorLimit();
  const int listener = PeerLoopbackSocket(SOCK_STREAM | SOCK_NONBLOCK, 1);
  AddConnection(0);
  AddConnection(listener);
  PeerAnnouncePort(listener);
  for (;;) {
    if (poll(gWatched, gCount, -1) < 0 && errno != EINTR) return 1;
    if (gWatched[0].revents) return 0;
    if (gWatched[1].revents) AcceptAll(listener);
    for (size_t i = gCount; i-- > 2;) {
      if (gWatched[i].revents && !Serve(i)) DropConnection(i);
    }
  }
}
