/* Uses the SDK's example plug-in (sdk/examples/meterplugin.c), which it
   carries: makes a Meter, reads and sets its Level through the class's
   property entry, and calls Meter's Scaled and MeterTools' Limit, found by
   their declarations. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");

KQ_STRING_CONSTANT(meterName, KQ_ENCODING_ASCII, "Meter");
KQ_STRING_CONSTANT(scaledKey, KQ_ENCODING_ASCII, "Meter.Function Scaled(factor As Integer) As Integer");
KQ_STRING_CONSTANT(limitKey, KQ_ENCODING_ASCII, "MeterTools.Function Limit() As Integer");

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* meter = RuntimeLookupClass(KQ_STRING(meterName));
  if (!meter) {
    LibcPrintf("no Meter\n");
    return;
  }
  KQObject* object = RuntimeNewObject(meter);
  KQPropertyEntry* level = (KQPropertyEntry*)meter->properties;
  LibcPrintf("%s = %d\n", StringToCString(level->name), level->getter(object, level->parameter));
  level->setter(object, level->parameter, 7);
  int32_t (*scaled)(KQObject*, int32_t) =
      (int32_t(*)(KQObject*, int32_t))RuntimeLookupPluginEntrypoint(KQ_STRING(scaledKey));
  LibcPrintf("Scaled(6) = %d\n", scaled ? scaled(object, 6) : -1);
  int32_t (*limit)(void) = (int32_t(*)(void))RuntimeLookupPluginEntrypoint(KQ_STRING(limitKey));
  LibcPrintf("Limit = %d\n", limit ? limit() : -1);
  RuntimeUnlockObject(object);
}
