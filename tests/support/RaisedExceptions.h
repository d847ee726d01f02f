// Records the exceptions that run-time functions raise in unit tests. No
// compiled code is on the stack there, so every raise ends unhandled: the
// recorder takes those instead of the assertion that would report them.
#pragma once

#include <gtest/gtest.h>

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

// Calls an entry that stands for a missing function as compiled code would,
// with an argument, and expects 0 back after one FunctionNotFoundException.
inline void ExpectCallRaisesFunctionNotFound(uintptr_t entry, const std::string& message) {
  RecordRaises raises;
  EXPECT_EQ(0, reinterpret_cast<int32_t (*)(int32_t)>(entry)(77));
  const std::vector<RaisedException> raised = RecordRaises::Take();
  ASSERT_EQ(1u, raised.size());
  EXPECT_EQ("FunctionNotFoundException", raised[0].className);
  EXPECT_EQ(message, raised[0].message);
  EXPECT_EQ(0, raised[0].errorNumber);
}

}  // namespace kq::test
