// The Application class: the desktop application object that the compiled
// application subclasses. The kernel holds its one instance (see
// ApplicationState.h) and tells the application about its life through its
// events; ApplicationQuit is the one way the application ends.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/strings/StringMap.h"

namespace kq {

// Handler addresses by menu-item name.
using MenuHandlerMap = StringMap<void*>;
constexpr uint32_t kMenuHandlerBuckets = 256;

struct ApplicationObject {
  RuntimeObjectHeader header;
  RuntimeObjectHeader* mouseCursor;
  RuntimeObjectHeader* mdiWindow;
  RuntimeObjectHeader* menuBar;
  MenuHandlerMap* menuHandlers;  // made on first use
  uint32_t reserved;
  uint8_t quitInProgress;
  uint8_t autoQuit;
  uint8_t useGDIPlus;
};
static_assert(sizeof(ApplicationObject) == 48 && offsetof(ApplicationObject, mouseCursor) == 24 &&
                  offsetof(ApplicationObject, mdiWindow) == 28 && offsetof(ApplicationObject, menuBar) == 32 &&
                  offsetof(ApplicationObject, menuHandlers) == 36 &&
                  offsetof(ApplicationObject, quitInProgress) == 44 && offsetof(ApplicationObject, autoQuit) == 45 &&
                  offsetof(ApplicationObject, useGDIPlus) == 46,
              "Application object");

inline ApplicationObject* AsApplication(RuntimeObjectHeader* object) {
  return reinterpret_cast<ApplicationObject*>(object);
}

// The rows of an Application's event table.
enum ApplicationEvent : int32_t {
  kApplicationOpen = 0,
  kApplicationClose = 1,
  kApplicationEnableMenuItems = 2,
  kApplicationNewDocument = 3,
  kApplicationOpenDocument = 4,
  kApplicationHandleAppleEvent = 5,
  kApplicationActivate = 6,
  kApplicationDeactivate = 7,
  kApplicationUnhandledException = 8,
  kApplicationCancelClose = 9,
};
constexpr int32_t kApplicationEventCount = 10;

ObjectDefinition* ApplicationClassDefinition();
// The _Pollable interface: one method, "_Poll".
ObjectDefinition* PollableClassDefinition();

// The compiled handler of the event, or nil when the application does not
// handle it; the handler takes the application object first.
void* ApplicationEventHandler(RuntimeObjectHeader* application, ApplicationEvent event);
// Fires an event without arguments and result (Open, Close, NewDocument ...).
void ApplicationFireEvent(RuntimeObjectHeader* application, ApplicationEvent event);
void ApplicationFireOpenDocument(RuntimeObjectHeader* application, RuntimeObjectHeader* item);
// The handler's Boolean (its result's low byte); false when not handled.
bool ApplicationFireUnhandledException(RuntimeObjectHeader* application, RuntimeObjectHeader* exception);
bool FireCancelClose(RuntimeObjectHeader* application);

// Whether the kernel's application object exists and its AutoQuit is set.
bool ApplicationAutoQuitEnabled();

// Whether the quit may go on: CancelClose and every window agreed, and the
// tray items are gone. Passes when there is no application object.
bool QuitGuard();

// The time of the current GTK event in ticks of 1/60 second; 0 without one.
int32_t CurrentEventTicks();

// Exported.
void ApplicationInitializer(RuntimeObjectHeader* application);
void ApplicationFinalizer(RuntimeObjectHeader* application);
void ApplicationQuit(RuntimeObjectHeader* unused, bool raise);
void KQ_ApplicationQuit();

void appMouseCursorSetter(RuntimeObjectHeader* application, int32_t param, RuntimeObjectHeader* cursor);
RuntimeObjectHeader* AppMenuBarGetter(RuntimeObjectHeader* application, int32_t param);
void AppMenuBarSetter(RuntimeObjectHeader* application, int32_t param, RuntimeObjectHeader* menuBar);
bool AppAutoCloseGetter(RuntimeObjectHeader* application, int32_t param);
void AppAutoCloseSetter(RuntimeObjectHeader* application, int32_t param, bool autoQuit);
bool ApplicationUseGDIPlusGetter(RuntimeObjectHeader* application, int32_t param);
void ApplicationUseGDIPlusSetter(RuntimeObjectHeader* application, int32_t param, bool useGDIPlus);

// param 0 to 5: MajorVersion, MinorVersion, BugVersion, StageCode,
// NonReleaseVersion, RegionCode; -1 without a version record.
int32_t AppIntegerVersionStuffGetter(RuntimeObjectHeader* application, int32_t param);
// param 0 to 2: ShortVersion, LongVersion, PackageInfo; empty without a version record.
TULOstring AppStringVersionStuffGetter(RuntimeObjectHeader* application, int32_t param);
int32_t AppGetCurrentEventTime(RuntimeObjectHeader* application, int32_t param);

void ApplicationNewDocument(RuntimeObjectHeader* application);
void ApplicationOpenDocument(RuntimeObjectHeader* application, RuntimeObjectHeader* item);
void ApplicationAddMenuHandler(RuntimeObjectHeader* application, TULOstring name, void* handler);
int32_t ApplicationAddPollableObject(RuntimeObjectHeader* application, RuntimeObjectHeader* object);
void ApplicationRemovePollableObject(RuntimeObjectHeader* application, RuntimeObjectHeader* object);
void AppSleepCurrentThread(RuntimeObjectHeader* application, int32_t milliseconds);
void ApplicationDoSingleEvent(RuntimeObjectHeader* application, bool block);

}  // namespace kq
