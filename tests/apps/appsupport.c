#include "appsupport.h"

KQClass* NewClass(KQClass* super, KQString* name, uint32_t size, uint32_t methods, uint32_t events) {
  KQClass* c = RuntimeNewClass(super, methods, 0, events, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}

void Say(const char* format, int value) {
  LibcPrintf(format, value);
  LibcPrintf("\n");
  LibcFflush(0);
}
