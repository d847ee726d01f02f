/* A window of standard controls played by its user, as compiled code
   describes one: it declares the built-in control classes with their hooks
   and subclasses them with its handlers. The test, with the window titled
   "Controls test" on the screen:
     1. presses Return: the default push button's Action runs;
     2. clicks the check box, which opened indeterminate, twice: unchecked,
        then checked, one Action each;
     3. presses Escape: the cancel button's Action asks MsgBox(..., 3), which
        the user answers with Return (Yes, 6); the window then closes and the
        application quits with no live object left. */
#include "appsupport.h"

KQ_STRING_CONSTANT(mainWindowName, KQ_ENCODING_ASCII, "MainWindow");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Controls test");
KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(rectControlName, KQ_ENCODING_ASCII, "RectControl");
KQ_STRING_CONSTANT(pushButtonName, KQ_ENCODING_ASCII, "PushButton");
KQ_STRING_CONSTANT(checkBoxName, KQ_ENCODING_ASCII, "CheckBox");
KQ_STRING_CONSTANT(staticTextName, KQ_ENCODING_ASCII, "StaticText");
KQ_STRING_CONSTANT(okButtonName, KQ_ENCODING_ASCII, "OKButton");
KQ_STRING_CONSTANT(cancelButtonName, KQ_ENCODING_ASCII, "CancelButton");
KQ_STRING_CONSTANT(stateBoxName, KQ_ENCODING_ASCII, "StateBox");
KQ_STRING_CONSTANT(okCaption, KQ_ENCODING_ASCII, "OK");
KQ_STRING_CONSTANT(cancelCaption, KQ_ENCODING_ASCII, "Cancel");
KQ_STRING_CONSTANT(stateCaption, KQ_ENCODING_ASCII, "Three states");
KQ_STRING_CONSTANT(labelText, KQ_ENCODING_ASCII, "Standard controls");
KQ_STRING_CONSTANT(question, KQ_ENCODING_ASCII, "Quit now?");

enum { kAppOpen, kAppClose, kAppEventCount = 10 };

/* Each control's fields as compiled code sets them before adding it. */
enum {
  kControlNameField = 32,
  kControlVisibleField = 44,
  kControlEnabledField = 45,
  kControlTopField = 54,
  kControlLeftField = 56,
  kControlBottomField = 58,
  kControlRightField = 60,
  kControlNotInArray = -1
};

/* The built-in classes' sizes and their first own event row. */
enum {
  kPushButtonSize = 152,
  kPushButtonEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 5,
  kCheckBoxSize = 176,
  kCheckBoxEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 5,
  kStaticTextSize = 160,
  kStaticTextEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 4,
  kActionRow = KQ_RECT_CONTROL_EVENT_COUNT
};

static KQClass* gMainWindow;
static KQClass* gOkButton;
static KQClass* gCancelButton;
static KQClass* gStateBox;
static KQClass* gLabel;
static KQObject* gWindow;
static int gOkPresses;
static int gStateClicks;

static void AppOpen(KQObject* app);
static void AppClose(KQObject* app);
static void WindowLayout(KQObject* window);
static void WindowCreateControls(KQObject* window);
static void WindowClose(KQObject* window);
static void OkAction(KQObject* button);
static void CancelAction(KQObject* button);
static void StateBoxAction(KQObject* box);

static KQClass* gRectControl;
static void DeclareControlClasses(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* app = NewAppClass(kAppEventCount);
  app->events[kAppOpen].handler = (void*)AppOpen;
  app->events[kAppClose].handler = (void*)AppClose;

  gMainWindow = NewClass(NewWindowClass(), KQ_STRING(mainWindowName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  gMainWindow->events[KQ_WINDOW_LAYOUT].handler = (void*)WindowLayout;
  gMainWindow->events[KQ_WINDOW_CREATE_CONTROLS].handler = (void*)WindowCreateControls;
  gMainWindow->events[KQ_WINDOW_CLOSE].handler = (void*)WindowClose;

  DeclareControlClasses();

  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  RuntimeRun();
  Say("live objects %d", RuntimeDebugObjectCount());
  Say("exit %d", RuntimeExit());
}

/* A built-in control class as compiled code declares it: its name, size and
   event rows, the pane-making hook in row 0 and its destructor. */
static KQClass* BuiltInControl(KQString* name, uint32_t size, uint32_t events, void* createPane, void* destructor) {
  KQClass* c = NewClass(gRectControl, name, size, 0, events);
  c->events[0].handler = createPane;
  c->finalizer = (void (*)(KQObject*))destructor;
  return c;
}

/* The application's subclass of a built-in class, with one handler. */
static KQClass* Subclass(KQClass* super, KQString* name, uint32_t row, void* handler) {
  KQClass* c = NewClass(super, name, super->instanceSize, 0, super->eventCount);
  c->events[row].handler = handler;
  return c;
}

static void DeclareControlClasses(void) {
  KQClass* control = NewClass(0, KQ_STRING(controlName), KQ_CONTROL_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  control->initializer = RuntimeControlInitializer;
  control->finalizer = RuntimeControlFinalizer;
  gRectControl = NewClass(control, KQ_STRING(rectControlName), KQ_CONTROL_SIZE, 0, KQ_RECT_CONTROL_EVENT_COUNT);
  KQClass* pushButton = BuiltInControl(KQ_STRING(pushButtonName), kPushButtonSize, kPushButtonEventCount,
                                       (void*)PushButtonCreatePane, (void*)PushButtonDestructor);
  gOkButton = Subclass(pushButton, KQ_STRING(okButtonName), kActionRow, (void*)OkAction);
  gCancelButton = Subclass(pushButton, KQ_STRING(cancelButtonName), kActionRow, (void*)CancelAction);
  KQClass* checkBox = BuiltInControl(KQ_STRING(checkBoxName), kCheckBoxSize, kCheckBoxEventCount,
                                     (void*)CheckBoxCreatePane, (void*)checkBoxDestructor);
  gStateBox = Subclass(checkBox, KQ_STRING(stateBoxName), kActionRow, (void*)StateBoxAction);
  gLabel = BuiltInControl(KQ_STRING(staticTextName), kStaticTextSize, kStaticTextEventCount,
                          (void*)StaticTextCreatePane, (void*)StaticTextDestructor);
}

static void AppOpen(KQObject* app) {
  AppAutoCloseSetter(app, 0, 1);
  gWindow = RuntimeNewObject(gMainWindow);
  WindowDefaultConstructor(gWindow);
  Say("ready", 0);
}

static void AppClose(KQObject* app) {
  (void)app;
  Say("App Close", 0);
}

static void WindowLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(title));
  WindowMove(window, 40, 40, 420, 360);
  WindowVisibleSetter(window, 0, 1);
}

/* A new visible, enabled control of the class at the window's coordinates;
   the caller adds it. */
static KQObject* NewControl(KQObject* window, KQClass* c, KQString* name, int left, int top, int width, int height) {
  KQObject* control = WindowAllocateObject(window, c);
  stringSetter(control, kControlNameField, name);
  intSetter(control, KQ_CONTROL_INDEX_FIELD, kControlNotInArray);
  boolSetter(control, kControlVisibleField, 1);
  boolSetter(control, kControlEnabledField, 1);
  shortSetter(control, kControlTopField, top);
  shortSetter(control, kControlLeftField, left);
  shortSetter(control, kControlBottomField, top + height);
  shortSetter(control, kControlRightField, left + width);
  return control;
}

static void Add(KQObject* window, KQString* name, KQObject* control) {
  WindowAddControl(window, name, control);
  RuntimeUnlockObject(control);
}

static void WindowCreateControls(KQObject* window) {
  KQObject* ok = NewControl(window, gOkButton, KQ_STRING(okButtonName), 300, 310, 100, 30);
  pushButtonTitleSetter(ok, 0, KQ_STRING(okCaption));
  pushButtonDefaultSetter(ok, 0, 1);
  Add(window, KQ_STRING(okButtonName), ok);

  KQObject* cancel = NewControl(window, gCancelButton, KQ_STRING(cancelButtonName), 190, 310, 100, 30);
  pushButtonTitleSetter(cancel, 0, KQ_STRING(cancelCaption));
  pushButtonCancelSetter(cancel, 0, 1);
  Add(window, KQ_STRING(cancelButtonName), cancel);

  KQObject* box = NewControl(window, gStateBox, KQ_STRING(stateBoxName), 10, 40, 150, 20);
  checkBoxTitleSetter(box, 0, KQ_STRING(stateCaption));
  CheckBoxStateSetter(box, 0, 2);
  Add(window, KQ_STRING(stateBoxName), box);

  KQObject* label = NewControl(window, gLabel, KQ_STRING(staticTextName), 10, 10, 200, 20);
  StaticTextSetString(label, KQ_STRING(labelText));
  Add(window, KQ_STRING(staticTextName), label);
}

static void WindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

static void OkAction(KQObject* button) {
  (void)button;
  if (!gOkPresses++) Say("OK Action", 0);
}

/* The test clicks again until it sees a line: only the first two clicks count. */
static void StateBoxAction(KQObject* box) {
  if (gStateClicks++ < 2) Say("check box state %d", CheckBoxStateGetter(box, 0));
}

static void CancelAction(KQObject* button) {
  (void)button;
  if (!gWindow) return;
  Say("Cancel Action", 0);
  Say("MsgBox %d", VB_RuntimeMsgBox(KQ_STRING(question), 3, KQ_STRING(title)));
  KQObject* window = gWindow;
  gWindow = 0;
  RuntimeCloseWindow(window);
  RuntimeUnlockObject(window);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
