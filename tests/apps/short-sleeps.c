/* Short sleeps beside an application thread. A 1 ms sleep lasts about a
   millisecond however many threads there are: 100 of them take at least
   100 ms and, with generous room for a slow or emulated machine, well under
   the 1.67 s they would take if each lasted a 1/60-second tick.

   A worker Thread sleeps 100 times for 1 ms while the main thread serves
   DoEvents(1); then the main thread sleeps 100 times (SleepCurrentThread(1))
   and serves 100 DoEvents(1) while the worker sleeps in steps of 10 ms. */
#include "appsupport.h"

enum { kSleeps = 100, kBoundMilliseconds = 1200 };

static volatile int gMainDone;

static int32_t NowMilliseconds(void);
static void Report(const char* what, int32_t milliseconds);
static void SleepingWorker(KQObject* thread);
static void DozingWorker(KQObject* thread);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  KQClass* worker = NewWorkerClass();

  KQObject* sleeper = StartNewWorker(worker, SleepingWorker, 0);
  while (WorkerRunning(sleeper)) RuntimeDoEvents(0, 1);
  RuntimeUnlockObject(sleeper);

  KQObject* dozer = StartNewWorker(worker, DozingWorker, 0);
  int32_t start = NowMilliseconds();
  for (int i = 0; i < kSleeps; ++i) AppSleepCurrentThread(0, 1);
  Report("main SleepCurrentThread", NowMilliseconds() - start);
  start = NowMilliseconds();
  for (int i = 0; i < kSleeps; ++i) RuntimeDoEvents(0, 1);
  Report("main DoEvents", NowMilliseconds() - start);
  gMainDone = 1;
  while (WorkerRunning(dozer)) RuntimeDoEvents(0, 1);
  RuntimeUnlockObject(dozer);
  Say("done", 0);
}

static int32_t NowMilliseconds(void) { return NowUs() / 1000; }

static void Report(const char* what, int32_t milliseconds) {
  if (milliseconds >= kSleeps && milliseconds < kBoundMilliseconds) {
    LibcPrintf("%s: %d sleeps of 1 ms within bounds\n", what, kSleeps);
  } else {
    LibcPrintf("%s: %d sleeps of 1 ms took %d ms\n", what, kSleeps, milliseconds);
  }
  LibcFflush(0);
}

static void SleepingWorker(KQObject* thread) {
  (void)thread;
  const int32_t start = NowMilliseconds();
  for (int i = 0; i < kSleeps; ++i) AppSleepCurrentThread(0, 1);
  Report("worker", NowMilliseconds() - start);
}

static void DozingWorker(KQObject* thread) {
  (void)thread;
  while (!gMainDone) AppSleepCurrentThread(0, 10);
}


/* No application object catches here: nothing is expected to arrive. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
