/* A desktop application with windows, as compiled code describes one: the
   class Window with its hooks and a subclass MainWindow that handles Layout,
   Open, CancelClose and Close, and the class Timer with a subclass whose
   Action drives the steps below. It prints what happens:
     1. a window shown modally is hidden by the timer: ShowModal returns;
     2. a CancelClose that answers true keeps the window open;
     3. shown modally again, the window is closed by the timer: ShowModal returns;
     4. a second window, shown by the main loop, is closed by the timer and
        AutoQuit ends the application, whose Close comes after the window's. */
#include "appsupport.h"

/* The library's name holds a "-", which the assembler takes only quoted. */
int GtkWidgetGetVisible(void* widget) __asm__("\"__kqlib_libgtk-x11-2.0.so.0__gtk_widget_get_visible\"");

KQ_STRING_CONSTANT(stepTimerName, KQ_ENCODING_ASCII, "StepTimer");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Windows test");

enum { kAppCancelClose = 9 };

static KQClass* gMainWindow;
static KQObject* gWindow;
static KQObject* gTimer;
static int gStep;
static int gRefuseClose;

static void AppOpen(KQObject* app);
static void AppClose(KQObject* app);
static int32_t AppCancelClose(KQObject* app);
static void AppFinalizer(KQObject* app);
static void WindowLayout(KQObject* window);
static void WindowOpen(KQObject* window);
static void WindowClose(KQObject* window);
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting);
static void WindowFinalizer(KQObject* window);
static void TimerAction(KQObject* timer);
static void RunStepSoon(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->finalizer = AppFinalizer;
  app->events[KQ_APPLICATION_OPEN].handler = (void*)AppOpen;
  app->events[KQ_APPLICATION_CLOSE].handler = (void*)AppClose;
  app->events[kAppCancelClose].handler = (void*)AppCancelClose;

  gMainWindow = NewMainWindowClass((void*)WindowLayout, 0, (void*)WindowOpen, (void*)WindowClose);
  gMainWindow->finalizer = WindowFinalizer;
  gMainWindow->events[KQ_WINDOW_CANCEL_CLOSE].handler = (void*)WindowCancelClose;

  gTimer = RuntimeNewObject(NewTimerSubclass(KQ_STRING(stepTimerName), TimerAction));

  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  Say("run", 0);
  RuntimeRun();
}

/* A window is made and opened as compiled code does it: the class's hooks
   build its view, the constructor opens it. */
static KQObject* NewWindow(void) {
  KQObject* window = RuntimeNewObject(gMainWindow);
  WindowDefaultConstructor(window);
  return window;
}

static void AppOpen(KQObject* app) {
  (void)app;
  Say("Open", 0);
  gWindow = NewWindow();
  RunStepSoon();
  RuntimeShowModal(gWindow);
  Say("modal returned, visible %d", WindowVisibleGetter(gWindow, 0));
  gRefuseClose = 1;
  RuntimeCloseWindow(gWindow);
  Say("close refused, still open %d", WindowHandleGetter(gWindow, 0) != 0);
  gRefuseClose = 0;
  RunStepSoon();
  RuntimeShowModal(gWindow);
  Say("modal returned, still open %d", WindowHandleGetter(gWindow, 0) != 0);
  RuntimeUnlockObject(gWindow);
  /* The view holds the second window until it closes. */
  gWindow = NewWindow();
  RuntimeUnlockObject(gWindow);
  RunStepSoon();
}

static void TimerAction(KQObject* timer) {
  (void)timer;
  switch (++gStep) {
    case 1:
      RuntimeHideWindow(gWindow);
      break;
    case 2:
      RuntimeCloseWindow(gWindow);
      break;
    default:
      Say("shown by the main loop %d", GtkWidgetGetVisible((void*)WindowHandleGetter(gWindow, 0)));
      RuntimeCloseWindow(gWindow);
      break;
  }
}

static void RunStepSoon(void) {
  StartTimer(gTimer, 100, KQ_TIMER_SINGLE);
}

static void WindowLayout(KQObject* window) {
  Say("Layout", 0);
  windowTitleSetter(window, 0, KQ_STRING(title));
  WindowMove(window, 0, 0, 200, 100);
  WindowVisibleSetter(window, 0, 1);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  Say("Window Open", 0);
}

static void WindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting) {
  (void)window;
  Say("Window CancelClose, quitting %d", appQuitting);
  return gRefuseClose;
}

static void WindowFinalizer(KQObject* window) {
  (void)window;
  Say("Window released", 0);
}

static void AppClose(KQObject* app) {
  (void)app;
  Say("App Close", 0);
  RuntimeUnlockObject(gTimer);
}

static int32_t AppCancelClose(KQObject* app) {
  (void)app;
  Say("App CancelClose", 0);
  return 0;
}

static void AppFinalizer(KQObject* app) {
  (void)app;
  Say("App released", 0);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnhandledException(exception);
  RuntimeUnlockObject(exception);
}
