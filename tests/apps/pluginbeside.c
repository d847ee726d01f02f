/* A window as a vendor's customer builds one: a ListBox and a PushButton
   beside two Gauge controls of the gauge plug-in (tests/plugins/fixtures),
   which the run-time loads from the application's resources. KQ_MODE says
   when compiled code declares the classes Control and RectControl: "before"
   the external classes are set up, "after" them, or "late", once it has
   looked up Gauge; "clash" and "version"
   (after, without a window) are for carrying a second copy of the plug-in or
   a copy that declares a newer version. Before the window opens, compiled code
   calls members the plug-in lacks, each inside a try. */
#include "listsupport.h"

KQ_STRING_CONSTANT(gaugeName, KQ_ENCODING_ASCII, "Gauge");
KQ_STRING_CONSTANT(listName, KQ_ENCODING_ASCII, "List");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "Button");
KQ_STRING_CONSTANT(leftName, KQ_ENCODING_ASCII, "Left");
KQ_STRING_CONSTANT(rightName, KQ_ENCODING_ASCII, "Right");
KQ_STRING_CONSTANT(rowText, KQ_ENCODING_ASCII, "A row");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Gauge test");
KQ_STRING_CONSTANT(missingMethodKey, KQ_ENCODING_ASCII, "Gauge.Sub Missing()");
KQ_STRING_CONSTANT(defaultGetterKey, KQ_ENCODING_ASCII, "Gauge.Colour.Get");
KQ_STRING_CONSTANT(extraKey, KQ_ENCODING_ASCII, "Extra.Sub Hello()");

static KQClass* gGauge;
static KQClass* gList;
static KQClass* gButton;
static KQString* gKey;

static void DeclareControls(void);
static void CallEach(void);
static void CreateControls(KQObject* window);

void Main(void) {
  RuntimeInit();
  if (ModeIs("before")) DeclareControls();
  RuntimeInitExternalClasses();
  if (!ModeIs("before") && !ModeIs("late")) DeclareControls();
  gGauge = RuntimeLookupClass(KQ_STRING(gaugeName));
  if (ModeIs("late")) DeclareControls();
  if (!gGauge) {
    Say("no Gauge", 0);
    return;
  }
  LibcPrintf("Gauge: %d bytes, %d properties past its super %s\n", gGauge->instanceSize,
             gGauge->propertyCount - gGauge->super->propertyCount, StringToCString(gGauge->super->name));
  CallEach();
  if (ModeIs("clash") || ModeIs("version")) return;
  MainWindowDesign design = {KQ_STRING(title), 300, 140, (void*)CreateControls, 0, 0};
  RunMainWindowApplication(&design);
}

static void DeclareControls(void) {
  KQClass* rectControl = NewRectControlClass();
  gList = NewListboxClass(rectControl);
  gButton = NewPushButtonClass(rectControl);
}

/* Runs inside AppCatch's protected region; calls what it is given, as
   compiled code does. */
static void CallKey(void) {
  void (*member)(KQObject*) = (void (*)(KQObject*))RuntimeLookupPluginEntrypoint(gKey);
  member(0);
  Say("returned", 0);
}

static void CallEach(void) {
  KQString* keys[] = {KQ_STRING(missingMethodKey), KQ_STRING(defaultGetterKey), KQ_STRING(extraKey)};
  for (unsigned i = 0; i < sizeof keys / sizeof keys[0]; ++i) {
    gKey = keys[i];
    AppCatch(0, CallKey);
  }
}

static void CreateControls(KQObject* window) {
  KQObject* list = NewControl(window, gList, KQ_STRING(listName), 10, 10, 120, 80);
  RuntimeListInitialValueSetter(list, 0, KQ_STRING(rowText));
  Add(window, KQ_STRING(listName), list);
  Add(window, KQ_STRING(buttonName), NewControl(window, gButton, KQ_STRING(buttonName), 10, 100, 80, 24));
  Add(window, KQ_STRING(leftName), NewControl(window, gGauge, KQ_STRING(leftName), 150, 10, 60, 40));
  Add(window, KQ_STRING(rightName), NewControl(window, gGauge, KQ_STRING(rightName), 220, 10, 60, 40));
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s: %s\n", StringToCString(RuntimeClassOf(exception)->name),
             StringToCString(((KQException*)exception)->message));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
