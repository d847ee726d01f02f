/* An example plug-in. It adds the class Meter, whose instances keep a Level
   (an Integer property with the default accessors), answer Scaled(factor)
   and declare the event Peaked, and the module MeterTools with the method
   Limit.

   Build:  gcc -m32 -shared -fPIC -O2 -I sdk -o meterplugin.so sdk/examples/meterplugin.c
   Carry:  "plugin 128 meterplugin.so" in the application's kqpack manifest. */
#include "kqplugin.h"

typedef struct MeterData {
  int32_t level;
} MeterData;

static KQPluginClass gMeter;

static MeterData* DataOf(void* instance) { return (MeterData*)((uint8_t*)instance + gMeter.dataOffset); }

static void MeterConstructor(void* instance) { DataOf(instance)->level = 1; }

static int32_t MeterScaled(void* instance, int32_t factor) { return DataOf(instance)->level * factor; }

static int32_t MeterToolsLimit(void) { return 100; }

static KQPluginProperty gMeterProperties[] = {
    {0, "Level", "Integer", 0, KQ_PLUGIN_DEFAULT_ACCESSOR, KQ_PLUGIN_DEFAULT_ACCESSOR, 0, {0}}};
static KQPluginMethod gMeterMethods[] = {
    {(void*)MeterScaled, 0, "Function Scaled(factor As Integer) As Integer", 0}};
static KQPluginEvent gMeterEvents[] = {{"Peaked(level As Integer)", 0}};

static KQPluginMethod gMeterToolsMethods[] = {{(void*)MeterToolsLimit, 0, "Function Limit() As Integer", 0}};
static KQPluginModule gMeterTools = {KQ_PLUGIN_VERSION, "MeterTools", gMeterToolsMethods, 1, {0}, 0, 0};

void TULOPluginMain(KQPluginResolver resolve) {
  KQPluginRegisterVersionFunction registerVersion =
      (KQPluginRegisterVersionFunction)resolve(KQ_PLUGIN_REGISTER_VERSION);
  KQPluginRegisterClassFunction registerClass = (KQPluginRegisterClassFunction)resolve(KQ_PLUGIN_REGISTER_CLASS);
  KQPluginRegisterModuleFunction registerModule = (KQPluginRegisterModuleFunction)resolve(KQ_PLUGIN_REGISTER_MODULE);
  if (!registerVersion || !registerClass || !registerModule) return;
  gMeter.version = KQ_PLUGIN_VERSION;
  gMeter.name = "Meter";
  gMeter.dataSize = sizeof(MeterData);
  gMeter.constructor = MeterConstructor;
  gMeter.properties = gMeterProperties;
  gMeter.propertyCount = 1;
  gMeter.methods = gMeterMethods;
  gMeter.methodCount = 1;
  gMeter.events = gMeterEvents;
  gMeter.eventCount = 1;
  registerVersion(KQ_PLUGIN_VERSION);
  registerClass(&gMeter);
  registerModule(&gMeterTools);
}
