/*
 * Defines the one process-wide debugger state and routes replies to the connection of the holder
 * it links.
 */
#include "debugger/DebuggerState.h"

namespace kq {

DebuggerState gDebugger;

DebuggerConnection* DebuggerCurrentConnection() { return gDebugger.link ? gDebugger.link->connection : nullptr; }

void DebuggerSendReply(const std::string& tag, const std::string& arguments) {
  if (DebuggerConnection* connection = DebuggerCurrentConnection()) connection->SendMessage(tag, arguments);
}

}  // namespace kq
