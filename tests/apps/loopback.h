/* What the applications that talk to their own libc threads on loopback
   share: a listener for the thread and the application's TCPSocket connected
   to it. */
#pragma once

#include <poll.h>

#include "appsupport.h"

int LibcAccept(int descriptor, void* address, uint32_t* size) KQ_LIBRARY_FUNCTION("libc.so.6", "accept");
int LibcSend(int descriptor, const void* bytes, uint32_t count, int flags) KQ_LIBRARY_FUNCTION("libc.so.6", "send");
int LibcRecv(int descriptor, void* bytes, uint32_t count, int flags) KQ_LIBRARY_FUNCTION("libc.so.6", "recv");
int LibcPoll(struct pollfd* descriptors, uint32_t count, int milliseconds) KQ_LIBRARY_FUNCTION("libc.so.6", "poll");
int LibcClose(int descriptor) KQ_LIBRARY_FUNCTION("libc.so.6", "close");
int LibcPthreadCreate(unsigned long* thread, const void* attributes, void* (*start)(void*), void* argument)
    KQ_LIBRARY_FUNCTION("libc.so.6", "pthread_create");
int LibcPthreadJoin(unsigned long thread, void** result) KQ_LIBRARY_FUNCTION("libc.so.6", "pthread_join");
void* LibcMemset(void* bytes, int value, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memset");

/* A blocking listener on 127.0.0.1 at a port of the kernel's choice, which
   port receives; -1 when there is none. */
int LoopbackListener(int* port);

/* A new TCPSocket of its own subclass of the name, with the handlers of its
   DataAvailable and Error events, connecting to 127.0.0.1 at the port. One
   reference, the caller's. */
KQObject* ConnectedSocket(KQString* name, void* dataAvailable, void* error, int port);

/* A DataAvailable handler that writes back whatever came. */
void EchoBack(KQObject* socket);
