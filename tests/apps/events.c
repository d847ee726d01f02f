/* A desktop application whose handlers raise, as compiled code does: a
   Timer's Action, then a window's Paint, KeyDown, a menu item's Action and
   CancelClose each raise an exception of their own class, once. Every raise
   must reach the application's catch (it prints "caught ...") and then its
   UnhandledException event, which answers that it handled it. The window
   comes only after the Timer's exception; the test presses the key, chooses
   the menu item and closes the window when the application says it is ready:
     ready for a key
     ready for the menu
     ready to close */
#include "appsupport.h"

KQ_STRING_CONSTANT(exceptionName, KQ_ENCODING_ASCII, "RuntimeException");
KQ_STRING_CONSTANT(timerExceptionName, KQ_ENCODING_ASCII, "TimerException");
KQ_STRING_CONSTANT(paintExceptionName, KQ_ENCODING_ASCII, "PaintException");
KQ_STRING_CONSTANT(keyExceptionName, KQ_ENCODING_ASCII, "KeyException");
KQ_STRING_CONSTANT(menuExceptionName, KQ_ENCODING_ASCII, "MenuException");
KQ_STRING_CONSTANT(closeExceptionName, KQ_ENCODING_ASCII, "CloseException");
KQ_STRING_CONSTANT(raisingTimerName, KQ_ENCODING_ASCII, "RaisingTimer");
KQ_STRING_CONSTANT(menuItemName, KQ_ENCODING_ASCII, "MenuItem");
KQ_STRING_CONSTANT(menuBarName, KQ_ENCODING_ASCII, "MenuBar");
KQ_STRING_CONSTANT(raisingItemName, KQ_ENCODING_ASCII, "RaisingItem");
KQ_STRING_CONSTANT(menuText, KQ_ENCODING_ASCII, "Events");
KQ_STRING_CONSTANT(itemText, KQ_ENCODING_ASCII, "Raise");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Events test");

enum { kAppUnhandledException = 8 };

static KQClass* gExceptionClass;
static KQClass* gMainWindow;
static KQClass* gMenuItem;
static KQClass* gMenuBarClass;
static KQClass* gRaisingItem;
static KQObject* gTimer;
static KQObject* gMenuBar;
static int gPainted;
static int gKeyPressed;
static int gChosen;

static void AppOpen(KQObject* app);
static void AppClose(KQObject* app);
static int32_t AppUnhandledException(KQObject* app, KQObject* exception);
static void TimerAction(KQObject* timer);
static void WindowLayout(KQObject* window);
static void WindowPaint(KQObject* window, KQObject* graphics);
static int32_t WindowKeyDown(KQObject* window, KQString* key);
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting);
static void WindowClose(KQObject* window);
static int32_t ItemAction(KQObject* item);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  gExceptionClass = NewClass(0, KQ_STRING(exceptionName), sizeof(KQException), 0, 0);
  gExceptionClass->initializer = RuntimeExceptionInitializer;
  gExceptionClass->finalizer = RuntimeExceptionFinalizer;

  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[KQ_APPLICATION_OPEN].handler = (void*)AppOpen;
  app->events[KQ_APPLICATION_CLOSE].handler = (void*)AppClose;
  app->events[kAppUnhandledException].handler = (void*)AppUnhandledException;

  gMainWindow = NewMainWindowClass((void*)WindowLayout, 0, 0, (void*)WindowClose);
  gMainWindow->events[KQ_WINDOW_PAINT].handler = (void*)WindowPaint;
  gMainWindow->events[KQ_WINDOW_KEY_DOWN].handler = (void*)WindowKeyDown;
  gMainWindow->events[KQ_WINDOW_CANCEL_CLOSE].handler = (void*)WindowCancelClose;

  gMenuItem = NewClass(0, KQ_STRING(menuItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuItem->initializer = MenuItemInitializer;
  gMenuItem->finalizer = MenuItemFinalizer;
  gMenuBarClass = NewClass(gMenuItem, KQ_STRING(menuBarName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuBarClass->initializer = MenuBarInitializer;
  gRaisingItem = NewClass(gMenuItem, KQ_STRING(raisingItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gRaisingItem->events[KQ_MENU_ITEM_ACTION].handler = (void*)ItemAction;

  gTimer = RuntimeNewObject(NewTimerSubclass(KQ_STRING(raisingTimerName), TimerAction));

  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  RuntimeUnlockObject(instance);
  RuntimeRun();
}

/* A new exception of a subclass named name, raised; the raise returns here. */
static void Raise(KQString* name) {
  KQObject* exception = RuntimeNewObject(NewClass(gExceptionClass, name, sizeof(KQException), 0, 0));
  RuntimeRaiseException(exception);
  RuntimeUnlockObject(exception);
}

/* The bar: one menu "Events" holding the item "Raise". */
static KQObject* NewMenuBar(void) {
  KQObject* bar = RuntimeNewObject(gMenuBarClass);
  KQObject* menu = RuntimeNewObject(gMenuItem);
  MenuItemConstructor(menu, KQ_STRING(menuText), 0);
  KQObject* item = RuntimeNewObject(gRaisingItem);
  MenuItemConstructor(item, KQ_STRING(itemText), 0);
  RuntimeMenuItemAppend(menu, item);
  RuntimeMenuItemAppend(bar, menu);
  RuntimeUnlockObject(item);
  RuntimeUnlockObject(menu);
  return bar;
}

/* No window until the Timer's exception: the application would quit. */
static void AppOpen(KQObject* app) {
  Say("Open", 0);
  AppAutoCloseSetter(app, 0, 0);
  gMenuBar = NewMenuBar();
  StartTimer(gTimer, 10, KQ_TIMER_SINGLE);
}

static void TimerAction(KQObject* timer) {
  (void)timer;
  Say("Timer Action", 0);
  Raise(KQ_STRING(timerExceptionName));
}

/* The view holds the window until it closes. */
static void OpenWindow(void) {
  KQObject* window = RuntimeNewObject(gMainWindow);
  WindowDefaultConstructor(window);
  RuntimeUnlockObject(window);
}

static int32_t AppUnhandledException(KQObject* app, KQObject* exception) {
  const char* name = StringToCString(RuntimeClassOf(exception)->name);
  LibcPrintf("UnhandledException %s\n", name);
  LibcFflush(0);
  switch (name[0]) {
    case 'T':
      OpenWindow();
      AppAutoCloseSetter(app, 0, 1);
      break;
    case 'P': Say("ready for a key", 0); break;
    case 'K': Say("ready for the menu", 0); break;
    case 'M': Say("ready to close", 0); break;
  }
  return 1;
}

static void WindowLayout(KQObject* window) {
  objSetter(window, KQ_WINDOW_MENU_BAR_FIELD, gMenuBar);
  LayOutWindow(window, KQ_STRING(title), 240, 120);
}

static void WindowPaint(KQObject* window, KQObject* graphics) {
  (void)window;
  (void)graphics;
  if (gPainted++) return;
  Say("Paint", 0);
  Raise(KQ_STRING(paintExceptionName));
}

/* Only the first key raises: the test may press more than one before the window takes them. */
static int32_t WindowKeyDown(KQObject* window, KQString* key) {
  (void)window;
  (void)key;
  if (gKeyPressed++) return 0;
  Say("KeyDown", 0);
  Raise(KQ_STRING(keyExceptionName));
  return 1;
}

static int32_t ItemAction(KQObject* item) {
  (void)item;
  if (gChosen++) return 1;
  Say("Action", 0);
  Raise(KQ_STRING(menuExceptionName));
  return 1;
}

/* Raises, and lets the window close all the same. */
static int32_t WindowCancelClose(KQObject* window, uint8_t appQuitting) {
  (void)window;
  Say("Window CancelClose, quitting %d", appQuitting);
  Raise(KQ_STRING(closeExceptionName));
  return 0;
}

static void WindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
}

static void AppClose(KQObject* app) {
  (void)app;
  Say("App Close", 0);
  RuntimeUnlockObject(gMenuBar);
  RuntimeUnlockObject(gTimer);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnhandledException(exception);
  RuntimeUnlockObject(exception);
}
