/* The plug-in of the plug-in call benchmark: the class Adder, whose Add(a, b)
   does as little as a function can. AdderAdd is also exported by its name,
   for the benchmark's direct calls of the same function. */
#include "kqplugin.h"

__attribute__((visibility("default"))) int32_t AdderAdd(void* instance, int32_t a, int32_t b) {
  (void)instance;
  return a + b;
}

static KQPluginMethod gAdderMethods[] = {{(void*)AdderAdd, 0, "Function Add(a As Integer, b As Integer) As Integer", 0}};
static KQPluginClass gAdder;

void TULOPluginMain(KQPluginResolver resolve) {
  KQPluginRegisterVersionFunction registerVersion =
      (KQPluginRegisterVersionFunction)resolve(KQ_PLUGIN_REGISTER_VERSION);
  KQPluginRegisterClassFunction registerClass = (KQPluginRegisterClassFunction)resolve(KQ_PLUGIN_REGISTER_CLASS);
  if (!registerVersion || !registerClass) return;
  gAdder.version = KQ_PLUGIN_VERSION;
  gAdder.name = "Adder";
  gAdder.methods = gAdderMethods;
  gAdder.methodCount = 1;
  registerVersion(KQ_PLUGIN_VERSION);
  registerClass(&gAdder);
}
