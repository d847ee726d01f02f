// Calls of a control's compiled event handlers, as routers and the panes
// without a router make them: the owner first, the event's arguments after
// it; a nil handler is an event the application does not handle, and a
// Boolean result counts by its low byte only.
#pragma once

#include <cstdint>

#include "kernel/objects/ObjectEvents.h"
#include "kernel/objects/RuntimeObject.h"
#include "ui/Pane.h"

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

}  // namespace kq
