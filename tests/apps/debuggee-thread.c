/* A console application built for debugging (see debuggee.c) whose second
   stop is on an application thread: the main thread breaks first, then a
   worker breaks and runs its statements while the main thread yields until
   it ended. The front end finds at the data block's base the address of a
   string variable holding 17 MiB of "a". */
#include "appsupport.h"

struct Shared {
  int32_t where;   /* +0: the worker's statement last reached */
  KQString* huge;  /* +4: a string variable of 17 MiB */
} gShared = {-1, 0};

KQ_STRING_CONSTANT(threadName, KQ_ENCODING_ASCII, "Thread");
KQ_STRING_CONSTANT(runName, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(workerName, KQ_ENCODING_ASCII, "Worker");

void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void* LibcMemset(void* to, int byte, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memset");
void LibcFree(void* block) KQ_LIBRARY_FUNCTION("libc.so.6", "free");

enum { kHugeLength = 17 << 20 };

#define STATEMENT(n)   \
  do {                 \
    gShared.where = n; \
    DebuggerHook();    \
  } while (0)

static void WorkerRun(KQObject* worker);

void Main(void) {
  DebugRuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  char* text = LibcMalloc(kHugeLength + 1);
  LibcMemset(text, 'a', kHugeLength);
  text[kHugeLength] = 0;
  gShared.huge = StringFromCString(text);
  LibcFree(text);
  RuntimeDebuggerBreak();

  KQClass* thread = NewClass(0, KQ_STRING(threadName), sizeof(KQThread), 0, 1);
  thread->initializer = ThreadInitializer;
  thread->events[0].name = RuntimeLockString(KQ_STRING(runName));
  KQClass* workerClass = NewClass(thread, KQ_STRING(workerName), sizeof(KQThread), 0, 1);
  workerClass->events[0].handler = (void*)WorkerRun;
  KQObject* worker = RuntimeNewObject(workerClass);
  threadRun(worker);
  while (ThreadGetState(worker, 0) != 4) YieldToNextThread();
  RuntimeUnlockObject(worker);
  RuntimeUnlockString(gShared.huge);
  RuntimeDebuggerShutdown();
}

static void WorkerRun(KQObject* worker) {
  (void)worker;
  RuntimeDebuggerBreak();
  STATEMENT(1);
  STATEMENT(2);
  STATEMENT(3);
}

/* Called by AppCatch (appsupport's application class) with what it caught;
   nothing here raises. */
void AppCaught(KQObject* exception) { RuntimeUnlockObject(exception); }
