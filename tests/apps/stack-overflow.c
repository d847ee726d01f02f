/* Deep recursion as compiled code recurses: every call checks the stack
   first (RuntimeStackCheck) and passes an exception on from its handler
   (recurse.s). A console application; KQ_MODE picks the case:
     threads    workers of several stack sizes each recurse inside a handler:
                each catches StackOverflowException before its stack ends,
                with at least three quarters of the stack it asked for used
     unhandled  workers recurse with no handler: each ends there, and none of
                the recursion runs on after the raise
     main       the main thread recurses inside a handler, then without one:
                the application ends with the report and status 1 */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");


/* recurse.s */
void Recurse(int32_t depth);

static KQClass* gWorker;
static int32_t gCaught;
static int32_t gRanOn;
static uintptr_t gTop;
static uintptr_t gDeepest;

static void Descend(void);
static void CaughtRun(KQObject* self);
static void UnhandledRun(KQObject* self);
static void RunWorker(int32_t stackSize, void (*run)(KQObject*));

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);

  gWorker = NewWorkerClass();

  const char* mode = LibcGetenv("KQ_MODE");
  if (LibcStrcmp(mode, "threads") == 0) {
    /* 0 is the default of 65536 bytes; 1 is the least that may be asked. */
    static const int32_t sizes[] = {0, 1, 8192, 16384, 32768, 65536, 262144, 1048576};
    for (uint32_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
      RunWorker(sizes[i], CaughtRun);
      int32_t asked = sizes[i] > 0 ? sizes[i] : 65536;
      /* Below 8 kB the system's least stack decides. */
      int roomy = asked < 8192 || (int32_t)(gTop - gDeepest) >= asked / 4 * 3;
      LibcPrintf("stack %d: caught %d, ran on %d, room %d\n", sizes[i], gCaught, gRanOn, roomy);
    }
  } else if (LibcStrcmp(mode, "unhandled") == 0) {
    static const int32_t sizes[] = {0, 8192, 1048576};
    for (uint32_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
      RunWorker(sizes[i], UnhandledRun);
      LibcPrintf("stack %d: ended, ran on %d\n", sizes[i], gRanOn);
    }
  } else if (LibcStrcmp(mode, "main") == 0) {
    AppCatch(0, Descend);
    LibcPrintf("main: caught %d, ran on %d\n", gCaught, gRanOn);
    LibcFflush(0);
    gRanOn = 0;
    Recurse(0);
    LibcPrintf("main went on after the overflow, ran on %d\n", gRanOn);
  }
}

/* The exception that AppCatch caught; the handler's reference is ours. */
void AppCaught(KQObject* exception) {
  KQString* name = RuntimeClassOf(exception)->name;
  gCaught = LibcStrcmp(StringToCString(name), "StackOverflowException") == 0;
  RuntimeUnlockObject(exception);
}

/* Told by Recurse of each of its frames. */
void NoteFrame(void* frame) { gDeepest = (uintptr_t)frame; }

/* Counts the frames of Recurse that went on after their recursive call. */
void RanOn(void) { ++gRanOn; }

static void Descend(void) {
  gTop = (uintptr_t)__builtin_frame_address(0);
  Recurse(0);
}

static void CaughtRun(KQObject* self) {
  (void)self;
  AppCatch(0, Descend);
}

static void UnhandledRun(KQObject* self) {
  (void)self;
  gTop = (uintptr_t)__builtin_frame_address(0);
  Recurse(0);
  ++gRanOn;
}

static void RunWorker(int32_t stackSize, void (*run)(KQObject*)) {
  gCaught = 0;
  gRanOn = 0;
  KQObject* worker = StartNewWorker(gWorker, run, stackSize);
  while (WorkerRunning(worker)) YieldToNextThread();
  RuntimeUnlockObject(worker);
}
