/* The other end of the datagrams application: a plain poll() program with a
   datagram socket on 127.0.0.1 that starts the application with its port.
     datagrams-peer APP
   The application's lines pass through, but the one that names its port.
   When it says it waits for three, three datagrams go to its port. Once it
   has ended, the first datagram that reached this socket is said: the
   application's sends that fail must reach no one, whatever port or host
   their texts would wrap or cut to. Gives up after 240 s, which a loaded
   two-core machine running the sanitizer build under the emulator may need
   (the application is then killed). */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kDeadlineSeconds = 240 };

static char gLine[1024];
static size_t gLineLength;
static unsigned gApplicationPort;
static char gFirst[128];
static int gGotFirst;

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void SendToApplication(int descriptor, const char* text) {
  struct sockaddr_in to = {.sin_family = AF_INET, .sin_port = htons((uint16_t)gApplicationPort)};
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  sendto(descriptor, text, strlen(text), 0, (struct sockaddr*)&to, sizeof to);
}

static void ApplicationLine(const char* line, int datagrams) {
  if (sscanf(line, "udp port %u", &gApplicationPort) == 1) return;
  printf("%s\n", line);
  fflush(stdout);
  if (strcmp(line, "udp: waiting for three") == 0) {
    SendToApplication(datagrams, "one");
    SendToApplication(datagrams, "two");
    SendToApplication(datagrams, "three");
  }
}

/* False once the application's output has ended. */
static int ReadApplication(int output, int datagrams) {
  const ssize_t got = read(output, gLine + gLineLength, sizeof gLine - 1 - gLineLength);
  if (got <= 0) return 0;
  gLineLength += (size_t)got;
  char* end;
  while ((end = memchr(gLine, '\n', gLineLength)) != NULL) {
    *end = 0;
    ApplicationLine(gLine, datagrams);
    gLineLength -= (size_t)(end + 1 - gLine);
    memmove(gLine, end + 1, gLineLength);
  }
  return 1;
}

static void ReadDatagram(int descriptor) {
  char bytes[65536];
  const ssize_t got = recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT);
  if (got < 0 || gGotFirst) return;
  snprintf(gFirst, sizeof gFirst, "%.*s", (int)(got < 100 ? got : 100), bytes);
  gGotFirst = 1;
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  signal(SIGPIPE, SIG_IGN);
  const int datagrams = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  struct sockaddr_in address = {.sin_family = AF_INET};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(datagrams, (struct sockaddr*)&address, sizeof address) != 0 ||
      getsockname(datagrams, (struct sockaddr*)&address, &size) != 0) {
    perror("peer: bind");
    return 3;
  }
  char port[16];
  snprintf(port, sizeof port, "%u", ntohs(address.sin_port));

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return 3;
  const pid_t app = fork();
  if (app == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    char* appArgv[] = {argv[1], port, NULL};
    execv(argv[1], appArgv);
    _exit(127);
  }
  close(pipeEnds[1]);

  const double deadline = Now() + kDeadlineSeconds;
  int running = 1;
  while (running && Now() < deadline) {
    struct pollfd watched[2] = {{pipeEnds[0], POLLIN, 0}, {datagrams, POLLIN, 0}};
    if (poll(watched, 2, 1000) < 0 && errno != EINTR) break;
    if (watched[0].revents) running = ReadApplication(pipeEnds[0], datagrams);
    if (watched[1].revents) ReadDatagram(datagrams);
  }
  if (running) {
    printf("peer: the application did not finish within %d s\n", kDeadlineSeconds);
    kill(app, SIGKILL);
  }
  int status = 0;
  waitpid(app, &status, 0);
  ReadDatagram(datagrams);
  printf("peer: first datagram [%s]\n", gGotFirst ? gFirst : "none");
  return !running && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
