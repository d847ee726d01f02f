// Raising exceptions into compiled code. A raise does not unwind: the handler
// is found by scanning the callers' code for markers, and only the return
// address of the frame below the handler is rewritten. Every run-time function
// between the raise and the handler runs on to its own return, so a function
// that raises returns its neutral value (0, -1, nil, false) right after.
#pragma once

#include <cstdint>

#include "kernel/objects/RuntimeObject.h"

namespace kq {

using ExceptionRaisedHook = void (*)(RuntimeObjectHeader* exception);
using UnhandledExceptionHandler = bool (*)(RuntimeObjectHeader* exception);

// Exported. Nil raises nothing.
void RuntimeRaiseException(RuntimeObjectHeader* exception);
// Exported. Keeps the Stack of the first raise and tells no hook.
void RuntimeReraiseException(RuntimeObjectHeader* exception);
// Exported. The handler's result; false, with a report, when none is installed.
bool RuntimeUnhandledException(RuntimeObjectHeader* exception);
// Exported. "Could not load <name> from <library>".
void RuntimeRaiseFunctionNotFoundException(TULOstring name, TULOstring library);

// How many raises and re-raises there have been. A run-time function that
// calls back into application code (a key's Operator_Hash, say) compares it
// before and after to learn that the call raised and abandon its work. Read
// inline, as some such functions run for every element of a large collection.
extern uint32_t gExceptionRaiseCount;
inline uint32_t ExceptionRaiseCount() { return gExceptionRaiseCount; }

// Tells whether anything was raised since it was made.
class RaiseWatch {
 public:
  bool Raised() const { return ExceptionRaiseCount() != mStart; }

 private:
  uint32_t mStart = ExceptionRaiseCount();
};

void SetExceptionRaisedHook(ExceptionRaisedHook hook);
void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler);

void RaiseNilObjectException();
void RaiseOutOfBoundsException();
void RaiseIllegalCastException();
void RaiseExceptionOfClass(RuntimeClass* c);
void RaiseNewExceptionOfDefinition(ObjectDefinition* definition);
void RaiseNewExceptionWithMessage(ObjectDefinition* definition, TULOstring message, int32_t errorNumber);

// Hands the exception to the handler of the nearest compiled caller that has
// one, or to the unhandled path; on an application thread, an exception that
// the unhandled path does not count as handled leaves the thread's Run.
void ExceptionDispatch(RuntimeObjectHeader* exception);

}  // namespace kq
