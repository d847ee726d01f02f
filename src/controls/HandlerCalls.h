// Calls of a control's compiled event handlers, as routers and the panes
// without a router make them: the owner first, the event's arguments after
// it; a nil handler is an event the application does not handle, and a
// Boolean result counts by its low byte only.
#pragma once

#include <cstdint>

#include "kernel/objects/ObjectEvents.h"
#include "kernel/objects/RuntimeObject.h"
#include "ui/Pane.h"
#include "ui/PaneSlots.h"

namespace kq {

inline bool HandlerTook(int32_t result) { return static_cast<uint8_t>(result) != 0; }

inline void FireHandler(RuntimeObjectHeader* owner, const ObjectHook* hook) {
  using Handler = void (*)(RuntimeObjectHeader*);
  if (auto handler = reinterpret_cast<Handler>(ObjectEventHandler(owner, hook))) handler(owner);
}

inline bool FirePointHandler(RuntimeObjectHeader* owner, const ObjectHook* hook, int32_t x, int32_t y) {
  using Handler = int32_t (*)(RuntimeObjectHeader*, int32_t, int32_t);
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(owner, hook));
  return handler && HandlerTook(handler(owner, x, y));
}

// The pane is retained around the handler, which may close it.
inline void FireFocusHandler(RuntimeObjectHeader* owner, const ObjectHook* hook, SubPane* pane) {
  using Handler = void (*)(RuntimeObjectHeader*);
  auto handler = reinterpret_cast<Handler>(ObjectEventHandler(owner, hook));
  if (!handler) return;
  pane->Retain();
  handler(owner);
  pane->Release();
}

// MouseDown of a pane without a router, with the point the handler gets:
// false without a handler; a claimed press makes the pane hold the mouse.
// True as well when the handler closed the pane.
inline bool FirePaneMouseDown(RuntimeObjectHeader* owner, const ObjectHook* hook, SubPane* pane, int32_t x,
                              int32_t y) {
  if (!owner || !ObjectEventHandler(owner, hook)) return false;
  pane->Retain();
  const bool claimed = FirePointHandler(owner, hook, x, y);
  if (pane->Release()) return true;
  if (claimed) RuntimeSetMouseDownPane(pane);
  return claimed;
}

// MouseDrag and MouseUp of a pane without a router: the point in the pane's
// own coordinates, the pane retained around the handler.
inline void FirePaneDragHandler(RuntimeObjectHeader* owner, const ObjectHook* hook, SubPane* pane, int32_t x,
                                int32_t y) {
  using Handler = void (*)(RuntimeObjectHeader*, int32_t, int32_t);
  auto handler = owner ? reinterpret_cast<Handler>(ObjectEventHandler(owner, hook)) : nullptr;
  if (!handler) return;
  pane->Retain();
  handler(owner, x - pane->mBounds.left, y - pane->mBounds.top);
  pane->Release();
}

}  // namespace kq
