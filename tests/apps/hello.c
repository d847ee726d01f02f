/* The sample application: joins two string constants with the run-time's
   string exports and prints the result with puts from the C library. */
#include "kqrt.h"

int LibcPuts(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "puts");

KQ_STRING_CONSTANT(greeting, KQ_ENCODING_ASCII, "Hello, ");
KQ_STRING_CONSTANT(world, KQ_ENCODING_ASCII, "world");

void Main(void) {
  KQString* text = RuntimeAddString(KQ_STRING(greeting), KQ_STRING(world));
  LibcPuts(StringToCString(text));
  RuntimeUnlockString(text);
}
