// A window object's life: its creation (the class initializer), the opening
// of its controls (the default constructor) and its destruction.
#include "kernel/objects/MemberLookup.h"
#include "ui/ControlClass.h"
#include "ui/ControlAccessors.h"
#include "ui/ControlObject.h"
#include "ui/ContainerEmbedding.h"
#include "ui/ImplicitWindows.h"
#include "ui/RuntimeViewWindow.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

// The embedded control starts where the container starts: at the origin,
// with the container's size and visibility.
void CreateContainerControls(RuntimeObjectHeader* container) {
  // Moving the rectangle by its own negated corner leaves right and bottom equal to the width and
  // height: left 30, top 40, right 130, bottom 90 becomes 0, 0, 100, 50. The embedded control
  // copies right and bottom below, so the shift must come first.
  WindowObject* self = AsWindowObject(container);
  OffsetRect(&self->bounds, static_cast<int16_t>(-self->bounds.left), static_cast<int16_t>(-self->bounds.top));
  if (RuntimeObjectHeader* embedded = self->embeddedControl) {
    ControlObject* control = AsControlObject(embedded);
    control->top = control->left = 0;
    control->bottom = self->bounds.bottom;
    control->right = self->bounds.right;
    control->visible = self->visible;
  }
  // The flag reads 0 for as long as the CreateControls handler runs and 1 only once it has
  // returned.
  self->initialControlsCreated = 0;
  WindowFireEvent(container, kWindowCreateControls);
  self->initialControlsCreated = 1;
}

// The objects of the map, each held: an Open handler may add or close controls.
void SnapshotMap(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& objects) {
  StringMapIterator<RuntimeObjectHeader*> iterator(AsWindowObject(window)->controls);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    // WindowOpenControls drops this hold after its last handler has run.
    RuntimeLockObject(object);
    objects.Append(object);
  }
}

// Clears the back pointer of each control that still names this window, so none is left pointing
// at a destroyed object. A control whose window field names another window keeps it.
void ForgetControlWindows(RuntimeObjectHeader* window, ControlMap* map) {
  StringMapIterator<RuntimeObjectHeader*> iterator(map);
  RuntimeObjectHeader* object = nullptr;
  while (iterator.Next(&object)) {
    if (IsControl(object) && AsControlObject(object)->window == window) AsControlObject(object)->window = nullptr;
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
  // The embedded control holds the container as long as it shows it.
  if (container) self->embeddedControl = NewEmbeddedWindowControl(window);
  // Layout fires before the two maps are made, so its handler runs without a control map; the maps
  // must be in place before the controls are created below.
  WindowFireEvent(window, kWindowLayout);
  self->controls = new ControlMap(kControlMapBuckets);
  self->menuHandlers = new MenuHandlerMap(kMenuHandlerBuckets);
  if (container) {
    CreateContainerControls(window);
  } else {
    RuntimeShowWindowImpl(window);
  }
}

// Opens depth first: a container's own controls and its Open event come before the container is
// finished, and the window's Open event fires last, even when there is no control map. A control
// added by a handler is not in the snapshot and gets no Open from this loop.
void WindowOpenControls(RuntimeObjectHeader* window) {
  if (AsWindowObject(window)->controls) {
    SimpleVector<RuntimeObjectHeader*> objects;
    SnapshotMap(window, objects);
    for (uint32_t i = 0; i < objects.Count(); ++i) {
      if (IsContainerControl(objects[i])) {
        WindowOpenControls(objects[i]);
        ContainerControlFinishOpen(objects[i]);
      } else if (IsControl(objects[i])) {
        ControlFireEvent(objects[i], kControlOpen);
      }
    }
    for (uint32_t i = 0; i < objects.Count(); ++i) RuntimeUnlockObject(objects[i]);
  }
  WindowFireEvent(window, kWindowOpen);
}

void WindowDefaultConstructor(RuntimeObjectHeader* window) {
  // A container is opened by the recursion from its parent window; opening it here too would fire
  // its Open events twice.
  if (window && !IsContainerControl(window)) WindowOpenControls(window);
}

void RuntimeViewDestructor(RuntimeObjectHeader* window) {
  WindowObject* self = AsWindowObject(window);
  if (ControlMap* map = self->controls) {
    // A container still holds its map's references.
    if (IsContainerControl(window)) {
      ContainerReleaseControls(window);
    } else {
      ForgetControlWindows(window, map);
    }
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
  // The fields are cleared before the references are dropped, so code that runs during an unlock
  // cannot reach a released object through this window.
  self->backdrop = self->mouseCursor = self->menuBar = self->embeddedControl = nullptr;
  for (RuntimeObjectHeader* object : held) RuntimeUnlockObject(object);
}

}  // namespace kq
