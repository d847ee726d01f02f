/* The keyboard focus among a window's controls, moved as a user moves it:
   a PushButton, a Slider, a ScrollBar that accepts focus (GTK's scroll bar
   never takes it), a second PushButton that is no tab stop and a PopupMenu;
   the application leaves TabStop alone on all but that button.
   A Timer prints "focus N NAME" whenever the window's Focus changes (N counts
   the changes); Tab and Shift+Tab go to the run-time; the window's KeyDown
   answers "1" with FocusNext, "2" with FocusPrevious, "3" by closing the
   focused control and "q" by closing the window. */
#include "appsupport.h"

KQObject* WindowFocusGetter(KQObject* window, int32_t param);
void WindowFocusNext(KQObject* window);
void WindowFocusPrevious(KQObject* window);
void ControlTabStopSetter(KQObject* control, int32_t param, uint8_t tabStop);

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Focus test");
KQ_STRING_CONSTANT(focusWindowName, KQ_ENCODING_ASCII, "FocusWindow");
KQ_STRING_CONSTANT(watcherName, KQ_ENCODING_ASCII, "Watcher");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "Button");
KQ_STRING_CONSTANT(speedName, KQ_ENCODING_ASCII, "Speed");
KQ_STRING_CONSTANT(barName, KQ_ENCODING_ASCII, "Bar");
KQ_STRING_CONSTANT(menuName, KQ_ENCODING_ASCII, "Menu");
KQ_STRING_CONSTANT(skipName, KQ_ENCODING_ASCII, "Skip");
KQ_STRING_CONSTANT(firstRow, KQ_ENCODING_ASCII, "first");
KQ_STRING_CONSTANT(secondRow, KQ_ENCODING_ASCII, "second");

enum { kWatchMilliseconds = 20 };

static KQClass* gFocusWindow;
static KQClass* gPushButton;
static KQClass* gPopupMenu;
static KQClass* gSlider;
static KQClass* gScrollBar;
static KQObject* gWindow;
static KQObject* gWatcher;
static KQObject* gLastFocus;
static int gChanges;

static void DeclareClasses(void);
static void AppOpen(KQObject* app);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  RunApplicationOpening(AppOpen);
}

static void FocusWindowLayout(KQObject* window) { LayOutWindow(window, KQ_STRING(title), 260, 180); }

/* A control that Tab and FocusNext pass by, though it takes the focus. */
static KQObject* NoTabStop(KQObject* control) {
  ControlTabStopSetter(control, 0, 0);
  return control;
}

/* A range of 0 to 100, as the IDE gives a new one: an empty range disables it. */
static KQObject* Ranged(KQObject* control) {
  scrollerPropSetter(control, KQ_SCROLLER_MAXIMUM, 100);
  return control;
}

static void FocusWindowCreateControls(KQObject* window) {
  Add(window, KQ_STRING(buttonName), NewControl(window, gPushButton, KQ_STRING(buttonName), 10, 10, 80, 24));
  Add(window, KQ_STRING(speedName), Ranged(NewControl(window, gSlider, KQ_STRING(speedName), 10, 44, 200, 24)));
  KQObject* bar = Ranged(NewControl(window, gScrollBar, KQ_STRING(barName), 10, 78, 200, 16));
  scrollerPropSetter(bar, KQ_SCROLLER_ACCEPT_FOCUS, 1);
  Add(window, KQ_STRING(barName), bar);
  Add(window, KQ_STRING(skipName), NoTabStop(NewControl(window, gPushButton, KQ_STRING(skipName), 100, 10, 80, 24)));
  KQObject* menu = NewControl(window, gPopupMenu, KQ_STRING(menuName), 10, 104, 160, 26);
  RuntimeComboBoxAddRow(menu, KQ_STRING(firstRow));
  RuntimeComboBoxAddRow(menu, KQ_STRING(secondRow));
  Add(window, KQ_STRING(menuName), menu);
}

static void SayFocus(KQObject* control) {
  KQString* name = control ? stringGetter(control, KQ_CONTROL_NAME_FIELD) : 0;
  LibcPrintf("focus %d %s\n", ++gChanges, name ? StringToCString(name) : "nil");
  LibcFflush(0);
  RuntimeUnlockString(name);
}

static void WatcherAction(KQObject* timer) {
  (void)timer;
  if (!gWindow) return;
  KQObject* focus = WindowFocusGetter(gWindow, 0);
  if (focus != gLastFocus) {
    /* Only compared, never followed: a closed control may be gone. */
    gLastFocus = focus;
    SayFocus(focus);
  }
  RuntimeUnlockObject(focus);
}

static int32_t FocusWindowKeyDown(KQObject* window, KQString* key) {
  const char* text = StringToCString(key);
  switch (text[0]) {
    case '1': WindowFocusNext(window); return 1;
    case '2': WindowFocusPrevious(window); return 1;
    case '3': {
      KQObject* focus = WindowFocusGetter(window, 0);
      if (focus) ControlClose(focus);
      RuntimeUnlockObject(focus);
      return 1;
    }
    case 'q':
      timerModeSetter(gWatcher, 0, KQ_TIMER_OFF);
      RuntimeCloseWindow(window);
      return 1;
    default: return 0;
  }
}

static void FocusWindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
  RuntimeUnlockObject(gWindow);
  gWindow = 0;
  RuntimeUnlockObject(gWatcher);
}

static void AppOpen(KQObject* app) {
  (void)app;
  gWatcher = RuntimeNewObject(NewTimerSubclass(KQ_STRING(watcherName), WatcherAction));
  OpenNewWindow(&gWindow, gFocusWindow);
  StartTimer(gWatcher, kWatchMilliseconds, KQ_TIMER_MULTIPLE);
  Say("ready", 0);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gPushButton = NewPushButtonClass(rect);
  gPopupMenu = NewPopupMenuClass(rect);
  gSlider = NewSliderClass(rect);
  gScrollBar = NewScrollBarClass(rect);
  gFocusWindow =
      NewWindowSubclass(KQ_STRING(focusWindowName), (void*)FocusWindowLayout, (void*)FocusWindowCreateControls);
  gFocusWindow->events[KQ_WINDOW_KEY_DOWN].handler = (void*)FocusWindowKeyDown;
  gFocusWindow->events[KQ_WINDOW_CLOSE].handler = (void*)FocusWindowClose;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
