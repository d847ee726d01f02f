/* A UDPSocket that hostile input and failed sends do not break, against
   tests/apps/datagrams-peer.c, which starts it with the port of its own
   datagram socket on 127.0.0.1. In order: the socket binds a port of the
   system's choice and says it; sends that fail (too large, a port outside
   0-65535 either way, an address with a NUL inside) each raise Error; the
   peer's three datagrams still arrive; the socket binds its own port again;
   a second socket fails 200 times to bind that busy port without keeping a
   descriptor; and a last datagram goes to the peer, which says which
   datagram reached it first. */
#include "appsupport.h"

typedef struct Dir Dir;
int LibcSscanf(const char* text, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "sscanf");
Dir* LibcOpendir(const char* path) KQ_LIBRARY_FUNCTION("libc.so.6", "opendir");
void* LibcReaddir(Dir* folder) KQ_LIBRARY_FUNCTION("libc.so.6", "readdir");
int LibcClosedir(Dir* folder) KQ_LIBRARY_FUNCTION("libc.so.6", "closedir");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void* LibcMemset(void* bytes, int value, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memset");
void LibcFree(void* bytes) KQ_LIBRARY_FUNCTION("libc.so.6", "free");

uint8_t SocketIsConnected(KQObject* socket, int32_t param);

KQ_STRING_CONSTANT(socketCoreName, KQ_ENCODING_ASCII, "SocketCore");
KQ_STRING_CONSTANT(udpSocketName, KQ_ENCODING_ASCII, "UDPSocket");
KQ_STRING_CONSTANT(datagramSocketName, KQ_ENCODING_ASCII, "DatagramSocket");
KQ_STRING_CONSTANT(wrappedText, KQ_ENCODING_ASCII, "wrapped");
KQ_STRING_CONSTANT(cutShortText, KQ_ENCODING_ASCII, "cut short");
KQ_STRING_CONSTANT(endText, KQ_ENCODING_ASCII, "end");

enum { kDataAvailableRow = 0, kErrorRow = 1 };
enum { kOversized = 70000, kRefusedBinds = 200 };

static int gPeerPort;
static int gErrors, gLastError, gReceived;

static KQClass* DatagramSocketClass(void);
static int OpenDescriptors(void);
static KQString* AddressText(int port);
static void SendFailures(KQObject* socket);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQString* commandLine = SystemGetCommandLine(0);
  LibcSscanf(StringToCString(commandLine), "%*s %d", &gPeerPort);
  RuntimeUnlockString(commandLine);
  RuntimeRegisterConsoleAppObject(0, 0);

  KQClass* c = DatagramSocketClass();
  KQObject* socket = RuntimeNewObject(c);
  SocketConnect(socket);
  const int port = SocketPortGetter(socket, 0);
  Say("udp port %d", port);
  SendFailures(socket);

  Say("udp: waiting for three", 0);
  while (gReceived < 3) RuntimeDoEvents(0, 10);

  SocketPortSetter(socket, 0, port);
  SocketConnect(socket);
  Say("udp: bound its own port again: %d", SocketIsConnected(socket, 0) && SocketPortGetter(socket, 0) == port);

  KQObject* refused = RuntimeNewObject(c);
  SocketPortSetter(refused, 0, port);
  const int before = OpenDescriptors();
  int addressInUse = 0;
  for (int i = 0; i < kRefusedBinds; ++i) {
    gLastError = 0;
    SocketConnect(refused);
    addressInUse += gLastError == 105;
  }
  Say("udp: binds refused with 105: %d", addressInUse);
  Say("udp: descriptors they left open: %d", OpenDescriptors() - before);
  socketClose(refused);
  RuntimeUnlockObject(refused);

  KQString* address = AddressText(gPeerPort);
  UDPSocketWrite(socket, address, KQ_STRING(endText));
  RuntimeUnlockString(address);
  socketClose(socket);
  RuntimeUnlockObject(socket);
}

static void Arrived(KQObject* socket) {
  KQObject* datagram;
  while ((datagram = UDPReadDatagram(socket, 0)) != 0) {
    SayTaken("udp: received", stringGetter(datagram, KQ_DATAGRAM_DATA_FIELD));
    RuntimeUnlockObject(datagram);
    ++gReceived;
  }
}

static void Failed(KQObject* socket) {
  ++gErrors;
  gLastError = socketLastErrorCode(socket, 0);
}

static KQClass* DatagramSocketClass(void) {
  KQClass* core = NewClass(0, KQ_STRING(socketCoreName), KQ_SOCKET_CORE_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  KQClass* udp = NewClass(core, KQ_STRING(udpSocketName), KQ_UDP_SOCKET_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  udp->initializer = RuntimeUDPSocketConstructor;
  udp->finalizer = RuntimeUDPSocketDestructor;
  KQClass* c = NewClass(udp, KQ_STRING(datagramSocketName), KQ_UDP_SOCKET_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
  c->events[kDataAvailableRow].handler = (void*)Arrived;
  c->events[kErrorRow].handler = (void*)Failed;
  return c;
}

static int OpenDescriptors(void) {
  Dir* folder = LibcOpendir("/proc/self/fd");
  int count = 0;
  while (LibcReaddir(folder)) ++count;
  LibcClosedir(folder);
  return count;
}

/* Writes the data to the address text and says the error it raised. */
static void SendFailing(KQObject* socket, const char* what, KQString* address, KQString* data) {
  gErrors = 0;
  UDPSocketWrite(socket, address, data);
  LibcPrintf("udp: %s: %d error %d, still bound %d\n", what, gErrors, gLastError, SocketIsConnected(socket, 0));
  LibcFflush(0);
}

static KQString* AddressText(int port) {
  char text[32];
  LibcSnprintf(text, sizeof text, "127.0.0.1:%d", port);
  return StringFromCString(text);
}

static void SendFailures(KQObject* socket) {
  char* bytes = LibcMalloc(kOversized + 1);
  LibcMemset(bytes, 'x', kOversized);
  bytes[kOversized] = 0;
  KQString* oversized = StringFromCString(bytes);
  LibcFree(bytes);
  KQString* address = AddressText(gPeerPort);
  SendFailing(socket, "70000 bytes", address, oversized);
  RuntimeUnlockString(address);
  RuntimeUnlockString(oversized);

  const int wrapping[] = {gPeerPort + 65536, gPeerPort - 131072};
  for (int i = 0; i < 2; ++i) {
    address = AddressText(wrapping[i]);
    SendFailing(socket, "port outside 0-65535", address, KQ_STRING(wrappedText));
    RuntimeUnlockString(address);
  }

  /* "127.0.0.1", a NUL, then ".9:" and the peer's port. */
  uint8_t pascal[64];
  char tail[16];
  const int tailLength = LibcSnprintf(tail, sizeof tail, ".9:%d", gPeerPort);
  const char* host = "127.0.0.1";
  int length = 0;
  for (; host[length]; ++length) pascal[1 + length] = (uint8_t)host[length];
  pascal[1 + length++] = 0;
  for (int i = 0; i < tailLength; ++i) pascal[1 + length++] = (uint8_t)tail[i];
  pascal[0] = (uint8_t)length;
  address = StringFromPString(pascal);
  SendFailing(socket, "address with a NUL inside", address, KQ_STRING(cutShortText));
  RuntimeUnlockString(address);
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
