// What the delegates of the clickable controls share: the pane reports
// presses, releases and focus changes, and the router fires the owner's
// MouseDown, MouseUp, GotFocus and LostFocus events, which every such class
// declares second to fifth among its own.
#pragma once

#include <cstdint>

#include "controls/HandlerCalls.h"
#include "ui/Pane.h"

namespace kq {

class ClickDelegate {
 public:
  virtual bool MouseDown(SubPane* pane, int32_t x, int32_t y) = 0;
  virtual bool MouseUp(SubPane* pane, int32_t x, int32_t y) = 0;
  virtual void GotFocus(SubPane* pane) = 0;
  virtual void LostFocus(SubPane* pane) = 0;

 protected:
  ~ClickDelegate() = default;
};

// The rows of the clickable classes' own events.
enum ClickEvent : int32_t { kClickAction = 0, kClickMouseDown, kClickMouseUp, kClickGotFocus, kClickLostFocus };

template <typename Delegate, const ObjectHook* (*Hook)(int32_t)>
class ClickRouter : public Delegate {
 public:
  explicit ClickRouter(RuntimeObjectHeader* owner) : mOwner(owner) {}

  bool MouseDown(SubPane*, int32_t x, int32_t y) override {
    return FirePointHandler(mOwner, Hook(kClickMouseDown), x, y);
  }
  bool MouseUp(SubPane*, int32_t x, int32_t y) override { return FirePointHandler(mOwner, Hook(kClickMouseUp), x, y); }
  void GotFocus(SubPane* pane) override { FireFocusHandler(mOwner, Hook(kClickGotFocus), pane); }
  void LostFocus(SubPane* pane) override { FireFocusHandler(mOwner, Hook(kClickLostFocus), pane); }

 protected:
  RuntimeObjectHeader* mOwner;
};

}  // namespace kq
