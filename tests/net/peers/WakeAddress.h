/* Wake-on-LAN goes to port 9, so each process that receives it on loopback
   needs an address of its own: start from one the process id picks in
   127.NET.0.0/16 and walk on while a process running beside this one holds
   it. Shared by the socket application's peer and the tests; C and C++. */
#pragma once

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

/* A datagram socket (socket flags as given, e.g. SOCK_NONBLOCK) bound to port
   9 of an address in 127.NET.0.0/16, which host then names; or -1 with errno
   set, host naming the address last tried. */
static inline int BindOwnWakeAddress(int socketFlags, unsigned net, char* host, size_t room) {
  const unsigned pid = (unsigned)getpid();
  for (unsigned attempt = 0; attempt < 4096; ++attempt) {
    const unsigned slot = (pid + attempt * 7919u) % 65024u;
    snprintf(host, room, "127.%u.%u.%u", net, slot / 254, slot % 254 + 1);
    const int descriptor = socket(AF_INET, SOCK_DGRAM | socketFlags, 0);
    if (descriptor < 0) return -1;
    struct sockaddr_in address;
    memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_port = htons(9);
    inet_pton(AF_INET, host, &address.sin_addr);
    if (bind(descriptor, (struct sockaddr*)&address, sizeof address) == 0) return descriptor;
    const int failure = errno;
    close(descriptor);
    errno = failure;
    if (failure != EADDRINUSE) return -1;
  }
  return -1;
}
