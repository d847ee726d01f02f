/* The other end of tests/apps/sockets-hostile.c: starts the application and
   plays the peer that its mode needs, on loopback or in a fresh folder.
     sockets-hostile-peer APP MODE
   "reply": two connections each send a byte count as text, shut their sending
   side down and read; each must get that many bytes of the pattern, then the
   end.
   "descriptors": the application runs with 48 descriptors; 64 connections
   wait at its server until it says it ran out; all close; one more must then
   be served: its "quit" comes back.
   "ipc": a listening socket "peer" and an ordinary file "ordinary" in a fresh
   folder; the application's two connections must each end when it connects
   or listens again, the file must keep its text, and the application's own
   socket file must be gone when it has ended.
   "flush": a listening socket that reads nothing of its connection until the
   application says its Flush returned, then reads all 16 MiB.
   The modes below listen on a loopback port, which the application gets
   with the fresh folder as "PORT,FOLDER".
   "cancel": two connections read nothing until the application says its
   second socket cancelled its send; the first must then bring its 8 MiB
   whole.
   "urgent": sends "abc", one urgent byte "X" and "def" on its connection,
   and ends it once the application has all seven bytes.
   "nul": no connection may arrive, and no file named "q1" may appear.
   "busy": holds the port, where the application's server must fail.
   "hoard": the application runs in a small address space; 24 connections to
   its server each send 17 MiB, more than the address space holds for all of
   them, and read nothing; then the connection the application makes to the
   peer reads nothing until the application says what its writes came to.
   "closing": three connections each send a byte count as text and read:
   each must get that many bytes of the pattern before the end, though the
   application closes its socket as soon as it wrote them; then the
   application connects twice, and the first connection must bring its 1 MiB
   whole after the application has ended, while the second reads nothing.
   "ended": the connection is ended at once.
   "share": eight connections to the application's server each send 16.5 MiB
   without a line end and read nothing; once the application holds its bound,
   one more connection sends 100 lines, each of which must come back, and
   then the eight end.
   The application's lines pass through, but its server's port; the peer's
   findings follow them once it has ended. Gives up after 240 s, which a
   loaded two-core machine running the sanitizer build under the emulator may
   need. */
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
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kDeadlineSeconds = 240, kWaiting = 64, kDescriptorLimit = 48, kFlushBytes = 16 << 20, kCancelBytes = 8 << 20 };
/* The hoard mode's connections, what each sends, and the application's
   address space: natively its limit, under the emulator the guest space it
   reserves (which ignores the limit). */
enum { kHoarders = 24, kHoardBytes = 17 << 20, kHoardAddressSpace = 384 << 20 };

static const char* gMode;
static char gFolder[] = "/tmp/kqrt-hostile-XXXXXX";
static char gFindings[4096];
static int gFailed;
static int gApplicationDone;
static int gOutput = -1;
static char gLine[1024];
static size_t gLineLength;

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static const double* Deadline(void) {
  static double deadline;
  if (deadline == 0) deadline = Now() + kDeadlineSeconds;
  return &deadline;
}

static int MillisecondsLeft(void) {
  const double left = *Deadline() - Now();
  return left > 0 ? (int)(left * 1000) + 1 : 0;
}

static void Finding(const char* text) {
  strncat(gFindings, text, sizeof gFindings - strlen(gFindings) - 1);
  strncat(gFindings, "\n", sizeof gFindings - strlen(gFindings) - 1);
}

static void Fail(const char* what) {
  if (!gFailed) fprintf(stderr, "peer: %s (%s)\n", what, strerror(errno));
  gFailed = 1;
}

/* The byte the application's pattern has at index i. */
static char PatternByte(size_t i) { return (char)('!' + (i * 7 + i / 253) % 94); }

static pid_t StartApplication(char** argv) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) exit(3);
  const pid_t child = fork();
  if (child == 0) {
    if (strcmp(gMode, "descriptors") == 0) {
      const struct rlimit limit = {kDescriptorLimit, kDescriptorLimit};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (strcmp(gMode, "hoard") == 0) {
      const struct rlimit limit = {kHoardAddressSpace, kHoardAddressSpace};
      setrlimit(RLIMIT_AS, &limit);
      char reserved[32];
      snprintf(reserved, sizeof reserved, "%#x", kHoardAddressSpace);
      setenv("QEMU_RESERVED_VA", reserved, 1);
    }
    dup2(pipeEnds[1], STDOUT_FILENO);
    execv(argv[0], argv);
    _exit(127);
  }
  close(pipeEnds[1]);
  gOutput = pipeEnds[0];
  return child;
}

/* Reads the application's output until a line starts with the prefix (its
   rest into rest) or, without a prefix, until the output ends. Lines pass
   through, but the server's port, which changes from run to run. */
static int AwaitLine(const char* prefix, char* rest, size_t room) {
  for (;;) {
    char* end;
    while ((end = memchr(gLine, '\n', gLineLength)) != NULL) {
      *end = 0;
      const int matched = prefix && strncmp(gLine, prefix, strlen(prefix)) == 0;
      if (matched && rest) snprintf(rest, room, "%s", gLine + strlen(prefix));
      if (strncmp(gLine, "server port ", 12) != 0) printf("%s\n", gLine);
      gLineLength -= (size_t)(end + 1 - gLine);
      memmove(gLine, end + 1, gLineLength);
      if (matched) return 1;
    }
    struct pollfd readable = {gOutput, POLLIN, 0};
    if (gApplicationDone || poll(&readable, 1, MillisecondsLeft()) != 1) return 0;
    const ssize_t got = read(gOutput, gLine + gLineLength, sizeof gLine - 1 - gLineLength);
    if (got <= 0) {
      gApplicationDone = 1;
      return 0;
    }
    gLineLength += (size_t)got;
  }
}

static int ConnectTo(unsigned port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons((uint16_t)port)};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(descriptor, (struct sockaddr*)&address, sizeof address) != 0) {
    close(descriptor);
    return -1;
  }
  return descriptor;
}

/* Reads until the end or the deadline; the count read, or -1 on a failure. */
static long ReadToEnd(int descriptor, int (*check)(const char*, size_t, size_t)) {
  char buffer[65536];
  size_t total = 0;
  for (;;) {
    struct pollfd readable = {descriptor, POLLIN, 0};
    if (poll(&readable, 1, MillisecondsLeft()) != 1) return -1;
    const ssize_t got = recv(descriptor, buffer, sizeof buffer, 0);
    if (got < 0) return -1;
    if (got == 0) return (long)total;
    if (check && !check(buffer, (size_t)got, total)) return -1;
    total += (size_t)got;
  }
}

static int IsPattern(const char* bytes, size_t count, size_t offset) {
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != PatternByte(offset + i)) return 0;
  }
  return 1;
}

static void PlayReply(void) {
  unsigned port;
  char rest[32];
  if (!AwaitLine("server port ", rest, sizeof rest) || sscanf(rest, "%u", &port) != 1) return Fail("no port");
  const long wanted[] = {100, 5000000};
  for (int i = 0; i < 2; ++i) {
    const int connection = ConnectTo(port);
    char request[16];
    const int length = snprintf(request, sizeof request, "%ld", wanted[i]);
    if (connection < 0 || send(connection, request, (size_t)length, MSG_NOSIGNAL) != length) return Fail("request");
    shutdown(connection, SHUT_WR);
    const long got = ReadToEnd(connection, IsPattern);
    char finding[96];
    snprintf(finding, sizeof finding, "peer: %ld of %ld reply bytes after half-closing", got, wanted[i]);
    Finding(finding);
    close(connection);
  }
}

static void PlayDescriptors(void) {
  unsigned port;
  char rest[32];
  if (!AwaitLine("server port ", rest, sizeof rest) || sscanf(rest, "%u", &port) != 1) return Fail("no port");
  int waiting[kWaiting];
  for (int i = 0; i < kWaiting; ++i) {
    if ((waiting[i] = ConnectTo(port)) < 0) return Fail("waiting connection");
  }
  if (!AwaitLine("server: error ", NULL, 0)) return Fail("no error");
  for (int i = 0; i < kWaiting; ++i) close(waiting[i]);
  const int last = ConnectTo(port);
  if (last < 0 || send(last, "quit", 4, MSG_NOSIGNAL) != 4) return Fail("the connection after running out");
  char reply[5] = {0};
  struct pollfd readable = {last, POLLIN, 0};
  if (poll(&readable, 1, MillisecondsLeft()) != 1 || recv(last, reply, 4, MSG_WAITALL) != 4) return Fail("no echo");
  Finding(strcmp(reply, "quit") == 0 ? "peer: served again after the application ran out" : "peer: a changed echo");
  close(last);
}

static int LocalListener(const char* path) {
  const int descriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  struct sockaddr_un address = {.sun_family = AF_UNIX};
  snprintf(address.sun_path, sizeof address.sun_path, "%s", path);
  if (bind(descriptor, (struct sockaddr*)&address, sizeof address) != 0 || listen(descriptor, 4) != 0) exit(3);
  return descriptor;
}

static int AcceptWithin(int listener) {
  struct pollfd readable = {listener, POLLIN, 0};
  if (poll(&readable, 1, MillisecondsLeft()) != 1) return -1;
  return accept4(listener, NULL, NULL, SOCK_CLOEXEC);
}

static const char* Ended(int connection) { return ReadToEnd(connection, NULL) == 0 ? "ended" : "open"; }

static void PlayLocal(const int* listener) {
  int connections[2];
  for (int i = 0; i < 2; ++i) {
    if ((connections[i] = AcceptWithin(*listener)) < 0) return Fail("no connection");
  }
  if (!AwaitLine("ipc: listening at the end", NULL, 0)) return Fail("no end");
  char finding[160];
  snprintf(finding, sizeof finding, "peer: first connection %s, second %s", Ended(connections[0]), Ended(connections[1]));
  Finding(finding);
  close(connections[0]);
  close(connections[1]);
}

static void CheckLocalFiles(void) {
  char path[96], text[16] = {0};
  snprintf(path, sizeof path, "%s/ordinary", gFolder);
  FILE* file = fopen(path, "r");
  if (file) {
    text[fread(text, 1, sizeof text - 1, file)] = 0;
    fclose(file);
  }
  Finding(strcmp(text, "keep me") == 0 ? "peer: the ordinary file kept its text" : "peer: the ordinary file is lost");
  snprintf(path, sizeof path, "%s/app", gFolder);
  struct stat info;
  Finding(lstat(path, &info) != 0 ? "peer: the application's socket file is gone" : "peer: the socket file was left");
  unlink(path);
}

static void PlayFlush(int listener) {
  const int connection = AcceptWithin(listener);
  if (connection < 0) return Fail("no connection");
  if (!AwaitLine("flush: returned", NULL, 0)) return Fail("Flush did not return");
  char finding[96];
  snprintf(finding, sizeof finding, "peer: %ld of %d flushed bytes arrived in order", ReadToEnd(connection, IsPattern),
           kFlushBytes);
  Finding(finding);
  close(connection);
}

/* A listener on a loopback port of the system's choice, which it gives. */
static int LoopbackListener(unsigned* port) {
  const int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  struct sockaddr_in address = {.sin_family = AF_INET};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(descriptor, (struct sockaddr*)&address, sizeof address) != 0 || listen(descriptor, 4) != 0 ||
      getsockname(descriptor, (struct sockaddr*)&address, &size) != 0) {
    exit(3);
  }
  *port = ntohs(address.sin_port);
  return descriptor;
}

static void PlayCancel(int listener) {
  const int kept = AcceptWithin(listener);
  const int cancelled = AcceptWithin(listener);
  if (kept < 0 || cancelled < 0) return Fail("no connections");
  if (!AwaitLine("cancel: the kept socket still has output", NULL, 0)) return Fail("no cancel");
  char finding[96];
  snprintf(finding, sizeof finding, "peer: %ld of %d kept bytes arrived in order", ReadToEnd(kept, IsPattern),
           kCancelBytes);
  Finding(finding);
  close(kept);
  close(cancelled);
}

static void PlayUrgent(int listener) {
  const int connection = AcceptWithin(listener);
  if (connection < 0) return Fail("no connection");
  if (send(connection, "abc", 3, MSG_NOSIGNAL) != 3 || send(connection, "X", 1, MSG_OOB | MSG_NOSIGNAL) != 1 ||
      send(connection, "def", 3, MSG_NOSIGNAL) != 3) {
    return Fail("send");
  }
  if (!AwaitLine("urgent: 7 bytes in", NULL, 0)) Fail("the bytes did not all arrive");
  close(connection);
}

static void PlayNul(int listener) {
  if (!AwaitLine("nul: done", NULL, 0)) return Fail("no end");
  struct pollfd readable = {listener, POLLIN, 0};
  Finding(poll(&readable, 1, 0) == 0 ? "peer: no connection arrived" : "peer: a connection arrived");
  char path[96];
  snprintf(path, sizeof path, "%s/q1", gFolder);
  struct stat info;
  Finding(lstat(path, &info) != 0 ? "peer: no file q1" : "peer: a file q1 was bound");
  unlink(path);
}

/* Sends kHoardBytes on each of kHoarders connections, as the application
   takes them, and keeps the connections until it is ended. */
static int SendAll(const int* connections, int count, size_t bytesEach);

static void SendHoards(unsigned port) {
  int connections[kHoarders];
  for (int i = 0; i < kHoarders; ++i) {
    if ((connections[i] = ConnectTo(port)) < 0) _exit(1);
    fcntl(connections[i], F_SETFL, O_NONBLOCK);
  }
  SendAll(connections, kHoarders, kHoardBytes);
  pause();
}

static void PlayHoard(int listener) {
  unsigned port;
  char rest[32];
  if (!AwaitLine("server port ", rest, sizeof rest) || sscanf(rest, "%u", &port) != 1) return Fail("no port");
  const pid_t sender = fork();
  if (sender == 0) {
    SendHoards(port);
    _exit(0);
  }
  const int held = AwaitLine("hoard: the sockets hold", NULL, 0);
  kill(sender, SIGKILL);
  waitpid(sender, NULL, 0);
  if (!held) return Fail("the application never held its bound");
  const int connection = AcceptWithin(listener);
  if (connection < 0) return Fail("no connection");
  if (!AwaitLine("hoard: left to send", NULL, 0)) Fail("no end of the writes");
  close(connection);
}

static void PlayClosing(int listener) {
  unsigned port;
  char rest[32];
  if (!AwaitLine("server port ", rest, sizeof rest) || sscanf(rest, "%u", &port) != 1) return Fail("no port");
  const long wanted[] = {300000, 1048576, 4194304};
  for (int i = 0; i < 3; ++i) {
    const int connection = ConnectTo(port);
    char request[16];
    const int length = snprintf(request, sizeof request, "%ld", wanted[i]);
    if (connection < 0 || send(connection, request, (size_t)length, MSG_NOSIGNAL) != length) return Fail("request");
    char finding[96];
    snprintf(finding, sizeof finding, "peer: %ld of %ld reply bytes before the Close", ReadToEnd(connection, IsPattern),
             wanted[i]);
    Finding(finding);
    close(connection);
  }
  const int read = AcceptWithin(listener);
  const int unread = AcceptWithin(listener);
  if (read < 0 || unread < 0) return Fail("no connections");
  char finding[96];
  snprintf(finding, sizeof finding, "peer: %ld of %d bytes written before the end", ReadToEnd(read, IsPattern),
           1 << 20);
  Finding(finding);
  close(read);
  /* Kept unread until the application has ended. */
  AwaitLine(NULL, NULL, 0);
  close(unread);
}

static void PlayEnded(int listener) {
  const int connection = AcceptWithin(listener);
  if (connection < 0) return Fail("no connection");
  close(connection);
}

enum { kShareHoarders = 8, kShareBytes = (16 << 20) + (512 << 10), kLines = 100, kLineSeconds = 60 };

/* Sends bytesEach on each of count connections (kHoarders at most), as the
   application takes them; a connection that fails is given up. False when
   one failed or the deadline passed. */
static int SendAll(const int* connections, int count, size_t bytesEach) {
  size_t sent[kHoarders] = {0};
  int failed = 0;
  static char bytes[65536];
  memset(bytes, 'h', sizeof bytes);
  for (;;) {
    struct pollfd writable[kHoarders];
    int sending[kHoarders], waiting = 0;
    for (int i = 0; i < count; ++i) {
      if (sent[i] >= bytesEach) continue;
      writable[waiting] = (struct pollfd){connections[i], POLLOUT, 0};
      sending[waiting++] = i;
    }
    if (waiting == 0) return !failed;
    if (poll(writable, (nfds_t)waiting, MillisecondsLeft()) <= 0) return 0;
    for (int k = 0; k < waiting; ++k) {
      if (!(writable[k].revents & (POLLOUT | POLLERR | POLLHUP))) continue;
      const int i = sending[k];
      const size_t left = bytesEach - sent[i];
      const ssize_t got = send(connections[i], bytes, left < sizeof bytes ? left : sizeof bytes, MSG_NOSIGNAL);
      if (got > 0) sent[i] += (size_t)got;
      if (got < 0 && errno != EAGAIN) {
        sent[i] = bytesEach;
        failed = 1;
      }
    }
  }
}

/* Lines sent one at a time; the count that came back unchanged in time. */
static int EchoLines(int connection) {
  const double end = Now() + kLineSeconds;
  for (int line = 0; line < kLines; ++line) {
    char text[16], back[16] = {0};
    const int length = snprintf(text, sizeof text, "line %d\n", line);
    if (send(connection, text, (size_t)length, MSG_NOSIGNAL) != length) return line;
    for (int got = 0; got < length;) {
      struct pollfd readable = {connection, POLLIN, 0};
      const int left = (int)((end - Now()) * 1000);
      if (left <= 0 || poll(&readable, 1, left) != 1) return line;
      const ssize_t count = recv(connection, back + got, (size_t)(length - got), 0);
      if (count <= 0) return line;
      got += (int)count;
    }
    if (memcmp(text, back, (size_t)length) != 0) return line;
  }
  return kLines;
}

static void PlayShare(void) {
  unsigned port;
  char rest[32];
  if (!AwaitLine("server port ", rest, sizeof rest) || sscanf(rest, "%u", &port) != 1) return Fail("no port");
  int hoarders[kShareHoarders];
  for (int i = 0; i < kShareHoarders; ++i) {
    if ((hoarders[i] = ConnectTo(port)) < 0) return Fail("hoarding connection");
    fcntl(hoarders[i], F_SETFL, O_NONBLOCK);
  }
  if (!SendAll(hoarders, kShareHoarders, kShareBytes)) return Fail("the hoards were not taken");
  if (!AwaitLine("share: the sockets hold the bound", NULL, 0)) return Fail("the bound was never held");
  const int lines = ConnectTo(port);
  if (lines < 0) return Fail("no line connection");
  char finding[96];
  snprintf(finding, sizeof finding, "peer: %d of %d lines came back while the bound was held", EchoLines(lines),
           kLines);
  Finding(finding);
  for (int i = 0; i < kShareHoarders; ++i) close(hoarders[i]);
  if (!AwaitLine("share: ", NULL, 0)) Fail("the hoarding sockets never heard their end");
  close(lines);
}

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  gMode = argv[2];
  signal(SIGPIPE, SIG_IGN);
  Deadline();
  if (!mkdtemp(gFolder)) return 3;
  char path[96], argument[96];
  int listener = -1;
  snprintf(argument, sizeof argument, "%s", gFolder);
  if (strcmp(gMode, "ipc") == 0) {
    snprintf(path, sizeof path, "%s/ordinary", gFolder);
    FILE* file = fopen(path, "w");
    fputs("keep me", file);
    fclose(file);
    snprintf(path, sizeof path, "%s/peer", gFolder);
    listener = LocalListener(path);
  } else if (strcmp(gMode, "flush") == 0) {
    snprintf(argument, sizeof argument, "%s/peer", gFolder);
    listener = LocalListener(argument);
  }
  const int onLoopback = strcmp(gMode, "cancel") == 0 || strcmp(gMode, "urgent") == 0 || strcmp(gMode, "nul") == 0 ||
                         strcmp(gMode, "busy") == 0 || strcmp(gMode, "hoard") == 0 ||
                         strcmp(gMode, "closing") == 0 || strcmp(gMode, "ended") == 0;
  if (onLoopback) {
    unsigned port;
    listener = LoopbackListener(&port);
    snprintf(argument, sizeof argument, "%u,%s", port, gFolder);
  }
  char* appArgv[] = {argv[1], argv[2], argument, NULL};
  const pid_t app = StartApplication(appArgv);
  if (strcmp(gMode, "reply") == 0) PlayReply();
  if (strcmp(gMode, "descriptors") == 0) PlayDescriptors();
  if (strcmp(gMode, "ipc") == 0) PlayLocal(&listener);
  if (strcmp(gMode, "flush") == 0) PlayFlush(listener);
  if (strcmp(gMode, "cancel") == 0) PlayCancel(listener);
  if (strcmp(gMode, "urgent") == 0) PlayUrgent(listener);
  if (strcmp(gMode, "nul") == 0) PlayNul(listener);
  if (strcmp(gMode, "hoard") == 0) PlayHoard(listener);
  if (strcmp(gMode, "closing") == 0) PlayClosing(listener);
  if (strcmp(gMode, "ended") == 0) PlayEnded(listener);
  if (strcmp(gMode, "share") == 0) PlayShare();
  /* The rest of the application's lines, until it ends. */
  if (!gFailed) AwaitLine(NULL, NULL, 0);
  if (!gApplicationDone) {
    printf("peer: the application did not finish within %d s\n", kDeadlineSeconds);
    kill(app, SIGKILL);
  }
  int status = 0;
  waitpid(app, &status, 0);
  if (strcmp(gMode, "ipc") == 0) CheckLocalFiles();
  printf("%s", gFindings);
  if (listener >= 0) close(listener);
  snprintf(path, sizeof path, "%s/ordinary", gFolder);
  unlink(path);
  snprintf(path, sizeof path, "%s/peer", gFolder);
  unlink(path);
  rmdir(gFolder);
  return !gFailed && gApplicationDone && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
