/* Sockets against peers that half-close, run the application out of
   descriptors, read nothing or watch what an IPCSocket does to their files;
   tests/apps/sockets-hostile-peer.c starts it with: MODE ARGUMENT.
   MODE "reply": a ServerSocket answers each connection's request, the count
   of bytes it wants as text, with that many bytes; the peer half-closes after
   its request. Ends once two connections ended.
   MODE "descriptors": a ServerSocket echoes, under a descriptor limit the
   peer set, and says the error it hears when it runs out; ends once a
   connection sends "quit".
   MODE "ipc" (ARGUMENT a folder of the peer's, with its listening socket
   "peer" and the ordinary file "ordinary"): an IPCSocket listens at "app",
   connects to "ordinary", to "peer", to "peer" again, listens at "app" again,
   and ends without a Close.
   MODE "flush" (ARGUMENT the peer's socket path): an IPCSocket writes 16 MiB
   to a peer that reads nothing until Flush has returned. */
#include "appsupport.h"

int LibcSscanf(const char* text, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "sscanf");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
int LibcAtoi(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "atoi");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void LibcFree(void* bytes) KQ_LIBRARY_FUNCTION("libc.so.6", "free");

/* Exports that the SDK header does not list. */
void IPCSocketListen(KQObject* socket);
void IPCSocketFlush(KQObject* socket);
int32_t IPCSocketBytesLeftToSend(KQObject* socket, int32_t param);
uint8_t IPCSocketIsConnected(KQObject* socket, int32_t param);
KQArray* ServerSocketGetActiveSockets(KQObject* server);

KQ_STRING_CONSTANT(socketCoreName, KQ_ENCODING_ASCII, "SocketCore");
KQ_STRING_CONSTANT(tcpSocketName, KQ_ENCODING_ASCII, "TCPSocket");
KQ_STRING_CONSTANT(servedSocketName, KQ_ENCODING_ASCII, "ServedSocket");
KQ_STRING_CONSTANT(serverSocketName, KQ_ENCODING_ASCII, "ServerSocket");
KQ_STRING_CONSTANT(hostileServerName, KQ_ENCODING_ASCII, "HostileServer");
KQ_STRING_CONSTANT(ipcSocketName, KQ_ENCODING_ASCII, "IPCSocket");
KQ_STRING_CONSTANT(localSocketName, KQ_ENCODING_ASCII, "LocalSocket");

enum { kDataAvailableRow = 0, kErrorRow = 1 };
enum { kAddSocketRow = 0, kServerErrorRow = 1 };
enum { kLocalConnectedRow = 0, kLocalDataAvailableRow = 1, kLocalErrorRow = 2 };
enum { kFlushBytes = 16 << 20 };

static char gMode[16];
static char gArgument[256];
static int gDone;
static int gEnded;
static KQClass* gServedSocketClass;

static void RunReply(void);
static void RunDescriptors(void);
static void RunLocal(void);
static void RunFlush(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQString* commandLine = SystemGetCommandLine(0);
  LibcSscanf(StringToCString(commandLine), "%*s %15s %255s", gMode, gArgument);
  RuntimeUnlockString(commandLine);
  RuntimeRegisterConsoleAppObject(0, 0);
  if (LibcStrcmp(gMode, "reply") == 0) RunReply();
  if (LibcStrcmp(gMode, "descriptors") == 0) RunDescriptors();
  if (LibcStrcmp(gMode, "ipc") == 0) RunLocal();
  if (LibcStrcmp(gMode, "flush") == 0) RunFlush();
}

static void WaitUntilDone(void) {
  while (!gDone) RuntimeDoEvents(0, 10);
  gDone = 0;
}

/* Text bytes of a repeatable kind (the application's strings end at a NUL);
   the peer checks the same. */
static KQString* PatternText(int count) {
  char* text = LibcMalloc((uint32_t)count + 1);
  for (int i = 0; i < count; ++i) text[i] = (char)('!' + (i * 7 + i / 253) % 94);
  text[count] = 0;
  KQString* made = StringFromCString(text);
  LibcFree(text);
  return made;
}

static KQClass* ServedSocketClass(void* dataAvailable, void* error) {
  KQClass* core = NewClass(0, KQ_STRING(socketCoreName), KQ_SOCKET_CORE_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  KQClass* tcp = NewClass(core, KQ_STRING(tcpSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  tcp->initializer = RuntimeSocketConstructor;
  tcp->finalizer = RuntimeSocketDestructor;
  KQClass* c = NewClass(tcp, KQ_STRING(servedSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  c->events[kDataAvailableRow].handler = dataAvailable;
  c->events[kErrorRow].handler = error;
  return c;
}

static KQObject* AddSocket(KQObject* server) {
  (void)server;
  return RuntimeNewObject(gServedSocketClass);
}

/* A listening ServerSocket on a port of the system's choice, which it says. */
static KQObject* StartServer(void* serverError, int minimum) {
  KQClass* server = NewClass(0, KQ_STRING(serverSocketName), KQ_SERVER_SOCKET_SIZE, 0, KQ_SERVER_SOCKET_EVENT_COUNT);
  server->initializer = RuntimeServerSocketConstructor;
  server->finalizer = RuntimeServerSocketDestructor;
  KQClass* c = NewClass(server, KQ_STRING(hostileServerName), KQ_SERVER_SOCKET_SIZE, 0, KQ_SERVER_SOCKET_EVENT_COUNT);
  c->events[kAddSocketRow].handler = (void*)AddSocket;
  c->events[kServerErrorRow].handler = serverError;
  KQObject* listener = RuntimeNewObject(c);
  ServerSocketPortSetter(listener, 0, 0);
  ServerSocketSetMinSockets(listener, 0, minimum);
  ServerSocketSetMaxSockets(listener, 0, 1000);
  ServerSocketListen(listener);
  Say("server port %d", ServerSocketPortGetter(listener, 0));
  return listener;
}

static void StopServer(KQObject* listener) {
  ServerSocketClose(listener);
  RuntimeUnlockObject(listener);
}

static void PrintServerError(KQObject* server, int32_t code) {
  (void)server;
  Say("server: error %d", code);
}

/* The request is the count of bytes wanted, whole once the peer half-closed. */
static void Answer(KQObject* socket) {
  KQString* request = SocketReadAll(socket, 0);
  KQString* reply = PatternText(LibcAtoi(StringToCString(request)));
  SocketWrite(socket, reply);
  RuntimeUnlockString(reply);
  RuntimeUnlockString(request);
}

static void ReplyEnded(KQObject* socket) {
  (void)socket;
  if (++gEnded == 2) gDone = 1;
}

static void RunReply(void) {
  gServedSocketClass = ServedSocketClass((void*)Answer, (void*)ReplyEnded);
  KQObject* listener = StartServer((void*)PrintServerError, 2);
  WaitUntilDone();
  Say("reply: %d connections ended", gEnded);
  StopServer(listener);
}

static void Echo(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  if (LibcStrcmp(StringToCString(got), "quit") == 0) gDone = 1;
  SocketWrite(socket, got);
  RuntimeUnlockString(got);
}

/* Out of descriptors the listener stays: its connections ask nothing of it. */
static void ReportExhaustion(KQObject* server, int32_t code) {
  Say("server: error %d", code);
  KQArray* active = ServerSocketGetActiveSockets(server);
  RuntimeUnlockArray(active);
}

static void RunDescriptors(void) {
  gServedSocketClass = ServedSocketClass((void*)Echo, 0);
  KQObject* listener = StartServer((void*)ReportExhaustion, 100);
  WaitUntilDone();
  /* The reply must reach the peer before the listener and its sockets close. */
  while (!gEnded) {
    KQArray* active = ServerSocketGetActiveSockets(listener);
    gEnded = RuntimeUBound(active) < 0;
    RuntimeUnlockArray(active);
    RuntimeDoEvents(0, 10);
  }
  Say("descriptors: served again after running out", 0);
  StopServer(listener);
}

static void LocalConnected(KQObject* socket) {
  (void)socket;
  Say("ipc: connected", 0);
  gDone = 1;
}

static void LocalError(KQObject* socket) {
  Say("ipc: error %d", IPCSocketLastErrorGetter(socket, 0));
  gDone = 1;
}

static KQObject* NewLocalSocket(void) {
  KQClass* ipc = NewClass(0, KQ_STRING(ipcSocketName), KQ_IPC_SOCKET_SIZE, 0, KQ_IPC_SOCKET_EVENT_COUNT);
  ipc->initializer = IPCSocketInitializer;
  ipc->finalizer = IPCSocketFinalizer;
  KQClass* c = NewClass(ipc, KQ_STRING(localSocketName), KQ_IPC_SOCKET_SIZE, 0, KQ_IPC_SOCKET_EVENT_COUNT);
  c->events[kLocalConnectedRow].handler = (void*)LocalConnected;
  c->events[kLocalErrorRow].handler = (void*)LocalError;
  return RuntimeNewObject(c);
}

static void SetPath(KQObject* socket, const char* name) {
  char path[300];
  LibcSnprintf(path, sizeof path, "%s/%s", gArgument, name);
  KQString* text = StringFromCString(path);
  stringSetter(socket, KQ_IPC_SOCKET_PATH_FIELD, text);
  RuntimeUnlockString(text);
}

/* Every step waits for its event but the listens, which have none. */
static KQObject* gKeptSocket;

static void RunLocal(void) {
  KQObject* socket = NewLocalSocket();
  gKeptSocket = socket;
  SetPath(socket, "app");
  IPCSocketListen(socket);
  SetPath(socket, "ordinary");
  IPCSocketConnect(socket);
  WaitUntilDone();
  SetPath(socket, "peer");
  IPCSocketConnect(socket);
  WaitUntilDone();
  IPCSocketConnect(socket);
  WaitUntilDone();
  SetPath(socket, "app");
  IPCSocketListen(socket);
  /* The application ends with its socket open, held to the end. */
  Say("ipc: listening at the end", 0);
}

static void RunFlush(void) {
  KQObject* socket = NewLocalSocket();
  KQString* path = StringFromCString(gArgument);
  stringSetter(socket, KQ_IPC_SOCKET_PATH_FIELD, path);
  RuntimeUnlockString(path);
  IPCSocketConnect(socket);
  WaitUntilDone();
  KQString* bytes = PatternText(kFlushBytes);
  IPCSocketWrite(socket, bytes);
  RuntimeUnlockString(bytes);
  IPCSocketFlush(socket);
  Say("flush: returned, output kept %d", IPCSocketBytesLeftToSend(socket, 0) > 0);
  while (IPCSocketBytesLeftToSend(socket, 0) > 0 && IPCSocketIsConnected(socket, 0)) RuntimeDoEvents(0, 10);
  Say("flush: left to send %d", IPCSocketBytesLeftToSend(socket, 0));
  IPCSocketClose(socket);
  RuntimeUnlockObject(socket);
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
