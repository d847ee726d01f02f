/* A console application that uses one member of each class without a Linux
   implementation: the OLE and registry calls raise and are caught, the rest
   answer 0, nil or false, and every object is given back by the end. */
#include "appsupport.h"

/* Main counts the live objects, exercises the classes in turn and compares the count at the end,
   so an unbalanced reference shows in the output. Calls that may raise go through AppCatch, whose
   callbacks take no argument and find their object in gObject. The others run straight from Others
   on objects that each function makes, uses and gives back itself. New builds a class for nearly
   every plain object, while Controls declares its classes by hand because they share a superclass. */
KQ_STRING_CONSTANT(oleObjectName, KQ_ENCODING_ASCII, "OLEObject");
KQ_STRING_CONSTANT(oleParameterName, KQ_ENCODING_ASCII, "OLEParameter");
KQ_STRING_CONSTANT(oleContainerName, KQ_ENCODING_ASCII, "OLEContainer");
KQ_STRING_CONSTANT(appleEventName, KQ_ENCODING_ASCII, "AppleEvent");
KQ_STRING_CONSTANT(dockItemName, KQ_ENCODING_ASCII, "DockItem");
KQ_STRING_CONSTANT(controlName, KQ_ENCODING_ASCII, "Control");
KQ_STRING_CONSTANT(notePlayerName, KQ_ENCODING_ASCII, "NotePlayer");
KQ_STRING_CONSTANT(keyChainName, KQ_ENCODING_ASCII, "KeyChain");
KQ_STRING_CONSTANT(keyChainItemName, KQ_ENCODING_ASCII, "KeyChainItem");
KQ_STRING_CONSTANT(registryItemName, KQ_ENCODING_ASCII, "RegistryItem");
KQ_STRING_CONSTANT(mdiWindowName, KQ_ENCODING_ASCII, "MDIWindow");
KQ_STRING_CONSTANT(programID, KQ_ENCODING_ASCII, "Excel.Application");
KQ_STRING_CONSTANT(run, KQ_ENCODING_ASCII, "Run");
KQ_STRING_CONSTANT(keyword, KQ_ENCODING_ASCII, "----");
KQ_STRING_CONSTANT(registryPath, KQ_ENCODING_ASCII, "HKEY_CURRENT_USER\\Software");

/* The receiver for Invoke, ValueArray and OpenRegistry. It holds one reference, which Main gives
   back before it stores the next object here. */
static KQObject* gObject;

static void Invoke(void);
static void ValueArray(void);
static void OpenRegistry(void);
static void Others(void);
static KQObject* New(KQString* name, uint32_t size, KQObjectFunction initializer, KQObjectFunction finalizer);

/* The loader calls the first function of the code: Main comes first. */
void Main(void) {
  RuntimeInit();
  RuntimeInitExternalClasses();
  /* Taken after the two init calls, so that whatever they leave alive is not counted as a
     difference. */
  int32_t liveBefore = RuntimeDebugObjectCount();
  gObject = New(KQ_STRING(oleObjectName), KQ_OLE_OBJECT_SIZE, OLEObjectConstructor, OLEObjectDestructor);
  OLEObjectProgramIDConstructor(gObject, KQ_STRING(programID));
  AppCatch(0, Invoke);
  AppCatch(0, ValueArray);
  /* Released only after both catches, since Invoke and ValueArray use the same object. */
  RuntimeUnlockObject(gObject);
  gObject = New(KQ_STRING(registryItemName), KQ_REGISTRY_ITEM_SIZE, 0, RegistryItemDestructor);
  AppCatch(0, OpenRegistry);
  RuntimeUnlockObject(gObject);
  Others();
  /* Prints 1 when the counts match, not the count itself; every reference must be given back
     before this line. */
  Say("live objects unchanged: %d", RuntimeDebugObjectCount() == liveBefore);
  Say("exit %d", RuntimeExit());
}

/* An object of a class declared as compiled code declares it. */
static KQObject* New(KQString* name, uint32_t size, KQObjectFunction initializer, KQObjectFunction finalizer) {
  /* No superclass and no events. Either function may be 0, and both are set before the instance is
     made. The caller owns the returned reference. */
  KQClass* c = NewClass(0, name, size, 0, 0);
  c->initializer = initializer;
  c->finalizer = finalizer;
  return RuntimeNewObject(c);
}

/* Each runs inside AppCatch's protected region: the raise returns here and
   then into the handler. */
static void Invoke(void) {
  KQObject* result = OLEObjectInvoke(gObject, KQ_STRING(run));
  /* Reached even when the call raises; a nil result prints 1, so there is nothing to release. */
  Say("Invoke went on: %d", result == 0);
}

static void ValueArray(void) {
  KQArray* values = OLEObjectPropertyArrayGetter(gObject, KQ_STRING(run));
  Say("ValueArray UBound %d", RuntimeUBound(values));
  /* The handler receives only the exception, so the array has to be given back here. */
  RuntimeUnlockArray(values);
}

static void OpenRegistry(void) { RegistryItemPathCtor(gObject, KQ_STRING(registryPath), 1); }

/* Called by AppCatch with the exception it caught; the handler's reference is ours. */
void AppCaught(KQObject* exception) {
  KQException* e = (KQException*)exception;
  /* An exception may carry no message, which prints as empty brackets. */
  LibcPrintf("caught %s %d [%s]\n", StringToCString(RuntimeClassOf(exception)->name), e->errorNumber,
             e->message ? StringToCString(e->message) : "");
  /* Flushing every stream puts the line out even if a later step ends the process. */
  LibcFflush(0);
  RuntimeUnlockObject(exception);
}

static void Members(void) {
  KQObject* parameter = New(KQ_STRING(oleParameterName), KQ_OLE_PARAMETER_SIZE, 0, OLEParameterDestructor);
  /* The field constant picks the field for both setter and getter, so reading 3 back shows that
     the value was stored. */
  intSetter(parameter, KQ_OLE_PARAMETER_POSITION_FIELD, 3);
  Say("OLEParameter Position %d", intGetter(parameter, KQ_OLE_PARAMETER_POSITION_FIELD));
  RuntimeUnlockObject(parameter);
  KQObject* event = New(KQ_STRING(appleEventName), KQ_APPLE_EVENT_SIZE, appleEventNewConstructor,
                        appleEventDestructor);
  intSetter(event, KQ_APPLE_EVENT_TIMEOUT_FIELD, 30);
  Say("AppleEvent Timeout %d", intGetter(event, KQ_APPLE_EVENT_TIMEOUT_FIELD));
  Say("AppleEvent Send %d", appleEventSend(event));
  /* Say is given an integer for %d, so the double is compared here and an answer of 0 prints as 1. */
  Say("AppleEvent DoubleParam %d", appleEventGetDoubleParam(event, KQ_STRING(keyword)) == 0.0);
  RuntimeUnlockObject(event);
  Say("named object descriptor nil: %d", getNamedObjectDescriptor(0, 0, 0) == 0);
  KQObject* dock = New(KQ_STRING(dockItemName), KQ_DOCK_ITEM_SIZE, DockItemInitializer, DockItemFinalizer);
  Say("DockItem Graphics nil: %d", DockItemIconGraphicsGetter(dock, 0) == 0);
  RuntimeUnlockObject(dock);
}

static void MoreMembers(void) {
  KQObject* keyChain = New(KQ_STRING(keyChainName), KQ_KEY_CHAIN_SIZE, 0, 0);
  KQObject* item = New(KQ_STRING(keyChainItemName), KQ_KEY_CHAIN_ITEM_SIZE, KeyChainItemConstructor,
                       KeyChainItemDestructor);
  Say("KeyChain password nil: %d", KeyChainFindPassword(keyChain, item) == 0);
  Say("KeyChainItem Label nil: %d", KeyChainItemAttributeGetter(item, 2) == 0);
  RuntimeUnlockObject(item);
  RuntimeUnlockObject(keyChain);
  /* Asked for without an application object; the fork comes with a reference that is released
     below. */
  KQObject* fork = appResourceForkGetter(0, 0);
  Say("ResourceFork TypeCount %d", resourceForkTypeCount(fork, 0));
  RuntimeUnlockObject(fork);
  KQObject* window = New(KQ_STRING(mdiWindowName), KQ_MDI_WINDOW_SIZE, MDIWindowConstructor, MDIWindowDestructor);
  /* The second argument picks the coordinate: 0 is read back as Left and 2 as Width. MinWidth is
     never set here, so the line shows what the class's own set-up left in it. */
  MDIWindowPosSetter(window, 0, 10);
  MDIWindowPosSetter(window, 2, 100);
  LibcPrintf("MDIWindow Left %d Width %d MinWidth %d\n", MDIWindowPosGetter(window, 0), MDIWindowPosGetter(window, 2),
             shortGetter(window, KQ_MDI_WINDOW_MIN_WIDTH_FIELD));
  RuntimeUnlockObject(window);
}

static void Controls(void) {
  /* The common superclass of both controls below; all three are declared with the same event
     count. */
  KQClass* control = NewClass(0, KQ_STRING(controlName), KQ_CONTROL_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  KQClass* notePlayerClass = NewClass(control, KQ_STRING(notePlayerName), KQ_NOTE_PLAYER_SIZE, 0, KQ_CONTROL_EVENT_COUNT);
  notePlayerClass->initializer = RuntimeNotePlayerConstructor;
  notePlayerClass->finalizer = RuntimeNotePlayerDestructor;
  KQObject* player = RuntimeNewObject(notePlayerClass);
  notePlayerInstrumentSetter(player, 0, 41);
  /* Reads the field directly instead of through a property getter, so 41 shows that the setter
     stored its value. */
  Say("NotePlayer Instrument %d", intGetter(player, KQ_NOTE_PLAYER_INSTRUMENT_FIELD));
  RuntimeUnlockObject(player);
  KQClass* containerClass = NewClass(control, KQ_STRING(oleContainerName), KQ_OLE_CONTAINER_SIZE, 0,
                                     KQ_CONTROL_EVENT_COUNT);
  containerClass->finalizer = OLEContainerDestructor;
  KQObject* container = RuntimeNewObject(containerClass);
  /* The container was made with RuntimeNewObject alone and added to no window, which is the case
     tested. */
  Say("OLEContainer Create without a window: %d", OLEContainerCreateObject(container, 1));
  RuntimeUnlockObject(container);
}

/* Runs outside AppCatch, so a raise in here would not reach AppCaught through it; only calls that
   answer without raising belong here. */
static void Others(void) {
  Members();
  MoreMembers();
  Controls();
  KQObject* words = Int32ToVariant(42);
  RuntimeSpeak(words);
  RuntimeUnlockObject(words);
  /* A plain pointer, not a KQObject: it is freed by its own delete function rather than by
     RuntimeUnlockObject, and only after Show has used it. */
  void* dialog = TULODBConnectionDialogCreate(0);
  Say("connection dialog Show %d", TULODBConnectionDialogShow(dialog));
  TULODBConnectionDialogDelete(dialog);
  Say("QuickTime installed %d", QTInstalledGetter(0, 0));
}
