/* A window holding two lists of two columns side by side: Fruits, bound with
   BindList to a provider of the application's own whose rows are tuple
   objects, and Mirror, given the same rows with AddRow, so that the test can
   compare what the two draw. A watcher hears Fruits' selection through its
   bound selection provider. When the window opens the application prints
   where row 0 starts, how high rows are and the bound list's rows. The test
   compares the two lists' rows and clicks rows 1 and 2 of Fruits: the
   provider then grows by a row at its end, which it tells the list, and by a
   row in front, after which it has the list read every row again; the mirror
   follows. The test compares the lists again and clicks the last row, whose
   Change prints the list's text and closes the window; the application quits
   with no live object left. */
#include "listsupport.h"

KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Listbox bound test");
KQ_STRING_CONSTANT(fruitsName, KQ_ENCODING_ASCII, "Fruits");
KQ_STRING_CONSTANT(mirrorName, KQ_ENCODING_ASCII, "Mirror");
KQ_STRING_CONSTANT(columnWidths, KQ_ENCODING_ASCII, "110, *");

enum { kRowLimit = 8 };

/* The provider's rows, which the mirror copies. */
static const char* gNames[kRowLimit];
static int32_t gCount;

static KQClass* gListbox;
static KQClass* gFruits;
static KQObject* gList;     /* held by the window */
static KQObject* gMirror;   /* held by the window */
static KQObject* gProvider; /* held by the bound list */
static int gGrown;

static void DeclareListClasses(void);
static void WindowCreateControls(KQObject* window);
static void WindowOpen(KQObject* window);
static void FruitsChange(KQObject* list);
static void GrowProvider(KQObject* list);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  DeclareListClasses();
  const MainWindowDesign design = {KQ_STRING(title), 420, 260, (void*)WindowCreateControls, (void*)WindowOpen, 0};
  RunMainWindowApplication(&design);
}

static void DeclareListClasses(void) {
  gListbox = NewListboxClass(NewRectControlClass());
  gFruits = NewListSubclass(gListbox, KQ_STRING(fruitsName));
  gFruits->events[kListboxChangeRow].handler = (void*)FruitsChange;
}

static KQObject* NewTwoColumnList(KQObject* window, KQClass* c, KQString* name, int left) {
  KQObject* list = NewControl(window, c, name, left, 10, 190, 240);
  listColumnCountSetter(list, 0, 2);
  listDefaultRowHeightSetter(list, 0, -1);
  listColumnWidthsSetter(list, 0, KQ_STRING(columnWidths));
  Add(window, name, list);
  return list;
}

static void WindowCreateControls(KQObject* window) {
  gList = NewTwoColumnList(window, gFruits, KQ_STRING(fruitsName), 10);
  gMirror = NewTwoColumnList(window, gListbox, KQ_STRING(mirrorName), 220);
}

/* The mirror holds the rows the provider gives, numbered from 1 as well. */
static void FillMirror(void) {
  char number[16];
  RuntimeListEmpty(gMirror);
  for (int32_t i = 0; i < gCount; ++i) {
    KQString* name = StringFromCString(gNames[i]);
    RuntimeListAddRow(gMirror, name);
    RuntimeUnlockString(name);
    LibcSnprintf(number, sizeof number, "%d", (int)(i + 1));
    KQString* text = StringFromCString(number);
    listSetCell(gMirror, i, 1, text);
    RuntimeUnlockString(text);
  }
}

/* A list binds once it has its pane. Where row 0 starts is found as the
   application can: the first point down the list that lies on it. */
static void WindowOpen(KQObject* window) {
  (void)window;
  gNames[0] = "Apple";
  gNames[1] = "Banana";
  gNames[2] = "Cherry";
  gCount = 3;
  gProvider = NewRowProvider(gNames, gCount);
  listBind(gList, gProvider);
  RuntimeUnlockObject(gProvider);
  WatchSelection(gList);
  FillMirror();
  int32_t top = 0;
  while (top < 100 && listRowFromXY(gList, 60, top) != 0) ++top;
  LibcPrintf("geometry %d %d\n", (int)top, (int)ListGetRowHeight(gList));
  Say("ListCount %d", listCountGetter(gList, 0));
  SayTaken("Text", listGetCell(gList, -1, -1));
}

/* Row 2 chosen makes the provider grow: a row at its end, which the list is
   told of, then a row in front, after which the list reads every row again.
   Once it grew, the last row chosen ends the run. */
static void FruitsChange(KQObject* list) {
  const int32_t row = listSelectionGetter(list, 0);
  LibcPrintf("Change %d ", (int)row);
  SayTaken("Cell", row >= 0 ? listGetCell(list, row, 0) : 0);
  if (!gGrown && row == 2) {
    GrowProvider(list);
  } else if (gGrown && row >= 0 && row == listCountGetter(list, 0) - 1) {
    SayTaken("Text", listGetCell(list, -1, -1));
    CloseMainWindow();
  }
}

static void GrowProvider(KQObject* list) {
  gGrown = 1;
  gNames[gCount++] = "Damson";
  ProviderAppendRow(gProvider, gNames[gCount - 1]);
  Say("ListCount %d after InsertedRow", listCountGetter(list, 0));
  for (int32_t i = gCount - 1; i >= 0; --i) gNames[i + 1] = gNames[i];
  gNames[0] = "Acerola";
  ++gCount;
  ProviderPrependRows(gProvider, gNames, 1);
  Say("ListCount %d after Reload", listCountGetter(list, 0));
  SayTaken("Text", listGetCell(list, -1, -1));
  FillMirror();
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
