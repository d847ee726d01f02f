/* Uses the classes and controls of the careless plug-in of
   tests/plugins/fixtures/hostileplugin.c, which the run-time loads from the
   application's resources.

   KQ_MODE "records" (and "early", in which the plug-in asks for its classes
   while it registers them) prints what became of the plug-in's records: the
   class Kept with its properties and an instance, the classes Huge and Vast, the
   control Twin, the class Late's method found by key, and the exception of
   Kept's method without an implementation.

   KQ_MODE "window" opens a window with two Fragile controls and a Keeper:
   setting Visible of the first and Enabled of the second makes each close
   itself from its state-change callback; closing the window then destroys
   the Keeper, which draws with the Graphics it kept. Everything happens in
   the application's Open. */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
void ControlVisibleSetter(KQObject* control, int32_t param, uint8_t visible);
void controlEnabledSetter(KQObject* control, int32_t param, uint8_t enabled);

KQ_STRING_CONSTANT(keptName, KQ_ENCODING_ASCII, "Kept");
KQ_STRING_CONSTANT(hugeName, KQ_ENCODING_ASCII, "Huge");
KQ_STRING_CONSTANT(vastName, KQ_ENCODING_ASCII, "Vast");
KQ_STRING_CONSTANT(twinName, KQ_ENCODING_ASCII, "Twin");
KQ_STRING_CONSTANT(fragileName, KQ_ENCODING_ASCII, "Fragile");
KQ_STRING_CONSTANT(brittleName, KQ_ENCODING_ASCII, "Brittle");
KQ_STRING_CONSTANT(keeperName, KQ_ENCODING_ASCII, "Keeper");
KQ_STRING_CONSTANT(twiceKey, KQ_ENCODING_ASCII, "Late.Function Twice(n As Integer) As Integer");
KQ_STRING_CONSTANT(missingKey, KQ_ENCODING_ASCII, "Kept.Sub Missing()");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Hostile test");

static void PrintRecords(void);
static void CallMissing(void);
static void RunWindow(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const char* mode = LibcGetenv("KQ_MODE");
  if (mode && LibcStrcmp(mode, "window") == 0) {
    RunWindow();
  } else {
    PrintRecords();
  }
}

static void PrintRecords(void) {
  KQClass* kept = RuntimeLookupClass(KQ_STRING(keptName));
  LibcPrintf("Kept: %d bytes, properties", kept->instanceSize);
  KQPropertyEntry* properties = (KQPropertyEntry*)kept->properties;
  for (uint32_t i = 0; i < kept->propertyCount; ++i) LibcPrintf(" [%s]", StringToCString(properties[i].name));
  LibcPrintf("\n");
  KQObject* instance = RuntimeNewObject(kept);
  Say("Kept Level = %d", properties[0].getter(instance, properties[0].parameter));
  RuntimeUnlockObject(instance);

  KQClass* huge = RuntimeLookupClass(KQ_STRING(hugeName));
  if (huge) {
    Say("Huge: %u bytes", (int)huge->instanceSize);
  } else {
    Say("Huge: refused", 0);
  }
  Say(RuntimeLookupClass(KQ_STRING(vastName)) ? "Vast: registered" : "Vast: refused", 0);
  KQClass* twin = RuntimeLookupClass(KQ_STRING(twinName));
  Say("Twin: %d bytes", twin ? (int)twin->instanceSize : -1);

  int32_t (*twice)(KQObject*, int32_t) =
      (int32_t(*)(KQObject*, int32_t))RuntimeLookupPluginEntrypoint(KQ_STRING(twiceKey));
  Say("Late Twice 21 = %d", twice ? twice(0, 21) : -1);
  AppCatch(0, CallMissing);
}

/* Runs inside AppCatch's protected region. */
static void CallMissing(void) {
  void (*missing)(KQObject*) = (void (*)(KQObject*))RuntimeLookupPluginEntrypoint(KQ_STRING(missingKey));
  if (missing) missing(0);
  Say("Missing returned", 0);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s: %s\n", StringToCString(RuntimeClassOf(exception)->name),
             StringToCString(((KQException*)exception)->message));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}

static KQClass* gWindowClass;

static void WindowLayout(KQObject* window) { WindowMove(window, 0, 0, 200, 100); }

static void WindowCreateControls(KQObject* window) {
  KQClass* fragile = RuntimeLookupClass(KQ_STRING(fragileName));
  KQClass* keeper = RuntimeLookupClass(KQ_STRING(keeperName));
  Add(window, KQ_STRING(fragileName), NewControl(window, fragile, KQ_STRING(fragileName), 10, 10, 20, 20));
  Add(window, KQ_STRING(brittleName), NewControl(window, fragile, KQ_STRING(brittleName), 40, 10, 20, 20));
  Add(window, KQ_STRING(keeperName), NewControl(window, keeper, KQ_STRING(keeperName), 70, 10, 20, 20));
}

/* Only the window holds the controls, which close themselves on the way. */
static void AppOpen(KQObject* app) {
  (void)app;
  KQObject* window = RuntimeNewObject(gWindowClass);
  WindowDefaultConstructor(window);
  KQObject* fragile = windowControl(window, 0);
  RuntimeUnlockObject(fragile);
  ControlVisibleSetter(fragile, 0, 0);
  Say("controls left after Visible: %d", windowControlCountGetter(window, 0));
  KQObject* brittle = windowControl(window, 0);
  RuntimeUnlockObject(brittle);
  controlEnabledSetter(brittle, 0, 0);
  Say("controls left after Enabled: %d", windowControlCountGetter(window, 0));
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
  Say("window closed", 0);
}

static void RunWindow(void) {
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[KQ_APPLICATION_OPEN].handler = (void*)AppOpen;
  gWindowClass = NewWindowSubclass(KQ_STRING(title), (void*)WindowLayout, (void*)WindowCreateControls);
  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
}
