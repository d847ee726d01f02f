/* The sample console application: registered as a ConsoleApplication, it
   greets through the standard output stream, echoes each line of its
   standard input, and says on standard error how many lines it read. With
   KQ_DAEMON_FILE set it first detaches with Daemonize, and writes to that
   file whether it leads a session of its own, where its standard output
   goes and which folder it runs in. With KQ_BUSY set it says "busy" and
   never ends by itself: it loops calling back into the run-time the way
   KQ_BUSY names (background, yield or sleep), or computes without calling
   it at all (compute). */
#include "kqrt.h"

int LibcSnprintf(char* buffer, unsigned long size, const char* format, ...)
    KQ_LIBRARY_FUNCTION("libc.so.6", "snprintf");
char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");
void* LibcFopen(const char* path, const char* mode) KQ_LIBRARY_FUNCTION("libc.so.6", "fopen");
int LibcFprintf(void* file, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "fprintf");
int LibcFclose(void* file) KQ_LIBRARY_FUNCTION("libc.so.6", "fclose");
int LibcGetsid(int pid) KQ_LIBRARY_FUNCTION("libc.so.6", "getsid");
int LibcGetpid(void) KQ_LIBRARY_FUNCTION("libc.so.6", "getpid");
long LibcReadlink(const char* path, char* buffer, unsigned long size) KQ_LIBRARY_FUNCTION("libc.so.6", "readlink");
char* LibcGetcwd(char* buffer, unsigned long size) KQ_LIBRARY_FUNCTION("libc.so.6", "getcwd");

KQ_STRING_CONSTANT(greeting, KQ_ENCODING_ASCII, "Hello from the console");
KQ_STRING_CONSTANT(echo, KQ_ENCODING_ASCII, "echo: ");
KQ_STRING_CONSTANT(busy, KQ_ENCODING_ASCII, "busy");

static void ReportDetached(const char* path, uint8_t detached);
static void BusyForEver(KQObject* out, const char* how);
static void ComputeForEver(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  const char* daemonFile = LibcGetenv("KQ_DAEMON_FILE");
  if (daemonFile) ReportDetached(daemonFile, DaemonizeApp(0));

  KQObject* out = RuntimeGetStdOut();
  KQObject* in = RuntimeGetStdIn();
  RuntimeStdOutputStreamWriteLine(out, KQ_STRING(greeting));
  const char* busyHow = LibcGetenv("KQ_BUSY");
  if (busyHow) BusyForEver(out, busyHow);
  int32_t lines = 0;
  while (!RuntimeStdInputEof(in)) {
    KQString* line = RuntimeStdInputReadLine(in);
    RuntimeStdOutputStreamWrite(out, KQ_STRING(echo));
    RuntimeStdOutputStreamWriteLine(out, line);
    RuntimeUnlockString(line);
    ++lines;
    RuntimeDoEvents(0, 10);
  }
  RuntimeStdOutFlush(out);
  KQObject* err = RuntimeGetStdErr();
  char text[32];
  LibcSnprintf(text, sizeof text, "read %d lines", lines);
  KQString* count = StringFromCString(text);
  RuntimeStdOutputStreamWriteLine(err, count);
  RuntimeUnlockString(count);
  RuntimeUnlockObject(err);
  RuntimeUnlockObject(in);
  RuntimeUnlockObject(out);
}

static void ReportDetached(const char* path, uint8_t detached) {
  char target[256] = {0};
  char folder[256] = {0};
  LibcReadlink("/proc/self/fd/1", target, sizeof target - 1);
  LibcGetcwd(folder, sizeof folder);
  void* file = LibcFopen(path, "w");
  LibcFprintf(file, "detached %d, session leader %d, standard output %s, folder %s\n", detached,
              LibcGetsid(0) == LibcGetpid(), target, folder);
  LibcFclose(file);
}

static void BusyForEver(KQObject* out, const char* how) {
  RuntimeStdOutputStreamWriteLine(out, KQ_STRING(busy));
  RuntimeStdOutFlush(out);
  if (LibcStrcmp(how, "compute") == 0) ComputeForEver();
  for (;;) {
    if (LibcStrcmp(how, "yield") == 0) {
      YieldToNextThread();
    } else if (LibcStrcmp(how, "sleep") == 0) {
      AppSleepCurrentThread(0, 20000);
    } else {
      RuntimeBackgroundTask();
    }
  }
}

static void ComputeForEver(void) {
  volatile uint32_t sum = 0;
  for (;;) sum += 1;
}
