/*
 * Raises the thread and lock exceptions by pairing each with its class definition, with or without
 * a message.
 */
#include "kernel/exceptions/ThreadRaise.h"

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {
namespace {

void RaiseWithMessage(ObjectDefinition* definition, const char* message, int32_t errorNumber) {
  TULOstring text = StringFromLiteral(message);
  // The raise has to come back for the release below to run; until then this function holds its
  // own reference to the text.
  RaiseNewExceptionWithMessage(definition, text, errorNumber);
  StringRelease(text);
}

}  // namespace

void RaiseThreadEndException() { RaiseNewExceptionOfDefinition(ThreadEndExceptionClassDefinition()); }

void RaiseThreadAlreadyRunningException(const char* message) {
  // Callers give no error number for this exception, so 0 is passed.
  RaiseWithMessage(ThreadAlreadyRunningExceptionClassDefinition(), message, 0);
}

void RaiseIllegalLockingException(const char* message, int32_t errorNumber) {
  RaiseWithMessage(IllegalLockingExceptionClassDefinition(), message, errorNumber);
}

void RaiseStackOverflowException() { RaiseNewExceptionOfDefinition(StackOverflowExceptionClassDefinition()); }

}  // namespace kq
