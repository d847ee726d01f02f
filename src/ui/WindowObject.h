// The application's window object: an instance of a compiled subclass of the
// intrinsic Window class (or of ContainerControl, a window placed inside
// another window as a control). It keeps the window's settings while it has
// no pane, its controls by name and its menu handlers; its pane, a
// RuntimeViewWindow, exists only while the window is open.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/application/Application.h"
#include "kernel/objects/RuntimeObject.h"
#include "kernel/containers/SimpleVector.h"
#include "kernel/strings/StringMap.h"
#include "kernel/strings/StringRecord.h"
#include "kernel/application/Toolbox.h"

namespace kq {

class RuntimeViewWindow;
class Menu;

// Control and embedded-window objects by key: the control's Name, or
// Name + "$" + Index for a member of a control array.
using ControlMap = StringMap<RuntimeObjectHeader*>;
constexpr uint32_t kControlMapBuckets = 256;

using WindowRect16 = Rect;

struct WindowObject {
  RuntimeObjectHeader header;
  uint8_t visible;  // the Visible property while there is no pane
  uint8_t closeBox;
  uint8_t growIcon;
  uint8_t zoomIcon;
  uint8_t minimizeButton;
  uint8_t composite;
  uint8_t liveResize;
  uint8_t pad31;
  RuntimeViewWindow* pane;        // "__kqf_mImp"; nil while not open and always for a ContainerControl
  RuntimeObjectHeader* graphics;  // made on the first read of Graphics while open
  WindowRect16 bounds;            // a ContainerControl: its offset inside the window that holds it
  WindowRect16 savedBounds[2];    // the placed rectangle, set by the show step
  TULOstring title;
  RuntimeObjectHeader* backdrop;  // Picture, locked
  int32_t frame;
  int32_t placement;
  uint32_t backColor;  // 0x00RRGGBB
  int16_t minWidth, minHeight, maxWidth, maxHeight;
  RuntimeObjectHeader* mouseCursor;  // locked
  uint8_t hasBackColor;
  uint8_t menuBarVisible;
  uint8_t fullScreen;
  uint8_t pad99;
  int32_t macProcId;     // the pane's window-definition code
  ControlMap* controls;  // "__kqf_mControls"
  RuntimeObjectHeader* menuBar;
  Menu* menuBarCopy;               // the window's own copy of its MenuBar's menu while it has a view
  uint8_t initialControlsCreated;  // "__kqf_mInitialControlsCreated"
  uint8_t pad117[3];
  MenuHandlerMap* menuHandlers;       // "__kqf_mMenuHandlers"
  int32_t designWidth, designHeight;  // a ContainerControl's first Width and Height without a view
  uint8_t designWidthGiven, designHeightGiven;
  uint8_t pad134[2];
  RuntimeObjectHeader* embeddedControl;   // a ContainerControl's EmbeddedWindowControl in its host
  RuntimeObjectHeader* containingWindow;  // nil for a top-level window
  uint8_t ownHandlers;                    // reached by menu dispatch through the window collection
  uint8_t pad145[3];
  TULOstring initialParent;  // a ContainerControl's InitialParent name
  uint32_t reserved[11];     // the class's further hidden slots
};
static_assert(sizeof(WindowObject) == 196, "Window object");
static_assert(offsetof(WindowObject, visible) == 24 && offsetof(WindowObject, liveResize) == 30 &&
                  offsetof(WindowObject, pane) == 32 && offsetof(WindowObject, bounds) == 40 &&
                  offsetof(WindowObject, title) == 64 && offsetof(WindowObject, frame) == 72 &&
                  offsetof(WindowObject, backColor) == 80 && offsetof(WindowObject, minWidth) == 84 &&
                  offsetof(WindowObject, mouseCursor) == 92 && offsetof(WindowObject, hasBackColor) == 96 &&
                  offsetof(WindowObject, macProcId) == 100 && offsetof(WindowObject, controls) == 104 &&
                  offsetof(WindowObject, menuBar) == 108 && offsetof(WindowObject, menuBarCopy) == 112 &&
                  offsetof(WindowObject, initialControlsCreated) == 116 &&
                  offsetof(WindowObject, menuHandlers) == 120 && offsetof(WindowObject, designWidth) == 124 &&
                  offsetof(WindowObject, embeddedControl) == 136 && offsetof(WindowObject, containingWindow) == 140 &&
                  offsetof(WindowObject, ownHandlers) == 144 && offsetof(WindowObject, initialParent) == 148,
              "Window object fields");

inline WindowObject* AsWindowObject(RuntimeObjectHeader* object) { return reinterpret_cast<WindowObject*>(object); }

// The Window and ContainerControl class definitions.
ObjectDefinition* WindowClassDefinition();
ObjectDefinition* ContainerControlClassDefinition();
bool IsContainerControl(RuntimeObjectHeader* object);

// The compiled window object of the front RuntimeViewWindow, or nil; no reference added.
RuntimeObjectHeader* FrontWindowObject();

// The window when it is shown, then recursively the ContainerControls embedded
// in it whose own-handlers flag is set (menu dispatch and the menu refresh).
void CollectEmbeddedWindows(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list);
// The window and every ContainerControl embedded in it, at any depth, shown or not.
void CollectAllEmbeddedWindows(RuntimeObjectHeader* window, SimpleVector<RuntimeObjectHeader*>& list);

// The window's EnableMenuItems event (nothing when not implemented).
void WindowFireEnableMenuItems(RuntimeObjectHeader* window);

// The MenuBar property: the getter adds a reference; the setter installs the
// bar's menu into the open window's view (menus own this half).
RuntimeObjectHeader* WindowMenuBarGetter(RuntimeObjectHeader* window);
void WindowMenuBarSetter(RuntimeObjectHeader* window, int32_t parameter, RuntimeObjectHeader* menuBar);

}  // namespace kq
