/*
 * Provides the two ends of a loopback connection: a plain libc listener, and a run-time TCPSocket
 * that connects to the port the listener reports. The listener must therefore exist first.
 */
#include "loopback.h"

#include <netinet/in.h>
#include <sys/socket.h>

int LibcSocket(int domain, int type, int protocol) KQ_LIBRARY_FUNCTION("libc.so.6", "socket");
int LibcBind(int descriptor, const void* address, uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "bind");
int LibcListen(int descriptor, int backlog) KQ_LIBRARY_FUNCTION("libc.so.6", "listen");
int LibcGetsockname(int descriptor, void* address, uint32_t* size) KQ_LIBRARY_FUNCTION("libc.so.6", "getsockname");

KQ_STRING_CONSTANT(socketCoreName, KQ_ENCODING_ASCII, "SocketCore");
KQ_STRING_CONSTANT(tcpSocketName, KQ_ENCODING_ASCII, "TCPSocket");
KQ_STRING_CONSTANT(loopbackName, KQ_ENCODING_ASCII, "127.0.0.1");

enum { kDataAvailableRow = 0, kErrorRow = 1 };

/* The port stays 0 from the memset, so bind picks a free one and getsockname must follow to learn
   it. Its two bytes are swapped from network order: 0x901f becomes 0x1f90, port 8080. */
int LoopbackListener(int* port) {
  const int descriptor = LibcSocket(AF_INET, SOCK_STREAM, 0);
  struct sockaddr_in address;
  LibcMemset(&address, 0, sizeof address);
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = 0x0100007f; /* 127.0.0.1 in network order */
  uint32_t size = sizeof address;
  if (LibcBind(descriptor, &address, size) != 0 || LibcListen(descriptor, 1) != 0 ||
      LibcGetsockname(descriptor, &address, &size) != 0) {
    return -1;
  }
  *port = (address.sin_port >> 8 | address.sin_port << 8) & 0xffff;
  return descriptor;
}

KQObject* ConnectedSocket(KQString* name, void* dataAvailable, void* error, int port) {
  static KQClass* tcp;
  /* The base classes are made once, but each call makes its own subclass, so sockets can have
     different handlers. */
  if (!tcp) {
    KQClass* core = NewClass(0, KQ_STRING(socketCoreName), KQ_SOCKET_CORE_SIZE, 0, KQ_SOCKET_CORE_EVENT_COUNT);
    tcp = NewClass(core, KQ_STRING(tcpSocketName), KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
    tcp->initializer = RuntimeSocketConstructor;
    tcp->finalizer = RuntimeSocketDestructor;
  }
  KQClass* c = NewClass(tcp, name, KQ_TCP_SOCKET_SIZE, 0, KQ_TCP_SOCKET_EVENT_COUNT);
  c->events[kDataAvailableRow].handler = dataAvailable;
  c->events[kErrorRow].handler = error;
  KQObject* socket = RuntimeNewObject(c);
  /* Address and port must be set before SocketConnect uses them. */
  stringSetter(socket, KQ_TCP_SOCKET_ADDRESS_FIELD, KQ_STRING(loopbackName));
  SocketPortSetter(socket, 0, port);
  SocketConnect(socket);
  return socket;
}

void EchoBack(KQObject* socket) {
  KQString* got = SocketReadAll(socket, 0);
  SocketWrite(socket, got);
  /* The string read belongs to this handler and is released only after the write. */
  RuntimeUnlockString(got);
}
