/* A stream peer that misbehaves as its first argument says, toward the one
   connection it accepts on 127.0.0.1. Every script sends the pattern's first
   COUNT (second argument) bytes, if any, and then:
     trickle    one byte per write, then an orderly close;
     split      writes of random sizes (1 to 65,536 bytes), then an orderly close;
     half-close shuts its sending side and reads until the other side closes;
     reset      waits for a "reset" line on standard input, then resets;
     never-read never reads: its receive window fills and stays full;
     refuse     binds a port and never listens, so connecting is refused.
   It prints "sent" once its bytes are out and leaves when standard input ends
   (a connection with unread bytes then ends in a reset). */
#define _GNU_SOURCE /* accept4 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PeerSupport.h"

static uint8_t* PatternOf(size_t count) {
  uint8_t* bytes = malloc(count ? count : 1);
  uint32_t state = PEER_PATTERN_SEED;
  PeerPatternFill(bytes, count, &state);
  return bytes;
}

/* Writes of at most largest bytes each, of random sizes when random is set. */
static void SendInPieces(int connection, const uint8_t* bytes, size_t count, size_t largest, int random) {
  srand(7);
  while (count > 0) {
    size_t piece = random ? 1 + (size_t)rand() % largest : largest;
    if (piece > count) piece = count;
    if (!PeerWriteAll(connection, bytes, piece)) return;
    bytes += piece;
    count -= piece;
  }
}

static void ReadUntilClosed(int connection) {
  char buffer[65536];
  while (recv(connection, buffer, sizeof buffer, 0) > 0) {
  }
}

static void Reset(int connection) {
  const struct linger abort = {1, 0};
  setsockopt(connection, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(connection);
}

/* Returns at the wanted line, or at the end of standard input (wanted nil: only there). */
static void WaitForCommand(const char* wanted) {
  for (const char* command = PeerNextCommand(); command; command = PeerNextCommand()) {
    if (wanted && strcmp(command, wanted) == 0) return;
  }
}

static void Announce(const char* what) {
  printf("%s\n", what);
  fflush(stdout);
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const char* script = argv[1];
  const size_t count = argc > 2 ? strtoul(argv[2], 0, 10) : 0;
  const int refuse = strcmp(script, "refuse") == 0;
  const int listener = PeerLoopbackSocket(SOCK_STREAM, !refuse);
  PeerAnnouncePort(listener);
  if (refuse) {
    WaitForCommand(0);
    return 0;
  }
  const int connection = accept4(listener, 0, 0, SOCK_CLOEXEC);
  if (connection < 0) return 1;
  uint8_t* bytes = PatternOf(count);
  const int trickle = strcmp(script, "trickle") == 0;
  SendInPieces(connection, bytes, count, trickle ? 1 : 65536, strcmp(script, "split") == 0);
  Announce("sent");
  if (trickle || strcmp(script, "split") == 0) {
    close(connection);
  } else if (strcmp(script, "half-close") == 0) {
    shutdown(connection, SHUT_WR);
    ReadUntilClosed(connection);
  } else if (strcmp(script, "reset") == 0) {
    WaitForCommand("reset");
    Reset(connection);
    Announce("reset");
  }
  WaitForCommand(0);
  free(bytes);
  return 0;
}
