/* Waits on locks that can never be granted, and a Semaphore at its largest
   count. A console application; KQ_MODE picks the case:
     owner-ended  a holder enters a CriticalSection and a Mutex and ends
                  without leaving them while a waiter waits on the section;
                  the waiter, a later worker and the main thread are each
                  refused at once
     deadlock     a holder takes a CriticalSection and a Semaphore's only unit
                  and suspends itself; the main thread's Enter and Signal are
                  refused after the deadlock report instead of returning as
                  granted, and the unit goes back
     largest      a Semaphore of 2147483647 units: Release at the largest
                  count is refused and leaves the count, which never wraps */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

KQ_STRING_CONSTANT(sectionName, KQ_ENCODING_ASCII, "CriticalSection");
KQ_STRING_CONSTANT(mutexName, KQ_ENCODING_ASCII, "Mutex");
KQ_STRING_CONSTANT(semaphoreName, KQ_ENCODING_ASCII, "Semaphore");

#define KQ_THREAD_WAITING 1
/* How long the main thread lets a waiter wait before it gives up on it. */
#define PATIENCE_YIELDS 20000

static KQClass* gWorker;
static KQObject* gSection;
static KQObject* gMutex;
static KQObject* gSemaphore;
static KQObject* gWaiter;
static const char* gWho;

static void OwnerEnded(void);
static void Deadlock(void);
static void Largest(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);

  gWorker = NewWorkerClass();
  KQClass* section = NewClass(0, KQ_STRING(sectionName), KQ_CRITICAL_SECTION_SIZE, 0, 0);
  section->initializer = CriticalSectionInitializer;
  section->finalizer = CriticalSectionFinalizer;
  KQClass* mutex = NewClass(section, KQ_STRING(mutexName), KQ_MUTEX_SIZE, 0, 0);
  mutex->initializer = MutexInitializer;
  mutex->finalizer = MutexFinalizer;
  KQClass* semaphore = NewClass(0, KQ_STRING(semaphoreName), KQ_SEMAPHORE_SIZE, 0, 0);
  semaphore->initializer = SemaphoreInitializer;
  semaphore->finalizer = SemaphoreFinalizer;
  gSection = RuntimeNewObject(section);
  gMutex = RuntimeNewObject(mutex);
  gSemaphore = RuntimeNewObject(semaphore);

  const char* mode = LibcGetenv("KQ_MODE");
  if (LibcStrcmp(mode, "owner-ended") == 0) OwnerEnded();
  if (LibcStrcmp(mode, "deadlock") == 0) Deadlock();
  if (LibcStrcmp(mode, "largest") == 0) Largest();
  RuntimeUnlockObject(gSemaphore);
  RuntimeUnlockObject(gMutex);
  RuntimeUnlockObject(gSection);
}

/* The exception that AppCatch caught; the handler's reference is ours. */
void AppCaught(KQObject* exception) {
  KQException* e = (KQException*)exception;
  LibcPrintf("%s: %s [%s] %d\n", gWho, StringToCString(RuntimeClassOf(exception)->name),
             e->message ? StringToCString(e->message) : "", e->errorNumber);
  RuntimeUnlockObject(exception);
}

/* Each runs inside AppCatch's protected region, which reports what it raises. */
static void EnterSection(void) { criticalsection_enter(gSection); }

static void LockMutex(void) { MutexLock(gMutex); }

static void SignalSemaphore(void) { Semaphore_Signal(gSemaphore); }

static void ReleaseSemaphore(void) { semaphore_release(gSemaphore); }

/* Enters both and ends, without leaving them, once the waiter waits. */
static void Holding(KQObject* self) {
  (void)self;
  criticalsection_enter(gSection);
  MutexLock(gMutex);
  while (!gWaiter || ThreadGetState(gWaiter, 0) != KQ_THREAD_WAITING) YieldToNextThread();
  LibcPrintf("holder: ends holding both\n");
}

static void Waiting(KQObject* self) {
  (void)self;
  gWho = "waiter";
  AppCatch(0, EnterSection);
}

static void Latecomer(KQObject* self) {
  (void)self;
  gWho = "latecomer";
  AppCatch(0, EnterSection);
  AppCatch(0, LockMutex);
}

static void AwaitEnd(KQObject* worker) {
  for (int i = 0; WorkerRunning(worker); ++i) {
    if (i == PATIENCE_YIELDS) {
      LibcPrintf("still waiting\n");
      return;
    }
    YieldToNextThread();
  }
}

static void OwnerEnded(void) {
  KQObject* holder = StartNewWorker(gWorker, Holding, 0);
  gWaiter = StartNewWorker(gWorker, Waiting, 0);
  AwaitEnd(holder);
  AwaitEnd(gWaiter);
  KQObject* latecomer = StartNewWorker(gWorker, Latecomer, 0);
  AwaitEnd(latecomer);
  gWho = "main";
  AppCatch(0, EnterSection);
  AppCatch(0, LockMutex);
  LibcPrintf("main: try %d %d\n", CriticalSection_TryEnter(gSection), MutexTryLock(gMutex));
  RuntimeUnlockObject(latecomer);
  RuntimeUnlockObject(holder);
  RuntimeUnlockObject(gWaiter);
}

/* Takes the section and the semaphore's only unit, and lets go of them once resumed. */
static void Suspending(KQObject* self) {
  criticalsection_enter(gSection);
  Semaphore_Signal(gSemaphore);
  ThreadSuspend(self);
  criticalsection_leave(gSection);
  semaphore_release(gSemaphore);
  LibcPrintf("holder: let go of both\n");
}

static void Deadlock(void) {
  KQObject* holder = StartNewWorker(gWorker, Suspending, 0);
  gWho = "main";
  AppCatch(0, EnterSection);
  AppCatch(0, SignalSemaphore);
  LibcPrintf("main: available %d\n", ((KQSemaphore*)gSemaphore)->available);
  ThreadResume(holder);
  AwaitEnd(holder);
  criticalsection_enter(gSection);
  criticalsection_leave(gSection);
  Semaphore_Signal(gSemaphore);
  LibcPrintf("main: entered and left, available %d\n", ((KQSemaphore*)gSemaphore)->available);
  RuntimeUnlockObject(holder);
}

static void Largest(void) {
  KQSemaphore* semaphore = (KQSemaphore*)gSemaphore;
  gWho = "main";
  Semaphore_Constructor(gSemaphore, 2147483647);
  LibcPrintf("try: %d\n", Semaphore_TrySignal(gSemaphore));
  AppCatch(0, ReleaseSemaphore);
  AppCatch(0, ReleaseSemaphore);
  LibcPrintf("available %d of %d\n", semaphore->available, semaphore->maximum);
  LibcPrintf("try: %d\n", Semaphore_TrySignal(gSemaphore));
  AppCatch(0, SignalSemaphore);
  LibcPrintf("available %d\n", semaphore->available);
}

