/* How application threads end when they are killed, and what the locks they
   held become. A console application; KQ_MODE picks the case:
     loop     a worker that yields in an endless loop is killed by the main thread
     sleep    a worker is killed in a long sleep
     self     a worker kills itself
     quit     Quit is called while a worker loops: the quit kills it
     locks    a worker enters a CriticalSection and a Mutex and ends without
              leaving them; later workers, whose records may take its
              record's place, and the main thread try them.
   No worker has a handler of ThreadEndException, so a killed worker runs
   none of its code after the call that was interrupted. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
/* The language's Quit. */
void KQ_ApplicationQuit(void);

KQ_STRING_CONSTANT(threadName, KQ_ENCODING_ASCII, "Thread");
KQ_STRING_CONSTANT(runName, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(workerName, KQ_ENCODING_ASCII, "Worker");
KQ_STRING_CONSTANT(sectionName, KQ_ENCODING_ASCII, "CriticalSection");
KQ_STRING_CONSTANT(mutexName, KQ_ENCODING_ASCII, "Mutex");

#define KQ_THREAD_NOT_RUNNING 4
#define LATER_WORKERS 3

static int32_t gTurns;
static KQObject* gSection;
static KQObject* gMutex;
static int32_t gWorkerNumber;

static void Looping(KQObject* self);
static void Sleeping(KQObject* self);
static void KillingItself(KQObject* self);
static void Entering(KQObject* self);
static void Trying(KQObject* self);
static KQClass* gWorker;

static KQClass* NewClass(KQClass* super, KQString* name, uint32_t size);
static KQObject* Start(void (*run)(KQObject*));
static void AwaitEnd(KQObject* worker);
static void KillAndReport(KQObject* worker);
static void Locks(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);

  KQClass* thread = NewClass(0, KQ_STRING(threadName), sizeof(KQThread));
  thread->initializer = ThreadInitializer;
  thread->events[0].name = RuntimeLockString(KQ_STRING(runName));
  gWorker = NewClass(thread, KQ_STRING(workerName), sizeof(KQThread));

  const char* mode = LibcGetenv("KQ_MODE");
  if (LibcStrcmp(mode, "loop") == 0) {
    KQObject* worker = Start(Looping);
    for (int i = 0; i < 3; ++i) YieldToNextThread();
    KillAndReport(worker);
  } else if (LibcStrcmp(mode, "sleep") == 0) {
    KQObject* worker = Start(Sleeping);
    KillAndReport(worker);
  } else if (LibcStrcmp(mode, "self") == 0) {
    AwaitEnd(Start(KillingItself));
    LibcPrintf("ended: turns %d\n", gTurns);
  } else if (LibcStrcmp(mode, "quit") == 0) {
    Start(Looping);
    for (int i = 0; i < 3; ++i) YieldToNextThread();
    int32_t turns = gTurns;
    LibcPrintf("quitting with a worker running\n");
    KQ_ApplicationQuit();
    LibcPrintf("quit: turns after it %d\n", gTurns - turns);
  } else if (LibcStrcmp(mode, "locks") == 0) {
    Locks();
  }
}

static void Looping(KQObject* self) {
  (void)self;
  for (;;) {
    ++gTurns;
    YieldToNextThread();
  }
}

static void Sleeping(KQObject* self) {
  ThreadSleep(self, 600000, 0);
  ++gTurns;
  LibcPrintf("ran on after the sleep\n");
}

static void KillingItself(KQObject* self) {
  ThreadKill(self);
  ++gTurns;
  LibcPrintf("ran on after killing itself\n");
}

static void Entering(KQObject* self) {
  (void)self;
  criticalsection_enter(gSection);
  MutexLock(gMutex);
  LibcPrintf("first worker: entered both, ends without leaving\n");
}

static void Trying(KQObject* self) {
  (void)self;
  LibcPrintf("worker %d: section %d, mutex %d\n", gWorkerNumber, CriticalSection_TryEnter(gSection),
             MutexTryLock(gMutex));
}

static KQClass* NewClass(KQClass* super, KQString* name, uint32_t size) {
  KQClass* c = RuntimeNewClass(super, 0, 0, 1, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}

static int Running(KQObject* thread) { return ThreadGetState(thread, 0) != KQ_THREAD_NOT_RUNNING; }

static KQObject* Start(void (*run)(KQObject*)) {
  gWorker->events[0].handler = (void*)run;
  KQObject* worker = RuntimeNewObject(gWorker);
  threadRun(worker);
  return worker;
}

/* Until the worker ended, and once more so that its record is freed. */
static void AwaitEnd(KQObject* worker) {
  while (Running(worker)) YieldToNextThread();
  YieldToNextThread();
  RuntimeUnlockObject(worker);
}

static void KillAndReport(KQObject* worker) {
  ThreadKill(worker);
  LibcPrintf("killed: state %d\n", ThreadGetState(worker, 0));
  int32_t before = gTurns;
  for (int i = 0; i < 5; ++i) YieldToNextThread();
  LibcPrintf("turns after the kill: %d\n", gTurns - before);
  RuntimeUnlockObject(worker);
}

static void Locks(void) {
  KQClass* section = NewClass(0, KQ_STRING(sectionName), KQ_CRITICAL_SECTION_SIZE);
  section->initializer = CriticalSectionInitializer;
  section->finalizer = CriticalSectionFinalizer;
  KQClass* mutex = NewClass(section, KQ_STRING(mutexName), KQ_MUTEX_SIZE);
  mutex->initializer = MutexInitializer;
  mutex->finalizer = MutexFinalizer;
  gSection = RuntimeNewObject(section);
  gMutex = RuntimeNewObject(mutex);
  AwaitEnd(Start(Entering));
  for (gWorkerNumber = 1; gWorkerNumber <= LATER_WORKERS; ++gWorkerNumber) AwaitEnd(Start(Trying));
  LibcPrintf("main: section %d, mutex %d\n", CriticalSection_TryEnter(gSection), MutexTryLock(gMutex));
  /* Freeing the locks lets the first worker's record go at the next yield. */
  RuntimeUnlockObject(gMutex);
  RuntimeUnlockObject(gSection);
  YieldToNextThread();
  LibcPrintf("locks freed\n");
}
