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
KQ_STRING_CONSTANT(pushButtonName, KQ_ENCODING_ASCII, "PushButton");
KQ_STRING_CONSTANT(popupMenuName, KQ_ENCODING_ASCII, "PopupMenu");
KQ_STRING_CONSTANT(sliderName, KQ_ENCODING_ASCII, "Slider");
KQ_STRING_CONSTANT(scrollBarName, KQ_ENCODING_ASCII, "ScrollBar");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "Button");
KQ_STRING_CONSTANT(speedName, KQ_ENCODING_ASCII, "Speed");
KQ_STRING_CONSTANT(barName, KQ_ENCODING_ASCII, "Bar");
KQ_STRING_CONSTANT(menuName, KQ_ENCODING_ASCII, "Menu");
KQ_STRING_CONSTANT(skipName, KQ_ENCODING_ASCII, "Skip");
KQ_STRING_CONSTANT(firstRow, KQ_ENCODING_ASCII, "first");
KQ_STRING_CONSTANT(secondRow, KQ_ENCODING_ASCII, "second");

enum {
  kPushButtonSize = 152,
  kPushButtonEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 5,
  kPopupMenuSize = 172,
  kPopupMenuEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 5,
  kScrollBarSize = 152,
  kSliderSize = 156,
  kScrollerEventCount = KQ_RECT_CONTROL_EVENT_COUNT + 6,
  kScrollerMaximum = 2,
  kScrollerAcceptFocus = 5,
  kTimerMultiple = 2,
  kWatchMilliseconds = 20,
  kControlNameField = 32
};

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
  KQClass* app = NewAppClass(10);
  app->events[0].handler = (void*)AppOpen;
  RunApplication(app);
}

static void FocusWindowLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(title));
  WindowMove(window, 40, 40, 260, 180);
  WindowVisibleSetter(window, 0, 1);
}

/* A control that Tab and FocusNext pass by, though it takes the focus. */
static KQObject* NoTabStop(KQObject* control) {
  ControlTabStopSetter(control, 0, 0);
  return control;
}

/* A range of 0 to 100, as the IDE gives a new one: an empty range disables it. */
static KQObject* Ranged(KQObject* control) {
  scrollerPropSetter(control, kScrollerMaximum, 100);
  return control;
}

static void FocusWindowCreateControls(KQObject* window) {
  Add(window, KQ_STRING(buttonName), NewControl(window, gPushButton, KQ_STRING(buttonName), 10, 10, 80, 24));
  Add(window, KQ_STRING(speedName), Ranged(NewControl(window, gSlider, KQ_STRING(speedName), 10, 44, 200, 24)));
  KQObject* bar = Ranged(NewControl(window, gScrollBar, KQ_STRING(barName), 10, 78, 200, 16));
  scrollerPropSetter(bar, kScrollerAcceptFocus, 1);
  Add(window, KQ_STRING(barName), bar);
  Add(window, KQ_STRING(skipName), NoTabStop(NewControl(window, gPushButton, KQ_STRING(skipName), 100, 10, 80, 24)));
  KQObject* menu = NewControl(window, gPopupMenu, KQ_STRING(menuName), 10, 104, 160, 26);
  RuntimeComboBoxAddRow(menu, KQ_STRING(firstRow));
  RuntimeComboBoxAddRow(menu, KQ_STRING(secondRow));
  Add(window, KQ_STRING(menuName), menu);
}

static void SayFocus(KQObject* control) {
  KQString* name = control ? stringGetter(control, kControlNameField) : 0;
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
      timerModeSetter(gWatcher, 0, 0);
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
  KQClass* watcher = NewClass(NewTimerClass(), KQ_STRING(watcherName), KQ_TIMER_SIZE, 0, 1);
  watcher->events[0].handler = (void*)WatcherAction;
  gWatcher = RuntimeNewObject(watcher);
  gWindow = RuntimeNewObject(gFocusWindow);
  WindowDefaultConstructor(gWindow);
  timerPeriodSetter(gWatcher, 0, kWatchMilliseconds);
  timerModeSetter(gWatcher, 0, kTimerMultiple);
  Say("ready", 0);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gPushButton = BuiltInControl(rect, KQ_STRING(pushButtonName), kPushButtonSize, kPushButtonEventCount,
                               (void*)PushButtonCreatePane, (void*)PushButtonDestructor);
  gPopupMenu = BuiltInControl(rect, KQ_STRING(popupMenuName), kPopupMenuSize, kPopupMenuEventCount,
                              (void*)PopupMenuCreatePane, (void*)popupMenuDestructor);
  gSlider = BuiltInControl(rect, KQ_STRING(sliderName), kSliderSize, kScrollerEventCount, (void*)SliderCreatePane,
                           (void*)sliderDestructor);
  gScrollBar = BuiltInControl(rect, KQ_STRING(scrollBarName), kScrollBarSize, kScrollerEventCount,
                              (void*)ScrollBarCreatePane, (void*)scrollBarDestructor);
  gFocusWindow = NewClass(NewWindowClass(), KQ_STRING(focusWindowName), KQ_WINDOW_SIZE, 0, KQ_WINDOW_EVENT_COUNT);
  gFocusWindow->events[KQ_WINDOW_LAYOUT].handler = (void*)FocusWindowLayout;
  gFocusWindow->events[KQ_WINDOW_CREATE_CONTROLS].handler = (void*)FocusWindowCreateControls;
  gFocusWindow->events[KQ_WINDOW_KEY_DOWN].handler = (void*)FocusWindowKeyDown;
  gFocusWindow->events[KQ_WINDOW_CLOSE].handler = (void*)FocusWindowClose;
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
