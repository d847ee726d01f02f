// Who may drive this process over a TCP debugger link. The TCP link has no
// authentication: a front end on this machine is trusted only when its
// listening socket belongs to this process's own user, as the local-domain
// link trusts only its own user's front end.
#pragma once

namespace kq {

// For a connected TCP socket: true when the front end runs on another host,
// or on this machine as this process's user. A front end on this machine
// whose owner cannot be found is not trusted.
bool TCPFrontEndIsTrusted(int descriptor);

}  // namespace kq
