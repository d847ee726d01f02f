/*
 * Turns the pane's notifications into calls of the control's compiled event handlers. The base
 * class does nothing or answers nil or false; the run-time subclass finds the hook of each event
 * and uses it with the control. Events without a result go through FireHandler, while the two with
 * one look the handler up themselves, cast it to its signature and fall back to nil or false when
 * there is none.
 */
#include "unsupported/OLEContainerDelegate.h"

#include "controls/HandlerCalls.h"
#include "unsupported/OLEContainer.h"

namespace kq {

RuntimeObjectHeader* OLEContainerDelegate::EventTriggered(TULOstring, Array*) { return nullptr; }

void OLEContainerDelegate::ShowObject() {}

void OLEContainerDelegate::GotFocus() {}

void OLEContainerDelegate::LostFocus() {}

bool OLEContainerDelegate::EnableWindowlessMode() { return false; }

RuntimeObjectHeader* RuntimeOLEContainerDelegate::EventTriggered(TULOstring name, Array* parameters) {
  using Handler = RuntimeObjectHeader* (*)(RuntimeObjectHeader*, TULOstring, Array*);
  auto handler =
      reinterpret_cast<Handler>(ObjectEventHandler(mControl, OLEContainerEventHook(kOLEContainerEventTriggered)));
  return handler ? handler(mControl, name, parameters) : nullptr;
}

void RuntimeOLEContainerDelegate::ShowObject() {
  FireHandler(mControl, OLEContainerEventHook(kOLEContainerShowObject));
}

void RuntimeOLEContainerDelegate::GotFocus() { FireHandler(mControl, OLEContainerEventHook(kOLEContainerGotFocus)); }

void RuntimeOLEContainerDelegate::LostFocus() {
  FireHandler(mControl, OLEContainerEventHook(kOLEContainerLostFocus));
}

bool RuntimeOLEContainerDelegate::EnableWindowlessMode() {
  using Handler = int32_t (*)(RuntimeObjectHeader*);
  auto handler = reinterpret_cast<Handler>(
      ObjectEventHandler(mControl, OLEContainerEventHook(kOLEContainerEnableWindowlessMode)));
  // The pointer is tested first, so a control without a handler answers false and nothing is
  // called.
  return handler && HandlerTook(handler(mControl));
}

}  // namespace kq
