/* Lists and menus used by keyboard and mouse, as a user picks from them: a
   single-selection list, a multiple-selection list and a disabled list, a
   pop-up menu, an editable combo box and a disabled pop-up menu, and a push
   button whose Action pops up a menu of three items. The application prints
   each list's Change with its ListIndex and number of selected rows, each
   pop-up menu's and combo box's Change with its ListIndex, and the item that
   the pop-up answered ("PopUp nil" when none); a Timer prints "focus N NAME"
   whenever the window's Focus moves to a control (N counts the moves). */
#include "listsupport.h"

KQObject* WindowFocusGetter(KQObject* window, int32_t param);
KQObject* RuntimeMenuItemPopUpByCursor(KQObject* item);

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Lists test");
KQ_STRING_CONSTANT(watcherName, KQ_ENCODING_ASCII, "Watcher");
KQ_STRING_CONSTANT(namesName, KQ_ENCODING_ASCII, "Names");
KQ_STRING_CONSTANT(tagsName, KQ_ENCODING_ASCII, "Tags");
KQ_STRING_CONSTANT(goneName, KQ_ENCODING_ASCII, "Gone");
KQ_STRING_CONSTANT(colourName, KQ_ENCODING_ASCII, "Colour");
KQ_STRING_CONSTANT(wordName, KQ_ENCODING_ASCII, "Word");
KQ_STRING_CONSTANT(offName, KQ_ENCODING_ASCII, "Off");
KQ_STRING_CONSTANT(menuName, KQ_ENCODING_ASCII, "Menu");
KQ_STRING_CONSTANT(comboBoxName, KQ_ENCODING_ASCII, "ComboBox");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "Button");
KQ_STRING_CONSTANT(menuItemName, KQ_ENCODING_ASCII, "MenuItem");
KQ_STRING_CONSTANT(colours, KQ_ENCODING_ASCII, "Red\rGreen\rBlue");
KQ_STRING_CONSTANT(words, KQ_ENCODING_ASCII, "apple\rpear\rplum");
KQ_STRING_CONSTANT(editText, KQ_ENCODING_ASCII, "Edit");
KQ_STRING_CONSTANT(cutText, KQ_ENCODING_ASCII, "Cut");
KQ_STRING_CONSTANT(copyText, KQ_ENCODING_ASCII, "Copy");
KQ_STRING_CONSTANT(pasteText, KQ_ENCODING_ASCII, "Paste");
KQ_STRING_CONSTANT(names, KQ_ENCODING_ASCII, "Alpha\rBeta\rGamma\rDelta\rEpsilon\rZeta\rEta\rTheta\rIota\rKappa");

enum { kFirstOwnRow = KQ_RECT_CONTROL_EVENT_COUNT, kWatchMilliseconds = 20, kMultipleSelection = 1 };

static KQClass* gList;
static KQClass* gPopup;
static KQClass* gCombo;
static KQClass* gButton;
static KQClass* gMenuItem;
static KQObject* gWatcher;
static KQObject* gLastFocus;
static KQObject* gMenu;
static int gChanges;

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 400, 210, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

/* The control's name, printed after what happened and before the number. */
static void SayNamed(const char* what, KQObject* control, const char* numbers, int a, int b) {
  KQString* name = control ? stringGetter(control, KQ_CONTROL_NAME_FIELD) : 0;
  LibcPrintf("%s %s", what, name ? StringToCString(name) : "nil");
  LibcPrintf(numbers, a, b);
  LibcFflush(0);
  RuntimeUnlockString(name);
}

static void ListChange(KQObject* list) {
  SayNamed("Change", list, " %d %d\n", listSelectionGetter(list, 0), listSelCountGetter(list, 0));
}

static void PopupChange(KQObject* menu) {
  SayNamed("Change", menu, " %d\n", RuntimeComboBoxSelectionGetter(menu, 0), 0);
}

/* The pop-up answers the item chosen, with a reference, or nil. */
static void ButtonAction(KQObject* button) {
  (void)button;
  KQObject* chosen = RuntimeMenuItemPopUpByCursor(gMenu);
  KQString* text = chosen ? RuntimeMenuItemTextGetter(chosen, 0) : 0;
  LibcPrintf("PopUp %s\n", text ? StringToCString(text) : "nil");
  LibcFflush(0);
  RuntimeUnlockString(text);
  RuntimeUnlockObject(chosen);
}

static void WatcherAction(KQObject* timer) {
  (void)timer;
  KQObject* window = MainWindow();
  if (!window) return;
  KQObject* focus = WindowFocusGetter(window, 0);
  if (focus && focus != gLastFocus) {
    /* Only compared, never followed: a closed control may be gone. */
    gLastFocus = focus;
    char line[16];
    LibcSnprintf(line, sizeof line, "focus %d", ++gChanges);
    SayNamed(line, focus, "\n", 0, 0);
  }
  RuntimeUnlockObject(focus);
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gList = NewListSubclass(NewListboxClass(rect), KQ_STRING(namesName));
  gList->events[kListboxChangeRow].handler = (void*)ListChange;
  KQClass* popupMenu = NewPopupMenuClass(rect);
  gPopup = NewHandlingSubclass(popupMenu, KQ_STRING(colourName), kFirstOwnRow, (void*)PopupChange);
  KQClass* comboBox =
      BuiltInControl(popupMenu, KQ_STRING(comboBoxName), KQ_POPUP_MENU_SIZE, KQ_COMBO_BOX_EVENT_COUNT, 0, 0);
  gCombo = NewHandlingSubclass(comboBox, KQ_STRING(wordName), kFirstOwnRow, (void*)PopupChange);
  gButton = NewHandlingSubclass(NewPushButtonClass(rect), KQ_STRING(buttonName), kFirstOwnRow, (void*)ButtonAction);
  gMenuItem = NewClass(0, KQ_STRING(menuItemName), KQ_MENU_ITEM_SIZE, 0, KQ_MENU_ITEM_EVENT_COUNT);
  gMenuItem->initializer = MenuItemInitializer;
  gMenuItem->finalizer = MenuItemFinalizer;
}

static KQObject* NewMenuItem(KQString* text) {
  KQObject* item = RuntimeNewObject(gMenuItem);
  MenuItemConstructor(item, text, 0);
  return item;
}

static KQObject* NewPopUpMenu(void) {
  KQObject* menu = NewMenuItem(KQ_STRING(editText));
  KQString* const texts[] = {KQ_STRING(cutText), KQ_STRING(copyText), KQ_STRING(pasteText)};
  for (unsigned i = 0; i < sizeof texts / sizeof texts[0]; ++i) {
    KQObject* item = NewMenuItem(texts[i]);
    RuntimeMenuItemAppend(menu, item);
    RuntimeUnlockObject(item);
  }
  return menu;
}

static void AddList(KQObject* window, KQString* name, int left, int selectionType, int enabled) {
  KQObject* list = NewControl(window, gList, name, left, 10, 120, 110);
  listSelectionTypeSetter(list, 0, selectionType);
  listDefaultRowHeightSetter(list, 0, -1);
  RuntimeListInitialValueSetter(list, 0, KQ_STRING(names));
  boolSetter(list, KQ_CONTROL_ENABLED_FIELD, enabled);
  Add(window, name, list);
}

/* A pop-up menu or combo box of the rows, its first row chosen. */
static void AddPopup(KQObject* window, KQClass* c, KQString* name, KQString* rows, int left, int enabled) {
  KQObject* menu = NewControl(window, c, name, left, 130, 120, 28);
  stringSetter(menu, KQ_POPUP_MENU_INITIAL_VALUE_FIELD, rows);
  RuntimeComboBoxSelectionSetter(menu, 0, 0);
  boolSetter(menu, KQ_CONTROL_ENABLED_FIELD, enabled);
  Add(window, name, menu);
}

static void WindowCreateControls(KQObject* window) {
  AddList(window, KQ_STRING(namesName), 10, 0, 1);
  AddList(window, KQ_STRING(tagsName), 140, kMultipleSelection, 1);
  AddList(window, KQ_STRING(goneName), 270, 0, 0);
  AddPopup(window, gPopup, KQ_STRING(colourName), KQ_STRING(colours), 10, 1);
  AddPopup(window, gCombo, KQ_STRING(wordName), KQ_STRING(words), 140, 1);
  AddPopup(window, gPopup, KQ_STRING(offName), KQ_STRING(colours), 270, 0);
  KQObject* button = NewControl(window, gButton, KQ_STRING(menuName), 10, 170, 80, 28);
  pushButtonTitleSetter(button, 0, KQ_STRING(menuName));
  Add(window, KQ_STRING(menuName), button);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  gMenu = NewPopUpMenu();
  gWatcher = RuntimeNewObject(NewTimerSubclass(KQ_STRING(watcherName), WatcherAction));
  StartTimer(gWatcher, kWatchMilliseconds, KQ_TIMER_MULTIPLE);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  timerModeSetter(gWatcher, 0, KQ_TIMER_OFF);
  RuntimeUnlockObject(gWatcher);
  RuntimeUnlockObject(gMenu);
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
