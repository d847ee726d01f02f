/* A console application built for debugging, as a debug build of compiled
   code is: DebugRuntimeInit in place of RuntimeInit, an explicit
   RuntimeDebuggerBreak first, and one 5-byte DebuggerHook call per statement.
   Each statement first stores its number in the shared record, so that the
   front end reads where the program stopped; statements are numbered in the
   order their calls appear in the code, which is the order of the hook's call
   sites that kqpack --dump lists.

   It holds a second thread, a repeating timer, a TCPSocket connected to the
   front end's loopback port KQ_PEER_PORT, a serial port open on the front
   end's pseudo-terminal KQ_SERIAL_PATH, a watched object, an exception, an
   EndException, a failing check and a deep stack. With KQ_MODE=tcp the front
   end is "localhost" (TCP); otherwise the local-domain socket. */
#include "appsupport.h"

/* First in the data block: the front end reads it at the data block's base. */
struct Shared {
  int32_t answer;     /* +0: 0x2A */
  int32_t where;      /* +4: the statement last reached */
  KQObject* watched;  /* +8: the object the front end watches */
  int32_t timerFired; /* +12: the timer's Action count */
  int32_t workerStop; /* +16: set when the worker may end */
  int32_t peerConnected; /* +20: the TCPSocket's Connected came */
  int32_t peerData;      /* +24: the TCPSocket's DataAvailable count */
  int32_t serialData;    /* +28: the serial port's DataAvailable count */
  KQObject* stray;       /* +32: the exception only the front end raises */
  int32_t strays;        /* +36: exceptions caught that the program never raised */
  KQObject* lastRaised;  /* +40: the exception the program raised last */
  void* wide;            /* +44: 16 MiB the front end may read at once */
} gShared = {0x2A, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

KQ_STRING_CONSTANT(localhostText, KQ_ENCODING_ASCII, "localhost");
KQ_STRING_CONSTANT(threadName, KQ_ENCODING_ASCII, "Thread");
KQ_STRING_CONSTANT(runName, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(workerName, KQ_ENCODING_ASCII, "Worker");
KQ_STRING_CONSTANT(gadgetName, KQ_ENCODING_ASCII, "Gadget");
KQ_STRING_CONSTANT(tickerName, KQ_ENCODING_ASCII, "Ticker");
KQ_STRING_CONSTANT(exceptionName, KQ_ENCODING_ASCII, "RuntimeException");
KQ_STRING_CONSTANT(oopsName, KQ_ENCODING_ASCII, "Oops");
KQ_STRING_CONSTANT(strayName, KQ_ENCODING_ASCII, "Stray");
KQ_STRING_CONSTANT(endExceptionName, KQ_ENCODING_ASCII, "EndException");
KQ_STRING_CONSTANT(socketCoreName, KQ_ENCODING_ASCII, "SocketCore");
KQ_STRING_CONSTANT(tcpSocketName, KQ_ENCODING_ASCII, "TCPSocket");
KQ_STRING_CONSTANT(peerName, KQ_ENCODING_ASCII, "Peer");
KQ_STRING_CONSTANT(loopbackText, KQ_ENCODING_ASCII, "127.0.0.1");
KQ_STRING_CONSTANT(serialName, KQ_ENCODING_ASCII, "Serial");
KQ_STRING_CONSTANT(lineName, KQ_ENCODING_ASCII, "Line");

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
int LibcAtoi(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "atoi");
void* LibcCalloc(uint32_t count, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "calloc");

enum { kStackDepth = 100, kDataAvailableRow = 0, kConnectedRow = 3 };

static void Callee(void);
static void Recurse(int32_t depth);
static KQObject* StartWorker(void);
static KQObject* StartTicker(void);
static KQObject* ConnectPeer(void);
static KQObject* OpenLine(void);
static KQObject* NewException(KQString* name);
static void RaiseOops(void);
static void RaiseEnd(void);

#define STATEMENT(n)   \
  do {                 \
    gShared.where = n; \
    DebuggerHook();    \
  } while (0)

void Main(void) {
  DebugRuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  const char* mode = LibcGetenv("KQ_MODE");
  if (mode && LibcStrcmp(mode, "tcp") == 0) RemoteDebuggerStartup(KQ_STRING(localhostText));
  KQObject* worker = StartWorker();
  gShared.watched = RuntimeNewObject(NewClass(0, KQ_STRING(gadgetName), 24, 0, 0));
  gShared.stray = NewException(KQ_STRING(strayName));
  gShared.wide = LibcCalloc(16 << 20, 1);
  RuntimeDebuggerBreak();
  STATEMENT(1);
  STATEMENT(2);
  Callee();
  STATEMENT(3);
  Callee();
  STATEMENT(4);
  Callee();
  STATEMENT(5);
  Callee();
  STATEMENT(6);
  STATEMENT(7);
  STATEMENT(8);
  Recurse(kStackDepth);
  STATEMENT(9);
  RuntimeUnlockObject(gShared.watched);
  STATEMENT(10);
  KQObject* ticker = StartTicker();
  KQObject* peer = ConnectPeer();
  KQObject* line = OpenLine();
  while (gShared.timerFired == 0 || !gShared.peerConnected) RuntimeDoEvents(0, 1);
  STATEMENT(11);
  /* The front end sent to the socket and the line while the program was stopped. */
  while (gShared.peerData == 0 || gShared.serialData == 0) RuntimeDoEvents(0, 1);
  /* A failing internal check: a socket accessor given no socket. */
  SocketPortSetter(0, 0, 80);
  STATEMENT(12);
  AppCatch(0, RaiseOops);
  AppCatch(0, RaiseEnd);
  STATEMENT(13);
  RuntimeUnlockObject(ticker);
  socketClose(peer);
  RuntimeUnlockObject(peer);
  serialClose(line);
  RuntimeUnlockObject(line);
  gShared.workerStop = 1;
  while (ThreadGetState(worker, 0) != 4) YieldToNextThread();
  RuntimeUnlockObject(worker);
  RuntimeUnlockObject(gShared.stray);
  STATEMENT(14);
  RuntimeDebuggerShutdown();
}

static void Callee(void) {
  STATEMENT(15);
  STATEMENT(16);
}

static void Recurse(int32_t depth) {
  if (depth > 0) {
    Recurse(depth - 1);
    return;
  }
  STATEMENT(17);
}

/* The worker runs no statements: it only yields until told to end. */
static void WorkerRun(KQObject* worker) {
  (void)worker;
  while (!gShared.workerStop) YieldToNextThread();
}

static KQObject* StartWorker(void) {
  KQClass* thread = NewClass(0, KQ_STRING(threadName), sizeof(KQThread), 0, 1);
  thread->initializer = ThreadInitializer;
  thread->events[0].name = RuntimeLockString(KQ_STRING(runName));
  KQClass* workerClass = NewClass(thread, KQ_STRING(workerName), sizeof(KQThread), 0, 1);
  workerClass->events[0].handler = (void*)WorkerRun;
  KQObject* worker = RuntimeNewObject(workerClass);
  threadRun(worker);
  YieldToNextThread();
  return worker;
}

static void TickerAction(KQObject* timer) {
  (void)timer;
  ++gShared.timerFired;
}

static KQObject* StartTicker(void) {
  KQObject* timer = RuntimeNewObject(NewTimerSubclass(KQ_STRING(tickerName), TickerAction));
  StartTimer(timer, 1, KQ_TIMER_MULTIPLE);
  return timer;
}

static void PeerConnected(KQObject* socket) {
  (void)socket;
  gShared.peerConnected = 1;
}

static void PeerDataAvailable(KQObject* socket) {
  (void)socket;
  ++gShared.peerData;
}

static KQObject* ConnectPeer(void) {
  KQClass* core = NewClass(0, KQ_STRING(socketCoreName), KQ_SOCKET_CORE_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  KQClass* tcp = NewClass(core, KQ_STRING(tcpSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  tcp->initializer = RuntimeSocketConstructor;
  tcp->finalizer = RuntimeSocketDestructor;
  KQClass* peerClass = NewClass(tcp, KQ_STRING(peerName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  peerClass->events[kDataAvailableRow].handler = (void*)PeerDataAvailable;
  peerClass->events[kConnectedRow].handler = (void*)PeerConnected;
  KQObject* socket = RuntimeNewObject(peerClass);
  stringSetter(socket, KQ_TCP_SOCKET_ADDRESS_FIELD, KQ_STRING(loopbackText));
  const char* port = LibcGetenv("KQ_PEER_PORT");
  SocketPortSetter(socket, 0, port ? LibcAtoi(port) : 0);
  SocketConnect(socket);
  return socket;
}

static void LineDataAvailable(KQObject* port) {
  (void)port;
  ++gShared.serialData;
}

static KQObject* OpenLine(void) {
  KQClass* serial = NewClass(0, KQ_STRING(serialName), KQ_SERIAL_SIZE, 0, 3);
  serial->initializer = RuntimeSerialInitializer;
  serial->finalizer = RuntimeSerialFinalizer;
  KQClass* lineClass = NewClass(serial, KQ_STRING(lineName), KQ_SERIAL_SIZE, 0, 3);
  lineClass->events[kDataAvailableRow].handler = (void*)LineDataAvailable;
  const char* path = LibcGetenv("KQ_SERIAL_PATH");
  KQString* pathText = StringFromCString(path ? path : "");
  KQObject* device = getSerialPortByPath(0, pathText);
  KQObject* port = RuntimeNewObject(lineClass);
  objSetter(port, KQ_SERIAL_PORT_FIELD, device);
  serialOpen(port);
  RuntimeUnlockObject(device);
  RuntimeUnlockString(pathText);
  return port;
}

/* An exception of a class of that name, made as compiled code makes its own:
   quitting's EndException is one by its name. */
static KQObject* NewException(KQString* name) {
  KQClass* exception = NewClass(0, KQ_STRING(exceptionName), sizeof(KQException), 0, 0);
  exception->initializer = RuntimeExceptionInitializer;
  exception->finalizer = RuntimeExceptionFinalizer;
  return RuntimeNewObject(NewClass(exception, name, sizeof(KQException), 0, 0));
}

static void Raise(KQString* name) {
  KQObject* raised = NewException(name);
  gShared.lastRaised = raised;
  RuntimeRaiseException(raised);
  RuntimeUnlockObject(raised);
}

static void RaiseOops(void) { Raise(KQ_STRING(oopsName)); }

static void RaiseEnd(void) { Raise(KQ_STRING(endExceptionName)); }

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  if (exception != gShared.lastRaised) ++gShared.strays;
  RuntimeUnlockObject(exception);
}
