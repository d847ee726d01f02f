/* A desktop application without windows, as compiled code describes one: the
   class Application with its exception catch, and the subclass App that
   handles the start, quit and exception events. It prints each event it gets.
   The environment variable KQ_MODE picks a behaviour:
     (unset)    AutoQuit ends it at the first main-loop iteration
     unhandled  Open raises an OopsException that nobody handles
     handled    the same, and UnhandledException answers that it handled it
     wait       AutoQuit off, every quit refused: it waits for a signal
     thread     as wait, and Open runs a Thread whose Run raises an
                OopsException that nobody handles, and waits until it ended */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

KQ_STRING_CONSTANT(exceptionName, KQ_ENCODING_ASCII, "RuntimeException");
KQ_STRING_CONSTANT(oopsName, KQ_ENCODING_ASCII, "OopsException");
KQ_STRING_CONSTANT(oopsMessage, KQ_ENCODING_ASCII, "disk on fire");

enum { kOpen, kClose, kNewDocument = 3, kOpenDocument, kUnhandledException = 8, kCancelClose, kEventCount };

static KQClass* gOops;

static void SayText(const char* format, const char* text);
static int Mode(const char* name);
static void AppOpen(KQObject* app);
static void AppClose(KQObject* app);
static void AppNewDocument(KQObject* app);
static void AppOpenDocument(KQObject* app, KQObject* item);
static int32_t AppUnhandledException(KQObject* app, KQObject* exception);
static int32_t AppCancelClose(KQObject* app);
static void AppFinalizer(KQObject* app);
static void RaisingRun(KQObject* thread);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* exceptionClass = NewClass(0, KQ_STRING(exceptionName), sizeof(KQException), 0, 0);
  exceptionClass->initializer = RuntimeExceptionInitializer;
  exceptionClass->finalizer = RuntimeExceptionFinalizer;
  gOops = NewClass(exceptionClass, KQ_STRING(oopsName), sizeof(KQException), 0, 0);

  KQClass* app = NewAppClass(kEventCount);
  app->finalizer = AppFinalizer;
  app->events[kOpen].handler = (void*)AppOpen;
  app->events[kClose].handler = (void*)AppClose;
  app->events[kNewDocument].handler = (void*)AppNewDocument;
  app->events[kOpenDocument].handler = (void*)AppOpenDocument;
  app->events[kUnhandledException].handler = (void*)AppUnhandledException;
  app->events[kCancelClose].handler = (void*)AppCancelClose;

  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  SayText("run", "");
  RuntimeRun();
  SayText("run again", "");
  RuntimeRun();
  SayText("exit %s", RuntimeExit() == 0 ? "0" : "other");
}

static void SayText(const char* format, const char* text) {
  LibcPrintf(format, text);
  LibcPrintf("\n");
  LibcFflush(0);
}

static int Mode(const char* name) {
  const char* mode = LibcGetenv("KQ_MODE");
  return mode && LibcStrcmp(mode, name) == 0;
}

static void AppOpen(KQObject* app) {
  SayText("Open", "");
  if (Mode("wait") || Mode("thread")) {
    AppAutoCloseSetter(app, 0, 0);
    SayText("waiting", "");
  }
  if (Mode("thread")) {
    KQObject* worker = StartNewWorker(NewWorkerClass(), RaisingRun, 0);
    while (WorkerRunning(worker)) YieldToNextThread();
    RuntimeUnlockObject(worker);
    SayText("worker ended", "");
  }
  if (Mode("unhandled") || Mode("handled")) {
    KQException* oops = (KQException*)RuntimeNewObject(gOops);
    oops->message = RuntimeLockString(KQ_STRING(oopsMessage));
    oops->errorNumber = 42;
    RuntimeRaiseException(&oops->header);
    RuntimeUnlockObject(&oops->header);
  }
}

static void RaisingRun(KQObject* thread) {
  (void)thread;
  KQException* oops = (KQException*)RuntimeNewObject(gOops);
  oops->message = RuntimeLockString(KQ_STRING(oopsMessage));
  RuntimeRaiseException(&oops->header);
  RuntimeUnlockObject(&oops->header);
}

static void AppClose(KQObject* app) {
  (void)app;
  SayText("Close", "");
}

static void AppNewDocument(KQObject* app) {
  (void)app;
  SayText("NewDocument", "");
}

static void AppOpenDocument(KQObject* app, KQObject* item) {
  (void)app;
  KQString* name = fileNameGetter(item, 0);
  SayText("OpenDocument %s", StringToCString(name));
  RuntimeUnlockString(name);
}

static int32_t AppUnhandledException(KQObject* app, KQObject* exception) {
  (void)app;
  SayText("UnhandledException %s", StringToCString(RuntimeClassOf(exception)->name));
  return Mode("handled");
}

static int32_t AppCancelClose(KQObject* app) {
  (void)app;
  SayText("CancelClose", "");
  return Mode("wait") || Mode("thread");
}

static void AppFinalizer(KQObject* app) {
  (void)app;
  SayText("App released", "");
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  SayText("caught %s", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnhandledException(exception);
  RuntimeUnlockObject(exception);
}
