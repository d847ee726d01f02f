/* The other end of the serial echo application: opens a pseudo-terminal,
   starts the application on its slave side, sends LINES lines of LENGTH
   bytes (every byte value but NUL and the line end, varying by line) and
   checks that exactly the same bytes come back, then sends "quit" and waits
   for the application. Gives up when the echo is not complete within the
   deadline, generous for a loaded machine (16 MiB take about 20 s alone under qemu).
     serial-peer APP LINES LENGTH
   With a fourth argument, "wait" or "close", it instead asks the application
   to write LENGTH bytes of its pattern and close the port, with XmitWait
   first or not, reads them in bursts with pauses between, as a slow peer
   does, and says how many arrived in order.
     serial-peer APP 0 LENGTH wait|close */
#include <errno.h>
#include <signal.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum { kDeadlineSeconds = 300 };

static char* Expected(long lines, long length, size_t* size) {
  *size = (size_t)lines * (size_t)(length + 1);
  char* bytes = malloc(*size);
  size_t at = 0;
  for (long line = 0; line < lines; ++line) {
    for (long i = 0; i < length; ++i) {
      int value = (int)((line * 31 + i * 7) % 254) + 1; /* 1..254, never NUL */
      if (value == '\n') value = 255;
      bytes[at++] = (char)value;
    }
    bytes[at++] = '\n';
  }
  return bytes;
}

/* The terminal layer moves bytes on in the kernel's own time: under load a
   non-blocking write can find its buffer full although the application has
   read everything, so the line is written as the buffer takes it. */
static int WriteWhole(int fd, const char* text) {
  size_t done = 0;
  const size_t size = strlen(text);
  for (int tries = 0; done < size && tries < 100; ++tries) {
    struct pollfd ready = {fd, POLLOUT, 0};
    poll(&ready, 1, 100);
    const ssize_t n = write(fd, text + done, size - done);
    if (n > 0) done += (size_t)n;
  }
  return done == size;
}

static pid_t StartApplication(const char* app, const char* slavePath) {
  const pid_t child = fork();
  if (child == 0) {
    execl(app, app, slavePath, (char*)NULL);
    _exit(127);
  }
  return child;
}

/* Reads in bursts until the slave side is closed and empty; the count of
   pattern bytes that arrived in order. */
static size_t ReadTail(int master, size_t wanted, time_t start) {
  size_t got = 0;
  char buffer[65536];
  while (time(NULL) - start < kDeadlineSeconds) {
    usleep(200000);
    struct pollfd ready = {master, POLLIN, 0};
    poll(&ready, 1, 1000);
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n < 0 && errno == EAGAIN) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (got < wanted && buffer[i] == (char)('a' + got % 26)) ++got;
    }
  }
  return got;
}

static int PlayTail(const char* app, long length, const char* how) {
  int master, slave;
  char slavePath[256];
  if (openpty(&master, &slave, slavePath, NULL, NULL) != 0) return 3;
  fcntl(master, F_SETFL, O_NONBLOCK);
  fflush(stdout);
  const pid_t child = StartApplication(app, slavePath);
  const time_t start = time(NULL);
  struct termios settings;
  while (tcgetattr(slave, &settings) == 0 && (settings.c_lflag & ICANON) && time(NULL) - start < kDeadlineSeconds) {
    usleep(10000);
  }
  /* The slave side closes with the application, so that a read then ends. */
  close(slave);
  char request[64];
  snprintf(request, sizeof request, "write %ld %s\n", length, how);
  if (!WriteWhole(master, request)) return 1;
  const size_t got = ReadTail(master, (size_t)length, start);
  int status = 0;
  waitpid(child, &status, 0);
  printf("peer: %zu of %ld bytes arrived\n", got, length);
  return got == (size_t)length && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
  if (argc == 5) return PlayTail(argv[1], strtol(argv[3], NULL, 10), argv[4]);
  if (argc != 4) return 2;
  const long lines = strtol(argv[2], NULL, 10);
  const long length = strtol(argv[3], NULL, 10);
  if (lines < 1 || lines > 1000000 || length < 1 || length > 65535) return 2;
  int master, slave;
  char slavePath[256];
  if (openpty(&master, &slave, slavePath, NULL, NULL) != 0) return 3;
  fcntl(master, F_SETFL, O_NONBLOCK);
  size_t size;
  char* expected = Expected(lines, length, &size);
  char* received = malloc(size);
  fflush(stdout);
  const pid_t app = StartApplication(argv[1], slavePath);
  size_t sent = 0, got = 0;
  const time_t start = time(NULL);
  /* Until the port is open and raw, the terminal would echo and edit lines itself. */
  struct termios settings;
  while (tcgetattr(slave, &settings) == 0 && (settings.c_lflag & ICANON) && time(NULL) - start < kDeadlineSeconds) {
    usleep(10000);
  }
  while (got < size && time(NULL) - start < kDeadlineSeconds) {
    struct pollfd ready = {master, POLLIN | (sent < size ? POLLOUT : 0), 0};
    poll(&ready, 1, 1000);
    if (sent < size) {
      const ssize_t n = write(master, expected + sent, size - sent);
      if (n > 0) sent += (size_t)n;
    }
    const ssize_t n = read(master, received + got, size - got);
    if (n > 0) got += (size_t)n;
  }
  /* After a shortfall a line end first ends whatever partial line the application holds. */
  const char* quitLine = got == size ? "quit\n" : "\nquit\n";
  const int quit = WriteWhole(master, quitLine);
  int status = 0;
  for (int waited = 0; waited < 100 && waitpid(app, &status, WNOHANG) == 0; ++waited) usleep(100000);
  if (waitpid(app, &status, WNOHANG) == 0) {
    kill(app, SIGKILL);
    waitpid(app, &status, 0);
  }
  if (!quit) perror("quit");
  const int same = got == size && memcmp(expected, received, size) == 0;
  free(expected);
  free(received);
  if (!same) {
    printf("peer: %zu of %zu bytes came back, %s\n", got, size,
           got == size ? "different" : "not within the deadline");
    return 1;
  }
  printf("peer: %ld lines came back unchanged\n", lines);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
