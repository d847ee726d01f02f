/* A scripted debugging front end: it listens where the run-time's debugger
   link connects, starts the debuggee, and plays a script of send and expect
   steps against it.
     frontend [--tcp] SCRIPT [NAME=VALUE...] -- DEBUGGEE [ARGUMENT...]
   The fixed local-domain path and TCP port are made private first: a mount
   namespace whose /tmp holds everything of the shared one but the link's
   path (the clone, its build and the scratch folders may all lie under
   /tmp), or a network namespace with loopback up. Without namespaces it
   exits with 77 (skipped).

   Script lines (blank lines and lines starting with "#" are skipped):
     listen [UID]            listen on the path or the port, as the user UID
                             when given
     peer-listen             listen on a loopback TCP port of its own, given
                             to the debuggee as KQ_PEER_PORT
     peer-send TEXT          take the debuggee's connection to that port (once)
                             and write TEXT there
     serial-open             open a pseudo-terminal whose device is given to
                             the debuggee as KQ_SERIAL_PATH
     serial-send TEXT        write TEXT to the pseudo-terminal
     start                   start the debuggee
     start-refused           start the debuggee and wait until the TCP port,
                             where nobody listens yet, refused its first try
     accept                  take the debuggee's connection
     send TEXT               write TEXT and a carriage return in one write
     write TEXT              write TEXT as it is
     expect TEXT             the next line is TEXT
     expect-prefix TEXT      the next line starts with TEXT
     capture NAME TEXT       the next line starts with TEXT; the rest is NAME
     lines TEXT MIN MAX      between MIN and MAX lines that start with TEXT
     cpu PERCENT MS          the debuggee uses under PERCENT of a CPU over MS
     close                   close the link
     status N                the debuggee ends with exit status N
   In TEXT, \r, \n, \s (a blank) and \\ stand for themselves, and {NAME},
   {NAME+HEX} and {NAME|HEX} give the value of NAME (hexadecimal), plus HEX or
   with the bits of HEX set, as 8 upper-case digits; {#NAME} gives it without
   leading zeros. Every wait gives up after 60 s. On a failing step it prints
   the script line and what it saw, kills the debuggee and exits with 1. */
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "support/PrivateTmp.h"

enum { kDeadlineMs = 60000, kSkipped = 77, kMaxNames = 64, kTextRoom = 4096 };

static const char* const kLocalPath = "/tmp/KQLocalDebug";
static const char* const kLocalName = "KQLocalDebug";
static const int kTCPPort = 13897;

typedef struct Name {
  char name[32];
  char value[64];
} Name;

static Name gNames[kMaxNames];
static int gNameCount;
static int gTCP;
static int gListener = -1, gLink = -1;
static int gPeerListener = -1, gPeer = -1;
static int gSerial = -1;
static pid_t gDebuggee = -1;
static char** gDebuggeeArguments;
static char gPending[1 << 16];
static size_t gPendingLength;
static const char* gScriptPath;
static int gScriptLine;

static void Fail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  fprintf(stderr, "frontend: %s:%d: ", gScriptPath, gScriptLine);
  vfprintf(stderr, format, arguments);
  fputc('\n', stderr);
  va_end(arguments);
  if (gDebuggee > 0) kill(gDebuggee, SIGKILL);
  exit(1);
}

static long long NowMs(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void Define(const char* name, const char* value) {
  for (int i = 0; i < gNameCount; ++i) {
    if (strcmp(gNames[i].name, name) == 0) {
      snprintf(gNames[i].value, sizeof gNames[i].value, "%s", value);
      return;
    }
  }
  if (gNameCount == kMaxNames || strlen(name) >= sizeof gNames[0].name) Fail("no room for the name %s", name);
  snprintf(gNames[gNameCount].name, sizeof gNames[0].name, "%s", name);
  snprintf(gNames[gNameCount].value, sizeof gNames[0].value, "%s", value);
  ++gNameCount;
}

static const char* Lookup(const char* name) {
  for (int i = 0; i < gNameCount; ++i) {
    if (strcmp(gNames[i].name, name) == 0) return gNames[i].value;
  }
  Fail("no value named %s", name);
  return "";
}

/* One {...} reference, given without its braces. */
static void Substitute(const char* reference, char* out, size_t room) {
  const int shortForm = reference[0] == '#';
  if (shortForm) ++reference;
  char name[32];
  size_t length = strcspn(reference, "+|");
  if (length >= sizeof name) Fail("name too long in {%s}", reference);
  memcpy(name, reference, length);
  name[length] = 0;
  uint32_t value = (uint32_t)strtoul(Lookup(name), NULL, 16);
  if (reference[length] == '+') value += (uint32_t)strtoul(reference + length + 1, NULL, 16);
  if (reference[length] == '|') value |= (uint32_t)strtoul(reference + length + 1, NULL, 16);
  snprintf(out, room, shortForm ? "%X" : "%08X", value);
}

/* The script's text with its escapes and references replaced. */
static size_t Expand(const char* text, char* out) {
  size_t n = 0;
  for (const char* p = text; *p && n < kTextRoom - 16; ++p) {
    if (*p == '\\' && p[1]) {
      ++p;
      out[n++] = *p == 'r' ? '\r' : *p == 'n' ? '\n' : *p == 's' ? ' ' : *p;
    } else if (*p == '{') {
      const char* end = strchr(p, '}');
      if (!end) Fail("unclosed {");
      char reference[64];
      snprintf(reference, sizeof reference, "%.*s", (int)(end - p - 1), p + 1);
      char value[16];
      Substitute(reference, value, sizeof value);
      n += (size_t)snprintf(out + n, kTextRoom - n, "%s", value);
      p = end;
    } else {
      out[n++] = *p;
    }
  }
  out[n] = 0;
  return n;
}

static int WaitReadable(int descriptor, long long deadline) {
  struct pollfd entry = {descriptor, POLLIN, 0};
  long long left;
  while ((left = deadline - NowMs()) > 0) {
    int ready = poll(&entry, 1, (int)left);
    if (ready > 0) return 1;
    if (ready < 0 && errno != EINTR) return 0;
  }
  return 0;
}

/* The next line without its carriage return; false when the link ended or
   nothing came in time. */
static int ReadLine(char* line, size_t room) {
  const long long deadline = NowMs() + kDeadlineMs;
  char* end;
  while (!(end = memchr(gPending, '\r', gPendingLength))) {
    if (gPendingLength == sizeof gPending || !WaitReadable(gLink, deadline)) return 0;
    ssize_t n = read(gLink, gPending + gPendingLength, sizeof gPending - gPendingLength);
    if (n <= 0) return 0;
    gPendingLength += (size_t)n;
  }
  size_t length = (size_t)(end - gPending);
  if (length >= room) Fail("a line of %zu bytes", length);
  memcpy(line, gPending, length);
  line[length] = 0;
  gPendingLength -= length + 1;
  memmove(gPending, end + 1, gPendingLength);
  return 1;
}

static void ExpectLine(char* line, size_t room) {
  if (!ReadLine(line, room)) Fail("no line came (link ended or 60 s passed)");
}

static int StartsWith(const char* line, const char* prefix) { return strncmp(line, prefix, strlen(prefix)) == 0; }

static int LoopbackUp(void) {
  int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  struct ifreq request;
  memset(&request, 0, sizeof request);
  strcpy(request.ifr_name, "lo");
  int up = control >= 0 && ioctl(control, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  up = up && ioctl(control, SIOCSIFFLAGS, &request) == 0;
  if (control >= 0) close(control);
  return up;
}

/* True once the path or port is private; false where no namespace may be made. */
static int PrivateNamespace(void) {
  if (gTCP) return unshare(CLONE_NEWNET) == 0 && LoopbackUp();
  const enum PrivateTmpResult made = MakePrivateTmp(kLocalName);
  if (made == kPrivateTmpIncomplete) Fail("the link's path could not be made private without hiding the rest of /tmp");
  return made == kPrivateTmpMade;
}

static void Listen(int user) {
  if (user >= 0 && seteuid((uid_t)user) != 0) Fail("seteuid: %s", strerror(errno));
  if (gTCP) {
    struct sockaddr_in address = {.sin_family = AF_INET, .sin_port = htons(kTCPPort)};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    gListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(gListener, (struct sockaddr*)&address, sizeof address) != 0) Fail("bind: %s", strerror(errno));
  } else {
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    strcpy(address.sun_path, kLocalPath);
    gListener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(gListener, (struct sockaddr*)&address, sizeof address) != 0) Fail("bind: %s", strerror(errno));
  }
  if (listen(gListener, 1) != 0) Fail("listen: %s", strerror(errno));
  if (user >= 0 && seteuid(0) != 0) Fail("seteuid: %s", strerror(errno));
}

static void PeerListen(void) {
  struct sockaddr_in address = {.sin_family = AF_INET};
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  gPeerListener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (bind(gPeerListener, (struct sockaddr*)&address, sizeof address) != 0 || listen(gPeerListener, 1) != 0 ||
      getsockname(gPeerListener, (struct sockaddr*)&address, &length) != 0) {
    Fail("peer listener: %s", strerror(errno));
  }
  char port[16];
  snprintf(port, sizeof port, "%d", ntohs(address.sin_port));
  setenv("KQ_PEER_PORT", port, 1);
}

static void PeerSend(const char* text, size_t length) {
  if (gPeer < 0) {
    if (!WaitReadable(gPeerListener, NowMs() + kDeadlineMs)) Fail("the debuggee never connected to the peer port");
    gPeer = accept4(gPeerListener, NULL, NULL, SOCK_CLOEXEC);
    if (gPeer < 0) Fail("accept: %s", strerror(errno));
  }
  if (write(gPeer, text, length) != (ssize_t)length) Fail("peer write: %s", strerror(errno));
}

static void SerialOpen(void) {
  gSerial = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (gSerial < 0 || grantpt(gSerial) != 0 || unlockpt(gSerial) != 0) Fail("pseudo-terminal: %s", strerror(errno));
  setenv("KQ_SERIAL_PATH", ptsname(gSerial), 1);
}

static void Start(void) {
  gDebuggee = fork();
  if (gDebuggee < 0) Fail("fork: %s", strerror(errno));
  if (gDebuggee == 0) {
    execv(gDebuggeeArguments[0], gDebuggeeArguments);
    _exit(127);
  }
}

/* The port's answer to a try while nobody listens is a reset, seen on the
   loopback interface of the private namespace; the tap opens before the
   debuggee starts, so that its first try cannot pass unseen. */
static void StartRefused(void) {
  if (!gTCP) Fail("start-refused watches the TCP port");
  struct sockaddr_ll where = {.sll_family = AF_PACKET, .sll_protocol = htons(ETH_P_IP)};
  where.sll_ifindex = (int)if_nametoindex("lo");
  int tap = socket(AF_PACKET, SOCK_DGRAM | SOCK_CLOEXEC, htons(ETH_P_IP));
  if (tap < 0 || bind(tap, (struct sockaddr*)&where, sizeof where) != 0) Fail("packet socket: %s", strerror(errno));
  Start();
  const long long deadline = NowMs() + kDeadlineMs;
  for (;;) {
    unsigned char packet[128];
    if (!WaitReadable(tap, deadline)) Fail("the debuggee never tried the port");
    const ssize_t n = recv(tap, packet, sizeof packet, 0);
    const size_t header = n > 0 ? (size_t)(packet[0] & 0x0F) * 4 : 0;
    if (n < 20 || packet[9] != IPPROTO_TCP || (size_t)n < header + 14) continue;
    const unsigned char* tcp = packet + header;
    const int source = tcp[0] << 8 | tcp[1], reset = tcp[13] & 0x04;
    if (source == kTCPPort && reset) break;
  }
  close(tap);
}

static void Accept(void) {
  if (!WaitReadable(gListener, NowMs() + kDeadlineMs)) Fail("the debuggee never connected");
  gLink = accept4(gListener, NULL, NULL, SOCK_CLOEXEC);
  if (gLink < 0) Fail("accept: %s", strerror(errno));
}

static void Write(const char* bytes, size_t length) {
  if (write(gLink, bytes, length) != (ssize_t)length) Fail("write: %s", strerror(errno));
}

/* The debuggee's user and system CPU time in clock ticks. */
static long long CPUTicks(void) {
  char path[64], text[1024];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)gDebuggee);
  FILE* file = fopen(path, "r");
  if (!file) Fail("cannot read %s", path);
  size_t n = fread(text, 1, sizeof text - 1, file);
  fclose(file);
  text[n] = 0;
  /* Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15. */
  const char* p = strrchr(text, ')');
  unsigned long long user = 0, system = 0;
  if (!p || sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &user, &system) != 2) {
    Fail("cannot parse %s", path);
  }
  return (long long)(user + system);
}

/* Measures over at least the given time: a busy-polling program would use
   far more than the bound, and a loaded machine only lowers the share. */
static void CheckCPU(double percent, long long milliseconds) {
  const long long ticksPerSecond = sysconf(_SC_CLK_TCK);
  const long long start = NowMs(), startTicks = CPUTicks();
  while (NowMs() - start < milliseconds) {
    struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
  const double used = (double)(CPUTicks() - startTicks) * 1000.0 / (double)ticksPerSecond;
  const double share = used * 100.0 / (double)(NowMs() - start);
  if (share >= percent) Fail("the stopped debuggee used %.1f %% of a CPU", share);
}

static void CheckStatus(int want) {
  const long long deadline = NowMs() + kDeadlineMs;
  int status = 0;
  pid_t ended;
  while ((ended = waitpid(gDebuggee, &status, WNOHANG)) == 0 && NowMs() < deadline) {
    struct timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
  if (ended != gDebuggee) Fail("the debuggee did not end");
  gDebuggee = -1;
  if (!WIFEXITED(status)) Fail("the debuggee ended by signal %d", WTERMSIG(status));
  if (WEXITSTATUS(status) != want) Fail("the debuggee's exit status was %d", WEXITSTATUS(status));
}

static void Run(char* command, char* rest) {
  char text[kTextRoom], line[kTextRoom];
  if (strcmp(command, "listen") == 0) {
    Listen(rest[0] ? atoi(rest) : -1);
  } else if (strcmp(command, "peer-listen") == 0) {
    PeerListen();
  } else if (strcmp(command, "peer-send") == 0) {
    PeerSend(text, Expand(rest, text));
  } else if (strcmp(command, "serial-open") == 0) {
    SerialOpen();
  } else if (strcmp(command, "serial-send") == 0) {
    const size_t length = Expand(rest, text);
    if (write(gSerial, text, length) != (ssize_t)length) Fail("serial write: %s", strerror(errno));
  } else if (strcmp(command, "start") == 0) {
    Start();
  } else if (strcmp(command, "start-refused") == 0) {
    StartRefused();
  } else if (strcmp(command, "accept") == 0) {
    Accept();
  } else if (strcmp(command, "send") == 0 || strcmp(command, "write") == 0) {
    size_t n = Expand(rest, text);
    if (command[0] == 's') text[n++] = '\r';
    Write(text, n);
  } else if (strcmp(command, "expect") == 0 || strcmp(command, "expect-prefix") == 0) {
    Expand(rest, text);
    ExpectLine(line, sizeof line);
    const int matches = command[6] ? StartsWith(line, text) : strcmp(line, text) == 0;
    if (!matches) Fail("got [%s], expected [%s]", line, text);
  } else if (strcmp(command, "capture") == 0) {
    char* name = strtok(rest, " ");
    Expand(name + strlen(name) + 1, text);
    ExpectLine(line, sizeof line);
    if (!StartsWith(line, text)) Fail("got [%s], expected it to start with [%s]", line, text);
    Define(name, line + strlen(text));
  } else if (strcmp(command, "lines") == 0) {
    int minimum = 0, maximum = 0, count = 0;
    char prefix[64];
    if (sscanf(rest, "%63s %d %d", prefix, &minimum, &maximum) != 3) Fail("lines TEXT MIN MAX");
    Expand(prefix, text);
    /* The line after the run goes back in front of what is pending. */
    for (;;) {
      ExpectLine(line, sizeof line);
      if (!StartsWith(line, text)) break;
      ++count;
    }
    size_t length = strlen(line);
    memmove(gPending + length + 1, gPending, gPendingLength);
    memcpy(gPending, line, length);
    gPending[length] = '\r';
    gPendingLength += length + 1;
    if (count < minimum || count > maximum) Fail("%d lines of [%s], expected %d to %d", count, text, minimum, maximum);
  } else if (strcmp(command, "cpu") == 0) {
    double percent = 0;
    long long milliseconds = 0;
    if (sscanf(rest, "%lf %lld", &percent, &milliseconds) != 2) Fail("cpu PERCENT MS");
    CheckCPU(percent, milliseconds);
  } else if (strcmp(command, "close") == 0) {
    close(gLink);
    gLink = -1;
  } else if (strcmp(command, "status") == 0) {
    CheckStatus(atoi(rest));
  } else {
    Fail("unknown command %s", command);
  }
}

static void RunScript(FILE* script) {
  char line[kTextRoom];
  while (fgets(line, sizeof line, script)) {
    ++gScriptLine;
    line[strcspn(line, "\n")] = 0;
    if (line[0] == 0 || line[0] == '#') continue;
    char* rest = strchr(line, ' ');
    if (rest) *rest++ = 0;
    Run(line, rest ? rest : line + strlen(line));
  }
}

int main(int argc, char** argv) {
  int i = 1;
  if (i < argc && strcmp(argv[i], "--tcp") == 0) gTCP = 1, ++i;
  if (i >= argc) return 2;
  gScriptPath = argv[i++];
  for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
    char* equals = strchr(argv[i], '=');
    if (!equals) return 2;
    *equals = 0;
    Define(argv[i], equals + 1);
  }
  if (i + 1 >= argc) return 2;
  gDebuggeeArguments = argv + i + 1;
  FILE* script = fopen(gScriptPath, "r");
  if (!script) return 2;
  signal(SIGPIPE, SIG_IGN);
  if (!PrivateNamespace()) return kSkipped;
  RunScript(script);
  fclose(script);
  if (gDebuggee > 0) Fail("the script ended before the debuggee");
  return 0;
}
