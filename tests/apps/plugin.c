/* Uses the classes of the Counter plug-in (tests/plugins/fixtures), which the
   run-time loads from the application's resources while it registers the
   class library: finds them by name, makes a Counter, reads and sets its
   properties through the class's property entries, fires the event that
   Counter handles for its super class Tally, and releases it. Without the
   plug-in it says so. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");

KQ_STRING_CONSTANT(counterName, KQ_ENCODING_ASCII, "counter");
KQ_STRING_CONSTANT(tallyName, KQ_ENCODING_ASCII, "Tally");

static void PrintProperties(KQObject* object, const KQClass* c);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  LibcPrintf("KQPLUGINPATH after loading: %s\n", LibcGetenv("KQPLUGINPATH") ? "set" : "unset");
  KQClass* counter = RuntimeLookupClass(KQ_STRING(counterName));
  KQClass* tally = RuntimeLookupClass(KQ_STRING(tallyName));
  if (!counter || !tally) {
    LibcPrintf("no plug-in classes\n");
    return;
  }
  LibcPrintf("%s: %d bytes, super %s\n", StringToCString(counter->name), counter->instanceSize,
             StringToCString(counter->super->name));

  KQObject* object = RuntimeNewObject(counter);
  PrintProperties(object, counter);
  KQPropertyEntry* step = (KQPropertyEntry*)counter->properties + 1;
  step->setter(object, step->parameter, 5);
  PrintProperties(object, counter);

  void (*changed)(KQObject*, int32_t) = (void (*)(KQObject*, int32_t))counter->events[0].handler;
  LibcPrintf("event %s handled by Counter: %s\n", StringToCString(counter->events[0].name), changed ? "yes" : "no");
  if (changed) changed(object, 42);
  LibcPrintf("Counter is a Tally: %d\n", RuntimeObjectIsa(object, tally));
  RuntimeUnlockObject(object);
}

static void PrintProperties(KQObject* object, const KQClass* c) {
  KQPropertyEntry* properties = (KQPropertyEntry*)c->properties;
  for (uint32_t i = 0; i < c->propertyCount; ++i) {
    LibcPrintf("%s%s = %d", i ? ", " : "", StringToCString(properties[i].name),
               properties[i].getter(object, properties[i].parameter));
  }
  LibcPrintf("\n");
}
