/* A form of value and text controls used by keyboard and mouse, laid out
   as tests/apps/forms-keys-gtk.c lays out the same GTK widgets, which print
   the same lines: a slider (0 to 10 from 5, steps 1 and 3) and a disabled
   one, a scroll bar that asks for the focus (0 to 100 from 50, steps 1 and
   20), a text field and a disabled one, a text area that takes tabs, and a
   tab panel of three pages whose first holds a push button. The application
   prints each ValueChanged with the control's value and the tab panel's
   Change with its page; a Timer prints "focus N NAME" whenever the window's
   Focus moves to a control (N counts the moves), and "selection NAME START
   LENGTH" or "text NAME TEXT" (tabs and line ends as \t and \n) whenever a
   text control's selection or text has changed. */
#include "appsupport.h"

KQObject* WindowFocusGetter(KQObject* window, int32_t param);
int32_t editSelLengthGetter(KQObject* field, int32_t param);

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Keys test");
KQ_STRING_CONSTANT(watcherName, KQ_ENCODING_ASCII, "Watcher");
KQ_STRING_CONSTANT(levelClassName, KQ_ENCODING_ASCII, "Level");
KQ_STRING_CONSTANT(volumeClassName, KQ_ENCODING_ASCII, "Volume");
KQ_STRING_CONSTANT(pagePanelName, KQ_ENCODING_ASCII, "PagePanel");
KQ_STRING_CONSTANT(tabPanelName, KQ_ENCODING_ASCII, "TabPanel");
KQ_STRING_CONSTANT(pagesClassName, KQ_ENCODING_ASCII, "Pages");
KQ_STRING_CONSTANT(watchedFieldName, KQ_ENCODING_ASCII, "WatchedField");
KQ_STRING_CONSTANT(watchedAreaName, KQ_ENCODING_ASCII, "WatchedArea");
KQ_STRING_CONSTANT(levelName, KQ_ENCODING_ASCII, "Level");
KQ_STRING_CONSTANT(offName, KQ_ENCODING_ASCII, "Off");
KQ_STRING_CONSTANT(volumeName, KQ_ENCODING_ASCII, "Volume");
KQ_STRING_CONSTANT(nameName, KQ_ENCODING_ASCII, "Name");
KQ_STRING_CONSTANT(lockedName, KQ_ENCODING_ASCII, "Locked");
KQ_STRING_CONSTANT(notesName, KQ_ENCODING_ASCII, "Notes");
KQ_STRING_CONSTANT(pagesName, KQ_ENCODING_ASCII, "Pages");
KQ_STRING_CONSTANT(insideCaption, KQ_ENCODING_ASCII, "Inside");
KQ_STRING_CONSTANT(laterCaption, KQ_ENCODING_ASCII, "Later");
KQ_STRING_CONSTANT(nameText, KQ_ENCODING_ASCII, "hello world");
KQ_STRING_CONSTANT(lockedText, KQ_ENCODING_ASCII, "locked");
KQ_STRING_CONSTANT(notesText, KQ_ENCODING_ASCII, "first line\rsecond line");
KQ_STRING_CONSTANT(tabDefinition, KQ_ENCODING_ASCII, "One\rTwo\rThree");

/* ScrollBar and Slider share their events, ValueChanged first; PagePanel's
   one own event is Change. The AcceptTabs byte of an EditField. */
enum { kValueChanged = KQ_RECT_CONTROL_EVENT_COUNT, kChange = KQ_RECT_CONTROL_EVENT_COUNT };
enum { kAcceptTabsField = 176, kWatchMilliseconds = 20, kTextControls = 3, kShownText = 120 };

static KQClass* gLevel;
static KQClass* gVolume;
static KQClass* gPages;
static KQClass* gButton;
static KQClass* gTextField;
static KQClass* gTextArea;
static KQObject* gWatcher;
static KQObject* gLastFocus;
static int gChanges;

/* The text controls whose selection and text the Timer watches, with what
   it last saw; the window holds them while it is open, and each leaves the
   watch at its Close, before the window lets it go. */
static KQObject* gTexts[kTextControls];
static int gSelStart[kTextControls];
static int gSelLength[kTextControls];
static char gText[kTextControls][kShownText];

static void DeclareClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareClasses();
  const MainWindowDesign design = {KQ_STRING(title), 420, 250, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

/* The control's name, printed after the words. */
static void SayNamed(const char* what, KQObject* control, const char* after) {
  KQString* name = control ? stringGetter(control, KQ_CONTROL_NAME_FIELD) : 0;
  LibcPrintf("%s %s%s\n", what, name ? StringToCString(name) : "nil", after);
  LibcFflush(0);
  RuntimeUnlockString(name);
}

static void ScrollerValueChanged(KQObject* scroller) {
  char value[16];
  LibcSnprintf(value, sizeof value, " %d", scrollerPropGetter(scroller, KQ_SCROLLER_VALUE));
  SayNamed("ValueChanged", scroller, value);
}

static void PagesChange(KQObject* pages) {
  char value[16];
  LibcSnprintf(value, sizeof value, " %d", tabPanelValueGetter(pages, 0));
  SayNamed("Change", pages, value);
}

/* The text with tabs and line ends spelled out, cut to fit. */
static void Shown(KQString* text, char* shown) {
  const char* from = text ? StringToCString(text) : "";
  int at = 0;
  for (; *from && at < kShownText - 3; ++from) {
    const char escape = *from == '\t' ? 't' : (*from == '\r' || *from == '\n') ? 'n' : 0;
    if (escape) shown[at++] = '\\';
    shown[at++] = escape ? escape : *from;
  }
  shown[at] = 0;
}

/* Prints what changed in the text control since the Timer last looked; the
   first look only takes note. */
static void WatchText(int index, int noteOnly) {
  KQObject* field = gTexts[index];
  if (!field) return;
  char shown[kShownText];
  KQString* text = editTextGetter(field, 0);
  Shown(text, shown);
  RuntimeUnlockString(text);
  if (LibcStrcmp(shown, gText[index]) != 0) {
    LibcSnprintf(gText[index], kShownText, "%s", shown);
    if (!noteOnly) {
      char line[kShownText + 2];
      LibcSnprintf(line, sizeof line, " %s", shown);
      SayNamed("text", field, line);
    }
  }
  const int start = editSelStartGetter(field, 0), length = editSelLengthGetter(field, 0);
  if (start != gSelStart[index] || length != gSelLength[index]) {
    gSelStart[index] = start;
    gSelLength[index] = length;
    if (!noteOnly) {
      char line[32];
      LibcSnprintf(line, sizeof line, " %d %d", start, length);
      SayNamed("selection", field, line);
    }
  }
}

static void WatcherAction(KQObject* timer) {
  (void)timer;
  KQObject* window = MainWindow();
  if (!window) return;
  KQObject* focus = WindowFocusGetter(window, 0);
  /* A window that closes leaves no focus, whenever the Timer looks. */
  if (focus && focus != gLastFocus) {
    /* Only compared, never followed: a closed control may be gone. */
    gLastFocus = focus;
    char line[16];
    LibcSnprintf(line, sizeof line, "focus %d", ++gChanges);
    SayNamed(line, focus, "");
  }
  RuntimeUnlockObject(focus);
  for (int i = 0; i < kTextControls; ++i) WatchText(i, 0);
}

static void WatchedTextClose(KQObject* field) {
  for (int i = 0; i < kTextControls; ++i)
    if (gTexts[i] == field) gTexts[i] = 0;
}

static void DeclareClasses(void) {
  KQClass* rect = NewRectControlClass();
  gLevel = NewHandlingSubclass(NewSliderClass(rect), KQ_STRING(levelClassName), kValueChanged,
                               (void*)ScrollerValueChanged);
  gVolume = NewHandlingSubclass(NewScrollBarClass(rect), KQ_STRING(volumeClassName), kValueChanged,
                                (void*)ScrollerValueChanged);
  KQClass* pagePanel = BuiltInControl(rect, KQ_STRING(pagePanelName), KQ_PAGE_PANEL_SIZE, KQ_PAGE_PANEL_EVENT_COUNT,
                                      (void*)PagePanelCreatePane, 0);
  KQClass* tabPanel = BuiltInControl(pagePanel, KQ_STRING(tabPanelName), KQ_TAB_PANEL_SIZE, KQ_TAB_PANEL_EVENT_COUNT,
                                     0, (void*)tabPanelDestructor);
  gPages = NewHandlingSubclass(tabPanel, KQ_STRING(pagesClassName), kChange, (void*)PagesChange);
  gButton = NewPushButtonClass(rect);
  gTextField = NewHandlingSubclass(NewTextFieldClass(rect), KQ_STRING(watchedFieldName), KQ_CONTROL_CLOSE,
                                   (void*)WatchedTextClose);
  gTextArea = NewHandlingSubclass(NewTextAreaClass(rect), KQ_STRING(watchedAreaName), KQ_CONTROL_CLOSE,
                                  (void*)WatchedTextClose);
}

/* A slider or scroll bar from 0 to the maximum, at its middle, with its steps. */
static KQObject* AddScroller(KQObject* window, KQClass* c, KQString* name, int left, int top, int height,
                             int maximum, int pageStep, int enabled) {
  KQObject* scroller = NewControl(window, c, name, left, top, 150, height);
  scrollerPropSetter(scroller, KQ_SCROLLER_MAXIMUM, maximum);
  scrollerPropSetter(scroller, KQ_SCROLLER_VALUE, maximum / 2);
  scrollerPropSetter(scroller, KQ_SCROLLER_LINE_STEP, 1);
  scrollerPropSetter(scroller, KQ_SCROLLER_PAGE_STEP, pageStep);
  boolSetter(scroller, KQ_CONTROL_ENABLED_FIELD, enabled);
  Add(window, name, scroller);
  return scroller;
}

static KQObject* AddText(KQObject* window, KQClass* c, KQString* name, KQString* text, int left, int top,
                         int height, int enabled) {
  KQObject* field = NewControl(window, c, name, left, top, 150, height);
  editTextSetter(field, 0, text);
  boolSetter(field, KQ_CONTROL_ENABLED_FIELD, enabled);
  Add(window, name, field);
  return field;
}

/* A push button named by its caption on the tab panel's 1-based page. */
static void AddOnPage(KQObject* window, KQObject* pages, KQString* caption, int left, int page) {
  KQObject* button = NewControl(window, gButton, caption, left, 160, 80, 24);
  pushButtonTitleSetter(button, 0, caption);
  intSetter(button, KQ_CONTROL_PARENT_FIELD, (int32_t)pages);
  intSetter(button, KQ_CONTROL_PANEL_PAGE_FIELD, page);
  Add(window, caption, button);
}

static void WindowCreateControls(KQObject* window) {
  AddScroller(window, gLevel, KQ_STRING(levelName), 10, 10, 24, 10, 3, 1);
  AddScroller(window, gLevel, KQ_STRING(offName), 180, 10, 24, 10, 3, 0);
  scrollerPropSetter(AddScroller(window, gVolume, KQ_STRING(volumeName), 10, 45, 16, 100, 20, 1),
                     KQ_SCROLLER_ACCEPT_FOCUS, 1);
  gTexts[0] = AddText(window, gTextField, KQ_STRING(nameName), KQ_STRING(nameText), 10, 75, 26, 1);
  gTexts[1] = AddText(window, gTextField, KQ_STRING(lockedName), KQ_STRING(lockedText), 180, 75, 26, 0);
  KQObject* notes = NewControl(window, gTextArea, KQ_STRING(notesName), 10, 115, 150, 70);
  editMultiLineSetter(notes, 0, 1);
  boolSetter(notes, kAcceptTabsField, 1);
  editTextSetter(notes, 0, KQ_STRING(notesText));
  Add(window, KQ_STRING(notesName), notes);
  gTexts[2] = notes;
  KQObject* pages = NewControl(window, gPages, KQ_STRING(pagesName), 180, 115, 220, 120);
  intSetter(pages, KQ_PAGE_PANEL_COUNT_FIELD, 3);
  stringSetter(pages, KQ_TAB_PANEL_DEFINITION_FIELD, KQ_STRING(tabDefinition));
  Add(window, KQ_STRING(pagesName), pages);
  AddOnPage(window, pages, KQ_STRING(insideCaption), 200, 1);
  AddOnPage(window, pages, KQ_STRING(laterCaption), 300, 3);
}

static void WindowOpen(KQObject* window) {
  (void)window;
  for (int i = 0; i < kTextControls; ++i) WatchText(i, 1);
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
