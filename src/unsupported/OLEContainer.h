// The OLEContainer control, which hosts an OLE (ActiveX) object elsewhere.
// On Linux no object can be made in it: it has a pane that shows nothing, and
// Create always answers false.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kernel/objects/ClassDefinition.h"
#include "ui/ControlObject.h"

namespace kq {

struct OLEContainerObject {
  ControlObject control;
  TULOstring programID;
  TULOstring licenseKey;
  uint8_t designMode;
};
static_assert(sizeof(OLEContainerObject) == 136 && offsetof(OLEContainerObject, programID) == 124 &&
                  offsetof(OLEContainerObject, licenseKey) == 128 && offsetof(OLEContainerObject, designMode) == 132,
              "OLEContainer instance");

inline OLEContainerObject* AsOLEContainer(RuntimeObjectHeader* control) {
  return reinterpret_cast<OLEContainerObject*>(control);
}

// The rows of the class's own event table.
enum OLEContainerEvent : int32_t {
  kOLEContainerShowObject = 0,
  kOLEContainerEventTriggered = 1,
  kOLEContainerGotFocus = 2,
  kOLEContainerLostFocus = 3,
  kOLEContainerEnableWindowlessMode = 4,
};

ObjectDefinition* OLEContainerClassDefinition();
const ObjectHook* OLEContainerEventHook(OLEContainerEvent event);

// Exported.
void OLEContainerCreatePane(RuntimeObjectHeader* control);
void OLEContainerDestructor(RuntimeObjectHeader* control);
bool OLEContainerCreateObject(RuntimeObjectHeader* control, bool show);
void OLEContainerDestroyObject(RuntimeObjectHeader* control);
void OLEContainerShowPropertyPages(RuntimeObjectHeader* control);
void OLEContainerShow(RuntimeObjectHeader* control);
RuntimeObjectHeader* OLEContainerContentGetter(RuntimeObjectHeader* control, int32_t param);

}  // namespace kq
