// A local-domain socket file left by a process that ended without removing
// it (a crash) keeps its path in use, and a single-instance application
// could never listen there again.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>

namespace kq {

// Removes the file at the address when it is a socket that nobody listens
// on (connecting to it is refused) and that belongs to this process's user;
// true when it was removed. Another user's file, any other kind of file and
// a socket that answers are left as they are.
bool RemoveStaleSocketFile(const sockaddr_un& address, socklen_t size);

}  // namespace kq
