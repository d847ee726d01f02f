/* A console application that carries the plug-in of
   tests/plugins/fixtures/yieldplugin.c, whose own POSIX thread calls into the
   run-time. An application Thread, Worker, lives all the while: it yields
   until the plug-in says its thread has ended, and the main thread lets the
   main loop run the background tasks meanwhile. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");

KQ_STRING_CONSTANT(threadName, KQ_ENCODING_ASCII, "Thread");
KQ_STRING_CONSTANT(runName, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(workerName, KQ_ENCODING_ASCII, "Worker");

#define KQ_THREAD_NOT_RUNNING 4

static void WorkerRun(KQObject* object);
static KQClass* NewClass(KQClass* super, KQString* name, uint32_t size);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);

  KQClass* thread = NewClass(0, KQ_STRING(threadName), sizeof(KQThread));
  thread->initializer = ThreadInitializer;
  thread->events[0].name = RuntimeLockString(KQ_STRING(runName));
  KQClass* worker = NewClass(thread, KQ_STRING(workerName), sizeof(KQThread));
  worker->events[0].handler = (void*)WorkerRun;

  KQObject* running = RuntimeNewObject(worker);
  threadRun(running);
  while (ThreadGetState(running, 0) != KQ_THREAD_NOT_RUNNING) RuntimeDoEvents(0, 10);
  RuntimeUnlockObject(running);
}

static void WorkerRun(KQObject* object) {
  (void)object;
  while (!LibcGetenv("KQ_YIELD_DONE")) YieldToNextThread();
  LibcPrintf("worker ended\n");
}

static KQClass* NewClass(KQClass* super, KQString* name, uint32_t size) {
  KQClass* c = RuntimeNewClass(super, 0, 0, 1, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}
