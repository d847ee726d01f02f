/* A console application that carries the plug-in of
   tests/plugins/fixtures/yieldplugin.c, whose own POSIX thread calls into the
   run-time. An application Thread, Worker, lives all the while: it yields
   until the plug-in says its thread has ended, and the main thread lets the
   main loop run the background tasks meanwhile. */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");

#define KQ_THREAD_NOT_RUNNING 4

static void WorkerRun(KQObject* object);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  KQClass* worker = NewWorkerClass();
  worker->events[0].handler = (void*)WorkerRun;
  KQObject* running = RuntimeNewObject(worker);
  threadRun(running);
  while (ThreadGetState(running, 0) != KQ_THREAD_NOT_RUNNING) RuntimeDoEvents(0, 10);
  RuntimeUnlockObject(running);
}

static void WorkerRun(KQObject* object) {
  (void)object;
  while (!LibcGetenv("KQ_YIELD_DONE")) YieldToNextThread();
  Say("worker ended", 0);
}

/* appcatch.s hands the exceptions it catches here; none is raised. */
void AppCaught(KQObject* exception) { RuntimeUnlockObject(exception); }
