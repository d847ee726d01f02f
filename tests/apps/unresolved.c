/* Calls a run-time function that does not exist: the load reports it, and the
   call raises FunctionNotFoundException instead of jumping anywhere. */
#include "kqrt.h"

int LibcPuts(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "puts");
void RuntimeNoSuchFunction(void);

void Main(void) {
  LibcPuts("before the call");
  RuntimeNoSuchFunction();
  LibcPuts("after the call");
}
