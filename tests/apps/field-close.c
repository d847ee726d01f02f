/* A text field whose TextChange closes its window as the user types into
   it, as KQ_MODE says: edit-field, a single-line EditField; text-area, a
   multi-line TextArea. Every event that reaches the field once its handler
   asked for the close prints a line "... after the close" (the focused
   field loses the focus as its window closes); nothing of GTK's may
   complain while it finishes the key press. A second, hidden window keeps
   the application running past the close until a Timer closes it, so that
   the loop passes again and lets go of the closed window's widgets. */
#include "appsupport.h"

char* LibcGetenv(const char* name) KQ_LIBRARY_FUNCTION("libc.so.6", "getenv");
int LibcStrcmp(const char* a, const char* b) KQ_LIBRARY_FUNCTION("libc.so.6", "strcmp");

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Field close test");
KQ_STRING_CONSTANT(editFieldName, KQ_ENCODING_ASCII, "EditField");
KQ_STRING_CONSTANT(textAreaName, KQ_ENCODING_ASCII, "TextArea");
KQ_STRING_CONSTANT(closerName, KQ_ENCODING_ASCII, "Closer");
KQ_STRING_CONSTANT(keeperName, KQ_ENCODING_ASCII, "Keeper");
KQ_STRING_CONSTANT(keeperTimerName, KQ_ENCODING_ASCII, "KeeperTimer");

enum {
  kFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT,
  kGotFocusRow = kFirstOwnRow,
  kLostFocusRow = kFirstOwnRow + 1,
  kTextChangeRow = kFirstOwnRow + 5,
  kTimerSingle = 1
};

static KQClass* gCloser;
static KQClass* gKeeperTimerClass;
static KQObject* gKeeper; /* the hidden window */
static KQObject* gKeeperTimer;
static const char* gMode; /* set by Main: the loader does not relocate initialised pointers */
static int gOpen;
static int gClosed;

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void KeeperLayout(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  const char* mode = LibcGetenv("KQ_MODE");
  gMode = mode ? mode : "";
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 320, 240, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static int Mode(const char* name) { return LibcStrcmp(gMode, name) == 0; }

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
  timerPeriodSetter(gKeeperTimer, 0, 200);
  timerModeSetter(gKeeperTimer, 0, kTimerSingle);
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
  KQClass* field = Mode("text-area") ? BuiltInControl(rect, KQ_STRING(textAreaName), KQ_EDIT_FIELD_SIZE,
                                                      KQ_EDIT_FIELD_EVENT_COUNT, (void*)TextAreaCreatePane,
                                                      (void*)RuntimeEditDestructor)
                                     : BuiltInControl(rect, KQ_STRING(editFieldName), KQ_EDIT_FIELD_SIZE,
                                                      KQ_EDIT_FIELD_EVENT_COUNT, (void*)EditCreatePane,
                                                      (void*)RuntimeEditDestructor);
  gCloser = NewClass(field, KQ_STRING(closerName), KQ_EDIT_FIELD_SIZE, 0, KQ_EDIT_FIELD_EVENT_COUNT);
  gCloser->events[kGotFocusRow].handler = (void*)CloserGotFocus;
  gCloser->events[kLostFocusRow].handler = (void*)CloserLostFocus;
  gCloser->events[kTextChangeRow].handler = (void*)CloserTextChange;
  gKeeperTimerClass = NewClass(NewTimerClass(), KQ_STRING(keeperTimerName), KQ_TIMER_SIZE, 0, 1);
  gKeeperTimerClass->events[0].handler = (void*)KeeperTimerAction;
}

static void WindowCreateControls(KQObject* window) {
  KQObject* field = NewControl(window, gCloser, KQ_STRING(closerName), 10, 10, 300, 100);
  if (Mode("text-area")) editMultiLineSetter(field, 0, 1);
  Add(window, KQ_STRING(closerName), field);
}

static void KeeperLayout(KQObject* window) { WindowMove(window, 400, 40, 100, 100); }

static void WindowOpen(KQObject* window) {
  (void)window;
  KQClass* keeper = NewClass(NewWindowClass(), KQ_STRING(keeperName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  keeper->events[KQ_WINDOW_LAYOUT].handler = (void*)KeeperLayout;
  gKeeper = RuntimeNewObject(keeper);
  WindowDefaultConstructor(gKeeper);
  gOpen = 1;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
