/* A serial echo: opens the device named last on its command line through
   System.SerialPort(path), sends every line it receives back unchanged until
   a "quit" line, says on standard output how many lines it echoed and on
   standard error how many serial ports the machine lists (SerialPortCount).
   tests/apps/serial-peer.c starts it on a pseudo-terminal and checks the echo.
   A line "write N wait" or "write N close" instead writes N bytes of a
   pattern, waits with XmitWait (saying what is left to send) or not, then
   closes the port and ends. */
#include "appsupport.h"

int LibcDprintf(int descriptor, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "dprintf");
char* LibcStrrchr(const char* text, int c) KQ_LIBRARY_FUNCTION("libc.so.6", "strrchr");
void* LibcMemchr(const void* bytes, int c, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memchr");
void* LibcMemcpy(void* to, const void* from, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memcpy");
int LibcMemcmp(const void* a, const void* b, uint32_t count) KQ_LIBRARY_FUNCTION("libc.so.6", "memcmp");
uint32_t LibcStrlen(const char* text) KQ_LIBRARY_FUNCTION("libc.so.6", "strlen");
int LibcSscanf(const char* text, const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "sscanf");
void* LibcMalloc(uint32_t size) KQ_LIBRARY_FUNCTION("libc.so.6", "malloc");
void LibcFree(void* bytes) KQ_LIBRARY_FUNCTION("libc.so.6", "free");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

/* Exports that the SDK header does not list. */
void serialXmitWait(KQObject* serial);
int32_t SerialBytesLeftToSend(KQObject* serial);

KQ_STRING_CONSTANT(serialName, KQ_ENCODING_ASCII, "Serial");
KQ_STRING_CONSTANT(echoPortName, KQ_ENCODING_ASCII, "EchoPort");

enum { kLongestLine = 65536 };

static char gLine[kLongestLine + 2];
static uint32_t gLineLength;
static int gQuit;
static int gEchoed;

static void DataAvailable(KQObject* port);
static void PortError(KQObject* port);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  LibcDprintf(2, "serial ports: %d\n", getSerialPortCount());

  KQClass* serial = NewClass(0, KQ_STRING(serialName), KQ_SERIAL_SIZE, 0, 3);
  serial->initializer = RuntimeSerialInitializer;
  serial->finalizer = RuntimeSerialFinalizer;
  KQClass* echoPort = NewClass(serial, KQ_STRING(echoPortName), KQ_SERIAL_SIZE, 0, 3);
  echoPort->events[0].handler = (void*)DataAvailable;
  echoPort->events[1].handler = (void*)PortError;

  KQString* commandLine = SystemGetCommandLine(0);
  const char* lastSpace = LibcStrrchr(StringToCString(commandLine), ' ');
  KQString* path = StringFromCString(lastSpace ? lastSpace + 1 : "");
  KQObject* device = getSerialPortByPath(0, path);
  KQObject* port = RuntimeNewObject(echoPort);
  objSetter(port, KQ_SERIAL_PORT_FIELD, device);
  /* A pseudo-terminal hands over a few KiB at a time, so each pass of the
     loop waits only a millisecond: the load case's 16 MiB then take seconds,
     not minutes of sleeping. */
  if (serialOpen(port)) {
    while (!gQuit) RuntimeDoEvents(0, 1);
  }
  serialClose(port);
  Say("echo: %d lines", gEchoed);
  RuntimeUnlockObject(port);
  RuntimeUnlockObject(device);
  RuntimeUnlockString(path);
  RuntimeUnlockString(commandLine);
}

/* The line is the first length bytes of gLine. */
/* The pattern the peer checks: a letter for each index. */
static void WriteTail(KQObject* port, int count, int wait) {
  char* bytes = LibcMalloc((uint32_t)count + 1);
  for (int i = 0; i < count; ++i) bytes[i] = (char)('a' + i % 26);
  bytes[count] = 0;
  KQString* text = StringFromCString(bytes);
  LibcFree(bytes);
  serialWrite(port, text);
  RuntimeUnlockString(text);
  if (wait) {
    serialXmitWait(port);
    Say("xmit: %d left after XmitWait", SerialBytesLeftToSend(port));
  }
  gQuit = 1;
}

static void EchoLine(KQObject* port, uint32_t length) {
  gLineLength = 0;
  if (length == 4 && LibcMemcmp(gLine, "quit", 4) == 0) {
    gQuit = 1;
    return;
  }
  int count = 0;
  char how[8] = {0};
  gLine[length] = 0;
  if (LibcSscanf(gLine, "write %d %7s", &count, how) == 2 && count > 0) {
    WriteTail(port, count, LibcStrcmp(how, "wait") == 0);
    return;
  }
  gLine[length] = '\n';
  gLine[length + 1] = 0;
  KQString* text = StringFromCString(gLine);
  serialWrite(port, text);
  RuntimeUnlockString(text);
  ++gEchoed;
}

/* Bytes of a line beyond the buffer are dropped. */
static void KeepLinePart(const char* bytes, uint32_t length) {
  if (length > kLongestLine - gLineLength) length = kLongestLine - gLineLength;
  LibcMemcpy(gLine + gLineLength, bytes, length);
  gLineLength += length;
}

static void DataAvailable(KQObject* port) {
  KQString* got = serialReadAll(port, 0);
  const char* bytes = StringToCString(got);
  uint32_t left = LibcStrlen(bytes);
  while (left > 0 && !gQuit) {
    const char* end = LibcMemchr(bytes, '\n', left);
    const uint32_t length = end ? (uint32_t)(end - bytes) : left;
    KeepLinePart(bytes, length);
    if (!end) break;
    EchoLine(port, gLineLength);
    bytes = end + 1;
    left -= length + 1;
  }
  RuntimeUnlockString(got);
}

/* A pseudo-terminal has no modem lines: Open reports that (25) and goes on. */
static void PortError(KQObject* port) {
  const int32_t code = *(int32_t*)((uint8_t*)port + KQ_SERIAL_LAST_ERROR_FIELD);
  Say("serial error %d", code);
  if (code != 25) gQuit = 1;
}

void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
