/* Two classes described as compiled code describes them, Animal and its
   subclass Dog: objects are made and released, an inherited event is fired
   through the object's event table, a method is found by name, and every
   object made is finalized by the end, leaving as many live objects as
   there were before. */
#include "kqrt.h"

int LibcPrintf(const char* format, ...) KQ_LIBRARY_FUNCTION("libc.so.6", "printf");

KQ_STRING_CONSTANT(animalName, KQ_ENCODING_ASCII, "Animal");
KQ_STRING_CONSTANT(dogName, KQ_ENCODING_ASCII, "Dog");
KQ_STRING_CONSTANT(speakName, KQ_ENCODING_ASCII, "Speak");
KQ_STRING_CONSTANT(fetchName, KQ_ENCODING_ASCII, "Fetch");
KQ_STRING_CONSTANT(fetchLookup, KQ_ENCODING_ASCII, "FETCH");
KQ_STRING_CONSTANT(greetedName, KQ_ENCODING_ASCII, "Greeted");
KQ_STRING_CONSTANT(barkedName, KQ_ENCODING_ASCII, "Barked");

/* An Animal's only field follows the header. */
typedef struct Animal {
  KQObject header;
  int32_t serial;
} Animal;

static int32_t gMade;
static int32_t gFinalized;

static void AnimalInitializer(KQObject* object);
static void AnimalFinalizer(KQObject* object);
static void AnimalSpeak(KQObject* object);
static void DogFetch(KQObject* object);
static void DogGreeted(KQObject* object, int32_t times);
static KQClass* NewClass(KQClass* super, KQString* name, uint32_t methods, uint32_t events);
static void SetMethod(KQClass* c, uint32_t row, KQString* name, void* function);
static void FireGreeted(KQObject* object, int32_t times);

void Main(void) {
  KQClass* animal = NewClass(0, KQ_STRING(animalName), 1, 1);
  animal->initializer = AnimalInitializer;
  animal->finalizer = AnimalFinalizer;
  SetMethod(animal, 0, KQ_STRING(speakName), (void*)AnimalSpeak);
  animal->events[0].name = RuntimeLockString(KQ_STRING(greetedName));

  /* The super class's method and event rows are copied to the front. */
  KQClass* dog = NewClass(animal, KQ_STRING(dogName), 2, 2);
  SetMethod(dog, 1, KQ_STRING(fetchName), (void*)DogFetch);
  dog->events[0].handler = (void*)DogGreeted;
  dog->events[1].name = RuntimeLockString(KQ_STRING(barkedName));
  LibcPrintf("Dog inherits %s and %s\n", StringToCString(dog->methods[0].name),
             StringToCString(dog->events[0].name));

  int32_t liveBefore = RuntimeDebugObjectCount();
  KQObject* pet = RuntimeNewObject(animal);
  KQObject* rex = RuntimeNewObject(dog);
  LibcPrintf("made %d objects, serials %d and %d\n", gMade, ((Animal*)pet)->serial, ((Animal*)rex)->serial);
  int32_t liveWithBoth = RuntimeDebugObjectCount();

  FireGreeted(pet, 1);
  FireGreeted(rex, 2);

  void (*fetch)(KQObject*) = (void (*)(KQObject*))ClassLookupMemberByName(rex, KQ_STRING(fetchLookup));
  if (fetch) fetch(rex);
  LibcPrintf("Fetch on an Animal: %s\n", ClassLookupMemberByName(pet, KQ_STRING(fetchName)) ? "found" : "none");

  LibcPrintf("Dog is an Animal: %d, Animal is a Dog: %d\n", RuntimeObjectIsa(rex, animal),
             RuntimeObjectIsa(pet, dog));
  KQObject* cast = RuntimeCheckCast(rex, animal);
  LibcPrintf("cast holds %d references\n", rex->refCount);
  RuntimeUnlockObject(cast);

  RuntimeUnlockObject(pet);
  RuntimeUnlockObject(rex);
  LibcPrintf("finalized %d of %d\n", gFinalized, gMade);
  LibcPrintf("live objects: %d before, %d with both, %d after\n", liveBefore, liveWithBoth,
             RuntimeDebugObjectCount());
  RuntimeDestroyClass(dog);
  RuntimeDestroyClass(animal);
}

static KQClass* NewClass(KQClass* super, KQString* name, uint32_t methods, uint32_t events) {
  KQClass* c = RuntimeNewClass(super, methods, 0, events, 0, 0, 0);
  c->name = RuntimeLockString(name);
  c->instanceSize = sizeof(Animal);
  return c;
}

static void SetMethod(KQClass* c, uint32_t row, KQString* name, void* function) {
  c->methods[row].name = RuntimeLockString(name);
  c->methods[row].function = function;
}

/* As compiled code raises an event: the handler in the object's row, if any. */
static void FireGreeted(KQObject* object, int32_t times) {
  void (*handler)(KQObject*, int32_t) = (void (*)(KQObject*, int32_t))object->eventTable[0].handler;
  if (handler) {
    handler(object, times);
  } else {
    LibcPrintf("%s did not handle Greeted\n", StringToCString(RuntimeClassOf(object)->name));
  }
}

static void AnimalInitializer(KQObject* object) { ((Animal*)object)->serial = ++gMade; }

static void AnimalFinalizer(KQObject* object) {
  (void)object;
  ++gFinalized;
}

static void AnimalSpeak(KQObject* object) { (void)object; }

static void DogFetch(KQObject* object) { LibcPrintf("Dog %d fetched\n", ((Animal*)object)->serial); }

static void DogGreeted(KQObject* object, int32_t times) {
  LibcPrintf("Dog %d was greeted %d times\n", ((Animal*)object)->serial, times);
}
