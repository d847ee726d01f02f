/* A console echo served by the idiom "Do: DoEvents(1000): Loop", and its
   client, a libc thread of the application's own, on loopback: 20 round
   trips of one byte, each sent as soon as the last came back. The echo
   answers while DoEvents waits: the 20 take milliseconds, and well under
   the bound of 5 s even on a slow, emulated machine, where waiting out the
   DoEvents took over 10 s. */
#include "loopback.h"

KQ_STRING_CONSTANT(echoingName, KQ_ENCODING_ASCII, "EchoingSocket");

enum { kRounds = 20, kEchoWaitMs = 30000, kBoundMs = 5000 };

static int gListener = -1;
static volatile int gClientDone;
static int gRoundsEchoed, gClientUs;

static void* Client(void* unused);
static void SocketError(KQObject* socket);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  RuntimeRegisterConsoleAppObject(0, 0);
  int port = 0;
  gListener = LoopbackListener(&port);
  if (gListener < 0) {
    Say("echo: no loopback listener", 0);
    return;
  }
  unsigned long client;
  LibcPthreadCreate(&client, 0, Client, 0);
  KQObject* echoing = ConnectedSocket(KQ_STRING(echoingName), (void*)EchoBack, (void*)SocketError, port);
  while (!gClientDone) RuntimeDoEvents(0, 1000);
  LibcPthreadJoin(client, 0);
  Say("echo: %d round trips came back", gRoundsEchoed);
  const int ms = gClientUs / 1000;
  if (ms < kBoundMs) {
    Say("echo: within the bound", 0);
  } else {
    Say("echo: the round trips took %d ms", ms);
  }
  socketClose(echoing);
  RuntimeUnlockObject(echoing);
  LibcClose(gListener);
}

static void* Client(void* unused) {
  (void)unused;
  const int connection = LibcAccept(gListener, 0, 0);
  const int start = NowUs();
  for (int round = 0; round < kRounds; ++round) {
    const char byte = (char)('a' + round);
    if (LibcSend(connection, &byte, 1, 0) != 1) break;
    struct pollfd readable = {connection, POLLIN, 0};
    char back = 0;
    if (LibcPoll(&readable, 1, kEchoWaitMs) != 1 || LibcRecv(connection, &back, 1, 0) != 1 || back != byte) break;
    gRoundsEchoed = round + 1;
  }
  gClientUs = NowUs() - start;
  /* Done before the close: the socket may hear the close before this thread
     would go on. */
  gClientDone = 1;
  LibcClose(connection);
  return 0;
}

static void SocketError(KQObject* socket) {
  /* The client leaves once its rounds are done. */
  if (!gClientDone) Say("echo: the socket failed with %d", socketLastErrorCode(socket, 0));
}


/* No application object catches here: nothing is expected to arrive. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}
