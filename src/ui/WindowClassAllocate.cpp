// __New: objects that a compiled window makes for itself learn which window
// they belong to before compiled code sees them.
#include "kernel/objects/MemberLookup.h"
#include "kernel/exceptions/RuntimeAssert.h"
#include "ui/ControlClass.h"
#include "ui/ControlObject.h"
#include "ui/MenuItemClass.h"
#include "ui/PaneChildInterface.h"
#include "ui/WindowAccessors.h"
#include "ui/WindowClass.h"
#include "ui/WindowObject.h"

namespace kq {
namespace {

const char kSourcePath[] = "../Common/ClassLib/RuntimeWindow";

// The caller has already looked up setWindow and found it non-nil. The window is set before
// _SetIndex is looked up, so an object without _SetIndex still knows its window when the failure
// is reported.
void JoinAsPaneChild(RuntimeObjectHeader* object, RuntimeObjectHeader* window, void* setWindow) {
  reinterpret_cast<void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*)>(setWindow)(object, window);
  auto setIndex = reinterpret_cast<void (*)(RuntimeObjectHeader*, int32_t)>(PaneChildMethod(object, "_SetIndex"));
  if (!setIndex) {
    ReportFailure(kSourcePath, __LINE__, "fp2");
    return;
  }
  // The object starts outside any control array; WindowAddControl later asks its _Index when it
  // chooses the key.
  setIndex(object, kControlNotInArray);
}

void InstallMenuBar(RuntimeObjectHeader* installer, RuntimeObjectHeader* window) {
  TULOstring name = StringFromLiteral("_Install");
  auto install =
      reinterpret_cast<void (*)(RuntimeObjectHeader*, RuntimeObjectHeader*)>(ClassLookupMemberByName(installer, name));
  // The name serves only the lookup, so it is released before the early return can skip it.
  StringRelease(name);
  if (!install) {
    ReportFailure(kSourcePath, __LINE__, "fp");
    return;
  }
  // Without a window the installer still runs, with a nil menu bar.
  install(installer, window ? AsWindowObject(window)->menuBar : nullptr);
}

}  // namespace

// The tests run in order and the first match wins; an object of any other class is returned as
// created. A reported failure does not stop the object from being returned.
RuntimeObjectHeader* WindowAllocateObject(RuntimeObjectHeader* window, RuntimeClass* classToCreate) {
  RuntimeObjectHeader* object = RuntimeNewObject(classToCreate);
  if (!object) return nullptr;
  if (IsControl(object)) {
    AsControlObject(object)->window = window;
  } else if (ObjectIsAClassNamed(object, PaneChildClassDefinition())) {
    void* setWindow = PaneChildMethod(object, "_SetWindow");
    if (setWindow) {
      JoinAsPaneChild(object, window, setWindow);
    } else {
      ReportFailure(kSourcePath, __LINE__, "fp");
    }
  } else if (ObjectIsAClassNamed(object, MenuBarInstallerClassDefinition())) {
    InstallMenuBar(object, window);
  }
  return object;
}

}  // namespace kq
