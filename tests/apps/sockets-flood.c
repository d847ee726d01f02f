/* One fast peer must not hold the main loop. The application's own libc
   threads play two peers on loopback: one floods the TCPSocket "flooded" with
   writes of 1 MiB as fast as it takes them, and the application throws what
   arrives away; the other sends one byte every 20 ms to the TCPSocket
   "echoing", which writes it back, and times each echo. A Timer of 10 ms
   counts its calls meanwhile. When the rounds are done, standard output says
   whether the echo's median and the timer's share of its calls stayed within
   generous bounds, and standard error gives the figures. */
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>

#include "loopback.h"

int LibcNanosleep(const struct timespec* wanted, struct timespec* left) KQ_LIBRARY_FUNCTION("libc.so.6", "nanosleep");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void LibcFree(void* bytes) KQ_LIBRARY_FUNCTION("libc.so.6", "free");
int LibcDprintf(int descriptor, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "dprintf");

KQ_STRING_CONSTANT(floodedName, KQ_ENCODING_ASCII, "FloodedSocket");
KQ_STRING_CONSTANT(echoingName, KQ_ENCODING_ASCII, "EchoingSocket");
KQ_STRING_CONSTANT(tickerName, KQ_ENCODING_ASCII, "Ticker");
KQ_STRING_CONSTANT(windowTitle, KQ_ENCODING_ASCII, "Flood");

enum { kTimerPeriodMs = 10 };
enum { kRounds = 150, kRoundIntervalMs = 20, kEchoWaitMs = 5000, kFloodWrite = 1 << 20 };
/* Far above what a main loop that lets others in gives even on a loaded
   machine (a few milliseconds), far below what one source holding the loop
   gave (hundreds). */
enum { kMedianBoundMs = 100, kTimerShareBoundPercent = 40 };
/* What one DataAvailable brings at most: a wake that reads on while the
   peer keeps sending holds the loop for as long as its bytes take. */
enum { kLargestReadBound = 1 << 20 };

static int gFloodListener = -1, gPingListener = -1;
static unsigned long gFloodThread, gPingThread;
static KQObject* gFlooded;
static KQObject* gEchoing;
static KQObject* gTicker;

/* Written by the threads, read by the main thread's Timer. */
static volatile int gStop, gPingStarted, gPingDone;
static int gPingStartUs, gPingEndUs;
static int gEchoUs[kRounds];
static int gRoundsEchoed;
static volatile uint32_t gFloodedMiB;

static int gTimerCalls;
static int gFloodDamaged;
static uint32_t gLargestRead;

static void NoControls(KQObject* window);
static void FloodWindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const MainWindowDesign design = {KQ_STRING(windowTitle), 200, 100, (void*)NoControls, (void*)FloodWindowOpen, 0};
  RunMainWindowApplication(&design);
}


static void SleepMs(int milliseconds) {
  const struct timespec wanted = {milliseconds / 1000, (long)(milliseconds % 1000) * 1000000};
  LibcNanosleep(&wanted, 0);
}

static void* Flood(void* unused) {
  (void)unused;
  const int connection = LibcAccept(gFloodListener, 0, 0);
  char* bytes = LibcMalloc(kFloodWrite);
  LibcMemset(bytes, 'f', kFloodWrite);
  uint32_t sent = 0;
  while (!gStop) {
    const int n = LibcSend(connection, bytes, kFloodWrite, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += (uint32_t)n;
    gFloodedMiB = sent >> 20;
  }
  LibcFree(bytes);
  LibcClose(connection);
  return 0;
}

static void* Ping(void* unused) {
  (void)unused;
  const int connection = LibcAccept(gPingListener, 0, 0);
  /* The flood is under way before the first round. */
  while (gFloodedMiB < 8 && !gStop) SleepMs(kRoundIntervalMs);
  gPingStartUs = NowUs();
  gPingStarted = 1;
  for (int round = 0; round < kRounds; ++round) {
    SleepMs(kRoundIntervalMs);
    const char byte = (char)round;
    const int sentAt = NowUs();
    if (LibcSend(connection, &byte, 1, MSG_NOSIGNAL) != 1) break;
    struct pollfd readable = {connection, POLLIN, 0};
    char back = 0;
    if (LibcPoll(&readable, 1, kEchoWaitMs) != 1 || LibcRecv(connection, &back, 1, 0) != 1 || back != byte) break;
    gEchoUs[round] = NowUs() - sentAt;
    gRoundsEchoed = round + 1;
  }
  gPingEndUs = NowUs();
  gPingDone = 1;
  LibcClose(connection);
  return 0;
}

static int Percentile(int percent) {
  for (int i = 1; i < gRoundsEchoed; ++i) {
    for (int j = i; j > 0 && gEchoUs[j - 1] > gEchoUs[j]; --j) {
      const int swap = gEchoUs[j];
      gEchoUs[j] = gEchoUs[j - 1];
      gEchoUs[j - 1] = swap;
    }
  }
  return gEchoUs[(gRoundsEchoed - 1) * percent / 100];
}

static void Finish(void) {
  const int medianUs = Percentile(50);
  const int slowestUs = Percentile(99);
  const int calls = (gPingEndUs - gPingStartUs) / (kTimerPeriodMs * 1000);
  LibcDprintf(2, "flood: echo median %d.%03d ms, p99 %d.%03d ms of %d rounds; timer %d of %d calls; %u MiB flooded, at most %u bytes at once\n",
              medianUs / 1000, medianUs % 1000, slowestUs / 1000, slowestUs % 1000, gRoundsEchoed, gTimerCalls, calls,
              (unsigned)gFloodedMiB, (unsigned)gLargestRead);
  LibcPrintf("flood: every round echoed: %s\n", gRoundsEchoed == kRounds ? "yes" : "no");
  LibcPrintf("flood: every flooded byte came whole: %s\n", gFloodDamaged == 0 ? "yes" : "no");
  LibcPrintf("flood: at most %d bytes at each DataAvailable: %s\n", kLargestReadBound,
             gLargestRead <= kLargestReadBound ? "yes" : "no");
  LibcPrintf("flood: echo median within %d ms: %s\n", kMedianBoundMs, medianUs <= kMedianBoundMs * 1000 ? "yes" : "no");
  LibcPrintf("flood: the timer ran at least %d%% of its calls: %s\n", kTimerShareBoundPercent,
             gTimerCalls * 100 >= calls * kTimerShareBoundPercent ? "yes" : "no");
  LibcFflush(0);
  gStop = 1;
  socketClose(gFlooded);
  socketClose(gEchoing);
  LibcPthreadJoin(gFloodThread, 0);
  LibcPthreadJoin(gPingThread, 0);
  LibcClose(gFloodListener);
  LibcClose(gPingListener);
  RuntimeUnlockObject(gFlooded);
  RuntimeUnlockObject(gEchoing);
  /* Held by its own firing, the timer goes once this call returns. */
  RuntimeUnlockObject(gTicker);
  CloseMainWindow();
}

static void Tick(KQObject* timer) {
  (void)timer;
  if (gStop) return;
  if (gPingStarted && !gPingDone) ++gTimerCalls;
  if (gPingDone) Finish();
}

/* The application looks at every byte it gets, as one that parses its input
   would: the longer a wake's bytes, the longer the main loop waits for it. */
static void CheckFlood(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  const char* bytes = StringToCString(got);
  uint32_t length = 0;
  for (; bytes[length]; ++length) {
    if (bytes[length] != 'f') ++gFloodDamaged;
  }
  if (length > gLargestRead) gLargestRead = length;
  RuntimeUnlockString(got);
}

static void SocketError(KQObject* socket) {
  /* The echoing peer leaves once its rounds are done. */
  if (!gPingDone) Say("flood: a socket failed with %d", socketLastErrorCode(socket, 0));
}

static void FloodWindowOpen(KQObject* window) {
  (void)window;
  int floodPort = 0, pingPort = 0;
  gFloodListener = LoopbackListener(&floodPort);
  gPingListener = LoopbackListener(&pingPort);
  if (gFloodListener < 0 || gPingListener < 0) {
    Say("flood: no loopback listener", 0);
    CloseMainWindow();
    return;
  }
  LibcPthreadCreate(&gFloodThread, 0, Flood, 0);
  LibcPthreadCreate(&gPingThread, 0, Ping, 0);
  gFlooded = ConnectedSocket(KQ_STRING(floodedName), (void*)CheckFlood, (void*)SocketError, floodPort);
  gEchoing = ConnectedSocket(KQ_STRING(echoingName), (void*)EchoBack, (void*)SocketError, pingPort);
  gTicker = RuntimeNewObject(NewTimerSubclass(KQ_STRING(tickerName), Tick));
  StartTimer(gTicker, kTimerPeriodMs, KQ_TIMER_MULTIPLE);
}

static void NoControls(KQObject* window) { (void)window; }

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
