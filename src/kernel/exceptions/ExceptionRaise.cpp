/*
 * Delivers an exception by changing a saved return address. The Raise functions create an object
 * and pass it to RuntimeRaiseException, which records the Stack, tells the hook, counts the raise
 * and dispatches. The dispatch walks the saved frames with EnterHandlerOfCaller, and the first
 * frame whose caller has a handler is made to return there. The dispatch itself then returns
 * normally, so the creator's reference can still be dropped on the way out.
 */
#include "kernel/exceptions/ExceptionRaise.h"

#include "kernel/exceptions/ExceptionCatchingCall.h"
#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionFrameReturn.h"
#include "kernel/exceptions/ExceptionFrameWalk.h"
#include "kernel/exceptions/ExceptionMarkers.h"
#include "kernel/exceptions/ExceptionStackTrace.h"
#include "kernel/loader/Loader.h"
#include "kernel/objects/MemberLookup.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/exceptions/StackOverflowEnd.h"
#include "kernel/threads/ThreadAbandonedRun.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/ThreadHandlerVariables.h"

namespace kq {

// RaiseWatch compares this for inequality only, so a wrap to 0 still counts as a change.
uint32_t gExceptionRaiseCount = 0;

namespace {

const char kSourcePath[] = "Common/Object Model/exceptions";

ExceptionRaisedHook gExceptionRaisedHook = nullptr;
UnhandledExceptionHandler gUnhandledExceptionHandler = nullptr;

// The frame returns into the function whose frame is its link: when that
// function's code has a handler for the call, the frame returns into the
// handler instead. The run-time's own functions are passed over unscanned,
// but for its one protected region.
bool EnterHandlerOfCaller(StackFrame* frame, void* exception) {
  // The end bounds the marker scan: that of the protected region when the frame returns into it,
  // else that of the loaded code block. An address in neither gives false, and the walk goes on.
  const uint8_t* codeEnd = CatchingCallCodeEnd(frame->returnAddress);
  if (!codeEnd) {
    if (!InCompiledCode(frame->returnAddress)) return false;
    codeEnd = static_cast<const uint8_t*>(LoaderCodeBase()) + LoaderCodeSize();
  }
  const uint8_t* marker = ExceptionFindHandler(frame->returnAddress, codeEnd);
  if (!marker) return false;
  // Offset 0 means that the handler has no variable, so nothing is stored, locked or noted.
  if (const int16_t offset = HandlerVariableOffset(marker)) {
    auto* object = static_cast<RuntimeObjectHeader*>(exception);
    // The variable belongs to the function returned into, so it is addressed from frame->link, not
    // from frame: with offset -8 it lies 8 bytes below that saved frame.
    auto** variable = reinterpret_cast<RuntimeObjectHeader**>(reinterpret_cast<uint8_t*>(frame->link) + offset);
    *variable = object;
    // The variable needs a reference of its own, because RaiseAndRelease gives up the creator's.
    RuntimeLockObject(object);
    if (const uint8_t* handlerEnd = HandlerCodeEnd(marker, codeEnd)) {
      ThreadNoteHandlerVariable(frame->link, variable, marker + kHandlerCodeOffset, handlerEnd);
    }
  }
  RedirectFrameReturn(frame, const_cast<uint8_t*>(marker) + kHandlerCodeOffset);
  return true;
}

RuntimeObjectHeader* NewException(RuntimeClass* c) {
  if (!c) {
    ReportFailure(kSourcePath, __LINE__, "exclass");
    return nullptr;
  }
  return RuntimeNewObject(c);
}

// The creator's reference ends once the raise has returned.
void RaiseAndRelease(RuntimeObjectHeader* exception) {
  RuntimeRaiseException(exception);
  RuntimeUnlockObject(exception);
}

// The cast is unchecked: the exception must be laid out as RuntimeException. Nil passes through,
// and the raise then ignores it.
RuntimeObjectHeader* WithMessage(RuntimeObjectHeader* exception, TULOstring message, int32_t errorNumber) {
  if (!exception) return nullptr;
  auto* record = reinterpret_cast<RuntimeException*>(exception);
  StringAssign(&record->message, &message);
  record->errorNumber = errorNumber;
  return exception;
}

}  // namespace

// Not inlined, so that start is this function's own frame and the walk begins with the return into
// the raising function.
__attribute__((noinline)) void ExceptionDispatch(RuntimeObjectHeader* exception) {
  auto* start = static_cast<StackFrame*>(__builtin_frame_address(0));
  // A true result means only that a return address was changed; the handler starts once the
  // functions below it have returned.
  if (ExceptionFrameWalk(start, ExceptionStackBase(), EnterHandlerOfCaller, exception)) return;
  // Nothing caught the end of a thread: the thread ends, whatever the unhandled path would say.
  if (ObjectIsAClassNamed(exception, ThreadEndExceptionClassDefinition()) && ThreadAbandonRun(start)) return;
  if (ObjectIsAClassNamed(exception, StackOverflowExceptionClassDefinition())) {
    EndOverflowedCode(start, exception);
    return;
  }
  // Nothing handled it on an application thread: the thread ends, as at the end of its Run.
  if (!RuntimeUnhandledException(exception) && !ThreadIsMainThread()) ThreadAbandonRun(start);
}

void RuntimeRaiseException(RuntimeObjectHeader* exception) {
  if (!exception) return;
  // ObjCException has no Stack.
  if (RuntimeObjectIsa(exception, RuntimeExceptionClass())) {
    // Filled before the hook is called, so that the hook can already read the Stack.
    ExceptionFillStack(reinterpret_cast<RuntimeException*>(exception),
                       static_cast<StackFrame*>(__builtin_frame_address(0)));
  }
  if (gExceptionRaisedHook) gExceptionRaisedHook(exception);
  ++gExceptionRaiseCount;
  ExceptionDispatch(exception);
}

void RuntimeReraiseException(RuntimeObjectHeader* exception) {
  if (!exception) return;
  ++gExceptionRaiseCount;
  ExceptionDispatch(exception);
}

bool RuntimeUnhandledException(RuntimeObjectHeader* exception) {
  if (!gUnhandledExceptionHandler) {
    ReportFailure(kSourcePath, __LINE__, "gUnhandledExceptionHandler");
    return false;
  }
  return gUnhandledExceptionHandler(exception);
}

void SetExceptionRaisedHook(ExceptionRaisedHook hook) { gExceptionRaisedHook = hook; }

void SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) { gUnhandledExceptionHandler = handler; }

void RaiseNilObjectException() { RaiseExceptionOfClass(NilObjectExceptionClass()); }

void RaiseOutOfBoundsException() { RaiseExceptionOfClass(OutOfBoundsExceptionClass()); }

void RaiseIllegalCastException() { RaiseExceptionOfClass(IllegalCastExceptionClass()); }

void RaiseExceptionOfClass(RuntimeClass* c) { RaiseAndRelease(NewException(c)); }

void RaiseNewExceptionOfDefinition(ObjectDefinition* definition) {
  RaiseAndRelease(ObjectDefinitionNewInstance(definition));
}

void RaiseNewExceptionWithMessage(ObjectDefinition* definition, TULOstring message, int32_t errorNumber) {
  RaiseAndRelease(WithMessage(ObjectDefinitionNewInstance(definition), message, errorNumber));
}

void RuntimeRaiseFunctionNotFoundException(TULOstring name, TULOstring library) {
  TULOstring message = StringFromLiteral("Could not load ");
  StringAppend(&message, name);
  StringAppendCString(&message, " from ");
  StringAppend(&message, library);
  RaiseAndRelease(WithMessage(NewException(FunctionNotFoundExceptionClass()), message, 0));
  StringRelease(message);
}

}  // namespace kq
