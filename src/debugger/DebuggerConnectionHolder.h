// The counted holder through which the run-time owns its debugger connection.
// A connection is destroyed only from the deferred-delete pass, never inside
// a call that is still running on it.
#pragma once

#include <cstdint>
#include <string>

#include "debugger/DebuggerConnection.h"

namespace kq {

struct DebuggerConnectionHolder {
  DebuggerConnection* connection;
  int32_t refCount;
  DebuggerConnectionHolder* next;
};

// "127.0.0.1" in any letter case picks the local-domain socket; any other
// text, an empty one included, TCP to that host. The holder's count is 1.
DebuggerConnectionHolder* DebuggerConnectionCreate(const std::string& host);

void DebuggerConnectionHolderRetain(DebuggerConnectionHolder* holder);
void DebuggerConnectionHolderRelease(DebuggerConnectionHolder* holder);

}  // namespace kq
