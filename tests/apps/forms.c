/* A form used by keyboard and mouse, as a user fills one in: a push button
   and a disabled one, a group box of three radio buttons of which none is checked, a check box,
   a tab panel whose first page holds a push button, a scroll bar that asks
   for the focus and a check box, and a combo box that completes what is
   typed from its rows. The application prints each button-like control's
   Action and GotFocus, and each TextChanged with its count
   and the text; a Timer prints "focus N NAME" whenever the window's Focus
   moves to a control (N counts the moves). Once a file named "hold" appears
   in the current folder, the Timer prints "holding" and keeps the
   application from its events until a file named "release" appears, then
   reads the window's position and prints "window read": whatever happened
   to the window meanwhile reaches the application only after it has used
   the window again. */
#include "appsupport.h"

KQObject* WindowFocusGetter(KQObject* window, int32_t param);
int32_t windowPosGetter(KQObject* window, int32_t selector);
int LibcAccess(const char* path, int mode) KQ_LIBRARY_FUNCTION("libc.so.6", "access");
int LibcUsleep(uint32_t microseconds) KQ_LIBRARY_FUNCTION("libc.so.6", "usleep");

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Forms test");
KQ_STRING_CONSTANT(watcherName, KQ_ENCODING_ASCII, "Watcher");
KQ_STRING_CONSTANT(radioButtonName, KQ_ENCODING_ASCII, "RadioButton");
KQ_STRING_CONSTANT(groupBoxName, KQ_ENCODING_ASCII, "GroupBox");
KQ_STRING_CONSTANT(pagePanelName, KQ_ENCODING_ASCII, "PagePanel");
KQ_STRING_CONSTANT(tabPanelName, KQ_ENCODING_ASCII, "TabPanel");
KQ_STRING_CONSTANT(comboBoxName, KQ_ENCODING_ASCII, "ComboBox");
KQ_STRING_CONSTANT(choiceName, KQ_ENCODING_ASCII, "Choice");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "Button");
KQ_STRING_CONSTANT(boxName, KQ_ENCODING_ASCII, "Box");
KQ_STRING_CONSTANT(searchName, KQ_ENCODING_ASCII, "Search");
KQ_STRING_CONSTANT(applyCaption, KQ_ENCODING_ASCII, "Apply");
KQ_STRING_CONSTANT(offCaption, KQ_ENCODING_ASCII, "Off");
KQ_STRING_CONSTANT(sizeCaption, KQ_ENCODING_ASCII, "Size");
KQ_STRING_CONSTANT(smallCaption, KQ_ENCODING_ASCII, "Small");
KQ_STRING_CONSTANT(mediumCaption, KQ_ENCODING_ASCII, "Medium");
KQ_STRING_CONSTANT(largeCaption, KQ_ENCODING_ASCII, "Large");
KQ_STRING_CONSTANT(autosaveCaption, KQ_ENCODING_ASCII, "Autosave");
KQ_STRING_CONSTANT(pagesName, KQ_ENCODING_ASCII, "Pages");
KQ_STRING_CONSTANT(tabDefinition, KQ_ENCODING_ASCII, "Sound\rOther");
KQ_STRING_CONSTANT(resetCaption, KQ_ENCODING_ASCII, "Reset");
KQ_STRING_CONSTANT(volumeName, KQ_ENCODING_ASCII, "Volume");
KQ_STRING_CONSTANT(muteCaption, KQ_ENCODING_ASCII, "Mute");
KQ_STRING_CONSTANT(rows, KQ_ENCODING_ASCII, "Item one\rItem two\rOther");

void RuntimeComboBoxAutoCompleteSetter(KQObject* box, int32_t param, uint8_t on);

/* Each built-in class's own event rows follow RectControl's: the push
   button's, check box's and radio button's are Action, MouseDown, MouseUp,
   GotFocus and LostFocus. */
enum { kAction = KQ_RECT_CONTROL_EVENT_COUNT, kGotFocus = KQ_RECT_CONTROL_EVENT_COUNT + 3 };
enum { kWatchMilliseconds = 20, kHoldPollMicroseconds = 20000, kFileExists = 0, kLeft = 0 };

static KQClass* gChoice;
static KQClass* gGroupBox;
static KQClass* gButton;
static KQClass* gBox;
static KQClass* gPages;
static KQClass* gScrollBar;
static KQClass* gSearch;
static KQObject* gWatcher;
static KQObject* gLastFocus;
static KQObject* gLastGotFocus;
static int gChanges;
static int gTexts;
static int gHeld;

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 400, 260, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

/* Prints the line with the control's name. */
static void SayNamed(const char* what, KQObject* control) {
  KQString* name = control ? stringGetter(control, KQ_CONTROL_NAME_FIELD) : 0;
  LibcPrintf("%s %s\n", what, name ? StringToCString(name) : "nil");
  LibcFflush(0);
  RuntimeUnlockString(name);
}

static void ControlAction(KQObject* control) { SayNamed("Action", control); }

/* Reported as the focus moves to the control: a window manager that takes
   the keyboard for a moment gives the focus back to where it was. */
static void ControlGotFocus(KQObject* control) {
  if (control == gLastGotFocus) return;
  gLastGotFocus = control; /* only compared, never followed */
  SayNamed("GotFocus", control);
}

static void SearchTextChanged(KQObject* box) {
  KQString* text = RuntimeComboBoxTextGetter(box, 0);
  LibcPrintf("TextChanged %d \"%s\"\n", ++gTexts, text ? StringToCString(text) : "");
  LibcFflush(0);
  RuntimeUnlockString(text);
}

/* The hold that the file "hold" asks for, once; the test that asks for it
   bounds the wait by ending the application. */
static void HoldIfAsked(KQObject* window) {
  if (gHeld || LibcAccess("hold", kFileExists) != 0) return;
  gHeld = 1;
  LibcPrintf("holding\n");
  LibcFflush(0);
  while (LibcAccess("release", kFileExists) != 0) LibcUsleep(kHoldPollMicroseconds);
  (void)windowPosGetter(window, kLeft);
  LibcPrintf("window read\n");
  LibcFflush(0);
}

static void WatcherAction(KQObject* timer) {
  (void)timer;
  KQObject* window = MainWindow();
  if (!window) return;
  HoldIfAsked(window);
  KQObject* focus = WindowFocusGetter(window, 0);
  /* A window that closes leaves no focus, whenever the Timer looks. */
  if (focus && focus != gLastFocus) {
    /* Only compared, never followed: a closed control may be gone. */
    gLastFocus = focus;
    char line[16];
    LibcSnprintf(line, sizeof line, "focus %d", ++gChanges);
    SayNamed(line, focus);
  }
  RuntimeUnlockObject(focus);
}

/* A button-like class whose Action and GotFocus the application reports. */
static KQClass* Reporting(KQClass* super, KQString* name) {
  KQClass* c = NewHandlingSubclass(super, name, kAction, (void*)ControlAction);
  c->events[kGotFocus].handler = (void*)ControlGotFocus;
  return c;
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gButton = Reporting(NewPushButtonClass(rect), KQ_STRING(buttonName));
  gBox = Reporting(NewCheckBoxClass(rect), KQ_STRING(boxName));
  KQClass* radio = BuiltInControl(rect, KQ_STRING(radioButtonName), KQ_RADIO_BUTTON_SIZE, KQ_RADIO_BUTTON_EVENT_COUNT,
                                  (void*)RadioCreatePane, (void*)radioDestructor);
  gChoice = Reporting(radio, KQ_STRING(choiceName));
  gGroupBox = BuiltInControl(rect, KQ_STRING(groupBoxName), KQ_GROUP_BOX_SIZE, KQ_GROUP_BOX_EVENT_COUNT,
                             (void*)GroupBoxCreatePane, (void*)groupBoxDestructor);
  KQClass* pagePanel = BuiltInControl(rect, KQ_STRING(pagePanelName), KQ_PAGE_PANEL_SIZE, KQ_PAGE_PANEL_EVENT_COUNT,
                                      (void*)PagePanelCreatePane, 0);
  gPages = BuiltInControl(pagePanel, KQ_STRING(tabPanelName), KQ_TAB_PANEL_SIZE, KQ_TAB_PANEL_EVENT_COUNT, 0,
                          (void*)tabPanelDestructor);
  gScrollBar = NewScrollBarClass(rect);
  KQClass* popupMenu = NewPopupMenuClass(rect);
  KQClass* comboBox =
      BuiltInControl(popupMenu, KQ_STRING(comboBoxName), KQ_POPUP_MENU_SIZE, KQ_COMBO_BOX_EVENT_COUNT, 0, 0);
  gSearch = NewHandlingSubclass(comboBox, KQ_STRING(searchName), KQ_COMBO_BOX_TEXT_CHANGED, (void*)SearchTextChanged);
}

/* Inside the container, on its 1-based page or 0; the window holds the
   container, added before the controls inside it. */
static KQObject* PlacedIn(KQObject* control, KQObject* container, int page) {
  if (container) {
    intSetter(control, KQ_CONTROL_PARENT_FIELD, (int32_t)container);
    intSetter(control, KQ_CONTROL_PANEL_PAGE_FIELD, page);
  }
  return control;
}

/* A control named by its caption. */
static void AddCaptioned(KQObject* window, KQClass* c, KQString* caption, int left, int top, int width,
                         KQObject* container, int page) {
  KQObject* control = PlacedIn(NewControl(window, c, caption, left, top, width, 24), container, page);
  if (c == gButton) pushButtonTitleSetter(control, 0, caption);
  if (c == gBox) checkBoxTitleSetter(control, 0, caption);
  if (c == gChoice) radioTitleSetter(control, 0, caption);
  Add(window, caption, control);
}

/* A push button that the user cannot use: neither a click nor Tab reaches it. */
static void AddDisabled(KQObject* window, KQString* caption, int left, int top, int width) {
  KQObject* control = NewControl(window, gButton, caption, left, top, width, 24);
  pushButtonTitleSetter(control, 0, caption);
  boolSetter(control, KQ_CONTROL_ENABLED_FIELD, 0);
  Add(window, caption, control);
}

static void AddPages(KQObject* window) {
  KQObject* pages = NewControl(window, gPages, KQ_STRING(pagesName), 150, 70, 240, 140);
  intSetter(pages, KQ_PAGE_PANEL_COUNT_FIELD, 2);
  stringSetter(pages, KQ_TAB_PANEL_DEFINITION_FIELD, KQ_STRING(tabDefinition));
  Add(window, KQ_STRING(pagesName), pages);
  AddCaptioned(window, gButton, KQ_STRING(resetCaption), 160, 105, 80, pages, 1);
  KQObject* volume = PlacedIn(NewControl(window, gScrollBar, KQ_STRING(volumeName), 160, 140, 150, 16), pages, 1);
  scrollerPropSetter(volume, KQ_SCROLLER_MAXIMUM, 100);
  scrollerPropSetter(volume, KQ_SCROLLER_ACCEPT_FOCUS, 1);
  Add(window, KQ_STRING(volumeName), volume);
  AddCaptioned(window, gBox, KQ_STRING(muteCaption), 160, 170, 100, pages, 1);
}

static void WindowCreateControls(KQObject* window) {
  AddCaptioned(window, gButton, KQ_STRING(applyCaption), 10, 10, 80, 0, 0);
  KQObject* group = NewControl(window, gGroupBox, KQ_STRING(sizeCaption), 10, 40, 120, 110);
  groupCaptionSetter(group, 0, KQ_STRING(sizeCaption));
  Add(window, KQ_STRING(sizeCaption), group);
  AddCaptioned(window, gChoice, KQ_STRING(smallCaption), 20, 60, 100, group, 0);
  AddCaptioned(window, gChoice, KQ_STRING(mediumCaption), 20, 88, 100, group, 0);
  AddCaptioned(window, gChoice, KQ_STRING(largeCaption), 20, 116, 100, group, 0);
  AddCaptioned(window, gBox, KQ_STRING(autosaveCaption), 150, 40, 120, 0, 0);
  AddPages(window);
  KQObject* search = NewControl(window, gSearch, KQ_STRING(searchName), 10, 220, 150, 28);
  stringSetter(search, KQ_POPUP_MENU_INITIAL_VALUE_FIELD, KQ_STRING(rows));
  RuntimeComboBoxAutoCompleteSetter(search, 0, 1);
  Add(window, KQ_STRING(searchName), search);
  AddDisabled(window, KQ_STRING(offCaption), 300, 10, 80);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  gWatcher = RuntimeNewObject(NewTimerSubclass(KQ_STRING(watcherName), WatcherAction));
  StartTimer(gWatcher, kWatchMilliseconds, KQ_TIMER_MULTIPLE);
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  timerModeSetter(gWatcher, 0, KQ_TIMER_OFF);
  RuntimeUnlockObject(gWatcher);
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
