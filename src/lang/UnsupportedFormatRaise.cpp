#include "lang/UnsupportedFormatRaise.h"

#include "kernel/ExceptionClasses.h"
#include "kernel/ExceptionRaise.h"

namespace kq {

void RaiseUnsupportedFormatException(const char* message) {
  TULOstring text = StringFromLiteral(message);
  RaiseNewExceptionWithMessage(UnsupportedFormatExceptionClassDefinition(), text, 0);
  StringRelease(text);
}

}  // namespace kq
