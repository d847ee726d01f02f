/* An application that uses the example control plug-in
   (sdk/examples/gaugeplugin.c), which it carries: a window with a ListBox, a
   PushButton "Quarter" and a Gauge. The application's handler of the Gauge's
   ValueChanged adds a row with each new value to the list and prints it; the
   button sets the Gauge's Value to 25 through the class's property entry.

   Build, beside the SDK's other steps (sdk/README.md, "Plug-ins"): compile with
   gcc -m32 -fno-pic -O0 -fno-jump-tables -I sdk -I tests/apps, and pack
     kqpack --manifest manifest --runtime build/kqrt --output gaugeapp gaugeapp.o
            appcatch.o appsupport.o listsupport.o
   with "plugin 129 gaugeplugin.so" in the manifest. */
#include "listsupport.h"

KQ_STRING_CONSTANT(gaugeName, KQ_ENCODING_ASCII, "Gauge");
KQ_STRING_CONSTANT(appGaugeName, KQ_ENCODING_ASCII, "LevelGauge");
KQ_STRING_CONSTANT(valueName, KQ_ENCODING_ASCII, "Value");
KQ_STRING_CONSTANT(buttonName, KQ_ENCODING_ASCII, "QuarterButton");
KQ_STRING_CONSTANT(buttonCaption, KQ_ENCODING_ASCII, "Quarter");
KQ_STRING_CONSTANT(listName, KQ_ENCODING_ASCII, "Values");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Gauge example");

static KQClass* gAppGauge;
static KQClass* gButton;
static KQClass* gList;
static KQPropertyEntry* gValue;
static KQObject* gGaugeObject;
static KQObject* gListObject;

static void GaugeValueChanged(KQObject* gauge, double value);
static void QuarterAction(KQObject* button);
static void CreateControls(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQClass* rectControl = NewRectControlClass();
  gButton = NewHandlingSubclass(NewPushButtonClass(rectControl), KQ_STRING(buttonName), KQ_RECT_CONTROL_EVENT_COUNT,
                                (void*)QuarterAction);
  gList = NewListSubclass(NewListboxClass(rectControl), KQ_STRING(listName));
  KQClass* gauge = RuntimeLookupClass(KQ_STRING(gaugeName));
  if (!gauge) {
    Say("no Gauge", 0);
    return;
  }
  /* A subclass keeps the plug-in's methods, events and properties. The
     plug-in's events follow its super class's, in the record's order:
     ValueChanged, its only one, is the class's last event row. */
  gAppGauge = RuntimeNewClass(gauge, gauge->methodCount, 0, gauge->eventCount, 0, gauge->propertyCount, 0);
  gAppGauge->name = RuntimeLockString(KQ_STRING(appGaugeName));
  gAppGauge->instanceSize = gauge->instanceSize;
  gAppGauge->events[gauge->eventCount - 1].handler = (void*)GaugeValueChanged;
  /* The plug-in's properties are the class's own, in the record's order. */
  for (uint32_t i = 0; i < gauge->propertyCount; ++i) {
    KQPropertyEntry* property = (KQPropertyEntry*)gauge->properties + i;
    if (LibcStrcmp(StringToCString(property->name), StringToCString(KQ_STRING(valueName))) == 0) gValue = property;
  }
  LibcPrintf("Gauge's super %s\n", StringToCString(gauge->super->name));
  MainWindowDesign design = {KQ_STRING(title), 280, 120, (void*)CreateControls, 0, 0};
  RunMainWindowApplication(&design);
}

static void CreateControls(KQObject* window) {
  gListObject = NewControl(window, gList, KQ_STRING(listName), 10, 10, 120, 100);
  listDefaultRowHeightSetter(gListObject, 0, -1);
  Add(window, KQ_STRING(listName), gListObject);
  KQObject* button = NewControl(window, gButton, KQ_STRING(buttonName), 140, 10, 100, 26);
  pushButtonTitleSetter(button, 0, KQ_STRING(buttonCaption));
  Add(window, KQ_STRING(buttonName), button);
  gGaugeObject = NewControl(window, gAppGauge, KQ_STRING(appGaugeName), 140, 60, 120, 20);
  Add(window, KQ_STRING(appGaugeName), gGaugeObject);
}

/* The Gauge's ValueChanged: the control first, then the event's parameter. */
static void GaugeValueChanged(KQObject* gauge, double value) {
  (void)gauge;
  char text[32];
  LibcSnprintf(text, sizeof text, "%d", (int)(value + 0.5));
  KQString* row = StringFromCString(text);
  RuntimeListAddRow(gListObject, row);
  RuntimeUnlockString(row);
  LibcPrintf("ValueChanged %s, rows %d\n", text, listCountGetter(gListObject, 0));
  LibcFflush(0);
}

/* A Double property's setter takes its value as a double after the parameter word. */
static void QuarterAction(KQObject* button) {
  (void)button;
  if (!gValue || !gGaugeObject) return;
  ((void (*)(KQObject*, uint32_t, double))(void*)gValue->setter)(gGaugeObject, gValue->parameter, 25);
  double now = ((double (*)(KQObject*, uint32_t))(void*)gValue->getter)(gGaugeObject, gValue->parameter);
  Say("Value read back %d", (int)now);
}

/* Called by the application support's catch (tests/apps/appcatch.s) with
   what it caught: the end of the application's run, at the last. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
