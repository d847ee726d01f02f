/* The other end of the sockets application: a plain poll() program on
   loopback that starts the application and is every peer it talks to.
     sockets-peer APP MODE CONNECTIONS BYTES CLIENT_BYTES
   It echoes every stream on its TCP listener and its local-domain listener
   (a fresh folder's "ipc") and every datagram on its UDP socket, and reads
   the wake-on-LAN packet at port 9 of a loopback address of its own.
   MODE "serve": once the application says "server port N", CONNECTIONS
   connections to N carry BYTES in all in writes of random sizes, round-robin,
   and each must get its own bytes back in order before all are closed.
   MODE "latency": the application echoes the TCP connection it makes itself;
   100 rounds of one byte each way; their median is printed, and must stay
   well under the polling task's 1,666 ms, which only a watch on the socket
   gives (the bound leaves room for a busy machine). The application's output lines pass through, but its server's port.
   Gives up after 60 s of any case (the application is then killed). */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "../net/peers/WakeAddress.h"

enum { kDeadlineSeconds = 60, kRounds = 100, kLatencyBoundMs = 500, kWakePacketSize = 102, kChunk = 65536 };

/* What a stream on this side is for. */
typedef enum { kEcho, kClient, kListener, kDatagram, kWake, kApplication } Role;

typedef struct Stream {
  int descriptor;
  Role role;
  /* Echo: bytes read and not yet written back. Client: the bytes to send,
     how many went and how many came back. */
  uint8_t* bytes;
  size_t start, end, size;
  size_t sent, returned;
} Stream;

static Stream* gStreams;
static size_t gCount, gRoom;
static char gLine[1024];
static size_t gLineLength;
static int gApplicationDone;
static int gFailed; /* the peer saw something wrong and stops */
/* Said after the application's own lines, whose order it must not disturb. */
static char gVerdict[64];
static size_t gClientsLeft;
static const char* gMode;
static long gConnections, gBytes;

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static Stream* Add(int descriptor, Role role) {
  if (gCount == gRoom) {
    gRoom = gRoom ? gRoom * 2 : 64;
    gStreams = realloc(gStreams, gRoom * sizeof *gStreams);
  }
  Stream* s = &gStreams[gCount++];
  memset(s, 0, sizeof *s);
  s->descriptor = descriptor;
  s->role = role;
  return s;
}

static int TryLoopback(int type, const char* host, uint16_t port) {
  const int descriptor = socket(AF_INET, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(port)};
  inet_pton(AF_INET, host, &address.sin_addr);
  if (bind(descriptor, (struct sockaddr*)&address, sizeof address) == 0 &&
      (type != SOCK_STREAM || listen(descriptor, SOMAXCONN) == 0))
    return descriptor;
  const int failure = errno;
  close(descriptor);
  errno = failure;
  return -1;
}

static void FailToBind(const char* host, uint16_t port) {
  fprintf(stderr, "peer: cannot bind %s:%u: %s\n", host, port, strerror(errno));
  exit(3);
}

static int Loopback(int type, const char* host, uint16_t port) {
  const int descriptor = TryLoopback(type, host, port);
  if (descriptor < 0) FailToBind(host, port);
  return descriptor;
}

static int WakeListener(char* host, size_t room) {
  const int descriptor = BindOwnWakeAddress(SOCK_CLOEXEC | SOCK_NONBLOCK, 9, host, room);
  if (descriptor < 0) FailToBind(host, 9);
  return descriptor;
}

static unsigned PortOf(int descriptor) {
  struct sockaddr_in address;
  socklen_t size = sizeof address;
  getsockname(descriptor, (struct sockaddr*)&address, &size);
  return ntohs(address.sin_port);
}

static int LocalListener(const char* path) {
  const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  struct sockaddr_un address = {.sun_family = AF_UNIX};
  snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  if (bind(descriptor, (struct sockaddr*)&address, sizeof address) != 0 || listen(descriptor, 16) != 0) exit(3);
  return descriptor;
}

/* Text bytes (the application's strings end at a NUL) of a repeatable kind. */
static void FillText(uint8_t* bytes, size_t count, unsigned seed) {
  for (size_t i = 0; i < count; ++i) bytes[i] = (uint8_t)('!' + (seed * 31 + i * 7 + i / 253) % 94);
}

static pid_t StartApplication(char** argv, int* output) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) exit(3);
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    execv(argv[0], argv);
    _exit(127);
  }
  close(pipeEnds[1]);
  *output = pipeEnds[0];
  return child;
}

/* Opens the client connections to the application's server, their bytes of
   random sizes adding up to gBytes. */
static void StartClients(unsigned port) {
  srand(11);
  for (long i = 0; i < gConnections; ++i) {
    const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons((uint16_t)port)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(descriptor, (struct sockaddr*)&address, sizeof address) != 0 && errno != EINPROGRESS) {
      fprintf(stderr, "peer: connect %ld: %s\n", i, strerror(errno));
      exit(3);
    }
    Stream* client = Add(descriptor, kClient);
    const size_t share = (size_t)(gBytes / gConnections);
    client->size = share / 2 + (size_t)rand() % (share + 1);
    client->bytes = malloc(client->size + 1);
    FillText(client->bytes, client->size, (unsigned)i);
  }
  gClientsLeft = (size_t)gConnections;
}

/* Where the connections to the application's server stand, when it is late. */
static void SayClients(void) {
  size_t sent = 0, returned = 0, size = 0;
  for (size_t i = 0; i < gCount; ++i) {
    if (gStreams[i].role != kClient) continue;
    sent += gStreams[i].sent;
    returned += gStreams[i].returned;
    size += gStreams[i].size;
  }
  fprintf(stderr, "peer: %zu connections left; of %zu bytes %zu sent, %zu back\n", gClientsLeft, size, sent, returned);
}

static void SayAll(void) {
  size_t total = 0;
  for (size_t i = 0; i < gCount; ++i) {
    if (gStreams[i].role == kClient) total += gStreams[i].size;
  }
  printf("peer: %ld connections, %s came back in order\n", gConnections, total ? "every byte" : "no byte");
  fflush(stdout);
  for (size_t i = 0; i < gCount; ++i) {
    if (gStreams[i].role == kClient) shutdown(gStreams[i].descriptor, SHUT_RDWR);
  }
}

/* One line of the application's output. */
static void ApplicationLine(const char* line) {
  unsigned port;
  if (sscanf(line, "server port %u", &port) == 1) {
    if (strcmp(gMode, "serve") == 0) StartClients(port);
    return;
  }
  printf("%s\n", line);
  fflush(stdout);
}

static void ReadApplication(Stream* s) {
  const ssize_t got = read(s->descriptor, gLine + gLineLength, sizeof gLine - 1 - gLineLength);
  if (got <= 0) {
    gApplicationDone = 1;
    close(s->descriptor);
    s->descriptor = -1;
    return;
  }
  gLineLength += (size_t)got;
  char* end;
  while ((end = memchr(gLine, '\n', gLineLength)) != NULL) {
    *end = 0;
    ApplicationLine(gLine);
    gLineLength -= (size_t)(end + 1 - gLine);
    memmove(gLine, end + 1, gLineLength);
  }
}

/* False when the stream ended. */
static int Echo(Stream* s) {
  if (!s->bytes) s->bytes = malloc(kChunk);
  if (s->start == s->end) {
    const ssize_t got = recv(s->descriptor, s->bytes, kChunk, 0);
    if (got == 0 || (got < 0 && errno != EAGAIN)) return 0;
    s->start = 0;
    s->end = got > 0 ? (size_t)got : 0;
  }
  const ssize_t sent = send(s->descriptor, s->bytes + s->start, s->end - s->start, MSG_NOSIGNAL);
  if (sent < 0 && errno != EAGAIN) return 0;
  if (sent > 0) s->start += (size_t)sent;
  return 1;
}

/* Sends the next random-sized piece and checks what came back. */
static void Client(Stream* s) {
  if (s->sent < s->size) {
    size_t piece = 1 + (size_t)rand() % kChunk;
    if (piece > s->size - s->sent) piece = s->size - s->sent;
    const ssize_t sent = send(s->descriptor, s->bytes + s->sent, piece, MSG_NOSIGNAL);
    if (sent > 0) s->sent += (size_t)sent;
  }
  uint8_t buffer[kChunk];
  const ssize_t got = recv(s->descriptor, buffer, sizeof buffer, 0);
  if (got == 0 || (got < 0 && errno != EAGAIN)) {
    printf("peer: a connection ended (%s) after %zu of %zu bytes\n", got == 0 ? "closed" : strerror(errno),
           s->returned, s->size);
    gFailed = 1;
    return;
  }
  if (got < 0) return;
  if (s->returned + (size_t)got > s->sent || memcmp(buffer, s->bytes + s->returned, (size_t)got) != 0) {
    printf("peer: bytes came back changed or out of order after %zu\n", s->returned);
    gFailed = 1;
    return;
  }
  s->returned += (size_t)got;
  if (s->returned == s->size && --gClientsLeft == 0) SayAll();
}

static void Datagram(Stream* s) {
  uint8_t bytes[65536];
  struct sockaddr_in from;
  socklen_t size = sizeof from;
  const ssize_t got = recvfrom(s->descriptor, bytes, sizeof bytes, 0, (struct sockaddr*)&from, &size);
  if (got >= 0) sendto(s->descriptor, bytes, (size_t)got, 0, (struct sockaddr*)&from, size);
}

static void Wake(Stream* s) {
  uint8_t packet[200];
  const ssize_t got = recv(s->descriptor, packet, sizeof packet, 0);
  int whole = got == kWakePacketSize;
  for (int i = 0; whole && i < 6; ++i) whole = packet[i] == 0xFF;
  for (int i = 6; whole && i < kWakePacketSize; ++i) whole = packet[i] == packet[6 + i % 6];
  printf("peer: wake-on-LAN packet %s for %02X:%02X:%02X:%02X:%02X:%02X\n", whole ? "whole" : "damaged", packet[6],
         packet[7], packet[8], packet[9], packet[10], packet[11]);
  fflush(stdout);
}

static void Accept(Stream* listener) {
  int descriptor;
  while ((descriptor = accept4(listener->descriptor, 0, 0, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0) Add(descriptor, kEcho);
}

/* Rounds of one byte each way on the connection the application made;
   prints whether their median is within the bound. */
static void MeasureRounds(int connection) {
  int measured = 0;
  double rounds[kRounds];
  for (int i = 0; i < kRounds; ++i) {
    const double start = Now();
    if (send(connection, "x", 1, MSG_NOSIGNAL) != 1) break;
    struct pollfd readable = {connection, POLLIN, 0};
    char byte;
    if (poll(&readable, 1, kDeadlineSeconds * 1000) != 1 || recv(connection, &byte, 1, 0) != 1) break;
    rounds[measured++] = Now() - start;
  }
  for (int i = 1; i < measured; ++i) {
    for (int j = i; j > 0 && rounds[j - 1] > rounds[j]; --j) {
      const double t = rounds[j];
      rounds[j] = rounds[j - 1];
      rounds[j - 1] = t;
    }
  }
  const double median = measured == kRounds ? rounds[kRounds / 2] : 1e9;
  fprintf(stderr, "peer: median round trip %.1f ms of %d rounds\n", median * 1000, measured);
  snprintf(gVerdict, sizeof gVerdict, "peer: median round trip within %d ms: %s\n", kLatencyBoundMs,
           median * 1000 <= kLatencyBoundMs ? "yes" : "no");
  shutdown(connection, SHUT_RDWR);
}

static void Serve(Stream* s) {
  switch (s->role) {
    case kListener:
      if (strcmp(gMode, "latency") == 0) {
        const int connection = accept4(s->descriptor, 0, 0, SOCK_CLOEXEC);
        if (connection >= 0) MeasureRounds(connection);
        break;
      }
      Accept(s);
      break;
    case kEcho:
      if (!Echo(s)) {
        close(s->descriptor);
        s->descriptor = -1;
      }
      break;
    case kClient:
      Client(s);
      break;
    case kDatagram:
      Datagram(s);
      break;
    case kWake:
      Wake(s);
      break;
    case kApplication:
      ReadApplication(s);
      break;
  }
}

static short Wanted(const Stream* s) {
  if (s->role == kEcho && s->start < s->end) return POLLOUT;
  if (s->role == kClient && s->returned == s->size) return 0; /* done: its end is the application's */
  if (s->role == kClient && s->sent < s->size) return POLLIN | POLLOUT;
  return POLLIN;
}

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  gMode = argv[2];
  gConnections = strtol(argv[3], NULL, 10);
  gBytes = strtol(argv[4], NULL, 10);
  if (gConnections < 0 || gConnections > 5000 || gBytes < gConnections || gBytes > (1L << 30)) return 2;
  struct rlimit limit;
  getrlimit(RLIMIT_NOFILE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
  signal(SIGPIPE, SIG_IGN);

  char folder[] = "/tmp/kqrt-sockets-XXXXXX", path[64], wakeHost[32], ports[4][32];
  if (!mkdtemp(folder)) return 3;
  snprintf(path, sizeof path, "%s/ipc", folder);
  Add(Loopback(SOCK_STREAM, "127.0.0.1", 0), kListener);
  Add(Loopback(SOCK_DGRAM, "127.0.0.1", 0), kDatagram);
  Add(LocalListener(path), kListener);
  Add(WakeListener(wakeHost, sizeof wakeHost), kWake);
  snprintf(ports[0], sizeof ports[0], "%u", PortOf(gStreams[0].descriptor));
  snprintf(ports[1], sizeof ports[1], "%u", PortOf(gStreams[1].descriptor));
  char* appArgv[] = {argv[1], argv[2], ports[0], ports[1], path, wakeHost, argv[5], argv[3], NULL};
  int output;
  const pid_t app = StartApplication(appArgv, &output);
  Add(output, kApplication);

  const double deadline = Now() + kDeadlineSeconds;
  struct pollfd* watched = NULL;
  while (!gApplicationDone && !gFailed && Now() < deadline) {
    watched = realloc(watched, gCount * sizeof *watched);
    for (size_t i = 0; i < gCount; ++i) {
      const short wanted = Wanted(&gStreams[i]);
      watched[i] = (struct pollfd){wanted ? gStreams[i].descriptor : -1, wanted, 0};
    }
    if (poll(watched, gCount, 1000) < 0 && errno != EINTR) break;
    const size_t count = gCount;
    for (size_t i = 0; i < count; ++i) {
      if (watched[i].revents && gStreams[i].descriptor >= 0) Serve(&gStreams[i]);
    }
  }
  free(watched);
  int status = 0;
  if (!gApplicationDone && !gFailed) {
    printf("peer: the application did not finish within %d s\n", kDeadlineSeconds);
    SayClients();
  }
  if (!gApplicationDone) kill(app, SIGKILL);
  waitpid(app, &status, 0);
  printf("%s", gVerdict);
  unlink(path);
  rmdir(folder);
  return !gFailed && gApplicationDone && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
