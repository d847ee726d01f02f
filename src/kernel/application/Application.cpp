/*
 * Implements the accessors, the finalizer and the small exported calls of the Application class.
 * Accessors check for a nil application first; object properties then go through objGetter and
 * objSetter with the field's offset, while flags are read and written directly as bytes. What the
 * setters and ApplicationAddMenuHandler store in the object is released by the finalizer. The
 * document calls only forward to the event functions.
 */
#include "kernel/application/Application.h"

#include "kernel/application/ApplicationPollables.h"
#include "kernel/application/ApplicationState.h"
#include "kernel/objects/FieldAccessors.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "kernel/threads/Scheduler.h"

namespace kq {
namespace {

const char kSourcePath[] = "Common/runtimeapplication";

// Accessors of a nil application report it and do nothing.
bool CheckApplication(RuntimeObjectHeader* application, int line) {
  // The line is passed in by the accessor, so the report points at the accessor and not at this
  // helper.
  if (!application) ReportFailure(kSourcePath, line, "app");
  return application != nullptr;
}

}  // namespace

void ApplicationFinalizer(RuntimeObjectHeader* application) {
  ApplicationObject* app = AsApplication(application);
  // The list of polled objects is shared by the whole process and not kept per application, so
  // this empties it completely.
  RemoveAllObjectPolls();
  RuntimeUnlockObject(app->mdiWindow);
  // Each field is set to nil once its reference is gone, so that a later look at the object finds
  // nil and not a dangling pointer.
  app->mdiWindow = nullptr;
  // The map is still nil when no handler was ever added, and delete accepts that.
  delete app->menuHandlers;
  app->menuHandlers = nullptr;
  RuntimeUnlockObject(app->menuBar);
  app->menuBar = nullptr;
  // The setter holds a reference to the cursor; let it go with the application.
  RuntimeUnlockObject(app->mouseCursor);
  app->mouseCursor = nullptr;
  // The slot is cleared only if it still holds this object. An old application kept alive by
  // another reference may be finalized after a new one was registered, and must not wipe out its
  // successor.
  if (RuntimeApplicationObject() == application) RuntimeSetApplicationObject(nullptr);
}

void appMouseCursorSetter(RuntimeObjectHeader* application, int32_t, RuntimeObjectHeader* cursor) {
  if (CheckApplication(application, __LINE__)) objSetter(application, offsetof(ApplicationObject, mouseCursor), cursor);
}

RuntimeObjectHeader* AppMenuBarGetter(RuntimeObjectHeader* application, int32_t) {
  if (!CheckApplication(application, __LINE__)) return nullptr;
  return objGetter(application, offsetof(ApplicationObject, menuBar));
}

void AppMenuBarSetter(RuntimeObjectHeader* application, int32_t, RuntimeObjectHeader* menuBar) {
  if (CheckApplication(application, __LINE__)) objSetter(application, offsetof(ApplicationObject, menuBar), menuBar);
}

bool AppAutoCloseGetter(RuntimeObjectHeader* application, int32_t) {
  // A nil application is reported and reads as false, the same answer as a cleared flag.
  return CheckApplication(application, __LINE__) && AsApplication(application)->autoQuit != 0;
}

void AppAutoCloseSetter(RuntimeObjectHeader* application, int32_t, bool autoQuit) {
  if (CheckApplication(application, __LINE__)) AsApplication(application)->autoQuit = autoQuit;
}

bool ApplicationUseGDIPlusGetter(RuntimeObjectHeader* application, int32_t) {
  return CheckApplication(application, __LINE__) && AsApplication(application)->useGDIPlus != 0;
}

void ApplicationUseGDIPlusSetter(RuntimeObjectHeader* application, int32_t, bool useGDIPlus) {
  if (CheckApplication(application, __LINE__)) AsApplication(application)->useGDIPlus = useGDIPlus;
}

// Works on the kernel's own object instead of a parameter, so having no application is an ordinary
// false here and is not reported.
bool ApplicationAutoQuitEnabled() {
  RuntimeObjectHeader* application = RuntimeApplicationObject();
  return application && AsApplication(application)->autoQuit != 0;
}

void ApplicationAddMenuHandler(RuntimeObjectHeader* application, TULOstring name, void* handler) {
  if (!CheckApplication(application, __LINE__)) return;
  if (!name) {
    ReportFailure(kSourcePath, __LINE__, "name");
    return;
  }
  // A nil handler is ignored without a report, and before the map is made, so it never causes an
  // empty map to be allocated.
  if (!handler) return;
  ApplicationObject* app = AsApplication(application);
  if (!app->menuHandlers) app->menuHandlers = new MenuHandlerMap(kMenuHandlerBuckets);
  app->menuHandlers->Insert(name, handler);
}

void ApplicationNewDocument(RuntimeObjectHeader* application) {
  ApplicationFireEvent(application, kApplicationNewDocument);
}

void ApplicationOpenDocument(RuntimeObjectHeader* application, RuntimeObjectHeader* item) {
  ApplicationFireOpenDocument(application, item);
}

// The application argument is ignored: the sleep applies to whichever thread is current.
void AppSleepCurrentThread(RuntimeObjectHeader*, int32_t milliseconds) { ThreadSleepCurrent(milliseconds); }

}  // namespace kq
