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
   to a peer that reads nothing until Flush has returned.
   The modes below take ARGUMENT "PORT,FOLDER": the port of the peer's
   loopback listener and a fresh folder of the peer's.
   MODE "cancel": two TCPSockets connect and each writes 8 MiB to a peer that
   reads nothing yet; the second one's SendProgress cancels its send; the
   first one's output must still go whole once the peer reads.
   MODE "urgent": a TCPSocket reads what the peer sends, an urgent byte in the
   middle, until the peer ends the connection.
   MODE "nul": a TCPSocket connects to the peer's port with a NUL inside its
   Address, an IPCSocket listens at paths with a NUL inside and at the start.
   MODE "busy": a ServerSocket listens at the port the peer holds.
   MODE "hoard": a ServerSocket's sockets read nothing of what the peer's
   connections send, until together they hold the process's bound for
   received bytes; then a TCPSocket writes 16 MiB at a time to the peer, which
   reads nothing, until its Error.
   MODE "closing": a ServerSocket answers each connection's request, the
   count of bytes it wants as text, with that many bytes and closes at once;
   after three answers two TCPSockets connect to the peer, write 1 MiB and
   16 MiB, and the application ends without closing them.
   MODE "ended": a TCPSocket writes 64 KiB after its peer ended the connection.
   MODE "share": a ServerSocket's sockets read a line at a time, and the peer's
   hoarding connections send no line end, until together they hold the
   process's bound; another connection's lines must still be echoed, and each
   hoarding socket must hear its peer's end. */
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
int32_t TCPSocketBytesLeftToSend(KQObject* socket, int32_t param);
KQArray* ServerSocketGetActiveSockets(KQObject* server);
KQString* socketLookahead(KQObject* socket, KQObject* encoding);
char* LibcStrchr(const char* text, int c) KQ_LIBRARY_FUNCTION("libc.so.6", "strchr");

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
static void RunCancel(void);
static void RunUrgent(void);
static void RunNul(void);
static void RunBusy(void);
static void RunHoard(void);
static void RunClosing(void);
static void RunEnded(void);
static void RunShare(void);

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
  if (LibcStrcmp(gMode, "cancel") == 0) RunCancel();
  if (LibcStrcmp(gMode, "urgent") == 0) RunUrgent();
  if (LibcStrcmp(gMode, "nul") == 0) RunNul();
  if (LibcStrcmp(gMode, "busy") == 0) RunBusy();
  if (LibcStrcmp(gMode, "hoard") == 0) RunHoard();
  if (LibcStrcmp(gMode, "closing") == 0) RunClosing();
  if (LibcStrcmp(gMode, "ended") == 0) RunEnded();
  if (LibcStrcmp(gMode, "share") == 0) RunShare();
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

/* A ServerSocket subclass with the given handlers. */
static KQClass* HostileServerClass(void* addSocket, void* serverError) {
  KQClass* server = NewClass(0, KQ_STRING(serverSocketName), KQ_SERVER_SOCKET_SIZE, 0, KQ_SERVER_SOCKET_EVENT_COUNT);
  server->initializer = RuntimeServerSocketConstructor;
  server->finalizer = RuntimeServerSocketDestructor;
  KQClass* c = NewClass(server, KQ_STRING(hostileServerName), KQ_SERVER_SOCKET_SIZE, 0, KQ_SERVER_SOCKET_EVENT_COUNT);
  c->events[kAddSocketRow].handler = addSocket;
  c->events[kServerErrorRow].handler = serverError;
  return c;
}

/* A listening ServerSocket on a port of the system's choice, which it says. */
static KQObject* StartServer(void* addSocket, void* serverError, int minimum) {
  KQObject* listener = RuntimeNewObject(HostileServerClass(addSocket, serverError));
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
  KQObject* listener = StartServer((void*)AddSocket, (void*)PrintServerError, 2);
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
  KQObject* listener = StartServer((void*)AddSocket, (void*)ReportExhaustion, 100);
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

/* The peer's port and folder, from ARGUMENT "PORT,FOLDER". */
static int gPeerPort;
static char gPeerFolder[256];

static void ReadPeerArgument(void) { LibcSscanf(gArgument, "%d,%255s", &gPeerPort, gPeerFolder); }

enum { kSendCompleteRow = 2, kConnectedRow = 3, kSendProgressRow = 4, kCancelBytes = 8 << 20 };

KQ_STRING_CONSTANT(peerSocketName, KQ_ENCODING_ASCII, "PeerSocket");

/* A TCPSocket subclass with the given handlers, rows as the SDK lists them. */
static KQClass* PeerSocketClass(void* dataAvailable, void* error, void* sendComplete, void* connected,
                                void* sendProgress) {
  KQClass* core = NewClass(0, KQ_STRING(socketCoreName), KQ_SOCKET_CORE_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  KQClass* tcp = NewClass(core, KQ_STRING(tcpSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  tcp->initializer = RuntimeSocketConstructor;
  tcp->finalizer = RuntimeSocketDestructor;
  KQClass* c = NewClass(tcp, KQ_STRING(peerSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  c->events[kDataAvailableRow].handler = dataAvailable;
  c->events[kErrorRow].handler = error;
  c->events[kSendCompleteRow].handler = sendComplete;
  c->events[kConnectedRow].handler = connected;
  c->events[kSendProgressRow].handler = sendProgress;
  return c;
}

/* A string of the bytes given, NULs included. */
static KQString* BytesText(const char* bytes, int count) {
  uint8_t pascal[256];
  pascal[0] = (uint8_t)count;
  for (int i = 0; i < count; ++i) pascal[i + 1] = (uint8_t)bytes[i];
  return StringFromPString(pascal);
}

static KQObject* ConnectToPeer(KQClass* c, KQString* address) {
  KQObject* socket = RuntimeNewObject(c);
  stringSetter(socket, KQ_TCP_SOCKET_ADDRESS_FIELD, address);
  SocketPortSetter(socket, 0, gPeerPort);
  SocketConnect(socket);
  return socket;
}

static KQObject* gKeeping;
static KQObject* gCancelling;
static int gConnections;

static void CountConnected(KQObject* socket) {
  (void)socket;
  ++gConnections;
}

static uint32_t CancelOne(KQObject* socket, int32_t sent, int32_t left) {
  (void)sent;
  (void)left;
  return socket == gCancelling;
}

static void CancelComplete(KQObject* socket, uint8_t userAborted) {
  if (socket == gCancelling) {
    Say("cancel: cancelled send complete, aborted %d", userAborted);
    gEnded = 1;
  } else {
    Say("cancel: kept send complete, aborted %d", userAborted);
    gDone = 1;
  }
}

static void CancelError(KQObject* socket) {
  Say("cancel: error %d", socketLastErrorCode(socket, 0));
  gDone = gEnded = 1;
}

static void RunCancel(void) {
  ReadPeerArgument();
  KQClass* c = PeerSocketClass(0, (void*)CancelError, (void*)CancelComplete, (void*)CountConnected, (void*)CancelOne);
  KQString* loopback = StringFromCString("127.0.0.1");
  gKeeping = ConnectToPeer(c, loopback);
  while (gConnections < 1) RuntimeDoEvents(0, 10);
  gCancelling = ConnectToPeer(c, loopback);
  while (gConnections < 2) RuntimeDoEvents(0, 10);
  RuntimeUnlockString(loopback);
  KQString* bytes = PatternText(kCancelBytes);
  SocketWrite(gKeeping, bytes);
  SocketWrite(gCancelling, bytes);
  RuntimeUnlockString(bytes);
  while (!gEnded) RuntimeDoEvents(0, 10);
  Say("cancel: the kept socket still has output %d", TCPSocketBytesLeftToSend(gKeeping, 0) > 0);
  while (!gDone && TCPSocketBytesLeftToSend(gKeeping, 0) > 0) RuntimeDoEvents(0, 10);
  /* Its SendComplete follows within a few passes once the last byte went. */
  for (int pass = 0; pass < 500 && !gDone; ++pass) RuntimeDoEvents(0, 10);
  if (!gDone) Say("cancel: the kept socket's output went without SendComplete", 0);
  socketClose(gKeeping);
  socketClose(gCancelling);
  RuntimeUnlockObject(gKeeping);
  RuntimeUnlockObject(gCancelling);
}

static char gUrgentText[64];
static int gUrgentLength;

static void UrgentData(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  const char* bytes = StringToCString(got);
  for (int i = 0; bytes[i] && gUrgentLength < (int)sizeof gUrgentText - 1; ++i) gUrgentText[gUrgentLength++] = bytes[i];
  RuntimeUnlockString(got);
  if (gUrgentLength == 7) Say("urgent: %d bytes in", gUrgentLength);
}

static void UrgentError(KQObject* socket) {
  LibcPrintf("urgent: error %d after [%s]\n", socketLastErrorCode(socket, 0), gUrgentText);
  LibcFflush(0);
  gDone = 1;
}

static void RunUrgent(void) {
  ReadPeerArgument();
  KQClass* c = PeerSocketClass((void*)UrgentData, (void*)UrgentError, 0, 0, 0);
  KQString* loopback = StringFromCString("127.0.0.1");
  KQObject* socket = ConnectToPeer(c, loopback);
  RuntimeUnlockString(loopback);
  WaitUntilDone();
  RuntimeUnlockObject(socket);
}

static void NulConnected(KQObject* socket) {
  (void)socket;
  Say("nul: tcp connected", 0);
  gDone = 1;
}

static void NulError(KQObject* socket) {
  Say("nul: tcp error %d", socketLastErrorCode(socket, 0));
  gDone = 1;
}

static void NulLocalError(KQObject* socket) {
  Say("nul: ipc error %d", IPCSocketLastErrorGetter(socket, 0));
  gDone = 1;
}

/* Listens at the path, which may hold NULs, and says what it heard. */
static void ListenAtBytes(const char* path, int length) {
  KQClass* ipc = NewClass(0, KQ_STRING(ipcSocketName), KQ_IPC_SOCKET_SIZE, 0, KQ_IPC_SOCKET_EVENT_COUNT);
  ipc->initializer = IPCSocketInitializer;
  ipc->finalizer = IPCSocketFinalizer;
  KQClass* c = NewClass(ipc, KQ_STRING(localSocketName), KQ_IPC_SOCKET_SIZE, 0, KQ_IPC_SOCKET_EVENT_COUNT);
  c->events[kLocalErrorRow].handler = (void*)NulLocalError;
  KQObject* socket = RuntimeNewObject(c);
  KQString* text = BytesText(path, length);
  stringSetter(socket, KQ_IPC_SOCKET_PATH_FIELD, text);
  RuntimeUnlockString(text);
  IPCSocketListen(socket);
  for (int pass = 0; pass < 10 && !gDone; ++pass) RuntimeDoEvents(0, 10);
  if (!gDone) Say("nul: ipc listening", 0);
  gDone = 0;
  IPCSocketClose(socket);
  RuntimeUnlockObject(socket);
}

static void RunNul(void) {
  ReadPeerArgument();
  KQClass* c = PeerSocketClass(0, (void*)NulError, 0, (void*)NulConnected, 0);
  KQString* address = BytesText("127.0.0.1\0junk", 14);
  KQObject* socket = ConnectToPeer(c, address);
  RuntimeUnlockString(address);
  WaitUntilDone();
  RuntimeUnlockObject(socket);
  char path[300];
  const int length = LibcSnprintf(path, sizeof path, "%s/q1", gPeerFolder);
  path[length] = 0;
  path[length + 1] = 'x';
  ListenAtBytes(path, length + 2);
  ListenAtBytes("\0kqrt-abstract", 15);
  Say("nul: done", 0);
}

static int gAddSockets;

static KQObject* CountAddSocket(KQObject* server) {
  (void)server;
  ++gAddSockets;
  return RuntimeNewObject(gServedSocketClass);
}

static void BusyError(KQObject* server, int32_t code) {
  (void)server;
  Say("busy: server error %d", code);
  gDone = 1;
}

static void RunBusy(void) {
  ReadPeerArgument();
  gServedSocketClass = ServedSocketClass(0, 0);
  KQObject* listener = RuntimeNewObject(HostileServerClass((void*)CountAddSocket, (void*)BusyError));
  ServerSocketPortSetter(listener, 0, gPeerPort);
  ServerSocketListen(listener);
  for (int pass = 0; pass < 50 && !gDone; ++pass) RuntimeDoEvents(0, 10);
  Say("busy: %d AddSocket events", gAddSockets);
  StopServer(listener);
}

/* The bound of received bytes that the process's sockets hold together; the
   sockets below their share of it may take up to the bound again past it. */
enum { kReceivedBound = 128 << 20, kHoarders = 128, kHoardWrite = 16 << 20 };

static KQObject* gHoarders[kHoarders];
static int gHoarderCount;

static KQObject* KeepAddSocket(KQObject* server) {
  (void)server;
  KQObject* socket = RuntimeNewObject(gServedSocketClass);
  if (gHoarderCount < kHoarders) {
    RuntimeLockObject(socket);
    gHoarders[gHoarderCount++] = socket;
  }
  return socket;
}

static int HoardedBytes(void) {
  int held = 0;
  for (int i = 0; i < gHoarderCount; ++i) held += SocketBytesAvailable(gHoarders[i], 0);
  return held;
}

static void WriteError(KQObject* socket) {
  (void)socket;
  gDone = 1;
}

static void RunHoard(void) {
  ReadPeerArgument();
  /* One TCPSocket class for the served sockets and the writer: a second
     class of that name would not be the run-time's TCPSocket. */
  gServedSocketClass = PeerSocketClass(0, (void*)WriteError, 0, (void*)CountConnected, 0);
  KQObject* listener = StartServer((void*)KeepAddSocket, (void*)PrintServerError, 25);
  while (HoardedBytes() < kReceivedBound) RuntimeDoEvents(0, 10);
  /* Time for any socket that still reads to go past the bound. */
  for (int pass = 0; pass < 300; ++pass) RuntimeDoEvents(0, 10);
  const int held = HoardedBytes();
  Say("hoard: the sockets hold the bound and at most as much again %d",
      held >= kReceivedBound && held <= 2 * kReceivedBound);
  for (int i = 0; i < gHoarderCount; ++i) {
    socketClose(gHoarders[i]);
    RuntimeUnlockObject(gHoarders[i]);
  }
  StopServer(listener);
  /* Output the process cannot hold ends the connection with an error. */
  gConnections = gDone = 0;
  KQString* loopback = StringFromCString("127.0.0.1");
  KQObject* socket = ConnectToPeer(gServedSocketClass, loopback);
  RuntimeUnlockString(loopback);
  while (gConnections < 1 && !gDone) RuntimeDoEvents(0, 10);
  KQString* bytes = PatternText(kHoardWrite);
  int writes = 0, negative = 0;
  while (!gDone && writes < 1000) {
    SocketWrite(socket, bytes);
    ++writes;
    negative |= TCPSocketBytesLeftToSend(socket, 0) < 0;
    RuntimeDoEvents(0, 0);
  }
  RuntimeUnlockString(bytes);
  Say("hoard: write error %d", socketLastErrorCode(socket, 0));
  Say("hoard: left to send was never negative %d", !negative);
  RuntimeUnlockObject(socket);
}

static int gAnswered;

static void AnswerAndClose(KQObject* socket) {
  Answer(socket);
  socketClose(socket);
  ++gAnswered;
}

/* Written bytes go on after Close and after the end of the application; the
   peer reads nothing of the second socket, whose loss is reported. */
static void RunClosing(void) {
  ReadPeerArgument();
  /* One TCPSocket class for the served sockets and the writers, as in the
     hoard mode. */
  KQClass* c = PeerSocketClass((void*)AnswerAndClose, (void*)CancelError, 0, (void*)CountConnected, 0);
  gServedSocketClass = c;
  KQObject* listener = StartServer((void*)AddSocket, (void*)PrintServerError, 2);
  while (gAnswered < 3) RuntimeDoEvents(0, 10);
  Say("closing: %d replies written and closed", gAnswered);
  StopServer(listener);
  gConnections = 0;
  KQString* loopback = StringFromCString("127.0.0.1");
  KQObject* read = ConnectToPeer(c, loopback);
  while (gConnections < 1) RuntimeDoEvents(0, 10);
  KQObject* unread = ConnectToPeer(c, loopback);
  while (gConnections < 2) RuntimeDoEvents(0, 10);
  RuntimeUnlockString(loopback);
  KQString* bytes = PatternText(1 << 20);
  SocketWrite(read, bytes);
  RuntimeUnlockString(bytes);
  /* More than the two sides' buffers of the system hold. */
  bytes = PatternText(16 << 20);
  SocketWrite(unread, bytes);
  RuntimeUnlockString(bytes);
  Say("closing: written before the end", 0);
}

static void EndedError(KQObject* socket) {
  Say("ended: error %d", socketLastErrorCode(socket, 0));
  gDone = 1;
}

static void RunEnded(void) {
  ReadPeerArgument();
  KQClass* c = PeerSocketClass(0, (void*)EndedError, 0, 0, 0);
  KQString* loopback = StringFromCString("127.0.0.1");
  KQObject* socket = ConnectToPeer(c, loopback);
  RuntimeUnlockString(loopback);
  WaitUntilDone();
  KQString* bytes = PatternText(64 << 10);
  SocketWrite(socket, bytes);
  RuntimeUnlockString(bytes);
  Say("ended: left to send %d", TCPSocketBytesLeftToSend(socket, 0));
  for (int pass = 0; pass < 10; ++pass) RuntimeDoEvents(0, 10);
  Say("ended: left to send after a while %d", TCPSocketBytesLeftToSend(socket, 0));
  RuntimeUnlockObject(socket);
}

/* What each hoarding connection of the peer sends before it ends: more than
   a socket holds unread, so that eight of them hold the process's bound. */
enum { kShareHoarders = 8, kShareBytes = (16 << 20) + (512 << 10) };

static int gShareEnded, gShareWhole, gPings;

/* A line server: a line is answered once its end came, and nothing is read
   before. Only a short text is looked at, as a hoard has no line end. */
static void ShareData(KQObject* socket) {
  if (SocketBytesAvailable(socket, 0) > 64) return;
  KQString* seen = socketLookahead(socket, 0);
  const int line = LibcStrchr(StringToCString(seen), '\n') != 0;
  RuntimeUnlockString(seen);
  if (!line) return;
  KQString* got = SocketReadAll(socket, 0);
  SocketWrite(socket, got);
  RuntimeUnlockString(got);
  ++gPings;
}

static void ShareError(KQObject* socket) {
  const int held = SocketBytesAvailable(socket, 0);
  if (held == 0) return;
  ++gShareEnded;
  gShareWhole += held == kShareBytes && socketLastErrorCode(socket, 0) == 102;
}

static void RunShare(void) {
  gServedSocketClass = ServedSocketClass((void*)ShareData, (void*)ShareError);
  KQObject* listener = StartServer((void*)KeepAddSocket, (void*)PrintServerError, 12);
  while (HoardedBytes() < kReceivedBound) RuntimeDoEvents(0, 10);
  Say("share: the sockets hold the bound", 0);
  while (gShareEnded < kShareHoarders) RuntimeDoEvents(0, 10);
  Say("share: %d lines echoed", gPings);
  Say("share: %d hoarding sockets heard their peer's end holding every byte", gShareWhole);
  for (int i = 0; i < gHoarderCount; ++i) {
    socketClose(gHoarders[i]);
    RuntimeUnlockObject(gHoarders[i]);
  }
  StopServer(listener);
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
