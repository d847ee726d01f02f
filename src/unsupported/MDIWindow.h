// The MDIWindow class: a multiple-document frame window, which Linux does not
// have. The application object holds one instance for its MDIWindow property;
// it keeps its bounds, size limits and visibility and shows nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

struct MDIWindowObject {
  RuntimeObjectHeader header;
  int16_t top, left, bottom, right;
  int16_t minWidth, minHeight, maxWidth, maxHeight;
  uint8_t visible;
  int32_t handle;  // never set
  uint32_t reserved[2];
};
static_assert(sizeof(MDIWindowObject) == 56 && offsetof(MDIWindowObject, top) == 24 &&
                  offsetof(MDIWindowObject, right) == 30 && offsetof(MDIWindowObject, minWidth) == 32 &&
                  offsetof(MDIWindowObject, maxHeight) == 38 && offsetof(MDIWindowObject, visible) == 40 &&
                  offsetof(MDIWindowObject, handle) == 44,
              "MDIWindow instance");

// The selectors of MDIWindowPosGetter and MDIWindowPosSetter.
enum MDIWindowPosition : int32_t {
  kMDIWindowLeft = 0,
  kMDIWindowTop = 1,
  kMDIWindowWidth = 2,
  kMDIWindowHeight = 3,
};

ObjectDefinition* MDIWindowClassDefinition();

// Exported.
void MDIWindowConstructor(RuntimeObjectHeader* window);
void MDIWindowDestructor(RuntimeObjectHeader* window);
int32_t MDIWindowPosGetter(RuntimeObjectHeader* window, int32_t selector);
void MDIWindowPosSetter(RuntimeObjectHeader* window, int32_t selector, int32_t value);
TULOstring MDIWindowTitleGetter(RuntimeObjectHeader* window, int32_t param);
void MDIWindowTitleSetter(RuntimeObjectHeader* window, int32_t param, TULOstring title);
bool MDIWindowVisibleGetter(RuntimeObjectHeader* window, int32_t param);
void MDIWindowVisibleSetter(RuntimeObjectHeader* window, int32_t param, bool visible);
int32_t MDIWindowHandleGetter(RuntimeObjectHeader* window, int32_t param);
void MDIWindowMaximize(RuntimeObjectHeader* window);
void MDIWindowMinimize(RuntimeObjectHeader* window);
void MDIWindowRestore(RuntimeObjectHeader* window);

}  // namespace kq
