/* An example class plug-in. It adds the class Ledger, which keeps up to 16
   amounts under a Name (a String property with accessors of its own), and
   its exception class LedgerError, a RuntimeException:
     Sub Add(amount As Double)                 raises LedgerError below 0
     Function AddAll(amounts() As Double) As Integer
     Function Amounts() As Double()
     Function Total() As Double
     Function Describe() As String             "<Name>: <count> amounts"
     Shared Function Open(name As String) As Ledger

   Build:  gcc -m32 -shared -fPIC -O2 -I sdk -o ledgerplugin.so sdk/examples/ledgerplugin.c
   Carry:  "plugin 130 ledgerplugin.so" in the application's kqpack manifest.
   sdk/examples/ledgerapp.c uses it. */
#include <stdio.h>
#include <string.h>

#include "kqplugin.h"

#define LEDGER_CAPACITY 16

typedef struct LedgerData {
  KQPluginString* name; /* locked while kept */
  int32_t count;
  double amounts[LEDGER_CAPACITY];
} LedgerData;

static KQPluginClass gLedger;
static KQPluginClass gLedgerError = {.version = KQ_PLUGIN_VERSION, .name = "LedgerError", .superName = "RuntimeException"};

/* The run-time's services, resolved once in TULOPluginMain. */
static KQPluginNewInstanceFunction gNewInstance;
static KQPluginRaiseExceptionFunction gRaise;
static KQPluginReferenceFunction gUnlockObject;
static KQPluginLockStringFunction gLockString;
static KQPluginReferenceFunction gUnlockString;
static KQPluginBuildStringWithEncodingFunction gBuildString;
static KQPluginStringCTextFunction gText;
static KQPluginSetPropPointerFunction gSetPropString;
static KQPluginCreateArrayFunction gCreateArray;

static LedgerData* DataOf(void* ledger) { return (LedgerData*)((uint8_t*)ledger + gLedger.dataOffset); }

static KQPluginString* NewText(const char* text) {
  return gBuildString(text, (uint32_t)strlen(text), KQ_PLUGIN_ENCODING_UTF8);
}

static void Destruct(void* ledger) {
  if (DataOf(ledger)->name) gUnlockString(DataOf(ledger)->name);
}

/* Raises a LedgerError with the message; the caller returns at once. */
static void Fail(const char* message) {
  void* error = gNewInstance("LedgerError");
  if (!error) return;
  KQPluginString* text = NewText(message);
  gSetPropString(error, "Message", text);
  gUnlockString(text);
  gRaise(error);
  gUnlockObject(error);
}

/* False when it raised: the plug-in then returns at once. */
static bool Added(void* ledger, double amount) {
  LedgerData* data = DataOf(ledger);
  if (amount < 0) {
    Fail("a negative amount");
    return false;
  }
  if (data->count == LEDGER_CAPACITY) {
    Fail("the ledger is full");
    return false;
  }
  data->amounts[data->count++] = amount;
  return true;
}

static void Add(void* ledger, double amount) { Added(ledger, amount); }

static int32_t AddAll(void* ledger, KQPluginArray* amounts) {
  if (!amounts) return 0;
  const double* elements = (const double*)amounts->elements;
  int32_t added = 0;
  for (int32_t i = 0; i <= amounts->upperBounds[0]; ++i, ++added) {
    if (!Added(ledger, elements[i])) break;
  }
  return added;
}

static void* Amounts(void* ledger) {
  LedgerData* data = DataOf(ledger);
  KQPluginArray* array = (KQPluginArray*)gCreateArray(1, KQ_PLUGIN_ARRAY_DOUBLE, data->count - 1);
  if (array && data->count > 0) memcpy(array->elements, data->amounts, data->count * sizeof(double));
  return array;
}

static double Total(void* ledger) {
  double total = 0;
  for (int32_t i = 0; i < DataOf(ledger)->count; ++i) total += DataOf(ledger)->amounts[i];
  return total;
}

static KQPluginString* Describe(void* ledger) {
  char text[256];
  LedgerData* data = DataOf(ledger);
  snprintf(text, sizeof text, "%s: %d amounts", data->name ? gText(data->name) : "", (int)data->count);
  return NewText(text);
}

static KQPluginString* NameGetter(void* ledger, uint32_t parameter) {
  (void)parameter;
  KQPluginString* name = DataOf(ledger)->name;
  return name ? gLockString(name) : NewText("");
}

static void NameSetter(void* ledger, uint32_t parameter, KQPluginString* value) {
  (void)parameter;
  LedgerData* data = DataOf(ledger);
  if (value) gLockString(value);
  if (data->name) gUnlockString(data->name);
  data->name = value;
}

static void* Open(KQPluginString* name) {
  void* ledger = gNewInstance("Ledger");
  if (ledger) NameSetter(ledger, 0, name);
  return ledger;
}

static KQPluginProperty gLedgerProperties[] = {
    {0, "Name", "String", 0, (void*)NameGetter, (void*)NameSetter, 0, {0}}};
static KQPluginMethod gLedgerMethods[] = {
    {(void*)Add, 0, "Sub Add(amount As Double)", 0},
    {(void*)AddAll, 0, "Function AddAll(amounts() As Double) As Integer", 0},
    {(void*)Amounts, 0, "Function Amounts() As Double()", 0},
    {(void*)Total, 0, "Function Total() As Double", 0},
    {(void*)Describe, 0, "Function Describe() As String", 0}};
static KQPluginMethod gLedgerSharedMethods[] = {{(void*)Open, 0, "Function Open(name As String) As Ledger", 0}};

void TULOPluginMain(KQPluginResolver resolve) {
  KQPluginRegisterVersionFunction registerVersion =
      (KQPluginRegisterVersionFunction)resolve(KQ_PLUGIN_REGISTER_VERSION);
  KQPluginRegisterClassFunction registerClass = (KQPluginRegisterClassFunction)resolve(KQ_PLUGIN_REGISTER_CLASS);
  gNewInstance = (KQPluginNewInstanceFunction)resolve(KQ_PLUGIN_NEW_INSTANCE);
  gRaise = (KQPluginRaiseExceptionFunction)resolve(KQ_PLUGIN_RAISE_EXCEPTION);
  gUnlockObject = (KQPluginReferenceFunction)resolve(KQ_PLUGIN_UNLOCK_OBJECT);
  gLockString = (KQPluginLockStringFunction)resolve(KQ_PLUGIN_LOCK_STRING);
  gUnlockString = (KQPluginReferenceFunction)resolve(KQ_PLUGIN_UNLOCK_STRING);
  gBuildString = (KQPluginBuildStringWithEncodingFunction)resolve(KQ_PLUGIN_BUILD_STRING_WITH_ENCODING);
  gText = (KQPluginStringCTextFunction)resolve(KQ_PLUGIN_STRING_C_TEXT);
  gSetPropString = (KQPluginSetPropPointerFunction)resolve(KQ_PLUGIN_SET_PROP_STRING);
  gCreateArray = (KQPluginCreateArrayFunction)resolve(KQ_PLUGIN_CREATE_ARRAY);
  if (!registerVersion || !registerClass || !gNewInstance || !gRaise || !gUnlockObject || !gLockString ||
      !gUnlockString || !gBuildString || !gText || !gSetPropString || !gCreateArray)
    return;
  gLedger.version = KQ_PLUGIN_VERSION;
  gLedger.name = "Ledger";
  gLedger.dataSize = sizeof(LedgerData);
  gLedger.destructor = Destruct;
  gLedger.properties = gLedgerProperties;
  gLedger.propertyCount = 1;
  gLedger.methods = gLedgerMethods;
  gLedger.methodCount = sizeof gLedgerMethods / sizeof gLedgerMethods[0];
  gLedger.sharedMethods = gLedgerSharedMethods;
  gLedger.sharedMethodCount = 1;
  registerVersion(KQ_PLUGIN_VERSION);
  registerClass(&gLedgerError);
  registerClass(&gLedger);
}
