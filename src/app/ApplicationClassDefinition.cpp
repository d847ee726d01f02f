/*
 * Describes the Application class to the run-time through static tables of events, properties and
 * methods, and calls the event handlers that a compiled program attaches to it. The first request
 * for the class fills in type pointers that need run-time calls, then hands the tables to the
 * class builder; later requests return the same definition. Firing an event goes the other way:
 * the event number picks a table row, the row's token picks the handler for the given object, and
 * a missing handler means nothing is called. The initializer sets a new instance's fields and
 * creates its MDIWindow.
 */
#include "kernel/application/Application.h"
#include "kernel/objects/ClassDefBuilder.h"
#include "kernel/objects/ClassDefTables.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/application/MainLoop.h"
#include "kernel/objects/ObjectEvents.h"
#include "kernel/threads/Scheduler.h"
#include "kernel/threads/Thread.h"
#include "ui/MenuItemClass.h"
#include "ui/MouseCursor.h"
#include "ui/TrayItems.h"
#include "unsupported/DockItem.h"
#include "unsupported/MDIWindow.h"
#include "unsupported/ResourceFork.h"

namespace kq {
namespace {

// The last word of the members that Linux does not implement (ResourceFork, DockItem).
constexpr uint32_t kUnsupportedMemberWord = 0xFFFFFF7F;
// Entry flags that set a method's first flag byte.
constexpr uint32_t kMethodFirstFlag = 0x4;


// In event-number order: compiled code reaches the handlers by these rows.
ClassEventEntry gApplicationEvents[kApplicationEventCount] = {
    {0, "Open", "", "", nullptr, 0},
    {0, "Close", "", "", nullptr, 0},
    {0, "EnableMenuItems", "", "", nullptr, 0},
    {0, "NewDocument", "", "", nullptr, 0},
    {0, "OpenDocument", "item As FolderItem", "", nullptr, 0},
    {0, "HandleAppleEvent", "theEvent As AppleEvent, eventClass As String, eventID As String", "Boolean", nullptr, 0},
    {0, "Activate", "", "", nullptr, 0},
    {0, "Deactivate", "", "", nullptr, 0},
    {0, "UnhandledException", "error As RuntimeException", "Boolean", nullptr, 0},
    {0, "CancelClose", "", "Boolean", nullptr, 0},
};

// Class-typed members get their type words from FillClassTypes; DockItem and
// FolderItem are not part of the run-time yet, so theirs stay nil.
ClassPropertyEntry gApplicationProperties[] = {
    {0, "MouseCursor", nullptr, CodeAddress(&objGetter), "objGetter", CodeAddress(&appMouseCursorSetter),
     "appMouseCursorSetter", offsetof(ApplicationObject, mouseCursor), 0},
    {0, "ResourceFork", nullptr, CodeAddress(&appResourceForkGetter), "appResourceForkGetter", nullptr, nullptr, 0,
     kUnsupportedMemberWord},
    {0, "MDIWindow", nullptr, CodeAddress(&objGetter), "objGetter", CodeAddress(&objSetter), "objSetter",
     offsetof(ApplicationObject, mdiWindow), 0},
    {0, "MajorVersion", &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter), "AppIntegerVersionStuffGetter",
     nullptr, nullptr, 0, 0},
    {0, "MinorVersion", &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter), "AppIntegerVersionStuffGetter",
     nullptr, nullptr, 1, 0},
    {0, "BugVersion", &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter), "AppIntegerVersionStuffGetter",
     nullptr, nullptr, 2, 0},
    {0, "StageCode", &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter), "AppIntegerVersionStuffGetter",
     nullptr, nullptr, 3, 0},
    {0, "NonReleaseVersion", &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter),
     "AppIntegerVersionStuffGetter", nullptr, nullptr, 4, 0},
    {0, "RegionCode", &kIntegerType, CodeAddress(&AppIntegerVersionStuffGetter), "AppIntegerVersionStuffGetter",
     nullptr, nullptr, 5, 0},
    {0, "ShortVersion", &kStringType, CodeAddress(&AppStringVersionStuffGetter), "AppStringVersionStuffGetter",
     nullptr, nullptr, 0, 0},
    {0, "LongVersion", &kStringType, CodeAddress(&AppStringVersionStuffGetter), "AppStringVersionStuffGetter",
     nullptr, nullptr, 1, 0},
    {0, "PackageInfo", &kStringType, CodeAddress(&AppStringVersionStuffGetter), "AppStringVersionStuffGetter",
     nullptr, nullptr, 2, 0},
    {0, "MenuBar", nullptr, CodeAddress(&AppMenuBarGetter), "AppMenuBarGetter", CodeAddress(&AppMenuBarSetter),
     "AppMenuBarSetter", 0, 0},
    {0, "DockItem", nullptr, CodeAddress(&AppDockItemGetter), "AppDockItemGetter", nullptr, nullptr, 0,
     kUnsupportedMemberWord},
    {0, "AutoQuit", &kBooleanType, CodeAddress(&AppAutoCloseGetter), "AppAutoCloseGetter",
     CodeAddress(&AppAutoCloseSetter), "AppAutoCloseSetter", 0, 0},
    {0, "CurrentThread", nullptr, CodeAddress(&TULOGetCurrentThread), "TULOGetCurrentThread", nullptr, nullptr, 0,
     0},
    {0, "_CurrentEventTime", &kIntegerType, CodeAddress(&AppGetCurrentEventTime), "AppGetCurrentEventTime", nullptr,
     nullptr, 0, 0},
    {0, "__kqf_mMenuBar", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
    {0, "__kqf_mMenuHandlers", &kIntegerType, nullptr, nullptr, nullptr, nullptr, 0, 0},
};

// Not const like its neighbours, yet FillClassTypes leaves it alone: Item is a FolderItem, so its
// type stays nil.
ClassParameterEntry gOpenDocumentParameters[] = {
    {"Item", nullptr, 0, 0, 0, 0, {}},
};

// The -1 is stored as an unsigned word, 0xFFFFFFFF, which reads as -1 again when taken as a signed
// 32-bit value.
const ClassParameterEntry kDoEventsParameters[] = {
    {"milliseconds", &kIntegerType, 0, 1, static_cast<uint32_t>(-1), 0, {}},
};

const ClassParameterEntry kAddMenuHandlerParameters[] = {
    {"name", &kStringType, 0, 0, 0, 0, {}},
    {"handler", &kPtrType, 0, 0, 0, 0, {}},
};

// Writable because the type is known only after PollableClassDefinition has been called. The add
// and remove methods both point at this row, so filling it once serves both.
ClassParameterEntry gPollableParameters[] = {
    {"item", nullptr, 0, 0, 0, 0, {}},
};

// AddTrayItem and RemoveTrayItem share this row; changing it changes the signature of both.
ClassParameterEntry gTrayItemParameters[] = {
    {"item", nullptr, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kSleepParameters[] = {
    {"milliseconds", &kIntegerType, 0, 0, 0, 0, {}},
};

const ClassParameterEntry kDoSingleEventParameters[] = {
    {"block", &kBooleanType, 0, 0, 0, 0, {}},
};

// The number after each parameter array is its length, written by hand, so it must change with the
// array: _AddMenuHandler has 2 for name and handler. The table can be const although some
// parameter types are filled in later, since it holds only pointers to those arrays.
const ClassMethodEntry kApplicationMethods[] = {
    {"NewDocument", nullptr, nullptr, 0, {CodeAddress(&ApplicationNewDocument), "ApplicationNewDocument", {}}, {}, 0,
     kMethodFirstFlag, 0},
    {"OpenDocument", nullptr, gOpenDocumentParameters, 1,
     {CodeAddress(&ApplicationOpenDocument), "ApplicationOpenDocument", {}}, {}, 0, kMethodFirstFlag, 0},
    {"DoEvents", nullptr, kDoEventsParameters, 1, {CodeAddress(&RuntimeDoEvents), "RuntimeDoEvents", {}}, {}, 0, 0,
     0},
    {"_AddMenuHandler", nullptr, kAddMenuHandlerParameters, 2,
     {CodeAddress(&ApplicationAddMenuHandler), "ApplicationAddMenuHandler", {}}, {}, 0, 0, 0},
    {"_AddPollableObject", nullptr, gPollableParameters, 1,
     {CodeAddress(&ApplicationAddPollableObject), "ApplicationAddPollableObject", {}}, {}, 0, 0, 0},
    {"_RemovePollableObject", nullptr, gPollableParameters, 1,
     {CodeAddress(&ApplicationRemovePollableObject), "ApplicationRemovePollableObject", {}}, {}, 0, 0, 0},
    {"AddTrayItem", nullptr, gTrayItemParameters, 1, {CodeAddress(&AddTrayItem), "AddTrayItem", {}}, {}, 0, 0, 0},
    {"RemoveTrayItem", nullptr, gTrayItemParameters, 1, {CodeAddress(&RemoveTrayItem), "RemoveTrayItem", {}}, {}, 0,
     0, 0},
    {"YieldToNextThread", nullptr, nullptr, 0, {CodeAddress(&YieldToNextThread), "YieldToNextThread", {}}, {}, 0,
     kMethodFirstFlag, 0},
    {"SleepCurrentThread", nullptr, kSleepParameters, 1,
     {CodeAddress(&AppSleepCurrentThread), "AppSleepCurrentThread", {}}, {}, 0, kMethodFirstFlag, 0},
    {"_DoSingleEvent", nullptr, kDoSingleEventParameters, 1,
     {CodeAddress(&ApplicationDoSingleEvent), "ApplicationDoSingleEvent", {}}, {}, 0, 0, 0},
};

// These types come from function calls rather than constants, so the rows start with null and are
// completed here. Properties are found by name, so a string here must match the spelling in
// gApplicationProperties.
void FillClassTypes() {
  SetPropertyType(gApplicationProperties, "MouseCursor", MouseCursorClassDefinition());
  SetPropertyType(gApplicationProperties, "MenuBar", MenuBarClassDefinition());
  SetPropertyType(gApplicationProperties, "ResourceFork", ResourceForkClassDefinition());
  SetPropertyType(gApplicationProperties, "MDIWindow", MDIWindowClassDefinition());
  SetPropertyType(gApplicationProperties, "CurrentThread", ThreadClassDefinition());
  gPollableParameters[0].type = PollableClassDefinition();
}

ObjectDefinition* BuildApplicationClass() {
  // Must come before the tables are handed over below, so that the builder meets rows whose types
  // are already set.
  FillClassTypes();
  // The instance size is taken from ApplicationObject, the same struct that supplies the offsets
  // in the property rows, so a field added there needs no change here.
  ObjectDefinition* definition = NewBuiltDefinition("Application", nullptr, sizeof(ApplicationObject));
  definition->initializer = FunctionRecordOf(CodeAddress(&ApplicationInitializer), "ApplicationInitializer");
  definition->finalizer = FunctionRecordOf(CodeAddress(&ApplicationFinalizer), "ApplicationFinalizer");
  // The same constant sizes the array. A row added without raising it fails to compile, while
  // raising it without adding a row leaves a zeroed entry at the end.
  ClassDefEventsFromTable(definition, gApplicationEvents, kApplicationEventCount);
  // Rows using objGetter carry a field offset in the column after the accessors, whereas the
  // version rows carry a selector there: AppIntegerVersionStuffGetter serves MajorVersion with 0
  // through RegionCode with 5. Renumbering those would make a property return another one's value.
  ObjectDefinitionSetIvars(definition,
                           ClassDefPropertiesFromTable(gApplicationProperties, CountOf(gApplicationProperties)));
  ClassDefMethodsFromTable(definition, kApplicationMethods, CountOf(kApplicationMethods));
  return definition;
}

using EventHandler = void (*)(RuntimeObjectHeader* application);
using ItemEventHandler = void (*)(RuntimeObjectHeader* application, RuntimeObjectHeader* item);
using BooleanEventHandler = int32_t (*)(RuntimeObjectHeader* application);
using ItemBooleanEventHandler = int32_t (*)(RuntimeObjectHeader* application, RuntimeObjectHeader* item);

// The cast is unchecked, so the caller must pick the handler type that fits the event's row: the
// application comes first, then the declared parameters, with an int32_t result where the row says
// Boolean.
template <typename Handler>
Handler HandlerOf(RuntimeObjectHeader* application, ApplicationEvent event) {
  return reinterpret_cast<Handler>(ApplicationEventHandler(application, event));
}

// A compiled Boolean fills only the low byte of the result register.
bool LowByte(int32_t result) { return static_cast<uint8_t>(result) != 0; }

}  // namespace

ObjectDefinition* ApplicationClassDefinition() {
  // A static local is initialized once, even when several threads arrive together, so the shared
  // tables are filled a single time. Nothing called during the build may ask for this class again,
  // because re-entering the initialization is undefined behaviour.
  static ObjectDefinition* const definition = BuildApplicationClass();
  return definition;
}

// The event number is used directly as a row index with no range check, so the enum must follow
// the table order; OpenDocument, for example, has to be 4.
void* ApplicationEventHandler(RuntimeObjectHeader* application, ApplicationEvent event) {
  // Called for its side effect: the rows are written with token 0, and the class must be built
  // before a token is read from them.
  ApplicationClassDefinition();
  return ObjectEventHandler(application, gApplicationEvents[event].token);
}

// Fits only events without parameters or result, such as Open or Deactivate. OpenDocument needs
// its item and has its own function below.
void ApplicationFireEvent(RuntimeObjectHeader* application, ApplicationEvent event) {
  if (auto handler = HandlerOf<EventHandler>(application, event)) handler(application);
}

void ApplicationFireOpenDocument(RuntimeObjectHeader* application, RuntimeObjectHeader* item) {
  if (auto handler = HandlerOf<ItemEventHandler>(application, kApplicationOpenDocument)) handler(application, item);
}

// False means either that no handler exists or that the handler returned False; the caller cannot
// tell which.
bool ApplicationFireUnhandledException(RuntimeObjectHeader* application, RuntimeObjectHeader* exception) {
  auto handler = HandlerOf<ItemBooleanEventHandler>(application, kApplicationUnhandledException);
  // Only the low byte counts, as the upper bits may hold leftovers: 0x100 is nonzero as an integer
  // but reads as False, while 0x101 reads as True.
  return handler && LowByte(handler(application, exception));
}

// Without a handler the answer is false, so a program that does not implement CancelClose raises
// no objection to closing.
bool FireCancelClose(RuntimeObjectHeader* application) {
  auto handler = HandlerOf<BooleanEventHandler>(application, kApplicationCancelClose);
  return handler && LowByte(handler(application));
}

// The Application object owns an MDIWindow, whose class is built above the kernel.
void ApplicationInitializer(RuntimeObjectHeader* application) {
  ApplicationObject* app = AsApplication(application);
  app->mouseCursor = nullptr;
  app->menuBar = nullptr;
  app->menuHandlers = nullptr;
  // Each application object gets its own window instance, created here rather than on first use of
  // the MDIWindow property, whose row reads this field by offset through objGetter.
  app->mdiWindow = ObjectDefinitionNewInstance(MDIWindowClassDefinition());
  app->useGDIPlus = 0;
  app->autoQuit = 1;
}

}  // namespace kq
