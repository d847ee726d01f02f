/* A window with controls, as compiled code describes one: the classes
   Window, Control and RectControl with their hooks, a window subclass whose
   CreateControls makes a control array of two Swatches (a RectControl
   subclass) and adds them, and an application that then:
     1. opens the window: both Swatches open before the window;
     2. adds a third Swatch at run time: it takes the first free index and
        opens at once;
     3. closes the middle Swatch: the last one moves down to index 1;
     4. closes the window: the Swatches close, the last first, before the
        window. */
#include "appsupport.h"

KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(rectControlName, KQ_ENCODING_ASCII, "RectControl");
KQ_STRING_CONSTANT(swatchName, KQ_ENCODING_ASCII, "Swatch");

static KQClass* gMainWindow;
static KQClass* gSwatch;

static void AppOpen(KQObject* app);
static void WindowLayout(KQObject* window);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void WindowClose(KQObject* window);
static void SwatchOpen(KQObject* swatch);
static void SwatchClose(KQObject* swatch);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[KQ_APPLICATION_OPEN].handler = (void*)AppOpen;

  gMainWindow =
      NewMainWindowClass((void*)WindowLayout, (void*)WindowCreateControls, (void*)WindowOpen, (void*)WindowClose);

  KQClass* control = NewClass(0, KQ_STRING(controlName), KQ_CONTROL_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  control->initializer = RuntimeControlInitializer;
  control->finalizer = RuntimeControlFinalizer;
  KQClass* rectControl = NewClass(control, KQ_STRING(rectControlName), KQ_CONTROL_SIZE, 0, KQ_RECT_CONTROL_EVENT_COUNT);
  gSwatch = NewClass(rectControl, KQ_STRING(swatchName), KQ_CONTROL_SIZE, 0, KQ_RECT_CONTROL_EVENT_COUNT);
  gSwatch->events[KQ_CONTROL_OPEN].handler = (void*)SwatchOpen;
  gSwatch->events[KQ_CONTROL_CLOSE].handler = (void*)SwatchClose;

  /* Everything happens in the application's Open. */
  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
}

/* A member of the Swatch array, made and added as compiled code does it. */
static void AddSwatch(KQObject* window, int32_t index) {
  KQObject* swatch = WindowAllocateObject(window, gSwatch);
  intSetter(swatch, KQ_CONTROL_INDEX_FIELD, index);
  WindowAddControl(window, KQ_STRING(swatchName), swatch);
  RuntimeUnlockObject(swatch);
}

static void AppOpen(KQObject* app) {
  (void)app;
  Say("Open", 0);
  KQObject* window = RuntimeNewObject(gMainWindow);
  WindowDefaultConstructor(window);
  AddSwatch(window, 0);
  KQObject* middle = windowControl(window, 1);
  ControlClose(middle);
  RuntimeUnlockObject(middle);
  KQObject* last = windowControl(window, 1);
  Say("%d controls", windowControlCountGetter(window, 0));
  Say("the last now at index %d", intGetter(last, KQ_CONTROL_INDEX_FIELD));
  RuntimeUnlockObject(last);
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
}

static void WindowLayout(KQObject* window) { WindowMove(window, 0, 0, 200, 100); }

static void WindowCreateControls(KQObject* window) {
  Say("CreateControls", 0);
  AddSwatch(window, 0);
  AddSwatch(window, 1);
}

static void WindowOpen(KQObject* window) {
  Say("Window Open, %d controls", windowControlCountGetter(window, 0));
}

static void WindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

static void SwatchOpen(KQObject* swatch) { Say("Swatch %d Open", intGetter(swatch, KQ_CONTROL_INDEX_FIELD)); }

static void SwatchClose(KQObject* swatch) { Say("Swatch %d Close", intGetter(swatch, KQ_CONTROL_INDEX_FIELD)); }

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
