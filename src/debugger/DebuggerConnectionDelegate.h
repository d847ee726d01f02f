// Receiver of what arrives over the debugger link.
#pragma once

#include <string>

namespace kq {

class DebuggerConnectionDelegate {
 public:
  virtual void CommandReceived(const std::string& tag, const std::string& arguments) = 0;
  virtual void Connected() = 0;
  virtual void ConnectionLost() = 0;

 protected:
  ~DebuggerConnectionDelegate() = default;
};

}  // namespace kq
