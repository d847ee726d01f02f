// What an OLE container pane tells its owner: the events of the hosted
// object. Nothing on Linux raises them, as no object is ever hosted.
#pragma once

#include <cstdint>

#include "kernel/containers/Array.h"
#include "kernel/objects/RuntimeObject.h"

namespace kq {

class OLEContainerDelegate {
 public:
  virtual ~OLEContainerDelegate() = default;
  // The handler's Variant, with its reference; nil without one.
  virtual RuntimeObjectHeader* EventTriggered(TULOstring name, Array* parameters);
  virtual void ShowObject();
  virtual void GotFocus();
  virtual void LostFocus();
  virtual bool EnableWindowlessMode();
};

// Passes each event to the control's compiled handler of the same name.
class RuntimeOLEContainerDelegate : public OLEContainerDelegate {
 public:
  explicit RuntimeOLEContainerDelegate(RuntimeObjectHeader* control) : mControl(control) {}
  RuntimeObjectHeader* EventTriggered(TULOstring name, Array* parameters) override;
  void ShowObject() override;
  void GotFocus() override;
  void LostFocus() override;
  bool EnableWindowlessMode() override;

 private:
  RuntimeObjectHeader* mControl;  // not held: the control owns the pane that owns this
};

}  // namespace kq
