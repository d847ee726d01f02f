// Records the exceptions that run-time functions raise in unit tests. No
// compiled code is on the stack there, so every raise ends unhandled: the
// recorder takes those instead of the assertion that would report them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq::test {

struct RaisedException {
  std::string className;
  std::string message;
  int32_t errorNumber;
};

inline std::vector<RaisedException>& RaisedExceptions() {
  static std::vector<RaisedException> raised;
  return raised;
}

inline std::string TextOf(TULOstring s) { return std::string(StringCStringConst(&s), StringLength(s)); }

inline void RecordRaise(RuntimeObjectHeader* exception) {
  auto* record = reinterpret_cast<RuntimeException*>(exception);
  RaisedExceptions().push_back({TextOf(exception->classPtr->name), TextOf(record->message), record->errorNumber});
}

inline bool TakeUnhandled(RuntimeObjectHeader*) { return true; }

// Installed for its scope; starts with an empty record.
class RecordRaises {
 public:
  RecordRaises() {
    RaisedExceptions().clear();
    SetExceptionRaisedHook(&RecordRaise);
    SetUnhandledExceptionHandler(&TakeUnhandled);
  }
  ~RecordRaises() {
    SetExceptionRaisedHook(nullptr);
    SetUnhandledExceptionHandler(nullptr);
  }
  RecordRaises(const RecordRaises&) = delete;
  RecordRaises& operator=(const RecordRaises&) = delete;

  // The exceptions raised so far, emptied for the next check.
  static std::vector<RaisedException> Take() {
    std::vector<RaisedException> raised;
    raised.swap(RaisedExceptions());
    return raised;
  }
};

}  // namespace kq::test
