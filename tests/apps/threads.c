/* Two application threads under the cooperative scheduler, made as compiled
   code makes them: the class Thread and its subclass Worker, whose Run
   handler prints numbered lines and yields after each. A console application
   starts two workers, A and then B, and yields until both have ended.

   Each worker first yields until both are started, so that the order of its
   lines is the run queue's alone: a thread owns as many entries as its
   priority, a thread started later owns the entries in front, and every pass
   over the queue picks each entry once (the main thread's five entries print
   nothing). Each worker prints two passes' worth of lines, twice its
   priority. Both have the default priority 5, or with KQ_MODE=priority A has
   3 and B 1.

   With KQ_MODE=largest, A has the largest priority, 2147483647, and B 1;
   each prints three lines at once. A priority is a weight, as cheap to set
   large as small: A's entries keep the main thread, which starts B, waiting
   until A has ended, and B raises its own priority to 2147483647 while it
   runs and lowers it back to 1.

   With KQ_MODE=background, three workers A, B and C loop as compiled code
   loops, calling RuntimeBackgroundTask on every pass, until the main thread
   has made 30 passes of DoEvents since the worker began: each must hand the
   processor on from its loop and be picked again. The main thread runs
   DoEvents until all three have ended, and gives up after a bound of passes
   far beyond what they need, saying which had not ended. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

KQ_STRING_CONSTANT(threadName, KQ_ENCODING_ASCII, "Thread");
KQ_STRING_CONSTANT(runName, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(workerName, KQ_ENCODING_ASCII, "Worker");

#define KQ_THREAD_NOT_RUNNING 4

typedef struct Worker {
  KQThread thread;
  const char* name;
} Worker;

static int32_t gBothStarted;
/* The main thread's DoEvents passes in background mode. */
static volatile int32_t gPasses;
enum { kPassesPerWorker = 30, kPassesBound = 2000000 };

static KQObject* NewWorker(KQClass* worker, const char* name, int32_t priority);
static void WorkerRun(KQObject* object);
static void ThreeLinesRun(KQObject* object);
static int Running(KQObject* thread);
static void LoopingRun(KQObject* object);
static void RunLoopingWorkers(KQClass* worker);
static KQClass* NewClass(KQClass* super, KQString* name, uint32_t size);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);

  KQClass* thread = NewClass(0, KQ_STRING(threadName), sizeof(KQThread));
  thread->initializer = ThreadInitializer;
  thread->events[0].name = RuntimeLockString(KQ_STRING(runName));
  KQClass* worker = NewClass(thread, KQ_STRING(workerName), sizeof(Worker));
  worker->events[0].handler = (void*)WorkerRun;

  const char* mode = LibcGetenv("KQ_MODE");
  int priorities = mode && LibcStrcmp(mode, "priority") == 0;
  int largest = mode && LibcStrcmp(mode, "largest") == 0;
  if (largest) worker->events[0].handler = (void*)ThreeLinesRun;
  if (mode && LibcStrcmp(mode, "background") == 0) {
    worker->events[0].handler = (void*)LoopingRun;
    RunLoopingWorkers(worker);
    return;
  }
  KQObject* a = NewWorker(worker, "A", largest ? 2147483647 : priorities ? 3 : 5);
  KQObject* b = NewWorker(worker, "B", largest || priorities ? 1 : 5);
  threadRun(a);
  threadRun(b);
  gBothStarted = 1;
  while (Running(a) || Running(b)) YieldToNextThread();
  LibcPrintf("both ended\n");
  RuntimeUnlockObject(a);
  RuntimeUnlockObject(b);
}

static KQObject* NewWorker(KQClass* worker, const char* name, int32_t priority) {
  KQObject* object = RuntimeNewObject(worker);
  ((Worker*)object)->name = name;
  ThreadSetPriority(object, 0, priority);
  return object;
}

static void WorkerRun(KQObject* object) {
  while (!gBothStarted) YieldToNextThread();
  Worker* self = (Worker*)object;
  for (int32_t line = 1; line <= 2 * self->thread.priority; ++line) {
    LibcPrintf("%s %d\n", self->name, line);
    YieldToNextThread();
  }
}

static void ThreeLinesRun(KQObject* object) {
  Worker* self = (Worker*)object;
  for (int32_t line = 1; line <= 3; ++line) {
    LibcPrintf("%s %d\n", self->name, line);
    if (self->thread.priority == 1) {
      ThreadSetPriority(object, 0, 2147483647);
      ThreadSetPriority(object, 0, 1);
    }
    YieldToNextThread();
  }
}

static void LoopingRun(KQObject* object) {
  (void)object;
  const int32_t start = gPasses;
  while (gPasses - start < kPassesPerWorker) RuntimeBackgroundTask();
}

static void RunLoopingWorkers(KQClass* worker) {
  KQObject* workers[3] = {NewWorker(worker, "A", 5), NewWorker(worker, "B", 5), NewWorker(worker, "C", 5)};
  for (int i = 0; i < 3; ++i) threadRun(workers[i]);
  int running = 3;
  for (; running > 0 && gPasses < kPassesBound; ++gPasses) {
    RuntimeDoEvents(0, -1);
    running = Running(workers[0]) + Running(workers[1]) + Running(workers[2]);
  }
  if (running == 0) LibcPrintf("A, B and C ended\n");
  for (int i = 0; i < 3; ++i) {
    if (Running(workers[i])) LibcPrintf("%s never ended\n", ((Worker*)workers[i])->name);
    RuntimeUnlockObject(workers[i]);
  }
}

static int Running(KQObject* thread) { return ThreadGetState(thread, 0) != KQ_THREAD_NOT_RUNNING; }

static KQClass* NewClass(KQClass* super, KQString* name, uint32_t size) {
  KQClass* c = RuntimeNewClass(super, 0, 0, 1, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = size;
  return c;
}
