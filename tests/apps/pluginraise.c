/* A console application that carries the Raiser plug-in of
   tests/plugins/fixtures/raiseplugin.c, built optimised and without frame
   pointers, and raises OopsException through its frames: the plug-in's Fail
   raises it through the run-time's raise entry, and its Fire calls the
   application's Ring handler, which raises it. The environment variable
   KQ_MODE picks where:
     (unset)   each inside a protected region of AppCatch, which catches it;
               Fire, called once more without a raise, counts both rings
     unhandled Fail outside any protected region: nothing handles it
     event     Fire outside any protected region, Ring raising
     thread    Fail in a Thread's Run outside any protected region: that
               thread ends there and the main thread goes on */
#include "appsupport.h"

KQ_STRING_CONSTANT(raiserName, KQ_ENCODING_ASCII, "Raiser");
KQ_STRING_CONSTANT(subclassName, KQ_ENCODING_ASCII, "AppRaiser");
KQ_STRING_CONSTANT(exceptionName, KQ_ENCODING_ASCII, "RuntimeException");
KQ_STRING_CONSTANT(oopsName, KQ_ENCODING_ASCII, "OopsException");
KQ_STRING_CONSTANT(oopsMessage, KQ_ENCODING_ASCII, "through the plug-in");
KQ_STRING_CONSTANT(prepareKey, KQ_ENCODING_ASCII, "Raiser.Sub Prepare(e As RuntimeException)");
KQ_STRING_CONSTANT(failKey, KQ_ENCODING_ASCII, "Raiser.Sub Fail()");
KQ_STRING_CONSTANT(fireKey, KQ_ENCODING_ASCII, "Raiser.Function Fire() As Integer");

static void (*gFail)(void);
static int32_t (*gFire)(void);
static KQObject* gOops;
static int gRingRaises = 1;

static void Ring(KQObject* raiser);
static void FailingRun(KQObject* thread);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  KQClass* raiser = RuntimeLookupClass(KQ_STRING(raiserName));
  void (*prepare)(KQObject*, KQObject*) =
      (void (*)(KQObject*, KQObject*))RuntimeLookupPluginEntrypoint(KQ_STRING(prepareKey));
  gFail = (void (*)(void))RuntimeLookupPluginEntrypoint(KQ_STRING(failKey));
  gFire = (int32_t(*)(void))RuntimeLookupPluginEntrypoint(KQ_STRING(fireKey));
  if (!raiser || !prepare || !gFail || !gFire) {
    Say("no Raiser plug-in", 0);
    return;
  }
  /* The application's subclass handles the plug-in's event Ring. */
  KQClass* subclass = RuntimeNewClass(raiser, raiser->methodCount, 0, raiser->eventCount, 0, raiser->propertyCount, 0);
  subclass->name = RuntimeLockString(KQ_STRING(subclassName));
  subclass->instanceSize = raiser->instanceSize;
  subclass->events[0].handler = (void*)Ring;
  KQObject* object = RuntimeNewObject(subclass);

  KQClass* exceptionClass = NewClass(0, KQ_STRING(exceptionName), sizeof(KQException), 0, 0);
  exceptionClass->initializer = RuntimeExceptionInitializer;
  exceptionClass->finalizer = RuntimeExceptionFinalizer;
  KQException* oops = (KQException*)RuntimeNewObject(NewClass(exceptionClass, KQ_STRING(oopsName), sizeof(KQException), 0, 0));
  oops->message = RuntimeLockString(KQ_STRING(oopsMessage));
  gOops = &oops->header;
  prepare(object, gOops);

  if (ModeIs("unhandled")) {
    gFail();
    Say("went on after Fail", 0);
  } else if (ModeIs("event")) {
    gFire();
    Say("went on after Fire", 0);
  } else if (ModeIs("thread")) {
    KQObject* worker = StartNewWorker(NewWorkerClass(), FailingRun, 0);
    while (WorkerRunning(worker)) YieldToNextThread();
    RuntimeUnlockObject(worker);
    Say("main went on", 0);
  } else {
    AppCatch(0, gFail);
    Say("went on after Fail", 0);
    AppCatch(0, (void (*)(void))gFire);
    Say("went on after Fire", 0);
    gRingRaises = 0;
    Say("rings: %d", gFire());
  }
}

static void Ring(KQObject* raiser) {
  (void)raiser;
  Say("Ring", 0);
  if (gRingRaises) RuntimeRaiseException(gOops);
}

static void FailingRun(KQObject* thread) {
  (void)thread;
  Say("worker calls Fail", 0);
  gFail();
  Say("worker went on after Fail", 0);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  SayTaken(StringToCString(RuntimeClassOf(exception)->name), RuntimeLockString(((KQException*)exception)->message));
  RuntimeUnlockObject(exception);
}
