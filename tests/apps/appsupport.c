#include "appsupport.h"

KQ_STRING_CONSTANT(applicationName, KQ_ENCODING_ASCII, "Application");
KQ_STRING_CONSTANT(appName, KQ_ENCODING_ASCII, "App");
KQ_STRING_CONSTANT(catchName, KQ_ENCODING_ASCII, "_CallFunctionWithExceptionHandling");
KQ_STRING_CONSTANT(windowName, KQ_ENCODING_ASCII, "Window");
KQ_STRING_CONSTANT(timerName, KQ_ENCODING_ASCII, "Timer");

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

KQClass* NewAppClass(uint32_t eventCount) {
  KQClass* application = NewClass(0, KQ_STRING(applicationName), KQ_APPLICATION_SIZE, 1, eventCount);
  application->initializer = ApplicationInitializer;
  application->finalizer = ApplicationFinalizer;
  application->methods[0].name = RuntimeLockString(KQ_STRING(catchName));
  application->methods[0].function = (void*)AppCatch;
  return NewClass(application, KQ_STRING(appName), KQ_APPLICATION_SIZE, 1, eventCount);
}

KQClass* NewWindowClass(void) {
  KQClass* window = NewClass(0, KQ_STRING(windowName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  window->initializer = RuntimeCreateWindow;
  window->finalizer = RuntimeViewDestructor;
  return window;
}

KQClass* NewTimerClass(void) {
  KQClass* timer = NewClass(0, KQ_STRING(timerName), KQ_TIMER_SIZE, 0, 1);
  timer->initializer = RuntimeTimerConstructor;
  timer->finalizer = RuntimeTimerDestructor;
  return timer;
}
