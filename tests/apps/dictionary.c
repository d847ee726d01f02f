/* A console computation with variants and a Dictionary: counting words, keys
   that are one entry, the variant operators, a missing key caught by the
   application's handler, and every object given back by the end. */
#include "appsupport.h"

/* Runs a fixed series of steps on one shared dictionary and prints each result. Main creates
   gCounts, and Count, NumberKeys and NameKeys add entries to it, so the later total includes the
   entries of the earlier steps. The helpers release the variants and strings they obtain, and Main
   compares the live object count before and after to show that nothing was left over. */
static KQObject* gCounts;

static void Count(const char* text);
static void ListCounts(void);
static void NumberKeys(void);
static void NameKeys(void);
static void Operators(void);
static void LookUpMissing(void);

/* The loader calls the first function of the code: Main comes first. */
void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  /* Taken before the dictionary exists and compared after it is released, so the dictionary and
     its entries are part of the check. */
  int32_t liveBefore = RuntimeDebugObjectCount();
  gCounts = RuntimeNewObject(RuntimeLookupDictionaryClass());
  /* "the" and "The" differ only in case. If they share an entry, six words give five entries and a
     count of 2 for that one. */
  const char* words[] = {"the", "cat", "sat", "on", "The", "mat"};
  for (uint32_t i = 0; i < sizeof words / sizeof words[0]; ++i) Count(words[i]);
  ListCounts();
  NumberKeys();
  NameKeys();
  Operators();
  AppCatch(0, LookUpMissing);
  Say("%d entries", dictionaryCount(gCounts, 0));
  RuntimeUnlockObject(gCounts);
  Say("live objects unchanged: %d", RuntimeDebugObjectCount() == liveBefore);
  /* The argument is evaluated first, so RuntimeExit has already returned when this line is
     printed. */
  Say("exit %d", RuntimeExit());
}

/* The string is released once the variant is made; the caller owns the variant. */
static KQObject* Word(const char* text) {
  KQString* s = StringFromCString(text);
  KQObject* v = StringToVariant(s);
  RuntimeUnlockString(s);
  return v;
}

/* The format goes straight to printf and must hold exactly one %s. The variant stays the caller's. */
static void SayVariant(const char* format, KQObject* v) {
  KQString* text = VariantToString(v);
  LibcPrintf(format, StringToCString(text));
  LibcPrintf("\n");
  LibcFflush(0);
  RuntimeUnlockString(text);
}

/* Passes zero as the lookup's default, so a new word needs no separate case: it goes from 0 to 1,
   and a repeated one from 1 to 2. */
static void Count(const char* text) {
  KQObject* key = Word(text);
  KQObject* zero = Int32ToVariant(0);
  KQObject* old = DictionaryLookup(gCounts, key, zero);
  KQObject* count = Int32ToVariant(VariantToInt32(old) + 1);
  dictionaryValueSetter(gCounts, key, count);
  RuntimeUnlockObject(count);
  RuntimeUnlockObject(old);
  RuntimeUnlockObject(zero);
  RuntimeUnlockObject(key);
}

static void ListCounts(void) {
  KQArray* keys = dictionaryKeys(gCounts);
  /* RuntimeUBound gives the last index, hence the 1 added. The array serves only for this number;
     the loop below fetches keys by index. */
  Say("%d words", RuntimeUBound(keys) + 1);
  RuntimeUnlockArray(keys);
  for (int32_t i = 0; i < dictionaryCount(gCounts, 0); ++i) {
    KQObject* key = dictionaryKey(gCounts, (uint32_t)i);
    KQObject* count = dictionaryValueGetter(gCounts, key);
    KQString* text = VariantToString(key);
    LibcPrintf("%s: %d\n", StringToCString(text), VariantToInt32(count));
    RuntimeUnlockString(text);
    RuntimeUnlockObject(count);
    RuntimeUnlockObject(key);
  }
}

/* Stores under the integer 1 and looks up with the double 1.0, which must find the same entry. */
static void NumberKeys(void) {
  KQObject* one = Int32ToVariant(1);
  KQObject* oneDouble = DoubleToVariant(1.0);
  KQObject* value = Word("one");
  dictionaryValueSetter(gCounts, one, value);
  KQObject* found = dictionaryValueGetter(gCounts, oneDouble);
  SayVariant("1.0 finds %s", found);
  RuntimeUnlockObject(found);
  RuntimeUnlockObject(value);
  RuntimeUnlockObject(oneDouble);
  RuntimeUnlockObject(one);
}

static void NameKeys(void) {
  KQObject* name = Word("Name");
  KQObject* upper = Word("NAME");
  KQObject* value = Word("Ada");
  dictionaryValueSetter(gCounts, name, value);
  KQObject* found = dictionaryValueGetter(gCounts, upper);
  SayVariant("NAME finds %s", found);
  RuntimeUnlockObject(found);
  RuntimeUnlockObject(value);
  RuntimeUnlockObject(upper);
  RuntimeUnlockObject(name);
}

static void Operators(void) {
  KQObject* twelve = Word("12");
  KQObject* three = Int32ToVariant(3);
  KQObject* seven = Int32ToVariant(7);
  KQObject* zero = Int32ToVariant(0);
  KQObject* sum = VariantAdd(twelve, three);
  KQObject* difference = VariantSubtract(twelve, three);
  /* The zero divisor goes through the variant operator; in plain C, 7 / 0 would be undefined. */
  KQObject* quotient = VariantIntegerDivide(seven, zero);
  KQObject* notZero = VariantNot(zero);
  SayVariant("\"12\" + 3 = %s", sum);
  LibcPrintf("\"12\" - 3 = %g of type %d\n", VariantToDouble(difference), VarType(difference));
  SayVariant("7 \\ 0 = %s", quotient);
  SayVariant("Not 0 = %s", notZero);
  /* Lists the eight variants made above. One added to this function belongs here too, or the live
     count in Main will differ. */
  KQObject* all[] = {twelve, three, seven, zero, sum, difference, quotient, notZero};
  for (uint32_t i = 0; i < sizeof all / sizeof all[0]; ++i) RuntimeUnlockObject(all[i]);
}

/* Runs inside AppCatch's protected region: the raise returns here and then
   into the handler. */
static void LookUpMissing(void) {
  KQObject* missing = Word("missing");
  KQObject* value = dictionaryValueGetter(gCounts, missing);
  /* The raise returns to this function, so these unlocks still run and the live count stays
     balanced. */
  RuntimeUnlockObject(value);
  RuntimeUnlockObject(missing);
}

/* Called by AppCatch with the exception it caught; the handler's reference is ours. */
void AppCaught(KQObject* exception) {
  LibcPrintf("caught %s\n", StringToCString(RuntimeClassOf(exception)->name));
  RuntimeUnlockObject(exception);
}

