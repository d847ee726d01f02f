// A window object's life: its creation (the class initializer), the opening
// of its controls (the default constructor) and its destruction.
#include "kernel/objects/MemberLookup.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/ImplicitWindows.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// Embedding a ContainerControl needs its EmbeddedWindowControl, which the
// run-time does not have yet: a container only makes its controls.
void CreateContainerControls(RuntimeObjectHeader* container) {
  WindowObject* self = AsWindowObject(container);
  OffsetRect(&self->bounds, static_cast<int16_t>(-self->bounds.left), static_cast<int16_t>(-self->bounds.top));
  self->initialControlsCreated = 0;
  WindowFireEvent(container, kWindowCreateControls);
  self->initialControlsCreated = 1;
}

// The objects of the map, each held: an Open handler may add or close controls.
void SnapshotMap(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& objects) {
  StringMapIterator<RuntimeObjectHeader*> iterator(AsWindowObject(window)->controls);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    RuntimeLockObject(object);
    objects.Append(object);
  }
}

void ForgetControlWindows(RuntimeObjectHeader* window, ControlMap* map) {
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (IsControl(object) && AsControlObject(object)->window == window) AsControlObject(object)->window = nullptr;
  }
}

// A container that never closed still holds its map's references.
void ReleaseEntries(ControlMap* map) {
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    iterator.RemoveCurrent();
    RuntimeUnlockObject(object);
  }
}

}  // namespace

bool IsContainerControl(RuntimeObjectHeader* object) {
  return ObjectIsAClassNamed(object, ContainerControlClassDefinition());
}

void RuntimeCreateWindow(RuntimeObjectHeader* window) {
  WindowObject* self = AsWindowObject(window);
  self->designWidthGiven = 0;
  self->designHeightGiven = 0;
  const bool container = IsContainerControl(window);
  if (!container) ImplicitWindowRegister(window);
  WindowFireEvent(window, kWindowLayout);
  self->controls = new ControlMap(kControlMapBuckets);
  self->menuHandlers = new MenuHandlerMap(kMenuHandlerBuckets);
  if (container) {
    CreateContainerControls(window);
  } else {
    RuntimeShowWindowImpl(window);
  }
}

void WindowOpenControls(RuntimeObjectHeader* window) {
  if (AsWindowObject(window)->controls) {
    SimpleVector<RuntimeObjectHeader*> objects;
    SnapshotMap(window, objects);
    for (uint32_t i = 0; i < objects.Count(); ++i) {
      if (IsContainerControl(objects[i])) {
        WindowOpenControls(objects[i]);
      } else if (IsControl(objects[i])) {
        ControlFireEvent(objects[i], kControlOpen);
      }
    }
    for (uint32_t i = 0; i < objects.Count(); ++i) RuntimeUnlockObject(objects[i]);
  }
  WindowFireEvent(window, kWindowOpen);
}

void WindowDefaultConstructor(RuntimeObjectHeader* window) {
  if (window && !IsContainerControl(window)) WindowOpenControls(window);
}

void RuntimeViewDestructor(RuntimeObjectHeader* window) {
  WindowObject* self = AsWindowObject(window);
  if (ControlMap* map = self->controls) {
    ForgetControlWindows(window, map);
    if (IsContainerControl(window)) ReleaseEntries(map);
    self->controls = nullptr;
    delete map;
  }
  delete self->menuHandlers;
  self->menuHandlers = nullptr;
  StringRelease(self->title);
  self->title = nullptr;
  StringRelease(self->initialParent);
  self->initialParent = nullptr;
  RuntimeObjectHeader* held[] = {self->backdrop, self->mouseCursor, self->menuBar, self->embeddedControl};
  self->backdrop = self->mouseCursor = self->menuBar = self->embeddedControl = nullptr;
  for (RuntimeObjectHeader* object : held) RuntimeUnlockObject(object);
}

}  // namespace kq
