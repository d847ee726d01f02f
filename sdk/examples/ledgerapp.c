/* Uses the SDK's example class plug-in (sdk/examples/ledgerplugin.c), which
   it carries, as compiled code does: the shared method Open makes a Ledger
   named with UTF-8 text; amounts go in one by one and as an array, and come
   back as a total and an array; the Name property is read and set through the
   class's property entry; a negative amount raises the plug-in's LedgerError,
   which the application catches by its class. Each member is found by its key,
   the class's name, "." and the declaration.

   Build as sdk/examples/gaugeapp.c (with -I tests/apps) and pack with
   appcatch.o and appsupport.o, "plugin 130 ledgerplugin.so" in the manifest. */
#include "appsupport.h"

KQ_STRING_CONSTANT(ledgerName, KQ_ENCODING_ASCII, "Ledger");
KQ_STRING_CONSTANT(nameName, KQ_ENCODING_ASCII, "Name");
KQ_STRING_CONSTANT(cafe, KQ_ENCODING_UTF8, "Caf\xc3\xa9");
KQ_STRING_CONSTANT(secondName, KQ_ENCODING_ASCII, "Ledger 2");
KQ_STRING_CONSTANT(openKey, KQ_ENCODING_ASCII, "Ledger.Function Open(name As String) As Ledger");
KQ_STRING_CONSTANT(addKey, KQ_ENCODING_ASCII, "Ledger.Sub Add(amount As Double)");
KQ_STRING_CONSTANT(addAllKey, KQ_ENCODING_ASCII, "Ledger.Function AddAll(amounts() As Double) As Integer");
KQ_STRING_CONSTANT(amountsKey, KQ_ENCODING_ASCII, "Ledger.Function Amounts() As Double()");
KQ_STRING_CONSTANT(totalKey, KQ_ENCODING_ASCII, "Ledger.Function Total() As Double");
KQ_STRING_CONSTANT(describeKey, KQ_ENCODING_ASCII, "Ledger.Function Describe() As String");

/* A one-dimensional array record: its elements' pointer, then the bounds. */
typedef struct DoubleArray {
  uint32_t header[7];
  double* elements;
  int32_t dimensions;
  int32_t unused[2];
  int32_t upperBound;
} DoubleArray;

static KQObject* gLedger;
static void (*gAdd)(KQObject* ledger, double amount);

static void* Member(KQString* key);
static void AddNegative(void);

void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  KQObject* (*open)(KQString*) = (KQObject * (*)(KQString*)) Member(KQ_STRING(openKey));
  gAdd = (void (*)(KQObject*, double))Member(KQ_STRING(addKey));
  int32_t (*addAll)(KQObject*, KQArray*) = (int32_t(*)(KQObject*, KQArray*))Member(KQ_STRING(addAllKey));
  DoubleArray* (*amounts)(KQObject*) = (DoubleArray * (*)(KQObject*)) Member(KQ_STRING(amountsKey));
  double (*total)(KQObject*) = (double (*)(KQObject*))Member(KQ_STRING(totalKey));
  KQString* (*describe)(KQObject*) = (KQString * (*)(KQObject*)) Member(KQ_STRING(describeKey));
  KQClass* ledgerClass = RuntimeLookupClass(KQ_STRING(ledgerName));
  if (!open || !gAdd || !addAll || !amounts || !total || !describe || !ledgerClass) return;

  /* A shared method takes the declared parameters only. */
  gLedger = open(KQ_STRING(cafe));
  gAdd(gLedger, 2.5);
  DoubleArray* some = (DoubleArray*)CreateArray(1, 2, 2);
  some->elements[0] = 1;
  some->elements[1] = 2;
  some->elements[2] = 3.5;
  LibcPrintf("AddAll = %d\n", addAll(gLedger, (KQArray*)some));
  RuntimeUnlockArray((KQArray*)some);
  LibcPrintf("Total = %.2f\n", total(gLedger));
  DoubleArray* back = amounts(gLedger);
  LibcPrintf("Amounts:");
  for (int32_t i = 0; back && i <= back->upperBound; ++i) LibcPrintf(" %.2f", back->elements[i]);
  LibcPrintf("\n");
  RuntimeUnlockArray((KQArray*)back);
  KQString* description = describe(gLedger);
  LibcPrintf("Describe = %s\n", StringToCString(description));
  RuntimeUnlockString(description);

  /* The String property's accessors: the getter's string is the caller's. */
  KQPropertyEntry* name = (KQPropertyEntry*)ledgerClass->properties;
  KQString* (*getName)(KQObject*, uint32_t) = (KQString * (*)(KQObject*, uint32_t))(void*)name->getter;
  void (*setName)(KQObject*, uint32_t, KQString*) = (void (*)(KQObject*, uint32_t, KQString*))(void*)name->setter;
  if (LibcStrcmp(StringToCString(name->name), StringToCString(KQ_STRING(nameName))) != 0) return;
  setName(gLedger, name->parameter, KQ_STRING(secondName));
  KQString* now = getName(gLedger, name->parameter);
  LibcPrintf("Name = %s\n", StringToCString(now));
  RuntimeUnlockString(now);

  AppCatch(0, AddNegative);
  LibcPrintf("Total = %.2f\n", total(gLedger));
  RuntimeUnlockObject(gLedger);
  LibcPrintf("live objects %d\n", RuntimeDebugObjectCount());
  LibcFflush(0);
}

/* The member of the key, or nil, said. */
static void* Member(KQString* key) {
  void* member = RuntimeLookupPluginEntrypoint(key);
  if (!member) LibcPrintf("no %s\n", StringToCString(key));
  return member;
}

/* Runs inside AppCatch's protected region, whose handler takes the raise. */
static void AddNegative(void) { gAdd(gLedger, -1); }

/* Called by AppCatch with the exception it caught. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s [%s]\n", StringToCString(RuntimeClassOf(exception)->name),
             StringToCString(((KQException*)exception)->message));
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}
