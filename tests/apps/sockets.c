/* The socket classes against tests/apps/sockets-peer.c, which starts this
   application with: MODE ECHO_PORT DATAGRAM_PORT IPC_PATH WAKE_HOST
   CLIENT_BYTES CONNECTIONS.
   MODE "serve", one step after the other: a TCPSocket sends CLIENT_BYTES to
   the peer's echo and checks every byte that comes back; a UDPSocket's
   datagram comes back from the peer; an IPCSocket's text comes back over the
   peer's local-domain socket; Network.WakeOnLAN wakes the peer's address;
   then a ServerSocket echoes the peer's CONNECTIONS connections until the
   peer has closed them all.
   MODE "latency": an application idle in its main loop with a window echoes
   every byte of a TCPSocket connected to the peer, until the peer closes. */
#include "appsupport.h"

int LibcSscanf(const char* text, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "sscanf");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
int LibcMemcmp(const void* a, const void* b, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memcmp");
uint32_t LibcStrlen(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "strlen");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void LibcFree(void* bytes) KQ_LIBRARY_FUNCTION("libc.so.6", "free");

KQ_STRING_CONSTANT(socketCoreName, KQ_ENCODING_ASCII, "SocketCore");
KQ_STRING_CONSTANT(tcpSocketName, KQ_ENCODING_ASCII, "TCPSocket");
KQ_STRING_CONSTANT(echoClientName, KQ_ENCODING_ASCII, "EchoClient");
KQ_STRING_CONSTANT(echoingSocketName, KQ_ENCODING_ASCII, "EchoingSocket");
KQ_STRING_CONSTANT(servedSocketName, KQ_ENCODING_ASCII, "ServedSocket");
KQ_STRING_CONSTANT(serverSocketName, KQ_ENCODING_ASCII, "ServerSocket");
KQ_STRING_CONSTANT(echoServerName, KQ_ENCODING_ASCII, "EchoServer");
KQ_STRING_CONSTANT(udpSocketName, KQ_ENCODING_ASCII, "UDPSocket");
KQ_STRING_CONSTANT(datagramSocketName, KQ_ENCODING_ASCII, "DatagramSocket");
KQ_STRING_CONSTANT(ipcSocketName, KQ_ENCODING_ASCII, "IPCSocket");
KQ_STRING_CONSTANT(localSocketName, KQ_ENCODING_ASCII, "LocalSocket");
KQ_STRING_CONSTANT(loopbackName, KQ_ENCODING_ASCII, "127.0.0.1");
KQ_STRING_CONSTANT(hardwareAddress, KQ_ENCODING_ASCII, "00:1a:2b:3c:4d:5e");
KQ_STRING_CONSTANT(datagramText, KQ_ENCODING_ASCII, "a datagram and back");
KQ_STRING_CONSTANT(localText, KQ_ENCODING_ASCII, "over the local socket and back");
KQ_STRING_CONSTANT(windowTitle, KQ_ENCODING_ASCII, "Sockets");

/* These are indexes into a class's events table. The first set serves both the TCP and the UDP
   classes. IPCSocket numbers its events differently, with Connected at row 0, so a row from the
   wrong set would hang a handler on another event. */
enum { kDataAvailableRow = 0, kErrorRow = 1, kConnectedRow = 3 };
enum { kAddSocketRow = 0 };
enum { kLocalConnectedRow = 0, kLocalDataAvailableRow = 1, kLocalErrorRow = 2 };

/* What the peer passed. */
static char gMode[16];
static int gEchoPort, gDatagramPort, gClientBytes, gConnections;
static char gLocalPath[256], gWakeHost[32];

/* The step running and whether it is done. */
static int gStepDone;
static char* gExpected; /* the client's bytes, which must come back */
/* Counts the client bytes checked so far, and is also the offset in gExpected at which the next
   piece must match. */
static int gReturned;
static int gServedEnded;
/* Holds a reference to the text received so far. It starts null, and that null is the left operand
   of the first RuntimeAddString. */
static KQString* gLocalReceived;
/* RunServer must set this before it listens, since AddSocket creates each accepted connection's
   object from it. */
static KQClass* gServedSocketClass;

static void RunClient(void);
static void RunDatagram(void);
static void RunLocal(void);
static void RunWake(void);
static void RunServer(void);
static void RunLatency(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQString* commandLine = SystemGetCommandLine(0);
  /* %*s skips the program's own name. Each string width is one less than its buffer (15 for 16,
     255 for 256, 31 for 32), which leaves room for the NUL; change the two together. The order
     must match the argument list the peer builds. */
  LibcSscanf(StringToCString(commandLine), "%*s %15s %d %d %255s %31s %d %d", gMode, &gEchoPort, &gDatagramPort,
             gLocalPath, gWakeHost, &gClientBytes, &gConnections);
  RuntimeUnlockString(commandLine);
  if (LibcStrcmp(gMode, "latency") == 0) {
    RunLatency();
    return;
  }
  RuntimeRegisterConsoleAppObject(0, 0);
  RunClient();
  RunDatagram();
  RunLocal();
  RunWake();
  RunServer();
}

/* The run-time's classes, declared once as compiled code does. */
static KQClass* SocketCoreClass(void) {
  /* Cached so that the TCP and UDP classes derive from one and the same base class object. */
  static KQClass* core;
  if (!core) core = NewClass(0, KQ_STRING(socketCoreName), KQ_SOCKET_CORE_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  return core;
}

static KQClass* TCPSocketClass(void) {
  static KQClass* tcp;
  if (tcp) return tcp;
  tcp = NewClass(SocketCoreClass(), KQ_STRING(tcpSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  tcp->initializer = RuntimeSocketConstructor;
  tcp->finalizer = RuntimeSocketDestructor;
  return tcp;
}

/* A TCPSocket subclass with the handlers of DataAvailable, Error and Connected. */
static KQClass* TCPSocketSubclass(KQString* name, void* dataAvailable, void* error, void* connected) {
  /* The subclass adds no fields or events, so it keeps TCPSocket's size and event count. A null
     handler, as the two echoing classes pass for Connected, leaves that row empty. */
  KQClass* c = NewClass(TCPSocketClass(), name, KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  c->events[kDataAvailableRow].handler = dataAvailable;
  c->events[kErrorRow].handler = error;
  c->events[kConnectedRow].handler = connected;
  return c;
}

/* Runs the event loop until a handler reports the step's end. The flag is cleared after the loop,
   not before it: a handler that ran during the connect call may already have set it, and clearing
   first would lose that and wait forever. */
static void WaitForStep(void) {
  while (!gStepDone) RuntimeDoEvents(0, 10);
  gStepDone = 0;
}

/* An error also ends the step, so a failed socket lets the program go on to the next one. The
   flush matters because standard output is a pipe to the peer, which stdio would otherwise buffer
   in blocks. */
static void SayError(const char* what, int32_t code) {
  LibcPrintf("%s: error %d\n", what, code);
  LibcFflush(0);
  gStepDone = 1;
}

/* The client's bytes: text, since the application's strings end at a NUL. */
static char* ClientText(int count) {
  char* text = LibcMalloc((uint32_t)count + 1);
  /* Gives printable characters from '!' to '~' only. Byte 0 is '!' (33) and byte 1 is '(' (40);
     byte 94 is '!' again, as 94 * 7 is a multiple of 94. Adding i / 253 moves the pattern on by
     one every 253 bytes, so it does not simply repeat and displaced bytes can be noticed. */
  for (int i = 0; i < count; ++i) text[i] = (char)('!' + (i * 7 + i / 253) % 94);
  text[count] = 0;
  return text;
}

static void ClientConnected(KQObject* socket) {
  KQString* text = StringFromCString(gExpected);
  SocketWrite(socket, text);
  RuntimeUnlockString(text);
}

/* TCP keeps no message borders, so the echo may arrive in pieces of any size, each checked at its
   own offset. With 1000 bytes expected, pieces of 600 and 400 take gReturned to 600 and then to
   1000, which ends the step. */
static void ClientDataAvailable(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  const char* bytes = StringToCString(got);
  const int length = (int)LibcStrlen(bytes);
  /* The length test comes first, so that memcmp cannot read past the end of gExpected. */
  if (gReturned + length > gClientBytes || LibcMemcmp(bytes, gExpected + gReturned, (uint32_t)length) != 0) {
    Say("tcp client: bytes came back changed after %d", gReturned);
    /* Puts the count past the end, so any later piece fails the length test too and success can no
       longer be reported. */
    gReturned = gClientBytes + 1;
    gStepDone = 1;
  } else {
    gReturned += length;
    if (gReturned == gClientBytes) {
      Say("tcp client: every byte came back unchanged", 0);
      gStepDone = 1;
    }
  }
  RuntimeUnlockString(got);
}

static void ClientError(KQObject* socket) { SayError("tcp client", socketLastErrorCode(socket, 0)); }

/* Address and port must be set before the connect. The result arrives later through the Connected
   or Error handler, so the caller has to run the event loop. The caller owns the returned
   reference. */
static KQObject* NewClientTo(KQClass* c, int port) {
  KQObject* socket = RuntimeNewObject(c);
  stringSetter(socket, KQ_TCP_SOCKET_ADDRESS_FIELD, KQ_STRING(loopbackName));
  SocketPortSetter(socket, 0, port);
  SocketConnect(socket);
  return socket;
}

static void RunClient(void) {
  gExpected = ClientText(gClientBytes);
  KQClass* c = TCPSocketSubclass(KQ_STRING(echoClientName), (void*)ClientDataAvailable, (void*)ClientError,
                                 (void*)ClientConnected);
  KQObject* socket = NewClientTo(c, gEchoPort);
  WaitForStep();
  socketClose(socket);
  RuntimeUnlockObject(socket);
  /* Freed only after the socket is closed, because the client's handlers read this text. */
  LibcFree(gExpected);
}

static void DatagramArrived(KQObject* socket) {
  KQObject* datagram = UDPReadDatagram(socket, 0);
  /* Without a datagram the step is left unfinished and goes on waiting. */
  if (!datagram) return;
  SayTaken("udp: came back", stringGetter(datagram, KQ_DATAGRAM_DATA_FIELD));
  RuntimeUnlockObject(datagram);
  gStepDone = 1;
}

static void DatagramError(KQObject* socket) { SayError("udp", socketLastErrorCode(socket, 0)); }

static void RunDatagram(void) {
  KQClass* udp = NewClass(SocketCoreClass(), KQ_STRING(udpSocketName), KQ_UDP_SOCKET_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  udp->initializer = RuntimeUDPSocketConstructor;
  udp->finalizer = RuntimeUDPSocketDestructor;
  KQClass* c = NewClass(udp, KQ_STRING(datagramSocketName), KQ_UDP_SOCKET_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  c->events[kDataAvailableRow].handler = (void*)DatagramArrived;
  c->events[kErrorRow].handler = (void*)DatagramError;
  KQObject* socket = RuntimeNewObject(c);
  SocketConnect(socket);
  char to[32];
  LibcSnprintf(to, sizeof to, "127.0.0.1:%d", gDatagramPort);
  KQString* address = StringFromCString(to);
  UDPSocketWrite(socket, address, KQ_STRING(datagramText));
  RuntimeUnlockString(address);
  WaitForStep();
  socketClose(socket);
  RuntimeUnlockObject(socket);
}

static void LocalConnected(KQObject* socket) { IPCSocketWrite(socket, KQ_STRING(localText)); }

static void LocalDataAvailable(KQObject* socket) {
  KQString* got = IPCSocketReadAll(socket, 0);
  /* Joins the old text and the new piece into a new string, then releases both operands, so
     gLocalReceived holds just one reference. */
  KQString* whole = RuntimeAddString(gLocalReceived, got);
  RuntimeUnlockString(got);
  RuntimeUnlockString(gLocalReceived);
  gLocalReceived = whole;
  /* The text is 30 characters long. After a piece of 10 this returns and waits; a further 20
     completes it. Only the length is tested here, and the content shows in the printed line. */
  if (LibcStrlen(StringToCString(whole)) < LibcStrlen(StringToCString(KQ_STRING(localText)))) return;
  /* The extra lock is the reference SayTaken uses up; gLocalReceived keeps its own until RunLocal
     releases it. */
  SayTaken("ipc: came back", RuntimeLockString(whole));
  gStepDone = 1;
}

static void LocalError(KQObject* socket) { SayError("ipc", IPCSocketLastErrorGetter(socket, 0)); }

static void RunLocal(void) {
  KQClass* ipc = NewClass(0, KQ_STRING(ipcSocketName), KQ_IPC_SOCKET_SIZE, 0, KQ_IPC_SOCKET_EVENT_COUNT);
  ipc->initializer = IPCSocketInitializer;
  ipc->finalizer = IPCSocketFinalizer;
  KQClass* c = NewClass(ipc, KQ_STRING(localSocketName), KQ_IPC_SOCKET_SIZE, 0, KQ_IPC_SOCKET_EVENT_COUNT);
  c->events[kLocalConnectedRow].handler = (void*)LocalConnected;
  c->events[kLocalDataAvailableRow].handler = (void*)LocalDataAvailable;
  c->events[kLocalErrorRow].handler = (void*)LocalError;
  KQObject* socket = RuntimeNewObject(c);
  KQString* path = StringFromCString(gLocalPath);
  stringSetter(socket, KQ_IPC_SOCKET_PATH_FIELD, path);
  RuntimeUnlockString(path);
  IPCSocketConnect(socket);
  WaitForStep();
  IPCSocketClose(socket);
  RuntimeUnlockObject(socket);
  RuntimeUnlockString(gLocalReceived);
}

/* Nothing is awaited here, since no answer comes back: the peer checks the packet and prints the
   hardware address it found. */
static void RunWake(void) {
  KQString* host = StringFromCString(gWakeHost);
  NetworkWakeOnLAN(0, host, KQ_STRING(hardwareAddress));
  RuntimeUnlockString(host);
}

static void ServedDataAvailable(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  SocketWrite(socket, got);
  RuntimeUnlockString(got);
}

/* The peer closes every connection once all came back. */
static void ServedError(KQObject* socket) {
  (void)socket;
  /* The peer's close arrives as an Error event, and any other error on a served connection counts
     the same. With 3 connections, the third event ends the step. */
  if (++gServedEnded == gConnections) gStepDone = 1;
}

static KQObject* AddSocket(KQObject* server) {
  (void)server;
  return RuntimeNewObject(gServedSocketClass);
}

static void ServerError(KQObject* server, int32_t code) {
  (void)server;
  SayError("server", code);
}

static void RunServer(void) {
  gServedSocketClass = TCPSocketSubclass(KQ_STRING(servedSocketName), (void*)ServedDataAvailable, (void*)ServedError, 0);
  KQClass* server = NewClass(0, KQ_STRING(serverSocketName), KQ_SERVER_SOCKET_SIZE, 0, KQ_SERVER_SOCKET_EVENT_COUNT);
  server->initializer = RuntimeServerSocketConstructor;
  server->finalizer = RuntimeServerSocketDestructor;
  KQClass* c = NewClass(server, KQ_STRING(echoServerName), KQ_SERVER_SOCKET_SIZE, 0, KQ_SERVER_SOCKET_EVENT_COUNT);
  c->events[kAddSocketRow].handler = (void*)AddSocket;
  c->events[1].handler = (void*)ServerError;
  KQObject* listener = RuntimeNewObject(c);
  /* Port 0 lets the system pick a free port, which is why it is read back after listening. */
  ServerSocketPortSetter(listener, 0, 0);
  /* The listen backlog is the minimum: every connection of the peer's burst
     must find room, or the kernel resets it. */
  ServerSocketSetMinSockets(listener, 0, gConnections);
  ServerSocketSetMaxSockets(listener, 0, gConnections + 64);
  ServerSocketListen(listener);
  /* The peer parses this exact wording and connects as soon as it reads it, so it must come after
     the listen call. */
  Say("server port %d", ServerSocketPortGetter(listener, 0));
  WaitForStep();
  Say("server: %d connections ended", gServedEnded);
  ServerSocketClose(listener);
  RuntimeUnlockObject(listener);
}

/* The latency mode's window: its socket echoes until the peer closes. */
static KQObject* gEchoingSocket;

/* The peer sends its next byte only after this echo, so any delay before this handler runs shows
   up in the measured round trip. */
static void EchoBack(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  SocketWrite(socket, got);
  RuntimeUnlockString(got);
}

/* Drops the last reference to the socket inside its own event. */
static void EchoEnded(KQObject* socket) {
  Say("latency: the peer closed with %d", socketLastErrorCode(socket, 0));
  socketClose(socket);
  /* The error code is read and the socket closed before this release; the socket parameter must
     not be used after it. */
  RuntimeUnlockObject(gEchoingSocket);
  gEchoingSocket = 0;
  CloseMainWindow();
}

static void LatencyWindowOpen(KQObject* window) {
  (void)window;
  KQClass* c = TCPSocketSubclass(KQ_STRING(echoingSocketName), (void*)EchoBack, (void*)EchoEnded, 0);
  /* The global keeps the socket alive after this handler returns, until EchoEnded releases it. */
  gEchoingSocket = NewClientTo(c, gEchoPort);
}

static void NoControls(KQObject* window) { (void)window; }

static void RunLatency(void) {
  const MainWindowDesign design = {KQ_STRING(windowTitle), 200, 100, (void*)NoControls, (void*)LatencyWindowOpen, 0};
  RunMainWindowApplication(&design);
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  /* The exception is released only after its class name has been printed. */
  RuntimeUnlockObject(exception);
}
