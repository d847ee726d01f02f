/*
 * Wraps a C message in a string, raises the exception with it, then releases the local reference
 * to the string.
 */
#include "lang/UnsupportedFormatRaise.h"

#include "kernel/exceptions/ExceptionClasses.h"
#include "kernel/exceptions/ExceptionRaise.h"

namespace kq {

void RaiseUnsupportedFormatException(const char* message) {
  TULOstring text = StringFromLiteral(message);
  RaiseNewExceptionWithMessage(UnsupportedFormatExceptionClassDefinition(), text, 0);
  StringRelease(text);
}

}  // namespace kq
