/* A window with two controls of the TestKnob plug-in (tests/plugins/fixtures),
   which the run-time loads from the application's resources: a TestKnob and
   an application subclass of it, both drawn and driven by the plug-in, which
   logs what its callbacks get. Before the window opens, compiled code calls
   KnobTools' members found by key: one doubles its argument, the other has no
   implementation and raises, which the application catches. */
#include "appsupport.h"

KQ_STRING_CONSTANT(knobName, KQ_ENCODING_ASCII, "TestKnob");
KQ_STRING_CONSTANT(subclassName, KQ_ENCODING_ASCII, "AppKnob");
KQ_STRING_CONSTANT(firstName, KQ_ENCODING_ASCII, "Knob");
KQ_STRING_CONSTANT(secondName, KQ_ENCODING_ASCII, "Sub");
KQ_STRING_CONSTANT(title, KQ_ENCODING_ASCII, "Knob test");
KQ_STRING_CONSTANT(twiceKey, KQ_ENCODING_ASCII, "knobtools.Function Twice(n As Integer) As Integer");
KQ_STRING_CONSTANT(missingKey, KQ_ENCODING_ASCII, "KnobTools.Sub Missing()");

static KQClass* gKnob;
static KQClass* gSubclass;

static void CallMissing(void);
static void CreateControls(KQObject* window);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  gKnob = RuntimeLookupClass(KQ_STRING(knobName));
  if (!gKnob) {
    Say("no TestKnob", 0);
    return;
  }
  LibcPrintf("TestKnob: %d bytes, super %s\n", gKnob->instanceSize, StringToCString(gKnob->super->name));
  /* A subclass keeps its super class's members, the plug-in's properties among them. */
  gSubclass = RuntimeNewClass(gKnob, gKnob->methodCount, 0, gKnob->eventCount, 0, gKnob->propertyCount, 0);
  gSubclass->name = RuntimeLockString(KQ_STRING(subclassName));
  gSubclass->instanceSize = gKnob->instanceSize;

  int32_t (*twice)(KQObject*, int32_t) =
      (int32_t(*)(KQObject*, int32_t))RuntimeLookupPluginEntrypoint(KQ_STRING(twiceKey));
  Say("Twice 21 = %d", twice ? twice(0, 21) : -1);
  AppCatch(0, CallMissing);

  MainWindowDesign design = {KQ_STRING(title), 200, 100, (void*)CreateControls, 0, 0};
  RunMainWindowApplication(&design);
}

/* Runs inside AppCatch's protected region. */
static void CallMissing(void) {
  void (*missing)(KQObject*) = (void (*)(KQObject*))RuntimeLookupPluginEntrypoint(KQ_STRING(missingKey));
  if (missing) missing(0);
  Say("Missing returned", 0);
}

static void CreateControls(KQObject* window) {
  Add(window, KQ_STRING(firstName), NewControl(window, gKnob, KQ_STRING(firstName), 20, 20, 60, 40));
  Add(window, KQ_STRING(secondName), NewControl(window, gSubclass, KQ_STRING(secondName), 110, 20, 60, 40));
}

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
