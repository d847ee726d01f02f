/* A service made as compiled code makes one: the class ServiceApplication
   with the run-time's initializer and its subclass Service, whose Stop and
   DontDaemonize handlers it sets. It carries a plug-in, whose copy a shutdown
   task removes when the program ends.

   It prints "serving", sends itself the signal whose number KQ_SIGNAL gives
   and serves DoEvents until the signal ends it, for a minute at most or the
   number of 10 ms passes KQ_PASSES gives. Its Stop writes through the
   standard output stream whether the plug-in's copy is still there.
   With KQ_MODE=console the same object is registered as a plain console
   application, whose rows are its own: no Stop is fired. With KQ_MODE=stay
   its DontDaemonize asks to stay attached first: Daemonize returns false in
   the same process. */
#include "appsupport.h"

int LibcKill(int pid, int signal) KQ_LIBRARY_FUNCTION("libc.so.6", "kill");
int LibcGetpid(void) KQ_LIBRARY_FUNCTION("libc.so.6", "getpid");
int LibcAccess(const char* path, int mode) KQ_LIBRARY_FUNCTION("libc.so.6", "access");

KQ_STRING_CONSTANT(serviceApplicationName, KQ_ENCODING_ASCII, "ServiceApplication");
KQ_STRING_CONSTANT(serviceName, KQ_ENCODING_ASCII, "Service");

static void Stop(KQObject* application, uint8_t shuttingDown);
static uint8_t StayAttached(KQObject* application);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* base = NewClass(0, KQ_STRING(serviceApplicationName), KQ_SERVICE_APPLICATION_SIZE, 0,
                           KQ_SERVICE_APPLICATION_EVENT_COUNT);
  base->initializer = ConsoleApplicationInitializer;
  KQClass* service =
      NewClass(base, KQ_STRING(serviceName), KQ_SERVICE_APPLICATION_SIZE, 0, KQ_SERVICE_APPLICATION_EVENT_COUNT);
  service->events[KQ_SERVICE_APPLICATION_STOP].handler = (void*)Stop;
  service->events[KQ_SERVICE_APPLICATION_DONT_DAEMONIZE].handler = (void*)StayAttached;
  KQObject* application = RuntimeNewObject(service);
  RuntimeRegisterConsoleAppObject(application, !ModeIs("console"));
  if (ModeIs("stay")) {
    const int before = LibcGetpid();
    const int daemonized = DaemonizeApp(application);
    LibcPrintf("daemonized %d, same process %d\n", daemonized, LibcGetpid() == before);
  }
  RuntimeUnlockObject(application);
  Say("serving", 0);
  LibcKill(LibcGetpid(), LibcAtoi(LibcGetenv("KQ_SIGNAL")));
  /* By default far longer than the signal needs, even emulated. */
  const int passes = LibcGetenv("KQ_PASSES") ? LibcAtoi(LibcGetenv("KQ_PASSES")) : 6000;
  for (int pass = 0; pass < passes; ++pass) RuntimeDoEvents(0, 10);
  Say("the signal never ended the service in %d passes", passes);
}

static void Stop(KQObject* application, uint8_t shuttingDown) {
  (void)application;
  char path[512];
  LibcSnprintf(path, sizeof path, "%s/.tmpAppData", LibcGetenv("HOME"));
  char line[128];
  LibcSnprintf(line, sizeof line, "Stop %d: the plug-in copy is still there: %s", shuttingDown,
               LibcAccess(path, 0) == 0 ? "yes" : "no");
  KQObject* out = RuntimeGetStdOut();
  KQString* text = StringFromCString(line);
  RuntimeStdOutputStreamWriteLine(out, text);
  RuntimeUnlockString(text);
  RuntimeStdOutFlush(out);
  RuntimeUnlockObject(out);
}

static uint8_t StayAttached(KQObject* application) {
  (void)application;
  Say("DontDaemonize", 0);
  return 1;
}

/* No application object catches here: nothing is expected to arrive. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
