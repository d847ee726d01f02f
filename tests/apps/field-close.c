/* A text field whose TextChange closes its window as the user types into
   it, as KQ_MODE says: edit-field, a single-line EditField; text-area, a
   multi-line TextArea. Every event that reaches the field once its handler
   asked for the close prints a line "... after the close" (the focused
   field loses the focus as its window closes); nothing of GTK's may
   complain while it finishes the key press. A second, hidden window keeps
   the application running past the close until a Timer closes it, so that
   the loop passes again and lets go of the closed window's widgets. */
#include "appsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Field close test");
KQ_STRING_CONSTANT(closerName, KQ_ENCODING_ASCII, "Closer");
KQ_STRING_CONSTANT(keeperName, KQ_ENCODING_ASCII, "Keeper");
KQ_STRING_CONSTANT(keeperTimerName, KQ_ENCODING_ASCII, "KeeperTimer");

static KQClass* gCloser;
static KQClass* gKeeperTimerClass;
static KQObject* gKeeper; /* the hidden window */
static KQObject* gKeeperTimer;
static int gOpen;
static int gClosed;

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void KeeperLayout(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 320, 240, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void CloserEvent(const char* event) {
  if (!gOpen) return;
  if (gClosed) {
    LibcPrintf("%s after the close\n", event);
    LibcFflush(0);
  }
}

static void CloserGotFocus(KQObject* field) {
  (void)field;
  CloserEvent("GotFocus");
}

static void CloserLostFocus(KQObject* field) {
  (void)field;
  CloserEvent("LostFocus");
}

static void CloserTextChange(KQObject* field) {
  (void)field;
  if (!gOpen) return;
  if (gClosed) {
    CloserEvent("TextChange");
    return;
  }
  Say("TextChange closes the window", 0);
  gClosed = 1;
  CloseMainWindow();
  gKeeperTimer = RuntimeNewObject(gKeeperTimerClass);
  StartTimer(gKeeperTimer, 200, KQ_TIMER_SINGLE);
}

/* Outside every event of the field's: the loop has passed since the close. */
static void KeeperTimerAction(KQObject* timer) {
  (void)timer;
  Say("the loop ran on after the close", 0);
  RuntimeCloseWindow(gKeeper);
  RuntimeUnlockObject(gKeeper);
  gKeeper = 0;
  RuntimeUnlockObject(gKeeperTimer);
  gKeeperTimer = 0;
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  KQClass* field = ModeIs("text-area") ? NewTextAreaClass(rect) : NewEditFieldClass(rect);
  gCloser = NewHandlingSubclass(field, KQ_STRING(closerName), KQ_EDIT_FIELD_GOT_FOCUS, (void*)CloserGotFocus);
  gCloser->events[KQ_EDIT_FIELD_LOST_FOCUS].handler = (void*)CloserLostFocus;
  gCloser->events[KQ_EDIT_FIELD_TEXT_CHANGE].handler = (void*)CloserTextChange;
  gKeeperTimerClass = NewTimerSubclass(KQ_STRING(keeperTimerName), KeeperTimerAction);
}

static void WindowCreateControls(KQObject* window) {
  KQObject* field = NewControl(window, gCloser, KQ_STRING(closerName), 10, 10, 300, 100);
  if (ModeIs("text-area")) editMultiLineSetter(field, 0, 1);
  Add(window, KQ_STRING(closerName), field);
}

static void KeeperLayout(KQObject* window) { WindowMove(window, 400, 40, 100, 100); }

static void WindowOpen(KQObject* window) {
  (void)window;
  OpenNewWindow(&gKeeper, NewWindowSubclass(KQ_STRING(keeperName), (void*)KeeperLayout, 0));
  gOpen = 1;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
