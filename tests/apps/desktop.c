/* A desktop window as compiled code describes one: its menu bar is set once
   the window is open, and a toolbar sits under it with a push button with a
   red icon, a toggle with a green icon, a separator, a flexible space and a
   drop-down button with a blue icon and a menu. Paint fills the content with
   magenta and draws a black square at (10, 10). The test clicks the buttons
   and reads the lines the toolbar's events print; then the keys:
     d  draws the window into a picture and puts it on the clipboard ("drawn");
     p  reads the clipboard's picture ("pasted WIDTHxHEIGHT");
     q  closes the window from a Timer, which ends the application.
   The window accepts text files and text dropped from another program and
   prints each dropped item ("dropped PATH" or "dropped text TEXT"), then
   "drop action N". */
#include "appsupport.h"

/* Describes its classes to the runtime at startup, then reacts to events and reports them as lines
   on standard output. Main fills the class globals and enters the run loop, AppOpen builds the
   menus and the window, and the window's handlers add the toolbar and later the menu bar. That
   order matters: WindowCreateControls needs gDeskToolbar, gToolButton and gDropDownMenu, and
   WindowOpen needs gMenuBar, so these are set before the window is constructed. The two menu
   globals and gCloser hold references that WindowClose gives back. */
KQ_STRING_CONSTANT(mainWindowName, KQ_ENCODING_ASCII, "DesktopWindow");
KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(rectControlName, KQ_ENCODING_ASCII, "RectControl");
KQ_STRING_CONSTANT(toolbarClassName, KQ_ENCODING_ASCII, "Toolbar");
KQ_STRING_CONSTANT(toolItemClassName, KQ_ENCODING_ASCII, "ToolItem");
KQ_STRING_CONSTANT(deskToolbarName, KQ_ENCODING_ASCII, "DeskToolbar");
KQ_STRING_CONSTANT(toolButtonClassName, KQ_ENCODING_ASCII, "ToolButton");
KQ_STRING_CONSTANT(clipboardClassName, KQ_ENCODING_ASCII, "Clipboard");
KQ_STRING_CONSTANT(menuItemName, KQ_ENCODING_ASCII, "MenuItem");
KQ_STRING_CONSTANT(menuBarName, KQ_ENCODING_ASCII, "MenuBar");
KQ_STRING_CONSTANT(toolbarName, KQ_ENCODING_ASCII, "Toolbar1");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Desktop test");
KQ_STRING_CONSTANT(pushName, KQ_ENCODING_ASCII, "Push");
KQ_STRING_CONSTANT(toggleName, KQ_ENCODING_ASCII, "Toggle");
KQ_STRING_CONSTANT(menuName, KQ_ENCODING_ASCII, "Menu");
KQ_STRING_CONSTANT(separatorName, KQ_ENCODING_ASCII, "Separator");
KQ_STRING_CONSTANT(spaceName, KQ_ENCODING_ASCII, "Space");
KQ_STRING_CONSTANT(closerName, KQ_ENCODING_ASCII, "Closer");
KQ_STRING_CONSTANT(fileText, KQ_ENCODING_ASCII, "File");
KQ_STRING_CONSTANT(helloText, KQ_ENCODING_ASCII, "Hello");
KQ_STRING_CONSTANT(firstText, KQ_ENCODING_ASCII, "First");
KQ_STRING_CONSTANT(secondText, KQ_ENCODING_ASCII, "Second");
KQ_STRING_CONSTANT(textTypeName, KQ_ENCODING_ASCII, "Text");
KQ_STRING_CONSTANT(textCreator, KQ_ENCODING_ASCII, "ttxt");
KQ_STRING_CONSTANT(textType, KQ_ENCODING_ASCII, "TEXT");
KQ_STRING_CONSTANT(textExtension, KQ_ENCODING_ASCII, ".txt");

enum { kWidth = 320, kHeight = 200 };
/* These values go unchanged to ToolButtonStyleSetter, so they cannot be renumbered freely.
   AppendButton also branches on them to choose a caption or a menu. */
enum { kStylePush = 0, kStyleSeparator = 1, kStyleToggle = 2, kStyleDropDown = 3, kStyleFlexibleSpace = 6 };

static KQClass* gMainWindow;
static KQClass* gDeskToolbar;
static KQClass* gToolButton;
static KQClass* gClipboard;
static KQClass* gMenuItem;
static KQClass* gMenuBarClass;
static KQObject* gMenuBar;
static KQObject* gDropDownMenu;
static KQObject* gCloser;
/* Set when q is pressed, just before gCloser starts, and read by CloserAction. No reference is
   taken for it. */
static KQObject* gWindow;
/* Counters for FirstReport: slot 0 is Push, 1 is Toggle and 2 is the drop-down menu. Zero means
   that the line has not been printed yet. */
static int gReported[3];

static void AppOpen(KQObject* app);
static void WindowLayout(KQObject* window);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void WindowClose(KQObject* window);
static void WindowPaint(KQObject* window, KQObject* graphics);
static void WindowDropObject(KQObject* window, KQObject* item, int32_t action);
static int32_t WindowKeyDown(KQObject* window, KQString* key);
static void ToolbarAction(KQObject* toolbar, KQObject* item);
static void CloserAction(KQObject* timer);
static void ToolbarDropDownMenuAction(KQObject* toolbar, KQObject* item, KQObject* hitItem);

/* The handlers are only declared above, which keeps Main the first function defined; the loader
   enters there. The class records and their event rows are complete before an instance is made. */
void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* app = NewAppClass(KQ_APPLICATION_EVENT_COUNT);
  app->events[KQ_APPLICATION_OPEN].handler = (void*)AppOpen;

  gMainWindow =
      NewWindowSubclass(KQ_STRING(mainWindowName), (void*)WindowLayout, (void*)WindowCreateControls);
  gMainWindow->events[KQ_WINDOW_OPEN].handler = (void*)WindowOpen;
  gMainWindow->events[KQ_WINDOW_CLOSE].handler = (void*)WindowClose;
  gMainWindow->events[KQ_WINDOW_PAINT].handler = (void*)WindowPaint;
  gMainWindow->events[KQ_WINDOW_DROP_OBJECT].handler = (void*)WindowDropObject;
  gMainWindow->events[KQ_WINDOW_KEY_DOWN].handler = (void*)WindowKeyDown;

  /* NewClass takes the superclass as a pointer, so the chain is built from the base down: Control,
     RectControl, Toolbar, DeskToolbar. */
  KQClass* control = NewClass(0, KQ_STRING(controlName), KQ_CONTROL_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  control->initializer = RuntimeControlInitializer;
  control->finalizer = RuntimeControlFinalizer;
  KQClass* rectControl = NewClass(control, KQ_STRING(rectControlName), KQ_CONTROL_SIZE, 0, KQ_RECT_CONTROL_EVENT_COUNT);
  KQClass* toolbar = NewClass(rectControl, KQ_STRING(toolbarClassName), KQ_TOOLBAR_SIZE, 0, KQ_TOOLBAR_EVENT_COUNT);
  toolbar->initializer = ToolbarInitializer;
  toolbar->finalizer = ToolbarFinalizer;
  toolbar->events[0].handler = (void*)ToolbarCreatePane;
  gDeskToolbar = NewClass(toolbar, KQ_STRING(deskToolbarName), KQ_TOOLBAR_SIZE, 0, KQ_TOOLBAR_EVENT_COUNT);
  /* Row 0 gets the same function as in the superclass; only the two action rows below are
     particular to this application. */
  gDeskToolbar->events[0].handler = (void*)ToolbarCreatePane;
  gDeskToolbar->events[KQ_TOOLBAR_ACTION].handler = (void*)ToolbarAction;
  gDeskToolbar->events[KQ_TOOLBAR_DROP_DOWN_MENU_ACTION].handler = (void*)ToolbarDropDownMenuAction;
  KQClass* toolItem = NewClass(0, KQ_STRING(toolItemClassName), KQ_TOOL_ITEM_SIZE, 0, 0);
  toolItem->initializer = ToolItemInitializer;
  toolItem->finalizer = ToolItemFinalizer;
  gToolButton = NewClass(toolItem, KQ_STRING(toolButtonClassName), KQ_TOOL_BUTTON_SIZE, 0, 0);
  gToolButton->initializer = ToolButtonInitializer;
  gToolButton->finalizer = ToolButtonFinalizer;
  gClipboard = NewClass(0, KQ_STRING(clipboardClassName), KQ_CLIPBOARD_SIZE, 0, 0);
  gClipboard->initializer = ClipboardInitializer;

  gMenuItem = NewClass(0, KQ_STRING(menuItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuItem->initializer = MenuItemInitializer;
  gMenuItem->finalizer = MenuItemFinalizer;
  /* The menu bar is a subclass of MenuItem with the same size and event count, so NewMenu can
     build both kinds. */
  gMenuBarClass = NewClass(gMenuItem, KQ_STRING(menuBarName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuBarClass->initializer = MenuBarInitializer;

  /* Created here but not started: WindowKeyDown starts it on q. */
  gCloser = RuntimeNewObject(NewTimerSubclass(KQ_STRING(closerName), CloserAction));

  KQObject* instance = RuntimeNewObject(app);
  RuntimeRegisterAppObject(instance);
  /* This gives up Main's own reference, so the registration has to come first. */
  RuntimeUnlockObject(instance);
  RuntimeRun();
}

/* A menu item with the text, holding the given children. */
static KQObject* NewMenu(KQClass* c, KQString* text, KQObject* first, KQObject* second) {
  KQObject* menu = RuntimeNewObject(c);
  /* The menu bar has no text: AppOpen passes 0 for it and the constructor call is skipped. */
  if (text) MenuItemConstructor(menu, text, 0);
  if (first) RuntimeMenuItemAppend(menu, first);
  if (second) RuntimeMenuItemAppend(menu, second);
  /* The caller's references to the children end here, after the appends. That lets AppOpen nest
     NewMenu calls without keeping the inner items; a caller must not unlock a child again. The new
     menu's reference goes to the caller. */
  RuntimeUnlockObject(first);
  RuntimeUnlockObject(second);
  return menu;
}

/* Builds the bar with File holding Hello, and a separate drop-down menu holding First and Second.
   Both go into globals because the window's handlers, which receive only the window, pick them up
   later. */
static void AppOpen(KQObject* app) {
  (void)app;
  KQObject* file = NewMenu(gMenuItem, KQ_STRING(fileText), NewMenu(gMenuItem, KQ_STRING(helloText), 0, 0), 0);
  gMenuBar = NewMenu(gMenuBarClass, 0, file, 0);
  gDropDownMenu = NewMenu(gMenuItem, KQ_STRING(menuName), NewMenu(gMenuItem, KQ_STRING(firstText), 0, 0),
                          NewMenu(gMenuItem, KQ_STRING(secondText), 0, 0));
  KQObject* window = RuntimeNewObject(gMainWindow);
  WindowDefaultConstructor(window);
  RuntimeUnlockObject(window);
}

static void WindowLayout(KQObject* window) {
  windowTitleSetter(window, 0, KQ_STRING(title));
  /* The same width and height serve WindowPaint and DrawOntoClipboard, so a change of the
     constants keeps window, fill and picture in step. */
  WindowMove(window, 40, 60, kWidth, kHeight);
  WindowVisibleSetter(window, 0, 1);
}

/* A 16 by 16 picture of one colour. */
static KQObject* NewIcon(uint32_t color) {
  KQObject* icon = newPicture(16, 16, 32);
  KQObject* graphics = pictureGraphicsGetter(icon, 0);
  graphicsForeColorSetter(graphics, 0, color);
  RuntimeGraphicsFillRect(graphics, 0, 0, 16, 16);
  RuntimeUnlockObject(graphics);
  return icon;
}

/* Makes one toolbar item. The name does double duty: it is stored in the item, where the toolbar's
   event handlers read it back, and it is the caption of push and toggle buttons. */
static void AppendButton(KQObject* toolbar, KQString* name, int32_t style, uint32_t iconColor) {
  KQObject* button = RuntimeNewObject(gToolButton);
  stringSetter(button, KQ_TOOL_ITEM_NAME_FIELD, name);
  ToolButtonStyleSetter(button, 0, style);
  /* Colour 0 means no icon, as for the separator and the space, so a black icon cannot be
     requested this way. */
  if (iconColor) {
    KQObject* icon = NewIcon(iconColor);
    ToolButtonIconSetter(button, 0, icon);
    RuntimeUnlockObject(icon);
  }
  if (style == kStylePush || style == kStyleToggle) ToolButtonCaptionSetter(button, 0, name);
  /* gDropDownMenu keeps its own reference after this call; WindowClose releases it. */
  if (style == kStyleDropDown) ToolButtonDropDownMenuSetter(button, 0, gDropDownMenu);
  ToolbarAppendItem(toolbar, button);
  RuntimeUnlockObject(button);
}

/* Fills the toolbar before adding it to the window. The items are appended in the order of the
   calls, from Push to the drop-down button. */
static void WindowCreateControls(KQObject* window) {
  KQObject* toolbar = WindowAllocateObject(window, gDeskToolbar);
  boolSetter(toolbar, KQ_CONTROL_VISIBLE_FIELD, 1);
  boolSetter(toolbar, KQ_CONTROL_ENABLED_FIELD, 1);
  AppendButton(toolbar, KQ_STRING(pushName), kStylePush, 0xFF0000);
  AppendButton(toolbar, KQ_STRING(toggleName), kStyleToggle, 0x00FF00);
  AppendButton(toolbar, KQ_STRING(separatorName), kStyleSeparator, 0);
  AppendButton(toolbar, KQ_STRING(spaceName), kStyleFlexibleSpace, 0);
  AppendButton(toolbar, KQ_STRING(menuName), kStyleDropDown, 0x0000FF);
  WindowAddControl(window, KQ_STRING(toolbarName), toolbar);
  RuntimeUnlockObject(toolbar);
}

/* The menu bar comes only now, while the window is open. */
static void WindowOpen(KQObject* window) {
  WindowMenuBarSetter(window, 0, gMenuBar);
  /* The type is registered under the name "Text" first, because formAcceptFileDrop refers to it by
     that name. */
  RuntimeRegisterFileType(KQ_STRING(textTypeName), KQ_STRING(textCreator), KQ_STRING(textType),
                          KQ_STRING(textExtension));
  formAcceptFileDrop(window, KQ_STRING(textTypeName));
  formAcceptTextDrop(window);
  /* Comes last, so a test that waits for this line finds the menu bar set and the drops accepted. */
  Say("ready", 0);
}

static void WindowPaint(KQObject* window, KQObject* graphics) {
  (void)window;
  graphicsForeColorSetter(graphics, 0, 0xFF00FF);
  /* The fill has to precede the square, which it would otherwise cover. The arguments are
     position, then size, so the square covers 10 to 19 in both directions. */
  RuntimeGraphicsFillRect(graphics, 0, 0, kWidth, kHeight);
  graphicsForeColorSetter(graphics, 0, 0x000000);
  RuntimeGraphicsFillRect(graphics, 10, 10, 10, 10);
}

/* Reads the current item before asking for the next one, so the first is not skipped. For two
   dropped files the loop body runs twice, while the action line is printed once at the end. */
static void WindowDropObject(KQObject* window, KQObject* item, int32_t action) {
  (void)window;
  do {
    KQObject* file = dragItemFolderItemGetter(item, 0);
    /* A null folder item selects the text branch. */
    if (file) {
      KQString* path = fileAbsolutePathGetter(file, 0);
      LibcPrintf("dropped %s\n", StringToCString(path));
      /* Unlocked only after printing, since the C string was obtained from this string. */
      RuntimeUnlockString(path);
      RuntimeUnlockObject(file);
    } else {
      KQString* text = dragItemTextGetter(item, 0);
      LibcPrintf("dropped text %s\n", StringToCString(text));
      RuntimeUnlockString(text);
    }
  } while (DragItemNextItem(item));
  Say("drop action %d", action);
}

/* Each button is reported once: the test may click again before the window takes clicks. */
static int FirstReport(int which) { return !gReported[which]++; }

/* Tells the buttons apart by the first letter of the stored name, so renaming Push or Toggle means
   changing these tests too. The letter is compared before FirstReport runs; otherwise a click on
   one button would use up the other's report. */
static void ToolbarAction(KQObject* toolbar, KQObject* item) {
  (void)toolbar;
  KQString* name = stringGetter(item, KQ_TOOL_ITEM_NAME_FIELD);
  const char* text = StringToCString(name);
  if (text[0] == 'P' && FirstReport(0)) LibcPrintf("Action Push\n");
  if (text[0] == 'T' && FirstReport(1)) LibcPrintf("Action Toggle pushed %d\n", ToolButtonPushedGetter(item, 0));
  /* Output to a pipe is buffered, so without the flush a waiting test would not see the line yet. */
  LibcFflush(0);
  RuntimeUnlockString(name);
}

static void ToolbarDropDownMenuAction(KQObject* toolbar, KQObject* item, KQObject* hitItem) {
  (void)toolbar;
  /* Checked before the strings are fetched, so the early return has nothing to release. Choosing
     First prints "DropDownMenuAction Menu First". */
  if (!FirstReport(2)) return;
  KQString* name = stringGetter(item, KQ_TOOL_ITEM_NAME_FIELD);
  KQString* text = RuntimeMenuItemTextGetter(hitItem, 0);
  LibcPrintf("DropDownMenuAction %s ", StringToCString(name));
  LibcPrintf("%s\n", StringToCString(text));
  LibcFflush(0);
  RuntimeUnlockString(text);
  RuntimeUnlockString(name);
}

/* Draws the window into a picture of its own size and hands that to a temporary clipboard object.
   "drawn" is printed only after the picture has been set and the local references are gone, so a
   test can wait for it before pasting. */
static void DrawOntoClipboard(KQObject* window) {
  KQObject* picture = newPicture(kWidth, kHeight, 32);
  KQObject* graphics = pictureGraphicsGetter(picture, 0);
  formDrawInto(window, graphics, 0, 0, 0);
  KQObject* clipboard = RuntimeNewObject(gClipboard);
  clipboardPictureSetter(clipboard, 0, picture);
  RuntimeUnlockObject(clipboard);
  RuntimeUnlockObject(graphics);
  RuntimeUnlockObject(picture);
  Say("drawn", 0);
}

/* Uses a new clipboard object for each read. A picture of the window's size gives "pasted
   320x200"; a null picture gives "nothing pasted". */
static void ReadClipboard(void) {
  KQObject* clipboard = RuntimeNewObject(gClipboard);
  KQObject* picture = clipboardPictureGetter(clipboard, 0);
  if (picture) {
    LibcPrintf("pasted %dx%d\n", pictureWidthGetter(picture, 0), pictureHeightGetter(picture, 0));
    LibcFflush(0);
  } else {
    Say("nothing pasted", 0);
  }
  RuntimeUnlockObject(picture);
  RuntimeUnlockObject(clipboard);
}

/* Returns 1 for the three keys it acts on and 0 for others. Only the first character counts and
   case matters, so "D" returns 0. */
static int32_t WindowKeyDown(KQObject* window, KQString* key) {
  switch (StringToCString(key)[0]) {
    case 'd': DrawOntoClipboard(window); return 1;
    case 'p': ReadClipboard(); return 1;
    case 'q':
      /* Stored before the timer starts, because CloserAction receives only the timer. */
      gWindow = window;
      StartTimer(gCloser, 10, KQ_TIMER_SINGLE);
      return 1;
  }
  return 0;
}

/* Closed from a Timer rather than from inside the window's own key event. */
static void CloserAction(KQObject* timer) {
  (void)timer;
  RuntimeCloseWindow(gWindow);
}

/* Gives back the references that Main and AppOpen left in globals. They must last this long, since
   the toolbar, the menu bar and the q key use them while the window is open. */
static void WindowClose(KQObject* window) {
  (void)window;
  Say("Window Close", 0);
  RuntimeUnlockObject(gDropDownMenu);
  RuntimeUnlockObject(gMenuBar);
  RuntimeUnlockObject(gCloser);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  /* The class name is reached through the exception, so it is printed before the unlock. */
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
